// Helpers shared by the consistency checks: formatted reports, reports in place of message
// boxes, where a general is and whether he lords a castle.
#pragma once

#include <cstdint>

// Formats the report (a format of this program's own; names go in as %s arguments) into a
// buffer of 512 bytes and hands it to Debug_Assert.
void Check_Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What the older tools showed in a message box: the caption, a line feed and the text, as one
// report to Debug_Assert.
void Check_Box(const char* caption, const char* text);
// Reports a record number that names no record: the table and number of the record holding
// it, the field and the value.
void Check_BadNumber(const char* table, int32_t record, const char* field, int32_t value);

// The castle where the general is (march target while marching, else home castle, else
// station castle); -1 when that field is -1, -2 when it holds a number outside 0..599.
int16_t Check_BushoSiro_Get(int16_t busho);
// 1 when the general lords at least one castle.
int Check_Joushu_Test(int16_t busho);
// The name of a record (Entity_Name_Copy kinds) into an 18-byte buffer.
void Check_Name(uint8_t kind, int16_t id, char* out);
