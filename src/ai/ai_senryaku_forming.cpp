// Forming a campaign entry's army: each general's six planned levy pairs (own soldiers, home
// levy, two lord's-castle levies, bannermen, clan-direct levy) by the forming methods, and the
// acceptance tests that weigh the army against the target's score.
#include <cmath>
#include <cstdint>

#include "ai/ai_senryaku_army.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

// Indices into each general's six planLevy pairs; in the acceptance masks, bit k stands for pair
// k.
enum : int { kPairOwn = 0, kPairHome = 1, kPairLord1 = 2, kPairLord2 = 3, kPairHatamoto = 4, kPairDirect = 5 };

// Every public method below goes through this check, so a clan at or beyond CLAN_COUNT or an entry
// at or beyond SENRYAKUPLAN_COUNT raises a debug assertion and makes the method do nothing or give
// 0.
int Entry_Ok(uint8_t clan, uint8_t entry)
{
    if (clan >= CLAN_COUNT || entry >= SENRYAKUPLAN_COUNT) {
        Debug_Assert("army forming: bad clan or entry");
        return 0;
    }
    return 1;
}

// Clamps the count into 0..SENRYAKU_ENTRY_GENERALS. A negative count reads as an empty entry (an
// entry filled with 0xFF bytes by Senryaku_AiSortie_Prepare holds -1 here), and an oversize count
// never reads past busho[].
int Entry_Count(const SenryakuPlan& p)
{
    if (p.count < 0) return 0;
    return p.count > SENRYAKU_ENTRY_GENERALS ? static_cast<int>(SENRYAKU_ENTRY_GENERALS) : p.count;
}

// Calls f(general) for each general of the entry.
template <class F>
void Entry_ForEach(const SenryakuPlan& p, F f)
{
    const int n = Entry_Count(p);
    for (int j = 0; j < n; ++j)
        if (Busho_IsValid(p.busho[j])) f(p.busho[j]);
}

// Replaces the whole pair, castle and soldiers alike; callers pass a valid general and a k of
// 0..5.
void Pair_Set(int16_t busho, int k, int16_t castle, uint16_t soldiers)
{
    g_Busho[busho].planLevy[k] = BushoLevy{castle, soldiers};
}

// The army of the entry against its score: pair 0 of each general := his own soldiers, then
// pair 0 plus every pair of `mask` that names a castle. A score of 0 is taken (and kept) as 1.
int Ratio_Test(uint8_t entry, unsigned mask, double percent)
{
    SenryakuPlan& p = g_SenryakuPlan[entry];
    int64_t sum = 0;
    Entry_ForEach(p, [&](int16_t g) {
        Busho& b = g_Busho[g];
        // Pair 0 is rewritten with his current soldiers before it is counted, so whatever the
        // forming method put there is replaced. Bit 0 of the mask is never read, because pair 0
        // always counts.
        b.planLevy[kPairOwn].heishi = b.heishi;
        sum += b.planLevy[kPairOwn].heishi;
        for (int k = 1; k < 6; ++k)
            if ((mask >> k & 1u) && b.planLevy[k].siro != -1) sum += b.planLevy[k].heishi;
    });
    // An entry filled with 0xFF bytes holds NaN here; its pairs were still written above.
    if (std::isnan(p.geigekiHeishi)) return 0;  // never scored
    if (p.geigekiHeishi == 0.0) p.geigekiHeishi = 1.0;
    // Example: a sum of 2999 against a score of 2000 gives 149.95, truncated to 149, which fails
    // at 150; a sum of 3000 gives 150 and passes.
    const double ratio = std::trunc(static_cast<double>(sum) * 100.0 / p.geigekiHeishi);
    return ratio >= percent;
}

// Turns 2, 4 and 5 need the army to equal the score; any other turn needs 120 percent.
int FullPercent() { return (g_SysData.turn == 2 || g_SysData.turn == 4 || g_SysData.turn == 5) ? 100 : 120; }

// Method 1's pairs for every general: pair 0 his troops with his retainers', the rest empty.
void OwnPairs_Set(const SenryakuPlan& p)
{
    // Empties all six pairs first, so levies left by an earlier method do not carry into method 1.
    Entry_ForEach(p, [](int16_t g) {
        for (int k = 0; k < 6; ++k) Pair_Set(g, k, -1, 0);
        g_Busho[g].planLevy[kPairOwn].heishi = Busho_TroopsWithYoriki_Get(g);
    });
}

int64_t PairZero_Sum(const SenryakuPlan& p)
{
    int64_t sum = 0;
    Entry_ForEach(p, [&](int16_t g) { sum += g_Busho[g].planLevy[kPairOwn].heishi; });
    return sum;
}

// Pair 1 := his home castle's levy at its march cost to the target, when within 40.
void HomePair_Set(uint8_t clan, int16_t g, int16_t target)
{
    // An invalid home castle leaves pair 1 as it was. Otherwise pair 1 is emptied first, so a
    // rejected route leaves it empty rather than stale.
    const int16_t home = g_Busho[g].homeCastle;
    if (!Siro_IsValid(home)) return;
    Pair_Set(g, kPairHome, -1, 0);
    const int k = Siro_MarchCost_Get(home, target, -1, clan);
    if (SenryakuRoute_Accepted(k)) Pair_Set(g, kPairHome, home, Siro_LevyAtCost_Get(home, k));
}

void Officers_DirectLevy(uint8_t clan, uint8_t entry, uint8_t clear)
{
    Entry_ForEach(g_SenryakuPlan[entry], [&](int16_t g) {
        if (g_Busho[g].post == POST_SAMURAI) Busho_DirectLevy_Set(clan, g, entry, clear);
    });
}

// The home levy, then up to two lord's-castle levies. With onePair, both picks go to pair 1, so
// the second valid pick overwrites the first and the home levy. The samurai officers then get a
// direct levy. The test weighs pairs 0 to 3. When it fails, the officers' pair 5 is emptied again,
// but the lord's castles keep the levyFactor that Busho_LordCastleLevy_Pick set.
int LevyForce_Common(uint8_t clan, uint8_t entry, int onePair)
{
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    const int16_t target = p.targetCastle;
    Entry_ForEach(p, [&](int16_t g) { HomePair_Set(clan, g, target); });
    Entry_ForEach(p, [&](int16_t g) {
        int16_t castles[2];
        uint16_t soldiers[2];
        Busho_LordCastleLevy_Pick(g, target, castles, soldiers);
        for (int k = 0; k < 2; ++k) {
            if (castles[k] == -1) continue;
            Pair_Set(g, onePair ? kPairHome : kPairLord1 + k, castles[k], soldiers[k]);
        }
    });
    Officers_DirectLevy(clan, entry, 0);
    if (SenryakuPlan_LevyForce_Test(clan, entry)) return 1;
    Officers_DirectLevy(clan, entry, 1);
    return 0;
}

// The list is built once, and each valid general in turn gets its first castle as pair 5, the same
// castle for all. The test runs after each general, and the first pass gives 1. An empty list
// gives 0 at the first valid general. The half form's list is in castle order with halved levies.
int DirectForce_Common(uint8_t clan, uint8_t entry, int half)
{
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    int16_t castles[12];
    uint16_t soldiers[12];
    const uint8_t n = half ? Daimyouke_DirectHalfLevy_List(clan, p.targetCastle, castles, soldiers)
                           : Daimyouke_DirectLevy_List(clan, p.targetCastle, castles, soldiers);
    const int count = Entry_Count(p);
    for (int j = 0; j < count; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        if (n == 0) return 0;
        Pair_Set(g, kPairDirect, castles[0], soldiers[0]);
        if (SenryakuPlan_DirectForce_Test(clan, entry)) return 1;
    }
    return 0;
}

// Candidate castles with their costs and levies, gathered in castle order.
struct CostList {
    // Sized for every castle, because each castle enters at most once per build.
    int16_t castle[SIRO_COUNT];
    int8_t cost[SIRO_COUNT];
    uint16_t levy[SIRO_COUNT];
    int n = 0;
};

}  // namespace

// ---- acceptance tests ----------------------------------------------------------------------

int SenryakuPlan_LevyForce_Test(uint8_t clan, uint8_t entry)
{
    // Pairs 0 to 3 (own soldiers, home, both lord's castles) at 150 percent.
    return Entry_Ok(clan, entry) && Ratio_Test(entry, 0b001111u, 150);
}

int SenryakuPlan_DirectForce_Test(uint8_t clan, uint8_t entry)
{
    // Adds pair 5, the clan-direct levy, but not the bannermen of pair 4.
    return Entry_Ok(clan, entry) && Ratio_Test(entry, 0b101111u, 150);
}

int SenryakuPlan_FullForce_Test(uint8_t clan, uint8_t entry)
{
    // All six pairs, at 100 or 120 percent depending on the turn.
    return Entry_Ok(clan, entry) && Ratio_Test(entry, 0b111111u, FullPercent());
}

int SenryakuPlan_GuerrillaForce_Test(uint8_t clan, uint8_t entry)
{
    // All six pairs, with half the score enough.
    return Entry_Ok(clan, entry) && Ratio_Test(entry, 0b111111u, 50);
}

// ---- methods -------------------------------------------------------------------------------------

int SenryakuPlan_OwnForce_Form(uint8_t clan, uint8_t entry)
{
    // Unlike Ratio_Test, this keeps pair 0 as troops with retainers and weighs only pair 0.
    if (!Entry_Ok(clan, entry)) return 0;
    SenryakuPlan& p = g_SenryakuPlan[entry];
    OwnPairs_Set(p);
    if (std::isnan(p.geigekiHeishi)) return 0;
    if (p.geigekiHeishi == 0.0) p.geigekiHeishi = 1.0;
    return std::trunc(static_cast<double>(PairZero_Sum(p)) * 100.0 / p.geigekiHeishi) >= 150;
}

int SenryakuPlan_HonganjiForce_Form(uint8_t clan, uint8_t entry)
{
    // There is no score test. It succeeds with a raw count of at least one, even when no listed
    // general is valid.
    if (!Entry_Ok(clan, entry)) return 0;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    OwnPairs_Set(p);
    return p.count >= 1;
}

int SenryakuPlan_LevyForce_Form(uint8_t clan, uint8_t entry)
{
    return Entry_Ok(clan, entry) && LevyForce_Common(clan, entry, 0);
}

int SenryakuPlan_LevyForceOne_Form(uint8_t clan, uint8_t entry)
{
    return Entry_Ok(clan, entry) && LevyForce_Common(clan, entry, 1);
}

int SenryakuPlan_DirectForce_Form(uint8_t clan, uint8_t entry)
{
    return Entry_Ok(clan, entry) && DirectForce_Common(clan, entry, 0);
}

int SenryakuPlan_DirectHalfForce_Form(uint8_t clan, uint8_t entry)
{
    return Entry_Ok(clan, entry) && DirectForce_Common(clan, entry, 1);
}

// Returns -1 for a bad clan or general, 0 when pair 4 has no room left, and -1 when the clan's
// share is 0, the general is not of this clan, or there is no main castle. Example: with pair 4 at
// 40 and a share of 30, pair 4 becomes 40 + 30 = 70 at the honjou, and hatamotoDrawn grows by 30.
int Busho_HatamotoShare_Give(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(busho)) return -1;
    Busho& b = g_Busho[busho];
    if (!Busho_HatamotoRoom_Test(busho, b.planLevy[kPairHatamoto].heishi)) return 0;
    const uint8_t f = Daimyouke_HatamotoShare_Get(clan);
    Daimyouke& d = g_Daimyouke[clan];
    // Without a main castle the bannermen have nowhere to march from.
    if (f == 0 || Clan_Index(b.clan) != clan || !Siro_IsValid(d.honjou)) return -1;
    Pair_Set(busho, kPairHatamoto, d.honjou, static_cast<uint16_t>(b.planLevy[kPairHatamoto].heishi + f));
    d.hatamotoDrawn += f;
    return 1;
}

// Method 4 and its guerrilla form: one share of bannermen per general in order, the test after
// each share (the guerrilla form tests after every general, share or not, and fails only when
// the test fails after the last).
static int Hatamoto_Form(uint8_t clan, uint8_t entry, int guerrilla)
{
    if (!Entry_Ok(clan, entry)) return 0;
    const SenryakuPlan& p = g_SenryakuPlan[entry];
    // Pair 4 is emptied for every general before any share is given.
    Entry_ForEach(p, [](int16_t g) { Pair_Set(g, kPairHatamoto, -1, 0); });
    const int count = Entry_Count(p);
    for (int j = 0; j < count; ++j) {
        const int16_t g = p.busho[j];
        if (!Busho_IsValid(g)) continue;
        const int given = Busho_HatamotoShare_Give(clan, g);
        if (guerrilla) {
            if (SenryakuPlan_GuerrillaForce_Test(clan, entry)) return 1;
            continue;
        }
        // -1 stops the normal form at once, while 0 (no room) moves on to the next general without
        // testing.
        if (given < 0) return 0;
        if (given > 0 && SenryakuPlan_FullForce_Test(clan, entry)) return 1;
    }
    return guerrilla ? SenryakuPlan_GuerrillaForce_Test(clan, entry) : 0;
}

int SenryakuPlan_HatamotoForce_Form(uint8_t clan, uint8_t entry) { return Hatamoto_Form(clan, entry, 0); }

int SenryakuPlan_GuerrillaHatamoto_Form(uint8_t clan, uint8_t entry) { return Hatamoto_Form(clan, entry, 1); }

// ---- levy sources ----------------------------------------------------------------------------------

void Busho_LordCastleLevy_Pick(int16_t busho, int16_t target, int16_t castles[2], uint16_t soldiers[2])
{
    // Both outputs are set empty first, so every early return hands back two unused slots.
    for (int k = 0; k < 2; ++k) {
        castles[k] = -1;
        soldiers[k] = 0;
    }
    if (!Busho_IsValid(busho) || !Siro_IsValid(target)) return;
    // The clan for the march costs comes from g_AppState, not from a parameter.
    const uint8_t clan = g_AppState.actingClan;
    // Static storage is reused on each call; only n is reset.
    static CostList list;
    list.n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].lord != busho) continue;
        const int k = Siro_MarchCost_Get(c, target, -1, clan);
        if (!SenryakuRoute_Accepted(k)) continue;
        list.castle[list.n] = c;
        list.cost[list.n] = static_cast<int8_t>(k);
        list.levy[list.n++] = Siro_LevyAtCost_Get(c, k);
    }
    // After sorting by cost and then castle number, the two cheapest castles are taken.
    const int n = Siro_CostLevyList_Sort(list.n, list.castle, list.cost, list.levy);
    for (int k = 0; k < 2 && k < n; ++k) {
        castles[k] = list.castle[k];
        soldiers[k] = list.levy[k];
        // The chosen castle's levyFactor is set to 2 as soon as it is picked, whether or not the
        // army is accepted later.
        g_Siro[castles[k]].levyFactor = 2;
    }
}

// Gathers the castles lorded by the clan head that are not yet levied. Entry_Commit sets levied on
// castles it uses, so later entries skip them.
static uint8_t DirectLevy_Build(uint8_t clan, int16_t target, int16_t castles[12], uint16_t soldiers[12], int half)
{
    for (int i = 0; i < 12; ++i) {
        castles[i] = -1;
        soldiers[i] = 0;
    }
    if (clan >= CLAN_COUNT || !Siro_IsValid(target)) return 0;
    const int16_t head = g_Daimyouke[clan].toushu;
    if (!Busho_IsValid(head)) return 0;  // a clan without head lords nothing directly
    static CostList list;
    list.n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].lord != head || g_Siro[c].levied != 0) continue;
        int k;
        // The half form tries the sea route first and the land route only when sea is rejected.
        if (half) {
            k = SenryakuRoute_CostSea(c, target, clan);
            if (!SenryakuRoute_Accepted(k)) k = SenryakuRoute_CostLand(c, target, clan);
        } else {
            k = Siro_MarchCost_Get(c, target, -1, clan);
        }
        if (!SenryakuRoute_Accepted(k)) continue;
        list.castle[list.n] = c;
        list.cost[list.n] = static_cast<int8_t>(k);
        // The half levy uses integer division: a levy of 301 gives 150.
        list.levy[list.n++] = half ? static_cast<uint16_t>(Siro_LevyAtCost_Get(c, k) / 2) : Siro_LevyAtCost_Get(c, k);
    }
    // The half list is left in castle order; only the full list is sorted by cost.
    const int n = half ? list.n : Siro_CostLevyList_Sort(list.n, list.castle, list.cost, list.levy);
    int written = 0;
    for (; written < 12 && written < n; ++written) {
        castles[written] = list.castle[written];
        soldiers[written] = list.levy[written];
    }
    return static_cast<uint8_t>(written);
}

uint8_t Daimyouke_DirectLevy_List(uint8_t clan, int16_t target, int16_t castles[12], uint16_t soldiers[12])
{
    return DirectLevy_Build(clan, target, castles, soldiers, 0);
}

uint8_t Daimyouke_DirectHalfLevy_List(uint8_t clan, int16_t target, int16_t castles[12], uint16_t soldiers[12])
{
    return DirectLevy_Build(clan, target, castles, soldiers, 1);
}

// Only the cheapest castle of the full list is used. It is marked with levyFactor 2 here, but it
// is marked levied only when the entry is committed.
void Busho_DirectLevy_Set(uint8_t clan, int16_t busho, uint8_t entry, uint8_t clear)
{
    if (!Busho_IsValid(busho) || !Entry_Ok(clan, entry)) return;
    if (clear) {
        Pair_Set(busho, kPairDirect, -1, 0);
        return;
    }
    int16_t castles[12];
    uint16_t soldiers[12];
    if (Daimyouke_DirectLevy_List(clan, g_SenryakuPlan[entry].targetCastle, castles, soldiers) == 0) return;
    Pair_Set(busho, kPairDirect, castles[0], soldiers[0]);
    g_Siro[castles[0]].levyFactor = 2;
}

// ---- sorting --------------------------------------------------------------------------------------

static int CostSort(int count, int16_t castles[], int8_t costs[], uint16_t soldiers[])
{
    // First the invalid castles are compacted out. Then an insertion sort orders the list by cost
    // and, on equal cost, by castle number. Example: (5, cost 3), (2, cost 3), (9, cost 1) becomes
    // 9, 2, 5. The tail is filled with -1 and 0, and the function returns the valid count.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!Siro_IsValid(castles[i])) continue;
        castles[n] = castles[i];
        costs[n] = costs[i];
        if (soldiers != nullptr) soldiers[n] = soldiers[i];
        ++n;
    }
    // Insertion sort: the lists are short and ties must keep castle order.
    for (int i = 1; i < n; ++i) {
        const int16_t c = castles[i];
        const int8_t k = costs[i];
        const uint16_t s = soldiers != nullptr ? soldiers[i] : 0;
        int j = i - 1;
        while (j >= 0 && (costs[j] > k || (costs[j] == k && castles[j] > c))) {
            castles[j + 1] = castles[j];
            costs[j + 1] = costs[j];
            if (soldiers != nullptr) soldiers[j + 1] = soldiers[j];
            --j;
        }
        castles[j + 1] = c;
        costs[j + 1] = k;
        if (soldiers != nullptr) soldiers[j + 1] = s;
    }
    for (int i = n; i < count; ++i) {
        castles[i] = -1;
        costs[i] = -1;
        if (soldiers != nullptr) soldiers[i] = 0;
    }
    return n;
}

int Siro_CostList_Sort(int count, int16_t castles[], int8_t costs[]) { return CostSort(count, castles, costs, nullptr); }

int Siro_CostLevyList_Sort(int count, int16_t castles[], int8_t costs[], uint16_t soldiers[])
{
    return CostSort(count, castles, costs, soldiers);
}

// ---- bannermen ------------------------------------------------------------------------------------

int Busho_HatamotoRoom_Test(int16_t busho, uint16_t amount)
{
    // Both limits are strict. Example: at level 3, an amount of 299 fits and 300 does not,
    // provided it is also below heishiSeenNarrow.
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    return amount < b.heishiSeenNarrow && static_cast<int>(amount) < 100 * static_cast<int>(b.level);
}

// The share is min(100, hatamotoAvail / 2 - hatamotoDrawn). Example: 500 available with 180 drawn
// gives 70. With 250 or more drawn, the share is 0.
uint8_t Daimyouke_HatamotoShare_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Daimyouke_HatamotoShare_Get: bad clan");
        return 0;
    }
    const Daimyouke& d = g_Daimyouke[clan];
    if (d.hatamotoAvail == 0) return 0;
    // Signed: once half the pool is drawn, nothing is left (never a wrapped-around share).
    int64_t left = static_cast<int64_t>(d.hatamotoAvail) / 2 - d.hatamotoDrawn;
    if (left > 100) left = 100;
    return left > 0 ? static_cast<uint8_t>(left) : 0;
}
