// Loading the battlefield picture and its strip-and-hill sheet, and the view rectangles the
// battle screen copies them through.
#include "kassen/kassen_pictures.h"
#include "kassen/kassen_combat.h"

#include "kassen/kassen.h"
#include "platform/platform.h"
#include "shell/bitmap.h"
#include "shell/display.h"

namespace {

// Loads a picture the battle screen needs. A picture that cannot be loaded is reported by name
// (the picture reader keeps and prints the reason) and the battle goes on over an empty
// surface, so that nothing of the last battle's picture is ever drawn in its place and no
// unsaved play is lost. 1 loaded, 0 not.
int Kassen_Picture_Need(int32_t surface, const char* path)
{
    if (Bitmap_Load(surface, path)) return 1;
    Plat_Surface* s = Surface_Offscreen(surface);
    if (s != nullptr) Plat_Surface_Fill(s, nullptr, 0);
    return 0;
}

void Rect_Set(int32_t* r, int32_t l, int32_t t, int32_t rr, int32_t b)
{
    r[0] = l;
    r[1] = t;
    r[2] = rr;
    r[3] = b;
}

}  // namespace

int Kassen_Sprites_Load(uint8_t width, uint8_t terrain, uint8_t weather)
{
    KassenState& k = g_KassenState;
    KassenPictureChoice c;
    Kassen_PictureChoice_Get(width, terrain, weather, k.fog, k.snow, &c);

    int loaded = Kassen_Picture_Need(0, c.picture);
    if (c.stripIndex != KASSEN_STRIP_KEEP) k.spriteSet = c.stripIndex;
    loaded &= Kassen_Picture_Need(2, c.sheet);
    Rect_Set(k.hillRect, c.hill[0], c.hill[1], c.hill[2], c.hill[3]);

    if (k.width != 0) k.wideField = 1;
    if (k.wideField == 1) {
        // The view as the drag leaves it: its left edge runs from 0 to twice scrollX.
        int32_t left = k.dragBaseX - k.dragDelta;
        if (left < 0) left = 0;
        if (left > 2 * k.scrollX) left = 2 * k.scrollX;
        Rect_Set(k.viewRect, left, 0, k.fieldRect[2], KASSEN_FIELD_ROWS);
        if (left == 2 * k.scrollX) Rect_Set(k.viewRect, left, 0, KASSEN_PICTURE_WIDTH, KASSEN_FIELD_ROWS);
        const int16_t* strip = kKassenFieldStripRect[k.spriteSet < KASSEN_STRIP_COUNT ? k.spriteSet : 0];
        Rect_Set(k.stripRect, strip[0], strip[1], strip[2], strip[3]);
        k.viewWidth = static_cast<int16_t>(k.viewRect[2] - k.viewRect[0]);
        k.fieldOriginX = static_cast<int16_t>(2 * k.scrollX - k.viewRect[0]);
    }
    return loaded;
}

void Kassen_FieldStripRect_Get(uint8_t spriteSet, int32_t rect[4])
{
    const int16_t* strip = kKassenFieldStripRect[spriteSet < KASSEN_STRIP_COUNT ? spriteSet : 0];
    for (int i = 0; i < 4; ++i) rect[i] = strip[i];
}
