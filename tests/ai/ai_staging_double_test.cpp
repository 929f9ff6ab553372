// The staging double of the computer clans' tests (see ai_staging_double.h).
#include "ai_staging_double.h"

#include <span>

#include "ai/ai_plan_calls.h"
#include "ai/ai_war_calls.h"
#include "ai/ai_warplan_calls.h"

// The one double shared by every test; StagingTest resets it to its defaults in SetUp and
// TearDown, so notes and answers never carry over from one test to the next.
StagingDouble g_StagingDouble;

namespace {
// The name is recorded before onCall runs, so a callback that reads calls already finds this call
// at its end; onCall may be empty, hence the check.
void Note(const char* name, uint8_t clan)
{
    g_StagingDouble.calls.emplace_back(name);
    if (g_StagingDouble.onCall) g_StagingDouble.onCall(name, clan);
}
}  // namespace

extern "C" {
// These declarations name the original functions by their mangled symbols, in the
// __wrap__/__real__ pairing of the linker's --wrap option: each __wrap__ below takes the call, and
// its __real__ reaches the original. extern "C" keeps these names from being mangled again.
void __real__Z26WarPlan_Objectives_Stance0h(uint8_t);
void __real__Z26WarPlan_Objectives_Stance1h(uint8_t);
void __real__Z26WarPlan_Objectives_Stance2h(uint8_t);
void __real__Z27WarPlan_Objectives_NoTargethh(uint8_t, uint8_t);
uint8_t __real__Z15Ai_Partner_Planh(uint8_t);
void __real__Z23AiPrep_SpecialFlags_Seth(uint8_t);
void __real__Z20Ai_WarDiplomacy_Planh(uint8_t);
void __real__Z25AiPrep_PartnerLists_Buildh(uint8_t);
int __real__Z23WarPlan_TargetSiro_Tesths(uint8_t, int16_t);
void __real__Z21SiroList_SeaPort_KeepaSt4spanIsLm18446744073709551615EE(int8_t, std::span<int16_t>);
int16_t __real__Z25WarPlan_WaterStaging_Findhhs(uint8_t, uint8_t, int16_t);
int __real__Z19WarPlan_Staging_Geths(uint8_t, int16_t);
int16_t __real__Z23WarPlan_LandStaging_Geths(uint8_t, int16_t);

// A castle missing from how gives 0. realStaging skips the map entirely.
int __wrap__Z19WarPlan_Staging_Geths(uint8_t clan, int16_t castle)
{
    if (g_StagingDouble.realStaging) return __real__Z19WarPlan_Staging_Geths(clan, castle);
    const auto it = g_StagingDouble.how.find(castle);
    return it == g_StagingDouble.how.end() ? 0 : it->second;
}
int16_t __wrap__Z23WarPlan_LandStaging_Geths(uint8_t clan, int16_t castle)
{
    if (g_StagingDouble.realStaging) return __real__Z23WarPlan_LandStaging_Geths(clan, castle);
    const auto it = g_StagingDouble.land.find(castle);
    // A castle missing from land answers castle + 200; for example, castle 7 gives 207.
    return it == g_StagingDouble.land.end() ? static_cast<int16_t>(castle + 200) : it->second;
}

void __wrap__Z26WarPlan_Objectives_Stance0h(uint8_t c)
{
    Note("Stance0", c);
    __real__Z26WarPlan_Objectives_Stance0h(c);
}
void __wrap__Z26WarPlan_Objectives_Stance1h(uint8_t c)
{
    Note("Stance1", c);
    __real__Z26WarPlan_Objectives_Stance1h(c);
}
void __wrap__Z26WarPlan_Objectives_Stance2h(uint8_t c)
{
    Note("Stance2", c);
    __real__Z26WarPlan_Objectives_Stance2h(c);
}
void __wrap__Z27WarPlan_Objectives_NoTargethh(uint8_t c, uint8_t atWar)
{
    // atWar picks the noted name, so the two kinds of call stay apart in calls.
    Note(atWar ? "NoTarget(at war)" : "NoTarget", c);
    __real__Z27WarPlan_Objectives_NoTargethh(c, atWar);
}
uint8_t __wrap__Z15Ai_Partner_Planh(uint8_t c)
{
    Note("PartnerPlan", c);
    // The real result is passed back unchanged; only the note is added.
    return __real__Z15Ai_Partner_Planh(c);
}
void __wrap__Z23AiPrep_SpecialFlags_Seth(uint8_t c)
{
    Note("SpecialFlags", c);
    __real__Z23AiPrep_SpecialFlags_Seth(c);
}
void __wrap__Z20Ai_WarDiplomacy_Planh(uint8_t c)
{
    Note("WarDiplomacy", c);
    __real__Z20Ai_WarDiplomacy_Planh(c);
}
void __wrap__Z25AiPrep_PartnerLists_Buildh(uint8_t c)
{
    Note("PartnerLists", c);
    __real__Z25AiPrep_PartnerLists_Buildh(c);
}
int __wrap__Z23WarPlan_TargetSiro_Tesths(uint8_t clan, int16_t castle)
{
    // With answer off, the real test runs even when targets is filled.
    if (!g_StagingDouble.answer) return __real__Z23WarPlan_TargetSiro_Tesths(clan, castle);
    return g_StagingDouble.targets.count(castle) ? 1 : 0;
}
void __wrap__Z21SiroList_SeaPort_KeepaSt4spanIsLm18446744073709551615EE(int8_t count, std::span<int16_t> list)
{
    if (!g_StagingDouble.answer) {
        __real__Z21SiroList_SeaPort_KeepaSt4spanIsLm18446744073709551615EE(count, list);
        return;
    }
    // Only the first count entries are read, clamped to the span's size. Kept heads keep their
    // order, and every slot after them, including any past count, becomes -1. For example, count 2
    // with list {5, 8, 5, …} and seaHeads {5} gives {5, -1, -1, …}.
    std::vector<int16_t> kept;
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        if (g_StagingDouble.seaHeads.count(list[i])) kept.push_back(list[i]);
    }
    for (size_t i = 0; i < list.size(); ++i) list[i] = i < kept.size() ? kept[i] : -1;
}
int16_t __wrap__Z25WarPlan_WaterStaging_Findhhs(uint8_t kuni, uint8_t clan, int16_t castle)
{
    // -1 means no port reaches the castle; kuni and clan play no part in the answer.
    if (!g_StagingDouble.answer) return __real__Z25WarPlan_WaterStaging_Findhhs(kuni, clan, castle);
    const auto it = g_StagingDouble.waterPort.find(castle);
    return it == g_StagingDouble.waterPort.end() ? -1 : it->second;
}
}
