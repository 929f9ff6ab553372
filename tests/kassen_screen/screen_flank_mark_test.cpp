// The deployment's mark that the view was shifted to the flank strip is the list block's
// two-list selector byte: every new battlefield clears it, so a value left there by a strategy
// screen (or by a battle cut short) never makes the battle's start shift the view back.
#include "kassen_screen_fixture.h"

#include "kassen/kassen_combat.h"
#include "shell/app_state.h"

namespace {

class KassenFlankMark : public KassenScreenFixture {};

TEST_F(KassenFlankMark, ANewFieldClearsTheSelectorAndTheShiftSetsAndClearsIt)
{
    KassenState& k = g_KassenState;
    g_AppState.actingClan = 200;  // not the player: no pictures
    g_ListWidget.listSide = 1;    // as a two-list screen leaves it
    Kassen_Field_Setup();
    EXPECT_EQ(0, g_ListWidget.listSide);
    EXPECT_EQ(0, Kassen_ViewShifted_Get());

    // The battle begins without a shift: the units stay where the field put them.
    k.scrollX = 80;
    k.stripRect[0] = 800;
    k.stripRect[2] = 880;
    int16_t x[3];
    for (int i = 0; i < 3; ++i) x[i] = k.unitsA[i].screenX;
    g_AppState.subStep = 41;
    Kassen_Battle_Begin();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i], k.unitsA[i].screenX) << i;
    EXPECT_EQ(880, k.stripRect[2]);

    // A shift for the detached force sets the mark and hides the strip; the battle's start
    // brings the strip and the units back and clears it.
    Kassen_View_ShiftToFlank();
    EXPECT_EQ(1, g_ListWidget.listSide);
    EXPECT_EQ(0, k.stripRect[2]);
    EXPECT_EQ(x[0] + 80, k.unitsA[0].screenX);
    Kassen_Battle_Begin();
    EXPECT_EQ(0, g_ListWidget.listSide);
    EXPECT_EQ(880, k.stripRect[2]);
    EXPECT_EQ(x[0], k.unitsA[0].screenX);
}

}  // namespace
