// Stand-ins for the siege screen's mouse handlers until they are written.
#include "koujou/koujou.h"

void Koujou_Mouse_Move() {}
void Koujou_Mouse_LeftDown(int16_t, int16_t) {}
void Koujou_Mouse_LeftUp(int16_t, int16_t) {}
