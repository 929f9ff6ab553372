// The double-click rule of the game's original system, shared by the backends: a left press
// that follows the previous one within the double-click time and within two pixels of it is a
// double click; the press after a double click starts over.
#pragma once

#include <cstdint>

struct ClickRule {
    uint8_t valid;       // a press has been seen
    uint8_t lastDouble;  // the last press was a double click
    uint32_t time;       // time of the last press, ms
    int32_t x;
    int32_t y;
};

// Classifies a left press at (x, y) and time `now`: 1 a double click, 0 a plain press.
// Updates the rule's memory. The time difference is taken modulo 2^32.
int ClickRule_Press(ClickRule* rule, uint32_t now, int32_t x, int32_t y, uint32_t doubleClickMs);
