// The slot index file: family names in reverse, DOS dates and times, the load's time test, and
// a short, long or missing index read as outside input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/slot_index.h"
#include "harness/fixture_world.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// FILETIME counts 100-nanosecond ticks, ten million per second.
constexpr uint64_t kTicks = 10000000ull;
// The seconds between the FILETIME epoch and the Unix epoch.
constexpr uint64_t kEpoch1970 = 11644473600ull;

// Converts Unix seconds to a FILETIME value: shift to the FILETIME epoch, then scale to ticks.
uint64_t FileTime(uint64_t unixSeconds)
{
    return (unixSeconds + kEpoch1970) * kTicks;
}

// Builds the raw bytes of one index record; the name is copied as given, so callers pass the field
// already in its stored, reversed order, and every other field stays zero.
std::vector<uint8_t> Record(uint16_t year, const std::string& reversedName)
{
    SaveSlotRecord r;
    std::memset(&r, 0, sizeof r);
    r.year = year;
    r.turn = 2;
    std::memcpy(r.familyName, reversedName.data(), reversedName.size());
    std::vector<uint8_t> bytes(sizeof r);
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
}

TEST(SlotIndex, FamilyNamesAreStoredReversedAndReadBack)
{
    // A name filling all eight bytes, a shorter one, an empty one and an eight-byte ASCII one.
    const char* const names[] = {"長宗我部", "北条", "", "ABCDEFGH"};
    for (const char* text : names) {
        // The name is zero-padded to eight bytes while the field has ten, so the two bytes past
        // the name can be checked.
        char name[8] = {};
        std::memcpy(name, text, std::strlen(text));
        char field[10];
        FamilyName_Reverse(field, name);
        // Byte i of the field is name byte 7 - i, so a short name's zero padding comes first in
        // the field.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(field[i], name[7 - i]) << text << " " << i;
        EXPECT_EQ(field[8], 0);
        EXPECT_EQ(field[9], 0);
        // Restoring reverses the field in place and must leave bytes 8 and 9 zero.
        FamilyName_Restore(field);
        EXPECT_EQ(0, std::memcmp(field, name, 8)) << text;
        EXPECT_EQ(field[8], 0);
        EXPECT_EQ(field[9], 0);
    }
}

TEST(SlotIndex, DosDateAndTime)
{
    uint16_t date = 0, time = 0;
    // 2000-02-29 23:59:58
    ASSERT_EQ(FileTime_Dos_Get(FileTime(951868798), &date, &time), 1);
    // Year field 20 from 1980, month 2, day 29 in the packed DOS date.
    EXPECT_EQ(date, (20 << 9) | (2 << 5) | 29);
    // 58 seconds are stored halved as 29.
    EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
    // 1980-01-01 00:00:00, the first day a DOS date holds
    ASSERT_EQ(FileTime_Dos_Get(FileTime(315532800), &date, &time), 1);
    EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(time, 0);
    // 1979-12-31 23:59:59 has none
    EXPECT_EQ(FileTime_Dos_Get(FileTime(315532799), &date, &time), 0);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(time, 0);
}

TEST(SlotIndex, TimeTestComparesMonthDayHourAndMinute)
{
    const auto rec = [](uint16_t date, uint16_t time) {
        SaveSlotRecord r;
        std::memset(&r, 0, sizeof r);
        r.dosDate = date;
        r.dosTime = time;
        return r;
    };
    // Year field 46, and a time of hour 15, minute 36, seconds field 10 (20 seconds).
    const uint16_t date = (46 << 9) | (12 << 5) | 12;
    const uint16_t time = (15 << 11) | (36 << 5) | 10;
    const struct {
        uint16_t date, time;
        int match;
    } cases[] = {
        {date, time, 1},
        {date, (15 << 11) | (36 << 5) | 29, 1},  // other seconds
        {(40 << 9) | (12 << 5) | 12, time, 1},   // other year
        {date, (15 << 11) | (37 << 5) | 10, 0},  // other minute
        {date, (16 << 11) | (36 << 5) | 10, 0},  // other hour
        {(46 << 9) | (12 << 5) | 13, time, 0},   // other day
        {(46 << 9) | (11 << 5) | 12, time, 0},   // other month
    };
    // Only the seconds and the year may differ for a match; minute, hour, day or month each break
    // it.
    for (const auto& c : cases) {
        EXPECT_EQ(SaveSlotRecord_Times_Match(rec(date, time), rec(c.date, c.time)), c.match)
            << c.date << " " << c.time;
    }
}

TEST(SlotIndex, MissingShortAndLongIndexFiles)
{
    TempGameDir dir;
    SaveSlotIndex_Records_Clear();
    // A stale year in slot 3 must be gone after the read, since every slot reads free when there
    // is no file.
    g_SaveSlotIndex.records[3].year = 1570;

    // Missing: eight free slots.
    EXPECT_EQ(SaveSlotIndex_Read(), 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(SaveSlot_InUse(k), 0) << k;

    // One whole record and a cut one: the cut slot reads free.
    std::vector<uint8_t> file = Record(1560, std::string("\0\0\0\0\x9E\xF0\x6B\x96", 8));
    // Only the first 40 of this record's 56 bytes go into the file, so it holds one whole record
    // and a cut one.
    const std::vector<uint8_t> second = Record(1561, "A");
    file.insert(file.end(), second.begin(), second.begin() + 40);
    dir.Write("Save/Sinario.dll", file);
    ASSERT_EQ(SaveSlotIndex_Read(), 1);
    EXPECT_EQ(SaveSlot_InUse(0), 1);
    EXPECT_EQ(SaveSlot_InUse(1), 0);
    // The read restores the stored field, so the four bytes that ended it now begin the name and
    // the leading zero padding moves to the end.
    EXPECT_EQ(std::string(g_SaveSlotIndex.records[0].familyName, 4), "\x96\x6B\xF0\x9E");
    // The spare record of a slot the file does not hold whole stays as it was.
    g_SaveSlotIndex.records[SAVE_SLOT_SPARE].year = 7;
    // Slot 1 is cut in the file, so the spare read fails and leaves the spare record alone; slot 0
    // is whole and its year 1560 is copied.
    EXPECT_EQ(SaveSlotIndex_Spare_Read(1), 0);
    EXPECT_EQ(g_SaveSlotIndex.records[SAVE_SLOT_SPARE].year, 7);
    EXPECT_EQ(SaveSlotIndex_Spare_Read(0), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[SAVE_SLOT_SPARE].year, 1560);
    // Slot 8 is past the eight slots: the spare read fails, and InUse gives 0 for 8 and for -1.
    EXPECT_EQ(SaveSlotIndex_Spare_Read(8), 0);
    EXPECT_EQ(SaveSlot_InUse(-1), 0);
    EXPECT_EQ(SaveSlot_InUse(8), 0);

    // Writing a record keeps the file's whole records (a cut one is dropped) and gives a whole
    // index.
    g_SaveSlotIndex.records[5] = {};
    g_SaveSlotIndex.records[5].year = 1590;
    // Writing one record rewrites the whole index from the file's whole records plus this one.
    ASSERT_EQ(SaveSlotIndex_Record_Write(5), 1);
    const std::vector<uint8_t> written = dir.Read("Save/Sinario.dll");
    // 448 bytes are eight records of 56 bytes.
    ASSERT_EQ(written.size(), 448u);
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 56, written.begin()));
    // Records 1 to 4 are zero: the cut record 1 is dropped and 2 to 4 were never in the file.
    for (size_t i = 56; i < 5 * 56; ++i) EXPECT_EQ(written[i], 0) << i;
    SaveSlotRecord five;
    // Record 5 starts at byte 5 × 56 = 280.
    std::memcpy(&five, &written[5 * 56], 56);
    EXPECT_EQ(five.year, 1590);

    // A longer file: only the eight records are read.
    std::vector<uint8_t> longer = written;
    // A 0xFF tail past byte 448; record 7 still reads year 0, so nothing past the eight records is
    // read.
    longer.resize(1000, 0xFF);
    dir.Write("Save/Sinario.dll", longer);
    ASSERT_EQ(SaveSlotIndex_Read(), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[5].year, 1590);
    EXPECT_EQ(g_SaveSlotIndex.records[7].year, 0);
}

TEST(SlotIndex, ProbeMarksTheSlotsWithAFile)
{
    TempGameDir dir;
    SaveSlotIndex_Records_Clear();
    // Slot 6 is named in upper case, and the probe is expected to find it as well as slot 2.
    dir.Write("Save/orv3.sv2", std::vector<uint8_t>(10, 1));
    dir.Write("Save/ORV3.SV6", std::vector<uint8_t>(10, 1));
    SaveSlotIndex_Probe();
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(g_SaveSlotIndex.records[k].present, (k == 2 || k == 6) ? 1 : 0) << k;
    }
    uint64_t t = 0;
    // The file time of a slot with a file matches the time the probe stored in its record.
    ASSERT_EQ(SaveSlot_FileTime_Get(2, &t), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[2].writeTimeUtc, t);
    EXPECT_NE(g_SaveSlotIndex.records[2].dosDate, 0);
    // Slot 3 has no file, so no time.
    EXPECT_EQ(SaveSlot_FileTime_Get(3, &t), 0);
    // A present file with a free record still counts as free.
    EXPECT_EQ(SaveSlot_InUse(2), 0);
}

TEST(SlotIndex, WriteTimesInUtcAndLocalTime)
{
    TempGameDir dir;
    SaveSlotIndex_Records_Clear();
    dir.Write("Save/orv3.sv1", std::vector<uint8_t>(4, 0));
    // 2000-02-29 23:59:58 UTC
    const struct timespec times[2] = {{951868798, 0}, {951868798, 0}};
    // Sets both access and modification times to a known UTC second.
    ASSERT_EQ(utimensat(AT_FDCWD, dir.File("Save/orv3.sv1").c_str(), times, 0), 0);
    const char* tz = std::getenv("TZ");
    // The caller's TZ is kept so it can be restored after the probe.
    const std::string keptTz = tz ? tz : "";
    // The POSIX rule JST-9 means nine hours ahead of UTC.
    setenv("TZ", "JST-9", 1);
    // tzset makes the new TZ take effect before the probe converts times.
    tzset();
    SaveSlotIndex_Probe();
    // Restores the caller's TZ, or removes it if there was none, so later tests see the zone they
    // started with.
    if (tz) {
        setenv("TZ", keptTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    const SaveSlotRecord& r = g_SaveSlotIndex.records[1];
    // The UTC time is the file's own time; the local time adds 9 × 3600 seconds.
    EXPECT_EQ(r.writeTimeUtc, FileTime(951868798));
    EXPECT_EQ(r.writeTimeLocal, FileTime(951868798 + 9 * 3600));
    // Local time: 2000-03-01 08:59:58.
    EXPECT_EQ(r.dosDate, (20 << 9) | (3 << 5) | 1);
    // The DOS fields come from the local time: the nine hours carry it past midnight into the next
    // month, and 58 seconds are stored as 29.
    EXPECT_EQ(r.dosTime, (8 << 11) | (59 << 5) | 29);
}

}  // namespace
