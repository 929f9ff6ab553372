// The small maps (whole-Japan map and mini-map), their province pieces, the picture sheets that
// hold them, and the previews.
#pragma once

#include "mapgen.h"

namespace mapgen {

// The whole-Japan map's projection onto its 640 x 448 picture (the mini-map uses half of it).
Projection JapanProjection(const Grid& grid);

struct Piece {
    int x = 0, y = 0;                  // top-left on its map
    artkit::Image plain, highlighted, lit;
};

struct SmallMaps {
    MapPicture japan;                  // 640 x 448
    MapPicture mini;                   // 320 x 224
    std::array<Piece, kProvinces> japanPieces, miniPieces;
};

void RenderSmallMaps(const Coast& coast, const Grid& grid, const World& world, const Projection& japan,
                     SmallMaps* out);

struct Sheets {
    artkit::Image zmap, japanS, zenkuni1, zenkuni2;
    std::vector<uint8_t> zmapMask, japanSMask;  // 1 where an interface element owns the pixel
    bool uiLayer = false;                        // the interface layers were found
};

// Reads the interface layers of zmap.bmp and japan_s.bmp (tools/picgen/README.md); without them the
// sheets start black and only the areas known to belong to the map art are used.
bool LoadUiLayers(const std::string& dir, Sheets* sheets, std::string* error);
// Lays the maps and pieces into the sheets and fills the piece tables; violations are appended.
bool ComposeSheets(const SmallMaps& small, Sheets* sheets, Layout* layout, std::vector<std::string>* violations,
                   std::string* error);
// Pixels of each province that the hit test (first three boxes in province order) cannot reach;
// a province mostly unreachable is a violation, a few pixels a note.
std::vector<std::string> CheckHitTests(const std::array<PieceRow, kProvinces>& rows, const std::vector<int16_t>& mask,
                                       int w, int h, const char* what, std::vector<std::string>* notes);
bool WriteSheets(const Sheets& sheets, const std::string& mapDir, std::string* error);
// The history replay's sheets "endmap_1.bmp" and "endmap_2.bmp": the whole-Japan piece sheets
// with each piece's plain copy tinted, and below the pieces of endmap_2 one more copy of every
// province's piece (where the player's clan stands and another rules), whose places go to
// replayPieces (x, y as the whole-Japan pieces, d 0).
bool WriteEndmapSheets(const Sheets& sheets, const Layout& layout, const std::string& mapDir,
                       std::array<PieceRow, kProvinces>* replayPieces, std::string* error);

// Writes the names of the provinces large enough on a province map into their areas, clear of the
// icons; the map's own province in a larger hand. Uses the font: not to be run from two threads.
void DrawProvinceNames(const World& world, const ProvinceMapLayout& m, int province, MapPicture* pic);
artkit::Image ProvincePreview(const World& world, const ProvinceMapLayout& m, int province, const artkit::Image& pic);
bool WritePreviews(const std::string& dir, const SmallMaps& small, const Sheets& sheets, const Layout& layout,
                   const std::vector<artkit::Image>& provinceMaps, std::string* error);

// First free place for a w x h rectangle (with a one-pixel gap) where `used` is 0, scanning rows
// from the top; false when none.
bool FirstFit(const std::vector<uint8_t>& used, int sw, int sh, int w, int h, int* x, int* y);

}  // namespace mapgen
