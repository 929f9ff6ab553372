// The succession commands on a small clan: the heir-list moves and their loyalty losses, the
// handover, prices by level, availability and the executor's refusals.
#include <gtest/gtest.h>

#include <vector>

#include "naisei_fixture.h"
#include "seiji/yotsugi.h"

namespace {

// Tests the succession commands directly on a small fixture clan, without screens. SetUp adds four
// married family members posted as heirs. Heirs writes the clan's sixteen-slot heir list padded
// with -1, and HeirList reads it back without the empty slots. Tests set the heir list and CP,
// then call the Yotsugi functions for availability, list building, cost or execution. They compare
// the list, the head, loyalty, CP and funds afterwards.
class Yotsugi : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        for (const char* n : {"甲", "乙", "丙", "丁"}) {
            const int16_t g = w.AddGeneral(clan, "伊達", n);
            w.general(g).post = POST_YOTSUGI;
            w.general(g).married = 1;
            family.push_back(g);
        }
    }
    void Heirs(std::vector<int16_t> list)
    {
        int16_t* y = w.clan(clan).yotsugi;
        // Slots past the given list are set to -1, so a shorter list also clears what an earlier
        // case wrote.
        for (int i = 0; i < 16; ++i) y[i] = i < static_cast<int>(list.size()) ? list[i] : -1;
    }
    std::vector<int16_t> HeirList()
    {
        std::vector<int16_t> out;
        for (int16_t g : w.clan(clan).yotsugi)
            if (g != -1) out.push_back(g);
        return out;
    }
    std::vector<int16_t> family;
};

}  // namespace

TEST_F(Yotsugi, HenkouPutsTheChosenFirstAndThosePassedOverLoseLoyalty)
{
    const int16_t a = family[0], b = family[1], c = family[2], d = family[3];
    struct Case {
        std::vector<int16_t> before;
        int16_t chosen;
        std::vector<int16_t> after;
        std::vector<int> loss;  // of family a, b, c, d
    };
    const Case cases[] = {
        {{head, a, b, c, d}, c, {head, c, a, b, d}, {20, 10, 0, 0}},
        {{head, a, b, c, d}, a, {head, a, b, c, d}, {0, 0, 0, 0}},
        {{a, b, c}, c, {c, a, b}, {20, 10, 0, 0}},  // head absent: the front of the list
    };
    for (const Case& k : cases) {
        // Loyalty and its target are reset to 100 in each case, so losses do not pile up across
        // cases.
        for (int16_t g : family) w.general(g).chusei = w.general(g).chuseiTarget = 100;
        Heirs(k.before);
        Work(SEIJI_YOTSUGI_HENKOU, k.chosen, {});
        // In the first case c moves ahead of a and b. a, passed over first, loses 20 and b loses
        // 10, while d stays behind c and loses nothing. Choosing a, who is already first, changes
        // nothing.
        ASSERT_EQ(Yotsugi_Henkou_Apply(), 1);
        EXPECT_EQ(HeirList(), k.after);
        for (size_t i = 0; i < family.size(); ++i) {
            EXPECT_EQ(w.general(family[i]).chusei, 100 - k.loss[i]) << i;
            EXPECT_EQ(w.general(family[i]).chuseiTarget, 100 - k.loss[i]) << i;
        }
    }
}

TEST_F(Yotsugi, HandoverPutsTheHeirInTheHeadsPlaceAndMakesHimHead)
{
    const int16_t a = family[0], b = family[1];
    Heirs({head, a, b});
    // List building stores the first heir after the head in bushoRow as a general id, not as a row
    // index.
    Yotsugi_KatokuJoutoList_Build();
    ASSERT_EQ(g_CommandWork.bushoRow, a);
    g_AppState.subStep = SEIJI_KATOKU_JOUTO;
    const int32_t funds = w.clan(clan).shikin;
    ASSERT_EQ(Yotsugi_Command_ExecFor(clan), 1);
    // The heir takes the head's place at the front, and the former head moves into the heir's
    // slot.
    EXPECT_EQ(HeirList(), (std::vector<int16_t>{a, head, b}));
    EXPECT_EQ(w.clan(clan).toushu, a);
    // CP falls from 100 to 80, the handover's 20, and funds fall by 500 per level plus one: level
    // 4 gives 500 * 5 = 2500.
    EXPECT_EQ(w.clan(clan).cp, 80);
    EXPECT_EQ(w.clan(clan).shikin, funds - 500 * 5);
}

TEST_F(Yotsugi, HandoverSkipsHeirsNotInPlayAndFindsNoneAtTheEnd)
{
    const int16_t a = family[0], b = family[1];
    w.general(a).dead = 1;
    Heirs({head, a, b});
    Yotsugi_KatokuJoutoList_Build();
    // The dead heir a is skipped, so b is found; once b is unplaced too, no one is left and -1 is
    // stored.
    EXPECT_EQ(g_CommandWork.bushoRow, b);
    w.general(b).unplaced = 1;
    Yotsugi_KatokuJoutoList_Build();
    EXPECT_EQ(g_CommandWork.bushoRow, -1);
    // Without an heir the handover is refused and nothing is charged, even with a -1 slot.
    g_AppState.subStep = SEIJI_KATOKU_JOUTO;
    const Daimyouke before = w.clan(clan);
    // The refusal returns 0 and leaves CP, funds, the heir list and the head as they were.
    EXPECT_EQ(Yotsugi_Command_ExecFor(clan), 0);
    EXPECT_EQ(w.clan(clan).cp, before.cp);
    EXPECT_EQ(w.clan(clan).shikin, before.shikin);
    EXPECT_EQ(HeirList(), (std::vector<int16_t>{head, a, b}));
    EXPECT_EQ(w.clan(clan).toushu, head);
}

// The first heir after the head serves another clan, none (a man of a gentry house), or the clan
// only as a man of its outside house: he is no usable member of the family. The handover is
// offered to the next heir, and with him alone it is not offered at all.
TEST_F(Yotsugi, HandoverAndAvailabilityPassOverAnHeirServingElsewhere)
{
    enum Serves { OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE };
    for (const Serves serves : {OTHER_CLAN, NO_CLAN, OUTSIDE_HOUSE}) {
        SCOPED_TRACE(serves);
        const int16_t away = family[0], b = family[1];
        // The outside-house case makes a tozama group within the clan; the other two cases make a
        // gentry group with no clan.
        const int16_t house = w.AddGroup(serves == OUTSIDE_HOUSE ? GROUPKIND_TOZAMA : GROUPKIND_GOUZOKU, "相馬", away,
                                         serves == OUTSIDE_HOUSE ? clan : static_cast<uint8_t>(CLAN_NONE));
        if (serves != OTHER_CLAN) w.general(away).group = house;
        if (serves == OTHER_CLAN) w.general(away).clan = static_cast<int8_t>(other);
        if (serves == NO_CLAN) w.general(away).clan = -1;
        w.clan(clan).cp = 100;

        Heirs({head, away});
        EXPECT_EQ(Yotsugi_Command_Available(SEIJI_KATOKU_JOUTO), 0);
        Yotsugi_KatokuJoutoList_Build();
        EXPECT_EQ(g_CommandWork.bushoRow, -1);

        Heirs({head, away, b});
        // With the away heir passed over, only b counts, which is enough for the handover but not
        // for changing the order.
        EXPECT_EQ(Yotsugi_Command_Available(SEIJI_YOTSUGI_HENKOU), 0) << "one usable member only";
        EXPECT_EQ(Yotsugi_Command_Available(SEIJI_KATOKU_JOUTO), 1);
        Yotsugi_KatokuJoutoList_Build();
        EXPECT_EQ(g_CommandWork.bushoRow, b);

        // The heir is given back to the clan and the group is marked gone, so the next case starts
        // from the same family.
        w.general(away).clan = static_cast<int8_t>(clan);
        w.general(away).group = -1;
        w.group(house).gone = 1;
    }
}

TEST_F(Yotsugi, PricesByLevel)
{
    struct Case {
        uint8_t level, id;
        int32_t money;
        int cp;
    };
    // Money is a per-level rate times level plus one: 1000 for 変更, 500 for 譲渡, and 800 for 承格 (800
    // * 7 = 5600 at level 6). Id 19 sets both money and CP to zero.
    for (Case k : {Case{0, SEIJI_YOTSUGI_HENKOU, 1000, 10}, Case{0, SEIJI_KATOKU_JOUTO, 500, 20},
                   Case{6, SEIJI_YOTSUGI_HENKOU, 7000, 10}, Case{6, SEIJI_KATOKU_JOUTO, 3500, 20},
                   Case{6, SEIJI_YOTSUGI_SHOUKAKU, 5600, 10}, Case{6, 19, 0, 0}}) {
        w.clan(clan).level = k.level;
        Yotsugi_Cost_Set(k.id);
        EXPECT_EQ(g_ListWidget.amount, k.money) << int(k.level) << " " << int(k.id);
        EXPECT_EQ(g_CommandWork.cpCost, k.cp);
    }
}

TEST_F(Yotsugi, AvailabilityCountsUsableFamilyAndTheMenuGreysAccordingly)
{
    const int16_t a = family[0], b = family[1];
    struct Case {
        std::vector<int16_t> heirs;
        int cp;
        uint8_t henkou, katoku;
    };
    const Case cases[] = {
        {{head, a, b}, 100, 1, 1},
        {{head, a}, 100, 0, 1},
        {{head}, 100, 0, 0},
        {{head, a, b}, 15, 1, 0},  // 家督譲渡 needs 20 CP
        {{head, a, b}, 5, 0, 0},
    };
    for (const Case& k : cases) {
        Heirs(k.heirs);
        w.clan(clan).cp = static_cast<uint8_t>(k.cp);
        EXPECT_EQ(Yotsugi_Command_Available(SEIJI_YOTSUGI_HENKOU), k.henkou);
        EXPECT_EQ(Yotsugi_Command_Available(SEIJI_KATOKU_JOUTO), k.katoku);
        Yotsugi_Menu_Open();
        // The menu states at indexes 9 and 10 must agree with the two availability answers.
        EXPECT_EQ(g_CommandMenu.itemState[9], k.henkou ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED);
        EXPECT_EQ(g_CommandMenu.itemState[10], k.katoku ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED);
    }
    // An id the family does not test is not available, whatever the test before it answered.
    Heirs({head, a, b});
    w.clan(clan).cp = 100;
    ASSERT_EQ(Yotsugi_Command_Available(SEIJI_YOTSUGI_HENKOU), 1);
    for (uint8_t id : {uint8_t{0}, uint8_t{SEIJI_KAZOU}, uint8_t{23}, uint8_t{255}})
        EXPECT_EQ(Yotsugi_Command_Available(id), 0) << int(id);
}

TEST_F(Yotsugi, ExecutorRefusesBadRowsUncharged)
{
    Heirs({head, family[0], family[1]});
    g_AppState.subStep = SEIJI_YOTSUGI_HENKOU;
    // -1 and 3000 fall outside the list, and 5 points at a slot emptied below; each must be
    // refused with no charge.
    for (int16_t row : {int16_t{-1}, int16_t{3000}, int16_t{5}}) {
        Work(SEIJI_YOTSUGI_HENKOU, family[1], {});
        g_CommandWork.bushoRow = row;  // row 5 holds no general
        g_CommandWork.bushoListA[5] = -1;
        const Daimyouke before = w.clan(clan);
        EXPECT_EQ(Yotsugi_Command_ExecFor(clan), 0) << row;
        EXPECT_EQ(w.clan(clan).cp, before.cp);
        EXPECT_EQ(w.clan(clan).shikin, before.shikin);
    }
}
