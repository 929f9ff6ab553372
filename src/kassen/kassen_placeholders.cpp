// Stand-ins for the field battle until it is written.
#include "kassen/kassen.h"

#include "shell/app_state.h"
#include "shell/bitmap.h"

KassenState g_KassenState;

void Kassen_Auto_Frame() {}
void Kassen_Screen_Draw() {}
void Kassen_SubState_Run() {}

// The battle screen is not there yet: the battle is entered at its first sub-state with its
// pictures.
void Kassen_Phase_Enter()
{
    g_AppState.phase = PHASE_BATTLE;
    g_AppState.step = 21;
    Bitmap_Load(4, "kassen\\btn_fig.bmp");
    Bitmap_Load(1, "kfz\\Dy4.bmp");
}

void Kassen_Mouse_Move() {}
void Kassen_Mouse_LeftDown() {}
void Kassen_Mouse_LeftUp() {}
void Kassen_Mouse_RightDown() {}
void Kassen_Mouse_RightUp() {}
void Kassen_Attack_Announce() {}

// No battle is ever set up: each call is one pass without a battle, and after the second pass
// the clans' battles follow.
int Kassen_Group_Check()
{
    g_AppState.battlePassA = 0;
    if (g_AppState.battleSource < 2) ++g_AppState.battleSource;
    if (g_AppState.battleSource >= 2) {
        g_AppState.phase = PHASE_KASSEN_MARCHES;
        g_AppState.battleIndex = -1;
        g_KassenState.playerBattle = 0;
    }
    return 0;
}
int Kassen_Clan_Check(uint8_t) { return 0; }

// The naval defeat notices until they are written: nothing is shown.
int Kaisen_Defeat_Announce(uint8_t) { return 1; }
