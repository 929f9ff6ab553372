// Kuni: the record of one province. kuni.dat holds 65 of them byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct Kuni {
    uint8_t index;          // +0
    char name[6];           // +1  displays show the first two characters
    uint8_t chihou;         // +7  region of scheme Chihou (0 the whole country)
    uint8_t kinrin[10];     // +8  provinces struck together by heavy rain (255 ends;
                            //     a full list has no end mark)
    uint8_t rinkoku[10];    // +18 neighbouring provinces (same rule)
    uint8_t heishitsu;      // +28 troop quality
    int8_t shihai;          // +29 ruling clan, 255/-1 none
    int16_t taishu;         // +30 governor 太守
    uint8_t tenkou[9];      // +32 大雨 台風 干魃 好天 凶作 飢饉 疫病 疫病(伝染) 大雪
    uint8_t fuonka;         // +41
    uint8_t pad42[10];      // +42
    uint8_t disrupted;      // +52
    uint8_t typhoonStruck;  // +53
    uint8_t chihouB;        // +54 region of scheme ChihouB 0..9
    uint8_t pad55;          // +55
};
#pragma pack(pop)

// Index into Kuni.tenkou
enum : int {
    TENKOU_OOAME = 0,   // 大雨
    TENKOU_TAIFUU = 1,  // 台風
    TENKOU_KANBATSU = 2,// 干魃
    TENKOU_KOUTEN = 3,  // 好天
    TENKOU_KYOUSAKU = 4,// 凶作, kept until the reset of the year's second turn
    TENKOU_KIKIN = 5,   // 飢饉, kept as long: a famine lasts the winter
    TENKOU_EKIBYOU = 6, // 疫病
    TENKOU_EKIBYOU_SPREAD = 7, // 疫病 carried on from a neighbour
    TENKOU_OOYUKI = 8,  // 大雪
};

static_assert(sizeof(Kuni) == 56, "Kuni is a 56-byte record");
static_assert(offsetof(Kuni, name) == 1);
static_assert(offsetof(Kuni, chihou) == 7);
static_assert(offsetof(Kuni, kinrin) == 8);
static_assert(offsetof(Kuni, rinkoku) == 18);
static_assert(offsetof(Kuni, heishitsu) == 28);
static_assert(offsetof(Kuni, shihai) == 29);
static_assert(offsetof(Kuni, taishu) == 30);
static_assert(offsetof(Kuni, tenkou) == 32);
static_assert(offsetof(Kuni, fuonka) == 41);
static_assert(offsetof(Kuni, disrupted) == 52);
static_assert(offsetof(Kuni, typhoonStruck) == 53);
static_assert(offsetof(Kuni, chihouB) == 54);
