// The strategy commands' rules shared by the player's screens and the computer clans: reach,
// march targets, commanders, levies and march cost, and the march command's step handlers.
#pragma once

#include <cstdint>

// 1 when one of the eight route searches between `from` and `to` for the clan, read signed,
// gives 0..40 and that cost plus `d` is still 0..40.
int Senryaku_RouteEight_Test(int16_t from, int16_t to, uint8_t clan, int d);
int Senryaku_Reach_Test(int16_t t, int16_t n, int16_t g);
void Senryaku_TargetSiroList_Build(uint8_t kuni);
void Senryaku_ShuuketsuSiroList_Build(int16_t t);
void Senryaku_ShutsujinBushoList_Build(int16_t a);
// The warning code of the castle's owner toward the player: 0..7, 255 none.
uint8_t Siro_OwnerRelation_Get(int16_t c);

// Commanders.
int Senryaku_Taishou_Find(uint8_t mode);
// The commander shown for the player's march `slot` of `n` generals (mode 0; any other mode -1):
// the head, else an heir, else a married member, else a 譜代 group's head; -1 when none.
int16_t Shutsujin_Taishou_Get(uint8_t mode, int16_t slot, int16_t n);
int Shutsujin_NoHead_Test(int16_t slot, int16_t n);
int Shutsujin_NoHeir_Test(int16_t slot, int16_t n);
int Shutsujin_NoMarried_Test(int16_t slot, int16_t n);
int Busho_Heir_Test(int16_t g);

// Levies and cost.
// The assembly castle the levies count from (the castle fought over during an interception
// or relief roster).
int16_t Senryaku_Assembly_Get();
uint16_t Siro_Levy_Get(int16_t c);
void Busho_LevySlots_Default(int16_t g);
void Busho_MarchStrength_Compute(int16_t g, int16_t row, bool withYoriki);
void Senryaku_ShutsujinBusho_Prepare();
void Busho_MarchHeishi_Update(int16_t g);
void Senryaku_LevyButtons_Evaluate();
int Senryaku_LevySiroList_Build(int16_t g);
int Senryaku_JikizokuSiroListClan_Build(uint8_t clan);
void Senryaku_LevyRate_Click(int16_t x, int16_t y);
void Senryaku_LevyDetail_Click(int16_t x, int16_t y);
void Senryaku_LevySiroRow_Click(int16_t row);
void Senryaku_JikizokuRow_Click(int16_t row);
void Senryaku_Hatamoto_Confirm();
int32_t Senryaku_ShutsujinCost_Get(uint8_t mode);
int32_t Senryaku_ShutsujinCost_Pay(uint8_t mode);

// The march command.
void Senryaku_Shutsujin_Open();
void Senryaku_KuniRow_Click(int16_t row);
void Senryaku_TargetRow_Click(int16_t row);
void Senryaku_ShuuketsuRow_Click(int16_t row);
void Senryaku_BushoRow_Toggle(int16_t row);
void Senryaku_SettingRow_Click(int16_t row);
void Senryaku_AttackWarning_Click(int16_t x, int16_t y);
void Senryaku_Command_Execute(int16_t x);
void Senryaku_Command_Reset();

// The army order.
void Shutsujin_Order_Swap();
void Senryaku_JunbanRow_Click(int16_t row);
void Senryaku_Junban_Click(int16_t x);

// The windows' shared pictures on the strategy sheet: the list window with its thumb and
// arrows over the list of `kind` (0 and 3 general list A, 1 the province list, 2 castle list
// A; a held arrow scrolls it; the reinforcement and army-order windows draw the thumb's caps
// one pixel high), the button bar at y and the OK button, greyed or pressed.
void Senryaku_ListWindow_Draw(uint8_t kind, bool thinCaps = false);
void Senryaku_ButtonBar_Draw(int16_t y, bool rightEdge);
void Senryaku_OkButton_Draw(int16_t x, int16_t y, bool greyed);
// The post mark of a general in the march list: 0 当 1 世 2 太 3 宿 4 侍 5 寄 7 譜 8 外.
uint8_t Busho_ChiiMark_Get(int16_t g);
// 1 while fewer than twelve rows of general list A are marked.
int Senryaku_ShutsujinRoom_Test();
// The word and colour of a relation kind 1..8 toward the player; null for any other kind.
const char* Senryaku_KankeiWord_Get(uint8_t kind, uint8_t& r, uint8_t& g, uint8_t& b);
