// The strategy turn's tests stand in for the campaign pieces its plan hands over to: while
// `active`, the candidates, distribution, launchers and guerrilla sortie only note their calls
// (the candidate count is the test's), and the defence scores come from `score` (else the real
// function answers). The fixture keeps the blocks a strategy turn writes and installs the line
// route tables.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai_line_routes.h"
#include "ai_staging_double.h"
#include "command/command_work.h"
#include "diag/senryaku_plan.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

struct SenryakuDouble {
    bool active = false;
    int16_t candidates = 1;           // the count the candidate list reports
    std::map<int16_t, double> score;  // castle -> defence score
    std::vector<std::string> calls;   // "Candidates 3", "Levy 3", "Hatamoto 1", "Guerrilla" ...
    std::vector<SenryakuPlan> launched;  // the entries in use when a launcher ran
};
extern SenryakuDouble g_SenryakuDouble;

class SenryakuTurnTest : public StagingTest {
protected:
    void SetUp() override
    {
        StagingTest::SetUp();
        g_SenryakuDouble = {};
        g_SenryakuDouble.active = true;
        app_ = g_AppState;
        menu_ = g_CommandMenu;
        std::memcpy(plan_, g_SenryakuPlan, sizeof plan_);
        std::memcpy(engun_.get(), g_EngunPlan, sizeof(EngunPlan) * ENGUNPLAN_COUNT);
        std::memcpy(marches_.get(), g_ShutsujinTable, sizeof(ShutsujinRecord) * SHUTSUJIN_RECORDS);
        routes_ = std::make_unique<LineRoutes>();
        g_AppState.playerClan = CLAN_NONE;
        g_AppState.otherClan = CLAN_NONE;
        g_AppState.playerAnswer = 1;
        g_CommandMenu.commandId = 255;
        for (int c = 0; c < ENGUNPLAN_COUNT; ++c) EngunPlan_Clear(c);
    }
    void TearDown() override
    {
        routes_.reset();
        std::memcpy(g_ShutsujinTable, marches_.get(), sizeof(ShutsujinRecord) * SHUTSUJIN_RECORDS);
        std::memcpy(g_EngunPlan, engun_.get(), sizeof(EngunPlan) * ENGUNPLAN_COUNT);
        std::memcpy(g_SenryakuPlan, plan_, sizeof plan_);
        g_CommandMenu = menu_;
        g_AppState = app_;
        g_SenryakuDouble = {};
        StagingTest::TearDown();
    }
    static void EngunPlan_Clear(int c)
    {
        EngunPlan& p = g_EngunPlan[c];
        p.helpingClan = 255;
        p.targetCastle = -1;
        p.count = 0;
        for (int16_t& g : p.busho) g = -1;
    }
    static bool Called(const std::string& call)
    {
        for (const std::string& c : g_SenryakuDouble.calls)
            if (c == call) return true;
        return false;
    }

private:
    AppState app_{};
    CommandMenu menu_{};
    SenryakuPlan plan_[SENRYAKUPLAN_COUNT]{};
    std::unique_ptr<EngunPlan[]> engun_ = std::make_unique<EngunPlan[]>(ENGUNPLAN_COUNT);
    std::unique_ptr<ShutsujinRecord[]> marches_ = std::make_unique<ShutsujinRecord[]>(SHUTSUJIN_RECORDS);
    std::unique_ptr<LineRoutes> routes_;
};
