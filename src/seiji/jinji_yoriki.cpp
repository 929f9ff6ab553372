// 寄騎配備's two steps: the patron picked from the right list (step 8), then the generals to
// attach marked on the left list or the retainers to release marked on the right (step 9), with
// the patron and execute buttons; and the texts of these steps and of its question.
//
// In this command castle list A holds the patron candidates (general numbers), general list B
// the chosen patron's retainers with its first visible row kept in `cpCost`, castle list B the
// generals marked for the change, `targetChoice` their count (the CP) and ListWidget `amount`
// their money.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "koujou/koujou.h"
#include "platform/platform.h"
#include "seiji/jinji.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_steps.h"
#include "seiji/yoriki.h"
#include "seiji/seiji_list_text.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

// Short accessors for the shared command work and list widget globals.
CommandWork& W() { return g_CommandWork; }
ListWidget& L() { return g_ListWidget; }
// The mouse button counts as released when the menu reports no button held.
bool Released() { return g_CommandMenu.buttonHeld == 0; }

// The list side records what step 9 is doing: attaching from the left list, releasing from the
// right list, or (step 8) choosing the patron.
enum : uint8_t { SIDE_ATTACH = 0, SIDE_RELEASE = 1, SIDE_PATRON = 2 };
// The value a held button latches into the menu's hoverItem.
enum : uint8_t { LATCH_EXECUTE = 1, LATCH_PATRON = 2 };
// Hit-test rows start at 162 and are 16 pixels high.
enum : int16_t { ROWS = 10, ROW_TOP = 162, ROW_PITCH = 16 };

// All four bounds are inclusive.
bool Inside(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The row 0..9 under y when the list shows an entry there, else -1.
int Row_Hit(int16_t y, int32_t top, int32_t count)
{
    // For example, y = 200 gives (200 - 162) / 16 = 2, and row 2 counts only if top + 2 is below
    // count. y outside 162 to 321 gives -1.
    if (y < ROW_TOP || y > ROW_TOP + ROWS * ROW_PITCH - 1) return -1;
    const int row = (y - ROW_TOP) / ROW_PITCH;
    return top + row < count ? row : -1;
}

// Clamping to CW_MARKS keeps every marks index inside the array.
int32_t Count(int32_t count) { return std::clamp<int32_t>(count, 0, CW_MARKS); }

// Counts set marks among the first count entries, after clamping.
int32_t Marked_Count(int32_t count)
{
    int32_t n = 0;
    for (int32_t i = 0; i < Count(count); ++i) n += W().marks[i] != 0;
    return n;
}

// Castle list A holds general numbers here, so the selected row gives the patron; -1 when no row
// is selected.
int16_t Patron()
{
    const CommandWork& w = W();
    return w.siroRowA >= 0 && w.siroRowA < w.siroCountA && w.siroRowA < CW_SIRO_MAX ? w.siroListA[w.siroRowA] : -1;
}

// While the button is held, it lights and latches the button when the pointer is inside and the
// button is usable, but only if no other button is latched; it then returns false. On release it
// returns true only if the pointer is inside the same button that was latched. A press begun on
// execute and released on the patron button therefore does nothing.
bool Button(int16_t x, int16_t y, int16_t left, int16_t right, uint8_t latch, uint8_t& lit, bool usable)
{
    // Both buttons share the rows 334 to 366.
    const bool inside = Inside(x, y, left, 334, right, 366);
    uint8_t& held = g_CommandMenu.hoverItem;
    if (!Released()) {
        if (usable && inside && (held == MENU_NO_ITEM || held == latch)) {
            held = latch;
            lit = 1;
        }
        return false;
    }
    return usable && inside && held == latch;
}

// OK is enabled only when the player clan's CP covers targetChoice (one CP per marked general) and
// its money covers the summed amount.
void Ok_Update()
{
    const Daimyouke& d = g_Daimyouke[Clan_Index(g_AppState.playerClan)];
    const bool cp = d.cp >= W().targetChoice;
    const bool money = static_cast<uint32_t>(d.shikin) >= static_cast<uint32_t>(L().amount);
    g_CommandFlags.okEnabled = cp && money ? 1 : 0;
}

// A retainer may be released unless the patron is his lord by bond or heads his own house.
bool Releasable(int16_t g)
{
    if (!Busho_IsValid(g)) return false;
    const Busho& b = g_Busho[g];
    if (b.yorioya == b.kin) return false;
    if (Busho_IsValid(b.yorioya) && g_Busho[b.yorioya].group == b.group && b.group != -1) return false;
    return true;
}

// A set mark is always cleared. A new mark is allowed only when mayMark is true, and it is undone
// at once if CP cannot cover the new marked count. Either way the marked list and its totals are
// gathered again.
void Mark_Toggle(int32_t index, bool mayMark)
{
    uint8_t& mark = W().marks[index];
    if (mark != 0) {
        mark = 0;
    } else if (mayMark) {
        mark = 1;
        if (!Clan_CP_Covers(Yoriki_SideMarked_Count())) mark = 0;
    }
    Yoriki_Marked_Gather();
}

}  // namespace


// Sums the soldiers of the general's valid retainers; the patron list adds this to his own
// soldiers.
int32_t Busho_YorikiHeishi_Sum(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    int32_t sum = 0;
    for (int16_t r : g_Busho[general].yoriki)
        if (Busho_IsValid(r)) sum += g_Busho[r].heishi;
    return sum;
}

// Returns 0 when the player clan is invalid.
uint8_t Clan_CP_Covers(int32_t n)
{
    const uint8_t clan = g_AppState.playerClan;
    if (!Clan_IsValid(clan)) return 0;
    return g_Daimyouke[Clan_Index(clan)].cp >= n ? 1 : 0;
}

// Counts the marks on the attach list, general list A.
int32_t BushoListA_Marked_Count() { return Marked_Count(W().bushoCountA); }

// Counts over general list A on the attach side, and over general list B on either other side.
int32_t Yoriki_SideMarked_Count()
{
    return Marked_Count(L().listSide == SIDE_ATTACH ? W().bushoCountA : W().bushoCountB);
}

// The marks share their indices with the active side's list. The marked valid generals are packed
// into castle list B, and their costs are summed into amount. targetChoice and the castle B count
// both receive the packed count.
void Yoriki_Marked_Gather()
{
    CommandWork& w = W();
    const bool attach = L().listSide == SIDE_ATTACH;
    const int32_t count = std::min<int32_t>(Count(attach ? w.bushoCountA : w.bushoCountB), CW_SIRO_MAX);
    for (int32_t i = 0; i < count; ++i) w.siroListB[i] = -1;
    int16_t n = 0;
    int32_t money = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int16_t g = attach ? w.bushoListA[i] : w.bushoListB[i];
        if (w.marks[i] == 0 || !Busho_IsValid(g)) continue;
        w.siroListB[n++] = g;
        money += static_cast<int32_t>(Busho_YorikiCost_Get(g));
    }
    // A -1 after the last packed entry ends the list when there is room.
    if (n < CW_SIRO_MAX) w.siroListB[n] = -1;
    L().amount = money;
    w.targetChoice = n;
    w.siroCountB = n;
}

// Step 8. Releasing on a shown patron row selects him, clears all marks, moves to step 9 and
// builds his retainers. The general list A widget is set up and both scroll tops return to 0.
void Yorioya_List_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    if (!Released() || x < 386 || x > 759) return;
    const int row = Row_Hit(y, w.siroTop, w.siroCountA);
    if (row < 0) return;
    w.siroRowA = static_cast<int16_t>(w.siroTop + row);
    Seiji_Marks_ClearAll();
    w.step = SEIJISTEP_YORIKI;
    // The patron's retainer count decides the starting side. With 10 or more there is no room to
    // attach, so step 9 opens on the release side.
    const uint8_t n = Busho_Yoriki_Count(Patron());
    Jinji_List_Build(2);
    ListWidget_Setup(LISTKIND_YORIKI_LEFT, w.bushoCountA, 132);
    w.bushoTop = 0;
    w.cpCost = 0;
    L().listSide = n >= 10 ? SIDE_RELEASE : SIDE_ATTACH;
}

void Yoriki_Lists_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    // While the button is held, only the buttons' lit state and OK are updated. Execute is usable
    // only once something is marked.
    if (!Released()) {
        l.movePressed = 0;
        l.okPressed = 0;
        Button(x, y, 580, 668, LATCH_PATRON, l.movePressed, true);
        Button(x, y, 690, 754, LATCH_EXECUTE, l.okPressed, w.targetChoice != 0);
        Ok_Update();
        return;
    }
    const int16_t patron = Patron();
    // List clicks are handled only when no button is latched.
    if (g_CommandMenu.hoverItem == MENU_NO_ITEM) {
        const bool left = Inside(x, y, 24, 164, 353, 324);
        const bool right = Inside(x, y, 386, 164, 759, 324);
        // Moving to the attach side needs fewer than 10 retainers. Switching sides clears the
        // other side's marks, because both sides share the marks array.
        if (left && l.listSide == SIDE_RELEASE && Busho_Yoriki_Count(patron) < 10) {
            Seiji_Marks_Clear(w.bushoCountB);
            l.listSide = SIDE_ATTACH;
            Yoriki_Marked_Gather();
        } else if (right && l.listSide == SIDE_ATTACH) {
            Seiji_Marks_Clear(w.bushoCountA);
            l.listSide = SIDE_RELEASE;
            Yoriki_Marked_Gather();
        }
        // The same release that switched sides also toggles the row under the pointer.
        if (l.listSide == SIDE_ATTACH && x >= 24 && x <= 353) {
            const int row = Row_Hit(y, w.bushoTop, w.bushoCountA);
            if (row >= 0 && w.bushoTop + row < CW_MARKS) {
                w.bushoRow = static_cast<int16_t>(w.bushoTop + row);
                // For example, 8 retainers plus 1 marked leaves room for one more; with 8 plus 2
                // marked, rows can only be unmarked.
                const bool room = Busho_Yoriki_Count(patron) + BushoListA_Marked_Count() < 10;
                Mark_Toggle(w.bushoRow, room);
            }
        } else if (l.listSide == SIDE_RELEASE && x >= 386 && x <= 759) {
            // The right list scrolls from cpCost, which this command uses as that list's top row.
            const int row = Row_Hit(y, w.cpCost, w.bushoCountB);
            const int32_t index = w.cpCost + row;
            if (row >= 0 && index < CW_MARKS && Releasable(w.bushoListB[index])) Mark_Toggle(index, true);
        }
    }
    // On release, the lit state a button reports is not needed.
    uint8_t unused = 0;
    // The patron button goes back to step 8: the candidates are rebuilt and the widget set up. The
    // count, money, patron row and patron marks are all cleared.
    if (Button(x, y, 580, 668, LATCH_PATRON, unused, true)) {
        w.step = SEIJISTEP_YORIOYA;
        Jinji_List_Build(1);
        ListWidget_Setup(LISTKIND_YORIKI_RIGHT, w.siroCountA, 132);
        w.targetChoice = 0;
        l.amount = 0;
        w.siroRowA = -1;
        Seiji_Marks_Clear(w.siroCountA);
        l.listSide = SIDE_PATRON;
    } else if (Button(x, y, 690, 754, LATCH_EXECUTE, unused, w.targetChoice != 0) && g_CommandFlags.okEnabled == 1) {
        w.step = SEIJISTEP_PRECONFIRM;
        Plat_Cursor_Place(400, 320);
    }
    Ok_Update();
}

// ---- texts ------------------------------------------------------------------------------------

namespace {

using namespace seiji_text;


// Drawn rows start 2 pixels below the hit-test top.
int16_t Text_Row_Y(int r) { return static_cast<int16_t>(164 + 16 * r); }


// Draws at x 16 in font 0, the prompt column.
template <typename... A>
void LineF(int16_t y, const char* format, A... args)
{
    char text[128];
    Text_Format(text, sizeof text, format, args...);
    Text_Draw(text, 16, y, 0);
}


// The four abilities in the order 武勇, 統率, 知謀, 政治, at the given x positions.
void Abilities(int16_t g, const int16_t (&xs)[4], int16_t y, Colour c)
{
    char text[128];
    for (uint8_t k = 0; k < 4; ++k) {
        Jinji_AbilityText_Get(text, sizeof text, g, k);
        Put(text, xs[k], y, 2, c);
    }
}

// As in the other text file, the zeroed ninth byte keeps an 8-byte name terminated.
struct Names {
    char family[9] = {};
    char given[9] = {};
};

Names Names_Of(int16_t g)
{
    Names n;
    if (!Busho_IsValid(g)) return n;
    std::memcpy(n.family, g_Busho[g].familyName, 8);
    std::memcpy(n.given, g_Busho[g].givenName, 8);
    return n;
}

// Rows are grey except on the attach side of step 9, where marked rows are red and the rest black.
void Left_Draw(uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    const uint8_t side = g_ListWidget.listSide;
    Put("   寄騎候補        齢  武勇  統率  知謀  政治   兵士数", 22, 142, 2, kBlack);
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        const int32_t index = w.bushoTop + r;
        if (index >= w.bushoCountA || index >= CW_BUSHO_MAX) break;
        const int16_t g = w.bushoListA[index];
        if (!Busho_IsValid(g)) continue;
        Colour c = kGrey;
        if (step == SEIJISTEP_YORIKI && side == SIDE_ATTACH) c = Marked(index) ? kRed : kBlack;
        const int16_t y = Text_Row_Y(r);
        Busho_FullName_Get(name, g);
        Put(name, 24, y, 2, c);
        PutF(136, y, 2, c, "%2d", Busho_Age_Get(g));
        Abilities(g, {166, 204, 240, 274}, y, c);
        PutF(312, y, 2, c, "%6d", g_Busho[g].heishi);
    }
}

// The soldier column includes the patron's retainers' soldiers; the last column is his retainer
// count.
void Patrons_Draw()
{
    const CommandWork& w = g_CommandWork;
    Put("  寄親候補       所在     齢 武勇 統率 知謀 政治 兵士数 寄騎数", 400, 142, 2, kBlack);
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        const int32_t index = w.siroTop + r;
        if (index >= w.siroCountA || index >= CW_SIRO_MAX) break;
        const int16_t g = w.siroListA[index];
        if (!Busho_IsValid(g)) continue;
        const Colour c = Marked(index) ? kRed : kBlack;
        const int16_t y = Text_Row_Y(r);
        Busho_FullName_Get(name, g);
        Put(name, 390, y, 2, c);
        const int16_t castle = Busho_Castle_Get(g);
        if (Siro_IsValid(castle)) {
            Siro_Name_Get(name, castle);
            Put(name, 502, y, 2, c);
        } else {
            Put("－", 502, y, 2, c);
        }
        PutF(556, y, 2, c, "%2d", Busho_Age_Get(g));
        Abilities(g, {580, 612, 640, 670}, y, c);
        PutF(694, y, 2, c, "%6d", g_Busho[g].heishi + Busho_YorikiHeishi_Sum(g));
        PutF(740, y, 2, c, "%2d", Busho_Yoriki_Count(g));
    }
    Text_Draw("寄親とする武将を選択して下さい", 16, 540, 0);
}

// The retainers; 1 when a drawn row is bound to the patron (一族 or 主従).
bool Retainers_Draw()
{
    const CommandWork& w = g_CommandWork;
    const bool release = g_ListWidget.listSide == SIDE_RELEASE;
    Put("  寄騎武将       齢 武勇 統率 知謀 政治 兵士数 一族 主従", 400, 142, 2, kBlack);
    bool bound = false;
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        const int32_t index = w.cpCost + r;
        if (index < 0 || index >= w.bushoCountB || index >= CW_BUSHO_MAX) break;
        const int16_t g = w.bushoListB[index];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        const Colour c = release ? (Marked(index) ? kRed : kBlack) : kGrey;
        const int16_t y = Text_Row_Y(r);
        Busho_FullName_Get(name, g);
        Put(name, 390, y, 2, c);
        PutF(502, y, 2, c, "%2d", Busho_Age_Get(g));
        Abilities(g, {526, 556, 586, 616}, y, c);
        PutF(640, y, 2, c, "%6d", b.heishi);
        const bool family = b.group != -1 && Busho_IsValid(b.yorioya) && g_Busho[b.yorioya].group == b.group;
        const bool bond = b.yorioya == b.kin;
        Put(family ? "一族" : " － ", 682, y, 2, c);
        Put(bond ? "主従" : " － ", 712, y, 2, c);
        bound = bound || family || bond;
    }
    return bound;
}

// Uses the same tests as Ok_Update, reversed, to pick a message. Returns nullptr when both CP and
// money suffice, or when the player clan is invalid.
const char* Shortfall()
{
    const uint8_t clan = g_AppState.playerClan;
    if (!Clan_IsValid(clan)) return nullptr;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    const bool cp = g_CommandWork.targetChoice > d.cp;
    const bool money = static_cast<uint32_t>(g_ListWidget.amount) > static_cast<uint32_t>(d.shikin);
    if (cp && money) return "ＣＰと当家資金が足らないため実行できません";
    if (cp) return "ＣＰが足らないため実行できません";
    if (money) return "当家資金が足らないため実行できません";
    return nullptr;
}

// The release side warns when a shown retainer is bound. The attach side warns when retainers plus
// marks reach exactly 10. A shortfall line moves down to 572 when a warning takes 556.
void Status_Draw(bool bound)
{
    const char* shortfall = Shortfall();
    bool warn;
    if (g_ListWidget.listSide != SIDE_ATTACH) {
        Text_Draw("寄親から大名家直属侍大将に任ずる武将を選択して下さい", 16, 540, 0);
        warn = bound;
        if (warn) Text_Draw("一族・主従関係の寄騎武将は外す事はできません", 16, 556, 0);
    } else {
        Text_Draw("寄騎として配備する武将を選択して下さい", 16, 540, 0);
        warn = Busho_Yoriki_Count(Patron()) + BushoListA_Marked_Count() == 10;
        if (warn) Text_Draw("これ以上、寄騎を配備する事はできません", 16, 556, 0);
    }
    if (shortfall) Text_Draw(shortfall, 16, warn ? 572 : 556, 0);
}

// Names the first packed general and gives the total when more than one is marked, for either
// attaching or releasing.
void Question_Draw()
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("実行して宜しいですか？", 324, 276, 1);
    const int32_t n = Yoriki_SideMarked_Count();
    const Names first = Names_Of(w.siroListB[0]);
    const Names patron = Names_Of(Patron());
    if (g_ListWidget.listSide == SIDE_ATTACH) {
        if (n == 1) LineF(540, "当家直属の%s %sを", first.family, first.given);
        else LineF(540, "当家直属の%s %s含む%d名を", first.family, first.given, n);
        LineF(556, "%s %sの寄騎に任じます", patron.family, patron.given);
    } else {
        if (n == 1) LineF(540, "%s %sの寄騎(%s %s)を", patron.family, patron.given, first.family, first.given);
        else LineF(540, "%s %sの寄騎(%s %sを含む%d名)を", patron.family, patron.given, first.family, first.given, n);
        Text_Draw("当家の直属とします", 16, 556, 0);
    }
}

}  // namespace

// Step 8 shows the candidates beside the patron list. Step 9 shows them beside the retainers, with
// a status line that depends on which retainers are drawn.
void Jinji_YorikiHaibiText_Draw(uint8_t step)
{
    switch (step) {
    case SEIJISTEP_YORIOYA:
        Left_Draw(step);
        Patrons_Draw();
        break;
    case SEIJISTEP_YORIKI:
        Left_Draw(step);
        Status_Draw(Retainers_Draw());
        break;
    case SEIJISTEP_PRECONFIRM: Question_Draw(); break;
    default: break;
    }
}
