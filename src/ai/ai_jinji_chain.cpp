// The command chain of a computer clan's personnel turn: who is a candidate, who is underpaid
// and worth rewarding, and the deciders of 太守任命, 婚姻, 官職 and 加増 that the chain tries on
// each candidate in the order of his post.
#include <algorithm>
#include <cstdint>

#include "ai/ai_jinji.h"
#include "ai/ai_seiji_calls.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"
#include "tables/sort_work.h"
#include "tables/sorted_lists.h"

namespace {

enum : uint8_t {
    SHARE_JINJI = 1,  // the personnel share among the four CP shares
    ID_JOUSHU = 10,
    ID_TAISHU = 11,
    ID_KONIN = 14,
    ID_KAZOU = 15,
    ID_KANSHOKU = 16,
};

bool Clan_Ok(uint8_t clan, const char* text)
{
    if (Clan_IsValid(clan)) return true;
    Debug_Assert(text);
    return false;
}

bool Args_Ok(uint8_t clan, int16_t busho, const char* text)
{
    if (Clan_IsValid(clan) && Busho_IsValid(busho)) return true;
    Debug_Assert(text);
    return false;
}

Daimyouke& Clan_Of(uint8_t clan) { return g_Daimyouke[Clan_Index(clan)]; }

bool Fudai_Member(int16_t g)
{
    const int16_t grp = g_Busho[g].group;
    return Group_IsValid(grp) && g_BushoGroup[grp].kind == GROUPKIND_FUDAI;
}

// The loyalty that counts for the general: his 譜代 group's, else his own.
uint8_t Loyalty_Get(int16_t g)
{
    return Fudai_Member(g) ? g_BushoGroup[g_Busho[g].group].chusei : g_Busho[g].chusei;
}

// That loyalty is below the limit and below its target.
bool Loyalty_Qualifies(int16_t g, int limit)
{
    if (Fudai_Member(g)) {
        const BushoGroup& grp = g_BushoGroup[g_Busho[g].group];
        return grp.chusei < limit && grp.chusei < grp.chuseiTarget;
    }
    const Busho& b = g_Busho[g];
    return b.chusei < limit && b.chusei < b.chuseiTarget;
}

int32_t Length(std::span<const int16_t> list)
{
    return static_cast<int32_t>(std::min<size_t>(list.size(), BUSHO_COUNT));
}

void List_SortByLoyalty(std::span<int16_t> list)
{
    const int32_t len = Length(list);
    const int32_t n = SortWork_S16_Begin(list.first(len), len);
    for (int32_t i = 0; i < n; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        e.id = list[i];
        e.key[0] = Loyalty_Get(list[i]);
    }
    SortWork_S16_Finish(1, 1, list.first(len));
}

// The generals of the pool for which `take` holds and whose loyalty is below the limit, by
// ascending loyalty.
template <typename Take>
void Qualified_List(std::span<const int16_t> pool, std::span<int16_t> out, int limit, Take take)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    size_t n = 0;
    for (size_t i = 0; i < pool.size() && pool[i] != -1 && n < out.size(); ++i) {
        const int16_t g = pool[i];
        if (Busho_IsValid(g) && take(g) && Loyalty_Qualifies(g, limit)) out[n++] = g;
    }
    List_SortByLoyalty(out);
}

int16_t s_pool[BUSHO_COUNT];

int Role_Limit(int8_t role)
{
    switch (role) {
    case 1: return 150;
    case 3: return 120;
    case 2: return 130;
    default: return -1;
    }
}

// ---- fair stipend ----------------------------------------------------------------------

// ⌊K / 10000⌋ of the clan's yield outside 外様 groups (a negative sum counts as 0).
uint64_t Yield_Units(uint8_t clan)
{
    const int32_t k = Siro_Kokudaka_Sum(SIROSCOPE_CLAN_NO_TOZAMA, static_cast<int16_t>(Clan_Index(clan)));
    return k > 0 ? static_cast<uint64_t>(k) / 10000 : 0;
}

uint64_t Fair_Stipend(int16_t g, uint64_t units)
{
    const uint64_t e = g_Busho[g].experience;
    const uint64_t f = e * e * units / 10000;
    return f < 1000 ? 1000 : f;
}

uint64_t Stipend_Unsigned(int16_t g) { return static_cast<uint32_t>(g_Busho[g].stipend); }

bool Group_Underpaid(int16_t group, uint64_t units)
{
    static int16_t members[BUSHO_COUNT];
    BushoGroup_BushoList_Get(group, members);
    uint64_t paid = 0, fair = 0;
    for (int i = 0; i < BUSHO_COUNT && members[i] != -1; ++i) {
        if (!Busho_Active_Test(members[i])) continue;
        paid += Stipend_Unsigned(members[i]);
        fair += Fair_Stipend(members[i], units);
    }
    return paid < fair;
}

int32_t Array_Count(std::span<const JinjiAiCandidate> array)
{
    size_t n = 0;
    while (n < array.size() && array[n].busho != -1) ++n;
    return static_cast<int32_t>(n);
}

// Keeps the entries for which `keep` holds, in their order.
template <typename Keep>
void Array_Filter(std::span<JinjiAiCandidate> array, Keep keep)
{
    const int32_t size = static_cast<int32_t>(array.size());
    int32_t i = 0;
    while (i < size && array[i].busho != -1) {
        const int16_t g = array[i].busho;
        if (Busho_IsValid(g) && keep(g)) ++i;
        else Jinji_AiCandidate_Remove(array, g, size);
    }
}

bool Abilities_Below(int16_t g, int bound)
{
    for (AbilityKind k : {AbilityKind::Buyu, AbilityKind::Tosotsu, AbilityKind::Chibo, AbilityKind::Seiji})
        if (Busho_YorikiAbility_Get(g, k) >= bound) return false;
    return true;
}

// ---- deciders --------------------------------------------------------------------------

void Acting_Set(int16_t g)
{
    g_CommandWork.bushoListA[0] = g;
    g_CommandWork.bushoRow = 0;
}

// The price just set is within the chain budget and the command money.
bool Price_Covered(const Daimyouke& d, int32_t budget)
{
    if (budget < g_CommandWork.cpCost) return false;
    const int64_t money = g_ListWidget.amount;
    return money <= 0 || static_cast<int64_t>(d.commandMoney) >= money;
}

// After the effect: his acted mark, the command priced again and charged to the personnel
// share, to the chain budget when asked, and to the command money, each stopping at 0.
void Chain_Charge(uint8_t clan, uint8_t id, int16_t g, int32_t& budget, bool chargeBudget)
{
    CommandTally_Add(id);
    g_Busho[g].acted = 3;
    Jinji_Cost_SetFor(clan, id);
    Daimyouke& d = Clan_Of(clan);
    const int32_t cp = g_CommandWork.cpCost;
    Sat_U8_SubFloor(d.cpShares[SHARE_JINJI], cp, 0);
    if (chargeBudget) budget = budget > cp ? budget - cp : 0;
    if (g_ListWidget.amount > 0) Sat_U32_Sub(d.commandMoney, g_ListWidget.amount);
}

// An effect that refuses the command changes nothing: the decider charges nothing, marks nobody
// and gives the row's next command its turn.
int Refused()
{
    Debug_Assert("人事連鎖：効果が命令を拒みました");
    return 2;
}

// A title number of the table (a general's -1, or a number past the table, is none).
bool Title_Held(int title) { return title >= 0 && title < KANS_COUNT; }

// The first title of the level and how many follow it at that level (0 when none has it).
int32_t Title_Run_Get(uint8_t level, int32_t* first)
{
    int32_t t = 0;
    while (t < KANS_COUNT && g_Kans[t].rank != level) ++t;
    *first = t;
    int32_t n = 0;
    while (t + n < KANS_COUNT && g_Kans[t + n].rank == level) ++n;
    return n;
}

const int32_t kKazouLimit[7] = {1000, 1000, 2000, 2000, 3000, 4000, 5000};

// Which categories a command of a post's row is offered to.
enum : uint8_t {
    FOR_023 = 0,  // categories 0, 2 and 3
    FOR_NOT4 = 1, // every category but 4
    FOR_ALL = 2,
};

struct RowStep {
    uint8_t id;
    uint8_t who;
};

// The rows of the posts 世継, 家老, 宿将 and 侍大将; id 0 ends a row.
const RowStep kRows[4][4] = {
    {{ID_TAISHU, FOR_023}, {ID_JOUSHU, FOR_023}, {ID_KANSHOKU, FOR_NOT4}, {0, 0}},
    {{ID_JOUSHU, FOR_023}, {ID_KONIN, FOR_NOT4}, {ID_KANSHOKU, FOR_NOT4}, {0, 0}},
    {{ID_TAISHU, FOR_023}, {ID_JOUSHU, FOR_023}, {ID_KONIN, FOR_NOT4}, {ID_KANSHOKU, FOR_NOT4}},
    {{ID_JOUSHU, FOR_023}, {ID_KAZOU, FOR_ALL}, {ID_KONIN, FOR_NOT4}, {ID_KANSHOKU, FOR_NOT4}},
};

bool Offered(uint8_t who, uint8_t category)
{
    switch (who) {
    case FOR_023: return category == 0 || category == 2 || category == 3;
    case FOR_NOT4: return category != 4;
    default: return true;
    }
}

int Decide(uint8_t id, uint8_t clan, int16_t g, int32_t& budget)
{
    switch (id) {
    case ID_JOUSHU: return Jinji_AiJoushu_Decide(clan, g, budget);
    case ID_TAISHU: return Jinji_AiTaishu_Decide(clan, g, budget);
    case ID_KONIN: return Jinji_AiKonin_Decide(clan, g, budget);
    case ID_KAZOU: return Jinji_AiKazou_Decide(clan, g, budget);
    case ID_KANSHOKU: return Jinji_AiKanshoku_Decide(clan, g, budget);
    default: return 2;
    }
}

// The commands of his post's row in order until one is done or short of budget.
void Row_Try(uint8_t clan, const JinjiAiCandidate& c, int32_t& budget)
{
    const uint8_t post = g_Busho[c.busho].post;
    if (post < POST_YOTSUGI || post > POST_SAMURAI) return;
    for (const RowStep& step : kRows[post - POST_YOTSUGI]) {
        if (step.id == 0) return;
        if (!Offered(step.who, c.category)) continue;
        if (Decide(step.id, clan, c.busho, budget) != 2) return;
    }
}

JinjiAiCandidate s_candidates[JINJI_AI_CANDIDATES];

}  // namespace

// ---- candidates ------------------------------------------------------------------------

namespace {

// The candidate lists below, from the clan's direct generals already listed in `direct`
// (Daimyouke_DirectBushoList_Get), so that one build of all five lists lists them once.

void Role_Candidates(std::span<const int16_t> direct, std::span<int16_t> out, int8_t role)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    const int limit = Role_Limit(role);
    if (limit < 0) return;
    Qualified_List(direct, out, limit, [role](int16_t g) { return g_Busho[g].jinjiRole == role; });
}

void Seiji_Candidates(std::span<const int16_t> direct, std::span<int16_t> out, std::span<const int16_t> exclude)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    const int32_t excluded = static_cast<int32_t>(std::min<size_t>(exclude.size(), BUSHO_COUNT));
    int16_t kept = 0;
    // The pool is sorted and cut below: it is a copy, the direct list stays as it was.
    for (int i = 0; i < BUSHO_COUNT && direct[i] != -1; ++i)
        if (!List_S16_Contains(exclude, direct[i], excluded)) s_pool[kept++] = direct[i];
    std::fill(s_pool + kept, s_pool + BUSHO_COUNT, int16_t{-1});
    const int16_t n = Busho_List_SortByYorikiSeiji(s_pool);
    int16_t able = 0;
    while (able < n && Busho_YorikiAbility_Get(s_pool[able], AbilityKind::Seiji) >= 100) ++able;
    const int16_t taken = able > 5 ? able : std::min<int16_t>(n, 5);
    for (int16_t i = taken; i < n; ++i) s_pool[i] = -1;
    Qualified_List(s_pool, out, 150, [](int16_t) { return true; });
}

void Minor_Candidates(std::span<const int16_t> direct, std::span<int16_t> out)
{
    Qualified_List(direct, out, 100, [](int16_t g) {
        const int8_t role = g_Busho[g].jinjiRole;
        return role == 0 || role == 4;
    });
}

int16_t s_direct[BUSHO_COUNT];

}  // namespace

void Jinji_AiRoleCandidates_List(uint8_t clan, std::span<int16_t> out, int8_t role)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_Ok(clan, "人事候補の大名家番号が不正です")) return;
    if (Role_Limit(role) < 0) return;
    Daimyouke_DirectBushoList_Get(clan, s_direct);
    Role_Candidates(s_direct, out, role);
}

void Jinji_AiSeijiCandidates_List(uint8_t clan, std::span<int16_t> out, std::span<const int16_t> exclude)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_Ok(clan, "人事候補の大名家番号が不正です")) return;
    Daimyouke_DirectBushoList_Get(clan, s_direct);
    Seiji_Candidates(s_direct, out, exclude);
}

void Jinji_AiMinorCandidates_List(uint8_t clan, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_Ok(clan, "人事候補の大名家番号が不正です")) return;
    Daimyouke_DirectBushoList_Get(clan, s_direct);
    Minor_Candidates(s_direct, out);
}

void Jinji_AiCandidates_Build(uint8_t clan, std::span<JinjiAiCandidate> array)
{
    std::fill(array.begin(), array.end(), JinjiAiCandidate{-1, 0});
    if (!Clan_Ok(clan, "人事候補の大名家番号が不正です")) return;
    static int16_t lists[5][BUSHO_COUNT];
    // The five lists read the same direct generals, and nothing between them changes who they
    // are: the clan's generals are listed once for all five.
    Daimyouke_DirectBushoList_Get(clan, s_direct);
    Role_Candidates(s_direct, lists[0], 1);
    Seiji_Candidates(s_direct, lists[1], lists[0]);
    Role_Candidates(s_direct, lists[2], 3);
    Role_Candidates(s_direct, lists[3], 2);
    Minor_Candidates(s_direct, lists[4]);
    // A general may stand in two categories: the array keeps the first entries that fit.
    size_t n = 0;
    for (uint8_t category = 0; category < 5; ++category) {
        for (int i = 0; i < BUSHO_COUNT && lists[category][i] != -1 && n < array.size(); ++i)
            array[n++] = JinjiAiCandidate{lists[category][i], category};
    }
}

void Jinji_AiCandidate_Remove(std::span<JinjiAiCandidate> array, int16_t general, int32_t count)
{
    const size_t size = std::min<size_t>(array.size(), count < 0 ? 0 : static_cast<size_t>(count));
    size_t i = 0;
    while (i < size && array[i].busho != -1 && array[i].busho != general) ++i;
    if (i >= size || array[i].busho == -1) return;
    for (; i + 1 < size; ++i) array[i] = array[i + 1];
    array[size - 1] = JinjiAiCandidate{-1, 0};
}

// ---- filters ---------------------------------------------------------------------------

uint64_t Busho_FairStipend_Get(uint8_t clan, int16_t general)
{
    if (!Args_Ok(clan, general, "適正俸禄の引数が不正です")) return 0;
    return Fair_Stipend(general, Yield_Units(clan));
}

uint8_t Busho_Underpaid_Test(uint8_t clan, int16_t general)
{
    if (!Args_Ok(clan, general, "俸禄不足判定の引数が不正です")) return 0;
    return Stipend_Unsigned(general) < Fair_Stipend(general, Yield_Units(clan)) ? 1 : 0;
}

uint8_t BushoGroup_Underpaid_Test(uint8_t clan, int16_t group)
{
    if (!Clan_IsValid(clan) || !Group_IsValid(group)) {
        Debug_Assert("一族の俸禄不足判定の引数が不正です");
        return 0;
    }
    return Group_Underpaid(group, Yield_Units(clan)) ? 1 : 0;
}

void Jinji_AiUnderpaid_Filter(uint8_t clan, std::span<JinjiAiCandidate> array)
{
    if (!Clan_Ok(clan, "人事候補の大名家番号が不正です")) return;
    const uint64_t units = Yield_Units(clan);
    Array_Filter(array, [units](int16_t g) {
        if (Fudai_Member(g)) return Group_Underpaid(g_Busho[g].group, units);
        return Stipend_Unsigned(g) < Fair_Stipend(g, units);
    });
}

void Jinji_AiProspect_Filter(std::span<JinjiAiCandidate> array)
{
    const int32_t y = g_SysData.year;
    Array_Filter(array, [y](int16_t g) {
        const Busho& b = g_Busho[g];
        const int32_t born = b.birthYear;
        if (y > born + b.lifespan - 1) return false;
        if (y > born + b.declineAge + 1 && Abilities_Below(g, 89)) return false;
        return !Abilities_Below(g, 49);
    });
}

// ---- the chain -------------------------------------------------------------------------

void Jinji_AiRetainers_Run(uint8_t clan)
{
    if (!Clan_Ok(clan, "人事連鎖の大名家番号が不正です")) return;
    Daimyouke& d = Clan_Of(clan);
    if (d.cpShares[SHARE_JINJI] == 0) return;
    Jinji_AiCandidates_Build(clan, s_candidates);
    if (Array_Count(s_candidates) == 0) return;
    Jinji_AiUnderpaid_Filter(clan, s_candidates);
    if (Array_Count(s_candidates) == 0) return;
    Jinji_AiProspect_Filter(s_candidates);
    int32_t budget = std::max(d.cpShares[SHARE_JINJI] / 2, 1);
    for (const JinjiAiCandidate& c : s_candidates) {
        if (c.busho == -1 || budget == 0 || d.commandMoney == 0) return;
        // A general of two categories stands twice, and one given a personnel command this
        // turn already (marked 2 or 3) is offered nothing more: at most one reward a turn.
        const uint8_t acted = g_Busho[c.busho].acted;
        if (acted == 2 || acted == 3) continue;
        Row_Try(clan, c, budget);
    }
}

// ---- deciders --------------------------------------------------------------------------

uint8_t Jinji_AiTaishuBalance_Test(uint8_t clan, int16_t general, uint8_t province)
{
    if (!Args_Ok(clan, general, "太守任命の均衡判定の引数が不正です") || !Kuni_IsValid(province)) return 0;
    const int16_t head = Clan_Of(clan).toushu;
    const int32_t own = Siro_Scope_Count(SIROSCOPE_LORD, general);
    const int32_t there = Kuni_SiroScope_Count(SIROSCOPE_LORD, head, province);
    const int32_t headAll = Siro_Scope_Count(SIROSCOPE_LORD, head);
    return own + there <= headAll - 1 ? 1 : 0;
}

int Jinji_AiTaishu_Decide(uint8_t clan, int16_t busho, int32_t& budget)
{
    if (!Args_Ok(clan, busho, "太守任命の思考の引数が不正です")) return 2;
    const Daimyouke& d = Clan_Of(clan);
    if (d.level <= 3 || Busho_YorikiAbility_Get(d.toushu, AbilityKind::Seiji) <= 79) return 2;
    Jinji_Cost_SetFor(clan, ID_TAISHU);
    if (!Price_Covered(d, budget)) return 0;
    if (!Jinji_Taishu_Eligible(busho)) return 2;
    uint8_t provinces[KUNI_COUNT];
    Jinji_TaishuKuni_List(clan, provinces);
    const int16_t home = g_Busho[busho].homeCastle;
    if (provinces[0] == KUNI_NONE || !Siro_IsValid(home)) return 2;
    const uint8_t k = g_Siro[home].kuni;
    if (!List_U8_Contains(provinces, k, KUNI_COUNT) || !Jinji_AiTaishuBalance_Test(clan, busho, k)) return 2;
    g_CommandWork.choiceByte = k;
    Acting_Set(busho);
    if (!Jinji_Effect_Apply(clan, ID_TAISHU)) return Refused();
    int8_t& role = g_Busho[busho].jinjiRole;
    if (role == 3) role = 1;
    else if (role == 0) role = 2;
    Chain_Charge(clan, ID_TAISHU, busho, budget, true);
    return 1;
}

int Jinji_AiKonin_Decide(uint8_t clan, int16_t busho, int32_t& budget)
{
    if (!Args_Ok(clan, busho, "婚姻の思考の引数が不正です")) return 2;
    const Daimyouke& d = Clan_Of(clan);
    if (d.level <= 1 || d.marriageKin == 0) return 2;
    Jinji_Cost_SetFor(clan, ID_KONIN);
    if (!Price_Covered(d, budget)) return 0;
    if (g_Busho[busho].married != 0) return 2;
    Acting_Set(busho);
    if (!Jinji_Effect_Apply(clan, ID_KONIN)) return Refused();
    Chain_Charge(clan, ID_KONIN, busho, budget, true);
    return 1;
}

int Jinji_AiKanshoku_Decide(uint8_t clan, int16_t busho, int32_t& budget)
{
    if (!Args_Ok(clan, busho, "官職の思考の引数が不正です")) return 2;
    const Daimyouke& d = Clan_Of(clan);
    Jinji_Cost_SetFor(clan, ID_KANSHOKU);
    if (budget < g_CommandWork.cpCost) return 0;
    const int headTitle = Busho_IsValid(d.toushu) ? g_Busho[d.toushu].kanshoku : -1;
    if (!Title_Held(headTitle) || g_Kans[headTitle].rank == 18) return 2;
    const int headLevel = g_Kans[headTitle].rank;
    const int own = g_Busho[busho].kanshoku;
    if (Title_Held(own) && g_Kans[own].rank - 1 <= headLevel) return 2;
    const int level = Title_Held(own) ? g_Kans[own].rank - 1 : 18;
    if (level < 11) return 2;
    // A title table without a title of that level has nothing to give.
    int32_t first = 0;
    const int32_t run = Title_Run_Get(static_cast<uint8_t>(level), &first);
    if (run == 0) return 2;
    const int32_t title = first + Rand_Mod(run);
    g_CommandWork.clanChoice = static_cast<uint8_t>(title);
    Acting_Set(busho);
    // While the command runs its id stands in the sub-step byte, which prices the title.
    const uint8_t subStep = g_AppState.subStep;
    g_AppState.subStep = ID_KANSHOKU;
    const int done = Jinji_Effect_Apply(clan, ID_KANSHOKU);
    if (done) Chain_Charge(clan, ID_KANSHOKU, busho, budget, true);
    g_AppState.subStep = subStep;
    return done ? 1 : Refused();
}

uint8_t Jinji_AiKazou_Affordable(uint8_t clan)
{
    if (!Clan_Ok(clan, "加増の予算判定の大名家番号が不正です")) return 0;
    const Daimyouke& d = Clan_Of(clan);
    Daimyouke_BushoList_Get(clan, s_pool);
    uint64_t stipends = 0;
    for (int i = 0; i < BUSHO_COUNT && s_pool[i] != -1; ++i) {
        const int16_t g = s_pool[i];
        bool heir = false;
        for (int16_t h : d.yotsugi) heir = heir || h == g;
        const bool counted = heir ? Busho_JoushuCount_Class(g, 0) == 0 : g_Busho[g].post == POST_SAMURAI;
        if (counted) stipends += Stipend_Unsigned(g);
    }
    const uint32_t base = static_cast<uint32_t>(Siro_Stock84_Sum(SIROSCOPE_LORD, d.toushu));
    return 2 * stipends < base ? 1 : 0;
}

int Jinji_AiKazou_Decide(uint8_t clan, int16_t busho, int32_t& budget)
{
    if (!Args_Ok(clan, busho, "加増の思考の引数が不正です")) return 2;
    const Daimyouke& d = Clan_Of(clan);
    Jinji_Cost_SetFor(clan, ID_KAZOU);
    if (budget < g_CommandWork.cpCost) return 0;
    if (!Jinji_AiKazou_Affordable(clan)) return 2;
    const int32_t stipend = g_Busho[busho].stipend;
    if (stipend < 0) return 2;
    const int32_t amount = std::min(stipend, kKazouLimit[std::min<uint8_t>(d.level, 6)]);
    g_CommandWork.targetChoice = static_cast<int16_t>(amount);
    Acting_Set(busho);
    if (!Jinji_Effect_Apply(clan, ID_KAZOU)) return Refused();
    Chain_Charge(clan, ID_KAZOU, busho, budget, false);
    return 1;
}
