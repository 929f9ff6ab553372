// 国替え (command 28): an overlord moves a vassal clan onto castles that its head holds
// directly in one province. The queries of how many castles and how much 石高 a transfer must
// give, the picker lists of the transfer window and the transfer itself.
#include <algorithm>

#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "events/events_heads.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

// The vassal clans that can be moved, 255-terminated. It has one slot more than the span the list
// is built into, so a terminator always remains. It is kept between list requests, and code 1
// filters only a copy of it.
uint8_t s_vassals[CLAN_COUNT + 1];
// Home provinces of the clans in s_vassals, for the first province picker.
uint8_t s_kuni[KUNI_COUNT];
// The actor's envoy candidates gathered at code 0 and reused by code 2.
int16_t s_envoys[BUSHO_COUNT];
uint8_t s_chosenKuni = 255;
// Castles still offered for picking (list A). s_listB holds the castles already picked for the
// vassal (list B), in pick order and -1-terminated.
int16_t s_listA[SIRO_COUNT];
int16_t s_listB[SIRO_COUNT];
// The last results of the three queries below, stored as they are returned.
uint8_t s_limitWord = 0;
uint32_t s_costWord = 0;
uint8_t s_countWord = 0;

// A castle counts as held directly when the clan owns it, the clan's head is its lord and no group
// holds it (ownerGroup -1). It is always false for a clan number outside the table.
bool Chokuzoku(uint8_t clan, const Siro& s)
{
    return clan < CLAN_COUNT && static_cast<uint8_t>(s.ownerClan) == clan && s.lord == g_Daimyouke[clan].toushu &&
           s.ownerGroup == -1;
}

// Valid only for a reference into g_Siro, since the index is the pointer distance from the table's
// start.
int16_t Index_Of(const Siro& s) { return static_cast<int16_t>(&s - g_Siro); }

// Counts the entries before the first -1, or the whole span when it holds none.
int32_t List_Length(std::span<const int16_t> list)
{
    int32_t n = 0;
    while (n < static_cast<int32_t>(list.size()) && list[n] != -1) ++n;
    return n;
}

}  // namespace

// The number of castles a transfer must give: one, plus each castle of the clan whose lord class
// is 1 to 3. A vassal with three such castles needs four. The result is held to 255.
uint8_t Kunigae_SiroLimit_Get(uint8_t clan)
{
    uint32_t n = 1;
    for (const Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) == clan && s.lordClass >= 1 && s.lordClass <= 3) ++n;
    }
    s_limitWord = static_cast<uint8_t>(std::min<uint32_t>(n, 255));
    return s_limitWord;
}

// The 石高 the overlord's offered land must hold. f = (1300 − envoy 政治 − head 政治 − 2 ×
// Gaikou_Standing5 of the envoy's clan) / 1000 is applied to the vassal's 石高 over
// SIROSCOPE_CLAN_NO_TOZAMA. The result never goes below 0 and never above 80% of that 石高. E.g. 石高
// 10000, envoy 80, head 70, standing 100: f = 0.95, x = 9500, y = 8000, so 8000 goes on to
// Value_Multiple10_RoundUp.
uint32_t Kunigae_Cost_Get(uint8_t vassal, int16_t envoy)
{
    const uint8_t c = Busho_IsValid(envoy) ? static_cast<uint8_t>(g_Busho[envoy].clan) : static_cast<uint8_t>(CLAN_NONE);
    const double f = (1300.0 - Gaikou_Seiji(envoy) - Gaikou_Seiji(Gaikou_Head(c)) - 2 * Gaikou_Standing5(c)) / 1000.0;
    const uint64_t k = vassal < CLAN_COUNT ? Gaikou_Koku(SIROSCOPE_CLAN_NO_TOZAMA, vassal) : 0;
    const uint64_t x = static_cast<uint64_t>(std::max(0.0, static_cast<double>(k) * f));
    const uint64_t y = k * 80 / 100;
    // Held 1000 below UINT32_MAX before it is narrowed to 32 bits and rounded.
    const uint64_t need = std::min<uint64_t>(std::min(x, y), UINT32_MAX - 1000);
    s_costWord = Value_Multiple10_RoundUp(static_cast<uint32_t>(need), 100);
    return s_costWord;
}

// Counts the castles in the province that the clan's head holds directly and could give away.
// Besieged castles (kakomiClan not 255) and the clan's main castle do not count. Reaching the
// second test means Chokuzoku passed, so clan indexes the table.
uint8_t Chokuzoku_SiroCount_Get(uint8_t clan, uint8_t kuni)
{
    uint32_t n = 0;
    for (const Siro& s : g_Siro) {
        if (s.kuni != kuni || !Chokuzoku(clan, s)) continue;
        if (static_cast<uint8_t>(s.kakomiClan) != 255 || Index_Of(s) == g_Daimyouke[clan].honjou) continue;
        ++n;
    }
    s_countWord = static_cast<uint8_t>(std::min<uint32_t>(n, 255));
    return s_countWord;
}

// Takes the same castles as Chokuzoku_SiroCount_Get and sums their 石高 in 64 bits, clamped into
// 0..INT32_MAX.
int32_t Chokuzoku_Kokudaka_Sum(uint8_t clan, uint8_t kuni)
{
    int64_t sum = 0;
    for (const Siro& s : g_Siro) {
        if (s.kuni != kuni || !Chokuzoku(clan, s)) continue;
        if (static_cast<uint8_t>(s.kakomiClan) != 255 || Index_Of(s) == g_Daimyouke[clan].honjou) continue;
        sum += s.kokudaka;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// Lists, in ascending order, the provinces where the clan holds at least one castle directly. Flag
// 1 leaves out the province of its main castle. Besieged castles still count here, so a listed
// province can count 0 in Chokuzoku_SiroCount_Get. The rest of out is 255.
void Chokuzoku_KuniList_Get(uint8_t clan, uint8_t flag, std::span<uint8_t> out)
{
    List_U8_Fill(out, 255, static_cast<int32_t>(out.size()));
    if (clan >= CLAN_COUNT) return;
    const uint8_t home = Siro_Kuni_Get(g_Daimyouke[clan].honjou);
    size_t n = 0;
    for (uint8_t p = 0; p < KUNI_COUNT && n < out.size(); ++p) {
        if (flag == 1 && p == home) continue;
        bool any = false;
        for (const Siro& s : g_Siro) any = any || (s.kuni == p && Chokuzoku(clan, s));
        if (any) out[n++] = p;
    }
}

// Provinces the overlord can offer: those from Chokuzoku_KuniList_Get with at least
// Kunigae_SiroLimit_Get castles to give, whose direct 石高 from Kuni_Kokudaka_Sum reaches
// Kunigae_Cost_Get for this envoy. The overlord is the envoy's clan, or the acting clan when the
// envoy is not a general.
void Kunigae_TargetKuni_List(uint8_t vassal, int16_t envoy, std::span<uint8_t> out)
{
    const uint8_t a = Busho_IsValid(envoy) ? static_cast<uint8_t>(g_Busho[envoy].clan) : Gaikou_Actor();
    Chokuzoku_KuniList_Get(a, 1, out);
    const uint8_t limit = Kunigae_SiroLimit_Get(vassal);
    const uint32_t cost = Kunigae_Cost_Get(vassal, envoy);
    size_t n = 0;
    // Kept provinces are compacted to the front in their order, and the tail is reset to 255.
    for (size_t i = 0; i < out.size() && out[i] != 255; ++i) {
        const uint8_t p = out[i];
        if (Chokuzoku_SiroCount_Get(a, p) < limit) continue;
        if (static_cast<uint32_t>(Kuni_Kokudaka_Sum(SIROSCOPE_CHOKKATSU, p, a)) < cost) continue;
        out[n++] = p;
    }
    for (size_t i = n; i < out.size(); ++i) out[i] = 255;
}

// Keeps, in order, the envoys for whom at least one of the overlord's non-home provinces holds
// enough direct 石高; the castle count is not tested here. The overlord is the clan of the first
// envoy. A list starting with -1 or a non-general is left as it is.
void Kunigae_Envoy_Filter(uint8_t vassal, std::span<int16_t> envoys)
{
    if (envoys.empty() || !Busho_IsValid(envoys[0])) return;
    const uint8_t c = static_cast<uint8_t>(g_Busho[envoys[0]].clan);
    uint8_t provinces[KUNI_COUNT];
    Chokuzoku_KuniList_Get(c, 1, provinces);
    size_t n = 0;
    for (size_t i = 0; i < envoys.size() && envoys[i] != -1; ++i) {
        // The cost is worked out per envoy because his 政治 enters the factor.
        const uint32_t cost = Kunigae_Cost_Get(vassal, envoys[i]);
        bool ok = false;
        for (uint8_t p : provinces) {
            if (p == 255) break;
            ok = ok || static_cast<uint32_t>(Kuni_Kokudaka_Sum(SIROSCOPE_CHOKKATSU, p, c)) >= cost;
        }
        if (ok) envoys[n++] = envoys[i];
    }
    // Clears the slots between the kept envoys and the old end of the list.
    for (size_t i = n; i < envoys.size() && envoys[i] != -1; ++i) envoys[i] = -1;
}

// Castles that may be added to a pick. They are castles held directly by the owner of the first
// picked castle and joined by a road link to any picked castle. The owner's main castle and
// castles already picked or listed are left out. The province is not tested, so a linked castle
// over a border is offered too. With nothing picked, out stays all -1.
void Kunigae_NeighbourSiro_List(std::span<const int16_t> chosen, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    if (chosen.empty() || !Siro_IsValid(chosen[0])) return;
    const uint8_t lord = static_cast<uint8_t>(g_Siro[chosen[0]].ownerClan);
    if (lord >= CLAN_COUNT) return;
    const int32_t count = List_Length(chosen);
    size_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        for (const SiroLink& l : g_Siro[chosen[i]].michi) {
            const int16_t c = l.neighbour;
            if (c == -1) break;
            if (!Siro_IsValid(c) || c == g_Daimyouke[lord].honjou || c == chosen[0]) continue;
            if (List_S16_Contains(chosen, c, count) || List_S16_Contains(out, c, static_cast<int32_t>(n))) continue;
            // When out is full, further castles are skipped rather than the loop stopped.
            if (!Chokuzoku(lord, g_Siro[c]) || n >= out.size()) continue;
            out[n++] = c;
        }
    }
}

// A vassal can be moved when some envoy reaches it and at least one non-home province of the
// overlord meets both the castle count and the 石高. The cost used is that of the reaching envoy
// with the highest 政治, the first on a tie. The reach buffer is static and is overwritten by each
// call.
uint8_t Gaikou_KunigaeVassal_Feasible(uint8_t a, uint8_t c, std::span<const int16_t> envoys)
{
    static int16_t reach[BUSHO_COUNT];
    Gaikou_Shisha_CopyByReach(c, envoys, reach);
    if (reach[0] == -1) return 0;
    int16_t best = reach[0];
    for (int16_t e : reach) {
        if (e == -1) break;
        if (Gaikou_Seiji(e) > Gaikou_Seiji(best)) best = e;
    }
    const uint8_t limit = Kunigae_SiroLimit_Get(c);
    const uint32_t cost = Kunigae_Cost_Get(c, best);
    uint8_t provinces[KUNI_COUNT];
    Chokuzoku_KuniList_Get(a, 1, provinces);
    for (uint8_t p : provinces) {
        if (p == 255) break;
        if (Chokuzoku_SiroCount_Get(a, p) >= limit &&
            static_cast<uint32_t>(Kuni_Kokudaka_Sum(SIROSCOPE_CHOKKATSU, p, a)) >= cost) {
            return 1;
        }
    }
    return 0;
}

// Returns 1 at the first vassal in the 255-terminated list whose kunigaeWait is 0 and which is
// feasible.
uint8_t Gaikou_KunigaeTarget_Exists(uint8_t a, std::span<const uint8_t> vassals, std::span<const int16_t> envoys)
{
    for (uint8_t c : vassals) {
        if (c == 255) break;
        if (c < CLAN_COUNT && g_Daimyouke[c].kunigaeWait == 0 && Gaikou_KunigaeVassal_Feasible(a, c, envoys)) return 1;
    }
    return 0;
}

// Starts from the KIND_SHINJUU clans that Gaikou_GroupClan_List gives. It keeps only those whose
// kunigaeWait is 0 and which are feasible, compacted in place with a 255 tail.
void Gaikou_KunigaeVassal_List(uint8_t a, std::span<uint8_t> out, std::span<const int16_t> envoys)
{
    Gaikou_GroupClan_List(a, out, KIND_SHINJUU);
    size_t n = 0;
    for (size_t i = 0; i < out.size() && out[i] != 255; ++i) {
        const uint8_t c = out[i];
        if (g_Daimyouke[c].kunigaeWait == 0 && Gaikou_KunigaeVassal_Feasible(a, c, envoys)) out[n++] = c;
    }
    for (size_t i = n; i < out.size(); ++i) out[i] = 255;
}

namespace {
// Publishes both castle lists to the work area. List A goes in as a copy sorted by 石高, so s_listA
// keeps its order; list B goes in as picked. Both tops are reset and the thumb stops follow list
// A's count.
void Kunigae_SiroList_Load()
{
    CommandWork& w = g_CommandWork;
    static int16_t list[SIRO_COUNT];
    List_S16_Copy(list, s_listA, SIRO_COUNT);
    Siro_List_SortByKokudaka(list);
    Gaikou_WorkList_Store(w.siroListA, list, CW_SIRO_MAX);
    w.siroCountA = static_cast<int16_t>(List_Length(list));
    w.siroTop = 0;
    Gaikou_WorkList_Store(w.siroListB, s_listB, CW_SIRO_MAX);
    w.siroCountB = static_cast<int16_t>(List_Length(s_listB));
    w.listTop4 = 0;
    Gaikou_ThumbStops_Fill(w.siroCountA);
    ListWidget_Setup(LISTKIND_SELECT, w.siroCountA, 122);
    ListWidget_Setup(LISTKIND_SELECT, w.siroCountB, 122);
}
}  // namespace

// The pickers of the transfer window, by code: 0 the vassals and their home provinces; 1 the
// vassals in the picked province; 2 the envoys; 3 the provinces to give; 4 the castles of the
// picked province; 5 add list A's chosen row to list B; 6 remove list B's chosen row. Codes 1 to 6
// rely on the lists an earlier code left.
void Gaikou_KunigaeList_Build(uint8_t code)
{
    CommandWork& w = g_CommandWork;
    const uint8_t a = Gaikou_Actor();
    Gaikou_ReachCache_Begin();
    switch (code) {
    case 0:
        // Filling one slot past the span used below keeps a final 255 after a full list.
        List_U8_Fill(s_vassals, 255, CLAN_COUNT + 1);
        List_U8_Fill(s_kuni, 255, KUNI_COUNT);
        Gaikou_Shisha_Candidates(a, s_envoys);
        Gaikou_KunigaeVassal_List(a, std::span<uint8_t>(s_vassals, CLAN_COUNT), s_envoys);
        Daimyouke_HonjouKuni_List(s_vassals, s_kuni);
        Gaikou_KuniList_Load(s_kuni, 0);
        break;
    case 1: {
        s_chosenKuni = w.choiceByte;
        uint8_t local[CLAN_COUNT + 1];
        // Filtering a copy keeps the full vassal list for a later pick of another province.
        std::copy(std::begin(s_vassals), std::end(s_vassals), local);
        Daimyouke_List_FilterByKuni(local, s_chosenKuni);
        Gaikou_KuniList_Load(local, 0);
        break;
    }
    case 2: {
        static int16_t reach[BUSHO_COUNT];
        Gaikou_Shisha_CopyByReach(w.clanChoice, s_envoys, reach);
        // With more than ten reachable envoys, the list is sorted by Busho_List_SortByYorikiSeiji
        // and cut to its first ten. The cost filter runs after the cut, so fewer than ten may
        // remain.
        if (List_Length(reach) > 10) {
            Busho_List_SortByYorikiSeiji(reach);
            for (int i = 10; i < BUSHO_COUNT && reach[i] != -1; ++i) reach[i] = -1;
        }
        Kunigae_Envoy_Filter(w.clanChoice, reach);
        Gaikou_BushoList_Load(reach, 2);
        break;
    }
    case 3: {
        uint8_t provinces[KUNI_COUNT];
        Kunigae_TargetKuni_List(w.clanChoice, Gaikou_Envoy_Get(), provinces);
        Gaikou_KuniList_Load(provinces, 0);
        break;
    }
    case 4:
        // A new province starts a new pick, with no main castle chosen and list B empty.
        w.targetChoice = -1;
        List_S16_Fill(s_listA, -1, SIRO_COUNT);
        List_S16_Fill(s_listB, -1, SIRO_COUNT);
        // At most 30 castles fill list A.
        Kuni_ChokkatsuList_Get(a, w.choiceByte, std::span<int16_t>(s_listA, 30), 0);
        Kunigae_SiroList_Load();
        break;
    case 5: {
        const int16_t c = (w.siroRowA >= 0 && w.siroRowA < w.siroCountA) ? w.siroListA[w.siroRowA] : -1;
        const int32_t nb = List_Length(s_listB);
        // A castle is added only once, and a full list B ignores it.
        if (c != -1 && nb < SIRO_COUNT && !List_S16_Contains(s_listB, c, nb)) s_listB[nb] = c;
        // From here on, list A holds the road neighbours of list B, no longer the province's
        // castles.
        Kunigae_NeighbourSiro_List(s_listB, s_listA);
        Kunigae_SiroList_Load();
        break;
    }
    case 6: {
        const int16_t c = (w.siroRowB >= 0 && w.siroRowB < w.siroCountB) ? w.siroListB[w.siroRowB] : -1;
        const int32_t nb = List_Length(s_listB);
        // Removing the last picked castle empties list A too, since list A is rebuilt from list B.
        if (c != -1) List_S16_Remove(s_listB, c, nb);
        Kunigae_NeighbourSiro_List(s_listB, s_listA);
        Kunigae_SiroList_Load();
        break;
    }
    default: break;
    }
    Gaikou_ReachCache_End();
}

// Records who held the castle before a transfer. When a former holder is on record and formerTurns
// has reached the castle's support value, only support is zeroed. Otherwise mode 0 records the
// owning clan and any other mode the owning group. On a castle with no record, support moves into
// formerTurns. With a record whose turns are still below support, only the holder is replaced.
void Siro_FormerHolder_Record(int16_t castle, uint8_t mode)
{
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    const bool none = static_cast<uint8_t>(s.formerClan) == 255 && s.formerGroup == -1;
    if (!none && s.formerTurns >= static_cast<int8_t>(s.support)) {
        s.support = 0;
        return;
    }
    if (mode == 0) {
        s.formerClan = s.ownerClan;
        s.formerGroup = -1;
    } else {
        s.formerClan = static_cast<int8_t>(255);
        s.formerGroup = s.ownerGroup;
    }
    if (none) {
        s.formerTurns = s.support;
        s.support = 0;
    }
}

namespace {
// Hands the castle to the clan, lord, lord class and group, and lowers its chian by 20 through
// Sat_U8_Sub.
void Castle_Give(int16_t c, uint8_t clan, int16_t lord, int8_t lordClass, int16_t group)
{
    Siro& s = g_Siro[c];
    s.lord = lord;
    s.ownerClan = static_cast<int8_t>(clan);
    s.ownerGroup = group;
    s.lordClass = lordClass;
    Sat_U8_Sub(s.chian, 20);
}
}  // namespace

// Moves vassal v onto the picked land. Its castles of lord class 1 to 3, richest first, give its
// lords, paired by rank with the picked castles, richest first; picked castles beyond the lords go
// to the vassal's head. E.g. lords X at 5000 and Y at 3000, picked castles of 4000, 2000 and 1000:
// X gets 4000, Y 2000 and the head 1000. Old castles not kept return to overlord a under its head.
void Kunigae_Siro_Redistribute(uint8_t a, uint8_t v)
{
    CommandWork& w = g_CommandWork;
    static int16_t old[SIRO_COUNT];
    // Read before any ownership changes, so it holds the vassal's land as it was before the move.
    Daimyouke_SiroListFiltered_Get(1, v, old);
    // The vassal's lord castles, richest first, and their lords in that order.
    static int16_t lordCastles[SIRO_COUNT];
    List_S16_Fill(lordCastles, -1, SIRO_COUNT);
    int n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (static_cast<uint8_t>(s.ownerClan) == v && s.lordClass >= 1 && s.lordClass <= 3) lordCastles[n++] = c;
    }
    Siro_List_SortByKokudaka(lordCastles);
    int16_t lords[SIRO_COUNT];
    for (int i = 0; i < n; ++i) lords[i] = g_Siro[lordCastles[i]].lord;
    const int16_t m = w.targetChoice;
    // siroCountB is held to the work list's size before use.
    const int32_t count = std::clamp<int32_t>(w.siroCountB, 0, CW_SIRO_MAX);
    static int16_t given_list[CW_SIRO_MAX + 1];
    Gaikou_WorkList_Read(w.siroListB, given_list, CW_SIRO_MAX);
    // Slots past the count and the extra last slot are -1, so sorting and searching stop there.
    given_list[CW_SIRO_MAX] = -1;
    for (int32_t i = count; i < CW_SIRO_MAX; ++i) given_list[i] = -1;
    // The main castle leaves list B only when it is there.
    const int16_t found = List_S16_Find(given_list, m, count);
    int32_t given = count;
    if (found >= 0 && found < count) {
        List_S16_Remove(given_list, m, count);
        given = count - 1;
        w.siroCountB = static_cast<int16_t>(given);
    }
    // Sorted richest first, the order in which castles are paired with lords.
    Siro_List_SortByKokudaka(std::span<int16_t>(given_list, CW_SIRO_MAX));
    Gaikou_WorkList_Store(w.siroListB, given_list, CW_SIRO_MAX);
    const int16_t head = g_Daimyouke[v].toushu;
    for (int32_t i = 0; i < given; ++i) {
        const int16_t c = given_list[i];
        if (!Siro_IsValid(c)) continue;
        Siro_FormerHolder_Record(c, 0);
        // When neither the paired lord nor the head is a valid general, the castle keeps its
        // owner, though its former holder is already recorded.
        const int16_t l = i < n && Busho_IsValid(lords[i]) ? lords[i] : head;
        if (!Busho_IsValid(l)) continue;
        // A 家老 given a castle of the new land lords it as a 宿将: he governs no province any more.
        if (g_Busho[l].post == 2) {
            g_Busho[l].post = 3;
            Busho_Governorships_Release(l);
        }
        // His house holds it for the vassal; an officer band holds none, and the vassal keeps it.
        Castle_Give(c, v, l, static_cast<int8_t>(g_Busho[l].post), BushoGroup_CastleHolder_Get(g_Busho[l].group, v));
        // Given to a 譜代 house, it keeps only the house's men: the overlord's stationed there go home.
        Siro_FudaiOutsider_Rehome(c);
    }
    // The main castle in targetChoice becomes the vassal's seat, lorded by its head with class 0
    // and no group.
    if (Siro_IsValid(m)) {
        g_Daimyouke[v].honjou = m;
        Siro_FormerHolder_Record(m, 0);
        Castle_Give(m, v, head, 0, -1);
    }
    for (int16_t c : old) {
        if (c == -1) break;
        if (c == m || List_S16_Contains(given_list, c, given)) continue;
        // Mode 2 records the owning group as the castle passes back to the overlord.
        Siro_FormerHolder_Record(c, 2);
        Castle_Give(c, a, g_Daimyouke[a].toushu, 0, -1);
    }
    // Each lord's home becomes the picked castle of his rank, or -1 when fewer castles were given
    // than lords. A lord of several old castles keeps his first, richest, rank.
    bool seen[BUSHO_COUNT] = {};
    for (int i = 0; i < n; ++i) {
        const int16_t l = lords[i];
        if (!Busho_IsValid(l) || seen[l]) continue;
        seen[l] = true;
        g_Busho[l].homeCastle = i < given ? given_list[i] : -1;
    }
}

// Both the acting overlord and the chosen vassal must be clan numbers in range. kunigaeWait
// becomes 30 plus Rand_Mod(30), held to 60, and the vassal is offered again only once it is 0.
void Gaikou_Kunigae_Apply()
{
    CommandWork& w = g_CommandWork;
    const uint8_t a = Gaikou_Actor();
    const uint8_t v = w.clanChoice;
    if (a >= CLAN_COUNT || v >= CLAN_COUNT) return;
    g_Daimyouke[v].kunigaeWait = static_cast<uint8_t>(std::min(30 + Rand_Mod(30), 60));
    // Busho_MarchCancel_ToList receives the vassal's castles followed by list B, in one -1-filled
    // buffer twice the table size, built before Kunigae_Siro_Redistribute changes their owners.
    static int16_t march[SIRO_COUNT * 2];
    List_S16_Fill(march, -1, SIRO_COUNT * 2);
    Daimyouke_SiroListFiltered_Get(1, v, std::span<int16_t>(march, SIRO_COUNT));
    const int32_t n = List_Length(std::span<const int16_t>(march, SIRO_COUNT));
    for (int32_t i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) march[n + i] = w.siroListB[i];
    Busho_MarchCancel_ToList(march);
    Kunigae_Siro_Redistribute(a, v);
    static int16_t groups[GROUP_COUNT];
    List_S16_Fill(groups, -1, GROUP_COUNT);
    Daimyouke_TozamaList_Get(v, groups);
    bool any = false;
    // Each tozama group of the vassal passes to the overlord. Toward the vassal its state is
    // cleared, kankei falls by 30 and onnen rises by 10 (cap 250). Toward the overlord it becomes
    // a vassal group, kankei rises by 30 (cap 250) and onnen falls by 10. A slot number of 8 or
    // more skips that side.
    for (int16_t g : groups) {
        if (g == -1) break;
        any = true;
        BushoGroup& grp = g_BushoGroup[g];
        grp.masterClan = static_cast<int8_t>(a);
        const uint8_t sv = BushoGroup_ClanRelation_Ensure(g, v);
        if (sv < 8) {
            grp.kankei[sv].state = GROUPSTATE_NONE;
            Sat_U8_Sub(grp.kankei[sv].kankei, 30);
            Sat_U8_AddCap(grp.kankei[sv].onnen, 10, 250);
        }
        const uint8_t sa = BushoGroup_ClanRelation_Ensure(g, a);
        if (sa < 8) {
            grp.kankei[sa].state = GROUPSTATE_VASSAL;
            Sat_U8_AddCap(grp.kankei[sa].kankei, 30, 250);
            Sat_U8_Sub(grp.kankei[sa].onnen, 10);
        }
        // Its castles and men serve the overlord now: what they governed for the vassal is the
        // vassal's still.
        BushoGroup_Clan_Move(g, a, -1);
    }
    // Run only when some group moved.
    if (any) Roster_FollowSiroOwner();
    const int16_t head = g_Daimyouke[v].toushu;
    // The vassal's head lives at its main castle, which is the new one when a valid main castle
    // was picked.
    if (Busho_IsValid(head)) g_Busho[head].homeCastle = g_Daimyouke[v].honjou;
    // A 譜代 house lives at its head's new home when it holds that castle. Else it is seated at
    // a castle it holds in the new land, which its head takes (the vassal's own head, who lives at
    // the main castle, leaves it to the man of the house who lords it); a house given none is no
    // house any more and serves the vassal as its officer band, with no seat.
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& grp = g_BushoGroup[g];
        if (grp.gone == 1 || grp.kind != GROUPKIND_FUDAI || static_cast<uint8_t>(grp.masterClan) != v) continue;
        if (Busho_IsValid(grp.head) && grp.homeCastle != g_Busho[grp.head].homeCastle) grp.homeCastle = g_Busho[grp.head].homeCastle;
        if (BushoGroup_FirstSiro_Get(g) == -1) {
            grp.kind = GROUPKIND_SAMURAI;
            grp.homeCastle = -1;
        } else if (Busho_IsValid(grp.head)) {
            BushoGroup_OwnSeat_Settle(g, grp.head);
        }
    }
    // Every member is checked after the castles have moved, and one left with no home castle is
    // placed again by Busho_Rehome.
    static int16_t members[BUSHO_COUNT];
    Daimyouke_BushoList_Get(v, members);
    for (int16_t b : members) {
        if (b == -1) break;
        Busho& m = g_Busho[b];
        // A castle lord left with no castle of the new land is an officer, who governs nothing.
        if ((m.post == POST_KAROU || m.post == POST_SHUKUSHOU) && Busho_Joushu_Test(b) == 0) {
            Busho_Governorships_Release(b);
            m.post = POST_SAMURAI;
        }
        if (m.homeCastle == -1) Busho_Rehome(b);
    }
}
