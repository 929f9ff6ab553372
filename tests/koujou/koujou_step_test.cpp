// The player's siege driven frame by frame: a fake clock advanced 32 ms a frame, the player's
// command and answers injected at their steps, and what the closing leaves in the world.
#include <ostream>
#include <set>
#include <string>

#include "koujou_fixture.h"

#include "kassen/kassen_core.h"
#include "platform/headless.h"
#include "senryaku/senryaku_internal.h"
#include "tables/scene_action.h"
#include "turn/turn_screen.h"

namespace {

class KoujouSteps : public KoujouTest {
protected:
    void SetUp() override
    {
        KoujouTest::SetUp();
        g_AppState.playerClan = atk;
        g_AppState.actingClan = atk;
        g_AppState.otherClan = def;
        g_AppState.armySlot = 0;
        g_AppState.phase = PHASE_KOUJOU;
        g_AppState.step = KOUJOUSTEP_SETUP;
        g_KassenState.playerBattle = 1;
        // The castle is not the defenders' main castle: no surrender before the siege.
        w.clan(def).honjou = side;
        Shutsujin& march = g_ShutsujinTable[atk].slots[0];
        march.state = 1;
        march.targetCastle = target;
        march.originCastle = home;
        for (int i = 0; i < 3; ++i) {
            int16_t g = General(atk, 3000, home);
            w.general(g).chibo = 90;
            KassenUnit& u = Unit(KSIDE_A, g, 3000);
            u.castleTo = target;
            u.castleFrom = home;
            march.generals[march.count++] = g;
        }
        defender = General(def, 1500, target);
        w.general(defender).chibo = 30;
        Headless_Clock_Set(50000);
    }

    // One frame: the step machine and the screen's timed steps, then 32 ms pass.
    void Frame()
    {
        Koujou_Step_Run();
        Headless_Clock_Advance(32);
        ++frames;
    }

    int16_t defender = -1;
    int frames = 0;
};

TEST_F(KoujouSteps, EncirclementStarvesTheCastleAndTheOfferRefusedStillOpensIt)
{
    w.castle(target).hyourou = 100;
    w.castle(target).kokudaka = 50000;
    w.clan(atk).shikin = 10000;
    Random_Seed(7);
    std::vector<uint8_t> steps;
    int execEntered = -1, firstTick = -1;
    for (int guard = 0; guard < 3000 && g_SceneRequest.pending == 0; ++guard) {
        uint8_t before = g_AppState.step;
        if (before == KOUJOUSTEP_COMMAND && g_KassenState.koujouCommand == 0) g_KassenState.koujouCommand = KOUJOUCMD_HOUI;
        if (before == KOUJOUSTEP_OFFER) Koujou_Offer_Answer(0);
        if (before == KOUJOUSTEP_HIRE) Koujou_Hire_ConfirmStep();
        if (before == KOUJOUSTEP_STATION) Koujou_Station_ConfirmStep();
        if (before == KOUJOUSTEP_IMPULSE) {
            for (int i = 0; i < g_KassenState.countA; ++i) g_CommandWork.marks[i] = 1;
            Koujou_Impulse_ConfirmStep();
        }
        if (steps.empty() || steps.back() != g_AppState.step) steps.push_back(g_AppState.step);
        uint8_t cwStep = g_CommandWork.step;
        Frame();
        if (steps.empty() || steps.back() != g_AppState.step) steps.push_back(g_AppState.step);
        if (g_AppState.step == KOUJOUSTEP_EXEC && execEntered < 0) execEntered = frames;
        if (execEntered >= 0 && firstTick < 0 && cwStep == 0 && g_CommandWork.step != 0) firstTick = frames;
    }
    ASSERT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_MAP_AFTER_BATTLE);
    std::string trail;
    for (uint8_t s : steps) trail += std::to_string(s) + " ";
    SCOPED_TRACE(trail + " listSide " + std::to_string(g_ListWidget.listSide) + " turn " +
                 std::to_string(g_KassenState.turn) + "/" + std::to_string(g_KassenState.lastTurn));
    std::set<uint8_t> seen(steps.begin(), steps.end());
    for (uint8_t s : {KOUJOUSTEP_SURRENDER, KOUJOUSTEP_TURN, KOUJOUSTEP_COMMAND, KOUJOUSTEP_EXEC, KOUJOUSTEP_OFFER,
                      KOUJOUSTEP_REFUSED, KOUJOUSTEP_REPORT})
        EXPECT_TRUE(seen.count(s)) << int(s) << " " << trail;
    // The command waits one second (about 32 frames) before it is carried out.
    EXPECT_GE(firstTick - execEntered, 30);
    EXPECT_LE(firstTick - execEntered, 33);
    // The castle opened: the attacker holds it with its head as lord, provisions at the floor.
    EXPECT_EQ(uint8_t(w.castle(target).ownerClan), atk);
    EXPECT_EQ(w.castle(target).lord, w.clan(atk).toushu);
    EXPECT_EQ(w.castle(target).hyourou, 50000 / 100 + 300);
    EXPECT_EQ(g_ShutsujinTable[atk].slots[0].state, 255);
    EXPECT_EQ(g_AppState.subStep, 0);
}

TEST_F(KoujouSteps, RetreatEndsWithoutCaptureAndDamagesTheCastle)
{
    w.castle(target).joukamachi = 1000;
    w.castle(target).chian = 50;
    for (int guard = 0; guard < 3000 && g_SceneRequest.pending == 0; ++guard) {
        if (g_AppState.step == KOUJOUSTEP_COMMAND && g_KassenState.koujouCommand == 0)
            g_KassenState.koujouCommand = KOUJOUCMD_RETREAT;
        Frame();
    }
    EXPECT_EQ(uint8_t(w.castle(target).ownerClan), def);
    EXPECT_EQ(w.castle(target).chian, 40);
    EXPECT_LT(w.castle(target).joukamachi, 1000);
    EXPECT_EQ(g_ShutsujinTable[atk].slots[0].state, 255);
    EXPECT_EQ(g_ListWidget.listSide, 9);
}

TEST_F(KoujouSteps, LastTurnBannerHoldsTwoSecondsThenTheCommandIsAwaited)
{
    g_AppState.step = KOUJOUSTEP_TURN;
    Koujou_TurnLimit_Set();
    g_KassenState.turn = uint8_t(g_KassenState.lastTurn - 1);
    Frame();
    ASSERT_EQ(g_AppState.step, KOUJOUSTEP_LASTTURN);
    int n = 0;
    while (g_AppState.step == KOUJOUSTEP_LASTTURN && n < 200) {
        Frame();
        ++n;
    }
    EXPECT_EQ(g_AppState.step, KOUJOUSTEP_COMMAND);
    EXPECT_GE(n, 61);
    EXPECT_LE(n, 64);
    // Greyed buttons: the siege fort after the first turn.
    EXPECT_EQ(g_CommandMenu.itemState[3], 2);
}

TEST_F(KoujouSteps, SecondImpulseQueuesOnlyIntoAFreeSlotAndOnlyThenCharges)
{
    CommandWork& cw = g_CommandWork;
    cw.bushoCountB = 1;
    cw.bushoListB[0] = g_KassenState.unitsA[0].busho;
    w.general(g_KassenState.unitsA[0].busho).marchStrength = 20000;
    ASSERT_GT(Senryaku_ShutsujinCost_Get(3), 0);
    cw.targetChoice = side;
    w.clan(atk).shikin = 100000;
    for (int i = 32; i < 64; ++i) g_ShutsujinTable[atk].slots[i].state = 1;
    Koujou_Impulse_March_Queue();
    EXPECT_EQ(w.clan(atk).shikin, 100000);
    g_ShutsujinTable[atk].slots[40].state = 255;
    int32_t cost = Senryaku_ShutsujinCost_Get(3);
    Koujou_Impulse_March_Queue();
    const Shutsujin& m = g_ShutsujinTable[atk].slots[40];
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.relief, 1);
    EXPECT_EQ(m.targetCastle, side);
    EXPECT_EQ(m.originCastle, home);
    EXPECT_EQ(m.count, 1);
    EXPECT_EQ(w.clan(atk).shikin, 100000 - cost);

    // Confirming the castle list with no castle chosen queues and charges nothing.
    g_ShutsujinTable[atk].slots[40].state = 255;
    g_AppState.step = KOUJOUSTEP_IMPULSE;
    g_ListWidget.listSide = 2;
    cw.targetChoice = -1;
    Koujou_Impulse_ConfirmStep();
    EXPECT_EQ(g_ShutsujinTable[atk].slots[40].state, 255);
    EXPECT_EQ(w.clan(atk).shikin, 100000 - cost);
    EXPECT_EQ(g_SceneRequest.code, SCENE_MAP_AFTER_BATTLE);
}

// The player won a field battle before the castle and accepts the defenders' submission before
// the siege's first turn: his generals lose what their units lost in that battle, and so does
// the defender, once each; the generals grow once, and the clan that submitted is his vassal
// when the siege has closed.
TEST_F(KoujouSteps, TermsAcceptedBeforeTheFirstTurnTakeTheFieldBattlesLosses)
{
    KassenState& ks = g_KassenState;
    const uint16_t lost[3] = {400, 250, 0};
    for (int i = 0; i < 3; ++i) ks.unitsA[i].soldiers = uint16_t(ks.unitsA[i].soldiersStart - lost[i]);
    KassenUnit& d = Unit(KSIDE_B, defender, 1500);
    d.soldiers = 1300;
    struct Before {
        int16_t busho;
        uint16_t lost, heishi, experience;
        int grows;
    };
    std::vector<Before> before;
    for (int i = 0; i < 3; ++i) before.push_back({ks.unitsA[i].busho, lost[i], 0, 0, 3});
    before.push_back({defender, 200, 0, 0, 2});
    for (Before& b : before) {
        b.heishi = w.general(b.busho).heishi;
        b.experience = w.general(b.busho).experience;
    }
    Frame();
    ASSERT_EQ(ks.turn, 0);
    ASSERT_EQ(Koujou_Busho_Clan(ks.commanderBushoB), def);
    // The defenders offer terms before the first turn, and the player accepts.
    g_AppState.step = KOUJOUSTEP_OFFER;
    Koujou_Offer_Answer(1);
    ASSERT_EQ(g_AppState.step, KOUJOUSTEP_CLOSE);
    for (int guard = 0; guard < 3000 && g_SceneRequest.pending == 0; ++guard) Frame();
    ASSERT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_SceneRequest.code, SCENE_MAP_AFTER_BATTLE);
    EXPECT_EQ(g_ListWidget.listSide, 15);
    EXPECT_EQ(g_ShutsujinTable[atk].slots[0].state, 255);

    for (const Before& b : before) {
        SCOPED_TRACE(b.busho);
        EXPECT_EQ(w.general(b.busho).heishi, b.heishi - b.lost);
        EXPECT_EQ(w.general(b.busho).experience, b.experience + b.grows);
    }
    EXPECT_EQ(uint8_t(w.castle(target).ownerClan), def);
    EXPECT_EQ(w.clan(def).gaikou[atk].kind, KANKEI_MEISHU);
    EXPECT_EQ(w.clan(atk).gaikou[def].kind, KANKEI_JUUZOKU);
}

// A relief battle in the player's siege, on either side of it.
struct ReliefRow {
    const char* name;
    bool playerDefends;
};
void PrintTo(const ReliefRow& row, std::ostream* os) { *os << row.name; }

// The relief battle is a battle: entering it loads the battle screen's pictures, which need the
// display and the built game folder.
class KoujouReliefBattle : public KoujouSteps, public ::testing::WithParamInterface<ReliefRow> {
protected:
    TurnScreen screen_;
    void SetUp() override
    {
        KoujouSteps::SetUp();
        menu_ = g_CommandMenu;
        widget_ = g_ListWidget;
    }
    void TearDown() override
    {
        g_CommandMenu = menu_;
        g_ListWidget = widget_;
        KoujouSteps::TearDown();
    }
    CommandMenu menu_{};
    ListWidget widget_{};
};

// The relief army comes to the besieged castle and wins the relief battle: every unit's losses
// are taken once from its general. A besieging unit routed in the siege is dropped before the
// relief battle and hands back its loss as it goes; the other besiegers hand back what they lost
// in the siege before they are levied afresh for the relief battle, and their relief-battle
// losses at the close; the relief army, which leaves the siege when its battle is over, hands
// back its losses and its general grows as he goes. The player besieges and meets the
// defenders' relief army, or he defends and sends the relief army himself.
TEST_P(KoujouReliefBattle, LeavesNoLossUntaken)
{
    const ReliefRow& row = GetParam();
    KassenState& ks = g_KassenState;
    // The player's units are side A: the besiegers when he attacks, the castle's and then his
    // relief army's when he defends.
    const uint8_t besiegers = row.playerDefends ? KSIDE_B : KSIDE_A;
    const uint8_t castleSide = row.playerDefends ? KSIDE_A : KSIDE_B;
    const uint8_t reliefSide = castleSide;
    KassenUnit* const bes = Koujou_Units(besiegers);
    const int16_t holds = ks.unitsA[0].busho, routed = ks.unitsA[1].busho, fresh = ks.unitsA[2].busho;
    if (row.playerDefends) {
        for (int i = 0; i < 3; ++i) {
            ks.unitsB[i] = ks.unitsA[i];
            ks.unitsA[i] = KassenUnit{};
            ks.unitsA[i].busho = -1;
        }
        ks.countB = 3;
        ks.countA = 0;
        ks.playerDefends = 1;
        g_ShutsujinTable[atk].slots[0].playerDefends = 1;
        g_AppState.playerClan = def;
        g_AppState.actingClan = def;
        g_AppState.otherClan = atk;
    }
    bes[0].soldiers = 3000 - 400;
    bes[1].soldiers = 3000 - 500;
    bes[1].routed = 1;
    Unit(castleSide, defender, 1500).soldiers = 1500 - 200;
    const int16_t relief = General(def, 2000, side);
    const uint16_t reliefXp = w.general(relief).experience;

    // The relief army comes: the player meets the defenders' or sends his own.
    g_CommandWork.bushoCountA = 1;
    g_CommandWork.bushoListA[0] = relief;
    g_AppState.step = KOUJOUSTEP_RELIEF;
    Koujou_Relief_Answer(1);
    if (row.playerDefends) {
        ASSERT_EQ(g_SceneRequest.code, SCENE_INTERCEPT);
        g_SceneRequest.pending = 0;
        Senryaku_InterceptMarch_Open(100);
        g_CommandWork.bushoCountA = 1;
        g_CommandWork.bushoListA[0] = relief;
        ASSERT_EQ(Shutsujin_Register(def), 1);
        Scene_Change(SCENE_INTERCEPT_BACK);
        ASSERT_EQ(g_AppState.phase, PHASE_BATTLE) << "the besiegers stand and fight";
    }
    ASSERT_EQ(ks.relief, 1);
    ASSERT_EQ(Koujou_Count(besiegers), 2);
    EXPECT_EQ(w.general(routed).heishi, 3000 - 500);
    EXPECT_GE(w.general(routed).ryouyou, 2);

    // The relief battle's armies: the besiegers' siege losses are handed back before their levy.
    Kassen_Armies_Build(g_AppState.armySlot);
    ASSERT_EQ(Koujou_Count(reliefSide), 1);
    ASSERT_EQ(Koujou_Units(reliefSide)[0].busho, relief);
    EXPECT_EQ(w.general(holds).heishi, 3000 - 400);
    EXPECT_EQ(w.general(fresh).heishi, 3000);
    EXPECT_EQ(bes[0].soldiers, bes[0].soldiersStart);

    // The relief army wins, each side having lost some.
    KassenUnit& reliefUnit = Koujou_Units(reliefSide)[0];
    bes[0].soldiers = uint16_t(bes[0].soldiersStart - 100);
    reliefUnit.soldiers = uint16_t(reliefUnit.soldiersStart - 300);
    ks.result = row.playerDefends ? KASSENRESULT_A_WON : KASSENRESULT_B_WON;
    Scene_Change(SCENE_SIEGE_BACK);
    ASSERT_EQ(g_AppState.subStep, KOUJOUEND_HELD);
    ASSERT_EQ(Koujou_Count(castleSide), 1);
    ASSERT_EQ(Koujou_Units(castleSide)[0].busho, defender);
    EXPECT_EQ(w.general(relief).heishi, 2000 - 300);
    EXPECT_EQ(w.general(relief).experience, reliefXp + 2);

    Koujou_Close_Apply();
    EXPECT_EQ(uint8_t(w.castle(target).ownerClan), def);
    const struct {
        int16_t busho;
        uint16_t heishi;
    } after[] = {{holds, 3000 - 400 - 100}, {routed, 3000 - 500}, {fresh, 3000}, {defender, 1500 - 200}, {relief, 2000 - 300}};
    for (const auto& a : after) EXPECT_EQ(w.general(a.busho).heishi, a.heishi) << a.busho;
    EXPECT_EQ(w.general(relief).experience, reliefXp + 2);
}

INSTANTIATE_TEST_SUITE_P(PlayerSides, KoujouReliefBattle,
                         ::testing::Values(ReliefRow{"PlayerBesieges", false}, ReliefRow{"PlayerDefends", true}),
                         [](const ::testing::TestParamInfo<ReliefRow>& info) { return std::string(info.param.name); });

TEST_F(KoujouSteps, AnswersAtTheWrongStepChangeNothing)
{
    g_AppState.step = KOUJOUSTEP_COMMAND;
    Koujou_Relief_Answer(1);
    Koujou_Offer_Answer(1);
    Koujou_Hire_ConfirmStep();
    Koujou_Station_ConfirmStep();
    Koujou_Impulse_ConfirmStep();
    EXPECT_EQ(g_AppState.step, KOUJOUSTEP_COMMAND);
    EXPECT_EQ(g_SceneRequest.pending, 0);
    EXPECT_EQ(g_KassenState.koujouCommand, 0);
}

} // namespace
