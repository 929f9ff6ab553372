// A small world for the partner planning's tests: clans of a given castle value, relative
// strength and rank, each holding one castle of its own province; the tests script the draws.
// The test's base class keeps what the fixture world does not reset (the landless list, the
// player's clan, the draw script, the report hook) and puts it back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "turn/koushin.h"

struct PartnerWorld : FixtureWorld {
    // A castle whose value is its yield alone (no town, no mine).
    int16_t Castle(uint8_t kuni, const char* name, int32_t value)
    {
        const int16_t s = AddCastle(kuni, name);
        castle(s).kokudaka = value;
        castle(s).joukamachi = 0;
        castle(s).kouzan = 0;
        return s;
    }
    // A clan of level 3 (it may approach every clan) without alliance leader, holding one
    // castle of the given yield in the province.
    uint8_t Clan(const char* name, uint8_t kuni, int32_t value, int16_t rel = 100, uint8_t rank = 10)
    {
        const int16_t s = Castle(kuni, name, value);
        const uint8_t c = AddClan(name, s);
        clan(c).level = 3;
        clan(c).relStrength = rel;
        clan(c).strengthRank = rank;
        sys().noAllianceLeader[c] = 1;
        return c;
    }
    // The relation value and grudge of a's entry toward b.
    void Standing(uint8_t a, uint8_t b, uint8_t kankei, uint8_t onnen = 0)
    {
        clan(a).gaikou[b].kankei = kankei;
        clan(a).gaikou[b].onnen = onnen;
    }
    void Neighbours(uint8_t a, uint8_t b) { Road(clan(a).honjou, clan(b).honjou); }
    // Rebuilds the landless list the update phase keeps.
    void Landless() { Daimyouke_Landless_List(g_LandlessClans); }
};

// The reports a test saw, as "sink:text". Each is passed on to the hook the test found (in a
// test program the failing hook): a report a test asserts is one it expects (harness::ExpectReport),
// any other fails the test.
inline std::vector<std::string>& PartnerReports()
{
    static std::vector<std::string> reports;
    return reports;
}
inline Diag_Hook& PartnerReports_Next()
{
    static Diag_Hook next = nullptr;
    return next;
}
inline void PartnerReports_Keep(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    PartnerReports().push_back(std::to_string(sink) + ":" + (text != nullptr ? text : ""));
    if (PartnerReports_Next() != nullptr) PartnerReports_Next()(sink, caption, text, group, clan);
}

class PartnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(landless_, g_LandlessClans, sizeof landless_);
        player_ = g_AppState.playerClan;
        g_AppState.playerClan = 255;
        PartnerReports().clear();
        PartnerReports_Next() = Diag_Hook_Set(PartnerReports_Keep);
    }
    void TearDown() override
    {
        Diag_Hook_Set(PartnerReports_Next());
        PartnerReports_Next() = nullptr;
        Random_Script(nullptr, 0);
        std::memcpy(g_LandlessClans, landless_, sizeof landless_);
        g_AppState.playerClan = player_;
    }
    // Scripts the next draws and starts counting them.
    static void Draws(const std::vector<int>& values)
    {
        Random_Script(values.data(), static_cast<int>(values.size()));
        Random_DrawCount_Reset();
    }

private:
    uint8_t landless_[102] = {};
    uint8_t player_ = 255;
};
