// The diplomacy rules on a small world: costs by level and verb, the executor's order of
// effect and charges, the envoy gain, the judgements' fixed scores, the peace outcome table,
// the province transfer's needs and the computer clans' answers.
#include <array>
#include <cstring>

#include "gaikou_fixture.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "gaikou/gaikou_text.h"

namespace {

using Rules = GaikouWorld;

TEST_F(Rules, CostsFollowTheLevelsAndTheVerb)
{
    struct Case {
        uint8_t id, actorLevel, targetLevel, target;
        int32_t money;
        int16_t cp;
    };
    const Case cases[] = {
        {3, 4, 1, 101, 750, 1},   // 使者派遣 toward the Honganji: S[a] + 250 whatever its level
        {4, 4, 2, 0, 650, 1},     // 婚姻 toward a 守護代: S[a] + S[b]
        {1, 4, 4, 0, 2000, 2},    // 和議: 2(S[a] + S[b])
        {5, 0, 6, 0, 15300, 2},   // 不戦同盟: 3(L[a] + L[b])
        {10, 3, 3, 0, 4000, 3},   // 軍事同盟: 4(L[a] + L[b])
        {6, 2, 1, 0, 500, 3},     // 従属要求: L[a] + L[b]
        {7, 2, 1, 0, 1000, 2},    // 被従属: 2(L[a] + L[b])
        {24, 6, 6, 0, 10, 2},     // 従属解消: 10 at every level
        {13, 6, 6, 0, 0, 1},      // 同盟解消
        {21, 6, 6, 0, 0, 1},      // 独立
        {28, 6, 6, 0, 0, 5},      // 国替え
        {25, 1, 0, 0, 900, 3},    // 臣従要求: 3(L[a] + L[b])
    };
    for (const Case& k : cases) {
        w.clan(a).level = k.actorLevel;
        const uint8_t target = k.target == 101 ? 101 : b;
        w.clan(target).level = k.targetLevel;
        Act(a, target);
        Gaikou_Cost_Set(k.id);
        EXPECT_EQ(k.money, int(g_ListWidget.amount)) << "id " << int(k.id);
        EXPECT_EQ(k.cp, int(g_CommandWork.cpCost)) << "id " << int(k.id);
    }
}

TEST_F(Rules, GeneralPeaceCostsOneShareMorePerMilitaryAlly)
{
    Act(a, b);
    Gaikou_Cost_Set(2);
    EXPECT_EQ(2 * (500 + 500), int(g_ListWidget.amount));
    EXPECT_EQ(2, int(g_CommandWork.cpCost));
    w.Relation(a, c, 3);
    Gaikou_Cost_Set(2);
    EXPECT_EQ(3 * (500 + 500), int(g_ListWidget.amount));
    EXPECT_EQ(3, int(g_CommandWork.cpCost));
}

TEST_F(Rules, GroupFamiliesUseTheirOwnTables)
{
    w.clan(a).level = 2;
    Act(a, b);
    Gouzoku_Cost_Set(37);
    EXPECT_EQ(2 * 30, int(g_ListWidget.amount));
    g_CommandWork.clanChoice = b;
    w.clan(b).level = 5;
    Gouzoku_Cost_Set(38);
    EXPECT_EQ(2 * (30 + 200), int(g_ListWidget.amount));
    g_CommandWork.clanChoice = 200;  // no clan: no money
    Gouzoku_Cost_Set(38);
    EXPECT_EQ(0, int(g_ListWidget.amount));
    Tozama_Cost_Set(39);
    EXPECT_EQ(150 + 5, int(g_ListWidget.amount));
    Gouzoku_Cost_Set(36);
    EXPECT_EQ(150 + 10, int(g_ListWidget.amount));
    Honganji_Cost_Set(45);
    EXPECT_EQ(4 * 150 + 400, int(g_ListWidget.amount));
    Bakufu_Cost_Set(53);
    EXPECT_EQ(5 * (300 + 100), int(g_ListWidget.amount));
}

TEST_F(Rules, EnvoyRaisesBothRelationsAndIsChargedAfterwards)
{
    Random_Seed(7);
    E(a, b).kankei = E(b, a).kankei = 100;
    w.clan(a).cp = 1;
    w.clan(a).shikin = 600;  // less than S[a] + S[b] = 1000: funds stop at 0
    g_AppState.subStep = 3;
    Gaikou_Command_Exec();
    const int gain = E(a, b).kankei - 100;
    EXPECT_GE(gain, 1);
    EXPECT_LE(gain, 20);
    EXPECT_EQ(int(E(a, b).kankei), int(E(b, a).kankei));
    EXPECT_EQ(1, int(E(a, b).shinkou));
    EXPECT_EQ(1, int(E(b, a).shinkou));
    EXPECT_EQ(0, int(w.clan(a).cp));
    EXPECT_EQ(0, int(w.clan(a).shikin));
    EXPECT_EQ(1, int(w.general(envoy).acted));
    EXPECT_EQ(1, int(w.clan(b).approached));
}

TEST_F(Rules, EnvoyGainIsHeldWithinOneAndTwenty)
{
    // 政治 250 twice with standing 5 and repute 20: E = 625, a gain of 10..20.
    w.general(envoy).seiji = 250;
    w.general(w.clan(a).toushu).seiji = 250;
    w.clan(a).repBase = 5;
    w.clan(a).repBonus = 20;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Random_Seed(seed);
        E(a, b).kankei = E(b, a).kankei = 0;
        Gaikou_Shisha_Apply(0);
        EXPECT_GE(int(E(a, b).kankei), 10);
        EXPECT_LE(int(E(a, b).kankei), 20);
    }
    // 政治 10 (level 0) and nothing else: E = 20, a gain of 1 at every roll.
    w.general(envoy).seiji = 10;
    w.general(envoy).level = 0;
    w.general(w.clan(a).toushu).seiji = 10;
    w.general(w.clan(a).toushu).level = 0;
    w.clan(a).repBase = w.clan(a).repBonus = 0;
    E(a, b).kankei = E(b, a).kankei = 0;
    Gaikou_Shisha_Apply(0);
    EXPECT_EQ(1, int(E(a, b).kankei));
}

TEST_F(Rules, MeishuHenkouChargesTheFormerLeaderAfterASuccess)
{
    // b is led by c; after a successful change the former leader is read from the work area.
    w.Relation(c, b, 5);
    w.clan(c).level = 6;
    Act(a, b);
    Gaikou_Cost_Set(34);
    EXPECT_EQ(1000 + 1000 + 5000, int(g_ListWidget.amount));
    w.Relation(a, b, 5);
    E(c, b).kind = E(b, c).kind = 0;
    g_CommandWork.choiceByte = c;
    Gaikou_Cost_Set(34);
    EXPECT_EQ(1000 + 1000 + 5000, int(g_ListWidget.amount));
    E(a, b).kind = E(b, a).kind = 0;  // no leader at all: no money, still 3 CP
    Gaikou_Cost_Set(34);
    EXPECT_EQ(0, int(g_ListWidget.amount));
    EXPECT_EQ(3, int(g_CommandWork.cpCost));
}

TEST_F(Rules, FixedJudgementScoresDecideWithoutDrawing)
{
    // Equal stocks (R = 1): the peace score is E + 10(kankei + W - onnen) against 1500.
    w.castle(castleA).hatamotoBase = 1000;
    w.castle(castleB).hatamotoBase = 1000;
    Act(a, b);
    E(a, b).kankei = 130;  // E = 50 + 50 + 0 = 100; score 100 + 1300 = 1400 < 1500
    Random_DrawCount_Reset();
    EXPECT_EQ(0, Gaikou_Wagi_Judge(0));
    E(a, b).kankei = 141;  // 100 + 1410 = 1510 > 1500
    EXPECT_EQ(1, Gaikou_Wagi_Judge(0));
    // A target with the larger stock truncates R to 0: never.
    w.castle(castleB).hatamotoBase = 1001;
    EXPECT_EQ(0, Gaikou_Wagi_Judge(0));
    w.castle(castleB).hatamotoBase = 1000;
    // Pact: the bonus of 20 for the best-liked clan.
    E(a, b).kankei = 125;  // 100 + 10 × (125 + 20) = 1550 > 1500
    EXPECT_EQ(1, Gaikou_FusenDoumei_Judge(0));
    E(a, c).kankei = 200;  // no longer the best-liked: 1350
    EXPECT_EQ(0, Gaikou_FusenDoumei_Judge(0));
    // Alliance: -10 when the target already has a military ally.
    w.Relation(b, c, 3);
    EXPECT_EQ(-10, Gaikou_GunjiDoumei_Bonus(a, b));
    // Subordination demand: X + Y - 3000 against 3750.
    E(a, b).kankei = 250;
    EXPECT_EQ(0, Gaikou_JuuzokuYoukyuu_Judge(0));
    // Vassalage demand with a far stronger actor: 500 × ratio dominates.
    w.castle(castleA).kokudaka = 200000;
    E(a, b).kankei = 0;
    EXPECT_EQ(1, Gaikou_ShinjuuYoukyuu_Judge(0));
    EXPECT_EQ(0u, Random_DrawCount());  // flag 0 draws nothing
}

TEST_F(Rules, PeaceOutcomesAgainstAFarStrongerTargetWithKin)
{
    w.castle(castleB).kokudaka = 40000;  // r = 400 > 300
    w.clan(a).marriageKin = 2;
    std::array<int, 4> counts{};
    Random_Seed(12345);
    for (int i = 0; i < 10000; ++i) {
        g_CommandWork.resultWord = 1;
        g_AppState.playerClan = 255;  // not the player: the caller's result is used
        Gaikou_WagiOutcome_Draw(a, b);
        ++counts[g_CommandWork.resultWord & 3];
    }
    EXPECT_EQ(0, counts[1]);
    EXPECT_NEAR(6000, counts[2], 250);
    EXPECT_NEAR(4000, counts[3], 250);
    // Without kin every success is a subordination.
    w.clan(a).marriageKin = 0;
    g_CommandWork.resultWord = 1;
    Gaikou_WagiOutcome_Draw(a, b);
    EXPECT_EQ(2, int(g_CommandWork.resultWord));
}

TEST_F(Rules, PeaceAsSubordinateDropsTheActorsLinksAndMarriagePeaceMakesPacts)
{
    w.Relation(a, c, 3);
    Act(a, b);
    w.Relation(a, b, 1);
    g_AppState.playerClan = 255;
    g_CommandWork.resultWord = 3;
    Gaikou_Wagi_Apply();
    EXPECT_EQ(0, int(E(a, b).kind));
    EXPECT_EQ(2, int(E(a, c).kind));
    EXPECT_EQ(2, int(E(c, a).kind));
    EXPECT_EQ(1, int(E(a, b).konin));
    EXPECT_GE(int(E(a, b).turns), 20);
    w.Relation(a, b, 1);
    g_CommandWork.resultWord = 2;
    Gaikou_Wagi_Apply();
    EXPECT_EQ(4, int(E(a, b).kind));
    EXPECT_EQ(5, int(E(b, a).kind));
    EXPECT_EQ(0, int(E(a, c).kind));
}

TEST_F(Rules, SubordinationOfferedAgainstTheLeadersPartnerIsRefused)
{
    w.Relation(c, a, 5);  // c leads a
    Act(a, b);
    w.Relation(c, b, 1);
    EXPECT_EQ(1, Gaikou_HiJuuzoku_Judge(b));  // the leader is at war with b
    w.Relation(c, b, 2);
    EXPECT_EQ(0, Gaikou_HiJuuzoku_Judge(b));
    E(c, a).kind = E(a, c).kind = 0;
    EXPECT_EQ(1, Gaikou_HiJuuzoku_Judge(b));  // no leader
}

TEST_F(Rules, ProvinceTransferNeedsRoundUpAndStayWithinEightyPercent)
{
    // Whatever the vassal's 石高 and the envoy's 政治, a multiple of 1000 within 80 % rounded up.
    const int32_t kokus[] = {1, 999, 10000, 12345, 777777};
    for (int32_t koku : kokus) {
        for (uint8_t seiji : {uint8_t(0), uint8_t(50), uint8_t(250)}) {
            w.castle(castleB).kokudaka = koku;
            w.general(envoy).seiji = seiji;
            const uint32_t need = Kunigae_Cost_Get(b, envoy);
            EXPECT_EQ(0u, need % 1000) << koku;
            EXPECT_LE(need, static_cast<uint32_t>(koku) * 80 / 100 + 999) << koku;
        }
    }
    w.castle(castleB).kokudaka = 10000;
    w.general(envoy).seiji = 50;
    EXPECT_EQ(8000u, Kunigae_Cost_Get(b, envoy));
    w.castle(castleB).kokudaka = 12345;
    w.general(envoy).seiji = 250;
    EXPECT_EQ(10000u, Kunigae_Cost_Get(b, envoy));
    w.castle(castleB).kokudaka = 1;
    EXPECT_EQ(0u, Kunigae_Cost_Get(b, envoy));
    // Castles to give: one for each lord castle and one more.
    EXPECT_EQ(1, Kunigae_SiroLimit_Get(b));
}

TEST_F(Rules, ShogunatePostsRaiseReputeModulo256UpToTheCap)
{
    w.clan(101).gone = 1;
    g_Daimyouke[100].gone = 0;
    Act(a, 100);
    w.clan(a).bakufuPost = 1;
    w.clan(a).bakufuFavor = 1000;
    w.clan(a).repBonus = 0;
    Bakufu_Shisha_Apply();
    EXPECT_EQ(2, int(w.clan(a).bakufuPost));
    EXPECT_EQ(20, int(w.clan(a).repBonus));  // 1001 mod 256 = 233, capped at 20
    EXPECT_EQ(1, int(g_CommandWork.resultWord));
    // First reaching 500 at 511: only 0 (512 mod 256) repute more.
    w.clan(a).bakufuPost = 0;
    w.clan(a).bakufuFavor = 495;
    w.clan(a).repBonus = 0;
    w.general(envoy).seiji = 250;
    Random_Seed(3);
    Bakufu_Shisha_Apply();
    EXPECT_EQ(1, int(w.clan(a).bakufuPost));
    EXPECT_EQ((int(w.clan(a).bakufuFavor) + 1) % 256 > 20 ? 20 : (int(w.clan(a).bakufuFavor) + 1) % 256, int(w.clan(a).repBonus));
}

TEST_F(Rules, ComputerAnswersFollowTheirRules)
{
    // Terms 2: proposer 1000, other 1500 → threshold 50.
    w.castle(castleA).kokudaka = 1000;
    w.castle(castleB).kokudaka = 1500;
    const int scripted[] = {49, 50};
    Random_Script(scripted, 2);
    EXPECT_EQ(1, Ai_Answer_Decide(2, a, b));
    EXPECT_EQ(0, Ai_Answer_Decide(2, a, b));
    EXPECT_EQ(0, Ai_Answer_Decide(2, b, a));  // toward a weaker clan never
    EXPECT_EQ(1, Ai_Answer_Decide(1, a, b));
    EXPECT_EQ(0, Ai_Answer_Decide(0, a, b));
    EXPECT_EQ(0, Ai_Answer_Decide(9, a, b));
    // Marriage without relation: value − grudge must exceed 50; the asked below twice the asker.
    E(a, b).kankei = 120;
    E(a, b).onnen = 69;
    w.castle(castleA).kokudaka = 1000;
    w.castle(castleB).kokudaka = 1999;
    EXPECT_EQ(1, Ai_Marriage_Accept(a, b));
    w.castle(castleB).kokudaka = 2000;
    EXPECT_EQ(0, Ai_Marriage_Accept(a, b));
    E(a, b).kind = 1;
    EXPECT_EQ(0, Ai_Marriage_Accept(a, b));
    E(a, 101).kind = 2;
    EXPECT_EQ(0, Ai_Marriage_Accept(a, 101));
    E(a, 101).kind = 3;
    EXPECT_EQ(1, Ai_Marriage_Accept(a, 101));
}

TEST_F(Rules, SubordinationTowardAFarStrongerClanIsAlwaysTaken)
{
    // Proposer 1 against 30,000,000: the threshold of about three thousand million percent is
    // beyond any 32-bit signed figure and must still be taken; 50,000,000 makes the 32-bit
    // product wrap, and the threshold of the wrapped product is still far above 99.
    w.castle(castleA).kokudaka = 1;
    for (int32_t other : {30000000, 50000000}) {
        w.castle(castleB).kokudaka = other;
        const int scripted[] = {99};
        Random_Script(scripted, 1);
        EXPECT_EQ(1, Ai_Answer_Decide(2, a, b)) << other;
    }
    Random_Script(nullptr, 0);
}

TEST_F(Rules, CoolingSetsBothValuesFromTheFirstSide)
{
    E(a, b).kankei = 100;
    E(b, a).kankei = 30;
    E(a, b).onnen = 245;
    Gaikou_Relation_Cool(a, b);
    EXPECT_GE(int(E(a, b).kankei), 80);
    EXPECT_LE(int(E(a, b).kankei), 99);
    EXPECT_EQ(int(E(a, b).kankei), int(E(b, a).kankei));
    EXPECT_EQ(250, int(E(a, b).onnen));
    EXPECT_EQ(10, int(E(b, a).onnen));
    // The camp cooling also cools b's own allies and a.
    w.Relation(b, c, 3);
    E(b, c).kankei = E(c, b).kankei = 100;
    Gaikou_AllyRelation_Cool(a, b);
    EXPECT_LE(int(E(b, c).kankei), 99);
    EXPECT_EQ(10, int(E(b, c).onnen));
}

TEST_F(Rules, TurnFlagsClearEveryMark)
{
    w.clan(b).approached = 1;
    w.general(envoy).acted = 1;
    w.sys().chouteiUsed = 1;
    g_BushoGroup[5].acted = 1;
    Gaikou_TurnFlags_Clear();
    EXPECT_EQ(0, int(w.clan(b).approached));
    EXPECT_EQ(0, int(w.general(envoy).acted));
    EXPECT_EQ(0, int(w.sys().chouteiUsed));
    EXPECT_EQ(0, int(g_BushoGroup[5].acted));
}

TEST_F(Rules, MendedEdges)
{
    // An unknown command id is not available.
    EXPECT_EQ(0, Gaikou_Command_Available(60));
    // A cease-fire recommendation by a clan without castle value answers 0 without dividing.
    w.castle(castleA).kokudaka = 0;
    Act(a, b);
    EXPECT_EQ(0, Choutei_Teisen_Judge(0));
    EXPECT_EQ(0, Choutei_Teisen_Judge(1));
    // A weaker actor cannot make a group its outside vassal whatever the signs (K <= 0).
    const int16_t head = w.AddGeneral(255, "豪族", "頭");
    const int16_t g = w.AddGroup(4, "豪", head);
    g_BushoGroup[g].kankei[0] = GroupClanSlot{a, 0, 0, 250};
    g_CommandWork.siroListB[0] = g;
    g_CommandWork.siroRowB = 0;
    w.general(envoy).seiji = 0;
    w.general(envoy).level = 0;
    EXPECT_EQ(0, Gouzoku_Tozamaka_Judge(0));
    // The thumb stops of a list longer than 2000 rows stay within the widget.
    Gaikou_ThumbStops_Fill(3000);
    EXPECT_EQ(320, int(g_ListWidget.thumbPos[0]));
}

TEST_F(Rules, TransferWithoutTheMainCastleInListBKeepsTheList)
{
    const int16_t extra = w.AddCastle(2, "丁城");
    w.Own(extra, a, w.clan(a).toushu);
    g_CommandWork.siroListB[0] = extra;
    g_CommandWork.siroListB[1] = -1;
    g_CommandWork.siroCountB = 1;
    g_CommandWork.targetChoice = castleA;  // not in list B
    Act(a, b);
    w.Relation(a, b, 6);
    Gaikou_Kunigae_Apply();
    EXPECT_EQ(1, int(g_CommandWork.siroCountB));
    EXPECT_EQ(b, static_cast<uint8_t>(int(w.castle(extra).ownerClan)));
    EXPECT_GE(int(w.clan(b).kunigaeWait), 30);
}

}  // namespace

namespace {

// Numbers out of range in the records (a save file's relation kinds, titles, clans) read as
// エラー or none, and nothing is indexed past its table.
TEST_F(Rules, OutOfRangeNumbersReadSafely)
{
    uint8_t r = 0, g = 0, bl = 0;
    EXPECT_STREQ("エラー", Gaikou_KankeiWord_Get(9, &r, &g, &bl));
    EXPECT_EQ(255, r);
    EXPECT_EQ(255, g);
    EXPECT_EQ(0, bl);
    EXPECT_STREQ("宿敵", Gaikou_KankeiWord_Get(8, &r, &g, &bl));
    // A target beyond the clans is priced as clan 0; a title beyond the table as title 0.
    w.clan(0).level = 4;
    Act(a, 200);
    Gaikou_Cost_Set(3);
    EXPECT_EQ(500 + 500, int(g_ListWidget.amount));
    g_Kans[0].donation = 7000;
    g_Kans[0].needCp = 14;
    g_CommandWork.clanChoice = 200;
    Choutei_Cost_Set(48);
    EXPECT_EQ(7000, int(g_ListWidget.amount));
    EXPECT_EQ(14, int(g_CommandWork.cpCost));
    // Effects toward a clan beyond the table change no record.
    E(a, b).kankei = 40;
    Act(a, 200);
    Gaikou_Shisha_Apply(0);
    Gaikou_DoumeiKaishou_Apply();
    EXPECT_EQ(40, int(E(a, b).kankei));
    // A general's title beyond the table reads as the lowest level.
    EXPECT_EQ(18, Kans_Level_Get(150));
    EXPECT_EQ(18, Kans_Level_Get(-5));
}

}  // namespace

#include <filesystem>

#include "tables/scenario_load.h"

namespace {

// The court titles of scenario 1 as the build wrote them: the lookup by level and the titles
// offered to a head under each aim.
TEST(CourtTitles, RealTitlesByLevelAndAim)
{
    namespace fs = std::filesystem;
    const fs::path from = fs::path(ORV3_GAME_DIR) / "twus1";
    if (!fs::exists(from / "kans.dat")) GTEST_SKIP() << "no built scenario";
    FixtureWorld w;
    TempGameDir game;
    fs::copy(from, game.File("twus1"));
    ASSERT_EQ(1, Scenario_Folder_Load(1)) << Scenario_Load_Error();
    EXPECT_EQ(0, Kans_Level_Find(0));  // titles 0..2 stand at level 0
    EXPECT_EQ(92, Kans_Level_Find(18));
    // A head with a level-12 title, a clan that qualifies for everything.
    uint8_t clan = 255;
    for (uint8_t c = 0; c < 99 && clan == 255; ++c) {
        if (g_Daimyouke[c].gone != 1 && g_Daimyouke[c].toushu >= 0) clan = c;
    }
    ASSERT_NE(255, clan);
    Daimyouke& d = g_Daimyouke[clan];
    const int16_t head = d.toushu;
    g_Busho[head].kanshoku = 25;  // level 12
    d.chouteiFavor = 1000;
    d.shikin = 100000000;
    d.cp = 255;
    for (Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) == clan) s.kokudaka = 100000000;
    }
    int16_t titles[100];
    g_SysData.victoryAim = 0;  // 征夷大将軍: from level 11 through the next title's level 11
    int32_t n = Choutei_TitleChoice_List(head, titles);
    ASSERT_GT(n, 0);
    EXPECT_EQ(19, titles[0]);
    EXPECT_EQ(24, titles[n - 1]);
    g_SysData.victoryAim = 1;  // 関白: from level 0
    n = Choutei_TitleChoice_List(head, titles);
    ASSERT_GT(n, 0);
    EXPECT_EQ(2, titles[0]);
    EXPECT_EQ(24, titles[n - 1]);
    // A head at level 11 under the 征夷大将軍 aim is offered nothing more.
    g_SysData.victoryAim = 0;
    g_Busho[head].kanshoku = 19;
    EXPECT_EQ(255, Choutei_NextTitle_Get(head));
}

}  // namespace

namespace {

TEST_F(Rules, HereditaryCpGrowsWithTheGroupAndStopsAt255)
{
    const int16_t head = w.AddGeneral(a, "外様", "頭");
    const int16_t g = w.AddGroup(3, "外", head, a);
    g_CommandWork.siroListB[0] = g;
    g_CommandWork.siroRowB = 0;
    Act(a, b);
    Tozama_Cost_Set(40);
    EXPECT_EQ(2, int(g_CommandWork.cpCost));  // the head and one more
    EXPECT_EQ(2 * 1000, int(g_ListWidget.amount));
    for (int i = 0; i < 300; ++i) w.general(w.AddGeneral(a, "外様", "衆")).group = g;
    Tozama_Cost_Set(40);
    EXPECT_EQ(255, int(g_CommandWork.cpCost));
}

}  // namespace

namespace {

TEST_F(Rules, IndependenceMakesFriendsWithTheFormerLeadersEnemies)
{
    w.Relation(b, a, 5);  // b leads a
    E(a, b).konin = E(b, a).konin = 1;
    w.clan(a).repBonus = 10;
    w.Relation(b, c, 1);
    E(a, c).kankei = 10;
    Act(a, b);
    Random_Seed(5);
    Gaikou_Dokuritsu_Apply();
    EXPECT_EQ(0, int(E(a, b).kind));
    EXPECT_EQ(0, int(E(b, a).kind));
    EXPECT_EQ(0, int(E(a, b).konin));
    EXPECT_LE(int(w.clan(a).repBonus), 9);
    EXPECT_GE(int(E(a, c).kankei), 50);
    EXPECT_EQ(int(E(a, c).kankei), int(E(c, a).kankei));
    EXPECT_EQ(10, int(E(a, c).shinkou));
}

TEST_F(Rules, ExpulsionFreesTheGroupsCastlesAndMembers)
{
    const int16_t head = w.AddGeneral(a, "外様", "頭");
    const int16_t g = w.AddGroup(3, "外", head, a);
    const int16_t fort = w.AddCastle(2, "外城");
    w.Own(fort, a, head, g);
    g_CommandWork.siroListB[0] = g;
    g_CommandWork.siroRowB = 0;
    Act(a, b);
    Tozama_Tsuihou_Apply();
    EXPECT_EQ(4, int(g_BushoGroup[g].kind));
    EXPECT_EQ(255, static_cast<uint8_t>(g_BushoGroup[g].masterClan));
    EXPECT_EQ(255, static_cast<uint8_t>(w.castle(fort).ownerClan));
    EXPECT_EQ(5, int(w.castle(fort).lordClass));
    EXPECT_EQ(255, static_cast<uint8_t>(w.general(head).clan));
    EXPECT_EQ(100, int(g_BushoGroup[g].kankei[0].onnen));
    EXPECT_EQ(20, int(g_BushoGroup[g].kankei[0].kankei));
}

TEST_F(Rules, EncirclementSetsTheStrongerClansAgainstTheTarget)
{
    // c holds more than half of b's power and had a pact with b: the pact ends.
    w.Relation(b, c, 2);
    g_Daimyouke[100].gone = 0;
    Act(a, b);
    g_AppState.playerClan = 255;  // a computer actor applies without judging
    Bakufu_Houimou_Apply();
    EXPECT_EQ(0, int(E(b, c).kind));
    EXPECT_GE(int(w.sys().houimouTurns), 18);
    EXPECT_LE(int(w.sys().houimouTurns), 30);
    Bakufu_Houimou_Apply();  // now without relation: war
    EXPECT_EQ(1, int(E(b, c).kind));
    EXPECT_EQ(1, int(E(c, b).kind));
}

}  // namespace
