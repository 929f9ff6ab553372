// The armament phase's screens.
#pragma once

// The per-frame entry of the armament screen.
void Gunbi_Screen_Frame();

#include <cstdint>

// The armament window's mouse: press, held move and release (selector 0), the step back and the
// list thumb's drag.
void Gunbi_Screen_Click(uint8_t selector, uint8_t unused);
void Gunbi_Screen_Back(uint8_t step, uint8_t list);
void Gunbi_ScrollThumb_Drag();
