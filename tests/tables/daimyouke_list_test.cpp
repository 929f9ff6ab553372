// Clan, relation, general and group lists and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/fixture_world.h"
#include "tables/daimyouke_list.h"
#include "tables/sort_work.h"

namespace {

// Reads a clan byte list up to its first 255 so results can be compared as vectors; a list with no
// 255 is read to the end of the span.
std::vector<int> Bytes(std::span<const uint8_t> list)
{
    std::vector<int> out;
    for (uint8_t v : list) {
        if (v == 255) break;
        out.push_back(v);
    }
    return out;
}

// Reads an int16_t list up to its first -1, so the fill values the callers leave behind the
// terminator (7 below) never reach the comparison.
std::vector<int16_t> Entries(std::span<const int16_t> list)
{
    std::vector<int16_t> out;
    for (int16_t v : list) {
        if (v == -1) break;
        out.push_back(v);
    }
    return out;
}

using V = std::vector<int16_t>;

}  // namespace

// A fresh fixture world has no clans: the list is empty and record 0 is the first free one. After
// clans 4 and CLAN_SHOGUNATE are added, the list holds them in ascending order, {4, 100}.
TEST(ClanLists, ExistingClansAndFreeRecords)
{
    FixtureWorld w;
    uint8_t list[CLAN_COUNT];
    EXPECT_EQ(Daimyouke_List_Get(list), 0);
    EXPECT_EQ(Daimyouke_FreeSlot_Find(), 0);
    w.AddClan("甲", -1, 4);
    w.AddClan("幕府", -1, CLAN_SHOGUNATE);
    EXPECT_EQ(Daimyouke_List_Get(list), 2);
    EXPECT_EQ(Bytes(list), (std::vector<int>{4, 100}));
    // With every record present except CLAN_UNUSED, the search answers 255 for "none free"; once
    // 98 is gone it answers 98.
    for (int c = 0; c < CLAN_COUNT; ++c) w.clan(c).gone = 0;
    w.clan(CLAN_UNUSED).gone = 1;  // only 99 free: never given out
    EXPECT_EQ(Daimyouke_FreeSlot_Find(), 255);
    w.clan(98).gone = 1;
    EXPECT_EQ(Daimyouke_FreeSlot_Find(), 98);
}

// Castle a goes to clan one and b and c to clan two, d to the Honganji, while clan none holds
// nothing; the class results here are 0, 1 and 2 for zero, one and two castles.
TEST(ClanLists, CastleCountClassRulerAndStrongest)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(1, "甲");
    const int16_t b = w.AddCastle(1, "乙");
    const int16_t c = w.AddCastle(2, "丙");
    const int16_t d = w.AddCastle(2, "丁");
    const uint8_t one = w.AddClan("一", a);
    const uint8_t two = w.AddClan("二", b);
    w.Own(c, two);
    const uint8_t none = w.AddClan("無");
    const uint8_t monks = w.AddClan("本願寺", d, CLAN_HONGANJI);
    EXPECT_EQ(Daimyouke_SiroCount_Class(none), 0);
    EXPECT_EQ(Daimyouke_SiroCount_Class(one), 1);
    EXPECT_EQ(Daimyouke_SiroCount_Class(two), 2);
    EXPECT_EQ(Daimyouke_SiroCount_Class(CLAN_NONE), 0);

    // Province 1 is ruled by two only, so one gets 0; CLAN_NONE is checked to be 0 although
    // provinces without a ruler exist.
    w.kuni(1).shihai = static_cast<int8_t>(two);
    EXPECT_EQ(Daimyouke_KuniRuler_Test(two), 1);
    EXPECT_EQ(Daimyouke_KuniRuler_Test(one), 0);
    EXPECT_EQ(Daimyouke_KuniRuler_Test(CLAN_NONE), 0);  // not the provinces nobody rules

    // With all four castles at 1000, two, holding two castles, is expected as the strongest;
    // raising d to 5000 makes the Honganji the answer.
    for (int16_t s : {a, b, c, d}) w.castle(s).kokudaka = 1000;
    EXPECT_EQ(Daimyouke_Strongest_Get(), two);
    w.castle(d).kokudaka = 5000;  // the Honganji takes part
    EXPECT_EQ(Daimyouke_Strongest_Get(), monks);
    w.castle(d).kokudaka = 1000;
    w.castle(a).kokudaka = 3500;  // equal totals (5000 each): the lower number
    EXPECT_EQ(Daimyouke_Strongest_Get(), one);
    w.clan(one).gone = 1;  // a destroyed clan does not
    EXPECT_EQ(Daimyouke_Strongest_Get(), two);
    // The strongest search uses the sort work and must leave its depth back at 0.
    EXPECT_EQ(SortWork_Depth_Get(), 0);
}

TEST(ClanRelations, PartnersAndPseudoKinds)
{
    FixtureWorld w;
    const uint8_t a = w.AddClan("甲", -1, 2);
    const uint8_t b = w.AddClan("乙", -1, 3);
    const uint8_t c = w.AddClan("丙", -1, 5);
    const uint8_t d = w.AddClan("丁", -1, 7);
    const uint8_t e = w.AddClan("戊", -1, 9);
    // One relation is stored per pair, and the other side reads it back as its counterpart: b
    // finds a with KANKEI_MEISHU.
    w.Relation(a, b, KANKEI_SHINJUU);   // a is b's vassal: b holds 4 toward a
    w.Relation(a, c, KANKEI_SHUSUJI);
    w.Relation(a, d, KANKEI_KOUSEN);
    w.Relation(a, e, KANKEI_SHUKUTEKI);

    // Kind 0 answers the first clan whose entry is 0, here clan 0, which does not exist.
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(a, KANKEI_NASHI), 0);
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(a, KANKEI_SHINJUU), b);
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(b, KANKEI_MEISHU), a);
    // 255 is the answer when no clan stands in the asked kind toward a.
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(a, KANKEI_GUNJI), 255);
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(a, KANKEI_ANY_SUBORDINATE), 255);  // exact kinds only
    // KANKEI_SELF answers the asking clan itself.
    EXPECT_EQ(Daimyouke_KankeiPartner_Find(a, KANKEI_SELF), a);

    uint8_t list[CLAN_COUNT];
    struct Case {
        uint8_t kind;
        std::vector<int> clans;
    };
    // The pseudo-kinds gather several exact kinds: ANY_SUBORDINATE takes the SHINJUU and SHUSUJI
    // partners (b, c), ANY_HOSTILE the KOUSEN and SHUKUTEKI ones (d, e). Kankei_Has is expected to
    // be 1 exactly when the list is not empty.
    const Case cases[] = {
        {KANKEI_ANY_SUBORDINATE, {b, c}},
        {KANKEI_ANY_HOSTILE, {d, e}},
        {KANKEI_SHUKUTEKI, {e}},
        {KANKEI_GUNJI, {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Daimyouke_KankeiList_Get(a, k.kind, list), k.clans.size()) << int(k.kind);
        EXPECT_EQ(Bytes(list), k.clans) << int(k.kind);
        EXPECT_EQ(Daimyouke_Kankei_Has(a, k.kind), k.clans.empty() ? 0 : 1) << int(k.kind);
    }
    // b, on the upper side of its relation with a, has no subordinate kind toward anyone.
    EXPECT_EQ(Daimyouke_Kankei_Has(b, KANKEI_ANY_SUBORDINATE), 0);
    EXPECT_EQ(Daimyouke_Subordination_Test(a), 1);
    w.clan(b).gone = 1;
    w.clan(c).gone = 1;  // toward destroyed clans only: no subordination
    EXPECT_EQ(Daimyouke_Subordination_Test(a), 0);
    // Kankei_Has still answers 1 after b and c are gone, so unlike Subordination_Test it does not
    // skip destroyed clans.
    EXPECT_EQ(Daimyouke_Kankei_Has(a, KANKEI_ANY_SUBORDINATE), 1);
    EXPECT_EQ(Daimyouke_KankeiList_Get(CLAN_NONE, KANKEI_NASHI, list), 0);
}

TEST(ClanLists, DropTheShogunateAndTheHonganji)
{
    struct Case {
        std::vector<int> list;
        uint8_t which;
        std::vector<int> expected;
    };
    // Which 0 drops both 100 and 101, 100 or 101 drops only that one and closes the gap keeping
    // the order, any other value leaves the list, and an empty list stays empty.
    const Case cases[] = {
        {{3, 100, 101}, 0, {3}},
        {{3, 100, 101}, 100, {3, 101}},
        {{101, 3, 100}, 101, {3, 100}},
        {{3, 100, 101}, 7, {3, 100, 101}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        uint8_t list[CLAN_COUNT];
        std::fill(list, list + CLAN_COUNT, 255);
        for (size_t i = 0; i < c.list.size(); ++i) list[i] = static_cast<uint8_t>(c.list[i]);
        Daimyouke_List_DropSpecial(list, c.which);
        EXPECT_EQ(Bytes(list), c.expected) << int(c.which);
        // The 255 terminator must move up to just behind the kept entries.
        EXPECT_EQ(list[c.expected.size()], 255);
    }
}

TEST(GeneralLists, ClanGroupAndStation)
{
    FixtureWorld w;
    const int16_t h = w.AddCastle(1, "本城");
    const int16_t t = w.AddCastle(1, "外様城");
    const uint8_t clan = w.AddClan("甲", h);
    const int16_t head = w.clan(clan).toushu;
    const int16_t tHead = w.AddGeneral(clan, "外様", "頭");
    const int16_t tz = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, clan);
    const int16_t plain = w.AddGeneral(clan, "家臣", "甲");
    const int16_t gone = w.AddGeneral(clan, "故人", "甲");
    w.general(gone).dead = 1;
    w.general(plain).stationCastle = t;
    const int16_t ronin = w.AddGeneral(CLAN_NONE, "浪人", "甲");
    (void)ronin;

    // Prefilled with 7, so a list that does not write its own -1 terminator would show the 7s in
    // the comparison.
    std::vector<int16_t> list(3000, 7);
    // The dead general and the clanless ronin are left out; the head of the group counts as a clan
    // member here but not in the direct list below.
    EXPECT_EQ(Daimyouke_BushoList_Get(clan, list), 3);
    EXPECT_EQ(Entries(list), (V{head, tHead, plain}));
    Daimyouke_DirectBushoList_Get(clan, list);
    EXPECT_EQ(Entries(list), (V{head, plain}));
    EXPECT_EQ(Daimyouke_BushoList_Get(CLAN_NONE, list), 0);  // not the ronin
    EXPECT_EQ(BushoGroup_BushoList_Get(tz, list), 1);
    EXPECT_EQ(Entries(list), (V{tHead}));
    EXPECT_EQ(BushoGroup_BushoList_Get(-1, list), 0);
    EXPECT_EQ(Siro_StationBushoList_Get(t, list), 1);
    EXPECT_EQ(Entries(list), (V{plain}));
    EXPECT_EQ(Siro_StationBushoList_Get(-1, list), 0);  // never for castle -1
}

// Only head and m count for grp: away is unplaced and record 2960 is left out although it has
// appeared and belongs to grp, while record 2958 is counted for other.
TEST(GroupLists, MemberCountsLeaveOutUprisingLeaders)
{
    FixtureWorld w;
    const int16_t head = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", head);
    const int16_t other = w.AddGroup(GROUPKIND_GOUZOKU, "他衆", -1);
    const int16_t m = w.AddGeneral(CLAN_NONE, "豪族", "甲");
    w.general(m).group = grp;
    const int16_t away = w.AddGeneral(CLAN_NONE, "豪族", "乙");
    w.general(away).group = grp;
    w.general(away).unplaced = 1;
    Busho& leader = w.general(2960);
    leader.appeared = 1;
    leader.group = grp;
    Busho& last = w.general(2958);
    last.appeared = 1;
    last.group = other;

    EXPECT_EQ(BushoGroup_MemberCount_Get(grp), 2);
    EXPECT_EQ(BushoGroup_MemberCount_Get(other), 1);
    EXPECT_EQ(BushoGroup_MemberCount_Get(-1), 0);
    // Prefilled with 9, so groups with no members, such as 999, must be written as 0.
    std::vector<int16_t> counts(1000, 9);
    BushoGroup_MemberCounts_Fill(counts);
    EXPECT_EQ(counts[grp], 2);
    EXPECT_EQ(counts[other], 1);
    EXPECT_EQ(counts[999], 0);
}

TEST(GroupLists, FreeRecordsKindsAndOutsideVassals)
{
    FixtureWorld w;
    const uint8_t clan = w.AddClan("甲");
    const int16_t g0 = w.AddGroup(GROUPKIND_TOZAMA, "一", -1, clan);
    const int16_t g1 = w.AddGroup(GROUPKIND_GOUZOKU, "二", -1);
    const int16_t g2 = w.AddGroup(GROUPKIND_TOZAMA, "三", -1, clan);
    const int16_t g3 = w.AddGroup(GROUPKIND_TOZAMA, "四", -1);
    // Groups 0 to 3 are taken, so the lowest free record is 4; a gone g1 then comes first, and
    // with every record present the answer is -1.
    EXPECT_EQ(BushoGroup_FreeSlot_Find(), 4);
    w.group(g1).gone = 1;
    EXPECT_EQ(BushoGroup_FreeSlot_Find(), g1);
    for (int g = 0; g < GROUP_COUNT; ++g) w.group(g).gone = 0;
    EXPECT_EQ(BushoGroup_FreeSlot_Find(), -1);
    // Everything past the four test groups is marked gone again, so the lists below see only g0 to
    // g3.
    for (int g = 4; g < GROUP_COUNT; ++g) w.group(g).gone = 1;

    std::vector<int16_t> list(1000, 7);
    w.group(g2).gone = 1;
    // The kind list skips the gone g2 but keeps g3, which has no master clan.
    EXPECT_EQ(BushoGroup_KindList_Get(GROUPKIND_TOZAMA, list), 2);
    EXPECT_EQ(Entries(list), (V{g0, g3}));
    Daimyouke_TozamaList_Get(clan, list);  // the gone byte is not looked at
    EXPECT_EQ(Entries(list), (V{g0, g2}));
    Daimyouke_TozamaList_Get(CLAN_NONE, list);  // not the independent groups
    EXPECT_EQ(Entries(list), V{});
}
