// Update step 7, sub-steps 1 to 3: gentry bands ask a far stronger neighbour to take them
// in, outside vassal bands go over to a clan that outweighs their master, or break away and
// become gentry again when their master is weak or disliked. Bands next to their master's
// castles are held most firmly.
#include <algorithm>
#include <cmath>
#include <limits>

#include "diag/diag.h"
#include "events/events.h"
#include "events/events_tozama_step.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// The score given when the group's value is 0, which lies below any real score.
constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();

// A clan's castle value sum, never below 0, and 0 for a clan index out of range.
int64_t V(uint8_t clan) { return clan < CLAN_COUNT ? std::max<int32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan), 0) : 0; }

bool Live(int16_t g) { return Group_IsValid(g) && g_BushoGroup[g].gone != 1; }

// Relation value and grudge of the group's slot for the clan (0, 0 without a slot).
void Slot_Values(int16_t g, uint8_t clan, int32_t& r, int32_t& h)
{
    // An index of 8 or more means the group has no slot for the clan.
    const uint8_t i = BushoGroup_ClanRelation_Find(g_BushoGroup[g].kankei, clan);
    r = i < 8 ? g_BushoGroup[g].kankei[i].kankei : 0;
    h = i < 8 ? g_BushoGroup[g].kankei[i].onnen : 0;
}

GroupClanSlot* Slot_Ensure(int16_t g, uint8_t clan)
{
    // The slot is found or made; the result is null when none can be had, and Slot_Adjust then
    // ignores it.
    const uint8_t i = BushoGroup_ClanRelation_Ensure(g, clan);
    return i < 8 ? &g_BushoGroup[g].kankei[i] : nullptr;
}

void Slot_Adjust(GroupClanSlot* s, uint8_t state, int32_t relation, int32_t grudge)
{
    if (s == nullptr) return;
    // Both values move by their deltas and are held within 0..250: relation 245 plus 10 gives 250,
    // and grudge 3 minus 5 gives 0.
    s->state = state;
    s->kankei = static_cast<uint8_t>(std::clamp<int32_t>(s->kankei + relation, 0, 250));
    s->onnen = static_cast<uint8_t>(std::clamp<int32_t>(s->onnen + grudge, 0, 250));
}

// The castles of the group, and for each the castles linked to it by road.
template <typename F>
bool Group_Links_Any(int16_t g, F&& test)
{
    // Every castle the group owns is scanned, and each road list ends at the first -1 neighbour.
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        if (g_Siro[s].ownerGroup != g) continue;
        for (const SiroLink& l : g_Siro[s].michi) {
            if (l.neighbour == -1) break;
            if (Siro_IsValid(l.neighbour) && test(l.neighbour)) return true;
        }
    }
    return false;
}

// A castle of the clan that the group does not hold.
bool Foreign_Of(int16_t s, int16_t g, uint8_t clan) { return Clan_Index(g_Siro[s].ownerClan) == clan && g_Siro[s].ownerGroup != g; }

bool Kuni_Has(uint8_t kuni, int16_t g, uint8_t clan)
{
    // True for any castle in the province that the clan owns and the group does not hold.
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        if (g_Siro[s].kuni == kuni && Foreign_Of(s, g, clan)) return true;
    }
    return false;
}

void Group_Kuni_Marks(int16_t g, bool* own)
{
    // own must hold KUNI_COUNT entries, and invalid provinces are never marked.
    std::fill(own, own + KUNI_COUNT, false);
    for (const Siro& s : g_Siro) {
        if (s.ownerGroup == g && Kuni_IsValid(s.kuni)) own[s.kuni] = true;
    }
}

// The band's score against its thresholds by how near it lies to the master.
enum Nearness { NEAR_ROAD, NEAR_KUNI, NEAR_RINKOKU, NEAR_FAR };
Nearness Nearness_Get(int16_t g, uint8_t m)
{
    // The tests run nearest first, so a band next to its master by road is NEAR_ROAD even if it
    // also shares a province.
    if (BushoGroup_MasterRoadAdjacent_Test(g, m)) return NEAR_ROAD;
    if (BushoGroup_MasterSameKuni_Test(g, m)) return NEAR_KUNI;
    if (BushoGroup_MasterNearKuni_Test(g, m)) return NEAR_RINKOKU;
    return NEAR_FAR;
}

// ---- statics of the sub-steps
GouzokuJoinEntry s_Join[kTozamaListSize + 1];
// Each list has one extra entry, so a full list still ends with its terminator.
TozamaRihanEntry s_Rihan[kTozamaListSize + 1];
int16_t s_Dokuritsu[kTozamaListSize + 1];
// Index of the entry shown, shared by sub-steps 1 to 3; each of them resets it when it builds its
// list.
int32_t s_At = 0;
// The first flag of the next message, which takes each message's held result.
uint8_t s_Start = 1;

void Join_Open(int32_t at)
{
    s_At = at;
    // Sub-step 6 puts the request to the clan; the answer starts at 0, and the cursor is placed
    // only when the player's clan is asked.
    g_AppState.subStep = 6;
    EventDialog_Reset();
    g_EventDialogState.answer = 0;
    g_EventDialogState.textPending = 1;
    if (s_Join[at].clan == g_AppState.playerClan) Plat_Cursor_Place(400, 325);
}

void Light_Group(int16_t g)
{
    // Highlights the provinces of the group's castles and stores how many there are.
    g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_GROUP_SIRO, g, 1);
    Map_ProvinceList_Paint();
}

}  // namespace

// ---- values

int64_t BushoGroup_Value_Get(int16_t g) { return Group_IsValid(g) ? std::max<int32_t>(Siro_Value_Sum(SIROSCOPE_GROUP, g), 0) : 0; }

// W is the clan's reputation plus 75; a clan out of range counts as 75.
int32_t Daimyouke_StandingW_Get(uint8_t c)
{
    return c < CLAN_COUNT ? g_Daimyouke[c].repBase + g_Daimyouke[c].repBonus + 75 : 75;
}

// F adds a hundredth of the reputation, truncated, so reputation 250 gives 77.
int32_t Daimyouke_StandingF_Get(uint8_t c)
{
    return c < CLAN_COUNT ? 75 + (g_Daimyouke[c].repBase + g_Daimyouke[c].repBonus) / 100 : 75;
}

// ---- proximity

uint8_t BushoGroup_MasterRoadAdjacent_Test(int16_t g, uint8_t clan)
{
    if (!Group_IsValid(g)) return 0;
    return Group_Links_Any(g, [&](int16_t n) { return Foreign_Of(n, g, clan); }) ? 1 : 0;
}

uint8_t BushoGroup_MasterSameKuni_Test(int16_t g, uint8_t clan)
{
    if (!Group_IsValid(g)) return 0;
    bool own[KUNI_COUNT];
    Group_Kuni_Marks(g, own);
    for (uint8_t k = 0; k < KUNI_COUNT; ++k) {
        if (own[k] && Kuni_Has(k, g, clan)) return 1;
    }
    return 0;
}

uint8_t BushoGroup_MasterNearKuni_Test(int16_t g, uint8_t clan)
{
    if (!Group_IsValid(g)) return 0;
    bool own[KUNI_COUNT];
    Group_Kuni_Marks(g, own);
    // Provinces next to one where the band holds a castle count only when the band holds no castle
    // there itself.
    for (uint8_t k = 0; k < KUNI_COUNT; ++k) {
        if (!own[k]) continue;
        for (uint8_t n : g_Kuni[k].rinkoku) {
            if (n == 255) break;
            if (Kuni_IsValid(n) && !own[n] && Kuni_Has(n, g, clan)) return 1;
        }
    }
    return 0;
}

// ---- gentry joining

uint8_t Gouzoku_JoinTarget_Choose(int16_t g, std::span<const uint8_t> clans)
{
    // Each clan scores (relation - grudge + 10·V(clan)/V(group)) · F · (draw + 50) / 100 in
    // integers, with draw from Rand_Mod(101); relation 60, grudge 10, V(clan) 5000 and V(group)
    // 200 give q 250, and with F 77 and draw 50 the score is 300·77·100/100 = 23100. Ties keep the
    // earlier clan, and when V(group) is 0 each clan scores kLeast, so the first one wins.
    const int64_t vg = BushoGroup_Value_Get(g);
    uint8_t best = 255;
    int64_t bestScore = 0;
    for (uint8_t x : clans) {
        if (x == 255) break;
        int32_t r = 0, h = 0;
        Slot_Values(g, x, r, h);
        const int32_t draw = Rand_Mod(101);
        int64_t score = kLeast;
        if (vg != 0) {
            const int64_t q = 10 * V(x) / vg;
            score = (r - h + q) * Daimyouke_StandingF_Get(x) * (draw + 50) / 100;
        }
        if (best == 255 || score > bestScore) {
            best = x;
            bestScore = score;
        }
    }
    return best;
}

uint8_t Gouzoku_JoinTarget_Get(int16_t g)
{
    if (!Group_IsValid(g)) return 255;
    int16_t castles[SIRO_COUNT];
    BushoGroup_SiroList_Get(g, castles);
    uint8_t clans[CLAN_COUNT];
    Siro_List_NeighbourClans_Get(castles, clans);
    // With no neighbour clan there is no target, and a single one is taken without a roll.
    if (clans[0] == 255) return 255;
    if (clans[1] == 255) return clans[0];
    return Gouzoku_JoinTarget_Choose(g, clans);
}

uint8_t Gouzoku_Join_Test(int16_t g, uint8_t x)
{
    const int64_t vg = BushoGroup_Value_Get(g);
    const int64_t vx = V(x);
    // A band whose castles are worth nothing never asks.
    if (vg == 0 || !(vx > 20 * vg)) return 0;
    // The clan must be worth more than 20 times the band, and the chance in percent is the
    // whole-number ratio minus 20, at most 10: a band of 100 and a clan of 2500 give 5 %, a clan
    // of 2050 passes the test but gives 0 %, and a clan of 3000 or more gives 10 %.
    const int32_t chance = static_cast<int32_t>(std::min<int64_t>(vx / vg - 20, 10));
    return static_cast<uint8_t>(Rand_Mod(100) < chance);
}

void Gouzoku_Join_List(std::span<GouzokuJoinEntry> list)
{
    for (GouzokuJoinEntry& e : list) e = {-1, 255};
    size_t n = 0;
    // The last entry is kept as the -1 terminator; bands beyond capacity are not asked.
    for (int16_t g = 0; g < GROUP_COUNT && n + 1 < list.size(); ++g) {
        if (!Live(g) || g_BushoGroup[g].kind != GROUPKIND_GOUZOKU) continue;
        const uint8_t x = Gouzoku_JoinTarget_Get(g);
        if (x != 255 && Gouzoku_Join_Test(g, x)) list[n++] = {g, x};
    }
}

void Gouzoku_JoinAnswer_Apply(GouzokuJoinEntry e, uint8_t answer)
{
    if (!Group_IsValid(e.group) || e.clan >= CLAN_COUNT) return;
    BushoGroup& gr = g_BushoGroup[e.group];
    GroupClanSlot* s = Slot_Ensure(e.group, e.clan);
    // Answer 1 makes the band an outside vassal of the clan, and vassalMark 1 keeps the defection
    // and independence passes from taking it up this turn; answer 2 leaves it gentry but sworn
    // against the clan, and other answers change nothing.
    if (answer == 1) {
        gr.kind = GROUPKIND_TOZAMA;
        gr.masterClan = static_cast<int8_t>(e.clan);
        gr.vassalMark = 1;
        Slot_Adjust(s, GROUPSTATE_VASSAL, 10, -5);
        // Its castles and members take the clan as owner, and the castles take the outside-vassal
        // lord class.
        for (Siro& c : g_Siro) {
            if (c.ownerGroup != e.group) continue;
            c.ownerClan = static_cast<int8_t>(e.clan);
            c.lordClass = static_cast<int8_t>(LORDCLASS_TOZAMA);
        }
        for (Busho& b : g_Busho) {
            if (b.group == e.group) b.clan = static_cast<int8_t>(e.clan);
        }
        // As with a band taken in by an envoy: nobody marching to the band's castles (a clanless
        // stranger staying there) stays on in what are now the clan's castles.
        BushoGroup_MarchCancel_ToSiro(e.group);
        Roster_FollowSiroOwner();
        Siro_Siege_Lift(e.clan, e.group);
    } else if (answer == 2) {
        Slot_Adjust(s, GROUPSTATE_ENEMY, -50, 50);
    }
}

// ---- defection

void Tozama_Master_Change(uint8_t mode, int16_t g, uint8_t x)
{
    if (!Group_IsValid(g)) return;
    BushoGroup& gr = g_BushoGroup[g];
    // m is read before anything changes, and a new master out of range stops mode 0 before the
    // band is touched.
    const uint8_t m = static_cast<uint8_t>(Clan_Index(gr.masterClan));
    if (mode == 0 && x >= CLAN_COUNT) return;
    // vassalMark 1 keeps the band out of later defection and independence checks; the old master's
    // slot stays but is reset to no state.
    gr.vassalMark = 1;
    if (GroupClanSlot* old = Slot_Ensure(g, m)) old->state = GROUPSTATE_NONE;
    // The band's men leave their master's service with it: a march they were on for him ends
    // here, as for any house that leaves its clan, or they would march on for another side.
    BushoGroup_MarchCancel_All(g);
    if (mode == 0) {
        gr.masterClan = static_cast<int8_t>(x);
        Slot_Adjust(Slot_Ensure(g, x), GROUPSTATE_VASSAL, 10, -5);
        // Mode 0 moves castles and men to the new clan and lifts its sieges of them, while mode 1
        // leaves them clanless as gentry.
        BushoGroup_Clan_Move(g, x, -1);
        Siro_Siege_Lift(x, g);
    } else {
        gr.kind = GROUPKIND_GOUZOKU;
        gr.masterClan = -1;
        BushoGroup_Clan_Move(g, 255, LORDCLASS_GOUZOKU);
    }
}

void Tozama_Gouzoku_Apply(int16_t g) { Tozama_Master_Change(1, g, 255); }

uint8_t Tozama_RihanTarget_Choose(std::span<const uint8_t> clans, int16_t g, uint8_t m)
{
    // The score is like the join score but computed in doubles with a factor k: clans whose
    // relation to the old master is KANKEI_FUSEN count once, others twice. Relation 40, grudge 20,
    // V(x) 3000, V(group) 300, draw 50, k 2 and F 76 give 120·100·2/100·76 = 18240.
    const int64_t vg = BushoGroup_Value_Get(g);
    uint8_t best = 255;
    double bestScore = 0;
    for (uint8_t x : clans) {
        if (x == 255) break;
        int32_t r = 0, h = 0;
        Slot_Values(g, x, r, h);
        const int32_t k = g_Daimyouke[x].gaikou[m].kind == KANKEI_FUSEN ? 1 : 2;
        const int32_t draw = Rand_Mod(101);
        double score = -HUGE_VAL;
        if (vg != 0) {
            const double q = 10.0 * static_cast<double>(V(x)) / static_cast<double>(vg);
            score = std::trunc(((r - h) + q) * (draw + 50) * k / 100.0 * Daimyouke_StandingF_Get(x));
        }
        if (best == 255 || score > bestScore) {
            best = x;
            bestScore = score;
        }
    }
    return best;
}

uint8_t Tozama_RihanTarget_Get(int16_t g)
{
    if (!Group_IsValid(g)) return 255;
    // A band without a valid master has no target.
    const uint8_t m = static_cast<uint8_t>(Clan_Index(g_BushoGroup[g].masterClan));
    if (m >= CLAN_COUNT) return 255;
    int16_t castles[SIRO_COUNT];
    BushoGroup_SiroList_Get(g, castles);
    uint8_t near[CLAN_COUNT];
    Siro_List_NeighbourClans_Get(castles, near);
    uint8_t clans[CLAN_COUNT];
    List_U8_Fill(clans, 255, CLAN_COUNT);
    // Candidates are neighbouring clans other than the master whose standing with the master is
    // KANKEI_NASHI, KANKEI_KOUSEN, KANKEI_FUSEN or KANKEI_SHUKUTEKI, each listed once.
    for (uint8_t x : near) {
        if (x == 255) break;
        if (x >= CLAN_COUNT || x == m) continue;
        const uint8_t k = g_Daimyouke[x].gaikou[m].kind;
        if (k == KANKEI_NASHI || k == KANKEI_KOUSEN || k == KANKEI_FUSEN || k == KANKEI_SHUKUTEKI) List_U8_AddUnique(clans, x, CLAN_COUNT);
    }
    if (clans[0] == 255) return 255;
    if (clans[1] == 255) return clans[0];
    return Tozama_RihanTarget_Choose(clans, g, m);
}

uint8_t Tozama_Rihan_Test(int16_t g, uint8_t x)
{
    if (!Group_IsValid(g) || x >= CLAN_COUNT) return 0;
    const uint8_t m = static_cast<uint8_t>(Clan_Index(g_BushoGroup[g].masterClan));
    // Missing slots are made for both clans, so the test alone can add relation slots.
    const GroupClanSlot* sm = Slot_Ensure(g, m);
    const GroupClanSlot* sx = Slot_Ensure(g, x);
    if (sm == nullptr || sx == nullptr) return 0;
    // d is the percentage by which the net relation to x exceeds that to the master, held within
    // ±50: nets of 90 and 60 give 150 - 100 = 50, and with a net of 0 to the master d stays 0.
    const int32_t dm = sm->kankei - sm->onnen;
    const int32_t dx = sx->kankei - sx->onnen;
    int32_t d = 0;
    // Truncated as a whole: a ratio of 66.7 % gives -33, not -34.
    if (dm != 0) d = std::clamp<int32_t>(static_cast<int16_t>(static_cast<int64_t>(std::trunc(dx * 100.0 / dm - 100.0))), -50, 50);
    const int32_t draw = Rand_Mod(101);
    const int64_t vm = V(m);
    double score = -HUGE_VAL;
    if (vm != 0) {
        // score = V(x)·100/V(m) · W(x)/W(m) · (draw + 50)/100 + d, truncated; a master worth 0
        // scores minus infinity, so the band never defects from it.
        score = std::trunc(static_cast<double>(V(x)) * 100.0 / static_cast<double>(vm) * Daimyouke_StandingW_Get(x) /
                               Daimyouke_StandingW_Get(m) * (draw + 50) / 100.0 + d);
    }
    // The nearer the band sits to its master, the higher the bar: a clan worth 4 times the master
    // with equal W, draw 50 and d 0 scores 400, which is enough only for a band in a neighbouring
    // province, and a band farther off never defects.
    switch (Nearness_Get(g, m)) {
    case NEAR_ROAD: return score > 1200;
    case NEAR_KUNI: return score > 600;
    case NEAR_RINKOKU: return score > 300;
    default: return 0;
    }
}

void Tozama_Rihan_Run(std::span<TozamaRihanEntry> list)
{
    // add keeps the last entry as the terminator; each change is applied as the band is listed, so
    // the messages shown later describe changes already made.
    for (TozamaRihanEntry& e : list) e = {-1, 255, 255};
    size_t n = 0;
    auto add = [&](TozamaRihanEntry e) {
        if (n + 1 < list.size()) list[n++] = e;
    };
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        const uint8_t m = static_cast<uint8_t>(Clan_Index(gr.masterClan));
        if (gr.gone == 1 || gr.kind != GROUPKIND_TOZAMA || m == 255 || gr.vassalMark != 0) continue;
        // A band with no slot for its master picks a clan by the gentry rules; when no clan takes
        // it, it becomes independent gentry.
        if (BushoGroup_ClanRelation_Find(gr.kankei, m) == 255) {
            const uint8_t x = Gouzoku_JoinTarget_Get(g);
            if (x != 255 && Gouzoku_Join_Test(g, x)) {
                add({g, x, m});
                Tozama_Master_Change(0, g, x);
            } else {
                add({g, 255, m});
                Tozama_Master_Change(1, g, 255);
            }
            // Marches aimed at the band's castles are called off once its owner has changed.
            BushoGroup_MarchCancel_ToSiro(g);
            continue;
        }
        const uint8_t x = Tozama_RihanTarget_Get(g);
        if (x != 255 && Tozama_Rihan_Test(g, x)) {
            add({g, x, m});
            Tozama_Master_Change(0, g, x);
            BushoGroup_MarchCancel_ToSiro(g);
        }
    }
    // Units follow castle owners once, after all bands have moved.
    Roster_FollowSiroOwner();
}

// ---- independence

uint8_t Tozama_Dokuritsu_Test(int16_t g, uint8_t m)
{
    if (!Group_IsValid(g)) return 0;
    // A band without a slot for its master is traced and kept.
    const uint8_t i = BushoGroup_ClanRelation_Find(g_BushoGroup[g].kankei, m);
    if (i >= 8) {
        Debug_Trace("外様武将の豪族化・独立判定", g, m);
        return 0;
    }
    const GroupClanSlot& s = g_BushoGroup[g].kankei[i];
    // d is five times the net relation, held within ±1000.
    const int32_t d = std::clamp<int32_t>((s.kankei - s.onnen) * 5, -1000, 1000);
    const int32_t draw = Rand_Mod(101);
    const int64_t vg = BushoGroup_Value_Get(g);
    double score = -HUGE_VAL;
    if (vg != 0) {
        // score = V(m)·100/V(group) · W(m)/100 · (draw + 50)/100 + d, truncated, and the band
        // breaks away when it falls below the bar for its nearness. A master worth 10 times the
        // band with W 100 and draw 50 gives 1000: with d 0 only a band in a neighbouring province
        // goes, and with relation 20 and grudge 80 (d -300) a band in the same province goes too.
        score = std::trunc(static_cast<double>(V(m)) * 100.0 / static_cast<double>(vg) * Daimyouke_StandingW_Get(m) / 100.0 *
                               (draw + 50) / 100.0 + d);
    }
    switch (Nearness_Get(g, m)) {
    case NEAR_ROAD: return score < 400;
    case NEAR_KUNI: return score < 800;
    case NEAR_RINKOKU: return score < 1600;
    default: return 0;
    }
}

void Tozama_Dokuritsu_List(std::span<int16_t> list)
{
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    size_t n = 0;
    for (int16_t g = 0; g < GROUP_COUNT && n + 1 < list.size(); ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || gr.kind != GROUPKIND_TOZAMA || gr.vassalMark != 0) continue;
        const int m = Clan_Index(gr.masterClan);
        // A band without a master is reported and skipped.
        if (m == 255) {
            Debug_Assert("外様武将グループに、所属大名が存在しませんでした！");
            continue;
        }
        if (Tozama_Dokuritsu_Test(g, static_cast<uint8_t>(m))) list[n++] = g;
    }
}

// ---- the sub-steps

int TozamaGouzoku_GouzokuJoin_Step()
{
    const uint8_t player = g_AppState.playerClan;
    switch (g_AppState.subStep) {
    case 0:
        Gouzoku_Join_List(s_Join);
        if (s_Join[0].group == -1) return 1;
        Join_Open(0);
        return 0;
    case 6: {
        const GouzokuJoinEntry& e = s_Join[s_At];
        // A clan other than the player's always accepts, without a dialog.
        if (e.clan != player) {
            g_EventDialogState.answer = 1;
            g_AppState.subStep = 4;
            s_Start = 1;
            return 0;
        }
        Light_Group(e.group);
        // The frame returns nonzero once the player has chosen, and the choice is then read from
        // g_EventDialogState.answer.
        const uint8_t chosen = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_GOUZOKU_JOIN, e.group, 0);
        if (chosen) {
            g_AppState.subStep = 4;
            s_Start = 1;
        }
        return 0;
    }
    case 4: {
        const GouzokuJoinEntry& e = s_Join[s_At];
        Light_Group(e.group);
        // The message is worded by the answer and is shown before sub-step 3 applies that answer.
        s_Start = TozamaGouzoku_Message_Show(TOZAMAMSG_JOIN, g_EventDialogState.answer, s_Start, e.group, e.clan, 0);
        if (s_Start) g_AppState.subStep = 3;
        return 0;
    }
    case 3:
        Gouzoku_JoinAnswer_Apply(s_Join[s_At], g_EventDialogState.answer);
        // After the last entry the sub-step ends.
        if (s_At + 1 >= kTozamaListSize || s_Join[s_At + 1].group == -1) return 1;
        Join_Open(s_At + 1);
        return 0;
    default: return 1;
    }
}

int TozamaGouzoku_Rihan_Step()
{
    if (g_AppState.subStep == 0) {
        // Defections are applied while the list is built, and the frames that follow only show
        // them.
        Tozama_Rihan_Run(s_Rihan);
        if (s_Rihan[0].group == -1) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = 4;
        s_At = 0;
        s_Start = 1;
    }
    const TozamaRihanEntry& e = s_Rihan[s_At];
    Light_Group(e.group);
    // An independence entry passes -1 as the new master, which the message words as leaving the
    // old master.
    s_Start = TozamaGouzoku_Message_Show(TOZAMAMSG_RIHAN, 0, s_Start, e.group, e.clan == 255 ? -1 : e.clan, e.master);
    if (!s_Start) return 0;
    g_MapView.eventKuni = KUNI_NONE;
    ++s_At;
    // Until the last entry, each held message moves on to the next one and keeps showing.
    if (s_At < kTozamaListSize && s_Rihan[s_At].group != -1) {
        g_AppState.step = 0;
        return 0;
    }
    g_AppState.step = 4;
    return 1;
}

int TozamaGouzoku_Dokuritsu_Step()
{
    if (g_AppState.subStep == 0) {
        Tozama_Dokuritsu_List(s_Dokuritsu);
        if (s_Dokuritsu[0] == -1) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = 4;
        s_At = 0;
        s_Start = 1;
    }
    const int16_t g = s_Dokuritsu[s_At];
    const int16_t home = Group_IsValid(g) ? g_BushoGroup[g].homeCastle : -1;
    if (Siro_IsValid(home)) Map_Highlight_One(g_Siro[home].kuni);
    // Unlike a defection, independence is applied only after its message has been held; then units
    // follow castle owners and marches on the band's castles end.
    s_Start = TozamaGouzoku_Message_Show(TOZAMAMSG_DOKURITSU, 0, s_Start, g, 0, 0);
    if (!s_Start) return 0;
    Tozama_Gouzoku_Apply(g);
    Roster_FollowSiroOwner();
    BushoGroup_MarchCancel_ToSiro(g);
    g_MapView.eventKuni = KUNI_NONE;
    ++s_At;
    if (s_At < kTozamaListSize && s_Dokuritsu[s_At] != -1) {
        g_AppState.step = 0;
        return 0;
    }
    g_AppState.step = 4;
    return 1;
}
