// Stand-ins for the siege battle until it is written.
#include "koujou/koujou.h"

void Koujou_Auto_Frame() {}
void Koujou_Step_Run() {}
