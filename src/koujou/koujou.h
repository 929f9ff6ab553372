// The siege battle: the per-frame entries the frame handlers call.
#pragma once

// One frame of an automatic siege between computer clans.
void Koujou_Auto_Frame();
// The per-frame step machine and painter of the player's siege.
void Koujou_Step_Run();
