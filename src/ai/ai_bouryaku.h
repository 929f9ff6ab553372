// The stratagems of a computer clan's armament turn: 内応工作 and 調略 on the generals of
// other clans, the three castle stratagems on its objective castles, and 隣国の不穏化.
#pragma once

#include <cstdint>
#include <span>

// ---- 内応工作 and 調略
void Bouryaku_NaiouAi_Run(uint8_t clan);
// The two targets of 内応工作 (-1 none) among at most 30 candidates of the search area.
void Bouryaku_NaiouTargets_Pick(uint8_t clan, std::span<int16_t> out);
// 1 when the general stands in the clan's inducement list.
int Daimyouke_NaiouList_Has(uint8_t clan, int16_t busho);
void Bouryaku_ChouryakuAi_Run(uint8_t clan);
// The 譜代 governor or castle lord whose group's castles are worth most, -1 when none.
int16_t Bouryaku_JoushuTarget_Pick(uint8_t clan);
// The plain retainer (a clanless one too) with the highest ability total, -1 when none.
int16_t Bouryaku_SamuraiTarget_Pick(uint8_t clan);
// 1 when the clan is short of generals of its own groups for its castles.
int Daimyouke_BushoShortage_Test(uint8_t clan);
// 1 when the clan, short of generals, would gain a general abler than its average.
int Bouryaku_ChouryakuTarget_Test(uint8_t clan, int16_t busho);
// The stipend offered to a plain retainer won over: 2000, or half as much again as his own.
int32_t Busho_ChouryakuStipend_Get(int16_t busho);
// The summed worth of the castles the group holds.
uint32_t BushoGroup_SiroValue_Sum(int16_t group);

// ---- castle stratagems and 隣国の不穏化
void Bouryaku_SiroAi_Run(uint8_t clan);
// 0 兵糧の減少, 1 城の混乱, 2 城の破壊: the stratagem that fits the objective castle.
uint8_t Bouryaku_SiroKind_Pick(uint8_t clan, int16_t castle);
// Each tries its stratagem on the castle; done, plus 1 when the executor ran.
uint8_t Bouryaku_HyourouGenshouAi_Run(uint8_t clan, int16_t castle, uint8_t done);
uint8_t Bouryaku_SiroKonranAi_Run(uint8_t clan, int16_t castle, uint8_t done);
uint8_t Bouryaku_SiroHakaiAi_Run(uint8_t clan, int16_t castle, uint8_t done);
void Bouryaku_FuonkaAi_Run(uint8_t clan);
// The province of the search area to unsettle, 255 when none.
uint8_t Bouryaku_FuonkaKuni_Pick(uint8_t clan);
int Kuni_AllHostile_Test(uint8_t clan, uint8_t kuni);
int Kuni_NoObjective_Test(uint8_t clan, uint8_t kuni);
int Kuni_Unrest_Test(uint8_t clan, uint8_t kuni);
uint32_t Kuni_FuonkaValue_Sum(uint8_t kuni);
