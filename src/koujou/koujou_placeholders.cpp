// Stand-ins for the siege battle until it is written.
#include "koujou/koujou.h"

void Koujou_Auto_Frame() {}
void Koujou_Step_Run() {}
void Koujou_Mouse_Move() {}
void Koujou_Mouse_LeftDown(int16_t, int16_t) {}
void Koujou_Mouse_LeftUp(int16_t, int16_t) {}
void Koujou_Tsukejiro_Build(uint8_t) {}
// No interception is fought as a field battle yet.
int Koujou_Units_Prepare() { return 0; }
void Kassen_Units_Compact(uint8_t) {}
// The relief battle is not set up yet: the relief army is only recorded on side A.
void Koujou_Gozume_Start(uint8_t) {}
