// Stand-ins for what the strategy phase asks of the field battle and the siege until those are
// written. Each is weak: the real function replaces it.
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "tables/game_tables.h"
