// The command menus' state, the work area of the command being entered and the list and
// slider widgets, with the services that open, price and end a command. The byte images of
// CommandMenu (its first 34 bytes) and ListWidget (whole) are written into the save file, so
// their layouts are fixed; CommandWork is not saved, but the list-thumb placement reaches its
// first-visible-row words by their offsets.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- the command menu -------------------------------------------------------------------
enum : uint8_t {
    MENU_ITEM_NORMAL = 0,
    MENU_ITEM_LIT = 1,
    MENU_ITEM_GREYED = 2,
    MENU_ITEM_COUNT = 25,    // 0..8 top items, 9..18 first-level page, 19..24 second level
    MENU_NO_ITEM = 255,
    COMMANDMENU_SAVED_BYTES = 34,
};

#pragma pack(push, 1)
struct CommandMenu {
    union {                          // +0  state of menu items 0..24: 0 normal, 1 lit, 2 greyed
        uint8_t itemState[25];
        uint8_t items[25];
    };
    union {                          // +25 the open MenuPage: 0 top, 9 + t first level, 19.. second
        uint8_t openPage;
        uint8_t page;
    };
    uint8_t topItem;                 // +26 the item of the last menu click
    uint8_t spare27;                 // +27
    union {                          // +28 1 while a command or information screen is open
        uint8_t screenOpen;
        uint8_t commandOpen;
    };
    uint8_t commandId;               // +29 the command being entered (or JouhouScreen 91..95)
    union {                          // +30 1 while the left button is held
        uint8_t buttonHeld;
        uint8_t leftHeld;
    };
    union {                          // +31 item or button captured by the current press; 255 none
        uint8_t hoverItem;
        uint8_t pressed;
    };
    union {                          // +32 1 once the mouse moved with the left button held
        uint8_t pressMoved;
        uint8_t movedHeld;
    };
    uint8_t lastPageItem;            // +33 the item through which the last page was opened
    uint8_t spare34[6];              // +34 not saved
};
#pragma pack(pop)
static_assert(sizeof(CommandMenu) == 40, "CommandMenu is a 40-byte block");
static_assert(offsetof(CommandMenu, openPage) == 25);
static_assert(offsetof(CommandMenu, topItem) == 26);
static_assert(offsetof(CommandMenu, screenOpen) == 28);
static_assert(offsetof(CommandMenu, commandId) == 29);
static_assert(offsetof(CommandMenu, buttonHeld) == 30);
static_assert(offsetof(CommandMenu, hoverItem) == 31);
static_assert(offsetof(CommandMenu, pressMoved) == 32);
static_assert(offsetof(CommandMenu, lastPageItem) == 33);

extern CommandMenu g_CommandMenu;

// ---- the command work area ------------------------------------------------------------
enum : int {
    CW_KUNI_MAX = 65,
    CW_SIRO_MAX = 600,
    CW_BUSHO_MAX = 3000,
    CW_MARKS = 1000,
    CW_SMALLLIST = 99,
};

#pragma pack(push, 1)
struct CommandWork {
    uint8_t kuniList[65];            // +0     provinces of the first picker, 255 ends
    int16_t siroListA[600];          // +65    castle list A, -1 ends
    int16_t siroListB[600];          // +1265  castle list B
    int16_t bushoListA[3000];        // +2465  general list A
    int16_t bushoListB[3000];        // +8465  general list B (the 転封 screen's flags in 0..11)
    uint8_t kuniColumns[65][4];      // +14465 display bytes per province row
    uint8_t marks[1000];             // +14725 selection mark per list row
    int16_t assemblyCastle;          // +15725 the strategy commands' assembly castle
    int16_t settingBusho;            // +15727 the general whose levies are being set
    uint8_t markCount;               // +15729 generals marked in the march's general step
    uint8_t execReady;               // +15730 1 when the command may be executed
    int16_t targetChoiceB;           // +15731 the siege: the defending unit of the assault exchange
    uint8_t surrenderAccepted;       // +15733 the siege: 1 once a surrender before the siege was accepted
    uint8_t spare15734[1891];        // +15734 no use
    uint8_t smallList[99];           // +17625 second mark per row (siege and strategy screens)
    uint8_t screenFlag;              // +17724 a flag of the screen that uses it
    uint8_t kuniListMode;            // +17725 1 while the 隣国の不穏化 test builds its list
    uint8_t step;                    // +17726 the command screen's step
    uint8_t kuniTop;                 // +17727 first visible row of the province list
    int16_t siroTop;                 // +17728 first visible row of castle list A
    int16_t bushoTop;                // +17730 first visible row of general list A
    int16_t listTop4;                // +17732 first visible row of castle list B
    int16_t cpCost;                  // +17734 CP cost of the command (or general list B's top)
    uint8_t kuniCount;               // +17736
    int16_t siroCountA;              // +17737
    int16_t siroCountB;              // +17739
    int16_t bushoCountA;             // +17741
    int16_t bushoCountB;             // +17743
    uint8_t choiceByte;              // +17745 chosen province
    int16_t siroRowA;                // +17746 chosen row of castle list A
    int16_t siroRowB;                // +17748 chosen row of castle list B
    int16_t bushoRow;                // +17750 chosen row of general list A
    int16_t siegeWord;               // +17752 the siege's chosen unit row; 寄騎配備's second row
    uint8_t clanChoice;              // +17754 chosen clan, 255 none
    int16_t targetChoice;            // +17755 a second chosen castle, group or object, -1 none
    int16_t workWordA;               // +17757 a work word of the screen (a chosen general)
    int16_t resultWord;              // +17759 the command's result
    union {                          // +17761 国替え: 1 while the castles chosen meet the vassal's
        int16_t kunigaeReady;        //        needs; also the load screen's chosen slot (low byte)
                                     //        on its way to the loader, and the armament
                                     //        screens' first province pick (GUNBI_TARGET_KUNI)
        int16_t slotChoice;
    };
    int16_t focusKuni0;              // +17763 map-focus slot 0
    int16_t focusSiro0;
    int16_t focusSpare0;
    int16_t focusKuni1;              // +17769 map-focus slot 1
    int16_t focusSiro1;
    int16_t focusSpare1;
    int16_t focusSpare2a;            // +17775 map-focus slot 2: a castle only
    int16_t focusSiro2;
    int16_t focusSpare2b;
};
#pragma pack(pop)
static_assert(offsetof(CommandWork, marks) == 14725);
static_assert(offsetof(CommandWork, assemblyCastle) == 15725);
static_assert(offsetof(CommandWork, execReady) == 15730);
static_assert(offsetof(CommandWork, screenFlag) == 17724);
static_assert(offsetof(CommandWork, kuniTop) == 17727);
static_assert(offsetof(CommandWork, siroTop) == 17728);
static_assert(offsetof(CommandWork, bushoTop) == 17730);
static_assert(offsetof(CommandWork, listTop4) == 17732);
static_assert(offsetof(CommandWork, cpCost) == 17734);
static_assert(offsetof(CommandWork, focusKuni0) == 17763);
static_assert(sizeof(CommandWork) == 17781, "CommandWork block size");

extern CommandWork g_CommandWork;

// ---- the list and slider widgets ---------------------------------------------------
enum : uint32_t {
    LISTWIDGET_SIZE = 4280,
    LISTWIDGET_ROWS = 2000,
};

#pragma pack(push, 1)
struct ListRect {
    int32_t left, top, right, bottom;   // inclusive for hit tests
};

struct ListWidget {
    int32_t amountMax;               // +0    the slider's maximum
    int16_t amountBarWidth;          // +4    the slider bar's width in pixels
    uint8_t spare6[2];               // +6
    int32_t amount;                  // +8    the amount chosen (or the command's money cost)
    uint8_t flagA;                   // +12   1 while the slider is held
    uint8_t flagB;                   // +13
    int16_t barRowA;                 // +14
    int16_t barRowB;                 // +16
    int16_t barXA;                   // +18   x of the left edge of bar A's thumb
    int16_t barXB;                   // +20
    uint8_t spare22[2];              // +22
    double trackTopA;                // +24   y of the top of bar A's track
    double trackTopB;                // +32
    double rowPixelsA;               // +40   track pixels per list entry
    double rowPixelsB;               // +48
    uint8_t spare56[32];             // +56
    double thumbTopA;                // +88
    double thumbTopB;                // +96
    double thumbBottomA;             // +104
    double thumbBottomB;             // +112
    int16_t dragStartY;              // +120  -1 none
    uint8_t dragFlag;                // +122
    uint8_t dragSide;                // +123
    ListRect thumbRectA;             // +124  the thumb on screen, all 0 while hidden
    ListRect thumbRectB;             // +140
    ListRect thumbSourceA;           // +156  the thumb's body picture
    ListRect thumbSourceB;           // +172
    uint8_t thumbHeldA;              // +188
    uint8_t thumbHeldB;              // +189
    uint8_t upPressedA;              // +190  arrow press states (a repeat counter while held)
    uint8_t upPressedB;              // +191
    uint8_t downPressedA;            // +192
    uint8_t downPressedB;            // +193
    uint8_t spare194[2];             // +194
    int16_t thumbPos[2000];          // +196  thumb position per list row
    uint8_t okPressed;               // +4196 the close, OK or Yes button
    uint8_t noPressed;               // +4197 the second button (No, Cancel)
    uint8_t movePressed;             // +4198 the move button (国替え); other screens' execute button
    uint8_t buttonState[6];          // +4199 further buttons of particular screens
    uint8_t spare4205[69];           // +4205
    uint8_t listSide;                // +4274 which list or stage a two-list screen works on
    uint8_t spare4275[5];            // +4275
};
#pragma pack(pop)
static_assert(sizeof(ListRect) == 16);
static_assert(offsetof(ListWidget, amount) == 8);
static_assert(offsetof(ListWidget, flagA) == 12);
static_assert(offsetof(ListWidget, barRowA) == 14);
static_assert(offsetof(ListWidget, barXA) == 18);
static_assert(offsetof(ListWidget, trackTopA) == 24);
static_assert(offsetof(ListWidget, rowPixelsA) == 40);
static_assert(offsetof(ListWidget, thumbTopA) == 88);
static_assert(offsetof(ListWidget, thumbBottomA) == 104);
static_assert(offsetof(ListWidget, dragStartY) == 120);
static_assert(offsetof(ListWidget, thumbRectA) == 124);
static_assert(offsetof(ListWidget, thumbSourceB) == 172);
static_assert(offsetof(ListWidget, thumbHeldA) == 188);
static_assert(offsetof(ListWidget, downPressedB) == 193);
static_assert(offsetof(ListWidget, thumbPos) == 196);
static_assert(offsetof(ListWidget, okPressed) == 4196);
static_assert(offsetof(ListWidget, buttonState) == 4199);
static_assert(offsetof(ListWidget, listSide) == 4274);
static_assert(sizeof(ListWidget) == LISTWIDGET_SIZE, "ListWidget is a 4280-byte block");

extern ListWidget g_ListWidget;

// ListKind: the layout of a scrolling list (the first argument of ListWidget_Setup).
enum : uint8_t {
    LISTKIND_COMMAND = 0,        // armament and strategy lists, bar A at x 776
    LISTKIND_STARTCLAN = 1,
    LISTKIND_SELECT = 2,         // politics and diplomacy lists (x 778 in the politics phase)
    LISTKIND_REPLAY = 3,
    LISTKIND_JOUHOU = 4,         // information screens, 14 rows
    LISTKIND_YORIKI_LEFT = 5,
    LISTKIND_YORIKI_RIGHT = 6,
    LISTKIND_KASSEN = 7,
    LISTKIND_KUNIGAE_LEFT = 8,
    LISTKIND_KUNIGAE_RIGHT = 9,
    LISTKIND_TENPOU_LEFT = 10,
    LISTKIND_TENPOU_RIGHT = 11,
    LISTKIND_KOUJOU = 12,
    LISTKIND_KOUJOU_FATE = 13,
    LISTKIND_COUNT = 14,
};

// AmountPanelKind: how the slider's position becomes an amount (ListWidget_Amount_Draw).
enum : uint8_t {
    AMOUNT_PANEL_GUNBI = 0,
    AMOUNT_PANEL_FOLLOW = 1,
    AMOUNT_PANEL_FIXED = 2,
    AMOUNT_PANEL_TENS = 3,
    AMOUNT_PANEL_STIPEND = 4,
    AMOUNT_PANEL_KAZOU = 5,
    AMOUNT_PANEL_HUNDREDS = 6,
};

// ---- command ids ------------------------------------------------------------------------
// SeijiCommand: the politics commands (AppState subStep and CommandMenu commandId).
enum : uint8_t {
    SEIJI_HONJOU_IDOU = 1, SEIJI_KAIKON = 2, SEIJI_RAKUICHI = 3, SEIJI_KOUZAN = 4,
    SEIJI_CHIKKOU = 5, SEIJI_HEINOU = 6, SEIJI_YASEN = 7, SEIJI_MUNEBETSU = 8,
    SEIJI_MICHIBUSHIN = 9, SEIJI_JOUSHU_NINMEI = 10, SEIJI_TAISHU_NINMEI = 11,
    SEIJI_KYOJOU_HENKOU = 12, SEIJI_TENPOU = 13, SEIJI_KONIN = 14, SEIJI_KAZOU = 15,
    SEIJI_KANSHOKU = 16, SEIJI_YORIKI = 17, SEIJI_TSUIHOU = 18, SEIJI_INKYO = 19,
    SEIJI_YOTSUGI_HENKOU = 20, SEIJI_KATOKU_JOUTO = 21, SEIJI_YOTSUGI_SHOUKAKU = 22,
};

// GaikouCommand: 1..34 the 外交共通 commands (group × verb), then the other families.
enum : uint8_t {
    GAIKOU_COMMON_FIRST = 1, GAIKOU_COMMON_LAST = 34,
    GAIKOU_KUNIGAE = 28,
    GAIKOU_GOUZOKU_FIRST = 35, GAIKOU_GOUZOKU_LAST = 38,
    GAIKOU_TOZAMA_FIRST = 39, GAIKOU_TOZAMA_LAST = 41,
    GAIKOU_HONGANJI_FIRST = 42, GAIKOU_HONGANJI_LAST = 46,
    GAIKOU_CHOUTEI_FIRST = 47, GAIKOU_CHOUTEI_AIM = 50,
    GAIKOU_BAKUFU_FIRST = 51, GAIKOU_BAKUFU_LAST = 53,
};

// The information screens: AppState subStep 90 with CommandMenu commandId 91..95.
enum : uint8_t {
    JOUHOU_SUBSTEP = 90,
    JOUHOU_CLANS = 91,
    JOUHOU_GROUPS = 92,
    JOUHOU_BUSHO = 93,
    JOUHOU_DIPLOMACY = 94,
    JOUHOU_SIRO_BUSHO = 95,
};

// ---- services -----------------------------------------------------------------------
// The command work area's step byte, and the clearing of its screen flag (the band wipe).
uint8_t CommandWork_Step_Get();
void CommandWork_ScreenFlag_Clear();

// Ends the command being entered. For a computer clan only the territory is repainted.
void Command_End();

// Opens the command named by the lit path of the menu, if any.
void Command_Menu_Choose(uint8_t phase);
// Prices the command in commandId through its family's cost routine.
void Command_Cost_Compute();
// 1 for the diplomacy proposal kinds that put a question to the player.
int Gaikou_Message_ResetsView(uint8_t kind);

// Sets the states of the items of an armament page (phase 7) or the strategy page (8).
void Command_MenuItems_Evaluate(uint8_t phase, uint8_t pageCode, uint8_t unused = 0);

// The per-phase menu handlers: click 0 lights and captures, click 1 also chooses.
void Seiji_Menu_Mouse(int16_t x, int16_t y, uint8_t click);
void Gaikou_Menu_Mouse(int16_t x, int16_t y, uint8_t click);
void Gunbi_Menu_Mouse(int16_t x, int16_t y, uint8_t click);
void Senryaku_Menu_Mouse(int16_t x, int16_t y, uint8_t click);
// 1 unless the top item is 本願寺 (3) or 幕府 (5) and that clan is gone or castleless.
int Gaikou_MenuItem_Available(uint8_t topItem);

// The menu panels of the four phases, drawn from CommandMenu. 1.
int Seiji_Menu_Draw();
int Gaikou_Menu_Draw();
int Gunbi_Menu_Draw();
int Senryaku_Menu_Draw();

// The main game screen's left press and release while no command screen is open, and the
// right press that starts a map drag.
void GameScreen_Mouse_Down(uint8_t japanMap);
int GameScreen_Mouse_Click(uint8_t japanMap);
void Map_Drag_Begin();

// Fits scroll bar A or B to a list of `count` entries with a track `length` pixels long.
void ListWidget_Setup(uint8_t kind, int16_t count, int16_t length);
// Draws the amount panel and turns the slider's position into the amount.
void ListWidget_Amount_Draw(uint8_t kind);
