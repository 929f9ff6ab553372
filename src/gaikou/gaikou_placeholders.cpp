// Stand-in for the diplomacy phase's screens until they are written.
#include "gaikou/gaikou.h"

void Gaikou_Screen_Draw() {}

// The diplomacy screens' mouse until they are written: nothing happens.
void Gaikou_Screen_Click(uint8_t, uint8_t) {}
void Gaikou_Proposal_Click(int16_t, int16_t) {}
void Gaikou_Screen_Back(uint8_t, uint8_t) {}
void Gaikou_Screen_Hover() {}
void Gaikou_Screen_ThumbDrag() {}
void Gaikou_KunigaeList_DoubleClick(int16_t, int16_t) {}
