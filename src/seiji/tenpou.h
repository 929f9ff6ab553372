// 転封: the exchange of castles between the clan head's direct holding and one castle lord.
// The two sides are kept here while the screen is open; the screen asks for its lists by code
// (through the personnel front's list requests) and reads the queries below for its buttons and
// texts. The general is the chosen one (general list A at `bushoRow`).
#pragma once

#include <cstdint>
#include <span>

// The entry of the screen's flags (kept in general list B) set once the lists were used.
enum : uint8_t { TENPOU_LISTS_TOUCHED = 6, TENPOU_FLAG_COUNT = 12 };

// List codes 3..9 of the exchange for the clan (codes 0..2 are the personnel front's own).
void Jinji_Tenpou_ListBuild(uint8_t clan, uint8_t code);
// Castle list A (side 0) or B (side 1) takes the list, sorted by 石高 highest first.
void Jinji_TenpouList_Fill(std::span<const int16_t> list, uint8_t side);
// 1 when the exchange as arranged in castle list B may be carried out for the general.
uint8_t Jinji_TenpouExec_Test(int16_t general);
// The 石高 of the castles the general is lord of and that are not under siege.
int32_t Jinji_TenpouBefore_Get(int16_t general);
// The head's side in the province as the exchange now stands: its castles and their 石高.
int16_t Jinji_TenpouKuniCount_Get(uint8_t clan, uint8_t kuni);
int32_t Jinji_TenpouKuniKokudaka_Get(uint8_t clan, uint8_t kuni);
// 1 when a castle of castle list B has a road link to a castle of the head's side in the
// province; 1 when the castle has a road link to a castle of castle list B.
uint8_t Jinji_TenpouKuniBorder_Test(uint8_t kuni, int16_t general);
uint8_t Jinji_TenpouBorder_Test(int16_t castle);

// Whether the old residence (`resultWord`), the new one (`targetChoice`) or either stands
// among the kept castles (castle list B).
uint8_t Tenpou_Kyojou_Kept();
// 1 when the general may take the castle of his kept list as his new residence: the head of a
// house moves only to a castle that is, or with the exchange becomes, his house's.
uint8_t Tenpou_Residence_Allowed(int16_t general, int16_t castle);
// The residence button: the selected kept castle may become the chosen general's residence (on
// the kept side, no notice pending, not every kept castle marked, neither old nor new residence).
bool Tenpou_Residence_Usable();
uint8_t Tenpou_OldKyojou_Kept();
uint8_t Tenpou_NewKyojou_Kept();

// The texts of the exchange screens (steps 3, 5, 12..15).
void Jinji_TenpouText_Draw(uint8_t step);
