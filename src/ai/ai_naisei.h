// The 内政 commands of a computer clan's politics turn: the commands the planning chose (the
// two levies and the move of the main castle), the five deciders that choose by themselves,
// the executing general, the province groups, and the castles each decider works on. Every
// command is carried out by the player's own effects through Naisei_Ai_Execute.
#pragma once

#include <cstdint>
#include <span>

// ---- the turn ---------------------------------------------------------------------------
// 矢銭, 棟別銭 and 本城移動 as the planning chose them; they do not charge the domestic share.
void Naisei_AiPlanned_Run(uint8_t clan);
// The five deciders in the order of the politics mode, then the unspent domestic share goes
// to the personnel share (nothing at all when the domestic share is 0 to begin with).
void Naisei_Ai_Run(uint8_t clan);

// ---- the deciders -----------------------------------------------------------------------
void Naisei_AiYasen_Decide(uint8_t clan);
void Naisei_AiMunebetsu_Decide(uint8_t clan);
void Naisei_AiHonjouIdou_Decide(uint8_t clan);
void Naisei_AiKouzan_Decide(uint8_t clan);
void Naisei_AiHeinou_Decide(uint8_t clan);
void Naisei_AiKaikon_Decide(uint8_t clan);
void Naisei_AiRakuichi_Decide(uint8_t clan);
void Naisei_AiChikkou_Decide(uint8_t clan);

// ---- the executing general --------------------------------------------------------------
// Mode 0: the general for the first castle of the list alone; mode 1: for the list. Another
// mode is reported and gives -1.
int16_t Naisei_JikkkouBusyo_Select(uint8_t id, uint8_t clan, std::span<const int16_t> castles,
                                   uint8_t mode);
// Of the clan's candidates for the command, those at the castle, or at the main castle when
// the castle is one of its neighbours (road or sea lane); the one with the highest 政治
// (the lowest for 兵農分離). -1 when none.
int16_t Naisei_AiJikkouBusho_ForSiro(uint8_t id, uint8_t clan, int16_t castle);
// The same for a list of castles, by the reach rules of the player's province mode.
int16_t Naisei_AiJikkouBusho_ForList(uint8_t id, uint8_t clan, std::span<const int16_t> castles);

// ---- province groups --------------------------------------------------------------------
// The first castle of the list and the later ones of its province, up to the capacity
// (the list ends at its first -1), moved from the list into the group (-1 after them).
// Returns their number.
int16_t Naisei_AiKuniGroup_Split(std::span<int16_t> group, std::span<int16_t> list, int16_t capacity);
// The next group of the planned list the clan can pay for: a whole province group when the
// clan's CP and funds cover it, else its first castle alone when the domestic share and the
// command money cover that one. The group's castles leave the planned list; 0 when nothing
// can be paid (the list is left as it was).
int16_t Naisei_AiKuniGroup_Afford(uint8_t clan, std::span<int16_t> group, std::span<int16_t> planned,
                                  int16_t capacity, uint8_t id);
// 1 when one of the castles (at most three, ending at -1) can still take the command this turn.
int Naisei_AiTarget_AnyValid(uint8_t clan, std::span<const int16_t> castles, uint8_t id);

// ---- the castles ------------------------------------------------------------------------
// The clan's castles not under siege (and not held with lord class 4) whose road neighbours
// are all the clan's own (600 shorts, -1 filled). The safe list also lets a neighbour belong
// to one of the clan's friends; an unowned neighbour counts against both. Returns the count.
int16_t Daimyouke_InnerSiro_List(uint8_t clan, std::span<int16_t> out);
int16_t Daimyouke_SafeSiro_List(uint8_t clan, std::span<int16_t> out);
// The castle each decider works on, -1 when none. `planned` (-1 ends) lists the castles
// already chosen for the same command this turn.
int16_t Naisei_AiHeinouSiro_Choose(uint8_t clan, std::span<const int16_t> planned);
int16_t Naisei_AiKouzanSiro_Choose(uint8_t clan);
int16_t Naisei_AiKaikonSiro_Choose(uint8_t clan);
int16_t Naisei_AiRakuichiSiro_Choose(uint8_t clan, std::span<const int16_t> planned);
int16_t Naisei_AiChikkouSiro_Choose(uint8_t clan);
