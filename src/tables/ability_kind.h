// The two numberings of the four abilities.
//
// The record keeps 武勇 統率 知謀 政治 in that order, and the plain ability getters number
// them so (AbilityKind). The effective-ability family (Busho_AbilityLv_Get and the
// retainer-raised ability) numbers them 武勇 政治 知謀 統率 (AbilityLvKind). Each family
// takes only its own type, so a caller cannot hand one order to the other by accident;
// converting between them is spelled out with AbilityKind_ToLv / AbilityLvKind_ToRecord.
#pragma once

#include <cstdint>

// Record order: the ability argument of Busho_Ability_Get and its family.
enum class AbilityKind : int8_t {
    Buyu = 0,     // 武勇
    Tosotsu = 1,  // 統率
    Chibo = 2,    // 知謀
    Seiji = 3,    // 政治
};

// Effective-ability order: the argument of Busho_AbilityLv_Get and Busho_AbilityYoriki_Get.
enum class AbilityLvKind : int8_t {
    Buyu = 0,     // 武勇
    Seiji = 1,    // 政治
    Chibo = 2,    // 知謀
    Tosotsu = 3,  // 統率
};

constexpr AbilityLvKind AbilityKind_ToLv(AbilityKind k)
{
    switch (k) {
    case AbilityKind::Buyu: return AbilityLvKind::Buyu;
    case AbilityKind::Tosotsu: return AbilityLvKind::Tosotsu;
    case AbilityKind::Chibo: return AbilityLvKind::Chibo;
    case AbilityKind::Seiji: return AbilityLvKind::Seiji;
    }
    return static_cast<AbilityLvKind>(static_cast<int8_t>(k) < 0 ? -1 : 4);
}

constexpr AbilityKind AbilityLvKind_ToRecord(AbilityLvKind k)
{
    switch (k) {
    case AbilityLvKind::Buyu: return AbilityKind::Buyu;
    case AbilityLvKind::Seiji: return AbilityKind::Seiji;
    case AbilityLvKind::Chibo: return AbilityKind::Chibo;
    case AbilityLvKind::Tosotsu: return AbilityKind::Tosotsu;
    }
    return static_cast<AbilityKind>(static_cast<int8_t>(k) < 0 ? -1 : 4);
}
