// The texts of the stratagem screens: the target-castle and target-general lists, the
// executing-general lists, the 隣国の不穏化 target provinces with their rating marks, the
// prompts of both sides and the success, failure and exposure lines.
#include <initializer_list>

#include "gunbi/gunbi.h"
#include "gunbi/gunbi_text.h"
#include "gunbi/gunbi_work.h"

#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"

namespace {

// Draws the texts of the stratagem command window for a step n: 0 province, 1 castle, 2 general
// and 20 result. ListWidget listSide chooses between the target side (0) and the executing
// general's side. The three castle stratagems share CastleStratagem_Draw, each passing a static
// CastleScreen of prompts, list header and column; 内応工作, 調略 and 隣国の不穏化 have their own step
// switches. The lists show eight rows from a top offset and skip rows past the count, past the
// array bound, or holding an invalid entry. Result lines name gunbiRecordA and gunbiRecordB and
// read gunbiValueA and gunbiValueB as the executors left them.
enum : int { BUF = 160 };

// Selects the extra column of the target-castle list: castle level, provisions mark, levy count or
// none.
enum : uint8_t { OWN_LEVEL = 0, OWN_HYOUROU = 1, OWN_NOUHEI = 2, OWN_NONE = 3 };

// The target-castle list (castle list B): name, owner, lord and the screen's own column.
void TargetSiro_List(const char* header, uint8_t own, bool lordRunTogether)
{
    const CommandWork& w = g_CommandWork;
    GText_Header(header, 2);
    // A negative scroll top is treated as 0. Rows start at y 308 and step by 19, so row 3 sits at
    // 365.
    const int16_t top = w.siroTop < 0 ? 0 : w.siroTop;
    for (int i = 0; i < 8; ++i) {
        const int idx = top + i;
        if (idx >= w.siroCountB || idx >= CW_SIRO_MAX) continue;
        const int16_t c = w.siroListB[idx];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        char text[BUF];
        GText_SiroName(text, sizeof text, c);
        Text_Draw(text, 490, y, 2);
        // The owner column shows the clan's name, else the holding group's name, else a dash.
        if (Clan_IsNone(s.ownerClan)) {
            if (Group_IsValid(s.ownerGroup)) GText_GroupName(text, sizeof text, s.ownerGroup);
            else Text_Format(text, sizeof text, "%s", "－");
        } else {
            GText_ClanName(text, sizeof text, static_cast<uint8_t>(Clan_Index(s.ownerClan)));
        }
        Text_Draw(text, 562, y, 2);
        // lordRunTogether picks the list-style name over the prompt-style one; of the screens
        // here, only 城の破壊 sets it.
        if (!Busho_IsValid(s.lord)) Text_Format(text, sizeof text, "%s", "－");
        else if (lordRunTogether) GText_NameList(text, sizeof text, s.lord);
        else GText_NamePrompt(text, sizeof text, s.lord);
        Text_Draw(text, 628, y, 2);
        switch (own) {
        case OWN_LEVEL:
            Text_Format(text, sizeof text, "%3d/%d", s.level, s.levelMax);
            Text_Draw(text, 724, y, 2);
            break;
        case OWN_HYOUROU: {
            static const char* const kLevels[3] = {"少", "中", "多"};
            // The provisions mark is indexed by list row rather than by castle, and is guarded by
            // the 600-entry size of g_ListRowInfo. A byte above 2 shows as 少.
            const uint8_t level = idx < 600 ? g_ListRowInfo[idx] : 0;
            Text_Draw(kLevels[level <= 2 ? level : 0], 736, y, 2);
            break;
        }
        case OWN_NOUHEI:
            // Shows nouheiSeenNarrow, not nouhei, right-aligned in six places.
            Text_Format(text, sizeof text, "%6d", s.nouheiSeenNarrow);
            Text_Draw(text, 724, y, 2);
            break;
        default:
            break;
        }
    }
}

const char* Post_Text(int16_t b)
{
    // Post 3 splits by Busho_Shuju_Get(3, b): 0 is 宿将, 4 is 豪族, and any other value is 外様. Post 4
    // is 侍大将 only for 2. Post 255 is 牢人, and an unknown post draws an empty string.
    switch (g_Busho[b].post) {
    case 0: return "当主";
    case 1: return "世継";
    case 2: return "家老";
    case 3: {
        const uint8_t k = Busho_Shuju_Get(3, b);
        return k == 0 ? "宿将" : k == 4 ? "豪族" : "外様";
    }
    case 4: return Busho_Shuju_Get(4, b) == 2 ? "侍大将" : "寄騎";
    case 255: return "牢人";
    default: return "";
    }
}

// The target generals (list A): abilities hidden, always black; the 地位 column for 内応工作.
void TargetBusho_List(bool post)
{
    const CommandWork& w = g_CommandWork;
    // The five ability columns are always dashes, so a target's figures never show. The 地位 column
    // is added only when post is set, as 内応工作 does.
    GText_Header(post ? "武将名　　　　　 武　統　知　政　Lv　地位" : "武将名　　　　　 武　統　知　政　Lv", 2);
    const int16_t top = w.bushoTop < 0 ? 0 : w.bushoTop;
    for (int i = 0; i < 8; ++i) {
        const int idx = top + i;
        if (idx >= w.bushoCountA || idx >= CW_BUSHO_MAX) continue;
        const int16_t b = w.bushoListA[idx];
        if (!Busho_IsValid(b)) continue;
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        char text[BUF];
        GText_NameList(text, sizeof text, b);
        Text_DrawColor(text, 490, y, 2, 0, 0, 0);
        for (int16_t x : {592, 616, 640, 664, 688}) Text_DrawColor("－", x, y, 2, 0, 0, 0);
        if (post) Text_DrawColor(Post_Text(b), 712, y, 2, 0, 0, 0);
    }
}

// The executing generals of 内応工作 and 調略 (list B) with the marks' colours.
void AgentB_List()
{
    const CommandWork& w = g_CommandWork;
    GText_Header("武将名　　　　　 武　統　知　政　Lv", 2);
    const int16_t top = w.bushoTop < 0 ? 0 : w.bushoTop;
    for (int i = 0; i < 8; ++i) {
        const int idx = top + i;
        if (idx >= w.bushoCountB || idx >= CW_BUSHO_MAX) continue;
        const int16_t b = w.bushoListB[idx];
        if (!Busho_IsValid(b)) continue;
        const Busho& r = g_Busho[b];
        // A row with a nonzero mark draws its name, abilities and level in red; rows at or past
        // CW_MARKS stay black.
        const uint8_t red = idx < CW_MARKS && w.marks[idx] != 0 ? 255 : 0;
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        char text[NAME_HELPER_BUFFER];
        GText_NameList(text, sizeof text, b);
        Text_DrawColor(text, 490, y, 2, red, 0, 0);
        const int8_t grades[4] = {static_cast<int8_t>(r.gradeBuyu), static_cast<int8_t>(r.gradeTosotsu),
                                  static_cast<int8_t>(r.gradeChibo), static_cast<int8_t>(r.gradeSeiji)};
        const int16_t xs[4] = {592, 616, 640, 664};
        for (uint8_t k = 0; k < 4; ++k) {
            char a[NAME_HELPER_BUFFER] = "";
            Busho_Ability_Format(a, b, k, grades[k]);
            Text_DrawColor(a, xs[k], y, 2, red, 0, 0);
        }
        Text_Format(text, sizeof text, "%2d", r.level);
        Text_DrawColor(text, 688, y, 2, red, 0, 0);
    }
}

// The 隣国の不穏化 target provinces with the ruling clan, own castles and the three marks.
void FuonkaKuni_List()
{
    const CommandWork& w = g_CommandWork;
    static const char* const kMarks[3] = {"×", "△", "○"};
    GText_Header("国名 支配　　　 城数　一揆　一向宗　再興", 1);
    for (int i = 0; i < 8; ++i) {
        const int r = w.kuniTop + i;
        if (r >= w.kuniCount || r >= CW_KUNI_MAX) continue;
        const uint8_t p = w.kuniList[r];
        if (p >= KUNI_COUNT) continue;
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        char text[BUF];
        GText_KuniName(text, sizeof text, p);
        Text_Draw(text, 490, y, 1);
        const int8_t ruler = g_Kuni[p].shihai;
        if (Clan_IsNone(ruler) || !Clan_IsValid(ruler)) Text_Format(text, sizeof text, "%s", "－");
        else GText_ClanName(text, sizeof text, static_cast<uint8_t>(Clan_Index(ruler)));
        Text_Draw(text, 525, y, 1);
        // Column 0 of the row's kuniColumns is the castle count; columns 1 to 3 are the 一揆, 一向宗
        // and 再興 marks.
        Text_Format(text, sizeof text, "%2d", w.kuniColumns[r][0]);
        Text_Draw(text, 608, y, 1);
        const int16_t xs[3] = {650, 700, 748};
        for (int k = 0; k < 3; ++k) {
            // Mark values 0, 1 and 2 show ×, △ and ○. Anything else shows ×, including the 255
            // that Bouryaku_Fuonka_Exec writes over the whole table.
            const uint8_t v = w.kuniColumns[r][k + 1];
            Text_Draw(kMarks[v <= 2 ? v : 0], xs[k], y, 1);
        }
    }
}

// The general and target names of a result: "%s %s" of each.
void Result_Names(char* general, char* other, bool castle)
{
    // Both buffers must hold BUF bytes. castle decides whether gunbiRecordB is named as a castle
    // or as a general.
    GText_NamePrompt(general, BUF, g_ClanLists.gunbiRecordA);
    if (castle) GText_SiroName(other, BUF, g_ClanLists.gunbiRecordB);
    else GText_NamePrompt(other, BUF, g_ClanLists.gunbiRecordB);
}

// The three castle stratagems share their steps; `what` names the work in the lines.
struct CastleScreen {
    // These are the target-side prompts of steps 0, 1 and 2.
    const char* kuniPrompt;
    const char* siroPrompt;
    const char* bushoPrompt;
    // header, own and lordRunTogether go to TargetSiro_List at step 1 on the target side.
    const char* header;
    uint8_t own;
    bool lordRunTogether;
    // The word set into the result line on success or on failure.
    const char* success;
    const char* failure;
};

void CastleStratagem_Draw(const CastleScreen& s, uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    switch (n) {
    case 0:
        GText_KuniList();
        // Side 0 asks for the target's province; any other side asks where the executing general
        // is.
        GText_Prompt(side == 0 ? s.kuniPrompt : "実行武将の所在国を選択して下さい");
        break;
    case 1:
        if (side == 0) {
            TargetSiro_List(s.header, s.own, s.lordRunTogether);
            GText_Prompt(s.siroPrompt);
        } else {
            GText_SiroList(SIROLIST_STANDARD, false);
            GText_Prompt("実行武将の所在城を選択して下さい");
        }
        break;
    case 2:
        // Step 2 draws the same general list whichever side is active.
        GText_BushoList(BUSHOLAYOUT_G2, false);
        GText_Prompt(s.bushoPrompt);
        break;
    case 20: {
        char general[BUF], castle[BUF], text[BUF];
        Result_Names(general, castle, true);
        const int32_t success = g_ClanLists.gunbiValueA;
        const int32_t exposed = g_ClanLists.gunbiValueB;
        // good needs a success of 1 with an exposure flag of 0 or 1. Success 1 with exposed 1
        // gives the 成功しましたが line plus the exposure line, and 1 with 0 gives a plain success.
        // Success 0 with exposed 1 gives failure plus the exposure line, and 0 with 0 gives a
        // plain failure.
        const bool good = success == 1 && (exposed == 0 || exposed == 1);
        Text_Format(text, sizeof text, good && exposed == 1 ? "%sが%s城の%sに成功しましたが"
                                       : good               ? "%sが%s城の%sに成功しました"
                                                            : "%sが%s城の%sに失敗しました",
                    general, castle, good ? s.success : s.failure);
        GText_Prompt(text);
        // Only the two plain pairs (success or failure, not exposed) have a single line.
        if (!(exposed == 0 && (success == 0 || success == 1))) GText_Line2("相手勢力に謀略が露見してしまいました");
        break;
    }
    default: break;
    }
}

}  // namespace

void Bouryaku_SiroHakaiText_Draw(uint8_t n)
{
    // The three castle screens differ only in prompts, header column and lordRunTogether. In each,
    // success and failure use the same word.
    static const CastleScreen s = {"どの国で城の破壊をしますか？", "どの城を破壊をしますか？",
                                   "どの武将で城の破壊をしますか？",
                                   "城名　　　  支配大名家 城主　　　　　　 城郭Lv", OWN_LEVEL, true, "破壊", "破壊"};
    CastleStratagem_Draw(s, n);
}

void Bouryaku_HyourouGenshouText_Draw(uint8_t n)
{
    static const CastleScreen s = {"どの国で兵糧の減少をしますか？", "どの城の兵糧の減少をしますか？",
                                   "どの武将で兵糧の減少をしますか？",
                                   "城名　　　  支配大名家 城主　　　　　　 兵糧", OWN_HYOUROU, false, "兵糧の減少",
                                   "兵糧の減少"};
    CastleStratagem_Draw(s, n);
}

void Bouryaku_SiroKonranText_Draw(uint8_t n)
{
    static const CastleScreen s = {"どの国で城の混乱を行いますか？", "どの城を混乱させますか？",
                                   "どの武将で城の混乱を行いますか？",
                                   "城名　　　  支配大名家 城主　　　　　　 農兵数", OWN_NOUHEI, false, "混乱", "混乱"};
    CastleStratagem_Draw(s, n);
}

void Bouryaku_NaiouText_Draw(uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    char general[BUF], target[BUF], text[BUF];
    switch (n) {
    case 0:
        GText_KuniList();
        GText_Prompt(side == 0 ? "どの国の武将に内応工作をしますか？" : "実行武将の所在国はどこですか？");
        break;
    case 1:
        if (side == 0) {
            TargetSiro_List("城名　　　  支配大名家 城主", OWN_NONE, false);
            // The castle prompt tells a planned inducement (GC_NAIOU_YOTEI) apart from a new one.
            GText_Prompt(g_CommandMenu.commandId == GC_NAIOU_YOTEI ? "どの城に所在する武将を内応工作をしますか？"
                                                                   : "どの城に所在する武将を新規に内応工作をしますか？");
        } else {
            GText_SiroList(SIROLIST_STANDARD, false);
            GText_Prompt("実行武将の所在城を選択して下さい？");
        }
        break;
    case 2:
        if (side == 0) {
            TargetBusho_List(true);
            GText_Prompt("どの武将に内応工作をしますか？");
        } else {
            AgentB_List();
            GText_Prompt("どの武将で内応工作を行いますか？");
        }
        break;
    case 20:
        Result_Names(general, target, false);
        // On the planned screen the result line is the same whatever gunbiValueA holds. Otherwise,
        // 0 gives a two-line failure and any other value gives a success.
        if (g_AppState.subStep == GS_NAIOU_YOTEI) {
            Text_Format(text, sizeof text, "%sが%sに内応工作をいたしました", general, target);
            GText_Prompt(text);
        } else if (g_ClanLists.gunbiValueA == 0) {
            Text_Format(text, sizeof text, "%sが%sに", general, target);
            GText_Prompt(text);
            GText_Line2("内応工作をいたしましたが失敗しました");
        } else {
            Text_Format(text, sizeof text, "%sが%sの内応工作に成功しました", general, target);
            GText_Prompt(text);
        }
        break;
    default: break;
    }
}

void Bouryaku_ChouryakuText_Draw(uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    char general[BUF], target[BUF], text[BUF];
    switch (n) {
    case 0:
        GText_KuniList();
        GText_Prompt(side == 0 ? "どの国の武将を調略しますか？" : "実行武将の所在国はどこですか？");
        break;
    case 1:
        if (side == 0) {
            TargetSiro_List("城名　　　  支配大名家 城主", OWN_NONE, false);
            GText_Prompt("どの城に所在する武将を調略しますか？");
        } else {
            GText_SiroList(SIROLIST_STANDARD, false);
            GText_Prompt("実行武将の所在城を選択して下さい？");
        }
        break;
    case 2:
        if (side == 0) {
            TargetBusho_List(false);
            GText_Prompt("どの武将を調略しますか？");
        } else {
            AgentB_List();
            // At GSTEP_AMOUNT the prompt asks for the stipend increase offered to the target
            // general (GUNBI_TARGET_BUSHO) instead of asking for the agent.
            if (g_CommandWork.step == GSTEP_AMOUNT) {
                GText_NamePrompt(target, sizeof target, GUNBI_TARGET_BUSHO);
                Text_Format(text, sizeof text, "%sに与える俸禄の追加分を決定してください", target);
                GText_Prompt(text);
            } else {
                GText_Prompt("どの武将で調略を行いますか？");
            }
        }
        break;
    case 20:
        Result_Names(general, target, false);
        // Only 0 counts as failure; any other figure prints the success line.
        if (g_ClanLists.gunbiValueA == 0) {
            Text_Format(text, sizeof text, "%sが%sに", general, target);
            GText_Prompt(text);
            GText_Line2("調略をいたしましたが失敗しました");
        } else {
            Text_Format(text, sizeof text, "%sが%sの調略に成功しました", general, target);
            GText_Prompt(text);
        }
        break;
    default: break;
    }
}

void Bouryaku_FuonkaText_Draw(uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    char general[BUF], kuni[BUF], text[BUF];
    switch (n) {
    case 0:
        // Side 0 lists the target provinces with their ratings, and side 1 asks for the agent's
        // province. Any other side draws nothing.
        if (side == 0) {
            FuonkaKuni_List();
            GText_Prompt("不穏化を実行する対象国を選択して下さい");
        } else if (side == 1) {
            GText_KuniList();
            GText_Prompt("実行武将の所在国を選択して下さい");
        }
        break;
    case 1:
        GText_SiroList(SIROLIST_STANDARD, false);
        GText_Prompt("実行武将の所在城を選択して下さい");
        break;
    case 2:
        // Step 2 uses the BUSHOLAYOUT_G2_CHIBO layout rather than the plain G2 one.
        GText_BushoList(BUSHOLAYOUT_G2_CHIBO, false);
        GText_Prompt("実行武将を選択して下さい");
        break;
    case 20:
        GText_NamePrompt(general, sizeof general, g_ClanLists.gunbiRecordA);
        // gunbiRecordB is read here as a province index, truncated to 8 bits.
        GText_KuniName(kuni, sizeof kuni, static_cast<uint8_t>(g_ClanLists.gunbiRecordB));
        Text_Format(text, sizeof text, "%sが%s国に対して不穏化をいたしました", general, kuni);
        GText_Prompt(text);
        // For this stratagem gunbiValueA is the exposure flag that Bouryaku_Fuonka_Exec sets. The
        // first line is the same in every outcome.
        if (g_ClanLists.gunbiValueA != 0) GText_Line2("不穏化によって所在勢力に露見してしまいました");
        break;
    default: break;
    }
}
