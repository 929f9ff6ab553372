// The outside groups' relation upkeep: the candidate lists of clans and groups around a
// group and how they are cut to the slots there are. The three per-group operations the
// update step runs are declared with the step (events_group_step.h).
#pragma once

#include <cstdint>
#include <span>

// Cuts a clan list (102 entries, 255 ended) of more than eight to eight: the master clan of a
// 外様 group first, then the clans at war with or sworn enemy of the group, then the others,
// each part ranked by total castle value where it has to be cut.
void BushoGroup_ClanCandidates_Trim(int16_t group, std::span<uint8_t> clanList);
// Cuts a group list (1000 entries, -1 ended) of more than sixteen to sixteen: sworn enemies,
// then groups at war, then the others.
void BushoGroup_GroupCandidates_Trim(int16_t group, std::span<int16_t> groupList);
// Exchange-sorts the entries from `start` on by total castle value, largest first (equal
// values swap on a 50 % draw), keeps the first eight (sixteen) and ends the list there.
void Daimyouke_List_TrimByValue(std::span<uint8_t> clanList, int32_t start);
void BushoGroup_List_TrimByValue(std::span<int16_t> groupList, int32_t start);
