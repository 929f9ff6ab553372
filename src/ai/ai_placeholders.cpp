// Stand-ins for the computer clans until they are written: every computer turn ends at once
// and changes nothing.
#include "ai/ai.h"

__attribute__((weak)) int Seiji_AiPrep_Step() { return 1; }
__attribute__((weak)) void Seiji_Ai_Run(uint8_t) {}
int Gaikou_Ai_Run(uint8_t) { return 1; }
void Gunbi_Ai_Run(uint8_t) {}
void Senryaku_Ai_Run(uint8_t) {}
__attribute__((weak)) void Daimyouke_AiSpending_Charge() {}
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

// Steps of the planning and of the politics turn not written yet do nothing.
#include "ai/ai_plan_calls.h"
#include "ai/ai_seiji_calls.h"

__attribute__((weak)) void AiPrep_Valuation_Run(uint8_t) {}
__attribute__((weak)) void AiPrep_Roles_Set(uint8_t) {}
__attribute__((weak)) void AiBudget_Plan(uint8_t) {}
__attribute__((weak)) void AiPrep_Partners_Plan(uint8_t) {}
__attribute__((weak)) void AiPrep_PartnerLists_Build(uint8_t) {}
__attribute__((weak)) void AiPrep_SpecialFlags_Set(uint8_t) {}
__attribute__((weak)) uint8_t Ai_Partner_Plan(uint8_t) { return 0; }
__attribute__((weak)) void Ai_WarDiplomacy_Plan(uint8_t) {}
__attribute__((weak)) void Ai_WarPlan_Run(uint8_t) {}
__attribute__((weak)) void Ai_PartnerObjectives_Set(uint8_t, uint8_t) {}
__attribute__((weak)) void Ai_HomeObjective_Set(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance0(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance1(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance2(uint8_t) {}
__attribute__((weak)) void WarPlan_TargetKuni_Pick(uint8_t) {}
__attribute__((weak)) uint8_t WarPlan_Objective_Choose(uint8_t, uint8_t) { return 0; }
__attribute__((weak)) void WarPlan_Objectives_NoTarget(uint8_t, uint8_t) {}
__attribute__((weak)) void WarPlan_HonganjiObjectives_Set() {}
__attribute__((weak)) void WarPlan_KuniMarks_Build(uint8_t, std::span<uint8_t> marks)
{
    for (uint8_t& m : marks) m = 0;
}
__attribute__((weak)) void WarPlan_KuniSiroCandidates_Build(uint8_t, uint8_t, std::span<int16_t> out, uint8_t)
{
    for (int16_t& s : out) s = -1;
}
__attribute__((weak)) void WarPlan_ReachableSiro_Filter(uint8_t, std::span<int16_t> list)
{
    for (int16_t& s : list) s = -1;
}
__attribute__((weak)) void WarPlan_ClanBorderSiro_List(uint8_t, uint8_t, std::span<int16_t> out)
{
    for (int16_t& s : out) s = -1;
}
__attribute__((weak)) void WarPlan_BorderList_Filter(uint8_t, std::span<int16_t> list)
{
    for (int16_t& s : list) s = -1;
}
__attribute__((weak)) void Daimyouke_WorkArea_Prepare(uint8_t) {}

__attribute__((weak)) uint8_t Seiji_AiMode_Get(uint8_t) { return 0; }
__attribute__((weak)) void Naisei_Ai_Execute(uint8_t, uint8_t, int, int) {}
__attribute__((weak)) void Jinji_Ai_Run(uint8_t) {}
__attribute__((weak)) void Jinji_Ai_Execute(uint8_t) {}
__attribute__((weak)) void Jinji_AiInkyo_Decide(uint8_t) {}
__attribute__((weak)) void Jinji_AiYoriki_Decide(uint8_t) {}
__attribute__((weak)) void Jinji_AiInkyo_Filter(uint8_t, std::span<int16_t> list)
{
    for (int16_t& b : list) b = -1;
}
__attribute__((weak)) void Jinji_AiRetainers_Run(uint8_t) {}
__attribute__((weak)) int Jinji_AiJoushu_Decide(uint8_t, int16_t, int32_t&) { return 2; }
__attribute__((weak)) void Jinji_AiFief_Run(uint8_t) {}
__attribute__((weak)) void Honganji_SeijiAi_Run() {}
