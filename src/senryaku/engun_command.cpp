// The player's reinforcement commands: asking an allied clan for generals (province, clan,
// request) and answering a computer clan that asks him.
#include "command/command_work.h"
#include "diag/diag.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "senryaku/engun.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {
// A clan that may be asked: relation 3..7 toward it and the request rule.
bool Clan_Askable(uint8_t p, uint8_t j)
{
    // The relation is read from p's side toward j, and both the kind range and
    // Daimyouke_EngunRequest_Test must pass. That test adds a feeling bound for each kind of
    // relation.
    const uint8_t kind = g_Daimyouke[p].gaikou[j].kind;
    return kind >= KANKEI_GUNJI && kind <= KANKEI_SHUSUJI && Daimyouke_EngunRequest_Test(p, j) == 1;
}

// 1 when clan `j` has a general who could come: not sent, 500 soldiers or more, in play and
// fit, standing in a castle from which the player's main castle is reachable. With
// `noPatron` an attached retainer does not count.
bool Clan_Helper_Exists(uint8_t p, uint8_t j, bool noPatron)
{
    const int16_t honjou = g_Daimyouke[p].honjou;
    // Without a valid main castle for the asker nothing can be reachable, so the clan counts as
    // having no helper.
    if (!Siro_IsValid(honjou)) return false;
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        // Plan_Append sets assigned once a general is put in a plan, so a general already lent
        // elsewhere is passed over.
        if (b.clan != static_cast<int8_t>(j) || b.assigned != 0 || b.heishi < 500) continue;
        if (noPatron && b.yorioya != -1) continue;
        if (b.dead != 0 || b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0) continue;
        const int16_t at = Busho_Castle_Get(static_cast<int16_t>(g));
        // The route runs from the general's castle to the asker's main castle for clan p. The
        // first general that passes ends the search, so the result tells whether one exists, not
        // how many.
        if (Siro_IsValid(at) && Siro_Route_Reachable(at, honjou, p) == 1) return true;
    }
    return false;
}

// 255 stands for no province when the clan's main castle is invalid. The province list skips it,
// and the clan list never matches it.
uint8_t Honjou_Kuni(uint8_t j)
{
    const int16_t h = g_Daimyouke[j].honjou;
    return Siro_IsValid(h) ? g_Siro[h].kuni : 255;
}

// Row toggles use this so that a mark changes once, on the release, and not on every frame the
// button is held.
bool Released()
{
    return g_CommandMenu.buttonHeld == 0;
}

int Marked_Count()
{
    const CommandWork& w = g_CommandWork;
    int n = 0;
    // Only marks inside both the list length and the marks array are counted.
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) n += w.marks[i] == 1 ? 1 : 0;
    return n;
}

// The keyed buttons of the question box (y 310..342): the press arms the button under it,
// the release over the armed button gives it (1 left, 2 right), else 0.
uint8_t Question_Button(int16_t x, int16_t y, bool single)
{
    const bool onRow = y >= 310 && y <= 342;
    uint8_t under = 0;
    if (onRow && single && x >= 370 && x <= 434) under = 1;
    if (onRow && !single && x >= 330 && x <= 394) under = 1;
    if (onRow && !single && x >= 410 && x <= 474) under = 2;
    // While held, only the first button under the cursor is armed, because hoverItem is set only
    // from MENU_NO_ITEM. Its lit state follows whether the cursor is still on it. Example: a press
    // at x 340 arms 1, dragging to x 420 leaves it armed but unlit, and releasing there returns 0.
    if (g_CommandMenu.buttonHeld != 0) {
        if (under != 0 && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = under;
        g_ListWidget.okPressed = under == 1 && g_CommandMenu.hoverItem == 1 ? 1 : 0;
        g_ListWidget.noPressed = under == 2 && g_CommandMenu.hoverItem == 2 ? 1 : 0;
        return 0;
    }
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
    // A single button acts on the release wherever the press was.
    if (single) return under;
    return under != 0 && g_CommandMenu.hoverItem == under ? under : 0;
}

void Answer_Choose_Open()
{
    CommandWork& w = g_CommandWork;
    // Step 0 switches Senryaku_EngunAnswerWindow_Draw to the general list. Marks are cleared first
    // so no earlier choice reaches EngunPlan_PlayerSet.
    w.step = 0;
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) w.marks[i] = 0;
    w.bushoTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
}
}  // namespace

void Senryaku_EngunClanList_Build()
{
    CommandWork& w = g_CommandWork;
    // Fills kuniList with the distinct provinces that hold the main castle of a clan the player
    // may ask and that has an unattached general able to come. Clan numbers 0 through 100 are
    // scanned.
    for (uint8_t& k : w.kuniList) k = 255;
    w.kuniCount = 0;
    const uint8_t p = g_AppState.playerClan;
    // With no player clan the list stays empty: count 0 and every entry 255.
    if (p >= CLAN_COUNT) return;
    for (int j = 0; j <= 100; ++j) {
        const uint8_t c = static_cast<uint8_t>(j);
        if (c == p || !Clan_Askable(p, c) || !Clan_Helper_Exists(p, c, true)) continue;
        const uint8_t kuni = Honjou_Kuni(c);
        if (kuni == 255) continue;
        bool listed = false;
        for (int i = 0; i < w.kuniCount; ++i) listed |= w.kuniList[i] == kuni;
        // Two clans in one province give a single entry, and provinces past CW_KUNI_MAX are
        // dropped.
        if (!listed && w.kuniCount < CW_KUNI_MAX) w.kuniList[w.kuniCount++] = kuni;
    }
}

void Senryaku_EngunKuniClan_Build()
{
    CommandWork& w = g_CommandWork;
    // Lists in bushoListA the clan numbers, not generals, whose main castle lies in the province
    // picked by choiceByte. Unlike the province list, it skips clans already asked and lets
    // attached retainers count. A province can therefore be listed yet give no clans once all of
    // its clans were asked.
    for (int i = 0; i < CLAN_COUNT; ++i) w.bushoListA[i] = -1;
    w.bushoCountA = 0;
    w.bushoTop = 0;
    const uint8_t p = g_AppState.playerClan;
    // An out-of-range choice returns with the list already reset to empty and the list widget not
    // set up.
    if (p >= CLAN_COUNT || w.choiceByte >= w.kuniCount || w.choiceByte >= CW_KUNI_MAX) return;
    const uint8_t kuni = w.kuniList[w.choiceByte];
    int n = 0;
    for (int j = 0; j <= 100; ++j) {
        const uint8_t c = static_cast<uint8_t>(j);
        if (c == p || g_Daimyouke[c].engunAsked == 1 || !Clan_Askable(p, c)) continue;
        if (Honjou_Kuni(c) != kuni || !Clan_Helper_Exists(p, c, false)) continue;
        w.bushoListA[n++] = c;
    }
    w.bushoCountA = static_cast<int16_t>(n);
    ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
}

void Senryaku_Engun_Request(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT) return;
    CommandWork& w = g_CommandWork;
    // Step 21 shows the refusal and 20 the acceptance, as Result_Draw reads them. The plan is
    // built only once the clan agrees, and a clan that agrees but has no general to lend ends on
    // the refusal step.
    w.step = 21;
    g_AppState.otherClan = b;
    if (Daimyouke_EngunAccept_Decide(a, b) == 1 && EngunPlan_BushoAssign(a, b) == 1) w.step = 20;
    Daimyouke& d = g_Daimyouke[a];
    // Asking is spent and 2 CP are paid whatever the answer. CP clamps at 0, so 1 CP becomes 0.
    d.engunAsked = 1;
    d.cp = d.cp < 2 ? 0 : static_cast<uint8_t>(d.cp - 2);
}

void Senryaku_EngunExecute_Click(int16_t x)
{
    CommandWork& w = g_CommandWork;
    if (w.step != 3 || Marked_Count() == 0) return;
    // Only x is tested here, over 700..764. The same arm-on-press, act-on-release scheme as
    // Question_Button applies.
    const bool on = x >= 700 && x <= 764;
    if (g_CommandMenu.buttonHeld != 0) {
        if (on && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 1;
        g_ListWidget.okPressed = on && g_CommandMenu.hoverItem == 1 ? 1 : 0;
        return;
    }
    if (!on || g_CommandMenu.hoverItem != 1) return;
    const uint8_t p = g_AppState.playerClan;
    // A toggle leaves at most one mark and clears them all on an unmark. So a nonzero Marked_Count
    // means bushoRow is the marked row.
    if (p >= CLAN_COUNT || w.bushoRow < 0 || w.bushoRow >= w.bushoCountA || w.bushoRow >= CW_MARKS) return;
    // A request costs 2 CP: a second one within the command needs them too.
    if (g_Daimyouke[p].cp < 2) return;
    // bushoListA holds clan numbers here, filled by Senryaku_EngunKuniClan_Build.
    const int16_t clan = w.bushoListA[w.bushoRow];
    if (clan < 0 || clan >= CLAN_COUNT) return;
    Senryaku_Engun_Request(p, static_cast<uint8_t>(clan));
}

// Step 3 of the ask command: a clan row becomes the only marked row, or is unmarked.
void Senryaku_EngunClanRow_Toggle(int16_t row)
{
    CommandWork& w = g_CommandWork;
    if (!Released() || row < 0 || row >= w.bushoCountA || row >= CW_MARKS) return;
    w.bushoRow = row;
    // Example: marks 0,1,0 with row 1 toggled gives all 0; toggling row 2 then gives 0,0,1.
    const bool was = w.marks[row] == 1;
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) w.marks[i] = 0;
    w.marks[row] = was ? 0 : 1;
}

uint8_t Senryaku_EngunAnswer_FirstStep()
{
    const uint8_t p = g_AppState.playerClan;
    const uint8_t asker = g_AppState.otherClan;
    // With no sendable general the result is the refusal box 12, even where the relation would
    // forbid refusing. KANKEI_MEISHU toward the asker gives the forced box 11, and any other
    // relation gives the question 10.
    if (g_CommandWork.bushoCountA == 0) return 12;
    if (p < CLAN_COUNT && asker < CLAN_COUNT && g_Daimyouke[p].gaikou[asker].kind == KANKEI_MEISHU) return 11;
    return 10;
}

void Senryaku_EngunQuestion_Click(int16_t x, int16_t y)
{
    const uint8_t b = Question_Button(x, y, false);
    // Left opens the general choice; right refuses at once.
    if (b == 1) Answer_Choose_Open();
    else if (b == 2) Senryaku_EngunAnswer_Close();
}

void Senryaku_EngunForced_Click(int16_t x, int16_t y)
{
    // The forced box's only button leads to the general choice.
    if (Question_Button(x, y, true) == 1) Answer_Choose_Open();
}

void Senryaku_EngunNone_Click(int16_t x, int16_t y)
{
    // The box without generals only closes.
    if (Question_Button(x, y, true) == 1) Senryaku_EngunAnswer_Close();
}

void Senryaku_EngunBusho_Click(int16_t x, int16_t y)
{
    CommandWork& w = g_CommandWork;
    const bool held = g_CommandMenu.buttonHeld != 0;
    // Row clicks act on release only. Rows start at y 305, 19 px apart with 8 shown, matching
    // Answer_Rows. Example: y 350 gives r = 45/19 = 2, the third shown row, which is list row
    // bushoTop+2.
    if (x >= 486 && x <= 774 && y >= 305 && !held) {
        const int r = (y - 305) / 19;
        const int row = w.bushoTop + r;
        if (r < 8 && row < w.bushoCountA && row < CW_MARKS) {
            w.bushoRow = static_cast<int16_t>(row);
            if (w.marks[row] == 0) {
                // The plan holds six generals: a seventh mark is refused.
                if (Marked_Count() < 6) w.marks[row] = 1;
            } else {
                w.marks[row] = 0;
            }
        }
    }
    // The OK box lies below the eighth row (y 480 gives r 9), so no click is both a row and OK.
    const bool onOk = x >= 700 && x <= 764 && y >= 480 && y <= 514;
    if (held) {
        if (onOk && Marked_Count() > 0 && g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 1;
        g_ListWidget.okPressed = onOk && Marked_Count() > 0 && g_CommandMenu.hoverItem == 1 ? 1 : 0;
        return;
    }
    g_ListWidget.okPressed = 0;
    if (!onOk || g_CommandMenu.hoverItem != 1 || Marked_Count() == 0) return;
    // The player is the helper and otherClan the asker. The plan takes the marked generals of
    // bushoListA.
    EngunPlan_PlayerSet(g_AppState.playerClan, g_AppState.otherClan);
    Senryaku_EngunAnswer_Close();
}

void Senryaku_EngunAnswer_Close()
{
    // The turn goes back to the asking clan and playerAnswer is set to 1. The work lists are
    // rebuilt for that clan.
    g_AppState.actingClan = g_AppState.otherClan;
    g_AppState.playerAnswer = 1;
    g_AppState.subStep = 0;
    g_CommandWork.step = 0;
    g_AppState.cpuAction = 0;
    g_CommandMenu.commandOpen = 0;
    g_CommandMenu.commandId = 12;
    if (g_AppState.actingClan < CLAN_COUNT) Daimyouke_WorkLists_Build(g_AppState.actingClan);
}
