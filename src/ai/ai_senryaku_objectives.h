// The objective passes of a computer clan's strategy turn: free objective slots 1..5 take the
// weakest castles on the clan's borders, slot 0 a castle of the Honganji, slot 6 a castle of
// nobody; closed slots reopen for strong clans.
#pragma once

#include <cstdint>
#include <span>

void Senryaku_AiObjectives_Fill(uint8_t clan);
void Senryaku_AiHonganjiObjective_Fill(uint8_t clan);
void Senryaku_AiFreeObjective_Fill(uint8_t clan);
// The clan's castles province by province (within a province in castle order); the count.
int16_t Daimyouke_Castles_List(uint8_t clan, std::span<int16_t> out);
// The road neighbours of the `count` castles of `own` that are outside `own` and not in a
// disrupted province, each once, in order of discovery; the count.
int16_t Daimyouke_BorderCastles_List(uint8_t clan, int16_t count, std::span<const int16_t> own,
                                     std::span<int16_t> out);
// Writes the `free` weakest of the `count` candidates into `best` (filled with -1 by the
// caller), weakest first. Equal scores share a place; the later candidate takes it.
void Siro_Targets_Rank(uint8_t free, std::span<int16_t> best, std::span<const int16_t> candidates, int16_t count);
// The candidate tests of the three passes (the first two clear the countdowns toward the
// Honganji when one of its castles passes them; the Honganji pass passes one only while the
// clan has no tie with the Honganji but war or sworn enmity).
int Siro_MainTarget_Test(uint8_t clan, int16_t castle);
int Siro_HonganjiTarget_Test(uint8_t clan, int16_t castle);
int Siro_Unowned_Test(uint8_t clan, int16_t castle);
