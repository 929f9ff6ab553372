// The planning of every clan before the politics phase: thresholds and planning mode, ranks
// and relative strengths, alliance leaders, the three per-clan flags and the planning order
// on the first call; then one clan a frame, its name on the status line and its main
// castle's province lit on the map.
#include "ai/ai_prep.h"

#include <cstring>

#include "ai/ai.h"
#include "ai/ai_clan_lists.h"
#include "ai/ai_partner_calls.h"
#include "ai/ai_plan_calls.h"
#include "ai/ai_siro_sums.h"
#include "ai/ai_work_lists.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"
#include "turn/koushin.h"

namespace {

// The values of g_AppState.subStep for this step: the first call runs the global part and sets
// PREP_CLANS, and any other value is reported and ends the step with 1.
enum : uint8_t {
    PREP_GLOBAL = 0,  // the step's first call
    PREP_CLANS = 3,   // one clan a call
};

// The planning order from AiPrep_Order_Build, ended by CLAN_NONE, and the next position in it;
// both outlive the frame, so each call resumes where the last one stopped.
uint8_t s_Order[CLAN_COUNT];
uint8_t s_Index = 0;
// The target clans and target groups worked out once in AiPrep_Clan_Plan for the clan held in
// s_ApproachFor; the two getters below hand these back for that clan instead of working them out
// again.
uint8_t s_ApproachClans[CLAN_COUNT];
int16_t s_ApproachGroups[GROUP_COUNT];
uint8_t s_ApproachFor = CLAN_NONE;  // the clan the two lists were built for

// Runs before any call, so the order and clan list start as empty 255-ended lists and the group
// list as an empty -1-ended list.
struct ApproachLists_Init {
    ApproachLists_Init()
    {
        memset(s_Order, CLAN_NONE, sizeof s_Order);
        memset(s_ApproachClans, CLAN_NONE, sizeof s_ApproachClans);
        for (int16_t& g : s_ApproachGroups) g = -1;
    }
} s_Init;

// Membership in the list from LandlessClans_Get; the contains helper must give exactly 1.
bool Landless(uint8_t clan)
{
    const uint8_t* list = LandlessClans_Get();
    return List_U8_Contains(std::span<const uint8_t>(list, CLAN_COUNT), clan, CLAN_COUNT) == 1;
}

// A clan number in range whose record is not marked gone.
bool Exists(int clan) { return clan < CLAN_COUNT && g_Daimyouke[clan].gone != 1; }

// The friends of the clan that own a castle linked by road to one of its castles, ordered
// by relative strength (mode 1) or by total castle value (mode 2), strongest first.
int BorderFriends_Get(uint8_t clan, bool late, uint8_t* friends)
{
    // Starts from all the clan's allies, then keeps those among the neighbour clans of its castle
    // list before sorting.
    Daimyouke_Allies_List(clan, std::span<uint8_t>(friends, CLAN_COUNT));
    // Static so the castle-sized buffer is not placed on the stack; each call overwrites it.
    static int16_t castles[SIRO_COUNT];
    Daimyouke_SiroList_Get(clan, castles);
    uint8_t neighbours[CLAN_COUNT];
    Siro_List_NeighbourClans_Get(castles, neighbours);
    List_U8_Filter(std::span<uint8_t>(friends, CLAN_COUNT), neighbours, CLAN_COUNT, '!');
    if (late) {
        Daimyouke_List_SortByValue(std::span<uint8_t>(friends, CLAN_COUNT), 0);
    } else {
        Daimyouke_List_SortByScenarioValue(std::span<uint8_t>(friends, CLAN_COUNT), 0);
    }
    // The count before the end marker; 0 means no friend borders the clan.
    return List_U8_Count(std::span<const uint8_t>(friends, CLAN_COUNT), CLAN_COUNT);
}

// Mode 1: top > trunc(own x 5 x (70 + r) / 100). Mode 2: top x 100 > own x 3 x (70 + r),
// exactly.
int AllyDominance(uint8_t clan, bool late)
{
    if (!AiPrep_ClanArg_Check(clan)) return 0;
    uint8_t friends[CLAN_COUNT];
    // No bordering friend gives 0 before Rand_Mod is called, so no random number is used.
    if (BorderFriends_Get(clan, late, friends) == 0) return 0;
    // friends[0] is the strongest bordering friend; an out-of-range entry counts as strength 0.
    const int64_t top = friends[0] < CLAN_COUNT ? g_Daimyouke[friends[0]].relStrength : 0;
    const int64_t own = g_Daimyouke[clan].relStrength;
    const int64_t r = Rand_Mod(61);
    // Example with own 1000 and r 30: mode 2 needs top x 100 > 300000, so top above 3000; mode 1
    // needs top > 1000 x 5 x 100 / 100 = 5000.
    if (late) return top * 100 > own * 3 * (70 + r) ? 1 : 0;
    return top > own * 5 * (70 + r) / 100 ? 1 : 0;
}

}  // namespace

int AiPrep_ClanArg_Check(uint8_t clan)
{
    if (clan < CLAN_COUNT) return 1;
    Debug_Assert("思考準備の大名家番号が不正です");
    return 0;
}

// Hands back the cached list only while the clan asked for is the one last planned; once
// AiPrep_ApproachLists_Forget runs, or for any other clan, the list is built fresh.
void AiPrep_TargetClans_Get(uint8_t clan, std::span<uint8_t> list)
{
    if (clan != s_ApproachFor || clan == CLAN_NONE) {
        Gaikou_TargetClan_List(clan, list);
        return;
    }
    // Entries past CLAN_COUNT become CLAN_NONE, so a longer list stays 255-ended.
    for (size_t i = 0; i < list.size(); ++i) list[i] = i < CLAN_COUNT ? s_ApproachClans[i] : static_cast<uint8_t>(CLAN_NONE);
}

// The group version of the same cache, padded with -1 instead.
void AiPrep_TargetGroups_Get(uint8_t clan, std::span<int16_t> list)
{
    if (clan != s_ApproachFor || clan == CLAN_NONE) {
        Gouzoku_Target_List(clan, list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) list[i] = i < GROUP_COUNT ? s_ApproachGroups[i] : int16_t{-1};
}

// Only clears the owner mark: the arrays keep their data, but neither getter reads them again
// until a clan is planned.
void AiPrep_ApproachLists_Forget() { s_ApproachFor = CLAN_NONE; }

// Returns 0 while work remains. The first call only runs the global part and returns 0, so the
// first clan is planned on the next frame.
int Seiji_AiPrep_Step()
{
    if (g_AppState.subStep == PREP_GLOBAL) {
        // The order matters: the mode set here is read by AiPrep_Modes_Set; ranks and relative
        // strengths feed independence and the order; AiPrep_Order_Build reads the leader flags and
        // ranks set before it.
        AiPrep_Thresholds_Set();
        AiPrep_Strength_Rank();
        AiPrep_Leaders_Set();
        AiPrep_Modes_Set();
        AiPrep_Order_Build(s_Order);
        s_Index = 0;
        StatusLine_Text_Draw("政治フェイズ前の思考の準備中です");
        g_AppState.subStep = PREP_CLANS;
        return 0;
    }
    if (g_AppState.subStep != PREP_CLANS) {
        Debug_Assert("思考準備の処理段階が不正です");
        return 1;
    }
    // Done at the end of the array or at the 255 end marker.
    auto finished = [] { return s_Index >= CLAN_COUNT || s_Order[s_Index] == CLAN_NONE; };
    // Landless clans are passed over in the same frame with their castle plans cleared, so a frame
    // never ends on one.
    while (!finished() && Landless(s_Order[s_Index])) {
        AiPrep_CastlePlans_Clear(s_Order[s_Index]);
        ++s_Index;
    }
    // When only landless clans were left, the step ends without planning a clan this frame.
    if (finished()) return 1;
    const uint8_t clan = s_Order[s_Index];
    // A clan's planning moves no general and changes no soldiers.
    Siro_GarrisonCache_Begin();
    AiPrep_Clan_Plan(clan);
    Siro_GarrisonCache_End();
    ++s_Index;
    // After the last clan the step ends at once, without drawing its name or lighting the map.
    if (finished()) return 1;

    char name[ENTITY_NAME_BUFFER];
    Entity_Name_Copy(NAMEKIND_CLAN, clan, name);
    char text[64];
    // The status line and the map show the clan just planned.
    Text_Format(text, sizeof text, "%s家の思考の準備処理中です", name);
    StatusLine_Text_Draw(text);
    const int16_t honjou = g_Daimyouke[clan].honjou;
    if (Siro_IsValid(honjou)) Map_Highlight_One(Siro_Kuni_Get(honjou));
    return 0;
}

int AiPrep_Clan_Plan(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return 1;
    // The target lists are built before s_ApproachFor is set, so calls made while building them
    // still work from the world; every step after this line gets the cached lists for this clan.
    Daimyouke_WorkArea_Prepare(clan);
    // The planning changes no castle: each clan's reach is worked out once for both lists.
    Gaikou_ReachCache_Begin();
    Gaikou_TargetClan_List(clan, s_ApproachClans);
    Gouzoku_Target_List(clan, s_ApproachGroups);
    Gaikou_ReachCache_End();
    s_ApproachFor = clan;
    Daimyouke& d = g_Daimyouke[clan];
    // The Honganji gets a reset, a war-planning flag forced to 1, its own objectives and roles,
    // and skips valuation, partner and war planning and the budget.
    if (clan == CLAN_HONGANJI) {
        AiPrep_Plan_Reset(clan);
        d.warPlanFlag = 1;
        WarPlan_HonganjiObjectives_Set();
        AiPrep_Roles_Set(clan);
        return 1;
    }
    // The reset must come first because the steps after it fill the plan fields it empties.
    AiPrep_Plan_Reset(clan);
    AiPrep_Valuation_Run(clan);
    // The flag has to be final here: partner planning acts only on flag 0 and war planning only on
    // flag 1.
    Daimyouke_WarPlanFlag_Update(clan);
    if (g_SysData.noAllianceLeader[clan] == 0) Daimyouke_LeaderBreak_Plan(clan);
    AiPrep_Partners_Plan(clan);
    Ai_WarPlan_Run(clan);
    AiPrep_Roles_Set(clan);
    // The player's clan still gets its roles set but no budget plan.
    if (clan != g_AppState.playerClan) AiBudget_Plan(clan);
    return 1;
}

// ---- the global part ------------------------------------------------------------------------

void AiPrep_Thresholds_Set()
{
    // Rolled once, while aiPrepDone is 0. For example draws of 50 and 0 give thresholds of 1500000
    // and 5000000.
    if (g_AppState.aiPrepDone == 0) {
        g_SysData.planThreshold1 = static_cast<uint32_t>(100 + Rand_Mod(101)) * 10000u;
        g_SysData.planThreshold2 = static_cast<uint32_t>(500 + Rand_Mod(201)) * 10000u;
        g_AppState.aiPrepDone = 1;
    }
    const uint8_t mode = AiPrep_Mode_Get();
    // The mode only rises: once 2, it stays 2 even if every clan shrinks.
    if (mode > g_SysData.planMode) g_SysData.planMode = mode;
}

uint8_t AiPrep_Mode_Get()
{
    uint32_t largest = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Exists(c)) continue;
        const uint32_t y = static_cast<uint32_t>(Siro_Kokudaka_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c)));
        // The first clan strictly above the second threshold ends the search with 2; the first
        // threshold is met by equality, so a largest yield of exactly 1500000 against that
        // threshold gives 1.
        if (y > g_SysData.planThreshold2) return 2;
        if (y > largest) largest = y;
    }
    return largest >= g_SysData.planThreshold1 ? 1 : 0;
}

void AiPrep_Strength_Rank()
{
    // Ranks must come first: the relative strengths look up the clan of rank 0.
    Daimyouke_Rank_Set();
    Daimyouke_RelStrength_Set();
}

void Daimyouke_Rank_Set()
{
    uint8_t list[CLAN_COUNT];
    Daimyouke_List_Get(list);
    // Sorted strongest first, so the rank is the list position: the strongest clan gets 0, and
    // clans of equal value still get distinct ranks.
    Daimyouke_List_SortByValue(list, 0);
    for (int i = 0; i < CLAN_COUNT && list[i] != CLAN_NONE; ++i) {
        if (list[i] < CLAN_COUNT) g_Daimyouke[list[i]].strengthRank = static_cast<uint8_t>(i);
    }
}

// relStrength is the clan's castle value scaled so the strongest clan is 10000. For example, with
// a top of 400000, a clan worth 100000 gets 2500.
void Daimyouke_RelStrength_Set()
{
    // The strongest existing clan: the first of rank 0.
    int64_t top = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (Exists(c) && g_Daimyouke[c].strengthRank == 0) {
            top = Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c));
            break;
        }
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        int16_t& rel = g_Daimyouke[c].relStrength;
        // Without a strongest clan worth anything every clan counts as nothing.
        if (top <= 0) {
            rel = 0;
            continue;
        }
        const double v = Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c)) * (10000.0 / static_cast<double>(top));
        // Clamped to 0..10000 and truncated, so 2500.9 becomes 2500.
        const int32_t t = v >= 10000.0 ? 10000 : (v <= 0.0 ? 0 : static_cast<int32_t>(v));
        Sat_S16_SetMin(rel, t, 10000);
    }
}

// Runs for every clan number, gone or not. A clan with a KANKEI_MEISHU partner takes it as its
// leader; any other clan leads itself and gets noAllianceLeader 1.
void AiPrep_Leaders_Set()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const uint8_t leader = Daimyouke_KankeiPartner_Find(static_cast<uint8_t>(c), KANKEI_MEISHU);
        if (leader >= CLAN_COUNT) {
            g_SysData.noAllianceLeader[c] = 1;
            g_SysData.allianceLeader[c] = static_cast<uint8_t>(c);
        } else {
            g_SysData.noAllianceLeader[c] = 0;
            g_SysData.allianceLeader[c] = leader;
        }
    }
}

void AiPrep_Modes_Set()
{
    // Independence reads the enclosed flags set just before it and the planning mode.
    Daimyouke_WarPlanFlag_Init();
    Daimyouke_Enclosed_Set();
    Daimyouke_Independence_Set();
}

void Daimyouke_WarPlanFlag_Init()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Exists(c)) continue;
        // Flag 1 for the Honganji, for every clan once the mode is 1 or more, or for a clan with a
        // KANKEI_KOUSEN relation; otherwise 0.
        const bool war = c == CLAN_HONGANJI || g_SysData.planMode != 0 ||
                         Daimyouke_Kankei_Has(static_cast<uint8_t>(c), KANKEI_KOUSEN) == 1;
        g_Daimyouke[c].warPlanFlag = war ? 1 : 0;
    }
}

void Daimyouke_Enclosed_Set()
{
    static int16_t castles[SIRO_COUNT];
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Exists(c)) continue;
        uint8_t friends[CLAN_COUNT];
        Daimyouke_Allies_List(static_cast<uint8_t>(c), friends);
        // The clan is added to its own friends so roads between its own castles keep it enclosed.
        List_U8_AddUnique(friends, c, CLAN_COUNT);
        Daimyouke_SiroList_Get(static_cast<uint8_t>(c), castles);
        uint8_t enclosed = 1;
        // A clan stays enclosed only if every road from each of its castles leads to its own or a
        // friend's castle; an unowned neighbour breaks it. A clan with no castles stays 1.
        for (int i = 0; i < SIRO_COUNT && castles[i] != -1 && enclosed == 1; ++i) {
            for (const SiroLink& link : g_Siro[castles[i]].michi) {
                // -1 ends a castle's road list; invalid neighbour numbers are skipped.
                if (link.neighbour == -1) break;
                if (!Siro_IsValid(link.neighbour)) continue;
                const int owner = Clan_Index(g_Siro[link.neighbour].ownerClan);
                if (owner == CLAN_NONE || List_U8_Contains(friends, owner, CLAN_COUNT) == 0) {
                    enclosed = 0;
                    break;
                }
            }
        }
        g_Daimyouke[c].enclosed = enclosed;
    }
}

void Daimyouke_Independence_Set()
{
    const uint8_t mode = g_SysData.planMode;
    // The Honganji is set to 2 in every mode; no branch below changes a clan of mode 2.
    g_Daimyouke[CLAN_HONGANJI].partnerMode = 2;
    if (mode == 0) return;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Exists(c)) continue;
        Daimyouke& d = g_Daimyouke[c];
        const uint8_t clan = static_cast<uint8_t>(c);
        if (mode == 1) {
            if (d.partnerMode == 0) {
                // The dominance test draws afresh each planning, so a clan can move between modes
                // 0 and 1 from one planning to the next.
                if (d.enclosed == 1 && Daimyouke_AllyDominance_Test(clan)) d.partnerMode = 1;
            } else if (d.partnerMode == 1) {
                if (d.enclosed == 0 || !Daimyouke_AllyDominance_Test(clan)) d.partnerMode = 0;
            }
        } else {
            if (d.partnerMode == 0) {
                // When relStrength is above 100 the test is not run at all, so no random number is
                // drawn.
                if (d.relStrength > 100 || (d.enclosed == 1 && Daimyouke_AllyDominanceLate_Test(clan))) d.partnerMode = 1;
            } else if (d.partnerMode == 1) {
                // Here the test runs first, and draws whenever the clan is enclosed.
                const bool stays = (d.enclosed == 1 && Daimyouke_AllyDominanceLate_Test(clan)) || d.relStrength > 100;
                if (!stays) d.partnerMode = 0;
            }
        }
    }
}

int Daimyouke_AllyDominance_Test(uint8_t clan) { return AllyDominance(clan, false); }
int Daimyouke_AllyDominanceLate_Test(uint8_t clan) { return AllyDominance(clan, true); }

void AiPrep_Order_Build(std::span<uint8_t> order)
{
    // Filled with 255 first so the slots after the last clan end the list.
    List_U8_Fill(order, CLAN_NONE, static_cast<int32_t>(order.size()));
    uint8_t leaderless[CLAN_COUNT];
    uint8_t led[CLAN_COUNT];
    memset(leaderless, CLAN_NONE, sizeof leaderless);
    memset(led, CLAN_NONE, sizeof led);
    int a = 0, b = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Exists(c)) continue;
        if (g_SysData.noAllianceLeader[c] == 1) {
            leaderless[a++] = static_cast<uint8_t>(c);
        } else {
            led[b++] = static_cast<uint8_t>(c);
        }
    }
    Daimyouke_List_SortByRank(leaderless);
    Daimyouke_List_SortByRank(led);
    size_t at = 0;
    for (int i = 0; i < a && at < order.size(); ++i) order[at++] = leaderless[i];
    for (int i = 0; i < b && at < order.size(); ++i) order[at++] = led[i];
}

void Daimyouke_List_SortByRank(std::span<uint8_t> list)
{
    // The length is capped at CLAN_COUNT; entries out of range count as rank 255 and sink to the
    // end.
    const int32_t len = list.size() < static_cast<size_t>(CLAN_COUNT) ? static_cast<int32_t>(list.size()) : static_cast<int32_t>(CLAN_COUNT);
    const int n = List_U8_Count(list, len);
    auto rank = [](uint8_t c) { return c < CLAN_COUNT ? g_Daimyouke[c].strengthRank : 255; };
    // Swaps any later entry of lower rank forward, so rank 0 ends first.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (rank(list[i]) > rank(list[j])) Value_U8_Swap(list[i], list[j]);
        }
    }
}

// ---- one clan's sequence --------------------------------------------------------------------

void AiPrep_Plan_Reset(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // A target clan that has become landless sets the countdown to 0 before the subtraction below;
    // otherwise it drops by 1 each planning, for example from 3 to 2.
    if (!Clan_IsNone(d.hyoutekiClan) && Landless(static_cast<uint8_t>(Clan_Index(d.hyoutekiClan)))) {
        d.targetCountdown = 0;
    }
    Sat_U8_Sub(d.targetCountdown, 1);

    // Every per-plan list goes back to its empty marker (255 for clans, -1 for castles and groups,
    // KUNI_NONE for the objective province). hyoutekiClan and the target provinces are kept.
    memset(d.keepAllies, CLAN_NONE, sizeof d.keepAllies);
    memset(d.keepPacts, CLAN_NONE, sizeof d.keepPacts);
    memset(d.keepDependants, CLAN_NONE, sizeof d.keepDependants);
    memset(d.courtNearby, CLAN_NONE, sizeof d.courtNearby);
    d.courtStrongA = -1;
    d.courtStrongB = -1;
    for (int16_t& g : d.tozamaGroups) g = -1;
    for (int16_t& g : d.gouzokuGroups) g = -1;
    d.planClanA = -1;
    d.planClanB = -1;
    d.fixedGouzokuGroup = -1;
    d.objectiveKuni = KUNI_NONE;

    for (int16_t& s : d.mokuhyouJou) s = -1;
    for (int16_t& s : d.shuuketsuJou) s = -1;

    // A province entry with mark 255 and value -1 is unset.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        d.kuniJuuyou[p].mark = 255;
        d.kuniJuuyou[p].value = -1;
        d.hyoutekiKuni[p].mark = 255;
        d.hyoutekiKuni[p].value = -1;
        d.frontKuni[p] = 0;
    }

    for (int8_t& a : d.plannedActions) a = -1;
    // partnerClan and turnedAgainst start clear each planning; the leader break or the partner
    // planning may set them again.
    d.partnerClan = -1;
    d.turnedAgainst = 0;
    d.cpPlanned = 0;
}

void AiPrep_CastlePlans_Clear(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    for (int16_t& s : d.mokuhyouJou) s = -1;
    for (int16_t& s : d.shuuketsuJou) s = -1;
    for (int16_t& s : d.yasenCastles) s = -1;
    for (int16_t& s : d.munebetsuCastles) s = -1;
    for (int16_t& s : d.gunCastles) s = -1;
    // Unlike the reset, this also clears the levy, gun-making and new-main-castle fields, and
    // leaves every other plan field alone.
    d.newHonjou = -1;
}

void Daimyouke_WarPlanFlag_Update(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // This only ever raises the flag: each path sets 1 or leaves the value from
    // Daimyouke_WarPlanFlag_Init.
    if (g_SysData.planMode >= 1 || Daimyouke_Kankei_Has(clan, KANKEI_ANY_HOSTILE) == 1) {
        d.warPlanFlag = 1;
        return;
    }
    bool none = true;
    // Only the first four target entries are read; with none set the clan plans war.
    for (int k = 0; k < 4; ++k) none = none && static_cast<uint8_t>(d.targetKuni[k].kuni) == KUNI_NONE;
    if (none) {
        d.warPlanFlag = 1;
        return;
    }
    uint8_t open[KUNI_COUNT];
    Daimyouke_OpenKuni_List(clan, open);
    // A target province missing from the open list leaves the flag alone. For example, with
    // targets A and B and only A open, the function returns with the flag unchanged.
    for (const TargetKuniEntry& t : d.targetKuni) {
        const uint8_t p = static_cast<uint8_t>(t.kuni);
        if (p == KUNI_NONE) break;
        if (List_U8_Contains(open, p, KUNI_COUNT) == 0) return;
    }
    d.warPlanFlag = 1;
}

void Daimyouke_LeaderBreak_Plan(uint8_t clan)
{
    if (!AiPrep_ClanArg_Check(clan)) return;
    const uint8_t leader = g_SysData.allianceLeader[clan];
    // A clan that leads itself, or has no valid leader, is never turned.
    if (leader >= CLAN_COUNT || leader == clan) return;
    const Daimyouke& l = g_Daimyouke[leader];
    bool any = false;
    for (int b = 0; b < CLAN_COUNT && !any; ++b) {
        const int16_t ratio = l.campRatio[b];
        // A ratio of -1 is unset and skipped; only a camp below 70 that the clan borders allows
        // the break.
        if (ratio == -1 || ratio >= 70) continue;
        any = Daimyouke_Adjacent_Test(clan, static_cast<uint8_t>(b)) == 1;
    }
    if (!any) return;
    Daimyouke& d = g_Daimyouke[clan];
    // For example, betrayal 4 and a leader feeling of -60 toward the clan give 6 x 5 + 50 = 80, so
    // a draw below 80 turns the clan.
    const int chance = (10 - d.betrayal) * 5 + (l.gaikou[clan].kanjou <= -50 ? 50 : 0);
    if (Rand_Mod(100) >= chance) return;
    // The leader becomes both partner and target, and the objective slots get its border castles;
    // the partner planning runs after this.
    d.partnerClan = static_cast<int8_t>(leader);
    d.hyoutekiClan = static_cast<int8_t>(leader);
    d.turnedAgainst = 1;
    Ai_PartnerObjectives_Set(clan, leader);
}
