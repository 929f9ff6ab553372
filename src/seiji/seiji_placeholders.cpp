// Stand-in for the politics phase's screens until they are written.
#include "command/jouhou.h"
#include "seiji/seiji.h"

void Seiji_Screen_Draw() { Jouhou_Screen_Draw(); }  // the information screens only
void Seiji_TurnFlags_Clear() {}

// The politics command screens' mouse until they are written: nothing happens.
void Seiji_Screen_Click(uint8_t, uint8_t) {}
void Seiji_Screen_Back(uint8_t, uint8_t) {}
void Seiji_Screen_Hover() {}
void Seiji_Screen_ThumbDrag() {}
void Jinji_TenpouList_DoubleClick(int16_t, int16_t) {}

// The politics command menus until the command screens are written: every page item is
// greyed (no command can be chosen), the lists stay empty and nothing costs anything.
#include "command/command_work.h"

namespace {

void Seiji_PageItems_Grey(uint8_t last)
{
    for (uint8_t item = 9; item <= last; ++item) g_CommandMenu.itemState[item] = MENU_ITEM_GREYED;
}

void Seiji_Lists_Empty()
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
    g_CommandWork.siroListA[0] = -1;
    g_CommandWork.siroCountA = 0;
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoCountA = 0;
}

void Seiji_Cost_Zero()
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
}

}  // namespace

void Naisei_Menu_Open() { Seiji_PageItems_Grey(17); }
void Jinji_Menu_Open() { Seiji_PageItems_Grey(18); }
void Yotsugi_Menu_Open() { Seiji_PageItems_Grey(10); }
void Naisei_List_Build(uint8_t) { Seiji_Lists_Empty(); }
void Jinji_List_Build(uint8_t) { Seiji_Lists_Empty(); }
void Yotsugi_List_Build(uint8_t) { Seiji_Lists_Empty(); }
void Naisei_Cost_Set(uint8_t) { Seiji_Cost_Zero(); }
void Jinji_Cost_Set(uint8_t) { Seiji_Cost_Zero(); }
void Yotsugi_Cost_Set(uint8_t) { Seiji_Cost_Zero(); }
