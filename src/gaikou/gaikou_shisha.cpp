// Envoys: who may be sent, which clans and groups an envoy reaches from where he stands, the
// filters over envoy, clan and group lists, and what the envoy, his retainers and his head
// gain after a command.
#include <cstring>

#include "gaikou/gaikou_internal.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// The reach cache: per clan the provinces it owns a castle in or next to, computed once
// within an open scope.
int s_cacheDepth = 0;
// Per clan, 1 once s_clanReach holds that clan's reach for the current scope.
// Gaikou_ReachCache_Begin zeroes these flags only when the outermost scope opens.
uint8_t s_clanCached[CLAN_COUNT];
// One row per clan, one column per province: 1 where the clan owns a castle in that province or in
// a province next to it.
uint8_t s_clanReach[CLAN_COUNT][KUNI_COUNT];

// Works in two passes: first mark each province holding a castle whose ownerClan equals clan, then
// mark every marked province and all its rinkoku neighbours. Castles with kuni out of range and
// neighbour entries of KUNI_COUNT or more are ignored. Example: a clan whose only castles are in
// province 3, with neighbours 2 and 4, ends with reach[2], reach[3] and reach[4] set to 1 and
// every other entry 0.
void Reach_Compute(uint8_t clan, uint8_t* reach)
{
    std::memset(reach, 0, KUNI_COUNT);
    uint8_t owned[KUNI_COUNT] = {};
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (static_cast<uint8_t>(s.ownerClan) == clan && s.kuni < KUNI_COUNT) owned[s.kuni] = 1;
    }
    for (int q = 0; q < KUNI_COUNT; ++q) {
        if (!owned[q]) continue;
        reach[q] = 1;
        for (uint8_t n : g_Kuni[q].rinkoku) {
            if (n < KUNI_COUNT) reach[n] = 1;
        }
    }
}

// A general stands in the province of the first castle of his home; what an invalid castle maps to
// is left to Siro_Kuni_Get.
int16_t Busho_StandKuni(int16_t busho)
{
    return Siro_Kuni_Get(Busho_HomeFirstCastle_Get(busho));
}

// The province where the clan's head stands, 255 for none.
uint8_t Head_Kuni(uint8_t clan)
{
    const int16_t h = Gaikou_Head(clan);
    if (!Busho_IsValid(h)) return KUNI_NONE;
    return static_cast<uint8_t>(Busho_StandKuni(h));
}

// An envoy reaches the target clan when he stands in the same province as his own clan's head,
// whatever the target, or in a province covered by the target clan's reach.
uint8_t Envoy_Reaches(uint8_t headKuni, int16_t envoy, uint8_t target)
{
    const uint8_t k = static_cast<uint8_t>(Busho_StandKuni(envoy));
    return (k == headKuni || Daimyouke_KuniReach_Test(target, k)) ? 1 : 0;
}

// Same rule as Envoy_Reaches, with the group's castle reach in place of a clan's.
uint8_t Envoy_ReachesGroup(uint8_t headKuni, int16_t envoy, int16_t group)
{
    const uint8_t k = static_cast<uint8_t>(Busho_StandKuni(envoy));
    return (k == headKuni || BushoGroup_KuniReach_Test(group, k)) ? 1 : 0;
}

// The head's province comes from the clan of the first entry alone and is then used for every
// envoy in the list. An empty list or an invalid first entry gives KUNI_NONE.
uint8_t Envoy_HeadKuni(std::span<const int16_t> envoys)
{
    if (envoys.empty() || !Busho_IsValid(envoys[0])) return KUNI_NONE;
    return Head_Kuni(static_cast<uint8_t>(g_Busho[envoys[0]].clan));
}

}  // namespace

// Scopes nest by counting, and only the outermost Begin clears the flags, so inner scopes reuse
// the reach the outer one computed. While any scope is open, castle changes made after a clan is
// cached are not seen, so every Begin needs its End.
void Gaikou_ReachCache_Begin()
{
    if (s_cacheDepth++ == 0) std::memset(s_clanCached, 0, sizeof s_clanCached);
}

void Gaikou_ReachCache_End()
{
    // An End with no open scope leaves the depth at zero instead of going negative.
    if (s_cacheDepth > 0) --s_cacheDepth;
}

// Fills out with -1 first so unused slots read as the end of the list, then walks the clan's
// generals in index order. Skips inactive generals, those with a nonzero ryouyou or a yorioya set,
// outsiders, the clan head, the next heir and anyone whose acted flag is 1. Once out is full,
// further candidates are dropped; an out-of-range clan leaves the list all -1.
void Gaikou_Shisha_Candidates(uint8_t clan, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    if (clan >= CLAN_COUNT) return;
    const int16_t head = g_Daimyouke[clan].toushu;
    const int16_t heir = Daimyouke_NextHeir_Get(clan);
    size_t n = 0;
    for (int16_t j = Busho_ClanNext_Find(0, clan); j < BUSHO_COUNT && n < out.size();
         j = Busho_ClanNext_Find(j + 1, clan)) {
        const Busho& b = g_Busho[j];
        if (!Busho_Active_Test(j)) continue;
        if (b.ryouyou != 0 || b.yorioya != -1) continue;
        if (Busho_Outsider_Test(j)) continue;
        if (j == head || j == heir || b.acted == 1) continue;
        out[n++] = j;
    }
}

uint8_t Daimyouke_KuniReach_Test(uint8_t clan, uint8_t kuni)
{
    if (clan >= CLAN_COUNT || kuni >= KUNI_COUNT) return 0;
    // Inside a cache scope each clan's reach is computed at most once; outside one it is
    // recomputed into a stack buffer on every call.
    if (s_cacheDepth > 0) {
        if (!s_clanCached[clan]) {
            Reach_Compute(clan, s_clanReach[clan]);
            s_clanCached[clan] = 1;
        }
        return s_clanReach[clan][kuni];
    }
    uint8_t reach[KUNI_COUNT];
    Reach_Compute(clan, reach);
    return reach[kuni];
}

// Never cached. Returns 1 as soon as a group castle lies in kuni itself; otherwise checks whether
// kuni is a neighbour of any province holding a group castle. Example: with group castles only in
// provinces 5 and 7, kuni 6 gives 1 only if 6 is in the rinkoku of 5 or 7.
uint8_t BushoGroup_KuniReach_Test(int16_t group, uint8_t kuni)
{
    if (!Group_IsValid(group) || kuni >= KUNI_COUNT) return 0;
    uint8_t owned[KUNI_COUNT] = {};
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.ownerGroup != group || s.kuni >= KUNI_COUNT) continue;
        if (s.kuni == kuni) return 1;
        owned[s.kuni] = 1;
    }
    for (int q = 0; q < KUNI_COUNT; ++q) {
        if (!owned[q]) continue;
        for (uint8_t n : g_Kuni[q].rinkoku) {
            if (n == kuni) return 1;
        }
    }
    return 0;
}

// The head's province is taken from the envoy's own clan; an invalid envoy reaches nothing.
uint8_t Gaikou_Shisha_Reach_Test(uint8_t clan, int16_t envoy)
{
    if (!Busho_IsValid(envoy)) return 0;
    return Envoy_Reaches(Head_Kuni(static_cast<uint8_t>(g_Busho[envoy].clan)), envoy, clan);
}

uint8_t Gaikou_Shisha_GroupReach_Test(int16_t group, int16_t envoy)
{
    if (!Busho_IsValid(envoy)) return 0;
    return Envoy_ReachesGroup(Head_Kuni(static_cast<uint8_t>(g_Busho[envoy].clan)), envoy, group);
}

// Compacts in place: valid envoys that reach the clan move to the front in their old order, and
// the slots they vacated, up to the old -1 terminator, become -1. Example: {4, 9, 12, -1} where
// only 9 reaches gives {9, -1, -1, -1}.
void Gaikou_Shisha_FilterByReach(uint8_t clan, std::span<int16_t> envoys)
{
    const uint8_t headKuni = Envoy_HeadKuni(envoys);
    size_t n = 0;
    for (size_t i = 0; i < envoys.size() && envoys[i] != -1; ++i) {
        if (Busho_IsValid(envoys[i]) && Envoy_Reaches(headKuni, envoys[i], clan)) envoys[n++] = envoys[i];
    }
    for (size_t i = n; i < envoys.size() && envoys[i] != -1; ++i) envoys[i] = -1;
}

// Leaves the source list unchanged: matches are copied into out, which is first filled with -1,
// and matches past out's size are dropped.
void Gaikou_Shisha_CopyByReach(uint8_t clan, std::span<const int16_t> envoys, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    const uint8_t headKuni = Envoy_HeadKuni(envoys);
    size_t n = 0;
    for (size_t i = 0; i < envoys.size() && envoys[i] != -1 && n < out.size(); ++i) {
        if (Busho_IsValid(envoys[i]) && Envoy_Reaches(headKuni, envoys[i], clan)) out[n++] = envoys[i];
    }
}

void Gaikou_Shisha_FilterByGroupReach(int16_t group, std::span<int16_t> envoys)
{
    const uint8_t headKuni = Envoy_HeadKuni(envoys);
    size_t n = 0;
    for (size_t i = 0; i < envoys.size() && envoys[i] != -1; ++i) {
        if (Busho_IsValid(envoys[i]) && Envoy_ReachesGroup(headKuni, envoys[i], group)) envoys[n++] = envoys[i];
    }
    for (size_t i = n; i < envoys.size() && envoys[i] != -1; ++i) envoys[i] = -1;
}

// Collects the distinct provinces of the listed clans' main castles into out, in first-seen order,
// with 255 in the unused slots. A clan value of 255 ends the input; out-of-range clans and clans
// with no honjou are skipped. Example: main castles in provinces 3, 3 and 8 give {3, 8, 255, ...}.
void Daimyouke_HonjouKuni_List(std::span<const uint8_t> clans, std::span<uint8_t> out)
{
    List_U8_Fill(out, 255, static_cast<int32_t>(out.size()));
    size_t n = 0;
    for (uint8_t c : clans) {
        if (c == 255) break;
        if (c >= CLAN_COUNT || g_Daimyouke[c].honjou == -1) continue;
        const uint8_t k = Siro_Kuni_Get(g_Daimyouke[c].honjou);
        bool seen = false;
        for (size_t i = 0; i < n; ++i) seen = seen || out[i] == k;
        if (!seen && n < out.size()) out[n++] = k;
    }
}

// Keeps, in place, the clans whose main castle lies in kuni, then writes 255 into every later slot
// up to the end of the span.
void Daimyouke_List_FilterByKuni(std::span<uint8_t> clans, uint8_t kuni)
{
    size_t n = 0;
    for (size_t i = 0; i < clans.size() && clans[i] != 255; ++i) {
        const uint8_t c = clans[i];
        if (c < CLAN_COUNT && Siro_Kuni_Get(g_Daimyouke[c].honjou) == kuni) clans[n++] = c;
    }
    for (size_t i = n; i < clans.size(); ++i) clans[i] = 255;
}

// A clan stays if at least one envoy reaches it; the inner loop stops at the first envoy that
// does. The head's province is taken once, from the first envoy, and the tail is cleared up to the
// old 255 terminator.
void Daimyouke_List_FilterByReach(std::span<uint8_t> clans, std::span<const int16_t> envoys)
{
    const uint8_t headKuni = Envoy_HeadKuni(envoys);
    size_t n = 0;
    for (size_t i = 0; i < clans.size() && clans[i] != 255; ++i) {
        bool reached = false;
        for (size_t e = 0; e < envoys.size() && envoys[e] != -1 && !reached; ++e) {
            reached = Busho_IsValid(envoys[e]) && Envoy_Reaches(headKuni, envoys[e], clans[i]);
        }
        if (reached) clans[n++] = clans[i];
    }
    for (size_t i = n; i < clans.size() && clans[i] != 255; ++i) clans[i] = 255;
}

// Works like Daimyouke_HonjouKuni_List, over each group's homeCastle, with -1 ending the input and
// 255 filling out.
void BushoGroup_HomeKuni_List(std::span<const int16_t> groups, std::span<uint8_t> out)
{
    List_U8_Fill(out, 255, static_cast<int32_t>(out.size()));
    size_t n = 0;
    for (int16_t g : groups) {
        if (g == -1) break;
        if (!Group_IsValid(g) || g_BushoGroup[g].homeCastle == -1) continue;
        const uint8_t k = Siro_Kuni_Get(g_BushoGroup[g].homeCastle);
        bool seen = false;
        for (size_t i = 0; i < n; ++i) seen = seen || out[i] == k;
        if (!seen && n < out.size()) out[n++] = k;
    }
}

// Keeps the groups whose home castle lies in kuni and sets every later slot to -1 up to the end of
// the span.
void BushoGroup_List_FilterByKuni(std::span<int16_t> groups, uint8_t kuni)
{
    size_t n = 0;
    for (size_t i = 0; i < groups.size() && groups[i] != -1; ++i) {
        const int16_t g = groups[i];
        if (Group_IsValid(g) && Siro_Kuni_Get(g_BushoGroup[g].homeCastle) == kuni) groups[n++] = g;
    }
    for (size_t i = n; i < groups.size(); ++i) groups[i] = -1;
}

// The group form of Daimyouke_List_FilterByReach: a group stays when any envoy reaches it by
// Envoy_ReachesGroup.
void BushoGroup_List_FilterByReach(std::span<int16_t> groups, std::span<const int16_t> envoys)
{
    const uint8_t headKuni = Envoy_HeadKuni(envoys);
    size_t n = 0;
    for (size_t i = 0; i < groups.size() && groups[i] != -1; ++i) {
        bool reached = false;
        for (size_t e = 0; e < envoys.size() && envoys[e] != -1 && !reached; ++e) {
            reached = Busho_IsValid(envoys[e]) && Envoy_ReachesGroup(headKuni, envoys[e], groups[i]);
        }
        if (reached) groups[n++] = groups[i];
    }
    for (size_t i = n; i < groups.size() && groups[i] != -1; ++i) groups[i] = -1;
}

// The envoy and each of his yoriki gain 1 政治 only on a roll of 9 from Rand_Mod(10), and the clan
// head only on 18 from Rand_Mod(19). Experience always grows by a roll: Rand_Mod(5) for the envoy,
// Rand_Mod(3) for each yoriki and Rand_Mod(2) for the head, each capped at 65535. The yoriki list
// ends at its first -1.
void Gaikou_Shisha_Gain(int16_t envoy)
{
    if (!Busho_IsValid(envoy)) return;
    Busho& e = g_Busho[envoy];
    // 政治 rises to 255 here (ability readers take 251..255 as they come).
    if (Rand_Mod(10) == 9) Sat_U8_AddCap(e.seiji, 1, 255);
    for (int16_t y : e.yoriki) {
        if (y == -1) break;
        if (Busho_IsValid(y) && Rand_Mod(10) == 9) Sat_U8_AddCap(g_Busho[y].seiji, 1, 255);
    }
    // The head is looked up from the envoy's clan; an invalid head gains neither 政治 nor
    // experience.
    const int16_t head = Gaikou_Head(static_cast<uint8_t>(e.clan));
    if (Busho_IsValid(head) && Rand_Mod(19) == 18) Sat_U8_AddCap(g_Busho[head].seiji, 1, 255);
    Sat_U16_AddCap(e.experience, Rand_Mod(5), 65535);
    for (int16_t y : e.yoriki) {
        if (y == -1) break;
        if (Busho_IsValid(y)) Sat_U16_AddCap(g_Busho[y].experience, Rand_Mod(3), 65535);
    }
    if (Busho_IsValid(head)) Sat_U16_AddCap(g_Busho[head].experience, Rand_Mod(2), 65535);
}
