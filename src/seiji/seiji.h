// The politics phase's screens.
#pragma once

// The per-frame draw of the politics command screen.
void Seiji_Screen_Draw();
