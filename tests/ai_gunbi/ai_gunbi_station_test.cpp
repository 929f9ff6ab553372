// Stationing of the computer clans' generals: the front castle that most needs a garrison, the
// general sent to it, the general sent to a threatened main castle, and the budgets drawn only
// when he is on his way.
#include <gtest/gtest.h>

#include "ai/ai_gunbi.h"
#include "ai_gunbi_turn_world.h"

namespace {

class GunbiAiStation : public GunbiTurnTest {};

// The clan's main castle in province 1; its head also holds a weak front castle in province 2
// (level 5) next to the enemy-camp leader's castle in province 3; a general of 政治 80 lives at
// the main castle.
struct FrontWorld : GunbiTurnWorld {
    uint8_t enemy = CLAN_NONE;
    int16_t officer = -1;
    FrontWorld()
    {
        enemy = Neighbour(3, second);
        clan(me).enemyCamp[enemy] = enemy;
        clan(me).frontKuni[2] = 1;
        castle(second).level = 5;
        castle(second).kokudaka = 5000;
        officer = General(honjou, 80);
    }
};

// The weak front castle gets the general; the command money pays his cost and the share one CP;
// the work area is as before.
TEST_F(GunbiAiStation, TheWeakFrontCastleGetsAGarrison)
{
    FrontWorld w;
    Daimyouke& d = w.clan(w.me);
    const uint32_t money = d.commandMoney;
    const uint8_t share = d.cpShares[3];
    w.Lists();
    const HoldingsBytes before = HoldingsBytes::Take();
    Gunbi_ChuuryuuAi_Run(w.me);
    EXPECT_EQ(1, w.general(w.officer).marching);
    EXPECT_EQ(w.second, w.general(w.officer).marchTarget);
    EXPECT_LT(d.commandMoney, money);
    EXPECT_EQ(share - 1, d.cpShares[3]);
    EXPECT_TRUE(before == HoldingsBytes::Take()) << "the holdings lists are put back";
}

// What makes a castle a candidate, and who may be sent: each case spoils one condition and
// nobody is sent.
TEST_F(GunbiAiStation, NobodyIsSentWhenACastleOrGeneralConditionFails)
{
    struct Case {
        const char* what;
        void (*spoil)(FrontWorld&);
    };
    const Case cases[] = {
        {"level 7, mine 500, town 800: neither weak nor rich",
         [](FrontWorld& w) {
             w.castle(w.second).level = 7;
             w.castle(w.second).kouzan = 500;
             w.castle(w.second).joukamachi = 800;
         }},
        {"not a front province", [](FrontWorld& w) { w.clan(w.me).frontKuni[2] = 0; }},
        {"a lord other than the head", [](FrontWorld& w) { w.castle(w.second).lord = w.officer; }},
        {"a general of the clan lives in the province",
         [](FrontWorld& w) { w.General(w.second); }},
        {"no enemy-camp leader next to it", [](FrontWorld& w) { w.clan(w.me).enemyCamp[w.enemy] = CLAN_NONE; }},
        {"the general is an heir", [](FrontWorld& w) { w.clan(w.me).yotsugi[1] = w.officer; }},
        {"the general holds a personnel role", [](FrontWorld& w) { w.general(w.officer).jinjiRole = 1; }},
        {"the general is kept out of the armament roles",
         [](FrontWorld& w) { w.general(w.officer).noArmRole = 1; }},
        {"the general has acted", [](FrontWorld& w) { w.general(w.officer).acted = 1; }},
        {"the command money does not exceed the cost", [](FrontWorld& w) { w.clan(w.me).commandMoney = 0; }},
        // The command money would pay; the executor refuses for the clan's funds.
        {"the funds do not cover the cost", [](FrontWorld& w) { w.clan(w.me).shikin = 0; }},
        {"no military CP share", [](FrontWorld& w) { w.clan(w.me).cpShares[3] = 0; }},
        // He would march to the front from nowhere.
        {"a general with neither station nor home castle",
         [](FrontWorld& w) {
             w.general(w.officer).homeCastle = -1;
             w.general(w.officer).marchTarget = w.honjou;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrontWorld w;
        c.spoil(w);
        w.Lists();
        const uint32_t money = w.clan(w.me).commandMoney;
        const uint8_t share = w.clan(w.me).cpShares[3];
        Gunbi_ChuuryuuAi_Run(w.me);
        EXPECT_EQ(0, w.general(w.officer).marching);
        EXPECT_EQ(money, w.clan(w.me).commandMoney);
        EXPECT_EQ(share, w.clan(w.me).cpShares[3]);
    }
    // The head himself is never sent.
    FrontWorld w;
    w.general(w.officer).dead = 1;
    w.Lists();
    Gunbi_ChuuryuuAi_Run(w.me);
    EXPECT_EQ(0, w.general(w.clan(w.me).toushu).marching);
}

// A castle toward which a general of the clan already marches is passed over for the other
// candidate, even a poorer one; with every candidate under way nobody is sent; a march toward a
// castle that no longer needs a garrison is left as it is.
TEST_F(GunbiAiStation, CastlesAlreadyUnderWayArePassedOver)
{
    FrontWorld w;
    // A richer front castle of the head's in province 4, next to the enemy too.
    const int16_t rich = w.AddCastle(4, "富");
    w.Own(rich, w.me, w.clan(w.me).toushu);
    w.general(w.clan(w.me).toushu).homeCastle = w.honjou;
    w.clan(w.me).frontKuni[4] = 1;
    w.Road(rich, w.clan(w.enemy).honjou);
    w.castle(rich).level = 5;
    w.castle(rich).kokudaka = 90000;
    // A general marching toward it from the main castle.
    const int16_t walker = w.General(w.honjou, 10);
    w.general(walker).marching = 1;
    w.general(walker).marchTarget = rich;
    w.Lists();
    EXPECT_EQ(w.second, Gunbi_StationSiro_Pick(w.me));
    EXPECT_EQ(GUNBI_AI_MARK_UNDER_WAY, int(g_CommandWork.marks[rich]));
    Gunbi_ChuuryuuAi_Run(w.me);
    EXPECT_EQ(w.second, w.general(w.officer).marchTarget);
    EXPECT_EQ(rich, w.general(walker).marchTarget) << "no march is called off";
    EXPECT_EQ(1, w.general(walker).marching);

    FrontWorld v;
    const int16_t walker2 = v.General(v.honjou, 10);
    v.general(walker2).marching = 1;
    v.general(walker2).marchTarget = v.second;
    v.Lists();
    EXPECT_EQ(-1, Gunbi_StationSiro_Pick(v.me));
    Gunbi_ChuuryuuAi_Run(v.me);
    EXPECT_EQ(0, v.general(v.officer).marching);
    EXPECT_EQ(v.second, v.general(walker2).marchTarget);
}

// With an enemy at the main castle the best general at 政治 is sent there; one already
// stationed there stays and nobody else goes.
TEST_F(GunbiAiStation, TheMainCastleGetsTheBestAdministrator)
{
    FrontWorld w;
    const int16_t out = w.General(w.second, 90);
    w.Lists();
    const HoldingsBytes before = HoldingsBytes::Take();
    Gunbi_HonjouChuuryuuAi_Run(w.me);
    EXPECT_EQ(1, w.general(out).marching);
    EXPECT_EQ(w.honjou, w.general(out).marchTarget);
    EXPECT_TRUE(before == HoldingsBytes::Take());

    FrontWorld v;
    const int16_t there = v.General(v.second, 90);
    v.general(there).stationCastle = v.honjou;
    v.Lists();
    const uint32_t money = v.clan(v.me).commandMoney;
    Gunbi_HonjouChuuryuuAi_Run(v.me);
    EXPECT_EQ(0, v.general(there).marching);
    EXPECT_EQ(0, v.general(v.officer).marching);
    EXPECT_EQ(money, v.clan(v.me).commandMoney);
}

}  // namespace
