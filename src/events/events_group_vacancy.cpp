// Filling a group's head when its head has been taken out of it.
#include <span>

#include "tables/record_ids.h"

#include "events/events_heads.h"
#include "events/group_vacancy.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_links.h"
#include "tables/sorted_lists.h"

namespace {

bool Group_Valid(int16_t group) { return group >= 0 && group < GROUP_COUNT; }

// The ablest member in play of the group holding the post; -1 none.
int16_t Group_AblestOfPost_Get(int16_t group, uint8_t post)
{
    // Has room for every general plus an end marker.
    static int16_t list[BUSHO_COUNT + 1];
    int n = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (g.group != group || g.post != post || !Busho_Active_Test(b)) continue;
        list[n++] = b;
    }
    if (n == 0) return -1;
    for (int i = n; i <= BUSHO_COUNT; ++i) list[i] = -1;
    // The span covers the n members and one -1 marker. The first entry after sorting is the one
    // returned.
    Busho_List_SortByTotal(std::span<int16_t>(list, static_cast<size_t>(n) + 1), 1);
    return list[0];
}

}  // namespace

// Ranks 宿将 first, and looks at 侍 only when no 宿将 is in play.
int16_t BushoGroup_HeadCandidate_Get(int16_t group)
{
    if (!Group_Valid(group)) return -1;
    const int16_t lord = Group_AblestOfPost_Get(group, POST_SHUKUSHOU);
    return lord != -1 ? lord : Group_AblestOfPost_Get(group, POST_SAMURAI);
}

// Returns 1 when the group ends up with a head. If no heir is in play and no member qualifies, the
// group becomes a ronin band when some heir is alive, and is otherwise marked gone and extinct.
int BushoGroup_HeadVacancy_Settle(int16_t group)
{
    if (!Group_Valid(group)) return 0;
    BushoGroup& gr = g_BushoGroup[group];
    bool heirInPlay = false, heirAlive = false;
    for (int i = 0; i < 8 && gr.heirs[i] != -1; ++i) {
        const int16_t h = gr.heirs[i];
        if (!Busho_IsValid(h)) continue;
        // An heir serving elsewhere is no heir in play to the house: its choice passes over him.
        heirInPlay = heirInPlay || (Busho_Active_Test(h) != 0 && BushoGroup_ManAway_Test(group, h) == 0);
        heirAlive = heirAlive || g_Busho[h].dead == 0;
    }
    if (heirInPlay) {
        BushoGroup_NewHead_Choose(group, nullptr);
        return gr.head != -1 ? 1 : 0;
    }
    const int16_t h = BushoGroup_HeadCandidate_Get(group);
    if (h == -1) {
        gr.head = -1;
        if (heirAlive) {
            gr.kind = GROUPKIND_RONIN;
        } else {
            gr.gone = 1;
            gr.kind = GROUPKIND_EXTINCT;
        }
        return 0;
    }
    // If all eight heir slots are taken, the new head is not recorded as an heir.
    for (int i = 0; i < 8; ++i) {
        if (gr.heirs[i] != -1) continue;
        gr.heirs[i] = h;
        break;
    }
    gr.head = h;
    Busho& b = g_Busho[h];
    if (Busho_IsValid(b.yorioya)) Busho_Yoriki_Release(h);
    const int16_t oldHome = gr.homeCastle;
    // A 宿将 or 家老 head brings his castle as the group's home. Any other head turns the group into a
    // 侍 group with no home castle.
    if (b.post == POST_SHUKUSHOU || b.post == POST_KAROU) {
        gr.homeCastle = b.homeCastle;
    } else {
        gr.homeCastle = -1;
        gr.kind = GROUPKIND_SAMURAI;
    }
    if (oldHome >= 0 && oldHome < SIRO_COUNT) Siro_StationBusho_Rehome(oldHome);
    return 1;
}

// Clears every slot holding the general, then packs the remaining heirs to the front.
void BushoGroup_Heir_Remove(int16_t group, int16_t busho)
{
    if (!Group_Valid(group)) return;
    for (int16_t& h : g_BushoGroup[group].heirs)
        if (h == busho) h = -1;
    BushoGroup_Heirs_Compact(group);
}

void BushoGroup_Heirs_Compact(int16_t group)
{
    if (Group_Valid(group)) List_S16_Pack(g_BushoGroup[group].heirs, 8);
}

void BushoGroup_Member_Leave(int16_t group, int16_t busho)
{
    if (!Group_Valid(group) || g_BushoGroup[group].gone == 1 || !Busho_IsValid(busho)) return;
    BushoGroup_Heir_Remove(group, busho);
    // The general leaves the heirs before a new head is settled, so he cannot be chosen again.
    if (g_BushoGroup[group].head == busho) BushoGroup_HeadVacancy_Settle(group);
}
