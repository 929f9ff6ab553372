// Era lookups and the era texts of the date line and of the ending.
#include <gtest/gtest.h>

#include <string>

#include "frontend/era_date.h"
#include "tables/calendar_era.h"

namespace {

std::string EraText(uint16_t year, uint8_t turn, int style)
{
    char out[ERA_TEXT_SIZE];
    Gengou_EraText_Format(out, sizeof out, year, turn, style);
    return out;
}

TEST(EraDate, LookupsAgreeOnEraAndYear)
{
    struct Case {
        uint16_t year;
        uint8_t turn;
        const char* era;
        int eraYear;
    };
    const Case cases[] = {
        {1537, 0, "天文", 6},  {1557, 0, "弘治", 3},  {1558, 0, "弘治", 4},
        {1558, 1, "永禄", 1},  {1573, 2, "元亀", 4},  {1573, 3, "天正", 1},
        {1555, 4, "天文", 24}, {1555, 5, "弘治", 1},  {1645, 3, "寛永", 22},
        {1390, 1, "明徳", 1},  {1700, 0, "元禄", 13}, {1592, 5, "文祿", 1},
    };
    for (const Case& c : cases) {
        const int era = Gengou_Index_Get(c.year, c.turn);
        ASSERT_GE(era, 0);
        ASSERT_LT(era, GENGOU_COUNT);
        EXPECT_EQ(std::string(g_GengouNames[era]), c.era) << c.year << "/" << int(c.turn);
        EXPECT_EQ(Gengou_Year_Get(c.year, c.turn), c.eraYear) << c.year << "/" << int(c.turn);
    }
}

TEST(EraDate, DatesOutsideTheTableStayInsideIt)
{
    // Before the first era: index 0 and era year 0, never the entry before the table.
    EXPECT_EQ(Gengou_Index_Get(1390, 0), 0);
    EXPECT_EQ(Gengou_Year_Get(1390, 0), 0);
    EXPECT_EQ(Gengou_Index_Get(1200, 3), 0);
    EXPECT_EQ(Gengou_Year_Get(1200, 3), 0);
    // From the end mark on the last era goes on; the end mark itself is never a result.
    for (uint16_t year : {2000, 2001, 2500, 65535}) {
        EXPECT_EQ(Gengou_Index_Get(year, 1), GENGOU_COUNT - 1) << year;
        EXPECT_EQ(Gengou_Year_Get(year, 1), year - 1688 + 1) << year;
    }
}

TEST(EraDate, EraTextsOfTheDateLineAndTheEnding)
{
    struct Case {
        uint16_t year;
        uint8_t turn;
        const char* line;
        const char* ending;
    };
    const Case cases[] = {
        {1573, 3, "( 天正元年 )", "天正元年"},     // era year 1 is 元
        {1560, 1, "( 永禄三年 )", "永禄三年"},
        {1582, 3, "( 天正十年 )", "天正十年"},     // 10: 十 alone
        {1542, 3, "(天文十一年 )", "天文十一年"},
        {1551, 3, "(天文二十年 )", "天文二十年"},  // 20: 二十
        {1555, 4, "(天文二四年 )", "天文二四年"},  // 24: tens and units numerals
        {1645, 0, "(寛永二二年 )", "寛永二二年"},
        {1390, 0, "( 明徳元年 )", "明徳元年"},     // era year 0 is written 元
        {1787, 0, "(元禄100年 )", "元禄100年"},   // no numeral beyond 十: digits
        {1900, 0, "(元禄213年 )", "元禄213年"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EraText(c.year, c.turn, 0), c.line) << c.year << "/" << int(c.turn);
        EXPECT_EQ(EraText(c.year, c.turn, 1), c.ending) << c.year << "/" << int(c.turn);
    }
}

TEST(EraDate, TurnLabels)
{
    EXPECT_STREQ(Gengou_TurnLabel_Get(0), " 1, 2月");
    EXPECT_STREQ(Gengou_TurnLabel_Get(4), " 9,10月");
    EXPECT_STREQ(Gengou_TurnLabel_Get(5), "11,12月");
    EXPECT_STREQ(Gengou_TurnLabel_Get(6), "");
}

}  // namespace
