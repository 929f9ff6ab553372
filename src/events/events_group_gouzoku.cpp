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
    // Its castles are gentry's; its men leave the clan, and the provinces they governed for it.
    BushoGroup_Clan_Move(group, 255, LORDCLASS_GOUZOKU);
    gr.vassalMark = 1;
}
