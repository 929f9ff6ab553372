// The army orders and battle entries: clearing, registration by clan and the defence roster.
#include <gtest/gtest.h>

#include <cstring>

#include "harness/report_hook.h"
#include "senryaku_fixture.h"
#include "tables/busho_status.h"

TEST(ArmyRecords, ClearLeavesEverySlotFreeAndSparesTheDefenderRecord)
{
    SenryakuWorld s;
    // Each value written here is one the clear has to overwrite: a used slot with a general in it,
    // a reserved record count, and entries at indexes 999 and 900 of the battle table.
    g_ShutsujinTable[3].slots[7].state = 1;
    g_ShutsujinTable[3].slots[7].generals[2] = 55;
    g_ShutsujinTable[101].reservedRecord = 9;
    g_KassenEntryTable[999].defender.count = 4;
    g_KassenEntryTable[900].attacker.generals[0] = 9999;
    g_ShutsujinTable[102].slots[64].count = 5;
    g_ShutsujinTable[102].slots[64].targetCastle = 17;
    // After the clear, every march slot of records 0 to 101 is free (state 255), has no target or
    // origin castle (-1) and an empty roster, and its general ids are zeroed rather than set to
    // -1.
    Shutsujin_Tables_Clear();
    for (int c = 0; c < 102; ++c) {
        EXPECT_EQ(g_ShutsujinTable[c].reservedRecord, 0);
        for (const Shutsujin& o : g_ShutsujinTable[c].slots) {
            ASSERT_EQ(o.state, 255);
            ASSERT_EQ(o.targetCastle, -1);
            ASSERT_EQ(o.originCastle, -1);
            ASSERT_EQ(o.count, 0);
            for (int16_t g : o.generals) ASSERT_EQ(g, 0);  // zero, not -1
        }
    }
    // The same reset is checked on every entry of the battle-entry table, attacker and defender
    // sides alike.
    for (const KassenEntry& e : g_KassenEntryTable) {
        ASSERT_EQ(e.attacker.state, 255);
        ASSERT_EQ(e.defender.count, 0);
        ASSERT_EQ(e.attacker.generals[0], 0);
    }
    // Slot 64 of record 102 lies outside the range checked above and keeps the count and target
    // written before the clear.
    EXPECT_EQ(g_ShutsujinTable[102].slots[64].count, 5);
    EXPECT_EQ(g_ShutsujinTable[102].slots[64].targetCastle, 17);
}

TEST(ArmyRecords, MarchesTakeTheLowestFreeSlotOfTheirOwnClan)
{
    SenryakuWorld s;
    CommandWork& w = g_CommandWork;
    int16_t gs[12];
    // Registration reads its members from bushoListA and bushoCountA, its target from targetChoice
    // and its origin from assemblyCastle, so all four are filled before each call.
    for (int i = 0; i < 12; ++i) gs[i] = s.General(s.front);
    for (int i = 0; i < 12; ++i) w.bushoListA[i] = gs[i];
    w.bushoCountA = 12;
    w.targetChoice = s.enemyCastle;
    w.assemblyCastle = s.front;
    // A computer clan queues into its own record, never the player's.
    ASSERT_EQ(Shutsujin_Register(s.enemy), 1);
    EXPECT_EQ(g_ShutsujinTable[s.enemy].slots[0].state, 1);
    EXPECT_EQ(g_ShutsujinTable[s.player].slots[0].state, 255);
    ASSERT_EQ(Shutsujin_Register(s.player), 1);
    const Shutsujin& o = g_ShutsujinTable[s.player].slots[0];
    EXPECT_EQ(o.targetCastle, s.enemyCastle);
    EXPECT_EQ(o.originCastle, s.front);
    EXPECT_EQ(o.count, 12);
    EXPECT_EQ(o.generals[11], gs[11]);
    EXPECT_EQ(o.playerDefends, 0);
    // Each general placed in the march is marked as having acted for the turn.
    for (int16_t g : gs) EXPECT_EQ(s.w.general(g).acted, 1);
    // A second, one-general march takes slot 1, and the next free slot is then 2: the search
    // returns the lowest free index.
    w.bushoCountA = 1;
    ASSERT_EQ(Shutsujin_Register(s.player), 1);
    EXPECT_EQ(g_ShutsujinTable[s.player].slots[1].state, 1);
    EXPECT_EQ(Shutsujin_FreeSlot_Find(s.player), 2);
    // With every march slot taken nothing is recorded.
    for (int i = 0; i < 32; ++i) g_ShutsujinTable[s.player].slots[i].state = 1;
    // The whole record is copied so that the byte comparison below proves the failed registration
    // wrote nothing.
    const ShutsujinRecord before = g_ShutsujinTable[s.player];
    {
        // The ExpectReport object expects this message to be reported while it is in scope.
        harness::ExpectReport full("no free march slot");
        EXPECT_EQ(Shutsujin_Register(s.player), 0);
    }
    EXPECT_EQ(memcmp(&before, &g_ShutsujinTable[s.player], sizeof before), 0);
    EXPECT_EQ(Shutsujin_FreeSlot_Find(s.player), -1);
    // An index past the clan records returns -1 rather than reading out of range.
    EXPECT_EQ(Shutsujin_FreeSlot_Find(200), -1);
}

TEST(ArmyRecords, InterceptionFillsSlot64AndHandsBackToTheAnnouncement)
{
    SenryakuWorld s;
    const int16_t g = s.General(s.front);
    // An enemy march in slot 3 aimed at the front castle, together with otherClan and battleIndex,
    // makes this registration an interception: it fills slot 64, not a march slot.
    g_ShutsujinTable[s.enemy].slots[3].targetCastle = s.front;
    g_AppState.otherClan = s.enemy;
    g_AppState.battleIndex = 3;
    g_AppState.interrupt = 99;
    g_CommandWork.bushoListA[0] = g;
    g_CommandWork.bushoCountA = 1;
    ASSERT_EQ(Shutsujin_Register(s.player), 1);
    const Shutsujin& r = g_ShutsujinTable[s.player].slots[64];
    // Slot 64 stays at state 255, and both its target and its origin are the attacked castle.
    EXPECT_EQ(r.state, 255);
    EXPECT_EQ(r.targetCastle, s.front);
    EXPECT_EQ(r.originCastle, s.front);
    EXPECT_EQ(r.count, 1);
    // The turn passes back to the attacking clan for its announcement.
    EXPECT_EQ(g_AppState.actingClan, s.enemy);
    EXPECT_EQ(g_AppState.step, 104);
    EXPECT_EQ(g_AppState.subStep, 107);
    EXPECT_EQ(s.w.general(g).acted, 1);
    // A battle index outside the record is refused.
    g_AppState.battleIndex = 65;
    harness::ExpectReport none("interception without an attacking march");
    EXPECT_EQ(Shutsujin_Register(s.player), 0);
}

TEST(ArmyRecords, RosterTakesTwelveFreeGeneralsAtTheCastle)
{
    SenryakuWorld s;
    int16_t gs[13];
    for (int i = 0; i < 13; ++i) gs[i] = s.General(s.front);
    const int16_t away = s.General(s.home);
    // Moving the head home keeps him off the front castle, so its free generals are exactly the gs
    // entries.
    s.w.general(s.head).stationCastle = s.home;
    // gs[0] has already acted, so of the twelve left, gs[1] to gs[12] fill the roster in order.
    s.w.general(gs[0]).acted = 1;
    g_AppState.battleSource = 2;
    g_AppState.otherClan = s.enemy;
    g_AppState.battleIndex = 0;
    g_ShutsujinTable[s.enemy].slots[0].targetCastle = s.front;
    Shutsujin_Roster_Set();
    const Shutsujin& r = g_ShutsujinTable[s.player].slots[64];
    EXPECT_EQ(r.targetCastle, s.front);
    EXPECT_EQ(r.originCastle, s.front);
    ASSERT_EQ(r.count, 12);
    EXPECT_EQ(r.generals[0], gs[1]);  // the one who acted is left out
    EXPECT_EQ(r.generals[11], gs[12]);
    EXPECT_EQ(s.w.general(away).acted, 0);
    EXPECT_EQ(g_AppState.phase, PHASE_SENRYAKU);
    int taken = 0;
    for (int16_t g : gs) taken += s.w.general(g).acted;
    // 1 who acted before plus 12 taken by the roster gives 13.
    EXPECT_EQ(taken, 13);  // gs[0] had acted before, 12 by the roster
}

TEST(ArmyRecords, PlayerDefendsReadsAreRangeChecked)
{
    SenryakuWorld s;
    // Out-of-range reads return 0: slot 65, record 103, a negative slot, and entry 1000 of a table
    // whose last index is 999.
    g_ShutsujinTable[4].slots[10].playerDefends = 1;
    g_KassenEntryTable[999].attacker.playerDefends = 1;
    EXPECT_EQ(Shutsujin_PlayerDefends_Get(4, 10), 1);
    EXPECT_EQ(Shutsujin_PlayerDefends_Get(4, 65), 0);
    EXPECT_EQ(Shutsujin_PlayerDefends_Get(103, 0), 0);
    EXPECT_EQ(Shutsujin_PlayerDefends_Get(4, -1), 0);
    EXPECT_EQ(KassenEntry_PlayerDefends_Get(999), 1);
    EXPECT_EQ(KassenEntry_PlayerDefends_Get(1000), 0);
    EXPECT_EQ(KassenEntry_PlayerDefends_Get(-1), 0);
}

// The commander shown for a queued march: the head before anyone, then an heir, a married
// member, a 譜代 group's head; -1 when nobody qualifies or for another mode.
TEST(ArmyOrder, TheCommanderOfAQueuedMarch)
{
    SenryakuWorld s;
    const int16_t plain = s.General(s.home), heir = s.General(s.home), wed = s.General(s.home),
                  fudai = s.General(s.home);
    g_Daimyouke[s.player].yotsugi[0] = heir;
    g_Busho[heir].post = 1;
    g_Busho[wed].married = 1;
    const int16_t group = s.w.AddGroup(GROUPKIND_FUDAI, "譜代", fudai, s.player);
    g_Busho[fudai].group = group;
    struct Case {
        std::vector<int16_t> march;
        int16_t expected;
    };
    // The cases show the priority: the head beats an heir listed before him, an heir beats a
    // married member, a married member beats a 譜代 head, and a lone plain general gives -1.
    const Case cases[] = {
        {{plain, heir, s.head}, s.head},
        {{plain, wed, heir}, heir},
        {{fudai, plain, wed}, wed},
        {{plain, fudai}, fudai},
        {{plain}, -1},
    };
    for (const Case& c : cases) {
        Shutsujin& o = g_ShutsujinTable[s.player].slots[3];
        // The count comes from each case, so generals left from a longer earlier case past that
        // count are ignored.
        o.count = static_cast<uint8_t>(c.march.size());
        for (size_t i = 0; i < c.march.size(); ++i) o.generals[i] = c.march[i];
        EXPECT_EQ(Shutsujin_Taishou_Get(0, 3, o.count), c.expected) << "first " << c.march[0];
        EXPECT_EQ(Shutsujin_Taishou_Get(1, 3, o.count), -1);
    }
    EXPECT_EQ(Shutsujin_Taishou_Get(0, 65, 1), -1) << "a slot outside the record";
}
