// Where a fallen house could come back: the restoration risk of the provinces, worked out
// by the restoration's own castle search without changing the tables.
#include <array>
#include <vector>

#include "events/events_restore.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"

namespace {

struct RestoreHouse {
    int16_t number;
    uint8_t kind;
};

// Every house that could try now (percent 100): groups first, then clans.
std::vector<RestoreHouse> Restore_Houses_Get()
{
    std::vector<RestoreHouse> out;
    std::vector<int16_t> groups(GROUP_COUNT);
    std::array<uint8_t, CLAN_COUNT> clans{};
    BushoGroup_RestoreCandidates_List(100, groups);
    Daimyouke_RestoreCandidates_List(100, clans);
    for (int16_t g : groups) {
        if (g == -1) break;
        out.push_back({g, HOUSEKIND_GROUP});
    }
    for (uint8_t c : clans) {
        if (c == 255) break;
        out.push_back({c, HOUSEKIND_CLAN});
    }
    return out;
}

// Probes every house not yet found; marks the provinces of the castles found with value.
void Risk_Pass(const std::vector<RestoreHouse>& houses, std::vector<uint8_t>& found, bool skipFound, uint8_t value,
               uint8_t* out)
{
    std::vector<int16_t> castles(SIRO_COUNT);
    for (size_t i = 0; i < houses.size(); ++i) {
        if (skipFound && found[i]) continue;
        if (!House_RestoreSiro_Probe(houses[i].number, houses[i].kind, castles)) continue;
        found[i] = 1;
        for (int16_t s : castles) {
            if (s == -1) break;
            uint8_t k = g_Siro[s].kuni;
            if (k < KUNI_COUNT && out[k] == 0) out[k] = value;
        }
    }
}

// Lowers the support of castles first..end-1 by 20 (floor 0), keeping the old values.
std::vector<uint8_t> Support_Lower(int16_t first, int16_t end)
{
    std::vector<uint8_t> saved;
    for (int16_t s = first; s < end; ++s) {
        saved.push_back(g_Siro[s].support);
        g_Siro[s].support = uint8_t(g_Siro[s].support > 20 ? g_Siro[s].support - 20 : 0);
    }
    return saved;
}

void Support_Restore(int16_t first, const std::vector<uint8_t>& saved)
{
    for (size_t i = 0; i < saved.size(); ++i) g_Siro[first + int16_t(i)].support = saved[i];
}

}  // namespace

void Kuni_RestorationRisk_Fill(uint8_t* out)
{
    if (out == nullptr) return;
    for (int p = 0; p < KUNI_COUNT; ++p) out[p] = 0;
    std::vector<RestoreHouse> houses = Restore_Houses_Get();
    if (houses.empty()) return;
    std::vector<uint8_t> found(houses.size(), 0);
    Risk_Pass(houses, found, true, 2, out);
    std::vector<uint8_t> saved = Support_Lower(0, SIRO_COUNT);
    Risk_Pass(houses, found, true, 1, out);
    Support_Restore(0, saved);
}

uint8_t Kuni_RestorationRisk_Get(uint8_t kuni)
{
    if (kuni >= KUNI_COUNT) return 0;
    std::vector<RestoreHouse> houses = Restore_Houses_Get();
    if (houses.empty()) return 0;
    std::array<uint8_t, KUNI_COUNT> first{}, second{};
    std::vector<uint8_t> found(houses.size(), 0);
    Risk_Pass(houses, found, false, 2, first.data());
    if (first[kuni] != 0) return 2;
    int16_t from = 0, end = 0;
    Kuni_SiroRange_Get(kuni, &from, &end);
    std::vector<uint8_t> saved = Support_Lower(from, end);
    Risk_Pass(houses, found, false, 1, second.data());
    Support_Restore(from, saved);
    return second[kuni] != 0 ? 1 : 0;
}
