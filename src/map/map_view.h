// The strategic map: the view state (which map is shown, the province-map viewport, the hover
// and drag state, the highlighted provinces and the lit territory), the map pictures, the
// mouse tests of the three maps, the castle icons painted onto the province maps, the castle
// labels and the territory overlays of the two small maps.
//
// Province maps are shown in a 480 x 480 viewport at screen (0, 48); a point (ix, iy) of the
// province map picture appears on screen at (ix - sourceRect.left, 48 + iy - sourceRect.top).
// Province map 0 is 720 x 1024: its upper 600 rows live on surface 4, its lower 424 rows on
// surface 5, and its points below row 600 keep whole-map coordinates (iy of 600 and more).
#pragma once

#include <cstddef>
#include <cstdint>

struct MapView {
    uint8_t mapMode;        // 0 the province map with the mini-map, 1 the whole-Japan map
    uint8_t switchLit;      // 1 while the map-switch button is lit
    uint8_t kuni;           // the player's current province map
    uint8_t eventKuni;      // a province lit by the update phase's events; 255 none
    int16_t infoSiro;       // castle shown by the castle information screen
    uint8_t miniHover;      // province under the cursor on the mini-map
    int16_t hoverSiro;      // castle under the cursor or chosen by a command; -1 none
    uint8_t miniHoverOn;    // 1 while a mini-map province lies under the cursor
    uint8_t hoverKind;      // 0 nothing, 1 a castle icon or a chosen castle, 2 a marker
    uint8_t siroPressed;    // 1 after a left press or release on a castle icon
    uint8_t dragging;       // 1 while a right-button drag of the province map runs
    int32_t screenRect[4];  // viewport's upper band on the screen (left, top, right, bottom)
    int32_t sourceRect[4];  // the rectangle of surface 4 shown there
    int32_t screenRect2[4]; // lower band (province map 0)
    int32_t sourceRect2[4]; // the rectangle of surface 5 shown there
    int16_t scrollX, scrollY;     // sourceRect's left and top minus the map's origin
    int16_t dragDX, dragDY;       // the drag's movement minus the map's origin
    int16_t mapWidth, mapHeight;  // size of the picture on surface 4 (written by the loader)
    int16_t lowerHeight;          // height of the picture on surface 5 (written by the loader)
    int16_t dragStartX, dragStartY;
    uint8_t roadColouring;  // 1 while a province map is loaded: its road pixels are recoloured
    uint8_t kuniList[65];   // provinces to highlight, 255 empty
    uint8_t kuniCount;
    uint8_t litFlags[65];   // per province, 1 while its lit territory piece is drawn
    uint8_t shownMap;       // the province whose map picture is on surfaces 4 and 5; 255 none
};

extern MapView g_MapView;

enum : int32_t {
    MAP_VIEW_LEFT = 0,
    MAP_VIEW_TOP = 48,
    MAP_VIEW_SIZE = 480,
    MAP_VIEW_RIGHT = 480,
    MAP_VIEW_BOTTOM = 528,
    MAP_ICON_SIZE = 32,
    MAP0_UPPER_ROWS = 600,   // rows of province map 0 on surface 4
    MAP0_LOWER_ROWS = 424,   // rows of province map 0 on surface 5
    MINIMAP_X = 480,         // screen origin of the mini-map
    MINIMAP_Y = 48,
    JAPANMAP_X = 16,         // screen origin of the whole-Japan map
    JAPANMAP_Y = 48,
    NEWGAMEMAP_X = 80,       // screen origin of the start-clan screen's map
    NEWGAMEMAP_Y = 48,
    MAP_PIECE_SPLIT = 56,    // whole-Japan pieces from this province on live on a second sheet
};

// ---- map view and map pictures ----------------------------------------------------------

// Loads the pictures of the current map mode and repaints the player's territory. 1, or 0
// after a picture failed to load (the main window is then destroyed).
int Map_Mode_Apply();
// Loads the province's map picture(s), resets the viewport to the map's origin and paints the
// icons; `kuni` keeps its value. 1 done, 0 when the picture could not be loaded (the viewport
// stays as it was).
int Map_Province_Load(uint8_t kuni);
// The same, for the command and information screens.
int Map_Province_Reload(uint8_t kuni);
// The province whose map the viewport shows: the one loaded (a command may show another
// province than the player's), else `kuni`.
uint8_t Map_ShownKuni_Get();
// The viewport at the province map's origin.
void Map_Viewport_Reset(uint8_t kuni);
// Scrolls the viewport by the mouse movement since the drag began.
void Map_Viewport_Drag();
// Ends a drag: the scroll offsets keep the view reached (relative to the origin of the map on
// screen, as the drag and the loads keep them).
void Map_Viewport_DragEnd();
// Re-derives the two bands of province map 0 after their heights changed.
void Map_Viewport_Fit();
// 1 when the composer is to draw the lower band.
int Map_Viewport_CanScroll();
// Moves the viewport so that the castle is in view (its province map must be loaded).
void Map_Viewport_ShowSiro(int16_t siro);
// Shows a province map for a command and remembers it in focus slot 0 or 1.
void Map_Province_Select(uint8_t slot, uint8_t kuni);
// Marks a castle as chosen, brings it into view and remembers it in focus slot 0..3 (slot 3
// pairs it with slot 0's castle).
void Map_Siro_Select(uint8_t slot, int16_t siro);
// The province list := the one province of a general's castle (kind 0) or of a group's home
// castle (kind 1); any other kind empties the list and keeps the count.
void Map_ProvinceList_SetOne(uint8_t kind, int16_t unused, int16_t group, int16_t busho);

// ---- hit tests and clicks ---------------------------------------------------------------

// A province piece of a small map: its place relative to the map's screen origin and its plain
// picture (half-open rectangle) in the sheet that holds the pieces. The highlighted piece lies
// d pixels right of the plain one, the lit piece 2d.
struct MapPiece {
    int16_t x, y;
    int32_t src[4];
    uint8_t d;
};
extern const MapPiece MiniMapPieces[65];
extern const MapPiece JapanMapPieces[65];
// The history replay's pieces, in "map\endmap_2.bmp", of a province where the player's clan
// stands while another clan rules it: placed as the whole-Japan pieces, one copy each (d 0).
extern const MapPiece ReplayMapPieces[65];

// The red, green and blue masks of the picture surfaces (read from surface 2). 1 with the
// masks, 0 when surface 2 is missing or not 16 bits per pixel.
int Surface_PixelFormat_Get(uint32_t* red, uint32_t* green, uint32_t* blue);
// 1 when the pixel (x, y) of the sheet holding the province's pieces is not black (outside
// the sheet: 0). Mini-map: surface 2. Start-clan map: surface 2 or 3. Whole-Japan map:
// surface 2 or 5.
int Map_MiniMask_Test(int16_t x, int16_t y, uint8_t kuni);
int Map_JapanMask_TestA(int16_t x, int16_t y, uint8_t kuni);
int Map_JapanMask_TestB(int16_t x, int16_t y, uint8_t kuni);
int Map_ZenkokuMask_Test(int16_t x, int16_t y, uint8_t kuni);
// The mini-map province under the mouse (MouseState): sets `miniHoverOn` and `miniHover`;
// returns `miniHoverOn`.
int Map_MiniHover_Test();
// The mouse-move test of the main game screen while the province map is shown.
void Map_Hover_Test(int16_t x, int16_t y);
// Left clicks: the province under the mouse becomes `kuni` (its map is loaded on the province
// map); on the mini-map while the castle information screen is open it becomes that screen's
// province instead.
void Map_MiniClick();
void Map_MiniClick_Castles();
void Map_JapanClick();
// The start-clan screen's map: lists the clans of the province under the mouse.
void Map_NewGame_HitTest();
// The start-clan list := the clans (0..99, not gone) whose main castle lies in the province,
// at most 12.
void Map_ClanList_ByProvince(uint8_t kuni);
// The colour of road `road` of the loading province map's road list (red, green, blue). 1 with
// the colour, 0 when the map has no such road (the pixel keeps its colour).
int Map_Road_Colour(uint8_t road, uint8_t rgb[3]);

// ---- castle icons -----------------------------------------------------------------------

#pragma pack(push, 1)
struct SiroIcon {
    uint8_t relationClass;  // +0 0 war, 1 sworn enemy or hostile group, 2 pact, 3 alliance,
                            //    4 outside-vassal group, 5 lord-vassal tie or hereditary group,
                            //    6 no relation; 255 the player's own castle
    uint8_t levelClass;     // +1 0 abandoned, 1..5 by castle level
    uint8_t townClass;      // +2 0..3 by town size
    uint8_t portClass;      // +3 0..2 by port size; 255 no port
    uint8_t bushoCount;     // +4 generals present, counted up to 10
};
#pragma pack(pop)
static_assert(sizeof(SiroIcon) == 5, "SiroIcon entries are 5 bytes");
static_assert(offsetof(SiroIcon, portClass) == 3);
static_assert(offsetof(SiroIcon, bushoCount) == 4);

enum : uint8_t {
    ICON_REL_WAR = 0,
    ICON_REL_ENEMY = 1,
    ICON_REL_PACT = 2,
    ICON_REL_ALLIANCE = 3,
    ICON_REL_TOZAMA = 4,
    ICON_REL_VASSAL = 5,
    ICON_REL_NONE = 6,
    ICON_REL_OWN = 255,
    ICON_NO_PORT = 255,
    ICON_BUSHO_MAX = 10,
};

extern SiroIcon g_SiroIcon[600];       // saved whole
extern uint8_t g_SiroIconDirty[600];   // 1 when the entry changed at its last update

// Recomputes the castle's icon entry (repairing its level and abandoned mark); its dirty byte
// says whether the entry changed. Returns 1, 0 for a castle out of range.
int Siro_Icon_Update(int16_t siro);
void Siro_Icon_UpdateAll();
// The castle's relation class toward the player (6 for a castle out of range).
uint8_t SiroIcon_RelationClass_Get(int16_t siro);
// When the acting clan changed since the last complete refresh, or in the update phase:
// updates the icons of the province map's castles and markers and repaints the map when one
// changed. Returns 1.
int Map_Icons_Refresh(uint8_t kuni);
// Paints every icon layer of the province map onto its picture(s). 1, or 0 (nothing painted)
// on the whole-Japan map or when the province's map is not the one loaded.
int Map_Icons_Paint(uint8_t kuni);
// Forgets the acting clan of the last complete refresh (the next refresh updates the icons).
void Map_Icons_Forget();
// After a frame that wrote no general: the next refresh may keep the count of generals present
// the refresh before it took. Any refresh uses the mark up; an input event drops it.
void Map_IconCount_Keep();
void Map_IconCount_Drop();
// The count of generals present per castle the last refresh used; null when the last refresh
// took none or an update of every castle came after it.
const int32_t* Siro_Present_Last();
// How many passes over the generals the icons have made to count the generals present at the
// castles (for the benchmarks).
int64_t Siro_Present_Passes();

// ---- castle labels ----------------------------------------------------------------------

// Draws the castle labels of the moment (hovered or chosen castles) and the battle mark.
void Map_SiroLabel_Draw();
// The label box's left and top edges for a castle's icon and for a marker, given the source
// rectangle's left or top.
int16_t Map_SiroLabel_X(int16_t siro, int16_t sourceLeft);
int16_t Map_SiroLabel_Y(int16_t siro, int16_t sourceTop);
int16_t Map_MarkerLabel_X(int16_t marker, int16_t sourceLeft);
int16_t Map_MarkerLabel_Y(int16_t marker, int16_t sourceTop);
// 1 when the box lies inside the viewport.
int Map_LabelBox_Inside(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Screen position of the battle mark over a castle's icon on the province's map.
int16_t Map_SiroMark_X(uint8_t kuni, int16_t siro);
int16_t Map_SiroMark_Y(uint8_t kuni, int16_t siro);

// ---- territory overlays and highlights --------------------------------------------------

// Repaints the territory overlay of the current map mode for the acting clan (both arguments
// are ignored).
int Map_Territory_Refresh(uint8_t mode, uint8_t kuni);
// Full passes over the 65 provinces and passes over the province list, on the mini-map and on
// the whole-Japan map.
int Map_Territory_PaintMini();
int Map_Territory_PaintMiniList();
int Map_Territory_PaintJapan();
int Map_Territory_PaintJapanList();
// 1 when the player's clan holds a castle of the province.
int Map_Territory_Qualifies(uint8_t kuni);
// Draws the highlighted piece of every listed province on the frame.
int Map_ProvinceList_Paint();
