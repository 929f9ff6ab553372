// The settlement of one general of a fallen castle by his RoujouKind: where he withdraws to,
// or out of service, and what his group or clan loses with him.
#include "aftermath/settle.h"

#include <array>
#include <cstring>
#include <utility>

#include "aftermath/aftermath_needs.h"
#include "events/events.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"

namespace {

// The arguments every handler passes on.
struct Ctx {
    uint8_t side;
    uint8_t clan;
    int16_t busho;
    int16_t castle;
    int16_t listIndex;
    uint8_t query;
};

// How a release writes the general's byte +131.
enum FateByte : uint8_t { FATEBYTE_RANDOM, FATEBYTE_GIVEN, FATEBYTE_KEEP };

Busho& B(const Ctx& c) { return g_Busho[c.busho]; }

int16_t Group_Of(int16_t busho)
{
    return Group_IsValid(g_Busho[busho].group) ? g_Busho[busho].group : -1;
}

int Band_Broken(const Ctx& c)
{
    int16_t g = Group_Of(c.busho);
    return g >= 0 && (g_BushoGroup[g].kind == GROUPKIND_RONIN || g_BushoGroup[g].kind == GROUPKIND_EXTINCT);
}

int16_t Clan_Honjou(int clan)
{
    return Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].honjou : -1;
}

void Losses(const Ctx& c) { Roujou_Losses_Return(c.side, c.listIndex, c.busho); }

// ---- moves (carry-out only; each hands the unit's losses back first)

int Home_Return_Test(const Ctx& c) { return Siro_IsValid(B(c).homeCastle) && B(c).homeCastle != c.castle; }
int Station_Return_Test(const Ctx& c) { return Siro_IsValid(B(c).stationCastle) && B(c).stationCastle != c.castle; }

void Home_Return(const Ctx& c)
{
    Losses(c);
    B(c).stationCastle = -1;
    Busho_March_Clear(c.busho);
    Busho_Yoriki_Follow(c.side, c.busho);
}

void Station_Return(const Ctx& c)
{
    Losses(c);
    B(c).homeCastle = -1;
    Busho_March_Clear(c.busho);
}

void Lordship(const Ctx& c, int16_t x)
{
    Losses(c);
    B(c).homeCastle = x;
    B(c).stationCastle = -1;
    Busho_March_Clear(c.busho);
    Busho_Yoriki_Follow(c.side, c.busho);
}

void Stationing(const Ctx& c, int16_t x)
{
    Losses(c);
    B(c).homeCastle = -1;
    B(c).stationCastle = x;
    Busho_March_Clear(c.busho);
    Busho_Yoriki_Follow(c.side, c.busho);
    Busho_Yoriki_Unlink(c.busho);
}

void Plain_Stationing(const Ctx& c, int16_t x)
{
    Losses(c);
    B(c).homeCastle = -1;
    B(c).stationCastle = x;
    Busho_March_Clear(c.busho);
}

void Takeover(const Ctx& c, int16_t x)
{
    g_Siro[x].lord = c.busho;
    g_Siro[x].lordClass = LORDCLASS_YOTSUGI;
    Lordship(c, x);
}

// An officer governs no province: a 家老 posted as one gives up his provinces.
void Officer_Posting(const Ctx& c, int16_t x)
{
    Losses(c);
    Busho& b = B(c);
    if (b.post != POST_SAMURAI) b.stipend = 1000 * int32_t(b.level);
    b.post = POST_SAMURAI;
    Busho_Governorships_Release(c.busho);
    b.homeCastle = -1;
    b.stationCastle = x;
    Busho_March_Clear(c.busho);
    Busho_Yoriki_Follow(c.side, c.busho);
    Busho_Yoriki_Unlink(c.busho);
}

// ---- releases

void Release(const Ctx& c, int dismissing, FateByte mode, uint8_t given = 0)
{
    Losses(c);
    // The castles he lords pass to his house's head; the castle fought over is left to the
    // capture, which names its new lord. The provinces he governs are left without governor.
    Castles_ToHouseHead(c.busho, c.castle);
    Busho_Governorships_Release(c.busho);
    Busho& b = B(c);
    b.post = POST_NONE;
    b.homeCastle = -1;
    b.stationCastle = -1;
    Busho_March_Clear(c.busho);
    b.unplaced = 1;
    if (dismissing) Busho_Yoriki_Dismiss(c.side, c.busho);
    if (mode == FATEBYTE_RANDOM) b.fateCount = uint8_t(Rand_Mod(6) + 1);
    else if (mode == FATEBYTE_GIVEN) b.fateCount = given;
    b.clan = int8_t(CLAN_NONE);
    b.group = -1;
    b.stipend = 1000 * int32_t(b.level);
}

// The other men of a group made a ronin band or an extinct house who still serve a clan
// elsewhere leave it and serve on without a group: left in it, they served a clan their group did
// not, and the band, its members in play, was made an officer band of no clan.
void ServingMen_Leave(int16_t group, int16_t head)
{
    BushoGroup& grp = g_BushoGroup[group];
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (r == head || b.group != group || !Busho_InPlay(b) || !Clan_IsValid(b.clan)) continue;
        b.group = -1;
        List_S16_Remove(grp.heirs, r, 8);
    }
}

void Band_Dissolve(const Ctx& c, int dismissing)
{
    int16_t g = Group_Of(c.busho);
    if (g < 0) {
        Release(c, dismissing, FATEBYTE_RANDOM);
        return;
    }
    ServingMen_Leave(g, c.busho);
    BushoGroup& grp = g_BushoGroup[g];
    grp.kind = GROUPKIND_RONIN;
    grp.homeCastle = -1;
    grp.masterClan = -1;
    grp.settleValue = uint8_t(Rand_Mod(6) + 1);
    BushoGroup_Kashin_Clear(g);
    Release(c, dismissing, FATEBYTE_GIVEN, grp.settleValue);
}

void House_Extinguish(const Ctx& c)
{
    int16_t g = Group_Of(c.busho);
    if (g < 0) {
        Release(c, 1, FATEBYTE_RANDOM);
        return;
    }
    ServingMen_Leave(g, c.busho);
    BushoGroup& grp = g_BushoGroup[g];
    grp.kind = GROUPKIND_EXTINCT;
    grp.homeCastle = -1;
    grp.masterClan = -1;
    grp.foundTurns = int8_t(Rand_Mod(7) + 6);
    grp.settleValue = 0;
    BushoGroup_Kashin_Clear(g);
    Release(c, 1, FATEBYTE_GIVEN, grp.settleValue);
}

// The re-seat of the generals 0..99 still placed at the fallen castle after a group head was
// posted as an officer at the main castle.
void Officer_Reseat(const Ctx& c, int16_t group, int postTest)
{
    for (int16_t r = 0; r < 100; ++r) {
        Busho& b = g_Busho[r];
        if (b.appeared != 1 || b.unplaced != 0 || b.dead != 0) continue;
        if (postTest && b.post == POST_TOUSHU) continue;
        if (Busho_Castle_Get(r) != c.castle) continue;
        int16_t g = Group_Of(r);
        if (g < 0) {
            if (Clan_IsValid(b.clan)) b.stationCastle = Clan_Honjou(b.clan);
        } else if (g_BushoGroup[g].homeCastle == c.castle || g_BushoGroup[g].homeCastle == -1) {
            if (Clan_IsValid(b.clan)) {
                b.stationCastle = Clan_Honjou(b.clan);
                if (group >= 0 && g_BushoGroup[group].head == r) {
                    g_BushoGroup[group].homeCastle = -1;
                    b.homeCastle = -1;
                }
            }
        } else {
            b.stationCastle = g_BushoGroup[g].homeCastle;
        }
    }
}

// Runs the first search of the list that finds a castle.
template <typename... F>
int16_t First_Found(F... searches)
{
    int16_t x = -1;
    ((x = (x >= 0 ? x : searches())), ...);
    return x;
}

int Found(int16_t& dest, int16_t x)
{
    dest = x;
    return 1;
}

// A castle lord withdraws to his home castle, else to the best castle he lords near or anywhere.
// Finds nothing for a general who has neither.
int Lordship_Withdraw(const Ctx& c, int16_t& dest)
{
    if (Home_Return_Test(c)) {
        int16_t x = B(c).homeCastle;
        if (!c.query) Home_Return(c);
        return Found(dest, x);
    }
    int16_t x = First_Found([&] { return Siro_LordNear_Find(c.busho, c.castle); },
                            [&] { return Siro_LordAny_Find(c.busho, c.castle); });
    if (x >= 0) return (c.query ? void() : Lordship(c, x)), Found(dest, x);
    return 0;
}

// A man of an officer band (15) or its head (14) who lords castles held for the clan withdraws
// as a castle lord does: stationed at the main castle he would stand with no home castle while
// still lord of his castles. In a castle lord's post (家老, 宿将) with no castle of his own left
// he is posted at the clan's main castle as an officer, as a house's castle lord is: stationed
// there in his post he stood as a lord of no castle. 1 when placed, 0 when he is neither (the
// band's stationing follows), -1 when he is a lord's post with no main castle to go to.
int Band_Lord_Withdraw(const Ctx& c, int16_t& dest)
{
    if (Lordship_Withdraw(c, dest)) return 1;
    if (B(c).post != POST_KAROU && B(c).post != POST_SHUKUSHOU) return 0;
    const int16_t x = Siro_HonjouAny_Find(c.clan, c.castle);
    if (x < 0) return -1;
    if (!c.query) Officer_Posting(c, x);
    return Found(dest, x);
}

// ---- kinds

int Ichimon_Joushu(const Ctx& c, int16_t& dest)
{
    if (!c.query && B(c).unplaced) return Release(c, 1, FATEBYTE_RANDOM), 0;
    if (Lordship_Withdraw(c, dest)) return 1;
    int16_t x;
    if ((x = Siro_HonjouNear_Find(c.clan, c.castle)) >= 0) return (c.query ? void() : Stationing(c, x)), Found(dest, x);
    if ((x = Siro_ToushuNear_Find(c.clan, c.castle)) >= 0) return (c.query ? void() : Takeover(c, x)), Found(dest, x);
    if ((x = Siro_HonjouAny_Find(c.clan, c.castle)) >= 0) return (c.query ? void() : Stationing(c, x)), Found(dest, x);
    if ((x = Siro_ToushuAny_Find(c.clan, c.castle)) >= 0) return (c.query ? void() : Takeover(c, x)), Found(dest, x);
    if (!c.query) Release(c, 1, FATEBYTE_RANDOM);
    return 0;
}

int Ichimon(const Ctx& c, int16_t& dest)
{
    if (!c.query && B(c).unplaced) return Release(c, 1, FATEBYTE_RANDOM), 0;
    if (Station_Return_Test(c)) {
        int16_t x = B(c).stationCastle;
        if (!c.query) Station_Return(c);
        return Found(dest, x);
    }
    int16_t x = First_Found([&] { return Siro_HonjouNear_Find(c.clan, c.castle); },
                            [&] { return Siro_HonjouAny_Find(c.clan, c.castle); });
    if (x >= 0) return (c.query ? void() : Plain_Stationing(c, x)), Found(dest, x);
    if (!c.query) Release(c, 1, FATEBYTE_RANDOM);
    return 0;
}

// Group heads: 譜代 (kind 4), 外様 (kind 9) and 豪族 (kind 17).
int Group_Head(const Ctx& c, int16_t& dest, uint8_t kind)
{
    int16_t g = Group_Of(c.busho);
    auto fallback = [&] {
        if (kind == 4) Band_Dissolve(c, 1);
        else House_Extinguish(c);
    };
    auto homeFollows = [&] {
        if (kind != 4 && g >= 0 && B(c).homeCastle != -1) g_BushoGroup[g].homeCastle = B(c).homeCastle;
    };
    if (!c.query && (B(c).unplaced || Band_Broken(c))) return fallback(), 0;
    if (Home_Return_Test(c)) {
        int16_t x = B(c).homeCastle;
        if (!c.query) Home_Return(c);
        homeFollows();
        return Found(dest, x);
    }
    // The house's seat is a castle the house holds: first one of them that its head lords, then
    // one that another of its men lords, which the head takes.
    int16_t x = First_Found([&] { return Siro_LordGroupNear_Find(c.busho, c.castle); },
                            [&] { return Siro_LordGroupAny_Find(c.busho, c.castle); });
    if (x >= 0) {
        if (!c.query) {
            if (g >= 0) g_BushoGroup[g].homeCastle = x;
            Lordship(c, x);
        }
        homeFollows();
        return Found(dest, x);
    }
    x = First_Found([&] { return Siro_GroupNear_Find(g, c.castle); },
                    [&] { return Siro_GroupAny_Find(g, c.castle); });
    if (x >= 0) {
        if (!c.query) Roujou_GroupCastle_Take(c.side, c.clan, c.busho, c.castle, c.listIndex, x);
        homeFollows();
        return Found(dest, x);
    }
    // With no castle of its own left the house serves as an officer band.
    auto toBand = [&] {
        if (g < 0) return;
        g_BushoGroup[g].kind = GROUPKIND_SAMURAI;
        g_BushoGroup[g].homeCastle = -1;
        if (kind == 9) {
            g_BushoGroup[g].chusei = 200;
            g_BushoGroup[g].chuseiTarget = 100;
        }
    };
    // Its head still lords castles for the clan: he withdraws to one of them as their lord.
    if (kind != 17) {
        x = First_Found([&] { return Siro_LordNear_Find(c.busho, c.castle); },
                        [&] { return Siro_LordAny_Find(c.busho, c.castle); });
        if (x >= 0) {
            if (!c.query) {
                toBand();
                Lordship(c, x);
            }
            return Found(dest, x);
        }
    }
    if (kind != 17 && (x = Siro_HonjouAny_Find(c.clan, c.castle)) >= 0) {
        if (!c.query) {
            toBand();
            Officer_Posting(c, x);
            Officer_Reseat(c, g, kind != 9);
        }
        return Found(dest, x);
    }
    if (!c.query) fallback();
    return 0;
}

// Castle lords of a group (kinds 6, 11, 19; 19 without the main castle).
int Group_Joushu(const Ctx& c, int16_t& dest, int withHonjou)
{
    if (!c.query && (B(c).unplaced || Band_Broken(c))) return Release(c, 1, FATEBYTE_RANDOM), 0;
    if (Lordship_Withdraw(c, dest)) return 1;
    int16_t g = Group_Of(c.busho);
    int16_t x = First_Found([&] { return Siro_GroupHomeNear_Find(g, c.castle); },
                    [&] { return Siro_GroupHomeAny_Find(g, c.castle); },
                    [&] { return withHonjou ? Siro_HonjouAny_Find(c.clan, c.castle) : int16_t(-1); });
    if (x >= 0) return (c.query ? void() : Officer_Posting(c, x)), Found(dest, x);
    if (!c.query) Release(c, 1, FATEBYTE_RANDOM);
    return 0;
}

// Members who return to their station or are stationed at a group or clan castle.
enum StationRule : uint8_t {
    STATION_GROUP_OR_HONJOU,  // kinds 7, 8, 12, 13
    STATION_HONJOU,           // kinds 15, 16
    STATION_GROUP,            // kinds 20, 21
};

int Member_Station(const Ctx& c, int16_t& dest, StationRule rule, FateByte mode)
{
    if (Station_Return_Test(c)) {
        int16_t x = B(c).stationCastle;
        if (!c.query) Station_Return(c);
        return Found(dest, x);
    }
    int16_t g = Group_Of(c.busho);
    int16_t x = First_Found(
        [&] { return rule != STATION_HONJOU ? Siro_GroupHomeAny_Find(g, c.castle) : int16_t(-1); },
        [&] { return rule != STATION_GROUP ? Siro_HonjouAny_Find(c.clan, c.castle) : int16_t(-1); });
    if (x >= 0) return (c.query ? void() : Plain_Stationing(c, x)), Found(dest, x);
    if (!c.query) Release(c, 0, mode);
    return 0;
}

int Kind_Run(uint8_t kind, const Ctx& c, int16_t& dest)
{
    switch (kind) {
    case 1: return Roujou_Toushu_Settle(c.side, c.clan, c.busho, c.castle, c.listIndex, c.query, dest);
    case 2: return Ichimon_Joushu(c, dest);
    case 3: return Ichimon(c, dest);
    case 4: return Group_Head(c, dest, 4);
    case 9: return Group_Head(c, dest, 9);
    case 17: return Group_Head(c, dest, 17);
    case 5: case 6: case 10: case 11: return Group_Joushu(c, dest, 1);
    case 18: case 19: return Group_Joushu(c, dest, 0);
    case 7: case 8: case 12: case 13:
        if (!c.query && (B(c).unplaced || Band_Broken(c))) return Release(c, 0, FATEBYTE_RANDOM), 0;
        return Member_Station(c, dest, STATION_GROUP_OR_HONJOU, FATEBYTE_RANDOM);
    case 15: {
        if (!c.query && (B(c).unplaced || Band_Broken(c))) return Release(c, 0, FATEBYTE_RANDOM), 0;
        const int lord = Band_Lord_Withdraw(c, dest);
        if (lord < 0 && !c.query) Release(c, 0, FATEBYTE_RANDOM);
        if (lord != 0) return lord > 0;
        return Member_Station(c, dest, STATION_HONJOU, FATEBYTE_RANDOM);
    }
    case 14: {
        if (!c.query && (B(c).unplaced || Band_Broken(c))) return Band_Dissolve(c, 0), 0;
        const int lord = Band_Lord_Withdraw(c, dest);
        if (lord < 0 && !c.query) Band_Dissolve(c, 0);
        if (lord != 0) return lord > 0;
        if (Station_Return_Test(c) || Siro_HonjouAny_Find(c.clan, c.castle) >= 0)
            return Member_Station(c, dest, STATION_HONJOU, FATEBYTE_RANDOM);
        if (!c.query) Band_Dissolve(c, 0);
        return 0;
    }
    case 16:
        if (!c.query && B(c).unplaced) {
            Release(c, 0, FATEBYTE_KEEP);
            for (int16_t r = 0; r < 100; ++r) {
                Busho& b = g_Busho[r];
                if (b.appeared == 1 && b.unplaced == 0 && b.dead == 0 && Busho_Castle_Get(r) == -1) b.unplaced = 1;
            }
            return 0;
        }
        return Member_Station(c, dest, STATION_HONJOU, FATEBYTE_KEEP);
    case 20:
    case 21:
        if (!c.query && (B(c).unplaced || Band_Broken(c))) {
            Release(c, 0, FATEBYTE_RANDOM);
            if (kind == 21) BushoGroup_Kind_Recompute(1);
            return 0;
        }
        return Member_Station(c, dest, STATION_GROUP, FATEBYTE_RANDOM);
    case 22: return B(c).unplaced ? 0 : 1;
    case 23: {
        if (!c.query && B(c).unplaced) return Release(c, 0, FATEBYTE_RANDOM), 0;
        int16_t x = Siro_ClanNear_Find(c.clan, c.castle);
        if (x >= 0) {
            if (!c.query) {
                Plain_Stationing(c, x);
                B(c).post = POST_SAMURAI;
            }
            return Found(dest, x);
        }
        if (!c.query) Release(c, 0, FATEBYTE_RANDOM);
        return 0;
    }
    case 24:
        if (!c.query) Release(c, 0, FATEBYTE_RANDOM);
        return 0;
    default: return 0;
    }
}

template <uint8_t K>
int Kind_Handler(uint8_t side, uint8_t clan, int16_t busho, int16_t castle, int16_t listIndex,
                 uint8_t query, int16_t& destination)
{
    destination = -1;
    if (!Busho_IsValid(busho)) return 0;
    return Kind_Run(K, Ctx{side, clan, busho, castle, listIndex, query}, destination);
}

template <size_t... I>
constexpr auto Handler_Table(std::index_sequence<I...>)
{
    return std::array<RoujouHandler, sizeof...(I)>{&Kind_Handler<uint8_t(I + 1)>...};
}

constexpr auto kHandlers = Handler_Table(std::make_index_sequence<24>{});

// The loyalty blows of a head's withdrawal: steps shared by both withdrawals.
void Withdraw_Begin(const Ctx& c, int16_t x)
{
    g_Siro[x].lord = c.busho;
    g_Siro[x].lordClass = LORDCLASS_TOUSHU;
    Daimyouke& d = g_Daimyouke[c.clan];
    d.honjou = x;
    Sat_U8_Sub(d.repBonus, 2);
    for (uint8_t kind : {GROUPKIND_FUDAI, GROUPKIND_TOZAMA}) {
        for (BushoGroup& g : g_BushoGroup) {
            if (g.kind != kind) continue;
            for (const GroupClanSlot& s : g.kankei) {
                if (s.clan != c.clan || s.state != GROUPSTATE_VASSAL) continue;
                Sat_U8_Sub(g.chusei, 20);
                if (kind == GROUPKIND_FUDAI) Sat_U8_Sub(g.chuseiTarget, 5);
            }
        }
    }
}

void Withdraw_Loyalty(const Ctx& c)
{
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (r == c.busho || Clan_Index(b.clan) != c.clan) continue;
        if (b.appeared != 1 || b.unplaced != 0 || b.dead != 0) continue;
        Sat_U8_Sub(b.chusei, 20);
        Sat_U8_Sub(b.chuseiTarget, 5);
    }
}

// A general who gave up his castle X: to another castle he lords, else stationed at X.
void FormerLord_Move(uint8_t side, int16_t lord, int16_t castle, int16_t x, int posted)
{
    if (!Busho_IsValid(lord)) return;
    Busho& b = g_Busho[lord];
    int16_t y = Siro_LordAny_Find(lord, castle);
    if (y >= 0) {
        b.homeCastle = y;
        b.stationCastle = -1;
        Busho_March_Clear(lord);
        Busho_Yoriki_Follow(side, lord);
    } else {
        b.homeCastle = -1;
        b.stationCastle = x;
        if (posted) {
            b.post = POST_SAMURAI;
            Busho_Governorships_Release(lord);
        }
        Busho_March_Clear(lord);
        Busho_Yoriki_Follow(side, lord);
        Busho_Yoriki_Unlink(lord);
    }
}

} // namespace

RoujouHandler Roujou_Handler_Get(uint8_t kind)
{
    return kind >= 1 && kind <= 24 ? kHandlers[kind - 1] : nullptr;
}

void BushoGroup_Kashin_Clear(int16_t group)
{
    if (!Group_IsValid(group)) return;
    for (GroupClanSlot& s : g_BushoGroup[group].kankei)
        if (s.state == GROUPSTATE_VASSAL) s.state = GROUPSTATE_NONE;
}

int Roujou_Toushu_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                         int16_t listIndex, uint8_t query, int16_t& destination)
{
    destination = -1;
    if (!Busho_IsValid(busho)) return 0;
    const Ctx c{side, clan, busho, castle, listIndex, query};
    if (!Clan_IsValid(clan)) {
        if (!query) Release(c, 1, FATEBYTE_KEEP);
        return 0;
    }
    if (!query && B(c).unplaced) return Roujou_Clan_Ruin(side, clan, busho, castle, listIndex), 0;
    int16_t honjou = g_Daimyouke[clan].honjou;
    if (Siro_IsValid(honjou) && honjou != castle) {
        if (!query) {
            Losses(c);
            B(c).stationCastle = -1;
            Busho_March_Clear(busho);
            Busho_Yoriki_Follow(side, busho);
        }
        return Found(destination, honjou);
    }
    int16_t x = First_Found([&] { return Siro_ToushuNear_Find(clan, castle); },
                            [&] { return Siro_ToushuAny_Find(clan, castle); });
    if (x >= 0) {
        if (!query) {
            Toushu_OwnCastle_Withdraw(side, clan, busho, castle, listIndex, x);
            BushoGroup_LostHonjou_Fix(clan, x);
        }
        return Found(destination, x);
    }
    int16_t slot = -1;
    x = Siro_HeirNear_Find(clan, castle, &slot);
    if (x < 0) x = Siro_HeirAny_Find(clan, castle, &slot);
    if (x >= 0) {
        if (!query) Toushu_HeirCastle_Withdraw(side, clan, busho, castle, listIndex, x, slot);
        return Found(destination, x);
    }
    if (!query) Roujou_Clan_Ruin(side, clan, busho, castle, listIndex);
    return 0;
}

int Roujou_ToushuGroup_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                              int16_t listIndex, uint8_t query, int16_t& destination)
{
    destination = -1;
    if (!Busho_IsValid(busho)) return 0;
    const Ctx c{side, clan, busho, castle, listIndex, query};
    if (!query && (B(c).unplaced || Band_Broken(c))) return Band_Dissolve(c, 1), 0;
    int16_t g = Group_Of(busho);
    // The house is seated at another castle it holds, one its head lords first, else one another
    // of its men lords, who keeps it: the clan's head lives at the clan's main castle, where his
    // own withdrawal has just sent him, and takes no castle from a man of his house.
    int16_t x = First_Found([&] { return Siro_LordGroupNear_Find(busho, castle); },
                            [&] { return Siro_LordGroupAny_Find(busho, castle); },
                            [&] { return Siro_GroupNear_Find(g, castle); },
                            [&] { return Siro_GroupAny_Find(g, castle); });
    if (x >= 0) {
        if (!query) {
            g_BushoGroup[g].homeCastle = x;
            Losses(c);
        }
        return Found(destination, x);
    }
    if ((x = Siro_HonjouAny_Find(clan, castle)) >= 0) {
        if (!query) {
            if (g >= 0) {
                g_BushoGroup[g].kind = GROUPKIND_SAMURAI;
                g_BushoGroup[g].homeCastle = -1;
            }
            Losses(c);
            // When the band's head is also his clan's head he stays its head and keeps his post.
            const int own = B(c).clan;
            if (!(Clan_IsValid(own) && g_Daimyouke[Clan_Index(own)].toushu == busho)) B(c).post = POST_SAMURAI;
            Busho_Yoriki_Follow(side, busho);
            Busho_Yoriki_Unlink(busho);
            Officer_Reseat(c, g, 1);
        }
        return Found(destination, x);
    }
    if (!query) Band_Dissolve(c, 1);
    return 0;
}

void Roujou_Default_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle, int16_t listIndex)
{
    if (!Busho_IsValid(busho)) return;
    Release(Ctx{side, clan, busho, castle, listIndex, 0}, 0, FATEBYTE_RANDOM);
}

void Toushu_OwnCastle_Withdraw(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                               int16_t listIndex, int16_t newCastle)
{
    if (!Busho_IsValid(busho) || !Clan_IsValid(clan) || !Siro_IsValid(newCastle)) return;
    const Ctx c{side, clan, busho, castle, listIndex, 0};
    Withdraw_Begin(c, newCastle);
    Losses(c);
    B(c).homeCastle = newCastle;
    Busho_March_Clear(busho);
    Busho_Yoriki_Follow(side, busho);
    Withdraw_Loyalty(c);
}

void Toushu_HeirCastle_Withdraw(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                                int16_t listIndex, int16_t newCastle, int16_t heirSlot)
{
    if (!Busho_IsValid(busho) || !Clan_IsValid(clan) || !Siro_IsValid(newCastle)) return;
    const Ctx c{side, clan, busho, castle, listIndex, 0};
    Withdraw_Begin(c, newCastle);
    Losses(c);
    B(c).homeCastle = newCastle;
    B(c).stationCastle = -1;
    Busho_March_Clear(busho);
    Busho_Yoriki_Follow(side, busho);
    if (heirSlot >= 0 && heirSlot < 16)
        FormerLord_Move(side, g_Daimyouke[clan].yotsugi[heirSlot], castle, newCastle, 0);
    Withdraw_Loyalty(c);
}

void Roujou_GroupCastle_Take(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                             int16_t listIndex, int16_t newCastle)
{
    if (!Busho_IsValid(busho) || !Siro_IsValid(newCastle)) return;
    const Ctx c{side, clan, busho, castle, listIndex, 0};
    Siro& x = g_Siro[newCastle];
    int16_t former = x.lord;
    x.lord = busho;
    x.lordClass = int8_t(Busho_LordClass_Get(busho, 0));
    int16_t g = Group_Of(busho);
    if (g >= 0) g_BushoGroup[g].homeCastle = newCastle;
    Losses(c);
    B(c).homeCastle = newCastle;
    B(c).stationCastle = -1;
    Busho_March_Clear(busho);
    Busho_Yoriki_Follow(side, busho);
    // The former lord's unit follow-ups run on a blanked first unit, which is then restored.
    KassenUnit& first = side ? g_KassenState.unitsA[0] : g_KassenState.unitsB[0];
    KassenUnit saved;
    std::memcpy(&saved, &first, sizeof saved);
    std::memset(&first, 0, sizeof first);
    first.busho = former;
    Roujou_Losses_Return(side, -1, former);
    std::memcpy(&first, &saved, sizeof saved);
    FormerLord_Move(side, former, castle, newCastle, 1);
}
