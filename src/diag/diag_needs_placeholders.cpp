// Stand-ins for what the diagnostics read from subsystems not built yet: the armament costs
// (owned by the armament and stratagem phase) and the war-plan work list (owned by the
// computer clans' armament and war plans). Each gives 0 / stays empty until its owner lands.
#include "diag/diag_needs.h"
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

__attribute__((weak)) int16_t Gunbi_TeppouCost_Get() { return 0; }
__attribute__((weak)) int16_t Gunbi_ChuuryuuCost_Get() { return 0; }
__attribute__((weak)) int16_t Gunbi_ChikujouCost_Get() { return 0; }
__attribute__((weak)) int32_t Gunbi_FushinCost_Get() { return 0; }
__attribute__((weak)) int16_t Gunbi_HaijouCost_Get(int16_t, int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_KonranCost_Get(int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_NaiouShinkiCost_Get(int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_NaiouYoteiCost_Get(int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_ChouryakuSamuraiCost_Get(int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_ChouryakuJoushuCost_Get(int16_t) { return 0; }
__attribute__((weak)) int16_t Bouryaku_FuonkaCost_Get(uint8_t) { return 0; }
