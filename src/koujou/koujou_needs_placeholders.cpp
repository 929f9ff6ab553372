// Weak stand-ins for the field battle's army builders, commander choice and side swap, and
// for the siege screen's painter; a real definition elsewhere takes precedence.
#include <utility>

#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/clan_lists.h"
#include "command/command_work.h"

namespace {

void Side_FromOrder(uint8_t side, const Shutsujin& order)
{
    KassenUnit* units = Koujou_Units(side);
    uint8_t& count = Koujou_Count(side);
    count = 0;
    int n = order.count > 12 ? 12 : order.count;
    for (int i = 0; i < n; ++i) {
        int16_t g = order.generals[i];
        if (!Busho_IsValid(g)) continue;
        KassenUnit& u = units[count];
        u = KassenUnit{};
        u.busho = g;
        u.castleTo = order.targetCastle;
        u.castleFrom = order.originCastle;
        ++count;
        Kassen_Unit_Levy(side, uint8_t(count - 1));
        u.soldiers = u.soldiersStart;
        u.strength = u.strengthStart = u.soldiersStart;
        u.power = uint8_t(u.morale / 2 + (g_Busho[g].buyu + 2 * g_Busho[g].tosotsu + g_Busho[g].chibo) / 20);
        u.soldiersShown = u.soldiers;
        u.gunsShown = g_Busho[g].teppou;
    }
    Kassen_Commander_Pick(side, 0);
}

} // namespace

__attribute__((weak)) int Kassen_Unit_Levy(uint8_t side, uint8_t unit)
{
    KassenUnit& u = Koujou_Units(side ? KSIDE_B : KSIDE_A)[unit < KASSEN_SIDE_UNITS ? unit : 0];
    if (!Busho_IsValid(u.busho)) return 1;
    const Busho& b = g_Busho[u.busho];
    uint32_t total = b.heishi;
    for (int k = 1; k < 6; ++k) total += b.levy[k].heishi;
    u.soldiersStart = uint16_t(total > 60000 ? 60000 : total);
    u.morale = uint8_t(50 + b.troopQuality / 5);
    return 1;
}

__attribute__((weak)) void Kassen_Commander_Pick(uint8_t side, uint8_t)
{
    side = side ? KSIDE_B : KSIDE_A;
    KassenUnit* units = Koujou_Units(side);
    uint8_t count = Koujou_Count(side);
    uint8_t commander = 0, strategist = 0;
    int bestTotal = -1, bestChibo = -1;
    for (int i = 0; i < count; ++i) {
        const KassenUnit& u = units[i];
        if (!Busho_IsValid(u.busho) || !Koujou_Unit_Alive(u)) continue;
        const Busho& b = g_Busho[u.busho];
        int total = Busho_Post_Get(0, u.busho) == POST_TOUSHU ? 1000 : b.buyu + b.tosotsu + b.chibo;
        if (total > bestTotal) bestTotal = total, commander = uint8_t(i);
        if (b.chibo > bestChibo) bestChibo = b.chibo, strategist = uint8_t(i);
    }
    KassenState& ks = g_KassenState;
    (side == KSIDE_A ? ks.commanderA : ks.commanderB) = commander;
    (side == KSIDE_A ? ks.strategistA : ks.strategistB) = strategist;
}

__attribute__((weak)) void Kassen_Armies_Build(uint8_t slot)
{
    KassenState& ks = g_KassenState;
    const ShutsujinRecord& roster = g_ShutsujinTable[102];
    if (ks.playerDefends == 0) {
        if (g_AppState.playerClan < SHUTSUJIN_RECORDS && slot < SHUTSUJIN_SLOTS)
            Side_FromOrder(KSIDE_A, g_ShutsujinTable[g_AppState.playerClan].slots[slot]);
        Side_FromOrder(KSIDE_B, roster.slots[64]);
        return;
    }
    if (g_AppState.battleSource < 2) {
        if (slot >= KASSENENTRY_COUNT) return;
        Side_FromOrder(KSIDE_B, g_KassenEntryTable[slot].attacker);
        Side_FromOrder(KSIDE_A, g_KassenEntryTable[slot].defender);
        return;
    }
    if (ks.clanAtk < SHUTSUJIN_RECORDS && slot < SHUTSUJIN_SLOTS)
        Side_FromOrder(KSIDE_B, g_ShutsujinTable[ks.clanAtk].slots[slot]);
    Side_FromOrder(KSIDE_A, roster.slots[64]);
}

__attribute__((weak)) void Kassen_Armies_BuildAuto(uint8_t battleIndex)
{
    KassenState& ks = g_KassenState;
    if (g_AppState.battleSource < 2) {
        if (battleIndex >= KASSENENTRY_COUNT) return;
        const KassenEntry& e = g_KassenEntryTable[battleIndex];
        Side_FromOrder(KSIDE_A, e.attacker);
        Side_FromOrder(KSIDE_B, e.defender);
        return;
    }
    if (ks.clanAtk < SHUTSUJIN_RECORDS && battleIndex < SHUTSUJIN_SLOTS)
        Side_FromOrder(KSIDE_A, g_ShutsujinTable[ks.clanAtk].slots[battleIndex]);
    Side_FromOrder(KSIDE_B, g_ShutsujinTable[102].slots[64]);
}

__attribute__((weak)) void Kassen_Sides_Swap(uint8_t)
{
    KassenState& ks = g_KassenState;
    std::swap(ks.unitsA, ks.unitsB);
    std::swap(ks.countA, ks.countB);
    std::swap(ks.splitUnitA, ks.splitUnitB);
    std::swap(ks.splitFromA, ks.splitFromB);
    std::swap(ks.commanderA, ks.commanderB);
    std::swap(ks.strategistA, ks.strategistB);
    std::swap(ks.clanAtk, ks.clanDef);
    std::swap(ks.groupAtk, ks.groupDef);
    std::swap(ks.castleTarget, ks.castleTargetB);
    std::swap(ks.castleOrigin, ks.castleOriginB);
    std::swap(ks.commanderBushoA, ks.commanderBushoB);
    std::swap(ks.strategistBushoA, ks.strategistBushoB);
}

__attribute__((weak)) void Senryaku_SiroBushoList_Build(int16_t castle)
{
    CommandWork& cw = g_CommandWork;
    for (int i = 0; i < CW_BUSHO_MAX; ++i) cw.bushoListA[i] = -1;
    ClanLists_Build(g_AppState.playerClan);
    cw.bushoCountA = 0;
    cw.bushoTop = 0;
    int n = g_ClanLists.bushoUsableCount;
    for (int i = 0; i < n && i < BUSHO_COUNT; ++i) {
        int16_t g = g_ClanLists.bushoUsable[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        if (b.yorioya != -1 || b.assigned != 0 || b.acted == 1 || Busho_Castle_Get(g) != castle) continue;
        cw.bushoListA[cw.bushoCountA++] = g;
    }
}

// The siege screen until it is drawn: only its timed steps run.
__attribute__((weak)) void Koujou_Screen_Frame()
{
    Koujou_Sequence_Run();
}

// Nobody is won over until the stratagems are written: computer victors hire nobody.
__attribute__((weak)) int Bouryaku_ChouryakuTarget_Test(uint8_t, int16_t)
{
    return 0;
}
