// The world records and the tables that hold them.
#include <gtest/gtest.h>

#include <cstring>

#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/sort_work.h"
#include "tables/turn_order.h"

// The sizes every file and the save format depend on (field offsets are asserted in the
// record headers themselves).
static_assert(sizeof(Daimyouke) == 4020);
// Each size fixes the stride of one world table; the block table test below multiplies the same
// numbers by the record counts (65 × 56, 600 × 272 and so on), so a changed size fails here and
// there.
static_assert(sizeof(Busho) == 192);
static_assert(sizeof(BushoGroup) == 144);
static_assert(sizeof(Siro) == 272);
static_assert(sizeof(SiroLink) == 16);
static_assert(sizeof(Kuni) == 56);
static_assert(sizeof(SysData) == 360);
static_assert(sizeof(Kans) == 28);
static_assert(sizeof(Suiiki) == 115);
static_assert(sizeof(Kaisr) == 32);
static_assert(sizeof(Kaibs) == 20);
static_assert(sizeof(AppState) == 88);
static_assert(sizeof(TurnOrder) == 204);
static_assert(sizeof(GaikouEntry) == 12);
static_assert(sizeof(SortEntry) == 20);
// The road list is checked as one whole array of 65 × 198 bytes, the size the block table reports
// for it, with no saved bytes.
static_assert(sizeof(g_MapRoadList) == 65 * 198);

// A clan byte may sit in a signed or an unsigned field, so -1 and 255 must both read as no clan,
// and the valid clans run from 0 to 101.
TEST(Records, ClanByteNoneIsOneTestForSignedAndUnsignedFields)
{
    FixtureWorld w;
    Busho& b = w.general(w.AddGeneral(CLAN_NONE, "甲", "乙"));
    Siro& s = w.castle(w.AddCastle(0, "城"));
    b.clan = -1;
    // Casting 255 to int8_t stores the same byte as the -1 above, so both fields hold one pattern
    // read two ways.
    s.ownerClan = static_cast<int8_t>(255);
    EXPECT_TRUE(Clan_IsNone(b.clan));
    EXPECT_TRUE(Clan_IsNone(s.ownerClan));
    EXPECT_TRUE(Clan_IsNone(255));
    // Clan_Index reads the byte unsigned, so a signed -1 gives 255, the same index as the unsigned
    // field.
    EXPECT_EQ(Clan_Index(b.clan), 255);
    EXPECT_EQ(Clan_Index(s.ownerClan), Clan_Index(b.clan));
    // 0 and 101 are the two ends of the valid range (102 fails below); 98 and 100 sit near the
    // top.
    for (int clan : {0, 98, 100, 101}) {
        b.clan = static_cast<int8_t>(clan);
        EXPECT_FALSE(Clan_IsNone(b.clan));
        EXPECT_EQ(Clan_Index(b.clan), clan);
        EXPECT_TRUE(Clan_IsValid(b.clan));
    }
    EXPECT_FALSE(Clan_IsValid(-1));
    EXPECT_FALSE(Clan_IsValid(102));
    // Cut to a byte, 300 would be 44, a valid clan, so this false result shows the check sees the
    // whole int.
    EXPECT_FALSE(Clan_IsValid(300));
}

TEST(Records, ClearZeroesTheWorldAndKeepsTitlesSchedulesAndWorkBlocks)
{
    FixtureWorld w;
    const uint8_t c = w.AddClan("北条", w.AddCastle(9, "小田原"));
    w.kuni(9).shihai = static_cast<int8_t>(c);
    w.sys().year = 1560;
    // Every table gets a nonzero value first, so each later check shows whether the clear reached
    // that table.
    g_Suiiki[3].seiken[c] = 1;
    g_Kans[5].rank = 17;
    g_Kaisr[7].year = 1567;
    g_Kaibs[2].year = 1570;
    g_TurnOrder.entries[0].clan = c;
    g_AppState.playerClan = c;
    g_AppState.startHead = 12;
    g_AppState.topMode = TOPMODE_GAME;

    GameTables_Clear();

    // Comparing raw bytes also catches padding and fields that no named check reads.
    auto allZero = [](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) if (b[i] != 0) return false;
        return true;
    };
    EXPECT_TRUE(allZero(g_Kuni, sizeof g_Kuni));
    EXPECT_TRUE(allZero(g_Siro, sizeof g_Siro));
    EXPECT_TRUE(allZero(g_Daimyouke, sizeof g_Daimyouke));
    EXPECT_TRUE(allZero(g_BushoGroup, sizeof g_BushoGroup));
    EXPECT_TRUE(allZero(g_Busho, sizeof g_Busho));
    EXPECT_TRUE(allZero(&g_SysData, sizeof g_SysData));
    EXPECT_TRUE(allZero(g_Suiiki, sizeof g_Suiiki));
    EXPECT_EQ(g_SysData.year, 0) << "year 0 marks that no game is loaded";
    // These two are not zero after the clear: no player clan is 255 and no start head is -1, while
    // topMode below keeps its value.
    EXPECT_EQ(g_AppState.playerClan, 255);
    EXPECT_EQ(g_AppState.startHead, -1);
    // What the clear leaves alone.
    EXPECT_EQ(g_Kans[5].rank, 17);
    EXPECT_EQ(g_Kaisr[7].year, 1567);
    EXPECT_EQ(g_Kaibs[2].year, 1570);
    EXPECT_EQ(g_TurnOrder.entries[0].clan, c);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME);
}

// Each slot maps to a table's address, its full size and the bytes saved from it; the road list
// has a slot but saves 0 bytes.
TEST(Records, BlockTableHoldsTheWorldTablesInTheirSlots)
{
    struct Case {
        int slot;
        const void* block;
        uint32_t size;
        uint32_t saved;
    } cases[] = {
        {BLOCK_KUNI, g_Kuni, 65 * 56, 65 * 56},
        {BLOCK_SIRO, g_Siro, 600 * 272, 600 * 272},
        {BLOCK_DAIMYOUKE, g_Daimyouke, 102 * 4020, 102 * 4020},
        {BLOCK_BUSHOGROUP, g_BushoGroup, 1000 * 144, 1000 * 144},
        {BLOCK_BUSHO, g_Busho, 3000 * 192, 3000 * 192},
        {BLOCK_APPSTATE, &g_AppState, 88, 88},
        {BLOCK_SYSDATA, &g_SysData, 360, 360},
        {BLOCK_TURNORDER, &g_TurnOrder, 204, 204},
        {BLOCK_SUIIKI, g_Suiiki, 24 * 115, 24 * 115},
        {BLOCK_KANS, g_Kans, 96 * 28, 96 * 28},
        {BLOCK_MAPROADLIST, g_MapRoadList, 65 * 198, 0},
        {BLOCK_KAISR, g_Kaisr, 200 * 32, 200 * 32},
        {BLOCK_KAIBS, g_Kaibs, 100 * 20, 100 * 20},
    };
    for (const Case& c : cases) {
        const BlockEntry* e = BlockTable_Get(c.slot);
        ASSERT_NE(e, nullptr) << c.slot;
        EXPECT_EQ(e->block, c.block) << c.slot;
        EXPECT_EQ(e->size, c.size) << c.slot;
        EXPECT_EQ(e->savedBytes, c.saved) << c.slot;
    }
    // Both ends outside 0 to BLOCK_COUNT - 1 give null rather than a stray entry.
    EXPECT_EQ(BlockTable_Get(-1), nullptr);
    EXPECT_EQ(BlockTable_Get(BLOCK_COUNT), nullptr);

    // The buffer is static so the address held by the table stays valid; saved bytes (38) may be
    // fewer than the size (40).
    static uint8_t rules[40];
    EXPECT_EQ(BlockTable_Register(BLOCK_RULEOPTIONS, rules, 40, 38), 1);
    EXPECT_EQ(BlockTable_Get(BLOCK_RULEOPTIONS)->block, rules);
    EXPECT_EQ(BlockTable_Get(BLOCK_RULEOPTIONS)->savedBytes, 38u);
    // Slot 44 is refused and returns 0, while the known slot above returns 1.
    EXPECT_EQ(BlockTable_Register(44, rules, 40, 38), 0);
    // Registering null puts the slot back empty, so later tests do not meet this test's buffer.
    BlockTable_Register(BLOCK_RULEOPTIONS, nullptr, 0, 0);
}

// With declineAge 50 and level 10, the cases show no loss up to age 67, then one level per three
// years: 68 gives 9, 71 gives 8, 80 gives 5, and 95 would reach 0 but stays at 1.
TEST(Records, LevelDeclinesWithAgeOnlyForOrdinaryGenerals)
{
    FixtureWorld w;
    Busho& b = w.general(w.AddGeneral(CLAN_NONE, "甲", "乙"));
    b.birthYear = 1500;
    b.declineAge = 50;
    b.level = 10;
    // A special of -1 marks an ordinary general; with special 3 the level holds even at age 100.
    b.special = -1;
    struct Case {
        int age;
        int level;
    } cases[] = {
        {50, 10}, {53, 10}, {67, 10}, {68, 9}, {71, 8}, {80, 5}, {95, 1}, {130, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Busho_DeclinedLevel_Get(b, 1500 + c.age), c.level) << "age " << c.age;
    }
    b.level = 2;
    EXPECT_EQ(Busho_DeclinedLevel_Get(b, 1568), 2) << "the cap only lowers";
    b.level = 10;
    b.special = 3;
    EXPECT_EQ(Busho_DeclinedLevel_Get(b, 1600), 10) << "special generals never decline";
}

TEST(Records, FixtureWorldBuildsConsistentRecords)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(8, "江戸");
    const int16_t b = w.AddCastle(8, "岩付");
    const int16_t c = w.AddCastle(9, "小田原");
    w.Road(a, c, 12, CHIKEI_TOUGE);
    w.Road(a, b);
    const uint8_t hojo = w.AddClan("北条", c);
    const int16_t g = w.AddGeneral(hojo, "北条", "綱成");
    w.Own(a, hojo, g);
    const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "北条", g, hojo);

    // Castles added in province order get contiguous ranges [first, end): province 8 holds 0 and
    // 1, province 9 holds 2, and a province with none has first equal to end.
    EXPECT_EQ(g_MapLayout.SiroKuniRange[8].first, 0);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[8].end, 2);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[9].first, 2);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[9].end, 3);
    EXPECT_EQ(g_MapLayout.SiroKuniRange[10].first, g_MapLayout.SiroKuniRange[10].end);
    // Road fills the first free michi slot at both ends in call order, so c comes before b, and -1
    // ends the list.
    EXPECT_EQ(w.castle(a).michi[0].neighbour, c);
    EXPECT_EQ(w.castle(a).michi[0].terrain, CHIKEI_TOUGE);
    EXPECT_EQ(w.castle(a).michi[1].neighbour, b);
    EXPECT_EQ(w.castle(a).michi[2].neighbour, -1);
    EXPECT_EQ(w.castle(c).michi[0].neighbour, a);
    EXPECT_EQ(w.clan(hojo).gone, 0);
    EXPECT_EQ(w.clan(hojo).honjou, c);
    EXPECT_EQ(w.castle(c).lord, w.clan(hojo).toushu);
    EXPECT_EQ(w.general(w.clan(hojo).toushu).post, POST_TOUSHU);
    EXPECT_EQ(Name_Get(w.castle(a).name), std::string("江戸"));
    EXPECT_EQ(w.general(g).homeCastle, a);
    EXPECT_EQ(w.general(g).group, grp);
    EXPECT_TRUE(Busho_InPlay(w.general(g)));
    EXPECT_EQ(w.clan(hojo).gaikou[hojo].kind, KANKEI_SELF);
    EXPECT_EQ(w.clan(1).gone, 1) << "unused records stay free";
    // Province 3 comes before 9, and adding a castle out of order would break the contiguous
    // ranges, so the fixture throws.
    EXPECT_THROW(w.AddCastle(3, "後戻り"), std::logic_error);

    // Relation writes both directions: peace, alliance and enmity are mirrored, while 従属 and 親従 on
    // one side make the other side 盟主.
    const uint8_t takeda = w.AddClan("武田");
    struct Case {
        uint8_t kind, back;
    } cases[] = {
        {KANKEI_KOUSEN, KANKEI_KOUSEN}, {KANKEI_GUNJI, KANKEI_GUNJI},
        {KANKEI_SHUKUTEKI, KANKEI_SHUKUTEKI}, {KANKEI_JUUZOKU, KANKEI_MEISHU},
        {KANKEI_SHINJUU, KANKEI_MEISHU}, {KANKEI_MEISHU, KANKEI_JUUZOKU},
    };
    for (const Case& k : cases) {
        w.Relation(hojo, takeda, k.kind);
        EXPECT_EQ(w.clan(hojo).gaikou[takeda].kind, k.kind);
        EXPECT_EQ(w.clan(takeda).gaikou[hojo].kind, k.back);
    }
}

TEST(Records, NewClanResetsBothDirectionsOfEveryDiplomaticEntry)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(14, "清洲");
    const int16_t other = w.AddCastle(14, "那古野");
    w.kuni(14).heishitsu = 77;
    const uint8_t oda = w.AddClan("織田", other);
    const int16_t head = w.AddGeneral(CLAN_NONE, "斎藤", "道三");
    const int16_t heir = w.AddGeneral(CLAN_NONE, "斎藤", "義龍");
    w.Own(home, CLAN_NONE, head);
    w.castle(home).kokudaka = 30000;
    w.castle(home).joukamachi = 200;
    w.castle(home).kouzan = -5;  // a mine below 0 counts as none
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "斎藤", head);
    w.group(grp).heirs[1] = heir;
    w.group(grp).homeCastle = home;

    // A freed record with stale relations in both directions.
    const uint8_t c = 57;
    // Stale values in both directions show that the init resets each side, not only the new clan's
    // own row.
    w.clan(c).gaikou[oda] = GaikouEntry{KANKEI_KOUSEN, 9, 3, 4, 200, 0, -500, 7, 1, 1, 0};
    w.clan(oda).gaikou[c] = GaikouEntry{KANKEI_SHUKUTEKI, 9, 3, 4, 200, 0, -500, 7, 1, 1, 0};
    w.clan(c).naiouYotei[3].busho = 12;
    w.clan(c).hatamoto = 4000;

    ASSERT_EQ(Daimyouke_NewClan_Init(c, grp), 1);
    const Daimyouke& d = w.clan(c);
    EXPECT_EQ(Name_Get(d.name), std::string("斎藤"));
    EXPECT_EQ(d.toushu, head);
    EXPECT_EQ(d.honjou, home);
    // Funds are (kokudaka + 15 × joukamachi) / 20 = (30000 + 3000) / 20 = 1650; the negative mine
    // adds nothing.
    EXPECT_EQ(d.shikin, (30000 + 15 * 200) / 20);
    EXPECT_EQ(d.yotsugi[0], head);
    EXPECT_EQ(d.yotsugi[1], heir);
    EXPECT_EQ(d.yotsugi[2], -1);
    EXPECT_EQ(d.kanshoku, 255);
    // The old hatamoto of 4000 moves into hatamotoPrev, and the quality is taken from heishitsu 77
    // of province 14, where the home castle stands.
    EXPECT_EQ(d.hatamotoPrev, 4000);
    EXPECT_EQ(d.hatamotoQuality, 77);
    EXPECT_EQ(d.naiouYotei[3].busho, -1);
    // Every one of the 102 entries is reset: kind 255 toward itself and 0 elsewhere, with kankei
    // and shinkou back to 50.
    for (int k = 0; k < CLAN_COUNT; ++k) {
        const GaikouEntry& mine = d.gaikou[k];
        const GaikouEntry& theirs = w.clan(k).gaikou[c];
        EXPECT_EQ(mine.kind, k == c ? 255 : 0) << k;
        EXPECT_EQ(mine.kankei, 50) << k;
        EXPECT_EQ(mine.shinkou, 50) << k;
        EXPECT_EQ(mine.onnen, 0) << k;
        EXPECT_EQ(mine.kanjou, 0) << k;
        EXPECT_EQ(mine.konin, 0) << k;
        if (k != c) {
            EXPECT_EQ(theirs.kind, 0) << k;
            EXPECT_EQ(theirs.kankei, 50) << k;
            EXPECT_EQ(theirs.onnen, 0) << k;
            EXPECT_EQ(theirs.kanjou, 0) << k;
        }
    }
    // Castles whose values together pass the 32-bit range: the funds stop at the largest sum.
    const int16_t third = w.AddCastle(15, "岐阜");
    w.Own(third, CLAN_NONE, head);
    w.castle(home).kokudaka = 2000000000;
    w.castle(third).kokudaka = 2000000000;
    ASSERT_EQ(Daimyouke_NewClan_Init(c, grp), 1);
    // The two castles hold 4,000,000,000 together, so the sum stops at 2147483647 and the funds
    // are 2147483647 / 20 = 107374182.
    EXPECT_EQ(w.clan(c).shikin, 2147483647 / 20);

    // Clan 102 is past the last valid clan and group -1 names no group; both are refused with 0.
    EXPECT_EQ(Daimyouke_NewClan_Init(102, grp), 0);
    EXPECT_EQ(Daimyouke_NewClan_Init(c, -1), 0);
}
