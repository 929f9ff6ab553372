// The texts of the 内政 command screens: list headings and rows, prompts, the questions and the
// result lines; and the cost line of the 寄騎配備 lists. Names from the data are formatted in as
// arguments and every text is drawn as it stands.
#include <cstdio>

#include "command/command_work.h"
#include "map/route_search.h"
#include "seiji/naisei.h"
#include "seiji/seiji_list_text.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace {

using seiji_text::Marked;

struct CastleColumns {
    const char* kuniPrompt;
    const char* siroPrompt;
    const char* heading;
};

// Indexed by the command id that Naisei_Text_Draw lets through (1 to 9), so entry 0 is never read.
// 道普請 has no castle prompt because its castle step draws its own prompts in Michibushin_Step1.
const CastleColumns kTexts[10] = {
    {"", "", ""},
    {"本城移動先の国を選択して下さい", "本城移動先の城を選択して下さい", "城名　　　  城郭Lv 　 石高　城下町　鉱山"},
    {"開墾を行う国を選択して下さい", "開墾を行う城を選択して下さい", "城名　　　  石高　　 可能地"},
    {"楽市楽座を行う国を選択して下さい", "楽市楽座を行う城を選択して下さい", "城名　　　　　城下町"},
    {"鉱山開発を行う国を選択して下さい", "鉱山開発を行う城を選択して下さい", "城名　　　鉱山"},
    {"築港を行う国を選択して下さい", "築港を行う城を選択して下さい", "城名　　　国名　　　港湾"},
    {"兵農分離を行う国を選択して下さい", "兵農分離を行う城を選択して下さい", "城名　　　石高　　分離率"},
    {"矢銭を徴収する国を選択して下さい", "矢銭を徴収する城を選択して下さい", "城名　　　城下町"},
    {"棟別銭を徴収する国を選択して下さい", "棟別銭を徴収する城を選択して下さい", "城名　　　　 石高"},
    {"道普請を行う国を選択して下さい", "", "城名　　　　 石高"},
};

// The result lines of one command. `first` is always drawn; the second line is `none` when nothing
// changed, `several` (before and after totals) when the result names no castle, and `one` (castle
// name, before, after) for a single castle.
struct ResultTexts {
    const char* first;
    const char* several;
    const char* one;
    const char* none;
};

// Entries 1 and 9 fill only `first`, because Result_Lines builds their second line itself. The
// `first` texts of entries 7 and 8 take the money gained as their %d.
const ResultTexts kResults[10] = {
    {"", "", "", ""},
    {"本城移動を実行しました", "", "", ""},
    {"開墾を実行しました", "実行した城の合計石高が、%dから%dになりました", "%s城の石高が、%dから%dになりました",
     "石高に変化はありませんでした"},
    {"楽市楽座を実行しました", "実行した城の城下町の規模が、%dから%dになりました",
     "%s城の城下町の規模が、%dから%dになりました", "城下町の規模に変化はありませんでした"},
    {"鉱山開発を実行しました", "実行した城の鉱山の規模が、%dから%dになりました", "%s城の鉱山の規模が、%dから%dになりました",
     "鉱山の規模に変化はありませんでした"},
    {"築港を実行しました", "実行した城の港湾の規模が、%dから%dになりました", "%s城の港湾の規模が、%dから%dになりました",
     "港湾の規模に変化はありませんでした"},
    {"兵農分離を実行しました", "実行した城の兵農分離率が、%d％から%d％になりました",
     "%s城の兵農分離率が、%d％から%d％になりました", "兵農分離率に変化はありませんでした"},
    {"矢銭を実行しました　%d貫の収入がありました", "実行した城の城下町の規模が、%dから%dになりました",
     "%s城の城下町の規模が、%dから%dになりました", "実行した城の城下町の規模に変化はありませんでした"},
    {"棟別銭を実行しました　%d貫の収入がありました", "実行した城の合計石高が、%dから%dになりました",
     "%s城の石高が、%dから%dになりました", "実行した城の石高に変化はありませんでした"},
    {"道普請を実行しました", "", "", ""},
};

// Eight rows fit under the heading: row i sits at 308 + 19·i, so row 7 is drawn at y 441.
enum : int16_t { HEAD_X = 490, HEAD_Y = 282, ROW_Y = 308, ROW_PITCH = 19, PROMPT_X = 16, PROMPT_Y = 540 };

int16_t Row_Y(int i) { return static_cast<int16_t>(ROW_Y + ROW_PITCH * i); }

// A cell in black, or red when `red`.
void Cell(const char* text, int16_t x, int16_t y, bool red)
{
    if (red) Text_DrawColor(text, x, y, 1, 255, 0, 0);
    else Text_DrawColor(text, x, y, 1, 0, 0, 0);
}

// Formats into a 128-byte buffer, with its size passed to Text_Format, and then draws it like
// Cell.
template <typename... A>
void CellF(int16_t x, int16_t y, bool red, const char* format, A... args)
{
    char text[128];
    Text_Format(text, sizeof text, format, args...);
    Cell(text, x, y, red);
}


void Prompt(const char* text) { Text_Draw(text, PROMPT_X, PROMPT_Y, 0); }

// Draws up to eight province names starting at `kuniTop`. The loop stops at the list's count or at
// CW_KUNI_MAX, whichever comes first. Example: kuniTop 5 and kuniCount 9 give rows 5 to 8, so four
// lines. Rows are red only when `marked` is set and the row carries a mark.
void Kuni_Rows(bool marked)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("国名", HEAD_X, HEAD_Y, 1);
    char name[128];
    for (int i = 0; i < 8 && w.kuniTop + i < w.kuniCount && w.kuniTop + i < CW_KUNI_MAX; ++i) {
        Kuni_Name_Get(name, static_cast<int8_t>(w.kuniList[w.kuniTop + i]));
        Cell(name, HEAD_X, Row_Y(i), marked && Marked(w.kuniTop + i));
    }
}

// The columns of one castle of castle list A for the command.
void Siro_Row(uint8_t id, int16_t c, int16_t y, bool red)
{
    // An invalid castle leaves its row blank, but the rows below it keep their positions.
    if (!Siro_IsValid(c)) return;
    const Siro& s = g_Siro[c];
    char name[128];
    Siro_Name_Get(name, c);
    Cell(name, HEAD_X, y, red);
    switch (id) {
    case SEIJI_HONJOU_IDOU:
        CellF(570, y, red, "%3d/%d", s.level, s.levelMax);
        CellF(640, y, red, "%5d", s.kokudaka);
        CellF(680, y, red, "%6d", s.joukamachi);
        // Here a mine below 1 shows a dash, while the 鉱山開発 column below shows 0 as a number and
        // dashes only below 0.
        if (s.kouzan < 1) Cell("　－ ", 740, y, red);
        else CellF(740, y, red, "%5d", s.kouzan);
        break;
    case SEIJI_KAIKON:
        CellF(574, y, red, "%5d", s.kokudaka);
        CellF(640, y, red, "%6d", s.kaikonYield);
        break;
    case SEIJI_RAKUICHI: CellF(586, y, red, "%5d/%d", s.joukamachi, s.joukamachiMax); break;
    case SEIJI_KOUZAN:
        if (s.kouzan < 0) Cell(" － ", 572, y, red);
        else CellF(572, y, red, "%d", s.kouzan);
        break;
    case SEIJI_CHIKKOU:
        // `name` is reused for the province, since the castle name has already been drawn.
        Kuni_Name_Get(name, static_cast<int8_t>(s.kuni));
        Cell(name, 560, y, red);
        if (s.minato < 0) Cell(" － ", 640, y, red);
        else CellF(640, y, red, "%3d", s.minato);
        break;
    case SEIJI_HEINOU:
        CellF(550, y, red, "%6d", s.kokudaka);
        CellF(632, y, red, "%3d", s.heinouBunri);
        break;
    case SEIJI_YASEN: CellF(580, y, red, "%d", s.joukamachi); break;
    // 棟別銭 and 道普請 land here, matching their 石高 headings.
    default: CellF(580, y, red, "%d", s.kokudaka); break;
    }
}

void Siro_Rows(uint8_t id, bool marked)
{
    const CommandWork& w = g_CommandWork;
    for (int i = 0; i < 8 && w.siroTop + i < w.siroCountA && w.siroTop + i < CW_SIRO_MAX; ++i) {
        const int32_t index = w.siroTop + i;
        Siro_Row(id, w.siroListA[index], Row_Y(i), marked && Marked(index));
    }
}

// 道普請's castle step has two stages. While choosing the acting castle (listSide 0), or the first
// castle of the route (resultWord 1 with screenFlag 0), it shows the normal castle list. After
// that, each row pairs the first castle with a candidate castle.
void Michibushin_Step1()
{
    const CommandWork& w = g_CommandWork;
    const uint8_t side = g_ListWidget.listSide;
    if (side == 0 || (w.resultWord == 1 && w.screenFlag == 0)) {
        Text_Draw(kTexts[SEIJI_MICHIBUSHIN].heading, HEAD_X, HEAD_Y, 1);
        Siro_Rows(SEIJI_MICHIBUSHIN, side != 0);
        Prompt(side == 0 ? "実行武将の所在城を選択して下さい" : "実行城（親）を選択して下さい");
        return;
    }
    Text_Draw("城名　　　城名", HEAD_X, HEAD_Y, 1);
    char first[128], name[128];
    // `targetChoice` is passed to Siro_Name_Get as a castle id and is drawn in the first column of
    // every row.
    Siro_Name_Get(first, w.targetChoice);
    for (int i = 0; i < 8 && w.siroTop + i < w.siroCountA && w.siroTop + i < CW_SIRO_MAX; ++i) {
        const int32_t index = w.siroTop + i;
        const bool red = Marked(index);
        Siro_Name_Get(name, w.siroListA[index]);
        Cell(first, HEAD_X, Row_Y(i), red);
        Cell(name, 560, Row_Y(i), red);
    }
    Prompt("どの城との道を普請するか、ルートを選択して下さい");
}

// Invalid generals are skipped with `continue`, so their row stays empty rather than the rows
// below moving up. The politics column is formatted from `gradeSeiji` through
// Busho_Ability_Format.
void Busho_Rows(bool marked)
{
    const CommandWork& w = g_CommandWork;
    Text_Draw("武将名　　　　　所在　　　政　　Lv", HEAD_X, HEAD_Y, 1);
    char text[128];
    for (int i = 0; i < 8 && w.bushoTop + i < w.bushoCountA && w.bushoTop + i < CW_BUSHO_MAX; ++i) {
        const int32_t index = w.bushoTop + i;
        const int16_t g = w.bushoListA[index];
        if (!Busho_IsValid(g)) continue;
        const bool red = marked && Marked(index);
        const int16_t y = Row_Y(i);
        Busho_FullName_Get(text, g);
        Cell(text, HEAD_X, y, red);
        Siro_Name_Get(text, Busho_Castle_Get(g));
        Cell(text, 600, y, red);
        Busho_Ability_Format(text, g, 3, static_cast<int8_t>(g_Busho[g].gradeSeiji));
        Cell(text, 674, y, red);
        CellF(714, y, red, "%2d", g_Busho[g].level);
    }
}

// Draws the first line at y 540 and the second line at y 556. For 道普請 the second line pairs the
// recorded `before` with the current link distance between the two recorded castles. Other
// commands choose none, several or one from `changed` and `castle`.
void Result_Lines(uint8_t id)
{
    const NaiseiResult& r = g_NaiseiResult;
    char line[256], a[128], b[128];
    // Only the two money commands format their first line, using `moneyGained`. The others draw it
    // as it stands.
    if (id == SEIJI_YASEN || id == SEIJI_MUNEBETSU) {
        Text_Format(line, sizeof line, kResults[id].first, r.moneyGained);
        Text_Draw(line, PROMPT_X, 540, 0);
    } else {
        Text_Draw(kResults[id].first, PROMPT_X, 540, 0);
    }
    if (id == SEIJI_HONJOU_IDOU) {
        Siro_Name_Get(a, g_ClanLists.gunbiRecordA);
        Siro_Name_Get(b, g_ClanLists.gunbiRecordB);
        Text_Format(line, sizeof line, "当家本城を%s城より%s城へ移しました", a, b);
    } else if (id == SEIJI_MICHIBUSHIN) {
        const int16_t pa = g_ClanLists.gunbiRecordA, pb = g_ClanLists.gunbiRecordB;
        Siro_Name_Get(a, pa);
        Siro_Name_Get(b, pb);
        Text_Format(line, sizeof line, "%s城と%s城間の疲労度が%2dから%2dになりました", a, b, r.before,
                    static_cast<int>(Siro_Link_Distance(pa, pb)));
    } else if (r.changed != 1) {
        Text_Format(line, sizeof line, "%s", kResults[id].none);
    } else if (r.castle == -1) {
        Text_Format(line, sizeof line, kResults[id].several, r.before, r.after);
    } else {
        Siro_Name_Get(a, r.castle);
        Text_Format(line, sizeof line, kResults[id].one, a, r.before, r.after);
    }
    Text_Draw(line, PROMPT_X, 556, 0);
}

}  // namespace

// Steps 0, 1 and 2 are the province, castle and general lists. Steps 3 and 4 are the two
// questions, 11 is the way choice, 16 is the whole-province list with marks, and 20 is the result.
// Any other step draws nothing.
void Naisei_Text_Draw(uint8_t id, uint8_t step)
{
    // Ids outside 1 to 9 return here, which keeps kTexts and kResults within their ten entries.
    if (id < 1 || id > 9) return;
    const uint8_t side = g_ListWidget.listSide;
    switch (step) {
    case 0:
        Kuni_Rows(false);
        Prompt(side == 0 ? "実行武将の所在国を選択して下さい" : kTexts[id].kuniPrompt);
        break;
    case 1:
        if (id == SEIJI_MICHIBUSHIN) {
            Michibushin_Step1();
            break;
        }
        Text_Draw(kTexts[id].heading, HEAD_X, HEAD_Y, 1);
        Siro_Rows(id, true);
        Prompt(side == 0 ? "実行武将の所在城を選択して下さい" : kTexts[id].siroPrompt);
        break;
    case 2:
        // Only 本城移動 shows marked generals in red.
        Busho_Rows(id == SEIJI_HONJOU_IDOU);
        Prompt("武将を選択して下さい");
        break;
    case 3: Text_Draw("本当に実行して宜しいですか？", 296, 276, 1); break;
    case 4: Text_Draw("実行して宜しいですか？", 296, 276, 1); break;
    case 11: Text_Draw("どちらに致しますか？", 334, 276, 1); break;
    case 16:
        Kuni_Rows(true);
        Prompt(kTexts[id].kuniPrompt);
        break;
    case 20: Result_Lines(id); break;
    default: break;
    }
}

// The CP figure comes from `targetChoice` and the money from the list widget's `amount`. Only at
// step 9 is the patron line added.
void Seiji_YorikiCost_Draw()
{
    const CommandWork& w = g_CommandWork;
    char text[128];
    Text_Format(text, sizeof text, "消費CP%3d 消費資金%7d", w.targetChoice, g_ListWidget.amount);
    Text_Draw(text, 106, 346, 2);
    if (w.step != 9) return;
    char name[128];
    // A row outside the list gives -1. That is the case after Jinji_Back sets `siroRowA` to -1 on
    // returning to the patron list. The list A entry is passed to Busho_FullName_Get as a general.
    const int16_t patron = w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX ? w.siroListA[w.siroRowA] : -1;
    Busho_FullName_Get(name, patron);
    Text_Format(text, sizeof text, "寄親名：%s", name);
    Text_Draw(text, 284, 346, 2);
}
