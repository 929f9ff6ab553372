// Dates in the Japanese manner: a western year and two-month turn written as an era name and a
// year of that era (元 for the first year). The era table and its lookups live with the calendar
// (tables/calendar_era.h).
#pragma once

#include <cstdint>

enum : int32_t {
    ERA_TEXT_SIZE = 32,  // room for the longest era text with its zero
};

// The turn labels of the date line, " 1, 2月" .. "11,12月"; a turn outside 0..5 gives "".
const char* Gengou_TurnLabel_Get(uint8_t turn);

// Formats the era text of a date into out (ERA_TEXT_SIZE bytes or more).
// style 0, the date line: "( 天正元年 )", "(天文十一年 )", "(天文二四年 )";
// style 1, the ending: "天正元年", "天文十一年", "天文二四年".
// Era years 1..10 take one numeral (元 for 1; 十 for 10), 11..19 十 and the units, 20 and above
// the tens and the units numeral (十 for a units digit 0: 二十, 三十; 24 is 二四). Era year 0,
// which only dates before the first era give, is written 元; era years of 100 and above (dates
// long after the last era began) are written in digits. Returns the length.
int32_t Gengou_EraText_Format(char* out, int32_t size, uint16_t year, uint8_t turn, int32_t style);

// The date line of the slot screens at (x, y) in font 1 and the given colour: "%04d年" at x, the
// era text at x + 55 and " <turn label>ターン" at x + 150.
void Gengou_DateLine_Draw(uint16_t year, uint8_t turn, int16_t x, int16_t y, uint8_t red,
                          uint8_t green, uint8_t blue);

// The date of the ending of a destroyed clan: the era text (style 1) in white, font 5, at
// (100, 210).
void Ending_DateText_Draw(uint16_t year, uint8_t turn);
