// The system menu. See system_menu.h.
#include "shell/system_menu.h"

#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/game_tables.h"

// The four bytes that Hover, Press, Release, Act and Draw share. Clear zero-fills them, and the
// Yes/No lights and claim live in g_ListWidget and g_CommandMenu instead.
SystemMenu g_SystemMenu;

namespace {

// Registers the block once, during static initialisation, through a constant that only exists for
// that call. SystemMenu_Clear names it so the constant stays referenced.
const int s_registered =
    (BlockTable_Register(BLOCK_SYSTEMMENU, &g_SystemMenu, sizeof g_SystemMenu, 0), 1);

// Hit areas, inclusive.
struct Area {
    int16_t left, top, right, bottom;
};
// Takes every x and rows 0..15, so while the bar is closed, moving into the top 16 rows opens it.
const Area kTopStrip = {-32768, 0, 32767, 15};
const Area kMenuButton = {5, 0, 59, 24};
const Area kColumn = {5, 27, 80, 111};
// The Yes and No hit areas match the 64x32 button sprites that Draw places at (330,307) and
// (410,307).
const Area kYes = {330, 307, 392, 339};
const Area kNo = {410, 307, 472, 339};
// Item k (1..5) rows of the hover test.
const Area kItems[5] = {
    {5, 26, 80, 41}, {5, 42, 80, 57}, {5, 58, 80, 73}, {5, 74, 80, 90}, {5, 91, 80, 105},
};

// Both edges count: with kMenuButton, x = 59 hits and x = 60 misses.
int Area_Hit(const Area& a, int16_t x, int16_t y)
{
    return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
}

int Phase_IsCommand()
{
    return g_AppState.phase >= PHASE_SEIJI && g_AppState.phase <= PHASE_SENRYAKU;
}

// Returns a 1-based item, or 0 outside every row. For example, y = 42 gives item 2, while y = 25
// or y = 106 gives 0.
uint8_t Item_At(int16_t x, int16_t y)
{
    for (uint8_t k = 0; k < 5; ++k) {
        if (Area_Hit(kItems[k], x, y)) return (uint8_t)(k + 1);
    }
    return 0;
}

// Only the lights are cleared; g_CommandMenu.pressed keeps whichever button claimed it.
void Buttons_Unlit()
{
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

// A press (or a held drag) on one of the box's buttons: it claims the hovered-button byte when
// that is free and lights while the byte is its own.
void Button_Claim(uint8_t button)
{
    // 255 means no button holds the claim, so the first button pressed keeps it. After a press on
    // Yes, a drag onto No lights nothing.
    if (g_CommandMenu.pressed == 255) g_CommandMenu.pressed = button;
    if (g_CommandMenu.pressed != button) return;
    g_ListWidget.okPressed = button == SYSMENU_BUTTON_YES ? 1 : 0;
    g_ListWidget.noPressed = button == SYSMENU_BUTTON_NO ? 1 : 0;
}

struct Question {
    const char* text;
    int16_t x;
};
const Question kQuestions[5] = {
    {"新規にゲームを始めますか？", 312},
    {"シナリオを読み込みますか？", 312},
    {"シナリオを保存しますか？", 318},
    {"シナリオを終了しますか？", 318},
    {"ゲームを終了しますか？", 326},
};

}  // namespace

void SystemMenu_Clear()
{
    (void)s_registered;
    std::memset(&g_SystemMenu, 0, sizeof g_SystemMenu);
}

void SystemMenu_Close()
{
    SystemMenu_Clear();
}

void SystemMenu_Hover(int16_t x, int16_t y)
{
    if (!Phase_IsCommand()) return;
    SystemMenu& m = g_SystemMenu;
    // The box comes first: while it is up, moves leave the bar and column alone. Both lights go
    // off before the test, so leaving a button darkens it, and only a held drag relights one.
    if (m.confirmed != 0) {
        Buttons_Unlit();
        if (g_CommandMenu.movedHeld == 1) {
            if (Area_Hit(kYes, x, y)) {
                Button_Claim(SYSMENU_BUTTON_YES);
            } else if (Area_Hit(kNo, x, y)) {
                Button_Claim(SYSMENU_BUTTON_NO);
            }
        }
    } else if (m.open == 0) {
        if (Area_Hit(kTopStrip, x, y)) {
            m.open = 1;
            m.confirmed = 0;
            m.columnOpen = 0;
        }
    } else if (y >= 0 && y <= 24) {
        if (Area_Hit(kMenuButton, x, y)) {
            m.columnOpen = 1;
            m.hovered = 0;
        } else {
            m.columnOpen = 0;
        }
    } else if (m.columnOpen == 1) {
        m.hovered = Item_At(x, y);
    } else {
        SystemMenu_Close();
    }
    // A lit item clears the map's own hover kind.
    if (m.hovered != 0) g_MapView.hoverKind = 0;
}

void SystemMenu_Press(int16_t x, int16_t y)
{
    SystemMenu& m = g_SystemMenu;
    if (m.confirmed == 0) {
        if (m.columnOpen == 1 && Area_Hit(kColumn, x, y)) {
            m.confirmed = m.hovered;
            Buttons_Unlit();
            // Sets the cursor to (400,320), between the Yes button (x up to 392) and the No button
            // (x from 410), so it rests on neither.
            Plat_Cursor_Place(400, 320);
        } else {
            m.open = 0;
        }
        // A press on the top strip keeps the bar open, even when the line above has just closed
        // it.
        if (Area_Hit(kTopStrip, x, y)) m.open = 1;
        return;
    }
    if (Area_Hit(kYes, x, y)) {
        Button_Claim(SYSMENU_BUTTON_YES);
    } else if (Area_Hit(kNo, x, y)) {
        Button_Claim(SYSMENU_BUTTON_NO);
    }
}

void SystemMenu_Release(int16_t x, int16_t y)
{
    // The action needs the button lit, the cursor still on it, and the claim still its own, so
    // pressing Yes, dragging off and releasing does nothing.
    if (g_ListWidget.okPressed == 1 && Area_Hit(kYes, x, y) &&
        g_CommandMenu.pressed == SYSMENU_BUTTON_YES) {
        SystemMenu_Act();
    } else if (g_ListWidget.noPressed == 1 && Area_Hit(kNo, x, y) &&
               g_CommandMenu.pressed == SYSMENU_BUTTON_NO) {
        SystemMenu_Close();
    }
    Buttons_Unlit();
}

void SystemMenu_Act()
{
    SystemMenu& m = g_SystemMenu;
    switch (m.confirmed) {
    // New game and end scenario both request the same title scene.
    case SYSMENU_NEW_GAME:
    case SYSMENU_END_SCENARIO:
        g_SceneRequest.code = SCENE_TITLE_A;
        g_SceneRequest.pending = 1;
        break;
    case SYSMENU_LOAD:
        g_SceneRequest.code = SCENE_LOAD_SCREEN;
        g_SceneRequest.pending = 1;
        break;
    case SYSMENU_SAVE:
        g_SceneRequest.code = SCENE_SAVE_SCREEN;
        g_SceneRequest.pending = 1;
        break;
    case SYSMENU_QUIT:
        Window_Destroy();
        break;
    default:
        break;
    }
    // These run for every item, quit included, after the window is destroyed. The current mode,
    // phase, step and sub-step are kept as the resume point.
    g_CommandWork.step = 1;
    g_AppState.resumeTopMode = g_AppState.topMode;
    g_AppState.resumePhase = g_AppState.phase;
    g_AppState.resumeStep = g_AppState.step;
    g_AppState.resumeSubStep = g_AppState.subStep;
    Buttons_Unlit();
    m.open = 0;
    m.confirmed = 0;
    m.columnOpen = 0;
}

void SystemMenu_ConfirmText_Draw(uint8_t item)
{
    // Items outside 1..5 draw nothing; every question is drawn at y 276 with its own x.
    if (item < 1 || item > 5) return;
    const Question& q = kQuestions[item - 1];
    Text_DrawPlain(q.text, q.x, 276, 1);
}

void SystemMenu_Draw()
{
    const SystemMenu& m = g_SystemMenu;
    if (m.open != 1) return;
    // The bar.
    Sprite_Blit(0, 0, 0, 128, 480, 136, 488, 0);
    Sprite_Blit(0, 15, 0, 128, 544, 136, 551, 0);
    Sprite_Blit(792, 0, 0, 148, 480, 156, 488, 0);
    Sprite_Blit(792, 15, 0, 148, 544, 156, 551, 0);
    Sprite_BlitStretch(8, 0, 792, 21, 0, 156, 480, 159, 502, 0);
    Sprite_BlitStretch(0, 8, 10, 15, 0, 163, 480, 173, 483, 0);
    Sprite_BlitStretch(790, 8, 800, 15, 0, 163, 484, 173, 487, 0);
    // The menu button.
    if (m.columnOpen == 1) {
        Sprite_Blit(5, 5, 0, 704, 272, 758, 286, 0);
    } else {
        Sprite_Blit(5, 5, 0, 648, 272, 702, 286, 0);
        // With the column folded, only the closed button sprite is drawn.
        return;
    }
    // The column and its lit item.
    static const int16_t kLitRows[5][2] = {
        {144, 160}, {160, 176}, {176, 192}, {192, 206}, {206, 222},
    };
    Sprite_Blit(5, 22, 0, 648, 144, 726, 230, 0);
    if (m.hovered >= 1 && m.hovered <= 5) {
        const int k = m.hovered - 1;
        // Item k+1 lights at y 26+16k; item 3 lights at 58, the top of its hover row.
        Sprite_Blit(9, 26 + 16 * k, 0, 728, kLitRows[k][0], 798, kLitRows[k][1], 0);
    }
    // The box is drawn only while an item is confirmed.
    if (m.confirmed == 0) return;
    // The confirmation box.
    Sprite_Blit(280, 252, 3, 510, 0, 750, 96, 1);
    SystemMenu_ConfirmText_Draw(m.confirmed);
    if (g_ListWidget.okPressed == 1) {
        Sprite_Blit(330, 307, 0, 711, 328, 775, 360, 0);
    } else {
        Sprite_Blit(330, 307, 0, 647, 328, 711, 360, 0);
    }
    if (g_ListWidget.noPressed == 1) {
        Sprite_Blit(410, 307, 0, 711, 360, 775, 392, 0);
    } else {
        Sprite_Blit(410, 307, 0, 647, 360, 711, 392, 0);
    }
}
