// orv3_headless SCRIPT OUTDIR [GAMEDIR]: runs the game headless by a script (see driver.h) and
// writes the screenshots it asks for into OUTDIR.
#include <cstdio>
#include <string>

#include "harness/driver.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SCRIPT OUTDIR [GAMEDIR]\n", argv[0]);
        return 2;
    }
    harness::Script script;
    std::string error;
    if (!harness::Script_Load(argv[1], &script, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 2;
    }
    const harness::RunResult r =
        harness::Driver_Run(script, argv[2], argc == 4 ? std::string(argv[3]) : std::string());
    if (!r.started) {
        std::printf("the game did not start (exit code %d)\n", r.exitCode);
        return 1;
    }
    std::printf("%d frames run%s, exit code %d\n", r.framesRun,
                r.ended ? " (the game ended)" : "", r.exitCode);
    for (const std::string& s : r.shots) std::printf("wrote %s\n", s.c_str());
    for (const std::string& s : r.reports) std::printf("report: %s\n", s.c_str());
    return 0;
}
