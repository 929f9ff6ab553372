// Weak stand-ins for calls into subsystems that are not written yet (see
// tables_placeholders.h). A real definition elsewhere takes precedence.
#include "tables/tables_placeholders.h"

