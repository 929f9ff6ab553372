// Stand-ins for the strategic map until it is written: nothing is drawn.
#include "map/map_view.h"

MapView g_MapView;

int Map_ProvinceList_Paint() { return 1; }
int Map_Icons_Refresh(uint8_t) { return 1; }
int Map_Territory_Refresh(uint8_t, uint8_t) { return 1; }
int Map_Territory_PaintMini() { return 1; }
int Map_Mode_Apply() { return 1; }
int Map_Province_Load(uint8_t) { return 1; }
