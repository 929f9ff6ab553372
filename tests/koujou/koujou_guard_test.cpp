// The siege's guards: a castle held by its garrison alone, clanless payers, commanders without
// wits, the hiring marks read while they are rewritten, command capacities above 16 bits, a
// castle full of generals, a surrender left from an earlier siege, levy castles out of range,
// and the march after a capture.
#include "koujou_fixture.h"

#include "tables/busho_status.h"

namespace {

TEST_F(KoujouTest, GarrisonOnlyDefendersHaveNoClanAndNoGroup)
{
    g_KassenState.commanderBushoB = KASSEN_GARRISON_BUSHO;
    Unit(KSIDE_A, General(atk, 1000, home), 1000);
    Garrison(KSIDE_B, 500);
    EXPECT_EQ(Koujou_GroupSurrender_Test(0), 0);
    EXPECT_EQ(Koujou_ClanSurrender_Test(0), 0);
    EXPECT_EQ(Koujou_Busho_Clan(KASSEN_GARRISON_BUSHO), CLAN_NONE);
    // A neighbour with neither owner clan nor group matches the garrison's none.
    w.castle(side).ownerClan = -1;
    w.castle(side).ownerGroup = -1;
    EXPECT_EQ(Koujou_Offer_Possible(1), 1);
}

TEST_F(KoujouTest, AClanlessPayerIsChargedNothing)
{
    int32_t before[CLAN_COUNT];
    for (int c = 0; c < CLAN_COUNT; ++c) before[c] = w.clan(c).shikin;
    g_KassenState.commanderBushoA = KASSEN_GARRISON_BUSHO;
    Unit(KSIDE_A, General(CLAN_NONE, 5000, home), 5000);
    Unit(KSIDE_B, General(def, 1000, target), 1000);
    Koujou_Houi_Exec(0);
    Koujou_Keiryaku_Exec(0);
    Koujou_Tsukejiro_Build(0);
    for (int c = 0; c < CLAN_COUNT; ++c) EXPECT_EQ(w.clan(c).shikin, before[c]) << c;
    EXPECT_EQ(Koujou_Tsukejiro_Available(0), 0);
}

TEST_F(KoujouTest, StratagemBetweenCommandersWithoutWitsFails)
{
    int16_t a = General(atk, 1000, home), d = General(def, 1000, target);
    for (int16_t g : {a, d}) {
        w.general(g).level = 0;
        w.general(g).chibo = 0;
    }
    g_KassenState.commanderBushoA = a;
    g_KassenState.commanderBushoB = d;
    Unit(KSIDE_A, a, 1000);
    Unit(KSIDE_B, d, 1000);
    w.castle(target).hyourou = 1000000;
    Script({0, 5, 150, 0});
    Koujou_Keiryaku_Exec(0);
    EXPECT_EQ(g_CommandWork.step, 1);
    EXPECT_EQ(Random_DrawCount(), 1u);
}

TEST_F(KoujouTest, HiringMarksSurviveTheListBeingNarrowed)
{
    int16_t a = General(def, 100, target), b = General(def, 100, target), c = General(def, 100, target);
    g_RoujouList.count = 3;
    g_RoujouList.busho[0] = a;
    g_RoujouList.busho[1] = b;
    g_RoujouList.busho[2] = c;
    // The hiring list in another order: c hired, a not.
    g_CommandWork.bushoCountA = 2;
    g_CommandWork.bushoListA[0] = c;
    g_CommandWork.bushoListA[1] = a;
    g_CommandWork.marks[0] = 1;
    g_CommandWork.marks[1] = 2;
    Koujou_Roujou_Filter();
    ASSERT_EQ(g_RoujouList.count, 2);
    EXPECT_EQ(g_RoujouList.busho[0], a);
    EXPECT_EQ(g_RoujouList.busho[1], c);
    EXPECT_EQ(g_CommandWork.marks[0], 2);
    EXPECT_EQ(g_CommandWork.marks[1], 1);
}

TEST_F(KoujouTest, CommandCapacityIsComparedAtFullWidth)
{
    int16_t d = General(def, 60000, target);
    w.general(d).tosotsu = 250;
    KassenUnit& u = Unit(KSIDE_B, d, 60000);
    Koujou_Garrison_Prepare();
    // 50 x 250 x 10 = 125000 leaves 60000 soldiers their strength; its low 16 bits would not.
    EXPECT_EQ(u.strength, 60000);
    EXPECT_EQ(u.strengthStart, 60000);
    // A small capacity caps the strength, the soldiers stay.
    int16_t e = General(atk, 30000, home);
    w.general(e).tosotsu = 20;
    w.general(e).level = 0;
    KassenUnit& v = Unit(KSIDE_A, e, 30000);
    Koujou_Garrison_Prepare();
    uint8_t post = Busho_Post_Get(0, e);
    uint16_t m = post == POST_SHUKUSHOU ? 100 : post == POST_SAMURAI ? 50 : 150;
    EXPECT_EQ(v.strength, m * 20 * 10);
    EXPECT_EQ(v.strengthStart, v.strength);
    EXPECT_EQ(v.soldiers, 30000);
    // The garrison joined the defending side once per call, named after the castle.
    EXPECT_EQ(g_KassenState.unitsB[1].busho, KASSEN_GARRISON_BUSHO);
    EXPECT_EQ(g_KassenState.unitsB[1].soldiers, 500);
    EXPECT_STREQ(g_KassenState.garrisonName, "乙城城守備兵");
}

TEST_F(KoujouTest, ACastleFullOfGeneralsListsTwoHundredFiftySix)
{
    for (int i = 0; i < 300; ++i) General(def, 100, target);
    Roujou_List_Build(0);
    EXPECT_EQ(g_RoujouList.count, 256);
    EXPECT_EQ(g_KassenState.countB, 12);
    int inUnit = 0;
    for (int i = 0; i < 256; ++i) inUnit += g_RoujouList.inUnit[i];
    EXPECT_EQ(inUnit, 12);
}

TEST_F(KoujouTest, SetUpForgetsASurrenderOfAnEarlierSiege)
{
    g_CommandWork.surrenderAccepted = 1;
    g_AppState.playerClan = atk;
    Unit(KSIDE_A, General(atk, 1000, home), 1000);
    Koujou_Setup();
    EXPECT_EQ(g_CommandWork.surrenderAccepted, 0);
    g_CommandWork.surrenderAccepted = 1;
    Koujou_Auto_Setup();
    EXPECT_EQ(g_CommandWork.surrenderAccepted, 0);
}

TEST_F(KoujouTest, LevyCastlesOutOfRangeAreLeftAlone)
{
    int16_t g = General(def, 1000, target);
    w.general(g).levy[1] = {600, 100};
    w.general(g).levy[2] = {32767, 100};
    w.general(g).levy[3] = {side, 100};
    Unit(KSIDE_B, g, 1000);
    uint8_t before = w.castle(side).levyQuality;
    Koujou_Unit_Losses_Return(0, 0);
    EXPECT_EQ(w.castle(side).levyQuality, before + 6);
    // Unit numbers 12 and -1 name no unit the siege hands back: a general standing in the
    // thirteenth slot, routed and with losses, is left exactly as he is.
    int16_t h = General(def, 1000, target);
    w.general(h).levy[1] = {side, 100};
    KassenUnit& last = g_KassenState.unitsB[12];
    last = KassenUnit{};
    last.busho = h;
    last.soldiersStart = 1000;
    last.soldiers = 400;
    last.routed = 1;
    const Busho kept = w.general(h);
    const uint8_t quality = w.castle(side).levyQuality;
    const uint32_t draws = Random_DrawCount();
    Koujou_Unit_Losses_Return(0, 12);
    Koujou_Unit_Losses_Return(0, -1);
    EXPECT_EQ(std::memcmp(&kept, &w.general(h), sizeof kept), 0);
    EXPECT_EQ(w.castle(side).levyQuality, quality);
    EXPECT_EQ(Random_DrawCount(), draws);
}

TEST_F(KoujouTest, MarchAfterACaptureGoesToTheTakenCastle)
{
    g_AppState.battleSource = 2;
    g_AppState.actingClan = atk;
    w.Relation(atk, def, 1);
    w.castle(target).ownerClan = int8_t(atk);
    int16_t g[4];
    const uint16_t soldiers[4] = {100, 40, 30, 25};
    for (int i = 0; i < 4; ++i) {
        g[i] = General(atk, soldiers[i], home);
        Unit(KSIDE_A, g[i], soldiers[i]).power = 100;
    }
    Koujou_Frontier_Check();
    EXPECT_EQ(w.general(g[3]).marching, 1);
    EXPECT_EQ(w.general(g[3]).marchTarget, target);
    EXPECT_EQ(w.general(g[1]).marching, 0);
    // A group's siege (battle pass 0) sends nobody.
    w.general(g[3]).marching = 0;
    g_AppState.battleSource = 0;
    Koujou_Frontier_Check();
    EXPECT_EQ(w.general(g[3]).marching, 0);
}

// Only a general of the clan that took the castle is sent on to it: an allied clan's general
// who fought beside it would stand at a castle of another clan.
TEST_F(KoujouTest, MarchAfterACaptureSendsNoGeneralOfAnAlliedClan)
{
    g_AppState.battleSource = 2;
    g_AppState.actingClan = atk;
    w.Relation(atk, def, 1);
    w.castle(target).ownerClan = int8_t(atk);
    const uint8_t ally = w.AddClan("丁家", w.AddCastle(3, "丁城"));
    int16_t g[4];
    const uint16_t soldiers[4] = {100, 40, 30, 25};
    for (int i = 0; i < 4; ++i) {
        g[i] = General(i == 3 ? ally : atk, soldiers[i], home);
        Unit(KSIDE_A, g[i], soldiers[i]).power = 100;
    }
    Koujou_Frontier_Check();
    EXPECT_EQ(w.general(g[3]).marching, 0);
    EXPECT_EQ(w.general(g[3]).marchTarget, -1);
    EXPECT_EQ(w.general(g[2]).marching, 1);
    EXPECT_EQ(w.general(g[2]).marchTarget, target);
    EXPECT_EQ(w.general(g[1]).marching, 0);
}

} // namespace

namespace {

TEST_F(KoujouTest, DefendersHoldAgainstAMuchStrongerMarchWithTheirFewestSoldiersFirst)
{
    Shutsujin& march = g_ShutsujinTable[atk].slots[0];
    march.state = 1;
    march.targetCastle = target;
    for (int i = 0; i < 6; ++i) march.generals[march.count++] = General(atk, 20000, home);
    int16_t d[14];
    for (int i = 0; i < 14; ++i) {
        d[i] = General(def, uint16_t(1000 - 10 * i), target);
        w.general(d[i]).post = uint8_t(i % 4);
    }
    w.clan(def).shikin = 100000;
    g_AppState.battleSource = 2;
    EXPECT_EQ(Kassen_Kind_Decide(atk, 0, target), 12);
    EXPECT_EQ(g_KassenState.kassenKind, KASSENKIND_SIEGE);
    const Shutsujin& roster = g_ShutsujinTable[102].slots[64];
    ASSERT_EQ(roster.count, 12);
    for (int i = 1; i < 12; ++i)
        EXPECT_LE(w.general(roster.generals[i - 1]).heishi, w.general(roster.generals[i]).heishi);
    EXPECT_EQ(roster.targetCastle, target);
    // All fourteen are placed for the turn, the two left out too.
    for (int16_t g : d) EXPECT_EQ(w.general(g).assigned, 1);
}

} // namespace

namespace {

TEST_F(KoujouTest, SecondImpulseOffersNoCastleOfAClanTiedToThePlayerAsAllyLeaderOrVassal)
{
    // The player has taken the target; its road neighbours are held by clans in every tie.
    g_AppState.playerClan = atk;
    w.Own(target, atk);
    struct Tie {
        uint8_t kind;
        bool offered;
    };
    const Tie ties[] = {{KANKEI_NASHI, true},    {KANKEI_FUSEN, true},   {KANKEI_GUNJI, false},
                        {KANKEI_MEISHU, false},  {KANKEI_JUUZOKU, false}, {KANKEI_SHINJUU, false},
                        {KANKEI_SHUSUJI, false}};
    // Six castles of clans of their own next door, and the defender's castle beyond.
    int16_t castles[7];
    for (int i = 0; i < 6; ++i) {
        castles[i] = w.AddCastle(3, "隣城");
        w.Road(target, castles[i]);
        uint8_t clan = w.AddClan("隣家", castles[i]);
        w.Relation(atk, clan, ties[i].kind);
    }
    castles[6] = side;
    w.Relation(atk, def, ties[6].kind);
    Koujou_Impulse_Castles_Build(target);
    const KassenState& ks = g_KassenState;
    for (int i = 0; i < 7; ++i) {
        bool listed = false;
        for (int k = 0; k < ks.koujouListCount; ++k) listed = listed || ks.koujouList[k] == castles[i];
        EXPECT_EQ(listed, ties[i].offered) << "tie " << int(ties[i].kind);
    }
    // The castle the march came from is the player's: never offered.
    for (int k = 0; k < ks.koujouListCount; ++k) EXPECT_NE(ks.koujouList[k], home);
}

} // namespace
