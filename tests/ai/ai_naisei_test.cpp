// The politics turn of a computer clan on the small politics world: the mode, the hand-overs
// of the shares, the two executors and their charges, the domestic deciders with their
// province groups and executing generals, and the castles they choose.
//
//   province 8: A (main castle) - B - C        province 9: D - E       province 10: F (other)
//   roads: A-B, B-C, A-D, D-E, A-F
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "ai/ai_naisei.h"
#include "ai/ai_seiji_calls.h"
#include "seiji/naisei_fixture.h"

namespace {

class AiNaisei : public NaiseiFixture {
protected:
    void SetUp() override
    {
        std::memcpy(savedWork_.get(), &g_CommandWork, sizeof g_CommandWork);
        savedApp_ = g_AppState;
        savedWidget_ = g_ListWidget;
        savedSys_ = g_SysData;
        NaiseiFixture::SetUp();
        g_AppState.playerClan = CLAN_NONE;  // every clan is the computer's
        Daimyouke& d = w.clan(clan);
        d.cpShares[0] = 10;
        d.commandMoney = 50000;
        for (int16_t c : {A, B, C, D, E, F}) w.castle(c).heinouStep = 5;
        start_ = std::make_unique<WorldCopy>();
        sysStart_ = g_SysData;
    }
    // The world as SetUp left it, for the next case of a table.
    void Reset()
    {
        start_->Restore();
        g_SysData = sysStart_;
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    }
    void TearDown() override
    {
        std::memcpy(&g_CommandWork, savedWork_.get(), sizeof g_CommandWork);
        g_AppState = savedApp_;
        g_ListWidget = savedWidget_;
        g_SysData = savedSys_;
    }

    Daimyouke& d() { return w.clan(clan); }
    // A general of the clan living at the castle, with the 政治 given.
    int16_t GeneralAt(int16_t castle, uint8_t seiji)
    {
        const int16_t g = w.AddGeneral(clan, "伊達", "某");
        w.general(g).homeCastle = castle;
        w.general(g).seiji = seiji;
        return g;
    }

    std::unique_ptr<CommandWork> savedWork_{new CommandWork};
    AppState savedApp_{};
    ListWidget savedWidget_{};
    SysData savedSys_{};
    std::unique_ptr<WorldCopy> start_;
    SysData sysStart_{};
};

std::vector<int16_t> Until_End(const int16_t* list, int n)
{
    std::vector<int16_t> out;
    for (int i = 0; i < n && list[i] != -1; ++i) out.push_back(list[i]);
    return out;
}

// ---- the turn -------------------------------------------------------------------------------

TEST_F(AiNaisei, ModeRisesWithThePlanningModeOrAnEnemyCamp)
{
    const struct {
        uint8_t planMode;
        bool marked;
        uint8_t mode;
    } cases[] = {{0, false, 0}, {0, true, 1}, {1, false, 1}, {2, false, 2}, {2, true, 2}};
    for (const auto& c : cases) {
        g_SysData.planMode = c.planMode;
        d().enemyCamp[other] = c.marked ? other : uint8_t{CLAN_NONE};
        EXPECT_EQ(c.mode, Seiji_AiMode_Get(clan)) << int(c.planMode) << "/" << c.marked;
    }
}

TEST_F(AiNaisei, UnspentSharesAreHandedOn)
{
    // No CP: no decider gives anything, only the shares move.
    d().cp = 0;
    const struct {
        uint8_t naisei, jinji, gaikou, gunji;  // before
        uint8_t jinjiAfter, gaikouAfter, gunjiAfter;
    } cases[] = {
        {0, 0, 9, 9, 0, 9, 9},        // nothing to hand on at all
        {5, 0, 0, 0, 5, 2, 2},        // the domestic rest makes a personnel turn
        {0, 7, 254, 0, 7, 255, 3},    // 7 gives 3 and 3, the personnel share keeps 7
        {250, 10, 200, 0, 255, 255, 127},
    };
    for (const auto& c : cases) {
        d().cpShares[0] = c.naisei;
        d().cpShares[1] = c.jinji;
        d().cpShares[2] = c.gaikou;
        d().cpShares[3] = c.gunji;
        Seiji_Ai_Run(clan);
        EXPECT_EQ(c.naisei, d().cpShares[0]) << "the domestic share is not cleared";
        EXPECT_EQ(c.jinjiAfter, d().cpShares[1]) << int(c.naisei) << "/" << int(c.jinji);
        EXPECT_EQ(c.gaikouAfter, d().cpShares[2]) << int(c.naisei) << "/" << int(c.jinji);
        EXPECT_EQ(c.gunjiAfter, d().cpShares[3]) << int(c.naisei) << "/" << int(c.jinji);
    }
}

TEST_F(AiNaisei, ModeOrdersTheDeciders)
{
    // A mine for 鉱山開発 (3 CP) and room for 兵農分離 (1 CP a castle), three CP to spend:
    // mode 0 develops the mine first and has nothing left; mode 2 never develops mines.
    for (uint8_t planMode : {0, 2}) {
        Reset();
        w.castle(B).kouzan = 0;
        w.castle(B).kouzanMax = 100000;
        g_SysData.planMode = planMode;
        d().cpShares[0] = 3;
        Seiji_Ai_Run(clan);
        int raised = 0;
        for (int16_t c : {B, C, D, E}) raised += w.castle(c).heinouBunri > 10;
        EXPECT_EQ(planMode == 0, w.castle(B).kouzan > 0) << int(planMode);
        EXPECT_EQ(planMode == 0 ? 0 : 1, raised) << int(planMode);
    }
}

// What the domestic commands of a turn changed on the clan's castles: 鉱山 (a mine grew), 兵農
// (a 兵農分離 rate rose), 築港 (a port grew), 開墾 (land was reclaimed), 楽市 (a town grew).
struct CastleWork {
    std::vector<Siro> before;
    explicit CastleWork(std::initializer_list<int16_t> castles) : list(castles)
    {
        for (int16_t c : list) before.push_back(g_Siro[c]);
    }
    std::string Done() const
    {
        std::string out;
        auto add = [&out](const char* what) {
            if (out.find(what) == std::string::npos) out += out.empty() ? what : std::string(" ") + what;
        };
        for (size_t i = 0; i < list.size(); ++i) {
            const Siro& was = before[i];
            const Siro& now = g_Siro[list[i]];
            if (now.kouzan > was.kouzan) add("鉱山");
            if (now.heinouBunri > was.heinouBunri) add("兵農");
            if (now.minato > was.minato) add("築港");
            if (now.kaikonYield < was.kaikonYield) add("開墾");
            if (now.joukamachi > was.joukamachi) add("楽市");
        }
        return out.empty() ? "none" : out;
    }
    std::vector<int16_t> list;
};

TEST_F(AiNaisei, EachModeTriesTheCommandsInItsOwnOrder)
{
    // One general free to act (the head has acted): the first decider of the mode that finds
    // work for him takes him, and no later one can give a command. Each row leaves some of the
    // five commands without work, so that each pair of neighbours in an order is seen.
    enum : uint8_t { MINE = 1, HEINOU = 2, PORT = 4, LAND = 8, TOWN = 16, ALL = 31 };
    const struct {
        uint8_t planMode;
        uint8_t open;  // the commands that find work
        const char* first;
    } cases[] = {
        {0, ALL, "鉱山"},
        {0, ALL & ~MINE, "兵農"},
        {0, ALL & ~(MINE | HEINOU), "開墾"},
        {0, TOWN | PORT, "楽市"},
        {0, PORT, "築港"},
        {1, ALL, "鉱山"},
        {1, ALL & ~MINE, "兵農"},
        {1, ALL & ~(MINE | HEINOU), "築港"},
        {1, LAND | TOWN, "開墾"},
        {1, TOWN, "楽市"},
        {2, ALL, "兵農"},
        {2, ALL & ~HEINOU, "築港"},
        {2, LAND | TOWN | MINE, "開墾"},
        {2, TOWN | MINE, "楽市"},
        {2, MINE, "none"},
    };
    for (const auto& c : cases) {
        Reset();
        g_SysData.planMode = c.planMode;
        w.general(head).acted = 1;
        d().cpShares[0] = 10;
        for (int16_t s : {A, B, C, D, E, F}) {
            Siro& x = w.castle(s);
            if (!(c.open & MINE)) x.kouzanMax = 0;
            if (!(c.open & HEINOU)) x.heinouBunri = 100;
            if (!(c.open & LAND)) x.kaikonYield = 0;
            if (!(c.open & TOWN)) x.joukamachi = x.joukamachiMax;
        }
        if (c.open & PORT) w.castle(B).minato = 10;
        const CastleWork work({A, B, C, D, E});
        Naisei_Ai_Run(clan);
        EXPECT_EQ(work.Done(), c.first) << "mode " << int(c.planMode) << ", open " << int(c.open);
    }
}

TEST_F(AiNaisei, PlannedCommandsComeBeforeTheDecidersAndLeaveTheDomesticShare)
{
    // One general free to act: the planned levy (a CP a castle) or the planned move of the main
    // castle takes him before any decider can, and neither touches the domestic share.
    for (bool levy : {true, false}) {
        Reset();
        w.general(head).acted = 1;
        d().cpShares[0] = 10;
        if (levy) {
            d().yasenCastles[0] = B;
            d().yasenCastles[1] = C;
        } else {
            d().newHonjou = D;
        }
        const CastleWork work({A, B, C, D, E});
        Seiji_Ai_Run(clan);
        EXPECT_EQ(work.Done(), "none") << levy << ": no decider found a free general";
        if (levy) {
            EXPECT_EQ(6, w.castle(B).yasen);
            EXPECT_EQ(6, w.castle(C).yasen);
        } else {
            EXPECT_EQ(D, d().honjou);
        }
        EXPECT_EQ(1, w.general(gen).acted) << levy;
        EXPECT_EQ(10, d().cpShares[0]) << levy << ": the planning paid the CP";
    }
}

TEST_F(AiNaisei, SeveralCastleDecidersChargeTheShareAndTheCommandMoney)
{
    // Mode 0 with a share of 5: 兵農分離 plans one castle (1 CP, 200); 楽市楽座 three, given as
    // B and C of province 8 (2 CP, no money) and then D, whose general has acted by then.
    const struct {
        uint8_t id;
        uint8_t share;
        uint32_t money;
    } cases[] = {{SEIJI_HEINOU, 4, 49800}, {SEIJI_RAKUICHI, 3, 50000}};
    for (const auto& c : cases) {
        Reset();
        w.general(head).acted = 1;
        d().cpShares[0] = 5;
        if (c.id == SEIJI_HEINOU) Naisei_AiHeinou_Decide(clan);
        else Naisei_AiRakuichi_Decide(clan);
        EXPECT_EQ(1, w.general(gen).acted) << int(c.id);
        EXPECT_EQ(c.share, d().cpShares[0]) << int(c.id);
        EXPECT_EQ(c.money, d().commandMoney) << int(c.id);
        EXPECT_EQ(100, d().cp) << int(c.id) << ": the clan's own CP are not charged";
    }
}

TEST_F(AiNaisei, OneCastleDecidersNeedFundsForTheirPrice)
{
    // B alone has work for each; the clan's funds against the command's price.
    const struct {
        void (*decide)(uint8_t);
        int32_t funds;
        bool acted;
    } cases[] = {
        {Naisei_AiKouzan_Decide, 1000, true}, {Naisei_AiKouzan_Decide, 999, false},
        {Naisei_AiKaikon_Decide, 1000, true}, {Naisei_AiKaikon_Decide, 999, false},
        {Naisei_AiChikkou_Decide, 2000, true}, {Naisei_AiChikkou_Decide, 1999, false},
        {Naisei_AiChikkou_Decide, -1, false},
    };
    for (const auto& c : cases) {
        Reset();
        w.general(head).acted = 1;
        for (int16_t s : {A, C, D, E}) {
            w.castle(s).kouzanMax = 0;
            w.castle(s).kaikonYield = 0;
        }
        w.castle(B).minato = 10;
        d().shikin = c.funds;
        c.decide(clan);
        EXPECT_EQ(c.acted ? 1 : 0, w.general(gen).acted) << c.funds;
        EXPECT_EQ(c.funds, d().shikin) << "the funds are compared, never charged";
    }
}

// ---- the executors --------------------------------------------------------------------------

TEST_F(AiNaisei, DomesticExecutorChargesTheSharesAfterTheEffect)
{
    // 兵農分離 on B and C: 2 CP, 200 + 200 of money, counted while the command runs.
    const struct {
        int share, money;
        uint8_t shareBefore;
        uint32_t moneyBefore;
        uint8_t shareAfter;
        uint32_t moneyAfter;
    } cases[] = {
        {1, 1, 5, 1000, 3, 600},
        {1, 1, 1, 300, 0, 0},  // both stop at 0
        {0, 1, 5, 1000, 5, 600},
        {1, 0, 5, 1000, 3, 1000},
    };
    for (const auto& c : cases) {
        d().cpShares[0] = c.shareBefore;
        d().commandMoney = c.moneyBefore;
        w.general(gen).acted = 0;
        w.castle(B).heinouBunri = w.castle(C).heinouBunri = 10;
        Work(SEIJI_HEINOU, gen, {B, C});
        g_AppState.subStep = 0;
        Naisei_Ai_Execute(clan, SEIJI_HEINOU, c.share, c.money);
        EXPECT_EQ(c.shareAfter, d().cpShares[0]) << c.shareBefore << "/" << c.moneyBefore;
        EXPECT_EQ(c.moneyAfter, d().commandMoney) << c.shareBefore << "/" << c.moneyBefore;
        EXPECT_EQ(15, w.castle(C).heinouBunri);
        EXPECT_EQ(1, w.general(gen).acted);
        EXPECT_EQ(0, g_AppState.subStep);
        EXPECT_EQ(100, d().cp) << "the CP are not charged here";
        EXPECT_EQ(100000, d().shikin) << "nor the funds";
    }
}

TEST_F(AiNaisei, PersonnelExecutorChargesAllButTheHonganji)
{
    const int16_t hq = w.AddCastle(20, "石山");
    const uint8_t honganji = w.AddClan("本願寺", hq, CLAN_HONGANJI);
    w.clan(honganji).level = 4;
    const int16_t monk = w.AddGeneral(honganji, "下間", "頼廉");
    for (uint8_t who : {clan, honganji}) {
        Daimyouke& c = w.clan(who);
        c.cpShares[1] = 5;
        c.commandMoney = 1000;
        const int16_t g = who == clan ? gen : monk;
        g_AppState.actingClan = who;
        Work(14, g, {});
        Jinji_Ai_Execute(14);  // 婚姻: 1 CP and 100 × (level + 1)
        EXPECT_EQ(1, w.general(g).married);
        EXPECT_EQ(who == clan ? 4 : 5, c.cpShares[1]);
        EXPECT_EQ(who == clan ? 500u : 1000u, c.commandMoney);
        EXPECT_EQ(who == clan ? 3 : 0, w.general(g).acted);
    }
}

TEST_F(AiNaisei, HonganjiRunsNoneOfTheOtherClansCommands)
{
    // The Honganji holds B with a planned levy and shares to spend: its own turn levies nothing
    // and hands nothing on.
    const uint8_t honganji = w.AddClan("本願寺", w.AddCastle(20, "石山"), CLAN_HONGANJI);
    const int16_t monk = w.AddGeneral(honganji, "下間", "頼廉");
    w.general(monk).homeCastle = B;
    w.Own(B, honganji, monk);
    Daimyouke& h = w.clan(honganji);
    h.cp = 100;
    h.shikin = 100000;
    h.yasenCastles[0] = B;
    h.cpShares[0] = 10;
    h.cpShares[1] = 10;
    Seiji_Ai_Run(honganji);
    EXPECT_EQ(0, w.castle(B).yasen);
    EXPECT_EQ(0, w.general(monk).acted);
    EXPECT_EQ(10, h.cpShares[1]);
    EXPECT_EQ(0, h.cpShares[2]);
}

TEST_F(AiNaisei, AttachingMarksThePatronAndTheRetainerNotTheLastActingGeneral)
{
    const int16_t retainer = GeneralAt(A, 60);
    w.general(retainer).stipend = 3000;
    w.general(retainer).acted = 1;  // he gave a domestic command this turn
    g_AppState.actingClan = clan;
    // Patron gen in castle list A, the retainer in list B; the acting slot still names the
    // general who acted last.
    Work(17, head, {retainer}, gen);
    g_ListWidget.listSide = 0;
    d().cpShares[1] = 5;
    d().commandMoney = 1000;
    Jinji_Ai_Execute(17);
    EXPECT_EQ(gen, w.general(retainer).yorioya);
    EXPECT_EQ(2, w.general(gen).acted);
    EXPECT_EQ(3, w.general(retainer).acted);
    EXPECT_EQ(0, w.general(head).acted);
    EXPECT_EQ(4, d().cpShares[1]);
    EXPECT_EQ(700u, d().commandMoney) << "a tenth of his stipend";
}

TEST_F(AiNaisei, BadNumbersAreReportedAndChangeNothing)
{
    Work(SEIJI_KAIKON, gen, {B});
    g_AppState.actingClan = clan;
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"run: clan 102", [] { Seiji_Ai_Run(102); }},
        {"run: the player's clan", [&] { g_AppState.playerClan = clan; Seiji_Ai_Run(clan); }},
        {"mode: clan 200", [] { Seiji_AiMode_Get(200); }},
        {"domestic: clan 255", [] { Naisei_Ai_Execute(255, SEIJI_KAIKON, 1, 1); }},
        {"domestic: id 0", [&] { Naisei_Ai_Execute(clan, 0, 1, 1); }},
        {"domestic: id 9", [&] { Naisei_Ai_Execute(clan, SEIJI_MICHIBUSHIN, 1, 1); }},
        {"domestic: general 3000", [&] { g_CommandWork.bushoListA[0] = 3000; Naisei_Ai_Execute(clan, SEIJI_KAIKON, 1, 1); }},
        {"domestic: castle 600", [&] { g_CommandWork.siroListB[0] = 600; Naisei_Ai_Execute(clan, SEIJI_KAIKON, 1, 1); }},
        {"personnel: id 9", [] { Jinji_Ai_Execute(9); }},
        {"personnel: id 20", [] { Jinji_Ai_Execute(20); }},
        {"personnel: no acting clan", [] { g_AppState.actingClan = CLAN_NONE; Jinji_Ai_Execute(14); }},
        {"personnel: no general", [] { g_CommandWork.bushoListA[0] = -1; Jinji_Ai_Execute(14); }},
        {"general by mode 2", [&] { Naisei_JikkkouBusyo_Select(SEIJI_RAKUICHI, clan, std::vector<int16_t>{B, -1}, 2); }},
        {"personnel turn: clan 102", [] { Jinji_Ai_Run(102); }},
    };
    for (const auto& c : cases) {
        const WorldCopy copy;
        const AssertCount reports;
        c.call();
        EXPECT_TRUE(copy.Same()) << c.what;
        EXPECT_EQ(1, reports.asserts()) << c.what;
        Work(SEIJI_KAIKON, gen, {B});
        g_AppState.actingClan = clan;
        g_AppState.playerClan = CLAN_NONE;
    }
}

// ---- the domestic deciders ------------------------------------------------------------------

TEST_F(AiNaisei, LeviesGoByProvinceEachWithItsOwnGeneral)
{
    // B and C lie in province 8, D in 9: two commands. The general at A works province 8;
    // the one at D works D (the head, at A too, has less 政治 than either).
    const int16_t atD = GeneralAt(D, 120);
    const int16_t spare = GeneralAt(A, 110);  // could work B's port, were there a domestic share
    w.castle(B).minato = 10;
    d().yasenCastles[0] = B;
    d().yasenCastles[1] = D;
    d().yasenCastles[2] = C;
    d().cpShares[0] = 0;  // the planned levies run even with no domestic share
    const int32_t funds = d().shikin;
    Seiji_Ai_Run(clan);
    for (int16_t c : {B, C, D}) EXPECT_EQ(6, w.castle(c).yasen) << c;
    EXPECT_EQ(0, w.castle(E).yasen);
    EXPECT_EQ(1, w.general(gen).acted);
    EXPECT_EQ(1, w.general(atD).acted);
    EXPECT_EQ(0, w.general(head).acted);
    EXPECT_EQ(0, w.general(spare).acted);
    EXPECT_EQ(10, w.castle(B).minato) << "no domestic share: no domestic decider";
    EXPECT_GT(d().shikin, funds);
    EXPECT_EQ(0, d().cpShares[0]);
    EXPECT_EQ(50000u, d().commandMoney) << "the levies charge nothing";
}

TEST_F(AiNaisei, LevyNeedsOneValidTargetAndTakesThePlannedCastlesAlong)
{
    const struct {
        uint8_t yasenB, yasenC;
        uint8_t afterB, afterC;
    } cases[] = {
        {21, 0, 26, 6},   // C still a target: B goes along
        {21, 21, 21, 21}, // no target left: nothing
    };
    for (const auto& c : cases) {
        w.general(gen).acted = 0;
        w.castle(B).yasen = c.yasenB;
        w.castle(C).yasen = c.yasenC;
        d().yasenCastles[0] = B;
        d().yasenCastles[1] = C;
        d().yasenCastles[2] = -1;
        Naisei_AiYasen_Decide(clan);
        EXPECT_EQ(c.afterB, w.castle(B).yasen) << int(c.yasenB) << "/" << int(c.yasenC);
        EXPECT_EQ(c.afterC, w.castle(C).yasen) << int(c.yasenB) << "/" << int(c.yasenC);
    }
}

TEST_F(AiNaisei, GroupShrinksToWhatTheClanCanPay)
{
    // Planned B, C (province 8) and D (9); 兵農分離 costs 1 CP and 200 a castle here.
    const struct {
        const char* what;
        uint8_t cp;
        int32_t funds;
        uint8_t share;
        uint32_t money;
        std::vector<int16_t> group, left;
    } cases[] = {
        {"the clan pays the province", 100, 100000, 0, 0, {B, C}, {D}},
        {"one CP: the first castle from the shares", 1, 100000, 1, 200, {B}, {C, D}},
        {"no share for it", 1, 100000, 0, 200, {}, {B, C, D}},
        {"too little command money", 1, 100000, 1, 199, {}, {B, C, D}},
        {"a debt pays nothing", 100, -1, 1, 200, {B}, {C, D}},
    };
    for (const auto& c : cases) {
        d().cp = c.cp;
        d().shikin = c.funds;
        d().cpShares[0] = c.share;
        d().commandMoney = c.money;
        int16_t planned[SIRO_COUNT];
        std::fill(std::begin(planned), std::end(planned), int16_t{-1});
        planned[0] = B;
        planned[1] = C;
        planned[2] = D;
        int16_t group[31];
        const int16_t n = Naisei_AiKuniGroup_Afford(clan, group, planned, 30, SEIJI_HEINOU);
        EXPECT_EQ(static_cast<int16_t>(c.group.size()), n) << c.what;
        EXPECT_EQ(c.group, Until_End(group, 31)) << c.what;
        EXPECT_EQ(c.left, Until_End(planned, SIRO_COUNT)) << c.what;
    }
}

TEST_F(AiNaisei, CastleCountFollowsTheShareAndTheMode)
{
    // Interior castles B, C, D, E; 兵農分離 plans share / (4, 3, 2), 楽市楽座 min(share, 3, 2, 1).
    const struct {
        uint8_t id, share, planMode;
        int worked;
    } cases[] = {
        {SEIJI_HEINOU, 1, 0, 1}, {SEIJI_HEINOU, 8, 0, 2},   {SEIJI_HEINOU, 8, 2, 4},
        {SEIJI_RAKUICHI, 0, 0, 0}, {SEIJI_RAKUICHI, 5, 0, 3}, {SEIJI_RAKUICHI, 5, 2, 1},
    };
    for (const auto& c : cases) {
        Reset();
        g_SysData.planMode = c.planMode;
        d().cpShares[0] = c.share;
        if (c.id == SEIJI_HEINOU) Naisei_AiHeinou_Decide(clan);
        else Naisei_AiRakuichi_Decide(clan);
        int worked = 0;
        for (int16_t s : {A, B, C, D, E}) {
            worked += c.id == SEIJI_HEINOU ? w.castle(s).heinouBunri > 10 : w.castle(s).joukamachi > 1000;
        }
        EXPECT_EQ(c.worked, worked) << int(c.id) << "/" << int(c.share) << "/" << int(c.planMode);
    }
}

TEST_F(AiNaisei, MainCastleMovesOnlyWhenTheFundsCoverIt)
{
    // 戦国大名: 3 × 10 × (1000 − 150 − 50) = 24000.
    const struct {
        int32_t funds;
        bool moved;
    } cases[] = {{24000, true}, {23999, false}, {-5, false}};
    for (const auto& c : cases) {
        Reset();
        d().shikin = c.funds;
        d().newHonjou = B;
        d().cpShares[0] = 7;
        Naisei_AiHonjouIdou_Decide(clan);
        EXPECT_EQ(c.moved ? B : A, d().honjou) << c.funds;
        EXPECT_EQ(c.moved ? 26000u : 50000u, d().commandMoney) << c.funds;
        EXPECT_EQ(7, d().cpShares[0]) << "the planning paid its CP";
    }
}

TEST_F(AiNaisei, ExecutingGeneralStandsAtTheCastleOrInTheMainCastleNextToIt)
{
    const int16_t atC = GeneralAt(C, 100);
    const struct {
        uint8_t id;
        std::vector<int16_t> castles;
        uint8_t mode;
        int16_t general;
    } cases[] = {
        {SEIJI_RAKUICHI, {D, -1}, 0, gen},    // D is next to the main castle: the best 政治
        {SEIJI_HEINOU, {D, -1}, 0, head},     // 兵農分離 takes the lowest
        {SEIJI_RAKUICHI, {C, -1}, 0, atC},    // C is not next to the main castle
        {SEIJI_RAKUICHI, {E, -1}, 0, -1},
        {SEIJI_RAKUICHI, {B, C, -1}, 1, gen}, // a province group: anyone in province 8
        {SEIJI_HEINOU, {B, C, -1}, 1, head},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.general, Naisei_JikkkouBusyo_Select(c.id, clan, c.castles, c.mode))
            << int(c.id) << "/" << c.castles[0] << "/" << int(c.mode);
    }
}

TEST_F(AiNaisei, OneCastleDecidersNeedTheirLevelAndFillTheirList)
{
    // B: a mine, a port and land to reclaim; gen has the 政治 for all three.
    w.castle(B).kouzanMax = 100000;
    w.castle(B).kouzan = 0;
    w.castle(B).minato = 10;
    w.castle(B).kaikonYield = 9000;
    const struct {
        void (*decide)(uint8_t);
        uint8_t level;
        bool acted;
        bool listA;
    } cases[] = {
        {Naisei_AiKouzan_Decide, 2, false, false}, {Naisei_AiKouzan_Decide, 3, true, false},
        {Naisei_AiKaikon_Decide, 3, false, false}, {Naisei_AiKaikon_Decide, 4, true, false},
        {Naisei_AiChikkou_Decide, 1, false, true}, {Naisei_AiChikkou_Decide, 2, true, true},
    };
    for (const auto& c : cases) {
        for (int16_t s : {A, C, D, E}) w.castle(s).kaikonYield = 0;
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        w.general(gen).acted = 0;
        w.castle(B).naiseiDone[SEIJI_KOUZAN - 2] = 0;
        d().level = c.level;
        c.decide(clan);
        EXPECT_EQ(c.acted ? 1 : 0, w.general(gen).acted) << int(c.level);
        if (!c.acted) continue;
        const CommandWork& cw = g_CommandWork;
        EXPECT_EQ(c.listA ? B : 0, int{cw.siroListA[0]});
        EXPECT_EQ(c.listA ? 0 : 1, int{cw.siroCountB});
        EXPECT_EQ(c.listA ? 0 : B, int{cw.siroListB[0]});
    }
}

// ---- the castles ----------------------------------------------------------------------------

TEST_F(AiNaisei, InteriorAndSafeCastles)
{
    int16_t list[SIRO_COUNT];
    // A borders the other clan's F.
    EXPECT_EQ(4, Daimyouke_InnerSiro_List(clan, list));
    EXPECT_EQ((std::vector<int16_t>{B, C, D, E}), Until_End(list, SIRO_COUNT));
    EXPECT_EQ(4, Daimyouke_SafeSiro_List(clan, list));
    // A friend's castle makes A safe, not interior; an unowned neighbour counts against E.
    w.Relation(clan, other, KANKEI_GUNJI);
    const int16_t G = w.AddCastle(11, "空城");
    w.Road(E, G, 10);
    EXPECT_EQ((std::vector<int16_t>{A, B, C, D}),
              Until_End(list, Daimyouke_SafeSiro_List(clan, list) + 1));
    Daimyouke_InnerSiro_List(clan, list);
    EXPECT_EQ((std::vector<int16_t>{B, C, D}), Until_End(list, SIRO_COUNT));
    // A castle under siege is neither.
    w.castle(C).kakomiClan = static_cast<int8_t>(other);
    Daimyouke_InnerSiro_List(clan, list);
    EXPECT_EQ((std::vector<int16_t>{B, D}), Until_End(list, SIRO_COUNT));
}

TEST_F(AiNaisei, ChoosersKeepToTheirThresholds)
{
    // Only B has a mine, a port or land to reclaim; A (next to the other clan) has them all.
    for (int16_t s : {A, B, C, D, E}) w.castle(s).kaikonYield = 0;
    for (int16_t s : {A, B, C, D, E}) w.castle(s).kouzanMax = 0;
    w.castle(A).minato = 100;
    w.castle(A).kaikonYield = 9000;
    const struct {
        const char* what;
        std::function<void()> set;
        std::function<int16_t()> choose;
        int16_t castle;
    } cases[] = {
        {"mine at 95 %", [&] { w.castle(B).kouzanMax = 1000; w.castle(B).kouzan = 950; },
         [&] { return Naisei_AiKouzanSiro_Choose(clan); }, B},
        {"mine one above 95 %", [&] { w.castle(B).kouzan = 951; }, [&] { return Naisei_AiKouzanSiro_Choose(clan); }, -1},
        {"port 199", [&] { w.castle(B).minato = 199; }, [&] { return Naisei_AiChikkouSiro_Choose(clan); }, B},
        {"port 200", [&] { w.castle(B).minato = 200; }, [&] { return Naisei_AiChikkouSiro_Choose(clan); }, -1},
        {"no port", [&] { w.castle(B).minato = -1; }, [&] { return Naisei_AiChikkouSiro_Choose(clan); }, -1},
        {"land 5000", [&] { w.castle(B).kaikonYield = 5000; }, [&] { return Naisei_AiKaikonSiro_Choose(clan); }, B},
        {"land 4999", [&] { w.castle(B).kaikonYield = 4999; }, [&] { return Naisei_AiKaikonSiro_Choose(clan); }, -1},
        {"largest land", [&] { w.castle(D).kaikonYield = 6000; w.castle(B).kaikonYield = 5000; },
         [&] { return Naisei_AiKaikonSiro_Choose(clan); }, D},
        {"town below 90 %", [&] { for (int16_t s : {B, C, E}) w.castle(s).joukamachi = 4500; w.castle(D).joukamachi = 4499; },
         [&] { return Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{-1}); }, D},
        {"largest town maximum", [&] { w.castle(E).joukamachi = 1000; w.castle(E).joukamachiMax = 6000; },
         [&] { return Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{-1}); }, E},
        {"town at 90 %", [&] { for (int16_t s : {B, C, D}) w.castle(s).joukamachi = 4500; w.castle(E).joukamachi = 5400; },
         [&] { return Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{-1}); }, -1},
        {"the last castle left, even a full town", [&] { w.castle(E).joukamachi = 6000; },
         [&] { return Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{B, C, D, -1}); }, E},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.castle, c.choose()) << c.what;
    }
}

TEST_F(AiNaisei, ReclaimingAndPortsTakeSafeCastlesNotOnlyInteriorOnes)
{
    // The neighbour is a friend: A (next to its castle F) is safe but not interior, and it has
    // the most land to reclaim and the only port.
    w.Relation(clan, other, KANKEI_GUNJI);
    w.castle(A).kaikonYield = 9000;
    w.castle(A).minato = 10;
    EXPECT_EQ(A, Naisei_AiKaikonSiro_Choose(clan));
    EXPECT_EQ(A, Naisei_AiChikkouSiro_Choose(clan));
    // A neighbour of no friend: A is not safe either.
    w.Relation(clan, other, KANKEI_NASHI);
    EXPECT_EQ(B, Naisei_AiKaikonSiro_Choose(clan));
    EXPECT_EQ(-1, Naisei_AiChikkouSiro_Choose(clan));
}

TEST_F(AiNaisei, AMineOnTheBorderIsDevelopedToo)
{
    // 鉱山開発 chooses among every castle the command can be given on, not only the safe ones:
    // A, next to the other clan's castle, has the largest mine.
    w.castle(A).kouzanMax = 9000;
    EXPECT_EQ(A, Naisei_AiKouzanSiro_Choose(clan));
    w.general(head).acted = 1;
    Naisei_AiKouzan_Decide(clan);
    EXPECT_GT(w.castle(A).kouzan, 100);
}

TEST_F(AiNaisei, WithoutInteriorCastlesHeinouAndRakuichiTakeSafeOnes)
{
    // F, a friend's castle, borders every castle of the clan: none is interior, all are safe.
    w.Relation(clan, other, KANKEI_GUNJI);
    for (int16_t s : {B, C, D, E}) w.Road(F, s, 10);
    int16_t list[SIRO_COUNT];
    ASSERT_EQ(0, Daimyouke_InnerSiro_List(clan, list));
    EXPECT_EQ(A, Naisei_AiHeinouSiro_Choose(clan, std::vector<int16_t>{-1})) << "the main castle among equals";
    EXPECT_EQ(A, Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{-1}));
    EXPECT_EQ(C, Naisei_AiRakuichiSiro_Choose(clan, std::vector<int16_t>{A, B, D, E, -1}));
}

TEST_F(AiNaisei, HeinouTakesTheLargestStepThenTheMainCastleThenTheLords)
{
    const auto choose = [&] { return Naisei_AiHeinouSiro_Choose(clan, std::vector<int16_t>{-1}); };
    // Level 0: rates up to 10 only; level 6: up to 100.
    for (int16_t s : {B, C, D, E}) w.castle(s).heinouBunri = 11;
    d().level = 0;
    EXPECT_EQ(-1, choose());
    w.castle(D).heinouBunri = 10;
    EXPECT_EQ(D, choose());
    d().level = 6;
    w.castle(D).heinouBunri = 11;
    w.castle(C).heinouStep = 9;
    EXPECT_EQ(C, choose()) << "the largest step";
    // Tied steps: the main castle first.
    w.castle(E).heinouStep = 9;
    d().honjou = E;
    EXPECT_EQ(E, choose());
    d().honjou = A;
    // Tied, lorded by the head: the higher rate.
    w.castle(E).heinouBunri = 20;
    EXPECT_EQ(E, choose());
    // A lord in charge of land comes before the head.
    w.castle(C).lord = gen;
    w.general(gen).jinjiRole = 1;
    EXPECT_EQ(C, choose());
    // Neither lorded by such a lord nor by the head: none.
    w.general(gen).jinjiRole = 0;
    w.castle(E).lord = gen;
    EXPECT_EQ(-1, choose());
}

}  // namespace
