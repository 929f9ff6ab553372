// The game's own BMP reader: header checks and the conversion of pixel rows into a 16-bit surface.
// Everything here works on bytes already in memory; the file side is in bitmap.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// The loader's description of a 16-bit pixel format. Each group is ordered blue, green, red.
struct ColorLayout {
    uint8_t maxValue[3];  // largest value of the field (31 for 5 bits, 63 for 6 bits)
    uint8_t shift[3];     // right shift that fits an 8-bit value to the field: 3 for 31, else 2
    uint8_t lowBit[3];    // bit position of the field's lowest bit
};

enum : int32_t {
    BMP_COLOR_BLUE = 0,
    BMP_COLOR_GREEN = 1,
    BMP_COLOR_RED = 2,
};

// Fills the layout from three 16-bit channel masks. 1 done, 0 when a mask is 0.
int ColorLayout_FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                          ColorLayout* layout);

// Packs an 8-bit colour through the layout.
uint16_t ColorLayout_Pack(const ColorLayout* layout, uint8_t red, uint8_t green, uint8_t blue);

// What the reader accepts.
enum : int32_t {
    BMP_ACCEPT_GAME = 0,  // 8 and 24 bits, bottom-up, uncompressed: the game's pictures
    BMP_ACCEPT_ANY = 1,   // also 1, 4, 16 and 32 bits (plain or with bit-field masks), top-down
};

// The fields of a checked header.
struct BmpHeader {
    int32_t width;          // pixels, > 0
    int32_t height;         // rows, > 0 (the stored height's magnitude)
    int32_t topDown;        // 1 when the rows are stored top row first
    uint16_t bitCount;
    uint32_t compression;   // 0 plain, 3 bit-field masks
    uint32_t pixelOffset;   // where the first stored row starts in the file
    uint32_t rowBytes;      // stored row length including the padding to 4 bytes
    uint32_t masks[3];      // red, green, blue masks of 16- and 32-bit pictures
    uint32_t paletteCount;  // colour-table entries read (indexed pictures)
    uint8_t palette[256][4];// blue, green, red, unused; entries past paletteCount are black
};

// The largest width and height the reader takes; larger pictures are refused before anything is
// allocated.
enum : int32_t { BMP_MAX_SIDE = 16384 };

// The most bytes of the file's start that Bmp_Header_Parse needs: both headers, the masks and a
// 256-entry colour table.
enum : uint32_t { BMP_HEAD_BYTES = 14 + 124 + 12 + 1024 };

// Checks the headers. `head` holds the first headLen bytes of the file (at most
// BMP_HEAD_BYTES are looked at); fileSize is the file's real length. Every size and offset is
// checked against fileSize, so the pixel rows that the header promises are all in the file.
// 1 accepted, 0 refused with the reason written to `why` (plain ASCII).
int Bmp_Header_Parse(const uint8_t* head, size_t headLen, uint64_t fileSize, int32_t accept,
                     BmpHeader* out, char* why, size_t whySize);

// The rows of the picture that land on a surface of surfW x surfH when its top-left corner goes to
// (x, y): picture rows [*firstRow, *endRow), counted from the picture's top. The stored rows that
// hold them form one block in the file; Bmp_Rows_Block gives its offset and length.
// 0 when nothing lands on the surface.
int Bmp_Rows_Visible(const BmpHeader* h, int32_t x, int32_t y, int32_t surfW, int32_t surfH,
                     int32_t* firstRow, int32_t* endRow);
void Bmp_Rows_Block(const BmpHeader* h, int32_t firstRow, int32_t endRow, uint64_t* offset,
                    uint64_t* length);

// Replaces the colour of a road pixel: called with the pixel's red value for pure-red pixels
// (red not 0, green and blue 0); returns 1 with the new colour in rgb (red, green, blue), else 0.
// The answer must depend on the red value alone: a conversion asks once per red value it meets
// (and, for an indexed picture, once per pure-red entry of its colour table).
typedef int (*Bmp_RoadColour_Fn)(uint8_t red, uint8_t rgb[3]);

// Converts picture rows [firstRow, endRow) into the surface with the picture's top-left corner
// at (x, y), clipped to the surface. `block` is the file block that Bmp_Rows_Block describes.
// Indexed pictures go through their colour table. roadColour, when not null, recolours the pure-red
// pixels. Returns the number of rows written.
int32_t Bmp_Rows_Convert(const BmpHeader* h, const uint8_t* block, int32_t firstRow,
                         int32_t endRow, Plat_Surface* dst, int32_t x, int32_t y,
                         const ColorLayout* layout, Bmp_RoadColour_Fn roadColour);

// The whole reader on a file image in memory: parse, then convert what lands on the surface.
// 1 done, 0 refused (why filled).
int Bmp_Memory_Decode(const uint8_t* file, size_t len, int32_t accept, Plat_Surface* dst,
                      int32_t x, int32_t y, const ColorLayout* layout,
                      Bmp_RoadColour_Fn roadColour, BmpHeader* header, char* why,
                      size_t whySize);
