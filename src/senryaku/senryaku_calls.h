// What the strategy phase's battle code asks of the field battle and the siege: the levy of one
// battle unit, the choice of a side's commander, the defenders' choice for a battle entry, the
// relief candidates, the automatic siege and an uprising's siege score.
#pragma once

#include <cstdint>

// Soldiers and morale of unit `unit` of side `side` (0 side A, 1 side B); 1.
int Kassen_Unit_Levy(uint8_t side, uint8_t unit);
// The commander and strategist units of side `side` (0 side A, 1 side B).
void Kassen_Commander_Pick(uint8_t side);
// The defenders of the castle choose field battle or siege for battle entry `entry` and are
// written into the entry's defender half.
int Kassen_Kind_DecideGroup(int16_t group, int16_t entry, int16_t castle);
// Rebuilds the relief candidates of the siege in progress into general list A (mode 1: the
// player's generals).
void Koujou_Gozume_List(uint8_t mode);
// Runs an automatic siege from its set-up to its end and closes the battle entry; 1.
int Koujou_Auto_Run();
// The siege score of an uprising of kind `kind` (0 peasants, 1 the temple's followers) led by
// `leader` against `castle`: the castle falls when the score reaches its level.
int Ikki_Koujou_Resolve(uint8_t kind, int16_t castle, int16_t leader);
// Rebuilds the computer clan's holdings lists when its turn resumes.
void Daimyouke_WorkLists_Build(uint8_t clan);
