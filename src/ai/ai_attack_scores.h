// The war planners' tests of a castle as a target and the scores that compare targets: which
// castles a clan may attack and reach, what attacking a castle or a province is worth, and the
// fleet value of a castle.
#pragma once

#include <cstdint>
#include <span>

#include "ai/ai_war_calls.h"  // WarPlan_TargetSiro_Test

// Fills out (102 bytes, 255 after the entries) with every clan toward which the clan's
// diplomacy entry runs a counter, in clan order; returns their number.
uint8_t Gaikou_CounterClans_List(uint8_t clan, std::span<uint8_t> out);
// The castles of the province (at most 30, -1 after them) the clan may attack that one of its
// own castles there reaches within route cost 40.
void WarPlan_KuniTargetSiro_List(uint8_t kuni, uint8_t clan, std::span<int16_t> out);
// What attacking the province is worth to the clan (one draw); -1.0 when nothing there is
// within reach.
double WarPlan_TargetKuni_Score(uint8_t kuni, uint8_t clan);
// 1 when the clan may attack the castle as things stand in its diplomacy.
int WarPlan_SiroAttack_Test(uint8_t clan, int16_t castle);
// 1 when an attackable castle lies next to the castle by road, or beyond abandoned sites.
int WarPlan_SiroFront_Test(uint8_t clan, int16_t castle);
// The attack score of the castle in mode 0..3 against the value of the province (one draw).
double WarPlan_SiroAttack_Score(uint8_t mode, uint8_t kuni, uint8_t clan, int16_t castle);
// Of the castles of the list whose mark is 1, the one with the best mode-0 score above 0
// (the first of equals); -1 when none scores above 0.
int16_t WarPlan_SiroBest_Get(uint8_t kuni, uint8_t clan, std::span<const int16_t> list,
                             std::span<const uint8_t> marks);
// The mode-0 score of the castle within its own province, counting every general there.
double WarPlan_TargetClanSiro_Score(uint8_t clan, int16_t castle);
// War ships + 10 x 安宅船 + 50 x 鉄甲船; 0 for a castle out of range.
int Siro_ShipPower_Get(int16_t castle);
