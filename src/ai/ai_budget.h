// What a computer clan may spend in the coming turn: the command points it sets aside for
// town levies, gun making, its first planned diplomatic target and a move of its main castle;
// its stance and the four CP shares of the command phases; and the money share of the turn,
// split into an army reserve and command money. The computer turns spend from these fields;
// the money is taken from the funds when the diplomacy phase closes
// (Daimyouke_AiSpending_Charge, ai.h).
//
// Funds are read as an unsigned amount with a debt counting as 0. Every function takes a
// clan 0..101; another number is reported to Debug_Assert and changes nothing.
#pragma once

#include <cstdint>
#include <span>

// Stances of the budget: 0 strong, 1 even, 2 weak (the war plan's own stance), 3 nobody to
// fight, 4 an enemy at the gate of the main castle.
enum : uint8_t {
    BUDGET_STANCE_STRONG = 0,
    BUDGET_STANCE_EVEN = 1,
    BUDGET_STANCE_WEAK = 2,
    BUDGET_STANCE_PEACE = 3,
    BUDGET_STANCE_BESET = 4,
};

// The CP not yet committed: CP minus CP committed, 0 when more is committed than held.
uint8_t AiBudget_RemainingCp_Get(uint8_t clan);

// 1. Town levies when the funds are short: up to three 矢銭 and three 棟別銭 castles, 1 CP
// each.
void AiBudget_Levy_Plan(uint8_t clan);
void AiBudget_Yasen_Plan(uint8_t clan);
void AiBudget_Munabetsu_Plan(uint8_t clan);
// Candidates in castle order (600 shorts, -1 filled): castles of the clan whose lord is not
// of class 4 and whose levy of that kind has not run; for 矢銭 also a town above 100 or
// worth more than the funds at 50 a house.
void Siro_YasenCandidates_List(uint8_t clan, std::span<int16_t> list);
void Siro_MunabetsuCandidates_List(uint8_t clan, std::span<int16_t> list);
// Takes up to three of the candidates (-1 ends) into out (3 shorts, -1 filled) by town
// (矢銭) or by yield (棟別銭); returns how many.
int32_t Siro_LevyTargets_Pick(std::span<const int16_t> candidates, std::span<int16_t> out);
int32_t Siro_LevyTargetsByYield_Pick(std::span<const int16_t> candidates, std::span<int16_t> out);

// 2. Gun making: up to five castles from a budget of half the remaining CP, at most 10.
void AiBudget_Guns_Plan(uint8_t clan);
uint8_t AiBudget_GunPoints_Get(uint8_t clan);
// The clan's castles of gun-making level 11 or more (600 shorts, -1 filled); more than five
// are put in order of that level, highest first.
void Siro_GunMakers_List(uint8_t clan, std::span<int16_t> list);
// The CP that gun making at the castle costs: (129 - level) / 20, at least 1.
uint8_t Siro_GunCost_Get(int16_t castle);
// Fills the gun-making slots from the first five candidates while the budget lasts;
// returns the CP spent.
uint8_t Siro_GunMakers_Assign(uint8_t clan, std::span<const int16_t> candidates, uint8_t budget);

// 3. 5 CP for the first planned diplomatic target, or the target is dropped.
void AiBudget_DiploTarget_Reserve(uint8_t clan);

// 4. 10 CP for moving the main castle when a better one is found.
void AiBudget_Honjou_Reserve(uint8_t clan);
// The castle to move the main castle to, -1 none (also for a clan without a main castle).
int16_t Siro_NewHonjou_Choose(uint8_t clan);
int16_t Siro_NewHonjou_Pick(uint8_t clan);
int16_t Siro_NewHonjouLate_Pick(uint8_t clan);
// The clan's value of the province plus the values of its neighbouring provinces.
int64_t Kuni_AreaValue_Get(uint8_t clan, uint8_t kuni);

// 5. The stance, then the CP shares of what is left. Returns the stance.
uint8_t AiBudget_Shares_Set(uint8_t clan);
uint8_t Daimyouke_Stance_Get(uint8_t clan);
void Daimyouke_CpShares_Set(uint8_t clan, uint8_t stance);

// 6. The money share of the turn, by the turn of the year and the stance.
void AiBudget_MoneyShare_Set(uint8_t clan, uint8_t stance);

// 7. The army reserve and the command money.
void AiBudget_Money_Split(uint8_t clan, uint8_t stance);
// The army reserve over the generals of role 1 and 2. Variant 0 counts a general's soldiers
// only; 1 adds the levy base of his home castle; 2 and 3 add besides those of the one or two
// other castles he lords with the largest levy bases. The reserve (at most half the share) and
// the command money stop at 9,999,999 each, and the money share becomes their sum. Without an
// objective castle (AiBudget_Money_Split) the whole share is command money, without a cap.
void Daimyouke_ArmyReserve_Set(uint8_t clan, uint8_t variant);
// One general's upkeep of S troops: S / 10 x (level + 3) / 5 x (1000 - 政治) / 900.
int64_t Busho_ArmyUpkeep_Get(uint32_t troops, uint8_t level, uint8_t seiji);
