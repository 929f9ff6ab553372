// A computer lord's choice of the new fief of a vassal it moves: the castles its head holds
// directly, grown from a seed along the roads, in a listed province, a whole region or next to
// an ally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_kunigae_fief.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gaikou/gaikou_internal.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"

namespace {

// The asserts a test saw; every report is passed on to the hook the test found (in a test
// program the failing hook), so that a report the test does not expect fails it.
std::vector<std::string> g_Asserts;
Diag_Hook g_ReportsNext = nullptr;

void Assert_Keep(int32_t sink, const char* caption, const char* text, int32_t group, int32_t clan)
{
    if (sink == DIAG_ASSERT) g_Asserts.push_back(text ? text : "");
    if (g_ReportsNext != nullptr) g_ReportsNext(sink, caption, text, group, clan);
}

// Lord 織田 (clan 10) with its main castle in province 3; vassal 松平 (clan 11) with its main
// castle and a second castle in province 2. The tests give the lord's head the castles they need.
class KunigaeFief : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        g_Asserts.clear();
        g_ReportsNext = Diag_Hook_Set(Assert_Keep);
        vassalHome = Castle(2, "岡崎", 9000);
        vassalSecond = Castle(2, "吉田", 4000);
        main = Castle(3, "清洲", 50000);
        lord = w.AddClan("織田", main, 10);
        vassal = w.AddClan("松平", vassalHome, 11);
        w.Own(vassalSecond, vassal, w.clan(vassal).toushu);
        head = w.clan(lord).toushu;
    }
    void TearDown() override
    {
        Diag_Hook_Set(g_ReportsNext);
        g_ReportsNext = nullptr;
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    }
    // A castle worth its yield alone.
    int16_t Castle(uint8_t kuni, const char* name, int32_t kokudaka)
    {
        const int16_t s = w.AddCastle(kuni, name);
        w.castle(s).kokudaka = kokudaka;
        w.castle(s).joukamachi = 0;
        w.castle(s).kouzan = 0;
        return s;
    }
    // A castle the lord's head holds directly.
    int16_t Held(uint8_t kuni, int32_t kokudaka)
    {
        const int16_t s = Castle(kuni, "直轄", kokudaka);
        w.Own(s, lord, head);
        return s;
    }
    // The world as SetUp makes it, for the next case of a table.
    void Fresh()
    {
        TearDown();
        w = FixtureWorld();
        SetUp();
    }
    // Castle list B or A up to its count (the lists lie at odd offsets: copied out whole).
    static std::vector<int16_t> List(const void* list, int16_t count)
    {
        std::vector<int16_t> all(CW_SIRO_MAX);
        Gaikou_WorkList_Read(list, all.data(), CW_SIRO_MAX);
        all.resize(std::max<int16_t>(count, 0));
        return all;
    }
    static std::vector<int16_t> ListB() { return List(g_CommandWork.siroListB, g_CommandWork.siroCountB); }
    static std::vector<int16_t> ListA() { return List(g_CommandWork.siroListA, g_CommandWork.siroCountA); }

    FixtureWorld w;
    int16_t vassalHome = -1, vassalSecond = -1, main = -1, head = -1;
    uint8_t lord = 0, vassal = 0;
};

// In listed province 5: a (3000) - b (5000) by road, and c in province 6 (8000) after b.
TEST_F(KunigaeFief, AFiefGrowsFromTheCheapestCastleOfAListedProvinceAlongTheRoads)
{
    const int16_t b = Held(5, 5000);
    const int16_t a = Held(5, 3000);
    const int16_t c = Held(6, 8000);
    w.Road(a, b);
    w.Road(b, c);
    struct Case {
        const char* what;
        int16_t need;
        uint32_t koku;
        std::vector<int16_t> fief;
        std::vector<int16_t> vassalList;
    };
    const std::vector<Case> cases = {
        // One castle rich enough is the whole fief; list A then holds the vassal's first castle.
        {"one castle", 1, 3000, {a}, {vassalHome}},
        {"one castle, not rich enough", 1, 4000, {a, b}, {vassalHome, vassalSecond}},
        {"two castles", 2, 0, {a, b}, {vassalHome, vassalSecond}},
        {"three castles, over the province's border", 3, 0, {a, b, c}, {vassalHome, vassalSecond}},
        {"rich", 1, 16000, {a, b, c}, {vassalHome, vassalSecond}},
    };
    for (const Case& k : cases) {
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        EXPECT_TRUE(Kunigae_AiFief_ChooseWithin(lord, vassal, k.need, k.koku)) << k.what;
        EXPECT_EQ(ListB(), k.fief) << k.what;
        EXPECT_EQ(ListA(), k.vassalList) << k.what;
        EXPECT_EQ(int{g_CommandWork.siroListB[k.fief.size()]}, -1) << k.what;
        EXPECT_EQ(int{g_CommandWork.targetChoice}, a) << k.what << ": the seed";
    }
    EXPECT_FALSE(Kunigae_AiFief_ChooseWithin(lord, vassal, 4, 0)) << "only three castles";
}

TEST_F(KunigaeFief, TheCheapestNeighbourJoinsFirst)
{
    const int16_t seed = Held(5, 1000);
    const int16_t dear = Held(6, 9000);
    const int16_t cheap = Held(7, 2000);
    w.Road(seed, dear);
    w.Road(seed, cheap);
    Kunigae_AiFief_Limits_Set(vassal, 2, 0);
    EXPECT_TRUE(Kunigae_Fief_Grow(lord, seed));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{seed, cheap}));
    Kunigae_AiFief_Limits_Set(vassal, 2, 10500);
    EXPECT_TRUE(Kunigae_Fief_Grow(lord, seed));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{seed, cheap, dear}));
}

// The main castle is the only road on: the fief cannot grow through it, and list B holds the
// set last tried.
TEST_F(KunigaeFief, TheMainCastleIsNeverPartOfAFief)
{
    const int16_t seed = Held(5, 1000);
    const int16_t beyond = Held(6, 1000);
    w.Road(seed, main);
    w.Road(main, beyond);
    Kunigae_AiFief_Limits_Set(vassal, 2, 0);
    EXPECT_FALSE(Kunigae_Fief_Grow(lord, seed));
    EXPECT_EQ(ListB(), std::vector<int16_t>{seed});
    EXPECT_FALSE(Kunigae_AiFief_ChooseWithin(lord, vassal, 2, 0));
    for (int16_t c : ListB()) EXPECT_NE(c, main);
}

// A chain of 40 castles the head holds: a fief of 35 is grown whole.
TEST_F(KunigaeFief, AFiefMayHoldMoreCastlesThanAProvince)
{
    std::vector<int16_t> chain;
    for (int i = 0; i < 40; ++i) {
        chain.push_back(Held(static_cast<uint8_t>(40 + i / 10), 1000 + i));
        if (i > 0) w.Road(chain[i - 1], chain[i]);
    }
    Kunigae_AiFief_Limits_Set(vassal, 35, 0);
    ASSERT_TRUE(Kunigae_Fief_Grow(lord, chain[0]));
    EXPECT_EQ(ListB(), std::vector<int16_t>(chain.begin(), chain.begin() + 35));
}

struct RegionCase {
    const char* what;
    std::vector<uint8_t> ruled;       // provinces the lord rules
    std::vector<uint8_t> held;        // provinces of the head's castles (one each)
    uint8_t region;                   // the region picked
    int fiefKuni;                     // province of the fief; -1 none
};

// 奥羽 is provinces 0..1, 関東 2..10, 九州 56..64; none of 0, 1, 57 is a listed province.
TEST_F(KunigaeFief, AWholeRegionIsChosenByTheFixedPreference)
{
    std::vector<uint8_t> ouu = {0, 1};
    std::vector<uint8_t> kyuushu;
    for (uint8_t k = 56; k < 65; ++k) kyuushu.push_back(k);
    std::vector<uint8_t> both = ouu;
    both.insert(both.end(), kyuushu.begin(), kyuushu.end());
    const std::vector<RegionCase> cases = {
        {"奥羽 before 九州", both, {1, 57}, 1, 1},
        {"九州 alone", kyuushu, {1, 57}, 9, 57},
        {"奥羽 without castles of the head ends the way", both, {57}, 1, -1},
        {"no whole region", {0, 56}, {1, 57}, 255, -1},
    };
    for (const RegionCase& c : cases) {
        Fresh();
        // Castles in province order: the head's before the vassal's, then after the main castle.
        std::vector<int16_t> mine;
        w = FixtureWorld();
        for (uint8_t k : c.held) if (k < 2) mine.push_back(Castle(k, "直轄", 1000));
        vassalHome = Castle(2, "岡崎", 9000);
        main = Castle(3, "清洲", 50000);
        for (uint8_t k : c.held) if (k >= 2) mine.push_back(Castle(k, "直轄", 1000));
        lord = w.AddClan("織田", main, 10);
        vassal = w.AddClan("松平", vassalHome, 11);
        head = w.clan(lord).toushu;
        for (int16_t s : mine) w.Own(s, lord, head);
        for (uint8_t k : c.ruled) w.kuni(k).shihai = static_cast<int8_t>(lord);
        // A region that yields nothing is reported.
        std::optional<harness::ExpectReport> nothing;
        if (c.region != 255 && c.fiefKuni < 0) nothing.emplace("不正なエリアを通過しました！");
        EXPECT_EQ(Kunigae_WholeChihou_Pick(lord), c.region) << c.what;
        const bool found = Kunigae_AiFief_ChooseWithin(lord, vassal, 1, 0);
        EXPECT_EQ(found, c.fiefKuni >= 0) << c.what;
        if (found) {
            ASSERT_EQ(int{g_CommandWork.siroCountB}, 1) << c.what;
            EXPECT_EQ(w.castle(g_CommandWork.siroListB[0]).kuni, c.fiefKuni) << c.what;
        }
        const bool reported = !g_Asserts.empty() && g_Asserts[0] == "不正なエリアを通過しました！";
        EXPECT_EQ(reported, c.region != 255 && !found) << c.what;
    }
}

// Castles of the head next to a friend's castle: the fief grows from there; the vassal itself is
// no such friend, and the main castle's province is left out.
TEST_F(KunigaeFief, AFiefNextToAnAlly)
{
    struct Case {
        const char* what;
        uint8_t kuni;        // province of the head's castle next to the friend's
        bool vassalsCastle;  // the castle next to it is the vassal's
        bool found;
    };
    const std::vector<Case> cases = {
        {"ally border", 12, false, true},
        {"the vassal is no friend here", 12, true, false},
        {"the main castle's province is left out", 3, false, false},
    };
    for (const Case& c : cases) {
        Fresh();
        const int16_t near = Held(c.kuni, 2000);
        const int16_t far = Held(13, 1000);
        const int16_t other = Castle(14, "隣", 1000);
        const uint8_t ally = w.AddClan("同盟", other, 12);
        w.Relation(lord, ally, KANKEI_GUNJI);
        w.Relation(lord, vassal, KANKEI_SHINJUU);
        if (c.vassalsCastle) w.Own(other, vassal, w.clan(vassal).toushu);
        w.Road(near, other);
        w.Road(near, far);
        Kunigae_AiFief_Limits_Set(vassal, 1, 0);
        EXPECT_EQ(Kunigae_AiFief_ByAllyBorder(lord, vassal), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(ListB(), std::vector<int16_t>{near}) << c.what;
        }
    }
}
// The choice takes what the fief must hold from the vassal and the envoy in the work area.
TEST_F(KunigaeFief, TheChoiceTakesItsLimitsFromTheVassalAndTheEnvoy)
{
    const int16_t a = Held(5, 3000);
    const int16_t b = Held(5, 5000);
    const int16_t c = Held(5, 7000);
    w.Road(a, b);
    w.Road(b, c);
    // Two castles lorded under the vassal: its fief needs three.
    w.castle(vassalHome).lordClass = 0;
    w.castle(vassalSecond).lordClass = 1;
    const int16_t envoy = w.AddGeneral(lord, "織田", "使");
    g_CommandWork.bushoRow = 0;
    g_CommandWork.bushoListA[0] = envoy;
    ASSERT_EQ(Kunigae_SiroLimit_Get(vassal), 2);
    // The vassal's 13000 石 ask for more than a and b give.
    const uint32_t koku = Kunigae_Cost_Get(vassal, envoy);
    ASSERT_GT(koku, 8000u);
    ASSERT_LE(koku, 15000u);
    ASSERT_TRUE(Kunigae_AiFief_Choose(lord, vassal));
    EXPECT_EQ(ListB(), (std::vector<int16_t>{a, b, c}));
    const std::vector<int16_t> chosen = ListB();
    std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
    ASSERT_TRUE(Kunigae_AiFief_ChooseWithin(lord, vassal, 2, koku));
    EXPECT_EQ(ListB(), chosen);
    harness::ExpectReport bad("国替えの大名家番号が不正です");
    EXPECT_FALSE(Kunigae_AiFief_Choose(lord, 150));
    EXPECT_EQ(g_Asserts.size(), 1u);
}

}  // namespace
