// Update step 9: earthquakes, uprisings, religious uprisings, mines, Nanban ships, famous
// visitors and the 太閤, tried in a fixed order one sub-step each, and shown with their
// picture, jingle, lit provinces and messages.
#pragma once

#include <cstdint>

enum : uint8_t {
    KOUZANEV_JISHIN = 0,
    KOUZANEV_IKKI = 1,
    KOUZANEV_IKKOU = 2,
    KOUZANEV_HAKKEN = 3,
    KOUZANEV_HAIKOU = 4,
    KOUZANEV_NANBAN = 5,
    KOUZANEV_MEII = 6,
    KOUZANEV_KENSEI = 7,
    KOUZANEV_TAKAGARI = 8,
    KOUZANEV_GUNGAKU = 9,
    KOUZANEV_SHOMOTSU = 10,
    KOUZANEV_TAIKOU = 11,
    KOUZANEV_COUNT = 12,
    IKKI_LIST_MAX = 20,
};

// Reserved generals of the uprisings.
enum : int16_t {
    IKKI_LEADER_FIRST = 2959,    // 2959..2978 uprising leaders (special 3)
    IKKOU_LEADER_FIRST = 2979,   // 2979..2998 religious-uprising leaders (special 4)
    IKKOU_CHIEF = 2999,          // the chief religious leader (special 5)
    IKKI_POOL_SIZE = 20,
};

struct IkkiEntry {
    int16_t castle;  // -1 ends the list
    int16_t leader;
};

// The step's state across frames (never saved: the step starts afresh every turn).
struct KouzanIkkiWork {
    uint8_t subStep;         // 0..11, the event being tried
    uint8_t decide;          // 1 while the sub-step's decision is to be made
    uint8_t count;           // entries of the affected list (sub-step 11: of the 太閤 list)
    uint8_t newEvent;        // 1 just after an event was decided
    int16_t eventSiro;       // the castle of the castle messages, -1 none
    uint8_t marks[65];       // per province: 255 untouched, 1 affected, 2 the earthquake's centre
    uint8_t affected[65];    // provinces, 255 ends
    uint8_t taikou[102];     // clans, 255 ends
    IkkiEntry ikki[IKKI_LIST_MAX];
    uint8_t swordBand;       // 0, 3 or 6
    uint8_t swordPick;       // 0..2
};
extern KouzanIkkiWork g_KouzanIkki;

// ---- decisions and effects of the sub-steps other than the uprisings
void Jishin_Try();
void Kouzan_Hakken_Try();
void Kouzan_Haikou_Try();
void Nanbansen_Try();
void Meii_Try();
void Kensei_Try();
void Takagari_Try();
void Gungakusha_Try();
void Shomotsu_Try();
void Taikou_Try();
// The Nanban ship's chance in percent at a port province in the year (0 for a province that
// is no port of the ships).
int32_t Nanbansen_Chance_Get(uint8_t kuni, int32_t year);

// ---- uprisings (sub-steps 1 and 2)
void Ikki_Outbreak_Run();
void IkkouIkki_Outbreak_Run();
// One frame of the presentation and the battles of sub-step 1 or 2: 1 when all is shown.
uint8_t Ikki_Presentation_Step(uint8_t type);
// The damage of a rising (type 1 uprising, 2 religious uprising). Marks the province and
// costs the owner standing when `full` is 1 (the unrest of the resistance test does neither).
void Ikki_Damage_Apply(int16_t castle, uint8_t type, uint8_t full);
// A castle of the player's clan with one of his generals in it puts the rising down after
// suffering unrest: 1; an empty castle: 0.
uint8_t Ikki_PlayerSiro_Resist(int16_t castle, uint8_t type);
void Ikki_Leader_Setup(int16_t castle, int16_t leader, uint8_t type);
void IkkouIkki_Chief_Setup(int16_t castle);
// The rising that won takes the castle: a peasant leader holds it himself, any other leader
// hands it to the Honganji (brought back when it held no castle).
void Ikki_Siro_Take(int16_t castle, int16_t leader);
// The religious uprising's base chance in the province for the year (0 outside the list).
int32_t IkkouIkki_BaseChance_Get(uint8_t kuni, int32_t year);
int32_t IkkouIkki_ChiefChance_Get(int32_t year);

// The castle where a general in play is for the visitors and the epidemic: his march target,
// home or station castle as Busho_HomeFirstCastle_Get finds it; -1 when all three are empty
// (he is at no castle, not at castle 0).
int16_t Busho_PresentSiro_Get(int16_t busho);

// The sword master named for the band and pick, and the famous physician.
const char* Kensei_Name_Get(uint8_t index);
const char* Meii_Name_Get();

// Back to sub-step 0, deciding.
void KouzanIkki_Step_Reset();
