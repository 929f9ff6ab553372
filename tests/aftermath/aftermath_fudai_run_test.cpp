// A clan ruined through the real siege screens of scenario 1 while a 譜代 group of it holds
// another castle. The clan's head sits in his main castle and is lord of no other castle, and no
// heir of his is lord of one: when the main castle falls he has nowhere to go, so the clan is
// ruined although it still owns castles. The player's march on the main castle is queued by hand
// and the march phase takes it from there; the siege is played by mouse (encirclement every turn,
// the castle's stores lowered before each command turn so that it starves, every offer refused,
// nobody hired). Afterwards the clan's 譜代 groups are independent 豪族 holding their castles,
// its diplomatic ties are gone but the 宿敵 one, its fall countdown runs, the roster is sound and
// two more turns run without a diagnostic report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "platform/headless.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/roster_invariants.h"
#include "turn/hantei.h"

namespace {

bool InPlay(const Busho& g) { return g.appeared == 1 && g.dead == 0 && g.unplaced == 0; }

class FudaiRuinRun : public harness::ScreenTest {
protected:
    void SetUp() override
    {
        Blocks_Reset();
        Open("aftermath_fudai", "aftermath");
    }
    void TearDown() override
    {
        g_FrameCalls = kFrameCallsGame;
        harness::ScreenTest::TearDown();
        Blocks_Reset();
    }
    // The battle blocks are not saved: a new game starts with them as the program does.
    static void Blocks_Reset()
    {
        g_KassenState = KassenState{};
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        Koujou_Wait() = 255;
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

    // The 譜代 groups of a clan that hold one of its castles.
    static std::vector<int16_t> FudaiHolders(uint8_t clan)
    {
        std::vector<int16_t> out;
        for (const Siro& s : g_Siro) {
            if (s.ownerClan != static_cast<int8_t>(clan) || s.ownerGroup < 0 || s.ownerGroup >= GROUP_COUNT) continue;
            const BushoGroup& g = g_BushoGroup[s.ownerGroup];
            if (g.kind == GROUPKIND_FUDAI && g.masterClan == static_cast<int8_t>(clan)) out.push_back(s.ownerGroup);
        }
        return out;
    }
    // A computer clan whose head sits in his main castle with no retreat from it (lord of no other
    // castle of any level, no heir lord of a castle) while a 譜代 group holds another of its castles.
    void Clan_Choose()
    {
        player = g_AppState.playerClan;
        for (int c = 0; c < CLAN_COUNT && clan == 255; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (c == player || c == CLAN_HONGANJI || d.gone != 0 || !Busho_IsValid(d.toushu)) continue;
            if (!Siro_IsValid(d.honjou) || g_Siro[d.honjou].ownerClan != int8_t(c)) continue;
            if (Busho_Castle_Get(d.toushu) != d.honjou || FudaiHolders(uint8_t(c)).empty()) continue;
            bool retreat = false;
            for (int16_t s = 0; s < SIRO_COUNT; ++s) {
                if (s == d.honjou) continue;
                retreat = retreat || g_Siro[s].lord == d.toushu;
                for (int16_t h : d.yotsugi) retreat = retreat || (h >= 0 && g_Siro[s].lord == h && g_Siro[s].level > 0);
            }
            if (retreat) continue;
            clan = uint8_t(c);
            target = d.honjou;
        }
        ASSERT_NE(255, clan) << "no clan whose head has no retreat while a 譜代 group holds a castle";
    }

    // Up to five of the player's generals march on the main castle from the player's own, with far
    // more than twice its defenders' strength; the march phase is entered with the player acting.
    void March()
    {
        Shutsujin_Tables_Clear();
        Shutsujin& s = g_ShutsujinTable[player].slots[0];
        s = Shutsujin{};
        s.state = 1;
        s.targetCastle = target;
        s.originCastle = g_Daimyouke[player].honjou;
        for (int16_t b = 0; b < BUSHO_COUNT && s.count < 5; ++b) {
            Busho& g = g_Busho[b];
            if (static_cast<uint8_t>(g.clan) != player || !InPlay(g) || g.yorioya != -1) continue;
            g.heishi = 8000;
            g.marchStrength = 8000;  // as the march command records it
            g.troopQuality = 100;
            s.generals[s.count++] = b;
        }
        ASSERT_GE(s.count, 3);
        g_Daimyouke[player].shikin = 200000;
        g_AppState.phase = PHASE_KASSEN_MARCHES;
        g_AppState.step = 103;
        g_AppState.subStep = 0;
        g_AppState.actingClan = player;
        g_AppState.battleSource = 2;
        g_KassenState.playerBattle = 0;
        g_SceneRequest.pending = 0;
    }

    // Plays the siege to its end: 包囲 at every command turn (the stores lowered first), every
    // offer and relief question answered no, nobody hired, the generals left where they are and
    // no second impulse. Returns the end code.
    uint8_t Siege()
    {
        uint8_t end = 0;
        bool shotFate = false;
        for (int frames = 0; frames < 8000; ++frames) {
            const AppState& a = g_AppState;
            if (a.phase != PHASE_KOUJOU && a.phase != PHASE_BATTLE) break;
            if (g_SceneRequest.pending) {
                harness::Driver_Frame();
                continue;
            }
            switch (a.step) {
            case KOUJOUSTEP_COMMAND:
                if (g_Siro[target].hyourou > 60) g_Siro[target].hyourou = 60;
                harness::Driver_Frames(1);
                ++commandTurns;
                Press(550, 370 + 30 * 1);
                continue;
            case KOUJOUSTEP_OFFER:
                harness::Driver_Frame();
                Press(500, 470);
                continue;
            case KOUJOUSTEP_RELIEF:
                harness::Driver_Frame();
                Press(540, 520);
                continue;
            case KOUJOUSTEP_REPORT:
                if (end == 0) end = a.subStep;
                break;
            case KOUJOUSTEP_FATES:
                if (!shotFate) {
                    shotFate = true;
                    harness::Driver_Frame();
                    Shot("fudai_74_fate");
                    continue;
                }
                break;
            case KOUJOUSTEP_HIRE:
                harness::Driver_Frame();
                Shot("fudai_87_hire");
                Press(480, 400);
                continue;
            case KOUJOUSTEP_STATION:
            case KOUJOUSTEP_IMPULSE:
                harness::Driver_Frame();
                Press(480, 400);
                continue;
            default:
                break;
            }
            harness::Driver_Frame();
        }
        return end;
    }

    // Plays the real loop until `stop` holds: the player ends each command phase with the menu's
    // end item and answers every question of the update phase and every offer.
    static bool PlayUntil(const std::function<bool()>& stop, int limit)
    {
        int frames = 0, questions = 0;
        while (!stop() && frames < limit && g_AppState.topMode == TOPMODE_GAME) {
            const uint8_t phase = g_AppState.phase;
            if (harness::Update_Waits_On_Player()) {
                harness::Update_Player_Answer(questions++ % 2 == 0);
            } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
                Press(350, 320);
            } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_SceneRequest.pending == 0 &&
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

    uint8_t player = 255, clan = 255;
    int16_t target = -1;
    int commandTurns = 0;
};

TEST_F(FudaiRuinRun, AClanRuinedWithNoRetreatForItsHeadLeavesItsFudaiGroupsAsGentry)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    Clan_Choose();
    if (HasFatalFailure()) return;
    const int16_t head = g_Daimyouke[clan].toushu;
    const std::vector<int16_t> fudai = FudaiHolders(clan);
    std::vector<int16_t> fudaiCastles, fudaiMembers;
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        for (int16_t g : fudai)
            if (g_Siro[c].ownerGroup == g) fudaiCastles.push_back(c);
    for (int16_t b = 0; b < BUSHO_COUNT; ++b)
        for (int16_t g : fudai)
            if (g_Busho[b].group == g && InPlay(g_Busho[b])) fudaiMembers.push_back(b);
    ASSERT_FALSE(fudaiMembers.empty());
    // Ties for the ruin to undo: at war with the player, an alliance with one clan, an arch-enemy
    // in another.
    std::vector<uint8_t> others;
    for (int c = 0; c < CLAN_COUNT && others.size() < 2; ++c)
        if (c != clan && c != player && c != CLAN_HONGANJI && g_Daimyouke[c].gone == 0) others.push_back(uint8_t(c));
    ASSERT_EQ(2u, others.size());
    auto tie = [&](uint8_t other, uint8_t kind) {
        g_Daimyouke[clan].gaikou[other].kind = kind;
        g_Daimyouke[other].gaikou[clan].kind = kind;
    };
    tie(player, KANKEI_KOUSEN);
    tie(others[0], KANKEI_GUNJI);
    tie(others[1], KANKEI_SHUKUTEKI);
    std::vector<uint8_t> enemies(CLAN_COUNT, 0);
    for (int c = 0; c < CLAN_COUNT; ++c) enemies[c] = g_Daimyouke[clan].gaikou[c].kind == KANKEI_SHUKUTEKI;

    March();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; }, 600))
        << "phase " << int(g_AppState.phase);
    ASSERT_EQ(KASSENKIND_SIEGE, g_KassenState.kassenKind) << "the defenders hold their castle";
    bool headInside = false;
    for (int i = 0; i < g_KassenState.countB; ++i) headInside = headInside || g_KassenState.unitsB[i].busho == head;
    EXPECT_TRUE(headInside) << "the head defends his main castle";

    const uint8_t end = Siege();
    EXPECT_GE(commandTurns, 1);
    EXPECT_EQ(KOUJOUEND_CHOICE, end) << "starved out";
    ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 0 && g_AppState.phase != PHASE_KASSEN_MARCHES; }, 2000))
        << "phase " << int(g_AppState.phase);
    Shot("fudai_after");

    // The castle is the player's, the clan holds none and is out of the acting order for 6..20 turns.
    EXPECT_EQ(static_cast<int8_t>(player), g_Siro[target].ownerClan);
    int held = 0;
    for (const Siro& s : g_Siro) held += s.ownerClan == static_cast<int8_t>(clan);
    EXPECT_EQ(0, held);
    const Daimyouke& ruined = g_Daimyouke[clan];
    EXPECT_GE(ruined.honjouLostTurns, 6);
    EXPECT_LE(ruined.honjouLostTurns, 20);
    EXPECT_NE(static_cast<int8_t>(clan), g_Busho[head].clan) << "the head left his clan";
    // No tie is left but the arch-enemies', on both sides.
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (c == clan) continue;
        const uint8_t expected = enemies[c] ? KANKEI_SHUKUTEKI : KANKEI_NASHI;
        const uint8_t mine = ruined.gaikou[c].kind, theirs = g_Daimyouke[c].gaikou[clan].kind;
        EXPECT_TRUE(mine == expected || mine == 255) << "toward " << c << ": " << int(mine);
        EXPECT_TRUE(theirs == expected || theirs == 255) << "from " << c << ": " << int(theirs);
    }
    EXPECT_EQ(KANKEI_SHUKUTEKI, ruined.gaikou[others[1]].kind);
    EXPECT_EQ(KANKEI_NASHI, ruined.gaikou[player].kind);
    EXPECT_EQ(KANKEI_NASHI, ruined.gaikou[others[0]].kind);
    // Its 譜代 groups are independent 豪族 on their castles, their members of no clan.
    for (int16_t g : fudai) {
        const BushoGroup& gr = g_BushoGroup[g];
        EXPECT_EQ(GROUPKIND_GOUZOKU, gr.kind) << g;
        EXPECT_EQ(-1, gr.masterClan) << g;
        for (const GroupClanSlot& s : gr.kankei)
            EXPECT_FALSE(s.clan == clan && s.state == GROUPSTATE_VASSAL) << "group " << g << " still a vassal";
    }
    for (int16_t c : fudaiCastles) {
        EXPECT_EQ(-1, g_Siro[c].ownerClan) << c;
        EXPECT_NE(-1, g_Siro[c].ownerGroup) << c << " still held by its group";
        EXPECT_EQ(LORDCLASS_GOUZOKU, g_Siro[c].lordClass) << c;
    }
    for (int16_t b : fudaiMembers) {
        if (InPlay(g_Busho[b])) {
            EXPECT_EQ(-1, g_Busho[b].clan) << "member " << b;
        }
    }
    EXPECT_EQ(Roster_Violations_ButQuake(), "");

    // Two more turns of the real loop without a diagnostic report.
    harness::Driver_Reports_Start();
    auto calendar = [] { return g_SysData.year * 6 + g_SysData.turn; };
    const int start = calendar();
    EXPECT_TRUE(PlayUntil([&] { return calendar() >= start + 2; }, 40000)) << "phase " << int(g_AppState.phase);
    EXPECT_EQ(Joined(harness::Driver_Reports_Stop()), "");
    EXPECT_EQ(Roster_Violations_ButQuake(), "");
}

}  // namespace
