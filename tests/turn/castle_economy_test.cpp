// The castle economy of the update phase: each pass on hand-computed cases with scripted
// draws, the safety classes, the gun spread, and a year of the built scenario kept in range.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/fixture_world.h"
#include "tables/random.h"
#include "tables/scenario_load.h"
#include "turn/castle_economy.h"

namespace fs = std::filesystem;

namespace {

// Scripts the draws in order and zeroes the draw count, so each case sees only its own draws.
void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
    Random_DrawCount_Reset();
}

}  // namespace

TEST(CastleEconomy, YieldGrowsTowardItsMaximum)
{
    struct Case {
        const char* what;
        int32_t K, X;
        uint8_t chian, chihou, munebetsu;
        std::vector<int> draws;
        int32_t expected;
        uint32_t drawsUsed;
    };
    // The step D is a hundredth of the maximum while the yield is below half of it, and a
    // two-hundredth above half. Region 3 halves it. With order 100 and draw 50 the gain is D
    // itself: 1000 from 40000, 500 from 60000. Order 0 with draw 0 gives 400 of the 1000. With
    // munebetsu 0 a second draw b adds X × b / 100000, which is 100 here. The huge row gains 1.8 ×
    // D.
    const Case cases[] = {
        {"below half: D = X / 100", 40000, 100000, 100, 0, 1, {50}, 41000, 1},
        {"above half: D = X / 200", 60000, 100000, 100, 0, 1, {50}, 60500, 1},
        {"outside the home region halves it", 40000, 100000, 100, 3, 1, {50}, 40500, 1},
        {"no order, lowest draw", 40000, 100000, 0, 0, 1, {0}, 40400, 1},
        {"munebetsu 0 adds X x b / 100000", 40000, 100000, 100, 0, 0, {50, 100}, 41100, 2},
        {"capped at the maximum", 99900, 100000, 100, 0, 0, {100, 100}, 100000, 2},
        {"at the maximum: one draw, nothing more", 100000, 100000, 100, 0, 0, {50, 100}, 100000, 1},
        // D x (S + 400) passes 32 bits: 20,000,000 x 600.
        {"a huge maximum does not wrap", 0, 2000000000, 200, 0, 1, {100}, 36000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t s = w.AddCastle(5, "城");
        w.kuni(5).chihou = c.chihou;
        w.castle(s).kokudaka = c.K;
        w.castle(s).kokudakaMax = c.X;
        w.castle(s).chian = c.chian;
        w.castle(s).munebetsu = c.munebetsu;
        Script(c.draws);
        Siro_Kokudaka_Grow(s);
        EXPECT_EQ(w.castle(s).kokudaka, c.expected);
        // The count shows whether the second draw was made: the case at the maximum stops after
        // its first draw.
        EXPECT_EQ(Random_DrawCount(), c.drawsUsed);
    }
}

TEST(CastleEconomy, TownGrowsOneMoreInTheFirstTurn)
{
    struct Case {
        const char* what;
        uint16_t T, M;
        uint8_t turn, munebetsu;
        std::vector<int> draws;
        uint16_t expected;
    };
    // At order 100 with draw 50, a town of 500 out of 2000 gains 20, and 21 in turn 0. With
    // munebetsu 0 a second draw is made. A large town always gains one more. A small town of 100
    // out of 500 gains one more only if the draw is below its maximum: 499 does, 500 does not.
    const Case cases[] = {
        {"turn 1", 500, 2000, 1, 1, {50}, 520},
        {"turn 0 adds one", 500, 2000, 0, 1, {50}, 521},
        {"large town: munebetsu 0 always adds one", 500, 2000, 1, 0, {50, 999}, 521},
        {"small town: b below M adds one", 100, 500, 1, 0, {50, 499}, 106},
        {"small town: b at M adds nothing", 100, 500, 1, 0, {50, 500}, 105},
        {"at the maximum", 2000, 2000, 0, 0, {50, 0}, 2000},
        {"capped", 1999, 2000, 0, 0, {100, 0}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t s = w.AddCastle(0, "城");
        w.castle(s).joukamachi = c.T;
        w.castle(s).joukamachiMax = c.M;
        w.castle(s).chian = 100;
        w.castle(s).munebetsu = c.munebetsu;
        Script(c.draws);
        Siro_Joukamachi_Grow(s, c.turn);
        EXPECT_EQ(w.castle(s).joukamachi, c.expected);
    }
}

TEST(CastleEconomy, FarmerSoldierShareAndBannermenBase)
{
    struct Case {
        const char* what;
        int32_t kokudaka;
        uint8_t bunri;
        uint16_t town;
        int32_t mine;
        int32_t nouheiYield, hatamotoBase;
    };
    // The rows fit this rule. The farmer share is yield × (100 − separation) / 100, so 100000 × 70
    // / 100 = 70000. The bannermen base is the rest of the yield plus 15 per town unit and 15 per
    // mine unit: 30000 + 15000 + 3000 = 48000. A negative mine adds nothing, giving 45000.
    // Separation 150 gives a share of 0 and a base of 100000 + 15000. At 2000000 both stop at
    // 1000000.
    const Case cases[] = {
        {"plain", 100000, 30, 1000, 200, 70000, 48000},
        {"a negative mine counts as none", 100000, 30, 1000, -500, 70000, 45000},
        {"separation above 100 leaves no farmer share", 100000, 150, 1000, 0, 0, 115000},
        {"both capped", 2000000, 30, 0, 0, 1000000, 1000000},
        {"a large negative mine does not wrap to the cap", 1000, 0, 0, -100000000, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t s = w.AddCastle(0, "城");
        w.castle(s).kokudaka = c.kokudaka;
        w.castle(s).heinouBunri = c.bunri;
        w.castle(s).joukamachi = c.town;
        w.castle(s).kouzan = c.mine;
        Siro_Shares_Recompute(s);
        EXPECT_EQ(w.castle(s).nouheiYield, c.nouheiYield);
        EXPECT_EQ(w.castle(s).hatamotoBase, c.hatamotoBase);
    }
}

TEST(CastleEconomy, PoorHarvestFreezesTheLevyCapacityUntilTheNextHarvest)
{
    FixtureWorld w;
    const int16_t s = w.AddCastle(0, "城");
    Siro& c = w.castle(s);
    c.nouheiYield = 70000;
    c.levyRate = 2000;
    c.shuukaku = 100;
    // The capacity is farmer share × levy rate / 10000, so 70000 × 2000 / 10000 = 14000.
    Siro_LevyMax_Recompute(s, 4);
    EXPECT_EQ(c.levyMax, 14000);
    EXPECT_EQ(c.levyFrozen, 0);

    c.shuukaku = 80;  // 80 or less is poor
    // A harvest of 80 takes the capacity to 80 per cent, 11200, and sets the freeze. While frozen,
    // every turn keeps 11200 whatever the harvest.
    Siro_LevyMax_Recompute(s, 4);
    EXPECT_EQ(c.levyMax, 11200);
    EXPECT_EQ(c.levyFrozen, 1);
    c.shuukaku = 250;
    for (uint8_t turn : {5, 0, 1, 2, 3}) {
        Siro_LevyMax_Recompute(s, turn);
        EXPECT_EQ(c.levyMax, 11200) << int(turn);
    }
    c.levyFrozen = 0;  // the turn reset of the next harvest turn
    // With the freeze cleared, turn 0 with harvest 250 gives 14000 again.
    Siro_LevyMax_Recompute(s, 0);
    EXPECT_EQ(c.levyMax, 14000);

    // P x B passes 32 bits; the capacity stops at 60000.
    c.nouheiYield = 1000000;
    c.levyRate = 10000;
    Siro_LevyMax_Recompute(s, 1);
    EXPECT_EQ(c.levyMax, 60000);
}

TEST(CastleEconomy, LevyBaseGrowsToItsCapacityAndMixesQuality)
{
    struct Case {
        const char* what;
        uint16_t Q, M;
        uint8_t quality;
        int draw;
        uint16_t nouhei;
        uint8_t expectedQuality;
    };
    // The district's quality of 80 mixes into the castle's by weight of old and new men. When the
    // base shrinks, the men removed pull the mean down: 6000 men at 10 cut to 1000 give (60000 −
    // 400000) / 1000, which is below zero, so it is kept at 0. With no men at all the quality
    // becomes 0.
    const Case cases[] = {
        // i = (0 + 100) x 5000 / 1000 x 500 / 500 = 500; (1000 x 50 + 80 x 500) / 1500
        {"grows", 1000, 5000, 50, 0, 1500, 60},
        {"stops at the capacity", 4900, 5000, 50, 100, 5000, 50},
        // i = 5000 - 6000; (6000 x 50 - 80 x 1000) / 5000
        {"a base above its capacity shrinks to it", 6000, 5000, 50, 0, 5000, 44},
        {"the mean stays inside the byte", 6000, 1000, 10, 0, 1000, 0},
        {"nothing at all", 0, 0, 70, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t s = w.AddCastle(3, "城");
        w.kuni(3).heishitsu = 80;
        w.castle(s).nouhei = c.Q;
        w.castle(s).levyMax = c.M;
        w.castle(s).levyQuality = c.quality;
        w.castle(s).chian = 100;
        Script({c.draw});
        Siro_Nouhei_Grow(s);
        EXPECT_EQ(w.castle(s).nouhei, c.nouhei);
        EXPECT_EQ(w.castle(s).levyQuality, c.expectedQuality);
    }
}

TEST(CastleEconomy, HarvestRenewsProvisionsWithinTheCastleLimits)
{
    struct Case {
        const char* what;
        int32_t K;
        uint8_t H, level;
        int32_t P;
        uint8_t owner;
        int32_t expected;
    };
    // In the first row, 10000 / 2 + 100000 × 100 / 1000 = 15000. The store stops at 8000 per
    // castle level: level 0 keeps nothing, level 1 keeps 8000. It also stops at half the yield:
    // 10000 + 2000 is cut to 10000. The Honganji gets twice the harvest, 2 × 10000.
    const Case cases[] = {
        {"plain: P / 2 + K x H / 1000", 100000, 100, 5, 10000, 0, 15000},
        {"level 0 keeps nothing", 100000, 100, 0, 10000, 0, 0},
        {"above 8000 per level", 1000000, 100, 1, 0, 0, 8000},
        {"at most half the yield", 20000, 100, 5, 20000, 0, 10000},
        {"the Honganji stores twice", 100000, 100, 5, 0, CLAN_HONGANJI, 20000},
        {"capped at 999999", 10000000, 200, 200, 0, 0, 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureWorld w;
        const int16_t s = w.AddCastle(0, "城");
        w.castle(s).kokudaka = c.K;
        w.castle(s).shuukaku = c.H;
        w.castle(s).level = c.level;
        w.castle(s).hyourou = c.P;
        // ownerClan is a signed byte, so the clan number is cast to it; owner 0 in a row stands
        // for no owner.
        w.castle(s).ownerClan = static_cast<int8_t>(c.owner == 0 ? int{CLAN_NONE} : int{c.owner});
        w.castle(s).lordClass = 0;
        Siro_Harvest_Store(s);
        EXPECT_EQ(w.castle(s).hyourou, c.expected);
    }
    FixtureWorld w;
    const int16_t s = w.AddCastle(0, "城");
    w.castle(s).kokudaka = 100000;
    w.castle(s).shuukaku = 100;
    w.castle(s).level = 5;
    w.castle(s).hyourou = 777;
    // A castle with kakomiClan set counts as besieged and keeps its provisions.
    w.castle(s).kakomiClan = 3;
    Siro_Harvest_Store(s);
    EXPECT_EQ(w.castle(s).hyourou, 777) << "a besieged castle gets no harvest";
}

TEST(CastleEconomy, GunMakingGrowsWithTheTown)
{
    struct Case {
        int16_t ts;
        uint16_t town;
        int16_t expected;
        uint32_t draws;
    };
    // Both draws are made whenever the castle can make guns. In the third row 60000 / 20 = 3000
    // reaches 998, and 998 + 5 is cut to 999. A castle at -1 makes no guns and draws nothing.
    const Case cases[] = {
        {10, 200, 15, 2},    // 200 / 20 = 10 >= 10: + (4 + 1)
        {10, 199, 10, 2},    // 9.95 < 10: the draws are made all the same
        {998, 60000, 999, 2},
        {-1, 60000, -1, 0},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t s = w.AddCastle(0, "城");
        w.castle(s).teppouSeisan = c.ts;
        w.castle(s).joukamachi = c.town;
        Script({1234, 4});
        Siro_Teppou_Grow(s);
        EXPECT_EQ(w.castle(s).teppouSeisan, c.expected) << c.ts << " " << c.town;
        EXPECT_EQ(Random_DrawCount(), c.draws);
    }
}

// Clan A holds A1..A5, clan B holds B1, B2; G is held by a gentry group, N by nobody.
struct SafetyWorld {
    FixtureWorld w;
    uint8_t A, B;
    int16_t A1, A2, A3, A4, A5, A6, B1, B2, G, N, T;
    int16_t gentry;
    SafetyWorld()
    {
        A1 = w.AddCastle(1, "甲一");
        A2 = w.AddCastle(1, "甲二");
        A3 = w.AddCastle(1, "甲三");
        A4 = w.AddCastle(1, "甲四");
        A5 = w.AddCastle(1, "甲五");
        A6 = w.AddCastle(1, "甲六");
        T = w.AddCastle(1, "外様");
        B1 = w.AddCastle(2, "乙一");
        B2 = w.AddCastle(2, "乙二");
        G = w.AddCastle(3, "豪族");
        N = w.AddCastle(3, "空");
        A = w.AddClan("甲", A1);
        B = w.AddClan("乙", B1);
        for (int16_t c : {A2, A3, A4, A5, A6}) w.Own(c, A, w.clan(A).toushu);
        w.Own(T, A, w.clan(A).toushu);
        // lordClass 4 marks T as held by an outside vassal, which is the neighbour A6 meets.
        w.castle(T).lordClass = 4;
        w.Own(B2, B, w.clan(B).toushu);
        const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
        gentry = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
        w.castle(G).ownerClan = static_cast<int8_t>(CLAN_NONE);
        w.castle(G).ownerGroup = gentry;
        w.Road(A1, A2);       // A1: safe
        w.Road(A3, B1);       // A3: at war with B
        w.Road(A4, B2);       // A4: B2 is not hostile when at peace
        w.Road(A6, T);        // A6: a neighbour held by an outside vassal
        w.Road(G, A2);        // A2 meets the gentry castle
        w.Road(N, G);
        w.Relation(A, B, KANKEI_KOUSEN);
        // The gentry group is at war with clan A.
        w.group(gentry).kankei[0] = GroupClanSlot{A, GROUPSTATE_WAR, 50, 0};
    }
};

TEST(CastleEconomy, SafetyClassesAndTheirGrowth)
{
    SafetyWorld h;
    struct Case {
        const char* what;
        int16_t castle;
        uint8_t safety;
    };
    const Case cases[] = {
        {"all neighbours own", h.A1, SIRO_SAFETY_SAFE},
        {"meets a gentry castle at war with it", h.A2, SIRO_SAFETY_BORDER_HOSTILE},
        {"meets a clan at war", h.A3, SIRO_SAFETY_BORDER_HOSTILE},
        {"no neighbours: border", h.A5, SIRO_SAFETY_BORDER},
        {"own neighbour held by an outside vassal", h.A6, SIRO_SAFETY_BORDER},
        {"gentry castle meeting its enemy clan", h.G, SIRO_SAFETY_BORDER_HOSTILE},
        {"owned by nobody, held by no gentry: skipped", h.N, SIRO_SAFETY_SKIPPED},
        {"enemy side", h.B1, SIRO_SAFETY_BORDER_HOSTILE},
    };
    for (const Case& c : cases) EXPECT_EQ(Siro_Safety_Class(c.castle), c.safety) << c.what;
    // With no relation, B2 next to A4 is only a border. A sworn enemy counts as hostile, the same
    // as war.
    h.w.Relation(h.A, h.B, KANKEI_NASHI);
    EXPECT_EQ(Siro_Safety_Class(h.A4), SIRO_SAFETY_BORDER);
    h.w.Relation(h.A, h.B, KANKEI_SHUKUTEKI);
    EXPECT_EQ(Siro_Safety_Class(h.A4), SIRO_SAFETY_BORDER_HOSTILE);
    EXPECT_EQ(Siro_Safety_Class(-1), SIRO_SAFETY_SKIPPED);

    // The whole step: support +3 / +2 / +1, public order the same with a cap of 200.
    for (int16_t c : {h.A1, h.A3, h.A5, h.N}) {
        h.w.castle(c).support = 10;
        h.w.castle(c).chian = 199;
    }
    h.w.sys().turn = 1;
    Koushin_SiroEconomy_Run();
    EXPECT_EQ(h.w.castle(h.A1).support, 13);
    EXPECT_EQ(h.w.castle(h.A3).support, 11);
    EXPECT_EQ(h.w.castle(h.A5).support, 12);
    EXPECT_EQ(h.w.castle(h.N).support, 10);
    EXPECT_EQ(h.w.castle(h.A1).chian, 200);
    EXPECT_EQ(h.w.castle(h.A3).chian, 200);
    EXPECT_EQ(h.w.castle(h.N).chian, 199);
}

TEST(CastleEconomy, FormerHoldersExpire)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(0, "一");
    const int16_t b = w.AddCastle(0, "二");
    // formerTurns counts down once per run. At 0 the former clan reads as none and the group
    // becomes -1. Castle b goes from 3 to 2 and keeps clan 7.
    w.castle(a).formerTurns = 1;
    w.castle(a).formerClan = 7;
    w.castle(a).formerGroup = 12;
    w.castle(b).formerTurns = 3;
    w.castle(b).formerClan = 7;
    Koushin_SiroEconomy_Run();
    EXPECT_EQ(w.castle(a).formerTurns, 0);
    EXPECT_EQ(Clan_Index(w.castle(a).formerClan), CLAN_NONE);
    EXPECT_EQ(w.castle(a).formerGroup, -1);
    EXPECT_EQ(w.castle(b).formerTurns, 2);
    EXPECT_EQ(w.castle(b).formerClan, 7);
}

TEST(CastleEconomy, GunsArriveByYearAndSpreadOverRoadsAndSeas)
{
    {
        FixtureWorld w;
        const int16_t kinki = w.AddCastle(30, "畿内");   // ChihouB 5 近畿 (provinces 28..36)
        const int16_t sanin = w.AddCastle(40, "山陰");  // ChihouB 6 山陰 (37..42)
        // In 1550 the Kinki castle can make guns and the San'in one cannot; by 1555 it can.
        w.sys().year = 1550;
        w.sys().turn = 0;
        Koushin_SiroEconomy_Run();
        EXPECT_NE(w.castle(kinki).teppouSeisan, -1);
        EXPECT_EQ(w.castle(sanin).teppouSeisan, -1);
        w.sys().year = 1555;
        Koushin_SiroEconomy_Run();
        EXPECT_NE(w.castle(sanin).teppouSeisan, -1);
    }
    {
        // The spread's three chances, each drawn modulo its own number: r(100) over the roads,
        // r(1000) to the ports of the same sea, r(2000) to those of the neighbouring seas. Each
        // pair of draws lets one castle in and keeps the other out only with the right modulus.
        FixtureWorld w;
        w.sys().year = 1541;
        w.sys().turn = 2;
        const int16_t maker = w.AddCastle(0, "源");
        const int16_t roadA = w.AddCastle(0, "陸甲");
        const int16_t roadB = w.AddCastle(0, "陸乙");
        const int16_t far = w.AddCastle(0, "遠");
        const int16_t portA = w.AddCastle(1, "湊甲");
        const int16_t portB = w.AddCastle(1, "湊乙");
        const int16_t nearA = w.AddCastle(2, "隣湊甲");
        const int16_t nearB = w.AddCastle(2, "隣湊乙");
        const int16_t otherSea = w.AddCastle(2, "他湊");
        w.Road(maker, roadA);
        w.Road(maker, roadB);
        // The maker's production of 50 is the road chance. With both ports added, 50 + 300 + 100 =
        // 450 is the sea chance.
        w.castle(maker).teppouSeisan = 50;
        w.castle(maker).minato = 300;
        w.castle(maker).suiiki = 3;
        for (int16_t p : {portA, portB}) {
            w.castle(p).minato = 100;  // 50 + 300 + 100 = 450
            w.castle(p).suiiki = 3;
        }
        for (int16_t p : {nearA, nearB}) {
            w.castle(p).minato = 100;
            w.castle(p).suiiki = 4;
        }
        w.castle(otherSea).minato = 600;
        w.castle(otherSea).suiiki = 9;
        // Sea 3 gets one neighbour, sea 4. Sea 9 is no neighbour, so the castle on it takes no
        // draw.
        for (uint8_t& r : g_Suiiki[3].rinkai) r = 255;
        g_Suiiki[3].rinkai[0] = 4;
        // Before the spread: one draw per castle in the yield, town and levy passes, and one more
        // in the yield and town passes for each castle still growing (the nine above).
        const int before = 3 * SIRO_COUNT + 2 * 9;
        std::vector<int> draws(before, 0);
        // Each pair is drawn for the A castle first and the B castle second.
        for (int d : {149, 1260,    // roads: 49 < 50 gets guns, 60 does not
                      1400, 1460,   // same sea: 400 < 450 does, 460 does not
                      2300, 1420})  // neighbouring sea: 300 does, 1420 does not
            draws.push_back(d);
        Script(draws);
        Koushin_SiroEconomy_Run();
        // A castle let in is able (0) and then grows in the same step.
        EXPECT_NE(w.castle(roadA).teppouSeisan, -1) << "over the road";
        EXPECT_EQ(w.castle(roadB).teppouSeisan, -1) << "over the road, missed";
        EXPECT_EQ(w.castle(far).teppouSeisan, -1) << "no road, no port";
        EXPECT_NE(w.castle(portA).teppouSeisan, -1) << "a port of the same sea";
        EXPECT_EQ(w.castle(portB).teppouSeisan, -1) << "a port of the same sea, missed";
        EXPECT_NE(w.castle(nearA).teppouSeisan, -1) << "a port of a neighbouring sea";
        EXPECT_EQ(w.castle(nearB).teppouSeisan, -1) << "a port of a neighbouring sea, missed";
        EXPECT_EQ(w.castle(otherSea).teppouSeisan, -1) << "a port of another sea";
        // Then the growth draws two for each castle able to make guns: the maker and three new.
        EXPECT_EQ(Random_DrawCount(), static_cast<uint32_t>(before + 6 + 2 * 4));
        // Clears the script so later tests draw from the generator.
        Random_Script(nullptr, 0);
    }
}

// Two years of the built scenario through the economy keeps every value in its range.
TEST(CastleEconomy, BuiltScenarioStaysInRangeOverTwoYears)
{
    const fs::path from = fs::path(ORV3_GAME_DIR) / "twus1";
    if (!fs::exists(from / "siro.dat")) GTEST_SKIP() << "no built scenario in " << ORV3_GAME_DIR;
    FixtureWorld w;
    TempGameDir game;
    fs::copy(from, game.File("twus1"));
    // Folder 1 is the copy placed in the temporary game directory.
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    // Starting values, kept so yield and town are held to their maxima only where they started
    // within them.
    std::vector<Siro> start(g_Siro, g_Siro + SIRO_COUNT);
    // t mod 6 runs twelve turns, two years of six turns.
    for (int t = 0; t < 12; ++t) {
        g_SysData.turn = static_cast<uint8_t>(t % 6);
        // The poor-harvest freeze is cleared once a year, before the turn-4 run.
        if (g_SysData.turn == 4) {
            for (Siro& s : g_Siro) s.levyFrozen = 0;
        }
        Koushin_SiroEconomy_Run();
        for (int c = 0; c < SIRO_COUNT; ++c) {
            const Siro& s = g_Siro[c];
            SCOPED_TRACE(c);
            if (start[c].kokudaka <= start[c].kokudakaMax) {
                EXPECT_LE(s.kokudaka, s.kokudakaMax);
                EXPECT_GE(s.kokudaka, start[c].kokudaka);
            }
            if (start[c].joukamachi <= start[c].joukamachiMax) {
                EXPECT_LE(s.joukamachi, s.joukamachiMax);
            }
            EXPECT_GE(s.nouheiYield, 0);
            // Farmer share ≤ yield is checked only while the yield is not negative.
            if (s.kokudaka >= 0) {
                EXPECT_LE(s.nouheiYield, s.kokudaka);
            }
            EXPECT_GE(s.hatamotoBase, 0);
            EXPECT_LE(s.hatamotoBase, 1000000);
            EXPECT_LE(s.levyMax, 60000);
            EXPECT_LE(s.nouhei, 60000);
            EXPECT_LE(s.drift100, 100);
            EXPECT_LE(s.chian, 200);
            EXPECT_GE(s.teppouSeisan, -1);
            EXPECT_LE(s.teppouSeisan, 999 + 50);
            EXPECT_GE(s.hyourou, 0);
            EXPECT_LE(s.hyourou, 999999);
            EXPECT_GE(s.formerTurns, 0);
        }
    }
}
