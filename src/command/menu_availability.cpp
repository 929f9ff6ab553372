// Greying of the armament and strategy menu items: an item is usable exactly when the
// clan has the command points and the command's first picker would offer something.
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "gunbi/gunbi.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

// The acting clan's command points, or 0 when the acting clan lies outside the clan table, which
// greys every item that needs points.
uint8_t Acting_Cp_Get()
{
    const uint8_t clan = g_AppState.actingClan;
    return clan < CLAN_COUNT ? g_Daimyouke[clan].cp : 0;
}

// This only ever sets normal or greyed; lighting is done elsewhere.
void Item_Set(uint8_t item, bool usable)
{
    g_CommandMenu.itemState[item] = usable ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
}

// Gunbi_List_Build (level 0, code) lists at least one province.
bool List_Has(uint8_t code)
{
    // The test rebuilds the shared command work lists, so each test overwrites what the previous
    // one built.
    Gunbi_List_Build(0, code);
    return g_CommandWork.kuniCount > 0;
}

// Same as List_Has, but built with Gunbi_KuniList_Build.
bool KuniList_Has(uint8_t code)
{
    Gunbi_KuniList_Build(code);
    return g_CommandWork.kuniCount > 0;
}

// Some usable general of the acting clan who has not acted has 知謀 (with his retainers'
// raise) above the bound.
bool Chibo_Above(uint8_t bound)
{
    // The count is capped at BUSHO_COUNT, and a negative count skips the loop. An invalid entry
    // ends the walk and generals who have acted are skipped. Example: Chibo_Above(99) needs a
    // value of at least 100.
    int16_t count = g_ClanLists.bushoUsableCount;
    if (count > BUSHO_COUNT) count = BUSHO_COUNT;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t busho = g_ClanLists.bushoUsable[i];
        if (!Busho_IsValid(busho)) break;
        if (g_Busho[busho].acted == 1) continue;
        if (Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, busho) > bound) return true;
    }
    return false;
}

// The ship list with commandId set to the ship command for the test.
bool ShipList_Has(uint8_t id)
{
    // commandId is restored afterwards so the test leaves the menu's command as it found it.
    const uint8_t saved = g_CommandMenu.commandId;
    g_CommandMenu.commandId = id;
    const bool has = List_Has(2);
    g_CommandMenu.commandId = saved;
    return has;
}

// Walks the provinces of list `code` castle by castle: 兵士募集 (code 0) wants a listed
// general of a clan with funds above 9, 鉄砲購入 (code 1) any listed general.
bool Recruit_Walk(uint8_t code)
{
    CommandWork& work = g_CommandWork;
    // The provinces are copied first because each Gunbi_List_Build call below rebuilds the work
    // lists, kuniList among them.
    uint8_t provinces[CW_KUNI_MAX];
    uint8_t count = work.kuniCount;
    if (count > CW_KUNI_MAX) count = CW_KUNI_MAX;
    for (uint8_t i = 0; i < count; ++i) provinces[i] = work.kuniList[i];
    for (uint8_t i = 0; i < count; ++i) {
        work.choiceByte = provinces[i];
        Gunbi_List_Build(1, code);
        // A castle count of -1 means the province gave no castle list, so it is skipped.
        if (work.siroCountA == -1) continue;
        int16_t castles = work.siroCountA;
        if (castles > CW_SIRO_MAX) castles = CW_SIRO_MAX;
        for (int16_t row = 0; row < castles; ++row) {
            // The row is stored before the general list is built for that castle.
            work.siroRowA = row;
            if (code == 0) {
                Gunbi_BushoList_Build(0, row);
            } else {
                Gunbi_List_Build(2, 2);
            }
            int16_t generals = work.bushoCountA;
            if (generals > CW_BUSHO_MAX) generals = CW_BUSHO_MAX;
            // 鉄砲購入 needs only a non-empty general list.
            if (code != 0) {
                if (generals > 0) return true;
                continue;
            }
            for (int16_t k = 0; k < generals; ++k) {
                const int16_t busho = work.bushoListA[k];
                // An invalid general ends this castle's list, and a general with an invalid clan
                // is skipped.
                if (!Busho_IsValid(busho)) break;
                const int clan = g_Busho[busho].clan;
                if (!Clan_IsValid(clan)) continue;
                if (Gunbi_Funds_Cover(static_cast<uint8_t>(Clan_Index(clan)), 10)) return true;
            }
        }
    }
    return false;
}

// The two stationing items (page 20); 1 when either is usable.
bool Stationing_Evaluate(bool cp)
{
    // The work fields are cleared so both builds start from the same state. clanChoice and
    // targetChoice are reset again before the second build because the first may change them.
    CommandWork& work = g_CommandWork;
    work.choiceByte = 0;
    work.siroRowA = 0;
    work.kuniCount = 0;
    work.siroCountA = 0;
    work.bushoCountA = 0;
    work.clanChoice = CLAN_NONE;
    work.targetChoice = -1;
    // Without command points the lists are never built, thanks to short-circuiting.
    const bool station = cp && List_Has(3);
    work.clanChoice = CLAN_NONE;
    work.targetChoice = -1;
    const bool release = cp && List_Has(4);
    Item_Set(19, station);
    Item_Set(20, release);
    return station || release;
}

// Code 0..2 set items 9..14 of a first-level page, and codes 11..14 set items 19..21 of a
// second-level page. The second-level cases also light the first-level item that opened the page.
void Gunbi_Evaluate(uint8_t code)
{
    const uint8_t cp = Acting_Cp_Get();
    const bool any = cp > 0;
    switch (code) {
    case 0: {
        Item_Set(9, any && List_Has(0) && Recruit_Walk(0));
        // 鉄砲購入 also requires teppouDenrai to be 1.
        Item_Set(10, g_SysData.teppouDenrai == 1 && any && List_Has(1) && Recruit_Walk(1));
        // Usable when any of the three ship commands has a list; the test stops at the first that
        // does.
        Item_Set(11, any && (ShipList_Has(19) || ShipList_Has(20) || ShipList_Has(21)));
        // The stationing tests also set the items of page 20.
        const bool station = Stationing_Evaluate(any);
        Item_Set(12, any && station);
        break;
    }
    case 1:
        Item_Set(9, any && List_Has(5));
        Item_Set(10, any && List_Has(7));
        Item_Set(11, any && List_Has(71));
        Item_Set(12, any && List_Has(6));
        break;
    case 2: {
        // Each strategy item needs a general whose 知謀 is above its bound and a non-empty list.
        // Item 13 needs 2 or 3 command points instead of any.
        Item_Set(9, any && Chibo_Above(99) && KuniList_Has(81));
        Item_Set(10, any && Chibo_Above(59) && KuniList_Has(83));
        Item_Set(11, any && Chibo_Above(79) && KuniList_Has(85));
        Item_Set(12, any && ((Chibo_Above(69) && List_Has(92)) ||
                             (Chibo_Above(89) && List_Has(90))));
        Item_Set(13, (cp >= 2 && Chibo_Above(109) && List_Has(94)) ||
                         (cp >= 3 && Chibo_Above(119) && List_Has(96)));
        bool unrest = false;
        if (any) {
            // The list mode is 1 only for this build and is reset to 255 afterwards.
            g_CommandWork.kuniListMode = 1;
            unrest = KuniList_Has(87);
            g_CommandWork.kuniListMode = 255;
        }
        Item_Set(14, unrest);
        break;
    }
    case 11:
        Item_Set(19, any && ShipList_Has(19));
        Item_Set(20, any && ShipList_Has(20));
        Item_Set(21, any && ShipList_Has(21));
        g_CommandMenu.itemState[11] = MENU_ITEM_LIT;
        break;
    case 12:
        Stationing_Evaluate(any);
        g_CommandMenu.itemState[12] = MENU_ITEM_LIT;
        break;
    case 13:
        Item_Set(19, any && Chibo_Above(89) && List_Has(90));
        Item_Set(20, any && Chibo_Above(69) && List_Has(92));
        g_CommandMenu.itemState[12] = MENU_ITEM_LIT;
        break;
    case 14:
        Item_Set(19, cp >= 2 && Chibo_Above(109) && List_Has(94));
        Item_Set(20, cp >= 3 && Chibo_Above(119) && List_Has(96));
        g_CommandMenu.itemState[13] = MENU_ITEM_LIT;
        break;
    default:
        break;
    }
}

// The state byte of a march slot of the clan's army orders; 255 (free) outside the table.
uint8_t Shutsujin_SlotState_Get(uint8_t clan, int16_t slot)
{
    // A clan beyond the records or a slot outside 0..64 reads as 255, which counts as free.
    if (clan >= SHUTSUJIN_RECORDS || slot < 0 || slot >= 65) return 255;
    return g_ShutsujinTable[clan].slots[slot].state;
}

// Item 9 needs the acting clan to have 2 or more command points, not to have asked yet, and a
// non-empty list. Item 10 needs the player clan's slot 31 free and a target list. Item 11 needs at
// least two of slots 0..31 in use.
void Senryaku_Evaluate()
{
    const uint8_t acting = g_AppState.actingClan;
    const uint8_t player = g_AppState.playerClan;
    bool engun = false;
    if (acting < CLAN_COUNT && g_Daimyouke[acting].engunAsked != 1 && g_Daimyouke[acting].cp >= 2) {
        Senryaku_EngunClanList_Build();
        engun = g_CommandWork.kuniCount > 0;
    }
    Item_Set(9, engun);
    bool march = false;
    if (Shutsujin_SlotState_Get(player, 31) == 255) {
        Senryaku_TargetKuniList_Build();
        march = g_CommandWork.kuniCount > 0;
    }
    Item_Set(10, march);
    int used = 0;
    for (int16_t slot = 0; slot < 32; ++slot) {
        if (Shutsujin_SlotState_Get(player, slot) != 255) ++used;
    }
    Item_Set(11, used >= 2);
}

}  // namespace

// The third argument is unused, and other phases leave item states unchanged.
void Command_MenuItems_Evaluate(uint8_t phase, uint8_t pageCode, uint8_t)
{
    if (phase == PHASE_GUNBI) Gunbi_Evaluate(pageCode);
    else if (phase == PHASE_SENRYAKU) Senryaku_Evaluate();
}
