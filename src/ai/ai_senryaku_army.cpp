// The campaign plan's measures and generals: march cost, force, defence score, the candidate
// generals and their distribution over the plan entries.
#include "ai/ai_senryaku_army.h"

#include <cmath>
#include <cstdint>

#include "command/command_work.h"
#include "diag/diag.h"
#include "diag/senryaku_plan.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"

namespace {

// ---- route answers remembered within one plan -----------------------------------------------
// Keys are (walk, from, to) for one clan; the table is emptied by a new stamp.
enum : int { kMemoSize = 1 << 15, kMemoLoadMax = kMemoSize * 3 / 4 };
// The walk kind is the first factor of a memo key, so the same pair of castles is remembered
// separately for each of the four route searches.
enum : uint8_t {
    kWalkLand, kWalkSea, kWalkLandNearest, kWalkSeaNearest,
};

// A slot counts as filled only while its stamp equals g_MemoStamp, so raising the stamp empties
// the whole table without touching the slots.
struct MemoSlot {
    uint32_t key;
    uint32_t stamp;
    uint8_t value;
};
MemoSlot g_Memo[kMemoSize];
uint32_t g_MemoStamp = 1;
// Live slots of the current stamp; inserts stop at kMemoLoadMax (24576 of 32768), so a probe
// always meets an empty slot and ends.
int g_MemoUsed = 0;
int g_MemoActive = 0;
int g_MemoOn = 1;
uint8_t g_MemoClan = CLAN_NONE;

// Kinds other than the first three all run the nearest sea search.
uint8_t Walk_Run(uint8_t walk, int16_t from, int16_t to, uint8_t clan)
{
    switch (walk) {
    case kWalkLand: return Siro_Route_CostLand(from, to, clan);
    case kWalkSea: return Siro_Route_CostSea(from, to, clan);
    case kWalkLandNearest: return Siro_Route_CostLandNearest(from, to, clan);
    default: return Siro_Route_CostSeaNearest(from, to, clan);
    }
}

// Open addressing with linear probing. The memo is bypassed while no plan is active, when turned
// off, for another clan, or for an invalid castle; the last check keeps `from` and `to` below
// SIRO_COUNT, so distinct triples give distinct keys.
uint8_t Walk_Get(uint8_t walk, int16_t from, int16_t to, uint8_t clan)
{
    if (!g_MemoActive || !g_MemoOn || clan != g_MemoClan || !Siro_IsValid(from) || !Siro_IsValid(to))
        return Walk_Run(walk, from, to, clan);
    const uint32_t key = (static_cast<uint32_t>(walk) * SIRO_COUNT + static_cast<uint32_t>(from)) * SIRO_COUNT +
                         static_cast<uint32_t>(to);
    // Multiplicative hash: the top 15 bits of the 32-bit product, one index in 0..32767 for
    // kMemoSize = 1 << 15.
    uint32_t i = (key * 2654435761u) >> 17;
    for (;;) {
        MemoSlot& s = g_Memo[i];
        // A slot of an older stamp ends the chain; the answer is computed, and stored only while
        // under the load limit.
        if (s.stamp != g_MemoStamp) {
            const uint8_t v = Walk_Run(walk, from, to, clan);
            if (g_MemoUsed < kMemoLoadMax) {
                s = {key, g_MemoStamp, v};
                ++g_MemoUsed;
            }
            return v;
        }
        if (s.key == key) return s.value;
        // The mask wraps the probe because the size is a power of two.
        i = (i + 1) & (kMemoSize - 1);
    }
}

int InPlay(const Busho& b)
{
    return b.appeared == 1 && b.unplaced == 0 && b.dead == 0 && b.ryouyou == 0;
}

// The generals at castle x of the given kind, one pass over the roster for a few castles.
// Soldiers of clan `clan` (or of group `group`) in play at each listed castle.
struct CastleSoldiers {
    // At most ten castles; Add ignores a castle already listed and any beyond the tenth, and At
    // gives 0 for an unlisted castle.
    int16_t castle[10];
    int64_t soldiers[10];
    int n = 0;
    void Add(int16_t c)
    {
        for (int i = 0; i < n; ++i)
            if (castle[i] == c) return;
        if (n < 10) {
            castle[n] = c;
            soldiers[n++] = 0;
        }
    }
    int64_t At(int16_t c) const
    {
        for (int i = 0; i < n; ++i)
            if (castle[i] == c) return soldiers[i];
        return 0;
    }
};

// clanOrGroup: 0 all generals, 1 of clan `who`, 2 members of group `who`. noPatron: skip
// attached retainers.
void CastleSoldiers_Fill(CastleSoldiers& cs, int kind, int who, int noPatron)
{
    // Each matching general adds his soldiers to the slot of the castle he stands at; generals at
    // unlisted castles add nothing.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        // The clan or group first: it leaves out most of the roster with one test.
        if (kind == 1 && Clan_Index(b.clan) != who) continue;
        if (kind == 2 && b.group != who) continue;
        if (!InPlay(b)) continue;
        if (noPatron && b.yorioya != -1) continue;
        const int16_t at = Busho_Castle_Get(g);
        for (int i = 0; i < cs.n; ++i)
            if (cs.castle[i] == at) cs.soldiers[i] += b.heishi;
    }
}

// The sum of levy bases of the castles each general lords, one pass over the castles.
void LordLevy_Fill(int32_t out[BUSHO_COUNT])
{
    for (int g = 0; g < BUSHO_COUNT; ++g) out[g] = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const int16_t lord = g_Siro[c].lord;
        // Castles without a valid lord (such as -1) are skipped.
        if (Busho_IsValid(lord)) out[lord] += g_Siro[c].nouhei;
    }
}

// Own soldiers plus each valid attached retainer's, plus a levy the caller has already summed.
int Force_With(int16_t busho, int32_t lordLevy)
{
    const Busho& b = g_Busho[busho];
    int force = b.heishi;
    for (int16_t r : b.yoriki)
        if (Busho_IsValid(r)) force += g_Busho[r].heishi;
    return force + lordLevy;
}

// Candidate i lives at bushoListA[1500 + i].
int16_t Candidate(int i) { return g_CommandWork.bushoListA[SENRYAKU_CANDIDATE_FIRST + i]; }
void Candidate_Set(int i, int16_t busho) { g_CommandWork.bushoListA[SENRYAKU_CANDIDATE_FIRST + i] = busho; }

int Entry_Room(const SenryakuPlan& p, int limit)
{
    // Room while fewer than 12 and at most limit + 4. Example: limit 3 admits up to 8 generals,
    // since count 7 still passes and count 8 does not.
    return p.count < SENRYAKU_ENTRY_GENERALS && p.count <= limit + 4;
}

void Entry_Append(SenryakuPlan& p, int16_t busho)
{
    // A negative count is taken as empty; a full entry ignores the append.
    if (p.count < 0) p.count = 0;
    if (p.count >= SENRYAKU_ENTRY_GENERALS) return;
    p.busho[p.count++] = busho;
}

}  // namespace

// ---- route answers -----------------------------------------------------------------------------

void SenryakuRoute_Memo_Use(int on) { g_MemoOn = on != 0; }

// A new plan of the clan: everything remembered before is forgotten.
static void SenryakuRoute_Memo_Begin(uint8_t clan)
{
    ++g_MemoStamp;
    // After 2^32 plans the stamp wraps to 0; every slot is reset to 0 and the stamp restarts at 1,
    // so no old slot can match the live stamp.
    if (g_MemoStamp == 0) {
        for (MemoSlot& s : g_Memo) s.stamp = 0;
        g_MemoStamp = 1;
    }
    g_MemoUsed = 0;
    g_MemoClan = clan;
    g_MemoActive = 1;
}

// Until the next begin, every walk runs afresh.
void SenryakuRoute_Memo_End()
{
    g_MemoActive = 0;
    g_MemoClan = CLAN_NONE;
}

uint8_t SenryakuRoute_CostSea(int16_t from, int16_t to, uint8_t clan) { return Walk_Get(kWalkSea, from, to, clan); }
uint8_t SenryakuRoute_CostLand(int16_t from, int16_t to, uint8_t clan) { return Walk_Get(kWalkLand, from, to, clan); }

// ---- march cost --------------------------------------------------------------------------------

int8_t Siro_MarchCost_Get(int16_t a, int16_t b, int16_t general, uint8_t clan)
{
    if (!Siro_IsValid(a) || !Siro_IsValid(b)) return -1;
    // A target that is not among a's roads keeps distance 40, so only a route cost of 0 can pass;
    // with duplicate links the last one wins.
    int d = 40;
    for (const SiroLink& l : g_Siro[a].michi)
        if (l.neighbour == b) d = l.distance;
    // The route is measured from where the general stands, or from a when no general is given.
    const int16_t s = Busho_IsValid(general) ? Busho_Castle_Get(general) : a;
    if (!Siro_IsValid(s)) return -1;
    struct Walk {
        uint8_t walk;
        bool back;
    };
    static constexpr Walk kOrder[8] = {
        {kWalkLand, false}, {kWalkSea, false}, {kWalkLand, true}, {kWalkSea, true},
        {kWalkLandNearest, true}, {kWalkSeaNearest, true}, {kWalkLandNearest, false}, {kWalkSeaNearest, false},
    };
    // The first walk in this order whose cost plus the road distance stays within 0..40 decides.
    // Example: distance 15, land 30 gives 45 and is refused; sea 20 gives 35, returned.
    for (const Walk& w : kOrder) {
        const int cost = w.back ? Walk_Get(w.walk, b, s, clan) : Walk_Get(w.walk, s, b, clan);
        if (!SenryakuRoute_Accepted(cost)) continue;
        const int total = cost + d;
        if (total >= 0 && total <= 40) return static_cast<int8_t>(total);
    }
    return -1;
}

// ---- forces ------------------------------------------------------------------------------------

int Busho_Force_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    int32_t levy = 0;
    // One pass over all castles sums the levy of those he lords.
    for (const Siro& s : g_Siro)
        if (s.lord == busho) levy += s.nouhei;
    return Force_With(busho, levy);
}

uint16_t Busho_TroopsWithYoriki_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    int32_t total = b.heishi;
    // Clamped after each addition, so the total always fits the uint16 result.
    if (total > SENRYAKU_BUSHO_SOLDIERS_MAX) total = SENRYAKU_BUSHO_SOLDIERS_MAX;
    for (int16_t r : b.yoriki) {
        if (!Busho_IsValid(r)) continue;
        total += g_Busho[r].heishi;
        if (total > SENRYAKU_BUSHO_SOLDIERS_MAX) total = SENRYAKU_BUSHO_SOLDIERS_MAX;
    }
    return static_cast<uint16_t>(total);
}

uint16_t Siro_LevyAtCost_Get(int16_t castle, int cost)
{
    if (!Siro_IsValid(castle) || !SenryakuRoute_Accepted(cost)) return 0;
    // Example: levy base 1000 at cost 10 gives 1000 x 80 / 100 = 800; at cost 40 only 200.
    return static_cast<uint16_t>(static_cast<int32_t>(g_Siro[castle].nouhei) * (100 - 2 * cost) / 100);
}

// ---- defence score -------------------------------------------------------------------------

double Siro_DefenceScore_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) {
        Debug_Assert("Siro_DefenceScore_Get: no such castle");
        return 0.0;
    }
    const Siro& t = g_Siro[castle];
    CastleSoldiers cs;
    cs.Add(castle);
    // Clan-owned target: its own levy and soldiers in full, plus half of the levy and soldiers at
    // each neighbouring castle of the same clan. Example: 2000 + 3000 at the target and 1000 +
    // 1000 at one neighbour score 6000.
    if (!Clan_IsNone(t.ownerClan)) {
        const int owner = Clan_Index(t.ownerClan);
        for (const SiroLink& l : t.michi)
            if (Siro_IsValid(l.neighbour) && Clan_Index(g_Siro[l.neighbour].ownerClan) == owner) cs.Add(l.neighbour);
        // Only generals without a patron are counted.
        CastleSoldiers_Fill(cs, 1, owner, 1);
        int64_t near = 0;
        for (const SiroLink& l : t.michi) {
            const int16_t n = l.neighbour;
            if (!Siro_IsValid(n) || Clan_Index(g_Siro[n].ownerClan) != owner) continue;
            near += g_Siro[n].nouhei + cs.At(n);
        }
        return static_cast<double>(t.nouhei + cs.At(castle)) + static_cast<double>(near) / 2.0;
    }
    // Group-owned target: the levy of the group's castles in the target's province, the soldiers
    // of group generals at those castles, and the full levy and unattached soldiers of
    // neighbouring group castles.
    if (Group_IsValid(t.ownerGroup)) {
        const int16_t group = t.ownerGroup;
        // The group's castles in the target's province.
        int16_t first = 0, end = 0;
        // Without a valid province the range stays 0..0 and no castle is marked.
        if (Kuni_IsValid(t.kuni)) {
            first = g_MapLayout.SiroKuniRange[t.kuni].first;
            end = g_MapLayout.SiroKuniRange[t.kuni].end;
        }
        int64_t score = 0;
        int marked[SIRO_COUNT] = {};
        for (int16_t c = first; c < end && c < SIRO_COUNT; ++c) {
            if (c < 0 || g_Siro[c].ownerGroup != group) continue;
            marked[c] = 1;
            score += g_Siro[c].nouhei;
        }
        CastleSoldiers nb;
        for (const SiroLink& l : t.michi)
            if (Siro_IsValid(l.neighbour) && g_Siro[l.neighbour].ownerGroup == group) nb.Add(l.neighbour);
        CastleSoldiers_Fill(nb, 2, group, 1);
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            if (b.group != group || !InPlay(b)) continue;
            const int16_t at = Busho_Castle_Get(g);
            if (Siro_IsValid(at) && marked[at]) score += b.heishi;
        }
        for (const SiroLink& l : t.michi) {
            const int16_t n = l.neighbour;
            if (!Siro_IsValid(n) || g_Siro[n].ownerGroup != group) continue;
            score += g_Siro[n].nouhei + nb.At(n);
        }
        return static_cast<double>(score);
    }
    // Unowned target: its levy plus the soldiers of every unattached general in play there.
    CastleSoldiers_Fill(cs, 0, 0, 1);
    return static_cast<double>(t.nouhei + cs.At(castle));
}

// ---- candidates -------------------------------------------------------------------------------

void SenryakuPlan_Candidates_Build(uint8_t clan, uint8_t count)
{
    if (clan >= CLAN_COUNT || count > SENRYAKUPLAN_COUNT) {
        Debug_Assert("SenryakuPlan_Candidates_Build: bad clan or count");
        return;
    }
    // The memo stays on through distribution and launch; it is ended here only when no candidate
    // is found.
    SenryakuRoute_Memo_Begin(clan);
    for (int i = 0; i < SENRYAKU_CANDIDATE_MAX; ++i) Candidate_Set(i, -1);
    g_CommandWork.resultWord = 0;
    // Static buffers are rewritten in full before they are read (posted only up to postedCount),
    // so nothing carries over between calls.
    static int32_t lordLevy[BUSHO_COUNT];
    LordLevy_Fill(lordLevy);
    // Each general's post once; the posts are then taken in order, each turn reading only the
    // generals whose post can be taken, in roster order.
    static uint8_t post[BUSHO_COUNT];
    static int16_t posted[BUSHO_COUNT];
    int postedCount = 0;
    const int honganji = clan == CLAN_HONGANJI;
    // The Honganji draws posts up to POST_SAMURAI, other clans up to POST_SHUKUSHOU.
    const uint8_t lastPost = honganji ? POST_SAMURAI : POST_SHUKUSHOU;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        post[g] = POST_NONE;
        if (Clan_Index(b.clan) != clan || !InPlay(b) || b.yorioya != -1) continue;
        // Lent to an ally or already marching in this phase.
        if (b.assigned != 0) continue;
        if (honganji && Clan_IsNone(b.special)) continue;
        // Nobody leaves a castle under siege.
        const int16_t at = Busho_Castle_Get(g);
        if (!Siro_IsValid(at) || g_Siro[at].kakomi != 0) continue;
        // Less than 250 in soldiers, retainers' soldiers and lorded levy together excludes him.
        if (Force_With(g, lordLevy[g]) < 250) continue;
        post[g] = Busho_Post_Get(0, g);
        if (post[g] <= lastPost) posted[postedCount++] = g;
    }
    int n = 0;
    // Candidates come out ordered by post, then by roster order, stopping at 500.
    for (uint8_t p = 0; p <= lastPost && n < SENRYAKU_CANDIDATE_MAX; ++p) {
        for (int i = 0; i < postedCount && n < SENRYAKU_CANDIDATE_MAX; ++i) {
            const int16_t g = posted[i];
            if (post[g] != p) continue;
            const int16_t at = Busho_Castle_Get(g);
            int reaches = 0;
            // One reachable entry among the first `count` suffices: the Honganji by sea or land
            // from his own castle, other clans by march cost through the assembly castle.
            for (int k = 0; k < count && !reaches; ++k) {
                const SenryakuPlan& e = g_SenryakuPlan[k];
                if (honganji) {
                    reaches = SenryakuRoute_Accepted(SenryakuRoute_CostSea(at, e.targetCastle, clan)) ||
                              SenryakuRoute_Accepted(SenryakuRoute_CostLand(at, e.targetCastle, clan));
                } else {
                    reaches = SenryakuRoute_Accepted(Siro_MarchCost_Get(e.assemblyCastle, e.targetCastle, g, clan));
                }
            }
            if (reaches) Candidate_Set(n++, g);
        }
    }
    // Distribute reads the candidate count from here.
    g_CommandWork.resultWord = static_cast<int16_t>(n);
    if (n == 0) SenryakuRoute_Memo_End();
}

// ---- distribution ---------------------------------------------------------------------------

void SenryakuPlan_Busho_Distribute(uint8_t clan, uint8_t count)
{
    if (clan >= CLAN_COUNT || count > SENRYAKUPLAN_COUNT) {
        Debug_Assert("SenryakuPlan_Busho_Distribute: bad clan or count");
        return;
    }
    int limit[SENRYAKUPLAN_COUNT] = {};
    for (int e = 0; e < count; ++e) {
        SenryakuPlan& p = g_SenryakuPlan[e];
        const int16_t t = p.targetCastle;
        // Each entry's allowance is the target icon's general count, 0 for an invalid target.
        limit[e] = Siro_IsValid(t) ? g_SiroIcon[t].bushoCount : 0;
        p.count = 0;
        for (int16_t& g : p.busho) g = -1;
    }
    int candidates = g_CommandWork.resultWord;
    if (candidates < 0) candidates = 0;
    if (candidates > SENRYAKU_CANDIDATE_MAX) candidates = SENRYAKU_CANDIDATE_MAX;
    for (int i = 0; i < candidates; ++i) {
        const int16_t g = Candidate(i);
        if (!Busho_IsValid(g)) continue;
        // The cheapest entry by march cost wins; on a tie the earlier entry is kept.
        int best = -1, bestCost = 0;
        for (int e = 0; e < count; ++e) {
            const SenryakuPlan& p = g_SenryakuPlan[e];
            const int cost = Siro_MarchCost_Get(p.assemblyCastle, p.targetCastle, g, clan);
            if (!SenryakuRoute_Accepted(cost)) continue;
            if (best == -1 || cost < bestCost) {
                best = e;
                bestCost = cost;
            }
        }
        if (best == -1) continue;
        if (Entry_Room(g_SenryakuPlan[best], limit[best])) {
            Entry_Append(g_SenryakuPlan[best], g);
            continue;
        }
        // Another entry, by route cost from where he stands, avoiding the cost just refused.
        const int16_t at = Busho_Castle_Get(g);
        int prev = bestCost;
        // Each round searches entries k..count-1 for the lowest sea cost, or land cost when sea
        // fails, that differs from the last cost tried; a refused choice's cost becomes the one to
        // avoid next round.
        for (int k = 0; k < count; ++k) {
            int choice = -1, low = 41;
            for (int e = k; e < count; ++e) {
                const int16_t t = g_SenryakuPlan[e].targetCastle;
                const int sea = SenryakuRoute_CostSea(at, t, clan);
                // An accepted, better sea cost takes the entry without trying land; a sea cost
                // equal to the avoided one falls through to land.
                if (SenryakuRoute_Accepted(sea) && sea < low && sea != prev) {
                    choice = e;
                    low = sea;
                    continue;
                }
                const int land = SenryakuRoute_CostLand(at, t, clan);
                if (SenryakuRoute_Accepted(land) && land < low && land != prev) {
                    choice = e;
                    low = land;
                }
            }
            if (choice != -1 && Entry_Room(g_SenryakuPlan[choice], limit[choice])) {
                Entry_Append(g_SenryakuPlan[choice], g);
                break;
            }
            // With no choice, low stays 41 and nothing is avoided next round.
            prev = low;
        }
    }
    // The generals an ally lent go to the entry marching on the castle they were lent for;
    // those who find no room there (more than 12) join no entry.
    const EngunPlan& lent = g_EngunPlan[clan];
    if (lent.count == 0 || !Siro_IsValid(lent.targetCastle)) return;
    int to = -1;
    // With several entries on that castle, the last one receives the lent generals.
    for (int e = 0; e < count; ++e)
        if (g_SenryakuPlan[e].targetCastle == lent.targetCastle) to = e;
    if (to == -1) return;
    SenryakuPlan& p = g_SenryakuPlan[to];
    // At most six of the lent list are read, and appending stops once the entry holds 12.
    const int lentCount = lent.count > 6 ? 6 : lent.count;
    for (int j = 0; j < lentCount && p.count < SENRYAKU_ENTRY_GENERALS; ++j)
        if (Busho_IsValid(lent.busho[j])) Entry_Append(p, lent.busho[j]);
}
