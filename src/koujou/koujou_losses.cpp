// What a siege leaves on one defending unit's general and levy castles: the loss shared out,
// the levy quality raised, the growth of a general who came through and the rest of a routed
// one. Side 0 names side B and side 1 side A here.
#include "aftermath/aftermath_needs.h"
#include "diag/battle_tally.h"
#include "koujou/koujou.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

const KassenUnit* Unit(uint8_t side, int8_t unit)
{
    if (unit < 0 || unit >= KASSEN_SIDE_UNITS) return nullptr;
    return side ? &g_KassenState.unitsA[unit] : &g_KassenState.unitsB[unit];
}

// The unit's general, or null for the garrison, an empty unit or a bad number.
Busho* General(uint8_t side, int8_t unit)
{
    const KassenUnit* u = Unit(side, unit);
    return u && Busho_IsValid(u->busho) ? &g_Busho[u->busho] : nullptr;
}

} // namespace

void Koujou_Losses_Split(uint8_t side, int8_t unit)
{
    const KassenUnit* u = Unit(side, unit);
    Busho* b = General(side, unit);
    if (!b) return;
    // A unit that ends with more soldiers than it started with (a relief joined it) lost none.
    const uint64_t loss = u->soldiersStart > u->soldiers ? uint64_t(u->soldiersStart - u->soldiers) : 0;
    // The weight of each source of the unit's soldiers: his own troops, the levy castles and
    // the clan's bannermen, each by how green its troops are.
    uint64_t weight[6] = {};
    weight[0] = uint64_t(b->levy[0].heishi) * uint64_t(300 - b->troopQuality);
    for (int k : {1, 2, 3, 5})
        if (Siro_IsValid(b->levy[k].siro))
            weight[k] = uint64_t(b->levy[k].heishi) * uint64_t(300 - g_Siro[b->levy[k].siro].levyQuality);
    if (Clan_IsValid(b->clan))
        weight[4] = uint64_t(b->levy[4].heishi) * uint64_t(300 - g_Daimyouke[Clan_Index(b->clan)].hatamotoQuality);
    uint64_t total = 0;
    for (uint64_t x : weight) total += x;
    if (total == 0) return;

    // A general with attached retainers shares the whole loss with them by their soldiers,
    // however little of the unit his own troops were.
    int n = 0;
    uint64_t pool = b->heishi;
    while (n < 10 && Busho_IsValid(b->yoriki[n])) pool += g_Busho[b->yoriki[n++]].heishi;
    if (n == 0) {
        BattleTally_Heishi_Take(b->heishi, int64_t(loss * weight[0] / total));
    } else if (pool != 0) {
        for (int i = 0; i < n; ++i) {
            Busho& r = g_Busho[b->yoriki[i]];
            BattleTally_Heishi_Take(r.heishi, int64_t(loss * r.heishi / pool));
        }
        BattleTally_Heishi_Take(b->heishi, int64_t(loss * b->heishi / pool));
    }
    for (int k : {1, 2, 3, 5})
        if (Siro_IsValid(b->levy[k].siro)) Sat_U16_Sub(g_Siro[b->levy[k].siro].nouhei, int64_t(loss * weight[k] / total));
    Sat_U16_Sub(b->levy[4].heishi, int64_t(loss * weight[4] / total));
}

void Koujou_LevyQuality_Raise(uint8_t side, int8_t unit)
{
    Busho* b = General(side, unit);
    if (!b) return;
    // Levy castles come from the records: only a castle number in range is touched.
    for (int k : {1, 2, 3, 5})
        if (Siro_IsValid(b->levy[k].siro)) Sat_U8_AddCap(g_Siro[b->levy[k].siro].levyQuality, 6, 255);
}

void Koujou_Busho_Grow(uint8_t side, int8_t unit)
{
    const KassenUnit* u = Unit(side, unit);
    Busho* b = General(side, unit);
    if (!b || u->killed == 1) return;
    Sat_U16_AddCap(b->experience, 6, 65535);
    for (int pass = 0; pass < 3; ++pass) {
        Sat_U8_AddCap(b->buyu, Rand_Mod(100) / 50, 250);
        Sat_U8_AddCap(b->tosotsu, Rand_Mod(100) / 50, 250);
        Sat_U8_AddCap(b->chibo, Rand_Mod(100) / 50, 250);
    }
    Sat_U8_Sub(b->chusei, 1);
    Sat_U8_AddCap(b->troopQuality, 6, 255);
}

void Koujou_Routed_Apply(uint8_t side, int8_t unit)
{
    const KassenUnit* u = Unit(side, unit);
    Busho* b = General(side, unit);
    if (!b || u->routed != 1) return;
    if (b->yorioya == -1) Sat_U8_AddCap(b->ryouyou, 2 + Rand_Mod(2), 6);
    Sat_U8_Sub(b->lifespan, Rand_Mod(2));
}

void Koujou_Unit_Losses_Return(uint8_t side, int8_t unit)
{
    if (unit < 0 || unit >= 12) return;
    Koujou_Losses_Split(side, unit);
    Koujou_LevyQuality_Raise(side, unit);
    Koujou_Busho_Grow(side, unit);
    Koujou_Routed_Apply(side, unit);
}
