// The pieces of the field-or-siege decision that the relief decision shares.
#pragma once

#include <cstdint>

// Levy-castle assignment modes.
enum : uint8_t {
    KASSEN_LEVY_MARCH = 0,   // against a march: the pool by route cost 0..40, random yield
    KASSEN_LEVY_ENTRY = 1,   // against a group's attack: the same routine
    KASSEN_LEVY_RELIEF = 2,  // a relief army: distance counted once, no random term
};

// One general's army strength toward a castle (troops and levies, with random terms).
uint32_t Busho_ArmyStrength_Estimate(int16_t busho, int16_t castle);
// Empties general list A (-1 filled, count 0).
void Kassen_Candidates_Clear();
// Releases a general's levy castles (slots 1, 2, 3 and 5).
void Busho_Levy_Release(int16_t busho);
void Kassen_DefenderLevy_Assign(int16_t castle, uint8_t mode);
// Mode 0: 1 when the clan cannot pay the sortie of the candidates; mode 1: the cost.
uint16_t Kassen_SortieCost_Get(uint8_t clan, uint8_t mode);
void Kassen_SortieCost_Trim(uint8_t clan);
void Kassen_Defenders_DropWeakest();
void Kassen_DefenceTotal_Sum();
// 1 field, 0 castle.
int Kassen_Ratio_Judge();
int Kassen_Sortie_Judge(uint8_t clan, uint8_t slot, int16_t castle);
int Kassen_Sortie_JudgeEntry(int16_t entry, int16_t castle);
void Kassen_AttackTotal_SumMarch(uint8_t clan, uint8_t slot, int16_t castle);
void Kassen_AttackTotal_SumEntry(int16_t entry, int16_t castle);
// against 0 a march, 1 a group's attack.
void Kassen_Defenders_List(int16_t castle, uint8_t against);
void Koujou_Defenders_List(int16_t castle);
