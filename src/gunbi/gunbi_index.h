// The generals of the armament lists indexed by the castle where they are now, so that a list
// build looks at each castle's generals instead of scanning every general for every castle.
// Two indexes: the acting clan's usable generals (ClanLists order) and all 3000 generals
// (number order); within a castle each keeps its source order.
//
// An index is built once for a whole list build: Gunbi_Index_Scope opens a scope (nested
// scopes reuse the index built by the outermost one). Outside a scope every query builds the
// index afresh, so a standalone call never reads a stale one. A build that finds every
// general where he was at the last one, and the usable list as it was, keeps what it has.
#pragma once

#include <cstdint>
#include <span>

class Gunbi_Index_Scope {
public:
    Gunbi_Index_Scope();
    ~Gunbi_Index_Scope();
    Gunbi_Index_Scope(const Gunbi_Index_Scope&) = delete;
    Gunbi_Index_Scope& operator=(const Gunbi_Index_Scope&) = delete;
};

// The usable generals of the acting clan now at the castle, in ClanLists order.
std::span<const int16_t> Gunbi_UsableAt_Get(int16_t castle);
// All generals now at the castle, in number order.
std::span<const int16_t> Gunbi_AllAt_Get(int16_t castle);
// All generals whose home castle is the castle, in number order.
std::span<const int16_t> Gunbi_HomeAt_Get(int16_t castle);
