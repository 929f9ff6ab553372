// Retainer links, marches and re-homing.
#include "tables/roster_links.h"

#include <array>

#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"

namespace {

// Target and flag are cleared together; the routines below test both before treating a general as
// marching.
void March_Cancel(Busho& b)
{
    b.marchTarget = -1;
    b.marching = 0;
}

// A copy of his retainer list (entries before the first -1), so callers may change the
// record while they walk it.
std::array<int16_t, 10> Yoriki_Copy(const Busho& b)
{
    std::array<int16_t, 10> copy;
    // Entries after the retainers stay -1; callers either stop at -1 or skip it through
    // Busho_IsValid.
    copy.fill(-1);
    for (int i = 0; i < 10 && b.yoriki[i] != -1; ++i) copy[i] = b.yoriki[i];
    return copy;
}

void Yoriki_Fill(Busho& b)
{
    for (int16_t& r : b.yoriki) r = -1;
}

}  // namespace

void Busho_MarchCancel_ToList(std::span<const int16_t> siroList)
{
    const size_t cap = SIRO_COUNT;
    const int32_t n = static_cast<int32_t>(siroList.size() < cap ? siroList.size() : cap);
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        // Generals with no target are skipped first, so -1 end marks in the list never match.
        if (!Busho_InPlay(b) || b.marching == 0 || b.marchTarget == -1) continue;
        if (List_S16_Contains(siroList.first(n), b.marchTarget, n)) March_Cancel(b);
    }
}

void Busho_MarchCancel_ToSiro(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    for (Busho& b : g_Busho) {
        if (Busho_InPlay(b) && b.marching != 0 && b.marchTarget == castle) March_Cancel(b);
    }
}

void BushoGroup_MarchCancel_ToSiro(int16_t group)
{
    if (!Group_IsValid(group)) return;
    int16_t list[SIRO_COUNT];
    // The whole 600-entry buffer is passed, end marks included; the -1 entries do not match
    // because generals whose target is -1 are skipped.
    BushoGroup_SiroList_Get(group, list);
    Busho_MarchCancel_ToList(list);
}

void BushoGroup_MarchCancel_All(int16_t group)
{
    if (!Group_IsValid(group)) return;
    for (Busho& b : g_Busho) {
        if (b.group == group && Busho_InPlay(b)) March_Cancel(b);
    }
}

void Daimyouke_MarchCancel_All(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return;
    int16_t list[BUSHO_COUNT];
    Daimyouke_BushoList_Get(clan, list);
    // Stops at the list's first -1; each listed general who is marching is stopped, without the
    // Busho_InPlay test the other cancel routines use.
    for (int16_t g : list) {
        if (g == -1) break;
        if (!Busho_IsValid(g)) continue;
        if (g_Busho[g].marching != 0) March_Cancel(g_Busho[g]);
    }
}

void Busho_Yoriki_Release(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    // A general with retainers is handled only as a lord; his own link to a lord, if any, is left
    // in place.
    if (b.yoriki[0] != -1) {
        for (int16_t r : Yoriki_Copy(b)) {
            if (Busho_IsValid(r)) g_Busho[r].yorioya = -1;
        }
        Yoriki_Fill(b);
    } else if (Busho_IsValid(b.yorioya)) {
        List_S16_Remove(g_Busho[b.yorioya].yoriki, busho, 10);
        b.yorioya = -1;
    }
}

void Busho_Yoriki_Dissolve(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    if (b.yoriki[0] != -1) {
        for (int16_t r : Yoriki_Copy(b)) {
            if (!Busho_IsValid(r)) continue;
            Busho& rb = g_Busho[r];
            rb.yorioya = -1;
            // Each released retainer is stationed at the castle Busho_HouseCastle_Get gives; a
            // march to that same castle is cancelled as he is already there.
            const int16_t seat = Busho_HouseCastle_Get(r);
            rb.stationCastle = seat;
            if (rb.marching != 0 && rb.marchTarget == seat) March_Cancel(rb);
        }
        Yoriki_Fill(b);
    } else if (Busho_IsValid(b.yorioya)) {
        List_S16_Remove(g_Busho[b.yorioya].yoriki, busho, 10);
        b.yorioya = -1;
        // Only a retainer that is neither dead nor unplaced is re-homed after leaving his lord.
        if (b.dead != 1 && b.unplaced != 1) Busho_Rehome(busho);
    }
}

void Busho_Yoriki_Prune(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    int i = 0;
    // i is not advanced after a removal, so whatever List_S16_Remove leaves at position i is
    // examined next; invalid numbers are stepped over.
    while (i < 10 && b.yoriki[i] != -1) {
        const int16_t r = b.yoriki[i];
        if (!Busho_IsValid(r)) {
            ++i;
            continue;
        }
        Busho& rb = g_Busho[r];
        // A retainer without a group, or in a group other than his lord's, is cut loose and sent
        // to his house castle.
        if (rb.group == -1 || rb.group != b.group) {
            rb.yorioya = -1;
            List_S16_Remove(b.yoriki, r, 10);
            rb.stationCastle = Busho_HouseCastle_Get(r);
        } else {
            ++i;
        }
    }
}

void BushoGroup_Yoriki_Prune(int16_t group)
{
    if (!Group_IsValid(group)) return;
    int16_t list[BUSHO_COUNT];
    BushoGroup_BushoList_Get(group, list);
    for (int16_t g : list) {
        if (g == -1) break;
        Busho_Yoriki_Prune(g);
    }
}

void Busho_Rehome(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    // Fallbacks in order: his lord's home castle, the home castle of his fudai, tozama or gouzoku
    // group, his clan's main castle, the home castle of the group holding his current castle, and
    // last masterless status.
    if (Busho_IsValid(b.yorioya)) {
        const Busho& p = g_Busho[b.yorioya];
        b.stationCastle = p.homeCastle;
        if (p.marching != 0) {
            // A retainer of a marching lord is set marching toward the castle
            // Busho_HomeFirstCastle_Get gives for that lord instead of having his march cancelled.
            b.marchTarget = Busho_HomeFirstCastle_Get(b.yorioya);
            b.marching = 1;
        } else {
            March_Cancel(b);
        }
        return;
    }
    if (Group_IsValid(b.group)) {
        const BushoGroup& gr = g_BushoGroup[b.group];
        if (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA ||
            gr.kind == GROUPKIND_GOUZOKU) {
            b.stationCastle = gr.homeCastle;
            March_Cancel(b);
            return;
        }
    }
    if (Clan_IsValid(b.clan)) {
        b.stationCastle = g_Daimyouke[Clan_Index(b.clan)].honjou;
        March_Cancel(b);
        return;
    }
    if (Busho_AtGroupSiro_Test(busho)) {
        const int16_t holder = g_Siro[b.stationCastle].ownerGroup;
        // The station becomes -1 when the castle's owner group is not a valid group.
        b.stationCastle = Group_IsValid(holder) ? g_BushoGroup[holder].homeCastle : -1;
        March_Cancel(b);
        return;
    }
    Busho_Masterless_Make(busho);
}

void Busho_List_Rehome(std::span<const int16_t> bushoList)
{
    const size_t cap = BUSHO_COUNT;
    const size_t n = bushoList.size() < cap ? bushoList.size() : cap;
    for (size_t i = 0; i < n && bushoList[i] != -1; ++i) Busho_Rehome(bushoList[i]);
}

void Busho_Yoriki_Rehome(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    // Walks a copy, so any change to the lord's list made during re-homing does not disturb the
    // walk.
    for (int16_t r : Yoriki_Copy(g_Busho[busho])) {
        if (r == -1) break;
        Busho_Rehome(r);
    }
}

void Siro_StationBusho_Rehome(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    int16_t list[BUSHO_COUNT];
    Siro_StationBushoList_Get(castle, list);
    // Re-homing may change who is stationed there; the list is a copy taken first.
    Busho_List_Rehome(list);
}

int Siro_ClanHeadSeat_Test(int16_t castle, int clan)
{
    if (!Siro_IsValid(castle) || !Clan_IsValid(clan)) return 0;
    const int16_t head = g_Daimyouke[Clan_Index(clan)].toushu;
    if (!Busho_IsValid(head)) return 0;
    const int16_t house = g_Busho[head].group;
    if (!Group_IsValid(house)) return 0;
    const Siro& s = g_Siro[castle];
    // True only when the castle's lord is the clan head, its owner group is the head's group, and
    // that group's home castle is this castle.
    return s.lord == head && s.ownerGroup == house && g_BushoGroup[house].homeCastle == castle ? 1 : 0;
}

void Siro_FudaiOutsider_Rehome(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    const int16_t holder = g_Siro[castle].ownerGroup;
    if (!Group_IsValid(holder) || g_BushoGroup[holder].kind != GROUPKIND_FUDAI) return;
    int16_t list[BUSHO_COUNT];
    Siro_StationBushoList_Get(castle, list);
    for (int16_t g : list) {
        if (g == -1) break;
        const Busho& b = g_Busho[g];
        if (Clan_IsNone(b.clan)) continue;
        const int16_t side = Busho_IsValid(b.yorioya) ? g_Busho[b.yorioya].group : b.group;
        // A retainer counts on his lord's group's side; he is re-homed only when that side is not
        // the holder and the castle is not his clan head's seat.
        if (side != holder && !Siro_ClanHeadSeat_Test(castle, Clan_Index(b.clan))) Busho_Rehome(g);
    }
}

void BushoGroup_Outsiders_Rehome(int16_t group)
{
    if (!Group_IsValid(group)) return;
    // Visits every castle the group owns; the callee itself returns unless the owner group is
    // fudai.
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (g_Siro[c].ownerGroup == group) Siro_FudaiOutsider_Rehome(c);
}

void BushoGroup_Rehome(int16_t group)
{
    if (!Group_IsValid(group)) return;
    int16_t castles[SIRO_COUNT];
    BushoGroup_SiroList_Get(group, castles);
    // For each castle of the group, the generals stationed there are re-homed from a list taken
    // before any change.
    for (int16_t c : castles) {
        if (c == -1) break;
        int16_t list[BUSHO_COUNT];
        Siro_StationBushoList_Get(c, list);
        Busho_List_Rehome(list);
    }
}
