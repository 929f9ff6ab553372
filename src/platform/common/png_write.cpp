// A small PNG writer: 8-bit RGB, no interlace, one IDAT chunk compressed with zlib.
// RGB565 pixels are widened by bit replication, so pure white stays 255, 255, 255.
#include "platform/platform.h"
#include "platform/common/draw_raw.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

// Appends v big-endian, the byte order PNG uses for lengths and CRCs.
void Png_U32_Put(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Writes the length, type, data and CRC; the CRC covers the type and data but not the length,
// which is why start is taken after the length is appended.
void Png_Chunk_Put(std::vector<uint8_t>& out, const char type[4], const uint8_t* data,
                   size_t size) {
    Png_U32_Put(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(size + 4));
    Png_U32_Put(out, static_cast<uint32_t>(crc));
}

}  // namespace

int Plat_Surface_WritePng(const Plat_Surface* s, const char* hostPath) {
    // Rejects a missing surface or path, an empty size, and a pitch shorter than one row.
    if (s == nullptr || s->pixels == nullptr || hostPath == nullptr || s->width <= 0 ||
        s->height <= 0 || s->pitch < s->width) {
        return 0;
    }
    // Placed before any pixel is read; in this layer a read of the frame surface is one of the
    // events that carries out kept draws.
    Defer_BeforeRead(s);
    const size_t w = static_cast<size_t>(s->width);
    const size_t h = static_cast<size_t>(s->height);
    // Each scanline is one filter-type byte followed by 3 bytes per pixel; a width of 320 gives
    // 961 bytes per row.
    const size_t rowBytes = 1 + 3 * w;
    std::vector<uint8_t> raw(rowBytes * h);
    for (size_t y = 0; y < h; ++y) {
        uint8_t* row = raw.data() + y * rowBytes;
        row[0] = 0;  // filter: none
        const uint16_t* in = s->pixels + y * static_cast<size_t>(s->pitch);
        for (size_t x = 0; x < w; ++x) {
            const uint16_t p = in[x];
            const uint8_t r = static_cast<uint8_t>((p >> 11) & 0x1F);
            const uint8_t g = static_cast<uint8_t>((p >> 5) & 0x3F);
            const uint8_t b = static_cast<uint8_t>(p & 0x1F);
            // Bit replication: a 5-bit red of 31 becomes 248 | 7 = 255 and 0 stays 0; green uses
            // its 6 bits, so 63 gives 252 | 3 = 255.
            row[1 + 3 * x] = static_cast<uint8_t>((r << 3) | (r >> 2));
            row[2 + 3 * x] = static_cast<uint8_t>((g << 2) | (g >> 4));
            row[3 + 3 * x] = static_cast<uint8_t>((b << 3) | (b >> 2));
        }
    }
    // compressBound gives the worst-case output size, so compress2 has enough room; packedSize is
    // then updated to the real length, which the IDAT chunk uses.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK) {
        return 0;
    }

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // IHDR is 13 bytes: width and height big-endian, then five single-byte fields.
    uint8_t ihdr[13];
    const uint32_t dims[2] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    for (int i = 0; i < 2; ++i) {
        ihdr[4 * i] = static_cast<uint8_t>(dims[i] >> 24);
        ihdr[4 * i + 1] = static_cast<uint8_t>(dims[i] >> 16);
        ihdr[4 * i + 2] = static_cast<uint8_t>(dims[i] >> 8);
        ihdr[4 * i + 3] = static_cast<uint8_t>(dims[i]);
    }
    ihdr[8] = 8;   // bit depth
    ihdr[9] = 2;   // colour type: RGB
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filtering
    ihdr[12] = 0;  // no interlace
    Png_Chunk_Put(file, "IHDR", ihdr, sizeof ihdr);
    Png_Chunk_Put(file, "IDAT", packed.data(), packedSize);
    Png_Chunk_Put(file, "IEND", nullptr, 0);

    FILE* f = std::fopen(hostPath, "wb");
    if (f == nullptr) return 0;
    // A short write or a failed close leaves a partial file, which is removed before 0 is
    // returned.
    const bool wrote = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const bool closed = std::fclose(f) == 0;
    if (!(wrote && closed)) {
        std::remove(hostPath);
        return 0;
    }
    return 1;
}
