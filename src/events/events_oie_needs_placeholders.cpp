// Stand-ins for what other parts of the world events build at the same time: the betrayal
// cases and the court's envoy of update step 14 find nothing yet, and the outside groups'
// step's gentry making is done here plainly.
#include "events/events_oie.h"

#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/relation_slots.h"

// No betrayer is found out: the sub-step ends in its first frame.
__attribute__((weak)) int Oie_Naiou_Step()
{
    return 1;
}

// The envoy visits nobody: the first frame starts the scan, the second ends it.
__attribute__((weak)) int Oie_Choutei_Step()
{
    if (g_AppState.subStep == 0) {
        g_AppState.subStep = 1;
        return 0;
    }
    return 1;
}

// A 外様 group becomes an independent 豪族 group, enemy of nobody, with its castles and
// members clanless.
__attribute__((weak)) void BushoGroup_Gouzoku_Make(int16_t group)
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
    for (Busho& b : g_Busho) {
        if (b.group == group) b.clan = -1;
    }
    gr.vassalMark = 1;
}
