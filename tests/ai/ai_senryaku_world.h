// A small war for the campaign-army tests: clan 自 with its main castle H and a staging castle
// S, the enemy clan 敵 with the target T, roads H-S and S-T; castles on a line by number so
// the route walks head straight for their target. The base class keeps the blocks the plan
// writes (command work, army orders, reinforcement plans, plan entries, castle icons, the
// application state, the generator) and puts them back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/ai_senryaku_army.h"
#include "ai_line_routes.h"
#include "command/command_work.h"
#include "diag/senryaku_plan.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/random.h"

// Answers Siro_AttackAllowed_Test for the tests that set it (-1: the real test).
extern int g_AttackAllowedAnswer;

struct SenryakuWorld : FixtureWorld {
    int16_t h, s, t;  // main castle, staging castle, target
    uint8_t own, enemy;
    SenryakuWorld(uint8_t roadHS = 10, uint8_t roadST = 10)
    {
        h = AddCastle(1, "本");
        s = AddCastle(1, "前");
        t = AddCastle(2, "的");
        own = AddClan("自", h);
        Own(s, own);
        enemy = AddClan("敵", t);
        Road(h, s, roadHS);
        Road(s, t, roadST);
        for (int c : {h, s, t}) castle(c).nouhei = 0;
        for (int g : {clan(own).toushu, clan(enemy).toushu}) general(g).heishi = 0;
        clan(own).level = 3;
        g_AppState.actingClan = own;
    }
    // A general of the clan standing at the castle with the soldiers.
    int16_t General(uint8_t c, int16_t at, uint16_t soldiers)
    {
        const int16_t g = AddGeneral(c, "武", "将");
        general(g).homeCastle = at;
        general(g).heishi = soldiers;
        general(g).heishiSeenNarrow = 1000;
        return g;
    }
    // Plan entry e: target, staging, generals, score.
    static void Entry(int e, int16_t target, int16_t staging, std::vector<int16_t> generals, double score)
    {
        SenryakuPlan& p = g_SenryakuPlan[e];
        p.targetCastle = target;
        p.assemblyCastle = staging;
        for (int16_t& b : p.busho) b = -1;
        p.count = static_cast<int16_t>(generals.size());
        for (size_t i = 0; i < generals.size() && i < 12; ++i) p.busho[i] = generals[i];
        p.geigekiHeishi = score;
    }
    static void PlanClear() { std::memset(g_SenryakuPlan, 0xFF, sizeof g_SenryakuPlan); }
    // The generals of march slot `slot` of the clan.
    static std::vector<int16_t> March(uint8_t c, int slot)
    {
        const Shutsujin& m = g_ShutsujinTable[c].slots[slot];
        std::vector<int16_t> out;
        if (m.state != 1) return out;
        for (int i = 0; i < m.count; ++i) out.push_back(m.generals[i]);
        return out;
    }
};

class SenryakuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *work_ = g_CommandWork;
        *orders_ = *reinterpret_cast<Orders*>(g_ShutsujinTable);
        std::memcpy(engun_, g_EngunPlan, sizeof engun_);
        std::memcpy(plan_, g_SenryakuPlan, sizeof plan_);
        std::memcpy(icons_, g_SiroIcon, sizeof icons_);
        app_ = g_AppState;
        seed_ = Random_State_Get();
        for (ShutsujinRecord& r : g_ShutsujinTable)
            for (Shutsujin& m : r.slots) m.state = 255;
        for (EngunPlan& e : g_EngunPlan) e = EngunPlan{255, 0, -1, 0, 0, {-1, -1, -1, -1, -1, -1}};
        std::memset(g_SenryakuPlan, 0xFF, sizeof g_SenryakuPlan);
        std::memset(g_SiroIcon, 0, sizeof g_SiroIcon);
        g_AppState.playerClan = 255;
        g_AttackAllowedAnswer = -1;
        routes_ = std::make_unique<LineRoutes>();
        SenryakuRoute_Memo_End();
    }
    void TearDown() override
    {
        SenryakuRoute_Memo_End();
        SenryakuRoute_Memo_Use(1);
        routes_.reset();
        g_AttackAllowedAnswer = -1;
        Random_Script(nullptr, 0);
        Random_Seed(seed_);
        g_AppState = app_;
        std::memcpy(g_SiroIcon, icons_, sizeof icons_);
        std::memcpy(g_SenryakuPlan, plan_, sizeof plan_);
        std::memcpy(g_EngunPlan, engun_, sizeof engun_);
        *reinterpret_cast<Orders*>(g_ShutsujinTable) = *orders_;
        g_CommandWork = *work_;
    }
    // The candidate list the plan built.
    static std::vector<int16_t> Candidates()
    {
        std::vector<int16_t> out;
        for (int i = 0; i < g_CommandWork.resultWord; ++i)
            out.push_back(int16_t{g_CommandWork.bushoListA[SENRYAKU_CANDIDATE_FIRST + i]});
        return out;
    }
    static std::vector<int16_t> EntryGenerals(int e)
    {
        const SenryakuPlan& p = g_SenryakuPlan[e];
        return std::vector<int16_t>(p.busho, p.busho + (p.count < 0 ? 0 : std::min<int>(p.count, 12)));
    }

private:
    struct Orders {
        ShutsujinRecord r[SHUTSUJIN_RECORDS];
    };
    std::unique_ptr<CommandWork> work_ = std::make_unique<CommandWork>();
    std::unique_ptr<Orders> orders_ = std::make_unique<Orders>();
    EngunPlan engun_[ENGUNPLAN_COUNT];
    SenryakuPlan plan_[SENRYAKUPLAN_COUNT];
    SiroIcon icons_[SIRO_COUNT];
    AppState app_;
    uint32_t seed_ = 0;
    std::unique_ptr<LineRoutes> routes_;
};
