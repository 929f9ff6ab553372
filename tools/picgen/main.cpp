// orv3_picgen: writes the game's interface pictures.
#include "sheet.h"

#include <cstdio>
#include <cstring>
#include <string>

// Reads the flags in one pass, each value flag taking the next argument. --list prints every sheet
// path and returns at once, without checking the other flags. An unknown flag, or a value flag
// given as the last argument, prints the usage line and exits with 2.
int main(int argc, char** argv) {
    std::string game_dir, ui_dir, only;
    bool copy_shared = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) game_dir = argv[++i];
        else if (a == "--ui" && i + 1 < argc) ui_dir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--copy-shared") copy_shared = true;
        else if (a == "--list") {
            for (const auto& s : picgen::AllSheets()) std::printf("%s\n", s.path.c_str());
            return 0;
        } else {
            std::fprintf(stderr,
                         "usage: orv3_picgen --game DIR --ui DIR [--copy-shared] [--only PATH] | --list\n");
            return 2;
        }
    }
    // --list has already returned inside the loop, so this check applies only to a real run, which
    // needs both directories.
    if (game_dir.empty() || ui_dir.empty()) {
        std::fprintf(stderr, "orv3_picgen: --game and --ui are required\n");
        return 2;
    }
    // Both faces are checked before anything is painted or written, so a missing font fails with
    // nothing written. The message is taken from a second Mincho lookup that fills `err`; the exit
    // code is 1 for run failures and 2 for usage errors.
    if (!artkit::Font::Get(artkit::Face::Mincho) || !artkit::Font::Get(artkit::Face::Gothic)) {
        std::string err;
        artkit::Font::Get(artkit::Face::Mincho, &err);
        std::fprintf(stderr, "orv3_picgen: %s\n", err.c_str());
        return 1;
    }
    std::string error;
    // `only` and `copy_shared` are passed on unchanged; an empty `only` is passed through as it
    // is.
    if (!picgen::WriteAll(game_dir, ui_dir, copy_shared, only, &error)) {
        std::fprintf(stderr, "orv3_picgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
