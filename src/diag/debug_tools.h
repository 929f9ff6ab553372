// Developer tools beside the report sinks: the hegemon relation log, a formatted debugger
// output, an on-screen diagnostic word, a font factory and a phase jump. The game reaches none
// of them.
#pragma once

#include <cstdint>

struct Plat_Font;

// Appends to "Dpmf\対覇王関係内容.txt" as CheckLog_Append does to the check trace: kind 0 the
// turn header, any other kind the text. The folder is never made. Returns 1 when every byte was
// written, else 0 (a file that opened but failed later is also reported to Debug_SystemError).
int HaouLog_Append(int16_t kind, const char* text);

// Formats into one static buffer of 4096 bytes (a longer result is cut there) shared by every
// call, and gives the buffer. Nothing is shown: this build has no debugger channel.
const char* Debug_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Clears the diagnostic flag; returns 0.
int Debug_Flag_Clear();
// The one-byte diagnostic flag (set by nothing in the game).
uint8_t Debug_Flag_Get();

// Draws "FPU %d" with the diagnostic word (always 0) at (0, 0) of the drawing surface.
void Debug_FpuValue_Draw();

// A fixed-pitch font of the platform text layer: the gothic face unless the face name names
// the mincho face, of the given height, weight 400, horizontal. The escapement has no
// counterpart in the text layer: 0 gives a horizontal font, 2700 a vertical one, anything else
// horizontal. The first parameter is ignored. Null when no font file is found. Free with
// Plat_Font_Free.
Plat_Font* Debug_Font_Create(int32_t ignored, const char* face, int32_t height, int32_t escapement);

// Jumps to the battles of clan marches at the judgement step: phase 11, step 105, the picture
// "kfz\Dy3.bmp" into picture surface 3, and subStep from the kind (0 gives 1, 1 gives 3, 2
// gives 5, 3 gives 6; another kind leaves it). Returns the picture load's result.
int Debug_PhaseJump(uint8_t kind);
