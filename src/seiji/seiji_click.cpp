// The politics command screen's left button: the dispatch by step, the generic steps (province,
// castle and general lists, the target pick, the province list of the whole-province way, the
// way choice and the two questions) and the small list operations they share.
//
// Every handler runs at the press, at each move with the button held and at the release. A
// press only lights buttons and follows rows; picks and button actions happen at the release,
// and a button acts only when the press began on it (the OK buttons of the target pick and of
// the province list excepted).
#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_screen.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "tables/clan_lists.h"

namespace {

CommandWork& W() { return g_CommandWork; }
ListWidget& L() { return g_ListWidget; }
uint8_t Command() { return g_CommandMenu.commandId; }
// `buttonHeld` at 0 marks the call made at the release. Every other call is a press or a held
// move.
bool Released() { return g_CommandMenu.buttonHeld == 0; }

bool Inside(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool Marks_Any(int32_t count)
{
    if (count > CW_MARKS) count = CW_MARKS;
    for (int32_t i = 0; i < count; ++i) {
        if (W().marks[i] != 0) return true;
    }
    return false;
}

// The first marked row among `count`, -1 with none. A press moves the chosen row with the
// pointer; what OK carries out is the row the player marked.
int Marked_Row(int32_t count)
{
    if (count > CW_MARKS) count = CW_MARKS;
    for (int32_t i = 0; i < count; ++i) {
        if (W().marks[i] != 0) return i;
    }
    return -1;
}

// A button of the screen latched by its press. Lights it at a press or drag inside; 1 at a
// release inside when the press began on it.
bool Button_Track(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t id,
                  uint8_t& lit)
{
    const bool inside = Inside(x, y, left, top, right, bottom);
    // `hoverItem` is the latch. A press or drag claims it only while nothing holds it or this
    // button already does, so dragging from one button onto another never lights the second. The
    // latch is not cleared here.
    uint8_t& latch = g_CommandMenu.hoverItem;
    if (!Released()) {
        if (inside && (latch == MENU_NO_ITEM || latch == id)) {
            latch = id;
            lit = 1;
        }
        return false;
    }
    // At the release the button acts only if the pointer is still inside and this button holds the
    // latch.
    return inside && latch == id;
}

// Any nonzero side maps to the map's selection slot 1.
uint8_t Side_Slot() { return L().listSide == 0 ? 0 : 1; }

void Naisei_Or_Jinji(uint8_t code)
{
    if (Command() < 10) Naisei_List_Build(code);
    else Jinji_List_Build(code);
}

}  // namespace

// Zeroes both parts of a price: the CP in CommandWork and the money in the list widget.
void Seiji_Cost_Clear()
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
}

void Seiji_Marks_ClearAll() { std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks); }

// Clears only the first `count` marks, capped at CW_MARKS. A zero or negative count clears none.
void Seiji_Marks_Clear(int32_t count)
{
    if (count > CW_MARKS) count = CW_MARKS;
    if (count > 0) std::memset(g_CommandWork.marks, 0, static_cast<size_t>(count));
}

// Rows are 19 pixels tall from y 305, so y 305 to 456 gives rows 0 to 7. Example: y 350 gives 45 /
// 19 = row 2.
int Seiji_ListRow_Hit(int16_t x, int16_t y, int16_t left, int16_t right)
{
    if (x < left || x > right || y < 305 || y > 456) return -1;
    return (y - 305) / 19;
}

// Used as each question box opens.
void Seiji_Pointer_Center() { Plat_Cursor_Place(400, 320); }

// ---- small list operations -----------------------------------------------------------------

void Seiji_SiroChoice_Single()
{
    // List B holds the castle at the chosen row, or -1 for a row out of range, followed by a -1
    // end entry.
    CommandWork& w = W();
    w.siroListB[0] = w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX ? w.siroListA[w.siroRowA] : -1;
    w.siroListB[1] = -1;
    w.siroCountB = 1;
}

// Copies the marked castles of list A into list B, in list order. Example: marks on rows 1 and 4
// give B = {A[1], A[4]} with count 2. Any entries past the copied ones stay -1.
void SiroListA_Marked_Gather()
{
    CommandWork& w = W();
    const int16_t count = w.siroCountA < 0 ? 0 : (w.siroCountA > CW_SIRO_MAX ? int16_t{CW_SIRO_MAX} : w.siroCountA);
    for (int16_t i = 0; i < count; ++i) w.siroListB[i] = -1;
    int16_t n = 0;
    for (int16_t i = 0; i < count; ++i) {
        if (w.marks[i] != 0) w.siroListB[n++] = w.siroListA[i];
    }
    w.siroCountB = n;
}

void SiroListA_CopyToB()
{
    CommandWork& w = W();
    std::memcpy(w.siroListB, w.siroListA, sizeof w.siroListB);
    w.siroCountB = w.siroCountA;
}

// List B holds a province id here, not a castle. Every row of the province list with that id is
// marked.
void Taishu_Kuni_Mark()
{
    CommandWork& w = W();
    Seiji_Marks_Clear(w.kuniCount);
    w.siroListB[0] = w.choiceByte;
    w.siroListB[1] = -1;
    w.siroCountB = 1;
    for (int i = 0; i < w.kuniCount && i < CW_KUNI_MAX; ++i) {
        if (w.kuniList[i] == w.choiceByte) w.marks[i] = 1;
    }
}

// ---- step 0: the province list ------------------------------------------------------------

void Seiji_KuniList_Click(int16_t y)
{
    // A press only moves `choiceByte` with the pointer. The release selects that province on the
    // map and moves to the castle step. Off a listed row, nothing happens.
    CommandWork& w = W();
    const int row = Seiji_ListRow_Hit(g_MouseState.x, y, 486, 773);
    if (row < 0 || w.kuniTop + row >= w.kuniCount) return;
    w.choiceByte = w.kuniList[w.kuniTop + row];
    if (!Released()) return;
    const uint8_t side = L().listSide;
    Map_Province_Select(Side_Slot(), w.choiceByte);
    const uint8_t c = Command();
    if (side == 0) {
        // On side 0, the 内政 and 人事 commands except 寄騎配備 build castle list code 1, as do two of the
        // 世継 commands.
        if (c <= 19 && c != SEIJI_YORIKI) {
            Naisei_Or_Jinji(1);
            w.step = SEIJISTEP_SIRO;
        } else if (c == SEIJI_YOTSUGI_HENKOU || c == SEIJI_YOTSUGI_SHOUKAKU) {
            Yotsugi_List_Build(1);
            w.step = SEIJISTEP_SIRO;
        }
    } else {
        // On side 1 this is the target province. Setting `resultWord` to 1 on the castle step is
        // what makes Seiji_Screen_Click route later clicks to the target pick.
        switch (c) {
        case SEIJI_HONJOU_IDOU:
        case SEIJI_KOUZAN:
        case SEIJI_CHIKKOU:
            w.step = SEIJISTEP_SIRO;
            Naisei_List_Build(11);
            w.resultWord = 1;
            // 鉱山開発 keeps its current price. The other two clear it.
            if (c != SEIJI_KOUZAN) {
                Seiji_Cost_Clear();
            }
            break;
        case SEIJI_KAIKON:
        case SEIJI_RAKUICHI:
        case SEIJI_HEINOU:
        case SEIJI_YASEN:
        case SEIJI_MUNEBETSU:
            Naisei_List_Build(11);
            w.step = SEIJISTEP_SIRO;
            Seiji_Cost_Clear();
            g_CommandFlags.okEnabled = 0;
            break;
        case SEIJI_MICHIBUSHIN:
            Naisei_List_Build(11);
            w.step = SEIJISTEP_SIRO;
            g_CommandFlags.okEnabled = 0;
            w.resultWord = 1;
            break;
        case SEIJI_JOUSHU_NINMEI:
            Jinji_List_Build(11);
            w.step = SEIJISTEP_SIRO;
            w.resultWord = 1;
            Seiji_Cost_Clear();
            g_CommandFlags.okEnabled = 0;
            break;
        case SEIJI_TAISHU_NINMEI:
        case SEIJI_KYOJOU_HENKOU:
            Jinji_List_Build(11);
            w.step = SEIJISTEP_SIRO;
            break;
        default: break;
        }
    }
    // The marks are cleared after every release on a row, whatever the command.
    Seiji_Marks_ClearAll();
}

// ---- step 1: the castle list ----------------------------------------------------------------

void Seiji_SiroList_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    const int row = Seiji_ListRow_Hit(x, y, 486, 773);
    if (row < 0 || w.siroTop + row >= w.siroCountA) return;
    w.siroRowA = static_cast<int16_t>(w.siroTop + row);
    if (!Released()) return;
    Map_Siro_Select(Side_Slot(), w.siroListA[w.siroRowA]);
    const uint8_t c = Command();
    const uint8_t side = L().listSide;
    // A 内政 command advances only from side 0. A release on side 1 only selects the castle on the
    // map.
    if (c <= SEIJI_MICHIBUSHIN) {
        if (side == 0) {
            Naisei_List_Build(2);
            w.step = SEIJISTEP_BUSHO;
        }
        return;
    }
    switch (c) {
    case SEIJI_JOUSHU_NINMEI:
    case SEIJI_TAISHU_NINMEI:
    case SEIJI_TENPOU:
    case SEIJI_KAZOU:
    case SEIJI_KANSHOKU:
    case SEIJI_TSUIHOU:
    case SEIJI_INKYO:
        Jinji_List_Build(2);
        w.step = SEIJISTEP_BUSHO;
        w.bushoTop = 0;
        w.bushoRow = 0;
        break;
    case SEIJI_KYOJOU_HENKOU:
        if (side == 0) {
            Jinji_List_Build(2);
            w.step = SEIJISTEP_BUSHO;
        } else {
            // On side 1, 居城変更 goes straight to the question with its price computed.
            w.step = SEIJISTEP_CONFIRM;
            Command_Cost_Compute();
            Seiji_Pointer_Center();
            g_MapView.hoverKind = 0;
        }
        break;
    case SEIJI_KONIN:
        Jinji_List_Build(2);
        w.step = SEIJISTEP_BUSHO;
        Seiji_Cost_Clear();
        break;
    case SEIJI_YOTSUGI_HENKOU:
    case SEIJI_KATOKU_JOUTO:
    case SEIJI_YOTSUGI_SHOUKAKU:
        Yotsugi_List_Build(2);
        w.step = SEIJISTEP_BUSHO;
        w.bushoTop = 0;
        w.bushoRow = 0;
        break;
    default: break;
    }
}

// ---- step 2: the general list ----------------------------------------------------------------

void Seiji_BushoList_Click(int16_t y)
{
    CommandWork& w = W();
    const int row = Seiji_ListRow_Hit(g_MouseState.x, y, 486, 773);
    // The press only moves `bushoRow`. The release routes by command to the target province list,
    // the way choice, a command's own setup or the question.
    if (row < 0 || w.bushoTop + row >= w.bushoCountA) return;
    w.bushoRow = static_cast<int16_t>(w.bushoTop + row);
    if (!Released()) return;
    g_MapView.hoverKind = 0;
    switch (Command()) {
    case SEIJI_HONJOU_IDOU:
    case SEIJI_KOUZAN:
    case SEIJI_CHIKKOU:
    case SEIJI_MICHIBUSHIN:
        Naisei_List_Build(10);
        L().listSide = 1;
        w.step = SEIJISTEP_KUNI;
        break;
    case SEIJI_KAIKON:
    case SEIJI_RAKUICHI:
    case SEIJI_HEINOU:
    case SEIJI_YASEN:
    case SEIJI_MUNEBETSU:
        w.step = SEIJISTEP_WAY;
        L().listSide = 1;
        Naisei_List_Build(20);
        Seiji_Pointer_Center();
        break;
    case SEIJI_JOUSHU_NINMEI:
        Jinji_List_Build(10);
        L().listSide = 1;
        w.step = SEIJISTEP_KUNI;
        L().amount = 0;
        Seiji_Marks_ClearAll();
        // The slider's upper limit comes from the chosen general.
        L().amountMax = Busho_JoushuLimit_Get(w.bushoListA[w.bushoRow]);
        break;
    case SEIJI_TAISHU_NINMEI:
        Jinji_List_Build(10);
        L().listSide = 1;
        // 太守任命 goes to the castle step on side 1 with `resultWord` 1. The dispatcher then sends
        // its clicks to Seiji_KuniBatch_Click.
        w.step = SEIJISTEP_SIRO;
        Seiji_Marks_ClearAll();
        w.resultWord = 1;
        Seiji_Cost_Clear();
        g_CommandFlags.okEnabled = 0;
        break;
    case SEIJI_KYOJOU_HENKOU:
        Jinji_List_Build(10);
        L().listSide = 1;
        w.step = SEIJISTEP_KUNI;
        break;
    case SEIJI_TENPOU: Tenpou_Setup(); break;
    case SEIJI_KAZOU: Kazou_Setup(); break;
    case SEIJI_KANSHOKU:
        w.step = SEIJISTEP_KANSHOKU;
        Jinji_List_Build(3);
        break;
    case SEIJI_YORIKI:
        w.step = SEIJISTEP_CONFIRM;
        Seiji_Pointer_Center();
        break;
    case SEIJI_KONIN:
    case SEIJI_TSUIHOU:
    case SEIJI_INKYO:
    case SEIJI_YOTSUGI_HENKOU:
    case SEIJI_KATOKU_JOUTO:
    case SEIJI_YOTSUGI_SHOUKAKU:
        w.step = SEIJISTEP_CONFIRM;
        Command_Cost_Compute();
        Seiji_Pointer_Center();
        break;
    default: break;
    }
}

// ---- step 1 in target-pick mode -------------------------------------------------------------

void Seiji_TargetSiro_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    const uint8_t c = Command();
    // 道普請 before its first castle has been confirmed with OK.
    const bool firstStage = c == SEIJI_MICHIBUSHIN && w.screenFlag == 0;
    const int row = Seiji_ListRow_Hit(x, y, 486, 773);
    const bool onRow = row >= 0 && w.siroTop + row < w.siroCountA;
    if (onRow) {
        w.siroRowA = static_cast<int16_t>(w.siroTop + row);
        // A press or drag onto a row disables OK unless `pressMoved` is 1.
        if (g_CommandMenu.pressMoved != 1) g_CommandFlags.okEnabled = 0;
    }
    if (onRow && Released()) {
        const int16_t castle = w.siroListA[w.siroRowA];
        // Map slot 2 is used for 道普請's second castle. Otherwise the slot is the list side.
        Map_Siro_Select(w.resultWord == 1 && w.screenFlag == 1 ? 2 : l.listSide, castle);
        switch (c) {
        case SEIJI_HONJOU_IDOU:
        case SEIJI_KAIKON:
        case SEIJI_RAKUICHI:
        case SEIJI_KOUZAN:
        case SEIJI_HEINOU:
        case SEIJI_YASEN:
        case SEIJI_MUNEBETSU:
        case SEIJI_CHIKKOU:
            // These commands take one castle. Only the clicked row is marked, list B is gathered
            // from it, and the price is computed: 築港's through Command_Cost_Compute, the others
            // through Naisei_Cost_Set.
            Seiji_Marks_Clear(w.siroCountA);
            w.marks[w.siroRowA] = 1;
            SiroListA_Marked_Gather();
            if (c == SEIJI_CHIKKOU) Command_Cost_Compute();
            else Naisei_Cost_Set(c);
            break;
        case SEIJI_JOUSHU_NINMEI:
            // The row's mark is toggled before list build 13 runs. Afterwards this row alone is
            // marked and gathered.
            w.marks[w.siroRowA] = w.marks[w.siroRowA] ? 0 : 1;
            Jinji_List_Build(13);
            Seiji_Marks_Clear(w.siroCountA);
            w.marks[w.siroRowA] = 1;
            SiroListA_Marked_Gather();
            w.siroRowB = 0;  // the picked castle, first of list B
            Command_Cost_Compute();
            break;
        case SEIJI_MICHIBUSHIN:
            // Clicking an unmarked row marks only that row, prices it and enables OK. Clicking the
            // marked row unmarks it (in the first stage just that row, later every row) and
            // disables OK.
            if (w.marks[w.siroRowA] == 0) {
                Seiji_Marks_Clear(w.siroCountA);
                w.marks[w.siroRowA] = 1;
                SiroListA_Marked_Gather();
                Command_Cost_Compute();
                g_CommandFlags.okEnabled = 1;
            } else {
                if (firstStage) w.marks[w.siroRowA] = 0;
                else Seiji_Marks_Clear(w.siroCountA);
                g_CommandFlags.okEnabled = 0;
                if (firstStage) {
                    g_MapView.hoverKind = 255;
                } else {
                    w.focusSiro2 = -1;
                    l.amount = 0;
                }
            }
            break;
        default: break;
        }
    }
    // The OK button (the wide 道普請 button while its first castle is chosen).
    const int16_t left = firstStage ? 660 : 700;
    const bool onOk = Inside(x, y, left, 480, 764, 512);
    const bool marked = Marks_Any(w.siroCountA);
    // A press or drag, and a release that lands on a row, only light OK. The OK action below needs
    // a release off the rows.
    if (!Released() || onRow) {
        l.okPressed = 0;
        if (onOk && marked) {
            l.okPressed = 1;
            g_CommandMenu.hoverItem = 1;
            g_CommandFlags.okEnabled = 1;
        }
        // Outside the first stage, any mark keeps OK enabled unless the press has moved.
        if (!firstStage && g_CommandMenu.pressMoved != 1 && marked) g_CommandFlags.okEnabled = 1;
        return;
    }
    // The release acts if it is on OK with some mark, even when the press began elsewhere.
    if (!onOk || !marked) return;
    l.okPressed = 0;
    // The pointer may have moved `siroRowA`, so OK carries out the marked row.
    w.siroRowA = static_cast<int16_t>(Marked_Row(w.siroCountA));
    // OK in the first stage confirms the first castle and opens the route list (code 12) instead
    // of executing.
    if (firstStage) {
        Naisei_List_Build(12);
        Seiji_Marks_Clear(w.siroCountA);
        w.screenFlag = 1;
        g_CommandFlags.okEnabled = 0;
        return;
    }
    g_CommandFlags.okEnabled = 1;
    // A refused 内政 command stays on this step. 城主任命 goes on to the question.
    if (c < 10) {
        if (Naisei_Command_Exec(g_AppState.actingClan)) w.step = SEIJISTEP_RESULT;
    } else if (c == SEIJI_JOUSHU_NINMEI) {
        w.step = SEIJISTEP_CONFIRM;
        g_MapView.hoverKind = 0;
        Seiji_Pointer_Center();
    }
}

// ---- step 16, and 太守任命's target province ------------------------------------------------

void Seiji_KuniBatch_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    const uint8_t c = Command();
    // OK is first disabled, then enabled again below whenever any province is marked.
    if (g_CommandMenu.pressMoved != 1) g_CommandFlags.okEnabled = 0;
    const int row = Seiji_ListRow_Hit(x, y, 486, 773);
    const bool onRow = row >= 0 && w.kuniTop + row < w.kuniCount;
    if (onRow) {
        const int index = w.kuniTop + row;
        w.choiceByte = w.kuniList[index];
        if (Released()) {
            Map_Province_Select(Side_Slot(), w.choiceByte);
            // Whole-province commands mark just the clicked province. 太守任命 marks every row with
            // that province id and selects it on map slot 1. A price is computed for any command.
            if (c == SEIJI_KAIKON || c == SEIJI_RAKUICHI || c == SEIJI_HEINOU || c == SEIJI_YASEN ||
                c == SEIJI_MUNEBETSU) {
                Seiji_Marks_Clear(w.kuniCount);
                Naisei_List_Build(13);
                w.marks[index] = 1;
            } else if (c == SEIJI_TAISHU_NINMEI) {
                Taishu_Kuni_Mark();
                Map_Province_Select(1, w.choiceByte);
            }
            Command_Cost_Compute();
        }
    }
    const bool marked = Marks_Any(w.kuniCount);
    if (marked) g_CommandFlags.okEnabled = 1;
    const bool onOk = Inside(x, y, 700, 480, 764, 512);
    if (!Released()) {
        l.okPressed = 0;
        if (onOk && marked) {
            l.okPressed = 1;
            // The latch is claimed as 10 only while no button holds it.
            if (g_CommandMenu.hoverItem == MENU_NO_ITEM) g_CommandMenu.hoverItem = 10;
        }
        return;
    }
    if (!onOk || g_CommandFlags.okEnabled != 1) return;
    const int markedRow = Marked_Row(w.kuniCount);
    // `choiceByte` goes back to the marked province, since the pointer may have moved it.
    if (markedRow >= 0 && markedRow < CW_KUNI_MAX) w.choiceByte = w.kuniList[markedRow];
    if (c == SEIJI_TAISHU_NINMEI) {
        if (marked) {
            w.step = SEIJISTEP_CONFIRM;
            Seiji_Pointer_Center();
        }
        return;
    }
    // The whole-province list is rebuilt with code 13 before executing. On success the screen
    // moves to the result step.
    Naisei_List_Build(13);
    if (Naisei_Command_Exec(g_AppState.actingClan)) w.step = SEIJISTEP_RESULT;
}

// ---- step 11: the way choice ------------------------------------------------------------------

void Seiji_WayChoice_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    // This value gates the buttons. 0 opens both, 1 only the first, 2 only the second, and any
    // other value opens neither.
    const uint8_t code = g_ClanLists.kuniRuledCount;
    const bool firstOpen = code == 0 || code == 1;
    const bool secondOpen = code == 0 || code == 2;
    // A press or drag clears both lit flags so that only Button_Track can light one again.
    if (!Released()) {
        l.okPressed = 0;
        l.noPressed = 0;
    }
    const bool first = firstOpen && Button_Track(x, y, 330, 312, 394, 336, 1, l.okPressed);
    const bool second = secondOpen && Button_Track(x, y, 410, 312, 474, 336, 2, l.noPressed);
    // The first button leads to the whole-province list (code 12) with every price cleared,
    // including the clan's gunbi CP and money. The second leads to the province list (code 10).
    if (first) {
        l.okPressed = 0;
        l.noPressed = 0;
        w.step = SEIJISTEP_KUNI_BATCH;
        Naisei_List_Build(12);
        Seiji_Marks_ClearAll();
        g_ClanLists.gunbiCp = 0;
        g_ClanLists.gunbiMoney = 0;
        Seiji_Cost_Clear();
        g_CommandFlags.okEnabled = 0;
    } else if (second) {
        l.okPressed = 0;
        l.noPressed = 0;
        w.step = SEIJISTEP_KUNI;
        Naisei_List_Build(10);
        Seiji_Marks_ClearAll();
        w.resultWord = 1;
    }
}

// ---- steps 3 and 4: the questions ----------------------------------------------------------------

namespace {

// Tracks the Yes and No buttons of a question box: 1 Yes, 2 No released, else 0.
int Question_Track(int16_t x, int16_t y)
{
    ListWidget& l = L();
    if (!Released()) {
        l.okPressed = 0;
        l.noPressed = 0;
    }
    // The Yes and No buttons share the coordinates of the way choice's two buttons.
    if (Button_Track(x, y, 330, 312, 394, 336, 1, l.okPressed)) return 1;
    if (Button_Track(x, y, 410, 312, 474, 336, 2, l.noPressed)) return 2;
    return 0;
}

}  // namespace

int Seiji_Question_Track(int16_t x, int16_t y) { return Question_Track(x, y); }

void Seiji_Confirm_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    ListWidget& l = L();
    const int answer = Question_Track(x, y);
    if (answer == 0) return;
    l.okPressed = 0;
    l.noPressed = 0;
    const uint8_t c = Command();
    if (answer == 1) {
        int done = 0;
        if (c < 10) {
            done = Naisei_Command_Exec(g_AppState.actingClan);
        } else if (c < 20) {
            // 転封 builds list code 9 before executing.
            if (c == SEIJI_TENPOU) Jinji_List_Build(9);
            done = Jinji_Command_Exec();
        } else {
            done = Yotsugi_Command_Exec();
        }
        if (done) {
            // 追放 and 隠居 show a result step. Every other successful command ends at once.
            if (c == SEIJI_TSUIHOU || c == SEIJI_INKYO) w.step = SEIJISTEP_RESULT;
            else Command_End();
            return;
        }
        // Refused: nothing was done; the player is taken back as by No.
    }
    // After No or a refusal, 転封 returns to its two lists and 家督譲渡 ends the command. The rest
    // return to the general list on side 0 with the acting province's map loaded.
    if (c == SEIJI_TENPOU) {
        w.step = SEIJISTEP_TENPOU_LISTS;
        ListWidget_Setup(LISTKIND_TENPOU_LEFT, w.siroCountB, 110);
        ListWidget_Setup(LISTKIND_TENPOU_RIGHT, w.siroCountA, 110);
    } else if (c == SEIJI_KATOKU_JOUTO) {
        Command_End();
    } else {
        w.step = SEIJISTEP_BUSHO;
        l.listSide = 0;
        g_MapView.hoverKind = 1;
        g_MapView.hoverSiro = w.focusSiro0;
        Map_Province_Load(static_cast<uint8_t>(w.focusKuni0));
    }
}

void Seiji_PreConfirm_Click(int16_t x, int16_t y)
{
    CommandWork& w = W();
    const int answer = Question_Track(x, y);
    if (answer == 0) return;
    L().okPressed = 0;
    L().noPressed = 0;
    const uint8_t c = Command();
    // For 寄騎配備, Yes executes and ends the command on success. A refusal or No goes back to the 寄騎
    // lists. For 家督譲渡, Yes leads to the final question and No ends the command.
    if (answer == 1) {
        if (c == SEIJI_YORIKI) {
            if (Jinji_Command_Exec()) Command_End();
            else w.step = SEIJISTEP_YORIKI;
        } else if (c == SEIJI_KATOKU_JOUTO) {
            w.step = SEIJISTEP_CONFIRM;
            Seiji_Pointer_Center();
        }
    } else {
        if (c == SEIJI_KATOKU_JOUTO) Command_End();
        else if (c == SEIJI_YORIKI) w.step = SEIJISTEP_YORIKI;
    }
}

// ---- the dispatch -------------------------------------------------------------------------------

void Seiji_Screen_Click(uint8_t, uint8_t)
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    CommandWork& w = W();
    const uint8_t step = w.step;
    // Steps below 3 are the three lists. On the castle step, side 1 with `resultWord` 1 is the
    // target pick. Otherwise only clicks inside the list rectangle are handled.
    if (step < 3) {
        if (L().listSide == 1 && w.resultWord == 1 && step == SEIJISTEP_SIRO) {
            if (Command() == SEIJI_TAISHU_NINMEI) Seiji_KuniBatch_Click(x, y);
            else Seiji_TargetSiro_Click(x, y);
        } else if (Inside(x, y, 486, 308, 774, 459)) {
            if (step == SEIJISTEP_KUNI) Seiji_KuniList_Click(y);
            else if (step == SEIJISTEP_SIRO) Seiji_SiroList_Click(x, y);
            else Seiji_BushoList_Click(y);
        }
    } else {
        switch (step) {
        case SEIJISTEP_CONFIRM: Seiji_Confirm_Click(x, y); break;
        case SEIJISTEP_PRECONFIRM: Seiji_PreConfirm_Click(x, y); break;
        case SEIJISTEP_TENPOU_KUNI: Tenpou_KuniList_Click(x, y); break;
        case SEIJISTEP_KAZOU: Kazou_Slider_Click(x, y); break;
        case SEIJISTEP_KANSHOKU: Kanshoku_List_Click(x, y); break;
        case SEIJISTEP_YORIOYA: Yorioya_List_Click(x, y); break;
        case SEIJISTEP_YORIKI: Yoriki_Lists_Click(x, y); break;
        case SEIJISTEP_WAY: Seiji_WayChoice_Click(x, y); break;
        case SEIJISTEP_TENPOU_LISTS: Tenpou_Lists_Click(x, y); break;
        case SEIJISTEP_TENPOU_RESELECT: Tenpou_Reselect_Click(x, y); break;
        case SEIJISTEP_TENPOU_QUIT: Tenpou_Quit_Click(x, y); break;
        case SEIJISTEP_KUNI_BATCH: Seiji_KuniBatch_Click(x, y); break;
        default: break;
        }
    }
    // The check runs after the handler, so it uses the step the handler may have just set. List
    // states are refreshed only while the screen is open and not on the 転封 list steps.
    if (w.step != SEIJISTEP_TENPOU_LISTS && w.step != SEIJISTEP_TENPOU_KUNI && g_CommandMenu.screenOpen == 1) Seiji_ListStates_Set(x, y);
}
