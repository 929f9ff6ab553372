// The strategy screen: the march command's list window texts by step (header, rows and
// prompt), the levy panel's rows and the warning of step 9. The window's pictures are not
// drawn yet; the texts stand on the game screen.
#include <cstdio>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/clan_lists.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"

namespace {
constexpr int kRows = 8;
constexpr int16_t kRowY = 308;
constexpr int16_t kPromptY = 462;

void Row_Text(const char* text, int16_t x, int row, bool red)
{
    const int16_t y = static_cast<int16_t>(kRowY + 19 * row);
    if (red) Text_DrawColor(text, x, y, 2, 255, 0, 0);
    else Text_Draw(text, x, y, 2);
}

void Kuni_Rows()
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("国名　支配大名家 　当主名　　　　 関係", 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.kuniTop + r;
        if (i >= w.kuniCount || i >= CW_KUNI_MAX) break;
        char name[128];
        Kuni_Name_Get(name, static_cast<int8_t>(w.kuniList[i]));
        Row_Text(name, 490, r, false);
    }
    Text_Draw("攻撃対象国を選択して下さい", 490, kPromptY, 2);
}

void Siro_Rows(const char* header, const char* prompt, bool cost)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw(header, 490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.siroTop + r;
        if (i >= w.siroCountA || i >= CW_SIRO_MAX) break;
        const int16_t c = w.siroListA[i];
        char name[128];
        Siro_Name_Get(name, c);
        Row_Text(name, 490, r, false);
        if (cost && Siro_IsValid(c)) {
            char t[16];
            std::snprintf(t, sizeof t, "%6d", static_cast<int>(g_Siro[c].nouhei));
            Row_Text(t, 664, r, false);
        }
    }
    Text_Draw(prompt, 490, kPromptY, 2);
}

void Busho_Rows(bool strength)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw(strength ? "武将名　　　　　 武　統　知　Lv　  兵士数 鉄砲数" : "武将名　　　　　 武 統 知 Lv  兵士数 鉄砲数 地位",
              490, 282, 2);
    for (int r = 0; r < kRows; ++r) {
        const int i = w.bushoTop + r;
        if (i >= w.bushoCountA || i >= CW_MARKS) break;
        const int16_t g = w.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        const bool red = w.marks[i] != 0;
        char name[128];
        Busho_FullName_Get(name, g);
        Row_Text(name, 490, r, red);
        char t[16];
        std::snprintf(t, sizeof t, "%2d", static_cast<int>(g_Busho[g].level));
        Row_Text(t, strength ? 664 : 646, r, red);
        std::snprintf(t, sizeof t, "%5d", static_cast<int>(strength ? g_Busho[g].marchStrength : g_Busho[g].heishi));
        Row_Text(t, strength ? 700 : 670, r, red);
    }
}

// The levy panel: the six slots of the general being set.
void Levy_Panel()
{
    const int16_t g = g_CommandWork.settingBusho;
    if (!Busho_IsValid(g)) return;
    static const char* const kSlotNames[6] = {"直属兵", "農兵", "農兵", "農兵", "大名家旗本兵", "大名家直属城"};
    char name[128];
    Busho_FullName_Get(name, g);
    Text_Draw(name, 490, 282, 2);
    for (int k = 0; k < 6; ++k) {
        const BushoLevy& l = g_Busho[g].levy[k];
        const int16_t y = static_cast<int16_t>(322 + 23 * k);
        Text_Draw(kSlotNames[k], 490, y, 2);
        if (Siro_IsValid(l.siro)) {
            Siro_Name_Get(name, l.siro);
            Text_Draw(name, 580, y, 2);
            static const char* const kRate[3] = {"なし", "半分", "全て"};
            Text_Draw(kRate[g_Siro[l.siro].levyFactor % 3], 724, y, 2);
        }
        char t[16];
        std::snprintf(t, sizeof t, "%5d", static_cast<int>(l.heishi));
        Text_Draw(t, 660, y, 2);
    }
    if (g_Busho[g].marchStrength >= 60000) Text_Draw("出陣動員兵士数は、最大60000人です", 490, kPromptY, 2);
}

void Shutsujin_Window_Draw()
{
    const CommandWork& w = g_CommandWork;
    switch (w.step) {
    case 0: Kuni_Rows(); break;
    case 1:
        Siro_Rows("城名　　 勢力名　　 城主名　　　　　 関係", "攻撃対象の城を選択して下さい", false);
        break;
    case 2:
        Siro_Rows("城名　　　  城郭Lv 　 兵糧   農兵数  疲労度", "味方の集結目標城を選択して下さい", true);
        break;
    case 3:
        Busho_Rows(false);
        Text_Draw(w.markCount < SHUTSUJIN_GENERALS ? "出陣する武将を選択して下さい" : "一度に出陣できる武将は十二人までです",
                  490, kPromptY, 2);
        break;
    case 4:
        Busho_Rows(true);
        if (w.execReady == 0) Text_DrawColor("当家の資金が足らず出陣する事ができません", 490, kPromptY, 2, 255, 0, 0);
        else Text_Draw("出陣設定する武将を選択して下さい", 490, kPromptY, 2);
        Cost_Draw(500, 484, static_cast<int8_t>(g_ClanLists.cmdCp), g_ClanLists.cmdMoney);
        break;
    case 5: Levy_Panel(); break;
    case 6: Siro_Rows("国名　城名　　　  城郭Lv  農兵数  疲労度", "大名家直属城を選択して下さい", true); break;
    case 7: Siro_Rows("城名　　　  城郭Lv 　 農兵数  疲労度", "農兵を連れて行く城を選択して下さい", true); break;
    case 8:
        Busho_Rows(true);
        Text_Draw("出陣設定する武将を選択して下さい", 490, kPromptY, 2);
        ListWidget_Amount_Draw(AMOUNT_PANEL_HUNDREDS);
        break;
    case 9: {
        static const char* const kWarning[8] = {
            "%s家と当家は、まだ和議の約束が残っております", "%s家と当家は、不戦同盟を結んでおります",
            "%s家と当家は、軍事同盟を結んでおります",       "%s家は、当家の従属大名です",
            "%s家は、当家の臣従大名です",                   "%s家は、当家の主筋大名です",
            "%s家は、当家に従う外様武将です",               "%s家は、当家の盟主大名です",
        };
        if (w.clanChoice > 7 || !Siro_IsValid(w.targetChoice)) break;
        const Siro& c = g_Siro[w.targetChoice];
        char name[128];
        if (w.clanChoice == 6) BushoGroup_Name_Get(name, c.ownerGroup);
        else Daimyouke_Name_Get(name, c.ownerClan);
        char text[160];
        std::snprintf(text, sizeof text, kWarning[w.clanChoice], name);
        Text_Draw(text, 16, 540, 0);
        Text_Draw("攻撃してよろしいですか？", 320, 276, 1);
        Text_Draw("はい", 346, 316, 2);
        Text_Draw("いいえ", 418, 316, 2);
        break;
    }
    default: break;
    }
}
}  // namespace

// The army order's list: per queued march its target, generals and soldiers.
void Junban_Window_Draw()
{
    const CommandWork& w = g_CommandWork;
    const uint8_t player = g_AppState.playerClan;
    if (player >= SHUTSUJIN_DEFENDER_RECORD) return;
    for (int r = 0; r < kRows; ++r) {
        const int i = w.kuniTop + r;
        if (i >= w.kuniCount || i >= SHUTSUJIN_MARCH_SLOTS) break;
        const Shutsujin& o = g_ShutsujinTable[player].slots[i];
        char name[128];
        Siro_Name_Get(name, o.targetCastle);
        char text[160];
        std::snprintf(text, sizeof text, "%s城", name);
        const int16_t y = static_cast<int16_t>(307 + 19 * r);
        const bool red = w.marks[i] == 1;
        if (red) Text_DrawColor(text, 490, y, 2, 255, 0, 0);
        else Text_Draw(text, 490, y, 2);
        int32_t sum = 0;
        for (int k = 0; k < o.count && k < SHUTSUJIN_GENERALS; ++k) {
            if (Busho_IsValid(o.generals[k])) sum += g_Busho[o.generals[k]].marchStrength;
        }
        std::snprintf(text, sizeof text, "%2d %6d", static_cast<int>(o.count), static_cast<int>(sum));
        if (red) Text_DrawColor(text, 680, y, 2, 255, 0, 0);
        else Text_Draw(text, 680, y, 2);
    }
}

void Senryaku_Screen_Frame()
{
    if (g_AppState.subStep == 13) {
        Junban_Window_Draw();
        return;
    }
    if (g_AppState.subStep == 12) {
        Shutsujin_Window_Draw();
        return;
    }
    Jouhou_Screen_Draw();  // the information screens
}
