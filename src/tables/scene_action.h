// Scene actions: the work that changes the screen while the band wipe covers it.
#pragma once

#include <cstdint>

// The action of a requested SceneCode (codes compared as signed bytes).
void Scene_Change(int8_t code);
// The first scene of the run; type -1 (255) loads the opening's pictures. 1 done, 0 failed.
int Scene_Start(int8_t type);
