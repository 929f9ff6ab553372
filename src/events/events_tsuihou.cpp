// Expelling a general or a 譜代 group. Every expulsion costs the clan prestige, planned
// inducements, the loyalty of its houses and the goodwill of other houses (more for a group than
// for a general); the general then leaves for another province, or the group takes its castles
// to a host clan, into independence, or leaves them to the clan and goes away as a ronin band.
#include "events/events_tsuihou.h"
#include "events/events_tozama_step.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "diag/diag.h"
#include "events/events_busho_death.h"
#include "events/events_oie.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// FOLLOWERS_MAX matches BUSHO_COUNT, so a follower list can hold every general at once. GROUPS_MAX
// bounds the other groups that Departure can note.
enum : int32_t { FOLLOWERS_MAX = BUSHO_COUNT, GROUPS_MAX = 64 };

// Province 30 stands twice, so it is drawn twice as often.
constexpr uint8_t kKuniTable[66] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 30, 31, 32,
                                    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                                    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};

// Subtracts with a floor of 0 instead of wrapping: v 3 minus 10 gives 0, not 249.
void U8_Sub(uint8_t& v, int32_t n) { v = static_cast<uint8_t>(std::max<int32_t>(0, v - n)); }
// Adds with a ceiling: v 245 plus 20 with cap 250 gives 250.
void U8_Add(uint8_t& v, int32_t n, int32_t cap) { v = static_cast<uint8_t>(std::min<int32_t>(cap, v + n)); }

int32_t Members(int16_t group, int16_t (&out)[FOLLOWERS_MAX])
{
    // Every unused entry reads -1, so callers may also stop at the first -1. A bad group number
    // yields count 0 and a list of only -1.
    std::fill(std::begin(out), std::end(out), int16_t{-1});
    if (!Group_IsValid(group)) return 0;
    return BushoGroup_BushoList_Get(group, out);
}

// Collects generals without repeats. Callers that keep a static instance must set n to 0 before
// filling it again.
struct Followers {
    int16_t list[FOLLOWERS_MAX];
    int32_t n = 0;
    void Add(int16_t g)
    {
        // Invalid numbers, repeats and anything past FOLLOWERS_MAX are dropped silently, so n
        // never exceeds the array.
        if (!Busho_IsValid(g) || n >= FOLLOWERS_MAX) return;
        for (int32_t i = 0; i < n; ++i)
            if (list[i] == g) return;
        list[n++] = g;
    }
};

// He leaves the 譜代 group he belongs to.
void FudaiGroup_Leave(int16_t g)
{
    Busho& b = g_Busho[g];
    // He is taken out of the 8-entry succession list before b.group is cleared, since the group
    // number is needed to find that list.
    if (Group_IsValid(b.group)) List_S16_Remove(g_BushoGroup[b.group].heirs, g, 8);
    b.group = -1;
    b.originClan = -1;
    b.originGroup = -1;
    b.kin = -1;
}

// The group's generals in play, then those his retainers bring along.
void Followers_List(int16_t x, Followers& f)
{
    // Listing has a side effect: a retainer from another 譜代 group is taken out of that group.
    // Members come first, then each retainer in turn. One without a group comes alone, and one of
    // x's own group is skipped as already listed. One in any other kind of group brings all its
    // members, and each such group is counted once.
    const int16_t group = g_Busho[x].group;
    // Static buffers keep the large arrays off the stack; a nested call would overwrite them.
    static int16_t members[FOLLOWERS_MAX];
    const int32_t n = Members(group, members);
    for (int32_t i = 0; i < n; ++i) f.Add(members[i]);
    int16_t seen[10];
    int32_t nSeen = 0;
    for (int16_t r : g_Busho[x].yoriki) {
        if (!Busho_IsValid(r)) continue;
        const int16_t rg = g_Busho[r].group;
        if (!Group_IsValid(rg)) {
            f.Add(r);
        } else if (rg == group) {
            continue;
        } else if (g_BushoGroup[rg].kind == GROUPKIND_FUDAI) {
            f.Add(r);
            // The removal follows the Add, so he is listed as a follower even though his group
            // ties are now cleared.
            FudaiGroup_Leave(r);
        } else if (std::find(seen, seen + nSeen, rg) == seen + nSeen) {
            seen[nSeen++] = rg;
            static int16_t band[FOLLOWERS_MAX];
            const int32_t m = Members(rg, band);
            for (int32_t i = 0; i < m; ++i) f.Add(band[i]);
        }
    }
}

// He leaves his clan for a province outside its rule (or the game when two draws find none).
void Ronin_Make(int16_t g)
{
    Busho& b = g_Busho[g];
    const int8_t clan = b.clan;
    // The 66-entry table and Rand_Mod(66) must agree. One redraw is allowed when the province
    // drawn is ruled by his own clan.
    uint8_t kuni = kKuniTable[Rand_Mod(66)];
    if (g_Kuni[kuni].shihai == clan) {
        kuni = kKuniTable[Rand_Mod(66)];
        if (g_Kuni[kuni].shihai == clan) kuni = 255;
    }
    // When both draws land in his clan's provinces, he is marked dead instead of being placed.
    if (kuni == 255) b.dead = 1;
    b.clan = -1;
    b.post = 255;
    b.homeCastle = -1;
    b.stationCastle = -1;
    b.marchTarget = -1;
    b.marching = 0;
    // The stipend is halved by a shift: 1000 becomes 500, and the soldier maximum below is then
    // 500 * 250 / 10000 = 12.
    b.stipend = static_cast<int32_t>(static_cast<uint32_t>(b.stipend) >> 1);
    b.originClan = -1;
    b.kin = -1;
    // Holds the drawn province, or 255 when none was found, which reads as -1 in this int8_t
    // field.
    b.kinProvince = static_cast<int8_t>(kuni);
    b.unplaced = 1;
    // Retainer links are dissolved while his record still shows the group, which is cleared just
    // after.
    Busho_Yoriki_Dissolve(g);
    b.group = -1;
    // The soldier maximum never passes 60000, however large the stipend.
    b.heishiMax = static_cast<uint16_t>(std::min<int64_t>(60000, static_cast<int64_t>(b.stipend) * 250 / 10000));
    b.fateCount = static_cast<uint8_t>(Rand_Mod(15) + 5);
}

// He leaves his clan, giving back first what he held for it: every castle he lords that `group`
// does not hold goes to the head as a direct castle, and the provinces he governs are left.
void Clan_Leave(int16_t g, int16_t group)
{
    // Castles are released while he still holds his clan and castle fields; Ronin_Make clears
    // them.
    Busho_ClanCastles_Release(g, group);
    Ronin_Make(g);
}

// Alone or with his officer band, he leaves his group too: none of the castles he lords stays
// with it.
void Leave_WithLoss(int16_t g)
{
    // Loyalty falls by 10 and its target by 5, both floored at 0. Group -1 means none of his
    // castles is kept back for any group.
    U8_Sub(g_Busho[g].chusei, 10);
    U8_Sub(g_Busho[g].chuseiTarget, 5);
    Clan_Leave(g, -1);
}

// The clan pays for the expulsion of x; severity 1 for a general, 2 for a group.
void Data_Adjust(int16_t x, uint8_t clan, int32_t k)
{
    // The count is taken before anyone leaves, since it reads his group and retainers; its flag is
    // not used here.
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    uint8_t flag = 0;
    const int32_t n = Busho_ExileFollowers_Count(x, &flag);
    // Prestige loss scales with the leavers: 4 leavers and a roll of 100 give 4 * 150 / 100 = 6.
    U8_Sub(d.repBonus, n * (Rand_Mod(101) + 50) / 100);
    // Every planned inducement naming a general comes 5 per severity step closer, floored at 0.
    for (NaiouEntry& e : d.naiouYotei)
        if (e.busho != -1) U8_Sub(e.countdown, 5 * k);
    for (int16_t gi = 0; gi < GROUP_COUNT; ++gi) {
        BushoGroup& grp = g_BushoGroup[gi];
        // Houses of this clan react by kind. 譜代 ones lose loyalty (10 and 5 per severity step),
        // and 外様 ones lose goodwill toward the clan. A group of any other kind is left unchanged.
        if (grp.masterClan == static_cast<int8_t>(clan)) {
            if (grp.kind == GROUPKIND_FUDAI) {
                U8_Sub(grp.chusei, 10 * k);
                U8_Sub(grp.chuseiTarget, 5 * k);
            } else if (grp.kind == GROUPKIND_TOZAMA) {
                const uint8_t slot = BushoGroup_ClanRelation_Find(grp.kankei, clan);
                if (slot == 255) {
                    // A 外様 house without a slot for its master is reported and passed over;
                    // the houses after it are still adjusted.
                    Debug_Trace("追放のデータ調整", gi, clan);
                    continue;
                }
                U8_Sub(grp.kankei[slot].kankei, 10 * k);
            }
        } else if (grp.kind == GROUPKIND_TOZAMA || grp.kind == GROUPKIND_GOUZOKU) {
            const uint8_t slot = BushoGroup_ClanRelation_Find(grp.kankei, clan);
            if (slot == 255) continue;
            U8_Sub(grp.kankei[slot].kankei, 10 * k);
            U8_Add(grp.kankei[slot].onnen, 10 * k, 250);
        }
    }
}

// The kind of relation `from` holds toward `to`, read from from's diplomacy table.
uint8_t Kankei(uint8_t from, uint8_t to) { return g_Daimyouke[Clan_Index(from)].gaikou[Clan_Index(to)].kind; }

// A clan counts only while it is valid and has a valid head.
bool Clan_Exists(uint8_t clan) { return Clan_IsValid(clan) && Busho_IsValid(g_Daimyouke[Clan_Index(clan)].toushu); }

int64_t Yield(uint8_t clan) { return Siro_Kokudaka_Sum(SIROSCOPE_CLAN, clan); }

// Strength of clan k with its friends starts from its own yield. It adds each clan it holds as
// GUNJI, JUUZOKU, SHINJUU or SHUSUJI. It subtracts each KOUSEN or SHUKUTEKI clan, and each clan
// such an enemy holds as JUUZOKU, SHINJUU or SHUSUJI. Example: own 100, an ally 50, and an enemy
// 80 with a JUUZOKU partner of 20 give 100 + 50 - 80 - 20 = 50.
int64_t Net(uint8_t k)
{
    int64_t net = Yield(k);
    for (uint8_t o = 0; o < CLAN_COUNT; ++o) {
        if (o == k || !Clan_Exists(o)) continue;
        const uint8_t kind = Kankei(k, o);
        if (kind == KANKEI_GUNJI || kind == KANKEI_JUUZOKU || kind == KANKEI_SHINJUU || kind == KANKEI_SHUSUJI) {
            net += Yield(o);
        } else if (kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI) {
            net -= Yield(o);
            for (uint8_t q = 0; q < CLAN_COUNT; ++q) {
                if (q == o || !Clan_Exists(q)) continue;
                const uint8_t qk = Kankei(o, q);
                if (qk == KANKEI_JUUZOKU || qk == KANKEI_SHINJUU || qk == KANKEI_SHUSUJI) net -= Yield(q);
            }
        }
    }
    return net;
}

// The host clan owns a road neighbour of x's home castle that no 外様 house holds.
bool HomeBorder(int16_t x, uint8_t d)
{
    // Road links are read in order until the first -1, and invalid neighbours are skipped. The
    // first neighbour owned by d and not held by a 外様 house answers true.
    const int16_t home = g_Busho[x].homeCastle;
    if (!Siro_IsValid(home)) return false;
    for (const SiroLink& l : g_Siro[home].michi) {
        if (l.neighbour == -1) break;
        if (!Siro_IsValid(l.neighbour)) continue;
        const Siro& s = g_Siro[l.neighbour];
        if (s.ownerClan != static_cast<int8_t>(d)) continue;
        if (Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == GROUPKIND_TOZAMA) continue;
        return true;
    }
    return false;
}

// True when the expelling clan c, after losing the group's yield, is weaker than the host d scaled
// by a random factor. d also gets the group's yield when it borders his home castle.
bool Strength_Test(int16_t x, int16_t group, uint8_t c, uint8_t d)
{
    const int64_t yg = Siro_Kokudaka_Sum(SIROSCOPE_GROUP, group);
    const int64_t a = Net(c) - yg;
    int64_t b = Net(d);
    if (HomeBorder(x, d)) b += yg;
    const int32_t r = g_Daimyouke[Clan_Index(c)].gaikou[Clan_Index(d)].kankei;
    // With roll the Rand_Mod(101) draw and r the goodwill of c toward d, f is roll + (103 - r) *
    // 10. So r 100 gives roll + 30, and lower goodwill raises the threshold.
    const int32_t f = Rand_Mod(101) + (100 - r + 3) * 10;
    const uint32_t product = static_cast<uint32_t>(static_cast<int32_t>(b)) * static_cast<uint32_t>(f);
    // Example: b 1000 and f 80 give a threshold of 800, so an a of 700 passes and an a of 800 does
    // not. The product is taken in 32-bit unsigned arithmetic.
    const int64_t threshold = product / 100;
    return a < threshold;
}

// Picks the host. When any existing clan holds c as KOUSEN or SHUKUTEKI, those enemies are tried
// first; if none of them can host, or there are none, clans with KANKEI_NASHI toward c are tried.
// Within a pass only the lowest host class counts, and among its clans the greatest Siro_Value_Sum
// wins, with the first in index order kept on a tie.
uint8_t Candidate_Find(int16_t group, uint8_t c)
{
    bool enemies = false;
    for (uint8_t o = 0; o < CLAN_COUNT; ++o) {
        if (o == c || !Clan_Exists(o)) continue;
        const uint8_t k = Kankei(o, c);
        if (k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI) enemies = true;
    }
    for (int pass = enemies ? 0 : 1; pass < 2; ++pass) {
        uint8_t best = 255, bestClass = 255, pairs = 0;
        int32_t bestValue = -1;
        uint8_t clans[CLAN_COUNT];
        uint8_t classes[CLAN_COUNT];
        for (uint8_t o = 0; o < CLAN_COUNT; ++o) {
            if (o == c || !Clan_Exists(o)) continue;
            const uint8_t k = Kankei(o, c);
            const bool fits = pass == 0 ? (k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI) : k == KANKEI_NASHI;
            if (!fits) continue;
            const uint8_t cls = BushoGroup_HostClass_Get(group, o);
            if (cls == 255) continue;
            clans[pairs] = o;
            classes[pairs++] = cls;
            bestClass = std::min(bestClass, cls);
        }
        // A pass with no hostable clan falls through to the next. A pass with some returns at
        // once, and returns 255 when no clan's value exceeds -1.
        if (pairs == 0) continue;
        for (uint8_t i = 0; i < pairs; ++i) {
            if (classes[i] != bestClass) continue;
            const int32_t value = Siro_Value_Sum(SIROSCOPE_CLAN, clans[i]);
            if (value > bestValue) {
                bestValue = value;
                best = clans[i];
            }
        }
        return best;
    }
    return 255;
}

// An enemy host takes the group without a test. A neutral host is refused when it has any
// KANKEI_MEISHU relation, and otherwise must pass Strength_Test. Candidate_Find returns only clans
// of these two kinds.
uint8_t Host_Find(int16_t x, int16_t group, uint8_t c)
{
    const uint8_t d = Candidate_Find(group, c);
    if (d == 255) return 255;
    const uint8_t k = Kankei(d, c);
    if (k == KANKEI_KOUSEN || k == KANKEI_SHUKUTEKI) return d;
    if (k != KANKEI_NASHI) return 255;
    if (Daimyouke_Kankei_Has(d, KANKEI_MEISHU)) return 255;
    return Strength_Test(x, group, c, d) ? d : 255;
}

// The group goes independent when its yield times (roll + 50) / 100 exceeds a tenth of the clan's
// yield. A clan of 10000 gives 1000, and a group of 800 with roll 100 gives 1200, so it goes. Both
// sides are 32-bit unsigned.
bool Independence_Test(int16_t group, uint8_t c)
{
    const uint32_t yc = static_cast<uint32_t>(Yield(c));
    const uint32_t p = static_cast<uint32_t>(Siro_Kokudaka_Sum(SIROSCOPE_GROUP, group)) *
                       static_cast<uint32_t>(Rand_Mod(101) + 50);
    return yc / 10 < p / 100;
}

void Slot_Set(int16_t group, uint8_t clan, uint8_t state, uint8_t kankei, uint8_t onnen)
{
    // A slot number of 8 or more means no slot could be had, and nothing is written.
    const uint8_t slot = BushoGroup_ClanRelation_Ensure(group, clan);
    if (slot >= 8) return;
    GroupClanSlot& s = g_BushoGroup[group].kankei[slot];
    s.state = state;
    s.kankei = kankei;
    s.onnen = onnen;
}

void Follower_Raise(Busho& b)
{
    // Loyalty rises by (roll + 50) * 40 / 100 and its target by (roll + 50) * 20 / 100, so roll 50
    // gives 40 and 20. Both are capped at 255.
    U8_Add(b.chusei, (Rand_Mod(101) + 50) * 40 / 100, 255);
    U8_Add(b.chuseiTarget, (Rand_Mod(101) + 50) * 20 / 100, 255);
}

void Castles_Of(int16_t group, int16_t (&list)[SIRO_COUNT])
{
    // Filled with -1 first, so the loops over it stop at the first -1.
    std::fill(std::begin(list), std::end(list), int16_t{-1});
    BushoGroup_SiroList_Get(group, list);
}

// The group's castles move to host d with lord class 4, and then the seat is settled. Only after
// that does the group become d's 外様 house, at war with c (goodwill 0, grudge 200) and d's vassal
// (goodwill 200). Each follower leaves his posts for the group before his clan becomes d.
void Tozama_Join(int16_t x, int16_t group, uint8_t c, uint8_t d)
{
    BushoGroup_MarchCancel_ToSiro(group);
    static int16_t castles[SIRO_COUNT];
    Castles_Of(group, castles);
    for (int16_t s : castles) {
        if (s == -1) break;
        Siro_GroupLord_Claim(s);
        g_Siro[s].ownerClan = static_cast<int8_t>(d);
        g_Siro[s].lordClass = 4;
    }
    BushoGroup_Seat_Settle(group);
    BushoGroup& g = g_BushoGroup[group];
    g.masterClan = static_cast<int8_t>(d);
    g.kind = GROUPKIND_TOZAMA;
    Slot_Set(group, c, GROUPSTATE_ENEMY, 0, 200);
    Slot_Set(group, d, GROUPSTATE_VASSAL, 200, 0);
    static Followers f;
    f.n = 0;
    Followers_List(x, f);
    for (int32_t i = 0; i < f.n; ++i) {
        Busho_ClanPosts_Leave(f.list[i], group);
        Busho& b = g_Busho[f.list[i]];
        b.clan = static_cast<int8_t>(d);
        b.marching = 0;
        b.marchTarget = -1;
        b.originClan = -1;
        Follower_Raise(b);
    }
}

// Works like Tozama_Join, but the castles belong to no clan (lord class 5) and each loses up to
// Rand_Mod(5) of support and chian. The group becomes masterless gentry hostile to c, all its ties
// to other groups are wiped, and the followers end with no clan.
void Independence(int16_t x, int16_t group, uint8_t c)
{
    BushoGroup_MarchCancel_ToSiro(group);
    static int16_t castles[SIRO_COUNT];
    Castles_Of(group, castles);
    for (int16_t s : castles) {
        if (s == -1) break;
        Siro_GroupLord_Claim(s);
        Siro& siro = g_Siro[s];
        siro.ownerClan = -1;
        siro.lordClass = 5;
        U8_Sub(siro.support, Rand_Mod(5));
        U8_Sub(siro.chian, Rand_Mod(5));
    }
    BushoGroup_Seat_Settle(group);
    BushoGroup& g = g_BushoGroup[group];
    g.kind = GROUPKIND_GOUZOKU;
    g.masterClan = -1;
    g.gone = 0;
    Slot_Set(group, c, GROUPSTATE_ENEMY, 0, 200);
    for (GroupGroupSlot& s : g.groupKankei) s = GroupGroupSlot{-1, 0, 0};
    static Followers f;
    f.n = 0;
    Followers_List(x, f);
    for (int32_t i = 0; i < f.n; ++i) {
        Busho_ClanPosts_Leave(f.list[i], group);
        Busho& b = g_Busho[f.list[i]];
        b.clan = -1;
        b.marching = 0;
        b.marchTarget = -1;
        b.originClan = -1;
        Follower_Raise(b);
    }
}

// The castles stay with c under its head as direct castles (lord class 0), each losing up to
// Rand_Mod(5) of support and chian. The group becomes a masterless ronin band hostile to c, and
// each follower leaves the clan through Clan_Leave.
void Departure(int16_t x, int16_t group, uint8_t c)
{
    static int16_t castles[SIRO_COUNT];
    Castles_Of(group, castles);
    const int16_t head = g_Daimyouke[Clan_Index(c)].toushu;
    for (int16_t s : castles) {
        if (s == -1) break;
        Siro& siro = g_Siro[s];
        siro.ownerGroup = -1;
        siro.lord = head;
        siro.lordClass = 0;
        U8_Sub(siro.support, Rand_Mod(5));
        U8_Sub(siro.chian, Rand_Mod(5));
    }
    BushoGroup& g = g_BushoGroup[group];
    g.kind = GROUPKIND_RONIN;
    g.masterClan = -1;
    g.settleValue = static_cast<uint8_t>(Rand_Mod(15) + 5);
    Slot_Set(group, c, GROUPSTATE_ENEMY, 0, 200);
    static Followers f;
    f.n = 0;
    Followers_List(x, f);
    int16_t noted[GROUPS_MAX];
    int32_t nNoted = 0;
    for (int32_t i = 0; i < f.n; ++i) {
        // A follower's other group is noted before Clan_Leave, since Ronin_Make clears his group
        // field.
        const int16_t fg = g_Busho[f.list[i]].group;
        if (Group_IsValid(fg) && fg != group && nNoted < GROUPS_MAX &&
            std::find(noted, noted + nNoted, fg) == noted + nNoted)
            noted[nNoted++] = fg;
        Clan_Leave(f.list[i], group);
    }
    // Each noted group also becomes a masterless ronin band, and its state toward c is cleared
    // when it has a slot for c.
    for (int32_t i = 0; i < nNoted; ++i) {
        BushoGroup& o = g_BushoGroup[noted[i]];
        o.kind = GROUPKIND_RONIN;
        o.masterClan = -1;
        const uint8_t slot = BushoGroup_ClanRelation_Find(o.kankei, c);
        if (slot < 8) o.kankei[slot].state = GROUPSTATE_NONE;
    }
}

// The officer bands of the head's retainers: members stationed outside the group's castles
// are brought to its home castle, and the head's retainer links are released with the first.
void Followers_Prepare(int16_t x, int16_t group)
{
    // Followers_List runs first, which frees retainers from other 譜代 groups, and then every
    // follower's march is stopped.
    static Followers f;
    f.n = 0;
    Followers_List(x, f);
    for (int32_t i = 0; i < f.n; ++i) {
        g_Busho[f.list[i]].marchTarget = -1;
        g_Busho[f.list[i]].marching = 0;
    }
    int16_t retainers[10];
    // The retainers are copied because Busho_Yoriki_Release can change the head's list. The loop
    // ends at an invalid entry in the copy, or once the head has no first retainer left.
    std::copy(std::begin(g_Busho[x].yoriki), std::end(g_Busho[x].yoriki), retainers);
    const int16_t home = g_BushoGroup[group].homeCastle;
    for (int16_t r : retainers) {
        if (!Busho_IsValid(r) || g_Busho[x].yoriki[0] == -1) break;
        const int16_t rg = g_Busho[r].group;
        // Only retainers in an officer band (GROUPKIND_SAMURAI) are handled, and members already
        // stationed in the group's castles stay put.
        if (!Group_IsValid(rg) || g_BushoGroup[rg].kind != GROUPKIND_SAMURAI) continue;
        static int16_t band[FOLLOWERS_MAX];
        const int32_t m = Members(rg, band);
        bool moved = false;
        for (int32_t i = 0; i < m; ++i) {
            Busho& b = g_Busho[band[i]];
            const int16_t at = b.stationCastle;
            if (Siro_IsValid(at) && g_Siro[at].ownerGroup == group) continue;
            b.stationCastle = home;
            Busho_Yoriki_Release(x);
            moved = true;
        }
        // Once one band has had members moved, no further band is examined.
        if (moved) break;
    }
}

}  // namespace

// Tests run nearest first, so a clan that is both road-adjacent and in the same province is class
// 1.
uint8_t BushoGroup_HostClass_Get(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group)) return 255;
    if (BushoGroup_MasterRoadAdjacent_Test(group, clan)) return 1;
    if (BushoGroup_MasterSameKuni_Test(group, clan)) return 2;
    if (BushoGroup_MasterNearKuni_Test(group, clan)) return 3;
    return 255;
}

// Mirrors Followers_List without changing anything. It gives 0 for a bad number and 1 when he has
// no group. It gives the group's member count for an officer band or when he has no retainers.
// Otherwise, with flag 1, each retainer without a group or in another 譜代 group adds one, and each
// other group adds all its members once.
uint16_t Busho_ExileFollowers_Count(int16_t general, uint8_t* flag)
{
    if (flag) *flag = 0;
    if (!Busho_IsValid(general)) return 0;
    const Busho& b = g_Busho[general];
    if (!Group_IsValid(b.group)) return 1;
    int32_t n = BushoGroup_MemberCount_Get(b.group);
    const bool noRetainers = std::all_of(std::begin(b.yoriki), std::end(b.yoriki), [](int16_t r) { return r == -1; });
    if (g_BushoGroup[b.group].kind == GROUPKIND_SAMURAI || noRetainers) return static_cast<uint16_t>(n);
    if (flag) *flag = 1;
    int16_t seen[10];
    int32_t nSeen = 0;
    for (int16_t r : b.yoriki) {
        if (!Busho_IsValid(r)) continue;
        const int16_t rg = g_Busho[r].group;
        if (!Group_IsValid(rg)) {
            ++n;
        } else if (rg == b.group) {
            continue;
        } else if (g_BushoGroup[rg].kind == GROUPKIND_FUDAI) {
            ++n;
        } else if (std::find(seen, seen + nSeen, rg) == seen + nSeen) {
            seen[nSeen++] = rg;
            n += BushoGroup_MemberCount_Get(rg);
        }
    }
    return static_cast<uint16_t>(n);
}

void Busho_Exile_Apply(int16_t general)
{
    if (!Busho_IsValid(general)) return;
    const uint8_t clan = static_cast<uint8_t>(g_Busho[general].clan);
    // The cost is taken before anyone leaves, since the count reads his group. A general with no
    // valid clan leaves without it.
    if (Clan_IsValid(clan)) Data_Adjust(general, clan, 1);
    const int16_t group = g_Busho[general].group;
    // In an officer band every member leaves with the loyalty loss, and the band becomes a
    // masterless ronin band; otherwise he goes alone.
    if (Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_SAMURAI) {
        static int16_t band[FOLLOWERS_MAX];
        const int32_t n = Members(group, band);
        for (int32_t i = 0; i < n; ++i) Leave_WithLoss(band[i]);
        g_BushoGroup[group].kind = GROUPKIND_RONIN;
        g_BushoGroup[group].masterClan = -1;
        return;
    }
    Leave_WithLoss(general);
}

void BushoGroup_Exile_Apply(int16_t general)
{
    if (!Busho_IsValid(general)) return;
    const int16_t group = g_Busho[general].group;
    const uint8_t c = static_cast<uint8_t>(g_Busho[general].clan);
    // Only a 譜代 group of a valid clan can be expelled; anything else returns with no change.
    if (!Group_IsValid(group) || g_BushoGroup[group].kind != GROUPKIND_FUDAI || !Clan_IsValid(c)) return;
    // The kind changes before Data_Adjust so that the clan-wide 譜代 loyalty cut passes over this
    // group, which then counts as neither 譜代 nor 外様.
    g_BushoGroup[group].kind = GROUPKIND_GOUZOKU;
    Followers_Prepare(general, group);
    Data_Adjust(general, c, 2);
    for (Busho& b : g_Busho) {
        // Every general of the clan with post 4 loses 20 loyalty and 10 of its target.
        if (b.clan == static_cast<int8_t>(c) && b.post == 4) {
            U8_Sub(b.chusei, 20);
            U8_Sub(b.chuseiTarget, 10);
        }
    }
    // A host is preferred, then independence, then departure as a ronin band.
    const uint8_t d = Host_Find(general, group, c);
    if (d != 255) Tozama_Join(general, group, c, d);
    else if (Independence_Test(group, c)) Independence(general, group, c);
    else Departure(general, group, c);
    // After a host or independence the group keeps its castles. Retainer links of its members
    // other than the expelled general are dissolved, and then the roster follows the new castle
    // owners.
    if (g_BushoGroup[group].kind != GROUPKIND_RONIN) {
        static int16_t members[FOLLOWERS_MAX];
        const int32_t n = Members(group, members);
        for (int32_t i = 0; i < n; ++i) {
            const int16_t m = members[i];
            if (m == general) continue;
            const bool has = std::any_of(std::begin(g_Busho[m].yoriki), std::end(g_Busho[m].yoriki), [](int16_t r) { return r != -1; });
            if (has) Busho_Yoriki_Dissolve(m);
        }
        Roster_FollowSiroOwner();
    }
}
