// The naval battles of the update phase: who takes part, how fleets are formed, how a fight
// is decided and what it costs the castles, the defeats listed, and the sea-use flags.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "command/command_work.h"
#include "harness/fixture_world.h"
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
        // Round 0: A's three ships (target, damage[, fire back]), B's two afloat ones; then
        // round 1 finds no war ship on either side and ends on the 50 % draw.
        Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, draw});
        EXPECT_EQ(Kaisen_Fleets_Fight(0), draw < 50 ? 1 : 0);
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
    int calls = 0;
    while (++calls < 100 && !Kaisen_Step_Run()) {
        EXPECT_EQ(g_AppState.subStep, 3);
    }
    EXPECT_EQ(calls, 1 + 2 * 24) << "one frame to start, two for each area";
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
