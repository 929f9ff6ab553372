// The list window of the update phase's choices: frame, scroll bar, rows, OK button, mouse
// and the step back with the right button; and the castle-gift lists of the shogun's house.
#include "events/events_list.h"

#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "events/events.h"
#include "events/events_kans.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_thumb.h"
#include "tables/siro_list.h"

namespace {

constexpr uint8_t kSurface = 3;
// The scroll track's pixel range. The thumb is clamped inside it while dragged.
constexpr int32_t kTrackTop = 320;
constexpr int32_t kTrackBottom = 440;
// The number of visible rows. Anything longer gets a thumb and arrow scrolling.
constexpr int32_t kRows = 8;

// The list a step shows: its count, first visible row and chosen-row field.
struct StepList {
    int32_t count;
    int32_t top;
    uint8_t thumbList;  // ListThumb_Place selector
};

// Steps 0, 3 and 4 all read the province list fields, so the rank rows and title rows of the title
// grant come from those same fields.
StepList StepList_Get(uint8_t step)
{
    const CommandWork& cw = g_CommandWork;
    switch (step) {
    case 1: return {std::clamp<int32_t>(cw.siroCountA, 0, CW_SIRO_MAX), cw.siroTop, 2};
    case 2: return {std::clamp<int32_t>(cw.bushoCountA, 0, CW_BUSHO_MAX), cw.bushoTop, 0};
    default: return {std::min<int32_t>(cw.kuniCount, CW_KUNI_MAX), cw.kuniTop, 1};
    }
}

void StepTop_Set(uint8_t step, int32_t top)
{
    CommandWork& cw = g_CommandWork;
    switch (step) {
    case 1: cw.siroTop = static_cast<int16_t>(top); break;
    case 2: cw.bushoTop = static_cast<int16_t>(top); break;
    default: cw.kuniTop = static_cast<uint8_t>(top); break;
    }
}

// The values are narrowed to each field's type, and steps 0, 3 and 4 share choiceByte.
void StepChoice_Set(uint8_t step, int32_t row)
{
    CommandWork& cw = g_CommandWork;
    switch (step) {
    case 1: cw.siroRowA = static_cast<int16_t>(row); break;
    case 2: cw.bushoRow = static_cast<int16_t>(row); break;
    default: cw.choiceByte = static_cast<uint8_t>(row); break;
    }
}

// The entry at a row of the step's list; -1 outside it.
int32_t StepEntry_Get(uint8_t step, int32_t row)
{
    const StepList l = StepList_Get(step);
    // A row of -1, as when nothing is pressed, also returns -1.
    if (row < 0 || row >= l.count) return -1;
    const CommandWork& cw = g_CommandWork;
    switch (step) {
    case 1: return cw.siroListA[row];
    case 2: return cw.bushoListA[row];
    default: return cw.kuniList[row];
    }
}

bool In(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Edges are inclusive.
    return x >= left && x <= right && y >= top && y <= bottom;
}
bool InUp(int32_t x, int32_t y) { return In(x, y, 776, 304, 792, 320); }
bool InDown(int32_t x, int32_t y) { return In(x, y, 776, 440, 792, 456); }
bool InOk(int32_t x, int32_t y) { return In(x, y, 720, 480, 784, 512); }

int32_t RowsBottom(uint8_t step)
{
    const StepList l = StepList_Get(step);
    // For example, 3 rows end at 364. A full page ends at 459, which equals 307 + 19 x 8.
    return l.count < kRows ? 307 + 19 * l.count : 459;
}

// Moves the first visible row by one and places the thumb after it.
void Arrow_Scroll(uint8_t step, int32_t delta)
{
    ListWidget& w = g_ListWidget;
    const StepList l = StepList_Get(step);
    // The top is set without a range check. EventList_Scroll_Update only calls here while the new
    // top stays within 0 to count - 8.
    StepTop_Set(step, l.top + delta);
    ListThumb_Place(l.thumbList, static_cast<int16_t>(kTrackTop));
    w.thumbRectA.top = static_cast<int32_t>(w.thumbTopA);
    w.thumbRectA.bottom = static_cast<int32_t>(w.thumbBottomA);
}

void Arrow_Repeat(uint8_t& counter, uint8_t step, int32_t delta)
{
    // The counter cycles 1, 3, 5, 7, 1 and scrolls on 1 and 5, so a held arrow moves one row every
    // second frame. Since a press sets it to 1, the first frame moves at once.
    if (counter == 1 || counter == 5) Arrow_Scroll(step, delta);
    counter = static_cast<uint8_t>(counter + 2);
    if (counter > 7) counter = 1;
}

void Thumb_Drag(uint8_t step)
{
    ListWidget& w = g_ListWidget;
    const StepList l = StepList_Get(step);
    const double per = w.rowPixelsA;
    if (l.count <= kRows || per <= 0.0) return;
    const int32_t h = w.thumbRectA.bottom - w.thumbRectA.top;
    // The thumb is centred on the mouse and then pushed back inside the track, keeping its height.
    int32_t top = g_MouseState.y - h / 2;
    int32_t bottom = top + h;
    if (top < kTrackTop) {
        top = kTrackTop;
        bottom = kTrackTop + h;
    } else if (bottom > kTrackBottom) {
        bottom = kTrackBottom;
        top = kTrackBottom - h;
    }
    int32_t row = 0;
    for (int32_t i = 0; i < l.count; ++i) {
        // This finds the last row whose track position lies above the thumb's top plus one row.
        // For example, with 10 pixels per row and a top of 345, 320 + 10i < 355 gives row 3.
        if (kTrackTop + i * per < top + per) row = i;
    }
    // Touching either end of the track snaps to the first or last page.
    if (top == kTrackTop) row = 0;
    if (bottom == kTrackBottom) row = l.count - kRows;
    row = std::clamp<int32_t>(row, 0, l.count - kRows);
    StepTop_Set(step, row);
    const double length = w.thumbBottomA - w.thumbTopA;
    // The stored thumb is snapped to the row's position, while the drawn rect follows the mouse
    // exactly.
    w.thumbTopA = kTrackTop + row * per;
    w.thumbBottomA = w.thumbTopA + length;
    w.thumbRectA.top = top;
    w.thumbRectA.bottom = bottom;
}

void Rows_Clear()
{
    g_EventDialogState.pressedRow = -1;
    g_EventDialogState.chosenRow = -1;
}

// Mode 0 is the castle gift, which has only two steps, and mode 1 is the five-step title grant.
// Rows and columns are indexed by mode and step.
const char* const kPrompts[2][5] = {
    {"足利将軍家に、差し上げる城の所在国を選択して下さい", "足利将軍家に、差し上げる城を選択して下さい", "", "", ""},
    {"官職を授ける武将の所在国を選択して下さい", "官職を授ける武将の所在城を選択して下さい", "官職を授ける武将を選択して下さい",
     "授ける官職の位を選択して下さい", "どの官職を授けますか？"},
};
const char* const kHeaders[5] = {"国名", "城名　　　　 石高", "武将名　　　　　　 齢 武 統 知 政 Lv 官職",
                                  "位階相当レベル", "官職名"};

}  // namespace

void EventList_Scroll_Update(uint8_t step)
{
    ListWidget& w = g_ListWidget;
    const StepList l = StepList_Get(step);
    if (w.thumbHeldA == 1) Thumb_Drag(step);
    // The top is read again after the drag, which may have moved it.
    if (w.upPressedA != 0 && StepList_Get(step).top > 0) Arrow_Repeat(w.upPressedA, step, -1);
    if (w.downPressedA != 0 && StepList_Get(step).top < l.count - kRows) Arrow_Repeat(w.downPressedA, step, +1);
}

uint8_t EventList_Frame_Draw(uint8_t step, uint8_t withOk)
{
    EventDialogState& d = g_EventDialogState;
    const ListWidget& w = g_ListWidget;
    // The step is recorded so that the mouse handlers, which receive no step, read the right list.
    d.listStep = step;
    // Scrolling is applied before drawing, so this frame already shows the new thumb.
    EventList_Scroll_Update(step);
    Sprite_Blit(480, 272, kSurface, 128, 0, 448, 192, 0);
    Sprite_Blit(480, 272, kSurface, 0, 0, 8, 192, 0);
    if (StepList_Get(step).count > kRows) {
        const ListRect& t = w.thumbRectA;
        const ListRect& s = w.thumbSourceA;
        Sprite_BlitStretch(t.left, t.top, t.right, t.bottom, kSurface, s.left, s.top, s.right, s.bottom, 0);
        Sprite_Blit(t.left, t.top, kSurface, 456, 136, 472, 137, 0);
        Sprite_Blit(t.left, t.bottom - 1, kSurface, 456, 158, 472, 159, 0);
    }
    if (w.upPressedA) {
        Sprite_Blit(778, 304, kSurface, 458, 176, 472, 190, 0);
    } else {
        Sprite_Blit(778, 304, kSurface, 458, 160, 472, 176, 0);
    }
    if (w.downPressedA) {
        Sprite_Blit(778, 440, kSurface, 474, 176, 488, 190, 0);
    } else {
        Sprite_Blit(778, 440, kSurface, 474, 160, 488, 176, 0);
    }
    if (withOk) {
        Sprite_Blit(480, 464, kSurface, 0, 296, 320, 360, 0);
        Sprite_Blit(798, 464, kSurface, 317, 296, 319, 360, 0);
        Sprite_Blit(720, 480, kSurface, 320, 265, 384, 297, 0);
    }
    // Returns 0 while no row is chosen, 1 once a row is chosen on a list without OK, and otherwise
    // 1 only after the OK release sets answer.
    if (d.chosenRow == -1) return 0;
    if (!withOk) return 1;
    if (w.okPressed) {
        Sprite_Blit(720, 480, kSurface, 384, 297, 450, 329, 1);
    } else {
        Sprite_Blit(720, 480, kSurface, 320, 297, 384, 329, 1);
    }
    return d.answer == 1 ? 1 : 0;
}

void EventList_Rows_Draw(uint8_t step, uint8_t mode)
{
    EventDialogState& d = g_EventDialogState;
    // Steps past 4 or modes past 1 would index beyond the header and prompt tables, so nothing is
    // drawn.
    if (step > 4 || mode > 1) return;
    const int8_t font = step == 2 ? 2 : 1;
    Text_DrawColor(kHeaders[step], 490, 282, font, 0, 0, 0);
    if (step == 3) Text_DrawColor("献金額", 627, 282, font, 0, 0, 0);
    const StepList l = StepList_Get(step);
    const int32_t pressed = StepEntry_Get(step, d.pressedRow);
    char text[64];
    for (int32_t i = 0; i < kRows; ++i) {
        const int32_t row = l.top + i;
        if (row < 0 || row >= l.count) break;
        const int32_t entry = StepEntry_Get(step, row);
        // The pressed row is matched by entry value rather than position, so an entry still shows
        // red after scrolling.
        const uint8_t red = (pressed != -1 && entry == pressed) ? 255 : 0;
        const int16_t y = static_cast<int16_t>(308 + 19 * i);
        switch (step) {
        case 0:
            Text_DrawColor(Entity_Name_Get(NAMEKIND_KUNI, static_cast<int16_t>(entry)), 490, y, font, red, 0, 0);
            break;
        case 1:
            Text_Format(text, sizeof text, "%s城", Entity_Name_Get(NAMEKIND_SIRO, static_cast<int16_t>(entry)));
            Text_DrawColor(text, 490, y, font, red, 0, 0);
            if (Siro_IsValid(entry)) {
                Text_Format(text, sizeof text, "%6d", static_cast<int>(g_Siro[entry].kokudaka));
                Text_DrawColor(text, 570, y, font, red, 0, 0);
            }
            break;
        case 2: {
            if (!Busho_IsValid(entry)) break;
            const int16_t b = static_cast<int16_t>(entry);
            const Busho& g = g_Busho[b];
            Text_DrawColor(Entity_Name_Get(NAMEKIND_BUSHO, b), 490, y, font, red, 0, 0);
            Text_Format(text, sizeof text, "%2d", static_cast<int>(Busho_Age_Get(b)));
            Text_DrawColor(text, 604, y, font, red, 0, 0);
            const uint8_t grades[4] = {g.gradeBuyu, g.gradeTosotsu, g.gradeChibo, g.gradeSeiji};
            for (uint8_t a = 0; a < 4; ++a) {
                text[0] = '\0';
                Busho_Ability_Format(text, b, a, static_cast<int8_t>(grades[a]));
                Text_DrawColor(text, static_cast<int16_t>(622 + 18 * a), y, font, red, 0, 0);
            }
            Text_Format(text, sizeof text, "%2d", static_cast<int>(g.level));
            Text_DrawColor(text, 694, y, font, red, 0, 0);
            if (g.kanshoku >= 0 && g.kanshoku < KANSHOKU_NAME_COUNT) {
                Text_DrawColor(Entity_Name_Get(NAMEKIND_KANSHOKU, g.kanshoku), 712, y, font, red, 0, 0);
            } else {
                Text_DrawColor(" － ", 712, y, font, red, 0, 0);
            }
            break;
        }
        case 3: {
            const char* name = KansRank_Name_Get(static_cast<uint8_t>(entry));
            Text_DrawColor(name != nullptr ? name : "", 490, y, font, red, 0, 0);
            // Levels outside the grantable ones show an empty rank and a donation of 0.
            Text_Format(text, sizeof text, "%4ld", static_cast<long>(KansDonation_Get(static_cast<uint8_t>(entry))));
            Text_DrawColor(text, 635, y, font, red, 0, 0);
            break;
        }
        default:
            Text_DrawColor(Entity_Name_Get(NAMEKIND_KANSHOKU, static_cast<int16_t>(entry)), 490, y, font, red, 0, 0);
            break;
        }
    }
    Text_Format(d.listPrompt, sizeof d.listPrompt, "%s", kPrompts[mode][step]);
    StatusLine_Text_Draw(d.listPrompt);
}

int16_t EventList_LeftDown(int16_t x, int16_t y)
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    d.upLeft = d.downLeft = d.yesLeft = 0;
    const ListRect& t = w.thumbRectA;
    // An empty thumb rect, as when the list fits without scrolling, cannot be grabbed.
    if (t.right > t.left && In(x, y, t.left, t.top, t.right, t.bottom)) {
        w.thumbHeldA = 1;
    } else if (InUp(x, y)) {
        w.upPressedA = 1;
    } else if (InDown(x, y)) {
        w.downPressedA = 1;
    }
    const uint8_t step = d.listStep;
    const StepList l = StepList_Get(step);
    // The row area ends at the last filled row, so a click below a short list picks nothing.
    if (In(x, y, 485, 307, 750, RowsBottom(step))) {
        int32_t line = 0;
        while (line < kRows - 1 && y > 326 + 19 * line) ++line;
        d.pressedLine = static_cast<uint8_t>(line);
        const int32_t row = l.top + line;
        StepChoice_Set(step, row);
        return static_cast<int16_t>(row);
    }
    // OK can be pressed only once a row is chosen.
    if (InOk(x, y) && d.chosenRow != -1) {
        w.okPressed = 1;
        d.okPending = 1;
    }
    if (d.pressedRow != -1) return d.pressedRow;
    return d.chosenRow;
}

void EventList_LeftUp(int16_t x, int16_t y)
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    // Releasing an arrow ends that press only. Other state is left until the next release.
    if (w.upPressedA || w.downPressedA) {
        w.upPressedA = 0;
        w.downPressedA = 0;
        return;
    }
    w.thumbHeldA = 0;
    d.upLeft = d.downLeft = d.yesLeft = 0;
    // OK is accepted on release wherever the pointer is, as long as the hover handler still holds
    // it pressed.
    if (w.okPressed) {
        w.okPressed = 0;
        d.okPending = 0;
        d.answer = 1;
        return;
    }
    const int32_t lineTop = 307 + 19 * (d.pressedLine - 1);
    const int32_t lineBottom = 307 + 19 * (d.pressedLine + 1);
    if (In(x, y, 485, 307, 750, RowsBottom(d.listStep)) && y >= lineTop && y <= lineBottom) {
        d.okPending = 0;
        return;
    }
    // Any other release clears the pressed row, unless an OK press is pending, in which case only
    // that pending flag is cleared.
    if (d.okPending == 0) {
        d.pressedRow = -1;
    } else {
        d.okPending = 0;
    }
}

void EventList_Hover(int16_t x, int16_t y)
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    auto follow = [](uint8_t& held, uint8_t& left, bool inside) {
        // Acts only on a button held, or one left while held. Leaving releases it and re-entering
        // presses it again, so dragging off a button and back keeps the press alive.
        if (held != 1 && left != 1) return;
        if (inside) {
            held = 1;
        } else {
            held = 0;
            left = 1;
        }
    };
    follow(w.upPressedA, d.upLeft, InUp(x, y));
    follow(w.downPressedA, d.downLeft, InDown(x, y));
    follow(w.okPressed, d.yesLeft, InOk(x, y));
}

void ShogunGift_List_Back()
{
    EventDialogState& d = g_EventDialogState;
    CommandWork& cw = g_CommandWork;
    // From the first list, the dialog returns to sub-step 6 with the answer cleared. From the
    // castle list, it rebuilds the province list.
    if (cw.step == 0) {
        g_AppState.subStep = 6;
        Rows_Clear();
        d.answer = 0;
        d.textPending = 1;
        cw.step = 0;
        Plat_Cursor_Place(400, 325);
    } else if (cw.step == 1) {
        cw.step = 0;
        Rows_Clear();
        ShogunGift_List_Build(0);
    }
}

void KansGrant_List_Back()
{
    CommandWork& cw = g_CommandWork;
    if (cw.step == 0) {
        g_AppState.subStep = 6;
        Rows_Clear();
        cw.step = 0;
        Plat_Cursor_Place(400, 325);
    } else if (cw.step <= 4) {
        --cw.step;
        Rows_Clear();
        KansGrant_List_Build(cw.step);
    }
}

void EventList_Back()
{
    switch (g_EventDialogState.listFlow) {
    case EVENTLIST_FLOW_SHOGUN_GIFT: ShogunGift_List_Back(); break;
    case EVENTLIST_FLOW_KANS_GRANT: KansGrant_List_Back(); break;
    default: break;
    }
}

uint8_t EventList_OkPanel_Draw(const char* text)
{
    Sprite_Blit(480, 465, kSurface, 0, 296, 318, 360, 1);
    if (g_ListWidget.okPressed) {
        Sprite_Blit(720, 480, kSurface, 384, 297, 450, 329, 1);
    } else {
        Sprite_Blit(720, 480, kSurface, 320, 297, 384, 329, 1);
    }
    if (text != nullptr) StatusLine_Text_Draw(text);
    // Returns 1 once the OK release has set answer.
    return g_EventDialogState.answer == 1 ? 1 : 0;
}

// ---- the castle-gift lists

namespace {
// The castles the clan may give: those its head holds directly besides the main castle, or
// castle 310 alone when the clan rules province 30 and its head is that castle's lord holding it
// for the clan itself (a house's seat he lords stays the house's: given away, the house would be
// left seated at the shogun's castle with its men).
int32_t GiftCastles_Get(uint8_t clan, int16_t* out, int32_t room)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    const int16_t head = d.toushu;
    int32_t n = 0;
    // In this case the room limit is not consulted, and exactly one castle is returned.
    if (Clan_Index(g_Kuni[30].shihai) == clan && head != -1 && g_Siro[310].lord == head && g_Siro[310].ownerGroup == -1 &&
        d.honjou != 310) {
        out[n++] = 310;
        return n;
    }
    // A static buffer shared by every call. The scan stops at its first -1 or when out is full,
    // and skips the clan's main castle.
    static int16_t list[SIRO_COUNT + 1];
    Daimyouke_ChokkatsuList_Get(clan, list, 0);
    for (int32_t i = 0; i < SIRO_COUNT && list[i] != -1 && n < room; ++i) {
        if (!Siro_IsValid(list[i]) || list[i] == d.honjou) continue;
        out[n++] = list[i];
    }
    return n;
}
// Holds the province chosen at step 0 across step 1 rebuilds. A chosen row outside the province
// list keeps the previous value.
uint8_t s_GiftKuni = KUNI_NONE;
}  // namespace

void ShogunGift_List_BuildFor(uint8_t clan, uint8_t step)
{
    static int16_t castles[SIRO_COUNT + 1];
    const int32_t n = GiftCastles_Get(clan, castles, SIRO_COUNT);
    CommandWork& cw = g_CommandWork;
    if (step == 0) {
        uint8_t kuni[CW_KUNI_MAX + 1];
        std::memset(kuni, KUNI_NONE, sizeof kuni);
        int32_t k = 0;
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t p = g_Siro[castles[i]].kuni;
            // Each province appears once, in the order of its first castle, and at most
            // CW_KUNI_MAX provinces are listed.
            if (!Kuni_IsValid(p) || std::find(kuni, kuni + k, p) != kuni + k || k >= CW_KUNI_MAX) continue;
            kuni[k++] = p;
        }
        // The whole KUNI_NONE-filled buffer is passed, so the list always ends with at least one
        // KUNI_NONE entry.
        CommandWork_KuniList_Set(std::span<const uint8_t>(kuni, CW_KUNI_MAX + 1));
        return;
    }
    if (step != 1) return;
    const int32_t row = g_EventDialogState.chosenRow;
    if (row >= 0 && row < cw.kuniCount) s_GiftKuni = cw.kuniList[row];
    int16_t inKuni[31];
    int32_t m = 0;
    // At most 30 castles of the chosen province are listed, followed by a -1 terminator that is
    // passed with them.
    for (int32_t i = 0; i < n && m < 30; ++i) {
        if (g_Siro[castles[i]].kuni == s_GiftKuni) inKuni[m++] = castles[i];
    }
    inKuni[m] = -1;
    if (Kuni_IsValid(s_GiftKuni)) Map_Highlight_One(s_GiftKuni);
    CommandWork_SiroList_SetByValue(std::span<const int16_t>(inKuni, static_cast<size_t>(m + 1)));
}

// The player's clan supplies the castles.
void ShogunGift_List_Build(uint8_t step) { ShogunGift_List_BuildFor(g_AppState.playerClan, step); }
