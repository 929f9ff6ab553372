// The player's mouse while the computer clans act. A new game of scenario 2 is played for whole
// turns by a passive player (he ends his command phases at once, on the province map or on the
// whole-Japan map, and refuses what is put to him), and with no player at all, once as it is and
// once with the player's clicks while the computer clans have the turn: a stream of seeded random
// gestures (moves, clicks, presses and releases apart, drags, right clicks, double clicks; most
// of them on the controls of the game screen: the menu items in both map modes, the map-switch
// buttons, the list rows and the buttons of the command screens and of the questions, the rest
// anywhere), or a second click on the end-of-turn item. The clicks reach the screen (no scene
// change is pending when they are sent), yet the world the two games leave is the same byte for
// byte: the player's input reaches nothing of a computer clan's turn. And in a game without a
// player a computer clan's command toward a general group, shown as news, is carried out as in a
// game with one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_groups.h"
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "gaikou/gaikou_internal.h"
#include "harness/draw_record.h"
#include "harness/passive_player.h"
#include "harness/screen_test.h"
#include "harness/soak_game.h"
#include "harness/update_answers.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/system_menu.h"
#include "tables/busho_group.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "turn/koushin.h"

namespace {

// The saved bytes of the world's records (every saved block but the program's state, the
// screen's work blocks, the player's candidate lists and the slot index) and the generator.
std::vector<uint8_t> World_Bytes()
{
    std::vector<uint8_t> out;
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        if (b == BLOCK_APPSTATE || b == BLOCK_COMMANDMENU || b == BLOCK_LISTWIDGET || b == BLOCK_MAPVIEW ||
            b == BLOCK_SAVESLOTINDEX || b == BLOCK_CLANLISTS)
            continue;
        const BlockEntry* e = BlockTable_Get(b);
        if (e == nullptr || e->block == nullptr || e->savedBytes == 0) continue;
        const uint8_t* p = static_cast<const uint8_t*>(e->block);
        out.push_back(uint8_t(b));
        out.insert(out.end(), p, p + e->savedBytes);
    }
    const uint32_t state = Random_State_Get();
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(state >> (8 * i)));
    return out;
}

// What the screen's input could reach, after a frame, in five parts: the program's state (but
// the message-wait byte, which a click on a computer clan's news sets), the command menu (its
// items and open page apart, below; and not the bytes of the gesture under way: button held,
// button taken, moved while held), the map view, the system menu and the command work area.
enum TracePart { TRACE_APP, TRACE_MENU, TRACE_MAP, TRACE_SYSTEM, TRACE_WORK, TRACE_PARTS };
const char* const kTraceParts[TRACE_PARTS] = {"program state", "command menu", "map view", "system menu",
                                              "command work"};

uint64_t Hash(const void* data, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

struct FrameTrace {
    uint8_t phase = 0, acting = 0;
    uint64_t part[TRACE_PARTS] = {};
    uint8_t items[25] = {};
    uint8_t page = 0;
};

FrameTrace Frame_Trace()
{
    FrameTrace t;
    t.phase = g_AppState.phase;
    t.acting = g_AppState.actingClan;
    AppState app = g_AppState;
    app.messageWait = 0;
    t.part[TRACE_APP] = Hash(&app, sizeof app);
    CommandMenu menu = g_CommandMenu;
    std::memcpy(t.items, menu.itemState, sizeof t.items);
    t.page = menu.openPage;
    std::memset(menu.itemState, 0, sizeof menu.itemState);
    menu.openPage = 0;
    menu.buttonHeld = 0;
    menu.hoverItem = 0;
    menu.pressMoved = 0;
    t.part[TRACE_MENU] = Hash(&menu, sizeof menu);
    t.part[TRACE_MAP] = Hash(&g_MapView, sizeof g_MapView);
    t.part[TRACE_SYSTEM] = Hash(&g_SystemMenu, sizeof g_SystemMenu);
    t.part[TRACE_WORK] = Hash(&g_CommandWork, sizeof g_CommandWork);
    return t;
}

// Where the game with the gestures stands apart from the one without after a frame, empty when
// nowhere. A right press with no screen open steps the menu back to its top, whoever acts: the
// menu may stand at its top with no item lit or greyed where the game without stands on a
// page; no item may be lit, and no page open, that is not so in the game without.
std::string Trace_Differs(const FrameTrace& quiet, const FrameTrace& clicked)
{
    if (quiet.phase != clicked.phase || quiet.acting != clicked.acting) return "phase or acting clan";
    for (int part = 0; part < TRACE_PARTS; ++part)
        if (quiet.part[part] != clicked.part[part]) return kTraceParts[part];
    if (clicked.page != quiet.page && clicked.page != MENU_PAGE_TOP) return "open menu page";
    for (int i = 0; i < 25; ++i) {
        if (clicked.items[i] != quiet.items[i] && clicked.items[i] != MENU_ITEM_NORMAL)
            return "state of menu item " + std::to_string(i);
    }
    return "";
}

// The screen's blocks as a new game starts, which keep what a game played before left in them
// (its menu, its map): both games of a comparison start from the same.
struct ScreenBlocks {
    AppState app = g_AppState;
    CommandMenu menu = g_CommandMenu;
    MapView map = g_MapView;
    SystemMenu system = g_SystemMenu;
    CommandWork work = g_CommandWork;
    ListWidget list = g_ListWidget;
    void Restore() const
    {
        g_AppState = app;
        g_CommandMenu = menu;
        g_MapView = map;
        g_SystemMenu = system;
        g_CommandWork = work;
        g_ListWidget = list;
    }
};

// A computer clan has the turn of a command phase (it acts, or it shows the player its news or
// a notice), or the battles of the turn are fought without the player's own battle screen (a
// battle of computer clans alone, or the marches and groups the driver checks); nothing waits
// on his answer and no scene change is pending.
bool Computer_Turn(uint8_t player)
{
    const AppState& a = g_AppState;
    if (a.topMode != TOPMODE_GAME || g_SceneRequest.pending != 0) return false;
    const bool command = a.phase >= PHASE_SEIJI && a.phase <= PHASE_SENRYAKU;
    const bool battles = a.phase == PHASE_KASSEN_GROUPS || a.phase == PHASE_KASSEN_MARCHES ||
                         (a.phase == PHASE_BATTLE && g_KassenState.computerOnly == 1);
    if (!command && !battles) return false;
    int32_t x = 0, y = 0;
    if (harness::Computer_Question_Point(&x, &y)) return false;
    if (battles) {
        if (g_KassenState.playerBattle != 0 || g_KassenState.playerDefends != 0) return false;
        return player == CLAN_NONE || a.actingClan != player;
    }
    return a.actingClan != player || a.otherClan != CLAN_NONE;
}

// The controls of the game screen a gesture aims at: every menu item in both map modes, the
// two map-switch buttons, the rows of the command lists, the buttons of the command screens
// and of the questions, the system menu's bar.
std::vector<std::pair<int32_t, int32_t>> Controls()
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (uint8_t item = 0; item < 25; ++item) {
        for (const int32_t d : {0, 1}) {
            out.emplace_back(MenuItem_X_Get(item) + d * MENU_JAPAN_DX + 20,
                             MenuItem_Y_Get(item) + d * MENU_JAPAN_DY + 8);
        }
    }
    out.emplace_back(770, 254);
    out.emplace_back(624, 464);
    for (int row = 0; row < 8; ++row) out.emplace_back(600, 310 + 19 * row);
    for (const int32_t x : {362, 442})
        for (const int32_t y : {326, 364}) out.emplace_back(x, y);
    out.emplace_back(730, 494);
    out.emplace_back(748, 582);
    for (int32_t x = 20; x < 800; x += 60) out.emplace_back(x, 20);
    return out;
}

// One random gesture, all of its events sent before the next frame; two points in three are
// a control of the screen (a few pixels off), the rest anywhere.
void Gesture_Send(std::mt19937& gen)
{
    static const std::vector<std::pair<int32_t, int32_t>> controls = Controls();
    int32_t x = 0, y = 0;
    auto to = [&](int32_t type) {
        if (gen() % 3 != 0) {
            const auto& [cx, cy] = controls[gen() % controls.size()];
            x = cx + int32_t(gen() % 9) - 4;
            y = cy + int32_t(gen() % 9) - 4;
        } else {
            x = int32_t(gen() % 800);
            y = int32_t(gen() % 600);
        }
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        if (type != PLAT_EV_MOUSE_MOVE) Headless_Event_PushMouse(type, x, y);
    };
    auto here = [&](int32_t type) { Headless_Event_PushMouse(type, x, y); };
    switch (gen() % 6) {
    case 0: to(PLAT_EV_MOUSE_MOVE); break;
    case 1:  // a click
        to(PLAT_EV_LBUTTON_DOWN);
        here(PLAT_EV_LBUTTON_UP);
        break;
    case 2:  // a press here, a drag, the release there
        to(PLAT_EV_LBUTTON_DOWN);
        to(PLAT_EV_MOUSE_MOVE);
        to(PLAT_EV_LBUTTON_UP);
        break;
    case 3:  // a right click
        to(PLAT_EV_RBUTTON_DOWN);
        here(PLAT_EV_RBUTTON_UP);
        break;
    case 4:  // a double click
        to(PLAT_EV_LBUTTON_DOWN);
        here(PLAT_EV_LBUTTON_UP);
        here(PLAT_EV_LBUTTON_DBLCLK);
        here(PLAT_EV_LBUTTON_UP);
        break;
    default:  // a right press here, its release there
        to(PLAT_EV_RBUTTON_DOWN);
        to(PLAT_EV_RBUTTON_UP);
        break;
    }
}

// A click on the end-of-turn item of the command phase where the menu stands now (both map
// modes), all of it before the next frame.
void EndItem_ClickNow(uint8_t phase)
{
    const uint8_t item = Menu_EndItem_Get(phase);
    const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20;
    const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8;
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
}

// How a game of Game_Play is played.
struct Play {
    int turns = 2;
    bool noPlayer = false;       // every clan the computer's (as the long soaks play)
    bool japanMap = false;       // the passive player turns to the whole-Japan map at the start of
                                 // each of his command turns and ends them there
    uint32_t clicksSeed = 0;     // not 0: a random gesture before about every third frame of a
                                 // computer clan's turn
    bool endItemAgain = false;   // a click on the end-of-turn item before every frame of a
                                 // computer clan's command turn, as a player who clicks it twice
    const ScreenBlocks* start = nullptr;  // the screen's blocks to start from (null: as the new
                                          // game left them)
};

struct ClickGame {
    std::string failure;        // empty when the turns were played
    std::vector<uint8_t> world;
    int gestures = 0;           // gestures (or end-item clicks) sent in computer clans' turns
    int onExchange = 0;         // of them, sent while a computer clan's news or notice was up
    int onJapanMap = 0;         // of them, sent while the whole-Japan map was shown
    std::vector<std::string> reports;  // what the game reported to its diagnostic sinks
    std::vector<FrameTrace> trace;     // after each frame
    ScreenBlocks start;                // the screen's blocks as the game started
};

// The player's own turn of a command phase with nothing on screen: he may work the menu.
bool Player_Free_Turn(uint8_t player)
{
    const AppState& a = g_AppState;
    return a.phase >= PHASE_SEIJI && a.phase <= PHASE_SENRYAKU && a.actingClan == player && a.cpuAction == 0 &&
           a.otherClan == CLAN_NONE && g_SceneRequest.pending == 0 && g_CommandMenu.screenOpen == 0 &&
           g_CommandMenu.openPage == 0;
}

// A new game of scenario 2 played for whole turns by the passive player, or with no player at
// all, as `play` says.
ClickGame Game_Play(const std::string& dir, const Play& play)
{
    ClickGame r;
    std::string why;
    // The update phase's start-up, once a run, is played by each game.
    Koushin_Machine_Reset();
    harness::Driver_Reports_Start();
    if (!harness::Game_New(dir, harness::Scenario_TitleY(2), &why)) {
        r.failure = why;
        return r;
    }
    if (play.start != nullptr) play.start->Restore();
    r.start = ScreenBlocks{};
    const uint8_t startClan = g_AppState.playerClan;
    const uint8_t player = play.noPlayer ? uint8_t(CLAN_NONE) : startClan;
    std::mt19937 gen(play.clicksSeed);
    int played = 0, questions = 0;
    uint8_t last = g_AppState.phase;
    for (int frames = 0; played < play.turns; ++frames) {
        if (frames >= 20000 * play.turns || g_AppState.topMode != TOPMODE_GAME) {
            r.failure = "the turns did not end: phase " + std::to_string(g_AppState.phase) + " acting " +
                        std::to_string(g_AppState.actingClan);
            break;
        }
        if (g_AppState.phase != last) {
            last = g_AppState.phase;
            if (last == PHASE_KOUSHIN) ++played;
            if (played == play.turns) break;
        }
        if (play.noPlayer) harness::AllComputer_Player_Set(startClan);
        if (play.japanMap && !play.noPlayer && g_MapView.mapMode == 0 && Player_Free_Turn(player)) {
            harness::Press_Held(770, 254);
        } else if (harness::Passive_Player_Act(player, &questions) == harness::PASSIVE_NOTHING &&
                   Computer_Turn(player)) {
            const bool command = g_AppState.phase >= PHASE_SEIJI && g_AppState.phase <= PHASE_SENRYAKU;
            bool sent = false;
            if (play.endItemAgain && command) {
                EndItem_ClickNow(g_AppState.phase);
                sent = true;
            } else if (play.clicksSeed != 0 && gen() % 3 == 0) {
                Gesture_Send(gen);
                sent = true;
            }
            if (sent) {
                ++r.gestures;
                r.onExchange += g_AppState.otherClan != CLAN_NONE;
                r.onJapanMap += g_MapView.mapMode == 1;
            }
        }
        if (!harness::Driver_Frame()) {
            r.failure = "the game ended";
            break;
        }
        r.trace.push_back(Frame_Trace());
    }
    r.world = World_Bytes();
    r.reports = harness::Driver_Reports_Stop();
    harness::Driver_Quit();
    harness::Driver_End();
    return r;
}

// The first frame after which the two games stand apart (by Trace_Differs), empty when none.
std::string Traces_Differ(const ClickGame& quiet, const ClickGame& clicked)
{
    for (size_t frame = 0; frame < quiet.trace.size() && frame < clicked.trace.size(); ++frame) {
        const std::string differs = Trace_Differs(quiet.trace[frame], clicked.trace[frame]);
        if (differs.empty()) continue;
        return "after frame " + std::to_string(frame) + " (phase " + std::to_string(quiet.trace[frame].phase) +
               ", acting clan " + std::to_string(quiet.trace[frame].acting) + ") the " + differs +
               " differs from the game without the clicks";
    }
    if (quiet.trace.size() != clicked.trace.size()) {
        return "the games took " + std::to_string(quiet.trace.size()) + " and " +
               std::to_string(clicked.trace.size()) + " frames";
    }
    return "";
}

// The first byte at which two worlds differ (their size when they do not).
size_t World_FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
    return first;
}

class ComputerTurnClicks : public harness::ScreenTest {
protected:
    void SetUp() override { Open("turn_clicks", "turn"); }
};

}  // namespace

TEST_F(ComputerTurnClicks, ThePlayersGesturesInTheComputerClansTurnsReachNothing)
{
    struct Case {
        const char* name;
        bool noPlayer, japanMap;
    };
    for (const Case& c : {Case{"a passive player", false, false},
                          Case{"a passive player on the whole-Japan map", false, true},
                          Case{"no player", true, false}}) {
        SCOPED_TRACE(c.name);
        Play play;
        play.noPlayer = c.noPlayer;
        play.japanMap = c.japanMap;
        const ClickGame quiet = Game_Play(dir.string(), play);
        ASSERT_EQ("", quiet.failure);
        play.clicksSeed = 20261213u;
        play.start = &quiet.start;
        const ClickGame clicked = Game_Play(dir.string(), play);
        ASSERT_EQ("", clicked.failure);
        EXPECT_GT(clicked.gestures, 100) << "gestures sent in the computer clans' turns";
        EXPECT_GT(clicked.onExchange, 0) << "gestures sent while a computer clan's news or notice was up";
        if (c.japanMap) {
            EXPECT_GT(clicked.onJapanMap, 100) << "gestures sent on the whole-Japan map";
        }
        // In the game without a player no turn is his and nothing is put to him: frame by frame
        // the screen's state is that of the game without the gestures. (With a player, a gesture
        // sent in the last frame of a computer clan's turn reaches his own turn.)
        if (c.noPlayer) {
            EXPECT_EQ("", Traces_Differ(quiet, clicked));
        }
        EXPECT_EQ(quiet.reports, clicked.reports);
        ASSERT_EQ(quiet.world.size(), clicked.world.size());
        EXPECT_EQ(quiet.world.size(), World_FirstDifference(quiet.world, clicked.world)) << "the worlds differ";
    }
}

// The player ends his command turns on the whole-Japan map and clicks the end-of-turn item
// again while the computer clans that follow him have the turn (his choice stays lit through
// their turns): no computer clan's turn ends by it, frame by frame the game goes as without
// the second clicks.
TEST_F(ComputerTurnClicks, TheEndItemClickedAgainOnTheWholeJapanMapEndsNoComputerClansTurn)
{
    Play play;
    play.turns = 1;
    play.japanMap = true;
    const ClickGame quiet = Game_Play(dir.string(), play);
    ASSERT_EQ("", quiet.failure);
    play.endItemAgain = true;
    play.start = &quiet.start;
    const ClickGame clicked = Game_Play(dir.string(), play);
    ASSERT_EQ("", clicked.failure);
    EXPECT_GT(clicked.onJapanMap, 100) << "end-item clicks on the whole-Japan map in the computer clans' turns";
    EXPECT_EQ("", Traces_Differ(quiet, clicked));
    EXPECT_EQ(quiet.reports, clicked.reports);
    ASSERT_EQ(quiet.world.size(), clicked.world.size());
    EXPECT_EQ(quiet.world.size(), World_FirstDifference(quiet.world, clicked.world)) << "the worlds differ";
}

namespace {

// What a computer clan's group command carried out leaves: the group serves the clan (和議:
// the war between them is over). Empty when so, else what is not.
std::string GroupCommand_Outcome(uint8_t command, uint8_t clan, int16_t group)
{
    const BushoGroup& g = g_BushoGroup[group];
    if (command == 35) {
        const GroupClanSlot* slot = GaikouAi_GroupSlot_Get(group, clan);
        if (slot == nullptr) return "the clan has no slot in the group";
        return slot->state == GROUPSTATE_WAR ? "still at war" : "";
    }
    if (g.masterClan != int8_t(clan)) return "the group's master clan is " + std::to_string(g.masterClan);
    if (command == 37 && g.kind != GROUPKIND_TOZAMA) return "the group's kind is " + std::to_string(g.kind);
    if (command == 40 && g.kind != GROUPKIND_FUDAI) return "the group's kind is " + std::to_string(g.kind);
    return "";
}

// The news line of a group command, its part after the group's and the clan's names.
const char8_t* GroupNews_Ending(uint8_t command)
{
    switch (command) {
    case 35: return u8"家は和議が成立しました";
    case 37: return u8"家の外様になりました";
    case 38: return u8"家に陣営を移しました";
    default: return u8"家の譜代になりました";
    }
}

}  // namespace

// A game without a player, the diplomacy phase of its first turn: a computer clan's command
// toward a general group that is shown (和議 and 外様化 toward a 豪族, 陣営移動, 譜代化 of a 外様)
// is shown as news, as in a game with a player, whatever is pressed on the question's buttons
// meanwhile, and closes with the command's outcome kept: each of them is carried out.
TEST_F(ComputerTurnClicks, AComputerClansGroupCommandShownInAGameWithoutAPlayerIsCarriedOut)
{
    std::string why;
    Koushin_Machine_Reset();
    harness::Driver_Reports_Start();
    ASSERT_TRUE(harness::Game_New(dir.string(), harness::Scenario_TitleY(2), &why)) << why;
    const uint8_t startClan = g_AppState.playerClan;
    struct Shown {
        uint8_t command, clan;
        int16_t group;
        int16_t result;     // the result word once the news closed
        bool newsDrawn;     // the news line was on the screen
    };
    std::vector<Shown> shown;
    int newsFrames = 0, questions = 0;
    bool newsUp = false, newsDrawn = false, shot = false;
    bool pending = false;  // a shown command's news has closed; it is carried out by the frame
    for (int frames = 0; frames < 20000; ++frames) {
        ASSERT_EQ(TOPMODE_GAME, g_AppState.topMode);
        if (pending) {
            const Shown& s = shown.back();
            EXPECT_EQ("", GroupCommand_Outcome(s.command, s.clan, s.group))
                << "command " << int(s.command) << " of clan " << int(s.clan) << " toward group " << s.group;
            pending = false;
        }
        if (g_AppState.phase == PHASE_GUNBI) break;
        harness::AllComputer_Player_Set(startClan);
        const AppState& a = g_AppState;
        const bool groupCommand = a.phase == PHASE_GAIKOU && a.step >= 35 && a.step <= 40 && a.step != 36 &&
                                  a.step != 39;
        if (groupCommand && a.otherClan != CLAN_NONE) {
            // The news is up: the question's Yes and No, pressed in turn.
            ++newsFrames;
            const int32_t x = newsFrames % 2 ? 442 : 362;
            Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, 326);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, 326);
            Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, 326);
            if (!newsUp) {
                newsUp = true;
                const std::vector<DrawnText> texts = DrawRecord_FrameTexts();
                newsDrawn = false;
                for (const DrawnText& t : texts) {
                    newsDrawn = newsDrawn || (t.text.find(U8Text(u8"一族")) != std::string::npos &&
                                              t.text.find(U8Text(GroupNews_Ending(a.step))) != std::string::npos);
                }
                if (!shot && a.step == 37) {
                    Shot("group_news_without_player");
                    shot = true;
                }
                continue;
            }
        } else if (groupCommand && g_GaikouAiTurn.actionSub == 3 && g_CommandMenu.commandOpen == 0) {
            shown.push_back({a.step, a.actingClan, Gaikou_TargetGroupRow_Get(), g_CommandWork.resultWord, newsDrawn});
            ASSERT_TRUE(Group_IsValid(shown.back().group));
            pending = true;
            newsUp = false;
        } else {
            harness::Passive_Player_Act(CLAN_NONE, &questions);
        }
        ASSERT_TRUE(harness::Driver_Frame());
    }
    ASSERT_EQ(PHASE_GUNBI, g_AppState.phase) << "the diplomacy phase did not end";
    int tozamaka = 0;
    for (const Shown& s : shown) {
        SCOPED_TRACE("command " + std::to_string(s.command) + " of clan " + std::to_string(s.clan) +
                     " toward group " + std::to_string(s.group));
        EXPECT_EQ(1, s.result);
        EXPECT_TRUE(s.newsDrawn) << "its news line";
        tozamaka += s.command == 37;
    }
    EXPECT_GT(tozamaka, 0) << "外様化 commands shown";
    EXPECT_GT(newsFrames, 10 * int(shown.size())) << "frames of news";
    EXPECT_EQ(std::vector<std::string>{}, harness::Driver_Reports_Stop());
}
