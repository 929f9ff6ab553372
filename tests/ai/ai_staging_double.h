// The computer clans' tests replace the staging lookups by this double (unless a test asks
// for the real ones with `realStaging`): a test says how each castle can be staged against
// and, over land, from which castle. The planners the war planning hands over to are watched (each call is
// noted, then the real one runs), and the armament plans' target and sea-lane lookups are
// answered by the double when a test sets `answer`. The fixture also keeps the command work
// area, whose holdings lists the tests fill by hand, as the test found it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_border_lists.h"
#include "command/command_work.h"

struct StagingDouble {
    std::map<int16_t, int> how;       // castle -> 1 over water, 2 over land (else 0)
    std::map<int16_t, int16_t> land;  // castle -> staging castle over land (else castle + 200)
    std::vector<std::string> calls;   // the watched planners called, e.g. "Stance1"
    // Run by a watched planner after it is noted (to place objectives, for instance).
    std::function<void(const std::string&, uint8_t clan)> onCall;
    bool answer = false;              // the lookups below answer from here
    std::set<int16_t> targets;        // castles WarPlan_TargetSiro_Test accepts
    std::set<int16_t> seaHeads;       // castles heading a sea lane
    std::map<int16_t, int16_t> waterPort;  // castle -> the port reaching it by sea
    bool realStaging = false;         // the staging lookups go to the real searches
};
extern StagingDouble g_StagingDouble;

// Puts the castles into a border list from `first` (BORDER_LAND_FIRST, _SEA_, _HAIJOU_).
inline void Border_Set(int first, std::initializer_list<int16_t> castles)
{
    int i = first;
    for (int16_t s : castles) g_CommandWork.bushoListA[i++] = s;
}

// Clears the double, and saves the command work area with its holdings lists emptied.
class StagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_StagingDouble = {};
        *savedWork_ = g_CommandWork;
        for (int i = 0; i < CW_SIRO_MAX; ++i) g_CommandWork.siroListA[i] = -1;
        for (int i = 0; i < CW_BUSHO_MAX; ++i) g_CommandWork.bushoListA[i] = -1;
    }
    void TearDown() override
    {
        g_StagingDouble = {};
        g_CommandWork = *savedWork_;
    }
private:
    std::unique_ptr<CommandWork> savedWork_ = std::make_unique<CommandWork>();
};
