// Test helpers for the picture and sound tests: BMP and WAV files written byte by byte, and the
// ImageMagick converter when the machine has it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace media_test {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = (uint8_t)x;
    v[at + 1] = (uint8_t)(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v[at + i] = (uint8_t)(x >> (8 * i));
}

// How a BMP is laid out.
struct BmpLayout {
    uint32_t infoSize = 40;  // 40, or 108/124 as newer writers make
    uint32_t gap = 0;        // bytes between the headers (and colour table) and the pixels
    bool pad = true;         // rows padded to 4 bytes (false: rows packed as tight as they go)
    bool topDown = false;
    uint16_t bitCount = 24;  // 8 or 24 for pixel data written here; others only in the header
    uint32_t compression = 0;
    uint32_t colorsUsed = 0; // 0: a full table of 256 for 8-bit pictures
};

// A picture of w x h pixels (rows top first) as BMP bytes. For 8-bit pictures `index` holds the
// pixel indices and `palette` the table.
inline std::vector<uint8_t> BmpBytes(int32_t w, int32_t h, const std::vector<Rgb>& pixels,
                                     const BmpLayout& lay = {},
                                     const std::vector<uint8_t>& index = {},
                                     const std::vector<Rgb>& palette = {})
{
    const uint32_t bpp = lay.bitCount;
    const uint32_t used = (uint32_t)((w * bpp + 7) / 8);
    const uint32_t row = lay.pad ? ((w * bpp + 31) / 32) * 4 : used;
    const uint32_t tableEntries = bpp <= 8 ? (lay.colorsUsed ? lay.colorsUsed : (1u << bpp)) : 0;
    const uint32_t offset = 14 + lay.infoSize + tableEntries * 4 + lay.gap;
    std::vector<uint8_t> v(offset + (size_t)row * h, 0);
    v[0] = 'B';
    v[1] = 'M';
    Put32(v, 2, (uint32_t)v.size());
    Put32(v, 10, offset);
    Put32(v, 14, lay.infoSize);
    Put32(v, 18, (uint32_t)w);
    Put32(v, 22, (uint32_t)(lay.topDown ? -h : h));
    Put16(v, 26, 1);
    Put16(v, 28, (uint16_t)bpp);
    Put32(v, 30, lay.compression);
    Put32(v, 34, row * h);
    Put32(v, 46, lay.colorsUsed);
    for (size_t i = 0; i < palette.size() && i < tableEntries; ++i) {
        size_t at = 14 + lay.infoSize + 4 * i;
        v[at] = palette[i].b;
        v[at + 1] = palette[i].g;
        v[at + 2] = palette[i].r;
    }
    for (int32_t y = 0; y < h; ++y) {
        const int32_t stored = lay.topDown ? y : h - 1 - y;
        uint8_t* out = v.data() + offset + (size_t)stored * row;
        for (int32_t x = 0; x < w; ++x) {
            if (bpp == 24) {
                const Rgb& p = pixels[(size_t)y * w + x];
                out[3 * x] = p.b;
                out[3 * x + 1] = p.g;
                out[3 * x + 2] = p.r;
            } else if (bpp == 8) {
                out[x] = index[(size_t)y * w + x];
            }
        }
    }
    return v;
}

inline uint16_t Pack565(Rgb p) { return (uint16_t)(((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3)); }

inline bool WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The ImageMagick converter, or "" when the machine has none.
inline std::string ConvertTool()
{
    for (const char* c : {"/usr/bin/convert", "convert"}) {
        std::string cmd = std::string(c) + " -version 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) continue;
        char buf[256] = {};
        size_t n = fread(buf, 1, sizeof(buf) - 1, p);
        int rc = pclose(p);
        if (rc == 0 && n > 0 && std::string(buf).find("ImageMagick") != std::string::npos) {
            return c;
        }
    }
    return "";
}

// A binary PPM of the pixels, for the converter to read.
inline std::vector<uint8_t> PpmBytes(int32_t w, int32_t h, const std::vector<Rgb>& pixels)
{
    std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    std::vector<uint8_t> v(head.begin(), head.end());
    for (const Rgb& p : pixels) {
        v.push_back(p.r);
        v.push_back(p.g);
        v.push_back(p.b);
    }
    return v;
}

// A PCM WAV file: `extra` chunks go between "fmt " and "data".
inline std::vector<uint8_t> WavBytes(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                                     const std::vector<uint8_t>& extra = {})
{
    std::vector<uint8_t> v(12 + 8 + 16, 0);
    memcpy(v.data(), "RIFF", 4);
    memcpy(v.data() + 8, "WAVE", 4);
    memcpy(v.data() + 12, "fmt ", 4);
    Put32(v, 16, 16);
    Put16(v, 20, 1);
    Put16(v, 22, channels);
    Put32(v, 24, rate);
    Put32(v, 28, rate * channels * 2);
    Put16(v, 32, (uint16_t)(channels * 2));
    Put16(v, 34, 16);
    v.insert(v.end(), extra.begin(), extra.end());
    size_t at = v.size();
    v.resize(at + 8 + samples.size() * 2);
    memcpy(v.data() + at, "data", 4);
    Put32(v, at + 4, (uint32_t)(samples.size() * 2));
    for (size_t i = 0; i < samples.size(); ++i) Put16(v, at + 8 + 2 * i, (uint16_t)samples[i]);
    Put32(v, 4, (uint32_t)(v.size() - 8));
    return v;
}

// Where a test writes its files: the build tree's test-output folder.
inline std::filesystem::path OutDir(const std::string& name)
{
    const char* base = std::getenv("ORV3_TEST_OUT");
    std::filesystem::path p = base ? base : std::filesystem::temp_directory_path() / "orv3-test-out";
    p /= name;
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace media_test
