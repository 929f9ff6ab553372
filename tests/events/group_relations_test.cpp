// The outside groups' relations: whom their clan and group slots hold after the turn's refresh,
// how relation values, grudges and states move, and the yield they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "events/events.h"
#include "events/events_group_relations.h"
#include "events/events_group_step.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// Feeds `count` copies of `value` to Random_Script, so that every draw the next calls take returns
// that same value.
void Script_All(int value, int count = 4000)
{
    std::vector<int> v(static_cast<size_t>(count), value);
    Random_Script(v.data(), count);
}

// Gathers the clans named in the used clan slots as a set, so that checks need not depend on the
// order or packing of the slots.
std::set<int> SlotClans(const BushoGroup& g)
{
    std::set<int> s;
    for (const GroupClanSlot& k : g.kankei) {
        if (k.clan != CLAN_NONE) s.insert(k.clan);
    }
    return s;
}

// Same as SlotClans for the group slots, where -1 marks an unused slot.
std::set<int> SlotGroups(const BushoGroup& g)
{
    std::set<int> s;
    for (const GroupGroupSlot& k : g.groupKankei) {
        if (k.group != -1) s.insert(k.group);
    }
    return s;
}

// Castle values of the fixture are their yields alone.
void Towns_Clear()
{
    // Runs over every entry of g_Siro, so the fixtures call it after adding their castles and
    // before they set each castle's kokudaka.
    for (Siro& c : g_Siro) {
        c.joukamachi = 0;
        c.kouzan = 0;
    }
}

// Returns the first slot naming `clan`, or nullptr when there is none; tests ASSERT on the result
// before dereferencing it.
const GroupClanSlot* SlotOf(const BushoGroup& g, uint8_t clan)
{
    for (const GroupClanSlot& k : g.kankei) {
        if (k.clan == clan) return &k;
    }
    return nullptr;
}

// A 外様 group G holding castle `gc` in province 3 for its master clan, and ten clans around it:
// `others[i]` owns one castle of value 1000 × (i + 1) in province 3 (i < 5) or its neighbour 4
// (i >= 5); `far` owns a castle in province 9, which neither touches.
struct Around {
    FixtureWorld w;
    int16_t gc = -1;
    uint8_t master = CLAN_NONE;
    int16_t G = -1;
    std::vector<uint8_t> others;
    uint8_t far = CLAN_NONE;
    Around()
    {
        // Provinces 3 and 4 are made neighbours in both directions, so each one's castles are
        // around the other's.
        w.kuni(3).rinkoku[0] = 4;
        w.kuni(4).rinkoku[0] = 3;
        // The master's castle gets a value of 500 below, the weakest of the ten candidate clans
        // (others run from 1000 to 9000).
        const int16_t mc = w.AddCastle(3, "主城");
        gc = w.AddCastle(3, "外城");
        std::vector<int16_t> castles;
        for (int i = 0; i < 9; ++i) castles.push_back(w.AddCastle(i < 5 ? 3 : 4, "城"));
        // Province 9 is linked to nothing, so the far clan's huge value shows that only neighbours
        // are counted.
        const int16_t fc = w.AddCastle(9, "遠城");
        Towns_Clear();
        master = w.AddClan("主家", mc);
        w.castle(mc).kokudaka = 500;
        const int16_t head = w.AddGeneral(master, "外様", "頭");
        w.Own(gc, master, head);
        // The group is tied to its master clan as a 外様 house, which makes the master's slot a
        // vassal one after the refresh.
        G = w.AddGroup(GROUPKIND_TOZAMA, "外様", head, master);
        w.castle(gc).ownerGroup = G;
        w.castle(gc).kokudaka = 100;
        for (int i = 0; i < 9; ++i) {
            const uint8_t c = w.AddClan("他家", castles[static_cast<size_t>(i)]);
            w.castle(castles[static_cast<size_t>(i)]).kokudaka = 1000 * (i + 1);
            others.push_back(c);
        }
        far = w.AddClan("遠家", fc);
        w.castle(fc).kokudaka = 900000;
        // Every slot starts empty, so each test builds exactly the slots it needs.
        for (GroupClanSlot& k : w.group(G).kankei) k = GroupClanSlot{CLAN_NONE, 0, 0, 0};
        for (GroupGroupSlot& k : w.group(G).groupKankei) k = GroupGroupSlot{-1, 0, 0};
    }
};

}  // namespace

// Slots holding a war or a sworn enmity are placed before the strongest; by value alone others[0]
// (1000) and others[1] (2000) would both have lost their places.
TEST(GroupRelations, ClanSlotsKeepMasterThenFoesThenTheStrongest)
{
    Around a;
    BushoGroup& g = a.w.group(a.G);
    // The weakest clan is at war with the group, the second weakest its sworn enemy.
    g.kankei[0] = GroupClanSlot{a.others[0], GROUPSTATE_WAR, 70, 30};
    g.kankei[1] = GroupClanSlot{a.others[1], GROUPSTATE_ENEMY, 20, 90};
    BushoGroup_ClanSlots_Refresh(a.G);
    // Ten candidates: the master, the two foes, and the five strongest of the rest.
    const std::set<int> want = {a.master, a.others[0], a.others[1], a.others[4], a.others[5],
                                a.others[6], a.others[7], a.others[8]};
    // The two dropped are others[2] and others[3], of values 3000 and 4000: the weakest two once
    // the master and the foes are set aside.
    EXPECT_EQ(SlotClans(g), want);
    // far's castle of 900000 outweighs every other, yet province 9 borders neither 3 nor 4, so far
    // never becomes a candidate.
    EXPECT_EQ(SlotClans(g).count(a.far), 0u);
    // Kept slots keep what they held; new ones start at 50 and no grudge, the master's as vassal.
    ASSERT_NE(SlotOf(g, a.others[1]), nullptr);
    EXPECT_EQ(SlotOf(g, a.others[1])->state, GROUPSTATE_ENEMY);
    EXPECT_EQ(SlotOf(g, a.others[1])->onnen, 90);
    EXPECT_EQ(SlotOf(g, a.others[0])->kankei, 70);
    ASSERT_NE(SlotOf(g, a.master), nullptr);
    EXPECT_EQ(SlotOf(g, a.master)->state, GROUPSTATE_VASSAL);
    EXPECT_EQ(SlotOf(g, a.others[8])->state, GROUPSTATE_NONE);
    EXPECT_EQ(SlotOf(g, a.others[8])->kankei, 50);
    EXPECT_EQ(SlotOf(g, a.others[8])->onnen, 0);
    // Used slots are packed at the front.
    for (int i = 0; i < 8; ++i) EXPECT_NE(g.kankei[i].clan, CLAN_NONE) << i;
}

TEST(GroupRelations, ClanSlotsOfAGentryGroupHaveNoVassalAndNoFixedPlace)
{
    Around a;
    BushoGroup& g = a.w.group(a.G);
    // Turned into gentry with no master, the group gives no place to the master clan; the master
    // is then just the weakest neighbour.
    g.kind = GROUPKIND_GOUZOKU;
    g.masterClan = static_cast<int8_t>(CLAN_NONE);
    // The master's castle is weakest: as gentry nobody keeps it in.
    BushoGroup_ClanSlots_Refresh(a.G);
    std::set<int> want;
    for (int i = 1; i < 9; ++i) want.insert(a.others[static_cast<size_t>(i)]);
    // Of ten candidates for eight places the two weakest drop: the master (500) and others[0]
    // (1000).
    EXPECT_EQ(SlotClans(g), want);
    for (const GroupClanSlot& k : g.kankei) EXPECT_EQ(k.state, GROUPSTATE_NONE);
}

TEST(GroupRelations, EqualCastleValuesAtTheCutAreDecidedByTheDraw)
{
    std::set<int> kept[2];
    for (int pass = 0; pass < 2; ++pass) {
        Around a;
        // Clans 1 and 2 tie for the last place: of ten candidates the master's (weakest) goes,
        // then one of the pair.
        a.w.castle(a.w.clan(a.others[1]).honjou).kokudaka = 1500;
        a.w.castle(a.w.clan(a.others[2]).honjou).kokudaka = 1500;
        // others[0] is lifted above all the rest, so the tied pair at 1500 stands just above the
        // master at the cut.
        a.w.castle(a.w.clan(a.others[0]).honjou).kokudaka = 1000000;
        BushoGroup& g = a.w.group(a.G);
        g.kind = GROUPKIND_GOUZOKU;
        g.masterClan = static_cast<int8_t>(CLAN_NONE);
        // All draws are 0 in the first pass and 99 in the second, so the two passes break the tie
        // differently.
        Script_All(pass == 0 ? 0 : 99);
        BushoGroup_ClanSlots_Refresh(a.G);
        // Clears the script, so that later code draws normally again.
        Random_Script(nullptr, 0);
        kept[pass] = SlotClans(g);
        EXPECT_EQ(kept[pass].size(), 8u);
        EXPECT_EQ(kept[pass].count(a.others[1]) + kept[pass].count(a.others[2]), 1u);
        EXPECT_EQ(kept[pass].count(a.others[0]), 1u);
        for (int i = 3; i < 9; ++i) EXPECT_EQ(kept[pass].count(a.others[static_cast<size_t>(i)]), 1u);
    }
    EXPECT_NE(kept[0], kept[1]) << "the tie goes one way or the other by the draw";
}

TEST(GroupRelations, StaleSlotsSideBySideAreAllRemoved)
{
    Around a;
    BushoGroup& g = a.w.group(a.G);
    // Only the master and two neighbours stay around.
    for (int i = 2; i < 9; ++i) a.w.castle(a.w.clan(a.others[static_cast<size_t>(i)]).honjou).ownerClan = static_cast<int8_t>(CLAN_NONE);
    g.kankei[0] = GroupClanSlot{a.others[0], GROUPSTATE_NONE, 60, 1};
    g.kankei[1] = GroupClanSlot{a.far, GROUPSTATE_WAR, 60, 2};
    g.kankei[2] = GroupClanSlot{a.others[5], GROUPSTATE_NONE, 60, 3};
    // 150 is used as a clan number that names no clan; the refresh must drop it without reading a
    // record for it.
    g.kankei[3] = GroupClanSlot{150, GROUPSTATE_NONE, 60, 4};  // names no clan
    g.kankei[4] = GroupClanSlot{a.others[1], GROUPSTATE_ENEMY, 60, 5};
    BushoGroup_ClanSlots_Refresh(a.G);
    // far (not around), others[5] (castle lost) and clan 150 go; the survivors close the gaps in
    // their old order, and the master is added after them.
    EXPECT_EQ(g.kankei[0].clan, a.others[0]);
    EXPECT_EQ(g.kankei[1].clan, a.others[1]);
    // The sworn enemy keeps its grudge of 5 through the move from slot 4 to slot 1.
    EXPECT_EQ(g.kankei[1].onnen, 5);
    EXPECT_EQ(g.kankei[2].clan, a.master);
    for (int i = 3; i < 8; ++i) EXPECT_EQ(g.kankei[i].clan, CLAN_NONE) << i;
}

TEST(GroupRelations, AGroupWithoutCastlesKnowsNobodyAndYieldsNothing)
{
    Around a;
    BushoGroup& g = a.w.group(a.G);
    BushoGroup_ClanSlots_Refresh(a.G);
    g.groupKankei[0] = GroupGroupSlot{7, GROUPSTATE_WAR, 60};
    // A nonzero yield, so the check below sees it reset to 0 rather than left unchanged.
    g.kokudaka = 55;
    // Once its only castle is gone the group has no province and so no neighbours; the second
    // refresh must empty the slots the first one filled.
    a.w.castle(a.gc).ownerGroup = -1;
    BushoGroup_ClanSlots_Refresh(a.G);
    BushoGroup_GroupSlots_Refresh(a.G);
    BushoGroup_Relations_Update(a.G);
    EXPECT_TRUE(SlotClans(g).empty());
    EXPECT_TRUE(SlotGroups(g).empty());
    EXPECT_EQ(g.kokudaka, 0);
}

TEST(GroupRelations, GroupSlotsKeepSwornEnemiesThenFoesThenTheStrongest)
{
    FixtureWorld w;
    w.kuni(5).rinkoku[0] = 6;
    w.kuni(6).rinkoku[0] = 5;
    const int16_t own = w.AddCastle(5, "本城");
    std::vector<int16_t> castles;
    for (int i = 0; i < 20; ++i) castles.push_back(w.AddCastle(i < 10 ? 5 : 6, "砦"));
    const int16_t far = w.AddCastle(12, "遠砦");
    Towns_Clear();
    const int16_t head = w.AddGeneral(CLAN_NONE, "豪族", "頭");
    const int16_t G = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", head);
    w.castle(own).ownerGroup = G;
    std::vector<int16_t> groups;
    for (int i = 0; i < 20; ++i) {
        const int16_t h = w.AddGeneral(CLAN_NONE, "土豪", "某");
        // Every fifth is a 外様 group, which counts as well; a ronin band does not.
        const int16_t o = w.AddGroup(i % 5 == 0 ? GROUPKIND_TOZAMA : GROUPKIND_GOUZOKU, "土豪", h);
        w.castle(castles[static_cast<size_t>(i)]).ownerGroup = o;
        w.castle(castles[static_cast<size_t>(i)]).kokudaka = 1000 * (i + 1);
        groups.push_back(o);
    }
    const int16_t band = w.AddGroup(GROUPKIND_RONIN, "牢人", w.AddGeneral(CLAN_NONE, "牢人", "某"));
    // groups[19] is left holding nothing, so neither it nor the ronin band is a candidate; that
    // leaves groups[0..18].
    w.castle(castles[19]).ownerGroup = band;  // the strongest castle is held by a ronin band
    const int16_t farGroup = w.AddGroup(GROUPKIND_GOUZOKU, "遠", w.AddGeneral(CLAN_NONE, "遠", "某"));
    w.castle(far).ownerGroup = farGroup;
    BushoGroup& g = w.group(G);
    for (GroupGroupSlot& k : g.groupKankei) k = GroupGroupSlot{-1, 0, 0};
    g.groupKankei[0] = GroupGroupSlot{groups[1], GROUPSTATE_WAR, 10};
    // farGroup is a sworn enemy but lies in province 12, which borders nothing, so it is dropped
    // despite its state.
    g.groupKankei[1] = GroupGroupSlot{farGroup, GROUPSTATE_ENEMY, 10};
    g.groupKankei[2] = GroupGroupSlot{groups[0], GROUPSTATE_ENEMY, 20};
    BushoGroup_GroupSlots_Refresh(G);
    // Nineteen candidates: the enemy, the foe and the fourteen strongest of the rest.
    std::set<int> want = {groups[0], groups[1]};
    for (int i = 5; i < 19; ++i) want.insert(groups[static_cast<size_t>(i)]);
    EXPECT_EQ(SlotGroups(g), want);
    // The war slot stays first, and groups[0] moves up from entry 2 to 1 once farGroup's slot is
    // removed; groups[2], [3] and [4] are the three dropped.
    EXPECT_EQ(g.groupKankei[0].group, groups[1]);
    EXPECT_EQ(g.groupKankei[0].value, 10);
    EXPECT_EQ(g.groupKankei[1].group, groups[0]);
    EXPECT_EQ(g.groupKankei[1].state, GROUPSTATE_ENEMY);
    for (const GroupGroupSlot& k : g.groupKankei) {
        // groups[18] is a new slot, so it starts with no state and a value of 50.
        if (k.group == groups[18]) {
            EXPECT_EQ(k.state, GROUPSTATE_NONE);
            EXPECT_EQ(k.value, 50);
        }
    }
}

namespace {

// A gentry group holding one castle of value 1000, and one clan whose castle's value is a
// multiple of it, toward which the group has one slot.
struct OneSlot {
    FixtureWorld w;
    int16_t G = -1;
    uint8_t clan = CLAN_NONE;
    OneSlot(int32_t clanValue, int sumPrestige)
    {
        // Added first, this castle is the group's own, which the yield test below reads as castle
        // 0.
        const int16_t gc = w.AddCastle(3, "砦");
        const int16_t cc = w.AddCastle(3, "城");
        Towns_Clear();
        clan = w.AddClan("大名", cc);
        w.castle(cc).kokudaka = clanValue;
        // The prestige is split between the two fields so that their sum is sumPrestige: 100 gives
        // 50 + 50, 0 gives 0 + 0.
        w.clan(clan).repBase = static_cast<uint8_t>(sumPrestige / 2);
        w.clan(clan).repBonus = static_cast<uint8_t>(sumPrestige - sumPrestige / 2);
        G = w.AddGroup(GROUPKIND_GOUZOKU, "豪族", w.AddGeneral(CLAN_NONE, "豪族", "頭"));
        w.castle(gc).ownerGroup = G;
        w.castle(gc).kokudaka = 1000;
        for (GroupClanSlot& k : w.group(G).kankei) k = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    }
};

}  // namespace

TEST(GroupRelations, RelationValuesGrudgesAndStatesMove)
{
    struct Case {
        const char* what;
        int32_t clanValue;  // the group's value is 1000
        int prestige;       // prestige + its base
        uint8_t state, kankei, onnen;
        // Each case lists only the draws the update takes for it; 0 is used where the value of a
        // draw does not matter.
        std::vector<int> draws;  // 0..99 each, in the order they are taken
        uint8_t wantState, wantKankei, wantOnnen;
    };
    const std::vector<Case> cases = {
        {"at war, no grudge, value 1: w 75 > 30, peace", 3000, 0, GROUPSTATE_WAR, 1, 0, {0, 0, 0}, GROUPSTATE_NONE, 1, 0},
        {"sworn enemy at value 0 stays whatever the grudge", 3000, 0, GROUPSTATE_ENEMY, 0, 0, {0, 0, 0}, GROUPSTATE_ENEMY, 0, 0},
        {"ten times stronger: +2 value, -3 grudge", 10000, 0, GROUPSTATE_NONE, 50, 10, {0}, GROUPSTATE_NONE, 52, 7},
        {"five to ten times: +1, -2", 9999, 0, GROUPSTATE_NONE, 50, 10, {0}, GROUPSTATE_NONE, 51, 8},
        {"two to five times: unchanged, -1", 2000, 0, GROUPSTATE_NONE, 50, 10, {0}, GROUPSTATE_NONE, 50, 9},
        {"below twice: -1 value, grudge unchanged", 1999, 0, GROUPSTATE_NONE, 50, 10, {0}, GROUPSTATE_NONE, 49, 10},
        {"below twice at value 0 stays 0", 1000, 0, GROUPSTATE_NONE, 0, 0, {0, 0}, GROUPSTATE_NONE, 0, 0},
        {"below twice from 45, no drift draw", 1000, 0, GROUPSTATE_NONE, 45, 0, {0}, GROUPSTATE_NONE, 44, 0},
        {"low value drifts up by trunc(r/20)", 3000, 0, GROUPSTATE_NONE, 40, 0, {99, 0}, GROUPSTATE_NONE, 44, 0},
        {"high value drifts down, the fraction cut toward zero", 3000, 0, GROUPSTATE_NONE, 60, 0, {99, 0}, GROUPSTATE_NONE, 55, 0},
        {"high value, small draw", 3000, 0, GROUPSTATE_NONE, 60, 0, {19, 0}, GROUPSTATE_NONE, 59, 0},
        {"grudge fades, not below 0", 3000, 0, GROUPSTATE_NONE, 50, 3, {99}, GROUPSTATE_NONE, 50, 0},
        {"grudge fades by the draw", 3000, 0, GROUPSTATE_NONE, 50, 40, {45}, GROUPSTATE_NONE, 50, 36},
        {"caps at 250", 100000, 0, GROUPSTATE_NONE, 250, 250, {0, 0}, GROUPSTATE_NONE, 250, 247},
        {"war grows the grudge, then w <= grudge: sworn enemy", 3000, 0, GROUPSTATE_WAR, 0, 100, {0, 40, 99}, GROUPSTATE_ENEMY, 0, 101},
        {"at war with a grudge above w: sworn enemy", 3000, 0, GROUPSTATE_WAR, 1, 80, {0, 0, 0}, GROUPSTATE_ENEMY, 1, 79},
        {"at war with a grudge below w: stays at war", 3000, 0, GROUPSTATE_WAR, 1, 70, {0, 0, 0}, GROUPSTATE_WAR, 1, 69},
        {"the factor is 75 plus a hundredth: w 76 > 75", 3000, 100, GROUPSTATE_ENEMY, 1, 76, {0, 0, 0}, GROUPSTATE_WAR, 1, 75},
        {"w 76 <= 76 stays sworn enemy", 3000, 100, GROUPSTATE_ENEMY, 1, 77, {0, 0, 0}, GROUPSTATE_ENEMY, 1, 76},
        {"a vassal slot keeps its state", 3000, 0, GROUPSTATE_VASSAL, 0, 200, {0, 0}, GROUPSTATE_VASSAL, 0, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneSlot o(c.clanValue, c.prestige);
        BushoGroup& g = o.w.group(o.G);
        g.kankei[0] = GroupClanSlot{o.clan, c.state, c.kankei, c.onnen};
        std::vector<int> draws = c.draws;
        // One more draw is always taken for the yield; 100 is the draw that leaves the yield
        // factor unchanged (see the yield test).
        draws.push_back(100);  // the yield's draw
        Random_Script(draws.data(), static_cast<int>(draws.size()));
        // The count is reset so that the check below counts only this update's draws, which proves
        // that each branch takes exactly the listed number.
        Random_DrawCount_Reset();
        BushoGroup_Relations_Update(o.G);
        EXPECT_EQ(Random_DrawCount(), draws.size());
        Random_Script(nullptr, 0);
        EXPECT_EQ(g.kankei[0].state, c.wantState);
        EXPECT_EQ(g.kankei[0].kankei, c.wantKankei);
        EXPECT_EQ(g.kankei[0].onnen, c.wantOnnen);
        EXPECT_EQ(g.kankei[0].clan, o.clan);
    }
}

TEST(GroupRelations, YieldIsShownInManGokuWithTheRandomFactor)
{
    struct Case { int32_t koku; int draw; int32_t want; };
    const Case cases[] = {
        {1000000, 100, 100}, {1000000, 0, 90}, {1000000, 200, 110}, {1002000, 100, 101}, {5000, 100, 1}, {0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.koku);
        OneSlot o(3000, 0);
        // Sets the yield of the group's only castle: 1,000,000 shows 100, so the shown figure
        // counts in units of 10,000 koku.
        o.w.castle(0).kokudaka = c.koku;
        // With every slot empty only the yield's draw is taken: 0 gives 90 and 200 gives 110 where
        // 100 gives 100; 1,002,000 shows 101 and 5,000 shows 1, so any part of 10,000 counts as a
        // whole unit.
        Random_Script(&c.draw, 1);
        BushoGroup_Relations_Update(o.G);
        Random_Script(nullptr, 0);
        EXPECT_EQ(o.w.group(o.G).kokudaka, c.want);
    }
}

TEST(GroupRelations, BadRecordNumbersChangeNothingAndReadNothingOutOfRange)
{
    OneSlot o(3000, 0);
    BushoGroup& g = o.w.group(o.G);
    // Slot 0 names clan 150, which is no clan, while keeping an enemy state.
    g.kankei[0] = GroupClanSlot{150, GROUPSTATE_ENEMY, 10, 10};
    g.kankei[1] = GroupClanSlot{o.clan, GROUPSTATE_NONE, 50, 0};
    // Group 3000 lies out of range, so the group refresh must drop it without reading it.
    g.groupKankei[0] = GroupGroupSlot{3000, GROUPSTATE_WAR, 10};
    // Each bad group number is passed to all three calls; none may change the real group's slots.
    for (int16_t bad : {int16_t(-1), int16_t(GROUP_COUNT), int16_t(-300)}) {
        BushoGroup_ClanSlots_Refresh(bad);
        BushoGroup_GroupSlots_Refresh(bad);
        BushoGroup_Relations_Update(bad);
    }
    // The update keeps the slot naming clan 150 as it is; only the refresh drops it.
    BushoGroup_Relations_Update(o.G);
    EXPECT_EQ(g.kankei[0].clan, 150);
    EXPECT_EQ(g.kankei[0].state, GROUPSTATE_ENEMY);
    BushoGroup_ClanSlots_Refresh(o.G);
    BushoGroup_GroupSlots_Refresh(o.G);
    // After the refresh only the real clan is left, and no other group holds a castle, so there
    // are no group slots.
    EXPECT_EQ(SlotClans(g), std::set<int>{o.clan});
    EXPECT_TRUE(SlotGroups(g).empty());
}

TEST(GroupRelations, UpdateStepThirteenRefreshesEveryOutsideGroup)
{
    Around a;
    // A gentry group in province 10, next to 3 and 4.
    a.w.kuni(10).rinkoku[0] = 4;
    a.w.kuni(10).rinkoku[1] = 3;
    a.w.kuni(4).rinkoku[1] = 10;
    a.w.kuni(3).rinkoku[1] = 10;
    const int16_t gc2 = a.w.AddCastle(10, "砦");
    const int16_t gentry = a.w.AddGroup(GROUPKIND_GOUZOKU, "豪族", a.w.AddGeneral(CLAN_NONE, "豪族", "頭"));
    a.w.castle(gc2).ownerGroup = gentry;
    for (GroupClanSlot& k : a.w.group(gentry).kankei) k = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    for (GroupGroupSlot& k : a.w.group(gentry).groupKankei) k = GroupGroupSlot{-1, 0, 0};
    // A yield of 2,000,000 koku shows as about 200; the factor of 90 to 110 percent puts it
    // between 180 and 220.
    a.w.castle(a.gc).kokudaka = 2000000;
    g_AppState.playerClan = a.master;
    // With no message wait the step machine ends its pass in five frames, as the check below
    // expects.
    g_AppState.messageWait = 0;
    int frames = 0;
    for (; frames < 400; ++frames) {
        Headless_Clock_Advance(5);
        // Each call advances the headless clock by 5 before one frame of the step; the loop stops
        // on the frame that reports the step done.
        if (Koushin_BushoGroup_Step()) break;
    }
    EXPECT_EQ(frames + 1, 5);
    EXPECT_EQ(SlotClans(a.w.group(a.G)).size(), 8u);
    EXPECT_EQ(SlotGroups(a.w.group(a.G)), std::set<int>{gentry});
    // Each group sees the other as its neighbour, so each one's only group slot names the other.
    EXPECT_EQ(SlotGroups(a.w.group(gentry)), std::set<int>{a.G});
    EXPECT_EQ(SlotClans(a.w.group(gentry)).size(), 8u);
    EXPECT_GE(a.w.group(a.G).kokudaka, 180);
    EXPECT_LE(a.w.group(a.G).kokudaka, 220);
}

TEST(GroupRelations, TheMasterKeepsItsPlaceAmongMoreFoesThanSlots)
{
    Around a;
    BushoGroup& g = a.w.group(a.G);
    // Eight foes fill the slots; with the (weakest) master they are nine for eight places.
    a.w.castle(a.w.clan(a.others[8]).honjou).ownerClan = static_cast<int8_t>(CLAN_NONE);
    for (int i = 0; i < 8; ++i) {
        // Odd entries are at war and even entries sworn enemies, all with the same value and
        // grudge, so only castle value separates them.
        g.kankei[i] = GroupClanSlot{a.others[static_cast<size_t>(i)], i % 2 ? GROUPSTATE_WAR : GROUPSTATE_ENEMY, 40, 40};
    }
    BushoGroup_ClanSlots_Refresh(a.G);
    std::set<int> want = {a.master};
    for (int i = 1; i < 8; ++i) want.insert(a.others[static_cast<size_t>(i)]);
    // The weakest foe, others[0] at 1000, makes way, while the master keeps its place even though
    // its 500 is lower still.
    EXPECT_EQ(SlotClans(g), want);
    ASSERT_NE(SlotOf(g, a.master), nullptr);
    EXPECT_EQ(SlotOf(g, a.master)->state, GROUPSTATE_VASSAL);
}
