// Pixel formats, colour packing and fades on 16-bit surfaces.
//
// The fades work on two pixels at once: a 32-bit word holds two 16-bit pixels, and the halving
// masks below let a word be halved, quartered... channel by channel without unpacking it.
#pragma once

#include <cstdint>

struct PixelFormatInfo {
    uint32_t mask0;  // all ones
    uint32_t mask1;  // mask K clears the K lowest bits of every channel, in both 16-bit halves
    uint32_t mask2;
    uint32_t mask3;
    uint32_t mask4;
    uint32_t mask5;  // zero
    int32_t bits[3];   // red, green, blue: number of bits of each channel
    int32_t shift[3];  // red, green, blue: position of each channel's lowest bit (-1: not analysed)
};

extern PixelFormatInfo g_PixelFormatInfo;

// Fills PixelFormatInfo from the three channel masks (16-bit each).
void PixelFormat_Analyse(uint16_t redMask, uint16_t greenMask, uint16_t blueMask);
// The same analysis, run again when an ending's pictures are loaded.
void PixelFormat_Reanalyse(uint16_t redMask, uint16_t greenMask, uint16_t blueMask);

// Packs an RGB colour at a brightness level 0..16 (16 full) into the analysed format. Levels
// outside 0..16 are taken as the nearest end; before the first analysis the result is 0.
uint16_t Color_Pack(uint8_t red, uint8_t green, uint8_t blue, int32_t level);

// Word-wise operations over `count` 32-bit words (two pixels each). Destination and a source may
// be the same buffer. A count of 0 or less does nothing.
// dst = src x level/16 (levels 0..16; another level leaves dst unchanged).
void Fade_Scale(uint32_t* dst, const uint32_t* src, int32_t count, int32_t level);
// dst += src x level/16, each channel saturated at its largest value (levels 1..16; 0 and
// other levels add nothing).
void Fade_Add(uint32_t* dst, const uint32_t* src, int32_t count, int32_t level);
// dst = first x level/16 + second x (16 - level)/16 (levels 0..16; another level writes nothing).
void Fade_Blend(uint32_t* dst, const uint32_t* first, const uint32_t* second, int32_t count,
                int32_t level);
// Mixes two overlapping cloud images: t = d + s; dst = t - ((t/2 + t/4) AND p AND q).
void Clouds_Overlap_Mix(uint32_t* dst, const uint32_t* src, const uint32_t* maskP,
                        const uint32_t* maskQ, int32_t count);

// The halvings of one word: w/2, w/4, w/8, w/16 channel by channel (k = 1..4).
uint32_t Pixel_Word_Half(uint32_t w, int32_t k);
