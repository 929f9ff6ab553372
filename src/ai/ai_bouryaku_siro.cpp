// Castle stratagems on a computer clan's objective castles, and 隣国の不穏化.
#include "ai/ai_bouryaku.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_gunbi_share.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"
#include "tables/game_tables.h"
#include "tables/siro_sum.h"

namespace {

// These values index kStratagems and are what Bouryaku_SiroKind_Pick returns.
enum : uint8_t { KIND_GENSHOU = 0, KIND_KONRAN = 1, KIND_HAKAI = 2 };

bool Clan_Bad(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return false;
    Debug_Assert(what);
    return true;
}

// An objective slot counts only when it is neither -1 nor 999 and names a valid castle.
bool Objective(int16_t castle) { return castle != -1 && castle != 999 && Siro_IsValid(castle); }

// threshold is passed to Bouryaku_SiroExecutor_Find, cost prices the stratagem on a castle, exec
// carries it out, and kind is the tally key.
struct SiroStratagem {
    uint8_t threshold;
    uint32_t (*cost)(int16_t);
    void (*exec)();
    int16_t kind;
};

// Entries follow the kind order 0..2, with thresholds 60, 80 and 100.
constexpr SiroStratagem kStratagems[3] = {
    {60, Bouryaku_GenshouCost_Get, Bouryaku_HyourouGenshou_Exec, COMMANDKIND_HYOUROUGENSHOU},
    {80, Bouryaku_KonranCost_Get, Bouryaku_SiroKonran_Exec, COMMANDKIND_SIROKONRAN},
    {100, Bouryaku_HakaiCost_Get, Bouryaku_SiroHakai_Exec, COMMANDKIND_SIROHAKAI},
};

// One castle stratagem: the Honganji neither checks nor pays its budget.
uint8_t SiroStratagem_Run(uint8_t kind, uint8_t clan, int16_t castle, uint8_t done)
{
    // An invalid clan or castle returns done unchanged.
    if (Clan_Bad(clan, "城への謀略の大名家番号が不正です")) return done;
    if (!Siro_IsValid(castle)) {
        Debug_Assert("城への謀略の城番号が不正です");
        return done;
    }
    const SiroStratagem& s = kStratagems[kind];
    const bool honganji = clan == CLAN_HONGANJI;
    uint32_t cost = 0;
    // Other clans stop when their share is 0 or when the cost is not strictly below their command
    // money.
    if (!honganji) {
        if (GunbiAi_Share_Get(clan) == 0) return done;
        cost = s.cost(castle);
        if (cost >= g_Daimyouke[clan].commandMoney) return done;
    }
    CommandWork& w = g_CommandWork;
    // The two list-B heads are saved so the executor's inputs can be put back whether or not it
    // ran.
    const int16_t agentBefore = w.bushoListB[0];
    const int16_t castleBefore = w.siroListB[0];
    // The executor search runs for the Honganji too. Its result, -1 included, is written to list B
    // and later restored.
    const int16_t agent = Bouryaku_SiroExecutor_Find(clan, g_Siro[castle].kuni, s.threshold);
    w.bushoListB[0] = agent;
    w.bushoRow = 0;
    if (agent != -1) {
        w.siroListB[0] = castle;
        w.siroRowB = 0;
        s.exec();
        CommandTally_Add(s.kind);
        // A paying clan is charged the cost and 1 from its CP share, and done counts each executed
        // stratagem.
        if (!honganji) GunbiAi_Budget_Charge(clan, cost, 1);
        ++done;
    }
    // Both heads are restored and both rows reset to 0 on every path past the checks above.
    w.bushoListB[0] = agentBefore;
    w.siroListB[0] = castleBefore;
    w.bushoRow = 0;
    w.siroRowB = 0;
    return done;
}

}  // namespace

uint8_t Bouryaku_SiroKind_Pick(uint8_t clan, int16_t castle)
{
    // An invalid clan or castle yields KIND_HAKAI.
    if (Clan_Bad(clan, "城への謀略の大名家番号が不正です") || !Siro_IsValid(castle)) return KIND_HAKAI;
    int n = 0;
    int64_t soldiers = 0;
    // Only the clan's own generals at the castle are counted, and only those with yorioya -1 that
    // pass Busho_Fit_Test; their soldiers are summed.
    for (int16_t g : GunbiAi_BushoAt_Get(castle)) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) != clan || b.yorioya != -1 || !Busho_Fit_Test(g)) continue;
        ++n;
        soldiers += b.heishi;
    }
    const Siro& s = g_Siro[castle];
    // Example: nouhei 300, soldiers 500 and level 2 give 1200. With hyourou 700, 1200 < 1400, so
    // the result is 兵糧の減少. Otherwise it is 城の混乱 with two or more such generals and 城の破壊 with
    // fewer.
    const int64_t need2 = s.nouhei + soldiers + 200 * static_cast<int64_t>(s.level);
    if (need2 < 2 * static_cast<int64_t>(s.hyourou)) return KIND_GENSHOU;
    return n < 2 ? KIND_HAKAI : KIND_KONRAN;
}

uint8_t Bouryaku_HyourouGenshouAi_Run(uint8_t clan, int16_t castle, uint8_t done)
{
    return SiroStratagem_Run(KIND_GENSHOU, clan, castle, done);
}

uint8_t Bouryaku_SiroKonranAi_Run(uint8_t clan, int16_t castle, uint8_t done)
{
    return SiroStratagem_Run(KIND_KONRAN, clan, castle, done);
}

uint8_t Bouryaku_SiroHakaiAi_Run(uint8_t clan, int16_t castle, uint8_t done)
{
    return SiroStratagem_Run(KIND_HAKAI, clan, castle, done);
}

void Bouryaku_SiroAi_Run(uint8_t clan)
{
    if (Clan_Bad(clan, "城への謀略の大名家番号が不正です")) return;
    // The Honganji skips the share check here as well.
    if (clan != CLAN_HONGANJI && GunbiAi_Share_Get(clan) == 0) return;
    int16_t targets[3];
    int n = 0;
    // The first three objectives that pass Objective are taken, in slot order.
    for (int16_t c : g_Daimyouke[clan].mokuhyouJou) {
        if (Objective(c) && n < 3) targets[n++] = c;
    }
    uint8_t done = 0;
    for (int i = 0; i < n; ++i) {
        const int16_t x = targets[i];
        // Castles whose sabotaged flag is 1 are skipped, and done is threaded through each
        // stratagem call.
        if (g_Siro[x].sabotaged == 1) continue;
        switch (Bouryaku_SiroKind_Pick(clan, x)) {
        case KIND_GENSHOU: done = Bouryaku_HyourouGenshouAi_Run(clan, x, done); break;
        case KIND_KONRAN: done = Bouryaku_SiroKonranAi_Run(clan, x, done); break;
        default: done = Bouryaku_SiroHakaiAi_Run(clan, x, done); break;
        }
    }
}

// The result is 1 only when every castle in the province belongs to a clan marked by
// Daimyouke_EnemyLeaders_Mark. A clanless or unmarked owner gives 0, and a province with an empty
// castle range gives 1.
int Kuni_AllHostile_Test(uint8_t clan, uint8_t kuni)
{
    if (Clan_Bad(clan, "不穏化の大名家番号が不正です") || kuni >= KUNI_COUNT) return 0;
    uint8_t leaders[CLAN_COUNT];
    Daimyouke_EnemyLeaders_Mark(clan, leaders);
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        const int8_t owner = g_Siro[c].ownerClan;
        if (Clan_IsNone(owner) || Clan_Index(owner) >= CLAN_COUNT || leaders[Clan_Index(owner)] == 0) return 0;
    }
    return 1;
}

int Kuni_NoObjective_Test(uint8_t clan, uint8_t kuni)
{
    if (Clan_Bad(clan, "不穏化の大名家番号が不正です") || kuni >= KUNI_COUNT) return 0;
    for (int16_t c : g_Daimyouke[clan].mokuhyouJou) {
        if (Objective(c) && g_Siro[c].kuni == kuni) return 0;
    }
    return 1;
}

int Kuni_Unrest_Test(uint8_t clan, uint8_t kuni)
{
    if (Clan_Bad(clan, "不穏化の大名家番号が不正です") || kuni >= KUNI_COUNT) return 0;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    // The result is 1 as soon as any castle the clan does not own has support of 70 or more.
    for (int16_t c = first; c < end; ++c) {
        if (Clan_Index(g_Siro[c].ownerClan) != clan && g_Siro[c].support >= 70) return 1;
    }
    return 0;
}

uint32_t Kuni_FuonkaValue_Sum(uint8_t kuni)
{
    if (kuni >= KUNI_COUNT) return 0;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    uint64_t sum = 0;
    // Only positive castle values are summed, and the total is clamped to the 32-bit maximum.
    for (int16_t c = first; c < end; ++c) {
        const int32_t v = Siro_Value_Get(c);
        if (v > 0) sum += static_cast<uint64_t>(v);
    }
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);
}

uint8_t Bouryaku_FuonkaKuni_Pick(uint8_t clan)
{
    if (Clan_Bad(clan, "不穏化の大名家番号が不正です")) return KUNI_NONE;
    uint8_t area[KUNI_COUNT];
    const int n = Bouryaku_SearchKuni_List(area);
    uint8_t best = KUNI_NONE;
    uint32_t bestValue = 0;
    // Provinces whose shihai is the clan are skipped, and the rest must pass all three tests. The
    // best value must be strictly above the last, so the first of equals wins and a value of 0 is
    // never chosen.
    for (int i = 0; i < n; ++i) {
        const uint8_t p = area[i];
        if (Clan_Index(g_Kuni[p].shihai) == clan) continue;
        if (!Kuni_AllHostile_Test(clan, p) || !Kuni_NoObjective_Test(clan, p) || !Kuni_Unrest_Test(clan, p)) continue;
        const uint32_t value = Kuni_FuonkaValue_Sum(p);
        if (value > bestValue) {
            best = p;
            bestValue = value;
        }
    }
    return best;
}

void Bouryaku_FuonkaAi_Run(uint8_t clan)
{
    if (Clan_Bad(clan, "不穏化の大名家番号が不正です")) return;
    if (GunbiAi_Share_Get(clan) == 0 || ClanLists_ChiboBusho_Test(50) == 0) return;
    CommandWork& w = g_CommandWork;
    // clanChoice and the free slot of general list A are saved before they are overwritten and are
    // restored at the end.
    const uint8_t choiceBefore = w.clanChoice;
    const int16_t agentBefore = w.bushoListA[WORKLIST_FREE_FIRST];
    const uint8_t kuni = Bouryaku_FuonkaKuni_Pick(clan);
    // clanChoice is set even to KUNI_NONE. With no province the cost is 0 and no executor is
    // sought.
    w.clanChoice = kuni;
    const uint32_t cost = kuni == KUNI_NONE ? 0 : Bouryaku_FuonkaCost_Get(kuni);
    if (kuni != KUNI_NONE && cost < g_Daimyouke[clan].commandMoney) {
        // The executor reads its general from general list A, past the holdings lists.
        w.bushoRow = WORKLIST_FREE_FIRST;
        const int16_t agent = Bouryaku_FuonkaExecutor_Find(clan, kuni);
        w.bushoListA[WORKLIST_FREE_FIRST] = agent;
        if (agent != -1) {
            Bouryaku_Fuonka_Exec();
            CommandTally_Add(COMMANDKIND_FUONKA);
            GunbiAi_Budget_Charge(clan, cost, 1);
        }
    }
    // On every path both saved values are put back and bushoRow returns to 0.
    w.clanChoice = choiceBefore;
    w.bushoListA[WORKLIST_FREE_FIRST] = agentBefore;
    w.bushoRow = 0;
}
