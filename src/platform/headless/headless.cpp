// The headless backend: everything a test needs to drive the game without a display or a sound
// device. See platform/headless.h for the controls.
#include "platform/headless.h"
#include "platform/file_hook.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/draw_observer.h"
#include "platform/common/draw_raw.h"
#include "platform/common/instance_lock.h"

namespace {

constexpr int32_t kEffects = 16;

struct MusicChannel {
    bool open = false;
    bool playing = false;
    std::string path;  // UTF-8 as given
};

struct EffectBuffer {
    bool loaded = false;
    bool playing = false;
    bool looping = false;
    uint32_t bytes = 0;
};
// The form of each buffer's last load, kept through releases as a real mixer keeps its samples.
struct EffectKept {
    bool kept = false;
    int32_t channels = 0;
    int32_t rate = 0;
    uint32_t bytes = 0;
};

// The whole backend's state, one instance per process reached through St(); the default value of
// each field is what Headless_Reset brings back, since the reset assigns a fresh HeadlessState.
struct HeadlessState {
    uint32_t clock = 0;
    uint32_t autoAdvance = 0;
    std::deque<Plat_Event> events;
    std::deque<int32_t> answers;
    int32_t defaultOk = PLAT_ID_OK;
    int32_t defaultYesNo = PLAT_ID_YES;
    std::vector<Headless_Box> boxes;
    std::vector<std::string> calls;
    // In the field order of Plat_MemoryStatus: 512 MiB physical memory, 1 GiB page file, 2 GiB
    // virtual address space.
    Plat_MemoryStatus memory = {512ull << 20, 1ull << 30, 2ull << 30};
    int32_t audioDevices = 1;
    int32_t osMajor = 6;
    bool initFail = false;
    bool initDone = false;
    // Presents still to be refused with failResult; each refused present takes one off and counts
    // nothing.
    int32_t failCount = 0;
    int32_t failResult = PLAT_PRESENT_ERROR;
    int32_t presents = 0;
    // Owned by this state: freed on reset and replaced whenever a present brings a surface of
    // another size.
    Plat_Surface* last = nullptr;
    // Compared by address only, to decide whether the next present may copy just the changed
    // spans.
    const Plat_Surface* lastFrom = nullptr;  // the surface last copied into `last`
    bool window = false;
    bool fullscreen = false;
    bool shown = false;
    std::string title;
    int32_t cursor = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    uint32_t dblClick = 500;
    std::string lockDir;
    int lockFd = -1;
    int otherFd = -1;
    std::string lockPath;   // the files behind lockFd and otherFd, removed on release
    std::string otherPath;
    // Index 0 is never used: Channel_Ok admits only channels 1 and 2.
    MusicChannel music[3];
    bool effectsOpen = false;
    EffectBuffer effects[kEffects];
    EffectKept effectsKept[kEffects];
    std::vector<Headless_Draw> draws;
};

// Declared ahead so that HeadlessHolder's destructor can call it.
void Locks_Release(HeadlessState& s);

// Removes the lock files of this process when it ends.
struct HeadlessHolder {
    HeadlessState state;
    // Runs when the static holder is destroyed at exit, so a test that never resets still removes
    // its lock files.
    ~HeadlessHolder() { Locks_Release(state); }
};

// A function-local static, so the state is built on first use, whichever control or Plat_ call
// comes first.
HeadlessState& St() {
    static HeadlessHolder holder;
    return holder.state;
}

void Locks_Release(HeadlessState& s) {
    // A file is removed only while its descriptor is held; the paths are then cleared, so a second
    // release removes nothing.
    if (s.lockFd >= 0 && !s.lockPath.empty()) unlink(s.lockPath.c_str());
    if (s.otherFd >= 0 && !s.otherPath.empty()) unlink(s.otherPath.c_str());
    InstanceLock_Release(&s.lockFd);
    InstanceLock_Release(&s.otherFd);
    s.lockPath.clear();
    s.otherPath.clear();
}

// Null gives an empty string. The buffer allows three UTF-8 bytes per Shift-JIS byte plus four
// (for "abc", 13 bytes); the conversion's result is ignored, so any part that fitted is returned.
std::string Utf8_Of(const char* sjis) {
    if (sjis == nullptr) return std::string();
    std::vector<char> buf(std::strlen(sjis) * 3 + 4);
    Plat_Sjis_ToUtf8(sjis, -1, buf.data(), buf.size());
    return std::string(buf.data());
}

// Each Plat_ call records itself here before checking its arguments, which is why refused calls
// appear in the record too.
void Call(const std::string& s) { St().calls.push_back(s); }

// The folder set by Headless_Lock_Dir; otherwise $TMPDIR when it is set and not empty; otherwise
// /tmp.
std::string Lock_Dir() {
    HeadlessState& s = St();
    if (!s.lockDir.empty()) return s.lockDir;
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] != '\0' ? std::string(tmp) : std::string("/tmp");
}

// An empty result is taken by Plat_Instance_Lock as failure.
std::string Lock_Path(const char* sjisName) {
    // Named after this process: test programs that run side by side never see each other's lock.
    return InstanceLock_Path(Lock_Dir(), sjisName, ("-headless-" + std::to_string(getpid())).c_str());
}

bool Channel_Ok(int32_t c) { return c == 1 || c == 2; }
bool Effect_Ok(int32_t n) { return n >= 0 && n < kEffects; }

// Queues the aborted notice (x 0, value the channel) only when the channel was playing, so
// stopping a stopped channel queues nothing a second time.
void Music_Abort(int32_t c) {
    MusicChannel& m = St().music[c];
    if (!m.playing) return;
    m.playing = false;
    St().events.push_back(Plat_Event{PLAT_EV_MUSIC_DONE, 0, 0, c});
}

}  // namespace

// ---- controls ---------------------------------------------------------------------------------

namespace {

// Counts bytes up to len or the first zero, whichever comes first, and records that many as UTF-8.
void Record_Text(const Plat_Surface* dst, const Plat_Font* font, int32_t x, int32_t y,
                 const char* sjis, int32_t len, uint16_t colour) {
    Headless_Draw d{};
    d.kind = Headless_Draw::TEXT;
    d.dst = dst;
    d.dstRect = Plat_Rect{x, y, 0, 0};
    d.font = font;
    d.colour = colour;
    int32_t n = 0;
    while (n < len && sjis[n] != '\0') ++n;
    std::vector<char> buf(static_cast<size_t>(n) * 3 + 4);
    Plat_Sjis_ToUtf8(sjis, n, buf.data(), buf.size());
    d.text = buf.data();
    St().draws.push_back(std::move(d));
}

// With no source rectangle the whole source is recorded, read from src's size, so src must not be
// null here. The rectangles are kept as asked, before any clipping.
void Record_Blit(const Plat_Surface* dst, const Plat_Rect& dstRect, const Plat_Surface* src,
                 const Plat_Rect* srcRect, int useKey, int stretch) {
    Headless_Draw d{};
    d.kind = stretch ? Headless_Draw::STRETCH : Headless_Draw::BLIT;
    d.dst = dst;
    d.dstRect = dstRect;
    d.src = src;
    d.srcRect = srcRect != nullptr ? *srcRect : Plat_Rect{0, 0, src->width, src->height};
    d.useKey = useKey;
    St().draws.push_back(std::move(d));
}

// Installed as the platform's draw observer while recording is on.
const Plat_DrawObserver kRecorder = {Record_Text, Record_Blit};

}  // namespace

// Turning recording off keeps the draws already recorded until Headless_Draws_Clear or a reset.
void Headless_Draws_Record(int on) {
    Plat_DrawObserver_Set(on ? &kRecorder : nullptr);
}
const std::vector<Headless_Draw>& Headless_Draws() { return St().draws; }
void Headless_Draws_Clear() { St().draws.clear(); }

// Locks and the last presented copy are released before the state is replaced, because the new
// state would lose their descriptors, paths and pointer. The file hook and data folder are cleared
// as well.
void Headless_Reset() {
    HeadlessState& s = St();
    Locks_Release(s);
    Plat_DrawObserver_Set(nullptr);
    Plat_Surface_Free(s.last);
    s = HeadlessState();
    Plat_File_Hook_Set(nullptr);
    Plat_DataDir_Set(nullptr);
}

void Headless_Clock_Set(uint32_t ms) { St().clock = ms; }
void Headless_Clock_Advance(uint32_t ms) { St().clock += ms; }
void Headless_Clock_AutoAdvance(uint32_t perCall) { St().autoAdvance = perCall; }
uint32_t Headless_Clock_Get() { return St().clock; }

void Headless_Event_Push(const Plat_Event& ev) { St().events.push_back(ev); }
void Headless_Event_PushMouse(int32_t type, int32_t x, int32_t y) {
    St().events.push_back(Plat_Event{type, x, y, 0});
}
size_t Headless_Event_Pending() { return St().events.size(); }
void Headless_Event_Clear() { St().events.clear(); }

void Headless_Box_Answer(int32_t answer) { St().answers.push_back(answer); }
void Headless_Box_Default(int32_t okAnswer, int32_t yesNoAnswer) {
    St().defaultOk = okAnswer;
    St().defaultYesNo = yesNoAnswer;
}
const std::vector<Headless_Box>& Headless_Boxes() { return St().boxes; }
void Headless_Boxes_Clear() { St().boxes.clear(); }

const std::vector<std::string>& Headless_Calls() { return St().calls; }
void Headless_Calls_Clear() { St().calls.clear(); }
int Headless_Calls_Has(const std::string& call) {
    for (const std::string& c : St().calls) {
        if (c == call) return 1;
    }
    return 0;
}

void Headless_Memory_Set(const Plat_MemoryStatus& m) { St().memory = m; }
// A negative count is taken as no devices.
void Headless_AudioDevices_Set(int32_t count) { St().audioDevices = count < 0 ? 0 : count; }
void Headless_OsVersion_Set(int32_t major) { St().osMajor = major; }
void Headless_Init_Fail(int fail) { St().initFail = fail != 0; }

// A negative count means no failures; the result is stored without checking it.
void Headless_Present_FailNext(int32_t count, int32_t result) {
    St().failCount = count < 0 ? 0 : count;
    St().failResult = result;
}
int32_t Headless_Present_Count() { return St().presents; }
const Plat_Surface* Headless_Present_Last() { return St().last; }
int32_t Headless_Cursor_Counter() { return St().cursor; }
void Headless_Cursor_Position(int32_t* x, int32_t* y) {
    if (x != nullptr) *x = St().cursorX;
    if (y != nullptr) *y = St().cursorY;
}
// The title and flags read as empty or 0 once the window is destroyed, though the title itself
// stays stored.
std::string Headless_Window_Title() { return St().window ? St().title : std::string(); }
int Headless_Window_Fullscreen() { return St().window && St().fullscreen ? 1 : 0; }
int Headless_Window_Shown() { return St().window && St().shown ? 1 : 0; }

void Headless_Lock_Dir(const std::string& hostDir) {
    Locks_Release(St());
    St().lockDir = hostDir;
}
// Any earlier "other" lock is dropped first. The path is stored even when taking the lock fails,
// and the result of the take is returned.
int Headless_Lock_HoldOther(const char* sjisName) {
    HeadlessState& s = St();
    InstanceLock_Release(&s.otherFd);
    s.otherPath = Lock_Path(sjisName);
    return InstanceLock_Take(s.otherPath, &s.otherFd);
}
// Probes with a descriptor of its own: if the take succeeds nobody held the lock, so it is given
// back and 0 returned; any other outcome counts as held.
int Headless_Lock_IsHeld(const char* sjisName) {
    int fd = -1;
    if (InstanceLock_Take(Lock_Path(sjisName), &fd) == 1) {
        InstanceLock_Release(&fd);
        return 0;
    }
    return 1;
}
void Headless_Lock_Release() { Locks_Release(St()); }

int Headless_Music_Playing(int32_t channel) {
    return Channel_Ok(channel) && St().music[channel].playing ? 1 : 0;
}
std::string Headless_Music_Path(int32_t channel) {
    return Channel_Ok(channel) && St().music[channel].open ? St().music[channel].path
                                                           : std::string();
}
// Only clears playing and queues the notice with x 1; no play position is modelled, so the rewind
// amounts to the stop.
int Headless_Music_Finish(int32_t channel) {
    if (!Channel_Ok(channel) || !St().music[channel].playing) return 0;
    St().music[channel].playing = false;
    St().events.push_back(Plat_Event{PLAT_EV_MUSIC_DONE, 1, 0, channel});
    return 1;
}
int Headless_Effect_Playing(int32_t n) { return Effect_Ok(n) && St().effects[n].playing ? 1 : 0; }
int Headless_Effect_Looping(int32_t n) {
    // 1 only while the buffer is also playing: a stop clears both flags.
    return Effect_Ok(n) && St().effects[n].playing && St().effects[n].looping ? 1 : 0;
}
uint32_t Headless_Effect_Bytes(int32_t n) {
    return Effect_Ok(n) && St().effects[n].loaded ? St().effects[n].bytes : 0;
}
int Headless_Effects_Open() { return St().effectsOpen ? 1 : 0; }

// ---- process, window, events ------------------------------------------------------------------

int Plat_Init() {
    Call("Init");
    if (St().initFail) return 0;
    St().initDone = true;
    return 1;
}

// Channels, buffers, kept load forms and the window are cleared directly, so playing music queues
// no notice. Events, clock, records and locks stay.
void Plat_Shutdown() {
    Call("Shutdown");
    HeadlessState& s = St();
    for (int32_t c = 1; c <= 2; ++c) s.music[c] = MusicChannel();
    for (EffectBuffer& e : s.effects) e = EffectBuffer();
    for (EffectKept& k : s.effectsKept) k = EffectKept();  // the mixer goes with the platform
    s.effectsOpen = false;
    s.window = false;
    s.initDone = false;
}

// Once this process holds the lock, any later call returns 1 whatever name it passes.
int Plat_Instance_Lock(const char* sjisName) {
    Call("Instance_Lock " + Utf8_Of(sjisName));
    HeadlessState& s = St();
    const std::string path = Lock_Path(sjisName);
    if (path.empty()) return 0;
    if (s.lockFd >= 0) return 1;
    if (InstanceLock_Take(path, &s.lockFd) != 1) return 0;
    s.lockPath = path;
    return 1;
}

int Plat_Window_Create(const char* sjisTitle, int32_t w, int32_t h) {
    Call("Window_Create " + Utf8_Of(sjisTitle) + " " + std::to_string(w) + " " +
         std::to_string(h));
    // Sizes must lie in 1..16384; a refused size leaves the earlier window state untouched.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return 0;
    HeadlessState& s = St();
    s.window = true;
    s.fullscreen = false;
    s.shown = false;
    s.title = Utf8_Of(sjisTitle);
    return 1;
}

void Plat_Window_Fullscreen() {
    Call("Window_Fullscreen");
    if (St().window) St().fullscreen = true;
}
void Plat_Window_Show() {
    Call("Window_Show");
    if (St().window) St().shown = true;
}
void Plat_Window_Raise() { Call("Window_Raise"); }
void Plat_Window_Destroy() {
    Call("Window_Destroy");
    St().window = false;
    St().fullscreen = false;
    St().shown = false;
}
int Plat_Window_Exists() { return St().window ? 1 : 0; }

// Events come out in the order they were pushed or posted.
int Plat_Event_Poll(Plat_Event* ev) {
    if (ev == nullptr) return 0;
    HeadlessState& s = St();
    if (s.events.empty()) return 0;
    *ev = s.events.front();
    s.events.pop_front();
    return 1;
}
int Plat_Event_Peek() { return St().events.empty() ? 0 : 1; }
// Returns at once, even when the queue is empty.
void Plat_Event_Wait() {}
void Plat_Event_Post(const Plat_Event* ev) {
    if (ev != nullptr) St().events.push_back(*ev);
}

// A bad surface is refused before any scripted failure is used up; scripted failures neither count
// as presents nor carry out the kept draws.
int32_t Plat_Present(const Plat_Surface* s) {
    HeadlessState& st = St();
    if (s == nullptr || s->pixels == nullptr || s->width <= 0 || s->height <= 0 ||
        s->pitch < s->width) {
        return PLAT_PRESENT_ERROR;
    }
    if (st.failCount > 0) {
        --st.failCount;
        return st.failResult;
    }
    // The frame's kept draws are carried out; a frame that came out as the one copied last time
    // is not copied again.
    const Span* rects = nullptr;
    size_t count = 0;
    // From the result, 1 means the copy must be redone in full, 2 means only the returned
    // rectangles; any other value leaves the copy as it is when the surface is the same one as
    // last time.
    const int changed = Defer_Finish(s, &rects, &count);
    // The new copy is zero-filled, so lastFrom is cleared to force a full copy into it.
    if (st.last == nullptr || st.last->width != s->width || st.last->height != s->height) {
        Plat_Surface_Free(st.last);
        st.last = Plat_Surface_Create(s->width, s->height);
        // The present then fails with no copy kept; the next present tries to allocate again.
        if (st.last == nullptr) return PLAT_PRESENT_ERROR;
        st.lastFrom = nullptr;
    }
    // A different surface is copied whole even when it has the same size as the last one.
    if (st.lastFrom != s || changed == 1) {
        Plat_Blit(st.last, 0, 0, s, nullptr, 0);
    } else if (changed == 2) {
        for (size_t i = 0; i < count; ++i) {
            const Span& r = rects[i];
            // Each span becomes a source rectangle blitted at its own top-left, so it lands at the
            // same place in the copy.
            const Plat_Rect from{static_cast<int32_t>(r.left), static_cast<int32_t>(r.top),
                                 static_cast<int32_t>(r.right), static_cast<int32_t>(r.bottom)};
            Plat_Blit(st.last, from.left, from.top, s, &from, 0);
        }
    }
    // Only presents that reach here are counted.
    st.lastFrom = s;
    ++st.presents;
    return PLAT_PRESENT_OK;
}

// ---- clock ------------------------------------------------------------------------------------

uint32_t Plat_Clock_Ms() {
    // Returns the time before advancing it: with the clock at 0 and an auto-advance of 10, calls
    // return 0, 10, 20; the sum wraps as unsigned arithmetic.
    HeadlessState& s = St();
    const uint32_t now = s.clock;
    s.clock += s.autoAdvance;
    return now;
}
// No real wait: the fake clock moves on by ms.
void Plat_Sleep_Ms(uint32_t ms) { St().clock += ms; }

// ---- boxes, beep, pointer, figures -------------------------------------------------------------

int32_t Plat_MessageBox(const char* sjisCaption, const char* sjisText, int32_t flags) {
    HeadlessState& s = St();
    Headless_Box box;
    box.caption = Utf8_Of(sjisCaption);
    box.text = Utf8_Of(sjisText);
    box.flags = flags;
    Call("MessageBox " + box.caption);
    // Only the low four bits choose the buttons. For 0x24 (YESNO with the question icon) the value
    // is 4, a Yes/No box; any other value counts as an OK box.
    const bool yesNo = (flags & 0xF) == PLAT_BOX_YESNO;
    int32_t answer;
    // Queued answers are used first, in the order given, before either default; PLAT_ID_NONE is
    // returned like any other answer.
    if (!s.answers.empty()) {
        answer = s.answers.front();
        s.answers.pop_front();
    } else {
        answer = yesNo ? s.defaultYesNo : s.defaultOk;
    }
    box.answer = answer;
    s.boxes.push_back(box);
    return answer;
}

int Plat_Beep(int32_t kind) {
    Call("Beep " + std::to_string(kind));
    return 1;
}

int32_t Plat_Cursor_Show(int show) {
    Call(std::string("Cursor_Show ") + (show ? "1" : "0"));
    HeadlessState& s = St();
    // Not clamped: repeated hides drive the counter below zero.
    s.cursor += show ? 1 : -1;
    return s.cursor;
}

void Plat_Cursor_Place(int32_t x, int32_t y) {
    Call("Cursor_Place " + std::to_string(x) + " " + std::to_string(y));
    // Clamped to the 800x600 game area, while the record keeps the coordinates as given.
    St().cursorX = x < 0 ? 0 : (x > 799 ? 799 : x);
    St().cursorY = y < 0 ? 0 : (y > 599 ? 599 : y);
}

uint32_t Plat_DoubleClickTime_Get() { return St().dblClick; }
void Plat_DoubleClickTime_Set(uint32_t ms) {
    Call("DoubleClickTime_Set " + std::to_string(ms));
    // Asking for 0 stores the default of 500 ms.
    St().dblClick = ms != 0 ? ms : 500;  // 0: the default
}

void Plat_Memory_Get(Plat_MemoryStatus* m) {
    if (m != nullptr) *m = St().memory;
}
int32_t Plat_Os_MajorVersion() { return St().osMajor; }

// ---- music ------------------------------------------------------------------------------------

int32_t Plat_Audio_DeviceCount() { return St().audioDevices; }

int Plat_Music_Open(int32_t channel, const char* gamePath) {
    Call("Music_Open " + std::to_string(channel) + " " + Utf8_Of(gamePath));
    if (!Channel_Ok(channel)) return 0;
    // Aborting first queues the aborted notice when the channel was playing. The channel is
    // emptied before the checks, so a failed open leaves it closed.
    Music_Abort(channel);
    MusicChannel& m = St().music[channel];
    m = MusicChannel();
    // Fails without an audio device or when the file is missing or is not a regular file.
    if (St().audioDevices <= 0 || Plat_File_SizeOf(gamePath) < 0) return 0;
    m.open = true;
    m.path = Utf8_Of(gamePath);
    return 1;
}

// Playing a channel that is already playing only sets the flag again and queues nothing.
int Plat_Music_Play(int32_t channel) {
    Call("Music_Play " + std::to_string(channel));
    if (!Channel_Ok(channel) || !St().music[channel].open) return 0;
    St().music[channel].playing = true;
    return 1;
}

int Plat_Music_Stop(int32_t channel) {
    Call("Music_Stop " + std::to_string(channel));
    if (!Channel_Ok(channel) || !St().music[channel].open) return 0;
    // Stop and Rewind act alike here: both only abort the play, since no position is kept.
    Music_Abort(channel);
    return 1;
}

int Plat_Music_Rewind(int32_t channel) {
    Call("Music_Rewind " + std::to_string(channel));
    if (!Channel_Ok(channel) || !St().music[channel].open) return 0;
    Music_Abort(channel);
    return 1;
}

int Plat_Music_Close(int32_t channel) {
    Call("Music_Close " + std::to_string(channel));
    if (!Channel_Ok(channel)) return 0;
    Music_Abort(channel);
    // Read after the abort but before the reset: 1 only when something was open, while the abort's
    // notice is queued either way.
    const bool wasOpen = St().music[channel].open;
    St().music[channel] = MusicChannel();
    return wasOpen ? 1 : 0;
}

int Plat_Music_IsOpen(int32_t channel) {
    return Channel_Ok(channel) && St().music[channel].open ? 1 : 0;
}

// ---- effects ----------------------------------------------------------------------------------

int Plat_Effects_Open() {
    Call("Effects_Open");
    if (St().audioDevices <= 0) return 0;
    St().effectsOpen = true;
    return 1;
}

void Plat_Effects_Close() {
    Call("Effects_Close");
    St().effectsOpen = false;
    // Buffers are emptied but effectsKept stays, so Plat_Effect_Restore can refill them after the
    // effects are opened again.
    for (EffectBuffer& e : St().effects) e = EffectBuffer();
}

int Plat_Effect_Load(int32_t n, int32_t channels, int32_t rate, const void* pcm, uint32_t bytes) {
    Call("Effect_Load " + std::to_string(n) + " " + std::to_string(channels) + " " +
         std::to_string(rate) + " " + std::to_string(bytes));
    if (!Effect_Ok(n)) return 0;
    EffectBuffer& e = St().effects[n];
    // Both the buffer and its kept form are emptied before validation, so a refused load leaves
    // nothing to restore. A null pcm is accepted when bytes is 0.
    e = EffectBuffer();
    St().effectsKept[n] = EffectKept();
    if (!St().effectsOpen || (channels != 1 && channels != 2) || rate < 1000 || rate > 192000 ||
        (pcm == nullptr && bytes > 0)) {
        return 0;
    }
    e.loaded = true;
    // Whole sample frames only, as a real mixer would keep.
    e.bytes = bytes - bytes % static_cast<uint32_t>(2 * channels);
    St().effectsKept[n] = EffectKept{true, channels, rate, e.bytes};
    return 1;
}

int Plat_Effect_Restore(int32_t n, int32_t channels, int32_t rate, uint32_t bytes) {
    Call("Effect_Restore " + std::to_string(n) + " " + std::to_string(channels) + " " +
         std::to_string(rate) + " " + std::to_string(bytes));
    if (!Effect_Ok(n)) return 0;
    EffectBuffer& e = St().effects[n];
    e = EffectBuffer();
    if (!St().effectsOpen || (channels != 1 && channels != 2)) return 0;
    const EffectKept& k = St().effectsKept[n];
    // The requested size is rounded the same way before comparing, so a mono restore of 4411
    // matches a load of 4410 or 4411 bytes.
    const uint32_t whole = bytes - bytes % static_cast<uint32_t>(2 * channels);
    if (!k.kept || k.channels != channels || k.rate != rate || k.bytes != whole) return 0;
    e.loaded = true;
    e.bytes = whole;
    return 1;
}

int Plat_Effect_Play(int32_t n, int loop) {
    Call("Effect_Play " + std::to_string(n) + (loop ? " loop" : " once"));
    // Playing again restarts the buffer and takes the loop flag of this call.
    if (!Effect_Ok(n) || !St().effects[n].loaded) return 0;
    St().effects[n].playing = true;
    St().effects[n].looping = loop != 0;
    return 1;
}

void Plat_Effect_Stop(int32_t n) {
    Call("Effect_Stop " + std::to_string(n));
    if (!Effect_Ok(n)) return;
    St().effects[n].playing = false;
    St().effects[n].looping = false;
}

void Plat_Effect_Release(int32_t n) {
    Call("Effect_Release " + std::to_string(n));
    if (!Effect_Ok(n)) return;
    // The kept form in effectsKept is not touched, so a later restore with the same form succeeds.
    St().effects[n] = EffectBuffer();
}

int Plat_Effect_Loaded(int32_t n) { return Effect_Ok(n) && St().effects[n].loaded ? 1 : 0; }
