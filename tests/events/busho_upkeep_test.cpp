// The upkeep passes over all generals: hidden grades stay hidden, levels and their cap by age,
// decline by the turn's test with the wrapped years left, soldier maximums and recovery.
#include <gtest/gtest.h>

#include <vector>

#include "events/events_busho_upkeep.h"
#include "harness/fixture_world.h"
#include "tables/random.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

struct UpkeepWorld {
    FixtureWorld w;
    int16_t honjou;
    uint8_t oda;
    int16_t head;
    UpkeepWorld()
    {
        honjou = w.AddCastle(3, "清洲");
        oda = w.AddClan("織田", honjou);
        head = w.clan(oda).toushu;
    }
    int16_t General(int age)
    {
        const int16_t b = w.AddGeneral(oda, "前田", "利家");
        Busho& g = w.general(b);
        g.birthYear = static_cast<uint16_t>(g_SysData.year - age);
        g.special = -1;
        g.appeared = 1;
        return b;
    }
};

TEST(BushoUpkeep, GradesHiddenStayHiddenAndValuesGiveTheirBands)
{
    UpkeepWorld h;
    const int16_t b = h.General(30);
    uint8_t grade = 255;
    Script({0, 0, 0});
    Busho_Grade_Roll(b, grade, 150);
    EXPECT_EQ(grade, 255) << "a hidden grade stays hidden";
    h.w.general(b).siegeMark = 100;
    grade = 2;
    Script({99});
    Busho_Grade_Roll(b, grade, 150);
    EXPECT_EQ(grade, 255) << "hidden with the general's chance";
    h.w.general(b).siegeMark = 0;
    // Value bands (the random-grade roll is the second draw: 99 keeps it off for age 30).
    const struct {
        uint8_t v;
        int odd;
        uint8_t grade;
    } rows[] = {{20, 0, 5}, {21, 1, 5}, {21, 0, 4}, {60, 0, 4}, {100, 0, 3}, {140, 0, 2}, {180, 0, 1}, {200, 1, 1}, {201, 0, 0}};
    for (const auto& r : rows) {
        grade = 3;
        Script({99, 99, r.odd});
        Busho_Grade_Roll(b, grade, r.v);
        EXPECT_EQ(grade, r.grade) << int(r.v);
    }
    Script({});
}

TEST(BushoUpkeep, LevelsCapsAndDecline)
{
    UpkeepWorld h;
    g_SysData.turn = 1;
    const int16_t young = h.General(30);
    h.w.general(young).experience = 1494;  // +5 = 1499 > 1400
    h.w.general(young).level = 14;
    h.w.general(young).declineAge = 60;
    h.w.general(young).lifespan = 80;
    const int16_t old = h.General(59);     // d = 59
    h.w.general(old).declineAge = 40;       // cap 15 - 19 / 3 = 9
    h.w.general(old).level = 12;
    h.w.general(old).lifespan = 50;         // past his lifespan: Y wraps
    h.w.general(old).buyu = 50;
    Koushin_BushoAgeing_Run();
    EXPECT_EQ(h.w.general(young).level, 15);
    EXPECT_EQ(h.w.general(old).level, 9);
    EXPECT_EQ(h.w.general(old).buyu, 50) << "turn 1: Y < 15 fails for a wrapped Y";
    Koushin_BushoAgeing_Run();
    EXPECT_EQ(h.w.general(young).level, 15) << "no further than 15";
    g_SysData.turn = 2;  // age 60 > 40 + 5
    Koushin_BushoAgeing_Run();
    EXPECT_EQ(h.w.general(old).buyu, 49);
    g_SysData.turn = 3;
    h.w.general(young).lifespan = 39;  // Y = 39 - 30 = 9 < 10
    h.w.general(young).buyu = 50;
    Koushin_BushoAgeing_Run();
    EXPECT_EQ(h.w.general(young).buyu, 49);
}

// The refresh over all generals gives each the maximum of his own castles, as asked one by one:
// a lord of two castles, a lord of one, a general who lords none, the head, one kept by his
// upkeep flag; a castle without a lord counts for nobody.
TEST(BushoUpkeep, RefreshGivesEachGeneralTheMaximumOfTheCastlesHeLords)
{
    UpkeepWorld h;
    h.w.castle(h.honjou).hatamotoBase = 90000;
    h.w.general(h.head).post = POST_TOUSHU;
    const int16_t twoLord = h.General(30), oneLord = h.General(40), none = h.General(35),
                  kept = h.General(45);
    for (int16_t b : {twoLord, oneLord, none, kept}) {
        h.w.general(b).post = POST_SAMURAI;
        h.w.general(b).stipend = 1000 * (b - twoLord + 3);
    }
    const int16_t c1 = h.w.AddCastle(3, "一"), c2 = h.w.AddCastle(4, "二"), c3 = h.w.AddCastle(4, "三"),
                  c4 = h.w.AddCastle(5, "四"), c5 = h.w.AddCastle(5, "五");
    h.w.Own(c1, h.oda, twoLord);
    h.w.Own(c2, h.oda, twoLord);
    h.w.Own(c3, h.oda, oneLord);
    h.w.Own(c4, h.oda, kept);
    h.w.Own(c5, h.oda);
    int32_t base = 3000;
    for (int16_t c : {c1, c2, c3, c4, c5}) h.w.castle(c).hatamotoBase = base += 7000;
    h.w.general(kept).upkeepFlag = 1;
    h.w.general(kept).heishiMax = 77;
    Busho_HeishiMax_Refresh();
    EXPECT_EQ(h.w.general(twoLord).heishiMax, (10000 + 17000) * 250 / 10000 + 200);
    EXPECT_EQ(h.w.general(oneLord).heishiMax, 24000 * 250 / 10000 + 200);
    EXPECT_EQ(h.w.general(none).heishiMax, h.w.general(none).stipend * 250 / 10000 + 200);
    EXPECT_EQ(h.w.general(kept).heishiMax, 77);
    for (int16_t b : {h.head, twoLord, oneLord, none}) {
        EXPECT_EQ(h.w.general(b).heishiMax, Busho_HeishiMax_Get(b)) << b;
    }
}

TEST(BushoUpkeep, SoldierMaximumsAndRecovery)
{
    UpkeepWorld h;
    // A head whose officers' stipends exceed his castles' stock: D floors at 2000.
    h.w.castle(h.honjou).hatamotoBase = 1000;
    const int16_t officer = h.General(30);
    h.w.general(officer).post = POST_SAMURAI;
    h.w.general(officer).stipend = 5000;
    h.w.general(h.head).post = POST_TOUSHU;
    EXPECT_EQ(Busho_HeishiMax_Get(h.head), 2000 * 250 / 10000 + 200);
    EXPECT_EQ(Busho_HeishiMax_Get(officer), 5000 * 250 / 10000 + 200);
    h.w.general(officer).stipend = 17179870;  // x 250 = 2^32 + 204: wraps to 204 in 32 bits
    EXPECT_EQ(Busho_HeishiMax_Get(officer), 200);
    h.w.general(officer).stipend = 30000000;  // 750200 before the cap
    EXPECT_EQ(Busho_HeishiMax_Get(officer), 60000);

    Busho& g = h.w.general(officer);
    h.w.kuni(3).heishitsu = 200;
    g.homeCastle = h.honjou;
    g.heishiMax = 100;
    g.heishi = 95;
    g.troopQuality = 100;
    Busho_Heishi_Recover(officer);
    EXPECT_EQ(g.heishi, 100) << "5, not 10";
    EXPECT_EQ(g.troopQuality, (95 * 100 + 5 * 200) / 100);
    g.heishi = 0;
    g.heishiMax = 0;
    g.troopQuality = 77;
    Busho_Heishi_Recover(officer);
    EXPECT_EQ(g.troopQuality, 77) << "no soldiers at all: no mix";
    g.heishi = 300;
    g.heishiMax = 200;
    Busho_Heishi_Recover(officer);
    EXPECT_EQ(g.heishi, 200);
}

}  // namespace
