// The battle aftermath: what every battle leaves behind. The losses handed back to the
// generals, levy castles and bannermen who supplied the soldiers, the growth of the
// generals who came through, the relations between the two parties, the generals killed in
// battle with the succession of clan and group heads, and the settlement of the generals of
// a fallen castle.
//
// Sides come from the battle block (KassenState); nothing here reads the player's clan, so
// the computer clans' battles end the same way. Every number read from a record is checked
// before it indexes a table: a general, castle, group or clan out of range reads as none.
#pragma once

#include <cstdint>

#include "tables/roster_upkeep.h"

struct KassenUnit;

// The side a per-side aftermath call works on: any non-zero value names side A.
enum BattleSide : uint8_t {
    BATTLESIDE_B = 0,
    BATTLESIDE_A = 1,
};

// ---- battle result
// Closes a battle: losses handed back, levy castles, growth, routed generals, relations,
// then Roster_Normalize. Rewrites KassenState countA/countB to the units still in the list.
void Kassen_Result_Apply();
void Kassen_Losses_Return();
void Kassen_LevyCastles_Update();
void Kassen_Busho_Grow();
void Kassen_Routed_Apply();
// Hands one unit's losses (soldiers at its start less those left) back to its general, his
// retainers, levy castles and bannermen.
void Kassen_Unit_Losses_Split(const KassenUnit& unit);
// A unit of side A (non-zero) or B that leaves the battle before its close (a routed or killed
// unit dropped from its side when the field battle goes on into a siege or a relief battle
// begins; a relief army whose battle is over) takes its part of the result as it goes, as the
// close would have given it: its losses handed back and, as it came through or was routed, its
// levy castles, its general's growth or his rest. The relations are the battle's, at its close.
void Kassen_Unit_Leave_Apply(uint8_t sideA, const KassenUnit& unit);
// The harvest loss of the general's levy castles (slots 1, 2, 3 and 5), by levy factor.
void Busho_LevyHarvest_Lower(int16_t busho);

// ---- relations after a battle
// RelationClass
enum : uint8_t {
    RELCLASS_WAR = 0,          // at war, arch-enemies, or no tie with a truce of at most 5
    RELCLASS_TRUCE_BROKEN = 1, // no tie with a truce counter above 5
    RELCLASS_PACT = 2,         // 不戦同盟, 従属, 臣従, 主筋
    RELCLASS_ALLY = 3,         // 軍事同盟
    RELCLASS_LEADER = 4,       // 盟主
    RELCLASS_NO_CLAN = 254,
    RELCLASS_GOUZOKU = 255,
};
void Kassen_Relations_Update();
uint8_t Kassen_RelationClass_Get(uint8_t clanAtk, uint8_t clanDef, int16_t groupAtk,
                                 int16_t groupDef);

// ---- generals killed in battle
// BushoStanding
enum : uint8_t {
    STANDING_TOUSHU = 1,
    STANDING_YOTSUGI = 2,
    STANDING_GROUP_HEAD = 3,
    STANDING_GROUP_HEIR = 4,
    STANDING_SHUKUSHOU = 5,  // a castle lord by his post: 宿将, or 家老
    STANDING_SAMURAI = 6,
    STANDING_YORIKI = 7,
    STANDING_SPECIAL = 8,
    STANDING_OTHER = 255,
};
// Settles every killed general of both sides (side B first). A general already dead is not
// settled again, so the call may be repeated while a siege goes on.
void Kassen_Deaths_Apply();
// Settles the general of one unit, which the caller knows was killed.
void Kassen_UnitDeath_Apply(uint8_t side, uint8_t unit);
uint8_t Busho_Standing_Get(int16_t busho);
void Busho_Taishu_Release(int16_t busho);
// The clan head's death: the clan is the fallen general's own.
void Toushu_Death_Apply(uint8_t side, int16_t busho);
void Yotsugi_Death_Apply(uint8_t side, int16_t busho);
void GroupHead_Death_Apply(uint8_t side, int16_t busho, int16_t group);
void GroupHeir_Death_Apply(uint8_t side, int16_t busho, int16_t group);
void Shukushou_Death_Apply(uint8_t side, int16_t busho);
void Yoriki_Death_Apply(int16_t busho);

// ---- settlement helpers
// Ends the general's march: marching 0, march target -1.
void Busho_March_Clear(int16_t busho);

// The link check of the retainer lists after the battle sounds are released; nothing is
// left to check.
void Yoriki_Links_Check();
