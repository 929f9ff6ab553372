// Surfaces, clipped and keyed blits, stretches, and the PNG writer.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Lets std::unique_ptr free surfaces through Plat_Surface_Free, so each surface a test makes is
// released even when an ASSERT ends the test early.
struct SurfaceDeleter {
    void operator()(Plat_Surface* s) const { Plat_Surface_Free(s); }
};
using SurfacePtr = std::unique_ptr<Plat_Surface, SurfaceDeleter>;

SurfacePtr Make(int32_t w, int32_t h) { return SurfacePtr(Plat_Surface_Create(w, h)); }

// Indexes by pitch rather than width and checks no bounds, so callers keep x and y inside the
// surface.
uint16_t At(const Plat_Surface* s, int32_t x, int32_t y) { return s->pixels[y * s->pitch + x]; }

// A sprite whose pixel value tells its column (1-based, so no column is the key 0).
SurfacePtr ColumnSprite(int32_t w, int32_t h) {
    SurfacePtr s = Make(w, h);
    for (int32_t y = 0; y < h; ++y) {
        // Stores x + 1, so column 0 holds 1 and a drawn pixel is never mistaken for the empty
        // value 0.
        for (int32_t x = 0; x < w; ++x) s->pixels[y * s->pitch + x] = static_cast<uint16_t>(x + 1);
    }
    return s;
}

TEST(PlatSurface, CreateRefusesBadSizes) {
    EXPECT_EQ(Plat_Surface_Create(0, 10), nullptr);
    EXPECT_EQ(Plat_Surface_Create(10, -1), nullptr);
    // 2^30 by 2^30 is 2^60 pixels, a size that must be refused like the zero and negative ones.
    EXPECT_EQ(Plat_Surface_Create(1 << 30, 1 << 30), nullptr);
    SurfacePtr s = Make(3, 2);
    ASSERT_NE(s, nullptr);
    // Pitch equals width here, so the six pixels are contiguous and can be checked by plain index.
    EXPECT_EQ(s->pitch, 3);
    EXPECT_EQ(s->keyed, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->pixels[i], 0);
    // Freeing null must be harmless.
    Plat_Surface_Free(nullptr);
}

TEST(PlatSurface, FillClipsToTheSurface) {
    SurfacePtr s = Make(4, 4);
    // Covers x -5..1 and y 2..99 with right and bottom exclusive; clipped to the 4 x 4 surface,
    // that leaves x 0..1 by y 2..3.
    const Plat_Rect r = {-5, 2, 2, 100};
    Plat_Surface_Fill(s.get(), &r, 7);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(At(s.get(), x, y), (x < 2 && y >= 2) ? 7 : 0);
    }
    // Left above right: the call only has to return without harm, as the full fill next covers
    // whatever it did.
    const Plat_Rect inverted = {3, 3, 1, 1};
    Plat_Surface_Fill(s.get(), &inverted, 9);
    // A null rectangle fills the whole surface.
    Plat_Surface_Fill(s.get(), nullptr, 5);
    EXPECT_EQ(At(s.get(), 3, 3), 5);
    Plat_Surface_Fill(nullptr, nullptr, 5);
}

TEST(PlatBlit, ClippingMovesTheSourceRectangle) {
    SurfacePtr sprite = ColumnSprite(32, 32);
    const Plat_Rect src = {0, 0, 32, 32};
    struct Case {
        int32_t x, y;
        int32_t firstDstX, firstSrcCol, cols;
    } cases[] = {
        {-10, 0, 0, 10, 22},   // columns 10..31 land at x 0..21
        {790, 0, 790, 0, 10},  // columns 0..9 at the right edge
        {100, 580, 100, 0, 32},
        {-40, 0, 0, 0, 0},     // wholly outside: nothing
        {800, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SurfacePtr dst = Make(800, 600);
        Plat_Blit(dst.get(), c.x, c.y, sprite.get(), &src, 0);
        int32_t drawn = 0;
        for (int32_t x = 0; x < 800; ++x) {
            // No case has a negative y, so the row counted is the row the sprite starts on.
            const int32_t row = c.y < 0 ? 0 : c.y;
            if (At(dst.get(), x, row) != 0) ++drawn;
        }
        EXPECT_EQ(drawn, c.cols) << c.x;
        if (c.cols > 0) {
            // ColumnSprite stores column + 1, so the first drawn pixel holds firstSrcCol + 1 and
            // the last firstSrcCol + cols.
            EXPECT_EQ(At(dst.get(), c.firstDstX, c.y), c.firstSrcCol + 1) << c.x;
            EXPECT_EQ(At(dst.get(), c.firstDstX + c.cols - 1, c.y), c.firstSrcCol + c.cols) << c.x;
        }
        if (c.y == 580) {
            // At y 580 only rows 580..599 of the 32 fit, so the last screen row still gets ink.
            EXPECT_NE(At(dst.get(), 100, 599), 0);  // rows clipped at the bottom edge
        }
    }
    // Rows: a negative y skips the top rows of the source.
    SurfacePtr rows = Make(1, 8);
    for (int32_t y = 0; y < 8; ++y) rows->pixels[y] = static_cast<uint16_t>(y + 1);
    SurfacePtr dst = Make(4, 4);
    // A y of -5 skips source rows 0..4: row 5 (value 6) lands at y 0, row 7 (value 8) at y 2, and
    // y 3 gets nothing.
    Plat_Blit(dst.get(), 0, -5, rows.get(), nullptr, 0);
    EXPECT_EQ(At(dst.get(), 0, 0), 6);
    EXPECT_EQ(At(dst.get(), 0, 2), 8);
    EXPECT_EQ(At(dst.get(), 0, 3), 0);
}

TEST(PlatBlit, SourceRectangleIsClippedToTheSourceAndHugeValuesAreSafe) {
    SurfacePtr sprite = ColumnSprite(8, 8);
    SurfacePtr dst = Make(16, 16);
    // Columns -2 and -1 lie outside the 8-wide source, so drawing starts two columns right: values
    // 1..8 land at x 2..9.
    const Plat_Rect overhang = {-2, 0, 20, 1};  // two columns before the source's left edge
    Plat_Blit(dst.get(), 0, 0, sprite.get(), &overhang, 0);
    EXPECT_EQ(At(dst.get(), 1, 0), 0);
    EXPECT_EQ(At(dst.get(), 2, 0), 1);  // source column 0 stays under destination column 2
    EXPECT_EQ(At(dst.get(), 9, 0), 8);
    EXPECT_EQ(At(dst.get(), 10, 0), 0);

    // right minus left and bottom minus top exceed the int32 range; these calls assert nothing and
    // only have to return.
    const Plat_Rect huge = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    Plat_Blit(dst.get(), INT32_MAX, INT32_MIN, sprite.get(), &huge, 1);
    Plat_Blit(dst.get(), INT32_MIN, INT32_MAX, sprite.get(), &huge, 0);
    Plat_BlitStretch(dst.get(), &huge, sprite.get(), &huge, 0);
    Plat_BlitStretch(dst.get(), &huge, sprite.get(), nullptr, 0);
    // A null destination or source makes the call do nothing.
    Plat_Blit(nullptr, 0, 0, sprite.get(), nullptr, 0);
    Plat_Blit(dst.get(), 0, 0, nullptr, nullptr, 0);
    Plat_BlitStretch(dst.get(), nullptr, nullptr, nullptr, 0);
}

TEST(PlatBlit, ColourKeySkipsKeyPixelsOnlyWhenAskedAndKeyed) {
    SurfacePtr sprite = Make(2, 1);
    sprite->pixels[0] = 0;
    sprite->pixels[1] = 0x1234;
    struct Case {
        int keyed, useKey;
        uint16_t left;
    } cases[] = {{1, 1, 0xAAAA}, {1, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SurfacePtr dst = Make(2, 1);
        Plat_Surface_Fill(dst.get(), nullptr, 0xAAAA);
        // Key value 0, with keying switched on or off by the case.
        Plat_Surface_SetKey(sprite.get(), 0, c.keyed);
        Plat_Blit(dst.get(), 0, 0, sprite.get(), nullptr, c.useKey);
        EXPECT_EQ(At(dst.get(), 0, 0), c.left) << c.keyed << c.useKey;
        EXPECT_EQ(At(dst.get(), 1, 0), 0x1234);
    }
}

TEST(PlatBlit, OverlappingCopyWithinOneSurface) {
    SurfacePtr s = ColumnSprite(6, 6);
    for (int32_t y = 0; y < 6; ++y) s->pixels[y * 6] = static_cast<uint16_t>(100 + y);
    const Plat_Rect r = {0, 0, 4, 4};
    // Source and destination overlap, so the result must match a copy taken before any write:
    // (1,1) gets the old (0,0) = 100, (4,4) the old (3,3) = 4.
    Plat_Blit(s.get(), 1, 1, s.get(), &r, 0);
    EXPECT_EQ(At(s.get(), 1, 1), 100);
    EXPECT_EQ(At(s.get(), 1, 4), 103);
    EXPECT_EQ(At(s.get(), 4, 4), 4);
}

TEST(PlatStretch, NearestNeighbourClippedAtTheScreenEdges) {
    // An 800 x 21 strip into 800 x 22 rows at y 580: cut at row 600.
    SurfacePtr strip = Make(800, 21);
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 800; ++x) strip->pixels[y * 800 + x] = static_cast<uint16_t>(y + 1);
    }
    SurfacePtr screen = Make(800, 600);
    // 22 destination rows from 21 source rows; rows 600 and 601 fall off the screen.
    const Plat_Rect dst = {0, 580, 800, 602};
    Plat_BlitStretch(screen.get(), &dst, strip.get(), nullptr, 0);
    EXPECT_EQ(At(screen.get(), 0, 579), 0);
    EXPECT_EQ(At(screen.get(), 0, 580), 1);
    // Screen row 599 is destination row 19, and nearest-neighbour picks source row 19 * 21 / 22 =
    // 18, whose value is 19.
    EXPECT_EQ(At(screen.get(), 799, 599), static_cast<uint16_t>(1 + (19 * 21) / 22));

    // Scale 2 doubles every pixel; a destination starting left of the screen drops what lies
    // there and keeps the mapping of the rest.
    SurfacePtr sprite = ColumnSprite(4, 1);
    SurfacePtr dst2 = Make(8, 2);
    // Eight columns from four is scale 2; x -2 and -1 would take column 0 and are dropped, so x
    // 0..5 read 2,2,3,3,4,4 and x 6..7 lie outside the rectangle.
    const Plat_Rect wide = {-2, 0, 6, 2};
    Plat_BlitStretch(dst2.get(), &wide, sprite.get(), nullptr, 0);
    const uint16_t expected[8] = {2, 2, 3, 3, 4, 4, 0, 0};
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(At(dst2.get(), x, 0), expected[x]) << x;
        EXPECT_EQ(At(dst2.get(), x, 1), expected[x]) << x;
    }
    // Shrinking and keyed stretches.
    SurfacePtr keyed = ColumnSprite(4, 1);
    keyed->pixels[2] = 0;
    Plat_Surface_SetKey(keyed.get(), 0, 1);
    SurfacePtr dst3 = Make(2, 1);
    Plat_Surface_Fill(dst3.get(), nullptr, 0x7777);
    const Plat_Rect small = {0, 0, 2, 1};
    // Shrinking 4 to 2, destination x 0 takes source column 0 (value 1) and x 1 takes column 2,
    // the key, which is skipped.
    Plat_BlitStretch(dst3.get(), &small, keyed.get(), nullptr, 1);
    EXPECT_EQ(At(dst3.get(), 0, 0), 1);
    EXPECT_EQ(At(dst3.get(), 1, 0), 0x7777);  // source column 2 is the key
    // Zero width: the call must return without drawing.
    const Plat_Rect empty = {5, 5, 5, 9};
    Plat_BlitStretch(dst3.get(), &empty, keyed.get(), nullptr, 0);
}

// ---- PNG ---------------------------------------------------------------------------------------

uint32_t Be32(const std::string& b, size_t at) {
    // PNG stores chunk lengths and CRCs big-endian.
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

TEST(PlatPng, WritesValidChunksAndWidensRgb565ByBitReplication) {
    SurfacePtr s = Make(3, 2);
    const uint16_t px[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0841, 0x0000};
    for (int i = 0; i < 6; ++i) s->pixels[i] = px[i];
    char path[] = "/tmp/orv3_png_XXXXXX";
    // mkstemp creates a unique file; it is closed at once so the writer can open the path itself.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(Plat_Surface_WritePng(s.get(), path), 1);
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before any check, so a failing test leaves no file behind.
    std::remove(path);

    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    std::vector<std::string> types;
    size_t at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, len data bytes and a 4-byte CRC: 12 + len
    // bytes.
    while (at + 12 <= file.size()) {
        const uint32_t len = Be32(file, at);
        ASSERT_LE(at + 12 + len, file.size());
        const std::string type = file.substr(at + 4, 4);
        types.push_back(type);
        // The CRC covers the type and the data, not the length.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), len + 4);
        EXPECT_EQ(crc, Be32(file, at + 8 + len)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(file, at + 8), 3u);
            EXPECT_EQ(Be32(file, at + 12), 2u);
            EXPECT_EQ(file[at + 16], 8);  // bit depth
            EXPECT_EQ(file[at + 17], 2);  // RGB
        }
        if (type == "IDAT") idat += file.substr(at + 8, len);
        at += 12 + len;
    }
    EXPECT_EQ(at, file.size());
    // IHDR, a single IDAT and IEND.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");

    // Each row is one filter byte plus three RGB pixels: 1 + 9 = 10 bytes, times two rows.
    std::vector<uint8_t> raw(2 * (1 + 9));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()),
                         idat.size()),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    // Bit replication widens each field: red 31 gives 31 << 3 | 31 >> 2 = 255, and 0x0841 (red 1,
    // green 2, blue 1) gives 8, 8, 8.
    const uint8_t expected[2][10] = {
        {0, 255, 255, 255, 255, 0, 0, 0, 255, 0},
        {0, 0, 0, 255, 8, 8, 8, 0, 0, 0},
    };
    for (int y = 0; y < 2; ++y) {
        for (int i = 0; i < 10; ++i) EXPECT_EQ(raw[y * 10 + i], expected[y][i]) << y << "," << i;
    }

    // A null surface or a path that cannot be opened returns 0.
    EXPECT_EQ(Plat_Surface_WritePng(nullptr, path), 0);
    EXPECT_EQ(Plat_Surface_WritePng(s.get(), "/nonexistent-folder/x.png"), 0);
}

}  // namespace
