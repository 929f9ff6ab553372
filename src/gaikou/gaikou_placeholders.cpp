// Stand-in for the diplomacy phase's screens until they are written.
#include "gaikou/gaikou.h"

void Gaikou_Screen_Draw() {}
