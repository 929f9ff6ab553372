// What the partner planning reads of the planning sequence around it: the clans and groups
// the clan being planned may approach (kept from the start of its sequence, else listed on the
// spot), and the order of a clan list by strength rank.
#pragma once

#include <cstdint>
#include <span>

// The clans (102 bytes, 255 filled) the clan may approach, as listed at the start of its
// planning sequence.
void AiPrep_TargetClans_Get(uint8_t clan, std::span<uint8_t> list);
// The groups (1000 shorts, -1 filled) the clan may approach, as listed at the start of its
// planning sequence.
void AiPrep_TargetGroups_Get(uint8_t clan, std::span<int16_t> list);
// Sorts a clan list (102 bytes, 255 ends) by strength rank, strongest (rank 0) first: an
// exchange sort over every pair i < j that swaps when the rank at i is greater.
void Daimyouke_List_SortByRank(std::span<uint8_t> list);
