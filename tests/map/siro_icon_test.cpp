// The castle icons: each castle's icon entry from its records (relation to the player, level,
// town, port, generals present), the dirty marks and the refresh, and the layers painted onto
// the province map pictures.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontend/save_file.h"
#include "map_fixture.h"
#include "shell/window.h"
#include "tables/scenario_load.h"

namespace {

using map_test::Code;
using map_test::Pattern_Fill;
using map_test::Pixel;

class IconTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        home = world->AddCastle(3, "本");
        player = world->AddClan("自", home);
        g_AppState.playerClan = player;
        g_AppState.actingClan = player;
    }
    // A castle of province 3 whose lord serves the clan (255: no clan) in the group (-1: none).
    int16_t LordCastle(uint8_t clan, int16_t group = -1, int16_t ownerGroup = -1)
    {
        const int16_t c = world->AddCastle(3, "城");
        const int16_t lord = world->AddGeneral(clan, "城", "主");
        world->general(lord).group = group;
        world->general(lord).homeCastle = c;
        world->castle(c).lord = lord;
        world->castle(c).ownerGroup = ownerGroup;
        world->castle(c).level = 5;
        return c;
    }
    // A group of the kind whose slot toward the player's clan holds the state.
    int16_t Group(uint8_t kind, uint8_t state)
    {
        const int16_t head = world->AddGeneral(CLAN_NONE, "衆", "頭");
        const int16_t g = world->AddGroup(kind, "衆", head);
        world->group(g).kankei[0] = GroupClanSlot{player, 0, 50, 0};
        world->group(g).kankei[3] = GroupClanSlot{player, state, 50, 0};  // the last slot counts
        return g;
    }
    int16_t home = -1;
    uint8_t player = CLAN_NONE;
};

TEST_F(IconTest, RelationClassTowardThePlayer)
{
    const uint8_t other = world->AddClan("他", world->AddCastle(3, "他"));
    struct Case {
        const char* what;
        uint8_t clan;        // the lord's clan
        int kankei;          // the player's relation kind toward `other` (-1 none set)
        int groupKind;       // the lord's group (-1 none)
        int groupState;
        int ownerKind;       // the holding group (-1 none)
        int ownerState;
        uint8_t expected;
    } cases[] = {
        {"own clan", player, -1, -1, 0, -1, 0, 255},
        {"war", other, KANKEI_KOUSEN, -1, 0, -1, 0, 0},
        {"pact", other, KANKEI_FUSEN, -1, 0, -1, 0, 2},
        {"alliance", other, KANKEI_GUNJI, -1, 0, -1, 0, 3},
        {"leader", other, KANKEI_MEISHU, -1, 0, -1, 0, 5},
        {"vassal", other, KANKEI_SHINJUU, -1, 0, -1, 0, 5},
        {"sworn enemy", other, KANKEI_SHUKUTEKI, -1, 0, -1, 0, 1},
        {"no relation", other, KANKEI_NASHI, -1, 0, -1, 0, 6},
        {"outside-vassal group of the player", player, -1, 3, 3, -1, 0, 4},
        {"hereditary group of the player", player, -1, 2, 3, -1, 0, 255},
        {"hereditary group of another clan", other, KANKEI_FUSEN, 2, 3, -1, 0, 2},
        {"group at war, lord without clan", CLAN_NONE, -1, 4, 1, -1, 0, 0},
        {"group of sworn enemies, lord without clan", CLAN_NONE, -1, 4, 2, -1, 0, 1},
        {"lord without clan or groups", CLAN_NONE, -1, -1, 0, -1, 0, 6},
        {"holding group at war", CLAN_NONE, -1, -1, 0, 4, 1, 0},
        {"holding group at peace", CLAN_NONE, -1, -1, 0, 4, 0, 6},
        {"own group vassal, holding group hostile", CLAN_NONE, -1, 3, 3, 4, 2, 4},
    };
    for (const Case& k : cases) {
        if (k.kankei >= 0) world->Relation(player, other, (uint8_t)k.kankei);
        const int16_t g = k.groupKind >= 0 ? Group((uint8_t)k.groupKind, (uint8_t)k.groupState) : -1;
        const int16_t og = k.ownerKind >= 0 ? Group((uint8_t)k.ownerKind, (uint8_t)k.ownerState) : -1;
        const int16_t c = LordCastle(k.clan, g, og);
        ASSERT_EQ(1, Siro_Icon_Update(c));
        EXPECT_EQ(k.expected, g_SiroIcon[c].relationClass) << k.what;
        EXPECT_EQ(k.expected, SiroIcon_RelationClass_Get(c)) << k.what;
    }
    const int16_t empty = world->AddCastle(3, "空");
    Siro_Icon_Update(empty);
    EXPECT_EQ(6, g_SiroIcon[empty].relationClass);
    EXPECT_EQ(6, SiroIcon_RelationClass_Get(-1));
    EXPECT_EQ(0, Siro_Icon_Update(600));
}

TEST_F(IconTest, LevelTownAndPortClasses)
{
    struct Case {
        uint8_t level, haijou;
        uint16_t town;
        int16_t port;
        uint8_t levelClass, townClass, portClass;
        uint8_t levelAfter, haijouAfter;
    } cases[] = {
        {0, 0, 499, 9, 0, 0, 0, 0, 1},       // level 0: marked abandoned
        {30, 1, 500, 10, 0, 1, 1, 0, 1},     // abandoned: level 0
        {1, 0, 999, 49, 1, 1, 1, 1, 0},
        {10, 0, 1000, 50, 1, 2, 2, 10, 0},
        {11, 0, 1999, -1, 2, 2, 255, 11, 0},
        {40, 0, 2000, -7, 4, 3, 255, 40, 0},
        {41, 0, 65535, 0, 5, 3, 0, 41, 0},
        {120, 0, 0, 0, 5, 0, 0, 60, 0},      // above 100: back to the maximum
    };
    for (const Case& k : cases) {
        const int16_t c = world->AddCastle(3, "城");
        Siro& s = world->castle(c);
        s.level = k.level;
        s.levelMax = 60;
        s.haijou = k.haijou;
        s.joukamachi = k.town;
        s.minato = k.port;
        Siro_Icon_Update(c);
        EXPECT_EQ(k.levelClass, g_SiroIcon[c].levelClass) << int(k.level);
        EXPECT_EQ(k.townClass, g_SiroIcon[c].townClass) << k.town;
        EXPECT_EQ(k.portClass, g_SiroIcon[c].portClass) << k.port;
        EXPECT_EQ(k.levelAfter, s.level) << int(k.level);
        EXPECT_EQ(k.haijouAfter, s.haijou) << int(k.level);
    }
}

TEST_F(IconTest, GeneralsPresentAndDirtyMarks)
{
    const int16_t c = LordCastle(player);
    for (int i = 0; i < 11; ++i) world->general(world->AddGeneral(player, "家", "臣")).homeCastle = c;
    // One who has not appeared and one who is dead do not count.
    const int16_t absent = world->AddGeneral(player, "未", "出");
    world->general(absent).homeCastle = c;
    world->general(absent).appeared = 0;
    Siro_Icon_Update(c);
    EXPECT_EQ(10, g_SiroIcon[c].bushoCount);
    EXPECT_EQ(1, g_SiroIconDirty[c]);
    Siro_Icon_Update(c);
    EXPECT_EQ(0, g_SiroIconDirty[c]);

    // A change of the town class alone marks the castle.
    world->castle(c).joukamachi = 1500;
    Siro_Icon_Update(c);
    EXPECT_EQ(1, g_SiroIconDirty[c]);

    // The pass over all castles counts as the single update does.
    const SiroIcon before = g_SiroIcon[c];
    std::memset(g_SiroIcon, 0, sizeof g_SiroIcon);
    Siro_Icon_UpdateAll();
    EXPECT_EQ(0, std::memcmp(&before, &g_SiroIcon[c], sizeof before));
    EXPECT_EQ(1, g_SiroIcon[home].bushoCount);  // the clan head at his main castle
}

class PaintTest : public IconTest {
protected:
    void SetUp() override
    {
        IconTest::SetUp();
        Pattern_Fill(0, 1);
        Pattern_Fill(2, 2);
        Plat_Surface_Fill(Surface_Offscreen(4), nullptr, 0);
        Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0);
        g_MapView.mapMode = 0;
        g_MapView.shownMap = 3;
        g_MapView.kuni = 3;
    }
};

TEST_F(PaintTest, CastleLayersTakeTheirCellsByClass)
{
    const uint8_t other = world->AddClan("他", world->AddCastle(3, "他"));
    world->Relation(player, other, KANKEI_FUSEN);
    const int16_t c = LordCastle(other);
    world->castle(c).level = 25;        // level class 3
    world->castle(c).joukamachi = 1200; // town class 2
    world->castle(c).kakomi = 1;
    g_MapLayout.siroPos[c] = MapPos{100, 200};
    g_MapLayout.siroPos[home] = MapPos{-64, -64};  // an unused icon place
    Siro_Icon_UpdateAll();
    ASSERT_EQ(2, g_SiroIcon[c].relationClass);
    ASSERT_EQ(1, g_SiroIcon[c].bushoCount);  // the lord himself
    ASSERT_EQ(1, Map_Icons_Paint(3));
    // Base icon (128 * 3 + 32 * 2, 448), then the relation frame of class 2 over it.
    EXPECT_EQ(Code(768 + 31, 376 + 64 + 31, 2), Pixel(4, 131, 231));
    EXPECT_EQ(Code(768, 376 + 64, 2), Pixel(4, 100, 200));
    // The flag of level class 3 at (+5, +4): cell (428 + 2 * 22, 448 + 2 * 16).
    EXPECT_EQ(Code(428 + 44, 448 + 32, 2), Pixel(4, 105, 204));
    // One general: his marker at (+17, +15) and the digit 1 at (+22, +21).
    EXPECT_EQ(Code(70 + 12, 560, 2), Pixel(4, 117, 215));
    EXPECT_EQ(Code(137 + 8, 537 + 18, 2), Pixel(4, 122, 221));
    // The siege mark at (+2, +16).
    EXPECT_EQ(Code(64, 540, 2), Pixel(4, 102, 216));
    // Nothing on the whole-Japan map, nor onto another province's picture.
    g_MapView.mapMode = 1;
    EXPECT_EQ(0, Map_Icons_Paint(3));
    g_MapView.mapMode = 0;
    g_MapView.shownMap = 4;
    EXPECT_EQ(0, Map_Icons_Paint(3));
}

TEST_F(PaintTest, OwnCastleBaseIconAndTenGenerals)
{
    const int16_t c = LordCastle(player);
    world->castle(c).level = 45;   // level class 5
    for (int i = 0; i < 12; ++i) world->general(world->AddGeneral(player, "家", "臣")).homeCastle = c;
    g_MapLayout.siroPos[c] = MapPos{300, 100};
    g_MapLayout.siroPos[home] = MapPos{-64, -64};
    Siro_Icon_UpdateAll();
    ASSERT_EQ(255, g_SiroIcon[c].relationClass);
    ASSERT_EQ(10, g_SiroIcon[c].bushoCount);
    Map_Icons_Paint(3);
    // No frame: the base icon (640, 448) shows at the corner.
    EXPECT_EQ(Code(640, 448, 1), Pixel(4, 300, 100));
    // Nine markers of the player's own colour (class -1: x 64) and the two count glyphs.
    EXPECT_EQ(Code(64, 560, 2), Pixel(4, 315, 103));
    EXPECT_EQ(Code(217, 528, 2), Pixel(4, 316, 121));
    EXPECT_EQ(Code(209, 528, 2), Pixel(4, 322, 121));
}

TEST_F(PaintTest, PortsAndTheLowerPictureOfMapZero)
{
    // Province map 0: castle 10 lies in the lower picture.
    world = std::make_unique<FixtureWorld>();
    FixtureWorld& fresh = *world;
    for (int i = 0; i < 11; ++i) fresh.AddCastle(0, "城");
    const uint8_t me = fresh.AddClan("自", 0);
    g_AppState.playerClan = me;
    g_AppState.actingClan = me;
    for (int i = 0; i < 11; ++i) {
        fresh.castle(i).level = 0;
        g_MapLayout.siroPos[i] = MapPos{-64, -64};
    }
    fresh.Own(10, me);
    fresh.castle(10).level = 5;
    fresh.castle(10).lord = 0;  // the clan head
    fresh.castle(10).minato = 20;
    fresh.castle(10).suiiki = 3;
    g_MapLayout.siroPos[10] = MapPos{200, 700};
    g_MapLayout.portRange[0] = MapRange{0, 1};
    g_MapLayout.portSiro[0] = 10;
    g_MapLayout.portPos[0] = MapPos{240, 650};
    g_MapView.shownMap = 0;
    Siro_Icon_UpdateAll();
    ASSERT_EQ(255, g_SiroIcon[10].relationClass);
    ASSERT_EQ(1, g_SiroIcon[10].portClass);

    // The player does not command the port's waters: the class-6 frame and the own flag.
    g_Suiiki[3].seiken[me] = 0;
    Map_Icons_Paint(0);
    EXPECT_EQ(Code(128, 448, 1), Pixel(5, 200, 100));           // base icon, level 1 town 0
    EXPECT_EQ(Code(768, 568, 2), Pixel(5, 240, 50));            // frame over the port icon
    EXPECT_EQ(Code(64 + 25, 526, 2), Pixel(5, 242, 52));        // own port flag
    EXPECT_EQ(0, Pixel(4, 240, 50));

    // Commanding them: the bare port icon.
    Plat_Surface_Fill(Surface_Offscreen(5), nullptr, 0);
    g_Suiiki[3].seiken[me] = 1;
    Map_Icons_Paint(0);
    EXPECT_EQ(Code(32, 480, 1), Pixel(5, 240, 50));
    EXPECT_EQ(Code(32 + 2, 480 + 2, 1), Pixel(5, 242, 52));
}

TEST_F(PaintTest, RefreshRepaintsOnceAfterTheActingClanChanged)
{
    const int16_t c = LordCastle(player);
    g_MapLayout.siroPos[c] = MapPos{50, 60};
    g_MapLayout.siroPos[home] = MapPos{-64, -64};
    Siro_Icon_UpdateAll();
    const uint8_t other = world->AddClan("他", world->AddCastle(4, "他"));

    // The acting clan changed and an icon changed: the first refresh repaints...
    g_AppState.actingClan = other;
    world->castle(c).joukamachi = 2500;
    Map_Icons_Refresh(3);
    EXPECT_EQ(Code(32 * 3 + 128, 448, 1), Pixel(4, 50, 60));
    // ...the second finds nothing changed and completes the refresh...
    Plat_Surface_Fill(Surface_Offscreen(4), nullptr, 0);
    Map_Icons_Refresh(3);
    EXPECT_EQ(0, Pixel(4, 50, 60));
    // ...after which changes wait for the next change of acting clan.
    world->castle(c).joukamachi = 0;
    Map_Icons_Refresh(3);
    EXPECT_EQ(0, Pixel(4, 50, 60));
    EXPECT_EQ(3, g_SiroIcon[c].townClass);
    // The update phase refreshes every frame.
    g_AppState.phase = 4;
    Map_Icons_Refresh(3);
    EXPECT_EQ(0, g_SiroIcon[c].townClass);
    EXPECT_EQ(Code(128, 448, 1), Pixel(4, 50, 60));
}

TEST_F(PaintTest, RefreshCountsTheGeneralsPresentAsEachCastlesOwnScanWould)
{
    // Generals at the province's castles by every way a general can be there: at home, stationed,
    // marching to it; one out of play; eleven at one castle (counted up to 10).
    const uint8_t other = world->AddClan("他", world->AddCastle(3, "他"));
    const int16_t a = LordCastle(player), b = LordCastle(other);
    const int16_t far = world->AddCastle(4, "遠");
    for (int i = 0; i < 11; ++i) world->general(world->AddGeneral(player, "多", "人")).homeCastle = a;
    const int16_t stationed = world->AddGeneral(other, "駐", "屯");
    world->general(stationed).homeCastle = far;
    world->general(stationed).stationCastle = b;
    const int16_t marching = world->AddGeneral(other, "行", "軍");
    world->general(marching).homeCastle = far;
    world->general(marching).marching = 1;
    world->general(marching).marchTarget = b;
    const int16_t dead = world->AddGeneral(other, "故", "人");
    world->general(dead).homeCastle = b;
    world->general(dead).dead = 1;
    g_AppState.phase = 4;
    g_AppState.actingClan = other;
    Map_Icons_Refresh(3);
    SiroIcon shown[SIRO_COUNT];
    std::memcpy(shown, g_SiroIcon, sizeof shown);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) Siro_Icon_Update(c);
    for (int16_t c : {home, a, b}) {
        EXPECT_EQ(0, std::memcmp(&shown[c], &g_SiroIcon[c], sizeof(SiroIcon))) << "castle " << c;
    }
    EXPECT_EQ(10, g_SiroIcon[a].bushoCount);
    EXPECT_EQ(3, g_SiroIcon[b].bushoCount);  // the lord, the stationed and the marching general
}

// The update phase's refresh and the pass over every castle take the generals present from one
// count shared by all castles: after every kind of change to the generals, the castles, a load
// and a new game, each icon is still the one the castle's own scan of the generals makes (a count
// kept from call to call that misses a change fails here).
TEST_F(PaintTest, TheSharedCountOfGeneralsPresentFollowsEveryChange)
{
    const uint8_t other = world->AddClan("他", world->AddCastle(3, "他"));
    const int16_t a = LordCastle(player), b = LordCastle(other);
    const int16_t far = world->AddCastle(4, "遠");
    int16_t g[6];
    for (int16_t& x : g) {
        x = world->AddGeneral(player, "家", "臣");
        world->general(x).homeCastle = a;
    }
    world->general(g[5]).appeared = 0;
    world->WriteScenario(*game, 1);  // the new game at the end starts from here
    SaveFile_Blocks_Register();
    g_AppState.phase = 4;
    g_AppState.actingClan = other;

    const auto expectOwnScans = [&](const std::string& what) {
        Map_Icons_Refresh(3);
        // A frame that wrote no general follows: its refresh keeps the count just taken.
        Map_IconCount_Keep();
        const int64_t passes = Siro_Present_Passes();
        Map_Icons_Refresh(3);
        EXPECT_EQ(passes, Siro_Present_Passes()) << what << ": the count kept";
        SiroIcon shared[SIRO_COUNT];
        std::memcpy(shared, g_SiroIcon, sizeof shared);
        Siro_Icon_UpdateAll();
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            if (c == a || c == b || c == home) {
                EXPECT_EQ(0, std::memcmp(&shared[c], &g_SiroIcon[c], sizeof(SiroIcon)))
                    << what << ": the refresh, castle " << c;
            }
            shared[c] = g_SiroIcon[c];
            Siro_Icon_Update(c);
            EXPECT_EQ(0, std::memcmp(&shared[c], &g_SiroIcon[c], sizeof(SiroIcon)))
                << what << ": every castle, castle " << c;
        }
    };
    expectOwnScans("the first count");

    std::vector<uint8_t> saved;
    const struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"stationed at another castle", [&] { world->general(g[0]).stationCastle = b; }},
        {"station given up", [&] { world->general(g[0]).stationCastle = -1; }},
        {"home castle moved", [&] { world->general(g[1]).homeCastle = b; }},
        {"home castle given up", [&] { world->general(g[1]).homeCastle = -1; }},
        {"marching", [&] { world->general(g[2]).marching = 1, world->general(g[2]).marchTarget = b; }},
        {"march target changed", [&] { world->general(g[2]).marchTarget = far; }},
        {"march over", [&] { world->general(g[2]).marching = 0; }},
        {"the game saved (nothing changed)",
         [&] {
             g_AppState.resumeTopMode = TOPMODE_GAME;
             g_AppState.resumePhase = 4;
             uint32_t size = 0;
             uint8_t* image = SaveFile_Image_Build(&size);
             ASSERT_NE(nullptr, image) << SaveFile_Error_Get();
             saved.assign(image, image + size);
             Plat_Free(image);
         }},
        {"dead", [&] { world->general(g[3]).dead = 1; }},
        {"unplaced", [&] { world->general(g[4]).unplaced = 1; }},
        {"appeared", [&] { world->general(g[5]).appeared = 1; }},
        {"a general's clan", [&] { world->general(world->castle(b).lord).clan = (int8_t)player; }},
        {"the castle's lord", [&] { world->castle(a).lord = g[0]; }},
        {"the castle's holding group", [&] { world->castle(b).ownerGroup = Group(4, 1); }},
        {"the saved game loaded",
         [&] {
             ASSERT_EQ(1, SaveFile_Image_Apply(saved.data(), (uint32_t)saved.size())) << SaveFile_Error_Get();
         }},
        {"a new game", [&] { ASSERT_EQ(1, Scenario_Folder_Load(1)) << Scenario_Load_Error(); }},
    };
    for (const Change& k : changes) {
        k.make();
        expectOwnScans(k.what);
    }
    EXPECT_EQ(6, g_SiroIcon[a].bushoCount);  // the new game's: the lord and five who appeared
}

// The count kept for a frame that wrote no general serves one refresh only, and whatever may
// move a general in between (an input event, a refresh outside the update phase that counts
// nothing, a new start of the icons) makes the next refresh count afresh.
TEST_F(PaintTest, AKeptCountServesOneRefreshAfterTheFrameThatWroteNothing)
{
    const uint8_t other = world->AddClan("他", world->AddCastle(3, "他"));
    const int16_t a = LordCastle(player), b = LordCastle(other);
    const int16_t moving = world->AddGeneral(player, "移", "動");
    world->general(moving).homeCastle = a;
    g_AppState.phase = 4;
    g_AppState.actingClan = other;
    const struct Case {
        const char* what;
        std::function<void()> between;
    } cases[] = {
        {"a refresh used the mark", [] { Map_Icons_Refresh(3); }},
        {"an input event",
         [] {
             const Plat_Event key{PLAT_EV_KEY_DOWN, 0, 0, 0};
             Window_Proc(&key);
         }},
        {"a refresh outside the update phase",
         [] {
             g_AppState.phase = PHASE_SEIJI;
             Map_Icons_Refresh(3);
             Map_Icons_Refresh(3);
             g_AppState.phase = 4;
         }},
        {"a refresh of no province", [] { Map_Icons_Refresh(KUNI_COUNT); }},
        {"every castle updated", [] { Siro_Icon_UpdateAll(); }},
        {"the icons started again", [] { Map_Icons_Forget(); }},
    };
    for (const Case& k : cases) {
        Map_Icons_Refresh(3);
        Map_IconCount_Keep();
        k.between();
        Busho& g = world->general(moving);
        g.homeCastle = g.homeCastle == a ? b : a;
        Map_Icons_Refresh(3);
        EXPECT_EQ(g.homeCastle == a ? 2 : 1, g_SiroIcon[a].bushoCount) << k.what;
        EXPECT_EQ(g.homeCastle == b ? 2 : 1, g_SiroIcon[b].bushoCount) << k.what;
    }
}

}  // namespace

namespace {

TEST(MapBlocks, IconEntriesAreSavedWholeAndTheViewByItsOwner)
{
    const BlockEntry* icons = BlockTable_Get(BLOCK_SIROICON);
    ASSERT_NE(nullptr, icons);
    EXPECT_EQ(static_cast<void*>(g_SiroIcon), icons->block);
    EXPECT_EQ(3000u, icons->size);
    EXPECT_EQ(3000u, icons->savedBytes);
    const BlockEntry* dirty = BlockTable_Get(BLOCK_SIROICON_DIRTY);
    EXPECT_EQ(static_cast<void*>(g_SiroIconDirty), dirty->block);
    EXPECT_EQ(0u, dirty->savedBytes);
    const BlockEntry* view = BlockTable_Get(BLOCK_MAPVIEW);
    EXPECT_EQ(static_cast<void*>(&g_MapView), view->block);
    EXPECT_EQ(0u, view->savedBytes);
}

}  // namespace
