// The 外交共通 family (commands 1..34): verbs, costs, the executor, the clans a clan may
// approach, the availability of each command, the list codes of its pickers and its menu.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

// Clans the acting clan may approach, 255-terminated. It is rebuilt when the menu opens with no
// header lit. Gaikou_GroupClan_List offers only clans found here, so the menu must be opened
// before any picker.
uint8_t g_GaikouTargetClans[102];

namespace {

// The module lists between list requests of one command.
uint8_t s_targets[CLAN_COUNT + 1];
// Also written by the availability tests, so list code 0 gathers the envoys again.
int16_t s_envoys[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];
// Castles of the picked province for list code 11, at most 30.
int16_t s_castleSub[30];
int16_t s_generalSub[BUSHO_COUNT];
uint8_t s_kuni[KUNI_COUNT];

// Castles owned per clan, for the landless test.
void Castle_Counts(uint16_t* counts)
{
    // counts must hold CLAN_COUNT entries. Castles whose owner is outside the table are not
    // counted.
    std::memset(counts, 0, sizeof(uint16_t) * CLAN_COUNT);
    for (const Siro& s : g_Siro) {
        const uint8_t o = static_cast<uint8_t>(s.ownerClan);
        if (o < CLAN_COUNT) ++counts[o];
    }
}

// Maps a command id to the verb it shares with other ids, e.g. 8 and 14 both give VERB_SHISHA. An
// id with no shared verb, such as 1, 25 or 28, comes back unchanged.
uint8_t Fold(uint8_t id)
{
    Gaikou_Verb_Get(&id);
    return id;
}


// Adds the clan at the first 255 unless it is already listed. On a full list nothing is added.
void Append(std::span<uint8_t> list, uint8_t clan)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == clan) return;
        if (list[i] == 255) {
            list[i] = clan;
            return;
        }
    }
}

// The per-target test against lists of envoys.
uint8_t TargetEnvoy_Exists(uint8_t a, std::span<const uint8_t> clans, std::span<const int16_t> envoys, uint8_t id)
{
    // Gaikou_Target_Allowed writes the chosen clan and the costs into the work area, so these stay
    // set to the last clan tested.
    for (uint8_t c : clans) {
        if (c == 255) break;
        if (!Gaikou_Target_Allowed(a, c, id)) continue;
        for (int16_t e : envoys) {
            if (e == -1) break;
            if (Gaikou_Shisha_Reach_Test(c, e)) return 1;
        }
    }
    return 0;
}

// The same search without the command's own conditions: any listed clan that any envoy can reach.
uint8_t ReachableTarget_Exists(std::span<const uint8_t> clans, std::span<const int16_t> envoys)
{
    for (uint8_t c : clans) {
        if (c == 255) break;
        for (int16_t e : envoys) {
            if (e == -1) break;
            if (Gaikou_Shisha_Reach_Test(c, e)) return 1;
        }
    }
    return 0;
}

uint8_t CpOk(uint8_t a, uint8_t id)
{
    // The cost depends on the currently chosen clan. cpCost and the widget amount stay set after
    // the test.
    Gaikou_Cost_Set(id);
    return Cp(a) >= g_CommandWork.cpCost ? 1 : 0;
}

// Reads the amount the last Gaikou_Cost_Set left. Every command here that needs money also needs
// CP, and the CP test runs first, so the amount belongs to this command.
uint8_t MoneyOk(uint8_t a) { return Funds(a) >= static_cast<uint32_t>(g_ListWidget.amount) ? 1 : 0; }

// The conditions of one command, in the order the availability table gives them.
enum : uint8_t { NEED_NO_LEADER = 1, NEED_CP = 2, NEED_MONEY = 4, NEED_PER_TARGET = 8, NEED_REACH_ONLY = 16 };

// Checks in order: no 盟主 when asked for, CP, money, a non-empty target group of the command's kind
// and at least one envoy. It then wants either any reachable target, or a target that passes
// Gaikou_Target_Allowed for testId and is reached by an envoy.
uint8_t Available_By(uint8_t id, uint8_t kind, uint8_t needs, uint8_t testId)
{
    const uint8_t a = Gaikou_Actor();
    if ((needs & NEED_NO_LEADER) && Gaikou_Meishu(a) != CLAN_NONE) return 0;
    if ((needs & NEED_CP) && !CpOk(a, id)) return 0;
    if ((needs & NEED_MONEY) && !MoneyOk(a)) return 0;
    uint8_t group[CLAN_COUNT + 1];
    Gaikou_GroupClan_List(a, group, kind);
    if (group[0] == 255) return 0;
    Gaikou_Shisha_Candidates(a, s_envoys);
    if (s_envoys[0] == -1) return 0;
    if (needs & NEED_REACH_ONLY) return ReachableTarget_Exists(group, s_envoys);
    return TargetEnvoy_Exists(a, group, s_envoys, testId);
}

}  // namespace

// Ids of different groups that share an effect fold into one verb of 100 and up. Costs, conditions
// and effects then switch on the verb alone.
void Gaikou_Verb_Get(uint8_t* id)
{
    switch (*id) {
    case 3: case 8: case 14: case 19: case 22: case 26: case 30: case 33: *id = VERB_SHISHA; break;
    case 4: case 9: case 15: case 20: case 23: case 27: case 31: *id = VERB_KONIN; break;
    case 13: case 18: *id = VERB_DOUMEI_KAISHOU; break;
    case 6: case 11: case 16: *id = VERB_JUUZOKU_YOUKYUU; break;
    case 7: case 12: case 17: *id = VERB_HIJUUZOKU; break;
    case 24: case 29: case 32: *id = VERB_JUUZOKU_KAISHOU; break;
    default: break;
    }
}

// Gives the group of an id by range: 1..2, 3..7, 8..13, 14..18, 19..21, 22..25, 26..29, 30..32,
// and 33 on as KIND_LED, matching kGroupFirst and kGroupCount. Id 0 falls in the first group.
uint8_t Gaikou_CommandKind_Get(uint8_t id)
{
    if (id <= 2) return KIND_KOUSEN;
    if (id <= 7) return KIND_NASHI;
    if (id <= 13) return KIND_FUSEN;
    if (id <= 18) return KIND_GUNJI;
    if (id <= 21) return KIND_MEISHU;
    if (id <= 25) return KIND_JUUZOKU;
    if (id <= 29) return KIND_SHINJUU;
    if (id <= 32) return KIND_SHUSUJI;
    return KIND_LED;
}

// Leaves the CP in cpCost and the money in the widget amount for the command on the chosen clan,
// read as clan 0 when none is chosen. Money scales the small or large table values of both clans'
// levels. With small values 30 and 20, VERB_SHISHA costs 50 and 1 CP, or 280 toward CLAN_HONGANJI.
// An unlisted verb costs nothing.
void Gaikou_Cost_Set(uint8_t id)
{
    CommandWork& w = g_CommandWork;
    const uint8_t a = Gaikou_Actor();
    uint8_t b = w.clanChoice;
    if (b >= CLAN_COUNT) b = 0;
    w.cpCost = 0;
    g_ListWidget.amount = 0;
    const uint8_t verb = Fold(id);
    const int64_t sa = kStatusCostSmall[Gaikou_Level(a)], sb = kStatusCostSmall[Gaikou_Level(b)];
    const int64_t la = kStatusCostLarge[Gaikou_Level(a)], lb = kStatusCostLarge[Gaikou_Level(b)];
    int64_t money = 0;
    int32_t cp = 0;
    switch (verb) {
    case 1: money = 2 * (sa + sb); cp = 2; break;
    case 2: {
        // Money and CP both scale with the count: a count of 3 costs 3 × (sa + sb) and 3 CP.
        const uint8_t n = Gaikou_SouwabokuCount_Get(a, b);
        money = n * (sa + sb);
        cp = n;
        break;
    }
    case VERB_SHISHA:
    case VERB_KONIN: money = sa + (b == CLAN_HONGANJI ? 250 : sb); cp = 1; break;
    case 5: money = 3 * (la + lb); cp = 2; break;
    case VERB_JUUZOKU_YOUKYUU: money = la + lb; cp = 3; break;
    case VERB_HIJUUZOKU: money = 2 * (la + lb); cp = 2; break;
    case 10: money = 4 * (la + lb); cp = 3; break;
    case VERB_DOUMEI_KAISHOU:
    case 21: money = 0; cp = 1; break;
    case VERB_JUUZOKU_KAISHOU: money = 10; cp = 2; break;
    case 25: money = 3 * (la + lb); cp = 3; break;
    case 28: money = 0; cp = 5; break;
    case 34: {
        // After a successful effect the actor leads the target; its former 盟主 waits in
        // the chosen-province byte.
        const uint8_t c = Gaikou_Meishu(b) == a ? w.choiceByte : Gaikou_Meishu(b);
        money = (c >= CLAN_COUNT) ? 0 : la + lb + kStatusCostLarge[Gaikou_Level(c)];
        cp = 3;
        break;
    }
    default: break;
    }
    // Money summed in 64 bits is narrowed to the widget's 32-bit amount.
    w.cpCost = static_cast<int16_t>(cp);
    g_ListWidget.amount = static_cast<int32_t>(money);
}

uint8_t Gaikou_Effect_Apply(uint8_t id)
{
    // Dispatches on the folded verb. A number with no case changes nothing and returns 0.
    switch (Fold(id)) {
    case 1: Gaikou_Wagi_Apply(); break;
    case 2: Gaikou_Souwaboku_Apply(); break;
    case VERB_SHISHA: Gaikou_Shisha_Apply(0); break;
    case VERB_KONIN: Gaikou_Konin_Apply(); break;
    case 5: Gaikou_FusenDoumei_Apply(); break;
    case VERB_JUUZOKU_YOUKYUU: Gaikou_JuuzokuYoukyuu_Apply(); break;
    case VERB_HIJUUZOKU: Gaikou_HiJuuzoku_Apply(); break;
    case 10: Gaikou_GunjiDoumei_Apply(); break;
    case VERB_DOUMEI_KAISHOU: Gaikou_DoumeiKaishou_Apply(); break;
    case 21: Gaikou_Dokuritsu_Apply(); break;
    case VERB_JUUZOKU_KAISHOU: Gaikou_JuuzokuKaishou_Apply(); break;
    case 25: Gaikou_ShinjuuYoukyuu_Apply(); break;
    case 28: Gaikou_Kunigae_Apply(); break;
    case 34: Gaikou_MeishuHenkou_Apply(); break;
    default: return 0;
    }
    return 1;
}

void Gaikou_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    // The effect runs before the cost is set, so the cost reflects the state after the effect,
    // which command 34 relies on. The target is then flagged as approached, which drops it from
    // later target lists.
    Gaikou_Effect_Apply(id);
    Gaikou_Cost_Set(id);
    Gaikou_Cost_Pay(actor);
    const int16_t envoy = Gaikou_Envoy_Get();
    Gaikou_Envoy_Mark(envoy);
    if (g_CommandWork.clanChoice < CLAN_COUNT) g_Daimyouke[g_CommandWork.clanChoice].approached = 1;
    Gaikou_Shisha_Gain(envoy);
}

// ---- target clans -------------------------------------------------------------------
namespace {
// Per clan, in one pass over the castles: near, it owns a castle in a province clan x owns a
// castle in or next to; road, one of x's castles has a road link to a castle of it; region, it
// owns a castle in a region where x owns one.
struct NeighbourMarks {
    // Each array is indexed by clan and holds 1 where the mark applies.
    uint8_t near[CLAN_COUNT], road[CLAN_COUNT], region[CLAN_COUNT];
};

// Recomputes all three marks for clan x from scratch. x's province reach is taken once, inside its
// own cache scope. One pass over x's castles marks its regions (low four bits of chihouB, 16
// slots) and the owners of road-linked castles. A pass over all castles then marks near and
// same-region owners. x can mark itself.
void Neighbours_Mark(uint8_t x, NeighbourMarks& m)
{
    std::memset(&m, 0, sizeof m);
    uint8_t reach[KUNI_COUNT];
    Gaikou_ReachCache_Begin();
    for (uint8_t q = 0; q < KUNI_COUNT; ++q) reach[q] = Daimyouke_KuniReach_Test(x, q);
    Gaikou_ReachCache_End();
    uint8_t regions[16] = {};
    for (const Siro& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) != x) continue;
        if (s.kuni < KUNI_COUNT) regions[g_Kuni[s.kuni].chihouB & 15] = 1;
        for (const SiroLink& l : s.michi) {
            if (l.neighbour == -1) break;
            if (!Siro_IsValid(l.neighbour)) continue;
            const uint8_t o = static_cast<uint8_t>(g_Siro[l.neighbour].ownerClan);
            if (o < CLAN_COUNT) m.road[o] = 1;
        }
    }
    for (const Siro& s : g_Siro) {
        const uint8_t o = static_cast<uint8_t>(s.ownerClan);
        if (o >= CLAN_COUNT || s.kuni >= KUNI_COUNT) continue;
        if (reach[s.kuni]) m.near[o] = 1;
        if (regions[g_Kuni[s.kuni].chihouB & 15]) m.region[o] = 1;
    }
}
}  // namespace

uint8_t Gaikou_Neighbour_Test(uint8_t x, uint8_t y)
{
    // Each call runs a full Neighbours_Mark to get one answer.
    if (x >= CLAN_COUNT || y >= CLAN_COUNT) return 0;
    NeighbourMarks m;
    Neighbours_Mark(x, m);
    return m.near[y];
}

uint8_t Gaikou_RoadNeighbour_Test(uint8_t x, uint8_t y)
{
    if (x >= CLAN_COUNT || y >= CLAN_COUNT) return 0;
    NeighbourMarks m;
    Neighbours_Mark(x, m);
    return m.road[y];
}

// At level 3 and up, every clan that exists and owns a castle is listed. Below that, the list
// takes clans whose entry kind is KIND_GUNJI to KIND_SHUSUJI, then near clans, road-linked clans
// from level 1 and same-region clans from level 2. Finally the actor and any clan already
// approached are removed in place.
void Gaikou_TargetClan_List(uint8_t a, std::span<uint8_t> out)
{
    List_U8_Fill(out, 255, static_cast<int32_t>(out.size()));
    if (a >= CLAN_COUNT) return;
    uint16_t counts[CLAN_COUNT];
    Castle_Counts(counts);
    auto usable = [&](uint8_t j) { return Gaikou_Clan_Exists(j) && counts[j] > 0; };
    const uint8_t level = g_Daimyouke[a].level;
    NeighbourMarks marks;
    Neighbours_Mark(a, marks);
    if (level >= 3) {
        for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
            if (usable(j)) Append(out, j);
        }
    } else {
        for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
            const uint8_t k = g_Daimyouke[a].gaikou[j].kind;
            if (usable(j) && k >= KIND_GUNJI && k <= KIND_SHUSUJI) Append(out, j);
        }
        for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
            if (!usable(j) || j == a) continue;
            if (marks.near[j] || (level >= 1 && marks.road[j]) || (level >= 2 && marks.region[j])) {
                Append(out, j);
            }
        }
    }
    size_t n = 0;
    for (size_t i = 0; i < out.size() && out[i] != 255; ++i) {
        const uint8_t j = out[i];
        if (j != a && g_Daimyouke[j].approached != 1) out[n++] = j;
    }
    for (size_t i = n; i < out.size(); ++i) out[i] = 255;
}

void Gaikou_GroupClan_List(uint8_t a, std::span<uint8_t> out, uint8_t k)
{
    // Lists clans below CLAN_SHOGUNATE, other than the actor, that are in g_GaikouTargetClans and
    // fit k. For KIND_LED that means a clan with a 盟主 and no relation. For any other kind the
    // entry must equal k, and kinds below KIND_MEISHU also need the clan to have no 盟主.
    List_U8_Fill(out, 255, static_cast<int32_t>(out.size()));
    if (a >= CLAN_COUNT) return;
    size_t n = 0;
    for (uint8_t j = 0; j < CLAN_SHOGUNATE && n < out.size(); ++j) {
        if (!Gaikou_Clan_Exists(j)) continue;
        const uint8_t kind = g_Daimyouke[a].gaikou[j].kind;
        const bool led = Gaikou_Meishu(j) != CLAN_NONE;
        bool take = false;
        if (k == KIND_LED) take = led && kind == KIND_NASHI && j != a;
        else if (kind == k && j != a) take = k >= KIND_MEISHU || !led;
        if (!take) continue;
        if (!List_U8_Contains(g_GaikouTargetClans, j, CLAN_COUNT)) continue;
        out[n++] = j;
    }
}

// Sets the chosen clan to c and its costs as a side effect, then checks money and the verb's own
// rule. For 25 the actor's value must be over 5 times the target's in integer division: 600
// against 100 gives 6 and passes, 599 gives 5 and fails. For 34 the target needs a 盟主 and a road
// link, and the actor must outvalue that 盟主.
uint8_t Gaikou_Target_Allowed(uint8_t a, uint8_t c, uint8_t id)
{
    g_CommandWork.clanChoice = c;
    Gaikou_Cost_Set(id);
    if (Funds(a) < static_cast<uint32_t>(g_ListWidget.amount)) return 0;
    switch (Fold(id)) {
    case 2:
        return (Daimyouke_Kankei_Has(a, KIND_GUNJI) || Daimyouke_Kankei_Has(c, KIND_GUNJI)) &&
               Cp(a) >= g_CommandWork.cpCost;
    case 25: {
        const uint32_t vc = std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, c), 1);
        return Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, a) / vc > 5;
    }
    case 34: {
        if (!Gaikou_RoadNeighbour_Test(a, c)) return 0;
        const uint8_t m = Gaikou_Meishu(c);
        if (m == CLAN_NONE) return 0;
        return std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN, a), 1) >
               std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN, m), 1);
    }
    case VERB_KONIN: return Gaikou_Entry(a, c).konin == 0;
    case VERB_JUUZOKU_YOUKYUU: return !Daimyouke_Subordination_Test(c) && Gaikou_RoadNeighbour_Test(a, c);
    case VERB_HIJUUZOKU: {
        if (!Gaikou_RoadNeighbour_Test(a, c)) return 0;
        const uint8_t m = Gaikou_Meishu(a);
        if (m == CLAN_NONE) return 1;
        const uint8_t k = Gaikou_Entry(m, c).kind;
        return (k == KIND_FUSEN || k == KIND_GUNJI) ? 0 : 1;
    }
    default: return 1;
    }
}

uint8_t Gaikou_Command_Available(uint8_t id)
{
    // All tests run inside one reach cache scope. Command 28 needs CP, a KIND_SHINJUU group and an
    // envoy, then a movable vassal. The others go through Available_By with their own conditions.
    Gaikou_ReachCache_Begin();
    uint8_t answer = 0;
    const uint8_t kind = Gaikou_CommandKind_Get(id);
    const uint8_t verb = Fold(id);
    switch (verb) {
    case 1: answer = Available_By(id, kind, NEED_NO_LEADER | NEED_CP, 1); break;
    case 2: answer = Available_By(id, kind, NEED_NO_LEADER, 2); break;
    case 5: answer = Available_By(id, kind, NEED_NO_LEADER | NEED_CP, 5); break;
    case 10: answer = Available_By(id, kind, NEED_NO_LEADER | NEED_CP, 10); break;
    case 21: answer = Available_By(id, kind, NEED_CP | NEED_MONEY | NEED_REACH_ONLY, 21); break;
    case 25: answer = Available_By(id, kind, NEED_CP, 25); break;
    case 28: {
        const uint8_t a = Gaikou_Actor();
        if (!CpOk(a, id)) break;
        uint8_t group[CLAN_COUNT + 1];
        Gaikou_GroupClan_List(a, group, KIND_SHINJUU);
        if (group[0] == 255) break;
        Gaikou_Shisha_Candidates(a, s_envoys);
        if (s_envoys[0] == -1) break;
        answer = Gaikou_KunigaeTarget_Exists(a, group, s_envoys);
        break;
    }
    case 34: answer = Available_By(id, kind, NEED_NO_LEADER | NEED_CP, 34); break;
    case VERB_SHISHA: answer = Available_By(id, kind, NEED_CP, VERB_SHISHA); break;
    case VERB_KONIN: answer = Available_By(id, kind, NEED_CP, VERB_KONIN); break;
    case VERB_DOUMEI_KAISHOU: answer = Available_By(id, kind, NEED_CP | NEED_MONEY | NEED_REACH_ONLY, verb); break;
    case VERB_JUUZOKU_YOUKYUU: answer = Available_By(id, kind, NEED_NO_LEADER | NEED_CP, verb); break;
    case VERB_HIJUUZOKU: answer = Available_By(id, kind, NEED_CP, verb); break;
    case VERB_JUUZOKU_KAISHOU: answer = Available_By(id, kind, NEED_CP | NEED_MONEY | NEED_REACH_ONLY, verb); break;
    default: answer = 0; break;  // an unknown id is not available
    }
    Gaikou_ReachCache_End();
    return answer;
}

uint8_t Gaikou_TargetGroup_Test(uint8_t item)
{
    // Items 9 to 16 are group headers for the eight kinds in kKinds. A header is open when the
    // actor holds that kind toward another clan. Item 17 and 255 always pass.
    if (item == 17 || item == 255) return 1;
    if (item < 9 || item > 16) return 0;
    static const uint8_t kKinds[8] = {KIND_KOUSEN, KIND_NASHI, KIND_FUSEN, KIND_GUNJI,
                                      KIND_MEISHU, KIND_JUUZOKU, KIND_SHINJUU, KIND_SHUSUJI};
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j != a && g_Daimyouke[a].gaikou[j].kind == kKinds[item - 9]) return 1;
    }
    return 0;
}

namespace {
// For each header item 9..17, its first command id and its number of ids: 1–2, 3–7, 8–13, 14–18,
// 19–21, 22–25, 26–29, 30–32 and 33–34.
const uint8_t kGroupFirst[9] = {1, 3, 8, 14, 19, 22, 26, 30, 33};
const uint8_t kGroupCount[9] = {2, 5, 6, 5, 3, 4, 4, 3, 2};

// Fills the submenu slots from 19 on, one per command of the group. Each is greyed unless the
// group is open and the command is available.
void GroupItems_Evaluate(uint8_t item)
{
    const uint8_t g = static_cast<uint8_t>(item - 9);
    const bool held = Gaikou_TargetGroup_Test(item);
    for (uint8_t v = 0; v < kGroupCount[g]; ++v) {
        const uint8_t id = static_cast<uint8_t>(kGroupFirst[g] + v);
        const uint8_t pos = static_cast<uint8_t>(19 + v);
        g_CommandMenu.itemState[pos] = (held && Gaikou_Command_Available(id)) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
}

// A header is greyed unless its group is open and at least one of its commands is available. The
// search stops at the first available one.
void GroupMenu_Evaluate()
{
    for (uint8_t item = 9; item <= 17; ++item) {
        const uint8_t g = static_cast<uint8_t>(item - 9);
        bool any = false;
        if (Gaikou_TargetGroup_Test(item)) {
            for (uint8_t v = 0; v < kGroupCount[g] && !any; ++v) any = Gaikou_Command_Available(static_cast<uint8_t>(kGroupFirst[g] + v));
        }
        g_CommandMenu.itemState[item] = any ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
}
}  // namespace

// Gives the submenu position of an id under a header. For example, item 11 starts at id 8, so id
// 10 sits at 21.
uint8_t Gaikou_MenuItem_Get(uint8_t item, uint8_t id)
{
    if (item < 9 || item > 17) return MENU_NO_ITEM;
    return static_cast<uint8_t>(19 + id - kGroupFirst[item - 9]);
}

void Gaikou_Menu_Open()
{
    // With a header lit, only its submenu is evaluated. Otherwise the target clans are rebuilt
    // first, since every header's availability reads them.
    uint8_t open = 255;
    for (uint8_t item = 9; item <= 17 && open == 255; ++item) {
        if (g_CommandMenu.itemState[item] == MENU_ITEM_LIT) open = item;
    }
    Gaikou_ReachCache_Begin();
    if (open != 255) {
        GroupItems_Evaluate(open);
    } else {
        Gaikou_TargetClan_List(Gaikou_Actor(), g_GaikouTargetClans);
        GroupMenu_Evaluate();
    }
    Gaikou_ReachCache_End();
}

void Gaikou_List_Build(uint8_t code)
{
    // The transfer command has its own pickers and lists.
    if (g_AppState.subStep == GAIKOU_KUNIGAE) {
        Gaikou_KunigaeList_Build(code);
        return;
    }
    Gaikou_ListCode_Fill(code);
}

// The list codes: 0 the command's targets, filtered by its conditions and by reach, with their
// home provinces; 1 those in the picked province; 10 the castles Siro_List_FromBusho gives for the
// envoys reaching the chosen clan, then their provinces; 11 the castles of a province; 12 the
// envoys at the picked castle.
void Gaikou_ListCode_Fill(uint8_t code)
{
    CommandWork& w = g_CommandWork;
    const uint8_t a = Gaikou_Actor();
    const uint8_t id = g_AppState.subStep;
    Gaikou_ReachCache_Begin();
    switch (code) {
    case 0:
        Gaikou_GroupClan_List(a, s_targets, Gaikou_CommandKind_Get(id));
        {
            // Remove in place the targets that fail the command's own conditions.
            size_t n = 0;
            const uint8_t verb = Fold(id);
            // Gaikou_Target_Allowed changes the chosen clan on each call.
            for (size_t i = 0; i < CLAN_COUNT && s_targets[i] != 255; ++i) {
                if (Gaikou_Target_Allowed(a, s_targets[i], verb)) s_targets[n++] = s_targets[i];
            }
            // Clears through the extra last slot of s_targets.
            for (size_t i = n; i <= CLAN_COUNT; ++i) s_targets[i] = 255;
        }
        Gaikou_Shisha_Candidates(a, s_envoys);
        Daimyouke_List_FilterByReach(s_targets, s_envoys);
        Daimyouke_HonjouKuni_List(s_targets, s_kuni);
        Gaikou_KuniList_Load(s_kuni, 0);
        break;
    case 1:
        // This filters s_targets in place, so a later province pick sees only the clans left by
        // the previous one.
        Daimyouke_List_FilterByKuni(s_targets, w.choiceByte);
        Gaikou_KuniList_Load(s_targets, 0);
        break;
    case 10:
        Gaikou_Shisha_FilterByReach(w.clanChoice, s_envoys);
        Siro_List_FromBusho(s_envoys, s_castles);
        Kuni_List_FromSiro(s_castles, s_kuni);
        Gaikou_KuniList_Load(s_kuni, 0);
        break;
    case 11:
        List_S16_Fill(s_castleSub, -1, 30);
        Siro_List_FilterByKuniCount(s_castles, w.choiceByte, s_castleSub);
        Gaikou_SiroList_Load(s_castleSub);
        break;
    case 12: {
        // The row is bounded by the work list's size rather than by its count.
        const int16_t castle = (w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX) ? w.siroListA[w.siroRowA] : -1;
        List_S16_Fill(s_generalSub, -1, BUSHO_COUNT);
        Busho_List_FilterBySiro(s_envoys, castle, s_generalSub);
        Gaikou_BushoList_Load(s_generalSub, 2);
        break;
    }
    default: break;
    }
    Gaikou_ReachCache_End();
}
