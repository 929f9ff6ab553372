// Services of subsystems that are not written yet, as the pictures, text, wipe and sounds use
// them. Each is a stand-in (media_placeholders.cpp) until its own subsystem takes it over; the
// owner then moves the declaration into its header and deletes the stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

// The command menus' state block lives with the command subsystem.
#include "command/command_work.h"

// The strategic map: the colour of road `road` of the shown province's road list, for the road
// pixels of a province map picture. 1 with the colour in rgb (red, green, blue), 0 no such road.
int Map_Road_Colour(uint8_t road, uint8_t rgb[3]);

// The battle aftermath's roster link check, run first when the battle sounds load; it does
// nothing.
void Yoriki_Links_Check();
