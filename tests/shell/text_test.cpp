// Text drawing: the six fonts and the vertical font rendered for a person to look at, where texts
// land (map layout shift, centring, "$" lines), texts drawn as they stand, the byte limits, and
// the timed waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kassen/kassen.h"
#include "media_fixture.h"

namespace {
const uint16_t kPaper = 0xFFFF;
}

class Text : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
        for (int i = 0; i < FONT_COUNT; ++i) ASSERT_NE(nullptr, Font_Get(i)) << "font " << i;
        Fill(Surface_Draw(), kPaper);
    }
    // The rectangle of ink (pixels that differ from the paper) inside the area.
    Plat_Rect Ink(Plat_Rect area = {0, 0, 800, 600}) const
    {
        const Plat_Surface* d = Surface_Draw();
        Plat_Rect r{area.right, area.bottom, area.left, area.top};
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                if (At(d, x, y) != kPaper) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    static bool Empty(const Plat_Rect& r) { return r.left >= r.right; }
};

// Every font with kanji, kana, full-width digits and a "$" split, and the vertical font, as a
// person sees them at 800 x 600.
TEST_F(Text, RendersEachFontForAPersonToSee)
{
    const char* sample = "天下統一　織田信長　あいうえお　アイウエオ　１５６０年";
    int16_t y = 10;
    for (int8_t f = 0; f < FONT_COUNT; ++f) {
        Text_DrawPlain(sample, 10, y, f);
        Plat_Rect ink = Ink({0, y, 800, (int16_t)(y + 40)});
        EXPECT_FALSE(Empty(ink)) << "font " << (int)f;
        EXPECT_GE(ink.left, 10);
        y = (int16_t)(y + (f == 5 ? 44 : 24));
    }
    Text_DrawLines("一行目の文です$二行目は１２３$三行目かな$四行目は出ない", 0, 10, (int16_t)(y + 8));
    Text_DrawIndexed("色：赤", TEXTCOLOR_RED, 10, 300, 4);
    Text_DrawIndexed("色：緑", TEXTCOLOR_GREEN, 110, 300, 4);
    Text_DrawIndexed("色：青", TEXTCOLOR_BLUE, 210, 300, 4);
    Text_DrawIndexed("色：紫", TEXTCOLOR_VIOLET, 310, 300, 4);
    Text_DrawCentered("しばらくお待ち下さい", TEXTCOLOR_BLACK, 340, 0);

    ASSERT_EQ(1, VerticalFont_Create());
    VerticalText_Draw(Surface_Draw(), "天正十年六月　本能寺", 700, 250, Color_Rgb565(0, 0, 0));
    Plat_Rect column = Ink({690, 250, 800, 600});
    EXPECT_FALSE(Empty(column));
    EXPECT_GT(column.bottom - column.top, 4 * (column.right - column.left));  // a column, not a row

    auto png = media_test::OutDir("text") / "fonts.png";
    ASSERT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), png.string().c_str()));
}

TEST_F(Text, WholeJapanMapMovesTheTextPanels)
{
    struct Case {
        uint8_t mapMode, cpuAction;
        int16_t x, y;
        int32_t wantX, wantY;
    } cases[] = {
        {0, 0, 16, 540, 16, 540},  {1, 0, 16, 540, 160, 524}, {1, 0, 300, 100, 444, 84},
        {1, 1, 16, 540, 160, 524}, {1, 1, 300, 100, 300, 100},
    };
    for (const Case& c : cases) {
        for (int colourCall = 0; colourCall < 2; ++colourCall) {
            Fill(Surface_Draw(), kPaper);
            g_MapView.mapMode = c.mapMode;
            g_AppState.cpuAction = c.cpuAction;
            if (colourCall) {
                Text_DrawColor("HHHH", c.x, c.y, 0, 0, 0, 0);
            } else {
                Text_Draw("HHHH", c.x, c.y, 0);
            }
            Plat_Rect ink = Ink();
            SCOPED_TRACE("mode " + std::to_string(c.mapMode) + " cpu " + std::to_string(c.cpuAction) +
                         " at " + std::to_string(c.x) + "," + std::to_string(c.y));
            EXPECT_GE(ink.left, c.wantX);
            EXPECT_LT(ink.left, c.wantX + 7);
            EXPECT_GE(ink.top, c.wantY);
            EXPECT_LT(ink.bottom, c.wantY + 16);
        }
    }
    // The plain and indexed texts never move.
    Fill(Surface_Draw(), kPaper);
    g_MapView.mapMode = 1;
    g_AppState.cpuAction = 0;
    Text_DrawPlain("HHHH", 16, 540, 0);
    Text_DrawIndexed("HHHH", 0, 16, 560, 0);
    Plat_Rect ink = Ink();
    EXPECT_LT(ink.left, 16 + 7);
    EXPECT_GE(ink.top, 540);
}

TEST_F(Text, CentresByBytesAndTheFontsCharacterWidth)
{
    // 10 bytes in font 0: x = 400 - (7 * 10) / 2 = 365; 5 bytes in font 4: 400 - (8 * 5) / 2 = 380.
    struct Case {
        const char* text;
        int8_t font;
        int32_t x;
    } cases[] = {{"HHHHHHHHHH", 0, 365}, {"本能寺HHHH", 0, 365}, {"HHHHH", 4, 380}, {"HH", 3, 395}};
    for (const Case& c : cases) {
        Fill(Surface_Draw(), kPaper);
        Text_DrawCentered(c.text, TEXTCOLOR_WHITE, 200, c.font);
        Text_DrawCentered(c.text, TEXTCOLOR_BLACK, 300, c.font);
        Plat_Rect ink = Ink({0, 250, 800, 400});
        EXPECT_GE(ink.left, c.x) << c.text;
        EXPECT_LT(ink.left, c.x + 4) << c.text;
        // White on white leaves nothing to see: the colour index was used.
        EXPECT_TRUE(Empty(Ink({0, 150, 800, 250}))) << c.text;
    }
}

TEST_F(Text, DollarSplitsIntoThreeLinesAtMost)
{
    // Lines of 1, 4 and 2 characters; the fourth part is dropped; empty parts are skipped.
    Text_DrawLines("H$$HHHH$HH$HHHHHHHHHHHHHH", 0, 100, 200);
    const int32_t cell = 7;
    Plat_Rect l1 = Ink({0, 200, 800, 216}), l2 = Ink({0, 216, 800, 232}), l3 = Ink({0, 232, 800, 248});
    EXPECT_LE(l1.right, 100 + 1 * cell);
    EXPECT_GT(l2.right, 100 + 3 * cell);
    EXPECT_LE(l2.right, 100 + 4 * cell);
    EXPECT_GT(l3.right, 100 + 1 * cell);
    EXPECT_LE(l3.right, 100 + 2 * cell);
    EXPECT_TRUE(Empty(Ink({0, 248, 800, 600})));

    // One part: one line.
    Fill(Surface_Draw(), kPaper);
    Text_DrawLines("$HHH$", 0, 100, 200);
    EXPECT_FALSE(Empty(Ink({0, 200, 800, 216})));
    EXPECT_TRUE(Empty(Ink({0, 216, 800, 600})));

    // A part longer than a line's 127 bytes is cut, not spilled.
    std::string longPart(200, 'H');
    Fill(Surface_Draw(), kPaper);
    Text_DrawLines((longPart + "$H").c_str(), 0, 0, 200);
    EXPECT_FALSE(Empty(Ink({0, 216, 800, 232})));
}

// A finished text is drawn as it stands: "%" is not a conversion.
TEST_F(Text, PercentSignsShowAsThemselves)
{
    // The text drawn whole must look like its characters drawn one by one on the byte grid.
    const int32_t cell = 7;
    const char* text = "%s%d%%";
    Text_DrawPlain(text, 0, 100, 0);
    for (int32_t k = 0; text[k] != '\0'; ++k) {
        char one[2] = {text[k], '\0'};
        Text_DrawPlain(one, (int16_t)(k * cell), 0, 0);
    }
    const Plat_Surface* d = Surface_Draw();
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 8 * cell; ++x) ASSERT_EQ(At(d, x, y), At(d, x, 100 + y)) << x << "," << y;
    EXPECT_GT(Ink({0, 100, 800, 120}).right, 5 * cell);
}

TEST_F(Text, ByteLimitsNeverSplitACharacter)
{
    std::string kanji64;
    for (int i = 0; i < 64; ++i) kanji64 += "漢";
    std::string lead = "ab";
    lead += (char)0x8A;  // a lead byte with no second byte
    struct Case {
        std::string text;
        int32_t limit;
        int32_t want;
    } cases[] = {
        {std::string(200, 'a'), TEXT_LIMIT, 127},
        {std::string(200, 'a'), TEXT_LIMIT_COLOR, 200},
        {std::string(300, 'a'), TEXT_LIMIT_COLOR, 255},
        {kanji64, TEXT_LIMIT, 126},
        {"a" + kanji64, TEXT_LIMIT, 127},
        {lead, TEXT_LIMIT, 2},
        {"", TEXT_LIMIT, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, Text_Length_Bounded(c.text.c_str(), c.limit)) << c.text;
    EXPECT_EQ(0, Text_Length_Bounded(nullptr, TEXT_LIMIT));

    // A 200-byte text: Text_Draw stops at 127 bytes, Text_DrawColor goes on (font 3, 5 pixels a byte).
    std::string text(200, 'H');
    Text_Draw(text.c_str(), 0, 100, 3);
    Text_DrawColor(text.c_str(), 0, 200, 3, 0, 0, 0);
    EXPECT_LE(Ink({0, 100, 800, 120}).right, 127 * 5);
    EXPECT_GT(Ink({0, 200, 800, 220}).right, 150 * 5);
}

// The bounded length is that of a walk over the text a character at a time (a byte that can lead
// a character takes the next byte with it; a character that does not fit whole, or whose second
// byte is the end, is left out), for every text of up to five bytes from bytes at the edges of
// the lead ranges, the zero among them, and every limit.
TEST(TextLength, EqualsAWalkCharacterByCharacter)
{
    const auto walk = [](const char* text, int32_t limit) {
        int32_t n = 0;
        while (n < limit && text[n] != '\0') {
            const uint8_t b = (uint8_t)text[n];
            if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
                if (n + 2 > limit || text[n + 1] == '\0') break;
                n += 2;
            } else {
                n += 1;
            }
        }
        return n;
    };
    const char bytes[] = {'\0', 'A', '\x80', '\x81', '\x9F', '\xA0', '\xE0', '\xFC', '\xFD'};
    const int kinds = (int)sizeof bytes;
    int total = 1;
    for (int i = 0; i < 5; ++i) total *= kinds;
    for (int code = 0; code < total; ++code) {
        char text[6] = {};
        for (int i = 0, c = code; i < 5; ++i, c /= kinds) text[i] = bytes[c % kinds];
        for (int32_t limit = -1; limit <= 6; ++limit) {
            ASSERT_EQ(walk(text, limit), Text_Length_Bounded(text, limit)) << code << " " << limit;
        }
    }
}

TEST_F(Text, ColoursAndNeverTheColourKey)
{
    Fill(Surface_Draw(), 0x1234);
    Text_DrawIndexed("■■■■", TEXTCOLOR_RED, 0, 0, 4);
    Text_DrawColor("■■■■", 0, 20, 4, 0, 0, 0);
    Text_DrawIndexed("■■■■", 200, 0, 40, 4);  // no such index: black
    const Plat_Surface* d = Surface_Draw();
    int red = 0, keyed = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            if (At(d, x, y) == 0xF800) ++red;
            if (At(d, x, y) == 0x0000) ++keyed;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(0, keyed);
    EXPECT_NE(0x1234, At(d, 8, 48));
}

TEST_F(Text, WaitsEndAfterTheirTimeOrWhileTheLeftButtonIsHeld)
{
    Headless_Clock_Set(5000);
    EXPECT_EQ(0, Wait_Elapsed(1, 2000));
    Headless_Clock_Advance(2000);
    EXPECT_EQ(0, Wait_Elapsed(0, 2000));
    Headless_Clock_Advance(1);
    EXPECT_EQ(1, Wait_Elapsed(0, 2000));

    // Held button: the wait is 0, over as soon as the clock moves on.
    EXPECT_EQ(0, Wait_Elapsed(1, 2000));
    g_CommandMenu.leftHeld = 1;
    EXPECT_EQ(0, Wait_Elapsed(0, 2000));
    Headless_Clock_Advance(1);
    EXPECT_EQ(1, Wait_Elapsed(0, 2000));
    // The plain wait has its own clock and ignores the button.
    EXPECT_EQ(0, Wait_ElapsedPlain(1, 100));
    Headless_Clock_Advance(50);
    EXPECT_EQ(0, Wait_ElapsedPlain(0, 100));
    g_CommandMenu.leftHeld = 0;
    EXPECT_EQ(0, Wait_Elapsed(0, 2000));  // its own start was not disturbed: 51 ms
    Headless_Clock_Advance(51);
    EXPECT_EQ(1, Wait_ElapsedPlain(0, 100));

    // Across the clock's wrap.
    Headless_Clock_Set(0xFFFFFF00u);
    EXPECT_EQ(0, Wait_Elapsed(1, 2000));
    Headless_Clock_Advance(0x100 + 1000);
    EXPECT_EQ(0, Wait_Elapsed(0, 2000));
    Headless_Clock_Advance(1001);
    EXPECT_EQ(1, Wait_Elapsed(0, 2000));
}

TEST_F(Text, FrameCountCoversOneSecond)
{
    Headless_Clock_Set(100);
    int32_t result = -1;
    for (int i = 0; i < 30; ++i) {
        result = Fps_Count();
        if (result != 0) break;
        Headless_Clock_Advance(32);
    }
    // The first window started at 0 and closes once the clock passes 1000.
    EXPECT_EQ(30, result);
    for (int i = 0; i < 40; ++i) {
        Headless_Clock_Advance(32);
        result = Fps_Count();
        if (result != 0) break;
    }
    EXPECT_EQ(32, result);
}

TEST(ScreenHelpers, ThePlayerActsOnlyInHisOwnClansTurn)
{
    struct Case {
        uint8_t player, acting;
        int want;
    } cases[] = {
        {3, 3, 1}, {0, 0, 1}, {3, 7, 0}, {3, 255, 0},
        {255, 255, 0},  // a game without a player's clan while no clan acts
        {255, 7, 0},
    };
    const AppState kept = g_AppState;
    for (const Case& c : cases) {
        g_AppState.playerClan = c.player;
        g_AppState.actingClan = c.acting;
        EXPECT_EQ(c.want, Player_Acts()) << (int)c.player << " " << (int)c.acting;
    }
    g_AppState = kept;
}

TEST(ScreenHelpers, PlayerBattleAtTheFirstThirtyCastles)
{
    struct Case {
        uint8_t phase, acting, other;
        int16_t castle;
        int want;
    } cases[] = {
        {PHASE_BATTLE, 3, 7, 29, 1},     {PHASE_BATTLE, 7, 3, 0, 1},   {PHASE_KOUJOU, 3, 255, 5, 1},
        {PHASE_BATTLE, 3, 7, 30, 0},     {PHASE_BATTLE, 3, 7, -1, 0},  {PHASE_BATTLE, 5, 7, 10, 0},
        {PHASE_SENRYAKU, 3, 7, 10, 0},   {PHASE_HANTEI, 3, 7, 10, 1},
    };
    std::memset(&g_AppState, 0, sizeof g_AppState);
    g_AppState.playerClan = 3;
    for (const Case& c : cases) {
        g_AppState.phase = c.phase;
        g_AppState.actingClan = c.acting;
        g_AppState.otherClan = c.other;
        g_KassenState.castle = c.castle;
        EXPECT_EQ(c.want, PlayerBattle_Active())
            << (int)c.phase << " " << (int)c.acting << " " << (int)c.other << " " << c.castle;
    }
    // Without a player's clan no battle is his: not one of the clans, nor one that no clan acts
    // in or is asked about (the bytes 255, as the player's).
    g_AppState.playerClan = 255;
    for (const Case& c : cases) {
        g_AppState.phase = c.phase;
        g_KassenState.castle = c.castle;
        g_AppState.actingClan = c.acting;
        g_AppState.otherClan = c.other;
        EXPECT_EQ(0, PlayerBattle_Active()) << (int)c.phase << " " << (int)c.acting << " " << (int)c.other;
        g_AppState.actingClan = g_AppState.otherClan = 255;
        EXPECT_EQ(0, PlayerBattle_Active()) << (int)c.phase << " " << c.castle << " no clan";
    }
    g_KassenState.castle = 0;
}

TEST(ScreenHelpers, HighlightTwoProvinces)
{
    std::memset(&g_MapView, 0, sizeof g_MapView);
    g_MapView.kuniCount = 9;
    Map_Highlight_Two(12, 40);
    EXPECT_EQ(2, g_MapView.kuniCount);
    EXPECT_EQ(12, g_MapView.kuniList[0]);
    EXPECT_EQ(40, g_MapView.kuniList[1]);
    for (int i = 2; i < 65; ++i) EXPECT_EQ(255, g_MapView.kuniList[i]) << i;
}

TEST(TextFormat, FormatsOnceAndCutsAtAWholeCharacter)
{
    char out[16];
    // A name with a "%" is an argument, shown as it stands.
    EXPECT_EQ(9, Text_Format(out, sizeof out, "%s%d", "A%dB%s", 123));
    EXPECT_STREQ("A%dB%s123", out);
    // A fixed-width field without its zero, bounded by its width.
    const char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(5, Text_Format(out, sizeof out, "%.*s!", 4, field));
    EXPECT_STREQ("abcd!", out);
    // Too long for 15 bytes: "x" and seven double-byte characters fit exactly; without the "x"
    // the 15th byte would be half of the eighth character, so the text ends at 14 bytes.
    std::string kanji;
    for (int i = 0; i < 10; ++i) kanji += "国";
    EXPECT_EQ(15, Text_Format(out, sizeof out, "x%s", kanji.c_str()));
    EXPECT_EQ(0, std::memcmp(out + 1, kanji.data(), 14));
    EXPECT_EQ('\0', out[15]);
    EXPECT_EQ(14, Text_Format(out, sizeof out, "%s", kanji.c_str()));
    EXPECT_EQ(0, Text_Format(out, 0, "abc"));
}

// Every format the texts use comes out as the C library makes it, whole and cut short: numbers
// of every sign and size with widths, zeros and left alignment, strings with widths and
// precisions (fixed-width fields), characters, "%%", and formats of other kinds.
TEST(TextFormat, FormatsAsTheCLibraryDoes)
{
    const char field[6] = {'a', 'b', 'c', 'd', 'e', 'f'};  // no zero
    struct Case {
        std::string name;
        std::function<int(char*, int, bool)> run;  // bool: the C library's snprintf
    };
    const auto both = [](auto... args) {
        return [=](char* out, int size, bool c) {
            return c ? std::snprintf(out, (size_t)size, args...) : Text_Format(out, size, args...);
        };
    };
    const std::vector<Case> cases = {
        {"d", both("%d", 0)},
        {"d neg", both("%d", -7)},
        {"d min", both("%d|%d", INT32_MIN, INT32_MAX)},
        {"width", both("[%6d][%3d][%1d]", 42, -5, 12345)},
        {"zeros", both("[%06d][%03d][%02d]", 42, -5, 12345)},
        {"left", both("[%-6d][%-3d][%-06d]", 42, -5, 7)},
        {"i u", both("%i %u %5u", -3, 4000000000u, 17u)},
        {"s", both("<%s>", "abc")},
        {"s width", both("<%8s><%-8s><%2s>", "abc", "abc", "abcdef")},
        {"s precision", both("<%.*s><%.3s><%.0s><%.10s>", 4, field, "abcdef", "abc", "ab")},
        {"s star width", both("<%6.*s><%-6.*s>", 2, field, 3, field)},
        {"s negative precision", both("<%.*s>", -1, "abc")},
        {"c", both("<%c><%3c><%-3c>", 'x', 'y', 'z')},
        {"percent", both("100%% %d%%", 5)},
        {"sjis", both("%s城 %6d人", "国", 300)},
        {"other kinds", both("%5.2f %x %ld %+d % d %.3d", 1.5, 255, 70000L, 3, 4, 5)},
        // Plain conversions before one of another kind, whose arguments are taken again.
        {"plain then other", both("%s %d %-3c%.*s %x", "ab", 7, 'q', 2, field, 255)},
        {"plain then other late", both("国%3d人%-4s|%5.1f%s", 12, "ab", 2.5, "cd")},
        {"c zero", both("a%cb%d", '\0', 5)},
        // Bytes that lead a character at the end, after runs of such bytes.
        {"lead at end", both("%s", "\x88\x88\x88")},
        {"lead pair at end", both("A%s", "\x8D\x91\x8D\x91")},
        {"lead after number", both("%d%s", 5, "\x8D\x91\x8D\x91\x8D")},
        {"lead literal", both("\x88%d\x81", 3)},
    };
    for (const Case& k : cases) {
        for (int size : {64, 9, 5, 1}) {
            char want[64], got[64];
            std::memset(want, 'Q', sizeof want);
            std::memset(got, 'Q', sizeof got);
            const int full = k.run(want, size, true);
            ASSERT_GE(full, 0) << k.name;
            const int32_t n = k.run(got, size, false);
            // The library's text, cut at the last whole character that fits.
            const int32_t fit = Text_Length_Bounded(want, size - 1);
            EXPECT_EQ(fit, n) << k.name << " in " << size;
            EXPECT_EQ(std::string(want, (size_t)fit), std::string(got, (size_t)n)) << k.name << " in " << size;
            EXPECT_EQ('\0', got[n]) << k.name << " in " << size;
        }
    }
}
