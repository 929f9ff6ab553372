// A small world for tests: a few provinces, castles with roads, clans, groups and
// generals, set up in a few lines, on the real world tables.
//
//     FixtureWorld w;                       // every table empty and consistent
//     auto edo = w.AddCastle(8, "江戸");     // castles are numbered in province order
//     auto odawara = w.AddCastle(9, "小田原");
//     w.Road(edo, odawara, 12);
//     auto hojo = w.AddClan("北条", odawara);  // head general made and placed as lord
//     auto g = w.AddGeneral(hojo, "北条", "綱成");
//     w.Own(edo, hojo, g);
//     w.castle(edo).kokudaka = 80000;       // any field is reachable directly
//
// Names are given as string literals of the test source, which the build turns into
// Shift-JIS like every game text; fixed-width fields are copied with their width as bound.
//
// WriteScenario() writes the tables as a scenario folder under a temporary game folder
// (TempGameDir), byte for byte as the loaders read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tables/game_tables.h"
#include "tables/map_layout.h"

// A fresh folder under the test output folder, made the game folder for the lifetime of
// the object and removed afterwards (the previous game folder is restored).
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const std::string& path() const { return path_; }
    // Host path of a file given with '/' separators relative to the folder.
    std::string File(const std::string& relative) const;
    // Writes bytes to a file (folders made as needed).
    void Write(const std::string& relative, const void* data, size_t size) const;
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

class FixtureWorld {
public:
    // Clears every world table, the schedules, the court titles, the turn order, the sort
    // workspace and the map layout into an empty, consistent world: all clans and groups
    // free (`gone` 1), no general appeared, every link and list at its none value, the
    // calendar at 1560 turn 0, the generator seeded with 1.
    FixtureWorld();

    // ---- records by number
    Kuni& kuni(int k) { return g_Kuni[k]; }
    Siro& castle(int c) { return g_Siro[c]; }
    Daimyouke& clan(int c) { return g_Daimyouke[c]; }
    BushoGroup& group(int g) { return g_BushoGroup[g]; }
    Busho& general(int b) { return g_Busho[b]; }
    SysData& sys() { return g_SysData; }

    // ---- building
    // The next castle number, in the province (which may not lie before the province of
    // the previous castle). Extends the province's SiroKuniRange. No owner, no lord.
    int16_t AddCastle(uint8_t kuni, const char* name);
    // A road both ways (first free link of each castle).
    void Road(int16_t a, int16_t b, uint8_t distance = 10, uint8_t terrain = CHIKEI_HEIYA);
    // Takes clan record `number` (or the first free one of 0..98 when 255), names it, makes
    // a head general (post 当主) lording the main castle when one is given, and gives the
    // castle to the clan. Returns the clan number.
    uint8_t AddClan(const char* name, int16_t honjou = -1, uint8_t number = CLAN_NONE);
    // A general in play serving the clan (255: a ronin) with post 侍大将 (255 for a ronin),
    // home castle the clan's main castle. Abilities 50, loyalty 100.
    int16_t AddGeneral(uint8_t clan, const char* family, const char* given);
    // A group of the kind with its head (who joins it) and master clan (255 none).
    int16_t AddGroup(uint8_t kind, const char* name, int16_t head, uint8_t masterClan = CLAN_NONE);
    // Gives the castle to the clan (and optionally a group and a lord).
    void Own(int16_t castle, uint8_t clan, int16_t lord = -1, int16_t group = -1);
    // Sets both sides of a relation: kind toward each other (for kinds 4..7 give the kind
    // of a toward b; b's side then holds 4, or for kind 4 b's side holds 5).
    void Relation(uint8_t a, uint8_t b, uint8_t kind);

    // ---- files
    // Writes the tables as "twus<scenario>/" under the folder: all ten files at their full
    // sizes, the schedules with `kaisrRecords` and `kaibsRecords` records.
    void WriteScenario(const TempGameDir& dir, int scenario, int kaisrRecords = 0,
                       int kaibsRecords = 0) const;

    // The bytes of "map\dccf.dll" and "map\ddccf.dll" for the castles added so far: one
    // castle icon per castle in order, no ports or markers, no roads on the maps.
    std::vector<uint8_t> DccfBytes() const;
    std::vector<uint8_t> DdccfBytes() const;
    // Writes both as "map/dccf.dll" and "map/ddccf.dll" under the folder.
    void WriteMapFiles(const TempGameDir& dir) const;

private:
    int16_t nextCastle_ = 0;
    int16_t nextGeneral_ = 0;
    int16_t nextGroup_ = 0;
};

// Copies a string into a fixed-width name field, zero-padded, at most the width.
template <size_t N>
void Name_Set(char (&field)[N], const char* text)
{
    size_t i = 0;
    for (; text != nullptr && text[i] != '\0' && i < N; ++i) field[i] = text[i];
    for (; i < N; ++i) field[i] = '\0';
}

// A name field as a string (stops at the width or the first zero).
template <size_t N>
std::string Name_Get(const char (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field, n);
}

// Builder of a map layout file record by record, for the loader's tests.
struct DccfRecord {
    int16_t origin[2] = {0, 0};
    int16_t ranges[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // castle, port, marker, port-marker
    std::vector<int16_t> portSiro;                  // at most 30
    std::vector<std::array<int16_t, 3>> castleIcons; // {flag, x, y}, at most 30
    std::vector<std::array<int16_t, 3>> portIcons;
    std::vector<std::array<int16_t, 3>> markers;     // {castle, x, y}, at most 16
    std::vector<std::array<int16_t, 3>> portMarkers;
};
// The bytes of a dccf file from 65 records (unused entries are written as -1).
std::vector<uint8_t> Dccf_Bytes(const std::vector<DccfRecord>& records);
