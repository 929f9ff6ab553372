// artkit: a small drawing library for the project's picture tools.
//
// An RGB image type, 24-bit BMP and PNG writers (and a checked BMP reader),
// drawing primitives with anti-aliasing, text through FreeType with the IPA
// fonts found by fontconfig, and the checks the game's 16-bit colour key
// needs. Everything is deterministic: no clock, no unseeded randomness.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace artkit {

// ---- colours ---------------------------------------------------------------

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kKeyBlack{0, 0, 0};

// The game packs pictures to RGB565 and keys on a packed zero: a pixel whose
// R < 8, G < 4 and B < 8 becomes transparent in keyed blits.
constexpr bool IsKeyBlack(Rgb c) { return c.r < 8 && c.g < 4 && c.b < 8; }
constexpr uint16_t PackRgb565(Rgb c) {
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}
// Moves a colour that would pack to the key just out of it (the least visible change).
constexpr Rgb AvoidKey(Rgb c) {
    if (IsKeyBlack(c)) c.g = 4;
    return c;
}

Rgb Mix(Rgb a, Rgb b, double t);            // t = 0 gives a, 1 gives b
Rgb Shade(Rgb c, double f);                 // f < 1 darker, f > 1 lighter (towards white)
Rgb Hex(uint32_t rrggbb);

// ---- geometry ---------------------------------------------------------------

// Half-open rectangle [x0, x1) x [y0, y1).
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const Rect& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    bool overlaps(const Rect& o) const {
        return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1;
    }
    Rect intersect(const Rect& o) const;
    Rect inset(int d) const { return Rect{x0 + d, y0 + d, x1 - d, y1 - d}; }
    Rect inset(int dx, int dy) const { return Rect{x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
    Rect moved(int dx, int dy) const { return Rect{x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};
inline Rect RectXYWH(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

struct PointF {
    double x = 0, y = 0;
};

// ---- images -----------------------------------------------------------------

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgb fill = kKeyBlack);

    int width() const { return w_; }
    int height() const { return h_; }
    Rect bounds() const { return Rect{0, 0, w_, h_}; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    Rgb get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y) && clip_has(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    // Blends c over the pixel with coverage a in [0, 1].
    void blend(int x, int y, Rgb c, double a);

    // Drawing is restricted to the clip rectangle (the whole image by default).
    void set_clip(const Rect& r) { clip_ = r.intersect(bounds()); }
    void reset_clip() { clip_ = bounds(); }
    Rect clip() const { return clip_; }

    const std::vector<Rgb>& pixels() const { return px_; }

    // Copies src's rectangle sr to (dx, dy), respecting the clip.
    void blit(const Image& src, const Rect& sr, int dx, int dy);

private:
    bool clip_has(int x, int y) const {
        return x >= clip_.x0 && y >= clip_.y0 && x < clip_.x1 && y < clip_.y1;
    }
    int w_ = 0, h_ = 0;
    Rect clip_{};
    std::vector<Rgb> px_;
};

// Scoped clip: restricts drawing to r (within the current clip) until destroyed.
class ClipScope {
public:
    ClipScope(Image& img, const Rect& r) : img_(img), saved_(img.clip()) {
        img.set_clip(r.intersect(saved_));
    }
    ~ClipScope() { img_.set_clip(saved_); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Image& img_;
    Rect saved_;
};

// ---- files ------------------------------------------------------------------

// 24-bit uncompressed bottom-up BMP: 14-byte file header, 40-byte info header,
// pixels right after. Rows are padded to a multiple of four bytes.
std::vector<uint8_t> EncodeBmp(const Image& img);
bool WriteBmp(const Image& img, const std::string& path, std::string* error = nullptr);
// Reads a 24-bit uncompressed BMP (bottom-up or top-down); anything else is
// refused with a message. Sizes are checked against the file length.
bool DecodeBmp(const std::vector<uint8_t>& bytes, Image* out, std::string* error);
bool ReadBmp(const std::string& path, Image* out, std::string* error);

// 8-bit RGB PNG (for previews and contact sheets).
std::vector<uint8_t> EncodePng(const Image& img);
bool WritePng(const Image& img, const std::string& path, std::string* error = nullptr);

// Writes bytes to path through a temporary file and a rename; makes parent folders.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string* error);

// ---- primitives ---------------------------------------------------------------

void FillRect(Image& img, const Rect& r, Rgb c);
// Vertical gradient from top colour to bottom colour; horizontal from left to right.
void GradientV(Image& img, const Rect& r, Rgb top, Rgb bottom);
void GradientH(Image& img, const Rect& r, Rgb left, Rgb right);
// One-pixel outline of thickness t inside r.
void Border(Image& img, const Rect& r, Rgb c, int t = 1);
// Bevel of width t inside r: light on top/left, dark on bottom/right (raised),
// or the other way round (sunken).
void Bevel(Image& img, const Rect& r, Rgb light, Rgb dark, int t = 1, bool sunken = false);
void HLine(Image& img, int x0, int x1, int y, Rgb c);  // [x0, x1)
void VLine(Image& img, int x, int y0, int y1, Rgb c);  // [y0, y1)

// Anti-aliased filled polygon (non-zero winding), coverage by 4x4 supersampling
// per pixel row band. Coordinates are in pixels; pixel (x, y) covers [x, x+1).
void FillPolygon(Image& img, const std::vector<PointF>& pts, Rgb c, double alpha = 1.0);
// Polygon without anti-aliasing (hard edges): for keyed shapes whose edges must
// not blend into the key colour.
void FillPolygonHard(Image& img, const std::vector<PointF>& pts, Rgb c);
void FillCircle(Image& img, double cx, double cy, double radius, Rgb c, double alpha = 1.0);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c,
                 double alpha = 1.0);
void RingCircle(Image& img, double cx, double cy, double radius, double width, Rgb c);
// Anti-aliased line of the given width with flat ends.
void Line(Image& img, PointF a, PointF b, double width, Rgb c, double alpha = 1.0);

// Deterministic pseudo-random texture: varies each pixel's brightness by up to
// +-amount (0..1) with a fixed seed. Never produces key black.
void Grain(Image& img, const Rect& r, double amount, uint32_t seed);

// Replaces every key-black pixel in r with the nearest non-key colour.
void LiftKeyBlack(Image& img, const Rect& r);
// Number of key-black pixels in r.
int CountKeyBlack(const Image& img, const Rect& r);

// Small deterministic generator (the same LCG contract the game uses).
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed) {}
    int next() {
        s_ = s_ * 214013u + 2531011u;
        return static_cast<int>((s_ >> 16) & 0x7FFF);
    }
    double unit() { return next() / 32767.0; }

private:
    uint32_t s_;
};

// ---- text ---------------------------------------------------------------------

enum class Face { Gothic, Mincho, PGothic, PMincho };

// A FreeType face found through fontconfig by family name. Faces are loaded
// once and cached for the life of the program.
class Font {
public:
    // Returns nullptr (with a message) when the face cannot be found or loaded.
    static const Font* Get(Face face, std::string* error = nullptr);
    ~Font();

    // Width in pixels of a UTF-8 text at pixel size px (advance sum plus spacing).
    int Measure(std::string_view utf8, int px, int spacing = 0) const;
    // Draws a UTF-8 text with its top-left at (x, y) (y is the top of the em box).
    // Returns the advance.
    int Draw(Image& img, std::string_view utf8, int x, int y, int px, Rgb c,
             int spacing = 0) const;
    // Draws one column of text, top to bottom, centred on x.
    void DrawVertical(Image& img, std::string_view utf8, int cx, int y, int px, Rgb c,
                      int spacing = 0) const;

    struct Impl;

private:
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    Face face = Face::Mincho;
    int px = 14;
    Rgb color{};
    int spacing = 0;
    Align align = Align::Center;
    bool shadow = false;  // one-pixel drop shadow
    Rgb shadow_color{};
    bool outline = false; // one-pixel outline around the glyphs
    Rgb outline_color{};
};

// Draws text centred vertically in r with the given alignment. If it does not
// fit, the size shrinks (down to 9 px) and then the spacing tightens. Returns
// false when the face is missing (the picture still gets its other art).
bool TextInRect(Image& img, const Rect& r, std::string_view utf8, const TextStyle& st);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view s);

}  // namespace artkit
