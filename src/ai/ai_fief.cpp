// A computer clan's castle lords near the objective castles, the searches the residence and
// fief-transfer deciders share, and the order of those deciders in the personnel turn.
#include "ai/ai_fief.h"

#include "ai/ai_clan_lists.h"
#include "ai/ai_fief_work.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "tables/busho_ability.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// The value an objective slot holds when it is closed; the objective list skips it just as it
// skips -1.
constexpr int16_t kClosedSlot = 999;
// The distance given to a pair with no route; it is above every radius in kRadii, so with the
// strict "below r" tests such castles never count as near.
constexpr int8_t kNoRoute = 41;
// The searches try 10, then 20, then 30 and stop at the first radius that yields a castle, so a
// castle at distance 15 is found on the second pass.
constexpr int8_t kRadii[3] = {10, 20, 30};
// The personnel command id that every castle-lord appointment here is priced, applied and tallied
// under.
constexpr uint8_t kJoushuId = 10;

// ---- the route cache: one open-addressed table, valid for one generation
constexpr int kCacheSize = 8192;

// One remembered distance. The pair and the clan are stored whole and compared on lookup, so two
// keys that share a slot are never confused; the later one simply overwrites.
struct RouteCacheEntry {
    uint32_t generation;  // 0 never valid
    int16_t a;
    int16_t b;
    uint8_t clan;
    int8_t distance;
};

// Stale entries are never cleared one by one: a new generation in Begin makes every older stamp
// miss.
RouteCacheEntry s_routeCache[kCacheSize];
// Starts at 0 and the zero-initialised entries carry 0, so nothing matches before the first Begin
// raises it to 1.
uint32_t s_generation = 0;
// Nesting depth of Begin/End; at 0 the cache is off and every lookup searches again.
int32_t s_cacheDepth = 0;

// The key packs a, b and clan (a negative castle becomes 65535 through the unsigned cast). The
// shift by 19 keeps the top 13 bits of the 32-bit product, giving a slot in 0..8191, which matches
// kCacheSize.
uint32_t Cache_Slot(int16_t a, int16_t b, uint8_t clan)
{
    const uint32_t key = (static_cast<uint32_t>(static_cast<uint16_t>(a)) * 600u +
                          static_cast<uint16_t>(b)) * 131u + clan;
    return (key * 2654435761u) >> 19;  // 13 bits
}

int8_t Route_Search(int16_t a, int16_t b, uint8_t clan)
{
    // Every result above 41 collapses to 41, so 12 stays 12 while 50 or 255 become 41.
    const uint8_t d = Siro_RouteDistance_Min(a, b, clan);
    // 255 (a clan without head) means no route here; it never reads as -1.
    return d > static_cast<uint8_t>(kNoRoute) ? kNoRoute : static_cast<int8_t>(d);
}

// Scratch lists shared by the searches below. Nearest_HeadSiro and the lord tests each refill
// s_heads, so no caller may rely on its contents after calling one of them.
int16_t s_heads[SIRO_COUNT];
int16_t s_own[SIRO_COUNT];

}  // namespace

// ---- shared helpers -----------------------------------------------------------------------

int32_t Busho_AiScore_Get(int16_t general)
{
    // Example: 武勇 70, 統率 60, 知謀 50 and 政治 80 give 2 x 180 + 80 = 440.
    if (!Busho_IsValid(general)) return 0;
    return 2 * (Busho_Ability_Get(general, AbilityKind::Buyu) + Busho_Ability_Get(general, AbilityKind::Tosotsu) +
                Busho_Ability_Get(general, AbilityKind::Chibo)) +
           Busho_Ability_Get(general, AbilityKind::Seiji);
}

void Daimyouke_Objectives_List(uint8_t clan, std::span<int16_t, 7> out)
{
    // Filled first so a clan out of range returns an all -1 list.
    for (int16_t& s : out) s = -1;
    if (clan >= CLAN_COUNT) return;
    int n = 0;
    // Held slots are packed to the front in slot order; slots {-1, 5, 999, 12, ...} give {5, 12,
    // -1, ...}.
    for (int16_t s : g_Daimyouke[clan].mokuhyouJou) {
        if (s != -1 && s != kClosedSlot) out[n++] = s;
    }
}

int8_t Siro_AiRoute_Get(int16_t a, int16_t b, uint8_t clan)
{
    // Outside a Begin/End pair nothing is remembered.
    if (s_cacheDepth == 0) return Route_Search(a, b, clan);
    RouteCacheEntry& e = s_routeCache[Cache_Slot(a, b, clan)];
    if (e.generation == s_generation && e.a == a && e.b == b && e.clan == clan) return e.distance;
    // On a miss or a collision the slot takes the new pair and its fresh search result.
    e = RouteCacheEntry{s_generation, a, b, clan, Route_Search(a, b, clan)};
    return e.distance;
}

void Siro_AiRouteCache_Begin()
{
    // Only the outermost Begin starts a new generation; nested ones only deepen the count, so an
    // inner pair keeps the outer pair's entries.
    if (s_cacheDepth++ > 0) return;
    // After the counter wraps, old stamps could match again, so every entry is reset to the
    // never-valid 0 and counting restarts at 1.
    if (++s_generation == 0) {  // wrapped: forget every entry
        for (RouteCacheEntry& e : s_routeCache) e.generation = 0;
        s_generation = 1;
    }
}

void Siro_AiRouteCache_End()
{
    // An End without a Begin is ignored. Entries outlive End but go stale at the next outermost
    // Begin.
    if (s_cacheDepth > 0) --s_cacheDepth;
}

void Busho_Yorioya_Detach(int16_t general)
{
    if (!Busho_IsValid(general)) return;
    const int16_t patron = g_Busho[general].yorioya;
    // Without a valid patron nothing changes.
    if (Busho_IsValid(patron)) Busho_Yoriki_Remove(patron, general);
}

// ---- the work area and the budget -------------------------------------------------------------

int AiFief_Clan_Check(uint8_t clan, const char* who)
{
    if (clan < CLAN_COUNT) return 1;
    Debug_Assert(who);
    return 0;
}

// The price is set first because cpCost and amount only hold it after Jinji_Cost_SetFor. Share 1
// is the personnel share, and both money values are widened to 64 bits before comparing.
int AiFief_Share_Covers(uint8_t clan, uint8_t id)
{
    Jinji_Cost_SetFor(clan, id);
    const Daimyouke& d = g_Daimyouke[clan];
    return d.cpShares[1] >= g_CommandWork.cpCost &&
           static_cast<int64_t>(d.commandMoney) >= static_cast<int64_t>(g_ListWidget.amount);
}

void AiFief_Acting_Set(int16_t general)
{
    CommandWork& w = g_CommandWork;
    // A one-general list at row 0; Jinji_Ai_Execute reads its acting general from this row.
    w.bushoListA[0] = general;
    w.bushoCountA = 1;
    w.bushoRow = 0;
}

void AiFief_SiroA_Set(int16_t castle)
{
    CommandWork& w = g_CommandWork;
    // A one-castle list A with its row at 0.
    w.siroListA[0] = castle;
    w.siroCountA = 1;
    w.siroRowA = 0;
}

void AiFief_SiroB_Set(int16_t castle)
{
    CommandWork& w = g_CommandWork;
    // The castle-lord appointments place their chosen castle here before applying the command.
    w.siroListB[0] = castle;
    w.siroCountB = 1;
    w.siroRowB = 0;
}

// Walks the list up to the first -1, skips invalid generals and those admit refuses, and keeps the
// highest score. The strict > keeps the earliest of equal scores: 300, 350, 350 picks the second.
int16_t AiFief_BestScore_Pick(std::span<const int16_t> list, int (*admit)(uint8_t, int16_t), uint8_t clan)
{
    int16_t best = -1;
    int32_t bestScore = -1;
    for (int16_t g : list) {
        if (g == -1) break;
        if (!Busho_IsValid(g) || !admit(clan, g)) continue;
        const int32_t score = Busho_AiScore_Get(g);
        if (best == -1 || score > bestScore) {
            best = g;
            bestScore = score;
        }
    }
    return best;
}

// ---- castle searches --------------------------------------------------------------------------

int Busho_SiroNearObjective_Test(uint8_t clan, std::span<const int16_t> castles, int16_t objective, int8_t r)
{
    for (int16_t c : castles) {
        if (c == -1) break;
        // Strict: a castle exactly at distance r does not count.
        if (Siro_AiRoute_Get(c, objective, clan) < r) return 1;
    }
    return 0;
}

void Siro_List_NearFilter(uint8_t clan, std::span<int16_t> castles, int16_t objective, int8_t r)
{
    size_t n = 0;
    // Compacts in place and keeps the order of the survivors.
    for (size_t i = 0; i < castles.size() && castles[i] != -1; ++i) {
        if (Siro_AiRoute_Get(castles[i], objective, clan) < r) castles[n++] = castles[i];
    }
    // Only the old tail up to the first -1 is cleared; anything beyond it is left untouched.
    for (size_t i = n; i < castles.size() && castles[i] != -1; ++i) castles[i] = -1;
}

namespace {

// Of the head's castles (filter 3) within r of the objective: the nearest, among equals the
// least valuable (the first of complete equals); -1 when none.
int16_t Nearest_HeadSiro(uint8_t clan, int16_t objective, int8_t r)
{
    // Overwrites s_heads.
    Daimyouke_ChokkatsuList_Get(clan, s_heads, 3);
    Siro_List_NearFilter(clan, s_heads, objective, r);
    int16_t best = -1;
    int8_t bestDistance = 0;
    uint32_t bestValue = 0;
    for (int16_t c : s_heads) {
        if (c == -1) break;
        // Distances are asked again here; inside a Begin/End pair they come from the cache.
        const int8_t d = Siro_AiRoute_Get(c, objective, clan);
        const uint32_t v = static_cast<uint32_t>(Siro_Value_Get(c));
        // Ties on distance go to the lower value: two castles at 8 with values 500 and 300 yield
        // the 300 one.
        if (best == -1 || d < bestDistance || (d == bestDistance && v < bestValue)) {
            best = c;
            bestDistance = d;
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

int16_t Jinji_AiFrontSiro_Find(uint8_t clan, int8_t r)
{
    if (clan >= CLAN_COUNT) return -1;
    // Seven entries, the size the objective list takes.
    int16_t objectives[7];
    Daimyouke_Objectives_List(clan, objectives);
    int16_t found = -1;
    for (int16_t o : objectives) {
        if (o == -1) break;
        const int16_t c = Nearest_HeadSiro(clan, o, r);
        if (c != -1) found = c;  // a later objective wins
    }
    return found;
}

int16_t Jinji_AiFrontSiroNear_Find(uint8_t clan, int16_t general, int8_t r)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return -1;
    int16_t objectives[7];
    Daimyouke_Objectives_List(clan, objectives);
    Busho_JoushuSiroList_Get(general, s_own);
    int16_t found = -1;
    for (int16_t o : objectives) {
        if (o == -1) break;
        // The general's own castles only decide which objectives count; the head castle is then
        // sought within 30, whatever r is.
        if (!Busho_SiroNearObjective_Test(clan, s_own, o, r)) continue;
        const int16_t c = Nearest_HeadSiro(clan, o, 30);
        if (c != -1) found = c;
    }
    return found;
}

int16_t Jinji_AiFrontSiro_Search(uint8_t clan)
{
    for (int8_t r : kRadii) {
        const int16_t c = Jinji_AiFrontSiro_Find(clan, r);
        if (c != -1) return c;
    }
    return -1;
}

int16_t Jinji_AiFrontSiroNear_Search(uint8_t clan, int16_t general)
{
    for (int8_t r : kRadii) {
        const int16_t c = Jinji_AiFrontSiroNear_Find(clan, general, r);
        if (c != -1) return c;
    }
    return -1;
}

int16_t Jinji_AiJoushuSiro_Choose(uint8_t clan, int16_t general)
{
    // A general who already lords a castle first gets a front castle near his own; if none is
    // found, or he lords none, the clan-wide search decides.
    if (Siro_Scope_Count(SIROSCOPE_LORD, general) > 0) {
        const int16_t c = Jinji_AiFrontSiroNear_Search(clan, general);
        if (c != -1) return c;
    }
    return Jinji_AiFrontSiro_Search(clan);
}

// ---- lord tests -------------------------------------------------------------------------------

void Jinji_AiJoushuSiro_Filter(int16_t general, std::span<int16_t> castles)
{
    // With an invalid general the stipend is 0, so every valid castle passes.
    const uint32_t stipend = Busho_IsValid(general) ? static_cast<uint32_t>(g_Busho[general].stipend) : 0;
    size_t n = 0;
    for (size_t i = 0; i < castles.size() && castles[i] != -1; ++i) {
        const int16_t c = castles[i];
        if (Siro_IsValid(c) && static_cast<uint32_t>(g_Siro[c].kokudaka) >= stipend) castles[n++] = c;
    }
    for (size_t i = n; i < castles.size() && castles[i] != -1; ++i) castles[i] = -1;
}

int Jinji_AiJoushuBalance_Test(uint8_t clan, int16_t general)
{
    if (clan >= CLAN_COUNT) return 0;
    const int32_t own = Siro_Scope_Count(SIROSCOPE_LORD, general);
    const int32_t head = Siro_Scope_Count(SIROSCOPE_LORD, g_Daimyouke[clan].toushu);
    // That is, own + 2 <= head: with the head lording 5 castles, a general lording 3 passes (4 <=
    // 4) and one lording 4 fails (5 <= 4).
    return own + 1 <= head - 1 ? 1 : 0;
}

int Jinji_AiJoushuClan_Test(uint8_t clan)
{
    // Without an objective castle there is no front to staff.
    if (!Daimyouke_Objective_Has(clan)) return 0;
    Jinji_JoushuSiro_List(clan, s_heads);
    return s_heads[0] != -1 ? 1 : 0;
}

int Jinji_AiJoushuBusho_Test(uint8_t clan, int16_t general)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(general)) return 0;
    const Busho& b = g_Busho[general];
    // A general of samurai post who has no group needs a free group record; when none is left he
    // is refused.
    if (b.post == POST_SAMURAI && !Group_IsValid(b.group) && BushoGroup_FreeSlot_Find() == -1) return 0;
    if (!Jinji_Joushu_Eligible(general)) return 0;
    Jinji_JoushuSiro_List(clan, s_heads);
    // Leaves s_heads holding only the castles this general's stipend reaches.
    Jinji_AiJoushuSiro_Filter(general, s_heads);
    if (s_heads[0] == -1) return 0;
    return Jinji_AiJoushuBalance_Test(clan, general);
}

// ---- candidates -------------------------------------------------------------------------------

namespace {

int16_t s_pool[BUSHO_COUNT];

// True for a member of a samurai group whose head is someone else.
bool In_OtherHeadedBand(int16_t g)
{
    const int16_t grp = g_Busho[g].group;
    return Group_IsValid(grp) && g_BushoGroup[grp].kind == GROUPKIND_SAMURAI && g_BushoGroup[grp].head != g;
}

// Admits candidates for a first castle: not the head, role 1, 3 or 4, of samurai post, and not led
// by another band head.
int New_Admit(uint8_t clan, int16_t g)
{
    const Busho& b = g_Busho[g];
    const int8_t role = b.jinjiRole;
    return g != g_Daimyouke[clan].toushu && (role == 1 || role == 3 || role == 4) && b.post == POST_SAMURAI &&
           !In_OtherHeadedBand(g);
}

// Admits candidates for a further castle: not the head, role 1 or 3, and lording exactly 1 or 2
// castles.
int More_Admit(uint8_t clan, int16_t g)
{
    const int8_t role = g_Busho[g].jinjiRole;
    const uint16_t lorded = Siro_Scope_Count(SIROSCOPE_LORD, g);
    return g != g_Daimyouke[clan].toushu && (role == 1 || role == 3) && (lorded == 1 || lorded == 2);
}

}  // namespace

int16_t Jinji_AiJoushuNew_Choose(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    Daimyouke_DirectBushoList_Get(clan, s_pool);
    return AiFief_BestScore_Pick(s_pool, New_Admit, clan);
}

int16_t Jinji_AiJoushuMore_Choose(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    Daimyouke_DirectBushoList_Get(clan, s_pool);
    return AiFief_BestScore_Pick(s_pool, More_Admit, clan);
}

// ---- deciders ---------------------------------------------------------------------------------

int Jinji_AiJoushu_Decide(uint8_t clan, int16_t busho, int32_t& budget)
{
    // Returns 1 when appointed, 0 when the budget or the command money falls short, and 2 when
    // there is nothing to do or the appointment is refused.
    if (clan >= CLAN_COUNT || !Busho_IsValid(busho)) {
        Debug_Assert("Jinji_AiJoushu_Decide: clan or general out of range");
        return 2;
    }
    if (In_OtherHeadedBand(busho)) return 2;
    Jinji_Cost_SetFor(clan, kJoushuId);
    Daimyouke& d = g_Daimyouke[clan];
    // The gate uses the caller's running CP budget, not the share itself; the share is still
    // charged below.
    if (budget < g_CommandWork.cpCost || static_cast<int64_t>(d.commandMoney) < g_ListWidget.amount) return 0;
    Siro_AiRouteCache_Begin();
    const int16_t castle = Jinji_AiJoushuClan_Test(clan) && Jinji_AiJoushuBusho_Test(clan, busho)
                               ? Jinji_AiJoushuSiro_Choose(clan, busho)
                               : int16_t{-1};
    Siro_AiRouteCache_End();
    if (castle == -1) return 2;
    AiFief_SiroB_Set(castle);
    AiFief_Acting_Set(busho);
    // A refused appointment changes nothing: nothing is charged, nobody is marked.
    if (!Jinji_Effect_Apply(clan, kJoushuId)) {
        Debug_Assert("Jinji_AiJoushu_Decide: the appointment was refused");
        return 2;
    }
    Busho& b = g_Busho[busho];
    b.acted = 3;
    if (b.jinjiRole == 3) b.jinjiRole = 1;
    // Priced again after the effect, so the charge uses the price the effect leaves.
    Jinji_Cost_SetFor(clan, kJoushuId);
    const int32_t cp = g_CommandWork.cpCost;
    Sat_U8_SubFloor(d.cpShares[1], cp, 0);
    // The caller's budget falls with the share and never goes below 0.
    budget = budget > cp ? budget - cp : 0;
    Sat_U32_SubFloor(d.commandMoney, g_ListWidget.amount, 0);
    CommandTally_Add(kJoushuId);
    return 1;
}

// The new lord (more 0) and the further castle (more 1), with or without the cost gate (the
// Honganji's).
void AiFief_Joushu_Run(uint8_t clan, int costGate, int more)
{
    // Checks affordability before any search; the charge itself happens inside Jinji_Ai_Execute.
    if (costGate && !AiFief_Share_Covers(clan, kJoushuId)) return;
    Siro_AiRouteCache_Begin();
    int16_t g = -1, castle = -1;
    if (Jinji_AiJoushuClan_Test(clan)) {
        g = more ? Jinji_AiJoushuMore_Choose(clan) : Jinji_AiJoushuNew_Choose(clan);
        if (g != -1 && Jinji_AiJoushuBusho_Test(clan, g))
            castle = more ? Jinji_AiFrontSiroNear_Search(clan, g) : Jinji_AiFrontSiro_Search(clan);
    }
    Siro_AiRouteCache_End();
    if (castle == -1) return;
    AiFief_SiroB_Set(castle);
    AiFief_Acting_Set(g);
    // A refused appointment leaves the general with his patron and his role.
    if (!Jinji_Ai_Execute(kJoushuId)) return;
    if (!more) Busho_Yorioya_Detach(g);
    int8_t& role = g_Busho[g].jinjiRole;
    // Role 3 always becomes 1; role 4 becomes 1 only for a general's first castle.
    if (role == 3 || (role == 4 && !more)) role = 1;
}

void Jinji_AiJoushuNew_Decide(uint8_t clan)
{
    if (AiFief_Clan_Check(clan, "Jinji_AiJoushuNew_Decide: clan out of range")) AiFief_Joushu_Run(clan, 1, 0);
}

void Jinji_AiJoushuMore_Decide(uint8_t clan)
{
    if (AiFief_Clan_Check(clan, "Jinji_AiJoushuMore_Decide: clan out of range")) AiFief_Joushu_Run(clan, 1, 1);
}

void Jinji_AiFief_Run(uint8_t clan)
{
    if (!AiFief_Clan_Check(clan, "Jinji_AiFief_Run: clan out of range")) return;
    // Order matters: each decider reads the castles and lords as the previous one left them, and
    // the further-castle appointment runs last.
    Jinji_AiJoushuNew_Decide(clan);
    Jinji_AiKyojouFront_Decide(clan);
    Jinji_AiKyojouRear_Decide(clan);
    Jinji_AiTenpou_Decide(clan);
    Jinji_AiTenpouKuni_Decide(clan);
    Jinji_AiJoushuMore_Decide(clan);
}
