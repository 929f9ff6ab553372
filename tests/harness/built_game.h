// A game folder of a test's own that leads to the game folder the build made: one symbolic link
// per entry of the built folder, the save folder left out, so that whatever the game writes at
// start-up (the save folder, the slot index) stays the test's and the build's folder is never
// written. The test's screenshots go to the test output folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "harness/driver.h"

namespace harness {

// 1 when the built game folder holds every file named (relative, '/' separated).
inline bool BuiltGame_Has(std::initializer_list<const char*> files)
{
    const std::filesystem::path built = ORV3_GAME_DIR;
    for (const char* f : files) {
        if (!std::filesystem::exists(built / f)) return false;
    }
    return true;
}

// Makes the linked folder "orv3_<tag>_<pid>" in the temporary folder (emptied first) and returns
// it.
inline std::filesystem::path BuiltGame_Link(const std::string& tag)
{
    namespace fs = std::filesystem;
    const fs::path built = ORV3_GAME_DIR;
    const fs::path dir =
        fs::temp_directory_path() / ("orv3_" + tag + "_" + std::to_string((long)getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (name == "Save" || name == "save") continue;
        fs::create_symlink(entry.path(), dir / name);
    }
    return dir;
}

// The folder for the screenshots of `group` (made when missing): ORV3_TEST_OUT/group, or a
// folder in the temporary folder when the variable is not set.
inline std::filesystem::path Shots_Folder(const std::string& group)
{
    const char* base = std::getenv("ORV3_TEST_OUT");
    std::filesystem::path out =
        base ? std::filesystem::path(base) : std::filesystem::temp_directory_path() / "orv3-test-out";
    out /= group;
    std::filesystem::create_directories(out);
    return out;
}

// Runs frames of the started game until `done` holds; false when it does not within `limit`
// frames or the game ends first.
inline bool Frames_Until(const std::function<bool()>& done, int limit = 400)
{
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (!Driver_Frame()) return done();
    }
    return done();
}

}  // namespace harness
