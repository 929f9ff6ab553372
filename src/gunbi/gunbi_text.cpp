// The texts of the armament screens: list headers and rows, prompts by step and side, the
// cost panel and the result lines.
#include "gunbi/gunbi_text.h"

#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "shell/game_screen.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"

namespace {

// Draws every line of text of the armament window. This covers column headers, up to eight rows of
// the country, castle or general list from the work's scroll top, the prompt and second line, and
// the cost panel. Each screen painter takes a case number: 0, 1 and 2 for the country, castle and
// general lists, and 20 or 21 for the result. Result lines are built from the gunbiRecord and
// gunbiValue fields of g_ClanLists. Within case 2, painters read the command step, list side,
// chosen row or amount to pick their prompt. Every name helper starts from an empty string, so an
// invalid index yields empty text.
enum : int { BUF = 160 };

// Returns the list index for visible row i, or -1 past the end. Example: top 5, count 7 gives 5
// and 6 for rows 0 and 1, and -1 for row 2.
int Rows_Of(int16_t top, int count, int i)
{
    return top + i < count ? top + i : -1;
}

// A negative scroll top is treated as 0.
int16_t Top_Clip(int top)
{
    return static_cast<int16_t>(top < 0 ? 0 : top);
}

// Drawn at x 500. y is 484 over the confirm panel and 548 over the amount panel, matching the
// button panels Window_Paint draws at 464 and 528.
void Cost_Panel(int16_t y, int cp, int32_t money)
{
    Cost_Draw(500, y, static_cast<int8_t>(cp), money);
}

// Shows the command points and money already stored in g_ClanLists.
void Cost_Panel(int16_t y)
{
    Cost_Panel(y, g_ClanLists.gunbiCp, g_ClanLists.gunbiMoney);
}

// "%s %s..." with the chosen general as the two first arguments.
void Prompt_Chosen(const char* format)
{
    char name[BUF];
    // Family and given names arrive already joined in one string, so the format takes exactly one
    // %s argument.
    GText_NamePrompt(name, sizeof name, GText_Chosen_Get());
    char text[BUF];
    Text_Format(text, sizeof text, format, name);
    GText_Prompt(text);
}

}  // namespace

void GText_Header(const char* text, int8_t font) { Text_Draw(text, 490, 282, font); }
void GText_Prompt(const char* text) { Text_Draw(text, 16, 540, 0); }
void GText_Line2(const char* text) { Text_Draw(text, 16, 556, 0); }

// Family and given names are each cut to 8 bytes and joined with a space for prompts.
// GText_NameList joins them without a space for list columns.
void GText_NamePrompt(char* out, int size, int16_t busho)
{
    out[0] = '\0';
    if (!Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    Text_Format(out, size, "%.*s %.*s", 8, b.familyName, 8, b.givenName);
}

void GText_NameList(char* out, int size, int16_t busho)
{
    out[0] = '\0';
    if (!Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    Text_Format(out, size, "%.*s%.*s", 8, b.familyName, 8, b.givenName);
}

void GText_SiroName(char* out, int size, int16_t castle)
{
    out[0] = '\0';
    if (Siro_IsValid(castle)) Text_Format(out, size, "%.*s", 8, g_Siro[castle].name);
}

void GText_KuniName(char* out, int size, uint8_t kuni)
{
    out[0] = '\0';
    // Country names are cut to 6 bytes, and clan and group names to 10.
    if (kuni < KUNI_COUNT) Text_Format(out, size, "%.*s", 6, g_Kuni[kuni].name);
}

void GText_ClanName(char* out, int size, uint8_t clan)
{
    out[0] = '\0';
    if (clan < CLAN_COUNT) Text_Format(out, size, "%.*s", 10, g_Daimyouke[clan].name);
}

void GText_GroupName(char* out, int size, int16_t group)
{
    out[0] = '\0';
    if (Group_IsValid(group)) Text_Format(out, size, "%.*s", 10, g_BushoGroup[group].name);
}

int16_t GText_Chosen_Get()
{
    return Work_Busho();
}

// Draws up to 8 country rows, 19 px apart from y 308, starting at kuniTop. Rows past the count or
// past CW_KUNI_MAX are skipped.
void GText_KuniList()
{
    const CommandWork& w = g_CommandWork;
    GText_Header("国名", 1);
    for (int i = 0; i < 8; ++i) {
        const int idx = Rows_Of(w.kuniTop, w.kuniCount, i);
        if (idx < 0 || idx >= CW_KUNI_MAX) continue;
        char name[BUF];
        GText_KuniName(name, sizeof name, w.kuniList[idx]);
        Text_Draw(name, 490, static_cast<int16_t>(308 + 19 * i), 1);
    }
}

// variant picks the header, masked to 0..3, and the last columns: mine, gun production, rations,
// or for ship screens country, harbour and three ship counts. listB reads siroListB and siroCountB
// instead of the A lists.
void GText_SiroList(uint8_t variant, bool listB)
{
    const CommandWork& w = g_CommandWork;
    static const char* const kHeaders[4] = {
        "城名　　　  城郭Lv 　 石高　城下町　鉱山", "城名　　　  城郭Lv 　 石高　城下町　生産数",
        "城名　　　  城郭Lv 　 石高　城下町　兵糧", "城名　　 国名 港湾 軍船数 安宅船数 鉄甲船数"};
    GText_Header(kHeaders[variant & 3], 1);
    const int count = listB ? w.siroCountB : w.siroCountA;
    const int16_t top = Top_Clip(w.siroTop);
    for (int i = 0; i < 8; ++i) {
        const int idx = Rows_Of(top, count, i);
        if (idx < 0 || idx >= CW_SIRO_MAX) continue;
        const int16_t c = listB ? w.siroListB[idx] : w.siroListA[idx];
        // An invalid castle id leaves its row blank.
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        char text[BUF];
        GText_SiroName(text, sizeof text, c);
        Text_Draw(text, 490, y, 1);
        if (variant == SIROLIST_SHIPS) {
            GText_KuniName(text, sizeof text, s.kuni);
            Text_Draw(text, 554, y, 1);
            const int values[4] = {s.minato, s.gunsen, s.atakebune, s.tekkousen};
            const int16_t xs[4] = {594, 634, 690, 750};
            for (int k = 0; k < 4; ++k) {
                Text_Format(text, sizeof text, "%3d", values[k]);
                Text_Draw(text, xs[k], y, 1);
            }
            continue;
        }
        Text_Format(text, sizeof text, "%3d/%d", s.level, s.levelMax);
        Text_Draw(text, 570, y, 1);
        Text_Format(text, sizeof text, "%5d", static_cast<int>(s.kokudaka));
        Text_Draw(text, 640, y, 1);
        Text_Format(text, sizeof text, "%6d", s.joukamachi);
        Text_Draw(text, 680, y, 1);
        if (variant == SIROLIST_TEPPOU) {
            Text_Format(text, sizeof text, "%3d", s.teppouSeisan - 10);
            Text_Draw(text, 750, y, 1);
        } else if (variant == SIROLIST_HYOUROU) {
            Text_Format(text, sizeof text, "%6d", static_cast<int>(s.hyourou));
            Text_Draw(text, 734, y, 1);
        } else if (s.kouzan < 1) {
            Text_Draw("　－ ", 740, y, 1);
        } else {
            Text_Format(text, sizeof text, "%5d", static_cast<int>(s.kouzan));
            Text_Draw(text, 740, y, 1);
        }
    }
}

// The two G1 layouts show place, one ability (武 or 政), soldiers and guns. The two G2 layouts show
// place, one ability (政 or 知) and level. Any other layout shows all four abilities, level,
// soldiers and guns.
void GText_BushoList(uint8_t layout, bool listB, bool plain)
{
    const CommandWork& w = g_CommandWork;
    switch (layout) {
    case BUSHOLAYOUT_G1_BUYU: GText_Header("武将名　　　　　所在　　 武    兵士数   鉄砲数", 2); break;
    case BUSHOLAYOUT_G1_SEIJI: GText_Header("武将名　　　　　所在　　 政    兵士数   鉄砲数", 2); break;
    case BUSHOLAYOUT_G2: GText_Header("武将名　　　　　所在　　　政　　Lv", 1); break;
    case BUSHOLAYOUT_G2_CHIBO: GText_Header("武将名　　　　　所在　　　知　　Lv", 1); break;
    default: GText_Header("武将名　　　　　 武 統 知 政 Lv   兵士数  鉄砲数", 2); break;
    }
    const int count = listB ? w.bushoCountB : w.bushoCountA;
    const int16_t top = Top_Clip(w.bushoTop);
    for (int i = 0; i < 8; ++i) {
        const int idx = Rows_Of(top, count, i);
        if (idx < 0 || idx >= CW_BUSHO_MAX) continue;
        const int16_t b = listB ? w.bushoListB[idx] : w.bushoListA[idx];
        if (!Busho_IsValid(b)) continue;
        const Busho& r = g_Busho[b];
        // Unless plain is set, rows with a nonzero mark are drawn in red. marks is indexed by list
        // position, not screen row, so a mark stays with its general while scrolling.
        const bool red = !plain && idx < CW_MARKS && w.marks[idx] != 0;
        const uint8_t cr = red ? 255 : 0;
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        auto draw = [&](const char* text, int16_t x, int8_t font) { Text_DrawColor(text, x, y, font, cr, 0, 0); };
        char text[BUF];
        char place[BUF];
        GText_NameList(text, sizeof text, b);
        const int16_t at = Busho_Castle_Get(b);
        // A general without a valid castle shows a dash as place.
        if (Siro_IsValid(at)) GText_SiroName(place, sizeof place, at);
        else Text_Format(place, sizeof place, "%s", "－");
        // Ordered by ability kind: 0 武, 1 統, 2 知, 3 政, the same kind number passed to ability.
        const int8_t grades[4] = {static_cast<int8_t>(r.gradeBuyu), static_cast<int8_t>(r.gradeTosotsu),
                                  static_cast<int8_t>(r.gradeChibo), static_cast<int8_t>(r.gradeSeiji)};
        auto ability = [&](uint8_t kind, int16_t x, int8_t font) {
            char a[NAME_HELPER_BUFFER] = "";
            Busho_Ability_Format(a, b, kind, grades[kind]);
            draw(a, x, font);
        };
        if (layout == BUSHOLAYOUT_G1_BUYU || layout == BUSHOLAYOUT_G1_SEIJI) {
            draw(text, 490, 2);
            draw(place, 586, 2);
            ability(layout == BUSHOLAYOUT_G1_BUYU ? 0 : 3, 640, 1);
            Text_Format(text, sizeof text, "%5d/%d", r.heishi, r.heishiMax);
            draw(text, 660, 2);
            Text_Format(text, sizeof text, "%3d", r.teppou);
            draw(text, 740, 2);
        } else if (layout == BUSHOLAYOUT_G2 || layout == BUSHOLAYOUT_G2_CHIBO) {
            draw(text, 490, 1);
            draw(place, 600, 1);
            ability(layout == BUSHOLAYOUT_G2 ? 3 : 2, 674, 1);
            Text_Format(text, sizeof text, "%2d", r.level);
            draw(text, 714, 1);
        } else {
            draw(text, 490, 2);
            ability(0, 592, 2);
            ability(1, 610, 2);
            ability(2, 628, 2);
            ability(3, 646, 2);
            Text_Format(text, sizeof text, "%2d", r.level);
            draw(text, 664, 2);
            Text_Format(text, sizeof text, "%5d/%d", r.heishi, r.heishiMax);
            draw(text, 678, 2);
            Text_Format(text, sizeof text, "%3d", r.teppou);
            draw(text, 754, 2);
        }
    }
}

// ---- the armament screens ---------------------------------------------------------------

void Gunbi_HeishiBoshuuText_Draw(uint8_t n)
{
    // Case 2 serves both the general pick and the confirm step. The cost panel appears only at
    // confirm on side 0.
    const uint8_t step = g_CommandWork.step;
    char name[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で兵士を募集しますか？"); break;
    case 1: GText_SiroList(SIROLIST_STANDARD, false); GText_Prompt("どの城で兵士を募集しますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G1_BUYU, false);
        if (step == GSTEP_CONFIRM) {
            Prompt_Chosen("%sに兵士を与えますか？");
            if (g_ListWidget.listSide == 0) Cost_Panel(484);
        } else {
            // While no amount is set it asks for the soldier count first, and afterwards for the
            // general.
            GText_Prompt(g_ListWidget.amount == 0 ? "武将に与える兵士数を設定して下さい" : "どの武将に兵士を与えますか？");
        }
        break;
    case 20:
        // The result reads the general from gunbiRecordA and the new soldier count from
        // gunbiValueA.
        GText_NamePrompt(name, sizeof name, g_ClanLists.gunbiRecordA);
        Text_Format(text, sizeof text, "%sが兵士募集を終了しました", name);
        GText_Prompt(text);
        Text_Format(text, sizeof text, "兵士数が%d人になりました", static_cast<int>(g_ClanLists.gunbiValueA));
        GText_Line2(text);
        break;
    default: break;
    }
}

void Gunbi_TeppouKounyuuText_Draw(uint8_t n)
{
    const uint8_t step = g_CommandWork.step;
    const uint8_t side = g_ListWidget.listSide;
    char name[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で購入しますか？"); break;
    case 1: GText_SiroList(SIROLIST_TEPPOU, false); GText_Prompt("どの城で購入しますか？"); break;
    case 2:
        if (side == 0) {
            GText_BushoList(BUSHOLAYOUT_G1_SEIJI, false);
            if (step == GSTEP_CONFIRM) {
                Prompt_Chosen("%sに購入を命じますか？");
                // At confirm, a stored command-point cost of 0 is raised to 1 before the panel
                // draws it.
                if (g_ClanLists.gunbiCp == 0) g_ClanLists.gunbiCp = 1;
                Cost_Panel(484);
            } else {
                GText_Prompt(g_ListWidget.amount == 0 ? "何丁購入しますか？" : "どの武将で購入しますか？");
            }
        } else {
            GText_BushoList(BUSHOLAYOUT_G1_BUYU, false);
            if (g_CommandWork.bushoRow == -1) GText_Prompt("どの武将に与えますか？");
            else Prompt_Chosen("%sに与えますか？");
        }
        break;
    case 20:
    case 21:
        GText_NamePrompt(name, sizeof name, g_ClanLists.gunbiRecordA);
        // Case 20 on side 1 reports the end of purchasing. On side 0, equal gunbiValueA and
        // gunbiValueB mean the count did not change and the handout failed. Case 21 always reports
        // the new count.
        if (n == 20 && side == 1) {
            Text_Format(text, sizeof text, "%sが鉄砲購入を終了しました", name);
        } else if (n == 20 && g_ClanLists.gunbiValueB == g_ClanLists.gunbiValueA) {
            Text_Format(text, sizeof text, "%sに鉄砲を与える事ができませんでした", name);
        } else {
            Text_Format(text, sizeof text, "%sに鉄砲を与え、鉄砲数が%d丁になりました", name,
                        static_cast<int>(g_ClanLists.gunbiValueA));
        }
        GText_Prompt(text);
        break;
    default: break;
    }
}

void Gunbi_KenzouText_Draw(uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    char name[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で建造しますか？"); break;
    case 1: GText_SiroList(SIROLIST_SHIPS, false); GText_Prompt("どの城で建造しますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G2, false);
        if (side == 1) {
            GText_Prompt("どの武将で建造しますか？");
        } else {
            Prompt_Chosen(g_ListWidget.amount == 0 ? "%sに何隻建造させますか？" : "%sに建造を命じますか？");
            Cost_Panel(548);
        }
        break;
    case 20: {
        static const char* const kLines[3] = {"%s城の軍船数が%d隻になりました", "%s城の安宅船数が%d隻になりました",
                                              "%s城の鉄甲船数が%d隻になりました"};
        const uint8_t id = g_CommandMenu.commandId;
        // The ship kind is the command id's offset from GC_GUNSEN, and any other id falls back to
        // the first line.
        const int k = id >= GC_GUNSEN && id <= GC_TEKKOUSEN ? id - GC_GUNSEN : 0;
        GText_SiroName(name, sizeof name, g_ClanLists.gunbiRecordB);
        Text_Format(text, sizeof text, kLines[k], name, static_cast<int>(g_ClanLists.gunbiValueB));
        GText_Prompt(text);
        // gunbiValueA is 1 for the harbour limit, 2 for short funds and 3 for both.
        switch (g_ClanLists.gunbiValueA) {
        case 1: GText_Line2("港湾の建造数を越していました"); break;
        case 2: GText_Line2("当家の資金が不足しておりました"); break;
        case 3: GText_Line2("港湾の建造数を越しており、当家の資金も不足しておりました"); break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

void Gunbi_ChuuryuuText_Draw(uint8_t n)
{
    const uint8_t side = g_ListWidget.listSide;
    char name[BUF], from[BUF], to[BUF], text[BUF];
    switch (n) {
    case 0:
        GText_KuniList();
        GText_Prompt(side == 0 ? "どこの国に駐留させますか？" : "実行武将はどこの国に所在していますか？");
        break;
    case 1:
        GText_SiroList(SIROLIST_STANDARD, false);
        GText_Prompt(side == 0 ? "どこの城に駐留させますか？" : "実行武将はどこの城に所在していますか？");
        break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G3, false);
        // bushoRow -1 means no general has been chosen yet. Otherwise the confirm prompt and cost
        // are shown.
        if (g_CommandWork.bushoRow == -1) {
            GText_Prompt("どの武将を駐留させますか？");
        } else {
            Prompt_Chosen("%sを駐留させますか？");
            Cost_Panel(484);
        }
        break;
    case 20:
        // The moved general's id is stored in gunbiValueB, the castle left in gunbiRecordB and the
        // destination in gunbiRecordA.
        GText_NamePrompt(name, sizeof name, static_cast<int16_t>(g_ClanLists.gunbiValueB));
        GText_SiroName(from, sizeof from, g_ClanLists.gunbiRecordB);
        GText_SiroName(to, sizeof to, g_ClanLists.gunbiRecordA);
        Text_Format(text, sizeof text, "%sが%s城より%s城に駐留いたしました", name, from, to);
        GText_Prompt(text);
        break;
    default: break;
    }
}

void Gunbi_ChuuryuuKaijoText_Draw(uint8_t n)
{
    char name[BUF], castle[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("実行武将はどの国に所在していますか？"); break;
    case 1: GText_SiroList(SIROLIST_STANDARD, false); GText_Prompt("実行武将はどの城に所在していますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G3, false);
        if (g_CommandWork.bushoRow == -1) {
            GText_Prompt("どの武将を駐留解除させますか？");
        } else {
            Prompt_Chosen("%sを駐留解除させますか？");
            // Ending a posting shows command points with a money cost of 0.
            Cost_Panel(484, g_ClanLists.gunbiCp, 0);
        }
        break;
    case 20:
        GText_NamePrompt(name, sizeof name, static_cast<int16_t>(g_ClanLists.gunbiValueB));
        GText_SiroName(castle, sizeof castle, g_ClanLists.gunbiRecordB);
        Text_Format(text, sizeof text, "%sが%s城の駐留を解除し、", name, castle);
        GText_Prompt(text);
        GText_SiroName(castle, sizeof castle, g_ClanLists.gunbiRecordA);
        Text_Format(text, sizeof text, "%s城へ戻りました", castle);
        GText_Line2(text);
        break;
    default: break;
    }
}

namespace {

// The result line "%s %sが%s城を…" of the castle works.
void Result_GeneralCastle(const char* format)
{
    // The general comes from gunbiRecordA and the castle from gunbiRecordB.
    char name[BUF], castle[BUF], text[BUF];
    GText_NamePrompt(name, sizeof name, g_ClanLists.gunbiRecordA);
    GText_SiroName(castle, sizeof castle, g_ClanLists.gunbiRecordB);
    Text_Format(text, sizeof text, format, name, castle);
    GText_Prompt(text);
}

}  // namespace

void Gunbi_ChikujouText_Draw(uint8_t n)
{
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で築城しますか？"); break;
    case 1: GText_SiroList(SIROLIST_STANDARD, false); GText_Prompt("どの城を築城しますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G2, false);
        if (g_CommandWork.step == GSTEP_CONFIRM) {
            Prompt_Chosen("%sで築城しますか？");
            Cost_Panel(484);
        } else {
            GText_Prompt("どの武将で築城しますか？");
        }
        break;
    case 20: Result_GeneralCastle("%sが%s城を築城いたしました"); break;
    default: break;
    }
}

void Gunbi_FushinText_Draw(uint8_t n)
{
    char castle[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で普請しますか？"); break;
    case 1: GText_SiroList(SIROLIST_STANDARD, false); GText_Prompt("どの城を普請しますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G2, false);
        // Side 1 asks for a general. On side 0 the step separates confirm from the amount prompt.
        if (g_ListWidget.listSide == 1) {
            GText_Prompt("どの武将で普請しますか？");
        } else if (g_CommandWork.step == GSTEP_CONFIRM) {
            Prompt_Chosen("%sに普請を命じますか？");
        } else {
            Prompt_Chosen("%sで、いかほど普請しますか？");
            // While the amount is 0, the panel shows zeros instead of the stored cost.
            if (g_ListWidget.amount == 0) Cost_Panel(548, 0, 0);
            else Cost_Panel(548);
        }
        break;
    case 20:
        Result_GeneralCastle("%sが%s城を普請いたしました");
        GText_SiroName(castle, sizeof castle, g_ClanLists.gunbiRecordB);
        // The level before is in gunbiValueA and the level after in gunbiValueB.
        Text_Format(text, sizeof text, "%s城の城郭レベルが%dより%dになりました", castle,
                    static_cast<int>(g_ClanLists.gunbiValueA), static_cast<int>(g_ClanLists.gunbiValueB));
        GText_Line2(text);
        break;
    default: break;
    }
}

void Gunbi_HyourouZoukaText_Draw(uint8_t n)
{
    char name[BUF], castle[BUF], text[BUF];
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で兵糧増加をしますか？"); break;
    case 1: GText_SiroList(SIROLIST_HYOUROU, false); GText_Prompt("どの城で兵糧増加をしますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G2, false);
        // Here the step, not the side, separates the general pick from the amount and confirm
        // prompts.
        if (g_CommandWork.step == GSTEP_BUSHO) {
            GText_Prompt("どの武将で兵糧増加をしますか？");
        } else if (g_ListWidget.amount == 0) {
            Prompt_Chosen("%sでいくら兵糧を増加しますか？");
            Cost_Panel(548, 0, 0);
        } else {
            Prompt_Chosen("%sに兵糧増加を命じますか？");
            Cost_Panel(548);
        }
        break;
    case 20:
        GText_NamePrompt(name, sizeof name, g_ClanLists.gunbiRecordA);
        Text_Format(text, sizeof text, "%sが兵糧の増加をいたしました", name);
        GText_Prompt(text);
        GText_SiroName(castle, sizeof castle, g_ClanLists.gunbiRecordB);
        Text_Format(text, sizeof text, "%s城の兵糧が%dより%dになりました", castle,
                    static_cast<int>(g_ClanLists.gunbiValueA), static_cast<int>(g_ClanLists.gunbiValueB));
        GText_Line2(text);
        break;
    default: break;
    }
}

void Gunbi_HaijouText_Draw(uint8_t n)
{
    switch (n) {
    case 0: GText_KuniList(); GText_Prompt("どの国で廃城をしますか？"); break;
    // 廃城 uses the same castle list as rations, with the rations column.
    case 1: GText_SiroList(SIROLIST_HYOUROU, false); GText_Prompt("どの城で廃城をしますか？"); break;
    case 2:
        GText_BushoList(BUSHOLAYOUT_G2, false);
        if (g_CommandWork.step == GSTEP_CONFIRM) {
            Prompt_Chosen("%sに廃城を命じますか？");
            Cost_Panel(484);
        } else {
            GText_Prompt("どの武将で廃城いたしますか？");
        }
        break;
    case 20: Result_GeneralCastle("%sが%s城を廃城にいたしました"); break;
    default: break;
    }
}
