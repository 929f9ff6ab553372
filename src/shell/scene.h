// Scene requests and the band wipe: a screen change is asked for by storing a SceneCode in
// `code` and then setting `pending`; the frame handlers then poll, the bands close, the scene
// action runs in the frame that covers the screen, and the bands open over the new screen.
//
// At one poll a frame: frames 1..12 close the bands (heights 0, 2, .., 22; with code 9 the
// waiting text is drawn in frame 11), the scene action runs at the end of frame 12, frames
// 13..22 hold the screen covered, frames 23..32 open it (heights 20, 18, .., 2), and `pending`
// is cleared at the end of frame 32.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SceneRequest {
    uint8_t code;              // +0  SceneCode while pending; else the front-end cursor (255 none)
    uint8_t unused1[8];        // +1
    uint8_t pending;           // +9  1 while a change runs: the mouse is ignored
    uint8_t battleScene;       // +10
    uint8_t clanListProvince;  // +11
    uint8_t clanListCount;     // +12
    uint8_t clanList[12];      // +13
    uint8_t clanListTop;       // +25
    uint8_t clanListRow;       // +26 255 none
    uint8_t unused27[5];       // +27
};
#pragma pack(pop)
static_assert(sizeof(SceneRequest) == 32, "SceneRequest is a 32-byte block");
static_assert(offsetof(SceneRequest, pending) == 9);
static_assert(offsetof(SceneRequest, clanListRow) == 26);

extern SceneRequest g_SceneRequest;

// SceneCode: the codes with a scene action of their own (every other code takes the path of
// the start-clan list).
enum : uint8_t {
    SCENE_LOAD_SCREEN = 0,
    SCENE_CLANLIST_1 = 1,
    SCENE_CLANLIST_2 = 2,
    SCENE_OPTIONS = 4,
    SCENE_TITLE_A = 6,
    SCENE_TITLE_B = 7,
    SCENE_TITLE_C = 8,
    SCENE_GAME_START = 9,
    SCENE_MAP_AFTER_BATTLE = 10,
    SCENE_SAVE_SCREEN = 11,
    SCENE_LOAD_SLOT = 13,
    SCENE_RESUME = 14,
    SCENE_ENDING = 15,
    SCENE_SIEGE = 16,
    SCENE_SIEGE_BACK = 17,
    SCENE_INTERCEPT = 18,
    SCENE_INTERCEPT_BACK = 19,
    SCENE_SIEGE_FIGHT = 20,
    SCENE_FIELD_BATTLE = 99,
};

// The wipe's three statics.
struct WipeState {
    uint8_t direction;   // 0 closing, 1 opening
    int32_t bandHeight;  // pixels
    int32_t hold;        // count-down in tens while the screen stays covered
};
extern WipeState g_WipeState;

// The calls the poll makes into other subsystems, through a table a test can fill with
// recording stand-ins.
struct SceneCalls {
    void (*Scene_Change)(int8_t code);
    void (*TitleMenu_Hover)(int16_t x, int16_t y);
};
extern SceneCalls g_SceneCalls;
extern const SceneCalls kSceneCallsGame;

// One step of the wipe over the composed frame; runs the scene action when the screen is covered.
void Scene_Request_Poll();
// Draws the bands and advances them; 1 on the step that covers the screen, else 0.
int Wipe_Step();
// "しばらくお待ち下さい……" in white, font 0, at (304, 292).
void WaitText_Draw();
