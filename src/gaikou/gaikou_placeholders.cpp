// Stand-in for the diplomacy phase's screens until they are written.
#include "command/jouhou.h"
#include "gaikou/gaikou.h"

void Gaikou_Screen_Draw() { Jouhou_Screen_Draw(); }  // the information screens only
void Gaikou_TurnFlags_Clear() {}

// The diplomacy screens' mouse until they are written: nothing happens.
void Gaikou_Screen_Click(uint8_t, uint8_t) {}
void Gaikou_Proposal_Click(int16_t, int16_t) {}
void Gaikou_Screen_Back(uint8_t, uint8_t) {}
void Gaikou_Screen_Hover() {}
void Gaikou_Screen_ThumbDrag() {}
void Gaikou_KunigaeList_DoubleClick(int16_t, int16_t) {}

// The diplomacy command menus until the command screens are written: every family item is
// greyed (no command can be chosen), the lists stay empty and nothing costs anything.
#include "command/command_work.h"

namespace {

void Gaikou_Items_Grey(uint8_t first, uint8_t last)
{
    for (uint8_t item = first; item <= last; ++item) g_CommandMenu.itemState[item] = MENU_ITEM_GREYED;
}

void Gaikou_Lists_Empty()
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
    g_CommandWork.siroListA[0] = -1;
    g_CommandWork.siroCountA = 0;
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoCountA = 0;
}

void Gaikou_Cost_Zero()
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
}

}  // namespace

void Gaikou_Menu_Open()
{
    bool groupLit = false;
    for (uint8_t item = 9; item <= 17; ++item) {
        if (g_CommandMenu.itemState[item] == MENU_ITEM_LIT) groupLit = true;
    }
    if (groupLit) Gaikou_Items_Grey(19, 24);
    else Gaikou_Items_Grey(9, 17);
}
void Gouzoku_Menu_Open() { Gaikou_Items_Grey(9, 12); }
void Tozama_Menu_Open() { Gaikou_Items_Grey(9, 11); }
void Honganji_Menu_Open() { Gaikou_Items_Grey(9, 13); }
void Choutei_Menu_Open() { Gaikou_Items_Grey(9, 12); }
void Bakufu_Menu_Open() { Gaikou_Items_Grey(9, 11); }
void Gaikou_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Gaikou_KunigaeList_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Gouzoku_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Tozama_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Honganji_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Choutei_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Bakufu_List_Build(uint8_t) { Gaikou_Lists_Empty(); }
void Gaikou_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Gouzoku_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Tozama_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Honganji_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Choutei_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Bakufu_Cost_Set(uint8_t) { Gaikou_Cost_Zero(); }
void Choutei_Command_Exec() {}
