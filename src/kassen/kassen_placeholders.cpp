// Stand-ins for the field battle until it is written.
#include "kassen/kassen.h"

KassenState g_KassenState;
