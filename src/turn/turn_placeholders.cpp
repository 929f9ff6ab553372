// Stand-ins for the turn cycle until it is written: nothing moves, every step reports finished.
#include "turn/turn.h"

void Turn_Phase_Drive() {}
int Koushin_Step_Run() { return 1; }
int Hantei_Phase_Run() { return 1; }

// The turn driver's clan hand-over and the judgement offer's buttons until they land.
__attribute__((weak)) void Turn_Clan_Advance() {}
__attribute__((weak)) void Hantei_Button_Click(int16_t, int16_t) {}
