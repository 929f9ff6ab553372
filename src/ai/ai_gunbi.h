// The armament turn of a computer clan and the command AIs it owns: the stance that orders
// the command AIs, the hand-over of a stratagem notice to the player, the upkeep of the
// inducement list, gun buying and the gun cap, ships, and the stationing of generals.
//
// Every command AI acts for the clan through the armament phase's own executors with
// AppState `actingClan` set to the clan; it fills the command work area as the player's
// pickers would and puts back every field it overwrote, so the clan's holdings lists
// (ai_work_lists.h) read the same after it as before. The executing general of a command
// goes to general list A entry 1350, the first entry no holdings list uses.
//
// A clan number outside 0..101 (or a general or castle out of range) given to any of these
// is reported to Debug_Assert and changes nothing.
#pragma once

#include <cstdint>
#include <span>

enum : uint8_t {
    GUNBI_STANCE_CALM = 0,     // no enemy camp on the border
    GUNBI_STANCE_STRONG = 1,   // war-plan stance 0
    GUNBI_STANCE_EVEN = 2,     // war-plan stance 1
    GUNBI_STANCE_WEAK = 3,     // war-plan stance 2
    GUNBI_STANCE_BESET = 4,    // an enemy camp next to the main castle
};

enum : int {
    GUNBI_AI_BUSHO_ENTRY = 1350,    // general list A entry of a command AI's executing general
    GUNBI_AI_MARK_NONE = 255,       // castle marks of the stationing AI
    GUNBI_AI_MARK_NEEDED = 1,
    GUNBI_AI_MARK_UNDER_WAY = 2,
};

// ---- the turn (ai_gunbi_turn.cpp) --------------------------------------------------------
// The armament stance 0..4 of the clan.
uint8_t Gunbi_AiStance_Get(uint8_t clan);
// 1 when no castle of a listed clan is a road neighbour of a castle of the clan, else 0.
int Daimyouke_HostileBorder_Test(uint8_t clan, uint8_t count, std::span<const uint8_t> clans);
// 0 when a castle of a listed clan is a road neighbour of the clan's main castle, else 1
// (also 1 without a main castle).
int Daimyouke_HonjouThreat_Test(uint8_t clan, uint8_t count, std::span<const uint8_t> clans);
// Hands the turn to the player's armament screen for the notice "…家より謀略を受けました";
// the screen gives it back after 2000 ms, and the next call of Gunbi_Ai_Run for the same clan
// in this phase only ends the clan's turn.
void Gunbi_Player_Handover();
// No computer clan's armament turn is under way: no turn waits at the player, the generals'
// index is rebuilt on its next use.
void GunbiAi_TurnState_Reset();
// 1 when the inducement entry of the general stays in the clan's list (he has not joined
// the clan meanwhile), else 0.
int Daimyouke_NaiouEntry_Keep(uint8_t clan, int16_t busho);

// The generals indexed by the castles their march target, home castle and station castle
// name, for the executing-general finders and the stationing AI: built at the start of a
// clan's armament turn and again before each of its command AIs; outside a turn every query
// builds it afresh. A build that finds those three fields of every general as they were at
// the last one keeps the index it has. Within a castle, generals stand in ascending number.
std::span<const int16_t> GunbiAi_BushoAt_Get(int16_t castle);
// Outside a turn, one index serves every query made while a scope is open (nested scopes
// share it); inside a turn the scope changes nothing.
class GunbiAi_BushoIndex_Scope {
public:
    GunbiAi_BushoIndex_Scope();
    ~GunbiAi_BushoIndex_Scope();
    GunbiAi_BushoIndex_Scope(const GunbiAi_BushoIndex_Scope&) = delete;
    GunbiAi_BushoIndex_Scope& operator=(const GunbiAi_BushoIndex_Scope&) = delete;
};
// The index is rebuilt on its next use.
void GunbiAi_BushoIndex_Invalidate();

// ---- guns (ai_gunbi_teppou.cpp) --------------------------------------------------------------
// The general's gun share in percent of his soldiers: min(max(0, (year - 1540) / 2),
// effective 知謀 / 8 + 10).
int Busho_TeppouShare_Get(int16_t busho);
// Gun buying of an ordinary computer clan at its gun-making castles; always 1.
int Gunbi_TeppouAi_Run(uint8_t clan);
// Leaves the best general of general list A (武勇 + 統率, then soldiers, then the lower stored
// number) in entry 0 and -1 in entries 1..count-1; the count stays.
void Gunbi_TeppouBusho_Pick();
// The Honganji's free guns at its gun-making castles; always 1.
int Honganji_TeppouAi_Run(uint8_t clan);
// Cuts the general's guns to his share of his soldiers.
void Busho_TeppouLimit_Apply(int16_t busho);

// ---- ships (ai_gunbi_ship.cpp) ---------------------------------------------------------------
void Gunbi_ShipAi_Run(uint8_t clan);
// 1 when a castle of castle list A has a port and belongs to the clan.
int Gunbi_ShipAi_Test(uint8_t clan);
// The clan's port with the most room; -1 none.
int16_t Gunbi_ShipSiro_Pick(uint8_t clan);
// Builds the strongest kind the castle, the general and a quarter of the command money allow.
void Gunbi_ShipKind_Build(uint8_t clan, int16_t busho, int16_t castle);
// Free ships at every port of a clan of level 守護 or higher.
void Gunbi_ShipGrantAi_Run(uint8_t clan);

// ---- stationing (ai_gunbi_station.cpp) -------------------------------------------------------
void Gunbi_ChuuryuuAi_Run(uint8_t clan);
void Gunbi_HonjouChuuryuuAi_Run(uint8_t clan);
// The castle that most needs a garrison (the castle marks are left in the work area's
// selection marks); -1 none.
int16_t Gunbi_StationSiro_Pick(uint8_t clan);
// The general to send (mode 0 passes over castles of mark 2); -1 none.
int16_t Gunbi_StationBusho_Pick(uint8_t mode, uint8_t clan);
int Kuni_ClanBushoAbsent_Test(uint8_t clan, uint8_t kuni);
int Siro_HostileNeighbour_Test(uint8_t clan, int16_t castle);
int Siro_GarrisonNeed_Test(int16_t castle);
uint8_t Siro_MarchTarget_Mark(uint8_t clan, int16_t castle);
// The castle of mark 1 of the highest worth (the lower number among equals); -1 when none
// has a worth above 0.
int16_t SiroList_BestValue_Pick(std::span<const uint8_t> marks, std::span<const int16_t> castles, int count);
int Busho_NotAtSiro_Test(int16_t castle, int16_t busho);
