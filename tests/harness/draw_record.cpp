/*
 * Puts the headless backend's draw record into the game's terms by matching each surface against
 * the draw surface and offscreen slots, and each font against the font table and the vertical
 * font. Texts and blits are split by the entry's kind, keeping only draws on the draw surface
 * unless asked otherwise. The frame readers clear the record, start recording, run one driver
 * frame, read, then stop.
 */
#include "harness/draw_record.h"

#include "harness/driver.h"

#include "shell/display.h"
#include "shell/text.h"

// Clearing before recording keeps earlier draws out of the next read.
void DrawRecord_Start() {
    Headless_Draws_Clear();
    Headless_Draws_Record(1);
}

void DrawRecord_Stop() { Headless_Draws_Record(0); }

// The draw surface is checked before the slots, and a null pointer falls through to
// DRAWN_ON_OTHER.
int32_t DrawRecord_Surface(const Plat_Surface* s) {
    if (s != nullptr && s == Surface_Draw()) return DRAWN_ON_SCREEN;
    for (int32_t n = 0; n < OFFSCREEN_COUNT; ++n) {
        if (s != nullptr && s == Surface_Offscreen(n)) return n;
    }
    return DRAWN_ON_OTHER;
}

int32_t DrawRecord_Font(const Plat_Font* f) {
    // A null font is caught here, before the table lookup.
    if (f == nullptr) return DRAWN_UNKNOWN_FONT;
    for (int32_t i = 0; i < FONT_COUNT; ++i) {
        if (f == Font_Get(i)) return i;
    }
    return f == VerticalFont_Get() ? DRAWN_VERTICAL_FONT : DRAWN_UNKNOWN_FONT;
}

std::vector<DrawnText> DrawRecord_Texts(bool allSurfaces) {
    std::vector<DrawnText> out;
    for (const Headless_Draw& d : Headless_Draws()) {
        if (d.kind != Headless_Draw::TEXT) continue;
        const int32_t surface = DrawRecord_Surface(d.dst);
        if (!allSurfaces && surface != DRAWN_ON_SCREEN) continue;
        out.push_back(DrawnText{d.text, DrawRecord_Font(d.font), d.dstRect.left, d.dstRect.top,
                                d.colour, surface});
    }
    return out;
}

std::vector<DrawnBlit> DrawRecord_Blits(bool allSurfaces) {
    std::vector<DrawnBlit> out;
    for (const Headless_Draw& d : Headless_Draws()) {
        // Any entry that is not text counts as a blit, and a STRETCH entry also sets the stretch
        // flag.
        if (d.kind == Headless_Draw::TEXT) continue;
        const int32_t surface = DrawRecord_Surface(d.dst);
        if (!allSurfaces && surface != DRAWN_ON_SCREEN) continue;
        out.push_back(DrawnBlit{DrawRecord_Surface(d.src), surface, d.srcRect, d.dstRect,
                                d.useKey != 0, d.kind == Headless_Draw::STRETCH});
    }
    return out;
}

namespace {

// What `read` gives of the next frame of the game, run with recording on.
template <typename T>
std::vector<T> Frame_Recorded(std::vector<T> (*read)(bool)) {
    DrawRecord_Start();
    harness::Driver_Frames(1);
    std::vector<T> out = read(false);
    DrawRecord_Stop();
    return out;
}

}  // namespace

std::vector<DrawnText> DrawRecord_FrameTexts() { return Frame_Recorded(DrawRecord_Texts); }

std::vector<DrawnBlit> DrawRecord_FrameBlits() { return Frame_Recorded(DrawRecord_Blits); }

int32_t DrawRecord_FrameQuestionPair() {
    DrawRecord_Start();
    harness::Driver_Frames(1);
    const std::vector<DrawnBlit> blits = DrawRecord_Blits();
    DrawRecord_Stop();
    int32_t pair = -1;
    // When several blits match, the last one wins. For example, a srcRect top of 344 gives band
    // 128 and so pair 2, while a top of 240 gives band 24, which is not a multiple of 64 and is
    // skipped.
    for (const DrawnBlit& b : blits) {
        // Each pair is a 64-pixel band of the dialog picture from y 216, the first button on top.
        const int32_t band = b.srcRect.top - 216;
        if (b.dstRect.left == 330 && b.dstRect.top == 310 && band >= 0 && band % 64 == 0) pair = band / 64;
    }
    return pair;
}

// Texts are compared byte for byte. The returned pointer points into `texts` and is valid only
// while that vector is left unchanged.
const DrawnText* DrawRecord_Find(const std::vector<DrawnText>& texts, const std::string& utf8) {
    for (const DrawnText& t : texts) {
        if (t.text == utf8) return &t;
    }
    return nullptr;
}

// The bytes are only reinterpreted as char, so the UTF-8 text is unchanged.
std::string U8Text(const char8_t* utf8) { return std::string(reinterpret_cast<const char*>(utf8)); }

const DrawnText* DrawRecord_Find(const std::vector<DrawnText>& texts, const char8_t* utf8) {
    return DrawRecord_Find(texts, U8Text(utf8));
}

std::string DrawRecord_Dump(const std::vector<DrawnText>& texts) {
    std::string s;
    for (const DrawnText& t : texts) {
        s += std::to_string(t.x) + "," + std::to_string(t.y) + " f" + std::to_string(t.font) + " '" +
             t.text + "'\n";
    }
    return s;
}
