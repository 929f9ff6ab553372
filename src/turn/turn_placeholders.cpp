// Stand-ins for the turn cycle's parts that are not in the build yet. They are weak: the
// real definitions take their place as soon as they are there.
#include "turn/turn.h"

__attribute__((weak)) void Turn_Phase_Drive() {}
__attribute__((weak)) int Hantei_Phase_Run() { return 0; }
