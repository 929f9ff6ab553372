// Stand-ins for the strategy phase until it is written. The army and battle-entry tables do not
// exist yet: no battle is ever the player's.
#include "command/jouhou.h"
#include "senryaku/senryaku.h"

void Kassen_PlayerBattle_Frame() {}


// The intercept-or-hold dialog until it is written.
void Kassen_GeigekiRoujou_Click(int16_t, int16_t) {}

// The strategy commands' first lists until they are written: empty, so 援軍請求 and 出陣 stay
// greyed, and no march is counted.
#include "command/command_work.h"

void Senryaku_EngunClanList_Build()
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
}

