// The armament executors' shared steps: reading the work-area fields the caller filled
// (through guards: a row or record out of range reads as none), paying money and CP, the
// result record and the end of a command.
#pragma once

#include <cstdint>

#include "command/command_work.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

// The target general of 内応工作 and 調略 lives in CommandWork workWordA.
#define GUNBI_TARGET_BUSHO (g_CommandWork.workWordA)
// The province chosen at the first province pick (the CommandWork word named kunigaeReady).
#define GUNBI_TARGET_KUNI (g_CommandWork.kunigaeReady)

// A 16-bit entry of a list inside a packed block (the CommandWork lists lie at odd offsets):
// read and written byte-wise.
inline int16_t S16_Load(const void* base, int index)
{
    int16_t v;
    __builtin_memcpy(&v, static_cast<const char*>(base) + 2 * index, 2);
    return v;
}
inline void S16_Store(void* base, int index, int16_t v)
{
    __builtin_memcpy(static_cast<char*>(base) + 2 * index, &v, 2);
}

// The acting clan (255 when AppState holds none or a number outside the table).
uint8_t Gunbi_Acting_Get();
// 1 while the acting clan is the player's.
int Gunbi_PlayerActs();

// Entry `row` of a work list, -1 when the row is outside 0..size-1 or the entry names no
// record.
int16_t Work_SiroA_Get(int16_t row);
int16_t Work_SiroB_Get(int16_t row);
int16_t Work_BushoA_Get(int16_t row);
int16_t Work_BushoB_Get(int16_t row);
// The usual picks: castle A at siroRowA, general A at bushoRow, castle B at siroRowB,
// general B at bushoRow.
int16_t Work_Siro();
int16_t Work_Busho();
int16_t Work_TargetSiro();
int16_t Work_Agent();

// The clan's funds as an unsigned amount (a negative field counts as 0).
uint32_t Clan_Funds_Get(uint8_t clan);
// Lowers the funds by the cost, 0 when the cost is not below them.
void Clan_Funds_Pay(uint8_t clan, uint64_t cost);
// Lowers the CP by the amount, 0 when the amount is not below it.
void Clan_Cp_Pay(uint8_t clan, uint32_t cp);
uint8_t Clan_Cp_Get(uint8_t clan);

// Effective abilities by the effective-ability order (1 政治, 2 知謀).
uint8_t Busho_Seiji_Get(int16_t busho);
uint8_t Busho_Chibo_Get(int16_t busho);

// The result record (player only; the callers test).
void Gunbi_Result_Set(int32_t* valueA, int32_t* valueB, int16_t recordA, int16_t recordB);
// The end of an executed command: the result step for the player, Command_End otherwise.
void Gunbi_Finish(uint8_t step = 20);
// The end of a stratagem refused for want of money: nothing changed, no CP; the player's
// result step reports the shortage (GUNBI_RESULT_REFUSED), a computer clan's command ends.
void Gunbi_Refused_Finish();

// A 16-bit cost taken at full width: the value when it fits in 0..65535; otherwise it is
// kept whole (never wrapped), so a price can never turn small or negative.
inline uint32_t Cost16_Keep(uint64_t value)
{
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

// The amount the slider or a caller set (ListWidget.amount), a negative one read as 0.
inline uint32_t Gunbi_Amount_Get()
{
    return g_ListWidget.amount > 0 ? static_cast<uint32_t>(g_ListWidget.amount) : 0u;
}

// The castles of a province: [first, end) clipped to the table.
void Kuni_SiroRange_Safe(uint8_t kuni, int16_t* first, int16_t* end);

// Retainers: the number of leading entries of the packed retainer list that are not -1.
int Busho_YorikiCount_Get(int16_t busho);
