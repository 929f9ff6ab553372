// The personnel commands of scenario 1 played through the real screens and mouse as the first
// 戦国大名 of the start list: 転封 with a castle moved both ways, the double click and the
// residence notice, and 転封 across two provinces with select all and the execute button held
// greyed below 80 % of the lord's 石高; 寄騎配備 attaching two generals and releasing one; 追放
// (of a lone officer and of a band's head) and 隠居 with their result lines. Where the start of the scenario offers no candidate, the world is given one
// before the page opens (a general made lord of a direct castle).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "kassen/kassen.h"
#include "naisei_screen_fixture.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "tables/busho_status.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/records_clear.h"
#include "tables/siro_list.h"

namespace {

class PersonnelScreen : public NaiseiScreen {
protected:
    void SetUp() override
    {
        Open("tenpou_screen", "tenpou_screen");
        // A result hold that an earlier game of this process left running is not this game's.
        Seiji_ResultWait_Reset();
    }

    // A general of the clan other than the head (and other than `other`), in play and without
    // castles.
    int16_t Officer(bool groupless = false, int16_t other = -1)
    {
        const int16_t head = g_Daimyouke[player].toushu;
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            const Busho& b = g_Busho[g];
            if (b.clan != static_cast<int8_t>(player) || g == head || g == other || !Busho_InPlay(b) ||
                b.post == POST_YOTSUGI)
                continue;
            bool lord = false;
            for (const Siro& s : g_Siro) lord = lord || s.lord == g;
            if (lord || b.yorioya != -1 || b.yoriki[0] != -1) continue;
            // A groupless officer of no house role has a successor whatever the draws.
            if (groupless && (b.group != -1 || Busho_HouseRole_Get(g) != 0)) continue;
            return g;
        }
        return -1;
    }
    // Province, castle and general rows leading to the general at his castle.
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
        const int r = BushoRow(g);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 8);
        Row(r);
    }
    void Open_Jinji(uint8_t id)
    {
        Item(1);
        ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[id - 1]) << "command " << int(id) << " greyed";
        Item(static_cast<uint8_t>(id - 1));
        ASSERT_EQ(1, g_CommandMenu.screenOpen);
        ASSERT_EQ(id, g_AppState.subStep);
    }
    static std::vector<int16_t> Kept()
    {
        const CommandWork& cw = g_CommandWork;
        std::vector<int16_t> v;
        for (int i = 0; i < cw.siroCountB; ++i) {
            const int16_t c = cw.siroListB[i];
            v.push_back(c);
        }
        return v;
    }
    static std::vector<int16_t> Offered()
    {
        const CommandWork& cw = g_CommandWork;
        std::vector<int16_t> v;
        for (int i = 0; i < cw.siroCountA; ++i) {
            const int16_t c = cw.siroListA[i];
            v.push_back(c);
        }
        return v;
    }
    std::vector<DrawnText> Frame_Texts()
    {
        DrawRecord_Start();
        harness::Driver_Frames(1);
        std::vector<DrawnText> t = DrawRecord_Texts();
        DrawRecord_Stop();
        return t;
    }
    // The text drawn with its left end at (x, y); empty when none.
    static std::string TextAt(const std::vector<DrawnText>& texts, int32_t x, int32_t y)
    {
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y) return t.text;
        return {};
    }
    static std::string Utf8(const char* sjis)
    {
        char out[256] = {};
        return Plat_Sjis_ToUtf8(sjis, -1, out, sizeof out) < 0 ? std::string() : std::string(out);
    }
    static std::string CastleName(int16_t c)
    {
        char name[128] = {};
        Siro_Name_Get(name, c);
        return Utf8(name);
    }
    // The picture piece the next frame puts at the left end x of the 転封 button row.
    static Plat_Rect TenpouButton(int32_t x)
    {
        DrawRecord_Start();
        harness::Driver_Frames(1);
        const std::vector<DrawnBlit> blits = DrawRecord_Blits();
        DrawRecord_Stop();
        Plat_Rect src{-1, -1, -1, -1};
        for (const DrawnBlit& b : blits)
            if (b.dstRect.left == x && b.dstRect.top == 342) src = b.srcRect;
        return src;
    }
    static bool Greyed(const Plat_Rect& r) { return r.top == 448; }
    static int Row_Of(const std::vector<int16_t>& list, int16_t c)
    {
        const auto at = std::find(list.begin(), list.end(), c);
        return at == list.end() ? -1 : static_cast<int>(at - list.begin());
    }
    static int KeptRow(int16_t c) { return Row_Of(Kept(), c); }
    static int OfferedRow(int16_t c) { return Row_Of(Offered(), c); }
    // The castle picked in its list, then the move button.
    static void Move_Kept(int16_t c)
    {
        const int r = KeptRow(c);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 9);
        Click(250, 150 + 15 * r);
        Click(170, 352);
    }
    static void Move_Offered(int16_t c)
    {
        const int r = OfferedRow(c);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 9);
        Click(500, 150 + 15 * r);
        Click(170, 352);
    }
    enum : int32_t { SELECT_ALL_X = 212, RESIDENCE_X = 454, EXECUTE_X = 524 };
    enum : uint16_t { RED565 = 0xF800 };
};

TEST_F(PersonnelScreen, FiefExchangeMovesCastlesBothWaysAndExecutes)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    // Two castles of the clan in one province besides the main castle: the head holds one
    // directly, the officer is made lord of the other.
    const int16_t head = d.toushu;
    int16_t fief = -1, offered = -1;
    for (int16_t a = 0; a < SIRO_COUNT && fief < 0; ++a) {
        if (g_Siro[a].ownerClan != static_cast<int8_t>(player) || a == d.honjou || g_Siro[a].kakomiClan != -1) continue;
        for (int16_t b = static_cast<int16_t>(a + 1); b < SIRO_COUNT; ++b) {
            if (g_Siro[b].ownerClan == static_cast<int8_t>(player) && b != d.honjou && g_Siro[b].kuni == g_Siro[a].kuni &&
                g_Siro[b].kakomiClan == -1) {
                fief = a;
                offered = b;
                break;
            }
        }
    }
    if (fief < 0) GTEST_SKIP() << "no two castles of the clan share a province";
    const int16_t g = Officer();
    ASSERT_GE(g, 0);
    g_Siro[offered].lord = head;
    g_Siro[offered].ownerGroup = -1;
    g_Siro[offered].lordClass = 0;
    g_Siro[fief].ownerGroup = -1;
    g_Siro[fief].lord = g;
    g_Busho[g].homeCastle = fief;
    g_Busho[g].post = POST_SHUKUSHOU;
    g_Busho[g].stationCastle = fief;
    Open_Jinji(SEIJI_TENPOU);
    Shot("tenpou_0_provinces");
    To_General(g, fief);
    if (HasFatalFailure()) return;
    if (g_CommandWork.step == SEIJISTEP_TENPOU_KUNI) {
        Shot("tenpou_5_provinces");
        std::vector<DrawnText> texts = Frame_Texts();
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"どの国にしますか？")) << DrawRecord_Dump(texts);
        const int k = KuniRow(g_Siro[fief].kuni);
        ASSERT_GE(k, 0);
        Click(500, 150 + 15 * k);
    }
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +g_CommandWork.step);
    EXPECT_EQ(Kept(), (std::vector<int16_t>{fief}));
    Shot("tenpou_12_lists");
    ASSERT_GT(+g_CommandWork.siroCountA, 0);
    const int16_t gained = g_CommandWork.siroListA[0];
    // Picked and moved with the button.
    Click(500, 150);
    Click(170, 352);
    const std::vector<int16_t> kept = Kept();
    ASSERT_EQ(2u, kept.size());
    const int back = kept[0] == gained ? 0 : 1;
    EXPECT_EQ(gained, kept[back]);
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_CAN_EXECUTE]);
    Shot("tenpou_12_moved");
    // Double click on the gained castle's row: it goes back.
    Click(250, 150 + 15 * back);
    Mouse(PLAT_EV_LBUTTON_DBLCLK, 250, 150 + 15 * back);
    Mouse(PLAT_EV_LBUTTON_UP, 250, 150 + 15 * back);
    harness::Driver_Frames(1);
    EXPECT_EQ(Kept(), (std::vector<int16_t>{fief}));
    EXPECT_EQ(0, +g_CommandWork.bushoListB[TENPOU_CAN_EXECUTE]) << "nothing changed";
    // Moved again, and made the residence: the notice shows for a while.
    Click(500, 150);
    Click(170, 352);
    ASSERT_EQ(kept, Kept());
    Click(250, 150 + 15 * back);
    Click(486, 352);
    EXPECT_EQ(gained, +g_CommandWork.targetChoice);
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]);
    std::vector<DrawnText> texts = Frame_Texts();
    bool notice = false;
    for (const DrawnText& t : texts) notice = notice || t.text.find(U8Text(u8"の居城を")) != std::string::npos;
    EXPECT_TRUE(notice) << DrawRecord_Dump(texts);
    Shot("tenpou_13_notice");
    harness::Driver_Frames(80);
    EXPECT_EQ(0, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]);
    // Execute: the question, then Yes.
    Click(556, 352);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"転封を行いますか？")) << DrawRecord_Dump(texts);
    Shot("tenpou_3_question");
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(g, g_Siro[gained].lord);
    EXPECT_EQ(g, g_Siro[fief].lord);
    EXPECT_EQ(gained, g_Busho[g].homeCastle);
    EXPECT_EQ(cp - 1, d.cp);
    EXPECT_EQ(funds - 100 * (d.level + 1), d.shikin);
    EXPECT_EQ(2, g_Busho[g].acted);
}

// The head of a 譜代 house lives at its seat A, which the house holds, and governs D of the same
// province for the clan; the clan's head holds E there directly. In his 転封 the residence
// button stays greyed on D, a castle of the clan that would not be his house's, and a click on
// it makes no residence; moved over, E would pass to his house, and it is taken as residence
// with the notice.
TEST_F(PersonnelScreen, FiefExchangeOffersAHouseHeadNoResidenceAtTheClansCastle)
{
    NewGame();
    if (HasFatalFailure()) return;
    const int16_t head = g_Daimyouke[player].toushu;
    const std::vector<std::vector<int16_t>> byKuni = Castles_ByKuni();
    int k0 = -1;
    for (int k = 0; k < KUNI_COUNT && k0 < 0; ++k)
        if (byKuni[k].size() >= 3) k0 = k;
    ASSERT_GE(k0, 0) << "the clan has no province of three castles besides its main castle";
    const int16_t A = byKuni[k0][0], D = byKuni[k0][1], E = byKuni[k0][2];
    g_Kuni[k0].disrupted = 0;
    const int16_t g = Officer();
    ASSERT_GE(g, 0);
    const int16_t house = House_Make(g, A);
    ASSERT_GE(house, 0);
    g_Siro[D].lord = g;
    g_Siro[D].ownerGroup = -1;
    g_Siro[D].lordClass = LORDCLASS_KAROU;
    g_Siro[E].lord = head;
    g_Siro[E].ownerGroup = -1;
    g_Siro[E].lordClass = 0;
    g_Siro[A].kokudaka = g_Siro[D].kokudaka = g_Siro[E].kokudaka = 5000;
    ASSERT_EQ(Busho_SeatHouse_Get(g), house);

    Open_Jinji(SEIJI_TENPOU);
    To_General(g, A);
    if (HasFatalFailure()) return;
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +g_CommandWork.step);
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, D}));
    ASSERT_GE(OfferedRow(E), 0);
    // The clan's castle he governs: no residence.
    Click(250, 150 + 15 * KeptRow(D));
    EXPECT_TRUE(Greyed(TenpouButton(RESIDENCE_X))) << "the clan's castle is offered as residence";
    Shot("tenpou_house_clan_castle");
    Click(486, 352);
    EXPECT_EQ(-1, +g_CommandWork.targetChoice);
    EXPECT_EQ(0, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]);
    std::vector<DrawnText> texts = Frame_Texts();
    for (const DrawnText& t : texts)
        EXPECT_EQ(std::string::npos, t.text.find(U8Text(u8"の居城を"))) << DrawRecord_Dump(texts);
    EXPECT_NE(nullptr, DrawRecord_Find(texts, CastleName(D).c_str())) << DrawRecord_Dump(texts);
    // The castle given to him goes to his house: it may be his residence.
    Move_Offered(E);
    ASSERT_GE(KeptRow(E), 0);
    Click(250, 150 + 15 * KeptRow(E));
    EXPECT_FALSE(Greyed(TenpouButton(RESIDENCE_X)));
    Click(486, 352);
    EXPECT_EQ(E, +g_CommandWork.targetChoice);
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]);
    texts = Frame_Texts();
    bool notice = false;
    for (const DrawnText& t : texts) notice = notice || t.text.find(U8Text(u8"の居城を")) != std::string::npos;
    EXPECT_TRUE(notice) << DrawRecord_Dump(texts);
    Shot("tenpou_house_residence_notice");
}

// A lord of 10000 (A 6000, his residence, and B 4000) in a province where the head holds C
// (1999) and E (2000) directly; the head also holds F (3000) in another province. Every castle
// of the lord goes back by select all; he then needs A back, a new residence and 8000 to have
// the exchange executed: 7999 leaves the execute button greyed, 8000 lights it. The province is
// then changed and F taken from the other province before the exchange is executed.
TEST_F(PersonnelScreen, FiefExchangeSelectAllEightyPercentAndProvinceChange)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 50;
    const int16_t head = d.toushu;
    // Four castles of the clan in one province and one in another, none the main castle.
    const std::vector<std::vector<int16_t>> byKuni = Castles_ByKuni();
    int k0 = -1, k1 = -1;
    for (int k = 0; k < KUNI_COUNT; ++k) {
        if (k0 < 0 && byKuni[k].size() >= 4) k0 = k;
        else if (k1 < 0 && !byKuni[k].empty()) k1 = k;
    }
    if (k0 < 0 || k1 < 0) GTEST_SKIP() << "the clan has no province of four castles and another";
    const int16_t A = byKuni[k0][0], B = byKuni[k0][1], C = byKuni[k0][2], E = byKuni[k0][3], F = byKuni[k1][0];
    const int16_t g = Officer();
    ASSERT_GE(g, 0);
    for (int16_t c : {A, B}) {
        g_Siro[c].lord = g;
        g_Siro[c].ownerGroup = -1;
        g_Siro[c].lordClass = POST_SHUKUSHOU;
    }
    for (int16_t c : {C, E, F}) {
        g_Siro[c].lord = head;
        g_Siro[c].ownerGroup = -1;
        g_Siro[c].lordClass = 0;
    }
    g_Siro[A].kokudaka = 6000;
    g_Siro[B].kokudaka = 4000;
    g_Siro[C].kokudaka = 1999;
    g_Siro[E].kokudaka = 2000;
    g_Siro[F].kokudaka = 3000;
    // A disaster of the first turn would keep a province's castles off the offer.
    g_Kuni[k0].disrupted = 0;
    g_Kuni[k1].disrupted = 0;
    g_Busho[g].homeCastle = A;
    g_Busho[g].stationCastle = A;
    g_Busho[g].post = POST_SHUKUSHOU;

    Open_Jinji(SEIJI_TENPOU);
    To_General(g, A);
    if (HasFatalFailure()) return;
    // The head's castles lie in two provinces: the province list comes first.
    ASSERT_EQ(SEIJISTEP_TENPOU_KUNI, +g_CommandWork.step);
    const int r0 = KuniRow(static_cast<uint8_t>(k0)), r1 = KuniRow(static_cast<uint8_t>(k1));
    ASSERT_GE(r0, 0);
    ASSERT_GE(r1, 0);
    std::vector<DrawnText> texts = Frame_Texts();
    EXPECT_EQ(U8Text(u8"  2城"), TextAt(texts, 472, 147 + 15 * r0)) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"        3999石"), TextAt(texts, 512, 147 + 15 * r0));
    EXPECT_EQ(U8Text(u8"  1城"), TextAt(texts, 472, 147 + 15 * r1));
    EXPECT_EQ(U8Text(u8"転封前　       10000石"), TextAt(texts, 234, 318));
    Shot("tenpou2_5_provinces");
    Click(500, 150 + 15 * r0);
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +g_CommandWork.step);
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, B}));
    EXPECT_EQ(Offered(),
              (std::vector<int16_t>{E, C}));

    // Select all marks both kept castles (drawn red); move returns them to the offer.
    Click(270, 352);
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_ALL_KEPT_MARKED]);
    texts = Frame_Texts();
    for (int r = 0; r < 2; ++r) {
        const std::string name = TextAt(texts, 192, 147 + 15 * r);
        EXPECT_EQ(CastleName(Kept()[r]), name);
        for (const DrawnText& t : texts) {
            if (t.x == 192 && t.y == 147 + 15 * r) {
                EXPECT_EQ(RED565, t.colour) << "kept row " << r << " not marked";
            }
        }
    }
    Shot("tenpou2_12_select_all");
    Click(170, 352);
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(Offered(),
              (std::vector<int16_t>{A, B, E, C}));
    EXPECT_EQ(-1, +g_CommandWork.resultWord) << "the old residence left the kept list";
    EXPECT_TRUE(Greyed(TenpouButton(SELECT_ALL_X))) << "nothing left to select";
    EXPECT_TRUE(Greyed(TenpouButton(EXECUTE_X)));
    Shot("tenpou2_12_all_returned");

    // A back, and made the residence again: 6000 of 10000 is not enough.
    Move_Offered(A);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A}));
    Click(250, 150);
    Click(486, 352);
    EXPECT_EQ(A, +g_CommandWork.targetChoice);
    // While the residence notice shows, the lists ignore the mouse.
    ASSERT_EQ(1, +g_CommandWork.bushoListB[TENPOU_KYOJOU_NOTICE]);
    Click(500, 150 + 15 * OfferedRow(B));
    Click(170, 352);
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A})) << "a move went through during the notice";
    harness::Driver_Frames(80);
    EXPECT_EQ(0, +g_CommandWork.bushoListB[TENPOU_CAN_EXECUTE]);
    EXPECT_TRUE(Greyed(TenpouButton(EXECUTE_X)));

    // C (1999) makes 7999: still greyed.
    Move_Offered(C);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, C}));
    texts = Frame_Texts();
    EXPECT_EQ(U8Text(u8"合計石高        7999石"), TextAt(texts, 234, 296)) << DrawRecord_Dump(texts);
    EXPECT_EQ(0, +g_CommandWork.bushoListB[TENPOU_CAN_EXECUTE]);
    EXPECT_TRUE(Greyed(TenpouButton(EXECUTE_X))) << "7999 of 10000";
    Shot("tenpou2_12_7999");

    // C back, E (2000) instead: 8000 lights it.
    Move_Kept(C);
    if (HasFatalFailure()) return;
    Move_Offered(E);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, E}));
    texts = Frame_Texts();
    EXPECT_EQ(U8Text(u8"合計石高        8000石"), TextAt(texts, 234, 296)) << DrawRecord_Dump(texts);
    EXPECT_EQ(1, +g_CommandWork.bushoListB[TENPOU_CAN_EXECUTE]);
    EXPECT_FALSE(Greyed(TenpouButton(EXECUTE_X))) << "8000 of 10000";
    Shot("tenpou2_12_8000");

    // Change of province: the province list shows the head's side as it now stands (B given
    // back, C kept, E taken), then the other province's castle is offered and taken.
    Click(400, 352);
    ASSERT_EQ(SEIJISTEP_TENPOU_KUNI, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_EQ(U8Text(u8"  2城"), TextAt(texts, 472, 147 + 15 * KuniRow(static_cast<uint8_t>(k0)))) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"        5999石"), TextAt(texts, 512, 147 + 15 * KuniRow(static_cast<uint8_t>(k0))));
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"どの国にしますか？"));
    Shot("tenpou2_5_changed");
    const int r1now = KuniRow(static_cast<uint8_t>(k1));
    ASSERT_GE(r1now, 0);
    Click(500, 150 + 15 * r1now);
    ASSERT_EQ(SEIJISTEP_TENPOU_LISTS, +g_CommandWork.step);
    EXPECT_EQ(Offered(),
              (std::vector<int16_t>{F}));
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, E})) << "the moves made stay";
    Move_Offered(F);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Kept(), (std::vector<int16_t>{A, F, E}));
    EXPECT_FALSE(Greyed(TenpouButton(EXECUTE_X)));
    Shot("tenpou2_12_other_province");

    Click(556, 352);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    for (int16_t c : {A, E, F}) EXPECT_EQ(g, g_Siro[c].lord) << "castle " << c;
    for (int16_t c : {B, C}) EXPECT_EQ(head, g_Siro[c].lord) << "castle " << c;
    EXPECT_EQ(A, g_Busho[g].homeCastle);
    EXPECT_EQ(cp - 1, d.cp);
    EXPECT_EQ(funds - 100 * (d.level + 1), d.shikin);
    EXPECT_EQ(2, g_Busho[g].acted);
    Next_Turn();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, g_Busho[g].acted) << "the mark clears in the update phase";
}

TEST_F(PersonnelScreen, RetainersAttachedTwoThenOneReleased)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 50;
    Open_Jinji(SEIJI_YORIKI);
    ASSERT_EQ(SEIJISTEP_YORIOYA, +g_CommandWork.step);
    ASSERT_GT(+g_CommandWork.siroCountA, 0);
    ASSERT_GE(+g_CommandWork.bushoCountA, 2);
    Shot("yoriki_8_patrons");
    const int16_t patron = g_CommandWork.siroListA[0];
    Click(500, 170);
    ASSERT_EQ(SEIJISTEP_YORIKI, +g_CommandWork.step);
    const int before = std::count_if(std::begin(g_Busho[patron].yoriki), std::end(g_Busho[patron].yoriki), [](int16_t r) { return r != -1; });
    const int16_t first = g_CommandWork.bushoListA[0];
    const int16_t second = g_CommandWork.bushoListA[1];
    Click(100, 170);
    Click(100, 186);
    EXPECT_EQ(2, +g_CommandWork.targetChoice);
    Shot("yoriki_9_marked");
    Click(720, 350);
    ASSERT_EQ(SEIJISTEP_PRECONFIRM, +g_CommandWork.step);
    std::vector<DrawnText> texts = Frame_Texts();
    bool sentence = false;
    for (const DrawnText& t : texts) sentence = sentence || t.text.find(U8Text(u8"の寄騎に任じます")) != std::string::npos;
    EXPECT_TRUE(sentence) << DrawRecord_Dump(texts);
    Shot("yoriki_4_question");
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(patron, g_Busho[first].yorioya);
    EXPECT_EQ(patron, g_Busho[second].yorioya);
    EXPECT_EQ(before + 2, std::count_if(std::begin(g_Busho[patron].yoriki), std::end(g_Busho[patron].yoriki), [](int16_t r) { return r != -1; }));

    EXPECT_NE(0, g_Busho[patron].acted);
    EXPECT_NE(0, g_Busho[first].acted);

    // Next turn (the marks cleared): the same patron, his first new retainer released.
    Next_Turn();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, g_Busho[patron].acted);
    EXPECT_EQ(0, g_Busho[first].acted);
    d.cp = 50;
    Open_Jinji(SEIJI_YORIKI);
    if (HasFatalFailure()) return;
    int row = -1;
    for (int i = 0; i < g_CommandWork.siroCountA && i < 10; ++i)
        if (g_CommandWork.siroListA[i] == patron) row = i;
    ASSERT_GE(row, 0) << "the patron is off the first page";
    Click(500, 170 + 16 * row);
    Click(500, 170 + 16 * before);
    EXPECT_EQ(1, g_ListWidget.listSide);
    EXPECT_EQ(1, +g_CommandWork.targetChoice);
    Shot("yoriki_9_release");
    Click(720, 350);
    Click(362, 324);
    EXPECT_EQ(-1, g_Busho[first].yorioya);
}

TEST_F(PersonnelScreen, ExpulsionAndRetirementShowTheirResultLines)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 50;
    const int16_t g = Officer();
    ASSERT_GE(g, 0);
    const int16_t home = Busho_Castle_Get(g);
    ASSERT_TRUE(Siro_IsValid(home));
    Open_Jinji(SEIJI_TSUIHOU);
    To_General(g, home);
    if (HasFatalFailure()) return;
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("tsuihou_3_question");
    Click(362, 324);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    EXPECT_NE(static_cast<int8_t>(player), g_Busho[g].clan);
    std::vector<DrawnText> texts = Frame_Texts();
    bool gone = false;
    for (const DrawnText& t : texts) gone = gone || t.text.find(U8Text(u8"他国に去りました")) != std::string::npos;
    EXPECT_TRUE(gone) << DrawRecord_Dump(texts);
    Shot("tsuihou_20_result");
    harness::Driver_Frames(80);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);

    g_RuleOptions.koukeiBusho = 0;
    const int16_t r = Officer(true);
    ASSERT_GE(r, 0);
    g_Busho[r].post = POST_KAROU;
    g_Busho[r].birthYear = static_cast<uint16_t>(g_SysData.year - 50);  // of an age to retire
    Open_Jinji(SEIJI_INKYO);
    To_General(r, Busho_Castle_Get(r));
    if (HasFatalFailure()) return;
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    // An officer of a large clan is followed by a relative on four draws in five: the draws
    // are made certain.
    const int low[4] = {0, 0, 0, 0};
    Random_Script(low, 4);
    Click(362, 324);
    Random_Script(nullptr, 0);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    EXPECT_EQ(0, g_Busho[r].dead) << "a relative took over the record";
    texts = Frame_Texts();
    bool successor = false;
    for (const DrawnText& t : texts) successor = successor || t.text.find(U8Text(u8"後継ぎとして、縁者の")) != std::string::npos;
    EXPECT_TRUE(successor) << DrawRecord_Dump(texts);
    Shot("inkyo_20_result");
}

// One of a band of two officers is expelled, its head or its other member: the whole band
// leaves the clan with him and the result line names him alone.
class ExpelledBand : public PersonnelScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(ExpelledBand, LeavesTheClanWhole)
{
    const bool head = GetParam();
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 50;
    const int16_t leader = Officer();
    ASSERT_GE(leader, 0);
    const int16_t member = Officer(false, leader);
    ASSERT_GE(member, 0);
    const int16_t band = BushoGroup_FreeSlot_Find();
    ASSERT_GE(band, 0);
    BushoGroup& grp = g_BushoGroup[band];
    BushoGroup_Record_Clear(&grp, band);
    grp.gone = 0;
    grp.kind = GROUPKIND_SAMURAI;
    grp.head = leader;
    grp.heirs[0] = leader;
    grp.heirs[1] = member;
    grp.masterClan = static_cast<int8_t>(player);
    grp.chusei = grp.chuseiTarget = 100;
    grp.kankei[0] = GroupClanSlot{player, GROUPSTATE_NONE, 50, 0};
    g_Busho[leader].group = band;
    g_Busho[member].group = band;
    const int16_t expelled = head ? leader : member;
    char name[ENTITY_NAME_BUFFER] = {};
    Entity_Name_Copy(NAMEKIND_BUSHO, expelled, name);

    Open_Jinji(SEIJI_TSUIHOU);
    To_General(expelled, Busho_Castle_Get(expelled));
    if (HasFatalFailure()) return;
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    std::vector<DrawnText> texts = Frame_Texts();
    bool asked = false;
    for (const DrawnText& t : texts) asked = asked || t.text == Utf8(name) + U8Text(u8"を追放します");
    EXPECT_TRUE(asked) << DrawRecord_Dump(texts);
    Shot(std::string("tsuihou_band_3_question_") + (head ? "head" : "member"));
    const int cp = d.cp;
    const int32_t funds = d.shikin;
    Click(362, 324);
    ASSERT_EQ(SEIJISTEP_RESULT, +g_CommandWork.step);
    texts = Frame_Texts();
    EXPECT_EQ(Utf8(name) + U8Text(u8"は、他国に去りました"), TextAt(texts, 16, 540)) << DrawRecord_Dump(texts);
    EXPECT_EQ(" ", TextAt(texts, 16, 556));
    Shot(std::string("tsuihou_band_20_result_") + (head ? "head" : "member"));
    for (int16_t b : {leader, member}) {
        SCOPED_TRACE(b);
        EXPECT_NE(static_cast<int8_t>(player), g_Busho[b].clan);
        EXPECT_EQ(-1, g_Busho[b].group);
        EXPECT_EQ(255, g_Busho[b].post);
    }
    EXPECT_EQ(GROUPKIND_RONIN, grp.kind);
    EXPECT_EQ(-1, grp.masterClan);
    EXPECT_EQ(cp - 2, d.cp);
    EXPECT_EQ(funds - 150, d.shikin);
    harness::Driver_Frames(80);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    // Neither is offered for expulsion again.
    static int16_t candidates[3000];
    Jinji_Busho_List(player, candidates, SEIJI_TSUIHOU);
    for (int i = 0; i < 3000 && candidates[i] != -1; ++i) {
        EXPECT_NE(leader, candidates[i]);
        EXPECT_NE(member, candidates[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(PersonnelScreen, ExpelledBand, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Head" : "Member"; });

TEST_F(PersonnelScreen, HeirOrderChangedThenHeadshipHandedOver)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    // Two heirs besides the head, officers of the clan added to the list when it has fewer.
    Heirs_Add(2);
    Item(2);
    Shot("yotsugi_page");
    if (g_CommandMenu.itemState[SEIJI_YOTSUGI_HENKOU - 11] != MENU_ITEM_NORMAL) GTEST_SKIP() << "世継変更 greyed at the start";
    Item(SEIJI_YOTSUGI_HENKOU - 11);
    ASSERT_EQ(SEIJI_YOTSUGI_HENKOU, g_AppState.subStep);
    Row(0);
    ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
    Row(0);
    ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    Shot("yotsugi_2_heirs");
    const int last = g_CommandWork.bushoCountA - 1;
    ASSERT_GE(last, 0);
    const int16_t moved = g_CommandWork.bushoListA[std::min(last, 7)];
    Row(std::min(last, 7));
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("yotsugi_3_question");
    ASSERT_NE(moved, d.toushu);
    const int cp = d.cp;
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    const std::vector<int16_t> after(std::begin(d.yotsugi), std::end(d.yotsugi));
    EXPECT_EQ(moved, after[1]) << "the chosen heir stands first after the head";
    EXPECT_LT(d.cp, cp);

    const int16_t oldHead = d.toushu;
    Item(2);
    if (g_CommandMenu.itemState[SEIJI_KATOKU_JOUTO - 11] != MENU_ITEM_NORMAL) GTEST_SKIP() << "家督譲渡 greyed";
    Item(SEIJI_KATOKU_JOUTO - 11);
    ASSERT_EQ(SEIJISTEP_PRECONFIRM, +g_CommandWork.step);
    Shot("katoku_4_heir");
    const int16_t heir = d.yotsugi[1];
    Click(362, 324);
    ASSERT_EQ(SEIJISTEP_CONFIRM, +g_CommandWork.step);
    Shot("katoku_3_question");
    Click(362, 324);
    EXPECT_EQ(0, g_CommandMenu.screenOpen);
    EXPECT_EQ(heir, d.toushu);
    EXPECT_NE(oldHead, d.toushu);
}

}  // namespace

