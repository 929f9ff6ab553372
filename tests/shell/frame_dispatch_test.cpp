// The frame dispatch: for each top mode, menu screen and game phase, which calls a frame makes
// and in which order, with every call replaced by a recording stand-in.
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// Each call made through kRecording appends its name and arguments. A case compares the whole
// ordered list of calls from one Frame_Run.
std::vector<std::string> g_Log;
// Index 0 is what R_Shutsujin returns and index 1 what R_KassenEntry returns. A 1 sends the frame
// to PlayerBattle and a 0 to ProvinceList, as the kassen cases show.
int g_Defends[2];          // what the army and battle-entry defender flags answer
// When set, the koushin step itself raises a scene request, so the frame polls after the step
// although nothing was pending before it.
bool g_PollRaisedInStep;   // Koushin_Step_Run raises a scene request
// The failure test sets 0 and restores 1, so other frames' startup steps succeed.
int g_StartupResult = 1;

void Log(const std::string& s) { g_Log.push_back(s); }

int R_Startup_Step() { return Log("Startup_Step"), g_StartupResult; }
int R_Startup_Display() { return Log("Startup_Display"), 1; }
int R_Frame_Hook() { return Log("Frame_Hook"), 1; }
void R_Screen_Present() { Log("Screen_Present"); }
void R_Scene_Request_Poll() { Log("Poll"); }
void R_Opening_Step() { Log("Opening_Step"); }
void R_Ending_Screen_Draw(uint8_t k) { Log("Ending_Screen_Draw " + std::to_string(k)); }
void R_TitleMenu_Draw() { Log("TitleMenu_Draw"); }
void R_SlotScreen_Draw() { Log("SlotScreen_Draw"); }
void R_ClanList_Draw() { Log("ClanList_Draw"); }
void R_Options_Draw() { Log("Options_Draw"); }
int R_GameScreen_Compose() { return Log("Compose"), 1; }
int R_Map_ProvinceList_Paint() { return Log("ProvinceList"), 1; }
int R_Map_Icons_Refresh(uint8_t k) { return Log("Icons " + std::to_string(k)), 1; }
int R_Map_Territory_Refresh(uint8_t m, uint8_t k)
{
    return Log("Territory " + std::to_string(m) + " " + std::to_string(k)), 1;
}
void R_Turn_Phase_Drive() { Log("Turn"); }
int R_Koushin_Step_Run()
{
    Log("Koushin");
    if (g_PollRaisedInStep) g_SceneRequest.pending = 1;
    return 0;
}
int R_Hantei_Phase_Run() { return Log("Hantei"), 0; }
void R_Seiji_Screen_Draw() { Log("Seiji"); }
void R_Gaikou_Screen_Draw() { Log("Gaikou"); }
void R_Gunbi_Screen_Frame() { Log("Gunbi"); }
void R_Senryaku_Screen_Frame() { Log("Senryaku"); }
void R_Kassen_PlayerBattle_Frame() { Log("PlayerBattle"); }
int R_Shutsujin(uint8_t clan, int16_t slot)
{
    Log("Shutsujin " + std::to_string(clan) + " " + std::to_string(slot));
    return g_Defends[0];
}
int R_KassenEntry(int16_t index)
{
    Log("KassenEntry " + std::to_string(index));
    return g_Defends[1];
}
void R_Kassen_Sounds_Load() { Log("SoundsLoad"); }
void R_Kassen_Auto_Frame() { Log("KassenAuto"); }
void R_Koujou_Auto_Frame() { Log("KoujouAuto"); }
void R_Kassen_Screen_Draw() { Log("KassenDraw"); }
void R_Kassen_SubState_Run() { Log("KassenSub"); }
void R_Koujou_Step_Run() { Log("KoujouStep"); }

// Aggregate initialisation: the order here must match the members of FrameCalls.
const FrameCalls kRecording = {
    R_Startup_Step,        R_Startup_Display,        R_Frame_Hook,
    R_Screen_Present,      R_Scene_Request_Poll,     R_Opening_Step,
    R_Ending_Screen_Draw,  R_TitleMenu_Draw,         R_SlotScreen_Draw,
    R_ClanList_Draw,       R_Options_Draw,           R_GameScreen_Compose,
    R_Map_ProvinceList_Paint, R_Map_Icons_Refresh,   R_Map_Territory_Refresh,
    R_Turn_Phase_Drive,    R_Koushin_Step_Run,       R_Hantei_Phase_Run,
    R_Seiji_Screen_Draw,   R_Gaikou_Screen_Draw,     R_Gunbi_Screen_Frame,
    R_Senryaku_Screen_Frame, R_Kassen_PlayerBattle_Frame, R_Shutsujin,
    R_KassenEntry,         R_Kassen_Sounds_Load,     R_Kassen_Auto_Frame,
    R_Koujou_Auto_Frame,   R_Kassen_Screen_Draw,     R_Kassen_SubState_Run,
    R_Koujou_Step_Run,
};

// One frame's state. pending goes to the scene request, and acting, player, other, battleSource,
// battleIndex and armySlot go to g_AppState. The three kassen fields go to g_KassenState, defends
// to g_Defends, and want is the expected call list.
struct Case {
    const char* name;
    uint8_t topMode, phase;
    uint8_t pending = 0;
    uint8_t acting = 3, player = 3, other = 255;
    uint8_t battleSource = 0, armySlot = 255;
    int16_t battleIndex = 0;
    uint8_t playerBattle = 0, playerDefends = 0, kassenKind = 0;
    int defends[2] = {0, 0};
    bool raiseInStep = false;
    std::vector<std::string> want;
};

// Every frame in the cases ends with the present. The startup and display frames have no hook
// before it.
const std::string H = "Frame_Hook", P = "Screen_Present";
// The map is at province 12; the event province is 40.
const std::string ICONS = "Icons 12", TERR = "Territory 0 40";

std::vector<Case> Cases()
{
    std::vector<Case> v;
    auto add = [&](Case c) { v.push_back(c); };
    add({.name = "opening", .topMode = 2, .phase = 0, .want = {"Opening_Step", H, P}});
    // A pending request replaces the opening and ending steps with a poll. On the slot screen the
    // poll comes after the draw.
    add({.name = "opening pending", .topMode = 2, .phase = 0, .pending = 1, .want = {"Poll", H, P}});
    // The 7 is the subStep that the loop sets for every case.
    add({.name = "ending", .topMode = 5, .phase = 0, .want = {"Ending_Screen_Draw 7", H, P}});
    add({.name = "ending pending", .topMode = 5, .phase = 0, .pending = 1, .want = {"Poll", H, P}});
    add({.name = "title", .topMode = 3, .phase = 0, .want = {"TitleMenu_Draw", H, P}});
    add({.name = "slots", .topMode = 3, .phase = 1, .pending = 1, .want = {"SlotScreen_Draw", "Poll", H, P}});
    add({.name = "clan list", .topMode = 3, .phase = 2, .want = {"ClanList_Draw", H, P}});
    add({.name = "options", .topMode = 3, .phase = 3, .want = {"Options_Draw", H, P}});
    // Menu screen 4, top mode 6 and phase 13 run nothing but the hook and the present.
    add({.name = "menu screen 4", .topMode = 3, .phase = 4, .want = {H, P}});
    add({.name = "top mode 6", .topMode = 6, .phase = 0, .want = {H, P}});
    add({.name = "startup", .topMode = 0, .phase = 0, .want = {"Startup_Step", P}});
    add({.name = "display", .topMode = 1, .phase = 0, .want = {"Startup_Display", P}});
    add({.name = "phase 13", .topMode = 4, .phase = 13, .want = {H, P}});
    // 4 update
    add({.name = "koushin", .topMode = 4, .phase = 4, .want = {ICONS, TERR, "Compose", "Koushin", H, P}});
    add({.name = "koushin pending", .topMode = 4, .phase = 4, .pending = 1,
         .want = {ICONS, TERR, "Compose", "Poll", H, P}});
    add({.name = "koushin raises a request", .topMode = 4, .phase = 4, .raiseInStep = true,
         .want = {ICONS, TERR, "Compose", "Koushin", "Poll", H, P}});
    // 5..8 command phases
    add({.name = "seiji player", .topMode = 4, .phase = 5, .want = {"Turn", "Compose", "Seiji", H, P}});
    add({.name = "seiji cpu", .topMode = 4, .phase = 5, .acting = 8,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Seiji", H, P}});
    // Without a player's clan no clan acting is never the player acting: the map is refreshed.
    add({.name = "seiji no clans", .topMode = 4, .phase = 5, .acting = 255, .player = 255,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Seiji", H, P}});
    add({.name = "gaikou player", .topMode = 4, .phase = 6, .want = {"Turn", "Compose", "Gaikou", H, P}});
    // With clan 9 as the other clan and a request pending, the province list is painted but icons
    // and territory are not, and the poll follows the screen.
    add({.name = "gaikou exchange", .topMode = 4, .phase = 6, .pending = 1, .other = 9,
         .want = {"Turn", "Compose", "ProvinceList", "Gaikou", "Poll", H, P}});
    add({.name = "gaikou cpu", .topMode = 4, .phase = 6, .acting = 8, .other = 9,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Gaikou", H, P}});
    add({.name = "gaikou exchange asking no clan, no player", .topMode = 4, .phase = 6, .acting = 255,
         .player = 255, .other = 9, .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Gaikou", H, P}});
    add({.name = "gunbi no clans", .topMode = 4, .phase = 7, .acting = 255, .player = 255,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Gunbi", H, P}});
    add({.name = "senryaku no clans", .topMode = 4, .phase = 8, .acting = 255, .player = 255,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, "Senryaku", H, P}});
    add({.name = "gunbi cpu", .topMode = 4, .phase = 7, .acting = 8,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, TERR, "Gunbi", H, P}});
    add({.name = "gunbi player", .topMode = 4, .phase = 7, .want = {"Turn", "Compose", "Gunbi", H, P}});
    add({.name = "senryaku cpu", .topMode = 4, .phase = 8, .acting = 8,
         .want = {"Turn", "Compose", "ProvinceList", ICONS, "Senryaku", H, P}});
    add({.name = "senryaku player", .topMode = 4, .phase = 8, .want = {"Turn", "Compose", "Senryaku", H, P}});
    // 10, 11 battles
    add({.name = "kassen pending", .topMode = 4, .phase = 10, .pending = 1, .want = {"Compose", "Poll", H, P}});
    // When the player's clan acts in phase 11, neither Shutsujin nor KassenEntry is asked.
    add({.name = "kassen player acts", .topMode = 4, .phase = 11,
         .want = {"Compose", "Turn", "PlayerBattle", H, P}});
    // Shutsujin gets otherClan 9 and battleIndex 4. Its answer of 1 makes this the player's
    // battle.
    add({.name = "kassen march against the player", .topMode = 4, .phase = 11, .acting = 8, .other = 9,
         .battleSource = 2, .battleIndex = 4, .defends = {1, 0},
         .want = {"Compose", "Turn", "Shutsujin 9 4", "PlayerBattle", H, P}});
    add({.name = "kassen march elsewhere", .topMode = 4, .phase = 11, .acting = 8, .other = 255,
         .battleSource = 2, .battleIndex = -1,
         .want = {"Compose", "Turn", "Shutsujin 255 -1", "ProvinceList", H, P}});
    // battleSource 1 in phase 10 passes battleIndex 950 to KassenEntry, and its answer of 1 leads
    // to PlayerBattle.
    add({.name = "kassen entry against the player", .topMode = 4, .phase = 10, .acting = 8,
         .battleSource = 1, .battleIndex = 950, .defends = {0, 1},
         .want = {"Compose", "Turn", "KassenEntry 950", "PlayerBattle", H, P}});
    add({.name = "kassen entry elsewhere", .topMode = 4, .phase = 10, .acting = 8, .battleSource = 0,
         .want = {"Compose", "Turn", "KassenEntry 0", "ProvinceList", H, P}});
    add({.name = "kassen entry, no player", .topMode = 4, .phase = 10, .acting = 255, .player = 255,
         .battleSource = 0, .want = {"Compose", "Turn", "KassenEntry 0", "ProvinceList", H, P}});
    // 20 start of the battles: never polls
    add({.name = "kassen start", .topMode = 4, .phase = 20, .pending = 1,
         .want = {"Compose", "SoundsLoad", H, P}});
    // 9 one battle
    add({.name = "cpu field battle", .topMode = 4, .phase = 9, .acting = 8, .kassenKind = 1,
         .want = {"Compose", "KassenAuto", H, P}});
    add({.name = "cpu siege", .topMode = 4, .phase = 9, .acting = 8, .kassenKind = 2,
         .want = {"Compose", "KoujouAuto", H, P}});
    add({.name = "cpu battle pending", .topMode = 4, .phase = 9, .pending = 1, .acting = 8, .kassenKind = 1,
         .want = {"Poll", H, P}});
    // Without a player's clan the battles of the groups (no clan acts) are the computer's.
    add({.name = "group field battle, no player", .topMode = 4, .phase = 9, .acting = 255, .player = 255,
         .kassenKind = 1, .want = {"Compose", "KassenAuto", H, P}});
    add({.name = "group siege, no player", .topMode = 4, .phase = 9, .acting = 255, .player = 255, .kassenKind = 2,
         .want = {"Compose", "KoujouAuto", H, P}});
    // Army slot 2 with the player acting, or playerBattle with playerDefends while clan 8 acts,
    // runs the battle draw and sub-state. With neither, only the poll runs.
    add({.name = "player attacks", .topMode = 4, .phase = 9, .pending = 1, .armySlot = 2,
         .want = {"KassenDraw", "KassenSub", "Poll", H, P}});
    add({.name = "player defends", .topMode = 4, .phase = 9, .acting = 8, .playerBattle = 1, .playerDefends = 1,
         .want = {"KassenDraw", "KassenSub", H, P}});
    add({.name = "player battle not set", .topMode = 4, .phase = 9, .pending = 1, .want = {"Poll", H, P}});
    // 12 siege, 105 judgement
    add({.name = "koujou", .topMode = 4, .phase = 12, .pending = 1, .want = {"KoujouStep", "Poll", H, P}});
    add({.name = "hantei", .topMode = 4, .phase = 105, .want = {"Compose", "Hantei", H, P}});
    return v;
}

class FrameDispatch : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartToOpening();
        g_FrameCalls = kRecording;
    }
};

TEST_F(FrameDispatch, EachScreenMakesItsCallsInOrder)
{
    for (const Case& c : Cases()) {
        g_AppState.topMode = c.topMode;
        g_AppState.phase = c.phase;
        // The same subStep for every case, which the ending draw receives as its argument.
        g_AppState.subStep = 7;
        g_AppState.actingClan = c.acting;
        g_AppState.playerClan = c.player;
        g_AppState.otherClan = c.other;
        g_AppState.battleSource = c.battleSource;
        g_AppState.battleIndex = c.battleIndex;
        g_AppState.armySlot = c.armySlot;
        g_KassenState.playerBattle = c.playerBattle;
        g_KassenState.playerDefends = c.playerDefends;
        g_KassenState.kassenKind = c.kassenKind;
        g_SceneRequest.pending = c.pending;
        // The map province gives "Icons 12", and the event province is the second number of
        // "Territory 0 40".
        g_MapView.kuni = 12;
        g_MapView.eventKuni = 40;
        g_Defends[0] = c.defends[0];
        g_Defends[1] = c.defends[1];
        g_PollRaisedInStep = c.raiseInStep;
        g_Log.clear();
        Frame_Run();
        EXPECT_EQ(g_Log, c.want) << c.name;
    }
}

TEST_F(FrameDispatch, AFailedStartupStepEndsTheRun)
{
    g_AppState.topMode = TOPMODE_STARTUP;
    // A failed startup step logs only itself with no present. It destroys the window, and the next
    // loop step returns 1.
    g_StartupResult = 0;
    g_Log.clear();
    Frame_Run();
    g_StartupResult = 1;
    EXPECT_EQ(g_Log, std::vector<std::string>{"Startup_Step"});
    EXPECT_EQ(g_WindowDestroyed, 1);
    EXPECT_EQ(App_Loop_Once(), 1);
}

}  // namespace
