// Daimyouke: the record of one clan (大名家). daimyouk.dat holds 102 of them byte for byte
// (0..98 ordinary clans, 99 never used, 100 the shogunate, 101 the Honganji) and the save
// file writes them whole.
//
// From +1458 to the end lies the planning area of the computer clans. Fields of it that the
// program never writes and only the scenario data sets: `targetKuni` (+1465, five
// province/rank pairs, province 255 or -1 empty) and `betrayal` (+3901, the betrayal
// propensity). `relStrength` (+1460) comes with the data too but is rewritten for all 102
// records every turn. Where 0 would name clan 0 or province 0,
// data files write the none value (255 / -1) explicitly.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// What clan k is to this clan (entry k of `gaikou`).
struct GaikouEntry {
    uint8_t kind;        // +0  GaikouKankei; 255 for the clan's own entry
    uint8_t turns;       // +1
    uint8_t kankei;      // +2  relation value 0..250
    uint8_t shinkou;     // +3  envoy count 0..250
    uint8_t onnen;       // +4  grudge 0..250
    uint8_t pad5;        // +5
    int16_t kanjou;      // +6  -999..999
    uint8_t konin;       // +8  marriage tie (婚姻): 0 none, else a count of turns since it was
                         //     made, raised at each turn reset up to 255
    uint8_t pad9;        // +9
    uint8_t upkeepMark;  // +10
    uint8_t pad11;       // +11
};

// A general planned to betray his lord (内応予定武将).
struct NaiouEntry {
    int16_t busho;       // -1 empty
    uint8_t countdown;
    uint8_t spare;
};

struct HouimouEntry {
    uint8_t value;       // 255 none
    uint8_t mark;
};

struct TsuujiEntry {
    char chara[2];       // one double-byte character
    uint8_t place;       // 0 first, 1 second, 2 either
};

struct TargetKuniEntry {
    int8_t kuni;         // 255/-1 none
    uint8_t rank;
};

struct KuniValueEntry {
    uint8_t mark;        // 255 none
    uint8_t pad[3];
    int32_t value;       // -1 none
};

struct Daimyouke {
    // ---- head part
    uint8_t index;                  // +0
    char name[10];                  // +1   家名
    uint8_t pad11;                  // +11
    int16_t toushu;                 // +12  当主
    int16_t honjou;                 // +14  本城
    uint8_t level;                  // +16  DaimyoukeLevel
    uint8_t kanshoku;               // +17  Kans index, 255 none
    uint8_t bakufuPost;             // +18  BakufuPost, 255 none
    uint8_t pad19;                  // +19
    int32_t shikin;                 // +20  funds
    uint8_t repBase;                // +24
    uint8_t repBonus;               // +25
    uint8_t marriageKin;            // +26
    uint8_t pad27;                  // +27
    int16_t yotsugi[16];            // +28  heir list (-1 filled)
    GaikouEntry gaikou[102];        // +60
    // ---- middle part
    int16_t chouteiFavor;           // +1284
    int16_t bakufuFavor;            // +1286
    NaiouEntry naiouYotei[30];      // +1288
    uint8_t honjouLostTurns;        // +1408
    uint8_t gone;                   // +1409
    HouimouEntry houimou[10];       // +1410
    uint8_t pad1430[2];             // +1430
    int32_t kokudaka;               // +1432 万石
    uint8_t kunigaeWait;            // +1436
    TsuujiEntry tsuuji[3];          // +1437
    uint8_t pad1446[2];             // +1446
    int32_t hatamoto;               // +1448
    int32_t hatamotoPrev;           // +1452 bannermen cap
    uint8_t hatamotoQuality;        // +1456
    uint8_t pad1457;                // +1457
    // ---- planning area (rebuilt for every clan by the planning before the politics phase)
    uint8_t targetCountdown;        // +1458 turns until a new target clan is chosen
    uint8_t strengthRank;           // +1459 0 = largest total castle value
    int16_t relStrength;            // +1460 castle value per 10,000 of the strongest clan's
    uint8_t enclosed;               // +1462 1: no castle borders land outside the clan and its friends
    uint8_t partnerMode;            // +1463 0 keeps partners, 1 keeps none, 2 the Honganji
    uint8_t warPlanFlag;            // +1464 1: war planning runs
    TargetKuniEntry targetKuni[5];  // +1465 scenario data
    uint8_t keepAllies[2];          // +1475 military allies to keep
    uint8_t keepPacts[2];           // +1477 non-aggression partners to keep
    uint8_t keepDependants[2];      // +1479
    uint8_t courtNearby[2];         // +1481 nearby clans twice as strong, to approach
    uint8_t pad1483;                // +1483
    int16_t tozamaGroups[4];        // +1484 outside-vassal groups to work on
    int16_t gouzokuGroups[4];       // +1492 gentry groups to court
    int8_t planClanA;               // +1500 enemies the stance planners spare
    int8_t planClanB;               // +1501
    int16_t fixedGouzokuGroup;      // +1502 gentry group holding a fixed gentry castle
    uint8_t honganjiApproach;       // +1504
    uint8_t shogunApproach;         // +1505 2 early, 1 late, 0 not at all
    uint8_t objectiveKuni;          // +1506 province of the target-province objective
    uint8_t pad1507;                // +1507
    int16_t mokuhyouJou[7];         // +1508 objective castles: -1 empty, 999 closed this turn
    int16_t shuuketsuJou[7];        // +1522 staging castles
    uint8_t engunAsked;             // +1536 reinforcements asked, received or sent
    uint8_t approached;             // +1537
    int8_t courtStrongA;            // +1538 strong clans to court
    int8_t courtStrongB;            // +1539
    uint8_t ownCamp[102];           // +1540 per clan: 1 when in the clan's own camp
    uint8_t enemyCamp[102];         // +1642 per clan: leader of its enemy camp, 255 none
    int32_t campPower[102];         // +1744 per camp leader: power of that enemy camp
    int32_t outsideEnemyPower[102]; // +2152 per camp leader: clans outside the own camp at war with it
    int16_t campRatio[102];         // +2560 per camp leader: strength ratio %, -1 none
    int32_t ownCampPower;           // +2764
    uint8_t warStance;              // +2768 0 strong, 1 even, 2 weak
    uint8_t pad2769[3];             // +2769
    KuniValueEntry kuniJuuyou[65];  // +2772 諸国重要度: holdings rank and value
    uint8_t pad3292[40];            // +3292
    KuniValueEntry hyoutekiKuni[65];// +3332 標的国重要度: target rank and score
    uint8_t pad3852[40];            // +3852
    int8_t hyoutekiClan;            // +3892 target clan
    int8_t plannedActions[6];       // +3893 国替え, 臣従要求, 従属解消, 同盟解消, 同盟解消, 従属解消
    int8_t partnerClan;             // +3899 the clan the partner plan works on
    uint8_t turnedAgainst;          // +3900
    uint8_t betrayal;               // +3901 betrayal propensity (scenario data)
    uint8_t frontKuni[65];          // +3902 per province: front flag
    uint8_t cp;                     // +3967 残ＣＰ
    uint8_t cpPlanned;              // +3968 CP committed by the planning
    uint8_t budgetPending;          // +3969 1 from the budget planning until the charge of its
                                    //     money at the close of the diplomacy phase, else 0
    int16_t yasenCastles[3];        // +3970 矢銭 levy castles
    int16_t munebetsuCastles[3];    // +3976 棟別銭 levy castles
    int16_t gunCastles[5];          // +3982 gun-making castles
    int16_t newHonjou;              // +3992 castle planned as the new main castle
    uint8_t pad3994;                // +3994
    uint8_t cpShares[4];            // +3995 domestic, personnel, diplomacy, military
    uint8_t pad3999;                // +3999
    uint32_t moneyShare;            // +4000
    uint32_t armyReserve;           // +4004
    uint32_t commandMoney;          // +4008
    int32_t hatamotoAvail;          // +4012 bannermen the clan may draw on this strategy turn
    int32_t hatamotoDrawn;          // +4016
};

#pragma pack(pop)

// GaikouKankei
enum : uint8_t {
    KANKEI_NASHI = 0,     // なし
    KANKEI_KOUSEN = 1,    // 交戦
    KANKEI_FUSEN = 2,     // 不戦同盟
    KANKEI_GUNJI = 3,     // 軍事同盟
    KANKEI_MEISHU = 4,    // 盟主: the other clan is this clan's leader
    KANKEI_JUUZOKU = 5,   // 従属
    KANKEI_SHINJUU = 6,   // 臣従
    KANKEI_SHUSUJI = 7,   // 主筋
    KANKEI_SHUKUTEKI = 8, // 宿敵
    KANKEI_SELF = 255,
};

// DaimyoukeLevel
enum : uint8_t {
    DLEVEL_JITOU = 0,
    DLEVEL_KOKUJIN = 1,
    DLEVEL_SHUGODAI = 2,
    DLEVEL_SHUGO = 3,
    DLEVEL_SENGOKU = 4,
    DLEVEL_HASHA = 5,
    DLEVEL_TENKABITO = 6,
};

static_assert(sizeof(GaikouEntry) == 12);
static_assert(offsetof(GaikouEntry, kanjou) == 6);
static_assert(offsetof(GaikouEntry, konin) == 8);
static_assert(offsetof(GaikouEntry, upkeepMark) == 10);
static_assert(sizeof(NaiouEntry) == 4);
static_assert(sizeof(TsuujiEntry) == 3);
static_assert(sizeof(KuniValueEntry) == 8);
static_assert(sizeof(Daimyouke) == 4020, "Daimyouke is a 4020-byte record");
static_assert(offsetof(Daimyouke, name) == 1);
static_assert(offsetof(Daimyouke, toushu) == 12);
static_assert(offsetof(Daimyouke, honjou) == 14);
static_assert(offsetof(Daimyouke, level) == 16);
static_assert(offsetof(Daimyouke, kanshoku) == 17);
static_assert(offsetof(Daimyouke, bakufuPost) == 18);
static_assert(offsetof(Daimyouke, shikin) == 20);
static_assert(offsetof(Daimyouke, repBase) == 24);
static_assert(offsetof(Daimyouke, repBonus) == 25);
static_assert(offsetof(Daimyouke, marriageKin) == 26);
static_assert(offsetof(Daimyouke, yotsugi) == 28);
static_assert(offsetof(Daimyouke, gaikou) == 60);
static_assert(offsetof(Daimyouke, chouteiFavor) == 1284);
static_assert(offsetof(Daimyouke, bakufuFavor) == 1286);
static_assert(offsetof(Daimyouke, naiouYotei) == 1288);
static_assert(offsetof(Daimyouke, honjouLostTurns) == 1408);
static_assert(offsetof(Daimyouke, gone) == 1409);
static_assert(offsetof(Daimyouke, houimou) == 1410);
static_assert(offsetof(Daimyouke, kokudaka) == 1432);
static_assert(offsetof(Daimyouke, kunigaeWait) == 1436);
static_assert(offsetof(Daimyouke, tsuuji) == 1437);
static_assert(offsetof(Daimyouke, hatamoto) == 1448);
static_assert(offsetof(Daimyouke, hatamotoPrev) == 1452);
static_assert(offsetof(Daimyouke, hatamotoQuality) == 1456);
static_assert(offsetof(Daimyouke, targetCountdown) == 1458);
static_assert(offsetof(Daimyouke, strengthRank) == 1459);
static_assert(offsetof(Daimyouke, relStrength) == 1460);
static_assert(offsetof(Daimyouke, enclosed) == 1462);
static_assert(offsetof(Daimyouke, partnerMode) == 1463);
static_assert(offsetof(Daimyouke, warPlanFlag) == 1464);
static_assert(offsetof(Daimyouke, targetKuni) == 1465);
static_assert(offsetof(Daimyouke, keepAllies) == 1475);
static_assert(offsetof(Daimyouke, keepPacts) == 1477);
static_assert(offsetof(Daimyouke, keepDependants) == 1479);
static_assert(offsetof(Daimyouke, courtNearby) == 1481);
static_assert(offsetof(Daimyouke, tozamaGroups) == 1484);
static_assert(offsetof(Daimyouke, gouzokuGroups) == 1492);
static_assert(offsetof(Daimyouke, planClanA) == 1500);
static_assert(offsetof(Daimyouke, planClanB) == 1501);
static_assert(offsetof(Daimyouke, fixedGouzokuGroup) == 1502);
static_assert(offsetof(Daimyouke, honganjiApproach) == 1504);
static_assert(offsetof(Daimyouke, shogunApproach) == 1505);
static_assert(offsetof(Daimyouke, objectiveKuni) == 1506);
static_assert(offsetof(Daimyouke, mokuhyouJou) == 1508);
static_assert(offsetof(Daimyouke, shuuketsuJou) == 1522);
static_assert(offsetof(Daimyouke, engunAsked) == 1536);
static_assert(offsetof(Daimyouke, approached) == 1537);
static_assert(offsetof(Daimyouke, courtStrongA) == 1538);
static_assert(offsetof(Daimyouke, courtStrongB) == 1539);
static_assert(offsetof(Daimyouke, ownCamp) == 1540);
static_assert(offsetof(Daimyouke, enemyCamp) == 1642);
static_assert(offsetof(Daimyouke, campPower) == 1744);
static_assert(offsetof(Daimyouke, outsideEnemyPower) == 2152);
static_assert(offsetof(Daimyouke, campRatio) == 2560);
static_assert(offsetof(Daimyouke, ownCampPower) == 2764);
static_assert(offsetof(Daimyouke, warStance) == 2768);
static_assert(offsetof(Daimyouke, kuniJuuyou) == 2772);
static_assert(offsetof(Daimyouke, hyoutekiKuni) == 3332);
static_assert(offsetof(Daimyouke, hyoutekiClan) == 3892);
static_assert(offsetof(Daimyouke, plannedActions) == 3893);
static_assert(offsetof(Daimyouke, partnerClan) == 3899);
static_assert(offsetof(Daimyouke, turnedAgainst) == 3900);
static_assert(offsetof(Daimyouke, betrayal) == 3901);
static_assert(offsetof(Daimyouke, frontKuni) == 3902);
static_assert(offsetof(Daimyouke, cp) == 3967);
static_assert(offsetof(Daimyouke, cpPlanned) == 3968);
static_assert(offsetof(Daimyouke, budgetPending) == 3969);
static_assert(offsetof(Daimyouke, yasenCastles) == 3970);
static_assert(offsetof(Daimyouke, munebetsuCastles) == 3976);
static_assert(offsetof(Daimyouke, gunCastles) == 3982);
static_assert(offsetof(Daimyouke, newHonjou) == 3992);
static_assert(offsetof(Daimyouke, cpShares) == 3995);
static_assert(offsetof(Daimyouke, moneyShare) == 4000);
static_assert(offsetof(Daimyouke, armyReserve) == 4004);
static_assert(offsetof(Daimyouke, commandMoney) == 4008);
static_assert(offsetof(Daimyouke, hatamotoAvail) == 4012);
static_assert(offsetof(Daimyouke, hatamotoDrawn) == 4016);

// Sets the fields a new clan starts with when group `group` is raised to clan `clan`:
// number, the group's name, head and home castle; level 0; no title nor shogunate post;
// funds the castle value of the castles its head lords, divided by 20; standing 5 / 10,
// kin to marry 3; the heir list from the group's family; every diplomatic entry of the
// clan and every other clan's entry toward it back to none (kind 0, relation 50, envoys 50,
// no grudge, no marks; its own entry kind 255); no court or shogunate favour, no betrayal
// plans, no exile, no coalition entries; the bannermen cap from its bannermen and their
// quality from its main castle's province; not approached this phase. `gone` and every
// other field are the caller's. Returns 1, or 0 for a clan or group out of range.
int Daimyouke_NewClan_Init(uint8_t clan, int16_t group);
