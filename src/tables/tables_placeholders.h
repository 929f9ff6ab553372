// Calls the scenario loader makes into subsystems that are not written yet. Each has a
// weak stand-in in tables_placeholders.cpp that does nothing; the owner's real definition
// replaces it at link time without further change here.
#pragma once

#include <cstdint>

// Turns five random gentry groups into clans 94..98 (the world events own it).
void Gouzoku_RandomClans_Create();
