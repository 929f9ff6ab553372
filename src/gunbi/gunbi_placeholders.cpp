// Stand-ins of the armament phase for subsystems not written yet.
#include "gunbi/gunbi.h"

// The house-restoration rating of every province (world events): no risk anywhere until the
// restoration checks exist.
__attribute__((weak)) void Kuni_RestorationRisk_Fill(uint8_t* out)
{
    for (int p = 0; p < 65; ++p) out[p] = 0;
}
