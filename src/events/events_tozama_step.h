// Update step 7, outside vassals and gentry: gentry bands settle their castles and common
// enemies, ask a far stronger neighbour to take them in, outside vassals defect or break
// away, fallen houses are restored, and the bands renew their heads and heirs.
#pragma once

#include <cstdint>
#include <span>

// ---- the step and its messages
enum : uint8_t {
    TOZAMAMSG_JOIN = 0,        // A gentry group, B clan, variant the answer
    TOZAMAMSG_RIHAN = 1,       // A group, B new master or -1, Q old master
    TOZAMAMSG_DOKURITSU = 2,   // A group
    TOZAMAMSG_SAIKOU = 3,      // A group
    TOZAMAMSG_SIRO_TAKEN = 4,  // A group, B castle
    TOZAMAMSG_BUSHO_MOVED = 5, // A former castle, B general, Q 1 when he was marching
};
// Formats and draws the message; 1 once it has been held long enough. A missing argument is
// reported and counts as shown.
uint8_t TozamaGouzoku_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, int16_t a, int16_t b, int16_t q);
uint8_t Koushin_TozamaGouzoku_SubStep_Get();
void Koushin_TozamaGouzoku_Reset();

// ---- sub-step 0
void Gouzoku_CommonEnemy_Mark();
void BushoGroup_SiroLord_Assign(int16_t group);
// ---- sub-step 5
void BushoGroup_Extinct_Expire();
void BushoGroup_Head_Refresh();
void BushoGroup_Heirs_Thin();
int16_t BushoGroup_BetterHeir_Find(int16_t group, uint8_t mode);
uint8_t BushoGroup_RelationsNil_Test(int16_t group);
uint8_t Busho_HeirLeave_Roll(int16_t busho);
// ---- sub-step 4
int TozamaGouzoku_OieSaikou_Step();

// ---- sub-steps 1 to 3: gentry joining, defection and independence
struct GouzokuJoinEntry {
    int16_t group;  // -1 ends
    uint8_t clan;
};
struct TozamaRihanEntry {
    int16_t group;    // -1 ends
    uint8_t clan;     // 255: became independent
    uint8_t master;   // the old master
};
constexpr int32_t kTozamaListSize = 1000;

// V(group): the value of the group's castles; w and f of a clan.
int64_t BushoGroup_Value_Get(int16_t group);
int32_t Daimyouke_StandingW_Get(uint8_t clan);
int32_t Daimyouke_StandingF_Get(uint8_t clan);

void Gouzoku_Join_List(std::span<GouzokuJoinEntry> list);
uint8_t Gouzoku_JoinTarget_Get(int16_t group);
uint8_t Gouzoku_JoinTarget_Choose(int16_t group, std::span<const uint8_t> clans);
uint8_t Gouzoku_Join_Test(int16_t group, uint8_t clan);
void Gouzoku_JoinAnswer_Apply(GouzokuJoinEntry entry, uint8_t answer);

void Tozama_Rihan_Run(std::span<TozamaRihanEntry> list);
uint8_t Tozama_RihanTarget_Get(int16_t group);
uint8_t Tozama_RihanTarget_Choose(std::span<const uint8_t> clans, int16_t group, uint8_t master);
uint8_t Tozama_Rihan_Test(int16_t group, uint8_t clan);
// Mode 0: the group goes over to the clan; mode 1: it becomes independent gentry.
void Tozama_Master_Change(uint8_t mode, int16_t group, uint8_t clan);

void Tozama_Dokuritsu_List(std::span<int16_t> list);
uint8_t Tozama_Dokuritsu_Test(int16_t group, uint8_t master);
void Tozama_Gouzoku_Apply(int16_t group);

// How near the group's castles lie to the clan's castles (not held by the group).
uint8_t BushoGroup_MasterRoadAdjacent_Test(int16_t group, uint8_t clan);
uint8_t BushoGroup_MasterSameKuni_Test(int16_t group, uint8_t clan);
uint8_t BushoGroup_MasterNearKuni_Test(int16_t group, uint8_t clan);

int TozamaGouzoku_GouzokuJoin_Step();
int TozamaGouzoku_Rihan_Step();
int TozamaGouzoku_Dokuritsu_Step();
