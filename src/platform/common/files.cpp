// Game files: Windows-style Shift-JIS paths relative to the game folder, resolved to host paths
// with names matched without regard to case, and a small table of POSIX file handles.
#include "platform/platform.h"
#include "platform/file_hook.h"
#include "platform/file_view_hold.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMaxFiles = 64;
constexpr size_t kMaxPath = 4096;

std::string g_gameDir;
bool g_gameDirSet = false;
std::string g_dataDir;  // the folder holding the save folder; empty: the game folder
int g_fds[kMaxFiles];
bool g_fdWrites[kMaxFiles];  // the handle was opened for writing
bool g_fdsReady = false;
Plat_FileHook g_hook = nullptr;

void Files_Ready() {
    if (g_fdsReady) return;
    for (int& fd : g_fds) fd = -1;
    // A write past the file-size limit must fail like any other write (and be reported), not
    // end the process.
    signal(SIGXFSZ, SIG_IGN);
    g_fdsReady = true;
}

// 0 when the disk-changing operation may go ahead; else the error it fails with (errno set).
int Hook_Refuses(int32_t op, const std::string& host) {
    if (g_hook == nullptr) return 0;
    const int err = g_hook(op, host.c_str());
    if (err != 0) errno = err;
    return err;
}

int Fd_Of(int32_t f) {
    Files_Ready();
    if (f < 0 || f >= kMaxFiles) return -1;
    return g_fds[f];
}

// Names a folder was read for without a match, with the folder as it stood then (device, inode,
// change times). Adding, removing or renaming an entry changes a folder's times, so while they
// are the same the name is still missing and the folder is not read again. A folder whose
// entries changed within the last two seconds is never taken on trust (a change made now could
// share its time stamp).
struct DirMiss {
    std::string dir;
    std::string name;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime = {};
    struct timespec ctime = {};
};
constexpr int kDirMisses = 8;
DirMiss g_dirMisses[kDirMisses];
int g_dirMissNext = 0;
int64_t g_dirReads = 0;

bool Same_Time(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Dir_Unchanged(const DirMiss& m, const struct stat& st) {
    return m.dev == st.st_dev && m.ino == st.st_ino && Same_Time(m.mtime, st.st_mtim) &&
           Same_Time(m.ctime, st.st_ctim);
}

bool Dir_Settled(const struct stat& st) {
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    return st.st_mtim.tv_sec + 2 <= now.tv_sec;
}

// The name inside folder `dir` that matches `name`: the exact name when it exists, else the
// first (in byte order) that matches without regard to ASCII case, else empty.
std::string Dir_Entry_Match(const std::string& dir, const std::string& name) {
    struct stat st;
    const std::string exact = dir + "/" + name;
    if (lstat(exact.c_str(), &st) == 0) return name;
    const std::string& where = dir.empty() ? std::string("/") : dir;
    struct stat ds;
    const bool known = stat(where.c_str(), &ds) == 0;
    if (known) {
        for (const DirMiss& m : g_dirMisses) {
            if (m.name == name && m.dir == where && Dir_Unchanged(m, ds)) return std::string();
        }
    }
    DIR* d = opendir(where.c_str());
    if (d == nullptr) return std::string();
    ++g_dirReads;
    std::string best;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
        if (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0) best = e->d_name;
    }
    closedir(d);
    if (best.empty() && known && Dir_Settled(ds)) {
        DirMiss& m = g_dirMisses[g_dirMissNext];
        g_dirMissNext = (g_dirMissNext + 1) % kDirMisses;
        m.dir = where;
        m.name = name;
        m.dev = ds.st_dev;
        m.ino = ds.st_ino;
        m.mtime = ds.st_mtim;
        m.ctime = ds.st_ctim;
    }
    return best;
}

bool Path_Host(const char* gamePath, std::string& out) {
    char buf[kMaxPath];
    if (gamePath == nullptr) return false;
    if (Plat_Path_Resolve(gamePath, buf, sizeof buf) != 1) return false;
    out = buf;
    return true;
}

bool Fd_WriteAll(int fd, const void* data, size_t size, const std::string& host) {
    if (Hook_Refuses(PLAT_FOP_WRITE, host) != 0) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void Plat_GameDir_Set(const char* hostDir) {
    if (hostDir == nullptr || hostDir[0] == '\0') {
        g_gameDirSet = false;
        g_gameDir.clear();
        return;
    }
    g_gameDir = hostDir;
    while (g_gameDir.size() > 1 && g_gameDir.back() == '/') g_gameDir.pop_back();
    g_gameDirSet = true;
}

const char* Plat_GameDir_Get() {
    if (!g_gameDirSet) {
        char cwd[kMaxPath];
        g_gameDir = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
        g_gameDirSet = true;
    }
    return g_gameDir.c_str();
}

void Plat_DataDir_Set(const char* hostDir) {
    g_dataDir = hostDir != nullptr ? hostDir : "";
    while (g_dataDir.size() > 1 && g_dataDir.back() == '/') g_dataDir.pop_back();
}

const char* Plat_DataDir_Get() { return g_dataDir.c_str(); }

int Plat_DataDir_UserDefault(char* out, size_t outSize) {
    if (out == nullptr || outSize == 0) return 0;
    out[0] = '\0';
    std::string dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        dir = xdg;
    } else if (home != nullptr && home[0] == '/') {
        dir = std::string(home) + "/.local/share";
    } else {
        return 0;
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    dir += "/orenvash3";
    if (dir.size() + 1 > outSize) return 0;
    std::memcpy(out, dir.c_str(), dir.size() + 1);
    return 1;
}

int Plat_Path_Resolve(const char* gamePath, char* out, size_t outSize) {
    if (out == nullptr || outSize == 0) return 0;
    out[0] = '\0';
    if (gamePath == nullptr) return 0;
    // The whole path is converted first: a backslash byte may be the second byte of a
    // double-byte character, and only the converted text tells separators apart.
    char utf8[kMaxPath];
    if (Plat_Sjis_ToUtf8(gamePath, -1, utf8, sizeof utf8) < 0) return 0;

    std::string cur = Plat_GameDir_Get();
    const char* p = utf8;
    // The save folder ("save", "Save") lies in the data folder when one is set.
    if (!g_dataDir.empty()) {
        const char* q = p;
        while (*q == '\\' || *q == '/') ++q;
        const char* e = q;
        while (*e != '\0' && *e != '\\' && *e != '/') ++e;
        if (e - q == 4 && strncasecmp(q, "save", 4) == 0) {
            cur = g_dataDir;
            p = q;
        }
    }
    bool exists;  // whether `cur` is known to exist on disk
    {
        struct stat st;
        exists = stat(cur.c_str(), &st) == 0;
    }
    if (cur == "/") cur.clear();  // components are appended as "/name"
    while (*p != '\0') {
        const char* e = p;
        while (*e != '\0' && *e != '\\' && *e != '/') ++e;
        std::string name(p, static_cast<size_t>(e - p));
        p = *e != '\0' ? e + 1 : e;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            const size_t slash = cur.rfind('/');
            cur = slash == std::string::npos ? std::string() : cur.substr(0, slash);
            struct stat st;
            exists = stat(cur.empty() ? "/" : cur.c_str(), &st) == 0;
            continue;
        }
        if (exists) {
            const std::string match = Dir_Entry_Match(cur.empty() ? "/" : cur, name);
            if (!match.empty()) {
                name = match;
            } else {
                exists = false;
            }
        }
        cur += "/";
        cur += name;
    }
    if (cur.empty()) cur.push_back('/');
    if (cur.size() + 1 > outSize || cur.size() + 1 > kMaxPath) return 0;
    std::memcpy(out, cur.c_str(), cur.size() + 1);
    return 1;
}

int32_t Plat_File_Open(const char* gamePath, int32_t mode) {
    Files_Ready();
    int flags;
    switch (mode) {
        case PLAT_OPEN_READ: flags = O_RDONLY; break;
        case PLAT_OPEN_WRITE_CREATE: flags = O_RDWR | O_CREAT; break;
        case PLAT_OPEN_WRITE_TRUNCATE: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        default: return -1;
    }
    std::string host;
    if (!Path_Host(gamePath, host)) return -1;
    int32_t slot = -1;
    for (int32_t i = 0; i < kMaxFiles; ++i) {
        if (g_fds[i] < 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return -1;
    const bool writes = mode != PLAT_OPEN_READ;
    if (writes && Hook_Refuses(PLAT_FOP_OPEN_WRITE, host) != 0) return -1;
    // Opened without blocking and checked before use: a named pipe or a device where a file is
    // expected must not hold the game. A truncating open truncates only once the path is known
    // to be a regular file.
    int fd;
    const int openFlags = (flags & ~O_TRUNC) | O_CLOEXEC | O_NONBLOCK;
    do {
        fd = open(host.c_str(), openFlags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    const int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0 ||
        ((flags & O_TRUNC) != 0 && ftruncate(fd, 0) != 0)) {
        close(fd);
        return -1;
    }
    g_fds[slot] = fd;
    g_fdWrites[slot] = writes;
    return slot;
}

int32_t Plat_File_Read(int32_t f, void* buf, uint32_t n) {
    const int fd = Fd_Of(f);
    if (fd < 0 || (buf == nullptr && n > 0) || n > INT32_MAX) return -1;
    auto* p = static_cast<uint8_t*>(buf);
    uint32_t done = 0;
    while (done < n) {
        const ssize_t r = read(fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<uint32_t>(r);
    }
    return static_cast<int32_t>(done);
}

int32_t Plat_File_Write(int32_t f, const void* buf, uint32_t n) {
    const int fd = Fd_Of(f);
    if (fd < 0 || (buf == nullptr && n > 0) || n > INT32_MAX) return -1;
    if (!Fd_WriteAll(fd, buf, n, "")) return -1;
    return static_cast<int32_t>(n);
}

int64_t Plat_File_Seek(int32_t f, int64_t offset, int32_t whence) {
    const int fd = Fd_Of(f);
    if (fd < 0) return -1;
    int w;
    switch (whence) {
        case 0: w = SEEK_SET; break;
        case 1: w = SEEK_CUR; break;
        case 2: w = SEEK_END; break;
        default: return -1;
    }
    const off_t r = lseek(fd, static_cast<off_t>(offset), w);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t Plat_File_Size(int32_t f) {
    const int fd = Fd_Of(f);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int Plat_File_Flush(int32_t f) {
    const int fd = Fd_Of(f);
    if (fd < 0) return 0;
    if (g_fdWrites[f] && Hook_Refuses(PLAT_FOP_FLUSH, "") != 0) return 0;
    return fsync(fd) == 0 ? 1 : 0;
}

int Plat_File_Close(int32_t f) {
    const int fd = Fd_Of(f);
    if (fd < 0) return 0;
    g_fds[f] = -1;
    const bool refused = g_fdWrites[f] && Hook_Refuses(PLAT_FOP_CLOSE, "") != 0;
    g_fdWrites[f] = false;
    return close(fd) == 0 && !refused ? 1 : 0;
}

int64_t Plat_File_SizeOf(const char* gamePath) {
    std::string host;
    if (!Path_Host(gamePath, host)) return -1;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int Plat_File_Delete(const char* gamePath) {
    std::string host;
    if (!Path_Host(gamePath, host)) return 0;
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    if (Hook_Refuses(PLAT_FOP_DELETE, host) != 0) return 0;
    return unlink(host.c_str()) == 0 ? 1 : 0;
}

namespace {

// The folder of a host path, made durable after a rename in it.
void Dir_Sync(const std::string& host) {
    const size_t slash = host.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

// Writes the whole buffer to the host path, replacing whatever file was there, and flushes it.
// Anything there but a regular file (or a symbolic link) is left alone and refused. On failure
// the file is removed.
bool Host_WriteNew(const std::string& host, const void* data, size_t size) {
    Files_Ready();
    struct stat st;
    if (lstat(host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
        if (Hook_Refuses(PLAT_FOP_DELETE, host) != 0 || unlink(host.c_str()) != 0) return false;
    }
    if (Hook_Refuses(PLAT_FOP_OPEN_WRITE, host) != 0) return false;
    int fd;
    do {
        fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool ok = Fd_WriteAll(fd, data, size, host);
    ok = ok && Hook_Refuses(PLAT_FOP_FLUSH, host) == 0 && fsync(fd) == 0;
    const bool closeRefused = Hook_Refuses(PLAT_FOP_CLOSE, host) != 0;
    ok = close(fd) == 0 && !closeRefused && ok;
    if (!ok && Hook_Refuses(PLAT_FOP_DELETE, host) == 0) unlink(host.c_str());
    return ok;
}

bool Host_Rename(const std::string& from, const std::string& to, bool replace) {
    struct stat st;
    if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A target that is a link to a regular file is replaced like the file.
    if (stat(to.c_str(), &st) == 0 && (!replace || !S_ISREG(st.st_mode))) return false;
    if (!replace && lstat(to.c_str(), &st) == 0) return false;
    if (Hook_Refuses(PLAT_FOP_RENAME, to) != 0) return false;
    if (rename(from.c_str(), to.c_str()) != 0) return false;
    Dir_Sync(to);
    return true;
}

}  // namespace

int Plat_File_WriteNew(const char* gamePath, const void* data, size_t size) {
    if (data == nullptr && size > 0) return 0;
    std::string host;
    if (!Path_Host(gamePath, host)) return 0;
    return Host_WriteNew(host, data, size) ? 1 : 0;
}

int Plat_File_Rename(const char* fromGamePath, const char* toGamePath, int replace) {
    std::string from, to;
    if (!Path_Host(fromGamePath, from) || !Path_Host(toGamePath, to)) return 0;
    return Host_Rename(from, to, replace != 0) ? 1 : 0;
}

int Plat_File_WriteWhole(const char* gamePath, const void* data, size_t size) {
    if (data == nullptr && size > 0) return 0;
    std::string host;
    if (!Path_Host(gamePath, host)) return 0;
    struct stat st;
    if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    // The temporary file has a fixed name beside the target, so that one left by an interrupted
    // write is known and removed at the next start (the game runs as a single instance).
    const std::string tmp = host + PLAT_TEMP_SUFFIX;
    if (!Host_WriteNew(tmp, data, size)) return 0;
    if (!Host_Rename(tmp, host, true)) {
        if (Hook_Refuses(PLAT_FOP_DELETE, tmp) == 0) unlink(tmp.c_str());
        return 0;
    }
    return 1;
}

void* Plat_File_ReadWhole(const char* gamePath, size_t maxSize, size_t* size) {
    if (size != nullptr) *size = 0;
    const int32_t f = Plat_File_Open(gamePath, PLAT_OPEN_READ);
    if (f < 0) return nullptr;
    const int64_t len = Plat_File_Size(f);
    if (len < 0 || static_cast<uint64_t>(len) > maxSize || len > INT32_MAX - 1) {
        Plat_File_Close(f);
        return nullptr;
    }
    // One spare zero byte after the data, handy for text files.
    auto* buf = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(len) + 1));
    if (buf == nullptr) {
        Plat_File_Close(f);
        return nullptr;
    }
    const int32_t got = Plat_File_Read(f, buf, static_cast<uint32_t>(len));
    Plat_File_Close(f);
    if (got != len) {
        std::free(buf);
        return nullptr;
    }
    buf[len] = 0;
    if (size != nullptr) *size = static_cast<size_t>(len);
    return buf;
}

void Plat_Free(void* p) { std::free(p); }

void* Plat_Memory_Reserve(size_t size) {
    constexpr size_t kLarge = size_t{2} << 20;
    if (size == 0 || size > (size_t{1} << 40)) return nullptr;
    // Rounded out to whole large pages and placed on a large-page boundary.
    const size_t want = (size + kLarge - 1) / kLarge * kLarge;
    void* p = mmap(nullptr, want + kLarge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const uintptr_t base = reinterpret_cast<uintptr_t>(p);
    const uintptr_t start = (base + kLarge - 1) & ~static_cast<uintptr_t>(kLarge - 1);
    if (start > base) munmap(p, start - base);
    const size_t tail = base + want + kLarge - (start + want);
    if (tail > 0) munmap(reinterpret_cast<void*>(start + want), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(start), want, MADV_HUGEPAGE);  // advice only
#endif
    return reinterpret_cast<void*>(start);
}

namespace {
// The live views: each one is unmapped when its owner has unviewed it and no hold is left on it.
// Views are few and short-lived (a load's), so a small table will do; a view that finds the table
// full is simply not holdable.
struct LiveView {
    const uint8_t* base = nullptr;
    size_t size = 0;
    bool owned = false;  // not yet unviewed by its owner
    int32_t holds = 0;
};
constexpr int kLiveViews = 32;
LiveView g_views[kLiveViews];

LiveView* LiveView_Of(const void* base) {
    for (LiveView& v : g_views) {
        if (v.base != nullptr && v.base == base) return &v;
    }
    return nullptr;
}

void LiveView_Settle(LiveView& v) {
    if (v.owned || v.holds > 0) return;
    munmap(const_cast<uint8_t*>(v.base), v.size);
    v = LiveView();
}
}  // namespace

const void* Plat_File_View(int32_t f, size_t size) {
    const int fd = Fd_Of(f);
    if (fd < 0 || size == 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<uint64_t>(st.st_size) < size) {
        return nullptr;
    }
    // Populated at once: the pages are entered in one call instead of one fault each.
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    for (LiveView& v : g_views) {
        if (v.base == nullptr) {
            v = LiveView{static_cast<const uint8_t*>(p), size, true, 0};
            break;
        }
    }
    return p;
}

void Plat_File_Unview(const void* view, size_t size) {
    if (view == nullptr || size == 0) return;
    if (LiveView* v = LiveView_Of(view)) {
        v->owned = false;
        LiveView_Settle(*v);
        return;
    }
    munmap(const_cast<void*>(view), size);
}

const void* FileView_Hold(const void* p, size_t size) {
    const auto* b = static_cast<const uint8_t*>(p);
    if (b == nullptr) return nullptr;
    for (LiveView& v : g_views) {
        if (v.base != nullptr && v.owned && b >= v.base && size <= v.size &&
            static_cast<size_t>(b - v.base) <= v.size - size) {
            ++v.holds;
            return v.base;
        }
    }
    return nullptr;
}

void FileView_Release(const void* hold) {
    LiveView* v = hold != nullptr ? LiveView_Of(hold) : nullptr;
    if (v == nullptr || v->holds <= 0) return;
    --v->holds;
    LiveView_Settle(*v);
}

int64_t Plat_Dir_Reads() { return g_dirReads; }

void Plat_File_Hook_Set(Plat_FileHook hook) { g_hook = hook; }

int Plat_Dir_Create(const char* gamePath) {
    std::string host;
    if (!Path_Host(gamePath, host)) return 0;
    for (size_t i = 1; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '/') continue;
        const std::string prefix = host.substr(0, i);
        struct stat pst;
        if (stat(prefix.c_str(), &pst) == 0) continue;
        if (Hook_Refuses(PLAT_FOP_MKDIR, prefix) != 0) return 0;
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return 0;
    }
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

namespace {
// Seconds between 1601-01-01 and 1970-01-01, and file-time ticks per second.
constexpr int64_t kEpochDelta = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;
}  // namespace

int Plat_File_WriteTime(int32_t f, uint64_t* fileTime) {
    const int fd = Fd_Of(f);
    if (fd < 0 || fileTime == nullptr) return 0;
    struct stat st;
    if (fstat(fd, &st) != 0) return 0;
    const int64_t secs = static_cast<int64_t>(st.st_mtim.tv_sec) + kEpochDelta;
    if (secs < 0) return 0;
    *fileTime = static_cast<uint64_t>(secs) * kTicksPerSecond +
                static_cast<uint64_t>(st.st_mtim.tv_nsec / 100);
    return 1;
}

int Plat_File_SettledTime(int32_t f, uint64_t* fileTime) {
    uint64_t t = 0;
    if (fileTime == nullptr || !Plat_File_WriteTime(f, &t)) return 0;
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
    const int64_t nowSecs = static_cast<int64_t>(now.tv_sec) + kEpochDelta;
    if (nowSecs < 2) return 0;
    const uint64_t settled = static_cast<uint64_t>(nowSecs - 2) * kTicksPerSecond;
    if (t > settled) return 0;
    *fileTime = t;
    return 1;
}

int Plat_FileTime_ToLocal(uint64_t fileTime, uint64_t* local) {
    if (local == nullptr) return 0;
    *local = fileTime;
    const int64_t secs = static_cast<int64_t>(fileTime / kTicksPerSecond) - kEpochDelta;
    const time_t t = static_cast<time_t>(secs);
    struct tm parts;
    if (localtime_r(&t, &parts) == nullptr) return 0;
    const int64_t shifted = static_cast<int64_t>(fileTime) + parts.tm_gmtoff * kTicksPerSecond;
    if (shifted < 0) return 0;
    *local = static_cast<uint64_t>(shifted);
    return 1;
}
