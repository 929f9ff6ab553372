// The pieces of a computer clan's politics turn that call one another. The deciders take the
// clan; the executors act for the acting clan through the player's own effects.
#pragma once

#include <cstdint>
#include <span>

// The politics mode 0, 1 or 2 that orders the domestic deciders.
uint8_t Seiji_AiMode_Get(uint8_t clan);
// Carries out domestic command id 1..8 from the command work area; charges the domestic
// share and the command money when asked.
void Naisei_Ai_Execute(uint8_t clan, uint8_t id, int chargeShare, int chargeMoney);
// The personnel turn.
void Jinji_Ai_Run(uint8_t clan);
// Carries out personnel command id 10..19 from the command work area for the acting clan: 1
// done, 0 when the effect refused it or the numbers are bad (then nothing is charged or marked).
int Jinji_Ai_Execute(uint8_t id);

// 隠居 and 寄騎配備: at most one of each a turn.
void Jinji_AiInkyo_Decide(uint8_t clan);
void Jinji_AiYoriki_Decide(uint8_t clan);
// Keeps in the general list (-1 ends) the generals fit for retirement.
void Jinji_AiInkyo_Filter(uint8_t clan, std::span<int16_t> list);
// The command chain over the candidate generals.
void Jinji_AiRetainers_Run(uint8_t clan);

// The chain's 城主任命: 1 done, 0 short of budget or money, 2 does not apply; the chain's CP
// budget is charged through the reference.
int Jinji_AiJoushu_Decide(uint8_t clan, int16_t busho, int32_t& budget);
// The castle-lord, residence and fief-transfer deciders in their order.
void Jinji_AiFief_Run(uint8_t clan);
// The Honganji's politics turn (always clan 101).
void Honganji_SeijiAi_Run();
