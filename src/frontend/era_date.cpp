// Dates in the Japanese manner. See era_date.h.
#include "frontend/era_date.h"

#include "shell/text.h"
#include "tables/calendar_era.h"

namespace {

// 元 一 二 三 四 五 六 七 八 九 十
const char* const kNumerals[11] = {"元", "一", "二", "三", "四", "五",
                                   "六", "七", "八", "九", "十"};

const char* const kTurnLabels[6] = {" 1, 2月", " 3, 4月", " 5, 6月",
                                    " 7, 8月", " 9,10月", "11,12月"};

}  // namespace

const char* Gengou_TurnLabel_Get(uint8_t turn)
{
    // Turns 0 to 5 index the six labels; any larger turn gets the empty string, so the date line
    // then shows only " ターン".
    return turn < 6 ? kTurnLabels[turn] : "";
}

int32_t Gengou_EraText_Format(char* out, int32_t size, uint16_t year, uint8_t turn, int32_t style)
{
    const int era = Gengou_Index_Get(year, turn);
    const int e = Gengou_Year_Get(year, turn);
    // The era name is a fixed 8-byte slot: bounded by its width.
    const char* name = g_GengouNames[era];
    const int nameLen = static_cast<int>(sizeof g_GengouNames[era]);
    // Era years up to 10 take one numeral. 1 and anything below it, era year 0 included, are
    // written 元, which is index 0 of kNumerals.
    if (e <= 10) {
        const char* n = kNumerals[e <= 1 ? 0 : e];
        return style == 0 ? Text_Format(out, size, "( %.*s%s年 )", nameLen, name, n)
                          : Text_Format(out, size, "%.*s%s年", nameLen, name, n);
    }
    if (e >= 100) {
        return style == 0 ? Text_Format(out, size, "(%.*s%d年 )", nameLen, name, e)
                          : Text_Format(out, size, "%.*s%d年", nameLen, name, e);
    }
    // Years 11 to 99 take two numerals. Traced: 13 gives 十 and 三; 20 gives 二 and, because its
    // units digit is 0, 十, making 二十; 24 gives 二 and 四.
    const char* tens = e < 20 ? kNumerals[10] : kNumerals[e / 10];
    const char* units = (e < 20 || e % 10 != 0) ? kNumerals[e % 10] : kNumerals[10];
    return style == 0 ? Text_Format(out, size, "(%.*s%s%s年 )", nameLen, name, tens, units)
                      : Text_Format(out, size, "%.*s%s%s年", nameLen, name, tens, units);
}

void Gengou_DateLine_Draw(uint16_t year, uint8_t turn, int16_t x, int16_t y, uint8_t red,
                          uint8_t green, uint8_t blue)
{
    char text[ERA_TEXT_SIZE];
    // The western year goes first, four digits wide (1560年). The same buffer is then reused for
    // the era text and for the turn label.
    Text_Format(text, sizeof text, "%04d年", static_cast<int>(year));
    Text_DrawColor(text, x, y, 1, red, green, blue);
    Gengou_EraText_Format(text, sizeof text, year, turn, 0);
    Text_DrawColor(text, static_cast<int16_t>(x + 55), y, 1, red, green, blue);
    Text_Format(text, sizeof text, " %sターン", Gengou_TurnLabel_Get(turn));
    Text_DrawColor(text, static_cast<int16_t>(x + 150), y, 1, red, green, blue);
}

void Ending_DateText_Draw(uint16_t year, uint8_t turn)
{
    char text[ERA_TEXT_SIZE];
    // Style 1 drops the brackets and spaces that the date line uses.
    Gengou_EraText_Format(text, sizeof text, year, turn, 1);
    Text_DrawIndexed(text, TEXTCOLOR_WHITE, 100, 210, 5);
}
