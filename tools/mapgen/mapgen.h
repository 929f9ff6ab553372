// mapgen: draws the maps of Japan and derives the map tables from the same geometry.
//
// Inputs: the committed shorelines (data/geo/japan_coast.txt) and the world's readable sources
// (data/world/: provinces, castles, roads, sea areas). Outputs: the whole-Japan map, the mini-map,
// the province pieces, the 65 province maps, the two map layout files, and the compiled-in tables
// (castle coordinates of the route search, sea lanes, piece tables) as generated sources.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "artkit.h"

namespace mapgen {

constexpr int kProvinces = 65;
constexpr int kCastles = 600;
constexpr int kMaxPorts = 129;
constexpr int kMaxMarkers = 600;
constexpr int kMaxPortMarkers = 129;
constexpr int kMaxLanes = 48;
constexpr int kRoadPairs = 49;
constexpr int kIcon = 32;

// ---- inputs ---------------------------------------------------------------------

struct LonLat {
    double lon = 0, lat = 0;
};

struct Ring {
    bool lake = false;
    std::vector<LonLat> pts;
};

struct Coast {
    std::vector<Ring> rings;
};

// Reads the shoreline file; false with a message on a malformed file.
bool LoadCoast(const std::string& path, Coast* coast, std::string* error);

struct Province {
    int id = -1;
    std::string name;
    LonLat centre;
    int region = 0;  // ChihouB
};

struct Castle {
    int id = -1;
    int province = -1;
    std::string name;
    LonLat pos;
    bool port = false;
    int seaArea = -1;
};

struct Road {
    int a = -1, b = -1;
    std::string terrain;
};

struct SeaArea {
    int id = -1;
    std::vector<int> neighbours;
};

struct World {
    std::array<Province, kProvinces> provinces;
    std::vector<Castle> castles;  // indexed by castle number; id -1 for a number not in use
    std::vector<Road> roads;
    std::vector<SeaArea> seaAreas;
    bool placeholder = false;     // true when built from the seed list instead of data/world
    std::array<int, kProvinces> first{}, end{};  // castle range of each province
};

// Reads data/world (provinces.tsv, castles.tsv, roads.tsv, sea_areas.tsv). When castles.tsv is
// missing, builds a placeholder world from the provinces' centres so the pipeline still runs.
bool LoadWorld(const std::string& dir, const Coast& coast, World* world, std::string* error);

// Tab-separated table with a header line; '#' lines are comments.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;  // source line of each row
    int col(const std::string& name) const;
};
bool ReadTsv(const std::string& path, Table* t, std::string* error);

// ---- geometry ---------------------------------------------------------------------

double DistanceKm(LonLat a, LonLat b);

// Affine projection from degrees to picture pixels: x = a*lon + b*lat + c, y = d*lon + e*lat + f.
struct Projection {
    double a = 1, b = 0, c = 0, d = 0, e = -1, f = 0;
    artkit::PointF toPixel(LonLat p) const { return {a * p.lon + b * p.lat + c, d * p.lon + e * p.lat + f}; }
    LonLat toLonLat(double x, double y) const;
    // A local true-shape projection: `scale` pixels per km around `centre`, which lands on (cx, cy).
    static Projection Local(LonLat centre, double scale, double cx, double cy);
};

// Even-odd polygon coverage (0..1) on a w x h raster, 4 sub-rows per pixel row and exact spans.
std::vector<float> Coverage(int w, int h, const std::vector<std::vector<artkit::PointF>>& rings);

// The world on a regular lon/lat grid: land, the castle that owns each land cell (nearest over
// land), the distance to the sea (for the terrain) and to the land (for shallow water).
struct Grid {
    double lon0 = 128.0, lat1 = 42.0, step = 0.007;  // west edge, north edge, cell size
    int w = 0, h = 0;
    std::vector<uint8_t> land;
    std::vector<int16_t> owner;       // castle number or -1
    std::vector<float> ownerDist;     // km over land to the owner
    std::vector<float> seaDist;       // km from a land cell to the nearest water cell
    std::vector<float> landDist;      // km from a water cell to the nearest land cell
    std::vector<int16_t> province;    // province of each land cell's owner, -1 none
    std::vector<float> elev;          // made-up relief in metres (land cells)
    std::vector<int16_t> castleProvince;  // province of each castle number, -1 empty

    double cellLon(int x) const { return lon0 + (x + 0.5) * step; }
    double cellLat(int y) const { return lat1 - (y + 0.5) * step; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    size_t at(int x, int y) const { return static_cast<size_t>(y) * w + x; }
};

void BuildGrid(const Coast& coast, const World& world, Grid* grid);

// Province and owner of a point, with sub-cell precision along the borders. -1 when the point is
// water in the grid and no land cell is near.
struct Owner {
    int castle = -1;
    int province = -1;
};
Owner OwnerAt(const Grid& g, LonLat p);
float SampleSeaDist(const Grid& g, LonLat p);
float SampleElevation(const Grid& g, LonLat p);
// Smooth value noise in 0..1 with a fixed seed.
double ValueNoise(double x, double y, uint32_t seed);
float SampleLandDist(const Grid& g, LonLat p);

// ---- pictures -----------------------------------------------------------------------

struct MapStyle {
    int focusProvince = -1;  // province maps: the province drawn in full colour; -1 small maps
    bool terrain = true;
    int borderWidth = 1;
};

// A rendered map: the picture and, per pixel, the province whose land the pixel shows.
struct MapPicture {
    artkit::Image image;
    std::vector<int16_t> province;  // -1 water or land of no province
    int w() const { return image.width(); }
    int h() const { return image.height(); }
};

void RenderMap(const Coast& coast, const Grid& grid, const World& world, const Projection& proj,
               int w, int h, const MapStyle& style, MapPicture* out);

// ---- map tables -----------------------------------------------------------------------

struct Pos {
    int x = -1, y = -1;
};
// Where an empty castle number's icon entry points: off the picture, so nothing is painted or hit.
constexpr Pos kNoIcon{-64, -64};

struct PieceRow {
    int x = 0, y = 0;                   // position relative to the map's screen origin
    int left = 0, top = 0, right = 0, bottom = 0;  // plain piece in the sheet
    int d = 0;                           // offset of the highlighted copy; lit at 2d
};

struct ProvinceMapLayout {
    int width = 0, height = 0;
    Projection proj;
    Pos origin;
    std::vector<Pos> castlePos;                // one per castle of the province, castle order
    std::vector<std::pair<int, Pos>> ports;    // (castle, icon position)
    std::vector<std::pair<int, Pos>> markers;  // (castle of another province, position)
    std::vector<std::pair<int, Pos>> portMarkers;
    std::vector<std::pair<int, int>> roads;    // road n = index + 1: (castle, neighbour)
    std::vector<std::pair<int, int>> extraRoads;  // roads past the list's bound, drawn unnumbered
};

// Colour of the roads that do not fit in a map's road list.
constexpr artkit::Rgb kPlainRoad{176, 120, 84};

struct Layout {
    std::array<ProvinceMapLayout, kProvinces> maps;
    std::vector<std::array<int16_t, 2>> siroCoord;      // 600 rows
    std::vector<std::vector<int>> seaLanes;              // one row per port: port, lanes...
    std::array<PieceRow, kProvinces> japanPieces{}, miniPieces{};
};

// Chooses each province map's size, projection and origin, and places icons, ports and markers.
bool PlanProvinceMaps(const World& world, const Grid& grid, const MapPicture* landHint,
                      Layout* layout, std::vector<std::string>* notes, std::string* error);
// The road list of each map and the road pixels drawn into the picture.
// Roads over water (per `grid`, when given) are drawn dashed.
void DrawRoads(const World& world, const ProvinceMapLayout& m, int province, const Grid* grid, artkit::Image* img);
bool BuildSeaLanes(const World& world, Layout* layout, std::vector<std::string>* notes,
                   std::string* error);
void BuildSiroCoord(const World& world, const Projection& japan, Layout* layout,
                    std::vector<std::string>* notes);

std::vector<uint8_t> EncodeDccf(const Layout& layout, const World& world);
std::vector<uint8_t> EncodeDdccf(const Layout& layout);

// Generated sources: initializer rows for the compiled-in tables.
std::string PiecesSource(const std::array<PieceRow, kProvinces>& rows, const char* what);
std::string SiroCoordSource(const Layout& layout);
std::string SeaLaneSource(const Layout& layout);

// ---- checks (each returns the violations, one line each, naming the rule) -----------------

std::vector<std::string> CheckIcons(const World& world, const Layout& layout);
std::vector<std::string> CheckRoadPixels(const artkit::Image& img, int province, size_t roadCount,
                                         int accepted);
std::vector<std::string> CheckRoadPairs(const World& world, const Layout& layout);
std::vector<std::string> CheckSeaLanes(const World& world, const Layout& layout);
// A plain piece in `sheet` at `row` must be non-key exactly where `mask` (province pixels of the
// map, w x h) holds `province`.
std::vector<std::string> CheckPiece(const artkit::Image& sheet, const PieceRow& row,
                                    const std::vector<int16_t>& mask, int w, int h, int province,
                                    const char* what);

// Colour of a road as the game shows it, by march distance.
artkit::Rgb RoadColour(int distance);
// March distance of a road by its length (what the preview shows).
int RoadDistanceGuess(double km);

}  // namespace mapgen
