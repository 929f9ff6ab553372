// Castle lists by owner, holder and lord, the head's direct castles, road-link neighbours,
// sea access, the generals at a castle and house seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "harness/fixture_world.h"
#include "tables/siro_list.h"

namespace {

// Collects a castle list's entries up to the first -1 terminator, so checks compare only the
// filled part and ignore any padding after it.
std::vector<int16_t> Entries(std::span<const int16_t> list)
{
    std::vector<int16_t> out;
    for (int16_t v : list) {
        if (v == -1) break;
        out.push_back(v);
    }
    return out;
}

// Like Entries but for byte lists, which end at the first 255.
std::vector<int> Bytes(std::span<const uint8_t> list)
{
    std::vector<int> out;
    for (uint8_t v : list) {
        if (v == 255) break;
        out.push_back(v);
    }
    return out;
}

// True when every entry is -1, and also for an empty span; this is how a test checks that a
// function padded the whole buffer even when it found nothing.
bool AllNone(std::span<const int16_t> list)
{
    for (int16_t v : list) {
        if (v != -1) return false;
    }
    return true;
}

using V = std::vector<int16_t>;

// Clan A: main castle H (province 2), direct castles D1 (2) and D2 (3), T held by its 外様
// group (lord class 4), L lorded by general X (3). Clan B owns E (4); N has no owner (4).
struct ListWorld {
    FixtureWorld w;
    // Castle numbers. The constructor adds them in the order H, D1, T, D2, L, E, N, and the
    // expected lists below follow that order, not the order of the province numbers.
    int16_t H, D1, D2, T, L, E, N;
    uint8_t A, B;
    // head is clan A's head as AddClan set it, X lords L, and tHead leads group tz, which holds T.
    int16_t head, X, tHead, tz;
    ListWorld()
    {
        H = w.AddCastle(2, "本城");
        D1 = w.AddCastle(2, "直一");
        T = w.AddCastle(2, "外様城");
        D2 = w.AddCastle(3, "直二");
        L = w.AddCastle(3, "家臣城");
        E = w.AddCastle(4, "敵城");
        N = w.AddCastle(4, "空城");
        A = w.AddClan("甲家", H);
        B = w.AddClan("乙家", E);
        head = w.clan(A).toushu;
        w.Own(D1, A, head);
        w.Own(D2, A, head);
        tHead = w.AddGeneral(A, "外様", "頭");
        tz = w.AddGroup(GROUPKIND_TOZAMA, "外様衆", tHead, A);
        w.Own(T, A, tHead, tz);
        w.castle(T).lordClass = 4;
        X = w.AddGeneral(A, "家臣", "甲");
        w.Own(L, A, X);
    }
};

}  // namespace

TEST(SiroLists, ByOwnerHolderAndLord)
{
    ListWorld s;
    // Filled with 7 rather than -1, so any slot the function does not write shows up in the
    // checks.
    std::vector<int16_t> list(600, 7);
    Daimyouke_SiroList_Get(s.A, list);
    EXPECT_EQ(Entries(list), (V{s.H, s.D1, s.T, s.D2, s.L}));
    // The last of the 600 slots is -1, so the function pads the whole buffer past its entries, not
    // just the slot after the last one.
    EXPECT_EQ(list[599], -1);
    // Filter 1 drops T, the castle held by the group with lord class 4.
    Daimyouke_SiroListFiltered_Get(1, s.A, list);
    EXPECT_EQ(Entries(list), (V{s.H, s.D1, s.D2, s.L}));
    // D1 is now besieged by clan B. Filter 5 then drops both D1 and T, while filter 0 leaves the
    // list the same as the unfiltered call.
    s.w.castle(s.D1).kakomiClan = static_cast<int8_t>(s.B);
    Daimyouke_SiroListFiltered_Get(5, s.A, list);
    EXPECT_EQ(Entries(list), (V{s.H, s.D2, s.L}));
    Daimyouke_SiroListFiltered_Get(0, s.A, list);
    EXPECT_EQ(Entries(list), (V{s.H, s.D1, s.T, s.D2, s.L}));

    std::vector<int16_t> small(30, 7);
    // Province 2 holds H, D1 and T. The call returns the count, and the 30-entry buffer is padded
    // to its own length.
    EXPECT_EQ(Kuni_DaimyoukeSiroList_Get(s.A, 2, small), 3);
    EXPECT_EQ(Entries(small), (V{s.H, s.D1, s.T}));
    EXPECT_EQ(small[29], -1);

    EXPECT_EQ(BushoGroup_SiroList_Get(s.tz, list), 1);
    EXPECT_EQ(Entries(list), (V{s.T}));
    EXPECT_EQ(BushoGroup_SiroList_Get(-1, list), 0);  // not the castles without group
    EXPECT_TRUE(AllNone(list));

    EXPECT_EQ(Busho_JoushuSiroList_Get(s.head, list), 3);
    EXPECT_EQ(Entries(list), (V{s.H, s.D1, s.D2}));
    EXPECT_EQ(Busho_JoushuSiroListFree_Get(s.head, list), 2);
    EXPECT_EQ(Entries(list), (V{s.H, s.D2}));
    EXPECT_EQ(Busho_JoushuSiroList_Get(-1, list), 0);  // not the castles without lord
    Kuni_JoushuSiroList_Get(s.head, 2, small);
    EXPECT_EQ(Entries(small), (V{s.H, s.D1}));
    Kuni_JoushuSiroListFree_Get(s.head, 2, small);
    EXPECT_EQ(Entries(small), (V{s.H}));

    // A short list is filled to its length and not past it.
    std::array<int16_t, 3> guarded{5, 5, 0x1234};
    // A span of 2 over a 3-entry array: both slots are written and no terminator goes past the
    // span, so the sentinel 0x1234 survives.
    Daimyouke_SiroList_Get(s.A, std::span<int16_t>(guarded.data(), 2));
    EXPECT_EQ(guarded[0], s.H);
    EXPECT_EQ(guarded[1], s.D1);
    EXPECT_EQ(guarded[2], 0x1234);
}

// A group's first castle is the first entry of its castle list, whichever castle that is;
// -1 for a group without castles and for a number that names no group.
TEST(SiroLists, AGroupsFirstCastleIsTheFirstOfItsList)
{
    ListWorld s;
    const int16_t second = s.w.AddGroup(GROUPKIND_TOZAMA, "二番衆", s.X, s.A);
    const int16_t idle = s.w.AddGroup(GROUPKIND_RONIN, "浪人衆", s.w.AddGeneral(CLAN_NONE, "浪人", "某"));
    // E is given to the group before D1, but D1 has the lower castle number. The list, and so the
    // first castle, follows castle order, not the order of assignment.
    s.w.castle(s.E).ownerGroup = second;
    s.w.castle(s.D1).ownerGroup = second;
    // N is assigned to idle and then cleared, which leaves idle as a real group with no castles.
    s.w.castle(s.N).ownerGroup = idle;
    s.w.castle(s.N).ownerGroup = -1;
    std::vector<int16_t> list(600, 7);
    // -1 and GROUP_COUNT name no group. Their lists come back padded with -1, so list[0] is -1 for
    // them as well.
    for (const int16_t g : {s.tz, second, idle, int16_t{-1}, int16_t{GROUP_COUNT}}) {
        BushoGroup_SiroList_Get(g, list);
        EXPECT_EQ(list[0], BushoGroup_FirstSiro_Get(g)) << "group " << g;
    }
    EXPECT_EQ(s.D1, BushoGroup_FirstSiro_Get(second));
    EXPECT_EQ(-1, BushoGroup_FirstSiro_Get(idle));
}

TEST(SiroLists, HeadsDirectCastlesNeverHoldTheMainCastle)
{
    ListWorld s;
    std::vector<int16_t> list(600, 7);
    struct Case {
        uint8_t filter;
        V expected;
    };
    // Each condition below knocks D1, D2 or D3 out of some filters. Filter 1 drops besieged D1,
    // filter 2 also drops D2 in the cut-off province, and filter 3 drops D1 and the abandoned D3
    // but keeps D2. Filter 9 acts like 0.
    s.w.castle(s.D1).kakomiClan = static_cast<int8_t>(s.B);  // besieged
    s.w.kuni(3).disrupted = 1;                               // D2's province cut off
    const int16_t D3 = s.w.AddCastle(5, "廃城");
    s.w.Own(D3, s.A, s.head);
    s.w.castle(D3).haijou = 1;
    const Case cases[] = {
        {0, {s.D1, s.D2, D3}}, {1, {s.D2, D3}}, {2, {D3}}, {3, {s.D2}}, {9, {s.D1, s.D2, D3}},
    };
    for (const Case& c : cases) {
        // The return value is the number of entries, and H never appears even though the head
        // lords it.
        EXPECT_EQ(Daimyouke_ChokkatsuList_Get(s.A, list, c.filter), c.expected.size()) << int(c.filter);
        EXPECT_EQ(Entries(list), c.expected) << int(c.filter);
    }
    EXPECT_EQ(Daimyouke_Chokkatsu_Count(s.A, 1), 2);
    // The count ignores filter 0 and gives the filter-1 result, D2 and D3.
    EXPECT_EQ(Daimyouke_Chokkatsu_Count(s.A, 0), 2);  // always counted as filter 1

    std::vector<int16_t> small(30, 7);
    // In province 2 only D1 qualifies: H is excluded as the main castle and T is lorded by tHead,
    // not the head.
    EXPECT_EQ(Kuni_ChokkatsuList_Get(s.A, 2, small, 0), 1);
    EXPECT_EQ(Entries(small), (V{s.D1}));
    EXPECT_EQ(Kuni_ChokkatsuList_Get(s.A, 2, small, 1), 0);
    // D2 is lorded by the head, but filter 2 rejects it because province 3 is disrupted. The
    // buffer is still padded with -1.
    EXPECT_EQ(Kuni_ChokkatsuList_Get(s.A, 3, small, 2), 0);  // disrupted province
    EXPECT_TRUE(AllNone(small));
    EXPECT_EQ(Kuni_ChokkatsuList_Get(s.A, 3, small, 1), 1);

    // A clan without a head holds nothing directly, even with castles without lord.
    s.w.clan(s.B).toushu = -1;
    // E now has lord -1, which equals B's head of -1. The zero result shows the function does not
    // match castles on that equality.
    s.w.castle(s.E).lord = -1;
    EXPECT_EQ(Daimyouke_ChokkatsuList_Get(s.B, list, 0), 0);
    EXPECT_EQ(Daimyouke_ChokkatsuList_Get(CLAN_NONE, list, 0), 0);
}

TEST(SiroLists, FilterAndCountByProvince)
{
    ListWorld s;
    std::vector<int16_t> list(600, -1);
    list[0] = s.L;
    list[1] = s.H;
    list[2] = s.D2;
    // Entries that name no castle are skipped, not treated as an end marker, so T after it is
    // still counted.
    list[3] = 3000;  // names no castle
    list[4] = s.T;
    std::vector<int16_t> result(30, 7);
    Siro_List_FilterByKuni(3, list, result);
    // The result keeps the input list's order (L before D2), not castle order.
    EXPECT_EQ(Entries(result), (V{s.L, s.D2}));
    // Province 2 entries in the list are H and T; the invalid 3000 adds nothing.
    EXPECT_EQ(Siro_List_KuniCount(list, 2), 2);
    EXPECT_EQ(Siro_List_KuniCount(list, 9), 0);
}

TEST(SiroLinks, NeighbourSlotsClansAndGroups)
{
    ListWorld s;
    FixtureWorld& w = s.w;
    // Each Road call fills the next free michi slot on both castles, so H gets D1 in slot 0 and E
    // in slot 1.
    w.Road(s.H, s.D1);
    w.Road(s.H, s.E);
    w.Road(s.L, s.N);
    const int16_t gHead = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t gz = w.AddGroup(GROUPKIND_GOUZOKU, "豪族衆", gHead);
    w.Own(s.N, CLAN_NONE, gHead, gz);
    const uint8_t C = w.AddClan("丙家");
    const int16_t F = w.AddCastle(6, "丙城");
    w.Own(F, C);
    w.Road(s.D2, F);
    w.Road(s.T, F);

    EXPECT_EQ(Siro_NeighbourSlot_Find(s.H, s.E), 1);
    EXPECT_EQ(Siro_NeighbourSlot_Find(s.H, s.N), 255);
    // Slots 2 to 4 are empty, yet slot 5 is found, so the search scans every slot instead of
    // stopping at the first empty one.
    w.castle(s.H).michi[5].neighbour = s.N;  // after an empty slot: still found
    EXPECT_EQ(Siro_NeighbourSlot_Find(s.H, s.N), 5);
    // Searching for -1 returns the first empty slot, here 2.
    EXPECT_EQ(Siro_NeighbourSlot_Find(s.H, -1), 2);  // the first empty slot
    EXPECT_EQ(Siro_NeighbourSlot_Find(-1, s.H), 255);
    w.castle(s.H).michi[5].neighbour = -1;

    // A and B touch through the H to E road. B's only castle E has no road to C's F, so B and C
    // are not adjacent.
    EXPECT_EQ(Daimyouke_Adjacent_Test(s.A, s.B), 1);
    EXPECT_EQ(Daimyouke_Adjacent_Test(s.B, C), 0);

    uint8_t clans[CLAN_COUNT];
    // B comes in through E and C through F, reached from both D2 and T. D1 belongs to A itself and
    // N has no owner, so neither adds a clan.
    Daimyouke_NeighbourClans_Get(s.A, clans);  // the clan itself and no-owner skipped
    EXPECT_EQ(Bytes(clans), (std::vector<int>{s.B, C}));

    std::vector<int16_t> list(600, -1);
    list[0] = s.D2;
    list[1] = s.L;
    // From D2 and L only F's owner C counts. L's neighbour N has no clan but adds its group gz to
    // the group list.
    Siro_List_NeighbourClans_Get(list, clans);
    EXPECT_EQ(Bytes(clans), (std::vector<int>{C}));
    std::vector<int16_t> groups(1000, 7);
    Siro_List_NeighbourGroups_Get(list, groups);
    EXPECT_EQ(Entries(groups), (V{gz}));
    // A 外様 group of the list's own clan is not a neighbour group; another clan's is.
    list[0] = F;
    list[1] = -1;
    Siro_List_NeighbourGroups_Get(list, groups);
    EXPECT_EQ(Entries(groups), (V{s.tz}));
    w.group(s.tz).masterClan = static_cast<int8_t>(C);
    Siro_List_NeighbourGroups_Get(list, groups);
    EXPECT_TRUE(AllNone(groups));
    // An empty castle list gives empty lists.
    list[0] = -1;
    Siro_List_NeighbourClans_Get(list, clans);
    EXPECT_EQ(Bytes(clans), std::vector<int>{});
    Siro_List_NeighbourGroups_Get(list, groups);
    EXPECT_TRUE(AllNone(groups));

    uint8_t wanted[CLAN_COUNT];
    // The first 102 bytes are set to the 255 terminator, so the wanted list holds just C.
    std::fill(wanted, wanted + 102, 255);
    wanted[0] = C;
    // T has a road to F, which C owns. H's neighbours are D1 and E, owned by A and B.
    EXPECT_EQ(Siro_NeighbourOwnerIn_Test(s.T, wanted), 1);
    EXPECT_EQ(Siro_NeighbourOwnerIn_Test(s.H, wanted), 0);
}

TEST(SiroLinks, BorderCastlesOfALord)
{
    ListWorld s;
    FixtureWorld& w = s.w;
    w.Road(s.H, s.D1);
    w.Road(s.H, s.D2);
    w.Road(s.D1, s.D2);
    w.Road(s.H, s.L);
    std::vector<int16_t> list(600, -1);
    list[0] = s.H;
    std::vector<int16_t> result(600, 7);
    // With H listed, the result holds the neighbours of listed castles that the lord holds: D1 and
    // D2, but not L, which X lords.
    EXPECT_EQ(Busho_BorderJoushuSiro_Get(s.head, list, result), 2);
    EXPECT_EQ(Entries(result), (V{s.D1, s.D2}));
    list[1] = s.D1;  // a listed castle is not a border castle; D2 appears once
    EXPECT_EQ(Busho_BorderJoushuSiro_Get(s.head, list, result), 1);
    EXPECT_EQ(Entries(result), (V{s.D2}));
    // An invalid lord finds nothing and pads the result with -1.
    EXPECT_EQ(Busho_BorderJoushuSiro_Get(-1, list, result), 0);
    EXPECT_TRUE(AllNone(result));
}

TEST(SiroRoutes, RouteMinimumNeedsAClanHead)
{
    ListWorld s;
    s.w.clan(s.B).toushu = -1;
    // A clan whose head is -1 has no route minimum, so 255 comes back, the same as for CLAN_NONE.
    EXPECT_EQ(Siro_RouteDistance_Min(s.H, s.E, s.B), 255);
    EXPECT_EQ(Siro_RouteDistance_Min(s.H, s.E, CLAN_NONE), 255);
}

TEST(SiroSea, AreasAndPorts)
{
    ListWorld s;
    FixtureWorld& w = s.w;
    w.castle(s.H).suiiki = 3;
    w.castle(s.H).minato = 20;
    w.castle(s.D1).suiiki = 4;
    // D1's own area 4 is also closed to A (no seiken set), so either reason alone may give the 0
    // below.
    w.castle(s.D1).minato = 0;  // a port of size 0 does not count
    w.castle(s.D2).suiiki = 5;
    w.castle(s.D2).minato = 5;
    Suiiki& a3 = g_Suiiki[3];
    a3.rinkai[0] = 4;
    // Area 3's neighbours are 4, an invalid 30, then 5 and 6. Only 5 and 6 are open to A.
    a3.rinkai[1] = 30;  // names no area
    a3.rinkai[2] = 5;
    a3.rinkai[3] = 6;
    a3.seiken[s.A] = 1;
    g_Suiiki[5].seiken[s.A] = 1;
    g_Suiiki[6].seiken[s.A] = 1;

    EXPECT_EQ(Siro_SuiikiAccess_Test(s.H, s.A), 1);
    EXPECT_EQ(Siro_SuiikiAccess_Test(s.D1, s.A), 0);
    EXPECT_EQ(Siro_SuiikiAccess_Test(s.L, s.A), 0);  // no sea area
    EXPECT_EQ(Siro_SuiikiAccess_Test(s.H, CLAN_NONE), 0);

    uint8_t areas[5];
    Siro_SuiikiList_Get(s.H, s.A, areas);
    // The castle's own area comes first, then its open neighbours. Closed 4 and out-of-range 30
    // are skipped, and the 5-byte buffer ends at 255.
    EXPECT_EQ(Bytes(areas), (std::vector<int>{3, 5, 6}));
    Siro_SuiikiList_Get(s.D1, s.A, areas);  // own area closed: nothing, even with open neighbours
    EXPECT_EQ(Bytes(areas), std::vector<int>{});

    std::vector<int16_t> ports(600, 7);
    const uint8_t wanted[5] = {5, 3, 255, 255, 255};
    // Results follow castle order (H before D2), not the order of the wanted areas. D1 is left out
    // because area 4 is not wanted.
    Daimyouke_PortSiroList_Get(s.A, wanted, ports);
    EXPECT_EQ(Entries(ports), (V{s.H, s.D2}));
}

TEST(SiroGenerals, LocatedAtTheirCastleAndTheCastleZeroPlacement)
{
    ListWorld s;
    FixtureWorld& w = s.w;
    // Everyone of clan A lives at the main castle (castle 0) unless placed elsewhere.
    const int16_t homeless = w.AddGeneral(CLAN_NONE, "浪人", "甲");  // no castle at all
    const int16_t marcher = w.AddGeneral(s.A, "行軍", "甲");
    // A marching general is counted at his march target E, not at castle 0, and a dead one is not
    // counted anywhere.
    w.general(marcher).marching = 1;
    w.general(marcher).marchTarget = s.E;
    const int16_t dead = w.AddGeneral(s.A, "故人", "甲");
    w.general(dead).dead = 1;

    std::vector<int16_t> list(3000, 7);
    const uint16_t n = Siro_BushoList_Get(s.H, list);
    const V atZero = Entries(list);
    EXPECT_EQ(n, atZero.size());
    EXPECT_NE(std::find(atZero.begin(), atZero.end(), homeless), atZero.end());
    EXPECT_EQ(std::find(atZero.begin(), atZero.end(), marcher), atZero.end());
    EXPECT_EQ(std::find(atZero.begin(), atZero.end(), dead), atZero.end());
    EXPECT_EQ(Siro_BushoList_Get(s.E, list), 2);  // B's head and the marcher
    EXPECT_EQ(Entries(list), (V{w.clan(s.B).toushu, marcher}));

    std::vector<int16_t> marks(600, 9);
    // Every one of the 600 slots is overwritten with 1 or 0. N has no general, and slot 599 names
    // no castle.
    Siro_Occupied_Mark(marks);
    EXPECT_EQ(marks[s.H], 1);
    EXPECT_EQ(marks[s.E], 1);
    EXPECT_EQ(marks[s.L], 1);
    EXPECT_EQ(marks[s.N], 0);
    EXPECT_EQ(marks[599], 0);
}

TEST(SiroGenerals, HouseSeats)
{
    ListWorld s;
    FixtureWorld& w = s.w;
    w.group(s.tz).homeCastle = s.T;
    const int16_t fHead = w.AddGeneral(s.A, "譜代", "頭");
    const int16_t fz = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", fHead, s.A);
    w.group(fz).homeCastle = s.L;
    struct Case {
        int16_t castle;
        uint8_t kind, seat;
    };
    // Kind 0 matches the clan's main castle H, 3 matches T (the 外様 group's seat), 2 matches L (the
    // 譜代 group's seat), and 100 matches any seat. Kind 7, castle N and castle -1 match nothing.
    const Case cases[] = {
        {s.H, 0, 1}, {s.H, 100, 1}, {s.H, 2, 0}, {s.T, 3, 1}, {s.T, 2, 0}, {s.T, 100, 1},
        {s.L, 2, 1}, {s.L, 0, 0}, {s.N, 100, 0}, {s.H, 7, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Siro_HouseSeat_Test(c.castle, c.kind), c.seat) << c.castle << " kind " << int(c.kind);
    }
    // Once the clan and the group are gone, their castles no longer count as seats.
    w.clan(s.A).gone = 1;
    w.group(s.tz).gone = 1;
    EXPECT_EQ(Siro_HouseSeat_Test(s.H, 0), 0);
    EXPECT_EQ(Siro_HouseSeat_Test(s.T, 3), 0);
}
