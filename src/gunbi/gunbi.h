// The armament phase's screens.
#pragma once

// The per-frame entry of the armament screen.
void Gunbi_Screen_Frame();

#include <cstdint>

// Raise the experience and the political standing of the general and his retainers.
void Busho_Keiken_Grow(int16_t busho);
void Busho_Seijiryoku_Grow(int16_t busho);
// Over the castles the clan owns, the sum of (town + mine) x 15 + yield.
uint32_t Daimyouke_Power_Sum(uint8_t clan);
// Rates the 65 provinces into the battle-entry table's entries 900..964.
void Kuni_Rating_Cache();

#include <cstdint>

// The armament window's mouse: press, held move and release (selector 0), the step back and the
// list thumb's drag.
void Gunbi_Screen_Click(uint8_t selector, uint8_t unused);
void Gunbi_Screen_Back(uint8_t step, uint8_t list);
void Gunbi_ScrollThumb_Drag();

#include <cstdint>

// The pickers of the armament screens: level 0 the provinces holding a qualifying castle
// (`kuniList`), level 1 the castles of province `choiceByte` (`siroListA`), level 2 the
// generals of the castle in row `siroRowA` (`bushoListA`), by list code.
void Gunbi_List_Build(uint8_t level, uint8_t code);
// The province list of a picker for a list code (`kuniListMode` 1: the 隣国の不穏化 test).
void Gunbi_KuniList_Build(uint8_t code);
// The general list of a picker at the castle in the given row of castle list A.
void Gunbi_BushoList_Build(uint8_t kind, int16_t row);
// The CP and money cost of the armament command being entered, into ClanLists.
void Gunbi_Cost_Compute(uint8_t id);
