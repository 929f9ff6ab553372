// Stand-ins for the scene actions until they are written.
#include "shell/app_state.h"
#include "tables/scene_action.h"

void Scene_Change(int8_t) {}

// The opening's pictures are not loaded yet; the start-up display step hands over to the opening.
int Scene_Start(int8_t)
{
    if (g_AppState.topMode != TOPMODE_OPENING) g_AppState.topMode = TOPMODE_DISPLAY;
    return 1;
}
