// The command log: one developer text file per clan ("Dpmf\<house name>.TXT") to which each
// call appends one piece of an entry: the turn header (kind 0), the stages of a command
// (kinds 1..78) or a whole section of the computer clans' war planning (kinds 100..111).
// Nothing in the game calls it; the folder is never made.
//
// Every record number a line prints is checked first: -1, 255 or a number outside its table
// prints -1 with an empty name and reads nothing.
#pragma once

#include <cstdint>

// CommandLogStage
enum : int16_t {
    CLOG_ENTER = 0,
    CLOG_DETAILS = 1,
    CLOG_DONE = 2,
    CLOG_RESULTS = 4,
};

// Appends the piece of the entry that the kind and the stage select to the clan's file.
// Kinds below 0, 79..99 and above 111 write nothing (the file is still opened, and created in
// an existing folder). Returns 1 when the file was opened and every byte written, else 0 (a
// clan outside 0..101 opens nothing).
int CommandLog_Write(int8_t clan, int16_t kind, int16_t stage);

// The game path of the clan's log into out (room for 40 bytes): "Dpmf\" + the house name +
// ".TXT". The house name is used only when, converted whole to UTF-8, it is not empty and holds
// no "\", "/", ".." and no control character; otherwise "clan" and the two-digit clan number.
// Returns 1, or 0 for a clan outside 0..101.
int CommandLog_Path_Get(uint8_t clan, char* out);
