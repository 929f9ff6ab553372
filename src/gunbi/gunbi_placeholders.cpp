// Stand-ins of the armament phase for subsystems not written yet.
#include "gunbi/gunbi.h"
