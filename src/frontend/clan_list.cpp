// The start-clan list. See clan_list.h.
#include "frontend/clan_list.h"

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/game_tables.h"

namespace {

// Both bounds are inclusive, so a point on an edge counts as inside; for example In(418, 402, 418)
// is true, which makes each arrow box 17 pixels wide.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The column of the arrows and of the groove between them.
const int32_t kThumbX = 402;

// Hit boxes are in screen pixels with edges included. The arrows share the thumb's column, x
// 402..418.
bool OnUpArrow(int16_t x, int16_t y) { return In(x, 402, 418) && In(y, 96, 112); }
bool OnDownArrow(int16_t x, int16_t y) { return In(x, 402, 418) && In(y, 224, 240); }
bool OnListPanel(int16_t x, int16_t y) { return In(x, 96, 426) && In(y, 64, 248); }
// OK spans x 330..369 and Cancel 370..409, so the two buttons never overlap. They match the
// 40-pixel blits at 330 and 370 in ClanList_Draw.
bool OnOk(int16_t x, int16_t y) { return In(y, 550, 570) && In(x, 330, 369); }
bool OnCancel(int16_t x, int16_t y) { return In(y, 550, 570) && In(x, 370, 409); }

// Takes the capture for a control when nothing is captured; 1 when the control holds it.
bool Capture(uint8_t control)
{
    // hoverItem doubles as the capture holder. Once one control holds it, Capture returns false
    // for every other control, so a drag from one button onto another lights nothing.
    uint8_t& held = g_CommandMenu.hoverItem;
    if (held == MENU_NO_ITEM) held = control;
    return held == control;
}

// The clan of a listed row, or 255 when the row or the record number is out of range.
int ListedClan(int row)
{
    const SceneRequest& s = g_SceneRequest;
    // Besides the count, rows are limited to 12, the most the list holds. A count above 12 still
    // gives CLAN_NONE for row 12 and on.
    if (row < 0 || row >= s.clanListCount || row >= 12) return CLAN_NONE;
    const int clan = s.clanList[row];
    return clan < CLAN_COUNT ? clan : CLAN_NONE;
}

// One arrow's repeat: the counter runs 1, 3, 5, 7 and the list moves on 1, so one row at once
// and then one row every fourth frame.
void Arrow_Repeat(uint8_t& counter, int direction)
{
    SceneRequest& s = g_SceneRequest;
    ListWidget& w = g_ListWidget;
    // A counter of 0 means the arrow is not held, so nothing moves.
    if (counter == 0) return;
    // Up moves only while rows are hidden above, and down only while a row remains below the eight
    // shown. With 10 clans and top 2, 2 + 8 < 10 is false, so down stops.
    const bool canMove = direction < 0 ? s.clanListTop > 0
                                       : s.clanListTop + CLANLIST_ROWS < s.clanListCount;
    if (!canMove) return;
    if (counter == 1 || counter == 4) {
        // The thumb moves by one row's pixels for each row scrolled, which keeps the bar in step
        // with clanListTop.
        const int32_t step = static_cast<int32_t>(w.rowPixelsA);
        w.thumbRectA.top += direction * step;
        w.thumbRectA.bottom += direction * step;
        s.clanListTop = static_cast<uint8_t>(s.clanListTop + direction);
    }
    counter = static_cast<uint8_t>(counter + 2);
    // The counter wraps from 7 + 2 = 9 back to 1, so the move at counter 1 comes back every fourth
    // call.
    if (counter > 7) counter = 1;
}

// The shown province lit on the map: its highlighted piece of the whole-Japan sheets (the
// plain piece shifted right by the piece's d), keyed, at its place on the map.
void LitProvince_Draw(uint8_t kuni)
{
    const MapPiece& p = JapanMapPieces[kuni];
    // Provinces numbered below MAP_PIECE_SPLIT lie on sheet 2 and the rest on sheet 3.
    const uint8_t surface = kuni < MAP_PIECE_SPLIT ? 2 : 3;
    Sprite_Blit(NEWGAMEMAP_X + p.x, NEWGAMEMAP_Y + p.y, surface, p.src[0] + p.d, p.src[1],
                p.src[2] + p.d, p.src[3], 1);
}

// Each visible row shows the house name with 家, the head's family and given names, and the
// kokudaka. The rows sit at y 100 + 17·r, the same pitch ClanList_Row_At tests.
void Clan_Rows_Draw()
{
    const SceneRequest& s = g_SceneRequest;
    char text[64];
    // Drawing stops at the end of the list or after eight rows, whichever comes first.
    for (int r = 0; r < CLANLIST_ROWS && s.clanListTop + r < s.clanListCount; ++r) {
        const int clan = ListedClan(s.clanListTop + r);
        // A row whose record is out of range is left blank but keeps its slot, so the rows below
        // stay aligned with the hit test.
        if (clan == CLAN_NONE) continue;
        const Daimyouke& d = g_Daimyouke[clan];
        const int16_t y = static_cast<int16_t>(100 + 17 * r);
        // The precision is the field's width, so a name that fills its field is never read past
        // its end.
        Text_Format(text, sizeof text, "%.*s家", static_cast<int>(sizeof d.name), d.name);
        Text_Draw(text, 112, y, 1);
        // A clan without a valid head shows no name column.
        if (Busho_IsValid(d.toushu)) {
            const Busho& head = g_Busho[d.toushu];
            Text_Format(text, sizeof text, "%.*s %.*s", static_cast<int>(sizeof head.familyName),
                        head.familyName, static_cast<int>(sizeof head.givenName), head.givenName);
            Text_Draw(text, 212, y, 1);
        }
        // The value is right-aligned in eight columns, followed by 万石.
        Text_Format(text, sizeof text, "%8d万石", static_cast<int>(d.kokudaka));
        Text_Draw(text, 300, y, 1);
    }
}

}  // namespace

int ClanList_Row_At(int16_t x, int16_t y)
{
    // The x range stops at 401, one pixel short of the arrow column, so a press on an arrow never
    // also picks a row.
    if (!In(x, 106, 401)) return -1;
    const SceneRequest& s = g_SceneRequest;
    int hit = -1;
    for (int r = 0; r < CLANLIST_ROWS; ++r) {
        const int row = s.clanListTop + r;
        // Slots past the last listed clan give no hit.
        if (row >= s.clanListCount) break;
        // Each row spans 18 pixels inclusive, so neighbours share one line. The loop keeps the
        // last match: at y 117 both r 0 (100..117) and r 1 (117..134) match, and top + 1 is
        // returned.
        if (In(y, 100 + 17 * r, 117 + 17 * r)) hit = row;
    }
    return hit;
}

void ClanList_Draw()
{
    SceneRequest& s = g_SceneRequest;
    ListWidget& w = g_ListWidget;
    // 255 in clanListRow means no clan is chosen.
    const bool chosen = s.clanListRow != 255;

    // Later blits overlay earlier ones, so the order runs from the back: screen, map, lit
    // province, bottom bar, buttons, list panel, highlight, arrows, thumb, then texts.
    Sprite_Blit(0, 0, 1, 0, 0, 800, 600, 0);
    Sprite_Blit(80, 48, 0, 0, 0, 640, 448, 0);
    if (s.clanListProvince < KUNI_COUNT) LitProvince_Draw(s.clanListProvince);

    // The bottom bar has three pieces: a left cap, an 8-pixel source stretched from 88 to 552, and
    // a right cap.
    Sprite_Blit(80, 512, 0, 128, 480, 136, 552, 0);
    Sprite_BlitStretch(88, 512, 552, 584, 0, 138, 480, 146, 552, 0);
    Sprite_Blit(552, 512, 0, 148, 480, 156, 552, 0);
    // OK and Cancel appear only while a clan is chosen. This matches ClanList_Press, which ignores
    // them when no row is chosen.
    if (chosen) {
        // The pressed image lies 40 pixels to the right of the released one in the sheet.
        const int32_t ok = w.okPressed ? 472 : 432;
        const int32_t cancel = w.noPressed ? 552 : 512;
        Sprite_Blit(330, 550, 0, ok, 572, ok + 40, 592, 0);
        Sprite_Blit(370, 550, 0, cancel, 572, cancel + 40, 592, 0);
    }

    // The list panel is drawn as a left piece, a middle stretched over 196..400, and a 26-pixel
    // right piece ending at 426, the edge OnListPanel tests.
    Sprite_Blit(96, 64, 4, 0, 0, 100, 184, 0);
    Sprite_BlitStretch(196, 64, 400, 248, 4, 100, 0, 110, 184, 0);
    Sprite_Blit(400, 64, 4, 262, 0, 288, 184, 0);

    // The highlight is drawn only when the chosen row is among the eight visible ones. It starts 2
    // pixels above the row's text line.
    if (chosen && s.clanListRow >= s.clanListTop && s.clanListRow < s.clanListTop + CLANLIST_ROWS) {
        const int32_t y = 98 + 17 * (s.clanListRow - s.clanListTop);
        Sprite_Blit(104, y, 4, 304, 0, 560, 20, 0);
        Sprite_Blit(358, y, 4, 516, 0, 560, 20, 0);
    }

    // The arrow repeat runs once per drawn frame, so the scroll speed follows the frame rate.
    Arrow_Repeat(w.upPressedA, -1);
    Arrow_Repeat(w.downPressedA, 1);
    // A held arrow takes the source image at y 160, a released one the image at y 144.
    const int32_t up = w.upPressedA ? 160 : 144;
    const int32_t down = w.downPressedA ? 160 : 144;
    Sprite_Blit(402, 96, 4, 288, up, 304, up + 16, 0);
    Sprite_Blit(402, 224, 4, 304, down, 320, down + 16, 0);

    const ListRect& t = w.thumbRectA;
    // The thumb is hidden when either its top or its bottom edge is 0.
    if (t.top != 0 && t.bottom != 0) {
        // The thumb runs in the groove between the two arrows, whatever column the list
        // layout gives the bar (it only shows the position: no press takes it).
        const int32_t left = kThumbX, right = kThumbX + (t.right - t.left);
        const ListRect& src = w.thumbSourceA;
        Sprite_BlitStretch(left, t.top, right, t.bottom, 4, src.left, src.top, src.right,
                           src.bottom, 0);
        // End caps are added only when the list is longer than the eight rows shown.
        if (s.clanListCount > CLANLIST_ROWS) {
            Sprite_Blit(left, t.top, 4, 288, 0, 304, 2, 0);
            Sprite_Blit(left, t.bottom - 2, 4, 288, 22, 304, 24, 0);
        }
    }

    char text[64];
    // With no valid chosen clan, the question prompt shows instead of the confirmation.
    const int clan = chosen ? ListedClan(s.clanListRow) : CLAN_NONE;
    if (clan == CLAN_NONE) {
        Text_Draw("どの国の大名家で始めますか？", 120, 536, 1);
    } else {
        const Daimyouke& d = g_Daimyouke[clan];
        Text_Format(text, sizeof text, "%.*s家になさいますか？", static_cast<int>(sizeof d.name),
                    d.name);
        Text_Draw(text, 120, 536, 1);
    }
    if (s.clanListProvince < KUNI_COUNT) {
        const Kuni& k = g_Kuni[s.clanListProvince];
        Text_Format(text, sizeof text, "%.*s国", static_cast<int>(sizeof k.name), k.name);
        Text_Draw(text, 112, 73, 1);
    }
    Clan_Rows_Draw();
}

void ClanList_Press()
{
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    SceneRequest& s = g_SceneRequest;
    ListWidget& w = g_ListWidget;

    // Arrows are tested before rows. A press on an arrow sets its counter to 1, so the next draw
    // scrolls at once.
    if (OnUpArrow(x, y) && Capture(CLANLIST_CAPTURE_UP)) w.upPressedA = 1;
    if (OnDownArrow(x, y) && Capture(CLANLIST_CAPTURE_DOWN)) w.downPressedA = 1;

    const int row = ClanList_Row_At(x, y);
    // A press outside the rows keeps the earlier choice.
    if (row >= 0) s.clanListRow = static_cast<uint8_t>(row);

    if (s.clanListRow == 255) return;
    if (OnOk(x, y) && Capture(CLANLIST_CAPTURE_OK)) {
        w.okPressed = 1;
        w.noPressed = 0;
        // buttonHeld lets ClanList_Hover follow the drag until ClanList_Release clears it.
        g_CommandMenu.buttonHeld = 1;
    } else if (OnCancel(x, y) && Capture(CLANLIST_CAPTURE_CANCEL)) {
        w.noPressed = 1;
        w.okPressed = 0;
        g_CommandMenu.buttonHeld = 1;
    }
}

void ClanList_Hover()
{
    // Only the OK and Cancel presses in this file set buttonHeld. A press on an arrow alone is
    // therefore followed here only if buttonHeld is set elsewhere.
    if (g_CommandMenu.buttonHeld == 0) return;
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    ListWidget& w = g_ListWidget;

    if (g_SceneRequest.clanListRow != 255) {
        // Both flags are cleared, then only the captured button under the pointer is lit again.
        // Dragging off OK unlights it, and the release then does nothing.
        w.okPressed = 0;
        w.noPressed = 0;
        if (OnOk(x, y) && Capture(CLANLIST_CAPTURE_OK)) w.okPressed = 1;
        if (OnCancel(x, y) && Capture(CLANLIST_CAPTURE_CANCEL)) w.noPressed = 1;
    }
    w.upPressedA = 0;
    w.downPressedA = 0;
    // Relighting an arrow sets its counter back to 1, so each move over a captured arrow makes the
    // next draw scroll one row.
    if (OnUpArrow(x, y) && Capture(CLANLIST_CAPTURE_UP)) w.upPressedA = 1;
    if (OnDownArrow(x, y) && Capture(CLANLIST_CAPTURE_DOWN)) w.downPressedA = 1;
}

void ClanList_Release()
{
    const int16_t x = g_MouseState.x, y = g_MouseState.y;
    SceneRequest& s = g_SceneRequest;
    ListWidget& w = g_ListWidget;

    // The point 350,560 lies inside the OK box (330..369, 550..570).
    if (ClanList_Row_At(x, y) >= 0) Plat_Cursor_Place(350, 560);
    // The list panel covers the map's upper left: a release on it is meant for the list,
    // never for a province drawn under it.
    if (!OnListPanel(x, y)) Map_NewGame_HitTest();
    // Arrows and the thumb are let go on every release, wherever it lands.
    w.upPressedA = 0;
    w.downPressedA = 0;
    w.thumbHeldA = 0;

    const uint8_t held = g_CommandMenu.hoverItem;
    // OK acts only if it is still lit and still holds the capture at release.
    if (w.okPressed == 1 && held == CLANLIST_CAPTURE_OK) {
        w.okPressed = 0;
        // The game starts only when the chosen row still names a valid clan.
        if (ListedClan(s.clanListRow) != CLAN_NONE) {
            s.code = SCENE_GAME_START;
            s.pending = 1;
        }
    } else if (w.noPressed == 1 && held == CLANLIST_CAPTURE_CANCEL) {
        // Clearing the choice hides OK and Cancel and brings the question prompt back.
        s.clanListRow = 255;
        w.noPressed = 0;
    }
    // Both flags are cleared on every release, so the next press starts a fresh drag.
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.pressMoved = 0;
}
