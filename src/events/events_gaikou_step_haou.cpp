// Update step 6, sub-steps 1 to 5: a clan far stronger than its rivals becomes a hegemon,
// for the whole country (slot 0) or for one region (slots 1..9), and the clans around it
// form a coalition against it until it falls, outgrows them or time wears it out.
#include <algorithm>

#include "events/events_gaikou_step.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "turn/koushin.h"

namespace {

// Picks hegemons by castle value, one for the whole country in slot 0 and one per region in slots
// 1 to kSlots - 1, and builds each one's coalition. Candidates around the hegemon give a strength
// ratio, Haou_Members_Choose admits clans against it, and Haou_Coalition_Form marks them and
// rewrites relations. A slot's state is g_SysData.haou (1 active, 0 free), g_SysData.haouTurns and
// the hegemon list, which Slot_Ends clears along with the members' marks. The regional appear step
// reads s_Ended, written by Gaikou_ChihouHaouLost_Sub.
constexpr int kSlots = 10;

int64_t V(uint8_t clan) { return clan < CLAN_COUNT ? std::max<int32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan), 0) : 0; }

uint8_t KindOf(uint8_t a, uint8_t b) { return g_Daimyouke[a].gaikou[b].kind; }

int32_t Standing(uint8_t c) { return g_Daimyouke[c].repBase + g_Daimyouke[c].repBonus; }

// Read as signed, so the reset value 255 reads as -1.
int32_t Turns(uint8_t slot) { return static_cast<int8_t>(g_SysData.haouTurns[slot]); }

void Slot_Reset(uint8_t slot, uint8_t* haouList)
{
    g_SysData.haou[slot] = 0;
    g_SysData.haouTurns[slot] = 255;
    haouList[slot] = 255;
}

void Members_Release(uint8_t slot)
{
    for (Daimyouke& d : g_Daimyouke) {
        if (d.houimou[slot].mark == 1) d.houimou[slot] = {255, 0};
    }
}

// Forms the coalition of the new hegemon: 1 when it has members, else the slot is reset.
uint8_t Coalition_Gather(uint8_t s, uint8_t slot, uint8_t* haouList)
{
    uint8_t cand[CLAN_COUNT];
    Haou_Candidates_Get(s, cand);
    const int32_t ratio = Haou_CandidateRatio_Get(s, cand);
    uint8_t members[CLAN_COUNT];
    Haou_Members_Choose(s, ratio, members, slot);
    // An empty coalition undoes the appearance: the slot is reset and 0 tells the caller nothing
    // formed.
    if (members[0] == 255) {
        Slot_Reset(slot, haouList);
        return 0;
    }
    Haou_Coalition_Form(s, slot, members);
    return 1;
}

// The hegemony of the slot ends: the hegemon is gone or landless, outgrew its coalition,
// or time wore it out.
uint8_t Slot_Ends(uint8_t slot, uint8_t* haouList)
{
    const uint8_t h = haouList[slot];
    bool ends = !Gaikou_Clan_Live(h) || Gaikou_Clan_Landless(h);
    if (!ends) {
        int64_t sum = 0;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (g_Daimyouke[c].houimou[slot].mark == 1) sum += V(static_cast<uint8_t>(c));
        }
        // For example, a hegemon worth 2100 against members worth 1000 in all has outgrown them.
        ends = V(h) > 2 * sum;
    }
    // With R from Rand_Mod(100), at 10 turns the slot ends when R is below 20; at 5 turns, 20 > R
    // + 20 needs R below 0.
    if (!ends) ends = 4 * Turns(slot) > Rand_Mod(100) + 20;
    if (!ends) return 0;
    Slot_Reset(slot, haouList);
    Members_Release(slot);
    return 1;
}

GaikouNewsQueue s_News;
// Regions whose hegemony Gaikou_ChihouHaouLost_Sub ended this update; Haou_Chihou_Appear skips
// them while the national hegemony stands.
uint8_t s_Ended[kSlots];
// The hegemon list as it was before Haou_Chihou_Vanish resets slots to 255, so the vanish news can
// still name the fallen clan.
uint8_t s_HaouCopy[kSlots];

int Announce_Regions(const uint8_t* regions, const uint8_t* names, uint8_t kind)
{
    if (g_AppState.subStep == 0) {
        GaikouNews_Clear(s_News);
        for (int i = 0; i < kSlots && regions[i] != 255; ++i) {
            const uint8_t r = regions[i];
            // names[r] is the clan named in region r's news, and the region is the one
            // highlighted.
            GaikouNews_Add(s_News, {kind, 0, names[r], 0, GAIKOULIGHT_REGION, r});
        }
        if (s_News.count == 0) return 1;
        g_AppState.subStep = 4;
    }
    return GaikouNews_Show(s_News);
}

}  // namespace

uint8_t Daimyouke_InChihou_Test(uint8_t clan, uint8_t region)
{
    int16_t first = 0, end = 0;
    Chihou_SiroRange_Get(region, CHIHOU_SCHEME_A, &first, &end);
    for (int16_t s = first; s < end && s < SIRO_COUNT; ++s) {
        if (Clan_Index(g_Siro[s].ownerClan) == clan) return 1;
    }
    return 0;
}

void Haou_Candidates_Get(uint8_t hegemon, std::span<uint8_t> list)
{
    List_U8_Fill(list, 255, static_cast<int32_t>(list.size()));
    if (hegemon >= CLAN_COUNT) return;
    int16_t castles[SIRO_COUNT];
    Daimyouke_SiroList_Get(hegemon, castles);
    uint8_t near[CLAN_COUNT];
    Siro_List_NeighbourClans_Get(castles, near);
    size_t n = 0;
    for (int i = 0; i < CLAN_COUNT && near[i] != 255 && n < list.size(); ++i) {
        const uint8_t q = near[i];
        if (q >= CLAN_COUNT) continue;
        const uint8_t k = KindOf(hegemon, q);
        // Only neighbours by castle with no tie or at war with the hegemon are candidates.
        if (k == KANKEI_NASHI || k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI) list[n++] = q;
    }
}

int32_t Haou_CandidateRatio_Get(uint8_t hegemon, std::span<const uint8_t> list)
{
    // The candidates' total value as a percentage of the hegemon's, e.g. 300 and 200 against 1000
    // give 50; 0 when the hegemon is worth nothing.
    const int64_t own = V(hegemon);
    if (own == 0) return 0;
    int64_t sum = 0;
    for (uint8_t c : list) {
        if (c == 255) break;
        sum += V(c);
    }
    return static_cast<int32_t>(std::min<int64_t>(sum * 100 / own, INT32_MAX));
}

uint8_t Haou_Member_Test(uint8_t s, uint8_t q, int32_t ratio, uint8_t k, uint8_t slot)
{
    const GaikouEntry& e = g_Daimyouke[s].gaikou[q];
    int32_t bonus = 0;
    // A marriage raises the bar by 50 in a region; nationally, by 50 for no tie and by 100 for the
    // other kinds.
    if (e.konin != 0) bonus = slot == 0 ? (k == KANKEI_NASHI ? 50 : 100) : 50;
    int32_t add = 0;
    int64_t times = 0;
    switch (k) {
    case KANKEI_NASHI: add = 50; times = 2; break;
    case KANKEI_FUSEN: add = 100; times = 2; break;
    case KANKEI_JUUZOKU: add = 150; times = 2; break;
    case KANKEI_SHINJUU: add = 200; times = 3; break;
    case KANKEI_SHUSUJI: add = 250; times = 3; break;
    default: return 0;
    }
    // Joins when ratio exceeds the hegemon's kankei toward q plus add and bonus, and the hegemon
    // is worth less than times q's value. For example, KANKEI_FUSEN with kankei 30 and no marriage
    // needs a ratio above 130 and a hegemon under twice q's value.
    return static_cast<uint8_t>(ratio > e.kankei + add + bonus && V(s) < times * V(q));
}

void Haou_Members_Choose(uint8_t s, int32_t ratio, std::span<uint8_t> members, uint8_t slot)
{
    List_U8_Fill(members, 255, static_cast<int32_t>(members.size()));
    if (s >= CLAN_COUNT || slot >= kSlots) return;
    uint8_t near[CLAN_COUNT];
    Daimyouke_NeighbourClans_Get(s, near);
    const int32_t size = static_cast<int32_t>(members.size());
    // Clans 0 to 100 are weighed here and clan 101 after the loop; in a regional slot a clan must
    // hold a castle in that region.
    for (int q = 0; q <= 100; ++q) {
        const uint8_t cq = static_cast<uint8_t>(q);
        if (cq == s || !Gaikou_Clan_Live(cq)) continue;
        if (slot != 0 && !Daimyouke_InChihou_Test(cq, slot)) continue;
        const uint8_t k = KindOf(s, cq);
        bool joins = false;
        switch (k) {
        // A clan with no tie must also border the hegemon, while clans at war with it always join.
        case KANKEI_NASHI: joins = List_U8_Contains(near, cq, CLAN_COUNT) && Haou_Member_Test(s, cq, ratio, k, slot); break;
        case KANKEI_KOUSEN:
        case KANKEI_SHUKUTEKI: joins = true; break;
        case KANKEI_FUSEN:
        case KANKEI_JUUZOKU:
        case KANKEI_SHINJUU:
        case KANKEI_SHUSUJI: joins = Haou_Member_Test(s, cq, ratio, k, slot); break;
        default: break;
        }
        if (joins) List_U8_Append(members, cq, size);
    }
    // The Honganji joins only while it stands and is not the hegemon itself.
    constexpr uint8_t kHonganji = 101;
    if (s == kHonganji || !Gaikou_Clan_Live(kHonganji)) return;
    const uint8_t k = KindOf(s, kHonganji);
    // Nationally, clan 101 joins unless it is the hegemon's military ally; in a region, it must
    // hold a castle there and be at war with the hegemon.
    const bool joins = slot == 0 ? k != KANKEI_GUNJI
                                 : Daimyouke_InChihou_Test(kHonganji, slot) && (k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI);
    if (joins) List_U8_Append(members, kHonganji, size);
}

void Haou_Coalition_Form(uint8_t s, uint8_t slot, std::span<const uint8_t> members)
{
    if (s >= CLAN_COUNT || slot >= kSlots) return;
    uint8_t near[CLAN_COUNT];
    Daimyouke_NeighbourClans_Get(s, near);
    size_t n = 0;
    while (n < members.size() && members[n] != 255) ++n;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t m = members[i];
        if (m >= CLAN_COUNT) continue;
        // Each member is marked for this slot and faces the hegemon at war if it borders it,
        // otherwise with no tie.
        g_Daimyouke[m].houimou[slot] = {s, 1};
        Gaikou_Kind_SetBoth(s, m, List_U8_Contains(near, m, CLAN_COUNT) ? KANKEI_KOUSEN : KANKEI_NASHI);
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const uint8_t a = members[i], b = members[j];
            if (a >= CLAN_COUNT || b >= CLAN_COUNT) continue;
            switch (KindOf(a, b)) {
            case KANKEI_NASHI:
                // KANKEI_NASHI becomes KANKEI_FUSEN, or KANKEI_GUNJI when clan 101 is in the pair,
                // only when neither has a KANKEI_MEISHU partner; wars between members end.
                if (Daimyouke_KankeiPartner_Find(a, KANKEI_MEISHU) == 255 && Daimyouke_KankeiPartner_Find(b, KANKEI_MEISHU) == 255) {
                    Gaikou_Kind_SetBoth(a, b, (a == 101 || b == 101) ? KANKEI_GUNJI : KANKEI_FUSEN);
                }
                break;
            case KANKEI_KOUSEN:
            case KANKEI_SHUKUTEKI: Gaikou_Kind_SetBoth(a, b, KANKEI_NASHI); break;
            case KANKEI_FUSEN: Gaikou_Kind_SetBoth(a, b, KANKEI_GUNJI); break;
            default: break;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const uint8_t a = members[i], b = members[j];
            // A member with no tie to the hegemon goes to war with it when its military ally
            // already fights it; this is one pass in list order, so a change is seen only by later
            // pairs.
            if (a >= CLAN_COUNT || b >= CLAN_COUNT || KindOf(a, b) != KANKEI_GUNJI) continue;
            if (KindOf(a, s) == KANKEI_KOUSEN && KindOf(b, s) == KANKEI_NASHI) Gaikou_Kind_SetBoth(b, s, KANKEI_KOUSEN);
            if (KindOf(b, s) == KANKEI_KOUSEN && KindOf(a, s) == KANKEI_NASHI) Gaikou_Kind_SetBoth(a, s, KANKEI_KOUSEN);
        }
    }
}

uint8_t Haou_Zenkoku_Appear(uint8_t* haouList)
{
    if (g_SysData.haou[0] != 0) return 0;
    const uint8_t s = Daimyouke_Strongest_Get();
    if (s >= CLAN_COUNT) {
        haouList[0] = 255;
        return 0;
    }
    // The strongest other living clan; with none, vt stays 0.
    uint8_t t = 255;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const uint8_t cc = static_cast<uint8_t>(c);
        if (cc == s || !Gaikou_Clan_Live(cc)) continue;
        if (t == 255 || V(cc) > V(t)) t = cc;
    }
    const int64_t vs = V(s), vt = t == 255 ? 0 : V(t);
    const int64_t b = Standing(s);
    const int64_t hi = vs * (75 + b) / 100;
    const int64_t lo = vs * (125 - b) / 100;
    // For example, a value of 1000 and standing 5 give hi 800 and lo 1200, so vt must lie above
    // 120 and below 400, and the Rand_Percent_Check(10) roll must pass.
    if (!(2 * vt < hi && 10 * vt > lo && Rand_Percent_Check(10))) {
        haouList[0] = 255;
        return 0;
    }
    g_SysData.haou[0] = 1;
    g_SysData.haouTurns[0] = 0;
    haouList[0] = s;
    return Coalition_Gather(s, 0, haouList);
}

uint8_t Haou_Zenkoku_Vanish(uint8_t* haouList)
{
    if (g_SysData.haou[0] != 1) return 0;
    return Slot_Ends(0, haouList);
}

void Haou_Chihou_Appear(const uint8_t* ended, uint8_t* haouList, uint8_t* announce)
{
    for (uint8_t r = 1; r < kSlots; ++r) {
        // A region ended this update for the national hegemon's presence gets no new hegemon while
        // the national hegemony stands.
        if (g_SysData.haou[0] == 1 && List_U8_Contains(std::span(ended, kSlots), r, kSlots)) continue;
        if (g_SysData.haou[r] != 0) continue;
        int64_t sums[CLAN_COUNT] = {};
        int16_t first = 0, end = 0;
        Chihou_SiroRange_Get(r, CHIHOU_SCHEME_A, &first, &end);
        for (int16_t c = first; c < end && c < SIRO_COUNT; ++c) {
            const int owner = Clan_Index(g_Siro[c].ownerClan);
            if (owner < CLAN_COUNT) sums[owner] += std::max<int32_t>(Siro_Value_Get(c), 0);
        }
        uint8_t s = 255;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            // The strongest clan by its castles in the region, ties going to the lower index; a
            // member of the national coalition cannot become a regional hegemon.
            if (Gaikou_Clan_Live(static_cast<uint8_t>(c)) && (s == 255 || sums[c] > sums[s])) s = static_cast<uint8_t>(c);
        }
        if (s == 255 || g_Daimyouke[s].houimou[0].mark == 1) continue;
        uint8_t t = 255;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (c != s && Gaikou_Clan_Live(static_cast<uint8_t>(c)) && (t == 255 || sums[c] > sums[t])) t = static_cast<uint8_t>(c);
        }
        const int64_t f = 125 - Standing(s);
        const int64_t st = t == 255 ? 0 : sums[t];
        const int64_t vt = t == 255 ? 0 : V(t);
        // Scaled by f = 125 - standing, either the regional value must exceed twice the
        // runner-up's or the total must exceed 1.5 times the runner-up's total; e.g. standing 25
        // gives f 100, and 500 against 240 in the region qualifies.
        const bool qualifies = sums[s] * f / 100 > 2 * st || V(s) * f / 100 > vt * 3 / 2;
        if (!qualifies) continue;
        if (!Rand_Percent_Check(10)) {
            haouList[r] = 255;
            continue;
        }
        g_SysData.haou[r] = 1;
        g_SysData.haouTurns[r] = 0;
        haouList[r] = s;
        // A region is announced only when a coalition formed and the hegemon is not the player.
        if (Coalition_Gather(s, r, haouList) && s != g_AppState.playerClan) {
            List_U8_Append(std::span(announce, kSlots), r, kSlots);
        }
    }
}

void Haou_Chihou_Vanish(uint8_t* haouList, uint8_t* announce)
{
    for (uint8_t r = 1; r < kSlots; ++r) {
        if (g_SysData.haou[r] != 1) continue;
        // Read before Slot_Ends resets the entry to 255.
        const uint8_t h = haouList[r];
        if (Slot_Ends(r, haouList) && h != g_AppState.playerClan) List_U8_Append(std::span(announce, kSlots), r, kSlots);
    }
}

void Gaikou_ChihouHaouLost_Run(uint8_t hegemon, uint8_t* ended)
{
    List_U8_Fill(std::span(ended, kSlots), 255, kSlots);
    if (g_SysData.haou[0] != 1) return;
    for (uint8_t r = 1; r < kSlots; ++r) {
        // Each active region where the national hegemon holds a castle loses its hegemony and its
        // members' marks; the hegemon list entry is left as it was.
        if (g_SysData.haou[r] == 0 || !Daimyouke_InChihou_Test(hegemon, r)) continue;
        g_SysData.haou[r] = 0;
        g_SysData.haouTurns[r] = 255;
        Members_Release(r);
        List_U8_Append(std::span(ended, kSlots), r, kSlots);
    }
}

// ---- the sub-steps

int Gaikou_HaouAppear_Step()
{
    if (g_AppState.subStep == 0) {
        GaikouNews_Clear(s_News);
        // No news when nothing formed or the player is the hegemon; returning 1 ends the sub-step
        // at once.
        if (!Haou_Zenkoku_Appear(g_HegemonList) || g_HegemonList[0] == g_AppState.playerClan) return 1;
        GaikouNews_Add(s_News, {GAIKOUMSG_HAOU_APPEAR, 0, g_HegemonList[0], 0, GAIKOULIGHT_CLAN_SIRO, 0});
        g_AppState.subStep = 4;
    }
    return GaikouNews_Show(s_News);
}

int Gaikou_HaouVanish_Step()
{
    if (g_AppState.subStep == 0) {
        GaikouNews_Clear(s_News);
        // Taken first because the vanish resets entry 0 to 255.
        const uint8_t old = g_HegemonList[0];
        if (!Haou_Zenkoku_Vanish(g_HegemonList) || old == g_AppState.playerClan || old == 255) return 1;
        GaikouNews_Add(s_News, {GAIKOUMSG_HAOU_VANISH, 0, old, 0, GAIKOULIGHT_CLAN_SIRO, 0});
        g_AppState.subStep = 4;
    }
    return GaikouNews_Show(s_News);
}

void Gaikou_ChihouHaouLost_Sub() { Gaikou_ChihouHaouLost_Run(g_HegemonList[0], s_Ended); }

int Gaikou_ChihouHaouAppear_Step()
{
    // Static so the list survives the calls spent showing the news; it is refilled only on the
    // first call.
    static uint8_t announce[kSlots];
    if (g_AppState.subStep == 0) {
        List_U8_Fill(announce, 255, kSlots);
        Haou_Chihou_Appear(s_Ended, g_HegemonList, announce);
    }
    return Announce_Regions(announce, g_HegemonList, GAIKOUMSG_HAOU_APPEAR);
}

int Gaikou_ChihouHaouVanish_Step()
{
    static uint8_t announce[kSlots];
    if (g_AppState.subStep == 0) {
        std::copy(g_HegemonList, g_HegemonList + kSlots, s_HaouCopy);
        List_U8_Fill(announce, 255, kSlots);
        Haou_Chihou_Vanish(g_HegemonList, announce);
    }
    return Announce_Regions(announce, s_HaouCopy, GAIKOUMSG_HAOU_VANISH);
}
