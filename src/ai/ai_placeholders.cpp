// Stand-ins for the computer clans' turns until they are written: every computer turn ends at
// once and changes nothing. Each is weak: the real function replaces it.
#include "ai/ai.h"
#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_senryaku_calls.h"

__attribute__((weak)) int Gunbi_Ai_Run(uint8_t) { return 1; }
__attribute__((weak)) void Daimyouke_NaiouList_Compact(uint8_t) {}
__attribute__((weak)) void Busho_TeppouLimit_ApplyAll() {}

// The objective planners of the armament plans find nothing yet.

// Diplomacy turn pieces.

// Armament turn pieces.
__attribute__((weak)) int16_t Bouryaku_NaiouExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_SamuraiExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_JoushuExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_FuonkaExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Bouryaku_SiroExecutor_Find(uint8_t, uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int16_t Busho_SeijiExecutor_Find(uint8_t, uint8_t) { return -1; }
__attribute__((weak)) int ClanLists_ChiboBusho_Test(uint8_t) { return 0; }

// Strategy turn pieces.
