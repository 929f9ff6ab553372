// Armies, levies and commanders.
#include <gtest/gtest.h>

#include <functional>

#include "kassen_fixture.h"
#include "map/route_search.h"
#include "tables/busho_status.h"

namespace {

// Checks one unit's levy from end to end. The unit's own soldiers come from the first draw; slot 1
// levies from the attacker's castle, reduced by route distance and then by levy rate and levy
// quality. Slot 2 points outside the castle table and is reset. Morale comes out as a
// soldier-weighted mean of the two qualities plus a fifth of the Buyu ability level. A marching
// general then levies nothing.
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
    // Clearing the whole battle state keeps units, counts and flags from earlier tests out of the
    // levy; only side A with one unit is filled in.
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.castle = kw.defCastle;
    g_KassenState.countA = 1;
    g_KassenState.unitsA[0].busho = g;
    g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
    // own: 1000 x (5 + 80 + 0 group bonus) / 100 = 850. Slot 1: 1000 x (100 - 2d) / 100, x 2 / 2,
    // x (10 + 60) / 100.
    int draws[] = {5, 10};
    // Scripted draws are used in call order: 5 goes to the own soldiers, 10 to slot 1's factor.
    Random_Script(draws, 2);
    EXPECT_EQ(Kassen_Unit_Levy(0, 0), 1);
    // The script is cleared before the ASSERT below, so that an early return cannot leave scripted
    // draws behind for later tests.
    Random_Script(nullptr, 0);
    const KassenUnit& u = g_KassenState.unitsA[0];
    const int d = Siro_Route_Distance(kw.atkCastle, kw.defCastle, kw.atk);
    // A distance of at most 40 keeps the factor 100 - 2d at 20 or above, which the expected value
    // relies on.
    ASSERT_LE(d, 40);
    // With the road's distance 10 this gives 1000 x 80 / 100 = 800, 800 x 2 / 2 = 800, 800 x 70 /
    // 100 = 560, so soldiersStart is 850 + 560 = 1410.
    const int levy = (1000 * (100 - 2 * d) / 100) * 2 / 2 * 70 / 100;
    EXPECT_EQ(u.soldiersStart, 850 + levy);
    // The levy resets a slot whose castle lies outside the table to -1.
    EXPECT_EQ(b.levy[2].siro, -1);
    const int ability = Busho_AbilityLv_Get(AbilityLvKind::Buyu, g);
    // The levy quality falls by the route cost from the levy castle to the army's castle, read as
    // a signed byte, and by the levy fatigue (0 here).
    const int qLevy = 60 * (100 - static_cast<int8_t>(Busho_Route_Cost(kw.atkCastle, kw.atkCastle, g)) - 0) / 100;
    // With a cost of 0, qLevy is 60 and (850 x 80 + 560 x 60) / 1410 = 101600 / 1410 = 72; a fifth
    // of the ability level is added, and the sum is narrowed to a byte.
    EXPECT_EQ(u.morale, static_cast<uint8_t>((850 * 80 + levy * qLevy) / (850 + levy) + ability / 5));

    // Marching, the levy castle gives nothing and draws nothing.
    b.marching = 1;
    int draw[] = {10};
    Random_Script(draw, 1);
    Kassen_Unit_Levy(0, 0);
    Random_Script(nullptr, 0);
    // The single draw 10 goes to the own soldiers at (10 + 80) %, giving 900 with no levy added; a
    // slot draw would have taken it instead.
    EXPECT_EQ(u.soldiersStart, 1000 * 90 / 100);
}

// Levy slots 4 (bannermen held at a castle) and 5 (the clan-direct castle) give soldiers only
// from a castle whose lord's class is not 5, 6 or 7; slot 4 keeps 80..100 %, slot 5 60..80 %.
TEST(KassenArmies, LevySlotsFourAndFiveFollowTheLordsClass)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 1000);
    Busho& b = kw.w.general(g);
    // Without a group, no group bonus is added, so the own soldiers stay at the 850 that every
    // case expects.
    b.group = -1;
    Siro& c = kw.w.castle(kw.atkCastle);
    c.nouhei = 1000;
    c.levyFactor = 2;
    const int d = Siro_Route_Distance(kw.atkCastle, kw.defCastle, kw.atk);
    ASSERT_LE(d, 40);
    // The distance-reduced levy base; the levy rate 2 and its division by 2 cancel out.
    const int v = 1000 * (100 - 2 * d) / 100;
    struct Case {
        int slot;
        int8_t lordClass;
        // Draw 10 gives slot 4 (10 + 80) = 90 % and slot 5 (10 + 60) = 70 %.
        int levy;  // with the slot's draw 10
    } cases[] = {
        {4, -1, v * 90 / 100}, {4, 0, v * 90 / 100}, {4, 4, v * 90 / 100}, {4, 5, 0}, {4, 6, 0}, {4, 7, 0},
        {5, -1, v * 70 / 100}, {5, 0, v * 70 / 100}, {5, 4, v * 70 / 100}, {5, 5, 0}, {5, 6, 0}, {5, 7, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << t.slot << ", lord's class " << int(t.lordClass));
        // All five slots are emptied on each pass, so that only the slot under test can levy.
        for (int s = 1; s <= 5; ++s) b.levy[s] = BushoLevy{-1, 0};
        b.levy[t.slot].siro = kw.atkCastle;
        c.lordClass = t.lordClass;
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_KassenState.castle = kw.defCastle;
        g_KassenState.countA = 1;
        g_KassenState.unitsA[0].busho = g;
        g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
        int draws[] = {5, 10};  // own soldiers 85 %, the slot's factor
        Random_Script(draws, 2);
        EXPECT_EQ(Kassen_Unit_Levy(0, 0), 1);
        Random_Script(nullptr, 0);
        EXPECT_EQ(g_KassenState.unitsA[0].soldiersStart, 850 + t.levy);
    }
}

// Every levy slot whose castle lies within reach draws its factor, in slot order, also when it
// gives nothing (no levy base, no levy rate, or slots 4 and 5 of a castle whose lord's class is
// 5, 6 or 7); a slot without a castle, with a castle outside the table or out of reach (the
// general marching) draws none. The draws that follow fall to the right slots.
TEST(KassenArmies, EverySlotInReachDrawsItsFactorEvenWhenItGivesNothing)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 1000);
    Busho& b = kw.w.general(g);
    b.group = -1;
    const int d = Siro_Route_Distance(kw.atkCastle, kw.defCastle, kw.atk);
    ASSERT_LE(d, 40);
    const int v = 1000 * (100 - 2 * d) / 100;
    struct Case {
        const char* what;
        int slot;
        // Slot 1 gives 1000 at 70 %, while every other case gives nothing.
        int16_t castle;  // -2: the attacker's castle
        uint16_t nouhei;
        uint8_t levyFactor;
        int8_t lordClass;
        uint8_t marching;
        int draws;  // besides the own soldiers' draw
        int levy;   // with the slot's draw 10
    } cases[] = {
        {"slot 1 gives", 1, -2, 1000, 2, 0, 0, 1, v * 70 / 100},
        {"slot 2 without levy base", 2, -2, 0, 2, 0, 0, 1, 0},
        {"slot 3 without levy rate", 3, -2, 1000, 0, 0, 0, 1, 0},
        {"slot 4 of a lord of class 5", 4, -2, 1000, 2, 5, 0, 1, 0},
        {"slot 5 of a lord of class 7", 5, -2, 1000, 2, 7, 0, 1, 0},
        {"slot 1 while marching", 1, -2, 1000, 2, 0, 1, 0, 0},
        {"slot 1 without a castle", 1, -1, 1000, 2, 0, 0, 0, 0},
        {"slot 2 outside the castle table", 2, 700, 1000, 2, 0, 0, 0, 0},
    };
    Siro& c = kw.w.castle(kw.atkCastle);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        for (int s = 1; s <= 5; ++s) b.levy[s] = BushoLevy{-1, 0};
        b.levy[t.slot].siro = t.castle == -2 ? kw.atkCastle : t.castle;
        b.marching = t.marching;
        c.nouhei = t.nouhei;
        c.levyFactor = t.levyFactor;
        c.lordClass = t.lordClass;
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        g_KassenState.castle = kw.defCastle;
        g_KassenState.countA = 1;
        g_KassenState.unitsA[0].busho = g;
        g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
        int draws[] = {5, 10};  // own soldiers 85 %, the slot's factor
        Random_Script(draws, 2);
        // The count is reset after scripting, so it counts only the draws taken by
        // Kassen_Unit_Levy.
        Random_DrawCount_Reset();
        EXPECT_EQ(Kassen_Unit_Levy(0, 0), 1);
        // One draw for the own soldiers, plus one for each slot within reach.
        EXPECT_EQ(Random_DrawCount(), 1u + t.draws);
        Random_Script(nullptr, 0);
        EXPECT_EQ(g_KassenState.unitsA[0].soldiersStart, 850 + t.levy);
    }

    // Slot 4 gives nothing and still takes its draw; slot 5, from another castle, takes the
    // next one.
    b.marching = 0;
    const int16_t direct = kw.w.AddCastle(2, "直");
    kw.w.Own(direct, kw.atk);
    kw.w.Road(direct, kw.defCastle, 10);
    kw.w.Road(direct, kw.atkCastle, 10);
    Siro& other = kw.w.castle(direct);
    other.nouhei = 1000;
    other.levyFactor = 2;
    other.lordClass = 0;
    c.nouhei = 1000;
    c.levyFactor = 2;
    // A lord of class 5 makes slot 4 give nothing, yet the slot is within reach and still draws.
    c.lordClass = 5;
    for (int s = 1; s <= 5; ++s) b.levy[s] = BushoLevy{-1, 0};
    b.levy[4].siro = kw.atkCastle;
    b.levy[5].siro = direct;
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.castle = kw.defCastle;
    g_KassenState.countA = 1;
    g_KassenState.unitsA[0].busho = g;
    g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
    // Draw 20 gives slot 5 (60 + 20) = 80 %. Had slot 4 skipped its draw, slot 5 would have taken
    // the 0 and levied at 60 %.
    int draws[] = {5, 0, 20};  // own 85 %, slot 4's factor, slot 5 at 80 %
    Random_Script(draws, 3);
    Random_DrawCount_Reset();
    Kassen_Unit_Levy(0, 0);
    // Three draws: the own soldiers, slot 4's empty draw and slot 5's.
    EXPECT_EQ(Random_DrawCount(), 3u);
    Random_Script(nullptr, 0);
    const int d5 = Siro_Route_Distance(direct, kw.defCastle, kw.atk);
    ASSERT_LE(d5, 40);
    EXPECT_EQ(g_KassenState.unitsA[0].soldiersStart, 850 + (1000 * (100 - 2 * d5) / 100) * 80 / 100);
}

// The clan-direct levy (slot 5) weighs the morale by the levy quality and fatigue of the clan's
// main castle, at the route cost from the levied castle to the army's castle.
TEST(KassenArmies, SlotFiveMoraleComesFromTheMainCastle)
{
    KassenWorld kw;
    const int16_t g = kw.General(kw.atk, 1000);
    Busho& b = kw.w.general(g);
    b.group = -1;
    b.fatigue = 0;
    const int16_t direct = kw.w.AddCastle(2, "直");
    // The clan head is passed as the castle's lord.
    kw.w.Own(direct, kw.atk, kw.w.clan(kw.atk).toushu);
    kw.w.Road(direct, kw.defCastle, 10);
    kw.w.Road(direct, kw.atkCastle, 10);
    Siro& c = kw.w.castle(direct);
    c.nouhei = 1000;
    c.levyFactor = 2;
    c.lordClass = 0;
    // The levied castle's own quality 20 and fatigue 30 do not appear in the expected morale; the
    // attacker's castle's 90 and 10 do.
    c.levyQuality = 20;
    c.nouheiFatigue = 30;
    Siro& home = kw.w.castle(kw.atkCastle);
    home.levyQuality = 90;
    home.nouheiFatigue = 10;
    b.levy[5].siro = direct;
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    g_KassenState.castle = kw.defCastle;
    g_KassenState.countA = 1;
    g_KassenState.unitsA[0].busho = g;
    g_KassenState.unitsA[0].castleFrom = kw.atkCastle;
    int draws[] = {5, 10};  // own soldiers 85 %, slot 5 at 70 %
    Random_Script(draws, 2);
    EXPECT_EQ(Kassen_Unit_Levy(0, 0), 1);
    Random_Script(nullptr, 0);
    const int d = Siro_Route_Distance(direct, kw.defCastle, kw.atk);
    ASSERT_LE(d, 40);
    const int levy = (1000 * (100 - 2 * d) / 100) * 70 / 100;
    const KassenUnit& u = g_KassenState.unitsA[0];
    ASSERT_EQ(u.soldiersStart, 850 + levy);
    // The route cost is read as a signed byte, as the levy reads it; the ASSERT excludes a wrap to
    // a negative value.
    const int cost = static_cast<int8_t>(Busho_Route_Cost(direct, kw.atkCastle, g));
    ASSERT_GE(cost, 0);
    // With a cost of 10, for example, this gives 90 x (100 - 10 - 10) / 100 = 72.
    const int q = 90 * (100 - cost - 10) / 100;
    const int ability = Busho_AbilityLv_Get(AbilityLvKind::Buyu, g);
    EXPECT_EQ(u.morale, static_cast<uint8_t>((850 * 80 + levy * q) / (850 + levy) + ability / 5));
}

// A general and his first yoriki each bring 60000 soldiers; their sum stops at the cap of 60000.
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

// One terrain case: the terrain, whether the defender's first unit is checked instead of the
// attacker's, and the multiplier expected for it.
struct StrengthCase {
    uint8_t terrain;
    bool defender;
    int factor;
};

// The starting strength is a leadership-and-post base times a terrain multiplier, and it never
// exceeds the unit's soldiers.
TEST(KassenArmies, StartingStrengthByRoadAndCappedBySoldiers)
{
    // Plain gives 10, pass 7, river 8, the unlisted terrain 9 falls back to 10, and a defender on
    // a pass keeps 10.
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
        // Post 3 adds 100, post 4 adds 50 and any other post 150. For example, leadership 60 at
        // post 3 on a pass gives 160 x 7 = 1120, unless the soldiers are fewer.
        const int base = post == 3 ? lead + 100 : post == 4 ? lead + 50 : lead + 150;
        SCOPED_TRACE(int(c.terrain));
        EXPECT_EQ(u.strengthStart, std::min<int>(base * c.factor, u.soldiersStart));
        EXPECT_EQ(u.strength, u.strengthStart);
    }
    KassenWorld kw;
    // Only 20 soldiers each, so the cap by soldiers must hold for all three units.
    kw.March(3, 3, 20);
    ASSERT_EQ(Kassen_Armies_BuildAuto(0), 1);
    for (int i = 0; i < 3; ++i) EXPECT_LE(g_KassenState.unitsA[i].strengthStart, g_KassenState.unitsA[i].soldiersStart);
}

TEST(KassenArmies, AutomaticBuildCutsCountsTo12AndSkipsBadGenerals)
{
    KassenWorld kw;
    kw.March(12, 12);
    Shutsujin& s = g_ShutsujinTable[kw.atk].slots[0];
    // Both the damaged count 200 and the roster's 13 are cut back to 12.
    s.count = 200;  // a damaged record
    // An index far outside the generals makes that entry invalid; it is skipped, so side A fields
    // 11 units while side B fields 12.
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

// Marching with no soldiers at all, a player's battle still gives each attacking unit between 10
// and 59 soldiers. Guns are shown for side B's general with 200 guns, but not for side A.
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
    // Every level is set to 0, so that only the property set up in each step can decide the pick.
    for (int16_t g : {a, b, c}) kw.w.general(g).level = 0;
    kw.w.general(head).level = 0;
    // The clan head wins over anything after him.
    kw.w.general(b).married = 1;
    side({a, b, head});
    Kassen_Commander_Pick(0);
    // The head at unit 2 beats the married general at unit 1.
    EXPECT_EQ(k.commanderA, 2);
    // Married before the highest level.
    kw.w.general(c).level = 5;
    side({a, c, b});
    Kassen_Commander_Pick(0);
    // Married b at unit 2 beats c, whose level of 5 is the highest.
    EXPECT_EQ(k.commanderA, 2);
    // A routed head is not eligible; then the highest level.
    side({a, head, c});
    k.unitsA[1].routed = 1;
    Kassen_Commander_Pick(0);
    // With the routed head out, c's level of 5 decides.
    EXPECT_EQ(k.commanderA, 2);
    // All at level 0: two units give the last eligible, three give unit 0.
    kw.w.general(c).level = 0;
    side({a, c});
    Kassen_Commander_Pick(0);
    // When no pass applies, two units give the last eligible one, index 1; with three units and a
    // garrison at index 2, the pick falls to unit 0.
    EXPECT_EQ(k.commanderA, 1);
    side({a, c, a});
    k.unitsA[2].busho = KASSEN_GARRISON_BUSHO;
    Kassen_Commander_Pick(0);
    EXPECT_EQ(k.commanderA, 0);
    // Strategist: the highest 知謀, the first on ties.
    kw.w.general(c).chibo = 200;
    side({a, c, b});
    Kassen_Commander_Pick(0);
    // The expected strategist is found by comparing the ability levels, not the raw chibo values.
    EXPECT_EQ(k.strategistA, Busho_AbilityLv_Get(AbilityLvKind::Chibo, c) > Busho_AbilityLv_Get(AbilityLvKind::Chibo, a) ? 1 : 0);
}


// Each pass of the commander pick wins over the passes after it: in every case unit 1 qualifies
// only by one pass and unit 2 only by the next, and the order is then turned round.
TEST(KassenArmies, EveryCommanderPassWinsOverTheNext)
{
    KassenWorld kw;
    std::memset(&g_KassenState, 0, sizeof g_KassenState);
    KassenState& k = g_KassenState;
    k.castle = kw.defCastle;
    const int16_t head = kw.w.clan(kw.atk).toushu;
    kw.w.general(head).level = 0;
    using Make = std::function<int16_t()>;
    // A new general with none of the properties that any pass looks at.
    auto plain = [&] {
        const int16_t g = kw.General(kw.atk, 1);
        Busho& b = kw.w.general(g);
        b.level = 0;
        b.married = 0;
        b.group = -1;
        return g;
    };
    const Make byHead = [&] { return head; };
    const Make byHeir = [&] {
        const int16_t g = plain();
        kw.w.clan(kw.atk).yotsugi[0] = g;
        return g;
    };
    const Make byMarriage = [&] {
        const int16_t g = plain();
        kw.w.general(g).married = 1;
        return g;
    };
    const Make byFudaiHead = [&] {
        const int16_t g = plain();
        kw.w.general(g).group = kw.w.AddGroup(GROUPKIND_FUDAI, "譜代", g, kw.atk);
        return g;
    };
    // A 家老 governs a province.
    const int16_t keptGovernor = g_Kuni[0].taishu;
    const Make byKarou = [&] {
        const int16_t g = plain();
        g_Kuni[0].taishu = g;
        return g;
    };
    const Make byLordship = [&] {
        const int16_t g = plain();
        g_Siro[kw.defCastle].lord = g;
        return g;
    };
    const Make byLevel = [&] {
        const int16_t g = plain();
        kw.w.general(g).level = 3;
        return g;
    };
    const struct {
        const char* what;
        Make first, second;
    } cases[] = {
        {"head over heir", byHead, byHeir},         {"heir over married", byHeir, byMarriage},
        {"married over fudai head", byMarriage, byFudaiHead}, {"fudai head over 家老", byFudaiHead, byKarou},
        {"家老 over the castle's lord", byKarou, byLordship},  {"the castle's lord over level", byLordship, byLevel},
    };
    for (const auto& c : cases) {
        for (int turned = 0; turned < 2; ++turned) {
            SCOPED_TRACE(testing::Message() << c.what << (turned ? ", turned round" : ""));
            // The heir, the castle's lord and the governor set by earlier makers are undone, so
            // that only this case's two generals qualify.
            kw.w.clan(kw.atk).yotsugi[0] = -1;
            g_Siro[kw.defCastle].lord = -1;
            g_Kuni[0].taishu = keptGovernor;
            // Unit 0 qualifies by no pass, so a pick of 1 or 2 can only come from a pass, never
            // from the fallback to unit 0.
            const int16_t filler = plain();
            const int16_t better = c.first(), worse = c.second();
            k.countA = 3;
            for (int i = 0; i < 3; ++i) k.unitsA[i] = KassenUnit{};
            k.unitsA[0].busho = filler;
            k.unitsA[1].busho = turned ? worse : better;
            k.unitsA[2].busho = turned ? better : worse;
            Kassen_Commander_Pick(0);
            // The better general wins wherever it stands.
            EXPECT_EQ(k.commanderA, turned ? 2 : 1);
        }
    }
    // Restores province 0's governor for the tests that follow.
    g_Kuni[0].taishu = keptGovernor;
}

}  // namespace
