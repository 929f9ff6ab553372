// Stand-ins for the siege battle until it is written.
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"

void Koujou_Auto_Frame() {}
// Until the step machine is written the siege screen is only drawn.
void Koujou_Step_Run() { Koujou_Screen_Frame(); }
void Koujou_Tsukejiro_Build(uint8_t) {}
// No interception is fought as a field battle yet.
int Koujou_Units_Prepare() { return 0; }
void Kassen_Units_Compact(uint8_t) {}
// The relief battle is not set up yet: the relief army is only recorded on side A.
void Koujou_Gozume_Start(uint8_t) {}
