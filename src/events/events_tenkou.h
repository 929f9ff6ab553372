// Update step 8, weather and harvest: heavy rain, typhoon, drought, fine weather, bad and good
// harvest, famine, epidemic and heavy snow, decided and applied one kind a frame, then shown
// with their picture, a jingle and their messages.
#pragma once

#include <cstdint>

// The event kinds in the order the step plays them.
enum : uint8_t {
    TENKOUEV_OOAME = 0,
    TENKOUEV_TAIFUU = 1,
    TENKOUEV_KANBATSU = 2,
    TENKOUEV_KOUTEN = 3,
    TENKOUEV_KYOUSAKU = 4,
    TENKOUEV_HOUSAKU = 5,
    TENKOUEV_KIKIN = 6,
    TENKOUEV_EKIBYOU = 7,
    TENKOUEV_OOYUKI = 8,
    TENKOUEV_COUNT = 9,
};

// The deciders, one per kind: each rolls its chance for the turn and applies what strikes.
void Tenkou_Ooame_Decide();
void Tenkou_Taifuu_Decide();
void Tenkou_Kanbatsu_Decide();
void Tenkou_Kouten_Decide();
void Tenkou_Kyousaku_Decide();
void Tenkou_Housaku_Decide();
void Tenkou_Kikin_Decide();
void Tenkou_Ekibyou_Decide();
void Tenkou_Ooyuki_Decide();
// The number of messages of the kind's event this turn; kinds 4..7 also list their provinces.
int32_t Tenkou_Count_Get(uint8_t kind);

// The effects on a province (and the castles in it).
void Kuni_Ooame_Apply(uint8_t kuni);
void Kuni_Taifuu_Apply(uint8_t track);
void Kuni_Kanbatsu_Apply(uint8_t kuni);
void Kuni_Kouten_Apply(uint8_t kuni);
void Kuni_Kyousaku_Apply();
void Kuni_Housaku_Apply();
void Kuni_Kikin_Apply();
void Kuni_Ekibyou_Apply(uint8_t kuni);
// Generals at castles of the listed provinces (255 ends, at most 65) may fall ill.
void Busho_Ekibyou_Apply(const uint8_t* kuniList);
void Kuni_Ooyuki_Apply(uint8_t region);

// A province's harvest ratio: the castles' harvest over their yield, in percent, at most 250;
// 0 for a province without yield.
int32_t Kuni_HarvestRatio_Get(uint8_t kuni);

// The message functions, one per kind: 1 once the last message has been held.
uint8_t Tenkou_Ooame_Message();
uint8_t Tenkou_Taifuu_Message();
uint8_t Tenkou_Kanbatsu_Message();
uint8_t Tenkou_Kouten_Message();
uint8_t Tenkou_Kyousaku_Message();
uint8_t Tenkou_Housaku_Message();
uint8_t Tenkou_Kikin_Message();
uint8_t Tenkou_Ekibyou_Message();
uint8_t Tenkou_Ooyuki_Message();

// ---- what tests read
// The provinces or tracks struck by the current kind (255 ends, 10 entries), the snow regions
// (255 ends, 10 entries), the kinds 4..7 province list (255 ends, 65), the good-harvest marks
// and the famine counts (65 each).
const uint8_t* Tenkou_Struck_Get();
const uint8_t* Tenkou_SnowRegions_Get();
const uint8_t* Tenkou_KuniList_Get();
const uint8_t* Tenkou_HousakuMarks_Get();
const uint8_t* Tenkou_KikinCounts_Get();
// The kind the step stands at and 1 while its messages are shown.
uint8_t Tenkou_Kind_Get();
uint8_t Tenkou_Showing_Get();
// Puts the step back at kind 0, deciding.
void Tenkou_Step_Reset();
