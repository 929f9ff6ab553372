// A small politics world: clan 伊達 (a 戦国大名) holding five castles in two provinces around
// its main castle A, a neighbour clan's castle F, and an executor general at A.
//
//   province 8: A (main castle) - B - C        province 9: D - E       province 10: F (other)
//   roads: A-B, B-C, A-D, D-E, A-F
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "tables/list_helpers.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

// The world tables the politics commands may change: a refusal must leave them as they were,
// and a table of cases puts them back before each case.
struct WorldCopy {
    std::unique_ptr<Kuni[]> kuni{new Kuni[KUNI_COUNT]};
    std::unique_ptr<Siro[]> siro{new Siro[SIRO_COUNT]};
    std::unique_ptr<Daimyouke[]> clans{new Daimyouke[CLAN_COUNT]};
    std::unique_ptr<BushoGroup[]> groups{new BushoGroup[GROUP_COUNT]};
    std::unique_ptr<Busho[]> busho{new Busho[BUSHO_COUNT]};
    WorldCopy()
    {
        std::memcpy(kuni.get(), g_Kuni, sizeof g_Kuni);
        std::memcpy(siro.get(), g_Siro, sizeof g_Siro);
        std::memcpy(clans.get(), g_Daimyouke, sizeof g_Daimyouke);
        std::memcpy(groups.get(), g_BushoGroup, sizeof g_BushoGroup);
        std::memcpy(busho.get(), g_Busho, sizeof g_Busho);
    }
    void Restore() const
    {
        std::memcpy(g_Kuni, kuni.get(), sizeof g_Kuni);
        std::memcpy(g_Siro, siro.get(), sizeof g_Siro);
        std::memcpy(g_Daimyouke, clans.get(), sizeof g_Daimyouke);
        std::memcpy(g_BushoGroup, groups.get(), sizeof g_BushoGroup);
        std::memcpy(g_Busho, busho.get(), sizeof g_Busho);
    }
    bool Same() const
    {
        return std::memcmp(kuni.get(), g_Kuni, sizeof g_Kuni) == 0 &&
               std::memcmp(siro.get(), g_Siro, sizeof g_Siro) == 0 &&
               std::memcmp(clans.get(), g_Daimyouke, sizeof g_Daimyouke) == 0 &&
               std::memcmp(groups.get(), g_BushoGroup, sizeof g_BushoGroup) == 0 &&
               std::memcmp(busho.get(), g_Busho, sizeof g_Busho) == 0;
    }
};

// Counts the reports to the assertion sink while it lives; the hook installed before comes
// back afterwards.
class AssertCount {
public:
    AssertCount() : previous_(Diag_Hook_Set(Hook)) { Count() = 0; }
    ~AssertCount() { Diag_Hook_Set(previous_); }
    AssertCount(const AssertCount&) = delete;
    AssertCount& operator=(const AssertCount&) = delete;
    int asserts() const { return Count(); }

private:
    static int& Count()
    {
        static int n = 0;
        return n;
    }
    static void Hook(int32_t sink, const char*, const char*, int32_t, int32_t)
    {
        if (sink == DIAG_ASSERT) ++Count();
    }
    Diag_Hook previous_;
};

class NaiseiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        g_CommandFlags = {};
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        A = w.AddCastle(8, "本城");
        B = w.AddCastle(8, "二城");
        C = w.AddCastle(8, "三城");
        D = w.AddCastle(9, "四城");
        E = w.AddCastle(9, "五城");
        F = w.AddCastle(10, "他城");
        w.Road(A, B, 10);
        w.Road(B, C, 10);
        w.Road(A, D, 10);
        w.Road(D, E, 10);
        w.Road(A, F, 10);
        clan = w.AddClan("伊達", A);
        other = w.AddClan("蘆名", F);
        Daimyouke& d = w.clan(clan);
        d.level = 4;
        d.cp = 100;
        d.shikin = 100000;
        head = d.toushu;
        for (int16_t c : {B, C, D, E}) w.Own(c, clan, head);
        w.general(head).homeCastle = A;  // the head lives at the main castle
        for (int16_t c : {A, B, C, D, E, F}) {
            Siro& s = w.castle(c);
            s.kokudaka = 20000;
            s.kokudakaMax = 30000;
            s.kaikonYield = 5000;
            s.joukamachi = 1000;
            s.joukamachiMax = 5000;
            s.kouzan = 100;
            s.kouzanMax = 1000;
            s.minato = -1;
            s.heinouBunri = 10;
            s.chian = 100;
            s.support = 100;
        }
        gen = w.AddGeneral(clan, "伊達", "稙宗");
        w.general(gen).seiji = 150;
        w.general(gen).level = 1;
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.phase = PHASE_SEIJI;
        g_AppState.subStep = 0;
        g_AppState.playerClan = clan;
        g_AppState.actingClan = clan;
        g_SysData.year = 1537;
    }

    // CommandWork as the screens leave it for the executor: the general and castle list B (or
    // the chosen row of castle list A).
    void Work(uint8_t id, int16_t general, std::vector<int16_t> listB, int16_t siroA = -1, int16_t target = -1)
    {
        CommandWork& cw = g_CommandWork;
        g_AppState.subStep = id;
        cw.bushoListA[0] = general;
        cw.bushoCountA = 1;
        cw.bushoRow = 0;
        for (size_t i = 0; i < listB.size(); ++i) cw.siroListB[i] = listB[i];
        cw.siroListB[listB.size()] = -1;
        cw.siroCountB = static_cast<int16_t>(listB.size());
        cw.siroListA[0] = siroA;
        cw.siroCountA = siroA == -1 ? 0 : 1;
        cw.siroRowA = 0;
        cw.targetChoice = target;
    }

    FixtureWorld w;
    int16_t A = -1, B = -1, C = -1, D = -1, E = -1, F = -1;
    uint8_t clan = 255, other = 255;
    int16_t head = -1, gen = -1;
};
