// The diplomacy phase's screens.
#pragma once

// The per-frame draw of the diplomacy phase: command screen, proposal or news.
void Gaikou_Screen_Draw();
