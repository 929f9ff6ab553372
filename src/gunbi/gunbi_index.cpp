// The per-castle index of the armament lists.
#include "gunbi/gunbi_index.h"

#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

struct CastleIndex {
    int16_t start[SIRO_COUNT + 1];
    int16_t items[BUSHO_COUNT];
};

CastleIndex s_usable;
CastleIndex s_all;
CastleIndex s_home;
int s_depth = 0;

// Counting sort of the source generals by the castle `castleOf` gives each (-1: left out).
void Index_Build(CastleIndex& index, const int16_t* source, int count, const int16_t* castleOf)
{
    int16_t counts[SIRO_COUNT + 1] = {};
    for (int i = 0; i < count; ++i) {
        const int16_t c = castleOf[source == nullptr ? i : source[i]];
        if (c >= 0) ++counts[c + 1];
    }
    index.start[0] = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) index.start[c + 1] = static_cast<int16_t>(index.start[c] + counts[c + 1]);
    int16_t fill[SIRO_COUNT];
    for (int c = 0; c < SIRO_COUNT; ++c) fill[c] = index.start[c];
    for (int i = 0; i < count; ++i) {
        const int16_t b = source == nullptr ? static_cast<int16_t>(i) : source[i];
        const int16_t c = castleOf[b];
        if (c >= 0) index.items[fill[c]++] = b;
    }
}

int16_t Castle_OrNone(int16_t c) { return c >= 0 && c < SIRO_COUNT ? c : -1; }

void Indexes_Build()
{
    // One pass over the generals' records: where each is now and his home castle.
    static int16_t s_at[BUSHO_COUNT];
    static int16_t s_homeOf[BUSHO_COUNT];
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        s_at[b] = Castle_OrNone(Busho_Castle_Get(static_cast<int16_t>(b)));
        s_homeOf[b] = Castle_OrNone(g_Busho[b].homeCastle);
    }
    int count = g_ClanLists.bushoUsableCount;
    if (count < 0) count = 0;
    if (count > BUSHO_COUNT) count = BUSHO_COUNT;
    // The list ends at its first -1 whatever the count says.
    int n = 0;
    while (n < count && g_ClanLists.bushoUsable[n] >= 0 && g_ClanLists.bushoUsable[n] < BUSHO_COUNT) ++n;
    Index_Build(s_usable, g_ClanLists.bushoUsable, n, s_at);
    Index_Build(s_all, nullptr, BUSHO_COUNT, s_at);
    Index_Build(s_home, nullptr, BUSHO_COUNT, s_homeOf);
}

std::span<const int16_t> Index_Get(const CastleIndex& index, int16_t castle)
{
    if (castle < 0 || castle >= SIRO_COUNT) return {};
    if (s_depth == 0) Indexes_Build();
    return {index.items + index.start[castle], static_cast<size_t>(index.start[castle + 1] - index.start[castle])};
}

}  // namespace

Gunbi_Index_Scope::Gunbi_Index_Scope()
{
    if (s_depth++ == 0) Indexes_Build();
}

Gunbi_Index_Scope::~Gunbi_Index_Scope()
{
    --s_depth;
}

std::span<const int16_t> Gunbi_UsableAt_Get(int16_t castle)
{
    return Index_Get(s_usable, castle);
}

std::span<const int16_t> Gunbi_AllAt_Get(int16_t castle)
{
    return Index_Get(s_all, castle);
}

std::span<const int16_t> Gunbi_HomeAt_Get(int16_t castle)
{
    return Index_Get(s_home, castle);
}
