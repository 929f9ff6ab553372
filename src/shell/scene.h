// Scene requests and the band wipe: a screen change is asked for by storing a SceneCode and
// setting `pending`; the frame handlers then poll, the bands close, the scene action runs, and
// the bands open over the new screen.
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

// One step of the wipe over the composed frame; runs the scene action when the screen is covered.
void Scene_Request_Poll();
