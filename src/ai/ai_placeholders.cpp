// Stand-ins for the computer clans until they are written: every computer turn ends at once
// and changes nothing.
#include "ai/ai.h"

int Seiji_AiPrep_Step() { return 1; }
void Seiji_Ai_Run(uint8_t) {}
int Gaikou_Ai_Run(uint8_t) { return 1; }
void Gunbi_Ai_Run(uint8_t) {}
void Senryaku_Ai_Run(uint8_t) {}
void Daimyouke_AiSpending_Charge() {}
void Daimyouke_NaiouList_Compact(uint8_t) {}
void Busho_TeppouLimit_ApplyAll() {}

// The war planning's lookups find nothing yet.
#include "ai/ai_warplan_calls.h"
#include "tables/list_helpers.h"

__attribute__((weak)) int WarPlan_Staging_Get(uint8_t, int16_t) { return 0; }
__attribute__((weak)) int16_t Ai_WaterStaging_Get(uint8_t, int16_t) { return -1; }
__attribute__((weak)) int16_t WarPlan_LandStaging_Get(uint8_t, int16_t) { return -1; }
__attribute__((weak)) void WarPlan_BorderClans_Filter(std::span<uint8_t> clans)
{
    List_U8_Fill(clans, 255, static_cast<int32_t>(clans.size()));
}
