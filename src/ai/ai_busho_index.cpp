// The index of generals by the castles they are tied to.
#include "ai/ai_busho_index.h"

#include "tables/game_tables.h"

namespace {

constexpr int kTiesPerBusho = 3;

struct TiedIndex {
    int16_t start[SIRO_COUNT + 1];
    int16_t items[BUSHO_COUNT * kTiesPerBusho];
};

TiedIndex s_index;
int s_depth = 0;

// The distinct castles the general is tied to (at most three), -1 where none.
void Ties_Get(const Busho& b, int16_t out[kTiesPerBusho])
{
    const int16_t fields[kTiesPerBusho] = {b.marchTarget, b.homeCastle, b.stationCastle};
    for (int i = 0; i < kTiesPerBusho; ++i) {
        int16_t c = Siro_IsValid(fields[i]) ? fields[i] : -1;
        for (int j = 0; j < i && c != -1; ++j) {
            if (out[j] == c) c = -1;
        }
        out[i] = c;
    }
}

// A counting sort by castle; generals are met in ascending number, so each castle keeps them so.
void Index_Build()
{
    static int16_t counts[SIRO_COUNT + 1];
    for (int16_t& n : counts) n = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        int16_t ties[kTiesPerBusho];
        Ties_Get(g_Busho[b], ties);
        for (int16_t c : ties) {
            if (c >= 0) ++counts[c + 1];
        }
    }
    s_index.start[0] = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) s_index.start[c + 1] = static_cast<int16_t>(s_index.start[c] + counts[c + 1]);
    static int16_t fill[SIRO_COUNT];
    for (int c = 0; c < SIRO_COUNT; ++c) fill[c] = s_index.start[c];
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        int16_t ties[kTiesPerBusho];
        Ties_Get(g_Busho[b], ties);
        for (int16_t c : ties) {
            if (c >= 0) s_index.items[fill[c]++] = static_cast<int16_t>(b);
        }
    }
}

}  // namespace

void BushoIndex_Begin()
{
    if (s_depth++ == 0) Index_Build();
}

void BushoIndex_End()
{
    if (s_depth > 0) --s_depth;
}

std::span<const int16_t> BushoIndex_Tied_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return {};
    if (s_depth == 0) Index_Build();
    const int16_t first = s_index.start[castle];
    return {s_index.items + first, static_cast<size_t>(s_index.start[castle + 1] - first)};
}
