// What the command log needs from the armament and stratagem phase: the money costs of the
// command being entered, read from CommandWork and ListWidget by the getters themselves.
#pragma once

#include <cstdint>

int16_t Gunbi_TeppouCost_Get();
int16_t Gunbi_ChuuryuuCost_Get();
int16_t Gunbi_ChikujouCost_Get();
int32_t Gunbi_FushinCost_Get();
int16_t Gunbi_HaijouCost_Get(int16_t castle, int16_t busho);
int16_t Bouryaku_KonranCost_Get(int16_t castle);
int16_t Bouryaku_NaiouShinkiCost_Get(int16_t busho);
int16_t Bouryaku_NaiouYoteiCost_Get(int16_t busho);
int16_t Bouryaku_ChouryakuSamuraiCost_Get(int16_t busho);
int16_t Bouryaku_ChouryakuJoushuCost_Get(int16_t busho);
int16_t Bouryaku_FuonkaCost_Get(uint8_t kuni);
