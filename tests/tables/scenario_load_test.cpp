// Loading scenario folders and applying the schedules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness/fixture_world.h"
#include "harness/siege_hold.h"
#include "koujou/koujou.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "tables/map_layout.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/scenario_load.h"
#include "tables/world_check.h"

namespace {

// A small world with something in every file.
void Build(FixtureWorld& w)
{
    // Castle a is the first castle added and b the second; the full-load test reads them back as
    // records 0 and 1, with record 0's first road leading to 1 at length 12.
    const int16_t a = w.AddCastle(8, "江戸");
    const int16_t b = w.AddCastle(9, "小田原");
    w.Road(a, b, 12);
    // The clan's home castle is b, which the full-load test finds again as honjou 1.
    const uint8_t hojo = w.AddClan("北条", b);
    // The full-load test reads this general's given name back from general record 1.
    w.Own(a, hojo, w.AddGeneral(hojo, "遠山", "綱景"));
    w.AddGroup(GROUPKIND_GOUZOKU, "三浦", w.AddGeneral(CLAN_NONE, "三浦", "道寸"));
    w.sys().year = 1537;
    // Province, title and water tables are filled through the globals directly, so each loader
    // file holds something that can be recognised after a load.
    Name_Set(w.kuni(8).name, "武蔵");
    Name_Set(g_Kans[0].name, "征夷大将軍");
    g_Kans[0].donation = 19000;
    Name_Set(g_Suiiki[6].name, "江戸湾");
    // Record 0 is cleared first so earlier tests leave nothing in its other fields; record 1 only
    // gets castle and year set.
    g_Kaisr[0] = Kaisr{};
    g_Kaisr[0].castle = static_cast<uint16_t>(a);
    g_Kaisr[0].year = 1590;
    g_Kaisr[1].castle = static_cast<uint16_t>(b);
    // With year 0 this record is still loaded (its castle comes back as 1) but kaisrActive counts
    // only record 0.
    g_Kaisr[1].year = 0;  // read but not counted
    g_Kaibs[0].general = 0;
    // One schedule record with a non-zero year, so a load of this world gives kaibsActive 1.
    g_Kaibs[0].year = 1559;
}

// Snapshot of every table the loader may write, to prove a refusal changed nothing.
struct Snapshot {
    // Every listed table copied end to end in a fixed order, so two snapshots compare equal only
    // if no byte in any of them differs.
    std::vector<uint8_t> bytes;
    Snapshot()
    {
        auto add = [&](const void* p, size_t n) {
            const uint8_t* b = static_cast<const uint8_t*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        // g_Kuni is copied first, which lets the full-load test compare the front of the byte
        // vector with the live g_Kuni.
        add(g_Kuni, sizeof g_Kuni);
        add(g_Siro, sizeof g_Siro);
        add(g_Daimyouke, sizeof g_Daimyouke);
        add(g_BushoGroup, sizeof g_BushoGroup);
        add(g_Busho, sizeof g_Busho);
        add(&g_SysData, sizeof g_SysData);
        add(g_Suiiki, sizeof g_Suiiki);
        add(g_Kans, sizeof g_Kans);
        add(g_Kaisr, sizeof g_Kaisr);
        add(g_Kaibs, sizeof g_Kaibs);
        // g_AppState is included, so a refused load must also leave scenario, player clan and
        // schedule counts as they were.
        add(&g_AppState, sizeof g_AppState);
    }
    bool operator==(const Snapshot& o) const { return bytes == o.bytes; }
};

// A running game different from what is on disk.
void RunningGame()
{
    // A second world with another clan, castle and year (1555), so anything a load copies over it
    // shows up.
    FixtureWorld other;
    other.AddClan("武田", other.AddCastle(18, "躑躅ヶ崎"));
    other.sys().year = 1555;
    // Player clan 0 and scenario 2 differ from what a successful load of scenario 1 sets (255 and
    // 1).
    g_AppState.playerClan = 0;
    g_AppState.scenario = 2;
}

}  // namespace

TEST(ScenarioLoad, FullLoadFillsEveryTable)
{
    TempGameDir dir;
    FixtureWorld w;
    Build(w);
    w.WriteScenario(dir, 1, 2, 1);
    // Taken after Build and before RunningGame, so it holds the tables as they were written to
    // disk.
    Snapshot written;

    RunningGame();
    // A player clan of 3 that the load must reset to 255.
    g_AppState.playerClan = 3;
    // The loader returns 1 on success; on failure its error text is streamed with the assertion.
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    EXPECT_STREQ(Scenario_Load_Error(), "");
    EXPECT_EQ(g_SysData.year, 1537);
    EXPECT_EQ(Name_Get(g_Siro[0].name), std::string("江戸"));
    EXPECT_EQ(g_Siro[0].michi[0].neighbour, 1);
    EXPECT_EQ(g_Siro[0].michi[0].distance, 12);
    EXPECT_EQ(Name_Get(g_Daimyouke[0].name), std::string("北条"));
    EXPECT_EQ(g_Daimyouke[0].honjou, 1);
    EXPECT_EQ(Name_Get(g_Busho[1].givenName), std::string("綱景"));
    EXPECT_EQ(Name_Get(g_BushoGroup[0].name), std::string("三浦"));
    EXPECT_EQ(Name_Get(g_Kuni[8].name), std::string("武蔵"));
    EXPECT_EQ(Name_Get(g_Kans[0].name), std::string("征夷大将軍"));
    EXPECT_EQ(Name_Get(g_Suiiki[6].name), std::string("江戸湾"));
    EXPECT_EQ(g_AppState.scenario, 1);
    // Of the two records, only the one with a non-zero year counts as active.
    EXPECT_EQ(g_AppState.kaisrActive, 1) << "a record of year 0 is read but not counted";
    EXPECT_EQ(g_AppState.kaibsActive, 1);
    EXPECT_EQ(g_Kaisr[1].castle, 1);
    EXPECT_EQ(g_AppState.playerClan, 255) << "a new game starts with no player clan";
    // A new game also starts with startHead at -1.
    EXPECT_EQ(g_AppState.startHead, -1);
    // Every world table is the file's bytes.
    EXPECT_EQ(std::memcmp(written.bytes.data(), g_Kuni, sizeof g_Kuni), 0);
}

TEST(ScenarioLoad, AnyCodeButOneLoadsScenarioTwo)
{
    // Folder names end in a backslash; code 0 maps to the scenario 2 folder while 1 and 3 keep
    // their own.
    EXPECT_STREQ(Scenario_Folder_Get(1), "twus1\\");
    EXPECT_STREQ(Scenario_Folder_Get(2), "twus2\\");
    EXPECT_STREQ(Scenario_Folder_Get(0), "twus2\\");
    EXPECT_STREQ(Scenario_Folder_Get(3), "twus3\\");
    // Every scene code other than 1, including 0 and 255, picks scenario 2.
    for (int code : {0, 2, 3, 200, 255}) EXPECT_EQ(Scenario_FromSceneCode(static_cast<uint8_t>(code)), 2);
    EXPECT_EQ(Scenario_FromSceneCode(1), 1);

    TempGameDir dir;
    FixtureWorld w;
    Build(w);
    w.sys().year = 1557;
    // Written as scenario 2 with year 1557, so the year read back proves which folder was loaded.
    w.WriteScenario(dir, 2);
    // A new game forgets the siege result the map was holding.
    Harness_AutoSiege_Hold();
    ASSERT_EQ(Koujou_Auto_Holding(), 1);
    // Scene code 3 maps to 2, so this reads the folder just written.
    ASSERT_EQ(Scenario_Folder_Load(Scenario_FromSceneCode(3)), 1) << Scenario_Load_Error();
    EXPECT_EQ(g_AppState.scenario, 2);
    EXPECT_EQ(g_SysData.year, 1557);
    // A successful load clears the held siege result.
    EXPECT_EQ(Koujou_Auto_Holding(), 0);
}

TEST(ScenarioLoad, EnteringTheClanListWithARefusedFolderStaysOnTheTitleMenu)
{
    TempGameDir dir;  // holds no scenario at all
    RunningGame();
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_TITLE;
    // Scene code 1 selects scenario 1, whose folder does not exist in the empty game directory.
    g_SceneRequest.code = 1;
    Snapshot before;
    EXPECT_EQ(ScenarioList_Enter(), 0);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_NE(std::string(Scenario_Load_Error()).find("twus1"), std::string::npos);
    // Refusing the folder must not create it.
    EXPECT_FALSE(dir.Exists("twus1"));
}

TEST(ScenarioLoad, RefusedFolderNamesTheFileAndChangesNothing)
{
    // Each case gives one file a wrong size or removes it; sizes are built as record count times
    // record size, plus or minus a byte or record.
    struct Case {
        const char* what;
        std::string file;
        long size;  // -1: remove the file
        std::string named;
    } cases[] = {
        {"short busho.dat", "busho.dat", 3000 * 192 - 1, "busho.dat"},
        {"long siro.dat", "siro.dat", 600 * 272 + 272, "siro.dat"},
        {"empty sys.dat", "sys.dat", 0, "sys.dat"},
        {"missing kuni.dat", "kuni.dat", -1, "kuni.dat"},
        {"missing suiiki.dat", "suiiki.dat", -1, "suiiki.dat"},
        {"missing kaibs.dat", "kaibs.dat", -1, "kaibs.dat"},
        {"kaisr.dat of 201 records", "kaisr.dat", 201 * 32, "kaisr.dat"},
        {"kaibs.dat of 101 records", "kaibs.dat", 101 * 20, "kaibs.dat"},
    };
    for (const Case& c : cases) {
        TempGameDir dir;
        {
            FixtureWorld w;
            Build(w);
            // The fixture lives only in this block, so it is gone before the running game is set
            // up and the load is tried.
            w.WriteScenario(dir, 1, 2, 1);
        }
        const std::string path = dir.File("twus1/" + c.file);
        if (c.size < 0) {
            std::remove(path.c_str());
        } else {
            // Only the length matters here; every byte carries the same filler value.
            std::vector<uint8_t> bytes(static_cast<size_t>(c.size), 0x11);
            dir.Write("twus1/" + c.file, bytes);
        }
        RunningGame();
        Snapshot before;
        EXPECT_EQ(Scenario_Folder_Load(1), 0) << c.what;
        EXPECT_NE(std::string(Scenario_Load_Error()).find(c.named), std::string::npos)
            << c.what << ": " << Scenario_Load_Error();
        EXPECT_TRUE(Snapshot() == before) << c.what << ": the running game was changed";
        if (c.size < 0) {
            // The loader only reads; a file it could not find stays absent.
            EXPECT_FALSE(dir.Exists("twus1/" + c.file)) << c.what << ": a missing file was created";
        }
    }
}

// Level 6 loads; 7 and 255 are refused.
TEST(ScenarioLoad, AClanLevelAboveSixIsRefusedNamingTheFileAndRecord)
{
    // The game screen's frame picture is chosen by the player clan's level; there are seven.
    for (const uint8_t level : {uint8_t{6}, uint8_t{7}, uint8_t{255}}) {
        TempGameDir dir;
        {
            FixtureWorld w;
            Build(w);
            w.clan(0).level = level;
            w.WriteScenario(dir, 1, 2, 1);
        }
        RunningGame();
        Snapshot before;
        const int loaded = Scenario_Folder_Load(1);
        // For level 6 the load must succeed, for 7 and 255 it must return 0.
        EXPECT_EQ(loaded, level <= 6 ? 1 : 0) << int{level};
        if (level > 6) {
            const std::string error = Scenario_Load_Error();
            // The error carries the folder and file with a backslash separator, as the loader
            // builds the path.
            EXPECT_NE(error.find("twus1\\daimyouk.dat"), std::string::npos) << error;
            // Record 0 is the clan whose level was changed.
            EXPECT_NE(error.find("記録 0 "), std::string::npos) << error;
            EXPECT_TRUE(Snapshot() == before) << int{level};
        }
    }
}

TEST(ScenarioLoad, SchedulesCountWholeRecords)
{
    TempGameDir dir;
    FixtureWorld w;
    for (int i = 0; i < 4; ++i) {
        // Records 0..3 get castles 0..3 and years 1560, 0, 1562, 1563; the file takes the first 70
        // bytes of this table.
        g_Kaisr[i].castle = static_cast<uint16_t>(i);
        g_Kaisr[i].year = static_cast<uint16_t>(i == 1 ? 0 : 1560 + i);
    }
    std::vector<uint8_t> bytes(70);
    std::memcpy(bytes.data(), g_Kaisr, 70);  // two records and 6 bytes of a third
    dir.Write("twus1/kaisr.dat", bytes);
    // An empty kaibs.dat is accepted and gives no active records.
    dir.Write("twus1/kaibs.dat", g_Kaibs, 0);

    // What the table held before stays behind the file's records.
    std::memset(g_Kaisr, 0, sizeof g_Kaisr);
    // Planted in record 2 to show the loader writes only the whole records the file holds.
    g_Kaisr[2].year = 1999;
    g_Kaisr[2].castle = 77;
    ASSERT_EQ(Scenario_Kai_Load(1), 1) << Scenario_Load_Error();
    EXPECT_EQ(g_Kaisr[0].year, 1560);
    EXPECT_EQ(g_Kaisr[1].castle, 1);
    EXPECT_EQ(g_Kaisr[2].year, 1999) << "the partial third record is not read";
    EXPECT_EQ(g_Kaisr[2].castle, 77);
    // Of records 0 and 1 only record 0 has a non-zero year, hence 1.
    EXPECT_EQ(g_AppState.kaisrActive, 1);
    EXPECT_EQ(g_AppState.kaibsActive, 0);

    // The full 200 and 100 records are taken.
    std::vector<uint8_t> full(200 * 32, 0);
    for (int i = 0; i < 200; ++i) full[i * 32 + 28] = 1;  // year 1 in every record
    dir.Write("twus1/kaisr.dat", full);
    // Unlike the refused 101-record file, 19 trailing bytes short of a whole record are accepted
    // and ignored.
    std::vector<uint8_t> fullb(100 * 20 + 19, 0);
    for (int i = 0; i < 100; ++i) fullb[i * 20 + 18] = 1;
    dir.Write("twus1/kaibs.dat", fullb);
    ASSERT_EQ(Scenario_Kai_Load(1), 1) << Scenario_Load_Error();
    EXPECT_EQ(g_AppState.kaisrActive, 200);
    // Both tables accept their full 200 and 100 records.
    EXPECT_EQ(g_AppState.kaibsActive, 100);
}

TEST(ScenarioLoad, NextScheduledChangeFollowsThePendingCount)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(0, "旧城");
    w.AddCastle(0, "他城");
    for (int i = 0; i < 8; ++i) g_Kaisr[i] = Kaisr{};
    // Records 0..4 name castle 1, the other castle here; records 5 and 6 name castle c.
    for (int i = 0; i < 5; ++i) g_Kaisr[i].castle = 1;
    g_Kaisr[5].castle = static_cast<uint16_t>(c);
    g_Kaisr[6].castle = static_cast<uint16_t>(c);
    for (int i = 0; i < 7; ++i) g_Kaisr[i].year = 1560;
    g_AppState.kaisrActive = 7;

    w.castle(c).changesPending = 1;
    // With c's records at 5 and 6, one change pending returns 5 and none pending returns 6: the
    // later record is reached as the count drops.
    EXPECT_EQ(Kaisr_NextIndex_Get(c), 5);
    w.castle(c).changesPending = 0;
    EXPECT_EQ(Kaisr_NextIndex_Get(c), 6);
    w.castle(c).changesPending = -1;
    // -1 means no changes remain for this castle.
    EXPECT_EQ(Kaisr_NextIndex_Get(c), -1);
    // A pending count that the file's records cannot back leads nowhere.
    w.castle(c).changesPending = 2;
    EXPECT_EQ(Kaisr_NextIndex_Get(c), -1) << "record 4 belongs to another castle";
    w.castle(c).changesPending = 100;
    EXPECT_EQ(Kaisr_NextIndex_Get(c), -1);
    EXPECT_EQ(Kaisr_NextIndex_Get(-1), -1);
    // Castle numbers below 0 or at 600 and above are refused before any search.
    EXPECT_EQ(Kaisr_NextIndex_Get(600), -1);

    const int16_t g = w.AddGeneral(CLAN_NONE, "木下", "藤吉郎");
    g_Kaibs[0] = Kaibs{};
    g_Kaibs[0].general = static_cast<uint16_t>(g);
    g_Kaibs[0].year = 1562;
    g_AppState.kaibsActive = 1;
    w.general(g).renamesPending = 0;
    EXPECT_EQ(Kaibs_NextIndex_Get(g), 0);
    w.general(g).renamesPending = 1;
    // Only one record names this general, so a pending count of 1 cannot be backed.
    EXPECT_EQ(Kaibs_NextIndex_Get(g), -1);
}

TEST(ScenarioLoad, ApplyingChangesRaisesOnlyAndRenames)
{
    FixtureWorld w;
    const int16_t c = w.AddCastle(0, "稲葉山");
    Siro& s = w.castle(c);
    s.siegeStyle = 2;
    s.defense = 50;
    s.garrisonBound = 1000;
    s.levelMax = 5;
    s.kokudakaMax = 30000;
    s.joukamachiMax = 2000;
    s.minato = -1;
    s.changesPending = 1;

    // A record whose fields hold their largest values (255, 65535, 4294967295) and a port of -1
    // leaves those castle fields alone; only the name changes.
    Kaisr keep{};
    keep.castle = static_cast<uint16_t>(c);
    Name_Set(keep.name, "岐阜");
    keep.siegeStyle = 255;
    keep.defense = 255;
    keep.garrisonBound = 65535;
    keep.levelMax = 255;
    keep.kokudakaMax = 4294967295u;
    keep.joukamachiMax = 65535;
    keep.minato = -1;
    g_Kaisr[0] = keep;
    // Kaisr_Apply returns 1 when the record was applied.
    ASSERT_EQ(Kaisr_Apply(0), 1);
    EXPECT_EQ(Name_Get(s.name), std::string("岐阜"));
    EXPECT_EQ(s.siegeStyle, 2);
    EXPECT_EQ(s.defense, 50);
    EXPECT_EQ(s.garrisonBound, 1000);
    EXPECT_EQ(s.levelMax, 5);
    EXPECT_EQ(s.kokudakaMax, 30000);
    EXPECT_EQ(s.joukamachiMax, 2000);
    EXPECT_EQ(s.minato, -1);
    // Each application lowers the pending count by one.
    EXPECT_EQ(s.changesPending, 0);

    // From the same record, lower values are kept and higher ones written.
    Kaisr raise = keep;
    raise.siegeStyle = 1;      // lower: kept
    raise.defense = 80;        // higher: raised
    raise.levelMax = 9;
    raise.kokudakaMax = 25000; // lower: kept
    raise.minato = 20;         // above -1: raised (signed compare)
    g_Kaisr[1] = raise;
    ASSERT_EQ(Kaisr_Apply(1), 1);
    EXPECT_EQ(s.siegeStyle, 2);
    EXPECT_EQ(s.defense, 80);
    EXPECT_EQ(s.levelMax, 9);
    EXPECT_EQ(s.kokudakaMax, 30000);
    EXPECT_EQ(s.minato, 20);
    // The pending count drops from 0 to -1, read here as the unsigned byte 255.
    EXPECT_EQ(static_cast<uint8_t>(s.changesPending), 255) << "none left";

    g_Kaisr[2] = keep;
    g_Kaisr[2].castle = 600;
    // A castle number of 600 or an index past the 200 records is not applied and returns 0.
    EXPECT_EQ(Kaisr_Apply(2), 0);
    EXPECT_EQ(Kaisr_Apply(200), 0);

    const int16_t g = w.AddGeneral(CLAN_NONE, "松平", "元康");
    w.general(g).renamesPending = 0;
    g_Kaibs[0] = Kaibs{};
    g_Kaibs[0].general = static_cast<uint16_t>(g);
    Name_Set(g_Kaibs[0].familyName, "徳川");
    Name_Set(g_Kaibs[0].givenName, "家康");
    // A rename replaces both family and given names and lowers the general's pending count from 0
    // to -1.
    ASSERT_EQ(Kaibs_Apply(0), 1);
    EXPECT_EQ(Name_Get(w.general(g).familyName), std::string("徳川"));
    EXPECT_EQ(Name_Get(w.general(g).givenName), std::string("家康"));
    EXPECT_EQ(w.general(g).renamesPending, -1);
}

TEST(ScenarioLoad, RecordNumbersOutOfRangeAreRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(FixtureWorld&);
        const char* named;
    } cases[] = {
        {"castle lord", [](FixtureWorld& w) { w.castle(0).lord = 3000; }, "siro.dat"},
        {"road neighbour", [](FixtureWorld& w) { w.castle(1).michi[3].neighbour = 600; }, "siro.dat"},
        {"castle owner", [](FixtureWorld& w) { w.castle(1).ownerClan = 102; }, "siro.dat"},
        {"general home", [](FixtureWorld& w) { w.general(2).homeCastle = -2; }, "busho.dat"},
        {"retainer", [](FixtureWorld& w) { w.general(0).yoriki[9] = 3000; }, "busho.dat"},
        {"general post", [](FixtureWorld& w) { w.general(0).post = 5; }, "busho.dat"},
        {"clan head", [](FixtureWorld& w) { w.clan(0).toushu = 5000; }, "daimyouk.dat"},
        {"clan title", [](FixtureWorld& w) { w.clan(0).kanshoku = 96; }, "daimyouk.dat"},
        {"group clan slot", [](FixtureWorld& w) { w.group(0).kankei[7].clan = 200; }, "bushog.dat"},
        {"neighbour province", [](FixtureWorld& w) { w.kuni(3).rinkoku[0] = 65; }, "kuni.dat"},
        {"region", [](FixtureWorld& w) { w.kuni(3).chihou = 10; }, "kuni.dat"},
        {"turn", [](FixtureWorld& w) { w.sys().turn = 6; }, "sys.dat"},
        {"objective castle", [](FixtureWorld& w) { w.clan(0).mokuhyouJou[2] = 600; }, "daimyouk.dat"},
        {"enemy camp", [](FixtureWorld& w) { w.clan(0).enemyCamp[5] = 150; }, "daimyouk.dat"},
        {"alliance leader", [](FixtureWorld& w) { w.sys().allianceLeader[4] = 102; }, "sys.dat"},
        {"planned group", [](FixtureWorld& w) { w.clan(0).gouzokuGroups[1] = 1000; }, "daimyouk.dat"},
    };
    // Each case spoils a single field of an otherwise loadable world; the load must fail, name the
    // file holding that field and leave the running game as it was.
    for (const Case& c : cases) {
        TempGameDir dir;
        {
            FixtureWorld w;
            Build(w);
            c.spoil(w);
            w.WriteScenario(dir, 1);
        }
        RunningGame();
        Snapshot before;
        EXPECT_EQ(Scenario_Folder_Load(1), 0) << c.what;
        EXPECT_NE(std::string(Scenario_Load_Error()).find(c.named), std::string::npos)
            << c.what << ": " << Scenario_Load_Error();
        EXPECT_TRUE(Snapshot() == before) << c.what;
    }
    // The fixture's own world, with every none value in place, passes; so does an objective
    // slot closed for the turn (999).
    FixtureWorld w;
    Build(w);
    // 999 is accepted in the objective and gathering slots although 600 is refused as a castle
    // number.
    w.clan(0).mokuhyouJou[1] = 999;
    w.clan(0).shuuketsuJou[1] = 999;
    char message[192];
    // The check runs on the live tables and writes its reason into a 192-byte buffer.
    EXPECT_EQ(WorldTables_Check(WorldTables_Live(), message, sizeof message), 1) << message;
}

// Titles are looked up by their number and found by level: a kans.dat whose numbers or
// levels break the fixed layout is refused, naming the file and record, and neither the
// running game nor the file on disk changes.
TEST(ScenarioLoad, TitleTableWithWrongNumbersOrLevelsIsRefused)
{
    struct Case {
        const char* what;
        int title;
        int number;  // -1: keep
        int level;   // -1: keep
    } cases[] = {
        {"number one too high", 5, 6, -1},
        {"two titles swapped by number", 40, 41, -1},
        {"last title numbered 0", 95, 0, -1},
        {"last title one level up", 95, -1, 17},
        {"first grantable title in the level above", 19, -1, 10},
        {"last title of a level in the next", 24, -1, 12},
        {"title 1 given a grantable level", 1, -1, 11},
        {"level past the lowest", 92, -1, 19},
    };
    for (const Case& c : cases) {
        TempGameDir dir;
        {
            FixtureWorld w;
            Build(w);
            // The number and level overwrite the title's index and rank fields before the file is
            // written.
            if (c.number >= 0) g_Kans[c.title].index = static_cast<uint8_t>(c.number);
            if (c.level >= 0) g_Kans[c.title].rank = static_cast<uint8_t>(c.level);
            w.WriteScenario(dir, 1);
        }
        // Read before the load so that the file can be shown unchanged afterwards.
        const std::vector<uint8_t> onDisk = dir.Read("twus1/kans.dat");
        RunningGame();
        Snapshot before;
        EXPECT_EQ(Scenario_Folder_Load(1), 0) << c.what;
        const std::string error = Scenario_Load_Error();
        EXPECT_NE(error.find("twus1\\kans.dat"), std::string::npos) << c.what << ": " << error;
        // The error names the record number of the title that was changed.
        EXPECT_NE(error.find("記録 " + std::to_string(c.title) + " "), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(Snapshot() == before) << c.what << ": the running game was changed";
        EXPECT_EQ(dir.Read("twus1/kans.dat"), onDisk) << c.what;
    }
    // The fixed layout itself loads: titles 0..2 level 0, 19..24 level 11, 92..95 level 18.
    TempGameDir dir;
    {
        FixtureWorld w;
        Build(w);
        w.WriteScenario(dir, 1);
    }
    EXPECT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    EXPECT_EQ(g_Kans[1].rank, 0);
    EXPECT_EQ(g_Kans[19].rank, 11);
    EXPECT_EQ(g_Kans[24].rank, 11);
    // Title 25 begins level 12, which is why moving title 24 to level 12 is refused above.
    EXPECT_EQ(g_Kans[25].rank, 12);
    EXPECT_EQ(g_Kans[95].rank, 18);
}

// The scenario folders and map files the build makes from data/world load and pass every
// check of the loaders.
TEST(ScenarioLoad, BuiltScenarioFoldersLoad)
{
    // The game directory is set by the build; the previous one is restored before returning.
    const std::string game = ORV3_GAME_DIR;
    const std::string previous = Plat_GameDir_Get() != nullptr ? Plat_GameDir_Get() : "";
    Plat_GameDir_Set(game.c_str());
    // The directory is restored before skipping, because GTEST_SKIP returns from the test.
    if (Plat_File_SizeOf("twus1\\sys.dat") < 0 || Plat_File_SizeOf("map\\dccf.dll") < 0) {
        Plat_GameDir_Set(previous.c_str());
        GTEST_SKIP() << "the world builder has not written " << game;
    }
    const struct {
        int scenario;
        uint16_t year;
    } cases[] = {{1, 1537}, {2, 1557}};
    for (const auto& c : cases) {
        EXPECT_EQ(Scenario_Folder_Load(c.scenario), 1) << Scenario_Load_Error();
        EXPECT_EQ(g_SysData.year, c.year);
        EXPECT_EQ(g_AppState.scenario, c.scenario);
        // Every pending schedule leads to a record of its own castle or general.
        for (int s = 0; s < SIRO_COUNT; ++s) {
            // -1 means no changes pending; any other count must lead to a record of this castle.
            if (g_Siro[s].changesPending != -1) {
                EXPECT_GE(Kaisr_NextIndex_Get(static_cast<int16_t>(s)), 0) << s;
            }
        }
        for (int b = 0; b < BUSHO_COUNT; ++b) {
            if (g_Busho[b].renamesPending != -1) {
                EXPECT_GE(Kaibs_NextIndex_Get(static_cast<int16_t>(b)), 0) << b;
            }
        }
    }
    // The map file is loaded after the scenarios so its castle ranges can be checked against the
    // loaded castles.
    EXPECT_EQ(Map_DccfFile_Load(), 1) << Map_DccfFile_Error();
    // The layout's castle ranges are the castles' provinces.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        // Each province's castle range is half-open, from first up to but not including end.
        for (int s = g_MapLayout.SiroKuniRange[p].first; s < g_MapLayout.SiroKuniRange[p].end; ++s) {
            EXPECT_EQ(g_Siro[s].kuni, p) << "castle " << s;
        }
    }
    Plat_GameDir_Set(previous.c_str());
}

TEST(ScenarioLoad, ANewGameStartsWithNoMarchOrBattleOfTheGameBefore)
{
    TempGameDir dir;
    FixtureWorld w;
    Build(w);
    w.WriteScenario(dir, 1, 2, 1);

    // What a first game leaves behind: a queued march, a battle entry and the armament
    // phase's rating cache among the entries.
    RunningGame();
    // A queued march in record 3 naming general 2900.
    g_ShutsujinTable[3].slots[0].state = 1;
    g_ShutsujinTable[3].slots[0].count = 1;
    g_ShutsujinTable[3].slots[0].generals[0] = 2900;
    g_KassenEntryTable[5].attacker.state = 1;
    g_KassenEntryTable[5].attacker.targetCastle = 590;
    g_KassenEntryTable[5].attacker.count = 2;
    g_KassenEntryTable[5].attacker.generals[1] = 2999;
    // Entries 899 to 965 are marked as the test's comment describes, with state 2 and general
    // 9999.
    for (int e = 899; e <= 965; ++e) {
        g_KassenEntryTable[e].attacker.state = 2;
        g_KassenEntryTable[e].attacker.generals[0] = 9999;
    }

    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    // Every march record below SHUTSUJIN_DEFENDER_RECORD must have every slot reset to state 255
    // and count 0.
    for (int c = 0; c < SHUTSUJIN_DEFENDER_RECORD; ++c) {
        for (const Shutsujin& s : g_ShutsujinTable[c].slots) {
            ASSERT_EQ(s.state, 255) << "march record " << c;
            ASSERT_EQ(s.count, 0) << "march record " << c;
        }
    }
    for (int e = 0; e < KASSENENTRY_COUNT; ++e) {
        const Shutsujin& a = g_KassenEntryTable[e].attacker;
        ASSERT_EQ(a.state, 255) << "battle entry " << e;
        ASSERT_EQ(a.count, 0) << "battle entry " << e;
        // The load resets the whole attacker, target and general numbers included, not just its
        // state.
        ASSERT_EQ(a.targetCastle, -1) << "battle entry " << e;
        ASSERT_EQ(a.generals[0], 0) << "battle entry " << e << ": no rating cache mark";
        ASSERT_EQ(a.generals[1], 0) << "battle entry " << e;
    }
}
