// Stand-ins for the opening, the front-end screens and the ending until they are written:
// they draw nothing, so the screen stays black.
#include "frontend/frontend.h"

