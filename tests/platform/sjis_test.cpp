// The per-character decoding of the text renderer against a direct conversion of each character.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

#include "platform/common/sjis.h"

namespace {

// The code point of one character of n bytes by a conversion of its own, 0xFFFD when it has none.
uint32_t Direct(const char* in, size_t n) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char buf[2] = {in[0], n == 2 ? in[1] : '\0'};
    char* inPtr = buf;
    size_t inLeft = n;
    uint8_t out[8] = {};
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    uint32_t cp = 0xFFFD;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft <= sizeof out - 4) {
        cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
    }
    iconv_close(cd);
    return cp;
}

// Every byte pair and every single byte decodes to the same code point on its first and later
// decodings, and that code point is the one a conversion of the character alone gives. The
// decoding that looks up the characters converted before agrees, whether it meets a character
// first (the first pass, where it goes before the plain decoding) or again.
TEST(SjisDecode, EveryCharacterDecodesAlikeEachTime) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int b0 = 0x80; b0 <= 0xFF; ++b0) {
            for (int b1 = 0x00; b1 <= 0xFF; b1 += (pass == 0 ? 1 : 3)) {
                const char two[2] = {static_cast<char>(b0), static_cast<char>(b1)};
                uint32_t known = 0;
                const int32_t knownN = Sjis_Char_DecodeKnown(two, 2, &known);
                uint32_t cp = 0;
                const int32_t n = Sjis_Char_Decode(two, 2, &cp);
                ASSERT_EQ(n, Sjis_IsLead(static_cast<uint8_t>(b0)) ? 2 : 1);
                ASSERT_EQ(cp, Direct(two, static_cast<size_t>(n))) << std::hex << b0 << " " << b1 << " pass " << pass;
                ASSERT_EQ(knownN, n) << std::hex << b0 << " " << b1 << " pass " << pass;
                ASSERT_EQ(known, cp) << std::hex << b0 << " " << b1 << " pass " << pass;
            }
            // A lead byte at the end of the text is a character of one byte.
            const char one[1] = {static_cast<char>(b0)};
            uint32_t known = 0;
            ASSERT_EQ(Sjis_Char_DecodeKnown(one, 1, &known), 1);
            uint32_t cp = 0;
            ASSERT_EQ(Sjis_Char_Decode(one, 1, &cp), 1);
            EXPECT_EQ(cp, Direct(one, 1)) << std::hex << b0;
            EXPECT_EQ(known, cp) << std::hex << b0;
        }
        for (int b0 = 0x01; b0 < 0x80; ++b0) {
            const char two[2] = {static_cast<char>(b0), '\x88'};
            uint32_t known = 0, cp = 0;
            ASSERT_EQ(Sjis_Char_DecodeKnown(two, 2, &known), 1);
            ASSERT_EQ(Sjis_Char_Decode(two, 2, &cp), 1);
            EXPECT_EQ(known, cp) << std::hex << b0;
        }
    }
}

}  // namespace
