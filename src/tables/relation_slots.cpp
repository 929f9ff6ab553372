/*
 * Searches, fills and shifts the fixed slot arrays inside group and clan records, where an empty
 * slot holds clan 255, group -1 or general -1. Removal treats the used slots as one run and moves
 * the part of the run after the removed slot up by one. Allocation on g_BushoGroup ranks clans by
 * Clan_CastleValue, a sum over g_Siro, to choose which clan slot to reuse when all eight are
 * taken.
 */
#include "tables/relation_slots.h"

#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

const int kClanSlots = 8;
const int kGroupSlots = 16;
const int kNaiouSlots = 30;

// Total castle value of the clan: over the castles it owns, kokudaka + 15 x (town + mine),
// the mine counted only above 0. The sum is kept as a 32-bit pattern (it wraps rather than
// overflowing on large values from a file) and is compared unsigned.
uint32_t Clan_CastleValue(uint8_t clan)
{
    uint32_t sum = 0;
    for (const Siro& s : g_Siro) {
        // The clan byte is read signed, so 255 compares as -1 and matches castles whose owner
        // field reads -1.
        if (static_cast<int16_t>(s.ownerClan) != static_cast<int16_t>(static_cast<int8_t>(clan))) {
            continue;
        }
        const uint32_t mine = s.kouzan > 0 ? static_cast<uint32_t>(s.kouzan) : 0u;
        // Example: kokudaka 1000, town 20, mine -5 gives 1000 + 15 x (20 + 0) = 1300.
        sum += static_cast<uint32_t>(s.kokudaka) + 15u * (static_cast<uint32_t>(s.joukamachi) + mine);
    }
    return sum;
}

// Resets state, value and grudge but leaves the clan byte; after an eviction the old clan stays
// there until the caller writes the new one.
void Slot_Prepare(GroupClanSlot& slot)
{
    slot.state = GROUPSTATE_NONE;
    slot.kankei = 50;
    slot.onnen = 0;
}

}  // namespace

uint8_t BushoGroup_ClanRelation_Find(const GroupClanSlot* slots, uint8_t clan)
{
    for (int i = 0; i < kClanSlots; ++i) {
        if (slots[i].clan == clan) return static_cast<uint8_t>(i);
    }
    return 255;
}

int BushoGroup_ClanRelation_Has(const GroupClanSlot* slots, uint8_t clan)
{
    return BushoGroup_ClanRelation_Find(slots, clan) != 255 ? 1 : 0;
}

int BushoGroup_ClanRelation_Any(const GroupClanSlot* slots, int16_t value)
{
    for (int i = 0; i < kClanSlots; ++i) {
        // The value is cut to a byte, so -1 and 255 test the same.
        if (slots[i].clan != static_cast<uint8_t>(value)) return 1;
    }
    return 0;
}

uint8_t BushoGroup_ClanRelation_Add(GroupClanSlot* slots, uint8_t clan)
{
    // No check for the clan already being present, so a repeated Add gives it a second slot;
    // Ensure searches first.
    for (int i = 0; i < kClanSlots; ++i) {
        if (slots[i].clan == CLAN_NONE) {
            slots[i].clan = clan;
            return static_cast<uint8_t>(i);
        }
    }
    return 255;
}

uint8_t BushoGroup_ClanRelation_Remove(GroupClanSlot* slots, uint8_t clan)
{
    const uint8_t at = BushoGroup_ClanRelation_Find(slots, clan);
    // A search for 255 would find an empty slot, so clan 255 is refused even when Find succeeds.
    if (at == 255 || clan == CLAN_NONE) return 255;
    int last = at;
    while (last + 1 < kClanSlots && slots[last + 1].clan != CLAN_NONE) ++last;
    for (int i = at; i < last; ++i) slots[i] = slots[i + 1];
    // Example with A B C then empty slots: removing B gives at 1 and last 2; C moves to slot 1,
    // and slot 2 takes the bytes of the empty slot 3.
    if (last == kClanSlots - 1) {
        slots[last] = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    } else {
        slots[last] = slots[last + 1];
    }
    return at;
}

int16_t BushoGroup_GroupRelation_Find(const GroupGroupSlot* slots, int16_t group)
{
    for (int i = 0; i < kGroupSlots; ++i) {
        if (slots[i].group == group) return static_cast<int16_t>(i);
    }
    return -1;
}

int BushoGroup_GroupRelation_Has(const GroupGroupSlot* slots, int16_t group)
{
    return BushoGroup_GroupRelation_Find(slots, group) >= 0 ? 1 : 0;
}

int16_t BushoGroup_GroupRelation_Add(GroupGroupSlot* slots, int16_t group)
{
    for (int i = 0; i < kGroupSlots; ++i) {
        if (slots[i].group == -1) {
            slots[i].group = group;
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

int16_t BushoGroup_GroupRelation_Remove(GroupGroupSlot* slots, int16_t group)
{
    const int16_t at = BushoGroup_GroupRelation_Find(slots, group);
    // Group -1 matches empty slots, so it is refused like clan 255 above.
    if (at < 0 || group == -1) return -1;
    int last = at;
    while (last + 1 < kGroupSlots && slots[last + 1].group != -1) ++last;
    for (int i = at; i < last; ++i) slots[i] = slots[i + 1];
    if (last == kGroupSlots - 1) {
        slots[last] = GroupGroupSlot{-1, 0, 0};
    } else {
        slots[last] = slots[last + 1];
    }
    return at;
}

uint8_t Daimyouke_NaiouEntry_Find(const NaiouEntry* list, int16_t busho)
{
    if (busho == -1) return 255;
    for (int i = 0; i < kNaiouSlots; ++i) {
        if (list[i].busho == busho) return static_cast<uint8_t>(i);
    }
    return 255;
}

void Daimyouke_NaiouEntry_Remove(NaiouEntry* list, int16_t index)
{
    if (index < 0 || index >= kNaiouSlots) return;
    // Each entry takes its successor's values; the walk stops once an empty successor has been
    // copied in, or clears entry 29 when the run reaches the end.
    for (int i = index; i < kNaiouSlots; ++i) {
        if (i == kNaiouSlots - 1) {
            list[i].busho = -1;
            list[i].countdown = 0;
            break;
        }
        list[i].busho = list[i + 1].busho;
        list[i].countdown = list[i + 1].countdown;
        if (list[i + 1].busho == -1) break;
    }
}

uint8_t BushoGroup_WeakestClan_Get(int16_t group, uint8_t excluded)
{
    if (!Group_IsValid(group)) return CLAN_NONE;
    const GroupClanSlot* slots = g_BushoGroup[group].kankei;
    // Example: slot 0 worth 500, slot 2 worth 300, slot 5 worth 300 gives slot 2's clan, since
    // slot 5 is not strictly lower.
    uint8_t best = slots[0].clan;
    uint32_t bestValue = Clan_CastleValue(best);
    for (int i = 1; i < kClanSlots; ++i) {
        const uint8_t c = slots[i].clan;
        if (c == CLAN_NONE || c == excluded) continue;
        const uint32_t v = Clan_CastleValue(c);
        if (v < bestValue) {
            best = c;
            bestValue = v;
        }
    }
    return best;
}

uint8_t BushoGroup_ClanSlot_Alloc(int16_t group)
{
    if (!Group_IsValid(group)) return 255;
    BushoGroup& g = g_BushoGroup[group];
    for (int i = 0; i < kClanSlots; ++i) {
        if (g.kankei[i].clan == CLAN_NONE) {
            Slot_Prepare(g.kankei[i]);
            return static_cast<uint8_t>(i);
        }
    }
    // All eight used: evict the clan of the lowest total castle value. The list is put in
    // clan order first, then exchange-sorted lowest first (ties keep their places).
    uint8_t clans[kClanSlots];
    uint32_t values[kClanSlots];
    for (int i = 0; i < kClanSlots; ++i) clans[i] = g.kankei[i].clan;
    // Clan order is set first, so equal castle values enter the value sort in clan order.
    List_S8_SortAsc(clans, kClanSlots);
    for (int i = 0; i < kClanSlots; ++i) values[i] = Clan_CastleValue(clans[i]);
    for (int i = 0; i + 1 < kClanSlots; ++i) {
        for (int j = i + 1; j < kClanSlots; ++j) {
            if (values[j] < values[i]) {
                Value_U8_Swap(clans[i], clans[j]);
                uint32_t t = values[i];
                values[i] = values[j];
                values[j] = t;
            }
        }
    }
    uint8_t evict = clans[0];
    // A tozama group does not lose its master clan's slot through this choice; the next clan of
    // the sorted list goes instead.
    if (g.kind == GROUPKIND_TOZAMA && evict == static_cast<uint8_t>(g.masterClan)) {
        evict = clans[1];
    }
    const uint8_t at = BushoGroup_ClanRelation_Find(g.kankei, evict);
    if (at == 255) return 255;
    Slot_Prepare(g.kankei[at]);
    return at;
}

uint8_t BushoGroup_ClanRelation_Ensure(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group) || clan == CLAN_NONE) return 255;
    BushoGroup& g = g_BushoGroup[group];
    const uint8_t have = BushoGroup_ClanRelation_Find(g.kankei, clan);
    if (have != 255) return have;
    const uint8_t at = BushoGroup_ClanSlot_Alloc(group);
    if (at == 255) return 255;
    g.kankei[at].clan = clan;
    return at;
}

void BushoGroup_VassalState_Clear(int16_t group)
{
    if (!Group_IsValid(group)) return;
    for (GroupClanSlot& s : g_BushoGroup[group].kankei) {
        if (s.state == GROUPSTATE_VASSAL) s.state = GROUPSTATE_NONE;
    }
}
