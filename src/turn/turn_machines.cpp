// The turn's machines put at rest for a new or loaded game. See turn_machines.h.
#include "turn/turn_machines.h"

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_prep.h"
#include "kassen/kassen_core.h"
#include "koujou/koujou.h"
#include "turn/hantei.h"
#include "turn/koushin.h"

void Turn_Machines_Reset()
{
    Koushin_Machine_Rewind();
    Hantei_Machine_Reset();
    GaikouAi_TurnState_Reset();
    GunbiAi_TurnState_Reset();
    AiPrep_ApproachLists_Forget();
    Kassen_Auto_Reset();
    Koujou_Auto_Reset();
}
