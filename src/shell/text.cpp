// Blits from the picture surfaces onto the DrawSurface, the game fonts, text drawing and the
// timing helpers of the screens. See text.h.
#include "shell/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "command/menu_layout.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/media_services.h"
#include "tables/list_helpers.h"

// ---- blits --------------------------------------------------------------------------------------

int Sprite_Blit(int32_t x, int32_t y, uint8_t surface, int32_t left, int32_t top, int32_t right,
                int32_t bottom, uint8_t keyed)
{
    Plat_Surface* dst = Surface_Draw();
    const Plat_Surface* src = Surface_Offscreen(surface);
    if (dst == nullptr || src == nullptr) return 1;
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if ((int64_t)x + ((int64_t)right - left) > SCREEN_WIDTH) {
        right -= (int32_t)((int64_t)x + ((int64_t)right - left) - SCREEN_WIDTH);
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    if ((int64_t)y + ((int64_t)bottom - top) > SCREEN_HEIGHT) {
        bottom -= (int32_t)((int64_t)y + ((int64_t)bottom - top) - SCREEN_HEIGHT);
    }
    if (right <= left || bottom <= top) return 1;  // nothing left to draw
    Plat_Rect r{left, top, right, bottom};
    Plat_Blit(dst, x, y, src, &r, keyed != 0 ? 1 : 0);
    return 1;
}

namespace {

// How far the source edge moves when `over` destination pixels are cut: by the whole scale
// factor when the copy enlarges (or keeps) its size, in proportion when it shrinks.
int32_t Stretch_Cut(int64_t over, int32_t scale, int32_t srcSize, int32_t dstSize)
{
    if (scale != 0) return (int32_t)(over / scale);
    return (int32_t)(over * srcSize / dstSize);
}

}  // namespace

int Sprite_BlitStretch(int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                       uint8_t surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       uint8_t keyed)
{
    Plat_Surface* dst = Surface_Draw();
    const Plat_Surface* src = Surface_Offscreen(surface);
    if (dst == nullptr || src == nullptr) return 1;
    const int32_t srcW = right - left, srcH = bottom - top;
    const int32_t dstW = dstRight - dstLeft, dstH = dstBottom - dstTop;
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return 1;
    const int32_t sx = dstW / srcW;
    const int32_t sy = dstH / srcH;
    if (dstLeft < 0) {
        left += Stretch_Cut(-(int64_t)dstLeft, sx, srcW, dstW);
        dstLeft = 0;
    }
    if (dstRight > SCREEN_WIDTH) {
        right -= Stretch_Cut((int64_t)dstRight - SCREEN_WIDTH, sx, srcW, dstW);
        dstRight = SCREEN_WIDTH;
    }
    if (dstTop < 0) {
        top += Stretch_Cut(-(int64_t)dstTop, sy, srcH, dstH);
        dstTop = 0;
    }
    if (dstBottom > SCREEN_HEIGHT) {
        bottom -= Stretch_Cut((int64_t)dstBottom - SCREEN_HEIGHT, sy, srcH, dstH);
        dstBottom = SCREEN_HEIGHT;
    }
    if (right <= left || bottom <= top || dstRight <= dstLeft || dstBottom <= dstTop) return 1;
    Plat_Rect d{dstLeft, dstTop, dstRight, dstBottom};
    Plat_Rect s{left, top, right, bottom};
    Plat_BlitStretch(dst, &d, src, &s, keyed != 0 ? 1 : 0);
    return 1;
}

// ---- fonts --------------------------------------------------------------------------------------

namespace {

struct FontSpec {
    int32_t height;
    int32_t width;        // half-width cell; 0 the face's own (half the height)
    int32_t centreWidth;  // the character width that Text_DrawCentered counts with
};

const FontSpec kFontTable[FONT_COUNT] = {
    {15, 0, 15}, {14, 0, 14}, {12, 0, 12}, {10, 5, 10}, {16, 0, 16}, {36, 0, 16},
};

const int32_t kFontWeight = 200;
const int32_t kVerticalHeight = 24;
const int32_t kVerticalWeight = 700;

Plat_Font* s_Fonts[FONT_COUNT];
Plat_Font* s_VerticalFont;

const uint8_t kTextColor[TEXTCOLOR_COUNT][3] = {
    {0, 0, 0},     {255, 0, 0},   {40, 160, 0},    {255, 255, 0}, {0, 0, 255},
    {124, 0, 255}, {0, 255, 255}, {255, 255, 255}, {0, 255, 0},
};

}  // namespace

Plat_Font* Font_Create(int32_t index)
{
    if (index < 0 || index >= FONT_COUNT) return nullptr;
    const FontSpec& f = kFontTable[index];
    return Plat_Font_Create(PLAT_FACE_GOTHIC, f.height, f.width, kFontWeight, 0);
}

int FontTable_Create()
{
    for (int32_t i = 0; i < FONT_COUNT; ++i) {
        if (s_Fonts[i] == nullptr) s_Fonts[i] = Font_Create(i);
        // The saved image keeps a non-zero slot for a font that exists.
        g_AppState.fonts[i] = s_Fonts[i] != nullptr ? (uint32_t)(i + 1) : 0;
    }
    return 1;
}

void FontTable_Release()
{
    for (int32_t i = FONT_COUNT - 1; i >= 0; --i) {
        if (s_Fonts[i] != nullptr) {
            Plat_Font_Free(s_Fonts[i]);
            s_Fonts[i] = nullptr;
        }
        g_AppState.fonts[i] = 0;
    }
}

int VerticalFont_Create()
{
    if (s_VerticalFont == nullptr) {
        s_VerticalFont = Plat_Font_Create(PLAT_FACE_MINCHO, kVerticalHeight, 0, kVerticalWeight, 1);
    }
    return s_VerticalFont != nullptr ? 1 : 0;
}

Plat_Font* Font_Get(int32_t index)
{
    if (index < 0 || index >= FONT_COUNT) return nullptr;
    return s_Fonts[index];
}

Plat_Font* VerticalFont_Get() { return s_VerticalFont; }

uint16_t Color_Rgb565(uint8_t red, uint8_t green, uint8_t blue)
{
    return (uint16_t)(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

uint16_t TextColor_Get(uint8_t colour)
{
    if (colour >= TEXTCOLOR_COUNT) colour = 0;
    return Color_Rgb565(kTextColor[colour][0], kTextColor[colour][1], kTextColor[colour][2]);
}

// ---- text ---------------------------------------------------------------------------------------

namespace {

// 1 when the byte can lead a double-byte Shift-JIS character.
bool Byte_LeadsChar(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Text_Length_Bounded(text, limit) for a text of at least `limit` bytes (or ending there) with no
// zero byte before: after a byte that cannot lead a character a new character always begins, so
// only the last run of bytes that can lead matters: they pair up from its start, and an odd one
// left at the end is half a character.
int32_t Text_Length_FromEnd(const char* text, int32_t limit)
{
    int32_t run = 0;
    while (run < limit) {
        if (!Byte_LeadsChar((uint8_t)text[limit - 1 - run])) break;
        ++run;
    }
    return limit - (run & 1);
}

}  // namespace

int32_t Text_Length_Bounded(const char* text, int32_t limit)
{
    if (text == nullptr || limit <= 0) return 0;
    return Text_Length_FromEnd(text, (int32_t)strnlen(text, (size_t)limit));
}

namespace {

// Writes as vsnprintf does: at most size - 1 bytes and a zero; the whole length is returned.
struct PlainOut {
    char* out;
    size_t size;
    size_t length = 0;
    bool zeroByte = false;  // a %c wrote a zero byte
    void Put(char c)
    {
        if (length + 1 < size) out[length] = c;
        ++length;
    }
    void Repeat(char c, int64_t n)
    {
        for (; n > 0; --n) Put(c);
    }
};

constexpr int kFormatNotPlain = -2;

// The plain formats most texts use, done without the C library's general machinery: the
// conversions d, i, u, c and s and "%%", the flags '-' and '0' (not for s and c), a width in
// digits, and for s a precision in digits or '*'; no length modifiers. At the first conversion
// of another kind it stops and returns kFormatNotPlain, having written only what the C library
// writes there too (the text before that conversion) and no zero.
int Format_Plain(PlainOut& o, const char* f, va_list args)
{
    for (; *f != '\0'; ++f) {
        if (*f != '%') {
            o.Put(*f);
            continue;
        }
        ++f;
        if (*f == '%') {
            o.Put('%');
            continue;
        }
        bool left = false, zero = false;
        for (; *f == '-' || *f == '0'; ++f) {
            if (*f == '-') left = true;
            else zero = true;
        }
        int64_t width = 0;
        for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
        int64_t precision = -1;
        const bool dot = *f == '.';
        if (dot) {
            ++f;
            if (*f == '*') {
                const int p = va_arg(args, int);
                precision = p < 0 ? -1 : p;
                ++f;
            } else {
                precision = 0;
                for (; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
            }
        }
        if (*f == 's') {
            if (zero) return kFormatNotPlain;
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = precision == -1 || precision >= 6 ? "(null)" : "";
            const size_t n = precision < 0 ? strlen(text) : strnlen(text, (size_t)precision);
            if (!left) o.Repeat(' ', width - (int64_t)n);
            for (size_t i = 0; i < n; ++i) o.Put(text[i]);
            if (left) o.Repeat(' ', width - (int64_t)n);
            continue;
        }
        if (*f == 'c') {
            if (dot || zero) return kFormatNotPlain;
            const char c = (char)(unsigned char)va_arg(args, int);
            if (!left) o.Repeat(' ', width - 1);
            o.Put(c);
            if (c == '\0') o.zeroByte = true;
            if (left) o.Repeat(' ', width - 1);
            continue;
        }
        if ((*f != 'd' && *f != 'i' && *f != 'u') || dot) return kFormatNotPlain;
        uint64_t magnitude;
        bool negative = false;
        if (*f == 'u') {
            magnitude = va_arg(args, unsigned int);
        } else {
            const int v = va_arg(args, int);
            negative = v < 0;
            magnitude = negative ? (uint64_t)0 - (uint64_t)(int64_t)v : (uint64_t)v;
        }
        char digits[24];
        int n = 0;
        do {
            digits[n++] = (char)('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        const int64_t pad = width - n - (negative ? 1 : 0);
        if (!left && !zero) o.Repeat(' ', pad);
        if (negative) o.Put('-');
        if (!left && zero) o.Repeat('0', pad);
        while (n > 0) o.Put(digits[--n]);
        if (left) o.Repeat(' ', pad);
    }
    if (o.size > 0) o.out[o.length < o.size ? o.length : o.size - 1] = '\0';
    return o.length > (size_t)INT32_MAX ? -1 : (int)o.length;
}

}  // namespace

int32_t Text_Format(char* out, int32_t size, const char* format, ...)
{
    if (out == nullptr || size <= 0) return 0;
    va_list args;
    va_start(args, format);
    PlainOut o{out, (size_t)size};
    int n = kFormatNotPlain;
    if (format != nullptr) {
        va_list plain;
        va_copy(plain, args);
        n = Format_Plain(o, format, plain);
        va_end(plain);
    }
    const bool plain = n != kFormatNotPlain;
    if (!plain) n = vsnprintf(out, (size_t)size, format, args);
    va_end(args);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    // A plain text without a zero byte ends where it was cut or where it ends.
    const int32_t len = plain && !o.zeroByte ? Text_Length_FromEnd(out, n < size ? n : size - 1)
                                             : Text_Length_Bounded(out, size - 1);
    out[len] = '\0';
    return len;
}

namespace {

// Draws the first bytes of the text (at most `limit`, never half a character) as they stand:
// the text is not a format, so a "%" shows as itself.
void Text_Out(const char* text, int32_t limit, int32_t x, int32_t y, int8_t font, uint16_t colour)
{
    Plat_Surface* dst = Surface_Draw();
    Plat_Font* f = Font_Get(font);
    if (dst == nullptr || f == nullptr) return;
    const int32_t n = Text_Length_Bounded(text, limit);
    if (n == 0) return;
    Plat_Text_Draw(dst, f, x, y, text, n, colour);
}

// The text panels sit elsewhere while the whole-Japan map is shown.
void Text_MapShift(int32_t* x, int32_t* y)
{
    if (g_MapView.mapMode == 0) return;
    if (g_AppState.cpuAction != 1 || *x == 16) {
        *x += 144;
        *y -= 16;
    }
}

}  // namespace

void Text_Draw(const char* text, int16_t x, int16_t y, int8_t font)
{
    int32_t px = x, py = y;
    Text_MapShift(&px, &py);
    Text_Out(text, TEXT_LIMIT, px, py, font, TextColor_Get(TEXTCOLOR_BLACK));
}

void Text_DrawColor(const char* text, int16_t x, int16_t y, int8_t font, uint8_t red,
                    uint8_t green, uint8_t blue)
{
    int32_t px = x, py = y;
    Text_MapShift(&px, &py);
    Text_Out(text, TEXT_LIMIT_COLOR, px, py, font, Color_Rgb565(red, green, blue));
}

void Text_DrawPlain(const char* text, int16_t x, int16_t y, int8_t font)
{
    Text_Out(text, TEXT_LIMIT, x, y, font, TextColor_Get(TEXTCOLOR_BLACK));
}

void Text_DrawIndexed(const char* text, uint8_t colour, int16_t x, int16_t y, int8_t font)
{
    Text_Out(text, TEXT_LIMIT, x, y, font, TextColor_Get(colour));
}

void Text_DrawCentered(const char* text, uint8_t colour, int16_t y, int8_t font)
{
    if (font < 0 || font >= FONT_COUNT) return;
    const int32_t n = Text_Length_Bounded(text, TEXT_LIMIT);
    const int32_t w = kFontTable[font].centreWidth;
    const int32_t x = 400 - ((w / 2) * n) / 2;
    Text_Out(text, TEXT_LIMIT, x, y, font, TextColor_Get(colour));
}

void Text_DrawLines(const char* text, int32_t unused, int16_t x, int16_t y)
{
    (void)unused;
    if (text == nullptr) return;
    char work[256];
    const int32_t total = Text_Length_Bounded(text, (int32_t)sizeof(work) - 1);
    memcpy(work, text, (size_t)total);
    work[total] = '\0';

    // Cut at "$" into at most three lines; empty parts are skipped.
    char lines[3][128];
    int32_t count = 0;
    int32_t i = 0;
    while (i < total && count < 3) {
        while (i < total && work[i] == '$') ++i;
        if (i >= total) break;
        int32_t start = i;
        while (i < total && work[i] != '$') {
            i += (Byte_LeadsChar((uint8_t)work[i]) && i + 1 < total) ? 2 : 1;
        }
        int32_t len = Text_Length_Bounded(work + start, (int32_t)sizeof(lines[0]) - 1);
        if (len > i - start) len = i - start;
        memset(lines[count], 0, sizeof(lines[count]));
        memcpy(lines[count], work + start, (size_t)len);
        ++count;
    }
    for (int32_t k = count - 1; k >= 0; --k) {
        Text_DrawIndexed(lines[k], TEXTCOLOR_BLACK, x, (int16_t)(y + 16 * k), 0);
    }
}

void VerticalText_Draw(Plat_Surface* dst, const char* text, int32_t x, int32_t y, uint16_t colour)
{
    if (dst == nullptr || s_VerticalFont == nullptr) return;
    const int32_t n = Text_Length_Bounded(text, TEXT_LIMIT_COLOR);
    if (n == 0) return;
    Plat_Text_Draw(dst, s_VerticalFont, x, y, text, n, colour);
}

// ---- timing -------------------------------------------------------------------------------------

namespace {
uint32_t s_WaitStart;
uint32_t s_WaitPlainStart;
uint32_t s_FpsWindowStart;
uint16_t s_FpsCount;
}  // namespace

int Wait_Elapsed(int8_t restart, int32_t wait)
{
    if (g_CommandMenu.leftHeld == 1) wait = 0;
    if (restart == 1) s_WaitStart = Plat_Clock_Ms();
    const uint32_t elapsed = Plat_Clock_Ms() - s_WaitStart;  // right across the clock's wrap
    if (wait < 0) return 1;
    return elapsed > (uint32_t)wait ? 1 : 0;
}

int Wait_ElapsedPlain(int8_t restart, int32_t wait)
{
    if (restart == 1) s_WaitPlainStart = Plat_Clock_Ms();
    const uint32_t elapsed = Plat_Clock_Ms() - s_WaitPlainStart;
    if (wait < 0) return 1;
    return elapsed > (uint32_t)wait ? 1 : 0;
}

int32_t Fps_Count()
{
    const uint32_t now = Plat_Clock_Ms();
    ++s_FpsCount;
    if ((int32_t)(now - s_FpsWindowStart) < 1000) return 0;
    const int32_t result = s_FpsCount;
    s_FpsCount = 0;
    s_FpsWindowStart = Plat_Clock_Ms();
    return result;
}

// ---- small helpers of the screens ------------------------------------------------------------

int PlayerBattle_Active()
{
    if (g_AppState.phase <= PHASE_SENRYAKU) return 0;
    if (!Menu_Player_Test()) return 0;
    return g_KassenState.castle >= 0 && g_KassenState.castle <= 29 ? 1 : 0;
}

void Map_Highlight_Two(uint8_t a, uint8_t b)
{
    List_U8_Fill(std::span<uint8_t>(g_MapView.kuniList), 255, (int32_t)sizeof(g_MapView.kuniList));
    g_MapView.kuniList[0] = a;
    g_MapView.kuniList[1] = b;
    g_MapView.kuniCount = 2;
    Map_ProvinceList_Paint();
}
