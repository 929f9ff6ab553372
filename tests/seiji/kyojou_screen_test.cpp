// 居城変更 played through the real screens and mouse in scenario 1: the page item, the general
// reached through province and castle, the new residence chosen from his castles, the question
// and its charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "platform/platform.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/siro_list.h"

namespace {

// Plays 居城変更 through the real screens of a scenario. Each test starts a new game, gives the player
// CP and funds, opens the page and walks the province, castle and general lists. It then walks the
// general's own provinces and castles before answering the question with a click. Shows records
// one frame and searches its texts for a substring. The second test first makes a plain samurai
// head of a new house and gives him castles, so that only the house's castle should be offered.
class KyojouScreen : public NaiseiScreen {
protected:
    void SetUp() override { Open("kyojou_screen", "kyojou_screen"); }
    bool Shows(const char8_t* u8)
    {
        const std::string want = U8Text(u8);
        DrawRecord_Start();
        harness::Driver_Frames(1);
        bool found = false;
        // A substring is searched, since the question's text begins with the names.
        for (const DrawnText& t : DrawRecord_Texts()) found = found || t.text.find(want) != std::string::npos;
        DrawRecord_Stop();
        return found;
    }
};

TEST_F(KyojouScreen, ResidenceMovedToAnotherOfHisCastles)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    ASSERT_GE(Officer_OfTwoCastles(), 0) << "no officer or castles to give him";
    Item(1);
    Shot("kyojou_page");
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KYOJOU_HENKOU - 1]) << "居城変更 greyed";
    Item(SEIJI_KYOJOU_HENKOU - 1);
    ASSERT_EQ(SEIJI_KYOJOU_HENKOU, g_AppState.subStep);
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Shot("kyojou_2_generals");
    const int16_t g = g_CommandWork.bushoListA[0];
    ASSERT_TRUE(Busho_IsValid(g));
    // The residence before the move is kept so the search below skips it and the result can be
    // checked.
    const int16_t before = g_Busho[g].homeCastle;
    Row(0);
    ASSERT_EQ(SEIJISTEP_KUNI, +g_CommandWork.step);
    Shot("kyojou_0_his_provinces");
    // His castles other than the residence, province by province.
    int16_t target = -1;
    // At most eight provinces are tried, and the loop stops once a target is chosen.
    for (int k = 0; k < g_CommandWork.kuniCount && k < 8 && target < 0; ++k) {
        Row(k);
        // A province that does not open a castle list is passed over.
        if (g_CommandWork.step != SEIJISTEP_SIRO) continue;
        for (int s = 0; s < g_CommandWork.siroCountA && s < 8; ++s) {
            const int16_t c = g_CommandWork.siroListA[s];
            if (c == before) continue;
            target = c;
            Shot("kyojou_1_his_castles");
            Row(s);
            break;
        }
        // If a province offered only the residence, the click returns to the provinces so the next
        // one can be tried.
        if (target < 0) Click(400, 580);  // nothing here: back to the provinces
    }
    ASSERT_GE(target, 0) << "no other castle of his was offered";
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("kyojou_3_question");
    EXPECT_TRUE(Shows(u8"の居城にします"));
    const int cp = d.cp;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(target, g_Busho[g].homeCastle);
    // Only a drop in CP is checked, not an exact charge.
    EXPECT_LT(d.cp, cp);
}

// The head of a 譜代 house lives at its seat A and lords B for his house and D for the clan, all
// in one province. 居城変更 offers him B and never D: the house's seat moves with him, and D is
// not the house's.
TEST_F(KyojouScreen, AHouseHeadIsOfferedOnlyHisHousesCastles)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    const std::vector<std::vector<int16_t>> byKuni = Castles_ByKuni();
    int k0 = -1;
    // The first province with at least three castles is used, and its first three castles serve as
    // A, B and D.
    for (int k = 0; k < KUNI_COUNT && k0 < 0; ++k)
        if (byKuni[k].size() >= 3) k0 = k;
    ASSERT_GE(k0, 0) << "the clan has no province of three castles besides its main castle";
    const int16_t A = byKuni[k0][0], B = byKuni[k0][1], D = byKuni[k0][2];
    int16_t g = -1;
    // The search is for a general who serves the player, is not the head, is in play and is a
    // plain samurai. He must also have no group, a ryouyou of 0 and no yorioya, so that House_Make
    // can make him head of a house seated at A.
    for (int16_t b = 0; b < BUSHO_COUNT && g < 0; ++b) {
        const Busho& x = g_Busho[b];
        if (x.clan == static_cast<int8_t>(player) && b != d.toushu && Busho_InPlay(x) && x.post == POST_SAMURAI &&
            x.group == -1 && x.ryouyou == 0 && x.yorioya == -1)
            g = b;
    }
    ASSERT_GE(g, 0);
    const int16_t house = House_Make(g, A);
    ASSERT_GE(house, 0);
    const BushoGroup& gr = g_BushoGroup[house];
    // He becomes karou lord of both castles, but only B belongs to the house; D is left with no
    // owning group.
    for (int16_t c : {B, D}) {
        g_Siro[c].lord = g;
        g_Siro[c].lordClass = LORDCLASS_KAROU;
        g_Siro[c].ownerGroup = c == D ? int16_t{-1} : house;
    }
    ASSERT_EQ(Busho_SeatHouse_Get(g), house);

    Item(1);
    ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[SEIJI_KYOJOU_HENKOU - 1]) << "居城変更 greyed";
    Item(SEIJI_KYOJOU_HENKOU - 1);
    ASSERT_EQ(SEIJI_KYOJOU_HENKOU, g_AppState.subStep);
    Row(KuniRow(static_cast<uint8_t>(k0)));
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Row(SiroRow(A));
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    ASSERT_GE(BushoRow(g), 0) << "the house's head is no candidate";
    Row(BushoRow(g));
    // Choosing the general may open his provinces or go straight to castles; if it stops at
    // provinces, the same province is chosen.
    if (g_CommandWork.step == SEIJISTEP_KUNI) Row(KuniRow(static_cast<uint8_t>(k0)));
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    // Exactly one castle is offered: A is already the residence and D is not the house's.
    ASSERT_EQ(1, +g_CommandWork.siroCountA);
    const int16_t offered = g_CommandWork.siroListA[0];
    EXPECT_EQ(B, offered);
    Shot("kyojou_house_castles");
    const auto name = [](int16_t c) {
        char sjis[128] = {}, out[256] = {};
        Siro_Name_Get(sjis, c);
        // A failed conversion gives an empty name.
        return Plat_Sjis_ToUtf8(sjis, -1, out, sizeof out) < 0 ? std::string() : std::string(out);
    };
    DrawRecord_Start();
    harness::Driver_Frames(1);
    const std::vector<DrawnText> texts = DrawRecord_Texts();
    DrawRecord_Stop();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, name(B))) << DrawRecord_Dump(texts);
    EXPECT_EQ(nullptr, DrawRecord_Find(texts, name(D))) << DrawRecord_Dump(texts);
    Row(0);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    EXPECT_TRUE(Shows(u8"の居城にします"));
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(B, g_Busho[g].homeCastle);
    // gr refers to the table entry itself, so it sees the seat the command moved.
    EXPECT_EQ(B, gr.homeCastle) << "the house's seat moves with its head";
}

}  // namespace
