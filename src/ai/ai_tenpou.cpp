// A computer clan's residence changes (居城変更) and fief transfers (転封) toward the objective
// castles of its war plan and into its front provinces.
#include "ai/ai_clan_lists.h"
#include "ai/ai_fief.h"
#include "ai/ai_fief_work.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "seiji/jinji_kouho.h"
#include "seiji/tenpou.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"

namespace {

// Command numbers of the residence change and the fief transfer, passed to the price check, the
// candidate list and Jinji_Ai_Execute.
constexpr uint8_t kKyojouId = 12;
constexpr uint8_t kTenpouId = 13;
// Route distances tried in turn when gathering castles to give; the search widens only while too
// few castles lie within the radius.
constexpr int8_t kRadii[3] = {10, 20, 30};
// Messages passed to Debug_Assert when a step meets a case its caller should have excluded.
constexpr char kCheckMiss[] = "チェックミスです！";
constexpr char kTenpouMiss[] = "攻撃的転封で処理ミスしました！";

// Shared work lists ending at -1. s_castles is rewritten by Own_Siro_Get, Residence_Siro_Get and
// Tenpou_Gate; s_given is rewritten by OtherSiro_Pick and the giving steps. A list must therefore
// be used before the next of these calls.
int16_t s_list[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];
int16_t s_given[SIRO_COUNT];

// His castles not under siege; without his home castle when asked.
void Own_Siro_Get(int16_t general, int withHome)
{
    Busho_JoushuSiroListFree_Get(general, s_castles);
    // Leaving out the home castle lets kind 2 test only his other castles.
    if (!withHome) List_S16_Remove(s_castles, g_Busho[general].homeCastle, SIRO_COUNT);
}

// The castles he may move his residence to (居城変更).
void Residence_Siro_Get(int16_t general)
{
    // Cleared first so that the entries after the last permitted castle read -1; each castle is
    // added at most once, so the list cannot overrun.
    List_S16_Fill(s_castles, -1, SIRO_COUNT);
    int n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (Busho_KyojouSiro_Test(general, c)) s_castles[n++] = c;
    }
}

// The least route distance from the castle to any objective (41 when none).
int8_t Objective_Distance(uint8_t clan, int16_t castle)
{
    int16_t objectives[7];
    Daimyouke_Objectives_List(clan, objectives);
    // With no objective the loop ends at once and returns 41, the value the tests below read as
    // out of reach.
    int8_t best = 41;
    for (int16_t o : objectives) {
        if (o == -1) break;
        const int8_t d = Siro_AiRoute_Get(castle, o, clan);
        if (d < best) best = d;
    }
    return best;
}

// The castle of the list with the smallest key, among equals the largest value (the first of
// complete equals); -1 for an empty list.
int16_t MinKey_MaxValue(std::span<const int16_t> castles, std::span<const int32_t> keys)
{
    int16_t best = -1;
    int32_t bestKey = 0;
    uint32_t bestValue = 0;
    for (size_t i = 0; i < castles.size() && castles[i] != -1; ++i) {
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Get(castles[i]));
        // Strict comparisons keep the first of complete equals. Example: keys 5, 3, 3 with values
        // 90, 40, 70 give the third castle.
        if (best == -1 || keys[i] < bestKey || (keys[i] == bestKey && v > bestValue)) {
            best = castles[i];
            bestKey = keys[i];
            bestValue = v;
        }
    }
    return best;
}

bool Front_Kuni(uint8_t clan, int16_t castle)
{
    // Indexed by the castle's province; the value 1 marks a front province of the clan.
    return g_Daimyouke[clan].frontKuni[Siro_Kuni_Get(castle)] == 1;
}

}  // namespace

// ---- residences -------------------------------------------------------------------------------

int Busho_HomeFarFromObjectives_Test(uint8_t clan, int16_t general, int8_t r)
{
    // With r = 30, a home at distance 31 counts as far; a clan with no objective makes every home
    // far.
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    return Objective_Distance(clan, g_Busho[general].homeCastle) > r ? 1 : 0;
}

int Busho_OtherSiroNearObjective_Test(uint8_t clan, int16_t general, int8_t r)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    Residence_Siro_Get(general);
    for (int16_t c : s_castles) {
        if (c == -1) break;
        // Strictly under r: a castle at exactly r does not count.
        if (Objective_Distance(clan, c) < r) return 1;
    }
    return 0;
}

int Busho_SiroInMarkedKuni_Test(uint8_t clan, int16_t general)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    Residence_Siro_Get(general);
    for (int16_t c : s_castles) {
        if (c == -1) break;
        if (Front_Kuni(clan, c)) return 1;
    }
    return 0;
}

namespace {

// Front residence: a role-1 general whose home lies more than 30 from every objective, but who may
// move to a castle under 30 from one.
int KyojouFront_Admit(uint8_t clan, int16_t g)
{
    return g_Busho[g].jinjiRole == 1 && Busho_HomeFarFromObjectives_Test(clan, g, 30) &&
           Busho_OtherSiroNearObjective_Test(clan, g, 30);
}

// Rear residence: a general of role 0 or 2 whose home is outside the front provinces and who has a
// permitted castle inside one.
int KyojouRear_Admit(uint8_t clan, int16_t g)
{
    const int8_t role = g_Busho[g].jinjiRole;
    return (role == 0 || role == 2) && !Front_Kuni(clan, g_Busho[g].homeCastle) &&
           Busho_SiroInMarkedKuni_Test(clan, g);
}

}  // namespace

int16_t Jinji_AiKyojouFront_Choose(uint8_t clan, std::span<const int16_t> list)
{
    // Passes the admit function and the clan to AiFief_BestScore_Pick; -1 for a clan out of range.
    return clan < CLAN_COUNT ? AiFief_BestScore_Pick(list, KyojouFront_Admit, clan) : int16_t{-1};
}

int16_t Jinji_AiKyojouRear_Choose(uint8_t clan, std::span<const int16_t> list)
{
    return clan < CLAN_COUNT ? AiFief_BestScore_Pick(list, KyojouRear_Admit, clan) : int16_t{-1};
}

namespace {

// Of his other castles those the key admits (a key of -1 does not): the smallest key, among
// equals the richest; none is an inconsistency of the caller's choice of general.
int16_t OtherSiro_Pick(uint8_t clan, int16_t general, int32_t (*key)(uint8_t, int16_t))
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return -1;
    Residence_Siro_Get(general);
    static int32_t keys[SIRO_COUNT];
    int n = 0;
    for (int16_t c : s_castles) {
        if (c == -1) break;
        const int32_t k = key(clan, c);
        // A negative key marks a castle the rule excludes.
        if (k < 0) continue;
        s_given[n] = c;
        keys[n++] = k;
    }
    if (n == 0) {
        Debug_Assert(kCheckMiss);
        return -1;
    }
    // The -1 terminator makes MinKey_MaxValue stop after n entries; keys is read only for those
    // entries.
    s_given[n] = -1;
    return MinKey_MaxValue(std::span<const int16_t>(s_given, n + 1), keys);
}

int32_t ObjectiveWithin30_Key(uint8_t clan, int16_t c)
{
    // The key is the distance itself, so the castle nearest an objective wins. A castle at exactly
    // 30 is accepted here, though KyojouFront_Admit asks for one under 30.
    const int8_t d = Objective_Distance(clan, c);
    return d > 30 ? -1 : d;
}

int32_t FrontKuniRank_Key(uint8_t clan, int16_t c)
{
    // Among front castles, the lowest importance mark of their province wins, and the richest
    // castle breaks ties.
    return Front_Kuni(clan, c) ? g_Daimyouke[clan].kuniJuuyou[Siro_Kuni_Get(c)].mark : -1;
}

}  // namespace

int16_t Jinji_AiKyojouFrontSiro_Choose(uint8_t clan, int16_t general)
{
    return OtherSiro_Pick(clan, general, ObjectiveWithin30_Key);
}

int16_t Jinji_AiKyojouRearSiro_Choose(uint8_t clan, int16_t general)
{
    return OtherSiro_Pick(clan, general, FrontKuniRank_Key);
}

namespace {

void Kyojou_Run(uint8_t clan, int front)
{
    // The checks run in order: level 2 or more, the price, an objective for the front variant,
    // then a non-empty candidate list.
    if (g_Daimyouke[clan].level < 2) return;
    if (!AiFief_Share_Covers(clan, kKyojouId)) return;
    if (front && !Daimyouke_Objective_Has(clan)) return;
    Jinji_Busho_List(clan, s_list, kKyojouId);
    if (s_list[0] == -1) return;
    // The route cache scope encloses every route lookup of the choice and is closed before the
    // command runs.
    Siro_AiRouteCache_Begin();
    const int16_t g = front ? Jinji_AiKyojouFront_Choose(clan, s_list) : Jinji_AiKyojouRear_Choose(clan, s_list);
    const int16_t c = g == -1 ? int16_t{-1}
                      : front ? Jinji_AiKyojouFrontSiro_Choose(clan, g)
                              : Jinji_AiKyojouRearSiro_Choose(clan, g);
    Siro_AiRouteCache_End();
    if (c == -1) return;
    // Castle and general are set before the residence command is executed.
    AiFief_SiroA_Set(c);
    AiFief_Acting_Set(g);
    Jinji_Ai_Execute(kKyojouId);
}

}  // namespace

void Jinji_AiKyojouFront_Decide(uint8_t clan)
{
    if (AiFief_Clan_Check(clan, "Jinji_AiKyojouFront_Decide: clan out of range")) Kyojou_Run(clan, 1);
}

void Jinji_AiKyojouRear_Decide(uint8_t clan)
{
    if (AiFief_Clan_Check(clan, "Jinji_AiKyojouRear_Decide: clan out of range")) Kyojou_Run(clan, 0);
}

// ---- fief transfers ---------------------------------------------------------------------------

int16_t Daimyouke_NearestObjective_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT) return -1;
    int16_t objectives[7];
    Daimyouke_Objectives_List(clan, objectives);
    int16_t best = -1;
    int8_t bestDistance = 0;
    // Ties keep the earlier slot. The objective list ends at -1, so -1 means the clan has no
    // objective.
    for (int16_t o : objectives) {
        if (o == -1) break;
        const int8_t d = Siro_AiRoute_Get(castle, o, clan);
        if (best == -1 || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

// Checks his castles not under siege, home included. Gives 1 when none of them reaches an
// objective within 40, and also when he holds no such castle.
int Busho_CutOffFromObjectives_Test(uint8_t clan, int16_t general)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    Own_Siro_Get(general, 1);
    for (int16_t c : s_castles) {
        if (c == -1) break;
        if (Objective_Distance(clan, c) < 41) return 0;
    }
    return 1;
}

// 1 when his home reaches its nearest objective within 40 but some other castle of his does not.
int Busho_PartlyCutOff_Test(uint8_t clan, int16_t general)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    const int16_t home = g_Busho[general].homeCastle;
    const int16_t o = Daimyouke_NearestObjective_Get(clan, home);
    if (o == -1 || Siro_AiRoute_Get(home, o, clan) >= 41) return 0;
    Own_Siro_Get(general, 0);
    for (int16_t c : s_castles) {
        if (c == -1) break;
        if (Siro_AiRoute_Get(c, o, clan) >= 41) return 1;
    }
    return 0;
}

namespace {

// Kind of the last transfer choice: 0 none, 1 all castles cut off, 2 only some.
uint8_t s_kind;

int Tenpou_Admit(uint8_t clan, int16_t g)
{
    if (g_Busho[g].jinjiRole != 1) return 0;
    return Busho_PartlyCutOff_Test(clan, g) || Busho_CutOffFromObjectives_Test(clan, g);
}

int TenpouKuni_Admit(uint8_t clan, int16_t g)
{
    const int8_t role = g_Busho[g].jinjiRole;
    if (role != 0 && role != 2) return 0;
    return !Daimyouke_Objective_Has(clan) || Busho_CutOffFromObjectives_Test(clan, g);
}

}  // namespace

int16_t Jinji_AiTenpou_Choose(uint8_t clan, std::span<const int16_t> list, uint8_t* kind)
{
    if (clan >= CLAN_COUNT) return -1;
    const int16_t g = AiFief_BestScore_Pick(list, Tenpou_Admit, clan);
    // Partly cut off needs a home within 40, while cut off needs every castle beyond 40, so a
    // general is never both.
    s_kind = g == -1 ? 0 : Busho_PartlyCutOff_Test(clan, g) ? 2 : 1;
    if (kind) *kind = s_kind;
    return g;
}

// Copies the list into siroListA (which 0) or siroListB, up to CW_SIRO_MAX entries, stopping at
// the first -1. Example: {4, -1, 9} gives {4, -1, -1, ...} with a count of 1.
void Jinji_AiTenpouList_Set(uint8_t which, std::span<const int16_t> list)
{
    // The work area is packed: its lists are written entry by entry, never through a pointer.
    CommandWork& w = g_CommandWork;
    int16_t n = 0;
    for (int16_t i = 0; i < CW_SIRO_MAX; ++i) {
        const int16_t c = static_cast<size_t>(i) < list.size() && n == i ? list[i] : int16_t{-1};
        if (c != -1) ++n;
        if (which == 0) w.siroListA[i] = c;
        else w.siroListB[i] = c;
    }
    if (which == 0) w.siroCountA = n;
    else w.siroCountB = n;
}

// Fills siroListA with the castles he gives up and returns their count. Kind 1 takes every castle
// not under siege, home included. Kind 2 takes only his other castles that cannot reach his home's
// nearest objective within 40.
int16_t Jinji_AiTenpouTaken_Set(uint8_t clan, int16_t general, uint8_t kind)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    if (kind == 1) {
        Own_Siro_Get(general, 1);
    } else if (kind == 2) {
        const int16_t o = Daimyouke_NearestObjective_Get(clan, g_Busho[general].homeCastle);
        Own_Siro_Get(general, 0);
        int n = 0;
        for (int16_t c : s_castles) {
            if (c == -1) break;
            if (Siro_AiRoute_Get(c, o, clan) >= 41) s_castles[n++] = c;
        }
        // Clears what the compaction left between the new end and the old terminator.
        for (int i = n; i < SIRO_COUNT && s_castles[i] != -1; ++i) s_castles[i] = -1;
    } else {
        Debug_Assert(kTenpouMiss);
        return 0;
    }
    Jinji_AiTenpouList_Set(0, s_castles);
    return g_CommandWork.siroCountA;
}

// The clan's directly held castles within route r of the castle, packed from entry 0, with the
// rest -1.
void Siro_List_NearKyoten(uint8_t clan, int16_t castle, int8_t r, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    if (clan >= CLAN_COUNT) return;
    Daimyouke_ChokkatsuList_Get(clan, out, 1);
    size_t n = 0;
    for (size_t i = 0; i < out.size() && out[i] != -1; ++i) {
        if (Siro_AiRoute_Get(out[i], castle, clan) <= r) out[n++] = out[i];
    }
    for (size_t i = n; i < out.size() && out[i] != -1; ++i) out[i] = -1;
}

void Siro_List_NearestCut(std::span<int16_t> list, int16_t n, int16_t centre)
{
    // Nothing happens when the list already holds n or fewer castles, or when n is negative.
    const int32_t count = List_S16_Count(list, static_cast<int32_t>(list.size()));
    if (count <= n || n < 0) return;
    // Distances are routed for the centre's owner; an invalid centre uses CLAN_NONE.
    const uint8_t owner = Siro_IsValid(centre) ? static_cast<uint8_t>(Clan_Index(g_Siro[centre].ownerClan)) : uint8_t{CLAN_NONE};
    const int32_t sorted = SortWork_S16_Begin(list, count);
    for (int32_t i = 0; i < sorted; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        e.id = list[i];
        e.key[0] = static_cast<uint32_t>(Siro_AiRoute_Get(centre, list[i], owner));
    }
    SortWork_S16_Finish(1, 1, list);
    // After the sort by route distance from the centre, entries from n on are cleared.
    for (int32_t i = n; i < count; ++i) list[i] = -1;
}

// Writes siroListB and returns 1 on success. Kind 1 tries each listed objective in turn, kind 2
// only the home's nearest, each at radii 10, 20 and 30. Example: n = 3, with two castles within 10
// and five within 20; the five are cut to the 3 nearest.
int Jinji_AiTenpouGiven_Set(uint8_t clan, int16_t general, uint8_t kind, int16_t n)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    int16_t centres[7];
    if (kind == 1) {
        Daimyouke_Objectives_List(clan, centres);
    } else if (kind == 2) {
        for (int16_t& c : centres) c = -1;
        centres[0] = Daimyouke_NearestObjective_Get(clan, g_Busho[general].homeCastle);
    } else {
        return 0;
    }
    for (int16_t o : centres) {
        if (o == -1) break;
        for (int8_t r : kRadii) {
            Siro_List_NearKyoten(clan, o, r, s_given);
            if (List_S16_Count(s_given, SIRO_COUNT) < n) continue;
            Siro_List_NearestCut(s_given, n, o);
            Jinji_AiTenpouList_Set(1, s_given);
            return 1;
        }
    }
    return 0;
}

// Chooses the new residence: the most valuable castle that Tenpou_Residence_Allowed permits. It
// looks in siroListB and, for kind 2, among his own castles left out of siroListA. The first of
// equals wins, and -1 goes into targetChoice when none qualifies.
void Jinji_AiTenpouKyojou_Set(int16_t general, uint8_t kind)
{
    CommandWork& w = g_CommandWork;
    int16_t best = -1;
    uint32_t bestValue = 0;
    auto consider = [&](int16_t c) {
        if (!Tenpou_Residence_Allowed(general, c)) return;
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Get(c));
        if (best == -1 || v > bestValue) {
            best = c;
            bestValue = v;
        }
    };
    if (kind == 2 && Busho_IsValid(general)) {
        Own_Siro_Get(general, 1);
        for (int16_t c : s_castles) {
            if (c == -1) break;
            bool taken = false;
            for (int16_t i = 0; i < w.siroCountA && i < CW_SIRO_MAX && !taken; ++i) taken = w.siroListA[i] == c;
            if (!taken) consider(c);
        }
    }
    for (int16_t i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) consider(w.siroListB[i]);
    w.targetChoice = best;
}

int16_t Jinji_AiTenpouKuni_Choose(uint8_t clan, std::span<const int16_t> list)
{
    return clan < CLAN_COUNT ? AiFief_BestScore_Pick(list, TenpouKuni_Admit, clan) : int16_t{-1};
}

uint8_t Jinji_AiTenpouKuni_Get(uint8_t clan, int16_t n)
{
    if (clan >= CLAN_COUNT) return KUNI_NONE;
    const Daimyouke& d = g_Daimyouke[clan];
    int16_t counts[KUNI_COUNT] = {};
    int16_t m = 0;
    bool anyFront = false;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        if (d.frontKuni[p] != 1) continue;
        anyFront = true;
        counts[p] = static_cast<int16_t>(Kuni_ChokkatsuList_Get(clan, p, std::span<int16_t>(s_given, 30), 1));
        if (counts[p] > m) m = counts[p];
    }
    // No province is chosen when the clan has no front province, holds no castle in any, or holds
    // fewer than n in the fullest. At most 30 castles per province are counted.
    if (!anyFront || m == 0 || m < n) return KUNI_NONE;
    uint8_t best = KUNI_NONE;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        if (d.frontKuni[p] != 1 || counts[p] != m) continue;
        // Among the fullest front provinces the lowest mark wins, the first on equal marks.
        // Example: provinces 4 and 9 with 3 castles each and marks 2 and 1 give 9.
        if (best == KUNI_NONE || d.kuniJuuyou[p].mark < d.kuniJuuyou[best].mark) best = p;
    }
    return best;
}

void Jinji_AiTenpouKuniGiven_Set(uint8_t clan, uint8_t kuni, int16_t n)
{
    // siroListB gets the province's directly held castles, cut to n by castle level when there are
    // more.
    List_S16_Fill(s_given, -1, SIRO_COUNT);
    if (clan < CLAN_COUNT && Kuni_IsValid(kuni)) {
        const std::span<int16_t> list(s_given, 30);
        const int32_t count = Kuni_ChokkatsuList_Get(clan, kuni, list, 1);
        if (count > n && n >= 0) {
            const int32_t sorted = SortWork_S16_Begin(list, count);
            for (int32_t i = 0; i < sorted; ++i) {
                g_SortWork.entries[i].id = list[i];
                g_SortWork.entries[i].key[0] = g_Siro[list[i]].level;
            }
            SortWork_S16_Finish(0, 1, list);
            for (int32_t i = n; i < count; ++i) list[i] = -1;
        }
    }
    Jinji_AiTenpouList_Set(1, s_given);
}

namespace {

// The gate both transfers share: level 3, the price (when asked), the candidates, a castle
// held directly by the head.
bool Tenpou_Gate(uint8_t clan, int costGate, int objectives)
{
    if (g_Daimyouke[clan].level < 3) return false;
    if (costGate && !AiFief_Share_Covers(clan, kTenpouId)) return false;
    if (objectives && !Daimyouke_Objective_Has(clan)) return false;
    Jinji_Busho_List(clan, s_list, kTenpouId);
    if (s_list[0] == -1) return false;
    // Leaves the clan's directly held castles in s_castles; the later steps overwrite them.
    return Daimyouke_ChokkatsuList_Get(clan, s_castles, 1) != 0;
}

}  // namespace

// The steps run in order: general and kind, siroListA of castles to give up, siroListB of castles
// to receive, then the residence. The command runs only when siroListB was filled.
void AiFief_Tenpou_Run(uint8_t clan, int costGate)
{
    if (!Tenpou_Gate(clan, costGate, 1)) return;
    Siro_AiRouteCache_Begin();
    uint8_t kind = 0;
    const int16_t g = Jinji_AiTenpou_Choose(clan, s_list, &kind);
    // A lord whose castles are all under siege has nothing to give up: no transfer.
    const int16_t n = g == -1 ? int16_t{0} : Jinji_AiTenpouTaken_Set(clan, g, kind);
    // No castles to give up means no search for castles to receive.
    const int given = n > 0 && Jinji_AiTenpouGiven_Set(clan, g, kind, n);
    if (given) Jinji_AiTenpouKyojou_Set(g, kind);
    Siro_AiRouteCache_End();
    if (!given) return;
    AiFief_Acting_Set(g);
    Jinji_Ai_Execute(kTenpouId);
}

void Jinji_AiTenpou_Decide(uint8_t clan)
{
    if (AiFief_Clan_Check(clan, "Jinji_AiTenpou_Decide: clan out of range")) AiFief_Tenpou_Run(clan, 1);
}

void Jinji_AiTenpouKuni_Decide(uint8_t clan)
{
    if (!AiFief_Clan_Check(clan, "Jinji_AiTenpouKuni_Decide: clan out of range")) return;
    // The same gate without the objective test. The general here always gives up all his castles
    // (kind 1) and receives n castles of one front province.
    if (!Tenpou_Gate(clan, 1, 0)) return;
    Siro_AiRouteCache_Begin();
    const int16_t g = Jinji_AiTenpouKuni_Choose(clan, s_list);
    const int16_t n = g == -1 ? int16_t{0} : Jinji_AiTenpouTaken_Set(clan, g, 1);
    const uint8_t kuni = n > 0 ? Jinji_AiTenpouKuni_Get(clan, n) : uint8_t{KUNI_NONE};
    Siro_AiRouteCache_End();
    if (kuni == KUNI_NONE) return;
    Jinji_AiTenpouKuniGiven_Set(clan, kuni, n);
    Jinji_AiTenpouKyojou_Set(g, 1);
    AiFief_Acting_Set(g);
    Jinji_Ai_Execute(kTenpouId);
}
