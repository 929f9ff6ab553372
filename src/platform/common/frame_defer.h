// Figures and a self-check of the frame surface's kept draws (platform.h, Plat_Surface_Defer),
// for tests and benchmarks.
#pragma once

#include <cstdint>

struct Plat_DeferStats {
    uint64_t presents;     // presents of the frame surface
    uint64_t reused;       // ... whose list equalled the last one: nothing drawn
    uint64_t partial;      // ... drawn again only where the lists differ
    uint64_t whole;        // ... drawn whole (first frame, a read or write in between, ...)
    uint64_t flushes;      // kept draws carried out before the present (a read or write)
    uint64_t drawsRun;     // draws carried out (once per redrawn area they meet)
    uint64_t drawsHidden;  // draws left out because later opaque draws cover them whole
    uint64_t pixelsRedrawn;  // the areas drawn again by partial presents, in pixels
};
void Plat_DeferStats_Get(Plat_DeferStats* out);
void Plat_DeferStats_Reset();

// While on, every present of the frame whose list was kept whole to the end is checked: the
// same draws are made at once, in order and unclipped, over a copy of the frame as the last
// present left it, and the result must equal the frame. Failures are counted.
void Plat_DeferCheck_Set(int on);
uint64_t Plat_DeferCheck_Failures();
