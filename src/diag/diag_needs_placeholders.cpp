// Stand-in for what the diagnostics read from a subsystem not built yet: the war-plan work list
// (owned by the computer clans' armament and war plans). It stays empty until its owner lands.
#include "diag/senryaku_plan.h"

__attribute__((weak)) SenryakuPlan g_SenryakuPlan[SENRYAKUPLAN_COUNT] = {
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
    {-1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {0, 0}, 0.0},
};

