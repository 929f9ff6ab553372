// Reading the shorelines and the world's sources.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "mapgen.h"

namespace mapgen {

namespace {

// Strips only spaces and carriage returns from both ends and keeps tabs and other whitespace; a
// blank or all-space string comes back empty.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// Cuts at every separator and trims each cell, so the result always has at least one cell.
// Adjacent separators give empty cells: "a\t\tb" yields {"a", "", "b"}, and an empty string yields
// {""}.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(Trim(cur));
    return out;
}

// The whole string must be a base-10 number: "12x" fails at the end check, and "" fails before
// strtol. The ±1,000,000 bound keeps the cast to int in range.
bool ToInt(const std::string& s, int* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    long x = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || x < -1000000 || x > 1000000) return false;
    *v = static_cast<int>(x);
    return true;
}

// Like ToInt, trailing characters are rejected; infinities and NaN are refused as well.
bool ToDouble(const std::string& s, double* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    double x = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(x)) return false;
    *v = x;
    return true;
}

// Anything outside this short, case-sensitive list counts as true, so "yes", "1", "x" and even
// "False" mark a port.
bool Truthy(const std::string& s) {
    return !(s.empty() || s == "0" || s == "-1" || s == "no" || s == "false" || s == "-");
}

// Provinces' centres and regions, used only when the world's sources are not there yet.
struct SeedProvince {
    // Latitude and longitude in degrees, the region number, and how many castles the placeholder
    // world gives the province.
    double lat, lon;
    int region, castles;
};
// Indexed by province number. LoadWorld also takes every centre and region from here when the real
// sources exist, before provinces.tsv overrides them. Province 0's 30 castles sit exactly at the
// 30-number limit and above the 13 its map needs.
constexpr SeedProvince kSeed[kProvinces] = {
    {39.20, 141.00, 0, 30}, {39.30, 140.30, 0, 16}, {36.30, 140.30, 1, 12}, {35.80, 140.10, 1, 9},
    {35.40, 140.20, 1, 7},  {35.05, 139.95, 1, 3},  {36.60, 139.80, 1, 10}, {36.40, 139.00, 1, 12},
    {35.85, 139.40, 1, 14}, {35.40, 139.30, 1, 7},  {34.90, 138.95, 1, 4},  {35.10, 138.40, 2, 8},
    {34.85, 137.85, 2, 9},  {34.90, 137.40, 2, 11}, {35.20, 136.90, 2, 11}, {35.50, 136.80, 2, 14},
    {34.60, 136.40, 2, 13}, {34.35, 136.80, 2, 3},  {35.65, 138.60, 3, 9},  {36.20, 138.00, 3, 20},
    {36.20, 137.20, 3, 4},  {37.60, 138.90, 4, 15}, {38.00, 138.40, 4, 3},  {36.65, 137.20, 4, 10},
    {37.10, 136.80, 4, 6},  {36.40, 136.60, 4, 9},  {35.95, 136.20, 4, 11}, {35.50, 135.70, 4, 5},
    {35.20, 136.10, 5, 19}, {34.75, 136.15, 5, 3},  {34.95, 135.75, 5, 7},  {35.20, 135.30, 5, 8},
    {34.75, 135.40, 5, 9},  {34.60, 135.60, 5, 6},  {34.45, 135.40, 5, 5},  {34.40, 135.85, 5, 9},
    {33.90, 135.50, 5, 12}, {35.60, 135.10, 6, 4},  {35.40, 134.70, 6, 6},  {35.40, 134.25, 6, 5},
    {35.35, 133.60, 6, 6},  {35.30, 132.85, 6, 8},  {34.80, 132.10, 6, 6},  {34.90, 134.70, 7, 10},
    {35.10, 134.00, 7, 5},  {34.75, 134.05, 7, 7},  {34.75, 133.65, 7, 6},  {34.60, 133.20, 7, 7},
    {34.50, 132.50, 7, 8},  {34.10, 131.70, 7, 5},  {34.20, 131.10, 7, 6},  {34.35, 134.85, 8, 3},
    {33.95, 134.30, 8, 7},  {34.25, 133.95, 8, 9},  {33.70, 132.80, 8, 18}, {33.50, 133.40, 8, 8},
    {33.65, 131.00, 9, 9},  {33.15, 131.45, 9, 12}, {33.60, 130.55, 9, 12}, {33.25, 130.55, 9, 8},
    {33.20, 129.90, 9, 18}, {32.65, 130.75, 9, 14}, {32.20, 131.35, 9, 10}, {31.40, 130.90, 9, 8},
    {31.60, 130.35, 9, 12},
};

// Sea areas of the placeholder world: a point in each and its neighbours.
struct SeedArea {
    // nb holds the indices of the neighbouring entries of this same table.
    double lat, lon;
    std::vector<int> nb;
};
// Areas 0..22 are the sea that ports pick from by distance. Area 23 has no neighbours, and only
// province 28's ports are put on it.
const SeedArea kSeedAreas[24] = {
    {41.3, 140.8, {1, 3}},      {39.5, 142.3, {0, 2}},       {36.8, 141.2, {1, 4}},
    {39.5, 139.6, {0, 5}},      {35.2, 140.6, {2, 6, 7}},    {38.0, 138.8, {3, 8}},
    {35.4, 139.8, {4, 7}},      {35.0, 139.3, {4, 6, 9}},    {37.2, 137.2, {5, 10}},
    {34.6, 137.9, {7, 11, 12}}, {35.7, 135.6, {8, 13}},      {34.8, 136.7, {9, 12}},
    {33.9, 136.3, {9, 11, 14}}, {35.6, 133.0, {10, 17}},     {33.9, 134.9, {12, 15, 16, 18}},
    {34.5, 135.2, {14, 16}},    {34.2, 133.2, {14, 15, 17, 19}}, {33.9, 130.2, {13, 16, 20}},
    {33.0, 133.5, {14, 19, 21}}, {33.2, 132.2, {16, 18, 21}}, {32.8, 129.5, {17, 22}},
    {32.0, 131.7, {18, 19, 22}}, {31.0, 130.2, {20, 21}},    {35.25, 136.05, {}},
};

// Castles are numbered consecutively, province by province in seed order, so the range checks at
// the end of LoadWorld hold for this world. The coast is not consulted.
void BuildPlaceholder(const Coast& coast, World* w) {
    (void)coast;
    w->placeholder = true;
    // Slots past the last seeded castle stay default records, which the later loops skip by their
    // negative id.
    w->castles.assign(kCastles, Castle{});
    int next = 0;
    for (int p = 0; p < kProvinces; ++p) {
        Province& pr = w->provinces[p];
        pr.id = p;
        char buf[16];
        std::snprintf(buf, sizeof buf, "P%02d", p);
        pr.name = buf;
        pr.centre = {kSeed[p].lon, kSeed[p].lat};
        pr.region = kSeed[p].region;
        const int n = kSeed[p].castles;
        for (int i = 0; i < n; ++i) {
            // golden-angle spiral around the centre, about 12 km between castles
            const double r = 11.0 * std::sqrt(i + 0.5);
            const double a = i * 2.39996;
            Castle c;
            c.id = next;
            c.province = p;
            std::snprintf(buf, sizeof buf, "C%03d", next);
            c.name = buf;
            // About 111 km per degree of latitude. A degree of longitude shrinks by the cosine of
            // the latitude: at 35° it is about 91 km.
            c.pos.lat = pr.centre.lat + r * std::sin(a) / 111.0;
            c.pos.lon = pr.centre.lon + r * std::cos(a) / (111.0 * std::cos(pr.centre.lat * M_PI / 180));
            w->castles[next] = c;
            ++next;
        }
    }
    // every fifth castle a port, in the nearest sea area (Omi's on the lake)
    for (auto& c : w->castles) {
        // Empty records are skipped. Castles whose number ends in 2 or 7 (2, 7, 12, …) become
        // ports.
        if (c.id < 0 || c.id % 5 != 2) continue;
        c.port = true;
        if (c.province == 28) {
            c.seaArea = 23;
            continue;
        }
        double best = 1e9;
        // Only areas 0..22 are searched. On equal distance the strict < keeps the lower index.
        for (int a = 0; a < 23; ++a) {
            double d = DistanceKm(c.pos, {kSeedAreas[a].lon, kSeedAreas[a].lat});
            if (d < best) best = d, c.seaArea = a;
        }
    }
    // roads: each castle to its two nearest castles
    std::set<std::pair<int, int>> seen;
    for (const auto& c : w->castles) {
        if (c.id < 0) continue;
        std::vector<std::pair<double, int>> near;
        for (const auto& o : w->castles)
            if (o.id >= 0 && o.id != c.id) near.push_back({DistanceKm(c.pos, o.pos), o.id});
        std::sort(near.begin(), near.end());
        // With one castle there is nothing near; with two, each gets only one road.
        for (int k = 0; k < 2 && k < static_cast<int>(near.size()); ++k) {
            int a = std::min(c.id, near[k].second), b = std::max(c.id, near[k].second);
            if (seen.insert({a, b}).second) w->roads.push_back({a, b, "plain"});
        }
    }
    // The sea areas and their neighbour lists are copied straight from the seed table.
    for (int a = 0; a < 24; ++a) w->seaAreas.push_back({a, kSeedAreas[a].nb});
}

}  // namespace

// Flat-earth approximation with the longitude scaled by the cosine of the mean latitude. For (135,
// 35) to (136, 35): k ≈ 0.819, dx ≈ 91.2 km, dy = 0, so about 91 km. Longitudes are not wrapped at
// 180°.
double DistanceKm(LonLat a, LonLat b) {
    const double k = std::cos((a.lat + b.lat) * 0.5 * M_PI / 180.0);
    const double dx = (a.lon - b.lon) * 111.32 * k;
    const double dy = (a.lat - b.lat) * 110.57;
    return std::sqrt(dx * dx + dy * dy);
}

// A ring opens with a header line "P land n" or "P lake n" and is followed by exactly n lines of
// "lon lat". Blank lines and lines starting with '#' are skipped. The rings are cleared first, so
// on failure the coast holds only what was read up to the bad line.
bool LoadCoast(const std::string& path, Coast* coast, std::string* error) {
    std::ifstream f(path);
    if (!f) {
        *error = path + ": cannot be read";
        return false;
    }
    coast->rings.clear();
    std::string line;
    int lineNo = 0;
    size_t expected = 0;
    while (std::getline(f, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == 'P') {
            std::istringstream in(line.substr(1));
            std::string kind;
            long n = 0;
            in >> kind >> n;
            if ((kind != "land" && kind != "lake") || n < 3 || n > 1000000) {
                *error = path + ":" + std::to_string(lineNo) + ": bad ring header";
                return false;
            }
            // A new header is accepted only once the ring before it holds every point it declared.
            if (!coast->rings.empty() && coast->rings.back().pts.size() != expected) {
                *error = path + ":" + std::to_string(lineNo) + ": previous ring is short";
                return false;
            }
            coast->rings.push_back(Ring{kind == "lake", {}});
            expected = static_cast<size_t>(n);
            coast->rings.back().pts.reserve(expected);
            continue;
        }
        LonLat p;
        std::istringstream in(line);
        // A point is refused if it comes before any header, does not parse, lies outside lon
        // −180..360 or lat −90..90, or goes beyond the declared count.
        if (coast->rings.empty() || !(in >> p.lon >> p.lat) || p.lon < -180 || p.lon > 360 ||
            p.lat < -90 || p.lat > 90 || coast->rings.back().pts.size() >= expected) {
            *error = path + ":" + std::to_string(lineNo) + ": bad point";
            return false;
        }
        coast->rings.back().pts.push_back(p);
    }
    // An empty file fails here, as does a final ring left short.
    if (coast->rings.empty() || coast->rings.back().pts.size() != expected) {
        *error = path + ": no rings, or the last ring is short";
        return false;
    }
    return true;
}

// Exact, case-sensitive match; the first equal header wins, and −1 means the column is absent.
int Table::col(const std::string& name) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

// The first line that is not blank and not a '#' comment is the header. Each row is padded or cut
// to the header's width, so indexing a row by any found column stays in bounds. lines keeps each
// row's 1-based source line for messages. A file holding only a header gives zero rows and still
// succeeds.
bool ReadTsv(const std::string& path, Table* t, std::string* error) {
    std::ifstream f(path);
    if (!f) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int lineNo = 0;
    t->header.clear();
    t->rows.clear();
    t->lines.clear();
    while (std::getline(f, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = Split(line, '\t');
        if (t->header.empty()) {
            t->header = cells;
            continue;
        }
        cells.resize(t->header.size());
        t->rows.push_back(cells);
        t->lines.push_back(lineNo);
    }
    if (t->header.empty()) {
        *error = path + ": no header line";
        return false;
    }
    return true;
}

namespace {

// The names are aliases in priority order; the first one present is used.
int FirstCol(const Table& t, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        int c = t.col(n);
        if (c >= 0) return c;
    }
    return -1;
}

// Builds the "path:line: " prefix from the row's recorded source line.
std::string Where(const std::string& path, const Table& t, size_t row) {
    return path + ":" + std::to_string(t.lines[row]) + ": ";
}

}  // namespace

// Whether castles.tsv can be opened decides between the placeholder world and the real sources.
bool LoadWorld(const std::string& dir, const Coast& coast, World* w, std::string* error) {
    std::ifstream probe(dir + "/castles.tsv");
    if (!probe) {
        BuildPlaceholder(coast, w);
    } else {
        w->placeholder = false;
        // provinces
        for (int p = 0; p < kProvinces; ++p) {
            w->provinces[p].id = p;
            w->provinces[p].centre = {kSeed[p].lon, kSeed[p].lat};
            w->provinces[p].region = kSeed[p].region;
        }
        Table t;
        const std::string ppath = dir + "/provinces.tsv";
        // provinces.tsv is optional: if it cannot be read, the seed values stand. A later row for
        // the same id overwrites an earlier one. Without an id column the first row fails, but an
        // empty table passes.
        if (ReadTsv(ppath, &t, error)) {
            int cid = FirstCol(t, {"id", "province", "kuni"}), cname = FirstCol(t, {"name"});
            int creg = FirstCol(t, {"chihou_b", "chihouB", "region_b"});
            for (size_t r = 0; r < t.rows.size(); ++r) {
                int id = -1;
                if (cid < 0 || !ToInt(t.rows[r][cid], &id) || id < 0 || id >= kProvinces) {
                    *error = Where(ppath, t, r) + "province number outside 0..64";
                    return false;
                }
                if (cname >= 0) w->provinces[id].name = t.rows[r][cname];
                int reg = 0;
                // A missing or unparsable region keeps the seed region.
                if (creg >= 0 && ToInt(t.rows[r][creg], &reg)) w->provinces[id].region = reg;
            }
        }
        // Clears any message a failed read of provinces.tsv left behind, since that failure is not
        // fatal.
        error->clear();
        // castles
        const std::string cpath = dir + "/castles.tsv";
        if (!ReadTsv(cpath, &t, error)) return false;
        const int cid = FirstCol(t, {"id", "castle", "number"});
        const int cprov = FirstCol(t, {"province", "kuni"});
        const int cname = FirstCol(t, {"name"});
        const int clat = FirstCol(t, {"lat", "latitude"});
        const int clon = FirstCol(t, {"lon", "longitude"});
        const int cport = FirstCol(t, {"port", "minato"});
        const int csea = FirstCol(t, {"sea_area", "suiiki"});
        if (cid < 0 || cprov < 0 || clat < 0 || clon < 0) {
            *error = cpath + ": needs the columns id, province, lat and lon";
            return false;
        }
        // Every number starts as an empty record; numbers that castles.tsv never lists stay empty.
        w->castles.assign(kCastles, Castle{});
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const auto& row = t.rows[r];
            Castle c;
            if (!ToInt(row[cid], &c.id) || c.id < 0 || c.id >= kCastles) {
                *error = Where(cpath, t, r) + "castle number outside 0..599";
                return false;
            }
            if (w->castles[c.id].id >= 0) {
                *error = Where(cpath, t, r) + "castle " + row[cid] + " appears twice";
                return false;
            }
            if (!ToInt(row[cprov], &c.province) || c.province < 0 || c.province >= kProvinces) {
                *error = Where(cpath, t, r) + "province outside 0..64";
                return false;
            }
            // A rough bounding box for Japan: latitude 29..46, longitude 125..146.
            if (!ToDouble(row[clat], &c.pos.lat) || !ToDouble(row[clon], &c.pos.lon) ||
                c.pos.lat < 29 || c.pos.lat > 46 || c.pos.lon < 125 || c.pos.lon > 146) {
                *error = Where(cpath, t, r) + "position outside Japan";
                return false;
            }
            if (cname >= 0) c.name = row[cname];
            if (cport >= 0) c.port = Truthy(row[cport]);
            int sea = -1;
            if (csea >= 0 && ToInt(row[csea], &sea)) c.seaArea = sea;
            // Only ports are checked against 0..23; a non-port keeps whatever sea number parsed.
            if (c.port && (c.seaArea < 0 || c.seaArea > 23)) {
                *error = Where(cpath, t, r) + "a port needs a sea area 0..23";
                return false;
            }
            w->castles[c.id] = c;
        }
        // roads
        const std::string rpath = dir + "/roads.tsv";
        if (!ReadTsv(rpath, &t, error)) return false;
        const int ca = FirstCol(t, {"a", "castle_a", "from"}), cb = FirstCol(t, {"b", "castle_b", "to"});
        const int ct = FirstCol(t, {"terrain"});
        if (ca < 0 || cb < 0) {
            *error = rpath + ": needs the columns a and b";
            return false;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            Road rd;
            // Both ends must be castles already loaded, and the two must differ. The same pair may
            // appear more than once.
            if (!ToInt(t.rows[r][ca], &rd.a) || !ToInt(t.rows[r][cb], &rd.b) || rd.a < 0 ||
                rd.b < 0 || rd.a >= kCastles || rd.b >= kCastles || w->castles[rd.a].id < 0 ||
                w->castles[rd.b].id < 0 || rd.a == rd.b) {
                *error = Where(rpath, t, r) + "a road joins two different castles of castles.tsv";
                return false;
            }
            if (ct >= 0) rd.terrain = t.rows[r][ct];
            w->roads.push_back(rd);
        }
        // sea areas
        const std::string spath = dir + "/sea_areas.tsv";
        if (ReadTsv(spath, &t, error)) {
            const int sid = FirstCol(t, {"id", "area", "suiiki"});
            std::vector<int> nbCols;
            const int snb = FirstCol(t, {"neighbours", "neighbors"});
            // Headers of at most three characters that start with 'n' and end in a digit, such as
            // n1 or n12, are read as single-neighbour columns. This works beside the comma- or
            // space-separated "neighbours" list.
            for (size_t i = 0; i < t.header.size(); ++i)
                if (t.header[i].rfind("n", 0) == 0 && t.header[i].size() <= 3 &&
                    std::isdigit(static_cast<unsigned char>(t.header[i].back())))
                    nbCols.push_back(static_cast<int>(i));
            for (size_t r = 0; r < t.rows.size(); ++r) {
                SeaArea a;
                if (sid < 0 || !ToInt(t.rows[r][sid], &a.id) || a.id < 0 || a.id > 23) {
                    *error = Where(spath, t, r) + "sea area number outside 0..23";
                    return false;
                }
                std::vector<std::string> cells;
                if (snb >= 0) {
                    std::string list = t.rows[r][snb];
                    std::replace(list.begin(), list.end(), ',', ' ');
                    std::istringstream in(list);
                    for (std::string v; in >> v;) cells.push_back(v);
                }
                for (int c : nbCols) cells.push_back(t.rows[r][c]);
                for (auto& s : cells) {
                    int v;
                    // Entries that do not parse, fall outside 0..23 or name the area itself are
                    // dropped without a message; duplicates are kept.
                    if (ToInt(s, &v) && v >= 0 && v <= 23 && v != a.id) a.neighbours.push_back(v);
                }
                w->seaAreas.push_back(a);
            }
        } else {
            for (int a = 0; a < 24; ++a) w->seaAreas.push_back({a, kSeedAreas[a].nb});
        }
        // Clears any message left by a failed read of sea_areas.tsv, whose fallback is the seed
        // table.
        error->clear();
    }
    // castle ranges: each province owns one run of numbers, from its first castle up to the next
    // province's first (numbers without a castle are empty records)
    w->first.fill(-1);
    w->end.fill(-1);
    // Castles are visited in number order, so each province's first is its lowest castle number.
    for (const auto& c : w->castles) {
        if (c.id < 0) continue;
        if (w->first[c.province] < 0) w->first[c.province] = c.id;
    }
    for (int p = 0; p < kProvinces; ++p) {
        if (w->first[p] < 0) {
            *error = "castles: province " + std::to_string(p) + " has no castle";
            return false;
        }
        // Province 0 must start at number 0, and each later province must start strictly after the
        // one before. Example: firsts 0, 30, 46 give province 0 the numbers 0..29.
        if (p == 0 ? w->first[p] != 0 : w->first[p] <= w->first[p - 1]) {
            *error = "castles: the castles of province " + std::to_string(p) +
                     " must follow those of the province before (castles are numbered province by province)";
            return false;
        }
    }
    for (int p = 0; p < kProvinces; ++p) {
        w->end[p] = p + 1 < kProvinces ? w->first[p + 1] : kCastles;
        // Every non-empty record inside a province's run must name that province. Together with
        // the ordering check, this keeps each province's castles in one contiguous run.
        for (int c = w->first[p]; c < w->end[p]; ++c)
            if (w->castles[c].id >= 0 && w->castles[c].province != p) {
                *error = "castles: castle " + std::to_string(c) + " lies inside the numbers of province " +
                         std::to_string(p) + " but names province " + std::to_string(w->castles[c].province);
                return false;
            }
        // The count is of numbers in the run, empty records included, not of castles.
        if (w->end[p] - w->first[p] > 30) {
            *error = "castles: province " + std::to_string(p) + " owns more than 30 castle numbers";
            return false;
        }
    }
    // This also measures the run end − first, so empty numbers inside it count toward the 13.
    if (w->end[0] - w->first[0] < 13) {
        *error = "castles: province 0 needs at least 13 castles (its map is split in two pictures)";
        return false;
    }
    return true;
}

}  // namespace mapgen
