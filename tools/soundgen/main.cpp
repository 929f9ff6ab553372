// orv3_soundgen: writes the game's music and sound effects.
#include <cstdio>
#include <string>

#include "soundgen.h"

int main(int argc, char** argv) {
    std::string game_dir, preview_dir, only;
    // Options are read left to right; a flag given without its value, or any unknown word, falls
    // through to the usage message and exit code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) game_dir = argv[++i];
        else if (a == "--preview" && i + 1 < argc) preview_dir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--list") {
            // --list returns before anything is written, so any other options given with it have
            // no effect.
            for (const auto& p : soundgen::Pieces()) std::printf("%s\n", p.path);
            return 0;
        } else {
            std::fprintf(stderr, "usage: orv3_soundgen --game DIR [--preview DIR] [--only TEXT] | --list\n");
            return 2;
        }
    }
    if (game_dir.empty() && preview_dir.empty()) {
        std::fprintf(stderr, "orv3_soundgen: --game or --preview is required\n");
        return 2;
    }
    std::string error;
    // Game files are written before previews. A failure in either step ends with exit code 1 and
    // prints the message left in error.
    if (!game_dir.empty() && !soundgen::WriteAll(game_dir, only, &error)) {
        std::fprintf(stderr, "orv3_soundgen: %s\n", error.c_str());
        return 1;
    }
    if (!preview_dir.empty() && !soundgen::WritePreviews(preview_dir, only, &error)) {
        std::fprintf(stderr, "orv3_soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
