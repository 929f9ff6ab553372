// The diplomacy module's own helpers, shared by its families: parties of the command, relation
// entries, the money tables, the judgement roll, the envoys and the list setters.
#pragma once

#include <cstdint>
#include <span>

#include "tables/daimyouke.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

// ---- GaikouVerb and kinds -------------------------------------------------------------
enum : uint8_t {
    VERB_SHISHA = 100,
    VERB_KONIN = 101,
    VERB_DOUMEI_KAISHOU = 102,
    VERB_JUUZOKU_YOUKYUU = 103,
    VERB_HIJUUZOKU = 104,
    VERB_JUUZOKU_KAISHOU = 105,
    KIND_NASHI = 0, KIND_KOUSEN = 1, KIND_FUSEN = 2, KIND_GUNJI = 3, KIND_MEISHU = 4,
    KIND_JUUZOKU = 5, KIND_SHINJUU = 6, KIND_SHUSUJI = 7, KIND_SHUKUTEKI = 8, KIND_LED = 9,
    COURT_KUNI = 30,
};

// A clan's funds and CP as the executors compare them (funds unsigned); 0 for a number outside
// the table.
inline uint32_t Funds(uint8_t clan) { return clan < CLAN_COUNT ? static_cast<uint32_t>(g_Daimyouke[clan].shikin) : 0; }
inline uint8_t Cp(uint8_t clan) { return clan < CLAN_COUNT ? g_Daimyouke[clan].cp : 0; }

extern const uint16_t kStatusCostSmall[8];
extern const uint16_t kStatusCostLarge[8];
extern const uint16_t kStatusCostTiny[8];

// ---- parties and records ----------------------------------------------------------------
uint8_t Gaikou_Actor();
// The envoy: general list A at the chosen row; -1 when the row is outside the list.
int16_t Gaikou_Envoy_Get();
// The target group: castle list B at its chosen row; -1 when none.
int16_t Gaikou_TargetGroupRow_Get();
// x's entry toward y; a spare entry (zeroed on every call) for a clan outside 0..101.
GaikouEntry& Gaikou_Entry(uint8_t x, uint8_t y);
// Both entries between x and y.
void Gaikou_Kind_SetBoth(uint8_t x, uint8_t y, uint8_t kind);
void Gaikou_Kankei_AddBoth(uint8_t x, uint8_t y, int32_t amount, int32_t cap = 250);
void Gaikou_Shinkou_AddBoth(uint8_t x, uint8_t y, int32_t amount);
void Gaikou_Onnen_AddBoth(uint8_t x, uint8_t y, int32_t amount);
void Gaikou_Truce_SetBoth(uint8_t x, uint8_t y, int32_t turns);
void Gaikou_Konin_SetBoth(uint8_t x, uint8_t y, uint8_t tie);
void Gaikou_Repute_Add(uint8_t clan, int32_t amount);
// Clan level 0..7 for the money tables (7 for a clan out of range).
uint8_t Gaikou_Level(uint8_t clan);
// 1 when the clan is 0..101 and not gone.
int Gaikou_Clan_Exists(uint8_t clan);
// Castle value, economy stock and 石高 over a scope, unsigned.
uint32_t Gaikou_Value(uint8_t scope, int16_t key);
uint32_t Gaikou_Stock(uint8_t scope, int16_t key);
uint32_t Gaikou_Koku(uint8_t scope, int16_t key);
// Effective 政治 of a general (0 for none); the clan's head.
int32_t Gaikou_Seiji(int16_t busho);
int16_t Gaikou_Head(uint8_t clan);
// 5 × (standing + repute) of the clan.
int32_t Gaikou_Standing5(uint8_t clan);
// E: envoy 政治 + head 政治 + 5 × (standing + repute) of the actor.
int32_t Gaikou_Persuasion_Get(uint8_t actor, int16_t envoy);
// D: 2 × envoy 政治 + head 政治 + a roll of 0..100.
int32_t Gaikou_Demand_Get(uint8_t actor, int16_t envoy);
// A judgement's roll over 0..top: flag 1 draws rand() % (top + 1), flag 0 the fixed three
// quarters of the range.
int32_t Gaikou_Roll(int flag, int32_t top);
// A gain divided by (base + a roll of 0..spread), truncated and held within lo..hi.
int32_t Gaikou_Gain(int32_t strength, int32_t base, int32_t spread, int32_t lo, int32_t hi);
// The first clan toward which the clan's entry holds the kind, 255 none.
uint8_t Gaikou_Partner(uint8_t clan, uint8_t kind);
// The clan's 盟主 (first entry holding 4), 255 none.
uint8_t Gaikou_Meishu(uint8_t clan);
// Drops every link of kinds 2, 3, 5, 6, 7 of the clan both ways, but the one toward `keep`.
void Gaikou_Links_Drop(uint8_t clan, uint8_t keep);
// Pays the cost left by the family's cost function from the actor's CP and funds.
void Gaikou_Cost_Pay(uint8_t actor);
// Marks the envoy as having acted (when a general).
void Gaikou_Envoy_Mark(int16_t envoy);

// ---- envoys --------------------------------------------------------------------------
void Gaikou_Shisha_Candidates(uint8_t clan, std::span<int16_t> out);
uint8_t Daimyouke_KuniReach_Test(uint8_t clan, uint8_t kuni);
uint8_t BushoGroup_KuniReach_Test(int16_t group, uint8_t kuni);
uint8_t Gaikou_Shisha_Reach_Test(uint8_t clan, int16_t envoy);
uint8_t Gaikou_Shisha_GroupReach_Test(int16_t group, int16_t envoy);
void Gaikou_Shisha_FilterByReach(uint8_t clan, std::span<int16_t> envoys);
void Gaikou_Shisha_CopyByReach(uint8_t clan, std::span<const int16_t> envoys, std::span<int16_t> out);
void Gaikou_Shisha_FilterByGroupReach(int16_t group, std::span<int16_t> envoys);
void Daimyouke_HonjouKuni_List(std::span<const uint8_t> clans, std::span<uint8_t> out);
void Daimyouke_List_FilterByKuni(std::span<uint8_t> clans, uint8_t kuni);
void Daimyouke_List_FilterByReach(std::span<uint8_t> clans, std::span<const int16_t> envoys);
void BushoGroup_HomeKuni_List(std::span<const int16_t> groups, std::span<uint8_t> out);
void BushoGroup_List_FilterByKuni(std::span<int16_t> groups, uint8_t kuni);
void BushoGroup_List_FilterByReach(std::span<int16_t> groups, std::span<const int16_t> envoys);
void Gaikou_Shisha_Gain(int16_t envoy);
// While a scope is open the reach of each clan is computed once (the menu tests and list
// builders open one); outside a scope every test walks the castles.
void Gaikou_ReachCache_Begin();
void Gaikou_ReachCache_End();

// ---- list setters -----------------------------------------------------------------------
// The work area's short lists are copied whole in and out (they lie at odd offsets).
void Gaikou_WorkList_Store(void* target, const int16_t* source, int32_t entries);
void Gaikou_WorkList_Read(const void* source, int16_t* out, int32_t entries);
void Gaikou_BushoList_Load(std::span<const int16_t> generals, uint8_t mode);
void Gaikou_SiroList_Load(std::span<const int16_t> castles);
void Gaikou_KuniList_Load(std::span<const uint8_t> bytes, uint8_t flag);
void Gaikou_SiroListB_Load(std::span<const int16_t> castles);
// The thumb stops of a list of `count` entries; rows past the 2000 stops take the last one.
void Gaikou_ThumbStops_Fill(int32_t count);

// ---- the families' entry points -------------------------------------------------------
void Gaikou_Verb_Get(uint8_t* id);
// The effect of a 外交共通 command (an id or a verb) for the acting clan toward the chosen clan;
// 0 for a number that names none (nothing applied), else 1.
uint8_t Gaikou_Effect_Apply(uint8_t id);
uint8_t Gaikou_CommandKind_Get(uint8_t id);
void Gaikou_Command_Exec();
void Gouzoku_Command_Exec();
void Tozama_Command_Exec();
void Honganji_Command_Exec();
void Bakufu_Command_Exec();
uint8_t Gaikou_SouwabokuCount_Get(uint8_t a, uint8_t b);

// The 外交共通 menu and targets.
extern uint8_t g_GaikouTargetClans[102];
void Gaikou_TargetClan_List(uint8_t clan, std::span<uint8_t> out);
uint8_t Gaikou_Neighbour_Test(uint8_t x, uint8_t y);
uint8_t Gaikou_RoadNeighbour_Test(uint8_t x, uint8_t y);
uint8_t Gaikou_Command_Available(uint8_t id);
uint8_t Gaikou_TargetGroup_Test(uint8_t item);
void Gaikou_GroupClan_List(uint8_t actor, std::span<uint8_t> out, uint8_t kind);
uint8_t Gaikou_Target_Allowed(uint8_t actor, uint8_t target, uint8_t id);
void Gaikou_ListCode_Fill(uint8_t code);
void Gaikou_KunigaeVassal_List(uint8_t actor, std::span<uint8_t> out, std::span<const int16_t> envoys);
uint8_t Gaikou_KunigaeTarget_Exists(uint8_t actor, std::span<const uint8_t> vassals,
                                    std::span<const int16_t> envoys);

// Court and province-transfer queries used by the screens.
int16_t Kans_Level_Find(uint8_t level);
uint8_t Kans_Level_Get(int16_t title);
uint8_t Choutei_NextTitle_Get(int16_t busho);
uint8_t Kans_Eligible_Test(uint8_t clan, int16_t title);
void Choutei_Recipient_List(uint8_t clan, std::span<int16_t> out);
int32_t Choutei_TitleChoice_List(int16_t busho, std::span<int16_t> out);
uint8_t Kunigae_SiroLimit_Get(uint8_t clan);
uint32_t Kunigae_Cost_Get(uint8_t vassal, int16_t envoy);
uint8_t Chokuzoku_SiroCount_Get(uint8_t clan, uint8_t kuni);
int32_t Chokuzoku_Kokudaka_Sum(uint8_t clan, uint8_t kuni);
