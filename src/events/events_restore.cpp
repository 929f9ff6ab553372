// Restoring a fallen house: which houses may try, where the people would rise for them,
// and carrying the restoration out (castles, returning men, new groups, displaced lords).
#include "events/events_restore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "diag/diag.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

bool BushoOk(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }
bool SiroOk(int16_t s) { return s >= 0 && s < SIRO_COUNT; }
bool GroupOk(int16_t g) { return g >= 0 && g < GROUP_COUNT; }

// A general counts as a ronin only when he has appeared, is unplaced and is alive; heirs and
// returning members are all tested through this.
bool Ronin(int16_t b)
{
    if (!BushoOk(b)) return false;
    const Busho& r = g_Busho[b];
    return r.appeared == 1 && r.unplaced == 1 && r.dead == 0;
}

// Castles of a -1 ended list (at most the span).
std::vector<int16_t> Castles(std::span<const int16_t> list)
{
    std::vector<int16_t> out;
    for (int16_t s : list) {
        // The list ends at the first -1, so valid castles after it are ignored; other out-of-range
        // entries are skipped without ending it.
        if (s == -1) break;
        if (SiroOk(s)) out.push_back(s);
    }
    return out;
}

void FillList(std::span<int16_t> list, const std::vector<int16_t>& v)
{
    // The whole span is reset to -1 first, so a shorter result stays -1 terminated; if v is longer
    // than the span, the extra castles are dropped and no -1 remains.
    std::fill(list.begin(), list.end(), int16_t(-1));
    for (size_t i = 0; i < v.size() && i < list.size(); ++i) list[i] = v[i];
}

bool Contains(const std::vector<int16_t>& v, int16_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Generals in play located at the castle: their soldiers plus their ability totals / 10.
int32_t Siro_PresentStrength_Get(int16_t castle)
{
    // The division comes after both sums are added, e.g. 1200 soldiers and 350 ability points give
    // (1200 + 350) / 10 = 155.
    int32_t soldiers = 0, abilities = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Busho_Active_Test(b) || Busho_HomeFirstCastle_Get(b) != castle) continue;
        soldiers += g_Busho[b].heishi;
        abilities += Busho_AbilityTotal_Get(b);
    }
    return (soldiers + abilities) / 10;
}

// The castle search: candidate castles, the support rule, then the chance rule.
uint8_t RestoreSiro_Search(int16_t house, uint8_t kind, std::span<int16_t> castles)
{
    // First pass: every castle that once belonged to this house, skipping castles owned by clan
    // 101, castles with haijou set, castles with neither a clan (255) nor a group, and castles
    // where Siro_HouseSeat_Test(s, 100) holds.
    std::vector<int16_t> former;
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        const Siro& c = g_Siro[s];
        if (c.ownerClan == 101 || c.haijou == 1) continue;
        if (uint8_t(c.ownerClan) == 255 && c.ownerGroup == -1) continue;
        if (Siro_HouseSeat_Test(s, 100)) continue;
        // Groups match on formerGroup; clans compare only the low byte of formerClan with the low
        // byte of the house number.
        bool mine = kind == HOUSEKIND_GROUP ? c.formerGroup == house : uint8_t(c.formerClan) == uint8_t(house);
        if (mine) former.push_back(s);
    }
    std::vector<int16_t> found;
    // Support rule: a castle qualifies when its support plus the strength present there is below
    // formerTurns, e.g. support 30 and strength 15 against formerTurns 50 gives 45 < 50.
    for (int16_t s : former)
        if (int32_t(g_Siro[s].support) + Siro_PresentStrength_Get(s) < int32_t(g_Siro[s].formerTurns)) found.push_back(s);
    // The chance rule is tried only when the support rule found nothing, and only on castles that
    // Siro_Occupied_Mark leaves at 0.
    if (found.empty()) {
        std::vector<int16_t> occupied(SIRO_COUNT);
        Siro_Occupied_Mark(occupied);
        for (int16_t s : former) {
            if (occupied[s] != 0) continue;
            const Siro& c = g_Siro[s];
            // The random number is drawn before the zero-support check, so a castle with support 0
            // still uses up one draw.
            int r = Random_Next() % 100;
            if (c.support == 0) continue;
            double half = c.support / 2.0;
            // chance = (formerTurns - support/2) * 100 / (support/2); support 40 with formerTurns
            // 30 gives (30 - 20) * 100 / 20 = 50, so r < 50 passes about half the time;
            // formerTurns 20 never passes and formerTurns 40 or more always does.
            double chance = (c.formerTurns - half) * 100.0 / half;
            if (r < int64_t(chance)) found.push_back(s);
        }
    }
    FillList(castles, found);
    return found.empty() ? 0 : 1;
}

int16_t House_Seat_Choose(int16_t oldSeat, const std::vector<int16_t>& castles)
{
    // One castle, or a list that still holds the old seat, decides the seat at once; otherwise the
    // highest level wins, ties go to a random key, then to the lower castle number. Both callers
    // return early on an empty list, where this would give -1.
    if (castles.size() == 1 || Contains(castles, oldSeat)) return castles.size() == 1 ? castles[0] : oldSeat;
    int16_t best = -1;
    int bestKey = -1;
    for (int16_t s : castles) {
        int key = Random_Next() % 100;
        if (best < 0 || g_Siro[s].level > g_Siro[best].level ||
            (g_Siro[s].level == g_Siro[best].level && (key > bestKey || (key == bestKey && s < best)))) {
            best = s;
            bestKey = key;
        }
    }
    return best;
}

// Returns the first heir in list order that is a ronin, skipping -1 entries; with none it raises
// the debug assertion and returns -1.
int16_t House_RestoreHead_Find(const int16_t* heirs, int n)
{
    for (int i = 0; i < n; ++i)
        if (heirs[i] != -1 && Ronin(heirs[i])) return heirs[i];
    Debug_Assert("御家再興の基本条件を満たしていません！");
    return -1;
}

// The loop runs in general-number order, so the list comes out ascending; House_Head_Join relies
// on that order for its sorted insert.
std::vector<int16_t> House_RoninMembers_List(int16_t house, uint8_t kind)
{
    std::vector<int16_t> out;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Ronin(b)) continue;
        const Busho& r = g_Busho[b];
        if (kind == HOUSEKIND_GROUP) {
            if (r.originGroup == house || r.group == house) out.push_back(b);
        } else if (uint8_t(r.originClan) == uint8_t(house)) {
            int16_t og = r.originGroup;
            if (og == -1 || (GroupOk(og) && (g_BushoGroup[og].kind == GROUPKIND_RONIN || g_BushoGroup[og].kind == GROUPKIND_EXTINCT)))
                out.push_back(b);
        }
    }
    return out;
}

// The new head always returns with his house, though he may have left it on another house's
// roll (an heir taken on elsewhere and dismissed again): he is placed with its men, in general
// order, so that he takes his post, home castle and troops as head. A clan's head comes back
// as its own man: an origin in a group still in being (one the returning men would not come
// from) is left behind, so that the clan does not take that group over.
void House_Head_Join(std::vector<int16_t>& members, int16_t head, uint8_t kind)
{
    // An invalid head (-1 when no ronin heir was found) or a head already listed leaves the list
    // and his origin untouched.
    if (!BushoOk(head) || Contains(members, head)) return;
    members.insert(std::upper_bound(members.begin(), members.end(), head), head);
    Busho& r = g_Busho[head];
    if (kind == HOUSEKIND_GROUP || r.originGroup == -1) return;
    const bool fallen = GroupOk(r.originGroup) && (g_BushoGroup[r.originGroup].kind == GROUPKIND_RONIN ||
                                                   g_BushoGroup[r.originGroup].kind == GROUPKIND_EXTINCT);
    if (!fallen) r.originGroup = -1;
}

// The castles change holder: siege lifted, order and harvest worn down, support swapped.
void Siro_Restore_Take(int16_t s)
{
    Siro& c = g_Siro[s];
    c.kakomi = 0;
    c.kakomiClan = -1;
    // Order and harvest drop by 5 and 10 with a floor of 0, e.g. chian 3 becomes 0.
    c.chian = uint8_t(std::max(0, c.chian - 5));
    c.shuukaku = uint8_t(std::max(0, c.shuukaku - 10));
    // support and formerTurns swap places, with formerTurns clamped to 0..255 first so it fits the
    // byte; support 20 and formerTurns 70 become support 70 and formerTurns 20.
    int16_t saved = int16_t(std::clamp<int>(c.formerTurns, 0, 255));
    c.formerTurns = c.support;
    c.support = uint8_t(saved);
}

// Members but the head, strongest first; castles but the seat, richest first.
void Restore_Pairs(int16_t head, int16_t seat, const std::vector<int16_t>& members, const std::vector<int16_t>& castles,
                   std::vector<int16_t>& men, std::vector<int16_t>& rest)
{
    for (int16_t b : members)
        if (b != head) men.push_back(b);
    // The i-th man is later paired with the i-th castle in rest, so the strongest man gets the
    // richest castle.
    if (!men.empty()) Busho_List_SortByTotal(std::span<int16_t>(men), 0);
    for (int16_t s : castles)
        if (s != seat) rest.push_back(s);
    // Higher kokudaka first, then higher level; stable_sort keeps castles that tie on both in
    // their incoming castle-number order.
    std::stable_sort(rest.begin(), rest.end(), [](int16_t a, int16_t b) {
        if (g_Siro[a].kokudaka != g_Siro[b].kokudaka) return g_Siro[a].kokudaka > g_Siro[b].kokudaka;
        return g_Siro[a].level > g_Siro[b].level;
    });
}

// Troop fields are capped at 60000 so that large stipends cannot overflow the 16-bit values.
uint16_t Cap(uint32_t v) { return uint16_t(std::min<uint32_t>(v, 60000)); }

// Soldiers, maximum and guns of a returning man.
void Member_Troops_Set(Busho& r, uint32_t base, int32_t guns)
{
    // Soldiers are 5% of the stipend plus base, and the maximum is 2.5% of the stipend; a stipend
    // of 20000 with the clan base of 500 gives 1500 soldiers and a maximum of 500.
    uint32_t st = uint32_t(r.stipend);
    r.heishi = Cap(st * 500u / 10000u + base);
    r.heishiMax = Cap(st * 250u / 10000u);
    // Every member gets the same gun count, the house's whole total clamped to 0..9999.
    r.teppou = uint16_t(std::clamp<int32_t>(guns, 0, 9999));
}

// Castles come out in ascending number, so lords[0] is the lowest-numbered castle he holds, which
// callers use as his home.
void Member_Lords_Get(int16_t b, std::vector<int16_t>& lords)
{
    lords.clear();
    for (int16_t s = 0; s < SIRO_COUNT; ++s)
        if (g_Siro[s].lord == b) lords.push_back(s);
}

int32_t Kokudaka_Sum(const std::vector<int16_t>& list)
{
    int64_t sum = 0;
    for (int16_t s : list) sum += g_Siro[s].kokudaka;
    // The sum is taken in 64 bits and capped at 1000000 before it is stored as a stipend.
    return int32_t(std::min<int64_t>(sum, 1000000));
}

void Member_Back(Busho& r)
{
    r.appeared = 1;
    r.unplaced = 0;
    r.marchTarget = -1;
    r.marching = 0;
}

// Chooses among the castles he still lords by higher kokudaka, then higher hatamotoBase, then a
// random key; a key is drawn for every such castle, including the first.
int16_t Busho_OwnSiro_Best(int16_t b)
{
    int16_t best = -1;
    int bestKey = -1;
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        if (g_Siro[s].lord != b) continue;
        int key = Random_Next() % 100;
        if (best < 0) {
            best = s;
            bestKey = key;
            continue;
        }
        const Siro& a = g_Siro[s];
        const Siro& c = g_Siro[best];
        if (a.kokudaka > c.kokudaka || (a.kokudaka == c.kokudaka && a.hatamotoBase > c.hatamotoBase) ||
            (a.kokudaka == c.kokudaka && a.hatamotoBase == c.hatamotoBase && key > bestKey)) {
            best = s;
            bestKey = key;
        }
    }
    return best;
}

void House_DisplacedBusho_Settle(const std::vector<int16_t>& castles, const std::vector<int16_t>& returning)
{
    // Collects active generals outside the returning house whose home castle, or their station
    // when they have no home, lies in the restored castles.
    std::vector<int16_t> moved;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Busho_Active_Test(b) || Contains(returning, b)) continue;
        const Busho& r = g_Busho[b];
        int16_t at = r.homeCastle != -1 ? r.homeCastle : r.stationCastle;
        if (Contains(castles, at)) moved.push_back(b);
    }
    std::vector<int16_t> lords;
    for (int16_t b : moved) {
        Busho& r = g_Busho[b];
        // This pass handles only castle lords; men who were only stationed there are handled in
        // the next loop.
        if (r.homeCastle == -1) continue;
        // Callers hand the restored castles to new lords before calling, so this finds only the
        // castles he still holds elsewhere.
        int16_t best = Busho_OwnSiro_Best(b);
        // A lord with castles left is moved to the best of them, and his stipend becomes their
        // kokudaka total.
        if (best != -1) {
            r.homeCastle = best;
            Member_Lords_Get(b, lords);
            r.stipend = Kokudaka_Sum(lords);
        } else {
            // A lord left with no castle loses his post and governorships unless his post is 1,
            // and his stipend is halved and rounded up to the next 1000: 25000 becomes 13000, 1
            // becomes 1000, and 0 stays 0.
            if (r.post != 1) {
                r.post = 4;
                Busho_Governorships_Release(b);
            }
            r.homeCastle = -1;
            Busho_Rehome(b);
            int64_t half = (int64_t(std::max<int32_t>(r.stipend, 0)) + 1) / 2;
            r.stipend = int32_t((half + 999) / 1000 * 1000);
        }
        r.marchTarget = -1;
        r.marching = 0;
        // The maximum troops follow the new stipend at the same 2.5% rate Member_Troops_Set uses.
        r.heishiMax = Cap(uint32_t(r.stipend) * 250u / 10000u);
    }
    std::vector<int16_t> patrons;
    for (int16_t b : moved) {
        Busho& r = g_Busho[b];
        // Only men with no home castle, a station and a valid yorioya get here.
        if (r.homeCastle != -1 || r.stationCastle == -1 || !BushoOk(r.yorioya)) continue;
        const Busho& p = g_Busho[r.yorioya];
        // If the patron himself has only a station, the man is rehomed and the patron is noted;
        // otherwise he is stationed at the patron's home castle.
        if (p.homeCastle == -1 && p.stationCastle != -1) {
            Busho_Rehome(b);
            if (!Contains(patrons, r.yorioya)) patrons.push_back(r.yorioya);
        } else {
            r.stationCastle = p.homeCastle;
        }
        r.marchTarget = -1;
        r.marching = 0;
    }
    // Any active general still marching on a restored castle is stopped.
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Busho_Active_Test(b) || g_Busho[b].marching != 1) continue;
        if (Contains(castles, g_Busho[b].marchTarget)) {
            g_Busho[b].marchTarget = -1;
            g_Busho[b].marching = 0;
        }
    }
    // Each noted patron releases his yoriki once, after all the moves above have been made.
    for (int16_t p : patrons) Busho_Yoriki_Release(p);
}

int32_t Group_GunSum(int16_t group)
{
    // The list has room for every castle plus a terminator, and only the first n entries that
    // BushoGroup_SiroList_Get reports are summed.
    std::vector<int16_t> list(SIRO_COUNT + 1, -1);
    uint16_t n = BushoGroup_SiroList_Get(group, list);
    return Siro_List_GunSum(std::span<const int16_t>(list.data(), n));
}

int32_t Clan_GunSum(uint8_t clan)
{
    std::vector<int16_t> list(SIRO_COUNT + 1, -1);
    Daimyouke_SiroList_Get(clan, list);
    return Siro_List_GunSum(Castles(list));
}

// -1 is never an heir; the 16 yotsugi entries are searched.
bool InYotsugi(uint8_t clan, int16_t b) { return b != -1 && List_S16_Contains(g_Daimyouke[clan].yotsugi, b, 16); }

// A castle of the clan's restoration passes to it (owner, main-castle lord, support).
void Siro_ClanTake_Apply(uint8_t clan, int16_t s, int16_t seat, int16_t head)
{
    Siro& c = g_Siro[s];
    c.ownerClan = int8_t(clan);
    c.ownerGroup = -1;
    // Only the seat gets its lord here, with class 0; the other castles keep their lords until
    // Daimyouke_Restore_Apply pairs them with the returning men.
    if (s == seat) {
        c.lord = head;
        c.lordClass = 0;
    }
    Siro_Restore_Take(s);
}

// Members of a restored clan: posts, stipends, troops; the groups they return to are noted.
void Daimyouke_RestoreMembers_Set(uint8_t clan, int16_t head, const std::vector<int16_t>& members,
                                  std::vector<int16_t>& groups)
{
    Daimyouke& d = g_Daimyouke[clan];
    int32_t guns = Clan_GunSum(clan);
    std::vector<int16_t> lords;
    for (int16_t b : members) {
        Busho& r = g_Busho[b];
        bool heir = InYotsugi(clan, b);
        Member_Lords_Get(b, lords);
        // A member with no castle is stationed at the main castle with a stipend of 1000, as post
        // 1 if he is an heir and post 4 otherwise.
        if (lords.empty()) {
            r.stationCastle = d.honjou;
            r.homeCastle = -1;
            r.stipend = 1000;
            r.post = heir ? 1 : 4;
        } else {
            r.stipend = Kokudaka_Sum(lords);
            r.stationCastle = -1;
            // Castle lords take post 0 for the head, 1 for an heir and 3 otherwise; the head lives
            // at the main castle and the others at their lowest-numbered castle.
            r.post = b == head ? 0 : heir ? 1 : 3;
            r.homeCastle = b == head ? d.honjou : lords[0];
        }
        Member_Back(r);
        r.group = -1;
        r.clan = int8_t(clan);
        // A member with an origin group goes back into it and loses his origin clan; each such
        // group is noted once for Daimyouke_RestoreGroups_Set.
        if (r.originGroup != -1) {
            r.group = r.originGroup;
            r.originClan = -1;
            if (!Contains(groups, r.originGroup)) groups.push_back(r.originGroup);
        }
        Member_Troops_Set(r, 500, guns);
    }
}

// The groups the returning men belong to: a band without castles, or a 譜代 group around
// the lord of the best castle.
void Daimyouke_RestoreGroups_Set(uint8_t clan, const std::vector<int16_t>& groups)
{
    for (int16_t g : groups) {
        if (!GroupOk(g)) continue;
        BushoGroup& gr = g_BushoGroup[g];
        // The buffer has room for every general plus a terminator, and only the active ones among
        // the n returned are kept; a group with none is left unchanged.
        std::vector<int16_t> all(BUSHO_COUNT + 1, -1), in;
        uint16_t n = BushoGroup_BushoList_Get(g, all);
        for (uint16_t i = 0; i < n; ++i)
            if (Busho_Active_Test(all[i])) in.push_back(all[i]);
        if (in.empty()) continue;
        int16_t best = -1;
        // The leader is the member whose home castle has the highest level, then the highest
        // kokudaka, then the lowest number.
        for (int16_t b : in) {
            int16_t s = g_Busho[b].homeCastle;
            if (!SiroOk(s)) continue;
            if (best == -1) { best = b; continue; }
            const Siro& a = g_Siro[s];
            const Siro& c = g_Siro[g_Busho[best].homeCastle];
            if (a.level > c.level || (a.level == c.level && a.kokudaka > c.kokudaka) ||
                (a.level == c.level && a.kokudaka == c.kokudaka && s < g_Busho[best].homeCastle))
                best = b;
        }
        // When no member holds a castle, the group becomes a band serving the clan with no home
        // castle; it keeps its head only if he is among the active members, otherwise the
        // strongest member takes over.
        if (best == -1) {
            gr.kind = GROUPKIND_SAMURAI;
            gr.masterClan = int8_t(clan);
            gr.homeCastle = -1;
            if (!Contains(in, gr.head)) {
                std::vector<int16_t> sorted = in;
                Busho_List_SortByTotal(std::span<int16_t>(sorted), 0);
                gr.head = sorted[0];
            }
            BushoGroup_VassalState_Clear(g);
            uint8_t slot = BushoGroup_ClanRelation_Ensure(g, clan);
            if (slot < 8) gr.kankei[slot].state = 3;
            continue;
        }
        Busho& h = g_Busho[best];
        gr.kind = GROUPKIND_FUDAI;
        gr.masterClan = int8_t(clan);
        gr.homeCastle = h.homeCastle;
        gr.head = best;
        // When the leader is not already among the heirs, the group is refounded around him: it
        // takes up to 8 bytes of his family name (unterminated at full length), he becomes its
        // only heir, and he loses his origin group.
        if (!List_S16_Contains(gr.heirs, best, 8)) {
            size_t len = strnlen(h.familyName, sizeof h.familyName);
            std::memset(gr.name, 0, 8);
            std::memcpy(gr.name, h.familyName, std::min<size_t>(len, 8));
            for (int16_t& e : gr.heirs) e = -1;
            gr.heirs[0] = best;
            gr.chuseiTarget = h.chuseiTarget;
            gr.chusei = h.chusei;
            gr.gone = 0;
            gr.vassalMark = 1;
            h.originGroup = -1;
        }
        BushoGroup_VassalState_Clear(g);
        uint8_t slot = BushoGroup_ClanRelation_Ensure(g, clan);
        // Only the clan's relation slot survives, with state 3; every other slot is emptied by
        // setting its clan to 255.
        for (uint8_t i = 0; i < 8; ++i) {
            if (i == slot) gr.kankei[i].state = 3;
            else gr.kankei[i].clan = 255;
        }
        // Members who have a station move to the group's new home castle; castle lords keep their
        // own homes.
        for (int16_t b : in)
            if (g_Busho[b].stationCastle != -1) g_Busho[b].stationCastle = gr.homeCastle;
    }
}

}  // namespace

uint8_t Busho_RoninHeir_Test(const int16_t* heirs)
{
    // All 16 entries are checked, and -1 entries are skipped rather than ending the search.
    for (int i = 0; i < 16; ++i)
        if (heirs[i] != -1 && Ronin(heirs[i])) return 1;
    return 0;
}

void BushoGroup_RestoreCandidates_List(uint8_t percent, std::span<int16_t> list)
{
    std::fill(list.begin(), list.end(), int16_t(-1));
    size_t n = 0;
    for (int16_t g = 0; g < GROUP_COUNT && n < list.size(); ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        // Only extinct groups that are not gone and whose foundTurns wait is 0 are considered;
        // their heirs list ends at the first -1.
        if (gr.kind != GROUPKIND_EXTINCT || gr.foundTurns != 0 || gr.gone != 0) continue;
        bool ronin = false;
        for (int16_t h : gr.heirs) {
            if (h == -1) break;
            if (Ronin(h)) { ronin = true; break; }
        }
        // The percent test runs only for eligible groups, and the scan stops once the list is
        // full, which then leaves no -1 terminator.
        if (ronin && Rand_Percent_Check(percent)) list[n++] = g;
    }
}

void Daimyouke_RestoreCandidates_List(uint8_t percent, std::span<uint8_t> list)
{
    std::fill(list.begin(), list.end(), uint8_t(255));
    size_t n = 0;
    for (uint8_t c = 0; c < CLAN_COUNT && n < list.size(); ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        // A clan is skipped when it is gone, still counts a castle under
        // Daimyouke_SiroCount_Class, or is still waiting on honjouLostTurns.
        if (d.gone == 1 || Daimyouke_SiroCount_Class(c) != 0 || d.honjouLostTurns != 0) continue;
        if (Busho_RoninHeir_Test(d.yotsugi) && Rand_Percent_Check(percent)) list[n++] = c;
    }
}

uint8_t House_RestoreSiro_Probe(int16_t house, uint8_t kind, std::span<int16_t> castles)
{
    // The list is cleared before the range check, so an invalid house returns 0 with an empty
    // list.
    std::fill(castles.begin(), castles.end(), int16_t(-1));
    if (kind == HOUSEKIND_GROUP ? !GroupOk(house) : (house < 0 || house >= CLAN_COUNT)) return 0;
    return RestoreSiro_Search(house, kind, castles);
}

uint8_t House_RestoreSiro_Find(int16_t house, uint8_t kind, std::span<int16_t> castles)
{
    if (kind == HOUSEKIND_GROUP ? !GroupOk(house) : (house < 0 || house >= CLAN_COUNT)) return 0;
    if (House_RestoreSiro_Probe(house, kind, castles)) return 1;
    // The wait is 6 + (0..12), i.e. 6 to 18; while it is nonzero, the candidate lists above pass
    // the house over.
    uint8_t wait = uint8_t(Random_Next() % 13 + 6);
    if (kind == HOUSEKIND_GROUP) g_BushoGroup[house].foundTurns = int8_t(wait);
    else g_Daimyouke[house].honjouLostTurns = wait;
    return 0;
}

void Siro_PresentBusho_Record(std::span<const int16_t> castles, std::span<int16_t> where, std::span<uint8_t> marching)
{
    std::vector<int16_t> list = Castles(castles);
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (!Busho_Active_Test(b)) continue;
        int16_t at = Busho_HomeFirstCastle_Get(b);
        if (!Contains(list, at)) continue;
        // Each index is checked against its span, so short buffers are filled only as far as they
        // reach.
        if (size_t(b) < where.size()) where[b] = at;
        if (size_t(b) < marching.size() && g_Busho[b].marching == 1) marching[b] = 1;
    }
}

void BushoGroup_Restore_Apply(int16_t group, std::span<const int16_t> castleList)
{
    std::vector<int16_t> castles = Castles(castleList);
    if (!GroupOk(group) || castles.empty()) return;
    BushoGroup& gr = g_BushoGroup[group];
    int16_t seat = House_Seat_Choose(gr.homeCastle, castles);
    gr.homeCastle = seat;
    int16_t head = House_RestoreHead_Find(gr.heirs, 8);
    gr.head = head;
    std::vector<int16_t> members = House_RoninMembers_List(group, HOUSEKIND_GROUP);
    House_Head_Join(members, head, HOUSEKIND_GROUP);
    // Every castle becomes the group's, with lord class 5; the seat goes to the head, and the
    // other castles get their lords from the pairing below.
    for (int16_t s : castles) {
        Siro& c = g_Siro[s];
        c.ownerClan = -1;
        c.ownerGroup = group;
        if (s == seat) c.lord = head;
        c.lordClass = 5;
        Siro_Restore_Take(s);
    }
    std::vector<int16_t> men, rest;
    Restore_Pairs(head, seat, members, castles, men, rest);
    // Castles beyond the number of men go to the head; a seat plus two castles with one man gives
    // the richer castle to the man and the other to the head.
    for (size_t i = 0; i < rest.size(); ++i) g_Siro[rest[i]].lord = i < men.size() ? men[i] : head;
    gr.kind = GROUPKIND_GOUZOKU;
    gr.masterClan = -1;
    gr.foundTurns = 0;
    gr.vassalMark = 1;
    // Guns are summed only after the castles have passed to the group.
    int32_t guns = Group_GunSum(group);
    std::vector<int16_t> lords;
    for (int16_t b : members) {
        Busho& r = g_Busho[b];
        Member_Lords_Get(b, lords);
        // Landless members are stationed at the seat with post 4 and keep their stipend, unlike a
        // clan's landless men, who get 1000.
        if (lords.empty()) {
            r.stationCastle = seat;
            r.homeCastle = -1;
            r.post = 4;
        } else {
            r.stipend = Kokudaka_Sum(lords);
            r.stationCastle = -1;
            r.post = 3;
            r.homeCastle = b == head ? seat : lords[0];
        }
        Member_Back(r);
        r.group = group;
        Member_Troops_Set(r, 100, guns);
    }
    // Displaced outsiders are settled last, with the returning members excluded from the search.
    House_DisplacedBusho_Settle(castles, members);
}

void Daimyouke_Restore_Apply(uint8_t clan, std::span<const int16_t> castleList)
{
    std::vector<int16_t> castles = Castles(castleList);
    if (clan >= CLAN_COUNT || castles.empty()) return;
    Daimyouke& d = g_Daimyouke[clan];
    int16_t seat = House_Seat_Choose(d.honjou, castles);
    d.honjou = seat;
    int16_t head = House_RestoreHead_Find(d.yotsugi, 16);
    d.toushu = head;
    std::vector<int16_t> members = House_RoninMembers_List(clan, HOUSEKIND_CLAN);
    House_Head_Join(members, head, HOUSEKIND_CLAN);
    for (int16_t s : castles) Siro_ClanTake_Apply(clan, s, seat, head);
    std::vector<int16_t> men, rest;
    Restore_Pairs(head, seat, members, castles, men, rest);
    // One free group slot is found for the whole restoration, so every non-heir man without an
    // origin group who gets a castle is put into that same group.
    int16_t freeGroup = BushoGroup_FreeSlot_Find();
    for (size_t i = 0; i < rest.size(); ++i) {
        Siro& c = g_Siro[rest[i]];
        int16_t m = i < men.size() ? men[i] : -1;
        bool heir = InYotsugi(clan, m);
        // A castle goes to the head with class 0 when no man is left for it, or when its man is
        // not an heir and no free group exists.
        if (m == -1 || (!heir && freeGroup == -1)) {
            c.lord = head;
            c.lordClass = 0;
            continue;
        }
        c.lord = m;
        Busho& r = g_Busho[m];
        if (!heir && r.originGroup == -1) r.originGroup = freeGroup;
        // The castle's owner group follows its lord's origin group, for heirs as well, when he has
        // one; the class is 1 for heirs and 3 otherwise.
        if (r.originGroup != -1) c.ownerGroup = r.originGroup;
        c.lordClass = heir ? 1 : 3;
    }
    d.honjouLostTurns = 0;
    std::vector<int16_t> groups;
    // Members are set after the castle lords because their posts and homes come from the castles
    // they lord, and groups are set after members because they read the members' home castles.
    Daimyouke_RestoreMembers_Set(clan, head, members, groups);
    Daimyouke_RestoreGroups_Set(clan, groups);
    House_DisplacedBusho_Settle(castles, members);
    // The castles its returning houses hold, 譜代 houses once their groups are set, keep only
    // the houses' men: the former holder's men stationed there go home (the settle above moves
    // only the lords living there and the retainers).
    for (int16_t s : castles) Siro_FudaiOutsider_Rehome(s);
}

void Daimyouke_ReviveAtSiro_Apply(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !SiroOk(castle)) return;
    Daimyouke& d = g_Daimyouke[clan];
    d.honjou = castle;
    // An uprising may bring back a clan whose heirs are none of them ronin (yet to appear, or in
    // another's service): it keeps the head it has, and no new one is sought.
    const int16_t head = Busho_RoninHeir_Test(d.yotsugi) ? House_RestoreHead_Find(d.yotsugi, 16) : int16_t{-1};
    if (head != -1) d.toushu = head;
    std::vector<int16_t> members = House_RoninMembers_List(clan, HOUSEKIND_CLAN);
    House_Head_Join(members, head, HOUSEKIND_CLAN);
    // The one castle is both the castle taken and the seat, and its lord is the clan's head,
    // whether new or kept.
    Siro_ClanTake_Apply(clan, castle, castle, d.toushu);
    d.honjouLostTurns = 0;
    std::vector<int16_t> groups;
    Daimyouke_RestoreMembers_Set(clan, d.toushu, members, groups);
    Daimyouke_RestoreGroups_Set(clan, groups);
}

int16_t Busho_HouseSeat_Get(int16_t busho)
{
    if (!BushoOk(busho)) return -1;
    const Busho& r = g_Busho[busho];
    // A clan byte of 255 means he has no clan, so the seat is his group's home castle; an
    // out-of-range group or clan gives -1.
    if (uint8_t(r.clan) == 255) return GroupOk(r.group) ? g_BushoGroup[r.group].homeCastle : -1;
    return uint8_t(r.clan) < CLAN_COUNT ? g_Daimyouke[uint8_t(r.clan)].honjou : -1;
}
