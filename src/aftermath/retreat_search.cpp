// Where a general of a fallen castle could withdraw to: searches over the fallen castle's
// road links and over the whole map, and the record operations of a settlement (ending a
// march, carrying retainers along or cutting them loose, handing a unit's losses back).
//
// A search that picks by level takes a castle only when its level is strictly above the best
// seen so far, starting from 0: a level-0 castle is never picked and the first of equal
// levels wins. The searches over the whole map for a castle a general lords, or his house
// holds, are the exception: with no castle above level 0 they take the first abandoned one
// (level 0), since he is still its lord and must withdraw there rather than stand elsewhere.
#include "aftermath/settle.h"

#include "aftermath/aftermath_needs.h"
#include "kassen/kassen.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

// Picks the best castle, by level, among the fallen castle's road neighbours for which the
// test holds.
template <typename Test>
int16_t Near_Best(int16_t castle, Test test)
{
    if (!Siro_IsValid(castle)) return -1;
    int16_t found = -1;
    uint8_t best = 0;
    for (const SiroLink& link : g_Siro[castle].michi) {
        int16_t n = link.neighbour;
        if (!Siro_IsValid(n) || !test(g_Siro[n])) continue;
        if (g_Siro[n].level > best) {
            best = g_Siro[n].level;
            found = n;
        }
    }
    return found;
}

// The same over every castle but the fallen one.
template <typename Test>
int16_t Any_Best(int16_t castle, Test test)
{
    int16_t found = -1;
    uint8_t best = 0;
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        if (s == castle || !test(g_Siro[s])) continue;
        if (g_Siro[s].level > best) {
            best = g_Siro[s].level;
            found = s;
        }
    }
    return found;
}

// Any_Best, falling back to the first candidate of level 0 when none lies above it.
template <typename Test>
int16_t Held_Best(int16_t castle, Test test)
{
    const int16_t found = Any_Best(castle, test);
    if (found >= 0) return found;
    for (int16_t s = 0; s < SIRO_COUNT; ++s)
        if (s != castle && test(g_Siro[s])) return s;
    return -1;
}

int Siro_IsNeighbour(int16_t castle, int16_t other)
{
    if (!Siro_IsValid(castle) || !Siro_IsValid(other)) return 0;
    for (const SiroLink& link : g_Siro[castle].michi)
        if (link.neighbour == other) return 1;
    return 0;
}

int16_t Clan_Head_Get(uint8_t clan) { return Clan_IsValid(clan) ? g_Daimyouke[clan].toushu : -1; }

// The position of the general in the clan's heir list, -1 when absent (empty slots skipped).
int Heir_Slot(uint8_t clan, int16_t busho)
{
    if (busho == -1) return -1;
    const int16_t* heirs = g_Daimyouke[clan].yotsugi;
    for (int i = 0; i < 16; ++i)
        if (heirs[i] == busho) return i;
    return -1;
}

// The castle is the clan's and a man of its heir list lords it. A man of the list who left the
// clan with his house may lord a castle of another side, where the clan's head has no place.
bool Heir_CastleOfClan_Test(uint8_t clan, const Siro& s)
{
    return Clan_Index(s.ownerClan) == clan && Heir_Slot(clan, s.lord) >= 0;
}

int16_t Busho_Group(int16_t busho)
{
    return Busho_IsValid(busho) && Group_IsValid(g_Busho[busho].group) ? g_Busho[busho].group : -1;
}

} // namespace

int16_t Siro_HonjouNear_Find(uint8_t clan, int16_t castle)
{
    if (!Clan_IsValid(clan)) return -1;
    int16_t h = g_Daimyouke[clan].honjou;
    if (!Siro_IsNeighbour(castle, h) || Clan_Index(g_Siro[h].ownerClan) != clan) return -1;
    return h;
}

int16_t Siro_HonjouAny_Find(uint8_t clan, int16_t castle)
{
    if (!Clan_IsValid(clan)) return -1;
    int16_t h = g_Daimyouke[clan].honjou;
    if (!Siro_IsValid(h) || h == castle || Clan_Index(g_Siro[h].ownerClan) != clan) return -1;
    return h;
}

// A clan without head finds no castle of its head: a castle without lord is nobody's.
int16_t Siro_ToushuNear_Find(uint8_t clan, int16_t castle)
{
    int16_t head = Clan_Head_Get(clan);
    if (!Busho_IsValid(head)) return -1;
    return Near_Best(castle, [head](const Siro& s) { return s.lord == head; });
}

int16_t Siro_ToushuAny_Find(uint8_t clan, int16_t castle)
{
    int16_t head = Clan_Head_Get(clan);
    if (!Busho_IsValid(head)) return -1;
    return Any_Best(castle, [head](const Siro& s) { return s.lord == head; });
}

int16_t Siro_HeirNear_Find(uint8_t clan, int16_t castle, int16_t* slot)
{
    if (slot != nullptr) *slot = -1;
    if (!Clan_IsValid(clan)) return -1;
    int16_t x = Near_Best(castle, [clan](const Siro& s) { return Heir_CastleOfClan_Test(clan, s); });
    if (x >= 0 && slot != nullptr) *slot = int16_t(Heir_Slot(clan, g_Siro[x].lord));
    return x;
}

int16_t Siro_HeirAny_Find(uint8_t clan, int16_t castle, int16_t* slot)
{
    if (slot != nullptr) *slot = -1;
    if (!Clan_IsValid(clan)) return -1;
    int16_t found = -1;
    uint8_t best = 0;
    for (int i = 0; i < 16; ++i) {
        int16_t heir = g_Daimyouke[clan].yotsugi[i];
        if (heir == -1) continue;
        for (int16_t s = 0; s < SIRO_COUNT; ++s) {
            if (s == castle || g_Siro[s].lord != heir || g_Siro[s].level <= best) continue;
            if (!Heir_CastleOfClan_Test(clan, g_Siro[s])) continue;
            best = g_Siro[s].level;
            found = s;
            if (slot != nullptr) *slot = int16_t(i);
        }
    }
    return found;
}

int16_t Siro_ClanNear_Find(uint8_t clan, int16_t castle)
{
    if (!Clan_IsValid(clan)) return -1;
    return Near_Best(castle, [clan](const Siro& s) { return Clan_Index(s.ownerClan) == clan; });
}

int16_t Siro_LordNear_Find(int16_t busho, int16_t castle)
{
    if (!Busho_IsValid(busho)) return -1;
    return Near_Best(castle, [busho](const Siro& s) { return s.lord == busho; });
}

int16_t Siro_LordGroupNear_Find(int16_t busho, int16_t castle)
{
    int16_t g = Busho_Group(busho);
    if (g < 0) return -1;
    return Near_Best(castle, [busho, g](const Siro& s) { return s.lord == busho && s.ownerGroup == g; });
}

int16_t Siro_LordAny_Find(int16_t busho, int16_t castle)
{
    if (!Busho_IsValid(busho)) return -1;
    return Held_Best(castle, [busho](const Siro& s) { return s.lord == busho; });
}

int16_t Siro_LordGroupAny_Find(int16_t busho, int16_t castle)
{
    int16_t g = Busho_Group(busho);
    if (g < 0) return -1;
    return Held_Best(castle, [busho, g](const Siro& s) { return s.lord == busho && s.ownerGroup == g; });
}

int16_t Siro_GroupHomeNear_Find(int16_t group, int16_t castle)
{
    if (!Group_IsValid(group)) return -1;
    int16_t h = g_BushoGroup[group].homeCastle;
    if (!Siro_IsNeighbour(castle, h) || g_Siro[h].ownerGroup != group) return -1;
    return h;
}

int16_t Siro_GroupHomeAny_Find(int16_t group, int16_t castle)
{
    if (!Group_IsValid(group)) return -1;
    int16_t h = g_BushoGroup[group].homeCastle;
    if (!Siro_IsValid(h) || h == castle || g_Siro[h].ownerGroup != group) return -1;
    return h;
}

int16_t Siro_GroupNear_Find(int16_t group, int16_t castle)
{
    if (!Group_IsValid(group)) return -1;
    return Near_Best(castle, [group](const Siro& s) { return s.ownerGroup == group && s.lord != -1; });
}

int16_t Siro_GroupAny_Find(int16_t group, int16_t castle)
{
    if (!Group_IsValid(group)) return -1;
    return Held_Best(castle, [group](const Siro& s) { return s.ownerGroup == group && s.lord != -1; });
}

// ---- record operations

void Busho_Yoriki_Unlink(int16_t patron)
{
    if (!Busho_IsValid(patron)) return;
    for (int16_t& r : g_Busho[patron].yoriki) {
        if (Busho_IsValid(r) && g_Busho[r].yorioya == patron) {
            g_Busho[r].yorioya = -1;
            Busho_March_Clear(r);
        }
        r = -1;
    }
}

int Busho_Yoriki_Compact(int16_t patron)
{
    if (!Busho_IsValid(patron)) return 0;
    int16_t* slots = g_Busho[patron].yoriki;
    int n = 0;
    for (int i = 0; i < 10; ++i)
        if (slots[i] != -1) slots[n++] = slots[i];
    for (int i = n; i < 10; ++i) slots[i] = -1;
    return n;
}

void Busho_Yorioya_Leave(int16_t retainer)
{
    if (!Busho_IsValid(retainer)) return;
    Busho& b = g_Busho[retainer];
    if (b.yorioya == -1) return;
    if (Busho_IsValid(b.yorioya)) {
        for (int16_t& r : g_Busho[b.yorioya].yoriki)
            if (r == retainer) r = -1;
        Busho_Yoriki_Compact(b.yorioya);
    }
    b.yorioya = -1;
    Busho_March_Clear(retainer);
}

void Busho_Yoriki_Follow(uint8_t, int16_t patron)
{
    if (!Busho_IsValid(patron)) return;
    const Busho& p = g_Busho[patron];
    for (int16_t r : p.yoriki) {
        if (!Busho_IsValid(r)) continue;
        Busho& b = g_Busho[r];
        b.homeCastle = -1;
        if (p.homeCastle != -1) {
            b.stationCastle = p.homeCastle;
            b.marching = p.marching;
            b.marchTarget = p.marchTarget;
            b.yorioya = patron;
        } else {
            b.stationCastle = p.stationCastle;
            Busho_March_Clear(r);
        }
    }
    if (p.homeCastle == -1) Busho_Yoriki_Unlink(patron);
}

void Busho_Yoriki_Dismiss(uint8_t, int16_t patron)
{
    if (!Busho_IsValid(patron)) return;
    for (int16_t& r : g_Busho[patron].yoriki) {
        if (Busho_IsValid(r) && g_Busho[r].yorioya == patron) {
            Busho& b = g_Busho[r];
            b.post = POST_NONE;
            b.homeCastle = -1;
            b.stationCastle = -1;
            b.unplaced = 1;
            b.yorioya = -1;
            Busho_March_Clear(r);
            b.clan = int8_t(CLAN_NONE);
            b.group = -1;
        }
        r = -1;
    }
}

int RoujouList_Count()
{
    int n = g_RoujouList.count;
    return n < 0 ? 0 : (n > ROUJOU_LIST_MAX ? ROUJOU_LIST_MAX : n);
}

uint8_t Roujou_Unit_Find(uint8_t side, int16_t, int16_t busho)
{
    int n = RoujouList_Count();
    int entry = -1;
    for (int i = 0; i < n && entry < 0; ++i)
        if (g_RoujouList.busho[i] == busho) entry = i;
    if (entry < 0 || g_RoujouList.inUnit[entry] == 0) return 255;
    const KassenUnit* units = side ? g_KassenState.unitsA : g_KassenState.unitsB;
    int count = side ? g_KassenState.countA : g_KassenState.countB;
    if (count > KASSEN_SIDE_UNITS) count = KASSEN_SIDE_UNITS;
    for (int i = 0; i < count; ++i)
        if (units[i].busho == busho) return uint8_t(i);
    return 255;
}

void Roujou_Losses_Return(uint8_t side, int16_t listIndex, int16_t busho)
{
    uint8_t unit = Roujou_Unit_Find(side, listIndex, busho);
    if (unit != 255) Koujou_Unit_Losses_Return(side, int8_t(unit));
}
