// Calls the world queries make into subsystems that are not written yet. Each has a weak
// stand-in in query_placeholders.cpp; the owner's real definition replaces it at link time.
#pragma once

#include <cstdint>

// The roster calls the queries make (Busho_AtGroupSiro_Test, Busho_Masterless_Make).
#include "tables/roster_upkeep.h"
