// Stand-in for the politics phase's screens until they are written.
#include "seiji/seiji.h"

void Seiji_Screen_Draw() {}
