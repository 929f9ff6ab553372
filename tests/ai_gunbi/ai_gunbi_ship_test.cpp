// Ships of the computer clans: the port with the most room, the strongest kind a quarter of the
// command money pays for, the command money drawn for the ships asked whatever is built, and
// the free ships of a clan of level 守護 or higher.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_gunbi.h"
#include "ai_gunbi_turn_world.h"

namespace {

class GunbiAiShips : public GunbiTurnTest {};

// A port of level 40 with a builder of 政治 50: 3 鉄甲船, 4 安宅船 or 9 軍船 at most.
struct PortWorld : GunbiTurnWorld {
    int16_t builder = -1;
    PortWorld()
    {
        castle(second).minato = 40;
        castle(second).suiiki = 3;
        builder = General(second, 50);
    }
};

TEST_F(GunbiAiShips, AQuarterOfTheCommandMoneyChoosesTheKind)
{
    struct Case {
        const char* what;
        uint32_t money;
        int32_t funds;
        int16_t tekkousen, atakebune, gunsen;
        uint32_t moneyAfter;
    };
    const Case cases[] = {
        {"19,999: 鉄甲船 do not fit, 安宅船 do", 19999, 100000, 0, 4, 0, 19999 - 2000},
        {"60,000: 3 鉄甲船", 60000, 100000, 3, 0, 0, 60000 - 15000},
        {"1,000: 2 軍船", 1000, 100000, 0, 0, 2, 800},
        {"399: nothing", 399, 100000, 0, 0, 0, 399},
        // The funds pay for one 安宅船; the command money pays for the four asked.
        {"funds for one ship", 19999, 600, 0, 1, 0, 19999 - 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortWorld w;
        Daimyouke& d = w.clan(w.me);
        d.commandMoney = c.money;
        d.shikin = c.funds;
        const uint8_t share = d.cpShares[3];
        w.Lists();
        const HoldingsBytes before = HoldingsBytes::Take();
        Gunbi_ShipAi_Run(w.me);
        EXPECT_EQ(c.tekkousen, w.castle(w.second).tekkousen);
        EXPECT_EQ(c.atakebune, w.castle(w.second).atakebune);
        EXPECT_EQ(c.gunsen, w.castle(w.second).gunsen);
        EXPECT_EQ(c.moneyAfter, d.commandMoney);
        const bool built = c.moneyAfter != c.money;
        EXPECT_EQ(built ? share - 1 : share, d.cpShares[3]);
        EXPECT_TRUE(before == HoldingsBytes::Take()) << "the holdings lists are put back";
    }
    // Without a military CP share nothing is built.
    PortWorld w;
    w.clan(w.me).cpShares[3] = 0;
    w.Lists();
    Gunbi_ShipAi_Run(w.me);
    EXPECT_EQ(0, w.castle(w.second).atakebune + w.castle(w.second).tekkousen + w.castle(w.second).gunsen);
}

// The port with the most room; between equal rooms the later one wins only on sea areas 9, 10
// and 11; a port without room is taken only there; one with negative room never.
TEST_F(GunbiAiShips, ThePortWithTheMostRoomAndTheFavouredSeas)
{
    struct Case {
        const char* what;
        int16_t portA, shipsA;
        uint8_t areaA;
        int16_t portB, shipsB;
        uint8_t areaB;
        int pick;  // 0 a, 1 b, -1 none
    };
    const Case cases[] = {
        {"more room wins", 10, 0, 3, 20, 0, 3, 1},
        {"equal, the later on sea area 10", 10, 0, 3, 10, 0, 10, 1},
        {"equal, the later on sea area 3", 10, 0, 10, 10, 0, 3, 0},
        {"no room on sea area 3", 1, 10, 3, -1, 0, 3, -1},
        {"no room on sea area 9", 1, 10, 9, -1, 0, 3, 0},
        {"negative room", 1, 30, 9, -1, 0, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunbiTurnWorld w;
        const int16_t a = w.honjou, b = w.second;
        w.castle(a).minato = c.portA;
        w.castle(a).gunsen = c.shipsA;
        w.castle(a).suiiki = c.areaA;
        w.castle(b).minato = c.portB;
        w.castle(b).gunsen = c.shipsB;
        w.castle(b).suiiki = c.areaB;
        w.Lists();
        EXPECT_EQ(c.pick < 0 ? -1 : (c.pick == 0 ? a : b), Gunbi_ShipSiro_Pick(w.me));
    }
}

// Free ships: for a clan above level 2, per port rand() mod (level + 1) 軍船 above port level 0,
// 安宅船 above 9 and 鉄甲船 above 49, in that order, with no room limit; none below level 3.
TEST_F(GunbiAiShips, FreeShipsPerPortByItsLevel)
{
    struct Case {
        const char* what;
        uint8_t level;
        int16_t port, ships;
        std::vector<int> draws;
        int16_t gunsen, atakebune, tekkousen;
    };
    const Case cases[] = {
        {"守護, port 60", 3, 60, 0, {1, 6, 3}, 1, 2, 3},
        {"port 5: 軍船 only", 3, 5, 0, {2, 3, 3}, 2, 0, 0},
        {"port 9: no 安宅船", 3, 9, 0, {1, 2, 3}, 1, 0, 0},
        {"port 10: 安宅船 too", 3, 10, 0, {1, 2, 3}, 1, 2, 0},
        {"port 49: no 鉄甲船", 3, 49, 0, {1, 2, 3}, 1, 2, 0},
        {"port 50: 鉄甲船 too", 3, 50, 0, {1, 2, 3}, 1, 2, 3},
        {"no room left: no cap", 4, 1, 10, {4}, 14, 0, 0},
        {"守護代: nothing", 2, 60, 0, {1, 1, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunbiTurnWorld w;
        w.clan(w.me).level = c.level;
        w.castle(w.second).minato = c.port;
        w.castle(w.second).gunsen = c.ships;
        w.Lists();
        Random_Script(c.draws.data(), static_cast<int>(c.draws.size()));
        Gunbi_ShipGrantAi_Run(w.me);
        EXPECT_EQ(c.gunsen, w.castle(w.second).gunsen);
        EXPECT_EQ(c.atakebune, w.castle(w.second).atakebune);
        EXPECT_EQ(c.tekkousen, w.castle(w.second).tekkousen);
        EXPECT_EQ(0, w.castle(w.honjou).gunsen) << "no port, no ships";
        Random_Script(nullptr, 0);
    }
}

}  // namespace
