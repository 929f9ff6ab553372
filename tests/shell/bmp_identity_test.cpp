// The BMP reader packs whole rows at a time; the pixels must be those of the plain rule, one
// pixel at a time: each stored pixel to red, green and blue (through the colour table, or the
// channel masks), a pure-red pixel through the road colours, then packed through the surface's
// layout. Random pictures of every depth, at odd widths and at positions across every edge of
// the surface, in both 16-bit layouts, with and without road colours.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "media_files.h"
#include "shell/bmp_format.h"

using namespace media_test;

namespace {

// Pure reds 40..59 are roads with a colour of their own; every other red is no road.
int RoadsOfForty(uint8_t red, uint8_t rgb[3])
{
    if (red < 40 || red >= 60) return 0;
    rgb[0] = (uint8_t)(red * 3);
    rgb[1] = (uint8_t)(255 - red);
    rgb[2] = 17;
    return 1;
}

uint8_t MaskChannel(uint32_t px, uint32_t mask)
{
    int low = 0, bits = 0;
    while (((mask >> low) & 1u) == 0) ++low;
    while (low + bits < 32 && ((mask >> (low + bits)) & 1u) != 0) ++bits;
    if (bits > 8) return (uint8_t)((px & mask) >> (low + bits - 8));
    return (uint8_t)(((px & mask) >> low) * 255u / ((1u << bits) - 1u));
}

// The rule, one pixel at a time.
void Reference_Decode(const std::vector<uint8_t>& file, const BmpHeader& h, Plat_Surface* dst,
                      int32_t x, int32_t y, const ColorLayout& l, Bmp_RoadColour_Fn road)
{
    for (int32_t row = 0; row < h.height; ++row) {
        const int32_t stored = h.topDown ? row : h.height - 1 - row;
        const uint8_t* src = file.data() + h.pixelOffset + (size_t)stored * h.rowBytes;
        for (int32_t c = 0; c < h.width; ++c) {
            const int32_t dx = x + c, dy = y + row;
            if (dx < 0 || dy < 0 || dx >= dst->width || dy >= dst->height) continue;
            uint8_t r, g, b;
            if (h.bitCount == 24) {
                b = src[3 * c];
                g = src[3 * c + 1];
                r = src[3 * c + 2];
            } else if (h.bitCount == 16 || h.bitCount == 32) {
                uint32_t px = h.bitCount == 16 ? (uint32_t)(src[2 * c] | (src[2 * c + 1] << 8))
                                               : (uint32_t)src[4 * c] | ((uint32_t)src[4 * c + 1] << 8) |
                                                     ((uint32_t)src[4 * c + 2] << 16) |
                                                     ((uint32_t)src[4 * c + 3] << 24);
                r = MaskChannel(px, h.masks[0]);
                g = MaskChannel(px, h.masks[1]);
                b = MaskChannel(px, h.masks[2]);
            } else {
                uint32_t index;
                if (h.bitCount == 8) {
                    index = src[c];
                } else if (h.bitCount == 4) {
                    index = (c & 1) ? (src[c / 2] & 0x0F) : (src[c / 2] >> 4);
                } else {
                    index = (src[c / 8] >> (7 - (c & 7))) & 1u;
                }
                b = h.palette[index][0];
                g = h.palette[index][1];
                r = h.palette[index][2];
            }
            if (road != nullptr && r != 0 && g == 0 && b == 0) {
                uint8_t rgb[3];
                if (road(r, rgb) == 1) {
                    r = rgb[0];
                    g = rgb[1];
                    b = rgb[2];
                }
            }
            dst->pixels[(size_t)dy * dst->pitch + dx] = ColorLayout_Pack(&l, r, g, b);
        }
    }
}

// A picture of the depth with random pixels, a third of them pure red.
std::vector<uint8_t> RandomPicture(int32_t w, int32_t h, uint16_t bits, std::mt19937& rng)
{
    BmpLayout lay;
    lay.bitCount = bits;
    std::vector<Rgb> palette;
    if (bits <= 8) {
        for (uint32_t i = 0; i < (1u << bits); ++i) {
            const uint32_t v = rng();
            palette.push_back(i % 3 == 0 ? Rgb{(uint8_t)(30 + v % 40), 0, 0}
                                         : Rgb{(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16)});
        }
    }
    std::vector<uint8_t> file = BmpBytes(w, h, std::vector<Rgb>((size_t)w * h), lay,
                                         std::vector<uint8_t>((size_t)w * h), palette);
    const size_t offset = file[10] | (file[11] << 8) | (file[12] << 16) | ((size_t)file[13] << 24);
    for (size_t i = offset; i < file.size(); ++i) file[i] = (uint8_t)rng();
    if (bits == 24) {
        for (size_t i = offset; i + 2 < file.size(); i += 9) {  // pure reds among the pixels
            file[i] = 0;
            file[i + 1] = 0;
            file[i + 2] = (uint8_t)(30 + rng() % 40);
        }
    }
    return file;
}

TEST(BmpIdentity, RowPackingMatchesThePixelRule)
{
    std::mt19937 rng(1537);
    ColorLayout l565{}, l555{};
    ASSERT_EQ(1, ColorLayout_FromMasks(0xF800, 0x07E0, 0x001F, &l565));
    ASSERT_EQ(1, ColorLayout_FromMasks(0x7C00, 0x03E0, 0x001F, &l555));
    const int32_t places[][2] = {{0, 0}, {-5, -3}, {7, 9}, {30, 20}, {-36, 0}, {0, -25}};
    for (uint16_t bits : {24, 8, 4, 1, 16, 32}) {
        const int32_t accept = (bits == 24 || bits == 8) ? BMP_ACCEPT_GAME : BMP_ACCEPT_ANY;
        for (int32_t w : {1, 3, 37}) {
            const std::vector<uint8_t> file = RandomPicture(w, 23, bits, rng);
            for (const ColorLayout* l : {&l565, &l555}) {
                for (Bmp_RoadColour_Fn road : {(Bmp_RoadColour_Fn) nullptr, RoadsOfForty}) {
                    for (const auto& at : places) {
                        std::vector<uint16_t> got(40 * 30, 0x1234), want(40 * 30, 0x1234);
                        Plat_Surface g{got.data(), 40, 30, 40, 0, 0, 0};
                        Plat_Surface r{want.data(), 40, 30, 40, 0, 0, 0};
                        BmpHeader h;
                        char why[200] = {};
                        ASSERT_EQ(1, Bmp_Memory_Decode(file.data(), file.size(), accept, &g, at[0],
                                                       at[1], l, road, &h, why, sizeof why))
                            << why;
                        Reference_Decode(file, h, &r, at[0], at[1], *l, road);
                        for (size_t i = 0; i < got.size(); ++i) {
                            ASSERT_EQ(got[i], want[i])
                                << bits << "-bit, width " << w << ", at (" << at[0] << ", "
                                << at[1] << "), pixel (" << i % 40 << ", " << i / 40 << ")"
                                << (road ? " with roads" : "")
                                << (l == &l555 ? " 5-5-5" : " 5-6-5");
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
