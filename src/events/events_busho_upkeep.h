// The upkeep passes over all generals after the sub-steps of the generals' lives.
#pragma once

#include <cstdint>

// The grade the player sees of one ability: 255 stays hidden; hidden with the general's
// grade-hiding chance; else a random or a value grade (0 best .. 5 worst).
void Busho_Grade_Roll(int16_t busho, uint8_t& grade, uint8_t value);
void Busho_LoyaltyGrade_Roll(int16_t busho);
// The four ability grades of the general.
void Busho_Grades_Roll(int16_t busho);
// Every general's grades, each pass with a 70 % chance.
void Koushin_BushoGrades_Run();
// Experience, levels, the level cap by age, yearly growth and decline by the turn's test.
void Koushin_BushoAgeing_Run();
// Every 宿将 is paid the yield of the castles he lords.
void Busho_JoushuStipend_Update();
// The soldier maximum of the general (at most 60000).
uint16_t Busho_HeishiMax_Get(int16_t busho);
// The soldier maximums of every ordinary general in play not held back by the clan upkeep.
void Busho_HeishiMax_Refresh();
// One general's soldiers recover toward his maximum, mixing the troop quality.
void Busho_Heishi_Recover(int16_t busho);
// The maximums, then every general's recovery.
void Busho_Heishi_Update();
