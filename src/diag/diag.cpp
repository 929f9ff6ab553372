/*
 * Routes reports to one installable hook and appends developer files through the platform file
 * calls. The four Debug_ sinks forward to s_DiagHook when one is set and otherwise do nothing.
 * Files are written in pieces: Diag_File_Begin opens the file and seeks to its end, Put and its
 * text and format wrappers append, and Diag_File_End closes it and reports. The first failure is
 * kept in s_FileFailure, which makes every later Put do nothing until End reports it once.
 * Diag_File_Append and CheckLog_Append run that sequence in a single call.
 */
#include "diag/diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "tables/game_tables.h"

static Diag_Hook s_DiagHook = nullptr;

Diag_Hook Diag_Hook_Set(Diag_Hook hook)
{
    // Returning the previous hook lets a test put it back after its run.
    Diag_Hook old = s_DiagHook;
    s_DiagHook = hook;
    return old;
}

void Debug_Trace(const char* text, int16_t group, uint8_t clan)
{
    if (s_DiagHook) s_DiagHook(DIAG_TRACE, nullptr, text, group, clan);
}

void Debug_Assert(const char* text)
{
    if (s_DiagHook) s_DiagHook(DIAG_ASSERT, nullptr, text, -1, -1);
}

void Debug_SystemError(const char* caption, const char* text)
{
    if (s_DiagHook) s_DiagHook(DIAG_SYSTEM_ERROR, caption, text, -1, -1);
}

void Debug_Overflow()
{
    if (s_DiagHook) s_DiagHook(DIAG_OVERFLOW, nullptr, nullptr, -1, -1);
}

// The two-month periods of the six turns, each followed by a line feed.
static const char* const kTracePeriods[6] = {
    "１、２月\n", "３、４月\n", "５、６月\n", "７、８月\n", "９、10月\n", "11、12月\n",
};

int32_t CheckLog_Header_Build(uint16_t year, int32_t turn, char* out, int32_t size)
{
    char header[64];
    int32_t len = 0;
    // The separator is written together with its terminating zero: 32 bytes.
    static const char kSeparator[] = "==============================\n";
    // sizeof includes the NUL, so the header carries the separator's terminator: 31 characters
    // plus 1 gives 32 bytes.
    std::memcpy(header, kSeparator, sizeof kSeparator);
    len = (int32_t)sizeof kSeparator;
    char digits[8];
    // n is the digit count without the NUL; a uint16_t year has at most 5 digits and fits.
    const int n = std::snprintf(digits, sizeof digits, "%u", (unsigned)year);
    std::memcpy(header + len, digits, (size_t)n);
    len += n;
    static const char kNen[] = "年";
    // Only the bytes of 年 are copied, not its terminator. In Shift-JIS a four-digit year and turn
    // 0 give 32 + 4 + 2 + 9 = 47 bytes.
    std::memcpy(header + len, kNen, sizeof kNen - 1);
    len += (int32_t)(sizeof kNen - 1);
    if (turn >= 0 && turn < 6) {
        const size_t plen = std::strlen(kTracePeriods[turn]);
        std::memcpy(header + len, kTracePeriods[turn], plen);
        len += (int32_t)plen;
    }
    // Copies the smaller of len and size but returns the full len, so with a short buffer the
    // result can exceed size.
    if (out && size > 0) {
        std::memcpy(out, header, (size_t)(len < size ? len : size));
    }
    return len;
}

// The failure of the file being written in pieces (one file at a time: the calls do not nest).
static const char* s_FileFailure = nullptr;

int32_t Diag_File_Begin(const char* path)
{
    // Clears any failure left from an earlier file, so each file starts without one.
    s_FileFailure = nullptr;
    const int32_t f = Plat_File_Open(path, PLAT_OPEN_WRITE_CREATE);
    // An open failure is not stored: End with handle -1 returns 0 without any report.
    if (f < 0) return -1;
    const int64_t size = Plat_File_Size(f);
    // After a seek failure the handle is still returned, so End closes it and reports "seek", and
    // every Put in between writes nothing.
    if (size < 0 || Plat_File_Seek(f, size, 0) != size) s_FileFailure = "seek";
    return f;
}

void Diag_File_Put(int32_t f, const void* bytes, int32_t len)
{
    // Once a failure is recorded, later pieces are skipped so that the first cause is the one
    // reported.
    if (f < 0 || len <= 0 || s_FileFailure) return;
    if (Plat_File_Write(f, bytes, (uint32_t)len) != len) s_FileFailure = "write";
}

void Diag_File_PutText(int32_t f, const char* text)
{
    if (text) Diag_File_Put(f, text, (int32_t)std::strlen(text));
}

void Diag_File_Printf(int32_t f, const char* format, ...)
{
    char line[1024];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    // vsnprintf returns the untruncated length; a line of 1024 bytes or more is written as its
    // first 1023.
    if (n > 0) Diag_File_Put(f, line, n < (int)sizeof line ? n : (int)sizeof line - 1);
}

int Diag_File_End(int32_t f, const char* path)
{
    if (f < 0) return 0;
    // A close failure is recorded only when nothing failed earlier.
    if (!Plat_File_Close(f) && !s_FileFailure) s_FileFailure = "close";
    if (s_FileFailure) {
        Debug_SystemError(path, s_FileFailure);
        // Cleared after the report so that each failure is reported once.
        s_FileFailure = nullptr;
        return 0;
    }
    return 1;
}

int Diag_File_Append(const char* path, const char* bytes, int32_t len)
{
    // A developer file is kept only where its folder exists: without it nothing is written,
    // nothing is created, and the call says so by returning 0.
    const int32_t f = Diag_File_Begin(path);
    if (f < 0) return 0;
    Diag_File_Put(f, bytes, len);
    return Diag_File_End(f, path);
}

int CheckLog_Append(int16_t kind, const char* text)
{
    if (kind == 0) {
        char buf[64];
        const int32_t len = CheckLog_Header_Build(g_SysData.year, g_SysData.turn, buf, (int32_t)sizeof buf);
        return Diag_File_Append("dksth\\check.txt", buf, len);
    }
    // A null text writes nothing, does not even open the file, and counts as success.
    if (!text) return 1;
    return Diag_File_Append("dksth\\check.txt", text, (int32_t)std::strlen(text));
}
