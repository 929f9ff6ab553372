// Stand-ins for what the world events do not build yet: the betrayal cases and the court's
// envoy of update step 14 find nothing.
#include "events/events_oie.h"

#include "shell/app_state.h"

// The envoy visits nobody: the first frame starts the scan, the second ends it.
__attribute__((weak)) int Oie_Choutei_Step()
{
    if (g_AppState.subStep == 0) {
        g_AppState.subStep = 1;
        return 0;
    }
    return 1;
}
