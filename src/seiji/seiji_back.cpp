// The right button on the politics command screen: one step back, to the list shown before
// (rebuilt), or out of the command from its first step.
#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

CommandWork& W() { return g_CommandWork; }
ListWidget& L() { return g_ListWidget; }

// Selects which of the three list builders List_Build calls.
enum Family : uint8_t { NAISEI, JINJI, YOTSUGI };

void List_Build(Family f, uint8_t code)
{
    if (f == NAISEI) Naisei_List_Build(code);
    else if (f == JINJI) Jinji_List_Build(code);
    else Yotsugi_List_Build(code);
}

// Ids that fail Kuni_IsValid are not loaded, including the -1 that Kuni_OfSiro returns for an
// invalid castle.
void Province_Load(int32_t kuni)
{
    if (Kuni_IsValid(kuni)) Map_Province_Load(static_cast<uint8_t>(kuni));
}

// Resets the scroll top. A scrollbar is set up only when the list has more than the eight rows
// that fit on screen.
void Bar_Kuni()
{
    W().kuniTop = 0;
    if (W().kuniCount > 8) ListWidget_Setup(LISTKIND_SELECT, W().kuniCount, 122);
}

void Bar_Siro()
{
    W().siroTop = 0;
    if (W().siroCountA > 8) ListWidget_Setup(LISTKIND_SELECT, W().siroCountA, 122);
}

// Unlike the other two, this one leaves `bushoTop` alone, so callers zero it first.
void Bar_Busho()
{
    if (W().bushoCountA > 8) ListWidget_Setup(LISTKIND_SELECT, W().bushoCountA, 122);
}

// Closes the command without ending it; `menu` reopens the family's page items.
void Leave(uint8_t command, bool menu, bool reload)
{
    g_CommandMenu.commandId = 0;
    g_CommandMenu.screenOpen = 0;
    g_AppState.subStep = 0;
    // Any command menu item from 9 to 23 still lit goes back to normal.
    for (int item = 9; item <= 23; ++item) {
        if (g_CommandMenu.itemState[item] == MENU_ITEM_LIT) g_CommandMenu.itemState[item] = MENU_ITEM_NORMAL;
    }
    if (menu) {
        // Commands 1 to 9 reopen the 内政 page and 10 to 19 reopen the 人事 page. No other command
        // reopens a page here.
        if (command >= 1 && command <= 9) Naisei_Menu_Open();
        else if (command >= 10 && command <= 19) Jinji_Menu_Open();
    }
    CommandWork& w = W();
    w.step = 0;
    // With `reload`, every focus is cleared and the map of the province currently shown is loaded
    // again.
    if (reload) {
        w.focusKuni0 = w.focusSiro0 = w.focusKuni1 = w.focusSiro1 = w.focusSiro2 = -1;
        Province_Load(g_MapView.kuni);
        g_MapView.hoverKind = 0;
    }
    w.bushoRow = 0;
    w.bushoTop = 0;
}

// Back to the general list; `mapKuni` is the province whose map is loaded.
void To_Busho(int32_t mapKuni, bool keepKuni1 = false)
{
    CommandWork& w = W();
    w.step = SEIJISTEP_BUSHO;
    L().listSide = 0;
    w.focusSiro1 = -1;
    // 太守任命 keeps `focusKuni1`, its target province, when it comes back here from its castle step.
    if (!keepKuni1) w.focusKuni1 = -1;
    g_MapView.hoverSiro = w.focusSiro0;
    Province_Load(mapKuni);
    w.bushoTop = 0;
    w.bushoRow = 0;
    Bar_Busho();
}

void To_Busho() { To_Busho(W().focusKuni0); }

int32_t Kuni_OfSiro(int16_t castle) { return Siro_IsValid(castle) ? g_Siro[castle].kuni : -1; }

// The count is clamped to 0..CW_SIRO_MAX before clearing, so a negative or oversized count cannot
// run past the array.
void CastleListA_Reset()
{
    CommandWork& w = W();
    const int16_t n = w.siroCountA < 0 ? 0 : (w.siroCountA > CW_SIRO_MAX ? int16_t{CW_SIRO_MAX} : w.siroCountA);
    for (int16_t i = 0; i < n; ++i) w.siroListA[i] = -1;
    w.siroCountA = 0;
}

// The flags of To_Siro and To_Kuni. MARKS clears every mark and BAR resets the scroll. RESET
// empties castle list A before it is rebuilt. AGAIN builds the step-1 list once before that reset.
enum : uint8_t { MARKS = 1, RESET = 2, BAR = 4, AGAIN = 8 };

// Back from the general list to the castle list.
void To_Siro(Family f, uint8_t what)
{
    CommandWork& w = W();
    w.step = SEIJISTEP_SIRO;
    // An out-of-range general row falls back to row 0. `choiceByte` is set back to the province of
    // that general's castle before the lists are rebuilt; with no valid province it keeps its old
    // value.
    int16_t row = w.bushoRow;
    if (row < 0 || row >= CW_BUSHO_MAX) row = 0;
    const int32_t kuni = Kuni_OfSiro(Busho_Castle_Get(w.bushoListA[row]));
    if (kuni >= 0) w.choiceByte = static_cast<uint8_t>(kuni);
    // The order is: the extra build with AGAIN, then the reset, then the lists of codes 0 and 1.
    if (what & AGAIN) List_Build(f, 1);
    if (what & RESET) CastleListA_Reset();
    List_Build(f, 0);
    List_Build(f, 1);
    g_MapView.hoverSiro = w.focusSiro0;
    g_MapView.hoverKind = 0;
    if (what & MARKS) Seiji_Marks_ClearAll();
    if (what & BAR) Bar_Siro();
}

void To_Kuni(Family f, uint8_t what)
{
    CommandWork& w = W();
    w.step = SEIJISTEP_KUNI;
    List_Build(f, 0);
    w.focusKuni0 = -1;
    if (what & MARKS) Seiji_Marks_ClearAll();
    if (what & BAR) Bar_Kuni();
}

void Target_Clear()
{
    W().focusSiro1 = -1;
    g_MapView.hoverSiro = -1;
    g_MapView.hoverKind = 0;
    g_CommandFlags.okEnabled = 0;
}

void Naisei_Back(uint8_t c, uint8_t step, uint8_t side)
{
    CommandWork& w = W();
    // These five commands offer the way choice between one castle and a whole province, so their
    // back path passes through SEIJISTEP_WAY.
    const bool byCastle = c == SEIJI_KAIKON || c == SEIJI_RAKUICHI || c == SEIJI_HEINOU || c == SEIJI_YASEN ||
                          c == SEIJI_MUNEBETSU;
    switch (step) {
    // From the province list, side 0 leaves the command. On side 1, the five commands go back to
    // the way choice and the others go back to the general list.
    case SEIJISTEP_KUNI:
        if (side == 0) {
            Leave(c, true, true);
        } else if (byCastle) {
            w.step = SEIJISTEP_WAY;
        } else if (c == SEIJI_MICHIBUSHIN) {
            // The map of the first castle's province, the shown province restored afterwards.
            const uint8_t shown = g_MapView.kuni;
            const int32_t kuni = Kuni_OfSiro(w.focusSiro0);
            if (kuni >= 0) g_MapView.kuni = static_cast<uint8_t>(kuni);
            // To_Busho loads this province's map, and the shown province id is then restored. A
            // castle with no valid province loads no map.
            To_Busho(kuni);
            g_MapView.kuni = shown;
            g_MapView.hoverKind = 1;
        } else {
            To_Busho();
            g_MapView.hoverKind = 1;
        }
        break;
    case SEIJISTEP_SIRO:
        if (side == 0) {
            To_Kuni(NAISEI, MARKS);
        } else if (byCastle) {
            w.step = SEIJISTEP_KUNI;
            Seiji_Cost_Clear();
            Naisei_List_Build(10);
            Bar_Kuni();
            Seiji_Marks_ClearAll();
            Target_Clear();
        } else if (c == SEIJI_MICHIBUSHIN && !(w.resultWord == 1 && w.screenFlag == 0)) {
            Naisei_List_Build(11);
            w.resultWord = 1;
            w.screenFlag = 0;
            Seiji_Marks_ClearAll();
            w.focusSiro2 = -1;
            g_CommandFlags.okEnabled = 0;
        } else {
            Naisei_List_Build(10);
            w.step = SEIJISTEP_KUNI;
            if (c == SEIJI_MICHIBUSHIN) w.resultWord = 0;
            // 本城移動 and 鉱山開発 stay on side 1 and drop their marks and price.
            if (c == SEIJI_HONJOU_IDOU || c == SEIJI_KOUZAN) {
                L().listSide = 1;
                Seiji_Marks_ClearAll();
                Seiji_Cost_Clear();
            }
            Target_Clear();
        }
        break;
    case SEIJISTEP_BUSHO:
        if (byCastle) To_Siro(NAISEI, RESET | MARKS | BAR);
        else if (c == SEIJI_CHIKKOU) To_Siro(NAISEI, MARKS);
        else To_Siro(NAISEI, MARKS | BAR);
        break;
    // Only the five way-choice commands leave the way choice, going back to the general list.
    case SEIJISTEP_WAY:
        if (byCastle) {
            To_Busho();
            g_MapView.hoverKind = 0;
        }
        break;
    case SEIJISTEP_KUNI_BATCH:
        if (byCastle) {
            w.step = SEIJISTEP_WAY;
            g_CommandFlags.okEnabled = 0;
            Seiji_Marks_ClearAll();
        }
        break;
    default: break;
    }
}

// The lists, the ones the personnel screens keep for 転封.
void Tenpou_Bars(int16_t right)
{
    ListWidget_Setup(LISTKIND_TENPOU_LEFT, W().siroCountB, 110);
    ListWidget_Setup(LISTKIND_TENPOU_RIGHT, right, 110);
}

void Jinji_Back(uint8_t c, uint8_t step, uint8_t side)
{
    CommandWork& w = W();
    switch (c) {
    case SEIJI_JOUSHU_NINMEI:
    case SEIJI_TAISHU_NINMEI:
    case SEIJI_KYOJOU_HENKOU:
        // From the province list, side 0 leaves the command. On side 1 the player goes back to the
        // general list, and 太守任命 also rebuilds that list with code 2.
        if (step == SEIJISTEP_KUNI && side == 0) {
            Leave(c, true, true);
        } else if (step == SEIJISTEP_KUNI) {
            w.resultWord = 0;
            if (c == SEIJI_TAISHU_NINMEI) {
                To_Busho();
                Jinji_List_Build(2);
            } else {
                To_Busho();
                g_MapView.hoverKind = 1;
            }
        } else if (step == SEIJISTEP_SIRO && side == 0) {
            // 居城変更 goes back to its province list without rebuilding it.
            if (c == SEIJI_KYOJOU_HENKOU) {
                w.step = SEIJISTEP_KUNI;
                Seiji_Marks_ClearAll();
                w.focusKuni0 = -1;
                Bar_Kuni();
            } else {
                To_Kuni(JINJI, c == SEIJI_TAISHU_NINMEI ? (MARKS | BAR) : BAR);
            }
        } else if (step == SEIJISTEP_SIRO) {
            // On side 1, 城主任命 goes back to its target province list (code 11) and resets that
            // list's scroll directly.
            if (c == SEIJI_JOUSHU_NINMEI) {
                w.step = SEIJISTEP_KUNI;
                Jinji_List_Build(11);
                Seiji_Marks_ClearAll();
                Target_Clear();
                w.kuniTop = 0;
                ListWidget_Setup(LISTKIND_SELECT, w.kuniCount, 122);
            } else if (c == SEIJI_TAISHU_NINMEI) {
                w.resultWord = 0;
                // `keepKuni1` keeps 太守任命's chosen target province.
                To_Busho(Kuni_OfSiro(w.focusSiro0), true);
                g_MapView.hoverKind = 1;
                Jinji_List_Build(11);
            } else {
                w.step = SEIJISTEP_KUNI;
                w.focusSiro1 = -1;
                g_MapView.hoverSiro = -1;
                g_MapView.hoverKind = 0;
                Jinji_List_Build(11);
            }
        } else if (step == SEIJISTEP_BUSHO) {
            if (c == SEIJI_JOUSHU_NINMEI) {
                To_Siro(JINJI, RESET);
                Seiji_Marks_Clear(w.siroCountA);
            } else {
                To_Siro(JINJI, RESET | BAR);
            }
        } else if (step == SEIJISTEP_CONFIRM) {
            w.step = SEIJISTEP_SIRO;
            if (c != SEIJI_KYOJOU_HENKOU) {
                L().listSide = 1;
                Seiji_Marks_Clear(w.kuniCount);
                g_CommandFlags.okEnabled = 0;
            }
            Bar_Siro();
        }
        break;
    case SEIJI_TENPOU:
        if (step == SEIJISTEP_KUNI) {
            Leave(c, true, true);
        } else if (step == SEIJISTEP_SIRO) {
            w.step = SEIJISTEP_KUNI;
            Jinji_List_Build(1);
            Bar_Kuni();
        } else if (step == SEIJISTEP_BUSHO) {
            w.step = SEIJISTEP_SIRO;
            CastleListA_Reset();
            // The general row is range-checked. The castle whose province is rebuilt is the first
            // one that is not -1, checked in this order: march target, station, home.
            const int16_t g = w.bushoRow >= 0 && w.bushoRow < CW_BUSHO_MAX ? w.bushoListA[w.bushoRow] : -1;
            if (Busho_IsValid(g)) {
                const Busho& b = g_Busho[g];
                int16_t castle = -1;
                if (b.marchTarget != -1) castle = b.marchTarget;
                else if (b.stationCastle != -1) castle = b.stationCastle;
                else if (b.homeCastle != -1) castle = b.homeCastle;
                const int32_t kuni = Kuni_OfSiro(castle);
                if (kuni >= 0) w.choiceByte = static_cast<uint8_t>(kuni);
            }
            Jinji_List_Build(0);
            Jinji_List_Build(1);
            g_MapView.hoverKind = 0;
        } else if (step == SEIJISTEP_CONFIRM) {
            w.step = SEIJISTEP_TENPOU_LISTS;
            Tenpou_Bars(w.siroCountA);
        } else if (step == SEIJISTEP_TENPOU_KUNI) {
            w.step = SEIJISTEP_TENPOU_RESELECT;
        } else if (step == SEIJISTEP_TENPOU_LISTS) {
            // With an empty province list, the right button does nothing on the two lists.
            if (w.kuniCount != 0) {
                w.step = SEIJISTEP_TENPOU_KUNI;
                Jinji_List_Build(7);
                Tenpou_Bars(w.kuniCount);
            }
        } else if (step == SEIJISTEP_TENPOU_QUIT) {
            // With a single province, the player goes straight back to the general list and skips
            // the province list.
            if (w.kuniCount == 1) {
                w.step = SEIJISTEP_BUSHO;
            } else {
                w.step = SEIJISTEP_TENPOU_KUNI;
                Tenpou_Bars(w.kuniCount);
            }
        }
        break;
    case SEIJI_KONIN:
    case SEIJI_KAZOU:
    case SEIJI_KANSHOKU:
    case SEIJI_TSUIHOU:
    case SEIJI_INKYO:
        if (step == SEIJISTEP_KUNI) {
            Leave(c, true, true);
            // Leave zeroed `bushoTop`. Every one of these commands except 官職 sets up the general
            // bar again.
            if (c != SEIJI_KANSHOKU) Bar_Busho();
        } else if (step == SEIJISTEP_SIRO) {
            w.step = SEIJISTEP_KUNI;
            Jinji_List_Build(0);
            w.focusKuni0 = -1;
            Bar_Kuni();
        } else if (step == SEIJISTEP_BUSHO) {
            To_Siro(JINJI, c == SEIJI_KAZOU ? RESET : (RESET | AGAIN));
        } else if (step == SEIJISTEP_CONFIRM && c == SEIJI_KANSHOKU) {
            w.step = SEIJISTEP_KANSHOKU;
            w.siroTop = 0;
            ListWidget_Setup(LISTKIND_SELECT, w.siroCountA, 122);
            g_MapView.hoverKind = 0;
        } else if ((step == SEIJISTEP_CONFIRM && c != SEIJI_KAZOU) || (step == SEIJISTEP_KAZOU && c == SEIJI_KAZOU) ||
                   (step == SEIJISTEP_KANSHOKU && c == SEIJI_KANSHOKU)) {
            w.step = SEIJISTEP_BUSHO;
            if (step == SEIJISTEP_CONFIRM) {
                Jinji_List_Build(2);
                g_MapView.hoverSiro = w.focusSiro0;
            }
            if (step == SEIJISTEP_KAZOU) {
                L().amount = 0;
                L().amountBarWidth = 0;
            }
            g_MapView.hoverKind = 1;
            w.bushoTop = 0;
            w.bushoRow = 0;
            Bar_Busho();
        }
        break;
    case SEIJI_YORIKI:
        if (step == SEIJISTEP_PRECONFIRM) {
            w.step = SEIJISTEP_YORIKI;
        } else if (step == SEIJISTEP_YORIOYA) {
            Leave(c, true, false);
            L().listSide = 0;
        } else if (step == SEIJISTEP_YORIKI) {
            // `targetChoice` is the CP that Seiji_YorikiCost_Draw shows. `siroRowA` at -1 leaves
            // that draw with no patron.
            w.step = SEIJISTEP_YORIOYA;
            Jinji_List_Build(1);
            ListWidget_Setup(LISTKIND_YORIKI_RIGHT, w.siroCountA, 132);
            w.targetChoice = 0;
            L().amount = 0;
            w.siroTop = 0;
            w.siroRowA = -1;
            Seiji_Marks_Clear(w.siroCountA);
        }
        break;
    default: break;
    }
}

void Yotsugi_Back(uint8_t c, uint8_t step)
{
    CommandWork& w = W();
    // 家督譲渡 leaves from any step, with no menu reopen and no map reload.
    if (c == SEIJI_KATOKU_JOUTO) {
        Leave(c, false, false);
        return;
    }
    switch (step) {
    case SEIJISTEP_KUNI: Leave(c, false, true); break;
    case SEIJISTEP_SIRO:
        w.step = SEIJISTEP_KUNI;
        w.focusKuni0 = -1;
        Yotsugi_List_Build(0);
        break;
    case SEIJISTEP_BUSHO: To_Siro(YOTSUGI, RESET); break;
    case SEIJISTEP_CONFIRM:
        w.step = SEIJISTEP_BUSHO;
        w.bushoTop = 0;
        w.bushoRow = 0;
        Bar_Busho();
        g_MapView.hoverSiro = w.focusSiro0;
        g_MapView.hoverKind = 1;
        break;
    default: break;
    }
}

}  // namespace

void Seiji_Screen_Back(uint8_t step, uint8_t side)
{
    const uint8_t c = g_CommandMenu.commandId;
    // Ids outside the three ranges do nothing, but a map drag is still ended.
    if (c >= 1 && c <= 9) Naisei_Back(c, step, side);
    else if (c >= 10 && c <= 19) Jinji_Back(c, step, side);
    else if (c >= 20 && c <= 22) Yotsugi_Back(c, step);
    g_MapView.dragging = 0;
}
