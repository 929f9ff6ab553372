// Stand-ins for the field battle until it is written.
#include "kassen/kassen.h"

KassenState g_KassenState;

void Kassen_Auto_Frame() {}
void Kassen_Screen_Draw() {}
void Kassen_SubState_Run() {}
int Kassen_Sprites_Load(uint8_t, uint8_t, uint8_t) { return 1; }

// The naval defeat notices until they are written: nothing is shown.
int Kaisen_Defeat_Announce(uint8_t) { return 1; }
