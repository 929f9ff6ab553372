// Stand-in for the politics phase's screens until they are written.
#include "seiji/seiji.h"

void Seiji_Screen_Draw() {}

// The politics command screens' mouse until they are written: nothing happens.
void Seiji_Screen_Click(uint8_t, uint8_t) {}
void Seiji_Screen_Back(uint8_t, uint8_t) {}
void Seiji_Screen_Hover() {}
void Seiji_Screen_ThumbDrag() {}
void Jinji_TenpouList_DoubleClick(int16_t, int16_t) {}
