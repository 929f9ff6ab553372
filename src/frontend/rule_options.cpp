// The rule options and the rule-options screen. See rule_options.h.
#include "frontend/rule_options.h"

#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "shell/scene.h"
#include "shell/text.h"

// Holds the rule options and the per-game progress fields that RuleOptions_NewGame_Clear resets.
RuleOptions g_RuleOptions;

// Clears only the per-game progress. koukeiBusho, koukeiBushoName and randomShoukaku keep their
// values across a new game.
void RuleOptions_NewGame_Clear()
{
    RuleOptions& r = g_RuleOptions;
    r.offerStage = 0;
    r.rivalStage = 0;
    r.rivalClan = 0;
    std::memset(r.seijiUsed, 0, sizeof r.seijiUsed);
    std::memset(r.jouhouFlags, 0, sizeof r.jouhouFlags);
}

namespace {

struct OptionRow {
    uint8_t field;       // the RuleOptions byte and the cursor value of the row
    int16_t top, bottom; // hover band
    const char* lines[2];
    int16_t lineY[2];
};

// The three hover bands are contiguous, 68 pixels each (173..240, 241..308, 309..376), and lie
// under the row panels that Options_Draw places at 172 + 68·row.
const OptionRow kRows[3] = {
    {OPTIONS_ROW_KOUKEI, 173, 240,
     {"後継武将：武将が病死、隠居した場合の後継ぎを（生まれ変り）", "（乱数発生）（なし）を選べます。"},
     {186, 206}},
    {OPTIONS_ROW_NAME, 241, 308,
     {"後継武将名：武将が病死、隠居した場合の後継ぎの名前に",
      "（通常）（慣習）の変化を持たせることができます。"},
     {254, 274}},
    {OPTIONS_ROW_SHOUKAKU, 309, 376,
     {"ランダム昇格大名：ゲーム中に大名家になる豪族武将を、",
      "どの豪族が、大名扱いになるかを乱数で決める。"},
     {322, 342}},
};

// One option button: its place on the screen, its normal piece in surface 0 (the selected
// piece lies 20 pixels below) and whether it shows selected.
void OptionButton_Draw(int16_t y, int32_t pieceX, bool selected)
{
    // Buttons are 88 by 20 pixels at x 616, which is the x range 616..704 that Options_Click
    // treats as the buttons.
    const int32_t top = selected ? 580 : 560;
    Sprite_Blit(616, y, 0, pieceX, top, pieceX + 88, top + 20, 0);
}

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void Options_Draw()
{
    // The screen is drawn with mapMode at 0, and the caller's mode is put back at the end.
    const uint8_t keptMode = g_MapView.mapMode;
    g_MapView.mapMode = 0;

    Sprite_Blit(0, 0, 4, 0, 0, 800, 600, 0);
    for (int row = 0; row < 3; ++row) {
        Sprite_Blit(88, 172 + 68 * row, 0, 0, 448, 624, 516, 0);
    }

    const RuleOptions& r = g_RuleOptions;
    for (int k = 0; k < 3; ++k) {
        // Values above 2 light the third button, the same button that the click cycle folds back
        // to 0.
        const bool selected = r.koukeiBusho == k || (k == 2 && r.koukeiBusho > 2);
        OptionButton_Draw(static_cast<int16_t>(174 + 22 * k), 176 + 88 * k, selected);
    }
    OptionButton_Draw(248, 440, r.koukeiBushoName != 0);
    OptionButton_Draw(280, 528, r.koukeiBushoName == 0);
    OptionButton_Draw(316, 0, r.randomShoukaku != 0);
    OptionButton_Draw(348, 88, r.randomShoukaku == 0);

    Sprite_Blit(88, 376, 0, 0, 516, 624, 560, 0);
    // The OK button shows its pressed piece only while the hover cursor is on OK and the button is
    // held.
    const bool okPressed = g_SceneRequest.code == OPTIONS_OK && g_CommandMenu.buttonHeld == 1;
    const int32_t okTop = okPressed ? 116 : 88;
    Sprite_Blit(328, 384, 0, 288, okTop, 432, okTop + 28, 0);

    for (const OptionRow& row : kRows) {
        // A row's text turns red (255, 0, 0) when the cursor is on it and no scene request is
        // pending; otherwise it is white.
        const bool lit = g_SceneRequest.pending == 0 && g_SceneRequest.code == row.field;
        const uint8_t g = lit ? 0 : 255;
        for (int i = 0; i < 2; ++i) {
            Text_DrawColor(row.lines[i], 96, row.lineY[i], 1, 255, g, g);
        }
    }

    g_MapView.mapMode = keptMode;
}

int Options_Hover(int16_t x, int16_t y)
{
    uint8_t& cursor = g_SceneRequest.code;
    // The cursor is reset on every move, so a point outside every band leaves it at 255. The OK
    // band (y 384..412) overlaps none of the row bands.
    cursor = 255;
    if (!In(x, 88, 712)) return 1;
    for (const OptionRow& row : kRows) {
        if (In(y, row.top, row.bottom)) cursor = row.field;
    }
    if (In(y, 384, 412) && In(x, 329, 472)) cursor = OPTIONS_OK;
    return 1;
}

int Options_Click(int16_t x, int16_t y)
{
    if (!In(x, 88, 712)) return 1;
    RuleOptions& r = g_RuleOptions;
    const bool onButtons = In(x, 616, 704);
    // The row comes from the hover cursor, not from y. A click in the row first cycles its value.
    // A click on a button then sets that button's value over the cycle. For example, with
    // koukeiBusho 0, a click at y 230 on the buttons cycles to 1, then sets 2. The gaps between
    // buttons keep the cycled value.
    switch (g_SceneRequest.code) {
    case OPTIONS_ROW_KOUKEI:
        if (In(y, 173, 240)) r.koukeiBusho = r.koukeiBusho >= 2 ? 0 : r.koukeiBusho + 1;
        if (onButtons) {
            if (In(y, 174, 194)) r.koukeiBusho = 0;
            if (In(y, 196, 216)) r.koukeiBusho = 1;
            if (In(y, 218, 238)) r.koukeiBusho = 2;
        }
        break;
    case OPTIONS_ROW_NAME:
        if (In(y, 241, 308)) r.koukeiBushoName = r.koukeiBushoName == 0 ? 1 : 0;
        if (onButtons) {
            if (In(y, 248, 268)) r.koukeiBushoName = 1;
            if (In(y, 280, 308)) r.koukeiBushoName = 0;
        }
        break;
    case OPTIONS_ROW_SHOUKAKU:
        if (In(y, 309, 376)) r.randomShoukaku = r.randomShoukaku == 0 ? 1 : 0;
        if (onButtons) {
            if (In(y, 316, 336)) r.randomShoukaku = 1;
            if (In(y, 348, 368)) r.randomShoukaku = 0;
        }
        break;
    default:
        break;
    }
    return 1;
}

void Options_Release(int16_t x, int16_t y)
{
    // The release point, not the cursor, decides OK. Setting pending also removes the row
    // highlight in Options_Draw.
    if (In(y, 384, 412) && In(x, 329, 472)) {
        g_SceneRequest.code = SCENE_TITLE_C;
        g_SceneRequest.pending = 1;
    }
    // The held and moved state is cleared on every release, whether or not OK was hit.
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.pressMoved = 0;
}
