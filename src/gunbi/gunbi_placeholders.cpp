// Stand-in for the armament phase's screens until they are written.
#include "command/jouhou.h"
#include "gunbi/gunbi.h"

void Gunbi_Screen_Frame() { Jouhou_Screen_Draw(); }  // the information screens only
void Busho_Keiken_Grow(int16_t) {}
void Busho_Seijiryoku_Grow(int16_t) {}
void Kuni_Rating_Cache() {}

// The armament window's mouse until it is written: nothing happens.
void Gunbi_Screen_Click(uint8_t, uint8_t) {}
void Gunbi_Screen_Back(uint8_t, uint8_t) {}
void Gunbi_ScrollThumb_Drag() {}

// The armament pickers until they are written: every list is empty (so every armament item is
// greyed) and nothing costs anything.
#include "command/command_work.h"
#include "tables/clan_lists.h"

void Gunbi_List_Build(uint8_t level, uint8_t)
{
    if (level == 0) {
        g_CommandWork.kuniList[0] = 255;
        g_CommandWork.kuniCount = 0;
    } else if (level == 1) {
        g_CommandWork.siroListA[0] = -1;
        g_CommandWork.siroCountA = 0;
    } else {
        g_CommandWork.bushoListA[0] = -1;
        g_CommandWork.bushoCountA = 0;
    }
}
void Gunbi_KuniList_Build(uint8_t)
{
    g_CommandWork.kuniList[0] = 255;
    g_CommandWork.kuniCount = 0;
}
void Gunbi_BushoList_Build(uint8_t, int16_t)
{
    g_CommandWork.bushoListA[0] = -1;
    g_CommandWork.bushoCountA = 0;
}
void Gunbi_Cost_Compute(uint8_t)
{
    g_ClanLists.cmdCp = 0;
    g_ClanLists.cmdMoney = 0;
}
