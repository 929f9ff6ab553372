// 寄騎配備's screen helpers: the counts and sums its steps and texts share.
#pragma once

#include <cstdint>

// The heishi of the generals in the general's ten retainer slots.
int32_t Busho_YorikiHeishi_Sum(int16_t general);
// 1 when the player clan's CP is at least n.
uint8_t Clan_CP_Covers(int32_t n);
// The marked rows of general list A; of the side being picked from (A attaching, B releasing).
int32_t BushoListA_Marked_Count();
int32_t Yoriki_SideMarked_Count();
// Castle list B takes the marked generals of the side being picked from; `targetChoice` and
// `siroCountB` their count, ListWidget `amount` their summed cost.
void Yoriki_Marked_Gather();
// The texts of steps 8, 9 and the question (4).
void Jinji_YorikiHaibiText_Draw(uint8_t step);
