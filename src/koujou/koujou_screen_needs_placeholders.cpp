// Weak stand-ins for the siege engine's services that the siege screen and its mouse call,
// until the engine defines them: a command does nothing and ends its part of the turn, a closing
// goes back to the map, and the pickers' services change nothing.
#include "koujou/koujou_screen.h"
#include "shell/scene.h"

namespace {
void Map_Return()
{
    g_SceneRequest.code = SCENE_MAP_AFTER_BATTLE;
    g_SceneRequest.pending = 1;
}
}  // namespace

__attribute__((weak)) int Koujou_Command_Exec(uint8_t, uint8_t) { return 0; }
__attribute__((weak)) void Koujou_Assault_Prepare() {}
__attribute__((weak)) void Koujou_Units_AssaultOrder(uint8_t) {}
__attribute__((weak)) void Koujou_Close_Run() { Map_Return(); }
__attribute__((weak)) void Koujou_Fates_Done() { Map_Return(); }
__attribute__((weak)) void Koujou_GroupSurrender_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_ClanSubmit_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Capture_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Hire_Confirm() {}
__attribute__((weak)) void Koujou_Units_StationOrder(uint8_t) {}
__attribute__((weak)) void Koujou_Impulse_Castles_Build(int16_t) {}
__attribute__((weak)) void Koujou_Impulse_Mark(uint8_t) {}
__attribute__((weak)) void Koujou_Station_Apply(uint8_t) {}
__attribute__((weak)) void Koujou_Impulse_Army_Keep(uint8_t) {}
__attribute__((weak)) void Koujou_BushoList_CopyB() {}
__attribute__((weak)) void Koujou_Impulse_March_Queue() {}
