// The names of game entities for messages and lists: clans, generals, groups, castles,
// provinces, regions and court titles; and the ability texts of the general lists.
//
// Names come from fixed-width record fields that have no terminating zero when full: every
// copy is bounded by its field's width and the result always ends with a zero byte.
#pragma once

#include <cstdint>

// NameKind
enum : uint8_t {
    NAMEKIND_CLAN = 0,
    NAMEKIND_BUSHO = 1,
    NAMEKIND_GROUP = 2,
    NAMEKIND_SIRO = 3,
    NAMEKIND_KUNI = 4,
    NAMEKIND_CHIHOU_B = 5,
    NAMEKIND_KANSHOKU = 6,
    NAMEKIND_CHIHOU = 7,
};

enum : int {
    ENTITY_NAME_BUFFER = 18,   // the longest name, 8 + 1 + 8 bytes, and its terminator
    NAME_HELPER_BUFFER = 128,  // the buffer of the list name helpers
    KANSHOKU_NAME_COUNT = 96,
};

// The court-title names, compiled in, by Kans index.
extern const char* const g_KanshokuNames[KANSHOKU_NAME_COUNT];
// The region names of the two schemes (index 0..9), compiled in.
extern const char* const g_ChihouNames[10];
extern const char* const g_ChihouBNames[10];

// Copies the name into the buffer (room for ENTITY_NAME_BUFFER bytes): kind 1 is family
// and given name with one blank; kind 6 with id -1 is "なし". A kind above 7 leaves the
// buffer untouched; an id that names no record gives an empty name.
void Entity_Name_Copy(uint8_t kind, int16_t id, char* buffer);
// The same into a static buffer of its own, overwritten by the next call.
const char* Entity_Name_Get(uint8_t kind, int16_t id);
// The region name of the province: scheme 1 by Kuni `chihou` into the Chihou names, any
// other scheme by `chihouB` into the ChihouB names (room for 9 bytes).
void Kuni_ChihouName_Get(uint8_t kuni, uint8_t scheme, char* buffer);

// ---- list helpers: a 128-byte buffer, zero-filled first
// Family name and given name run together.
void Busho_FullName_Get(char* buffer, int16_t busho);
// The province's name (its 6-byte field at most).
void Kuni_Name_Get(char* buffer, int8_t kuni);
void Siro_Name_Get(char* buffer, int16_t castle);
void Kans_Name_Get(char* buffer, int8_t title);
void Daimyouke_Name_Get(char* buffer, int8_t clan);
void BushoGroup_Name_Get(char* buffer, int16_t group);

// The text of one ability column (the buffer is not cleared first). grade 0..5: the grade
// letter Ａ..Ｆ. grade -1: ability 0..3 (武勇 統率 知謀 政治) as "%2d" of value / 10; ability 4,
// loyalty: "%2d" of 忠誠 / 10, but for a member of a 譜代 group "－" when he heads the
// player's clan, else the letter of the group's loyalty grade. Anything else leaves the
// buffer as it was.
void Busho_Ability_Format(char* buffer, int16_t busho, uint8_t ability, int8_t grade);
