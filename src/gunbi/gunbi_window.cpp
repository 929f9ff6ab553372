// The armament command window's step machine: what each left click on a province, castle
// or general row stores and builds next, the amount slider, the execute button, the arrows
// and thumb of the list, and the right-button step back.
#include <cstring>

#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/kuni_query.h"
#include "tables/list_thumb.h"

namespace {

// Bounds are inclusive on all four edges, so a point on the right or bottom border still counts as
// inside.
bool Inside(int16_t x, int16_t y, int l, int t, int r, int b)
{
    return x >= l && x <= r && y >= t && y <= b;
}

uint8_t Screen() { return g_AppState.subStep; }
uint8_t Command() { return g_CommandMenu.commandId; }
uint8_t Side() { return g_ListWidget.listSide; }

// The list row under y (0..7), -1 when none.
int Row_At(int16_t y)
{
    // Rows are 19 pixels tall from y 305, so y 324 gives (324-305)/19 = 1 and y 456 gives 151/19 =
    // 7. Anything above 305 or below 456 gives -1, so the result always stays within 0..7.
    if (y < 305 || y > 456) return -1;
    return (y - 305) / 19;
}

void Marks_Clear(int rows = CW_MARKS)
{
    // The count is clamped to 0..CW_MARKS, so a row count larger than the marks array, or a
    // negative one, can never make the memset write outside `marks`.
    if (rows > CW_MARKS) rows = CW_MARKS;
    if (rows < 0) rows = 0;
    std::memset(g_CommandWork.marks, 0, static_cast<size_t>(rows));
}

void Mark_Chosen()
{
    // A `bushoRow` of -1, meaning no general is chosen, or a row past the marks array, marks
    // nothing.
    const int16_t row = g_CommandWork.bushoRow;
    if (row >= 0 && row < CW_MARKS) g_CommandWork.marks[row] = 1;
}

// Castle list B is shown on the target side of the stratagems 城の破壊..調略（城主・家老）.
bool SiroListB_Shown()
{
    // Both the screen range and side 0 must hold. Any other screen, or side 1, falls back to list
    // A and its count.
    return Screen() >= GS_HAKAI && Screen() <= GS_CHOURYAKU_JOUSHU && Side() == 0;
}

// General list B is shown on the agent side of 内応工作 and 調略.
bool BushoListB_Shown()
{
    // This test uses the command id rather than the sub-step screen, unlike the castle-list test
    // above.
    const uint8_t id = Command();
    return id >= GC_NAIOU && id <= GC_CHOURYAKU_JOUSHU && Side() == 1;
}

int16_t SiroCount_Shown()
{
    return SiroListB_Shown() ? g_CommandWork.siroCountB : g_CommandWork.siroCountA;
}

int16_t BushoCount_Shown()
{
    return BushoListB_Shown() ? g_CommandWork.bushoCountB : g_CommandWork.bushoCountA;
}

int Step_Count(uint8_t step)
{
    // These are the row counts that the thumb drag and the arrow repeat use to bound their
    // scrolling.
    switch (step) {
    case GSTEP_KUNI: return g_CommandWork.kuniCount;
    case GSTEP_SIRO: return SiroCount_Shown();
    default: return BushoCount_Shown();
    }
}

// The level-1 list codes of the province pick, by screen and side (255: none).
uint8_t SiroCode_Get(uint8_t screen, uint8_t side)
{
    static const uint8_t kSide0[20] = {0, 255, 1, 2, 2, 2, 3, 31, 4, 5, 6, 7, 81, 83, 85, 90, 92, 94, 96, 255};
    static const uint8_t kSide1[20] = {255, 255, 255, 255, 255, 255, 32, 255, 255, 255, 255, 255,
                                       82, 84, 86, 91, 93, 95, 97, 87};
    // Screens outside GS_BOSHUU..GS_FUONKA return 255 before either 20-entry table is read. A 255
    // from a table entry likewise means the province pick builds no castle list.
    if (screen < GS_BOSHUU || screen > GS_FUONKA) return 255;
    return side == 0 ? kSide0[screen - GS_BOSHUU] : kSide1[screen - GS_BOSHUU];
}

void Label_Set(bool on)
{
    // Turning the label off only clears `hoverKind` and leaves `hoverSiro` as it was.
    if (on) g_MapView.hoverSiro = g_CommandWork.focusSiro0;
    g_MapView.hoverKind = on ? 1 : 0;
}

void ShownMap_Reload()
{
    Map_Province_Load(g_MapView.kuni);
}

void FocusMap_Load()
{
    const int16_t c = g_CommandWork.focusSiro0;
    // An invalid focused castle, for example the -1 left by Window_Close, loads no map.
    if (Siro_IsValid(c)) Map_Province_Load(g_Siro[c].kuni);
}

void KuniList_FromTop()
{
    // The first visible row is reset before the list widget is set up again with the new count.
    g_CommandWork.kuniTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, g_CommandWork.kuniCount, 122);
}

void SiroList_FromTop()
{
    g_CommandWork.siroTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, SiroCount_Shown(), 122);
}

void BushoList_FromTop()
{
    g_CommandWork.bushoTop = 0;
    ListWidget_Setup(LISTKIND_COMMAND, BushoCount_Shown(), 122);
}

void Amount_Reset()
{
    g_ListWidget.amount = 0;
    g_ListWidget.amountBarWidth = 0;
}

// Closing the window: nothing is charged and the command reset does not run.
void Window_Close()
{
    const uint8_t id = Command();
    // For ship commands, garrison, its release and the 内応/調略 stratagems, menu items 19..23 are
    // reset. For every other command the range is 9..23. Greyed items stay greyed either way.
    const bool third = (id >= GC_GUNSEN && id <= GC_TEKKOUSEN) || id == GC_CHUURYUU || id == GC_KAIJO ||
                       (id >= GC_NAIOU && id <= GC_CHOURYAKU_JOUSHU);
    g_CommandMenu.commandOpen = 0;
    g_AppState.subStep = 0;
    for (int item = third ? 19 : 9; item <= 23; ++item) {
        if (g_CommandMenu.itemState[item] != MENU_ITEM_GREYED) g_CommandMenu.itemState[item] = MENU_ITEM_NORMAL;
    }
    Amount_Reset();
    CommandWork& w = g_CommandWork;
    // Every focus field is set to -1, so the next command starts with no province or castle
    // focused on either side.
    w.focusKuni0 = w.focusSiro0 = w.focusSpare0 = -1;
    w.focusKuni1 = w.focusSiro1 = w.focusSpare1 = -1;
    w.focusSpare2a = w.focusSiro2 = w.focusSpare2b = -1;
    ShownMap_Reload();
    g_MapView.hoverKind = 0;
    g_ListWidget.listSide = 0;
}

void Gunbi_KuniRow_Pick(int16_t y)
{
    CommandWork& w = g_CommandWork;
    const int i = Row_At(y);
    // A click below the filled rows, or a top row plus offset that would run past `kuniList`, is
    // ignored.
    if (i < 0 || i >= w.kuniCount || w.kuniTop + i >= CW_KUNI_MAX) return;
    const uint8_t kuni = w.kuniList[w.kuniTop + i];
    // The row under the pointer is stored even while the button is still down. Everything after
    // this runs only on release (`leftHeld != 1`) and only for a real province index.
    w.choiceByte = kuni;
    if (g_CommandMenu.leftHeld == 1 || kuni >= KUNI_COUNT) return;
    const uint8_t screen = Screen();
    const uint8_t side = Side();
    // A province is refused by its flags: a disrupted province on the armament screens up to 廃城, a
    // typhoon-struck province on the three ship screens, or a province already at `fuonka` 1 on
    // the target side of 不穏化.
    if (screen <= GS_HAIJOU && g_Kuni[kuni].disrupted != 0) return;
    if (screen >= GS_GUNSEN && screen <= GS_TEKKOUSEN && g_Kuni[kuni].typhoonStruck != 0) return;
    if (screen == GS_FUONKA && side == 0 && g_Kuni[kuni].fuonka == 1) return;
    Map_Province_Select(side, kuni);
    // On the target side of 不穏化 no castle list follows. The province is kept in `clanChoice`, the
    // side-1 province list (code 88) is built, and the step stays at the province list.
    if (screen == GS_FUONKA && side == 0) {
        w.clanChoice = kuni;
        Gunbi_List_Build(0, 88);
        ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
        g_ListWidget.listSide = 1;
        return;
    }
    const uint8_t code = SiroCode_Get(screen, side);
    if (code == 255) return;
    // On the agent side of the stratagems, the target province chosen earlier is kept.
    if (!(screen >= GS_HAKAI && side == 1)) GUNBI_TARGET_KUNI = kuni;
    Gunbi_List_Build(1, code);
    ListWidget_Setup(LISTKIND_COMMAND, SiroCount_Shown(), 122);
    w.step = GSTEP_SIRO;
}

void Gunbi_SiroRow_Pick(int16_t y)
{
    CommandWork& w = g_CommandWork;
    const uint8_t id = Command();
    // List B is chosen from the command id: the castle-damage stratagems or the 内応/調略 ones, on
    // side 0. The pick is stored in the matching row field.
    const bool listB = ((id >= GC_HAKAI && id <= GC_KONRAN) || (id >= GC_NAIOU && id <= GC_CHOURYAKU_JOUSHU)) && Side() == 0;
    const int i = Row_At(y);
    const int16_t count = listB ? w.siroCountB : w.siroCountA;
    if (i < 0 || i >= count) return;
    (listB ? w.siroRowB : w.siroRowA) = static_cast<int16_t>(w.siroTop + i);
    // The row is kept while the button is held. Map selection and the next list wait for the
    // release.
    if (g_CommandMenu.leftHeld == 1) return;
    const uint8_t screen = Screen();
    const uint8_t side = Side();
    if (screen < GS_HAKAI) {
        Map_Siro_Select(side, Work_Siro());
    } else if (side == 0) {
        Map_Siro_Select(0, Work_TargetSiro());
    } else {
        Map_Siro_Select(1, Work_Siro());
    }
    // The general list is always built from `siroRowA`, even when the pick above went to list B.
    const auto generals = [&](uint8_t code) {
        Gunbi_BushoList_Build(code, w.siroRowA);
        w.step = GSTEP_BUSHO;
    };
    switch (screen) {
    // The recruit maximum is computed only after the general list for the castle exists.
    case GS_BOSHUU: generals(0); Gunbi_BoshuuMax_Get(); Marks_Clear(); break;
    case GS_TEPPOU: generals(2); Marks_Clear(); break;
    case GS_GUNSEN: case GS_ATAKEBUNE: case GS_TEKKOUSEN:
        generals(3);
        g_ListWidget.listSide = 1;
        Marks_Clear();
        break;
    case GS_CHUURYUU:
        // On the first side of 駐留 the chosen castle becomes `targetChoice`. The window then
        // returns to the province step on side 1 with list code 31.
        if (side == 0) {
            w.targetChoice = Work_Siro();
            g_ListWidget.listSide = 1;
            w.step = GSTEP_KUNI;
            Gunbi_List_Build(0, 31);
            ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
        } else {
            generals(4);
            Marks_Clear();
            // After the garrison's general list is built, no general is preselected.
            w.bushoRow = -1;
        }
        break;
    case GS_KAIJO: generals(5); Marks_Clear(); break;
    case GS_CHIKUJOU: case GS_HAIJOU: generals(6); Marks_Clear(); break;
    case GS_FUSHIN:
        generals(7);
        // `targetChoice` keeps this castle so the general pick can cap 普請 by the castle's
        // remaining levels.
        w.targetChoice = Work_Siro();
        g_ListWidget.listSide = 1;
        Marks_Clear();
        break;
    case GS_HYOUROU:
        generals(7);
        g_ListWidget.listSide = 1;
        Marks_Clear();
        break;
    case GS_HAKAI: case GS_GENSHOU: case GS_KONRAN:
        if (side == 0) {
            // The target castle is saved into `siroListB[0]` before the agent's province list is
            // built. The list code is 82 for 城の破壊 and moves up by 2 per screen.
            w.siroListB[0] = Work_TargetSiro();
            Gunbi_List_Build(0, static_cast<uint8_t>(82 + 2 * (screen - GS_HAKAI)));
            w.step = GSTEP_KUNI;
            g_ListWidget.listSide = 1;
        } else {
            // The agent's general list codes start at 81 and rise by one per screen.
            generals(static_cast<uint8_t>(81 + (screen - GS_HAKAI)));
        }
        break;
    case GS_NAIOU: case GS_NAIOU_YOTEI: case GS_CHOURYAKU_SAMURAI: case GS_CHOURYAKU_JOUSHU:
        // The code is 85 + 2 × (screen offset from 内応工作) + side. On 内応工作 that gives 85 for the
        // target side and 86 for the agent side.
        generals(static_cast<uint8_t>(85 + 2 * (screen - GS_NAIOU) + side));
        break;
    case GS_FUONKA:
        // On the target side of 不穏化 a castle pick builds nothing.
        if (side == 1) generals(84);
        break;
    default:
        break;
    }
}

void Gunbi_BushoRow_Pick(int16_t y)
{
    CommandWork& w = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    const uint8_t id = Command();
    // The choice is cleared first, so a click below the filled rows leaves no general chosen.
    w.bushoRow = -1;
    const int i = Row_At(y);
    if (i >= 0 && i < BushoCount_Shown()) w.bushoRow = static_cast<int16_t>(w.bushoTop + i);
    // While the button is held the row stays highlighted. For 駐留 and 解除 it is dropped again, so
    // those commands select only on release.
    if (w.bushoRow < 0 || g_CommandMenu.leftHeld == 1) {
        if (id == GC_CHUURYUU || id == GC_KAIJO) w.bushoRow = -1;
        return;
    }
    const int16_t busho = Work_Busho();
    const uint8_t clan = Gunbi_Acting_Get();
    switch (id) {
    case GC_BOSHUU: case GC_TEPPOU:
        // For 募集 and 鉄砲 the window moves to confirmation only once an amount has been set, but the
        // cost is recomputed on every pick.
        if (lw.amount != 0) {
            w.step = GSTEP_CONFIRM;
            Mark_Chosen();
        }
        Command_Cost_Compute();
        break;
    case GC_CHIKUJOU: case GC_HAIJOU: case GC_CHUURYUU: case GC_KAIJO:
        w.step = GSTEP_CONFIRM;
        Mark_Chosen();
        Command_Cost_Compute();
        break;
    case GC_FUSHIN: {
        lw.listSide = 0;
        w.step = GSTEP_AMOUNT;
        Mark_Chosen();
        lw.amountMax = 3;
        const int16_t castle = w.targetChoice;
        Gunbi_FushinSteps_Limit(castle, busho);
        // The level steps, limited first by what is affordable, are also capped at the castle's
        // remaining levels. For example, level 4 with `levelMax` 5 and an `amountMax` of 3 gives 4
        // + 3 > 5, so `amountMax` becomes 1.
        if (Siro_IsValid(castle) && g_Siro[castle].level + lw.amountMax > g_Siro[castle].levelMax) {
            lw.amountMax = g_Siro[castle].levelMax - g_Siro[castle].level;
        }
        break;
    }
    case GC_HYOUROU: {
        // The maximum is truncated to 16 bits. Ten units cost 3 from the funds, so with a maximum
        // of 2000 and funds of 450, 600 > 450 and the maximum drops to 450/3 × 10 = 1500.
        uint32_t max = static_cast<uint16_t>(Gunbi_HyourouMax_Get(busho, Work_Siro()));
        const uint32_t funds = Clan_Funds_Get(clan);
        if (max / 10u * 3u > funds) max = funds / 3u * 10u;
        lw.amountMax = static_cast<int32_t>(max > 0x7FFFFFFFu ? 0x7FFFFFFFu : max);
        lw.listSide = 0;
        w.step = GSTEP_AMOUNT;
        Mark_Chosen();
        Command_Cost_Compute();
        break;
    }
    case GC_HAKAI: case GC_GENSHOU: case GC_KONRAN:
        w.step = GSTEP_CONFIRM;
        // The chosen agent goes into slot 0 of list B, and the row index is set to that slot.
        w.bushoListB[0] = busho;
        Mark_Chosen();
        w.bushoRow = 0;
        Command_Cost_Compute();
        break;
    case GC_GUNSEN: case GC_ATAKEBUNE: case GC_TEKKOUSEN: {
        // Once an amount has been set, another pick leaves the maximum and the step alone.
        if (lw.amount != 0) break;
        static const uint32_t kPrice[3] = {100, 500, 5000};
        const uint32_t price = kPrice[id - GC_GUNSEN];
        lw.listSide = 0;
        int32_t max = Gunbi_KenzouMax_Get(Screen(), busho, Work_Siro());
        const uint32_t funds = Clan_Funds_Get(clan);
        // The product is taken in 64 bits so that a large maximum times 5000 cannot wrap. For
        // example, a maximum of 10 ships at 500 with funds of 3200 gives 3200 < 5000, so the
        // maximum becomes 6.
        if (max > 0 && funds < static_cast<uint64_t>(max) * price) max = static_cast<int32_t>(funds / price);
        lw.amountMax = max;
        w.step = GSTEP_AMOUNT;
        Mark_Chosen();
        // The port's remaining room may lower the maximum further after the funds limit.
        Gunbi_ShipMax_PortLimit(Work_Siro());
        break;
    }
    case GC_NAIOU: case GC_NAIOU_YOTEI: case GC_CHOURYAKU_SAMURAI: case GC_CHOURYAKU_JOUSHU:
        if (Side() == 0) {
            // On the target side the chosen general becomes the target. The window then returns to
            // the province step on the agent side, with list code 91, 93, 95 or 97 by command.
            GUNBI_TARGET_BUSHO = Work_BushoA_Get(w.bushoRow);
            lw.listSide = 1;
            static const uint8_t kAgentKuni[4] = {91, 93, 95, 97};
            Gunbi_List_Build(0, kAgentKuni[id - GC_NAIOU]);
            ListWidget_Setup(LISTKIND_COMMAND, w.kuniCount, 122);
            w.step = GSTEP_KUNI;
            if (id == GC_CHOURYAKU_SAMURAI) {
                const int16_t t = GUNBI_TARGET_BUSHO;
                const int64_t stipend = Busho_IsValid(t) ? g_Busho[t].stipend : 0;
                // The sum offered for 調略（侍） is up to five times the target's stipend, capped at
                // 1,000,000. A stipend of 300 gives 1500, and an invalid target or a stipend that
                // is not positive gives 0.
                int64_t max = stipend > 0 ? 5 * stipend : 0;
                if (max > 1000000) max = 1000000;
                lw.amountMax = static_cast<int32_t>(max);
                lw.amount = 0;
            }
        } else {
            // On the agent side only 調略（侍） asks for an amount. The other three go straight to
            // confirmation.
            w.step = id == GC_CHOURYAKU_SAMURAI ? GSTEP_AMOUNT : GSTEP_CONFIRM;
            Mark_Chosen();
            Command_Cost_Compute();
            ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountB, 122);
        }
        break;
    case GC_FUONKA:
        w.step = GSTEP_CONFIRM;
        Mark_Chosen();
        Command_Cost_Compute();
        ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
        break;
    default:
        break;
    }
}

void Gunbi_Execute_Click(int16_t x)
{
    ListWidget& lw = g_ListWidget;
    // The button spans x 700..764. Both the press and the release must land inside that span.
    const bool onButton = x >= 700 && x <= 764;
    // While the button is held, `okPressed` lights only when the pointer is on the button and
    // `pressed` is 1, with 255 first turned into 1.
    if (g_CommandMenu.leftHeld == 1) {
        lw.okPressed = 0;
        if (!onButton) return;
        if (g_CommandMenu.pressed == 255) g_CommandMenu.pressed = 1;
        if (g_CommandMenu.pressed == 1) lw.okPressed = 1;
        return;
    }
    if (onButton && g_CommandMenu.pressed == 1) {
        Gunbi_Command_Exec(Command());
        // After the command runs, marks are cleared for the filled general rows and the choice is
        // dropped.
        Marks_Clear(g_CommandWork.bushoCountA);
        g_CommandWork.bushoRow = -1;
        lw.okPressed = 0;
    }
}

// The arrows and the thumb from the pointer.
void Bar_Flags_Set(int16_t x, int16_t y)
{
    ListWidget& lw = g_ListWidget;
    // The up arrow spans y 304..320 and the down arrow y 440..456, both within x 776..792.
    lw.upPressedA = Inside(x, y, 776, 304, 792, 320) ? 1 : 0;
    lw.downPressedA = Inside(x, y, 776, 440, 792, 456) ? 1 : 0;
    const ListRect& t = lw.thumbRectA;
    // An empty thumb rectangle, with right not past left, never counts as held.
    lw.thumbHeldA = Inside(x, y, t.left, t.top, t.right, t.bottom) && t.right > t.left ? 1 : 0;
}

void Slider_Take(int16_t x)
{
    g_ListWidget.flagA = 1;
    // The bar width is measured from the slider's left edge at x 496, so a click at x 600 gives
    // 104.
    g_ListWidget.amountBarWidth = static_cast<int16_t>(x - 496);
}

// The scroll group of the first visible row at a step: 1 provinces, 2 castles, 0 generals.
int16_t TopRow_Get(uint8_t step)
{
    switch (step) {
    case GSTEP_KUNI: return g_CommandWork.kuniTop;
    case GSTEP_SIRO: return g_CommandWork.siroTop;
    default: return g_CommandWork.bushoTop;
    }
}

void TopRow_Set(uint8_t step, int16_t row)
{
    switch (step) {
    // The province top row is stored as a byte.
    case GSTEP_KUNI: g_CommandWork.kuniTop = static_cast<uint8_t>(row); break;
    case GSTEP_SIRO: g_CommandWork.siroTop = row; break;
    default: g_CommandWork.bushoTop = row; break;
    }
}

}  // namespace

void Gunbi_FushinSteps_Limit(int16_t castle, int16_t busho)
{
    // The counts 3, 2 and 1 are tried in turn, and the first affordable one becomes the maximum.
    // If none is affordable, the maximum is left unchanged.
    for (int n = 3; n >= 1; --n) {
        if (Fushin_StepAffordable_Test(GC_FUSHIN, n, castle, busho)) {
            g_ListWidget.amountMax = n;
            return;
        }
    }
}

void Gunbi_ShipMax_PortLimit(int16_t castle)
{
    const int16_t room = Gunbi_KenzouRoom_Get(Screen(), castle);
    // The comparison is unsigned, so a negative room never lowers the maximum, while a negative
    // maximum always yields to the room. For example, room 4 against a maximum of 6 sets the
    // maximum to 4.
    if (static_cast<uint32_t>(static_cast<int32_t>(room)) < static_cast<uint32_t>(g_ListWidget.amountMax)) {
        g_ListWidget.amountMax = room;
    }
}

void Gunbi_Screen_Click(uint8_t, uint8_t)
{
    // The two parameters are unused. The click position comes from the mouse state.
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    const uint8_t step = g_CommandWork.step;
    ListWidget& lw = g_ListWidget;
    // In confirmation the execute band is y 480..508. In the amount step it is y 544..572, and it
    // is live only once the amount is non-zero.
    if (step == GSTEP_CONFIRM) {
        if (y >= 480 && y <= 508) Gunbi_Execute_Click(x);
        else lw.okPressed = 0;
        return;
    }
    if (step == GSTEP_AMOUNT) {
        if (y >= 544 && y <= 572 && lw.amount != 0) Gunbi_Execute_Click(x);
        else lw.okPressed = 0;
        // The slider takes clicks on side 0, or on either side for 調略（侍）.
        if (Inside(x, y, 496, 480, 778, 496) && (Side() == 0 || Screen() == GS_CHOURYAKU_SAMURAI)) Slider_Take(x);
        return;
    }
    // Steps past the general list, other than confirmation and amount, take no clicks.
    if (step > GSTEP_BUSHO) return;
    if (Inside(x, y, 486, 308, 774, 459)) {
        if (step == GSTEP_KUNI) Gunbi_KuniRow_Pick(y);
        else if (step == GSTEP_SIRO) Gunbi_SiroRow_Pick(y);
        else Gunbi_BushoRow_Pick(y);
    }
    // A pick may have moved the window on; the bar flags follow the pointer all the same.
    Bar_Flags_Set(x, y);
    // The slider is taken on the general step only when the pick did not move the window on and
    // side 0 is shown.
    if (g_CommandWork.step == GSTEP_BUSHO && step == GSTEP_BUSHO && Side() == 0 && Inside(x, y, 496, 480, 778, 496)) {
        Slider_Take(x);
    }
}

void Gunbi_ScrollThumb_Drag()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    const uint8_t step = g_CommandWork.step;
    ListWidget& lw = g_ListWidget;
    if (step > GSTEP_BUSHO) return;
    Bar_Flags_Set(x, y);
    if (lw.thumbHeldA != 1) return;
    ListRect& t = lw.thumbRectA;
    const int32_t length = t.bottom - t.top;
    // The thumb is centred on the pointer and kept within the track from 320 to 440, with its
    // length unchanged.
    int32_t top = y - length / 2;
    if (top < 320) top = 320;
    else if (top + length > 440) top = 440 - length;
    t.top = top;
    t.bottom = top + length;
    const int count = Step_Count(step);
    const double p = lw.rowPixelsA;
    if (count <= 0 || p <= 0.0) return;
    int row = 0;
    for (int r = 0; r < count; ++r) {
        // The top row is the last r whose position 320 + r × p lies above top + p. With p 10 and
        // top 345, 320 + 10r < 355 gives r = 3.
        if (320.0 + r * p < top + p) row = r;
    }
    if (step == GSTEP_BUSHO) {
        // For generals the top row is limited to count - 8 so a full page shows. Row 1 snaps to 0,
        // a thumb touching the track's bottom jumps to the last page, and a short list gives 0.
        if (row > count - 8) row = count - 8;
        if (row == 1) row = 0;
        if (t.bottom >= 440) row = count - 8;
        if (row < 0) row = 0;
    }
    TopRow_Set(step, static_cast<int16_t>(row));
    const double length2 = lw.thumbBottomA - lw.thumbTopA;
    // The float thumb position snaps to the chosen row and keeps its previous length.
    lw.thumbTopA = 320.0 + row * p;
    lw.thumbBottomA = lw.thumbTopA + length2;
}

void Gunbi_Screen_Back(uint8_t step, uint8_t side)
{
    // The result, hand-out and notice steps cannot be stepped back from.
    if (step == GSTEP_RESULT || step == GSTEP_HANDOUT || step == GSTEP_NOTICE) return;
    CommandWork& w = g_CommandWork;
    const uint8_t id = Command();
    bool clearMarks = true;
    switch (id) {
    case GC_BOSHUU: case GC_CHIKUJOU: case GC_HAIJOU:
        // For 募集, 築城 and 廃城, marks are cleared only when stepping back from step 2 or 3.
        clearMarks = step == 2 || step == 3;
        if (step == 0) {
            Window_Close();
        } else if (step == 1) {
            w.step = 0;
            KuniList_FromTop();
            w.focusKuni0 = -1;
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 2) {
            if (side != 0) return;  // the hand-out stage of 兵士募集 cannot be left
            w.step = 1;
            Amount_Reset();
            SiroList_FromTop();
            g_MapView.hoverSiro = w.focusSiro0;
            g_MapView.hoverKind = 0;
        } else if (step == 3) {
            w.step = 2;
            // Only side 0 loses its amount. The bar width is reset on both sides.
            if (side == 0) g_ListWidget.amount = 0;
            g_ListWidget.amountBarWidth = 0;
            BushoList_FromTop();
            Label_Set(true);
        }
        break;
    case GC_TEPPOU:
        if (step == 0) {
            Window_Close();
        } else if (step == 1) {
            w.step = 0;
            KuniList_FromTop();
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 2) {
            if (side == 0) {
                w.step = 1;
                Amount_Reset();
                Label_Set(false);
                SiroList_FromTop();
            } else {
                BushoList_FromTop();
            }
        } else if (step == 3) {
            w.step = 2;
            if (side == 0) Amount_Reset();
            BushoList_FromTop();
        }
        break;
    case GC_FUSHIN: case GC_HYOUROU: case GC_GUNSEN: case GC_ATAKEBUNE: case GC_TEKKOUSEN:
        if (step == 0) {
            Window_Close();
        } else if (step == 1) {
            w.step = 0;
            KuniList_FromTop();
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 2) {
            w.step = 1;
            Amount_Reset();
            if (id == GC_FUSHIN || id == GC_HYOUROU) g_ListWidget.listSide = 0;
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 4) {
            w.step = 2;
            Amount_Reset();
            g_ListWidget.listSide = 1;
            BushoList_FromTop();
        }
        break;
    case GC_HAKAI: case GC_GENSHOU: case GC_KONRAN: {
        const uint8_t code = static_cast<uint8_t>(81 + 2 * (id - GC_HAKAI));
        // Step 0 on side 0 closes the window. Step 0 on side 1 returns to the target's castle
        // list, rebuilt from the stored target province with code 81, 83 or 85.
        if (step == 0 && side == 0) {
            Window_Close();
        } else if (step == 0) {
            g_ListWidget.listSide = 0;
            w.step = 1;
            w.choiceByte = static_cast<uint8_t>(GUNBI_TARGET_KUNI);
            Gunbi_List_Build(1, code);
            FocusMap_Load();
            g_MapView.hoverSiro = w.focusSiro0;
            g_MapView.hoverKind = 0;
        } else if (step == 1 && side == 0) {
            w.step = 0;
            Gunbi_KuniList_Build(code);
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 1) {
            w.step = 0;
            KuniList_FromTop();
            g_MapView.hoverSiro = w.focusSiro0;
            FocusMap_Load();
            g_MapView.hoverKind = 0;
        } else if (step == 2) {
            w.step = 1;
            Amount_Reset();
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 3) {
            w.step = 2;
            Amount_Reset();
            BushoList_FromTop();
        }
        break;
    }
    case GC_CHUURYUU:
        // Leaving the first side of 駐留 also zeroes its choices and counts, so the next open starts
        // empty.
        if (step == 0 && side == 0) {
            Window_Close();
            w.choiceByte = 0;
            w.siroRowA = 0;
            w.clanChoice = CLAN_NONE;
            w.targetChoice = -1;
            w.kuniCount = 0;
            w.siroCountA = 0;
            w.bushoCountA = 0;
        } else if (step == 0) {
            w.step = 1;
            g_ListWidget.listSide = 0;
            // From the side-1 province list, the castle list of the target castle's province is
            // rebuilt with code 3.
            if (Siro_IsValid(w.targetChoice)) w.choiceByte = g_Siro[w.targetChoice].kuni;
            w.targetChoice = -1;
            Gunbi_List_Build(1, 3);
            FocusMap_Load();
            Label_Set(false);
        } else if (step == 1) {
            w.step = 0;
            // The province list is rebuilt with code 31 on side 1 and code 3 on side 0.
            Gunbi_KuniList_Build(side == 1 ? 31 : 3);
            ShownMap_Reload();
        } else if (step == 2) {
            w.step = 1;
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 3) {
            w.step = 2;
            Amount_Reset();
            BushoList_FromTop();
            w.bushoRow = -1;
            Label_Set(true);
        }
        break;
    case GC_KAIJO:
        if (step == 0) {
            Window_Close();
        } else if (step == 1) {
            w.step = 0;
            KuniList_FromTop();
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 2) {
            w.step = 1;
            Amount_Reset();
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 3) {
            w.step = 2;
            Amount_Reset();
            BushoList_FromTop();
            w.bushoRow = -1;
            Label_Set(true);
        }
        break;
    case GC_NAIOU: case GC_NAIOU_YOTEI: case GC_CHOURYAKU_SAMURAI: case GC_CHOURYAKU_JOUSHU: {
        static const uint8_t kTarget[4] = {90, 92, 94, 96};
        static const uint8_t kAgent[4] = {91, 93, 95, 97};
        const int k = id - GC_NAIOU;
        const bool chouryaku = id >= GC_CHOURYAKU_SAMURAI;
        if (step == 0 && side == 0) {
            Window_Close();
        } else if (step == 0) {
            g_ListWidget.listSide = 0;
            w.step = 2;
            BushoList_FromTop();
        } else if (step == 1 && side == 0) {
            w.step = 0;
            Gunbi_KuniList_Build(kTarget[k]);
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 1) {
            w.step = 0;
            // The 調略 commands rebuild the agent province list. The 内応 ones only scroll back to the
            // top.
            if (chouryaku) Gunbi_KuniList_Build(kAgent[k]);
            else KuniList_FromTop();
            FocusMap_Load();
            Label_Set(true);
        } else if (step == 2) {
            w.step = 1;
            Amount_Reset();
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 3 || (step == 4 && chouryaku)) {
            w.step = 2;
            Amount_Reset();
            BushoList_FromTop();
            Label_Set(true);
        }
        break;
    }
    case GC_FUONKA:
        if (step == 0 && side == 0) {
            Window_Close();
        } else if (step == 0) {
            // From the side-1 province list of 不穏化, the side-0 list (code 87) is rebuilt and the
            // step stays 0.
            Gunbi_KuniList_Build(87);
            g_ListWidget.listSide = 0;
        } else if (step == 1) {
            w.step = 0;
            if (side == 1) Gunbi_KuniList_Build(88);
            else KuniList_FromTop();
            ShownMap_Reload();
            Label_Set(false);
        } else if (step == 2) {
            w.step = 1;
            Amount_Reset();
            SiroList_FromTop();
            Label_Set(false);
        } else if (step == 3) {
            w.step = 2;
            Amount_Reset();
            BushoList_FromTop();
            Label_Set(true);
        }
        break;
    default:
        break;
    }
    // The early return at the 募集 hand-out stage skips this, so its marks stay.
    if (clearMarks) Marks_Clear();
}

// The arrows' repeat, run by the painter once a frame: a held arrow moves its list one row on
// its first frame and on every fourth frame after.
void Gunbi_Arrows_Step(uint8_t step)
{
    ListWidget& lw = g_ListWidget;
    const int count = Step_Count(step);
    const int16_t top = TopRow_Get(step);
    // The selector passed to ListThumb_Place is 1 for provinces, 2 for castles and 0 for generals.
    const uint8_t selector = step == GSTEP_KUNI ? 1 : step == GSTEP_SIRO ? 2 : 0;
    auto move = [&](uint8_t& flag, int delta, bool can) {
        if (flag == 0 || !can) return;
        if (flag == 1) {
            TopRow_Set(step, static_cast<int16_t>(top + delta));
            ListThumb_Place(selector, 320);
            lw.thumbRectA.top = static_cast<int32_t>(lw.thumbTopA);
            lw.thumbRectA.bottom = static_cast<int32_t>(lw.thumbBottomA);
        }
        // A held flag runs 1, 3, 5, 7, then 9 wraps back to 1. The list moves only when the flag
        // is 1.
        flag = static_cast<uint8_t>(flag + 2);
        if (flag > 7) flag = 1;
    };
    move(lw.upPressedA, -1, top > 0);
    // Down is allowed only while the top row is below count - 8, so the last page still shows
    // eight rows.
    move(lw.downPressedA, 1, top < count - 8);
}
