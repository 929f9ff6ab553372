// An uprising's attack: the siege score against the player's castle, the automatic siege
// against a computer clan's castle, the fall and its damage with scripted draws, the battle
// entry taken and given back, and the attack that finds no entry free.
#include <gtest/gtest.h>

#include "harness/report_hook.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "senryaku_fixture.h"
#include "tables/game_tables.h"
#include "tables/random.h"

// The siege's answers are set by each test through these wrappers (link options).
namespace {
int g_score = 0;
uint8_t g_chosenKind = KASSENKIND_FIELD;
int16_t g_autoNewGroup = -2;  // -2: the automatic siege leaves the castle alone
int g_autoRuns = 0;
int16_t g_entrySeen = -1;
}  // namespace

extern "C" int __wrap__Z19Ikki_Koujou_Resolvehss(uint8_t, int16_t, int16_t)
{
    return g_score;
}
extern "C" int __wrap__Z23Kassen_Kind_DecideGroupsss(int16_t, int16_t entry, int16_t)
{
    g_entrySeen = entry;
    g_KassenState.kassenKind = g_chosenKind;
    return 0;
}
extern "C" int __wrap__Z15Koujou_Auto_Runv()
{
    ++g_autoRuns;
    const int16_t c = g_KassenState.castle;
    if (g_autoNewGroup != -2 && Siro_IsValid(c)) g_Siro[c].ownerGroup = g_autoNewGroup;
    return 1;
}

namespace {

struct Uprising : ::testing::Test {
    SenryakuWorld s;
    int16_t leader = -1, resident = -1, templeHead = -1, group = -1;

    void SetUp() override
    {
        g_score = 0;
        g_chosenKind = KASSENKIND_FIELD;
        g_autoNewGroup = -2;
        g_autoRuns = 0;
        g_entrySeen = -1;
        g_MapView.kuni = 64;  // no province map shown
        // Uprising leaders are the last hundred generals.
        const int16_t made = s.w.AddGeneral(CLAN_NONE, "一", "揆");
        leader = 2950;
        g_Busho[leader] = g_Busho[made];
        g_Busho[made].appeared = 0;
        s.w.general(leader).special = 3;
        group = s.w.AddGroup(GROUPKIND_GOUZOKU, "一揆衆", leader);
        s.w.general(leader).group = group;
        resident = s.General(s.front);
        s.w.general(resident).homeCastle = s.front;
        Siro& c = g_Siro[s.front];
        c.level = 4;
        c.joukamachi = 1000;
        c.chian = 50;
        c.shuukaku = 100;
        c.nouhei = 800;
        c.kakomi = 2;
        c.kakomiClan = static_cast<int8_t>(s.enemy);
        g_AppState.step = 7;
        g_AppState.subStep = 3;
        Random_Script(nullptr, 0);
    }
};

TEST_F(Uprising, APlayersCastleAboveTheScoreHolds)
{
    g_score = 3;
    const Siro before = g_Siro[s.front];
    EXPECT_EQ(Ikki_Kougeki_Run(s.front, leader), 0);
    EXPECT_EQ(g_Siro[s.front].ownerClan, s.player);
    EXPECT_EQ(g_Siro[s.front].joukamachi, before.joukamachi);
    EXPECT_EQ(g_Siro[s.front].level, 4);
    EXPECT_EQ(g_AppState.step, 7) << "the update phase's step is put back";
    EXPECT_EQ(g_AppState.subStep, 3);
    EXPECT_EQ(g_KassenEntryTable[0].attacker.state, 255) << "the entry is free again";
    EXPECT_EQ(g_KassenEntryTable[0].attacker.playerDefends, 1);
    EXPECT_EQ(g_KassenState.uprising, 0);
}

TEST_F(Uprising, APeasantUprisingTakesThePlayersCastleAndDamagesIt)
{
    g_score = 4;  // reaches the level
    // Town 900 - 100 = 800 per mille, harvest 100 - 0 = 100 per mille.
    const int draws[] = {100, 0};
    Random_Script(draws, 2);
    EXPECT_EQ(Ikki_Kougeki_Run(s.front, leader), 1);
    const Siro& c = g_Siro[s.front];
    EXPECT_EQ(static_cast<uint8_t>(c.ownerClan), 255);
    EXPECT_EQ(c.ownerGroup, group);
    EXPECT_EQ(c.lord, leader);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.joukamachi, 800);
    EXPECT_EQ(c.shuukaku, 10);
    EXPECT_EQ(c.chian, 40);
    EXPECT_EQ(c.nouhei, 0);
    EXPECT_EQ(c.kakomi, 0);
    EXPECT_EQ(c.kakomiClan, -1);
    EXPECT_EQ(c.lordClass, -1);
    EXPECT_EQ(g_Busho[leader].homeCastle, s.front) << "the leader lives in the castle he took";
}

TEST_F(Uprising, TheTemplesFollowersTakeTheCastleForTheTemple)
{
    const int16_t temple = s.w.AddCastle(3, "寺");
    s.w.AddClan("本願", temple, CLAN_HONGANJI);
    templeHead = g_Daimyouke[CLAN_HONGANJI].toushu;
    s.w.general(leader).special = 4;
    g_score = 9;
    const int draws[] = {0, 100};  // the most damage: town 900, harvest nothing
    Random_Script(draws, 2);
    EXPECT_EQ(Ikki_Kougeki_Run(s.front, leader), 1);
    const Siro& c = g_Siro[s.front];
    EXPECT_EQ(c.ownerClan, CLAN_HONGANJI);
    EXPECT_EQ(c.ownerGroup, -1);
    EXPECT_EQ(c.lord, templeHead);
    EXPECT_EQ(c.joukamachi, 900);
    EXPECT_EQ(c.shuukaku, 0);
}

TEST_F(Uprising, AComputerClansCastleIsBesiegedWhateverTheDefendersChoose)
{
    g_chosenKind = KASSENKIND_FIELD;
    EXPECT_EQ(Ikki_Kougeki_Run(s.enemyCastle, leader), 0) << "the siege left the castle as it was";
    EXPECT_EQ(g_autoRuns, 1);
    EXPECT_EQ(g_KassenState.kassenKind, KASSENKIND_SIEGE);
    EXPECT_EQ(g_entrySeen, 0);
    EXPECT_EQ(g_KassenState.clanAtk, 255);
    EXPECT_EQ(g_KassenState.clanDef, s.enemy);
    EXPECT_EQ(g_KassenEntryTable[0].attacker.playerDefends, 0);
    EXPECT_EQ(g_AppState.battleIndex, 0);

    g_autoNewGroup = 5;  // the siege hands the castle to a group
    EXPECT_EQ(Ikki_Kougeki_Run(s.enemyCastle, leader), 1);
}

// A castle that a group holds without a clan: repelling the uprising leaves it as it was and
// is reported as held; only a change of holder is reported as a capture.
TEST_F(Uprising, AGroupHeldCastleThatHoldsIsNotReportedTaken)
{
    const int16_t holder = s.w.AddGroup(GROUPKIND_GOUZOKU, "国衆", s.General(s.enemyCastle));
    Siro& c = g_Siro[s.enemyCastle];
    c.ownerClan = -1;
    c.ownerGroup = holder;
    struct Case {
        int16_t groupAfter;  // -2: the siege leaves the castle alone
        int taken;
    } cases[] = {{-2, 0}, {holder, 0}, {group, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.groupAfter);
        c.ownerClan = -1;
        c.ownerGroup = holder;
        g_autoNewGroup = k.groupAfter;
        EXPECT_EQ(Ikki_Kougeki_Run(s.enemyCastle, leader), k.taken);
        EXPECT_EQ(g_KassenState.clanDef, CLAN_NONE);
        EXPECT_EQ(g_KassenState.groupDef, holder);
    }
}

TEST_F(Uprising, WithNoEntryFreeTheAttackIsNotFought)
{
    for (KassenEntry& e : g_KassenEntryTable) e.attacker.state = 1;
    g_score = 100;
    {
        harness::ExpectReport full("no free battle entry for an uprising");
        EXPECT_EQ(Ikki_Kougeki_Run(s.front, leader), 0);
    }
    EXPECT_EQ(g_Siro[s.front].ownerClan, s.player);
    EXPECT_EQ(g_AppState.step, 7);
    for (KassenEntry& e : g_KassenEntryTable) e.attacker.state = 255;
}

TEST_F(Uprising, NoCastleNoAttack)
{
    EXPECT_EQ(Ikki_Kougeki_Run(-1, leader), 0);
    EXPECT_EQ(g_KassenEntryTable[0].attacker.state, 255);
}

}  // namespace
