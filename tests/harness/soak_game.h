// Long headless games through the real main loop and frame handlers, for the soak program and
// the short soak of the tests: a new game of a scenario with a given seed, played for a number of
// years with no player (every clan the computer's) or with a passive player until the game ends.
// After every turn the consistency oracle, the roster checks and the sound-world limits find the
// world sound and the game reported nothing; every fifth year (by default) the game is saved to a
// slot of the run's own game folder and loaded again, and every saved world record must come back
// byte for byte. A turn that has not ended after 200,000 frames is a stall. The first failure ends
// the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness/world_tally.h"

namespace harness {

struct SoakOptions {
    int scenario = 1;          // 1 or 2
    uint32_t seed = 20261213u;
    int years = 3;             // game years to play (a passive game stops earlier when it ends)
    bool passive = false;      // false: no player; true: a passive player
    int saveEvery = 5;         // years between the save-and-load checks (0: none)
    uint8_t saveSlot = 7;
    // Frames a turn may take. A frame is 32 ms of game time and each news line of the update
    // phase holds the game for 2000 ms: a turn with a few hundred of them (the naval defeats of
    // every sea area, a burst of wars ended between coalition members) runs past 20,000 frames,
    // about eleven minutes, without being stuck.
    int stallFrames = 200000;
    std::FILE* out = nullptr;  // the yearly lines (null: none)
    bool keepGoing = false;    // what the checks of a turn find is printed and the game plays on
                               // (the run still fails at its end); a stall or a failed load ends it
    bool savePoints = false;   // with a passive player: at every point where the system menu
                               // offers saving (the start of each of his command phases), the
                               // game is saved and loaded back through the menu (see
                               // SystemMenu_SaveLoad_Check) into saveSlot, and plays on
};

// One game year's line.
struct SoakYear {
    int year = 0;
    int clans = 0;
    std::vector<int> largest;  // the five largest clans' castles
    int generals = 0;
    int handsChanged = 0, fieldBattles = 0, sieges = 0, treatiesMade = 0, treatiesBroken = 0, clansFallen = 0;
    double rssMiB = 0;
    double heapMiB = 0;  // the allocator's blocks in use (Heap_InUse_MiB)
    // The castle-holding clans that began no battle (a field battle or a siege, as the attacker)
    // in the last ten years (in the first ten, since the game began), and the castles of the
    // largest of them.
    int idleClans = 0, idleLargest = 0;
    int siegeForts = 0;  // the siege forts standing at the year's end
    CommandCounts commands{};  // the commands the computer clans gave in the year, by kind
};

struct SoakResult {
    bool ok = false;
    std::string failure;       // what ended the run (turn, seed and the report), empty when ok
    int turns = 0;             // turns played
    std::vector<SoakYear> years;
    bool gameEnded = false;    // the game reached an ending
    int endYear = 0;           // the year of the ending
    int endingKind = -1;       // AppState subStep once the ending began
    int endingHantei = -1;     // the judgement's code that started it
    bool backAtTitle = false;  // the ending screens led back to the title menu
    double seconds = 0;        // wall time of the turns
    double slowestFrameMs = 0; // the longest frame of a computer turn (CPU time, see Frame_CpuMs)
    int slowestTurn = 0;
    int longestTurnFrames = 0; // the frames of the longest turn played (at most stallFrames)
    int longestTurn = 0;
    double peakMiB = 0;        // the process's peak resident memory
    int halfYear = 0;          // the year a clan first held half of the realm's castles (0: never)
    int startGenerals = 0;
    int saveChecks = 0;        // save-and-load checks passed
    int savePointChecks = 0;   // saves and loads through the system menu passed
    int findings = 0;          // turns whose checks found something (with keepGoing)
    int planningMisses = 0;    // computer planning that found no objective or staging castle
    CommandCounts commands{};  // the commands the computer clans gave in the game, by kind
    uint32_t battles = 0;      // battles closed
    uint64_t soldiersLost = 0; // soldiers the generals' units lost in them
    uint64_t soldiersTaken = 0; // soldiers the aftermath took from the generals for it
};

// Plays the game described. The built game folder is linked into a folder of the run's own.
SoakResult Soak_Run(const SoakOptions& o);

// A computer clan's planning that found no objective or staging castle for a slot reports it and
// changes nothing: the game goes on as the rules say, so a sound world may report it. The soak
// counts these reports apart; every other report is a finding.
bool Report_IsPlanningMiss(const std::string& report);

// The turn (counted from 1) each clan last began a battle as the attacker; 0 while it has begun
// none since the game began.
struct AttackWatch {
    int last[CLAN_COUNT] = {};
    // A battle the clan began at the turn (255, a group's battle, counts for no clan).
    void Battle(uint8_t attacker, int turn);
    // The castle-holding clans that began no battle in the `window` turns that end with `turn`
    // (nor before, while the game is younger), and the castles of the largest of them.
    void Idle(int turn, int window, int* clans, int* largest) const;
};

// The year's line as the soak prints it.
std::string SoakYear_Line(const SoakYear& y);
// The game by decades of ten year lines (a last shorter one as it stands), to set two games side
// by side: per decade the clans left and the largest clan's castles at its end, the castles that
// changed hands, the field battles, sieges and treaties made and broken in it, the clans without
// an attack in ten years at its end and the computer clans' commands by family; then the
// commands by kind (each kind given in the game, and every ordinary kind), a row a kind with a
// column a decade. Every line begins "decade".
std::vector<std::string> Soak_Decade_Table(const std::vector<SoakYear>& years);

// Starts the game in its folder and plays a new game of the scenario whose title-menu row is at
// titleY as the first clan of the start list, up to the first frame of its first update phase.
// With `choose`, the clan it names once the scenario is read: the player picks its main
// castle's province on the start list's map, then its row. False, with what went wrong in
// *why, when it does not get there.
bool Game_New(const std::string& gameDir, int32_t titleY, std::string* why,
              const std::function<uint8_t()>& choose = nullptr);
// The clan of the start list with the largest yield (the lowest number among equals).
uint8_t StartList_Strongest_Clan();
// The title-menu row of a scenario (1 or 2).
int32_t Scenario_TitleY(int scenario);

// A field of /proc/self/status in MiB (VmRSS: resident now; VmHWM: the peak so far).
double Process_Status_MiB(const char* field);
// What the allocator has handed out and not had back, in MiB: the live blocks, without the free
// ones it keeps for later (which the resident figure counts).
double Heap_InUse_MiB();
// The CPU time of the calling thread in milliseconds (the machine may be busy with other work:
// the wall time of a frame says little).
double Thread_CpuMs();
// The CPU time of one frame from the thread's CPU time and the wall time it took: the lesser of
// the two. One thread cannot use more CPU time than the wall time that passed, yet on a virtual
// machine under load the thread clock now and then leaps about 100 ms at once while the wall clock
// moves on by microseconds; such a leap is the machine's, not the frame's. When the host holds the
// whole machine still for a while both clocks move on alike, and that cannot be told from work.
double Frame_CpuMs(double cpuMs, double wallMs);

// Saves the running game into the slot as the system menu does: a load resumes where the game
// stands now. 1 saved.
int Game_SaveHere(uint8_t slot);

// Saves into the slot, loads it back and compares every saved world record with what it was
// before the load. Empty when all came back; else what differed (or why it failed).
std::vector<std::string> Save_Load_Check(uint8_t slot);

// True at a point where the system menu offers saving: the player's own turn in a command
// phase, no computer clan's action shown, no screen open, no scene change pending.
bool SystemMenu_SavePoint(uint8_t player);
// At such a point, as the player does it with the mouse: the system menu's save item and Yes,
// the slot on the save screen and Yes, Yes to go on playing; then the menu's load item and Yes,
// the slot on the load screen and Yes. Empty when the game is back in the same phase, his turn
// again, with every saved world record as it was before the menu opened; else what differed or
// where the way stopped.
std::vector<std::string> SystemMenu_SaveLoad_Check(uint8_t slot);

}  // namespace harness
