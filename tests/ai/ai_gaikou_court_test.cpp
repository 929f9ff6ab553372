// A computer clan's diplomacy toward the Honganji, the court and the shogunate: the court's
// cease-fire recommendation and its conditions, the Honganji's peace and alliance, the
// shogunate's coalition, the strongest-enemy choice, the families' cost test and reports.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ai/ai_gaikou_court.h"
#include "ai_gaikou_world.h"
#include "gaikou/gaikou.h"
#include "tables/record_ids.h"

namespace {

// Besides the base world: clan C in province 3, worth 30,000; A at war with B.
class GaikouAiSpecial : public GaikouAiTest {
protected:
    // Clan C's number, assigned in SetUp once the base world exists.
    uint8_t c = 0;

    void SetUp() override
    {
        GaikouAiTest::SetUp();
        c = w.Clan("丙", 3, 30000);
        // Resets every diplomacy entry among A, B, C, the shogunate and the Honganji, so each test
        // starts from a known state. A clan's entry toward itself is 255 and every other entry is
        // 0.
        for (uint8_t x : {a, b, c, uint8_t(CLAN_SHOGUNATE), uint8_t(CLAN_HONGANJI)}) {
            for (uint8_t y : {a, b, c, uint8_t(CLAN_SHOGUNATE), uint8_t(CLAN_HONGANJI)}) {
                w.clan(x).gaikou[y].kind = x == y ? 255 : 0;
            }
        }
        // After the reset, A and B are the only pair at war (kind 1).
        War(a, b, 1);
    }

    // Writes the same kind into both directions, because the tests check or rely on each side's
    // entry. Kinds used below: 0 none, 1 war, 2 pact, 3 military ally, 4 alliance leader, 7
    // follower of the shogunate, 8 sworn enemy.
    void War(uint8_t x, uint8_t y, uint8_t kind)
    {
        w.clan(x).gaikou[y].kind = kind;
        w.clan(y).gaikou[x].kind = kind;
    }
    // The court's conditions for A: province 30's ruler, A's favour and stance.
    void Court(uint8_t ruler, int16_t favour, uint8_t stance)
    {
        // The clan number is narrowed to int8_t because shihai is stored as a signed byte.
        w.kuni(30).shihai = static_cast<int8_t>(ruler);
        w.clan(a).chouteiFavor = favour;
        w.clan(a).warStance = stance;
    }
};

TEST_F(GaikouAiSpecial, TheCeaseFireAsksThePlayerOnlyWithProvince30Favour150AndAStanceBeyond0)
{
    const struct {
        const char* name;
        bool rules30;
        int16_t favour;
        uint8_t stance;
        bool atWar;
        int result;
    } cases[] = {
        {"every condition met", true, 150, 1, true, 1},
        {"stance 2", true, 500, 2, true, 1},
        {"province 30 ruled by another clan", false, 150, 1, true, 0},
        {"favour 149", true, 149, 1, true, 0},
        {"stance 0", true, 150, 0, true, 0},
        {"no war enemy", true, 150, 1, false, 0},
    };
    // B is the player's clan, so each successful case becomes a question to the player rather than
    // being carried out.
    g_AppState.playerClan = b;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // actionSub and step are cleared for every case, so a case that leaves them at 3 or 49
        // cannot make the next one pass.
        g_GaikouAiTurn.actionSub = 0;
        g_AppState.step = 0;
        Court(k.rules30 ? a : c, k.favour, k.stance);
        War(a, b, k.atWar ? 1 : 0);
        ClanTarget(b, envoy);
        EXPECT_EQ(GaikouAi_Teisen_Step(a, envoy), k.result);
        // A result of 1 means the question was posed: actionSub moves to 3 and the shared step to
        // 49. Any refusal leaves both at 0.
        EXPECT_EQ(int(g_GaikouAiTurn.actionSub), k.result == 1 ? 3 : 0);
        EXPECT_EQ(int(g_AppState.step), k.result == 1 ? 49 : 0);
    }
    // The player is asked although the court's own estimate would refuse.
    g_AppState.actingClan = a;
    // The judge is given 0 with A as the acting clan. It refuses here, unlike the step above,
    // which asked B's player under the same conditions.
    EXPECT_EQ(Choutei_Teisen_Judge(0), 0);
}

TEST_F(GaikouAiSpecial, TheCeaseFireAgainstAComputerClanFollowsTheEstimate)
{
    Court(a, 150, 1);
    ClanTarget(b, envoy);
    // B is not the player's clan here, so the estimate alone decides.
    EXPECT_EQ(GaikouAi_Teisen_Step(a, envoy), 0) << "A is far stronger: the court will not help";
    EXPECT_EQ(w.clan(a).gaikou[b].kind, 1);

    // A weak clan against a strong one: carried out at once, no news.
    w.castle(castleA).kokudaka = 1000;
    w.castle(castleB).kokudaka = 200000;
    // Records A's diplomacy share (index 2) beforehand, so the exact 3 CP charge can be checked.
    const uint8_t cp = w.clan(a).cpShares[2];
    ClanTarget(b, envoy);
    // A result of 2 means the command was carried out within this call: both war entries drop to 0
    // and the envoy is marked as acted.
    EXPECT_EQ(GaikouAi_Teisen_Step(a, envoy), 2);
    EXPECT_EQ(int(g_GaikouAiTurn.actionSub), 0);
    EXPECT_EQ(w.clan(a).gaikou[b].kind, 0);
    EXPECT_EQ(w.clan(b).gaikou[a].kind, 0);
    EXPECT_EQ(w.clan(a).cpShares[2], cp - 3);
    EXPECT_EQ(w.general(envoy).acted, 1);
    EXPECT_EQ(g_SysData.chouteiUsed, 0) << "the court stays open to the player";
}

TEST_F(GaikouAiSpecial, TheCourtHandlerWaitsForThePlayersAnswerAndFinishesWithIt)
{
    Court(a, 150, 1);
    g_AppState.playerClan = b;
    ClanTarget(b, envoy);
    // The first call returns false while it waits for the answer, leaving step at 49.
    EXPECT_FALSE(GaikouAi_Choutei_Handle(a)) << "paused on the question";
    EXPECT_EQ(int(g_AppState.step), 49);
    const uint8_t cp = w.clan(a).cpShares[2];
    g_CommandWork.resultWord = 0;  // the player refuses
    // The second call reads resultWord and completes. The war stays, and the cost is taken here,
    // not when the question was posed.
    EXPECT_TRUE(GaikouAi_Choutei_Handle(a));
    EXPECT_EQ(int(g_GaikouAiTurn.actionSub), 0);
    EXPECT_EQ(w.clan(a).gaikou[b].kind, 1);
    EXPECT_EQ(w.clan(a).cpShares[2], cp - 3) << "charged once, on the finish";
    EXPECT_EQ(w.general(envoy).acted, 1);
}

TEST_F(GaikouAiSpecial, TheStrongestEnemyIsTheRichestThenTheLowestNumber)
{
    const struct {
        const char* name;
        uint8_t kindB, kindC;
        int32_t valueB, valueC;
        uint8_t kind;
        // The values 0, 1 and 255 are mapped to B, C and CLAN_NONE below.
        uint8_t expected;  // 0 B, 1 C, 255 none
    } cases[] = {
        {"the richer of two", 1, 1, 10000, 30000, 1, 1},
        {"equal: the lower number", 1, 1, 30000, 30000, 1, 0},
        {"only one", 0, 1, 10000, 30000, 1, 1},
        {"sworn enemies count as hostile", 1, 8, 10000, 30000, 11, 1},
        {"but not as war", 1, 8, 10000, 30000, 1, 0},
        {"none", 0, 0, 10000, 30000, 1, 255},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        War(a, b, k.kindB);
        War(a, c, k.kindC);
        w.castle(castleB).kokudaka = k.valueB;
        // C's worth is set through its home castle, since C has no castle variable of its own in
        // the fixture.
        w.castle(w.clan(c).honjou).kokudaka = k.valueC;
        const uint8_t expected = k.expected == 0 ? b : k.expected == 1 ? c : static_cast<uint8_t>(CLAN_NONE);
        // Kind 1 counts only wars, while kind 11 also counts sworn enemies (8). With equal values
        // the result is B, because B's number is lower than C's.
        EXPECT_EQ(Daimyouke_KankeiStrongest_Get(a, k.kind), expected);
    }
}

TEST_F(GaikouAiSpecial, TheHonganjisPeaceAndAllianceAreCarriedOutAtOnce)
{
    w.castle(castleA).hatamotoBase = 4000000;
    // At war with the Honganji: peace, in the same call and with no news.
    War(a, CLAN_HONGANJI, 1);
    w.clan(a).gaikou[CLAN_HONGANJI].kankei = 100;
    ClanTarget(CLAN_HONGANJI, envoy);
    // The peace step returns 2 and clears both entries, leaving actionSub at 0 because no news is
    // shown.
    EXPECT_EQ(GaikouAi_HonganjiWagi_Step(a, CLAN_HONGANJI, envoy), 2);
    EXPECT_EQ(int(g_GaikouAiTurn.actionSub), 0);
    EXPECT_EQ(w.clan(a).gaikou[CLAN_HONGANJI].kind, 0);
    EXPECT_EQ(w.clan(CLAN_HONGANJI).gaikou[a].kind, 0);
    // approached stays 0 on the Honganji's side.
    EXPECT_EQ(w.clan(CLAN_HONGANJI).approached, 0) << "the Honganji is not marked";

    // An alliance needs no relation, a shared war enemy and no alliance leader.
    const struct {
        const char* name;
        uint8_t kind;      // A toward the Honganji
        uint8_t hToB;      // the Honganji toward B
        uint8_t leader;    // A's entry toward C
        int result;
    } cases[] = {
        {"shared sworn enemy", 0, 8, 0, 2},
        {"shared war enemy", 0, 1, 0, 2},
        {"no shared enemy", 0, 0, 0, 0},
        {"A has an alliance leader", 0, 1, 4, 0},
        {"already in a pact", 2, 1, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        War(a, CLAN_HONGANJI, k.kind);
        // The relation value is reset to 250 in every case, so only the case's own fields differ.
        w.clan(a).gaikou[CLAN_HONGANJI].kankei = 250;
        War(CLAN_HONGANJI, b, k.hToB);
        // A kind of 4 in A's entry toward C is what makes A count as having an alliance leader.
        w.clan(a).gaikou[c].kind = k.leader;
        ClanTarget(CLAN_HONGANJI, envoy);
        EXPECT_EQ(GaikouAi_HonganjiGunji_Step(a, CLAN_HONGANJI, envoy), k.result);
        // On success A's entry becomes 3 (military ally); on failure it keeps the case's kind.
        EXPECT_EQ(w.clan(a).gaikou[CLAN_HONGANJI].kind, k.result == 2 ? 3 : k.kind);
    }
}

TEST_F(GaikouAiSpecial, TheCoalitionGoesAgainstTheStrongestHostileClanOnlyFromTheShogunatesFollower)
{
    // Making C A's sworn enemy lets the strongest hostile choice with kind 11 pick C over B. C is
    // worth 30,000.
    War(a, c, 8);
    const struct {
        const char* name;
        uint8_t kindToShogunate;
        uint8_t turns;
        int result;
    } cases[] = {
        {"a follower of the shogunate, no coalition running", 7, 0, 2},
        {"a coalition running", 7, 3, 0},
        {"not the shogunate's follower", 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        w.clan(a).gaikou[CLAN_SHOGUNATE].kind = k.kindToShogunate;
        w.sys().houimouTurns = k.turns;
        // C's entry toward B is cleared in every case, so C itself holds no relation toward B.
        w.clan(c).gaikou[b].kind = 0;
        // Confirms the coalition's target before the step runs.
        EXPECT_EQ(Daimyouke_KankeiStrongest_Get(a, 11), c);
        ClanTarget(c, envoy);
        EXPECT_EQ(GaikouAi_Houimou_Step(a, envoy), k.result);
        // A running coalition is a nonzero houimouTurns. Success starts one; any refusal leaves
        // the counter as the case set it.
        if (k.result == 2) EXPECT_GT(w.sys().houimouTurns, 0);
        else EXPECT_EQ(w.sys().houimouTurns, k.turns);
    }
}

TEST_F(GaikouAiSpecial, CostsAreTestedAgainstTheDiplomacyShareAndUnknownCommandsReported)
{
    // 停戦勧告 costs 3 CP: a share of 2 cannot pay it whatever the money.
    Budget(a, 2, 100000000);
    EXPECT_FALSE(GaikouAi_SpecialCost_Afford(a, 49));
    Budget(a, 3, 100000000);
    EXPECT_TRUE(GaikouAi_SpecialCost_Afford(a, 49));
    // With the share met, money one below g_ListWidget.amount is refused, so that amount is the
    // money side of the cost.
    Budget(a, 3, static_cast<uint32_t>(g_ListWidget.amount) - 1);
    EXPECT_FALSE(GaikouAi_SpecialCost_Afford(a, 49));

    {
        harness::ExpectReport cost("不正なコマンド№です！");
        harness::ExpectReport honganji("不正なコマンド№(対本願寺)です！");
        harness::ExpectReport court("不正なコマンド№(対朝廷)です！");
        harness::ExpectReport shogunate("不正なコマンド№(対幕府)です！");
        // 46 is not a special command for the cost test, and each handler below likewise reports
        // the number it rejects.
        EXPECT_FALSE(GaikouAi_SpecialCost_Afford(a, 46));
        EXPECT_EQ(cost.seen(), 1);
        Budget(a, 50, 1000000);
        ClanTarget(CLAN_HONGANJI, envoy);
        GaikouAi_HonganjiCommand_Exec(46);
        EXPECT_EQ(honganji.seen(), 1);
        GaikouAi_ChouteiCommand_Exec(48);
        EXPECT_EQ(court.seen(), 1);
        GaikouAi_BakufuCommand_Exec(50);
        EXPECT_EQ(shogunate.seen(), 1);
    }
    // All four reports also reach the partner list.
    EXPECT_EQ(PartnerReports().size(), 4u);
    // A rejected command charges neither share nor money and leaves the envoy free.
    EXPECT_EQ(w.clan(a).cpShares[2], 50);
    EXPECT_EQ(uint32_t(w.clan(a).commandMoney), 1000000u);
    EXPECT_EQ(w.general(envoy).acted, 0);

    PartnerReports().clear();
    // Stage 2 is not one the envoy step accepts. It reports the bad area, returns 0 and charges
    // nothing.
    g_GaikouAiTurn.actionSub = 2;
    harness::ExpectReport area("不正なエリアを通過しました！");
    EXPECT_EQ(GaikouAi_ChouteiShisha_Step(a, envoy), 0);
    EXPECT_EQ(area.seen(), 1);
    EXPECT_EQ(w.clan(a).cpShares[2], 50);
}

TEST_F(GaikouAiSpecial, TheHonganjiMarriesOnlyAMilitaryAllyAndOtherwiseGetsAnEnvoy)
{
    // Sets marriageKin to 2, which the marriage case below depends on.
    w.clan(a).marriageKin = 2;
    w.clan(a).gaikou[CLAN_HONGANJI].kankei = 100;
    // In a pact only: no marriage; no war, no shared enemy: the envoy, at once.
    War(a, CLAN_HONGANJI, 2);
    // In a pact only (kind 2), the handler finishes in one call at step 100. It sends the envoy,
    // which raises the relation value and leaves konin at 0.
    EXPECT_TRUE(GaikouAi_Honganji_Handle(a));
    EXPECT_EQ(int(g_AppState.step), 100);
    EXPECT_GT(w.clan(a).gaikou[CLAN_HONGANJI].kankei, 100);
    EXPECT_EQ(w.clan(a).gaikou[CLAN_HONGANJI].konin, 0);
    EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE) << "the chosen clan is cleared";
    EXPECT_EQ(w.general(envoy).acted, 1);

    // A military ally: the marriage, at once.
    w.general(envoy).acted = 0;
    // Kind 3 makes A a military ally, so the same handler arranges the marriage at step 101.
    War(a, CLAN_HONGANJI, 3);
    EXPECT_TRUE(GaikouAi_Honganji_Handle(a));
    EXPECT_EQ(int(g_AppState.step), 101);
    EXPECT_NE(w.clan(a).gaikou[CLAN_HONGANJI].konin, 0);
    EXPECT_EQ(int(g_CommandWork.clanChoice), CLAN_NONE);
}

TEST_F(GaikouAiSpecial, BackingTheShogunateIsShownAsNewsThenCarriedOut)
{
    // Builds the shogunate's seat in province 4 and links provinces 0 and 4 to each other.
    const int16_t seat = w.Castle(4, "二条", 20000);
    w.AddClan("足利", seat, CLAN_SHOGUNATE);
    w.kuni(0).rinkoku[1] = 4;
    w.kuni(4).rinkoku[0] = 0;
    // Clears both shogunate entries, so only the relation value written below decides the test.
    w.clan(a).gaikou[CLAN_SHOGUNATE] = GaikouEntry{};
    w.clan(CLAN_SHOGUNATE).gaikou[a] = GaikouEntry{};
    // Backing needs a relation value of 100 at least.
    for (const auto& [kankei, backs] : {std::pair<uint8_t, bool>{99, false}, {100, true}}) {
        w.clan(a).gaikou[CLAN_SHOGUNATE].kankei = kankei;
        EXPECT_EQ(GaikouAi_Suitai_Test(a), backs) << int(kankei);
    }
    w.clan(a).gaikou[CLAN_SHOGUNATE].kankei = 120;
    EXPECT_TRUE(GaikouAi_Suitai_Test(a));
    // The first call only shows the news at step 52, so the kind is still 0.
    EXPECT_FALSE(GaikouAi_Bakufu_Handle(a)) << "paused on the news";
    EXPECT_EQ(int(g_AppState.step), 52);
    EXPECT_EQ(w.clan(a).gaikou[CLAN_SHOGUNATE].kind, 0) << "nothing before the news";
    // The second call carries the backing out, making A the shogunate's follower (kind 7).
    EXPECT_TRUE(GaikouAi_Bakufu_Handle(a));
    EXPECT_EQ(w.clan(a).gaikou[CLAN_SHOGUNATE].kind, 7);
    EXPECT_EQ(w.clan(CLAN_SHOGUNATE).approached, 0) << "the shogunate is not marked";
    // Now its follower: no second backing.
    EXPECT_FALSE(GaikouAi_Suitai_Test(a));
}

}  // namespace
