// Staging for the house-disturbance runs on the screens: one of a clan's 譜代 groups (founded
// from one of its officers in a free record when it has none) is given one of the clan's
// castles other than the main one, its head lord there.
#pragma once

#include <cstdint>
#include <cstring>

#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"

// The group, or -1 when the clan has no officer to found one or no castle to give; the castle
// in *castleOut.
inline int16_t Oie_FudaiWithCastle_Plant(uint8_t clan, int16_t* castleOut)
{
    int16_t group = -1, castle = -1;
    for (int16_t g = 0; g < GROUP_COUNT && group == -1; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone != 1 && gr.kind == GROUPKIND_FUDAI && Clan_Index(gr.masterClan) == clan && Busho_IsValid(gr.head)) group = g;
    }
    if (group == -1) {
        int16_t officer = -1;
        for (int16_t b = 0; b < BUSHO_COUNT && officer == -1; ++b) {
            const Busho& g = g_Busho[b];
            if (Clan_Index(g.clan) == clan && Busho_Active_Test(b) && g.post == POST_SAMURAI && g.group == -1) officer = b;
        }
        group = officer == -1 ? -1 : BushoGroup_FreeSlot_Find();
        if (group == -1) return -1;
        BushoGroup& gr = g_BushoGroup[group];
        gr.number = group;
        gr.kind = GROUPKIND_FUDAI;
        std::memcpy(gr.name, g_Busho[officer].familyName, sizeof gr.name < 8 ? sizeof gr.name : 8);
        gr.head = officer;
        // The head stands first in his family's line of succession.
        for (int16_t& h : gr.heirs) h = -1;
        gr.heirs[0] = officer;
        gr.masterClan = static_cast<int8_t>(clan);
        for (GroupClanSlot& k : gr.kankei) k = GroupClanSlot{CLAN_NONE, 0, 0, 0};
        gr.kankei[0] = GroupClanSlot{clan, GROUPSTATE_VASSAL, 50, 0};
        for (GroupGroupSlot& k : gr.groupKankei) k = GroupGroupSlot{-1, 0, 0};
        gr.gone = 0;
        g_Busho[officer].group = group;
        g_Busho[officer].post = POST_SHUKUSHOU;
    }
    for (int16_t c = 0; c < SIRO_COUNT && castle == -1; ++c) {
        if (Clan_Index(g_Siro[c].ownerClan) == clan && c != g_Daimyouke[clan].honjou) castle = c;
    }
    if (castle == -1) return -1;
    const int16_t head = g_BushoGroup[group].head;
    // The castle's lord, when another man, leaves it for the main castle as an officer.
    const int16_t former = g_Siro[castle].lord;
    if (Busho_IsValid(former) && former != head && former != g_Daimyouke[clan].toushu) {
        g_Busho[former].homeCastle = -1;
        g_Busho[former].stationCastle = g_Daimyouke[clan].honjou;
        g_Busho[former].post = POST_SAMURAI;
    }
    g_Siro[castle].ownerGroup = group;
    g_Siro[castle].lord = head;
    g_Siro[castle].lordClass = static_cast<int8_t>(g_Busho[head].post);  // a lord's class is his post
    g_BushoGroup[group].homeCastle = castle;
    g_Busho[head].homeCastle = castle;
    g_Busho[head].stationCastle = -1;
    *castleOut = castle;
    return group;
}
