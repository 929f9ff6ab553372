// What the siege calls of the field battle (built alongside): the army builders, the
// commander choice and the side swap. Until they land, koujou_needs_placeholders.cpp holds
// weak stand-ins.
#pragma once

#include <cstdint>

// Fills both sides of a battle with the player from the march or entry being fought.
void Kassen_Armies_Build(uint8_t slot);
// Fills both sides of a battle between computer clans.
void Kassen_Armies_BuildAuto(uint8_t battleIndex);
// Chooses the side's commander and strategist units (side 0 = A, 1 = B).
void Kassen_Commander_Pick(uint8_t side, uint8_t unused);
// Stores the unit's soldiers at the start and morale from its general and levies; 1.
int Kassen_Unit_Levy(uint8_t side, uint8_t unit);
// Exchanges sides A and B with their paired party fields.
void Kassen_Sides_Swap(uint8_t mode);
// Empties general list A and fills it with the player's generals at the castle who have no
// patron, are not placed in a roster and have not acted this turn.
void Senryaku_SiroBushoList_Build(int16_t castle);
// 1 when the clan could win the general over (調略); the stratagem phase's test.
int Bouryaku_ChouryakuTarget_Test(uint8_t clan, int16_t busho);
