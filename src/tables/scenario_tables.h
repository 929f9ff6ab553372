// The smaller scenario tables: court titles (kans.dat), sea areas (suiiki.dat) and the two
// schedules, scheduled castle changes (kaisr.dat) and scheduled renames (kaibs.dat).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Kans: one court title (官職).
struct Kans {
    uint8_t index;       // +0
    char name[10];       // +1
    uint8_t rank;        // +11 11..19
    uint32_t needValue;  // +12 total castle value needed
    uint8_t needFavor;   // +16 court favour needed
    uint8_t pad17[3];    // +17
    uint32_t donation;   // +20
    uint8_t needCp;      // +24
    uint8_t pad25[3];    // +25
};

// Suiiki: one sea area.
struct Suiiki {
    uint8_t index;        // +0
    char name[8];         // +1
    uint8_t rinkai[4];    // +9  neighbouring areas; 24 or more none
    uint8_t seiken[102];  // +13 per clan: 1 when it controls the area
};

// Kaisr: one scheduled castle change. A raise field holding its keep value changes nothing.
struct Kaisr {
    uint16_t castle;         // +0
    char name[8];            // +2  always copied
    uint8_t pad10;           // +10
    uint8_t siegeStyle;      // +11 255 keep
    uint8_t defense;         // +12 255 keep
    uint8_t pad13;           // +13
    uint16_t garrisonBound;  // +14 65535 keep
    uint8_t levelMax;        // +16 255 keep
    uint8_t pad17[3];        // +17
    uint32_t kokudakaMax;    // +20 4294967295 keep
    uint16_t joukamachiMax;  // +24 65535 keep
    int16_t minato;          // +26 -1 keep (compared signed)
    uint16_t year;           // +28 0 marks an empty record
    uint8_t message;         // +30 announcement variant
    uint8_t pad31;           // +31
};

// Kaibs: one scheduled rename of a general.
struct Kaibs {
    uint16_t general;     // +0
    char familyName[8];   // +2
    char givenName[8];    // +10
    uint16_t year;        // +18 0 marks an empty record
};

#pragma pack(pop)

static_assert(sizeof(Kans) == 28, "Kans is a 28-byte record");
static_assert(offsetof(Kans, name) == 1);
static_assert(offsetof(Kans, rank) == 11);
static_assert(offsetof(Kans, needValue) == 12);
static_assert(offsetof(Kans, needFavor) == 16);
static_assert(offsetof(Kans, donation) == 20);
static_assert(offsetof(Kans, needCp) == 24);
static_assert(sizeof(Suiiki) == 115, "Suiiki is a 115-byte record");
static_assert(offsetof(Suiiki, name) == 1);
static_assert(offsetof(Suiiki, rinkai) == 9);
static_assert(offsetof(Suiiki, seiken) == 13);
static_assert(sizeof(Kaisr) == 32, "Kaisr is a 32-byte record");
static_assert(offsetof(Kaisr, name) == 2);
static_assert(offsetof(Kaisr, siegeStyle) == 11);
static_assert(offsetof(Kaisr, defense) == 12);
static_assert(offsetof(Kaisr, garrisonBound) == 14);
static_assert(offsetof(Kaisr, levelMax) == 16);
static_assert(offsetof(Kaisr, kokudakaMax) == 20);
static_assert(offsetof(Kaisr, joukamachiMax) == 24);
static_assert(offsetof(Kaisr, minato) == 26);
static_assert(offsetof(Kaisr, year) == 28);
static_assert(offsetof(Kaisr, message) == 30);
static_assert(sizeof(Kaibs) == 20, "Kaibs is a 20-byte record");
static_assert(offsetof(Kaibs, familyName) == 2);
static_assert(offsetof(Kaibs, givenName) == 10);
static_assert(offsetof(Kaibs, year) == 18);
