// The siege screen: the whole 800 x 600 frame composed afresh each frame from the three siege
// pictures (surface 4 the background, surface 1 the panel sheet, surface 2 the list sheet); the
// timed steps are run once the frame is drawn.
#include "koujou/koujou_screen.h"

#include <cmath>
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "tables/list_thumb.h"

namespace {

enum : uint8_t { SURF_PANELS = 1, SURF_LISTS = 2, SURF_BACK = 4 };

// Draws the source rectangle l,t to r,b of the given surface with its top-left corner at x,y.
// Every picture on this screen passes through here, so each call in this file pairs a screen
// position with a rectangle of a sheet.
void Piece(int32_t x, int32_t y, uint8_t surface, int32_t l, int32_t t, int32_t r, int32_t b,
           uint8_t keyed = 0)
{
    Sprite_Blit(x, y, surface, l, t, r, b, keyed);
}

// True only when the player's clan is the attacking clan and the player is not marked as
// defending. CommandArea uses it to choose between the command buttons and the message panel.
bool PlayerAttacks()
{
    const KassenState& k = g_KassenState;
    return k.clanAtk == g_AppState.playerClan && k.playerDefends != 1;
}

// A scene change has been requested and is still pending. For several steps the frame then leaves
// out their dialogs and pickers and shows only the background.
bool ScenePending() { return g_SceneRequest.pending == 1; }

// The castle frame, the castle picture and the two list panels.
void CastleView()
{
    Piece(328, 228, SURF_PANELS, 640, 256, 784, 496);
    const uint8_t k = Koujou_CastlePicture_Get(g_KassenState.castle);
    // The castle pictures sit in a grid of 128-pixel tiles, three to a row, starting at x 400 on
    // the panel sheet. Picture 4 is in column 1, row 1, so its source is 528,128 to 656,256.
    const int32_t left = 400 + 128 * (k % 3), top = 128 * (k / 3);
    Piece(336, 236, SURF_PANELS, left, top, left + 128, top + 128);
    // The two unit-list panels: defenders below left, attackers above right. They match the rows
    // Koujou_Panels_Draw writes from 42,318 and 522,114.
    Piece(32, 284, SURF_PANELS, 0, 0, 272, 272);
    Piece(512, 80, SURF_PANELS, 0, 0, 272, 272);
}

void MessagePanel(int32_t x, int32_t y)
{
    Piece(x, y, SURF_PANELS, 368, 512, 634, 590);
    Piece(x + 256, y, SURF_PANELS, 784, 512, 800, 590);
}

void Banner() { Piece(336, 224, SURF_PANELS, 368, 464, 496, 512); }

void DialogFrame(int32_t x, int32_t y) { Piece(x, y, SURF_PANELS, 368, 512, 800, 592); }

// A push button: its pressed form lies `shift` pixels to the right of the normal one.
void PushButton(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, uint8_t pressed)
{
    const int32_t shift = r - l;
    if (pressed != 0) Piece(x, y, SURF_PANELS, l + shift, t, r + shift, b);
    else Piece(x, y, SURF_PANELS, l, t, r, b);
}

void ListButtons()
{
    const ListWidget& w = g_ListWidget;
    // When listSide is 2 only the OK button is drawn; No and Move are left out.
    if (w.listSide != 2) {
        PushButton(260, 388, 272, 0, 336, 24, w.noPressed);
        PushButton(358, 388, 272, 88, 336, 112, w.movePressed);
    }
    PushButton(454, 388, 272, 25, 336, 48, w.okPressed);
}

// The names of the five siege commands, as their buttons read.
const char* const kCommandNames[5] = {"強襲", "包囲", "計略", "付城普請", "退却"};

// The five command buttons at step 62, or the message panel.
void CommandArea()
{
    const uint8_t step = g_AppState.step;
    if (PlayerAttacks()) {
        if (step == KOUJOUSTEP_COMMAND) {
            // The plate behind all five buttons is 80 by 140 pixels, five rows of 28. A button in
            // state 0 is skipped, so this plate shows through in its row.
            Piece(512, 364, SURF_PANELS, 368, 272, 448, 412);
            for (int32_t i = 0; i < 5; ++i) {
                const uint8_t state = g_CommandMenu.itemState[i];
                if (state == 0) continue;
                if (state == 1) {
                    // State 1 is a live button, cut from the matching 28-pixel row of the column
                    // at x 448. Any other nonzero state is greyed.
                    Piece(512, 364 + 28 * i, SURF_PANELS, 448, 272 + 28 * i, 528, 300 + 28 * i);
                } else {
                    // The greyed plate is blank: the button keeps its name, written in grey.
                    Piece(512, 364 + 28 * i, SURF_PANELS, 368, 412, 448, 440);
                    // Names are measured at 7 pixels a byte and centred in the 80-pixel plate. A
                    // 4-byte name is 28 wide and starts 26 pixels in.
                    const int32_t width = 7 * int32_t(std::strlen(kCommandNames[i]));
                    Text_DrawColor(kCommandNames[i], int16_t(512 + (80 - width) / 2), int16_t(364 + 28 * i + 7), 1, 150,
                                   144, 134);
                }
            }
        } else if (g_KassenState.koujouCommand != 0) {
            // After the command step, the message panel replaces the buttons only once a command
            // has been chosen. Before that this area stays blank.
            MessagePanel(512, 360);
        }
    } else if (g_KassenState.playerDefends == 1) {
        // A defending player never gets the buttons here. The defenders' command comes from
        // Koujou_Cpu_CommandChoose.
        MessagePanel(512, 360);
    }
}

// The relief question. An attacking player gets the dialog frame stretched to 432 by 100. A
// defending player gets a taller frame built from its 14-pixel top edge, one stretched 3-pixel
// strip and its bottom edge, with the buttons placed lower to match.
void ReliefDialog()
{
    const ListWidget& w = g_ListWidget;
    if (g_KassenState.playerDefends == 0) {
        Sprite_BlitStretch(192, 444, 624, 544, SURF_PANELS, 368, 512, 800, 592, 0);
        Koujou_Picker_Draw(0, 3);
        PushButton(440, 512, 272, 112, 332, 132, w.okPressed);
        PushButton(515, 512, 272, 132, 332, 152, w.noPressed);
    } else {
        Piece(192, 444, SURF_PANELS, 368, 512, 800, 526);
        Sprite_BlitStretch(192, 458, 624, 570, SURF_PANELS, 368, 527, 800, 530, 0);
        Piece(192, 570, SURF_PANELS, 368, 576, 800, 592);
        Koujou_Picker_Draw(1, 3);
        PushButton(460, 554, 272, 112, 332, 132, w.okPressed);
        PushButton(535, 554, 272, 132, 332, 152, w.noPressed);
    }
}

// The scrolled list of the step: the castle list of the second impulse or the hiring list.
struct ScrolledList {
    int16_t* top;       // its first visible row
    int32_t count;
    uint8_t thumbList;  // the list code that places its thumb from that row
};

ScrolledList Scrolled()
{
    // The hiring step scrolls the general list with thumb code 0. Every other caller scrolls the
    // castle list of the second impulse.
    if (g_AppState.step == KOUJOUSTEP_HIRE) return {&g_CommandWork.bushoTop, Koujou_HireList_Count(), 0};
    return {&g_CommandWork.siroTop, g_KassenState.koujouListCount, LISTKIND_KOUJOU};
}

// Moves the list by one row and places its thumb there.
void List_Scroll(int32_t delta)
{
    // The pointer lets the same code move either list's top row. The arrow handlers keep the top
    // within 0..count - 13.
    const ScrolledList l = Scrolled();
    *l.top = static_cast<int16_t>(*l.top + delta);
    // ListThumb_Place leaves the thumb's bounds as fractions in thumbTopA and thumbBottomA. They
    // are rounded here into the rectangle ListScrollBar draws.
    ListThumb_Place(l.thumbList, KOUJOU_THUMB_TOP);
    ListWidget& w = g_ListWidget;
    w.thumbRectA.top = static_cast<int32_t>(std::lround(w.thumbTopA));
    w.thumbRectA.bottom = static_cast<int32_t>(std::lround(w.thumbBottomA));
}

// A held arrow counts 1, 3, 5, 7: one row on the press, then one every fourth frame.
void Arrow_Repeat(uint8_t& flag, int32_t delta)
{
    if (flag == 1 || flag == 4) List_Scroll(delta);
    flag = static_cast<uint8_t>(flag + 2);
    // Only the frame on which the flag wraps back to 1 scrolls again. A flag started at 1 never
    // reaches an even value.
    if (flag > 7) flag = 1;
}

// The list's track, thumb and arrows. The list shows 13 rows and scrolls to count - 13.
void ListScrollBar()
{
    ListWidget& w = g_ListWidget;
    const ScrolledList l = Scrolled();
    Piece(574, 96, SURF_LISTS, 406, 96, 432, 416);
    // The thumb appears only when there are more rows than fit; 13 or fewer rows show a bare
    // track. The thumb is stretched from its source into the rectangle, then its 2-pixel top and
    // 4-pixel bottom caps are drawn unstretched at its ends.
    if (l.count > KOUJOU_LIST_ROWS) {
        const ListRect& s = w.thumbSourceA;
        const ListRect& d = w.thumbRectA;
        Sprite_BlitStretch(d.left, d.top, d.right, d.bottom, SURF_LISTS, s.left, s.top, s.right, s.bottom, 1);
        Piece(d.left, d.top, SURF_LISTS, 432, 360, 448, 362, 1);
        Piece(d.left, d.bottom - 4, SURF_LISTS, 432, 380, 448, 384, 1);
    }
    if (w.upPressedA != 0) Piece(578, 128, SURF_LISTS, 434, 402, 448, 416);
    else Piece(578, 128, SURF_LISTS, 434, 386, 448, 400);
    // While held, the up arrow keeps scrolling only while the top row is above 0. At 0 it still
    // shows pressed, but its counter no longer advances.
    if (w.upPressedA != 0 && *l.top > 0) Arrow_Repeat(w.upPressedA, -1);
    if (w.downPressedA != 0) Piece(578, 368, SURF_LISTS, 450, 402, 464, 418);
    else Piece(578, 368, SURF_LISTS, 450, 386, 464, 402);
    // The down arrow stops once the last 13 rows show. With 20 rows the top runs from 0 to 7.
    if (w.downPressedA != 0 && *l.top < l.count - KOUJOU_LIST_ROWS) Arrow_Repeat(w.downPressedA, 1);
}

void Picker(uint8_t step)
{
    const uint8_t side = g_ListWidget.listSide;
    // The impulse picker at listSide 0 shows two panels side by side, the second trimmed to its
    // right part. The others show one panel, and only the castle list at listSide 2 gets a scroll
    // bar.
    if (step == KOUJOUSTEP_IMPULSE && side == 0) {
        Piece(192, 96, SURF_PANELS, 0, 272, 366, 592);
        Piece(520, 96, SURF_PANELS, 264, 272, 366, 592);
    } else {
        Piece(224, 96, SURF_PANELS, 0, 272, 366, 592);
        if (step == KOUJOUSTEP_IMPULSE && side == 2) ListScrollBar();
    }
    DialogFrame(192, 464);
    ListButtons();
    // Kind 1 draws the texts of the impulse picker, kind 2 those of the stationing picker.
    Koujou_Picker_Draw(g_KassenState.playerDefends, step == KOUJOUSTEP_IMPULSE ? 1 : 2);
}

}  // namespace

int32_t Koujou_HireList_Count()
{
    const int32_t n = g_CommandWork.bushoCountA;
    // Clamped to 0..CW_MARKS, so a negative or oversized count never sends rows past the marks.
    return n < 0 ? 0 : n > CW_MARKS ? int32_t(CW_MARKS) : n;
}

void Koujou_HireList_Open()
{
    g_CommandWork.bushoTop = 0;
    // The widget is set up with the clamped count, so the thumb matches the rows the list can
    // actually scroll through.
    ListWidget_Setup(LISTKIND_KOUJOU, static_cast<int16_t>(Koujou_HireList_Count()), 226);
}

uint8_t Koujou_CastlePicture_Get(int16_t castle)
{
    // An invalid castle, like a style above 5, gives picture 0. This keeps CastleView's lookup
    // within its six tiles.
    if (!Siro_IsValid(castle)) return 0;
    const uint8_t k = g_Siro[castle].siegeStyle;
    return k <= 5 ? k : 0;
}

int16_t Koujou_CastleName_X(int32_t bytes)
{
    // Centres the name on x 401 at 3.5 pixels a byte. A 10-byte name starts at 401 - 35 = 366; an
    // 11-byte name gives the same x, because the halving truncates.
    return static_cast<int16_t>(401 - 7 * (bytes / 2));
}

void Koujou_Screen_Frame()
{
    // The whole background is laid first because each frame is drawn from scratch. Every case then
    // draws only on top of it.
    Piece(0, 0, SURF_BACK, 0, 0, 800, 600);
    const uint8_t step = g_AppState.step;
    const uint8_t pd = g_KassenState.playerDefends;
    switch (step) {
    case KOUJOUSTEP_EXEC:
        CastleView();
        MessagePanel(512, 360);
        Koujou_Panels_Draw(pd);
        // Called on every frame while an assault is reported, before the report's text is drawn.
        if (g_KassenState.koujouCommand == 1) Koujou_Assault_Prepare();
        Koujou_TurnReport_Draw();
        break;
    case KOUJOUSTEP_RELIEF:
        // While a scene change is pending, these steps draw nothing over the background.
        if (!ScenePending()) ReliefDialog();
        break;
    case KOUJOUSTEP_LASTTURN:
        CastleView();
        Banner();
        Koujou_Panels_Draw(pd);
        Koujou_LastTurn_Draw();
        break;
    case KOUJOUSTEP_REPORT:
        if (ScenePending()) break;
        CastleView();
        MessagePanel(512, 360);
        Koujou_Panels_Draw(pd);
        Koujou_Outcome_Draw();
        break;
    case KOUJOUSTEP_FATES:
        CastleView();
        // The fates step moves the message panel to the left, at 32,198.
        MessagePanel(32, 198);
        Koujou_Panels_Draw(pd);
        Koujou_Fate_Draw();
        break;
    case KOUJOUSTEP_OFFER:
        Banner();
        DialogFrame(192, 416);
        Koujou_Offer_Draw();
        PushButton(400, 460, 272, 48, 332, 68, g_ListWidget.okPressed);
        PushButton(475, 460, 272, 68, 332, 88, g_ListWidget.noPressed);
        break;
    case KOUJOUSTEP_IMPULSE:
    case KOUJOUSTEP_STATION:
        if (!ScenePending()) Picker(step);
        break;
    case KOUJOUSTEP_HIRE:
        Piece(224, 96, SURF_PANELS, 0, 272, 366, 592);
        ListScrollBar();
        DialogFrame(192, 464);
        Koujou_Hire_Draw();
        ListButtons();
        break;
    // Any other step, including the command step, shows the castle, the command area and both unit
    // lists.
    default:
        CastleView();
        CommandArea();
        Koujou_Panels_Draw(pd);
        break;
    }
    // The timed steps move on once the frame is drawn.
    Koujou_Sequence_Run();
}

void Koujou_Panels_Draw(uint8_t playerDefends)
{
    const KassenState& k = g_KassenState;
    // An attacking player sees castleTargetB; a defending player sees castleTarget.
    const int16_t castle = playerDefends == 0 ? k.castleTargetB : k.castleTarget;
    char text[64];
    if (Siro_IsValid(castle)) {
        const Siro& s = g_Siro[castle];
        // The name is cut at its first zero byte or at 8 bytes. The byte count Text_Format returns
        // is what centres it.
        const int32_t len = Text_Format(text, sizeof text, "%.*s城", Koujou_FieldLen(s.name, 8), s.name);
        Text_Draw(text, Koujou_CastleName_X(len), 373, 1);
        Text_Format(text, sizeof text, "城郭レベル%6d", s.level);
        Text_Draw(text, 344, 397, 1);
        Text_Format(text, sizeof text, "兵糧　　　%6d", static_cast<int>(s.hyourou));
        Text_Draw(text, 344, 421, 1);
        Text_Format(text, sizeof text, "付城レベル%6d", s.kakomi);
        Text_Draw(text, 344, 445, 1);
    }
    const char* header = "武将名　　　　　　　兵士数 兵士志気 疲労度";
    Text_Draw(header, 42, 294, 2);
    Text_Draw(header, 522, 90, 2);
    // Defenders below left, attackers above right; routed and killed units leave no gap.
    for (int32_t list = 0; list < 2; ++list) {
        // List 0 is the lower-left panel. It shows side A when the player defends and side B when
        // the player attacks; list 1 shows the other side.
        const bool sideA = (list == 0) == (playerDefends != 0);
        const KassenUnit* units = sideA ? k.unitsA : k.unitsB;
        const int32_t n = sideA ? k.countA : k.countB;
        // Clamped to KASSEN_SIDE_UNITS so a larger count cannot read past the unit array.
        const int32_t count = n < KASSEN_SIDE_UNITS ? n : int32_t(KASSEN_SIDE_UNITS);
        const int16_t x = list == 0 ? 42 : 522, y0 = list == 0 ? 318 : 114;
        int32_t row = 0;
        for (int32_t i = 0; i < count; ++i) {
            const KassenUnit& u = units[i];
            if (u.routed != 0 || u.killed != 0) continue;
            // The row advances only for units actually drawn, so the third unit still standing
            // sits at y0 + 36 whatever lies between.
            const int16_t y = static_cast<int16_t>(y0 + 18 * row);
            Koujou_UnitName_Format(text, sizeof text, u.busho);
            Text_Draw(text, x, y, 1);
            Text_Format(text, sizeof text, "%6d", u.soldiers);
            Text_Draw(text, static_cast<int16_t>(x + 118), y, 1);
            Text_Format(text, sizeof text, "%3d", u.morale);
            Text_Draw(text, static_cast<int16_t>(x + 175), y, 1);
            Text_Format(text, sizeof text, "%3d", u.fatigue);
            Text_Draw(text, static_cast<int16_t>(x + 228), y, 1);
            ++row;
        }
    }
}
