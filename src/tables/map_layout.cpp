#include "tables/map_layout.h"

int Map_DccfFile_Load()
{
    return 1;
}
