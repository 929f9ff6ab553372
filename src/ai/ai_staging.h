// Staging searches of the war planners: from which of its own castles a computer clan
// marches on an objective castle, over land or from a port, and which castle of a list lies
// nearest a target by route cost.
#pragma once

#include <cstdint>
#include <span>

#include "ai/ai_war_calls.h"
#include "ai/ai_warplan_calls.h"

// Gives every objective slot that holds a castle but no staging castle its staging castle;
// an objective for which none is found is freed.
void WarPlan_Staging_Complete(uint8_t clan);
// The clan's castle to stage from against the castle: its own road neighbours and, for a
// port, the own ports its sea lanes reach, the nearest by route cost; -1 none.
int16_t WarPlan_Staging_Find(uint8_t clan, int16_t castle);
// The staging search of a march about to be formed: as WarPlan_Staging_Find, passing over the
// castles under siege, from which no march may leave; -1 none.
int16_t WarPlan_MarchStaging_Find(uint8_t clan, int16_t castle);
// 1 when a march of the clan may leave from the castle: the clan holds it and it is not under
// siege (the battle check of the march phase drops any other).
int Siro_MarchOrigin_Test(uint8_t clan, int16_t castle);
// Of the first `count` castles of the list (-1 entries skipped), the one nearest the target
// by route cost (0..40); ties go to fewer road links, then a greater value, then the lower
// number. -1 when none lies within 40.
int16_t WarPlan_NearestSiro_Get(uint8_t clan, int16_t target, int8_t count, std::span<const int16_t> list);
// The clan's castle next to the castle over the roads, looking on across abandoned castles
// when no own castle borders it; -1 none.
int16_t WarPlan_AdjacentOwnSiro_Find(uint8_t clan, int16_t castle);

