// The planning of every clan before the politics phase (the last step of the update phase):
// the global part on the step's first call, then one clan's plan a frame.
#pragma once

#include <cstdint>
#include <span>

// Update step 17, called once a frame: 1 once every clan of the planning order is planned.
int Seiji_AiPrep_Step();
// One clan's planning sequence; always 1.
int AiPrep_Clan_Plan(uint8_t clan);
// A clan without a castle is passed over by the planning, and the castles its last plan named
// are no longer its own: left standing, the plan would have it act on them when it takes its
// turns again after its countdown. Its castle plans are cleared instead: the objective and
// staging castles, the castles of the two levies and of gun making, and the new main castle.
void AiPrep_CastlePlans_Clear(uint8_t clan);
// Forgets the target lists the last clan's planning kept: they belong to the world they were
// built in.
void AiPrep_ApproachLists_Forget();

// ---- the global part, in the order the step runs it
// Rolls the two planning thresholds once a game, then raises the planning mode.
void AiPrep_Thresholds_Set();
// 2 when a clan's yield passes the second threshold, 1 when the largest reaches the first,
// else 0 (unsigned compares).
uint8_t AiPrep_Mode_Get();
void AiPrep_Strength_Rank();
void Daimyouke_Rank_Set();
void Daimyouke_RelStrength_Set();
void AiPrep_Leaders_Set();
void AiPrep_Modes_Set();
void Daimyouke_WarPlanFlag_Init();
void Daimyouke_Enclosed_Set();
void Daimyouke_Independence_Set();
// The random tests of the independence flag (mode 1 and mode 2): the strongest friend that
// borders the clan against the clan's relative strength; 0 without drawing when no friend
// borders it.
int Daimyouke_AllyDominance_Test(uint8_t clan);
int Daimyouke_AllyDominanceLate_Test(uint8_t clan);
// The planning order (102 bytes): clans without an alliance leader, then the others, each
// part strongest first; 255 after them.
void AiPrep_Order_Build(std::span<uint8_t> order);
// Sorts a clan list (102 bytes, 255 ends) by strength rank, strongest first.
void Daimyouke_List_SortByRank(std::span<uint8_t> list);

// ---- steps of one clan's sequence
void AiPrep_Plan_Reset(uint8_t clan);
void Daimyouke_WarPlanFlag_Update(uint8_t clan);
void Daimyouke_LeaderBreak_Plan(uint8_t clan);

// 1 when the number names a clan record; otherwise the bad number is reported and 0 tells the
// caller to change nothing.
int AiPrep_ClanArg_Check(uint8_t clan);

