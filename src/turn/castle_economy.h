// The castles' economy, grown once a turn by the update phase: yield and town, the
// farmer-soldier share and the bannermen base, the levy, support and public order, the
// claims of former holders, gun making, and the provisions of the harvest turn.
#pragma once

#include <cstdint>

// Safety class of a castle for the support and public-order growth.
enum : uint8_t {
    SIRO_SAFETY_SKIPPED = 0,        // no owner clan and not held by a gentry group
    SIRO_SAFETY_SAFE = 1,           // every neighbour on the same side
    SIRO_SAFETY_BORDER = 2,         // a border castle without a hostile neighbour
    SIRO_SAFETY_BORDER_HOSTILE = 3, // a border castle with a hostile neighbour
};

// Update step 11: all twelve passes over the 600 castles. Draws the generator in castle
// order, pass by pass. Shows nothing, always completes.
void Koushin_SiroEconomy_Run();

// The castle's safety class (SIRO_SAFETY_*). 0 for a castle out of range.
uint8_t Siro_Safety_Class(int16_t castle);

// The passes for one castle, in the order the step runs them (each draws as the step does).
void Siro_Kokudaka_Grow(int16_t castle);                   // 1. yield
void Siro_Joukamachi_Grow(int16_t castle, uint8_t turn);   // 2. town
void Siro_Shares_Recompute(int16_t castle);                // 3, 4. farmer-soldier yield, bannermen base
void Siro_LevyMax_Recompute(int16_t castle, uint8_t turn); // 6. levy capacity
void Siro_Nouhei_Grow(int16_t castle);                     // 7. levy base and quality
void Siro_Teppou_Grow(int16_t castle);                     // 11d. gun making
void Siro_Harvest_Store(int16_t castle);                   // 12. provisions (harvest turn)
