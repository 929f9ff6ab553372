// A small battle world: the attacking clan 甲 marches from its castle on the castle of clan 乙
// along a road, with generals on both sides; the battle block is cleared as a battle set-up
// clears it.
#pragma once

#include <cstring>

#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "kassen/kassen_core.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/random.h"

struct KassenWorld {
    FixtureWorld w;
    uint8_t atk, def;
    int16_t atkCastle, defCastle;

    explicit KassenWorld(uint8_t terrain = CHIKEI_HEIYA)
    {
        atkCastle = w.AddCastle(0, "攻");
        defCastle = w.AddCastle(1, "守");
        w.Road(atkCastle, defCastle, 10, terrain);
        atk = w.AddClan("甲", atkCastle);
        def = w.AddClan("乙", defCastle);
        Shutsujin_Tables_Clear();
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_AppState.playerClan = 255;
        g_AppState.actingClan = atk;
        g_AppState.battleSource = 2;
        g_SceneRequest.pending = 0;
        g_CommandWork = CommandWork{};
        Kassen_Auto_Reset();
    }

    int16_t General(uint8_t clan, uint16_t heishi)
    {
        const int16_t g = w.AddGeneral(clan, "将", "軍");
        w.general(g).heishi = heishi;
        w.general(g).troopQuality = 80;
        return g;
    }

    // A march of `n` attackers in slot `slot` of the attacker's record and a roster of `m`
    // defenders in record 102; each general brings `heishi` soldiers.
    void March(int n, int m, uint16_t heishi = 3000, uint8_t slot = 0)
    {
        Shutsujin& s = g_ShutsujinTable[atk].slots[slot];
        s = Shutsujin{};
        s.state = 1;
        s.targetCastle = defCastle;
        s.originCastle = atkCastle;
        for (int i = 0; i < n; ++i) s.generals[s.count++] = General(atk, heishi);
        Shutsujin& r = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
        r = Shutsujin{};
        r.targetCastle = r.originCastle = defCastle;
        for (int i = 0; i < m; ++i) r.generals[r.count++] = General(def, heishi);
        Kassen_Parties_Write(atk, -1, defCastle, atkCastle);
        g_KassenState.computerOnly = 1;
        g_KassenState.kassenKind = KASSENKIND_FIELD;
        g_AppState.battleIndex = slot;
        g_AppState.phase = PHASE_BATTLE;
        g_AppState.step = KSUB_ARMIES;
    }
};

// Units for the pure-logic tests: `n` units on side A or B with the given soldiers.
inline void Side_Set(uint8_t side, std::initializer_list<uint16_t> soldiers)
{
    KassenState& k = g_KassenState;
    KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
    uint8_t n = 0;
    for (uint16_t s : soldiers) {
        units[n] = KassenUnit{};
        units[n].busho = static_cast<int16_t>(100 * side + n);
        units[n].soldiers = units[n].soldiersStart = s;
        units[n].col = units[n].row = 255;
        units[n].state = KASSENUNIT_OFF;
        ++n;
    }
    (side == 0 ? k.countA : k.countB) = n;
}
