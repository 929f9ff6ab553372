// The texts of the personnel (人事) and succession (世継) command screens: list headings and
// rows, prompts, the questions with their cost line, and the result lines the effects leave.
// Names from the data go in as arguments, fixed-width name fields with their width as bound.
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "seiji/naisei.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "seiji/yoriki.h"
#include "seiji/seiji_list_text.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

using seiji_text::Marked;

// Screen positions of the heading, the first row and the prompt line; rows are 19 pixels apart.
enum : int16_t { HEAD_X = 490, HEAD_Y = 282, ROW_Y = 308, ROW_PITCH = 19, PROMPT_X = 16, PROMPT_Y = 540 };

// Picks the castle columns: full shows level, 石高, town and mine; short shows 石高 only.
enum ListForm : uint8_t { FORM_FULL, FORM_SHORT };
// Picks the general columns after the abilities: location, stipend, or title.
enum BushoForm : uint8_t { FORM_LOCATION, FORM_STIPEND, FORM_TITLE };

// For example, row 3 is drawn at 308 + 19 × 3 = 365.
int16_t Row_Y(int i) { return static_cast<int16_t>(ROW_Y + ROW_PITCH * i); }

// Marked or highlighted cells are drawn in red, all others in black.
void Cell(const char* text, int16_t x, int16_t y, int8_t font, bool red)
{
    if (red) Text_DrawColor(text, x, y, font, 255, 0, 0);
    else Text_DrawColor(text, x, y, font, 0, 0, 0);
}

// The formatted text is cut to the 128-byte buffer.
template <typename... A>
void CellF(int16_t x, int16_t y, int8_t font, bool red, const char* format, A... args)
{
    char text[128];
    Text_Format(text, sizeof text, format, args...);
    Cell(text, x, y, font, red);
}

// Draws in the default colour, with no red option.
template <typename... A>
void LineF(int16_t x, int16_t y, int8_t font, const char* format, A... args)
{
    char text[128];
    Text_Format(text, sizeof text, format, args...);
    Text_Draw(text, x, y, font);
}

void Prompt(const char* text) { Text_Draw(text, PROMPT_X, PROMPT_Y, 0); }

// The general's family and given names as two terminated strings (empty for none).
struct Names {
    char family[9] = {};
    char given[9] = {};
};

// Returns two empty names for an invalid general.
Names Names_Of(int16_t general)
{
    Names n;
    if (!Busho_IsValid(general)) return n;
    std::memcpy(n.family, g_Busho[general].familyName, 8);
    std::memcpy(n.given, g_Busho[general].givenName, 8);
    return n;
}

// Shows the CP cost from the command work and the money from the list widget's amount.
void Cost_Line()
{
    LineF(318, 284, 1, "消費CP%2d　消費資金%5d", g_CommandWork.cpCost, g_ListWidget.amount);
}

// Shows at most 8 rows from kuniTop, stopping at the list count or the array end. Rows are red
// only when marked is true and the row is marked.
void Kuni_Rows(bool marked)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("国名", HEAD_X, HEAD_Y, 1);
    char name[128];
    for (int i = 0; i < 8 && w.kuniTop + i < w.kuniCount && w.kuniTop + i < CW_KUNI_MAX; ++i) {
        Kuni_Name_Get(name, static_cast<int8_t>(w.kuniList[w.kuniTop + i]));
        Cell(name, HEAD_X, Row_Y(i), 1, marked && Marked(w.kuniTop + i));
    }
}

// Shows at most 8 rows from siroTop. An invalid entry uses up its row position and leaves that row
// blank.
void Siro_Rows(ListForm form, bool marked)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw(form == FORM_FULL ? "城名　　　  城郭Lv 　 石高　城下町　鉱山" : "城名　　　　 石高", HEAD_X, HEAD_Y, 1);
    char name[128];
    for (int i = 0; i < 8 && w.siroTop + i < w.siroCountA && w.siroTop + i < CW_SIRO_MAX; ++i) {
        const int32_t index = w.siroTop + i;
        const int16_t c = w.siroListA[index];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        const int16_t y = Row_Y(i);
        const bool red = marked && Marked(index);
        Siro_Name_Get(name, c);
        Cell(name, HEAD_X, y, 1, red);
        if (form == FORM_SHORT) {
            CellF(580, y, 1, red, "%d", s.kokudaka);
            continue;
        }
        CellF(570, y, 1, red, "%3d/%d", s.level, s.levelMax);
        CellF(640, y, 1, red, "%5d", s.kokudaka);
        CellF(680, y, 1, red, "%6d", s.joukamachi);
        // A mine value below 1 shows a dash instead of a number.
        if (s.kouzan < 1) Cell("　－ ", 740, y, 1, red);
        else CellF(740, y, 1, red, "%5d", s.kouzan);
    }
}

// Ability text in font 2, as used by the general rows.
void Ability_Cell(int16_t g, uint8_t kind, int16_t x, int16_t y, bool red)
{
    char text[128] = {};
    Jinji_AbilityText_Get(text, sizeof text, g, kind);
    Cell(text, x, y, 2, red);
}

// redRow is an absolute index into general list A, not a screen row; -1 highlights nothing.
void Busho_Rows(BushoForm form, int32_t redRow)
{
    const CommandWork& w = g_CommandWork;
    static const char* const kHeads[3] = {"武将名　　　　　所在　　 武 統 知 政 Lv",
                                          "武将名　　　　　 齢　武　統　知　政　Lv　　俸禄",
                                          "武将名　　　　　 齢 武 統 知 政 Lv 官職"};
    // One set of four ability x positions for each BushoForm, in the same order as kHeads.
    static const int16_t kAbilityX[3][4] = {{640, 658, 676, 694}, {616, 640, 666, 690}, {610, 627, 644, 661}};
    Text_Draw(kHeads[form], HEAD_X, HEAD_Y, 2);
    char text[128];
    for (int i = 0; i < 8 && w.bushoTop + i < w.bushoCountA && w.bushoTop + i < CW_BUSHO_MAX; ++i) {
        const int32_t index = w.bushoTop + i;
        const int16_t g = w.bushoListA[index];
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        const bool red = index == redRow;
        const int16_t y = Row_Y(i);
        Busho_FullName_Get(text, g);
        Cell(text, HEAD_X, y, 2, red);
        if (form == FORM_LOCATION) {
            // The location form shows the general's castle, or a dash when he has none.
            const int16_t at = Busho_Castle_Get(g);
            if (Siro_IsValid(at)) Siro_Name_Get(text, at);
            else Text_Format(text, sizeof text, "%s", "－");
            Cell(text, 586, y, 2, red);
        } else {
            CellF(594, y, 2, red, "%2d", Busho_Age_Get(g));
        }
        for (uint8_t k = 0; k < 4; ++k) Ability_Cell(g, k, kAbilityX[form][k], y, red);
        const int16_t lvX = form == FORM_LOCATION ? 712 : form == FORM_STIPEND ? 714 : 678;
        CellF(lvX, y, 2, red, "%2d", b.level);
        if (form == FORM_STIPEND) {
            CellF(732, y, 2, red, "%7d", b.stipend);
        } else if (form == FORM_TITLE) {
            // A negative title means the general holds none.
            if (b.kanshoku < 0) {
                Cell(" － ", 695, y, 2, red);
            } else {
                Kans_Name_Get(text, b.kanshoku);
                Cell(text, 695, y, 2, red);
            }
        }
    }
}

// Per-command settings for the confirmation screen, indexed by command id minus 10.
struct Layout {
    ListForm siro;
    BushoForm busho;
    const char* sentence;  // the confirmation's sentence, with the chosen general's names
    int16_t qx, qy;
    bool cost;
};

// Ids 10..22; 13 and 17 have screens of their own beyond their first steps.
const Layout kLayouts[13] = {
    {FORM_FULL, FORM_LOCATION, nullptr, 350, 276, false},                      // 10
    {FORM_FULL, FORM_LOCATION, nullptr, 350, 276, false},                      // 11
    {FORM_FULL, FORM_LOCATION, nullptr, 344, 268, true},                       // 12
    {FORM_FULL, FORM_LOCATION, nullptr, 0, 0, false},                          // 13
    {FORM_SHORT, FORM_STIPEND, "%s %sとの婚姻を取り計らいます", 344, 268, true},  // 14
    {FORM_SHORT, FORM_STIPEND, "%s %sの俸禄を加増します", 350, 276, false},      // 15
    {FORM_SHORT, FORM_TITLE, nullptr, 304, 268, true},                         // 16
    {FORM_SHORT, FORM_STIPEND, nullptr, 0, 0, false},                          // 17
    {FORM_SHORT, FORM_STIPEND, "%s %sを追放します", 344, 268, true},             // 18
    {FORM_SHORT, FORM_STIPEND, "%s %sを隠居させます", 344, 268, true},           // 19
    {FORM_SHORT, FORM_STIPEND, "%s %sを後継者にします", 344, 268, true},         // 20
    {FORM_SHORT, FORM_STIPEND, "%s %sを新しい当主にします", 350, 276, false},    // 21
    {FORM_SHORT, FORM_STIPEND, "%s %sを世継に加えます", 344, 268, true},         // 22
};

// Requires id 10 to 22. For id 21 the value in bushoRow is used directly as a general number;
// every other id uses the chosen general.
void Confirm_Draw(uint8_t id)
{
    const Layout& l = kLayouts[id - 10];
    const CommandWork& w = g_CommandWork;
    const int16_t g = id == 21 ? w.bushoRow : Seiji_ChosenBusho_Get();
    const Names n = Names_Of(g);
    char place[128] = {};
    // Only 官職 (16) asks the stronger question.
    Text_Draw(id == 16 ? "本当に実行して宜しいですか？" : "よろしいですか？", l.qx, l.qy, 1);
    if (l.cost) Cost_Line();
    // The castle on row A of castle list A, or -1 when that row is outside the array.
    const int16_t castle = w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX ? w.siroListA[w.siroRowA] : -1;
    switch (id) {
    case 10: {
        Siro_Name_Get(place, castle);
        LineF(PROMPT_X, PROMPT_Y, 0, "%s %sを%s城の城主に任じます", n.family, n.given, place);
        // A non-empty second message line is shown under the sentence, cut to 127 bytes.
        const char* note = g_KassenState.msgLines[1];
        if (note[0] != 0) LineF(PROMPT_X, 556, 0, "%.*s", 127, note);
        break;
    }
    case 11:
        // The province is the one picked through choiceByte.
        Kuni_Name_Get(place, static_cast<int8_t>(w.choiceByte));
        LineF(PROMPT_X, PROMPT_Y, 0, "%s %sを%s国の太守に任じます", n.family, n.given, place);
        break;
    case 12:
        Siro_Name_Get(place, castle);
        LineF(PROMPT_X, PROMPT_Y, 0, "%s城を%s %sの居城にします", place, n.family, n.given);
        break;
    case 16: {
        Kans_Name_Get(place, static_cast<int8_t>(w.clanChoice));
        const uint8_t player = g_AppState.playerClan;
        // When the general is the player clan's current head, the sentence addresses the lord
        // himself.
        if (Clan_IsValid(player) && g == g_Daimyouke[Clan_Index(player)].toushu)
            LineF(PROMPT_X, PROMPT_Y, 0, "殿ご自身が、%sに就任されますか？", place);
        else LineF(PROMPT_X, PROMPT_Y, 0, "%s %sに%sの官職を授けますか？", n.family, n.given, place);
        break;
    }
    default:
        // Ids without a sentence in the table show only the question and, where set, the cost
        // line.
        if (l.sentence != nullptr) LineF(PROMPT_X, PROMPT_Y, 0, l.sentence, n.family, n.given);
        break;
    }
}

// Each line is copied into a zeroed buffer, at most 127 bytes, so the drawn text is terminated
// even if the message line is not.
void Result_Draw()
{
    char line[128];
    for (int i = 0; i < 2; ++i) {
        std::memset(line, 0, sizeof line);
        std::memcpy(line, g_KassenState.msgLines[i], sizeof line - 1);
        Text_Draw(line, PROMPT_X, static_cast<int16_t>(540 + 16 * i), 0);
    }
}

// Here castle list A holds title indices, placed there by code 3 of the list builder. Entries
// outside 0 to KANS_COUNT-1 are skipped and leave their row blank.
void Kanshoku_Rows()
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("     官職名       費用", HEAD_X, HEAD_Y, 1);
    char name[128];
    for (int i = 0; i < 8 && w.siroTop + i < w.siroCountA && w.siroTop + i < CW_SIRO_MAX; ++i) {
        const int16_t t = w.siroListA[w.siroTop + i];
        if (t < 0 || t >= KANS_COUNT) continue;
        Kans_Name_Get(name, static_cast<int8_t>(t));
        Cell(name, HEAD_X, Row_Y(i), 1, false);
        CellF(608, Row_Y(i), 1, false, "%6u", g_Kans[t].donation);
    }
}

}  // namespace

// The result is always terminated when size is above 0. It is empty for an invalid general or a
// kind above 3. Kinds 0 to 3 are 武勇, 統率, 知謀 and 政治.
void Jinji_AbilityText_Get(char* text, size_t size, int16_t g, uint8_t kind)
{
    if (size == 0) return;
    text[0] = 0;
    if (!Busho_IsValid(g) || kind > 3) return;
    const Busho& b = g_Busho[g];
    const uint8_t grades[4] = {b.gradeBuyu, b.gradeTosotsu, b.gradeChibo, b.gradeSeiji};
    const uint8_t grade = grades[kind];
    // A grade byte outside 0..5 and 255 shows " － ".
    if (grade > 5 && grade != 255) {
        Text_Format(text, static_cast<int32_t>(size), "%s", " － ");
        return;
    }
    char buffer[128] = {};
    // Through the int8_t cast, a grade byte of 255 reaches the formatter as -1.
    Busho_Ability_Format(buffer, g, kind, static_cast<int8_t>(grade));
    Text_Format(text, static_cast<int32_t>(size), "%s", buffer);
}

// 寄騎 has its own drawer. Ids outside 10 to 22 draw nothing. 転封 steps above 2 go to their own
// drawer; other steps are drawn here.
void Jinji_Text_Draw(uint8_t id, uint8_t step)
{
    if (id == SEIJI_YORIKI) {
        Jinji_YorikiHaibiText_Draw(step);
        return;
    }
    if (id < 10 || id > 22) return;
    const Layout& l = kLayouts[id - 10];
    // A non-zero list side selects the second wording for 城主任命 and 太守任命.
    const bool second = g_ListWidget.listSide != 0;
    const Names n = Names_Of(Seiji_ChosenBusho_Get());
    if (id == SEIJI_TENPOU && step > 2) {
        Jinji_TenpouText_Draw(step);
        return;
    }
    switch (step) {
    case 0:
        Kuni_Rows(false);
        Prompt(id == SEIJI_JOUSHU_NINMEI && second ? "城主の変更を行う国を選択して下さい"
                                                   : "実行武将の所在国を選択して下さい");
        break;
    case 1:
        // 太守任命 in its second pass shows provinces at step 1 instead of castles, with marked rows
        // in red.
        if (id == SEIJI_TAISHU_NINMEI && second) {
            Kuni_Rows(true);
            Prompt("太守に任命する武将の国を選択して下さい");
            break;
        }
        // Only 城主任命 shows marked castles in red.
        Siro_Rows(l.siro, id == SEIJI_JOUSHU_NINMEI);
        Prompt(id == SEIJI_JOUSHU_NINMEI && second ? "城主の変更を行う城を選択して下さい"
                                                   : "実行武将の所在城を選択して下さい");
        break;
    case 2:
        Busho_Rows(l.busho, -1);
        Prompt("武将を選択して下さい");
        break;
    case 3: Confirm_Draw(id); break;
    case 4:
        // Step 4 belongs to id 21 alone; the heir is taken from bushoRow as a general number.
        if (id != 21) break;
        Text_Draw("後継ぎに当主の座を譲ります", PROMPT_X, PROMPT_Y, 0);
        {
            const Names h = Names_Of(g_CommandWork.bushoRow);
            LineF(PROMPT_X, 556, 0, "当家の後継ぎは、%s %sです", h.family, h.given);
        }
        Text_Draw("実行してよろしいですか？", 316, 268, 1);
        Cost_Line();
        break;
    case 6:
        if (id != SEIJI_KAZOU) break;
        // The row being raised is red. The prompt becomes a question once the slider has set a
        // non-zero amount (targetChoice).
        Busho_Rows(FORM_STIPEND, g_CommandWork.bushoRow);
        if (g_CommandWork.targetChoice == 0) Prompt("俸禄の加増額を設定して下さい");
        else LineF(PROMPT_X, PROMPT_Y, 0, "%s %sの俸禄を加増しますか？", n.family, n.given);
        break;
    case 7:
        if (id != SEIJI_KANSHOKU) break;
        // The title list is drawn above the prompt naming the chosen general.
        Kanshoku_Rows();
        LineF(PROMPT_X, PROMPT_Y, 0, "%s %sにどの官職を授けますか？", n.family, n.given);
        break;
    case 20:
        // Only 追放 and 隠居 draw the result lines at step 20.
        if (id == SEIJI_TSUIHOU || id == SEIJI_INKYO) Result_Draw();
        break;
    default: break;
    }
}
