// Castle falls in the running game of scenario 1. The siege's closing steps run through the real
// main loop (the timed outcome report, the fates, the hire list worked by mouse); the state the
// closing starts from (the units, the castle's provisions run out) is set by hand so the outcome
// is certain. Afterwards the roster is sound and two more turns run without a diagnostic report.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "aftermath/aftermath.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "kassen_screen/kassen_run_fixture.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "turn/hantei.h"

namespace {

int CastlesOf(uint8_t clan)
{
    int n = 0;
    for (const Siro& s : g_Siro) n += s.ownerClan == static_cast<int8_t>(clan);
    return n;
}

bool InPlay(const Busho& g) { return g.appeared == 1 && g.dead == 0 && g.unplaced == 0; }

// A press and its release at one point, a frame apart.
void Tap(int32_t x, int32_t y)
{
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
    harness::Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
}

// Plays two more whole turns through the real loop: the player ends each of his command
// phases with the menu's end item and answers every question and offer; the game must make
// no report on the way and leave a sound roster.
void Turns_Two_Play()
{
    const uint8_t player = g_AppState.playerClan;
    auto calendar = [] { return g_SysData.year * 6 + g_SysData.turn; };
    const int start = calendar();
    int frames = 0, questions = 0;
    while (calendar() < start + 2 && frames < 40000 && g_AppState.topMode == TOPMODE_GAME) {
        const uint8_t phase = g_AppState.phase;
        const bool idle = g_SceneRequest.pending == 0;
        if (phase == PHASE_KOUSHIN && idle && g_AppState.subStep >= 6 && g_AppState.subStep <= 9) {
            const int32_t x = (questions++ % 2 == 0) ? 362 : 442;
            Tap(x, 323);
        } else if (phase == PHASE_KOUSHIN && idle && g_AppState.subStep == 10) {
            Tap(500, 313);
            Tap(750, 495);
        } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
            Tap(350, 320);
        } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
                   g_AppState.cpuAction == 0 && idle && g_CommandMenu.openPage == 0 &&
                   g_CommandMenu.screenOpen == 0) {
            const uint8_t item = Menu_EndItem_Get(phase);
            Tap(MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20, MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8);
        }
        if (!harness::Driver_Frame()) break;
        ++frames;
    }
    EXPECT_EQ(calendar(), start + 2) << "phase " << int(g_AppState.phase) << " acting "
                                     << int(g_AppState.actingClan);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_GAME);
    EXPECT_EQ(Joined(harness::Driver_Reports_Stop()), "");
    EXPECT_EQ(Joined(Roster_Violations()), "");
}

class CastleFallRun : public harness::ScreenTest {
protected:
    void SetUp() override { Open("aftermath_run", "aftermath"); }
    void TearDown() override
    {
        g_FrameCalls = kFrameCallsGame;
        harness::ScreenTest::TearDown();
    }
    void Shot(const std::string& name)
    {
        EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())) << name;
    }
    // A new game of scenario 1 with the first clan of the list, at its politics turn.
    void ToPolitics()
    {
        harness::Driver_Reports_Start();
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
        Click(400, 260);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        Click(200, 108);
        Click(340, 560);
        ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
        EXPECT_EQ(Joined(harness::Driver_Reports_Stop()), "");
        harness::Driver_Reports_Start();
    }
    void TwoMoreTurns() { Turns_Two_Play(); }
    static void Press(int32_t x, int32_t y) { Tap(x, y); }
    // Enters the siege screen against the castle with the player's generals on side A and the
    // listed defenders on side B.
    void EnterSiege(int16_t castle, const std::vector<int16_t>& defenders)
    {
        const uint8_t player = g_AppState.playerClan;
        g_FrameCalls.Koujou_Step_Run = Koujou_Screen_Frame;
        g_SceneRequest.code = SCENE_SIEGE;
        g_SceneRequest.pending = 1;
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; }, 400));
        KassenState& k = g_KassenState;
        std::memset(&k, 0, sizeof k);
        k.playerBattle = 1;
        k.kassenKind = KASSENKIND_SIEGE;
        k.clanAtk = player;
        k.clanDef = static_cast<uint8_t>(g_Siro[castle].ownerClan);
        k.groupAtk = -1;
        k.groupDef = -1;
        k.castle = k.castleTarget = k.castleTargetB = castle;
        k.lastTurn = 6;
        k.turn = 3;
        for (int16_t b = 0; b < BUSHO_COUNT && k.countA < 5; ++b) {
            const Busho& g = g_Busho[b];
            if (g.clan != static_cast<int8_t>(player) || !InPlay(g)) continue;
            KassenUnit& u = k.unitsA[k.countA++];
            u.busho = b;
            u.soldiersStart = 1000;
            u.soldiers = 900;
            u.morale = 80;
        }
        for (int16_t b : defenders) {
            KassenUnit& u = k.unitsB[k.countB++];
            u.busho = b;
            u.soldiersStart = 500;
            u.soldiers = 300;
            u.morale = 30;
        }
        k.commanderBushoA = k.unitsA[0].busho;
        k.commanderBushoB = k.unitsB[0].busho;
    }
};

TEST_F(CastleFallRun, ASmallClanStarvedOutOfItsOnlyCastleIsRuined)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    // A clan other than the player's with one castle, its main castle, and its head inside.
    uint8_t clan = 255;
    int16_t castle = -1;
    // One with a 譜代 group when there is one.
    for (int pass = 0; pass < 2 && clan == 255; ++pass) {
        for (int c = 0; c < CLAN_COUNT && clan == 255; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (c == player || d.gone != 0 || !Busho_IsValid(d.toushu) || !Siro_IsValid(d.honjou)) continue;
            if (CastlesOf(uint8_t(c)) != 1 || g_Siro[d.honjou].ownerClan != int8_t(c)) continue;
            int fudaiGroups = 0;
            for (const BushoGroup& g : g_BushoGroup) fudaiGroups += g.kind == GROUPKIND_FUDAI && g.masterClan == int8_t(c);
            if (pass == 0 && fudaiGroups == 0) continue;
            clan = uint8_t(c);
            castle = d.honjou;
        }
    }
    ASSERT_NE(clan, 255) << "scenario 1 has a clan with a single castle";
    std::vector<int16_t> inside{g_Daimyouke[clan].toushu};
    for (int16_t b = 0; b < BUSHO_COUNT && inside.size() < 4; ++b) {
        const Busho& g = g_Busho[b];
        if (b != inside[0] && g.clan == int8_t(clan) && InPlay(g) && g.group == -1) inside.push_back(b);
    }
    ASSERT_GE(inside.size(), 2u);
    std::vector<int16_t> fudai;
    for (int16_t g = 0; g < GROUP_COUNT; ++g)
        if (g_BushoGroup[g].kind == GROUPKIND_FUDAI && g_BushoGroup[g].masterClan == int8_t(clan)) fudai.push_back(g);
    // Ties set by hand so that the ruin has something to undo: at war with the player, a
    // military alliance with another clan and an arch-enemy a third.
    std::vector<uint8_t> others;
    for (int c = 0; c < CLAN_COUNT && others.size() < 2; ++c)
        if (c != clan && c != player && g_Daimyouke[c].gone == 0) others.push_back(uint8_t(c));
    ASSERT_EQ(others.size(), 2u);
    auto tie = [&](uint8_t other, uint8_t kind) {
        g_Daimyouke[clan].gaikou[other].kind = kind;
        g_Daimyouke[other].gaikou[clan].kind = kind;
    };
    tie(player, KANKEI_KOUSEN);
    tie(others[0], KANKEI_GUNJI);
    tie(others[1], KANKEI_SHUKUTEKI);
    EnterSiege(castle, inside);
    if (HasFatalFailure()) return;

    // The encirclement emptied the storehouse: the castle falls and the victor chooses.
    g_Siro[castle].hyourou = 0;
    g_KassenState.koujouCommand = KOUJOUCMD_HOUI;
    g_ListWidget.listSide = 6;
    g_AppState.subStep = KOUJOUEND_CHOICE;
    Koujou_Wait() = 255;
    Random_Seed(24);
    g_AppState.step = KOUJOUSTEP_REPORT;
    ASSERT_TRUE(RunUntil([] { return g_AppState.step != KOUJOUSTEP_REPORT; }, 400));
    harness::Driver_Frames(1);
    Shot("83_fate_first");
    std::vector<std::pair<int16_t, int>> fates;
    for (int i = 0; i < g_ClanLists.bushoUsableCount; ++i)
        fates.emplace_back(int16_t(g_ClanLists.bushoUsable[i]), int(g_ClanLists.bushoMark[i]));
    std::vector<int16_t> hireable(g_CommandWork.bushoListA, g_CommandWork.bushoListA + g_CommandWork.bushoCountA);
    ASSERT_TRUE(RunUntil([] { return g_AppState.step != KOUJOUSTEP_FATES; }, 2000));
    harness::Driver_Frames(1);
    Shot("87_hire");
    std::string what;
    for (auto& f : fates) what += std::to_string(f.first) + ":" + std::to_string(f.second) + " ";
    what += "| hire ";
    for (int16_t h : hireable) what += std::to_string(h) + " ";
    ASSERT_EQ(KOUJOUSTEP_HIRE, g_AppState.step) << what;
    ASSERT_GE(hireable.size(), 1u) << what;
    for (auto& f : fates) {
        EXPECT_TRUE(f.second == FATE_WITHDREW || f.second == FATE_OUT_OF_SERVICE) << what;
        EXPECT_EQ(std::count(hireable.begin(), hireable.end(), f.first), 0) << what;
    }
    EXPECT_EQ(fates.size() + hireable.size(), inside.size()) << what;

    // The hire list: the row marked, then 決定.
    Click(300, 136 + 5);
    EXPECT_EQ(1, int(g_CommandWork.marks[0]));
    Click(487, 400);
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == KOUJOUSTEP_STATION; }, 100)) << int(g_AppState.step);
    harness::Driver_Frames(1);
    Shot("86_station_after_hire");
    const Busho& hired = g_Busho[hireable[0]];
    EXPECT_EQ(hired.clan, int8_t(player));
    EXPECT_NE(hired.post, POST_NONE);
    EXPECT_GT(hired.stipend, 0);
    EXPECT_EQ(hired.stationCastle, g_Daimyouke[player].honjou);
    EXPECT_EQ(g_Siro[castle].ownerClan, int8_t(player));
    EXPECT_EQ(CastlesOf(clan), 0);
    // Those not taken went their ways: none serves the player.
    for (size_t i = 1; i < hireable.size(); ++i) EXPECT_NE(g_Busho[hireable[i]].clan, int8_t(player)) << what;
    const Daimyouke& ruined = g_Daimyouke[clan];
    EXPECT_GT(ruined.honjouLostTurns, 0);
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (c == clan) continue;
        const uint8_t kind = ruined.gaikou[c].kind;
        EXPECT_TRUE(kind == KANKEI_NASHI || kind == KANKEI_SHUKUTEKI) << c << " " << int(kind);
        EXPECT_EQ(g_Daimyouke[c].gaikou[clan].kind, c == others[1] ? KANKEI_SHUKUTEKI : KANKEI_NASHI) << c;
    }
    EXPECT_EQ(ruined.gaikou[others[1]].kind, KANKEI_SHUKUTEKI);
    for (int16_t g : fudai) {
        EXPECT_EQ(g_BushoGroup[g].kind, GROUPKIND_GOUZOKU) << g;
        EXPECT_EQ(g_BushoGroup[g].masterClan, -1) << g;
    }
    EXPECT_EQ(Joined(Roster_Violations()), "");

    // The stationing list's 決定 leaves the siege for the map; the game goes on.
    Click(487, 400);
    g_FrameCalls = kFrameCallsGame;
    TwoMoreTurns();
}

TEST_F(CastleFallRun, ComputerClansLoseACastleAndAFieldBattle)
{
    ToPolitics();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    // Two computer clans with two castles or more each; the defender's castle is not his main one.
    uint8_t atk = 255, def = 255;
    int16_t target = -1;
    for (int c = 0; c < CLAN_COUNT && def == 255; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (c == player || d.gone != 0 || !Busho_IsValid(d.toushu) || CastlesOf(uint8_t(c)) < 2) continue;
        if (atk == 255) {
            atk = uint8_t(c);
            continue;
        }
        for (int16_t s = 0; s < SIRO_COUNT && target < 0; ++s)
            if (g_Siro[s].ownerClan == int8_t(c) && s != d.honjou && Busho_IsValid(g_Siro[s].lord)) target = s;
        if (target >= 0) def = uint8_t(c);
    }
    ASSERT_NE(def, 255);
    auto generals = [](uint8_t clan, size_t n) {
        std::vector<int16_t> out;
        for (int16_t b = 0; b < BUSHO_COUNT && out.size() < n; ++b)
            if (g_Busho[b].clan == int8_t(clan) && InPlay(g_Busho[b])) out.push_back(b);
        return out;
    };
    Random_Seed(24);

    // The siege, closed as the computer closes it: the castle fell and the victor chose.
    KassenState& k = g_KassenState;
    std::memset(&k, 0, sizeof k);
    k.kassenKind = KASSENKIND_SIEGE;
    k.clanAtk = atk;
    k.clanDef = def;
    k.groupAtk = k.groupDef = -1;
    k.castle = k.castleTarget = k.castleTargetB = target;
    k.lastTurn = 6;
    k.turn = 3;
    for (int16_t b : generals(atk, 3)) {
        KassenUnit& u = k.unitsA[k.countA++];
        u.busho = b;
        u.soldiersStart = 1000;
        u.soldiers = 900;
    }
    KassenUnit& lordUnit = k.unitsB[k.countB++];
    lordUnit.busho = g_Siro[target].lord;
    lordUnit.soldiersStart = 500;
    lordUnit.soldiers = 200;
    k.commanderBushoA = k.unitsA[0].busho;
    k.commanderBushoB = lordUnit.busho;
    g_Siro[target].hyourou = 0;
    g_AppState.subStep = KOUJOUEND_CHOICE;
    Koujou_Auto_Close();
    EXPECT_EQ(g_Siro[target].ownerClan, int8_t(atk));
    EXPECT_EQ(Joined(Roster_Violations()), "");

    // A field battle the attacker loses: his losses go back to his general's levy castle and
    // the two clans are at war with a lower relation value.
    int16_t levyCastle = -1;
    for (int16_t s = 0; s < SIRO_COUNT && levyCastle < 0; ++s)
        if (g_Siro[s].ownerClan == int8_t(atk)) levyCastle = s;
    ASSERT_GE(levyCastle, 0);
    GaikouEntry& ab = g_Daimyouke[atk].gaikou[def];
    GaikouEntry& ba = g_Daimyouke[def].gaikou[atk];
    ab.kind = ba.kind = KANKEI_NASHI;
    ab.turns = ba.turns = 0;
    ab.kankei = ba.kankei = 40;
    std::memset(&k, 0, sizeof k);
    k.kassenKind = KASSENKIND_FIELD;
    k.clanAtk = atk;
    k.clanDef = def;
    k.groupAtk = k.groupDef = -1;
    k.castle = -1;
    const std::vector<int16_t> loser = generals(atk, 1), winner = generals(def, 1);
    ASSERT_EQ(loser.size(), 1u);
    ASSERT_EQ(winner.size(), 1u);
    Busho& g = g_Busho[loser[0]];
    for (BushoLevy& l : g.levy) l = {-1, 0};
    g.levy[1] = {levyCastle, 600};
    g_Siro[levyCastle].nouhei = 800;
    KassenUnit& lost = k.unitsA[k.countA++];
    lost.busho = loser[0];
    lost.soldiersStart = 600;
    lost.soldiers = 100;
    lost.routed = 1;
    KassenUnit& won = k.unitsB[k.countB++];
    won.busho = winner[0];
    won.soldiersStart = 600;
    won.soldiers = 550;
    Kassen_Result_Apply();
    EXPECT_LT(g_Siro[levyCastle].nouhei, 800);
    EXPECT_EQ(ab.kind, KANKEI_KOUSEN);
    EXPECT_EQ(ba.kind, KANKEI_KOUSEN);
    EXPECT_LT(ab.kankei, 40);
    EXPECT_EQ(Joined(Roster_Violations()), "");

    TwoMoreTurns();
}


// The player's own march, queued on the strategy screen, meets the defenders in the field, fights
// (a charge and gunfire among its orders) and retreats: the aftermath of the lost battle runs as
// the game runs it.
class LostFieldRun : public KassenOnScreen {
protected:
    void SetUp() override { Open("aftermath_run", "aftermath"); }
};

// The world of the battle is the test's own: the road the march takes is level ground, the two
// staffs are equally wise, every turn is dry until the gunner has fired, and one seed draws the
// battle.
TEST_F(LostFieldRun, TheMarchRetreatsItsLossesGoBackToTheLevyCastlesAndRelationsFall)
{
    StartToStrategy();
    if (HasFatalFailure()) return;
    harness::Driver_Reports_Start();
    const uint8_t player = g_AppState.playerClan;
    const int16_t target = March_Queue(8, true);
    ASSERT_GE(target, 0) << "no march queued";
    const uint8_t enemy = uint8_t(Clan_Index(g_Siro[target].ownerClan));
    ASSERT_LT(enemy, CLAN_COUNT);
    const Shutsujin march = g_ShutsujinTable[player].slots[0];
    ASSERT_EQ(1, march.state);
    // Four times the garrison: the defenders judge themselves strong enough to meet the march in
    // the field rather than stand a siege.
    Garrison_Double(target);
    Garrison_Double(target);
    Road_Level(target, march.originCastle);
    ASSERT_TRUE(March_ToBattle(2)) << int(g_AppState.phase) << " " << int(g_AppState.step);
    KassenState& k = g_KassenState;
    ASSERT_EQ(KASSENKIND_FIELD, k.kassenKind);
    ASSERT_EQ(player, k.clanAtk);
    ASSERT_EQ(enemy, k.clanDef);
    ASSERT_EQ(CHIKEI_HEIYA, k.terrain);
    Staffs_Even();
    if (HasFatalFailure()) return;
    // The two clans without a tie before the battle.
    GaikouEntry& ad = g_Daimyouke[player].gaikou[enemy];
    GaikouEntry& da = g_Daimyouke[enemy].gaikou[player];
    ad.kind = da.kind = KANKEI_NASHI;
    ad.turns = da.turns = 0;
    ad.kankei = da.kankei = 40;
    // Every marcher levies part of his men from a castle of the player's (the march command
    // gives levy castles only to castle lords).
    int16_t levyCastle = -1;
    for (int16_t c = 0; c < SIRO_COUNT && levyCastle < 0; ++c)
        if (g_Siro[c].ownerClan == int8_t(player) && g_Siro[c].nouhei > 0) levyCastle = c;
    ASSERT_GE(levyCastle, 0);
    for (uint8_t i = 0; i < k.countA; ++i) {
        Busho& g = g_Busho[k.unitsA[i].busho];
        if (!Siro_IsValid(g.levy[1].siro)) g.levy[1] = {levyCastle, 300};
    }
    Deploy_Through("lost_", false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerTurn, 3000)) << int(g_AppState.step);
    // The strongest unit on the field is given guns (scenario 1 has none yet): it leads the
    // march into the fight, where a target comes within range.
    int16_t gunner = -1;
    uint16_t most = 0;
    for (uint8_t i = 0; i < k.countA; ++i) {
        if (!Ready(i) || k.unitsA[i].soldiers <= most) continue;
        most = k.unitsA[i].soldiers;
        gunner = k.unitsA[i].busho;
    }
    ASSERT_TRUE(Busho_IsValid(gunner));
    g_Busho[gunner].teppou = 400;

    // Forward: a unit with an enemy straight ahead charges once, the gunner fires once when it is
    // offered (out of the rain, a target in range), the others advance or hold, until the march
    // has charged, fired and lost men.
    bool charged = false, fired = false;
    auto lost = [&k] {
        for (uint8_t i = 0; i < k.countA; ++i)
            if (k.unitsA[i].soldiers < k.unitsA[i].soldiersStart) return true;
        return false;
    };
    for (int turn = 0; turn < 16 && !(charged && fired && lost()) && PlayerTurn(); ++turn) {
        // Until the gunner has fired, the turn is dry: the weather of a turn is drawn, and the
        // draws of a game where the computer clans act give rain where the gunfire is wanted.
        if (!fired) k.weather = TENKOU_HARE;
        std::vector<bool> skip(k.countA, false);
        for (int order = 0; order < k.countA && PlayerTurn(); ++order) {
            uint8_t pick = 255;
            for (uint8_t i = 0; i < k.countA && pick == 255; ++i)
                if (Ready(i) && !skip[i]) pick = i;
            if (pick == 255) break;
            skip[pick] = true;
            Unit_Click(pick);
            if (k.selectedUnit != pick) continue;  // (a figure hidden behind another's)
            const bool isGunner = k.unitsA[pick].busho == gunner;
            uint8_t item = 255;
            if (!charged && k.buttons[KASSEN_BTN_FIELD_ITEM + 1].state == 1) item = KASSEN_BTN_FIELD_ITEM + 1;
            else if (!fired && isGunner && k.buttons[KASSEN_BTN_FIELD_ITEM + 2].state == 1) item = KASSEN_BTN_FIELD_ITEM + 2;
            else if (k.buttons[KASSEN_BTN_FIELD_ITEM + 3].state == 1) item = KASSEN_BTN_FIELD_ITEM + 3;
            if (item == 255) {
                RightClick(400, 300);
                continue;
            }
            Item_Click(item);
            if (g_AppState.step == 35) harness::Driver_Frames(2);
            if (g_AppState.step == 35 && g_AppState.subStep == KTURN_TARGET_PICK) {
                uint8_t t = 255;
                for (uint8_t j = 0; j < k.countB && t == 255; ++j)
                    if (g_CommandWork.bushoListA[j] == 1) t = j;
                ASSERT_NE(255, t);
                int16_t x = 0, y = 0;
                Figure_Point(k.unitsB[t], &x, &y);
                Click(x, y);
            }
            ASSERT_EQ(KSUB_ACTION, g_AppState.step) << "order " << int(item);
            if (item == KASSEN_BTN_FIELD_ITEM + 1 || item == KASSEN_BTN_FIELD_ITEM + 2) {
                const bool charge = item == KASSEN_BTN_FIELD_ITEM + 1;
                EXPECT_EQ(charge ? KASSENCMD_CHARGE : KASSENCMD_GUNFIRE, k.unitsA[pick].command);
                (charge ? charged : fired) = true;
                harness::Driver_Frames(20);
                Shot(charge ? "lost_charge" : "lost_gunfire");
            }
            Order_Finish();
        }
        if (PlayerTurn() && !(charged && fired && lost())) EndTurn(!fired);
    }
    EXPECT_TRUE(charged) << "a charge was ordered";
    EXPECT_TRUE(fired) << "gunfire was ordered (a dry turn with a target in range)";
    ASSERT_TRUE(lost()) << "the march has lost men";

    // The levy castles of the units that lost men, as they stand before the retreat.
    std::map<int16_t, uint16_t> levy;
    for (uint8_t i = 0; i < k.countA; ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.soldiers >= u.soldiersStart || !Busho_IsValid(u.busho)) continue;
        for (int slot : {1, 2, 3, 5}) {
            const BushoLevy& l = g_Busho[u.busho].levy[slot];
            if (Siro_IsValid(l.siro) && l.heishi > 0) levy[l.siro] = g_Siro[l.siro].nouhei;
        }
    }
    ASSERT_FALSE(levy.empty()) << "a unit that lost men levied from a castle";

    // The retreat (unless the defenders have already won): side B wins, the march is closed.
    if (PlayerTurn()) {
        Button_Click(5);
        ASSERT_EQ(KSUB_RETREAT, g_AppState.step);
        Click(340, 165);
        ASSERT_EQ(KSUB_MESSAGE, g_AppState.step);
        Shot("lost_retreat");
        Press(400, 300);
        Release(400, 300);
    }
    EXPECT_EQ(KASSENRESULT_B_WON, k.result);
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_BATTLE; }, 400)) << int(g_AppState.step);
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[0].state);
    // Each loses its share (a share below one man is nothing), together they lose men.
    int32_t before = 0, after = 0;
    for (const auto& [castle, nouhei] : levy) {
        EXPECT_LE(g_Siro[castle].nouhei, nouhei) << "levy castle " << castle;
        before += nouhei;
        after += g_Siro[castle].nouhei;
    }
    EXPECT_LT(after, before) << "the losses went back to the levy castles";
    EXPECT_EQ(KANKEI_KOUSEN, ad.kind);
    EXPECT_EQ(KANKEI_KOUSEN, da.kind);
    EXPECT_LT(ad.kankei, 40);
    EXPECT_EQ(Joined(Roster_Violations()), "");
    Shot("lost_after");

    Turns_Two_Play();
}

}  // namespace
