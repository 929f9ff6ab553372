// What the castle-lord, residence and fief-transfer deciders share: the clan check,
// the cost gate on the personnel share, filling the command work area, the best-scored general.
#pragma once

#include <cstdint>
#include <span>

// 1 for a clan 0..101; else the text goes to Debug_Assert and 0.
int AiFief_Clan_Check(uint8_t clan, const char* who);
// Prices the personnel command for the clan; 1 when its personnel share covers the CP and its
// command money the money.
int AiFief_Share_Covers(uint8_t clan, uint8_t id);
// The acting general (general list A, row 0); castle list A or B as the one castle, row 0.
void AiFief_Acting_Set(int16_t general);
void AiFief_SiroA_Set(int16_t castle);
void AiFief_SiroB_Set(int16_t castle);
// The admitted general of the list with the highest Busho_AiScore_Get (the first of equals).
int16_t AiFief_BestScore_Pick(std::span<const int16_t> list, int (*admit)(uint8_t, int16_t), uint8_t clan);
// The new lord (more 0) and the further castle (more 1); the Honganji runs them without the
// cost gate.
void AiFief_Joushu_Run(uint8_t clan, int costGate, int more);
// The transfer toward the objectives; the Honganji runs it without the cost gate.
void AiFief_Tenpou_Run(uint8_t clan, int costGate);
