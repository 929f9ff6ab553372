// The partner plan of a clan at peace and the diplomatic targets of a clan at war.
#include <vector>

#include "ai/ai_partner_plan.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_war_diplomacy.h"
#include "tables/relation_slots.h"
#include "ai_partner_world.h"

namespace {

class AiPartnerPlan : public PartnerTest {};

// Copies the six planned-action slots as ints. Masking with 0xFF turns an empty slot's int8_t -1
// into 255, which matches the `none` value the tests expect.
std::vector<int> Actions(const Daimyouke& d)
{
    std::vector<int> out;
    for (int8_t a : d.plannedActions) out.push_back(a & 0xFF);
    return out;
}

// The clan (own power p) and one neighbouring friend of the kind (own power q) at a standing.
struct FriendWorld : PartnerWorld {
    // Clan numbers returned by PartnerWorld::Clan. `own` sits in province 1 and `other` in
    // province 2.
    uint8_t own, other;
    // A road joins the two home castles, so they are neighbours. The clan's entry toward the
    // friend gets the given kind and standing, and the friend's entry back is fixed at 90.
    // Landless runs last because it rebuilds the list from the clans already added.
    FriendWorld(int32_t p, int32_t q, uint8_t kind, uint8_t standing)
    {
        own = Clan("自", 1, p);
        other = Clan("友", 2, q);
        Neighbours(own, other);
        Relation(own, other, kind);
        Standing(own, other, standing);
        Standing(other, own, 90);
        Landless();
    }
};

// Whether a friend gets a planned action depends on its kind and on how many times stronger the
// clan is. For example, 11000 against 1000 passes for KANKEI_JUUZOKU but 10000 does not. A friend
// with no power passes, unless the clan has none either.
TEST_F(AiPartnerPlan, WeakFriendsGetAPlannedActionByKindAndPowerRatio)
{
    // 255 is the value Actions gives for an empty slot, and the value the masked partnerClan gives
    // when no partner was chosen.
    const int none = 255;
    const struct {
        const char* name;
        uint8_t kind;
        int32_t p, q;
        int slot;  // index of +3893.., -1 when none is planned
    } cases[] = {
        {"pact partner at a third of the power", KANKEI_FUSEN, 3000, 1000, 3},
        {"pact partner at half the power", KANKEI_FUSEN, 2000, 1000, -1},
        {"military ally at a third", KANKEI_GUNJI, 3000, 1000, 4},
        {"臣従 vassal: always", KANKEI_SHINJUU, 1000, 1000, 0},
        {"従属 at 9 times less: no action, nor a demand of vassalage", KANKEI_JUUZOKU, 9000, 1000, -1},
        {"従属 at 10 times less", KANKEI_JUUZOKU, 10000, 1000, -1},
        {"従属 at 11 times less", KANKEI_JUUZOKU, 11000, 1000, 2},
        {"従属 without power of its own", KANKEI_JUUZOKU, 9000, 0, 2},
        {"主筋 at 30 times less", KANKEI_SHUSUJI, 30000, 1000, -1},
        {"主筋 at 31 times less", KANKEI_SHUSUJI, 31000, 1000, 5},
        {"主筋 without power of its own", KANKEI_SHUSUJI, 100, 0, 5},
        {"both without power: not weaker", KANKEI_JUUZOKU, 0, 0, -1},
    };
    for (const auto& c : cases) {
        FriendWorld w(c.p, c.q, c.kind, 60);
        Draws({0});
        Ai_PartnerTarget_Plan(w.own);
        // Six empty slots. Only the case's slot, if any, holds the friend's clan number.
        std::vector<int> expected(6, none);
        if (c.slot >= 0) expected[c.slot] = w.other;
        EXPECT_EQ(Actions(w.clan(w.own)), expected) << c.name;
        // Without a planned action the weakest neighbour becomes the partner instead.
        EXPECT_EQ(w.clan(w.own).partnerClan & 0xFF, c.slot >= 0 ? none : w.other) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.slot >= 0 ? 0u : 1u) << c.name;
    }
}

// In every case the clan is at least 40 times as strong as both friends (40000 against 900 and
// 1000), so only the kind decides. Swapping which friend has which kind shows the kind tried first
// wins, whichever friend is weaker.
TEST_F(AiPartnerPlan, KindsAreTriedInTheOrderSixFiveTwoThreeSeven)
{
    // Two neighbouring friends in good standing, each of a kind whose power test it passes
    // (the clan 40 times as strong as either): only the friend of the kind tried first is
    // planned, in that kind's slot.
    const struct {
        uint8_t weakerKind, otherKind;
        int slot;
        bool weakerTaken;
    } cases[] = {
        {KANKEI_JUUZOKU, KANKEI_SHINJUU, 0, false},
        {KANKEI_FUSEN, KANKEI_JUUZOKU, 2, false},
        {KANKEI_FUSEN, KANKEI_GUNJI, 3, true},
        {KANKEI_GUNJI, KANKEI_FUSEN, 3, false},
        {KANKEI_SHUSUJI, KANKEI_GUNJI, 4, false},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 40000);
        const uint8_t weaker = w.Clan("甲", 2, 900), other = w.Clan("乙", 3, 1000);
        // Both friends are set up alike: neighbour, relation kind and standing 60. Only the kind
        // differs.
        for (auto [f, kind] : {std::pair{weaker, c.weakerKind}, std::pair{other, c.otherKind}}) {
            w.Neighbours(own, f);
            w.Relation(own, f, kind);
            w.Standing(own, f, 60);
        }
        w.Landless();
        Draws({});
        Ai_PartnerTarget_Plan(own);
        std::vector<int> expected(6, 255);
        expected[c.slot] = c.weakerTaken ? weaker : other;
        EXPECT_EQ(Actions(w.clan(own)), expected) << int{c.weakerKind} << " " << int{c.otherKind};
        EXPECT_EQ(w.clan(own).partnerClan & 0xFF, 255) << int{c.weakerKind} << " " << int{c.otherKind};
    }
}

// With equal power (1000 each) KANKEI_FUSEN plans no action, so the friend becomes the partner.
// Both entries are set to the standing cut by 20 + r, clamped at 0. For example, 100 − (20 + 41
// mod 21) = 100 − 40 = 60. The friend's own entry started at 90 but ends at that same value.
TEST_F(AiPartnerPlan, APartnerClanIsCooledOnBothSides)
{
    const struct {
        const char* name;
        uint8_t standing;
        int r;
        int expected;
    } cases[] = {
        {"a friend at standing 40 is no friend: cut by 20 + r", 40, 0, 20},
        {"r = 20 cuts by 40", 100, 20, 60},
        {"15 stops at 0", 15, 0, 0},
        {"the draw is taken modulo 21", 100, 41, 60},
    };
    for (const auto& c : cases) {
        FriendWorld w(1000, 1000, KANKEI_FUSEN, c.standing);
        Draws({c.r});
        Ai_PartnerTarget_Plan(w.own);
        EXPECT_EQ(w.clan(w.own).partnerClan, w.other) << c.name;
        EXPECT_EQ(w.clan(w.own).gaikou[w.other].kankei, c.expected) << c.name;
        EXPECT_EQ(w.clan(w.other).gaikou[w.own].kankei, c.expected) << c.name << ": the other side too";
        EXPECT_EQ(Actions(w.clan(w.own)), std::vector<int>(6, 255)) << c.name;
    }

    // The weakest of several neighbours is taken.
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 5000);
    const uint8_t a = w.Clan("甲", 2, 3000), b = w.Clan("乙", 3, 2000), far = w.Clan("遠", 4, 10);
    (void)far;
    w.Neighbours(own, a);
    w.Neighbours(own, b);
    Draws({0});
    Ai_PartnerTarget_Plan(own);
    EXPECT_EQ(w.clan(own).partnerClan, b);
}

// With the player's clan, the plan still picks the partner but leaves the standing at 20 and keeps
// the pact. The script holds more values than the partner cut needs.
TEST_F(AiPartnerPlan, ThePlayersClanOnlyPlans)
{
    FriendWorld w(3000, 1000, KANKEI_FUSEN, 20);
    g_AppState.playerClan = w.own;
    w.clan(w.own).warStance = 0;
    Draws({0, 99, 99});
    Ai_Partner_Plan(w.own);
    EXPECT_EQ(w.clan(w.own).partnerClan, w.other) << "the partner is planned";
    EXPECT_EQ(w.clan(w.own).gaikou[w.other].kankei, 20) << "but the relation is left";
    EXPECT_EQ(w.clan(w.other).gaikou[w.own].kankei, 90);
    EXPECT_EQ(w.clan(w.own).gaikou[w.other].kind, KANKEI_FUSEN) << "and the sour pact stays";

    // Once the clan is no longer the player's, the cut with r = 0 takes standing 20 to 0. The pact
    // partner is weaker (1000 against 3000), so the pact ends on both sides.
    g_AppState.playerClan = 255;
    Draws({0, 99, 99});
    Ai_Partner_Plan(w.own);
    EXPECT_EQ(w.clan(w.own).gaikou[w.other].kankei, 0);
    EXPECT_EQ(w.clan(w.own).gaikou[w.other].kind, KANKEI_NASHI);
    EXPECT_EQ(w.clan(w.other).gaikou[w.own].kind, KANKEI_NASHI);
}

// The clan has power 1000. A partner at most as strong is attacked when the draw is below 50 (49
// attacks, 50 does not). A stronger partner takes no draw at all.
TEST_F(AiPartnerPlan, AttackOnThePartner)
{
    const struct {
        const char* name;
        int32_t partnerPower;
        int draw;
        int flag;
        unsigned draws;
    } cases[] = {
        {"weaker, 49 of 100", 900, 49, 1, 1},
        {"weaker, 50 of 100", 900, 50, 0, 1},
        {"as strong", 1000, 0, 1, 1},
        {"stronger: no draw", 1001, 0, 0, 0},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000);
        const uint8_t partner = w.Clan("相", 2, c.partnerPower);
        w.clan(own).partnerClan = static_cast<int8_t>(partner);
        Draws({c.draw});
        Ai_PartnerAttack_Decide(own);
        EXPECT_EQ(w.clan(own).turnedAgainst, c.flag) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.draws) << c.name;
    }
}

// The betrayal value is 3. Stance 1 with an enemy camp ends the test without a draw. Stance 0
// compares the draw: 2 passes, 3 fails. Without an enemy camp, stance 2 still gets a draw, and 12
// passes. One friend, or a weakest friend as strong as the clan, means no draw.
TEST_F(AiPartnerPlan, BetrayalOfTheWeakestFriend)
{
    const struct {
        const char* name;
        bool enemyCamp;
        uint8_t stance;
        int friends;
        int32_t weakest;
        int draw;
        int expected;
        unsigned draws;
    } cases[] = {
        {"stance 1 with an enemy camp", true, 1, 3, 100, 0, 0, 0},
        {"stance 0 with an enemy camp, 2 < 3", true, 0, 3, 100, 2, 1, 1},
        {"stance 0, 3 is not below 3", true, 0, 3, 100, 3, 0, 1},
        {"no enemy camp, stance 2", false, 2, 3, 100, 12, 1, 1},
        {"one friend only", false, 0, 1, 100, 0, 0, 0},
        {"the weakest friend as strong", false, 0, 2, 1000, 0, 0, 0},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000);
        for (int i = 0; i < c.friends; ++i) {
            // The first friend has the case's power and every other friend has 5000, so friend 0
            // is the weakest unless it is set to 1000.
            const uint8_t f = w.Clan("友", static_cast<uint8_t>(2 + i), i == 0 ? c.weakest : 5000);
            w.Relation(own, f, KANKEI_GUNJI);
        }
        const uint8_t foe = w.Clan("敵", 9, 1000);
        if (c.enemyCamp) w.clan(own).enemyCamp[foe] = foe;
        w.clan(own).warStance = c.stance;
        w.clan(own).betrayal = 3;
        Draws({c.draw});
        EXPECT_EQ(Ai_Betrayal_Test(own), c.expected) << c.name;
        EXPECT_EQ(Random_DrawCount(), c.draws) << c.name;
    }

    // The target: the weakest pact partner when there is one, else the weakest friend.
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const uint8_t ally = w.Clan("盟", 2, 10), pact = w.Clan("約", 3, 500), pact2 = w.Clan("約", 4, 400);
    w.Relation(own, ally, KANKEI_GUNJI);
    EXPECT_EQ(Ai_BetrayalTarget_Get(own), ally);
    w.Relation(own, pact, KANKEI_FUSEN);
    w.Relation(own, pact2, KANKEI_FUSEN);
    EXPECT_EQ(Ai_BetrayalTarget_Get(own), pact2);

    // With the first draw 0 the betrayal test passes and pact2 becomes the partner. The second
    // draw, 0, is below 50 against a weaker partner (400 against 1000), so it is attacked.
    w.clan(own).betrayal = 10;
    Draws({0, 0});
    Ai_Betrayal_Plan(own);
    EXPECT_EQ(w.clan(own).partnerClan, pact2);
    EXPECT_EQ(w.clan(own).turnedAgainst, 1);
}

// A pact ends on both sides only when all three hold: the standing is at most 30, the partner is
// strictly weaker than 1000, and the stance is 0. Each case breaks exactly one of these from the
// first case.
TEST_F(AiPartnerPlan, SourPactsEnd)
{
    const struct {
        const char* name;
        uint8_t standing;
        uint8_t stance;
        int32_t partnerPower;
        uint8_t kind;
    } cases[] = {
        {"standing 20, weaker, stance 0", 20, 0, 900, KANKEI_NASHI},
        {"standing 30", 30, 0, 900, KANKEI_NASHI},
        {"standing 31", 31, 0, 900, KANKEI_FUSEN},
        {"stronger", 20, 0, 1100, KANKEI_FUSEN},
        {"as strong", 20, 0, 1000, KANKEI_FUSEN},
        {"stance 1", 20, 1, 900, KANKEI_FUSEN},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000);
        const uint8_t partner = w.Clan("約", 2, c.partnerPower);
        w.Relation(own, partner, KANKEI_FUSEN);
        w.Standing(own, partner, c.standing);
        w.clan(own).warStance = c.stance;
        Ai_Pact_Dissolve(own);
        EXPECT_EQ(w.clan(own).gaikou[partner].kind, c.kind) << c.name;
        EXPECT_EQ(w.clan(partner).gaikou[own].kind, c.kind) << c.name;
    }
}

// Ally 0 (standing 95) drops out. Of allies 1 and 2, relative strength 700 beats 600, so only ally
// 2 is kept. The second keep slot stays 255, and there is one draw per ally.
TEST_F(AiPartnerPlan, WarKeepersTakeTheStrongestInGoodStanding)
{
    // Three military allies at standings 95, 120 and 130, r = 10 each: 95 goes (95 <= 99);
    // of the others the higher relative strength is kept, whatever the clan order.
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const int standing[3] = {95, 120, 130};
    const int16_t rel[3] = {900, 600, 700};
    uint8_t ally[3];
    for (int i = 0; i < 3; ++i) {
        ally[i] = w.Clan("盟", static_cast<uint8_t>(2 + i), 1000, rel[i]);
        w.Relation(own, ally[i], KANKEI_GUNJI);
        w.Standing(own, ally[i], static_cast<uint8_t>(standing[i]));
    }
    Draws({10, 10, 10});
    Ai_AllyTarget_Plan(own);
    EXPECT_EQ(w.clan(own).keepAllies[0], ally[2]);
    EXPECT_EQ(w.clan(own).keepAllies[1], 255);
    EXPECT_EQ(Random_DrawCount(), 3u);

    // Pacts drop the shogunate; dependants keep above 49 + r; one left is taken as it is.
    w.AddClan("幕", -1, CLAN_SHOGUNATE);
    w.Relation(own, CLAN_SHOGUNATE, KANKEI_FUSEN);
    w.Standing(own, CLAN_SHOGUNATE, 250);
    w.Relation(own, ally[2], KANKEI_FUSEN);
    w.Standing(own, ally[2], 80);
    Draws({10});
    Ai_PactTarget_Plan(own);
    EXPECT_EQ(w.clan(own).keepPacts[0], ally[2]);
    // 59 is not above 49 + 10, so no dependant is kept.
    w.Relation(own, ally[0], KANKEI_SHINJUU);
    w.Standing(own, ally[0], 59);
    Draws({10});
    Ai_VassalTarget_Plan(own);
    EXPECT_EQ(w.clan(own).keepDependants[0], 255);

    // A clan with a leader keeps none but still looks at its neighbours.
    PartnerWorld v;
    const uint8_t led = v.Clan("従", 1, 1000, 100, 5);
    const uint8_t ally2 = v.Clan("盟", 2, 1000, 300, 1);
    const uint8_t next = v.Clan("隣", 3, 1000, 300, 1);
    v.Relation(led, ally2, KANKEI_GUNJI);
    v.Standing(led, ally2, 250);
    v.Neighbours(led, next);
    v.sys().noAllianceLeader[led] = 0;
    Ai_TargetEntries_Plan(led);
    EXPECT_EQ(v.clan(led).keepAllies[0], 255);
    EXPECT_EQ(v.clan(led).courtStrongA, next);
}

// Own relative strength is 100 in every case. In the fourth case, 201 exceeds twice that, so
// neighbour 0 is passed over for neighbour 1. Neighbours at war, and the target clan, are skipped,
// and courtStrongB stays −1 throughout.
TEST_F(AiPartnerPlan, WarNeighbourTargets)
{
    const struct {
        const char* name;
        uint8_t ownRank;
        uint8_t ranks[2];
        int16_t rel[2];
        uint8_t kind[2];
        bool target;  // the second neighbour is the target clan
        int expected;
    } cases[] = {
        {"rank 2 among ranks 0 and 1: the nearest", 2, {0, 1}, {150, 150}, {0, 0}, false, 1},
        {"a weaker one by rank", 2, {0, 4}, {150, 150}, {0, 0}, false, 1},
        {"rank 5 or more: the strongest", 6, {3, 1}, {150, 150}, {0, 0}, false, 1},
        {"above twice the strength", 6, {3, 1}, {201, 150}, {0, 0}, false, 0},
        {"a neighbour at war is never taken", 2, {0, 1}, {150, 150}, {0, KANKEI_KOUSEN}, false, 0},
        {"nor the target clan", 2, {0, 1}, {150, 150}, {0, 0}, true, 0},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000, 100, c.ownRank);
        uint8_t n[2];
        for (int i = 0; i < 2; ++i) {
            n[i] = w.Clan("隣", static_cast<uint8_t>(2 + i), 1000, c.rel[i], c.ranks[i]);
            w.Neighbours(own, n[i]);
            w.Relation(own, n[i], c.kind[i]);
        }
        if (c.target) w.clan(own).hyoutekiClan = static_cast<int8_t>(n[1]);
        Ai_NeighbourTarget_Plan(own);
        EXPECT_EQ(w.clan(own).courtStrongA, n[c.expected]) << c.name;
        EXPECT_EQ(w.clan(own).courtStrongB, -1) << c.name;
    }
}

// The foe shares province 1 when near, and sits in province 9 when not. With a leader it becomes
// A, even when sworn. Without one it becomes B only if not sworn and at least 5 percent of own
// power: 50 of 1000 qualifies, 49 does not.
TEST_F(AiPartnerPlan, PlanClansAreNearbyEnemyCampClans)
{
    const struct {
        const char* name;
        int32_t power;
        bool led;
        bool sworn;
        bool target;
        bool nearby;
        int a, b;  // 1 when the enemy is plan clan A / B
    } cases[] = {
        {"ten times stronger, with a leader", 10000, true, false, false, true, 1, 0},
        {"without a leader", 10000, false, false, false, true, 0, 1},
        {"a sworn enemy without a leader", 10000, false, true, false, true, 0, 0},
        {"a sworn enemy with a leader", 10000, true, true, false, true, 1, 0},
        {"5 percent", 50, false, false, false, true, 0, 1},
        {"below 5 percent", 49, false, false, false, true, 0, 0},
        {"the target clan", 10000, true, false, true, true, 0, 0},
        {"far away", 10000, true, false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000);
        const uint8_t foe = w.Clan("敵", c.nearby ? 1 : 9, c.power);
        w.clan(own).enemyCamp[foe] = foe;
        w.sys().noAllianceLeader[foe] = c.led ? 0 : 1;
        if (c.sworn) w.Relation(own, foe, KANKEI_SHUKUTEKI);
        if (c.target) w.clan(own).hyoutekiClan = static_cast<int8_t>(foe);
        Ai_PlanClans_Choose(own);
        EXPECT_EQ(w.clan(own).planClanA, c.a ? foe : -1) << c.name;
        EXPECT_EQ(w.clan(own).planClanB, c.b ? foe : -1) << c.name;
    }

    // Strongest first; a clan without power sees nobody near.
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const uint8_t weak = w.Clan("弱", 1, 100), strong = w.Clan("強", 1, 900);
    for (uint8_t f : {weak, strong}) w.clan(own).enemyCamp[f] = f;
    Ai_WarDiplomacy_Plan(own);
    EXPECT_EQ(w.clan(own).planClanB, strong);
    // The area array marks province 1 and leaves the rest zero.
    uint8_t area[KUNI_COUNT] = {1, 255};
    // With its own castle's yield set to 0, the clan finds even a clan in its own province not
    // near.
    w.castle(w.clan(own).honjou).kokudaka = 0;
    EXPECT_EQ(Ai_NearbyClan_Test(own, area, strong), 0);
}

TEST_F(AiPartnerPlan, BadClanNumbersAreReportedAndChangeNothing)
{
    FriendWorld w(3000, 1000, KANKEI_FUSEN, 40);
    const Daimyouke a = w.clan(w.own), b = w.clan(w.other);
    Draws({});
    for (uint8_t bad : {static_cast<uint8_t>(102), static_cast<uint8_t>(255)}) {
        SCOPED_TRACE(int{bad});
        // The expected report keeps the chained hook from failing the test, and `seen` counts its
        // matches per loop pass.
        harness::ExpectReport badClan("思考対象の大名家番号が不正です");
        PartnerReports().clear();
        EXPECT_EQ(Ai_Partner_Plan(bad), 0);
        Ai_WarDiplomacy_Plan(bad);
        Ai_PartnerTarget_Plan(bad);
        Ai_Pact_Dissolve(bad);
        EXPECT_EQ(Ai_KankeiTarget_Pick(bad, KANKEI_FUSEN, std::span<uint8_t>()), 255);
        EXPECT_EQ(PartnerReports().size(), 5u) << int{bad};
        EXPECT_EQ(badClan.seen(), 5) << int{bad};
    }
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(std::memcmp(&a, &w.clan(w.own), sizeof a), 0);
    EXPECT_EQ(std::memcmp(&b, &w.clan(w.other), sizeof b), 0);
}

}  // namespace

namespace {

// Draws follow step order. First, 5 cuts the neighbour's standing: 100 − (20 + 5) = 75. The
// neighbour (1500) is stronger, so no attack draw is taken. Next, 2 is below betrayal 3, so `weak`
// becomes the partner. Finally, 10 is below 50, so it is attacked.
TEST_F(AiPartnerPlan, DrawsComeInStepOrder)
{
    // The stronger neighbour becomes the partner (cut by 20 + 5) but is not attacked (no
    // draw); then the weakest of two distant friends is betrayed (2 < 3) and attacked (10 of
    // 100).
    PartnerWorld w;
    const uint8_t own = w.Clan("自", 1, 1000);
    const uint8_t next = w.Clan("隣", 2, 1500);
    const uint8_t weak = w.Clan("弱", 5, 100), other = w.Clan("友", 6, 200);
    w.Neighbours(own, next);
    w.Standing(own, next, 100);
    w.Relation(own, weak, KANKEI_GUNJI);
    w.Relation(own, other, KANKEI_GUNJI);
    w.clan(own).betrayal = 3;
    w.Landless();
    Draws({5, 2, 10});
    Ai_Partner_Plan(own);
    EXPECT_EQ(Random_DrawCount(), 3u);
    EXPECT_EQ(w.clan(own).gaikou[next].kankei, 75);
    EXPECT_EQ(w.clan(own).partnerClan, weak);
    EXPECT_EQ(w.clan(own).turnedAgainst, 1);
}

// In mode 0, `weak` is also a pact partner at standing 20 and weaker, so it is the betrayal target
// and the pact ends. In modes 1 and 2, the byte snapshots of all three clans and a zero draw count
// show nothing ran.
TEST_F(AiPartnerPlan, OnlyAClanOfPartnerModeZeroRunsThePlan)
{
    // The world of the test above, and a sour pact with the weak friend besides: in mode 0 the
    // neighbour is cooled, the friend betrayed and the pact ended. A clan that keeps no partner
    // (mode 1) and the Honganji's mode 2 leave every relation, pact and plan field alone and
    // draw nothing.
    for (uint8_t mode : {0, 1, 2}) {
        PartnerWorld w;
        const uint8_t own = w.Clan("自", 1, 1000);
        const uint8_t next = w.Clan("隣", 2, 1500);
        const uint8_t weak = w.Clan("弱", 5, 100), other = w.Clan("友", 6, 200);
        w.Neighbours(own, next);
        w.Standing(own, next, 100);
        w.Relation(own, weak, KANKEI_FUSEN);
        w.Standing(own, weak, 20);
        w.Relation(own, other, KANKEI_GUNJI);
        w.clan(own).betrayal = 3;
        w.clan(own).partnerMode = mode;
        w.Landless();
        const Daimyouke before = w.clan(own), nextBefore = w.clan(next), weakBefore = w.clan(weak);
        Draws({5, 2, 10});
        Ai_Partner_Plan(own);
        if (mode == 0) {
            EXPECT_EQ(Random_DrawCount(), 3u);
            EXPECT_EQ(w.clan(own).gaikou[next].kankei, 75);
            EXPECT_EQ(w.clan(next).gaikou[own].kankei, 75);
            EXPECT_EQ(w.clan(own).partnerClan, weak);
            EXPECT_EQ(w.clan(own).turnedAgainst, 1);
            EXPECT_EQ(w.clan(own).gaikou[weak].kind, KANKEI_NASHI);
            continue;
        }
        EXPECT_EQ(Random_DrawCount(), 0u) << int{mode};
        EXPECT_EQ(std::memcmp(&before, &w.clan(own), sizeof before), 0) << int{mode};
        EXPECT_EQ(std::memcmp(&nextBefore, &w.clan(next), sizeof nextBefore), 0) << int{mode};
        EXPECT_EQ(std::memcmp(&weakBefore, &w.clan(weak), sizeof weakBefore), 0) << int{mode};
    }
}

}  // namespace
