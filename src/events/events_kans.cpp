// Court titles sold for donations: which generals may rise to which level, what a grant
// costs and what it brings, and the computer clans' own donations.
#include "events/events_kans.h"

#include <algorithm>
#include <vector>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "diag/diag.h"
#include "events/events.h"
#include "shell/app_state.h"
#include "tables/event_display.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/sorted_lists.h"

namespace {

// One row per grantable level: the range of title numbers, the donation, the court favour it uses
// up, and the rank name.
struct KansLevelRow {
    int16_t first, last;
    int32_t donation;
    int16_t favour;
    const char* rank;
};

// Levels 11..18.
constexpr KansLevelRow kLevels[8] = {
    {19, 24, 1750, 110, "正五位上"}, {25, 33, 1500, 100, "正五位下"}, {34, 46, 1250, 95, "従五位上"},
    {47, 66, 1000, 90, "従五位下"},  {67, 69, 400, 85, "正六位上"},   {70, 82, 300, 80, "正六位下"},
    {83, 91, 200, 75, "従六位上"},   {92, 95, 100, 70, "従六位下"},
};

// Only levels 11 to 18 can be granted; a smaller number is a higher rank.
bool Grantable(uint8_t level) { return level >= 11 && level <= 18; }

// The level of a title; 255 for none or a number out of range.
uint8_t Title_Level(int16_t title)
{
    // Out-of-range title numbers, -1 among them, give 255.
    if (title < 0 || title >= KANS_COUNT) return 255;
    return g_Kans[title].rank;
}

bool BushoOk(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }

int16_t Clan_Head(uint8_t clan)
{
    // -1 when the clan's head number is out of range.
    int16_t h = g_Daimyouke[clan].toushu;
    return BushoOk(h) ? h : -1;
}

uint8_t NextLevelOf(int16_t b) { return Kans_NextLevel_Get(g_Busho[b].kanshoku); }

std::vector<int16_t> DirectGenerals(uint8_t clan)
{
    // The list is terminated by -1; numbers that are out of range are dropped.
    std::vector<int16_t> list(BUSHO_COUNT + 1, -1);
    Daimyouke_DirectBushoList_Get(clan, list);
    std::vector<int16_t> out;
    for (int16_t b : list) {
        if (b == -1) break;
        if (BushoOk(b)) out.push_back(b);
    }
    return out;
}

// Adds and saturates at 255.
void AddCap(uint8_t& v, int add) { v = uint8_t(std::min(255, v + add)); }

}  // namespace

uint8_t Kans_NextLevel_Get(int16_t title)
{
    // No title, or a level the table does not know, starts at 18, the lowest grantable level.
    if (title == -1) return 18;
    uint8_t level = Title_Level(title);
    if (level == 255) return 18;
    // Level 15 gives 14, and level 11 or above gives 255, since nothing is higher to grant. A
    // level above 19 gives one that is not grantable, which Kans_Level_Affordable turns down.
    return level <= 11 ? 255 : uint8_t(level - 1);
}

void Kans_LevelRange_Get(uint8_t level, int16_t* first, int16_t* last)
{
    // A level that cannot be granted leaves both outputs untouched.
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
    // Example: level 14 spans titles 47 to 66, so one of 20 titles is picked.
    return int8_t(r.first + Random_Next() % (r.last - r.first + 1));
}

uint8_t Kans_Level_Affordable(uint8_t clan, uint8_t level)
{
    if (clan >= CLAN_COUNT || !Grantable(level)) return 0;
    // Example: level 14 needs funds of at least 1000.
    return uint32_t(g_Daimyouke[clan].shikin) >= uint32_t(kLevels[level - 11].donation) ? 1 : 0;
}

void Kans_Grant(uint8_t clan, int16_t busho, int16_t title)
{
    if (clan >= CLAN_COUNT || !BushoOk(busho) || title < 0 || title >= KANS_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    Busho& b = g_Busho[busho];
    uint8_t level = Title_Level(title);
    // Only a grant to the head pays: the clan records the title and loses favour and funds.
    // Example: favour 80 against a cost of 90 leaves 0.
    if (busho == d.toushu) {
        d.kanshoku = uint8_t(title);
        if (Grantable(level)) {
            const KansLevelRow& r = kLevels[level - 11];
            d.chouteiFavor = int16_t(std::max(0, d.chouteiFavor - r.favour));
            d.shikin = int32_t(std::max<int64_t>(0, int64_t(uint32_t(d.shikin)) - r.donation));
        }
    }
    // The loyalty raise goes to the whole group when the general belongs to a fudai group;
    // otherwise it goes to the general himself only when his post is 0.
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
    // Only clans with at least 1000 funds donate, and each call makes at most one grant.
    if (clan >= CLAN_COUNT || g_Daimyouke[clan].shikin < 1000) return;
    int16_t h = Clan_Head(clan);
    if (h == -1) return;
    uint8_t n = NextLevelOf(h);
    // When the head can still rise, he is the only one considered, even when his next level is too
    // dear.
    if (n != 255) {
        if (Kans_Level_Affordable(clan, n)) Kans_Grant(clan, h, Kans_Random_Pick(n));
        return;
    }
    std::vector<int16_t> all(BUSHO_COUNT + 1, -1), men;
    uint16_t count = Daimyouke_BushoList_Get(clan, all);
    for (uint16_t i = 0; i < count; ++i)
        if (all[i] != h && BushoOk(all[i])) men.push_back(all[i]);
    if (men.empty()) return;
    // The first general in Busho_List_SortByTotal order who has a next level is the only one
    // tried.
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
    // An untitled head is checked against level 18. A head at level 18 is checked against his own
    // level, and one above 18 against a level that is not grantable, which gives 0.
    if (headLevel == 255 || headLevel >= 18) return Kans_Level_Affordable(clan, headLevel == 255 ? 18 : headLevel);
    std::vector<int16_t> list = DirectGenerals(clan);
    // A head alone in his clan who is already at level 11 or higher has nothing to gain.
    if (list.size() <= 1 && headLevel <= 11) return 0;
    for (int16_t g : list) {
        uint8_t next = NextLevelOf(g);
        if (next == 255) continue;
        // Another general qualifies only when his next level number is above the head's level, so
        // he always stays below the head in rank.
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
        // With an untitled head, only the head is offered, checked against the level of title 95.
        if (Kans_Level_Affordable(clan, headLevel == 255 ? Title_Level(95) : headLevel)) out[0] = h;
        return;
    }
    size_t n = 0;
    for (int16_t g : DirectGenerals(clan)) {
        uint8_t next = NextLevelOf(g);
        // The same rule as in KansGrant_Possible_Test keeps other generals below the head.
        if (g != h && headLevel >= next) continue;
        if (!Kans_Level_Affordable(clan, next)) continue;
        if (g == h && headLevel <= 11) continue;
        // Candidates beyond the span's size are dropped.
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
    // The head may go up to level 11; any other general stops one level below the head, and an
    // untitled head sets the limit to 19, which leaves the list empty.
    int low = 11;
    if (busho != h) {
        uint8_t headLevel = h == -1 ? 255 : Title_Level(g_Busho[h].kanshoku);
        low = std::max(11, headLevel == 255 ? 19 : headLevel + 1);
    }
    size_t n = 0;
    // Levels run from the general's next level upward in rank. Example: head at 14 and general
    // next at 18 give 18, 17, 16 and 15, each kept only when affordable.
    for (int level = next; level >= low && n < out.size(); --level)
        if (Kans_Level_Affordable(clan, uint8_t(level))) out[n++] = uint8_t(level);
}

void KansGrant_TitleList_Build(std::span<uint8_t> out, uint8_t level)
{
    std::fill(out.begin(), out.end(), uint8_t(255));
    if (!Grantable(level)) return;
    const KansLevelRow& r = kLevels[level - 11];
    size_t n = 0;
    // Every title number of the level's range, in order.
    for (int16_t t = r.first; t <= r.last && n < out.size(); ++t) out[n++] = uint8_t(t);
}

const char* KansRank_Name_Get(uint8_t level)
{
    return Grantable(level) ? kLevels[level - 11].rank : "";
}

int32_t KansDonation_Get(uint8_t level)
{
    return Grantable(level) ? kLevels[level - 11].donation : 0;
}

void KansGrant_BushoList_Set(uint8_t clan, std::span<const int16_t> list)
{
    std::vector<int16_t> men;
    for (int16_t b : list) {
        // Reads up to -1 or CW_BUSHO_MAX names, skipping any that are out of range.
        if (b == -1 || men.size() >= size_t(CW_BUSHO_MAX)) break;
        if (BushoOk(b)) men.push_back(b);
    }
    Busho_List_SortByTotal(std::span<int16_t>(men), 1);
    const int16_t h = clan < CLAN_COUNT ? Clan_Head(clan) : int16_t(-1);
    auto at = std::find(men.begin(), men.end(), h);
    // Moves the head to the first row and keeps the order of the others.
    if (h != -1 && at != men.end() && men.size() > 1) std::rotate(men.begin(), at, at + 1);
    CommandWork& cw = g_CommandWork;
    for (int32_t i = 0; i < CW_BUSHO_MAX; ++i) cw.bushoListA[i] = -1;
    for (size_t i = 0; i < men.size(); ++i) cw.bushoListA[i] = men[i];
    const int32_t count = int32_t(men.size());
    cw.bushoCountA = int16_t(count);
    cw.bushoTop = 0;
    if (count > 8) {
        // Scroll thumb positions only for more than 8 rows. Example: 10 rows give a step of 122 /
        // 5 = 24, so 320, 344, 368 and so on.
        const int32_t step = 122 / (count - 5);
        for (int32_t i = 0; i < count && i < int32_t(LISTWIDGET_ROWS); ++i)
            g_ListWidget.thumbPos[i] = int16_t(i * step + 320);
    }
    ListWidget_Setup(LISTKIND_SELECT, int16_t(count), 122);
}

// ---- the lists of the court-title screens

namespace {

// What the player chose on each screen, kept so that a list can be rebuilt after a step back.
struct GrantChoice {
    // CLAN_COUNT means that no clan's choices are held yet.
    uint8_t clan = CLAN_COUNT;
    uint8_t kuni = 255;
    int16_t castle = -1;
    int16_t busho = -1;
    uint8_t level = 255;
};
GrantChoice s_Choice;

// The candidates and where they are, as step 0 found them.
int16_t s_Candidates[BUSHO_COUNT + 1];
// The castles of the candidates, terminated by -1.
int16_t s_CandidateCastles[SIRO_COUNT + 1];

// The chosen row of the list just completed, when it lies inside the list; -1 otherwise.
int32_t ChosenRow(int32_t count)
{
    const int32_t row = g_EventDialogState.chosenRow;
    // A row outside the list keeps the earlier choice, so stepping back rebuilds a list with what
    // was chosen before.
    return row >= 0 && row < count ? row : -1;
}

void Candidates_Refresh(uint8_t clan)
{
    // Rebuilt on each call, so every list reflects the clan's current funds; both arrays are
    // terminated by -1.
    KansGrant_Candidates_Get(clan, std::span<int16_t>(s_Candidates, BUSHO_COUNT));
    s_Candidates[BUSHO_COUNT] = -1;
    Siro_List_FromBusho(std::span<const int16_t>(s_Candidates, BUSHO_COUNT + 1),
                        std::span<int16_t>(s_CandidateCastles, SIRO_COUNT));
    s_CandidateCastles[SIRO_COUNT] = -1;
}

}  // namespace

// Step 0 lists provinces; steps 1 to 4 first store the row chosen on the previous list, then list
// castles, generals, levels and titles in turn. Levels and titles reuse the province list.
void KansGrant_List_Build(uint8_t step)
{
    const uint8_t clan = g_AppState.playerClan;
    CommandWork& cw = g_CommandWork;
    if (clan >= CLAN_COUNT) return;
    // Choices are reset at step 0, and also when the player clan has changed since they were made.
    if (s_Choice.clan != clan || step == 0) {
        s_Choice = GrantChoice{};
        s_Choice.clan = clan;
    }
    Candidates_Refresh(clan);
    switch (step) {
    case 0: {
        uint8_t provinces[KUNI_COUNT + 1];
        Kuni_List_FromSiro(std::span<const int16_t>(s_CandidateCastles, SIRO_COUNT + 1),
                           std::span<uint8_t>(provinces, KUNI_COUNT));
        provinces[KUNI_COUNT] = 255;
        CommandWork_KuniList_Set(std::span<const uint8_t>(provinces, KUNI_COUNT + 1));
        break;
    }
    case 1: {
        const int32_t row = ChosenRow(std::min<int32_t>(cw.kuniCount, CW_KUNI_MAX));
        if (row != -1) s_Choice.kuni = cw.kuniList[row];
        // At most 30 castles plus a -1 terminator.
        int16_t castles[31];
        std::fill(castles, castles + 31, int16_t(-1));
        Siro_List_FilterByKuniCount(std::span<const int16_t>(s_CandidateCastles, SIRO_COUNT + 1), s_Choice.kuni,
                                    std::span<int16_t>(castles, 30));
        if (s_Choice.kuni < KUNI_COUNT) Map_Highlight_One(s_Choice.kuni);
        CommandWork_SiroList_SetByValue(std::span<const int16_t>(castles, 31));
        break;
    }
    case 2: {
        const int32_t row = ChosenRow(std::clamp<int32_t>(cw.siroCountA, 0, CW_SIRO_MAX));
        if (row != -1) s_Choice.castle = cw.siroListA[row];
        static int16_t here[BUSHO_COUNT + 1];
        std::fill(here, here + BUSHO_COUNT + 1, int16_t(-1));
        if (s_Choice.castle != -1)
            Busho_List_FilterBySiro(std::span<const int16_t>(s_Candidates, BUSHO_COUNT + 1), s_Choice.castle,
                                    std::span<int16_t>(here, BUSHO_COUNT));
        KansGrant_BushoList_Set(clan, std::span<const int16_t>(here, BUSHO_COUNT + 1));
        break;
    }
    case 3: {
        const int32_t row = ChosenRow(std::clamp<int32_t>(cw.bushoCountA, 0, CW_BUSHO_MAX));
        if (row != -1) s_Choice.busho = cw.bushoListA[row];
        // At most 18 levels, with slot 18 as the 255 terminator.
        uint8_t levels[19];
        KansGrant_LevelList_Build(std::span<uint8_t>(levels, 18), s_Choice.busho);
        levels[18] = 255;
        CommandWork_KuniList_Set(std::span<const uint8_t>(levels, 19));
        break;
    }
    case 4: {
        const int32_t row = ChosenRow(std::min<int32_t>(cw.kuniCount, CW_KUNI_MAX));
        if (row != -1) s_Choice.level = cw.kuniList[row];
        // At most 100 titles, with slot 100 as the 255 terminator.
        uint8_t titles[101];
        KansGrant_TitleList_Build(std::span<uint8_t>(titles, 100), s_Choice.level);
        titles[100] = 255;
        CommandWork_KuniList_Set(std::span<const uint8_t>(titles, 101));
        break;
    }
    default: break;
    }
}
