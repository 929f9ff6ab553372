// The front end, the opening and the ending: the per-frame draws of their screens.
#pragma once

#include <cstdint>

void Opening_Step();
void TitleMenu_Draw();
void SlotScreen_Draw();
void ClanList_Draw();
void Options_Draw();
void Ending_Screen_Draw(uint8_t kind);

// The in-memory slot index ("Save\Sinario.dll"): clears the eight slot records.
void SaveSlotIndex_Records_Clear();

// The title menu, the rule options and the start-clan list with their mouse handlers.
#include "frontend/clan_list.h"
#include "frontend/rule_options.h"
#include "frontend/title_menu.h"

// The save files, the slot index and the save and load slot screens.
#include "frontend/save_file.h"
#include "frontend/slot_index.h"
#include "frontend/slot_screen.h"
