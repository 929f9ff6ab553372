// What the front-end screens say, read from the draw record: the eight rows of the save and
// load screens and the rows of the start-clan list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/clan_list.h"
#include "frontend/frontend.h"
#include "frontend/slot_index.h"
#include "frontend/slot_screen.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"
#include "screen_fixture.h"

namespace {

// Adds draw recording to ScreenFixture so a test can check the texts a screen draws, with their
// positions, fonts and colours, without comparing pixels.
class FrontTexts : public ScreenFixture {
protected:
    // Stops the recorder before the base fixture releases the fonts and display, so a test that
    // returns early still leaves recording off.
    void TearDown() override
    {
        DrawRecord_Stop();
        ScreenFixture::TearDown();
    }
    // Brackets one paint call with start and stop, so the returned list holds only the texts drawn
    // by that call.
    template <typename Paint>
    static std::vector<DrawnText> Record(Paint paint)
    {
        DrawRecord_Start();
        paint();
        DrawRecord_Stop();
        return DrawRecord_Texts();
    }
    // The text drawn at (x, y), or nullptr.
    static const DrawnText* At(const std::vector<DrawnText>& texts, int32_t x, int32_t y)
    {
        // Keeps the last match, so when two texts are drawn at the same point the later one is the
        // one returned.
        const DrawnText* found = nullptr;
        for (const DrawnText& t : texts) {
            if (t.x == x && t.y == y) found = &t;
        }
        return found;
    }
};

}  // namespace

// Each slot row: the saved game's date line, phase, house and status, and the time of its file;
// a free slot shows only a zero time. The hovered row is red, the others white; once a request
// is pending every row is white.
TEST_F(FrontTexts, TheSlotRowsSayWhatEachSlotHolds)
{
    // The expected words of one slot row; a null word means nothing may be drawn at that spot, as
    // for the phase value 105 that names no phase.
    struct Slot {
        bool present;
        uint8_t phase, level;
        const char* family;
        const char8_t *phaseWord, *house, *levelWord, *time;
    } slots[8] = {
        {true, 5, 4, "武田", u8"政治フェイズ", u8"武田家", u8"戦国大名", u8"2026/12/12 9:05:08"},
        {false, 0, 0, "", nullptr, nullptr, nullptr, u8"0000/00/00 00:00:00"},
        {true, 4, 0, "北条", u8"更新フェイズ", u8"北条家", u8"地頭", u8"2026/12/12 9:05:08"},
        {true, 6, 1, "今川", u8"外交フェイズ", u8"今川家", u8"国人", u8"2026/12/12 9:05:08"},
        {true, 7, 2, "織田", u8"軍備フェイズ", u8"織田家", u8"守護代", u8"2026/12/12 9:05:08"},
        {true, 8, 3, "長宗我部", u8"戦略フェイズ", u8"長宗我部家", u8"守護", u8"2026/12/12 9:05:08"},
        {true, 105, 6, "毛利", nullptr, u8"毛利家", u8"天下人", u8"2026/12/12 9:05:08"},
        {true, 5, 9, "島津", u8"政治フェイズ", u8"島津家", u8"エラー", u8"2026/12/12 9:05:08"},
    };
    // Fills the index records in memory, so no index file is read and only the draw code is under
    // test.
    for (int k = 0; k < 8; ++k) {
        SaveSlotRecord& r = g_SaveSlotIndex.records[k];
        r = SaveSlotRecord{};
        r.present = slots[k].present ? 1 : 0;
        // A free slot keeps year 0, and the draw is expected to show only a zero time for it.
        r.year = slots[k].present ? 1560 : 0;
        r.turn = 2;
        r.phase = slots[k].phase;
        r.clanLevel = slots[k].level;
        Name_Set(r.familyName, slots[k].family);
        // DOS date: years since 1980 in bits 9 and up, month in bits 5 to 8, day in bits 0 to 4,
        // so this packs (46 << 9) | (12 << 5) | 12. The free slot gets it too, which shows the
        // draw does not use the stored date for a free slot.
        r.dosDate = static_cast<uint16_t>(((2026 - 1980) << 9) | (12 << 5) | 12);
        // DOS time stores seconds halved, so the 4 here shows as 8 seconds.
        r.dosTime = static_cast<uint16_t>((9 << 11) | (5 << 5) | 4);  // 09:05:08
    }
    g_AppState.step = 5;  // the load screen
    // Row 2 tests one red row; 255 matches no row, so every row must be white.
    for (int hovered : {2, 255}) {
        for (int pending : {0, 1}) {
            g_SceneRequest.code = static_cast<uint8_t>(hovered);
            g_SceneRequest.pending = static_cast<uint8_t>(pending);
            const std::vector<DrawnText> texts = Record([] { SlotScreen_Draw(); });
            for (int k = 0; k < 8; ++k) {
                const Slot& s = slots[k];
                // Red only for the hovered row and only while no request is pending; pending makes
                // the hovered row white as well.
                const uint16_t colour = k == hovered && pending == 0 ? Color_Rgb565(255, 0, 0)
                                                                     : Color_Rgb565(255, 255, 255);
                // Rows stand 52 pixels apart; the phase word sits 20 pixels above the house, level
                // and time line of its row.
                struct Want {
                    const char8_t* text;
                    int32_t x, y;
                } wants[] = {{s.phaseWord, 370, 100 + 52 * k},
                             {s.house, 176, 120 + 52 * k},
                             {s.levelWord, 288, 120 + 52 * k},
                             {s.time, 400, 120 + 52 * k}};
                for (const Want& w : wants) {
                    const DrawnText* t = At(texts, w.x, w.y);
                    if (w.text == nullptr) {
                        EXPECT_EQ(nullptr, t) << "slot " << k << " at " << w.x << "\n" << DrawRecord_Dump(texts);
                        continue;
                    }
                    // ASSERT ends the test when the text is missing, so the next lines never read
                    // through a null pointer.
                    ASSERT_NE(nullptr, t) << "slot " << k << ": " << U8Text(w.text) << "\n" << DrawRecord_Dump(texts);
                    EXPECT_EQ(U8Text(w.text), t->text) << "slot " << k;
                    EXPECT_EQ(1, t->font) << "slot " << k;
                    EXPECT_EQ(colour, t->colour) << "slot " << k << " hovered " << hovered << " pending " << pending;
                }
                // The date line of the saved game stands at (112, 100 + 52k) for a present save.
                EXPECT_EQ(s.present, At(texts, 112, 100 + 52 * k) != nullptr) << "slot " << k;
            }
        }
    }
}

// The start-clan list: the province, the rows of the visible clans (house, head, yield) and the
// prompt, which names the chosen house.
TEST_F(FrontTexts, TheStartClanRowsNameEachHouseItsHeadAndItsYield)
{
    // The fixture world supplies the clans, generals and province that the list draw reads.
    FixtureWorld world;
    static const char* kNames[10] = {"北条", "今川", "武田", "上杉", "織田",
                                     "斎藤", "浅井", "朝倉", "毛利", "長宗我部"};
    static const char8_t* kHouses[10] = {u8"北条家", u8"今川家", u8"武田家", u8"上杉家", u8"織田家",
                                         u8"斎藤家", u8"浅井家", u8"朝倉家", u8"毛利家", u8"長宗我部家"};
    for (int i = 0; i < 10; ++i) {
        // Each clan gets a castle in province 14 named after itself, so all ten belong to the
        // province on show.
        const uint8_t clan = world.AddClan(kNames[i], world.AddCastle(14, kNames[i]));
        Name_Set(world.general(world.clan(clan).toushu).familyName, kNames[i]);
        Name_Set(world.general(world.clan(clan).toushu).givenName, "某");
        // Yields 16, 116, ... 916 differ per row, so a row showing the wrong clan also shows the
        // wrong figure.
        world.clan(clan).kokudaka = 16 + 100 * i;
        // The list order follows kNames, so list entry i must show kHouses[i].
        g_SceneRequest.clanList[i] = clan;
    }
    Name_Set(world.kuni(14).name, "尾張");
    g_SceneRequest.clanListProvince = 14;
    // Ten entries but at most eight visible rows, so the list has to scroll.
    g_SceneRequest.clanListCount = 10;
    // top is the first list index shown, chosen is a list index or 255 for none, prompt is the
    // expected question text.
    struct Case {
        const char* what;
        uint8_t top, chosen;
        const char8_t* prompt;
    } cases[] = {
        {"nothing chosen", 0, 255, u8"どの国の大名家で始めますか？"},
        {"the third chosen", 0, 2, u8"武田家になさいますか？"},
        {"scrolled to the end, the chosen row out of view", 2, 0, u8"北条家になさいますか？"},
    };
    for (const Case& c : cases) {
        g_SceneRequest.clanListTop = c.top;
        g_SceneRequest.clanListRow = c.chosen;
        const std::vector<DrawnText> texts = Record([] { ClanList_Draw(); });
        // The prompt line is looked up at (120, 536) in every case, whether or not a house is
        // chosen.
        const DrawnText* prompt = At(texts, 120, 536);
        ASSERT_NE(nullptr, prompt) << c.what << "\n" << DrawRecord_Dump(texts);
        EXPECT_EQ(U8Text(c.prompt), prompt->text) << c.what;
        const DrawnText* province = At(texts, 112, 73);
        ASSERT_NE(nullptr, province) << c.what;
        // The province name is drawn with a suffix added to the stored name.
        EXPECT_EQ(U8Text(u8"尾張国"), province->text);
        for (int r = 0; r < 8; ++r) {
            // With top 2, visible row 0 shows list entry 2, so the third case shows entries 2 to 9
            // and leaves the chosen entry 0 off screen while the prompt still names it.
            const int i = c.top + r;
            const int32_t y = 100 + 17 * r;
            const DrawnText* house = At(texts, 112, y);
            const DrawnText* head = At(texts, 212, y);
            const DrawnText* yield = At(texts, 300, y);
            ASSERT_NE(nullptr, house) << c.what << " row " << r << "\n" << DrawRecord_Dump(texts);
            ASSERT_NE(nullptr, head) << c.what << " row " << r;
            ASSERT_NE(nullptr, yield) << c.what << " row " << r;
            EXPECT_EQ(U8Text(kHouses[i]), house->text) << c.what << " row " << r;
            // Head text is the house text minus its final suffix, then a space and the given name,
            // for example "武田家" becomes "武田 某".
            EXPECT_EQ(house->text.substr(0, house->text.size() - U8Text(u8"家").size()) + U8Text(u8" 某"),
                      head->text)
                << c.what << " row " << r;
            char figure[16];
            // "%8d" right-aligns the figure in eight characters, so 16 becomes six spaces then
            // "16" before the unit.
            std::snprintf(figure, sizeof figure, "%8d", 16 + 100 * i);
            EXPECT_EQ(figure + U8Text(u8"万石"), yield->text) << c.what << " row " << r;
            for (const DrawnText* t : {house, head, yield}) {
                EXPECT_EQ(1, t->font);
                EXPECT_EQ(Color_Rgb565(0, 0, 0), t->colour);
            }
        }
        // A ninth row would stand at y 236; nothing may be drawn there.
        EXPECT_EQ(nullptr, At(texts, 112, 100 + 17 * 8)) << c.what << ": eight rows at most";
    }
}
