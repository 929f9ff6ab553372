// Stand-ins for the strategy phase until it is written. The army and battle-entry tables do not
// exist yet: no battle is ever the player's.
#include "senryaku/senryaku.h"

void Senryaku_Screen_Frame() {}
void Kassen_PlayerBattle_Frame() {}
int Shutsujin_PlayerDefends_Get(uint8_t, int16_t) { return 0; }
int KassenEntry_PlayerDefends_Get(int16_t) { return 0; }

// The strategy window's mouse and the intercept-or-hold dialog until they are written.
void Senryaku_Screen_Click(uint8_t, uint8_t) {}
void Senryaku_Screen_Back(uint8_t) {}
void Senryaku_ScrollThumb_Drag() {}
void Kassen_GeigekiRoujou_Click(int16_t, int16_t) {}
void Kassen_GeigekiRoujou_Hover(int16_t, int16_t) {}
