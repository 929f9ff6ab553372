// The pieces of a computer clan's strategy turn that call one another: the campaign plan's
// candidates, distribution and launchers, the guerrilla sortie, and the scores they share.
#pragma once

#include <cstdint>

// The candidate generals for the first `count` plan entries, then their distribution.
void SenryakuPlan_Candidates_Build(uint8_t clan, uint8_t count);
void SenryakuPlan_Busho_Distribute(uint8_t clan, uint8_t count);
// The launchers of the campaigning turns (levies: turns 2, 4, 5; bannermen: turns 0, 1, 3).
void SenryakuPlan_LaunchLevy_Run(uint8_t clan, uint8_t count);
void SenryakuPlan_LaunchHatamoto_Run(uint8_t clan, uint8_t count);
// The guerrilla sortie at the end of the strategy turn.
void Senryaku_AiGuerrilla_Run(uint8_t clan);
// The expected defending strength of a castle.
double Siro_DefenceScore_Get(int16_t castle);
// March cost 0..40 from castle a to target b for general g of clan c; -1 out of reach.
int8_t Siro_MarchCost_Get(int16_t a, int16_t b, int16_t general, uint8_t clan);
// 1 when the clan may attack the castle.
int Siro_AttackAllowed_Test(uint8_t clan, int16_t castle);
