// The armament phase's screens.
#pragma once

// The per-frame entry of the armament screen.
void Gunbi_Screen_Frame();
