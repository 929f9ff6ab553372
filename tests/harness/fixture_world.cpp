/*
 * Builds a small, predictable game world in the game's global tables and writes it into a
 * throwaway game folder as scenario and map files. TempGameDir makes a fresh folder, makes it the
 * game folder for its lifetime, and puts the earlier folder back and deletes its own on
 * destruction. FixtureWorld's constructor clears every table to an empty world. The Add and link
 * methods then fill records in numbering order, keeping the cross-references the game expects:
 * castle ranges per province, both ends of roads and relations, and a clan's head. WriteScenario
 * and WriteMapFiles dump the result as raw record bytes.
 */
#include "harness/fixture_world.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "tables/records_clear.h"
#include "tables/sort_work.h"
#include "tables/turn_order.h"
#include "tables/world_check.h"

namespace fs = std::filesystem;

// ---- TempGameDir --------------------------------------------------------------------

TempGameDir::TempGameDir()
{
    // The counter is shared by every instance in the process, and the folder name adds the process
    // id, so parallel test processes and successive fixtures in one process never get the same
    // folder.
    static std::atomic<int> serial{0};
    const char* out = std::getenv("ORV3_TEST_OUT");
    fs::path base = (out != nullptr && *out != '\0') ? fs::path(out) : fs::temp_directory_path();
    base /= "gamedirs";
    fs::create_directories(base);
    fs::path dir = base / ("g" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    // Removes a leftover folder of the same name, which a crashed earlier process with the same id
    // could have left, so each fixture starts empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path_ = dir.string();
    // Saved as a string because a null game folder is kept as empty; the destructor sets that
    // value back.
    const char* prev = Plat_GameDir_Get();
    previous_ = prev != nullptr ? prev : "";
    Plat_GameDir_Set(path_.c_str());
}

TempGameDir::~TempGameDir()
{
    Plat_GameDir_Set(previous_.c_str());
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempGameDir::File(const std::string& relative) const
{
    return (fs::path(path_) / relative).string();
}

// Creates missing parent folders and truncates any existing file. A failed write throws rather
// than leaving a short file for the game to load.
void TempGameDir::Write(const std::string& relative, const void* data, size_t size) const
{
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!f) throw std::runtime_error("cannot write " + p.string());
}

void TempGameDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
    Write(relative, bytes.data(), bytes.size());
}

// A missing file opens as a failed stream, whose iterator is at its end at once, so the result is
// an empty vector rather than an error.
std::vector<uint8_t> TempGameDir::Read(const std::string& relative) const
{
    std::ifstream f(fs::path(path_) / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

bool TempGameDir::Exists(const std::string& relative) const
{
    return fs::exists(fs::path(path_) / relative);
}

// ---- FixtureWorld -------------------------------------------------------------------

namespace {

void Clan_Empty(Daimyouke& d, int number)
{
    Daimyouke_Record_Clear(&d, static_cast<uint8_t>(number));
}

void Group_Empty(BushoGroup& g, int number)
{
    BushoGroup_Record_Clear(&g, static_cast<int16_t>(number));
    g.kind = GROUPKIND_RONIN;
}

void General_Empty(Busho& b, int number)
{
    Busho_Record_Clear(&b, static_cast<int16_t>(number));
    b.lifespan = 70;
    b.declineAge = 50;
}

void Castle_Empty(Siro& s, int number)
{
    Siro_Record_Clear(&s, static_cast<int16_t>(number));
    // Points the castle at an index one past the last Suiiki record.
    s.suiiki = SUIIKI_COUNT;
    s.chian = 100;
    s.support = 100;
}

}  // namespace

// Everything the scenario files and the map layout hold is cleared. The draws are seeded with 1,
// and every province gets an empty castle range, so no castle belongs to any province until
// AddCastle runs.
FixtureWorld::FixtureWorld()
{
    GameTables_Clear();
    std::memset(g_Kans, 0, sizeof g_Kans);
    std::memset(g_Kaisr, 0, sizeof g_Kaisr);
    std::memset(g_Kaibs, 0, sizeof g_Kaibs);
    std::memset(&g_TurnOrder, 0, sizeof g_TurnOrder);
    // A zeroed entry would name clan 0, so every turn-order slot is set to no clan explicitly.
    for (TurnOrderEntry& e : g_TurnOrder.entries) e.clan = CLAN_NONE;
    SortWork_Reset();
    Map_Layout_Prefill(&g_MapLayout);
    std::memset(g_MapRoadList, 0, sizeof g_MapRoadList);
    g_AppState.actingClan = CLAN_NONE;
    g_AppState.otherClan = CLAN_NONE;
    g_AppState.kaisrActive = 0;
    g_AppState.kaibsActive = 0;
    g_AppState.scenario = 1;
    Random_Seed(1);
    Random_Script(nullptr, 0);

    for (int k = 0; k < KUNI_COUNT; ++k) {
        Kuni& p = g_Kuni[k];
        Kuni_Record_Clear(&p, static_cast<uint8_t>(k));
        p.heishitsu = 50;
        g_MapLayout.SiroKuniRange[k] = MapRange{0, 0};
    }
    for (int c = 0; c < SIRO_COUNT; ++c) Castle_Empty(g_Siro[c], c);
    for (int c = 0; c < CLAN_COUNT; ++c) Clan_Empty(g_Daimyouke[c], c);
    for (int g = 0; g < GROUP_COUNT; ++g) Group_Empty(g_BushoGroup[g], g);
    for (int b = 0; b < BUSHO_COUNT; ++b) General_Empty(g_Busho[b], b);
    for (int s = 0; s < SUIIKI_COUNT; ++s) {
        Suiiki_Record_Clear(&g_Suiiki[s], static_cast<uint8_t>(s));
    }
    for (int t = 0; t < KANS_COUNT; ++t) {
        g_Kans[t].index = static_cast<uint8_t>(t);
        g_Kans[t].rank = static_cast<uint8_t>(Kans_FixedLevel_Get(t));
    }
    SysData_Clear(&g_SysData);
    g_SysData.year = 1560;
    g_SysData.endYear = 1615;
    g_SysData.endTurn = 5;
}

// Castles take record numbers in call order, and each province's castles must form one run of
// numbers. Hence the check that no earlier castle lies in a later province.
int16_t FixtureWorld::AddCastle(uint8_t kuni, const char* name)
{
    if (nextCastle_ >= SIRO_COUNT) throw std::logic_error("no castle record left");
    if (kuni >= KUNI_COUNT) throw std::logic_error("no such province");
    const int16_t c = nextCastle_++;
    if (c > 0 && g_Siro[c - 1].kuni > kuni) {
        throw std::logic_error("castles are numbered province by province: add them in province order");
    }
    Siro& s = g_Siro[c];
    Name_Set(s.name, name);
    s.kuni = kuni;
    s.level = 1;
    s.levelMax = 5;
    s.kokudaka = 10000;
    s.kokudakaMax = 20000;
    s.joukamachi = 100;
    s.joukamachiMax = 1000;
    s.hyourou = 1000;
    MapRange& r = g_MapLayout.SiroKuniRange[kuni];
    // Provinces after this one start (empty) behind it; this one grows.
    if (r.first == r.end) r.first = c;
    r.end = static_cast<int16_t>(c + 1);
    for (int k = kuni + 1; k < KUNI_COUNT; ++k) {
        g_MapLayout.SiroKuniRange[k] = MapRange{static_cast<int16_t>(c + 1), static_cast<int16_t>(c + 1)};
    }
    // Places castles on a grid of 40 a row, 10 units apart; castle 45 sits at (50,10).
    g_MapLayout.siroPos[c] = MapPos{static_cast<int16_t>(10 * (c % 40)), static_cast<int16_t>(10 * (c / 40))};
    return c;
}

// Each direction takes the first road slot whose neighbour is -1, so a road appears in both
// castles. Calling it twice for the same pair adds two roads.
void FixtureWorld::Road(int16_t a, int16_t b, uint8_t distance, uint8_t terrain)
{
    auto link = [&](int16_t from, int16_t to) {
        for (SiroLink& l : g_Siro[from].michi) {
            if (l.neighbour == -1) {
                l.neighbour = to;
                l.distance = distance;
                l.terrain = terrain;
                l.passLimit = 60000;
                return;
            }
        }
        throw std::logic_error("a castle has at most eight roads");
    };
    link(a, b);
    link(b, a);
}

uint8_t FixtureWorld::AddClan(const char* name, int16_t honjou, uint8_t number)
{
    if (number == CLAN_NONE) {
        // With no number given, the first ordinary record still marked gone is reused; records
        // already taken by AddClan are skipped because it sets gone to 0.
        for (int c = 0; c <= CLAN_ORDINARY_LAST; ++c) {
            if (g_Daimyouke[c].gone == 1) {
                number = static_cast<uint8_t>(c);
                break;
            }
        }
        if (number == CLAN_NONE) throw std::logic_error("no free clan record");
    }
    Daimyouke& d = g_Daimyouke[number];
    Clan_Empty(d, number);
    d.gone = 0;
    Name_Set(d.name, name);
    d.honjou = honjou;
    d.shikin = 5000;
    d.cp = 50;
    // The honjou is stored before the head is made so that AddGeneral gives him it as home castle.
    // His post is set to head before Own, which promotes only plain samurai, so he stays head.
    const int16_t head = AddGeneral(number, name, "当主");
    g_Busho[head].post = POST_TOUSHU;
    d.toushu = head;
    d.yotsugi[0] = head;  // the head stands first in his own heir list, as in the scenario files
    if (honjou >= 0) {
        Own(honjou, number, head);
        g_Siro[honjou].lordClass = 0;
    }
    return number;
}

// Generals take record numbers in call order. A general of no clan gets no post, and every general
// is 30 years old in the fixture's start year (born 1530 with year 1560).
int16_t FixtureWorld::AddGeneral(uint8_t clan, const char* family, const char* given)
{
    if (nextGeneral_ > BUSHO_ORDINARY_LAST) throw std::logic_error("no general record left");
    const int16_t b = nextGeneral_++;
    Busho& g = g_Busho[b];
    General_Empty(g, b);
    Name_Set(g.familyName, family);
    Name_Set(g.givenName, given);
    g.clan = static_cast<int8_t>(clan);
    g.post = (clan == CLAN_NONE) ? POST_NONE : POST_SAMURAI;
    g.appeared = 1;
    g.birthYear = static_cast<uint16_t>(g_SysData.year - 30);
    g.level = 3;
    g.buyu = g.tosotsu = g.chibo = g.seiji = 50;
    g.chusei = g.chuseiTarget = 100;
    g.heishi = 500;
    g.heishiMax = 1000;
    g.troopQuality = 50;
    g.fileRecord = static_cast<uint16_t>(b);
    if (clan != CLAN_NONE && clan < CLAN_COUNT) g.homeCastle = g_Daimyouke[clan].honjou;
    return b;
}

// Given a head, the head joins the group, becomes its first heir and gives it his home castle, so
// AddGeneral must come first.
int16_t FixtureWorld::AddGroup(uint8_t kind, const char* name, int16_t head, uint8_t masterClan)
{
    if (nextGroup_ >= GROUP_COUNT) throw std::logic_error("no group record left");
    const int16_t g = nextGroup_++;
    BushoGroup& r = g_BushoGroup[g];
    Group_Empty(r, g);
    r.gone = 0;
    r.kind = kind;
    Name_Set(r.name, name);
    r.head = head;
    r.masterClan = static_cast<int8_t>(masterClan);
    r.chusei = r.chuseiTarget = 100;
    if (head >= 0) {
        g_Busho[head].group = g;
        r.heirs[0] = head;
        r.homeCastle = g_Busho[head].homeCastle;
    }
    // The master clan goes into the first relation slot; only fudai and tozama groups are its
    // vassals there.
    if (masterClan != CLAN_NONE) {
        r.kankei[0] = GroupClanSlot{masterClan,
                                    static_cast<uint8_t>(kind == GROUPKIND_FUDAI || kind == GROUPKIND_TOZAMA
                                                             ? GROUPSTATE_VASSAL : GROUPSTATE_NONE),
                                    50, 0};
    }
    return g;
}

// Sets the owner, group and lord of a castle; a lord also moves his home there, and a plain
// samurai becomes castle lord.
void FixtureWorld::Own(int16_t castle, uint8_t clan, int16_t lord, int16_t group)
{
    Siro& s = g_Siro[castle];
    s.ownerClan = static_cast<int8_t>(clan);
    s.ownerGroup = group;
    s.lord = lord;
    if (lord >= 0) {
        g_Busho[lord].homeCastle = castle;
        if (g_Busho[lord].post == POST_SAMURAI) g_Busho[lord].post = POST_SHUKUSHOU;
    }
}

// Sets both directions. A kind from JUUZOKU to SHUSUJI is seen from the other side as MEISHU, and
// MEISHU as JUUZOKU; any other kind is the same both ways. For example, Relation(a, b,
// KANKEI_MEISHU) leaves b JUUZOKU towards a.
void FixtureWorld::Relation(uint8_t a, uint8_t b, uint8_t kind)
{
    g_Daimyouke[a].gaikou[b].kind = kind;
    uint8_t back = kind;
    if (kind >= KANKEI_JUUZOKU && kind <= KANKEI_SHUSUJI) back = KANKEI_MEISHU;
    else if (kind == KANKEI_MEISHU) back = KANKEI_JUUZOKU;
    g_Daimyouke[b].gaikou[a].kind = back;
}

// Each table is written as the raw bytes of its global array into twus<scenario>/. Only the first
// kaisrRecords and kaibsRecords records of those two tables are written, so those files can be
// shorter than their arrays.
void FixtureWorld::WriteScenario(const TempGameDir& dir, int scenario, int kaisrRecords,
                                 int kaibsRecords) const
{
    const std::string folder = "twus" + std::to_string(scenario) + "/";
    dir.Write(folder + "sys.dat", &g_SysData, sizeof g_SysData);
    dir.Write(folder + "kuni.dat", g_Kuni, sizeof g_Kuni);
    dir.Write(folder + "siro.dat", g_Siro, sizeof g_Siro);
    dir.Write(folder + "daimyouk.dat", g_Daimyouke, sizeof g_Daimyouke);
    dir.Write(folder + "bushog.dat", g_BushoGroup, sizeof g_BushoGroup);
    dir.Write(folder + "busho.dat", g_Busho, sizeof g_Busho);
    dir.Write(folder + "kans.dat", g_Kans, sizeof g_Kans);
    dir.Write(folder + "suiiki.dat", g_Suiiki, sizeof g_Suiiki);
    dir.Write(folder + "kaisr.dat", g_Kaisr, sizeof(Kaisr) * static_cast<size_t>(kaisrRecords));
    dir.Write(folder + "kaibs.dat", g_Kaibs, sizeof(Kaibs) * static_cast<size_t>(kaibsRecords));
}

namespace {

// Writes v in two bytes, low byte first.
void Put16(std::vector<uint8_t>& out, size_t at, int16_t v)
{
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

}  // namespace

// Every byte starts as 0xFF, so any field or record not filled reads as -1. Records beyond the
// list, and list entries past a field's room, are left that way.
std::vector<uint8_t> Dccf_Bytes(const std::vector<DccfRecord>& records)
{
    std::vector<uint8_t> out(static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DCCF_RECORD, 0xFF);
    for (size_t p = 0; p < records.size() && p < static_cast<size_t>(MAP_KUNI_COUNT); ++p) {
        const DccfRecord& r = records[p];
        const size_t base = p * MAP_DCCF_RECORD;
        // Layout of a record: two zero words, the origin, eight range words from offset 8, and up
        // to 30 port castles from 24. Then come groups of three words: 30 castle icons from 84, 30
        // port icons from 264, 16 markers from 444 and 16 port markers from 540.
        Put16(out, base + 0, 0);
        Put16(out, base + 2, 0);
        Put16(out, base + 4, r.origin[0]);
        Put16(out, base + 6, r.origin[1]);
        for (int i = 0; i < 8; ++i) Put16(out, base + 8 + 2 * i, r.ranges[i]);
        for (size_t k = 0; k < r.portSiro.size() && k < 30; ++k) Put16(out, base + 24 + 2 * k, r.portSiro[k]);
        auto triples = [&](const std::vector<std::array<int16_t, 3>>& list, size_t at, size_t max) {
            for (size_t k = 0; k < list.size() && k < max; ++k) {
                for (int v = 0; v < 3; ++v) Put16(out, base + at + 6 * k + 2 * v, list[k][v]);
            }
        };
        triples(r.castleIcons, 84, 30);
        triples(r.portIcons, 264, 30);
        triples(r.markers, 444, 16);
        triples(r.portMarkers, 540, 16);
    }
    return out;
}

// Takes each province's castle range from the map layout and gives one icon per castle: the value
// 1, then the castle's grid position.
std::vector<uint8_t> FixtureWorld::DccfBytes() const
{
    std::vector<DccfRecord> records(MAP_KUNI_COUNT);
    for (int p = 0; p < MAP_KUNI_COUNT; ++p) {
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        DccfRecord& rec = records[p];
        rec.ranges[0] = r.first;
        rec.ranges[1] = r.end;
        for (int i = 2; i < 8; ++i) rec.ranges[i] = 0;
        for (int c = r.first; c < r.end; ++c) {
            rec.castleIcons.push_back({1, g_MapLayout.siroPos[c].x, g_MapLayout.siroPos[c].y});
        }
    }
    return Dccf_Bytes(records);
}

std::vector<uint8_t> FixtureWorld::DdccfBytes() const
{
    // The second map file is written with every byte zero.
    std::vector<uint8_t> out(static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD, 0);
    return out;
}

void FixtureWorld::WriteMapFiles(const TempGameDir& dir) const
{
    dir.Write("map/dccf.dll", DccfBytes());
    dir.Write("map/ddccf.dll", DdccfBytes());
}
