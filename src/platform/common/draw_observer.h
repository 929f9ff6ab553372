// A hook through which a backend can watch what is drawn: each text draw and each blit, before it
// happens. The SDL backend leaves it empty; the headless backend uses it to record the draws for
// tests. Not for game code.
#pragma once

#include "platform/platform.h"

struct Plat_DrawObserver {
    // A text draw: the bytes as given (len bytes, Shift-JIS) and where they go.
    void (*text)(const Plat_Surface* dst, const Plat_Font* font, int32_t x, int32_t y,
                 const char* sjis, int32_t len, uint16_t colour);
    // A blit: srcRect null means the whole source. dstRect is the destination rectangle (for a
    // plain blit, its top-left and the source rectangle's size). stretch 1 for a scaled blit.
    void (*blit)(const Plat_Surface* dst, const Plat_Rect& dstRect, const Plat_Surface* src,
                 const Plat_Rect* srcRect, int useKey, int stretch);
};

// Null: nobody watches.
void Plat_DrawObserver_Set(const Plat_DrawObserver* observer);
const Plat_DrawObserver* Plat_DrawObserver_Get();
