// The budgets of a computer clan for the coming turn, and the charge of its money.
#include "ai/ai_budget.h"

#include <algorithm>
#include <cstdint>

#include "ai/ai.h"
#include "ai/ai_clan_lists.h"
#include "ai/ai_plan_calls.h"
#include "diag/diag.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_list.h"
#include "tables/sorted_lists.h"
#include "turn/clan_upkeep.h"

namespace {

// Cap applied separately to the army reserve and to the command money in
// Daimyouke_ArmyReserve_Set; money above it stays in the funds.
constexpr uint32_t kMoneyCap = 9999999;
// At most three castles per levy kind; the yasen and munebetsu slot lists are also cleared over
// this many entries.
constexpr int kLevyTake = 3;
// Five gun-making slots; a gun-maker list longer than this is sorted, and only its first five
// entries are tried.
constexpr int kGunSlots = 5;
constexpr int16_t kGunLevelMin = 11;
constexpr uint8_t kGunPointsMax = 10;
constexpr uint8_t kDiploTargetCp = 5;
constexpr uint8_t kHonjouMoveCp = 10;

// Every entry point here calls this first and returns a neutral result (0, -1, peace or no change)
// when it gives false.
bool Clan_Checked(uint8_t clan)
{
    if (clan < CLAN_COUNT) return true;
    Debug_Assert("予算計画の大名家番号が不正です");
    return false;
}

// The funds as an amount to plan with: a debt counts as nothing.
uint32_t Funds_Get(const Daimyouke& d)
{
    return d.shikin < 0 ? 0u : static_cast<uint32_t>(d.shikin);
}

void CpPlanned_Add(Daimyouke& d, int64_t amount)
{
    // cpPlanned is a byte, and 255 is passed as the cap for what the add may reach.
    Sat_U8_AddCap(d.cpPlanned, amount, 255);
}

bool AnyClanMarked(const Daimyouke& d)
{
    // Checks all CLAN_COUNT entries; any entry other than CLAN_NONE counts as a marked enemy.
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (d.enemyCamp[c] != CLAN_NONE) return true;
    }
    return false;
}

bool ClanMarked(const Daimyouke& d, int owner)
{
    // The none and range tests come first, so enemyCamp is only indexed with a valid clan.
    return !Clan_IsNone(owner) && Clan_Index(owner) < CLAN_COUNT && d.enemyCamp[Clan_Index(owner)] != CLAN_NONE;
}

// Puts the castles in order of their keys, highest first; equal keys keep their order.
void Castles_SortDesc(int16_t* castles, int64_t* keys, int32_t n)
{
    // Insertion sort. The strict < in the shift loop stops at equal keys, so ties keep their input
    // order: keys 5, 7, 5 become 7, 5, 5, with the first 5 still ahead of the second.
    for (int32_t i = 1; i < n; ++i) {
        const int16_t c = castles[i];
        const int64_t k = keys[i];
        int32_t j = i;
        for (; j > 0 && keys[j - 1] < k; --j) {
            castles[j] = castles[j - 1];
            keys[j] = keys[j - 1];
        }
        castles[j] = c;
        keys[j] = k;
    }
}

// Yield (kokudaka) is the key for 棟別銭, and the town (joukamachi) for 矢銭.
int64_t LevyKey(int16_t castle, bool byYield)
{
    const Siro& s = g_Siro[castle];
    return byYield ? static_cast<int64_t>(s.kokudaka) : static_cast<int64_t>(s.joukamachi);
}

// Ranks the castles by key, half as much again for those in the province of the largest key.
void Levy_Rank(int16_t* castles, int32_t n, bool byYield)
{
    if (n <= 0) return;
    int32_t best = 0;
    // The strict > keeps the earliest castle when several share the largest key, so its province
    // gets the bonus.
    for (int32_t i = 1; i < n; ++i) {
        if (LevyKey(castles[i], byYield) > LevyKey(castles[best], byYield)) best = i;
    }
    const uint8_t bonusKuni = g_Siro[castles[best]].kuni;
    // Sized for SIRO_COUNT, which holds because Levy_Pick never gathers more castles than that.
    int64_t keys[SIRO_COUNT];
    for (int32_t i = 0; i < n; ++i) {
        const int64_t key = LevyKey(castles[i], byYield);
        // Integer scaling: a key of 200 in the bonus province ranks as 300, and 101 ranks as 151.
        keys[i] = g_Siro[castles[i]].kuni == bonusKuni ? key * 3 / 2 : key;
    }
    Castles_SortDesc(castles, keys, n);
}

int32_t Levy_Pick(std::span<const int16_t> candidates, std::span<int16_t> out, bool byYield)
{
    // Unused output slots read -1 on every path, including when nothing is taken.
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    int16_t ranked[SIRO_COUNT];
    int32_t n = 0;
    // Copying ends at the first -1, but an invalid castle number is only skipped.
    for (size_t i = 0; i < candidates.size() && n < SIRO_COUNT && candidates[i] != -1; ++i) {
        if (Siro_IsValid(candidates[i])) ranked[n++] = candidates[i];
    }
    const int32_t room = std::min<int32_t>(kLevyTake, static_cast<int32_t>(out.size()));
    // With three or fewer candidates there is nothing to choose between, so they are taken in
    // candidate order, unranked.
    if (n <= kLevyTake) {
        for (int32_t i = 0; i < n && i < room; ++i) out[i] = ranked[i];
        return std::min(n, room);
    }
    Levy_Rank(ranked, n, byYield);
    const uint8_t firstKuni = g_Siro[ranked[0]].kuni;
    // The re-rank gives the bonus to the province of the best remaining castle, so it can lift
    // castles from that province into places two and three.
    if (g_Siro[ranked[1]].kuni != firstKuni && g_Siro[ranked[2]].kuni != firstKuni) {
        // Spread the levies: rank the others again around their own best province.
        Levy_Rank(ranked + 1, n - 1, byYield);
    }
    for (int32_t i = 0; i < room; ++i) out[i] = ranked[i];
    return room;
}

// Scans castles in ascending number and keeps the clan's castles that pass keep, stopping when the
// list is full; an invalid clan leaves the list all -1.
template <typename Keep>
void OwnCastles_List(uint8_t clan, std::span<int16_t> list, Keep keep)
{
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    if (!Clan_Checked(clan)) return;
    size_t n = 0;
    for (int16_t c = 0; c < SIRO_COUNT && n < list.size(); ++c) {
        const Siro& s = g_Siro[c];
        if (Clan_Index(s.ownerClan) != clan || !keep(s)) continue;
        list[n++] = c;
    }
}

// Fills the three slots and commits one CP for each castle actually taken.
void LevySlots_Fill(Daimyouke& d, int16_t (&slots)[3], bool byYield)
{
    int16_t candidates[SIRO_COUNT];
    const uint8_t clan = d.index;
    if (byYield) {
        Siro_MunabetsuCandidates_List(clan, candidates);
    } else {
        Siro_YasenCandidates_List(clan, candidates);
    }
    const int32_t taken = byYield ? Siro_LevyTargetsByYield_Pick(candidates, slots)
                                  : Siro_LevyTargets_Pick(candidates, slots);
    CpPlanned_Add(d, taken);
}

// Returns -1 when the stored main castle is not a valid castle number.
int16_t HonjouOf(uint8_t clan)
{
    const int16_t h = g_Daimyouke[clan].honjou;
    return Siro_IsValid(h) ? h : -1;
}

}  // namespace

// For example, cp 30 with 12 committed leaves 18.
uint8_t AiBudget_RemainingCp_Get(uint8_t clan)
{
    if (!Clan_Checked(clan)) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    return d.cp > d.cpPlanned ? static_cast<uint8_t>(d.cp - d.cpPlanned) : 0;
}

// ---- 1. town levies -----------------------------------------------------------------------

void AiBudget_Levy_Plan(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // Both slot lists are cleared before the funds test, so picks from an earlier plan never
    // survive a turn with enough money.
    List_S16_Fill(d.yasenCastles, -1, kLevyTake);
    List_S16_Fill(d.munebetsuCastles, -1, kLevyTake);
    // 64-bit sum, so six turns' income cannot overflow. Funds at or above harvest income plus six
    // turn incomes mean no levies.
    const uint64_t enough = static_cast<uint64_t>(Daimyouke_HarvestIncome_Get(clan)) +
                            6ull * Daimyouke_TurnIncome_Get(clan);
    if (Funds_Get(d) >= enough) return;
    // Each of these commits one CP per castle it takes, which lowers what the gun step sees as
    // remaining.
    AiBudget_Yasen_Plan(clan);
    AiBudget_Munabetsu_Plan(clan);
}

void AiBudget_Yasen_Plan(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    LevySlots_Fill(g_Daimyouke[clan], g_Daimyouke[clan].yasenCastles, false);
}

void AiBudget_Munabetsu_Plan(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    LevySlots_Fill(g_Daimyouke[clan], g_Daimyouke[clan].munebetsuCastles, true);
}

void Siro_YasenCandidates_List(uint8_t clan, std::span<int16_t> list)
{
    // An invalid clan gets funds 0 here; OwnCastles_List then reports it and returns an empty
    // list.
    const uint32_t funds = clan < CLAN_COUNT ? Funds_Get(g_Daimyouke[clan]) : 0;
    OwnCastles_List(clan, list, [funds](const Siro& s) {
        // With funds 4000, a town of 90 qualifies (4500 > 4000). A town of 70 does not, because
        // 3500 ≤ 4000 and 70 ≤ 100. A nonzero yasen means that levy has already run.
        return s.lordClass != 4 && s.yasen == 0 && (50u * s.joukamachi > funds || s.joukamachi > 100);
    });
}

void Siro_MunabetsuCandidates_List(uint8_t clan, std::span<int16_t> list)
{
    OwnCastles_List(clan, list, [](const Siro& s) { return s.lordClass != 4 && s.munebetsu == 0; });
}

int32_t Siro_LevyTargets_Pick(std::span<const int16_t> candidates, std::span<int16_t> out)
{
    return Levy_Pick(candidates, out, false);
}

int32_t Siro_LevyTargetsByYield_Pick(std::span<const int16_t> candidates, std::span<int16_t> out)
{
    return Levy_Pick(candidates, out, true);
}

// ---- 2. gun making ------------------------------------------------------------------------

void AiBudget_Guns_Plan(uint8_t clan)
{
    // The slots are cleared first, so a clan that cannot afford any castle ends with no gun
    // making.
    if (!Clan_Checked(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    List_S16_Fill(d.gunCastles, -1, kGunSlots);
    // Read after the levy step, so CP committed to levies is already out of this budget.
    const uint8_t budget = AiBudget_GunPoints_Get(clan);
    int16_t candidates[SIRO_COUNT];
    Siro_GunMakers_List(clan, candidates);
    CpPlanned_Add(d, Siro_GunMakers_Assign(clan, candidates, budget));
}

uint8_t AiBudget_GunPoints_Get(uint8_t clan)
{
    // Remaining 15 gives 7; remaining 30 gives 15, which is cut to 10.
    return std::min<uint8_t>(AiBudget_RemainingCp_Get(clan) / 2, kGunPointsMax);
}

void Siro_GunMakers_List(uint8_t clan, std::span<int16_t> list)
{
    OwnCastles_List(clan, list, [](const Siro& s) { return s.teppouSeisan >= kGunLevelMin; });
    // The list ends at the first -1, so n is the count of qualifying castles.
    int32_t n = 0;
    while (n < static_cast<int32_t>(list.size()) && list[n] != -1) ++n;
    // Five or fewer stay in castle-number order. More are sorted by level, highest first, and
    // equal levels keep castle order.
    if (n <= kGunSlots) return;
    int64_t keys[SIRO_COUNT];
    for (int32_t i = 0; i < n; ++i) keys[i] = g_Siro[list[i]].teppouSeisan;
    Castles_SortDesc(list.data(), keys, n);
}

uint8_t Siro_GunCost_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 1;
    // Level 11 costs 118/20 = 5, level 69 costs 3, and level 120 gives 0, which is raised to 1. An
    // invalid castle costs 1.
    const int32_t cost = (129 - g_Siro[castle].teppouSeisan) / 20;
    return static_cast<uint8_t>(std::clamp(cost, 1, 255));
}

uint8_t Siro_GunMakers_Assign(uint8_t clan, std::span<const int16_t> candidates, uint8_t budget)
{
    if (!Clan_Checked(clan)) return 0;
    Daimyouke& d = g_Daimyouke[clan];
    int32_t left = budget;
    // Only the first five entries are tried, and an invalid entry still uses up one of the five.
    for (size_t i = 0; i < candidates.size() && i < kGunSlots && candidates[i] != -1; ++i) {
        const int16_t castle = candidates[i];
        if (!Siro_IsValid(castle)) continue;
        const int32_t cost = Siro_GunCost_Get(castle);
        // Stops at the first castle it cannot afford rather than looking for a cheaper one later.
        // With budget 7 and costs 5 then 3, only the first is taken and 5 is returned.
        if (left - cost < 0) break;
        left -= cost;
        List_S16_Append(d.gunCastles, castle, kGunSlots);
    }
    // The CP spent, which is what the caller commits.
    return static_cast<uint8_t>(budget - left);
}

// ---- 3. the first planned diplomatic target -----------------------------------------------

void AiBudget_DiploTarget_Reserve(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    if (Clan_IsNone(d.plannedActions[0])) return;
    // The strict test needs at least 6 CP remaining: with cp 20 and 15 committed, the target is
    // dropped.
    if (d.cpPlanned + kDiploTargetCp < d.cp) {
        CpPlanned_Add(d, kDiploTargetCp);
    } else {
        // Dropping the target keeps a target that has no CP behind it out of the plan.
        d.plannedActions[0] = -1;
    }
}

// ---- 4. moving the main castle ------------------------------------------------------------

void AiBudget_Honjou_Reserve(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // Reset on each plan, so a move chosen in an earlier turn does not linger.
    d.newHonjou = -1;
    // Needs at least 11 CP remaining: with cp 25 and 15 committed it returns with no move.
    if (d.cp <= d.cpPlanned + kHonjouMoveCp) return;
    const int16_t castle = Siro_NewHonjou_Choose(clan);
    if (castle == -1) return;
    CpPlanned_Add(d, kHonjouMoveCp);
    d.newHonjou = castle;
}

int16_t Siro_NewHonjou_Choose(uint8_t clan)
{
    if (!Clan_Checked(clan)) return -1;
    // Modes 0 and 1 compare provinces by area value; mode 2 only looks at castle size.
    switch (g_SysData.planMode) {
    case 0:
    case 1: return Siro_NewHonjou_Pick(clan);
    case 2: return Siro_NewHonjouLate_Pick(clan);
    default: Debug_Assert("思考モードが不正です"); return -1;
    }
}

int64_t Kuni_AreaValue_Get(uint8_t clan, uint8_t kuni)
{
    if (!Clan_Checked(clan) || !Kuni_IsValid(kuni)) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    // Own value plus each neighbour up to KUNI_NONE, skipping invalid ones. For example, 40 with
    // neighbours 10 and 25 gives 75.
    int64_t value = d.kuniJuuyou[kuni].value;
    for (uint8_t n : g_Kuni[kuni].rinkoku) {
        if (n == KUNI_NONE) break;
        if (Kuni_IsValid(n)) value += d.kuniJuuyou[n].value;
    }
    return value;
}

int16_t Siro_NewHonjou_Pick(uint8_t clan)
{
    if (!Clan_Checked(clan)) return -1;
    const Daimyouke& d = g_Daimyouke[clan];
    // A clan that has lost its main castle has nothing to compare with: it plans no move.
    const int16_t honjou = HonjouOf(clan);
    if (honjou == -1) return -1;
    // A clan that has a marked enemy and a war stance other than 0 plans no move.
    if (AnyClanMarked(d) && d.warStance != 0) return -1;
    int16_t list[SIRO_COUNT];
    const int32_t n = Daimyouke_ChokkatsuList_Get(clan, list, 0);
    if (n == 0) return -1;
    const Siro& home = g_Siro[honjou];
    uint8_t topLevel = 0;
    // Quick exit: if no listed castle is above the main castle's level, none can qualify.
    for (int32_t i = 0; i < n; ++i) topLevel = std::max(topLevel, g_Siro[list[i]].level);
    if (topLevel <= home.level) return -1;
    const int64_t homeArea = Kuni_AreaValue_Get(clan, home.kuni);
    int16_t best = -1;
    int64_t bestArea = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Siro& s = g_Siro[list[i]];
        // A candidate must outrank the main castle in level and have a levelMax at least 10
        // higher. A home levelMax of 20 needs 30 or more.
        if (s.level <= home.level || s.levelMax < home.levelMax + 10) continue;
        const int64_t area = Kuni_AreaValue_Get(clan, s.kuni);
        if (area <= homeArea) continue;
        // The largest area wins, ties go to the larger levelMax, and after that the earlier listed
        // castle is kept.
        if (best == -1 || area > bestArea || (area == bestArea && s.levelMax > g_Siro[best].levelMax)) {
            best = list[i];
            bestArea = area;
        }
    }
    return best;
}

int16_t Siro_NewHonjouLate_Pick(uint8_t clan)
{
    if (!Clan_Checked(clan)) return -1;
    const Daimyouke& d = g_Daimyouke[clan];
    const int16_t honjou = HonjouOf(clan);
    // Only clans with strengthRank 2 or lower consider a late move.
    if (honjou == -1 || d.strengthRank > 2) return -1;
    const Siro& home = g_Siro[honjou];
    if (home.levelMax >= 30) return -1;
    int16_t list[SIRO_COUNT];
    const int32_t n = Daimyouke_ChokkatsuList_Get(clan, list, 0);
    int16_t best = -1;
    for (int32_t i = 0; i < n; ++i) {
        const Siro& s = g_Siro[list[i]];
        // No area test here: any castle above home's level with levelMax over 30 qualifies, the
        // largest levelMax wins, and on ties the first listed is kept.
        if (s.level <= home.level || s.levelMax <= 30) continue;
        if (best == -1 || s.levelMax > g_Siro[best].levelMax) best = list[i];
    }
    return best;
}

// ---- 5. stance and CP shares --------------------------------------------------------------

uint8_t AiBudget_Shares_Set(uint8_t clan)
{
    if (!Clan_Checked(clan)) return BUDGET_STANCE_PEACE;
    // Runs after the four reservations, so the shares split only the CP they left.
    const uint8_t stance = Daimyouke_Stance_Get(clan);
    Daimyouke_CpShares_Set(clan, stance);
    return stance;
}

uint8_t Daimyouke_Stance_Get(uint8_t clan)
{
    if (!Clan_Checked(clan)) return BUDGET_STANCE_PEACE;
    const Daimyouke& d = g_Daimyouke[clan];
    if (!AnyClanMarked(d)) return BUDGET_STANCE_PEACE;
    // Without a main castle there is no gate to be beset at.
    const int16_t honjou = HonjouOf(clan);
    if (honjou != -1) {
        // Any road neighbour of the main castle held by another marked clan makes the stance
        // beset, whatever warStance says.
        for (const SiroLink& link : g_Siro[honjou].michi) {
            if (link.neighbour == -1) break;
            if (!Siro_IsValid(link.neighbour)) continue;
            const int owner = g_Siro[link.neighbour].ownerClan;
            if (Clan_Index(owner) != clan && ClanMarked(d, owner)) return BUDGET_STANCE_BESET;
        }
    }
    // A warStance of 3 or more counts as peace here. Stances 0 to 2 apply only when some clan
    // bordering any of the clan's castles is marked.
    if (d.warStance > BUDGET_STANCE_WEAK) return BUDGET_STANCE_PEACE;
    int16_t castles[SIRO_COUNT];
    uint8_t neighbours[CLAN_COUNT];
    Daimyouke_SiroList_Get(clan, castles);
    Siro_List_NeighbourClans_Get(castles, neighbours);
    for (uint8_t n : neighbours) {
        if (n == CLAN_NONE) break;
        if (ClanMarked(d, n)) return d.warStance;
    }
    return BUDGET_STANCE_PEACE;
}

void Daimyouke_CpShares_Set(uint8_t clan, uint8_t stance)
{
    // Percent of the remaining CP for domestic, personnel, diplomacy and military commands.
    static const uint8_t kShares[5][4] = {
        {20, 30, 10, 40}, {20, 20, 10, 50}, {10, 20, 10, 60}, {40, 20, 10, 30}, {0, 10, 10, 80},
    };
    if (!Clan_Checked(clan)) return;
    // A stance beyond beset is reported and the shares keep their old values.
    if (stance > BUDGET_STANCE_BESET) {
        Debug_Assert("予算計画の方針が不正です");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    const uint32_t left = AiBudget_RemainingCp_Get(clan);
    // The rows are stances 0 to 4. With 50 CP left and stance beset: 0, 5, 5 and 40. Flooring can
    // leave the four shares summing to less than what is left.
    for (int i = 0; i < 4; ++i) d.cpShares[i] = static_cast<uint8_t>(left * kShares[stance][i] / 100);
}

// ---- 6. the money share -------------------------------------------------------------------

void AiBudget_MoneyShare_Set(uint8_t clan, uint8_t stance)
{
    // The part of the funds to spend this turn, as numerator and denominator, by the turn of
    // the year and the stance.
    static const uint8_t kFactor[6][5][2] = {
        {{1, 3}, {1, 3}, {1, 3}, {1, 4}, {1, 1}},
        {{1, 2}, {1, 2}, {1, 2}, {1, 3}, {1, 1}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 1}},
        {{1, 1}, {1, 1}, {1, 1}, {2, 3}, {1, 1}},
        {{1, 5}, {1, 5}, {1, 5}, {1, 6}, {1, 3}},
        {{1, 4}, {1, 4}, {1, 4}, {1, 5}, {1, 2}},
    };
    if (!Clan_Checked(clan)) return;
    // The table has six turns and five stances; other values are reported and moneyShare is left
    // as it was.
    if (stance > BUDGET_STANCE_BESET || g_SysData.turn > 5) {
        Debug_Assert("予算計画の方針か季節が不正です");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    const uint8_t* f = kFactor[g_SysData.turn][stance];
    // Computed in 64 bits. With funds 90000 in turn 4 at peace (1/6), the share is 15000.
    d.moneyShare = static_cast<uint32_t>(static_cast<uint64_t>(Funds_Get(d)) * f[0] / f[1]);
}

// ---- 7. army reserve and command money ----------------------------------------------------

void AiBudget_Money_Split(uint8_t clan, uint8_t stance)
{
    // The army-reserve variant by stance: in turns 0, 1 and 3, and in turns 2, 4 and 5.
    static const uint8_t kVariant[2][5] = {{0, 1, 2, 0, 3}, {2, 3, 3, 1, 3}};
    if (!Clan_Checked(clan)) return;
    if (stance > BUDGET_STANCE_BESET || g_SysData.turn > 5) {
        Debug_Assert("予算計画の方針か季節が不正です");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    // Without an objective castle there is no army to feed, so the reserve is 0 and the whole
    // share becomes command money.
    if (!Daimyouke_Objective_Has(clan)) {
        d.armyReserve = 0;
        d.commandMoney = d.moneyShare;
        return;
    }
    const uint8_t turn = g_SysData.turn;
    // Turns 2, 4 and 5 use the second row of variants.
    const int row = (turn == 2 || turn == 4 || turn == 5) ? 1 : 0;
    Daimyouke_ArmyReserve_Set(clan, kVariant[row][stance]);
}

int64_t Busho_ArmyUpkeep_Get(uint32_t troops, uint8_t level, uint8_t seiji)
{
    // With 1000 troops, level 2 and 政治 100: 100 × 5 / 5 × 900 / 900 = 100. The result is truncated
    // toward zero.
    const double upkeep = troops / 10.0 * (level + 3) / 5.0 * (1000 - seiji) / 900.0;
    return static_cast<int64_t>(upkeep);
}

void Daimyouke_ArmyReserve_Set(uint8_t clan, uint8_t variant)
{
    if (!Clan_Checked(clan)) return;
    if (variant > 3) {
        Debug_Assert("兵糧予備の計算方法が不正です");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    int64_t sum = 0;
    // Scans every general; only the clan's generals with jinjiRole 1 or 2 add upkeep.
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != clan || (g.jinjiRole != 1 && g.jinjiRole != 2)) continue;
        uint32_t troops = g.heishi;
        if (variant > 0) {
            int16_t castles[3];
            // Variant 1 to 3 is passed as 0 to 2; the levy bases (nouhei) of the castles returned
            // are added to his troops.
            const int32_t n = Busho_LevySiro_Get(b, variant - 1, castles);
            for (int32_t i = 0; i < n; ++i) troops += g_Siro[castles[i]].nouhei;
        }
        sum += Busho_ArmyUpkeep_Get(troops, d.level, Busho_Ability_Get(b, AbilityKind::Seiji));
    }
    // The reserve is at most half the share. With share 10000 and upkeep 7000, both reserve and
    // command money are 5000.
    const int64_t reserve = std::min<int64_t>(sum, d.moneyShare / 2);
    d.armyReserve = static_cast<uint32_t>(std::min<int64_t>(reserve, kMoneyCap));
    d.commandMoney = static_cast<uint32_t>(std::min<int64_t>(d.moneyShare - reserve, kMoneyCap));
    // The share is what the plan holds: money above the caps stays in the funds, and the charge
    // at the close of the diplomacy phase takes only the reserve and what was spent.
    d.moneyShare = d.armyReserve + d.commandMoney;
}

// ---- the whole planning and the charge ----------------------------------------------------

void AiBudget_Plan(uint8_t clan)
{
    if (!Clan_Checked(clan)) return;
    // The order matters. Each reservation lowers the remaining CP read by the next step. The
    // stance and shares need those four reservations done, and the money split needs moneyShare
    // set.
    AiBudget_Levy_Plan(clan);
    AiBudget_Guns_Plan(clan);
    AiBudget_DiploTarget_Reserve(clan);
    AiBudget_Honjou_Reserve(clan);
    const uint8_t stance = AiBudget_Shares_Set(clan);
    AiBudget_MoneyShare_Set(clan, stance);
    AiBudget_Money_Split(clan, stance);
    // Marks the clan for the single charge in Daimyouke_AiSpending_Charge.
    g_Daimyouke[clan].budgetPending = 1;
}

void Daimyouke_AiSpending_Charge()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        Daimyouke& d = g_Daimyouke[c];
        // Only a clan budgeted this turn pays: a landless clan or the Honganji keeps the
        // money fields of an earlier turn, which were taken then.
        const bool pending = d.budgetPending == 1;
        // Cleared for every clan, including skipped ones, so each plan is charged at most once.
        d.budgetPending = 0;
        // Gone clans and the player's clan are never charged.
        if (!pending || d.gone == 1 || c == g_AppState.playerClan) continue;
        const int64_t charge = static_cast<int64_t>(d.moneyShare) - static_cast<int64_t>(d.commandMoney);
        // Nothing is taken when commandMoney is at least the share.
        if (charge <= 0) continue;
        // Funds that cover less than the charge fall to 0; a debt is not forgiven but grows by
        // the charge, down to the lowest amount the funds hold.
        const int64_t funds = d.shikin;
        // For example, funds 3000 with a charge of 5000 end at 0, and funds -200 with a charge of
        // 100 end at -300. The INT32_MIN floor keeps the cast back to 32 bits in range.
        const int64_t floor = funds < 0 ? INT32_MIN : 0;
        d.shikin = static_cast<int32_t>(std::max<int64_t>(funds - charge, floor));
    }
}
