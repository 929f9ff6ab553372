// Stand-ins for the picture, text, scene-request and battle-sound code until it is
// written: each does the least that keeps the game running (draws nothing, loads nothing,
// reports "done"). Replace them one by one with the real code.
#include <cstring>

#include "platform/platform.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "tables/scene_action.h"

SceneRequest g_SceneRequest;

// ---- pictures ---------------------------------------------------------------------------------
int Bitmap_Load(int32_t, const char*) { return 1; }
int Bitmap_LoadGdi(int32_t, const char*, int32_t, int32_t) { return 1; }
int PhaseScreen_Bitmaps_Load() { return 1; }
void EventPicture_Show(int8_t, uint8_t) {}
void Frame_Wall_Load(int8_t) {}

// ---- blits, fonts and text --------------------------------------------------------------------
int Sprite_Blit(int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t, int32_t, uint8_t) { return 1; }
int Sprite_BlitStretch(int32_t, int32_t, int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t,
                       int32_t, uint8_t)
{
    return 1;
}
int FontTable_Create() { return 1; }
void FontTable_Release() {}
int VerticalFont_Create() { return 1; }
void Text_Draw(const char*, int16_t, int16_t, int8_t) {}
void Text_DrawColor(const char*, int16_t, int16_t, int8_t, uint8_t, uint8_t, uint8_t) {}
void Text_DrawPlain(const char*, int16_t, int16_t, int8_t) {}
void Text_DrawIndexed(const char*, uint8_t, int16_t, int16_t, int8_t) {}
void Text_DrawCentered(const char*, uint8_t, int16_t, int8_t) {}
void Text_DrawLines(const char*, int32_t, int16_t, int16_t) {}
int Wait_Elapsed(int8_t, int32_t) { return 1; }
int Wait_ElapsedPlain(int8_t, int32_t) { return 1; }

// ---- scene requests: no wipe yet, the action runs at once ------------------------------------
void Scene_Request_Poll()
{
    if (g_SceneRequest.pending != 1) return;
    Scene_Change((int8_t)g_SceneRequest.code);
    g_SceneRequest.pending = 0;
}

// ---- battle sounds ----------------------------------------------------------------------------
int Sound_Init() { return 0; }
int Wav_LoadStereo(const char*, uint8_t) { return 0; }
int Wav_LoadMono(const char*, uint8_t) { return 0; }
void Effect_Play(uint8_t, uint8_t) {}
void Sound_Release() { Bgm_Close(); }
int Sound_Device_Exists() { return 0; }
void Sound_Device_Release() {}
