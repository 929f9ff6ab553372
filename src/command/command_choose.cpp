// The command choice: the lit path of the menu becomes a command with its screen code, first
// list and step; and the pricing of the command being entered.
#include <cstring>

#include "command/jouhou.h"
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "gaikou/gaikou.h"
#include "gunbi/gunbi.h"
#include "map/map_view.h"
#include "seiji/seiji.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/record_ids.h"

namespace {

// The last lit item among first..last, 255 when none is lit.
uint8_t LitItem_Last(uint8_t first, uint8_t last)
{
    // Scans the whole range and keeps the last lit item, so items 10 and 12 both lit give 12.
    uint8_t found = MENU_NO_ITEM;
    for (uint8_t item = first; item <= last; ++item) {
        if (g_CommandMenu.itemState[item] == MENU_ITEM_LIT) found = item;
    }
    return found;
}

void Command_Open(uint8_t screen, uint8_t id)
{
    g_AppState.subStep = screen;
    g_CommandMenu.commandId = id;
    // This flag is what Command_Menu_Choose tests afterwards before switching the map mode.
    g_CommandMenu.screenOpen = 1;
}

void Command_Step_Set(uint8_t step)
{
    g_CommandWork.step = step;
    // listSide 0 puts a two-list screen on its first list; Seiji_Yoriki_Open wants side 2 and does
    // not call this.
    g_ListWidget.listSide = 0;
}

// The information items of every phase: page items 9..12.
int Jouhou_Open(uint8_t item)
{
    if (item < 9 || item > 12) return 0;
    // Page items 9..12 become ids 91..94, e.g. item 11 gives 93; id 95 is never opened from here.
    const uint8_t id = static_cast<uint8_t>(JOUHOU_CLANS + (item - 9));
    Command_Open(JOUHOU_SUBSTEP, id);
    if (id == JOUHOU_CLANS || id == JOUHOU_DIPLOMACY) Jouhou_ClanList_Build();
    else if (id == JOUHOU_GROUPS) Jouhou_GroupList_Build();
    else Jouhou_BushoList_Build();
    // The list is sized from bushoCountA whichever builder ran, with a 228-pixel track.
    ListWidget_Setup(LISTKIND_JOUHOU, g_CommandWork.bushoCountA, 228);
    Command_Step_Set(0);
    return 1;
}

void Seiji_Yoriki_Open()
{
    CommandWork& work = g_CommandWork;
    Command_Open(SEIJI_YORIKI, SEIJI_YORIKI);
    g_ListWidget.listSide = 2;
    work.siroTop = 0;
    work.bushoTop = 0;
    // There are two lists: the left one is built first and sized from bushoCountA, then the right
    // one from siroCountA, each with a 132-pixel track.
    Jinji_List_Build(0);
    ListWidget_Setup(LISTKIND_YORIKI_LEFT, work.bushoCountA, 132);
    Jinji_List_Build(1);
    ListWidget_Setup(LISTKIND_YORIKI_RIGHT, work.siroCountA, 132);
    work.targetChoice = 0;
    g_ListWidget.amount = 0;
    work.siroRowA = -1;
    int16_t rows = work.siroCountA;
    // Clears marks for at most 1000 rows, so 1200 castles clear 1000 bytes and 0 castles clear
    // none.
    if (rows > CW_MARKS) rows = CW_MARKS;
    if (rows > 0) std::memset(work.marks, 0, static_cast<size_t>(rows));
    work.step = 8;
}

int Seiji_Choose(uint8_t top, uint8_t item)
{
    if (item == MENU_NO_ITEM) return 0;
    switch (top) {
    case 0:
        if (item > 17) return 0;
        // Top 0 items 9..17 give ids 1..9 with the screen code equal to the id, e.g. item 12 gives
        // 5.
        Command_Open(static_cast<uint8_t>(item - 8), static_cast<uint8_t>(item - 8));
        Naisei_List_Build(0);
        Command_Step_Set(0);
        return 1;
    case 1:
        // Item 16 would give 17 by the rule below, which is SEIJI_YORIKI, so it takes its own
        // opener.
        if (item == 16) {
            Seiji_Yoriki_Open();
            return 1;
        }
        // Other items give item + 1, e.g. item 9 gives 10.
        Command_Open(static_cast<uint8_t>(item + 1), static_cast<uint8_t>(item + 1));
        Jinji_List_Build(0);
        Command_Step_Set(0);
        return 1;
    case 2:
        if (item == 9) {
            Command_Open(SEIJI_YOTSUGI_HENKOU, SEIJI_YOTSUGI_HENKOU);
            Yotsugi_List_Build(0);
            Command_Step_Set(0);
            return 1;
        }
        if (item == 10) {
            Command_Open(SEIJI_KATOKU_JOUTO, SEIJI_KATOKU_JOUTO);
            Yotsugi_List_Build(0);
            // 家督譲渡 is priced as soon as it opens and starts at step 4.
            Command_Cost_Compute();
            Command_Step_Set(4);
            return 1;
        }
        return 0;
    case 3:
        return Jouhou_Open(item);
    default:
        return 0;
    }
}

// The first id of each 外交共通 target group 9..17.
const uint8_t s_gaikouGroupFirst[9] = {1, 3, 8, 14, 19, 22, 26, 30, 33};
// Group g takes ids first[g]..first[g] + count[g] - 1, and together the groups cover 1..34 with no
// gap. For example, item 11 (group 2) with the fourth second-level item gives 8 + 3 = 11.
const uint8_t s_gaikouGroupCount[9] = {2, 5, 6, 5, 3, 4, 4, 3, 2};

int Gaikou_Choose(uint8_t top, uint8_t item, uint8_t second)
{
    if (item == MENU_NO_ITEM) return 0;
    if (top == 0) {
        if (second == MENU_NO_ITEM || item < 9 || item > 17) return 0;
        const uint8_t group = static_cast<uint8_t>(item - 9);
        const uint8_t verb = static_cast<uint8_t>(second - MENU_SECOND_ITEM_FIRST);
        if (verb >= s_gaikouGroupCount[group]) return 0;
        const uint8_t id = static_cast<uint8_t>(s_gaikouGroupFirst[group] + verb);
        Command_Open(id, id);
        // Id 28 (国替え, group 6 with verb 2) has its own list builder.
        if (id == GAIKOU_KUNIGAE) Gaikou_KunigaeList_Build(0);
        else Gaikou_List_Build(0);
        Command_Step_Set(0);
        return 1;
    }
    if (top == 6) return Jouhou_Open(item);
    struct Family {
        uint8_t firstId;
        uint8_t lastItem;
        void (*build)(uint8_t);
    };
    // Tops 1..5 index this table; the id is firstId + (item - 9) up to lastItem, e.g. top 3 item
    // 13 gives 42 + 4 = 46.
    static const Family s_families[5] = {
        {GAIKOU_GOUZOKU_FIRST, 12, Gouzoku_List_Build},
        {GAIKOU_TOZAMA_FIRST, 11, Tozama_List_Build},
        {GAIKOU_HONGANJI_FIRST, 13, Honganji_List_Build},
        {GAIKOU_CHOUTEI_FIRST, 11, Choutei_List_Build},
        {GAIKOU_BAKUFU_FIRST, 11, Bakufu_List_Build},
    };
    if (top < 1 || top > 5 || item < 9) return 0;
    // This is checked before the table, whose row for top 4 stops at item 11.
    if (top == 4 && item == 12) {
        // The aim between 関白 and 征夷大将軍 runs at once and shows its result.
        Command_Open(GAIKOU_CHOUTEI_AIM, GAIKOU_CHOUTEI_AIM);
        Choutei_Command_Exec();
        Command_Step_Set(6);
        return 1;
    }
    const Family& family = s_families[top - 1];
    if (item > family.lastItem) return 0;
    const uint8_t id = static_cast<uint8_t>(family.firstId + (item - 9));
    Command_Open(id, id);
    family.build(0);
    Command_Step_Set(0);
    return 1;
}

// A row matches only on all three bytes, so a row with second 255 is chosen only when no
// second-level item is lit.
struct GunbiChoice {
    uint8_t top, item, second;  // second 255: no second-level item
    uint8_t screen, id, listCode;
};

// For example, top 0, item 11 with second 20 opens screen 14 as command 20 with list code 2; top
// 1, item 11 opens screen 20 as command 13 with code 71.
const GunbiChoice s_gunbiChoices[] = {
    {0, 9, MENU_NO_ITEM, 10, 9, 0},
    {0, 10, MENU_NO_ITEM, 12, 10, 1},
    {0, 11, 19, 13, 19, 2},
    {0, 11, 20, 14, 20, 2},
    {0, 11, 21, 15, 21, 2},
    {0, 12, 19, 16, 22, 3},
    {0, 12, 20, 17, 23, 4},
    {1, 9, MENU_NO_ITEM, 18, 11, 5},
    {1, 10, MENU_NO_ITEM, 19, 12, 7},
    {1, 11, MENU_NO_ITEM, 20, 13, 71},
    {1, 12, MENU_NO_ITEM, 21, 14, 6},
    {2, 9, MENU_NO_ITEM, 22, 15, 81},
    {2, 10, MENU_NO_ITEM, 23, 16, 83},
    {2, 11, MENU_NO_ITEM, 24, 17, 85},
    {2, 12, 19, 25, 24, 90},
    {2, 12, 20, 26, 25, 92},
    {2, 13, 19, 27, 26, 94},
    {2, 13, 20, 28, 27, 96},
    {2, 14, MENU_NO_ITEM, 29, 28, 87},
};

int Gunbi_Choose(uint8_t top, uint8_t item, uint8_t second)
{
    if (item == MENU_NO_ITEM) return 0;
    if (top == 3) return Jouhou_Open(item);
    for (const GunbiChoice& c : s_gunbiChoices) {
        if (c.top != top || c.item != item || c.second != second) continue;
        Command_Open(c.screen, c.id);
        // List code 3 (top 0, item 12, second 19) starts with no clan and no target chosen.
        if (c.listCode == 3) {
            g_CommandWork.clanChoice = CLAN_NONE;
            g_CommandWork.targetChoice = -1;
        }
        Gunbi_List_Build(0, c.listCode);
        ListWidget_Setup(LISTKIND_COMMAND, g_CommandWork.kuniCount, 122);
        Command_Step_Set(0);
        return 1;
    }
    return 0;
}

int Senryaku_Choose(uint8_t top, uint8_t item)
{
    if (item == MENU_NO_ITEM) return 0;
    if (top == 1) return Jouhou_Open(item);
    if (top != 0) return 0;
    switch (item) {
    case 9:
        Command_Open(11, 9);
        Senryaku_EngunClanList_Build();
        break;
    case 10:
        Command_Open(12, 10);
        Senryaku_TargetKuniList_Build();
        break;
    case 11:
        Command_Open(13, 11);
        Senryaku_ShutsujinCount_Set();
        break;
    default:
        return 0;
    }
    ListWidget_Setup(LISTKIND_COMMAND, g_CommandWork.kuniCount, 122);
    Command_Step_Set(0);
    return 1;
}

}  // namespace

void Command_Menu_Choose(uint8_t phase)
{
    if (!Menu_Player_Test()) return;
    // Runs only for the player's menu. The page item is searched only when a top item is lit, and
    // the second level only when a page item is.
    const uint8_t top = LitItem_Last(0, MENU_TOP_LAST);
    if (top != MENU_NO_ITEM) {
        const uint8_t item = LitItem_Last(MENU_PAGE_ITEM_FIRST, MENU_PAGE_ITEM_LAST);
        uint8_t second = MENU_NO_ITEM;
        if (item != MENU_NO_ITEM) {
            second = LitItem_Last(MENU_SECOND_ITEM_FIRST, MENU_SECOND_ITEM_LAST);
        }
        // The marks are cleared before the phase handler runs, even when it then refuses the
        // choice.
        std::memset(g_CommandWork.marks, 0, sizeof g_CommandWork.marks);
        switch (phase) {
        case PHASE_SEIJI: Seiji_Choose(top, item); break;
        case PHASE_GAIKOU: Gaikou_Choose(top, item, second); break;
        case PHASE_GUNBI: Gunbi_Choose(top, item, second); break;
        case PHASE_SENRYAKU: Senryaku_Choose(top, item); break;
        default: break;
        }
    }
    // Command screens are always shown over the province map.
    if (g_MapView.mapMode == 1 && g_AppState.otherClan == CLAN_NONE &&
        Clan_IsPlayer(g_AppState.actingClan) && g_AppState.cpuAction != 1 &&
        g_CommandMenu.screenOpen == 1) {
        // This test sits outside the choice, so a screen already open also switches the map when
        // nothing was chosen on this call.
        g_MapView.mapMode = 0;
        Map_Mode_Apply();
    }
}

void Command_Cost_Compute()
{
    const uint8_t id = g_CommandMenu.commandId;
    switch (g_AppState.phase) {
    case PHASE_SEIJI:
        // Politics ids 1..9 and 10..19 go to their families; any other id, 20..22 included, goes
        // to the succession routine.
        if (id >= 1 && id <= 9) Naisei_Cost_Set(id);
        else if (id >= 10 && id <= 19) Jinji_Cost_Set(id);
        else Yotsugi_Cost_Set(id);
        break;
    case PHASE_GAIKOU:
        // The imperial range runs up to GAIKOU_CHOUTEI_AIM; every id past it, and any id outside
        // the ranges here, is priced by Bakufu_Cost_Set.
        if (id >= GAIKOU_COMMON_FIRST && id <= GAIKOU_COMMON_LAST) Gaikou_Cost_Set(id);
        else if (id >= GAIKOU_GOUZOKU_FIRST && id <= GAIKOU_GOUZOKU_LAST) Gouzoku_Cost_Set(id);
        else if (id >= GAIKOU_TOZAMA_FIRST && id <= GAIKOU_TOZAMA_LAST) Tozama_Cost_Set(id);
        else if (id >= GAIKOU_HONGANJI_FIRST && id <= GAIKOU_HONGANJI_LAST) Honganji_Cost_Set(id);
        else if (id >= GAIKOU_CHOUTEI_FIRST && id <= GAIKOU_CHOUTEI_AIM) Choutei_Cost_Set(id);
        else Bakufu_Cost_Set(id);
        break;
    case PHASE_GUNBI:
        Gunbi_Cost_Compute(id);
        break;
    case PHASE_SENRYAKU:
        Senryaku_Cost_Compute(id);
        break;
    default:
        break;
    }
}

int Gaikou_Message_ResetsView(uint8_t kind)
{
    switch (kind) {
    case 1: case 2: case 5: case 10: case 25: case 28: case 49: case 101: case 103: case 106:
        return 1;
    default:
        return 0;
    }
}
