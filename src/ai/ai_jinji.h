// The personnel turn of a computer clan: the candidates whose loyalty is at risk and who are
// paid less than they are worth, the command chain that rewards them (太守任命, 城主任命, 婚姻,
// 官職, 加増), and the two deciders that run before it (隠居 and 寄騎配備). The entry points
// that the politics turn calls are declared in ai/ai_seiji_calls.h.
//
// The chain's deciders give 1 done, 0 short of the chain's CP budget or of command money,
// 2 does not apply. When they act they call the player's effect themselves and charge the
// clan's personnel share, the chain budget and the command money (加増 only the share); an
// effect that refuses the command counts as does not apply (reported), nothing charged. The
// chain passes over a general already given a personnel command this turn (marked 2 or 3).
#pragma once

#include <cstdint>
#include <span>

// One entry of the candidate array: the general (-1 ends the array) and his category:
// 0 role 1, 1 best administrator, 2 role 3, 3 role 2, 4 role 0 or 4.
struct JinjiAiCandidate {
    int16_t busho;
    uint8_t category;
};

enum : int {
    JINJI_AI_CANDIDATES = 3000,  // the array's size; a clan with more entries keeps the first
};

// The candidate array, category by category, each by ascending loyalty; -1 after the last
// entry unless the array is full.
void Jinji_AiCandidates_Build(uint8_t clan, std::span<JinjiAiCandidate> array);
// The clan's direct generals of the role whose loyalty qualifies, by ascending loyalty: role 1
// below 150, role 3 below 120, role 2 below 130; any other role gives an empty list.
void Jinji_AiRoleCandidates_List(uint8_t clan, std::span<int16_t> out, int8_t role);
// The best administrators by retainer-raised 政治 among the direct generals not in `exclude`
// (-1 ends it): every one of 100 or more when the best has 100 and more than five reach it,
// else the first five; those whose loyalty is below 150, by ascending loyalty.
void Jinji_AiSeijiCandidates_List(uint8_t clan, std::span<int16_t> out, std::span<const int16_t> exclude);
// The direct generals of role 0 or 4 whose loyalty is below 100, by ascending loyalty.
void Jinji_AiMinorCandidates_List(uint8_t clan, std::span<int16_t> out);

// Keep the entries whose general (or 譜代 group) is underpaid; drop those past their prime.
void Jinji_AiUnderpaid_Filter(uint8_t clan, std::span<JinjiAiCandidate> array);
void Jinji_AiProspect_Filter(std::span<JinjiAiCandidate> array);
// Removes the first entry of the general among the first `count`, moving the rest up.
void Jinji_AiCandidate_Remove(std::span<JinjiAiCandidate> array, int16_t general, int32_t count);

// The fair stipend: experience x experience x (yield of the clan's castles outside 外様
// groups / 10000) / 10000, at least 1000; formed in 64 bits.
uint64_t Busho_FairStipend_Get(uint8_t clan, int16_t general);
// 1 when his stipend (read unsigned) is below his fair stipend; for a group, when the
// stipends of its generals in play add up to less than their fair stipends.
uint8_t Busho_Underpaid_Test(uint8_t clan, int16_t general);
uint8_t BushoGroup_Underpaid_Test(uint8_t clan, int16_t group);

int Jinji_AiTaishu_Decide(uint8_t clan, int16_t busho, int32_t& budget);    // 太守任命
int Jinji_AiKonin_Decide(uint8_t clan, int16_t busho, int32_t& budget);     // 婚姻
int Jinji_AiKanshoku_Decide(uint8_t clan, int16_t busho, int32_t& budget);  // 官職
int Jinji_AiKazou_Decide(uint8_t clan, int16_t busho, int32_t& budget);     // 加増
// 1 when the castles he lords plus the head's castles in the province are at most the
// head's castles less one.
uint8_t Jinji_AiTaishuBalance_Test(uint8_t clan, int16_t general, uint8_t province);
// 1 when twice the stipends of the heirs without a castle and of the 侍大将 outside the heir
// list stay below the bannermen base of the head's castles.
uint8_t Jinji_AiKazou_Affordable(uint8_t clan);

// 隠居: of a list of generals fit for retirement, the one with the lowest ability total (the
// first of equals); -1 for an empty list.
int16_t Jinji_AiInkyo_Choose(std::span<const int16_t> list);
// 寄騎配備: the patron among the list (group heads lording two castles or more with a free
// retainer place, all of whose retainers are of their group; the richest group), -1 when
// none; 1 when every retainer of the general belongs to his group; the officer to attach
// (the lowest effective 政治, the first of equals), -1 for an empty list.
int16_t Jinji_AiYorioya_Choose(uint8_t clan, std::span<const int16_t> list);
uint8_t Busho_YorikiSameGroup_Test(int16_t general);
int16_t Jinji_AiYoriki_Choose(uint8_t clan, std::span<const int16_t> list);
