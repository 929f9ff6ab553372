// SysData: the system block (sys.dat, 360 bytes): the calendar and the world-wide state.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SysData {
    uint16_t year;           // +0   western year; 0 = no game loaded
    uint8_t gengou;          // +2   era index
    uint8_t gengouYear;      // +3   1 = 元年
    uint8_t turn;            // +4   0..5; turn 4 is the harvest turn
    uint8_t pad5;            // +5
    uint16_t endYear;        // +6
    uint8_t haou[10];        // +8   per region slot: 1 while it has a hegemon
    uint8_t haouTurns[10];   // +18  255 inactive
    uint8_t victoryAim;      // +28
    uint8_t houimouTurns;    // +29
    uint8_t bakufuTurns;     // +30  0..100
    uint8_t pad31;           // +31
    uint8_t endTurn;         // +32
    uint8_t teppouDenrai;    // +33  1 once guns have arrived
    uint8_t pad34[108];      // +34
    uint8_t planMode;        // +142 planning mode of the computer clans 0..2, only raised
    uint8_t pad143;          // +143
    uint32_t planThreshold1; // +144 yields that raise the planning mode, rolled once a game
    uint32_t planThreshold2; // +148
    uint8_t allianceLeader[102];   // +152 per clan: its alliance leader, itself when none
    uint8_t noAllianceLeader[102]; // +254 per clan: 1 when it has no alliance leader
    uint8_t chouteiUsed;     // +356
    uint8_t pad357[3];       // +357
};
#pragma pack(pop)

static_assert(sizeof(SysData) == 360, "SysData is a 360-byte block");
static_assert(offsetof(SysData, gengou) == 2);
static_assert(offsetof(SysData, gengouYear) == 3);
static_assert(offsetof(SysData, turn) == 4);
static_assert(offsetof(SysData, endYear) == 6);
static_assert(offsetof(SysData, haou) == 8);
static_assert(offsetof(SysData, haouTurns) == 18);
static_assert(offsetof(SysData, victoryAim) == 28);
static_assert(offsetof(SysData, houimouTurns) == 29);
static_assert(offsetof(SysData, bakufuTurns) == 30);
static_assert(offsetof(SysData, endTurn) == 32);
static_assert(offsetof(SysData, teppouDenrai) == 33);
static_assert(offsetof(SysData, planMode) == 142);
static_assert(offsetof(SysData, planThreshold1) == 144);
static_assert(offsetof(SysData, planThreshold2) == 148);
static_assert(offsetof(SysData, allianceLeader) == 152);
static_assert(offsetof(SysData, noAllianceLeader) == 254);
static_assert(offsetof(SysData, chouteiUsed) == 356);
