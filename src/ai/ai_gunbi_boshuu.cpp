// Recruiting soldiers in a computer clan's armament turn.
#include "ai/ai_gunbi_boshuu.h"

#include <memory>

#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_gunbi_share.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"

namespace {

bool Recruit_Fits(uint8_t clan, int16_t g)
{
    const Busho& b = g_Busho[g];
    return Clan_Index(b.clan) == clan && b.noArmRole != 1 && b.yorioya == -1 && Busho_NotTozama_Test(g) &&
           b.acted != 1 && Busho_Fit_Test(g) && b.heishi < b.heishiMax / 2;
}

// The fitting general with the highest effective 政治, the lower number among equals; -1 when
// none. Reading the effective ability leaves the records as they are.
template <typename Each>
int16_t Recruit_Pick(uint8_t clan, Each each)
{
    int16_t best = -1;
    int bestKey = -1;
    each([&](int16_t g) {
        if (!Recruit_Fits(clan, g)) return;
        const int key = Busho_AbilityLv_Get(AbilityLvKind::Seiji, g);
        if (key > bestKey || (key == bestKey && g < best)) {
            best = g;
            bestKey = key;
        }
    });
    return best;
}

uint32_t Heishi_Room_Get(int16_t g)
{
    const Busho& b = g_Busho[g];
    return b.heishiMax > b.heishi ? static_cast<uint32_t>(b.heishiMax - b.heishi) : 0u;
}

// The general of the castle who takes what the recruiting general cannot: the pick at the
// castle with the recruiting general left out (he will have acted by then).
int16_t Recruit_Second_Get(uint8_t clan, int16_t castle, int16_t first)
{
    return Recruit_Pick(clan, [&](auto take) {
        for (int16_t g : GunbiAi_BushoAt_Get(castle)) {
            if (g != first) take(g);
        }
    });
}

// What recruiting writes into the work area; the executor may also rebuild general list A
// for the general who takes the rest, so the holdings lists there are kept whole.
struct RecruitSave {
    std::unique_ptr<int16_t[]> listA{new int16_t[WORKLIST_FREE_FIRST + 1]};
    int16_t countA = g_CommandWork.bushoCountA;
    int16_t siroA0 = g_CommandWork.siroListA[0];
    RecruitSave()
    {
        for (int i = 0; i <= WORKLIST_FREE_FIRST; ++i) listA[i] = g_CommandWork.bushoListA[i];
    }
    ~RecruitSave()
    {
        CommandWork& w = g_CommandWork;
        for (int i = 0; i <= WORKLIST_FREE_FIRST; ++i) w.bushoListA[i] = listA[i];
        w.bushoCountA = countA;
        w.siroListA[0] = siroA0;
        w.siroRowA = 0;
        w.bushoRow = 0;
    }
};

// The executor for the general in entry 1350, and, when he could not take the whole amount,
// again with the give flag for the second general of the castle.
void Recruit_Exec(int16_t second)
{
    CommandWork& w = g_CommandWork;
    Gunbi_HeishiBoshuu_Exec(0);
    CommandTally_Add(COMMANDKIND_BOSHUU);
    if (g_ListWidget.amount == 0) return;
    w.bushoListA[WORKLIST_FREE_FIRST] = second;
    if (second == -1) return;
    w.siroRowA = 0;
    w.bushoRow = WORKLIST_FREE_FIRST;
    Gunbi_HeishiBoshuu_Exec(1);
}

}  // namespace

int16_t Gunbi_BoshuuBusho_Pick(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("募集の大名家番号が不正です");
        return -1;
    }
    return Recruit_Pick(clan, [](auto take) {
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) take(g);
    });
}

int16_t Gunbi_BoshuuBushoAt_Pick(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) {
        Debug_Assert("募集の大名家番号か城番号が不正です");
        return -1;
    }
    return Recruit_Pick(clan, [&](auto take) {
        for (int16_t g : GunbiAi_BushoAt_Get(castle)) take(g);
    });
}

void Gunbi_BoshuuAi_Run(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("募集の大名家番号が不正です");
        return;
    }
    if (GunbiAi_Share_Get(clan) == 0) return;
    RecruitSave save;
    CommandWork& w = g_CommandWork;
    const int16_t general = Gunbi_BoshuuBusho_Pick(clan);
    w.bushoListA[WORKLIST_FREE_FIRST] = general;
    if (general == -1) return;
    const Busho& b = g_Busho[general];
    const int16_t castle = Busho_TargetCastle_Get(b.marchTarget, b.stationCastle, b.homeCastle);
    if (!Siro_IsValid(castle)) return;
    w.siroListA[0] = castle;
    if (g_Siro[castle].kakomi != 0) return;
    w.siroRowA = 0;
    w.bushoRow = WORKLIST_FREE_FIRST;
    Gunbi_BoshuuMax_Get();
    int32_t amount = g_ListWidget.amountMax;
    // Only what he and the one general who takes his rest can hold is raised and paid for:
    // the executor charges the whole amount at once, and a rest nobody takes would be lost.
    const int16_t second = Recruit_Second_Get(clan, castle, general);
    uint64_t takers = Heishi_Room_Get(general);
    if (second != -1) takers += Heishi_Room_Get(second);
    if (amount > 0 && static_cast<uint64_t>(amount) > takers) amount = static_cast<int32_t>(takers);
    if (amount <= 0) return;
    g_ListWidget.amount = amount;
    Daimyouke& d = g_Daimyouke[clan];
    const uint64_t cost = static_cast<uint64_t>(amount) * 10u;
    if (cost < d.commandMoney) {
        Recruit_Exec(second);
        GunbiAi_Budget_Charge(clan, cost, 1);
    } else if (const uint32_t tenth = d.commandMoney / 10u; tenth < d.commandMoney) {
        // Short of the command money but not without it: the clan recruits all the same and
        // gives up a tenth of what it has.
        Recruit_Exec(second);
        GunbiAi_Budget_Charge(clan, tenth, 1);
    }
}
