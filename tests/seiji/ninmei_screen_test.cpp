// 城主任命 and 太守任命 played through the real screens and mouse in scenario 1: the general
// reached through province and castle, the target marked in the second list and confirmed with
// OK, the question and its charge; the general is no candidate again in the same turn and his
// mark clears in the next update phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

class NinmeiScreen : public NaiseiScreen {
protected:
    void SetUp() override { Open("ninmei_screen", "ninmei_screen"); }

    std::vector<DrawnText> Frame_Texts()
    {
        DrawRecord_Start();
        harness::Driver_Frames(1);
        std::vector<DrawnText> t = DrawRecord_Texts();
        DrawRecord_Stop();
        return t;
    }
    static bool Has(const std::vector<DrawnText>& texts, const char8_t* part)
    {
        const std::string want = U8Text(part);
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text.find(want) != std::string::npos; });
    }
    // The cost line of a question: CP and funds as the panel writes them.
    static bool Cost_Shown(const std::vector<DrawnText>& texts, int cp, int money)
    {
        const std::string head = U8Text(u8"消費CP ") + std::to_string(cp) + U8Text(u8"　消費資金");
        const std::string tail = " " + std::to_string(money);
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.text.rfind(head, 0) == 0 && t.text.size() >= tail.size() &&
                   t.text.compare(t.text.size() - tail.size(), tail.size(), tail) == 0;
        });
    }
    // Province, castle and general rows leading to the general at the castle.
    void To_General(int16_t g, int16_t castle)
    {
        const int k = KuniRow(g_Siro[castle].kuni);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 8);
        Row(k);
        ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
        const int s = SiroRow(castle);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 8);
        Row(s);
        ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
        int r = -1;
        for (int i = 0; i < g_CommandWork.bushoCountA && r < 0; ++i)
            if (g_CommandWork.bushoListA[i] == g) r = i;
        ASSERT_GE(r, 0) << "the general is not offered at his castle";
        ASSERT_LT(r, 8);
        Row(r);
    }
    // Back on the 人事 page: the item lit as its availability says, and the general gone from
    // the command's candidates for this turn.
    void Page_After(uint8_t id, int16_t g)
    {
        Item(1);
        EXPECT_EQ(Jinji_Available_Test(player, id) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED, g_CommandMenu.itemState[id - 1]);
        std::vector<int16_t> list(BUSHO_COUNT);
        Jinji_Busho_List(player, list, id);
        EXPECT_EQ(list.end(), std::find(list.begin(), list.end(), g)) << "offered twice in a turn";
        RightClick(600, 320);
    }
    // A groupless 侍大将 of the clan, not the head, heir or a retainer, idle this turn.
    int16_t GrouplessOfficer() const
    {
        const Daimyouke& d = g_Daimyouke[player];
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            if (b.clan != static_cast<int8_t>(player) || g == d.toushu || !Busho_InPlay(b) || b.post != POST_SAMURAI ||
                b.group != -1 || b.ryouyou != 0 || b.acted != 0 || b.yorioya != -1 || b.yoriki[0] != -1)
                continue;
            return g;
        }
        return -1;
    }
};

TEST_F(NinmeiScreen, GrouplessOfficerMadeCastleLordFoundsAHouse)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    const int16_t target = DirectCastle(false);
    ASSERT_GE(target, 0) << "no castle of the clan beside the main one";
    const int16_t g = GrouplessOfficer();
    ASSERT_GE(g, 0);
    Busho& b = g_Busho[g];
    ASSERT_LT(b.stipend, g_Siro[target].kokudaka);
    const int16_t at = Busho_Castle_Get(g);
    ASSERT_TRUE(Siro_IsValid(at));
    Item(1);
    Shot("joushu_page");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_JOUSHU_NINMEI - 1]) << "城主任命 greyed";
    Item(SEIJI_JOUSHU_NINMEI - 1);
    ASSERT_EQ(SEIJI_JOUSHU_NINMEI, g_AppState.subStep);
    To_General(g, at);
    if (HasFatalFailure()) return;
    // The castles he may be given, province first.
    ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    ASSERT_EQ(1, +g_ListWidget.listSide);
    std::vector<DrawnText> texts = Frame_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"城主の変更を行う国を選択して下さい")) << DrawRecord_Dump(texts);
    Shot("joushu_0_target_provinces");
    const int k = KuniRow(g_Siro[target].kuni);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 8);
    Row(k);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"城主の変更を行う城を選択して下さい")) << DrawRecord_Dump(texts);
    // OK before a castle is marked does nothing.
    Click(732, 496);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    const int s = SiroRow(target);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 8);
    // A castle row of list B left behind by an earlier command (a 転封 backed out of): another
    // castle of the clan, which the appointment must not touch.
    int16_t stale = -1;
    for (int16_t c = 0; c < SIRO_COUNT && stale < 0; ++c)
        if (c != target && g_Siro[c].ownerClan == static_cast<int8_t>(player) && g_Siro[c].lord != g) stale = c;
    ASSERT_GE(stale, 0);
    const int16_t staleLord = g_Siro[stale].lord;
    const int16_t staleGroup = g_Siro[stale].ownerGroup;
    g_CommandWork.siroRowB = g_CommandWork.siroCountA;
    g_CommandWork.siroListB[g_CommandWork.siroCountA] = stale;
    Row(s);
    EXPECT_EQ(1, +g_CommandWork.marks[s]);
    EXPECT_EQ(target, +g_CommandWork.siroListB[0]);
    EXPECT_EQ(1, +g_CommandWork.siroCountB);
    const int price = 50 * (d.level + 1);
    texts = Frame_Texts();
    EXPECT_TRUE(Cost_Shown(texts, 1, price)) << DrawRecord_Dump(texts);
    Shot("joushu_1_marked");
    Click(732, 496);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_TRUE(Has(texts, u8"城の城主に任じます")) << DrawRecord_Dump(texts);
    Shot("joushu_3_question");
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    // A house of his own, seated at the castle, and the castle's 石高 as his stipend.
    const int16_t house = b.group;
    ASSERT_TRUE(Group_IsValid(house)) << "no house founded";
    const BushoGroup& h = g_BushoGroup[house];
    EXPECT_EQ(GROUPKIND_FUDAI, h.kind);
    EXPECT_EQ(g, h.head);
    EXPECT_EQ(target, h.homeCastle);
    EXPECT_EQ(static_cast<int8_t>(player), h.masterClan);
    EXPECT_EQ(POST_SHUKUSHOU, b.post);
    EXPECT_EQ(target, b.homeCastle);
    EXPECT_EQ(-1, b.stationCastle);
    EXPECT_EQ(g_Siro[target].kokudaka, b.stipend);
    EXPECT_EQ(g, g_Siro[target].lord);
    EXPECT_EQ(house, g_Siro[target].ownerGroup);
    EXPECT_EQ(POST_SHUKUSHOU, g_Siro[target].lordClass);
    EXPECT_EQ(cp - 1, d.cp);
    EXPECT_EQ(funds - price, d.shikin);
    EXPECT_EQ(2, b.acted);
    EXPECT_EQ(staleLord, g_Siro[stale].lord) << "the castle of the stale row changed lord";
    EXPECT_EQ(staleGroup, g_Siro[stale].ownerGroup);
    Page_After(SEIJI_JOUSHU_NINMEI, g);
    Next_Turn();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, g_Busho[g].acted);
    EXPECT_EQ(g, g_Siro[target].lord);
}

TEST_F(NinmeiScreen, GovernorTakesTheHeadsCastlesOfTheProvince)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    const int16_t given = DirectCastle(true);
    ASSERT_GE(given, 0) << "the clan holds nothing outside the main castle's province";
    const uint8_t kuni = g_Siro[given].kuni;
    g_Busho[d.toushu].seiji = 100;  // a head able enough to appoint governors
    // A 宿将 of level 9 or more, unmarried, is a governor candidate.
    int16_t g = -1;
    for (int16_t x = 0; x < BUSHO_COUNT && g < 0; ++x) {
        const Busho& b = g_Busho[x];
        if (b.clan == static_cast<int8_t>(player) && x != d.toushu && Busho_InPlay(b) && b.post == POST_SHUKUSHOU &&
            b.level >= 9 && b.married == 0 && b.ryouyou == 0 && b.acted == 0 && Siro_IsValid(Busho_Castle_Get(x)))
            g = x;
    }
    ASSERT_GE(g, 0);
    Busho& b = g_Busho[g];
    std::vector<int16_t> direct;
    int32_t sum = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (g_Siro[c].kuni == kuni && g_Siro[c].lord == d.toushu && g_Siro[c].ownerGroup == -1) {
            direct.push_back(c);
            sum += g_Siro[c].kokudaka;
        }
    const int n = static_cast<int>(direct.size());
    const int32_t stipend = b.stipend;
    const int chusei = b.chusei;
    Item(1);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_TAISHU_NINMEI - 1]) << "太守任命 greyed";
    Item(SEIJI_TAISHU_NINMEI - 1);
    ASSERT_EQ(SEIJI_TAISHU_NINMEI, g_AppState.subStep);
    To_General(g, Busho_Castle_Get(g));
    if (HasFatalFailure()) return;
    // The provinces he may govern, marked one at a time.
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    ASSERT_EQ(1, +g_ListWidget.listSide);
    std::vector<DrawnText> texts = Frame_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"太守に任命する武将の国を選択して下さい")) << DrawRecord_Dump(texts);
    Shot("taishu_1_provinces");
    Click(732, 496);  // OK before a province is marked: nothing
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    const int k = KuniRow(kuni);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 8);
    Row(k);
    EXPECT_EQ(1, +g_CommandWork.marks[k]);
    EXPECT_EQ(kuni, +g_CommandWork.choiceByte);
    const int price = 100 * (d.level + 1);
    texts = Frame_Texts();
    EXPECT_TRUE(Cost_Shown(texts, 3, price)) << DrawRecord_Dump(texts);
    Shot("taishu_1_marked");
    Click(732, 496);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_TRUE(Has(texts, u8"国の太守に任じます")) << DrawRecord_Dump(texts);
    Shot("taishu_3_question");
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(g, g_Kuni[kuni].taishu);
    EXPECT_EQ(POST_KAROU, b.post) << "a 宿将 made governor becomes 家老";
    for (int16_t c : direct) {
        EXPECT_EQ(g, g_Siro[c].lord);
        EXPECT_EQ(POST_KAROU, g_Siro[c].lordClass);
    }
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (g_Siro[c].lord == g) {
            EXPECT_EQ(POST_KAROU, g_Siro[c].lordClass) << "his castle " << c;
        }
    }
    EXPECT_EQ(stipend + sum, b.stipend);
    // Loyalty: ten a castle and 10..30 more, at most 255.
    EXPECT_GE(b.chusei, std::min(255, chusei + 10 * n + 10));
    EXPECT_LE(b.chusei, std::min(255, chusei + 10 * n + 30));
    EXPECT_EQ(cp - 3, d.cp);
    EXPECT_EQ(funds - price, d.shikin);
    EXPECT_EQ(2, b.acted);
    std::vector<uint8_t> kuniList(65);
    Jinji_TaishuKuni_List(player, kuniList);
    EXPECT_EQ(kuniList.end(), std::find(kuniList.begin(), kuniList.end(), kuni)) << "governed provinces are not offered";
    Page_After(SEIJI_TAISHU_NINMEI, g);
    Next_Turn();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, g_Busho[g].acted);
}

}  // namespace
