// Weak stand-ins for calls into subsystems that are not written yet (see
// query_placeholders.h). A real definition elsewhere takes precedence.
#include "tables/query_placeholders.h"

#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
