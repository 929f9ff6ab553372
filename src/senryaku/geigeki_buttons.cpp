// The two buttons of the intercept-or-hold dialog, which the judgement's offer shares: the
// press claims a button, a held move keeps the claimed button lit while the cursor is on it.
#include "command/command_work.h"
#include "senryaku/senryaku.h"

namespace {
// 1 or 2 for the button under the point, 0 for none.
uint8_t Button_At(int16_t x, int16_t y)
{
    if (y < 307 || y > 339) return 0;
    if (x >= 330 && x <= 394) return 1;
    if (x >= 410 && x <= 474) return 2;
    return 0;
}

void Button_Light(uint8_t button)
{
    if (button == 1) g_ListWidget.okPressed = 1;
    if (button == 2) g_ListWidget.noPressed = 1;
}
}  // namespace

void Kassen_GeigekiRoujou_Press(int16_t x, int16_t y)
{
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
    const uint8_t button = Button_At(x, y);
    if (button == 0) return;
    if (g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = button;
    if (g_CommandMenu.hoverItem == button) Button_Light(button);
}

void Kassen_GeigekiRoujou_Hover(int16_t x, int16_t y)
{
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
    const uint8_t button = Button_At(x, y);
    if (button != 0 && g_CommandMenu.hoverItem == button) Button_Light(button);
}
