// The reinforcement windows: the answer to a computer clan's request (question box, buttons and
// the generals to send) and the ask command (provinces, clans with their relation, the result
// line that ends the command after 2000 ms).
#include <cstdio>

#include "command/command_work.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"

namespace {
// The ask command's result wait: 255 idle, 1 restart, 0 waiting.
int8_t s_resultWait = -1;

void Blit(int16_t x, int16_t y, int l, int t, int r, int b, bool keyed)
{
    Sprite_Blit(x, y, 3, l, t, r, b, keyed ? 1 : 0);
}

void Clan_Line(const char* format, uint8_t clan, int16_t y)
{
    char name[128] = "";
    if (clan < CLAN_COUNT) Daimyouke_Name_Get(name, static_cast<int8_t>(clan));
    char text[160];
    // The format takes one %s for the clan name. An invalid clan leaves the name empty, and longer
    // text is cut to fit 160 bytes.
    std::snprintf(text, sizeof text, format, name);
    Text_Draw(text, 16, y, 0);
}

// Its negation tells Senryaku_OkButton_Draw that nothing is marked.
bool Any_Marked()
{
    const CommandWork& w = g_CommandWork;
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) {
        if (w.marks[i] == 1) return true;
    }
    return false;
}

void Answer_Rows()
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("武将名　　　　　 武　統　知　Lv　  兵士数 鉄砲数", 490, 282, 2);
    // Draws up to 8 rows from bushoTop with the same 19 px pitch the click test in
    // Senryaku_EngunBusho_Click uses. An invalid general leaves his row blank.
    for (int r = 0; r < 8; ++r) {
        const int i = w.bushoTop + r;
        if (i >= w.bushoCountA || i >= CW_MARKS) break;
        const int16_t g = w.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        // A mark of 1 draws red; 0 and 255 both draw plain.
        const bool red = w.marks[i] != 0 && w.marks[i] != 255;
        const int16_t y = static_cast<int16_t>(308 + 19 * r);
        auto draw = [&](const char* t, int16_t x) {
            if (red) Text_DrawColor(t, x, y, 2, 255, 0, 0);
            else Text_Draw(t, x, y, 2);
        };
        char text[128];
        Busho_FullName_Get(text, g);
        draw(text, 490);
        // Each grade goes with ability index 0..2 to Busho_Ability_Format, in the order of the
        // header columns.
        const int8_t grades[3] = {static_cast<int8_t>(b.gradeBuyu), static_cast<int8_t>(b.gradeTosotsu),
                                  static_cast<int8_t>(b.gradeChibo)};
        for (uint8_t a = 0; a < 3; ++a) {
            text[0] = 0;
            Busho_Ability_Format(text, g, a, grades[a]);
            draw(text, static_cast<int16_t>(592 + 24 * a));
        }
        std::snprintf(text, sizeof text, "%2d", static_cast<int>(b.level));
        draw(text, 664);
        std::snprintf(text, sizeof text, "%5d", static_cast<int>(b.heishi));
        draw(text, 700);
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(b.teppou));
        draw(text, 750);
    }
}

// The relation word of the clan list: 0 "なし", an unknown kind "エラー　" in yellow.
const char* Kankei_Word(uint8_t kind, uint8_t& r, uint8_t& g, uint8_t& b)
{
    const char* word = Senryaku_KankeiWord_Get(kind, r, g, b);
    if (word != nullptr) return word;
    if (kind == KANKEI_NASHI) return "なし";
    // 255,255,0 gives the yellow.
    r = g = 255;
    b = 0;
    return "エラー　";
}

void Clan_Rows()
{
    const CommandWork& w = g_CommandWork;
    const uint8_t p = g_AppState.playerClan;
    Text_Draw("大名家    本城      本拠    　関係", 490, 282, 1);
    for (int r = 0; r < 8; ++r) {
        const int i = w.bushoTop + r;
        if (i >= w.bushoCountA || i >= CW_MARKS) break;
        const int16_t c = w.bushoListA[i];
        if (c < 0 || c >= CLAN_COUNT || p >= CLAN_COUNT) continue;
        // Name, castle and province go red for the marked clan, while the relation word always
        // keeps its own colour.
        const bool red = w.marks[i] == 1;
        const int16_t y = static_cast<int16_t>(308 + 19 * r);
        auto draw = [&](const char* t, int16_t x) {
            if (red) Text_DrawColor(t, x, y, 1, 255, 0, 0);
            else Text_Draw(t, x, y, 1);
        };
        char text[128];
        Daimyouke_Name_Get(text, static_cast<int8_t>(c));
        draw(text, 490);
        const int16_t h = g_Daimyouke[c].honjou;
        // An invalid main castle leaves castle and province blank.
        if (Siro_IsValid(h)) {
            Siro_Name_Get(text, h);
            draw(text, 560);
            Kuni_Name_Get(text, static_cast<int8_t>(g_Siro[h].kuni));
            draw(text, 630);
        }
        uint8_t cr, cg, cb;
        const char* word = Kankei_Word(g_Daimyouke[p].gaikou[c].kind, cr, cg, cb);
        Text_DrawColor(word, 700, y, 1, cr, cg, cb);
    }
}

// The result line of the ask command, held for 2000 ms; then the command ends.
void Result_Draw(uint8_t code)
{
    const CommandWork& w = g_CommandWork;
    uint8_t clan = 255;
    // The clan named is the row last toggled. Out of range, the line prints with an empty name.
    if (w.bushoRow >= 0 && w.bushoRow < w.bushoCountA && w.bushoRow < CW_BUSHO_MAX) {
        const int16_t c = w.bushoListA[w.bushoRow];
        if (c >= 0 && c < CLAN_COUNT) clan = static_cast<uint8_t>(c);
    }
    // Code 20 is the acceptance; any other code prints the refusal.
    Clan_Line(code == 20 ? "%s家は援軍要請を承諾しました" : "%s家は援軍要請を断ってきました", clan, 540);
    // -1 is idle, and the first frame arms the wait with 1. Once it reads 1 again after
    // Wait_Elapsed, the wait returns to -1 so the next command starts afresh. The command then
    // ends and otherClan is cleared.
    if (s_resultWait == -1) s_resultWait = 1;
    s_resultWait = static_cast<int8_t>(Wait_Elapsed(s_resultWait, 2000));
    if (s_resultWait != 1) return;
    s_resultWait = -1;
    Command_End();
    g_AppState.otherClan = 255;
}
}  // namespace

void Senryaku_EngunAnswerWindow_Draw(uint8_t step)
{
    const ListWidget& lw = g_ListWidget;
    const uint8_t asker = g_AppState.otherClan;
    // Steps come from Senryaku_EngunAnswer_FirstStep (10, 11, 12) and Answer_Choose_Open (0). The
    // button sprites sit where Question_Button tests: the pair at x 330 and 410, the single one at
    // x 370, all at y 310.
    switch (step) {
    case 10:
        Blit(280, 252, 510, 0, 750, 96, true);
        // The pressed sprite is drawn while okPressed is 1.
        if (lw.okPressed == 1) Blit(330, 310, 680, 504, 746, 536, true);
        else Blit(330, 310, 616, 504, 680, 536, true);
        if (lw.noPressed == 1) Blit(410, 310, 680, 536, 746, 568, true);
        else Blit(410, 310, 616, 536, 680, 568, true);
        Text_Draw("いかがいたしますか？", 332, 276, 1);
        Clan_Line("%s家から援軍の要請が参りました", asker, 540);
        break;
    case 11:
    case 12:
        Blit(280, 252, 510, 0, 750, 96, true);
        if (lw.okPressed == 1) Blit(370, 310, 680, 504, 746, 536, true);
        else Blit(370, 310, 616, 504, 680, 536, true);
        if (step == 11) {
            Text_Draw("援軍を送ります", 348, 276, 1);
            Clan_Line("%s家から援軍の要請が参りました", asker, 540);
            Text_Draw("当家とは、盟主関係のため拒否できません", 16, 556, 0);
        } else {
            Text_Draw("それでは丁重にお断りいたします", 296, 276, 1);
            Clan_Line("%s家から援軍の要請が参りましたが", asker, 540);
            Text_Draw("援軍可能な武将がいませんでした", 16, 556, 0);
        }
        break;
    case 0:
        Senryaku_ListWindow_Draw(3, true);
        Senryaku_ButtonBar_Draw(464, true);
        // OK is drawn for the no-mark state while nothing is marked.
        Senryaku_OkButton_Draw(700, 480, !Any_Marked());
        Answer_Rows();
        Text_Draw("援軍に送る武将を選択して下さい", 16, 540, 0);
        break;
    default: break;
    }
}

void Senryaku_EngunRequestWindow_Draw(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    // Step 0 lists provinces, step 3 the clans of the chosen one, and steps 20 and 21 show the
    // result set by Senryaku_Engun_Request.
    switch (step) {
    case 0:
        Senryaku_ListWindow_Draw(1, true);
        Text_Draw("国名", 490, 282, 1);
        for (int r = 0; r < 8; ++r) {
            const int i = w.kuniTop + r;
            if (i >= w.kuniCount || i >= CW_KUNI_MAX) break;
            char name[128];
            Kuni_Name_Get(name, static_cast<int8_t>(w.kuniList[i]));
            Text_Draw(name, 490, static_cast<int16_t>(308 + 19 * r), 1);
        }
        break;
    case 3:
        Senryaku_ListWindow_Draw(3, true);
        Senryaku_ButtonBar_Draw(464, false);
        Senryaku_OkButton_Draw(700, 480, !Any_Marked());
        Clan_Rows();
        break;
    case 20:
    case 21: Result_Draw(step); break;
    default: break;
    }
}
