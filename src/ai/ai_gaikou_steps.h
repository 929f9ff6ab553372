// The action steps of a computer clan's diplomacy toward other clans and the services they
// share with the rest of its diplomacy turn: preparing a planned action, the relation penalty
// of a refused 国替え, the power-ratio and target tests, and the budget test and charge that
// every executor of the turn uses. The handlers, planned steps and the envoy, cost and
// execution services themselves are declared in ai_gaikou_calls.h.
#pragma once

#include <cstdint>

// ---- planned actions
// Chosen clan := target; the command's cost must fit the clan's diplomacy budget and an envoy
// must reach the target; then target and envoy go into the command work area. False at the
// first failing test.
bool GaikouAi_Plan_Prepare(uint8_t clan, uint8_t target, uint8_t command);
// The penalty of a refused 国替え between lord a and vassal b: both kinds to none, the
// relation value scaled to 30..69 % (one draw) in both entries, both grudges +30 (cap 250).
void Gaikou_KunigaeRefusal_Apply(uint8_t lord, uint8_t vassal);

// ---- toward other clans
// The handlers the lower-partner handler hands a target to: a subordinate (kind 5), a vassal
// or 主筋 (kinds 6 and 7). True when finished with the target, false when paused.
bool GaikouAi_Juuzoku_Handle(uint8_t clan, uint8_t target);
bool GaikouAi_Shinjuu_Handle(uint8_t clan, uint8_t target);
// Every handler toward a clan back to idle (no envoy, first link of its chain).
void GaikouAi_ClanHandlers_Reset();

// Action steps (clan, target, envoy): 0 nothing done, 1 an exchange is set up (called again
// to finish with the answer in the result word), 2 carried out. They share the turn's action
// sub-state; any sub-state other than 0 or 3 is reported and does nothing.
uint8_t GaikouAi_Konin_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_JuuzokuYoukyuu_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_Shisha_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_GunjiDoumei_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_Dokuritsu_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_ShinjuuYoukyuu_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_FusenDoumei_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_Wagi_Step(uint8_t clan, uint8_t target, int16_t envoy);
uint8_t GaikouAi_Souwaboku_Step(uint8_t clan, uint8_t target, int16_t envoy);
// Toward a lower partner, only while the clan's own power is below k times the target's.
uint8_t GaikouAi_KoninLower_Step(uint8_t clan, uint8_t target, int16_t envoy, uint8_t k);
uint8_t GaikouAi_ShishaLower_Step(uint8_t clan, uint8_t target, int16_t envoy, uint8_t k);

// The acting clan's own power (castles not held by its outside vassals) is below k times the
// chosen clan's; the products are taken in 64 bits.
bool GaikouAi_PowerRatio_Test(uint8_t k);
// The other clan is not the clan's current target clan.
bool GaikouAi_NotTarget_Test(uint8_t clan, uint8_t other);

// ---- the budget of the turn
// The cost just set (CP in the work area, money in the list widget) against the clan's
// diplomacy share and command money, both compared unsigned.
bool GaikouAi_Budget_Covers(uint8_t clan);
// Takes the cost just set from the clan's diplomacy share and command money, each stopping
// at 0.
void GaikouAi_Budget_Charge(uint8_t clan);
