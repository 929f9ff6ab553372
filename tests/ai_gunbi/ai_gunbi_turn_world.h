// A small world for the tests of the computer clans' armament turn, the base class that keeps
// the work blocks a turn writes, a snapshot of a clan's holdings lists, and the watch over the
// command AIs the turn calls (their calls are wrapped at link time: link_options.cmake of this folder; the
// wrappers are in ai_gunbi_turn_test.cpp and go on to the real AIs while nobody watches).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/random.h"

// The command AIs the armament turn called while watched, by name; `act` runs in place of the
// real AI (none: the call is only noted). While not watched, `around` (when set) is called just
// before (false) and just after (true) each real AI.
struct GunbiTurnWatch {
    bool on = false;
    std::vector<std::string> calls;
    std::function<void(const std::string&, uint8_t)> act;
    std::function<void(const std::string&, uint8_t, bool)> around;
};
GunbiTurnWatch& GunbiTurn_Watch();

// The holdings lists and their counts as bytes (the provinces ruled, castle list A, the
// provinces holding castles, the land-neighbour, sea and abandoned-route lists), and entry 1350.
struct HoldingsBytes {
    std::vector<uint8_t> bytes;
    int16_t entry1350 = 0;
    static HoldingsBytes Take()
    {
        HoldingsBytes h;
        const auto* w = reinterpret_cast<const uint8_t*>(&g_CommandWork);
        const auto add = [&](size_t offset, size_t size) { h.bytes.insert(h.bytes.end(), w + offset, w + offset + size); };
        add(offsetof(CommandWork, kuniList), sizeof(CommandWork::kuniList));
        add(offsetof(CommandWork, kuniCount), 1);
        add(offsetof(CommandWork, siroListA), sizeof(CommandWork::siroListA));
        add(offsetof(CommandWork, siroCountA), 2);
        add(offsetof(CommandWork, bushoListB), 2 * KUNI_COUNT);
        add(offsetof(CommandWork, bushoCountB), 2);
        add(offsetof(CommandWork, bushoListA), 2 * WORKLIST_FREE_FIRST);
        add(offsetof(CommandWork, bushoCountA), 2);
        add(offsetof(CommandWork, targetChoice), 2);
        add(offsetof(CommandWork, workWordA), 2);
        h.entry1350 = g_CommandWork.bushoListA[WORKLIST_FREE_FIRST];
        return h;
    }
    bool operator==(const HoldingsBytes& o) const { return bytes == o.bytes && entry1350 == o.entry1350; }
};

// The world of the armament tests: a clan with its main castle in province 1 and a second
// castle in province 2, in the armament phase with the clan acting; guns have arrived and the
// year is 1560.
struct GunbiTurnWorld : FixtureWorld {
    int16_t honjou = -1;
    int16_t second = -1;
    uint8_t me = CLAN_NONE;

    GunbiTurnWorld()
    {
        honjou = AddCastle(1, "本");
        second = AddCastle(2, "支");
        Road(honjou, second);
        me = AddClan("自", honjou);
        Own(second, me, clan(me).toushu);
        general(clan(me).toushu).homeCastle = honjou;  // the head lives at the main castle
        clan(me).shikin = 100000;
        clan(me).cp = 50;
        clan(me).commandMoney = 100000;
        clan(me).cpShares[3] = 20;
        clan(me).level = 3;
        sys().teppouDenrai = 1;
        g_AppState.actingClan = me;
        g_AppState.phase = PHASE_GUNBI;
    }
    // A general of the clan living at the castle.
    int16_t General(int16_t at, uint8_t seiji = 50, uint8_t chibo = 50)
    {
        const int16_t g = AddGeneral(me, "将", "某");
        general(g).homeCastle = at;
        general(g).seiji = seiji;
        general(g).chibo = chibo;
        return g;
    }
    // A clan holding one castle in the province, joined by road to the castle given.
    uint8_t Neighbour(uint8_t kuni, int16_t nextTo, const char* name = "敵")
    {
        const int16_t c = AddCastle(kuni, name);
        if (nextTo >= 0) Road(c, nextTo);
        return AddClan(name, c);
    }
    // The clan's holdings lists and usable generals, as the turn lays them out.
    void Lists()
    {
        Daimyouke_WorkArea_Prepare(me);
        ClanLists_Build(me);
    }
};

// Keeps the work blocks, the application state and the draw script of each test.
class GunbiTurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = g_AppState;
        menu_ = g_CommandMenu;
        widget_ = g_ListWidget;
        work_ = std::make_unique<CommandWork>(g_CommandWork);
        lists_ = std::make_unique<ClanLists>(g_ClanLists);
        g_AppState.playerClan = CLAN_NONE;
        GunbiTurn_Watch() = GunbiTurnWatch{};
    }
    void TearDown() override
    {
        GunbiTurn_Watch() = GunbiTurnWatch{};
        Random_Script(nullptr, 0);
        g_AppState = app_;
        g_CommandMenu = menu_;
        g_ListWidget = widget_;
        g_CommandWork = *work_;
        g_ClanLists = *lists_;
    }

    AppState app_{};
    CommandMenu menu_{};
    ListWidget widget_{};
    std::unique_ptr<CommandWork> work_;
    std::unique_ptr<ClanLists> lists_;
};
