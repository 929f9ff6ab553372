// Questions about one general or one house: is he in play, where is he, what post and
// standing does he hold, how strong are his abilities with his attached retainers, may he
// take more guns, who heads and who inherits a house, and which castle is its seat.
//
// Every query takes record numbers as the game stores them. A general, castle, group or
// clan number outside its table (or -1 / 255) is never used to read a record: the query
// answers its "none" value instead (stated per function).
#pragma once

#include <cstdint>

#include "tables/ability_kind.h"
#include "tables/game_tables.h"

// ---- values worked out from the records
// RoujouKind: the standing that decides a general's fate when the castle he is in falls.
enum : uint8_t {
    ROUJOU_TOUSHU = 1,
    ROUJOU_YOTSUGI_JOUSHU = 2,
    ROUJOU_YOTSUGI = 3,
    // 譜代 4..8, 外様 9..13, 豪族 17..21: head, heir and lord, lord, heir, officer.
    ROUJOU_FUDAI_HEAD = 4,
    ROUJOU_TOZAMA_HEAD = 9,
    ROUJOU_SAMURAI_HEAD = 14,
    ROUJOU_SAMURAI_MEMBER = 15,
    ROUJOU_PLAIN_OFFICER = 16,
    ROUJOU_GOUZOKU_HEAD = 17,
    ROUJOU_YORIKI = 22,
    ROUJOU_HONGANJI = 23,
    ROUJOU_SPECIAL = 24,
    ROUJOU_NONE = 255,
};

// LordClass: the class of a castle's lord.
enum : uint8_t {
    LORDCLASS_TOUSHU = 0,
    LORDCLASS_YOTSUGI = 1,
    LORDCLASS_KAROU = 2,
    LORDCLASS_SHUKUSHOU = 3,
    LORDCLASS_TOZAMA = 4,
    LORDCLASS_GOUZOKU = 5,
    LORDCLASS_HONGANJI = 6,
    LORDCLASS_CLAN_GROUP = 7,
    LORDCLASS_SPECIAL = 8,
    LORDCLASS_NONE = 255,
};

// ---- where a general is
// The march target while marching with a target set; else the station castle; else the
// home castle; -1 for none (and for a general out of range). Asked of every general by many
// list builds, so it is inline.
inline int16_t Busho_Castle_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return -1;
    const int16_t c = Busho_CastleField_Get(g_Busho[busho]);
    return Siro_IsValid(c) ? c : -1;
}
// The march target while marching; else the home castle; else the station castle; castle 0
// when the chosen field is -1 (lists built on it place a general without a castle at
// castle 0). Castle 0 too for a general out of range or a stored castle out of range.
int16_t Busho_HomeFirstCastle_Get(int16_t busho);
// A copy of where every general is: his home castle, station castle, marching flag and march
// target (the eight bytes from homeCastle on, which hold nothing else). An index built on
// those fields keeps one to tell whether a rebuild would give what it already holds.
struct BushoPlaces {
    uint64_t word[BUSHO_COUNT];
    bool taken;
};
// Takes the generals' fields into the copy: 1 when any differed from it (or it was never
// taken), 0 when all are as taken before.
int BushoPlaces_Update(BushoPlaces& seen);

// ---- posts and standings
// BushoPost worked out from the records (the first argument is ignored; callers pass 0 or
// -1). 255 for a general not in play.
uint8_t Busho_Post_Get(int16_t ignored, int16_t busho);
// RoujouKind 1..24, or 255.
uint8_t Busho_RoujouKind_Get(int16_t busho, int16_t ignored);
// LordClass 0..8, or 255.
uint8_t Busho_LordClass_Get(int16_t busho, int16_t ignored);
// Mode 3: 1 in a 外様 group, 4 in a 豪族 group, 0 otherwise. Other modes: 3 with a patron,
// else 1 in a 外様 group, 2 otherwise. 0 for a general out of range.
uint8_t Busho_Shuju_Get(int8_t mode, int16_t busho);

// ---- abilities
// The largest of 10 x level (as a byte), the raw ability and the retainer-raised ability; a
// kind outside the four counts as 0 (and takes no level floor). 1 for a general out of
// range.
uint8_t Busho_AbilityLv_Get(AbilityLvKind kind, int16_t busho);
// The raw ability r raised by attached retainers: with the first retainer slot empty, r;
// else b = the best of that ability among the retainers (0 when none), and r + (b - r) / 2
// when b - r is 2 or more, else r. 0 for a general out of range.
uint8_t Busho_AbilityYoriki_Get(AbilityLvKind kind, int16_t busho);
// 1 when he may hold one more gun: teppou + 1 <= heishi x min(知謀 / 8 + 10, y) / 100,
// with y = (year - 1540) / 2, at least 0.
uint8_t Busho_TeppouRoom_Test(int16_t busho);

// ---- membership and presence
uint8_t Daimyouke_Family_Has(uint8_t clan, int16_t busho);
// 1 when some castle has the clan as owner (0 for a clan out of range).
uint8_t Daimyouke_Siro_Has(uint8_t clan);
uint8_t Busho_Group_Differs(int16_t busho, int16_t group);
// 1 when no general of the castle's side (in play and fit) is now at the castle.
uint8_t Siro_Unmanned_Test(int16_t castle);
// 1 when the clan owns a castle one road link from the group's home castle, or a port
// that the home castle's sea lanes reach.
uint8_t BushoGroup_ClanNear_Test(uint8_t clan, int16_t group);
// Lifts the clan's sieges on castles lorded by castle-lord members (stored post 3) of the
// group.
void Siro_Siege_Lift(uint8_t clan, int16_t group);

// ---- general and house tests
// 1 when the general is in play. Asked of every general by many list builds, so it is inline.
inline uint8_t Busho_Active_Test(int16_t busho)
{
    return Busho_IsValid(busho) && Busho_InPlay(g_Busho[busho]) ? 1 : 0;
}
// The first general from `from` on whose clan (read as uint8_t) is `clan`; BUSHO_COUNT when
// none. The list builds that walk every general for one clan step through it, turning away
// another clan's general with one compare.
inline int16_t Busho_ClanNext_Find(int32_t from, uint8_t clan)
{
    for (int32_t g = from < 0 ? 0 : from; g < BUSHO_COUNT; ++g)
        if (static_cast<uint8_t>(g_Busho[g].clan) == clan) return static_cast<int16_t>(g);
    return BUSHO_COUNT;
}
// year - birthYear + 1, within 1..99 (1 for a general out of range).
uint8_t Busho_Age_Get(int16_t busho);
// 255 when not in play; 1 when some province has him as governor; else 0.
uint8_t Busho_Taishu_Test(int16_t busho);
// Every province the general governs is left without governor. A governor is a man of the
// province's ruling clan in play, in the 家老 post or on the clan's heir list: every way out of
// these (out of service, into another clan or none, down to 宿将 or 侍大将, up to the headship)
// gives up his provinces with it.
void Busho_Governorships_Release(int16_t busho);
// The group's castles and men pass to the clan (255: to none): its castles take the clan as
// owner, and lordClass as their lord class unless it is -1; each man who changes clan gives up
// what he governed for the one he leaves, and one stationed at a castle neither the group holds
// nor the clan owns goes home (Busho_Rehome).
void BushoGroup_Clan_Move(int16_t group, uint8_t clan, int lordClass);
// 1 when some castle has him as lord, in play or not (0 for general -1).
uint8_t Busho_Joushu_Test(int16_t busho);
// 2 governor, 3 castle lord, 4 otherwise; 255 (no rank) for a general not in play.
uint8_t Busho_PostRank_Get(int16_t busho);
// 1 head of his house, 2 in its heir list, 0 otherwise (his house is his group when he has
// one, else his clan; 0 with neither).
uint8_t Busho_HouseRole_Get(int16_t busho);
// The head of the clan the group serves, when he stands in it, as its head or as a man of it
// (a house he headed before he took the clan, a house whose heir became the clan's head): the
// group is then his own men. -1 when he does not, and for a group out of range or serving no
// clan.
int16_t BushoGroup_ClanHead_Get(int16_t group);
// 1 when the clan's head stands in the group and no other member of it is in play to head it
// without him; 0 otherwise. A man of its origin or of its succession list now serving elsewhere
// (of no house or another) is no man to head it, as its choice of a head passes over him.
uint8_t BushoGroup_ClanHeadAlone_Test(int16_t group);
// Castles he lords counted up to 2; filter 1 counts only castles not under siege. The group
// variant counts only castles held by a group.
uint8_t Busho_JoushuCount_Class(int16_t busho, uint8_t filter);
uint8_t Busho_GroupJoushuCount_Class(int16_t busho, uint8_t filter);
// 1 in a 外様 group; else Busho_AtGroupSiro_Test.
uint8_t Busho_Outsider_Test(int16_t busho);
uint8_t Siro_TozamaHeld_Test(int16_t castle);
// 1 when the man of the clan's heir list may succeed to its headship: in play and in the clan's
// own service, not as a man of an outside house. A man who left the clan with his house (a
// rebellion, a withdrawal, a house won over or seizing the clan) keeps his place in the list and
// is passed over while he serves elsewhere; back in the clan's own service he is its heir again.
uint8_t Daimyouke_HeirUsable_Test(uint8_t clan, int16_t busho);
// 1 when the man of the clan's heir list is in play and may not succeed: he serves elsewhere
// (another clan, none, or the clan as a man of its outside house). The readers of the list as
// the clan's family at home pass him over; a man not in play yet is not elsewhere.
uint8_t Daimyouke_HeirElsewhere_Test(uint8_t clan, int16_t busho);
// The first usable heir; -1 when none, after reporting "不正な世継配列です。".
int16_t Daimyouke_FirstHeir_Get(uint8_t clan);
// The first usable heir after the head's place in the heir list (from the start when the
// head is not in it); -1 when none.
int16_t Daimyouke_NextHeir_Get(uint8_t clan);
// The number of usable heirs.
uint8_t Daimyouke_HeirCount_Get(uint8_t clan);
// The seat of his house: the home castle of his group of kind 2, 3 or 4, else his clan's
// main castle. A general with neither is made masterless here (Busho_Masterless_Make) and
// the answer is -1. A general out of range gives -1 and changes nothing.
int16_t Busho_HouseCastle_Get(int16_t busho);
