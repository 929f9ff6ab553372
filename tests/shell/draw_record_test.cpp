// The draw record that screen tests read: texts with their font, place and colour, and blits
// with their picture slot and rectangles, in the order the game drew them.
#include <gtest/gtest.h>

#include "harness/draw_record.h"
#include "media_fixture.h"

// Each test needs the font table. TearDown stops the record so that a failed assertion does not
// leave it running for the next test.
class DrawRecord : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
};

TEST_F(DrawRecord, KeepsTextsAndBlitsInOrderInTheGamesTerms)
{
    // Drawn before DrawRecord_Start, so it is neither counted nor found by DrawRecord_Find below.
    Text_DrawPlain("蟄居前", 5, 6, 1);  // before the start: not kept
    DrawRecord_Start();
    Text_DrawIndexed("織田 信長", TEXTCOLOR_RED, 20, 30, 4);
    // Source rectangle 8,16 to 48,32 is 40 by 16. Drawn at 100,110, it gives dstRect right 140
    // (100+40) and bottom 126 (110+16).
    Sprite_Blit(100, 110, 3, 8, 16, 48, 32, 1);
    // A stretched blit from slot 2 whose destination right edge is the 80 passed here.
    Sprite_BlitStretch(0, 0, 80, 20, 2, 0, 0, 4, 4, 0);
    Text_DrawPlain("１５６０年", 460, 8, 2);

    const std::vector<DrawnText> texts = DrawRecord_Texts();
    ASSERT_EQ(2u, texts.size()) << DrawRecord_Dump(texts);
    EXPECT_EQ(U8Text(u8"織田 信長"), texts[0].text);
    EXPECT_EQ(4, texts[0].font);
    EXPECT_EQ(20, texts[0].x);
    EXPECT_EQ(30, texts[0].y);
    EXPECT_EQ(TextColor_Get(TEXTCOLOR_RED), texts[0].colour);
    const DrawnText* year = DrawRecord_Find(texts, u8"１５６０年");
    ASSERT_NE(nullptr, year);
    EXPECT_EQ(2, year->font);
    EXPECT_EQ(460, year->x);
    EXPECT_EQ(nullptr, DrawRecord_Find(texts, u8"蟄居前"));

    const std::vector<DrawnBlit> blits = DrawRecord_Blits();
    ASSERT_EQ(2u, blits.size());
    EXPECT_EQ(3, blits[0].src);
    EXPECT_TRUE(blits[0].keyed);
    EXPECT_FALSE(blits[0].stretch);
    EXPECT_EQ(8, blits[0].srcRect.left);
    EXPECT_EQ(32, blits[0].srcRect.bottom);
    EXPECT_EQ(100, blits[0].dstRect.left);
    EXPECT_EQ(140, blits[0].dstRect.right);
    EXPECT_EQ(126, blits[0].dstRect.bottom);
    EXPECT_EQ(2, blits[1].src);
    EXPECT_TRUE(blits[1].stretch);
    EXPECT_EQ(80, blits[1].dstRect.right);

    DrawRecord_Stop();
    // After DrawRecord_Stop new text is not kept, so the count stays at 2.
    Text_DrawPlain("後", 0, 0, 1);
    EXPECT_EQ(2u, DrawRecord_Texts().size());
}
