// A computer clan's castle lords, residences and fief transfers near the objective castles of
// its war plan, and the Honganji's politics turn.
//
// Castle lists are s16 arrays ended and filled by -1 (600 entries; the objective list 7).
// Route distances are those of Siro_RouteDistance_Min read as a signed byte, 0..41 with 41 for
// no route; its 255 (a clan without head) also counts as 41, never as -1. Deciders that take a
// clan outside 0..101 report it (Debug_Assert) and change nothing.
#pragma once

#include <cstdint>
#include <span>

#include "ai/ai_seiji_calls.h"  // Jinji_AiFief_Run, Jinji_AiJoushu_Decide, Honganji_SeijiAi_Run

// ---- shared helpers
// 2 x (武勇 + 統率 + 知謀) + 政治 of the effective abilities; 0 for a general out of range.
int32_t Busho_AiScore_Get(int16_t general);
// The objective slots holding a castle (neither -1 nor 999), in slot order, -1 after them.
void Daimyouke_Objectives_List(uint8_t clan, std::span<int16_t, 7> out);
// The route distance between two castles for the clan, 0..41.
int8_t Siro_AiRoute_Get(int16_t a, int16_t b, uint8_t clan);
// The pair distances asked between Begin and End are searched once and then remembered (the
// world does not change in between); calls nest.
void Siro_AiRouteCache_Begin();
void Siro_AiRouteCache_End();

// When the general has a patron: leaves the patron's retainer slots, patron -1.
void Busho_Yorioya_Detach(int16_t general);

// ---- castle lords
void Jinji_AiJoushuNew_Decide(uint8_t clan);
void Jinji_AiJoushuMore_Decide(uint8_t clan);
int16_t Jinji_AiJoushuNew_Choose(uint8_t clan);
int16_t Jinji_AiJoushuMore_Choose(uint8_t clan);
// Keeps the castles whose 石高 is at least his stipend (compared unsigned).
void Jinji_AiJoushuSiro_Filter(int16_t general, std::span<int16_t> castles);
// 1 when (castles he lords) + 1 <= (castles the head lords) - 1.
int Jinji_AiJoushuBalance_Test(uint8_t clan, int16_t general);
// The lord tests for a new lord: 1 and 2 (objective, open castles) and 3 to 6 (a free group
// record for a groupless officer, eligibility, a castle his stipend reaches, balance).
int Jinji_AiJoushuClan_Test(uint8_t clan);
int Jinji_AiJoushuBusho_Test(uint8_t clan, int16_t general);
int16_t Jinji_AiJoushuSiro_Choose(uint8_t clan, int16_t general);
int16_t Jinji_AiFrontSiro_Find(uint8_t clan, int8_t r);
int16_t Jinji_AiFrontSiroNear_Find(uint8_t clan, int16_t general, int8_t r);
int16_t Jinji_AiFrontSiro_Search(uint8_t clan);
int16_t Jinji_AiFrontSiroNear_Search(uint8_t clan, int16_t general);
// 1 when a castle of the list lies at a route distance below r from the objective.
int Busho_SiroNearObjective_Test(uint8_t clan, std::span<const int16_t> castles, int16_t objective, int8_t r);
// Drops the castles whose route distance to the objective is r or more.
void Siro_List_NearFilter(uint8_t clan, std::span<int16_t> castles, int16_t objective, int8_t r);

// ---- residences
void Jinji_AiKyojouFront_Decide(uint8_t clan);
void Jinji_AiKyojouRear_Decide(uint8_t clan);
int16_t Jinji_AiKyojouFront_Choose(uint8_t clan, std::span<const int16_t> list);
int16_t Jinji_AiKyojouRear_Choose(uint8_t clan, std::span<const int16_t> list);
int Busho_HomeFarFromObjectives_Test(uint8_t clan, int16_t general, int8_t r);
int Busho_OtherSiroNearObjective_Test(uint8_t clan, int16_t general, int8_t r);
int Busho_SiroInMarkedKuni_Test(uint8_t clan, int16_t general);
int16_t Jinji_AiKyojouFrontSiro_Choose(uint8_t clan, int16_t general);
int16_t Jinji_AiKyojouRearSiro_Choose(uint8_t clan, int16_t general);

// ---- fief transfers (kind 1 whole, kind 2 aggressive)
void Jinji_AiTenpou_Decide(uint8_t clan);
void Jinji_AiTenpouKuni_Decide(uint8_t clan);
int16_t Jinji_AiTenpou_Choose(uint8_t clan, std::span<const int16_t> list, uint8_t* kind);
int Busho_CutOffFromObjectives_Test(uint8_t clan, int16_t general);
int Busho_PartlyCutOff_Test(uint8_t clan, int16_t general);
int16_t Daimyouke_NearestObjective_Get(uint8_t clan, int16_t castle);
int16_t Jinji_AiTenpouTaken_Set(uint8_t clan, int16_t general, uint8_t kind);
int Jinji_AiTenpouGiven_Set(uint8_t clan, int16_t general, uint8_t kind, int16_t n);
void Siro_List_NearKyoten(uint8_t clan, int16_t castle, int8_t r, std::span<int16_t> out);
void Siro_List_NearestCut(std::span<int16_t> list, int16_t n, int16_t centre);
void Jinji_AiTenpouList_Set(uint8_t which, std::span<const int16_t> list);
void Jinji_AiTenpouKyojou_Set(int16_t general, uint8_t kind);
int16_t Jinji_AiTenpouKuni_Choose(uint8_t clan, std::span<const int16_t> list);
uint8_t Jinji_AiTenpouKuni_Get(uint8_t clan, int16_t n);
void Jinji_AiTenpouKuniGiven_Set(uint8_t clan, uint8_t kuni, int16_t n);

// ---- the Honganji (clan 101)
void Honganji_SiroUpkeep_Run();
void Honganji_JinjiAi_Run();
void Honganji_AiInkyo_Run();
void Honganji_AiJoushuNew_Decide();
void Honganji_AiTenpou_Decide();
void Honganji_AiTenpouKuni_Decide();
void Honganji_AiJoushuMore_Decide();
