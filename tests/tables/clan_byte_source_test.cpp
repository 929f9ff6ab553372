// The signed clan bytes of the records (a castle's owner, a group's master, ...) read -1 where
// the unsigned ones read 255. Copied into an unsigned variable, compared with 255 or with an
// unsigned clan, or used as an index, such a byte silently misreads "none". The game's sources
// read them through Clan_Index / Clan_IsNone; this check scans every source file for the slip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// GCC 12 with -O1 and the sanitizers warns of a "maybe uninitialized" std::function inside the
// regex compiler of the standard library; the warning is the compiler's, not this file's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string File_Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names of the signed clan bytes declared in the record headers. A field named plainly
// `clan` is left out here: that name is shared with many unsigned bytes, and the general's
// signed one is matched by its table instead.
std::set<std::string> SignedClanFields()
{
    std::set<std::string> names;
    const std::regex decl(R"(^\s*int8_t\s+(\w*[Cc]lan\w*)\s*;)");
    for (const auto& e : fs::directory_iterator(fs::path(ORV3_SOURCE_DIR) / "src" / "tables")) {
        if (e.path().extension() != ".h") continue;
        std::istringstream in(File_Read(e.path()));
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, decl) && m[1] != "clan") names.insert(m[1]);
        }
    }
    return names;
}

// 1 when the operand on the other side of a comparison with a signed clan byte is safe: a
// small literal other than 255, a clan constant other than none, an explicit signed cast, or
// another signed clan byte.
bool Operand_Safe(std::string o, const std::string& fields)
{
    o = std::regex_replace(o, std::regex(R"(^\s+|\s+$)"), "");
    std::smatch m;
    if (std::regex_match(o, m, std::regex(R"(-?\d+)"))) {
        const long v = std::stol(o);
        return v >= -128 && v <= 127;
    }
    if (std::regex_match(o, std::regex(R"(CLAN_\w+)"))) return o != "CLAN_NONE";
    if (o.find("int8_t") != std::string::npos && o.find("uint8_t") == std::string::npos) return true;
    return std::regex_search(o, std::regex("(" + fields + R"()\b)"));
}

// The lines (1-based) of `text` that read a signed clan byte unsafely.
std::vector<int> Slips_Find(const std::string& text, const std::set<std::string>& names)
{
    std::string alt;
    for (const std::string& n : names) alt += (alt.empty() ? "" : "|") + n;
    const std::string field = R"((?:(?:\.|->)(?:)" + alt + R"()|g_Busho\[[^\]]*\]\.clan)\b)";
    const std::regex after(field + R"(\s*(==|!=|<=|>=|<(?!<)|>(?!>))\s*([^;&|?:,)]+))");
    // (The left operand holds no '-', so that the '>' of a '->' is never taken for a comparison.)
    const std::regex before(R"(([\w\]\[.]+|-?\d+)\s*(==|!=|<=|>=|<|>)\s*[\w\]\[.>-]*?)" + field);
    const std::regex copy(R"(\b(?:uint8_t|uint16_t|uint32_t|unsigned|size_t)\s+\w+\s*=\s*[\w\]\[.>-]*)" + field +
                          R"(\s*;)");
    const std::regex index(R"(\[[\w\]\[.>-]*)" + field + R"(\s*\])");
    const std::string fields = alt + R"(|g_Busho\[[^\]]*\]\.clan)";
    std::vector<int> lines;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        bool named = line.find("g_Busho[") != std::string::npos;
        for (const std::string& name : names) named = named || line.find(name) != std::string::npos;
        if (!named) continue;
        bool slip = std::regex_search(line, copy) || std::regex_search(line, index);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), after); !slip && it != std::sregex_iterator();
             ++it)
            slip = !Operand_Safe((*it)[2], fields);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), before); !slip && it != std::sregex_iterator();
             ++it)
            slip = !Operand_Safe((*it)[1], fields);
        if (slip) lines.push_back(n);
    }
    return lines;
}

TEST(ClanByteSources, TheCheckKnowsTheSignedFieldsAndTheSlips)
{
    const std::set<std::string> names = SignedClanFields();
    for (const char* n : {"ownerClan", "masterClan", "kakomiClan", "partnerClan"}) EXPECT_EQ(1u, names.count(n)) << n;
    EXPECT_EQ(0u, names.count("clan"));
    struct Case {
        const char* line;
        bool slip;
    } cases[] = {
        {"const uint8_t ownerBefore = g_Siro[c].ownerClan;", true},
        {"if (g_Siro[c].ownerClan == 255) return;", true},
        {"if (s.ownerClan != CLAN_NONE) return;", true},
        {"if (g_Siro[c].ownerClan == ownerBefore && x) return 0;", true},
        {"if (255 == g_BushoGroup[g].masterClan) return;", true},
        {"if (g_Busho[b].clan == 255) continue;", true},
        {"n[g_Siro[c].ownerClan]++;", true},
        {"if (clan == s->kakomiClan) gets = 1;", true},
        {"const uint8_t o = static_cast<uint8_t>(s.ownerClan);", false},
        {"if (Clan_Index(g_Siro[c].ownerClan) == ownerBefore) return 0;", false},
        {"if (Clan_IsNone(g.masterClan)) continue;", false},
        {"if (c.ownerClan == 101 || c.haijou == 1) continue;", false},
        {"if (grp.masterClan == static_cast<int8_t>(clan)) {", false},
        {"if (s.ownerClan == CLAN_HONGANJI) {", false},
        {"if (a.ownerClan == b.ownerClan) same = 1;", false},
        {"s.ownerClan = static_cast<int8_t>(a);", false},
        {"int master = grp.masterClan;", false},
        {"if (k.clan == 255) continue;  // an unsigned byte", false},
        {"// if (s.ownerClan == 255) in a comment", false},
        {"if (Clan8(w->siro[c].ownerClan) != i) bad = 1;", false},
        {"if (p->kakomiClan == 255) bad = 1;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.slip, !Slips_Find(c.line, names).empty());
    }
}

TEST(ClanByteSources, NoSourceReadsASignedClanByteAsUnsigned)
{
    const std::set<std::string> names = SignedClanFields();
    ASSERT_FALSE(names.empty());
    std::vector<std::string> found;
    for (const char* dir : {"src", "tools"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(ORV3_SOURCE_DIR) / dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (int line : Slips_Find(File_Read(e.path()), names))
                found.push_back(fs::relative(e.path(), ORV3_SOURCE_DIR).string() + ":" + std::to_string(line));
        }
    }
    std::string list;
    for (const std::string& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << "read these clan bytes through Clan_Index / Clan_IsNone:\n" << list;
}

}  // namespace
