// The war planning of a computer clan: camps, stance, objective slots and their planners,
// on small fixture worlds with the staging double (ai_staging_double.h).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_warplan.h"
#include "ai/ai_warplan_calls.h"
#include "ai_staging_double.h"
#include "diag/diag.h"
#include "harness/fixture_world.h"
#include "tables/random.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"

namespace {

using AiWarPlan = StagingTest;

// Copies the clan's seven objective slots in slot order 0 to 6, so a whole slot set can be
// compared with one EXPECT_EQ. It reads g_Daimyouke directly, so the clan number must index a real
// record.
std::vector<int16_t> Slots(uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    return std::vector<int16_t>(d.mokuhyouJou, d.mokuhyouJou + 7);
}
// Same as Slots for the staging castles: entry i is the castle that objective slot i is staged
// from.
std::vector<int16_t> Staging(uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    return std::vector<int16_t>(d.shuuketsuJou, d.shuuketsuJou + 7);
}

// Every clan its own alliance leader, then the followers given as {follower, leader}.
void Leaders_Set(std::initializer_list<std::pair<uint8_t, uint8_t>> followers)
{
    // Runs in two passes. First every clan leads itself and is flagged as having no leader. Then
    // each listed follower points at its leader and loses the flag. An empty list, as Front_Build
    // passes, leaves every clan independent. A follower listed twice keeps the last leader given.
    for (int c = 0; c < CLAN_COUNT; ++c) {
        g_SysData.allianceLeader[c] = static_cast<uint8_t>(c);
        g_SysData.noAllianceLeader[c] = 1;
    }
    for (const auto& [f, l] : followers) {
        g_SysData.allianceLeader[f] = l;
        g_SysData.noAllianceLeader[f] = 0;
    }
}

// A clan holding one castle of that value (its main castle) in the province.
uint8_t Clan_Add(FixtureWorld& w, uint8_t kuni, int32_t value, uint8_t number = CLAN_NONE)
{
    // Each call makes a new castle in the province, so every clan built this way has a castle of
    // its own that is also its main castle.
    const int16_t s = w.AddCastle(kuni, "城");
    const uint8_t clan = w.AddClan("家", s, number);
    w.castle(s).kokudaka = value;
    // With the other two value fields zeroed, kokudaka alone is the castle's worth. The camp sums
    // below rely on this: own 1000, follower 2000 and ally 4000 give 7000.
    w.castle(s).joukamachi = 0;
    w.castle(s).kouzan = 0;
    return clan;
}

// Plan slots as the per-clan reset of the planning leaves them.
void Plan_Reset(uint8_t clan)
{
    // -1 marks an empty slot and differs from AI_SLOT_CLOSED (999 in the expectations). Closing
    // slots 3 to 5 is left to Ai_ObjectiveSlots_Reset, so callers that need the power rule call
    // both.
    Daimyouke& d = g_Daimyouke[clan];
    for (int i = 0; i < 7; ++i) d.mokuhyouJou[i] = d.shuuketsuJou[i] = -1;
    std::memset(d.frontKuni, 0, sizeof d.frontKuni);
    d.partnerClan = -1;
    d.planClanA = d.planClanB = -1;
}

// A reserved general (2959..2999) in play at the castle, of the special kind.
int16_t Reserved_Add(FixtureWorld& w, int16_t number, int8_t special, int16_t castle, uint16_t soldiers = 0)
{
    // A throwaway general from the fixture supplies a valid record, which is copied into the
    // reserved number. The throwaway is then marked as not appeared, so only the copy is in play.
    // The reserved number is returned, not t.
    const int16_t t = w.AddGeneral(CLAN_NONE, "一揆", "衆");
    g_Busho[number] = g_Busho[t];
    g_Busho[t].appeared = 0;
    g_Busho[number].special = special;
    g_Busho[number].homeCastle = castle;
    g_Busho[number].heishi = soldiers;
    return number;
}

// ---- stance ------------------------------------------------------------------------------

TEST_F(AiWarPlan, StanceFollowsTheWeakestCampAndTheOverallRatio)
{
    // The castle values are zero because the camp powers are written straight into the clan record
    // below, so nothing is summed from castles here.
    FixtureWorld w;
    const uint8_t own = Clan_Add(w, 1, 0), a = Clan_Add(w, 2, 0), b = Clan_Add(w, 3, 0);
    // The rows imply ratio = (own + outside / 2) x 100 / camp power, and an overall ratio of (own
    // + every camp's outside / 2) x 100 / the summed camp power. Row 2 gives (0 + 150 + 395) x 100
    // / 600 = 90. Stance 2 applies when the overall or the weakest camp ratio is below 80, stance
    // 1 when the weakest is below 120, and 0 otherwise.
    const struct {
        int32_t own, campA, outA, campB, outB;
        int16_t ratioA, ratioB;
        uint8_t stance;
    } cases[] = {
        {0, 100, 300, 500, 900, 150, 90, 1},   // overall 100
        {0, 100, 300, 500, 790, 150, 79, 2},   // overall 90, the weaker camp at 79
        {158, 100, 0, 100, 0, 158, 158, 2},    // overall 79 whatever the camps
        {160, 100, 0, 100, 0, 160, 160, 0},    // overall 80
        {0, 100, 240, 0, 0, 120, -1, 0},       // a camp without power has no ratio
        {0, 100, 238, 0, 0, 119, -1, 1},
        {0, 100, 160, 0, 0, 80, -1, 1},
        {0, 100, 158, 0, 0, 79, -1, 2},
        {0, 0, 0, 0, 0, -1, -1, 0},            // no camp has power
        {2000000, 1, 0, 0, 0, 9999, -1, 0},    // ratios stop at 9999
    };
    Daimyouke& d = w.clan(own);
    for (const auto& c : cases) {
        // Both camps are re-marked on every row because the last block wipes enemyCamp, and each
        // row must start from the same two camps.
        d.enemyCamp[a] = a;
        d.enemyCamp[b] = b;
        d.ownCampPower = c.own;
        d.campPower[a] = c.campA;
        d.outsideEnemyPower[a] = c.outA;
        d.campPower[b] = c.campB;
        d.outsideEnemyPower[b] = c.outB;
        // 7 is not among the stances the table expects, so every row proves the stance was written
        // afresh.
        d.warStance = 7;
        Ai_WarStance_Set(own);
        EXPECT_EQ(d.campRatio[a], c.ratioA) << c.own << "/" << c.campA << "/" << c.outA;
        EXPECT_EQ(d.campRatio[b], c.ratioB) << c.own << "/" << c.campB << "/" << c.outB;
        EXPECT_EQ(d.warStance, c.stance) << c.own << "/" << c.campA << "/" << c.outA << " " << c.campB << "/" << c.outB;
    }
    // Without an enemy camp the ratios are cleared and the stance is kept.
    std::memset(d.enemyCamp, 255, sizeof d.enemyCamp);
    // With every enemyCamp entry at 255 there is no camp. The preset stance 2 must survive while
    // the ratios go back to -1.
    d.warStance = 2;
    Ai_WarStance_Set(own);
    EXPECT_EQ(d.warStance, 2);
    EXPECT_EQ(d.campRatio[a], -1);
}

// ---- camps -------------------------------------------------------------------------------

struct TwoCamps {
    // Clan numbers only. Their relations and leaders are set in TwoCamps_Build.
    uint8_t own, follower, ally, e1, e1f, a1, a1f, e2, vassal, lord, outsider;
};

// Castle values are chosen so each camp sum is distinct: e1's camp is 100 + 200 + 400 + 800 =
// 1500, e2 alone is 3000, and the outsider at war with e2 is 7000. The vassal is at war with own
// but follows a lord at peace with own.
TwoCamps TwoCamps_Build(FixtureWorld& w)
{
    TwoCamps t{};
    t.own = Clan_Add(w, 1, 1000);
    t.follower = Clan_Add(w, 2, 2000);
    t.ally = Clan_Add(w, 3, 4000);
    t.e1 = Clan_Add(w, 4, 100);
    t.e1f = Clan_Add(w, 5, 200);
    t.a1 = Clan_Add(w, 6, 400);
    t.a1f = Clan_Add(w, 7, 800);
    t.e2 = Clan_Add(w, 8, 3000);
    t.vassal = Clan_Add(w, 9, 50);
    t.lord = Clan_Add(w, 10, 60);
    t.outsider = Clan_Add(w, 11, 7000);
    w.Relation(t.follower, t.own, KANKEI_MEISHU);
    w.Relation(t.own, t.ally, KANKEI_GUNJI);
    w.Relation(t.own, t.e1, KANKEI_KOUSEN);
    w.Relation(t.e1f, t.e1, KANKEI_MEISHU);
    w.Relation(t.e1, t.a1, KANKEI_GUNJI);
    w.Relation(t.a1f, t.a1, KANKEI_MEISHU);
    w.Relation(t.own, t.e2, KANKEI_SHUKUTEKI);
    w.Relation(t.vassal, t.lord, KANKEI_MEISHU);
    w.Relation(t.own, t.vassal, KANKEI_KOUSEN);
    w.Relation(t.outsider, t.e2, KANKEI_KOUSEN);
    // The leader table has to agree with the KANKEI_MEISHU relations above it, since camp
    // membership is read through both.
    Leaders_Set({{t.follower, t.own}, {t.e1f, t.e1}, {t.a1f, t.a1}, {t.vassal, t.lord}});
    Plan_Reset(t.own);
    // Flag 1 makes Ai_WarPlan_Run rebuild the camps. The flag-zero test shows that with 0 it keeps
    // the old ones.
    w.clan(t.own).warPlanFlag = 1;
    return t;
}

TEST_F(AiWarPlan, TwoEnemyCampsWithTheirFollowersAlliesAndOutsideEnemies)
{
    FixtureWorld w;
    const TwoCamps t = TwoCamps_Build(w);
    // The whole planning is run, not just the camp step, so the stance and the first staging calls
    // are checked in the same pass.
    Ai_WarPlan_Run(t.own);
    const Daimyouke& d = w.clan(t.own);

    std::vector<int> own, marks;
    // ownCamp holds a 0/1 membership per clan. enemyCamp holds the leading clan of the camp a clan
    // belongs to, or 255 for none.
    for (int c = 0; c < 12; ++c) {
        own.push_back(d.ownCamp[c]);
        marks.push_back(d.enemyCamp[c]);
    }
    std::vector<int> wantOwn(12, 0), wantMarks(12, 255);
    wantOwn[t.own] = wantOwn[t.follower] = wantOwn[t.ally] = 1;
    wantMarks[t.e1] = wantMarks[t.e1f] = wantMarks[t.a1] = wantMarks[t.a1f] = t.e1;
    wantMarks[t.e2] = t.e2;  // the vassal at war forms no camp: its lord is at peace
    EXPECT_EQ(own, wantOwn);
    EXPECT_EQ(marks, wantMarks);
    // Own camp: 1000 + 2000 + 4000 = 7000. a1 and its follower join e1's camp through e1's
    // alliance, so their castles add to e1's 1500.
    EXPECT_EQ(d.ownCampPower, 7000);
    EXPECT_EQ(d.campPower[t.e1], 1500);
    EXPECT_EQ(d.campPower[t.e2], 3000);
    EXPECT_EQ(d.campPower[t.a1], 0) << "only the leading clan holds the camp's power";
    EXPECT_EQ(d.outsideEnemyPower[t.e1], 0) << "the own camp does not count as outside";
    EXPECT_EQ(d.outsideEnemyPower[t.e2], 7000);
    EXPECT_EQ(d.campRatio[t.e1], 466);  // 7000 x 100 / 1500
    EXPECT_EQ(d.campRatio[t.e2], 350);  // (7000 + 3500) x 100 / 3000
    EXPECT_EQ(d.campRatio[t.e1f], -1);
    // The weakest ratio is 350 and the overall ratio is (7000 + 3500) x 100 / 4500 = 233. Both are
    // at or above 120, so the stance is 0.
    EXPECT_EQ(d.warStance, 0);
    EXPECT_EQ(g_StagingDouble.calls[0], "SpecialFlags");
    EXPECT_EQ(g_StagingDouble.calls[1], "WarDiplomacy");
}

// The first run records camps and stance. Afterwards the relations and the home value change so
// that a fresh computation would differ. A run with flag 0 must then leave every byte from ownCamp
// through warStance as it was and make no staging call.
TEST_F(AiWarPlan, FlagZeroKeepsTheCampsAndStanceOfTheLastPlanning)
{
    FixtureWorld w;
    const TwoCamps t = TwoCamps_Build(w);
    Ai_WarPlan_Run(t.own);
    Daimyouke& d = w.clan(t.own);
    d.warStance = 1;  // as a later turn might have left it
    const Daimyouke before = d;
    // Ending both wars and raising the home castle's value would change camps, powers and stance
    // if they were recomputed.
    w.Relation(t.own, t.e1, KANKEI_NASHI);
    w.Relation(t.own, t.e2, KANKEI_NASHI);
    w.castle(d.honjou).kokudaka = 900000;
    Plan_Reset(t.own);
    d.warPlanFlag = 0;
    g_StagingDouble.calls.clear();
    Ai_WarPlan_Run(t.own);
    // The flag goes back to the snapshot's value so that, should it lie inside the compared byte
    // range, only the planning's own writes can cause a mismatch.
    d.warPlanFlag = 1;
    // The byte range assumes ownCamp comes before warStance in Daimyouke, and that the fields
    // between them are the ones the camp step writes.
    const size_t first = offsetof(Daimyouke, ownCamp), last = offsetof(Daimyouke, warStance) + 1;
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&before) + first, reinterpret_cast<const char*>(&d) + first,
                          last - first),
              0);
    EXPECT_EQ(Slots(t.own), std::vector<int16_t>(7, -1));
    EXPECT_TRUE(g_StagingDouble.calls.empty());
}

// ---- objective slots ----------------------------------------------------------------------

TEST_F(AiWarPlan, SlotsOpenWithPower)
{
    // The value of the clan's main castle decides how many of slots 3 to 5 open.
    FixtureWorld w;
    const uint8_t clan = Clan_Add(w, 1, 0);
    constexpr int16_t C = AI_SLOT_CLOSED;
    const struct {
        int32_t power;
        // Thresholds from the rows: slot 3 opens at 300000, slot 4 at 600000 and slot 5 at 900000.
        // Slots 0, 1, 2 and 6 are always emptied to -1.
        std::vector<int16_t> slots;
    } cases[] = {
        {0, {-1, -1, -1, C, C, C, -1}},
        {299999, {-1, -1, -1, C, C, C, -1}},
        {300000, {-1, -1, -1, -1, C, C, -1}},
        {599999, {-1, -1, -1, -1, C, C, -1}},
        {600000, {-1, -1, -1, -1, -1, C, -1}},
        {900000, {-1, -1, -1, -1, -1, -1, -1}},
        {5000000, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        w.castle(w.clan(clan).honjou).kokudaka = c.power;
        // Filling every slot with 123 first shows the reset writes all seven slots, not just the
        // ones that open.
        for (int16_t& s : w.clan(clan).mokuhyouJou) s = 123;
        Ai_ObjectiveSlots_Reset(clan);
        EXPECT_EQ(Slots(clan), c.slots) << c.power;
    }
}

// The clan (home castle in province 1, an edge castle in province 2) at war with an enemy
// whose two castles in province 3 face them by road; both are staged from the edge castle.
struct Front {
    // Clan numbers, then castle numbers: the main castle, the edge castle and the two enemy
    // castles.
    uint8_t own, foe;
    int16_t home, edge, e1, e2;
};

// The home castle faces e1 by road and the edge castle faces e2. The staging double reports both
// enemy castles as reachable (how 2) by land from the edge castle.
Front Front_Build(FixtureWorld& w)
{
    Front f{};
    f.home = w.AddCastle(1, "本");
    f.edge = w.AddCastle(2, "境");
    f.e1 = w.AddCastle(3, "甲");
    f.e2 = w.AddCastle(3, "乙");
    w.Road(f.home, f.e1);
    w.Road(f.edge, f.e2);
    f.own = w.AddClan("自", f.home);
    w.Own(f.edge, f.own);
    f.foe = w.AddClan("敵", f.e1);
    w.Own(f.e2, f.foe);
    // Keys 100 x (r + 80) for e1 (next to the main castle), 230 x (r + 80) for e2: e2 first.
    w.castle(f.e1).kokudaka = 1000;
    // With r the random draw, the keys are 100 x (r + 80) for e1 and 230 x (r + 80) for e2, so e2
    // ranks first whatever r is.
    w.castle(f.e2).kokudaka = 10000;
    for (int16_t s : {f.e1, f.e2}) w.castle(s).level = w.castle(s).defense = 0;
    // The foe's leader has no soldiers, so no garrison lowers the keys. The partner test shows a
    // large garrison can turn a key negative.
    w.general(w.clan(f.foe).toushu).heishi = 0;
    w.Relation(f.own, f.foe, KANKEI_KOUSEN);
    Leaders_Set({});
    Plan_Reset(f.own);
    w.clan(f.own).warPlanFlag = 1;
    g_StagingDouble.how = {{f.e1, 2}, {f.e2, 2}};
    g_StagingDouble.land = {{f.e1, f.edge}, {f.e2, f.edge}};
    // Lists e1 and e2 as the border castles; the calls below read the border from it.
    Border_Set(BORDER_LAND_FIRST, {f.e1, f.e2});
    return f;
}

// Each row builds a fresh world and lists the planner calls made after the first two.
TEST_F(AiWarPlan, ObjectivePathsByCoalitionBorderAndEnclosure)
{
    const struct {
        const char* what;
        bool coalition, onBorder, stancePlaces, enclosed, leaderAndPartner;
        std::vector<std::string> calls;  // after the follow-ups
        bool inactive = false;           // the coalition entry's flag is 0
    } cases[] = {
        {"coalition war", true, true, false, false, false, {}},
        {"an inactive coalition entry is no coalition war", true, true, true, false, false, {"Stance0"}, true},
        {"enemy on the border", false, true, true, false, false, {"Stance0"}},
        {"stance planner found nothing", false, true, false, false, false, {"Stance0", "NoTarget(at war)"}},
        {"no enemy castle on the border", false, false, false, false, false, {"NoTarget(at war)"}},
        {"enclosed", false, false, false, true, false, {"PartnerPlan"}},
        {"serves a leader and has a partner", false, true, true, false, true, {}},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        // The double's maps, hook and call log carry over between rows unless cleared here.
        g_StagingDouble = {};
        // Clears the general list before Front_Build fills it again, so entries from an earlier
        // row cannot count as border entries.
        for (int i = 0; i < CW_BUSHO_MAX; ++i) g_CommandWork.bushoListA[i] = -1;
        const Front f = Front_Build(w);
        Daimyouke& d = w.clan(f.own);
        // Coalition entry 4 names the foe. Its second member is the active flag, and a flag of 0
        // makes the entry count as no coalition war.
        if (c.coalition) d.houimou[4] = {f.foe, static_cast<uint8_t>(c.inactive ? 0 : 1)};
        // Empties the two entries that Front_Build's border set filled, so no enemy castle lies on
        // the border.
        if (!c.onBorder) g_CommandWork.bushoListA[0] = g_CommandWork.bushoListA[1] = -1;
        d.enclosed = c.enclosed;
        // Own follows a lord in province 9 who is also its partner. The expectations show the
        // slots stay empty and no planner is called.
        if (c.leaderAndPartner) {
            const uint8_t lord = Clan_Add(w, 9, 10);
            w.Relation(f.own, lord, KANKEI_MEISHU);
            Leaders_Set({{f.own, lord}});
            d.partnerClan = static_cast<int8_t>(lord);
        }
        if (c.stancePlaces) {
            // Stands in for the stance-0 planner finding a target: it puts e1 in slot 1, staged
            // from the edge castle.
            g_StagingDouble.onCall = [&](const std::string& name, uint8_t clan) {
                if (name != "Stance0") return;
                g_Daimyouke[clan].mokuhyouJou[1] = f.e1;
                g_Daimyouke[clan].shuuketsuJou[1] = f.edge;
            };
        }
        // Slot 6 as the planner without target finds it (that planner plans slot 6 again).
        int16_t slot6 = 12345;
        if (!c.stancePlaces) {
            // Records slot 6 at the moment the no-target planner is entered. Expecting -1 there
            // shows the slots are reset again before that call.
            g_StagingDouble.onCall = [&](const std::string& name, uint8_t clan) {
                if (name.rfind("NoTarget", 0) == 0) slot6 = g_Daimyouke[clan].mokuhyouJou[6];
            };
        }
        Ai_WarPlan_Run(f.own);
        // Skips SpecialFlags and WarDiplomacy, which the camps test shows are always the first two
        // calls.
        std::vector<std::string> calls(g_StagingDouble.calls.begin() + 2, g_StagingDouble.calls.end());
        EXPECT_EQ(calls, c.calls) << c.what;
        if (c.coalition && !c.inactive) {
            // Both coalition castles, the better first; nothing for slot 6; the home
            // province faces the enemy and holds neither objective nor staging castle.
            EXPECT_EQ(Slots(f.own), (std::vector<int16_t>{-1, f.e2, f.e1, 999, 999, 999, 999})) << c.what;
            EXPECT_EQ(Staging(f.own), (std::vector<int16_t>{-1, f.edge, f.edge, -1, -1, -1, -1})) << c.what;
            // Province 1 is flagged because the home castle faces e1 by road and holds neither an
            // objective nor a staging castle. Province 2 holds the staging castle and is not
            // flagged.
            EXPECT_EQ(std::vector<int>(d.frontKuni, d.frontKuni + 4), (std::vector<int>{0, 1, 0, 0})) << c.what;
        }
        if (c.leaderAndPartner) {
            EXPECT_EQ(Slots(f.own), std::vector<int16_t>(7, -1)) << c.what;
            EXPECT_EQ(std::vector<int>(d.frontKuni, d.frontKuni + 4), (std::vector<int>{0, 0, 0, 0})) << c.what;
        }
        if (c.onBorder && !c.stancePlaces && !c.coalition) {
            EXPECT_EQ(slot6, -1) << c.what << ": the slots are reset once more";
        }
    }
    g_StagingDouble = {};
}

TEST_F(AiWarPlan, FrontProvincesFaceAnEnemyCampWithoutObjectiveOrStaging)
{
    // A second front is added: a castle in province 4 faces the foe's castle in province 5 by
    // road. Slot 1 is staged from the edge castle, and slot 2 is closed.
    FixtureWorld w;
    const Front f = Front_Build(w);
    const int16_t far = w.AddCastle(4, "奥"), farFoe = w.AddCastle(5, "敵");
    w.Own(far, f.own);
    w.Own(farFoe, f.foe);
    w.Road(far, farFoe);
    Daimyouke& d = w.clan(f.own);
    d.enemyCamp[f.foe] = f.foe;
    d.mokuhyouJou[1] = f.e2;
    d.shuuketsuJou[1] = f.edge;
    d.mokuhyouJou[2] = AI_SLOT_CLOSED;
    // A flag set beforehand in a province with no castles shows that the marking only ever sets
    // flags and never clears them.
    d.frontKuni[9] = 1;
    Ai_FrontKuni_Mark(f.own);
    // Provinces 1 and 4 face the foe's camp without an objective or a staging castle. Province 2
    // stages slot 1. The closed slot 2 is not read as a castle.
    EXPECT_EQ(std::vector<int>(d.frontKuni, d.frontKuni + 6), (std::vector<int>{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(d.frontKuni[9], 1) << "a flag already set stays";
}

// ---- slots 1..5 --------------------------------------------------------------------------

TEST_F(AiWarPlan, CoalitionObjectivesProvinceByProvinceByUnsignedAttackKey)
{
    // A home value of 300000 opens slots 1 to 3. Four enemy castles sit in province 3 and two in
    // province 4, and only c0, c1, c4 and c5 can be staged.
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), lone = w.AddCastle(2, "孤");
    int16_t c[6];
    for (int i = 0; i < 4; ++i) c[i] = w.AddCastle(3, "城");
    c[4] = w.AddCastle(4, "城");
    c[5] = w.AddCastle(4, "城");
    const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵");
    for (int16_t s : c) w.Own(s, foe);
    w.Own(lone, foe);  // alone in its province: no key, no draw
    w.castle(home).kokudaka = 300000;  // three free slots
    const int32_t value[6] = {50000, 40000, 30000, 20000, 10000, 90000};
    for (int i = 0; i < 6; ++i) w.castle(c[i]).kokudaka = value[i];
    w.castle(c[4]).defense = 100;  // (10000 x 10 x 2 x 80) / 1000 - 600000: negative
    w.Relation(own, foe, KANKEI_KOUSEN);
    // Coalition entry 0 is active against the foe.
    w.clan(own).houimou[0] = {foe, 1};
    Plan_Reset(own);
    Ai_ObjectiveSlots_Reset(own);
    Border_Set(BORDER_LAND_FIRST, {lone, c[0], c[1], c[2], c[3], c[4], c[5]});
    g_StagingDouble.how = {{c[0], 2}, {c[1], 2}, {c[4], 2}, {c[5], 2}};
    g_StagingDouble.land = {{c[0], home}, {c[1], home}, {c[4], home}, {c[5], home}};
    const int zeros[6] = {};
    // Every draw comes out as 0, so the keys depend on castle values alone. The draw counter
    // proves how many keys were made.
    Random_Script(zeros, 6);
    Random_DrawCount_Reset();
    Ai_CoalitionObjectives_Set(own);
    // In province 3, c0 and c1 have the highest keys among the stageable castles. In province 4,
    // c4's negative key, compared unsigned, beats c5's. The three free slots fill with c0, c1 and
    // c4.
    EXPECT_EQ(Slots(own), (std::vector<int16_t>{-1, c[0], c[1], c[4], 999, 999, -1}));
    EXPECT_EQ(Staging(own), (std::vector<int16_t>{-1, home, home, home, -1, -1, -1}));
    EXPECT_EQ(Random_DrawCount(), 6u) << "one draw per castle of each sorted province";
    // Later draws go back to unscripted.
    Random_Script(nullptr, 0);
}

TEST_F(AiWarPlan, TheSecondCoalitionPassCountsItsCastlesAfresh)
{
    // Three free slots; the coalition enemy has one castle on the border, so the first pass
    // places one. The enemy camp's castles follow by target rank: two in province 3 (rank 0)
    // fill slots 2 and 3, and the count starting again from 0 goes on into province 4 (rank
    // 1), whose two castles are keyed (two draws) before its first counts as the third.
    FixtureWorld w;
    // The coalition enemy's single castle is alone in province 5, so it is placed without a key or
    // a draw.
    const int16_t home = w.AddCastle(1, "本");
    const uint8_t own = w.AddClan("自", home);
    w.castle(home).kokudaka = 300000;
    int16_t a[2], b[2];
    for (int i = 0; i < 2; ++i) a[i] = w.AddCastle(3, "甲");
    for (int i = 0; i < 2; ++i) b[i] = w.AddCastle(4, "乙");
    const uint8_t co = Clan_Add(w, 5, 1000);
    const int16_t coCastle = w.clan(co).honjou;
    const uint8_t foe = w.AddClan("敵");
    for (int i = 0; i < 2; ++i) {
        w.Own(a[i], foe);
        w.Own(b[i], foe);
    }
    w.Relation(own, co, KANKEI_KOUSEN);
    Daimyouke& d = w.clan(own);
    d.houimou[0] = {co, 1};
    d.enemyCamp[foe] = foe;
    // 255 leaves a province unranked. Only provinces 3 (rank 0) and 4 (rank 1) are target
    // provinces.
    for (auto& e : d.hyoutekiKuni) e.mark = 255;
    d.hyoutekiKuni[3].mark = 0;
    d.hyoutekiKuni[4].mark = 1;
    Plan_Reset(own);
    Ai_ObjectiveSlots_Reset(own);
    Border_Set(BORDER_LAND_FIRST, {coCastle, a[0], a[1], b[0], b[1]});
    // Every castle is made stageable, so the placement order depends only on the passes and their
    // counts.
    for (int16_t s : {coCastle, a[0], a[1], b[0], b[1]}) {
        g_StagingDouble.how[s] = 2;
        g_StagingDouble.land[s] = home;
    }
    const int zeros[8] = {};
    Random_Script(zeros, 8);
    Random_DrawCount_Reset();
    Ai_CoalitionObjectives_Set(own);
    const std::vector<int16_t> slots = Slots(own);
    EXPECT_EQ(slots[1], coCastle);
    // Both castles in province 3 are drawn at 0 with equal values, so only the pair is checked,
    // not which one comes first.
    EXPECT_EQ((std::set<int16_t>{slots[2], slots[3]}), (std::set<int16_t>{a[0], a[1]}));
    EXPECT_EQ(std::vector<int16_t>(slots.begin() + 4, slots.end()), (std::vector<int16_t>{999, 999, -1}));
    EXPECT_EQ(Random_DrawCount(), 4u) << "province 3's keys and province 4's";
    Random_Script(nullptr, 0);
}

TEST_F(AiWarPlan, CoalitionEnemyOffTheBorderPlansNothingAtAll)
{
    // The coalition enemy's castle is in province 7, which is not in Front_Build's border list.
    // The foe's camp is on the border and in a ranked province.
    FixtureWorld w;
    const Front f = Front_Build(w);
    const uint8_t other = Clan_Add(w, 6, 5000);
    const int16_t near = w.AddCastle(7, "近");
    w.Own(near, other);
    w.Relation(f.own, other, KANKEI_KOUSEN);
    w.clan(f.own).houimou[0] = {other, 1};
    w.clan(f.own).enemyCamp[f.foe] = f.foe;  // on the border, and in a target province
    w.clan(f.own).hyoutekiKuni[3].mark = 0;
    Ai_ObjectiveSlots_Reset(f.own);
    Ai_CoalitionObjectives_Set(f.own);
    // With the coalition enemy off the border, even the enemy-camp pass places nothing. Slots 1
    // and 2 stay empty because the home value opens none of slots 3 to 5.
    EXPECT_EQ(Slots(f.own), (std::vector<int16_t>{-1, -1, -1, 999, 999, 999, -1}));
    // With the coalition enemy on the border, the enemy camps fill what is left.
    Border_Set(BORDER_SEA_FIRST, {near});
    g_StagingDouble.how[near] = 2;
    g_StagingDouble.land[near] = f.home;
    Ai_CoalitionObjectives_Set(f.own);
    EXPECT_EQ(Slots(f.own)[1], near);
    EXPECT_EQ(Slots(f.own)[2], f.e2) << "the enemy camp's castles in target-rank provinces";
}

TEST_F(AiWarPlan, PartnerObjectivesSortOnlyWhenThereAreMoreCastlesThanSlots)
{
    // e3 is added in province 5, stageable from home, and worth 9000.
    FixtureWorld w;
    const Front f = Front_Build(w);
    const int16_t e3 = w.AddCastle(5, "丙");
    w.Own(e3, f.foe);
    w.castle(e3).kokudaka = 9000;
    g_StagingDouble.how[e3] = 2;
    g_StagingDouble.land[e3] = f.home;
    Ai_ObjectiveSlots_Reset(f.own);  // slots 1 and 2 free
    Border_Set(BORDER_LAND_FIRST, {f.e1, f.e2});
    Random_DrawCount_Reset();
    Ai_PartnerObjectives_Set(f.own, f.foe);
    // Two border castles for two free slots are taken in list order without sorting, so no key is
    // made and nothing is drawn.
    EXPECT_EQ(Slots(f.own), (std::vector<int16_t>{-1, f.e1, f.e2, 999, 999, 999, -1}));
    EXPECT_EQ(Random_DrawCount(), 0u) << "list order, no keys";

    // Keys with r = 0: e1 2500 x 20 x 2 x 80 / 1000 = 8000 (next to the main castle), e2
    // 3500 x 10 x 2 x 80 / 1000 = 5600, e3 10500 x 10 x 2 x 80 / 1000 = 16800. None of
    // them can make guns (-1): that counts as gun-making level 0, not as -2000 of value.
    w.castle(f.e2).kokudaka = 2000;
    // Zeroing e3's level and defense makes its key match the figures worked out above.
    w.castle(e3).level = w.castle(e3).defense = 0;
    Ai_ObjectiveSlots_Reset(f.own);
    Border_Set(BORDER_LAND_FIRST, {f.e1, f.e2, e3});
    const int zeros[3] = {};
    Random_Script(zeros, 3);
    Random_DrawCount_Reset();
    Ai_PartnerObjectives_Set(f.own, f.foe);
    // e3's 16800 and e1's 8000 beat e2's 5600. Three castles give three draws.
    EXPECT_EQ(Slots(f.own), (std::vector<int16_t>{-1, e3, f.e1, 999, 999, 999, -1}));
    EXPECT_EQ(Random_DrawCount(), 3u);
    // A garrison large enough makes e2's key negative: compared unsigned, it comes first.
    const int16_t keeper = w.AddGeneral(f.foe, "城", "番");
    w.general(keeper).homeCastle = f.e2;
    w.general(keeper).heishi = 1000;
    Ai_ObjectiveSlots_Reset(f.own);
    Random_Script(zeros, 3);
    Ai_PartnerObjectives_Set(f.own, f.foe);
    EXPECT_EQ(Slots(f.own), (std::vector<int16_t>{-1, f.e2, e3, 999, 999, 999, -1}));
    Random_Script(nullptr, 0);
}

// ---- slot 0 ------------------------------------------------------------------------------

std::vector<std::string> g_Traces;
// Keeps only DIAG_TRACE messages and skips null text, so assertions and other sinks do not affect
// the list.
void Trace_Hook(int32_t sink, const char*, const char* text, int32_t, int32_t)
{
    if (sink == DIAG_TRACE && text != nullptr) g_Traces.emplace_back(text);
}

// The clan at home in province 1; the Honganji's two castles of levels 2 and 3 and an
// uprising leader's castle in province 2 next door.
struct Uprisings {
    // Clan number, then the home castle, the Honganji's main castle and two other castles, and the
    // uprising leader's castle.
    uint8_t own;
    int16_t home, h0, h1, h2, u;
};

// Only h1, h2 and u can be staged, from the clan's castle in province 2. The religious leader at
// h0 cannot be staged. Provinces 1 and 2 neighbour only each other.
Uprisings Uprisings_Build(FixtureWorld& w)
{
    Uprisings t{};
    t.home = w.AddCastle(1, "本");
    t.h0 = w.AddCastle(2, "寺");
    t.h1 = w.AddCastle(2, "甲");
    t.h2 = w.AddCastle(2, "乙");
    t.u = w.AddCastle(2, "一揆");
    const int16_t mine = w.AddCastle(2, "支");
    t.own = w.AddClan("自", t.home);
    w.Own(mine, t.own);
    w.AddClan("本願寺", t.h0, CLAN_HONGANJI);
    w.Own(t.h1, CLAN_HONGANJI);
    w.Own(t.h2, CLAN_HONGANJI);
    w.castle(t.h1).level = 2;
    w.castle(t.h2).level = 3;
    for (int16_t s : {t.h1, t.h2}) {
        w.castle(s).defense = 10;
        w.castle(s).hyourou = 1000;
    }
    Reserved_Add(w, BUSHO_IKKOU_FIRST, 4, t.h0, 3000);  // staged against nothing
    // The uprising leader is made lord of u, which marks u as the uprising's castle.
    const int16_t leader = Reserved_Add(w, BUSHO_IKKI_FIRST, 3, t.u, 500);
    w.castle(t.u).lord = leader;
    for (int k = 0; k < 10; ++k) w.kuni(1).rinkoku[k] = w.kuni(2).rinkoku[k] = KUNI_NONE;
    w.kuni(1).rinkoku[0] = 2;
    w.kuni(2).rinkoku[0] = 1;
    Plan_Reset(t.own);
    g_StagingDouble.how = {{t.h1, 2}, {t.h2, 2}, {t.u, 2}};
    g_StagingDouble.land = {{t.h1, mine}, {t.h2, mine}, {t.u, mine}};
    return t;
}

// With F capped at 5, h1 keys (2 + 10) x 5 x 2 = 120 and h2 keys (3 + 10) x 5 x 2 = 130. The lower
// key wins unless the clan is allied with the Honganji.
TEST_F(AiWarPlan, UprisingObjectivesTakeSlotZero)
{
    const struct {
        const char* what;
        uint8_t towardHonganji;
        int16_t Uprisings::*objective;
    } cases[] = {
        {"the Honganji's castle of the lower key (120 against 130)", KANKEI_NASHI, &Uprisings::h1},
        {"allied with the Honganji: the uprising's castle", KANKEI_GUNJI, &Uprisings::u},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        g_StagingDouble = {};
        const Uprisings t = Uprisings_Build(w);
        // Only the clan's stance toward the Honganji changes between rows. Both uprising planners
        // are run, and slot 0 is checked afterwards.
        w.clan(t.own).gaikou[CLAN_HONGANJI].kind = c.towardHonganji;
        Random_DrawCount_Reset();
        Ai_IkkouIkkiObjective_Set(t.own);
        Ai_IkkiObjective_Set(t.own);
        EXPECT_EQ(Slots(t.own)[0], t.*c.objective) << c.what;
        // The staging castle must be exactly the one the double reports for the chosen objective
        // by land.
        EXPECT_EQ(Staging(t.own)[0], g_StagingDouble.land[t.*c.objective]) << c.what;
        EXPECT_EQ(Random_DrawCount(), 0u) << c.what << ": no tie, no draw";
    }
}

// Each province holds one castle of the clan's and one of the Honganji's. Which temples hold a
// religious leader, and how provinces 2 and 3 rank, decide where slot 0 goes.
TEST_F(AiWarPlan, ReligiousUprisingsAreSoughtAtHomeThenNextDoorByRankThenFurther)
{
    // Provinces 1 (home) to 4, each with a castle of the clan and one of the Honganji's;
    // 2 and 3 lie next to home, 4 does not.
    const struct {
        const char* what;
        std::vector<uint8_t> leaders;  // provinces with a religious leader
        uint8_t rank2, rank3;          // holdings ranks
        uint8_t want;                  // province of the objective
    } cases[] = {
        {"home first", {3, 1}, 1, 0, 1},
        {"next door, the better rank first", {2, 3}, 1, 0, 3},
        {"next door, the other rank", {2, 3}, 0, 1, 2},
        {"an unranked province counts as 99", {2, 3}, 255, 100, 2},
        {"then the clan's other provinces", {4}, 0, 1, 4},
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        g_StagingDouble = {};
        int16_t mine[5] = {}, temple[5] = {};
        for (uint8_t p = 1; p <= 4; ++p) {
            mine[p] = w.AddCastle(p, "支");
            temple[p] = w.AddCastle(p, "寺");
        }
        const uint8_t own = w.AddClan("自", mine[1]);
        w.AddClan("本願寺", temple[1], CLAN_HONGANJI);
        for (uint8_t p = 2; p <= 4; ++p) {
            w.Own(mine[p], own);
            w.Own(temple[p], CLAN_HONGANJI);
        }
        for (uint8_t p = 1; p <= 4; ++p) {
            for (int k = 0; k < 10; ++k) w.kuni(p).rinkoku[k] = KUNI_NONE;
            g_StagingDouble.how[temple[p]] = 2;
            g_StagingDouble.land[temple[p]] = mine[p];
        }
        w.kuni(1).rinkoku[0] = 2;
        w.kuni(1).rinkoku[1] = 3;
        Daimyouke& d = w.clan(own);
        // All provinces start unranked at 255, then provinces 2 and 3 get the row's ranks. The row
        // "counts as 99" shows 255 is read as 99, which beats 100.
        for (KuniValueEntry& e : d.kuniJuuyou) e.mark = 255;
        d.kuniJuuyou[2].mark = c.rank2;
        d.kuniJuuyou[3].mark = c.rank3;
        int16_t number = BUSHO_IKKOU_FIRST;
        // Each leader takes the next reserved number, with special kind 4, at that province's
        // temple.
        for (uint8_t p : c.leaders) Reserved_Add(w, number++, 4, temple[p], 100);
        Plan_Reset(own);
        Ai_IkkouIkkiObjective_Set(own);
        EXPECT_EQ(Slots(own)[0], temple[c.want]) << c.what;
        EXPECT_EQ(Staging(own)[0], mine[c.want]) << c.what;
    }
    g_StagingDouble = {};
}

// Provisions set F: provisions / (10 x level), capped at 5, so h1 and h2 differ only through F.
TEST_F(AiWarPlan, TheUprisingFallbackFactorStopsAtFive)
{
    // No religious leader's castle is staged: the Honganji's castles of levels 2 and 3
    // (fortification 10) are keyed (level + fortification) x F x 2 with F = provisions /
    // (10 x level), at most 5; the lower key is taken.
    const struct {
        const char* what;
        int32_t provisions1, provisions2;  // of the castles of levels 2 and 3
        int16_t Uprisings::*objective;
    } cases[] = {
        {"both at 5: 120 against 130", 1000, 1000, &Uprisings::h1},
        {"50 counts as 5 against an exact 5", 1000, 150, &Uprisings::h1},   // 120 against 130
        {"an exact 5 against 4", 100, 120, &Uprisings::h2},                 // 120 against 104
    };
    for (const auto& c : cases) {
        FixtureWorld w;
        g_StagingDouble = {};
        const Uprisings t = Uprisings_Build(w);
        // Row 3: h1 gives 100 / 20 = 5, key 120, and h2 gives 120 / 30 = 4, key (3 + 10) x 4 x 2 =
        // 104. The lower key, h2's, wins.
        w.castle(t.h1).hyourou = c.provisions1;
        w.castle(t.h2).hyourou = c.provisions2;
        Ai_IkkouIkkiObjective_Set(t.own);
        EXPECT_EQ(Slots(t.own)[0], t.*c.objective) << c.what;
    }
    g_StagingDouble = {};
}

TEST_F(AiWarPlan, UprisingSearchThatFindsNothingReportsAndLeavesSlotZero)
{
    FixtureWorld w;
    const Uprisings t = Uprisings_Build(w);
    // With no castle stageable, the search fails at both its steps.
    g_StagingDouble.how.clear();
    g_Traces.clear();
    // The previous hook is restored before the checks, so later diagnostics reach it again.
    const Diag_Hook before = Diag_Hook_Set(Trace_Hook);
    Ai_IkkiObjective_Choose(t.own, 2);
    Diag_Hook_Set(before);
    // The two traces come in order, one for each failed step.
    EXPECT_EQ(g_Traces, (std::vector<std::string>{"目的城の発見に失敗しました！", "暫定城の設定に失敗しました！"}));
    EXPECT_EQ(Slots(t.own)[0], -1);
}

// ---- slot 6 ------------------------------------------------------------------------------

TEST_F(AiWarPlan, HomeObjectiveTakesThePassesInOrderOverTheTargetProvinces)
{
    // Two gentry castles sit in provinces 3 and 4, and r0 in province 5 is for a reserved general.
    // Every head general belongs to no clan.
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), g1 = w.AddCastle(3, "豪甲"), g2 = w.AddCastle(4, "豪乙"),
                  r0 = w.AddCastle(5, "衆");
    const uint8_t own = w.AddClan("自", home);
    const int16_t head1 = w.AddGeneral(CLAN_NONE, "豪", "一"), head2 = w.AddGeneral(CLAN_NONE, "豪", "二");
    w.general(head1).homeCastle = g1;
    w.general(head2).homeCastle = g2;
    w.AddGroup(GROUPKIND_GOUZOKU, "甲", head1);
    w.AddGroup(GROUPKIND_GOUZOKU, "乙", head2);
    Plan_Reset(own);
    Daimyouke& d = w.clan(own);

    // Runs the planner, then reads slot 6. With no ranked target province the slot is closed.
    EXPECT_EQ((Ai_HomeObjective_Set(own), Slots(own)[6]), 999) << "no target province";
    d.hyoutekiKuni[3].mark = 0;
    d.hyoutekiKuni[4].mark = 1;
    d.hyoutekiKuni[5].mark = 2;
    g_StagingDouble.how = {{g2, 2}};
    // g1 in the first-ranked province cannot be staged, so the gentry pass goes on to g2 in
    // province 4.
    Ai_HomeObjective_Set(own);
    EXPECT_EQ(Slots(own)[6], g2) << "the first-ranked gentry castle cannot be staged";
    // This is the staging value expected for g2, which has no land entry in the double.
    EXPECT_EQ(Staging(own)[6], g2 + 200);
    // r0 lies in province 5, the last-ranked. It still wins because the reserved generals' pass
    // runs over every province before the gentry pass.
    Reserved_Add(w, BUSHO_IKKI_FIRST + 1, 0, r0);
    g_StagingDouble.how[r0] = 2;
    Ai_HomeObjective_Set(own);
    EXPECT_EQ(Slots(own)[6], r0) << "the reserved generals' pass covers every province first";
}

// Each target province offers the castles of its own gentry generals only, whatever the order
// of the provinces, and a general who is out of play offers none.
TEST_F(AiWarPlan, HomeObjectiveOffersEachProvinceTheCastlesOfItsOwnGentry)
{
    // Castles 2 and 3 share province 5. Castle 3 belongs to a dead general, which is how the test
    // checks that a province offers only its own, living gentry.
    struct Case {
        const char* what;
        std::vector<int> stageable;  // indexes into the gentry castles (3: the dead general's)
        int want;                    // index of the castle taken, -1 the slot closes
    };
    const Case cases[] = {
        {"only the last province's castle", {1}, 1},
        {"the earlier of two provinces", {0, 1}, 0},
        {"the first province", {0, 1, 2}, 2},
        {"only the castle of a dead general", {3}, -1},
    };
    for (const Case& c : cases) {
        FixtureWorld w;
        const int16_t home = w.AddCastle(1, "本");
        const int16_t castles[4] = {w.AddCastle(3, "豪甲"), w.AddCastle(4, "豪乙"), w.AddCastle(5, "豪丙"),
                                    w.AddCastle(5, "豪丁")};
        const uint8_t own = w.AddClan("自", home);
        for (int i = 0; i < 4; ++i) {
            const int16_t head = w.AddGeneral(CLAN_NONE, "豪", "将");
            w.general(head).homeCastle = castles[i];
            w.AddGroup(GROUPKIND_GOUZOKU, "衆", head);
            if (i == 3) w.general(head).dead = 1;
        }
        Plan_Reset(own);
        Daimyouke& d = w.clan(own);
        // Province 5 ranks first, then 3, then 4: the reverse of the order the castles were made
        // in. So a win shows the ranking was used, not creation order.
        d.hyoutekiKuni[5].mark = 0;  // ranked out of the order the castles were made in
        d.hyoutekiKuni[3].mark = 1;
        d.hyoutekiKuni[4].mark = 2;
        g_StagingDouble.how.clear();
        for (int i : c.stageable) g_StagingDouble.how[castles[i]] = 2;
        // Row 2: provinces 3 (rank 1) and 4 (rank 2) are stageable, so castle 0 is taken. Row 4:
        // the dead general's castle is the only stageable one, so the slot closes.
        Ai_HomeObjective_Set(own);
        EXPECT_EQ(Slots(own)[6], c.want == -1 ? 999 : castles[c.want]) << c.what;
    }
    g_StagingDouble = {};
}

// ---- water staging -----------------------------------------------------------------------

TEST_F(AiWarPlan, WaterStagingPortByFriendlinessFleetAndPortLevel)
{
    // Both ports belong to the clan in water area 4. The target is in area 5, whose first
    // neighbour is area 4, and the clan is given seiken 1 in both areas.
    FixtureWorld w;
    const int16_t home = w.AddCastle(1, "本"), p1 = w.AddCastle(2, "港甲"), p2 = w.AddCastle(2, "港乙"),
                  target = w.AddCastle(3, "的");
    const uint8_t own = w.AddClan("自", home), foe = w.AddClan("敵", target);
    for (int16_t s : {p1, p2}) {
        w.Own(s, own);
        w.castle(s).suiiki = 4;
    }
    w.castle(target).suiiki = 5;
    g_Suiiki[5].rinkai[0] = 4;
    for (int a = 0; a < 4; ++a) {
        if (a != 0) g_Suiiki[5].rinkai[a] = 24;
        g_Suiiki[4].rinkai[a] = 24;
    }
    g_Suiiki[4].seiken[own] = g_Suiiki[5].seiken[own] = 1;
    const struct {
        const char* what;
        bool atWar;
        int16_t port1, port2, fleet1, fleet2, targetFleet;
        // The rows show that at war the larger fleet wins, then the better port, then a scripted
        // draw. At peace a target fleet of 4, below the port's 5, yields -1.
        int16_t want;
    } cases[] = {
        {"at war: the larger fleet", true, 1, 1, 3, 5, 0, p2},
        {"at war: equal fleets, the better port", true, 1, 4, 5, 5, 0, p2},
        {"at war: all equal, the first", true, 1, 1, 5, 5, 0, p1},
        {"at peace: the larger fleet", false, 1, 1, 5, 3, 9, p1},
        {"at peace: the target's fleet below the port's", false, 1, 1, 5, 3, 4, -1},
        {"at peace: no fleet anywhere", false, 1, 1, 0, 0, 0, p1},
    };
    for (const auto& c : cases) {
        // The same world is reused, so each row rewrites the relation, both ports and all three
        // fleets.
        w.Relation(own, foe, c.atWar ? KANKEI_KOUSEN : KANKEI_NASHI);
        w.castle(p1).minato = c.port1;
        w.castle(p2).minato = c.port2;
        w.castle(p1).gunsen = c.fleet1;
        w.castle(p2).gunsen = c.fleet2;
        w.castle(target).gunsen = c.targetFleet;
        const int scripted[1] = {0};
        Random_Script(scripted, 1);  // a tie among equal fleets draws the first
        EXPECT_EQ(Ai_WaterStaging_Get(own, target), c.want) << c.what;
        Random_Script(nullptr, 0);
    }
    // With seiken 0 in the target's area, no port is chosen at all.
    g_Suiiki[5].seiken[own] = 0;
    EXPECT_EQ(Ai_WaterStaging_Get(own, target), -1) << "the target's sea is closed to the clan";
}

// ---- bad numbers -------------------------------------------------------------------------

TEST_F(AiWarPlan, BadClanNumbersAreReportedAndChangeNothing)
{
    // Six calls each get one out-of-range clan or castle number. Each must raise exactly one
    // DIAG_ASSERT and leave the clan's record unchanged.
    FixtureWorld w;
    const Uprisings t = Uprisings_Build(w);
    int asserts = 0;
    // The hook is a lambda without captures so that it converts to a plain function pointer. That
    // is why it reaches the counter through a static.
    static int* counter;
    counter = &asserts;
    const Diag_Hook before = Diag_Hook_Set([](int32_t sink, const char*, const char*, int32_t, int32_t) {
        if (sink == DIAG_ASSERT) ++*counter;
    });
    const Daimyouke copy = w.clan(t.own);
    // Uses CLAN_COUNT, 200, CLAN_NONE, a partner clan of 120 and CLAN_COUNT again. The last call
    // passes castle number 600 and must return -1.
    Ai_WarPlan_Run(CLAN_COUNT);
    Ai_ObjectiveSlots_Reset(200);
    Ai_CoalitionObjectives_Set(CLAN_NONE);
    Ai_PartnerObjectives_Set(t.own, 120);
    Ai_HomeObjective_Set(CLAN_COUNT);
    EXPECT_EQ(Ai_WaterStaging_Get(t.own, 600), -1);
    Diag_Hook_Set(before);
    EXPECT_EQ(asserts, 6);
    // A byte-for-byte comparison of the whole record shows that no call wrote anything before
    // rejecting its number.
    EXPECT_EQ(std::memcmp(&copy, &w.clan(t.own), sizeof copy), 0);
}

}  // namespace
