// The first two deciders of a computer clan's personnel turn: 隠居 of one old and weak
// general, and 寄騎配備 of one free officer to a strong group head. Both are carried out by
// the computer clans' personnel executor.
#include <algorithm>
#include <cstdint>

#include "ai/ai_busho_pick.h"
#include "ai/ai_jinji.h"
#include "ai/ai_seiji_calls.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

enum : uint8_t {
    SHARE_JINJI = 1,
    ID_YORIKI = 17,
    ID_INKYO = 19,
    RULE_NO_SUCCESSOR = 2,  // 後継武将 なし
};

// Scratch lists shared by both deciders. Jinji_AiInkyo_Filter overwrites s_other, so no list kept
// in s_other survives a call to it.
int16_t s_list[BUSHO_COUNT];
int16_t s_other[BUSHO_COUNT];

bool Clan_Ok(uint8_t clan, const char* text)
{
    if (Clan_IsValid(clan)) return true;
    Debug_Assert(text);
    return false;
}

bool Empty(std::span<const int16_t> list) { return list.empty() || list[0] == -1; }

// True when none of the four abilities exceeds 68 and he is 40 or older or close to his decline
// age. Example: born 1550 with declineAge 35, in 1584 he is only 34, yet 1584 ≥ 1550 + 35 − 1
// holds.
bool Old_And_Weak(int16_t g, int32_t year)
{
    const Busho& b = g_Busho[g];
    for (AbilityKind k : {AbilityKind::Buyu, AbilityKind::Tosotsu, AbilityKind::Chibo, AbilityKind::Seiji})
        if (Busho_YorikiAbility_Get(g, k) > 68) return false;
    return year - b.birthYear >= 40 || year >= b.birthYear + b.declineAge - 1;
}

}  // namespace

// ---- 隠居 ------------------------------------------------------------------------------

void Jinji_AiInkyo_Filter(uint8_t clan, std::span<int16_t> list)
{
    // An invalid clan empties the list, so the caller finds no candidate.
    if (!Clan_Ok(clan, "隠居候補の大名家番号が不正です")) {
        std::fill(list.begin(), list.end(), int16_t{-1});
        return;
    }
    // The five best administrators of the clan stay in service.
    Daimyouke_BushoList_Get(clan, s_other);
    // The sort returns how many it ordered. Only the first min(n, 5) entries are searched below,
    // so a clan of five or fewer generals protects every one of them.
    const int16_t n = Busho_List_SortByYorikiSeiji(s_other);
    const int32_t best = std::min<int16_t>(n, 5);
    const int32_t year = g_SysData.year;
    const int32_t size = static_cast<int32_t>(std::min<size_t>(list.size(), BUSHO_COUNT));
    int32_t kept = 0;
    // Compacts in place: kept never passes i, so each entry is read before it can be overwritten.
    for (int32_t i = 0; i < size && list[i] != -1; ++i) {
        const int16_t g = list[i];
        if (!Busho_IsValid(g)) continue;
        const int8_t role = g_Busho[g].jinjiRole;
        // Generals of role 1 or 3 never retire.
        if (role == 1 || role == 3) continue;
        if (List_S16_Contains(s_other, g, best)) continue;
        if (Old_And_Weak(g, year)) list[kept++] = g;
    }
    std::fill(list.begin() + kept, list.end(), int16_t{-1});
}

int16_t Jinji_AiInkyo_Choose(std::span<const int16_t> list)
{
    // The valid general of lowest ability total. The strict < keeps the earliest of equals, and -1
    // comes back when no entry is valid.
    int16_t pick = -1;
    uint16_t low = 0;
    for (size_t i = 0; i < list.size() && i < BUSHO_COUNT && list[i] != -1; ++i) {
        const int16_t g = list[i];
        if (!Busho_IsValid(g)) continue;
        const uint16_t total = Busho_AbilityTotal_Get(g);
        if (pick == -1 || total < low) {
            pick = g;
            low = total;
        }
    }
    return pick;
}

void Jinji_AiInkyo_Decide(uint8_t clan)
{
    if (!Clan_Ok(clan, "隠居の思考の大名家番号が不正です")) return;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // No retirement at all under the rule without successors, or when the personnel share is
    // spent.
    if (g_RuleOptions.koukeiBusho == RULE_NO_SUCCESSOR || d.cpShares[SHARE_JINJI] == 0) return;
    Jinji_Cost_SetFor(clan, ID_INKYO);
    // The money check reads g_ListWidget.amount after the cost for 隠居 has been set, so the order
    // of these two lines matters.
    if (static_cast<int64_t>(d.commandMoney) < g_ListWidget.amount) return;
    Jinji_Busho_List(clan, s_list, ID_INKYO);
    if (Empty(s_list)) return;
    Jinji_AiInkyo_Filter(clan, s_list);
    const int16_t g = Jinji_AiInkyo_Choose(s_list);
    if (g < 0) return;
    // The chosen general goes into row 0 of general list A before the executor runs.
    g_CommandWork.bushoListA[0] = g;
    g_CommandWork.bushoRow = 0;
    Jinji_Ai_Execute(ID_INKYO);
}

// ---- 寄騎配備 ----------------------------------------------------------------------------

uint8_t Busho_YorikiSameGroup_Test(int16_t general)
{
    if (!Busho_IsValid(general)) {
        Debug_Assert("寄騎の一族判定の武将番号が不正です");
        return 0;
    }
    const Busho& b = g_Busho[general];
    // Scans up to the first -1. A general with no retainers passes, and one invalid retainer or
    // one of another group fails the test.
    for (int16_t r : b.yoriki) {
        if (r == -1) break;
        if (!Busho_IsValid(r) || g_Busho[r].group != b.group) return 0;
    }
    return 1;
}

int16_t Jinji_AiYorioya_Choose(uint8_t clan, std::span<const int16_t> list)
{
    if (!Clan_Ok(clan, "寄親選択の大名家番号が不正です")) return -1;
    int16_t pick = -1;
    int32_t most = 0;
    for (size_t i = 0; i < list.size() && i < BUSHO_COUNT && list[i] != -1; ++i) {
        const int16_t g = list[i];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        // Only a group's head qualifies, and he must also have a class-0 count of 2, a free slot
        // among his first ten yoriki entries and retainers all of his own group.
        if (!Group_IsValid(b.group) || g_BushoGroup[b.group].head != g) continue;
        if (Busho_JoushuCount_Class(g, 0) != 2) continue;
        if (!List_S16_HasFree(b.yoriki, 10) || !Busho_YorikiSameGroup_Test(g)) continue;
        const int32_t value = Siro_Value_Sum(SIROSCOPE_GROUP, b.group);
        // Highest group castle value wins, with the earlier general winning ties. The pick == -1
        // test lets the first qualifier count even with a value at or below 0.
        if (pick == -1 || value > most) {
            pick = g;
            most = value;
        }
    }
    return pick;
}

int16_t Jinji_AiYoriki_Choose(uint8_t clan, std::span<const int16_t> list)
{
    if (!Clan_Ok(clan, "寄騎選択の大名家番号が不正です")) return -1;
    return Busho_BySeiji_Pick(list, 1);
}

void Jinji_AiYoriki_Decide(uint8_t clan)
{
    if (!Clan_Ok(clan, "寄騎配備の思考の大名家番号が不正です")) return;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // Nothing is attached while the main castle is under siege.
    if (Siro_IsValid(d.honjou) && !Clan_IsNone(g_Siro[d.honjou].kakomiClan)) return;
    if (d.cpShares[SHARE_JINJI] == 0) return;
    // Kind 0 lists the retainers to choose from, kind 1 the patrons.
    Jinji_YorikiKouho_List(0, clan, s_list);
    Jinji_YorikiKouho_List(1, clan, s_other);
    if (Empty(s_list) || Empty(s_other)) return;
    const int16_t patron = Jinji_AiYorioya_Choose(clan, s_other);
    if (patron < 0) return;
    // Nobody is attached to himself.
    List_S16_Remove(s_list, patron, BUSHO_COUNT);
    const int16_t g = Jinji_AiYoriki_Choose(clan, s_list);
    if (g < 0) return;
    // Only the retainer's attachment cost is checked against the command money. The personnel
    // share needs only to be nonzero.
    if (static_cast<uint64_t>(d.commandMoney) < Busho_YorikiCost_Get(g)) return;
    CommandWork& w = g_CommandWork;
    // The patron goes in castle list A at row 0, and the single retainer in castle list B, ended
    // by -1 with a count of 1.
    w.siroListA[0] = patron;
    w.siroRowA = 0;
    w.siroListB[0] = g;
    w.siroListB[1] = -1;
    w.siroCountB = 1;
    g_ListWidget.listSide = 0;
    // The patron stands in the acting slot, so that no general of an earlier command is
    // marked; the executor gives patron and retainer the marks the player's command gives.
    w.bushoListA[0] = patron;
    w.bushoRow = 0;
    Jinji_Ai_Execute(ID_YORIKI);
}
