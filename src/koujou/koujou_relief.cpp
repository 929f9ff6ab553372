// Relief armies: the soldiers a relief general brings, the player's relief candidates and the
// two strength totals, and the hand-over of the siege's sides to the relief battle.
#include <cstring>

#include "command/command_work.h"
#include "koujou/koujou.h"
#include "senryaku/senryaku_internal.h"
#include "koujou/koujou_needs.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

// Soldiers a relief general brings: 80 to 90% of his own troops, 90 to 100% unless he is tozama,
// plus 60 to 70% of his home castle's levy, 80 to 90% unless tozama, when he is its lord. Example:
// 1000 troops, not tozama, r 5 gives 950; adding a levy of 500 with r2 3 gives 415, for 1365.
int32_t Koujou_Heisu_Get(uint8_t, int16_t busho)
{
    int r = Rand_Mod(11);
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    bool tozama = Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA;
    uint32_t soldiers = uint32_t(b.heishi) * uint32_t(r + (tozama ? 0 : 10) + 80) / 100;
    if (Siro_IsValid(b.homeCastle) && g_Siro[b.homeCastle].lord == busho) {
        int r2 = Rand_Mod(11);
        soldiers += uint32_t(g_Siro[b.homeCastle].nouhei) * uint32_t(r2 + (tozama ? 0 : 20) + 60) / 100;
    }
    // The sum is narrowed to 16 bits before it is returned as int32_t.
    return uint16_t(soldiers);
}

// Mode 0 totals side A's current soldiers, zeroes the defence total and marks the rows 255. Mode 1
// builds the player's relief list and its totals.
void Koujou_Gozume_List(uint8_t mode)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    auto soldiers = [](uint8_t side) {
        int32_t s = 0;
        for (int i = 0; i < Koujou_Count(side); ++i) s += Koujou_Units(side)[i].soldiers;
        return s;
    };
    auto markRows = [&cw] {
        int n = Koujou_Clamp(cw.bushoCountA, CW_MARKS);
        std::memset(cw.marks, 255, size_t(n));
    };
    if (mode == 0) {
        Koujou_AttackTotal() = soldiers(KSIDE_A);
        Koujou_DefenceTotal() = 0;
        markRows();
        return;
    }
    std::memset(cw.marks, 255, CW_MARKS);
    cw.bushoCountA = 0;
    Senryaku_SiroBushoList_Build(ks.castle);
    int16_t neighbours[8];
    int nn = 0;
    // Only neighbours of the target castle owned by the player's clan supply extra generals.
    if (const Siro* s = Koujou_Siro(ks.castleTarget))
        for (const SiroLink& link : s->michi) {
            const Siro* n = Koujou_Siro(link.neighbour);
            if (n && Clan_Index(n->ownerClan) == g_AppState.playerClan) neighbours[nn++] = link.neighbour;
        }
    cw.bushoRow = 0;
    // A side held by its garrison alone has no commander general: the player's clan stands in.
    uint8_t clan = Busho_IsValid(ks.commanderBushoA) ? Koujou_Busho_Clan(ks.commanderBushoA) : g_AppState.playerClan;
    for (int16_t g = 0; g < BUSHO_COUNT && cw.bushoCountA < CW_BUSHO_MAX; ++g) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) != clan || b.dead != 0 || b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0 ||
            b.yorioya != -1 || b.assigned != 0)
            continue;
        int16_t at = Busho_Castle_Get(g);
        bool near = false;
        for (int i = 0; i < nn; ++i)
            if (neighbours[i] == at) near = true;
        if (!near) continue;
        bool listed = false;
        for (int i = 0; i < cw.bushoCountA; ++i)
            if (cw.bushoListA[i] == g) listed = true;
        if (!listed) cw.bushoListA[cw.bushoCountA++] = g;
    }
    // Without a result of 1 from Senryaku_Taishou_Find(2), the list is emptied after its rows are
    // marked.
    if (Senryaku_Taishou_Find(2) != 1) {
        markRows();
        cw.bushoCountA = 0;
        return;
    }
    Koujou_AttackTotal() = 0;
    uint16_t smallest = 10000;
    for (int i = 0; i < cw.bushoCountA; ++i) {
        Koujou_AttackTotal() += Koujou_Heisu_Get(0, cw.bushoListA[i]);
        // Each call draws afresh, so the smallest value is taken from separate draws from those
        // added to the total.
        uint16_t m = uint16_t(Koujou_Heisu_Get(0, cw.bushoListA[i]));
        if (m < smallest) smallest = m;
    }
    Koujou_DefenceTotal() = soldiers(KSIDE_B);
    uint8_t player = g_AppState.playerClan;
    // The clan's funds must reach a hundredth of the smallest army. Example: with 950 soldiers the
    // need is 9, and funds of 8 empty the list.
    if (Koujou_Clan_Funds(player) < smallest / 100) cw.bushoCountA = 0;
    markRows();
}

// Mode 0 saves side B and replaces it with up to 12 listed relief generals, then requests the
// field battle and takes side A off the field. Mode 1 only saves and empties side A.
void Koujou_Gozume_Start(uint8_t mode)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    if (mode == 0) {
        for (int i = 0; i < Koujou_Count(KSIDE_B); ++i) {
            ks.savedB[i] = ks.unitsB[i];
            ks.unitsB[i] = KassenUnit{};
        }
        ks.savedCountB = ks.countB;
        ks.countB = 0;
        ks.savedCountA = ks.countA;
        int n = cw.bushoCountA < 0 ? 0 : cw.bushoCountA > 12 ? 12 : cw.bushoCountA;
        ks.countB = uint8_t(n);
        ks.relief = 1;
        for (int i = 0; i < n; ++i) ks.unitsB[i].busho = cw.bushoListA[i];
        g_SceneRequest.battleScene = 1;
        Koujou_Scene_Request(SCENE_FIELD_BATTLE);
        Kassen_Units_Leave(KSIDE_A);
        Kassen_Units_Compact(0);
        return;
    }
    for (int i = 0; i < Koujou_Count(KSIDE_A); ++i) {
        ks.savedA[i] = ks.unitsA[i];
        ks.unitsA[i] = KassenUnit{};
    }
    ks.savedCountA = ks.countA;
    ks.countA = 0;
}
