// The game's view of the machine: window and events, clock, RGB565 surfaces, text, music and
// effects, files, message boxes and the pointer. Two backends implement it: SDL2 for players
// (src/platform/sdl/) and a headless one for tests (src/platform/headless/). What both share
// (surfaces, blits, files, text rendering, PNG output) lives in src/platform/common/.
//
// All text handed to this layer by the game is Shift-JIS (code page 932), as every text in the
// game is; the layer converts to UTF-8 where the host needs it. Paths are the game's own
// Windows-style relative paths ("twus1\siro.dat"), resolved against the game folder.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Rectangles and surfaces
// ---------------------------------------------------------------------------------------------

// A rectangle in the Windows manner: left/top inclusive, right/bottom exclusive.
struct Plat_Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A 16-bit RGB565 pixel buffer of our own. `pitch` counts pixels, not bytes.
struct Plat_Surface {
    uint16_t* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
    uint16_t colorKey;  // source colour key value (black, 0, for every game surface)
    uint8_t keyed;      // 1: blits that ask for the key skip pixels equal to colorKey
    uint8_t reserved;
    // Bookkeeping of the layer (zero for a surface not made by Plat_Surface_Create): the write
    // version, new after every change of the pixels or the key, and the mark of a surface that
    // a kept draw into the frame surface still reads.
    uint64_t version = 0;
    mutable uint32_t readMark = 0;
};

// RGB565 masks of every surface: the layer has one pixel format.
enum : uint32_t {
    PLAT_MASK_RED = 0xF800,
    PLAT_MASK_GREEN = 0x07E0,
    PLAT_MASK_BLUE = 0x001F,
};

// A new surface of w x h pixels, zero-filled (black), not keyed. Null when w or h is not positive
// or memory is short.
Plat_Surface* Plat_Surface_Create(int32_t w, int32_t h);
void Plat_Surface_Free(Plat_Surface* s);
void Plat_Surface_SetKey(Plat_Surface* s, uint16_t key, int enabled);

// Fills the rectangle (null: the whole surface), clipped to the surface.
void Plat_Surface_Fill(Plat_Surface* s, const Plat_Rect* r, uint16_t colour);

// Copies srcRect (null: the whole source) of src to dst with its top-left at (x, y). The source
// rectangle is first clipped to src, then the copy is clipped to dst (moving the source
// rectangle with it). useKey: skip source pixels equal to src->colorKey (only when src->keyed).
void Plat_Blit(Plat_Surface* dst, int32_t x, int32_t y, const Plat_Surface* src,
               const Plat_Rect* srcRect, int useKey);

// Scales srcRect of src into dstRect of dst by nearest neighbour, clipped to dst. Empty or
// inverted rectangles draw nothing.
void Plat_BlitStretch(Plat_Surface* dst, const Plat_Rect* dstRect, const Plat_Surface* src,
                      const Plat_Rect* srcRect, int useKey);

// Writes the surface as a 24-bit PNG file (host path, UTF-8). 1 written, 0 failed.
int Plat_Surface_WritePng(const Plat_Surface* s, const char* hostPath);

// The frame surface (on 1; 0 turns it back into a plain surface). Fills, blits and text aimed at
// it are kept as a list with copies of their arguments and carried out when the frame is
// presented, or earlier when its pixels are read. A list equal to the last frame's, over sources
// that have not been written since, leaves the pixels as they are; otherwise only the area where
// the lists differ is drawn again, and draws hidden under later opaque ones are left out. The
// pixels come out exactly as if every draw had been made at once. While a draw observer watches,
// every draw is made at once. One surface at a time is the frame.
void Plat_Surface_Defer(Plat_Surface* s, int on);
// Before reading a surface's pixels directly: the frame's kept draws are carried out.
void Plat_Surface_Settle(const Plat_Surface* s);
// Before writing a surface's pixels directly (or reading and writing them): as Settle, and the
// surface counts as written, so that nothing drawn from its old pixels is taken as still valid.
void Plat_Surface_Touch(Plat_Surface* s);
// 1 while a draw observer watches every draw as it is made: work that leaves out draws which
// would change no pixel makes them all the same, so that each one is seen.
int Plat_Draws_Watched();

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

enum Plat_FontFace : int32_t {
    PLAT_FACE_GOTHIC = 0,  // IPAGothic (fixed pitch)
    PLAT_FACE_MINCHO = 1,  // IPAMincho (fixed pitch)
};

struct Plat_Font;

// A font of the given face, cell height in pixels, half-width cell width in pixels (0: half of
// the height) and weight (100..900, 400 normal, 700 bold). vertical: 1 draws columns top to
// bottom (vertical writing) instead of rows. Null when no font file of the face is found.
Plat_Font* Plat_Font_Create(int32_t face, int32_t height, int32_t halfWidth, int32_t weight,
                            int vertical);
void Plat_Font_Free(Plat_Font* f);

// Draws `len` bytes of Shift-JIS text with the top-left of the first cell at (x, y), clipped to
// the surface. Single-byte characters advance one half-width cell, double-byte characters two,
// so layout by byte count holds as for a fixed-pitch face. Transparent background; glyph edges
// blend with the pixels beneath. A drawn pixel is never the colour key value 0: black text, and
// any blended pixel that would pack to 0, is drawn as 0x0020 (the nearest black that is not the
// key). Returns the advance in pixels.
// Vertical fonts advance downward by the same rule, with (x, y) the top-left of the column.
int32_t Plat_Text_Draw(Plat_Surface* dst, Plat_Font* f, int32_t x, int32_t y, const char* sjis,
                       int32_t len, uint16_t colour);

// Converts Shift-JIS bytes (len bytes, or up to the first zero when len < 0) to UTF-8 into out
// (always zero-terminated when outSize > 0). Returns the UTF-8 length, or -1 when it did not
// fit or could not be converted (out then holds what did).
int32_t Plat_Sjis_ToUtf8(const char* sjis, int32_t len, char* out, size_t outSize);
// The reverse, for tools and tests.
int32_t Plat_Utf8_ToSjis(const char* utf8, int32_t len, char* out, size_t outSize);

// ---------------------------------------------------------------------------------------------
// Files: game paths are Shift-JIS, Windows style, relative to the game folder
// ---------------------------------------------------------------------------------------------

// The game folder (host path, UTF-8). Defaults to the working directory at start.
void Plat_GameDir_Set(const char* hostDir);
const char* Plat_GameDir_Get();

// The folder that holds the game's save folder (host path, UTF-8): a game path whose first
// component is "save" (in any case) resolves inside it instead of the game folder. Null or empty:
// none, the save folder is the game folder's. The player's backend sets the user's data folder
// (Plat_DataDir_UserDefault) at Plat_Init unless one was set before; the headless backend never
// does, so tests keep their saves in their own game folders.
void Plat_DataDir_Set(const char* hostDir);
const char* Plat_DataDir_Get();  // "" when none
// The user's data folder of the game: $XDG_DATA_HOME/orenvash3 when that variable holds an
// absolute path, else $HOME/.local/share/orenvash3. 1 done, 0 without a usable HOME (or too long).
int Plat_DataDir_UserDefault(char* out, size_t outSize);

// Resolves a game path to a host path: converted to UTF-8 whole, then split at backslashes (and
// slashes); each existing component is matched without regard to case; ".." goes one folder up.
// Components that do not exist are kept as written (for files about to be created).
// 1 resolved, 0 failed (bad encoding, too long).
int Plat_Path_Resolve(const char* gamePath, char* out, size_t outSize);

enum Plat_OpenMode : int32_t {
    PLAT_OPEN_READ = 0,           // existing file, read only
    PLAT_OPEN_WRITE_CREATE = 1,   // read/write, created when missing, not truncated
    PLAT_OPEN_WRITE_TRUNCATE = 2  // write, created when missing, truncated
};

// File handles are small non-negative integers; -1 means none. Only a regular file opens: a
// folder, named pipe or device is refused at once, without waiting on it.
int32_t Plat_File_Open(const char* gamePath, int32_t mode);
// Bytes read or written, -1 on error.
int32_t Plat_File_Read(int32_t f, void* buf, uint32_t n);
int32_t Plat_File_Write(int32_t f, const void* buf, uint32_t n);
// whence: 0 from the start, 1 from the current position, 2 from the end. New position or -1.
int64_t Plat_File_Seek(int32_t f, int64_t offset, int32_t whence);
int64_t Plat_File_Size(int32_t f);  // -1 on error
int Plat_File_Close(int32_t f);     // 1 closed, 0 failed
int Plat_File_Flush(int32_t f);     // written data on the disk: 1 done, 0 failed

// Size of the file at the game path, -1 when it does not exist or is not a regular file.
int64_t Plat_File_SizeOf(const char* gamePath);
int Plat_File_Delete(const char* gamePath);  // 1 deleted, 0 not
// The suffix of the temporary file a whole write makes beside its target ("x.dat.tmp").
#define PLAT_TEMP_SUFFIX ".tmp"
// Writes the whole buffer to the temporary file beside the target (target + PLAT_TEMP_SUFFIX),
// flushes it and renames it into place, so the target is either the old file or the complete new
// one. 1 done, 0 failed (target untouched, temporary file removed).
int Plat_File_WriteWhole(const char* gamePath, const void* data, size_t size);
// Writes the whole buffer as the file at the game path (a file there is replaced, anything else
// refused) and flushes it to the disk. 1 done, 0 failed (the file is then removed).
int Plat_File_WriteNew(const char* gamePath, const void* data, size_t size);
// Renames a regular file; with replace 0 an existing target is refused, with replace 1 a regular
// file there is replaced. The rename is made durable. 1 done, 0 failed (nothing changed).
int Plat_File_Rename(const char* fromGamePath, const char* toGamePath, int replace);
// Reads a whole file of at most maxSize bytes into a new buffer (free with Plat_Free). Null when
// missing, unreadable or larger than maxSize; *size receives the length.
void* Plat_File_ReadWhole(const char* gamePath, size_t maxSize, size_t* size);
void Plat_Free(void* p);
// A store for long-lived large buffers that the game fills in the middle of play: `size` bytes
// of zeroed address space whose pages the system is asked to supply in large pieces, so that a
// first touch costs one fault for two megabytes rather than one for every four kilobytes. Nothing
// is resident until touched; the store lasts until exit. Null when it cannot be had.
void* Plat_Memory_Reserve(size_t size);
// A read-only view of an open file's first `size` bytes (the file's size at most), mapped from
// the system's file cache rather than read into fresh memory: a large file is seen at the cost of
// its page tables. Null when it cannot be mapped (the caller then reads it). Released with
// Plat_File_Unview; the view outlives a close of the handle. The file must not be cut short while
// it is viewed. A sound loaded from a view that needs no conversion keeps it mapped past the unview
// for as long as the mixer keeps its samples (the game's own battle music, for the whole run).
const void* Plat_File_View(int32_t f, size_t size);
// The size from which a view pays: below it, reading into memory the process already uses costs
// less than making and removing a mapping.
#define PLAT_VIEW_WORTH (2u << 20)
void Plat_File_Unview(const void* view, size_t size);
int Plat_Dir_Create(const char* gamePath);  // 1 exists or made
// The open file's last-write time as a file time: 100-nanosecond intervals since 1601-01-01
// UTC. 1 with the time in *fileTime, 0 when the handle is not open.
int Plat_File_WriteTime(int32_t f, uint64_t* fileTime);
// As Plat_File_WriteTime, but 1 only when that time lies at least two seconds before the present
// moment (the host's real clock), so that any later write to the file gives it a different time:
// a copy of the file kept now can be told apart from the file written again later.
int Plat_File_SettledTime(int32_t f, uint64_t* fileTime);
// A file time (UTC) in the machine's local time at that moment. 1 done, 0 when the time is
// outside what the host can convert (*local is then the UTC time).
int Plat_FileTime_ToLocal(uint64_t fileTime, uint64_t* local);

// ---------------------------------------------------------------------------------------------
// Process, window and events
// ---------------------------------------------------------------------------------------------

// Brings up the backend (video, timers, audio subsystems). 1 done, 0 failed.
int Plat_Init();
void Plat_Shutdown();

// The single-instance lock: a lock file named after `sjisName` in the user's runtime folder.
// 1 this process holds it, 0 another process does (or the lock could not be taken).
int Plat_Instance_Lock(const char* sjisName);

// The one window, at the given size, title in Shift-JIS. 1 created, 0 failed.
int Plat_Window_Create(const char* sjisTitle, int32_t w, int32_t h);
// Full screen at the desktop's mode, the 800x600 image scaled with its aspect kept.
void Plat_Window_Fullscreen();
void Plat_Window_Show();
void Plat_Window_Raise();
void Plat_Window_Destroy();
int Plat_Window_Exists();

enum Plat_EventType : int32_t {
    PLAT_EV_NONE = 0,
    PLAT_EV_QUIT = 1,          // the user closed the window (or the session ends)
    PLAT_EV_ACTIVATE = 2,      // value: 1 the application became active, 0 inactive
    PLAT_EV_MOUSE_MOVE = 3,    // x, y in 800x600 game coordinates
    PLAT_EV_LBUTTON_DOWN = 4,  // x, y as for a move
    PLAT_EV_LBUTTON_UP = 5,
    PLAT_EV_LBUTTON_DBLCLK = 6,
    PLAT_EV_RBUTTON_DOWN = 7,
    PLAT_EV_RBUTTON_UP = 8,
    PLAT_EV_KEY_DOWN = 9,      // value: the key code (the game ignores keys)
    PLAT_EV_MUSIC_DONE = 10,   // value: music channel 1 or 2; x: 1 finished normally, 0 aborted
    PLAT_EV_RESTORED = 11,     // the window came back after being minimised: reload the screen
};

struct Plat_Event {
    int32_t type;
    int32_t x;
    int32_t y;
    int32_t value;
};

// Takes the next waiting event. 1 taken, 0 none waiting.
int Plat_Event_Poll(Plat_Event* ev);
// 1 when an event waits (not taken).
int Plat_Event_Peek();
// Blocks until an event waits (headless: returns at once).
void Plat_Event_Wait();
// Queues an event from the game's own thread (the quit notice, for example).
void Plat_Event_Post(const Plat_Event* ev);

// Shows the 800x600 RGB565 surface in the window. PLAT_PRESENT_OK, or an error code.
enum Plat_PresentResult : int32_t {
    PLAT_PRESENT_OK = 0,
    PLAT_PRESENT_LOST = 1,   // the display lost its contents: restore, then present again
    PLAT_PRESENT_ERROR = 2,  // anything else
};
int32_t Plat_Present(const Plat_Surface* s);

// ---------------------------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------------------------

// Milliseconds as an unsigned 32-bit count that wraps.
uint32_t Plat_Clock_Ms();
// Waits about ms milliseconds (headless: advances the fake clock by ms).
void Plat_Sleep_Ms(uint32_t ms);

// ---------------------------------------------------------------------------------------------
// Message boxes, beeps, pointer and machine figures
// ---------------------------------------------------------------------------------------------

enum Plat_BoxFlags : int32_t {
    PLAT_BOX_OK = 0x0,
    PLAT_BOX_YESNO = 0x4,
    PLAT_BOX_ICON_STOP = 0x10,
    PLAT_BOX_ICON_QUESTION = 0x20,
    PLAT_BOX_ICON_WARNING = 0x30,
    PLAT_BOX_ICON_INFO = 0x40,
};
enum Plat_BoxAnswer : int32_t {
    PLAT_ID_NONE = 0,  // the box could not be shown
    PLAT_ID_OK = 1,
    PLAT_ID_YES = 6,
    PLAT_ID_NO = 7,
};
// A modal box; caption and text in Shift-JIS, "\n" breaks lines. Returns the answer.
int32_t Plat_MessageBox(const char* sjisCaption, const char* sjisText, int32_t flags);
// A short system sound. 1 played, 0 not.
int Plat_Beep(int32_t kind);

// Pointer visibility as a display counter: show increments, hide decrements, the pointer is shown
// while the counter is 0 or more. Returns the new counter.
int32_t Plat_Cursor_Show(int show);
// Puts the pointer at (x, y) in game coordinates.
void Plat_Cursor_Place(int32_t x, int32_t y);

uint32_t Plat_DoubleClickTime_Get();
void Plat_DoubleClickTime_Set(uint32_t ms);

// Figures in bytes, 64-bit wide: a caller that compares them as 32-bit numbers must saturate them
// first (a machine with 4 GiB or more would otherwise wrap to a small figure).
struct Plat_MemoryStatus {
    uint64_t totalPhys;
    uint64_t availPageFile;
    uint64_t availVirtual;
};
void Plat_Memory_Get(Plat_MemoryStatus* m);
// The operating system's major version number (0 when unknown).
int32_t Plat_Os_MajorVersion();

// ---------------------------------------------------------------------------------------------
// Music: two channels that each play one WAV file, with a completion notice delivered as a
// PLAT_EV_MUSIC_DONE event on the main thread.
// ---------------------------------------------------------------------------------------------

// Number of audio output devices (0: the machine has no sound).
int32_t Plat_Audio_DeviceCount();

// Opens the WAV file (game path) on the channel (1 or 2), closing what was open. 1 opened, 0 not.
int Plat_Music_Open(int32_t channel, const char* gamePath);
// Plays the open file from its current position; a notice follows when it ends. 1 playing, 0 not.
int Plat_Music_Play(int32_t channel);
int Plat_Music_Stop(int32_t channel);
int Plat_Music_Rewind(int32_t channel);
int Plat_Music_Close(int32_t channel);
int Plat_Music_IsOpen(int32_t channel);

// ---------------------------------------------------------------------------------------------
// Effects: sixteen PCM buffers (22050 Hz, 16-bit), each played once or looped.
// ---------------------------------------------------------------------------------------------

// Brings up the effect mixer. 1 done, 0 failed.
int Plat_Effects_Open();
void Plat_Effects_Close();
// Fills buffer n (0..15) with PCM samples: channels 1 or 2, 16-bit signed little-endian, the
// given rate. 1 done, 0 failed (the buffer is then empty).
int Plat_Effect_Load(int32_t n, int32_t channels, int32_t rate, const void* pcm, uint32_t bytes);
// Fills buffer n again with the samples of its last load when that load had this form
// (channels, rate and bytes as given to Plat_Effect_Load), whether or not the buffer was
// released or the effects closed since. 1 done, 0 when they are not kept (the buffer is empty).
int Plat_Effect_Restore(int32_t n, int32_t channels, int32_t rate, uint32_t bytes);
// Plays buffer n once (loop 0) or looped (loop 1), from the start. 1 playing, 0 not.
int Plat_Effect_Play(int32_t n, int loop);
void Plat_Effect_Stop(int32_t n);
void Plat_Effect_Release(int32_t n);
int Plat_Effect_Loaded(int32_t n);
