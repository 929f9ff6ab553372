// The consequences of a fallen castle for each general in it when the victor may take the
// defenders into service: whether he surrenders, what his clan or group loses when he enters
// the attacker's service, or his kind's settlement.
#include "aftermath/settle.h"

#include "events/events.h"
#include "events/events_heads.h"
#include "events/group_vacancy.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_upkeep.h"

namespace {

// What a kind does when he can withdraw.
enum Withdraw : uint8_t { W_SETTLE, W_ROLL9, W_PLAIN9, W_ROLL8 };
// What his clan and group lose when he enters the attacker's service.
enum Consequence : uint8_t { C_NONE, C_RUIN, C_HEIR, C_BAND_LOYAL, C_BAND };
// Retainers when he enters service.
enum Retainers : uint8_t { R_NONE, R_TAKEN_RELEASED, R_TAKEN_KEPT };
// When he leaves his group on entering service.
enum Leave : uint8_t { L_NO, L_C3, L_C1 };

struct KindRow {
    uint8_t groupTest, lordTest;
    Withdraw withdraw;
    uint8_t k;          // surrender rule k; 0 the reversed rule
    Consequence consequence;
    Retainers retainers;
    int32_t stipend;
    Leave leave;
    uint8_t leaveList, leaveRetainers, keepHome;
};

constexpr KindRow kRows[21] = {
    /* 1 */ {0, 0, W_SETTLE, 3, C_RUIN, R_TAKEN_RELEASED, 20000, L_NO, 0, 0, 0},
    // An heir who stands in one of his clan's houses or bands leaves it when he enters the
    // victor's service, its succession list and the retainers he brings with him, as its listed
    // men do.
    /* 2 */ {0, 0, W_SETTLE, 4, C_HEIR, R_TAKEN_RELEASED, 10000, L_C1, 1, 1, 0},
    /* 3 */ {0, 0, W_SETTLE, 4, C_HEIR, R_TAKEN_KEPT, 5000, L_C1, 1, 1, 0},
    /* 4 */ {1, 0, W_SETTLE, 4, C_BAND_LOYAL, R_TAKEN_RELEASED, 5000, L_NO, 0, 0, 0},
    /* 5 */ {1, 0, W_SETTLE, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C3, 1, 1, 0},
    /* 6 */ {1, 1, W_ROLL9, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C3, 0, 1, 0},
    /* 7 */ {1, 0, W_SETTLE, 5, C_NONE, R_NONE, 2000, L_C3, 1, 0, 0},
    /* 8 */ {1, 0, W_PLAIN9, 6, C_NONE, R_NONE, 1000, L_C3, 0, 0, 0},
    /* 9 */ {1, 0, W_SETTLE, 4, C_BAND_LOYAL, R_TAKEN_RELEASED, 5000, L_NO, 0, 0, 0},
    /* 10 */ {1, 0, W_SETTLE, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C3, 1, 1, 0},
    /* 11 */ {1, 1, W_ROLL9, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C3, 0, 1, 0},
    /* 12 */ {1, 0, W_SETTLE, 5, C_NONE, R_NONE, 2000, L_C3, 1, 0, 1},
    /* 13 */ {1, 0, W_ROLL9, 6, C_NONE, R_NONE, 1000, L_C3, 0, 0, 0},
    /* 14 */ {1, 0, W_ROLL8, 0, C_BAND, R_NONE, 2000, L_NO, 0, 0, 0},
    /* 15 */ {1, 0, W_ROLL8, 0, C_NONE, R_NONE, 2000, L_C3, 1, 0, 0},
    /* 16 */ {0, 0, W_ROLL8, 0, C_NONE, R_NONE, 1000, L_C3, 0, 0, 0},
    /* 17 */ {1, 0, W_SETTLE, 4, C_BAND_LOYAL, R_TAKEN_RELEASED, 5000, L_NO, 0, 0, 0},
    /* 18 */ {1, 0, W_SETTLE, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C1, 1, 1, 0},
    // A gentry house serves no clan: whoever of it enters a clan's service leaves it, its lords
    // as well as its listed men and officers.
    /* 19 */ {1, 1, W_ROLL9, 5, C_NONE, R_TAKEN_RELEASED, 3000, L_C1, 0, 1, 0},
    /* 20 */ {1, 0, W_SETTLE, 5, C_NONE, R_NONE, 2000, L_C1, 1, 0, 1},
    /* 21 */ {1, 0, W_ROLL9, 6, C_NONE, R_NONE, 1000, L_C1, 0, 0, 0},
};

struct Args {
    uint8_t kind, side, clanDef;
    int16_t busho, listIndex, castle;
    uint8_t clanAtk;
    int16_t groupAtk;
};

int Ordinary(const Busho& b) { return b.special == -1 && Clan_Index(b.clan) != 101; }

// Settles him by his kind's handler (for kind 1 the defending clan's head).
int Settle(const Args& a)
{
    int16_t who = a.busho;
    if (a.kind == ROUJOU_TOUSHU && Clan_IsValid(a.clanDef) && Busho_IsValid(g_Daimyouke[a.clanDef].toushu))
        who = g_Daimyouke[a.clanDef].toushu;
    int16_t dest = -1;
    if (RoujouHandler h = Roujou_Handler_Get(a.kind)) h(a.side, a.clanDef, who, a.castle, a.listIndex, 0, dest);
    return 1;
}

int Choice_None(const Args& a, const KindRow& row)
{
    const Busho& b = g_Busho[a.busho];
    if (b.unplaced == 1) return Settle(a);
    int16_t g = Group_IsValid(b.group) ? b.group : -1;
    if (row.groupTest && g >= 0 &&
        (g_BushoGroup[g].kind == GROUPKIND_RONIN || g_BushoGroup[g].kind == GROUPKIND_EXTINCT))
        return Settle(a);
    if (b.marching == 1 && b.marchTarget != a.castle) return Settle(a);
    if (row.lordTest && Siro_LordAny_Find(a.busho, a.castle) >= 0) return Settle(a);
    int16_t dest = -1;
    RoujouHandler h = Roujou_Handler_Get(a.kind);
    int16_t who = a.busho;
    if (a.kind == ROUJOU_TOUSHU && Clan_IsValid(a.clanDef) && Busho_IsValid(g_Daimyouke[a.clanDef].toushu))
        who = g_Daimyouke[a.clanDef].toushu;
    if (h != nullptr && h(a.side, a.clanDef, who, a.castle, a.listIndex, 1, dest) == 1) {
        switch (row.withdraw) {
        case W_SETTLE: return Settle(a);
        case W_PLAIN9: return Rand_Mod(10) < 9 ? Settle(a) : 0;
        case W_ROLL9:
        case W_ROLL8: {
            int t = row.withdraw == W_ROLL9 ? 9 : 8;
            if (Rand_Mod(10) < t) return Settle(a);
            return (b.special == -1 || Clan_Index(b.clan) == 101) ? 0 : Settle(a);
        }
        }
    }
    int x = Rand_Mod(10);
    if (row.k == 0) return (x < 5 && Ordinary(b)) ? Settle(a) : 0;
    return (x < row.k && Ordinary(b)) ? 0 : Settle(a);
}

void Busho_ServiceLeave(int16_t r, uint8_t fateByte)
{
    Busho& b = g_Busho[r];
    b.post = POST_NONE;
    b.unplaced = 1;
    b.fateCount = fateByte;
    Busho_March_Clear(r);
    b.clan = int8_t(CLAN_NONE);
    b.homeCastle = -1;
    b.stationCastle = -1;
    b.group = -1;
    Busho_Governorships_Release(r);
}

// The defending clan loses everything when its head enters the victor's service.
void Clan_Fall(uint8_t d, int16_t busho, int16_t castle)
{
    Daimyouke& c = g_Daimyouke[d];
    Daimyouke_Castles_Release(d, castle);
    c.toushu = -1;
    Daimyouke_Heir_Remove(d, busho);
    Sat_U8_Sub(c.repBonus, 3);
    for (int k = 0; k < CLAN_COUNT; ++k) {
        uint8_t kind = c.gaikou[k].kind;
        if (kind == KANKEI_SHUKUTEKI || kind == KANKEI_SELF) continue;
        c.gaikou[k].kind = KANKEI_NASHI;
        g_Daimyouke[k].gaikou[d].kind = KANKEI_NASHI;
    }
    for (int16_t gi = 0; gi < GROUP_COUNT; ++gi) {
        BushoGroup& g = g_BushoGroup[gi];
        if (Clan_Index(g.masterClan) != d) continue;
        if (g.kind == GROUPKIND_FUDAI || g.kind == GROUPKIND_TOZAMA) {
            if (g.kind == GROUPKIND_FUDAI) {
                for (Busho& m : g_Busho) {
                    if (m.group != gi || m.post == POST_SAMURAI || m.post == POST_NONE) continue;
                    for (int16_t r : m.yoriki) {
                        if (!Busho_IsValid(r)) continue;
                        g_Busho[r].clan = int8_t(CLAN_NONE);
                        g_Busho[r].homeCastle = -1;
                        g_Busho[r].group = gi;
                    }
                }
            }
            g.kind = GROUPKIND_GOUZOKU;
            g.masterClan = -1;
            BushoGroup_Kashin_Clear(gi);
            // Its men serve no clan, as after a ruin: a march of one into a castle not the
            // house's ended only there, and he stood in another clan's castle once the house
            // served a clan again.
            BushoGroup_GentryMen_Settle(gi, castle);
        } else if (g.kind == GROUPKIND_SAMURAI) {
            g.kind = GROUPKIND_RONIN;
            g.masterClan = -1;
            g.settleValue = uint8_t(Rand_Mod(6) + 1);
            BushoGroup_Kashin_Clear(gi);
            for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
                if (g_Busho[r].group != gi) continue;
                Busho_ServiceLeave(r, g.head == r ? g.settleValue : uint8_t(Rand_Mod(6) + 1));
                // Out of service, with no clan or group to hand them to, he leaves the castles
                // he lords, but the one fought over, without lord.
                Castles_ToHouseHead(r, castle);
            }
        }
    }
    // The head enters the victor's service and leaves his own house, of no clan now: its next
    // head takes the castles of it he lorded, but the one fought over. He served the victor as a
    // man of a house of no clan, its seat left without lord.
    const int16_t own = g_Busho[busho].group;
    if (Group_IsValid(own)) {
        g_Busho[busho].group = -1;
        if (g_BushoGroup[own].head == busho) BushoGroup_LeftHead_Replace(own, castle);
        else BushoGroup_Heir_Remove(own, busho);
    }
}

int Choice_Taken(const Args& a, const KindRow& row)
{
    Busho& b = g_Busho[a.busho];
    const uint8_t A = a.clanAtk;
    const int16_t home = Party_HomeCastle_Get(A, a.groupAtk);
    int16_t group = Group_IsValid(b.group) ? b.group : -1;
    // The succession list he may stand in: his group's, or, when the capture of his house's
    // head has just sent him out of service and out of the group, his house of origin's.
    const int16_t listGroup =
        group >= 0 ? group : (b.unplaced == 1 && Group_IsValid(b.originGroup) ? b.originGroup : int16_t(-1));
    int16_t retainers[10];
    for (int i = 0; i < 10; ++i) retainers[i] = b.yoriki[i];
    const int joinsGroup = a.kind <= 3 && A == CLAN_NONE;

    switch (row.consequence) {
    case C_RUIN:
        if (Clan_IsValid(a.clanDef)) Clan_Fall(a.clanDef, a.busho, a.castle);
        break;
    case C_HEIR:
        if (Clan_IsValid(a.clanDef)) {
            Daimyouke_Heir_Remove(a.clanDef, a.busho);
            Sat_U8_Sub(g_Daimyouke[a.clanDef].repBonus, 1);
        }
        break;
    case C_BAND_LOYAL:
    case C_BAND:
        if (group >= 0) {
            BushoGroup& g = g_BushoGroup[group];
            g.kind = GROUPKIND_SAMURAI;
            g.homeCastle = -1;
            g.masterClan = int8_t(A);
            if (row.consequence == C_BAND_LOYAL) {
                g.chusei = 200;
                g.chuseiTarget = 100;
            }
        }
        break;
    case C_NONE: break;
    }
    if (a.kind != ROUJOU_TOUSHU && b.yorioya != -1) Busho_Yoriki_Remove(b.yorioya, a.busho);
    if (row.retainers != R_NONE) {
        for (int16_t r : b.yoriki) {
            if (!Busho_IsValid(r)) continue;
            Busho& m = g_Busho[r];
            m.clan = int8_t(A);
            if (joinsGroup) m.group = a.groupAtk;
            m.homeCastle = -1;
            m.stationCastle = home;
            Busho_March_Clear(r);
            m.stipend = 1000;
            m.married = 0;
        }
    }
    // Whether he leaves his group: he joins the victor's, or his kind takes him out of it.
    int holds = A != CLAN_NONE;
    if (row.leave == L_C3) holds = holds && a.clanDef != CLAN_NONE && a.clanDef != A;
    const bool leaves = group >= 0 && ((joinsGroup && a.groupAtk != group) || (row.leave != L_NO && holds));
    // The head of a house who leaves it leaves it to the next of its succession with the castles
    // of it he lorded (below); handed on while he still headed it, its seat went out of its hands
    // and its next head was installed against a seat it did not hold.
    const bool leavesHouse = leaves && g_BushoGroup[group].head == a.busho &&
                             (g_BushoGroup[group].kind == GROUPKIND_FUDAI || g_BushoGroup[group].kind == GROUPKIND_TOZAMA ||
                              g_BushoGroup[group].kind == GROUPKIND_GOUZOKU);
    // He serves the victor as a 侍大将, who lords no castle: the castles he still lords, but the
    // one fought over, which the capture gives its new lord, go to his old house's head, or
    // are left without lord when he headed it (the ruin has already given up his clan's castles).
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.lord != a.busho || c == a.castle || (leavesHouse && s.ownerGroup == group)) continue;
        Siro_Lord_HandOn(c);
    }
    Busho_Governorships_Release(a.busho);
    b.clan = int8_t(A);
    if (joinsGroup) b.group = a.groupAtk;
    b.post = POST_SAMURAI;
    b.married = 0;
    if (!row.keepHome) b.homeCastle = -1;
    b.stationCastle = home;
    Busho_March_Clear(a.busho);
    b.stipend = row.stipend;
    if (a.kind <= 3) b.originClan = int8_t(CLAN_NONE);
    if (row.retainers == R_TAKEN_RELEASED) Busho_Yoriki_Unlink(a.busho);
    b.unplaced = 0;
    if (row.leave != L_NO) {
        if (holds) {
            b.group = -1;
            if (row.leaveList && listGroup >= 0 && !(leavesHouse && listGroup == group))
                BushoGroup_Member_Leave(listGroup, a.busho);
            if (row.leaveRetainers) {
                for (int16_t r : retainers) {
                    if (!Busho_IsValid(r)) continue;
                    // A retainer of his house leaves its succession list with it.
                    const int16_t own = g_Busho[r].group;
                    g_Busho[r].group = -1;
                    BushoGroup_Member_Leave(own, r);
                }
            }
        }
    }
    if (leavesHouse && b.group != group) BushoGroup_LeftHead_Replace(group, a.castle);
    if (a.kind == 4 || a.kind == 9 || a.kind == 14 || a.kind == 17) {
        int16_t own = Group_IsValid(b.group) ? b.group : -1;
        if (own >= 0) {
            for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
                Busho& o = g_Busho[m];
                if (m == a.busho || o.group != own) continue;
                if (a.kind != 17 && o.clan == b.clan) continue;
                // The house is the victor's band now and holds no castle: what he lords, but the
                // castle fought over, goes to his clan's head, or, a castle of no clan, is left
                // without lord. Out of service, he lorded it still, for a band.
                Castles_ToHouseHead(m, a.castle);
                Busho_ServiceLeave(m, uint8_t(Rand_Mod(6) + 1));
            }
            BushoGroup_Vassal_Set(A, own);
        }
    }
    if (a.kind == ROUJOU_TOUSHU && Clan_IsValid(a.clanDef))
        for (int16_t m = 0; m < BUSHO_COUNT; ++m)
            if (Clan_Index(g_Busho[m].clan) == a.clanDef && a.clanDef != A) {
                Busho_Governorships_Release(m);
                g_Busho[m].clan = int8_t(CLAN_NONE);
            }
    return 1;
}

} // namespace

int16_t Party_HomeCastle_Get(uint8_t clan, int16_t group)
{
    if (Clan_IsValid(clan)) return g_Daimyouke[clan].honjou;
    if (Group_IsValid(group)) return g_BushoGroup[group].homeCastle;
    return -1;
}

void Daimyouke_Heir_Remove(uint8_t clan, int16_t busho)
{
    if (!Clan_IsValid(clan)) return;
    for (int16_t& h : g_Daimyouke[clan].yotsugi)
        if (h == busho) h = -1;
    Daimyouke_Heirs_Compact(clan);
}

void Daimyouke_Heirs_Compact(uint8_t clan)
{
    if (Clan_IsValid(clan)) List_S16_Pack(g_Daimyouke[clan].yotsugi, 16);
}

void BushoGroup_Vassal_Set(uint8_t clan, int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup_Kashin_Clear(group);
    uint8_t slot = BushoGroup_ClanRelation_Ensure(group, clan);
    if (slot < 8) g_BushoGroup[group].kankei[slot].state = GROUPSTATE_VASSAL;
}

void Daimyouke_Castles_Release(uint8_t clan, int16_t keptCastle)
{
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        Siro& c = g_Siro[s];
        if (s == keptCastle || Clan_Index(c.ownerClan) != clan) continue;
        c.ownerClan = int8_t(CLAN_NONE);
        if (Group_IsValid(c.ownerGroup)) {
            uint8_t k = g_BushoGroup[c.ownerGroup].kind;
            if (k == GROUPKIND_FUDAI || k == GROUPKIND_TOZAMA) {
                // The house keeps the castle as gentry, under a lord of its own.
                Siro_GroupLord_Claim(s);
                c.lordClass = LORDCLASS_GOUZOKU;
            }
        } else if (c.lordClass == LORDCLASS_HONGANJI) {
            c.lordClass = LORDCLASS_SPECIAL;
        }
    }
}

int Rakujou_Kind_Apply(uint8_t kind, uint8_t side, uint8_t clanDef, int16_t busho, int16_t listIndex,
                       int16_t castle, uint8_t clanAtk, int16_t groupAtk, uint8_t choice)
{
    if (!Busho_IsValid(busho) || kind < 1 || kind > 24) return 1;
    const Args a{kind, side, clanDef, busho, listIndex, castle, clanAtk, groupAtk};
    if (kind == ROUJOU_YORIKI) return 1;
    if (kind == ROUJOU_HONGANJI) {
        if (Ordinary(g_Busho[busho])) return Settle(a);
        Busho_ServiceLeave(busho, g_Busho[busho].fateCount);
        return 1;
    }
    if (kind == ROUJOU_SPECIAL) return Settle(a);
    const KindRow& row = kRows[kind - 1];
    if (choice == 2) return Settle(a);
    if (choice == 1) return Choice_Taken(a, row);
    return Choice_None(a, row);
}
