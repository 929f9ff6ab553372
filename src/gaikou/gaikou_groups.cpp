// The 豪族 family (commands 35..38: peace, envoy, making an outside vassal, change of sides)
// and the 外様 family (39..41: envoy, making hereditary, expulsion), both aimed at general
// groups through their clan-relation slots.
#include <algorithm>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// These lists are shared across calls: code 0 fills s_groups, s_envoys and s_kuni, and codes 10 to
// 12 narrow s_envoys into s_castles, s_castleSub and s_generalSub. Each later code reads what an
// earlier call left, so the codes have to run in that order. Every list ends at its first -1.
int16_t s_groups[GROUP_COUNT];
int16_t s_envoys[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];
int16_t s_castleSub[30];
int16_t s_generalSub[BUSHO_COUNT];
uint8_t s_kuni[KUNI_COUNT];

// Gives the group's kankei index for the clan, or 255 when the group is not valid. Any lookup
// result of 8 or more also gives 255, so callers only need to test for 255.
uint8_t Slot_Of(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group)) return 255;
    const uint8_t s = BushoGroup_ClanRelation_Find(g_BushoGroup[group].kankei, clan);
    return s < 8 ? s : 255;
}


// Persuasion P of the actor with the envoy (the same terms as E).
int32_t Persuasion(uint8_t a, int16_t e) { return Gaikou_Persuasion_Get(a, e); }

// Returns 1 at the first group and envoy pair that passes the reach test. Both loops stop at their
// first -1, so an empty list on either side gives 0.
uint8_t Pair_Exists(std::span<const int16_t> groups, std::span<const int16_t> envoys)
{
    for (int16_t g : groups) {
        if (g == -1) break;
        for (int16_t e : envoys) {
            if (e == -1) break;
            if (Gaikou_Shisha_GroupReach_Test(g, e)) return 1;
        }
    }
    return 0;
}

// Compacts the live part of the list in place and keeps the order. For example, [3,7,9,-1] with
// only 7 kept becomes [7,-1,-1,-1], so the list still ends at a -1.
void Keep_If(std::span<int16_t> list, auto pred)
{
    size_t n = 0;
    for (size_t i = 0; i < list.size() && list[i] != -1; ++i) {
        if (pred(list[i])) list[n++] = list[i];
    }
    // Clears the now stale tail up to the old terminator. Entries past n are leftovers from the
    // list before compacting.
    for (size_t i = n; i < list.size() && list[i] != -1; ++i) list[i] = -1;
}

// The members of a group that has gone over to the clan end their marches to castles another
// clan holds: they march no longer for the master they left.
void Group_ForeignMarches_End(int16_t group, uint8_t clan)
{
    for (Busho& b : g_Busho) {
        if (b.group != group || !Busho_InPlay(b) || b.marching == 0 || !Siro_IsValid(b.marchTarget)) continue;
        const int8_t owner = g_Siro[b.marchTarget].ownerClan;
        // Marches to unowned castles, or to castles the new clan already holds, are left running.
        if (Clan_IsNone(owner) || Clan_Index(owner) == clan) continue;
        b.marching = 0;
        b.marchTarget = -1;
    }
}

// Codes 1, 10, 11 and 12 are shared by the two group families.
void GroupList_Common(uint8_t code, bool jineiIdou)
{
    CommandWork& w = g_CommandWork;
    switch (code) {
    case 1: {
        // Filters a copy, so s_groups is still whole if the province choice is made again.
        int16_t local[GROUP_COUNT];
        std::copy(std::begin(s_groups), std::end(s_groups), local);
        BushoGroup_List_FilterByKuni(local, w.choiceByte);
        Gaikou_SiroListB_Load(local);
        break;
    }
    case 10: {
        const int16_t g = Gaikou_TargetGroupRow_Get();
        // Keeps only the envoys that can reach the chosen group. The castle and province lists are
        // then built from those envoys alone.
        Gaikou_Shisha_FilterByGroupReach(g, s_envoys);
        Siro_List_FromBusho(s_envoys, s_castles);
        Kuni_List_FromSiro(s_castles, s_kuni);
        Gaikou_KuniList_Load(s_kuni, 0);
        // For command 38, the group's current master is stored so that Gouzoku_Cost_Set(38) can
        // price the change of sides against it.
        if (jineiIdou && g >= 0) w.clanChoice = static_cast<uint8_t>(g_BushoGroup[g].masterClan);
        break;
    }
    case 11:
        List_S16_Fill(s_castleSub, -1, 30);
        Siro_List_FilterByKuniCount(s_castles, w.choiceByte, s_castleSub);
        Gaikou_SiroList_Load(s_castleSub);
        break;
    case 12: {
        // A castle row outside 0..CW_SIRO_MAX-1 gives castle -1 and is passed on to the filter
        // unchanged.
        const int16_t castle = (w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX) ? w.siroListA[w.siroRowA] : -1;
        List_S16_Fill(s_generalSub, -1, BUSHO_COUNT);
        Busho_List_FilterBySiro(s_envoys, castle, s_generalSub);
        Gaikou_BushoList_Load(s_generalSub, 2);
        break;
    }
    default: break;
    }
}

// Requires s_groups to be filled already. It loads the actor's envoy candidates, narrows s_groups
// in place to the groups some envoy reaches, and loads those groups' home provinces into the
// province picker.
void Groups_ToPicker(uint8_t a)
{
    Gaikou_Shisha_Candidates(a, s_envoys);
    BushoGroup_List_FilterByReach(s_groups, s_envoys);
    BushoGroup_HomeKuni_List(s_groups, s_kuni);
    Gaikou_KuniList_Load(s_kuni, 0);
}

void Group_Exec_Finish(uint8_t actor, int16_t group)
{
    Gaikou_Cost_Pay(actor);
    const int16_t envoy = Gaikou_Envoy_Get();
    Gaikou_Envoy_Mark(envoy);
    // Setting acted takes the group out of later target lists, because both Gouzoku_Target_List
    // and Tozama_Group_List skip groups with acted == 1. A negative group leaves the flag alone.
    if (group >= 0) g_BushoGroup[group].acted = 1;
    Gaikou_Shisha_Gain(envoy);
}

}  // namespace

// ---- 豪族 ------------------------------------------------------------------------
void Gouzoku_Target_List(uint8_t a, std::span<int16_t> list)
{
    // A group is listed when it is not gone, has not acted, and has a kankei slot for clan a. It
    // must also be either a gouzoku group or a tozama group of another master. Filling stops when
    // the list is full.
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    size_t n = 0;
    for (int16_t i = 0; i < GROUP_COUNT && n < list.size(); ++i) {
        const BushoGroup& g = g_BushoGroup[i];
        if (g.gone == 1 || g.acted == 1) continue;
        const bool kindOk = g.kind == GROUPKIND_GOUZOKU ||
                            (g.kind == GROUPKIND_TOZAMA && static_cast<uint8_t>(g.masterClan) != a);
        if (!kindOk || Slot_Of(i, a) == 255) continue;
        // Reach is tried first through the province of the home castle. If that fails, the actor
        // can still reach the group through any castle the group owns.
        bool reach = Daimyouke_KuniReach_Test(a, Siro_Kuni_Get(g.homeCastle)) && g.homeCastle != -1;
        for (int c = 0; c < SIRO_COUNT && !reach; ++c) {
            if (g_Siro[c].ownerGroup == i && Daimyouke_KuniReach_Test(a, g_Siro[c].kuni)) reach = true;
        }
        if (reach) list[n++] = i;
    }
}

namespace {
// Narrows the target list for each command. 35 keeps groups at war with the actor, 36 keeps them
// all, 37 keeps gouzoku groups with master 255, and 38 keeps tozama groups with a master whose
// change of sides the actor can afford.
void Gouzoku_IdList(uint8_t id, uint8_t a, std::span<int16_t> list)
{
    Gouzoku_Target_List(a, list);
    if (id == 35) {
        // Slot_Of finds a slot here every time, because Gouzoku_Target_List kept only groups with
        // a slot for a.
        Keep_If(list, [a](int16_t g) { return g_BushoGroup[g].kankei[Slot_Of(g, a)].state == GROUPSTATE_WAR; });
    } else if (id == 37) {
        Keep_If(list, [](int16_t g) {
            return g_BushoGroup[g].kind == GROUPKIND_GOUZOKU && static_cast<uint8_t>(g_BushoGroup[g].masterClan) == 255;
        });
    } else if (id == 38) {
        Keep_If(list, [a](int16_t g) {
            if (g_BushoGroup[g].kind != GROUPKIND_TOZAMA || static_cast<uint8_t>(g_BushoGroup[g].masterClan) == 255) return false;
            // This predicate writes shared state. After filtering, clanChoice and
            // g_ListWidget.amount hold the values of the last group tested, not of any chosen
            // group.
            g_CommandWork.clanChoice = static_cast<uint8_t>(g_BushoGroup[g].masterClan);
            Gouzoku_Cost_Set(38);
            return Funds(a) >= static_cast<uint32_t>(g_ListWidget.amount);
        });
    }
}

uint8_t Gouzoku_Command_Available(uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    Gouzoku_Cost_Set(id);
    if (Cp(a) < g_CommandWork.cpCost) return 0;
    // Command 38 skips the funds check here because its price depends on each group's master.
    // Gouzoku_IdList checks funds group by group instead.
    if (id != 38 && Funds(a) < static_cast<uint32_t>(g_ListWidget.amount)) return 0;
    Gouzoku_IdList(id, a, s_groups);
    if (s_groups[0] == -1) return 0;
    Gaikou_Shisha_Candidates(a, s_envoys);
    if (s_envoys[0] == -1) return 0;
    return Pair_Exists(s_groups, s_envoys);
}
}  // namespace

void Gouzoku_Menu_Open()
{
    Gaikou_ReachCache_Begin();
    for (uint8_t id = 35; id <= 38; ++id) {
        // Commands 35..38 map to menu items 9..12.
        g_CommandMenu.itemState[id - 26] = Gouzoku_Command_Available(id) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
    Gaikou_ReachCache_End();
}

void Gouzoku_Cost_Set(uint8_t id)
{
    CommandWork& w = g_CommandWork;
    // Both costs are reset first, so an id outside 35..38 leaves a cost of zero CP and zero funds.
    w.cpCost = 0;
    g_ListWidget.amount = 0;
    const uint8_t la = Gaikou_Level(Gaikou_Actor());
    switch (id) {
    case 35:
    case 36: g_ListWidget.amount = kStatusCostSmall[la] + 10; w.cpCost = 1; break;
    case 37: g_ListWidget.amount = 2 * kStatusCostTiny[la]; w.cpCost = 2; break;
    case 38: {
        const uint8_t m = w.clanChoice;
        // The price adds the levels of both the actor and the current master. When clanChoice is
        // not below CLAN_COUNT, the price falls to 0.
        g_ListWidget.amount = m < CLAN_COUNT ? 2 * (kStatusCostTiny[la] + kStatusCostTiny[Gaikou_Level(m)]) : 0;
        w.cpCost = 2;
        break;
    }
    default: break;
    }
}

void Gouzoku_List_Build(uint8_t code)
{
    const uint8_t a = Gaikou_Actor();
    const uint8_t id = g_AppState.subStep;
    Gaikou_ReachCache_Begin();
    if (code == 0) {
        Gouzoku_IdList(id, a, s_groups);
        Groups_ToPicker(a);
    } else {
        // Only the change of sides (id 38) asks the shared code to record the group's master.
        GroupList_Common(code, id == 38);
    }
    Gaikou_ReachCache_End();
}

int Gouzoku_Wagi_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const int32_t m = Gouzoku_RyoumenSensou_Modifier(a, g);
    const int16_t p = static_cast<int16_t>(Persuasion(a, Gaikou_Envoy_Get()));
    const uint8_t s = Slot_Of(g, a);
    if (s == 255) {
        Debug_Trace("豪族和議 判定", g, a);
        return 0;
    }
    const GroupClanSlot& slot = g_BushoGroup[g].kankei[s];
    // For example, with kankei 50, a modifier of 0 and onnen 20, r = 10 * (50 + 0 - 20) = 300.
    const int16_t r = static_cast<int16_t>(10 * (slot.kankei + m - slot.onnen));
    // The group stock is floored at 1 so that the division below never divides by zero. K is the
    // clan stock over the group stock, truncated. With p 100, r 300 and K 2, the roll must be
    // below 800.
    const uint32_t sg = std::max<uint32_t>(Gaikou_Stock(SIROSCOPE_GROUP, g), 1);
    const int64_t k = static_cast<int64_t>(static_cast<double>(Gaikou_Stock(SIROSCOPE_CLAN, a)) / sg);
    return Gaikou_Roll(flag, 20000) < (static_cast<int64_t>(p) + r) * k ? 1 : 0;
}

int Gouzoku_Tozamaka_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const int32_t p = Persuasion(a, Gaikou_Envoy_Get());
    const uint8_t s = Slot_Of(g, a);
    if (s == 255) {
        Debug_Trace("外様化判定", g, a);
        return 0;
    }
    const GroupClanSlot& slot = g_BushoGroup[g].kankei[s];
    const double vg = std::max<uint32_t>(Gaikou_Value(SIROSCOPE_GROUP, g), 1);
    // K is the value ratio minus 10, truncated. A ratio of 12.7 gives K = 2. A ratio of 10.9 gives
    // K = 0.
    const int64_t k = static_cast<int64_t>(Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, a) / vg - 10.0);
    // A weaker actor (K 0 or below) never wins the group over, whatever the signs.
    if (k <= 0) return 0;
    // For example, with p 80, kankei 60 and onnen 40, t = (80 + 200) * K, which is 560 when K is
    // 2.
    const int64_t t = (p + 10LL * (static_cast<int32_t>(slot.kankei) - slot.onnen)) * k;
    return Gaikou_Roll(flag, 9999) < t ? 1 : 0;
}

int Gouzoku_JineiIdou_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const uint8_t sa = Slot_Of(g, a);
    if (sa == 255) {
        Debug_Trace("判定(移動先大名家)", g, a);
        return 0;
    }
    // The defender is the group's current master. It needs a slot of its own, just as the actor
    // does.
    const uint8_t o = static_cast<uint8_t>(g_BushoGroup[g].masterClan);
    const uint8_t so = Slot_Of(g, o);
    if (so == 255) {
        Debug_Trace("判定(現所属大名家)", g, o);
        return 0;
    }
    const GroupClanSlot& x = g_BushoGroup[g].kankei[sa];
    const GroupClanSlot& y = g_BushoGroup[g].kankei[so];
    const int64_t va = static_cast<int64_t>(Persuasion(a, Gaikou_Envoy_Get()) + 50.0 * (x.kankei - x.onnen) +
                                            Gaikou_Value(SIROSCOPE_CLAN, a) / 2000.0);
    const int64_t vb = static_cast<int64_t>(Gaikou_Standing5(o) + 50.0 * (y.kankei - y.onnen) +
                                            Gaikou_Value(SIROSCOPE_CLAN, o) / 2000.0);
    // The master's pull counts three times. For example, va 400 against vb 100 leaves a threshold
    // of 100 for a roll over 999.
    return Gaikou_Roll(flag, 999) < va - 3 * vb ? 1 : 0;
}

void Gouzoku_Wagi_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const uint8_t s = Slot_Of(g, a);
    if (s == 255) {
        Debug_Trace("豪族和議のデータ調整", g, a);
        return;
    }
    // For the player, the judgement is rolled here with flag 1. For any other clan, the resultWord
    // already set is used. A value other than 0 or 1 changes nothing.
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Gouzoku_Wagi_Judge(1));
    GroupClanSlot& slot = g_BushoGroup[g].kankei[s];
    // The peace's capped add holds the value at 200 (a higher value comes down to it).
    if (g_CommandWork.resultWord == 1) {
        // On success the war state is cleared, kankei rises by 30 and onnen drops by 30. On
        // failure both move by 10 only.
        slot.state = GROUPSTATE_NONE;
        slot.kankei = static_cast<uint8_t>(std::min(slot.kankei + 30, 200));
        Sat_U8_Sub(slot.onnen, 30);
    } else if (g_CommandWork.resultWord == 0) {
        slot.kankei = static_cast<uint8_t>(std::min(slot.kankei + 10, 200));
        Sat_U8_Sub(slot.onnen, 10);
    }
}

void Gouzoku_Tozamaka_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const uint8_t s = Slot_Of(g, a);
    if (s == 255) {
        Debug_Trace("外様化のデータ調整", g, a);
        return;
    }
    // As with the peace, only the player's outcome is rolled here.
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Gouzoku_Tozamaka_Judge(1));
    GroupClanSlot& slot = g_BushoGroup[g].kankei[s];
    if (g_CommandWork.resultWord == 1) {
        // On success the group becomes a tozama group under the actor, and its slot for the actor
        // becomes a vassal slot. Its castles and members then move to the actor. Next, the actor's
        // sieges on the group are lifted, marches to the group's castles are cancelled, and
        // rosters are brought in line with castle owners.
        g_BushoGroup[g].kind = GROUPKIND_TOZAMA;
        g_BushoGroup[g].masterClan = static_cast<int8_t>(a);
        slot.state = GROUPSTATE_VASSAL;
        Sat_U8_AddCap(slot.kankei, Gaikou_Gain(Persuasion(a, Gaikou_Envoy_Get()), 40, 30, 1, 20), 250);
        BushoGroup_Clan_Move(g, a, 4);
        Siro_Siege_Lift(a, g);
        BushoGroup_MarchCancel_ToSiro(g);
        Roster_FollowSiroOwner();
    } else if (g_CommandWork.resultWord == 0) {
        // On failure only kankei falls, by 5, and cannot go below zero.
        Sat_U8_Sub(slot.kankei, 5);
    }
}

void Gouzoku_JineiIdou_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const uint8_t sa = Slot_Of(g, a);
    if (sa == 255) {
        Debug_Trace("陣営移動のデータ調整(移動先大名)", g, a);
        return;
    }
    const uint8_t o = static_cast<uint8_t>(g_BushoGroup[g].masterClan);
    const uint8_t so = Slot_Of(g, o);
    if (so == 255) {
        Debug_Trace("陣営移動のデータ調整(現所属大名)", g, o);
        return;
    }
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Gouzoku_JineiIdou_Judge(1));
    if (g_CommandWork.resultWord != 1) return;
    // The old master is stored before masterClan is overwritten. Gouzoku_Command_Exec then prices
    // command 38 through Gouzoku_Cost_Set against the clan that was left.
    g_CommandWork.clanChoice = o;
    g_BushoGroup[g].masterClan = static_cast<int8_t>(a);
    GroupClanSlot& x = g_BushoGroup[g].kankei[sa];
    GroupClanSlot& y = g_BushoGroup[g].kankei[so];
    // One gain is used both ways: it raises the actor's kankei up to a cap of 250 and lowers the
    // old master's kankei by the same amount.
    const int32_t gain = Gaikou_Gain(Persuasion(a, Gaikou_Envoy_Get()), 40, 30, 1, 20);
    x.state = GROUPSTATE_VASSAL;
    Sat_U8_AddCap(x.kankei, gain, 250);
    Sat_U8_Sub(y.kankei, gain);
    y.state = GROUPSTATE_NONE;
    BushoGroup_Clan_Move(g, a, -1);
    // This runs after the group has moved to clan a, so marches to castles of the actor are kept.
    Group_ForeignMarches_End(g, a);
    Siro_Siege_Lift(a, g);
    BushoGroup_MarchCancel_ToSiro(g);
    Roster_FollowSiroOwner();
}

void Gouzoku_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    const int16_t group = Gaikou_TargetGroupRow_Get();
    switch (id) {
    case 35: Gouzoku_Wagi_Apply(); break;
    case 36: Gaikou_Shisha_Apply(2); break;
    case 37: Gouzoku_Tozamaka_Apply(); break;
    case 38: Gouzoku_JineiIdou_Apply(); break;
    default: break;
    }
    // Costs are set again after the apply step. A predicate or an earlier list code may have left
    // other values behind, and for command 38 clanChoice now names the old master.
    Gouzoku_Cost_Set(id);
    Group_Exec_Finish(actor, group);
}

// ---- 外様 ------------------------------------------------------------------------
void Tozama_Group_List(uint8_t c, std::span<int16_t> list)
{
    // Lists the tozama groups of clan c that have not acted and that hold a slot for c, up to the
    // length of the list.
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    size_t n = 0;
    for (int16_t i = 0; i < GROUP_COUNT && n < list.size(); ++i) {
        const BushoGroup& g = g_BushoGroup[i];
        if (static_cast<uint8_t>(g.masterClan) != c || g.kind != GROUPKIND_TOZAMA || g.acted == 1) continue;
        if (Slot_Of(i, c) == 255) continue;
        list[n++] = i;
    }
}

namespace {
int Fudaika_Ready(int16_t group, uint32_t power)
{
    const BushoGroup& g = g_BushoGroup[group];
    const uint8_t m = static_cast<uint8_t>(g.masterClan);
    const uint8_t s = Slot_Of(group, m);
    if (s == 255 || m >= CLAN_COUNT) return 0;
    const double vg = std::max<uint32_t>(Gaikou_Value(SIROSCOPE_GROUP, group), 1);
    // f is the clan's value over the group's value, times 20 and truncated. A power of 3000
    // against 1000 gives f = 60. The group value is floored at 1.
    const int64_t f = static_cast<int64_t>(power / vg * 20.0);
    const int64_t score = Gaikou_Seiji(Gaikou_Head(m)) + Gaikou_Standing5(m) +
                          10LL * (static_cast<int32_t>(g.kankei[s].kankei) - g.kankei[s].onnen) + f;
    // The group is ready only when the head's Seiji, the standing, ten times (kankei - onnen) and
    // f together pass 2400.
    return score > 2400 ? 1 : 0;
}

void Fudaika_ReadyFilter(std::span<int16_t> list)
{
    if (list.empty() || list[0] == -1) return;
    // The master of the first group is used for the whole list. This holds for lists from
    // Tozama_Group_List, where every group shares clan c.
    const uint8_t clan = static_cast<uint8_t>(g_BushoGroup[list[0]].masterClan);
    const uint32_t power = Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, clan);
    static int16_t counts[GROUP_COUNT];
    BushoGroup_MemberCounts_Fill(counts);
    // A group also needs its member count plus one to fit within the clan's CP. This matches the
    // CP cost of command 40 in Tozama_Cost_Set.
    Keep_If(list, [&](int16_t g) { return Fudaika_Ready(g, power) && counts[g] + 1 <= Cp(clan); });
}

uint8_t Tozama_Command_Available(uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    Tozama_Cost_Set(id);
    // Command 40 skips the CP check here, because its cost depends on the group.
    // Fudaika_ReadyFilter checks it group by group.
    if (id != 40 && Cp(a) < g_CommandWork.cpCost) return 0;
    if (Funds(a) < static_cast<uint32_t>(g_ListWidget.amount)) return 0;
    Tozama_Group_List(a, s_groups);
    if (s_groups[0] == -1) return 0;
    if (id == 40) {
        Fudaika_ReadyFilter(s_groups);
        if (s_groups[0] == -1) return 0;
    }
    Gaikou_Shisha_Candidates(a, s_envoys);
    if (s_envoys[0] == -1) return 0;
    return Pair_Exists(s_groups, s_envoys);
}
}  // namespace

// Checks readiness for a single group, without the member count test that Fudaika_ReadyFilter
// adds.
int Tozama_Fudaika_Test(int16_t group)
{
    if (!Group_IsValid(group)) return 0;
    const uint8_t m = static_cast<uint8_t>(g_BushoGroup[group].masterClan);
    if (m >= CLAN_COUNT) return 0;
    return Fudaika_Ready(group, Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, m));
}

void Tozama_Menu_Open()
{
    Gaikou_ReachCache_Begin();
    for (uint8_t id = 39; id <= 41; ++id) {
        // Commands 39..41 map to menu items 9..11.
        g_CommandMenu.itemState[id - 30] = Tozama_Command_Available(id) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
    Gaikou_ReachCache_End();
}

void Tozama_Cost_Set(uint8_t id)
{
    CommandWork& w = g_CommandWork;
    w.cpCost = 0;
    g_ListWidget.amount = 0;
    const uint8_t la = Gaikou_Level(Gaikou_Actor());
    switch (id) {
    case 39: g_ListWidget.amount = kStatusCostSmall[la] + 5; w.cpCost = 1; break;
    case 40: {
        // The CP cost is the target group's member count plus one. A group with 4 members costs 5
        // CP, and no chosen group costs 0 CP.
        g_ListWidget.amount = 2 * kStatusCostLarge[la];
        const int16_t g = Gaikou_TargetGroupRow_Get();
        // Held in one byte at 255, never wrapping.
        w.cpCost = g < 0 ? 0 : static_cast<int16_t>(std::min(1 + BushoGroup_MemberCount_Get(g), 255));
        break;
    }
    // Expulsion costs 1 CP and no funds.
    case 41: w.cpCost = 1; break;
    default: break;
    }
}

void Tozama_List_Build(uint8_t code)
{
    const uint8_t a = Gaikou_Actor();
    Gaikou_ReachCache_Begin();
    if (code == 0) {
        Tozama_Group_List(a, s_groups);
        // Command 40 is the only one that narrows the list to ready groups before the picker is
        // filled.
        if (g_AppState.subStep == 40) Fudaika_ReadyFilter(s_groups);
        Groups_ToPicker(a);
    } else {
        GroupList_Common(code, false);
    }
    Gaikou_ReachCache_End();
}

void Tozama_Fudaika_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    if (g < 0) return;
    BushoGroup& grp = g_BushoGroup[g];
    // There is no judgement step: the group becomes fudai under the actor, and both chusei values
    // are set to 100. When the actor has a slot, every other slot's clan is set to 255. With no
    // such slot, all slots are kept.
    grp.kind = GROUPKIND_FUDAI;
    grp.masterClan = static_cast<int8_t>(a);
    grp.chusei = 100;
    grp.chuseiTarget = 100;
    const uint8_t own = Slot_Of(g, a);
    if (own != 255) {
        for (uint8_t s = 0; s < 8; ++s) {
            if (s != own) grp.kankei[s].clan = 255;
        }
    }
    static int16_t castles[SIRO_COUNT];
    static int16_t station[BUSHO_COUNT];
    BushoGroup_SiroList_Get(g, castles);
    // All of the group's castles change owner in a first pass. A second pass then rehomes each
    // castle's stationed generals, once every castle has its new owner.
    for (int16_t c : castles) {
        if (c == -1) break;
        g_Siro[c].lordClass = 3;
        g_Siro[c].ownerClan = static_cast<int8_t>(a);
    }
    for (int16_t c : castles) {
        if (c == -1) break;
        Siro_StationBushoList_Get(c, station);
        Busho_List_Rehome(station);
    }
    // Success is set directly, so the shared finishing step always sees a success for command 40.
    g_CommandWork.resultWord = 1;
}

void Tozama_Tsuihou_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_TargetGroupRow_Get();
    const uint8_t s = Slot_Of(g, a);
    if (s == 255) {
        Debug_Trace("外様追放データ調整", g, a);
        return;
    }
    BushoGroup& grp = g_BushoGroup[g];
    // The group is released as an independent gouzoku group with master 255. Its slot for the
    // actor loses its state and 30 kankei, and onnen rises by 100, capped at 250.
    grp.kind = GROUPKIND_GOUZOKU;
    grp.masterClan = static_cast<int8_t>(255);
    grp.kankei[s].state = GROUPSTATE_NONE;
    Sat_U8_Sub(grp.kankei[s].kankei, 30);
    Sat_U8_AddCap(grp.kankei[s].onnen, 100, 250);
    // The castles and members go to clan 255, after which marches to the group's castles are
    // cancelled and rosters follow the castle owners.
    BushoGroup_Clan_Move(g, 255, LORDCLASS_GOUZOKU);
    BushoGroup_MarchCancel_ToSiro(g);
    Roster_FollowSiroOwner();
}

void Tozama_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    const int16_t group = Gaikou_TargetGroupRow_Get();
    switch (id) {
    case 39: Gaikou_Shisha_Apply(2); break;
    case 40: Tozama_Fudaika_Apply(); break;
    case 41: Tozama_Tsuihou_Apply(); break;
    default: break;
    }
    // Costs are recomputed after the apply step, as for the gouzoku family, because list building
    // may have changed the cost fields.
    Tozama_Cost_Set(id);
    Group_Exec_Finish(actor, group);
}
