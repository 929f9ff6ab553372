// Stand-ins for the field battle until it is written.
#include "kassen/kassen.h"

KassenState g_KassenState;

int Kassen_Sprites_Load(uint8_t, uint8_t, uint8_t) { return 1; }
