// Scene actions: the work that changes the screen while the band wipe covers it. Each action
// loads the pictures of the new screen, prepares the map view and sets AppState's top mode,
// phase, step and sub-step so that the new screen's handler runs from the next frame.
#pragma once

#include <cstdint>

// The action of a requested SceneCode (codes compared as signed bytes), then the work common to
// every change: the era, the system menu cleared, the map-focus slots emptied, the music.
void Scene_Change(int8_t code);
// The first scene of the run; type -1 (255) loads the opening's pictures. 1 done, 0 failed.
int Scene_Start(int8_t type);

// The entries. Those returning int give 1 done, 0 failed (the window is then destroyed).
int TitleMenu_Enter();
int OptionsScreen_Enter();
// A new game after the start-clan choice. 0 also when the chosen row names no clan with a head
// (the start-clan screen then stays).
int GameMap_Enter();
int MapAfterBattle_Enter();
int SavedMode_Resume();
int EndingScreen_Enter();
void SiegeScreen_Enter();
void SiegeBattle_Enter();
void SiegeResult_Enter();
int InterceptScreen_Enter();
void InterceptReturn_Enter();
// The ending certificate; hides the cursor once it is drawn. The year is not passed on.
void EpilogueText_Show(uint8_t kind, const char* eraName, uint16_t year, uint8_t turn,
                       const char* givenName);
