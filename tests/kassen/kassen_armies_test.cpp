// Armies, levies and commanders.
#include <gtest/gtest.h>

#include "kassen_fixture.h"
#include "map/route_search.h"
#include "tables/busho_status.h"

namespace {

TEST(KassenArmies, LevyOwnSoldiersLevySlotsAndMorale)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 1000);
    Busho& b = kw.w.general(g);
    b.fatigue = 0;
    b.troopQuality = 80;
    b.buyu = 50;
    // A levy castle at route distance 10 (the road): base 1000, full rate.
    Siro& c = kw.w.castle(kw.atkCastle);
    c.nouhei = 1000;
    c.levyFactor = 2;
    c.levyQuality = 60;
    c.nouheiFatigue = 0;
    b.levy[1].siro = kw.atkCastle;
    b.levy[2].siro = 700;  // out of the castle table
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.castle = kw.defCastle;
    g_KassenState.countA = 1;
    g_KassenState.unitsA[0].busho = g;
    g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
    // own: 1000 x (5 + 80 + 0 group bonus) / 100 = 850. Slot 1: 1000 x (100 - 2d) / 100, x 2 / 2,
    // x (10 + 60) / 100.
    int draws[] = {5, 10};
    Random_Script(draws, 2);
    EXPECT_EQ(Kassen_Unit_Levy(0, 0), 1);
    Random_Script(nullptr, 0);
    const KassenUnit& u = g_KassenState.unitsA[0];
    const int d = Siro_Route_Distance(kw.atkCastle, kw.defCastle, kw.atk);
    ASSERT_LE(d, 40);
    const int levy = (1000 * (100 - 2 * d) / 100) * 2 / 2 * 70 / 100;
    EXPECT_EQ(u.soldiersStart, 850 + levy);
    EXPECT_EQ(b.levy[2].siro, -1);
    const int ability = Busho_AbilityLv_Get(AbilityLvKind::Buyu, g);
    const int qLevy = 60 * (100 - static_cast<int8_t>(Busho_Route_Cost(kw.atkCastle, kw.atkCastle, g)) - 0) / 100;
    EXPECT_EQ(u.morale, static_cast<uint8_t>((850 * 80 + levy * qLevy) / (850 + levy) + ability / 5));

    // Marching, the levy castle gives nothing and draws nothing.
    b.marching = 1;
    int draw[] = {10};
    Random_Script(draw, 1);
    Kassen_Unit_Levy(0, 0);
    Random_Script(nullptr, 0);
    EXPECT_EQ(u.soldiersStart, 1000 * 90 / 100);
}

TEST(KassenArmies, LevyCapsAt60000)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 60000);
    kw.w.general(g).yoriki[0] = kw.General(kw.atk, 60000);
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.countA = 1;
    g_KassenState.unitsA[0].busho = g;
    Kassen_Unit_Levy(0, 0);
    EXPECT_EQ(g_KassenState.unitsA[0].soldiersStart, 60000);
}

struct StrengthCase {
    uint8_t terrain;
    bool defender;
    int factor;
};

TEST(KassenArmies, StartingStrengthByRoadAndCappedBySoldiers)
{
    const StrengthCase cases[] = {{CHIKEI_HEIYA, false, 10}, {CHIKEI_TOUGE, false, 7},
                                  {CHIKEI_KAWA, false, 8}, {9, false, 10}, {CHIKEI_TOUGE, true, 10}};
    for (const auto& c : cases) {
        KassenWorld kw(c.terrain);
        kw.March(1, 1, 60000);
        g_AppState.actingClan = kw.atk;
        ASSERT_EQ(Kassen_Armies_BuildAuto(0), 1);
        const KassenUnit& u = c.defender ? g_KassenState.unitsB[0] : g_KassenState.unitsA[0];
        const int post = Busho_Post_Get(0, u.busho);
        const int lead = Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, u.busho);
        const int base = post == 3 ? lead + 100 : post == 4 ? lead + 50 : lead + 150;
        SCOPED_TRACE(int(c.terrain));
        EXPECT_EQ(u.strengthStart, std::min<int>(base * c.factor, u.soldiersStart));
        EXPECT_EQ(u.strength, u.strengthStart);
    }
    KassenWorld kw;
    kw.March(3, 3, 20);
    ASSERT_EQ(Kassen_Armies_BuildAuto(0), 1);
    for (int i = 0; i < 3; ++i) EXPECT_LE(g_KassenState.unitsA[i].strengthStart, g_KassenState.unitsA[i].soldiersStart);
}

TEST(KassenArmies, AutomaticBuildCutsCountsTo12AndSkipsBadGenerals)
{
    KassenWorld kw;
    kw.March(12, 12);
    Shutsujin& s = g_ShutsujinTable[kw.atk].slots[0];
    s.count = 200;  // a damaged record
    s.generals[3] = 5000;
    Shutsujin& r = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
    r.count = 13;
    Kassen_Armies_BuildAuto(0);
    EXPECT_EQ(s.count, 12);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(g_KassenState.countA, 11);
    EXPECT_EQ(g_KassenState.countB, 12);
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(Busho_IsValid(g_KassenState.unitsA[i].busho));
    EXPECT_EQ(g_KassenState.splitUnitA, 255);
}

TEST(KassenArmies, PlayerBattleFloorsSoldiersAndShowsSideBGuns)
{
    KassenWorld kw;
    kw.March(2, 2, 0);
    g_AppState.playerClan = kw.atk;
    g_KassenState.playerBattle = 1;
    kw.w.general(g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT].generals[0]).teppou = 200;
    Kassen_Armies_Build(0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(g_KassenState.unitsA[i].soldiersStart, 10);
        EXPECT_LT(g_KassenState.unitsA[i].soldiersStart, 60);
        EXPECT_EQ(g_KassenState.unitsA[i].gunsShown, 0);
    }
    EXPECT_GE(g_KassenState.unitsB[0].gunsShown, 100);
    EXPECT_LE(g_KassenState.unitsB[0].gunsShown, 300);
}

TEST(KassenArmies, CommanderPassesInOrder)
{
    KassenWorld kw;
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    auto side = [&](std::initializer_list<int16_t> generals) {
        k.countA = 0;
        for (int16_t g : generals) {
            k.unitsA[k.countA] = KassenUnit{};
            k.unitsA[k.countA++].busho = g;
        }
    };
    const int16_t head = kw.w.clan(kw.atk).toushu;
    const int16_t a = kw.General(kw.atk, 1), b = kw.General(kw.atk, 1), c = kw.General(kw.atk, 1);
    for (int16_t g : {a, b, c}) kw.w.general(g).level = 0;
    kw.w.general(head).level = 0;
    // The clan head wins over anything after him.
    kw.w.general(b).married = 1;
    side({a, b, head});
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 2);
    // Married before the highest level.
    kw.w.general(c).level = 5;
    side({a, c, b});
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 2);
    // A routed head is not eligible; then the highest level.
    side({a, head, c});
    k.unitsA[1].routed = 1;
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 2);
    // All at level 0: two units give the last eligible, three give unit 0.
    kw.w.general(c).level = 0;
    side({a, c});
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 1);
    side({a, c, a});
    k.unitsA[2].busho = KASSEN_GARRISON_BUSHO;
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 0);
    // Strategist: the highest 知謀, the first on ties.
    kw.w.general(c).chibo = 200;
    side({a, c, b});
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.strategistA, Busho_AbilityLv_Get(AbilityLvKind::Chibo, c) > Busho_AbilityLv_Get(AbilityLvKind::Chibo, a) ? 1 : 0);
}

}  // namespace
