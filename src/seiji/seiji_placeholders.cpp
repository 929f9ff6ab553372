// Stand-ins for the personnel (人事) and succession (世継) commands until their screens are
// written: their menu items stay greyed, their lists empty, their prices zero, and the steps
// and texts of their screens do nothing.
#include "command/command_work.h"
#include "seiji/seiji.h"
#include "seiji/seiji_steps.h"

__attribute__((weak)) void Jinji_TenpouList_DoubleClick(int16_t, int16_t) {}



// Executors of the two families.

// The personnel screens' own steps: the 転封 lists and questions, the 加増 amount, the 官職 list
// and the two 寄騎配備 steps.
__attribute__((weak)) void Tenpou_KuniList_Click(int16_t, int16_t) {}
__attribute__((weak)) void Yorioya_List_Click(int16_t, int16_t) {}
__attribute__((weak)) void Yoriki_Lists_Click(int16_t, int16_t) {}
__attribute__((weak)) void Tenpou_Lists_Click(int16_t, int16_t) {}
__attribute__((weak)) void Tenpou_Reselect_Click(int16_t, int16_t) {}
__attribute__((weak)) void Tenpou_Quit_Click(int16_t, int16_t) {}
// The 転封 set-up after its general is chosen.
__attribute__((weak)) void Tenpou_Setup() {}
