// Mines, earthquakes, Nanban ships, visitors, the 太閤 and the uprisings on a small world with
// scripted draws, and the step's quiet turn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_kouzan.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

// Queues the given values as the draws the random functions return, one after another, for the
// call that follows.
void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

// Two castles of province 9 (the clan's main castle `seat` and `town`) and a port castle in
// province 34, which the clan does not own at first. Each castle starts with kokudaka 10000,
// harvest, order and support at 100, no port (-1) and no mine (0 of 0).
struct StepNineWorld : ::testing::Test {
    FixtureWorld w;
    int16_t seat = -1, town = -1, port = -1;
    uint8_t clan = 255;
    void SetUp() override
    {
        seat = w.AddCastle(9, "躑躅");
        town = w.AddCastle(9, "海津");
        port = w.AddCastle(34, "堺");
        clan = w.AddClan("武田", seat);
        w.Own(town, clan);
        w.clan(clan).repBonus = 10;
        for (int16_t c : {seat, town, port}) {
            Siro& s = w.castle(c);
            s.kokudaka = 10000;
            s.shuukaku = 100;
            s.chian = 100;
            s.support = 100;
            s.minato = -1;
            s.kouzan = 0;
            s.kouzanMax = 0;
        }
        // 255 marks an empty slot of the landless list; a test that needs a landless clan writes
        // it into slot 0.
        memset(g_LandlessClans, 255, sizeof g_LandlessClans);
        KouzanIkki_Step_Reset();
        // Every uprising slot starts empty (castle and leader -1), and every province mark is 255,
        // the value the tests read as no event there.
        for (IkkiEntry& e : g_KouzanIkki.ikki) e = {-1, -1};
        memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
        g_AppState.messageWait = 0;
        // 255 makes no clan the player's, so the steps run without the player's prompts unless a
        // test sets one.
        g_AppState.playerClan = 255;
    }
    // Clears the script so no leftover draws reach the next test.
    void TearDown() override { Random_Script(nullptr, 0); }
};

TEST_F(StepNineWorld, MinesAreFoundRunDownAndNeverWhereNoneCanBe)
{
    Siro& s = w.castle(town);
    // Each row gives the mine's output and maximum before, the draws (the first picks `town`), and
    // the values expected after.
    const struct {
        int32_t out, max;
        std::vector<int> draws;
        int32_t outAfter, maxAfter;
    } found[] = {
        {0, 0, {town, 0}, 0, 0},             // nothing with 50 %
        {0, 0, {town, 50, 100}, 75, 75},     // d = (100 + 50) / 2
        {5, -1, {town, 99, 0}, 5, -1},       // a mine that cannot be
        {9990, 9990, {town, 0}, 10000, 10000},  // d = 25, capped
    };
    for (const auto& row : found) {
        s.kouzan = row.out;
        s.kouzanMax = row.max;
        memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
        Script(row.draws);
        Kouzan_Hakken_Try();
        EXPECT_EQ(s.kouzan, row.outAfter) << row.out << "/" << row.max;
        EXPECT_EQ(s.kouzanMax, row.maxAfter);
        // Province 9 is marked 1 only in the rows where the output changed; a failed find leaves
        // 255.
        EXPECT_EQ(g_KouzanIkki.marks[9], row.outAfter != row.out ? 1 : 255);
        EXPECT_EQ(g_KouzanIkki.eventSiro, town);
    }
    // Exhausted: 30 drops to 0 and the maximum by the same 51; a draw of 100 takes 52.
    s.kouzan = 30;
    s.kouzanMax = 100;
    Script({town, 0});
    Kouzan_Haikou_Try();
    EXPECT_EQ(s.kouzan, 0);
    // The maximum falls by the same 51 as the output: 100 - 51 = 49, while the output stops at 0.
    EXPECT_EQ(s.kouzanMax, 49);
    s.kouzan = 100;
    s.kouzanMax = 100;
    Script({town, 100});
    Kouzan_Haikou_Try();
    // A draw of 100 takes 52: 100 - 52 = 48.
    EXPECT_EQ(s.kouzan, 48);
    s.kouzan = 0;
    memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
    Script({town, 0});
    Kouzan_Haikou_Try();
    EXPECT_EQ(g_KouzanIkki.marks[9], 255) << "no mine, nothing runs down";
}

// Each row is a province, a year and the expected percent; e.g. province 34 gives 0 up to 1539, 5
// from 1540 to 1544, and 10 from 1545.
TEST_F(StepNineWorld, NanbanChancesByPortClassAndPeriod)
{
    const struct {
        uint8_t kuni;
        int32_t year;
        int32_t chance;
    } rows[] = {{34, 1539, 0}, {34, 1540, 5}, {34, 1544, 5}, {34, 1545, 10}, {16, 1545, 5}, {16, 1544, 0},
                {5, 1554, 0},  {5, 1555, 5},  {60, 1584, 80}, {60, 1585, 90}, {62, 1600, 45}, {1, 1600, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(Nanbansen_Chance_Get(r.kuni, r.year), r.chance) << int(r.kuni) << " " << r.year;
    }
}

TEST_F(StepNineWorld, NanbanShipCallsOnlyAfterTheGunsAndWeighsPorts)
{
    Siro& s = w.castle(port);
    s.minato = 3;
    s.joukamachi = 100;
    s.joukamachiMax = 105;
    s.teppouSeisan = 999;
    w.Own(port, clan);
    // Funds sit 10 below the ten-million cap, so the ship's gain is seen to stop at 10000000.
    w.clan(clan).shikin = 9999990;
    g_SysData.year = 1560;
    g_SysData.teppouDenrai = 0;
    // With the counter at zero, the check below shows the step makes no draw at all while
    // `teppouDenrai` is 0.
    Random_DrawCount_Reset();
    Nanbansen_Try();
    EXPECT_EQ(Random_DrawCount(), 0u) << "no ship before the guns came";
    g_SysData.teppouDenrai = 1;
    // Place 2 of weight 3: the port; 40 % at class 0 in 1560 (draw 39); town +15 capped at
    // 105, port + 5, gun-making capped at 999, funds capped at ten million.
    Script({2, 39, 100, 5});
    Nanbansen_Try();
    EXPECT_EQ(s.joukamachi, 105);
    EXPECT_EQ(s.minato, 8);
    EXPECT_EQ(s.teppouSeisan, 999);
    EXPECT_EQ(w.clan(clan).shikin, 10000000);
    EXPECT_EQ(g_KouzanIkki.marks[34], 1);
    EXPECT_EQ(g_KouzanIkki.eventSiro, port);
    // The same 40 % chance as before, but a draw of 40 fails where 39 passed.
    Script({0, 40});
    Nanbansen_Try();
    EXPECT_EQ(s.minato, 8) << "the 40 % failed";
}

TEST_F(StepNineWorld, EarthquakeFloorsValuesKeepsMissingPortsAndScalesTheEconomy)
{
    // Province 34 borders the centre 9, so its port castle is shaken too and marked 1 against the
    // centre's 2.
    w.kuni(9).kinrin[0] = 34;
    Siro& c = w.castle(seat);
    c.level = 0;
    c.minato = -1;
    c.kouzan = 0;
    c.nouheiYield = 1000;
    Siro& o = w.castle(port);
    o.minato = 0;
    o.kouzan = -1;
    o.kokudaka = 0;
    o.nouheiYield = 500;
    // 2 % passes; centre 9: castles seat and town draw r1, r2 (r2 used); then 34's port
    // castle draws r1 (used), r2.
    Script({1, 9, 0, 100, 0, 100, 100, 0});
    Jishin_Try();
    EXPECT_EQ(g_KouzanIkki.marks[9], 2);
    EXPECT_EQ(g_KouzanIkki.marks[34], 1);
    EXPECT_EQ(g_Kuni[9].disrupted, 1);
    EXPECT_EQ(c.level, 1) << "a level of 0 is raised to 1";
    EXPECT_EQ(c.minato, -1);
    EXPECT_EQ(c.kouzan, 1);
    // kokudaka 10000 x 800 / 1000 = 8000, and the yield 1000 by the same factor gives 800.
    EXPECT_EQ(c.kokudaka, 8000) << "x (900 - 100) / 1000 at the centre";
    EXPECT_EQ(c.nouheiYield, 800);
    // A port at 0 is raised to 1 and a mine at -1 stays -1, so a missing value is never turned
    // into one.
    EXPECT_EQ(o.minato, 1);
    EXPECT_EQ(o.kouzan, -1);
    // kokudaka 0 is floored to 1.
    EXPECT_EQ(o.kokudaka, 1);
    EXPECT_EQ(o.nouheiYield, 0) << "ratio 0 for a yield of 0";
    // A draw of 2 misses the 2 % chance that a draw of 1 passed.
    Script({2});
    memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
    Jishin_Try();
    EXPECT_EQ(g_KouzanIkki.marks[9], 255) << "2 % failed";
}

TEST_F(StepNineWorld, VisitorsRaiseTheGeneralsAtTheCastle)
{
    const int16_t head = w.clan(clan).toushu;
    Busho& g = w.general(head);
    // The head is set near each cap: experience 65530 ends at 65535, and buyu 254 at 255.
    g.lifespan = 95;
    g.declineAge = 68;
    g.buyu = 254;
    g.experience = 65530;
    // A general at no castle is not at castle 0 (the main castle here).
    const int16_t away = w.AddGeneral(clan, "真田", "幸隆");
    Busho& a = w.general(away);
    // The man at no castle keeps lifespan 50, so only generals at the drawn castle gain.
    a.homeCastle = a.stationCastle = a.marchTarget = -1;
    a.appeared = 1;
    a.lifespan = 50;
    ASSERT_TRUE(Busho_Active_Test(away));
    // The first draw picks `seat`; the visit raises the head's lifespan 95 to 99 and decline age
    // 68 to 70.
    Script({seat, 30, 10, 5, 0, 0, 0});
    Meii_Try();
    EXPECT_EQ(a.lifespan, 50);
    EXPECT_EQ(g.experience, 65535);
    EXPECT_EQ(g.lifespan, 99);
    EXPECT_EQ(g.declineAge, 70);
    EXPECT_EQ(g_KouzanIkki.marks[9], 1);
    Script({seat, 0, 5});
    Kensei_Try();
    EXPECT_EQ(g.buyu, 255);
    memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
    Script({port});
    // The port has no general, so the visit leaves province 34 unmarked.
    Gungakusha_Try();
    EXPECT_EQ(g_KouzanIkki.marks[34], 255) << "no general at the castle";
}

TEST_F(StepNineWorld, TaikouOnlyForAKanpakuHouseWithCastles)
{
    // Both clans hold rank 2; only the clan with castles moves to 1, its head with it, while the
    // landless clan in slot 0 keeps 2.
    w.clan(clan).kanshoku = 2;
    const uint8_t other = w.AddClan("今川");
    w.clan(other).kanshoku = 2;
    g_LandlessClans[0] = other;
    Script({4, 0});
    Taikou_Try();
    EXPECT_EQ(w.clan(clan).kanshoku, 1);
    EXPECT_EQ(w.general(w.clan(clan).toushu).kanshoku, 1);
    EXPECT_EQ(g_KouzanIkki.taikou[0], clan);
    // Only one clan is recorded; the next slot stays 255.
    EXPECT_EQ(g_KouzanIkki.taikou[1], 255);
    EXPECT_EQ(w.clan(other).kanshoku, 2);
}

// Uprising leaders in their pools.
struct UprisingWorld : StepNineWorld {
    void SetUp() override
    {
        StepNineWorld::SetUp();
        // Every man of the pool gets the special value of his pool: 3 before `IKKOU_LEADER_FIRST`,
        // 4 up to the chief, 5 for `IKKOU_CHIEF`; each is unplaced and of no clan, house or
        // castle.
        for (int16_t b = IKKI_LEADER_FIRST; b <= IKKOU_CHIEF; ++b) {
            Busho& g = w.general(b);
            g.special = b < IKKOU_LEADER_FIRST ? 3 : (b < IKKOU_CHIEF ? 4 : 5);
            g.unplaced = 1;
            g.clan = -1;
            g.group = -1;
            g.homeCastle = g.stationCastle = g.marchTarget = -1;
        }
        Siro& t = w.castle(town);
        // Support 0 makes `town` the candidate; `teppouSeisan` 20 feeds the leader's gun count.
        t.support = 0;
        t.teppouSeisan = 20;
    }
};

TEST_F(UprisingWorld, CandidatesRiseByLowSupportAndNeverAtSeats)
{
    const struct {
        uint8_t support;
        uint8_t risk;
        bool rises;
    } rows[] = {{59, 0, true}, {60, 0, false}, {0, 1, false}};
    for (const auto& r : rows) {
        Siro& t = w.castle(town);
        t.support = r.support;
        t.ikkiRisk = r.risk;
        t.chian = 100;
        memset(g_KouzanIkki.marks, 255, sizeof g_KouzanIkki.marks);
        // cooldown 0 (9 turns), 100 > support + 40; damage draws; standing; no leader (59 > 50).
        Script({0, 100, 0, 0, 0, 0, 49});
        Ikki_Outbreak_Run();
        EXPECT_EQ(g_KouzanIkki.marks[9], r.rises ? 1 : 255) << int(r.support);
        if (r.rises) {
            // A rising sets the cooldown to 9 turns and cuts order 100 to 90.
            EXPECT_EQ(t.ikkiRisk, 9);
            EXPECT_EQ(t.chian, 90);
        } else {
            EXPECT_EQ(t.ikkiRisk, r.risk) << "not looked at: no cooldown drawn";
        }
    }
    // `seat` is the clan's main castle, which the outbreak never picks.
    EXPECT_EQ(w.castle(seat).ikkiRisk, 0) << "the main castle never draws";
}

TEST_F(UprisingWorld, ALeaderRisesWithAnArmyAndTakesTheCastleHimself)
{
    Siro& t = w.castle(town);
    // 知謀 160 gives 160 / 8 + 10 = 30, below (20 - 9) x 5 = 55, so the leader carries 30 guns.
    w.general(IKKI_LEADER_FIRST).chibo = 160;
    w.general(IKKI_LEADER_FIRST).level = 1;
    // cooldown, candidate, damage (0, 0, 0, 0), standing, leader 200 > 150, r = 50.
    Script({0, 100, 0, 0, 0, 0, 49, 200, 50});
    Ikki_Outbreak_Run();
    ASSERT_EQ(g_KouzanIkki.ikki[0].castle, town);
    const int16_t leader = g_KouzanIkki.ikki[0].leader;
    EXPECT_EQ(leader, IKKI_LEADER_FIRST);
    const Busho& g = w.general(leader);
    // (10000 x 10 / 100) x (100 x 100 / 10000) = 1000 soldiers; guns min((20 - 9) x 5,
    // 160 / 8 + 10).
    EXPECT_EQ(g.heishi, 1000);
    EXPECT_EQ(g.heishiMax, 1000);
    EXPECT_EQ(g.teppou, 30);
    // The leader takes the castle's name as his family name, compared on its first 4 bytes.
    EXPECT_EQ(std::string(g.familyName, 4), std::string("海津"));
    EXPECT_EQ(std::string(g.givenName), std::string("一揆衆"));
    EXPECT_EQ(g.unplaced, 0);
    EXPECT_EQ(g.appeared, 1);
    // Taking the castle leaves it with no clan, lorded by the leader at the special class, and
    // makes it his home.
    Ikki_Siro_Take(town, leader);
    EXPECT_EQ(t.ownerClan, -1);
    EXPECT_EQ(t.lord, leader);
    EXPECT_EQ(t.lordClass, LORDCLASS_SPECIAL);
    EXPECT_EQ(g.homeCastle, town);
    EXPECT_EQ(g.post, POST_SHUKUSHOU);
}

TEST_F(UprisingWorld, ThePlayersManedCastleSuffersUnrestTwiceAndIsNotAttacked)
{
    g_AppState.playerClan = clan;
    const int16_t keeper = w.AddGeneral(clan, "山本", "勘助");
    // A man of the player's clan living at `town` is what keeps the rising from attacking it.
    w.general(keeper).homeCastle = town;
    w.general(keeper).appeared = 1;
    Siro& t = w.castle(town);
    Script({0, 100, 0, 0, 0, 0, 49, 200, 0, 0, 0, 0});
    Ikki_Outbreak_Run();
    EXPECT_EQ(g_KouzanIkki.ikki[0].castle, -1) << "put down";
    // Order 100 is cut twice by 900 / 1000: 100 to 90, then 90 to 81.
    EXPECT_EQ(t.chian, 81) << "x 900 / 1000 twice";
}

TEST_F(UprisingWorld, ReligiousChancesByYearAndProvince)
{
    const struct {
        uint8_t kuni;
        int32_t year;
        int32_t chance;
    } rows[] = {{13, 1549, 0}, {13, 1550, 40}, {16, 1550, 0}, {16, 1555, 20}, {36, 1565, 100},
                {34, 1569, 60}, {32, 1584, 40}, {33, 1584, 0}, {32, 1585, 0}, {9, 1565, 0}};
    for (const auto& r : rows) EXPECT_EQ(IkkouIkki_BaseChance_Get(r.kuni, r.year), r.chance) << int(r.kuni) << " " << r.year;
    // The chief's chance is 0 before 1560, 20 in 1560, 30 in 1579 and 10 from 1580.
    EXPECT_EQ(IkkouIkki_ChiefChance_Get(1559), 0);
    EXPECT_EQ(IkkouIkki_ChiefChance_Get(1560), 20);
    EXPECT_EQ(IkkouIkki_ChiefChance_Get(1579), 30);
    EXPECT_EQ(IkkouIkki_ChiefChance_Get(1580), 10);
}

TEST_F(UprisingWorld, AReligiousRisingBringsALandlessHonganjiBack)
{
    // The temple clan starts landless, listed in slot 0, so the rising can give it `town` as its
    // main castle.
    const uint8_t temple = w.AddClan("本願寺", -1, CLAN_HONGANJI);
    ASSERT_EQ(temple, CLAN_HONGANJI);
    g_LandlessClans[0] = CLAN_HONGANJI;
    const int16_t leader = IKKOU_LEADER_FIRST;
    w.general(leader).unplaced = 0;
    Ikki_Siro_Take(town, leader);
    const Siro& t = w.castle(town);
    EXPECT_EQ(t.ownerClan, CLAN_HONGANJI);
    EXPECT_EQ(t.lord, w.clan(CLAN_HONGANJI).toushu);
    EXPECT_EQ(w.clan(CLAN_HONGANJI).honjou, town);
    EXPECT_EQ(g_LandlessClans[0], 255) << "out of the landless list";
    EXPECT_EQ(w.general(leader).clan, CLAN_HONGANJI);
    EXPECT_EQ(w.general(leader).stationCastle, town);
    // The rising leader joins the temple clan as a samurai stationed at `town`, while the temple's
    // head lords it.
    EXPECT_EQ(w.general(leader).post, POST_SAMURAI);
}

TEST_F(StepNineWorld, AQuietTurnRunsTwelveFrames)
{
    // Before 1550 no province has a religious chance, so that part of the step draws nothing.
    g_SysData.year = 1540;  // no religious uprising
    g_SysData.teppouDenrai = 0;
    // Earthquake fails; no candidate castle draws (support 100); mine found at the port
    // (0/0, 50 % says nothing); exhausted at the port (no mine); visitors at the port (no
    // general there); no 関白.
    Script({99, port, 0, port, port, port, port, port, port});
    // The cap of 30 frames makes a step that never finishes fail the count instead of hanging.
    int frames = 0, done = 0;
    while (!done && frames < 30) {
        done = Koushin_KouzanIkki_Step();
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    // After the last frame the sub-step is back at 0, ready for the next turn.
    EXPECT_EQ(g_KouzanIkki.subStep, 0);
}

TEST_F(StepNineWorld, AMineAtThePlayersCastleIsToldOnTwoLines)
{
    // The mine is found at `town`, the player's castle, so the step shows it instead of passing in
    // silence.
    g_AppState.playerClan = clan;
    g_SysData.year = 1540;
    g_SysData.teppouDenrai = 0;
    // As the quiet turn, but the mine is found at the player's castle.
    Script({99, town, 99, 50, port, port, port, port, port, port});
    int frames = 0, done = 0;
    bool shown = false;
    while (!done && frames < 60) {
        // The clock is advanced each frame so the held message lines can time out.
        Headless_Clock_Advance(1);
        done = Koushin_KouzanIkki_Step();
        // Records that the step paused on the mine message with no decision made yet.
        shown = shown || (g_KouzanIkki.decide == 0 && g_KouzanIkki.subStep == KOUZANEV_HAKKEN);
        ++frames;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.castle(town).kouzan, 50);
    // Holding the two message lines takes frames beyond the 12 of a quiet turn.
    EXPECT_GT(frames, 12 + 2) << "two lines held";
}

}  // namespace
