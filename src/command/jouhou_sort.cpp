// The orders of the information lists: each entry is put at its rank, the number of entries
// that come before it (a larger key, or an equal key and a smaller record number).
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "frontend/rule_options.h"
#include "tables/game_tables.h"

namespace {

enum : uint8_t {
    SORTMARK_CLANS = 0,
    SORTMARK_GROUPS = 1,
    SORTMARK_BUSHO = 2,
    SORTMARK_CLANS_B = 3,
};

struct RankEntry {
    int16_t id;
    uint8_t mark;
    uint32_t key;
    uint16_t number;
};

RankEntry s_rank[CW_BUSHO_MAX];

uint8_t Mark_Get(int32_t row)
{
    return row < CW_MARKS ? g_CommandWork.marks[row] : 0;
}

void Mark_Set(int32_t row, uint8_t value)
{
    if (row < CW_MARKS) g_CommandWork.marks[row] = value;
}

int32_t List_Count_Get()
{
    const int32_t count = g_CommandWork.bushoCountA;
    if (count < 0) return 0;
    return count > CW_BUSHO_MAX ? CW_BUSHO_MAX : count;
}

// Puts every entry of general list A at its rank and moves its mark with it. `keyOf` gives
// an entry's key and record number; an entry that names no record keeps key 0.
template <typename KeyOf>
void Jouhou_List_Rank(uint8_t emptyMark, uint8_t sortMark, KeyOf keyOf)
{
    CommandWork& cw = g_CommandWork;
    const int32_t count = List_Count_Get();
    for (int32_t i = 0; i < count; ++i) {
        RankEntry& e = s_rank[i];
        e.id = cw.bushoListA[i];
        e.mark = Mark_Get(i);
        e.key = 0;
        e.number = 0xFFFF;
        keyOf(e.id, &e.key, &e.number);
    }
    for (int32_t i = 0; i < count; ++i) {
        cw.bushoListA[i] = -1;
        Mark_Set(i, emptyMark);
    }
    for (int32_t i = 0; i < count; ++i) {
        const RankEntry& a = s_rank[i];
        int32_t row = 0;
        for (int32_t j = 0; j < count; ++j) {
            if (j == i) continue;
            const RankEntry& b = s_rank[j];
            // Entries equal in key and number (a damaged table) keep their list order, so
            // that no two share a row and none is lost.
            if (b.key > a.key || (b.key == a.key && b.number < a.number) ||
                (b.key == a.key && b.number == a.number && j < i)) {
                ++row;
            }
        }
        cw.bushoListA[row] = a.id;
        Mark_Set(row, a.mark);
    }
    if (sortMark < 4) g_RuleOptions.jouhouFlags[sortMark] = 1;
    if (cw.bushoRow != -1) {
        for (int32_t row = count - 1; row >= 0; --row) {
            if (Mark_Get(row) == 1) {
                cw.bushoRow = static_cast<int16_t>(row);
                break;
            }
        }
    }
}

void Clan_Key_Get(int16_t id, uint32_t* key, uint16_t* number)
{
    if (id < 0 || id >= CLAN_COUNT) return;
    *key = static_cast<uint32_t>(g_Daimyouke[id].kokudaka);
    *number = g_Daimyouke[id].index;
}

}  // namespace

void Jouhou_ClanList_SortByKokudaka()
{
    Jouhou_List_Rank(255, SORTMARK_CLANS, Clan_Key_Get);
}

void Jouhou_ClanList_SortByKokudakaB()
{
    Jouhou_List_Rank(255, SORTMARK_CLANS_B, Clan_Key_Get);
}

void Jouhou_GroupList_SortByKokudaka()
{
    const int32_t count = List_Count_Get();
    for (int32_t i = 0; i < count; ++i) {
        const int16_t id = g_CommandWork.bushoListA[i];
        if (id >= 0 && id < GROUP_COUNT && g_BushoGroup[id].kokudaka == 0) {
            g_BushoGroup[id].kokudaka = 1;
        }
    }
    Jouhou_List_Rank(0, SORTMARK_GROUPS, [](int16_t id, uint32_t* key, uint16_t* number) {
        if (id < 0 || id >= GROUP_COUNT) return;
        *key = static_cast<uint32_t>(g_BushoGroup[id].kokudaka);
        *number = static_cast<uint16_t>(g_BushoGroup[id].number);
    });
}

void Jouhou_BushoList_SortByLevel()
{
    Jouhou_List_Rank(255, SORTMARK_BUSHO, [](int16_t id, uint32_t* key, uint16_t* number) {
        if (id < 0 || id >= BUSHO_COUNT) return;
        *key = g_Busho[id].level;
        *number = static_cast<uint16_t>(g_Busho[id].number);
    });
}

uint16_t Sjis_ToJis(uint8_t lead, uint8_t trail)
{
    int32_t row;
    if (lead >= 0x81 && lead <= 0x9F) row = 2 * lead - 225;
    else if (lead >= 0xE0 && lead <= 0xEF) row = 2 * lead - 353;
    else return 0;
    int32_t cell;
    if (trail >= 0x40 && trail <= 0x7E) cell = trail - 31;
    else if (trail >= 0x80 && trail <= 0x9E) cell = trail - 32;
    else if (trail >= 0x9F && trail <= 0xFC) {
        row += 1;
        cell = trail - 126;
    } else {
        return 0;
    }
    return static_cast<uint16_t>(row * 256 + cell);
}

uint16_t Sjis_Char_ToJis(const char* pair)
{
    if (pair == nullptr || pair[0] == '\0') return 0;
    return Sjis_ToJis(static_cast<uint8_t>(pair[0]), static_cast<uint8_t>(pair[1]));
}
