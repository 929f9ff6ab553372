// The diplomacy command screen's shared state between its mouse handlers and its painter.
#pragma once

#include <cstdint>

// 1 while a general of the envoy list is marked (the execute button is drawn usable).
extern uint8_t g_GaikouExecReady;

// Recomputes whether the castles chosen in the 国替え window meet the count and 石高 needed.
void Gaikou_KunigaeReady_Test();
