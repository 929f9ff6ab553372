// Turning an outside vassal group into independent gentry.
#include <cstdint>

#include "events/events_oie.h"

#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/relation_slots.h"

// A 外様 group becomes an independent 豪族 group, enemy of nobody, with its castles and
// members clanless.
void BushoGroup_Gouzoku_Make(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    const uint8_t former = static_cast<uint8_t>(Clan_Index(gr.masterClan));
    gr.kind = GROUPKIND_GOUZOKU;
    gr.masterClan = -1;
    if (former < CLAN_COUNT) {
        const uint8_t slot = BushoGroup_ClanRelation_Ensure(group, former);
        if (slot < 8) gr.kankei[slot].state = GROUPSTATE_NONE;
    }
    for (Siro& s : g_Siro) {
        if (s.ownerGroup != group) continue;
        s.ownerClan = -1;
        s.lordClass = 5;
    }
    // Its men leave the clan, and the provinces they governed for it.
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (g_Busho[b].group != group) continue;
        Busho_Governorships_Release(b);
        g_Busho[b].clan = -1;
    }
    gr.vassalMark = 1;
}
