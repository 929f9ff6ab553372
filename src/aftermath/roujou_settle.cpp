// The drivers of a fallen castle's settlement: every general of the castle's list is settled
// by his kind, those who led a unit first, and his fate is recorded for the siege's report.
#include "aftermath/settle.h"

#include <initializer_list>

#include "aftermath/aftermath_needs.h"
#include "command/command_work.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/roster_normalize.h"

namespace {

// The castle the general counts as being at: his march target while he marches, else his
// home castle, else his stationed castle.
int16_t Busho_PresentCastle_Get(int16_t busho)
{
    const Busho& b = g_Busho[busho];
    if (b.marching == 1) return b.marchTarget;
    return b.homeCastle != -1 ? b.homeCastle : b.stationCastle;
}

int Entry_Busho(int i)
{
    int16_t g = g_RoujouList.busho[i];
    return Busho_IsValid(g) ? g : -1;
}

// Every slot up to ROUJOU_LIST_MAX is zeroed first, so slots past the current count and entries
// with no valid general read as not foreign. A listed general is foreign (1) when the castle he
// counts at is not the castle fought over, and Fate_Get then reports him as FATE_NOT_REPORTED.
void Foreign_Flags(uint8_t* foreign)
{
    for (int i = 0; i < ROUJOU_LIST_MAX; ++i) foreign[i] = 0;
    for (int i = 0; i < RoujouList_Count(); ++i) {
        int g = Entry_Busho(i);
        if (g >= 0) foreign[i] = Busho_PresentCastle_Get(int16_t(g)) != g_KassenState.castle;
    }
}

// Adds one general and his fate to the parallel bushoUsable/bushoMark arrays and raises the count.
// A negative count is taken as 0, and once 3000 entries are held any further entry is dropped
// without notice.
void Fate_Append(int16_t busho, uint8_t fate)
{
    // The block is packed: its fields are read and written by value.
    int n = g_ClanLists.bushoUsableCount;
    if (n < 0) n = 0;
    if (n >= 3000) return;
    g_ClanLists.bushoUsable[n] = busho;
    g_ClanLists.bushoMark[n] = fate;
    g_ClanLists.bushoUsableCount = int16_t(n + 1);
}

// Fate precedence is foreign, then dead, then unplaced. For example, a dead general whose foreign
// flag is set still gets FATE_NOT_REPORTED.
uint8_t Fate_Get(int16_t busho, uint8_t foreign)
{
    const Busho& b = g_Busho[busho];
    if (foreign) return FATE_NOT_REPORTED;
    if (b.dead == 1) return FATE_DEAD;
    return b.unplaced == 1 ? FATE_OUT_OF_SERVICE : FATE_WITHDREW;
}

// Gives a castle to every appeared, in-service, living general left with none (Busho_Castle_Get
// gives -1) once a settlement has run.
void Reseat_All(int16_t castle)
{
    for (int16_t r = 0; r < 2900; ++r) {
        Busho& b = g_Busho[r];
        if (b.appeared != 1 || b.unplaced != 0 || b.dead != 0 || Busho_Castle_Get(r) != -1) continue;
        // An attached general goes to his patron's home castle. When the patron number is invalid
        // or the patron has no valid home castle, the attached general is taken out of service
        // instead.
        if (b.yorioya != -1) {
            int16_t home = Busho_IsValid(b.yorioya) ? g_Busho[b.yorioya].homeCastle : int16_t(-1);
            if (Siro_IsValid(home)) b.stationCastle = home;
            else b.unplaced = 1;
            continue;
        }
        // Otherwise his group's home castle is used, unless it is the castle fought over.
        int16_t g = Group_IsValid(b.group) ? b.group : -1;
        if (g >= 0 && Siro_IsValid(g_BushoGroup[g].homeCastle) && g_BushoGroup[g].homeCastle != castle) {
            b.stationCastle = g_BushoGroup[g].homeCastle;
            continue;
        }
        // A general with neither a valid group nor a valid clan is left with no castle and keeps
        // his service state.
        if (g < 0 && !Clan_IsValid(b.clan)) continue;
        // The last choice is his clan's main castle, again only when it is not the castle fought
        // over. Failing that, he is marked unplaced.
        int16_t honjou = Clan_IsValid(b.clan) ? g_Daimyouke[Clan_Index(b.clan)].honjou : int16_t(-1);
        if (Siro_IsValid(honjou) && honjou != castle) b.stationCastle = honjou;
        else b.unplaced = 1;
    }
}

} // namespace

// Every clan head counts at his home castle (or where a stationing order sends him). A ruined
// clan's record keeps its head; a head who has since entered another clan's service is that
// clan's officer and keeps his castle of assignment.
void Toushu_Shozoku_Clear()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        // Skipped: a clan with no head, a clan marked gone, or a head number that is not a valid
        // general.
        if (d.toushu == -1 || d.gone == 1 || !Busho_IsValid(d.toushu)) continue;
        Busho& head = g_Busho[d.toushu];
        if (Clan_IsValid(head.clan) && Clan_Index(head.clan) != c) continue;
        head.stationCastle = -1;
    }
}

// Gives 1 only when the general holds POST_TOUSHU in a valid clan, that clan's head has a valid
// group, and the castle fought over is held by that group. Any failed check gives 0.
uint8_t Roujou_ToushuGroup_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (b.post != POST_TOUSHU || !Clan_IsValid(b.clan)) return 0;
    int16_t head = g_Daimyouke[Clan_Index(b.clan)].toushu;
    if (!Busho_IsValid(head) || !Group_IsValid(g_Busho[head].group)) return 0;
    if (!Siro_IsValid(g_KassenState.castle)) return 0;
    return g_Siro[g_KassenState.castle].ownerGroup == g_Busho[head].group;
}

int Roujou_Kind_Dispatch(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                         int16_t listIndex, uint8_t query, uint8_t kind)
{
    // The head-group test is taken before the handler runs, so it reflects the general's state as
    // listed. Heads' stationing is cleared on both sides of the handler, and Reseat_All then
    // places anyone left with no castle.
    Toushu_Shozoku_Clear();
    uint8_t t = Roujou_ToushuGroup_Test(busho);
    int result = 1;
    int16_t destination = -1;
    if (RoujouHandler h = Roujou_Handler_Get(kind)) {
        result = h(side, clan, busho, castle, listIndex, query, destination);
        // The head-group settle follows only for a ROUJOU_TOUSHU kind whose test gave 1. It
        // receives the destination the handler wrote.
        if (kind == ROUJOU_TOUSHU && t == 1)
            Roujou_ToushuGroup_Settle(side, clan, busho, castle, listIndex, query, destination);
    } else {
        // A kind with no handler gets the default release, and the result stays 1.
        Roujou_Default_Settle(side, clan, busho, castle, listIndex);
    }
    Toushu_Shozoku_Clear();
    Reseat_All(castle);
    return result;
}

void Roujou_Busho_Settle(uint8_t side)
{
    uint8_t foreign[ROUJOU_LIST_MAX];
    Foreign_Flags(foreign);
    // The fate list is emptied before the passes, so it holds only this settlement's generals.
    g_ClanLists.bushoUsableCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < RoujouList_Count(); ++i) {
            // Pass A: the generals who led a unit; pass B: the others.
            if (pass == 0 ? g_RoujouList.inUnit[i] == 0 : g_RoujouList.inUnit[i] == 1) continue;
            int g = Entry_Busho(i);
            if (g < 0) continue;
            int16_t b = int16_t(g);
            // A dead general skips the handler but still gets a fate: FATE_DEAD, or
            // FATE_NOT_REPORTED when foreign.
            if (g_Busho[b].dead != 1)
                Roujou_Kind_Dispatch(side, g_KassenState.clanDef, b, g_KassenState.castle, int16_t(i), 0,
                                     g_RoujouList.kind[i]);
            Fate_Append(b, Fate_Get(b, foreign[i]));
        }
    }
    Roster_Normalize();
}

int Rakujou_Kind_Dispatch(uint8_t side, uint8_t clanDef, int16_t busho, int16_t listIndex,
                          int16_t castle, uint8_t clanAtk, int16_t groupAtk, uint8_t mark, uint8_t kind)
{
    // Kinds 1..24 go to Rakujou_Kind_Apply with the victor's mark. Any other kind gets the default
    // release and counts as 1.
    if (kind >= 1 && kind <= 24)
        return Rakujou_Kind_Apply(kind, side, clanDef, busho, listIndex, castle, clanAtk, groupAtk, mark);
    Roujou_Default_Settle(side, clanDef, busho, castle, listIndex);
    return 1;
}

void Rakujou_Busho_Settle(uint8_t side)
{
    uint8_t foreign[ROUJOU_LIST_MAX];
    Foreign_Flags(foreign);
    // Empties the surrender list (count 0, all 3000 slots -1) and the fate list before the passes.
    g_CommandWork.bushoCountA = 0;
    for (int i = 0; i < 3000; ++i) g_CommandWork.bushoListA[i] = -1;
    g_ClanLists.bushoUsableCount = 0;
    const KassenState& k = g_KassenState;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < RoujouList_Count(); ++i) {
            if (pass == 0 ? g_RoujouList.inUnit[i] == 0 : g_RoujouList.inUnit[i] == 1) continue;
            int g = Entry_Busho(i);
            if (g < 0) continue;
            int16_t b = int16_t(g);
            if (g_Busho[b].dead == 1) {
                Fate_Append(b, foreign[i] ? FATE_NOT_REPORTED : FATE_DEAD);
                continue;
            }
            int r = Rakujou_Kind_Dispatch(side, k.clanDef, b, int16_t(i), k.castle, k.clanAtk, k.groupAtk,
                                          g_CommandWork.marks[i], g_RoujouList.kind[i]);
            // A result of 0 means the general surrendered and waits for the victor's choice. He
            // goes into bushoListA (dropped once 3000 are held) and gets no fate yet. Any other
            // result records his fate now.
            if (r == 0) {
                if (g_CommandWork.bushoCountA >= 0 && g_CommandWork.bushoCountA < 3000)
                    g_CommandWork.bushoListA[g_CommandWork.bushoCountA++] = b;
            } else {
                Fate_Append(b, Fate_Get(b, foreign[i]));
            }
        }
    }
    for (int i = 0; i < RoujouList_Count(); ++i) g_CommandWork.marks[i] = 0;
}

void Rakujou_Choice_Apply(uint8_t side)
{
    const KassenState& k = g_KassenState;
    // Those not taken first, then those taken; in each, the generals who led a unit first.
    for (uint8_t mark : {uint8_t(2), uint8_t(1)}) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < RoujouList_Count(); ++i) {
                if (pass == 0 ? g_RoujouList.inUnit[i] == 0 : g_RoujouList.inUnit[i] == 1) continue;
                // Only entries whose mark equals the current choice are dispatched, so entries
                // still marked 0 are never settled here.
                if (g_CommandWork.marks[i] != mark) continue;
                int g = Entry_Busho(i);
                if (g < 0 || g_Busho[g].dead == 1) continue;
                Rakujou_Kind_Dispatch(side, k.clanDef, int16_t(g), int16_t(i), k.castle, k.clanAtk, k.groupAtk,
                                      mark, g_RoujouList.kind[i]);
            }
        }
    }
    for (int i = 0; i < RoujouList_Count(); ++i) g_CommandWork.marks[i] = 0;
    Roster_Normalize();
}
