// The state of the computer clan whose diplomacy turn is under way.
#include "ai/ai_gaikou_calls.h"

GaikouAiTurn g_GaikouAiTurn{};

void GaikouAi_TurnState_Reset()
{
    g_GaikouAiTurn = GaikouAiTurn{};
    GaikouAi_SequenceState_Reset();
    GaikouAi_ClanStepState_Reset();
    GaikouAi_OtherStepState_Reset();
}
