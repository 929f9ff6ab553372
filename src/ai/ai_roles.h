// The personnel roles of a clan's generals for the coming turn (Busho +159): the best by
// ability and the best by force, each list as long as the clan's level and power allow.
//
//   0 none                          3 best by ability only, or best by both but short of troops
//   1 best by both                  4 best in either list while attached to a patron
//   2 best by force only
//
// Every function takes a clan 0..101; another number is reported to Debug_Assert and
// changes nothing.
#pragma once

#include <cstdint>
#include <span>

enum : int8_t {
    JINJI_ROLE_NONE = 0,
    JINJI_ROLE_BOTH = 1,
    JINJI_ROLE_FORCE = 2,
    JINJI_ROLE_ABILITY = 3,
    JINJI_ROLE_YORIKI = 4,
};

// How many generals each list gives a role: level + 4 + total castle value / 100000, at most
// 5 x (level + 1).
int32_t Daimyouke_RoleCount_Get(uint8_t clan);
// The clan's direct generals (3000 shorts, -1 filled) best by retainer-raised 武勇 + 統率 +
// 知謀 (byAbility) and the same generals best by force (byForce).
void Busho_RoleCandidates_Get(uint8_t clan, std::span<int16_t> byAbility, std::span<int16_t> byForce);
// Every general of the clan to role 0, then the roles of the first `count` of each list.
void Busho_Roles_Assign(uint8_t clan, std::span<const int16_t> byAbility, std::span<const int16_t> byForce,
                        int32_t count);
// A general of role 1 whose troops and levies are below a tenth of what he could hold
// falls to role 3.
void Busho_WeakRoles_Demote(uint8_t clan);
