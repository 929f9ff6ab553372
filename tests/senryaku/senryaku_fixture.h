// A small strategy-phase world: the player's clan 甲 with two castles joined by road, an enemy
// castle next to the front castle and an allied clan's castle beyond it.
#pragma once

#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"

struct SenryakuWorld {
    FixtureWorld w;
    uint8_t player, enemy, ally;
    int16_t home, front, enemyCastle, allyCastle;
    int16_t head;

    SenryakuWorld()
    {
        home = w.AddCastle(0, "本");
        front = w.AddCastle(0, "前");
        enemyCastle = w.AddCastle(1, "敵");
        allyCastle = w.AddCastle(2, "味");
        w.Road(home, front, 10);
        w.Road(front, enemyCastle, 5);
        w.Road(front, allyCastle, 5);
        player = w.AddClan("甲", home);
        enemy = w.AddClan("乙", enemyCastle);
        ally = w.AddClan("丙", allyCastle);
        w.Own(front, player, w.clan(player).toushu);
        w.Relation(player, enemy, KANKEI_KOUSEN);
        w.Relation(player, ally, KANKEI_GUNJI);
        head = w.clan(player).toushu;
        g_AppState.playerClan = player;
        g_AppState.actingClan = player;
        g_AppState.phase = PHASE_SENRYAKU;
        g_AppState.interrupt = 0;
        Shutsujin_Tables_Clear();
        Siro_LevyUsed_Clear();
        Busho_LevySlots_Clear();
        g_CommandWork = CommandWork{};
        g_CommandMenu = CommandMenu{};
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }

    // A general of the player's clan standing in a castle.
    int16_t General(int16_t castle, uint16_t heishi = 1000)
    {
        const int16_t g = w.AddGeneral(player, "将", "軍");
        w.general(g).stationCastle = castle;
        w.general(g).heishi = heishi;
        return g;
    }

    void Build() { ClanLists_Build(player); }
};
