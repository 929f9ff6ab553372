// The personnel (人事) menu page and the list requests of its command screens. The candidates
// found by code 0 stay in SeijiListWork for codes 1 and 2 of the same command.
#include <algorithm>
#include <span>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "kassen/kassen.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "seiji/tenpou.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

// Every helper below reads and writes this one global, so lists built by one call are still there
// for the next call of the same command.
SeijiListWork& W() { return g_SeijiListWork; }

// Passes all 65 province slots to the command work's province list, including the slots the
// callers' fill left at 255.
void Kuni_Show() { CommandWork_KuniList_Set(std::span<const uint8_t>(W().provinces, 65)); }

// The provinces of the castles in `castles` become the province list.
void Kuni_Show_Of(std::span<const int16_t> castles)
{
    // Resets every slot to 255 first, so slots the conversion does not write cannot keep provinces
    // from an earlier command.
    std::fill(std::begin(W().provinces), std::end(W().provinces), uint8_t{255});
    Kuni_List_FromSiro(castles, std::span<uint8_t>(W().provinces, 65));
    Kuni_Show();
}

// The commands whose screens are written: the others stay greyed on the page so that the
// player is not led into a screen that cannot finish.
bool Screen_Ready(uint8_t id)
{
    // Commands not named here fall to false, so Jinji_Menu_Open greys them whatever
    // Jinji_Command_Available says.
    switch (id) {
    case SEIJI_JOUSHU_NINMEI:
    case SEIJI_TAISHU_NINMEI:
    case SEIJI_KYOJOU_HENKOU:
    case SEIJI_TENPOU:
    case SEIJI_KONIN:
    case SEIJI_KAZOU:
    case SEIJI_KANSHOKU:
    case SEIJI_YORIKI:
    case SEIJI_TSUIHOU:
    case SEIJI_INKYO: return true;
    default: return false;
    }
}

// Codes 0, 1 and 2, shared by the commands that lead to a general through province and castle.
void Object_Lists(uint8_t clan, uint8_t id, uint8_t code)
{
    // The codes must run in order: code 1 reads the generalCastles that code 0 built, and code 2
    // reads the generals that code 0 built.
    SeijiListWork& w = W();
    switch (code) {
    case 0:
        Jinji_Busho_List(clan, w.generals, id);
        // Only 城主任命 narrows its candidates, by the castles the clan can assign. The castle list is
        // rebuilt here because the filter needs it.
        if (id == SEIJI_JOUSHU_NINMEI) {
            Jinji_JoushuSiro_List(clan, w.castles);
            Jinji_JoushuKouho_Filter(w.generals, w.castles);
        }
        // Slots the build does not reach stay at -1, so no castle of an earlier command is left in
        // the list.
        std::fill(std::begin(w.generalCastles), std::end(w.generalCastles), int16_t{-1});
        // The candidates' castles are turned into provinces, so the first screen offers only
        // provinces where at least one candidate stands.
        Siro_List_FromBusho(w.generals, w.generalCastles);
        Kuni_Show_Of(w.generalCastles);
        break;
    case 1:
        // Code 1 keeps those of code 0's castles that lie in the province just picked
        // (choiceByte), with -1 in the unused slots.
        std::fill(std::begin(w.kuniCastles), std::end(w.kuniCastles), int16_t{-1});
        Siro_List_FilterByKuniCount(w.generalCastles, g_CommandWork.choiceByte, w.kuniCastles);
        CommandWork_SiroList_SetByValue(w.kuniCastles);
        break;
    case 2:
        // Code 2 keeps the generals of code 0's list who are at the castle chosen on the previous
        // screen.
        Busho_List_FilterBySiro(w.generals, Seiji_ChosenSiroA_Get(), w.generalsAt);
        CommandWork_BushoList_SetByCommand(w.generalsAt, id);
        break;
    default: break;
    }
}

// The target castles of the chosen province (at most 30) become castle list A by 石高.
void Targets_InKuni()
{
    // This reads w.castles, which code 10 of the same command must have filled first: 城主任命 fills
    // it with its assignable castles, 居城変更 with Kyojou_Targets.
    SeijiListWork& w = W();
    std::fill(std::begin(w.kuniCastles), std::end(w.kuniCastles), int16_t{-1});
    Siro_List_FilterByKuniCount(w.castles, g_CommandWork.choiceByte, w.kuniCastles);
    CommandWork_SiroList_SetByValue(w.kuniCastles);
}

// Packs, in castle-number order, each castle that passes Busho_KyojouSiro_Test for the general.
// Every other slot stays -1, and for an invalid general the whole list stays -1. The n bound stops
// writing after SIRO_COUNT entries.
void Kyojou_Targets(int16_t general)
{
    SeijiListWork& w = W();
    std::fill(std::begin(w.castles), std::end(w.castles), int16_t{-1});
    if (!Busho_IsValid(general)) return;
    int n = 0;
    for (int16_t c = 0; c < SIRO_COUNT && n < SIRO_COUNT; ++c) {
        if (Busho_KyojouSiro_Test(general, c)) w.castles[n++] = c;
    }
}

}  // namespace

// Sets the page's ten items for commands 10 to 19. An item is lit only when the availability check
// returns exactly 1 and the command's screen is ready; any other return value greys it.
void Jinji_Menu_Open()
{
    for (uint8_t id = 10; id <= 19; ++id) {
        const bool lit = Jinji_Command_Available(id) == 1 && Screen_Ready(id);
        g_CommandMenu.itemState[Jinji_MenuItem_Get(id)] = lit ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
}

// Codes 0 to 2 go through the shared province, castle and general path. Codes 3 and above are
// command-specific, and any code a command does not handle changes nothing.
void Jinji_List_BuildFor(uint8_t clan, uint8_t id, uint8_t code)
{
    SeijiListWork& w = W();
    // The chosen general is read once, but only the branches for codes above 2 use it.
    const int16_t general = Seiji_ChosenBusho_Get();
    switch (id) {
    case SEIJI_JOUSHU_NINMEI:
        if (code <= 2) {
            Object_Lists(clan, id, code);
        } else if (code == 10) {
            // Code 10 of 城主任命 lists the castles the chosen general may take and shows them as
            // provinces. Code 11 then narrows them to the province picked.
            Jinji_JoushuSiro_List(clan, w.castles);
            Jinji_JoushuSiro_Filter(general, w.castles);
            Kuni_Show_Of(w.castles);
        } else if (code == 11) {
            Targets_InKuni();
        } else if (code == 13) {
            // Both output values start at -1 in case the search finds nothing. Only the pick and
            // the returned count reach the text.
            int16_t patron = -1, pick = -1;
            const int16_t count = Jinji_YorikiKainin_Find(general, &patron, &pick);
            Jinji_YorikiKaininText_Set(pick, count);
        }
        break;
    case SEIJI_TAISHU_NINMEI:
        if (code <= 2) {
            Object_Lists(clan, id, code);
        } else if (code == 10) {
            // 太守任命 builds provinces directly, with no castle step. The buffer is reset to 255
            // first, as Kuni_Show_Of does.
            std::fill(std::begin(w.provinces), std::end(w.provinces), uint8_t{255});
            Jinji_TaishuKuni_List(clan, std::span<uint8_t>(w.provinces, 65));
            Kuni_Show();
        }
        break;
    case SEIJI_KYOJOU_HENKOU:
        if (code <= 2) {
            Object_Lists(clan, id, code);
        } else if (code == 10) {
            // The castles come from Kyojou_Targets, so code 11 (Targets_InKuni) afterwards filters
            // exactly these.
            Kyojou_Targets(general);
            Kuni_Show_Of(w.castles);
        } else if (code == 11) {
            Targets_InKuni();
        }
        break;
    case SEIJI_KONIN:
    case SEIJI_KAZOU:
    case SEIJI_TSUIHOU:
    case SEIJI_INKYO:
        // These four commands use only the shared codes.
        if (code <= 2) Object_Lists(clan, id, code);
        break;
    case SEIJI_KANSHOKU:
        if (code <= 2) {
            Object_Lists(clan, id, code);
        } else if (code == 3) {
            // The buffer is static, so it lives beyond this call rather than on the stack. Each
            // code 3 call passes it to Jinji_KanshokuList_Get again.
            static int16_t s_titles[100];
            Jinji_KanshokuList_Get(clan, general, s_titles);
            CommandWork_SiroList_SetByIndex(s_titles);
        }
        break;
    case SEIJI_YORIKI:
        // 寄騎 does not use the shared path. In its steps, the second argument of
        // CommandWork_List_Fill picks the list: 1 goes to castle list A (the patron candidates)
        // and 2 to general list B (the retainers).
        if (code == 0) {
            Jinji_YorikiKouho_List(0, clan, w.generals);
            CommandWork_List_Fill(w.generals, 0);
        } else if (code == 1) {
            Jinji_YorikiKouho_List(1, clan, w.generalsAt);
            Jinji_YorikiOya_Filter(clan, w.generalsAt);
            CommandWork_List_Fill(w.generalsAt, 1);
        } else if (code == 2) {
            // In this command castle list A holds general numbers, so the chosen castle A is
            // really the chosen patron general.
            const int16_t patron = Seiji_ChosenSiroA_Get();
            int16_t retainers[11];
            // Without a valid patron, the retainer list is shown as eleven empty (-1) entries.
            std::fill(std::begin(retainers), std::end(retainers), int16_t{-1});
            if (Busho_IsValid(patron)) std::copy(std::begin(g_Busho[patron].yoriki), std::end(g_Busho[patron].yoriki), retainers);
            CommandWork_List_Fill(retainers, 2);
        }
        break;
    case SEIJI_TENPOU:
        // Codes above 2 of 転封 go to its own list builder, which receives the code.
        if (code <= 2) Object_Lists(clan, id, code);
        else Jinji_Tenpou_ListBuild(clan, code);
        break;
    default: break;
    }
}

// Uses the acting clan and the current sub-step as the command id.
void Jinji_List_Build(uint8_t code) { Jinji_List_BuildFor(g_AppState.actingClan, g_AppState.subStep, code); }
