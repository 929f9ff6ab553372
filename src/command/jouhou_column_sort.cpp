// Column sorts of the information lists by a heading's column, with the heading hit tests and
// the general's standing rank. No screen offers them; they rank entries as the list orders
// do, without moving the marks. An alternating sort flips its direction at every call.
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/roster_upkeep.h"

namespace {

// One entry of a sort: the listed id, with a numeric key for key sorts or eight character codes
// for name sorts.
struct ColumnEntry {
    int16_t id;
    int64_t key;
    uint16_t name[8];  // JIS codes of a name, compared in order
};

// Scratch space for every sort; each sort fills its first n entries just before Rank_Write reads
// them.
ColumnEntry s_cols[CW_BUSHO_MAX];

// ORDER_SMALL puts smaller keys or names first, and ORDER_LARGE puts larger ones first.
enum : uint8_t { ORDER_SMALL = 0, ORDER_LARGE = 1 };

// -1 when a comes before b, 1 when after, 0 equal.
int Compare(const ColumnEntry& a, const ColumnEntry& b, uint8_t order, bool byName)
{
    // Names compare code by code, and the first differing code decides; two names equal in all
    // eight codes compare equal.
    if (byName) {
        for (int i = 0; i < 8; ++i) {
            if (a.name[i] != b.name[i]) {
                const bool less = a.name[i] < b.name[i];
                return (order == ORDER_SMALL) == less ? -1 : 1;
            }
        }
        return 0;
    }
    if (a.key == b.key) return 0;
    const bool less = a.key < b.key;
    return (order == ORDER_SMALL) == less ? -1 : 1;
}

// Ranks the first n of s_cols into `out` (room entries, the rest -1); entries of equal key
// keep their list order.
void Rank_Write(int32_t n, uint8_t order, bool byName, int16_t* out, int32_t room)
{
    // This is a rank-counting sort. Each entry's row is the number of entries that come before it,
    // with ties going to the lower input index. For example, keys 5, 3, 5 in small order give
    // entry 1 row 0, entry 0 row 1 and entry 2 row 2. Rows that no entry reaches stay -1.
    int16_t ranked[CW_BUSHO_MAX];
    for (int32_t i = 0; i < room && i < CW_BUSHO_MAX; ++i) ranked[i] = -1;
    for (int32_t i = 0; i < n; ++i) {
        int32_t row = 0;
        for (int32_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const int c = Compare(s_cols[j], s_cols[i], order, byName);
            if (c < 0 || (c == 0 && j < i)) ++row;
        }
        // An entry whose row falls at or past room is dropped.
        if (row < room) ranked[row] = s_cols[i].id;
    }
    std::memcpy(out, ranked, static_cast<size_t>(room) * sizeof(int16_t));
}

int32_t ListA_Count()
{
    const int32_t n = g_CommandWork.bushoCountA;
    // The count is clamped to 0 to CW_BUSHO_MAX, so a negative or oversized count never indexes
    // past s_cols.
    return n < 0 ? 0 : (n > CW_BUSHO_MAX ? CW_BUSHO_MAX : n);
}

// Ranks general list A by a key of each entry.
template <typename KeyOf>
void ListA_Sort(uint8_t order, KeyOf keyOf)
{
    // The list is ranked in place, because the input and output are both bushoListA.
    const int32_t n = ListA_Count();
    for (int32_t i = 0; i < n; ++i) {
        ColumnEntry& e = s_cols[i];
        e.id = g_CommandWork.bushoListA[i];
        e.key = keyOf(e.id);
    }
    Rank_Write(n, order, false, g_CommandWork.bushoListA, n);
}

// Ranks general list A by a name of each entry.
template <typename NameOf>
void ListA_SortByName(uint8_t order, NameOf nameOf)
{
    const int32_t n = ListA_Count();
    for (int32_t i = 0; i < n; ++i) {
        ColumnEntry& e = s_cols[i];
        e.id = g_CommandWork.bushoListA[i];
        // The text buffer is zeroed, so a name shorter than 16 bytes ends in zero codes, which
        // sort before any character.
        char text[16] = {};
        nameOf(e.id, text);
        // Each pair of bytes becomes one code, so 16 bytes give the eight codes.
        for (int c = 0; c < 8; ++c) e.name[c] = Sjis_Char_ToJis(text + 2 * c);
    }
    Rank_Write(n, order, true, g_CommandWork.bushoListA, n);
}

// Ranks the 102 clans into castle list A, row r of the input standing for clan r.
template <typename KeyOf>
void ClanTable_Sort(uint8_t order, KeyOf keyOf)
{
    // The ids are simply 0 to CLAN_COUNT - 1, and the result goes to siroListA, not to the general
    // list.
    for (int32_t c = 0; c < CLAN_COUNT; ++c) {
        s_cols[c].id = static_cast<int16_t>(c);
        s_cols[c].key = keyOf(c);
    }
    Rank_Write(CLAN_COUNT, order, false, g_CommandWork.siroListA, CLAN_COUNT);
}

uint8_t Alternate(uint8_t& flag, uint8_t first)
{
    // The first call after a reset gives `first`, and each later call gives the opposite order.
    // For example, with first ORDER_LARGE the calls give large, small, large.
    const uint8_t order = flag == 0 ? first : static_cast<uint8_t>(first ^ 1);
    flag ^= 1;
    return order;
}

bool ClanValid(int32_t c) { return c >= 0 && c < CLAN_COUNT; }
bool GroupValid(int32_t g) { return g >= 0 && g < GROUP_COUNT; }
bool BushoValid(int32_t b) { return b >= 0 && b < BUSHO_COUNT; }

int64_t SiroCount_OfClan(int32_t clan)
{
    int64_t n = 0;
    // The owner is compared as an unsigned byte, so a negative owner never matches a valid clan.
    for (const Siro& s : g_Siro) n += static_cast<uint8_t>(s.ownerClan) == clan ? 1 : 0;
    return n;
}

int64_t BushoCount_OfClan(int32_t clan)
{
    int64_t n = 0;
    for (const Busho& b : g_Busho) n += static_cast<uint8_t>(b.clan) == clan ? 1 : 0;
    return n;
}

// One direction flag per alternating column. Each flag starts at 0, so a column's first sort uses
// its own first order.
uint8_t s_clanName, s_clanLevel, s_groupName, s_groupHome;
uint8_t s_bushoName, s_bushoAge, s_bushoRank, s_bushoBuyu, s_bushoTosotsu, s_bushoChibo,
    s_bushoSeiji, s_bushoChusei;

// An invalid general keys as 0.
int64_t Ability_Key(int16_t b, AbilityLvKind kind)
{
    return BushoValid(b) ? Busho_AbilityLv_Get(kind, b) : 0;
}

}  // namespace

uint8_t Busho_StandingRank_Get(int16_t busho)
{
    // The checks run in order and the first match wins. Invalid, unplaced, dead or
    // not-yet-appeared generals give 255.
    if (!BushoValid(busho)) return 255;
    const Busho& b = g_Busho[busho];
    if (b.unplaced != 0 || b.dead != 0 || b.appeared == 0) return 255;
    const uint8_t clan = static_cast<uint8_t>(b.clan);
    if (ClanValid(clan)) {
        if (g_Daimyouke[clan].toushu == busho) return 0;
        for (const int16_t heir : g_Daimyouke[clan].yotsugi) {
            if (heir == busho) return 1;
        }
    }
    if (Busho_Taishu_Test(busho)) return 2;
    // A general without a valid family gets kind 255, which matches neither family kind below.
    const uint8_t kind = GroupValid(b.group) ? g_BushoGroup[b.group].kind : 255;
    // A general with a home castle ranks 3 in a fudai family and 4 otherwise.
    if (b.homeCastle != -1) return kind == GROUPKIND_FUDAI ? 3 : 4;
    if (kind == GROUPKIND_TOZAMA && b.yorioya == -1) return 4;
    return b.yorioya == -1 ? 5 : 6;
}

void Jouhou_ClanList_SortByName()
{
    ListA_SortByName(Alternate(s_clanName, ORDER_SMALL), [](int16_t c, char* text) {
        // Only 10 name bytes are copied, so a clan name yields five codes followed by zeros.
        if (ClanValid(c)) std::memcpy(text, g_Daimyouke[c].name, 10);
    });
}

void Jouhou_ClanTable_SortByHonjou()
{
    ClanTable_Sort(ORDER_SMALL, [](int32_t c) { return int64_t{g_Daimyouke[c].honjou}; });
}

void Jouhou_ClanList_SortByLevel()
{
    ListA_Sort(Alternate(s_clanLevel, ORDER_LARGE),
               [](int16_t c) { return ClanValid(c) ? int64_t{g_Daimyouke[c].level} : 0; });
}

void Jouhou_ClanTable_SortByKanshoku()
{
    // The kanshoku is read as a signed byte, so 255 keys as -1 and sorts ahead of every title in
    // small order.
    ClanTable_Sort(ORDER_SMALL,
                   [](int32_t c) { return int64_t{static_cast<int8_t>(g_Daimyouke[c].kanshoku)}; });
}

void Jouhou_ClanTable_SortByBakufuPost()
{
    ClanTable_Sort(ORDER_SMALL,
                   [](int32_t c) { return int64_t{static_cast<int8_t>(g_Daimyouke[c].bakufuPost)}; });
}

void Jouhou_ClanTable_SortBySiroCount() { ClanTable_Sort(ORDER_LARGE, SiroCount_OfClan); }
void Jouhou_ClanTable_SortByBushoCount() { ClanTable_Sort(ORDER_LARGE, BushoCount_OfClan); }

void Jouhou_GroupList_SortByName()
{
    ListA_SortByName(Alternate(s_groupName, ORDER_SMALL), [](int16_t g, char* text) {
        if (GroupValid(g)) std::memcpy(text, g_BushoGroup[g].name, 10);
    });
}

void Jouhou_GroupList_SortByHomeCastle()
{
    ListA_Sort(Alternate(s_groupHome, ORDER_SMALL),
               [](int16_t g) { return GroupValid(g) ? int64_t{g_BushoGroup[g].homeCastle} : 0; });
}

// Each listed family by its own castles and generals.
void Jouhou_GroupList_SortBySiroCount()
{
    ListA_Sort(ORDER_LARGE, [](int16_t g) {
        int64_t n = 0;
        for (const Siro& s : g_Siro) n += (GroupValid(g) && s.ownerGroup == g) ? 1 : 0;
        return n;
    });
}

void Jouhou_GroupList_SortByBushoCount()
{
    ListA_Sort(ORDER_LARGE, [](int16_t g) {
        int64_t n = 0;
        for (const Busho& b : g_Busho) n += (GroupValid(g) && b.group == g) ? 1 : 0;
        return n;
    });
}

void Jouhou_BushoList_SortByName()
{
    ListA_SortByName(Alternate(s_bushoName, ORDER_SMALL), [](int16_t b, char* text) {
        if (!BushoValid(b)) return;
        std::memcpy(text, g_Busho[b].familyName, 8);
        std::memcpy(text + 8, g_Busho[b].givenName, 8);
    });
}

void Jouhou_BushoList_SortByAge()
{
    ListA_Sort(Alternate(s_bushoAge, ORDER_SMALL), [](int16_t b) {
        if (!BushoValid(b)) return int64_t{0};
        // The age counts the birth year as 1 and wraps at 256. For example, year 1560 and birth
        // year 1534 give 27.
        return int64_t{static_cast<uint8_t>(g_SysData.year - g_Busho[b].birthYear + 1)};
    });
}

void Jouhou_BushoList_SortByCastle()
{
    ListA_Sort(ORDER_SMALL, [](int16_t b) {
        if (!BushoValid(b)) return int64_t{0};
        const Busho& r = g_Busho[b];
        // The key is the march target if there is one, then the station castle, then the home
        // castle, else 0.
        if (r.marchTarget != -1) return int64_t{r.marchTarget};
        if (r.stationCastle != -1) return int64_t{r.stationCastle};
        if (r.homeCastle != -1) return int64_t{r.homeCastle};
        return int64_t{0};
    });
}

void Jouhou_BushoList_SortByPostRank()
{
    // The signed cast turns rank 255 into -1, so generals without a standing sort before clan
    // heads (0) in small order.
    ListA_Sort(Alternate(s_bushoRank, ORDER_SMALL),
               [](int16_t b) { return int64_t{static_cast<int8_t>(Busho_StandingRank_Get(b))}; });
}

void Jouhou_BushoList_SortByBuyu()
{
    ListA_Sort(Alternate(s_bushoBuyu, ORDER_LARGE), [](int16_t b) { return Ability_Key(b, AbilityLvKind::Buyu); });
}

void Jouhou_BushoList_SortByTosotsu()
{
    ListA_Sort(Alternate(s_bushoTosotsu, ORDER_LARGE),
               [](int16_t b) { return Ability_Key(b, AbilityLvKind::Tosotsu); });
}

void Jouhou_BushoList_SortByChibo()
{
    ListA_Sort(Alternate(s_bushoChibo, ORDER_LARGE), [](int16_t b) { return Ability_Key(b, AbilityLvKind::Chibo); });
}

void Jouhou_BushoList_SortBySeiji()
{
    ListA_Sort(Alternate(s_bushoSeiji, ORDER_LARGE), [](int16_t b) { return Ability_Key(b, AbilityLvKind::Seiji); });
}

void Jouhou_BushoList_SortByHeishi()
{
    ListA_Sort(ORDER_LARGE,
               [](int16_t b) { return BushoValid(b) ? int64_t{g_Busho[b].heishiSeenNarrow} : 0; });
}

void Jouhou_BushoList_SortByTeppou()
{
    ListA_Sort(ORDER_LARGE, [](int16_t b) { return BushoValid(b) ? int64_t{g_Busho[b].teppou} : 0; });
}

void Jouhou_BushoList_SortByChusei()
{
    // A general without a family keys on his own grade, except the player's clan head, who keys
    // -1. A fudai member keys on his family's loyalty grade, and anyone else keys on his own
    // grade.
    ListA_Sort(Alternate(s_bushoChusei, ORDER_LARGE), [](int16_t b) {
        if (!BushoValid(b)) return int64_t{0};
        const Busho& r = g_Busho[b];
        if (!GroupValid(r.group)) {
            const uint8_t player = g_AppState.playerClan;
            if (ClanValid(player) && g_Daimyouke[player].toushu == b) return int64_t{-1};
            return int64_t{r.gradeChusei};
        }
        if (g_BushoGroup[r.group].kind == GROUPKIND_FUDAI) {
            return int64_t{Grade_Desc_Get(g_BushoGroup[r.group].chusei)};
        }
        return int64_t{r.gradeChusei};
    });
}

void Jouhou_ClanList_SortByColumn(uint8_t column)
{
    // Any column number other than those listed leaves the list unchanged.
    switch (column) {
    case 0: Jouhou_ClanList_SortByName(); break;
    case 1: Jouhou_ClanList_SortByKokudaka(); break;
    case 2: Jouhou_ClanTable_SortByHonjou(); break;
    case 3: Jouhou_ClanList_SortByLevel(); break;
    case 4: Jouhou_ClanTable_SortByKanshoku(); break;
    case 5: Jouhou_ClanTable_SortByBakufuPost(); break;
    case 6: Jouhou_ClanTable_SortBySiroCount(); break;
    case 7: Jouhou_ClanTable_SortByBushoCount(); break;
    default: break;
    }
}

void Jouhou_GroupList_SortByColumn(uint8_t column)
{
    switch (column) {
    case 0: Jouhou_GroupList_SortByName(); break;
    case 1: Jouhou_GroupList_SortByKokudaka(); break;
    case 2: Jouhou_GroupList_SortByHomeCastle(); break;
    case 3: Jouhou_GroupList_SortBySiroCount(); break;
    case 4: Jouhou_GroupList_SortByBushoCount(); break;
    default: break;
    }
}

void Jouhou_BushoList_SortByColumn(uint8_t column)
{
    switch (column) {
    case 0: Jouhou_BushoList_SortByName(); break;
    case 1: Jouhou_BushoList_SortByAge(); break;
    case 2: Jouhou_BushoList_SortByCastle(); break;
    case 3: Jouhou_BushoList_SortByPostRank(); break;
    case 4: Jouhou_BushoList_SortByBuyu(); break;
    case 5: Jouhou_BushoList_SortByTosotsu(); break;
    case 6: Jouhou_BushoList_SortByChibo(); break;
    case 7: Jouhou_BushoList_SortBySeiji(); break;
    case 8: Jouhou_BushoList_SortByLevel(); break;
    case 9: Jouhou_BushoList_SortByHeishi(); break;
    case 10: Jouhou_BushoList_SortByTeppou(); break;
    case 11: Jouhou_BushoList_SortByChusei(); break;
    default: break;
    }
}

namespace {

// Both ends of a range are inclusive.
struct ColumnRange {
    int16_t left, right;
    uint8_t column;
};

// The first range that contains x wins, and 255 means no heading is under x.
uint8_t Column_Find(const ColumnRange* ranges, int count, int16_t x)
{
    for (int i = 0; i < count; ++i) {
        if (x >= ranges[i].left && x <= ranges[i].right) return ranges[i].column;
    }
    return 255;
}

}  // namespace

uint8_t Jouhou_ClanList_Column_Get(int16_t x)
{
    // Only columns 0, 1 and 3 have heading hit ranges. For example, x 700 gives 1, and x 600 gives
    // 255.
    static const ColumnRange kRanges[] = {{488, 552, 0}, {668, 712, 1}, {724, 768, 3}};
    return Column_Find(kRanges, 3, x);
}

uint8_t Jouhou_GroupList_Column_Get(int16_t x)
{
    static const ColumnRange kRanges[] = {{488, 552, 0}, {668, 712, 1}, {724, 768, 2}};
    return Column_Find(kRanges, 3, x);
}

uint8_t Jouhou_BushoList_Column_Get(int16_t x)
{
    // The gaps between ranges give 255. For example, x 589 falls between the name range and the
    // rank range.
    static const ColumnRange kRanges[] = {
        {488, 588, 0}, {590, 630, 3}, {632, 646, 1}, {650, 662, 4}, {668, 680, 5},
        {686, 698, 6}, {704, 716, 7}, {722, 734, 8}, {740, 764, 11},
    };
    return Column_Find(kRanges, 9, x);
}
