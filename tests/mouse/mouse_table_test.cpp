// The mouse routing table: every one of the six mouse events on every screen (top mode, and
// front-end screen or game phase), with and without a pending scene change, reaches exactly
// the handlers it should, with the position where it takes one. The handlers are replaced at
// link time (link_options.cmake) by recorders, so only the routing itself runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/system_menu.h"

namespace {

// Every recorder appends one formatted line here. `Fire` clears it before each event and joins it
// afterwards.
std::vector<std::string> s_Calls;
// Both player-defends queries return this value, so a case can set it to take the battle branch
// where the player defends.
int s_PlayerDefends = 0;

// The overloads write the name followed by each argument in decimal, separated by spaces. This
// gives strings such as "Seiji_Menu_Mouse 123 234 0". Byte arguments are promoted to int, so they
// print as numbers, not characters.
void Rec(const char* name) { s_Calls.emplace_back(name); }
void Rec(const char* name, int a) { s_Calls.push_back(std::string(name) + " " + std::to_string(a)); }
void Rec(const char* name, int a, int b)
{
    s_Calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
}
void Rec(const char* name, int a, int b, int c)
{
    s_Calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                      std::to_string(c));
}

}  // namespace

// The recorders, under the names the linker gives the wrapped handlers.
#define REC0(sym, name) \
    extern "C" void __wrap_##sym() { Rec(name); }
// With the linker's `--wrap`, a call to the mangled symbol resolves to `__wrap_` followed by that
// symbol. The recorder's parameter list must therefore match the one the mangling spells out: `ss`
// is two shorts, `h` an unsigned char, `v` no arguments.
#define REC_XY(sym, name) \
    extern "C" void __wrap_##sym(int16_t x, int16_t y) { Rec(name, x, y); }
#define REC_B(sym, name) \
    extern "C" void __wrap_##sym(uint8_t a) { Rec(name, a); }
#define REC_BB(sym, name) \
    extern "C" void __wrap_##sym(uint8_t a, uint8_t b) { Rec(name, a, b); }
#define REC_XYB(sym, name) \
    extern "C" void __wrap_##sym(int16_t x, int16_t y, uint8_t a) { Rec(name, x, y, a); }

// A handler that takes no position leaves no coordinates in the log, so the expected string is the
// bare name.
REC0(_Z12Opening_Skipv, "Opening_Skip")
REC_XY(_Z15TitleMenu_Hoverss, "TitleMenu_Hover")
REC_XY(_Z15TitleMenu_Clickss, "TitleMenu_Click")
REC0(_Z14Window_Destroyv, "Window_Destroy")
REC_XY(_Z16SlotScreen_Hoverss, "SlotScreen_Hover")
REC_XY(_Z16SlotDialog_Pressss, "SlotDialog_Press")
REC_XY(_Z16SlotScreen_Clickss, "SlotScreen_Click")
REC0(_Z15MenuScreen_Backv, "MenuScreen_Back")
REC0(_Z14ClanList_Hoverv, "ClanList_Hover")
REC0(_Z14ClanList_Pressv, "ClanList_Press")
REC0(_Z16ClanList_Releasev, "ClanList_Release")
extern "C" int __wrap__Z13Options_Hoverss(int16_t x, int16_t y)
{
    // The options recorders return 1 on every call, unlike the void recorders.
    Rec("Options_Hover", x, y);
    return 1;
}
extern "C" int __wrap__Z13Options_Clickss(int16_t x, int16_t y)
{
    Rec("Options_Click", x, y);
    return 1;
}
REC_XY(_Z15Options_Releasess, "Options_Release")
REC0(_Z21EventDialog_MouseMovev, "EventDialog_MouseMove")
REC0(_Z20EventDialog_LeftDownv, "EventDialog_LeftDown")
REC0(_Z18EventDialog_LeftUpv, "EventDialog_LeftUp")
REC0(_Z21EventDialog_RightDownv, "EventDialog_RightDown")
REC0(_Z17Kassen_Mouse_Movev, "Kassen_Mouse_Move")
REC0(_Z21Kassen_Mouse_LeftDownv, "Kassen_Mouse_LeftDown")
REC0(_Z19Kassen_Mouse_LeftUpv, "Kassen_Mouse_LeftUp")
REC0(_Z22Kassen_Mouse_RightDownv, "Kassen_Mouse_RightDown")
REC0(_Z20Kassen_Mouse_RightUpv, "Kassen_Mouse_RightUp")
REC0(_Z17Koujou_Mouse_Movev, "Koujou_Mouse_Move")
REC_XY(_Z21Koujou_Mouse_LeftDownss, "Koujou_Mouse_LeftDown")
REC_XY(_Z19Koujou_Mouse_LeftUpss, "Koujou_Mouse_LeftUp")
REC_XY(_Z16Ending_MouseMovess, "Ending_MouseMove")
REC_XY(_Z12Ending_Clickss, "Ending_Click")
REC_XY(_Z15Ending_ButtonUpss, "Ending_ButtonUp")
REC_XY(_Z28Jinji_TenpouList_DoubleClickss, "Jinji_TenpouList_DoubleClick")
REC_XY(_Z30Gaikou_KunigaeList_DoubleClickss, "Gaikou_KunigaeList_DoubleClick")
REC_XY(_Z16SystemMenu_Hoverss, "SystemMenu_Hover")
REC_XY(_Z16SystemMenu_Pressss, "SystemMenu_Press")
REC_XY(_Z18SystemMenu_Releasess, "SystemMenu_Release")
REC0(_Z16SystemMenu_Closev, "SystemMenu_Close")
REC_XY(_Z14Map_Hover_Testss, "Map_Hover_Test")
REC0(_Z14Map_Drag_Beginv, "Map_Drag_Begin")
REC0(_Z17Map_Viewport_Dragv, "Map_Viewport_Drag")
REC0(_Z20Map_Viewport_DragEndv, "Map_Viewport_DragEnd")
REC_B(_Z21GameScreen_Mouse_Downh, "GameScreen_Mouse_Down")
extern "C" int __wrap__Z22GameScreen_Mouse_Clickh(uint8_t mapMode)
{
    // The map mode argument is recorded. It is 0 in every expected string, since `Reset` zeroes
    // the map view.
    Rec("GameScreen_Mouse_Click", mapMode);
    return 1;
}
extern "C" void __wrap__Z26Command_MenuItems_Evaluatehhh(uint8_t a, uint8_t b, uint8_t c)
{
    // All three bytes are recorded, so the armament page case can check the values the routing
    // passes.
    Rec("Command_MenuItems_Evaluate", a, b, c);
}
REC_BB(_Z19Jouhou_Buttons_Testhh, "Jouhou_Buttons_Test")
REC_B(_Z15Jouhou_Mouse_Uph, "Jouhou_Mouse_Up")
REC0(_Z17Jouhou_Mouse_Movev, "Jouhou_Mouse_Move")
REC_B(_Z18Jouhou_Screen_Backh, "Jouhou_Screen_Back")
REC_XY(_Z19Hantei_Button_Hoverss, "Hantei_Button_Hover")
REC_BB(_Z18Seiji_Screen_Clickhh, "Seiji_Screen_Click")
REC_BB(_Z19Gaikou_Screen_Clickhh, "Gaikou_Screen_Click")
REC_XY(_Z21Gaikou_Proposal_Clickss, "Gaikou_Proposal_Click")
REC_BB(_Z18Gunbi_Screen_Clickhh, "Gunbi_Screen_Click")
REC_BB(_Z21Senryaku_Screen_Clickhh, "Senryaku_Screen_Click")
REC_BB(_Z17Seiji_Screen_Backhh, "Seiji_Screen_Back")
REC_BB(_Z18Gaikou_Screen_Backhh, "Gaikou_Screen_Back")
REC_BB(_Z17Gunbi_Screen_Backhh, "Gunbi_Screen_Back")
REC_B(_Z20Senryaku_Screen_Backh, "Senryaku_Screen_Back")
REC_XYB(_Z16Seiji_Menu_Mousessh, "Seiji_Menu_Mouse")
REC_XYB(_Z17Gaikou_Menu_Mousessh, "Gaikou_Menu_Mouse")
REC_XYB(_Z16Gunbi_Menu_Mousessh, "Gunbi_Menu_Mouse")
REC_XYB(_Z19Senryaku_Menu_Mousessh, "Senryaku_Menu_Mouse")
REC0(_Z18Seiji_Screen_Hoverv, "Seiji_Screen_Hover")
REC0(_Z19Gaikou_Screen_Hoverv, "Gaikou_Screen_Hover")
REC0(_Z22Seiji_Screen_ThumbDragv, "Seiji_Screen_ThumbDrag")
REC0(_Z23Gaikou_Screen_ThumbDragv, "Gaikou_Screen_ThumbDrag")
REC0(_Z22Gunbi_ScrollThumb_Dragv, "Gunbi_ScrollThumb_Drag")
REC0(_Z25Senryaku_ScrollThumb_Dragv, "Senryaku_ScrollThumb_Drag")
REC_XY(_Z26Kassen_GeigekiRoujou_Clickss, "Kassen_GeigekiRoujou_Click")
REC_XY(_Z26Kassen_GeigekiRoujou_Hoverss, "Kassen_GeigekiRoujou_Hover")
extern "C" int __wrap__Z27Shutsujin_PlayerDefends_Geths(uint8_t, int16_t) { return s_PlayerDefends; }
// Both queries ignore their arguments and return the same test-set value.
extern "C" int __wrap__Z29KassenEntry_PlayerDefends_Gets(int16_t) { return s_PlayerDefends; }

namespace {

// The order fixes the index into `kEventNames` and into each screen's `reaches` array.
enum Event { MOVE, LEFT_DOWN, LEFT_UP, DOUBLE_CLICK, RIGHT_DOWN, RIGHT_UP, EVENT_COUNT };
const char* const kEventNames[EVENT_COUNT] = {"move", "left down", "left up", "double click",
                                              "right down", "right up"};

// X and Y are distinct values, so a swapped or dropped coordinate shows in the log.
constexpr int16_t X = 123;
constexpr int16_t Y = 234;

class MouseTable : public ::testing::Test {
protected:
    // The main game screen of a phase: the player acts, no command screen, system menu or
    // exchange open, nothing held or claimed, the province map shown.
    void Reset(uint8_t topMode, uint8_t phase)
    {
        // All routing state is zeroed each time, so no case inherits a flag from the one before.
        std::memset(&g_AppState, 0, sizeof g_AppState);
        std::memset(&g_SystemMenu, 0, sizeof g_SystemMenu);
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(&g_MapView, 0, sizeof g_MapView);
        g_AppState.topMode = topMode;
        g_AppState.phase = phase;
        // The player's clan and the acting clan are both 3, so the player acts. The value 255
        // stands for "none" in `otherClan`, `pressed`, the request code and `eventKuni`.
        g_AppState.playerClan = 3;
        g_AppState.actingClan = 3;
        g_AppState.otherClan = 255;
        g_CommandMenu.pressed = 255;
        g_SceneRequest.code = 255;
        g_MapView.eventKuni = 255;
        // Only the move route gets the position as arguments. The other routes must take it from
        // `g_MouseState`, which is why their handlers still log 123 234.
        g_MouseState.x = X;
        g_MouseState.y = Y;
        s_PlayerDefends = 0;
        s_Calls.clear();
    }

    // Fires the event and returns what it reached, joined with "; ". A scene request that the
    // event made is listed as "request <code>".
    static std::string Fire(Event e)
    {
        s_Calls.clear();
        // A request is logged only when this event raised it. When a case starts with one already
        // pending, a change is seen only through the code check.
        const uint8_t pendingBefore = g_SceneRequest.pending;
        switch (e) {
        case MOVE: Mouse_Move_Route(X, Y); break;
        case LEFT_DOWN: Mouse_LeftDown_Route(); break;
        case LEFT_UP: Mouse_LeftUp_Route(); break;
        case DOUBLE_CLICK: Mouse_DoubleClick_Route(); break;
        case RIGHT_DOWN: Mouse_RightDown_Route(); break;
        case RIGHT_UP: Mouse_RightUp_Route(); break;
        default: break;
        }
        if (pendingBefore == 0 && g_SceneRequest.pending == 1) {
            s_Calls.push_back("request " + std::to_string(g_SceneRequest.code));
        }
        std::string out;
        // The result is empty when nothing was reached, which is what the expected "" entries
        // mean.
        for (const std::string& c : s_Calls) out += (out.empty() ? "" : "; ") + c;
        return out;
    }
};

// One row of the routing table: the top mode and the front-end screen or phase it selects, plus
// the expected log for each of the six events.
struct Screen {
    const char* name;
    uint8_t topMode, phase;
    // What each event reaches: move, left down, left up, double click, right down, right up.
    const char* reaches[EVENT_COUNT];
};

// The right release does not look at the top mode: outside the field battle it ends the map
// drag wherever it comes.
const char* const kDragEnd = "Map_Viewport_DragEnd";

// The right-up column is `kDragEnd` everywhere except the field battle. The judgement phase gives
// no map drag on a right press, and only armament, strategy and the battle phases route a double
// click to the press handler. On the options screen a right press raises scene request 6 instead
// of calling a handler.
const Screen kScreens[] = {
    {"start-up checks", TOPMODE_STARTUP, 0, {"", "", "", "", "", kDragEnd}},
    {"display start-up", TOPMODE_DISPLAY, 0, {"", "", "", "", "", kDragEnd}},
    {"opening", TOPMODE_OPENING, 0, {"", "Opening_Skip", "", "", "Opening_Skip", kDragEnd}},
    {"title menu", TOPMODE_MENU, MENUSCREEN_TITLE,
     {"TitleMenu_Hover 123 234", "", "TitleMenu_Click 123 234", "", "Window_Destroy", kDragEnd}},
    {"save and load slots", TOPMODE_MENU, MENUSCREEN_SLOTS,
     {"SlotScreen_Hover 123 234", "SlotDialog_Press 123 234", "SlotScreen_Click 123 234",
      "SlotDialog_Press 123 234", "MenuScreen_Back", kDragEnd}},
    {"start-clan list", TOPMODE_MENU, MENUSCREEN_CLANLIST,
     {"ClanList_Hover", "ClanList_Press", "ClanList_Release", "ClanList_Press", "MenuScreen_Back",
      kDragEnd}},
    {"rule options", TOPMODE_MENU, MENUSCREEN_OPTIONS,
     {"Options_Hover 123 234", "Options_Click 123 234", "Options_Release 123 234",
      "Options_Click 123 234", "request 6", kDragEnd}},
    {"update phase", TOPMODE_GAME, PHASE_KOUSHIN,
     {"EventDialog_MouseMove", "EventDialog_LeftDown", "EventDialog_LeftUp", "EventDialog_LeftDown",
      "EventDialog_RightDown", kDragEnd}},
    {"politics", TOPMODE_GAME, PHASE_SEIJI,
     {"SystemMenu_Hover 123 234; Map_Hover_Test 123 234", "GameScreen_Mouse_Down 0",
      "GameScreen_Mouse_Click 0", "", "Map_Drag_Begin", kDragEnd}},
    {"diplomacy", TOPMODE_GAME, PHASE_GAIKOU,
     {"SystemMenu_Hover 123 234; Map_Hover_Test 123 234", "GameScreen_Mouse_Down 0",
      "GameScreen_Mouse_Click 0", "", "Map_Drag_Begin", kDragEnd}},
    {"armament", TOPMODE_GAME, PHASE_GUNBI,
     {"SystemMenu_Hover 123 234; Map_Hover_Test 123 234", "GameScreen_Mouse_Down 0",
      "GameScreen_Mouse_Click 0", "GameScreen_Mouse_Down 0", "Map_Drag_Begin", kDragEnd}},
    {"strategy", TOPMODE_GAME, PHASE_SENRYAKU,
     {"SystemMenu_Hover 123 234; Map_Hover_Test 123 234", "GameScreen_Mouse_Down 0",
      "GameScreen_Mouse_Click 0", "GameScreen_Mouse_Down 0", "Map_Drag_Begin", kDragEnd}},
    {"a field battle", TOPMODE_GAME, PHASE_BATTLE,
     {"Kassen_Mouse_Move", "Kassen_Mouse_LeftDown", "Kassen_Mouse_LeftUp", "Kassen_Mouse_LeftDown",
      "Kassen_Mouse_RightDown", "Kassen_Mouse_RightUp"}},
    {"battles of groups", TOPMODE_GAME, PHASE_KASSEN_GROUPS,
     {"SystemMenu_Hover 123 234", "GameScreen_Mouse_Down 0", "GameScreen_Mouse_Click 0",
      "GameScreen_Mouse_Down 0", "Map_Drag_Begin", kDragEnd}},
    {"battles of marches", TOPMODE_GAME, PHASE_KASSEN_MARCHES,
     {"SystemMenu_Hover 123 234", "GameScreen_Mouse_Down 0", "GameScreen_Mouse_Click 0",
      "GameScreen_Mouse_Down 0", "Map_Drag_Begin", kDragEnd}},
    {"the player's siege", TOPMODE_GAME, PHASE_KOUJOU,
     {"Koujou_Mouse_Move", "Koujou_Mouse_LeftDown 123 234", "Koujou_Mouse_LeftUp 123 234",
      "Koujou_Mouse_LeftDown 123 234", "Map_Drag_Begin", kDragEnd}},
    {"start of the battles", TOPMODE_GAME, PHASE_KASSEN_START,
     {"SystemMenu_Hover 123 234", "GameScreen_Mouse_Down 0", "GameScreen_Mouse_Click 0",
      "GameScreen_Mouse_Down 0", "Map_Drag_Begin", kDragEnd}},
    {"judgement", TOPMODE_GAME, PHASE_HANTEI,
     {"SystemMenu_Hover 123 234", "GameScreen_Mouse_Down 0", "GameScreen_Mouse_Click 0",
      "GameScreen_Mouse_Down 0", "", kDragEnd}},
    {"ending", TOPMODE_ENDING, 0,
     {"Ending_MouseMove 123 234", "Ending_Click 123 234", "Ending_ButtonUp 123 234", "", "", kDragEnd}},
};

}  // namespace

TEST_F(MouseTable, EachEventOnEachScreenReachesItsHandlers)
{
    for (const Screen& s : kScreens) {
        for (int e = 0; e < EVENT_COUNT; ++e) {
            Reset(s.topMode, s.phase);
            // The drag flag is set only for the right release, so the drag end is reached through
            // an active drag, and the other events see none.
            g_MapView.dragging = e == RIGHT_UP ? 1 : 0;
            EXPECT_EQ(Fire(static_cast<Event>(e)), s.reaches[e]) << s.name << ", " << kEventNames[e];
        }
    }
}

// While a scene change is pending nothing is passed on, on any screen; only the front end's
// double click, which makes no pending test of its own, still reaches its press handler.
TEST_F(MouseTable, APendingSceneChangeSwallowsEveryEventButTheFrontEndsDoubleClick)
{
    for (const Screen& s : kScreens) {
        for (int e = 0; e < EVENT_COUNT; ++e) {
            Reset(s.topMode, s.phase);
            // Code 9 marks the pending request, so any route that overwrote it would show in the
            // check below.
            g_SceneRequest.pending = 1;
            g_SceneRequest.code = 9;
            g_MapView.dragging = e == RIGHT_UP ? 1 : 0;
            // Only front-end screens (`TOPMODE_MENU`) still pass on a double click.
            const bool frontEndDouble = e == DOUBLE_CLICK && s.topMode == TOPMODE_MENU;
            EXPECT_EQ(Fire(static_cast<Event>(e)), frontEndDouble ? s.reaches[e] : "")
                << s.name << ", " << kEventNames[e];
            // No route may replace the pending request's code. That includes the options screen's
            // right press, which otherwise raises request 6.
            EXPECT_EQ(g_SceneRequest.code, 9) << s.name << ", " << kEventNames[e];
        }
    }
}

// On the main game screen of the phases an event is sorted further: the system menu, an
// information screen, a command screen of the phase, an exchange put to the player, the
// judgement's offer, the two battle states that take no input, and the battle dialog that
// follows a held move whoever acts.
TEST_F(MouseTable, TheGameScreenSortsEachEventByWhatIsOpen)
{
    // Each case sets state on top of `Reset` through a captureless lambda, which converts to the
    // plain function pointer `setup`.
    struct Case {
        const char* what;
        uint8_t phase;
        void (*setup)();
        Event event;
        const char* reaches;
    };
    // The 4 and 1 set here for step and list side reappear as the arguments of the phase's back
    // handlers below.
    void (*const command)() = [] {
        g_CommandMenu.commandOpen = 1;
        g_AppState.subStep = 3;
        g_CommandWork.step = 4;
        g_ListWidget.listSide = 1;
    };
    const Case cases[] = {
        {"system menu: press", PHASE_SEIJI, [] { g_SystemMenu.open = 1; }, LEFT_DOWN,
         "SystemMenu_Press 123 234"},
        {"system menu: release", PHASE_GAIKOU, [] { g_SystemMenu.open = 1; }, LEFT_UP,
         "SystemMenu_Press 123 234; SystemMenu_Release 123 234"},
        {"system menu: right press closes it", PHASE_GUNBI, [] { g_SystemMenu.open = 1; }, RIGHT_DOWN,
         "Map_Drag_Begin; SystemMenu_Close"},
        {"system menu: move", PHASE_SENRYAKU, [] { g_SystemMenu.open = 1; }, MOVE,
         "SystemMenu_Hover 123 234"},
        {"information screen: press", PHASE_SEIJI,
         [] {
             // Sub-steps such as 90, 92 and 95 with a command open route to the information
             // screen's handlers rather than the phase's.
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 90;
         },
         LEFT_DOWN, "Jouhou_Buttons_Test 0 0"},
        {"information screen: release", PHASE_GAIKOU,
         [] {
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 92;
         },
         LEFT_UP, "Jouhou_Buttons_Test 0 0; Jouhou_Mouse_Up 0"},
        {"information screen: right press", PHASE_GUNBI,
         [] {
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 90;
         },
         RIGHT_DOWN, "Map_Drag_Begin; Jouhou_Screen_Back 0"},
        {"information sub-screen: the phase's back", PHASE_GUNBI,
         [] {
             // Sub-step 91 is the exception: its right press goes to the phase's own back handler
             // with step 4 and list side 1.
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 91;
             g_CommandWork.step = 4;
             g_ListWidget.listSide = 1;
         },
         RIGHT_DOWN, "Map_Drag_Begin; Gunbi_Screen_Back 4 1"},
        {"information screen: move", PHASE_SENRYAKU,
         [] {
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 95;
         },
         MOVE, "Jouhou_Mouse_Move"},
        {"politics screen: press", PHASE_SEIJI, command, LEFT_DOWN, "Seiji_Screen_Click 0 0"},
        {"diplomacy screen: press", PHASE_GAIKOU, command, LEFT_DOWN, "Gaikou_Screen_Click 0 0"},
        {"armament screen: release", PHASE_GUNBI, command, LEFT_UP, "Gunbi_Screen_Click 0 0"},
        {"strategy screen: release", PHASE_SENRYAKU, command, LEFT_UP, "Senryaku_Screen_Click 0 0"},
        {"politics screen: right press", PHASE_SEIJI, command, RIGHT_DOWN,
         "Map_Drag_Begin; Seiji_Screen_Back 4 1"},
        {"diplomacy screen: right press", PHASE_GAIKOU, command, RIGHT_DOWN,
         "Map_Drag_Begin; Gaikou_Screen_Back 4 1"},
        {"strategy screen: right press", PHASE_SENRYAKU, command, RIGHT_DOWN,
         "Map_Drag_Begin; Senryaku_Screen_Back 4"},
        {"a command screen takes no right release", PHASE_SEIJI,
         [] {
             // With a command screen open, even an active drag gets no drag end from the right
             // release.
             g_CommandMenu.commandOpen = 1;
             g_MapView.dragging = 1;
         },
         RIGHT_UP, ""},
        {"an exchange put to the player", PHASE_GAIKOU,
         [] {
             // An `otherClan` other than 255 marks an exchange. While the player acts, a press
             // goes to the proposal handler with the position.
             g_CommandMenu.commandOpen = 1;
             g_AppState.otherClan = 8;
         },
         LEFT_DOWN, "Gaikou_Proposal_Click 123 234"},
        {"an exchange while a computer clan acts", PHASE_GAIKOU,
         [] {
             // The same exchange while clan 8 acts reaches nothing.
             g_CommandMenu.commandOpen = 1;
             g_AppState.otherClan = 8;
             g_AppState.actingClan = 8;
         },
         LEFT_DOWN, ""},
        {"judgement with a screen open", PHASE_HANTEI, [] { g_CommandMenu.commandOpen = 1; }, LEFT_UP,
         "Hantei_Button_Hover 123 234"},
        {"armament second-level page", PHASE_GUNBI, [] { g_CommandMenu.openPage = 20; }, RIGHT_DOWN,
         "Map_Drag_Begin; Command_MenuItems_Evaluate 7 0 0"},
        {"a computer clan acts: no drag", PHASE_SEIJI, [] { g_AppState.actingClan = 8; }, RIGHT_DOWN, ""},
        {"a computer clan acts: no hover", PHASE_SEIJI, [] { g_AppState.actingClan = 8; }, MOVE, ""},
        {"battle state 104/106 takes no press", PHASE_KASSEN_MARCHES,
         [] {
             // Step 104 with sub-step 106 blocks both the press and the release in the battles of
             // marches.
             g_AppState.step = 104;
             g_AppState.subStep = 106;
         },
         LEFT_DOWN, ""},
        {"battle state 104/106 takes no release", PHASE_KASSEN_MARCHES,
         [] {
             g_AppState.step = 104;
             g_AppState.subStep = 106;
         },
         LEFT_UP, ""},
        {"sub-step 107 takes no right press", PHASE_SENRYAKU, [] { g_AppState.subStep = 107; }, RIGHT_DOWN,
         ""},
        {"fief transfer list: double click", PHASE_SEIJI,
         [] {
             // The double click goes by sub-step and phase together. Sub-step 13 in politics and
             // 28 in diplomacy reach their lists, but 28 in politics reaches nothing.
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 13;
         },
         DOUBLE_CLICK, "Jinji_TenpouList_DoubleClick 123 234"},
        {"province exchange list: double click", PHASE_GAIKOU,
         [] {
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 28;
         },
         DOUBLE_CLICK, "Gaikou_KunigaeList_DoubleClick 123 234"},
        {"another politics screen: double click", PHASE_SEIJI,
         [] {
             g_CommandMenu.commandOpen = 1;
             g_AppState.subStep = 28;
         },
         DOUBLE_CLICK, ""},
        {"held move over the offer", PHASE_HANTEI,
         [] {
             // In judgement, a held move at sub-step 3 reaches the offer's hover even though a
             // computer clan acts.
             g_AppState.subStep = 3;
             g_CommandMenu.leftHeld = 1;
             g_AppState.actingClan = 8;
         },
         MOVE, "Kassen_GeigekiRoujou_Hover 123 234"},
        {"held move on a battle the player defends", PHASE_KASSEN_GROUPS,
         [] {
             // With the player defending, the same held move goes to the click handler instead of
             // the hover.
             g_CommandMenu.leftHeld = 1;
             g_AppState.actingClan = 8;
             s_PlayerDefends = 1;
         },
         MOVE, "Kassen_GeigekiRoujou_Click 123 234"},
        {"held move on the menu of the phase", PHASE_GAIKOU, [] { g_CommandMenu.leftHeld = 1; }, MOVE,
         "SystemMenu_Hover 123 234; Map_Hover_Test 123 234; Gaikou_Menu_Mouse 123 234 0"},
        // A game without a player's clan: no clan is his, not even the none that acts in the
        // battles of groups or in the news of a computer clan's command toward a group.
        {"no player, the battles of groups: no hover", PHASE_KASSEN_GROUPS,
         [] {
             // Player and acting clan are both 255 here. Equal "none" values must not count as the
             // player acting.
             g_AppState.playerClan = 255;
             g_AppState.actingClan = 255;
         },
         MOVE, ""},
        {"no player, the battles of marches: no drag", PHASE_KASSEN_MARCHES,
         [] {
             g_AppState.playerClan = 255;
             g_AppState.actingClan = 255;
         },
         RIGHT_DOWN, ""},
        {"no player, a group command's news: a press is no answer", PHASE_GAIKOU,
         [] {
             g_AppState.playerClan = 255;
             g_AppState.actingClan = 255;
             g_AppState.otherClan = 8;
             g_CommandMenu.commandOpen = 1;
         },
         LEFT_DOWN, ""},
        {"no player, a group command's news: a held move is no answer", PHASE_GAIKOU,
         [] {
             // `movedHeld` adds a held move already under way, and it is still no answer to the
             // news.
             g_AppState.playerClan = 255;
             g_AppState.actingClan = 255;
             g_AppState.otherClan = 8;
             g_CommandMenu.commandOpen = 1;
             g_CommandMenu.leftHeld = 1;
             g_CommandMenu.movedHeld = 1;
         },
         MOVE, ""},
    };
    // Each case starts from the phase's main game screen, applies its setup and fires a single
    // event.
    for (const Case& c : cases) {
        Reset(TOPMODE_GAME, c.phase);
        c.setup();
        EXPECT_EQ(Fire(c.event), c.reaches) << c.what;
    }
}
