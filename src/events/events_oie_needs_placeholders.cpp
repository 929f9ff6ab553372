// Stand-ins for what the world events do not build yet: the betrayal cases and the court's
// envoy of update step 14 find nothing.
#include "events/events_oie.h"

#include "shell/app_state.h"

// No betrayer is found out: the sub-step ends in its first frame.
__attribute__((weak)) int Oie_Naiou_Step()
{
    return 1;
}
