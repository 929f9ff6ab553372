// Stand-ins for the computer clans until they are written: every computer turn ends at once
// and changes nothing.
#include "ai/ai.h"

int Gaikou_Ai_Run(uint8_t) { return 1; }
void Gunbi_Ai_Run(uint8_t) {}
void Senryaku_Ai_Run(uint8_t) {}
void Daimyouke_NaiouList_Compact(uint8_t) {}
void Busho_TeppouLimit_ApplyAll() {}

// The objective planners of the armament plans find nothing yet.
#include "ai/ai_plan_calls.h"

__attribute__((weak)) void WarPlan_Objectives_Stance0(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance1(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance2(uint8_t) {}
__attribute__((weak)) void WarPlan_TargetKuni_Pick(uint8_t) {}
__attribute__((weak)) uint8_t WarPlan_Objective_Choose(uint8_t, uint8_t) { return 0; }
__attribute__((weak)) void WarPlan_Objectives_NoTarget(uint8_t, uint8_t) {}
__attribute__((weak)) void WarPlan_HonganjiObjectives_Set() {}

