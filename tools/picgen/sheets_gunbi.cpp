// The armament window's own pieces of the command-window sheet kfz\Dy1.bmp: the thumb's
// bottom cap it draws, the amount panel with the groove of its slider, and the bar column the
// slider stretches over the groove.
#include "desc.h"

namespace picgen {

using namespace desc;

void AddGunbiDy1Pieces(Sheet& s) {
    s.elements.push_back(With(E("gunbi-thumb-bottom", R(456, 158, 472, 160), Kind::Thumb), 0, 2));
    // The amount panel (drawn at (480, 464)): the bar runs at panel y 16..32, the amount at (48, 40).
    s.elements.push_back(Panel("gunbi-amount-panel", R(0, 200, 320, 264), Tone::Paper, 3));
    s.elements.push_back(SliderTrack("gunbi-amount-track", R(16, 216, 298, 232)));
    s.overlaps.push_back({"gunbi-amount-panel", "gunbi-amount-track"});
    s.elements.push_back(E("gunbi-amount-bar", R(0, 272, 1, 288), Kind::RowBar));
}

}  // namespace picgen
