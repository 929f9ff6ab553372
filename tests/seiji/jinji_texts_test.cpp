// What the personnel screens say, read from the draw record: the castle and general list
// columns with their empty-value marks, the castle-lord question with and without its note
// line, and the title question put to the head himself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "kassen/kassen.h"
#include "seiji/seiji_steps.h"
#include "shell/media_fixture.h"
#include "tables/game_tables.h"

namespace {

// Checks the personnel screens' texts by painting them directly with Jinji_Text_Draw, without the
// game loop. SetUp builds a one-clan world with two castles, a head and one general, and clears
// the command work, list widget and message lines. Each test sets a selection with Pick and paints
// one command step with Paint. It then finds texts either by exact screen position with At or by
// content with DrawRecord_Find. TearDown stops any recording that a failed assertion left running.
class JinjiTexts : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
        // These structures are global, so they are zeroed to keep a previous test's selection or
        // note from showing here.
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_KassenState.msgLines, 0, sizeof g_KassenState.msgLines);
        A = w.AddCastle(8, "本城");
        B = w.AddCastle(8, "二城");
        clan = w.AddClan("伊達", A);
        head = g_Daimyouke[clan].toushu;
        gen = w.AddGeneral(clan, "伊達", "稙宗");
        g_AppState.playerClan = clan;
        g_AppState.actingClan = clan;
        // Title 34 is given a name so the title column and the questions have something to show.
        std::memcpy(g_Kans[34].name, "中将", 4);
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
    // Recording covers only this one call, so the returned texts are just this step's drawing.
    static std::vector<DrawnText> Paint(uint8_t id, uint8_t step)
    {
        DrawRecord_Start();
        Jinji_Text_Draw(id, step);
        DrawRecord_Stop();
        return DrawRecord_Texts();
    }
    static const DrawnText* At(const std::vector<DrawnText>& texts, int32_t x, int32_t y)
    {
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
    // Both lists get a single entry with row 0 selected, the state the screens leave after a
    // choice.
    void Pick(int16_t general, int16_t castle)
    {
        g_CommandWork.bushoListA[0] = general;
        g_CommandWork.bushoCountA = 1;
        g_CommandWork.bushoRow = 0;
        g_CommandWork.siroListA[0] = castle;
        g_CommandWork.siroCountA = 1;
        g_CommandWork.siroRowA = 0;
    }
    FixtureWorld w;
    int16_t A = -1, B = -1, head = -1, gen = -1;
    uint8_t clan = 255;
};

TEST_F(JinjiTexts, CastleAndGeneralColumnsMarkEmptyValues)
{
    struct Case { int32_t kouzan; const char8_t* shown; };
    // Zero and -1 both show the dash mark, while 1 is right-aligned in five columns.
    for (const Case& k : {Case{0, u8"　－ "}, Case{-1, u8"　－ "}, Case{1, u8"    1"}}) {
        g_Siro[B].kouzan = k.kouzan;
        Pick(gen, B);
        const std::vector<DrawnText> texts = Paint(SEIJI_TAISHU_NINMEI, 1);
        // The cell is found by its exact drawing position, so a layout change would move it out of
        // reach of this check.
        const DrawnText* cell = At(texts, 740, 308);
        ASSERT_NE(nullptr, cell) << DrawRecord_Dump(texts);
        EXPECT_EQ(U8Text(k.shown), cell->text) << k.kouzan;
    }
    // The title column: " － " without a title, the title's name with one.
    g_Busho[gen].kanshoku = -1;
    std::vector<DrawnText> texts = Paint(SEIJI_KANSHOKU, 2);
    ASSERT_NE(nullptr, At(texts, 695, 308)) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8" － "), At(texts, 695, 308)->text);
    g_Busho[gen].kanshoku = 34;
    texts = Paint(SEIJI_KANSHOKU, 2);
    EXPECT_EQ(U8Text(u8"中将"), At(texts, 695, 308)->text);
    // A general without a castle shows "－" where he is.
    g_Busho[gen].homeCastle = -1;
    g_Busho[gen].stationCastle = -1;
    texts = Paint(SEIJI_JOUSHU_NINMEI, 2);
    ASSERT_NE(nullptr, At(texts, 586, 308)) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"－"), At(texts, 586, 308)->text);
}

TEST_F(JinjiTexts, QuestionsNameTheGeneralAndTheNoteLineOnlyWhenWritten)
{
    Pick(gen, B);
    // With no note line written, nothing is drawn at the note position.
    std::vector<DrawnText> texts = Paint(SEIJI_JOUSHU_NINMEI, 3);
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"伊達 稙宗を二城城の城主に任じます")) << DrawRecord_Dump(texts);
    EXPECT_EQ(nullptr, At(texts, 16, 556));
    // Writing msgLines[1] makes the question show it as a note line.
    std::strcpy(g_KassenState.msgLines[1], "note");
    texts = Paint(SEIJI_JOUSHU_NINMEI, 3);
    ASSERT_NE(nullptr, At(texts, 16, 556));
    EXPECT_EQ("note", At(texts, 16, 556)->text);
    // 官職 on the head himself names only the title.
    g_CommandWork.clanChoice = 34;
    // No castle is picked, since the title question does not use one.
    Pick(head, -1);
    texts = Paint(SEIJI_KANSHOKU, 3);
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"殿ご自身が、中将に就任されますか？")) << DrawRecord_Dump(texts);
    Pick(gen, -1);
    texts = Paint(SEIJI_KANSHOKU, 3);
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"伊達 稙宗に中将の官職を授けますか？")) << DrawRecord_Dump(texts);
}

}  // namespace
