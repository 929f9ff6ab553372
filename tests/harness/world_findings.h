// Every check the long games run after a turn, on the small world of a test: the consistency
// oracle (which runs the game's repairs: what they change is named), the roster's checks and the
// checks of service, one line each, empty when the world is sound. The small worlds have no map
// markers, so the oracle's layout check is given an empty layout. A castle just lost in a siege
// keeps its lord until the capture names the victor's: lines that name `lost` are left out.
#pragma once

#include <string>
#include <vector>

#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "tables/map_layout.h"
#include "tables/roster_invariants.h"

inline std::vector<std::string> World_Findings(int16_t lost = -1)
{
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    const std::string castle = lost >= 0 ? "castle " + std::to_string(lost) + ":" : std::string();
    auto names = [&](const std::string& v) { return !castle.empty() && v.find(castle) != std::string::npos; };
    std::vector<std::string> out;
    for (const std::string& v : harness::World_Service_Violations())
        if (!names(v)) out.push_back("service: " + v);
    for (const std::string& v : Roster_Violations())
        if (!names(v)) out.push_back("roster: " + v);
    for (const std::string& v : World_Oracle_Violations()) out.push_back("oracle: " + v);
    return out;
}
