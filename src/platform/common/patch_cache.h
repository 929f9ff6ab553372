// A patch of a surface that a fixed run of unkeyed copies from one source area fills whole (a
// frame of tiles, a border of pieces): once drawn, the patch is kept with the source pixels it
// came from, and while those pixels are unchanged it is copied back in one go instead of being
// drawn piece by piece again. While the source keeps the write version it had when its area was
// last compared, nothing has written it (every write, draw or direct, takes a new version): the
// patch is reused at once. Otherwise the source area is compared, so a picture loaded, restored or
// drawn over in the meantime is noticed and the patch is drawn afresh, while a write elsewhere in
// the source, or one that put back the same pixels, keeps the patch.
//
// Only for runs that (1) read nothing but the source area, (2) are all unkeyed and (3) cover the
// destination area entirely; otherwise the result would depend on what lay beneath. While a
// draw observer watches, nothing is reused, so every copy is seen as it is made.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

struct Plat_Patch {
    const Plat_Surface* src;  // the source and destination surfaces as they were kept
    const Plat_Surface* dst;
    Plat_Rect from;           // the source area
    Plat_Rect to;             // the destination area
    uint16_t* seen;           // the source area's pixels, row after row
    Plat_Surface* made;       // the destination area's pixels
    size_t seenSize;
    uint64_t srcVersion;      // the source's write version when `seen` last matched it (0: none)
    int32_t valid;
};

// 1 when the kept patch was copied into dst at `to` (the run need not be drawn), 0 when the run
// must be drawn (then call Plat_Patch_Keep after it). Both areas must lie inside their surfaces.
int Plat_Patch_Reuse(Plat_Patch* p, Plat_Surface* dst, const Plat_Surface* src,
                     const Plat_Rect& from, const Plat_Rect& to);
// Keeps the patch just drawn. Nothing is kept for areas outside their surfaces.
void Plat_Patch_Keep(Plat_Patch* p, const Plat_Surface* dst, const Plat_Surface* src,
                     const Plat_Rect& from, const Plat_Rect& to);
// Forgets the patch and frees its buffers.
void Plat_Patch_Free(Plat_Patch* p);
