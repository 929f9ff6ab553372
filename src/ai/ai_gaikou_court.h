// A computer clan's diplomacy toward the Honganji, the court and the shogunate: the steps of
// their handlers, the families' cost test and executors, and the tests the steps make.
#pragma once

#include <cstdint>

// Steps: 0 nothing done, 1 an exchange is set up (called again to finish), 2 done.
int GaikouAi_HonganjiWagi_Step(uint8_t clan, uint8_t target, int16_t envoy);    // 44 本願寺 和議
int GaikouAi_HonganjiGunji_Step(uint8_t clan, uint8_t target, int16_t envoy);   // 45 本願寺 軍事同盟
int GaikouAi_HonganjiKonin_Step(uint8_t clan, uint8_t target, int16_t envoy);   // 101 婚姻
int GaikouAi_HonganjiShisha_Step(uint8_t clan, uint8_t target, int16_t envoy);  // 100 使者派遣
int GaikouAi_Teisen_Step(uint8_t clan, int16_t envoy);        // 49 停戦勧告
int GaikouAi_ChouteiShisha_Step(uint8_t clan, int16_t envoy); // 47 朝廷 使者派遣
int GaikouAi_Houimou_Step(uint8_t clan, int16_t envoy);       // 53 包囲網
int GaikouAi_Suitai_Step(uint8_t clan, int16_t envoy);        // 52 幕府推戴
int GaikouAi_BakufuShisha_Step(uint8_t clan, int16_t envoy);  // 51 幕府 使者派遣

// Prices a command of the 本願寺 (44, 45), 朝廷 (47, 49) or 幕府 (51..53) family for the acting
// clan and tests it against the clan's diplomacy share and command money.
bool GaikouAi_SpecialCost_Afford(uint8_t clan, uint8_t command);
// Carry out a command of the family for the acting clan toward the chosen clan, charge it and
// mark the envoy.
void GaikouAi_HonganjiCommand_Exec(uint8_t command);
void GaikouAi_ChouteiCommand_Exec(uint8_t command);
void GaikouAi_BakufuCommand_Exec(uint8_t command);
// The clan's envoy the court may receive, the best by 政治; -1 none.
int16_t GaikouAi_CourtEnvoy_Pick(uint8_t clan);

// Of the clans toward which the clan holds the kind (10 and 11 for the kind groups), the one
// whose castles are worth the most, the lowest number among equals; 255 none.
uint8_t Daimyouke_KankeiStrongest_Get(uint8_t clan, uint8_t kind);
// Whether the clan may back the shogunate: its main castle lies in or next to the clan's
// provinces, the clan's relation value toward it is 100 or more and it is not its 主筋 yet.
bool GaikouAi_Suitai_Test(uint8_t clan);
// Whether the clan and the Honganji share a war enemy (交戦 or 宿敵).
bool GaikouAi_HonganjiCommonEnemy_Test(uint8_t clan);
