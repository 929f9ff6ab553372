// Text: the IPA faces found through fontconfig, glyphs rendered by SDL_ttf (no video device
// needed), laid on a grid by byte count and alpha-blended onto RGB565 surfaces.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/common/draw_observer.h"
#include "platform/common/draw_raw.h"
#include "platform/common/sjis.h"
#include "platform/common/text_reference.h"
#include "platform/platform.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes while it parses its configuration files, once per process; that
// is the library's, not ours, and must not fail every sanitised test program that draws text.
// (The platform layer is the one place that defines this hook.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

// Pixels blended at once by the drawing loop.
constexpr int32_t kBlendRun = 8;

struct Glyph {
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint8_t> alpha;  // w * h coverage values
    std::vector<int32_t> ink;    // per row: the first and one past the last covered column
    // The coverage again, each row followed by kBlendRun clear columns, so that a run of
    // kBlendRun pixels starting at any covered column reads within its own row.
    int32_t stride = 0;
    std::vector<uint8_t> padded;
};

// Notes the covered columns of every row, so that a draw walks only those, and lays out the
// padded rows.
void Glyph_Ink_Find(Glyph& g) {
    g.ink.assign(static_cast<size_t>(g.h) * 2, 0);
    for (int32_t y = 0; y < g.h; ++y) {
        const uint8_t* a = g.alpha.data() + static_cast<size_t>(y) * g.w;
        int32_t first = 0, end = g.w;
        while (first < end && a[first] == 0) ++first;
        while (end > first && a[end - 1] == 0) --end;
        g.ink[static_cast<size_t>(y) * 2] = first;
        g.ink[static_cast<size_t>(y) * 2 + 1] = end;
    }
    g.stride = g.w + kBlendRun;
    g.padded.assign(static_cast<size_t>(g.stride) * static_cast<size_t>(g.h), 0);
    for (int32_t y = 0; y < g.h; ++y) {
        std::memcpy(g.padded.data() + static_cast<size_t>(y) * g.stride,
                    g.alpha.data() + static_cast<size_t>(y) * g.w, static_cast<size_t>(g.w));
    }
}

constexpr size_t kGlyphCacheMax = 4096;
constexpr uint32_t kGlyphFront = 256;  // entries of a font's front table of glyphs

// Full-width marks that vertical writing turns a quarter clockwise: the long-vowel mark, dashes,
// waves, ellipses and the brackets.
bool Glyph_TurnsInColumn(uint32_t cp) {
    switch (cp) {
        case 0x30FC: case 0x2015: case 0x2014: case 0x2010: case 0xFF0D: case 0x2212:
        case 0xFF5E: case 0x301C: case 0x2026: case 0x2025: case 0xFF1D: case 0xFF08:
        case 0xFF09: case 0x300C: case 0x300D: case 0x300E: case 0x300F: case 0x3010:
        case 0x3011: case 0x3014: case 0x3015: case 0xFF3B: case 0xFF3D: case 0xFF5B:
        case 0xFF5D: case 0x3008: case 0x3009: case 0x300A: case 0x300B: case 0xFF1C:
        case 0xFF1E: case 0xFF1A: case 0xFF1B:
            return true;
        default:
            return false;
    }
}

// In vertical writing the comma and the full stop sit in the upper right of their cell, and the
// small kana move a little towards it. Returns the shift in eighths of a cell (right, up).
int Glyph_ColumnShift(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: return 4;
        case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063:
        case 0x3083: case 0x3085: case 0x3087: case 0x308E: case 0x30A1: case 0x30A3:
        case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5:
        case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
            return 1;
        default:
            return 0;
    }
}

std::string Font_File_Lookup(const char* family);

// The file of each family, looked up once: fontconfig's first query reads its whole cache.
std::string Font_File_Find(const char* family) {
    static std::unordered_map<std::string, std::string> found;
    auto it = found.find(family);
    if (it != found.end()) return it->second;
    std::string file = Font_File_Lookup(family);
    if (!file.empty()) found.emplace(family, file);
    return file;
}

std::string Font_File_Lookup(const char* family) {
    if (!FcInit()) return std::string();
    FcPattern* pat = FcPatternCreate();
    if (pat == nullptr) return std::string();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (match == nullptr) return std::string();
    std::string file;
    bool familyOk = false;
    FcChar8* value = nullptr;
    // fontconfig always offers something: take it only when it is the face we asked for.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) {
            familyOk = true;
        }
    }
    if (familyOk && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        file = reinterpret_cast<const char*>(value);
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace

struct Plat_Font {
    uint64_t serial;
    TTF_Font* ttf;
    int32_t height;
    int32_t half;
    int vertical;
    std::unordered_map<uint32_t, Glyph> cache;  // key: code point, bit 31 set when turned
    // The glyphs last looked up, by the low bits of their key: a glyph is in `cache`, whose
    // elements stay where they are until it is cleared, and so this is emptied with it.
    struct Front {
        uint32_t key;
        const Glyph* glyph;  // null: empty
    } front[kGlyphFront];
};

namespace {

uint32_t Glyph_Key(uint32_t cp, bool turned) {
    return (cp & 0x7FFFFFFFu) | (turned ? 0x80000000u : 0u);
}

// Empties the font's glyph cache and its front table.
void Glyph_Cache_Clear(Plat_Font* f) {
    f->cache.clear();
    for (Plat_Font::Front& e : f->front) e = Plat_Font::Front{0, nullptr};
}

const Glyph* Glyph_Get(Plat_Font* f, uint32_t cp, bool turned) {
    const uint32_t key = Glyph_Key(cp, turned);
    auto it = f->cache.find(key);
    if (it != f->cache.end()) return &it->second;
    if (f->cache.size() >= kGlyphCacheMax) Glyph_Cache_Clear(f);
    Glyph g;
    if (cp >= 0x20 && cp != 0xFFFD && TTF_GlyphIsProvided32(f->ttf, cp)) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f->ttf, cp, SDL_Color{255, 255, 255, 255});
        if (s != nullptr) {
            SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? s
                                 : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (c != nullptr && SDL_LockSurface(c) == 0) {
                g.w = c->w;
                g.h = c->h;
                g.alpha.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
                for (int32_t y = 0; y < g.h; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch);
                    for (int32_t x = 0; x < g.w; ++x) {
                        g.alpha[static_cast<size_t>(y) * g.w + x] =
                            static_cast<uint8_t>(row[x] >> 24);
                    }
                }
                SDL_UnlockSurface(c);
            }
            if (c != nullptr && c != s) SDL_FreeSurface(c);
            SDL_FreeSurface(s);
        }
    }
    if (turned && g.w > 0 && g.h > 0) {
        // A quarter turn clockwise: the new width is the old height.
        Glyph r;
        r.w = g.h;
        r.h = g.w;
        r.alpha.resize(g.alpha.size());
        for (int32_t y = 0; y < r.h; ++y) {
            for (int32_t x = 0; x < r.w; ++x) {
                r.alpha[static_cast<size_t>(y) * r.w + x] =
                    g.alpha[static_cast<size_t>(g.h - 1 - x) * g.w + y];
            }
        }
        g = std::move(r);
    }
    Glyph_Ink_Find(g);
    return &f->cache.emplace(key, std::move(g)).first->second;
}

// Glyph_Get through the font's front table.
inline const Glyph* Glyph_Find(Plat_Font* f, uint32_t cp, bool turned) {
    const uint32_t key = Glyph_Key(cp, turned);
    Plat_Font::Front& e = f->front[(key ^ (key >> 24)) % kGlyphFront];
    if (e.glyph != nullptr && e.key == key) return e.glyph;
    const Glyph* g = Glyph_Get(f, cp, turned);
    e = Plat_Font::Front{key, g};
    return g;
}

inline uint16_t Pixel_Blend(uint16_t under, uint16_t colour, uint32_t a) {
    uint16_t out;
    if (a >= 255) {
        out = colour;
    } else {
        const uint32_t inv = 255 - a;
        const uint32_t r = (((colour >> 11) & 0x1F) * a + ((under >> 11) & 0x1F) * inv + 127) / 255;
        const uint32_t g = (((colour >> 5) & 0x3F) * a + ((under >> 5) & 0x3F) * inv + 127) / 255;
        const uint32_t b = ((colour & 0x1F) * a + (under & 0x1F) * inv + 127) / 255;
        out = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
    return out == 0 ? static_cast<uint16_t>(0x0020) : out;
}

// Puts the glyph with its top-left at (x, y), clipped to `clip` (inside the surface), one pixel
// at a time. The reference the blended runs below are held to.
// A glyph wholly outside the clip sets no pixel: a text drawn again clipped to a small area
// visits only the glyphs that reach it, and of them only the rows inside.
void Glyph_Put_Plain(Plat_Surface* dst, const Glyph& g, int64_t x, int64_t y, uint16_t colour,
                     const Span& clip) {
    if (x >= clip.right || x + g.w <= clip.left) return;
    const int64_t top = clip.top > y ? clip.top - y : 0;
    const int64_t bottom = clip.bottom - y < g.h ? clip.bottom - y : g.h;
    for (int64_t gy = top; gy < bottom; ++gy) {
        const int64_t py = y + gy;
        uint16_t* row = dst->pixels + py * dst->pitch;
        const uint8_t* a = g.alpha.data() + static_cast<size_t>(gy) * g.w;
        const int32_t first = g.ink[static_cast<size_t>(gy) * 2];
        const int32_t end = g.ink[static_cast<size_t>(gy) * 2 + 1];
        if (x + first >= clip.left && x + end <= clip.right) {
            // The covered columns lie inside the clip: no clipping per pixel.
            uint16_t* out = row + (x + first);
            for (int32_t i = 0; i < end - first; ++i) {
                const uint8_t cover = a[first + i];
                if (cover != 0) out[i] = Pixel_Blend(out[i], colour, cover);
            }
            continue;
        }
        for (int32_t gx = first; gx < end; ++gx) {
            if (a[gx] == 0) continue;
            const int64_t px = x + gx;
            if (px < clip.left || px >= clip.right) continue;
            row[px] = Pixel_Blend(row[px], colour, a[gx]);
        }
    }
}

typedef uint16_t U16Run __attribute__((vector_size(2 * kBlendRun)));
typedef uint8_t U8Run __attribute__((vector_size(kBlendRun)));

// Pixel_Blend on kBlendRun pixels at once, in 16-bit lanes: a channel times a coverage plus the
// rounding stays below 16193, and (v + 1 + (v >> 8)) >> 8 is v / 255 for every v below 65536,
// so each lane gives exactly the value Pixel_Blend gives (a full coverage included). Pixels with
// no coverage keep their value.
inline void Blend_Run(uint16_t* out, const uint8_t* cover, uint16_t colour) {
    U16Run under;
    U8Run a8;
    std::memcpy(&under, out, sizeof under);
    std::memcpy(&a8, cover, sizeof a8);
    const U16Run a = __builtin_convertvector(a8, U16Run);
    const U16Run inv = 255 - a;
    const uint16_t cr = (colour >> 11) & 0x1F, cg = (colour >> 5) & 0x3F, cb = colour & 0x1F;
    U16Run r = ((under >> 11) & 0x1F) * inv + cr * a + 127;
    U16Run g = ((under >> 5) & 0x3F) * inv + cg * a + 127;
    U16Run b = (under & 0x1F) * inv + cb * a + 127;
    r = (r + 1 + (r >> 8)) >> 8;
    g = (g + 1 + (g >> 8)) >> 8;
    b = (b + 1 + (b >> 8)) >> 8;
    U16Run blended = (r << 11) | (g << 5) | b;
    blended |= (U16Run)(blended == 0) & 0x0020;  // never the key colour
    const U16Run clear = (U16Run)(a == 0);
    const U16Run result = (under & clear) | (blended & ~clear);
    std::memcpy(out, &result, sizeof result);
}

// Glyph_Put_Plain, pixel for pixel, with the covered columns of each row blended in runs of
// kBlendRun. A last run that would reach past the clip goes through a copy of its pixels.
void Glyph_Put(Plat_Surface* dst, const Glyph& g, int64_t x, int64_t y, uint16_t colour,
               const Span& clip) {
    if (x >= clip.right || x + g.w <= clip.left) return;
    const int64_t top = clip.top > y ? clip.top - y : 0;
    const int64_t bottom = clip.bottom - y < g.h ? clip.bottom - y : g.h;
    const int64_t clipFirst = clip.left - x;  // the clip in glyph columns
    const int64_t clipEnd = clip.right - x;
    for (int64_t gy = top; gy < bottom; ++gy) {
        int64_t first = g.ink[static_cast<size_t>(gy) * 2];
        int64_t end = g.ink[static_cast<size_t>(gy) * 2 + 1];
        if (first < clipFirst) first = clipFirst;
        if (end > clipEnd) end = clipEnd;
        if (first >= end) continue;
        uint16_t* row = dst->pixels + (y + gy) * dst->pitch;
        const uint8_t* a = g.padded.data() + static_cast<size_t>(gy) * g.stride;
        int64_t gx = first;
        // Whole runs, and a last one whose columns past `end` are clear (the row's ink or its
        // padding ends there) as long as it stays inside the clip.
        for (; gx < end && gx + kBlendRun <= clipEnd; gx += kBlendRun) {
            Blend_Run(row + (x + gx), a + gx, colour);
        }
        if (gx < end) {
            uint16_t* out = row + (x + gx);
            const int64_t n = end - gx;
            uint16_t px[kBlendRun] = {};
            uint8_t cv[kBlendRun] = {};
            for (int64_t i = 0; i < n; ++i) {
                px[i] = out[i];
                cv[i] = a[gx + i];
            }
            Blend_Run(px, cv, colour);
            for (int64_t i = 0; i < n; ++i) out[i] = px[i];
        }
    }
}

uint64_t s_FontSerial = 0;
int s_Reference = 0;  // Text_Reference_Use

}  // namespace

Plat_Font* Plat_Font_Create(int32_t face, int32_t height, int32_t halfWidth, int32_t weight,
                            int vertical) {
    if (height <= 0 || height > 512 || halfWidth < 0 || halfWidth > 512) return nullptr;
    const char* family;
    switch (face) {
        case PLAT_FACE_GOTHIC: family = "IPAGothic"; break;
        case PLAT_FACE_MINCHO: family = "IPAMincho"; break;
        default: return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const std::string file = Font_File_Find(family);
    if (file.empty()) return nullptr;
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), height);
    if (ttf == nullptr) return nullptr;
    // The cell height is the whole line (ascent + descent), as for a Windows font height.
    for (int32_t pt = height; pt > 1 && TTF_FontHeight(ttf) > height; --pt) {
        if (TTF_SetFontSize(ttf, pt - 1) != 0) break;
    }
    TTF_SetFontStyle(ttf, weight >= 600 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    auto* f = new (std::nothrow) Plat_Font;
    if (f == nullptr) {
        TTF_CloseFont(ttf);
        return nullptr;
    }
    f->serial = ++s_FontSerial;
    f->ttf = ttf;
    f->height = height;
    f->half = halfWidth > 0 ? halfWidth : (height / 2 > 0 ? height / 2 : 1);
    f->vertical = vertical ? 1 : 0;
    for (Plat_Font::Front& e : f->front) e = Plat_Font::Front{0, nullptr};
    return f;
}

void Plat_Font_Free(Plat_Font* f) {
    if (f == nullptr) return;
    Defer_BeforeFontFree();
    if (f->ttf != nullptr && TTF_WasInit()) TTF_CloseFont(f->ttf);
    delete f;
}

uint64_t Font_Serial(const Plat_Font* f) { return f != nullptr ? f->serial : 0; }

void Text_Reference_Use(int on) { s_Reference = on ? 1 : 0; }

void Font_Glyphs_Forget(Plat_Font* f) {
    if (f != nullptr) Glyph_Cache_Clear(f);
}

namespace {

void Ink_Add(Span* ink, const Glyph& g, int64_t x, int64_t y) {
    if (ink == nullptr || g.w <= 0 || g.h <= 0) return;
    const Span box{x, y, x + g.w, y + g.h};
    *ink = Span_Empty(*ink) ? box : Span_Join(*ink, box);
}

}  // namespace

namespace {

// Lays out the text and draws or measures its glyphs. kPlain: the reference way (every character
// decoded and its glyph looked up on its own, one pixel blended at a time); otherwise the decoded
// characters and the glyphs last used are taken from their front tables and the pixels are
// blended in runs.
template <bool kPlain>
int32_t Text_Lay(Plat_Surface* dst, Plat_Font* f, int32_t x, int32_t y, const char* sjis,
                 int32_t len, uint16_t colour, const Span& clip, Span* ink) {
    if (ink != nullptr) *ink = Span{0, 0, 0, 0};
    const bool glyphs = dst != nullptr || ink != nullptr;
    int64_t pen = 0;
    int32_t i = 0;
    if (!glyphs && kPlain) {
        // The advance alone: only each character's byte count matters, not what it is.
        while (i < len && sjis[i] != '\0') {
            const int32_t n = Sjis_Char_Decode(sjis + i, len - i, nullptr);
            if (n <= 0) break;
            i += n;
            pen += !f->vertical ? f->half * n : n == 2 ? f->height : f->height / 2;
        }
        return static_cast<int32_t>(pen > INT32_MAX ? INT32_MAX : pen);
    }
    if (!glyphs && !f->vertical) {
        // In a row the advance is a half-width per byte walked. The walk takes every byte up to
        // the first zero, unless that zero is the second byte of a character: it is when the
        // bytes that can lead a character just before it are odd in number (after any other
        // byte a character begins).
        const int32_t whole = static_cast<int32_t>(strnlen(sjis, static_cast<size_t>(len)));
        int32_t run = 0;
        if (whole < len) {
            while (run < whole && Sjis_IsLead(static_cast<uint8_t>(sjis[whole - 1 - run]))) ++run;
        }
        if ((run & 1) == 0) {
            pen = int64_t{f->half} * whole;
            return static_cast<int32_t>(pen > INT32_MAX ? INT32_MAX : pen);
        }
    }
    if (!glyphs) {
        // The same, counting the characters of one and of two bytes.
        int64_t singles = 0, doubles = 0;
        while (i < len && sjis[i] != '\0') {
            if (Sjis_IsLead(static_cast<uint8_t>(sjis[i])) && len - i >= 2) {
                ++doubles;
                i += 2;
            } else {
                ++singles;
                ++i;
            }
        }
        pen = !f->vertical ? f->half * (singles + 2 * doubles)
                           : doubles * f->height + singles * (f->height / 2);
        return static_cast<int32_t>(pen > INT32_MAX ? INT32_MAX : pen);
    }
    // A glyph's ink is added to the measure, and the glyph drawn when there is a surface.
    const auto Glyph_Place = [&](const Glyph& g, int64_t gx, int64_t gy) {
        Ink_Add(ink, g, gx, gy);
        if (dst == nullptr) return;
        if (kPlain) {
            Glyph_Put_Plain(dst, g, gx, gy, colour, clip);
        } else {
            Glyph_Put(dst, g, gx, gy, colour, clip);
        }
    };
    while (i < len && sjis[i] != '\0') {
        uint32_t cp = 0;
        const int32_t n = kPlain ? Sjis_Char_Decode(sjis + i, len - i, &cp)
                                 : Sjis_Char_DecodeKnown(sjis + i, len - i, &cp);
        if (n <= 0) break;
        i += n;
        if (!f->vertical) {
            const int32_t cellW = f->half * n;
            const Glyph* g = kPlain ? Glyph_Get(f, cp, false) : Glyph_Find(f, cp, false);
            if (g->w > 0) {
                const int64_t gx = int64_t{x} + pen + (cellW - g->w) / 2;
                const int64_t gy = int64_t{y} + (f->height - g->h) / 2;
                Glyph_Place(*g, gx, gy);
            }
            pen += cellW;
        } else {
            // One column two half-widths wide; full-width characters stand upright and take a
            // whole cell, half-width ones lie on their side in half a cell.
            const int32_t colW = 2 * f->half;
            const int32_t cellH = n == 2 ? f->height : f->height / 2;
            const bool turned = n == 1 || Glyph_TurnsInColumn(cp);
            const Glyph* g = kPlain ? Glyph_Get(f, cp, turned) : Glyph_Find(f, cp, turned);
            const int shift = n == 2 ? Glyph_ColumnShift(cp) : 0;
            if (g->w > 0) {
                const int64_t gx = int64_t{x} + (colW - g->w) / 2 + colW * shift / 8;
                const int64_t gy = int64_t{y} + pen + (cellH - g->h) / 2 - cellH * shift / 8;
                Glyph_Place(*g, gx, gy);
            }
            pen += cellH;
        }
    }
    if (pen > INT32_MAX) pen = INT32_MAX;
    return static_cast<int32_t>(pen);
}

}  // namespace

int32_t Raw_Text(Plat_Surface* dst, Plat_Font* f, int32_t x, int32_t y, const char* sjis,
                 int32_t len, uint16_t colour, const Span& clip, Span* ink) {
    return s_Reference ? Text_Lay<true>(dst, f, x, y, sjis, len, colour, clip, ink)
                       : Text_Lay<false>(dst, f, x, y, sjis, len, colour, clip, ink);
}

int32_t Plat_Text_Draw(Plat_Surface* dst, Plat_Font* f, int32_t x, int32_t y, const char* sjis,
                       int32_t len, uint16_t colour) {
    if (f == nullptr || sjis == nullptr || len <= 0) return 0;
    if (const Plat_DrawObserver* o = Plat_DrawObserver_Get(); o != nullptr && o->text != nullptr) {
        o->text(dst, f, x, y, sjis, len, colour);
    }
    if (!Surface_Valid(dst)) return Raw_Text(nullptr, f, x, y, sjis, len, colour, Span{}, nullptr);
    if (Defer_Takes(dst)) {
        Defer_Text(f, x, y, sjis, len, colour);
        return Raw_Text(nullptr, f, x, y, sjis, len, colour, Span{}, nullptr);
    }
    Defer_BeforeWrite(dst);
    return Raw_Text(dst, f, x, y, sjis, len, colour, Span_Of(dst), nullptr);
}
