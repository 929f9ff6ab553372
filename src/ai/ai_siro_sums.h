// Sums and weights over one castle that the computer clans' planning reads.
#pragma once

#include <cstdint>

// The soldiers of every general whose home or station castle is the castle.
uint32_t Siro_Garrison_Sum(int16_t castle);
// Between Begin and End (nested scopes allowed) the garrison sums are counted once, at the first
// call, for every castle: for work that moves no general and changes no soldiers.
void Siro_GarrisonCache_Begin();
void Siro_GarrisonCache_End();
// War ships + 10 x 安宅船 + 50 x 鉄甲船, kept in 16 bits: a larger fleet counts 65,535.
uint16_t Siro_Fleet_Get(int16_t castle);
// The soldiers of the uprising leaders (generals 2959..2999) in play at the castle.
uint32_t Siro_IkkiSoldiers_Sum(int16_t castle);
// The guns of the religious-uprising leaders (generals 2979..2999) in play at the castle.
uint32_t Siro_MontoGuns_Sum(int16_t castle);
// How much the clan wants the castle: 20 next to its main castle by road; else 15 for the
// main castle of a clan it marks as an enemy camp; else 10.
int Siro_TargetWeight_Get(uint8_t clan, int16_t castle);
