// The objectives of a clan without an enemy on its border: the castles of religious risings
// and of the Honganji next to it, those of risings, then the best enemy castle next to each of
// its leading provinces; what finds no slot goes to the partner plan, and the home objective
// is planned last.
#include <algorithm>
#include <array>

#include "ai/ai_attack_scores.h"
#include "ai/ai_border_lists.h"
#include "ai/ai_objective_planners.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_staging.h"
#include "ai/ai_warplan.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "map/route_search.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

namespace {

// Caps the clan's own castles gathered from one province, and sizes the per-province target list
// read by the no-target planner.
constexpr int kKuniCastles = 30;
// At most five ranked picks are written by the objective chooser, and rising steps carry five
// picks and five staging castles.
constexpr int kChosen = 5;
constexpr int kSlotsConsidered = 5;  // rising objectives go to slots 0..4

// What the planner reads of every castle, counted in one pass over the roster and the border
// lists: the force of the free rising generals there and its border kind.
struct CastleIndex {
    // For example, a general with 300 soldiers and 10 guns adds 300 + 20 x 10 = 500 to his castle.
    uint32_t ikkouForce[SIRO_COUNT];  // soldiers + 20 x guns, special kinds 4 and 5
    uint32_t ikkiForce[SIRO_COUNT];   // the same, special kind 3
    // Set to 1 by any such free general there, even one with no soldiers, so the presence tests do
    // not depend on force.
    uint8_t ikkouHere[SIRO_COUNT];
    uint8_t ikkiHere[SIRO_COUNT];
    // 2 for the land and abandoned-castle lists, 1 for the sea list, 0 when on no list. Scores
    // multiply by it, so a sea border counts half a land one.
    uint8_t borderKind[SIRO_COUNT];
};
CastleIndex s_index;
// Index() recounts everything whenever this is zero, so nested scopes share the build made by the
// outermost one.
int s_indexDepth = 0;  // > 0 while a planner keeps the index for its whole run

// A general who may leave where he stands: appeared, in service, alive, fit and no one's
// attached general.
int Busho_Free_Test(const Busho& b)
{
    return b.appeared == 1 && b.unplaced == 0 && b.dead == 0 && b.ryouyou == 0 && b.yorioya == -1;
}

// Zeroes every table before adding, so a rebuild never carries totals over from an earlier count.
void Index_Build()
{
    CastleIndex& x = s_index;
    std::fill(std::begin(x.ikkouForce), std::end(x.ikkouForce), 0u);
    std::fill(std::begin(x.ikkiForce), std::end(x.ikkiForce), 0u);
    std::fill(std::begin(x.ikkouHere), std::end(x.ikkouHere), uint8_t{0});
    std::fill(std::begin(x.ikkiHere), std::end(x.ikkiHere), uint8_t{0});
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        const bool ikkou = b.special == 4 || b.special == 5, ikki = b.special == 3;
        if ((!ikkou && !ikki) || !Busho_Free_Test(b)) continue;
        const int16_t at = Busho_Castle_Get(g);
        // A general whose castle lookup gives no valid castle is left out of every table.
        if (!Siro_IsValid(at)) continue;
        const uint32_t force = b.heishi + 20u * b.teppou;
        if (ikkou) {
            x.ikkouForce[at] += force;
            x.ikkouHere[at] = 1;
        } else {
            x.ikkiForce[at] += force;
            x.ikkiHere[at] = 1;
        }
    }
    std::fill(std::begin(x.borderKind), std::end(x.borderKind), uint8_t{0});
    // Each entry is a range of the command work's list A, read in this order; -1 ends a range
    // early, but the next range is still read.
    const struct {
        int first, end;
        uint8_t kind;
    } lists[] = {{BORDER_LAND_FIRST, BORDER_SEA_FIRST, 2}, {BORDER_SEA_FIRST, BORDER_HAIJOU_FIRST, 1},
                 {BORDER_HAIJOU_FIRST, BORDER_END, 2}};
    for (const auto& l : lists) {
        for (int i = l.first; i < l.end; ++i) {
            const int16_t s = g_CommandWork.bushoListA[i];
            if (s == -1) break;
            // Only the first kind found sticks, so a castle on both the land and the sea list
            // keeps 2.
            if (Siro_IsValid(s) && x.borderKind[s] == 0) x.borderKind[s] = l.kind;
        }
    }
}

// The index, kept for a planner's run or counted afresh for a lone question.
const CastleIndex& Index()
{
    // Outside any IndexScope, each query rereads the whole roster and the border lists.
    if (s_indexDepth == 0) Index_Build();
    return s_index;
}

// Raises the depth for its lifetime and builds only when it is the outermost scope. The destructor
// just lowers the depth, so changes to generals or border lists made inside the scope are not seen
// until a later build.
struct IndexScope {
    IndexScope()
    {
        if (s_indexDepth++ == 0) Index_Build();
    }
    ~IndexScope() { --s_indexDepth; }
};

template <typename F>
int Kuni_AnyCastle(uint8_t kuni, F here)
{
    if (!Kuni_IsValid(kuni)) return 0;
    const MapRange r = g_MapLayout.SiroKuniRange[kuni];
    // The layout's castle range is clamped to the castle table, so a range that runs past either
    // end is cut off.
    for (int s = std::max<int>(r.first, 0); s < std::min<int>(r.end, SIRO_COUNT); ++s) {
        if (here(s)) return 1;
    }
    return 0;
}

// The castles next to the castles of O by road and sea lane, and (when asked) beyond abandoned
// castles among them, each once and none of O, at most 600; returns their number.
int16_t Neighbours_Collect(std::span<const int16_t> o, int nO, std::span<int16_t> out, bool beyondAbandoned)
{
    int16_t n = 0;
    std::array<bool, SIRO_COUNT> seen{};
    // Marking O first keeps its own castles out of the result; each entry of O indexes the tables
    // directly, so it must be a valid castle number.
    for (int i = 0; i < nO; ++i) seen[o[i]] = true;
    // Drops invalid castles, castles already listed, and anything once the output is full.
    auto add = [&](int16_t s) {
        if (!Siro_IsValid(s) || seen[s] || static_cast<size_t>(n) >= out.size()) return;
        seen[s] = true;
        out[n++] = s;
    };
    for (int i = 0; i < nO; ++i) {
        for (const SiroLink& l : g_Siro[o[i]].michi) add(l.neighbour);
    }
    const auto lanes = Route_SeaLanes_Get();
    for (int i = 0; i < nO; ++i) {
        if (g_Siro[o[i]].minato < 0) continue;
        // A lane row starting with this castle lists its lane partners in the following columns.
        // Only castles with a harbour (minato not negative) are looked up.
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            if (lanes[r][0] != o[i]) continue;
            for (int j = 1; j < SEALANE_COLUMNS; ++j) add(lanes[r][j]);
        }
    }
    // Beyond abandoned castles, until nothing more is found.
    for (int i = 0; beyondAbandoned && i < n; ++i) {
        if (g_Siro[out[i]].haijou != 1) continue;
        for (const SiroLink& l : g_Siro[out[i]].michi) add(l.neighbour);
    }
    return n;
}

// Only the first count entries of the list are read. Passing castles are ranked by how many others
// score strictly higher: scores 7, 9, 3 give ranks 1, 0, 2, so out becomes the 9, the 7, then the
// 3.
template <typename Test, typename Score>
void Objectives_Choose(int16_t count, std::span<const int16_t> list, std::span<int16_t> out, Test candidate, Score score)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    const int n = std::clamp<int>(count, 0, static_cast<int>(list.size()));
    std::array<int16_t, SIRO_COUNT> c;
    std::array<double, SIRO_COUNT> v;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (Siro_IsValid(list[i]) && candidate(list[i])) c[m++] = list[i];
    }
    // With a single entry there is no scoring: it goes to the first place if it passes the test,
    // and out stays all -1 if it does not.
    if (n == 1) {
        if (m == 1 && !out.empty()) out[0] = c[0];
        return;
    }
    for (int i = 0; i < m; ++i) v[i] = score(c[i]);
    for (int i = 0; i < m; ++i) {
        int rank = 0;
        for (int j = 0; j < m; ++j) rank += v[j] > v[i];
        if (rank < kChosen && static_cast<size_t>(rank) < out.size()) out[rank] = c[i];
    }
}

struct RisingKind {
    int (*kuniTest)(uint8_t);
    void (*choose)(uint8_t, int16_t, std::span<const int16_t>, std::span<int16_t>);
};

// One rising step: the province of the main castle or the best ranked one with such generals,
// the Honganji's castles next to the clan there, and up to E of them into the free slots 0..4.
void Rising_Objectives_Set(uint8_t clan, uint8_t atWar, const RisingKind& kind)
{
    Daimyouke& d = g_Daimyouke[clan];
    // A clan at war handles one pick; otherwise the count of free slots decides, and with none the
    // step does nothing.
    const int e = atWar == 1 ? 1 : WarPlan_FreeSlots_Count(clan, 0, 5);
    if (e <= 0) return;
    std::array<uint8_t, KUNI_COUNT> ranked;
    ranked.fill(KUNI_NONE);
    Daimyouke_RankedKuni_List(clan, ranked);
    std::array<bool, KUNI_COUNT> struck{};
    uint8_t kuni = KUNI_NONE;
    // The main castle's province goes first when it has such generals; otherwise the best-ranked
    // province that passes the test is used.
    if (Siro_IsValid(d.honjou) && kind.kuniTest(g_Siro[d.honjou].kuni)) kuni = g_Siro[d.honjou].kuni;
    auto next = [&]() -> uint8_t {
        for (uint8_t p : ranked) {
            if (p < KUNI_COUNT && !struck[p] && kind.kuniTest(p)) return p;
        }
        return KUNI_NONE;
    };
    if (kuni == KUNI_NONE) kuni = next();
    if (kuni == KUNI_NONE) return;
    std::array<int16_t, SIRO_COUNT> l;
    int16_t n = 0;
    // Each province is struck before its castles are listed, so next() never returns it again. The
    // loop stops at the first province with Honganji castles next to the clan, or returns when
    // none is left.
    for (;;) {
        struck[kuni] = true;
        WarPlan_KuniNeighbourSiro_List(kuni, clan, CLAN_HONGANJI, l);
        // The list function fills its output with -1 first, so the first -1 marks the count.
        n = static_cast<int16_t>(std::find(l.begin(), l.end(), int16_t{-1}) - l.begin());
        if (n > 0) break;
        kuni = next();
        if (kuni == KUNI_NONE) return;
    }
    std::array<int16_t, kChosen> o;
    kind.choose(clan, n, l, o);
    // When the rising chooser finds nothing, the Honganji castles are ranked by defence instead.
    if (std::all_of(o.begin(), o.end(), [](int16_t s) { return s == -1; })) {
        WarPlan_HonganjiSiroObjectives_Choose(clan, n, l, o);
    }
    std::array<int16_t, kChosen> staging;
    staging.fill(-1);
    for (int i = 0; i < std::min(e, kChosen); ++i) {
        if (WarPlan_SlotCastle_Test(o[i])) staging[i] = WarPlan_AdjacentOwnSiro_Find(clan, o[i]);
    }
    int j = 0;
    // Empty slots 0..4 take the picks in order. j advances only when a pick is placed, and at most
    // e picks are placed.
    for (int i = 0; i < kSlotsConsidered; ++i) {
        if (j < e && j < kChosen && d.mokuhyouJou[i] == -1 && WarPlan_SlotCastle_Test(o[j])) {
            d.mokuhyouJou[i] = o[j];
            d.shuuketsuJou[i] = staging[j];
            ++j;
        }
    }
}

}  // namespace

// A province's position is the number of marked provinces with a smaller mark, with ties going to
// the lower index, and 255 means unranked. For marks 3, 1, 3, 255 the order is 1, 0, 2.
void Daimyouke_RankedKuni_List(uint8_t clan, std::span<uint8_t> out)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("国の順位：大名家番号が不正です");
        return;
    }
    const KuniValueEntry* r = g_Daimyouke[clan].kuniJuuyou;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (r[p].mark == 255) continue;
        size_t pos = 0;
        for (int q = 0; q < KUNI_COUNT; ++q) {
            if (r[q].mark == 255) continue;
            pos += r[q].mark < r[p].mark || (r[q].mark == r[p].mark && q < p);
        }
        if (pos < out.size()) out[pos] = static_cast<uint8_t>(p);
    }
}

// Takes at most 30 castles of that province from the command work's list A, gathers their
// neighbours (also past abandoned castles), and keeps those whose owner is owner.
void WarPlan_KuniNeighbourSiro_List(uint8_t kuni, uint8_t clan, uint8_t owner, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (clan >= CLAN_COUNT || !Kuni_IsValid(kuni)) {
        Debug_Assert("国の隣接城：引数が不正です");
        return;
    }
    std::array<int16_t, kKuniCastles> o;
    int nO = 0;
    for (int i = 0; i < CW_SIRO_MAX && nO < kKuniCastles; ++i) {
        const int16_t s = g_CommandWork.siroListA[i];
        if (s == -1) break;
        if (Siro_IsValid(s) && g_Siro[s].kuni == kuni) o[nO++] = s;
    }
    std::array<int16_t, SIRO_COUNT> n;
    const int16_t count = Neighbours_Collect(o, nO, n, true);
    size_t at = 0;
    for (int i = 0; i < count && at < out.size(); ++i) {
        if (Clan_Index(g_Siro[n[i]].ownerClan) == owner) out[at++] = n[i];
    }
}

int Siro_IkkouIkkiBusho_Test(int16_t castle)
{
    return Siro_IsValid(castle) && Index().ikkouHere[castle] ? 1 : 0;
}

int Siro_IkkiBusho_Test(int16_t castle)
{
    return Siro_IsValid(castle) && Index().ikkiHere[castle] ? 1 : 0;
}

int Kuni_IkkouIkkiBusho_Test(uint8_t kuni)
{
    const CastleIndex& x = Index();
    return Kuni_AnyCastle(kuni, [&](int s) { return x.ikkouHere[s] != 0; });
}

int Kuni_IkkiBusho_Test(uint8_t kuni)
{
    const CastleIndex& x = Index();
    return Kuni_AnyCastle(kuni, [&](int s) { return x.ikkiHere[s] != 0; });
}

// The clan argument is ignored; the kind comes only from the shared index.
int WarPlan_BorderKind_Get(uint8_t, int16_t castle)
{
    return Siro_IsValid(castle) ? Index().borderKind[castle] : 0;
}

// Force times border kind: 500 rising soldiers at a land-border castle score 1000, and a castle on
// no border list scores 0.
double Siro_IkkouIkkiForce_Score(uint8_t, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const CastleIndex& x = Index();
    return static_cast<double>(x.ikkouForce[castle]) * x.borderKind[castle];
}

double Siro_IkkiForce_Score(uint8_t, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const CastleIndex& x = Index();
    return static_cast<double>(x.ikkiForce[castle]) * x.borderKind[castle];
}

double Siro_Defence_Score(uint8_t clan, int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // Level 3, defence 40 and 120 provisions give a ratio of 4 and a score of 43 x 4 x 2 = 344 on
    // a land border. Level 0 scores 0, and the ratio counts only up to 5.
    const int32_t ratio = s.level == 0 ? 0 : s.hyourou / (10 * s.level);
    const int32_t factor = std::min(ratio, 5);
    return static_cast<double>(s.level + s.defense) * factor * WarPlan_BorderKind_Get(clan, castle);
}

void WarPlan_IkkouIkkiObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out)
{
    // Holds one index build for every test and score call of this choice, instead of one recount
    // per castle.
    IndexScope keep;
    Objectives_Choose(count, list, out, Siro_IkkouIkkiBusho_Test, [clan](int16_t s) { return Siro_IkkouIkkiForce_Score(clan, s); });
}

void WarPlan_IkkiObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out)
{
    IndexScope keep;
    Objectives_Choose(count, list, out, Siro_IkkiBusho_Test, [clan](int16_t s) { return Siro_IkkiForce_Score(clan, s); });
}

void WarPlan_HonganjiSiroObjectives_Choose(uint8_t clan, int16_t count, std::span<const int16_t> list, std::span<int16_t> out)
{
    IndexScope keep;
    Objectives_Choose(count, list, out, [](int16_t s) { return Clan_Index(g_Siro[s].ownerClan) == CLAN_HONGANJI; },
                      [clan](int16_t s) { return Siro_Defence_Score(clan, s); });
}

// Moves the set entries to the front, keeping their order, and fills the rest: 4, NONE, 7 becomes
// 4, 7, NONE.
void KuniList_Pack(std::span<uint8_t> list)
{
    size_t at = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != KUNI_NONE) list[at++] = list[i];
    }
    std::fill(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), uint8_t{KUNI_NONE});
}

uint8_t WarPlan_KuniObjective_Add(uint8_t clan, uint8_t kuni)
{
    if (clan >= CLAN_COUNT || !Kuni_IsValid(kuni)) {
        Debug_Assert("国の目的城：引数が不正です");
        return 0;
    }
    std::array<int16_t, kKuniCastles> o;
    int nO = 0;
    // Unlike the neighbour list, the own castles here come from the map layout's range for the
    // province, and abandoned castles are not looked past.
    const MapRange r = g_MapLayout.SiroKuniRange[kuni];
    for (int s = std::max<int>(r.first, 0); s < std::min<int>(r.end, SIRO_COUNT) && nO < kKuniCastles; ++s) {
        if (Clan_Index(g_Siro[s].ownerClan) == clan) o[nO++] = static_cast<int16_t>(s);
    }
    std::array<int16_t, SIRO_COUNT> n;
    std::fill(n.begin(), n.end(), int16_t{-1});
    int16_t count = Neighbours_Collect(o, nO, n, false);
    count = WarPlan_Candidates_Filter(clan, count, n, false);
    std::array<int16_t, SIRO_COUNT> ranked;
    const int16_t m = WarPlan_Candidates_Rank(clan, count, n, ranked);
    Daimyouke& d = g_Daimyouke[clan];
    uint8_t result = 0;
    // Slot 0 is never filled here; only the first empty slot among 1..5 is used.
    for (int i = 1; i <= 5; ++i) {
        if (d.mokuhyouJou[i] != -1) continue;
        if (m > 0) {
            d.mokuhyouJou[i] = ranked[0];
            d.shuuketsuJou[i] = WarPlan_Staging_Find(clan, ranked[0]);
        }
        // The result is 1 whenever an empty slot exists, even when no candidate was ranked and the
        // slot stays -1. It is 0 when slots 1..5 are all taken.
        result = 1;
        break;
    }
    WarPlan_Staging_Complete(clan);
    return result;
}

void WarPlan_Objectives_NoTarget(uint8_t clan, uint8_t atWar)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("目標のない大名家の目的城：大名家番号が不正です");
        return;
    }
    // Keeps one index build across both rising steps and every choice they make.
    IndexScope keep;
    Daimyouke& d = g_Daimyouke[clan];
    // Religious risings, unless the clan is the Honganji's military ally.
    if (d.gaikou[CLAN_HONGANJI].kind != KANKEI_GUNJI) {
        Rising_Objectives_Set(clan, atWar, {Kuni_IkkouIkkiBusho_Test, WarPlan_IkkouIkkiObjectives_Choose});
    }
    // Risings, among the same castles of the Honganji next to the clan.
    Rising_Objectives_Set(clan, atWar, {Kuni_IkkiBusho_Test, WarPlan_IkkiObjectives_Choose});
    // The provinces next to the clan's leading provinces.
    const int e = WarPlan_FreeSlots_Count(clan, 0, 5);
    if (e > 0) {
        std::array<uint8_t, KUNI_COUNT> p;
        p.fill(KUNI_NONE);
        Daimyouke_RankedKuni_List(clan, p);
        for (uint8_t& k : p) {
            if (k == KUNI_NONE) continue;
            int16_t targets[kKuniCastles];
            WarPlan_KuniTargetSiro_List(k, clan, targets);
            // Provinces with no target castle are blanked and then packed out, so the loop below
            // sees only usable provinces.
            if (targets[0] == -1) k = KUNI_NONE;
        }
        KuniList_Pack(p);
        const uint8_t mode = g_SysData.planMode;
        // Plan modes 0, 1 and 2 try 2, 3 and 4 provinces; any other mode tries as many as there
        // are free slots.
        const int n = mode == 0 ? 2 : mode == 1 ? 3 : mode == 2 ? 4 : e;
        for (int i = 0; i < n && i < KUNI_COUNT && p[i] != KUNI_NONE; ++i) {
            // A province that found no empty slot (or had bad arguments) hands the clan to the
            // partner plan instead.
            if (WarPlan_KuniObjective_Add(clan, p[i]) != 1) Ai_Partner_Plan(clan);
        }
    }
    // The home objective is planned after every rising and province objective, then staging
    // castles are completed.
    Ai_HomeObjective_Set(clan);
    WarPlan_Staging_Complete(clan);
}
