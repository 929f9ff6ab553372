// Scene requests and the band wipe. See scene.h.
#include "shell/scene.h"

#include "frontend/title_menu.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/media_services.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "tables/scene_action.h"

SceneRequest g_SceneRequest;
WipeState g_WipeState;

const SceneCalls kSceneCallsGame = {
    Scene_Change,
    TitleMenu_Hover,
};
// Starts with the game's calls; a test may swap in another table before polling.
SceneCalls g_SceneCalls = kSceneCallsGame;

namespace {
// The top strip of the frame picture on surface 6 that every band is cut from.
const int32_t kStripWidth = 800;
// Each band stretches this 21-row strip to its current height.
const int32_t kStripHeight = 21;
const int32_t kBandCount = 30;
// Thirty bands at a 20-pixel pitch span the 600-row screen.
const int32_t kBandPitch = 20;
}  // namespace

void WaitText_Draw()
{
    Text_DrawIndexed("しばらくお待ち下さい……", TEXTCOLOR_WHITE, 304, 292, 0);
}

int Wipe_Step()
{
    WipeState& w = g_WipeState;
    for (int32_t i = 0; i < kBandCount; ++i) {
        // The bands are drawn at the height before it advances. Closing therefore draws heights 0
        // to 22, and the step that reaches 24 reports the screen covered.
        Sprite_BlitStretch(0, kBandPitch * i, kStripWidth, kBandPitch * i + w.bandHeight, 6, 0, 0,
                           kStripWidth, kStripHeight, 0);
    }
    // While hold is nonzero the height stays at 20. Hold drops from 100 by 10 a poll, keeping the
    // screen covered for ten polls.
    if (w.hold == 0) {
        w.bandHeight += w.direction == 0 ? 2 : -2;
    } else {
        w.hold -= 10;
    }
    if (w.direction == 0) {
        if (w.bandHeight >= 24) {
            w.direction = 1;
            w.bandHeight = 20;
            w.hold = 100;
            g_SceneRequest.battleScene = 0;
            g_MapView.hoverKind = 0;
            return 1;
        }
        // The text is drawn after the bands of this step, so it lies over them.
        if (g_SceneRequest.code == SCENE_GAME_START && w.bandHeight == 22) WaitText_Draw();
        return 0;
    }
    if (w.bandHeight <= 0) {
        w.direction = 0;
        w.bandHeight = 0;
        // Clearing pending only when the bands are fully open keeps the mouse ignored for the
        // whole wipe.
        g_SceneRequest.pending = 0;
        g_SceneRequest.battleScene = 0;
        CommandWork_ScreenFlag_Clear();
        g_MapView.hoverKind = 0;
    }
    return 0;
}

void Scene_Request_Poll()
{
    if (Wipe_Step() == 1) g_SceneCalls.Scene_Change((int8_t)g_SceneRequest.code);
    // The title hover runs only on the front-end phase with no change underway.
    if (g_SceneRequest.pending == 0 && g_AppState.phase == 0) {
        g_SceneCalls.TitleMenu_Hover(g_MouseState.x, g_MouseState.y);
    }
}
