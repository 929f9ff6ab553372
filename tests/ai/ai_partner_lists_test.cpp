// The partner planning: keep lists, strong clans to court, outside vassals and gentry, the
// Honganji-area and shogun flags, the fixed gentry castles.
#include <vector>

#include "ai/ai_partner_lists.h"
#include "ai_partner_world.h"
#include "tables/relation_slots.h"
#include "tables/sort_work.h"

namespace {

// Tests for the clan AI's partner planning. Each test builds a fresh PartnerWorld, or reuses one
// with its lists reset, feeds scripted random values through Draws, runs one planning step or the
// combined AiPrep entry points, and reads back the lists and flags written into the clan record.
// Lists are compared by their leading entries, with 255 or -1 marking an empty slot.
// Random_DrawCount is checked beside the results because the steps take their draws from one
// shared sequence, so an extra or missing draw in one step changes what every later step sees.
// ExpectReport captures the error messages for a missing group slot and an invalid clan number.
class AiPartnerLists : public PartnerTest {};

// Reads the first two entries of a clan list so they compare as a vector against expected clan
// numbers, with 255 as the empty marker.
std::vector<int> Pair(const uint8_t* p) { return {p[0], p[1]}; }
// Masking with 0xFF turns a stored -1 into 255, so both overloads compare against the same empty
// marker.
std::vector<int> Pair(const int8_t* p) { return {p[0] & 0xFF, p[1] & 0xFF}; }

// Case 2 traces the standing rule: with a draw of 10 the bar is 99, so standing 99 drops and 100
// and 120 stay. In case 3 all three pass, and only the strengths 900 and 500 are kept, strongest
// first.
TEST_F(AiPartnerLists, KeepListsTakeTheGoodStandingAndCutTheWeakSecond)
{
    // Allies x, y, z at the given standings and relative strengths; own strength 1000.
    const struct {
        const char* name;
        uint8_t kind;
        int standing[3];
        // Strength of each ally relative to the clan, read by the cut rules: for pacts 5 x 150 =
        // 750 lies below 1000 and is cut, while 5 x 200 = 1000 stays.
        int16_t rel[3];
        std::vector<int> draws;
        std::vector<int> expected;  // indexes into {x, y, z}, -1 none
    } cases[] = {
        {"two kept: clan order, not strength", KANKEI_GUNJI, {100, 100, 0}, {100, 900, 500}, {10, 10, 10}, {0, 1}},
        {"standing must lie above 89 + r", KANKEI_GUNJI, {99, 100, 120}, {900, 100, 500}, {10, 10, 10}, {1, 2}},
        {"three kept: the two strongest", KANKEI_GUNJI, {120, 120, 120}, {100, 900, 500}, {0, 0, 0}, {1, 2}},
        {"pacts: second cut when own > 5 x its strength", KANKEI_FUSEN, {90, 90, 90}, {900, 150, 100}, {0, 0, 0}, {0, -1}},
        {"pacts: 5 x exactly stays", KANKEI_FUSEN, {90, 90, 90}, {900, 200, 100}, {0, 0, 0}, {0, 1}},
        {"dependants: second cut above 20 x", KANKEI_JUUZOKU, {60, 60, 60}, {900, 49, 10}, {0, 0, 0}, {0, -1}},
        {"dependants: kept at 20 x", KANKEI_SHINJUU, {60, 60, 60}, {900, 50, 10}, {0, 0, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        // The world is rebuilt for every case so relations and lists from the previous case cannot
        // leak in.
        const uint8_t own = w.Clan("自", 1, 1000, 1000);
        uint8_t x[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = w.Clan("他", static_cast<uint8_t>(2 + i), 1000, c.rel[i]);
            w.Relation(own, x[i], c.kind);
            w.Standing(own, x[i], static_cast<uint8_t>(c.standing[i]));
        }
        // All three builders run, but only clans of the case's kind exist, so the count of 3 shows
        // that each builder draws only for clans of its own kind.
        Draws(c.draws);
        Daimyouke_AllyKeep_List(own);
        Daimyouke_PactKeep_List(own);
        Daimyouke_VassalKeep_List(own);
        EXPECT_EQ(Random_DrawCount(), 3u) << c.name << ": one draw for each clan of the kind";
        // Any kind other than GUNJI or FUSEN reads keepDependants, so the SHINJUU case lands in
        // the same list as JUUZOKU.
        const uint8_t* out = c.kind == KANKEI_GUNJI ? w.clan(own).keepAllies
                             : c.kind == KANKEI_FUSEN ? w.clan(own).keepPacts
                                                      : w.clan(own).keepDependants;
        std::vector<int> expected;
        // A -1 index becomes 255, the list's empty marker.
        for (int e : c.expected) expected.push_back(e < 0 ? 255 : x[e]);
        EXPECT_EQ(Pair(out), expected) << c.name;
    }
}

TEST_F(AiPartnerLists, KeepListsDropTheShogunateAndTheHonganjiAndSkipASubordinateClan)
{
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const uint8_t shogun = w.Clan("将", 2, 1000);
    w.AddClan("幕", -1, CLAN_SHOGUNATE);
    w.AddClan("本", -1, CLAN_HONGANJI);
    // Standing 200 passes the bar for any draw, so only the clan kind decides what is dropped.
    for (uint8_t c : {static_cast<uint8_t>(CLAN_SHOGUNATE), static_cast<uint8_t>(CLAN_HONGANJI), shogun}) {
        w.Relation(own, c, KANKEI_GUNJI);
        w.Standing(own, c, 200);
    }
    Draws({0, 0, 0});
    Daimyouke_AllyKeep_List(own);
    EXPECT_EQ(Pair(w.clan(own).keepAllies), (std::vector<int>{shogun, 255}));
    // Only the shogun-named clan took a draw; the shogunate and Honganji entries were skipped
    // before drawing.
    EXPECT_EQ(Random_DrawCount(), 1u) << "no draw for a dropped clan";

    // With an alliance leader the keep lists stay empty; the rest is still planned.
    w.clan(own).keepAllies[0] = 255;
    w.sys().noAllianceLeader[own] = 0;
    AiPrep_PartnerLists_Set(own);
    EXPECT_EQ(Pair(w.clan(own).keepAllies), (std::vector<int>{255, 255}));
}

TEST_F(AiPartnerLists, StrongNeighboursAreCourtedOnlyAboveTwiceTheClansStrength)
{
    const struct {
        const char* name;
        int16_t rel[3];
        uint8_t kind[3];
        std::vector<int> expected;  // indexes into the neighbours, -1 none
    } cases[] = {
        {"exactly twice: courting starts but nobody is written", {200, 150, 100}, {0, 0, 0}, {-1, -1}},
        {"above twice, by rank", {201, 300, 100}, {0, 0, 0}, {1, 0}},
        {"only relation kind 0 counts", {500, 300, 100}, {KANKEI_KOUSEN, 0, 0}, {1, -1}},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        // Own strength 100 at rank 5, so the courting bar is 200.
        const uint8_t own = w.Clan("自", 1, 1000, 100, 5);
        uint8_t n[3];
        for (int i = 0; i < 3; ++i) {
            // Rank by strength: the strongest gets the lowest rank number.
            n[i] = w.Clan("隣", static_cast<uint8_t>(2 + i), 1000, c.rel[i], static_cast<uint8_t>(1000 / c.rel[i]));
            w.Neighbours(own, n[i]);
            w.Relation(own, n[i], c.kind[i]);
        }
        // The pact with a clan that is not a neighbour keeps this clan from being friendless, so
        // these cases follow the strength rule rather than the rank rules tested next.
        w.Relation(own, w.Clan("友", 9, 1000), KANKEI_FUSEN);  // a friend elsewhere
        Daimyouke_StrongPartner_Plan(own);
        std::vector<int> expected;
        for (int e : c.expected) expected.push_back(e < 0 ? 255 : n[e]);
        // Case 2: 201 and 300 both exceed 200 and are written by rank, 300 (rank 3) before 201
        // (rank 4); 100 stays out.
        EXPECT_EQ(Pair(&w.clan(own).courtStrongA), expected) << c.name;
    }
}

// A lower rank number is stronger. At rank 7 the neighbours at ranks 3 and 6 are taken, but a rank
// 8 second is weaker than the clan and is left out.
TEST_F(AiPartnerLists, AFriendlessClanCourtsByRank)
{
    const struct {
        const char* name;
        uint8_t ownRank;
        uint8_t ranks[3];
        std::vector<int> expected;
    } cases[] = {
        {"rank 5 or more: the strongest two", 7, {9, 3, 6}, {1, 2}},
        {"rank 5 or more: a weaker second is left out", 7, {9, 3, 8}, {1, 255}},
        {"rank below 5: the weaker ones by rank", 2, {4, 0, 3}, {2, 0}},
        {"rank below 5, none weaker: the nearest rank", 2, {0, 1, 1}, {1, 255}},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000, 100, c.ownRank);
        uint8_t n[3];
        for (int i = 0; i < 3; ++i) {
            n[i] = w.Clan("隣", static_cast<uint8_t>(2 + i), 1000, 150, c.ranks[i]);
            w.Neighbours(own, n[i]);
        }
        Daimyouke_StrongPartner_Plan(own);
        std::vector<int> expected;
        // Here 255 stands for no entry, unlike the -1 used in the other tables.
        for (int e : c.expected) expected.push_back(e == 255 ? 255 : n[e]);
        EXPECT_EQ(Pair(&w.clan(own).courtStrongA), expected) << c.name;
    }
}

TEST_F(AiPartnerLists, NearbyStrongClansLeaveOutTheCourtedNeighbours)
{
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000, 100, 5);
    // Only this clan is made a neighbour; the other two are reachable for the nearby list only.
    const uint8_t courted = w.Clan("隣", 1, 1000, 400, 1);
    const uint8_t strong = w.Clan("強", 1, 1000, 300, 2);
    const uint8_t weak = w.Clan("弱", 1, 1000, 150, 6);
    (void)weak;
    w.Neighbours(own, courted);
    AiPrep_PartnerLists_Set(own);
    EXPECT_EQ(Pair(&w.clan(own).courtStrongA), (std::vector<int>{courted, 255}));
    // The courted neighbour is not repeated in courtNearby, and the weak clan is in neither list.
    EXPECT_EQ(Pair(w.clan(own).courtNearby), (std::vector<int>{strong, 255}));
}

TEST_F(AiPartnerLists, OutsideVassalLoyalty)
{
    // Group value 1000 of a master worth 10000: weight 1000 x 200 / 10000 + 50 + r = 70 + r.
    const struct {
        const char* name;
        uint8_t kankei, second;
        int r;
        int expected;
        unsigned draws;
    } cases[] = {
        {"gap above the weight", 100, 10, 19, 1, 1},
        {"gap equal to the weight", 100, 10, 20, 0, 1},
        {"a second value above the value counts as 0", 10, 100, 0, 0, 1},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t master = w.Clan("主", 1, 9000);
        const int16_t held = w.Castle(2, "外", 1000);
        const int16_t g = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(master, "外", "様"), master);
        w.Own(held, master, -1, g);
        w.group(g).kankei[0].kankei = c.kankei;
        w.group(g).kankei[0].onnen = c.second;
        Draws({c.r});
        EXPECT_EQ(Tozama_Loyal_Test(g), c.expected) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.draws) << c.name;
    }

    // A master with castle value 0 yields 0 before any draw is taken, even with kankei 250.
    PartnerWorld w;
    const uint8_t master = w.Clan("主", 1, 0);
    const int16_t g = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(master, "外", "様"), master);
    w.group(g).kankei[0].kankei = 250;
    Draws({0});
    EXPECT_EQ(Tozama_Loyal_Test(g), 0) << "a master without castle value";
    EXPECT_EQ(Random_DrawCount(), 0u);

    // Clan 255 leaves no relation slot for the master, which is reported once and yields 0.
    w.group(g).kankei[0].clan = 255;
    harness::ExpectReport noSlot("外様グループの検索");
    EXPECT_EQ(Tozama_Loyal_Test(g), 0) << "no slot for the master";
    EXPECT_EQ(PartnerReports(), (std::vector<std::string>{"0:外様グループの検索"}));
}

TEST_F(AiPartnerLists, GroupsToKeepAndToCourt)
{
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const uint8_t other = w.AddClan("他");
    // Outside vassals of the clan: the loyal ones by castle value, at most four.
    std::vector<int16_t> vassals;
    // Castle values 10 to 60 order the vassals; group 2 at kankei 50 fails its loyalty test, so
    // the top four are 60, 50, 40 and 20.
    for (int i = 0; i < 6; ++i) {
        const int16_t g = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(own, "外", "様"), own);
        const int16_t s = w.Castle(2, "外", 10 * (i + 1));
        w.Own(s, own, -1, g);
        w.group(g).kankei[0].kankei = i == 2 ? 50 : 250;  // group 2 not loyal enough
        vassals.push_back(g);
    }
    // Gentry in a province of the clan, an outside vassal of another clan there, and gentry
    // without a slot for the clan.
    const int16_t gentry = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", w.AddGeneral(255, "豪", "族"));
    const int16_t foreign = w.AddGroup(GROUPKIND_TOZAMA, "他外", w.AddGeneral(other, "他", "外"), other);
    const int16_t stranger = w.AddGroup(GROUPKIND_GOUZOKU, "無縁", w.AddGeneral(255, "無", "縁"));
    for (int16_t g : {gentry, foreign, stranger}) {
        const int16_t s = w.Castle(3, "豪", 500);
        w.Own(s, g == foreign ? other : 255, -1, g);
        // The stranger gets no relation slot with the clan, which keeps it out of the gentry list
        // and takes no draw.
        if (g != stranger) BushoGroup_ClanRelation_Ensure(g, own);
    }
    // Holding a castle in province 3 puts the three groups in the clan's territory.
    w.Own(w.Castle(3, "拠", 0), own);  // the clan holds province 3 too
    // Twenty zero draws are more than every step needs, so no step runs out.
    Draws(std::vector<int>(20, 0));
    AiPrep_PartnerLists_Set(own);
    // Six vassals plus the gentry and the foreign vassal make 8.
    EXPECT_EQ(Random_DrawCount(), 8u) << "one draw for each vassal and each approachable group";
    const Daimyouke& d = w.clan(own);
    EXPECT_EQ(std::vector<int16_t>(d.tozamaGroups, d.tozamaGroups + 4),
              (std::vector<int16_t>{vassals[5], vassals[4], vassals[3], vassals[1]}));
    EXPECT_EQ(std::vector<int16_t>(d.gouzokuGroups, d.gouzokuGroups + 4),
              (std::vector<int16_t>{gentry, foreign, -1, -1}));

    // Weight: rand() % 21 below value x 1000 / the clan's value (here 500 x 1000 / 25000).
    w.castle(w.clan(own).honjou).kokudaka = 25000 - 210;
    Draws({19, 20});
    EXPECT_EQ(Gouzoku_Weight_Test(gentry, own), 1);
    EXPECT_EQ(Gouzoku_Weight_Test(gentry, own), 0);
    const uint8_t poor = w.Clan("貧", 7, 0);
    Draws({0});
    EXPECT_EQ(Gouzoku_Weight_Test(gentry, poor), 0);
    EXPECT_EQ(Random_DrawCount(), 0u) << "no draw against a clan worth nothing";
}

TEST_F(AiPartnerLists, HonganjiAreaByYear)
{
    const struct {
        uint16_t year;
        uint8_t kuni;
        int expected;
    } cases[] = {
        {1549, 13, 0}, {1550, 13, 1}, {1550, 16, 0}, {1554, 36, 1}, {1555, 16, 1}, {1579, 34, 1},
        {1580, 16, 0}, {1580, 14, 1}, {1585, 13, 1}, {1585, 16, 0}, {1586, 13, 0}, {1560, 12, 0},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        w.sys().year = c.year;
        const uint8_t own = w.Clan("自", c.kuni, 1000);
        w.AddClan("本", -1, CLAN_HONGANJI);
        Daimyouke_IkkouArea_Set(own);
        EXPECT_EQ(w.clan(own).honganjiApproach, c.expected) << c.year << " province " << int{c.kuni};
        // Being the Honganji's sworn enemy clears the flag in every year and province.
        w.Relation(own, CLAN_HONGANJI, KANKEI_SHUKUTEKI);
        Daimyouke_IkkouArea_Set(own);
        EXPECT_EQ(w.clan(own).honganjiApproach, 0) << c.year << ": the Honganji's sworn enemy";
    }
}

TEST_F(AiPartnerLists, ShogunFlag)
{
    const struct {
        const char* name;
        uint8_t level, rank;
        bool guard, leaderGuard, leaderNext;
        int expected;
    } cases[] = {
        {"天下人", DLEVEL_TENKABITO, 4, true, false, false, 0},
        {"覇者 of rank 0", DLEVEL_HASHA, 0, true, false, false, 0},
        {"覇者 of lower rank", DLEVEL_HASHA, 1, true, false, false, 1},
        {"guard, mid level, top three", DLEVEL_SENGOKU, 2, true, false, false, 2},
        {"rank 3", DLEVEL_SENGOKU, 3, true, false, false, 1},
        {"level 1", DLEVEL_KOKUJIN, 0, true, false, false, 1},
        {"no guard", DLEVEL_SHUGO, 0, false, false, false, 1},
        {"next to the shogun's guarding leader", DLEVEL_SHUGODAI, 1, false, true, true, 2},
        {"the guarding leader not next to it", DLEVEL_SHUGODAI, 1, false, true, false, 1},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000, 100, c.rank);
        const uint8_t leader = w.Clan("盟", 2, 1000);
        w.AddClan("幕", -1, CLAN_SHOGUNATE);
        w.clan(own).level = c.level;
        // The guard is the clan's relation kind SHUSUJI toward the shogunate; the leader's guard
        // needs both directions set.
        if (c.guard) w.clan(own).gaikou[CLAN_SHOGUNATE].kind = KANKEI_SHUSUJI;
        if (c.leaderGuard) {
            w.clan(CLAN_SHOGUNATE).gaikou[leader].kind = KANKEI_MEISHU;
            w.clan(leader).gaikou[CLAN_SHOGUNATE].kind = KANKEI_SHUSUJI;
        }
        if (c.leaderNext) w.Neighbours(own, leader);
        Daimyouke_ShogunAim_Set(own);
        EXPECT_EQ(w.clan(own).shogunApproach, c.expected) << c.name;
    }
}

TEST_F(AiPartnerLists, FixedGentryCastles)
{
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const int16_t gentry[3] = {w.AddGroup(GROUPKIND_GOUZOKU, "甲", -1), w.AddGroup(GROUPKIND_GOUZOKU, "乙", -1),
                               w.AddGroup(GROUPKIND_GOUZOKU, "丙", -1)};
    const int16_t vassal = w.AddGroup(GROUPKIND_TOZAMA, "外", -1, own);
    // Castles 487, 230, 463 held by gentry, 438 by an outside vassal, 0 by nobody.
    w.castle(487).ownerGroup = gentry[0];
    w.castle(230).ownerGroup = gentry[1];
    w.castle(463).ownerGroup = gentry[2];
    w.castle(438).ownerGroup = vassal;
    // Siro_GouzokuFixed_List writes a -1-terminated list; ten slots leave room beyond the three
    // castles found.
    int16_t list[10];
    Siro_GouzokuFixed_List(list);
    // Castle 438 belongs to an outside vassal and is left out; the gentry castles come in
    // ascending number, whatever order they were assigned in.
    EXPECT_EQ(std::vector<int16_t>(list, list + 4), (std::vector<int16_t>{230, 463, 487, -1}));

    BushoGroup_ClanRelation_Ensure(gentry[0], own);
    BushoGroup_ClanRelation_Ensure(gentry[1], own);
    // Castle 463, whose gentry group has no slot for the clan, is removed and the list stays
    // -1-terminated.
    Siro_List_UnrelatedGroups_Drop(own, list);
    EXPECT_EQ(std::vector<int16_t>(list, list + 3), (std::vector<int16_t>{230, 487, -1}));

    // The strongest fleet; equals are drawn among.
    w.castle(230).gunsen = 10;
    w.castle(487).gunsen = 9;
    Draws({});
    EXPECT_EQ(Siro_List_PickByShips(list), gentry[1]);
    EXPECT_EQ(Random_DrawCount(), 0u) << "no draw without a tie";
    w.castle(487).gunsen = 10;
    // With both fleets at 10 the draw picks among the tied castles in list order: 1 gives castle
    // 487, 0 gives castle 230.
    Draws({1});
    EXPECT_EQ(Siro_List_PickByShips(list), gentry[0]);
    Draws({0});
    EXPECT_EQ(Siro_List_PickByShips(list), gentry[1]);
    // The pick leaves no sort work pushed behind it.
    EXPECT_EQ(SortWork_Depth_Get(), 0);

    // Until the reach filter is written nothing is reachable, and the field stays none.
    AiPrep_GouzokuCastle_Choose(own);
    EXPECT_EQ(w.clan(own).fixedGouzokuGroup, -1);
}

TEST_F(AiPartnerLists, TheWarPlanningClanIsLeftAloneAndABadClanIsReported)
{
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 13, 1000);
    // With warPlanFlag 1 the whole plan is skipped, taking no draws and leaving shogunApproach at
    // 0.
    w.clan(own).warPlanFlag = 1;
    Draws({});
    AiPrep_Partners_Plan(own);
    EXPECT_EQ(w.clan(own).shogunApproach, 0) << "flag 1: nothing planned here";
    EXPECT_EQ(Random_DrawCount(), 0u);

    // The copy checks afterwards that calls with bad clan numbers left the real clan's record byte
    // for byte unchanged.
    const Daimyouke before = w.clan(own);
    for (uint8_t bad : {static_cast<uint8_t>(102), static_cast<uint8_t>(255)}) {
        SCOPED_TRACE(int{bad});
        harness::ExpectReport badClan("思考対象の大名家番号が不正です");
        // Cleared for each bad number so the count covers exactly the five calls that follow.
        PartnerReports().clear();
        AiPrep_Partners_Plan(bad);
        AiPrep_PartnerLists_Build(bad);
        AiPrep_PartnerLists_Set(bad);
        AiPrep_SpecialFlags_Set(bad);
        AiPrep_GouzokuCastle_Choose(bad);
        // Each of the five entry points reports the bad number once.
        EXPECT_EQ(PartnerReports().size(), 5u) << int{bad};
        EXPECT_EQ(badClan.seen(), 5) << int{bad};
    }
    EXPECT_EQ(std::memcmp(&before, &w.clan(own), sizeof before), 0);
}

}  // namespace

namespace {

TEST_F(AiPartnerLists, DrawsComeInStepOrder)
{
    // Each step takes its own draw: the allies, the pacts, the dependants, the outside
    // vassals, the gentry. A draw of 0 keeps, 20 drops.
    PartnerWorld w;
    // Own value 10000 against 100 for each partner keeps every strength cut out of the way, so
    // only the draws decide.
    const uint8_t own = w.Clan("自", 1, 10000);
    const uint8_t ally = w.Clan("盟", 2, 100), pact = w.Clan("約", 3, 100), dependant = w.Clan("従", 4, 100);
    w.Relation(own, ally, KANKEI_GUNJI);
    w.Standing(own, ally, 100);
    w.Relation(own, pact, KANKEI_FUSEN);
    w.Standing(own, pact, 80);
    w.Relation(own, dependant, KANKEI_JUUZOKU);
    w.Standing(own, dependant, 60);
    const int16_t vassal = w.AddGroup(GROUPKIND_TOZAMA, "外様", w.AddGeneral(own, "外", "様"), own);
    w.Own(w.Castle(5, "外", 10), own, -1, vassal);
    w.group(vassal).kankei[0].kankei = 70;  // loyal when 0 + 50 + r < 70
    const int16_t gentry = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", w.AddGeneral(255, "豪", "族"));
    w.Own(w.Castle(5, "豪", 150), 255, -1, gentry);  // weight 150 x 1000 / 10010 = 14
    BushoGroup_ClanRelation_Ensure(gentry, own);

    const struct {
        std::vector<int> draws;
        std::vector<int> kept;  // ally, pact, dependant, vassal, gentry
    } cases[] = {
        {{0, 20, 0, 0, 20}, {1, 0, 1, 1, 0}},
        {{20, 0, 20, 20, 0}, {0, 1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        Daimyouke& d = w.clan(own);
        // The world is shared by both cases, so the first entries are reset to empty before each
        // run.
        d.keepAllies[0] = d.keepPacts[0] = d.keepDependants[0] = 255;
        d.tozamaGroups[0] = d.gouzokuGroups[0] = -1;
        Draws(c.draws);
        AiPrep_PartnerLists_Build(own);
        // One draw for each of the five partners, consumed in step order.
        EXPECT_EQ(Random_DrawCount(), 5u);
        // In case 1, ally standing 100 is not above 89 + 20 and drops, while the vassal at 0 + 50
        // + 20 = 70 fails against its kankei of 70.
        const std::vector<int> kept = {d.keepAllies[0] == ally, d.keepPacts[0] == pact,
                                       d.keepDependants[0] == dependant, d.tozamaGroups[0] == vassal,
                                       d.gouzokuGroups[0] == gentry};
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
