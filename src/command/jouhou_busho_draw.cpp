// The rows and bands of the general screens: the player's generals and the generals in one
// castle with the castle's own figures.
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/roster_upkeep.h"

namespace {

// Paints the rows and detail bands of two information screens: the player's generals and the
// generals of MapView `infoSiro`, each row with age, four abilities and level. Both painters walk
// at most 14 visible entries of CommandWork general list A, starting at `bushoTop`, through
// Rows_Each. Rows_Each gives each valid general, its list index and its screen y to a row lambda.
// Row colour depends on the mark flags and the wounded field, and on the castle screen also on
// whether the player's clan owns the castle. The loyalty letter and post word helpers at the end
// supply two of the band and row columns.
enum : int {
    ROWS = 14,
    ROW_Y = 310,
    ROW_HEIGHT = 18,
    FONT_PROMPT = 0,
    FONT_BAND = 1,
    FONT_ROW = 2,
};

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{127, 127, 127};

void Draw(const char* text, int32_t x, int32_t y, int8_t font, Rgb c)
{
    Text_DrawColor(text, static_cast<int16_t>(x), static_cast<int16_t>(y), font, c.r, c.g, c.b);
}

// Indexes at or past CW_MARKS count as unmarked, so the mark array is never read out of range.
bool Marked(int32_t row)
{
    return row < CW_MARKS && g_CommandWork.marks[row] == 1;
}

// Grades 0..5 give the full-width letters Ａ..Ｆ; any other value gives a dash.
const char* Grade_Letter_Get(uint8_t grade)
{
    static const char* const kLetters[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};
    if (grade < 6) return kLetters[grade];
    return "－";
}

// Shared heading of both screens at (490, 282); its columns line up with the x positions used by
// Figures_Draw and the row lambdas.
const char* const kHeading = "武将名　　　　　 地位　 齢　武　統　知　政　Lv";

// Age, the four abilities and the level of a row.
void Figures_Draw(int16_t busho, int32_t y, Rgb c)
{
    const Busho& b = g_Busho[busho];
    char text[NAME_HELPER_BUFFER];
    Text_Format(text, sizeof text, "%2d", static_cast<int>(Busho_Age_Get(b.number)));
    Draw(text, 634, y, FONT_ROW, c);
    const uint8_t grades[4] = {b.gradeBuyu, b.gradeTosotsu, b.gradeChibo, b.gradeSeiji};
    // The four abilities sit 24 px apart from 658, so at 658, 682, 706 and 730. The buffer is
    // zeroed before each one is formatted into it.
    for (uint8_t kind = 0; kind < 4; ++kind) {
        std::memset(text, 0, sizeof text);
        Busho_Ability_Format(text, busho, kind, static_cast<int8_t>(grades[kind]));
        Draw(text, 658 + 24 * kind, y, FONT_ROW, c);
    }
    Text_Format(text, sizeof text, "%2d", static_cast<int>(b.level));
    Draw(text, 756, y, FONT_ROW, c);
}

// Row i is drawn at 310 + 18 * i, so the fourth row (i = 3) is at 364. The walk ends at the first
// index below 0, at or past `bushoCountA`, or at or past CW_BUSHO_MAX. An entry holding an
// out-of-range general number is skipped, and its row stays empty.
template <typename RowFn>
void Rows_Each(RowFn row)
{
    const CommandWork& cw = g_CommandWork;
    for (int32_t i = 0; i < ROWS; ++i) {
        const int32_t index = cw.bushoTop + i;
        if (index < 0 || index >= cw.bushoCountA || index >= CW_BUSHO_MAX) break;
        const int16_t busho = cw.bushoListA[index];
        if (busho < 0 || busho >= BUSHO_COUNT) continue;
        row(busho, index, ROW_Y + ROW_HEIGHT * i);
    }
}

// x of a court title by its byte length; -1 for a length that is not drawn.
int32_t Kanshoku_X_Get(int32_t length)
{
    switch (length) {
    case 2: return 366;
    case 4: return 359;
    case 6: return 352;
    case 8: return 345;
    case 10: return 338;
    default: return -1;
    }
}

// Same 7 px steps as the court title, added to x 100: a 4-byte family name starts at 128. An
// unlisted length gives 0 and is still drawn, at 100.
int32_t Group_Offset_Get(int32_t length)
{
    switch (length) {
    case 2: return 35;
    case 4: return 28;
    case 6: return 21;
    case 8: return 14;
    case 10: return 7;
    default: return 0;
    }
}

// Band of the picked general at y 546 (headings) and 562 (values). Soldiers are capped at the
// maximum, so heishi 1200 with heishiMax 1000 shows "1000/1000".
void Busho_Band_Draw(int16_t busho)
{
    const Busho& b = g_Busho[busho];
    Text_Draw("所在城名　所属武将グループ  　兵士数　 鉄砲数 　 官職 　 忠誠", 16, 546, FONT_BAND);
    char text[NAME_HELPER_BUFFER];
    const int16_t at = Busho_Castle_Get(busho);
    if (at >= 0 && at < SIRO_COUNT) Siro_Name_Get(text, at);
    else std::strcpy(text, "－");
    Text_Draw(text, 16, 562, FONT_BAND);
    if (b.group >= 0 && b.group < GROUP_COUNT) BushoGroup_Name_Get(text, b.group);
    else std::strcpy(text, "－");
    Text_Draw(text, static_cast<int16_t>(100 + Group_Offset_Get(static_cast<int32_t>(std::strlen(text)))),
              562, FONT_BAND);
    const int heishi = b.heishi < b.heishiMax ? b.heishi : b.heishiMax;
    Text_Format(text, sizeof text, "%5d/%d", heishi, static_cast<int>(b.heishiMax));
    Text_Draw(text, 210, 562, FONT_BAND);
    Text_Format(text, sizeof text, "%3d", static_cast<int>(b.teppou));
    Text_Draw(text, 299, 562, FONT_BAND);
    if (b.kanshoku >= 0 && b.kanshoku < KANS_COUNT) Kans_Name_Get(text, b.kanshoku);
    else std::strcpy(text, "－");
    const int32_t x = Kanshoku_X_Get(static_cast<int32_t>(std::strlen(text)));
    if (x >= 0) Text_Draw(text, static_cast<int16_t>(x), 562, FONT_BAND);
    Text_Draw(Jouhou_ChuseiLetter_Get(busho), 422, 562, FONT_BAND);
}

}  // namespace

// An out-of-range general number also gives 0.
uint8_t Busho_ChuseiShown_Test(int16_t busho)
{
    if (busho < 0 || busho >= BUSHO_COUNT) return 0;
    const int16_t group = g_Busho[busho].group;
    if (group >= 0 && group < GROUP_COUNT && g_BushoGroup[group].kind == GROUPKIND_TOZAMA) return 0;
    if (Busho_AtGroupSiro_Test(busho)) return 0;
    return 1;
}

// The checks run in order: bad number, the player clan's head, then hidden loyalty, each giving a
// dash. A member of a GROUPKIND_FUDAI family shows the family's `chusei` passed through
// Grade_Desc_Get; anyone else shows his own `gradeChusei`.
const char* Jouhou_ChuseiLetter_Get(int16_t busho)
{
    if (busho < 0 || busho >= BUSHO_COUNT) return "－";
    const uint8_t player = g_AppState.playerClan;
    if (player < CLAN_COUNT && g_Daimyouke[player].toushu == busho) return "－";
    if (!Busho_ChuseiShown_Test(busho)) return "－";
    const Busho& b = g_Busho[busho];
    if (b.group < 0 || b.group >= GROUP_COUNT || g_BushoGroup[b.group].kind != GROUPKIND_FUDAI) {
        return Grade_Letter_Get(b.gradeChusei);
    }
    return Grade_Letter_Get(Grade_Desc_Get(g_BushoGroup[b.group].chusei));
}

// Posts 3 and 4 are split by the kind Busho_Shuju_Get returns for that post. An unlisted post or a
// bad number gives an empty string.
const char* Jouhou_PostWord_Get(int16_t busho)
{
    if (busho < 0 || busho >= BUSHO_COUNT) return "";
    switch (g_Busho[busho].post) {
    case 255: return "牢人";
    case 0: return "当主";
    case 1: return "世継";
    case 2: return "家老";
    case 3: {
        const uint8_t kind = Busho_Shuju_Get(3, busho);
        return kind == 0 ? "宿将" : kind == 4 ? "豪族" : "外様";
    }
    case 4: {
        const uint8_t kind = Busho_Shuju_Get(4, busho);
        return kind == 1 ? "外様" : kind == 2 ? "侍大将" : "寄騎";
    }
    default: return "";
    }
}

// Steps above 1 draw nothing. Step 0 ends with the prompt, and step 1 adds the band of the row at
// `bushoRow`.
void Jouhou_BushoList_Draw(uint8_t step)
{
    if (step > 1) return;
    Text_Draw(kHeading, 490, 282, FONT_ROW);
    Rows_Each([](int16_t busho, int32_t index, int32_t y) {
        const Busho& b = g_Busho[busho];
        const bool marked = Marked(index);
        const bool wounded = b.ryouyou != 0;
        // Red for a marked row wins over grey for a wounded one. A wounded general gets a red 負傷
        // in place of his post.
        const Rgb c = marked ? kRed : wounded ? kGrey : kBlack;
        char text[NAME_HELPER_BUFFER];
        Busho_FullName_Get(text, busho);
        Draw(text, 490, y, FONT_ROW, c);
        if (wounded) Draw("負傷", 592, y, FONT_ROW, kRed);
        else Draw(Jouhou_PostWord_Get(busho), 592, y, FONT_ROW, marked ? kRed : kBlack);
        Figures_Draw(busho, y, c);
    });
    if (step == 0) {
        Text_Draw("情報を確認したい武将を選択して下さい", 16, 540, FONT_PROMPT);
        return;
    }
    const CommandWork& cw = g_CommandWork;
    // `bushoRow` must lie inside both the list count and the list array before it is read.
    if (cw.bushoRow < 0 || cw.bushoRow >= cw.bushoCountA || cw.bushoRow >= CW_BUSHO_MAX) return;
    const int16_t busho = cw.bushoListA[cw.bushoRow];
    if (busho >= 0 && busho < BUSHO_COUNT) Busho_Band_Draw(busho);
}

// Only step 0 paints. At a castle the player's clan owns, wounded rows are grey and show their
// figures. At any other castle, the figure columns are dashes and only the mark sets the colour.
void Jouhou_SiroBusho_Draw(uint8_t step)
{
    if (step != 0) return;
    const int16_t siro = g_MapView.infoSiro;
    if (siro < 0 || siro >= SIRO_COUNT) return;
    const Siro& s = g_Siro[siro];
    const bool own = static_cast<uint8_t>(s.ownerClan) == g_AppState.playerClan;
    Text_Draw(kHeading, 490, 282, FONT_ROW);
    Rows_Each([own](int16_t busho, int32_t index, int32_t y) {
        const Busho& b = g_Busho[busho];
        const bool wounded = b.ryouyou != 0;
        char text[NAME_HELPER_BUFFER];
        Busho_FullName_Get(text, busho);
        if (own) {
            const Rgb c = wounded ? kGrey : kBlack;
            Draw(text, 490, y, FONT_ROW, c);
            if (wounded) Draw("負傷", 592, y, FONT_ROW, kRed);
            else Draw(Jouhou_PostWord_Get(busho), 592, y, FONT_ROW, kBlack);
            Figures_Draw(busho, y, c);
        } else {
            const Rgb c = Marked(index) ? kRed : kBlack;
            Draw(text, 490, y, FONT_ROW, c);
            Draw(Jouhou_PostWord_Get(busho), 592, y, FONT_ROW, c);
            static const int16_t kDashX[] = {634, 656, 682, 706, 730, 756};
            for (int16_t x : kDashX) Draw("－", x, y, FONT_ROW, c);
        }
    });

    const char* const kTail = "城主　　　　　　 農兵数   　石高　 Ｌｖ  軍船数 安宅船数 鉄甲船数";
    // Twice the helper size, because the heading joins the holder word to the long tail.
    char text[NAME_HELPER_BUFFER * 2];
    const uint8_t clan = static_cast<uint8_t>(s.ownerClan);
    const bool byGroup = s.ownerGroup >= 0 && s.ownerGroup < GROUP_COUNT;
    // The holder word follows the owner clan: a clan other than 255 gives the clan word. With no
    // clan, a valid `ownerGroup` gives the family word, otherwise the power word. The name below
    // is drawn only for clans under CLAN_COUNT.
    const char* holderHead = clan != 255 ? "支配大名家 " : byGroup ? "支配一族   " : "支配勢力   ";
    Text_Format(text, sizeof text, "%s%s", holderHead, kTail);
    Text_Draw(text, 16, 554, FONT_ROW);

    if (clan < CLAN_COUNT) Daimyouke_Name_Get(text, static_cast<int8_t>(clan));
    else if (byGroup) BushoGroup_Name_Get(text, s.ownerGroup);
    else std::strcpy(text, "－");
    Text_Draw(text, 16, 570, FONT_ROW);
    if (s.lord >= 0 && s.lord < BUSHO_COUNT) Busho_FullName_Get(text, s.lord);
    else std::strcpy(text, "－");
    Text_Draw(text, 82, 570, FONT_ROW);
    // The player's own castle shows `nouheiSeenNarrow`; any other shows `nouheiSeenWide`.
    Text_Format(text, sizeof text, "%5d",
                static_cast<int>(own ? s.nouheiSeenNarrow : s.nouheiSeenWide));
    Text_Draw(text, 184, 570, FONT_ROW);
    Text_Format(text, sizeof text, "%5d石", static_cast<int>(s.kokudaka));
    Text_Draw(text, 242, 570, FONT_ROW);
    Text_Format(text, sizeof text, "%2d/%2d", static_cast<int>(s.level), static_cast<int>(s.levelMax));
    Text_Draw(text, 290, 570, FONT_ROW);
    const int16_t ships[3] = {s.gunsen, s.atakebune, s.tekkousen};
    const int16_t shipX[3] = {338, 386, 438};
    // Ship counts are shown only for the player's own castle with `minato` of 0 or more; otherwise
    // each of the three columns shows "---".
    for (int i = 0; i < 3; ++i) {
        if (s.minato >= 0 && own) Text_Format(text, sizeof text, "%3d", static_cast<int>(ships[i]));
        else std::strcpy(text, "---");
        Text_Draw(text, shipX[i], 570, FONT_ROW);
    }
}
