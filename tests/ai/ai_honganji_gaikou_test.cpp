// The Honganji's diplomacy turn: drifts of relations and grudges, peace with clans and groups
// at war, groups won over as outside vassals, each with exactly the draws it makes.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_honganji_gaikou.h"
#include "ai_gaikou_world.h"
#include "tables/random.h"

namespace {

// Besides the base world: the Honganji (clan 101) at 石山 in province 3, linked by road to
// clan B's castle and to the second group's castle; clan C in province 4, next to province 3
// but without road.
class HonganjiGaikou : public GaikouAiTest {
protected:
    static constexpr uint8_t h = CLAN_HONGANJI;
    uint8_t c = 0;
    int16_t castleH = -1;

    void SetUp() override
    {
        GaikouAiTest::SetUp();
        castleH = w.Castle(3, "石山", 50000);
        w.AddClan("本願寺", castleH, h);
        c = w.Clan("丙", 4, 10000);
        w.Road(castleH, castleB);
        w.Road(castleH, castleG2);
        w.kuni(2).rinkoku[1] = 3;
        w.kuni(3).rinkoku[0] = 2;
        w.kuni(3).rinkoku[1] = 4;
        w.kuni(4).rinkoku[0] = 3;
        for (uint8_t x : {a, b, c, h}) {
            for (uint8_t y : {a, b, c, h}) w.clan(x).gaikou[y].kind = x == y ? 255 : 0;
        }
    }

    GaikouEntry& E(uint8_t x, uint8_t y) { return w.clan(x).gaikou[y]; }
    void Both(uint8_t x, uint8_t y, uint8_t kind, uint8_t kankei, uint8_t onnen)
    {
        E(x, y).kind = E(y, x).kind = kind;
        E(x, y).kankei = E(y, x).kankei = kankei;
        E(x, y).onnen = E(y, x).onnen = onnen;
    }
};

TEST_F(HonganjiGaikou, ARelationDriftMakesTwoDrawsWhateverTheirOutcome)
{
    const struct {
        const char* name;
        uint8_t kankei, onnen;
        int draw1, draw2;  // rand() % 151 of each draw
        int kankeiAfter, onnenAfter;
    } cases[] = {
        {"250 never rises", 250, 0, 150, 0, 250, 0},
        {"99 rises on the lowest draw", 99, 0, 0, 150, 100, 0},
        {"149 stays on draw 49", 149, 10, 49, 10, 149, 10},
        {"149 rises on draw 50", 149, 10, 50, 9, 150, 9},
        {"grudge 0 never falls", 120, 0, 150, 0, 121, 0},
        {"grudge 151 falls on the highest draw", 200, 151, 0, 150, 200, 150},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Both(h, b, 0, k.kankei, k.onnen);
        Draws({k.draw1, k.draw2});
        Honganji_ClanRelation_Drift(h, b);
        EXPECT_EQ(Random_DrawCount(), 2u);
        EXPECT_EQ(E(h, b).kankei, k.kankeiAfter);
        EXPECT_EQ(E(b, h).kankei, k.kankeiAfter) << "both entries";
        EXPECT_EQ(E(h, b).onnen, k.onnenAfter);
        EXPECT_EQ(E(b, h).onnen, k.onnenAfter);
    }
}

TEST_F(HonganjiGaikou, AGroupDriftRaisesFriendshipAndLowersEnmityBelowTheirDraws)
{
    const struct {
        uint8_t kankei, onnen;
        int draw1, draw2;
        int kankeiAfter, onnenAfter;
    } cases[] = {
        {50, 20, 51, 21, 51, 19},
        {50, 20, 50, 20, 50, 20},
        {250, 0, 150, 150, 250, 0},
    };
    for (const auto& k : cases) {
        GroupClanSlot& s = Slot(g2, h, GROUPSTATE_NONE, k.kankei, k.onnen);
        Draws({k.draw1, k.draw2});
        Honganji_GroupRelation_Drift(h, g2);
        EXPECT_EQ(Random_DrawCount(), 2u);
        EXPECT_EQ(s.kankei, k.kankeiAfter);
        EXPECT_EQ(s.onnen, k.onnenAfter);
    }
    // A group without a slot for the Honganji: nothing, no draw.
    Draws({});
    Honganji_GroupRelation_Drift(h, g1);
    EXPECT_EQ(Random_DrawCount(), 0u);
}

TEST_F(HonganjiGaikou, PeaceWithAClanAtWarByRelationMinusGrudge)
{
    const struct {
        const char* name;
        uint8_t kind, kankei, onnen;
        uint8_t allyOf;  // a clan holding a military ally (255 none)
        bool headless;
        int draw;
        bool peace;
        unsigned draws;
    } cases[] = {
        {"250, no grudge: always", 1, 250, 0, 255, false, 99, true, 1},
        {"50, no grudge: never", 1, 50, 0, 255, false, 0, false, 1},
        {"grudge above the relation: never", 1, 10, 200, 255, false, 0, false, 1},
        {"the Honganji holds a military ally", 1, 250, 0, h, false, 0, false, 0},
        {"the enemy holds a military ally", 1, 250, 0, 0, false, 0, false, 0},
        {"not at war", 0, 250, 0, 255, false, 0, false, 0},
        {"no head to send", 1, 250, 0, 255, true, 99, false, 0},
    };
    const int16_t head = w.clan(h).toushu;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Both(h, b, k.kind, k.kankei, k.onnen);
        E(h, a).kind = E(a, h).kind = 0;
        E(b, a).kind = E(a, b).kind = 0;
        if (k.allyOf == h) Both(h, a, 3, 100, 0);
        if (k.allyOf == 0) Both(b, a, 3, 100, 0);
        w.clan(h).toushu = k.headless ? -1 : head;
        ClanTarget(b, head);
        Draws({k.draw});
        g_AppState.actingClan = h;
        EXPECT_EQ(Honganji_ClanPeace_Try(h, b), k.peace);
        if (k.draws == 0) {
            EXPECT_EQ(Random_DrawCount(), 0u);
        }
        EXPECT_EQ(E(h, b).kind, k.peace ? 0 : k.kind);
        EXPECT_EQ(E(b, h).kind, k.peace ? 0 : k.kind);
    }
    w.clan(h).toushu = head;
    // The peace is drawn as the 和議 effect's plain peace, for the Honganji as actor.
    Both(h, b, 1, 250, 0);
    g_AppState.actingClan = a;
    ClanTarget(b, head);
    Draws({99});
    EXPECT_TRUE(Honganji_ClanPeace_Try(h, b));
    EXPECT_EQ(int(g_CommandWork.resultWord), 1);
    EXPECT_EQ(E(h, b).kind, 0);
    EXPECT_GT(E(h, b).turns, 0) << "a truce follows";
    EXPECT_EQ(g_AppState.actingClan, a) << "the acting clan is given back";
}

TEST_F(HonganjiGaikou, PeaceWithAGroupAtWarByFriendshipMinusEnmity)
{
    const struct {
        const char* name;
        uint8_t state, kankei, onnen;
        bool headless;
        int draw;
        bool peace;
        unsigned draws;
    } cases[] = {
        {"ahead by 50: never", 1, 100, 50, false, 0, false, 1},
        {"ahead by 150: always", 1, 200, 50, false, 99, true, 1},
        {"not at war: no draw", 0, 250, 0, false, 0, false, 0},
        {"no head: peace all the same", 1, 250, 0, true, 99, true, 1},
    };
    const int16_t head = w.clan(h).toushu;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GroupClanSlot& s = Slot(g2, h, k.state, k.kankei, k.onnen);
        w.clan(h).toushu = k.headless ? -1 : head;
        Draws({k.draw});
        EXPECT_EQ(Honganji_GroupPeace_Try(h, g2), k.peace);
        EXPECT_EQ(Random_DrawCount(), k.draws);
        EXPECT_EQ(s.state, k.peace ? static_cast<uint8_t>(GROUPSTATE_NONE) : k.state);
    }
}

TEST_F(HonganjiGaikou, GentryIsWonOverOnlyWhenNoPeaceWasMadeWithItThisTurn)
{
    const struct {
        const char* name;
        uint8_t state;
        std::vector<int> draws;  // two drift draws, then peace or 外様化
        uint8_t kindAfter, stateAfter;
    } cases[] = {
        {"at war, peace made", 1, {0, 0, 99}, GROUPKIND_GOUZOKU, GROUPSTATE_NONE},
        {"at peace, won over", 0, {0, 0, 0}, GROUPKIND_TOZAMA, GROUPSTATE_VASSAL},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Shape(g2, GROUPKIND_GOUZOKU, CLAN_NONE);
        Slot(g2, h, k.state, 200, 50);
        Draws(k.draws);
        Honganji_GroupDiplomacy_Run();
        EXPECT_EQ(w.group(g2).kind, k.kindAfter);
        EXPECT_EQ(w.group(g2).kankei[0].state, k.stateAfter);
        if (k.kindAfter == GROUPKIND_TOZAMA) {
            EXPECT_EQ(Clan_Index(w.group(g2).masterClan), h);
            EXPECT_EQ(Clan_Index(w.castle(castleG2).ownerClan), h);
        }
    }
    // An outside vassal is not won over again; a group without slot is reported.
    PartnerReports().clear();
    Draws({});
    harness::ExpectReport noSlot("本願寺の外様化に失敗しました！");
    EXPECT_FALSE(Honganji_GroupTozamaka_Try(h, g2));
    EXPECT_FALSE(Honganji_GroupTozamaka_Try(h, g1));
    EXPECT_EQ(Random_DrawCount(), 0u);
    ASSERT_EQ(PartnerReports().size(), 1u);
    EXPECT_NE(PartnerReports()[0].find("本願寺の外様化に失敗しました！"), std::string::npos);
}

TEST_F(HonganjiGaikou, AHeadlessHonganjiMakesPeaceWithAGroupButNotWithAClan)
{
    // B, a road neighbour at war, and the second group, at war, would both make peace.
    Both(h, b, 1, 250, 0);
    Slot(g2, h, GROUPSTATE_WAR, 250, 0);
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "with head");
        const int16_t head = w.clan(h).toushu;
        if (headless) w.clan(h).toushu = -1;
        Draws(std::vector<int>(20, 99));
        EXPECT_TRUE(Honganji_GaikouAi_Run());
        // Drifts: C nearby, the group, B at war: two draws each; one more draw for the group's
        // peace; with a head one more for the clan's peace and one for its truce.
        EXPECT_EQ(Random_DrawCount(), headless ? 7u : 8u + 1u) << "the peace effect draws its truce";
        if (headless) {
            EXPECT_EQ(E(h, b).kind, 1);
        }
        EXPECT_EQ(w.group(g2).kankei[0].state, GROUPSTATE_NONE);
        w.clan(h).toushu = head;
        Both(h, b, 1, 250, 0);
        Slot(g2, h, GROUPSTATE_WAR, 250, 0);
    }
}

TEST_F(HonganjiGaikou, AWholeTurnMakesPeaceWithANeighbourAtWar)
{
    Both(h, b, 1, 250, 0);
    Slot(g2, h, GROUPSTATE_WAR, 250, 0);
    Draws(std::vector<int>(20, 99));
    EXPECT_TRUE(Honganji_GaikouAi_Run());
    EXPECT_EQ(E(h, b).kind, 0);
    EXPECT_EQ(E(b, h).kind, 0);
    EXPECT_EQ(int(g_CommandWork.clanChoice), b);
    EXPECT_EQ(int(g_CommandWork.bushoListA[0]), w.clan(h).toushu);
}

TEST_F(HonganjiGaikou, TheNearbyPassSkipsTheRememberedNeighbours)
{
    // B is a road neighbour without relation: remembered, drifted once by the neighbour pass.
    Both(h, b, 0, 120, 0);
    Both(h, c, 0, 120, 0);
    Draws({150, 150, 150, 150});
    Honganji_NeighbourDrift_Run();
    EXPECT_EQ(Honganji_Neighbours_Get()[0], b);
    EXPECT_EQ(Honganji_Neighbours_Get()[1], CLAN_NONE);
    Honganji_NearbyDrift_Run();
    EXPECT_EQ(Random_DrawCount(), 4u);
    EXPECT_EQ(E(h, b).kankei, 121);
    EXPECT_EQ(E(h, c).kankei, 121);

    // Without road to any clan the list is empty and both nearby clans drift.
    w.castle(castleH).michi[0].neighbour = -1;
    w.castle(castleB).michi[1].neighbour = -1;
    Draws({150, 150, 150, 150});
    Honganji_NeighbourDrift_Run();
    EXPECT_EQ(Honganji_Neighbours_Get()[0], CLAN_NONE);
    EXPECT_EQ(Random_DrawCount(), 0u);
    Honganji_NearbyDrift_Run();
    EXPECT_EQ(Random_DrawCount(), 4u);
    EXPECT_EQ(E(h, b).kankei, 122);
    EXPECT_EQ(E(h, c).kankei, 122);
}

}  // namespace
