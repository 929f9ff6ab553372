// The diplomacy phase's screens.
#pragma once

// The per-frame draw of the diplomacy phase: command screen, proposal or news.
void Gaikou_Screen_Draw();

// Clears every clan's diplomacy-done mark, the court command's use, every group's and every
// general's acted byte.
void Gaikou_TurnFlags_Clear();

#include <cstdint>

// The diplomacy screens' mouse: as the politics ones, the buttons of a proposal put to the
// player, and the double click of the province-exchange lists.
void Gaikou_Screen_Click(uint8_t selector, uint8_t unused);
void Gaikou_Proposal_Click(int16_t x, int16_t y);
void Gaikou_Screen_Back(uint8_t step, uint8_t list);
void Gaikou_Screen_Hover();
void Gaikou_Screen_ThumbDrag();
void Gaikou_KunigaeList_DoubleClick(int16_t x, int16_t y);

#include <cstdint>

// The command menu's diplomacy pages: set the family's page items to 0 (usable) or 2
// (greyed); the 外交共通 opener sets the nine group items, or with a group item lit that
// group's verb items (19 up).
void Gaikou_Menu_Open();
void Gouzoku_Menu_Open();
void Tozama_Menu_Open();
void Honganji_Menu_Open();
void Choutei_Menu_Open();
void Bakufu_Menu_Open();
// Build into CommandWork the selection list of a diplomacy command screen (request code 0: the
// list of the first step).
void Gaikou_List_Build(uint8_t request);
void Gaikou_KunigaeList_Build(uint8_t request);
void Gouzoku_List_Build(uint8_t request);
void Tozama_List_Build(uint8_t request);
void Honganji_List_Build(uint8_t request);
void Choutei_List_Build(uint8_t request);
void Bakufu_List_Build(uint8_t request);
// Price a diplomacy command: CP into CommandWork `cpCost`, money into ListWidget `amount`.
void Gaikou_Cost_Set(uint8_t id);
void Gouzoku_Cost_Set(uint8_t id);
void Tozama_Cost_Set(uint8_t id);
void Honganji_Cost_Set(uint8_t id);
void Choutei_Cost_Set(uint8_t id);
void Bakufu_Cost_Set(uint8_t id);
// Executes the 朝廷 aim command at once.
void Choutei_Command_Exec();
