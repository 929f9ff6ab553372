// Restoring a fallen house: an extinct general group returns as gentry, a landless clan
// takes castles again where the people still back it.
#pragma once

#include <cstdint>
#include <span>

enum HouseKind : uint8_t {
    HOUSEKIND_CLAN = 0,
    HOUSEKIND_GROUP = 2,
};

// Candidate lists: groups (1000 shorts, -1 end) and clans (102 bytes, 255 end), in number
// order, each eligible house listed after a percent test.
void BushoGroup_RestoreCandidates_List(uint8_t percent, std::span<int16_t> list);
void Daimyouke_RestoreCandidates_List(uint8_t percent, std::span<uint8_t> list);
// 1 when one of the 16 entries (-1 skipped) is a ronin.
uint8_t Busho_RoninHeir_Test(const int16_t* heirs);
// Castles where the people would rise for the house (600 shorts, -1 end): 1 when found;
// else 0 and the house waits 6..18 turns.
uint8_t House_RestoreSiro_Find(int16_t house, uint8_t kind, std::span<int16_t> castles);
// The same search without setting a wait.
uint8_t House_RestoreSiro_Probe(int16_t house, uint8_t kind, std::span<int16_t> castles);
// For each general in play located at a listed castle: where[b] = castle, marching[b] = 1
// when he is marching. Other entries are left as they are.
void Siro_PresentBusho_Record(std::span<const int16_t> castles, std::span<int16_t> where,
                              std::span<uint8_t> marching);
void BushoGroup_Restore_Apply(int16_t group, std::span<const int16_t> castles);
void Daimyouke_Restore_Apply(uint8_t clan, std::span<const int16_t> castles);
// Revives the clan at one castle (a religious uprising's castle for the Honganji): the castle
// becomes its main castle, and the first ronin of its heirs its head; without a ronin heir the
// head stays as it is.
void Daimyouke_ReviveAtSiro_Apply(uint8_t clan, int16_t castle);
// The seat of his house: his clan's main castle, or his group's home when clanless.
int16_t Busho_HouseSeat_Get(int16_t busho);
// Restoration risk of every province (65 bytes): 0 none, 1 after support falls by 20, 2 now.
void Kuni_RestorationRisk_Fill(uint8_t* out);
uint8_t Kuni_RestorationRisk_Get(uint8_t kuni);
