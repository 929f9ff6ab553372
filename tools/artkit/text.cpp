/*
 * Renders and measures UTF-8 text with FreeType faces located through fontconfig. Font::Get
 * resolves a Face to a font file, loads it once, and keeps it in a process-wide cache. Measure and
 * Draw decode the string to code points and walk the glyph advances at a pixel size that Impl
 * remembers, so repeated calls skip resizing. DrawVertical stacks single characters in a column.
 * TextInRect shrinks size and spacing to fit a rectangle, then draws optional outline and shadow
 * passes before the main text.
 */
#include "artkit.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>

namespace artkit {

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // The last pixel size given to FreeType, with 0 meaning none yet; it is mutable so the const
    // Measure and Draw can update it.
    mutable int size = 0;

    void SetSize(int px) const {
        if (px != size) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            size = px;
        }
    }
};

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4, and anything else is invalid.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // An invalid lead byte, or a sequence that runs past the end, yields U+FFFD and consumes
        // one byte.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // For example, with C3 A9 cp starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // On a bad continuation byte only the lead is consumed, so the next byte is examined again
        // as a possible lead.
        i += ok ? len : 1;
    }
    return out;
}

namespace {

const char* FamilyName(Face f) {
    switch (f) {
        case Face::Gothic: return "IPAGothic";
        case Face::Mincho: return "IPAMincho";
        case Face::PGothic: return "IPAPGothic";
        case Face::PMincho: return "IPAPMincho";
    }
    // Fallback for a Face value that no case covers.
    return "IPAMincho";
}

std::string FindFontFile(const char* family, std::string* error) {
    // A private configuration, destroyed after the look-up, keeps fontconfig's
    // global state out of the picture (and out of leak reports).
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) {
        if (error) *error = "fontconfig failed to start";
        return {};
    }
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pat, &res);
    std::string path;
    if (match) {
        FcChar8* fam = nullptr;
        FcChar8* file = nullptr;
        // Only accept the family asked for: a fallback face would change the art.
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            bool same = false;
            // A match can list several family names at indices 0, 1, …, and an exact equality with
            // any of them counts.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
                if (std::string(reinterpret_cast<char*>(fam)) == family) same = true;
            if (same) path = reinterpret_cast<char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(cfg);
    // Every failure after the config started leaves path empty, so this one message covers no
    // match, a missing file name and a fallback family.
    if (path.empty() && error)
        *error = std::string("font family ") + family +
                 " not found (install fonts-ipafont-gothic and fonts-ipafont-mincho)";
    return path;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
    if (impl_) {
        if (impl_->face) FT_Done_Face(impl_->face);
        if (impl_->lib) FT_Done_FreeType(impl_->lib);
    }
}

const Font* Font::Get(Face face, std::string* error) {
    // Function-local statics give one cache for the process, and mu is held for the whole lookup
    // and load.
    static std::mutex mu;
    static std::map<Face, std::unique_ptr<Font>> cache;
    std::lock_guard<std::mutex> lock(mu);
    auto it = cache.find(face);
    // Returned pointers stay valid for the life of the process, since this cache is only ever
    // added to.
    if (it != cache.end()) return it->second.get();
    const std::string path = FindFontFile(FamilyName(face), error);
    // Failures are not cached, so a later call for the same face searches again.
    if (path.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->lib) != 0) {
        if (error) *error = "FreeType failed to start";
        return nullptr;
    }
    if (FT_New_Face(impl->lib, path.c_str(), 0, &impl->face) != 0) {
        if (error) *error = "cannot load font " + path;
        // Freed here because no Font owns impl yet; once a Font is constructed, ~Font frees both
        // the face and the library.
        FT_Done_FreeType(impl->lib);
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font(std::move(impl)));
    const Font* f = font.get();
    cache.emplace(face, std::move(font));
    return f;
}

int Font::Measure(std::string_view utf8, int px, int spacing) const {
    impl_->SetSize(px);
    int w = 0;
    const auto cps = DecodeUtf8(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        const FT_UInt gi = FT_Get_Char_Index(impl_->face, cps[i]);
        // A glyph that fails to load adds neither its advance nor spacing.
        if (FT_Load_Glyph(impl_->face, gi, FT_LOAD_DEFAULT) != 0) continue;
        // advance.x is in 26.6 fixed point, and the shift by 6 drops the fraction.
        w += static_cast<int>(impl_->face->glyph->advance.x >> 6);
        // Spacing goes between glyphs only, never after the last one.
        if (i + 1 < cps.size()) w += spacing;
    }
    return w;
}

int Font::Draw(Image& img, std::string_view utf8, int x, int y, int px, Rgb c, int spacing) const {
    impl_->SetSize(px);
    FT_Face f = impl_->face;
    // Baseline: the ascender scaled to this size keeps a stable top line.
    const int ascent = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-f->size->metrics.descender + 63) >> 6);
    const int em = ascent + descent;
    // Centres the ascent-plus-descent box on a px-tall line that starts at y; with px 16, ascent
    // 14 and descent 4, em is 18 and base is y + 13.
    const int base = y + ascent - (em - px) / 2;
    int pen = x;
    const auto cps = DecodeUtf8(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        const FT_UInt gi = FT_Get_Char_Index(f, cps[i]);
        if (FT_Load_Glyph(f, gi, FT_LOAD_DEFAULT) != 0) continue;
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = f->glyph->bitmap;
        const int gx = pen + f->glyph->bitmap_left;
        // bitmap_top is measured upward from the baseline, so it is subtracted to get image y.
        const int gy = base - f->glyph->bitmap_top;
        for (unsigned int row = 0; row < bm.rows; ++row)
            for (unsigned int col = 0; col < bm.width; ++col) {
                const unsigned char v = bm.buffer[row * bm.pitch + col];
                // Glyph coverage 0..255 becomes the blend alpha, and zero pixels are skipped.
                if (v) img.blend(gx + static_cast<int>(col), gy + static_cast<int>(row), c, v / 255.0);
            }
        pen += static_cast<int>(f->glyph->advance.x >> 6);
        if (i + 1 < cps.size()) pen += spacing;
    }
    // Returns the pen advance in pixels from x.
    return pen - x;
}

void Font::DrawVertical(Image& img, std::string_view utf8, int cx, int y, int px, Rgb c,
                        int spacing) const {
    const auto cps = DecodeUtf8(utf8);
    int top = y;
    for (char32_t cp : cps) {
        std::string one;
        // Re-encode one code point as UTF-8.
        if (cp < 0x80) {
            one.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            one.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            one.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            one.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            one.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            one.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            one.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            one.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            one.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            one.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        // Each character is centred on cx by its own width; with one code point, spacing never
        // enters Measure or Draw here.
        const int w = Measure(one, px);
        Draw(img, one, cx - w / 2, top, px, c);
        // Rows advance by the pixel size plus spacing, regardless of each glyph's height.
        top += px + spacing;
    }
}

bool TextInRect(Image& img, const Rect& r, std::string_view utf8, const TextStyle& st) {
    const Font* font = Font::Get(st.face);
    if (!font) return false;
    int px = st.px, spacing = st.spacing;
    // An outline needs one pixel on each side and a shadow one pixel on the right, so room
    // subtracts those margins.
    const int room = r.w() - (st.outline ? 2 : 0) - (st.shadow ? 1 : 0);
    int w = font->Measure(utf8, px, spacing);
    while (w > room && px > 9) w = font->Measure(utf8, --px, spacing);
    while (w > room && spacing > -3) w = font->Measure(utf8, px, --spacing);
    int x = r.x0 + (st.outline ? 1 : 0);
    // Centre alignment ignores the outline and shadow margins.
    if (st.align == Align::Center) x = r.x0 + (r.w() - w) / 2;
    if (st.align == Align::Right) x = r.x1 - w - (st.outline ? 1 : 0) - (st.shadow ? 1 : 0);
    // Vertical centring uses px as the line height, which matches Draw's own centring of the font
    // box.
    const int y = r.y0 + (r.h() - px) / 2;
    ClipScope clip(img, r);
    // The outline is the text drawn at all eight one-pixel offsets; the shadow goes on top of it,
    // and the main colour is drawn last.
    if (st.outline)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) font->Draw(img, utf8, x + dx, y + dy, px, st.outline_color, spacing);
    if (st.shadow) font->Draw(img, utf8, x + 1, y + 1, px, st.shadow_color, spacing);
    font->Draw(img, utf8, x, y, px, st.color, spacing);
    return true;
}

}  // namespace artkit
