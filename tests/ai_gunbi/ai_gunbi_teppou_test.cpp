// Guns of the computer clans: the gun share and the cap that cuts guns to it, gun buying at the
// gun-making castles against the command money, and the Honganji's free guns.
#include <gtest/gtest.h>

#include "ai/ai.h"
#include "ai/ai_gunbi.h"
#include "ai_gunbi_turn_world.h"

namespace {

class GunbiAiGuns : public GunbiTurnTest {};

// The share: min(max(0, (year - 1540) / 2), 知謀 / 8 + 10) percent of the soldiers; the cap
// cuts a general above it and leaves the others.
TEST_F(GunbiAiGuns, TheCapCutsGunsToTheShareOfTheYearAndTheWit)
{
    struct Case {
        uint16_t year;
        uint8_t chibo;
        uint16_t soldiers, guns;
        int share;
        uint16_t after;
    };
    const Case cases[] = {
        {1537, 160, 3000, 500, 0, 0},    // before 1540 the year term is 0, never wrapped
        {1540, 160, 3000, 500, 0, 0},
        {1541, 160, 3000, 500, 0, 0},
        {1542, 160, 3000, 500, 1, 30},
        {1560, 160, 3000, 500, 10, 300},  // min(10, 30)
        {1560, 160, 3000, 200, 10, 200},  // under the cap: kept
        {1600, 40, 3000, 900, 15, 450},   // min(30, 15)
        {1600, 40, 3000, 0, 15, 0},       // no guns: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        GunbiTurnWorld w;
        w.sys().year = c.year;
        const int16_t g = w.General(w.honjou, 50, c.chibo);
        w.general(g).heishi = c.soldiers;
        w.general(g).teppou = c.guns;
        EXPECT_EQ(c.share, Busho_TeppouShare_Get(g));
        Busho_TeppouLimit_ApplyAll();
        EXPECT_EQ(c.after, w.general(g).teppou);
    }
    // Generals out of play or out of action keep their guns.
    GunbiTurnWorld w;
    w.sys().year = 1537;
    const int16_t dead = w.General(w.honjou), resting = w.General(w.honjou);
    w.general(dead).dead = 1;
    w.general(resting).ryouyou = 3;
    for (const int16_t g : {dead, resting}) w.general(g).teppou = 40;
    Busho_TeppouLimit_ApplyAll();
    EXPECT_EQ(40, w.general(dead).teppou);
    EXPECT_EQ(40, w.general(resting).teppou);
}

// Gun-making level 12 and command money 40: the amount 2 cannot be lowered, 40 is above
// 2 x 15, so 30 is drawn and the executor hands out 2 guns; the clan's CP and its holdings
// lists are as before.
TEST_F(GunbiAiGuns, LevelTwelveAndFortyInHandBuyTwoGunsForThirty)
{
    struct Case {
        const char* what;
        int16_t level;
        uint32_t money;
        uint16_t guns;
        uint32_t moneyAfter;
    };
    const Case cases[] = {
        {"level 12, money 40", 12, 40, 2, 10},
        {"level 12, money 30: not above 2 x 15", 12, 30, 0, 30},
        {"level 10: nothing to buy", 10, 1000, 0, 1000},
        // 7 guns cost 231 (33 a gun), above the money; lowered by 2, 5 guns cost 165 and
        // the lowering stops.
        {"level 17, money 200: lowered to 5", 17, 200, 5, 125},
        {"level 17, money 231, the price of 7: not below it, not lowered", 17, 231, 7, 126},
        {"level 17, money 165, the price of 5: not above it, lowered on to 3", 17, 165, 3, 120},
        {"money near the top of 32 bits: full width", 17, 0xFFFFFFF0u, 7, 0xFFFFFFF0u - 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunbiTurnWorld w;
        const int16_t g = w.General(w.honjou);
        w.general(g).heishi = 1000;  // a share of 100 guns
        w.castle(w.honjou).teppouSeisan = c.level;
        Daimyouke& d = w.clan(w.me);
        d.gunCastles[0] = -1;
        d.gunCastles[1] = w.honjou;
        for (int i = 2; i < 5; ++i) d.gunCastles[i] = -1;
        d.commandMoney = c.money;
        const uint8_t cp = d.cp;
        w.Lists();
        g_CommandWork.bushoListA[WORKLIST_FREE_FIRST] = -1;
        const HoldingsBytes before = HoldingsBytes::Take();
        EXPECT_EQ(1, Gunbi_TeppouAi_Run(w.me));
        EXPECT_EQ(c.guns, w.general(g).teppou);
        EXPECT_EQ(c.moneyAfter, d.commandMoney);
        EXPECT_EQ(cp, d.cp) << "gun buying costs no CP";
        EXPECT_TRUE(before == HoldingsBytes::Take()) << "the holdings lists are put back";
    }
}

// Of several generals the best at 武勇 + 統率 takes the guns, then the one with more soldiers,
// then the lower number; the rest of the list is emptied, its count kept.
TEST_F(GunbiAiGuns, TheBestFighterOfTheListTakesTheGuns)
{
    GunbiTurnWorld w;
    const int16_t a = w.General(w.honjou), b = w.General(w.honjou), c = w.General(w.honjou);
    w.general(a).buyu = 70;
    w.general(b).buyu = 60;
    w.general(b).tosotsu = 60;
    w.general(c).buyu = 70;
    w.general(b).heishi = 100;
    w.general(c).heishi = 900;
    const int16_t list[] = {a, b, c};
    for (int i = 0; i < 3; ++i) g_CommandWork.bushoListA[i] = list[i];
    g_CommandWork.bushoCountA = 3;
    Gunbi_TeppouBusho_Pick();
    EXPECT_EQ(c, int(g_CommandWork.bushoListA[0])) << "equal 120, more soldiers";
    EXPECT_EQ(-1, int(g_CommandWork.bushoListA[1]));
    EXPECT_EQ(-1, int(g_CommandWork.bushoListA[2]));
    EXPECT_EQ(3, int(g_CommandWork.bushoCountA));
}

// The Honganji's gun castle of level 25: the first eligible general takes 15 guns, free; the
// second gets none; the castle's public order rises by 1.
TEST_F(GunbiAiGuns, TheHonganjisFirstGeneralAtLevelTwentyFiveTakesFifteen)
{
    GunbiTurnWorld w;
    const int16_t temple = w.AddCastle(20, "寺");
    const uint8_t honganji = w.AddClan("本願寺", temple, CLAN_HONGANJI);
    Daimyouke& d = w.clan(honganji);
    d.shikin = 10000;
    d.cp = 20;
    w.castle(temple).teppouSeisan = 25;
    w.castle(temple).chian = 50;
    const int16_t head = d.toushu;
    w.general(head).heishi = 600;  // a share of 60 guns
    const int16_t monk = w.AddGeneral(honganji, "僧", "某");
    w.general(monk).heishi = 600;
    g_AppState.actingClan = honganji;
    EXPECT_EQ(1, Honganji_TeppouAi_Run(honganji));
    EXPECT_EQ(15, w.general(head).teppou);
    EXPECT_EQ(0, w.general(monk).teppou);
    EXPECT_EQ(51, w.castle(temple).chian);
    EXPECT_EQ(1, w.castle(temple).doneGuns);
    EXPECT_EQ(10000, d.shikin) << "the Honganji pays nothing";
    EXPECT_EQ(1, w.general(head).acted);
}

}  // namespace
