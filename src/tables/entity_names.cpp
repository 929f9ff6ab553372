// Entity names and the ability texts of the general lists.
#include "tables/entity_names.h"

#include <cstdio>
#include <cstring>

#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/roster_upkeep.h"

// Title names indexed by title id; Entity_Name_Copy reads them for NAMEKIND_KANSHOKU, where id -1
// gives the none text instead.
const char* const g_KanshokuNames[KANSHOKU_NAME_COUNT] = {
    "征夷大将軍", "太閤", "関白", "太政大臣", "左大臣", "右大臣",
    "内大臣", "大納言", "権大納言", "左近衛大将", "右近衛大将", "中納言",
    "権中納言", "参議", "左大弁", "右大弁", "左近衛中将", "右近衛中将",
    "修理大夫", "左衛門督", "右衛門督", "大膳大夫", "左京大夫", "右京大夫",
    "太宰大弐", "左近衛少将", "右近衛少将", "弾正弼", "治部大輔", "刑部大輔",
    "民部大輔", "兵部大輔", "式部大輔", "大蔵大輔", "左兵衛督", "右兵衛督",
    "鎮守府将軍", "左馬頭", "右馬頭", "雅楽頭", "主計頭", "玄蕃頭",
    "大学頭", "図書頭", "主税頭", "木工頭", "兵庫頭", "左衛門佐",
    "右衛門佐", "侍従", "治部少輔", "刑部少輔", "民部少輔", "兵部少輔",
    "式部少輔", "大蔵少輔", "大膳亮", "左京亮", "右京亮", "修理亮",
    "内蔵頭", "縫殿頭", "内匠頭", "大炊頭", "主殿頭", "掃部頭",
    "太宰少弐", "弾正忠", "造酒正", "内膳正", "左馬助", "右馬助",
    "雅楽助", "主計助", "玄蕃助", "大学助", "図書助", "主税助",
    "木工助", "兵庫助", "隼人正", "織部正", "采女正", "内蔵助",
    "縫殿助", "内匠助", "大炊助", "主殿助", "掃部助", "主水正",
    "左近衛将監", "右近衛将監", "左京進", "右京進", "左衛門尉", "右衛門尉",
};

// Region names for Kuni.chihou, which Kuni_ChihouName_Get uses with scheme 1; the table below
// serves Kuni.chihouB. Both tables have ten entries, and ids of 10 or more give an empty name.
const char* const g_ChihouNames[10] = {
    "全国", "奥羽", "関東", "東海", "甲信", "北陸", "近畿", "中国", "四国", "九州",
};
const char* const g_ChihouBNames[10] = {
    "奥羽", "関東", "東海", "甲信", "北陸", "近畿", "山陰", "山陽", "四国", "九州",
};

namespace {

// Copies at most `width` bytes of the field, stopping at a zero byte; the destination must
// have room for width + 1 bytes and is terminated.
void Field_Copy(char* dest, const char* field, size_t width)
{
    // Record fields may fill their whole width with no zero byte. For example, an 8-byte name that
    // uses all 8 bytes copies 8 bytes and puts the terminator at dest[8].
    size_t n = 0;
    while (n < width && field[n] != '\0') {
        dest[n] = field[n];
        ++n;
    }
    dest[n] = '\0';
}

void Text_Copy(char* dest, const char* text, size_t room)
{
    // `room` counts the terminator, so a room of 9 copies at most 8 bytes.
    Field_Copy(dest, text, room - 1);
}

}  // namespace

void Entity_Name_Copy(uint8_t kind, int16_t id, char* buffer)
{
    // An unknown kind or a null buffer returns without writing anything.
    if (kind > NAMEKIND_CHIHOU || buffer == nullptr) return;
    char work[ENTITY_NAME_BUFFER];
    // The name is built in a zeroed buffer, so an invalid id or an unmatched case hands back an
    // all-zero name.
    std::memset(work, 0, sizeof work);
    switch (kind) {
    case NAMEKIND_CLAN:
        if (id >= 0 && id < CLAN_COUNT) Field_Copy(work, g_Daimyouke[id].name, 10);
        break;
    case NAMEKIND_BUSHO:
        if (Busho_IsValid(id)) {
            // Nine bytes hold an 8-byte field plus its terminator.
            char family[9];
            char given[9];
            Field_Copy(family, g_Busho[id].familyName, 8);
            Field_Copy(given, g_Busho[id].givenName, 8);
            // The family and given names are joined by one space, and snprintf truncates the
            // result to the work buffer.
            std::snprintf(work, sizeof work, "%s %s", family, given);
        }
        break;
    case NAMEKIND_GROUP:
        if (Group_IsValid(id)) Field_Copy(work, g_BushoGroup[id].name, 10);
        break;
    case NAMEKIND_SIRO:
        if (Siro_IsValid(id)) Field_Copy(work, g_Siro[id].name, 8);
        break;
    case NAMEKIND_KUNI:
        if (Kuni_IsValid(id)) Field_Copy(work, g_Kuni[id].name, 4);
        break;
    case NAMEKIND_CHIHOU_B:
        if (id >= 0 && id < 10) Text_Copy(work, g_ChihouBNames[id], sizeof work);
        break;
    case NAMEKIND_KANSHOKU:
        if (id == -1) {
            Text_Copy(work, "なし", sizeof work);
        } else if (id >= 0 && id < KANSHOKU_NAME_COUNT) {
            Text_Copy(work, g_KanshokuNames[id], sizeof work);
        }
        break;
    case NAMEKIND_CHIHOU:
        if (id >= 0 && id < 10) Text_Copy(work, g_ChihouNames[id], sizeof work);
        break;
    default:
        break;
    }
    // All ENTITY_NAME_BUFFER bytes are copied, trailing zeros included, so the caller's buffer
    // must be at least that large.
    std::memcpy(buffer, work, sizeof work);
}

const char* Entity_Name_Get(uint8_t kind, int16_t id)
{
    // Shared by every call: the pointer returned stays the same, and the next call overwrites its
    // text.
    static char result[ENTITY_NAME_BUFFER];
    char work[ENTITY_NAME_BUFFER];
    std::memset(work, 0, sizeof work);
    Entity_Name_Copy(kind, id, work);
    std::memcpy(result, work, sizeof result);
    return result;
}

void Kuni_ChihouName_Get(uint8_t kuni, uint8_t scheme, char* buffer)
{
    if (buffer == nullptr) return;
    // The buffer is emptied first, so an invalid province or region id leaves an empty string.
    buffer[0] = '\0';
    if (!Kuni_IsValid(kuni)) return;
    if (scheme == 1) {
        const uint8_t r = g_Kuni[kuni].chihou;
        // A room of 9 limits the region name to 8 bytes plus the terminator.
        if (r < 10) Text_Copy(buffer, g_ChihouNames[r], 9);
    } else {
        const uint8_t r = g_Kuni[kuni].chihouB;
        if (r < 10) Text_Copy(buffer, g_ChihouBNames[r], 9);
    }
}

// ---- list helpers ---------------------------------------------------------------------

void Busho_FullName_Get(char* buffer, int16_t busho)
{
    if (buffer == nullptr) return;
    // Zeroes NAME_HELPER_BUFFER bytes, so the caller must supply at least that many.
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (!Busho_IsValid(busho)) return;
    Field_Copy(buffer, g_Busho[busho].familyName, 8);
    const size_t n = std::strlen(buffer);
    // The given name is appended with no separator, unlike in NAMEKIND_BUSHO, for up to 16 bytes
    // plus the terminator.
    Field_Copy(buffer + n, g_Busho[busho].givenName, 8);
}

void Kuni_Name_Get(char* buffer, int8_t kuni)
{
    if (buffer == nullptr) return;
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (Kuni_IsValid(kuni)) Field_Copy(buffer, g_Kuni[kuni].name, sizeof g_Kuni[kuni].name);
}

void Siro_Name_Get(char* buffer, int16_t castle)
{
    if (buffer == nullptr) return;
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (Siro_IsValid(castle)) Field_Copy(buffer, g_Siro[castle].name, 8);
}

void Kans_Name_Get(char* buffer, int8_t title)
{
    if (buffer == nullptr) return;
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (title >= 0 && title < KANS_COUNT) Field_Copy(buffer, g_Kans[title].name, 10);
}

void Daimyouke_Name_Get(char* buffer, int8_t clan)
{
    if (buffer == nullptr) return;
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (clan >= 0 && clan < CLAN_COUNT) Field_Copy(buffer, g_Daimyouke[clan].name, 10);
}

void BushoGroup_Name_Get(char* buffer, int16_t group)
{
    if (buffer == nullptr) return;
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (Group_IsValid(group)) Field_Copy(buffer, g_BushoGroup[group].name, 10);
}

void Busho_Ability_Format(char* buffer, int16_t busho, uint8_t ability, int8_t grade)
{
    static const char* const letters[6] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};
    if (buffer == nullptr) return;
    // A grade from 0 to 5 is shown directly as its letter, and the general and ability are
    // ignored.
    if (grade >= 0 && grade <= 5) {
        std::snprintf(buffer, NAME_HELPER_BUFFER, "%s", letters[grade]);
        return;
    }
    // Only grade -1 with a valid general goes on to the ability value; any other grade leaves the
    // buffer as it was.
    if (grade != -1 || !Busho_IsValid(busho)) return;
    const Busho& b = g_Busho[busho];
    int value;
    switch (ability) {
    case 0: value = b.buyu; break;
    case 1: value = b.tosotsu; break;
    case 2: value = b.chibo; break;
    case 3: value = b.seiji; break;
    case 4:
        // For ability 4 of a general in a group of kind GROUPKIND_FUDAI, the player clan's head
        // shows a dash; anyone else shows a letter picked by Grade_Desc_Get from the group's
        // `chusei`.
        if (Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI) {
            const uint8_t player = g_AppState.playerClan;
            if (player < CLAN_COUNT && g_Daimyouke[player].toushu == busho) {
                std::snprintf(buffer, NAME_HELPER_BUFFER, "%s", "－");
            } else {
                std::snprintf(buffer, NAME_HELPER_BUFFER, "%s",
                              letters[Grade_Desc_Get(g_BushoGroup[b.group].chusei)]);
            }
            return;
        }
        value = b.chusei;
        break;
    default:
        return;
    }
    // Prints the value in tens, right-aligned to two characters: for example, 87 prints " 8".
    std::snprintf(buffer, NAME_HELPER_BUFFER, "%2d", value / 10);
}
