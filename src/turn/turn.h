// The turn cycle: the per-frame turn driver of the command and battle phases (turn_driver.h),
// the update phase's step machine (koushin.h), the phase-close work (phase_close.h), the
// judgement phase (hantei.h), and the update steps of the castle economy, the clans' upkeep
// and the naval battles.
#pragma once

#include <cstdint>

#include "turn/castle_economy.h"
#include "turn/clan_upkeep.h"
#include "turn/hantei.h"
#include "turn/koushin.h"
#include "turn/naval_battle.h"
#include "turn/turn_driver.h"
