// What the main game screen says, read from the draw record: the status bar (date, phase,
// province, the player's house, CP and funds) and the message line while a computer clan acts,
// in both map layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "media_fixture.h"
#include "shell/game_screen.h"
#include "shell/system_menu.h"
#include "turn/koushin.h"

namespace {

class StatusTexts : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // The fixture's setup fails fatally here if the font table cannot be built, and the test
        // body is then not run at all. Both GameScreen_Compose and the date and cost drawing below
        // draw text.
        ASSERT_EQ(1, FontTable_Create());
    }
    void TearDown() override
    {
        // Stops the draw record before the media fixture's own teardown runs.
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
};

// One text that the draw record must hold, with the font index and the x and y it was recorded at.
struct Expected {
    const char8_t* text;
    int32_t font, x, y;
};

// Takeda (the player, acting, in 甲斐 shown on the map) and Uesugi, in 1560, in the phase given.
struct TwoClans {
    // Clan indices as returned by FixtureWorld::AddClan.
    uint8_t takeda, uesugi;
};

// Two castles and two clans, with Takeda both the player's clan and the acting clan. The map shows
// province 1, named 甲斐. The Takeda head's family name is set because the bar builds the house text
// from the head's family, not from the clan's own name.
TwoClans TwoClans_Make(FixtureWorld& w, uint8_t phase)
{
    const int16_t kofu = w.AddCastle(1, "躑躅ヶ崎");
    const int16_t kasugayama = w.AddCastle(20, "春日山");
    const TwoClans two{w.AddClan("武田", kofu), w.AddClan("上杉", kasugayama)};
    Name_Set(w.general(w.clan(two.takeda).toushu).familyName, "武田");
    Name_Set(w.kuni(1).name, "甲斐");
    w.sys().year = 1560;
    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = phase;
    g_AppState.playerClan = two.takeda;
    g_AppState.actingClan = two.takeda;
    g_MapView.kuni = 1;
    g_MapView.eventKuni = 255;
    return two;
}

}  // namespace

TEST_F(StatusTexts, TheStatusBarAndTheMessageLineSayWhatTheGameHolds)
{
    struct Case {
        const char* what;
        uint8_t phase, mapMode;
        bool cpuActs, exchange;
        uint8_t cp;
        int32_t funds;
        std::vector<Expected> texts;  // each must be drawn exactly so
        const char8_t* absent;        // must not be drawn (nullptr: nothing)
    };
    // For year 1560, turn 1 and era year 3, these three texts are common to every case. The era
    // text is the only one in font 2, and the date line sits at y 15, one pixel above the other
    // bar texts.
    const Expected date[] = {{u8"1560 年", 0, 20, 15}, {u8"  3、4月", 0, 70, 15}, {u8"（永禄   三年）", 2, 130, 15}};
    const Expected house = {u8"武田家", 1, 460, 16};
    const Expected province = {u8"甲斐", 1, 393, 16};
    // CP is right-aligned in three columns ("  12", "   0", " 255") and funds in eight ("
    // 12345", "       0", " 9999999"). Nine digits widen the field instead of being cut. The
    // acting-clan message is at (16, 540) on map layout 0 and at (160, 524) on the whole-Japan
    // layout, a shift of +144, -16.
    const Case cases[] = {
        {"the player's politics turn", PHASE_SEIJI, 0, false, false, 12, 12345,
         {{u8"政治フェイズ", 1, 262, 15}, {u8"残ＣＰ  12", 1, 570, 16}, {u8"残資金   12345", 1, 660, 16}},
         u8"上杉家がコマンド実行中"},
        {"a computer clan's diplomacy turn", PHASE_GAIKOU, 0, true, false, 0, 0,
         {{u8"外交フェイズ", 1, 262, 15}, {u8"残ＣＰ   0", 1, 570, 16}, {u8"残資金       0", 1, 660, 16},
          {u8"上杉家がコマンド実行中", 0, 16, 540}},
         nullptr},
        {"the same on the whole-Japan map", PHASE_GUNBI, 1, true, false, 255, 9999999,
         {{u8"軍備フェイズ", 1, 262, 15}, {u8"残ＣＰ 255", 1, 570, 16}, {u8"残資金 9999999", 1, 660, 16},
          {u8"上杉家がコマンド実行中", 0, 160, 524}},
         nullptr},
        {"an exchange put to the player names no acting clan", PHASE_GAIKOU, 0, true, true, 5, 100,
         {{u8"残ＣＰ   5", 1, 570, 16}}, u8"上杉家がコマンド実行中"},
        {"wider amounts widen the text", PHASE_SENRYAKU, 0, false, false, 7, 123456789,
         {{u8"戦略フェイズ", 1, 262, 15}, {u8"残資金 123456789", 1, 660, 16}}, nullptr},
        {"judgement", PHASE_HANTEI, 0, true, false, 1, 1, {{u8"判定フェイズ", 1, 262, 15}},
         u8"上杉家がコマンド実行中"},
    };
    // Each case starts from a new FixtureWorld, but the globals in g_AppState, g_MapView and
    // g_KassenState persist. Every field they read is therefore set again for each case.
    for (const Case& c : cases) {
        FixtureWorld w;
        const TwoClans two = TwoClans_Make(w, c.phase);
        const uint8_t takeda = two.takeda, uesugi = two.uesugi;
        w.clan(takeda).cp = c.cp;
        w.clan(takeda).shikin = c.funds;
        w.sys().turn = 1;
        w.sys().gengou = 23;  // 永禄
        w.sys().gengouYear = 3;
        // When a computer clan acts, the message names Uesugi; playerAnswer follows cpuActs.
        g_AppState.actingClan = c.cpuActs ? uesugi : takeda;
        g_AppState.playerAnswer = c.cpuActs ? 1 : 0;
        // With the exchange flag, otherClan is the player's clan, and the case expects no
        // acting-clan message even though Uesugi acts. Otherwise 255 is stored.
        g_AppState.otherClan = c.exchange ? takeda : 255;
        g_MapView.mapMode = c.mapMode;
        g_KassenState.uprising = 0;
        DrawRecord_Start();
        EXPECT_EQ(1, GameScreen_Compose());
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        // The date, house and province texts are checked in every case, followed by the case's own
        // texts.
        std::vector<Expected> all(std::begin(date), std::end(date));
        all.push_back(house);
        all.push_back(province);
        all.insert(all.end(), c.texts.begin(), c.texts.end());
        for (const Expected& e : all) {
            const DrawnText* t = DrawRecord_Find(texts, e.text);
            // A missing text is a fatal failure that ends the whole test, not just this case. The
            // dump of every recorded text shows what was drawn instead.
            ASSERT_NE(nullptr, t) << c.what << ": " << U8Text(e.text) << "\n" << DrawRecord_Dump(texts);
            EXPECT_EQ(e.font, t->font) << c.what << ": " << t->text;
            EXPECT_EQ(e.x, t->x) << c.what << ": " << t->text;
            EXPECT_EQ(e.y, t->y) << c.what << ": " << t->text;
            // Every status-bar and message text uses colour index 0.
            EXPECT_EQ(TextColor_Get(0), t->colour) << c.what << ": " << t->text;
        }
        if (c.absent != nullptr) {
            EXPECT_EQ(nullptr, DrawRecord_Find(texts, c.absent)) << c.what << "\n" << DrawRecord_Dump(texts);
        }
    }
}

// The date line: the western year, the turn's months and the era year in kanji numerals.
TEST_F(StatusTexts, TheDateLineNamesTheTurnAndTheEraYear)
{
    // Indexed by turn, two months to a turn. The lines with a two-digit month use the half-width
    // comma "､", and the month numbers are right-aligned.
    const char8_t* const months[6] = {u8"  1、2月", u8"  3、4月", u8"  5、6月",
                                      u8"  7、8月", u8"  9､10月", u8" 11､12月"};
    // Era year 1 is written as 元年. The numeral is padded to a five-byte field of two-byte kanji: 元
    // gets three spaces and 十一 one, while 二十一 keeps one space and runs wider.
    struct Case {
        uint8_t gengouYear;
        const char8_t* era;
    } cases[] = {
        {1, u8"（永禄   元年）"},  {3, u8"（永禄   三年）"},     {10, u8"（永禄   十年）"},
        {11, u8"（永禄 十一年）"}, {19, u8"（永禄 十九年）"},    {20, u8"（永禄 二十年）"},
        {21, u8"（永禄 二十一年）"}, {30, u8"（永禄 三十年）"},
    };
    // One world serves all 6 × 8 combinations; only turn and gengouYear change between draws.
    FixtureWorld w;
    w.sys().year = 1558;
    w.sys().gengou = 23;
    for (int turn = 0; turn < 6; ++turn) {
        for (const Case& c : cases) {
            w.sys().turn = static_cast<uint8_t>(turn);
            w.sys().gengouYear = c.gengouYear;
            DrawRecord_Start();
            Date_Line_Draw();
            DrawRecord_Stop();
            const std::vector<DrawnText> texts = DrawRecord_Texts();
            // The texts are recorded in drawing order (months, then year, then era), which is not
            // the left-to-right order of their x positions.
            ASSERT_EQ(3u, texts.size()) << DrawRecord_Dump(texts);
            EXPECT_EQ(U8Text(months[turn]), texts[0].text);
            EXPECT_EQ(70, texts[0].x);
            EXPECT_EQ(U8Text(u8"1558 年"), texts[1].text);
            EXPECT_EQ(20, texts[1].x);
            EXPECT_EQ(U8Text(c.era), texts[2].text) << int(c.gengouYear);
            EXPECT_EQ(130, texts[2].x);
            EXPECT_EQ(2, texts[2].font);
        }
    }
}

// The cost panel of a command screen: "消費CP%2d　消費資金%6d" at (x + 12, y + 6) in font 2, the
// CP read as a signed byte; the whole-Japan layout moves it with the other texts.
TEST_F(StatusTexts, TheCostPanelNamesTheCpAndTheMoney)
{
    // The panel origin is x, y, and tx, ty is where its text must land. CP is "%2d" (" 3", "12",
    // "-1") and money is "%6d", so 1234567 widens the field. On the whole-Japan layout the text
    // goes to (16 + 12 + 144, 540 + 6 - 16) = (172, 530).
    struct Case {
        int16_t x, y;
        int8_t cp;
        int32_t money;
        uint8_t mapMode;
        const char8_t* text;
        int32_t tx, ty;
    } cases[] = {
        {500, 400, 3, 1500, 0, u8"消費CP 3　消費資金  1500", 512, 406},
        {500, 400, 12, 123456, 0, u8"消費CP12　消費資金123456", 512, 406},
        {500, 400, -1, 1234567, 0, u8"消費CP-1　消費資金1234567", 512, 406},
        {16, 540, 5, 0, 1, u8"消費CP 5　消費資金     0", 172, 530},
    };
    for (const Case& c : cases) {
        g_MapView.mapMode = c.mapMode;
        DrawRecord_Start();
        Cost_Draw(c.x, c.y, c.cp, c.money);
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        ASSERT_EQ(1u, texts.size()) << DrawRecord_Dump(texts);
        EXPECT_EQ(U8Text(c.text), texts[0].text);
        EXPECT_EQ(c.tx, texts[0].x) << texts[0].text;
        EXPECT_EQ(c.ty, texts[0].y) << texts[0].text;
        EXPECT_EQ(2, texts[0].font);
        EXPECT_EQ(TextColor_Get(0), texts[0].colour);
        // The panel's backdrop is one blit from source surface 0 at (68, 580). It lands at the
        // panel origin even on the whole-Japan layout, where only the text moves.
        const std::vector<DrawnBlit> blits = DrawRecord_Blits();
        ASSERT_EQ(1u, blits.size());
        EXPECT_EQ(0, blits[0].src);
        EXPECT_EQ(68, blits[0].srcRect.left);
        EXPECT_EQ(580, blits[0].srcRect.top);
        EXPECT_EQ(c.x, blits[0].dstRect.left);
        EXPECT_EQ(c.y, blits[0].dstRect.top);
    }
    g_MapView.mapMode = 0;
}

// The status bar keeps its texts from frame to frame while what they show stays: after every kind
// of change, the next frame says what the game now holds.
TEST_F(StatusTexts, TheStatusBarFollowsEveryChangeFromFrameToFrame)
{
    // One world is used across all the steps, so each change builds on the ones before it.
    FixtureWorld w;
    const TwoClans two = TwoClans_Make(w, PHASE_SEIJI);
    const uint8_t takeda = two.takeda, uesugi = two.uesugi;
    // A second Takeda general, made head in a later step.
    const int16_t heir = w.AddGeneral(takeda, "穴山", "信君");
    Name_Set(w.general(w.clan(uesugi).toushu).familyName, "長尾");
    Name_Set(w.kuni(20).name, "越後");
    // Uesugi's CP and funds are 3 and 3, matching Takeda's by the time the player's clan switches
    // to Uesugi. In that step the numbers stay the same and only the house text must change.
    w.clan(uesugi).cp = 3;
    w.clan(uesugi).shikin = 3;
    w.clan(takeda).cp = 12;
    w.clan(takeda).shikin = 500;
    // No other clan is involved in any step.
    g_AppState.otherClan = 255;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<const char8_t*> said;  // drawn at the status bar's places
        const char8_t* absent;
    };
    // Each step lists only the texts its change must produce, all on the bar's row. "first" and
    // "unchanged" compose twice with nothing changed. "no player clan" leaves only the province,
    // and the house is expected to be gone.
    const Step steps[] = {
        {"first", [] {}, {u8"甲斐", u8"武田家", u8"残ＣＰ  12", u8"残資金     500"}, nullptr},
        {"unchanged", [] {}, {u8"甲斐", u8"武田家", u8"残ＣＰ  12", u8"残資金     500"}, nullptr},
        {"the province shown", [] { g_MapView.kuni = 20; }, {u8"越後"}, u8"甲斐"},
        {"the province renamed", [&] { Name_Set(w.kuni(20).name, "越中"); }, {u8"越中"}, u8"越後"},
        {"a shorter name", [&] { Name_Set(w.kuni(20).name, "越"); }, {u8"越"}, u8"越中"},
        {"the head's family renamed", [&] { Name_Set(w.general(w.clan(takeda).toushu).familyName, "武藤"); },
         {u8"武藤家"}, u8"武田家"},
        {"another head", [&] { w.clan(takeda).toushu = heir; }, {u8"穴山家"}, u8"武藤家"},
        {"CP spent", [&] { w.clan(takeda).cp = 3; }, {u8"残ＣＰ   3"}, u8"残ＣＰ  12"},
        {"funds spent", [&] { w.clan(takeda).shikin = 499; }, {u8"残資金     499"}, u8"残資金     500"},
        {"funds equal to the CP before", [&] { w.clan(takeda).shikin = 3; }, {u8"残資金       3"}, nullptr},
        {"no player clan", [] { g_AppState.playerClan = CLAN_NONE; }, {u8"越"}, u8"穴山家"},
        {"the player's clan again", [&] { g_AppState.playerClan = takeda; },
         {u8"越", u8"穴山家", u8"残ＣＰ   3", u8"残資金       3"}, nullptr},
        {"another player clan", [&] { g_AppState.playerClan = uesugi; g_AppState.actingClan = uesugi; },
         {u8"長尾家", u8"残ＣＰ   3", u8"残資金       3"}, u8"穴山家"},
        // The bar names the house by its head's family, not by the house's own name.
        {"a house named apart from its head's family", [&] { Name_Set(w.clan(uesugi).name, "岩倉織田"); },
         {u8"長尾家"}, u8"岩倉織田家"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The change runs before composing, so the frame must show the state after it.
        s.change();
        DrawRecord_Start();
        EXPECT_EQ(1, GameScreen_Compose());
        DrawRecord_Stop();
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        for (const char8_t* e : s.said) {
            const DrawnText* t = DrawRecord_Find(texts, e);
            ASSERT_NE(nullptr, t) << U8Text(e) << "\n" << DrawRecord_Dump(texts);
            // y 16 is the row of the province, house, CP and funds; the date texts sit at y 15.
            EXPECT_EQ(16, t->y) << t->text;
        }
        if (s.absent != nullptr) {
            EXPECT_EQ(nullptr, DrawRecord_Find(texts, s.absent)) << DrawRecord_Dump(texts);
        }
    }
}
