// Ronin and new generals finding masters: appearances, a computer clan's answer, wandering,
// a ronin returning to his origin clan without a question, and a ronin of the player's
// province asked by the question dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_busho_step.h"
#include "events/events_ronin.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/random.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

struct RoninWorld {
    FixtureWorld w;
    int16_t honjou;
    uint8_t oda;
    RoninWorld()
    {
        honjou = w.AddCastle(3, "清洲");
        oda = w.AddClan("織田", honjou);
        g_AppState.playerClan = oda;
        g_AppState.messageWait = 0;
        g_AppState.subStep = 0;
        std::memset(&g_EventDialogState, 0, sizeof g_EventDialogState);
    }
    // A ronin who has appeared and serves nobody, in the province.
    int16_t Ronin(uint8_t kuni)
    {
        const int16_t b = w.AddGeneral(oda, "浪人", "某");
        Busho& g = w.general(b);
        g.clan = -1;
        g.group = -1;
        g.post = POST_NONE;
        g.homeCastle = g.stationCastle = -1;
        g.appeared = 1;
        g.unplaced = 1;
        g.special = -1;
        g.originClan = -1;
        g.originGroup = -1;
        g.kin = -1;
        g.kinProvince = static_cast<int8_t>(kuni);
        g.fateCount = 0;
        return b;
    }
};

int RunRonin(int limit = 200)
{
    for (int i = 1; i <= limit; ++i) {
        Headless_Clock_Advance(5);
        if (Busho_Ronin_Step()) return i;
    }
    return 0;
}

TEST(Ronin, AppearancesComeOnlyInTheFirstTurnOfTheirYear)
{
    RoninWorld h;
    const int16_t b = h.Ronin(3);
    Busho& g = h.w.general(b);
    g.appeared = 0;
    g.unplaced = 0;
    g.appearYear = static_cast<uint16_t>(g_SysData.year);
    g_SysData.turn = 1;
    Busho_Appear_Update();
    EXPECT_EQ(g.appeared, 0);
    g_SysData.turn = 0;
    Busho_Appear_Update();
    EXPECT_EQ(g.appeared, 1);
    EXPECT_EQ(g.unplaced, 1) << "no castle: out of service";
    const int16_t later = h.Ronin(3);
    h.w.general(later).appeared = 0;
    h.w.general(later).appearYear = static_cast<uint16_t>(g_SysData.year + 1);
    Busho_Appear_Update();
    EXPECT_EQ(h.w.general(later).appeared, 0);
}

TEST(Ronin, AComputerClansAnswerAndWandering)
{
    RoninWorld h;
    const int16_t c2 = h.w.AddCastle(5, "岐阜");
    const uint8_t saito = h.w.AddClan("斎藤", c2);
    // K = 1 castle; N = 1 general record: N >= K / 2 + 1 = 1 and N >= K: by the average.
    const int16_t r = h.Ronin(5);
    Busho& g = h.w.general(r);
    const int16_t head = h.w.clan(saito).toushu;
    h.w.general(head).buyu = h.w.general(head).tosotsu = h.w.general(head).chibo = h.w.general(head).seiji = 50;
    g.buyu = g.tosotsu = g.chibo = g.seiji = 60;
    EXPECT_EQ(Daimyouke_Ronin_Accept(saito, r), 1) << "above the average";
    g.buyu = g.tosotsu = g.chibo = g.seiji = 40;
    EXPECT_EQ(Daimyouke_Ronin_Accept(saito, r), 2);
    h.w.clan(saito).gone = 0;
    h.w.AddCastle(5, "稲葉山");
    h.w.Own(h.w.castle(c2).number == c2 ? static_cast<int16_t>(c2 + 1) : c2, saito, head);
    h.w.AddCastle(5, "大垣");
    h.w.Own(static_cast<int16_t>(c2 + 2), saito, head);  // K = 3: N = 1 < 3 / 2 + 1 = 2
    EXPECT_EQ(Daimyouke_Ronin_Accept(saito, r), 1) << "a clan short of generals takes anyone";

    // Wandering: twice a province of the refusing clan ends the warrior life.
    h.w.kuni(10).shihai = static_cast<int8_t>(saito);
    h.w.kuni(11).shihai = static_cast<int8_t>(saito);
    Script({10, 11});
    EXPECT_EQ(Ronin_Wander(saito, r), 0);
    EXPECT_EQ(g.dead, 1);
    g.dead = 0;
    Script({10, 12, 5});
    EXPECT_EQ(Ronin_Wander(saito, r), 1);
    EXPECT_EQ(g.kinProvince, 12);
    EXPECT_EQ(g.fateCount, 6);
    Script({});
    // A wandering ronin is no candidate until his counter runs down.
    RoninEntry list[BUSHO_COUNT + 1];
    int16_t n = Ronin_Candidates_Build(list);
    bool listed = false;
    for (int i = 0; i < n; ++i) listed |= list[i].busho == r;
    EXPECT_FALSE(listed);
}

TEST(Ronin, AComputerClanWeighsHimByItsAverageThenByHisGroup)
{
    // K castles, N general records of ability total 200 each (the average A); the ronin's total
    // T; the best living man of his origin group (none: no origin group).
    struct Case {
        const char* what;
        int castles, records, ronin, groupBest;  // groupBest -1: no origin group
        uint8_t answer;
    };
    const Case cases[] = {
        {"few records: anyone", 6, 3, 100, -1, 1},
        {"N >= K, above the average", 1, 1, 240, -1, 1},
        {"N >= K, below it, no group", 1, 1, 160, -1, 2},
        {"N >= K, below it, his group's best above the average", 1, 1, 160, 300, 1},
        {"N >= K, below it, his group's best below the average", 1, 1, 160, 100, 2},
        {"N >= K, at the average, his group's best at it", 2, 2, 200, 200, 2},
        {"N < K, above the average", 4, 3, 240, -1, 1},
        {"N < K, below it, his group's best above the average", 4, 3, 160, 300, 1},
        {"N < K, below it, his group's best below the average", 4, 3, 160, 100, 2},
    };
    auto abilities = [](Busho& g, int total) {
        g.buyu = g.tosotsu = g.chibo = g.seiji = static_cast<uint8_t>(total / 4);
        g.level = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoninWorld h;
        const int16_t home = h.w.AddCastle(5, "岐阜");
        const uint8_t clan = h.w.AddClan("斎藤", home);
        abilities(h.w.general(h.w.clan(clan).toushu), 200);
        for (int i = 1; i < c.castles; ++i) h.w.Own(h.w.AddCastle(5, "砦"), clan, h.w.clan(clan).toushu);
        for (int i = 1; i < c.records; ++i) abilities(h.w.general(h.w.AddGeneral(clan, "斎藤", "某")), 200);
        const int16_t r = h.Ronin(5);
        abilities(h.w.general(r), c.ronin);
        if (c.groupBest >= 0) {
            const int16_t kin = h.Ronin(9);
            abilities(h.w.general(kin), c.groupBest);
            const int16_t group = h.w.AddGroup(GROUPKIND_FUDAI, "一族", kin);
            h.w.general(kin).originGroup = group;
            h.w.general(r).originGroup = group;
        }
        EXPECT_EQ(Daimyouke_Ronin_Accept(clan, r), c.answer);
    }
}

// The head of a clan that lost its last castle is a ronin who waits for his house to be
// restored: he seeks no master while the clan stands, and does once it is gone.
TEST(Ronin, TheHeadOfAHouseWithoutCastlesSeeksNoMasterWhileItStands)
{
    for (const uint8_t gone : {0, 1}) {
        SCOPED_TRACE(int(gone));
        RoninWorld h;
        const int16_t seat = h.w.AddCastle(3, "那古野");
        const uint8_t house = h.w.AddClan("斎藤", seat);
        h.w.Own(seat, h.oda, h.w.clan(h.oda).toushu);  // taken: the house holds no castle
        h.w.castle(seat).formerClan = static_cast<int8_t>(house);
        const int16_t head = h.Ronin(3);
        h.w.clan(house).toushu = head;
        h.w.clan(house).yotsugi[0] = head;
        h.w.clan(house).gone = gone;
        const int16_t other = h.Ronin(3);
        RoninEntry list[BUSHO_COUNT + 1];
        const int16_t n = Ronin_Candidates_Build(list);
        bool headListed = false, otherListed = false;
        for (int i = 0; i < n; ++i) {
            headListed |= list[i].busho == head;
            otherListed |= list[i].busho == other;
        }
        EXPECT_EQ(headListed, gone == 1);
        EXPECT_TRUE(otherListed);
        if (gone == 0) {
            // The computer clans answer on their own; the other ronin is taken on, the head not.
            g_AppState.playerClan = CLAN_NONE;
            const int frames = RunRonin();
            g_AppState.playerClan = h.oda;
            ASSERT_GT(frames, 0);
            EXPECT_EQ(h.w.general(head).unplaced, 1);
            EXPECT_EQ(h.w.general(head).clan, -1);
            EXPECT_EQ(h.w.general(other).clan, h.oda);
        }
    }
}

TEST(Ronin, HeReturnsToHisOriginClanUnasked)
{
    RoninWorld h;
    const int16_t r = h.Ronin(3);
    h.w.general(r).originClan = static_cast<int8_t>(h.oda);
    ASSERT_GT(RunRonin(), 0);
    EXPECT_EQ(h.w.general(r).clan, h.oda);
    EXPECT_EQ(h.w.general(r).post, POST_SAMURAI);
    EXPECT_EQ(h.w.general(r).stationCastle, h.honjou);
    EXPECT_EQ(h.w.general(r).unplaced, 0);
    EXPECT_NE(std::string(g_EventDialogState.message).find("と申す者"), 0u) << "no question was put";
}

// A ronin band that still remembers the seat it once held (a group that left its master keeps
// it) becomes an officer band of the clan it joins, whether its head returns to his origin clan
// or a member brings the band to a clan: an officer band has no home castle, and the member who
// joins is stationed at the clan's main castle.
TEST(Ronin, ABandThatJoinsAClanAsOfficersKeepsNoHomeCastle)
{
    for (const uint8_t type : {RONIN_ORIGIN_CLAN, RONIN_ORIGIN_GROUP}) {
        SCOPED_TRACE(int(type));
        RoninWorld h;
        const int16_t oldSeat = h.w.AddCastle(4, "岐阜");
        const int16_t r = h.Ronin(3);
        const int16_t band = h.w.AddGroup(GROUPKIND_RONIN, "浪人衆", r, CLAN_NONE);
        h.w.group(band).homeCastle = oldSeat;
        h.w.general(r).group = -1;
        h.w.general(r).originGroup = band;
        h.w.general(r).originClan = static_cast<int8_t>(h.oda);
        Ronin_Join_Apply(RoninEntry{r, type, h.oda, 0, 0}, 1);
        EXPECT_EQ(h.w.group(band).kind, GROUPKIND_SAMURAI);
        EXPECT_EQ(Clan_Index(h.w.group(band).masterClan), h.oda);
        EXPECT_EQ(h.w.group(band).homeCastle, -1);
        EXPECT_EQ(h.w.general(r).group, band);
        EXPECT_EQ(h.w.general(r).homeCastle, -1);
        EXPECT_EQ(h.w.general(r).stationCastle, h.honjou);
    }
}

// A band's head and one of its men are both out of service while the band serves nobody. The
// head brings the band to the clan that values it; the man, listed to return unasked to his
// origin clan, comes after him in the same pass. By then his band serves another clan, so he
// does not return: he stays out of service rather than serve one clan in a band of another.
TEST(Ronin, HeDoesNotReturnToHisOriginClanOnceHisBandServesAnother)
{
    RoninWorld h;
    g_AppState.playerClan = CLAN_NONE;
    const int16_t seat = h.w.AddCastle(5, "勝瑞");
    const uint8_t miyoshi = h.w.AddClan("三好", seat);
    const int16_t head = h.Ronin(3);
    const int16_t man = h.Ronin(3);
    const int16_t band = h.w.AddGroup(GROUPKIND_RONIN, "浪人衆", head, CLAN_NONE);
    h.w.group(band).kankei[0] = GroupClanSlot{miyoshi, 0, 50, 0};
    h.w.group(band).kankei[1] = GroupClanSlot{h.oda, 0, 0, 0};  // once refused by his origin clan
    Busho& hb = h.w.general(head);
    hb.group = -1;
    hb.originGroup = band;
    hb.buyu = hb.tosotsu = hb.chibo = hb.seiji = 60;  // above 三好's average: taken on
    Busho& mb = h.w.general(man);
    mb.originGroup = band;
    mb.originClan = static_cast<int8_t>(h.oda);

    ASSERT_GT(RunRonin(), 0);
    ASSERT_EQ(Clan_Index(hb.clan), miyoshi) << "the head brought his band to 三好";
    ASSERT_EQ(h.w.group(band).kind, GROUPKIND_SAMURAI);
    ASSERT_EQ(Clan_Index(h.w.group(band).masterClan), miyoshi);
    EXPECT_TRUE(Clan_IsNone(mb.clan)) << "clan " << Clan_Index(mb.clan) << " group " << mb.group;
    EXPECT_EQ(mb.group, -1);
    EXPECT_EQ(mb.unplaced, 1);
    EXPECT_EQ(mb.stationCastle, -1);
}

TEST(Ronin, ThePlayerIsAskedAboutARoninOfHisProvince)
{
    for (const uint8_t answer : {1, 2}) {
        RoninWorld h;
        const int16_t r = h.Ronin(3);  // province 3 holds only the player's castle
        h.w.general(r).stipend = 1500;
        int frames = 0;
        while (g_AppState.subStep != 6 && frames < 50) {
            Busho_Ronin_Step();
            ++frames;
        }
        ASSERT_EQ(g_AppState.subStep, 6);
        Busho_Ronin_Step();
        EXPECT_NE(std::string(g_EventDialogState.message).find("と申す者が仕官を願い出ております"), std::string::npos);
        g_MouseState.x = answer == 1 ? 362 : 442;
        g_MouseState.y = 323;
        EventDialog_LeftDown();
        EventDialog_LeftUp();
        EXPECT_EQ(g_EventDialogState.answer, answer);
        g_AppState.messageWait = 0;  // the release asked for the full hold
        Script({10, 20, 3});  // a refused ronin wanders to province 20
        ASSERT_GT(RunRonin(), 0) << int(g_AppState.subStep) << " " << int(g_EventDialogState.answer);
        Script({});
        if (answer == 1) {
            EXPECT_EQ(h.w.general(r).clan, h.oda);
            EXPECT_EQ(h.w.general(r).unplaced, 0);
        } else {
            EXPECT_EQ(h.w.general(r).clan, -1);
            EXPECT_EQ(h.w.general(r).kinProvince, 10);
            EXPECT_GT(h.w.general(r).fateCount, 0);
        }
    }
}

}  // namespace
