// Betrayers found out: the generals other clans have planned to turn (their `naiouYotei`
// lists) are looked for among a clan's men, the clan rules on each one found, and the case is
// settled: war with the plotting clan, and the man pardoned, killed or escaped, taking his
// band or his 譜代 group over to the plotters or leaving it scattered.
#pragma once

#include <cstdint>
#include <span>

// One suspect: the general, the turns his plan still runs and the clan behind it.
struct NaiouSuspect {
    int16_t busho;      // -1 ends the list
    uint8_t turnsLeft;
    uint8_t clan;       // the planning clan
};

constexpr int NAIOU_SUSPECT_MAX = 3000;

// NaiouRuling
enum : uint8_t {
    NAIOU_RULING_ACT = 1,     // 討ち取る
    NAIOU_RULING_PARDON = 2,  // 罪は問わない
};

// NaiouClass: where the man stands.
enum : uint8_t {
    NAIOU_CLASS_LONE = 0,        // no group, a group of another kind than 1 or 2, or a band or
                                 // house his clan's head stands in (he is dealt with alone)
    NAIOU_CLASS_BAND = 1,        // member of an officer band
    NAIOU_CLASS_BAND_HEAD = 2,   // head of an officer band
    NAIOU_CLASS_FUDAI = 3,       // member of a 譜代 group
    NAIOU_CLASS_FUDAI_HEAD = 4,  // head of a 譜代 group
};

// NaiouResult
enum : uint8_t {
    NAIOU_RESULT_ESCAPED = 0,
    NAIOU_RESULT_KILLED = 1,
    NAIOU_RESULT_SCATTERED = 2,  // killed, and his 譜代 group scattered
    NAIOU_RESULT_PARDONED = 255,
};

// Fills the list (which the caller fills with -1 first) with the clan's men found out this
// turn, in the order they were met in the other clans' plan lists.
void Daimyouke_NaiouSuspects_Find(uint8_t clan, std::span<NaiouSuspect> list);
// Adds a plan entry to the work list: a general met before keeps the entry with more turns
// left (a coin decides equal turns); a new one takes the first free place.
void NaiouSuspect_List_Add(std::span<NaiouSuspect> list, int16_t busho, uint8_t turnsLeft, uint8_t clan);
// His retainers (every used place) of another group than his who are not his kin.
int Busho_OutsideYoriki_Count(int16_t busho);
// The computer clan's ruling on the man: act when its castles outweigh its enemies' and twenty
// times his group's, each taken at a drawn 70..130 %.
uint8_t Daimyouke_NaiouRuling_Choose(uint8_t clan, int16_t busho);
uint8_t Busho_NaiouClass_Get(int16_t busho);
// Settles the case; gives the NaiouResult.
uint8_t Daimyouke_NaiouCase_Resolve(uint8_t ruling, uint8_t clan, const NaiouSuspect& entry);

// ---- the steps of a case
// 1 killed, 0 escaped.
uint8_t Busho_NaiouKill_Roll(int16_t busho, uint8_t clan);
// The second best 武勇 among the generals in play at his castle, he left out.
uint8_t Siro_SecondBuyuu_Get(uint8_t clan, int16_t busho);
void Busho_NaiouFate_Apply(int16_t busho, uint8_t outcome, uint8_t planner);
void Busho_NaiouFate3_Apply(int16_t busho, uint8_t outcome, uint8_t planner);
void Busho_NaiouFate4_Apply(int16_t busho, uint8_t outcome, uint8_t planner);
void Busho_NaiouStation_Set(int16_t busho, uint8_t outcome, uint8_t planner);
void BushoGroup_NaiouBand_Settle(int16_t busho, uint8_t outcome, uint8_t planner);
void BushoGroup_NaiouSlots_Set(int16_t group, uint8_t outcome, uint8_t planner);
void BushoGroup_NaiouRelations_Set(int16_t group, uint8_t outcome, uint8_t clan);
void BushoGroup_NaiouTozama_Make(int16_t busho, uint8_t outcome, uint8_t planner);
void BushoGroup_NaiouMembers_Follow(int16_t busho, uint8_t planner);
void Siro_NaiouTozama_Transfer(int16_t busho, uint8_t outcome, uint8_t planner);
// 0 when another member is in play (the group becomes 外様); 1 when the group died out.
uint8_t BushoGroup_Scatter_Settle(int16_t busho);
void BushoGroup_NaiouMaster_Set(int16_t busho, uint8_t outcome, uint8_t planner);
void BushoGroup_NaiouMembers_Rejoin(int16_t busho, uint8_t planner);
void Siro_NaiouHeadGroup_Settle(int16_t busho, uint8_t outcome, uint8_t planner, uint8_t scattered, uint8_t clan);
void BushoGroup_Disband_Settle(int16_t group);
