// The settlement of a fallen castle's generals: retreat-castle searches, record operations,
// the per-kind handlers, clan ruin and the drivers over the castle's list of generals.
//
// The side argument names the defending side: any non-zero value is side A (BattleSide).
// `castle` is always the castle fought over.
#pragma once

#include <cstdint>

#include "aftermath/aftermath.h"

// ---- searches: a castle number, -1 when none (also for clan 255 or group -1)
int16_t Siro_HonjouNear_Find(uint8_t clan, int16_t castle);
int16_t Siro_HonjouAny_Find(uint8_t clan, int16_t castle);
int16_t Siro_ToushuNear_Find(uint8_t clan, int16_t castle);
int16_t Siro_ToushuAny_Find(uint8_t clan, int16_t castle);
// slot receives the heir-list position of the found castle's lord (-1 when none).
int16_t Siro_HeirNear_Find(uint8_t clan, int16_t castle, int16_t* slot);
int16_t Siro_HeirAny_Find(uint8_t clan, int16_t castle, int16_t* slot);
int16_t Siro_ClanNear_Find(uint8_t clan, int16_t castle);
int16_t Siro_LordNear_Find(int16_t busho, int16_t castle);
int16_t Siro_LordGroupNear_Find(int16_t busho, int16_t castle);
// The three searches over the map for a castle he lords or his group holds take an abandoned
// castle (level 0) when no other is found.
int16_t Siro_LordAny_Find(int16_t busho, int16_t castle);
int16_t Siro_LordGroupAny_Find(int16_t busho, int16_t castle);
int16_t Siro_GroupHomeNear_Find(int16_t group, int16_t castle);
int16_t Siro_GroupHomeAny_Find(int16_t group, int16_t castle);
int16_t Siro_GroupNear_Find(int16_t group, int16_t castle);
int16_t Siro_GroupAny_Find(int16_t group, int16_t castle);

// ---- record operations
void Busho_Yoriki_Unlink(int16_t patron);
void Busho_Yorioya_Leave(int16_t retainer);
// Moves the retainers to the front in order; gives their number.
int Busho_Yoriki_Compact(int16_t patron);
void Busho_Yoriki_Follow(uint8_t side, int16_t patron);
void Busho_Yoriki_Dismiss(uint8_t side, int16_t patron);
// The defending side's unit the listed general leads, 255 when none.
uint8_t Roujou_Unit_Find(uint8_t side, int16_t listIndex, int16_t busho);
void Roujou_Losses_Return(uint8_t side, int16_t listIndex, int16_t busho);

// ---- handlers by RoujouKind: destination names the castle found (-1 none); 1 when the
// general goes to a castle, 0 when not. With query set nothing is changed (but kinds 9 and
// 17 write their group's home castle).
typedef int (*RoujouHandler)(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                             int16_t listIndex, uint8_t query, int16_t& destination);
// The handler of a kind 1..24; nullptr for any other kind.
RoujouHandler Roujou_Handler_Get(uint8_t kind);
int Roujou_Toushu_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                         int16_t listIndex, uint8_t query, int16_t& destination);
int Roujou_ToushuGroup_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                              int16_t listIndex, uint8_t query, int16_t& destination);
// Always a release.
void Roujou_Default_Settle(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                           int16_t listIndex);
void Toushu_OwnCastle_Withdraw(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                               int16_t listIndex, int16_t newCastle);
void Toushu_HeirCastle_Withdraw(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                                int16_t listIndex, int16_t newCastle, int16_t heirSlot);
void Roujou_GroupCastle_Take(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                             int16_t listIndex, int16_t newCastle);
// Clan ruin when the clan head has nowhere to go.
void Roujou_Clan_Ruin(uint8_t side, uint8_t clan, int16_t busho, int16_t castle, int16_t listIndex);
// The men of a vassal house of a fallen clan, gentry now, serve no clan: each gives up the
// provinces he governed for it; a castle of the clan he lorded for it, of no clan now and held by
// nobody, his house keeps as gentry; and a march of his that ends in a castle not his house's
// (another vassal's, or `castle`, the one fought over) ends. Shared by the clan's ruin and its fall
// when its head enters the victor's service.
void BushoGroup_GentryMen_Settle(int16_t group, int16_t castle);
// Every vassal state (3) of the group's clan slots becomes 0.
void BushoGroup_Kashin_Clear(int16_t group);

// ---- drivers
// RoujouFate
enum : uint8_t {
    FATE_DEAD = 0,
    FATE_WITHDREW = 1,
    FATE_OUT_OF_SERVICE = 2,
    FATE_NOT_REPORTED = 3,
};
void Roujou_Busho_Settle(uint8_t side);
int Roujou_Kind_Dispatch(uint8_t side, uint8_t clan, int16_t busho, int16_t castle,
                         int16_t listIndex, uint8_t query, uint8_t kind);
void Toushu_Shozoku_Clear();
uint8_t Roujou_ToushuGroup_Test(int16_t busho);

// ---- the victor's choices (choice 0 none yet, 1 taken into service, 2 not taken)
// The consequence of the kind 1..24 for the general: 0 when he surrenders and is left to the
// victor's choice, else 1 (settled or taken into service).
int Rakujou_Kind_Apply(uint8_t kind, uint8_t side, uint8_t clanDef, int16_t busho, int16_t listIndex,
                       int16_t castle, uint8_t clanAtk, int16_t groupAtk, uint8_t choice);
int Rakujou_Kind_Dispatch(uint8_t side, uint8_t clanDef, int16_t busho, int16_t listIndex,
                          int16_t castle, uint8_t clanAtk, int16_t groupAtk, uint8_t mark, uint8_t kind);
void Rakujou_Busho_Settle(uint8_t side);
void Rakujou_Choice_Apply(uint8_t side);
int16_t Party_HomeCastle_Get(uint8_t clan, int16_t group);
// Every entry of the clan's heir list that names the general becomes -1, then the list is
// packed (Daimyouke_Heirs_Compact). A bad clan number is left alone.
void Daimyouke_Heir_Remove(uint8_t clan, int16_t busho);
// The entries of the clan's heir list move to the front in their order, -1 after them.
void Daimyouke_Heirs_Compact(uint8_t clan);
void BushoGroup_Vassal_Set(uint8_t clan, int16_t group);
void Daimyouke_Castles_Release(uint8_t clan, int16_t keptCastle);
