// Update step 6, sub-steps 6 and 7: a military ally at war with a clan its partner is not at
// war with. The player is asked whether to break the alliance or join the war; computer
// clans weigh their friends against their enemies, and the player hears of those that broke
// with him.
#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "events/events.h"
#include "events/events_gaikou_step.h"
#include "gaikou/gaikou_internal.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// Finds, for a clan, each land-holding military ally at war with a clan it is not hostile to, and
// settles each case by breaking the alliance or joining the war. Gaikou_DoumeiMismatch_Step asks
// the player about his cases one dialog at a time. It keeps the list, the current index and the
// message flag in file statics across calls, applies an answer only after its message has shown,
// and tests every later case again. Gaikou_DoumeiHaki_Step lets each computer clan decide through
// Doumei_Keep_Decide and queues news of those that broke with the player.
uint8_t KindOf(uint8_t a, uint8_t b) { return g_Daimyouke[a].gaikou[b].kind; }
bool Hostile(uint8_t k) { return k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI; }
// Castle value of a clan, with a negative sum counted as 0 and an out-of-range index as 0, so the
// 255 sentinel adds nothing.
uint64_t V(uint8_t clan) { return clan < CLAN_COUNT ? static_cast<uint64_t>(std::max<int32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan), 0)) : 0; }

uint64_t Value_Of(std::span<const uint8_t> list, size_t limit)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < list.size() && i < limit && list[i] != 255; ++i) sum += V(list[i]);
    return sum;
}

// ---- sub-step 6 state
DoumeiMismatch s_Mine[CLAN_COUNT];
int32_t s_MineAt = 0;
// Flag passed to Gaikou_Message_Show and replaced by its result; it is set to 1 before each answer
// message, and a nonzero result moves on to applying the answer.
uint8_t s_MineStart = 1;

// The first entry from the index on whose mismatch still stands; -1 when none.
int32_t Mismatch_Next(int32_t from)
{
    const uint8_t player = g_AppState.playerClan;
    // Each entry is tested again rather than trusted, because an answer applied to an earlier
    // entry can already have settled this one.
    for (int32_t i = from; i < CLAN_COUNT && s_Mine[i].ally != 255; ++i) {
        if (Doumei_Mismatch_Test(player, s_Mine[i].ally)) return i;
    }
    return -1;
}

void Question_Open(int32_t at)
{
    s_MineAt = at;
    g_AppState.subStep = 6;
    EventDialog_Reset();
    // Doumei_Answer_Apply acts only on 1 (break) and 2 (join the war), so the cleared answer
    // changes nothing.
    g_EventDialogState.answer = 0;
    g_EventDialogState.textPending = 1;
    Map_TwoClans_Highlight(g_AppState.playerClan, s_Mine[at].ally);
    Plat_Cursor_Place(400, 325);
}

GaikouNewsQueue s_Broke;

}  // namespace

void Doumei_Mismatch_List(uint8_t a, std::span<DoumeiMismatch> list)
{
    for (DoumeiMismatch& m : list) m = {255, 255};
    if (a >= CLAN_COUNT) return;
    size_t n = 0;
    for (int x = 0; x < CLAN_COUNT && n < list.size(); ++x) {
        const uint8_t cx = static_cast<uint8_t>(x);
        // Only land-holding military allies count, and the inner loop keeps just the first
        // matching enemy, which Doumei_Answer_Apply uses as the start of its own scan.
        if (KindOf(a, cx) != KANKEI_GUNJI || Gaikou_Clan_Landless(cx)) continue;
        for (int y = 0; y < CLAN_COUNT; ++y) {
            const uint8_t cy = static_cast<uint8_t>(y);
            if (Hostile(KindOf(cx, cy)) && !Hostile(KindOf(a, cy))) {
                list[n++] = {cx, cy};
                break;
            }
        }
    }
}

uint8_t Doumei_Mismatch_Test(uint8_t a, uint8_t x)
{
    if (a >= CLAN_COUNT || x >= CLAN_COUNT) return 0;
    for (int y = 0; y < CLAN_COUNT; ++y) {
        const uint8_t cy = static_cast<uint8_t>(y);
        // Unlike the listing, only living enemies count here, so a case whose enemy has fallen
        // tests as settled.
        if (Gaikou_Clan_Live(cy) && Hostile(KindOf(x, cy)) && !Hostile(KindOf(a, cy))) return 1;
    }
    return 0;
}

void Doumei_Answer_Apply(uint8_t a, DoumeiMismatch entry, uint8_t answer)
{
    const uint8_t x = entry.ally;
    if (a >= CLAN_COUNT || x >= CLAN_COUNT || entry.enemy >= CLAN_COUNT) return;
    uint8_t z[CLAN_COUNT];
    List_U8_Fill(z, 255, CLAN_COUNT);
    int32_t nz = 0;
    // Starts at the listed enemy, since lower-numbered clans did not match when the list was
    // built; z collects every living enemy of the ally that a is not fighting.
    for (int y = entry.enemy; y < CLAN_COUNT; ++y) {
        const uint8_t cy = static_cast<uint8_t>(y);
        if (Gaikou_Clan_Live(cy) && Hostile(KindOf(x, cy)) && !Hostile(KindOf(a, cy))) z[nz++] = cy;
    }
    if (answer == 1) {
        // Breaking (answer 1): the tie falls to KANKEI_FUSEN, or KANKEI_NASHI for clan 101, and a
        // marriage doubles the penalties. For example, if married, a loses 40 and 10 with x and
        // then 20 and 5 with every other living clan, while the ally's enemies first gain 5 and 2.
        const bool married = g_Daimyouke[a].gaikou[x].konin > 0;
        Gaikou_Kind_SetBoth(a, x, x == 101 ? KANKEI_NASHI : KANKEI_FUSEN);
        Gaikou_Relations_AddBoth(a, x, married ? -40 : -20, married ? -10 : -5);
        for (int i = 0; i < nz; ++i) Gaikou_Relations_AddBoth(a, z[i], 5, 2);
        for (int w = 0; w < CLAN_COUNT; ++w) {
            const uint8_t cw = static_cast<uint8_t>(w);
            if (cw == a || !Gaikou_Clan_Live(cw)) continue;
            Gaikou_Relations_AddBoth(a, cw, married ? -20 : -10, married ? -5 : -3);
        }
    } else if (answer == 2) {
        // Joining (answer 2): a goes to war with every collected enemy, gains 10 and 3 with the
        // ally and loses 10 and 2 with each enemy.
        for (int i = 0; i < nz; ++i) Gaikou_Kind_SetBoth(a, z[i], KANKEI_KOUSEN);
        Gaikou_Relations_AddBoth(a, x, 10, 3);
        for (int i = 0; i < nz; ++i) Gaikou_Relations_AddBoth(a, z[i], -10, -2);
    }
}

void Daimyouke_Friends_List(uint8_t a, std::span<uint8_t> list)
{
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), CLAN_COUNT));
    List_U8_Fill(list, 255, static_cast<int32_t>(list.size()));
    if (a >= CLAN_COUNT) return;
    for (int w = 0; w < CLAN_COUNT; ++w) {
        const uint8_t k = KindOf(a, static_cast<uint8_t>(w));
        // Kinds from KANKEI_FUSEN through KANKEI_SHUSUJI count as friends; a military ally also
        // brings every clan that holds KANKEI_MEISHU toward it.
        if (k < KANKEI_FUSEN || k > KANKEI_SHUSUJI) continue;
        List_U8_AddUnique(list, w, size);
        if (k != KANKEI_GUNJI) continue;
        for (int v = 0; v < CLAN_COUNT; ++v) {
            if (KindOf(static_cast<uint8_t>(v), static_cast<uint8_t>(w)) == KANKEI_MEISHU) List_U8_AddUnique(list, v, size);
        }
    }
}

uint8_t Doumei_Keep_Decide(uint8_t a, uint8_t x)
{
    if (a >= CLAN_COUNT || x >= CLAN_COUNT) return 1;
    uint8_t friends[CLAN_COUNT];
    Daimyouke_Friends_List(a, friends);
    const uint64_t mine = Value_Of(friends, CLAN_COUNT);
    uint8_t enemies[CLAN_COUNT];
    Daimyouke_Enemies_List(a, enemies);
    for (int y = 0; y < CLAN_COUNT; ++y) {
        if (Hostile(KindOf(x, static_cast<uint8_t>(y)))) List_U8_AddUnique(enemies, y, CLAN_COUNT);
    }
    const uint64_t theirs = Value_Of(enemies, CLAN_COUNT);
    // With R from Rand_Mod(101), this gives (R + 700) / 10, e.g. R = 50 gives 75; the draw is made
    // even when the zero check below returns.
    const uint32_t threshold = static_cast<uint32_t>((Rand_Mod(101) + 700) / 10);
    // Without an enemy worth anything there is nothing to weigh: the alliance stands.
    if (theirs == 0) return 1;
    // Returns 1 to keep, 0 to break; e.g. friends worth 600 against enemies worth 800 give 75,
    // which keeps the alliance only above a threshold below 75.
    const uint64_t pct = mine * 100 / theirs;
    if (pct > threshold) return 1;
    uint64_t near = 0;
    for (int i = 0; i < CLAN_COUNT - 1 && enemies[i] != 255; ++i) {
        if (Daimyouke_Adjacent_Test(a, enemies[i])) near += V(enemies[i]);
    }
    // Below the threshold, the alliance still stands unless bordering enemies are worth more than
    // 80% of the friends, e.g. more than 480 against 600.
    return near > mine * 8 / 10 ? 0 : 1;
}

void Doumei_AiBreak_Run(std::span<uint8_t> broke)
{
    const int32_t size = static_cast<int32_t>(broke.size());
    List_U8_Fill(broke, 255, size);
    const uint8_t player = g_AppState.playerClan;
    for (int a = 0; a < CLAN_COUNT; ++a) {
        const uint8_t ca = static_cast<uint8_t>(a);
        if (!Gaikou_Clan_Live(ca) || ca == player || Gaikou_Clan_Landless(ca)) continue;
        DoumeiMismatch list[CLAN_COUNT];
        Doumei_Mismatch_List(ca, list);
        for (const DoumeiMismatch& m : list) {
            if (m.ally == 255) break;
            // Earlier answers in this loop can settle a later case, so each is tested again first.
            if (!Doumei_Mismatch_Test(ca, m.ally)) continue;
            // Keep (1) becomes answer 2, joining the war; break (0) becomes answer 1.
            const uint8_t answer = static_cast<uint8_t>(Doumei_Keep_Decide(ca, m.ally) + 1);
            g_EventDialogState.answer = answer;
            Doumei_Answer_Apply(ca, m, answer);
            if (answer == 1 && m.ally == player) List_U8_AddUnique(broke, ca, size);
        }
    }
}

// ---- sub-step 6

int Gaikou_DoumeiMismatch_Step()
{
    const uint8_t player = g_AppState.playerClan;
    if (g_AppState.subStep > 1) Map_ProvinceList_Paint();
    // Returns 0 to be called again and 1 when done; the flow is 0 or 1 to build, 6 to ask, 4 to
    // show the answer, and 3 to apply it and ask the next.
    switch (g_AppState.subStep) {
    case 0:
    case 1: {
        Doumei_Mismatch_List(player, s_Mine);
        const int32_t at = Mismatch_Next(0);
        if (at < 0) return 1;
        Question_Open(at);
        return 0;
    }
    case 6: {
        const uint8_t chosen = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_DOUMEI_BREAK, s_Mine[s_MineAt].ally, 0);
        if (!chosen) return 0;
        g_AppState.subStep = 4;
        s_MineStart = 1;
        return 0;
    }
    case 4:
        s_MineStart = Gaikou_Message_Show(GAIKOUMSG_DOUMEI_ANSWER, g_EventDialogState.answer, s_MineStart,
                                          s_Mine[s_MineAt].ally, 0);
        if (s_MineStart) g_AppState.subStep = 3;
        return 0;
    case 3: {
        Doumei_Answer_Apply(player, s_Mine[s_MineAt], g_EventDialogState.answer);
        const int32_t at = Mismatch_Next(s_MineAt + 1);
        if (at < 0) return 1;
        Question_Open(at);
        return 0;
    }
    default: return 1;
    }
}

// ---- sub-step 7

int Gaikou_DoumeiHaki_Step()
{
    if (g_AppState.subStep == 0) {
        GaikouNews_Clear(s_Broke);
        uint8_t broke[CLAN_COUNT];
        // Runs every computer decision once, on the first call; later calls only show the queued
        // news.
        Doumei_AiBreak_Run(broke);
        for (int i = 0; i < CLAN_COUNT && broke[i] != 255; ++i) {
            GaikouNews_Add(s_Broke, {GAIKOUMSG_DOUMEI_BROKEN, 0, broke[i], g_AppState.playerClan, GAIKOULIGHT_TWO_CLANS, 0});
        }
        if (s_Broke.count == 0) return 1;
        g_AppState.subStep = 4;
    }
    return GaikouNews_Show(s_Broke);
}
