// Stand-ins for the world events until they are written: every event step finishes at once
// and changes nothing.
#include "events/events.h"

#include "tables/game_tables.h"

int Koushin_Gaikou_Step() { return 1; }
int Koushin_TozamaGouzoku_Step() { return 1; }
int Koushin_Tenkou_Step() { return 1; }
int Koushin_KouzanIkki_Step() { return 1; }
int Koushin_Bakufu_Step() { return 1; }
int Koushin_Busho_Step() { return 1; }
int Koushin_BushoGroup_Step() { return 1; }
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

// The succession services until the house changes are written: nobody succeeds, a group
// that loses its head stays headless, and nothing else moves.
__attribute__((weak)) int16_t Daimyouke_Heir_Find(uint8_t, uint8_t* status)
{
    if (status != nullptr) *status = 2;
    return -1;
}
__attribute__((weak)) int16_t Daimyouke_HeadCandidate_Find(uint8_t) { return -1; }
__attribute__((weak)) void Daimyouke_Head_Install(uint8_t, int16_t, uint8_t) {}
__attribute__((weak)) void BushoGroup_NewHead_Choose(int16_t group, char* oldHeadName)
{
    if (oldHeadName != nullptr) oldHeadName[0] = '\0';
    if (group >= 0 && group < GROUP_COUNT) g_BushoGroup[group].head = -1;
}
__attribute__((weak)) void BushoGroup_LostHonjou_Fix(uint8_t, int16_t) {}
