// Stand-ins for the strategy phase until it is written. The army and battle-entry tables do not
// exist yet: no battle is ever the player's.
#include "senryaku/senryaku.h"

void Senryaku_Screen_Frame() {}
void Kassen_PlayerBattle_Frame() {}
int Shutsujin_PlayerDefends_Get(uint8_t, int16_t) { return 0; }
int KassenEntry_PlayerDefends_Get(int16_t) { return 0; }
