// Stand-in for the armament phase's screens until they are written.
#include "gunbi/gunbi.h"

void Gunbi_Screen_Frame() {}

// The armament window's mouse until it is written: nothing happens.
void Gunbi_Screen_Click(uint8_t, uint8_t) {}
void Gunbi_Screen_Back(uint8_t, uint8_t) {}
void Gunbi_ScrollThumb_Drag() {}
