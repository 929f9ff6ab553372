// Weak stand-ins for what the siege will provide (aftermath_needs.h): the list block and the
// follow-ups of one defending unit. A real definition elsewhere takes precedence.
#include "aftermath/aftermath_needs.h"

#include "kassen/kassen.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

__attribute__((weak)) RoujouList g_RoujouList;

// The four follow-ups of a defending unit after a siege: losses handed back, levy quality
// +6, growth of a general who came through alive, rest of a routed one.
__attribute__((weak)) void Koujou_Unit_Losses_Return(uint8_t side, int8_t unit)
{
    if (unit < 0 || unit >= 12) return;
    const KassenUnit& u = side ? g_KassenState.unitsA[unit] : g_KassenState.unitsB[unit];
    if (!Busho_IsValid(u.busho)) return;
    Kassen_Unit_Losses_Split(u);
    Busho& b = g_Busho[u.busho];
    for (int k : {1, 2, 3, 5})
        if (Siro_IsValid(b.levy[k].siro)) Sat_U8_AddCap(g_Siro[b.levy[k].siro].levyQuality, 6, 255);
    if (u.killed != 1) {
        Sat_U16_AddCap(b.experience, 6, 65535);
        for (int pass = 0; pass < 3; ++pass) {
            Sat_U8_AddCap(b.buyu, Rand_Mod(100) / 50, 250);
            Sat_U8_AddCap(b.tosotsu, Rand_Mod(100) / 50, 250);
            Sat_U8_AddCap(b.chibo, Rand_Mod(100) / 50, 250);
        }
        Sat_U8_Sub(b.chusei, 1);
        Sat_U8_AddCap(b.troopQuality, 6, 255);
    }
    if (u.routed == 1) {
        if (b.yorioya == -1) Sat_U8_AddCap(b.ryouyou, 2 + Rand_Mod(2), 6);
        Sat_U8_Sub(b.lifespan, Rand_Mod(2));
    }
}
