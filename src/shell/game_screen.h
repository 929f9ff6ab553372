// The main game screen: status bar, map, menu panel and message window.
#pragma once

// Draws the whole frame of the game screen on the DrawSurface. Returns 1.
int GameScreen_Compose();
