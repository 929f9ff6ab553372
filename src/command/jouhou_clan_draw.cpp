// The rows and detail bands of the clan screens (clans, diplomatic standing) and of the
// family screen.
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/roster_upkeep.h"

namespace {

// Row i of a list is drawn at ROW_Y + ROW_HEIGHT * i, so the fourteenth row (i = 13) sits at y
// 544; the font numbers pick the prompt, the detail band and the rows.
enum : int {
    ROWS = 14,
    ROW_Y = 310,
    ROW_HEIGHT = 18,
    FONT_PROMPT = 0,
    FONT_BAND = 1,
    FONT_ROW = 2,
};

// Drawn wherever a castle, title, post or relation kind is out of range.
const char* const kNone = " － ";

struct RowColour {
    uint8_t r, g, b;
};

// Only rows below CW_MARKS read the mark array; a row whose mark is 1 is drawn red, and every
// other row, including any row at or past CW_MARKS, is black.
RowColour Row_Colour(int32_t row)
{
    const bool marked = row < CW_MARKS && g_CommandWork.marks[row] == 1;
    return marked ? RowColour{255, 0, 0} : RowColour{0, 0, 0};
}

void Draw(const char* text, int32_t x, int32_t y, int8_t font, RowColour c)
{
    Text_DrawColor(text, static_cast<int16_t>(x), static_cast<int16_t>(y), font, c.r, c.g, c.b);
}

// The visible rows: calls `row` with the entry, its list row and its screen y.
template <typename RowFn>
void Rows_Each(RowFn row)
{
    // The list index is bushoTop + i, and the walk stops at the first index outside the list or
    // the array. For example, with bushoTop 10 and 15 entries, only indices 10 to 14 are drawn, at
    // y 310 to 382.
    const CommandWork& cw = g_CommandWork;
    for (int32_t i = 0; i < ROWS; ++i) {
        const int32_t index = cw.bushoTop + i;
        if (index < 0 || index >= cw.bushoCountA || index >= CW_BUSHO_MAX) break;
        row(cw.bushoListA[index], index, ROW_Y + ROW_HEIGHT * i);
    }
}

// The entry under bushoRow, or -1 when that row lies outside the list or the array.
int16_t Picked_Get()
{
    const CommandWork& cw = g_CommandWork;
    if (cw.bushoRow < 0 || cw.bushoRow >= cw.bushoCountA || cw.bushoRow >= CW_BUSHO_MAX) return -1;
    return cw.bushoListA[cw.bushoRow];
}

struct LevelWord {
    const char* word;
    int8_t offset;
};

// Clans 100 and 101 get a fixed word whatever their level. Every other clan reads kWords by level,
// and a level of 7 or more falls through to the error word. The offset is added to the column's x.
// The clan must already be a valid index, because g_Daimyouke is read unchecked here.
LevelWord Clan_LevelWord_Get(int16_t clan)
{
    if (clan == 100) return {"将軍家", 7};
    if (clan == 101) return {"本願寺", 7};
    static const LevelWord kWords[] = {
        {"地頭", 14}, {"国人", 14}, {"守護代", 7}, {"守護", 14},
        {"戦国大名", 0}, {"覇者", 14}, {"天下人", 7},
    };
    const uint8_t level = g_Daimyouke[clan].level;
    if (level < 7) return kWords[level];
    return {"エラー", 14};
}

// A head's name, empty for a clan or family without one.
void Head_Name_Get(char* buffer, int16_t head)
{
    // The buffer is cleared first, so a head outside the general range leaves an empty string to
    // draw.
    std::memset(buffer, 0, NAME_HELPER_BUFFER);
    if (head >= 0 && head < BUSHO_COUNT) Busho_FullName_Get(buffer, head);
}

void Clan_Rows_Draw()
{
    // The heading's columns line up with the row x positions 490, 556, 658 and 722.
    Text_Draw("家名       当主名　　　　　 　石高     レベル", 490, 282, FONT_ROW);
    Rows_Each([](int16_t clan, int32_t index, int32_t y) {
        // An entry outside the clan range leaves its row blank, but the rows below it are still
        // drawn.
        if (clan < 0 || clan >= CLAN_COUNT) return;
        const Daimyouke& d = g_Daimyouke[clan];
        const RowColour c = Row_Colour(index);
        char text[NAME_HELPER_BUFFER];
        Daimyouke_Name_Get(text, static_cast<int8_t>(clan));
        Draw(text, 490, y, FONT_ROW, c);
        Head_Name_Get(text, d.toushu);
        Draw(text, 556, y, FONT_ROW, c);
        // The kokudaka is padded to four digits, so the unit word stays in one column for values
        // up to 9999.
        Text_Format(text, sizeof text, "%4d万石", static_cast<int>(d.kokudaka));
        Draw(text, 658, y, FONT_ROW, c);
        // The level word's offset shifts shorter words right within the level column, which starts
        // at 722.
        const LevelWord w = Clan_LevelWord_Get(clan);
        Draw(w.word, 722 + w.offset, y, FONT_ROW, c);
    });
}

// This is the byte length, not the character count; the title band uses it to pick a shift.
int32_t Text_Bytes(const char* text)
{
    return static_cast<int32_t>(std::strlen(text));
}

}  // namespace

// Each threshold is the lowest value of its word. For example, 100 gives 中立, 101 gives 親睦, and any
// value of 25 or less, negatives included, gives 絶交.
const char* Jouhou_RelationWord_Get(int32_t d)
{
    if (d >= 150) return "盟友";
    if (d >= 125) return "親密";
    if (d >= 101) return "親睦";
    if (d >= 76) return "中立";
    if (d >= 51) return "疎遠";
    if (d >= 26) return "険悪";
    return "絶交";
}

// Step 0 draws the rows and the prompt, step 1 draws the rows and the picked clan's band, and any
// larger step draws nothing.
void Jouhou_ClanList_Draw(uint8_t step)
{
    if (step > 1) return;
    Clan_Rows_Draw();
    if (step == 0) {
        Text_Draw("情報を確認したい大名家を選択して下さい", 16, 540, FONT_PROMPT);
        return;
    }
    const int16_t clan = Picked_Get();
    if (clan < 0 || clan >= CLAN_COUNT) return;
    const Daimyouke& d = g_Daimyouke[clan];
    Text_Draw("本城     朝廷官職     幕府官職    支配城総数   所属武将総数", 16, 546, FONT_BAND);
    char text[NAME_HELPER_BUFFER];
    if (d.honjou >= 0 && d.honjou < SIRO_COUNT) {
        Siro_Name_Get(text, d.honjou);
        Text_Draw(text, 16, 562, FONT_BAND);
    } else {
        Text_Draw(kNone, 16, 562, FONT_BAND);
    }
    // A kanshoku of 255, or any value at or past KANS_COUNT, shows the placeholder.
    if (d.kanshoku != 255 && d.kanshoku < KANS_COUNT) {
        Kans_Name_Get(text, static_cast<int8_t>(d.kanshoku));
    } else {
        std::strcpy(text, kNone);
    }
    const int32_t length = Text_Bytes(text);
    // A 4-byte title is drawn 14 px right and a 6-byte title 7 px right; every other length is
    // drawn at x 80.
    const int32_t offset = length == 4 ? 14 : length == 6 ? 7 : 0;
    Text_Draw(text, static_cast<int16_t>(80 + offset), 562, FONT_BAND);
    // Only posts 0, 1 and 2 have words; every other value shows the placeholder.
    const char* post = d.bakufuPost == 0 ? "守護" : d.bakufuPost == 1 ? "探題"
                     : d.bakufuPost == 2 ? "管領" : kNone;
    Text_Draw(post, 184, 562, FONT_BAND);
    // The castle and general totals are not computed here. They are the counts that
    // Jouhou_Clan_Highlight stored in targetChoice and workWordA when the row was picked.
    Text_Format(text, sizeof text, "%3d", static_cast<int>(g_CommandWork.targetChoice));
    Text_Draw(text, 280, 562, FONT_BAND);
    Text_Format(text, sizeof text, "%3d", static_cast<int>(g_CommandWork.workWordA));
    Text_Draw(text, 376, 562, FONT_BAND);
}

void Jouhou_Gaikou_Draw(uint8_t step)
{
    if (step > 1) return;
    Clan_Rows_Draw();
    if (step == 0) {
        Text_Draw("外交関係を確認したい大名家を選択して下さい", 16, 540, FONT_PROMPT);
        return;
    }
    const int16_t clan = Picked_Get();
    const uint8_t player = g_AppState.playerClan;
    // The band is read from the player's own table, so an out-of-range player clan draws nothing.
    if (clan < 0 || clan >= CLAN_COUNT || player >= CLAN_COUNT) return;
    const GaikouEntry& e = g_Daimyouke[player].gaikou[clan];
    const bool self = clan == player;
    Text_Draw("家名       　関係      状態     婚姻　　親密度　怨念", 16, 554, FONT_BAND);
    char text[NAME_HELPER_BUFFER];
    Daimyouke_Name_Get(text, static_cast<int8_t>(clan));
    Text_Draw(text, 16, 574, FONT_BAND);
    static const char* const kKinds[] = {"なし", "交戦", "不戦同盟", "軍事同盟", "盟主",
                                         "従属", "臣従", "主筋", "宿敵"};
    const char* kind = e.kind < 9 ? kKinds[e.kind] : kNone;
    // Kinds 2 and 3, the two four-character words, start at x 92 instead of 106. A kind of 9 or
    // more shows the placeholder.
    Text_Draw(kind, e.kind == 2 || e.kind == 3 ? 92 : 106, 574, FONT_BAND);
    // The standing word comes from kankei minus onnen. For example, kankei 130 and onnen 20 give
    // 110, which is 親睦.
    const int32_t diff = static_cast<int32_t>(e.kankei) - static_cast<int32_t>(e.onnen);
    Text_Draw(self ? "なし" : Jouhou_RelationWord_Get(diff), 177, 574, FONT_BAND);
    // The player's own row always shows なし for standing and marriage, whatever its entry holds.
    Text_Draw(!self && e.konin >= 1 ? "あり" : "なし", 240, 574, FONT_BAND);
    static const char* const kAsc[] = {"－", "Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ"};
    // The grade indexes kAsc for 0 to 5; a grade above 5, or the player's own row, shows "－".
    const uint8_t near = Grade_Asc_Get(e.shinkou);
    Text_Draw(self || near > 5 ? "－" : kAsc[near], 310, 574, FONT_BAND);
    // kRev maps grades 1 to 5 to the letters in the reverse order of kAsc.
    static const char* const kRev[] = {"－", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
    const uint8_t grudge = Grade_Rev_Get(e.onnen);
    Text_Draw(self || grudge > 5 ? "－" : kRev[grudge], 358, 574, FONT_BAND);
}

void Jouhou_GroupList_Draw(uint8_t step)
{
    if (step > 1) return;
    Text_Draw("一族名　　 当主名　　　　　 石高　　　所在国", 490, 282, FONT_ROW);
    Rows_Each([](int16_t group, int32_t index, int32_t y) {
        if (group < 0 || group >= GROUP_COUNT) return;
        const BushoGroup& g = g_BushoGroup[group];
        const RowColour c = Row_Colour(index);
        char text[NAME_HELPER_BUFFER];
        BushoGroup_Name_Get(text, group);
        Draw(text, 490, y, FONT_ROW, c);
        Head_Name_Get(text, g.head);
        Draw(text, 558, y, FONT_ROW, c);
        Text_Format(text, sizeof text, "%4d万石", static_cast<int>(g.kokudaka));
        Draw(text, 658, y, FONT_ROW, c);
        // A family without a valid home castle gets no province name in its row.
        if (g.homeCastle >= 0 && g.homeCastle < SIRO_COUNT) {
            Kuni_Name_Get(text, static_cast<int8_t>(g_Siro[g.homeCastle].kuni));
            Draw(text, 720, y, FONT_ROW, c);
        }
    });
    if (step == 0) {
        Text_Draw("情報を確認したい外様・豪族一族を選択して下さい", 16, 540, FONT_PROMPT);
        return;
    }
    const int16_t group = Picked_Get();
    if (group < 0 || group >= GROUP_COUNT) return;
    const BushoGroup& g = g_BushoGroup[group];
    Text_Draw("本城     外交関係    支配城総数   所属武将総数", 16, 546, FONT_BAND);
    char text[NAME_HELPER_BUFFER];
    if (g.homeCastle >= 0 && g.homeCastle < SIRO_COUNT) {
        Siro_Name_Get(text, g.homeCastle);
        Text_Draw(text, 16, 562, FONT_BAND);
    } else {
        Text_Draw(kNone, 16, 562, FONT_BAND);
    }
    // The state stays なし unless a slot names the player's clan. When several slots do, the last
    // one wins, and any state other than 1, 2 or 3 also reads なし.
    const char* state = "なし";
    for (const GroupClanSlot& slot : g.kankei) {
        if (slot.clan != g_AppState.playerClan) continue;
        state = slot.state == 1 ? "交戦" : slot.state == 2 ? "宿敵" : slot.state == 3 ? "家臣" : "なし";
    }
    Text_Draw(state, 92, 562, FONT_BAND);
    // These totals are the ones Jouhou_Group_Highlight stored for the picked family.
    Text_Format(text, sizeof text, "%3d", static_cast<int>(g_CommandWork.targetChoice));
    Text_Draw(text, 192, 562, FONT_BAND);
    Text_Format(text, sizeof text, "%3d", static_cast<int>(g_CommandWork.workWordA));
    Text_Draw(text, 282, 562, FONT_BAND);
}
