// Stand-ins for the strategy phase until it is written. The army and battle-entry tables do not
// exist yet: no battle is ever the player's.
#include "command/command_work.h"
#include "command/jouhou.h"
#include "senryaku/senryaku.h"

void Senryaku_Screen_Frame() { Jouhou_Screen_Draw(); }  // the information screens only
void Kassen_PlayerBattle_Frame() {}
int Shutsujin_PlayerDefends_Get(uint8_t, int16_t) { return 0; }
int KassenEntry_PlayerDefends_Get(int16_t) { return 0; }

// The battle-entry table as storage only: the turn cycle records the uprisings' attacks into
// it; nothing fights them yet.
KassenEntry g_KassenEntryTable[KASSENENTRY_COUNT];
void Siro_LevyUsed_Clear() {}
void Busho_LevySlots_Clear() {}

// The army orders and the reinforcement plans as storage only, so that the save holds them.
ShutsujinRecord g_ShutsujinTable[SHUTSUJIN_RECORDS];
EngunPlan g_EngunPlan[ENGUNPLAN_COUNT];

// Every clan's army orders free again when the armament phase closes (state 255, castles -1,
// no generals), so that the strategy menu counts no march that was never queued. The battle
// entries are left to the battle phases' own clearing.
void Shutsujin_Tables_Clear()
{
    for (int clan = 0; clan < SHUTSUJIN_RECORDS - 1; ++clan) {
        for (Shutsujin& s : g_ShutsujinTable[clan].slots) {
            s = Shutsujin{};
            s.state = 255;
            s.targetCastle = -1;
            s.assemblyCastle = -1;
            for (int16_t& b : s.busho) b = -1;
        }
    }
}

// The strategy window's mouse and the intercept-or-hold dialog until they are written. A
// command lit in the menu opens a screen that shows nothing yet: the right button leaves it
// for the menu, so that the player is never held in it.
void Senryaku_Screen_Click(uint8_t, uint8_t) {}
void Senryaku_Screen_Back(uint8_t) { Command_End(); }
void Senryaku_ScrollThumb_Drag() {}
void Kassen_GeigekiRoujou_Click(int16_t, int16_t) {}

// The strategy commands' first lists until they are written: empty, so 援軍請求 and 出陣 stay
// greyed, and no march is counted.
#include "command/command_work.h"

void Senryaku_EngunClanList_Build()
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
}
void Senryaku_TargetKuniList_Build()
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
}
void Senryaku_ShutsujinCount_Set()
{
    g_CommandWork.kuniCount = 0;
    g_CommandWork.kuniTop = 0;
}
void Senryaku_Cost_Compute(uint8_t) {}
