// worldbuild: compiles data/world into the scenario folders twus1\ and twus2\.
//
//   worldbuild <data/world> <game folder> [<geometry folder>]
//
// Prints a short report per scenario. Exits 1, writing nothing, when a source breaks a rule;
// every broken rule is printed as "file:row: rule: detail".
#include <cstdio>
#include <memory>
#include <string>

#include "wb.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: worldbuild <data/world> <game folder> [<geometry folder>]\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string game = argv[2];
    std::unique_ptr<wb::World> worlds[2] = {std::make_unique<wb::World>(), std::make_unique<wb::World>()};
    bool ok = true;
    for (int n = 1; n <= 2; ++n) {
        wb::World* w = worlds[n - 1].get();
        wb::Diag diag;
        wb::World_Clear(w);
        wb::Geo_Load(source, w, &diag);
        wb::People_Load(source, n, w, &diag);
        wb::World_Finish(w, &diag);
        for (const std::string& note : diag.notes) std::printf("worldbuild: note: %s\n", note.c_str());
        for (const std::string& e : diag.errors) std::fprintf(stderr, "worldbuild: error: %s\n", e.c_str());
        if (!diag.Ok()) {
            ok = false;
            continue;
        }
        if (!w->peoplePresent)
            std::printf("worldbuild: scenario %d: no people sources in s%d/ yet; writing a world without clans\n", n, n);
        std::printf("worldbuild: %s\n", wb::World_Report(*w).c_str());
    }
    if (!ok) {
        std::fprintf(stderr, "worldbuild: the sources break the rules above; nothing written\n");
        return 1;
    }
    for (int n = 1; n <= 2; ++n) {
        std::string error;
        if (!wb::World_Write(*worlds[n - 1], game + "/twus" + std::to_string(n), &error)) {
            std::fprintf(stderr, "worldbuild: error: %s\n", error.c_str());
            return 1;
        }
    }
    if (argc > 3) {
        std::string error;
        if (!wb::Geometry_Write(*worlds[0], argv[3], &error)) {
            std::fprintf(stderr, "worldbuild: error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
