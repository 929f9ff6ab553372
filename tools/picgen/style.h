// The house style of every interface picture of the game.
//
// Sixteenth-century Japan, restrained: the materials of a daimyo's hall.
//  - Lacquer black (urushi) for frames, bars and the plates of buttons; never
//    pure black: the darkest colour stays above the colour key after RGB565
//    packing (R >= 8 or G >= 4 or B >= 8).
//  - Vermilion lacquer (shu) for what is lit or chosen; a deep shu for pressed.
//  - Gold leaf for rims, lines and the few ornaments (corner fittings).
//  - Washi paper and sumi ink wherever the game writes black text: question
//    boxes, lists, status boxes, the message window.
//  - Indigo (ai) cloth for menu panels and front-end rows, where the game
//    writes white or red text.
//  - Greyed items keep their place and shape but sink into the ground: dull
//    plate, low-contrast label, a fine diagonal hatch.
// Labels are Mincho for headings and buttons, Gothic for small cells; always
// with a one-pixel shadow or outline against their ground.
// Transparency: pure key black only outside the shapes of keyed pieces
// (rounded corners, icons, marks); opaque pieces contain none.
#pragma once

#include "artkit.h"

namespace picgen::pal {

using artkit::Rgb;

inline constexpr Rgb kLacquer{30, 22, 20};
inline constexpr Rgb kLacquerHi{66, 50, 44};
inline constexpr Rgb kLacquerLo{16, 10, 10};
inline constexpr Rgb kShu{176, 44, 32};
inline constexpr Rgb kShuHi{214, 86, 60};
inline constexpr Rgb kShuLo{112, 26, 20};
inline constexpr Rgb kGold{196, 158, 74};
inline constexpr Rgb kGoldHi{240, 210, 132};
inline constexpr Rgb kGoldLo{124, 92, 40};
inline constexpr Rgb kPaper{238, 228, 204};
inline constexpr Rgb kPaperLo{212, 198, 166};
inline constexpr Rgb kPaperHi{250, 244, 226};
inline constexpr Rgb kInk{40, 32, 30};
inline constexpr Rgb kIndigo{36, 50, 90};
inline constexpr Rgb kIndigoHi{70, 90, 140};
inline constexpr Rgb kIndigoLo{20, 28, 54};
inline constexpr Rgb kWood{120, 84, 52};
inline constexpr Rgb kWoodHi{160, 120, 80};
inline constexpr Rgb kWoodLo{74, 50, 30};
inline constexpr Rgb kGreyPlate{92, 86, 80};
inline constexpr Rgb kGreyText{150, 144, 134};
inline constexpr Rgb kWhite{250, 246, 236};
inline constexpr Rgb kStone{150, 146, 136};
inline constexpr Rgb kStoneLo{96, 92, 86};
inline constexpr Rgb kWall{236, 234, 226};

// Relation classes of the castle marks: 0 at war, 1 sworn enemy, 2 non-aggression
// pact, 3 military alliance, 4 outside vassal, 5 lord and vassal, 6 no relation;
// index 7 is the player's own colour.
inline constexpr Rgb kRelation[8] = {
    {200, 36, 30},    // at war: scarlet
    {118, 48, 120},   // sworn enemy: murasaki purple
    {70, 142, 70},    // non-aggression: moegi green
    {54, 120, 196},   // military alliance: sora blue
    {196, 150, 40},   // outside vassal: yamabuki ochre
    {226, 112, 34},   // lord and vassal: daidai orange
    {150, 150, 146},  // no relation: nezumi grey
    {40, 56, 120},    // own: deep indigo
};
inline Rgb Relation(int r) { return kRelation[(r < 0 || r > 6) ? 7 : r]; }

}  // namespace picgen::pal
