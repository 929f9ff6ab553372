// The display: picture surfaces and their keys, the present with a lost or failing display, and
// the reload of the current screen's pictures and music.
#include <string>
#include <vector>

#include "app_fixture.h"
#include "tables/game_tables.h"

namespace {

std::vector<std::string> g_Loads;
// SetUp clears it, and a test sets it to one path so that only the load of that path reports
// failure.
std::string g_FailPath;  // Bitmap_Load of this path fails

// Logs "surface path": surface 0 with kfz\btn_sel.bmp is logged as "0 kfz\btn_sel.bmp". It returns
// 1, or 0 when the path equals g_FailPath.
int R_Bitmap_Load(int32_t surface, const char* path)
{
    g_Loads.push_back(std::to_string(surface) + " " + path);
    return g_FailPath != path;
}
// The comma operator logs first and then yields 1, so each of these calls reports success.
int R_PhaseScreen() { return g_Loads.push_back("phase pictures"), 1; }
void R_Wall(int8_t level) { g_Loads.push_back("wall " + std::to_string(level)); }
int R_Mode() { return g_Loads.push_back("mode apply"), 1; }
int R_Province(uint8_t k) { return g_Loads.push_back("province " + std::to_string(k)), 1; }
int R_Mini()
{
    // Reads actingClan at the moment of the call. The "map, province" case has clan 8 acting but
    // expects "mini acting 3", the player's clan, and the test then checks that actingClan is 8
    // again afterwards.
    return g_Loads.push_back("mini acting " + std::to_string(g_AppState.actingClan)), 1;
}
int R_Sprites(uint8_t w, uint8_t t, uint8_t we)
{
    g_Loads.push_back("sprites " + std::to_string(w) + " " + std::to_string(t) + " " +
                      std::to_string(we));
    return 0;  // not tested by the restore
}
int R_SceneStart(int8_t type)
{
    g_Loads.push_back("scene start " + std::to_string(type));
    // Changing the top mode here lets the lost-display test check that the restore puts the
    // opening's top mode back after a scene start.
    g_AppState.topMode = TOPMODE_DISPLAY;
    return 1;
}
void R_Bgm(uint8_t tm, uint8_t ph, uint8_t)
{
    g_Loads.push_back("music " + std::to_string(tm) + " " + std::to_string(ph));
}

// Aggregate initialisation, so these functions must follow the member order of DisplayCalls.
const DisplayCalls kRecording = {R_Bitmap_Load, R_PhaseScreen, R_Wall,      R_Mode,
                                 R_Province,    R_Mini,        R_Sprites,   R_SceneStart,
                                 R_Bgm};

// Each test starts at the opening with every display call routed to the recorders, an empty log
// and no failing path. Sound is on with restarts allowed, so a reload also asks for music.
class Display : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartToOpening();
        g_DisplayCalls = kRecording;
        g_Loads.clear();
        g_FailPath.clear();
        g_SoundState.enabled = 1;
        g_SoundState.restartSuppressed = 0;
    }
};

TEST_F(Display, ModeOneSetsTheBlackKeyAgainOnSurfacesZeroToFive)
{
    // Gives every offscreen surface a non-zero key so the checks below can tell which surfaces
    // mode 1 sets back to 0.
    for (int32_t n = 0; n < OFFSCREEN_COUNT; n++) Plat_Surface_SetKey(Surface_Offscreen(n), 0x1234, 1);
    Plat_Surface* before[OFFSCREEN_COUNT];
    for (int32_t n = 0; n < OFFSCREEN_COUNT; n++) before[n] = Surface_Offscreen(n);
    EXPECT_EQ(Surfaces_Create(1), 1);
    for (int32_t n = 0; n < 6; n++) EXPECT_EQ(Surface_Offscreen(n)->colorKey, 0) << n;
    // Surface 6 keeps the key set above, so mode 1 resets the key only on surfaces 0 to 5.
    EXPECT_EQ(Surface_Offscreen(6)->colorKey, 0x1234);
    // Mode 0 makes only the surfaces that are missing.
    EXPECT_EQ(Surfaces_Create(0), 1);
    // The same pointers as before: neither mode 1 nor mode 0 replaced a surface that already
    // existed.
    for (int32_t n = 0; n < OFFSCREEN_COUNT; n++) EXPECT_EQ(Surface_Offscreen(n), before[n]);
    EXPECT_EQ(Surfaces_Create(7), 1);
}

TEST_F(Display, ALostDisplayIsRestoredAndTheFramePresentedAgain)
{
    const int32_t presents = Headless_Present_Count();
    // Makes only the next present report a lost display.
    Headless_Present_FailNext(1, PLAT_PRESENT_LOST);
    Screen_Present();
    EXPECT_EQ(Headless_Present_Count(), presents + 1);
    // On the opening no pictures are reloaded. Only a scene start with -1 and music for top mode
    // 2, phase 0 are logged.
    EXPECT_EQ(g_Loads, (std::vector<std::string>{"scene start -1", "music 2 0"}));
    // R_SceneStart switched the top mode to TOPMODE_DISPLAY, so this value shows that the restore
    // set the opening back.
    EXPECT_EQ(g_AppState.topMode, TOPMODE_OPENING);  // the opening goes on
    EXPECT_FALSE(g_WindowDestroyed);
}

TEST_F(Display, APresentThatKeepsFailingEndsTheRunWithAMessage)
{
    const int32_t presents = Headless_Present_Count();
    // Three failures in a row do not end the run: one present is still counted and no message box
    // appears.
    Headless_Present_FailNext(3, PLAT_PRESENT_ERROR);
    Screen_Present();
    EXPECT_EQ(Headless_Present_Count(), presents + 1);
    EXPECT_TRUE(Headless_Boxes().empty());
    // With a long run of failures the window is destroyed and exactly one box is shown. The next
    // loop step returns 1, and the exit code is 0.
    Headless_Present_FailNext(1000, PLAT_PRESENT_ERROR);
    Screen_Present();
    EXPECT_EQ(g_WindowDestroyed, 1);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(App_Loop_Once(), 1);
    EXPECT_EQ(App_ExitCode(), 0);
}

TEST_F(Display, NothingIsPresentedBeforeTheOpening)
{
    const int32_t presents = Headless_Present_Count();
    // The display top mode comes before the opening (1 against 2 in the frame cases).
    // Screen_Present presents nothing while it is current.
    g_AppState.topMode = TOPMODE_DISPLAY;
    Screen_Present();
    EXPECT_EQ(Headless_Present_Count(), presents);
}

// topMode and phase pick the screen, acting and player are the clans, mapMode picks the map view
// and suppressed holds the music back. want is the full expected g_Loads.
struct RestoreCase {
    const char* name;
    uint8_t topMode, phase;
    uint8_t acting = 3, player = 3, mapMode = 0, suppressed = 0;
    std::vector<std::string> want;
};

TEST_F(Display, EachScreenReloadsItsOwnPictures)
{
    // Clan 3's level shows up as "wall 4" wherever clan 3 is the player. It is reset at the end so
    // that later tests see 0 again.
    g_Daimyouke[3].level = 4;
    // Width 2, terrain 5 and weather 1 are logged as "sprites 2 5 1", but only in the battle where
    // the player's clan 3 acts.
    g_KassenState.width = 2;
    g_KassenState.terrain = 5;
    g_KassenState.weather = 1;
    // Province 12 is logged as "province 12" in the map cases whose mapMode is 0.
    g_MapView.kuni = 12;
    const std::vector<RestoreCase> cases = {
        {.name = "title", .topMode = 3, .phase = 0,
         .want = {"0 kfz\\btn_sel.bmp", "4 map\\ten_back.bmp", "2 map\\japan_s.bmp", "music 3 0"}},
        {.name = "slots", .topMode = 3, .phase = 1,
         .want = {"0 kfz\\btn_sel.bmp", "4 map\\ten_back.bmp", "2 map\\japan_s.bmp", "music 3 1"}},
        {.name = "clan list", .topMode = 3, .phase = 2,
         .want = {"0 map\\zmap.bmp", "1 map\\ten_back.bmp", "2 map\\zenkuni3.bmp",
                  "3 map\\zenkuni4.bmp", "4 kfz\\btn_sel.bmp", "music 3 2"}},
        {.name = "options, music held back", .topMode = 3, .phase = 3, .suppressed = 1,
         .want = {"0 kfz\\btn_sel.bmp", "4 map\\ten_back.bmp", "2 map\\japan_s.bmp"}},
        {.name = "ending", .topMode = 5, .phase = 5, .want = {"music 5 5"}},
        {.name = "battle, player", .topMode = 4, .phase = 9,
         .want = {"4 kassen\\btn_fig.bmp", "1 kfz\\Dy4.bmp", "sprites 2 5 1", "wall 4", "music 4 9"}},
        {.name = "battle, computer clans", .topMode = 4, .phase = 9, .acting = 8,
         .want = {"4 kassen\\btn_fig.bmp", "1 kfz\\Dy4.bmp", "wall 4", "music 4 9"}},
        // Without a player's clan a battle of groups (no clan acts) is no battle of his.
        {.name = "battle of groups, no player", .topMode = 4, .phase = 9, .acting = 255, .player = 255,
         .want = {"4 kassen\\btn_fig.bmp", "1 kfz\\Dy4.bmp", "wall 0", "music 4 9"}},
        {.name = "siege", .topMode = 4, .phase = 12,
         .want = {"4 kfz\\Dy6.bmp", "1 kfz\\Dy7.bmp", "2 kfz\\Dy8.bmp", "wall 4", "music 4 12"}},
        {.name = "map, province", .topMode = 4, .phase = 5, .acting = 8,
         .want = {"0 map\\zmap.bmp", "2 map\\japan_s.bmp", "phase pictures", "province 12",
                  "mini acting 3", "wall 4", "music 4 5"}},
        {.name = "map, whole Japan", .topMode = 4, .phase = 7, .mapMode = 1,
         .want = {"0 map\\zmap.bmp", "2 map\\japan_s.bmp", "phase pictures", "mode apply", "wall 4",
                  "music 4 7"}},
        {.name = "map, no clan", .topMode = 4, .phase = 4, .acting = 255, .player = 255,
         .want = {"0 map\\zmap.bmp", "2 map\\japan_s.bmp", "phase pictures", "province 12",
                  "mini acting 255", "wall 0", "music 4 4"}},
    };
    for (const RestoreCase& c : cases) {
        g_AppState.topMode = c.topMode;
        g_AppState.phase = c.phase;
        g_AppState.actingClan = c.acting;
        g_AppState.playerClan = c.player;
        g_MapView.mapMode = c.mapMode;
        g_SoundState.restartSuppressed = c.suppressed;
        // Starts every case at 7. A reload that asks for music leaves the track at 255, and a
        // suppressed one leaves it at 7.
        g_SoundState.track = 7;
        g_Loads.clear();
        EXPECT_EQ(Surfaces_Restore(), 1) << c.name;
        EXPECT_EQ(g_Loads, c.want) << c.name;
        // The clan is unchanged after the reload, including the map case where the mini picture
        // was logged for clan 3.
        EXPECT_EQ(g_AppState.actingClan, c.acting) << c.name;
        EXPECT_EQ(g_SoundState.track, c.suppressed ? 7 : 255) << c.name;
    }
    g_Daimyouke[3].level = 0;
}

TEST_F(Display, AMissingMapPictureEndsTheRunWithItsMessage)
{
    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = PHASE_SEIJI;
    // The first picture a game phase loads fails. The restore returns 0, destroys the window and
    // shows one box with the caption below.
    g_FailPath = "map\\zmap.bmp";
    EXPECT_EQ(Surfaces_Restore(), 0);
    EXPECT_EQ(g_WindowDestroyed, 1);
    ASSERT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(Headless_Boxes()[0].caption,
              reinterpret_cast<const char*>(u8"BMPファイルの読み込みに失敗しました"));
}

TEST_F(Display, AnyOtherMissingPictureEndsTheRun)
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_CLANLIST;
    g_FailPath = "map\\zenkuni3.bmp";
    EXPECT_EQ(Surfaces_Restore(), 0);
    EXPECT_EQ(g_WindowDestroyed, 1);
    // Clan list loads are 0, 1, 2, 3 in order, so a failure at surface 2 stops before zenkuni4 and
    // before the music.
    EXPECT_EQ(g_Loads.back(), "2 map\\zenkuni3.bmp");  // nothing after the failure
}

TEST_F(Display, TheWindowComingBackReloadsTheScreen)
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_TITLE;
    // A restored-window event: one loop step returns 0 and reloads the title's three pictures and
    // its music.
    Plat_Event ev{PLAT_EV_RESTORED, 0, 0, 0};
    Headless_Event_Push(ev);
    EXPECT_EQ(App_Loop_Once(), 0);
    EXPECT_EQ(g_Loads.size(), 4u);
}

}  // namespace
