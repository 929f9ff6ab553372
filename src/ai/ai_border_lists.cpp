// Province marks and border filters of the war planners.
#include "ai/ai_border_lists.h"

#include <algorithm>

#include "ai/ai_plan_calls.h"
#include "ai/ai_war_calls.h"
#include "ai/ai_warplan_calls.h"
#include "command/command_work.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"

namespace {

constexpr int kKuniCastles = 30;

// Calls f for each castle of one border list (its entries up to the first -1).
template <typename F>
void List_Each(int first, int end, F f)
{
    for (int i = first; i < end; ++i) {
        const int16_t s = g_CommandWork.bushoListA[i];
        if (s == -1) break;
        f(s);
    }
}

// The land-neighbour, sea and abandoned-route lists in that order.
template <typename F>
void Border_Each(F f)
{
    List_Each(BORDER_LAND_FIRST, BORDER_SEA_FIRST, f);
    List_Each(BORDER_SEA_FIRST, BORDER_HAIJOU_FIRST, f);
    List_Each(BORDER_HAIJOU_FIRST, BORDER_END, f);
}

// 1 for every castle standing in a border list.
void Border_Marks(bool (&on)[SIRO_COUNT])
{
    std::fill(std::begin(on), std::end(on), false);
    Border_Each([&](int16_t s) {
        if (Siro_IsValid(s)) on[s] = true;
    });
}

}  // namespace

// Each province gets 2 when a castle there from the clan's own castle list, the land list or the
// abandoned-route list passes WarPlan_TargetSiro_Test, 1 when only a sea-list castle does, and 0
// otherwise. 255 means "not yet set", and a set mark is never overwritten, so the sea pass runs
// last: a province reached both by land and by sea keeps 2.
void WarPlan_KuniMarks_Build(uint8_t clan, std::span<uint8_t> marks)
{
    const int32_t n = static_cast<int32_t>(std::min<size_t>(marks.size(), KUNI_COUNT));
    List_U8_Fill(marks, 255, n);
    auto pass = [&](int16_t s, uint8_t mark) {
        if (!Siro_IsValid(s)) return;
        const uint8_t p = g_Siro[s].kuni;
        if (p < n && marks[p] == 255 && WarPlan_TargetSiro_Test(clan, s)) marks[p] = mark;
    };
    // The clan's own castles are read up to the first -1 or CW_SIRO_MAX entries, whichever comes
    // first.
    for (int i = 0; i < CW_SIRO_MAX && g_CommandWork.siroListA[i] != -1; ++i) pass(g_CommandWork.siroListA[i], 2);
    List_Each(BORDER_LAND_FIRST, BORDER_SEA_FIRST, [&](int16_t s) { pass(s, 2); });
    List_Each(BORDER_HAIJOU_FIRST, BORDER_END, [&](int16_t s) { pass(s, 2); });
    List_Each(BORDER_SEA_FIRST, BORDER_HAIJOU_FIRST, [&](int16_t s) { pass(s, 1); });
    // Provinces that no pass reached turn from 255 to 0.
    for (int32_t p = 0; p < n; ++p) {
        if (marks[p] == 255) marks[p] = 0;
    }
}

void WarPlan_KuniSiroCandidates_Build(uint8_t clan, uint8_t kuni, std::span<int16_t> out, uint8_t mode)
{
    // The whole span is cleared to -1, but at most 30 castles are written into it.
    const int32_t cap = static_cast<int32_t>(std::min<size_t>(out.size(), kKuniCastles));
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    // Any mode other than 1 or 2, or an out-of-range province, leaves the list all -1. Mode 1
    // keeps only castles with minato >= 0; mode 2 takes every castle that passes the target test.
    if ((mode != 1 && mode != 2) || kuni >= KUNI_COUNT) return;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Get(kuni, &first, &end);
    int32_t at = 0;
    // The province's castle range is walked in ascending number, stopping once the cap is filled.
    for (int16_t s = first; s < end && at < cap; ++s) {
        if (mode == 1 && g_Siro[s].minato < 0) continue;
        if (WarPlan_TargetSiro_Test(clan, s)) out[at++] = s;
    }
}

// The castle is put alone in a 30-entry list filled with -1. If SiroList_SeaPort_Keep empties that
// slot, the result is 0 and no staging search runs. Otherwise the result is 1 when
// WarPlan_WaterStaging_Find over the castle's province returns a castle.
int WarPlan_SiroReach_Test(int16_t castle, uint8_t clan)
{
    if (!Siro_IsValid(castle)) return 0;
    int16_t heads[kKuniCastles];
    List_S16_Fill(heads, -1, kKuniCastles);
    heads[0] = castle;
    SiroList_SeaPort_Keep(1, heads);
    if (heads[0] == -1) return 0;
    return WarPlan_WaterStaging_Find(g_Siro[castle].kuni, clan, castle) != -1 ? 1 : 0;
}

void WarPlan_ReachableSiro_Filter(uint8_t clan, std::span<int16_t> list)
{
    // Only the first 10 entries are examined. The kept ones are packed forward in their order, the
    // rest of those 10 become -1, and entries past 10 are left as they are.
    const size_t n = std::min<size_t>(list.size(), 10);
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const int16_t s = list[i];
        if (s != -1 && WarPlan_SiroReach_Test(s, clan)) list[at++] = s;
    }
    for (size_t i = at; i < n; ++i) list[i] = -1;
}

void WarPlan_ClanBorderSiro_List(uint8_t, uint8_t owner, std::span<int16_t> out)
{
    const int32_t cap = static_cast<int32_t>(std::min<size_t>(out.size(), SIRO_COUNT));
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    int32_t at = 0;
    // Castles from all three border lists are taken in list order, land then sea then abandoned
    // routes, when their owner's index equals owner.
    Border_Each([&](int16_t s) {
        if (at < cap && Siro_IsValid(s) && Clan_Index(g_Siro[s].ownerClan) == owner) out[at++] = s;
    });
}

void WarPlan_BorderClans_Filter(std::span<uint8_t> clans)
{
    const size_t size = std::min<size_t>(clans.size(), CLAN_COUNT);
    size_t n = 0;
    // Only the first n entries are examined, n being the count of non-255 entries, so the clans
    // must already stand packed at the front.
    for (size_t i = 0; i < size; ++i) n += clans[i] != 255;
    bool owns[CLAN_COUNT] = {};
    // owns marks every clan that holds at least one castle in any border list.
    Border_Each([&](int16_t s) {
        if (!Siro_IsValid(s)) return;
        const int owner = Clan_Index(g_Siro[s].ownerClan);
        if (owner < CLAN_COUNT) owns[owner] = true;
    });
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = clans[i];
        if (c < CLAN_COUNT && owns[c]) clans[at++] = c;
    }
    for (size_t i = at; i < size; ++i) clans[i] = 255;
}

void WarPlan_BorderList_Filter(uint8_t, std::span<int16_t> list)
{
    bool on[SIRO_COUNT];
    Border_Marks(on);
    const size_t n = std::min<size_t>(list.size(), SIRO_COUNT);
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const int16_t s = list[i];
        // Reading stops at the first -1. An entry is kept when it is a valid castle marked by
        // Border_Marks, and the tail up to n is reset to -1.
        if (s == -1) break;
        if (Siro_IsValid(s) && on[s]) list[at++] = s;
    }
    for (size_t i = at; i < n; ++i) list[i] = -1;
}

void SiroList_Pack(std::span<int16_t> list)
{
    SiroList_PackN(static_cast<int16_t>(std::min<size_t>(list.size(), SIRO_COUNT)), list);
}

void SiroList_PackN(int16_t count, std::span<int16_t> list)
{
    const size_t size = std::min<size_t>(list.size(), SIRO_COUNT);
    // A negative count compacts nothing and clears the whole list. Example: count 3 over
    // {5,-1,7,9} packs 5 and 7 forward and then fills from index 2 onward, giving {5,7,-1,-1}.
    const size_t n = count < 0 ? 0 : std::min<size_t>(static_cast<size_t>(count), size);
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        if (list[i] != -1) list[at++] = list[i];
    }
    for (size_t i = at; i < size; ++i) list[i] = -1;
}
