// Weak stand-ins for what the siege calls of subsystems not written yet, and for the siege
// screen's painter; a real definition elsewhere takes precedence.
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/clan_lists.h"
#include "command/command_work.h"

// Nobody is won over until the stratagems are written: computer victors hire nobody.
__attribute__((weak)) int Bouryaku_ChouryakuTarget_Test(uint8_t, int16_t)
{
    return 0;
}
