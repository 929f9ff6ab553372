// The update's death of a clan's head and the clan succession that follows it, for the tests that
// watch who heads a clan afterwards.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>

#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "frontend/rule_options.h"
#include "tables/game_tables.h"
#include "turn/koushin.h"

namespace harness {

// While it lives, the update's succession marks are clear: no head noted dead this turn and no
// clan landless. What was there before is put back at its end.
class SuccessionMarks {
public:
    SuccessionMarks()
    {
        std::copy(std::begin(g_DeadHeadList), std::end(g_DeadHeadList), deadHeads_.begin());
        std::copy(std::begin(g_LandlessClans), std::end(g_LandlessClans), landless_.begin());
        std::fill(std::begin(g_DeadHeadList), std::end(g_DeadHeadList), int16_t{-1});
        std::fill(std::begin(g_LandlessClans), std::end(g_LandlessClans), uint8_t{CLAN_NONE});
    }
    ~SuccessionMarks()
    {
        std::copy(deadHeads_.begin(), deadHeads_.end(), std::begin(g_DeadHeadList));
        std::copy(landless_.begin(), landless_.end(), std::begin(g_LandlessClans));
    }
    SuccessionMarks(const SuccessionMarks&) = delete;
    SuccessionMarks& operator=(const SuccessionMarks&) = delete;

private:
    std::array<int16_t, std::size(g_DeadHeadList)> deadHeads_{};
    std::array<uint8_t, std::size(g_LandlessClans)> landless_{};
};

// The head dies in the update with no successor taking over his record.
inline void ClanHead_Die(int16_t head)
{
    const uint8_t rule = g_RuleOptions.koukeiBusho;
    g_RuleOptions.koukeiBusho = 2;
    Busho_Death_Apply(head);
    g_RuleOptions.koukeiBusho = rule;
}

// One pass of the clan succession, as the update runs it: the clans given a new head, CLAN_NONE
// after the last.
inline std::array<uint8_t, CLAN_COUNT> ClanHeads_Settle()
{
    std::array<uint8_t, CLAN_COUNT> settled{};
    Daimyouke_NewHeads_Settle(settled.data());
    return settled;
}

}  // namespace harness
