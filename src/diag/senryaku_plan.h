// The computer strategy's work list of objectives (not saved): seven entries for the acting
// computer clan. The computer clans' war planning fills it; the command log prints it.
#pragma once

#include <cstddef>
#include <cstdint>

struct SenryakuPlan {
    int16_t targetCastle;    // +0  -1 empty
    int16_t assemblyCastle;  // +2
    int16_t busho[12];       // +4
    int16_t count;           // +28
    uint8_t pad30[2];        // +30
    double geigekiHeishi;    // +32 迎撃兵士数, the expected defending soldiers
};
static_assert(sizeof(SenryakuPlan) == 40, "a war-plan entry is 40 bytes");
static_assert(offsetof(SenryakuPlan, count) == 28);
static_assert(offsetof(SenryakuPlan, geigekiHeishi) == 32);

enum : int { SENRYAKUPLAN_COUNT = 7 };
extern SenryakuPlan g_SenryakuPlan[SENRYAKUPLAN_COUNT];
