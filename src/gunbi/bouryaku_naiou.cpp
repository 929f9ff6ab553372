// Inducement and subversion: 内応工作 wins a general of another side as a planned traitor,
// 調略 brings a commander, or a castle lord with his whole group, over to the acting clan.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "events/events_oie.h"
#include "events/group_vacancy.h"

#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"

namespace {

// k of the inducement costs by post: governor 3, castle lord 2, other 1, head and heir 0.
uint32_t Naiou_K_Get(int16_t busho)
{
    switch (Busho_Post_Get(0, busho)) {
    case POST_KAROU: return 3;
    case POST_SHUKUSHOU: return 2;
    case POST_SAMURAI: return 1;
    default: return 0;
    }
}

uint32_t Heishi_Get(int16_t busho)
{
    return Busho_IsValid(busho) ? g_Busho[busho].heishi : 0u;
}

// Pa x 100 / (Pt x m), wide; 0 when Pt x m is 0 (such a ratio has no value: the attempt
// cannot succeed on it).
int64_t Power_Ratio_Get(uint32_t pa, uint64_t ptm)
{
    if (ptm == 0) return 0;
    return static_cast<int64_t>(uint64_t{pa} * 100u / ptm);
}

// The power of the target's side: his clan's, or his group's when he has no clan.
uint32_t Target_Power_Get(int16_t t)
{
    const Busho& b = g_Busho[t];
    if (!Clan_IsNone(b.clan) && Clan_IsValid(b.clan)) {
        return Daimyouke_Power_Sum(static_cast<uint8_t>(Clan_Index(b.clan)));
    }
    return BushoGroup_Power_Sum(b.group);
}

void Target_Marks_Set(int16_t t)
{
    Busho& b = g_Busho[t];
    b.plotted = 1;
    g_ClanLists.bushoMark[t] = 0;
    for (int i = 0; i < 4; ++i) b.guardRolls[i] = b.guardRolls[i + 1];
    b.guardRolls[4] = static_cast<uint16_t>(Rand_Mod(65535));
}

// The common ending: target marks, growth, the result step, side 0, CP.
void Naiou_End(int16_t target, int16_t agent, uint32_t cp)
{
    const uint8_t clan = Gunbi_Acting_Get();
    Target_Marks_Set(target);
    Busho_Keiken_Grow(agent);
    Busho_Chibou_Grow(agent);
    g_Busho[agent].acted = 1;
    if (Gunbi_PlayerActs()) Gunbi_Result_Set(nullptr, nullptr, agent, target);
    Gunbi_Finish();
    g_ListWidget.listSide = 0;
    Clan_Cp_Pay(clan, cp);
}

// Refused for want of money: the result step with nothing done. 1 when refused; otherwise
// the cost is paid and the flags cleared.
int Naiou_Pay(uint32_t cost)
{
    const uint8_t clan = Gunbi_Acting_Get();
    if (!Gunbi_Funds_Cover(clan, cost)) {
        Gunbi_Refused_Finish();
        return 1;
    }
    Clan_Funds_Pay(clan, cost);
    if (Gunbi_PlayerActs()) {
        g_ClanLists.gunbiValueA = 0;
        g_ClanLists.gunbiValueB = 0;
    }
    return 0;
}

// The target's loyalty: his group's when he belongs to one, else his own.
int Loyalty_Get(int16_t t)
{
    const Busho& b = g_Busho[t];
    return Group_IsValid(b.group) ? g_BushoGroup[b.group].chusei : b.chusei;
}

void Patron_Leave(int16_t t)
{
    Busho& b = g_Busho[t];
    const int16_t patron = b.yorioya;
    if (patron == -1) return;
    if (Busho_IsValid(patron)) {
        int16_t* list = g_Busho[patron].yoriki;
        int w = 0;
        for (int i = 0; i < 10; ++i) {
            if (list[i] != t) list[w++] = list[i];
        }
        while (w < 10) list[w++] = -1;
    }
    b.yorioya = -1;
}

// The old clan's entry toward the acting clan falls (-20, -10, +10), copied back.
void Subverted_Clan_Relation(uint8_t old, uint8_t acting)
{
    if (old >= CLAN_COUNT || old == acting) return;
    GaikouEntry& e = g_Daimyouke[old].gaikou[acting];
    Sat_U8_Sub(e.kankei, 20);
    Sat_U8_Sub(e.shinkou, 10);
    Sat_U8_AddCap(e.onnen, 10, 250);
    GaikouEntry& back = g_Daimyouke[acting].gaikou[old];
    back.kankei = e.kankei;
    back.shinkou = e.shinkou;
    back.onnen = e.onnen;
}

void Roster_Settle()
{
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        g_Siro[c].lordClass = static_cast<int8_t>(Busho_LordClass_Get(g_Siro[c].lord, c));
    }
    Roster_FollowSiroOwner();
}

}  // namespace

uint32_t Bouryaku_NaiouShinkiCost_Get(int16_t busho)
{
    return (Naiou_K_Get(busho) * 1000u + Heishi_Get(busho)) / 2u / 10u * 10u;
}

uint32_t Bouryaku_NaiouYoteiCost_Get(int16_t busho)
{
    return (Naiou_K_Get(busho) * 1000u + Heishi_Get(busho)) / 10u / 10u * 10u;
}

uint8_t Bouryaku_NaiouCp_Get(int16_t busho)
{
    return static_cast<uint8_t>(Naiou_K_Get(busho));
}

uint32_t Bouryaku_ChouryakuSamuraiCost_Get(int16_t busho)
{
    return (Heishi_Get(busho) + 1000u) / 10u * 10u;
}

uint32_t Bouryaku_ChouryakuJoushuCost_Get(int16_t busho)
{
    const uint8_t post = Busho_Post_Get(0, busho);
    const uint32_t k = post == POST_KAROU ? 3u : post == POST_SHUKUSHOU ? 2u : 0u;
    return (k * 1000u + Heishi_Get(busho)) / 10u * 10u;
}

uint8_t Bouryaku_ChouryakuJoushuCp_Get(int16_t busho)
{
    const uint8_t post = Busho_Post_Get(0, busho);
    return post == POST_KAROU ? 4 : post == POST_SHUKUSHOU ? 3 : 0;
}

void Daimyouke_Naiou_Enter(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(busho)) return;
    NaiouEntry* list = g_Daimyouke[clan].naiouYotei;
    int slot = -1;
    for (int i = 0; i < 30 && slot < 0; ++i) {
        if (list[i].busho == -1) slot = i;
    }
    if (slot < 0) {
        // Full: the entry with all 29 others above it; entry 0 when the lowest is shared.
        slot = 0;
        for (int i = 0; i < 30; ++i) {
            bool lowest = true;
            for (int j = 0; j < 30 && lowest; ++j) {
                if (j != i && list[j].countdown <= list[i].countdown) lowest = false;
            }
            if (lowest) {
                slot = i;
                break;
            }
        }
    }
    list[slot].busho = g_Busho[busho].number;
    list[slot].countdown = static_cast<uint8_t>(50 + Rand_Mod(101));
}

void Bouryaku_NaiouShinki_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t t = GUNBI_TARGET_BUSHO;
    const int16_t agent = Work_Agent();
    if (clan == CLAN_NONE || !Busho_IsValid(t) || agent < 0) return;
    if (Naiou_Pay(Bouryaku_NaiouShinkiCost_Get(t))) return;
    const bool player = Gunbi_PlayerActs() != 0;
    Busho& b = g_Busho[t];
    const uint32_t pa = Daimyouke_Power_Sum(clan);
    const uint32_t pt = Target_Power_Get(t);
    const int64_t a = Busho_Chibo_Get(t);
    const int64_t loyalty = Loyalty_Get(t);
    int64_t roll = 0;
    int64_t threshold = 0;
    if (Clan_IsNone(b.clan)) {
        roll = player ? Rand_Mod(1000) : 1500;
        threshold = pt == 0 ? 0 : Power_Ratio_Get(pa, pt) + 2 * a - loyalty;
    } else {
        const uint8_t post = Busho_Post_Get(0, t);
        int64_t m = post == POST_KAROU ? 3 : post == POST_SHUKUSHOU ? 2 : post == POST_SAMURAI ? 1 : post;
        const int64_t term = m == 1 ? loyalty : 0;
        if (b.married == 1) ++m;
        roll = player ? Rand_Mod(1000) : 750;
        const uint64_t ptm = uint64_t{pt} * static_cast<uint64_t>(m);
        // A side without power, or a head not married into the family (m 0): no ratio, and
        // the attempt cannot succeed.
        threshold = ptm == 0 ? 0 : Power_Ratio_Get(pa, ptm) + 2 * a - term * m;
    }
    if (roll < threshold) {
        if (player) g_ClanLists.gunbiValueA = 1;
        Daimyouke_Naiou_Enter(clan, t);
        g_ClanLists.bushoMark[t] = 0;
        Sat_U8_Sub(b.chuseiTarget, 10);
    }
    Naiou_End(t, agent, Bouryaku_NaiouCp_Get(t));
}

void Bouryaku_NaiouYotei_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t t = GUNBI_TARGET_BUSHO;
    const int16_t agent = Work_Agent();
    if (clan == CLAN_NONE || !Busho_IsValid(t) || agent < 0) return;
    if (Naiou_Pay(Bouryaku_NaiouYoteiCost_Get(t))) return;
    for (NaiouEntry& e : g_Daimyouke[clan].naiouYotei) {
        if (e.busho == -1 || e.busho != g_Busho[t].number) continue;
        const int turns = e.countdown + 50 + Rand_Mod(101);
        e.countdown = static_cast<uint8_t>(turns > 255 ? 255 : turns);
    }
    g_ClanLists.bushoMark[t] = 0;
    Sat_U8_Sub(g_Busho[t].chuseiTarget, 10);
    Naiou_End(t, agent, Bouryaku_NaiouCp_Get(t));
}

void Bouryaku_ChouryakuSamurai_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t t = GUNBI_TARGET_BUSHO;
    const int16_t agent = Work_Agent();
    if (clan == CLAN_NONE || !Busho_IsValid(t) || agent < 0) return;
    Clan_Funds_Pay(clan, Bouryaku_ChouryakuSamuraiCost_Get(t));
    const bool player = Gunbi_PlayerActs() != 0;
    if (player) {
        g_ClanLists.gunbiValueA = 0;
        g_ClanLists.gunbiValueB = 0;
    }
    Busho& b = g_Busho[t];
    const int64_t amount = g_ListWidget.amount > 0 ? g_ListWidget.amount : 0;
    const int64_t max = g_ListWidget.amountMax;
    const int64_t bonus = max == 0 ? amount : (max > 0 ? amount / max * 2 : 0);
    const uint32_t pa = Daimyouke_Power_Sum(clan);
    const uint32_t pt = Target_Power_Get(t);
    const int64_t a = Busho_Chibo_Get(t);
    const int64_t chusei = b.chusei;
    bool success = false;
    if (Clan_IsNone(b.clan)) {
        const int64_t roll = player ? Rand_Mod(4001) : 3000;
        success = pt != 0 && roll < Power_Ratio_Get(pa, pt) + 2 * a - chusei - 100 + 40 * bonus;
        if (success && Group_IsValid(b.group)) {
            uint8_t slot = 255;
            for (uint8_t i = 0; i < 8; ++i) {
                if (g_BushoGroup[b.group].kankei[i].clan == clan) slot = i;
            }
            if (slot < 8) {
                GroupClanSlot& k = g_BushoGroup[b.group].kankei[slot];
                Sat_U8_Sub(k.kankei, 30);
                Sat_U8_AddCap(k.onnen, 10, 250);
                k.state = 1;
            }
        }
    } else {
        const int64_t m = b.married == 1 ? 2 : 1;
        const int64_t roll = player ? Rand_Mod(2000) : 1500;
        success = pt != 0 && pa / pt > 2 &&
                  roll < Power_Ratio_Get(pa, uint64_t{pt} * static_cast<uint64_t>(m)) + 2 * a - chusei * m - 100 + 40 * bonus;
        if (success) Subverted_Clan_Relation(static_cast<uint8_t>(Clan_Index(b.clan)), clan);
    }
    if (success) {
        if (player) g_ClanLists.gunbiValueA = 1;
        g_ClanLists.bushoMark[t] = 0;
        const int16_t formerGroup = b.group;
        // He comes over as an officer (侍大将), who lords no castle: a castle he lorded without
        // heading a house (a gentry house's, or his own since his clan's ruin) goes on by the rule
        // for a castle its lord leaves, read while he still stands where he stood, and he lives at
        // the clan's main castle.
        Castles_ToHouseHead(t, -1);
        b.clan = static_cast<int8_t>(clan);
        b.group = -1;
        b.post = POST_SAMURAI;
        b.homeCastle = -1;
        b.stationCastle = g_Daimyouke[clan].honjou;
        b.stipend = static_cast<int32_t>(amount);
        b.originClan = static_cast<int8_t>(clan);
        b.originGroup = -1;
        Sat_U16_AddCap(b.experience, 20, 65535);
        Sat_U8_AddCap(b.chusei, 30, 250);
        Sat_U8_AddCap(b.chuseiTarget, 5, 250);
        b.marching = 0;
        Patron_Leave(t);
        // He has left his house for good: he stands no more in its succession list, and a band
        // he led gets another head, lest the house one day pass to a man who serves elsewhere.
        BushoGroup_Member_Leave(formerGroup, t);
    }
    Naiou_End(t, agent, 2);
    Roster_Settle();
}

void Bouryaku_ChouryakuJoushu_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t t = GUNBI_TARGET_BUSHO;
    const int16_t agent = Work_Agent();
    if (clan == CLAN_NONE || !Busho_IsValid(t) || agent < 0) return;
    if (Naiou_Pay(Bouryaku_ChouryakuJoushuCost_Get(t))) {
        Roster_Settle();
        return;
    }
    const bool player = Gunbi_PlayerActs() != 0;
    Busho& b = g_Busho[t];
    const uint32_t pa = Daimyouke_Power_Sum(clan);
    const uint32_t pt = Target_Power_Get(t);
    const uint8_t post = Busho_Post_Get(0, t);
    int64_t m = post == POST_KAROU ? 3 : post == POST_SHUKUSHOU ? 2 : 1;
    if (b.married == 1) ++m;
    const int64_t a = Busho_Chibo_Get(t);
    const int64_t roll = player ? Rand_Mod(10001) : 7500;
    const bool success = pt != 0 && pa / pt > 4 &&
                         roll < Power_Ratio_Get(pa, uint64_t{pt} * static_cast<uint64_t>(m)) + 2 * a -
                                    int64_t{b.chusei} * m;
    const int16_t group = b.group;
    // A house whose only man in play is its clan's own head has nobody to go over.
    if (success && !Clan_IsNone(b.clan) && Clan_IsValid(b.clan) && Group_IsValid(group) &&
        BushoGroup_ClanHeadAlone_Test(group) == 0) {
        const uint8_t old = static_cast<uint8_t>(Clan_Index(b.clan));
        // The clan's own head who stands in the house stays with his clan, in his posts: he is
        // never won over with it (the candidate lists offer no such house).
        const int16_t passed = BushoGroup_ClanHead_PassOver(group);
        BushoGroup& g = g_BushoGroup[group];
        if (player) g_ClanLists.gunbiValueA = 1;
        Subverted_Clan_Relation(old, clan);
        for (GroupClanSlot& k : g.kankei) {
            if (k.clan == CLAN_NONE || k.state != 3) continue;
            k.clan = clan;
            k.state = 3;
            Sat_U8_AddCap(k.kankei, 30, 250);
            Sat_U8_AddCap(k.onnen, 5, 250);
            break;
        }
        g_ClanLists.bushoMark[t] = 0;
        g.kind = GROUPKIND_TOZAMA;
        g.masterClan = static_cast<int8_t>(clan);
        Sat_U8_AddCap(g.chusei, 30, 250);
        Sat_U8_AddCap(g.chuseiTarget, 5, 250);
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            Siro& s = g_Siro[c];
            if (s.ownerGroup != group) continue;
            s.ownerClan = static_cast<int8_t>(clan);
            s.lordClass = static_cast<int8_t>(Busho_LordClass_Get(s.lord, c));
            s.support = static_cast<uint8_t>(s.support / 2);
            Sat_U8_Sub(s.chian, 10);
        }
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            g_Siro[c].lordClass = static_cast<int8_t>(Busho_LordClass_Get(g_Siro[c].lord, c));
        }
        auto groupCastle = [&](int16_t c) { return Siro_IsValid(c) && g_Siro[c].ownerGroup == group; };
        // The house's men free their retainers of no house or another, who stay the old clan's
        // men and go home to their own house's seat or the old clan's main castle.
        BushoGroup_Yoriki_Prune(group);
        // Going over with his house, a man gives back to the old clan, while he is still its
        // man, the castles he lords for it outside the house's and the provinces he governs; he
        // then lives at a castle of the house, or as an officer at its seat, which is one of the
        // house's own castles.
        BushoGroup_Seat_Settle(group);
        const auto goesOver = [&](int16_t w) { return w != passed && (w == t || g_Busho[w].group == group); };
        for (int16_t w = 0; w < BUSHO_COUNT; ++w) {
            if (goesOver(w) && Busho_InPlay(g_Busho[w])) Busho_ClanPosts_Leave(w, group);
        }
        for (int16_t w = 0; w < BUSHO_COUNT; ++w) {
            Busho& x = g_Busho[w];
            if (!goesOver(w)) continue;
            // Going over with his house, a 家老 governs none of the old clan's provinces.
            Busho_Governorships_Release(w);
            x.clan = static_cast<int8_t>(clan);
            Sat_U16_AddCap(x.experience, 20, 65535);
            x.marching = 0;
            if (!groupCastle(x.marchTarget)) x.marchTarget = g.homeCastle;
            if (Busho_IsValid(x.yorioya) && g_Busho[x.yorioya].group != group) Patron_Leave(w);
        }
        // A house with no castle of its own (its seat lost, it lived at a castle its head lords
        // for the old clan) joins the clan as its officer band.
        BushoGroup_Landless_Settle(group, clan);
        for (Busho& x : g_Busho) {
            if (Clan_IsNone(x.clan) || !Clan_IsValid(x.clan) || x.group == group) continue;
            if (!groupCastle(x.stationCastle)) continue;
            x.stationCastle = g_Daimyouke[Clan_Index(x.clan)].honjou;
            x.homeCastle = -1;
            x.marching = 0;
        }
    }
    Naiou_End(t, agent, Bouryaku_ChouryakuJoushuCp_Get(t));
    Roster_Settle();
}
