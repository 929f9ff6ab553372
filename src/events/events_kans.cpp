// Court titles sold for donations: which generals may rise to which level, what a grant
// costs and what it brings, and the computer clans' own donations.
#include "events/events_kans.h"

#include <algorithm>
#include <vector>

#include "diag/diag.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/sorted_lists.h"

namespace {

struct KansLevelRow {
    int16_t first, last;
    int32_t donation;
    int16_t favour;
};

// Levels 11..18.
constexpr KansLevelRow kLevels[8] = {
    {19, 24, 1750, 110}, {25, 33, 1500, 100}, {34, 46, 1250, 95}, {47, 66, 1000, 90},
    {67, 69, 400, 85},   {70, 82, 300, 80},   {83, 91, 200, 75},  {92, 95, 100, 70},
};

bool Grantable(uint8_t level) { return level >= 11 && level <= 18; }

// The level of a title; 255 for none or a number out of range.
uint8_t Title_Level(int16_t title)
{
    if (title < 0 || title >= KANS_COUNT) return 255;
    return g_Kans[title].rank;
}

bool BushoOk(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }

int16_t Clan_Head(uint8_t clan)
{
    int16_t h = g_Daimyouke[clan].toushu;
    return BushoOk(h) ? h : -1;
}

uint8_t NextLevelOf(int16_t b) { return Kans_NextLevel_Get(g_Busho[b].kanshoku); }

std::vector<int16_t> DirectGenerals(uint8_t clan)
{
    std::vector<int16_t> list(BUSHO_COUNT + 1, -1);
    Daimyouke_DirectBushoList_Get(clan, list);
    std::vector<int16_t> out;
    for (int16_t b : list) {
        if (b == -1) break;
        if (BushoOk(b)) out.push_back(b);
    }
    return out;
}

void AddCap(uint8_t& v, int add) { v = uint8_t(std::min(255, v + add)); }

}  // namespace

uint8_t Kans_NextLevel_Get(int16_t title)
{
    if (title == -1) return 18;
    uint8_t level = Title_Level(title);
    if (level == 255) return 18;
    return level <= 11 ? 255 : uint8_t(level - 1);
}

void Kans_LevelRange_Get(uint8_t level, int16_t* first, int16_t* last)
{
    if (!Grantable(level)) return;
    if (first) *first = kLevels[level - 11].first;
    if (last) *last = kLevels[level - 11].last;
}

int8_t Kans_Random_Pick(uint8_t level)
{
    if (!Grantable(level)) {
        Debug_Assert("不正な官職処理を致しました！");
        return -1;
    }
    const KansLevelRow& r = kLevels[level - 11];
    return int8_t(r.first + Random_Next() % (r.last - r.first + 1));
}

uint8_t Kans_Level_Affordable(uint8_t clan, uint8_t level)
{
    if (clan >= CLAN_COUNT || !Grantable(level)) return 0;
    return uint32_t(g_Daimyouke[clan].shikin) >= uint32_t(kLevels[level - 11].donation) ? 1 : 0;
}

void Kans_Grant(uint8_t clan, int16_t busho, int16_t title)
{
    if (clan >= CLAN_COUNT || !BushoOk(busho) || title < 0 || title >= KANS_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    Busho& b = g_Busho[busho];
    uint8_t level = Title_Level(title);
    if (busho == d.toushu) {
        d.kanshoku = uint8_t(title);
        if (Grantable(level)) {
            const KansLevelRow& r = kLevels[level - 11];
            d.chouteiFavor = int16_t(std::max(0, d.chouteiFavor - r.favour));
            d.shikin = int32_t(std::max<int64_t>(0, int64_t(uint32_t(d.shikin)) - r.donation));
        }
    }
    if (b.group >= 0 && b.group < GROUP_COUNT && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI) {
        AddCap(g_BushoGroup[b.group].chusei, 20);
        AddCap(g_BushoGroup[b.group].chuseiTarget, 5);
    } else if (b.post == 0) {
        AddCap(b.chusei, 20);
        AddCap(b.chuseiTarget, 5);
    }
    b.kanshoku = int8_t(title);
}

void Kans_Ai_Donate(uint8_t clan)
{
    if (clan >= CLAN_COUNT || g_Daimyouke[clan].shikin < 1000) return;
    int16_t h = Clan_Head(clan);
    if (h == -1) return;
    uint8_t n = NextLevelOf(h);
    if (n != 255) {
        if (Kans_Level_Affordable(clan, n)) Kans_Grant(clan, h, Kans_Random_Pick(n));
        return;
    }
    std::vector<int16_t> all(BUSHO_COUNT + 1, -1), men;
    uint16_t count = Daimyouke_BushoList_Get(clan, all);
    for (uint16_t i = 0; i < count; ++i)
        if (all[i] != h && BushoOk(all[i])) men.push_back(all[i]);
    if (men.empty()) return;
    Busho_List_SortByTotal(std::span<int16_t>(men), 1);
    for (int16_t b : men) {
        uint8_t next = NextLevelOf(b);
        if (next == 255) continue;
        if (Kans_Level_Affordable(clan, next)) Kans_Grant(clan, b, Kans_Random_Pick(next));
        return;
    }
}

uint8_t KansGrant_Possible_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    int16_t h = Clan_Head(clan);
    if (h == -1) return 0;
    int16_t t = g_Busho[h].kanshoku;
    uint8_t headLevel = Title_Level(t);
    if (headLevel == 255 || headLevel >= 18) return Kans_Level_Affordable(clan, headLevel == 255 ? 18 : headLevel);
    std::vector<int16_t> list = DirectGenerals(clan);
    if (list.size() <= 1 && headLevel <= 11) return 0;
    for (int16_t g : list) {
        uint8_t next = NextLevelOf(g);
        if (next == 255) continue;
        if (g != h && !(headLevel < next)) continue;
        if (g == h && headLevel == 11) continue;
        if (Kans_Level_Affordable(clan, next)) return 1;
    }
    return 0;
}

void KansGrant_Candidates_Get(uint8_t clan, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t(-1));
    if (clan >= CLAN_COUNT || out.empty()) return;
    int16_t h = Clan_Head(clan);
    if (h == -1) return;
    int16_t t = g_Busho[h].kanshoku;
    uint8_t headLevel = Title_Level(t);
    if (headLevel == 255 || headLevel >= 18) {
        if (Kans_Level_Affordable(clan, headLevel == 255 ? Title_Level(95) : headLevel)) out[0] = h;
        return;
    }
    size_t n = 0;
    for (int16_t g : DirectGenerals(clan)) {
        uint8_t next = NextLevelOf(g);
        if (g != h && headLevel >= next) continue;
        if (!Kans_Level_Affordable(clan, next)) continue;
        if (g == h && headLevel <= 11) continue;
        if (n < out.size()) out[n++] = g;
    }
}

void KansGrant_LevelList_Build(std::span<uint8_t> out, int16_t busho)
{
    std::fill(out.begin(), out.end(), uint8_t(255));
    if (!BushoOk(busho)) return;
    uint8_t clan = uint8_t(g_Busho[busho].clan);
    if (clan >= CLAN_COUNT) return;
    uint8_t next = NextLevelOf(busho);
    if (next == 255) return;
    int16_t h = Clan_Head(clan);
    int low = 11;
    if (busho != h) {
        uint8_t headLevel = h == -1 ? 255 : Title_Level(g_Busho[h].kanshoku);
        low = std::max(11, headLevel == 255 ? 19 : headLevel + 1);
    }
    size_t n = 0;
    for (int level = next; level >= low && n < out.size(); --level)
        if (Kans_Level_Affordable(clan, uint8_t(level))) out[n++] = uint8_t(level);
}

void KansGrant_TitleList_Build(std::span<uint8_t> out, uint8_t level)
{
    std::fill(out.begin(), out.end(), uint8_t(255));
    if (!Grantable(level)) return;
    const KansLevelRow& r = kLevels[level - 11];
    size_t n = 0;
    for (int16_t t = r.first; t <= r.last && n < out.size(); ++t) out[n++] = uint8_t(t);
}
