// Launching a computer clan's campaign armies: forming each entry by the methods of the turn,
// paying for it from the campaign budget and the funds, committing its levies and bannermen,
// handing the generals of failed entries to the entries still in play, and queueing the
// survivors as marches in the clan's army orders.
#include <cmath>
#include <cstdint>

#include "ai/ai_senryaku_army.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/ability_kind.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

// The same pair indices as the forming code: pair 4 holds the bannermen, pair 5 the clan-direct
// levy.
enum : int { kPairHatamoto = 4, kPairDirect = 5 };

int Args_Ok(uint8_t clan, uint8_t entry, const char* what)
{
    if (clan >= CLAN_COUNT || entry >= SENRYAKUPLAN_COUNT) {
        Debug_Assert(what);
        return 0;
    }
    return 1;
}

// The same clamp as in forming, so a negative or oversize count never indexes past busho[].
int Entry_Count(const SenryakuPlan& p)
{
    if (p.count < 0) return 0;
    return p.count > SENRYAKU_ENTRY_GENERALS ? static_cast<int>(SENRYAKU_ENTRY_GENERALS) : p.count;
}

// Summed in 64 bits, so two large 32-bit values cannot overflow.
int64_t Budget_Get(uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    return static_cast<int64_t>(d.armyReserve) + static_cast<int64_t>(d.commandMoney);
}

// The free march slots 0..31 of the clan's army orders.
int FreeSlots_Count(uint8_t clan)
{
    // A slot state of 255 marks a free slot.
    int n = 0;
    for (int s = 0; s < SHUTSUJIN_MARCH_SLOTS; ++s)
        if (g_ShutsujinTable[clan].slots[s].state == 255) ++n;
    return n;
}

// Funds and budget pay the cost; the funds stop at 0 while the budget covered it.
void Cost_Pay(uint8_t clan, int64_t cost, int64_t& budget)
{
    // Only shikin is written to the clan; the budget is the caller's local figure. Example: with
    // shikin 500, a budget of 1200 and a cost of 800, the funds end at 0 and the budget at 400.
    Daimyouke& d = g_Daimyouke[clan];
    d.shikin = cost >= d.shikin ? 0 : static_cast<int32_t>(d.shikin - cost);
    budget = cost >= budget ? 0 : budget - cost;
}

// Takes general `busho` out of the entry's list (the list stays packed).
void Entry_Remove(SenryakuPlan& p, int16_t busho)
{
    // Removes every occurrence of the general, packs the rest to the front, fills the tail with -1
    // and resets the count.
    const int n = Entry_Count(p);
    int w = 0;
    for (int j = 0; j < n; ++j)
        if (p.busho[j] != busho) p.busho[w++] = p.busho[j];
    for (int j = w; j < SENRYAKU_ENTRY_GENERALS; ++j) p.busho[j] = -1;
    p.count = static_cast<int16_t>(w);
}

// 1 when queueing the entry would enter a general: one of them marches with soldiers of his own.
int Entry_HasMarcher(const SenryakuPlan& p)
{
    const int n = Entry_Count(p);
    for (int j = 0; j < n; ++j)
        if (Busho_IsValid(p.busho[j]) && g_Busho[p.busho[j]].planLevy[0].heishi > 0) return 1;
    return 0;
}

using Method = int (*)(uint8_t, uint8_t);

// The launchers of the campaign plan: the methods in the turn's order.
void Launch_Run(uint8_t clan, uint8_t count, const Method methods[4], const uint8_t numbers[4], int needGenerals)
{
    // dropped marks entries that will not be queued, and used records each committed entry's
    // method number for Replan. The Honganji forms each entry with its own method only, without
    // cost or slot checks.
    if (clan >= CLAN_COUNT || count > SENRYAKUPLAN_COUNT) {
        Debug_Assert("campaign launch: bad clan or count");
        return;
    }
    int64_t budget = Budget_Get(clan);
    uint8_t dropped[SENRYAKUPLAN_COUNT] = {};
    uint8_t used[SENRYAKUPLAN_COUNT] = {};
    if (clan == CLAN_HONGANJI) {
        for (uint8_t i = 0; i < count; ++i)
            if (!SenryakuPlan_HonganjiForce_Form(clan, i)) dropped[i] = 1;
    } else {
        // Counted once, then decremented per commit, so entries beyond the free slots are dropped
        // before they are paid for.
        int slots = FreeSlots_Count(clan);
        for (uint8_t i = 0; i < count; ++i) {
            SenryakuPlan& p = g_SenryakuPlan[i];
            uint8_t method = 0;
            // With needGenerals, an entry without a target or a general is not formed at all and
            // falls into the failure branch.
            if (!needGenerals || (p.targetCastle != -1 && p.count >= 1)) {
                for (int m = 0; m < 4 && method == 0; ++m)
                    if (methods[m](clan, i)) method = numbers[m];
            }
            // Its target becomes -1, which is what makes Replan pool its generals. Its pairs 4 and
            // 5 were already returned by Entry_Release.
            if (method == 0) {
                SenryakuPlan_Entry_Release(clan, i);
                dropped[i] = 1;
                p.targetCastle = -1;
                SenryakuPlan_Replan(clan, count, dropped, used);
                continue;
            }
            const int cost = SenryakuPlan_Cost_Get(clan, i);
            if (budget < cost || slots == 0 || !Entry_HasMarcher(p)) {
                // Beyond the budget, or it could not be queued (no march slot left, nobody to
                // lead it): not paid, and the bannermen it drew go back to the pool; target and
                // generals stay.
                dropped[i] = 1;
                // Entry_Commit zeroes hatamotoDrawn after each committed entry, so the whole drawn
                // figure here is this entry's draw alone.
                g_Daimyouke[clan].hatamotoDrawn = 0;
                SenryakuPlan_Replan(clan, count, dropped, used);
                continue;
            }
            // The entry is paid for and takes a slot, and Entry_Commit marks its direct-levy
            // castles and generals as used before the next entry is formed.
            Cost_Pay(clan, cost, budget);
            used[i] = method;
            --slots;
            SenryakuPlan_Entry_Commit(clan, i);
        }
    }
    // Runs for the Honganji path too, queueing each entry that formed.
    for (uint8_t i = 0; i < count; ++i)
        if (!dropped[i]) SenryakuPlan_Entry_Queue(clan, i);
    SenryakuRoute_Memo_End();
}

}  // namespace

// ---- cost -------------------------------------------------------------------------------------

int SenryakuPlan_Cost_Get(uint8_t clan, uint8_t entry)
{
    // For each general, soldiers is the sum of all six pairs, and the cost is trunc((1000 - seiji)
    // × soldiers / 10 × (level + 3) / 4500). Example: seiji 100, 3000 soldiers and level 2 give
    // 900 × 300 × 5 / 4500 = 300. The total is capped at INT32_MAX.
    if (!Args_Ok(clan, entry, "SenryakuPlan_Cost_Get: bad clan or entry")) return 0;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    const double level = g_Daimyouke[clan].level;
    int64_t cost = 0;
    const int n = Entry_Count(p);
    for (int j = 0; j < n; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        double soldiers = 0;
        for (const BushoLevy& pair : g_Busho[g].planLevy) soldiers += pair.heishi;
        const double seiji = Busho_AbilityLv_Get(AbilityLvKind::Seiji, g);
        cost += static_cast<int64_t>(std::trunc((1000.0 - seiji) * (soldiers / 10.0 * (level + 3.0)) / 4500.0));
    }
    return cost > INT32_MAX ? INT32_MAX : static_cast<int>(cost);
}

// ---- launchers ----------------------------------------------------------------------------------

void SenryakuPlan_LaunchLevy_Run(uint8_t clan, uint8_t count)
{
    // The first method that succeeds wins; its number is its position in this order.
    static const Method kMethods[4] = {SenryakuPlan_OwnForce_Form, SenryakuPlan_LevyForce_Form,
                                       SenryakuPlan_DirectForce_Form, SenryakuPlan_HatamotoForce_Form};
    static const uint8_t kNumbers[4] = {1, 2, 3, 4};
    Launch_Run(clan, count, kMethods, kNumbers, 0);
}

void SenryakuPlan_LaunchHatamoto_Run(uint8_t clan, uint8_t count)
{
    // The numbers name the kind of method, not its position, so used[] holds 4 for bannermen even
    // when that method was tried second.
    static const Method kMethods[4] = {SenryakuPlan_OwnForce_Form, SenryakuPlan_HatamotoForce_Form,
                                       SenryakuPlan_LevyForceOne_Form, SenryakuPlan_DirectHalfForce_Form};
    static const uint8_t kNumbers[4] = {1, 4, 2, 3};
    Launch_Run(clan, count, kMethods, kNumbers, 1);
}

void SenryakuPlan_LaunchOne_Run(uint8_t clan, uint8_t entry)
{
    // The Honganji needs no assembly castle, funds or slot here; it is queued whenever it formed.
    if (!Args_Ok(clan, entry, "SenryakuPlan_LaunchOne_Run: bad clan or entry")) return;
    int64_t budget = Budget_Get(clan);
    if (clan == CLAN_HONGANJI) {
        if (SenryakuPlan_HonganjiForce_Form(clan, entry)) SenryakuPlan_Entry_Queue(clan, entry);
        SenryakuRoute_Memo_End();
        return;
    }
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    int formed = 0;
    if (p.assemblyCastle != -1) {
        // The methods are tried in this order and stop at the first success. An entry without an
        // assembly castle is never formed.
        formed = SenryakuPlan_OwnForce_Form(clan, entry) || SenryakuPlan_LevyForce_Form(clan, entry) ||
                 SenryakuPlan_DirectForce_Form(clan, entry) || SenryakuPlan_GuerrillaHatamoto_Form(clan, entry);
    }
    // Never paid for when it cannot be queued.
    if (!formed || budget < SenryakuPlan_Cost_Get(clan, entry) || FreeSlots_Count(clan) == 0 ||
        !Entry_HasMarcher(p)) {
        SenryakuPlan_Entry_Release(clan, entry);
        SenryakuRoute_Memo_End();
        return;
    }
    // This is the same cost as the one checked above, because no pair changes between the two
    // calls.
    Cost_Pay(clan, SenryakuPlan_Cost_Get(clan, entry), budget);
    SenryakuPlan_Entry_Commit(clan, entry);
    SenryakuPlan_Entry_Queue(clan, entry);
    SenryakuRoute_Memo_End();
}

// ---- commit and release ------------------------------------------------------------------------

void SenryakuPlan_Entry_Commit(uint8_t clan, uint8_t entry)
{
    // Marking the direct-levy castles as levied keeps DirectLevy_Build from offering them to later
    // entries. Setting assigned keeps these generals out of Replan's pool.
    if (!Args_Ok(clan, entry, "SenryakuPlan_Entry_Commit: bad clan or entry")) return;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    const int n = Entry_Count(p);
    for (int j = 0; j < n; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        const int16_t c = g_Busho[g].planLevy[kPairDirect].siro;
        if (Siro_IsValid(c)) g_Siro[c].levied = 1;
    }
    Daimyouke& d = g_Daimyouke[clan];
    d.hatamotoAvail -= d.hatamotoDrawn;
    d.hatamotoDrawn = 0;
    for (int j = 0; j < n; ++j)
        if (Busho_IsValid(p.busho[j])) g_Busho[p.busho[j]].assigned = 1;
}

void SenryakuPlan_Entry_Release(uint8_t clan, uint8_t entry)
{
    // Returns each general's pair-4 soldiers to the pool through hatamotoDrawn, frees his
    // direct-levy castle, and empties pair 5. Only the castle of pair 4 is cleared.
    if (!Args_Ok(clan, entry, "SenryakuPlan_Entry_Release: bad clan or entry")) return;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    Daimyouke& d = g_Daimyouke[clan];
    const int n = Entry_Count(p);
    for (int j = 0; j < n; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        BushoLevy* pairs = g_Busho[g].planLevy;
        pairs[kPairHatamoto].siro = -1;
        d.hatamotoDrawn -= pairs[kPairHatamoto].heishi;
        if (Siro_IsValid(pairs[kPairDirect].siro)) g_Siro[pairs[kPairDirect].siro].levied = 0;
        pairs[kPairDirect] = BushoLevy{-1, 0};
    }
}

// ---- re-planning ---------------------------------------------------------------------------------

int Busho_TargetReach_Test(uint8_t clan, int16_t target, int16_t busho)
{
    // Checked from the castle the general is at now, by either a sea route or a land route.
    if (!Siro_IsValid(target) || !Busho_IsValid(busho)) return 0;
    const int16_t at = Busho_Castle_Get(busho);
    if (!Siro_IsValid(at)) return 0;
    return SenryakuRoute_Accepted(SenryakuRoute_CostSea(at, target, clan)) ||
           SenryakuRoute_Accepted(SenryakuRoute_CostLand(at, target, clan));
}

void SenryakuPlan_Replan(uint8_t clan, uint8_t count, uint8_t dropped[7], uint8_t methods[7])
{
    // The pool takes up to SENRYAKU_REPLAN_POOL unassigned generals from dropped entries whose
    // target is -1, which are the failed formations. Entries dropped for budget or slots keep
    // their target and are not pooled.
    if (clan >= CLAN_COUNT || count > SENRYAKUPLAN_COUNT) {
        Debug_Assert("SenryakuPlan_Replan: bad clan or count");
        return;
    }
    struct Pooled {
        int16_t busho;
        uint8_t from;
    };
    Pooled pool[SENRYAKU_REPLAN_POOL];
    int n = 0;
    for (uint8_t i = 0; i < count && n < SENRYAKU_REPLAN_POOL; ++i) {
        const SenryakuPlan& p = g_SenryakuPlan[i];
        if (!dropped[i] || p.targetCastle != -1) continue;
        const int c = Entry_Count(p);
        for (int j = 0; j < c && n < SENRYAKU_REPLAN_POOL; ++j) {
            const int16_t g = p.busho[j];
            if (Busho_IsValid(g) && g_Busho[g].assigned == 0) pool[n++] = {g, i};
        }
    }
    // Each live entry takes, in pool order, the pooled generals who can reach its target, until it
    // is full. A pooled general is placed at most once.
    for (uint8_t i = 0; i < count; ++i) {
        SenryakuPlan& p = g_SenryakuPlan[i];
        if (dropped[i] || p.targetCastle == -1) continue;
        for (int k = 0; k < n; ++k) {
            const int16_t g = pool[k].busho;
            if (g == -1 || p.count >= SENRYAKU_ENTRY_GENERALS) continue;
            if (!Busho_TargetReach_Test(clan, p.targetCastle, g)) continue;
            // He leaves the dropped entry, so no later re-planning moves him a second time.
            Entry_Remove(g_SenryakuPlan[pool[k].from], g);
            const int index = p.count < 0 ? 0 : p.count;
            p.busho[index] = g;
            p.count = static_cast<int16_t>(index + 1);
            // The entry's recorded method decides how many levy sources the newcomer gets. An
            // entry not yet formed has method 0, which gives him his own troops only.
            SenryakuPlan_AddedBusho_Form(clan, i, static_cast<uint8_t>(index), methods[i]);
            pool[k].busho = -1;
        }
    }
}

void SenryakuPlan_AddedBusho_Form(uint8_t clan, uint8_t entry, uint8_t index, uint8_t method)
{
    // Pair 0 gets troops with retainers and pairs 1 to 4 are emptied; pair 5 is left as it was.
    // Method 1 or higher adds the home levy (land route first, then sea) and the lord's castles.
    // Method 2 or higher adds the cheapest direct castle. Method 3 or higher adds up to 50
    // bannermen shares, stopping only on -1.
    if (!Args_Ok(clan, entry, "SenryakuPlan_AddedBusho_Form: bad clan or entry")) return;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    if (index >= SENRYAKU_ENTRY_GENERALS || !Busho_IsValid(p.busho[index])) {
        Debug_Assert("SenryakuPlan_AddedBusho_Form: no general at that place");
        return;
    }
    const int16_t g = p.busho[index];
    const int16_t target = p.targetCastle;
    Busho& b = g_Busho[g];
    b.planLevy[0] = BushoLevy{-1, Busho_TroopsWithYoriki_Get(g)};
    for (int k = 1; k <= 4; ++k) b.planLevy[k] = BushoLevy{-1, 0};
    if (method >= 1) {
        const int16_t home = b.homeCastle;
        if (Siro_IsValid(home)) {
            int k = SenryakuRoute_CostLand(home, target, clan);
            if (!SenryakuRoute_Accepted(k)) k = SenryakuRoute_CostSea(home, target, clan);
            if (SenryakuRoute_Accepted(k)) b.planLevy[1] = BushoLevy{home, Siro_LevyAtCost_Get(home, k)};
        }
        int16_t castles[2];
        uint16_t soldiers[2];
        Busho_LordCastleLevy_Pick(g, target, castles, soldiers);
        for (int k = 0; k < 2; ++k)
            if (castles[k] != -1) b.planLevy[2 + k] = BushoLevy{castles[k], soldiers[k]};
    }
    if (method >= 2) {
        int16_t castles[12];
        uint16_t soldiers[12];
        if (Daimyouke_DirectLevy_List(clan, target, castles, soldiers) > 0)
            b.planLevy[kPairDirect] = BushoLevy{castles[0], soldiers[0]};
    }
    if (method >= 3)
        for (int t = 0; t < 50; ++t)
            if (Busho_HatamotoShare_Give(clan, g) < 0) break;
}

// ---- queueing ------------------------------------------------------------------------------------

uint8_t SenryakuPlan_Busho_Dedupe(uint8_t entry)
{
    // Keeps the first occurrence of each valid general, in order, and writes back a packed list
    // with its count.
    if (entry >= SENRYAKUPLAN_COUNT) {
        Debug_Assert("SenryakuPlan_Busho_Dedupe: bad entry");
        return 0;
    }
    SenryakuPlan& p = g_SenryakuPlan[entry];
    int16_t kept[SENRYAKU_ENTRY_GENERALS];
    int n = 0;
    const int count = Entry_Count(p);
    for (int j = 0; j < count; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        bool seen = false;
        for (int i = 0; i < n && !seen; ++i) seen = kept[i] == g;
        if (!seen) kept[n++] = g;
    }
    for (int j = 0; j < SENRYAKU_ENTRY_GENERALS; ++j) p.busho[j] = j < n ? kept[j] : -1;
    p.count = static_cast<int16_t>(n);
    return static_cast<uint8_t>(n);
}

void SenryakuPlan_Entry_Queue(uint8_t clan, uint8_t entry)
{
    // An entry without a target or generals is not queued. Neither is a lone general whose six
    // pairs add up to 0 soldiers.
    if (!Args_Ok(clan, entry, "SenryakuPlan_Entry_Queue: bad clan or entry")) return;
    SenryakuPlan& p = g_SenryakuPlan[entry];
    if (p.targetCastle == -1 || p.count <= 0) return;
    if (p.count == 1 && Busho_IsValid(p.busho[0])) {
        int32_t soldiers = 0;
        for (const BushoLevy& pair : g_Busho[p.busho[0]].planLevy) soldiers += pair.heishi;
        if (soldiers == 0) return;
    }
    const uint8_t count = SenryakuPlan_Busho_Dedupe(entry);
    if (!Siro_IsValid(p.targetCastle)) return;
    // Only the generals who march with soldiers of their own enter, packed and counted.
    int16_t marching[SENRYAKU_ENTRY_GENERALS];
    int n = 0;
    // Only generals whose pair 0 holds soldiers enter the march; the others stay listed in the
    // entry.
    for (int j = 0; j < count; ++j)
        if (g_Busho[p.busho[j]].planLevy[0].heishi > 0) marching[n++] = p.busho[j];
    if (n == 0) return;
    // When no slot is free, nothing is queued and no general is marked.
    const int slot = Shutsujin_FreeSlot_Find(clan);
    if (slot < 0) return;
    Shutsujin& s = g_ShutsujinTable[clan].slots[slot];
    const uint8_t player = g_AppState.playerClan;
    s.state = 1;
    // Set only when a player clan exists and owns the target castle.
    s.playerDefends = player != CLAN_NONE && Clan_Index(g_Siro[p.targetCastle].ownerClan) == player ? 1 : 0;
    s.targetCastle = p.targetCastle;
    s.originCastle = p.assemblyCastle;
    s.count = static_cast<uint8_t>(n);
    for (int j = 0; j < SENRYAKU_ENTRY_GENERALS; ++j) s.generals[j] = j < n ? marching[j] : -1;
    for (int j = 0; j < n; ++j) {
        Busho& b = g_Busho[marching[j]];
        for (int k = 0; k < 6; ++k) {
            const BushoLevy& plan = b.planLevy[k];
            // A pair is copied when it names a valid castle. Pair 0 and pair 4 are always copied,
            // so own soldiers and bannermen stay even without a castle.
            b.levy[k] = (Siro_IsValid(plan.siro) || k == 0 || k == 4) ? plan : BushoLevy{-1, 0};
        }
        b.assigned = 1;
    }
    CommandTally_Add(COMMANDKIND_SHUTSUJIN);
}
