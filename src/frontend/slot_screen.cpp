// The save and load slot screens. See slot_screen.h.
#include "frontend/slot_screen.h"

#include "command/command_work.h"
#include "frontend/era_date.h"
#include "frontend/frontend.h"
#include "frontend/save_file.h"
#include "frontend/slot_index.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"

namespace {

// Font number passed to every text draw on these screens.
constexpr int8_t kFont = 1;

// Slot row k: its picture at (100, 92 + 52k), its hit area x 100..680, y 93 + 52k..144 + 52k.
constexpr int16_t kRowX = 100;
constexpr int16_t kRowTop = 92;
// Row k's picture starts at 92 + 52k. Row_At hit-tests one pixel lower, for example y 200 falls in
// row 2 (197..248).
constexpr int16_t kRowPitch = 52;

// The question's buttons: Yes at x 330..392, No at x 410..472, both y 307..339.
struct Button {
    // The screen spot and the source rectangles of the button picture; lit picks the litSrcX
    // column at the same srcY.
    int16_t x, y;                 // on the screen
    int16_t srcX, srcY, litSrcX;  // in picture surface 1; 62 x 32
};
constexpr Button kYes = {330, 307, 648, 328, 712};
constexpr Button kNo = {410, 307, 648, 360, 712};
constexpr int16_t kButtonW = 62;
constexpr int16_t kButtonH = 32;

// The pointer's place when a question opens.
constexpr int32_t kQuestionX = 400;
constexpr int32_t kQuestionY = 320;

// Kept in g_CommandMenu.hoverItem to tie a held mouse button to the button it was pressed on.
enum : uint8_t {
    CAPTURE_YES = 1,
    CAPTURE_NO = 2,
};

// Indexed by phase - 4; Row_Draw only uses this for phases 4..8.
const char* const kPhaseNames[] = {"更新フェイズ", "政治フェイズ", "外交フェイズ", "軍備フェイズ",
                                   "戦略フェイズ"};
// Indexed by clanLevel 0..6; Row_Draw shows "エラー" for any higher level.
const char* const kLevelNames[] = {"地頭", "国人", "守護代", "守護", "戦国大名", "覇者", "天下人"};

// Both ends are included, so a button hit area is 63 × 33 pixels.
bool In(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

bool Button_Hit(const Button& b, int32_t x, int32_t y)
{
    return In(x, b.x, b.x + kButtonW) && In(y, b.y, b.y + kButtonH);
}

// The slot row under the point, or 255.
uint8_t Row_At(int32_t x, int32_t y)
{
    // Points left of 100 or right of 680 hit no row.
    if (!In(x, kRowX, 680)) return 255;
    for (int k = 0; k < SAVE_SLOT_COUNT; ++k) {
        const int32_t top = kRowTop + 1 + kRowPitch * k;
        if (In(y, top, top + 51)) return static_cast<uint8_t>(k);
    }
    return 255;
}

// With pending set, Row_Draw no longer reds the row named by code.
void Request(uint8_t code)
{
    g_SceneRequest.code = code;
    g_SceneRequest.pending = 1;
}

void Buttons_Darken()
{
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

// The pointer lands at x 400, in the gap between Yes (330..392) and No (410..472), so neither
// button starts lit.
void Question_Open(uint8_t kind)
{
    g_AppState.subStep = kind;
    Plat_Cursor_Place(kQuestionX, kQuestionY);
}

void Button_Draw(const Button& b, uint8_t lit)
{
    const int16_t sx = lit ? b.litSrcX : b.srcX;
    Sprite_Blit(b.x, b.y, 1, sx, b.srcY, sx + kButtonW, b.srcY + kButtonH, 0);
}

void Row_Draw(int k)
{
    const SaveSlotRecord& r = g_SaveSlotIndex.records[k];
    const int16_t top = static_cast<int16_t>(kRowTop + kRowPitch * k);
    Sprite_Blit(kRowX, top, 0, 0, 344, 580, 396, 0);

    // A hovered row draws red (255, 0, 0), the others white.
    const bool hovered = g_SceneRequest.code == k && g_SceneRequest.pending == 0;
    const uint8_t gb = hovered ? 0 : 255;
    const int16_t line1 = static_cast<int16_t>(top + 8);
    const int16_t line2 = static_cast<int16_t>(top + 28);
    char text[64];
    // A slot with no save file shows only a zero time, whatever its index record holds.
    if (r.present != 1) {
        Text_DrawColor("0000/00/00 00:00:00", 400, line2, kFont, 255, gb, gb);
        return;
    }
    Gengou_DateLine_Draw(r.year, r.turn, 112, line1, 255, gb, gb);
    if (In(r.phase, 4, 8)) Text_DrawColor(kPhaseNames[r.phase - 4], 370, line1, kFont, 255, gb, gb);
    // %.*s bounds the read to the 10 bytes, so a name without a terminator still prints.
    Text_Format(text, sizeof text, "%.*s家", static_cast<int>(sizeof r.familyName), r.familyName);
    Text_DrawColor(text, 176, line2, kFont, 255, gb, gb);
    Text_DrawColor(r.clanLevel < 7 ? kLevelNames[r.clanLevel] : "エラー", 288, line2, kFont, 255,
                   gb, gb);
    // The DOS fields are taken apart in the opposite order to FileTime_Dos_Get; seconds come back
    // doubled, so they are always even.
    const int year = (r.dosDate >> 9) + 1980;
    const int month = (r.dosDate >> 5) & 0x0F;
    const int day = r.dosDate & 0x1F;
    const int hour = r.dosTime >> 11;
    const int minute = (r.dosTime >> 5) & 0x3F;
    const int second = (r.dosTime & 0x1F) * 2;
    Text_Format(text, sizeof text, "%d/%.2d/%.2d %d:%.2d:%.2d", year, month, day, hour, minute,
                second);
    Text_DrawColor(text, 400, line2, kFont, 255, gb, gb);
}

int SlotScreen_Enter(uint8_t step)
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_SLOTS;
    g_AppState.step = step;
    g_AppState.subStep = SLOTDIALOG_NONE;

    int result = 1;
    // On failure the slots are cleared but still probed, so present still follows the save files.
    if (!SaveSlotIndex_Reload()) {
        // The screen still comes up, with every slot free, so that the player can go back.
        SaveSlotIndex_Records_Clear();
        SaveSlotIndex_Probe();
        Plat_MessageBox("ユーザー様へ",
                        "セーブデータの管理ファイル（Save\\Sinario.dll）を読めません。",
                        PLAT_BOX_OK | PLAT_BOX_ICON_WARNING);
        result = 0;
    }
    // Surface 0 holds the row picture, 1 the buttons, 3 the question box and 4 the background, as
    // the blits below use them.
    static const struct {
        int32_t surface;
        const char* path;
    } kPictures[] = {
        {0, "kfz\\btn_sel.bmp"},
        {1, "map\\zmap.bmp"},
        {3, "kfz\\Dy2.bmp"},
        {4, "map\\ten_back.bmp"},
    };
    for (const auto& p : kPictures) {
        // A missing picture ends the screen with 0 even when the index was read.
        if (!Bitmap_Load(p.surface, p.path)) {
            Window_Destroy();
            return 0;
        }
    }
    // No row is hovered until the first mouse move.
    g_SceneRequest.code = 255;
    g_AppState.otherClan = 255;
    return result;
}

}  // namespace

int LoadScreen_Enter()
{
    return SlotScreen_Enter(SLOTSCREEN_LOAD);
}

int SaveScreen_Enter()
{
    return SlotScreen_Enter(SLOTSCREEN_SAVE);
}

void SlotDialog_Overwrite_Draw()
{
    Text_Draw("上書きしてよろしいですか？", 310, 276, kFont);
}

void SlotDialog_ThisSlot_Draw()
{
    Text_Draw(" このスロットでよろしいですか？", 288, 276, kFont);
}

void SlotDialog_Continue_Draw()
{
    Text_Draw("シナリオを続けますか？", 326, 276, kFont);
}

void SlotScreen_Draw()
{
    const uint8_t keptMode = g_MapView.mapMode;
    // The screen is drawn with mapMode 0, and the caller's value is put back at the end.
    g_MapView.mapMode = 0;

    Sprite_Blit(0, 0, 4, 0, 0, 800, 600, 0);
    for (int k = 0; k < SAVE_SLOT_COUNT; ++k) Row_Draw(k);

    const uint8_t kind = g_AppState.subStep;
    if (kind == SLOTDIALOG_OVERWRITE || kind == SLOTDIALOG_THISSLOT || kind == SLOTDIALOG_CONTINUE) {
        Sprite_Blit(280, 252, 3, 510, 0, 750, 96, 1);
        if (kind == SLOTDIALOG_OVERWRITE) {
            // The overwrite text is drawn only on the save screen; the load screen never opens
            // that question.
            if (g_AppState.step == SLOTSCREEN_SAVE) SlotDialog_Overwrite_Draw();
        } else if (kind == SLOTDIALOG_THISSLOT) {
            SlotDialog_ThisSlot_Draw();
        } else {
            SlotDialog_Continue_Draw();
        }
        Button_Draw(kYes, g_ListWidget.okPressed == 1);
        Button_Draw(kNo, g_ListWidget.noPressed == 1);
    }
    g_MapView.mapMode = keptMode;
}

void SlotScreen_Hover(int16_t x, int16_t y)
{
    if (g_AppState.subStep == SLOTDIALOG_NONE) {
        // With no question open, each move replaces code, including 255 off the rows.
        g_SceneRequest.code = Row_At(x, y);
        return;
    }
    Buttons_Darken();
    // Buttons stay dark unless the mouse button is held. Each move first darkens both, so dragging
    // off a button unlights it.
    if (g_CommandMenu.buttonHeld != 1) return;
    uint8_t& captured = g_CommandMenu.hoverItem;
    // A button lights only if the press started on it or on no button (MENU_NO_ITEM).
    if (Button_Hit(kYes, x, y) && (captured == CAPTURE_YES || captured == MENU_NO_ITEM)) {
        captured = CAPTURE_YES;
        g_ListWidget.okPressed = 1;
    } else if (Button_Hit(kNo, x, y) && (captured == CAPTURE_NO || captured == MENU_NO_ITEM)) {
        captured = CAPTURE_NO;
        g_ListWidget.noPressed = 1;
    }
}

void SlotDialog_Press(int16_t x, int16_t y)
{
    if (g_AppState.subStep == SLOTDIALOG_NONE) return;
    if (Button_Hit(kYes, x, y)) {
        g_ListWidget.okPressed = 1;
        g_ListWidget.noPressed = 0;
        g_CommandMenu.hoverItem = CAPTURE_YES;
    } else if (Button_Hit(kNo, x, y)) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 1;
        g_CommandMenu.hoverItem = CAPTURE_NO;
    }
}

void SlotScreen_Click(int16_t x, int16_t y)
{
    AppState& app = g_AppState;
    // An answer needs the button both lit and under the release, so pressing Yes and releasing on
    // No answers nothing.
    const bool yes = g_ListWidget.okPressed == 1 && Button_Hit(kYes, x, y);
    const bool no = g_ListWidget.noPressed == 1 && Button_Hit(kNo, x, y);
    // Read before the row click below changes code, so a slot must have been hovered first.
    const uint8_t slot = g_SceneRequest.code;

    if (app.subStep == SLOTDIALOG_NONE) {
        const uint8_t row = Row_At(x, y);
        if (slot != 255 && row != 255) {
            g_SceneRequest.code = row;
            if (app.step == SLOTSCREEN_SAVE) {
                Question_Open(SaveSlot_InUse(row) ? SLOTDIALOG_OVERWRITE : SLOTDIALOG_THISSLOT);
            } else if (SaveSlot_InUse(row)) {
                Question_Open(SLOTDIALOG_THISSLOT);
            }
        }
    } else if (app.subStep == SLOTDIALOG_CONTINUE) {
        if (yes) {
            Request(SCENE_RESUME);
            app.subStep = SLOTDIALOG_NONE;
        } else if (no) {
            // subStep stays on the continue question; the scene request takes over.
            Request(SCENE_TITLE_A);
        }
        Buttons_Darken();
    } else if (app.subStep != SLOTDIALOG_OVERWRITE && app.subStep != SLOTDIALOG_THISSLOT) {
        // No question of this screen is open.
    } else if (app.step == SLOTSCREEN_LOAD) {
        // The slot < 8 test keeps the 255 "no row" code out of the load.
        if (yes && slot < SAVE_SLOT_COUNT) {
            g_CommandWork.slotChoice = slot;
            Request(SCENE_LOAD_SLOT);
            app.subStep = SLOTDIALOG_NONE;
        } else if (no) {
            app.subStep = SLOTDIALOG_NONE;
        }
        Buttons_Darken();
    } else {
        if (yes && slot < SAVE_SLOT_COUNT) {
            const int saved = Game_Save(slot);
            // The index is reloaded so the rows show the new record and file time.
            SaveSlotIndex_Reload();
            // Only a save that reached the disk asks whether to go on; a refused one (its message
            // has been shown) closes the question.
            if (saved) {
                Question_Open(SLOTDIALOG_CONTINUE);
            } else {
                app.subStep = SLOTDIALOG_NONE;
            }
        } else if (no) {
            app.subStep = SLOTDIALOG_NONE;
        }
        Buttons_Darken();
    }
    // Clearing the held state keeps the next hover from lighting a button before a new press.
    g_CommandMenu.buttonHeld = 0;
    g_CommandMenu.pressMoved = 0;
}
