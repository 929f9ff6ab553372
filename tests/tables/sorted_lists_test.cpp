// Orderings of general, castle, clan and group lists, and the best-yield pick.
#include <gtest/gtest.h>

#include <vector>

#include "harness/fixture_world.h"
#include "tables/random.h"
#include "tables/sorted_lists.h"
#include "tables/sort_work.h"

namespace {

// Copies the first n entries, so expected vectors can include the -1 end mark.
std::vector<int16_t> Head(const int16_t* list, int n)
{
    return std::vector<int16_t>(list, list + n);
}

}  // namespace

// c0 and c1 share yield 50000 at levels 3 and 5, c2 has 90000 and c3 has 10000. Levies rise from
// 100 to 400 in castle order.
TEST(SortedLists, CastleOrderings)
{
    FixtureWorld w;
    std::vector<int16_t> c;
    for (int i = 0; i < 4; ++i) c.push_back(w.AddCastle(1, "城"));
    w.castle(c[0]).kokudaka = 50000;
    w.castle(c[0]).level = 3;
    w.castle(c[1]).kokudaka = 50000;
    w.castle(c[1]).level = 5;
    w.castle(c[2]).kokudaka = 90000;
    w.castle(c[3]).kokudaka = 10000;
    for (int i = 0; i < 4; ++i) w.castle(c[i]).nouhei = static_cast<uint16_t>(100 * (i + 1));
    int16_t list[SIRO_COUNT];
    // The list starts as c3, c0, c2, c1, so no result can come from input order. Resetting before
    // each sort undoes the sort before it.
    auto reset = [&]() {
        for (int16_t& x : list) x = -1;
        list[0] = c[3];
        list[1] = c[0];
        list[2] = c[2];
        list[3] = c[1];
    };
    reset();
    Siro_List_SortByKokudakaLevel(list);
    // Largest yield first, with level breaking the 50000 tie: c1 at level 5 goes before c0 at
    // level 3. The end mark stays at index 4.
    EXPECT_EQ(Head(list, 5), (std::vector<int16_t>{c[2], c[1], c[0], c[3], -1}));
    w.castle(c[0]).kokudaka = 40000;
    reset();
    Siro_List_SortByKokudaka(list);
    EXPECT_EQ(Head(list, 4), (std::vector<int16_t>{c[2], c[1], c[0], c[3]}));
    reset();
    // Flag 1 gives the smallest value first here: c3, then c0 (now 40000), then c1 and c2.
    Siro_List_SortByValue(list, 1);
    EXPECT_EQ(Head(list, 4), (std::vector<int16_t>{c[3], c[0], c[1], c[2]}));
    reset();
    // Largest levy first: c3 with 400 down to c0 with 100.
    Siro_List_SortByLevy(list);
    EXPECT_EQ(Head(list, 4), (std::vector<int16_t>{c[3], c[2], c[1], c[0]}));
    // Each of these sorts closes the workspace sort it opened.
    EXPECT_EQ(SortWork_Depth_Get(), 0);
    // The pick: greatest yield, lowest number among equals; none for an empty list.
    reset();
    w.castle(c[0]).kokudaka = 50000;
    w.castle(c[2]).kokudaka = 50000;
    // c0, c1 and c2 now all hold 50000, and c0 is also the first of the three in the list.
    EXPECT_EQ(Siro_List_MaxKokudaka_Get(list), c[0]);
    int16_t empty[SIRO_COUNT];
    for (int16_t& x : empty) x = -1;
    EXPECT_EQ(Siro_List_MaxKokudaka_Get(empty), -1);
}

TEST(SortedLists, RandomKeysDrawPerEntryInNumberOrder)
{
    FixtureWorld w;
    // The three generals have equal stats, so only the random tie keys set them apart.
    for (int i = 0; i < 3; ++i) w.AddGeneral(CLAN_NONE, "同", "点");
    int16_t list[BUSHO_COUNT];
    for (int16_t& x : list) x = -1;
    list[0] = 2;
    list[1] = 0;
    list[2] = 1;
    // Equal totals: the draws, made for generals 0, 1, 2 in turn, decide.
    const int draws[] = {5, 2999 + 3000, 1000};
    Random_Script(draws, 3);
    Random_DrawCount_Reset();
    Busho_List_SortByTotal(list, 0);
    EXPECT_EQ(Random_DrawCount(), 3u);
    EXPECT_EQ(Head(list, 3), (std::vector<int16_t>{1, 2, 0}));
    // Flag 1 draws nothing and keeps number order among equals.
    Random_DrawCount_Reset();
    // With flag 1 there is no draw, and the list 1, 2, 0 returns to number order.
    Busho_List_SortByTotal(list, 1);
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(Head(list, 3), (std::vector<int16_t>{0, 1, 2}));
    // Smallest total first; among equals the largest stipend first.
    w.general(0).stipend = 10;
    w.general(1).stipend = 30;
    w.general(2).stipend = 20;
    w.general(2).buyu = 40;
    // The stipends are 10, 30 and 20, and general 2 has raised buyu. The expected order is 2, 1,
    // 0.
    Busho_List_SortByTotalStipend(list, 1);
    EXPECT_EQ(Head(list, 3), (std::vector<int16_t>{2, 1, 0}));
}

TEST(SortedLists, ForceCountsRetainersGunsAndTheBestTwoLevies)
{
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本城");
    std::vector<int16_t> other;
    for (int i = 0; i < 3; ++i) other.push_back(w.AddCastle(1, "支城"));
    const uint8_t clan = w.AddClan("家", home);
    const int16_t lord = w.clan(clan).toushu;
    w.castle(home).nouhei = 1000;
    for (int i = 0; i < 3; ++i) {
        w.Own(other[i], clan, lord);
        w.castle(other[i]).nouhei = static_cast<uint16_t>(100 * (i + 1));
    }
    const int16_t r = w.AddGeneral(clan, "寄", "騎");
    w.general(lord).yoriki[0] = r;
    w.general(r).yorioya = lord;
    w.general(lord).heishi = 60000;
    w.general(r).heishi = 60000;  // summed without wrapping
    w.general(lord).teppou = 10;
    w.general(r).teppou = 5;
    // Troops count twice, and 60000 + 60000 = 120000 passes 16 bits. The 15 guns of the lord and
    // his retainer count 40 each. The home castle's levy of 1000 counts whole; of the other
    // castles only the best two count, 300 and 200.
    EXPECT_EQ(Busho_ForceKey_Get(lord), 40u * 15 + 2u * 120000 + 1000 + 300 + 200);
    // Without a home castle only the troops count.
    const int16_t ronin = w.AddGeneral(CLAN_NONE, "浪", "人");
    w.general(ronin).heishi = 100;
    // 100 troops counted twice, with no castle levy added.
    EXPECT_EQ(Busho_ForceKey_Get(ronin), 200u);
    int16_t list[BUSHO_COUNT];
    for (int16_t& x : list) x = -1;
    list[0] = ronin;
    list[1] = r;
    list[2] = lord;
    // Largest force first: the lord leads and the ronin comes last.
    Busho_List_SortByForce(list);
    EXPECT_EQ(list[0], lord);
    EXPECT_EQ(list[2], ronin);
    EXPECT_EQ(SortWork_Depth_Get(), 0);
}

TEST(SortedLists, ExchangeSortsOfClansGroupsAndRetainerSeiji)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(2, "乙");
    const uint8_t small = w.AddClan("小", a);
    const uint8_t big = w.AddClan("大", b);
    w.castle(a).kokudaka = 1000;
    w.castle(b).kokudaka = 9000;
    uint8_t clans[CLAN_COUNT];
    for (uint8_t& x : clans) x = 255;
    clans[0] = small;
    clans[1] = big;
    // The clans are ordered by the yield of their main castle: 9000 for big and 1000 for small.
    Daimyouke_List_SortByHonjouKokudaka(clans);
    EXPECT_EQ(clans[0], big);
    Daimyouke_List_SortByValue(clans, 1);
    EXPECT_EQ(clans[0], small);
    w.clan(small).relStrength = -5;
    w.clan(big).relStrength = 3;
    Daimyouke_List_SortByScenarioValue(clans, 0);
    // As uint32_t, -5 is 4294967291, far above 3, so it sorts first under flag 0.
    EXPECT_EQ(clans[0], small) << "a negative value compares as a large unsigned one";
    // 1000 groups without an end mark: all sorted, 1000 returned.
    int16_t groups[GROUP_COUNT];
    // The table holds 999 down to 0 and has no -1, so the sort counts all 1000 entries.
    for (int i = 0; i < GROUP_COUNT; ++i) groups[i] = static_cast<int16_t>(GROUP_COUNT - 1 - i);
    w.castle(a).ownerGroup = 500;
    EXPECT_EQ(BushoGroup_List_SortByValue(groups, 0), 1000);
    // The exchange puts 500 first and 0 into its place; equal keys never trade.
    EXPECT_EQ(groups[0], 500);
    EXPECT_EQ(groups[1], 1);
    EXPECT_EQ(groups[500], 0);
    EXPECT_EQ(groups[999], 999);
    // Retainer-raised 政治, largest first, in list order among equals.
    int16_t gen[BUSHO_COUNT];
    for (int16_t& x : gen) x = -1;
    const int16_t x1 = w.AddGeneral(big, "一", "");
    const int16_t x2 = w.AddGeneral(big, "二", "");
    const int16_t x3 = w.AddGeneral(big, "三", "");
    w.general(x2).seiji = 90;
    gen[0] = x3;
    gen[1] = x1;
    gen[2] = x2;
    // Returns the number of entries before the end mark.
    EXPECT_EQ(Busho_List_SortByYorikiSeiji(gen), 3);
    // x2 trades places with x3, which then stays behind x1 (equal keys never trade).
    EXPECT_EQ(Head(gen, 4), (std::vector<int16_t>{x2, x1, x3, -1}));
}
