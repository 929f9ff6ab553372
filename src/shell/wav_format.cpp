// RIFF WAVE chunk walking. See wav_format.h.
#include "shell/wav_format.h"

#include <cstring>

namespace {

uint32_t Le32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

// Looks for the chunk `id` among the chunks from `pos` to `end`. On success *at is the chunk
// header's position and *size its declared size (not yet checked against the file).
bool Chunk_Find(const uint8_t* file, uint64_t pos, uint64_t end, const char* id, uint64_t* at,
                uint32_t* size)
{
    while (pos + 8 <= end) {
        const uint32_t s = Le32(file + pos + 4);
        if (memcmp(file + pos, id, 4) == 0) {
            *at = pos;
            *size = s;
            return true;
        }
        pos += 8 + (uint64_t)s + (s & 1u);
    }
    return false;
}

}  // namespace

int32_t Wav_Chunks_Find(const uint8_t* file, size_t len, WavChunks* out)
{
    memset(out, 0, sizeof(*out));
    if (len < 12 || memcmp(file, "RIFF", 4) != 0 || memcmp(file + 8, "WAVE", 4) != 0) {
        return WAV_ERR_NOT_WAVE;
    }
    // The RIFF chunk ends where it says, but never past the file.
    uint64_t end = 8 + (uint64_t)Le32(file + 4);
    if (end > len) end = len;

    uint64_t fmtAt;
    uint32_t fmtSize;
    if (!Chunk_Find(file, 12, end, "fmt ", &fmtAt, &fmtSize)) return WAV_ERR_NO_FMT;
    if (fmtAt + 8 + (uint64_t)fmtSize > len) return WAV_ERR_FMT_SHORT;
    out->fmtOffset = (uint32_t)(fmtAt + 8);
    out->fmtSize = fmtSize;
    if (fmtSize >= 16) {
        const uint8_t* f = file + fmtAt + 8;
        out->formatTag = Le16(f);
        out->channels = Le16(f + 2);
        out->sampleRate = Le32(f + 4);
        out->bitsPerSample = Le16(f + 14);
    }

    uint64_t dataAt;
    uint32_t dataSize;
    const uint64_t afterFmt = fmtAt + 8 + (uint64_t)fmtSize + (fmtSize & 1u);
    if (!Chunk_Find(file, afterFmt, end, "data", &dataAt, &dataSize)) return WAV_ERR_NO_DATA;
    if (dataAt + 8 + (uint64_t)dataSize > len) return WAV_ERR_DATA_SHORT;
    out->dataOffset = (uint32_t)(dataAt + 8);
    out->dataSize = dataSize;
    return WAV_OK;
}
