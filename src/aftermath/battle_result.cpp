// The result of a battle: the soldiers each unit lost are taken from those who supplied them,
// the levy castles lose harvest and gain troop quality, the generals who came through grow,
// routed generals rest, and the relations of the two parties change.
#include "aftermath/aftermath.h"

#include "aftermath/aftermath_needs.h"

#include "diag/battle_tally.h"
#include "kassen/kassen.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_normalize.h"

namespace {

// The levy slots that name a source castle.
constexpr int kLevyCastleSlots[4] = {1, 2, 3, 5};

// The units of a side and its count, the count held to the table size.
KassenUnit* Side_Units(int sideA) { return sideA ? g_KassenState.unitsA : g_KassenState.unitsB; }

int Side_Count(int sideA)
{
    int n = sideA ? g_KassenState.countA : g_KassenState.countB;
    return n > KASSEN_SIDE_UNITS ? KASSEN_SIDE_UNITS : n;
}

// 1 when the side attacked: side A unless the player's side A defends.
int Side_Attacked(int sideA) { return sideA ? g_KassenState.playerDefends == 0 : g_KassenState.playerDefends != 0; }

// The unit's general when it names a general record (not a garrison, not empty), else -1.
int16_t Unit_Busho(const KassenUnit& u) { return Busho_IsValid(u.busho) ? u.busho : -1; }

int Unit_CameThrough(const KassenUnit& u)
{
    return Unit_Busho(u) >= 0 && u.killed == 0 && u.routed == 0;
}

// A routed unit's general is out of action for a few turns, unless he is a retainer, and his
// byte +59 may fall (killed generals are not passed over).
void Unit_Routed_Apply(const KassenUnit& u)
{
    if (u.routed != 1 || Unit_Busho(u) < 0) return;
    Busho& b = g_Busho[u.busho];
    if (b.yorioya == -1) Sat_U8_AddCap(b.ryouyou, 2 + Rand_Mod(2), 6);
    Sat_U8_Sub(b.lifespan, Rand_Mod(2));
}

} // namespace

void Kassen_Unit_Losses_Split(const KassenUnit& u)
{
    int16_t g = Unit_Busho(u);
    if (g < 0) return;
    Busho& b = g_Busho[g];
    // A unit that ended with more soldiers than it started with lost none.
    uint64_t loss = u.soldiersStart > u.soldiers ? uint64_t(u.soldiersStart - u.soldiers) : 0;
    uint64_t w[6] = {};
    w[0] = uint64_t(b.levy[0].heishi) * uint64_t(300 - b.troopQuality);
    for (int k : kLevyCastleSlots)
        if (Siro_IsValid(b.levy[k].siro))
            w[k] = uint64_t(b.levy[k].heishi) * uint64_t(300 - g_Siro[b.levy[k].siro].levyQuality);
    if (b.levy[4].heishi > 0 && Clan_IsValid(b.clan))
        w[4] = uint64_t(b.levy[4].heishi) *
               uint64_t(300 - g_Daimyouke[Clan_Index(b.clan)].hatamotoQuality);
    uint64_t total = w[0] + w[1] + w[2] + w[3] + w[4] + w[5];
    if (total == 0) return;
    for (int k = 0; k < 6; ++k) {
        if (w[k] == 0) continue;
        uint64_t share = loss * w[k] / total;
        if (k == 0) {
            int16_t retainers[10];
            int j = 0;
            uint64_t pool = b.heishi;
            for (int16_t r : b.yoriki)
                if (Busho_IsValid(r)) {
                    retainers[j++] = r;
                    pool += g_Busho[r].heishi;
                }
            if (j == 0) {
                BattleTally_Heishi_Take(b.heishi, int64_t(share));
                continue;
            }
            // With retainers, the general and his retainers share the unit's whole loss.
            if (pool == 0) continue;
            for (int i = 0; i < j; ++i) {
                Busho& r = g_Busho[retainers[i]];
                BattleTally_Heishi_Take(r.heishi, int64_t(loss * r.heishi / pool));
            }
            BattleTally_Heishi_Take(b.heishi, int64_t(loss * b.heishi / pool));
        } else if (k == 4) {
            Sat_U16_Sub(b.levy[4].heishi, int64_t(share));
        } else {
            Sat_U16_Sub(g_Siro[b.levy[k].siro].nouhei, int64_t(share));
        }
    }
}

void Kassen_Losses_Return()
{
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        uint8_t n = 0;
        for (int i = 0; i < Side_Count(sideA); ++i)
            if (units[i].busho != -1) ++n;
        (sideA ? g_KassenState.countA : g_KassenState.countB) = n;
    }
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        for (int i = 0; i < Side_Count(sideA); ++i) Kassen_Unit_Losses_Split(units[i]);
    }
}

void Busho_LevyHarvest_Lower(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    for (int k : kLevyCastleSlots) {
        if (!Siro_IsValid(b.levy[k].siro)) continue;
        Siro& s = g_Siro[b.levy[k].siro];
        if (s.levyFactor == 1) Sat_U8_Sub(s.shuukaku, Rand_Mod(11) + 5);
        else if (s.levyFactor == 2) Sat_U8_Sub(s.shuukaku, Rand_Mod(5) + 3);
    }
}

namespace {

// A unit that came through raises the levy troop quality of its general's levy castles, by 4
// when its side attacked, by 3 when it defended.
void Unit_LevyQuality_Raise(const KassenUnit& u, int attacked)
{
    if (!Unit_CameThrough(u)) return;
    const Busho& b = g_Busho[u.busho];
    for (int k : kLevyCastleSlots)
        if (Siro_IsValid(b.levy[k].siro)) Sat_U8_AddCap(g_Siro[b.levy[k].siro].levyQuality, attacked ? 4 : 3, 255);
}

// A general who came through grows.
void Unit_Grow(const KassenUnit& u, int attacked)
{
    if (!Unit_CameThrough(u)) return;
    Busho& b = g_Busho[u.busho];
    Sat_U16_AddCap(b.experience, attacked ? 3 : 2, 65535);
    for (int round = 0; round < 3; ++round) {
        Sat_U8_AddCap(b.buyu, Rand_Mod(100) / 89, 250);
        Sat_U8_AddCap(b.tosotsu, Rand_Mod(100) / 89, 250);
        Sat_U8_AddCap(b.chibo, Rand_Mod(100) / 89, 250);
    }
    Sat_U8_Sub(b.chusei, 3);
    Sat_U8_AddCap(b.troopQuality, attacked ? 4 : 3, 255);
}

} // namespace

void Kassen_LevyCastles_Update()
{
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        for (int i = 0; i < Side_Count(sideA); ++i)
            if (Unit_CameThrough(units[i])) Busho_LevyHarvest_Lower(units[i].busho);
    }
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        for (int i = 0; i < Side_Count(sideA); ++i) Unit_LevyQuality_Raise(units[i], Side_Attacked(sideA));
    }
}

void Kassen_Busho_Grow()
{
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        for (int i = 0; i < Side_Count(sideA); ++i) Unit_Grow(units[i], Side_Attacked(sideA));
    }
}

void Kassen_Routed_Apply()
{
    for (int sideA = 1; sideA >= 0; --sideA) {
        KassenUnit* units = Side_Units(sideA);
        for (int i = 0; i < Side_Count(sideA); ++i) Unit_Routed_Apply(units[i]);
    }
}

void Kassen_Unit_Leave_Apply(uint8_t sideA, const KassenUnit& u)
{
    if (Unit_Busho(u) < 0) return;
    const int attacked = Side_Attacked(sideA ? 1 : 0);
    Kassen_Unit_Losses_Split(u);
    if (Unit_CameThrough(u)) Busho_LevyHarvest_Lower(u.busho);
    Unit_LevyQuality_Raise(u, attacked);
    Unit_Grow(u, attacked);
    Unit_Routed_Apply(u);
}

void Kassen_Result_Apply()
{
    Kassen_Losses_Return();
    Kassen_LevyCastles_Update();
    Kassen_Busho_Grow();
    Kassen_Routed_Apply();
    Kassen_Relations_Update();
    Roster_Normalize();
}
