// Province values, target-province scores and the target clan of a clan's planning.
#include "ai/ai_valuation.h"

#include <cstring>
#include <limits>

#include "ai/ai_plan_calls.h"
#include "ai/ai_prep.h"
#include "ai/ai_siro_sums.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_sum.h"

namespace {

// Capacity of the candidate buffer passed to WarPlan_KuniSiroCandidates_Build; the scoring loop
// reads it only up to the first -1 or its 30th entry.
constexpr int kCandidates = 30;

// Clamps a 64-bit sum into the int32 value field of a table entry instead of letting it wrap, so
// 3,000,000,000 is stored as 2,147,483,647.
int32_t Stored(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The province of the clan's main castle; none when it has no main castle.
int Home_Get(uint8_t clan)
{
    // honjou indexes the main castle, and its kuni field is the home province; an invalid castle
    // index yields KUNI_NONE.
    const int16_t h = g_Daimyouke[clan].honjou;
    return Siro_IsValid(h) ? static_cast<int>(g_Siro[h].kuni) : static_cast<int>(KUNI_NONE);
}

// Reads the rinkoku list of kuni up to its first KUNI_NONE, so neighbours listed after that end
// marker are never seen; an invalid kuni has no neighbours.
bool Neighbour_Of(int kuni, int other)
{
    if (!Kuni_IsValid(kuni)) return false;
    for (uint8_t n : g_Kuni[kuni].rinkoku) {
        if (n == KUNI_NONE) break;
        if (n == other) return true;
    }
    return false;
}

}  // namespace

// Each step writes its own part of the clan's entry: kuniJuuyou, then hyoutekiKuni, then
// hyoutekiClan with its countdown.
void AiPrep_Valuation_Run(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    Kuni_Value_Rank(clan);
    Kuni_TargetScore_Rank(clan);
    Daimyouke_TargetClan_Choose(clan);
}

void Kuni_HoldValue_Get(uint8_t clan, std::span<int64_t> values)
{
    // Zeroed before the clan check, so an invalid clan yields all zeros rather than what the
    // caller's buffer held.
    for (int64_t& v : values) v = 0;
    if (!AiPrep_ClanArg_Check(clan)) return;
    // Static, so every call overwrites the same buffer; Daimyouke_TozamaList_Get fills it with
    // group numbers, and the loop below reads them up to the first -1.
    static int16_t groups[GROUP_COUNT];
    Daimyouke_TozamaList_Get(clan, groups);
    const int home = Home_Get(clan);
    for (int p = 0; p < KUNI_COUNT && p < static_cast<int>(values.size()); ++p) {
        const uint8_t k = static_cast<uint8_t>(p);
        // Counts the clan's own castle value in the province without the tozama holdings, which
        // come in through the groups below.
        const int64_t own = Kuni_SiroValue_Sum(SIROSCOPE_CLAN_NO_TOZAMA, k, clan);
        int64_t vassal = 0;
        for (int16_t g : groups) {
            if (g == -1) break;
            vassal += Kuni_SiroValue_Sum(SIROSCOPE_GROUP, k, g);
        }
        // Worked example: own 100 and vassal 50 give (50 + 2 × 100) = 250, times 3 in the home
        // province (750), 2 next to it (500), 1 elsewhere (250).
        const int weight = p == home ? 3 : (Neighbour_Of(home, p) ? 2 : 1);
        values[p] = (vassal + 2 * own) * weight;
    }
}

// Each province receives a tenth of the summed hold values of its rinkoku neighbours, truncated:
// neighbours worth 500 and 250 add 75. Neighbour numbers outside hold are skipped, and the clan
// argument is not read.
void Kuni_NeighbourValue_Get(uint8_t, std::span<const int64_t> hold, std::span<int64_t> out)
{
    for (int p = 0; p < KUNI_COUNT && p < static_cast<int>(out.size()); ++p) {
        int64_t sum = 0;
        for (uint8_t q : g_Kuni[p].rinkoku) {
            if (q == KUNI_NONE) break;
            if (q < hold.size()) sum += hold[q];
        }
        out[p] = sum / 10;
    }
}

void Kuni_Value_Rank(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    int64_t hold[KUNI_COUNT];
    int64_t near[KUNI_COUNT];
    Kuni_HoldValue_Get(clan, hold);
    Kuni_NeighbourValue_Get(clan, hold, near);
    KuniValueEntry* table = g_Daimyouke[clan].kuniJuuyou;
    // Hold value plus the neighbour share, clamped; a province with no holdings and no valued
    // neighbour stays 0 and is ranked 255.
    for (int p = 0; p < KUNI_COUNT; ++p) table[p].value = Stored(hold[p] + near[p]);
    KuniValueTable_Rank(table);
}

// Sorts (province, value) pairs in local copies, leaving the table order untouched, then writes
// each province's 0-based position into its mark field.
void KuniValueTable_Rank(KuniValueEntry* table)
{
    if (table == nullptr) return;
    uint8_t kuni[KUNI_COUNT];
    uint32_t value[KUNI_COUNT];
    for (int p = 0; p < KUNI_COUNT; ++p) {
        kuni[p] = static_cast<uint8_t>(p);
        value[p] = static_cast<uint32_t>(table[p].value);
    }
    for (int i = 0; i < KUNI_COUNT - 1; ++i) {
        for (int j = i + 1; j < KUNI_COUNT; ++j) {
            if (value[i] < value[j]) {
                Value_U8_Swap(kuni[i], kuni[j]);
                const uint32_t v = value[i];
                value[i] = value[j];
                value[j] = v;
            }
        }
    }
    // The largest value gets mark 0, the next 1, and so on; a value of 0 gets 255 whatever its
    // position.
    for (int i = 0; i < KUNI_COUNT; ++i) table[kuni[i]].mark = value[i] != 0 ? static_cast<uint8_t>(i) : 255;
}

void Kuni_TargetScore_Rank(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    uint8_t marks[KUNI_COUNT];
    // A mark of 0 leaves the province unscored, and a mark of 1 halves its score below.
    WarPlan_KuniMarks_Build(clan, marks);
    Kuni_TargetScore_Set(clan, marks);
    KuniValueTable_Rank(g_Daimyouke[clan].hyoutekiKuni);
}

void Kuni_TargetScore_Set(uint8_t clan, std::span<const uint8_t> marks)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    KuniValueEntry* table = g_Daimyouke[clan].hyoutekiKuni;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        // Provinces beyond the end of a short marks span are treated as mark 0.
        const uint8_t mark = p < static_cast<int>(marks.size()) ? marks[p] : 0;
        // Cleared first, so a province skipped for mark 0 or for having no valid candidate keeps
        // value 0 and later ranks 255.
        table[p].value = 0;
        if (mark == 0) continue;
        int16_t cand[kCandidates];
        WarPlan_KuniSiroCandidates_Build(clan, static_cast<uint8_t>(p), cand, mark);
        int64_t v = 0, level = 0, fort = 0, levy = 0, garrison = 0;
        bool any = false;
        for (int16_t c : cand) {
            if (c == -1) break;
            if (!Siro_IsValid(c)) continue;
            any = true;
            const Siro& s = g_Siro[c];
            v += Siro_Value_Get(c);
            level += s.level;
            fort += s.defense;
            levy += s.nouhei;
            garrison += Siro_Garrison_Sum(c);
        }
        if (!any) continue;
        const int64_t r = Rand_Mod(41);
        // Worked example: castle value 10,000 with a draw of 20 gives 10,000 × 100 / 500 = 2,000.
        const double first = static_cast<double>(v) * static_cast<double>(80 + r) / 500.0;
        // Subtracts the defence of the candidates; continuing the example with levy 300, level 3,
        // defense 5 and garrison 400: 2,000 − (300 + 300 + 1,000 + 400) + 1,000,000 = 1,000,000.
        int64_t score = static_cast<int64_t>(first) - (levy + 100 * level + 200 * fort + garrison) + 1000000;
        if (score < 0) score = 0;
        if (mark == 1) score /= 2;
        table[p].value = Stored(score);
    }
}

// While the countdown is nonzero the current target stays untouched; only at 0 is it cleared and
// redrawn.
void Daimyouke_TargetClan_Choose(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    if (d.targetCountdown != 0) return;
    // Cleared before the search, so when no clan qualifies the clan has no target and the
    // countdown stays 0, and the search runs again on the next call.
    d.hyoutekiClan = -1;

    // The clans owning a castle in its provinces or their neighbours, itself left out.
    uint8_t cand[CLAN_COUNT];
    Daimyouke_NearbyClans_Get(clan, cand);
    const int64_t own = Siro_Value_Sum(SIROSCOPE_CLAN, clan);
    uint8_t kept[CLAN_COUNT];
    List_U8_Fill(kept, CLAN_NONE, CLAN_COUNT);
    int n = 0;
    for (uint8_t x : cand) {
        if (x == CLAN_NONE) break;
        if (x >= CLAN_COUNT || x == clan) continue;
        // Only strictly weaker clans are kept; a clan of equal total castle value is skipped.
        if (Siro_Value_Sum(SIROSCOPE_CLAN, x) >= own) continue;
        const uint8_t kind = d.gaikou[x].kind;
        if (kind != KANKEI_NASHI && kind != KANKEI_KOUSEN && kind != KANKEI_SHUKUTEKI) continue;
        kept[n++] = x;
    }
    if (n == 0) return;
    d.hyoutekiClan = static_cast<int8_t>(kept[Rand_Mod(n)]);
    Daimyouke_TargetTurns_Set(clan);
}

void Daimyouke_TargetTurns_Set(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    // Worked example: planMode 1 and a draw of 10 give 18 − 6 + 10 = 22 turns; the result is
    // clamped to 0..255 for the uint8 field.
    const int turns = 18 - 6 * g_SysData.planMode + Rand_Mod(25);
    g_Daimyouke[clan].targetCountdown = static_cast<uint8_t>(turns < 0 ? 0 : (turns > 255 ? 255 : turns));
}
