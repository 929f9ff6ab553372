// Stand-ins for the information screens until they are written: the lists stay empty, nothing
// is drawn, and the right button closes the screen.
#include "command/command_work.h"
#include "command/jouhou.h"

namespace {

void Jouhou_List_Empty()
{
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoCountA = 0;
    ListWidget_Setup(LISTKIND_JOUHOU, 0, 228);
}

}  // namespace

void Jouhou_ClanList_Build() { Jouhou_List_Empty(); }
void Jouhou_GroupList_Build() { Jouhou_List_Empty(); }
void Jouhou_BushoList_Build() { Jouhou_List_Empty(); }
void Jouhou_SiroBushoList_Build() { Jouhou_List_Empty(); }
void Jouhou_Screen_Draw() {}
void Jouhou_Buttons_Test(uint8_t, uint8_t) {}
void Jouhou_Mouse_Move() {}
void Jouhou_Mouse_Up(uint8_t) {}
void Jouhou_Screen_Back(uint8_t) { Command_End(); }
