/*
 * Defines the one AppState block that the whole program shares.
 */
#include "shell/app_state.h"

AppState g_AppState;
