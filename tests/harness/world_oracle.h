// The consistency oracle for tests: runs World_Consistency_Check over the live world with a
// diagnostic hook of its own and lists everything that is not as a sound world has it: a
// routine that found something, a report it made, or a byte of the world tables it changed.
// Empty when the world is sound. The hook installed before is put back afterwards.
//
//     EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "diag/world_checks.h"
#include "platform/platform.h"
#include "tables/game_tables.h"

namespace oracle_detail {

inline std::vector<std::string>& Reports()
{
    static std::vector<std::string> r;
    return r;
}

inline std::string Utf8(const char* sjis)
{
    if (!sjis) return std::string();
    char buf[2048];
    if (Plat_Sjis_ToUtf8(sjis, -1, buf, sizeof buf) < 0) return "(unconvertible text)";
    return buf;
}

inline void Collect(int32_t sink, const char* caption, const char* text, int32_t, int32_t)
{
    std::string r = "report " + std::to_string(sink) + ": ";
    if (caption) r += Utf8(caption) + " / ";
    Reports().push_back(r + Utf8(text));
}

template <typename T>
inline void Compare(const char* what, const T* before, const T* now, size_t count,
                    std::vector<std::string>& out)
{
    for (size_t i = 0; i < count; ++i) {
        if (std::memcmp(&before[i], &now[i], sizeof(T)) != 0) {
            out.push_back(std::string("changed: ") + what + " " + std::to_string(i));
            if (out.size() > 60) return;
        }
    }
}

}  // namespace oracle_detail

inline std::vector<std::string> World_Oracle_Violations()
{
    using namespace oracle_detail;
    struct Image {
        Kuni kuni[KUNI_COUNT];
        Siro siro[SIRO_COUNT];
        Daimyouke clans[CLAN_COUNT];
        BushoGroup groups[GROUP_COUNT];
        Busho busho[BUSHO_COUNT];
        SysData sys;
    };
    static Image before;
    std::memcpy(before.kuni, g_Kuni, sizeof g_Kuni);
    std::memcpy(before.siro, g_Siro, sizeof g_Siro);
    std::memcpy(before.clans, g_Daimyouke, sizeof g_Daimyouke);
    std::memcpy(before.groups, g_BushoGroup, sizeof g_BushoGroup);
    std::memcpy(before.busho, g_Busho, sizeof g_Busho);
    before.sys = g_SysData;

    Reports().clear();
    const Diag_Hook old = Diag_Hook_Set(Collect);
    char failed[2048];
    const int found = World_Consistency_Check(failed, sizeof failed);
    Diag_Hook_Set(old);

    std::vector<std::string> out;
    if (found != 0) out.push_back("found: " + std::string(failed));
    for (const std::string& r : Reports()) {
        if (out.size() > 60) break;
        out.push_back(r);
    }
    Compare("kuni", before.kuni, g_Kuni, KUNI_COUNT, out);
    Compare("castle", before.siro, g_Siro, SIRO_COUNT, out);
    Compare("clan", before.clans, g_Daimyouke, CLAN_COUNT, out);
    Compare("group", before.groups, g_BushoGroup, GROUP_COUNT, out);
    Compare("general", before.busho, g_Busho, BUSHO_COUNT, out);
    if (std::memcmp(&before.sys, &g_SysData, sizeof g_SysData) != 0) out.push_back("changed: SysData");
    return out;
}
