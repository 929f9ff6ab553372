// The event question dialog of the update phase: a box with a prompt and two picture
// buttons, the question's message on the status line, and the update phase's mouse
// handlers (which also cut timed messages short and drive the list windows).
#include <cstring>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_list.h"
#include "shell/app_state.h"
#include "shell/mouse.h"
#include "shell/text.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_sum.h"

// The one state the mouse handlers write and the drawing functions read: the answer set on button
// release, the list rows pressed and chosen, the message buffer, the two name buffers it is built
// from, and the textPending flag that asks for a rebuild.
EventDialogState g_EventDialogState;

namespace {

// The sprite surface that holds the dialog box and both button pictures; every Sprite_Blit here
// reads from it.
constexpr uint8_t kDialogSurface = 3;

// The prompt of each question kind; kind 9 has none.
const char* const kPrompts[EVENTQ_KIND_COUNT] = {
    "援助いたしますか？",   "軍事同盟を破棄いたしますか？", "登用しますか？",     "いかがいたしますか？",
    "いかがいたしますか？", "登用しますか？",               "いかがいたしますか？", "いかがいたしますか？",
    "いかがいたしますか？", "",                             "よろしいですか？",   "いかがいたしますか？",
};

// All four edges are inclusive, so a point on the border counts as inside; for example x = 394 is
// still in the first button.
bool InBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The hit areas are 64 wide and start at y 307, while EventDialog_Frame_Draw draws the pictures
// from y 310.
bool InFirst(int32_t x, int32_t y) { return InBox(x, y, 330, 307, 394, 339); }
bool InSecond(int32_t x, int32_t y) { return InBox(x, y, 410, 307, 474, 339); }

// Clears the whole buffer before copying, so the buffer holds nothing of an earlier name beyond
// what Entity_Name_Copy writes.
void NameOf(uint8_t kind, int16_t id, char* out)
{
    std::memset(out, 0, ENTITY_NAME_BUFFER);
    Entity_Name_Copy(kind, id, out);
}

// Full-width letters for grades 0 (best) to 5, and full-width digits used when an ability's grade
// is hidden.
const char* const kGradeLetters[6] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};
const char* const kWideDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Kind 5's head of the group, or -1.
int16_t GroupHead_Get(int16_t busho)
{
    // Returns -1 when either the general or his group index fails its check; NameOf then receives
    // -1.
    if (!Busho_IsValid(busho)) return -1;
    const int16_t group = g_Busho[busho].group;
    if (!Group_IsValid(group)) return -1;
    return g_BushoGroup[group].head;
}

// Builds the message for the question kind into d.message. Kinds 7 and 8 ignore subject and value,
// while kind 9 and unknown kinds leave the buffer as it was.
void Message_Format(uint8_t kind, int16_t subject, int32_t value)
{
    EventDialogState& d = g_EventDialogState;
    char* out = d.message;
    const int32_t size = sizeof d.message;
    char* a = d.names[0];
    char* b = d.names[1];
    switch (kind) {
    case 0:
        NameOf(NAMEKIND_BUSHO, subject, a);
        Text_Format(out, size, "%sが、不作のため援助を求めております$%ld 貫必要との事ですが、いかがいたしますか？", a,
                    static_cast<long>(value));
        break;
    case 1:
        // Only the low byte of subject is used as the clan index; for example 0x0105 names clan 5.
        NameOf(NAMEKIND_CLAN, static_cast<int16_t>(subject & 0xFF), a);
        Text_Format(out, size, "%s家と、交戦状態の食い違いが発生しています", a);
        break;
    case 2:
        // For this kind subject is a group index, not a general; the name shown is the group's
        // head, or -1 when the index fails the check.
        NameOf(NAMEKIND_BUSHO, Group_IsValid(subject) ? g_BushoGroup[subject].head : -1, a);
        Text_Format(out, size, "独立豪族の%sが、$当家の家臣になりたいと申しております", a);
        break;
    case 3:
        NameOf(NAMEKIND_BUSHO, subject, a);
        Text_Format(out, size, "%sが、隠居を申し出ております", a);
        break;
    case 4:
        NameOf(NAMEKIND_BUSHO, subject, a);
        Text_Format(out, size, "%sの隠居を止めるには、$%ld石ほどの加増が必要です", a, static_cast<long>(value));
        break;
    case 5: {
        NameOf(NAMEKIND_BUSHO, subject, a);
        char col[5][8];
        // Five words: the four abilities (0..3) and loyalty (4). Loyalty is left empty when its
        // grade is hidden.
        for (uint8_t i = 0; i < 5; ++i) EventDialog_Ability_Word(subject, i, col[i], sizeof col[i]);
        // An invalid subject shows a stipend of 0.
        const long stipend = Busho_IsValid(subject) ? static_cast<long>(g_Busho[subject].stipend) : 0;
        Text_Format(out, size,
                    "%sと申す者が仕官を願い出ております $能力のほどは、武勇%s 統率力%s 知謀%s 政治力%s $俸禄%ld "
                    "忠誠%sくらいかと思われます",
                    a, col[0], col[1], col[2], col[3], stipend, col[4]);
        break;
    }
    case 6:
        // value picks the wording: 0..2 names the general alone, 3 names the head of his group and
        // asks about punishing the whole group, and 4 says the general has apologised. Any other
        // value writes nothing, and EventDialog_Text_Draw treats that case as unknown.
        if (value >= 0 && value <= 2) {
            NameOf(NAMEKIND_BUSHO, subject, a);
            Text_Format(out, size, "%sが、敵に内応しております$敵とみなして討伐しますか？$それとも今回はお許しになりますか？", a);
        } else if (value == 3) {
            NameOf(NAMEKIND_BUSHO, GroupHead_Get(subject), a);
            NameOf(NAMEKIND_BUSHO, subject, b);
            Text_Format(out, size,
                        "%sの一族の%sが、敵に内応しております$敵とみなして%sの一族を討伐しますか？$それとも今回はお許しになりますか？",
                        a, b, a);
        } else if (value == 4) {
            NameOf(NAMEKIND_BUSHO, subject, a);
            Text_Format(out, size,
                        "%sが、敵に内応しております$%sは詫びをいれておりますが、討伐なさいますか？$それとも今回はお許しになりますか？",
                        a, a);
        }
        break;
    case 7: Text_Format(out, size, "%s", "足利将軍家より使者が参りました$当家を頼りたいとの事です"); break;
    case 8:
        Text_Format(out, size, "%s", "朝廷から使者が参りました$献金をして、官職を手に入れる機会ですが$此度は、どういたしますか？");
        break;
    case 10:
        // For kind 10, value is the office index. A subject whose post is POST_TOUSHU is addressed
        // as the lord himself.
        NameOf(NAMEKIND_KANSHOKU, static_cast<int16_t>(value), b);
        if (Busho_IsValid(subject) && g_Busho[subject].post == POST_TOUSHU) {
            Text_Format(out, size, "殿ご自身が、%sに就任なさいます", b);
        } else {
            NameOf(NAMEKIND_BUSHO, subject, a);
            Text_Format(out, size, "%sに、%sの官職を授けます", a, b);
        }
        break;
    case 11: {
        // Kind 11 summarises the subject's group: its head, member count, castles and kokudaka.
        // All of them are 0 or -1 when the general or the group fails its check.
        const int16_t head = GroupHead_Get(subject);
        NameOf(NAMEKIND_BUSHO, head, a);
        const int16_t group = Busho_IsValid(subject) ? g_Busho[subject].group : -1;
        const int members = Group_IsValid(group) ? BushoGroup_MemberCount_Get(group) : 0;
        const int castles = Group_IsValid(group) ? Siro_Scope_Count(SIROSCOPE_GROUP, group) : 0;
        const int32_t sum = Group_IsValid(group) ? Siro_Kokudaka_Sum(SIROSCOPE_GROUP, group) : 0;
        // A negative kokudaka sum is shown as 0.
        const uint32_t koku = Value_Multiple10_RoundUp(sum > 0 ? static_cast<uint32_t>(sum) : 0u, 100);
        Text_Format(out, size, "%sの一族の勢力は、以下のとおりです$武将 %d人   城 %d城   石高 %ld石", a, members,
                    castles, static_cast<long>(koku));
        break;
    }
    default: break;
    }
}

}  // namespace

// The out buffer is emptied first, so an invalid general, an ability above 4 or a hidden loyalty
// grade all leave an empty string.
void EventDialog_Ability_Word(int16_t busho, uint8_t ability, char* out, int32_t size)
{
    if (out == nullptr || size <= 0) return;
    out[0] = '\0';
    if (!Busho_IsValid(busho) || ability > 4) return;
    const Busho& g = g_Busho[busho];
    if (ability == 4) {
        if (g.gradeChusei <= 5) Text_Format(out, size, "%s", kGradeLetters[g.gradeChusei]);
        return;
    }
    const uint8_t grades[4] = {g.gradeBuyu, g.gradeTosotsu, g.gradeChibo, g.gradeSeiji};
    const uint8_t values[4] = {g.buyu, g.tosotsu, g.chibo, g.seiji};
    if (grades[ability] <= 5) {
        Text_Format(out, size, "%s", kGradeLetters[grades[ability]]);
        return;
    }
    // A hidden grade shows the tens of the ability instead.
    const int tens = values[ability] / 10;
    // For example a value of 87 gives tens 8, drawn as a full-width digit; values of 100 or more
    // give tens 10..25 and fall back to ordinary digits.
    if (tens < 10) {
        Text_Format(out, size, "%s", kWideDigits[tens]);
    } else {
        Text_Format(out, size, "%d", tens);
    }
}

// Clears the button flags on both the dialog state and the shared list widget. Both rows go to -1
// (nothing pressed or chosen), and the answer goes to 0, so an answer from an earlier question is
// not returned by EventDialog_Frame_Draw.
void EventDialog_Reset()
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    d.yesLeft = d.noLeft = d.upLeft = d.downLeft = 0;
    w.okPressed = 0;
    w.noPressed = 0;
    w.upPressedA = 0;
    w.downPressedA = 0;
    w.thumbHeldA = 0;
    d.pressedRow = -1;
    d.chosenRow = -1;
    d.answer = 0;
    d.pressedLine = 0;
}

// pair selects a row of button pictures, 64 pixels per pair starting at y 216; for example pair 2
// reads y 344..376 and 376..408. A pressed button is drawn from x 736 instead of 672, and pairs
// above 5 draw the box alone. Returns 1 once a release has set the answer.
uint8_t EventDialog_Frame_Draw(uint8_t pair)
{
    const ListWidget& w = g_ListWidget;
    Sprite_Blit(280, 252, kDialogSurface, 510, 0, 750, 96, 1);
    if (pair <= 5) {
        const int32_t y = 216 + 64 * pair;
        const int32_t firstX = w.okPressed ? 736 : 672;
        const int32_t secondX = w.noPressed ? 736 : 672;
        Sprite_Blit(330, 310, kDialogSurface, firstX, y, firstX + 64, y + 32, 1);
        Sprite_Blit(410, 310, kDialogSurface, secondX, y + 32, secondX + 64, y + 64, 1);
    }
    return g_EventDialogState.answer != 0 ? 1 : 0;
}

void EventDialog_Text_Draw(uint8_t kind, int16_t subject, int32_t value)
{
    EventDialogState& d = g_EventDialogState;
    // Kind 9 and kind-6 values outside 0..4 count as unknown: no prompt is drawn and no message is
    // built, so the status line repeats whatever the buffer held.
    const bool known = kind < EVENTQ_KIND_COUNT && kind != 9 && !(kind == 6 && (value < 0 || value > 4));
    if (known) {
        // Kind-6 values 3 and 4 carry their own question inside the message, so the prompt is
        // skipped.
        if (!(kind == 6 && value > 2)) Text_DrawCentered(kPrompts[kind], TEXTCOLOR_BLACK, 276, 1);
        // The message is rebuilt only on the draw after textPending was set to 1. textPending is
        // cleared below, so later frames redraw the same text.
        if (d.textPending == 1) Message_Format(kind, subject, value);
    }
    // Terminates the buffer even when Message_Format did not run this call.
    d.message[sizeof d.message - 1] = '\0';
    StatusLine_Text_Draw(d.message);
    d.textPending = 0;
}

// Marks the button under the point as pressed and clears both 'left' flags; neither pressed flag
// is cleared here.
void EventDialog_Button_Press(int16_t x, int16_t y)
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    d.yesLeft = 0;
    d.noLeft = 0;
    if (InFirst(x, y)) {
        w.okPressed = 1;
    } else if (InSecond(x, y)) {
        w.noPressed = 1;
    }
}

// While a press is held, moving off a button unpresses it and sets its 'left' flag, and moving
// back over it presses it again. A button that was never pressed is ignored.
void EventDialog_Button_Hover(int16_t x, int16_t y)
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    if (w.okPressed == 1 || d.yesLeft == 1) {
        if (InFirst(x, y)) {
            w.okPressed = 1;
        } else {
            w.okPressed = 0;
            d.yesLeft = 1;
        }
    }
    if (w.noPressed == 1 || d.noLeft == 1) {
        if (InSecond(x, y)) {
            w.noPressed = 1;
        } else {
            w.noPressed = 0;
            d.noLeft = 1;
        }
    }
}

// Returns 1 for the first button, 2 for the second, and 0 when neither is held. The first button
// wins if both flags are set. The 'left' flags are cleared only on the 0 path.
uint8_t EventDialog_Button_Release()
{
    EventDialogState& d = g_EventDialogState;
    ListWidget& w = g_ListWidget;
    if (w.okPressed) {
        w.okPressed = 0;
        w.noPressed = 0;
        return 1;
    }
    if (w.noPressed) {
        w.okPressed = 0;
        w.noPressed = 0;
        return 2;
    }
    d.yesLeft = 0;
    d.noLeft = 0;
    return 0;
}

namespace {
// The sub-steps the mouse handlers dispatch on: 4..5 are timed messages, 6..9 questions, and
// 10..11 list windows.
bool TimedMessage() { return g_AppState.subStep == 4 || g_AppState.subStep == 5; }
bool Question() { return g_AppState.subStep >= 6 && g_AppState.subStep <= 9; }
bool ListWindow() { return g_AppState.subStep == 10 || g_AppState.subStep == 11; }
}  // namespace

void EventDialog_LeftDown()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    if (TimedMessage()) {
        // With messageWait at 0, Gaikou_Message_Show holds its message for 0 ms instead of 2000,
        // so a press ends the wait at once.
        g_AppState.messageWait = 0;
    } else if (Question()) {
        EventDialog_Button_Press(x, y);
        g_AppState.messageWait = 0;
    } else if (ListWindow()) {
        g_EventDialogState.pressedRow = EventList_LeftDown(x, y);
    }
}

void EventDialog_LeftUp()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    // Set back on every release, whatever the sub-step, so the next message waits its full time.
    g_AppState.messageWait = 1;
    if (Question()) {
        g_EventDialogState.answer = EventDialog_Button_Release();
    } else if (ListWindow()) {
        EventList_LeftUp(x, y);
        // The row pressed becomes the chosen row, whatever row the release lands on.
        g_EventDialogState.chosenRow = g_EventDialogState.pressedRow;
    }
}

void EventDialog_MouseMove()
{
    const int16_t x = g_MouseState.x;
    const int16_t y = g_MouseState.y;
    if (Question()) {
        EventDialog_Button_Hover(x, y);
    } else if (ListWindow()) {
        EventList_Hover(x, y);
    }
}

void EventDialog_RightDown()
{
    // The right button acts only in list windows.
    if (ListWindow()) EventList_Back();
}
