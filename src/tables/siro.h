// Siro: the record of one castle. siro.dat holds 600 of them byte for byte and the save
// file writes them whole. Castles are numbered province by province: the castles of
// province p are first..end-1 of its SiroKuniRange entry (map_layout.h).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One road from a castle to a neighbour.
struct SiroLink {
    // The links are packed from the front, so the first entry whose neighbour is -1 ends the
    // castle's road list and the entries behind it are not roads.
    int16_t neighbour;   // +0  -1 empty (ends the list)
    uint16_t passLimit;  // +2
    uint8_t distance;    // +4  march cost
    char roadName[8];    // +5
    // Holds one of the CHIKEI_ values declared below, so 0..3.
    uint8_t terrain;     // +13 Chikei: 0 平野, 1 荒地, 2 川, 3 峠
    uint8_t roadLevel;   // +14 0..3
    uint8_t pad15;       // +15
};

// A castle exactly as it lies in siro.dat and in the save file: explicit pad fields keep every
// member at the offset the static_asserts below pin, so a field changed or moved here would
// misread both files.
struct Siro {
    int16_t number;            // +0
    char name[8];              // +2
    // When this does not name a valid province, Siro_Kuni in the scene actions falls back to the
    // province shown on the map.
    uint8_t kuni;              // +10
    // This field and defense, garrisonBound, levelMax, kokudakaMax and joukamachiMax are the ones
    // a scheduled castle change (Kaisr_Apply) may raise; it only raises them, comparing unsigned,
    // and leaves one alone when the schedule holds its keep value.
    uint8_t siegeStyle;        // +11
    uint8_t defense;           // +12
    uint8_t pad13;             // +13
    uint16_t garrisonBound;    // +14
    uint8_t level;             // +16 城郭LV
    uint8_t levelMax;          // +17
    // Signed byte, so the none value 255 stored in the file reads as -1 here.
    int8_t ownerClan;          // +18 255/-1 none
    uint8_t pad19;             // +19
    int16_t ownerGroup;        // +20
    int16_t lord;              // +22 城主
    int8_t lordClass;          // +24 LordClass, 255/-1 none
    uint8_t pad25[3];          // +25
    int32_t hyourou;           // +28 兵糧
    int32_t kokudaka;          // +32 石高
    int32_t kokudakaMax;       // +36
    int32_t kaikonYield;       // +40
    uint16_t joukamachi;       // +44 城下町
    uint16_t joukamachiMax;    // +46
    // Compared signed when a castle change is applied: a scheduled 0 against this -1 is greater
    // and gives the castle a port, while the schedule's own -1 keeps the value.
    int16_t minato;            // +48 port: -1 none
    uint8_t suiiki;            // +50 sea area of the port
    uint8_t pad51;             // +51
    int16_t gunsen;            // +52 軍船
    int16_t atakebune;         // +54 安宅船
    int16_t tekkousen;         // +56 鉄甲船
    int16_t teppouSeisan;      // +58 -1 not possible
    int32_t kouzan;            // +60 鉱山
    int32_t kouzanMax;         // +64
    uint8_t support;           // +68
    uint8_t pad69;             // +69
    int16_t formerTurns;       // +70
    int8_t formerClan;         // +72
    uint8_t pad73;             // +73
    int16_t formerGroup;       // +74
    uint8_t chian;             // +76 治安度 0..200
    uint8_t shuukaku;          // +77 収穫率
    uint8_t heinouBunri;       // +78 兵農分離
    uint8_t pad79;             // +79
    int32_t nouheiYield;       // +80
    int32_t hatamotoBase;      // +84
    uint16_t levyRate;         // +88
    uint8_t drift100;          // +90
    uint8_t pad91;             // +91
    uint16_t nouhei;           // +92 農兵
    uint16_t levyMax;          // +94
    uint8_t levyFrozen;        // +96
    uint8_t pad97[5];          // +97
    uint8_t levyQuality;       // +102
    uint8_t nouheiFatigue;     // +103
    uint16_t nouheiSeenWide;   // +104
    uint16_t nouheiSeenNarrow; // +106
    uint8_t yasen;             // +108 矢銭 counter
    uint8_t munebetsu;         // +109 棟別銭 counter
    uint8_t kakomi;            // +110 付城レベル
    int8_t kakomiClan;         // +111
    uint8_t haijou;            // +112 廃城
    uint8_t ikkiRisk;          // +113
    uint8_t ikkouRisk;         // +114
    uint8_t doneRecruit;       // +115
    uint8_t doneGuns;          // +116
    uint8_t doneShips;         // +117
    uint8_t doneFushin;        // +118
    uint8_t doneHyourou;       // +119
    // Eight 16-byte links fill bytes 120..247, which is why guardRolls starts at 248.
    SiroLink michi[8];         // +120 road links, packed
    uint16_t guardRolls[5];    // +248
    uint8_t sabotaged;         // +258
    uint8_t levyFactor;        // +259
    // The castle's scheduled changes still to come: Kaisr_NextIndex_Get steps back this many of
    // the castle's own records from its last counted one, and Kaisr_Apply lowers it by one. With
    // records at schedule indices 3, 10 and 20 and a value of 2, the next change is 3, then 10 at
    // 1, then 20 at 0, after which it becomes 255 (read as -1) and none is pending.
    int8_t changesPending;     // +260 255/-1 none
    uint8_t heinouStep;        // +261
    int8_t levied;             // +262
    int8_t naiseiDone[8];      // +263
    uint8_t pad271;            // +271
};

#pragma pack(pop)

// Chikei: the terrain of a road
enum : uint8_t {
    // Numbered to match the terrain byte of SiroLink.
    CHIKEI_HEIYA = 0,
    CHIKEI_ARECHI = 1,
    CHIKEI_KAWA = 2,
    CHIKEI_TOUGE = 3,
};

// These checks stop the build when a record's layout drifts from the byte layout the files use.
static_assert(sizeof(SiroLink) == 16);
static_assert(offsetof(SiroLink, passLimit) == 2);
static_assert(offsetof(SiroLink, distance) == 4);
static_assert(offsetof(SiroLink, roadName) == 5);
static_assert(offsetof(SiroLink, terrain) == 13);
static_assert(offsetof(SiroLink, roadLevel) == 14);
// Six hundred of these give siro.dat its required 163200 bytes; Scenario_Folder_Load refuses a
// folder whose siro.dat has any other size.
static_assert(sizeof(Siro) == 272, "Siro is a 272-byte record");
static_assert(offsetof(Siro, name) == 2);
static_assert(offsetof(Siro, kuni) == 10);
static_assert(offsetof(Siro, siegeStyle) == 11);
static_assert(offsetof(Siro, defense) == 12);
static_assert(offsetof(Siro, garrisonBound) == 14);
static_assert(offsetof(Siro, level) == 16);
static_assert(offsetof(Siro, levelMax) == 17);
static_assert(offsetof(Siro, ownerClan) == 18);
static_assert(offsetof(Siro, ownerGroup) == 20);
static_assert(offsetof(Siro, lord) == 22);
static_assert(offsetof(Siro, lordClass) == 24);
static_assert(offsetof(Siro, hyourou) == 28);
static_assert(offsetof(Siro, kokudaka) == 32);
static_assert(offsetof(Siro, kokudakaMax) == 36);
static_assert(offsetof(Siro, kaikonYield) == 40);
static_assert(offsetof(Siro, joukamachi) == 44);
static_assert(offsetof(Siro, joukamachiMax) == 46);
static_assert(offsetof(Siro, minato) == 48);
static_assert(offsetof(Siro, suiiki) == 50);
static_assert(offsetof(Siro, gunsen) == 52);
static_assert(offsetof(Siro, atakebune) == 54);
static_assert(offsetof(Siro, tekkousen) == 56);
static_assert(offsetof(Siro, teppouSeisan) == 58);
static_assert(offsetof(Siro, kouzan) == 60);
static_assert(offsetof(Siro, kouzanMax) == 64);
static_assert(offsetof(Siro, support) == 68);
static_assert(offsetof(Siro, formerTurns) == 70);
static_assert(offsetof(Siro, formerClan) == 72);
static_assert(offsetof(Siro, formerGroup) == 74);
static_assert(offsetof(Siro, chian) == 76);
static_assert(offsetof(Siro, shuukaku) == 77);
static_assert(offsetof(Siro, heinouBunri) == 78);
static_assert(offsetof(Siro, nouheiYield) == 80);
static_assert(offsetof(Siro, hatamotoBase) == 84);
static_assert(offsetof(Siro, levyRate) == 88);
static_assert(offsetof(Siro, drift100) == 90);
static_assert(offsetof(Siro, nouhei) == 92);
static_assert(offsetof(Siro, levyMax) == 94);
static_assert(offsetof(Siro, levyFrozen) == 96);
static_assert(offsetof(Siro, levyQuality) == 102);
static_assert(offsetof(Siro, nouheiFatigue) == 103);
static_assert(offsetof(Siro, nouheiSeenWide) == 104);
static_assert(offsetof(Siro, nouheiSeenNarrow) == 106);
static_assert(offsetof(Siro, yasen) == 108);
static_assert(offsetof(Siro, munebetsu) == 109);
static_assert(offsetof(Siro, kakomi) == 110);
static_assert(offsetof(Siro, kakomiClan) == 111);
static_assert(offsetof(Siro, haijou) == 112);
static_assert(offsetof(Siro, ikkiRisk) == 113);
static_assert(offsetof(Siro, ikkouRisk) == 114);
static_assert(offsetof(Siro, doneRecruit) == 115);
static_assert(offsetof(Siro, doneHyourou) == 119);
static_assert(offsetof(Siro, michi) == 120);
static_assert(offsetof(Siro, guardRolls) == 248);
static_assert(offsetof(Siro, sabotaged) == 258);
static_assert(offsetof(Siro, levyFactor) == 259);
static_assert(offsetof(Siro, changesPending) == 260);
static_assert(offsetof(Siro, heinouStep) == 261);
static_assert(offsetof(Siro, levied) == 262);
static_assert(offsetof(Siro, naiseiDone) == 263);
