// Shift-JIS (code page 932) <-> UTF-8 through iconv, plus the per-character decoding that the
// text renderer uses.
#include "platform/common/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converters are opened lazily on first use; (iconv_t)-1 is iconv_open's failure value and also
// marks a converter not yet opened, so a failed open is tried again on the next call.
iconv_t g_toUtf8 = reinterpret_cast<iconv_t>(-1);
iconv_t g_toSjis = reinterpret_cast<iconv_t>(-1);
iconv_t g_toUcs4 = reinterpret_cast<iconv_t>(-1);

iconv_t Iconv_Get(iconv_t& slot, const char* to, const char* from) {
    if (slot == reinterpret_cast<iconv_t>(-1)) slot = iconv_open(to, from);
    return slot;
}

// Returns the bytes written, not counting the terminator, or -1. When out is non-null and outSize
// is above 0, out is always terminated, even on failure, and holds whatever was converted before
// the error.
int32_t Iconv_Run(iconv_t cd, const char* in, int32_t len, char* out, size_t outSize) {
    if (out == nullptr || outSize == 0) return -1;
    out[0] = '\0';
    if (in == nullptr || cd == reinterpret_cast<iconv_t>(-1)) return -1;
    // A negative len means the input is NUL-terminated.
    size_t inLeft = len < 0 ? std::strlen(in) : static_cast<size_t>(len);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t outLeft = outSize - 1;  // room for the terminator
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    *outPtr = '\0';
    if (r == static_cast<size_t>(-1)) return -1;
    return static_cast<int32_t>(outPtr - out);
}

}  // namespace

int32_t Plat_Sjis_ToUtf8(const char* sjis, int32_t len, char* out, size_t outSize) {
    return Iconv_Run(Iconv_Get(g_toUtf8, "UTF-8", "CP932"), sjis, len, out, outSize);
}

int32_t Plat_Utf8_ToSjis(const char* utf8, int32_t len, char* out, size_t outSize) {
    return Iconv_Run(Iconv_Get(g_toSjis, "CP932", "UTF-8"), utf8, len, out, outSize);
}

uint32_t g_SjisPairs[65536];
uint32_t g_SjisSingles[256];

int32_t Sjis_Char_Decode(const char* p, int32_t left, uint32_t* codePoint) {
    if (p == nullptr || left <= 0) return 0;
    const uint8_t b0 = static_cast<uint8_t>(p[0]);
    int32_t n = 1;
    // A lead byte with nothing after it is decoded as a single byte.
    if (Sjis_IsLead(b0) && left >= 2) n = 2;
    if (codePoint == nullptr) return n;
    *codePoint = 0xFFFD;
    if (n == 1 && b0 < 0x80) {
        *codePoint = b0;
        return n;
    }
    // Each character is converted once (g_SjisPairs, g_SjisSingles).
    uint32_t& known =
        n == 2 ? g_SjisPairs[(b0 << 8) | static_cast<uint8_t>(p[1])] : g_SjisSingles[b0];
    // Entries store the code point plus one so that 0 can mean unknown; U+3042 is stored as
    // 0x3043.
    if (known != 0) {
        *codePoint = known - 1;
        return n;
    }
    iconv_t cd = Iconv_Get(g_toUcs4, "UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // The input is copied so that the second byte is read only when n is 2.
    char in[2] = {p[0], n == 2 ? p[1] : '\0'};
    char* inPtr = in;
    size_t inLeft = static_cast<size_t>(n);
    uint8_t outBuf[8] = {};
    char* outPtr = reinterpret_cast<char*>(outBuf);
    size_t outLeft = sizeof outBuf;
    // Success needs at least one 4-byte UTF-32LE unit of output, which is assembled little-endian.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
        outLeft <= sizeof outBuf - 4) {
        *codePoint = static_cast<uint32_t>(outBuf[0]) | (static_cast<uint32_t>(outBuf[1]) << 8) |
                     (static_cast<uint32_t>(outBuf[2]) << 16) |
                     (static_cast<uint32_t>(outBuf[3]) << 24);
    }
    // A failed conversion leaves U+FFFD, which is cached too, so that character is not sent to
    // iconv again; the guard stops 0xFFFFFFFF from wrapping to 0 when one is added.
    if (*codePoint < 0xFFFFFFFFu) known = *codePoint + 1;
    return n;
}
