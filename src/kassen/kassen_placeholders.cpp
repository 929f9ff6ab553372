// Stand-ins for the field battle until it is written.
#include "kassen/kassen.h"

KassenState g_KassenState;

void Kassen_Screen_Draw() {}
int Kassen_Sprites_Load(uint8_t, uint8_t, uint8_t) { return 1; }

void Kassen_Mouse_Move() {}
void Kassen_Mouse_LeftDown() {}
void Kassen_Mouse_LeftUp() {}
void Kassen_Mouse_RightDown() {}
void Kassen_Mouse_RightUp() {}
void Kassen_Attack_Announce() {}

// The naval defeat notices until they are written: nothing is shown.
int Kaisen_Defeat_Announce(uint8_t) { return 1; }
