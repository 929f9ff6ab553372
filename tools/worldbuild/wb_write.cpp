// Writing the scenario files and the geometry export.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "wb.h"

namespace wb {

namespace fs = std::filesystem;

// Writes to path plus ".tmp" and then renames it over path, so an existing file is replaced only
// after the new one has been fully written. If writing fails, the .tmp file may be left behind.
static bool WriteWhole(const fs::path& path, const void* data, size_t size, std::string* error)
{
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) { *error = "cannot create " + tmp.string(); return false; }
        // A size of zero skips the write and leaves an empty file.
        if (size) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) { *error = "cannot write " + tmp.string(); return false; }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) { *error = "cannot rename " + tmp.string() + ": " + ec.message(); return false; }
    return true;
}

// Dumps the raw bytes of each record array in turn. The && chain stops at the first failure, so
// files written before it stay in place and error names the file that failed.
bool World_Write(const World& w, const std::string& folder, std::string* error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) { *error = "cannot create " + folder + ": " + ec.message(); return false; }
    const fs::path dir(folder);
    return WriteWhole(dir / "sys.dat", &w.sys, sizeof w.sys, error) &&
           WriteWhole(dir / "kuni.dat", w.kuni, sizeof w.kuni, error) &&
           WriteWhole(dir / "siro.dat", w.siro, sizeof w.siro, error) &&
           WriteWhole(dir / "daimyouk.dat", w.clan, sizeof w.clan, error) &&
           WriteWhole(dir / "bushog.dat", w.group, sizeof w.group, error) &&
           WriteWhole(dir / "busho.dat", w.busho, sizeof w.busho, error) &&
           WriteWhole(dir / "kans.dat", w.kans, sizeof w.kans, error) &&
           WriteWhole(dir / "suiiki.dat", w.suiiki, sizeof w.suiiki, error) &&
           WriteWhole(dir / "kaisr.dat", w.kaisr.data(), w.kaisr.size() * sizeof(Kaisr), error) &&
           WriteWhole(dir / "kaibs.dat", w.kaibs.data(), w.kaibs.size() * sizeof(Kaibs), error);
}

bool Geometry_Write(const World& w, const std::string& folder, std::string* error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) { *error = "cannot create " + folder + ": " + ec.message(); return false; }
    std::ostringstream c;
    c << "# Castle places of the world, written by the world builder. links: the road neighbours in the\n"
         "# order of the castle's road slots (the order of the roads in roads.tsv).\n"
         "id\tprovince\tname\tlat\tlon\tport\tsea_area\tport_size\tlinks\n";
    // Only used castle slots are written, and each id is the slot index, so the ids can have gaps.
    for (int i = 0; i < kSiro; ++i) {
        if (!w.castle[i].used) continue;
        const Siro& s = w.siro[i];
        // The port column is 1 when minato is 0 or more. For a castle without a port both sea_area
        // and port_size print -1, because port_size prints minato itself.
        c << i << '\t' << int(s.kuni) << '\t' << w.castle[i].nameUtf8 << '\t' << w.castle[i].lat << '\t'
          << w.castle[i].lon << '\t' << (s.minato >= 0 ? 1 : 0) << '\t' << (s.minato >= 0 ? int(s.suiiki) : -1)
          << '\t' << s.minato << '\t';
        bool first = true;
        for (const SiroLink& l : s.michi) {
            // The road slots end at the first negative neighbour, and no slot after it is printed.
            if (l.neighbour < 0) break;
            c << (first ? "" : " ") << l.neighbour;
            first = false;
        }
        c << '\n';
    }
    std::ostringstream r;
    r << "# Roads of the world, written by the world builder; distance is the march cost of the road.\n"
         "a\tb\tterrain\tdistance\troad_name\n";
    // Roads are written in their stored order.
    for (const RoadGeo& g : w.roads)
        r << g.a << '\t' << g.b << '\t' << g.terrain << '\t' << g.distance << '\t' << g.nameUtf8 << '\n';
    const std::string cs = c.str(), rs = r.str();
    const fs::path dir(folder);
    // castles.tsv is written first, and roads.tsv is not written if that fails.
    return WriteWhole(dir / "castles.tsv", cs.data(), cs.size(), error) &&
           WriteWhole(dir / "roads.tsv", rs.data(), rs.size(), error);
}

}  // namespace wb
