// The two short endings (no unification, the fall of the player's clan), the mouse handlers of
// the ending screen and the update phase's hook.
#include "frontend/ending.h"

#include <cstring>

#include "frontend/era_date.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "tables/random.h"

// The fields start as: waiting to start its wait, no steps done, nothing covered, and no fire band
// placed.
EndingState g_EndingState = {0, -1, 0, {}, 0, 0, 0};

namespace {

// The picture surfaces of the endings.
enum : int32_t {
    SURF_FIRE = 1,
    SURF_BACK = 4,
    SURF_FRAME = 6,  // its top strip is the dark ground, its top-left pixel the dissolve colour
};

// The fire sheet holds three 88-pixel frames stacked one above the other.
const int32_t kFireHeight = 88;
// The band starts at y 520 and rises 4 pixels a frame. It reaches -72 after (520 + 72) / 4 = 148
// frames, and -88 four frames later. Since both ends differ from 520 by a multiple of 4, the
// equality test with kStripEnd is reached exactly.
const int32_t kStripStart = 520;
const int32_t kStripDark = -72;
const int32_t kStripEnd = -88;
// 36 = 9 blocks of 4 cells, matching the 9 × 9 loops of Dissolve_Step.
const int32_t kDissolveTile = 36;

void Ending_Title_Request()
{
    g_SceneRequest.code = SCENE_TITLE_A;
    g_SceneRequest.pending = 1;
}

// The dark ground: the frame picture's top strip stretched over a rectangle.
void Ground_Draw(int32_t top)
{
    // The 20-pixel top strip is stretched from top down to the screen's bottom edge.
    Sprite_BlitStretch(0, top, SCREEN_WIDTH, SCREEN_HEIGHT, SURF_FRAME, 0, 0, SCREEN_WIDTH, 20, 0);
}

// One dissolve step: in each 4 x 4 block of the pattern up to four cells chosen at random
// become covered.
void Dissolve_Step()
{
    EndingState& e = g_EndingState;
    for (int32_t bi = 0; bi < 9; ++bi) {
        for (int32_t bj = 0; bj < 9; ++bj) {
            uint8_t chosen[16] = {};
            for (int32_t c = 0; c < 4; ++c) {
                int32_t r = Rand_Mod(16);
                // Up to 16 retries look for a cell not yet picked in this step. chosen only tracks
                // this step, so a pick may land on a cell already covered earlier and add nothing.
                for (int32_t again = 0; again < 16 && chosen[r]; ++again) r = Rand_Mod(16);
                if (!chosen[r]) chosen[r] = 1;
            }
            for (int32_t r = 0; r < 16; ++r) {
                if (chosen[r]) e.dissolveMap[bi * 4 + r / 4][bj * 4 + r % 4] = 1;
            }
        }
    }
}

void Pixel_Put(Plat_Surface* s, int32_t x, int32_t y, uint16_t colour)
{
    // Out-of-range points are dropped. pitch counts array elements here, since it indexes pixels
    // directly.
    if (x >= 0 && y >= 0 && x < s->width && y < s->height) s->pixels[(int64_t)y * s->pitch + x] = colour;
}

// The covered cells, in the dissolve colour, repeated over every 36 x 36 tile of the lines.
void Dissolve_Draw()
{
    Plat_Surface* draw = Surface_Draw();
    const Plat_Surface* frame = Surface_Offscreen(SURF_FRAME);
    if (draw == nullptr || frame == nullptr || frame->pixels == nullptr) return;
    // The dissolve colour is the frame picture's top-left pixel.
    const uint16_t colour = frame->pixels[0];
    Plat_Surface_Touch(draw);
    for (int32_t i = 0; i < kDissolveTile; ++i) {
        for (int32_t j = 0; j < kDissolveTile; ++j) {
            if (!g_EndingState.dissolveMap[i][j]) continue;
            // The first two lines get 10 tiles (x 170, 206 … 494); the third line gets 17 tiles (x
            // 120 … 696). Each tile is 36 pixels high from the line's y.
            for (int32_t x = 170; x <= 494; x += kDissolveTile) {
                Pixel_Put(draw, x + i, 210 + j, colour);
                Pixel_Put(draw, x + i, 260 + j, colour);
            }
            for (int32_t x = 120; x <= 696; x += kDissolveTile) Pixel_Put(draw, x + i, 310 + j, colour);
        }
    }
}

void Ending_NoUnification_Draw()
{
    EndingState& e = g_EndingState;
    Ground_Draw(0);
    Text_DrawIndexed("ついにどの大名家も、", TEXTCOLOR_WHITE, 170, 210, 5);
    Text_DrawIndexed("Orenvashは達成できず", TEXTCOLOR_WHITE, 170, 260, 5);
    Text_DrawIndexed("戦国の夢、いまだ乱世にあり", TEXTCOLOR_WHITE, 120, 310, 5);
    // Phase 0 holds the text until Wait_Elapsed reports 1 for the 5000 wait. The pattern is
    // cleared just before the first dissolve step.
    if (e.dissolvePhase == 0) {
        if (e.dissolveWait == -1) e.dissolveWait = 1;
        e.dissolveWait = (int8_t)Wait_Elapsed(e.dissolveWait, 5000);
        if (e.dissolveWait == 1) {
            e.dissolveWait = -1;
            e.dissolvePhase = 1;
            memset(e.dissolveMap, 0, sizeof e.dissolveMap);
        }
        return;
    }
    Dissolve_Step();
    Dissolve_Draw();
    e.dissolveSteps += 1;
    // After 13 steps the phase and count are reset, so a later showing starts over, and the title
    // menu is requested.
    if (e.dissolveSteps >= ENDING_DISSOLVE_STEPS) {
        e.dissolvePhase = 0;
        e.dissolveSteps = 0;
        Ending_Title_Request();
    }
}

void Ending_ClanDestroyed_Draw()
{
    EndingState& e = g_EndingState;
    // The end test comes first, then the dark tail, then the first placement. The reset to 520
    // here readies the band for the next showing.
    if (e.stripY == kStripEnd) {
        Ending_Title_Request();
        e.stripY = kStripStart;
        return;
    }
    // Once the band has left the top, the screen is all dark ground while stripY runs from -72 to
    // -88.
    if (e.stripY <= kStripDark) {
        Ground_Draw(0);
        e.stripY -= 4;
        return;
    }
    if (e.stripStarted == 0) {
        e.stripY = kStripStart;
        e.stripStarted = 1;
    }
    Sprite_Blit(0, 0, SURF_BACK, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    Ending_DateText_Draw(g_SysData.year, g_SysData.turn);
    char house[12] = {};
    const uint8_t clan = g_AppState.playerClan;
    // A player clan outside the table leaves house empty.
    if (clan < CLAN_COUNT) memcpy(house, g_Daimyouke[clan].name, sizeof g_Daimyouke[clan].name);
    char text[64];
    Text_Format(text, (int32_t)sizeof text, "%s家は滅亡しました", house);
    Text_DrawIndexed(text, TEXTCOLOR_WHITE, 280, 210, 5);
    // The ground starts 70 pixels below the band's top, so the screen below the fire has turned
    // dark.
    Ground_Draw(e.stripY + 70);
    if (e.fireFrame < 0 || e.fireFrame > 15) e.fireFrame = 0;
    // Frames 0..4 use the first 88-pixel row, 5..9 the second, and 10..15 the third.
    const int32_t row = e.fireFrame < 5 ? 0 : e.fireFrame < 10 ? kFireHeight : 2 * kFireHeight;
    Sprite_Blit(0, e.stripY, SURF_FIRE, 0, row, SCREEN_WIDTH, row + kFireHeight, 1);
    e.stripY -= 4;
    e.fireFrame = (int8_t)((e.fireFrame + 1) % 16);
}

}  // namespace

void Ending_Screen_Draw(uint8_t kind)
{
    if (kind == ENDING_NO_UNIFICATION) {
        Ending_NoUnification_Draw();
    } else if (kind == ENDING_CLAN_DESTROYED) {
        Ending_ClanDestroyed_Draw();
    } else {
        Epilogue_Step();
    }
}

void Ending_Click(int16_t, int16_t)
{
    const uint8_t kind = g_AppState.subStep;
    // The two short endings ignore clicks; they return to the title by themselves.
    if (kind == ENDING_NO_UNIFICATION || kind == ENDING_CLAN_DESTROYED) return;
    if (g_EpilogueState.finished == 1) Ending_Title_Request();
}

void Ending_ButtonUp(int16_t, int16_t) {}

void Ending_MouseMove(int16_t, int16_t) {}

int Ending_Hook() { return 0; }
