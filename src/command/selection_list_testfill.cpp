// Developer fillers that put random provinces, castles or generals into the command lists to
// try a screen without a command's candidate rules. No screen calls them.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/sorted_lists.h"

namespace {

// The draw keeps general FILL_FIRST and picks up to FILL_PICKS others below FILL_BELOW, each at
// least FILL_MIN_AGE years old. Only FILL_GENERALS entries are written out.
enum : int {
    FILL_GENERALS = 12,
    FILL_PICKS = 9,
    FILL_BELOW = 160,
    FILL_MIN_AGE = 19,
    FILL_FIRST = 65,
    FILL_TRIES = 1000,   // the draw gives up rather than spin when too few generals qualify
};

// The thumb table with count - 6 rows of travel, then bar A.
void TestList_Bar_Fit(int32_t count)
{
    if (count > 8) {
        // This differs from List_Bar_Fit by using count - 6: for example, 10 entries give step 122
        // / 4 = 30.
        const int32_t step = 122 / (count - 6);
        const int32_t rows = std::min<int32_t>(count, LISTWIDGET_ROWS);
        for (int32_t i = 0; i < rows; ++i) g_ListWidget.thumbPos[i] = static_cast<int16_t>(320 + i * step);
    }
    ListWidget_Setup(LISTKIND_SELECT, static_cast<int16_t>(count), 122);
}

}  // namespace

void CommandWork_TestBushoList_Fill()
{
    int16_t list[CW_BUSHO_MAX];
    std::fill(list, list + CW_BUSHO_MAX, int16_t{-1});
    list[0] = FILL_FIRST;
    int32_t n = 1;
    // Picks are distinct because each draw is checked against the generals picked so far. After
    // FILL_TRIES draws the list may hold fewer than FILL_PICKS + 1 generals.
    for (int tries = 0; n < FILL_PICKS + 1 && tries < FILL_TRIES; ++tries) {
        const int16_t b = static_cast<int16_t>(Rand_Mod(FILL_BELOW));
        if (Busho_Age_Get(b) < FILL_MIN_AGE || std::find(list, list + n, b) != list + n) continue;
        list[n++] = b;
    }
    // Each picked general, FILL_FIRST included, is given a random march target among all castles.
    for (int32_t i = 0; i < n; ++i) g_Busho[list[i]].marchTarget = static_cast<int16_t>(Rand_Mod(SIRO_COUNT));
    const std::span<int16_t> span(list, CW_BUSHO_MAX);
    Busho_List_SortByYorikiSeiji(span);
    // After sorting, FILL_FIRST is removed, a gap is opened at index 0, and FILL_FIRST is
    // appended, all within the first FILL_GENERALS entries.
    List_S16_Remove(span, FILL_FIRST, FILL_GENERALS);
    List_S16_InsertGap(span, 0, FILL_GENERALS);
    List_S16_Append(span, FILL_FIRST, FILL_GENERALS);
    std::memcpy(g_CommandWork.bushoListA, list, FILL_GENERALS * sizeof(int16_t));
    // The count is the number drawn, n, which is at most FILL_PICKS + 1.
    g_CommandWork.bushoCountA = static_cast<int16_t>(n);
    g_CommandWork.bushoTop = 0;
    g_CommandWork.step = 2;
    TestList_Bar_Fit(n);
}

void CommandWork_TestSiroList_Fill()
{
    int16_t list[CW_SIRO_MAX];
    // Castles are drawn independently, so repeats can occur. The count is always the full
    // CW_SIRO_MAX.
    for (int16_t& siro : list) siro = static_cast<int16_t>(Rand_Mod(SIRO_COUNT));
    Siro_List_SortByCommand(g_AppState.subStep, std::span<int16_t>(list, CW_SIRO_MAX));
    std::memcpy(g_CommandWork.siroListA, list, sizeof list);
    g_CommandWork.siroCountA = CW_SIRO_MAX;
    g_CommandWork.siroTop = 0;
    g_CommandWork.step = 1;
    TestList_Bar_Fit(CW_SIRO_MAX);
}

void CommandWork_TestKuniList_Fill()
{
    std::memset(g_CommandWork.kuniList, 255, sizeof g_CommandWork.kuniList);
    // Three provinces are drawn and may repeat. They are not sorted, unlike in
    // CommandWork_KuniList_Set.
    for (int i = 0; i < 3; ++i) g_CommandWork.kuniList[i] = static_cast<uint8_t>(Rand_Mod(KUNI_COUNT));
    g_CommandWork.kuniCount = 3;
    g_CommandWork.kuniTop = 0;
    g_CommandWork.step = 0;
    ListWidget_Setup(LISTKIND_SELECT, 3, 122);
}
