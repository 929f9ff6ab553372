#include "events/events.h"
int Koushin_TozamaGouzoku_Step() { return 1; }
