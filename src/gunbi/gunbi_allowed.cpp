// Preconditions of the armament commands: whether the acting clan has the CP and money for a
// command's cheapest form and whether castles, provinces and generals qualify; the reach
// tests between castles; the stationing chain; the province lists of the stratagems.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_index.h"
#include "gunbi/gunbi_work.h"

#include "map/route_search.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"
#include "tables/kuni_query.h"

namespace {

int Money_AtLeast(uint64_t cost)
{
    return Gunbi_Funds_Cover(Gunbi_Acting_Get(), cost);
}

int Cp_AtLeast(int cp)
{
    return Clan_Cp_Get(Gunbi_Acting_Get()) >= cp ? 1 : 0;
}

// A reach walk's byte read signed, accepted in 0..80.
int Reach_Accept(uint8_t cost)
{
    const int8_t v = static_cast<int8_t>(cost);
    return v >= 0 && v <= 80 ? 1 : 0;
}

int Kuni_Open_Test(uint8_t kuni)
{
    return kuni < KUNI_COUNT && g_Kuni[kuni].disrupted == 0 ? 1 : 0;
}

int Siro_Own_Test(int16_t castle)
{
    return Siro_IsValid(castle) && Clan_Index(g_Siro[castle].ownerClan) == Gunbi_Acting_Get() ? 1 : 0;
}

// The neighbours of a province (at most ten; 255 or a number outside the table ends nothing
// and is skipped).
template <typename F>
void Neighbours_Each(uint8_t kuni, F f)
{
    // A province outside the table has no neighbour row to read, so the callback is never called
    // for it.
    if (kuni >= KUNI_COUNT) return;
    for (uint8_t q : g_Kuni[kuni].rinkoku) {
        if (q < KUNI_COUNT) f(q);
    }
}

int List_Has(const uint8_t* list, int count, uint8_t value)
{
    // A linear scan that compares only the first count entries, so entries past count never match
    // even if they hold the value.
    for (int i = 0; i < count; ++i) {
        if (list[i] == value) return 1;
    }
    return 0;
}

void List_Add(uint8_t* list, int& count, uint8_t value)
{
    // Keeps the list duplicate-free and bounded. A value outside the table, a full list of
    // KUNI_COUNT entries, or a value already present leaves both list and count unchanged.
    if (value >= KUNI_COUNT || count >= KUNI_COUNT || List_Has(list, count, value)) return;
    list[count++] = value;
}

int Usable_Count()
{
    // The shared count is clamped to 0..BUSHO_COUNT. A negative count then walks nothing, and
    // callers sizing arrays by BUSHO_COUNT cannot be overrun.
    int count = g_ClanLists.bushoUsableCount;
    if (count < 0) count = 0;
    return count > BUSHO_COUNT ? BUSHO_COUNT : count;
}

// Walks the usable generals in ClanLists order; stops at the list's first bad entry.
template <typename F>
void Usable_Each(F f)
{
    const int count = Usable_Count();
    for (int i = 0; i < count; ++i) {
        const int16_t b = g_ClanLists.bushoUsable[i];
        if (!Busho_IsValid(b)) break;
        // A callback returning true ends the walk early. Every caller in this file returns false,
        // so each walks until the count or a bad entry.
        if (f(b)) return;
    }
}

int Sea_Usable(int16_t castle)
{
    const uint8_t clan = Gunbi_Acting_Get();
    if (!Siro_IsValid(castle) || clan == CLAN_NONE) return 0;
    const uint8_t area = g_Siro[castle].suiiki;
    // Usable only when the castle's water area is in the table and the acting clan's seiken entry
    // for it is exactly 1. CLAN_NONE is refused before the array is indexed.
    return area < SUIIKI_COUNT && g_Suiiki[area].seiken[clan] == 1 ? 1 : 0;
}

int Port_InUsableSea(int16_t castle)
{
    // A non-negative minato counts as having a port, and its water area must also be usable by the
    // acting clan.
    return Siro_IsValid(castle) && g_Siro[castle].minato >= 0 && Sea_Usable(castle) ? 1 : 0;
}

int Fuonka_Agent_Test(int16_t b)
{
    // Only a general with no yorioya qualifies, and he must pass the common agent test with the
    // fixed threshold 50.
    return Busho_IsValid(b) && g_Busho[b].yorioya == -1 && Busho_Agent_Test(b, 50) ? 1 : 0;
}

int Sabotage_Castle_Test(int16_t c, uint8_t command)
{
    const Siro& s = g_Siro[c];
    // Already-sabotaged castles are rejected before the cost test, and the reach test follows. A
    // castle level below 2 rules out GC_HAKAI, and empty hyourou (0 or less) rules out GC_KONRAN.
    if (s.sabotaged == 1) return 0;
    if (!Gunbi_Command_Allowed(command, 0, 0, 0, c)) return 0;
    if (!Siro_BouryakuReach_Test(c)) return 0;
    if (command == GC_HAKAI && s.level < 2) return 0;
    if (command == GC_KONRAN && s.hyourou <= 0) return 0;
    return 1;
}

int Sabotage_List_Test(const int16_t* list, int16_t count, uint8_t kuni, uint8_t command)
{
    // The caller's count is capped at SIRO_COUNT. Invalid entries are skipped rather than ending
    // the walk, and the first castle in the province that passes decides.
    if (count > SIRO_COUNT) count = SIRO_COUNT;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t c = list[i];
        if (!Siro_IsValid(c)) continue;
        if (g_Siro[c].kuni == kuni && Sabotage_Castle_Test(c, command)) return 1;
    }
    return 0;
}

}  // namespace

int Busho_Agent_Test(int16_t busho, uint8_t threshold)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    // A general who has acted or carries any arm mark is refused first. The Chibo level read with
    // retainers must then reach the threshold, and the clan head and heir posts are refused last.
    if (b.acted == 1 || b.armMark != 0) return 0;
    if (Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, busho) < threshold) return 0;
    const uint8_t post = Busho_Post_Get(0, busho);
    return post != POST_TOUSHU && post != POST_YOTSUGI ? 1 : 0;
}

int Busho_KaijoReturn_Test(int16_t busho, int16_t castle)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    // The return is measured to the home castle, or to the station castle when no home is set.
    // With neither, the route cost is 0 and only fatigue counts.
    const int16_t home = b.homeCastle != -1 ? b.homeCastle : b.stationCastle;
    const uint32_t d = home == -1 ? 0u : Busho_Route_Cost(castle, home, busho);
    // Fatigue plus route cost must stay strictly under 80, so fatigue 50 with route cost 30 gives
    // 80 and fails, while route cost 29 passes.
    return b.fatigue + d < 80u ? 1 : 0;
}

int Gunbi_Command_Allowed(uint8_t command, int16_t busho, int16_t target, int16_t castle, int16_t place)
{
    // An invalid castle becomes -1, so every castle-bound command below fails, while commands not
    // tied to a castle still test only CP and money.
    const int16_t c = Siro_IsValid(castle) ? castle : -1;
    switch (command) {
    case GC_BOSHUU: return Cp_AtLeast(1) && Money_AtLeast(10);
    case GC_TEPPOU: {
        if (c < 0 || !Cp_AtLeast(1)) return 0;
        // The CP needed grows as production falls. teppouSeisan 49 gives (129-49)/20 = 4 CP, and
        // teppouSeisan 120 gives 0, leaving only the earlier 1-CP test. Money for one unit and the
        // general's room for guns are checked after that.
        const int need = (129 - g_Siro[c].teppouSeisan) / 20;
        if (!Cp_AtLeast(need)) return 0;
        if (!Money_AtLeast(Gunbi_TeppouUnit_Get(c, busho))) return 0;
        return Busho_TeppouRoom_Test(busho) ? 1 : 0;
    }
    case GC_CHIKUJOU: return c >= 0 && Cp_AtLeast(3) && Money_AtLeast(Gunbi_ChikujouCostOf_Get(c, busho));
    case GC_FUSHIN: return c >= 0 && Cp_AtLeast(1) && Money_AtLeast(Gunbi_FushinCostOf_Get(c, busho, 1));
    case GC_HYOUROU: return Cp_AtLeast(1) && Money_AtLeast(3);
    case GC_HAIJOU: return c >= 0 && Cp_AtLeast(2) && Money_AtLeast(Gunbi_HaijouCost_Get(c, busho));
    case GC_HAKAI:
    case GC_GENSHOU:
    case GC_KONRAN: {
        // For the three sabotage commands, place is a castle index. A sabotaged castle or CP below
        // 2 fails before the cost for that command is looked up.
        if (!Siro_IsValid(place) || g_Siro[place].sabotaged == 1 || !Cp_AtLeast(2)) return 0;
        const uint32_t cost = command == GC_HAKAI ? Bouryaku_HakaiCost_Get(place)
                              : command == GC_GENSHOU ? Bouryaku_GenshouCost_Get(place)
                                                      : Bouryaku_KonranCost_Get(place);
        return Money_AtLeast(cost);
    }
    case GC_GUNSEN:
    case GC_ATAKEBUNE:
    case GC_TEKKOUSEN: {
        static const int kPort[3] = {1, 10, 50};
        static const uint32_t kPrice[3] = {100, 500, 5000};
        // k is the offset from GC_GUNSEN, so the three ship commands must be consecutive in this
        // order to index 0..2. Example: the middle command needs minato of at least 10, 500 money,
        // and building room for GS_GUNSEN+1.
        const int k = command - GC_GUNSEN;
        if (c < 0 || g_Siro[c].minato < kPort[k]) return 0;
        return Cp_AtLeast(1) && Money_AtLeast(kPrice[k]) &&
               Gunbi_KenzouRoom_Get(static_cast<uint8_t>(GS_GUNSEN + k), c) != 0;
    }
    case GC_CHUURYUU: return Cp_AtLeast(1) && Money_AtLeast(Gunbi_ChuuryuuCostOf_Get(busho));
    // Ending a stationing needs only 1 CP here; the return-distance rule is in
    // Busho_KaijoReturn_Test.
    case GC_KAIJO: return Cp_AtLeast(1);
    case GC_NAIOU:
        return Cp_AtLeast(Bouryaku_NaiouCp_Get(target)) && Money_AtLeast(Bouryaku_NaiouShinkiCost_Get(target));
    case GC_NAIOU_YOTEI:
        return Cp_AtLeast(Bouryaku_NaiouCp_Get(target)) && Money_AtLeast(Bouryaku_NaiouYoteiCost_Get(target));
    case GC_CHOURYAKU_SAMURAI: return Cp_AtLeast(2) && Money_AtLeast(Bouryaku_ChouryakuSamuraiCost_Get(target));
    case GC_CHOURYAKU_JOUSHU:
        return Cp_AtLeast(Bouryaku_ChouryakuJoushuCp_Get(target)) &&
               Money_AtLeast(Bouryaku_ChouryakuJoushuCost_Get(target));
    case GC_FUONKA: {
        // For GC_FUONKA, place is a province index. Out-of-table provinces and ones already marked
        // fuonka fail before CP and money are checked.
        if (place < 0 || place >= KUNI_COUNT || g_Kuni[place].fuonka == 1) return 0;
        return Cp_AtLeast(1) && Money_AtLeast(Bouryaku_FuonkaCost_Get(static_cast<uint8_t>(place)));
    }
    // Commands without a case pass unconditionally.
    default: return 1;
    }
}

int8_t Siro_Reach80_Get(int16_t a, int16_t b)
{
    const uint8_t clan = Gunbi_Acting_Get();
    // All four searches run before any is tested: sea both ways, then land both ways. The first
    // cost in that order that Reach_Accept takes is returned, signed, so a caller sees 0..80 or -1
    // when none is accepted.
    const uint8_t costs[4] = {Siro_Route_CostSea80(a, b, clan), Siro_Route_CostSea80(b, a, clan),
                              Siro_Route_CostLand80(a, b, clan), Siro_Route_CostLand80(b, a, clan)};
    for (uint8_t cost : costs) {
        if (Reach_Accept(cost)) return static_cast<int8_t>(cost);
    }
    return -1;
}

int Siro_Reach80_Test(int16_t a, int16_t b)
{
    const uint8_t clan = Gunbi_Acting_Get();
    // Uses the acting clan and fills the ignored middle argument with -1.
    return Siro_Reach80Clan_Test(clan, -1, a, b);
}

int Siro_Reach80Clan_Test(uint8_t clan, int16_t, int16_t a, int16_t b)
{
    // The searches run one after another and stop at the first accepted.
    if (Reach_Accept(Siro_Route_CostSea80(a, b, clan))) return 1;
    // A byte of 255 or of 129 and up reads negative and is rejected, as is 81..127. Example: sea
    // a→b at 90 fails, then sea b→a at 40 returns 1 without running the land searches.
    if (Reach_Accept(Siro_Route_CostSea80(b, a, clan))) return 1;
    if (Reach_Accept(Siro_Route_CostLand80(a, b, clan))) return 1;
    return Reach_Accept(Siro_Route_CostLand80(b, a, clan));
}

int Siro_ChuuryuuAgent_Test(int16_t castle)
{
    for (int16_t b : Gunbi_UsableAt_Get(castle)) {
        const Busho& r = g_Busho[b];
        // Any one usable general at the castle is enough if he can pay the stationing cost, has
        // not acted, is not marching and has fatigue of 80 or less.
        if (Gunbi_Command_Allowed(GC_CHUURYUU, b, 0, 0, 0) && r.acted != 1 && r.marching != 1 && r.fatigue <= 80) {
            return 1;
        }
    }
    return 0;
}

int Siro_ChuuryuuSource_Test(int16_t dest)
{
    int16_t count = g_ClanLists.siroHeldCount;
    if (count > SIRO_COUNT) count = SIRO_COUNT;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t c = g_ClanLists.siroHeld[i];
        // Only held castles other than the destination, in undisrupted provinces, are considered.
        // Each must hold an able general and lie within reach of the destination.
        if (!Siro_IsValid(c) || c == dest || !Kuni_Open_Test(g_Siro[c].kuni)) continue;
        if (Siro_ChuuryuuAgent_Test(c) && Siro_Reach80_Test(dest, c)) return 1;
    }
    return 0;
}

int Siro_ChuuryuuDest_Test(int16_t castle)
{
    const int16_t saved = g_CommandWork.targetChoice;
    // The candidate is written into targetChoice for the length of the test, so reads of it during
    // the test see this castle. The saved value is put back so the current choice is unchanged
    // afterwards.
    g_CommandWork.targetChoice = castle;
    const int ok = Siro_ChuuryuuSource_Test(castle);
    g_CommandWork.targetChoice = saved;
    return ok;
}

int Kuni_ChuuryuuDest_Test(uint8_t kuni)
{
    if (!Kuni_Open_Test(kuni)) return 0;
    int16_t first = 0, end = 0;
    // The province's castles form the half-open range first..end. Starting both at 0 leaves the
    // loop empty if the range is not filled.
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        if (Siro_Own_Test(c) && Siro_ChuuryuuDest_Test(c)) return 1;
    }
    return 0;
}

int Chuuryuu_SourceSiro_List(int16_t dest, int16_t* out)
{
    // The static marker array is cleared on every call, so no marks carry over between calls.
    static uint8_t present[SIRO_COUNT];
    for (uint8_t& p : present) p = 0;
    Usable_Each([&](int16_t b) {
        const Busho& r = g_Busho[b];
        // A castle is marked if at least one general there has not acted, is not marching, and
        // passes the stationing cost test. Invalid castles and castles in disrupted provinces are
        // not marked.
        if (r.acted == 1 || r.marching == 1 || !Gunbi_Command_Allowed(GC_CHUURYUU, b, 0, 0, 0)) return false;
        const int16_t c = Busho_Castle_Get(b);
        if (Siro_IsValid(c) && Kuni_Open_Test(g_Siro[c].kuni)) present[c] = 1;
        return false;
    });
    // out must hold SIRO_COUNT entries. Slots past the returned count stay -1, and sources appear
    // in the order of the held-castle list.
    for (int i = 0; i < SIRO_COUNT; ++i) out[i] = -1;
    int count = 0;
    int16_t held = g_ClanLists.siroHeldCount;
    if (held > SIRO_COUNT) held = SIRO_COUNT;
    for (int16_t i = 0; i < held; ++i) {
        const int16_t c = g_ClanLists.siroHeld[i];
        if (!Siro_IsValid(c) || c == dest || !Kuni_Open_Test(g_Siro[c].kuni) || !present[c]) continue;
        if (Siro_Reach80_Test(dest, c)) out[count++] = c;
    }
    return count;
}

int Chuuryuu_SourceKuni_Test(uint8_t kuni)
{
    // The destination comes from targetChoice, so it must be set before this test is used.
    const int16_t dest = g_CommandWork.targetChoice;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t s = first; s < end; ++s) {
        if (s == dest || !Siro_Own_Test(s)) continue;
        for (int16_t b : Gunbi_UsableAt_Get(s)) {
            const Busho& r = g_Busho[b];
            // Retainers (yorioya set), marching generals and those who have acted are skipped.
            // Reach and the cost test then decide, with the cost test last.
            if (r.marching != 0 || r.acted == 1 || r.yorioya != -1) continue;
            if (!Siro_Reach80Clan_Test(Gunbi_Acting_Get(), b, s, dest)) continue;
            if (Gunbi_Command_Allowed(GC_CHUURYUU, b, 0, 0, 0)) return 1;
        }
    }
    return 0;
}

int Kuni_OwnSiro_Test(uint8_t kuni)
{
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        // Any castle in the range owned by the acting clan is enough; an empty range gives 0.
        if (Siro_Own_Test(c)) return 1;
    }
    return 0;
}

int Kuni_ForeignSiro_Test(uint8_t kuni)
{
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        // Any castle in the range that fails the ownership test counts, including an invalid
        // index. An empty range gives 0.
        if (!Siro_Own_Test(c)) return 1;
    }
    return 0;
}

int Siro_LordNonTozama_Test(uint8_t, int16_t castle)
{
    // Only a valid lord in a valid group of kind GROUPKIND_TOZAMA gives 0. A missing castle, lord
    // or group counts as non-tozama.
    if (!Siro_IsValid(castle)) return 1;
    const int16_t lord = g_Siro[castle].lord;
    if (!Busho_IsValid(lord)) return 1;
    const int16_t group = g_Busho[lord].group;
    return Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_TOZAMA ? 0 : 1;
}

int Fushin_StepAffordable_Test(uint8_t command, int32_t levels, int16_t castle, int16_t busho)
{
    // Every other command passes; for GC_FUSHIN the funds must cover the cost of the requested
    // number of levels.
    if (command != GC_FUSHIN) return 1;
    return Money_AtLeast(Gunbi_FushinCostOf_Get(castle, busho, levels));
}

int Siro_BouryakuReach_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    int16_t n = g_ClanLists.siroNeighbourCount;
    if (n > SIRO_COUNT) n = SIRO_COUNT;
    for (int16_t i = 0; i < n; ++i) {
        // A castle in the land neighbour list is in reach outright.
        if (g_ClanLists.siroNeighbour[i] == castle) return 1;
    }
    int16_t s = g_ClanLists.siroBySeaCount;
    if (s > 129) s = 129;
    for (int16_t i = 0; i < s; ++i) {
        // The first match in the sea list decides, by whether the acting clan may use that
        // castle's water area; the sea list is walked at most 129 entries.
        if (g_ClanLists.siroBySea[i] == castle) return Sea_Usable(castle);
    }
    return 0;
}

int Kuni_SabotageLand_Test(uint8_t kuni, uint8_t command)
{
    return Sabotage_List_Test(g_ClanLists.siroNeighbour, g_ClanLists.siroNeighbourCount, kuni, command);
}

int Kuni_SabotageSea_Test(uint8_t kuni, uint8_t command)
{
    // The sea list is capped at 129 entries before being passed on, and the land list is capped
    // only at SIRO_COUNT inside the walk.
    return Sabotage_List_Test(g_ClanLists.siroBySea, g_ClanLists.siroBySeaCount > 129 ? 129 : g_ClanLists.siroBySeaCount,
                              kuni, command);
}

// count is passed and returned by value. The caller must store the result, as the list grows
// through List_Add on the local copy.
int Bouryaku_SeaKuni_Add(uint8_t command, int16_t port, int count, uint8_t* list)
{
    if (!Siro_IsValid(port)) return count;
    int16_t n = g_ClanLists.siroBySeaCount;
    if (n > 129) n = 129;
    for (int16_t i = 0; i < n; ++i) {
        const int16_t j = g_ClanLists.siroBySea[i];
        if (!Siro_IsValid(j)) continue;
        // A sea castle adds its province only if the clan may use its water, its lord is not
        // tozama, and it shares the port's water area. The province must also hold a foreign
        // castle that is a valid sea sabotage target.
        if (!Sea_Usable(j) || !Siro_LordNonTozama_Test(0, j)) continue;
        if (g_Siro[j].suiiki != g_Siro[port].suiiki) continue;
        const uint8_t p = g_Siro[j].kuni;
        if (Kuni_ForeignSiro_Test(p) && Kuni_SabotageSea_Test(p, command)) List_Add(list, count, p);
    }
    return count;
}

int Bouryaku_KuniList_Build(uint8_t mode, uint8_t threshold, int16_t target)
{
    // The threshold chooses both the command and the agents' minimum. 100 gives GC_HAKAI, 60 gives
    // GC_GENSHOU, and any other value gives GC_KONRAN.
    const uint8_t command = threshold == 100 ? GC_HAKAI : threshold == 60 ? GC_GENSHOU : GC_KONRAN;
    // Sized by BUSHO_COUNT, which Usable_Count also caps, so agentCount cannot outgrow it.
    static int16_t agents[BUSHO_COUNT];
    int agentCount = 0;
    Usable_Each([&](int16_t b) {
        if (Busho_Agent_Test(b, threshold)) agents[agentCount++] = b;
        return false;
    });
    uint8_t list[KUNI_COUNT];
    for (uint8_t& k : list) k = KUNI_NONE;
    int count = 0;
    if (mode == 0) {
        for (int i = 0; i < agentCount; ++i) {
            const int16_t c = Busho_Castle_Get(agents[i]);
            if (!Siro_IsValid(c)) continue;
            // Mode 0 offers each agent's own province and its neighbours when they hold a foreign
            // castle open to land sabotage. Provinces over the water from a port castle come
            // through Bouryaku_SeaKuni_Add.
            auto consider = [&](uint8_t p) {
                if (List_Has(list, count, p)) return;
                if (Kuni_ForeignSiro_Test(p) && Kuni_SabotageLand_Test(p, command)) List_Add(list, count, p);
            };
            consider(g_Siro[c].kuni);
            Neighbours_Each(g_Siro[c].kuni, consider);
            if (Port_InUsableSea(c)) count = Bouryaku_SeaKuni_Add(command, c, count, list);
        }
    } else if (Siro_IsValid(target)) {
        const uint8_t entered = g_CommandMenu.commandId;
        const uint8_t home = g_Siro[target].kuni;
        // Other modes work only with a valid target castle. The menu's command is tested once
        // against the target, and so is its reach.
        const int allowed = Gunbi_Command_Allowed(entered, 0, 0, 0, target);
        const int reach = Siro_BouryakuReach_Test(target);
        for (int slot = 0; slot < 10; ++slot) {
            const uint8_t q = g_Kuni[home].rinkoku[slot];
            if (q >= KUNI_COUNT || List_Has(list, count, q)) continue;
            for (int i = 0; i < agentCount; ++i) {
                const int16_t c = Busho_Castle_Get(agents[i]);
                if (!Siro_IsValid(c)) continue;
                const uint8_t p = g_Siro[c].kuni;
                // Agents in a neighbour province q of the target's province add q when the command
                // is allowed. Agents in the target's own province add it when reach and the
                // command both hold. Agents at a port in usable water add their province with no
                // further test.
                if (allowed && p == q) List_Add(list, count, p);
                if (p == home && reach && allowed) List_Add(list, count, p);
                if (Port_InUsableSea(c)) List_Add(list, count, p);
            }
        }
    }
    // The whole list, KUNI_NONE-padded, and its count go to the shared command work; mode 0 and
    // mode 1 both end here. An invalid target in mode 1 leaves the list empty with count 0.
    for (int i = 0; i < KUNI_COUNT; ++i) g_CommandWork.kuniList[i] = list[i];
    g_CommandWork.kuniCount = static_cast<uint8_t>(count);
    return count;
}

int Fuonka_KuniCandidates_List(uint8_t* out)
{
    for (int i = 0; i < KUNI_COUNT; ++i) out[i] = KUNI_NONE;
    int count = 0;
    uint8_t held = g_ClanLists.kuniHeldCount;
    if (held > KUNI_COUNT) held = KUNI_COUNT;
    // Held provinces come first, in held order, then their neighbours. List_Add drops duplicates,
    // so each province appears once. out must hold KUNI_COUNT entries.
    for (uint8_t i = 0; i < held; ++i) List_Add(out, count, g_ClanLists.kuniHeld[i]);
    for (uint8_t i = 0; i < held; ++i) {
        Neighbours_Each(g_ClanLists.kuniHeld[i], [&](uint8_t q) { List_Add(out, count, q); });
    }
    return count;
}

int Fuonka_TargetKuni_Filter(int count, uint8_t* list)
{
    uint8_t result[KUNI_COUNT];
    for (uint8_t& k : result) k = KUNI_NONE;
    int n = 0;
    Usable_Each([&](int16_t b) {
        if (!Fuonka_Agent_Test(b)) return false;
        const int16_t c = Busho_Castle_Get(b);
        if (!Siro_IsValid(c)) return false;
        const uint8_t p = g_Siro[c].kuni;
        // The result keeps only listed provinces where an eligible unattached agent sits and
        // GC_FUONKA is allowed. It is ordered by the usable-general list, not the input list.
        if (List_Has(list, count, p) && Gunbi_Command_Allowed(GC_FUONKA, 0, 0, 0, p)) List_Add(result, n, p);
        return false;
    });
    // All KUNI_COUNT slots are written back, so list must hold that many, and entries past the new
    // count become KUNI_NONE.
    for (int i = 0; i < KUNI_COUNT; ++i) list[i] = result[i];
    return n;
}

int Fuonka_SeaKuni_List(uint8_t kuni, uint8_t target, uint8_t* out)
{
    for (int i = 0; i < KUNI_COUNT; ++i) out[i] = KUNI_NONE;
    if (kuni >= KUNI_COUNT || target >= KUNI_COUNT) return 0;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(target, &first, &end);
    bool port = false;
    // The target province needs at least one castle with a port in water the acting clan may use,
    // or there is no sea link at all.
    for (int16_t c = first; c < end && !port; ++c) port = Port_InUsableSea(c) != 0;
    if (!port) return 0;
    const int16_t (*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        if (!Siro_Own_Test(c)) continue;
        for (int row = 0; row < SEALANE_ROWS; ++row) {
            // Any owned castle in kuni that starts a row of the sea-lane table makes kuni the
            // single entry, returning 1.
            if (lanes[row][0] == c) {
                out[0] = kuni;
                return 1;
            }
        }
    }
    return 0;
}

int Fuonka_AgentKuni_List(uint8_t target, uint8_t* out)
{
    for (int i = 0; i < KUNI_COUNT; ++i) out[i] = KUNI_NONE;
    int count = 0;
    if (target >= KUNI_COUNT) return 0;
    Usable_Each([&](int16_t b) {
        if (!Fuonka_Agent_Test(b)) return false;
        const int16_t c = Busho_Castle_Get(b);
        if (!Siro_IsValid(c)) return false;
        const uint8_t p = g_Siro[c].kuni;
        // Provinces already listed or already marked fuonka are skipped before nearness is tested.
        if (List_Has(out, count, p) || g_Kuni[p].fuonka == 1) return false;
        bool near = p == target;
        // An agent's province is near if it is the target or one of its neighbours. Failing that,
        // it counts only when the sea test returns it as the first entry.
        Neighbours_Each(target, [&](uint8_t q) { near = near || q == p; });
        if (!near) {
            uint8_t sea[KUNI_COUNT];
            near = Fuonka_SeaKuni_List(p, target, sea) > 0 && sea[0] == p;
        }
        if (near) List_Add(out, count, p);
        return false;
    });
    return count;
}

int Bouryaku_ReachKuni_List(uint8_t kuni, uint8_t* out)
{
    for (int i = 0; i < KUNI_COUNT; ++i) out[i] = KUNI_NONE;
    int count = 0;
    if (kuni >= KUNI_COUNT) return 0;
    auto consider = [&](uint8_t p) {
        // The province itself is offered first, then its neighbours. Each must not yet be fuonka
        // and must pass the GC_FUONKA precondition.
        if (g_Kuni[p].fuonka != 1 && Gunbi_Command_Allowed(GC_FUONKA, 0, 0, 0, p)) List_Add(out, count, p);
    };
    consider(kuni);
    Neighbours_Each(kuni, consider);
    return count;
}

int Busho_NaiouTarget_Test(uint8_t clan, int16_t group, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    // Generals with a special mark, the clan's head and its heirs are never valid targets.
    if (g_Busho[busho].special != -1) return 0;
    if (clan < CLAN_COUNT) {
        const Daimyouke& d = g_Daimyouke[clan];
        if (d.toushu == busho) return 0;
        for (int16_t h : d.yotsugi) {
            if (h == busho) return 0;
        }
    }
    // Heads and heirs of groups are protected except in GROUPKIND_GOUZOKU groups, whose head
    // passes this test.
    if (Group_IsValid(group) && g_BushoGroup[group].kind != GROUPKIND_GOUZOKU) {
        const BushoGroup& g = g_BushoGroup[group];
        if (g.head == busho) return 0;
        for (int16_t h : g.heirs) {
            if (h == busho) return 0;
        }
    }
    return 1;
}

int Busho_ChouryakuTarget_Test(uint8_t mode, uint8_t clan, int16_t group, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const uint8_t acting = Gunbi_Acting_Get();
    if (mode == 0) {
        // Mode 0 refuses retainers and the acting clan's own generals. It also refuses members of
        // groups whose master clan is the acting clan, and any clan or group head or heir.
        if (g_Busho[busho].yorioya != -1) return 0;
        if (clan == acting) return 0;
        if (Group_IsValid(group) && Clan_Index(g_BushoGroup[group].masterClan) == acting) return 0;
        if (clan < CLAN_COUNT) {
            const Daimyouke& d = g_Daimyouke[clan];
            if (d.toushu == busho) return 0;
            for (int16_t h : d.yotsugi) {
                if (h == busho) return 0;
            }
        }
        if (Group_IsValid(group)) {
            const BushoGroup& g = g_BushoGroup[group];
            if (g.head == busho) return 0;
            for (int16_t h : g.heirs) {
                if (h == busho) return 0;
            }
        }
        return 1;
    }
    // Mode 1: the head of a 譜代 group (the callers test the acting clan's nearness). A house its
    // clan's own head stands in, at its head or as a man of it, is his men: it is never won over,
    // which would take the clan's head to another clan while his own still names him head.
    return Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_FUDAI &&
                   g_BushoGroup[group].head == busho && BushoGroup_ClanHead_Get(group) == -1
               ? 1
               : 0;
}

int Busho_NonTozama_Test(int16_t busho)
{
    // A missing general, or one without a valid group, counts as non-tozama.
    if (!Busho_IsValid(busho)) return 1;
    const int16_t g = g_Busho[busho].group;
    return Group_IsValid(g) && g_BushoGroup[g].kind == GROUPKIND_TOZAMA ? 0 : 1;
}
