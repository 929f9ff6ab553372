// Stand-ins for the computer clans until they are written: every computer turn ends at once
// and changes nothing.
#include "ai/ai.h"

int Seiji_AiPrep_Step() { return 1; }
void Seiji_Ai_Run(uint8_t) {}
int Gaikou_Ai_Run(uint8_t) { return 1; }
void Gunbi_Ai_Run(uint8_t) {}
void Senryaku_Ai_Run(uint8_t) {}
void Daimyouke_AiSpending_Charge() {}
void Daimyouke_NaiouList_Compact(uint8_t) {}
void Busho_TeppouLimit_ApplyAll() {}
