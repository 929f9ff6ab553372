// The pieces of a computer clan's armament turn that call one another: the command AIs the
// turn runs by stance, and the executing-general finders they share.
#pragma once

#include <cstdint>

// Command AIs (clan 101 runs the Honganji's form where it has one).
void Gunbi_FushinHyourouAi_Run(uint8_t clan);
void Gunbi_BoshuuAi_Run(uint8_t clan);
void Bouryaku_NaiouAi_Run(uint8_t clan);
void Bouryaku_ChouryakuAi_Run(uint8_t clan);
void Bouryaku_SiroAi_Run(uint8_t clan);
void Bouryaku_FuonkaAi_Run(uint8_t clan);

// Executing-general finders: the clan's general near the province best at 知謀 (at least the
// threshold), or at 政治 for the works; -1 none.
int16_t Bouryaku_NaiouExecutor_Find(uint8_t clan, uint8_t kuni);
int16_t Bouryaku_SamuraiExecutor_Find(uint8_t clan, uint8_t kuni);
int16_t Bouryaku_JoushuExecutor_Find(uint8_t clan, uint8_t kuni);
int16_t Bouryaku_FuonkaExecutor_Find(uint8_t clan, uint8_t kuni);
int16_t Bouryaku_SiroExecutor_Find(uint8_t clan, uint8_t kuni, uint8_t threshold);
int16_t Busho_SeijiExecutor_Find(uint8_t clan, uint8_t kuni);
// 1 when a usable general of the acting clan's lists has 知謀 of at least t.
int ClanLists_ChiboBusho_Test(uint8_t t);
