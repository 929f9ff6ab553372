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
#include <string>

namespace {

namespace fs = std::filesystem;

pid_t Spawn(const fs::path& binary, const fs::path& cwd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The player's data folder (the saves) is the test's, never the user's.
        setenv("XDG_DATA_HOME", (cwd / "data").c_str(), 1);
        // The libraries' own start-up allocations are not the game's leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        execl(binary.c_str(), binary.c_str(), (char*)nullptr);
        _exit(121);
    }
    return pid;
}

// Waits for the process to end, at most `limitMs` (a guard against a hang, not a speed test).
// Returns its wait status, or -1 when it is still running.
int Reap(pid_t pid, int limitMs)
{
    for (int waited = 0; waited <= limitMs; waited += 20) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0) return -2;
        usleep(20 * 1000);
    }
    return -1;
}

TEST(Process, ASecondCopyEndsAtOnceAndTheFirstQuitsWithZero)
{
    const fs::path binary = fs::path(ORV3_GAME_DIR) / "orenvash3";
    if (!fs::exists(binary)) GTEST_SKIP() << "the game is not built: " << binary;
    const fs::path dir = fs::temp_directory_path() / ("orv3_process_" + std::to_string(getpid()));
    fs::create_directories(dir);

    const pid_t first = Spawn(binary, dir);
    ASSERT_GT(first, 0);
    // Give it time to take the lock and open its window.
    int status = Reap(first, 3000);
    if (status != -1) {
        fs::remove_all(dir);
        // It ended by itself: either another copy already runs on this machine, or it failed.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_EQ(WEXITSTATUS(status), 0);
        GTEST_SKIP() << "another copy of the game runs on this machine";
    }

    const pid_t second = Spawn(binary, dir);
    ASSERT_GT(second, 0);
    status = Reap(second, 20000);
    if (status == -1) kill(second, SIGKILL), waitpid(second, nullptr, 0);
    EXPECT_NE(status, -1) << "the second copy did not end";
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(Reap(first, 0), -1) << "the first copy must still run";
    kill(first, SIGTERM);
    status = Reap(first, 20000);
    if (status == -1) kill(first, SIGKILL), waitpid(first, nullptr, 0);
    EXPECT_NE(status, -1) << "the first copy did not quit";
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fs::remove_all(dir);
}

}  // namespace
