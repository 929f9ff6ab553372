// An uprising on a computer clan's castle in the running game of scenario 1. The update phase's
// uprising step picks the castle, raises a leader from the reserved pool and fights his attack as
// an automatic siege inside one frame; the province is announced on the status line first. The
// test only makes the outbreak certain: every other castle's uprising cooldown is running, the
// chosen castle is discontented and nearly out of stores, and the outbreak's own draws are
// scripted. Everything else is the game's own loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "events/events_kouzan.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "platform/headless.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "map/map_view.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "tables/siro_list.h"
#include "turn/hantei.h"

namespace {

// Parameter: whether the player holds the left button down while the uprising is announced.
class UprisingRun : public harness::ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Open("koujou_uprising", "koujou_screen"); }
    void TearDown() override
    {
        Random_Script(nullptr, 0);
        g_FrameCalls = kFrameCallsGame;
        harness::ScreenTest::TearDown();
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    static void Press(int16_t x, int16_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        harness::Driver_Frames(1);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(1);
    }
    // Plays the real loop until `stop` holds: the player ends each command phase with the menu's
    // end item and answers every question of the update phase and every offer.
    static bool PlayUntil(const std::function<bool()>& stop, int limit)
    {
        int frames = 0, questions = 0;
        while (!stop() && frames < limit && g_AppState.topMode == TOPMODE_GAME) {
            const uint8_t phase = g_AppState.phase;
            const bool idle = g_SceneRequest.pending == 0;
            if (harness::Update_Waits_On_Player()) {
                harness::Update_Player_Answer(questions++ % 2 == 0);
            } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
                Press(350, 320);
            } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && idle &&
                       g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 0 &&
                       g_CommandMenu.openPage == 0 && g_CommandMenu.screenOpen == 0) {
                const uint8_t item = Menu_EndItem_Get(phase);
                Press(static_cast<int16_t>(MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20),
                      static_cast<int16_t>(MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8));
                continue;
            }
            if (!harness::Driver_Frame()) break;
            ++frames;
        }
        return stop();
    }

    // The generals at a castle.
    static std::vector<int16_t> Inside(int16_t castle)
    {
        std::vector<int16_t> out;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (g.appeared == 1 && g.dead == 0 && g.unplaced == 0 && Busho_Castle_Get(b) == castle) out.push_back(b);
        }
        return out;
    }
    // The computer castle the uprising will take: not a house seat (those never rise), held by a
    // clan other than the player's, with the fewest generals inside but at least one.
    int16_t Castle_Choose() const
    {
        int16_t best = -1;
        size_t fewest = SIZE_MAX;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const Siro& s = g_Siro[c];
            if (s.ownerClan < 0 || s.ownerClan >= CLAN_COUNT || static_cast<uint8_t>(s.ownerClan) == player) continue;
            if (s.ownerClan == CLAN_HONGANJI || Siro_HouseSeat_Test(c, 100)) continue;
            const size_t inside = Inside(c).size();
            if (inside >= 1 && inside < fewest) {
                fewest = inside;
                best = c;
            }
        }
        return best;
    }

    uint8_t player = 255;
};

// The outbreak's draws for the one castle left to rise: its cooldown, the rising, the four damage
// factors, the owner's standing, the leader's test and his army's size. 200 passes every test
// (cooldown 9, 99 > support + 40, 200 > support + 150).
const int kOutbreakDraws[] = {200, 200, 200, 200, 200, 200, 200, 200, 200};

TEST_P(UprisingRun, AnUprisingTakesAComputerCastleInOneFrameOfTheUpdatePhase)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    player = g_AppState.playerClan;
    const bool held = GetParam();

    // On to the frame whose update step decides the uprisings.
    auto deciding = [] {
        return g_AppState.phase == PHASE_KOUSHIN && g_KouzanIkki.subStep == KOUZANEV_IKKI && g_KouzanIkki.decide == 1;
    };
    ASSERT_TRUE(PlayUntil(deciding, 40000)) << "phase " << int(g_AppState.phase);
    const int16_t castle = Castle_Choose();
    ASSERT_GE(castle, 0);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) g_Siro[c].ikkiRisk = c == castle ? 0 : 50;
    Siro& s = g_Siro[castle];
    s.support = 0;
    s.hyourou = 1;
    s.kokudaka = std::max<int32_t>(s.kokudaka, 200000);
    const int8_t owner = s.ownerClan;
    const std::vector<int16_t> defenders = Inside(castle);
    const uint8_t level = s.level;
    int16_t freeLeader = -1;
    for (int16_t b = IKKI_LEADER_FIRST; b < IKKI_LEADER_FIRST + IKKI_POOL_SIZE && freeLeader < 0; ++b)
        if (g_Busho[b].special == 3 && (g_Busho[b].unplaced != 0 || g_Busho[b].dead != 0)) freeLeader = b;
    ASSERT_GE(freeLeader, 0) << "a reserved uprising leader is free";
    Random_Script(kOutbreakDraws, int(std::size(kOutbreakDraws)));

    // The outbreak: the castle is the one entry of the uprising list, led by the free leader.
    harness::Driver_Frame();
    ASSERT_EQ(castle, g_KouzanIkki.ikki[0].castle);
    EXPECT_EQ(freeLeader, g_KouzanIkki.ikki[0].leader);
    EXPECT_EQ(-1, g_KouzanIkki.ikki[1].castle);
    const int16_t leader = g_KouzanIkki.ikki[0].leader;
    EXPECT_GT(g_Busho[leader].heishi, 0);
    EXPECT_EQ(owner, s.ownerClan) << "not yet fought";

    // The province is announced on the status line; the attack waits for it.
    uint32_t announced = 0;
    std::vector<DrawnText> texts;
    std::string shown;
    for (int f = 0; f < 100 && shown.empty(); ++f) {
        announced = Headless_Clock_Get();
        texts = DrawRecord_FrameTexts();
        for (const DrawnText& t : texts)
            if (t.text.find(U8Text(u8"で一揆が起きました")) != std::string::npos) shown = t.text;
    }
    ASSERT_FALSE(shown.empty()) << DrawRecord_Dump(texts);
    EXPECT_NE(std::string::npos, shown.find(U8Text(u8"国で一揆が起きました"))) << shown;
    EXPECT_EQ(s.kuni, g_MapView.kuniList[0]) << "the castle's province is lit";
    Shot(held ? "uprising_announced_held" : "uprising_announced");
    if (held) {
        Mouse(PLAT_EV_MOUSE_MOVE, 400, 300);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    }

    // Until the frame before the attack: the castle is as it was, no battle entry is in use.
    auto fighting = [] { return g_AppState.phase == PHASE_KOUSHIN && g_AppState.subStep == 12; };
    ASSERT_TRUE(RunUntil(fighting, 200)) << "sub-step " << int(g_AppState.subStep);
    const uint32_t shownFor = Headless_Clock_Get() - announced;
    if (held) {
        EXPECT_LE(shownFor, 3u * 32) << "the held button ends the showing";
    } else {
        EXPECT_GE(shownFor, 1000u) << "the province line is held while messages wait";
        EXPECT_LE(shownFor, 1000u + 3 * 32);
    }
    EXPECT_EQ(owner, s.ownerClan);
    int usedBefore = 0;
    for (const KassenEntry& e : g_KassenEntryTable) usedBefore += e.attacker.state == 1;

    // One frame fights the whole siege: the castle passes to the uprising, its leader as lord.
    harness::Driver_Frame();
    EXPECT_EQ(-1, s.ownerClan) << "the peasants' castle belongs to no clan";
    EXPECT_EQ(-1, s.ownerGroup);
    EXPECT_EQ(leader, s.lord);
    EXPECT_EQ(LORDCLASS_SPECIAL, s.lordClass);
    EXPECT_EQ(castle, g_Busho[leader].homeCastle);
    EXPECT_EQ(POST_SHUKUSHOU, g_Busho[leader].post);
    EXPECT_LE(s.level, std::max<uint8_t>(level, 1));
    // The castle fell plainly: every general inside was settled at once, none is left there and
    // none serves the uprising.
    for (int16_t b : defenders) {
        const Busho& g = g_Busho[b];
        EXPECT_NE(castle, Busho_Castle_Get(b)) << "general " << b;
        if (g.unplaced == 0 && g.dead == 0) {
            EXPECT_EQ(owner, g.clan) << "general " << b << " withdrew within his clan";
        }
    }
    // The battle's record was taken and given back (state 255); the update phase's step survived.
    EXPECT_EQ(255, g_KassenEntryTable[0].attacker.state);
    int usedAfter = 0;
    for (const KassenEntry& e : g_KassenEntryTable) usedAfter += e.attacker.state == 1;
    EXPECT_EQ(usedBefore, usedAfter);
    EXPECT_EQ(0, g_KassenState.uprising);
    EXPECT_EQ(KASSENKIND_SIEGE, g_KassenState.kassenKind) << "fought as a siege";
    EXPECT_GE(g_KassenState.turn, 1);
    // The update phase goes on: nothing more is told of a computer castle taken by peasants.
    EXPECT_EQ(PHASE_KOUSHIN, g_AppState.phase);
    EXPECT_EQ(1, g_KouzanIkki.decide) << "the uprisings' showing is over";
    Shot(held ? "uprising_taken_held" : "uprising_taken");
    if (held) {
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        harness::Driver_Frame();
    }
    EXPECT_EQ(Roster_Violations_ButQuake(), "");

    // Two more turns of the real loop, with no diagnostic report.
    harness::Driver_Reports_Start();
    auto calendar = [] { return g_SysData.year * 6 + g_SysData.turn; };
    const int start = calendar();
    EXPECT_TRUE(PlayUntil([&] { return calendar() >= start + 2; }, 40000)) << "phase " << int(g_AppState.phase);
    EXPECT_EQ(Joined(harness::Driver_Reports_Stop()), "");
    EXPECT_EQ(Roster_Violations_ButQuake(), "");
}

INSTANTIATE_TEST_SUITE_P(Shown, UprisingRun, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "ButtonHeld" : "Watched"; });

}  // namespace
