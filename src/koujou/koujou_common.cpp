// Small shared pieces of the siege: sides, castles, clans and payment.
#include "koujou/koujou.h"

#include "tables/game_tables.h"

KassenUnit* Koujou_Units(uint8_t side)
{
    return side == KSIDE_A ? g_KassenState.unitsA : g_KassenState.unitsB;
}

uint8_t& Koujou_Count(uint8_t side)
{
    uint8_t& n = side == KSIDE_A ? g_KassenState.countA : g_KassenState.countB;
    // A side never holds more units than its array.
    if (n > KASSEN_SIDE_UNITS) n = KASSEN_SIDE_UNITS;
    return n;
}

int Koujou_Unit_Alive(const KassenUnit& u)
{
    return u.routed != 1 && u.killed != 1;
}

int16_t Koujou_Castle_Attacked(uint8_t playerDefends)
{
    return playerDefends ? g_KassenState.castleTarget : g_KassenState.castleTargetB;
}

Siro* Koujou_Siro(int16_t castle)
{
    return Siro_IsValid(castle) ? &g_Siro[castle] : nullptr;
}

uint8_t Koujou_Busho_Clan(int16_t busho)
{
    if (!Busho_IsValid(busho)) return CLAN_NONE;
    return uint8_t(Clan_Index(g_Busho[busho].clan));
}

void Koujou_Clan_Pay(uint8_t clan, uint32_t cost)
{
    // A clanless payer (a group's or an uprising's army) has no funds to touch.
    if (clan >= CLAN_COUNT) return;
    int32_t& funds = g_Daimyouke[clan].shikin;
    funds = int64_t(funds) > int64_t(cost) ? int32_t(int64_t(funds) - int64_t(cost)) : 0;
}

int32_t Koujou_Clan_Funds(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].shikin : 0;
}
