// Castle works and provisions of a computer clan's armament turn.
#include "ai/ai_gunbi_fushin.h"

#include <algorithm>
#include <vector>

#include "ai/ai_clan_lists.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_gunbi_share.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_index.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_sum.h"

namespace {

// Reports a clan number outside 0..CLAN_COUNT-1 to Debug_Assert and returns true, so each caller
// can return its own "nothing done" value in one test.
bool Clan_Bad(uint8_t clan, const char* what)
{
    if (clan < CLAN_COUNT) return false;
    Debug_Assert(what);
    return true;
}

bool Besieged(int16_t castle) { return g_Siro[castle].kakomi != 0; }

// The main castle is built up at its maximum level, any other castle above 80 % of it.
bool BuiltUp(uint8_t clan, int16_t castle)
{
    const Siro& s = g_Siro[castle];
    // The main castle counts as built up only at exactly levelMax. Any other castle uses integer
    // percent without division: with levelMax 10, level 9 gives 90 > 80 (built up), but level 8
    // gives 80 > 80 (not).
    if (castle == g_Daimyouke[clan].honjou) return s.level == s.levelMax;
    return 10 * static_cast<int>(s.level) > 8 * static_cast<int>(s.levelMax);
}

// Twice the castle's need of provisions: 200 x level + levy base + the soldiers of the clan's
// fit generals without patron now at the castle.
int64_t Need2_Get(uint8_t clan, int16_t castle)
{
    const Siro& s = g_Siro[castle];
    int64_t garrison = 0;
    for (int16_t b : Gunbi_AllAt_Get(castle)) {
        const Busho& r = g_Busho[b];
        if (Clan_Index(r.clan) == clan && r.yorioya == -1 && Busho_Fit_Test(b)) garrison += r.heishi;
    }
    // Doubling the need keeps it exact. For level 3, nouhei 500 and 1200 soldiers present, Need2
    // is 600 + 500 + 1200 = 2300, so the castle is supplied only from 1151 provisions up.
    return 200 * static_cast<int64_t>(s.level) + s.nouhei + garrison;
}

bool Supplied(uint8_t clan, int16_t castle)
{
    // Both this test and Siro_HyourouShort_Test are strict. At exactly 2 × hyourou == Need2 a
    // castle is neither supplied nor short, so Gunbi_FushinSiro_Next hands it out but the
    // provisions AI declines it.
    return 2 * static_cast<int64_t>(g_Siro[castle].hyourou) > Need2_Get(clan, castle);
}

// What the threat levels of one clan read: its friends and its enemy-camp leaders.
struct ThreatView {
    uint8_t clan;
    uint8_t allies[CLAN_COUNT];
    uint8_t leaders[CLAN_COUNT];
};

// Entries of the allies list at or above CLAN_COUNT are skipped, so only real clan numbers set a
// flag in the 0/1 allies table.
void ThreatView_Fill(ThreatView& v, uint8_t clan)
{
    v.clan = clan;
    uint8_t list[CLAN_COUNT];
    Daimyouke_Allies_List(clan, list);
    for (uint8_t& a : v.allies) a = 0;
    for (uint8_t c : list) {
        if (c < CLAN_COUNT) v.allies[c] = 1;
    }
    Daimyouke_EnemyLeaders_Mark(clan, v.leaders);
}

// The flag the first fitting rule gives the neighbour; -1 when no rule fits.
int Neighbour_Flag(const ThreatView& v, int16_t x, int16_t n)
{
    const Siro& s = g_Siro[n];
    const uint8_t lordClass = static_cast<uint8_t>(s.lordClass);
    const int owner = Clan_Index(s.ownerClan);
    const bool owned = !Clan_IsNone(s.ownerClan) && owner < CLAN_COUNT;
    // The rules are tried in this order and the first match wins. So the clan's own castle under a
    // LORDCLASS_SHUKUSHOU lord falls to the next rule and gives 1, not 0. When x is the clan's
    // main castle, any neighbour missing rules 0 to 4 gives 5.
    if (owner == v.clan && lordClass != LORDCLASS_SHUKUSHOU) return 0;
    if (lordClass == LORDCLASS_SHUKUSHOU) return 1;
    if (owned && v.allies[owner] != 0) return 2;
    if (lordClass == LORDCLASS_GOUZOKU || lordClass == LORDCLASS_CLAN_GROUP) return 3;
    if (owned && g_Daimyouke[v.clan].gaikou[owner].kind == KANKEI_NASHI) return 4;
    if (lordClass == LORDCLASS_HONGANJI || lordClass == LORDCLASS_SPECIAL || x == g_Daimyouke[v.clan].honjou) return 5;
    if (owned && v.leaders[owner] != 0) return 6;
    return -1;
}

int Threat_Of(const ThreatView& v, int16_t x)
{
    // The level starts at 0, so a -1 from Neighbour_Flag and invalid road links never lower it.
    // The result is the highest flag among the neighbours, 0 when none fits.
    int level = 0;
    for (const SiroLink& link : g_Siro[x].michi) {
        if (!Siro_IsValid(link.neighbour)) continue;
        const int flag = Neighbour_Flag(v, x, link.neighbour);
        if (flag > level) level = flag;
    }
    return level;
}

int8_t Steps_For(int threat, int16_t castle)
{
    // Threats 5 and 6 give 3 levels, 3 and 4 give 2, 1 and 2 give 1, and 0 gives none. The cap
    // keeps the work within levelMax: level 8 of 9 at threat 6 gets 1 level.
    int steps = threat >= 5 ? 3 : threat >= 3 ? 2 : threat >= 1 ? 1 : 0;
    const Siro& s = g_Siro[castle];
    if (s.level + steps > s.levelMax) steps = s.levelMax - s.level;
    return static_cast<int8_t>(steps);
}

// Fields the works and provisions AIs write into the work area, put back on every exit.
struct WorkSave {
    // The fields are captured at construction and written back by the destructor on every return
    // path, including the early returns when no executing general is found.
    int16_t free1350 = g_CommandWork.bushoListA[WORKLIST_FREE_FIRST];
    int16_t siroA0 = g_CommandWork.siroListA[0];
    int16_t targetChoice = g_CommandWork.targetChoice;
    ~WorkSave()
    {
        CommandWork& w = g_CommandWork;
        w.bushoListA[WORKLIST_FREE_FIRST] = free1350;
        w.siroListA[0] = siroA0;
        w.targetChoice = targetChoice;
        w.siroRowA = 0;
        w.bushoRow = 0;
    }
};

// Runs the executor when the cost of the amount fits the command money; after a miss the amount
// is lowered by `step` (to 0 at or below `floor`) up to `tries` times. 1 when it ran.
template <typename Cost, typename Exec>
int Fitted_Run(uint8_t clan, uint32_t amount, uint32_t step, uint32_t floor, int tries, Cost cost, Exec exec,
               int16_t kind)
{
    for (int attempt = 0;; ++attempt) {
        // The amount is clamped to the largest int32 before it goes into the list widget.
        g_ListWidget.amount = static_cast<int32_t>(amount > 0x7FFFFFFFu ? 0x7FFFFFFFu : amount);
        const uint32_t c = cost();
        if (c < g_Daimyouke[clan].commandMoney) {
            exec();
            CommandTally_Add(kind);
            GunbiAi_Budget_Charge(clan, c, 1);
            return 1;
        }
        // There are at most tries + 1 attempts. For works (amount 3, step 2, floor 2) a miss gives
        // 1, and a second miss gives 0 and stops. For provisions of 1000 the amounts run 800, 600,
        // 400, 200, then 0.
        if (attempt == tries) return 0;
        amount = amount <= floor ? 0u : amount - step;
        if (amount == 0) return 0;
    }
}

void Honganji_Works_Run()
{
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        // Only Honganji castles with teppouSeisan above 10 take part. A castle is skipped when its
        // lord is valid and fails Busho_NotTozama_Test.
        if (Clan_Index(s.ownerClan) != CLAN_HONGANJI || s.teppouSeisan <= 10) continue;
        if (Busho_IsValid(s.lord) && !Busho_NotTozama_Test(s.lord)) continue;
        // Below half of levelMax the level rises by 1. Below levelMax it rises by 0 or 1 at
        // random. Otherwise it is set to levelMax.
        if (s.level < s.levelMax / 2) {
            ++s.level;
        } else if (s.level < s.levelMax) {
            s.level = static_cast<uint8_t>(s.level + Rand_Mod(2));
        } else {
            s.level = s.levelMax;
        }
        const int64_t hundredfold = 100 * static_cast<int64_t>(s.levelMax);
        // A castle with levelMax 10 and 900 provisions is below 1000 and gains 2000. At or above
        // 100 × levelMax it gains 1000. Either way the total stops at 999999.
        Sat_S32_AddCap(s.hyourou, s.hyourou < hundredfold ? 2000 : 1000, 999999);
    }
}

}  // namespace

int Siro_Threat_Get(uint8_t clan, int16_t castle)
{
    if (Clan_Bad(clan, "普請の脅威度の大名家番号が不正です") || !Siro_IsValid(castle)) return 0;
    // A fresh view is built on every call, so Gunbi_FushinSteps_Get rebuilds the allies and
    // leaders tables each time.
    ThreatView v;
    ThreatView_Fill(v, clan);
    return Threat_Of(v, castle);
}

int Gunbi_FushinSiro_Rank(uint8_t clan, std::span<int16_t> out)
{
    // Unused places of out stay -1. The result is 0 for a bad clan or an empty castle list A, and
    // 1 otherwise, even when no castle has a threat above 0.
    for (int16_t& c : out) c = -1;
    if (Clan_Bad(clan, "普請の順位の大名家番号が不正です")) return 0;
    const CommandWork& w = g_CommandWork;
    const int count = std::clamp<int>(w.siroCountA, 0, CW_SIRO_MAX);
    if (count == 0) return 0;
    ThreatView v;
    ThreatView_Fill(v, clan);
    struct Ranked {
        int16_t castle;
        int threat;
        int32_t worth;
    };
    std::vector<Ranked> ranked;
    for (int i = 0; i < count; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c)) continue;
        const int threat = Threat_Of(v, c);
        if (threat > 0) ranked.push_back({c, threat, Siro_Value_Get(c)});
    }
    // The sort is stable, so castles equal in threat and worth keep the order of castle list A.
    // Castles without threat are left out entirely.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.threat != b.threat ? a.threat > b.threat : a.worth > b.worth;
    });
    for (size_t i = 0; i < ranked.size() && i < out.size(); ++i) out[i] = ranked[i].castle;
    return 1;
}

int8_t Gunbi_FushinSteps_Get(uint8_t clan, int16_t castle)
{
    if (Clan_Bad(clan, "普請の段数の大名家番号が不正です") || !Siro_IsValid(castle)) return 0;
    return Steps_For(Siro_Threat_Get(clan, castle), castle);
}

int16_t Gunbi_FushinSiro_Next(uint8_t clan, std::span<int16_t> list)
{
    if (Clan_Bad(clan, "普請の城の大名家番号が不正です")) return -1;
    // Besieged castles are struck from the caller's list first. The returned castle's slot is then
    // set to -1, so each call moves on. Castles both built up and supplied are passed over but
    // stay in place.
    for (int16_t& c : list) {
        if (Siro_IsValid(c) && Besieged(c)) c = -1;
    }
    Gunbi_Index_Scope scope;
    for (int16_t& c : list) {
        if (!Siro_IsValid(c)) continue;
        if (BuiltUp(clan, c) && Supplied(clan, c)) continue;
        const int16_t next = c;
        c = -1;
        return next;
    }
    return -1;
}

int Siro_HyourouShort_Test(uint8_t clan, int16_t castle)
{
    if (Clan_Bad(clan, "兵糧の大名家番号が不正です") || !Siro_IsValid(castle)) return 0;
    Gunbi_Index_Scope scope;
    return 2 * static_cast<int64_t>(g_Siro[castle].hyourou) < Need2_Get(clan, castle) ? 1 : 0;
}

int Gunbi_FushinAi_Run(uint8_t clan, int16_t castle)
{
    if (Clan_Bad(clan, "普請の大名家番号が不正です")) return 0;
    if (!Siro_IsValid(castle)) {
        Debug_Assert("普請の城番号が不正です");
        return 0;
    }
    const Siro& s = g_Siro[castle];
    const bool honjou = castle == g_Daimyouke[clan].honjou;
    // The main castle is refused only at levelMax. Other castles are refused once above 80 %, like
    // BuiltUp.
    if (honjou ? s.level >= s.levelMax : BuiltUp(clan, castle)) return 0;
    if (Besieged(castle)) return 0;
    WorkSave save;
    CommandWork& w = g_CommandWork;
    const int16_t general = Busho_SeijiExecutor_Find(clan, s.kuni);
    w.bushoListA[WORKLIST_FREE_FIRST] = general;
    if (general == -1) return 0;
    // A castle without threat gets amount 0 from Steps_For.
    const int8_t steps = Gunbi_FushinSteps_Get(clan, castle);
    w.targetChoice = castle;
    w.bushoRow = WORKLIST_FREE_FIRST;
    // A miss lowers the levels by 2: 3 becomes 1, fewer become none.
    return Fitted_Run(clan, steps > 0 ? static_cast<uint32_t>(steps) : 0u, 2, 2, 3, Gunbi_FushinCost_Get, Gunbi_Fushin_Exec,
                      COMMANDKIND_FUSHIN);
}

int Gunbi_HyourouAi_Run(uint8_t clan, int16_t castle)
{
    if (Clan_Bad(clan, "兵糧の大名家番号が不正です")) return 0;
    if (!Siro_IsValid(castle)) {
        Debug_Assert("兵糧の城番号が不正です");
        return 0;
    }
    if (Besieged(castle) || Siro_HyourouShort_Test(clan, castle) == 0) return 0;
    WorkSave save;
    CommandWork& w = g_CommandWork;
    const int16_t general = Busho_SeijiExecutor_Find(clan, g_Siro[castle].kuni);
    w.bushoListA[WORKLIST_FREE_FIRST] = general;
    if (general == -1) return 0;
    // The largest amount the general can add at the castle becomes the starting amount, lowered by
    // 200 after each miss.
    const int32_t most = Gunbi_HyourouMax_Get(general, castle);
    w.siroRowA = 0;
    w.siroListA[0] = castle;
    w.bushoRow = WORKLIST_FREE_FIRST;
    return Fitted_Run(clan, most > 0 ? static_cast<uint32_t>(most) : 0u, 200, 200, 10, Gunbi_HyourouCost_Get,
                      Gunbi_HyourouZouka_Exec, COMMANDKIND_HYOUROU);
}

void Gunbi_FushinHyourouAi_Run(uint8_t clan)
{
    if (Clan_Bad(clan, "普請と兵糧の大名家番号が不正です")) return;
    if (clan == CLAN_HONGANJI) {
        Honganji_Works_Run();
        return;
    }
    if (GunbiAi_Share_Get(clan) == 0) return;
    int16_t list[SIRO_COUNT];
    Gunbi_FushinSiro_Rank(clan, list);
    const int castles = g_CommandWork.siroCountA;
    // Works and provisions move no general: one index of the generals by castle serves the step.
    Gunbi_Index_Scope scope;
    int done = 0;
    for (int rounds = 0;;) {
        const int16_t c = Gunbi_FushinSiro_Next(clan, list);
        if (c == -1) break;
        // Because of the short-circuit, provisions are tried only when no works ran at the castle.
        // The share is tested before each AI because every charge lowers it.
        const bool counts = (GunbiAi_Share_Get(clan) != 0 && Gunbi_FushinAi_Run(clan, c) == 1) ||
                            (GunbiAi_Share_Get(clan) != 0 && Gunbi_HyourouAi_Run(clan, c) == 1);
        // The step ends after 3 castles where a command ran. It also ends once as many castles as
        // castle list A holds have been handed out, or when the list is used up.
        if (counts && ++done == 3) break;
        if (++rounds == castles) break;
    }
}
