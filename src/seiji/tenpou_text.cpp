// The texts of the 転封 screens: the kept castles on the left with the residence marks, the
// provinces on offer or the offered castles on the right in the colours of the selection and
// of the border with the kept castles, the totals and the cost line, the residence notice and
// the questions.
#include <cstring>

#include "command/command_work.h"
#include "gaikou/gaikou_internal.h"
#include "seiji/naisei.h"
#include "seiji/seiji_steps.h"
#include "seiji/tenpou.h"
#include "seiji/seiji_list_text.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

namespace {

using namespace seiji_text;


// Screen layout: the header row sits at y 123, and list rows start at y 147 with 15 pixels between
// them. Nine rows are visible, so the last row (r = 8) lands at 147 + 120 = 267, above the totals
// at y 296.
enum : int16_t { HEAD_Y = 123, ROW_Y = 147, ROW_PITCH = 15, ROWS = 9 };

int16_t Row_Y(int r) { return static_cast<int16_t>(ROW_Y + ROW_PITCH * r); }



// The summed 石高 of castle list A (side 0) or B (side 1), scrolled-out rows included.
int32_t Sum_Of(uint8_t side)
{
    const CommandWork& w = g_CommandWork;
    const int16_t count = side == 0 ? w.siroCountA : w.siroCountB;
    int32_t sum = 0;
    // The count is clipped to CW_SIRO_MAX so that an oversized count cannot read past the list. A
    // zero or negative count gives a sum of 0.
    for (int32_t i = 0; i < count && i < CW_SIRO_MAX; ++i) sum += Siro_Kokudaka_Get(side == 0 ? w.siroListA[i] : w.siroListB[i]);
    return sum;
}

uint8_t Player() { return g_AppState.playerClan; }

// The head's side in the province: as the exchange now stands once the lists were used, else
// the head's direct castles as they are.
int32_t Kuni_Count(uint8_t k)
{
    // The flag lives in bushoListB at slot TENPOU_LISTS_TOUCHED, and only the value 1 selects the
    // exchange figures. Kuni_Sum makes the same choice, so a row's count and sum always come from
    // the same source.
    if (g_CommandWork.bushoListB[TENPOU_LISTS_TOUCHED] == 1) return Jinji_TenpouKuniCount_Get(Player(), k);
    return Chokuzoku_SiroCount_Get(Player(), k);
}

int32_t Kuni_Sum(uint8_t k)
{
    if (g_CommandWork.bushoListB[TENPOU_LISTS_TOUCHED] == 1) return Jinji_TenpouKuniKokudaka_Get(Player(), k);
    return Chokuzoku_Kokudaka_Sum(Player(), k);
}

// The left list; `colourOf` gives the colour of row r.
template <typename F>
void Kept_Draw(Colour header, F colourOf)
{
    const CommandWork& w = g_CommandWork;
    Put("居城    城名      国名　   現在石高", 144, HEAD_Y, 2, header);
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        // Rows start at the scroll position listTop4. colourOf receives this list index, not the
        // screen row.
        const int32_t index = w.listTop4 + r;
        if (index >= w.siroCountB || index >= CW_SIRO_MAX) break;
        const int16_t c = w.siroListB[index];
        // An invalid castle leaves its screen row blank but still uses up the row.
        if (!Siro_IsValid(c)) continue;
        const Colour colour = colourOf(index);
        const int16_t y = Row_Y(r);
        // The mark is drawn for the castle held in resultWord and for the one in targetChoice, so
        // two rows can carry it.
        if (c == w.resultWord || c == w.targetChoice) Put("居", 152, y, 2, colour);
        Siro_Name_Get(name, c);
        Put(name, 192, y, 2, colour);
        Kuni_Name_Get(name, static_cast<int8_t>(g_Siro[c].kuni));
        Put(name, 252, y, 2, colour);
        PutF(312, y, 2, colour, "%6d石", Siro_Kokudaka_Get(c));
    }
}

void Totals(int32_t right)
{
    const CommandWork& w = g_CommandWork;
    // The right-hand total is passed in by the step. The left-hand total is always the sum of
    // castle list B.
    PutF(480, 296, 2, kBlack, "合計石高%12d石", right);
    PutF(234, 296, 2, kBlack, "合計石高%12d石", Sum_Of(1));
    PutF(234, 318, 2, kBlack, "転封前　%12d石", Jinji_TenpouBefore_Get(Seiji_ChosenBusho_Get()));
    // Both figures are read as last written into cpCost and the list widget's amount; nothing here
    // computes them.
    PutF(480, 318, 2, kBlack, "消費CP%2d　消費資金%5d", w.cpCost, g_ListWidget.amount);
}

void Kuni_Step()
{
    const CommandWork& w = g_CommandWork;
    const int16_t g = Seiji_ChosenBusho_Get();
    // On the province step the kept list is only shown, so its header and every row are grey.
    Kept_Draw(kGrey, [](int32_t) { return kGrey; });
    Put("国名 直属城の数 直属城の現在石高の合計", 430, HEAD_Y, 2, kBlack);
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        const int32_t index = w.kuniTop + r;
        if (index >= w.kuniCount || index >= CW_KUNI_MAX) break;
        const uint8_t k = w.kuniList[index];
        // Provinces that pass the border test for the chosen general are drawn blue; all others
        // are black.
        const Colour colour = Jinji_TenpouKuniBorder_Test(k, g) ? kBlue : kBlack;
        const int16_t y = Row_Y(r);
        Kuni_Name_Get(name, static_cast<int8_t>(k));
        Put(name, 430, y, 2, colour);
        PutF(472, y, 2, colour, "%3d城", Kuni_Count(k));
        PutF(512, y, 2, colour, "%12d石", Kuni_Sum(k));
    }
    int32_t total = 0;
    // The total covers every province in the list, including rows scrolled out of view, and uses
    // the same source as the Kuni_Sum column.
    for (int32_t i = 0; i < w.kuniCount && i < CW_KUNI_MAX; ++i) total += Kuni_Sum(w.kuniList[i]);
    Totals(total);
    Text_Draw("どの国にしますか？", 16, 540, 0);
}

void Lists_Step()
{
    const CommandWork& w = g_CommandWork;
    const uint8_t side = g_ListWidget.listSide;
    // listSide 0 makes the left list active, 1 the right list, and 255 neither. With 255 both
    // headers and lists are black.
    Kept_Draw(side == 0 || side == 255 ? kBlack : kGrey, [side](int32_t index) {
        // On the active left side, marked rows turn red.
        if (side == 0) return Marked(index) ? kRed : kBlack;
        return side == 255 ? kBlack : kGrey;
    });
    Put("城名　　　　国名　　現在石高", 430, HEAD_Y, 2, side == 1 || side == 255 ? kBlack : kGrey);
    char name[128];
    for (int r = 0; r < ROWS; ++r) {
        const int32_t index = w.siroTop + r;
        if (index >= w.siroCountA || index >= CW_SIRO_MAX) break;
        const int16_t c = w.siroListA[index];
        if (!Siro_IsValid(c)) continue;
        const bool border = Jinji_TenpouBorder_Test(c) == 1;
        Colour colour = kGrey;
        // On the active right side, red comes from the mark and blue from the border test. A
        // marked border castle is (255,0,255), a marked castle alone is red, a border castle alone
        // is blue, and any other castle is black.
        if (side == 1) colour = Colour{static_cast<uint8_t>(Marked(index) ? 255 : 0), 0, static_cast<uint8_t>(border ? 255 : 0)};
        else if (side == 255) colour = border ? kBlue : kBlack;
        const int16_t y = Row_Y(r);
        Siro_Name_Get(name, c);
        Put(name, 430, y, 2, colour);
        Kuni_Name_Get(name, static_cast<int8_t>(g_Siro[c].kuni));
        Put(name, 502, y, 2, colour);
        PutF(512, y, 2, colour, "%12d石", Siro_Kokudaka_Get(c));
    }
    // The right-hand total is the sum of castle list A.
    Totals(Sum_Of(0));
}

void Notice()
{
    const CommandWork& w = g_CommandWork;
    const int16_t g = Seiji_ChosenBusho_Get();
    // The buffers are nine bytes and zero-filled, so an 8-byte name copied in keeps a terminator.
    // An invalid general leaves both names empty.
    char family[9] = {};
    char given[9] = {};
    if (Busho_IsValid(g)) {
        std::memcpy(family, g_Busho[g].familyName, 8);
        std::memcpy(given, g_Busho[g].givenName, 8);
    }
    char castle[128] = {};
    // An invalid target castle leaves the castle name empty, and the sentence is still drawn.
    if (Siro_IsValid(w.targetChoice)) Siro_Name_Get(castle, w.targetChoice);
    char text[128];
    Text_Format(text, sizeof text, "%s %sの居城を%s城に移動させました", family, given, castle);
    Text_Draw(text, 16, 540, 0);
}

}  // namespace

void Jinji_TenpouText_Draw(uint8_t step)
{
    // Steps not listed draw no text. Step 15 repeats step 14's question and adds the bottom-line
    // prompt.
    switch (step) {
    case 3: Text_Draw("転封を行いますか？", 340, 276, 1); break;
    case 5: Kuni_Step(); break;
    case 12: Lists_Step(); break;
    case 13: Notice(); break;
    case 14: Text_Draw("武将を再度選択しますか？", 320, 276, 1); break;
    case 15:
        Text_Draw("武将を再度選択しますか？", 320, 276, 1);
        Text_Draw("転封を続けますか？", 16, 540, 0);
        break;
    default: break;
    }
}
