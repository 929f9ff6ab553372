// The naval battles of the update phase.
#include "turn/naval_battle.h"

#include <cstdint>
#include <initializer_list>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

// The per-area battle records, held in the drawn order, and the two fleets that every fight
// between one attacker and one enemy is built into and fought in.
KaisenWork g_KaisenWork;

namespace {

// Sub-step of Kaisen_Step_Run: 0 sets up the turn, 1 collects and settles the record at
// s_Position, 2 announces its defeats until the announcement reports done.
uint8_t s_Step = 0;
// Indexes g_KaisenWork.records, so it walks the areas in the shuffled order, not by area number.
uint8_t s_Position = 0;

// Values per ship kind, indexed by KAISEN_GUNSEN..KAISEN_TEKKOUSEN: hp is a ship's starting hp in
// a fleet, targetWeight what it adds to the enemy's target draw, damage its base hit.
struct ShipKindValues {
    int16_t hp;
    int32_t resolveWeight;
    int32_t rankWeight;
    int32_t targetWeight;
    int32_t damage;
};
// A shot deals damage × (50..150) / 100: a 軍船 hits for 5..15, an 安宅船 for 25..75, a 鉄甲船 for
// 62..187, so a 鉄甲船 shot sinks a fresh 軍船 (100 hp, sunk only below 0) when the factor is 81 or
// more.
constexpr ShipKindValues kShip[3] = {
    {100, 1, 1, 1, 10},
    {500, 12, 10, 10, 50},
    {5000, 70, 50, 50, 125},
};
// A drawn target slot (below the weight sum of the fighting ships) lies inside the fleet.
static_assert(KAISEN_FIGHT_SHIPS * kShip[KAISEN_TEKKOUSEN].targetWeight <= KAISEN_FLEET_SLOTS);

// Every public function goes through this, so a record outside 0..23 makes it do nothing or return
// 0 or 255.
KaisenRecord* Record_Get(int8_t record)
{
    if (record < 0 || record >= KAISEN_AREAS) return nullptr;
    return &g_KaisenWork.records[record];
}

// A clan number outside the table, such as the 255 filler, counts as gone, so it never fights and
// is never counted as an enemy.
int Clan_Gone(uint8_t clan)
{
    return clan >= CLAN_COUNT || g_Daimyouke[clan].gone == 1;
}

// Negative ship counts count as none in every strength sum and fleet.
int32_t Ships(int16_t count)
{
    return count > 0 ? count : 0;
}

// Adds a castle once. Its owner joins only when it is a clan in the table, not gone and not yet
// listed; a castle of any other owner is still listed but brings no clan. Past 600 castles or 102
// clans, further entries are dropped.
void Siro_Append(KaisenRecord& r, int16_t castle)
{
    for (int16_t i = 0; i < r.siroCount; ++i) {
        if (r.siroList[i] == castle) return;  // listed once, whatever the area lists say
    }
    if (r.siroCount >= KAISEN_SIRO_MAX) return;
    r.siroList[r.siroCount++] = castle;
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    if (owner >= CLAN_COUNT || Clan_Gone(static_cast<uint8_t>(owner))) return;
    for (int16_t i = 0; i < r.clanCount; ++i) {
        if (r.clans[i] == owner) return;
    }
    if (r.clanCount < KAISEN_CLAN_MAX) r.clans[r.clanCount++] = static_cast<uint8_t>(owner);
}

// A participant that has won is still in play: it can still be attacked and still counts as an
// enemy. Only a lost one is out.
int Participant_In(const KaisenRecord& r, int i)
{
    return r.state[i] == KAISEN_STATE_IN || r.state[i] == KAISEN_STATE_WON;
}

// Reads only clan's relation toward other, so the test is one-way: A may count B hostile while B
// does not count A.
int Hostile_Kind(uint8_t clan, uint8_t other)
{
    if (clan >= CLAN_COUNT || other >= CLAN_COUNT) return 0;
    const uint8_t kind = g_Daimyouke[clan].gaikou[other].kind;
    return kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI;
}

// Writes the triple into the first free slot, skipping it when an identical triple is already
// listed; a full list drops it. Free slots only follow used ones, because entries are never
// removed between clears.
void Defeat_List(uint8_t area, uint8_t winner, uint8_t loser)
{
    CommandWork& w = g_CommandWork;
    for (int k = 0; k < KAISEN_DEFEAT_MAX; ++k) {
        if (w.siroListA[k] == -1) {
            w.siroListA[k] = area;
            w.bushoListA[k] = winner;
            w.bushoListB[k] = loser;
            return;
        }
        if (w.siroListA[k] == area && w.bushoListA[k] == winner && w.bushoListB[k] == loser) return;
    }
}

// Participants are unique, so at most one state changes.
void Clan_State_Set(KaisenRecord& r, uint8_t clan, uint8_t state)
{
    for (int16_t i = 0; i < r.clanCount; ++i) {
        if (r.clans[i] == clan) r.state[i] = state;
    }
}

// Afloat ships of the kind over the side's slots.
int Afloat_Count(const KaisenShip* side, uint8_t kind)
{
    int n = 0;
    for (int i = 0; i < KAISEN_FLEET_SLOTS; ++i) {
        if (side[i].kind == kind && side[i].sunk == 0) ++n;
    }
    return n;
}

// Sunk ships of the side (empty slots are not ships).
int Sunk_Count(const KaisenShip* side)
{
    int n = 0;
    for (int i = 0; i < KAISEN_FLEET_SLOTS; ++i) {
        if (side[i].kind != KAISEN_EMPTY && side[i].sunk == 1) ++n;
    }
    return n;
}

// A coin flip in Kaisen_Fleets_Fight's terms: 1 means side 1 loses.
int Draw_SideOneLoses()
{
    return Rand_Mod(100) < 50 ? 1 : 0;
}

// The first striker of a later round: 0 or 1, or -1 when the fight ends undecided.
int FirstStriker_Get(const KaisenShip* a, const KaisenShip* b)
{
    // Counts afloat ships over the whole fleet, not just the fighting ten. Example: both sides
    // have 2 軍船, A has 1 安宅船 and B none, so A strikes first. Both with 0 軍船 gives -1 at once,
    // whatever else they carry. Both with 0 安宅船 goes on to the 鉄甲船, where both 0 again gives -1.
    // Equal nonzero counts of every kind fall to a coin flip.
    for (uint8_t kind : {KAISEN_GUNSEN, KAISEN_ATAKEBUNE, KAISEN_TEKKOUSEN}) {
        const int ca = Afloat_Count(a, kind);
        const int cb = Afloat_Count(b, kind);
        if (ca != cb) return ca > cb ? 0 : 1;
        if (ca == 0 && kind != KAISEN_ATAKEBUNE) return -1;
    }
    return Rand_Mod(2) == 0 ? 0 : 1;
}

// One half-round: each afloat ship among the striker's first n fires at a slot of the other
// side. The slot is drawn from the target weights of the other side's afloat fighting ships
// (rand() % (W - 1)), so it may be an empty slot, a sunk ship or a ship beyond the first n.
// A shot on an empty slot or a sunk ship is a miss: its damage roll is still drawn, nothing is
// hit and nothing fires back. A ship that is hit and stays afloat fires back.
void HalfRound_Fight(KaisenShip* striker, int nStriker, KaisenShip* other, int nOther)
{
    for (int i = 0; i < nStriker; ++i) {
        KaisenShip& ship = striker[i];
        if (ship.sunk != 0 || ship.kind > KAISEN_TEKKOUSEN) continue;
        // W is summed again for each shooter, so ships sunk earlier in this half-round drop out of
        // the draw. Example: 2 afloat 軍船 and 1 安宅船 give W = 12 and t in 0..10; W below 2 gives
        // slot 0.
        int32_t W = 0;
        for (int j = 0; j < nOther; ++j) {
            if (other[j].sunk == 0 && other[j].kind <= KAISEN_TEKKOUSEN) W += kShip[other[j].kind].targetWeight;
        }
        const int32_t t = W >= 2 ? Rand_Mod(W - 1) : 0;
        KaisenShip& target = other[t];
        const int32_t hit = kShip[ship.kind].damage * (Rand_Mod(101) + 50) / 100;
        if (target.kind > KAISEN_TEKKOUSEN || target.sunk != 0) continue;  // a miss
        target.hp = static_cast<int16_t>(target.hp - hit);
        // Only hp below 0 sinks: a ship left at exactly 0 stays afloat and fires back.
        if (target.hp < 0) {
            target.sunk = 1;
            continue;
        }
        // The return fire uses the target's kind: a 軍船 answering a 鉄甲船 deals 5..15, which cannot
        // sink the shooter from full hp.
        const int32_t back = kShip[target.kind].damage * (Rand_Mod(101) + 50) / 100;
        ship.hp = static_cast<int16_t>(ship.hp - back);
        if (ship.hp < 0) ship.sunk = 1;
    }
}

void Castle_Ship_Lose(int16_t castle, uint8_t kind)
{
    // An invalid castle is ignored.
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    // Any kind other than 軍船 or 安宅船 is taken as 鉄甲船.
    int16_t count = kind == KAISEN_GUNSEN ? s.gunsen : kind == KAISEN_ATAKEBUNE ? s.atakebune : s.tekkousen;
    if (count <= 1) return;  // a castle keeps its last ship of a kind
    --count;
    if (kind == KAISEN_GUNSEN) {
        s.gunsen = count;
    } else if (kind == KAISEN_ATAKEBUNE) {
        s.atakebune = count;
    } else {
        s.tekkousen = count;
    }
}

}  // namespace

// ---- sea-use flags -------------------------------------------------------------------------

void Kaisen_SeaFlags_Clear()
{
    // Runs once per turn before any area, so only this turn's battles decide the flags.
    for (Suiiki& s : g_Suiiki) {
        for (uint8_t& f : s.seiken) f = 0;
    }
}

void Kaisen_SeaFlags_SetAll(int8_t record)
{
    // Used when an area has fewer than two participants or no hostile pair: every participant gets
    // the flag without a fight.
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr || r->area >= SUIIKI_COUNT) return;
    for (int16_t i = 0; i < r->clanCount; ++i) {
        if (r->clans[i] < CLAN_COUNT) g_Suiiki[r->area].seiken[r->clans[i]] = 1;
    }
}

void Kaisen_SeaFlags_SetWinners(int8_t record)
{
    // Participants still in KAISEN_STATE_IN when the resolution stopped get no flag, and neither
    // do the beaten ones.
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr || r->area >= SUIIKI_COUNT) return;
    for (int16_t i = 0; i < r->clanCount; ++i) {
        if (r->state[i] == KAISEN_STATE_WON && r->clans[i] < CLAN_COUNT) {
            g_Suiiki[r->area].seiken[r->clans[i]] = 1;
        }
    }
}

void Kaisen_LoserLists_Clear()
{
    // Cleared at each area's start, so the announcement step sees only that area's defeats.
    for (int k = 0; k < KAISEN_DEFEAT_MAX; ++k) {
        g_CommandWork.siroListA[k] = -1;
        g_CommandWork.bushoListA[k] = -1;
        g_CommandWork.bushoListB[k] = -1;
    }
    g_CommandWork.kuniTop = 0;
}

// ---- areas and participants ----------------------------------------------------------------

void Kaisen_AreaOrder_Shuffle()
{
    // Every record and list slot is first reset to 255, so the taken test below sees only areas
    // drawn in this call.
    for (int i = 0; i < KAISEN_AREAS; ++i) {
        g_CommandWork.kuniList[i] = 255;
        g_KaisenWork.records[i].area = 255;
    }
    for (int i = 0; i < KAISEN_AREAS; ++i) {
        // Redraws until the area is unused. With 24 records and 24 areas each draw ends, and the
        // records end up holding a permutation of 0..23.
        int a = Rand_Mod(KAISEN_AREAS);
        for (;;) {
            int taken = 0;
            for (const KaisenRecord& r : g_KaisenWork.records) {
                if (r.area == a) taken = 1;
            }
            if (!taken) break;
            a = Rand_Mod(KAISEN_AREAS);
        }
        g_KaisenWork.records[i].area = static_cast<uint8_t>(a);
        g_CommandWork.kuniList[i] = static_cast<uint8_t>(a);
    }
}

void Kaisen_Participants_Collect(int8_t record, uint8_t area)
{
    KaisenRecord* r = Record_Get(record);
    if (r == nullptr) return;
    // The record starts empty, with every state IN.
    r->siroCount = 0;
    r->clanCount = 0;
    for (int16_t& c : r->siroList) c = -1;
    for (uint8_t& c : r->clans) c = 255;
    for (uint8_t& s : r->state) s = KAISEN_STATE_IN;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        const int owner = Clan_Index(s.ownerClan);
        // First pass: castles with a port in this area, owned by a clan other than the Honganji or
        // none, holding at least one ship of any kind.
        if (s.minato < 0 || s.suiiki != area || owner == CLAN_HONGANJI || owner == CLAN_NONE) continue;
        if (s.gunsen + s.atakebune + s.tekkousen == 0) continue;
        Siro_Append(*r, c);
    }
    if (area >= SUIIKI_COUNT) return;
    // Second pass: castles with a port in each neighbouring area join only if they hold 鉄甲船.
    // Siro_Append keeps a castle met in both passes only once.
    for (uint8_t near : g_Suiiki[area].rinkai) {
        if (near >= SUIIKI_COUNT) continue;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const Siro& s = g_Siro[c];
            if (s.minato == -1 || s.suiiki != near || Clan_Index(s.ownerClan) == CLAN_HONGANJI) continue;
            if (s.tekkousen == 0) continue;
            Siro_Append(*r, c);
        }
    }
}

int Kaisen_Hostility_Build(int8_t record)
{
    KaisenRecord* r = Record_Get(record);
    if (r == nullptr) return 0;
    int any = 0;
    // 255 marks no hostility; only pairs whose relation is war get 1. The result tells whether the
    // area has any fight at all.
    for (auto& row : r->hostile) {
        for (uint8_t& h : row) h = 255;
    }
    for (int16_t i = 0; i < r->clanCount; ++i) {
        for (int16_t j = 0; j < r->clanCount; ++j) {
            if (i == j || !Hostile_Kind(r->clans[i], r->clans[j])) continue;
            r->hostile[i][j] = 1;
            any = 1;
        }
    }
    return any;
}

int Kaisen_Pending_Any(int8_t record)
{
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr) return 0;
    // The battle loop stops once no participant is still waiting in KAISEN_STATE_IN.
    for (int16_t i = 0; i < r->clanCount; ++i) {
        if (r->state[i] == KAISEN_STATE_IN) return 1;
    }
    return 0;
}

int Kaisen_Enemies_Count(int8_t record, int8_t participant)
{
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr || participant < 0 || participant >= r->clanCount) return 0;
    if (Clan_Gone(r->clans[participant])) return 0;
    int n = 0;
    // Reads one row of the matrix, so it follows the participant's own relations. Lost enemies are
    // not counted.
    for (int16_t j = 0; j < r->clanCount; ++j) {
        if (Participant_In(*r, j) && r->hostile[participant][j] == 1) ++n;
    }
    return n;
}

uint8_t Kaisen_Enemy_Pick(int8_t record, uint8_t clan)
{
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr || Clan_Gone(clan)) return 255;
    uint8_t found[KAISEN_CLAN_MAX];
    int n = 0;
    for (int16_t j = 0; j < r->clanCount; ++j) {
        // The same war test as the matrix, read directly. Each hostile participant still in play
        // is equally likely to be picked.
        if (Participant_In(*r, j) && Hostile_Kind(clan, r->clans[j])) found[n++] = r->clans[j];
    }
    if (n == 0) return 255;
    return found[Rand_Mod(n)];
}

// ---- fleets --------------------------------------------------------------------------------

void Kaisen_Fleet_Build(int8_t record, uint8_t clan, int8_t side)
{
    // Every slot is first reset to an empty, sunk entry with castle -1, so a gone clan or a clan
    // with no castle here leaves an all-empty fleet.
    const KaisenRecord* r = Record_Get(record);
    if (r == nullptr || side < 0 || side > 1) return;
    KaisenShip* fleet = g_KaisenWork.fleet[side];
    for (int i = 0; i < KAISEN_FLEET_SLOTS; ++i) fleet[i] = KaisenShip{KAISEN_EMPTY, 0, -1, 1};
    if (Clan_Gone(clan)) return;
    int16_t byRank[KAISEN_FLEET_CASTLES];
    for (int16_t& c : byRank) c = -1;
    // Ranking strength: 1 per 軍船, 10 per 安宅船, 50 per 鉄甲船. Example: 3 軍船 and 1 安宅船 give 13.
    auto strength = [](int16_t c) {
        const Siro& s = g_Siro[c];
        return Ships(s.gunsen) + 10 * Ships(s.atakebune) + 50 * Ships(s.tekkousen);
    };
    for (int16_t i = 0; i < r->siroCount; ++i) {
        const int16_t c = r->siroList[i];
        if (!Siro_IsValid(c) || Clan_Index(g_Siro[c].ownerClan) != clan) continue;
        // rank counts the clan's other castles here that are weaker, or equal and lower-numbered.
        // Ranks are therefore distinct, 0 is the weakest, and only ranks 0..9 are kept.
        int rank = 0;
        for (int16_t j = 0; j < r->siroCount; ++j) {
            const int16_t o = r->siroList[j];
            if (!Siro_IsValid(o) || o == c || Clan_Index(g_Siro[o].ownerClan) != clan) continue;
            if (strength(o) < strength(c) || (strength(o) == strength(c) && o < c)) ++rank;
        }
        if (rank < KAISEN_FLEET_CASTLES) byRank[rank] = c;
    }
    // Slots fill castle by castle from the weakest, heaviest kind first. The fighting ten are thus
    // the weakest castle's 鉄甲船, then its 安宅船 and 軍船, before any ship of the next castle.
    int slot = 0;
    for (int16_t c : byRank) {
        if (c == -1) continue;
        const Siro& s = g_Siro[c];
        const struct {
            uint8_t kind;
            int32_t count;
        } groups[3] = {{KAISEN_TEKKOUSEN, Ships(s.tekkousen)},
                       {KAISEN_ATAKEBUNE, Ships(s.atakebune)},
                       {KAISEN_GUNSEN, Ships(s.gunsen)}};
        for (const auto& g : groups) {
            // Ships beyond the fleet's slots stay in port.
            for (int32_t k = 0; k < g.count && slot < KAISEN_FLEET_SLOTS; ++k) {
                fleet[slot++] = KaisenShip{g.kind, kShip[g.kind].hp, c, 0};
            }
        }
    }
}

int Kaisen_Fleets_Fight(int8_t record)
{
    if (Record_Get(record) == nullptr) return 0;
    KaisenShip* A = g_KaisenWork.fleet[0];
    KaisenShip* B = g_KaisenWork.fleet[1];
    // The fighting ships are the non-empty ones among the first ten slots. Slots fill from 0, so
    // this is the fleet size capped at ten.
    int nA = 0;
    int nB = 0;
    for (int i = 0; i < KAISEN_FIGHT_SHIPS; ++i) {
        if (A[i].kind != KAISEN_EMPTY) ++nA;
        if (B[i].kind != KAISEN_EMPTY) ++nB;
    }
    // An empty side loses at once (1 when side 1 is empty), and two empty sides are a coin flip.
    // No ship is taken off a castle in these cases.
    if (nA == 0 || nB == 0) {
        if (nA == 0 && nB == 0) return Draw_SideOneLoses();
        return nB == 0 ? 1 : 0;
    }
    enum { UNDECIDED = -1, SIDE_A = 0, SIDE_B = 1 };
    int loser = UNDECIDED;
    int decisive = 0;
    // At most ten rounds; side 0 strikes first in round 0.
    for (int round = 0; round < KAISEN_ROUNDS && loser == UNDECIDED; ++round) {
        const int first = round == 0 ? SIDE_A : FirstStriker_Get(A, B);
        // An undecided first striker ends the fight as a coin flip, with no ship taken off any
        // castle.
        if (first < 0) return Draw_SideOneLoses();
        if (first == SIDE_A) {
            HalfRound_Fight(A, nA, B, nB);
            HalfRound_Fight(B, nB, A, nA);
        } else {
            HalfRound_Fight(B, nB, A, nA);
            HalfRound_Fight(A, nA, B, nB);
        }
        const int sA = Sunk_Count(A);
        const int sB = Sunk_Count(B);
        // A side loses once more than half its fighting ships are sunk, counting sunk ships
        // anywhere in its fleet. Example: nA = 5 loses at 3 sunk. When both cross, the side with
        // more sunk loses, on a tie that round's first striker; that outcome is not decisive.
        if (sA > nA / 2 && sB > nB / 2) {
            loser = sA > sB ? SIDE_A : sB > sA ? SIDE_B : first;
        } else if (sA > nA / 2) {
            loser = SIDE_A;
            decisive = 1;
        } else if (sB > nB / 2) {
            loser = SIDE_B;
            decisive = 1;
        }
    }
    // A decisive loss takes every sunk ship, on both sides, off its castle. Otherwise each sunk
    // ship is taken off when Rand_Mod(100) is at most the bound: 26 in 100 when side 1 lost, else
    // 31 in 100, including ten rounds without a loser.
    for (KaisenShip* side : {A, B}) {
        for (int i = 0; i < KAISEN_FLEET_SLOTS; ++i) {
            const KaisenShip& s = side[i];
            if (s.kind == KAISEN_EMPTY || s.sunk != 1) continue;
            if (!decisive) {
                const int bound = loser == SIDE_B ? 25 : 30;
                if (Rand_Mod(100) > bound) continue;
            }
            Castle_Ship_Lose(s.siro, s.kind);
        }
    }
    // Ten rounds with no loser return 0, the same as a loss for side 0.
    return loser == SIDE_B ? 1 : 0;
}

void Kaisen_HalfRound_Fight(int8_t strikerSide, int nStriker, int nOther)
{
    // A bounds-checked entry to HalfRound_Fight on the shared fleets; out-of-range arguments do
    // nothing.
    if (strikerSide < 0 || strikerSide > 1) return;
    if (nStriker < 0 || nStriker > KAISEN_FIGHT_SHIPS || nOther < 0 || nOther > KAISEN_FIGHT_SHIPS) return;
    HalfRound_Fight(g_KaisenWork.fleet[strikerSide], nStriker, g_KaisenWork.fleet[1 - strikerSide], nOther);
}

// ---- the battles of one area ---------------------------------------------------------------

void Kaisen_Battle_Resolve(int8_t record, uint8_t area)
{
    KaisenRecord* r = Record_Get(record);
    if (r == nullptr) return;
    // Resolve strength: 1 per 軍船, 12 per 安宅船, 70 per 鉄甲船, summed over the participant's castles
    // here. It is taken once, before any loss, and only skips participants with none.
    int32_t strength[KAISEN_CLAN_MAX] = {};
    for (int16_t i = 0; i < r->clanCount; ++i) {
        r->state[i] = KAISEN_STATE_IN;
        for (int16_t k = 0; k < r->siroCount; ++k) {
            const int16_t c = r->siroList[k];
            if (!Siro_IsValid(c) || Clan_Index(g_Siro[c].ownerClan) != r->clans[i]) continue;
            const Siro& s = g_Siro[c];
            strength[i] += Ships(s.gunsen) + 12 * Ships(s.atakebune) + 70 * Ships(s.tekkousen);
        }
    }
    // Each participant leads at most one series of attacks.
    uint8_t taken[KAISEN_CLAN_MAX] = {};
    for (;;) {
        int p = -1;
        // The leader is the highest-numbered participant that has not yet led, is still in play,
        // has strength and belongs to a live clan.
        for (int i = r->clanCount - 1; i >= 0; --i) {
            if (taken[i] || !Participant_In(*r, i) || strength[i] <= 0 || Clan_Gone(r->clans[i])) continue;
            p = i;
            break;
        }
        // Ends when no one can lead or nobody is left waiting in KAISEN_STATE_IN. A participant
        // that already won can still be beaten when another one leads.
        if (p < 0 || !Kaisen_Pending_Any(record)) return;
        const uint8_t attacker = r->clans[p];
        const int8_t pp = static_cast<int8_t>(p);
        const int n = Kaisen_Enemies_Count(record, pp);
        taken[p] = 1;
        if (n == 0) {
            r->state[p] = KAISEN_STATE_WON;
            continue;
        }
        // A single enemy means one fight: a win marks the enemy lost and the leader won, a loss
        // marks only the leader lost.
        if (n == 1) {
            uint8_t enemy = 255;
            for (int16_t j = 0; j < r->clanCount; ++j) {
                if (Participant_In(*r, j) && r->hostile[p][j] == 1) enemy = r->clans[j];
            }
            Kaisen_Fleet_Build(record, attacker, 0);
            Kaisen_Fleet_Build(record, enemy, 1);
            if (Kaisen_Fleets_Fight(record)) {
                Clan_State_Set(*r, enemy, KAISEN_STATE_LOST);
                r->state[p] = KAISEN_STATE_WON;
                Defeat_List(area, attacker, enemy);
            } else {
                r->state[p] = KAISEN_STATE_LOST;
                Defeat_List(area, enemy, attacker);
            }
            continue;
        }
        // Several enemies: the leader fights random ones in turn, and both fleets are rebuilt each
        // time from the castles' current ship counts. This goes on until the leader loses or has
        // no enemy still in play.
        for (;;) {
            const uint8_t enemy = Kaisen_Enemy_Pick(record, attacker);
            if (enemy == 255) {
                r->state[p] = KAISEN_STATE_WON;
                break;
            }
            Kaisen_Fleet_Build(record, attacker, 0);
            Kaisen_Fleet_Build(record, enemy, 1);
            if (Kaisen_Fleets_Fight(record)) {
                Clan_State_Set(*r, enemy, KAISEN_STATE_LOST);
                Defeat_List(area, attacker, enemy);
                if (Kaisen_Enemies_Count(record, pp) == 0) {
                    r->state[p] = KAISEN_STATE_WON;
                    break;
                }
            } else {
                r->state[p] = KAISEN_STATE_LOST;
                Defeat_List(area, enemy, attacker);
                break;
            }
        }
    }
}

// ---- the step ------------------------------------------------------------------------------

int Kaisen_Step_Run()
{
    if (s_Step == 0) {
        // Set-up frame: the app sub-step is 3 while the battles run, the flags are cleared and the
        // areas shuffled.
        g_AppState.subStep = 3;
        Kaisen_SeaFlags_Clear();
        Kaisen_AreaOrder_Shuffle();
        s_Position = 0;
        s_Step = 1;
        return 0;
    }
    // s_Position counts records, so area is the area drawn for that record.
    const int8_t i = static_cast<int8_t>(s_Position);
    const uint8_t area = g_KaisenWork.records[i].area;
    // One frame collects and settles the whole area. Fewer than two participants, or no war
    // between them, means every participant simply gets the flag.
    if (s_Step == 1) {
        Kaisen_LoserLists_Clear();
        Kaisen_Participants_Collect(i, area);
        if (g_KaisenWork.records[i].clanCount < 2) {
            Kaisen_SeaFlags_SetAll(i);
        } else if (Kaisen_Hostility_Build(i)) {
            Kaisen_Battle_Resolve(i, area);
            Kaisen_SeaFlags_SetWinners(i);
        } else {
            Kaisen_SeaFlags_SetAll(i);
        }
        s_Step = 2;
        return 0;
    }
    // The defeats are only announced: this call writes no general.
    Koushin_Step_Hold();
    // Stays in sub-step 2, one frame at a time, until the announcement reports done, then moves to
    // the next record. After the 24th, the machine resets, the app sub-step returns to 0 and 1 is
    // returned, so a turn takes at least 1 + 24 × 2 frames.
    if (!Kaisen_Defeat_Announce(area)) return 0;
    s_Step = 1;
    if (++s_Position >= KAISEN_AREAS) {
        s_Position = 0;
        s_Step = 0;
        g_AppState.subStep = 0;
        return 1;
    }
    return 0;
}

void Kaisen_Machine_Reset()
{
    // Back to the set-up frame and the first record.
    s_Step = 0;
    s_Position = 0;
}
