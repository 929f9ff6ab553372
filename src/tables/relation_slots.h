// The small relation arrays inside the records: a group's slots toward up to eight clans
// (BushoGroup `kankei`), toward up to sixteen other groups (`groupKankei`), and a clan's
// list of up to thirty generals planned to betray their lords (Daimyouke `naiouYotei`).
// The array functions take the array itself, so one routine serves every record.
#pragma once

#include <cstdint>

#include "tables/busho_group.h"
#include "tables/daimyouke.h"

// ---- group clan slots (8) ----
// Index 0..7 of the slot holding the clan, 255 when absent.
uint8_t BushoGroup_ClanRelation_Find(const GroupClanSlot* slots, uint8_t clan);
int BushoGroup_ClanRelation_Has(const GroupClanSlot* slots, uint8_t clan);
// 1 when some slot's clan byte differs from the value (255: whether any slot is used).
int BushoGroup_ClanRelation_Any(const GroupClanSlot* slots, int16_t value);
// Writes the clan into the first empty slot (the other bytes stay); its index, 255 when
// all eight are used.
uint8_t BushoGroup_ClanRelation_Add(GroupClanSlot* slots, uint8_t clan);
// Removes the clan's slot, moving the later slots up; a full array's last slot becomes
// empty (255, 0, 0, 0). The index the clan had, 255 when absent.
uint8_t BushoGroup_ClanRelation_Remove(GroupClanSlot* slots, uint8_t clan);

// ---- group-to-group slots (16) ----
int16_t BushoGroup_GroupRelation_Find(const GroupGroupSlot* slots, int16_t group);
int BushoGroup_GroupRelation_Has(const GroupGroupSlot* slots, int16_t group);
int16_t BushoGroup_GroupRelation_Add(GroupGroupSlot* slots, int16_t group);
int16_t BushoGroup_GroupRelation_Remove(GroupGroupSlot* slots, int16_t group);

// ---- betrayal list (30) ----
// Index of the entry holding the general (empty entries are skipped), 255 when absent.
uint8_t Daimyouke_NaiouEntry_Find(const NaiouEntry* list, int16_t busho);
// Removes the entry at the index: each following entry moves up, stopping at the first
// empty one; entry 29, when reached, becomes (-1, 0). An index outside 0..29 is ignored.
void Daimyouke_NaiouEntry_Remove(NaiouEntry* list, int16_t index);

// ---- allocation on the group records ----
// Index of a slot of the group prepared for a new clan: the first empty slot, or, when all
// eight are used, the slot of the clan with the lowest total castle value (the second
// lowest when the lowest is the master clan of a 外様 group). The slot gets state 0,
// value 50, grudge 0; its clan byte is left for the caller. 255 for a group out of range.
uint8_t BushoGroup_ClanSlot_Alloc(int16_t group);
// The clan's slot index in the group, allocating one (and writing the clan) when absent.
// 255 for group -1 or clan 255.
uint8_t BushoGroup_ClanRelation_Ensure(int16_t group, uint8_t clan);
// The clan of the group's slots with the lowest total castle value: slot 0's clan is the
// first candidate whatever it is; slots 1..7 follow, skipping empty slots and the excluded
// clan; a clan replaces the candidate only when strictly lower (unsigned).
uint8_t BushoGroup_WeakestClan_Get(int16_t group, uint8_t excluded);
// Sets the state of every slot holding 3 (家臣) to 0.
void BushoGroup_VassalState_Clear(int16_t group);
