// The levies a marching general brings (his own soldiers, farmer soldiers of castles he is
// lord of, the soldiers of a clan-direct castle, bannermen from the clan's pool), his march
// strength and the money cost of a march.
#include <cstddef>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"

namespace {
// Upper bound of a summed march strength; it fits in the uint16_t marchStrength.
constexpr int32_t kMarchMax = 60000;

// The route byte is read as signed, so bytes 128..255 become negative and fail. For example, 0xF0
// reads as -16 and is refused; 25 is accepted.
bool Accepted(uint8_t r)
{
    const int v = static_cast<int8_t>(r);
    return v >= 0 && v <= 40;
}

// The four searches between a castle and the assembly castle, for the player's clan.
bool Siro_ReachesAssembly(int16_t c)
{
    // The assembly castle comes from Senryaku_Assembly_Get, so during interrupts 99 and 100 it is
    // the battle castle.
    const int16_t a = Senryaku_Assembly_Get();
    const uint8_t p = g_AppState.playerClan;
    if (!Siro_IsValid(c) || !Siro_IsValid(a)) return false;
    // Any one of the four searches (land or sea, either direction) within 0..40 is enough. Unlike
    // Senryaku_RouteEight_Test, no link distance is added.
    return Accepted(Siro_Route_CostLand(c, a, p)) || Accepted(Siro_Route_CostSea(c, a, p)) ||
           Accepted(Siro_Route_CostLand(a, c, p)) || Accepted(Siro_Route_CostSea(a, c, p));
}

// Example: total 59000 plus 2000 gives 60000, not 61000.
int32_t Add_Capped(int32_t total, int32_t add)
{
    return total + add <= kMarchMax ? total + add : kMarchMax;
}

// Clearing levied lets another general's levy take the castle. The slot is left empty as siro -1
// with 0 soldiers.
void Slot_Release(BushoLevy& slot)
{
    if (Siro_IsValid(slot.siro)) g_Siro[slot.siro].levied = 0;
    slot.siro = -1;
    slot.heishi = 0;
}

// levyFactor is reset to 0 before the levy is computed. With factor 0, Siro_Levy_Get yields 0, so
// a new slot holds no soldiers until Senryaku_LevyRate_Click raises the factor.
void Slot_Take(BushoLevy& slot, int16_t c)
{
    g_Siro[c].levied = 1;
    g_Siro[c].levyFactor = 0;
    slot.siro = c;
    slot.heishi = Siro_Levy_Get(c);
}

// Counts every castle in g_Siro whose lord is g, whether levied or in reach.
int Lord_CastleCount(int16_t g)
{
    int n = 0;
    for (const Siro& s : g_Siro) n += s.lord == g ? 1 : 0;
    return n;
}

// The smaller of the clan's pool and 100 per general level. Example: pool 350 and level 2 give
// 200. An invalid player clan gives a pool of 0.
int32_t Hatamoto_Max(int16_t g)
{
    const uint8_t player = g_AppState.playerClan;
    int32_t pool = player < CLAN_COUNT ? g_Daimyouke[player].hatamoto : 0;
    const int32_t byLevel = 100 * static_cast<int32_t>(g_Busho[g].level);
    return pool < byLevel ? pool : byLevel;
}

// Gives a general's bannermen back to the clan's pool.
void Hatamoto_Return(int16_t g)
{
    const uint8_t player = g_AppState.playerClan;
    // Slot 4 is the bannermen slot. Adding its soldiers to the pool before zeroing keeps pool plus
    // slots unchanged; with an invalid player the slot is zeroed without a refund.
    BushoLevy& slot = g_Busho[g].levy[4];
    if (player < CLAN_COUNT) g_Daimyouke[player].hatamoto += slot.heishi;
    slot.heishi = 0;
}

// Maps a row of list A to its general, or -1 outside the listed rows.
int16_t Row_Busho(int16_t row)
{
    const CommandWork& w = g_CommandWork;
    return row >= 0 && row < w.bushoCountA && row < CW_BUSHO_MAX ? w.bushoListA[row] : -1;
}

// Divisions run left to right. Example: marchStrength 3000, level 2, Seiji 100 gives 300 × 5 × 900
// / 4500 = 300. An invalid general costs 0.
int32_t Busho_Cost(int16_t h, uint8_t level)
{
    if (!Busho_IsValid(h)) return 0;
    const int32_t p = Busho_AbilityLv_Get(AbilityLvKind::Seiji, h);
    return (g_Busho[h].marchStrength / 10) * (level + 3) * (1000 - p) / 4500;
}

// An out-of-range clan has level 0.
uint8_t Clan_Level(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].level : 0;
}

// The cost of one listed general with his retainers.
int32_t Listed_Cost(int16_t g, bool ownClanLevel)
{
    if (!Busho_IsValid(g)) return 0;
    const uint8_t playerLevel = Clan_Level(g_AppState.playerClan);
    int32_t sum = 0;
    // Retainers are added only when g's yorioya is -1. They are always priced at the player clan's
    // level, and empty entries (-1) are skipped.
    if (g_Busho[g].yorioya == -1) {
        for (int16_t y : g_Busho[g].yoriki) {
            if (y != -1) sum += Busho_Cost(y, playerLevel);
        }
    }
    // The general himself is priced at his own clan's level when ownClanLevel is set, otherwise at
    // the player's level.
    sum += Busho_Cost(g, ownClanLevel ? Clan_Level(Busho_Clan_Get(g)) : playerLevel);
    return sum;
}

// Both sides are compared as unsigned, so a negative sum becomes a large value and fails. An
// invalid player clan never covers.
bool Funds_Cover(int32_t sum)
{
    const uint8_t player = g_AppState.playerClan;
    if (player >= CLAN_COUNT) return false;
    return static_cast<uint32_t>(sum) <= static_cast<uint32_t>(g_Daimyouke[player].shikin);
}
}  // namespace

int16_t Senryaku_Assembly_Get()
{
    // During interrupts 99 and 100 the army gathers at the battle castle in g_KassenState, not at
    // the castle chosen in the march command.
    if (g_AppState.interrupt == 99 || g_AppState.interrupt == 100) return g_KassenState.castle;
    return g_CommandWork.assemblyCastle;
}

// Example: nouhei 1000, distance 10 and factor 2 give 1000 × 80 / 100 = 800, then 800 × 2 / 2 =
// 800. Factor 1 gives 400. With nouhei 333, distance 5 and factor 1, the steps are 299, then 149,
// then 140. A distance over 50 makes the first term negative, and the end clamps it to 0.
uint16_t Siro_Levy_Get(int16_t c)
{
    if (!Siro_IsValid(c)) return 0;
    const int32_t d = Siro_Route_Distance(c, Senryaku_Assembly_Get(), g_AppState.playerClan);
    int32_t y = static_cast<int32_t>(g_Siro[c].nouhei) * (100 - 2 * d) / 100;
    y = y * g_Siro[c].levyFactor / 2;
    // Rounds to a multiple of 10 toward zero.
    y = y / 10 * 10;
    return static_cast<uint16_t>(y < 0 ? 0 : y);
}

// Rebuilds a general's levies from scratch. Bannermen return to the pool, and slots 1 to 5 are
// freed. While he is not marching, up to three free castles he is lord of that reach the assembly
// fill slots 1 to 3 in table order. Slot 0 holds his own soldiers.
void Busho_LevySlots_Default(int16_t g)
{
    if (!Busho_IsValid(g)) return;
    const CommandWork& w = g_CommandWork;
    // A general open on the current row whose row is already marked keeps the levies chosen for
    // him.
    if (Row_Busho(w.bushoRow) == g && w.bushoRow < CW_MARKS && w.marks[w.bushoRow] != 0) return;
    Busho& b = g_Busho[g];
    // Bannermen go back to the pool rather than being dropped.
    Hatamoto_Return(g);
    // Slot 4 is released too, which also sets its siro to -1.
    for (int k = 1; k <= 5; ++k) Slot_Release(b.levy[k]);
    if (b.marching == 0) {
        int taken = 0;
        for (int16_t c = 0; c < SIRO_COUNT && taken < 3; ++c) {
            if (g_Siro[c].levied != 0 || g_Siro[c].lord != g || !Siro_ReachesAssembly(c)) continue;
            Slot_Take(b.levy[1 + taken], c);
            ++taken;
        }
    }
    b.levy[0].siro = -1;
    b.levy[0].heishi = b.heishi;
}

// Sums the soldiers of all six levy slots, plus each retainer's own soldiers when withYoriki is
// set, capped at 60000. Then, for the target castle's road link to the assembly castle, it sets
// the row's mark to 2 when the link's passLimit is below that strength, otherwise 0. With no such
// link the mark is left alone.
void Busho_MarchStrength_Compute(int16_t g, int16_t row, bool withYoriki)
{
    if (!Busho_IsValid(g)) return;
    Busho& b = g_Busho[g];
    int32_t total = 0;
    for (const BushoLevy& l : b.levy) total = Add_Capped(total, l.heishi);
    if (withYoriki) {
        for (int16_t y : b.yoriki) {
            if (Busho_IsValid(y)) total = Add_Capped(total, g_Busho[y].heishi);
        }
    }
    b.marchStrength = static_cast<uint16_t>(total);
    const CommandWork& w = g_CommandWork;
    const int16_t t = w.targetChoice;
    const int16_t a = w.assemblyCastle;
    // marchStrength is stored even when the row is outside the marks or no target is set.
    if (!Siro_IsValid(t) || row < 0 || row >= CW_MARKS) return;
    for (const SiroLink& link : g_Siro[t].michi) {
        if (link.neighbour != a) continue;
        // A mark of 2 is turned back into 1 when Senryaku_SettingRow_Click opens that general.
        g_CommandWork.marks[row] = link.passLimit < b.marchStrength ? 2 : 0;
    }
}

// Compacts list A to the generals marked 1, in their old order, and rebuilds each one's levies and
// strength. execReady ends as 1 only when funds cover the whole list.
void Senryaku_ShutsujinBusho_Prepare()
{
    CommandWork& w = g_CommandWork;
    const int old = w.bushoCountA < CW_MARKS ? w.bushoCountA : static_cast<int>(CW_MARKS);
    int16_t chosen[CW_MARKS];
    int n = 0;
    // The chosen generals are copied out before list A is overwritten; only the old count of
    // entries is cleared.
    for (int i = 0; i < old; ++i) {
        if (w.marks[i] == 1) chosen[n++] = w.bushoListA[i];
    }
    for (int i = 0; i < old; ++i) w.bushoListA[i] = -1;
    for (int i = 0; i < n; ++i) w.bushoListA[i] = chosen[i];
    w.bushoCountA = static_cast<int16_t>(n);
    w.bushoTop = 0;
    for (int i = 0; i < n; ++i) {
        const int16_t g = chosen[i];
        if (!Busho_IsValid(g)) continue;
        g_Busho[g].marchStrength = 0;
        w.marks[i] = 0;
        // With bushoRow at -1, the keep-levies test in Busho_LevySlots_Default never matches, so
        // defaults are always rebuilt here. marks[i] is indexed by the new row and may be set to 2
        // by the strength step.
        w.bushoRow = -1;
        Busho_LevySlots_Default(g);
        // The own-soldiers slot never falls below the general's current soldiers.
        if (g_Busho[g].levy[0].heishi < g_Busho[g].heishi) g_Busho[g].levy[0].heishi = g_Busho[g].heishi;
        Busho_MarchStrength_Compute(g, static_cast<int16_t>(i), true);
    }
    w.execReady = static_cast<uint8_t>(Senryaku_ShutsujinCost_Get(0));
}

// Recomputes the open general's strength with retainers and returns to the general list at step 4.
void Busho_MarchHeishi_Update(int16_t g)
{
    CommandWork& w = g_CommandWork;
    Busho_MarchStrength_Compute(g, w.bushoRow, true);
    w.execReady = static_cast<uint8_t>(Senryaku_ShutsujinCost_Get(0));
    w.step = 4;
    Command_Cost_Compute();
}

// Buttons 3 to 5 start at state 2 and are set to 0 only when available. No open general, or a
// marching one, leaves all three at 2.
void Senryaku_LevyButtons_Evaluate()
{
    ListWidget& lw = g_ListWidget;
    for (int k = 0; k < 3; ++k) lw.buttonState[3 + k] = 2;  // screen buttons 6, 7, 8
    const int16_t g = g_CommandWork.settingBusho;
    if (!Busho_IsValid(g) || g_Busho[g].marching != 0) return;
    const uint8_t player = g_AppState.playerClan;
    // Levy castles: more than three castles of his, one of them still free and in reach.
    if (Lord_CastleCount(g) > 3) {
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            if (g_Siro[c].lord == g && g_Siro[c].levied != 1 && Siro_ReachesAssembly(c)) {
                lw.buttonState[3] = 0;
                break;
            }
        }
    }
    // Clan-direct castle of his clan.
    const uint8_t clan = Busho_Clan_Get(g);
    if (clan < CLAN_COUNT) {
        const int16_t head = g_Daimyouke[clan].toushu;
        bool found = false;
        if (clan == player) {
            // For the player's clan the held-castle list is searched; for another clan the whole
            // table is scanned by owner.
            for (int i = 0; i < g_ClanLists.siroHeldCount && i < SIRO_COUNT && !found; ++i) {
                const int16_t c = g_ClanLists.siroHeld[i];
                found = Siro_IsValid(c) && g_Siro[c].lord == head && g_Siro[c].levied == 0 && Siro_ReachesAssembly(c);
            }
        } else {
            for (int16_t c = 0; c < SIRO_COUNT && !found; ++c) {
                found = Clan_Index(g_Siro[c].ownerClan) == clan && g_Siro[c].lord == head &&
                        g_Siro[c].levied == 0 && Siro_ReachesAssembly(c);
            }
        }
        if (found) lw.buttonState[4] = 0;
    }
    // Bannermen, for the player's own generals.
    if (clan == player && player < CLAN_COUNT) {
        if (g_Busho[g].levy[4].heishi >= 100) {
            lw.buttonState[5] = 0;
        } else {
            lw.amount = 0;
            if (g_Daimyouke[player].hatamoto > 99) {
                lw.amountMax = Hatamoto_Max(g);
                if (lw.amountMax > 99) lw.buttonState[5] = 0;
            }
        }
    }
}

// Fills siroListA with the general's free castles in reach. It returns 0 without opening the list
// when none qualify or he is lord of three castles or fewer. Step 7 shows the list.
int Senryaku_LevySiroList_Build(int16_t g)
{
    CommandWork& w = g_CommandWork;
    for (size_t i = 0; i < sizeof w.siroListA / sizeof w.siroListA[0]; ++i) w.siroListA[i] = -1;
    w.siroCountA = 0;
    if (!Busho_IsValid(g)) return 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].lord == g && g_Siro[c].levied != 1 && Siro_ReachesAssembly(c)) w.siroListA[w.siroCountA++] = c;
    }
    if (w.siroCountA == 0 || Lord_CastleCount(g) <= 3) return 0;
    w.siroTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
    w.step = 7;
    return 1;
}

// Sets levied to 1 on the slot-5 castle of every assigned usable general, which changes g_Siro for
// all castles, and then reports whether c is still free.
int Siro_JikizokuFree_Test(int16_t c)
{
    const ClanLists& cl = g_ClanLists;
    for (int i = 0; i < cl.bushoUsableCount && i < BUSHO_COUNT; ++i) {
        const int16_t g = cl.bushoUsable[i];
        if (!Busho_IsValid(g) || g_Busho[g].assigned != 1) continue;
        const int16_t s = g_Busho[g].levy[5].siro;
        if (Siro_IsValid(s) && g_Siro[s].levied == 0) g_Siro[s].levied = 1;
    }
    return Siro_IsValid(c) && g_Siro[c].levied != 1 ? 1 : 0;
}

int Senryaku_JikizokuSiroListClan_Build(uint8_t clan)
{
    CommandWork& w = g_CommandWork;
    for (size_t i = 0; i < sizeof w.siroListA / sizeof w.siroListA[0]; ++i) w.siroListA[i] = -1;
    w.siroCountA = 0;
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = g_Daimyouke[clan].toushu;
    // levied is tested both before and after Siro_JikizokuFree_Test, because that test can mark c
    // as levied when another assigned general holds it in slot 5.
    auto consider = [&](int16_t c) {
        if (Siro_IsValid(c) && g_Siro[c].lord == head && g_Siro[c].levied == 0 && Siro_JikizokuFree_Test(c) == 1 &&
            Siro_ReachesAssembly(c))
            w.siroListA[w.siroCountA++] = c;
    };
    if (clan == g_AppState.playerClan) {
        for (int i = 0; i < g_ClanLists.siroHeldCount && i < SIRO_COUNT; ++i) consider(g_ClanLists.siroHeld[i]);
    } else {
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) == clan) consider(c);
        }
    }
    if (w.siroCountA == 0) return 0;
    w.siroTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, w.siroCountA, 122);
    // Step 6 shows the clan-direct castle list; Senryaku_JikizokuRow_Click handles the pick.
    w.step = 6;
    return 1;
}

// Column x 720..776. The row for slot k spans y 322+23k to 343+23k; for example k = 2 covers
// 368..389. A click cycles that castle's factor 0, 1, 2, 0.
void Senryaku_LevyRate_Click(int16_t x, int16_t y)
{
    const int16_t g = g_CommandWork.settingBusho;
    if (x < 720 || x > 776 || !Busho_IsValid(g) || g_Busho[g].marching != 0) return;
    Busho& b = g_Busho[g];
    static const int kSlots[4] = {1, 2, 3, 5};
    for (int k : kSlots) {
        const int16_t c = b.levy[k].siro;
        if (!Siro_IsValid(c) || y < 322 + 23 * k || y > 343 + 23 * k) continue;
        g_Siro[c].levyFactor = static_cast<uint8_t>((g_Siro[c].levyFactor + 1) % 3);
    }
    // Every castle slot is recomputed after the change. Slot 4 (bannermen) is not a castle slot.
    for (int k : kSlots) {
        if (Siro_IsValid(b.levy[k].siro)) b.levy[k].heishi = Siro_Levy_Get(b.levy[k].siro);
    }
}

void Senryaku_LevyDetail_Click(int16_t x, int16_t y)
{
    CommandWork& w = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    const int16_t g = w.settingBusho;
    if (!Busho_IsValid(g)) return;
    // Four areas: left top opens levy castles, left bottom opens clan-direct castles, right top
    // opens bannermen, right bottom closes. The first three need state 0 from
    // Senryaku_LevyButtons_Evaluate.
    const bool left = x >= 494 && x <= 630;
    const bool right = x >= 644 && x <= 780;
    const bool top = y >= 474 && y <= 494;
    const bool bottom = y >= 500 && y <= 518;
    if (left && top && lw.buttonState[3] == 0) {
        Senryaku_LevySiroList_Build(g);
    } else if (left && bottom && lw.buttonState[4] == 0) {
        Senryaku_JikizokuSiroListClan_Build(Busho_Clan_Get(g));
    } else if (right && top && lw.buttonState[5] == 0) {
        lw.amountBarWidth = 0;
        Busho& b = g_Busho[g];
        const uint8_t player = g_AppState.playerClan;
        if (player >= CLAN_COUNT) return;
        // Repeats the pool check from Senryaku_LevyButtons_Evaluate for a general holding fewer
        // than 100.
        if (b.levy[4].heishi < 100) {
            lw.amount = 0;
            if (g_Daimyouke[player].hatamoto <= 99) return;
            lw.amountMax = Hatamoto_Max(g);
            if (lw.amountMax <= 99) return;
        }
        const uint16_t held = b.levy[4].heishi;
        // The held bannermen are taken off the strength before being returned, so the amount
        // entered later is not counted twice. The result never falls below 0.
        b.marchStrength = b.marchStrength > held ? static_cast<uint16_t>(b.marchStrength - held) : 0;
        Hatamoto_Return(g);
        // The maximum counts the bannermen just given back.
        lw.amountMax = Hatamoto_Max(g);
        // Step 8 is the amount entry that Senryaku_Hatamoto_Confirm completes.
        w.step = 8;
        lw.amount = 0;
        ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
    } else if (right && bottom) {
        Busho_MarchHeishi_Update(g);
        // The list is rewound to the top only when it has more than seven rows.
        if (w.bushoCountA > 7) {
            w.bushoTop = 0;
            ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
        }
    }
}

// Slots 1 to 3 act as a queue. Slot 1's castle is freed, 2 moves to 1, 3 moves to 2, and the pick
// goes to 3. For example, A, B, C with D picked becomes B, C, D, with A freed.
void Senryaku_LevySiroRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    const int16_t g = w.settingBusho;
    if (!Busho_IsValid(g) || row < 0 || row >= w.siroCountA) return;
    const int16_t c = w.siroListA[row];
    if (!Siro_IsValid(c)) return;
    BushoLevy* l = g_Busho[g].levy;
    if (Siro_IsValid(l[1].siro)) {
        g_Siro[l[1].siro].levied = 0;
        g_Siro[l[1].siro].levyFactor = 0;
    }
    l[1] = l[2];
    l[2] = l[3];
    Slot_Take(l[3], c);
    w.step = 5;
    Senryaku_LevyButtons_Evaluate();
    Command_Cost_Compute();
}

// Replaces the slot-5 castle and frees the one it held before.
void Senryaku_JikizokuRow_Click(int16_t row)
{
    CommandWork& w = g_CommandWork;
    const int16_t g = w.settingBusho;
    if (!Busho_IsValid(g) || row < 0 || row >= w.siroCountA) return;
    const int16_t c = w.siroListA[row];
    if (!Siro_IsValid(c)) return;
    BushoLevy& slot = g_Busho[g].levy[5];
    if (Siro_IsValid(slot.siro)) {
        g_Siro[slot.siro].levied = 0;
        g_Siro[slot.siro].levyFactor = 0;
    }
    w.step = 5;
    Slot_Take(slot, c);
    Senryaku_LevyButtons_Evaluate();
    Command_Cost_Compute();
}

void Senryaku_Hatamoto_Confirm()
{
    CommandWork& w = g_CommandWork;
    const int16_t g = w.settingBusho;
    const uint8_t player = g_AppState.playerClan;
    if (!Busho_IsValid(g) || player >= CLAN_COUNT) return;
    // The entered amount is clamped to 0..amountMax before the trade.
    int32_t amount = g_ListWidget.amount;
    if (amount < 0) amount = 0;
    if (amount > g_ListWidget.amountMax) amount = g_ListWidget.amountMax;
    BushoLevy& slot = g_Busho[g].levy[4];
    // The confirmation trades the slot's old bannermen for the new amount. The bannermen button
    // that opens the entry has already given the old ones back (the slot holds 0 here), so the
    // pool is charged the amount alone; the trade keeps the pool whole whatever the slot holds.
    g_Daimyouke[player].hatamoto += slot.heishi;
    slot.heishi = static_cast<uint16_t>(amount);
    g_Daimyouke[player].hatamoto -= slot.heishi;
    // Strength is recomputed without retainers here.
    Busho_MarchStrength_Compute(g, w.bushoRow, false);
    w.execReady = static_cast<uint8_t>(Senryaku_ShutsujinCost_Get(0));
    w.step = 5;
    Command_Cost_Compute();
}

// Sums the whole list, marked or not: list B for mode 3, list A otherwise. Modes 2 and up price
// each general at his own clan's level. Mode 0 returns 1 or 0 for whether funds cover the sum;
// other modes return the sum.
int32_t Senryaku_ShutsujinCost_Get(uint8_t mode)
{
    const CommandWork& w = g_CommandWork;
    const int count = mode == 3 ? w.bushoCountB : w.bushoCountA;
    int32_t sum = 0;
    for (int i = 0; i < count && i < CW_BUSHO_MAX; ++i)
        sum += Listed_Cost(mode == 3 ? w.bushoListB[i] : w.bushoListA[i], mode >= 2);
    if (mode == 0) return Funds_Cover(sum) ? 1 : 0;
    return sum;
}

int32_t Senryaku_ShutsujinCost_Pay(uint8_t mode)
{
    const CommandWork& w = g_CommandWork;
    int32_t sum = 0;
    // Mode 10 sums the battle side-A units whose mark and smallList entry are both 1. Other modes
    // sum the rows of list A marked 1. All are priced at each general's own clan level.
    if (mode == 10) {
        const KassenState& k = g_KassenState;
        for (int i = 0; i < k.countA && i < KASSEN_SIDE_UNITS && i < CW_SMALLLIST; ++i) {
            if (w.marks[i] == 1 && w.smallList[i] == 1) sum += Listed_Cost(k.unitsA[i].busho, true);
        }
    } else {
        for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) {
            if (w.marks[i] == 1) sum += Listed_Cost(w.bushoListA[i], true);
        }
    }
    // Modes 0 and 10 only test funds. Other modes deduct and return 0.
    if (mode == 0 || mode == 10) return Funds_Cover(sum) ? 1 : 0;
    const uint8_t player = g_AppState.playerClan;
    if (player >= CLAN_COUNT) return 0;
    int32_t& funds = g_Daimyouke[player].shikin;
    // Funds bottom out at 0. For example, funds 500 and sum 700 leave 0, and a sum equal to funds
    // also leaves 0.
    funds = sum < funds ? funds - sum : 0;
    return 0;
}
