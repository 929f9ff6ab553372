// The 転封 and 寄騎配備 texts through the draw record: the colours of the selection and of the
// border with the kept castles, the residence marks, totals that count scrolled-out rows, the
// residence notice, and the 寄騎 status lines (shortfall and the ten-retainer warning).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "seiji/naisei.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "seiji/yoriki.h"
#include "shell/media_fixture.h"
#include "tables/game_tables.h"

namespace {

// The colours the cases below expect. ColourAt compares against them exactly, so each row's
// expected colour must be one of these five.
constexpr uint16_t kBlack = 0x0000, kRed = 0xF800, kBlue = 0x001F, kMagenta = 0xF81F, kGrey = 0xBDD7;

// Builds its own small world: three castles in province 8 and one in province 9, with roads A–B
// and B–C. B therefore borders A and C by road but not D.
class ExchangeTexts : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // The ASSERT ends SetUp when the font table cannot be made, so no test goes on to draw
        // without one.
        ASSERT_EQ(1, FontTable_Create());
        // Clears the shared globals so that lists, marks, listSide and siroTop left by an earlier
        // test cannot change what this one draws.
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        A = w.AddCastle(8, "本城");
        B = w.AddCastle(8, "二城");
        C = w.AddCastle(8, "三城");
        D = w.AddCastle(9, "四城");
        w.Road(A, B, 10);
        w.Road(B, C, 10);
        clan = w.AddClan("伊達", A);
        gen = w.AddGeneral(clan, "伊達", "稙宗");
        // Yield is 1000 × (index + 1). The totals test expects A to D at indices 0 to 3, giving
        // 1000, 2000, 3000 and 4000.
        for (int16_t c : {A, B, C, D}) w.castle(c).kokudaka = 1000 * (c + 1);
        g_AppState.playerClan = clan;
        g_AppState.actingClan = clan;
        CommandWork& cw = g_CommandWork;
        cw.bushoListA[0] = gen;
        cw.bushoCountA = 1;
        cw.bushoRow = 0;
        // -1 in both means no old residence and no new one, unless a test sets them.
        cw.resultWord = -1;
        cw.targetChoice = -1;
    }
    void TearDown() override
    {
        // Stops recording here as well, so a test that returns early from a failed ASSERT cannot
        // leave recording on for the next test.
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
    // Writes the kept side as the lists hold it: the entries, then a -1 terminator, then the
    // count. The list needs one free slot beyond its size.
    static void Kept(std::vector<int16_t> list)
    {
        for (size_t i = 0; i < list.size(); ++i) g_CommandWork.siroListB[i] = list[i];
        g_CommandWork.siroListB[list.size()] = -1;
        g_CommandWork.siroCountB = static_cast<int16_t>(list.size());
    }
    static void Offered(std::vector<int16_t> list)
    {
        for (size_t i = 0; i < list.size(); ++i) g_CommandWork.siroListA[i] = list[i];
        g_CommandWork.siroListA[list.size()] = -1;
        g_CommandWork.siroCountA = static_cast<int16_t>(list.size());
    }
    // Only texts drawn by `paint` are returned, because recording starts just before it and stops
    // just after.
    template <typename F>
    static std::vector<DrawnText> Paint(F paint)
    {
        DrawRecord_Start();
        paint();
        DrawRecord_Stop();
        return DrawRecord_Texts();
    }
    // Matches the exact drawn position and returns the first text there, or nullptr when nothing
    // is there.
    static const DrawnText* At(const std::vector<DrawnText>& texts, int32_t x, int32_t y)
    {
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
    // 0x1234 equals none of the five colours, so a text that was never drawn fails the check
    // instead of passing by accident.
    static uint16_t ColourAt(const std::vector<DrawnText>& texts, int32_t x, int32_t y)
    {
        const DrawnText* t = At(texts, x, y);
        return t ? t->colour : uint16_t{0x1234};
    }
    FixtureWorld w;
    int16_t A = -1, B = -1, C = -1, D = -1, gen = -1;
    uint8_t clan = 255;
};

TEST_F(ExchangeTexts, OfferedRowsTakeTheColoursOfSelectionAndBorder)
{
    Kept({B});
    Offered({C, D});
    // `side` goes into listSide, `markC` and `markD` into marks[0] and marks[1] (C's row and D's
    // row). `c`, `d` and `kept` are the colours expected for those rows and for B's kept row.
    struct Case {
        uint8_t side;
        uint8_t markC, markD;
        uint16_t c, d, kept;
    };
    // C borders the kept B by road, D does not.
    for (const Case& k : {Case{1, 1, 1, kMagenta, kRed, kGrey}, Case{1, 0, 0, kBlue, kBlack, kGrey},
                          Case{255, 1, 0, kBlue, kBlack, kBlack}, Case{0, 0, 0, kGrey, kGrey, kBlack}}) {
        SCOPED_TRACE(int(k.side));
        g_ListWidget.listSide = k.side;
        g_CommandWork.marks[0] = k.markC;
        g_CommandWork.marks[1] = k.markD;
        // Offered rows are drawn at x 430 and kept rows at x 192, with row 0 at y 147 and row 1 at
        // y 162, 15 apart.
        const std::vector<DrawnText> texts = Paint([] { Jinji_TenpouText_Draw(SEIJISTEP_TENPOU_LISTS); });
        EXPECT_EQ(k.c, ColourAt(texts, 430, 147)) << DrawRecord_Dump(texts);
        EXPECT_EQ(k.d, ColourAt(texts, 430, 162));
        EXPECT_EQ(k.kept, ColourAt(texts, 192, 147));
    }
}

TEST_F(ExchangeTexts, BothResidencesMarkedAndTotalsCountHiddenRows)
{
    Kept({A, B, C});
    g_CommandWork.resultWord = A;
    g_CommandWork.targetChoice = C;
    std::vector<int16_t> many;
    for (int i = 0; i < 12; ++i) many.push_back(D);
    Offered(many);
    // siroTop 3 scrolls the first three offered rows out of view. The right total must still count
    // all twelve: 12 × 4000 = 48000.
    g_CommandWork.siroTop = 3;
    g_ListWidget.listSide = 255;
    const std::vector<DrawnText> texts = Paint([] { Jinji_TenpouText_Draw(SEIJISTEP_TENPOU_LISTS); });
    // x 152 is the residence-mark column. Rows at y 147, 162 and 177 are A, B and C, so only A
    // (old residence) and C (new residence) carry a mark.
    EXPECT_NE(nullptr, At(texts, 152, 147)) << "居 for the old residence";
    EXPECT_EQ(nullptr, At(texts, 152, 162));
    EXPECT_NE(nullptr, At(texts, 152, 177)) << "居 for the new residence";
    // Both totals sit at y 296: x 480 for the offered side and x 234 for the kept side, which is
    // 1000 + 2000 + 3000 = 6000.
    const DrawnText* right = At(texts, 480, 296);
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(U8Text(u8"合計石高       48000石"), right->text) << "12 x 4000, scrolled rows too";
    const DrawnText* left = At(texts, 234, 296);
    ASSERT_NE(nullptr, left);
    EXPECT_EQ(U8Text(u8"合計石高        6000石"), left->text);
}

TEST_F(ExchangeTexts, ResidenceNoticeNamesTheGeneralAndTheCastle)
{
    // The notice names the castle in targetChoice. C's name 三城 is followed by 城 in the expected
    // line.
    g_CommandWork.targetChoice = C;
    const std::vector<DrawnText> texts = Paint([] { Jinji_TenpouText_Draw(SEIJISTEP_TENPOU_NOTICE); });
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"伊達 稙宗の居城を三城城に移動させました")) << DrawRecord_Dump(texts);
}

TEST_F(ExchangeTexts, RetainerStatusLinesReportShortfallAndTheTenLimit)
{
    CommandWork& cw = g_CommandWork;
    Daimyouke& d = w.clan(clan);
    cw.siroListA[0] = gen;
    cw.siroCountA = 1;
    cw.siroRowA = 0;
    // Seven retainers are already attached, so three marked candidates reach ten.
    for (int i = 0; i < 7; ++i) w.general(gen).yoriki[i] = w.AddGeneral(clan, "鬼庭", "良直");
    for (int i = 0; i < 3; ++i) cw.bushoListA[i] = w.AddGeneral(clan, "片倉", "景綱");
    cw.bushoCountA = 3;
    g_ListWidget.listSide = 0;
    // `marked` is how many candidates are marked. `at556` and `at572` are the lines expected at y
    // 556 and y 572, with nullptr meaning no line is drawn there.
    struct Case {
        int marked;
        uint8_t cp;
        int32_t shikin;
        const char8_t* at556;
        const char8_t* at572;
    };
    for (const Case& k : {Case{3, 3, 300, u8"これ以上、寄騎を配備する事はできません", nullptr},
                          Case{2, 3, 300, nullptr, nullptr},
                          Case{2, 1, 300, u8"ＣＰが足らないため実行できません", nullptr},
                          Case{3, 1, 100, u8"これ以上、寄騎を配備する事はできません", u8"ＣＰと当家資金が足らないため実行できません"},
                          Case{2, 3, 199, u8"当家資金が足らないため実行できません", nullptr}}) {
        // The trace label packs the case as marked × 1000 + cp, for example 3003.
        SCOPED_TRACE(k.marked * 1000 + k.cp);
        std::memset(cw.marks, 0, sizeof cw.marks);
        for (int i = 0; i < k.marked; ++i) cw.marks[i] = 1;
        // targetChoice carries the marked count and amount is 100 per mark. Thus 7 + 3 = 10 gives
        // the limit line, 1 CP falls short of 2 marks, and 199 funds fall short of an amount of
        // 200.
        cw.targetChoice = static_cast<int16_t>(k.marked);
        g_ListWidget.amount = 100 * k.marked;
        d.cp = k.cp;
        d.shikin = k.shikin;
        const std::vector<DrawnText> texts = Paint([] { Jinji_YorikiHaibiText_Draw(SEIJISTEP_YORIKI); });
        const DrawnText* l556 = At(texts, 16, 556);
        const DrawnText* l572 = At(texts, 16, 572);
        // A missing line compares as the empty string, so an unexpected extra line also fails.
        EXPECT_EQ(k.at556 ? U8Text(k.at556) : std::string(), l556 ? l556->text : std::string()) << DrawRecord_Dump(texts);
        EXPECT_EQ(k.at572 ? U8Text(k.at572) : std::string(), l572 ? l572->text : std::string());
    }
}

}  // namespace
