// The acting clan's candidate lists: the provinces it rules and holds, its castles, the
// castles it can reach by road or by sea, and the generals it may use in this phase;
// and, in the strategy phase, the generals who may still march, its port castles and its
// besieged castles. Built once when a clan's turn in a phase begins; ClanLists is saved
// with the game byte for byte, SortieLists is not.
//
// Byte lists end at 255, 16-bit lists at -1; every list is filled with its end mark before
// it is built, and each has its count beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct ClanLists {
    uint8_t kuniRuled[65];          // +0     provinces the clan rules, ascending
    uint8_t kuniRuledCount;         // +65
    uint8_t kuniHeld[65];           // +66    provinces with a castle of the clan, ascending
    uint8_t kuniHeldCount;          // +131
    int16_t siroHeld[600];          // +132   the clan's castles, province by province
    int16_t siroHeldCount;          // +1332
    int16_t siroNeighbour[600];     // +1334  road neighbours not the clan's own, each once
    int16_t siroNeighbourCount;     // +2534
    int16_t siroBySea[129];         // +2536  castles reached by sea lane, in neither list above
    int16_t siroBySeaCount;         // +2794
    int16_t siroPastHaijou[600];    // +2796  road neighbours of abandoned castles (no reader)
    int16_t siroPastHaijouCount;    // +3996
    int16_t bushoUsable[3000];      // +3998  generals usable in this phase, ascending
    int16_t bushoUsableCount;       // +9998
    uint8_t bushoMark[3000];        // +10000 armament phase: open targets of a stratagem
    uint8_t gunbiCp;                // +13000 owned by the command screens
    uint8_t pad13001[3];            // +13001
    int32_t gunbiMoney;             // +13004
    int32_t gunbiValueA;            // +13008
    int32_t gunbiValueB;            // +13012
    int16_t gunbiRecordA;           // +13016
    int16_t gunbiRecordB;           // +13018
};
#pragma pack(pop)

// Not saved: its fields in order, naturally aligned.
struct SortieLists {
    uint8_t built;                  // 1 after a build
    int16_t bushoSortie[3000];      // generals who may still lead or join a march, one a castle
    int16_t bushoSortieCount;
    int16_t siroPort[129];          // the clan's port castles that are not besieged
    int16_t siroPortCount;
    int16_t siroBesieged[600];      // the clan's besieged castles
    int16_t siroBesiegedCount;
    int16_t siroSortie[600];        // the castle of each entry of bushoSortie
    int16_t siroSortieCount;
};

static_assert(sizeof(ClanLists) == 13020, "ClanLists is a 13020-byte saved block");
static_assert(offsetof(ClanLists, kuniHeld) == 66);
static_assert(offsetof(ClanLists, siroHeld) == 132);
static_assert(offsetof(ClanLists, siroNeighbour) == 1334);
static_assert(offsetof(ClanLists, siroBySea) == 2536);
static_assert(offsetof(ClanLists, siroPastHaijou) == 2796);
static_assert(offsetof(ClanLists, bushoUsable) == 3998);
static_assert(offsetof(ClanLists, bushoMark) == 10000);
static_assert(offsetof(ClanLists, gunbiCp) == 13000);
static_assert(offsetof(ClanLists, gunbiMoney) == 13004);
static_assert(offsetof(ClanLists, gunbiRecordA) == 13016);

// Aligned for its 16-bit lists (the packed layout keeps every one of them at an even offset).
extern ClanLists g_ClanLists;
extern SortieLists g_SortieLists;

// Rebuilds ClanLists for the clan and the current phase (AppState `phase`), and in the
// strategy phase SortieLists too. The command fields +13000.. are left alone.
void ClanLists_Build(uint8_t clan);
// Rebuilds only the usable generals.
void ClanLists_Busho_Build(uint8_t clan);
// Rebuilds SortieLists from the current ClanLists.
void ClanLists_Sortie_Build();
// Puts both blocks into the block table (done at start-up; again is harmless).
void ClanLists_Blocks_Register();
