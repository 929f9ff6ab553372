// The new fief a computer lord gives a vassal it moves (国替え): castles its head holds directly,
// grown from a seed castle along the roads until they are many and rich enough. Three ways are
// tried in turn: in a province of a fixed list, in a whole region the lord rules, next to the
// castles of its allies. The result is left in the command work area: castle list B the fief,
// castle list A the vassal's castles, the second chosen object the seed (the vassal's new main
// castle). Kunigae_AiFief_Choose itself is declared in ai_gaikou_calls.h.
#pragma once

#include <cstdint>
#include <span>

// The vassal and what its fief must hold (castles, 石高) for the searches below; the choice
// sets them from the vassal and the envoy in the command work area.
void Kunigae_AiFief_Limits_Set(uint8_t vassal, int16_t siroNeed, uint32_t kokudakaNeed);
// The choice with given limits (the three ways in turn).
bool Kunigae_AiFief_ChooseWithin(uint8_t lord, uint8_t vassal, int16_t siroNeed, uint32_t kokudakaNeed);

bool Kunigae_AiFief_ByListedKuni(uint8_t lord);
bool Kunigae_AiFief_ByChihou(uint8_t lord);
bool Kunigae_AiFief_ByAllyBorder(uint8_t lord, uint8_t vassal);

// The limit tests: a single castle (only when one castle is needed) and a set; each stores the
// fief when it passes.
bool Kunigae_SingleSiro_Test(int16_t castle);
bool Kunigae_Fief_Test(std::span<const int16_t> set);
// Grows a set from the seed by the cheapest road neighbours the head holds, the main castle
// never among them; false when the set can grow no more (it is then stored as the last tried).
bool Kunigae_Fief_Grow(uint8_t lord, int16_t seed);

// The region of scheme 1 all of whose provinces the lord rules, by the fixed preference; 255.
uint8_t Kunigae_WholeChihou_Pick(uint8_t lord);
