// The relations between the two parties of a battle: what the defender was to the attacker
// before the battle decides how the grudge deepens, how the attacker's standing abroad falls
// and whether he becomes everybody's arch-enemy.
#include "aftermath/aftermath.h"

#include <algorithm>

#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/relation_slots.h"

namespace {

// The changes of one relation class, in the order they are made.
struct RelationRow {
    uint8_t kindsToEnemy;     // 1: both kinds of the pair become 宿敵; 2: 交戦 (unless 宿敵)
    uint8_t pairKankeiFall;
    uint8_t pairShishaFall;
    uint8_t grudgePerLoss;    // grudge rise per unit killed or routed
    uint8_t grudgeFlat;
    uint8_t allEnemy;         // every clan k: kinds become 宿敵 toward A
    uint8_t allKankeiFall;
    uint8_t allShishaFall;
    uint8_t allGrudge;
    uint8_t fudaiFall, fudaiTargetFall;
    uint8_t tozamaFall, tozamaTargetFall;
    uint8_t heirFall, heirTargetFall;
};

constexpr RelationRow kRows[5] = {
    {2, 10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 10, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 50, 10, 0, 50, 0, 20, 5, 0, 15, 15, 0, 0, 15, 15},
    {1, 100, 30, 0, 100, 0, 40, 10, 0, 30, 10, 20, 10, 30, 10},
    {0, 0, 0, 0, 0, 1, 50, 10, 50, 0, 0, 0, 0, 10, 5},
};

GaikouEntry& Entry(int x, int y) { return g_Daimyouke[x].gaikou[y]; }

// Lowers [x][y]'s relation value and envoy count and copies them into [y][x].
void Pair_Lower(int x, int y, int kankei, int shisha)
{
    if (kankei) {
        Sat_U8_Sub(Entry(x, y).kankei, kankei);
        Entry(y, x).kankei = Entry(x, y).kankei;
    }
    if (shisha) {
        Sat_U8_Sub(Entry(x, y).shinkou, shisha);
        Entry(y, x).shinkou = Entry(x, y).shinkou;
    }
}

// Raises [x][y]'s grudge and copies it into [y][x].
void Grudge_Raise(int x, int y, int amount)
{
    if (amount == 0) return;
    Sat_U8_AddCap(Entry(x, y).onnen, amount, 250);
    Entry(y, x).onnen = Entry(x, y).onnen;
}

int Losses_Count()
{
    int n = 0;
    const int countA = std::min<int>(g_KassenState.countA, KASSEN_SIDE_UNITS);
    const int countB = std::min<int>(g_KassenState.countB, KASSEN_SIDE_UNITS);
    for (int i = 0; i < countA; ++i)
        n += g_KassenState.unitsA[i].killed == 1 || g_KassenState.unitsA[i].routed == 1;
    for (int i = 0; i < countB; ++i)
        n += g_KassenState.unitsB[i].killed == 1 || g_KassenState.unitsB[i].routed == 1;
    return n;
}

void Groups_Lower(uint8_t clan, uint8_t kind, int fall, int targetFall)
{
    if (fall == 0 && targetFall == 0) return;
    for (BushoGroup& g : g_BushoGroup) {
        if (Clan_Index(g.masterClan) != clan || g.kind != kind) continue;
        Sat_U8_Sub(g.chusei, fall);
        Sat_U8_Sub(g.chuseiTarget, targetFall);
    }
}

void Gouzoku_Relation_Apply(uint8_t a, int16_t group)
{
    if (!Clan_IsValid(a) || !Group_IsValid(group)) return;
    BushoGroup& g = g_BushoGroup[group];
    uint8_t slot = 255;
    for (uint8_t s = 0; s < 8; ++s)
        if (g.kankei[s].clan == a) slot = s;
    if (slot == 255) slot = BushoGroup_ClanRelation_Ensure(group, a);
    if (slot >= 8) return;
    g.kankei[slot].state = GROUPSTATE_WAR;
    Sat_U8_Sub(g.kankei[slot].kankei, 5);
    Sat_U8_AddCap(g.kankei[slot].onnen, 30, 250);
}

} // namespace

uint8_t Kassen_RelationClass_Get(uint8_t clanAtk, uint8_t clanDef, int16_t, int16_t groupDef)
{
    if (Group_IsValid(groupDef) && g_BushoGroup[groupDef].kind == GROUPKIND_GOUZOKU)
        return RELCLASS_GOUZOKU;
    if (!Clan_IsValid(clanAtk) || !Clan_IsValid(clanDef)) return RELCLASS_NO_CLAN;
    const GaikouEntry& e = Entry(clanAtk, clanDef);
    switch (e.kind) {
    case KANKEI_KOUSEN:
    case KANKEI_SHUKUTEKI: return RELCLASS_WAR;
    case KANKEI_NASHI: return e.turns <= 5 ? RELCLASS_WAR : RELCLASS_TRUCE_BROKEN;
    case KANKEI_FUSEN:
    case KANKEI_JUUZOKU:
    case KANKEI_SHINJUU:
    case KANKEI_SHUSUJI: return RELCLASS_PACT;
    case KANKEI_GUNJI: return RELCLASS_ALLY;
    case KANKEI_MEISHU: return RELCLASS_LEADER;
    default: return RELCLASS_NO_CLAN;  // a clan's entry toward itself: no relation to change
    }
}

void Kassen_Relations_Update()
{
    uint8_t a = g_KassenState.clanAtk;
    uint8_t d = g_KassenState.clanDef;
    int16_t g = g_KassenState.groupDef;
    if (d == CLAN_NONE && g == -1) return;
    uint8_t cls = Kassen_RelationClass_Get(a, d, g_KassenState.groupAtk, g);
    if (cls == RELCLASS_GOUZOKU) {
        Gouzoku_Relation_Apply(a, g);
        return;
    }
    if (cls > RELCLASS_LEADER) return;
    const RelationRow& row = kRows[cls];
    GaikouEntry& ad = Entry(a, d);
    GaikouEntry& da = Entry(d, a);
    if (row.kindsToEnemy == 1) {
        ad.kind = da.kind = KANKEI_SHUKUTEKI;
    } else if (row.kindsToEnemy == 2) {
        if (ad.kind != KANKEI_SHUKUTEKI && da.kind != KANKEI_SHUKUTEKI) ad.kind = da.kind = KANKEI_KOUSEN;
    } else if (row.kindsToEnemy == 3) {
        ad.kind = da.kind = KANKEI_KOUSEN;
    }
    Pair_Lower(a, d, row.pairKankeiFall, row.pairShishaFall);
    Grudge_Raise(d, a, row.grudgePerLoss * Losses_Count() + row.grudgeFlat);
    if (row.allEnemy || row.allKankeiFall || row.allShishaFall || row.allGrudge) {
        for (int k = 0; k < CLAN_COUNT; ++k) {
            if (k == d) continue;
            // A clan's entry toward itself keeps its own kind.
            if (row.allEnemy && k != a) Entry(a, k).kind = Entry(k, a).kind = KANKEI_SHUKUTEKI;
            Pair_Lower(a, k, row.allKankeiFall, row.allShishaFall);
            Grudge_Raise(k, a, row.allGrudge);
        }
    }
    Groups_Lower(a, GROUPKIND_FUDAI, row.fudaiFall, row.fudaiTargetFall);
    Groups_Lower(a, GROUPKIND_TOZAMA, row.tozamaFall, row.tozamaTargetFall);
    if (row.heirFall || row.heirTargetFall) {
        for (int16_t h : g_Daimyouke[a].yotsugi) {
            // The loyalty of a man of the list who serves elsewhere is owed elsewhere.
            if (!Busho_IsValid(h) || Daimyouke_HeirElsewhere_Test(a, h)) continue;
            Sat_U8_Sub(g_Busho[h].chusei, row.heirFall);
            Sat_U8_Sub(g_Busho[h].chuseiTarget, row.heirTargetFall);
        }
    }
}
