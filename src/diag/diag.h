// The report sinks and the check trace file.
//
// Every subsystem hands what should never happen (a bad argument, a broken link between
// records, an unreachable branch, a failed system call) to one of four sinks. In the game the
// sinks do nothing: the caller goes on exactly as if no report had been made. A test can install
// a hook that sees every report, so that a long run can be required to report nothing.
#pragma once

#include <cstdint>

void Debug_Trace(const char* text, int16_t group, uint8_t clan);
void Debug_Assert(const char* text);
void Debug_SystemError(const char* caption, const char* text);
void Debug_Overflow();

enum DiagSink : int32_t {
    DIAG_TRACE = 0,
    DIAG_ASSERT = 1,
    DIAG_SYSTEM_ERROR = 2,
    DIAG_OVERFLOW = 3,
};

// A report as the hook sees it: the sink, the caption (system errors only, else null), the text
// (null for an overflow) and the trace's group and clan (else -1). Texts are Shift-JIS and are
// only valid during the call.
typedef void (*Diag_Hook)(int32_t sink, const char* caption, const char* text, int32_t group,
                          int32_t clan);
// Installs the hook (null removes it). Returns the hook that was installed before.
Diag_Hook Diag_Hook_Set(Diag_Hook hook);

// Appends to "dksth\check.txt": kind 0 the turn header (separator, year, period), any other kind
// the text's bytes without its terminator. The folder is not made: without it nothing is written
// and the result is 0. Returns 1 when every byte was written, else 0; a file that opened but
// could not be positioned, written or closed is also reported to Debug_SystemError.
int CheckLog_Append(int16_t kind, const char* text);

// The turn header as written by kind 0, for a given year and turn (0..5; another turn writes no
// period). Writes at most `size` bytes into out and returns the header's length (47 for a
// four-digit year and a turn in range).
int32_t CheckLog_Header_Build(uint16_t year, int32_t turn, char* out, int32_t size);

// Appends len bytes to the developer file at the game path: opened for writing (created when
// missing, its folder never), positioned at its end, written, closed. Returns 1 when every byte
// was written; 0 when the file could not be opened (nothing created, nothing reported) or when
// a later step failed (reported to Debug_SystemError with the path as caption).
int Diag_File_Append(const char* path, const char* bytes, int32_t len);

// A developer file written in pieces within one call: Diag_File_Begin opens it as
// Diag_File_Append does and positions at its end (-1 when it cannot be opened, nothing made);
// Diag_File_Put appends bytes (nothing for handle -1); Diag_File_End closes it. A failed
// position, write or close is reported once to Debug_SystemError with the path as caption.
// End gives 1 when every piece was written, else 0.
int32_t Diag_File_Begin(const char* path);
void Diag_File_Put(int32_t f, const void* bytes, int32_t len);
// Appends a zero-terminated text without its terminator.
void Diag_File_PutText(int32_t f, const char* text);
// Formats (a format of the program's own, names as %s arguments) into 1024 bytes and appends.
void Diag_File_Printf(int32_t f, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Diag_File_End(int32_t f, const char* path);
