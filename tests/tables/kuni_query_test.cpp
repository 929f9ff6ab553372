// Where castles lie, region ranges, and province, clan and group lists over provinces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/fixture_world.h"
#include "tables/kuni_query.h"

namespace {

// Makes a and b neighbours of each other by writing each into the first KUNI_NONE slot of the
// other's rinkoku list; add returns after one slot, and if a list has no free slot that direction
// is left out without notice.
void Neighbours(FixtureWorld& w, uint8_t a, uint8_t b)
{
    auto add = [&](uint8_t from, uint8_t to) {
        for (uint8_t& n : w.kuni(from).rinkoku) {
            if (n == KUNI_NONE) {
                n = to;
                return;
            }
        }
    };
    // Both directions are written so the neighbour queries below see the link from either
    // province.
    add(a, b);
    add(b, a);
}

// Collects the entries before the first 255 end mark, reading at most n slots, so comparisons
// ignore whatever lies behind the mark; for example {3, 5, 255, 7} gives {3, 5}.
std::vector<uint8_t> Entries(const uint8_t* list, size_t n)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < n && list[i] != 255; ++i) out.push_back(list[i]);
    return out;
}

// The same walk for 16-bit lists, whose end mark is -1.
std::vector<int16_t> Entries16(const int16_t* list, size_t n)
{
    std::vector<int16_t> out;
    for (size_t i = 0; i < n && list[i] != -1; ++i) out.push_back(list[i]);
    return out;
}

}  // namespace

TEST(KuniRegion, RangesOfBothSchemes)
{
    // The 9s show that even the empty answers below are written into the outputs.
    uint8_t f = 9, e = 9;
    Chihou_KuniRange_Get(0, &f, &e);  // 全国
    EXPECT_EQ(f, 0);
    EXPECT_EQ(e, 0);
    // The end is one past the last province: 中国 covers 37 to 50, and 山陰 and 山陽 split it at 43, the
    // end of one being the first of the next.
    Chihou_KuniRange_Get(7, &f, &e);  // 中国
    EXPECT_EQ(f, 37);
    EXPECT_EQ(e, 51);
    ChihouB_KuniRange_Get(6, &f, &e);  // 山陰
    EXPECT_EQ(f, 37);
    EXPECT_EQ(e, 43);
    ChihouB_KuniRange_Get(7, &f, &e);  // 山陽
    EXPECT_EQ(f, 43);
    EXPECT_EQ(e, 51);
    // Region 10 of scheme B answers the empty range 0..0, like 全国.
    ChihouB_KuniRange_Get(10, &f, &e);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(e, 0);
}

// Every province's region bytes in the world data must fall in the compiled ranges, so a
// walk of a region by its range meets exactly the provinces the data puts in it.
TEST(KuniRegion, CompiledRangesMatchTheWorldData)
{
    // ORV3_SOURCE_DIR must be defined at build time; the province table is read from the source
    // tree.
    std::ifstream in(std::string(ORV3_SOURCE_DIR) + "/data/world/provinces.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::vector<std::string> header;
    int seen = 0;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # are skipped; the first line left is taken as the
        // header.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, '\t')) cols.push_back(c);
        if (header.empty()) {
            header = cols;
            continue;
        }
        // Looks a column up by header name for each row and parses it with std::stoi, which throws
        // on a non-numeric cell, as at does on a row shorter than the header; a name not in the
        // header records a failure and gives -1, which the assertion below then rejects.
        auto col = [&](const char* name) {
            for (size_t i = 0; i < header.size(); ++i) {
                if (header[i] == name) return std::stoi(cols.at(i));
            }
            ADD_FAILURE() << "no column " << name;
            return -1;
        };
        const int id = col("id"), a = col("chihou"), b = col("chihouB");
        // The region values index the range tables, so they are asserted in bounds before being
        // used as indices.
        ASSERT_TRUE(a >= 0 && a < CHIHOU_COUNT && b >= 0 && b < CHIHOU_COUNT) << id;
        // Ranges are half-open: a province belongs to a region when first <= id < end.
        EXPECT_TRUE(id >= g_ChihouKuniRange[a].first && id < g_ChihouKuniRange[a].end) << "province " << id;
        EXPECT_TRUE(id >= g_ChihouBKuniRange[b].first && id < g_ChihouBKuniRange[b].end) << "province " << id;
        ++seen;
    }
    // Only the row count is tied to KUNI_COUNT; distinct ids are not checked.
    EXPECT_EQ(seen, KUNI_COUNT);
}

TEST(KuniRegion, CastleOfAProvinceAndCastleRangeOfARegion)
{
    FixtureWorld w;
    // Castles are added in rising province order, so each region's castles take consecutive
    // indices, which the castle ranges below rely on.
    const int16_t c36 = w.AddCastle(36, "紀伊城");
    const int16_t c37 = w.AddCastle(37, "丹後城");
    w.AddCastle(42, "石見城");
    const int16_t c43 = w.AddCastle(43, "播磨城");
    const int16_t c50 = w.AddCastle(50, "長門城");
    w.AddCastle(51, "淡路城");
    EXPECT_EQ(Siro_Kuni_Get(c37), 37);
    // Both -1 and 600 answer province 0.
    EXPECT_EQ(Siro_Kuni_Get(-1), 0);
    EXPECT_EQ(Siro_Kuni_Get(600), 0);
    EXPECT_EQ(Siro_KuniRaw_Get(c36), 36);
    const uint8_t clan = w.AddClan("毛利", c43);
    EXPECT_EQ(Daimyouke_HonjouKuni_Get(clan), 43);
    // A clan added without a main castle gives province 0, as does CLAN_NONE.
    EXPECT_EQ(Daimyouke_HonjouKuni_Get(w.AddClan("尼子")), 0);  // no main castle
    EXPECT_EQ(Daimyouke_HonjouKuni_Get(CLAN_NONE), 0);

    // The -5 starting values show that each call writes both outputs.
    int16_t first = -5, end = -5;
    Chihou_SiroRange_Get(6, CHIHOU_SCHEME_B, &first, &end);  // 山陰
    EXPECT_EQ(first, c37);
    EXPECT_EQ(end, c43);
    Chihou_SiroRange_Get(7, CHIHOU_SCHEME_B, &first, &end);  // 山陽
    EXPECT_EQ(first, c43);
    // 長門城 in province 50 is the last castle of 山陽 (43 to 50), so the end is c50 + 1; 淡路城 in 51
    // lies outside.
    EXPECT_EQ(end, c50 + 1);
    Chihou_SiroRange_Get(7, CHIHOU_SCHEME_A, &first, &end);  // 中国
    EXPECT_EQ(first, c37);
    EXPECT_EQ(end, c50 + 1);
    // 全国 has the province range 0..0, so its castle range is empty.
    Chihou_SiroRange_Get(0, CHIHOU_SCHEME_A, &first, &end);  // 全国: empty
    EXPECT_EQ(first, end);
    // A scheme other than A or B gives 0..0.
    Chihou_SiroRange_Get(6, 3, &first, &end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 0);
}

TEST(KuniLists, ClanGroupAndCastleListProvinces)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(3, "甲");
    const int16_t b = w.AddCastle(3, "乙");
    const int16_t c = w.AddCastle(5, "丙");
    const int16_t d = w.AddCastle(9, "丁");
    const uint8_t clan = w.AddClan("甲家", c);
    w.Own(b, clan);
    const int16_t gHead = w.AddGeneral(clan, "豪族", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    w.Own(d, CLAN_NONE, gHead, grp);

    uint8_t list[KUNI_COUNT];
    // Province 3 counts only through b, which the clan owns; a in the same province has no owner.
    Daimyouke_KuniList_Get(clan, list);
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{3, 5}));
    // Every slot after the last entry, down to the last one, holds the end mark.
    EXPECT_EQ(list[64], 255);
    BushoGroup_KuniList_Get(grp, list);
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{9}));
    BushoGroup_KuniList_Get(-1, list);  // not the castles without group
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{}));
    Daimyouke_KuniList_Get(CLAN_NONE, list);  // not the castles without owner
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{}));

    // A 600-slot castle list ended by -1; d, a, b, c lie in provinces 9, 3, 3 and 5.
    std::vector<int16_t> castles(600, -1);
    castles[0] = d;
    castles[1] = a;
    castles[2] = b;
    castles[3] = c;
    Siro_List_KuniList_Get(castles, list);
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{9, 3, 5}));  // list order, no repeat

    // A short list is filled to its length and no further.
    std::array<uint8_t, 3> guarded{7, 7, 0xAB};
    // With room for one entry only guarded[0] is written and no end mark follows, so the bytes
    // past the span keep their values.
    Daimyouke_KuniList_Get(clan, std::span<uint8_t>(guarded.data(), 1));
    EXPECT_EQ(guarded[0], 3);
    EXPECT_EQ(guarded[1], 7);
    EXPECT_EQ(guarded[2], 0xAB);
}

TEST(KuniLists, NeighboursReachAndNearbyClans)
{
    FixtureWorld w;
    // The links are 3-4, 4-6 and 3-8, so 6 is two steps from 3.
    Neighbours(w, 3, 4);
    Neighbours(w, 4, 6);
    Neighbours(w, 3, 8);
    const int16_t a = w.AddCastle(3, "甲");
    const int16_t b = w.AddCastle(4, "乙");
    const int16_t b2 = w.AddCastle(4, "乙二");
    const int16_t c = w.AddCastle(6, "丙");
    const int16_t d = w.AddCastle(8, "丁");
    const int16_t e = w.AddCastle(10, "戊");
    const uint8_t clan = w.AddClan("甲家", a);
    const uint8_t other = w.AddClan("乙家", b);
    w.Own(b2, other);
    const uint8_t far = w.AddClan("丙家", c);
    w.Road(a, e);

    uint8_t list[KUNI_COUNT];
    // Slots 1 to 64 hold the end mark, leaving room for the neighbours to be appended.
    list[0] = 3;
    std::fill(list + 1, list + 65, 255);
    Kuni_List_AddNeighbours(list);  // neighbours of the entries present at the start only
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{3, 4, 8}));

    // The clan's only province, 3, plus its neighbours 4 and 8.
    Daimyouke_KuniAndNeighbours_Get(clan, list);
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{3, 4, 8}));
    // The road a-e leads into province 10, while the bordering provinces 4 and 8 are not included.
    Daimyouke_KuniReach_Get(clan, list);  // its provinces plus those its roads lead into
    EXPECT_EQ(Entries(list, 65), (std::vector<uint8_t>{3, 10}));

    // far's province 6 also borders province 4, where b lies.
    EXPECT_EQ(Daimyouke_NearSiro_Test(clan, b), 1);  // b's province borders the clan's
    EXPECT_EQ(Daimyouke_NearSiro_Test(clan, c), 0);
    EXPECT_EQ(Daimyouke_NearSiro_Test(far, b), 1);
    // d lies in province 8, which borders the clan's province 3; c in 6 does not, and castle -1
    // gives 0.
    EXPECT_EQ(Daimyouke_SiroNear_Test(clan, d), 1);
    EXPECT_EQ(Daimyouke_SiroNear_Test(clan, c), 0);
    EXPECT_EQ(Daimyouke_SiroNear_Test(clan, -1), 0);
    // Answers whether the clan holds a castle in the given province: other holds b and b2 in 4 and
    // nothing in 3.
    EXPECT_EQ(Kuni_ClanSiro_Test(other, 4), 1);
    EXPECT_EQ(Kuni_ClanSiro_Test(other, 3), 0);

    uint8_t clans[CLAN_COUNT];
    // Province 4 holds two of other's castles and province 8 only the ownerless d, so the list has
    // other once.
    Daimyouke_NearbyClans_Get(clan, clans);  // itself never; `other` once for two castles
    EXPECT_EQ(Entries(clans, 102), (std::vector<uint8_t>{other}));
    Daimyouke_NearbyClans_Get(other, clans);
    EXPECT_EQ(Entries(clans, 102), (std::vector<uint8_t>{clan, far}));

    // Written from the first entry, neither cleared nor ended.
    std::fill(list, list + 65, 99);
    // Province 3's neighbours in which other holds castles: only 4 is written, at list[0], and
    // list[1] keeps its 99.
    Kuni_ClanNeighbourKuni_Get(other, 3, list);
    EXPECT_EQ(list[0], 4);
    EXPECT_EQ(list[1], 99);
    // Of province 4's neighbours, far holds castles only in 6.
    Kuni_ClanNeighbourKuni_Get(far, 4, list);
    EXPECT_EQ(list[0], 6);
}

TEST(KuniLists, OwnersOutsideGroupsAndMainCastleFilter)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(3, "甲");
    const int16_t b = w.AddCastle(3, "乙");
    const int16_t c = w.AddCastle(3, "丙");
    const int16_t d = w.AddCastle(3, "丁");
    w.AddCastle(3, "戊");  // no owner
    const int16_t f = w.AddCastle(5, "己");
    const uint8_t x = w.AddClan("甲家", a);
    const uint8_t y = w.AddClan("乙家", b);
    const uint8_t z = w.AddClan("丙家", f);
    const int16_t tHead = w.AddGeneral(x, "外様", "頭");
    const int16_t tz = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, x);
    const int16_t fHead = w.AddGeneral(x, "譜代", "頭");
    const int16_t fz = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fHead, x);
    // x now holds c through the 外様 group tz and d through the 譜代 group fz, both in province 3.
    w.Own(c, x, tHead, tz);
    w.Own(d, x, fHead, fz);

    uint8_t clans[CLAN_COUNT];
    std::fill(clans, clans + 102, 255);
    clans[0] = y;
    // y is already in the list, so only x is appended, once although it owns three castles there;
    // the ownerless 戊 adds nothing.
    Kuni_OwnerClans_Add(3, clans);
    EXPECT_EQ(Entries(clans, 102), (std::vector<uint8_t>{y, x}));

    std::vector<int16_t> groups(1000, -1);
    // Only the 外様 group tz is added, not the 譜代 group fz, and the second call adds no duplicate.
    Kuni_OutsideGroups_Add(3, groups);
    Kuni_OutsideGroups_Add(3, groups);
    EXPECT_EQ(Entries16(groups.data(), 1000), (std::vector<int16_t>{tz}));

    const uint8_t candidates[] = {x, y, z, 255};
    uint8_t result[4] = {77, 77, 77, 77};
    // Keeps candidates whose main castle lies in province 3, reading up to the 255 mark: x (castle
    // a) and y (castle b) stay, z (castle f in 5) is dropped.
    Daimyouke_List_FilterByHonjouKuni(candidates, 3, result);
    EXPECT_EQ(result[0], x);
    EXPECT_EQ(result[1], y);
    EXPECT_EQ(result[2], 77);  // not ended

    // Regions in which the clan owns castles, appended from the first entry.
    w.Own(f, x);
    uint8_t regions[10];
    std::fill(regions, regions + 10, 200);
    // Provinces 3 and 5 share a scheme-B region, so the region is written once and nothing after
    // it.
    Daimyouke_ChihouList_Get(x, CHIHOU_SCHEME_B, regions);
    EXPECT_EQ(regions[0], 1);  // provinces 3 and 5 both lie in 関東 of scheme B
    EXPECT_EQ(regions[1], 200);
}
