// Pictures of the developer screens: the overlay panels of the history replay.
#include "desc.h"
#include "style.h"

namespace picgen {

using namespace desc;

void AddDiagSheets(std::vector<Sheet>& out) {
    Sheet s;
    s.path = "ED\\kasen.bmp";
    s.ground = Rgb{20, 16, 14};
    auto& el = s.elements;
    // The backing panel of the overlay, and the two panels shown on it by overlay mode.
    el.push_back(Panel("replay-overlay-back", R(0, 0, 360, 208), Tone::Lacquer, 4));
    el.push_back(Panel("replay-overlay-panel-1", R(0, 208, 350, 408), Tone::Paper, 3));
    el.push_back(Panel("replay-overlay-panel-2", R(360, 0, 710, 200), Tone::Paper, 3));
    out.push_back(std::move(s));
}

}  // namespace picgen
