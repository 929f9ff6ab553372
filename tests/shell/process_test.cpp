// The real program as a process: a second copy started while the first runs ends at once with
// exit code 0, and the first ends with exit code 0 when asked to quit (SIGTERM, as a desktop
// session does). Runs the SDL build with SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

// (No <chrono> here: its literals do not survive the Shift-JIS execution character set.)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "harness/built_game.h"

namespace {

namespace fs = std::filesystem;

// Each copy runs in the test's own game folder (linked to the built one: a game without its files
// would end by itself) with the test's data folder and runtime folder (where the instance lock
// lives), so that no other copy of the game on this machine, nor another run of this test, takes
// part.
pid_t Spawn(const fs::path& binary, const fs::path& cwd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The player's data folder (the saves) is the test's, never the user's.
        setenv("XDG_DATA_HOME", (cwd / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (cwd / "run").c_str(), 1);
        // The libraries' own start-up allocations are not the game's leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        execl(binary.c_str(), binary.c_str(), (char*)nullptr);
        _exit(121);
    }
    return pid;
}

// Waits for the process to end, at most `limitMs` (a guard against a hang, not a speed test), or
// until `ready` holds. Returns its wait status, or -1 when it is still running.
int Reap(pid_t pid, int limitMs, const std::function<bool()>& ready = nullptr)
{
    for (int waited = 0; waited <= limitMs; waited += 20) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0) return -2;
        if (ready && ready()) return -1;
        if (waited < limitMs) usleep(20 * 1000);
    }
    return -1;
}

// 1 when the process holds a whole-file lock (the instance lock: the game takes no other). Read
// from the kernel's list, so that looking never takes the lock from under the game.
bool HoldsLock(pid_t pid)
{
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access;
        long owner = 0;
        if (words >> number >> kind >> mode >> access >> owner && kind == "FLOCK" && owner == pid) {
            return true;
        }
    }
    return false;
}

// 1 when the process has a handler of its own for SIGTERM (the signal then asks it to quit
// rather than killing it).
bool CatchesSigterm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// 1 once the copy holds the instance lock and has its SIGTERM handler in place: from then on a
// second copy must end and SIGTERM must quit it, however slowly the machine runs.
bool Ready(pid_t pid) { return HoldsLock(pid) && CatchesSigterm(pid); }

void Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The guards against a hang: long enough for a sanitizer build on a loaded machine.
constexpr int kGuardMs = 180 * 1000;

TEST(Process, ASecondCopyEndsAtOnceAndTheFirstQuitsWithZero)
{
    const fs::path binary = fs::path(ORV3_GAME_DIR) / "orenvash3";
    if (!fs::exists(binary)) GTEST_SKIP() << "the game is not built: " << binary;
    if (!harness::BuiltGame_Has({"twus1/sys.dat", "OP/OP_4a.bmp"})) {
        GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
    }
    const fs::path dir = harness::BuiltGame_Link("process");
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);

    const pid_t first = Spawn(binary, dir);
    ASSERT_GT(first, 0);
    const int started = Reap(first, kGuardMs, [first] { return Ready(first); });
    if (started != -1 || !Ready(first)) {
        if (started == -1) Stop(first);
        fs::remove_all(dir);
        FAIL() << "the first copy did not start (" << started << ")";
    }

    const pid_t second = Spawn(binary, dir);
    ASSERT_GT(second, 0);
    int status = Reap(second, kGuardMs);
    if (status == -1) Stop(second);
    EXPECT_NE(status, -1) << "the second copy did not end";
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(Reap(first, 0), -1) << "the first copy must still run";
    kill(first, SIGTERM);
    status = Reap(first, kGuardMs);
    if (status == -1) Stop(first);
    EXPECT_NE(status, -1) << "the first copy did not quit";
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fs::remove_all(dir);
}

}  // namespace
