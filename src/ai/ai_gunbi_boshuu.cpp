// Recruiting soldiers in a computer clan's armament turn.
#include "ai/ai_gunbi_boshuu.h"

#include <memory>
#include <vector>

#include "ai/ai_gunbi.h"
#include "ai/ai_busho_pick.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_gunbi_share.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "tables/game_tables.h"

namespace {

bool Recruit_Fits(uint8_t clan, int16_t g)
{
    const Busho& b = g_Busho[g];
    return Clan_Index(b.clan) == clan && b.noArmRole != 1 && b.yorioya == -1 && Busho_NotTozama_Test(g) &&
           b.acted != 1 && Busho_Fit_Test(g) && b.heishi < b.heishiMax / 2;
}

template <typename Each>
int16_t Recruit_Pick(uint8_t clan, Each each)
{
    std::vector<int16_t> candidates;
    each([&](int16_t g) {
        if (Recruit_Fits(clan, g)) candidates.push_back(g);
    });
    candidates.push_back(-1);
    return Busho_BySeiji_Pick(candidates, 0);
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
void Recruit_Exec(uint8_t clan, int16_t castle)
{
    CommandWork& w = g_CommandWork;
    Gunbi_HeishiBoshuu_Exec(0);
    CommandTally_Add(COMMANDKIND_BOSHUU);
    if (g_ListWidget.amount == 0) return;
    const int16_t second = Gunbi_BoshuuBushoAt_Pick(clan, castle);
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
    const int32_t amount = g_ListWidget.amountMax;
    if (amount <= 0) return;
    g_ListWidget.amount = amount;
    Daimyouke& d = g_Daimyouke[clan];
    const uint64_t cost = static_cast<uint64_t>(amount) * 10u;
    if (cost < d.commandMoney) {
        Recruit_Exec(clan, castle);
        GunbiAi_Budget_Charge(clan, cost, 1);
    } else if (const uint32_t tenth = d.commandMoney / 10u; tenth < d.commandMoney) {
        // Short of the command money but not without it: the clan recruits all the same and
        // gives up a tenth of what it has.
        Recruit_Exec(clan, castle);
        GunbiAi_Budget_Charge(clan, tenth, 1);
    }
}
