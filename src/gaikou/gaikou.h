// The diplomacy phase's screens.
#pragma once

// The per-frame draw of the diplomacy phase: command screen, proposal or news.
void Gaikou_Screen_Draw();

#include <cstdint>

// The diplomacy screens' mouse: as the politics ones, the buttons of a proposal put to the
// player, and the double click of the province-exchange lists.
void Gaikou_Screen_Click(uint8_t selector, uint8_t unused);
void Gaikou_Proposal_Click(int16_t x, int16_t y);
void Gaikou_Screen_Back(uint8_t step, uint8_t list);
void Gaikou_Screen_Hover();
void Gaikou_Screen_ThumbDrag();
void Gaikou_KunigaeList_DoubleClick(int16_t x, int16_t y);
