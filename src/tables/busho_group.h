// BushoGroup: the record of one general group (一族): a family or band of generals under a
// head. bushog.dat holds 1000 of them byte for byte and the save file writes them whole.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A group's relation toward one clan (8 per group, kept packed).
struct GroupClanSlot {
    uint8_t clan;    // 255 empty
    uint8_t state;   // 0 なし, 1 交戦, 2 宿敵, 3 家臣
    uint8_t kankei;  // relation value 0..250
    uint8_t onnen;   // grudge 0..250
};

// A group's relation toward another group (16 per group, kept packed).
struct GroupGroupSlot {
    int16_t group;   // -1 empty
    uint8_t state;
    uint8_t value;   // 0..250
};

struct BushoGroup {
    int16_t number;                 // +0
    uint8_t kind;                   // +2   BushoGroupKind
    char name[10];                  // +3
    uint8_t pad13;                  // +13
    int16_t head;                   // +14
    int16_t heirs[8];               // +16  family in order of succession (list, -1 filled)
    int16_t homeCastle;             // +32  本拠
    int8_t masterClan;              // +34  255/-1 independent
    GroupClanSlot kankei[8];        // +35
    uint8_t pad67;                  // +67
    GroupGroupSlot groupKankei[16]; // +68
    int8_t foundTurns;              // +132
    uint8_t chusei;                 // +133
    uint8_t chuseiTarget;           // +134
    uint8_t pad135;                 // +135
    int32_t kokudaka;               // +136 万石
    uint8_t gone;                   // +140
    uint8_t vassalMark;             // +141
    uint8_t settleValue;            // +142
    int8_t acted;                   // +143
};

#pragma pack(pop)

// BushoGroupKind
enum : uint8_t {
    GROUPKIND_RONIN = 0,    // 牢人
    GROUPKIND_SAMURAI = 1,  // 侍大将 officer band
    GROUPKIND_FUDAI = 2,    // 譜代
    GROUPKIND_TOZAMA = 3,   // 外様
    GROUPKIND_GOUZOKU = 4,  // 豪族
    GROUPKIND_EXTINCT = 5,
};

// Group clan-slot states
enum : uint8_t {
    GROUPSTATE_NONE = 0,
    GROUPSTATE_WAR = 1,
    GROUPSTATE_ENEMY = 2,
    GROUPSTATE_VASSAL = 3,
};

static_assert(sizeof(GroupClanSlot) == 4);
static_assert(sizeof(GroupGroupSlot) == 4);
static_assert(sizeof(BushoGroup) == 144, "BushoGroup is a 144-byte record");
static_assert(offsetof(BushoGroup, kind) == 2);
static_assert(offsetof(BushoGroup, name) == 3);
static_assert(offsetof(BushoGroup, head) == 14);
static_assert(offsetof(BushoGroup, heirs) == 16);
static_assert(offsetof(BushoGroup, homeCastle) == 32);
static_assert(offsetof(BushoGroup, masterClan) == 34);
static_assert(offsetof(BushoGroup, kankei) == 35);
static_assert(offsetof(BushoGroup, groupKankei) == 68);
static_assert(offsetof(BushoGroup, foundTurns) == 132);
static_assert(offsetof(BushoGroup, chusei) == 133);
static_assert(offsetof(BushoGroup, chuseiTarget) == 134);
static_assert(offsetof(BushoGroup, kokudaka) == 136);
static_assert(offsetof(BushoGroup, gone) == 140);
static_assert(offsetof(BushoGroup, vassalMark) == 141);
static_assert(offsetof(BushoGroup, settleValue) == 142);
static_assert(offsetof(BushoGroup, acted) == 143);
