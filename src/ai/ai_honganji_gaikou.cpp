// The Honganji's diplomacy turn, run whole in one call.
#include "ai/ai_honganji_gaikou.h"

#include "ai/ai_gaikou_calls.h"
#include "ai/ai_gaikou_groups.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/siro_list.h"

namespace {

// Every pass below acts for the Honganji only; the arrays that follow carry lists from one pass to
// the next within a turn.
constexpr uint8_t kH = CLAN_HONGANJI;

// The neighbours of the neighbour pass: all of them (for the peace pass) and those without
// relation (remembered for the nearby pass).
uint8_t s_neighbours[CLAN_COUNT];
// Reset to CLAN_NONE at the start of each neighbour pass, so it holds only this turn's neighbours
// and ends at the first CLAN_NONE.
uint8_t s_remembered[CLAN_COUNT];
// Scratch lists ending at -1: the neighbour pass and the group pass each rebuild s_castles, and
// the outside-vassal pass and the group pass each overwrite s_groups.
int16_t s_castles[SIRO_COUNT];
int16_t s_groups[GROUP_COUNT];

// The head who stands as envoy; -1 when the clan has none (it then makes no peace with a clan
// and wins no group over; a group's peace needs no envoy).
int16_t Envoy_Get(uint8_t h)
{
    if (h >= CLAN_COUNT) return -1;
    const int16_t head = g_Daimyouke[h].toushu;
    return Busho_IsValid(head) ? head : -1;
}

// The chance of peace or of winning a group over: rand() % 100 + 50 below the signed margin.
bool Margin_Drawn(int32_t margin)
{
    // Example: a margin of 120 passes for draws 0..69, so 70 in 100; a margin of 50 or less never
    // passes, and 150 or more always does.
    return Rand_Mod(100) + 50 < margin;
}

// Runs an effect with h as the acting clan, as the diplomacy phase's effects expect.
void As_Actor(uint8_t h, void (*effect)())
{
    const uint8_t before = g_AppState.actingClan;
    g_AppState.actingClan = h;
    // The caller's acting clan is put back afterwards, so a pass leaves it as it found it.
    effect();
    g_AppState.actingClan = before;
}

}  // namespace

bool Honganji_GaikouAi_Run()
{
    // The order matters: the neighbour pass fills s_remembered, which the nearby pass reads, and
    // s_neighbours, which the enemy pass walks. Moved later, the enemy pass would read the
    // previous turn's lists.
    Honganji_AllyDrift_Run();
    Honganji_NeighbourDrift_Run();
    Honganji_NearbyDrift_Run();
    Honganji_TozamaDrift_Run();
    Honganji_GroupDiplomacy_Run();
    Honganji_EnemyPeace_Run();
    return true;
}

void Honganji_AllyDrift_Run()
{
    uint8_t allies[CLAN_COUNT];
    const uint8_t n = Daimyouke_KankeiList_Get(kH, KIND_GUNJI, allies);
    for (uint8_t i = 0; i < n; ++i) Honganji_ClanRelation_Drift(kH, allies[i]);
}

void Honganji_NeighbourDrift_Run()
{
    Daimyouke_SiroList_Get(kH, s_castles);
    Siro_List_NeighbourClans_Get(s_castles, s_neighbours);
    List_U8_Fill(s_remembered, CLAN_NONE, CLAN_COUNT);
    int n = 0;
    for (uint8_t c : s_neighbours) {
        if (c == CLAN_NONE) break;
        // Only neighbours without relation are drifted here; the enemy pass drifts those at war.
        if (Gaikou_Entry(kH, c).kind == KIND_NASHI) s_remembered[n++] = c;
    }
    for (int i = 0; i < n; ++i) Honganji_ClanRelation_Drift(kH, s_remembered[i]);
}

void Honganji_NearbyDrift_Run()
{
    uint8_t nearby[CLAN_COUNT];
    Daimyouke_NearbyClans_Get(kH, nearby);
    for (uint8_t c : nearby) {
        if (c == CLAN_NONE) break;
        if (Gaikou_Entry(kH, c).kind != KIND_NASHI) continue;
        // A neighbour the neighbour pass already drifted is skipped, so it gets one drift step
        // this turn, not two.
        if (List_U8_Contains(s_remembered, c, CLAN_COUNT)) continue;
        Honganji_ClanRelation_Drift(kH, c);
    }
}

void Honganji_TozamaDrift_Run()
{
    Daimyouke_TozamaList_Get(kH, s_groups);
    for (int16_t g : s_groups) {
        if (g == -1) break;
        Honganji_GroupRelation_Drift(kH, g);
    }
}

void Honganji_GroupDiplomacy_Run()
{
    Daimyouke_SiroList_Get(kH, s_castles);
    Siro_List_NeighbourGroups_Get(s_castles, s_groups);
    for (int16_t g : s_groups) {
        if (g == -1) break;
        if (GaikouAi_GroupSlot_Get(g, kH) == nullptr) continue;
        Honganji_GroupRelation_Drift(kH, g);
        // Peace sets the state to none and returns true, so a group is never both given peace and
        // won over in the same turn. A group still at war fails the outside-vassal attempt on its
        // state.
        if (!Honganji_GroupPeace_Try(kH, g)) Honganji_GroupTozamaka_Try(kH, g);
    }
}

void Honganji_EnemyPeace_Run()
{
    for (uint8_t c : s_neighbours) {
        if (c == CLAN_NONE) break;
        if (Gaikou_Entry(kH, c).kind != KIND_KOUSEN) continue;
        // The drift comes first, so the peace draw sees the updated relation and grudge.
        Honganji_ClanRelation_Drift(kH, c);
        Honganji_ClanPeace_Try(kH, c);
    }
}

void Honganji_ClanRelation_Drift(uint8_t h, uint8_t c)
{
    if (h >= CLAN_COUNT || c >= CLAN_COUNT) {
        Debug_Assert("思考対象の大名家番号が不正です");
        return;
    }
    // Both draws are made whatever their outcome.
    if (Gaikou_Entry(h, c).kankei < 100 + Rand_Mod(151)) Gaikou_Kankei_AddBoth(h, c, 1, 250);
    if (Rand_Mod(151) < Gaikou_Entry(h, c).onnen) Gaikou_Onnen_AddBoth(h, c, -1);
}

void Honganji_GroupRelation_Drift(uint8_t h, int16_t group)
{
    GroupClanSlot* slot = GaikouAi_GroupSlot_Get(group, h);
    if (slot == nullptr) return;
    // Example: a friendship of 50 rises for draws 51..150, so 100 in 151.
    if (slot->kankei < Rand_Mod(151)) Sat_U8_AddCap(slot->kankei, 1, 250);
    if (slot->onnen < Rand_Mod(151)) Sat_U8_Sub(slot->onnen, 1);
}

bool Honganji_GroupPeace_Try(uint8_t h, int16_t group)
{
    GroupClanSlot* slot = GaikouAi_GroupSlot_Get(group, h);
    if (slot == nullptr || slot->state != GROUPSTATE_WAR) return false;
    // The margin is friendship minus enmity as signed values, so an enmity above the friendship
    // gives a negative margin that never passes.
    if (!Margin_Drawn(static_cast<int32_t>(slot->kankei) - static_cast<int32_t>(slot->onnen))) return false;
    slot->state = GROUPSTATE_NONE;
    return true;
}

bool Honganji_GroupTozamaka_Try(uint8_t h, int16_t group)
{
    // Groups that are already outside vassals are refused before the slot lookup, with no trace.
    if (!Group_IsValid(group) || g_BushoGroup[group].kind == GROUPKIND_TOZAMA) return false;
    const GroupClanSlot* slot = GaikouAi_GroupSlot_Get(group, h);
    if (slot == nullptr) {
        Debug_Trace("本願寺の外様化に失敗しました！", group, h);
        return false;
    }
    const int16_t envoy = Envoy_Get(h);
    if (slot->state != GROUPSTATE_NONE || envoy == -1) return false;
    if (!Margin_Drawn(static_cast<int32_t>(slot->kankei) - static_cast<int32_t>(slot->onnen))) return false;
    // The result word and the group target are set before the effect runs with the Honganji as the
    // acting clan.
    g_CommandWork.resultWord = 1;
    GaikouAi_GroupTarget_Set(group, envoy);
    As_Actor(h, Gouzoku_Tozamaka_Apply);
    CommandTally_Add(CommandKind_OfGaikou(37));
    return true;
}

bool Honganji_ClanPeace_Try(uint8_t h, uint8_t c)
{
    if (h >= CLAN_COUNT || c >= CLAN_COUNT) {
        Debug_Assert("思考対象の大名家番号が不正です");
        return false;
    }
    const GaikouEntry& e = Gaikou_Entry(h, c);
    if (e.kind != KIND_KOUSEN) return false;
    // A military ally held by either side blocks peace whatever the margin.
    if (Daimyouke_Kankei_Has(h, KIND_GUNJI) || Daimyouke_Kankei_Has(c, KIND_GUNJI)) return false;
    const int16_t envoy = Envoy_Get(h);
    if (envoy == -1) return false;
    if (!Margin_Drawn(static_cast<int32_t>(e.kankei) - static_cast<int32_t>(e.onnen))) return false;
    g_CommandWork.resultWord = 1;
    GaikouAi_ClanTarget_Set(c, envoy);
    As_Actor(h, Gaikou_Wagi_Apply);
    CommandTally_Add(CommandKind_OfGaikou(1));
    return true;
}

// The list as the last neighbour pass left it; before any pass runs it holds zeros.
const uint8_t* Honganji_Neighbours_Get() { return s_remembered; }
