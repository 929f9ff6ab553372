// The consistency oracle: every check and repair that keeps quiet on a sound world, run in
// one call.
#include <cstring>

#include "diag/world_checks.h"
#include "tables/game_tables.h"

namespace {

int MasterClanFix0() { return BushoGroup_MasterClan_Fix(0); }
int MasterClanFix1() { return BushoGroup_MasterClan_Fix(1); }
int NameRepair() { return BushoGroup_Name_Repair(0); }
// The marker range check gives 1 on a sound layout.
int MarkerRange() { return MapLayout_MarkerRange_Check() ? 0 : 1; }
int SiroByKind()
{
    int found = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        if (g_BushoGroup[g].gone == 0) found |= BushoGroup_SiroByKind_Check(g);
    }
    return found;
}

struct OracleEntry {
    const char* name;
    int (*run)();
};

// Left out: Daimyouke_IdleBusho_Dispatch (sends generals), Daimyouke_Vassal_News (news of a
// lawful state), GaikouEntry_LordPair_Trap (a lawful relation between two given clans),
// Daimyouke_NaiouPlan_Trap (it takes a countdown above 100 for damage, while an inducement
// lawfully gives 50..150 turns and a continued one up to 255) and ClanList_Kokudaka_Sort (a
// list sort).
const OracleEntry kOracle[] = {
    {"Busho_NoLocation_Check", Busho_NoLocation_Check},
    {"Busho_GroupRange_Check", Busho_GroupRange_Check},
    {"Busho_PseudoSingle_Check", Busho_PseudoSingle_Check},
    {"Busho_HomeLord_Check", Busho_HomeLord_Check},
    {"Busho_ForeignCastle_Repair", Busho_ForeignCastle_Repair},
    {"Busho_PostByCastle_Repair", Busho_PostByCastle_Repair},
    {"Busho_RoninPost_Repair", Busho_RoninPost_Repair},
    {"Busho_Homeless_Release", Busho_Homeless_Release},
    {"Busho_HomeAndStation_Repair", Busho_HomeAndStation_Repair},
    {"Busho_Yoriki_Check", Busho_Yoriki_Check},
    {"Busho_HomePost_Check", Busho_HomePost_Check},
    {"Siro_DirectLord_Repair", Siro_DirectLord_Repair},
    {"Siro_LordClass_Repair", Siro_LordClass_Repair},
    {"Siro_GroupClass_Repair", Siro_GroupClass_Repair},
    {"Daimyouke_HonjouClass_Repair", Daimyouke_HonjouClass_Repair},
    {"Daimyouke_Honjou_Repair", Daimyouke_Honjou_Repair},
    {"Busho_HonjouStation_Repair", Busho_HonjouStation_Repair},
    {"Busho_FudaiStation_Repair", Busho_FudaiStation_Repair},
    {"MapLayout_MarkerRange_Check", MarkerRange},
    {"BushoGroup_MasterClan_Fix(0)", MasterClanFix0},
    {"BushoGroup_MasterClan_Fix(1)", MasterClanFix1},
    {"BushoGroup_RelationValues_Clamp", BushoGroup_RelationValues_Clamp},
    {"BushoGroup_DuplicateClan_Check", BushoGroup_DuplicateClan_Check},
    {"BushoGroup_GouzokuVassal_Repair", BushoGroup_GouzokuVassal_Repair},
    {"BushoGroup_HeadHome_Repair", BushoGroup_HeadHome_Repair},
    {"BushoGroup_HomeLord_Repair", BushoGroup_HomeLord_Repair},
    {"BushoGroup_VassalState_Repair", BushoGroup_VassalState_Repair},
    {"BushoGroup_Name_Repair", NameRepair},
    {"GaikouEntry_Symmetry_Repair", GaikouEntry_Symmetry_Repair},
    {"BushoGroup_Heir600_Trap", BushoGroup_Heir600_Trap},
    {"Daimyouke_Heir251_Trap", Daimyouke_Heir251_Trap},
    {"BushoGroup_SiroByKind_Check", SiroByKind},
};

}  // namespace

int World_Consistency_Check(char* failed, int32_t size)
{
    int32_t used = 0;
    if (failed && size > 0) failed[0] = '\0';
    int count = 0;
    for (const OracleEntry& e : kOracle) {
        if (!e.run()) continue;
        ++count;
        if (!failed || size <= 0) continue;
        const int32_t len = (int32_t)std::strlen(e.name);
        if (used + len + 2 > size) continue;
        if (used > 0) failed[used++] = ' ';
        std::memcpy(failed + used, e.name, (size_t)len);
        used += len;
        failed[used] = '\0';
    }
    return count;
}
