// Busho: the record of one general. busho.dat holds 3000 of them byte for byte and the
// save file writes them whole, so the layout is a file format (little-endian, names
// Shift-JIS padded with zero bytes; a full name field has no terminating zero).
//
// A general is in play when `appeared` is 1, `unplaced` 0 and `dead` 0.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One levy slot: a source castle (-1 none) and its soldiers.
struct BushoLevy {
    int16_t siro;
    uint16_t heishi;
};

struct Busho {
    int16_t number;            // +0   own number as the data file gives it
    char familyName[8];        // +2
    char givenName[8];         // +10
    uint8_t nameStyle;         // +18  successor-name table
    int8_t clan;               // +19  255/-1 none, 100 shogunate, 101 Honganji
    int16_t group;             // +20  BushoGroup, -1 none
    uint8_t post;              // +22  BushoPost, 255 none (ronin)
    uint8_t married;           // +23
    int16_t homeCastle;        // +24  居城
    int16_t stationCastle;     // +26
    uint8_t marching;          // +28
    uint8_t pad29;             // +29
    int16_t marchTarget;       // +30  駐留先
    int32_t stipend;           // +32  俸禄, cap 1,000,000
    int8_t kanshoku;           // +36  Kans index, 255/-1 none
    uint8_t pad37;             // +37
    uint16_t experience;       // +38
    uint8_t level;             // +40
    uint8_t buyu;              // +41  武勇
    uint8_t tosotsu;           // +42  統率
    uint8_t chibo;             // +43  知謀
    uint8_t seiji;             // +44  政治
    uint8_t chusei;            // +45  忠誠
    uint8_t chuseiTarget;      // +46
    uint8_t pad47;             // +47
    uint16_t birthYear;        // +48
    uint16_t appearYear;       // +50
    int8_t originClan;         // +52
    uint8_t pad53;             // +53
    int16_t originGroup;       // +54
    int16_t kin;               // +56  主従 bond
    int8_t kinProvince;        // +58
    uint8_t lifespan;          // +59
    uint8_t declineAge;        // +60
    uint8_t appeared;          // +61
    uint8_t unplaced;          // +62
    uint8_t dead;              // +63
    uint8_t ryouyou;           // +64  turns out of action
    uint8_t pad65;             // +65
    uint16_t heishi;           // +66  soldiers, at most 60000
    uint16_t heishiMax;        // +68
    uint16_t upkeepFlag;       // +70
    uint16_t marchStrength;    // +72
    uint16_t pad74;            // +74
    uint8_t troopQuality;      // +76
    uint8_t fatigue;           // +77
    uint16_t teppou;           // +78  guns, cap 9999
    uint16_t heishiSeenWide;   // +80
    uint16_t heishiSeenNarrow; // +82
    uint8_t pickCount;         // +84
    uint8_t pad85;             // +85
    int8_t special;            // +86  255/-1 ordinary; 3, 4, 5 uprising leaders; 1
    uint8_t pad87;             // +87
    uint16_t fileRecord;       // +88  busho.dat record of his successor
    int16_t yoriki[10];        // +90  attached retainers (list, -1 filled)
    int16_t yorioya;           // +110 patron
    uint8_t siegeMark;         // +112
    uint8_t gradeBuyu;         // +113
    uint8_t gradeTosotsu;      // +114
    uint8_t gradeChibo;        // +115
    uint8_t gradeSeiji;        // +116
    uint8_t gradeChusei;       // +117
    uint8_t pad118[2];         // +118
    uint16_t guardRolls[5];    // +120
    uint8_t armMark;           // +130
    uint8_t fateCount;         // +131
    uint8_t acted;             // +132
    uint8_t plotted;           // +133
    BushoLevy levy[6];         // +134 兵士数内訳
    int8_t renamesPending;     // +158 255/-1 none
    int8_t jinjiRole;          // +159 personnel role 0..4 given by the planning
    BushoLevy planLevy[6];     // +160 planned levy pairs of the strategy turn
    int8_t assigned;           // +184 lent or committed this strategy phase
    uint8_t pad185[3];         // +185
    int8_t noArmRole;          // +188 data only: 1 keeps him out of every armament role
    uint8_t pad189[3];         // +189
};

#pragma pack(pop)

// BushoPost
enum : uint8_t {
    POST_TOUSHU = 0,  // 当主
    POST_YOTSUGI = 1, // 世継
    POST_KAROU = 2,   // 家老
    POST_SHUKUSHOU = 3, // 宿将
    POST_SAMURAI = 4, // 侍大将
    POST_NONE = 255,  // 牢人
};

static_assert(sizeof(BushoLevy) == 4);
static_assert(sizeof(Busho) == 192, "Busho is a 192-byte record");
static_assert(offsetof(Busho, familyName) == 2);
static_assert(offsetof(Busho, givenName) == 10);
static_assert(offsetof(Busho, nameStyle) == 18);
static_assert(offsetof(Busho, clan) == 19);
static_assert(offsetof(Busho, group) == 20);
static_assert(offsetof(Busho, post) == 22);
static_assert(offsetof(Busho, married) == 23);
static_assert(offsetof(Busho, homeCastle) == 24);
static_assert(offsetof(Busho, stationCastle) == 26);
static_assert(offsetof(Busho, marching) == 28);
static_assert(offsetof(Busho, marchTarget) == 30);
static_assert(offsetof(Busho, stipend) == 32);
static_assert(offsetof(Busho, kanshoku) == 36);
static_assert(offsetof(Busho, experience) == 38);
static_assert(offsetof(Busho, level) == 40);
static_assert(offsetof(Busho, buyu) == 41);
static_assert(offsetof(Busho, tosotsu) == 42);
static_assert(offsetof(Busho, chibo) == 43);
static_assert(offsetof(Busho, seiji) == 44);
static_assert(offsetof(Busho, chusei) == 45);
static_assert(offsetof(Busho, chuseiTarget) == 46);
static_assert(offsetof(Busho, birthYear) == 48);
static_assert(offsetof(Busho, appearYear) == 50);
static_assert(offsetof(Busho, originClan) == 52);
static_assert(offsetof(Busho, originGroup) == 54);
static_assert(offsetof(Busho, kin) == 56);
static_assert(offsetof(Busho, kinProvince) == 58);
static_assert(offsetof(Busho, lifespan) == 59);
static_assert(offsetof(Busho, declineAge) == 60);
static_assert(offsetof(Busho, appeared) == 61);
static_assert(offsetof(Busho, unplaced) == 62);
static_assert(offsetof(Busho, dead) == 63);
static_assert(offsetof(Busho, ryouyou) == 64);
static_assert(offsetof(Busho, heishi) == 66);
static_assert(offsetof(Busho, heishiMax) == 68);
static_assert(offsetof(Busho, upkeepFlag) == 70);
static_assert(offsetof(Busho, marchStrength) == 72);
static_assert(offsetof(Busho, troopQuality) == 76);
static_assert(offsetof(Busho, fatigue) == 77);
static_assert(offsetof(Busho, teppou) == 78);
static_assert(offsetof(Busho, heishiSeenWide) == 80);
static_assert(offsetof(Busho, heishiSeenNarrow) == 82);
static_assert(offsetof(Busho, pickCount) == 84);
static_assert(offsetof(Busho, special) == 86);
static_assert(offsetof(Busho, fileRecord) == 88);
static_assert(offsetof(Busho, yoriki) == 90);
static_assert(offsetof(Busho, yorioya) == 110);
static_assert(offsetof(Busho, siegeMark) == 112);
static_assert(offsetof(Busho, gradeBuyu) == 113);
static_assert(offsetof(Busho, gradeTosotsu) == 114);
static_assert(offsetof(Busho, gradeChibo) == 115);
static_assert(offsetof(Busho, gradeSeiji) == 116);
static_assert(offsetof(Busho, gradeChusei) == 117);
static_assert(offsetof(Busho, guardRolls) == 120);
static_assert(offsetof(Busho, armMark) == 130);
static_assert(offsetof(Busho, fateCount) == 131);
static_assert(offsetof(Busho, acted) == 132);
static_assert(offsetof(Busho, plotted) == 133);
static_assert(offsetof(Busho, levy) == 134);
static_assert(offsetof(Busho, renamesPending) == 158);
static_assert(offsetof(Busho, jinjiRole) == 159);
static_assert(offsetof(Busho, planLevy) == 160);
static_assert(offsetof(Busho, assigned) == 184);
static_assert(offsetof(Busho, noArmRole) == 188);

// 1 when the general is in play: appeared, placed and alive.
inline int Busho_InPlay(const Busho& b)
{
    return b.appeared == 1 && b.unplaced == 0 && b.dead == 0;
}

// The castle field that places the general: the march target while marching with a target
// set; else the station castle; else the home castle (-1 in all three: none). Not checked
// against the castle table.
inline int16_t Busho_CastleField_Get(const Busho& b)
{
    if (b.marching == 1 && b.marchTarget != -1) return b.marchTarget;
    return b.stationCastle != -1 ? b.stationCastle : b.homeCastle;
}

// The level after the decline with age: with a = year - birthYear, when a exceeds
// declineAge + 3 the level is at most 15 - (a - declineAge) / 3, never below 1. Only
// generals whose `special` is 255 decline. Gives the new level; changes nothing.
int Busho_DeclinedLevel_Get(const Busho& b, int year);
