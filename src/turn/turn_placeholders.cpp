// Stand-ins for the turn cycle until it is written: nothing moves, every step reports finished.
#include "turn/turn.h"

void Turn_Phase_Drive() {}
int Koushin_Step_Run() { return 1; }
int Hantei_Phase_Run() { return 1; }
