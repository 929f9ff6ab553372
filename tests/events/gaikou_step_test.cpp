// Diplomacy upkeep between turns on small fixture worlds: when a clan becomes a hegemon and
// who joins the coalition against it, when a hegemony ends, marriages ending, the drift of
// relations, grudges turning into arch-enmity, and military allies whose wars differ.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "diag/diag.h"
#include "events/events.h"
#include "events/events_gaikou_step.h"
#include "gaikou/gaikou_internal.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

void Script(std::vector<int> v) { Random_Script(v.data(), static_cast<int>(v.size())); }

GaikouEntry& E(uint8_t a, uint8_t b) { return g_Daimyouke[a].gaikou[b]; }

int g_Asserts = 0;
void CountAsserts(int32_t sink, const char*, const char*, int32_t, int32_t)
{
    if (sink == DIAG_ASSERT) ++g_Asserts;
}

// Clans each holding one castle of the given value, in provinces 1, 2, ...
struct DiploWorld {
    FixtureWorld w;
    std::vector<uint8_t> clans;
    std::vector<int16_t> castles;
    DiploWorld(std::vector<int32_t> values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            const int16_t c = w.AddCastle(static_cast<uint8_t>(i + 1), "城");
            w.castle(c).kokudaka = values[i];
            w.castle(c).joukamachi = 0;
            w.castle(c).kouzan = 0;
            castles.push_back(c);
            clans.push_back(w.AddClan("家", c));
        }
        for (uint8_t a : clans) {
            for (uint8_t b : clans) {
                if (a == b) continue;
                E(a, b).kind = KANKEI_NASHI;
                E(a, b).kankei = 50;
                E(a, b).shinkou = 50;
            }
        }
        g_AppState.playerClan = 255;
        g_AppState.messageWait = 0;
        g_AppState.subStep = 0;
        std::memset(&g_EventDialogState, 0, sizeof g_EventDialogState);
        std::memset(g_HegemonList, 255, sizeof g_HegemonList);
        std::memset(g_SysData.haou, 0, sizeof g_SysData.haou);
        std::memset(g_SysData.haouTurns, 255, sizeof g_SysData.haouTurns);
        Landless();
        Koushin_Gaikou_Reset();
    }
    void Landless() { Daimyouke_Landless_List(g_LandlessClans); }
    uint8_t operator[](size_t i) const { return clans[i]; }
};

// ---- hegemons and coalitions

// A clan worth 1000 with standing 15 becomes the nationwide hegemon only while the next clan
// is worth more than a tenth (about 1/9.1) and less than 1/2.2 of it.
TEST(GaikouHaou, NationwideHegemonBounds)
{
    struct Case {
        int32_t next;
        bool hegemon;
    } cases[] = {{449, true}, {450, false}, {111, true}, {110, false}, {300, true}};
    for (const Case& c : cases) {
        DiploWorld d({1000, c.next});
        g_Daimyouke[d[0]].repBase = 10;
        g_Daimyouke[d[0]].repBonus = 5;
        d.w.Road(d.castles[0], d.castles[1]);
        Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_KOUSEN);  // the rival joins without a test
        Script({0});
        EXPECT_EQ(Haou_Zenkoku_Appear(g_HegemonList), c.hegemon ? 1 : 0) << c.next;
        EXPECT_EQ(g_SysData.haou[0], c.hegemon ? 1 : 0) << c.next;
        EXPECT_EQ(g_HegemonList[0], c.hegemon ? d[0] : 255) << c.next;
        if (c.hegemon) {
            EXPECT_EQ(g_SysData.haouTurns[0], 0);
            EXPECT_EQ(g_Daimyouke[d[1]].houimou[0].value, d[0]);
            EXPECT_EQ(g_Daimyouke[d[1]].houimou[0].mark, 1);
        }
    }
}

TEST(GaikouHaou, TenPercentChanceAndNoMembersLeavesNoTrace)
{
    DiploWorld d({1000, 300});
    d.w.Road(d.castles[0], d.castles[1]);
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_KOUSEN);
    Script({10});
    EXPECT_EQ(Haou_Zenkoku_Appear(g_HegemonList), 0);
    EXPECT_EQ(g_SysData.haou[0], 0);
    // No neighbour passes the member rules: an allied rival never joins.
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_GUNJI);
    Script({0});
    EXPECT_EQ(Haou_Zenkoku_Appear(g_HegemonList), 0);
    EXPECT_EQ(g_SysData.haou[0], 0);
    EXPECT_EQ(g_SysData.haouTurns[0], 255);
    EXPECT_EQ(g_HegemonList[0], 255);
    EXPECT_EQ(g_Daimyouke[d[1]].houimou[0].mark, 0);
}

// The strength test: a neighbour without ties joins when the candidates' ratio beats its
// relation + 50 (+ 50 married) and the hegemon is worth less than twice the neighbour.
TEST(GaikouHaou, MemberStrengthTest)
{
    DiploWorld d({1000, 600});
    E(d[0], d[1]).kankei = 40;
    struct Case {
        uint8_t kind;
        uint8_t married;
        int32_t ratio;
        uint8_t joins;
    } cases[] = {
        {KANKEI_NASHI, 0, 91, 1},   {KANKEI_NASHI, 0, 90, 0},  {KANKEI_NASHI, 1, 141, 1}, {KANKEI_NASHI, 1, 140, 0},
        {KANKEI_FUSEN, 0, 141, 1},  {KANKEI_FUSEN, 1, 241, 1}, {KANKEI_FUSEN, 1, 240, 0}, {KANKEI_JUUZOKU, 0, 191, 1},
        {KANKEI_SHINJUU, 0, 241, 1}, {KANKEI_SHUSUJI, 0, 290, 0}, {KANKEI_GUNJI, 0, 9999, 0},
    };
    for (const Case& c : cases) {
        E(d[0], d[1]).konin = c.married;
        EXPECT_EQ(Haou_Member_Test(d[0], d[1], c.ratio, c.kind, 0), c.joins) << int(c.kind) << " " << c.ratio;
    }
    // The value bound: 2 x 500 is not above 1000.
    g_Siro[d.castles[1]].kokudaka = 500;
    EXPECT_EQ(Haou_Member_Test(d[0], d[1], 9999, KANKEI_NASHI, 0), 0);
    EXPECT_EQ(Haou_Member_Test(d[0], d[1], 9999, KANKEI_SHINJUU, 0), 1);
}

TEST(GaikouHaou, CoalitionRewritesTheMembersTies)
{
    // 0 the hegemon; 1 and 2 its neighbours at war with each other; 3 far away with a pact
    // with 1; 4 far away allied with 1 and at war with the hegemon.
    DiploWorld d({1000, 100, 100, 100, 100});
    d.w.Road(d.castles[0], d.castles[1]);
    d.w.Road(d.castles[0], d.castles[2]);
    Gaikou_Kind_SetBoth(d[1], d[2], KANKEI_KOUSEN);
    Gaikou_Kind_SetBoth(d[1], d[3], KANKEI_FUSEN);
    Gaikou_Kind_SetBoth(d[0], d[4], KANKEI_SHUKUTEKI);
    const uint8_t members[] = {d[1], d[2], d[3], d[4], 255};
    Haou_Coalition_Form(d[0], 0, members);
    EXPECT_EQ(E(d[0], d[1]).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(d[2], d[0]).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(d[0], d[4]).kind, KANKEI_NASHI) << "a member far away is set at peace";
    EXPECT_EQ(E(d[1], d[2]).kind, KANKEI_NASHI) << "members at war make peace";
    EXPECT_EQ(E(d[1], d[3]).kind, KANKEI_GUNJI) << "a pact becomes an alliance";
    EXPECT_EQ(E(d[3], d[1]).kind, KANKEI_GUNJI);
    EXPECT_EQ(E(d[2], d[3]).kind, KANKEI_FUSEN) << "members without ties make a pact";
    // The ally of a member at war with the hegemon goes to war too.
    EXPECT_EQ(E(d[3], d[0]).kind, KANKEI_KOUSEN);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(g_Daimyouke[d[i]].houimou[0].value, d[0]);
}

TEST(GaikouHaou, HonganjiJoinsOnlyStandingAndNotAsHegemon)
{
    DiploWorld d({1000, 300});
    d.w.Road(d.castles[0], d.castles[1]);
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_KOUSEN);
    uint8_t members[CLAN_COUNT];
    Haou_Members_Choose(d[0], 30, members, 0);
    EXPECT_EQ(members[0], d[1]);
    EXPECT_EQ(members[1], 255) << "clan 101 is not in use";
    const int16_t c = d.w.AddCastle(20, "石山");
    d.w.AddClan("本願寺", c, 101);
    for (int k = 0; k < CLAN_COUNT; ++k) E(101, static_cast<uint8_t>(k)).kind = k == 101 ? KANKEI_SELF : KANKEI_NASHI;
    Haou_Members_Choose(d[0], 30, members, 0);
    EXPECT_EQ(members[1], 101);
    Haou_Members_Choose(101, 30, members, 0);
    EXPECT_EQ(List_U8_Contains(members, 101, CLAN_COUNT), 0);
}

TEST(GaikouHaou, HegemonyEnds)
{
    struct Case {
        uint8_t turns;
        int draw;
        bool landless;
        int32_t memberValue;
        bool ends;
    } cases[] = {
        {30, 99, false, 600, true},  // worn out for certain
        {5, 0, false, 600, false},   // never before 6
        {6, 3, false, 600, true},    // 24 > 23
        {6, 4, false, 600, false},
        {0, 99, true, 600, true},    // the hegemon lost its land
        {0, 99, false, 499, true},   // the hegemon outgrew the coalition
    };
    for (const Case& c : cases) {
        DiploWorld d({1000, c.memberValue});
        if (c.landless) {
            g_Siro[d.castles[0]].ownerClan = -1;
            d.Landless();
        }
        g_SysData.haou[0] = 1;
        g_SysData.haouTurns[0] = c.turns;
        g_HegemonList[0] = d[0];
        g_Daimyouke[d[1]].houimou[0] = {d[0], 1};
        Script({c.draw});
        EXPECT_EQ(Haou_Zenkoku_Vanish(g_HegemonList), c.ends ? 1 : 0) << int(c.turns) << " " << c.draw;
        EXPECT_EQ(g_SysData.haou[0], c.ends ? 0 : 1);
        EXPECT_EQ(g_Daimyouke[d[1]].houimou[0].mark, c.ends ? 0 : 1);
        if (c.ends) {
            EXPECT_EQ(g_SysData.haouTurns[0], 255);
        }
    }
}

// Out-of-range hegemony bytes from a save play through without harm.
TEST(GaikouHaou, BadHegemonyBytesAreHarmless)
{
    DiploWorld d({1000, 300});
    g_SysData.haou[0] = 2;
    g_SysData.haouTurns[0] = 200;
    g_SysData.haou[3] = 1;
    g_HegemonList[3] = 255;
    uint8_t announce[10];
    std::memset(announce, 255, sizeof announce);
    Haou_Chihou_Vanish(g_HegemonList, announce);
    EXPECT_EQ(g_SysData.haou[3], 0) << "a hegemony without a hegemon ends";
    Gaikou_HaouTurns_Age();
    EXPECT_EQ(g_SysData.haouTurns[0], 200) << "a negative counter does not age";
    EXPECT_EQ(Haou_Zenkoku_Appear(g_HegemonList), 0);
    EXPECT_EQ(Haou_Zenkoku_Vanish(g_HegemonList), 0);
}

TEST(GaikouHaou, CountersAgeUpTo100)
{
    DiploWorld d({100});
    g_SysData.haouTurns[0] = 0;
    g_SysData.haouTurns[1] = 99;
    g_SysData.haouTurns[2] = 100;
    Gaikou_HaouTurns_Age();
    EXPECT_EQ(g_SysData.haouTurns[0], 1);
    EXPECT_EQ(g_SysData.haouTurns[1], 100);
    EXPECT_EQ(g_SysData.haouTurns[2], 100);
    EXPECT_EQ(g_SysData.haouTurns[3], 255);
}

// ---- marriages, drift and grudges

// A marriage counter of 250 ends the marriage when the draw of 2000 falls below it (12.5 %).
TEST(GaikouRelations, MarriagesEnd)
{
    struct Case {
        uint8_t counter;
        int draw;
        bool ends;
    } cases[] = {{250, 249, true}, {250, 250, false}, {2, 1, true}, {2, 2, false}};
    for (const Case& c : cases) {
        DiploWorld d({100, 100});
        E(d[0], d[1]).konin = E(d[1], d[0]).konin = c.counter;
        Script({c.draw});
        uint8_t pairs[CLAN_COUNT * 2];
        Konnin_End_Roll(d[0], pairs);
        EXPECT_EQ(pairs[0], c.ends ? d[0] : 255);
        EXPECT_EQ(E(d[1], d[0]).konin, c.ends ? 0 : c.counter);
    }
}

TEST(GaikouRelations, DriftTowardTheSecondValueAndMarriagesGrow)
{
    DiploWorld d({100, 100, 100});
    E(d[0], d[1]).kankei = E(d[1], d[0]).kankei = 250;
    E(d[0], d[1]).shinkou = E(d[1], d[0]).shinkou = 240;
    E(d[0], d[1]).konin = E(d[1], d[0]).konin = 249;
    E(d[0], d[2]).kankei = E(d[2], d[0]).kankei = 10;
    E(d[0], d[2]).shinkou = E(d[2], d[0]).shinkou = 20;
    Gaikou_Relation_Drift();
    EXPECT_EQ(E(d[0], d[1]).kankei, 249);
    EXPECT_EQ(E(d[1], d[0]).kankei, 249);
    EXPECT_EQ(E(d[0], d[1]).konin, 250);
    EXPECT_EQ(E(d[0], d[2]).kankei, 11);
    EXPECT_EQ(E(d[2], d[0]).kankei, 11);
    EXPECT_EQ(E(d[1], d[2]).kankei, 50);
    // Grudges fade by one draw of 0..3 per pair, never below 0.
    E(d[0], d[1]).onnen = E(d[1], d[0]).onnen = 2;
    E(d[0], d[2]).onnen = E(d[2], d[0]).onnen = 10;
    Random_DrawCount_Reset();
    Script({3, 1, 0});
    Gaikou_Onnen_Decay();
    EXPECT_EQ(Random_DrawCount(), 3u);
    EXPECT_EQ(E(d[1], d[0]).onnen, 0);
    EXPECT_EQ(E(d[2], d[0]).onnen, 9);
}

TEST(GaikouRelations, GrudgesDeepenOrAreSettled)
{
    DiploWorld d({100, 100, 100, 100});
    // 0-1 at war with grudge above relation: arch-enemies.
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_KOUSEN);
    E(d[0], d[1]).onnen = 60;
    // 0-2 arch-enemies whose relation rose above the grudge: settled.
    Gaikou_Kind_SetBoth(d[0], d[2], KANKEI_SHUKUTEKI);
    E(d[0], d[2]).onnen = 10;
    // 0-3 at war, both in coalitions: the war ends.
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_KOUSEN);
    E(d[0], d[3]).onnen = 60;
    uint8_t t[CLAN_COUNT * 3];
    Onnen_Kankei_Update(d[0], t);
    EXPECT_EQ(E(d[1], d[0]).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(E(d[2], d[0]).kind, KANKEI_NASHI);
    EXPECT_EQ(E(d[3], d[0]).kind, KANKEI_SHUKUTEKI);
    EXPECT_EQ(std::vector<uint8_t>(t, t + 10), (std::vector<uint8_t>{d[0], d[1], 1, d[0], d[2], 0, d[0], d[3], 1, 255}));
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_KOUSEN);
    g_Daimyouke[d[0]].houimou[2] = {d[1], 1};
    g_Daimyouke[d[3]].houimou[5] = {d[2], 1};
    Onnen_Kankei_Update(d[0], t);
    EXPECT_EQ(E(d[3], d[0]).kind, KANKEI_NASHI);
    EXPECT_EQ(std::vector<uint8_t>(t, t + 4), (std::vector<uint8_t>{d[0], d[3], 0, 255}));
}

// ---- alliances in mismatch

struct AllianceWorld : DiploWorld {
    // 0 the deciding clan, 1 its ally at war with 2 and 3, 4 another clan.
    AllianceWorld() : DiploWorld({100, 100, 100, 100, 100})
    {
        Gaikou_Kind_SetBoth(clans[0], clans[1], KANKEI_GUNJI);
        Gaikou_Kind_SetBoth(clans[1], clans[2], KANKEI_KOUSEN);
        Gaikou_Kind_SetBoth(clans[1], clans[3], KANKEI_SHUKUTEKI);
        Gaikou_Kind_SetBoth(clans[0], clans[3], KANKEI_FUSEN);
    }
};

TEST(GaikouDoumei, MismatchListAndTest)
{
    AllianceWorld d;
    DoumeiMismatch list[CLAN_COUNT];
    Doumei_Mismatch_List(d[0], list);
    EXPECT_EQ(list[0].ally, d[1]);
    EXPECT_EQ(list[0].enemy, d[2]);
    EXPECT_EQ(list[1].ally, 255);
    EXPECT_EQ(Doumei_Mismatch_Test(d[0], d[1]), 1);
    Gaikou_Kind_SetBoth(d[0], d[2], KANKEI_KOUSEN);
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_KOUSEN);
    EXPECT_EQ(Doumei_Mismatch_Test(d[0], d[1]), 0);
    // A destroyed enemy raises no question.
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_NASHI);
    g_Daimyouke[d[3]].gone = 1;
    EXPECT_EQ(Doumei_Mismatch_Test(d[0], d[1]), 0);
}

TEST(GaikouDoumei, BreakingCostsRelations)
{
    for (bool married : {false, true}) {
        AllianceWorld d;
        E(d[0], d[1]).konin = E(d[1], d[0]).konin = married ? 10 : 0;
        Doumei_Answer_Apply(d[0], {d[1], d[2]}, 1);
        EXPECT_EQ(E(d[0], d[1]).kind, KANKEI_FUSEN);
        EXPECT_EQ(E(d[1], d[0]).kind, KANKEI_FUSEN);
        // The ally: -20/-5 (married -40/-10), then everyone's -10/-3 (-20/-5).
        EXPECT_EQ(E(d[1], d[0]).kankei, married ? 0 : 50 - 20 - 10) << "stops at 0";
        EXPECT_EQ(E(d[0], d[1]).shinkou, married ? 50 - 10 - 5 : 50 - 5 - 3);
        // The ally's enemies: +5/+2, then everyone's loss.
        EXPECT_EQ(E(d[2], d[0]).kankei, married ? 50 + 5 - 20 : 50 + 5 - 10);
        EXPECT_EQ(E(d[3], d[0]).shinkou, married ? 50 + 2 - 5 : 50 + 2 - 3);
        EXPECT_EQ(E(d[4], d[0]).kankei, married ? 30 : 40);
        EXPECT_EQ(E(d[0], d[3]).kind, KANKEI_FUSEN) << "the pact with the enemy stays";
    }
}

TEST(GaikouDoumei, BreakingWithTheHonganjiLeavesNoPact)
{
    AllianceWorld d;
    const int16_t c = d.w.AddCastle(20, "石山");
    d.w.AddClan("本願寺", c, 101);
    for (int k = 0; k < CLAN_COUNT; ++k) E(101, static_cast<uint8_t>(k)).kind = k == 101 ? KANKEI_SELF : KANKEI_NASHI;
    Gaikou_Kind_SetBoth(d[0], 101, KANKEI_GUNJI);
    Gaikou_Kind_SetBoth(101, d[2], KANKEI_KOUSEN);
    Doumei_Answer_Apply(d[0], {101, d[2]}, 1);
    EXPECT_EQ(E(d[0], 101).kind, KANKEI_NASHI);
}

TEST(GaikouDoumei, KeepingDeclaresWarFromTheListedEnemyOn)
{
    AllianceWorld d;
    Doumei_Answer_Apply(d[0], {d[1], d[2]}, 2);
    EXPECT_EQ(E(d[0], d[2]).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(d[3], d[0]).kind, KANKEI_KOUSEN) << "even a clan with a pact";
    EXPECT_EQ(E(d[0], d[1]).kind, KANKEI_GUNJI);
    EXPECT_EQ(E(d[0], d[1]).kankei, 60);
    EXPECT_EQ(E(d[1], d[0]).shinkou, 53);
    EXPECT_EQ(E(d[2], d[0]).kankei, 40);
    EXPECT_EQ(E(d[3], d[0]).shinkou, 48);
    EXPECT_EQ(E(d[4], d[0]).kankei, 50);
    // An enemy below the listed one is left alone; any other answer changes nothing.
    AllianceWorld e;
    Doumei_Answer_Apply(e[0], {e[1], e[3]}, 2);
    EXPECT_EQ(E(e[0], e[2]).kind, KANKEI_NASHI);
    Doumei_Answer_Apply(e[0], {e[1], e[2]}, 0);
    EXPECT_EQ(E(e[0], e[2]).kind, KANKEI_NASHI);
}

TEST(GaikouDoumei, ComputerDecision)
{
    struct Case {
        int32_t friendValue;    // the ally (clan 1)
        int32_t enemyValue;     // clan 2, adjacent to clan 0 when `adjacent`
        bool adjacent;
        int draw;               // threshold (draw + 700) / 10
        uint8_t keep;
    } cases[] = {
        {71, 100, false, 0, 1},   // 71 % > 70
        {70, 100, false, 0, 1},   // 70 % is not above 70, but no enemy is adjacent: keep
        {70, 100, true, 0, 0},    // adjacent enemies above 80 % of the friends: break
        {80, 100, true, 100, 0},  // 80 % is not above 80
        {81, 100, true, 100, 1},
        {81, 100, true, 99, 1},   // 81 % > 79
        {100, 0, true, 0, 1},     // no enemy value: keep
    };
    for (const Case& c : cases) {
        AllianceWorld d;
        g_Siro[d.castles[1]].kokudaka = c.friendValue;
        g_Siro[d.castles[2]].kokudaka = c.enemyValue;
        g_Siro[d.castles[3]].kokudaka = 0;
        Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_NASHI);
        if (c.adjacent) d.w.Road(d.castles[0], d.castles[2]);
        Random_DrawCount_Reset();
        Script({c.draw});
        EXPECT_EQ(Doumei_Keep_Decide(d[0], d[1]), c.keep) << c.friendValue << "/" << c.enemyValue;
        EXPECT_EQ(Random_DrawCount(), 1u) << "one threshold draw";
    }
}

TEST(GaikouDoumei, FriendsAndEnemiesLists)
{
    DiploWorld d({100, 100, 100, 100, 100});
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_GUNJI);
    d.w.Relation(d[2], d[1], KANKEI_MEISHU);  // clan 1 leads clan 2
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_SHUKUTEKI);
    Gaikou_Kind_SetBoth(d[0], d[4], KANKEI_KOUSEN);
    uint8_t list[CLAN_COUNT];
    Daimyouke_Friends_List(d[0], list);
    EXPECT_EQ(std::vector<uint8_t>(list, list + 3), (std::vector<uint8_t>{d[1], d[2], 255}));
    Daimyouke_Enemies_List(d[0], list);
    EXPECT_EQ(std::vector<uint8_t>(list, list + 3), (std::vector<uint8_t>{d[3], d[4], 255}));
    Map_TwoClans_Highlight(d[0], d[4]);
    EXPECT_EQ(g_MapView.kuniList[0], 1);
    EXPECT_EQ(g_MapView.kuniList[1], 5);
    EXPECT_EQ(g_MapView.kuniList[2], 255);
    EXPECT_EQ(g_MapView.kuniCount, 2);
}

// ---- the step

int RunStep(int limit = 400)
{
    for (int i = 1; i <= limit; ++i) {
        Headless_Clock_Advance(5);
        if (Koushin_Gaikou_Step()) return i;
    }
    return -1;
}

TEST(GaikouStep, AQuietTurnTakesTwelveCalls)
{
    DiploWorld d({100, 100});
    EXPECT_EQ(RunStep(), 12);
    EXPECT_EQ(Koushin_Gaikou_SubStep_Get(), 0);
    EXPECT_EQ(RunStep(), 12);
}

TEST(GaikouStep, ComputerClanBreaksWithThePlayerAndIsAnnounced)
{
    AllianceWorld d;
    // The player (clan 1) is at war with clans 2 and 3; clan 0, its ally, sees its adjacent
    // enemy outweigh its friends and breaks.
    g_AppState.playerClan = d[1];
    Gaikou_Kind_SetBoth(d[0], d[3], KANKEI_NASHI);
    g_Siro[d.castles[1]].kokudaka = 10;
    g_Siro[d.castles[2]].kokudaka = 1000;
    d.w.Road(d.castles[0], d.castles[2]);
    // The player's own question about clan 0 does not arise: clan 0 is at war with nobody.
    EXPECT_GT(RunStep(), 12);
    EXPECT_EQ(E(d[0], d[1]).kind, KANKEI_FUSEN);
}

TEST(GaikouStep, TheSecondAllySettledByTheFirstAnswerIsNotAsked)
{
    DiploWorld d({100, 100, 100, 100});
    g_AppState.playerClan = d[0];
    Gaikou_Kind_SetBoth(d[0], d[1], KANKEI_GUNJI);
    Gaikou_Kind_SetBoth(d[0], d[2], KANKEI_GUNJI);
    Gaikou_Kind_SetBoth(d[1], d[3], KANKEI_KOUSEN);
    Gaikou_Kind_SetBoth(d[2], d[3], KANKEI_KOUSEN);
    // Both allies keep their alliances with the player (no enemy value to fear).
    g_Siro[d.castles[3]].kokudaka = 0;
    int questions = 0;
    for (int i = 0; i < 400; ++i) {
        Headless_Clock_Advance(5);
        if (Koushin_Gaikou_SubStep_Get() == 6 && g_AppState.subStep == 6 && g_EventDialogState.answer == 0) {
            ++questions;
            g_EventDialogState.answer = 2;
        }
        if (Koushin_Gaikou_Step()) break;
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(E(d[0], d[3]).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(d[0], d[1]).kind, KANKEI_GUNJI);
    EXPECT_EQ(E(d[0], d[2]).kind, KANKEI_GUNJI);
}

TEST(GaikouStep, EveryEndedMarriageAndEveryGrudgeIsAnnounced)
{
    // Seventeen clans: 136 pairs, every one of which ends its marriage (or turns its grudge
    // into arch-enmity) this turn; each pair is announced with its two provinces lit.
    struct Case {
        const char* what;
        uint8_t subStep;
        bool marriages;
    } cases[] = {{"marriages end", 8, true}, {"grudges deepen", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiploWorld d(std::vector<int32_t>(17, 100));
        for (uint8_t a : d.clans) {
            for (uint8_t b : d.clans) {
                if (a == b) continue;
                if (c.marriages) E(a, b).konin = 250;
                else E(a, b).kankei = 10, E(a, b).onnen = 100;
            }
        }
        std::vector<int> zeros(RANDOM_SCRIPT_MAX, 0);
        Random_Script(zeros.data(), static_cast<int>(zeros.size()));
        std::set<std::pair<uint8_t, uint8_t>> lit;
        bool done = false;
        for (int i = 0; i < 4000 && !done; ++i) {
            Headless_Clock_Advance(5);
            const uint8_t sub = Koushin_Gaikou_SubStep_Get();
            done = Koushin_Gaikou_Step() != 0;
            if (sub == c.subStep && g_MapView.kuniList[0] != 255) lit.insert({g_MapView.kuniList[0], g_MapView.kuniList[1]});
        }
        Random_Script(nullptr, 0);
        EXPECT_TRUE(done);
        EXPECT_EQ(lit.size(), 17u * 16u / 2u);
        for (uint8_t a : d.clans) {
            for (uint8_t b : d.clans) {
                if (a == b) continue;
                if (c.marriages) EXPECT_EQ(E(a, b).konin, 0);
                else EXPECT_EQ(E(a, b).kind, KANKEI_SHUKUTEKI);
            }
        }
    }
}

TEST(GaikouStep, AMessageWithoutAClanIsReportedAndCountsAsShown)
{
    DiploWorld d({100});
    g_Asserts = 0;
    const Diag_Hook old = Diag_Hook_Set(CountAsserts);
    EXPECT_EQ(Gaikou_Message_Show(GAIKOUMSG_KONNIN_END, 0, 1, d[0], 255), 1);
    Diag_Hook_Set(old);
    EXPECT_EQ(g_Asserts, 1);
}

}  // namespace
