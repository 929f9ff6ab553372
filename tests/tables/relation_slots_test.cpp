// The relation arrays of groups and clans.
#include <gtest/gtest.h>

#include <vector>

#include "harness/fixture_world.h"
#include "tables/relation_slots.h"

namespace {

// Gathers the clan byte of all 8 slots, so a whole slot array can be compared at once.
std::vector<int> Clans(const GroupClanSlot* s)
{
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(s[i].clan);
    return out;
}

// A group holding slots toward clans 0..n-1, each clan owning one castle worth `value[c]`.
struct SlotWorld {
    FixtureWorld w;
    int16_t group;
    // Each clan c gets one castle worth values[c] with joukamachi 0, so only kokudaka sets its
    // value; clans past the eighth get no slot.
    SlotWorld(std::vector<int> values, uint8_t kind = GROUPKIND_GOUZOKU, uint8_t master = 255)
    {
        for (size_t c = 0; c < values.size(); ++c) {
            const int16_t castle = w.AddCastle(0, "城");
            w.AddClan("家", castle, static_cast<uint8_t>(c));
            w.castle(castle).kokudaka = values[c];
            w.castle(castle).joukamachi = 0;
        }
        group = w.AddGroup(kind, "党", -1, master);
        // All 8 slots start empty (255), then the first clans get state 1, kankei 99 and onnen 77,
        // so any reset shows up.
        for (int i = 0; i < 8; ++i) w.group(group).kankei[i] = GroupClanSlot{255, 0, 0, 0};
        for (size_t c = 0; c < values.size() && c < 8; ++c) {
            w.group(group).kankei[c] = GroupClanSlot{static_cast<uint8_t>(c), 1, 99, 77};
        }
    }
    GroupClanSlot* slots() { return w.group(group).kankei; }
};

}  // namespace

TEST(RelationSlots, ClanSlotsFindAddAndRemove)
{
    SlotWorld sw({10, 20, 30, 40, 50});
    GroupClanSlot* s = sw.slots();
    EXPECT_EQ(BushoGroup_ClanRelation_Find(s, 3), 3);
    EXPECT_EQ(BushoGroup_ClanRelation_Find(s, 9), 255);
    EXPECT_EQ(BushoGroup_ClanRelation_Has(s, 4), 1);
    EXPECT_EQ(BushoGroup_ClanRelation_Any(s, 255), 1);

    // Remove returns the freed index and moves the later slots up, so 3 and 4 fall into slots 2
    // and 3.
    EXPECT_EQ(BushoGroup_ClanRelation_Remove(s, 2), 2);
    EXPECT_EQ(Clans(s), (std::vector<int>{0, 1, 3, 4, 255, 255, 255, 255}));
    EXPECT_EQ(s[2].state, 1) << "the moved slot keeps its bytes";
    // Clan 2 has no slot any more, so a second remove returns 255.
    EXPECT_EQ(BushoGroup_ClanRelation_Remove(s, 2), 255);

    for (int c = 10; c < 14; ++c) EXPECT_NE(BushoGroup_ClanRelation_Add(s, static_cast<uint8_t>(c)), 255);
    EXPECT_EQ(BushoGroup_ClanRelation_Add(s, 20), 255) << "a ninth clan finds no slot";
    EXPECT_EQ(Clans(s), (std::vector<int>{0, 1, 3, 4, 10, 11, 12, 13}));
    EXPECT_EQ(BushoGroup_ClanRelation_Remove(s, 0), 0);
    EXPECT_EQ(Clans(s), (std::vector<int>{1, 3, 4, 10, 11, 12, 13, 255}));
    // The slot freed at the end is zeroed, not left as a copy of the slot moved up.
    EXPECT_EQ(s[7].state, 0);
    EXPECT_EQ(s[7].kankei, 0);
    EXPECT_EQ(s[7].onnen, 0);
}

TEST(RelationSlots, EnsureEvictsTheWeakestClan)
{
    SlotWorld sw({500, 300, 100, 900, 700, 800, 600, 400, 50});
    // Clan 8 has no slot; among the clans in the slots, clan 2 at 100 is the lowest, so its slot
    // is reset to state 0, kankei 50, onnen 0.
    const uint8_t slot = BushoGroup_ClanRelation_Ensure(sw.group, 8);
    EXPECT_EQ(slot, 2) << "clan 2 holds the lowest castle value";
    EXPECT_EQ(sw.slots()[2].clan, 8);
    EXPECT_EQ(sw.slots()[2].state, 0);
    EXPECT_EQ(sw.slots()[2].kankei, 50);
    EXPECT_EQ(sw.slots()[2].onnen, 0);
    // A clan that has a slot keeps it as it is.
    EXPECT_EQ(BushoGroup_ClanRelation_Ensure(sw.group, 3), 3);
    EXPECT_EQ(sw.slots()[3].kankei, 99);
    // Group -1 and clan 255 are refused with 255 before any slot changes.
    EXPECT_EQ(BushoGroup_ClanRelation_Ensure(-1, 3), 255);
    EXPECT_EQ(BushoGroup_ClanRelation_Ensure(sw.group, 255), 255);
}

TEST(RelationSlots, TozamaGroupNeverEvictsItsMaster)
{
    SlotWorld sw({500, 300, 100, 900, 700, 800, 600, 400, 50}, GROUPKIND_TOZAMA, 2);
    const uint8_t slot = BushoGroup_ClanSlot_Alloc(sw.group);
    // The master clan 2 is skipped, so the next lowest value, clan 1 at 300, loses its slot.
    EXPECT_EQ(slot, 1) << "clan 1, the second weakest, goes instead of the master";
    EXPECT_EQ(sw.slots()[1].clan, 1) << "the clan byte is left for the caller";
    EXPECT_EQ(sw.slots()[1].kankei, 50);
}

TEST(RelationSlots, WeakestClanStartsFromSlotZero)
{
    SlotWorld sw({100, 300, 50, 400});
    // The second argument is a clan to pass over: skipping clan 2 (50) leaves clan 0 (100) as the
    // lowest.
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 255), 2);
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 2), 0);
    sw.w.castle(1).kokudaka = 100;
    // Clan 1 now ties clan 0 at 100; the scan from slot 0 keeps the first minimum it finds.
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 2), 0) << "ties keep the earlier slot";
}

TEST(RelationSlots, CastleValueTotalsBeyond32BitsCompareAsUnsignedSums)
{
    // Clan 0 holds two castles of 2,000,000,000 each: its total passes the signed 32-bit
    // range and, compared unsigned, is larger than clan 1's single 2,100,000,000.
    SlotWorld sw({2000000000, 2100000000, 300, 400, 500, 600, 700, 800, 900});
    const int16_t second = sw.w.AddCastle(1, "城");
    sw.w.Own(second, 0);
    sw.w.castle(second).kokudaka = 2000000000;
    // Clan 2 (300) is the weakest; with 2 passed over, clan 3 (400) is next, as clan 0's
    // 4,000,000,000 sorts high.
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 255), 2);
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 2), 3);
    sw.w.castle(2).kokudaka = 2100000001;
    sw.w.castle(3).kokudaka = 2100000001;
    for (int c = 4; c < 8; ++c) sw.w.castle(c).kokudaka = 2100000001;
    // With clans 2 to 7 raised to 2,100,000,001, clan 1's 2,100,000,000 is the lowest; summed
    // signed, clan 0's total would turn negative and come out lowest instead.
    EXPECT_EQ(BushoGroup_WeakestClan_Get(sw.group, 255), 1);
    EXPECT_EQ(BushoGroup_ClanSlot_Alloc(sw.group), 1) << "clan 1 is the weakest; clan 0 is not";
}

TEST(RelationSlots, VassalStateClears)
{
    SlotWorld sw({1, 2, 3});
    sw.slots()[0].state = GROUPSTATE_VASSAL;
    sw.slots()[2].state = GROUPSTATE_VASSAL;
    BushoGroup_VassalState_Clear(sw.group);
    EXPECT_EQ(sw.slots()[0].state, 0);
    // Only vassal states are cleared; slot 1 keeps the state 1 it was given.
    EXPECT_EQ(sw.slots()[1].state, 1);
    EXPECT_EQ(sw.slots()[2].state, 0);
}

TEST(RelationSlots, GroupSlotsAndBetrayalList)
{
    GroupGroupSlot g[16];
    for (GroupGroupSlot& s : g) s = GroupGroupSlot{-1, 0, 0};
    // Add returns the slot it filled, 0 to 15 in order; with all 16 full it returns -1.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(BushoGroup_GroupRelation_Add(g, static_cast<int16_t>(100 + i)), i);
    EXPECT_EQ(BushoGroup_GroupRelation_Add(g, 500), -1);
    g[15].state = 2;
    // Removing slot 0 moves each later entry up with its state and clears the last, state
    // included.
    EXPECT_EQ(BushoGroup_GroupRelation_Remove(g, 100), 0);
    EXPECT_EQ(g[0].group, 101);
    EXPECT_EQ(g[14].group, 115);
    EXPECT_EQ(g[14].state, 2);
    EXPECT_EQ(g[15].group, -1);
    EXPECT_EQ(g[15].state, 0);
    EXPECT_EQ(BushoGroup_GroupRelation_Find(g, 115), 14);
    EXPECT_EQ(BushoGroup_GroupRelation_Has(g, 100), 0);

    NaiouEntry n[30];
    for (NaiouEntry& e : n) e = NaiouEntry{-1, 0, 0};
    n[0] = NaiouEntry{11, 30, 0};
    n[2] = NaiouEntry{12, 40, 0};  // stands after an empty entry
    // Find looks past the empty entry at index 1 and finds 12 at index 2; a busho in no entry
    // gives 255.
    EXPECT_EQ(Daimyouke_NaiouEntry_Find(n, 12), 2);
    EXPECT_EQ(Daimyouke_NaiouEntry_Find(n, 99), 255);
    n[1] = NaiouEntry{13, 50, 0};
    Daimyouke_NaiouEntry_Remove(n, 0);
    EXPECT_EQ(n[0].busho, 13);
    EXPECT_EQ(n[1].busho, 12);
    EXPECT_EQ(n[1].countdown, 40);
    EXPECT_EQ(n[2].busho, -1);
    for (int i = 0; i < 30; ++i) n[i] = NaiouEntry{static_cast<int16_t>(i), 5, 0};
    // Removing the next-to-last entry moves 29 up and clears the last entry's countdown as well.
    Daimyouke_NaiouEntry_Remove(n, 28);
    EXPECT_EQ(n[28].busho, 29);
    EXPECT_EQ(n[29].busho, -1);
    EXPECT_EQ(n[29].countdown, 0);
}
