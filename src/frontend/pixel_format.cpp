/*
 * Derives, from a 16-bit format's three channel masks, where each channel lies and a set of
 * halving masks, then uses them to pack colours and to fade, add and blend rows of pixels two at a
 * time in 32-bit words. PixelFormat_Analyse must run before the other functions: until then no
 * channel is known and the halving masks are zero, so Color_Pack yields 0 and every halving yields
 * 0. A halving clears the low bits of each channel before shifting the word right, so no bit
 * slides into the next lower channel. Each fade level is then built from sums and differences of
 * those halvings.
 */
#include "frontend/pixel_format.h"

// Shifts of -1 and zero halving masks mark the format as not yet analysed.
PixelFormatInfo g_PixelFormatInfo = {0xFFFFFFFFu, 0, 0, 0, 0, 0, {0, 0, 0}, {-1, -1, -1}};

void PixelFormat_Analyse(uint16_t redMask, uint16_t greenMask, uint16_t blueMask)
{
    const uint16_t masks[3] = {redMask, greenMask, blueMask};
    uint32_t lowBits = 0;
    for (int c = 0; c < 3; c++) {
        g_PixelFormatInfo.bits[c] = 0;
        g_PixelFormatInfo.shift[c] = -1;
    }
    // A channel's first set bit, scanning upward, gives its shift and goes into lowBits. For 5-6-5
    // (masks 0xF800, 0x07E0, 0x001F) the shifts are 11, 5 and 0, the bit counts 5, 6 and 5, and
    // lowBits is 0x0821.
    for (int i = 0; i < 16; i++) {
        for (int c = 0; c < 3; c++) {
            if (masks[c] & (1u << i)) {
                if (g_PixelFormatInfo.bits[c] == 0) {
                    g_PixelFormatInfo.shift[c] = i;
                    lowBits |= 1u << i;
                }
                g_PixelFormatInfo.bits[c]++;
            }
        }
    }
    g_PixelFormatInfo.mask0 = 0xFFFFFFFFu;
    g_PixelFormatInfo.mask5 = 0;
    uint32_t* halving[4] = {&g_PixelFormatInfo.mask1, &g_PixelFormatInfo.mask2,
                            &g_PixelFormatInfo.mask3, &g_PixelFormatInfo.mask4};
    // Each round shifts the mask right, clears the channels' lowest bits and shifts it back, so
    // mask k loses the k lowest bits of every channel. For 5-6-5, mask1 is 0xF7DE, and the
    // multiply by 0x10001 copies it into both halves, giving 0xF7DEF7DE.
    for (int k = 1; k <= 4; k++) {
        uint32_t m = 0xFFFF;
        for (int j = 0; j < k; j++) {
            m = (((m >> j) & ~lowBits) << j) & 0xFFFF;
        }
        *halving[k - 1] = m * 0x10001u;
    }
}

// Runs the whole analysis again, so the previous format's bits and shifts are replaced, not
// merged.
void PixelFormat_Reanalyse(uint16_t redMask, uint16_t greenMask, uint16_t blueMask)
{
    PixelFormat_Analyse(redMask, greenMask, blueMask);
}

uint16_t Color_Pack(uint8_t red, uint8_t green, uint8_t blue, int32_t level)
{
    if (level < 0) level = 0;
    if (level > 16) level = 16;
    const uint32_t comps[3] = {red, green, blue};
    uint32_t out = 0;
    for (int c = 0; c < 3; c++) {
        const int32_t bits = g_PixelFormatInfo.bits[c];
        const int32_t shift = g_PixelFormatInfo.shift[c];
        if (shift < 0 || bits <= 0) continue;  // not analysed: no channel to place
        // The component is scaled to the level, then fitted to the channel's width. For example,
        // red 148 at level 16 into 5 bits gives 148 >> 3 = 18, or 0x9000 at shift 11; at level 8
        // it gives 74 >> 3 = 9.
        uint32_t v = comps[c] * (uint32_t)level / 16;
        if (bits <= 8) {
            v >>= (8 - bits);
        } else {
            v <<= (bits - 8);
        }
        out |= v << shift;
    }
    return (uint16_t)(out & 0xFFFF);
}

uint32_t Pixel_Word_Half(uint32_t w, int32_t k)
{
    switch (k) {
    case 1: return (w & g_PixelFormatInfo.mask1) >> 1;
    case 2: return (w & g_PixelFormatInfo.mask2) >> 2;
    case 3: return (w & g_PixelFormatInfo.mask3) >> 3;
    case 4: return (w & g_PixelFormatInfo.mask4) >> 4;
    default: return w;
    }
}

// s x level/16 by the table of halvings, for levels 1..15 (16 is s itself).
static uint32_t Fade_Term(uint32_t s, int32_t level)
{
    const uint32_t s2 = Pixel_Word_Half(s, 1);
    const uint32_t s4 = Pixel_Word_Half(s, 2);
    const uint32_t s8 = Pixel_Word_Half(s, 3);
    const uint32_t s16 = Pixel_Word_Half(s, 4);
    // Level 11 is s - s/4 - s/16, and level 7 is s/2 - s/16. Each halved part is truncated per
    // channel and never exceeds that channel's value, so no sum carries and no difference borrows
    // across channels. The result can fall a step below the exact fraction.
    switch (level) {
    case 1: return s16;
    case 2: return s8;
    case 3: return s8 + s16;
    case 4: return s4;
    case 5: return s4 + s16;
    case 6: return s4 + s8;
    case 7: return s2 - s16;
    case 8: return s2;
    case 9: return s2 + s16;
    case 10: return s2 + s8;
    case 11: return s - s4 - s16;
    case 12: return s - s4;
    case 13: return s - s8 - s16;
    case 14: return s - s8;
    case 15: return s - s16;
    default: return s;
    }
}

void Fade_Scale(uint32_t* dst, const uint32_t* src, int32_t count, int32_t level)
{
    if (level < 0 || level > 16) return;
    for (int32_t i = 0; i < count; i++) {
        const uint32_t s = src[i];
        // Level 0 clears each word and 16 copies it, so neither end pays for the halvings.
        if (level == 0) {
            dst[i] = 0;
        } else if (level == 16) {
            dst[i] = s;
        } else {
            dst[i] = Fade_Term(s, level);
        }
    }
}

// Adds the term to the word channel by channel in both pixels, each channel stopping at its
// largest value: a sum that would overflow a channel must not carry into the next one.
static uint32_t Word_AddSaturated(uint32_t d, uint32_t t)
{
    uint32_t out = 0;
    for (int half = 0; half < 2; half++) {
        const uint32_t dp = (d >> (16 * half)) & 0xFFFF;
        const uint32_t tp = (t >> (16 * half)) & 0xFFFF;
        uint32_t used = 0;
        uint32_t pix = 0;
        for (int c = 0; c < 3; c++) {
            const int32_t bits = g_PixelFormatInfo.bits[c];
            const int32_t shift = g_PixelFormatInfo.shift[c];
            // A channel that is not analysed, or that would not fit in 16 bits, is skipped; its
            // bits then fall to the plain addition below. For example, a 5-bit red of 20 plus 15
            // gives 35, which is held at 31.
            if (shift < 0 || bits <= 0 || shift + bits > 16) continue;
            const uint32_t max = (1u << bits) - 1;
            used |= max << shift;
            uint32_t v = ((dp >> shift) & max) + ((tp >> shift) & max);
            if (v > max) v = max;
            pix |= v << shift;
        }
        // Bits outside the channels (the spare bit of a 5-5-5 format) add as they would.
        pix |= (dp + tp) & ~used & 0xFFFF;
        out |= pix << (16 * half);
    }
    return out;
}

void Fade_Add(uint32_t* dst, const uint32_t* src, int32_t count, int32_t level)
{
    if (level < 1 || level > 16) return;
    for (int32_t i = 0; i < count; i++) {
        const uint32_t s = src[i];
        uint32_t t;
        if (level == 16) {
            t = s;
        } else if (level == 12) {
            t = Pixel_Word_Half(s, 1) + Pixel_Word_Half(s, 2);
        } else {
            t = Fade_Term(s, level);
        }
        dst[i] = Word_AddSaturated(dst[i], t);
    }
}

void Fade_Blend(uint32_t* dst, const uint32_t* first, const uint32_t* second, int32_t count,
                int32_t level)
{
    if (level < 0 || level > 16) return;
    // Above 8, the sources swap and k becomes 16 - level, so only k = 0..8 need cases. Each case
    // computes x·k/16 + y - y·k/16. For example, level 12 gives k = 4 with x = second and y =
    // first, so first·12/16 + second·4/16.
    const int swap = level > 8;
    const int32_t k = swap ? 16 - level : level;
    for (int32_t i = 0; i < count; i++) {
        const uint32_t x = swap ? second[i] : first[i];
        const uint32_t y = swap ? first[i] : second[i];
        uint32_t v;
        switch (k) {
        case 0: v = y; break;
        case 1: v = Pixel_Word_Half(x, 4) + y - Pixel_Word_Half(y, 4); break;
        case 2: v = Pixel_Word_Half(x, 3) + y - Pixel_Word_Half(y, 3); break;
        case 3:
            v = Pixel_Word_Half(x, 3) + Pixel_Word_Half(x, 4) + y - Pixel_Word_Half(y, 3) -
                Pixel_Word_Half(y, 4);
            break;
        case 4: v = Pixel_Word_Half(x, 2) + y - Pixel_Word_Half(y, 2); break;
        case 5:
            v = Pixel_Word_Half(x, 2) + Pixel_Word_Half(x, 4) + y - Pixel_Word_Half(y, 2) -
                Pixel_Word_Half(y, 4);
            break;
        case 6:
            v = Pixel_Word_Half(x, 2) + Pixel_Word_Half(x, 3) + y - Pixel_Word_Half(y, 2) -
                Pixel_Word_Half(y, 3);
            break;
        case 7:
            v = Pixel_Word_Half(x, 1) - Pixel_Word_Half(x, 4) + Pixel_Word_Half(y, 1) +
                Pixel_Word_Half(y, 4);
            break;
        default:  // 8: the exact per-channel average
            // This sums the shared bits and half the differing ones. Mask1 keeps each channel's
            // dropped low bit out of the channel below.
            v = (x & y) + (((x ^ y) & g_PixelFormatInfo.mask1) >> 1);
            break;
        }
        dst[i] = v;
    }
}

void Clouds_Overlap_Mix(uint32_t* dst, const uint32_t* src, const uint32_t* maskP,
                        const uint32_t* maskQ, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        // The plain sum may carry between channels. Only in bits where both masks are set is (t/2
        // + t/4) taken off, which brings a fully masked pixel down to about a quarter of the sum.
        const uint32_t t = dst[i] + src[i];
        dst[i] = t - ((Pixel_Word_Half(t, 1) + Pixel_Word_Half(t, 2)) & maskP[i] & maskQ[i]);
    }
}
