// Loading a scenario folder ("twus1\" for scenario 1, "twus2\" for scenario 2) into the
// world tables, and the two schedules.
//
// Each file is a plain array of records without a header. A folder is taken only when
// every file is present with exactly the size its record count gives:
//   sys.dat 1 x 360, kuni.dat 65 x 56, siro.dat 600 x 272, daimyouk.dat 102 x 4020,
//   bushog.dat 1000 x 144, busho.dat 3000 x 192, kans.dat 96 x 28, suiiki.dat 24 x 115;
//   kaisr.dat and kaibs.dat: whole records of 32 and 20 bytes, at most 200 and 100 (a
//   partial record at the end is not read).
// Every file is read into a scratch buffer first and every record number in it is checked
// (WorldTables_Check); the tables change only when all passed.
// Nothing is ever written into a scenario folder.
#pragma once

#include <cstdint>

// The folder of a scenario number: 1 "twus1\", 3..5 "twus3\".."twus5\", any other "twus2\".
const char* Scenario_Folder_Get(int scenario);

// Reads every file of the scenario's folder and, when all passed, clears the world tables
// (GameTables_Clear) and fills them, reads the schedules and sets AppState `scenario`,
// `kaisrActive` and `kaibsActive`. Returns 1, or 0 with the reason (naming the file) in
// Scenario_Load_Error(), every table and AppState then left as they were.
int Scenario_Folder_Load(int scenario);

// Reads the scenario's two schedule files into Kaisr and Kaibs and sets the two active
// counts (records whose `year` is not 0). Records behind a file's count keep what they
// held. Returns 1, or 0 with the reason in Scenario_Load_Error() (nothing changed).
int Scenario_Kai_Load(int scenario);

// The reason of the last refusal ("" after a good load).
const char* Scenario_Load_Error();

// The scenario of a pending scene code: 1 for code 1, 2 for any other code.
int Scenario_FromSceneCode(uint8_t code);

// The scene action of the scenario choice: loads the scenario of the pending scene code
// (1: scenario 1, any other: scenario 2) and enters the start-clan screen. Returns 1; 0
// when the folder was refused (a message box names the file; the title menu stays) or a
// picture failed to load (the window is destroyed, as every picture failure does).
int ScenarioList_Enter();

// ---- schedules ----------------------------------------------------------------
// The index of the next castle change of the castle: the last of its records among the
// counted ones, stepped back by `changesPending`. -1 when none is pending, when the castle
// has no record, or when the pending count does not lead to a record of that castle
// (inconsistent data is never followed outside the castle's own records).
int Kaisr_NextIndex_Get(int16_t castle);
// The same for a general's renames (`renamesPending`).
int Kaibs_NextIndex_Get(int16_t general);

// Applies castle change `index` to its castle: copies the name, raises every raise field
// whose value is not its keep value and is greater than the castle's (unsigned compares,
// signed for `minato`), and lowers `changesPending` by one (255 after the last).
// Returns 1, or 0 for an index or castle out of range (nothing changed).
int Kaisr_Apply(int index);
// Applies rename `index`: copies both names and lowers `renamesPending`.
int Kaibs_Apply(int index);
