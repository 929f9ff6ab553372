// Relief (後詰) in the running game of scenario 1, played on the real screens through the mouse:
// a group's attack planted in the battle entries on one of the player's castles is held, the
// siege asks after its second turn whether the player sends relief from his neighbouring
// castles, the strategy screen's army picker takes the relief generals, the relief battle is
// fought on the battle screen, and the siege closes with the outcome that battle gives.
#include "koujou_siege_run_fixture.h"

namespace {

class ReliefRun : public SiegeRun {
protected:
    // The player's generals who could come to relieve `castle`: of his clan, at one of his
    // castles on its roads, free to march.
    static std::vector<int16_t> Relievers(int16_t castle)
    {
        const uint8_t player = g_AppState.playerClan;
        std::vector<int16_t> near;
        for (const SiroLink& l : g_Siro[castle].michi) {
            if (l.neighbour >= 0 && l.neighbour < SIRO_COUNT && static_cast<uint8_t>(g_Siro[l.neighbour].ownerClan) == player)
                near.push_back(l.neighbour);
        }
        std::vector<int16_t> out;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (static_cast<uint8_t>(g.clan) != player || g.dead != 0 || g.appeared != 1 || g.ryouyou != 0 ||
                g.unplaced != 0 || g.yorioya != -1)
                continue;
            if (std::find(near.begin(), near.end(), Busho_Castle_Get(b)) != near.end()) out.push_back(b);
        }
        return out;
    }
    // Of the player's castles with generals of his own inside, the one with the most relievers
    // on its roads (his main castle only when no other has any).
    void Target_Relieved()
    {
        player = g_AppState.playerClan;
        const int16_t main = g_Daimyouke[player].honjou;
        size_t best = 0;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            if (static_cast<uint8_t>(g_Siro[c].ownerClan) != player || g_Siro[c].kakomi != 0) continue;
            if (Inside(c, static_cast<int8_t>(player)) == 0) continue;
            const size_t n = Relievers(c).size() + (c == main ? 0 : 100);
            if (Relievers(c).empty() || n <= best) continue;
            best = n;
            target = c;
        }
        ASSERT_GE(target, 0) << "no castle of the player with relievers on its roads";
    }

    static void Button_Click(int button) { Click(760, 374 + 36 * button + 10); }
    static bool PlayerTurn()
    {
        return g_AppState.phase == PHASE_BATTLE && g_AppState.step == KSUB_SIDE_A && g_AppState.subStep != KTURN_BANNER;
    }

    // The relief question answered yes by mouse: the army picker of the strategy screen opens on
    // the relievers; rows are marked from the top until one of them may lead the army, and the
    // two confirmations send them. The relief battle is deployed and, at the relief army's first
    // turn, given up: the relief army retreats and the besiegers have won the field.
    void Relieve()
    {
        const KassenState& k = g_KassenState;
        for (int i = 0; i < k.countA; ++i) sidesAtQuestion[0].push_back(k.unitsA[i].busho);
        for (int i = 0; i < k.countB; ++i) sidesAtQuestion[1].push_back(k.unitsB[i].busho);
        Press(490, 564);
        ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 0 && g_AppState.interrupt == 100; }, 400))
            << "phase " << int(g_AppState.phase) << " step " << int(g_AppState.step);
        harness::Driver_Frames(2);
        ASSERT_EQ(3, g_CommandWork.step) << "the picker lists the relievers";
        pickerList.assign(g_CommandWork.bushoListA, g_CommandWork.bushoListA + g_CommandWork.bushoCountA);
        for (int i = 0; i < g_CommandWork.bushoCountA && i < 8 && g_CommandWork.execReady != 1; ++i) {
            Click(600, 310 + 19 * i);
            harness::Driver_Frames(2);
        }
        Shot(tag + "_picker");
        ASSERT_EQ(1, g_CommandWork.execReady);
        Click(730, 494);
        harness::Driver_Frames(2);
        Shot(tag + "_picker_levies");
        Click(730, 494);
        ASSERT_TRUE(RunUntil([] { return (g_AppState.phase == PHASE_BATTLE && g_AppState.step == 22) ||
                                         (g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0); },
                             600))
            << "phase " << int(g_AppState.phase) << " step " << int(g_AppState.step);
        ASSERT_EQ(PHASE_BATTLE, g_AppState.phase) << "the besiegers meet the relief army";
        Battle_GiveUp();
    }

    // The battle's opening skipped, the wedge chosen and confirmed, each unit placed on the next
    // free slot by its marker, the placement confirmed and a detached force declined if offered.
    void Deploy()
    {
        const KassenState& k = g_KassenState;
        ASSERT_TRUE(RunUntil([] { return g_AppState.step == 22 && g_AppState.subStep == 53 && g_SceneRequest.pending == 0; }, 200));
        Shot(tag + "_battle_opening");
        Release(400, 300);
        Click(760, 294);
        Click(340, 165);
        ASSERT_EQ(24, g_AppState.step);
        ASSERT_EQ(40, g_AppState.subStep);
        int32_t hx = 0, hy = 0, bx = 0, by = 0;
        ASSERT_TRUE(Silhouette_Find(595, &hx, &hy, &bx, &by));
        for (int guard = 0; guard < 20 && g_AppState.subStep == 40; ++guard) {
            int unit = -1, slot = -1;
            for (int i = 0; i < k.countA && unit < 0; ++i)
                if (k.unitsA[i].col == 255) unit = i;
            for (int j = 0; j <= k.width + 2 && slot < 0; ++j) {
                bool taken = g_KassenPlaceCells[j][0] == 255;
                for (int i = 0; i < k.countA; ++i) taken = taken || k.unitsA[i].col == g_KassenPlaceCells[j][0];
                if (!taken) slot = j;
            }
            ASSERT_GE(unit, 0);
            ASSERT_GE(slot, 0);
            Click(100, int16_t(384 + 25 * (unit - k.listTop)));
            Click(int16_t(g_KassenPlaceCellPos[slot][0] + hx - 464), int16_t(g_KassenPlaceCellPos[slot][1] + hy - 208));
        }
        ASSERT_EQ(41, g_AppState.subStep);
        Shot(tag + "_battle_deployed");
        Click(340, 165);
        if (g_AppState.step == 24 && (g_AppState.subStep == 47 || g_AppState.subStep == 43)) Click(450, 165);
    }

    // The relief battle, reached from the siege: the player's army is side A; it is deployed
    // and, at its first turn, retreats (the other side has won the field). Back on the siege
    // screen when this returns.
    void Battle_GiveUp()
    {
        ASSERT_TRUE(RunUntil([] { return (g_AppState.phase == PHASE_BATTLE && g_AppState.step == 22) ||
                                         (g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0); },
                             600))
            << "phase " << int(g_AppState.phase) << " step " << int(g_AppState.step);
        ASSERT_EQ(PHASE_BATTLE, g_AppState.phase) << "the besiegers meet the relief army";
        const KassenState& k = g_KassenState;
        EXPECT_EQ(1, k.relief);
        for (int i = 0; i < k.countA; ++i) armyA.push_back(k.unitsA[i].busho);
        for (int i = 0; i < k.countB; ++i) armyB.push_back(k.unitsB[i].busho);
        Deploy();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(PlayerTurn, 3000)) << "step " << int(g_AppState.step);
        Shot(tag + "_battle_turn");
        Button_Click(5);
        ASSERT_EQ(KSUB_RETREAT, g_AppState.step);
        Click(340, 165);
        KassenOnScreen::Press(400, 300);
        Release(400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; }, 600))
            << "phase " << int(g_AppState.phase);
        battleResult = k.result;
    }

    std::vector<int16_t> pickerList, armyA, armyB;  // the picker's rows; the relief battle's sides
    std::vector<int16_t> sidesAtQuestion[2];        // the siege's sides when relief was asked
    uint8_t battleResult = 0;
};

// The group besieges a castle of the player that has relievers on its roads; after the second
// turn he sends one of them, the relief army retreats from the field and the castle opens to
// the besiegers.
TEST_F(ReliefRun, AGroupBesiegesAPlayersCastleTheReliefArmyIsBeatenAndTheCastleFalls)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
    Target_Relieved();
    if (HasFatalFailure()) return;
    Group_Find();
    if (HasFatalFailure()) return;
    tag = "relief";
    Group_Attack_Plant(9000);
    if (HasFatalFailure()) return;
    // The relievers as the strategy phase leaves them.
    const std::vector<int16_t> relievers = Relievers(target);
    ASSERT_FALSE(relievers.empty());
    g_Siro[target].hyourou = 30000;  // no starving before the relief comes
    Castle_Hold();
    if (HasFatalFailure()) return;
    const KassenState& k = g_KassenState;
    std::vector<int16_t> defenders;
    for (int i = 0; i < k.countA; ++i) defenders.push_back(k.unitsA[i].busho);

    Play play;
    play.relief = [this] { Relieve(); };
    const Seen seen = Siege(play);
    ASSERT_EQ(1, seen.reliefAccepted) << "turns " << seen.commandTurns << " end " << int(seen.endCode);
    EXPECT_EQ(2, seen.commandTurns) << "relief is asked after the second turn";
    // Only the relievers were offered, and the relief army is made of them.
    for (int16_t b : pickerList) EXPECT_NE(relievers.end(), std::find(relievers.begin(), relievers.end(), b)) << b;
    ASSERT_FALSE(armyA.empty());
    for (int16_t b : armyA) EXPECT_NE(pickerList.end(), std::find(pickerList.begin(), pickerList.end(), b)) << b;
    EXPECT_EQ(KASSENRESULT_B_WON, battleResult) << "the besiegers hold the field";
    // The siege closes at once: the castle opens to the besiegers, and the report names the
    // relief's defeat (the open castle's line, in its relief form, comes after the beaten
    // relief's own).
    EXPECT_EQ(KOUJOUEND_CHOICE, seen.endCode);
    EXPECT_EQ(16, seen.outcome);
    EXPECT_NE(nullptr, DrawRecord_Find(seen.outcomeScreen, u8"後詰が敗北したため開城しました"))
        << DrawRecord_Dump(seen.outcomeScreen);
    EXPECT_EQ(group, g_Siro[target].ownerGroup);
    EXPECT_NE(static_cast<int8_t>(player), g_Siro[target].ownerClan);
    EXPECT_EQ(255, g_KassenEntryTable[entry].attacker.state) << "the entry is done";
    EXPECT_EQ(0u, seen.steps.count(KOUJOUSTEP_HIRE * 1000)) << "the player hires nobody when he defends";
    // The castle's defenders came back from their parking for the report, the relief army left.
    EXPECT_EQ(sidesAtQuestion[0], seen.reportA);
    // (The besiegers fought the battle in their own order.)
    std::vector<int16_t> besiegers = sidesAtQuestion[1], after = seen.reportB;
    std::sort(besiegers.begin(), besiegers.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(besiegers, after);
    // The fates are the castle's generals'.
    for (const auto& f : seen.fates)
        EXPECT_NE(defenders.end(), std::find(defenders.begin(), defenders.end(), f.first)) << f.first;
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

// The player besieges a castle whose clan holds castles on its roads with strong armies in them:
// after the second turn that clan sends relief, the player meets it in the field and retreats
// there; the relief has won, the siege ends (outcome 10) and the castle stays its owner's.
TEST_F(ReliefRun, ThePlayersSiegeIsRelievedHeMeetsTheReliefArmyAndLoses)
{
    // A castle with a castle of its clan on its roads holding a general with an army of his own.
    auto reliefNear = [](int16_t castle, int8_t clan) {
        for (const SiroLink& l : g_Siro[castle].michi) {
            if (l.neighbour < 0 || l.neighbour >= SIRO_COUNT || g_Siro[l.neighbour].ownerClan != clan) continue;
            if (Inside(l.neighbour, clan) > 0) return true;
        }
        return false;
    };
    targetFilter = reliefNear;
    Begin(false, "gozume");
    if (HasFatalFailure()) return;
    // The clan's generals at those castles raise armies larger than the besiegers' once the
    // siege has begun, and the clan can pay their sortie.
    std::vector<int16_t> near;
    for (const SiroLink& l : g_Siro[target].michi) {
        if (l.neighbour >= 0 && l.neighbour < SIRO_COUNT && g_Siro[l.neighbour].ownerClan == int8_t(defender))
            near.push_back(l.neighbour);
    }
    std::vector<int16_t> relievers;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (g.clan == int8_t(defender) && g.appeared == 1 && g.dead == 0 && g.unplaced == 0 && g.yorioya == -1 &&
            std::find(near.begin(), near.end(), Busho_Castle_Get(b)) != near.end())
            relievers.push_back(b);
    }
    ASSERT_FALSE(relievers.empty());
    const Siro before = g_Siro[target];
    const uint8_t slot = g_AppState.armySlot;
    Play play;
    play.relief = [this] {
        EXPECT_EQ(0, g_KassenState.playerDefends);
        // 迎え撃つ: the siege's sides go to the field.
        Press(470, 520);
        Battle_GiveUp();
    };
    const Seen seen = Siege(play, [&] {
        for (int16_t b : relievers) g_Busho[b].heishi = 40000;
        g_Daimyouke[defender].shikin = 100000;
    });
    ASSERT_EQ(1, seen.reliefAccepted) << "turns " << seen.commandTurns << " end " << int(seen.endCode);
    EXPECT_EQ(2, seen.commandTurns) << "the relief comes after the second turn";
    // The relief army is made of the clan's generals from the castles on the roads.
    ASSERT_FALSE(armyB.empty());
    for (int16_t b : armyB) EXPECT_NE(relievers.end(), std::find(relievers.begin(), relievers.end(), b)) << b;
    EXPECT_EQ(KASSENRESULT_B_WON, battleResult) << "the relief army holds the field";
    EXPECT_EQ(KOUJOUEND_HELD, seen.endCode);
    EXPECT_EQ(10, seen.outcome);
    EXPECT_NE(nullptr, DrawRecord_Find(seen.outcomeScreen, u8"攻撃武将が後詰で敗北しました"))
        << DrawRecord_Dump(seen.outcomeScreen);
    // Nothing taken; the player's march is over.
    EXPECT_EQ(before.ownerClan, g_Siro[target].ownerClan);
    EXPECT_EQ(before.lord, g_Siro[target].lord);
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[slot].state) << "slot " << int(slot) << " freed";
    EXPECT_EQ(0u, seen.steps.count(KOUJOUSTEP_FATES * 1000));
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

// The second impulse of a castle starved out is fought at once and starved out in its turn: a
// castle taken by a second impulse goes straight to stationing (no further impulse), and every
// general stays there.
TEST_F(ReliefRun, ASecondImpulseTakesItsCastleAndItsArmyIsStationedThere)
{
    Begin(false, "impulse");
    if (HasFatalFailure()) return;
    std::vector<int16_t> inside;
    const Seen first = StarveOut(&inside);
    ExpectImpulse(first);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 0 && g_AppState.phase != PHASE_KASSEN_MARCHES; }, 2000))
        << "phase " << int(g_AppState.phase);
    ASSERT_EQ(PHASE_KOUJOU, g_AppState.phase) << "the second impulse's defenders hold their castle";
    const uint8_t slot = g_AppState.armySlot;
    EXPECT_GE(slot, 32);
    target = first.impulseTarget;
    defender = static_cast<uint8_t>(g_Siro[target].ownerClan);
    tag = "impulse_second";
    std::vector<int16_t> insideSecond;
    const Seen seen = StarveOut(&insideSecond);
    EXPECT_TRUE(seen.steps.count(KOUJOUSTEP_STATION * 1000)) << "stationing";
    EXPECT_EQ(0u, seen.steps.count(KOUJOUSTEP_IMPULSE * 1000)) << "no impulse from an impulse";
    ASSERT_FALSE(seen.stationed.empty());
    for (int16_t b : seen.stationed) EXPECT_EQ(target, Busho_Castle_Get(b)) << b;
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[slot].state) << "slot " << int(slot) << " freed";
    for (int i = 32; i < 64; ++i) EXPECT_NE(1, g_ShutsujinTable[player].slots[i].state) << "slot " << i;
    EXPECT_EQ(Joined(Roster_Violations()), "");
    TwoMoreTurns();
}

}  // namespace
