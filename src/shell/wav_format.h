// RIFF WAVE chunk walking for the battle sounds: finds the "fmt " and "data" chunks of a file
// image in memory, with every chunk size checked against the file's length.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    WAV_OK = 0,
    WAV_ERR_NOT_WAVE = 1,    // no RIFF chunk of form "WAVE"
    WAV_ERR_NO_FMT = 2,      // no "fmt " chunk inside it
    WAV_ERR_FMT_SHORT = 3,   // the "fmt " chunk runs past the end of the file
    WAV_ERR_NO_DATA = 4,     // no "data" chunk after the "fmt " chunk
    WAV_ERR_DATA_ALLOC = 5,  // no memory for the sample data
    WAV_ERR_DATA_SHORT = 6,  // the "data" chunk runs past the end of the file
};

struct WavChunks {
    uint32_t fmtOffset;  // where the "fmt " chunk's contents start in the file
    uint32_t fmtSize;
    uint32_t dataOffset; // where the samples start
    uint32_t dataSize;   // sample bytes, all inside the file
    // The format chunk as written (for diagnostics; the buffers use a fixed format).
    uint16_t formatTag;
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t bitsPerSample;
};

// Walks the chunks of a file image. WAV_OK with `out` filled, or one of the errors above.
int32_t Wav_Chunks_Find(const uint8_t* file, size_t len, WavChunks* out);
