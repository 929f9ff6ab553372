// The selection-list loaders of the command screens and their sorts and filters over small
// fixture worlds.
#include <gtest/gtest.h>

#include <vector>

#include "command/command_fixture.h"
#include "command/jouhou.h"
#include "harness/fixture_world.h"

namespace {

// CommandFixture supplies the shared reset of the command globals, and the list tests add nothing
// to it.
class SelectionList : public CommandFixture {};

// The loaders read up to a -1 entry, so every input list passed in this file ends with one.
std::vector<int16_t> Ended(std::vector<int16_t> v)
{
    v.push_back(-1);
    return v;
}

// Copies the first n entries so a fixed-size global array can be compared with an expected vector.
std::vector<int16_t> Head(const int16_t* list, int n)
{
    return std::vector<int16_t>(list, list + n);
}

TEST_F(SelectionList, ThumbTableAndBarFollowTheCount)
{
    FixtureWorld w;
    for (int i = 0; i < 20; ++i) w.AddCastle(1, "城");

    // An empty list gives a count of 0, a top row of 0 and a thumb rectangle whose bottom is 0.
    CommandWork_SiroList_SetByIndex(Ended({}));
    EXPECT_EQ(0, int16_t{g_CommandWork.siroCountA});
    EXPECT_EQ(0, int16_t{g_CommandWork.siroTop});
    EXPECT_EQ(0, g_ListWidget.thumbRectA.bottom);

    // thumbPos[0] is preset to 77 to show whether the loader rewrites the thumb table: with eight
    // rows it does not. The castles given as 7..0 come out in index order 0..7.
    g_ListWidget.thumbPos[0] = 77;
    CommandWork_SiroList_SetByIndex(Ended({7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(8, int16_t{g_CommandWork.siroCountA});
    EXPECT_EQ(77, int16_t{g_ListWidget.thumbPos[0]});  // eight rows: no table
    EXPECT_EQ((std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7}), Head(g_CommandWork.siroListA, 8));

    // Nine rows are enough to build the thumb table, here 320, 350 and 380, and the thumb
    // rectangle gets a positive bottom.
    CommandWork_SiroList_SetByIndex(Ended({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ((std::vector<int16_t>{320, 350, 380}), Head(g_ListWidget.thumbPos, 3));
    EXPECT_GT(g_ListWidget.thumbRectA.bottom, 0);

    std::vector<int16_t> twenty;
    for (int16_t i = 0; i < 20; ++i) twenty.push_back(i);
    // The B loader resets siroTop from 5 to 0. For twenty rows the thumb steps shrink to 8 pixels:
    // 320, 328, 336.
    g_CommandWork.siroTop = 5;
    CommandWork_SiroListB_Set(Ended(twenty));
    EXPECT_EQ(20, int16_t{g_CommandWork.siroCountB});
    EXPECT_EQ(0, int16_t{g_CommandWork.siroTop});
    EXPECT_EQ((std::vector<int16_t>{320, 328, 336}), Head(g_ListWidget.thumbPos, 3));
}

TEST_F(SelectionList, CastlesOrderedByTheCommandsField)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(1, "乙");
    const int16_t c = w.AddCastle(1, "丙");
    w.castle(a).heinouBunri = 50;
    w.castle(b).heinouBunri = 10;
    w.castle(c).heinouBunri = 90;
    w.castle(a).yasen = 3;
    w.castle(b).yasen = 5;
    w.castle(c).yasen = 3;
    w.castle(a).joukamachi = 900;
    w.castle(b).joukamachi = 100;
    w.castle(c).joukamachi = 400;
    w.castle(a).minato = -1;
    w.castle(b).minato = 20;
    w.castle(c).minato = 5;
    // Each command picks its own sort. The castles give the following: HEINOU rates are b10, a50,
    // c90. YASEN has counter 5 for b and 3 for both a and c, and the tie goes to the smaller town,
    // c with 400 against a with 900. RAKUICHI orders by town size 900, 400, 100. CHIKKOU orders by
    // harbour value descending, and a's -1 comes first because it is read as unsigned.
    const struct {
        uint8_t command;
        std::vector<int16_t> expected;
    } cases[] = {
        {SEIJI_HEINOU, {b, a, c}},     // lowest rate first
        {SEIJI_YASEN, {b, c, a}},      // highest counter, then smallest town
        {SEIJI_RAKUICHI, {a, c, b}},   // largest town
        {SEIJI_CHIKKOU, {a, b, c}},    // -1 widened with its sign is the largest unsigned
    };
    for (const auto& k : cases) {
        // Every case starts from the same c,a,b order, so the result comes from the sort alone and
        // not from the input order.
        std::vector<int16_t> list = Ended({c, a, b});
        Siro_List_SortByCommand(k.command, list);
        EXPECT_EQ(k.expected, Head(list.data(), 3)) << int(k.command);
    }
    // The A loader sorts by the command in subStep, which gives the same b,a,c order as the direct
    // HEINOU sort.
    g_AppState.subStep = SEIJI_HEINOU;
    CommandWork_SiroListA_Set(Ended({c, a, b}));
    EXPECT_EQ((std::vector<int16_t>{b, a, c}), Head(g_CommandWork.siroListA, 3));
}

TEST_F(SelectionList, GeneralsByAbilitiesSoldiersAndLevel)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("自", home, 3);
    const int16_t g1 = w.AddGeneral(clan, "一", "一");
    const int16_t g2 = w.AddGeneral(clan, "二", "二");
    const int16_t g3 = w.AddGeneral(clan, "三", "三");
    w.general(g2).seiji = 90;  // equal 武勇 統率 知謀: higher 政治 first
    w.general(g3).buyu = 80;
    std::vector<int16_t> list = Ended({g1, g2, g3});
    // Mode 0 orders by abilities. g3 leads on 武勇 80, and g2 is placed ahead of g1 only by its 政治
    // of 90.
    Busho_List_SortByAbility(list, 0);
    EXPECT_EQ((std::vector<int16_t>{g3, g2, g1}), Head(list.data(), 3));

    // Equal soldier sums: more attached retainers first.
    w.general(g1).heishi = 1000;
    w.general(g2).heishi = 600;
    w.general(g3).heishi = 400;
    // Making g3 a retainer of g2 gives g2 600+400 soldiers, equal to g1's 1000, so the retainer
    // count decides the order.
    w.general(g2).yoriki[0] = g3;
    list = Ended({g1, g2});
    Busho_List_SortByAbility(list, 1);
    EXPECT_EQ((std::vector<int16_t>{g2, g1}), Head(list.data(), 2));

    // Level lowest first, equal levels by ability total highest first.
    w.general(g1).level = 2;
    w.general(g2).level = 5;
    w.general(g3).level = 2;
    w.general(g3).buyu = 10;
    list = Ended({g2, g3, g1});
    Busho_List_SortByLevel(list);
    EXPECT_EQ((std::vector<int16_t>{g1, g3, g2}), Head(list.data(), 3));

    // Mode 2 keeps the source order unless the screen is 世継昇格.
    g_AppState.subStep = SEIJI_KONIN;
    CommandWork_BushoList_Set(Ended({g2, g3, g1}), 2);
    EXPECT_EQ((std::vector<int16_t>{g2, g3, g1}), Head(g_CommandWork.bushoListA, 3));
    g_AppState.subStep = SEIJI_YOTSUGI_SHOUKAKU;
    CommandWork_BushoList_Set(Ended({g2, g3, g1}), 2);
    EXPECT_EQ((std::vector<int16_t>{g1, g3, g2}), Head(g_CommandWork.bushoListA, 3));
}

TEST_F(SelectionList, FullRetainerListIsCopiedToItsEnd)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("自", home, 3);
    int16_t patron = w.AddGeneral(clan, "親", "一");
    for (int i = 0; i < 10; ++i) w.general(patron).yoriki[i] = w.AddGeneral(clan, "寄", "騎");
    // The entries past the ten copied retainers are filled with 1234, so the check shows that the
    // loader writes its -1 end right at index 10. With 2 it fills list B and its count.
    for (int i = 10; i < 256; ++i) g_CommandWork.bushoListB[i] = 1234;
    CommandWork_List_Fill(w.general(patron).yoriki, 2);
    EXPECT_EQ(10, int16_t{g_CommandWork.bushoCountB});
    EXPECT_EQ(-1, int16_t{g_CommandWork.bushoListB[10]});
}

TEST_F(SelectionList, FiltersListEachCastleAndProvinceOnce)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(2, "乙");
    const int16_t c = w.AddCastle(2, "丙");
    const uint8_t clan = w.AddClan("自", a, 3);
    const int16_t g1 = w.AddGeneral(clan, "一", "一");
    const int16_t g2 = w.AddGeneral(clan, "二", "二");
    const int16_t g3 = w.AddGeneral(clan, "三", "三");
    // g1 and g2 keep the clan's home castle a, and g3 is moved to b.
    w.general(g3).homeCastle = b;
    std::vector<int16_t> castles(600, 0);
    // Castles come out in first-seen order, each once, ended by -1.
    Siro_List_FromBusho(Ended({g1, g2, g3}), castles);
    EXPECT_EQ((std::vector<int16_t>{a, b, -1}), Head(castles.data(), 3));

    std::vector<uint8_t> provinces(65, 0);
    // Provinces come out in first-seen order with the repeated province 2 dropped, ended by 255.
    Kuni_List_FromSiro(Ended({b, a, c}), provinces);
    EXPECT_EQ((std::vector<uint8_t>{2, 1, 255}), std::vector<uint8_t>(provinces.begin(), provinces.begin() + 3));

    std::vector<int16_t> generals(3000, 0);
    Busho_List_FilterBySiro(Ended({g1, g3, g2}), a, generals);
    EXPECT_EQ((std::vector<int16_t>{g1, g2, -1}), Head(generals.data(), 3));

    // The in-place filter keeps the generals at castle a, removes the duplicate g1, and writes -1
    // over every entry left over, down to the 77s in the last slot.
    generals = Ended({g3, g1, g1, g2});
    generals.resize(3000, 77);
    Busho_List_KeepAtSiro(generals, a);
    EXPECT_EQ((std::vector<int16_t>{g1, g2, -1, -1}), Head(generals.data(), 4));
    EXPECT_EQ(-1, generals[2999]);

    std::vector<int16_t> out(30, 0);
    // The return value counts the castles in the province. A province with no castles returns 0
    // and leaves -1 as the first entry.
    EXPECT_EQ(2, Siro_List_FilterByKuniCount(Ended({a, b, c}), 2, out));
    EXPECT_EQ((std::vector<int16_t>{b, c, -1}), Head(out.data(), 3));
    EXPECT_EQ(0, Siro_List_FilterByKuniCount(Ended({a, b, c}), 9, out));
    EXPECT_EQ(-1, out[0]);
}

TEST_F(SelectionList, DeveloperGeneralFillerEndsWhenTooFewGeneralsQualify)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t clan = w.AddClan("自", home, 3);
    for (int i = 0; i < 70; ++i) w.AddGeneral(clan, "若", "者");
    // Setting birthYear to the current year makes all 70 generals one year old. Only generals 3
    // and 65 are made older, so few qualify for the filler. The filler returns at most ten entries
    // starting with 65, and sets step to 2.
    for (int b = 0; b < 70; ++b) w.general(b).birthYear = w.sys().year;  // all aged 1
    w.general(65).birthYear = static_cast<uint16_t>(w.sys().year - 30);
    w.general(3).birthYear = static_cast<uint16_t>(w.sys().year - 30);
    CommandWork_TestBushoList_Fill();
    EXPECT_LE(int(g_CommandWork.bushoCountA), 10);
    EXPECT_EQ(65, int16_t{g_CommandWork.bushoListA[0]});
    EXPECT_EQ(2, g_CommandWork.step);
}

}  // namespace
