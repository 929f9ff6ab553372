// The world builder: reads the readable world sources (data/world/) and composes the scenario
// files of the game (twus1\, twus2\) in the record layouts of src/tables.
//
// Every rule that a source breaks is reported as "file:row: rule: detail"; a build with any
// error writes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tables/busho.h"
#include "tables/busho_group.h"
#include "tables/daimyouke.h"
#include "tables/kuni.h"
#include "tables/scenario_tables.h"
#include "tables/siro.h"
#include "tables/sys_data.h"

namespace wb {

// ---- messages -------------------------------------------------------------------------
struct Diag {
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    void Error(const std::string& file, int row, const std::string& rule, const std::string& detail);
    void Note(const std::string& text) { notes.push_back(text); }
    bool Ok() const { return errors.empty(); }
};

// ---- TSV ------------------------------------------------------------------------------
struct TsvRow {
    int line = 0;                    // line number in the file, 1-based
    std::vector<std::string> cells;
};

struct Tsv {
    std::string path;                // as given, used in messages
    std::string name;                // file name for messages (e.g. "s1/generals.tsv")
    std::vector<std::string> header; // column names as written
    std::vector<TsvRow> rows;
    bool present = false;
    // Index of a column by name (compared without case and underscores), -1 when absent.
    int Column(const std::string& name) const;
    // The cell of a row, "" when the row is short or the column absent.
    const std::string& Cell(const TsvRow& row, int column) const;
};

// Reads a TSV file: '#' lines and empty lines are skipped, the first other line is the header.
// A missing file gives present == false and no error; an unreadable one an error.
Tsv Tsv_Read(const std::string& path, const std::string& name, Diag* diag);

// Normalised column name: lower case, without '_' and '-'.
std::string Column_Key(const std::string& name);

// Parses a whole decimal integer (optional sign); false when the text is not one.
bool Int_Parse(const std::string& text, long long* value);
// Parses a decimal number.
bool Real_Parse(const std::string& text, double* value);
// Splits a space-separated list of integers; false when an item is not an integer.
bool IntList_Parse(const std::string& text, std::vector<long long>* values);

// ---- text -----------------------------------------------------------------------------
// Converts UTF-8 text to Shift-JIS (code page 932); false when a character has no Shift-JIS form.
bool Sjis_FromUtf8(const std::string& utf8, std::string* sjis);
// Converts Shift-JIS to UTF-8 (for messages); invalid bytes become '?'.
std::string Utf8_FromSjis(const char* bytes, size_t width);
// Copies text into a fixed-width field, padding with zero bytes; a full field has no
// terminator. Returns false (field untouched) when the Shift-JIS form is longer than width.
bool Field_Set(char* field, size_t width, const std::string& utf8);

// ---- the world ------------------------------------------------------------------------
enum { kKuni = 65, kSiro = 600, kClan = 102, kGroup = 1000, kBusho = 3000, kKans = 96,
       kSuiiki = 24, kKaisrMax = 200, kKaibsMax = 100, kPortMax = 129, kLinksMax = 8 };
// Guns can be bought at a castle whose gun making is above this level.
enum { kGunBuyLevel = 11 };
// The highest march cost of one road: an attack along it pays the cost twice and may spend 40.
enum { kRoadCostMax = 20 };
// A siege weighs a castle by 100 + 5 x its defence + 2 x its level, a factor kept in one byte:
// a castle's defence and highest level may not take it past 255.
inline bool Castle_DefenceFits(int defense, int levelMax) { return 100 + 5 * defense + 2 * levelMax <= 255; }

// The castle number ranges of the provinces: castles of province p are first..last.
struct Range { int first, last; };
extern const Range kSiroKuniRange[kKuni];

struct CastleGeo {
    bool used = false;
    double lat = 0, lon = 0;
    int rank = 0;
    bool hist = true;
    std::string nameUtf8;
};

struct RoadGeo {
    int a = 0, b = 0, terrain = 0, distance = 0;
    std::string nameUtf8;
    int row = 0;
};

struct World {
    SysData sys{};
    Kuni kuni[kKuni]{};
    Siro siro[kSiro]{};
    Daimyouke clan[kClan]{};
    BushoGroup group[kGroup]{};
    Busho busho[kBusho]{};
    Kans kans[kKans]{};
    Suiiki suiiki[kSuiiki]{};
    std::vector<Kaisr> kaisr;
    std::vector<Kaibs> kaibs;
    std::vector<int> kaibsRow;        // source rows of the renames, in file order

    // Geometry and provenance that the records do not keep.
    CastleGeo castle[kSiro];
    std::vector<RoadGeo> roads;
    double kuniLat[kKuni]{}, kuniLon[kKuni]{};
    bool clanUsed[kClan]{};
    bool groupUsed[kGroup]{};
    bool bushoUsed[kBusho]{};
    bool bushoHist[kBusho]{};
    // Source rows of the records, for messages (0 when not from a row).
    int clanRow[kClan]{};
    int groupRow[kGroup]{};
    int bushoRow[kBusho]{};
    int holdRow[kSiro]{};
    bool peoplePresent = false;       // the scenario folder had any people source
    int scenario = 0;
    Tsv exclaves;                     // sN/exclaves.tsv: castles apart from their main castle on purpose
};

// Every record in its empty state: the none values that the game's readers expect.
void World_Clear(World* w);

// Reads provinces, castles, roads, sea areas and titles from dir (data/world).
void Geo_Load(const std::string& dir, World* w, Diag* diag);

// Reads the people of one scenario from dir/sN (sys, clans, groups, generals, relations,
// holdings, kaisr, kaibs). Files that are absent leave their records empty.
void People_Load(const std::string& dir, int scenario, World* w, Diag* diag);

// Fills the values that follow from others (castle economy, clan sums, pending counts,
// lord classes) and checks every invariant; problems go to diag.
void World_Finish(World* w, Diag* diag);

// The castles a clan reaches from its main castle over roads and over sea lanes between ports
// of the same or neighbouring sea areas, marching on only from castles of the clan or of its
// allies (relation kinds 3..7). Empty for a clan without main castle.
std::vector<bool> Clan_Castles_Joined(const World& w, int clan);

// Every clan castle that Clan_Castles_Joined leaves apart is declared in sN/exclaves.tsv
// (columns castle, clan, reason), and every declared castle is one of them, held by the clan
// named. Called by World_Finish once the people are read.
void Exclaves_Check(World* w, Diag* diag);

// Writes the ten scenario files into folder (created when missing). False with a message on
// an I/O failure; files are written to temporary names and renamed into place.
bool World_Write(const World& w, const std::string& folder, std::string* error);

// Writes the geometry that the map pictures need into folder: castles.tsv (number,
// province, name, lat, lon, port, sea area, port size, links in slot order) and roads.tsv.
bool Geometry_Write(const World& w, const std::string& folder, std::string* error);

// A short report of the scenario's contents.
std::string World_Report(const World& w);

}  // namespace wb
