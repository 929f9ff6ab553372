// Stand-ins for the computer clans' turns until they are written: every computer turn ends at
// once and changes nothing. Each is weak: the real function replaces it.
#include "ai/ai.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_senryaku_calls.h"

__attribute__((weak)) int Gaikou_Ai_Run(uint8_t) { return 1; }
__attribute__((weak)) int Gunbi_Ai_Run(uint8_t) { return 1; }
__attribute__((weak)) int Senryaku_Ai_Run(uint8_t) { return 1; }
__attribute__((weak)) void Daimyouke_NaiouList_Compact(uint8_t) {}
__attribute__((weak)) void Busho_TeppouLimit_ApplyAll() {}

// The objective planners of the armament plans find nothing yet.
__attribute__((weak)) void WarPlan_Objectives_Stance0(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance1(uint8_t) {}
__attribute__((weak)) void WarPlan_Objectives_Stance2(uint8_t) {}
__attribute__((weak)) void WarPlan_TargetKuni_Pick(uint8_t) {}
__attribute__((weak)) uint8_t WarPlan_Objective_Choose(uint8_t, uint8_t) { return 0; }
__attribute__((weak)) void WarPlan_Objectives_NoTarget(uint8_t, uint8_t) {}
__attribute__((weak)) void WarPlan_HonganjiObjectives_Set() {}

// Diplomacy turn pieces.
__attribute__((weak)) void GaikouAi_SequenceState_Reset() {}
__attribute__((weak)) void GaikouAi_ClanStepState_Reset() {}
__attribute__((weak)) void GaikouAi_OtherStepState_Reset() {}
__attribute__((weak)) int GaikouAi_PlanKunigae_Step(uint8_t) { return 0; }
__attribute__((weak)) int GaikouAi_PlanShinjuu_Step(uint8_t) { return 0; }
__attribute__((weak)) int GaikouAi_PlanJuuzokuKaishou_Step(uint8_t) { return 0; }
__attribute__((weak)) int GaikouAi_PlanDoumeiKaishou_Step(uint8_t) { return 0; }
__attribute__((weak)) int GaikouAi_PlanDoumeiKaishou2_Step(uint8_t) { return 0; }
__attribute__((weak)) int GaikouAi_PlanJuuzokuKaishou2_Step(uint8_t) { return 0; }
__attribute__((weak)) bool Kunigae_AiFief_Choose(uint8_t, uint8_t) { return false; }
__attribute__((weak)) bool GaikouAi_Meishu_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_GunjiAlly_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_FusenAlly_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Free_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Enemy_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Lower_Handle(uint8_t, uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_OwnTozama_Handle(uint8_t, int16_t) { return true; }
__attribute__((weak)) bool GaikouAi_Group_Handle(uint8_t, int16_t) { return true; }
__attribute__((weak)) bool GaikouAi_HostileGroup_Handle(uint8_t, int16_t) { return true; }
__attribute__((weak)) bool GaikouAi_Honganji_Handle(uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Choutei_Handle(uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Bakufu_Handle(uint8_t) { return true; }
__attribute__((weak)) bool GaikouAi_Command_Legal(uint8_t) { return false; }
__attribute__((weak)) int16_t GaikouAi_Envoy_Pick(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) bool GaikouAi_Cost_Afford(uint8_t, uint8_t) { return false; }
__attribute__((weak)) void GaikouAi_ClanTarget_Set(uint8_t, int16_t) {}
__attribute__((weak)) void GaikouAi_ClanCommand_Exec(uint8_t) {}
__attribute__((weak)) bool Honganji_GaikouAi_Run() { return true; }

// Armament turn pieces.
__attribute__((weak)) void Gunbi_FushinHyourouAi_Run(uint8_t) {}
__attribute__((weak)) void Gunbi_BoshuuAi_Run(uint8_t) {}
__attribute__((weak)) void Bouryaku_NaiouAi_Run(uint8_t) {}
__attribute__((weak)) void Bouryaku_ChouryakuAi_Run(uint8_t) {}
__attribute__((weak)) void Bouryaku_SiroAi_Run(uint8_t) {}
__attribute__((weak)) void Bouryaku_FuonkaAi_Run(uint8_t) {}
__attribute__((weak)) int16_t Bouryaku_NaiouExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_SamuraiExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_JoushuExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_FuonkaExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_SiroExecutor_Find(uint8_t, uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Busho_SeijiExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int ClanLists_ChiboBusho_Test(uint8_t) { return 0; }

// Strategy turn pieces.
__attribute__((weak)) void SenryakuPlan_Candidates_Build(uint8_t, uint8_t) {}
__attribute__((weak)) void SenryakuPlan_Busho_Distribute(uint8_t, uint8_t) {}
__attribute__((weak)) void SenryakuPlan_LaunchLevy_Run(uint8_t, uint8_t) {}
__attribute__((weak)) void SenryakuPlan_LaunchHatamoto_Run(uint8_t, uint8_t) {}
__attribute__((weak)) void Senryaku_AiGuerrilla_Run(uint8_t) {}
__attribute__((weak)) double Siro_DefenceScore_Get(int16_t) { return 0.0; }
__attribute__((weak)) int8_t Siro_MarchCost_Get(int16_t, int16_t, int16_t, uint8_t) { return -1; }
__attribute__((weak)) int Siro_AttackAllowed_Test(uint8_t, int16_t) { return 0; }
