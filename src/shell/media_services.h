// What the pictures, text, wipe and sounds use of other subsystems.
#pragma once

#include <cstddef>
#include <cstdint>

// The command menus' state block lives with the command subsystem.
#include "command/command_work.h"
