// Stand-in for the main game screen until it is written: nothing is drawn.
#include "shell/game_screen.h"

int GameScreen_Compose() { return 1; }
