// The strategy turn of a computer clan: the clearing of its last turn, the request for
// reinforcements, the campaign plan over its objective castles and the tests the plan and the
// battle check share. `Senryaku_Ai_Run` (ai.h) drives them.
#pragma once

#include <cstdint>

// Clears what the clan's last strategy turn left: levy pairs 1..3 of its generals in play, its
// reinforcement record, the command byte's mark and the other clan of an exchange.
void Senryaku_AiTurn_Reset(uint8_t clan);
// The campaign plan: objectives refreshed, plan entries built, generals given, targets scored,
// armies launched.
void Senryaku_AiCampaign_Plan(uint8_t clan);
// Removes repeated targets from the first `count` plan entries (the last of a repeated target
// stays) and packs the survivors from entry 0; returns their number.
uint8_t SenryakuPlan_Targets_Dedupe(uint8_t count);
// 1 when the clan may use the sea areas of both castles.
int Siro_SeaPassage_Test(uint8_t clan, int16_t a, int16_t b);
// 1 when none / at most two / at most one of the clan's objective slots holds a castle.
int Daimyouke_ObjectiveNone_Test(uint8_t clan);
int Daimyouke_ObjectiveUnder3_Test(uint8_t clan);
int Daimyouke_ObjectiveUnder2_Test(uint8_t clan);

// The command byte's mark of a request for reinforcements handed to the player.
enum : uint8_t { SENRYAKU_ENGUN_MARK = 12, SENRYAKU_MARK_FREE = 255 };
