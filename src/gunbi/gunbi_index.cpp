// The per-castle index of the armament lists.
#include "gunbi/gunbi_index.h"

#include <algorithm>

#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

// Castle c's generals are items[start[c]] up to items[start[c+1]]. start has one extra slot so
// that the last castle's end is stored too.
struct CastleIndex {
    int16_t start[SIRO_COUNT + 1];
    int16_t items[BUSHO_COUNT];
};

// One index per query: usable generals by present castle, all generals by present castle, all
// generals by home castle.
CastleIndex s_usable;
CastleIndex s_all;
CastleIndex s_home;
// Nesting depth of Gunbi_Index_Scope. While it is above zero, Index_Get reuses the indexes instead
// of rebuilding.
int s_depth = 0;
// What the indexes were built from: where every general was and the usable list. A build
// finding them unchanged keeps the indexes it has.
BushoPlaces s_places{};
// Copy of the usable list as of the last usable-index build, compared entry by entry at the next
// build.
int16_t s_usableSeen[BUSHO_COUNT];
// -1 matches no real count, so the first build always builds the usable index.
int s_usableSeenCount = -1;

// Counting sort of the source generals by present castle; generals at no castle are left out.
void Index_Build(CastleIndex& index, const int16_t* source, int count, bool home = false)
{
    // Castle of each source position, kept between the two passes. It is static so this
    // BUSHO_COUNT array stays off the stack.
    static int16_t castleOf[BUSHO_COUNT];
    // counts[c+1] counts castle c, so the prefix sum below turns it into start offsets. For
    // example, castles 0 and 1 with 2 and 3 generals give start 0, 2, 5.
    int16_t counts[SIRO_COUNT + 1] = {};
    for (int i = 0; i < count; ++i) {
        const int16_t b = source == nullptr ? static_cast<int16_t>(i) : source[i];
        int16_t c = -1;
        if (b >= 0 && b < BUSHO_COUNT) c = home ? g_Busho[b].homeCastle : Busho_Castle_Get(b);
        castleOf[i] = c >= 0 && c < SIRO_COUNT ? c : -1;
        if (castleOf[i] >= 0) ++counts[castleOf[i] + 1];
    }
    index.start[0] = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) index.start[c + 1] = static_cast<int16_t>(index.start[c] + counts[c + 1]);
    int16_t fill[SIRO_COUNT];
    for (int c = 0; c < SIRO_COUNT; ++c) fill[c] = index.start[c];
    // The second pass places generals in source order, so within a castle the order of the source
    // list is kept.
    for (int i = 0; i < count; ++i) {
        if (castleOf[i] < 0) continue;
        index.items[fill[castleOf[i]]++] = source == nullptr ? static_cast<int16_t>(i) : source[i];
    }
}

void Indexes_Build()
{
    int count = g_ClanLists.bushoUsableCount;
    if (count < 0) count = 0;
    if (count > BUSHO_COUNT) count = BUSHO_COUNT;
    // The list ends at its first -1 whatever the count says.
    int n = 0;
    while (n < count && g_ClanLists.bushoUsable[n] >= 0 && g_ClanLists.bushoUsable[n] < BUSHO_COUNT) ++n;
    // A nonzero result is taken to mean that some general's place changed since s_places was last
    // recorded.
    const bool moved = BushoPlaces_Update(s_places) != 0;
    const bool usableSame = n == s_usableSeenCount &&
                            std::equal(g_ClanLists.bushoUsable, g_ClanLists.bushoUsable + n, s_usableSeen);
    // The usable index depends on both places and the usable list, so either change rebuilds it.
    if (moved || !usableSame) {
        std::copy(g_ClanLists.bushoUsable, g_ClanLists.bushoUsable + n, s_usableSeen);
        s_usableSeenCount = n;
        Index_Build(s_usable, g_ClanLists.bushoUsable, n);
    }
    // The all and home indexes depend only on places, so they are kept when nobody moved.
    if (!moved) return;
    Index_Build(s_all, nullptr, BUSHO_COUNT);
    Index_Build(s_home, nullptr, BUSHO_COUNT, true);
}

std::span<const int16_t> Index_Get(const CastleIndex& index, int16_t castle)
{
    // A castle outside the table gets an empty span, so a loop over it does nothing.
    if (castle < 0 || castle >= SIRO_COUNT) return {};
    // Outside any scope, every query checks for changes first, so a standalone call reads current
    // places.
    if (s_depth == 0) Indexes_Build();
    return {index.items + index.start[castle], static_cast<size_t>(index.start[castle + 1] - index.start[castle])};
}

}  // namespace

Gunbi_Index_Scope::Gunbi_Index_Scope()
{
    // Only the outermost scope builds; inner scopes share what it built until its destructor
    // brings the depth back to 0.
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
