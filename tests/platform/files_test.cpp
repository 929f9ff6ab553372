// Game paths and files: case-insensitive resolution of Shift-JIS Windows paths, handles, whole
// writes and reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_hook.h"
#include "platform/file_view_hold.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// UTF-8 text in a source compiled for a Shift-JIS program.
std::string U8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << data;
}

class PlatFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/orv3_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        game_ = root_ / "game";
        fs::create_directories(game_);
        Plat_GameDir_Set(game_.c_str());
    }
    void TearDown() override {
        Plat_GameDir_Set(nullptr);
        Plat_DataDir_Set(nullptr);
        Plat_File_Hook_Set(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Resolve(const char* gamePath) {
        char out[4096];
        if (Plat_Path_Resolve(gamePath, out, sizeof out) != 1) return "<failed>";
        return out;
    }
    fs::path root_;
    fs::path game_;
};

TEST_F(PlatFiles, ResolvesWindowsPathsWithoutRegardToCase) {
    WriteFile(game_ / "Save" / "ORV3.sv0", "x");
    WriteFile(game_ / "twus1" / "Siro.DAT", "x");
    WriteFile(game_ / U8(u8"表示") / U8(u8"ソ.bmp"), "x");  // 表 and ソ end in byte 0x5C
    WriteFile(root_ / "SoundBGM" / "Kassen.wav", "x");
    const std::string g = game_.string();
    const std::string r = root_.string();
    struct Case {
        const char* gamePath;
        std::string expected;
    } cases[] = {
        {"save\\orv3.sv0", g + "/Save/ORV3.sv0"},
        {"SAVE/Orv3.SV0", g + "/Save/ORV3.sv0"},
        {"twus1\\siro.dat", g + "/twus1/Siro.DAT"},
        {"\\twus1\\\\siro.dat", g + "/twus1/Siro.DAT"},
        {".\\twus1\\.\\siro.dat", g + "/twus1/Siro.DAT"},
        // The second byte of 表 and of ソ is a backslash byte: it must not split the name.
        {"表示\\ソ.BMP", g + "/" + U8(u8"表示") + "/" + U8(u8"ソ.bmp")},
        {"..\\soundbgm\\KASSEN.WAV", r + "/SoundBGM/Kassen.wav"},
        {"twus1\\..\\Save\\orv3.sv0", g + "/Save/ORV3.sv0"},
        // Missing components are kept as written, below the matched part.
        {"save\\NewFile.Tmp", g + "/Save/NewFile.Tmp"},
        {"NoSuch\\Deeper\\A.txt", g + "/NoSuch/Deeper/A.txt"},
        {"表表\\x", g + "/" + U8(u8"表表") + "/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.gamePath), c.expected) << c.gamePath;
    }
}

// Sets a folder's times an hour back, as a folder left alone since.
void Age(const fs::path& p) {
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

TEST_F(PlatFiles, AMissingFolderIsReadOnceUntilItChanges) {
    // A developer folder that is not there: the game folder is read for it once, not at every
    // open, until the folder changes, and every answer is what a fresh read gives.
    const std::string g = game_.string();
    WriteFile(game_ / "twus1" / "a.dat", "x");
    Age(game_);
    EXPECT_EQ(Resolve("dksth\\check.txt"), g + "/dksth/check.txt");
    const int64_t reads = Plat_Dir_Reads();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Resolve("dksth\\check.txt"), g + "/dksth/check.txt");
    EXPECT_EQ(Plat_Dir_Reads(), reads);
    EXPECT_EQ(Plat_File_Open("dksth\\check.txt", PLAT_OPEN_WRITE_CREATE), -1);

    struct Change {
        const char* what;
        std::function<void()> make;
        std::string expected;
    } changes[] = {
        {"made in another case", [&] { fs::create_directory(game_ / "DKSTH"); }, g + "/DKSTH/check.txt"},
        {"removed", [&] { fs::remove(game_ / "DKSTH"); }, g + "/dksth/check.txt"},
        {"renamed into place",
         [&] { fs::rename(game_ / "twus1", game_ / "DkSth"); }, g + "/DkSth/check.txt"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Age(game_);
        EXPECT_NE(Resolve("dksth\\check.txt"), "<failed>");  // remembered once more
        c.make();
        EXPECT_EQ(Resolve("dksth\\check.txt"), c.expected);
    }
    // Only a changed folder is read again; a folder changed just now is read every time.
    const int64_t before = Plat_Dir_Reads();
    fs::remove(game_ / "DkSth" / "a.dat");
    fs::remove(game_ / "DkSth");
    EXPECT_EQ(Resolve("dksth\\check.txt"), g + "/dksth/check.txt");
    EXPECT_EQ(Resolve("dksth\\check.txt"), g + "/dksth/check.txt");
    EXPECT_EQ(Plat_Dir_Reads(), before + 2);
}

TEST_F(PlatFiles, PrefersTheExactNameAndRefusesBadInput) {
    WriteFile(game_ / "Map" / "a.bmp", "upper");
    WriteFile(game_ / "map" / "a.bmp", "lower");
    EXPECT_EQ(Resolve("map\\a.bmp"), game_.string() + "/map/a.bmp");
    EXPECT_EQ(Resolve("Map\\a.bmp"), game_.string() + "/Map/a.bmp");
    EXPECT_EQ(Resolve("MAP\\a.bmp"), game_.string() + "/Map/a.bmp");  // first in byte order

    char out[8];
    EXPECT_EQ(Plat_Path_Resolve("save\\orv3.sv0", out, sizeof out), 0);  // does not fit
    char big[4096];
    EXPECT_EQ(Plat_Path_Resolve(nullptr, big, sizeof big), 0);
    EXPECT_EQ(Plat_Path_Resolve("a\x81", big, sizeof big), 0);  // a lead byte without its pair
    EXPECT_EQ(Plat_Path_Resolve("a", nullptr, 10), 0);
}

TEST_F(PlatFiles, HandlesReadWriteSeekAndRefuseBadOnes) {
    const int32_t f = Plat_File_Open("Save\\data.bin", PLAT_OPEN_WRITE_CREATE);
    EXPECT_EQ(f, -1);  // the folder does not exist yet
    ASSERT_EQ(Plat_Dir_Create("Save\\Sub"), 1);
    EXPECT_EQ(Plat_Dir_Create("save\\sub"), 1);  // already there, whatever the case
    const int32_t w = Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_WRITE_CREATE);
    ASSERT_GE(w, 0);
    EXPECT_EQ(Plat_File_Write(w, "abcdef", 6), 6);
    EXPECT_EQ(Plat_File_Seek(w, 2, 0), 2);
    EXPECT_EQ(Plat_File_Write(w, "XY", 2), 2);
    EXPECT_EQ(Plat_File_Seek(w, 0, 2), 6);
    EXPECT_EQ(Plat_File_Size(w), 6);
    EXPECT_EQ(Plat_File_Seek(w, 0, 7), -1);
    EXPECT_EQ(Plat_File_Close(w), 1);
    EXPECT_EQ(Plat_File_Close(w), 0);  // closed already
    EXPECT_EQ(ReadFile(game_ / "Save" / "Sub" / "data.bin"), "abXYef");
    EXPECT_EQ(Plat_File_SizeOf("SAVE\\SUB\\DATA.BIN"), 6);
    EXPECT_EQ(Plat_File_SizeOf("save\\sub"), -1);  // a folder is not a file
    EXPECT_EQ(Plat_File_SizeOf("save\\none.bin"), -1);

    const int32_t r = Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_READ);
    ASSERT_GE(r, 0);
    char buf[16] = {};
    EXPECT_EQ(Plat_File_Read(r, buf, sizeof buf), 6);  // short read at the end
    EXPECT_STREQ(buf, "abXYef");
    EXPECT_EQ(Plat_File_Write(r, "z", 1), -1);  // read only
    EXPECT_EQ(Plat_File_Close(r), 1);

    for (int32_t bad : {-1, 64, 1000, r}) {
        EXPECT_EQ(Plat_File_Read(bad, buf, 1), -1);
        EXPECT_EQ(Plat_File_Write(bad, buf, 1), -1);
        EXPECT_EQ(Plat_File_Seek(bad, 0, 0), -1);
        EXPECT_EQ(Plat_File_Size(bad), -1);
        EXPECT_EQ(Plat_File_Close(bad), 0);
    }
    EXPECT_EQ(Plat_File_Open("save\\sub\\data.bin", 3), -1);  // unknown mode
    EXPECT_EQ(Plat_File_Open("save\\sub", PLAT_OPEN_READ), -1);  // a folder

    // Running out of handles is refused, not a crash; closing gives them back.
    std::vector<int32_t> open;
    for (int i = 0; i < 100; ++i) {
        const int32_t h = Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_READ);
        if (h < 0) break;
        open.push_back(h);
    }
    EXPECT_LT(open.size(), 100u);
    EXPECT_EQ(Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_READ), -1);
    for (int32_t h : open) EXPECT_EQ(Plat_File_Close(h), 1);
    const int32_t again = Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_READ);
    EXPECT_GE(again, 0);
    Plat_File_Close(again);

    const int32_t t = Plat_File_Open("save\\sub\\data.bin", PLAT_OPEN_WRITE_TRUNCATE);
    ASSERT_GE(t, 0);
    EXPECT_EQ(Plat_File_Size(t), 0);
    Plat_File_Close(t);
    EXPECT_EQ(Plat_File_Delete("save\\sub\\DATA.bin"), 1);
    EXPECT_EQ(Plat_File_Delete("save\\sub\\DATA.bin"), 0);
    EXPECT_EQ(Plat_File_Delete("save\\sub"), 0);  // folders are not deleted
}

TEST_F(PlatFiles, AViewShowsTheFileBytesAndNothingPastTheFile) {
    std::string data(9000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + 3);
    WriteFile(game_ / "SoundBGM" / "a.wav", data);
    const int32_t f = Plat_File_Open("soundbgm\\A.WAV", PLAT_OPEN_READ);
    ASSERT_GE(f, 0);
    // The whole file, a part from its start, and what asks past its end or holds nothing.
    struct Case { size_t size; bool given; };
    for (const Case c : {Case{9000, true}, Case{100, true}, Case{9001, false}, Case{0, false}}) {
        const void* v = Plat_File_View(f, c.size);
        ASSERT_EQ(v != nullptr, c.given) << c.size;
        if (v == nullptr) continue;
        EXPECT_EQ(std::string(static_cast<const char*>(v), c.size), data.substr(0, c.size));
        Plat_File_Unview(v, c.size);
    }
    // A view lasts past the close of its handle.
    const void* v = Plat_File_View(f, 9000);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Plat_File_Close(f), 1);
    EXPECT_EQ(std::string(static_cast<const char*>(v), 9000), data);
    Plat_File_Unview(v, 9000);
    for (int32_t bad : {-1, 64, f}) EXPECT_EQ(Plat_File_View(bad, 1), nullptr);
    Plat_File_Unview(nullptr, 10);  // nothing to release
}

// Whether the page that holds p is mapped in this process.
bool Mapped(const void* p) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) / page * page);
    return msync(start, 1, MS_ASYNC) == 0;
}

TEST_F(PlatFiles, AHeldViewStaysMappedPastItsOwnersUnviewUntilTheLastHoldGoes) {
    const size_t size = 3 * 4096 + 100;
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 5 + 1);
    WriteFile(game_ / "SoundBGM" / "b.wav", data);
    const int32_t f = Plat_File_Open("soundbgm\\b.wav", PLAT_OPEN_READ);
    ASSERT_GE(f, 0);
    const auto* v = static_cast<const char*>(Plat_File_View(f, size));
    EXPECT_EQ(Plat_File_Close(f), 1);
    ASSERT_NE(v, nullptr);

    // Only a range wholly inside a live view is held.
    struct Case { const char* what; const void* p; size_t n; bool held; };
    const Case cases[] = {
        {"a part", v + 100, 200, true},
        {"the whole view", v, size, true},
        {"up to the end", v + size - 10, 10, true},
        {"past the end", v + size - 10, 11, false},
        {"before the start", v - 1, 10, false},
        {"no bytes at all", nullptr, 10, false},
        {"bytes of no view", data.data(), 10, false},
    };
    std::vector<const void*> holds;
    for (const Case& c : cases) {
        const void* h = FileView_Hold(c.p, c.n);
        EXPECT_EQ(h != nullptr, c.held) << c.what;
        if (h != nullptr) holds.push_back(h);
    }
    ASSERT_EQ(holds.size(), 3u);

    // The owner's unview leaves the view to its holds, which take no new ones.
    Plat_File_Unview(v, size);
    for (size_t i = 0; i < holds.size(); ++i) {
        ASSERT_TRUE(Mapped(v) && Mapped(v + size - 1)) << "with holds left: " << holds.size() - i;
        EXPECT_EQ(std::string(v, size), data);
        EXPECT_EQ(FileView_Hold(v, 10), nullptr);
        FileView_Release(holds[i]);
    }
    EXPECT_FALSE(Mapped(v));
    FileView_Release(v);        // no hold left: nothing happens
    FileView_Release(nullptr);

    // A view nobody holds goes with its owner's unview.
    const int32_t g = Plat_File_Open("soundbgm\\b.wav", PLAT_OPEN_READ);
    const void* w = Plat_File_View(g, size);
    Plat_File_Close(g);
    ASSERT_NE(w, nullptr);
    Plat_File_Unview(w, size);
    EXPECT_FALSE(Mapped(w));
}

TEST(PlatMemory, AReservedStoreIsZeroedWritableAndOnALargePageBoundary) {
    for (const size_t size : {size_t{1}, size_t{3} << 20}) {
        auto* p = static_cast<uint8_t*>(Plat_Memory_Reserve(size));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (size_t{2} << 20), 0u);
        for (size_t at : std::set<size_t>{0, size / 2, size - 1}) {
            EXPECT_EQ(p[at], 0) << at;
            p[at] = 0xA5;
            EXPECT_EQ(p[at], 0xA5);
        }
    }
    EXPECT_EQ(Plat_Memory_Reserve(0), nullptr);
}

TEST_F(PlatFiles, WholeWritesReplaceOrLeaveTheOldFile) {
    ASSERT_EQ(Plat_Dir_Create("Save"), 1);
    const std::string first(1000, 'a');
    ASSERT_EQ(Plat_File_WriteWhole("save\\orv3.sv0", first.data(), first.size()), 1);
    EXPECT_EQ(ReadFile(game_ / "Save" / "orv3.sv0"), first);

    size_t size = 0;
    void* data = Plat_File_ReadWhole("SAVE\\ORV3.SV0", 1000, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 1000u);
    EXPECT_EQ(std::memcmp(data, first.data(), size), 0);
    Plat_Free(data);
    EXPECT_EQ(Plat_File_ReadWhole("save\\orv3.sv0", 999, &size), nullptr);  // larger than allowed
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(Plat_File_ReadWhole("save\\none", 10, &size), nullptr);

    // A write that cannot complete (here: the file size limit, which without the platform's own
    // handling would end the process by a signal) leaves the old file whole and no temporary
    // file behind. Run in a child process, whose limit does not reach the tests.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        struct rlimit small;
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 100;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
        const std::string second(5000, 'b');
        _exit(Plat_File_WriteWhole("save\\orv3.sv0", second.data(), second.size()) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_EQ(ReadFile(game_ / "Save" / "orv3.sv0"), first);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(game_ / "Save")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    // No folder, or a folder in the way: refused, nothing made.
    EXPECT_EQ(Plat_File_WriteWhole("nofolder\\x.bin", "x", 1), 0);
    EXPECT_EQ(Plat_File_WriteWhole("save", "x", 1), 0);
    EXPECT_EQ(Plat_File_WriteWhole("save\\y.bin", nullptr, 1), 0);
    EXPECT_EQ(Plat_File_WriteWhole("save\\empty.bin", nullptr, 0), 1);
    EXPECT_EQ(Plat_File_SizeOf("save\\empty.bin"), 0);
}

TEST_F(PlatFiles, WhatIsNotARegularFileIsRefusedAtOnce) {
    // A named pipe with no writer would hold an open for reading for ever, one with no reader an
    // open for writing. Checked in a child process that a guard alarm ends should it hang.
    ASSERT_EQ(Plat_Dir_Create("save"), 1);
    ASSERT_EQ(mkfifo((game_ / "save" / "orv3.sv1").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((game_ / "save" / "Sinario.dll").c_str(), 0644), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);
        int bad = 0;
        for (int32_t mode : {PLAT_OPEN_READ, PLAT_OPEN_WRITE_CREATE, PLAT_OPEN_WRITE_TRUNCATE}) {
            if (Plat_File_Open("save\\orv3.sv1", mode) != -1) bad |= 1;
        }
        size_t size = 0;
        if (Plat_File_ReadWhole("save\\orv3.sv1", 100, &size) != nullptr) bad |= 2;
        if (Plat_File_SizeOf("save\\orv3.sv1") != -1) bad |= 4;
        if (Plat_File_WriteWhole("save\\Sinario.dll", "x", 1) != 0) bad |= 8;
        if (Plat_File_WriteNew("save\\Sinario.dll", "x", 1) != 0) bad |= 16;
        _exit(bad);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "hung or died: signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st;
    ASSERT_EQ(lstat((game_ / "save" / "Sinario.dll").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was
}

TEST_F(PlatFiles, NewFilesRenamesAndTheHook) {
    ASSERT_EQ(Plat_Dir_Create("save"), 1);
    ASSERT_EQ(Plat_File_WriteNew("save\\a.tmp", "abc", 3), 1);
    ASSERT_EQ(Plat_File_WriteNew("save\\a.tmp", "de", 2), 1);  // replaces
    EXPECT_EQ(ReadFile(game_ / "save" / "a.tmp"), "de");
    WriteFile(game_ / "save" / "b", "old");
    EXPECT_EQ(Plat_File_Rename("save\\a.tmp", "save\\b", 0), 0);  // would replace
    EXPECT_EQ(ReadFile(game_ / "save" / "b"), "old");
    EXPECT_EQ(Plat_File_Rename("save\\a.tmp", "save\\b", 1), 1);
    EXPECT_EQ(ReadFile(game_ / "save" / "b"), "de");
    EXPECT_FALSE(fs::exists(game_ / "save" / "a.tmp"));
    EXPECT_EQ(Plat_File_Rename("save\\none", "save\\c", 1), 0);

    // Every disk-changing step passes the hook; a refused one fails the call and leaves the old
    // file and no temporary file.
    static std::vector<int32_t> seen;
    static int32_t refuse = -1;
    Plat_File_Hook_Set([](int32_t op, const char*) {
        seen.push_back(op);
        return op == refuse ? ENOSPC : 0;
    });
    ASSERT_EQ(Plat_File_WriteWhole("save\\b", "fgh", 3), 1);
    const std::vector<int32_t> steps = seen;
    EXPECT_EQ(steps, (std::vector<int32_t>{PLAT_FOP_OPEN_WRITE, PLAT_FOP_WRITE, PLAT_FOP_FLUSH,
                                           PLAT_FOP_CLOSE, PLAT_FOP_RENAME}));
    for (int32_t op : steps) {
        refuse = op;
        EXPECT_EQ(Plat_File_WriteWhole("save\\b", "ijk", 3), 0) << op;
        EXPECT_EQ(errno, ENOSPC) << op;
        EXPECT_EQ(ReadFile(game_ / "save" / "b"), "fgh") << op;
        EXPECT_FALSE(fs::exists(game_ / "save" / "b.tmp")) << op;
    }
    refuse = PLAT_FOP_MKDIR;
    EXPECT_EQ(Plat_Dir_Create("save\\deeper"), 0);
    EXPECT_EQ(Plat_Dir_Create("save"), 1);  // nothing to make
    refuse = PLAT_FOP_DELETE;
    EXPECT_EQ(Plat_File_Delete("save\\b"), 0);
    EXPECT_TRUE(fs::exists(game_ / "save" / "b"));
    Plat_File_Hook_Set(nullptr);
}

TEST_F(PlatFiles, TheSaveFolderLiesInTheDataFolderWhenOneIsSet) {
    const fs::path data = root_ / "share" / "orenvash3";
    Plat_DataDir_Set(data.c_str());
    EXPECT_EQ(Resolve("save\\orv3.sv0"), data.string() + "/save/orv3.sv0");
    ASSERT_EQ(Plat_Dir_Create("Save"), 1);  // made on first use, with the folders above it
    EXPECT_TRUE(fs::is_directory(data / "Save"));
    EXPECT_EQ(Resolve("save\\orv3.sv0"), data.string() + "/Save/orv3.sv0");
    EXPECT_EQ(Resolve("\\SAVE\\Sinario.dll"), data.string() + "/Save/Sinario.dll");
    // Only the save folder moves.
    EXPECT_EQ(Resolve("twus1\\siro.dat"), game_.string() + "/twus1/siro.dat");
    EXPECT_EQ(Resolve("saves\\x"), game_.string() + "/saves/x");
    EXPECT_EQ(Resolve("map\\save\\x"), game_.string() + "/map/save/x");
    ASSERT_EQ(Plat_File_WriteWhole("save\\orv3.sv0", "x", 1), 1);
    EXPECT_TRUE(fs::exists(data / "Save" / "orv3.sv0"));
    EXPECT_FALSE(fs::exists(game_ / "save"));
    Plat_DataDir_Set(nullptr);
    EXPECT_EQ(Resolve("save\\orv3.sv0"), game_.string() + "/save/orv3.sv0");

    // The user's folder: $XDG_DATA_HOME when absolute, else ~/.local/share.
    const auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> xdg = env("XDG_DATA_HOME"), home = env("HOME");
    char out[4096];
    setenv("XDG_DATA_HOME", "/x/share/", 1);
    setenv("HOME", "/h", 1);
    ASSERT_EQ(Plat_DataDir_UserDefault(out, sizeof out), 1);
    EXPECT_STREQ(out, "/x/share/orenvash3");
    setenv("XDG_DATA_HOME", "relative", 1);
    ASSERT_EQ(Plat_DataDir_UserDefault(out, sizeof out), 1);
    EXPECT_STREQ(out, "/h/.local/share/orenvash3");
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(Plat_DataDir_UserDefault(out, sizeof out), 1);
    EXPECT_STREQ(out, "/h/.local/share/orenvash3");
    unsetenv("HOME");
    EXPECT_EQ(Plat_DataDir_UserDefault(out, sizeof out), 0);
    char tiny[8];
    setenv("HOME", "/h", 1);
    EXPECT_EQ(Plat_DataDir_UserDefault(tiny, sizeof tiny), 0);
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (home) setenv("HOME", home->c_str(), 1); else unsetenv("HOME");
}

TEST(PlatSjis, ConvertsBothWaysAndReportsWhatDoesNotFit) {
    const char* sjis = "表示ｱA";  // compiled as Shift-JIS
    const std::string utf8 = U8(u8"表示ｱA");
    char out[64];
    EXPECT_EQ(Plat_Sjis_ToUtf8(sjis, -1, out, sizeof out), static_cast<int32_t>(utf8.size()));
    EXPECT_EQ(std::string(out), utf8);
    EXPECT_EQ(Plat_Sjis_ToUtf8(sjis, 2, out, sizeof out), 3);  // one character only
    char back[64];
    EXPECT_EQ(Plat_Utf8_ToSjis(utf8.c_str(), -1, back, sizeof back),
              static_cast<int32_t>(std::strlen(sjis)));
    EXPECT_STREQ(back, sjis);

    char tiny[4];
    EXPECT_EQ(Plat_Sjis_ToUtf8(sjis, -1, tiny, sizeof tiny), -1);
    EXPECT_EQ(std::string(tiny), U8(u8"表"));  // what did fit, terminated
    EXPECT_EQ(Plat_Sjis_ToUtf8(nullptr, -1, out, sizeof out), -1);
    EXPECT_EQ(Plat_Sjis_ToUtf8(sjis, -1, nullptr, 0), -1);
}

}  // namespace
