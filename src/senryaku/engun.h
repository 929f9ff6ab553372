// Reinforcements between allied clans: the rules of requests and loans shared by the player's
// commands and the computer clans, and the player's ask and answer commands.
#pragma once

#include <cstdint>

// 1 when clan `a`'s relation and friendship toward `b` allow it to ask `b` for reinforcements.
int Daimyouke_EngunRequest_Test(uint8_t a, uint8_t b);
// 1 when `b` agrees to help `a` (a draw decides a doubtful ally of the player).
int Daimyouke_EngunAccept_Decide(uint8_t a, uint8_t b);
// Up to six of `b`'s generals able to reach `a`'s main castle (the player) or objective (a
// computer clan) go into `a`'s plan and are marked sent; 1 when one was found, else 0 and the
// plan is untouched.
int EngunPlan_BushoAssign(uint8_t a, uint8_t b);
// The player `p` sends the marked generals of general list A (at most six) to clan `c`.
void EngunPlan_PlayerSet(uint8_t p, uint8_t c);
// The helper's friendship toward the asker rises by the generals lent and their soldiers.
void Daimyouke_EngunFriendship_Add(uint8_t h, uint8_t a);

// The player's ask command: the clans of the chosen province he may ask, into general list A.
void Senryaku_EngunKuniClan_Build();
// Carries out the request of clan `a` to clan `b`: step 20 when agreed, 21 when refused.
void Senryaku_Engun_Request(uint8_t a, uint8_t b);
// Step 3 of the ask command: a clan row becomes the only marked row, or is unmarked.
void Senryaku_EngunClanRow_Toggle(int16_t row);
// The execute button of the ask command (x 700..764 on the execute row).
void Senryaku_EngunExecute_Click(int16_t x);
// The answer to a computer clan's request, by step: 10 send or refuse, 11 the one button of a
// request that may not be refused, 12 the one button when nobody can go, 0 the generals.
void Senryaku_EngunQuestion_Click(int16_t x, int16_t y);
void Senryaku_EngunForced_Click(int16_t x, int16_t y);
void Senryaku_EngunNone_Click(int16_t x, int16_t y);
void Senryaku_EngunBusho_Click(int16_t x, int16_t y);
// Ends the answer: the asking clan goes on with its turn.
void Senryaku_EngunAnswer_Close();
// The step the answer opens at, or goes back to: 12 when nobody can go, 11 when the asker is
// the player's alliance leader, else 10.
uint8_t Senryaku_EngunAnswer_FirstStep();
// The windows of the answer and of the ask command; the ask command's result line ends the
// command after 2000 ms.
void Senryaku_EngunAnswerWindow_Draw(uint8_t step);
void Senryaku_EngunRequestWindow_Draw(uint8_t step);
