// The turn driver: the phases of a turn in order, the clans acting in the order of each phase,
// the blocking of the clan advance, and the work done when a phase closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "gaikou/gaikou.h"
#include "harness/update_answers.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "tables/turn_order.h"
#include "turn/hantei.h"
#include "turn/koushin.h"
#include "turn/phase_close.h"
#include "turn/turn_driver.h"
#include "turn_screen.h"

namespace {

// Five clans on six provinces; clan `player` is the player's.
struct TurnWorld : FixtureWorld {
    // screen is only held by the world, and no code shown here uses it; clans[i] and castles[i]
    // are filled together in the loop below, so clans[i] was added holding castles[i].
    TurnScreen screen;
    std::vector<uint8_t> clans;
    std::vector<int16_t> castles;
    // 255 stands for no player; a negative playerIndex keeps it, so TurnWorld(-1) is a world of
    // computer clans only.
    uint8_t player = 255;
    explicit TurnWorld(int playerIndex = 0)
    {
        // Each pass adds castle i in province 2 + 3 i (2, 5, 8, 11, 14), a clan holding it, sets
        // the clan's yotsugi[0] to its toushu, and adds one general of the clan, so every clan has
        // a castle, a head and one retainer.
        for (int i = 0; i < 5; ++i) {
            const int16_t c = AddCastle(static_cast<uint8_t>(2 + 3 * i), "城");
            castles.push_back(c);
            clans.push_back(AddClan("家", c));
            clan(clans.back()).yotsugi[0] = clan(clans.back()).toushu;
            AddGeneral(clans.back(), "家", "臣");
        }
        // The roads form a chain 0-1-2-3-4, so castle 0 reaches castle 4 only through the three
        // between them.
        for (size_t i = 1; i < castles.size(); ++i) Road(castles[i - 1], castles[i]);
        player = playerIndex >= 0 ? clans[playerIndex] : 255;
        // These globals outlive a test, so each world sets the ones the driver reads: game mode,
        // player clan, no computer action or pause pending, no player battle or scene request, a
        // zeroed command menu with hoverItem 255, zeroed rule options, and fresh update and
        // judgement machines.
        g_AppState.topMode = TOPMODE_GAME;
        g_AppState.playerClan = player;
        g_AppState.cpuAction = 0;
        g_AppState.pause = 0;
        g_KassenState.playerBattle = 0;
        g_SceneRequest.pending = 0;
        std::memset(&g_CommandMenu, 0, sizeof g_CommandMenu);
        g_CommandMenu.hoverItem = 255;
        std::memset(&g_RuleOptions, 0, sizeof g_RuleOptions);
        Koushin_Machine_Reset();
        Hantei_Machine_Reset();
    }
};

// Lists the clans of the current turn order up to the first entry whose clan is 255, which ends
// the list; a fresh order of this world gives five clans.
std::vector<int> Order()
{
    std::vector<int> out;
    for (const TurnOrderEntry& e : g_TurnOrder.entries) {
        if (e.clan == 255) break;
        out.push_back(e.clan);
    }
    return out;
}

// One frame of the phase as the frame dispatch runs it; the player chooses the end item of
// the phase's menu as soon as his turn comes and lets what a computer clan's envoy puts to
// him go by unanswered; a battle between computer clans is fought as the battle frame does.
void Frame_Step()
{
    // While a computer clan's proposal waits on the player, the exchange is closed unanswered and
    // the frame ends there with the clock moved on, so the phase itself is not driven in that
    // frame.
    if (harness::Gaikou_Proposal_Waits()) {
        Gaikou_Exchange_Close();
        Headless_Clock_Advance(32);
        return;
    }
    // Phases with their own frame routine run it; any other phase goes through the turn driver
    // below.
    switch (g_AppState.phase) {
    case PHASE_KOUSHIN: Koushin_Step_Run(); break;
    // Kind 1 runs Kassen_Auto_Frame and kind 2 Koujou_Auto_Frame; any other kind leaves the battle
    // frame doing nothing but moving the clock.
    case PHASE_BATTLE:
        if (g_KassenState.kassenKind == 1) Kassen_Auto_Frame();
        else if (g_KassenState.kassenKind == 2) Koujou_Auto_Frame();
        break;
    case PHASE_KOUJOU: Koujou_Step_Run(); break;
    case PHASE_KASSEN_START: Kassen_Sounds_Load(); break;
    case PHASE_HANTEI: Hantei_Phase_Run(); break;
    default:
        // In a command phase (PHASE_SEIJI to PHASE_SENRYAKU) the player's own turn is ended at
        // once with Turn_Clan_Advance, as the end item does; computer turns, and every phase when
        // there is no player, go to Turn_Phase_Drive.
        if (g_AppState.phase >= PHASE_SEIJI && g_AppState.phase <= PHASE_SENRYAKU &&
            g_AppState.actingClan == g_AppState.playerClan && g_AppState.playerClan != 255) {
            Turn_Clan_Advance();
        } else {
            Turn_Phase_Drive();
        }
        break;
    }
    // Every frame moves the headless clock by 32, so waits timed on the clock end after a bounded
    // number of frames.
    Headless_Clock_Advance(32);
}

// One (phase, acting clan) pair; the defaulted == lets the test drop a repeat of the same clan
// acting over several frames.
struct Acting {
    int phase;
    int clan;
    bool operator==(const Acting&) const = default;
};

}  // namespace

// Runs at most 400 frames from the update phase, recording each phase as it begins and, for each
// command phase, the order built as it opens; the loop stops once the judgement phase reaches
// HANTEI_NOTHING.
TEST(TurnCycle, PhasesFollowInOrderAndEveryClanActsOnceInTheOrderOfItsPhase)
{
    TurnWorld w;
    g_AppState.phase = PHASE_KOUSHIN;
    g_SoundState.enabled = 0;

    std::vector<int> phases;
    std::vector<Acting> acting;
    std::vector<std::vector<int>> orders;  // the order of each command phase as it opens
    int lastPhase = -1;
    for (int i = 0; i < 400; ++i) {
        const int phase = g_AppState.phase;
        if (phase != lastPhase) {
            phases.push_back(phase);
            // The order is read on the first frame of the phase, so orders[p] is the order the
            // clans of phase 5 + p must follow.
            if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU) orders.push_back(Order());
            lastPhase = phase;
        }
        // The player answering a computer clan's envoy is not his turn.
        if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan != 255 &&
            g_AppState.cpuAction == 0) {
            const Acting a{phase, g_AppState.actingClan};
            // A clan acting again after another clan would be recorded twice and fail the
            // distinctness check below.
            if (acting.empty() || !(acting.back() == a)) acting.push_back(a);
        }
        if (phase == PHASE_HANTEI && g_AppState.subStep == HANTEI_NOTHING) break;
        Frame_Step();
    }
    // PHASE_KOUSHIN is 4, the four command phases 5 to 8 follow, then 20, 10, 11 and finally the
    // judgement step 105.
    EXPECT_EQ(phases, (std::vector<int>{4, 5, 6, 7, 8, 20, 10, 11, 105}));
    ASSERT_EQ(orders.size(), 4u);
    // For each command phase the clans seen acting must match its order exactly; sorting and then
    // adjacent_find checks that the five are distinct, so each clan acted once.
    for (size_t p = 0; p < 4; ++p) {
        std::vector<int> seen;
        for (const Acting& a : acting) {
            if (a.phase == (int)(5 + p)) seen.push_back(a.clan);
        }
        EXPECT_EQ(seen, orders[p]) << "phase " << 5 + p;
        std::vector<int> sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.size(), 5u);
        EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    }
    EXPECT_EQ(g_AppState.step, 105);
    EXPECT_EQ(g_AppState.otherClan, 255);
}

// The player's entry is moved to the front so his turn opens the politics phase.
TEST(TurnCycle, ThePlayerFirstHoldsTheDriverUntilTheEndItem)
{
    TurnWorld w;
    g_AppState.phase = PHASE_SEIJI;
    TurnOrder_Build(PHASE_SEIJI);
    // Make the player first in the order.
    auto& e = g_TurnOrder.entries;
    for (int i = 0; i < 5; ++i) {
        if (e[i].clan == w.player) std::swap(e[0], e[i]);
    }
    g_AppState.actingClan = w.player;
    // otherClan is set to 7 only so that the drive's reset of it to 255 shows.
    g_AppState.otherClan = 7;
    // Ten drives leave the player acting: the driver does not end the player's turn itself, it
    // only clears playerAnswer and otherClan.
    for (int i = 0; i < 10; ++i) Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.actingClan, w.player);
    EXPECT_EQ(g_AppState.playerAnswer, 0);
    EXPECT_EQ(g_AppState.otherClan, 255);

    // A computer clan waiting for the player's answer blocks the end item.
    g_AppState.cpuAction = 1;
    // With cpuAction set, and again with playerBattle set, the advance leaves the player acting
    // and his entry not marked acted.
    Turn_Clan_Advance();
    EXPECT_EQ(g_AppState.actingClan, w.player);
    EXPECT_EQ(e[0].acted, 0);
    g_AppState.cpuAction = 0;
    g_KassenState.playerBattle = 1;
    Turn_Clan_Advance();
    EXPECT_EQ(g_AppState.actingClan, w.player);
    g_KassenState.playerBattle = 0;

    // With both cleared the advance marks the player's entry acted, hands the turn to the second
    // entry, sets playerAnswer to 1, leaves siroListB[0] at -1 and lights the new acting clan's
    // provinces.
    Turn_Clan_Advance();
    EXPECT_EQ(e[0].acted, 1);
    EXPECT_EQ(g_AppState.actingClan, e[1].clan);
    EXPECT_EQ(g_AppState.playerAnswer, 1);
    const int16_t listB0 = g_CommandWork.siroListB[0];
    EXPECT_EQ(listB0, -1);
    EXPECT_GT(g_MapView.kuniCount, 0) << "the acting clan's provinces are lit";
    Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.actingClan, e[2].clan) << "a computer turn of the politics phase takes one frame";
}

TEST(TurnCycle, AnOpenScreenHoldsTheComputerClansDiplomacy)
{
    TurnWorld w;
    g_AppState.phase = PHASE_GAIKOU;
    TurnOrder_Build(PHASE_GAIKOU);
    auto& e = g_TurnOrder.entries;
    // The player's entry is moved to the last slot, so the first two entries are computer clans
    // whose diplomacy turns can be watched.
    for (int i = 0; i < 5; ++i) {
        if (e[i].clan == w.player) std::swap(e[4], e[i]);
    }
    g_AppState.actingClan = e[0].clan;
    g_CommandMenu.screenOpen = 1;
    // While a screen is open five drives do not move the turn from the first clan; one drive after
    // it closes hands the turn to the second.
    for (int i = 0; i < 5; ++i) Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.actingClan, e[0].clan);
    g_CommandMenu.screenOpen = 0;
    Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.actingClan, e[1].clan);
}

TEST(TurnCycle, TheLastClanClosesThePhaseAndOpensTheNextInTheSameCall)
{
    // Each command phase and the phase that follows it: 5 to 6, 6 to 7, 7 to 8, and 8 to 20.
    struct Case {
        uint8_t phase, next;
    } cases[] = {{5, 6}, {6, 7}, {7, 8}, {8, 20}};
    for (const Case& c : cases) {
        TurnWorld w(-1);
        g_AppState.phase = c.phase;
        TurnOrder_Build(c.phase);
        // Four entries marked acted leave only the last clan, so its advance is the one that
        // closes the phase.
        for (int i = 0; i < 4; ++i) g_TurnOrder.entries[i].acted = 1;
        g_AppState.actingClan = g_TurnOrder.entries[4].clan;
        // interrupt 3 and zeroed kuniColumns make the clearing and the 255 written by the close of
        // phase 7 visible.
        g_AppState.interrupt = 3;
        g_AppState.cpuAction = 0;
        std::memset(g_CommandWork.kuniColumns, 0, sizeof g_CommandWork.kuniColumns);
        // One call closes the phase and builds the next one's order, whose first clan acts and
        // whose entries are not yet acted.
        Turn_Clan_Advance();
        EXPECT_EQ(g_AppState.phase, c.next);
        EXPECT_EQ(g_AppState.actingClan, g_TurnOrder.entries[0].clan);
        EXPECT_EQ(g_TurnOrder.entries[0].acted, 0) << "a fresh order";
        EXPECT_EQ(Order().size(), 5u);
        if (c.phase == 7) {
            EXPECT_EQ(g_AppState.interrupt, 0);
            EXPECT_EQ(g_CommandWork.kuniColumns[64][3], 255);
        }
        // The close of phase 8 also resets the battle bookkeeping: battleSource 0, phaseCounter -1
        // and armySlot 255.
        if (c.phase == 8) {
            EXPECT_EQ(g_AppState.battleSource, 0);
            EXPECT_EQ(g_AppState.phaseCounter, -1);
            EXPECT_EQ(g_AppState.armySlot, 255);
        }
    }
}

TEST(TurnCycle, BattlePhasesHandTheTurnToTheClansOfTheBattleOrder)
{
    TurnWorld w(-1);
    Shutsujin_Tables_Clear();  // no march queued: the phases only hand the turn on
    g_AppState.phase = PHASE_KASSEN_GROUPS;
    // The battle phases use the order already built; here that of the strategy phase, whose first
    // clan is the one expected to act.
    TurnOrder_Build(PHASE_SENRYAKU);
    g_AppState.battleSource = 0;
    const int first = g_TurnOrder.entries[0].clan;
    Turn_Phase_Drive();
    // The first drive stays in PHASE_KASSEN_GROUPS with no acting clan; the second moves on to
    // PHASE_KASSEN_MARCHES.
    EXPECT_EQ(g_AppState.actingClan, 255) << "phase 10 belongs to no clan";
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_GROUPS);
    Turn_Phase_Drive();
    ASSERT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
    Turn_Phase_Drive();  // the end mark is marked, the first clan acts
    EXPECT_EQ(g_AppState.actingClan, first);
    // At most ten more drives: with nothing queued each clan passes its turn, and the phase ends
    // in PHASE_HANTEI at step 105, sub-step 0.
    for (int i = 0; i < 10 && g_AppState.phase == PHASE_KASSEN_MARCHES; ++i) Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.phase, PHASE_HANTEI);
    EXPECT_EQ(g_AppState.step, 105);
    EXPECT_EQ(g_AppState.subStep, 0);
}

TEST(TurnCycle, ClanKuniHighlight)
{
    TurnWorld w;
    // clans[1] already holds a castle in province 5 (2 + 3 x 1); this adds one in province 20.
    const int16_t extra = w.AddCastle(20, "出城");
    w.Own(extra, w.clans[1]);
    // The list holds the provinces of the clan's castles in castle order, 5 then 20, and ends with
    // 255; clan 255 lights none.
    Map_ClanKuni_Highlight(w.clans[1]);
    ASSERT_EQ(g_MapView.kuniCount, 2);
    EXPECT_EQ(g_MapView.kuniList[0], 5);
    EXPECT_EQ(g_MapView.kuniList[1], 20);
    EXPECT_EQ(g_MapView.kuniList[2], 255);
    Map_ClanKuni_Highlight(255);
    EXPECT_EQ(g_MapView.kuniCount, 0);
}

TEST(TurnCycle, SeveralTurnsOfComputerClansKeepTheWorldConsistent)
{
    TurnWorld w;
    // A gentry group whose head has no clan holds a fort in province 40, so the turns also run
    // over a castle outside every clan.
    const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "土豪", w.AddGeneral(255, "土", "豪"));
    const int16_t fort = w.AddCastle(40, "砦");
    w.Own(fort, 255, w.group(group).head, group);
    w.castle(fort).lordClass = 7;
    g_AppState.phase = PHASE_KOUSHIN;
    g_SoundState.enabled = 0;
    const uint16_t year = g_SysData.year;
    const uint8_t turn = g_SysData.turn;
    ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

    int turns = 0;
    // Weather, uprisings and the other world events hold their messages for a while.
    for (int i = 0; i < 12000 && turns < 7; ++i) {
        const int before = g_AppState.phase;
        Frame_Step();
        if (before == PHASE_HANTEI && g_AppState.phase == PHASE_KOUSHIN) ++turns;
        ASSERT_EQ(g_AppState.topMode, TOPMODE_GAME) << "the game went on";
    }
    EXPECT_EQ(turns, 7);
    // Six turns make a year, so seven turns from turn 2 end at turn 3 of the next year: 1 x 6 + 3
    // - 2 = 7.
    EXPECT_EQ((g_SysData.year - year) * 6 + g_SysData.turn - turn, 7);
    EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    // Each clan holds the one castle of its province, so it rules that province; the gentry's
    // fort and every province without castles have no ruler.
    uint8_t ruler[KUNI_COUNT];
    // Provinces start with no ruler, then each clan's castle names its clan ruler of that castle's
    // province.
    std::fill(ruler, ruler + KUNI_COUNT, CLAN_NONE);
    for (size_t i = 0; i < w.castles.size(); ++i) {
        ruler[w.castle(w.castles[i]).kuni] = (uint8_t)Clan_Index(w.castle(w.castles[i]).ownerClan);
    }
    for (int k = 0; k < KUNI_COUNT; ++k) {
        EXPECT_EQ(Clan_Index(w.kuni(k).shihai), ruler[k]) << "province " << k;
    }
    EXPECT_EQ(ruler[2], w.clans[0]);
    for (int c : w.clans) EXPECT_EQ(w.clan(c).gone, 0);
    EXPECT_LE(w.castle(fort).level, w.castle(fort).levelMax);
}

// ---- the phase-close work -------------------------------------------------------------

TEST(PhaseClose, ObjectiveValidity)
{
    TurnWorld w;
    // Each case sets me's relation toward them and asks whether them's castle is a valid objective
    // for me.
    const uint8_t me = w.clans[0], them = w.clans[1];
    const int16_t target = w.castles[1];
    const int16_t empty = w.AddCastle(60, "空");
    const int16_t ronin = w.AddGeneral(255, "牢", "人");
    const int16_t free = w.AddCastle(61, "野");
    w.castle(free).lord = ronin;
    struct Case {
        uint8_t kind, turns;
        int valid;
    } cases[] = {
        {KANKEI_NASHI, 0, 1}, {KANKEI_KOUSEN, 0, 1}, {KANKEI_SHUKUTEKI, 0, 1},
        {KANKEI_KOUSEN, 2, 0},  // a running relation counter drops it even at war
        {KANKEI_FUSEN, 0, 0},   {KANKEI_GUNJI, 0, 0}, {KANKEI_JUUZOKU, 0, 0},
    };
    for (const Case& c : cases) {
        w.clan(me).gaikou[them].kind = c.kind;
        w.clan(me).gaikou[them].turns = c.turns;
        EXPECT_EQ(WarPlan_Objective_Valid(me, target), c.valid) << int(c.kind) << "/" << int(c.turns);
    }
    EXPECT_EQ(WarPlan_Objective_Valid(me, empty), 1) << "no lord";
    EXPECT_EQ(WarPlan_Objective_Valid(me, free), 1) << "a lord without clan";
    EXPECT_EQ(WarPlan_Objective_Valid(me, w.castles[0]), 0) << "its own castle";
    // 600 is outside the castle table, which makes the objective invalid.
    EXPECT_EQ(WarPlan_Objective_Valid(me, 600), 0) << "no such castle";

    Daimyouke& d = w.clan(me);
    // All seven slots are emptied first so that only the three set below are pruned.
    for (int i = 0; i < 7; ++i) d.mokuhyouJou[i] = d.shuuketsuJou[i] = -1;
    // Slot 0 points at no castle and is left as it stands; slot 1 aims at me's own castle and
    // loses both target and gathering castle; slot 2 aims at a castle with no lord and is kept.
    d.mokuhyouJou[0] = 999;
    d.shuuketsuJou[0] = 5;
    d.mokuhyouJou[1] = w.castles[0];
    d.shuuketsuJou[1] = w.castles[1];
    d.mokuhyouJou[2] = empty;
    d.shuuketsuJou[2] = w.castles[0];
    WarPlan_Objectives_Prune();
    EXPECT_EQ(d.mokuhyouJou[0], 999);
    EXPECT_EQ(d.shuuketsuJou[0], 5);
    EXPECT_EQ(d.mokuhyouJou[1], -1);
    EXPECT_EQ(d.shuuketsuJou[1], -1);
    EXPECT_EQ(d.mokuhyouJou[2], empty);
}

namespace {
// A religious-uprising leader next to the Honganji's castle.
struct IkkiWorld : TurnWorld {
    // The Honganji's castle and the target share province 50 and a road; the leader lives at the
    // Honganji's castle with 2000 of 5000 soldiers and a levy in planLevy[3]; battlePassA starts
    // at 9 so every change shows.
    int16_t honganji, leader, target;
    IkkiWorld()
    {
        honganji = AddCastle(50, "石山");
        target = AddCastle(50, "隣城");
        Road(honganji, target);
        AddClan("本願寺", honganji, CLAN_HONGANJI);
        Own(target, clans[2]);
        leader = AddGeneral(255, "下間", "頼廉");
        general(leader).special = 4;
        general(leader).post = POST_NONE;
        general(leader).homeCastle = honganji;
        general(leader).heishi = 2000;
        general(leader).heishiMax = 5000;
        general(leader).planLevy[3] = BushoLevy{7, 300};
        g_AppState.battlePassA = 9;
    }
};
}  // namespace

TEST(PhaseClose, UprisingLeadersAttackClansAtWarWithTheHonganji)
{
    IkkiWorld w;
    // clans[2], owner of the target, is at war with the Honganji.
    w.clan(w.clans[2]).gaikou[CLAN_HONGANJI].kind = KANKEI_KOUSEN;
    // The attack fills the first battle entry's attacker side with the leader alone, from the
    // Honganji's castle to the target, sets battlePassA to 1, clears the leader's planLevy[3]
    // castle to -1 and raises his soldiers from 2000 to 2100.
    Rounin_Siro_Grow();
    ASSERT_EQ(g_AppState.battlePassA, 1);
    const Shutsujin& e = g_KassenEntryTable[0].attacker;
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.targetCastle, w.target);
    EXPECT_EQ(e.originCastle, w.honganji);
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.generals[0], w.leader);
    EXPECT_EQ(e.playerDefends, 0);
    EXPECT_EQ(w.general(w.leader).planLevy[3].siro, -1);
    EXPECT_EQ(w.general(w.leader).heishi, 2100);
}

TEST(PhaseClose, WithoutWarTheAttackIsAChanceAndABorderIsNeeded)
{
    {
        IkkiWorld w;  // kind 0 toward the Honganji: half the time
        // With no war a single draw decides: 49 gives no attack and 50 does, so the attack needs a
        // draw of 50 or more; the second draw of 0 is there for what the attack then draws.
        int draws[] = {49};
        Random_Script(draws, 1);
        Rounin_Siro_Grow();
        EXPECT_EQ(g_AppState.battlePassA, 0);
    }
    {
        IkkiWorld w;
        int draws[] = {50, 0};
        Random_Script(draws, 2);
        Rounin_Siro_Grow();
        EXPECT_EQ(g_AppState.battlePassA, 1);
    }
    {
        IkkiWorld w;
        w.clan(w.clans[2]).gaikou[CLAN_HONGANJI].kind = KANKEI_KOUSEN;
        // castles[4] lies in province 14 with no road to the target, so even at war there is no
        // attack.
        w.general(w.leader).homeCastle = w.castles[4];  // in a province without a border
        Rounin_Siro_Grow();
        EXPECT_EQ(g_AppState.battlePassA, 0);
    }
    // Scripts are global and outlive the blocks, so the last one is cleared here.
    Random_Script(nullptr, 0);
}

TEST(PhaseClose, IndependentGroupCastlesGrow)
{
    TurnWorld w;
    const int16_t head = w.AddGeneral(255, "国", "人");
    const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", head);
    const int16_t fort = w.AddCastle(62, "館");
    w.Own(fort, 255, head, group);
    Siro& s = w.castle(fort);
    // At its maximum level the level stays; provisions 800 go to 900.
    s.level = 5;
    s.levelMax = 5;
    s.hyourou = 800;
    Dokuritsu_Siro_Grow();
    EXPECT_EQ(s.level, 5) << "at its maximum the level stays";
    EXPECT_EQ(s.hyourou, 900) << "provisions at or above the level term rise by 100";
    // From level 1 with no provisions the level rises to 2 and provisions go from 0 to 200.
    s.level = 1;
    s.hyourou = 0;
    Dokuritsu_Siro_Grow();
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.hyourou, 200);
    // Once the group serves clans[0], level 2 stays.
    w.group(group).masterClan = (int8_t)w.clans[0];
    Dokuritsu_Siro_Grow();
    EXPECT_EQ(s.level, 2) << "a group with a master clan does not grow here";
}

// The special generals' work at the close of the strategy phase, one general and his castle
// per case: the castle's level and provisions, his soldiers and his guns.
TEST(PhaseClose, SpecialGeneralsCastlesSoldiersAndGuns)
{
    struct Case {
        const char* what;
        int8_t special;
        uint16_t year;
        uint8_t level, levelMax, kakomi;
        int32_t hyourou;
        uint16_t heishi, heishiMax, teppou;
        int16_t teppouSeisan;
        int draw;  // the level's coin, when it is tossed
        uint8_t levelAfter;
        int32_t hyourouAfter;
        uint16_t heishiAfter, teppouAfter;
    };
    // 知謀 50 gives the cap q = 50 / 8 + 10 = 16; 1560 gives p = 10.
    const Case cases[] = {
        {"low level rises, provisions below the level term", 3, 1560, 1, 10, 0, 50, 2000, 5000, 10, 20,
         0, 2, 250, 2100, 15},
        {"middle level tossed up", 3, 1560, 6, 10, 0, 2000, 2000, 1000, 10, 20, 1, 7, 2100, 2050, 15},
        {"middle level tossed level", 3, 1560, 6, 10, 0, 2000, 2990, 5000, 10, 20, 0, 6, 2100, 3000, 15},
        {"a level above its maximum comes down", 3, 1560, 12, 10, 0, 99999, 3001, 5000, 10, 20, 0, 10,
         100099, 3001, 15},
        {"a maximum of 100 or more does not grow", 3, 1560, 1, 100, 0, 100000, 2000, 5000, 10, 20, 0, 1,
         100000, 2100, 15},
        {"under siege nothing of the castle grows", 3, 1560, 1, 10, 1, 50, 2000, 5000, 10, 20, 0, 1, 50,
         2100, 15},
        {"guns above the cap are cut to it", 3, 1560, 1, 10, 0, 50, 2000, 5000, 20, 20, 0, 2, 250, 2100, 16},
        {"before 1542 guns do not change", 3, 1541, 1, 10, 0, 50, 2000, 5000, 10, 200, 0, 2, 250, 2100, 10},
        {"gun making above the cap counts as the cap", 3, 1560, 1, 10, 0, 50, 2000, 5000, 10, 200, 0, 2,
         250, 2100, 16},
        {"gun making below 10 makes guns fall", 3, 1560, 1, 10, 0, 50, 2000, 5000, 10, 4, 0, 2, 250, 2100,
         7},
        {"a fall below none stops at none", 3, 1560, 1, 10, 0, 50, 2000, 5000, 2, -1, 0, 2, 250, 2100, 0},
        {"an ordinary kind reads as below 4", -1, 1560, 1, 10, 0, 50, 2000, 5000, 10, 20, 0, 1, 50, 2000,
         10},
        {"kinds above 3 gain one gun", 4, 1560, 1, 10, 0, 50, 2000, 5000, 10, 200, 0, 2, 250, 2100, 11},
        {"kinds above 3 gain none before 1542", 5, 1541, 1, 10, 0, 50, 2000, 5000, 10, 200, 0, 2, 250,
         2100, 10},
        {"kinds above 3 stop at 9999", 4, 1560, 1, 10, 0, 50, 2000, 5000, 9999, 200, 0, 2, 250, 2100, 9999},
    };
    // Each case builds a fresh world with one leader as lord of one castle, sets the year, scripts
    // the one draw the level's coin may take, and runs one close.
    for (const Case& c : cases) {
        TurnWorld w;
        const int16_t castle = w.AddCastle(50, "一揆城");
        const int16_t leader = w.AddGeneral(255, "一揆", "衆");
        Busho& g = w.general(leader);
        g.special = c.special;
        g.homeCastle = castle;
        g.heishi = c.heishi;
        g.heishiMax = c.heishiMax;
        g.teppou = c.teppou;
        Siro& s = w.castle(castle);
        s.lord = leader;
        s.level = c.level;
        s.levelMax = c.levelMax;
        s.kakomi = c.kakomi;
        s.hyourou = c.hyourou;
        s.teppouSeisan = c.teppouSeisan;
        g_SysData.year = c.year;
        Random_Script(&c.draw, 1);
        Random_DrawCount_Reset();
        Rounin_Siro_Grow();
        EXPECT_EQ(s.level, c.levelAfter) << c.what;
        EXPECT_EQ(s.hyourou, c.hyourouAfter) << c.what;
        EXPECT_EQ(g.heishi, c.heishiAfter) << c.what;
        EXPECT_EQ(g.teppou, c.teppouAfter) << c.what;
        // The coin is tossed only for a special general whose castle is not besieged and whose
        // maximum is below 100, with the level in [max / 2, max); level 6 of 10 is tossed, draw 1
        // raises it to 7 and draw 0 keeps 6.
        const bool tossed = c.special != -1 && c.kakomi == 0 && c.levelMax < 100 &&
                            c.level >= c.levelMax / 2 && c.level < c.levelMax;
        EXPECT_EQ(Random_DrawCount(), tossed ? 1u : 0u) << c.what;
        Random_Script(nullptr, 0);
    }
}

// The walk over the uprising leaders' guns goes on past a leader whose guns were cut to his
// cap, and a leader without any castle is passed over.
TEST(PhaseClose, EveryUprisingLeaderArmsInOneClose)
{
    TurnWorld w;
    const int16_t castle = w.AddCastle(50, "一揆城");
    w.castle(castle).teppouSeisan = 20;
    g_SysData.year = 1560;
    // All four share one castle making 20 guns in 1560.
    const uint16_t before[] = {30, 10, 40, 10};
    int16_t leaders[4];
    for (int i = 0; i < 4; ++i) {
        leaders[i] = w.AddGeneral(255, "一揆", "衆");
        Busho& g = w.general(leaders[i]);
        g.special = 3;
        g.heishi = 2000;
        g.heishiMax = 5000;
        g.teppou = before[i];
        g.homeCastle = castle;
    }
    w.general(leaders[2]).homeCastle = -1;  // no castle: passed over, even above his cap
    w.general(leaders[3]).homeCastle = -1;
    w.general(leaders[3]).marchTarget = castle;  // the march target serves when nothing else does
    // Leader 0 is cut from 30 to 16, yet leader 1 after him still goes from 10 to 15; leader 2
    // keeps his 40, and leader 3, found through his march target, goes from 10 to 15 as leader 1
    // does.
    Rounin_Siro_Grow();
    EXPECT_EQ(w.general(leaders[0]).teppou, 16);
    EXPECT_EQ(w.general(leaders[1]).teppou, 15) << "after a cut leader the walk goes on";
    EXPECT_EQ(w.general(leaders[2]).teppou, 40);
    EXPECT_EQ(w.general(leaders[3]).teppou, 15);
}

// An independent group's gun purchase: each of its gun-making castles arms one of its
// generals, the best first (武勇 and 知謀 levels, then soldiers, then the higher number), with
// soldiers x min(p, q) / 100 guns.
TEST(PhaseClose, IndependentGroupsBuyGunsForTheirBestGenerals)
{
    struct Case {
        const char* what;
        uint8_t denrai;
        uint16_t year;
        bool mastered;     // the group serves a clan
        int16_t seisan2;   // the second castle's gun making
        bool third;        // a third gun-making castle
    };
    const Case cases[] = {
        {"two castles arm the two best", 1, 1560, false, 11, false},
        {"a third castle arms the higher-numbered of two equals", 1, 1560, false, 11, true},
        {"guns not yet arrived", 0, 1560, false, 11, false},
        {"a group with a master clan", 1, 1560, true, 11, false},
        {"p = 1 in 1542", 1, 1542, false, 11, false},
        {"a castle making 10 guns does not count", 1, 1560, false, 10, false},
    };
    for (const Case& c : cases) {
        TurnWorld w;
        const int16_t head = w.AddGeneral(255, "国", "人");
        const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", head);
        int16_t castles[3];
        // Three castles of the group in province 62, each at chian 10 and making 50 guns, so any
        // rise in chian counts one arming.
        for (int16_t& k : castles) {
            k = w.AddCastle(62, "館");
            w.Own(k, 255, head, group);
            w.castle(k).chian = 10;
            w.castle(k).teppouSeisan = 50;
        }
        w.castle(castles[1]).teppouSeisan = c.seisan2;
        // Without a third castle its gun making is zeroed, which leaves it out of the purchase.
        if (!c.third) w.castle(castles[2]).teppouSeisan = 0;
        // head, best (知謀 100: q = 22 > p), rich (more soldiers), twin (head's equal, higher number)
        int16_t g[4] = {head, 0, 0, 0};
        for (int i = 1; i < 4; ++i) {
            g[i] = w.AddGeneral(255, "土", "豪");
            w.general(g[i]).group = group;
        }
        for (int16_t b : g) {
            w.general(b).heishi = 1000;
            w.general(b).teppou = 0;
            w.general(b).level = 0;
        }
        w.general(g[1]).chibo = 100;
        w.general(g[2]).heishi = 2000;
        w.group(group).masterClan = c.mastered ? (int8_t)w.clans[0] : (int8_t)-1;
        g_SysData.teppouDenrai = c.denrai;
        g_SysData.year = c.year;
        Dokuritsu_Siro_Grow();
        const bool armed = c.denrai == 1 && !c.mastered;
        // p grows one every two years from 1540: 1560 gives 10 and 1542 gives 1.
        const int p = (c.year - 1540) / 2;
        // The first castle arms the general with 知謀 100, the second the one with 2000 soldiers,
        // the third the higher-numbered of the head and his equal; in 1560 that gives 100, 200 and
        // 100 guns, and 10, 20 and 10 in 1542.
        const int buying = !armed ? 0 : 1 + (c.seisan2 > 10) + c.third;
        const int expect[4] = {0, buying >= 1 ? 1000 * p / 100 : 0, buying >= 2 ? 2000 * p / 100 : 0,
                               buying >= 3 ? 1000 * p / 100 : 0};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w.general(g[i]).teppou, expect[i]) << c.what << " general " << i;
        int raised = 0;
        // Each arming castle's chian rises by one, so the sum of rises equals the number of
        // castles that bought.
        for (int16_t k : castles) raised += w.castle(k).chian - 10;
        EXPECT_EQ(raised, buying) << c.what << ": each arming castle's order rises";
    }
}

// The purchase never arms a general past his soldiers: his guns are cut to them, as the
// uprising leaders' are.
TEST(PhaseClose, IndependentGroupGunsStopAtTheSoldiers)
{
    struct Case {
        uint16_t heishi, teppou, expect;
    };
    // 1580: p = 20, 知謀 0: q = 10, so soldiers x 10 / 100 guns are bought.
    const Case cases[] = {
        {1000, 0, 100},      // well below the soldiers
        {1000, 899, 999},    // one short of them
        {1000, 900, 1000},   // reaches them
        {1000, 950, 1000},   // would pass them
        {300, 9990, 300},    // far past them: cut
        {20000, 9990, 9999}, // the ceiling holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heishi) + " soldiers, " + std::to_string(c.teppou) + " guns");
        TurnWorld w;
        const int16_t head = w.AddGeneral(255, "国", "人");
        const int16_t group = w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", head);
        const int16_t fort = w.AddCastle(62, "館");
        w.Own(fort, 255, head, group);
        w.castle(fort).teppouSeisan = 50;
        w.general(head).heishi = c.heishi;
        w.general(head).teppou = c.teppou;
        w.general(head).chibo = 0;
        w.general(head).level = 0;
        g_SysData.teppouDenrai = 1;
        g_SysData.year = 1580;
        // 1000 soldiers buy 100 guns: 899 becomes 999, 900 reaches 1000, 950 would be 1050 and is
        // cut to 1000; with 20000 soldiers 9990 + 2000 stops at 9999.
        Dokuritsu_Siro_Grow();
        EXPECT_EQ(w.general(head).teppou, c.expect);
    }
}

TEST(TurnCycle, AnActingClanByteOutsideTheRecordsPassesTheTurnOn)
{
    TurnWorld w(-1);
    g_AppState.phase = PHASE_SEIJI;
    TurnOrder_Build(PHASE_SEIJI);
    // The first entry has already acted, so the turn should pass to entries[1].
    g_TurnOrder.entries[0].acted = 1;
    g_AppState.actingClan = 200;  // as a damaged save could hold it
    // An acting clan of 200 matches no entry, and the drive treats its turn as done, handing the
    // turn to the next entry within the same phase.
    Turn_Phase_Drive();
    EXPECT_EQ(g_AppState.actingClan, g_TurnOrder.entries[1].clan);
    EXPECT_EQ(g_AppState.phase, PHASE_SEIJI);
}
