// Stand-ins for the world events until they are written: every event step finishes at once
// and changes nothing.
#include <cstdint>

#include "events/events.h"

#include "tables/game_tables.h"

int Koushin_Gaikou_Step() { return 1; }
int Koushin_TozamaGouzoku_Step() { return 1; }
int Koushin_Tenkou_Step() { return 1; }
int Koushin_KouzanIkki_Step() { return 1; }
int Koushin_Bakufu_Step() { return 1; }
int Koushin_Busho_Step() { return 1; }
int Koushin_Oie_Step() { return 1; }

// The question dialog until it is written: every question is answered No at once.
EventDialogState g_EventDialogState;
void EventDialog_Reset() { g_EventDialogState.answer = 0; }
uint8_t EventDialog_Frame_Draw(uint8_t)
{
    if (g_EventDialogState.answer == 0) g_EventDialogState.answer = 2;
    return 1;
}
void EventDialog_Text_Draw(uint8_t, int16_t, int32_t) {}

// The event dialogs' mouse until it is written: the questions answer themselves.
void EventDialog_MouseMove() {}
void EventDialog_LeftDown() {}
void EventDialog_LeftUp() {}
void EventDialog_RightDown() {}

// The soldier maximum of every general after a change of posts and castles belongs to the
// generals' upkeep; until it is written nothing is recomputed.
__attribute__((weak)) void Busho_HeishiMax_Refresh() {}

// The outside groups' relation upkeep (whom they know and how their relations move) until
// it is written: the relations stay as they are.
__attribute__((weak)) void BushoGroup_ClanSlots_Refresh(int16_t) {}
__attribute__((weak)) void BushoGroup_GroupSlots_Refresh(int16_t) {}
__attribute__((weak)) void BushoGroup_Relations_Update(int16_t) {}
