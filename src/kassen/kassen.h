// The field battle: the battle in progress and the per-frame entries the frame handlers call.
#pragma once

#include <cstdint>

// The battle in progress (zero-filled at each battle set-up, never saved): the fields that the
// frame dispatch and the surface restore read.
struct KassenState {
    uint8_t playerBattle;   // 1 while a battle that involves the player is pending or fought
    uint8_t playerDefends;  // 1 when the player defends
    uint8_t kassenKind;     // 1 field battle, 2 siege
    uint8_t width;          // the battlefield's width class
    uint8_t terrain;
    uint8_t weather;
    int16_t castle;         // the castle fought over (set at battle set-up)
};

extern KassenState g_KassenState;

// Phase 20: one step a frame of loading the battle sounds.
void Kassen_Sounds_Load();
// One frame of an automatic field battle between computer clans.
void Kassen_Auto_Frame();
// The player's field battle: the per-frame draw and the step machine.
void Kassen_Screen_Draw();
void Kassen_SubState_Run();
// Loads the battlefield pictures. 1 done, 0 failed.
int Kassen_Sprites_Load(uint8_t width, uint8_t terrain, uint8_t weather);
// The naval defeats of the update phase's sea area (the defeat lists of CommandWork), shown one
// after another on the status line: 1 when none is left to show, 0 while one is on screen.
int Kaisen_Defeat_Announce(uint8_t area);
