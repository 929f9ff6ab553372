// Empty records and the geography: provinces, castles, roads, sea areas and court titles.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "tables/records_clear.h"
#include "wb.h"

namespace wb {

const Range kSiroKuniRange[kKuni] = {
    {0, 29}, {30, 45}, {46, 57}, {58, 66}, {67, 73}, {74, 76}, {77, 86}, {87, 98}, {99, 112},
    {113, 119}, {120, 123}, {124, 131}, {132, 140}, {141, 151}, {152, 162}, {163, 176}, {177, 189},
    {190, 192}, {193, 201}, {202, 221}, {222, 225}, {226, 240}, {241, 243}, {244, 253}, {254, 259},
    {260, 268}, {269, 279}, {280, 284}, {285, 303}, {304, 306}, {307, 313}, {314, 321}, {322, 330},
    {331, 336}, {337, 341}, {342, 350}, {351, 362}, {363, 366}, {367, 372}, {373, 377}, {378, 383},
    {384, 391}, {392, 397}, {398, 407}, {408, 412}, {413, 419}, {420, 425}, {426, 432}, {433, 440},
    {441, 445}, {446, 451}, {452, 454}, {455, 461}, {462, 470}, {471, 488}, {489, 496}, {497, 505},
    {506, 517}, {518, 529}, {530, 537}, {538, 555}, {556, 569}, {570, 579}, {580, 587}, {588, 599},
};

// Finds a castle's province by scanning the ranges in order; they run without gaps from 0 to 599,
// so castle 150 falls in {141, 151} and gives province 13. A number past 599 matches no range and
// gives -1.
static int ProvinceOfCastle(int c)
{
    for (int p = 0; p < kKuni; ++p)
        if (c >= kSiroKuniRange[p].first && c <= kSiroKuniRange[p].last) return p;
    return -1;
}

// Resets every record to its empty state. Geo_Load expects this to have run first: duplicate
// castles are found through CastleGeo::used, and roads are appended to w->roads.
void World_Clear(World* w)
{
    SysData& s = w->sys;
    SysData_Clear(&s);
    // Before the first planning every clan is its own alliance leader and has none above it.
    for (int c = 0; c < kClan; ++c) {
        s.allianceLeader[c] = static_cast<uint8_t>(c);
        s.noAllianceLeader[c] = 1;
    }

    for (int p = 0; p < kKuni; ++p) {
        Kuni_Record_Clear(&w->kuni[p], static_cast<uint8_t>(p));
    }

    for (int c = 0; c < kSiro; ++c) {
        Siro& r = w->siro[c];
        Siro_Record_Clear(&r, static_cast<int16_t>(c));
        int p = ProvinceOfCastle(c);
        // A number that lies outside every range is filed under province 0, since the field is
        // unsigned and cannot hold -1.
        r.kuni = static_cast<uint8_t>(p < 0 ? 0 : p);
        // 255 means no sea area. LoadCastles uses the same value for castles without a port.
        r.suiiki = 255;
        // An unused castle number is an abandoned site: no name, no land, no roads.
        r.haijou = 1;
        // Resets the loader's own view of the castle, so LoadCastles can tell a first row from a
        // duplicate by the used flag.
        w->castle[c] = CastleGeo{};
    }

    for (int i = 0; i < kClan; ++i) {
        Daimyouke& d = w->clan[i];
        Daimyouke_Record_Clear(&d, static_cast<uint8_t>(i));
        for (TsuujiEntry& t : d.tsuuji) {
            // Each tsuuji entry gets the same fixed two-byte text and place 0, and the clan is
            // marked unused until something claims it.
            Field_Set(t.chara, 2, "無");
            t.place = 0;
        }
        w->clanUsed[i] = false;
    }

    for (int i = 0; i < kGroup; ++i) {
        BushoGroup_Record_Clear(&w->group[i], static_cast<int16_t>(i));
        w->groupUsed[i] = false;
    }

    for (int i = 0; i < kBusho; ++i) {
        Busho& b = w->busho[i];
        Busho_Record_Clear(&b, static_cast<int16_t>(i));
        // An unused general record is a general who is gone: dead (so the yearly appearances
        // pass him over), never appeared, and of no weight as a successor's template.
        b.appeared = 0;
        b.dead = 1;
        b.pickCount = 20;
        w->bushoUsed[i] = false;
        w->bushoHist[i] = false;
    }
    // The reserved leaders of uprisings, made by the game when an uprising breaks out.
    for (int i = 2959; i <= 2978; ++i) w->busho[i].special = 3;
    // Twenty records with special 3 and twenty with special 4, then one record, 2999, with special
    // 5.
    for (int i = 2979; i <= 2998; ++i) w->busho[i].special = 4;
    w->busho[2999].special = 5;

    for (int i = 0; i < kKans; ++i) {
        // Title records have no clear routine here, so each one is zeroed whole and then given its
        // own index.
        std::memset(&w->kans[i], 0, sizeof w->kans[i]);
        w->kans[i].index = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < kSuiiki; ++i) {
        Suiiki_Record_Clear(&w->suiiki[i], static_cast<uint8_t>(i));
    }
    w->kaisr.clear();
    w->kaibs.clear();
    w->kaibsRow.clear();
    // LoadRoads only ever appends to roads, so the list has to start empty or a second load would
    // double every road.
    w->roads.clear();
    w->peoplePresent = false;
}

// ---- reading helpers ------------------------------------------------------------------

namespace {

// Reads typed cells from one table. Set row before any read; the getters take their line number
// from it. Every getter reports through diag and returns a fallback value rather than stopping, so
// a single run lists every bad cell.
struct Reader {
    const Tsv& t;
    Diag* diag;
    const TsvRow* row = nullptr;

    bool Has(const char* col) const { return t.Column(col) >= 0; }
    const std::string& Text(const char* col) const { return t.Cell(*row, t.Column(col)); }
    // An integer cell in lo..hi; an empty or absent cell gives def (or an error when required).
    long long Int(const char* col, long long lo, long long hi, long long def, bool required = false)
    {
        int ci = t.Column(col);
        const std::string& s = t.Cell(*row, ci);
        // An empty cell is not an error unless the column is required; either way the caller gets
        // def.
        if (s.empty()) {
            if (required) diag->Error(t.name, row->line, std::string("column ") + col + " is required", "");
            return def;
        }
        long long v;
        if (!Int_Parse(s, &v)) {
            diag->Error(t.name, row->line, std::string("column ") + col + " is not an integer", s);
            return def;
        }
        // Values out of range are reported and replaced by def, not clamped. Int("chihou", 1, 9,
        // 1, true) on "12" reports an error and yields 1.
        if (v < lo || v > hi) {
            diag->Error(t.name, row->line, std::string("column ") + col + " out of range",
                        s + " not in " + std::to_string(lo) + ".." + std::to_string(hi));
            return def;
        }
        return v;
    }
    double Real(const char* col, double lo, double hi)
    {
        const std::string& s = Text(col);
        double v = 0;
        // On failure this returns 0, which lies outside every range the callers here pass, for
        // example lat 20..50 or lon 122..146.
        if (!Real_Parse(s, &v) || v < lo || v > hi) {
            diag->Error(t.name, row->line, std::string("column ") + col + " is not a number in range", s);
            return 0;
        }
        return v;
    }
    std::vector<long long> List(const char* col, long long lo, long long hi, size_t maxCount)
    {
        std::vector<long long> v;
        const std::string& s = Text(col);
        if (!IntList_Parse(s, &v)) {
            diag->Error(t.name, row->line, std::string("column ") + col + " is not a list of integers", s);
            v.clear();
            return v;
        }
        // One id out of range throws away the whole list, so no partial neighbour list ever
        // reaches a record.
        for (long long x : v)
            if (x < lo || x > hi) {
                diag->Error(t.name, row->line, std::string("column ") + col + " names an id out of range",
                            std::to_string(x));
                v.clear();
                return v;
            }
        // An overlong list is reported but still used, cut to its first maxCount entries. With
        // maxCount 4 and six ids, the first four are kept.
        if (v.size() > maxCount) {
            diag->Error(t.name, row->line, std::string("column ") + col + " lists too many",
                        std::to_string(v.size()) + " > " + std::to_string(maxCount));
            v.resize(maxCount);
        }
        return v;
    }
    void Name(const char* col, char* field, size_t width, bool required = true)
    {
        const std::string& s = Text(col);
        if (s.empty()) {
            if (required) diag->Error(t.name, row->line, std::string("column ") + col + " is required", "");
            return;
        }
        std::string sjis;
        // The byte length is measured in Shift-JIS, not UTF-8, because that is the width the field
        // is checked against. On any failure the field keeps whatever the clear routine left
        // there.
        if (!Sjis_FromUtf8(s, &sjis)) {
            diag->Error(t.name, row->line, "name has no Shift-JIS form", s);
            return;
        }
        if (sjis.size() > width) {
            diag->Error(t.name, row->line, "name longer than its field",
                        s + " is " + std::to_string(sjis.size()) + " bytes, field " + std::to_string(width));
            return;
        }
        Field_Set(field, width, s);
    }
};

// Reports every missing column, not just the first. The loaders then skip all rows, because each
// getter assumes its required columns exist.
bool RequireColumns(const Tsv& t, std::initializer_list<const char*> cols, Diag* diag)
{
    bool ok = true;
    for (const char* c : cols)
        if (t.Column(c) < 0) {
            diag->Error(t.name, 0, std::string("missing column ") + c, "");
            ok = false;
        }
    return ok;
}

// Haversine distance in km on a sphere of radius 6371 km; one degree of latitude comes to about
// 111.2 km.
double Km(double lat1, double lon1, double lat2, double lon2)
{
    const double r = M_PI / 180.0;
    double dlat = (lat2 - lat1) * r, dlon = (lon2 - lon1) * r;
    double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
               std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 6371.0 * 2 * std::asin(std::sqrt(a));
}

}  // namespace

// Provinces whose ports the Nanban ships call at, and the three southern provinces that need one.
static const int kPortProvinces[] = {5, 9, 10, 11, 12, 13, 14, 16, 34, 49, 50, 54, 55, 56, 58, 57,
                                     60, 61, 62, 63, 64};
static const int kLakeArea = 23;
static const int kLakeProvince = 28;

// Reads one row per province. Neighbour lists are kept aside and checked for symmetry only after
// every row is read, since a neighbour's row may come later in the file.
static void LoadProvinces(const std::string& dir, World* w, Diag* diag)
{
    Tsv t = Tsv_Read(dir + "/provinces.tsv", "provinces.tsv", diag);
    if (!t.present) { diag->Error("provinces.tsv", 0, "file missing", dir); return; }
    if (!RequireColumns(t, {"id", "name", "chihou", "chihouB", "heishitsu", "kinrin", "rinkoku"}, diag)) return;
    // seen catches duplicate and missing ids; rowOf keeps each province's source line for errors
    // raised after the loop.
    bool seen[kKuni] = {};
    std::vector<std::vector<long long>> kin(kKuni), rin(kKuni);
    std::vector<int> rowOf(kKuni, 0);
    Reader r{t, diag};
    for (const TsvRow& row : t.rows) {
        r.row = &row;
        long long id = r.Int("id", 0, kKuni - 1, -1, true);
        // A bad or missing id has already been reported, and the row cannot be placed, so it is
        // skipped.
        if (id < 0) continue;
        if (seen[id]) { diag->Error(t.name, row.line, "duplicate province id", std::to_string(id)); continue; }
        seen[id] = true;
        rowOf[id] = row.line;
        Kuni& k = w->kuni[id];
        r.Name("name", k.name, sizeof k.name);
        k.chihou = static_cast<uint8_t>(r.Int("chihou", 1, 9, 1, true));
        k.chihouB = static_cast<uint8_t>(r.Int("chihouB", 0, 9, 0, true));
        k.heishitsu = static_cast<uint8_t>(r.Int("heishitsu", 0, 255, 50, true));
        kin[id] = r.List("kinrin", 0, kKuni - 1, 10);
        rin[id] = r.List("rinkoku", 0, kKuni - 1, 10);
        // Only the listed entries are written; the remaining kinrin and rinkoku slots keep their
        // cleared values.
        for (size_t i = 0; i < kin[id].size(); ++i) k.kinrin[i] = static_cast<uint8_t>(kin[id][i]);
        for (size_t i = 0; i < rin[id].size(); ++i) k.rinkoku[i] = static_cast<uint8_t>(rin[id][i]);
        // lat and lon are optional columns; when they are absent, kuniLat and kuniLon are left
        // untouched.
        if (r.Has("lat")) w->kuniLat[id] = r.Real("lat", 20, 50);
        if (r.Has("lon")) w->kuniLon[id] = r.Real("lon", 120, 150);
    }
    for (int p = 0; p < kKuni; ++p) {
        if (!seen[p]) { diag->Error(t.name, 0, "province missing", std::to_string(p)); continue; }
        // If p lists q, then q must list p. An unseen q has an empty list, so it is reported here
        // as well as being reported as missing.
        for (long long q : rin[p]) {
            if (q == p) diag->Error(t.name, rowOf[p], "province is its own neighbour", std::to_string(p));
            else if (std::find(rin[q].begin(), rin[q].end(), p) == rin[q].end())
                diag->Error(t.name, rowOf[p], "rinkoku not symmetric",
                            std::to_string(p) + " lists " + std::to_string(q) + " but not the reverse");
        }
        for (long long q : kin[p]) {
            if (q == p) diag->Error(t.name, rowOf[p], "province is in its own kinrin", std::to_string(p));
            else if (std::find(kin[q].begin(), kin[q].end(), p) == kin[q].end())
                diag->Error(t.name, rowOf[p], "kinrin not symmetric",
                            std::to_string(p) + " lists " + std::to_string(q) + " but not the reverse");
        }
    }
}

// Reads the sea areas and their neighbours (at most 4 each) into the suiiki records, then checks
// that neighbour links run both ways.
static void LoadSeaAreas(const std::string& dir, World* w, Diag* diag)
{
    Tsv t = Tsv_Read(dir + "/sea_areas.tsv", "sea_areas.tsv", diag);
    if (!t.present) { diag->Error("sea_areas.tsv", 0, "file missing", dir); return; }
    if (!RequireColumns(t, {"id", "name", "neighbours"}, diag)) return;
    bool seen[kSuiiki] = {};
    std::vector<std::vector<long long>> nb(kSuiiki);
    std::vector<int> rowOf(kSuiiki, 0);
    Reader r{t, diag};
    for (const TsvRow& row : t.rows) {
        r.row = &row;
        long long id = r.Int("id", 0, kSuiiki - 1, -1, true);
        if (id < 0) continue;
        if (seen[id]) { diag->Error(t.name, row.line, "duplicate sea area id", std::to_string(id)); continue; }
        seen[id] = true;
        rowOf[id] = row.line;
        r.Name("name", w->suiiki[id].name, sizeof w->suiiki[id].name);
        nb[id] = r.List("neighbours", 0, kSuiiki - 1, 4);
        for (size_t i = 0; i < nb[id].size(); ++i) w->suiiki[id].rinkai[i] = static_cast<uint8_t>(nb[id][i]);
    }
    for (int a = 0; a < kSuiiki; ++a) {
        if (!seen[a]) { diag->Error(t.name, 0, "sea area missing", std::to_string(a)); continue; }
        // A self-link and a one-way link both get the same symmetry error.
        for (long long b : nb[a])
            if (b == a || std::find(nb[b].begin(), nb[b].end(), a) == nb[b].end())
                diag->Error(t.name, rowOf[a], "sea area neighbours not symmetric",
                            std::to_string(a) + " lists " + std::to_string(b));
    }
    // The lake area must stand alone, with no sea neighbours, so its ports can only reach other
    // lake ports.
    if (seen[kLakeArea] && !nb[kLakeArea].empty())
        diag->Error(t.name, rowOf[kLakeArea], "the lake area has no neighbours", "");
}

// Reads castle rows into both CastleGeo (name, position, rank) and Siro (economy, port, defence),
// then checks rules that span all castles: fixed numbers, province ranges, port counts, sea lanes
// and unique names. The sea-lane check reads the sea-area neighbours, so LoadSeaAreas must run
// before this.
static void LoadCastles(const std::string& dir, World* w, Diag* diag)
{
    Tsv t = Tsv_Read(dir + "/castles.tsv", "castles.tsv", diag);
    if (!t.present) { diag->Error("castles.tsv", 0, "file missing", dir); return; }
    if (!RequireColumns(t, {"id", "province", "name", "lat", "lon", "port", "sea_area"}, diag)) return;
    Reader r{t, diag};
    std::vector<int> rowOf(kSiro, 0);
    for (const TsvRow& row : t.rows) {
        r.row = &row;
        long long id = r.Int("id", 0, kSiro - 1, -1, true);
        // The province is read before the skip, so one row can report a bad id and a bad province
        // together.
        long long prov = r.Int("province", 0, kKuni - 1, -1, true);
        if (id < 0 || prov < 0) continue;
        if (w->castle[id].used) { diag->Error(t.name, row.line, "duplicate castle id", std::to_string(id)); continue; }
        // A castle's id must lie inside its province's block of numbers. Castle 150 belongs in
        // province 13's block, 141..151.
        if (id < kSiroKuniRange[prov].first || id > kSiroKuniRange[prov].last) {
            diag->Error(t.name, row.line, "castle id outside its province's range",
                        std::to_string(id) + " not in " + std::to_string(kSiroKuniRange[prov].first) + ".." +
                            std::to_string(kSiroKuniRange[prov].last));
            continue;
        }
        rowOf[id] = row.line;
        CastleGeo& g = w->castle[id];
        g.used = true;
        g.nameUtf8 = r.Text("name");
        g.lat = r.Real("lat", 24, 46);
        g.lon = r.Real("lon", 122, 146);
        g.rank = static_cast<int>(r.Int("rank", 1, 4, 3));
        // Only a src cell equal to "gen" marks the castle as not historical; any other text, empty
        // included, counts as historical.
        g.hist = r.Text("src") != "gen";
        Siro& s = w->siro[id];
        // Clearing the abandoned flag is what turns this number into a real castle.
        s.haijou = 0;
        s.kuni = static_cast<uint8_t>(prov);
        r.Name("name", s.name, sizeof s.name);
        long long port = r.Int("port", 0, 1, 0, true);
        long long sea = r.Int("sea_area", -1, kSuiiki - 1, -1, true);
        // A port needs a sea area and a size (20 by default). A castle without a port is marked
        // with minato -1 and suiiki 255, and the later checks test minato >= 0.
        if (port == 1) {
            if (sea < 0) diag->Error(t.name, row.line, "a port needs a sea area", "");
            s.minato = static_cast<int16_t>(r.Int("port_size", 1, 250, 20));
            s.suiiki = static_cast<uint8_t>(sea < 0 ? 255 : sea);
            if (sea == kLakeArea && prov != kLakeProvince)
                diag->Error(t.name, row.line, "lake ports lie in province 28", std::to_string(prov));
        } else {
            if (sea != -1) diag->Error(t.name, row.line, "sea area given for a castle without port", "");
            s.minato = -1;
            s.suiiki = 255;
        }
        s.level = static_cast<uint8_t>(r.Int("level", 0, 99, 10));
        s.levelMax = static_cast<uint8_t>(r.Int("level_max", 0, 99, 20));
        if (s.level > s.levelMax)
            diag->Error(t.name, row.line, "level above level_max", "");
        s.kokudaka = static_cast<int32_t>(r.Int("kokudaka", 0, 10000000, 10000));
        // Each *_max defaults to its current value, so leaving out a max column can never trigger
        // the "above max" error.
        s.kokudakaMax = static_cast<int32_t>(r.Int("kokudaka_max", 0, 10000000, s.kokudaka));
        if (s.kokudaka > s.kokudakaMax) diag->Error(t.name, row.line, "kokudaka above kokudaka_max", "");
        s.kaikonYield = static_cast<int32_t>(r.Int("kaikon", 0, 10000000, 0));
        s.joukamachi = static_cast<uint16_t>(r.Int("joukamachi", 0, 50000, 500));
        s.joukamachiMax = static_cast<uint16_t>(r.Int("joukamachi_max", 0, 50000, s.joukamachi));
        if (s.joukamachi > s.joukamachiMax) diag->Error(t.name, row.line, "joukamachi above joukamachi_max", "");
        s.kouzan = static_cast<int32_t>(r.Int("mine", 0, 1000000, 0));
        s.kouzanMax = static_cast<int32_t>(r.Int("mine_max", 0, 1000000, s.kouzan));
        if (s.kouzan > s.kouzanMax) diag->Error(t.name, row.line, "mine above mine_max", "");
        s.teppouSeisan = static_cast<int16_t>(r.Int("gun", -1, 999, -1));
        s.defense = static_cast<uint8_t>(r.Int("defense", 0, 255, 10));
        // The combined limit on defense and level_max is the one the error text states.
        if (!Castle_DefenceFits(s.defense, s.levelMax))
            diag->Error(t.name, row.line, "defense and level_max past the siege's defence factor (5 x defense + 2 x level_max above 155)",
                        std::to_string(s.defense) + " " + std::to_string(s.levelMax));
        s.siegeStyle = static_cast<uint8_t>(r.Int("siege_style", 0, 5, 0));
        s.garrisonBound = static_cast<uint16_t>(r.Int("garrison", 0, 65535, 3000));
        s.levyRate = static_cast<uint16_t>(r.Int("levy_rate", 0, 10000, 250));
        s.heinouStep = static_cast<uint8_t>(r.Int("heinou_step", 0, 100, 5));
        // Provisions: half the yield, at most 100 for each level of the castle's highest level (the
        // stock toward which the provisions of a castle grow).
        s.hyourou = static_cast<int32_t>(r.Int("hyourou", 0, 999999, std::min<long long>(100LL * s.levelMax, s.kokudaka / 2)));
    }

    // Fixed points of the castle numbering.
    struct Fixed { int castle, province; const char* why; };
    const Fixed fixed[] = {
        {0, 0, "castle 0 is where castle-less generals and groups are placed"},
        {17, 0, "castles 17 and 19 are joined by a road"},
        {19, 0, "castles 17 and 19 are joined by a road"},
        {286, 28, "castle 286 makes guns from 1570"},
        {310, 30, "castle 310 is the capital's castle"},
        {339, 34, "castle 339 makes guns from 1567"},
        {354, 36, "castle 354 makes guns from 1564"},
        {599, 64, "castle 599 lies in province 64"},
    };
    // Checked after all rows, so a castle listed anywhere in the file counts.
    for (const Fixed& f : fixed)
        if (!w->castle[f.castle].used || w->siro[f.castle].kuni != f.province)
            diag->Error(t.name, 0, "fixed castle missing or in the wrong province",
                        std::to_string(f.castle) + ": " + f.why);
    // The first number of every province's range is a castle, so that a range can also be read
    // off the castle list (from a province's first castle to the next province's first).
    for (int p = 0; p < kKuni; ++p)
        if (!w->castle[kSiroKuniRange[p].first].used)
            diag->Error(t.name, 0, "the first number of a province's range is a castle",
                        "province " + std::to_string(p) + ", castle " + std::to_string(kSiroKuniRange[p].first));
    int province0 = 0;
    // Adds up the used flags of castles 0..29, the numbers in province 0's range.
    for (int c = kSiroKuniRange[0].first; c <= kSiroKuniRange[0].last; ++c) province0 += w->castle[c].used;
    if (province0 < 13) diag->Error(t.name, 0, "province 0 needs at least 13 castles", std::to_string(province0));
    int ports = 0;
    for (int c = 0; c < kSiro; ++c) ports += (w->castle[c].used && w->siro[c].minato >= 0);
    if (ports > kPortMax)
        diag->Error(t.name, 0, "too many ports", std::to_string(ports) + " > " + std::to_string(kPortMax));
    // Each listed province needs at least one port whose sea area is not the lake; a lake port
    // does not count.
    for (int p : kPortProvinces) {
        bool has = false;
        for (int c = kSiroKuniRange[p].first; c <= kSiroKuniRange[p].last; ++c)
            has = has || (w->castle[c].used && w->siro[c].minato >= 0 && w->siro[c].suiiki != kLakeArea);
        if (!has) diag->Error(t.name, 0, "province needs a sea port", std::to_string(p));
    }
    // Sea lanes join ports of the same or neighbouring areas: every port has a partner, and at
    // most 48 lanes leave one port.
    auto lane = [&](int a, int b) {
        // Two ports share a lane when they lie in the same sea area, or when the second area is in
        // the first's neighbour list.
        if (a == b) return true;
        for (uint8_t n : w->suiiki[a].rinkai) if (n == b) return true;
        return false;
    };
    // Compares every pair of ports. A port whose sea area is invalid has already been reported and
    // is left out from both sides.
    for (int c = 0; c < kSiro; ++c) {
        if (!w->castle[c].used || w->siro[c].minato < 0 || w->siro[c].suiiki >= kSuiiki) continue;
        int lanes = 0;
        for (int d = 0; d < kSiro; ++d)
            if (d != c && w->castle[d].used && w->siro[d].minato >= 0 && w->siro[d].suiiki < kSuiiki &&
                lane(w->siro[c].suiiki, w->siro[d].suiiki))
                ++lanes;
        if (lanes == 0) diag->Error(t.name, rowOf[c], "port without a sea lane to another port", std::to_string(c));
        if (lanes > 48) diag->Error(t.name, rowOf[c], "port with more than 48 sea lanes", std::to_string(lanes));
    }
    std::set<std::string> names;
    for (int c = 0; c < kSiro; ++c) {
        if (!w->castle[c].used) continue;
        // insert returns false for a name already present, so the error lands on the later
        // castle's row.
        if (!names.insert(w->castle[c].nameUtf8).second)
            diag->Error(t.name, rowOf[c], "castle name used twice", w->castle[c].nameUtf8);
    }
}

// March cost of a road: one point for every 2 km, more over rough ground, rivers and passes.
// A march may spend 40 (a sea crossing costs 40), so a day's stretch of road costs about 10
// and a march reaches two to four castles. An army that attacks along a road pays its cost
// twice (the route to the castle and the road's own cost on top), so no road costs more than
// 20: a longer one could never be attacked across, and a clan whose only way to an enemy
// castle it is would pick that castle as its objective turn after turn and never march.
static int RoadDistance(double km, int terrain)
{
    static const double factor[4] = {1.0, 1.3, 1.2, 1.5};
    // 30 km over terrain 1 gives 30 / 2 × 1.3 = 19.5, rounded to 20. 0.5 km gives 0, which is
    // raised to 1. Terrain is masked to 0..3 before the lookup.
    int d = static_cast<int>(std::lround(km / 2.0 * factor[terrain & 3]));
    return std::clamp(d, 1, int{kRoadCostMax});
}

// Reads roads between existing castles, computes each road's cost from the castles' positions,
// writes a link at both ends, and finally checks that the network is connected. Needs LoadCastles
// to have run first for used, lat and lon.
static void LoadRoads(const std::string& dir, World* w, Diag* diag)
{
    Tsv t = Tsv_Read(dir + "/roads.tsv", "roads.tsv", diag);
    if (!t.present) { diag->Error("roads.tsv", 0, "file missing", dir); return; }
    if (!RequireColumns(t, {"a", "b", "terrain", "road_name"}, diag)) return;
    Reader r{t, diag};
    // Pairs are stored as (min, max), so a-b and b-a count as the same road.
    std::set<std::pair<int, int>> pairs;
    // Counts the links already written for each castle, which is also the next free michi slot.
    int links[kSiro] = {};
    for (const TsvRow& row : t.rows) {
        r.row = &row;
        long long a = r.Int("a", 0, kSiro - 1, -1, true);
        long long b = r.Int("b", 0, kSiro - 1, -1, true);
        long long terrain = r.Int("terrain", 0, 3, 0, true);
        if (a < 0 || b < 0) continue;
        if (a == b) { diag->Error(t.name, row.line, "road joins a castle to itself", std::to_string(a)); continue; }
        if (!w->castle[a].used || !w->castle[b].used) {
            diag->Error(t.name, row.line, "road names a castle that does not exist",
                        std::to_string(a) + "-" + std::to_string(b));
            continue;
        }
        if (!pairs.insert({std::min(a, b), std::max(a, b)}).second) {
            diag->Error(t.name, row.line, "road listed twice", std::to_string(a) + "-" + std::to_string(b));
            continue;
        }
        RoadGeo g;
        g.a = static_cast<int>(a);
        g.b = static_cast<int>(b);
        g.terrain = static_cast<int>(terrain);
        g.nameUtf8 = r.Text("road_name");
        g.row = row.line;
        std::string sjis;
        // A bad name drops the whole road before any link is written, so neither end is left with
        // a half-made link.
        if (!Sjis_FromUtf8(g.nameUtf8, &sjis) || sjis.size() > 8) {
            diag->Error(t.name, row.line, "road name longer than 8 bytes or not Shift-JIS", g.nameUtf8);
            continue;
        }
        const CastleGeo& ca = w->castle[a];
        const CastleGeo& cb = w->castle[b];
        g.distance = RoadDistance(Km(ca.lat, ca.lon, cb.lat, cb.lon), g.terrain);
        for (int end : {g.a, g.b}) {
            int other = end == g.a ? g.b : g.a;
            // When one end is full, only that end loses the link. The other end still gets its
            // link, and the road is still recorded.
            if (links[end] >= kLinksMax) {
                diag->Error(t.name, row.line, "castle has more than 8 roads", std::to_string(end));
                continue;
            }
            SiroLink& l = w->siro[end].michi[links[end]++];
            l.neighbour = static_cast<int16_t>(other);
            // Every link starts with the largest pass limit and road level 0; only name, distance
            // and terrain come from the file.
            l.passLimit = 65535;
            l.distance = static_cast<uint8_t>(g.distance);
            Field_Set(l.roadName, sizeof l.roadName, g.nameUtf8);
            l.terrain = static_cast<uint8_t>(g.terrain);
            l.roadLevel = 0;
        }
        w->roads.push_back(g);
    }
    // Checked against the accepted pairs, so the road counts in either direction, but not if it
    // was rejected.
    if (!pairs.count({17, 19})) diag->Error(t.name, 0, "castles 17 and 19 must be joined by a road", "");
    // One network: every castle reachable from castle 0.
    std::vector<std::vector<int>> adj(kSiro);
    for (const RoadGeo& g : w->roads) {
        adj[g.a].push_back(g.b);
        adj[g.b].push_back(g.a);
    }
    std::vector<bool> seen(kSiro, false);
    std::vector<int> stack;
    // If castle 0 does not exist the search never starts, and every used castle is reported as
    // unreachable.
    if (w->castle[0].used) { stack.push_back(0); seen[0] = true; }
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        // Depth-first search with an explicit stack; marking castles as they are pushed keeps each
        // one on the stack at most once.
        for (int n : adj[c]) if (!seen[n]) { seen[n] = true; stack.push_back(n); }
    }
    for (int c = 0; c < kSiro; ++c)
        if (w->castle[c].used && !seen[c])
            diag->Error(t.name, 0, "castle not reachable by road from castle 0", std::to_string(c));
}

// Reads the court titles and checks that each title's level agrees with where its id falls in
// kFirst, that every id 0..kKans-1 is present, and that titles 0 to 2 have the names the game
// expects.
static void LoadTitles(const std::string& dir, World* w, Diag* diag)
{
    Tsv t = Tsv_Read(dir + "/titles.tsv", "titles.tsv", diag);
    if (!t.present) { diag->Error("titles.tsv", 0, "file missing", dir); return; }
    if (!RequireColumns(t, {"id", "name", "level", "need_value", "need_favor", "donation", "need_cp"}, diag)) return;
    // The first title of each level 0..18; a level runs up to the next level's first title.
    static const int kFirst[20] = {0, 3, 4, 5, 6, 7, 8, 12, 13, 14, 16, 19, 25, 34, 47, 67, 70, 83, 92, 96};
    bool seen[kKans] = {};
    Reader r{t, diag};
    for (const TsvRow& row : t.rows) {
        r.row = &row;
        long long id = r.Int("id", 0, kKans - 1, -1, true);
        if (id < 0) continue;
        if (seen[id]) { diag->Error(t.name, row.line, "duplicate title id", std::to_string(id)); continue; }
        seen[id] = true;
        Kans& k = w->kans[id];
        r.Name("name", k.name, sizeof k.name);
        long long level = r.Int("level", 0, 18, 18, true);
        int expected = 0;
        while (expected < 19 && id >= kFirst[expected + 1]) ++expected;
        if (level != expected)
            diag->Error(t.name, row.line, "title not in level order",
                        "title " + std::to_string(id) + " has level " + std::to_string(level) + ", expected " +
                            std::to_string(expected));
        // The level from the file is stored even when it fails the order check.
        k.rank = static_cast<uint8_t>(level);
        // The 4000000000 bound fits in uint32_t, whose maximum is 4294967295, so the cast cannot
        // wrap.
        k.needValue = static_cast<uint32_t>(r.Int("need_value", 0, 4000000000LL, 0, true));
        k.needFavor = static_cast<uint8_t>(r.Int("need_favor", 0, 255, 0, true));
        k.donation = static_cast<uint32_t>(r.Int("donation", 0, 4000000000LL, 0, true));
        k.needCp = static_cast<uint8_t>(r.Int("need_cp", 0, 255, 0, true));
    }
    for (int i = 0; i < kKans; ++i)
        if (!seen[i]) diag->Error(t.name, 0, "title missing", std::to_string(i));
    // The game's code knows titles 0, 1 and 2 by number.
    const char* fixedNames[3] = {"征夷大将軍", "太閤", "関白"};
    // The stored Shift-JIS name is converted back to UTF-8 before comparing, and only titles that
    // were actually read are checked.
    for (int i = 0; i < 3; ++i)
        if (seen[i] && Utf8_FromSjis(w->kans[i].name, sizeof w->kans[i].name) != fixedNames[i])
            diag->Error(t.name, 0, "titles 0, 1 and 2 are 征夷大将軍, 太閤 and 関白", std::to_string(i));
}

// Order matters: castles need the sea areas' neighbour lists, and roads need the castles. Each
// loader reports its problems and returns, so all the files are checked in one run.
void Geo_Load(const std::string& dir, World* w, Diag* diag)
{
    LoadProvinces(dir, w, diag);
    LoadSeaAreas(dir, w, diag);
    LoadCastles(dir, w, diag);
    LoadRoads(dir, w, diag);
    LoadTitles(dir, w, diag);
}

}  // namespace wb
