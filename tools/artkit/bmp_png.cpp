/*
 * Serialises Images to 24-bit uncompressed BMP and to 8-bit RGB PNG byte buffers, parses that same
 * BMP variant back, and writes files through a temporary name. The little-endian and big-endian
 * byte helpers build the BMP header and the PNG chunk framing. WriteBmp and WritePng pair an
 * encoder with WriteFileAtomic, and ReadBmp pairs a whole-file read with DecodeBmp. Every failing
 * path reports through an optional error string and returns false.
 */
#include "artkit.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace artkit {

namespace {

// Appends the low 16 bits of x in little-endian order, as BMP header fields are stored.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}
// Big-endian order, as PNG stores chunk lengths, CRCs and the IHDR dimensions.
void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 3; i >= 0; --i) v.push_back((x >> (8 * i)) & 0xFF);
}
// The caller must keep at+1 (at+3 for Get32) inside v; DecodeBmp checks for at least 54 bytes
// before it reads any header field.
uint32_t Get16(const std::vector<uint8_t>& v, size_t at) { return v[at] | (v[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& v, size_t at) {
    return static_cast<uint32_t>(v[at]) | (static_cast<uint32_t>(v[at + 1]) << 8) |
           (static_cast<uint32_t>(v[at + 2]) << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}
// A null error pointer is accepted everywhere in this file, for callers that do not want messages.
void SetError(std::string* e, const std::string& m) {
    if (e) *e = m;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& img) {
    const uint32_t w = img.width(), h = img.height();
    // Each BMP row is padded to a multiple of 4 bytes, so w = 5 gives 15 pixel bytes rounded up to
    // 18.
    const uint32_t row = (w * 3 + 3) & ~3u;
    const uint32_t size = row * h;
    std::vector<uint8_t> out;
    out.reserve(54 + size);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and the pixel data starts right
    // after them.
    Put32(out, 54 + size);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h);  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, size);
    // Horizontal and vertical resolution fields, followed by zero palette-size and
    // important-colour counts.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Rows are emitted from the bottom image row upwards to match the positive height, with each
    // pixel stored as blue, green, red.
    for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
        for (uint32_t x = 0; x < w; ++x) {
            Rgb c = img.get(static_cast<int>(x), y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        // Zero bytes pad the row out to the `row` stride.
        for (uint32_t p = w * 3; p < row; ++p) out.push_back(0);
    }
    return out;
}

bool DecodeBmp(const std::vector<uint8_t>& b, Image* out, std::string* error) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        SetError(error, "not a BMP file");
        return false;
    }
    // The pixel-data offset from the file header is honoured, so files with larger info headers or
    // gaps before the pixels still decode.
    const uint32_t offset = Get32(b, 10);
    const uint32_t hdr = Get32(b, 14);
    // Any info header of at least 40 bytes is accepted, because only the fields at offsets 18 to
    // 33 are read.
    if (hdr < 40) {
        SetError(error, "unsupported BMP header size");
        return false;
    }
    const int32_t w = static_cast<int32_t>(Get32(b, 18));
    const int32_t hs = static_cast<int32_t>(Get32(b, 22));
    const uint32_t planes = Get16(b, 26), bpp = Get16(b, 28), comp = Get32(b, 30);
    if (planes != 1 || bpp != 24 || comp != 0) {
        SetError(error, "only 24-bit uncompressed BMP is supported");
        return false;
    }
    // A negative height marks top-down rows, and the 16384 limit on both dimensions keeps row * h
    // small.
    if (w <= 0 || hs == 0 || w > 16384 || hs > 16384 || hs < -16384) {
        SetError(error, "BMP size out of range");
        return false;
    }
    const int h = hs < 0 ? -hs : hs;
    // The row stride is computed in 64 bits so the size check below cannot overflow; w = 16384
    // gives 49152 bytes.
    const uint64_t row = (static_cast<uint64_t>(w) * 3 + 3) & ~3ull;
    // offset is compared with b.size() first so the subtraction cannot wrap, and then every row,
    // padding included, must be present.
    if (offset < 54 || offset > b.size() || b.size() - offset < row * h) {
        SetError(error, "BMP pixel data is truncated");
        return false;
    }
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // In bottom-up files (hs > 0) output row y comes from stored row h-1-y; top-down rows map
        // directly.
        const int sy = hs > 0 ? h - 1 - y : y;
        const size_t base = offset + static_cast<size_t>(row) * sy;
        for (int x = 0; x < w; ++x) {
            const size_t p = base + static_cast<size_t>(x) * 3;
            // Stored bytes are blue, green, red and are reordered into Rgb.
            img.set(x, y, Rgb{b[p + 2], b[p + 1], b[p]});
        }
    }
    *out = std::move(img);
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    // Directory-creation errors land in ec and are dropped; a missing directory then shows up as
    // the open failure below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // The bytes go to path + ".tmp" and are renamed over path only after a complete write, so a
    // failed write leaves any existing file at path untouched.
    const std::string tmp = path + ".tmp";
    {
        // The stream lives in its own scope so it is closed and flushed before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            SetError(error, "cannot write " + tmp);
            return false;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            SetError(error, "write failed: " + tmp);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        SetError(error, "cannot rename " + tmp + ": " + ec.message());
        // The temporary file is removed when the rename fails; ec is reused only after its message
        // has been copied into the error.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool WriteBmp(const Image& img, const std::string& path, std::string* error) {
    return WriteFileAtomic(path, EncodeBmp(img), error);
}

bool ReadBmp(const std::string& path, Image* out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        SetError(error, "cannot open " + path);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!DecodeBmp(bytes, out, error)) {
        // Prefixes the decoder's message with the path, for example "a.bmp: not a BMP file".
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Image& img) {
    const uint32_t w = img.width(), h = img.height();
    std::vector<uint8_t> raw;
    // Each scanline is one filter byte plus 3 bytes per pixel.
    raw.reserve((w * 3 + 1) * h);
    for (uint32_t y = 0; y < h; ++y) {
        // Filter type 0 (none), so each row holds raw RGB bytes.
        raw.push_back(0);
        for (uint32_t x = 0; x < w; ++x) {
            Rgb c = img.get(static_cast<int>(x), static_cast<int>(y));
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    // compressBound gives zlib's worst-case output size, and z is then shrunk to the length
    // compress2 reports; 6 is the compression level.
    uLongf zlen = compressBound(raw.size());
    std::vector<uint8_t> z(zlen);
    compress2(z.data(), &zlen, raw.data(), raw.size(), 6);
    z.resize(zlen);

    // The fixed 8-byte PNG signature.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk: the big-endian data length, the 4-byte type, the data, and then a CRC-32
    // taken from `start`, so it covers the type and data but not the length.
    auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
        Put32BE(out, static_cast<uint32_t>(data.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
        Put32BE(out, static_cast<uint32_t>(crc));
    };
    std::vector<uint8_t> ihdr;
    Put32BE(ihdr, w);
    Put32BE(ihdr, h);
    // The 13-byte IHDR holds width, height, bit depth 8 and colour type 2 (truecolour), followed
    // by compression, filter and interlace methods all set to 0.
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(2);  // RGB
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk("IHDR", ihdr);
    // All image data goes into a single IDAT chunk, and IEND carries no data.
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

bool WritePng(const Image& img, const std::string& path, std::string* error) {
    return WriteFileAtomic(path, EncodePng(img), error);
}

}  // namespace artkit
