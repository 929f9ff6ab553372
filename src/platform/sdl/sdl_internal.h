// What the two halves of the SDL backend (system and audio) tell each other.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

// The SDL event type of our own notices (music ends), registered at start; 0 before.
extern Uint32 g_sdlNoticeEvent;

// Opens the mixer after the audio subsystem came up. 1 done.
int SdlAudio_Open();
void SdlAudio_Close();
// Turns a notice event into a platform event. 1 when *out holds one, 0 when it is stale.
int SdlAudio_Notice_Translate(const SDL_UserEvent& e, Plat_Event* out);
