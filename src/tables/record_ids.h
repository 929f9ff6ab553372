// Record numbering and none values of the world tables.
//
// Clans, provinces and court titles are addressed by byte (255 = none); castles, generals
// and groups by signed 16-bit number (-1 = none); sea areas by byte, 24 or more = none.
// Several record fields hold a clan byte declared signed (s8): such a field reads -1 where
// an unsigned one reads 255. Clan_IsNone and Clan_Index treat both spellings alike.
#pragma once

#include <cstdint>

enum : int {
    CLAN_COUNT = 102,        // 0..98 ordinary, 99 unused, 100 shogunate, 101 Honganji
    CLAN_ORDINARY_LAST = 98,
    CLAN_UNUSED = 99,
    CLAN_SHOGUNATE = 100,
    CLAN_HONGANJI = 101,
    CLAN_NONE = 255,

    KUNI_COUNT = 65,
    KUNI_NONE = 255,

    SIRO_COUNT = 600,
    BUSHO_COUNT = 3000,
    GROUP_COUNT = 1000,
    NONE16 = -1,             // castle, general and group none

    BUSHO_IKKI_FIRST = 2959,   // uprising leaders 2959..2978
    BUSHO_IKKOU_FIRST = 2979,  // religious-uprising leaders 2979..2998
    BUSHO_ORDINARY_LAST = 2958,

    KANS_COUNT = 96,
    KANS_NONE = 255,

    SUIIKI_COUNT = 24,       // sea areas 0..23; 24 or more means none

    KAISR_MAX = 200,
    KAIBS_MAX = 100,
};

// 1 when a clan byte (read signed or unsigned) means none.
inline int Clan_IsNone(int clan)
{
    return (clan & 0xFF) == 0xFF;
}

// The clan byte as an unsigned record index 0..255 (255 none), whatever its declared sign.
inline int Clan_Index(int clan)
{
    return clan & 0xFF;
}

// 1 when the value names a clan record (0..101).
inline int Clan_IsValid(int clan)
{
    return clan >= -128 && clan <= 255 && (clan & 0xFF) < CLAN_COUNT;
}

inline int Kuni_IsValid(int kuni)
{
    return kuni >= 0 && kuni < KUNI_COUNT;
}

inline int Siro_IsValid(int siro)
{
    return siro >= 0 && siro < SIRO_COUNT;
}

inline int Busho_IsValid(int busho)
{
    return busho >= 0 && busho < BUSHO_COUNT;
}

inline int Group_IsValid(int group)
{
    return group >= 0 && group < GROUP_COUNT;
}
