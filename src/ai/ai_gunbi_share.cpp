// What the armament command AIs share.
#include "ai/ai_gunbi_share.h"

#include <algorithm>

#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "tables/game_tables.h"

// Index 3 of cpShares is the military share; a clan index out of range reads as 0, so callers see
// no budget to spend.
uint8_t GunbiAi_Share_Get(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].cpShares[3] : 0;
}

void GunbiAi_Budget_Charge(uint8_t clan, uint64_t cost, uint8_t cp)
{
    if (clan >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    // Both charges stop at 0 instead of wrapping: with 300 command money and a cost of 500 the
    // money becomes 0, and a cp of 4 against a share of 2 leaves 0.
    d.commandMoney = cost < d.commandMoney ? static_cast<uint32_t>(d.commandMoney - cost) : 0u;
    d.cpShares[3] = cp < d.cpShares[3] ? static_cast<uint8_t>(d.cpShares[3] - cp) : 0;
}

int Busho_Fit_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    // An invalid index fails before g_Busho is read; otherwise the general must be in play and
    // have ryouyou at 0.
    return Busho_InPlay(b) && b.ryouyou == 0 ? 1 : 0;
}

int Busho_NotTozama_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const int16_t group = g_Busho[busho].group;
    // A group index that is not valid counts as having no group, so the general passes.
    return !Group_IsValid(group) || g_BushoGroup[group].kind != GROUPKIND_TOZAMA ? 1 : 0;
}

int16_t Busho_TargetCastle_Get(int16_t first, int16_t second, int16_t third)
{
    if (first != -1) return first;
    if (second != -1) return second;
    return third;
}

void Daimyouke_EnemyLeaders_Mark(uint8_t clan, std::span<uint8_t> marks)
{
    // The marks are cleared before the clan check, so a clan out of range leaves every mark at 0;
    // leader values past the end of the span are dropped.
    for (uint8_t& m : marks) m = 0;
    if (clan >= CLAN_COUNT) return;
    for (uint8_t leader : g_Daimyouke[clan].enemyCamp) {
        if (leader < marks.size()) marks[leader] = 1;
    }
}

int Bouryaku_SearchKuni_List(std::span<uint8_t> out)
{
    const CommandWork& w = g_CommandWork;
    uint8_t held[KUNI_COUNT] = {};
    const auto mark = [&](int16_t castle) {
        if (Siro_IsValid(castle) && g_Siro[castle].kuni < KUNI_COUNT) held[g_Siro[castle].kuni] = 1;
    };
    // The castle count is clamped to 0..CW_SIRO_MAX so a bad count cannot read past castle list A.
    const int castles = std::clamp<int>(w.siroCountA, 0, CW_SIRO_MAX);
    for (int i = 0; i < castles; ++i) mark(w.siroListA[i]);
    // The sea list has 150 places whatever its count says.
    const int sea = std::clamp<int>(w.targetChoice, 0, WORKLIST_SEA_MAX);
    // The sea entries sit inside general list A from WORKLIST_SEA_FIRST on, and their count is
    // taken from targetChoice.
    for (int i = 0; i < sea; ++i) mark(w.bushoListA[WORKLIST_SEA_FIRST + i]);
    uint8_t area[KUNI_COUNT] = {};
    // Each held province widens to itself and its rinkoku neighbours: held province 3 with
    // neighbours 2 and 5 marks 2, 3 and 5; neighbour ids out of range are skipped.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (held[p] == 0) continue;
        area[p] = 1;
        for (uint8_t n : g_Kuni[p].rinkoku) {
            if (n < KUNI_COUNT) area[n] = 1;
        }
    }
    for (uint8_t& k : out) k = KUNI_NONE;
    int count = 0;
    // The scan runs in ascending province order and stops once out is full, so the count returned
    // never exceeds out.size().
    for (int p = 0; p < KUNI_COUNT && count < static_cast<int>(out.size()); ++p) {
        if (area[p] != 0) out[count++] = static_cast<uint8_t>(p);
    }
    return count;
}
