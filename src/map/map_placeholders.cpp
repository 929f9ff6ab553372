// Stand-ins for the strategic map until it is written: nothing is drawn.
#include "map/map_view.h"

MapView g_MapView;

int Map_ProvinceList_Paint() { return 1; }
int Map_Icons_Refresh(uint8_t) { return 1; }
int Map_Territory_Refresh(uint8_t, uint8_t) { return 1; }
int Map_Territory_PaintMini() { return 1; }
int Map_Mode_Apply() { return 1; }
int Map_Province_Load(uint8_t) { return 1; }

// The castle icons and the province choice on the small maps until they land.
__attribute__((weak)) int Siro_Icon_Update(int16_t) { return 1; }
__attribute__((weak)) void Map_MiniClick() {}
__attribute__((weak)) void Map_MiniClick_Castles() {}
__attribute__((weak)) void Map_JapanClick() {}
