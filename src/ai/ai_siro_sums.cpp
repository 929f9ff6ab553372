// Sums and weights over one castle that the computer clans' planning reads.
#include "ai/ai_siro_sums.h"

#include <algorithm>
#include <iterator>

#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {
constexpr int16_t kIkkiFirst = 2959;  // uprising leaders, to the last general
constexpr int16_t kMontoFirst = 2979; // religious-uprising leaders, to the last general

uint32_t LeaderSum(int16_t castle, int16_t first, bool guns)
{
    if (!Siro_IsValid(castle)) return 0;
    uint32_t sum = 0;
    for (int16_t b = first; b < BUSHO_COUNT; ++b) {
        if (!Busho_Active_Test(b) || Busho_HomeFirstCastle_Get(b) != castle) continue;
        sum += guns ? g_Busho[b].teppou : g_Busho[b].heishi;
    }
    return sum;
}
}  // namespace

namespace {
// The garrison sums of every castle, made in one pass over the roster within an open scope.
int s_garrisonDepth = 0;
bool s_garrisonReady = false;
uint32_t s_garrison[SIRO_COUNT];

void Garrisons_Count()
{
    std::fill(std::begin(s_garrison), std::end(s_garrison), 0u);
    for (const Busho& b : g_Busho) {
        if (Siro_IsValid(b.homeCastle)) s_garrison[b.homeCastle] += b.heishi;
        if (Siro_IsValid(b.stationCastle) && b.stationCastle != b.homeCastle) s_garrison[b.stationCastle] += b.heishi;
    }
    s_garrisonReady = true;
}
}  // namespace

void Siro_GarrisonCache_Begin()
{
    if (s_garrisonDepth++ == 0) s_garrisonReady = false;
}

void Siro_GarrisonCache_End()
{
    if (s_garrisonDepth > 0) --s_garrisonDepth;
}

uint32_t Siro_Garrison_Sum(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    if (s_garrisonDepth > 0) {
        if (!s_garrisonReady) Garrisons_Count();
        return s_garrison[castle];
    }
    uint32_t sum = 0;
    for (const Busho& b : g_Busho) {
        if (b.homeCastle == castle || b.stationCastle == castle) sum += b.heishi;
    }
    return sum;
}

uint16_t Siro_Fleet_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // Ships are given without a cap, so a long game's fleet can pass what 16 bits hold: the
    // value stops at the top instead of wrapping round to a small fleet.
    const int32_t fleet = s.gunsen + 10 * s.atakebune + 50 * s.tekkousen;
    return static_cast<uint16_t>(std::clamp<int32_t>(fleet, 0, UINT16_MAX));
}

uint32_t Siro_IkkiSoldiers_Sum(int16_t castle)
{
    return LeaderSum(castle, kIkkiFirst, false);
}

uint32_t Siro_MontoGuns_Sum(int16_t castle)
{
    return LeaderSum(castle, kMontoFirst, true);
}

int Siro_TargetWeight_Get(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return 10;
    const int16_t honjou = g_Daimyouke[clan].honjou;
    if (Siro_IsValid(honjou)) {
        for (const SiroLink& l : g_Siro[honjou].michi) {
            if (l.neighbour < 0) break;
            if (l.neighbour == castle) return 20;
        }
    }
    const int owner = Clan_Index(g_Siro[castle].ownerClan);
    if (owner >= CLAN_COUNT || g_Daimyouke[clan].enemyCamp[owner] == 255) return 10;
    return g_Daimyouke[owner].honjou == castle ? 15 : 10;
}
