// The personnel (人事) family's availability tests and candidate routines. Every routine with a
// clan argument works for that clan (the computer clans call them with their own); the tests
// without one work for the acting clan. Lists are ended by -1 (provinces by 255).
#pragma once

#include <cstdint>
#include <span>

// The availability of id 10..19 for the clan (0 for another id).
uint8_t Jinji_Available_Test(uint8_t clan, uint8_t id);
uint8_t Jinji_Command_Available(uint8_t id);
uint8_t Jinji_MenuItem_Get(uint8_t id);

// The candidates of id 10..19 in general-number order.
void Jinji_Busho_List(uint8_t clan, std::span<int16_t> out, uint8_t id);
void Jinji_JoushuSiro_List(uint8_t clan, std::span<int16_t> out);
void Jinji_JoushuSiro_Filter(int16_t general, std::span<int16_t> castles);
void Jinji_JoushuKouho_Filter(std::span<int16_t> generals, std::span<const int16_t> castles);
void Jinji_TaishuKuni_List(uint8_t clan, std::span<uint8_t> out);
uint8_t Busho_KyojouKouho_Test(int16_t general);
// 1 when he may make the castle his residence: he lords it, it is not besieged and not his home
// castle, and when he heads a house it is one of the house's castles.
uint8_t Busho_KyojouSiro_Test(int16_t general, int16_t castle);

// Court titles: the first title number of the levels 11..18 and the last.
int16_t Jinji_KanshokuFirst_Get(uint8_t level);
int16_t Jinji_KanshokuLast_Get(uint8_t level);
uint8_t Jinji_KanshokuKouho_Test(uint8_t clan, int16_t general);
// Writes CommandWork `clanChoice` and ListWidget `amount` on the way (it prices titles).
void Jinji_KanshokuRange_Get(int16_t general, uint8_t clan, uint8_t* first, uint8_t* last);
void Jinji_KanshokuList_Get(uint8_t clan, int16_t general, std::span<int16_t> out);

// 寄騎: mode 0 the generals that may be attached, mode 1 the patrons.
void Jinji_YorikiKouho_List(uint8_t mode, uint8_t clan, std::span<int16_t> out);
void Jinji_YorikiOya_Filter(uint8_t clan, std::span<int16_t> patrons);
uint8_t Jinji_YorikiKaijo_Test(uint8_t clan, std::span<const int16_t> patrons);
uint8_t Busho_List_YorikiAffordable_Test(uint8_t clan, std::span<const int16_t> generals);

// The list request of the code for the id and clan (Jinji_List_Build: the acting clan and the
// command being entered).
void Jinji_List_BuildFor(uint8_t clan, uint8_t id, uint8_t code);
