// The armament command AIs' tests: a fixture that keeps the work blocks the AIs and the
// executors write (command work area, list widget, AppState, ClanLists, sea lanes) as the test
// found them, and a double for the executing-general finders and the 知謀 test of the armament
// turn. While `fake` is set (the default) those calls are answered here by the rules the
// armament turn gives them (wrapped at link time, ai_gunbi_double_test.cpp); with `fake` off
// they go to the game's own functions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "command/command_work.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/route_calls.h"

struct GunbiDouble {
    bool fake = true;
};
extern GunbiDouble g_GunbiDouble;

// The holdings lists of the command work area with their counts, and entry 1350 of general
// list A, as a byte image to compare before and after a command AI.
std::vector<uint8_t> Holdings_Image();

class GunbiAiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Lays out the clan's holdings lists and usable generals as its armament turn does, with
    // the clan acting in the armament phase.
    void Act(uint8_t clan);
    // The clan's military CP share, command money and funds.
    static void Budget(uint8_t clan, uint8_t share, uint32_t money, int32_t funds = 1000000);

private:
    std::unique_ptr<CommandWork> work_ = std::make_unique<CommandWork>();
    std::unique_ptr<ListWidget> widget_ = std::make_unique<ListWidget>();
    std::unique_ptr<ClanLists> lists_ = std::make_unique<ClanLists>();
    std::unique_ptr<AppState> app_ = std::make_unique<AppState>();
    int16_t lanes_[SEALANE_ROWS][SEALANE_COLUMNS];
};
