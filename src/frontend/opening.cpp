// The opening: ten scenes on a clock of 1/30-s ticks, played to the opening music.
//
//   0  0-15 s    the heading and the first four prologue lines
//   1  15-21 s   picture piece 0
//   2  21-25 s   the first full-screen picture brightens
//   3  25-30 s   a band of light is added over it
//   4  30-33 s   the composite fades away
//   5  33-36 s   drifting clouds brighten
//   6, 7 36-114 s the clouds behind five pieces with their prologue lines and the closing line
//   8  114-117 s the clouds fade away
//   9  117-      the closing pictures scroll in and stay until the player clicks
#include "frontend/opening.h"

#include <cstring>

#include "frontend/pixel_format.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/text.h"

OpeningState g_OpeningState = {0, 0, -1, 0, 0};

// The end of each scene in seconds. A scene is left once the tick passes end *
// OPENING_TICKS_PER_SECOND. Scenes 5 and 6 share 36, so scene 6 lasts one step before scene 7
// follows. The -1 of scene 9 never ends.
const int32_t kOpeningSceneEnd[OPENING_SCENE_COUNT] = {15, 21, 25, 30, 33, 36, 36, 114, 117, -1};

// The prologue. A line is one column of vertical writing.
const char* const kOpeningHeading = "天下に覇を唱えんとする者たちへ";
// Six groups of four lines: group 0 shows in scene 0, and groups 1 to 5 show in the blocks of
// scenes 6 and 7.
const char* const kOpeningLines[OPENING_LINE_COUNT] = {
    "諸国の大名が覇を競い始めてより",
    "はや十年の歳月が流れた",
    "将軍の威光は地に落ち",
    "国々は戦乱の炎に包まれている",

    "尾張の小さな大名に生まれた男は",
    "桶狭間に大軍を打ち破り",
    "天下布武の旗を掲げて",
    "ついに京へと上った",

    "草履取りから身を起こした男は",
    "知恵と才覚をもって主君に仕え",
    "やがて関白の位にまで昇り",
    "天下を一つにまとめ上げた",

    "幼き日を人質として過ごした男は",
    "耐え難きを耐えて時を待ち",
    "関ヶ原に天下分け目の戦を制し",
    "征夷大将軍の座に就いた",

    "されど天下の行方は",
    "いまだ誰にも定まってはいない",
    "この乱世を制し覇を唱えるのは",
    "いったい誰であろうか",

    "歴戦の勇士たちよ、",
    "今こそ旗を掲げ兵を挙げよ",
    "知略を尽くし武勇を示して",
    "その名を天下に轟かせよ",
};
// Shown in the sixth block of scenes 6 and 7, at the heading's place.
const char* const kOpeningClosing = "天下統一の夢を果たすのだ";

namespace {

// The picture surfaces of the opening.
enum : int32_t {
    SURF_CLOUDS_A = 0,
    SURF_CLOUDS_B = 1,
    SURF_SCRATCH = 2,  // cloud sprites and masks; its top-left corner is scratch space
    SURF_PIECES = 3,   // six pieces on the light-blue ground, a band from row 288
    SURF_PICTURE = 4,
    SURF_COMPOSITE = 5,
};

// Surfaces 0 to 3 always reload from the first four paths. The fifth path serves surface 4 until
// the late pictures replace it.
const char* const kEarlyPicturePaths[5] = {"OP\\OP_1.bmp", "OP\\OP_2.bmp", "OP\\OP_3.bmp",
                                           "OP\\OP_4.bmp", "OP\\OP_5a.bmp"};
const char* const kPath4a = "OP\\OP_4a.bmp";
const char* const kPath4b = "OP\\OP_4b.bmp";
const char* const kPath5b = "OP\\OP_5b.bmp";
const char* const kPath6 = "OP\\OP_6.bmp";
// The first row of the band in the pieces sheet. The late pieces picture is loaded from this row
// down.
const int32_t kBandRow = 288;

// A column of the vertical font stands to the left of the x it is written at.
const int32_t kColumnWidth = 24;
// The right edges of the four columns, 100 pixels apart and filled right to left, as vertical
// writing reads.
const int32_t kLineX[4] = {562, 462, 362, 262};
const int32_t kTextY = 100;
const int32_t kHeadingX = 412;

// The six picture pieces: their rectangle of surface 3 and where they are drawn.
struct OpeningPiece {
    Plat_Rect rect;
    int16_t x;
    int16_t y;
};
// Piece 0 shows in scene 1, and pieces 1 to 5 in blocks 1 to 5 of scene 6.
const OpeningPiece kPieces[6] = {
    {{0, 0, 200, 96}, 300, 252},    {{400, 0, 600, 288}, 300, 156},
    {{0, 96, 200, 192}, 300, 252},  {{200, 0, 400, 192}, 300, 204},
    {{0, 192, 200, 288}, 300, 252}, {{200, 192, 400, 288}, 300, 252},
};

// A cloud sprite: its image and its mask, each a surface and a rectangle.
struct CloudSprite {
    uint8_t imageSurface;
    Plat_Rect image;
    uint8_t maskSurface;
    Plat_Rect mask;
};
// Records are grouped by layer. Records 0 to 8 are 128 pixels square, 9 to 12 are 224, and 13 and
// 14 are 392, matching the first, count and size of kCloudLayers.
const CloudSprite kCloudSprites[15] = {
    {0, {672, 0, 800, 128}, 0, {672, 128, 800, 256}},
    {0, {672, 256, 800, 384}, 0, {672, 384, 800, 512}},
    {0, {544, 304, 672, 432}, 0, {544, 432, 672, 560}},
    {1, {0, 392, 128, 520}, 1, {128, 392, 256, 520}},
    {1, {256, 392, 384, 520}, 1, {384, 392, 512, 520}},
    {1, {512, 392, 640, 520}, 1, {640, 392, 768, 520}},
    {2, {416, 0, 544, 128}, 2, {416, 128, 544, 256}},
    {2, {544, 0, 672, 128}, 2, {544, 128, 672, 256}},
    {2, {672, 0, 800, 128}, 2, {672, 128, 800, 256}},
    {0, {0, 0, 224, 224}, 0, {0, 448, 224, 672}},
    {0, {224, 0, 448, 224}, 0, {224, 448, 448, 672}},
    {0, {0, 224, 224, 448}, 0, {448, -72, 672, 152}},
    {0, {224, 224, 448, 448}, 0, {448, 80, 672, 304}},
    {1, {0, 0, 392, 392}, 2, {0, 208, 392, 600}},
    {1, {392, 0, 784, 392}, 2, {392, 320, 784, 712}},
};

struct CloudLayer {
    // The side of the layer's square sprites, in pixels.
    int16_t size;
    // The distance, in pixels, by which a sprite is moved back after leaving.
    int16_t wrap;
    // Pixels moved per tick. At 30 ticks a second, a layer-0 cloud travels 60 pixels a second.
    int16_t speed;
    uint8_t first;       // first sprite record
    uint8_t count;       // sprites of the layer
    uint8_t rightCount;  // the first ones move right, the others left
};
const CloudLayer kCloudLayers[3] = {
    {128, 1600, 2, 0, 9, 5},
    {224, 1200, 4, 9, 4, 2},
    {392, 1192, 6, 13, 2, 1},
};
// Start positions at cloud time 0, in sprite record order.
const int16_t kCloudStart[15][2] = {
    {-128, 104}, {-448, 360}, {-768, -24}, {-1088, 488}, {-1408, 232}, {800, 40},
    {1120, 296}, {1440, 168}, {1760, 424}, {-224, 376},  {-824, 72},   {800, 0},
    {1400, 304}, {-392, 48},  {800, 160},
};

// Fade levels are kept within 0..16, where 16 is full strength.
int32_t Level_Clamp(int32_t level)
{
    if (level < 0) return 0;
    if (level > 16) return 16;
    return level;
}

// A level rising over n ticks from a, and one falling over n ticks to b.
int32_t Level_Rise(int32_t t, int32_t a, int32_t n) { return Level_Clamp((t - a) * 16 / n); }
// Worked: Level_Rise(15, 0, 30) = 15 * 16 / 30 = 8, and Level_Fall(210, 225, 30) = 8 as well.
// Ticks outside the ramp clamp to 0 or 16.
int32_t Level_Fall(int32_t t, int32_t b, int32_t n) { return Level_Clamp((b - t) * 16 / n); }

// The light blue as a text colour at a level.
uint16_t Opening_TextColour(int32_t level)
{
    // Each component scales linearly: level 8 gives half of each blue component, and level 16
    // gives the full colour.
    return Color_Rgb565((uint8_t)(OPENING_BLUE_R * level / 16), (uint8_t)(OPENING_BLUE_G * level / 16),
                        (uint8_t)(OPENING_BLUE_B * level / 16));
}

// One prologue column whose right edge is at x.
void Opening_Text_Draw(const char* text, int32_t x, int32_t y, int32_t level)
{
    Plat_Surface* draw = Surface_Draw();
    // Level 0 or below draws nothing, so a faded-out line costs no text draw.
    if (draw == nullptr || level <= 0) return;
    VerticalText_Draw(draw, text, x - kColumnWidth, y, Opening_TextColour(level));
}

// Four prologue lines of a group.
void Opening_Group_Draw(int32_t group, int32_t level)
{
    // A negative group, or one whose fourth line lies past OPENING_LINE_COUNT, draws nothing.
    if (group < 0 || group * 4 + 3 >= OPENING_LINE_COUNT) return;
    for (int32_t i = 0; i < 4; ++i) Opening_Text_Draw(kOpeningLines[group * 4 + i], kLineX[i], kTextY, level);
}

void Draw_Black()
{
    if (Surface_Draw() != nullptr) Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
}

// A whole picture surface onto the drawing surface, opaque.
void Surface_Show(int32_t surface)
{
    Sprite_Blit(0, 0, (uint8_t)surface, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
}

// The drawing surface scaled in place, or a picture surface scaled onto it.
void Draw_Scale(const Plat_Surface* src, int32_t level)
{
    // Rows are processed in 32-bit words, each holding two 16-bit pixels, so half the screen width
    // covers a full row; an 800-pixel row is 400 words. Passing the drawing surface itself as src
    // scales it in place.
    SurfaceRows_Scale(Surface_Draw(), 0, 0, src, 0, 0, SCREEN_WIDTH / 2, SCREEN_HEIGHT, level);
}

// The picture of scene 3 at a level: the first picture with the band added.
void Opening_Composite_Draw(int32_t level)
{
    Surface_Show(SURF_PICTURE);
    // 200 rows of the band, starting at kBandRow of the pieces sheet, are added at row 144 of the
    // picture at the given level.
    SurfaceRows_Add(Surface_Draw(), 0, 144, Surface_Offscreen(SURF_PIECES), 0, kBandRow,
                    SCREEN_WIDTH / 2, 200, level);
}

void Composite_Store()
{
    // Caching the finished composite in surface 5 lets scenes 3 and 4 copy it instead of
    // rebuilding it. sceneCached is set only after the copy has been made.
    Plat_Surface* cache = Surface_Offscreen(SURF_COMPOSITE);
    if (cache == nullptr || Surface_Draw() == nullptr) return;
    Plat_Blit(cache, 0, 0, Surface_Draw(), nullptr, 0);
    g_OpeningState.sceneCached = 1;
}

// ---- row-wise pixel work -------------------------------------------------------------------

enum : int32_t { ROW_WORDS_MAX = 512 };

enum RowOp : int32_t { ROWOP_SCALE, ROWOP_ADD, ROWOP_BLEND, ROWOP_CLOUDMIX };

struct RowSpan {
    const Plat_Surface* s;
    int32_t x;
    int32_t y;
};

int Span_Usable(const RowSpan& r)
{
    // A span is usable only when its surface has pixels and its start pixel lies inside the
    // surface.
    return r.s != nullptr && r.s->pixels != nullptr && r.x >= 0 && r.y >= 0 && r.x < r.s->width &&
           r.y < r.s->height;
}

// The first pixel of the word that holds pixel (x, y).
const uint16_t* Span_Row(const RowSpan& r, int32_t row)
{
    // Pitch is counted in pixels. The offset is rounded down to an even pixel so that each row
    // starts on a word; with an even pitch, x 5 starts at pixel 4.
    const int64_t at = ((int64_t)(r.y + row) * r.s->pitch + r.x) & ~(int64_t)1;
    return r.s->pixels + at;
}

// Words of the row from the word start that lie inside the surface's pixels.
int32_t Span_WordsAvailable(const RowSpan& r)
{
    // Measured on the start row: a width of 800 read from x 5 starts at pixel 4 and leaves (800 -
    // 4) / 2 = 398 words.
    const int64_t start = ((int64_t)r.y * r.s->pitch + r.x) & ~(int64_t)1;
    const int64_t rowEnd = (int64_t)r.y * r.s->pitch + r.s->width;
    return (int32_t)((rowEnd - start) / 2);
}

int Rows_Run(int32_t op, Plat_Surface* dst, int32_t dx, int32_t dy, const RowSpan* srcs,
             int32_t nsrc, int32_t words, int32_t rows, int32_t level)
{
    const RowSpan d = {dst, dx, dy};
    // When the destination or any source is unusable, or the size is not positive, nothing is
    // touched and 0 is returned.
    if (!Span_Usable(d) || words <= 0 || rows <= 0) return 0;
    for (int32_t i = 0; i < nsrc; ++i) {
        if (!Span_Usable(srcs[i])) return 0;
    }
    // Words are capped at the 512 that the row buffers hold, then at the room left in the
    // destination row and in every source row. Rows are capped at each surface's height below its
    // start.
    if (words > ROW_WORDS_MAX) words = ROW_WORDS_MAX;
    if (words > Span_WordsAvailable(d)) words = Span_WordsAvailable(d);
    if (rows > dst->height - dy) rows = dst->height - dy;
    for (int32_t i = 0; i < nsrc; ++i) {
        if (words > Span_WordsAvailable(srcs[i])) words = Span_WordsAvailable(srcs[i]);
        if (rows > srcs[i].s->height - srcs[i].y) rows = srcs[i].s->height - srcs[i].y;
    }
    if (words <= 0 || rows <= 0) return 0;
    for (int32_t i = 0; i < nsrc; ++i) Plat_Surface_Settle(srcs[i].s);
    Plat_Surface_Touch(dst);
    // Four row buffers of 512 words sit on the stack: one for the destination and one for each of
    // up to three sources.
    uint32_t wd[ROW_WORDS_MAX];
    uint32_t w0[ROW_WORDS_MAX];
    uint32_t w1[ROW_WORDS_MAX];
    uint32_t w2[ROW_WORDS_MAX];
    uint32_t* ws[3] = {w0, w1, w2};
    const size_t bytes = (size_t)words * 4;
    for (int32_t row = 0; row < rows; ++row) {
        uint16_t* out = const_cast<uint16_t*>(Span_Row(d, row));
        // The destination row is read first because every operation combines into wd, which is
        // then written back whole.
        memcpy(wd, out, bytes);
        for (int32_t i = 0; i < nsrc && i < 3; ++i) memcpy(ws[i], Span_Row(srcs[i], row), bytes);
        switch (op) {
        case ROWOP_SCALE: Fade_Scale(wd, w0, words, level); break;
        case ROWOP_ADD: Fade_Add(wd, w0, words, level); break;
        case ROWOP_BLEND: Fade_Blend(wd, w0, w1, words, level); break;
        case ROWOP_CLOUDMIX: Clouds_Overlap_Mix(wd, w0, w1, w2, words); break;
        // An unknown operation returns 0 before any row is written back.
        default: return 0;
        }
        memcpy(out, wd, bytes);
    }
    return 1;
}

}  // namespace

int SurfaceRows_Scale(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                      int32_t sx, int32_t sy, int32_t words, int32_t rows, int32_t level)
{
    const RowSpan s[1] = {{src, sx, sy}};
    return Rows_Run(ROWOP_SCALE, dst, dx, dy, s, 1, words, rows, level);
}

int SurfaceRows_Add(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                    int32_t sx, int32_t sy, int32_t words, int32_t rows, int32_t level)
{
    const RowSpan s[1] = {{src, sx, sy}};
    return Rows_Run(ROWOP_ADD, dst, dx, dy, s, 1, words, rows, level);
}

int SurfaceRows_Blend(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* a,
                      int32_t ax, int32_t ay, const Plat_Surface* b, int32_t bx, int32_t by,
                      int32_t words, int32_t rows, int32_t level)
{
    const RowSpan s[2] = {{a, ax, ay}, {b, bx, by}};
    return Rows_Run(ROWOP_BLEND, dst, dx, dy, s, 2, words, rows, level);
}

int SurfaceRows_CloudMix(Plat_Surface* dst, int32_t dx, int32_t dy, const Plat_Surface* src,
                         int32_t sx, int32_t sy, const Plat_Surface* p, int32_t px, int32_t py,
                         const Plat_Surface* q, int32_t qx, int32_t qy, int32_t words,
                         int32_t rows)
{
    const RowSpan s[3] = {{src, sx, sy}, {p, px, py}, {q, qx, qy}};
    // The cloud mix takes no level, so 0 is passed through.
    return Rows_Run(ROWOP_CLOUDMIX, dst, dx, dy, s, 3, words, rows, 0);
}

// ---- pictures --------------------------------------------------------------------------------

int Opening_LatePictures_Load()
{
    // Loaded in order, stopping at the first failure. The pieces picture is loaded at row kBandRow
    // of its surface.
    if (!Bitmap_LoadGdi(SURF_PICTURE, kPath5b, 0, 0)) return 0;
    if (!Bitmap_LoadGdi(SURF_COMPOSITE, kPath6, 0, 0)) return 0;
    if (!Bitmap_LoadGdi(SURF_PIECES, kPath4b, 0, kBandRow)) return 0;
    return 1;
}

int Opening_Surfaces_Restore()
{
    OpeningState& o = g_OpeningState;
    // The stored composite is lost with the surfaces, so the cache flag is cleared and scene 3 or
    // 4 rebuilds it.
    o.sceneCached = 0;
    for (int32_t j = 0; j <= 5; ++j) {
        Plat_Surface* s = Surface_Offscreen(j);
        if (s == nullptr) return 0;
        const char* path = nullptr;
        // Which picture goes where follows latePictures, so a restore after scene 5 brings back
        // the late set. Without the late set, surface 5 is filled black.
        if (j < 4) {
            path = kEarlyPicturePaths[j];
        } else if (j == SURF_PICTURE) {
            path = o.latePictures == 1 ? kPath5b : kEarlyPicturePaths[4];
        } else {
            path = o.latePictures == 1 ? kPath6 : nullptr;
        }
        if (path != nullptr) {
            if (!Bitmap_LoadGdi(j, path, 0, 0)) return 0;
        } else {
            Plat_Surface_Fill(s, nullptr, 0);
        }
        if (j == SURF_PIECES) {
            // The pieces surface also gets its band from row kBandRow and, as its colour key, the
            // light blue packed at level 16. Every other surface keys colour 0.
            if (!Bitmap_LoadGdi(j, o.latePictures == 1 ? kPath4b : kPath4a, 0, kBandRow)) return 0;
            Plat_Surface_SetKey(s, Color_Pack(OPENING_BLUE_R, OPENING_BLUE_G, OPENING_BLUE_B, 16), 1);
        } else {
            Plat_Surface_SetKey(s, 0, 1);
        }
    }
    return 1;
}

void Opening_Present()
{
    Plat_Surface* draw = Surface_Draw();
    if (draw == nullptr) return;
    // Only a lost surface leads to a restore and another try, up to PRESENT_TRY_LIMIT times. A
    // failed restore gives up.
    for (int32_t tries = 0; tries < PRESENT_TRY_LIMIT; ++tries) {
        const int32_t r = Plat_Present(draw);
        if (r != PLAT_PRESENT_LOST) return;  // shown, or dropped on any other error
        if (!Opening_Surfaces_Restore()) return;
    }
}

void Opening_Skip()
{
    // The scene code is set before pending is raised.
    g_SceneRequest.code = SCENE_TITLE_A;
    g_SceneRequest.pending = 1;
}

// ---- pieces and clouds ----------------------------------------------------------------------

void Opening_Piece_Draw(int32_t x, int32_t y, const Plat_Rect* rect, int32_t level)
{
    Plat_Surface* scratch = Surface_Offscreen(SURF_SCRATCH);
    Plat_Surface* pieces = Surface_Offscreen(SURF_PIECES);
    if (scratch == nullptr || pieces == nullptr || rect == nullptr) return;
    level = Level_Clamp(level);
    const int32_t w = rect->right - rect->left;
    const int32_t h = rect->bottom - rect->top;
    if (w <= 0 || h <= 0) return;
    const Plat_Rect area = {0, 0, w, h};
    // Below full level, the scratch corner is filled with the blue packed at that level and the
    // piece is blitted over it with its colour key. At level 16 the piece is copied without the
    // key.
    if (level < 16) {
        Plat_Surface_Fill(scratch, &area,
                          Color_Pack(OPENING_BLUE_R, OPENING_BLUE_G, OPENING_BLUE_B, level));
        Plat_Blit(scratch, 0, 0, pieces, rect, 1);
    } else {
        Plat_Blit(scratch, 0, 0, pieces, rect, 0);
    }
    // Both paths leave the piece in the scratch corner, which is then drawn at (x, y).
    Sprite_Blit(x, y, SURF_SCRATCH, 0, 0, w, h, 1);
}

void Opening_CloudOverlap_Draw(int32_t a, int32_t b, int32_t size, int32_t xA, int32_t yA,
                               int32_t xB, int32_t yB)
{
    if (a < 0 || a >= 15 || b < 0 || b >= 15) return;
    // After the swap, sprite a is the upper one, with the smaller y.
    if (yA > yB) {
        int32_t t = a; a = b; b = t;
        t = xA; xA = xB; xB = t;
        t = yA; yA = yB; yB = t;
    }
    Plat_Rect iA = kCloudSprites[a].image, mA = kCloudSprites[a].mask;
    Plat_Rect iB = kCloudSprites[b].image, mB = kCloudSprites[b].mask;
    // The overlap is size - dy rows high: a loses its top dy rows and b its bottom dy rows.
    const int32_t dy = yB - yA;
    const int32_t h = size - dy;
    if (h <= 0) return;
    iA.top += dy;
    mA.top += dy;
    iB.bottom -= dy;
    int32_t ox = 0;
    int32_t dx = 0;
    // Horizontally, the left sprite loses dx columns on its left and the right sprite dx columns
    // on its right. The overlap starts at the right sprite's x.
    if (xA <= xB) {
        dx = xB - xA;
        iA.left += dx;
        mA.left += dx;
        iB.right -= dx;
        mB.right -= dx;
        ox = xB;
    } else {
        dx = xA - xB;
        iA.right -= dx;
        mA.right -= dx;
        iB.left += dx;
        mB.left += dx;
        ox = xA;
    }
    // Worked: size 128, with a at (100, 40) and b at (160, 72), gives dy 32, h 96, dx 60 and w 68.
    // The overlap is drawn at (160, 72) as 68 / 2 = 34 words.
    int32_t w = size - dx;
    const int32_t oy = yB;
    // The overlap is clipped to the right edge, or otherwise to the left edge, by trimming all
    // four rectangles alike.
    if (ox + w > SCREEN_WIDTH) {
        const int32_t e = ox + w - SCREEN_WIDTH;
        iA.right -= e;
        mA.right -= e;
        iB.right -= e;
        mB.right -= e;
        w -= e;
    } else if (ox < 0) {
        iA.left -= ox;
        mA.left -= ox;
        iB.left -= ox;
        mB.left -= ox;
        w += ox;
        ox = 0;
    }
    if (w <= 0) return;
    Plat_Surface* scratch = Surface_Offscreen(SURF_SCRATCH);
    const Plat_Surface* imageA = Surface_Offscreen(kCloudSprites[a].imageSurface);
    if (scratch == nullptr || imageA == nullptr) return;
    // The upper sprite's part goes to the scratch corner. Its rows are then mixed in place with
    // b's image and both masks.
    Plat_Blit(scratch, 0, 0, imageA, &iA, 0);
    if (!SurfaceRows_CloudMix(scratch, 0, 0, Surface_Offscreen(kCloudSprites[b].imageSurface), iB.left,
                              iB.top, Surface_Offscreen(kCloudSprites[a].maskSurface), mA.left, mA.top,
                              Surface_Offscreen(kCloudSprites[b].maskSurface), mB.left, mB.top,
                              w * 2 / 4, h)) {
        return;  // nothing is drawn
    }
    Sprite_Blit(ox, oy, SURF_SCRATCH, 0, 0, w, h, 1);
}

void Opening_Clouds_Draw(int32_t cloudTime)
{
    for (int32_t l = 0; l < 3; ++l) {
        const CloudLayer& layer = kCloudLayers[l];
        int32_t xs[9];
        int32_t ys[9];
        // Travel is cloud time multiplied by speed, computed in 64 bits so long times cannot
        // overflow.
        const int64_t travel = (int64_t)cloudTime * layer.speed;
        for (int32_t i = 0; i < layer.count; ++i) {
            const int32_t rec = layer.first + i;
            int64_t x = kCloudStart[rec][0];
            if (i < layer.rightCount) {
                x += travel;
                // Right movers past wrap - size step back by whole wraps. Layer 0, sprite 0,
                // starting at -128, reaches 1474 at time 801, which is past 1472, and returns to
                // -126; at time 800 it stays at 1472.
                if (x > layer.wrap - layer.size) {
                    x -= ((x - (layer.wrap - layer.size) + layer.wrap - 1) / layer.wrap) * layer.wrap;
                }
            } else {
                x -= travel;
                // Left movers below -size step forward by whole wraps in the same way.
                if (x < -layer.size) {
                    x += ((-layer.size - x + layer.wrap - 1) / layer.wrap) * layer.wrap;
                }
            }
            xs[i] = (int32_t)x;
            ys[i] = kCloudStart[rec][1];
        }
        for (int32_t i = 0; i < layer.count; ++i) {
            // Sprites wholly off screen are not drawn.
            if (xs[i] + layer.size <= 0 || xs[i] >= SCREEN_WIDTH) continue;
            const CloudSprite& c = kCloudSprites[layer.first + i];
            Sprite_Blit(xs[i], ys[i], c.imageSurface, c.image.left, c.image.top, c.image.right,
                        c.image.bottom, 1);
        }
        // Only pairs moving in opposite directions are tested. Opening_CloudOverlap_Draw itself
        // drops pairs that do not overlap vertically.
        for (int32_t i = 0; i < layer.rightCount; ++i) {
            for (int32_t j = layer.rightCount; j < layer.count; ++j) {
                const int32_t size = layer.size;
                if (!(xs[i] > -size && xs[i] < SCREEN_WIDTH && xs[j] > -size && xs[j] < SCREEN_WIDTH)) {
                    continue;
                }
                if (xs[i] + size > xs[j] && xs[j] + size > xs[i]) {
                    Opening_CloudOverlap_Draw(layer.first + i, layer.first + j, size, xs[i], ys[i],
                                              xs[j], ys[j]);
                }
            }
        }
    }
}

// ---- scenes ----------------------------------------------------------------------------------

void Opening_Scene0_Draw(int32_t t)
{
    Draw_Black();
    // 225 ticks of heading are followed by 225 ticks of group 0. Each fades in over 30 ticks and
    // out over the last 30; tick 210 gives Level_Fall(210, 225, 30) = 8.
    if (t < 225) {
        const int32_t level = t < 30 ? Level_Rise(t, 0, 30) : t > 195 ? Level_Fall(t, 225, 30) : 16;
        Opening_Text_Draw(kOpeningHeading, kHeadingX, kTextY, level);
        return;
    }
    t -= 225;
    const int32_t level = t < 30 ? Level_Rise(t, 0, 30) : t > 195 ? Level_Fall(t, 225, 30) : 16;
    Opening_Group_Draw(0, level);
}

void Opening_Scene1_Draw(int32_t t)
{
    Draw_Black();
    // Scene 1 lasts 180 ticks: it fades in over 30, holds until 150 and is gone by 180.
    const int32_t level = t < 30 ? Level_Rise(t, 0, 30) : t < 150 ? 16 : Level_Fall(t, 180, 30);
    Opening_Piece_Draw(kPieces[0].x, kPieces[0].y, &kPieces[0].rect, level);
}

void Opening_Scene2_Draw(int32_t t)
{
    // Brightens over 90 ticks; t 45 gives level 8. At level 16 the picture is copied without the
    // scale pass.
    const int32_t level = Level_Clamp(t * 16 / 90);
    if (level >= 16) {
        Surface_Show(SURF_PICTURE);
    } else {
        Draw_Scale(Surface_Offscreen(SURF_PICTURE), level);
    }
}

void Opening_Scene3_Draw(int32_t t)
{
    // Once the composite reaches full level it is stored, and from tick 30 the stored copy is
    // shown.
    if (t >= 30 && g_OpeningState.sceneCached == 1) {
        Surface_Show(SURF_COMPOSITE);
        return;
    }
    const int32_t level = Level_Clamp(t * 16 / 30);
    Opening_Composite_Draw(level);
    if (level == 16 && g_OpeningState.sceneCached == 0) Composite_Store();
}

void Opening_Scene4_Draw(int32_t t)
{
    // A scene change clears the cache, so the first frame without one builds and stores the
    // composite. Later frames fade it from 16 to 0 over 90 ticks.
    if (g_OpeningState.sceneCached == 0) {
        Opening_Composite_Draw(16);
        Composite_Store();
        return;
    }
    Draw_Scale(Surface_Offscreen(SURF_COMPOSITE), Level_Clamp(16 - t * 16 / 90));
}

void Opening_Scene5_Draw(int32_t t)
{
    Draw_Black();
    Opening_Clouds_Draw(t);
    // The clouds are drawn at full strength, and then the whole screen is scaled in place,
    // brightening over the 90 ticks of scene 5.
    Draw_Scale(Surface_Draw(), Level_Clamp(t * 16 / 90));
}

void Opening_Scene6_Draw(int32_t t)
{
    Draw_Black();
    // Cloud time carries on from the 90 ticks of scene 5.
    Opening_Clouds_Draw(t + 90);
    if (t < 0) return;
    // Each 420-tick block shows a piece for 180 ticks and then its group of lines for 240. Blocks
    // 1 to 5 use pieces and groups 1 to 5, and block 6 shows the closing line for 240 ticks. 36 s
    // plus 5 * 420 + 240 ticks ends at 114 s, the end of scene 7.
    const int32_t block = t / 420 + 1;
    const int32_t u = t % 420;
    if (block <= 5) {
        if (u < 180) {
            const int32_t level = u < 30 ? Level_Rise(u, 0, 30) : u >= 150 ? Level_Fall(u, 180, 30) : 16;
            Opening_Piece_Draw(kPieces[block].x, kPieces[block].y, &kPieces[block].rect, level);
        } else {
            const int32_t level =
                u < 210 ? Level_Rise(u, 180, 30) : u >= 390 ? Level_Fall(u, 420, 30) : 16;
            Opening_Group_Draw(block, level);
        }
    } else if (block == 6) {
        const int32_t level = u < 30 ? Level_Rise(u, 0, 30) : u >= 210 ? Level_Fall(u, 240, 30) : 16;
        Opening_Text_Draw(kOpeningClosing, kHeadingX, kTextY, level);
    }
}

void Opening_Scene8_Draw(int32_t t)
{
    Draw_Black();
    // 2430 = 90 + 2340, the cloud time reached at the end of scene 7, so the clouds do not jump.
    Opening_Clouds_Draw(t + 2430);
    Draw_Scale(Surface_Draw(), Level_Clamp(16 - t * 16 / 90));
}

void Opening_Scene9_Draw(int32_t t)
{
    if (t < 0) t = 0;
    // From 180 ticks the composite stays on screen. From 360 ticks the band and a strip of the
    // scratch surface are added over it.
    if (t >= 180) {
        Surface_Show(SURF_COMPOSITE);
        if (t >= 360) {
            Sprite_Blit(0, 328, SURF_PIECES, 0, kBandRow, 800, kBandRow + 200, 0);
            Sprite_Blit(432, 544, SURF_SCRATCH, 416, 256, 736, 296, 0);
        }
        return;
    }
    // s runs from 0 to the screen height over 180 ticks. The picture's rows from s fill the top
    // and the composite's first s rows fill the bottom, meeting halfway at tick 90.
    const int32_t s = t * SCREEN_HEIGHT / 180;
    // During the first 90 ticks the scroll also brightens. After that it is copied plainly.
    if (t < 90) {
        const int32_t level = Level_Clamp(t * 16 / 90);
        Plat_Surface* draw = Surface_Draw();
        SurfaceRows_Scale(draw, 0, 0, Surface_Offscreen(SURF_PICTURE), 0, s, SCREEN_WIDTH / 2,
                          SCREEN_HEIGHT - s, level);
        if (s > 0) {
            SurfaceRows_Scale(draw, 0, SCREEN_HEIGHT - s, Surface_Offscreen(SURF_COMPOSITE), 0, 0,
                              SCREEN_WIDTH / 2, s, level);
        }
        return;
    }
    Sprite_Blit(0, 0, SURF_PICTURE, 0, s, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    Sprite_Blit(0, SCREEN_HEIGHT - s, SURF_COMPOSITE, 0, 0, SCREEN_WIDTH, s, 0);
}

// ---- the timeline clock ------------------------------------------------------------------------

uint32_t Timeline_Start_Get(uint32_t now) { return now != 0 ? now : 0xFFFFFFFFu; }

int32_t Timeline_Tick_Get(uint32_t now, uint32_t start)
{
    // The unsigned difference survives a clock wrap, and the 64-bit product cannot overflow: 1500
    // ms gives 45 ticks at 30 ticks a second.
    return (int32_t)((uint64_t)(uint32_t)(now - start) * OPENING_TICKS_PER_SECOND / 1000);
}

// ---- the step ---------------------------------------------------------------------------------

void Opening_Step()
{
    OpeningState& o = g_OpeningState;
    const uint32_t now = Plat_Clock_Ms();
    // A zero startTime marks a new run, so the music starts and the clock is read.
    if (o.startTime == 0) {
        Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
        // A clock reading of 0 is stored as 0xFFFFFFFF, so startTime never stays 0 and restarts
        // the opening on the next step.
        o.startTime = Timeline_Start_Get(now);
        o.scene = 0;
    }
    const int32_t tick = Timeline_Tick_Get(now, o.startTime);
    // Steps within the same tick neither draw nor present.
    if (tick == o.lastTick) return;
    if (o.scene < 0 || o.scene >= OPENING_SCENE_COUNT) o.scene = 0;
    // At most one scene advances per step. The cache is cleared for the new scene, and entering
    // scene 5 loads the late pictures and sets latePictures so that restores use them.
    if (kOpeningSceneEnd[o.scene] != -1 && kOpeningSceneEnd[o.scene] * OPENING_TICKS_PER_SECOND < tick) {
        o.scene += 1;
        o.sceneCached = 0;
        if (o.scene == 5) {
            Opening_LatePictures_Load();
            o.latePictures = 1;
        }
    }
    // Scene times count from the end of the previous scene: scene 1 starts at tick 15 * 30 = 450.
    const int32_t previousEnd = o.scene == 0 ? 0 : kOpeningSceneEnd[o.scene - 1] * OPENING_TICKS_PER_SECOND;
    const int32_t t = tick - previousEnd;
    switch (o.scene) {
    case 0: Opening_Scene0_Draw(tick); break;
    case 1: Opening_Scene1_Draw(t); break;
    case 2: Opening_Scene2_Draw(t); break;
    case 3: Opening_Scene3_Draw(t); break;
    case 4: Opening_Scene4_Draw(t); break;
    case 5: Opening_Scene5_Draw(t); break;
    case 6:
    // Scenes 6 and 7 share one timeline counted from 36 s, so the switch between them does not
    // reset the blocks.
    case 7: Opening_Scene6_Draw(tick - 36 * OPENING_TICKS_PER_SECOND); break;
    case 8: Opening_Scene8_Draw(t); break;
    default: Opening_Scene9_Draw(t); break;
    }
    Opening_Present();
    // Recording the tick last lets the next step skip drawing until the clock moves.
    o.lastTick = tick;
}
