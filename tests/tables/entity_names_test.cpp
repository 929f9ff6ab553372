// Entity names, the era, the map highlight lists, message times and the list texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/calendar_era.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/scenario_load.h"

namespace fs = std::filesystem;

namespace {

// The bytes behind the buffer are filled with 'x' so a copy running past ENTITY_NAME_BUFFER is
// caught; the string is read up to its first NUL.
std::string Name(uint8_t kind, int16_t id)
{
    char buffer[ENTITY_NAME_BUFFER + 8];
    std::memset(buffer, 'x', sizeof buffer);
    Entity_Name_Copy(kind, id, buffer);
    EXPECT_EQ(buffer[ENTITY_NAME_BUFFER], 'x') << "wrote past the 18-byte name";
    return std::string(buffer);
}

}  // namespace

TEST(EntityNames, EveryKindAndFullFields)
{
    FixtureWorld w;
    const int16_t castle = w.AddCastle(7, "小田原");
    const uint8_t clan = w.AddClan("北条", castle);
    const int16_t g = w.AddGeneral(clan, "北条", "氏康");
    const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "玉縄衆", g, clan);
    Name_Set(w.kuni(7).name, "相模国");
    EXPECT_EQ(Name(NAMEKIND_CLAN, clan), "北条");
    EXPECT_EQ(Name(NAMEKIND_BUSHO, g), "北条 氏康");
    EXPECT_EQ(Name(NAMEKIND_GROUP, grp), "玉縄衆");
    EXPECT_EQ(Name(NAMEKIND_SIRO, castle), "小田原");
    // The stored name 相模国 comes back as 相模 for the province kind.
    EXPECT_EQ(Name(NAMEKIND_KUNI, 7), "相模");
    EXPECT_EQ(Name(NAMEKIND_CHIHOU, 2), "関東");
    EXPECT_EQ(Name(NAMEKIND_CHIHOU_B, 6), "山陰");
    // KANSHOKU -1 has its own text, while index 96 and general 3000 give an empty string.
    EXPECT_EQ(Name(NAMEKIND_KANSHOKU, -1), "なし");
    EXPECT_EQ(Name(NAMEKIND_KANSHOKU, 0), "征夷大将軍");
    EXPECT_EQ(Name(NAMEKIND_KANSHOKU, 96), "");
    EXPECT_EQ(Name(NAMEKIND_BUSHO, 3000), "");
    // Full fields have no terminator of their own.
    std::memcpy(w.general(g).familyName, "ABCDEFGH", 8);
    std::memcpy(w.general(g).givenName, "IJKLMNOP", 8);
    std::memcpy(w.clan(clan).name, "0123456789", 10);
    std::memcpy(w.castle(castle).name, "abcdefgh", 8);
    // The general's kind joins two full 8-byte fields with a space, while Busho_FullName_Get below
    // joins them with none.
    EXPECT_EQ(Name(NAMEKIND_BUSHO, g), "ABCDEFGH IJKLMNOP");
    EXPECT_EQ(Name(NAMEKIND_CLAN, clan), "0123456789");
    EXPECT_EQ(Name(NAMEKIND_SIRO, castle), "abcdefgh");
    // A kind above 7 leaves the buffer alone.
    char buffer[ENTITY_NAME_BUFFER] = "keep";
    Entity_Name_Copy(8, 0, buffer);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_STREQ(Entity_Name_Get(NAMEKIND_CHIHOU, 9), "九州");

    char big[NAME_HELPER_BUFFER];
    Busho_FullName_Get(big, g);
    EXPECT_STREQ(big, "ABCDEFGHIJKLMNOP");
    std::memcpy(w.kuni(7).name, "XXXXXX", 6);
    w.kuni(7).chihou = 0x41;  // the field behind the name is not part of it
    Kuni_Name_Get(big, 7);
    EXPECT_STREQ(big, "XXXXXX");
    Siro_Name_Get(big, castle);
    EXPECT_STREQ(big, "abcdefgh");
    w.kuni(7).chihou = 2;
    w.kuni(7).chihouB = 7;
    // Selector 1 reads the chihou field and 2 the chihouB field of the province; chihouB 7 gives
    // 山陽, where NAMEKIND_CHIHOU_B 6 gave 山陰.
    char region[9];
    Kuni_ChihouName_Get(7, 1, region);
    EXPECT_STREQ(region, "関東");
    Kuni_ChihouName_Get(7, 2, region);
    EXPECT_STREQ(region, "山陽");
}

TEST(EntityNames, CompiledInTitlesMatchTheBuiltScenarioTitles)
{
    // The compiled-in names and the title records come from the same world source.
    const fs::path from = fs::path(ORV3_GAME_DIR) / "twus1";
    // Skipped rather than failed when the game directory holds no built scenario.
    if (!fs::exists(from / "kans.dat")) GTEST_SKIP() << "no built scenario in " << ORV3_GAME_DIR;
    FixtureWorld w;
    TempGameDir game;
    // The scenario is copied into a temporary game directory, so Scenario_Folder_Load(1) reads the
    // copy and not ORV3_GAME_DIR itself.
    fs::copy(from, game.File("twus1"));
    ASSERT_EQ(Scenario_Folder_Load(1), 1) << Scenario_Load_Error();
    for (int i = 0; i < KANSHOKU_NAME_COUNT; ++i) {
        EXPECT_EQ(Name_Get(g_Kans[i].name), g_KanshokuNames[i]) << i;
    }
}

TEST(EntityNames, AbilityColumnTexts)
{
    FixtureWorld w;
    const int16_t castle = w.AddCastle(1, "城");
    const uint8_t clan = w.AddClan("家", castle);
    const int16_t head = w.clan(clan).toushu;
    const int16_t other = w.AddGeneral(clan, "他", "者");
    const int16_t fd = w.AddGroup(GROUPKIND_FUDAI, "譜代衆", head, clan);
    w.general(other).group = fd;
    w.group(fd).chusei = 161;
    w.general(other).buyu = 7;
    w.general(other).seiji = 250;
    g_AppState.playerClan = clan;
    char buf[NAME_HELPER_BUFFER] = "";
    // Column values show in two characters as the tenths: buyu 7 gives " 0", seiji 250 gives "25".
    Busho_Ability_Format(buf, other, 0, -1);
    EXPECT_STREQ(buf, " 0");
    Busho_Ability_Format(buf, other, 3, -1);
    EXPECT_STREQ(buf, "25");
    // For the clan head, column 4 shows "－"; a member of a 譜代 group shows a grade from the group's
    // loyalty, 161 giving "Ｂ".
    Busho_Ability_Format(buf, head, 4, -1);
    EXPECT_STREQ(buf, "－");
    Busho_Ability_Format(buf, other, 4, -1);
    EXPECT_STREQ(buf, "Ｂ");
    Busho_Ability_Format(buf, other, 0, 5);
    EXPECT_STREQ(buf, "Ｆ");
    // A 外様 member shows his own loyalty.
    w.group(fd).kind = GROUPKIND_TOZAMA;
    w.general(other).chusei = 95;
    Busho_Ability_Format(buf, other, 4, -1);
    EXPECT_STREQ(buf, " 9");
    // Columns 5 and 6 write nothing, so the buffer keeps its text.
    std::strcpy(buf, "same");
    Busho_Ability_Format(buf, other, 5, -1);
    Busho_Ability_Format(buf, other, 0, 6);
    EXPECT_STREQ(buf, "same");
    // g_AppState is shared by every test, so the player clan is reset here.
    g_AppState.playerClan = CLAN_NONE;
}

TEST(CalendarEra, EraEdges)
{
    FixtureWorld w;
    struct Case { uint16_t year; int8_t turn; uint8_t era; uint8_t eraYear; };
    // An era can change within a year: 1532 is era 20 year 5 at turn 2 and era 21 year 1 at turn
    // 3, and the next year counts on as year 2. 1390 enters era 0 only at turn 1.
    for (Case c : {Case{1532, 2, 20, 5}, Case{1532, 3, 21, 1}, Case{1533, 0, 21, 2},
                   Case{1390, 1, 0, 1}, Case{1560, 0, 23, 3}, Case{1688, 4, 38, 1},
                   Case{1700, 0, 38, 13}}) {
        Calendar_Era_Update(c.year, c.turn);
        EXPECT_EQ(w.sys().gengou, c.era) << c.year << "/" << int(c.turn);
        EXPECT_EQ(w.sys().gengouYear, c.eraYear) << c.year << "/" << int(c.turn);
    }
    // Only the first 4 bytes of the era name are compared, since the entry has no terminator of
    // its own.
    EXPECT_EQ(std::string(g_GengouNames[21], 4), "天文");
    // Before the first era, and from the end mark on, nothing changes.
    w.sys().gengou = 7;
    w.sys().gengouYear = 9;
    for (uint16_t year : {1389, 1390, 2001, 2500}) {
        Calendar_Era_Update(year, 0);
        EXPECT_EQ(w.sys().gengou, 7) << year;
        EXPECT_EQ(w.sys().gengouYear, 9) << year;
    }
}

TEST(EventDisplay, MessageWaitTimesAndWideLength)
{
    struct Case { uint8_t wait, kind; int16_t a, b; int32_t ms; };
    // Setting 1 with kind 2 gives 4000 ms and setting 0 gives 2000; kind 0 waits nothing at
    // setting 0.
    for (Case c : {Case{1, 2, 5, 5, 4000}, Case{0, 2, 5, 5, 2000}, Case{0, 0, 5, 5, 0},
                   Case{1, 0, 1, 2, 1000}, Case{1, 1, 1, 2, 1800}, Case{2, 1, 3, 3, 800}}) {
        g_AppState.messageWait = c.wait;
        EXPECT_EQ(Message_WaitTime_Get(c.kind, c.a, c.b), c.ms) << int(c.wait) << " " << int(c.kind);
    }
    // messageWait is global and is put back to 0 for the other tests.
    g_AppState.messageWait = 0;
    EXPECT_EQ(Text_WideLength_Get("1234567", 8), 3);
    EXPECT_EQ(Text_WideLength_Get("123456789012", 8), 4);
    EXPECT_EQ(Text_WideLength_Get("", 8), 0);
}

TEST(EventDisplay, HighlightKinds)
{
    FixtureWorld w;
    const int16_t a = w.AddCastle(3, "甲");
    const int16_t b = w.AddCastle(3, "乙");
    const int16_t c = w.AddCastle(9, "丙");
    const uint8_t clan = w.AddClan("家", c);
    w.Own(a, clan);
    w.Own(b, clan);
    w.kuni(40).shihai = static_cast<int8_t>(clan);
    w.kuni(9).shihai = static_cast<int8_t>(clan);
    uint8_t* list = g_MapView.kuniList;
    // Castles a and b both lie in province 3, which is listed once, followed by 9 and a 255
    // terminator.
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_CLAN_SIRO, clan, 1), 2);
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 9);
    EXPECT_EQ(list[2], 255);
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_HONJOU, clan, 1), 1);
    EXPECT_EQ(list[0], 9);
    // Kind 1 without clearing overwrites the first entries and leaves the rest.
    for (int i = 0; i < 5; ++i) list[i] = static_cast<uint8_t>(50 + i);
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_CLAN_RULED, clan, 0), 2);
    EXPECT_EQ(list[0], 9);
    EXPECT_EQ(list[1], 40);
    EXPECT_EQ(list[2], 52);
    // Kinds 2 and 3 append a region, and never run past the 65 entries.
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU, 2, 1), 9);  // 関東: 2..10
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU_B, 6, 0), 15);  // 山陰: 37..42
    EXPECT_EQ(list[9], 37);
    // With all 65 entries taken, a further region adds nothing and the fill leaves the flags
    // alone.
    for (int i = 0; i < 65; ++i) list[i] = static_cast<uint8_t>(i);
    g_MapView.litFlags[0] = 0xAB;
    g_MapView.kuniCount = 0;
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU, 7, 0), 65);
    EXPECT_EQ(g_MapView.kuniCount, 0) << "the count is the caller's to store";
    EXPECT_EQ(g_MapView.litFlags[0], 0xAB);
    // A clan without main castle adds nothing for kind 4; another kind keeps the result.
    w.clan(clan).honjou = -1;
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_HONJOU, clan, 1), 0);
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_KINRIN + 1, 0, 1), 0);
    for (int i = 0; i < 10; ++i) w.kuni(5).kinrin[i] = static_cast<uint8_t>(i == 3 ? 255 : 20 + i % 4);
    // 255 entries are skipped, not taken as the end: 20, 21, 22, 23.
    EXPECT_EQ(Map_KuniHighlight_Fill(HIGHLIGHT_KINRIN, 5, 1), 4);
    // Unlike the fill, a single highlight writes the count itself, 1 here, with a 255 behind the
    // entry.
    Map_Highlight_One(12);
    EXPECT_EQ(list[0], 12);
    EXPECT_EQ(list[1], 255);
    EXPECT_EQ(g_MapView.kuniCount, 1);
}
