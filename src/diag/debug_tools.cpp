/*
 * Developer helpers kept apart from the game: an append sink for the hegemon relation log, a
 * formatter into one shared static buffer, a diagnostic flag and word, a font factory keyed on the
 * face name, and a jump that rewrites the app state's phase and step.
 */
#include "diag/debug_tools.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "diag/diag.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/text.h"
#include "tables/game_tables.h"


int HaouLog_Append(int16_t kind, const char* text)
{
    char header[64];
    if (kind == 0) {
        // The header comes from the current year and turn, and only the length the builder returns
        // is written.
        const int32_t len = CheckLog_Header_Build(g_SysData.year, g_SysData.turn, header, (int32_t)sizeof header);
        return Diag_File_Append("Dpmf\\対覇王関係内容.txt", header, len);
    }
    // A null text appends zero bytes.
    return Diag_File_Append("Dpmf\\対覇王関係内容.txt", text, text ? (int32_t)std::strlen(text) : 0);
}

static char s_PrintfBuffer[4096];

const char* Debug_Printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // Output past 4095 characters is cut, and the next call overwrites this buffer.
    std::vsnprintf(s_PrintfBuffer, sizeof s_PrintfBuffer, format, ap);
    va_end(ap);
    return s_PrintfBuffer;
}

static uint8_t s_DebugFlag = 0;
static int16_t s_FpuWord = 0;

int Debug_Flag_Clear()
{
    s_DebugFlag = 0;
    return 0;
}

uint8_t Debug_Flag_Get()
{
    return s_DebugFlag;
}

void Debug_FpuValue_Draw()
{
    char text[32];
    std::snprintf(text, sizeof text, "FPU %d", (int)s_FpuWord);
    Text_Draw(text, 0, 0, 0);
}

Plat_Font* Debug_Font_Create(int32_t, const char* face, int32_t height, int32_t escapement)
{
    const int mincho = face != nullptr && std::strstr(face, "明朝") != nullptr;
    // Only escapement 2700 sets the vertical flag.
    return Plat_Font_Create(mincho ? PLAT_FACE_MINCHO : PLAT_FACE_GOTHIC, height, 0, 400,
                            escapement == 2700 ? 1 : 0);
}

int Debug_PhaseJump(uint8_t kind)
{
    g_AppState.phase = 11;
    g_AppState.step = 105;
    const int loaded = Bitmap_Load(3, "kfz\\Dy3.bmp");
    static const uint8_t kCodes[4] = {1, 3, 5, 6};
    // For example, kind 2 gives subStep 5; a kind of 4 or more still leaves phase and step
    // changed.
    if (kind < 4) g_AppState.subStep = kCodes[kind];
    return loaded;
}
