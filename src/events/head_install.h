// Handing a clan's headship to a general (the succession of heads).
#pragma once

#include <cstdint>

// Makes the general the clan's head. Mode 0: a handover in life (the heir takes over).
void Daimyouke_Head_Install(uint8_t clan, int16_t general, uint8_t mode);
