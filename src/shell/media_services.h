// Services of subsystems that are not written yet, as the pictures, text, wipe and sounds use
// them. Each is a stand-in (media_placeholders.cpp) until its own subsystem takes it over; the
// owner then moves the declaration into its header and deletes the stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

// The command menus' state block lives with the command subsystem.
#include "command/command_work.h"
