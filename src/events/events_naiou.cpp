// Betrayers found out: the suspects of a clan, its ruling on each and the settling of a case.
#include "events/events_naiou.h"

#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

constexpr int64_t kCap = 255;

bool InPlay(int16_t b)
{
    return Busho_IsValid(b) && Busho_InPlay(g_Busho[b]) != 0;
}

int16_t Group_Of(int16_t b)
{
    const int16_t g = Busho_IsValid(b) ? g_Busho[b].group : -1;
    return Group_IsValid(g) ? g : -1;
}

// A band or 譜代 house the clan's own head stands in, at its head or under another's lead, is the
// head's men: it does not go over (or break up) with a betrayer of it, which would take the
// clan's head out of his clan.
bool Group_HoldsClanHead(int16_t group, int clan)
{
    if (group == -1 || clan < 0 || clan >= CLAN_COUNT) return false;
    const int16_t head = g_Daimyouke[clan].toushu;
    return Busho_IsValid(head) && g_Busho[head].group == group;
}

int16_t Honjou_Of(uint8_t clan)
{
    const int16_t h = clan < CLAN_COUNT ? g_Daimyouke[clan].honjou : -1;
    return Siro_IsValid(h) ? h : -1;
}

int8_t HonjouKuni_Of(uint8_t clan)
{
    const int16_t h = Honjou_Of(clan);
    return h == -1 ? int8_t(-1) : static_cast<int8_t>(Siro_Kuni_Get(h));
}

void Loyalty_Raise(uint8_t& chusei, uint8_t& target, int64_t by, int64_t targetBy)
{
    Sat_U8_AddCap(chusei, by, kCap);
    Sat_U8_AddCap(target, targetBy, kCap);
}

void March_Clear(Busho& b)
{
    b.married = 0;
    b.marching = 0;
    b.marchTarget = -1;
}

// A man of no group or of an officer band, caught or going over with his band, leaves the
// castles he lords to his clan's head and gives up the provinces he governs before he is killed
// or goes over (his clan still set), and keeps no home castle.
void Lord_Leave(int16_t busho)
{
    Busho_LordedCastles_Release(busho, -1);
    Busho_Governorships_Release(busho);
    g_Busho[busho].homeCastle = -1;
}

// The men in play of a 譜代 group that goes over to the plotters, or is left scattered, give the
// clan what they held for it outside the group's castles before any of them changes side, as
// the men of a house that leaves its clan do; the group's seat is one of its own castles.
void Members_ClanPosts_Leave(int16_t group)
{
    BushoGroup_Seat_Settle(group);
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        if (g_Busho[m].group == group && InPlay(m)) Busho_ClanPosts_Leave(m, group);
    }
}

// The man leaves the group's succession list.
void Heirs_Leave(int16_t group, int16_t busho)
{
    if (group != -1) List_S16_Remove(g_BushoGroup[group].heirs, busho, 8);
}

// The group still has a living general as member or as its origin.
bool Group_HasLiving(int16_t group)
{
    for (const Busho& b : g_Busho) {
        if (b.dead == 0 && (b.group == group || b.originGroup == group)) return true;
    }
    return false;
}

void Siro_Unrest(Siro& s)
{
    s.support = static_cast<uint8_t>(s.support / 2);
    Sat_U8_Sub(s.chian, 10);
}

// Effective ability with a signed widening.
int32_t Ability(int16_t b, AbilityKind k)
{
    return Busho_IsValid(b) ? int32_t{Busho_Ability_Get(b, k)} : 0;
}

}  // namespace

// ---- suspects ---------------------------------------------------------------------------

int Busho_OutsideYoriki_Count(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& s = g_Busho[busho];
    int n = 0;
    for (int16_t r : s.yoriki) {
        if (!Busho_IsValid(r)) continue;
        if (g_Busho[r].group != s.group && g_Busho[r].kin != busho) ++n;
    }
    return n;
}

void NaiouSuspect_List_Add(std::span<NaiouSuspect> list, int16_t busho, uint8_t turnsLeft, uint8_t clan)
{
    for (NaiouSuspect& e : list) {
        if (e.busho == -1) {
            e = NaiouSuspect{busho, turnsLeft, clan};
            return;
        }
        if (e.busho != busho) continue;
        if (e.turnsLeft < turnsLeft || (e.turnsLeft == turnsLeft && Rand_Percent_Check(50)))
            e = NaiouSuspect{busho, turnsLeft, clan};
        return;
    }
}

void Daimyouke_NaiouSuspects_Find(uint8_t clan, std::span<NaiouSuspect> list)
{
    if (clan >= CLAN_COUNT) return;
    static NaiouSuspect work[NAIOU_SUSPECT_MAX];
    for (NaiouSuspect& e : work) e = NaiouSuspect{-1, 0, CLAN_NONE};
    for (uint8_t k = 0; k < CLAN_COUNT; ++k) {
        if (k == clan || g_Daimyouke[k].gone == 1) continue;
        // A clan driven from every castle has no place to take a man in: its plans wait.
        if (g_Daimyouke[k].naiouYotei[0].busho == -1 || Daimyouke_SiroCount_Class(k) == 0) continue;
        for (const NaiouEntry& e : g_Daimyouke[k].naiouYotei) {
            if (e.busho == -1) break;
            if (!Busho_IsValid(e.busho) || Clan_Index(g_Busho[e.busho].clan) != clan) continue;
            // A man planned on who has since become the clan's head is not found out by it.
            if (e.busho == g_Daimyouke[clan].toushu) continue;
            NaiouSuspect_List_Add(work, e.busho, e.countdown, k);
        }
    }
    if (work[0].busho == -1) return;
    const int32_t head = Ability(g_Daimyouke[clan].toushu, AbilityKind::Chibo);
    // The best mind of the clan counts whoever he is: nobody is left out of the search.
    const int32_t best = Daimyouke_BushoMaxChibou_Get(clan, -1);
    size_t out = 0;
    for (const NaiouSuspect& e : work) {
        if (e.busho == -1) break;
        const int32_t raw = 100 * Busho_OutsideYoriki_Count(e.busho) + head + best - Ability(e.busho, AbilityKind::Chibo);
        const int16_t chance = static_cast<int16_t>(raw);
        if (Random_Next() % 10000 < chance && out < list.size()) list[out++] = e;
    }
}

// ---- ruling -------------------------------------------------------------------------------

uint8_t Busho_NaiouClass_Get(int16_t busho)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return NAIOU_CLASS_LONE;
    // A betrayer of a band or house his clan's own head stands in is dealt with alone.
    if (Group_HoldsClanHead(g, Clan_Index(g_Busho[busho].clan))) return NAIOU_CLASS_LONE;
    const BushoGroup& gr = g_BushoGroup[g];
    if (gr.kind == GROUPKIND_FUDAI) return gr.head == busho ? NAIOU_CLASS_FUDAI_HEAD : NAIOU_CLASS_FUDAI;
    if (gr.kind == GROUPKIND_SAMURAI) return gr.head == busho ? NAIOU_CLASS_BAND_HEAD : NAIOU_CLASS_BAND;
    return NAIOU_CLASS_LONE;
}

uint8_t Daimyouke_NaiouRuling_Choose(uint8_t clan, int16_t busho)
{
    const uint64_t own = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clan));
    const uint64_t enemies = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_ENEMIES, clan));
    const int16_t g = Group_Of(busho);
    const uint64_t group = g == -1 ? 0 : static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_GROUP, g));
    const uint64_t r1 = static_cast<uint64_t>(Random_Next() % 61);
    const uint64_t r2 = static_cast<uint64_t>(Random_Next() % 61);
    // Kept in 64 bits: castle values large enough to overflow 32-bit products still compare.
    const uint64_t t1 = enemies * (70 + r1) / 100;
    const uint64_t t2 = 20 * group * (70 + r2) / 100;
    return own > t1 && own > t2 ? NAIOU_RULING_ACT : NAIOU_RULING_PARDON;
}

// ---- the kill ------------------------------------------------------------------------------

uint8_t Siro_SecondBuyuu_Get(uint8_t clan, int16_t busho)
{
    (void)clan;
    if (!Busho_IsValid(busho)) return 0;
    static int16_t at[BUSHO_COUNT];
    List_S16_Fill(at, -1, BUSHO_COUNT);
    Siro_BushoList_Get(Busho_HomeFirstCastle_Get(busho), at);
    int16_t top = -1;
    int32_t topValue = -1;
    for (int16_t b : at) {
        if (b == -1) break;
        if (b == busho) continue;
        const int32_t v = Ability(b, AbilityKind::Buyu);
        if (v > topValue || (v == topValue && b < top)) {
            top = b;
            topValue = v;
        }
    }
    if (top == -1) return 0;
    int32_t second = -1;
    for (int16_t b : at) {
        if (b == -1) break;
        if (b == busho || b == top) continue;
        const int32_t v = Ability(b, AbilityKind::Buyu);
        if (v > second) second = v;
    }
    return static_cast<uint8_t>(second == -1 ? topValue : second);
}

uint8_t Busho_NaiouKill_Roll(int16_t busho, uint8_t clan)
{
    if (!Busho_IsValid(busho) || clan >= CLAN_COUNT) return 0;
    const int64_t b = Ability(busho, AbilityKind::Buyu);
    const int64_t p = Random_Next() % 100;
    int64_t q = 0;
    if (g_Busho[busho].post == POST_SAMURAI) {
        const int64_t f1 = Siro_BushoMaxBuyuu_Get(busho);
        const bool atHonjou = Busho_HomeFirstCastle_Get(busho) == g_Daimyouke[clan].honjou;
        const int64_t other = atHonjou ? int64_t{Siro_SecondBuyuu_Get(clan, busho)} : int64_t{Daimyouke_HonjouRetainerMaxBuyuu_Get(clan)};
        q = b * 100 / (f1 + other + 1);
    } else {
        const int64_t w = Ability(busho, AbilityKind::Chibo);
        const int64_t f3 = Daimyouke_HonjouRetainerMaxBuyuu_Get(clan);
        const int64_t f4 = Daimyouke_HonjouMaxChibou_Get(clan);
        q = (b + w) * 100 / (f3 + f4 + 1);
    }
    return p < q ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED;
}

// ---- the man's own fate --------------------------------------------------------------------

namespace {

void Fate_Killed(Busho& s)
{
    s.clan = -1;
    s.experience = 0;
    s.kinProvince = -1;
    s.dead = 1;
}

void Fate_Escaped(Busho& s, uint8_t planner)
{
    s.clan = static_cast<int8_t>(planner);
    Sat_U16_AddCap(s.experience, 50, 65535);
    Loyalty_Raise(s.chusei, s.chuseiTarget, 100, 10);
}

void Fate_GroupMember(int16_t busho, uint8_t outcome, uint8_t planner)
{
    Busho& s = g_Busho[busho];
    if (outcome == NAIOU_RESULT_KILLED) {
        Fate_Killed(s);
        s.originGroup = -1;
        s.homeCastle = -1;
        s.stationCastle = -1;
    } else {
        Fate_Escaped(s, planner);
        const int16_t g = Group_Of(busho);
        if (s.post == POST_SAMURAI && g != -1) s.stationCastle = g_BushoGroup[g].homeCastle;
    }
    March_Clear(s);
}

}  // namespace

void Busho_NaiouFate_Apply(int16_t busho, uint8_t outcome, uint8_t planner)
{
    if (!Busho_IsValid(busho)) return;
    Busho& s = g_Busho[busho];
    if (outcome == NAIOU_RESULT_KILLED) {
        Fate_Killed(s);
    } else {
        Fate_Escaped(s, planner);
        s.kinProvince = HonjouKuni_Of(planner);
    }
    March_Clear(s);
    s.originClan = -1;
}

void Busho_NaiouFate3_Apply(int16_t busho, uint8_t outcome, uint8_t planner)
{
    if (Busho_IsValid(busho)) Fate_GroupMember(busho, outcome, planner);
}

void Busho_NaiouFate4_Apply(int16_t busho, uint8_t outcome, uint8_t planner)
{
    if (!Busho_IsValid(busho)) return;
    Fate_GroupMember(busho, outcome, planner);
    if (outcome == NAIOU_RESULT_KILLED) g_Busho[busho].post = POST_NONE;
}

void Busho_NaiouStation_Set(int16_t busho, uint8_t outcome, uint8_t planner)
{
    if (!Busho_IsValid(busho)) return;
    Busho& s = g_Busho[busho];
    if (outcome == NAIOU_RESULT_KILLED) {
        s.stationCastle = -1;
    } else {
        s.stationCastle = Honjou_Of(planner);
        s.post = POST_SAMURAI;
    }
}

// ---- the band and the group ------------------------------------------------------------------

void BushoGroup_NaiouBand_Settle(int16_t busho, uint8_t outcome, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    const int16_t honjou = Honjou_Of(planner);
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        Busho& b = g_Busho[m];
        if (m == busho || b.group != g || !Busho_InPlay(b)) continue;
        Lord_Leave(m);
        if (outcome == NAIOU_RESULT_KILLED) {
            // They become ronin: out of the clan and of play, with no place until they settle.
            b.clan = -1;
            b.post = POST_NONE;
            b.homeCastle = -1;
            b.stationCastle = -1;
            b.group = -1;
            b.unplaced = 1;
        } else {
            b.clan = static_cast<int8_t>(planner);
            b.post = POST_SAMURAI;
            Sat_U16_AddCap(b.experience, 50, 65535);
            Loyalty_Raise(b.chusei, b.chuseiTarget, 100, 10);
            b.stationCastle = honjou;
            b.originClan = -1;
            b.kinProvince = HonjouKuni_Of(planner);
        }
    }
    March_Clear(g_Busho[busho]);
}

void BushoGroup_NaiouSlots_Set(int16_t group, uint8_t outcome, uint8_t planner)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    for (int i = 2; i < 8; ++i) gr.kankei[i] = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    const bool killed = outcome == NAIOU_RESULT_KILLED;
    gr.kankei[0] = GroupClanSlot{static_cast<uint8_t>(Clan_Index(gr.masterClan)), GROUPSTATE_ENEMY, 0, static_cast<uint8_t>(killed ? 100 : 50)};
    gr.kankei[1] = killed ? GroupClanSlot{planner, GROUPSTATE_NONE, 0, 20} : GroupClanSlot{planner, GROUPSTATE_VASSAL, 50, 0};
}

void BushoGroup_NaiouRelations_Set(int16_t group, uint8_t outcome, uint8_t clan)
{
    (void)outcome;
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    const uint8_t master = static_cast<uint8_t>(Clan_Index(gr.masterClan));
    if (master != CLAN_NONE) BushoGroup_ClanRelation_Add(gr.kankei, master);
    const uint8_t own = BushoGroup_ClanRelation_Find(gr.kankei, clan);
    if (own < 8) {
        gr.kankei[own].state = GROUPSTATE_ENEMY;
        gr.kankei[own].kankei = 0;
        gr.kankei[own].onnen = 150;
    }
    const uint8_t at = master == CLAN_NONE ? uint8_t{255} : BushoGroup_ClanRelation_Find(gr.kankei, master);
    if (at < 8) {
        gr.kankei[at].state = GROUPSTATE_VASSAL;
        gr.kankei[at].kankei = 50;
        gr.kankei[at].onnen = 0;
    }
}

void BushoGroup_NaiouTozama_Make(int16_t busho, uint8_t outcome, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    BushoGroup& gr = g_BushoGroup[g];
    gr.kind = GROUPKIND_TOZAMA;
    gr.masterClan = static_cast<int8_t>(planner);
    Loyalty_Raise(gr.chusei, gr.chuseiTarget, 100, 10);
    if (outcome == NAIOU_RESULT_KILLED) Heirs_Leave(g, busho);
}

void BushoGroup_NaiouMembers_Follow(int16_t busho, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    const int8_t kuni = HonjouKuni_Of(planner);
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        Busho& b = g_Busho[m];
        if (m == busho || b.group != g) continue;
        b.clan = static_cast<int8_t>(planner);
        March_Clear(b);
        Loyalty_Raise(b.chusei, b.chuseiTarget, 50, 10);
        b.kinProvince = kuni;
    }
}

void Siro_NaiouTozama_Transfer(int16_t busho, uint8_t outcome, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    const bool lordPasses = outcome == NAIOU_RESULT_KILLED && g_Busho[busho].post != POST_SAMURAI;
    for (Siro& s : g_Siro) {
        if (s.ownerGroup != g) continue;
        s.ownerClan = static_cast<int8_t>(planner);
        s.lordClass = 4;
        Siro_Unrest(s);
        if (lordPasses && s.lord == busho) s.lord = g_BushoGroup[g].head;
    }
}

uint8_t BushoGroup_Scatter_Settle(int16_t busho)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return 0;
    BushoGroup& gr = g_BushoGroup[g];
    bool anyAlive = false;
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        const Busho& b = g_Busho[m];
        if (m == busho || b.group != g) continue;
        if (Busho_InPlay(b)) {
            gr.kind = GROUPKIND_TOZAMA;
            return 0;
        }
        anyAlive = anyAlive || b.dead == 0;
    }
    if (anyAlive) gr.kind = GROUPKIND_EXTINCT;
    else gr.gone = 1;
    return 1;
}

void BushoGroup_NaiouMaster_Set(int16_t busho, uint8_t outcome, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1 || g_BushoGroup[g].gone == 1) return;
    BushoGroup& gr = g_BushoGroup[g];
    if (gr.kind == GROUPKIND_TOZAMA) {
        gr.masterClan = static_cast<int8_t>(planner);
        Loyalty_Raise(gr.chusei, gr.chuseiTarget, 100, 10);
    } else if (gr.kind == GROUPKIND_EXTINCT) {
        gr.masterClan = -1;
        gr.foundTurns = 15;
    }
    Loyalty_Raise(gr.chusei, gr.chuseiTarget, 100, 10);
    if (outcome == NAIOU_RESULT_KILLED) Heirs_Leave(g, busho);
}

void BushoGroup_NaiouMembers_Rejoin(int16_t busho, uint8_t planner)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    const BushoGroup& gr = g_BushoGroup[g];
    const int16_t head = gr.head == busho ? int16_t(-1) : gr.head;
    const int8_t kuni = HonjouKuni_Of(planner);
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        Busho& b = g_Busho[m];
        if (m == busho || b.group != g) continue;
        b.clan = static_cast<int8_t>(planner);
        March_Clear(b);
        b.kinProvince = kuni;
        if (m == head) {
            b.homeCastle = gr.homeCastle;
            b.stationCastle = -1;
        } else {
            Loyalty_Raise(b.chusei, b.chuseiTarget, 50, 10);
        }
    }
}

void Siro_NaiouHeadGroup_Settle(int16_t busho, uint8_t outcome, uint8_t planner, uint8_t scattered, uint8_t clan)
{
    const int16_t g = Group_Of(busho);
    if (g == -1) return;
    const BushoGroup& gr = g_BushoGroup[g];
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        if (s.ownerGroup != g) continue;
        if (scattered) {
            s.ownerGroup = -1;
            s.lord = clan < CLAN_COUNT ? g_Daimyouke[clan].toushu : int16_t(-1);
            s.lordClass = 0;
            const int16_t half = static_cast<int16_t>(s.support / 2);
            if (half > s.formerTurns) {
                s.formerTurns = half;
                s.formerClan = -1;
                s.formerGroup = g;
            }
        } else {
            s.ownerClan = static_cast<int8_t>(planner);
            s.lordClass = 4;
            if (outcome == NAIOU_RESULT_KILLED && c == gr.homeCastle && Busho_IsValid(gr.head)) g_Busho[gr.head].homeCastle = c;
        }
        Siro_Unrest(s);
    }
}

void BushoGroup_Disband_Settle(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    bool remembered = false;
    for (const Siro& s : g_Siro) remembered = remembered || s.formerGroup == group;
    gr.kind = remembered ? GROUPKIND_EXTINCT : GROUPKIND_RONIN;
    gr.foundTurns = static_cast<int8_t>(Random_Next() % 7 + 6);
}

// ---- the case ----------------------------------------------------------------------------------

namespace {

void Case_War(uint8_t clan, uint8_t planner)
{
    GaikouEntry* sides[2] = {&g_Daimyouke[clan].gaikou[planner], &g_Daimyouke[planner].gaikou[clan]};
    for (GaikouEntry* e : sides) {
        e->kind = KANKEI_KOUSEN;
        Sat_U8_Sub(e->kankei, 20);
        Sat_U8_Sub(e->shinkou, 5);
    }
}

void Plans_Forget(int16_t busho)
{
    for (Daimyouke& d : g_Daimyouke) {
        for (uint8_t at = Daimyouke_NaiouEntry_Find(d.naiouYotei, busho); at < 30;
             at = Daimyouke_NaiouEntry_Find(d.naiouYotei, busho))
            Daimyouke_NaiouEntry_Remove(d.naiouYotei, at);
    }
}

// The band's men leave their patrons and free their retainers. A freed retainer goes home, to his
// house's seat or his clan's main castle: the castle he served his patron at passes to the clan's
// head or to the patron's house, where he has no place.
void Members_Release(int16_t group)
{
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        if (g_Busho[m].group == group && InPlay(m)) Busho_Yoriki_Dissolve(m);
    }
}

// The man leaves his patron or frees his retainers, who go home as a band's do, and gives up
// what he held.
uint8_t Lone_Case(int16_t s, uint8_t killed, uint8_t planner)
{
    Busho_Yoriki_Dissolve(s);
    Lord_Leave(s);
    Busho_NaiouFate_Apply(s, killed, planner);
    Busho_NaiouStation_Set(s, killed, planner);
    return killed;
}

// A house its leader left with no man who can head it, though a man of it lives (a son not yet
// of age, a man of its origin in another's service), falls as a house whose head fell with no
// successor does: its kind follows what it is left with. With no man in play it gives its
// castles back to its clan's head and is a masterless band of no clan, kept for the man of it
// who lives.
void House_Fall(int16_t group)
{
    BushoGroup_Kind_Recompute(1);
    BushoGroup& gr = g_BushoGroup[group];
    if (gr.kind == GROUPKIND_RONIN) gr.settleValue = 15;
}

// The man leaves his band or house before he is dealt with alone. One who led it gives way to
// the next of its succession (a house's head moving into his seat); a castle of the house he
// still lords goes to its head, an outside or gentry house's keeping its class. A house he led
// alone is gone, as the groups' upkeep leaves a house without a living man, and gives the
// castles it held back to its clan; with a man of it living whom nobody can make its head, it
// falls (House_Fall).
void Group_Leave(int16_t s, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    Heirs_Leave(group, s);
    g_Busho[s].group = -1;
    g_Busho[s].originGroup = -1;
    if (gr.head == s) {
        BushoGroup_NewHead_Choose(group, nullptr);
        if (gr.head == -1) {
            if (Group_HasLiving(group))
                House_Fall(group);
            else
                BushoGroup_Gone_Make(group);
            return;
        }
    }
    const int16_t head = gr.head;
    if (!Busho_IsValid(head) || head == s) return;
    const bool keepsClass = gr.kind == GROUPKIND_TOZAMA || gr.kind == GROUPKIND_GOUZOKU;
    for (Siro& c : g_Siro) {
        if (c.ownerGroup != group || c.lord != s) continue;
        c.lord = head;
        if (!keepsClass) c.lordClass = static_cast<int8_t>(g_Busho[head].post);
    }
}

// The clan's heirs caught up in a case: the man himself and the men of his band or house.
void Heirs_Involved_Get(uint8_t clan, int16_t s, int16_t group, int16_t (&out)[16])
{
    const int16_t* heirs = g_Daimyouke[clan].yotsugi;
    for (int i = 0; i < 16; ++i) {
        const int16_t h = heirs[i];
        const bool involved = Busho_IsValid(h) && (h == s || (group != -1 && g_Busho[h].group == group));
        out[i] = involved ? h : int16_t(-1);
    }
}

// Those of them who went over to the plotters, or were left ronin, leave the clan's succession.
void Heirs_GoneOver_Leave(uint8_t clan, const int16_t (&involved)[16])
{
    for (const int16_t h : involved) {
        if (h == -1 || g_Busho[h].dead != 0 || Clan_Index(g_Busho[h].clan) == clan) continue;
        List_S16_Remove(g_Daimyouke[clan].yotsugi, h, 16);
    }
}

uint8_t Band_Case(int16_t s, uint8_t cls, uint8_t killed, uint8_t planner)
{
    const int16_t g = Group_Of(s);
    BushoGroup& gr = g_BushoGroup[g];
    Members_Release(g);
    if (cls == NAIOU_CLASS_BAND) {
        BushoGroup_NaiouSlots_Set(g, NAIOU_RESULT_ESCAPED, planner);
        Loyalty_Raise(gr.chusei, gr.chuseiTarget, 100, 10);
        gr.masterClan = static_cast<int8_t>(planner);
        Lord_Leave(s);
        Busho_NaiouFate_Apply(s, killed, planner);
        Busho_NaiouStation_Set(s, killed, planner);
        BushoGroup_NaiouBand_Settle(s, NAIOU_RESULT_ESCAPED, planner);
        if (killed) Heirs_Leave(g, s);
        return killed;
    }
    BushoGroup_NaiouSlots_Set(g, killed, planner);
    Loyalty_Raise(gr.chusei, gr.chuseiTarget, 100, 10);
    gr.masterClan = killed ? int8_t(-1) : static_cast<int8_t>(planner);
    Lord_Leave(s);
    Busho_NaiouFate_Apply(s, killed, planner);
    Busho_NaiouStation_Set(s, killed, planner);
    BushoGroup_NaiouBand_Settle(s, killed, planner);
    if (killed) {
        if (gr.gone != 1 && !Group_HasLiving(g)) {
            gr.gone = 1;
        } else {
            g_Busho[s].dead = 1;
            BushoGroup_NewHead_Choose(g, nullptr);
            BushoGroup_Disband_Settle(g);
        }
    }
    return killed;
}

uint8_t Fudai_Case(int16_t s, uint8_t killed, uint8_t clan, uint8_t planner)
{
    const int16_t g = Group_Of(s);
    BushoGroup_Yoriki_Prune(g);
    Members_ClanPosts_Leave(g);
    BushoGroup_Rehome(g);
    BushoGroup_MarchCancel_ToSiro(g);
    Busho_NaiouFate3_Apply(s, killed, planner);
    Siro_NaiouTozama_Transfer(s, killed, planner);
    BushoGroup_NaiouTozama_Make(s, killed, planner);
    BushoGroup_NaiouRelations_Set(g, killed, clan);
    BushoGroup_NaiouMembers_Follow(s, planner);
    // A house with no castle of its own joins the plotters as their officer band.
    BushoGroup_Landless_Settle(g, planner);
    return killed;
}

uint8_t FudaiHead_Case(int16_t s, uint8_t killed, uint8_t clan, uint8_t planner)
{
    const int16_t g = Group_Of(s);
    BushoGroup& gr = g_BushoGroup[g];
    BushoGroup_Yoriki_Prune(g);
    Members_ClanPosts_Leave(g);
    uint8_t scattered = 0;
    if (killed) {
        scattered = BushoGroup_Scatter_Settle(s);
        if (!scattered) {
            g_Busho[s].dead = 1;
            BushoGroup_NewHead_Choose(g, nullptr);
        }
    } else {
        gr.kind = GROUPKIND_TOZAMA;
    }
    if (gr.kind == GROUPKIND_TOZAMA) {
        BushoGroup_Rehome(g);
        BushoGroup_MarchCancel_ToSiro(g);
    }
    BushoGroup_NaiouMaster_Set(s, killed, planner);
    BushoGroup_NaiouRelations_Set(g, killed, clan);
    Busho_NaiouFate4_Apply(s, killed, planner);
    BushoGroup_NaiouMembers_Rejoin(s, planner);
    Siro_NaiouHeadGroup_Settle(s, killed, planner, scattered, clan);
    // A house with no castle of its own that goes over joins the plotters as their officer band.
    if (!scattered) BushoGroup_Landless_Settle(g, planner);
    return scattered ? uint8_t{NAIOU_RESULT_SCATTERED} : killed;
}

}  // namespace

uint8_t Daimyouke_NaiouCase_Resolve(uint8_t ruling, uint8_t clan, const NaiouSuspect& entry)
{
    const int16_t s = entry.busho;
    const uint8_t planner = entry.clan;
    if (!Busho_IsValid(s) || clan >= CLAN_COUNT || planner >= CLAN_COUNT || planner == clan) return NAIOU_RESULT_PARDONED;
    Case_War(clan, planner);
    Plans_Forget(s);
    const uint8_t cls = Busho_NaiouClass_Get(s);
    const int16_t g = Group_Of(s);
    if (ruling != NAIOU_RULING_ACT) {
        if (cls != NAIOU_CLASS_LONE) Loyalty_Raise(g_BushoGroup[g].chusei, g_BushoGroup[g].chuseiTarget, 10, 5);
        Loyalty_Raise(g_Busho[s].chusei, g_Busho[s].chuseiTarget, 10, 5);
        return NAIOU_RESULT_PARDONED;
    }
    const uint8_t killed = Busho_NaiouKill_Roll(s, clan);
    int16_t heirs[16];
    Heirs_Involved_Get(clan, s, g, heirs);
    uint8_t result = killed;
    switch (cls) {
    case NAIOU_CLASS_BAND:
    case NAIOU_CLASS_BAND_HEAD: result = Band_Case(s, cls, killed, planner); break;
    case NAIOU_CLASS_FUDAI: result = Fudai_Case(s, killed, clan, planner); break;
    case NAIOU_CLASS_FUDAI_HEAD: result = FudaiHead_Case(s, killed, clan, planner); break;
    default:
        if (g != -1) Group_Leave(s, g);
        result = Lone_Case(s, killed, planner);
        break;
    }
    Heirs_GoneOver_Leave(clan, heirs);
    return result;
}
