// Leaves the automatic siege's frame step holding a result on the map, as a game saved or left
// in the middle of a computer-only siege would: a siege of nothing closed without a capture,
// its 2000-ms wait begun.
#pragma once

void Harness_AutoSiege_Hold();
