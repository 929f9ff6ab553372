// Weak stand-in for what the battle check asks of the computer clans' war plans, until those
// are written: every queued attack is still wanted.
#include "kassen/kassen_core.h"

__attribute__((weak)) int Siro_AttackTarget_Check(uint8_t, int16_t)
{
    return 1;
}
