// The naval battles of the update phase: who takes part, how fleets are formed, how a fight
// is decided and what it costs the castles, the defeats listed, and the sea-use flags.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "command/command_work.h"
#include "harness/fixture_world.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "turn/naval_battle.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

// A port castle of the clan on the sea area with the given ships.
int16_t Port(FixtureWorld& w, uint8_t clan, uint8_t area, int16_t gunsen, int16_t atakebune = 0,
             int16_t tekkousen = 0)
{
    const int16_t c = w.AddCastle(10, "湊");
    if (clan != CLAN_NONE) w.Own(c, clan, w.clan(clan).toushu);
    Siro& s = w.castle(c);
    s.minato = 10;
    s.suiiki = area;
    s.gunsen = gunsen;
    s.atakebune = atakebune;
    s.tekkousen = tekkousen;
    return c;
}

void Seas_Clear()
{
    for (Suiiki& s : g_Suiiki) {
        for (uint8_t& r : s.rinkai) r = 255;
    }
}

std::set<std::vector<int>> Defeats()
{
    std::set<std::vector<int>> out;
    for (int k = 0; k < KAISEN_DEFEAT_MAX && g_CommandWork.siroListA[k] != -1; ++k) {
        out.insert({g_CommandWork.siroListA[k], g_CommandWork.bushoListA[k], g_CommandWork.bushoListB[k]});
    }
    return out;
}

}  // namespace

TEST(Kaisen, ParticipantsOfAnArea)
{
    FixtureWorld w;
    Seas_Clear();
    g_Suiiki[5].rinkai[0] = 6;
    const uint8_t A = w.AddClan("甲");
    const uint8_t B = w.AddClan("乙");
    const uint8_t G = w.AddClan("亡");
    const int16_t a1 = Port(w, A, 5, 3);
    const int16_t noShips = Port(w, A, 5, 0);
    const int16_t honganji = Port(w, A, 5, 3);
    w.castle(honganji).ownerClan = static_cast<int8_t>(CLAN_HONGANJI);
    const int16_t gone = Port(w, G, 5, 2);
    w.clan(G).gone = 1;
    const int16_t nearAtake = Port(w, B, 6, 0, 4);
    const int16_t nearTekkou = Port(w, B, 6, 0, 0, 1);
    const int16_t otherSea = Port(w, B, 7, 0, 0, 3);
    Kaisen_LoserLists_Clear();
    Kaisen_Participants_Collect(0, 5);
    const KaisenRecord& r = g_KaisenWork.records[0];
    std::vector<int16_t> listed(r.siroList, r.siroList + r.siroCount);
    EXPECT_EQ(listed, (std::vector<int16_t>{a1, gone, nearTekkou}));
    EXPECT_EQ(r.clanCount, 2) << "a destroyed clan is never a participant";
    EXPECT_EQ(r.clans[0], A);
    EXPECT_EQ(r.clans[1], B);
    (void)noShips;
    (void)nearAtake;
    (void)otherSea;
}

TEST(Kaisen, FleetIsFormedFromTheTenWeakestCastles)
{
    FixtureWorld w;
    Seas_Clear();
    const uint8_t A = w.AddClan("甲");
    std::vector<int16_t> castles;
    for (int i = 12; i >= 1; --i) castles.push_back(Port(w, A, 2, static_cast<int16_t>(i)));
    const int16_t mixed = Port(w, A, 2, 1, 1, 1);  // strength 61: left out too
    Kaisen_Participants_Collect(0, 2);
    Kaisen_Fleet_Build(0, A, 0);
    const KaisenShip* f = g_KaisenWork.fleet[0];
    int ships = 0;
    std::set<int16_t> used;
    while (ships < KAISEN_FLEET_SLOTS && f[ships].kind != KAISEN_EMPTY) used.insert(f[ships++].siro);
    EXPECT_EQ(ships, 55) << "1 + 2 + ... + 10 war ships";
    EXPECT_EQ(f[0].siro, castles[11]) << "the weakest first";
    EXPECT_EQ(f[0].hp, 100);
    EXPECT_EQ(f[0].sunk, 0);
    EXPECT_EQ(used.count(castles[0]), 0u);
    EXPECT_EQ(used.count(castles[1]), 0u);
    EXPECT_EQ(used.count(mixed), 0u);
    EXPECT_EQ(f[ships].sunk, 1) << "empty slots count as sunk";

    // Within a castle: iron-clads, then 安宅船, then war ships.
    FixtureWorld w2;
    const uint8_t B = w2.AddClan("乙");
    Port(w2, B, 2, 2, 1, 1);
    Kaisen_Participants_Collect(0, 2);
    Kaisen_Fleet_Build(0, B, 1);
    const KaisenShip* g = g_KaisenWork.fleet[1];
    EXPECT_EQ(g[0].kind, KAISEN_TEKKOUSEN);
    EXPECT_EQ(g[0].hp, 5000);
    EXPECT_EQ(g[1].kind, KAISEN_ATAKEBUNE);
    EXPECT_EQ(g[1].hp, 500);
    EXPECT_EQ(g[2].kind, KAISEN_GUNSEN);
    EXPECT_EQ(g[3].kind, KAISEN_GUNSEN);
    EXPECT_EQ(g[4].kind, KAISEN_EMPTY);
    Kaisen_Fleet_Build(0, CLAN_NONE, 1);
    EXPECT_EQ(g[0].kind, KAISEN_EMPTY) << "no clan, no fleet";
}

TEST(Kaisen, DecisiveDefeatCostsShipsButNeverTheLastOfAKind)
{
    struct Case {
        int16_t loserShips;
        int16_t expected;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}}) {
        FixtureWorld w;
        Seas_Clear();
        const uint8_t A = w.AddClan("甲");
        const uint8_t B = w.AddClan("乙");
        const int16_t a = Port(w, A, 3, 1);
        const int16_t b = Port(w, B, 3, c.loserShips);
        Kaisen_Participants_Collect(0, 3);
        Kaisen_Fleet_Build(0, A, 0);
        Kaisen_Fleet_Build(0, B, 1);
        g_KaisenWork.fleet[1][0].hp = 1;  // the first ship of B sinks at the first hit
        g_KaisenWork.fleet[1][1].hp = 1;
        // B has one or two ships; the attacker's single war ship fires (target 0 without a
        // draw when only one weight is left, damage draw 0 -> 5).
        Script({0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Kaisen_Fleets_Fight(0), 1);
        EXPECT_EQ(w.castle(b).gunsen, c.expected) << c.loserShips;
        EXPECT_EQ(w.castle(a).gunsen, 1);
        Random_Script(nullptr, 0);
    }
}

TEST(Kaisen, FleetsWithoutWarShipsEndUndecidedWithoutLosses)
{
    for (int draw : {10, 60}) {
        FixtureWorld w;
        Seas_Clear();
        const uint8_t A = w.AddClan("甲");
        const uint8_t B = w.AddClan("乙");
        const int16_t a = Port(w, A, 3, 0, 3);
        const int16_t b = Port(w, B, 3, 0, 3);
        Kaisen_Participants_Collect(0, 3);
        Kaisen_Fleet_Build(0, A, 0);
        Kaisen_Fleet_Build(0, B, 1);
        g_KaisenWork.fleet[1][0].hp = 1;  // sinks in round 0: one of three is not decisive
        // Round 0: A's three ships each draw slot 0 and a damage roll: the first sinks B's
        // first ship, the other two miss it. B's two afloat ones hit A's first ship, which
        // fires back (slot, damage, fire back). Round 1 finds no war ship on either side and
        // ends on the 50 % draw.
        Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, draw});
        Random_DrawCount_Reset();
        EXPECT_EQ(Kaisen_Fleets_Fight(0), draw < 50 ? 1 : 0);
        EXPECT_EQ(Random_DrawCount(), 13u) << "the 50 % draw comes last";
        EXPECT_EQ(g_KaisenWork.fleet[1][0].sunk, 1);
        EXPECT_EQ(w.castle(b).atakebune, 3) << "the ship sunk in round 0 is not taken off";
        EXPECT_EQ(w.castle(a).atakebune, 3);
        Random_Script(nullptr, 0);
    }
}

TEST(Kaisen, EmptyFleets)
{
    FixtureWorld w;
    const uint8_t A = w.AddClan("甲");
    Port(w, A, 3, 2);
    Kaisen_Participants_Collect(0, 3);
    Kaisen_Fleet_Build(0, A, 0);
    Kaisen_Fleet_Build(0, CLAN_NONE, 1);
    EXPECT_EQ(Kaisen_Fleets_Fight(0), 1) << "the side without ships loses";
    Kaisen_Fleet_Build(0, CLAN_NONE, 0);
    Kaisen_Fleet_Build(0, A, 1);
    EXPECT_EQ(Kaisen_Fleets_Fight(0), 0);
    Kaisen_Fleet_Build(0, CLAN_NONE, 1);
    for (int draw : {49, 50}) {
        Script({draw});
        EXPECT_EQ(Kaisen_Fleets_Fight(0), draw < 50 ? 1 : 0) << "both empty: a draw";
    }
}

TEST(Kaisen, StrongClanDefeatsTwoEnemiesInOneSeries)
{
    FixtureWorld w;
    Seas_Clear();
    const uint8_t B = w.AddClan("乙");
    const uint8_t C = w.AddClan("丙");
    const uint8_t A = w.AddClan("甲");
    Port(w, B, 8, 1);
    Port(w, C, 8, 1);
    Port(w, A, 8, 0, 0, 10);
    w.Relation(A, B, KANKEI_KOUSEN);
    w.Relation(A, C, KANKEI_SHUKUTEKI);
    w.Relation(B, C, KANKEI_FUSEN);
    Kaisen_LoserLists_Clear();
    Kaisen_Participants_Collect(0, 8);
    g_KaisenWork.records[0].area = 8;
    ASSERT_EQ(Kaisen_Hostility_Build(0), 1);
    Kaisen_Battle_Resolve(0, 8);
    const KaisenRecord& r = g_KaisenWork.records[0];
    EXPECT_EQ(r.state[2], KAISEN_STATE_WON);   // A, the last participant, attacks first
    EXPECT_EQ(r.state[0], KAISEN_STATE_LOST);
    EXPECT_EQ(r.state[1], KAISEN_STATE_LOST);
    EXPECT_EQ(Defeats(), (std::set<std::vector<int>>{{8, A, B}, {8, A, C}}));
    Kaisen_SeaFlags_Clear();
    Kaisen_SeaFlags_SetWinners(0);
    EXPECT_EQ(g_Suiiki[8].seiken[A], 1);
    EXPECT_EQ(g_Suiiki[8].seiken[B], 0);
    EXPECT_EQ(g_Suiiki[8].seiken[C], 0);
}

TEST(Kaisen, WholeStepSetsTheSeaControlOfTheTurn)
{
    FixtureWorld w;
    Seas_Clear();
    const uint8_t A = w.AddClan("甲");
    const uint8_t B = w.AddClan("乙");
    const uint8_t C = w.AddClan("丙");
    const uint8_t D = w.AddClan("丁");
    const int16_t a5 = Port(w, A, 5, 0, 0, 10);
    const int16_t b5 = Port(w, B, 5, 3);
    Port(w, A, 6, 2);
    Port(w, C, 6, 2);
    w.Relation(A, B, KANKEI_KOUSEN);
    w.Relation(A, C, KANKEI_GUNJI);
    for (Suiiki& s : g_Suiiki) s.seiken[D] = 1;  // last turn's flags go
    Kaisen_Machine_Reset();
    // The defeat announcements wait on the clock: the frames run at the game's pace.
    Headless_Clock_Set(0);
    int calls = 0;
    while (++calls < 2000 && !Kaisen_Step_Run()) {
        EXPECT_EQ(g_AppState.subStep, 3);
        Headless_Clock_Advance(32);
    }
    ASSERT_LT(calls, 2000) << "the step ends";
    EXPECT_GE(calls, 1 + 2 * 24) << "one frame to start, at least two for each area";
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_Suiiki[5].seiken[A], 1);
    EXPECT_EQ(g_Suiiki[5].seiken[B], 0) << "the loser loses the sea";
    EXPECT_EQ(g_Suiiki[6].seiken[A], 1) << "allies keep their place";
    EXPECT_EQ(g_Suiiki[6].seiken[C], 1);
    for (int area = 0; area < SUIIKI_COUNT; ++area) {
        EXPECT_EQ(g_Suiiki[area].seiken[D], 0) << area;
        if (area != 5 && area != 6) {
            EXPECT_EQ(g_Suiiki[area].seiken[A], 0) << area;
        }
    }
    EXPECT_EQ(w.castle(a5).tekkousen, 10);
    EXPECT_GE(w.castle(b5).gunsen, 1);
    EXPECT_LE(w.castle(b5).gunsen, 3);
    // The area order is a permutation of the 24 areas.
    std::set<int> order(g_CommandWork.kuniList, g_CommandWork.kuniList + 24);
    EXPECT_EQ(order.size(), 24u);
    EXPECT_EQ(*order.rbegin(), 23);
}

namespace {

// Side 0 and side 1 fleets of war ships (kind 0 unless given) with the given hit points, each
// from a castle of its own clan, built as a fight builds them.
struct Fleets {
    FixtureWorld w;
    int16_t castleA = -1;
    int16_t castleB = -1;
    Fleets(std::vector<int16_t> hpA, std::vector<int16_t> hpB, uint8_t kindB = KAISEN_GUNSEN)
    {
        Seas_Clear();
        const uint8_t A = w.AddClan("甲");
        const uint8_t B = w.AddClan("乙");
        const auto count = [](const std::vector<int16_t>& v) { return static_cast<int16_t>(v.size()); };
        castleA = Port(w, A, 3, count(hpA));
        castleB = kindB == KAISEN_GUNSEN ? Port(w, B, 3, count(hpB)) : Port(w, B, 3, 0, count(hpB));
        Kaisen_Participants_Collect(0, 3);
        Kaisen_Fleet_Build(0, A, 0);
        Kaisen_Fleet_Build(0, B, 1);
        for (size_t i = 0; i < hpA.size(); ++i) g_KaisenWork.fleet[0][i].hp = hpA[i];
        for (size_t i = 0; i < hpB.size(); ++i) g_KaisenWork.fleet[1][i].hp = hpB[i];
    }
    KaisenShip& a(int i) { return g_KaisenWork.fleet[0][i]; }
    KaisenShip& b(int i) { return g_KaisenWork.fleet[1][i]; }
};

}  // namespace

// A shot goes to the raw slot drawn from the target weights, rand() % (W - 1): it may fall on
// an empty slot or a sunk ship, which is a miss that draws no fire back.
TEST(Kaisen, AShotFallsOnTheDrawnSlotAndOnlyAShipAfloatFiresBack)
{
    struct Case {
        const char* what;
        std::vector<int16_t> hpB;
        uint8_t kindB;
        int16_t hpA;                 // the striker's hit points
        int sunkB;                   // a slot of B sunk before the shot, -1 none
        std::vector<int> draws;      // slot (when W >= 2), damage, fire back
        std::vector<int16_t> wantB;  // hit points of B's first slots after the shot
        int16_t wantA;               // the striker's hit points after
        uint8_t wantSunkA;
        uint32_t wantDraws;
    };
    const Case cases[] = {
        // W = 3: slot rand() % 2 = 1; damage 10 * (0 + 50) / 100 = 5; back 10 * (100 + 50) / 100.
        {"the drawn slot is hit and fires back", {100, 100, 100}, KAISEN_GUNSEN, 100, -1, {1, 0, 100},
         {100, 95, 100}, 85, 0, 3},
        // W = 10 (one 安宅船): slot rand() % 9 = 5 lies past the one ship.
        {"an empty slot is a miss", {500}, KAISEN_ATAKEBUNE, 100, -1, {5, 0}, {500}, 100, 0, 2},
        // W = 1 (the second ship only): slot 0 without a draw, where the sunk ship lies.
        {"a sunk ship is a miss", {100, 100}, KAISEN_GUNSEN, 100, 0, {0}, {100, 100}, 100, 0, 1},
        // W = 2: slot rand() % 1 = 0; the hit sinks it, so nothing fires back.
        {"a sinking ship does not fire back", {3, 100}, KAISEN_GUNSEN, 100, -1, {0, 0}, {-2, 100}, 100, 0, 2},
        // The 安宅船 survives the hit and fires back 50 * (100 + 50) / 100 = 75.
        {"fire back can sink the striker", {500}, KAISEN_ATAKEBUNE, 50, -1, {0, 0, 100}, {495}, -25, 1, 3},
    };
    for (const Case& c : cases) {
        Fleets f({c.hpA}, c.hpB, c.kindB);
        if (c.sunkB >= 0) f.b(c.sunkB).sunk = 1;
        const std::vector<KaisenShip> emptyBefore(&f.b(c.hpB.size()), &f.b(c.hpB.size()) + 8);
        Script(c.draws);
        Random_DrawCount_Reset();
        Kaisen_HalfRound_Fight(0, 1, static_cast<int>(c.hpB.size()));
        EXPECT_EQ(Random_DrawCount(), c.wantDraws) << c.what;
        for (size_t i = 0; i < c.wantB.size(); ++i) EXPECT_EQ(f.b(i).hp, c.wantB[i]) << c.what << " slot " << i;
        EXPECT_EQ(f.a(0).hp, c.wantA) << c.what;
        EXPECT_EQ(f.a(0).sunk, c.wantSunkA) << c.what;
        for (size_t i = 0; i < emptyBefore.size(); ++i) {
            const KaisenShip& e = f.b(c.hpB.size() + i);
            EXPECT_EQ(e.kind, KAISEN_EMPTY) << c.what;
            EXPECT_EQ(e.hp, emptyBefore[i].hp) << c.what << ": an empty slot takes no damage";
        }
        Random_Script(nullptr, 0);
    }
}

// A fight that ends without a decisive result costs each sunk ship with a chance: rand() % 100
// at most 25 when side 1 lost, at most 30 otherwise. The loss draws are the fight's last.
TEST(Kaisen, UndecisiveFightsLoseSunkShipsByChance)
{
    struct Case {
        const char* what;
        std::vector<int16_t> hpA, hpB;
        int result;     // 1 when side 1 lost
        int sunkA, sunkB;
        int bound;
    };
    const Case cases[] = {
        // Round 0: A's ship sinks B's first; B's second hits A (5 left 0), takes the fire back and
        // sinks; B's third sinks A. Both lost more than half; B lost more.
        {"both sides lost more than half", {5}, {1, 1, 100}, 1, 1, 2, 25},
        // B's first ship sinks at once; nothing else can sink in ten rounds: undecided.
        {"ten rounds undecided", {30000, 30000, 30000}, {1, 30000, 30000}, 0, 0, 1, 30},
    };
    for (const Case& c : cases) {
        int lastDraws = 0;
        for (int value : {c.bound, c.bound + 1}) {
            Fleets f(c.hpA, c.hpB);
            // Room to lose a ship, so that every loss shows.
            f.w.castle(f.castleA).gunsen = 10;
            f.w.castle(f.castleB).gunsen = 10;
            std::vector<int> zeros(4000, 0);
            Script(zeros);
            Random_DrawCount_Reset();
            // First with every draw 0 to count the draws, then with the loss draws set.
            const std::vector<KaisenShip> a0(&f.a(0), &f.a(0) + c.hpA.size());
            const std::vector<KaisenShip> b0(&f.b(0), &f.b(0) + c.hpB.size());
            ASSERT_EQ(Kaisen_Fleets_Fight(0), c.result) << c.what;
            lastDraws = static_cast<int>(Random_DrawCount());
            ASSERT_LT(lastDraws, 4000);
            std::copy(a0.begin(), a0.end(), &f.a(0));
            std::copy(b0.begin(), b0.end(), &f.b(0));
            f.w.castle(f.castleA).gunsen = 10;
            f.w.castle(f.castleB).gunsen = 10;
            const int losses = c.sunkA + c.sunkB;
            for (int k = lastDraws - losses; k < lastDraws; ++k) zeros[k] = value;
            Script(zeros);
            ASSERT_EQ(Kaisen_Fleets_Fight(0), c.result) << c.what;
            const int lost = value <= c.bound ? 1 : 0;
            EXPECT_EQ(f.w.castle(f.castleA).gunsen, 10 - lost * c.sunkA) << c.what << " draw " << value;
            EXPECT_EQ(f.w.castle(f.castleB).gunsen, 10 - lost * c.sunkB) << c.what << " draw " << value;
            Random_Script(nullptr, 0);
        }
    }
}
