// The texts of the diplomacy screens: each family's picker rows, prompts and results, the
// proposals put to the player and the news of other clans.
#pragma once

#include <cstdint>

// The text painter of the command's family for the step.
void Gaikou_FamilyText_Draw(uint8_t step, uint8_t command);
void Gaikou_Text_Draw(uint8_t step, uint8_t command);
void Gouzoku_Text_Draw(uint8_t step, uint8_t command);
void Tozama_Text_Draw(uint8_t step, uint8_t command);
void Honganji_Text_Draw(uint8_t step, uint8_t command);
void Choutei_Text_Draw(uint8_t step, uint8_t command);
void Bakufu_Text_Draw(uint8_t step, uint8_t command);
void Kunigae_Text_Draw(uint8_t step, uint8_t command);
void Gaikou_ProposalText_Draw(uint8_t kind, uint8_t step);
void Gaikou_NewsText_Draw(uint8_t kind);
// The relation word of a kind and its colour ("エラー" in yellow beyond 8).
const char* Gaikou_KankeiWord_Get(uint8_t kind, uint8_t* red, uint8_t* green, uint8_t* blue);
