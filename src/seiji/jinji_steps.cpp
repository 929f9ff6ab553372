// The personnel screens' steps of their own: the 加増 amount slider (step 6) and the 官職 title
// list (step 7). Both lead to the question (step 3) that carries the command out.
#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "seiji/naisei.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

constexpr int32_t kKazouMax = 30000;

bool Released() { return g_CommandMenu.buttonHeld == 0; }

void To_Question()
{
    Seiji_Pointer_Center();
    g_CommandWork.step = SEIJISTEP_CONFIRM;
}

// The raise of a slider width: 40 steps of 7 pixels, each a fortieth of the maximum, rounded
// down to a multiple of 1000 and at most the maximum.
int16_t Kazou_Amount(int32_t width, int32_t max)
{
    const uint32_t q = static_cast<uint32_t>(width + 1) / 7u;
    const uint32_t a = q * static_cast<uint32_t>(max) / 40u / 1000u;
    uint32_t amount = a * 1000u;
    if (amount > static_cast<uint32_t>(max)) amount = static_cast<uint32_t>(max);
    return static_cast<int16_t>(amount);
}

}  // namespace

void Kazou_Setup()
{
    ListWidget& l = g_ListWidget;
    g_CommandWork.step = SEIJISTEP_KAZOU;
    l.amountBarWidth = 0;
    const uint8_t c = g_AppState.playerClan;
    const int32_t funds = Clan_IsValid(c) ? g_Daimyouke[Clan_Index(c)].shikin : 0;
    l.amountMax = funds < 0 ? 0 : funds > kKazouMax ? kKazouMax : funds;
    g_MapView.hoverKind = 1;  // the general's castle labelled on the map while the raise is set
    g_CommandWork.targetChoice = 0;
    g_CommandWork.cpCost = 0;
    l.amount = 0;
    Command_Cost_Compute();
}

void Kazou_Slider_Click(int16_t x, int16_t y)
{
    ListWidget& l = g_ListWidget;
    CommandWork& w = g_CommandWork;
    const int16_t px = g_MouseState.x, py = g_MouseState.y;
    if (px >= 496 && py >= 480 && py <= 496) {
        l.flagA = 1;
        l.amountBarWidth = static_cast<int16_t>(px - 496);
        w.targetChoice = Kazou_Amount(l.amountBarWidth, l.amountMax);
    }
    if (Released() && l.flagA == 1) {
        l.flagA = 0;
        return;
    }
    if (l.flagA != 0 || w.targetChoice == 0) return;
    const bool onOk = x >= 700 && x <= 764 && y >= 540 && y <= 572;
    uint8_t& latch = g_CommandMenu.hoverItem;
    if (!Released()) {
        l.okPressed = 0;
        if (onOk && (latch == MENU_NO_ITEM || latch == 1)) {
            latch = 1;
            l.okPressed = 1;
        }
        return;
    }
    if (onOk && latch == 1) {
        l.okPressed = 0;
        g_MapView.hoverKind = 0;
        To_Question();
    }
}

void Kanshoku_List_Click(int16_t, int16_t y)
{
    CommandWork& w = g_CommandWork;
    w.clanChoice = 255;
    if (!Released()) return;
    const int row = Seiji_ListRow_Hit(g_MouseState.x, y, 480, 774);
    if (row < 0 || w.siroTop + row >= w.siroCountA || w.siroTop + row >= CW_SIRO_MAX) return;
    const int16_t title = w.siroListA[w.siroTop + row];
    if (title < 0 || title >= KANS_COUNT) return;
    w.clanChoice = g_Kans[title].index;
    Command_Cost_Compute();
    To_Question();
}
