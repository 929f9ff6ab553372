// The siege battle: the per-frame entries the frame handlers call, its mouse handlers and the
// calls the scene actions make between a siege and its relief battle.
#pragma once

#include <cstdint>

// One frame of an automatic siege between computer clans.
void Koujou_Auto_Frame();
// The per-frame step machine and painter of the player's siege.
void Koujou_Step_Run();
// The siege screen's mouse handlers (phase 12).
void Koujou_Mouse_Move();
void Koujou_Mouse_LeftDown(int16_t x, int16_t y);
void Koujou_Mouse_LeftUp(int16_t x, int16_t y);
// Builds the siege fort of the side (0 side A, 1 side B) that won a relief battle.
void Koujou_Tsukejiro_Build(uint8_t side);
// Prepares side A's units; 1 when the interception is to be fought as a field battle, else 0.
int Koujou_Units_Prepare();
// Mode 1: closes up side B by dropping its routed and killed units.
void Kassen_Units_Compact(uint8_t mode);
// Sets up the relief battle of the siege in progress (mode 1: the player's relief army).
void Koujou_Gozume_Start(uint8_t mode);
