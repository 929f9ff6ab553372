// Stand-in for the diplomacy phase's screens until they are written.
#include "command/jouhou.h"
#include "gaikou/gaikou.h"

void Gaikou_Screen_Draw() { Jouhou_Screen_Draw(); }  // the information screens only

// The diplomacy screens' mouse until they are written: nothing happens.
void Gaikou_Proposal_Click(int16_t, int16_t) {}

