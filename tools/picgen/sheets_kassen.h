// The field battle's pictures: shared by the battlefield and the battle-screen sheet files.
#pragma once

#include <vector>

#include "sheet.h"

namespace picgen {

// What a Kind::Battle element paints (its `a`).
enum KassenArt {
    kArtLandscape = 1,  // b = terrain * 16 + width class (+ kArtStripFlag), c = look * 4 + snow
    kArtHill = 2,       // b, c as for the landscape
    kArtFigures = 3,    // the whole figure sheet
    kArtPanel = 4,      // a piece of the battle's panel sheet: b = piece, c = its number
};
inline constexpr int kArtStripFlag = 256;  // a strip: its x 0 is the landscape's x 800

void AddKassenFieldSheets(std::vector<Sheet>& out);
void AddKassenScreenSheets(std::vector<Sheet>& out);

namespace kassen_art {
void PaintLandscape(Image& img, const artkit::Rect& dst, int terrain, int width, int look, int snow, int X0);
void PaintHill(Image& img, const artkit::Rect& dst, int terrain, int look, int snow);
void PaintFigures(Image& img, const artkit::Rect& dst);
void PaintPanelPiece(Image& img, const Element& e);
}  // namespace kassen_art

}  // namespace picgen
