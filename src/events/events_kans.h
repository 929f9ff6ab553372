// Court titles sold for donations: levels 11 (highest grantable) to 18, who may rise to which
// level, the grant itself and the computer clans' own donations.
#pragma once

#include <cstdint>
#include <span>

// The level one step above the holder of the title: 18 for none (-1), else its level - 1;
// 255 when he already stands at level 11 or higher.
uint8_t Kans_NextLevel_Get(int16_t title);
// First and last title of a grantable level; other levels leave both untouched.
void Kans_LevelRange_Get(uint8_t level, int16_t* first, int16_t* last);
// A random title of a grantable level; -1 (reported) for any other level.
int8_t Kans_Random_Pick(uint8_t level);
// The clan's money covers the donation of a grantable level.
uint8_t Kans_Level_Affordable(uint8_t clan, uint8_t level);
void Kans_Grant(uint8_t clan, int16_t busho, int16_t title);
void Kans_Ai_Donate(uint8_t clan);
uint8_t KansGrant_Possible_Test(uint8_t clan);
// The generals who may receive a title (3000 entries, -1 filled).
void KansGrant_Candidates_Get(uint8_t clan, std::span<int16_t> out);
// The affordable levels the general may reach (18 bytes, 255 filled), lowest rank first.
void KansGrant_LevelList_Build(std::span<uint8_t> out, int16_t busho);
// The titles of a level (100 bytes, 255 filled).
void KansGrant_TitleList_Build(std::span<uint8_t> out, uint8_t level);
// The rank shown for a grantable level ("" for any other) and its donation (0 for any other).
const char* KansRank_Name_Get(uint8_t level);
int32_t KansDonation_Get(uint8_t level);
// Puts the generals of the list (-1 ended) into general list A for the court-title screen:
// highest ability total first, the clan head at the front, the scroll bar fitted.
void KansGrant_BushoList_Set(uint8_t clan, std::span<const int16_t> list);
