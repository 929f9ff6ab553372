// The clan candidate lists.
#include "tables/clan_lists.h"

#include <span>

#include "map/route_search.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/roster_upkeep.h"

alignas(8) ClanLists g_ClanLists;
SortieLists g_SortieLists;

namespace {

// A list with its count: adds a value at the end while there is room.
struct S16List {
    int16_t* items;
    int16_t* count;
    int32_t capacity;

    // Fills the whole capacity, not just the used part, so every slot past the count reads as the
    // -1 end mark.
    void Clear()
    {
        for (int32_t i = 0; i < capacity; ++i) items[i] = -1;
        *count = 0;
    }
    // Linear scan over the used entries, which makes the de-duplicating builds below quadratic in
    // list length.
    bool Has(int32_t v) const
    {
        for (int32_t i = 0; i < *count; ++i) {
            if (items[i] == v) return true;
        }
        return false;
    }
    // Once the list is full, further values are dropped without notice.
    void Add(int32_t v)
    {
        if (*count < capacity) items[(*count)++] = static_cast<int16_t>(v);
    }
};

S16List Held() { return {g_ClanLists.siroHeld, &g_ClanLists.siroHeldCount, SIRO_COUNT}; }
S16List Neighbour() { return {g_ClanLists.siroNeighbour, &g_ClanLists.siroNeighbourCount, SIRO_COUNT}; }
// Capped at SEALANE_ROWS, the size of the sea and port arrays, not at SIRO_COUNT.
S16List BySea() { return {g_ClanLists.siroBySea, &g_ClanLists.siroBySeaCount, SEALANE_ROWS}; }
S16List PastHaijou() { return {g_ClanLists.siroPastHaijou, &g_ClanLists.siroPastHaijouCount, SIRO_COUNT}; }
S16List Usable() { return {g_ClanLists.bushoUsable, &g_ClanLists.bushoUsableCount, BUSHO_COUNT}; }

// A province index out of range never counts as cut off.
bool Kuni_CutOff(int kuni)
{
    return Kuni_IsValid(kuni) && g_Kuni[kuni].disrupted == 1;
}

// Reads g_Siro[c] unchecked, so callers must pass a valid castle.
bool Siro_CutOff(int16_t c)
{
    return Kuni_CutOff(g_Siro[c].kuni);
}

// The clan a general belongs to by his records: his clan byte, else his group's master.
int Record_Clan(const Busho& b)
{
    // A general's own clan byte decides first; only with none does his group's master clan count,
    // and CLAN_NONE is the answer when he has neither.
    if (!Clan_IsNone(b.clan)) return Clan_Index(b.clan);
    if (Group_IsValid(b.group)) return Clan_Index(g_BushoGroup[b.group].masterClan);
    return CLAN_NONE;
}

bool Tozama_Member(const Busho& b)
{
    return Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA;
}

// This initializer registers both blocks during static start-up. ClanLists_Busho_Build names it so
// that it is used.
const int s_registered = (ClanLists_Blocks_Register(), 1);

}  // namespace

void ClanLists_Blocks_Register()
{
    BlockTable_Register(BLOCK_CLANLISTS, &g_ClanLists, sizeof g_ClanLists, sizeof g_ClanLists);
    BlockTable_Register(BLOCK_SORTIELISTS, &g_SortieLists, sizeof g_SortieLists, 0);
}

void ClanLists_Busho_Build(uint8_t clan)
{
    (void)s_registered;
    S16List usable = Usable();
    usable.Clear();
    const uint8_t phase = g_AppState.phase;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        // Skipped: dead generals, generals who have not appeared, those with ryouyou set and
        // unplaced generals.
        if (b.dead != 0 || b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0) continue;
        if (Record_Clan(b) != clan || clan == CLAN_NONE) continue;
        // Besides belonging to the clan by record, he must now serve the acting clan.
        if (Busho_Clan_Get(g) != g_AppState.actingClan) continue;
        // Armament phase: only non-外様 generals without a yorioya and not at a group castle.
        // Strategy phase: also needs a castle that is not besieged and not in a cut-off province.
        // Other phases apply only the checks above.
        if (phase == PHASE_GUNBI) {
            if (Busho_NonTozama_Test(g) != 1 || b.yorioya != -1 || Busho_AtGroupSiro_Test(g)) continue;
        } else if (phase == PHASE_SENRYAKU) {
            const int16_t c = Busho_Castle_Get(g);
            if (!Siro_IsValid(c)) continue;
            if (g_Siro[c].kakomi != 0 || Siro_CutOff(c)) continue;
            if (Busho_AtGroupSiro_Test(g) || b.yorioya != -1) continue;
        }
        usable.Add(g);
    }
}

void ClanLists_Sortie_Build()
{
    SortieLists& s = g_SortieLists;
    S16List sortie{s.bushoSortie, &s.bushoSortieCount, BUSHO_COUNT};
    S16List port{s.siroPort, &s.siroPortCount, SEALANE_ROWS};
    S16List besieged{s.siroBesieged, &s.siroBesiegedCount, SIRO_COUNT};
    S16List castle{s.siroSortie, &s.siroSortieCount, SIRO_COUNT};
    sortie.Clear();
    port.Clear();
    besieged.Clear();
    castle.Clear();
    const ClanLists& l = g_ClanLists;
    // Counts are clamped to the array sizes so that a stored count can never read past a list.
    const int32_t usable = l.bushoUsableCount < int32_t{BUSHO_COUNT} ? l.bushoUsableCount : int32_t{BUSHO_COUNT};
    for (int32_t i = 0; i < usable; ++i) {
        const int16_t g = l.bushoUsable[i];
        if (!Busho_IsValid(g)) continue;
        if (g_Busho[g].acted == 1 || Busho_Taishou_Test(g) != 1) continue;
        const int16_t c = Busho_Castle_Get(g);
        // Allows only one general per castle: the first usable general, in ascending order, takes
        // it. siroSortie stays parallel to bushoSortie, index by index.
        if (castle.Has(c)) continue;
        sortie.Add(g);
        castle.Add(c);
    }
    const int32_t held = l.siroHeldCount < int32_t{SIRO_COUNT} ? l.siroHeldCount : int32_t{SIRO_COUNT};
    for (int32_t i = 0; i < held; ++i) {
        const int16_t c = l.siroHeld[i];
        if (!Siro_IsValid(c)) continue;
        // A clan with more ports than the list holds keeps the first 129.
        if (g_Siro[c].minato > -1 && g_Siro[c].kakomi == 0) port.Add(c);
    }
    // A second pass over the held castles, so siroBesieged keeps the order of siroHeld.
    for (int32_t i = 0; i < held; ++i) {
        const int16_t c = l.siroHeld[i];
        if (Siro_IsValid(c) && g_Siro[c].kakomi != 0) besieged.Add(c);
    }
    // Set even when every list came out empty.
    s.built = 1;
}

void ClanLists_Build(uint8_t clan)
{
    ClanLists& l = g_ClanLists;
    const uint8_t phase = g_AppState.phase;
    // 1. Ruled provinces.
    List_U8_Fill(std::span<uint8_t>(l.kuniRuled), 255, KUNI_COUNT);
    l.kuniRuledCount = 0;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (Clan_Index(g_Kuni[p].shihai) == clan) l.kuniRuled[l.kuniRuledCount++] = static_cast<uint8_t>(p);
    }
    // 2. Held castles and provinces.
    List_U8_Fill(std::span<uint8_t>(l.kuniHeld), 255, KUNI_COUNT);
    l.kuniHeldCount = 0;
    S16List held = Held();
    held.Clear();
    // Castles are walked through each province's layout range, so siroHeld comes out grouped by
    // province and kuniHeld comes out ascending.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        bool any = false;
        for (int c = r.first; c < r.end; ++c) {
            if (!Siro_IsValid(c)) continue;
            if (Clan_Index(g_Siro[c].ownerClan) == clan) {
                held.Add(c);
                any = true;
            }
        }
        if (any) l.kuniHeld[l.kuniHeldCount++] = static_cast<uint8_t>(p);
    }
    // 3. Land neighbours.
    S16List neighbour = Neighbour();
    neighbour.Clear();
    for (int32_t i = 0; i < l.siroHeldCount; ++i) {
        for (const SiroLink& link : g_Siro[l.siroHeld[i]].michi) {
            const int16_t n = link.neighbour;
            if (!Siro_IsValid(n)) continue;
            // held is already complete here, so the clan's own castles are never listed as
            // neighbours.
            if (neighbour.Has(n) || held.Has(n)) continue;
            if (phase == PHASE_SENRYAKU && Siro_CutOff(n)) continue;
            neighbour.Add(n);
        }
    }
    // 4. Sea reach, by the player's access to the sea areas.
    S16List sea = BySea();
    sea.Clear();
    const uint8_t player = g_AppState.playerClan;
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    for (int32_t i = 0; i < l.siroHeldCount; ++i) {
        const int16_t c = l.siroHeld[i];
        const Siro& s = g_Siro[c];
        // A castle without a port, one with a sea area out of range, or a player clan out of range
        // gives no sea entries.
        if (s.minato <= -1 || s.suiiki >= SUIIKI_COUNT || player >= CLAN_COUNT) continue;
        if (g_Suiiki[s.suiiki].seiken[player] != 1) continue;
        for (int row = 0; row < SEALANE_ROWS; ++row) {
            // Only rows whose first column is this castle count; the rest of the row lists the
            // castles it reaches.
            if (lanes[row][0] != c) continue;
            for (int k = 1; k < SEALANE_COLUMNS; ++k) {
                const int16_t t = lanes[row][k];
                if (!Siro_IsValid(t)) continue;
                if (neighbour.Has(t) || held.Has(t) || sea.Has(t)) continue;
                sea.Add(t);
            }
        }
    }
    // 5. Past abandoned castles, in one pass, each once.
    S16List past = PastHaijou();
    past.Clear();
    for (int32_t i = 0; i < l.siroHeldCount; ++i) {
        const Siro& s = g_Siro[l.siroHeld[i]];
        // Only the clan's own castles marked haijou are walked, and only for neighbours that no
        // earlier list holds.
        if (s.haijou != 1) continue;
        for (const SiroLink& link : s.michi) {
            const int16_t n = link.neighbour;
            if (!Siro_IsValid(n)) continue;
            if (neighbour.Has(n) || held.Has(n) || sea.Has(n) || past.Has(n)) continue;
            past.Add(n);
        }
    }
    // 6, 7. Generals, with the armament phase's check pass (its conditions already keep
    // such generals out, so it never rebuilds more than once).
    ClanLists_Busho_Build(clan);
    if (phase == PHASE_GUNBI) {
        for (int32_t i = 0; i < l.bushoUsableCount; ++i) {
            const Busho& b = g_Busho[l.bushoUsable[i]];
            if (b.yorioya != -1 || Tozama_Member(b)) {
                ClanLists_Busho_Build(clan);
                break;
            }
        }
    }
    // 8. Stratagem marks.
    for (uint8_t& m : l.bushoMark) m = 0;
    if (phase == PHASE_GUNBI) {
        for (int g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            if (Clan_Index(b.clan) != clan && b.plotted == 0 && b.dead == 0 && b.appeared == 1 &&
                b.unplaced == 0) {
                l.bushoMark[g] = 1;
            }
        }
    }
    // 9.
    if (phase == PHASE_SENRYAKU) ClanLists_Sortie_Build();
}
