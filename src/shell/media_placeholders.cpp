// Stand-ins for the services of subsystems not written yet that the pictures, text, wipe and
// battle sounds use (declared in media_services.h). Each does the least that keeps the game
// running; its owner replaces it.
#include "shell/media_services.h"

// The battle aftermath's link check does nothing.
void Yoriki_Links_Check() {}
