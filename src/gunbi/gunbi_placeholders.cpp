// Stand-in for the armament phase's screens until they are written.
#include "gunbi/gunbi.h"

void Gunbi_Screen_Frame() {}
