// 内応工作 and 調略 of a computer clan's armament turn.
#include <algorithm>

#include "ai/ai_bouryaku.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_gunbi_share.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_index.h"
#include "gunbi/gunbi_work.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/relation_slots.h"
#include "tables/siro_sum.h"

namespace {

constexpr int kNaiouCandidates = 30;

bool Clan_Bad(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return false;
    Debug_Assert(what);
    return true;
}

// The castles of the search area that the clan does not own, province by province in
// ascending order, each in ascending number; `visit` returns false to stop the walk.
template <typename Visit>
void SearchArea_Walk(uint8_t clan, Visit visit)
{
    uint8_t area[KUNI_COUNT];
    const int n = Bouryaku_SearchKuni_List(area);
    for (int i = 0; i < n; ++i) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(area[i], &first, &end);
        for (int16_t c = first; c < end; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) == clan) continue;
            if (!visit(c)) return;
        }
    }
}

// The general now at a castle of the walk whose value is the highest, the first found among
// equals; -1 when none is worth more than `floor`.
template <typename Value>
int16_t SearchArea_Best(uint8_t clan, int64_t floor, Value value)
{
    int16_t best = -1;
    int64_t bestValue = floor;
    Gunbi_Index_Scope scope;
    SearchArea_Walk(clan, [&](int16_t castle) {
        for (int16_t g : Gunbi_AllAt_Get(castle)) {
            const int64_t v = value(g);
            if (v > bestValue) {
                best = g;
                bestValue = v;
            }
        }
        return true;
    });
    return best;
}

// The castle a target is dealt with at: his march target, else the second, else the third.
int16_t Target_Castle(int16_t busho, bool homeFirst)
{
    const Busho& b = g_Busho[busho];
    return homeFirst ? Busho_TargetCastle_Get(b.marchTarget, b.homeCastle, b.stationCastle)
                     : Busho_TargetCastle_Get(b.marchTarget, b.stationCastle, b.homeCastle);
}

uint8_t Kuni_Of(int16_t castle) { return Siro_IsValid(castle) ? g_Siro[castle].kuni : static_cast<uint8_t>(KUNI_NONE); }

// The inducement level of the general in the clan's list, -1 when he is not in it.
int Naiou_Level_Get(uint8_t clan, int16_t busho)
{
    const uint8_t at = Daimyouke_NaiouEntry_Find(g_Daimyouke[clan].naiouYotei, busho);
    return at < 30 ? g_Daimyouke[clan].naiouYotei[at].countdown : -1;
}

// Whether a general of another clan is left out of the clan's inducement: one whose clan it
// outweighs more than 5 times (a governor), 3 times (a castle lord) or once (a plain retainer),
// the ratio taken in whole numbers. Heads and heirs are never worked on, as the player's lists
// never offer them (a head not married into the family cannot be judged at all).
bool Naiou_OutOfReach(uint32_t ours, uint32_t theirs, uint8_t post)
{
    if (post == POST_TOUSHU || post == POST_YOTSUGI) return true;
    if (theirs == 0) return false;
    const uint32_t ratio = ours / theirs;
    switch (post) {
    case POST_KAROU: return ratio > 5;
    case POST_SHUKUSHOU: return ratio > 3;
    case POST_SAMURAI: return ratio > 1;
    default: return false;
    }
}

// n and m of the shortage test, and the summed ability total of the n generals.
struct Shortage {
    int n = 0;
    int m = 0;
    int64_t abilitySum = 0;
    bool Short() const { return n < m / 3 + 3; }
};

bool OwnGroup(int16_t group)
{
    return Group_IsValid(group) && g_BushoGroup[group].kind != GROUPKIND_TOZAMA;
}

Shortage Shortage_Count(uint8_t clan)
{
    Shortage s;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) != clan || !Busho_InPlay(b) || !OwnGroup(b.group)) continue;
        ++s.n;
        s.abilitySum += Busho_AbilityTotal_Get(g);
    }
    for (const Siro& c : g_Siro) {
        if (Clan_Index(c.ownerClan) == clan && OwnGroup(c.ownerGroup)) ++s.m;
    }
    return s;
}

// What the 内応工作 and 調略 AIs write into the work area, put back on every exit.
struct StratagemSave {
    int16_t siroB0 = g_CommandWork.siroListB[0];
    int16_t bushoB0 = g_CommandWork.bushoListB[0];
    int16_t target = GUNBI_TARGET_BUSHO;
    ~StratagemSave()
    {
        CommandWork& w = g_CommandWork;
        w.siroListB[0] = siroB0;
        w.bushoListB[0] = bushoB0;
        GUNBI_TARGET_BUSHO = target;
        w.siroRowB = 0;
        w.bushoRow = 0;
    }
};

void Naiou_Try(uint8_t clan, int16_t t, bool& stop)
{
    Daimyouke& d = g_Daimyouke[clan];
    CommandWork& w = g_CommandWork;
    const uint8_t cp = Bouryaku_NaiouCp_Get(t);
    if (cp > d.cpShares[3]) return;
    const bool fresh = Daimyouke_NaiouList_Has(clan, t) == 0;
    const uint32_t cost = fresh ? Bouryaku_NaiouShinkiCost_Get(t) : Bouryaku_NaiouYoteiCost_Get(t);
    if (cost >= d.commandMoney) return;
    const int16_t castle = Target_Castle(t, true);
    if (!Siro_IsValid(castle)) return;
    w.siroListB[0] = castle;
    w.siroRowB = 0;
    w.bushoRow = 0;
    GUNBI_TARGET_BUSHO = t;
    const int16_t agent = Bouryaku_NaiouExecutor_Find(clan, Kuni_Of(castle));
    w.bushoListB[0] = agent;
    if (agent == -1) return;
    if (ClanLists_ChiboBusho_Test(90) == 0) {
        stop = true;
        return;
    }
    if (fresh) {
        Bouryaku_NaiouShinki_Exec();
    } else {
        Bouryaku_NaiouYotei_Exec();
    }
    CommandTally_Add(fresh ? COMMANDKIND_NAIOU_SHINKI : COMMANDKIND_NAIOU_YOTEI);
    GunbiAi_Budget_Charge(clan, cost, cp);
}

void Joushu_Try(uint8_t clan, int16_t t)
{
    if (ClanLists_ChiboBusho_Test(120) == 0) return;
    Daimyouke& d = g_Daimyouke[clan];
    const bool karou = Busho_Post_Get(0, t) == POST_KAROU;
    const uint32_t cost = (g_Busho[t].heishi + (karou ? 2000u : 3000u)) / 2u;
    const uint8_t cp = karou ? 4 : 3;
    if (cost >= d.commandMoney || cp >= d.cpShares[3]) return;
    g_CommandWork.bushoRow = 0;
    const int16_t agent = Bouryaku_JoushuExecutor_Find(clan, Kuni_Of(Busho_Castle_Get(t)));
    g_CommandWork.bushoListB[0] = agent;
    if (agent == -1) return;
    Bouryaku_ChouryakuJoushu_Exec();
    CommandTally_Add(COMMANDKIND_CHOURYAKU_JOUSHU);
    GunbiAi_Budget_Charge(clan, cost, cp);
}

void Samurai_Try(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[clan];
    const int16_t t = Bouryaku_SamuraiTarget_Pick(clan);
    GUNBI_TARGET_BUSHO = t;
    if (t == -1 || Bouryaku_ChouryakuTarget_Test(clan, t) != 1) return;
    const uint32_t cost = (g_Busho[t].heishi + 1000u) / 2u;
    if (cost >= d.commandMoney || d.cpShares[3] <= 1) return;
    const int16_t castle = Target_Castle(t, false);
    if (!Siro_IsValid(castle)) return;
    g_CommandWork.bushoRow = 0;
    const int16_t agent = Bouryaku_SamuraiExecutor_Find(clan, Kuni_Of(castle));
    g_CommandWork.bushoListB[0] = agent;
    if (agent == -1) return;
    const int32_t stipend = Busho_ChouryakuStipend_Get(t);
    const uint8_t clanBefore = Clan_Index(g_Busho[t].clan);
    const int16_t groupBefore = g_Busho[t].group;
    // The executor reads the offer from the amount and the amount maximum: the stipend offered
    // in both (whatever an earlier command left there).
    g_ListWidget.amount = stipend;
    g_ListWidget.amountMax = stipend;
    Bouryaku_ChouryakuSamurai_Exec();
    CommandTally_Add(COMMANDKIND_CHOURYAKU_SAMURAI);
    if (Clan_Index(g_Busho[t].clan) != clanBefore || g_Busho[t].group != groupBefore) g_Busho[t].stipend = stipend;
    // The share falls by 2, to 0 below 3.
    GunbiAi_Budget_Charge(clan, cost, d.cpShares[3] < 3 ? d.cpShares[3] : 2);
}

}  // namespace

int Daimyouke_NaiouList_Has(uint8_t clan, int16_t busho)
{
    if (Clan_Bad(clan, "内応予定の大名家番号が不正です") || busho == -1) return 0;
    return Daimyouke_NaiouEntry_Find(g_Daimyouke[clan].naiouYotei, busho) < 30 ? 1 : 0;
}

void Bouryaku_NaiouTargets_Pick(uint8_t clan, std::span<int16_t> out)
{
    for (int16_t& t : out) t = -1;
    if (Clan_Bad(clan, "内応工作の大名家番号が不正です")) return;
    const Daimyouke& d = g_Daimyouke[clan];
    const uint32_t ours = Daimyouke_Power_Sum(clan);
    uint32_t power[CLAN_COUNT];
    bool known[CLAN_COUNT] = {};
    const auto powerOf = [&](int c) {
        if (!known[c]) power[c] = Daimyouke_Power_Sum(static_cast<uint8_t>(c));
        known[c] = true;
        return power[c];
    };
    uint8_t leaders[CLAN_COUNT];
    Daimyouke_EnemyLeaders_Mark(clan, leaders);
    struct Candidate {
        int16_t busho;
        uint8_t post;
        int64_t score;
    };
    Candidate list[kNaiouCandidates];
    int n = 0;
    {
    const GunbiAi_BushoIndex_Scope index;
    SearchArea_Walk(clan, [&](int16_t castle) {
        for (int16_t g : GunbiAi_BushoAt_Get(castle)) {
            const Busho& b = g_Busho[g];
            const int his = Clan_Index(b.clan);
            if (b.plotted != 0 || his == clan || b.appeared != 1 || b.ryouyou != 0 || b.dead != 0 || b.unplaced != 0) continue;
            const uint8_t post = Busho_Post_Get(0, g);
            if (post == POST_NONE) continue;
            // Nothing is read for a general without clan: no power, no relation.
            const bool clanless = Clan_IsNone(b.clan) || his >= CLAN_COUNT;
            if (!clanless && Naiou_OutOfReach(ours, powerOf(his), post)) continue;
            if (Naiou_Level_Get(clan, g) > 29) continue;
            int64_t r = 0;
            if (!clanless) r = d.gaikou[his].kind == KANKEI_NASHI ? 3 : (leaders[his] != 0 ? 4 : 0);
            const int64_t s = post == POST_KAROU ? 4 : post == POST_SHUKUSHOU ? 3 : post == POST_SAMURAI ? 2 : 0;
            list[n++] = {g, post, static_cast<int64_t>(Busho_AbilityTotal_Get(g)) * r * s};
            if (n == kNaiouCandidates) return false;
        }
        return true;
    });
    }
    // In list order, until both targets are set: the candidate ranked first or second takes
    // that target, a later one of the same rank replacing an earlier.
    int16_t targets[2] = {-1, -1};
    for (int i = 0; i < n && (targets[0] == -1 || targets[1] == -1); ++i) {
        int rank = 0;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            if (list[j].score > list[i].score || (list[j].score == list[i].score && list[j].post < list[i].post)) ++rank;
        }
        if (rank < 2) targets[rank] = list[i].busho;
    }
    for (size_t k = 0; k < out.size() && k < 2; ++k) out[k] = targets[k];
}

void Bouryaku_NaiouAi_Run(uint8_t clan)
{
    if (Clan_Bad(clan, "内応工作の大名家番号が不正です")) return;
    if (GunbiAi_Share_Get(clan) == 0 || ClanLists_ChiboBusho_Test(70) == 0) return;
    int16_t targets[2];
    Bouryaku_NaiouTargets_Pick(clan, targets);
    if (targets[0] == -1) return;
    StratagemSave save;
    bool stop = false;
    for (int16_t t : targets) {
        if (t != -1 && !stop) Naiou_Try(clan, t, stop);
    }
}

int16_t Bouryaku_JoushuTarget_Pick(uint8_t clan)
{
    if (Clan_Bad(clan, "調略の大名家番号が不正です")) return -1;
    return SearchArea_Best(clan, 0, [&](int16_t g) -> int64_t {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) == clan || b.plotted != 0 || !Group_IsValid(b.group)) return 0;
        if (g_BushoGroup[b.group].kind != GROUPKIND_FUDAI) return 0;
        // A house its clan's own head stands in is his men, never won over (as the player's list).
        if (BushoGroup_ClanHead_Get(b.group) != -1) return 0;
        const uint8_t post = Busho_Post_Get(0, g);
        if (post != POST_KAROU && post != POST_SHUKUSHOU) return 0;
        if (b.dead != 0 || b.appeared != 1 || b.unplaced != 0) return 0;
        if (BushoGroup_ClanNear_Test(clan, b.group) == 0) return 0;
        return BushoGroup_SiroValue_Sum(b.group);
    });
}

int16_t Bouryaku_SamuraiTarget_Pick(uint8_t clan)
{
    if (Clan_Bad(clan, "調略の大名家番号が不正です")) return -1;
    return SearchArea_Best(clan, -1, [&](int16_t g) -> int64_t {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) == clan || Busho_Post_Get(0, g) != POST_SAMURAI || b.yorioya != -1) return -1;
        return Busho_Fit_Test(g) ? Busho_AbilityTotal_Get(g) : -1;
    });
}

int Daimyouke_BushoShortage_Test(uint8_t clan)
{
    if (Clan_Bad(clan, "調略の大名家番号が不正です")) return 0;
    return Shortage_Count(clan).Short() ? 1 : 0;
}

int Bouryaku_ChouryakuTarget_Test(uint8_t clan, int16_t busho)
{
    if (Clan_Bad(clan, "調略の大名家番号が不正です")) return 0;
    if (!Busho_IsValid(busho)) {
        Debug_Assert("調略の武将番号が不正です");
        return 0;
    }
    const Shortage s = Shortage_Count(clan);
    if (!s.Short()) return 0;
    // Without a general of its own groups the clan's average counts as 0.
    const int64_t average = s.n == 0 ? 0 : s.abilitySum / s.n;
    return average < Busho_AbilityTotal_Get(busho) ? 1 : 0;
}

int32_t Busho_ChouryakuStipend_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) {
        Debug_Assert("調略の武将番号が不正です");
        return 2000;
    }
    const int64_t k = g_Busho[busho].stipend / 1000;
    if (k < 2) return 2000;
    // A stipend never passes the record's cap.
    return static_cast<int32_t>(std::min<int64_t>(k * 3 / 2 * 1000, 1000000));
}

uint32_t BushoGroup_SiroValue_Sum(int16_t group)
{
    if (!Group_IsValid(group)) return 0;
    const int32_t sum = Siro_Value_Sum(SIROSCOPE_GROUP, group);
    return sum > 0 ? static_cast<uint32_t>(sum) : 0u;
}

void Bouryaku_ChouryakuAi_Run(uint8_t clan)
{
    if (Clan_Bad(clan, "調略の大名家番号が不正です")) return;
    if (GunbiAi_Share_Get(clan) == 0 || ClanLists_ChiboBusho_Test(110) == 0 || Daimyouke_BushoShortage_Test(clan) == 0) return;
    StratagemSave save;
    const int16_t t = Bouryaku_JoushuTarget_Pick(clan);
    GUNBI_TARGET_BUSHO = t;
    if (t != -1) {
        Joushu_Try(clan, t);
    } else {
        Samurai_Try(clan);
    }
}
