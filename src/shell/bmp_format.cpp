// The game's own BMP reader: header checks and row conversion. See bmp_format.h.
#include "shell/bmp_format.h"

#include <cstdio>
#include <cstring>

namespace {

// BMP fields are stored low byte first, so these reads do not depend on the host's byte order. For
// example, bytes 0x36 0x04 read as 0x0436 (1078).
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// Every refusal goes through here, so the caller gets 0 and, when a buffer is given, the reason
// text. snprintf cuts the text to whySize and always ends it with a terminator. With a null buffer
// or a size of 0, only the 0 comes back.
int Refuse(char* why, size_t whySize, const char* text)
{
    if (why && whySize > 0) {
        snprintf(why, whySize, "%s", text);
    }
    return 0;
}

// Lowest set bit and width of a channel mask.
void Mask_Split(uint32_t mask, int32_t* low, int32_t* bits)
{
    *low = 0;
    *bits = 0;
    // A zero mask would make the first loop run without end, so it returns low 0 and bits 0. Only
    // the unbroken run of bits starting at the lowest set bit counts as the width. For example,
    // 0x03E0 gives low 5 and bits 5, and 0xFF000000 gives low 24 and bits 8, because the second
    // loop stops at bit 32.
    if (mask == 0) return;
    while (((mask >> *low) & 1u) == 0) ++*low;
    while (*low + *bits < 32 && ((mask >> (*low + *bits)) & 1u) != 0) ++*bits;
}

// A channel of a 16- or 32-bit pixel as an 8-bit value.
uint8_t Channel_Get(uint32_t pixel, uint32_t mask)
{
    int32_t low, bits;
    Mask_Split(mask, &low, &bits);
    if (bits == 0) return 0;
    // A field wider than 8 bits keeps only its top 8 bits. For example, a 10-bit field at bit 20
    // (mask 0x3FF00000) is shifted right by 22.
    if (bits > 8) {
        return (uint8_t)((pixel & mask) >> (low + bits - 8));
    }
    uint32_t v = (pixel & mask) >> low;
    // A field of 8 bits or fewer is scaled rather than shifted, so its largest value becomes 255.
    // For 5 bits, 31 gives 31*255/31 = 255 and 16 gives 4080/31 = 131.
    uint32_t max = (1u << bits) - 1u;
    return (uint8_t)(v * 255u / max);
}

}  // namespace

int ColorLayout_FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                          ColorLayout* layout)
{
    // Only the low 16 bits of each mask count. The array is ordered blue, green, red, so index i
    // matches BMP_COLOR_BLUE, BMP_COLOR_GREEN and BMP_COLOR_RED.
    const uint32_t masks[3] = {blueMask & 0xFFFFu, greenMask & 0xFFFFu, redMask & 0xFFFFu};
    for (int i = 0; i < 3; ++i) {
        // Returning here leaves the channels already handled written and the rest unchanged.
        if (masks[i] == 0) return 0;
        int32_t low = 0;
        while (((masks[i] >> low) & 1u) == 0) ++low;
        layout->lowBit[i] = (uint8_t)low;
        layout->maxValue[i] = (uint8_t)(masks[i] >> low);
        // For 565 masks, red (0xF800) gives lowBit 11, max 31 and shift 3. Green (0x07E0) gives
        // lowBit 5, max 63 and shift 2. Blue (0x001F) gives lowBit 0, max 31 and shift 3.
        layout->shift[i] = (uint8_t)(layout->maxValue[i] == 31 ? 3 : 2);
    }
    return 1;
}

uint16_t ColorLayout_Pack(const ColorLayout* layout, uint8_t red, uint8_t green, uint8_t blue)
{
    // Each channel drops its low bits by shift and then moves up to lowBit. With the 565 layout,
    // red 255, green 128, blue 0 gives (31<<11)|(32<<5) = 0xFC00.
    uint32_t v = ((uint32_t)(red >> layout->shift[BMP_COLOR_RED]) << layout->lowBit[BMP_COLOR_RED]) |
                 ((uint32_t)(green >> layout->shift[BMP_COLOR_GREEN])
                  << layout->lowBit[BMP_COLOR_GREEN]) |
                 ((uint32_t)(blue >> layout->shift[BMP_COLOR_BLUE]) << layout->lowBit[BMP_COLOR_BLUE]);
    return (uint16_t)v;
}

int Bmp_Header_Parse(const uint8_t* head, size_t headLen, uint64_t fileSize, int32_t accept,
                     BmpHeader* out, char* why, size_t whySize)
{
    char text[160];
    // The output is zeroed first, so palette entries past paletteCount read as black (all zero
    // bytes).
    memset(out, 0, sizeof(*out));
    // headLen is cut to the file's length, so bytes in the buffer past the end of the file can
    // never satisfy a check.
    if (headLen > fileSize) headLen = (size_t)fileSize;
    if (headLen < 2 || head[0] != 'B' || head[1] != 'M') {
        return Refuse(why, whySize, "not a BMP file (no \"BM\" signature)");
    }
    if (headLen < 18) {
        return Refuse(why, whySize, "truncated BMP: the file header is incomplete");
    }
    // File header offsets: 10 holds the start of the pixel data and 14 holds the size of the
    // information header that follows.
    const uint32_t pixelOffset = Le32(head + 10);
    const uint32_t infoSize = Le32(head + 14);
    if (infoSize == 12) {
        return Refuse(why, whySize, "old OS/2 BMP header (12 bytes) is not supported");
    }
    // The fields read below lie at offsets 18 to 49, all inside even the shortest accepted header
    // of 40 bytes.
    if (infoSize < 40 || infoSize > 124) {
        snprintf(text, sizeof(text), "unsupported BMP information header size %u", infoSize);
        return Refuse(why, whySize, text);
    }
    // The whole information header must be in the buffer. For example, a 124-byte header needs 138
    // bytes.
    if (headLen < 14 + (size_t)infoSize) {
        return Refuse(why, whySize, "truncated BMP: the information header is incomplete");
    }
    const int32_t width = (int32_t)Le32(head + 18);
    // A negative stored height marks rows stored top row first. Its magnitude becomes out->height.
    const int32_t storedHeight = (int32_t)Le32(head + 22);
    const uint16_t bitCount = Le16(head + 28);
    const uint32_t compression = Le32(head + 30);
    const uint32_t colorsUsed = Le32(head + 46);

    if (accept == BMP_ACCEPT_GAME) {
        if (bitCount != 8 && bitCount != 24) {
            snprintf(text, sizeof(text),
                     "%u-bit BMP is refused: only 8- and 24-bit pictures are read", bitCount);
            return Refuse(why, whySize, text);
        }
        if (compression != 0) {
            snprintf(text, sizeof(text), "compressed BMP (compression %u) is refused", compression);
            return Refuse(why, whySize, text);
        }
        if (storedHeight < 0) {
            return Refuse(why, whySize, "top-down BMP (negative height) is refused");
        }
    } else {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32) {
            snprintf(text, sizeof(text), "%u-bit BMP is not supported", bitCount);
            return Refuse(why, whySize, text);
        }
        // Bit-field compression (3) is accepted only with 16- or 32-bit pixels. Every other
        // compressed form is refused.
        const bool fields = compression == 3 && (bitCount == 16 || bitCount == 32);
        if (compression != 0 && !fields) {
            snprintf(text, sizeof(text), "compressed BMP (compression %u) is refused", compression);
            return Refuse(why, whySize, text);
        }
    }
    // Size checks come after the format checks, so an unsupported format is reported before a bad
    // size.
    if (width <= 0 || storedHeight == 0) {
        return Refuse(why, whySize, "empty BMP (width or height is 0 or negative)");
    }
    // INT32_MIN is refused on its own because negating it at the height step below would overflow.
    // Together with the side limit, this keeps stored heights within -16384..16384.
    if (storedHeight == INT32_MIN || width > BMP_MAX_SIDE || storedHeight > BMP_MAX_SIDE ||
        storedHeight < -BMP_MAX_SIDE) {
        snprintf(text, sizeof(text), "BMP too large (%d x %d; at most %d on a side)", width,
                 storedHeight, BMP_MAX_SIDE);
        return Refuse(why, whySize, text);
    }

    out->width = width;
    out->height = storedHeight < 0 ? -storedHeight : storedHeight;
    out->topDown = storedHeight < 0 ? 1 : 0;
    out->bitCount = bitCount;
    out->compression = compression;
    out->pixelOffset = pixelOffset;

    uint64_t tableStart = 14 + (uint64_t)infoSize;
    if (bitCount == 16 || bitCount == 32) {
        if (compression == 3) {
            // The masks are always read at offset 54. That is right after a 40-byte header, and
            // inside a larger header it is where that header keeps its own red, green and blue
            // masks.
            uint64_t maskAt = 14 + 40;
            // With a 40-byte header, the 12 mask bytes come before any colour table, so the table
            // start moves from 54 to 66.
            if (infoSize == 40) tableStart += 12;  // the masks follow the short header
            // Since headLen is never more than fileSize, this check also keeps the masks inside
            // the file.
            if (maskAt + 12 > headLen) {
                return Refuse(why, whySize, "truncated BMP: the colour masks are missing");
            }
            out->masks[0] = Le32(head + maskAt);
            out->masks[1] = Le32(head + maskAt + 4);
            out->masks[2] = Le32(head + maskAt + 8);
            // A zero mask would turn that channel into 0 for every pixel, so it is refused.
            if (out->masks[0] == 0 || out->masks[1] == 0 || out->masks[2] == 0) {
                return Refuse(why, whySize, "BMP colour mask is 0");
            }
        } else if (bitCount == 16) {
            // With no masks given, 16-bit pixels are 5-5-5 with the top bit unused, and 32-bit
            // pixels hold 8 bits per channel in the low three bytes.
            out->masks[0] = 0x7C00;
            out->masks[1] = 0x03E0;
            out->masks[2] = 0x001F;
        } else {
            out->masks[0] = 0x00FF0000;
            out->masks[1] = 0x0000FF00;
            out->masks[2] = 0x000000FF;
        }
    }
    if (bitCount <= 8) {
        // full is the number of colours an index can name: 2, 16 or 256.
        const uint32_t full = 1u << bitCount;
        if (colorsUsed > 256) {
            snprintf(text, sizeof(text), "BMP colour table of %u entries is refused", colorsUsed);
            return Refuse(why, whySize, text);
        }
        // A colour count of 0 means the full table. For an 8-bit picture with a 40-byte header,
        // that is 256 entries ending at 54 + 1024 = 1078.
        uint32_t count = colorsUsed != 0 ? colorsUsed : full;
        const uint64_t tableEnd = tableStart + (uint64_t)count * 4;
        // The table is checked against both the file and the buffer, because it is copied out of
        // the buffer.
        if (tableEnd > fileSize || tableEnd > headLen) {
            return Refuse(why, whySize, "truncated BMP: the colour table is incomplete");
        }
        if (pixelOffset < tableEnd) {
            return Refuse(why, whySize, "BMP pixel data offset lies inside the colour table");
        }
        // For example, a 4-bit picture that declares 200 colours must have all 200 entries in the
        // file, but only 16 are copied.
        if (count > full) count = full;  // entries past what an index can name are never read
        memcpy(out->palette, head + tableStart, (size_t)count * 4);
        out->paletteCount = count;
    } else if (pixelOffset < tableStart) {
        return Refuse(why, whySize, "BMP pixel data offset lies inside the headers");
    }

    const uint64_t rowBits = (uint64_t)width * bitCount;
    // Stored rows are padded to a multiple of 4 bytes. A 3-pixel 24-bit row is 72 bits: usedBytes
    // is 9 and rowBytes is 12. rowBytes stays at or below 16384*32/8 = 65536.
    const uint64_t rowBytes = ((rowBits + 31) / 32) * 4;
    const uint64_t usedBytes = (rowBits + 7) / 8;
    out->rowBytes = (uint32_t)rowBytes;
    // The last stored row may come without its padding; every pixel byte must be there.
    const uint64_t need = (uint64_t)pixelOffset + rowBytes * (uint64_t)(out->height - 1) + usedBytes;
    // For a 3x2 24-bit picture at offset 54, need is 54 + 12*1 + 9 = 75. So a 75-byte file passes,
    // even though the padded size would be 78.
    if (need > fileSize) {
        snprintf(text, sizeof(text),
                 "truncated BMP: %d x %d at %u bits needs %llu bytes, the file has %llu", width,
                 out->height, bitCount, (unsigned long long)need, (unsigned long long)fileSize);
        return Refuse(why, whySize, text);
    }
    return 1;
}

int Bmp_Rows_Visible(const BmpHeader* h, int32_t x, int32_t y, int32_t surfW, int32_t surfH,
                     int32_t* firstRow, int32_t* endRow)
{
    // Rows above the surface are skipped: y = -10 starts at picture row 10. Rows below it are cut:
    // with surfH 600, y 500 and height 200, end is 100. The sums use 64 bits so extreme positions
    // cannot overflow.
    int64_t first = y < 0 ? -(int64_t)y : 0;
    int64_t end = (int64_t)surfH - y;
    if (end > h->height) end = h->height;
    *firstRow = 0;
    *endRow = 0;
    // Both outputs are set to 0 before any rejection, so a caller that ignores the result still
    // sees an empty range.
    if (first >= end) return 0;
    // This rejects pictures lying wholly left or right of the surface. Columns are clipped later,
    // in Bmp_Rows_Convert.
    if ((int64_t)x >= surfW || (int64_t)x + h->width <= 0) return 0;
    *firstRow = (int32_t)first;
    *endRow = (int32_t)end;
    return 1;
}

namespace {

// The stored position of a picture row (0 = the picture's top).
int32_t Row_Stored(const BmpHeader* h, int32_t row) { return h->topDown ? row : h->height - 1 - row; }

}  // namespace

void Bmp_Rows_Block(const BmpHeader* h, int32_t firstRow, int32_t endRow, uint64_t* offset,
                    uint64_t* length)
{
    // An empty range gives a zero-length block at the pixel data start.
    if (endRow <= firstRow) {
        *offset = h->pixelOffset;
        *length = 0;
        return;
    }
    int32_t a = Row_Stored(h, firstRow);
    // Consecutive picture rows are consecutive stored rows in either order, so the block starts at
    // the lower stored end. For a bottom-up picture of height 100, rows [10, 40) are stored rows
    // 89 down to 60. So lo is 60, and the length is 29*rowBytes plus usedBytes, without the last
    // row's padding, just as the header check allows.
    int32_t b = Row_Stored(h, endRow - 1);
    int32_t lo = a < b ? a : b;
    int32_t count = endRow - firstRow;
    const uint64_t usedBytes = ((uint64_t)h->width * h->bitCount + 7) / 8;
    *offset = (uint64_t)h->pixelOffset + (uint64_t)lo * h->rowBytes;
    *length = (uint64_t)(count - 1) * h->rowBytes + usedBytes;
}

namespace {

// The colours of a conversion packed once: each road colour (by red value) when first met, and
// the whole colour table of an indexed picture.
struct Packer {
    const ColorLayout* layout;
    Bmp_RoadColour_Fn roadColour;
    uint8_t roadKnown[256];   // 1 when roadPacked holds the pure red value's colour
    // An entry is valid only where roadKnown is 1. The owner must clear roadKnown before the first
    // call, as Bmp_Rows_Convert does.
    uint16_t roadPacked[256];

    uint16_t Pack(uint8_t red, uint8_t green, uint8_t blue)
    {
        // Only pure red with the callback set is diverted. Black (red 0) is never a road colour.
        if (roadColour != nullptr && red != 0 && green == 0 && blue == 0) return Road(red);
        return ColorLayout_Pack(layout, red, green, blue);
    }
    uint16_t Road(uint8_t red)
    {
        // The callback runs at most once per red value for each Packer. rgb starts at 0, so a
        // callback that returns 1 without writing anything gives black. Any other answer packs the
        // red unchanged.
        if (!roadKnown[red]) {
            uint8_t rgb[3] = {0, 0, 0};
            roadPacked[red] = roadColour(red, rgb) == 1
                                  ? ColorLayout_Pack(layout, rgb[0], rgb[1], rgb[2])
                                  : ColorLayout_Pack(layout, red, 0, 0);
            roadKnown[red] = 1;
        }
        return roadPacked[red];
    }
};

// One row of a 24-bit picture (blue, green, red bytes): columns [first, end) to out[0...].
void Row_Pack24(Packer& p, const uint8_t* src, uint16_t* out, int32_t first, int32_t end)
{
    const ColorLayout* l = p.layout;
    // The layout is copied into locals once per row, and the inline pack repeats ColorLayout_Pack
    // for speed.
    const uint32_t rs = l->shift[BMP_COLOR_RED], gs = l->shift[BMP_COLOR_GREEN],
                   bs = l->shift[BMP_COLOR_BLUE];
    const uint32_t rl = l->lowBit[BMP_COLOR_RED], gl = l->lowBit[BMP_COLOR_GREEN],
                   bl = l->lowBit[BMP_COLOR_BLUE];
    if (p.roadColour == nullptr) {
        auto pack = [&](uint32_t blue, uint32_t green, uint32_t red) {
            return (uint16_t)(((red >> rs) << rl) | ((green >> gs) << gl) | ((blue >> bs) << bl));
        };
        // Four pixels from three 32-bit words (12 bytes) at a time.
        int32_t c = first;
        // Four 24-bit pixels fill exactly three 32-bit words. memcpy avoids unaligned loads. The
        // byte picks take the low byte of w[0] as src byte 3c, which holds on a little-endian
        // host.
        for (; c + 4 <= end; c += 4) {
            uint32_t w[3];
            memcpy(w, src + 3 * c, sizeof w);
            uint16_t* o = out + (c - first);
            o[0] = pack(w[0] & 0xFF, (w[0] >> 8) & 0xFF, (w[0] >> 16) & 0xFF);
            // Pixel 1 straddles two words: its blue is the top byte of w[0], and its green and red
            // are the low bytes of w[1].
            o[1] = pack(w[0] >> 24, w[1] & 0xFF, (w[1] >> 8) & 0xFF);
            o[2] = pack((w[1] >> 16) & 0xFF, w[1] >> 24, w[2] & 0xFF);
            o[3] = pack((w[2] >> 8) & 0xFF, (w[2] >> 16) & 0xFF, w[2] >> 24);
        }
        // This loop handles the 0 to 3 pixels the four-pixel loop leaves over.
        for (; c < end; ++c) {
            const uint32_t blue = src[3 * c], green = src[3 * c + 1], red = src[3 * c + 2];
            out[c - first] =
                (uint16_t)(((red >> rs) << rl) | ((green >> gs) << gl) | ((blue >> bs) << bl));
        }
        return;
    }
    // With a road callback, each pixel goes through the same pure-red test as Packer::Pack, so the
    // cache in Road is used.
    for (int32_t c = first; c < end; ++c) {
        const uint32_t blue = src[3 * c], green = src[3 * c + 1], red = src[3 * c + 2];
        if (red != 0 && green == 0 && blue == 0) {
            out[c - first] = p.Road((uint8_t)red);
        } else {
            out[c - first] =
                (uint16_t)(((red >> rs) << rl) | ((green >> gs) << gl) | ((blue >> bs) << bl));
        }
    }
}

// One row of an indexed picture through its packed colour table.
void Row_PackIndexed(const uint16_t* table, uint16_t bitCount, const uint8_t* src, uint16_t* out,
                     int32_t first, int32_t end)
{
    if (bitCount == 8) {
        // Every index is below 256, so it always stays inside the 256-entry table.
        for (int32_t c = first; c < end; ++c) out[c - first] = table[src[c]];
    } else if (bitCount == 4) {
        for (int32_t c = first; c < end; ++c) {
            // In 4-bit rows the high nibble comes first. Column 5 reads the low nibble of byte 2.
            out[c - first] = table[(c & 1) ? (src[c / 2] & 0x0F) : (src[c / 2] >> 4)];
        }
    } else {
        for (int32_t c = first; c < end; ++c) {
            // In 1-bit rows the most significant bit comes first. Column 10 reads bit 5 of byte 1.
            out[c - first] = table[(src[c / 8] >> (7 - (c & 7))) & 1u];
        }
    }
}

// One row of a 16- or 32-bit picture through its channel masks.
void Row_PackMasked(Packer& p, const BmpHeader* h, const uint8_t* src, uint16_t* out,
                    int32_t first, int32_t end)
{
    for (int32_t c = first; c < end; ++c) {
        // Pixels are read little-endian from 4 or 2 bytes. The masks are ordered red, green, blue,
        // matching Pack's arguments.
        const uint32_t px = h->bitCount == 32 ? Le32(src + 4 * c) : Le16(src + 2 * c);
        out[c - first] = p.Pack(Channel_Get(px, h->masks[0]), Channel_Get(px, h->masks[1]),
                        Channel_Get(px, h->masks[2]));
    }
}

}  // namespace

int32_t Bmp_Rows_Convert(const BmpHeader* h, const uint8_t* block, int32_t firstRow,
                         int32_t endRow, Plat_Surface* dst, int32_t x, int32_t y,
                         const ColorLayout* layout, Bmp_RoadColour_Fn roadColour)
{
    if (endRow <= firstRow || dst == nullptr || dst->pixels == nullptr) return 0;
    Plat_Surface_Touch(dst);
    int32_t a = Row_Stored(h, firstRow);
    int32_t b = Row_Stored(h, endRow - 1);
    // lo is the stored row at offset 0 of block, the same start that Bmp_Rows_Block computes.
    int32_t lo = a < b ? a : b;

    // Columns are clipped here. x = -5 starts at picture column 5. With a surface 800 wide, x 700
    // and a picture 200 wide, colEnd is 100.
    int32_t colFirst = x < 0 ? -x : 0;
    int64_t colEnd64 = (int64_t)dst->width - x;
    if (colEnd64 > h->width) colEnd64 = h->width;
    const int32_t colEnd = (int32_t)colEnd64;
    if (colFirst >= colEnd) return 0;

    Packer packer;
    packer.layout = layout;
    packer.roadColour = roadColour;
    // The road cache is cleared for each call, so every conversion asks the callback again.
    memset(packer.roadKnown, 0, sizeof(packer.roadKnown));
    uint16_t table[256];
    if (h->bitCount <= 8) {
        for (int32_t i = 0; i < 256; ++i) {
            // All 256 entries are packed. Entries past paletteCount are zero, so they give black.
            // The palette bytes run blue, green, red, so index 2 is red, and pure-red entries go
            // through the road callback too.
            table[i] = packer.Pack(h->palette[i][2], h->palette[i][1], h->palette[i][0]);
        }
    }

    int32_t written = 0;
    for (int32_t row = firstRow; row < endRow; ++row) {
        const int32_t dy = y + row;
        // Rows inside the range Bmp_Rows_Visible gives always pass. This test matters only for
        // rows outside it.
        if (dy < 0 || dy >= dst->height) continue;
        // The row's offset inside block is measured from lo. rowBytes includes the padding.
        const uint8_t* src = block + (size_t)(Row_Stored(h, row) - lo) * h->rowBytes;
        // Column c of the picture lands at surface column x + c; out is where colFirst lands.
        uint16_t* out = dst->pixels + (size_t)dy * dst->pitch + (x + colFirst);
        switch (h->bitCount) {
        case 24: Row_Pack24(packer, src, out, colFirst, colEnd); break;
        case 16:
        case 32: Row_PackMasked(packer, h, src, out, colFirst, colEnd); break;
        // The default case covers 1-, 4- and 8-bit pictures. The header parse lets no other bit
        // count through.
        default: Row_PackIndexed(table, h->bitCount, src, out, colFirst, colEnd); break;
        }
        ++written;
    }
    return written;
}

// The whole file is both the header buffer and the file length. A picture that lands nowhere on
// the surface still counts as done, with the header filled in.
int Bmp_Memory_Decode(const uint8_t* file, size_t len, int32_t accept, Plat_Surface* dst,
                      int32_t x, int32_t y, const ColorLayout* layout,
                      Bmp_RoadColour_Fn roadColour, BmpHeader* header, char* why,
                      size_t whySize)
{
    if (!Bmp_Header_Parse(file, len, len, accept, header, why, whySize)) return 0;
    int32_t first, end;
    if (!Bmp_Rows_Visible(header, x, y, dst->width, dst->height, &first, &end)) return 1;
    uint64_t offset, length;
    Bmp_Rows_Block(header, first, end, &offset, &length);
    // The block is checked against the buffer before any pixel is read.
    if (offset + length > len) return Refuse(why, whySize, "truncated BMP");
    // The number of rows written is not used, so any accepted picture reports 1.
    Bmp_Rows_Convert(header, file + offset, first, end, dst, x, y, layout, roadColour);
    return 1;
}
