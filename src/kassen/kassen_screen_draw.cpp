// The field-battle screen: the fixed layer (top bar, battlefield picture, panels, unit list,
// buttons), the units on the field, the enemy overview, popups, prompts, the yes/no box and the
// turn banner.
#include <cstdio>
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen_screen.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/calendar_era.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"

// This holds the highest frame rate seen during battle, capped at 255. Kassen_Screen_Draw updates
// it.
uint8_t g_BattleFpsPeak;

namespace {

// A value of 255 means no banner wait is running.
uint8_t s_BannerTimer = 255;
// This keeps the last non-zero reading of Fps_Count, so frames that report 0 do not lower the peak
// check.
int32_t s_FpsLast;

// FigureOffsets: (dx, dy) of figure i of a group of n figures, side A then side B.
const int8_t kFigureOffsets[2][8][8][2] = {
    {{{54, 6}},
     {{44, 4}, {64, 8}},
     {{44, 4}, {64, 8}, {38, 14}},
     {{24, 0}, {44, 4}, {28, 12}, {48, 16}},
     {{34, 2}, {54, 6}, {74, 10}, {28, 12}, {48, 16}},
     {{34, 2}, {54, 6}, {74, 10}, {18, 10}, {38, 14}, {58, 18}},
     {{24, 0}, {44, 4}, {64, 8}, {84, 12}, {18, 10}, {38, 14}, {58, 18}},
     {{24, 0}, {44, 4}, {64, 8}, {84, 12}, {8, 8}, {28, 12}, {48, 16}, {68, 20}}},
    {{{38, 14}},
     {{28, 12}, {48, 16}},
     {{28, 12}, {48, 16}, {54, 6}},
     {{28, 12}, {48, 16}, {44, 4}, {64, 8}},
     {{18, 10}, {38, 14}, {58, 18}, {44, 4}, {64, 8}},
     {{18, 10}, {38, 14}, {58, 18}, {34, 2}, {54, 6}, {74, 10}},
     {{8, 8}, {28, 12}, {48, 16}, {68, 20}, {34, 2}, {54, 6}, {74, 10}},
     {{8, 8}, {28, 12}, {48, 16}, {68, 20}, {24, 0}, {44, 4}, {64, 8}, {84, 12}}},
};

const char* const kPeriodNames[6] = {" 1, 2月", " 3, 4月", " 5, 6月", " 7, 8月", " 9,10月", "11,12月"};
const char* const kNumerals[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
const char* const kTenkouNames[9] = {"快晴", "晴れ", "曇り", "小雨", " 雨 ", " 霙 ", " 雪 ", " 嵐 ", "吹雪"};
const char* const kChikeiNames[4] = {"平野", "荒地", " 川 ", " 峠 "};
const char* const kQuestions[8] = {
    "武将の配置はよろしいですか？", "伏兵を配置しますか？", "伏兵の配置はよろしいですか？",
    "別働隊を配置しますか？", "別働隊の配置はよろしいですか？", "陣形はこれで宜しいですか？",
    "予備武将を配置しますか？", "全軍に退却の合図を出します",
};
// This gives the start x of each entry in kQuestions, by the same index.
const int16_t kQuestionX[8] = {300, 332, 300, 324, 300, 316, 324, 316};

void Blit(int32_t x, int32_t y, uint8_t surface, int32_t l, int32_t t, int32_t r, int32_t b, uint8_t keyed)
{
    Sprite_Blit(x, y, surface, l, t, r, b, keyed);
}
// The four source values are the left, top, right and bottom edges on the panel sheet, not a width
// and height.
void Panel(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, uint8_t keyed)
{
    Blit(x, y, KASSEN_SURF_PANEL, l, t, r, b, keyed);
}

bool Raised(uint8_t col, uint8_t row)
{
    // A height of 4 marks a raised cell. Anything outside 9 columns by 11 rows counts as flat.
    return col < 9 && row < 11 && g_KassenState.height[row][col] == 4;
}

// "%s%s" with the general's names, or "%s寄騎衆" for the split unit.
void UnitName(char* out, int size, int16_t busho, bool split)
{
    // An invalid general index leaves out empty. Each name part is limited to 8 bytes.
    out[0] = 0;
    if (busho < 0 || busho >= BUSHO_COUNT) return;
    const Busho& b = g_Busho[busho];
    if (split) {
        Text_Format(out, size, "%.*s寄騎衆", 8, b.familyName);
    } else {
        Text_Format(out, size, "%.*s%.*s", 8, b.familyName, 8, b.givenName);
    }
}

void Grade(char* out, int16_t busho, uint8_t ability)
{
    out[0] = 0;
    if (busho < 0 || busho >= BUSHO_COUNT) return;
    const Busho& b = g_Busho[busho];
    // Ability 0 picks buyu, 1 picks tosotsu, and any other value picks chibo.
    const uint8_t grade = ability == 0 ? b.gradeBuyu : ability == 1 ? b.gradeTosotsu : b.gradeChibo;
    Busho_Ability_Format(out, busho, ability, (int8_t)grade);
}

void Marker(int32_t x, int32_t y) { Panel(x, y, 360, 264, 472, 296, 1); }

bool AtCell(const KassenUnit& u, uint8_t col, uint8_t row) { return u.col == col && u.row == row; }

// The unit stands in the cell drawn: its figures rise with that cell.
void DrawUnitAt(uint8_t side, uint8_t i, uint8_t, uint8_t)
{
    const KassenUnit& u = side == 0 ? g_KassenState.unitsA[i] : g_KassenState.unitsB[i];
    Kassen_Figures_Draw(side, i, u.soldiers, u.screenX, Kassen_FigureTop_Get(u));
}

}  // namespace

int Kassen_FigureCount_Get(uint16_t soldiers)
{
    // There is one figure per 400 soldiers, with at least 1 and 8 above 2800. For example, 300
    // gives 1, 1000 gives 2, 2800 gives 7 and 2801 gives 8.
    if (soldiers > 2800) return 8;
    const int n = soldiers / 400;
    return n < 1 ? 1 : n;
}

void Kassen_FigureOffset_Get(uint8_t side, int count, int i, int* dx, int* dy)
{
    // The count and the index are clamped so that any input stays inside the offset table.
    if (count < 1) count = 1;
    if (count > 8) count = 8;
    if (i < 0 || i >= count) i = 0;
    *dx = kFigureOffsets[side == 1 ? 1 : 0][count - 1][i][0];
    *dy = kFigureOffsets[side == 1 ? 1 : 0][count - 1][i][1];
}

int16_t Kassen_FigureTop_Get(const KassenUnit& u)
{
    // Figures on a raised cell start 4 px higher, at +38 instead of +42.
    return (int16_t)(u.screenY + (Raised(u.col, u.row) ? 38 : 42));
}

void Kassen_PoseFrame_Get(uint8_t side, uint8_t unit, int32_t rect[4])
{
    const uint8_t pose = unit >= KASSEN_SIDE_UNITS ? 0 : side == 0 ? g_KassenState.poseA[unit] : g_KassenState.poseB[unit];
    int32_t l = 0, t = 0, r = 50, b = 28;
    // Pose 0 and any pose above 11 use the frame at (0,0)–(50,28). Pose p in 1..11 uses the 28 px
    // band p−1 of the column at x 350–400. Side B adds 400 to x, so pose 3 on side B gives
    // (750,56)–(800,84).
    if (pose >= 1 && pose <= 11) {
        l = 350;
        t = 28 * (pose - 1);
        r = 400;
        b = 28 * pose;
    }
    const int32_t shift = side == 0 ? 0 : 400;
    rect[0] = l + shift;
    rect[1] = t;
    rect[2] = r + shift;
    rect[3] = b;
}

void Kassen_Figures_Draw(uint8_t side, uint8_t unit, uint16_t soldiers, int16_t x, int16_t y)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    int32_t f[4];
    Kassen_PoseFrame_Get(side, unit, f);
    Kassen_FigureFrame_Draw(side, soldiers, x, y, f[0], f[1], f[2], f[3]);
}

int Kassen_Figure_Hit(uint8_t side, uint8_t unit, int32_t x, int32_t y)
{
    if (unit >= KASSEN_SIDE_UNITS) return 0;
    const KassenUnit& u = side == 0 ? g_KassenState.unitsA[unit] : g_KassenState.unitsB[unit];
    int32_t f[4];
    Kassen_PoseFrame_Get(side, unit, f);
    const int32_t top = Kassen_FigureTop_Get(u);
    const int n = Kassen_FigureCount_Get(u.soldiers);
    // Each figure uses the same offsets and top as Kassen_FigureFrame_Draw, so a hit matches what
    // is on screen. A point inside a figure's box counts only if the sprite mask is set there.
    for (int i = 0; i < n; ++i) {
        int dx = 0, dy = 0;
        Kassen_FigureOffset_Get(side == 1 ? 1 : 0, n, i, &dx, &dy);
        const int32_t fx = x - (u.screenX + dx), fy = y - (top + dy);
        if (fx < 0 || fy < 0 || fx >= f[2] - f[0] || fy >= f[3] - f[1]) continue;
        if (Kassen_Mask_Hit(f[0] + fx, f[1] + fy, KASSEN_SURF_FIGURES)) return 1;
    }
    return 0;
}

void Kassen_FigureFrame_Draw(uint8_t side, uint16_t soldiers, int16_t x, int16_t y, int32_t left,
                             int32_t top, int32_t right, int32_t bottom)
{
    const int n = Kassen_FigureCount_Get(soldiers);
    for (int i = 0; i < n; ++i) {
        int dx = 0, dy = 0;
        Kassen_FigureOffset_Get(side == 1 ? 1 : 0, n, i, &dx, &dy);
        Blit(x + dx, y + dy, KASSEN_SURF_FIGURES, left, top, right, bottom, 1);
    }
}

// ---- the top bar --------------------------------------------------------------------------

void Kassen_EraYear_Format(char* out, int size, const char* era, uint8_t n)
{
    // 1 shows 元, and 2..10 use the numeral directly. 11..19 show 十 followed by the ones numeral
    // (15 gives 十 then kNumerals[5]). From 20 up, the tens numeral is clamped to 9 and followed by
    // the ones numeral, or by 十 on a multiple of ten. 0 prints the empty numeral.
    if (n <= 10) {
        Text_Format(out, size, "%s%5s年", era, n == 1 ? "元" : kNumerals[n]);
    } else if (n < 20) {
        Text_Format(out, size, "%s %s%s年", era, "十", kNumerals[n % 10]);
    } else {
        const uint8_t tens = (uint8_t)(n / 10 < 10 ? n / 10 : 9);
        Text_Format(out, size, "%s %s%s年", era, kNumerals[tens], n % 10 == 0 ? "十" : kNumerals[n % 10]);
    }
}

void Kassen_Date_Draw(uint16_t year, uint8_t period, int16_t x, int16_t y)
{
    char text[64];
    Text_Format(text, sizeof text, "%04d 年", year);
    Text_Draw(text, (int16_t)(x + 228), y, 1);
    Text_Format(text, sizeof text, " %s", kPeriodNames[period < 6 ? period : 5]);
    Text_Draw(text, (int16_t)(x + 278), y, 1);
    // At most 8 bytes are copied into a zeroed 12-byte buffer, so the era name is always
    // terminated. An out-of-range era index leaves it empty.
    char era[12] = {};
    if (g_SysData.gengou < GENGOU_COUNT) std::memcpy(era, g_GengouNames[g_SysData.gengou], 8);
    Kassen_EraYear_Format(text, sizeof text, era, g_SysData.gengouYear);
    Text_Draw(text, x, y, 1);
}

void Kassen_Road_Draw()
{
    const KassenState& k = g_KassenState;
    const int16_t to = k.unitsA[0].castleTo, from = k.unitsA[0].castleFrom;
    if (to < 0 || to >= SIRO_COUNT) return;
    int link = 0;
    // The last road whose neighbour is the origin castle wins. If none matches, road 0 is used.
    for (int i = 0; i < 8; ++i) {
        if (g_Siro[to].michi[i].neighbour == from) link = i;
    }
    char text[12] = {};
    std::memcpy(text, g_Siro[to].michi[link].roadName, 8);
    // A road name beginning with 地形 is replaced by the name of the current terrain, or by the
    // error text when the terrain is beyond 3.
    if (std::memcmp(text, "地形", 4) == 0) {
        std::memset(text, 0, sizeof text);
        std::snprintf(text, sizeof text, "%s", k.terrain < 4 ? kChikeiNames[k.terrain] : " ｴﾗ ");
    }
    const size_t len = std::strlen(text);
    // The name is centred by byte length: each 2 more bytes start 10 px further left. Lengths
    // other than 2, 4, 6 or 8 are not drawn.
    const int16_t x = len == 2 ? 418 : len == 4 ? 408 : len == 6 ? 398 : len == 8 ? 388 : -1;
    if (x >= 0) Text_Draw(text, x, 18, 1);
}

void Kassen_Tenkou_Draw(uint8_t weather)
{
    Text_Draw("天候", 498, 18, 1);
    const char* name = weather < 9 ? kTenkouNames[weather] : kTenkouNames[8];
    // Fog does not have its own weather index. It only changes the name shown for weather 2.
    if (weather == 2 && g_KassenState.fog == 1) name = " 霧 ";
    Text_Draw(name, 544, 18, 1);
}

void Kassen_Sunset_Draw(uint8_t turn, uint8_t lastTurn)
{
    char text[32];
    Text_Format(text, sizeof text, "日没まで%2dターン", lastTurn - turn);
    Text_Draw(text, 632, 18, 1);
}

// ---- the whole screen's fixed layer -------------------------------------------------------

void Kassen_Screen_Draw()
{
    KassenState& k = g_KassenState;
    Panel(0, 0, 0, 0, 800, 48, 0);
    Kassen_Date_Draw(g_SysData.year, g_SysData.turn, 28, 18);
    // The field picture is drawn from the current view rectangle. On a wide field, the strip is
    // drawn immediately after it, starting at x = viewWidth, which Kassen_View_ShiftToFlank and
    // View_Restore adjust.
    Blit(0, 48, KASSEN_SURF_FIELD, k.viewRect[0], k.viewRect[1], k.viewRect[2], k.viewRect[3], 0);
    if (k.wideField == 1) {
        Blit(k.viewWidth, 48, KASSEN_SURF_STRIP, k.stripRect[0], k.stripRect[1], k.stripRect[2], k.stripRect[3], 0);
    }
    Panel(0, 368, 0, 48, 704, 208, 0);
    Panel(0, 528, 0, 296, 576, 368, 0);
    Panel(576, 528, 0, 368, 128, 440, 0);
    Panel(704, 368, 706, 50, 708, 278, 0);
    Panel(706, 368, 706, 50, 800, 278, 0);
    Panel(704, 596, 706, 274, 708, 278, 0);
    Panel(706, 596, 706, 274, 800, 278, 0);

    ListWidget& w = g_ListWidget;
    // The thumb is stretched only when the list has more than 8 generals and a thumb rectangle has
    // been laid out.
    if (k.countA > 8 && w.thumbRectA.left != 0) {
        const ListRect& r = w.thumbRectA;
        const ListRect& s = w.thumbSourceA;
        Sprite_BlitStretch(r.left, r.top, r.right, r.bottom, KASSEN_SURF_PANEL, s.left, s.top, s.right, s.bottom, 1);
        Panel(r.left, r.top, 384, 209, 404, 211, 1);
        Panel(r.left, r.bottom - 1, 384, 209, 404, 210, 1);
    }
    // While held, the arrow counter steps 1, 3, 5, 7 and then wraps to 1. The list therefore
    // scrolls one row on every fourth frame, and the thumb moves by one row's pixels each time.
    // Scrolling stops at the first row, or at countA − 8 for the down arrow.
    if (w.upPressedA != 0) {
        Panel(708, 374, 405, 210, 422, 226, 0);
        if (k.listTop > 0) {
            if (w.upPressedA == 1) {
                w.thumbTopA -= w.rowPixelsA;
                w.thumbBottomA -= w.rowPixelsA;
                w.thumbRectA.top = (int32_t)w.thumbTopA;
                w.thumbRectA.bottom = (int32_t)w.thumbBottomA;
                --k.listTop;
            }
            w.upPressedA = (uint8_t)(w.upPressedA + 2);
            if (w.upPressedA > 7) w.upPressedA = 1;
        }
    }
    if (w.downPressedA != 0) {
        Panel(708, 570, 425, 210, 442, 226, 0);
        if (k.listTop < k.countA - 8) {
            if (w.downPressedA == 1) {
                w.thumbTopA += w.rowPixelsA;
                w.thumbBottomA += w.rowPixelsA;
                w.thumbRectA.top = (int32_t)w.thumbTopA;
                w.thumbRectA.bottom = (int32_t)w.thumbBottomA;
                ++k.listTop;
            }
            w.downPressedA = (uint8_t)(w.downPressedA + 2);
            if (w.downPressedA > 7) w.downPressedA = 1;
        }
    }

    for (uint8_t i = 0; i < KASSEN_BTN_PANEL_COUNT; ++i) {
        const KassenButton& b = k.buttons[i];
        // During the player's turn, a pressed button is drawn 1 px down and right from its own
        // sheet column. Outside the player's turn, or when the button is not offered, the row-208
        // image is drawn instead. An offered, unpressed button during the turn gets nothing here.
        if (k.playerTurnShown == 1 && b.pressed) {
            Panel(b.x + 1, b.y + 1, 732, 56 + 36 * i, 796, 92 + 36 * i, 0);
        } else if (k.playerTurnShown != 1 || !Kassen_Button_Offered(i)) {
            Panel(b.x, b.y, 64 * i, 208, 64 * i + 64, 244, 0);
        }
    }

    // The weather, sunset, road and unit list are skipped while a scene request is pending.
    if (g_SceneRequest.pending == 0) {
        Kassen_Tenkou_Draw(k.weather);
        if (k.turn != 0) Kassen_Sunset_Draw(k.turn, k.lastTurn);
        Kassen_Road_Draw();
        Kassen_UnitList_Draw();
    }

    const int32_t fps = Fps_Count();
    if (fps != 0) s_FpsLast = fps;
    if (g_BattleFpsPeak < s_FpsLast) g_BattleFpsPeak = (uint8_t)(s_FpsLast > 255 ? 255 : s_FpsLast);
}

// ---- the field ----------------------------------------------------------------------------

void Kassen_Field_Draw(uint8_t mode)
{
    KassenState& k = g_KassenState;
    // Any other mode draws nothing.
    if (mode != 0 && mode != 1 && mode != 3 && mode != 4 && mode != 5 && mode != 6 && mode != 7 && mode != 10) return;
    const uint8_t W = k.width < 5 ? k.width : 4;
    const int16_t pu = g_KassenPopupUnit;
    const uint8_t actorRow = pu >= 0 && pu < KASSEN_SIDE_UNITS ? k.unitsA[pu].row : 255;
    const uint8_t countA = k.countA < KASSEN_SIDE_UNITS ? k.countA : (uint8_t)KASSEN_SIDE_UNITS;
    const uint8_t countB = k.countB < KASSEN_SIDE_UNITS ? k.countB : (uint8_t)KASSEN_SIDE_UNITS;
    // Cells are drawn row by row from top to bottom, so figures lower on the field cover those
    // behind them. Within each cell, the hill comes first, then the markers, then side B, then
    // side A.
    for (uint8_t row = 0; row <= 10; ++row) {
        if (mode == 3 && row == 0) continue;
        for (uint8_t col = 0; col <= W + 3; ++col) {
            const bool raised = Raised(col, row);
            const int16_t px = Kassen_Cell_ScreenX(W, col, row), py = Kassen_Cell_ScreenY(W, col, row);
            // The hill piece is left out in mode 3, and in mode 4 unless formation selection (step
            // 24) is running.
            const bool piece = mode != 3 && (mode != 4 || g_AppState.step == 24);
            if (piece && raised) {
                Sprite_Blit(px + 4, py + 46, KASSEN_SURF_STRIP, k.hillRect[0], k.hillRect[1], k.hillRect[2], k.hillRect[3], 1);
            }
            if (mode == 1) {
                // Mode 1 puts a marker under the side-A unit whose index equals the slot at this
                // cell. Mode 5 puts one at each stored placement-cell position instead.
                for (uint8_t e = 0; e < W + 3 && e < 7; ++e) {
                    if (g_KassenPlaceCells[e][0] == col && g_KassenPlaceCells[e][1] == row) {
                        const KassenUnit& u = k.unitsA[e];
                        if (raised) Marker(u.screenX + 18, u.screenY + 48); else Marker(u.screenX + 8, u.screenY + 56);
                        break;
                    }
                }
            } else if (mode == 5) {
                for (uint8_t e = 0; e < W + 3 && e < 7; ++e) {
                    if (g_KassenPlaceCells[e][0] == col && g_KassenPlaceCells[e][1] == row) {
                        const int16_t x = g_KassenPlaceCellPos[e][0], y = g_KassenPlaceCellPos[e][1];
                        if (raised) Marker(x + 18, y + 48); else Marker(x + 8, y + 56);
                    }
                }
            } else if (mode == 6 || mode == 10) {
                for (uint8_t j = 0; j < countB; ++j) {
                    const KassenUnit& u = k.unitsB[j];
                    // Mode 10 also reveals side-B units in the row of the general whose popup is
                    // open.
                    const bool seen = u.seen == 1 || (mode == 10 && u.row == actorRow);
                    if (seen && AtCell(u, col, row) && g_CommandWork.bushoListA[j] == 1) {
                        if (raised) Marker(u.screenX + 20, u.screenY + 46); else Marker(u.screenX + 16, u.screenY + 56);
                    }
                }
            }
            // side B
            if (mode == 0 || mode == 4 || mode == 6 || mode == 10) {
                for (uint8_t j = 0; j < countB; ++j) {
                    const KassenUnit& u = k.unitsB[j];
                    if (!AtCell(u, col, row)) continue;
                    bool seen = u.seen == 1;
                    if (mode == 10 && u.row == actorRow) seen = true;
                    // In mode 4, side-B units in column 0 stay hidden even when seen.
                    if (mode == 4 && u.col == 0) seen = false;
                    if (!seen) continue;
                    DrawUnitAt(1, j, col, row);
                    // At most one side-B unit is drawn per cell.
                    break;
                }
            }
            // side A
            if (mode == 0 || mode == 6 || mode == 7 || mode == 10) {
                for (uint8_t i = 0; i < countA; ++i) {
                    if (AtCell(k.unitsA[i], col, row)) {
                        DrawUnitAt(0, i, col, row);
                        break;
                    }
                }
            } else if (mode == 3 || mode == 5) {
                // Modes 3 and 5 draw only placed generals (acted == 1), and they draw every one
                // standing in the cell.
                for (uint8_t i = 0; i < countA; ++i) {
                    if (AtCell(k.unitsA[i], col, row) && k.unitsA[i].acted == 1) DrawUnitAt(0, i, col, row);
                }
            }
        }
    }
}

// ---- the unit list and the enemy overview --------------------------------------------------

uint8_t Kassen_ColumnBadge_Get(uint8_t col)
{
    const uint8_t W = g_KassenState.width < 5 ? g_KassenState.width : 4;
    uint8_t n = 0;
    // The badge number is the count of usable slots before the one holding this column. A column
    // not found also gives 0, the same badge as the first slot.
    for (uint8_t j = 0; j <= W + 2 && j < 7; ++j) {
        if (g_KassenPlaceCells[j][0] == 255 || g_KassenPlaceCells[j][1] == 255) continue;
        if (g_KassenPlaceCells[j][0] == col) return n;
        ++n;
    }
    return 0;
}

void Kassen_UnitList_Draw()
{
    const KassenState& k = g_KassenState;
    // At most 8 rows are shown, starting at listTop, 25 px apart.
    for (int i = k.listTop; i < k.countA && i < k.listTop + 8 && i < KASSEN_SIDE_UNITS; ++i) {
        const int r = i - k.listTop;
        const KassenUnit& u = k.unitsA[i];
        int icon = -1;  // sheet x of the icon, or a column badge
        // The state is checked before the column, so a reserve, an ambush or a detached force
        // keeps its icon. An off-field general without a state shows an icon only when routed. A
        // placed general shows its slot badge.
        if (u.state == 1) {
            icon = u.routed == 1 ? 644 : 584;
        } else if (u.state == 2) {
            icon = 604;
        } else if (u.state == 3) {
            icon = 624;
        } else if (u.col == 255) {
            icon = u.routed == 1 ? 644 : -1;
        } else if (u.state == 0) {
            icon = 444 + 20 * Kassen_ColumnBadge_Get(u.col);
        }
        if (icon >= 0) Panel(164, 384 + 25 * r, icon, 208, icon + 20, 228, 0);

        char text[64];
        UnitName(text, sizeof text, u.busho, i == k.splitUnitA);
        const bool red = i == k.selectedUnit;
        const uint8_t c = red ? 255 : 0;
        Text_DrawColor(text, 16, (int16_t)(387 + 25 * r), 1, c, 0, 0);
        const int16_t y = (int16_t)(394 + 25 * r);
        Grade(text, u.busho, 0);
        Text_DrawColor(text, 212, y, 1, c, 0, 0);
        Grade(text, u.busho, 2);
        Text_DrawColor(text, 264, y, 1, c, 0, 0);
        Grade(text, u.busho, 1);
        Text_DrawColor(text, 316, y, 1, c, 0, 0);
        Text_Format(text, sizeof text, "%6d／%6d", u.soldiers, u.strength);
        Text_DrawColor(text, 376, y, 1, c, 0, 0);
        int guns = u.gunsShown;
        // Unless Kassen_GunsHalved_Test is true for this unit, the general's own teppou is shown
        // in place of gunsShown. The value is capped at 999 so it fits three digits.
        if (!Kassen_GunsHalved_Test(0, (uint8_t)i)) {
            guns = u.busho >= 0 && u.busho < BUSHO_COUNT ? g_Busho[u.busho].teppou : 0;
        }
        if (guns > 999) guns = 999;
        Text_Format(text, sizeof text, "%3d", guns);
        Text_DrawColor(text, 528, y, 1, c, 0, 0);
        Text_Format(text, sizeof text, "%3d", u.morale);
        Text_DrawColor(text, 588, y, 1, c, 0, 0);
        Text_Format(text, sizeof text, "%3d", u.fatigue);
        Text_DrawColor(text, 658, y, 1, c, 0, 0);
    }
}

// Cards run in rows of four: (280, 84) (420, 84) (560, 84) (140, 84), then the same at y 168
// and 252. A thirteenth card takes a fourth row (y 336) rather than covering the ninth.
void Kassen_CardPlace_Get(uint8_t unit, int16_t* x, int16_t* y)
{
    // Cards 0–2 fill x 280, 420 and 560, and the fourth of each row goes to x 140. Rows fall 84 px
    // apart.
    const int slot = unit % 4;
    *x = (int16_t)(slot == 3 ? 140 : 280 + 140 * slot);
    *y = (int16_t)(84 + 84 * (unit / 4));
}

void Kassen_CardBadge_Draw(uint8_t unit, int16_t x, int16_t y)
{
    const KassenState& k = g_KassenState;
    const KassenUnit& u = k.unitsB[unit];
    // Units off the field, or at column width+4 and beyond, get no badge. For the others, the
    // badge number is how many other side-B units on the field stand in a lower column.
    if (u.col == 255 || u.col >= k.width + 4) return;
    int n = 0;
    for (uint8_t j = 0; j < k.countB && j < KASSEN_SIDE_UNITS; ++j) {
        if (j != unit && k.unitsB[j].col != 255 && k.unitsB[j].col < u.col) ++n;
    }
    Panel(x, y, 444 + 20 * n, 208, 464 + 20 * n, 228, 1);
}

void Kassen_Card_Draw(uint8_t unit, int16_t x, int16_t y, uint8_t s)
{
    const KassenState& k = g_KassenState;
    const KassenUnit& u = k.unitsB[unit];
    char text[64];
    UnitName(text, sizeof text, u.busho, unit == k.splitUnitB);
    Text_Draw(text, (int16_t)(x + 4), (int16_t)(y + 6), 1);
    const int16_t y1 = (int16_t)(y + 21), y2 = (int16_t)(y + 38), y3 = (int16_t)(y + 55);
    // seenTurns reveals the card field by field: soldiers at 1, guns at 2, morale at 3, fatigue at
    // 4, buyu at 5, tosotsu at 6 and chibo at 7. Fields below the threshold show dashes.
    if (s >= 5) Grade(text, u.busho, 0); else Text_Format(text, sizeof text, "--");
    Text_Draw(text, (int16_t)(x + 20), y1, 1);
    if (s >= 7) Grade(text, u.busho, 2); else Text_Format(text, sizeof text, "--");
    Text_Draw(text, (int16_t)(x + 60), y1, 1);
    if (s >= 6) Grade(text, u.busho, 1); else Text_Format(text, sizeof text, "--");
    Text_Draw(text, (int16_t)(x + 100), y1, 1);
    if (s >= 1) Text_Format(text, sizeof text, "%4d", u.soldiersShown); else Text_Format(text, sizeof text, "----");
    Text_Draw(text, (int16_t)(x + 20), y2, 1);
    if (s >= 2) {
        Text_Format(text, sizeof text, "%4d", Kassen_GunsHalved_Test(1, unit) ? u.gunsShown / 2 : u.gunsShown);
    } else {
        Text_Format(text, sizeof text, "----");
    }
    Text_Draw(text, (int16_t)(x + 76), y2, 1);
    if (s >= 3) Text_Format(text, sizeof text, "%3d", u.morale); else Text_Format(text, sizeof text, "---");
    Text_Draw(text, (int16_t)(x + 20), y3, 1);
    if (s >= 4) Text_Format(text, sizeof text, "%3d", u.fatigue); else Text_Format(text, sizeof text, "---");
    Text_Draw(text, (int16_t)(x + 76), y3, 1);
}

void Kassen_Overview_Draw()
{
    const KassenState& k = g_KassenState;
    // Cards are drawn only at overview level 2. Kassen_PlayerTurn_Frame calls this for any
    // non-zero level.
    if (k.enemyOverview != 2) return;
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) {
        int16_t x = 0, y = 0;
        Kassen_CardPlace_Get(i, &x, &y);
        Panel(x, y, 584, 228, 704, 304, 1);
        Kassen_CardBadge_Draw(i, (int16_t)(x + 97), (int16_t)(y + 53));
        Kassen_Card_Draw(i, x, y, k.unitsB[i].seenTurns);
    }
}

// ---- popups, chooser, prompts, questions ---------------------------------------------------

void Kassen_Popup_Draw()
{
    const KassenState& k = g_KassenState;
    static const uint8_t kFlankPictures[5] = {0, 2, 3, 5, 6};
    const bool field = k.buttons[KASSEN_BTN_FIELD_POPUP].pressed == 1;
    // If both popups show pressed, only the field popup is drawn.
    const bool flank = !field && k.buttons[KASSEN_BTN_FLANK_POPUP].pressed == 1;
    if (!field && !flank) return;
    const KassenButton& head = k.buttons[field ? KASSEN_BTN_FIELD_POPUP : KASSEN_BTN_FLANK_POPUP];
    if (field) Panel(head.x, head.y, 640, 348, 720, 496, 0); else Panel(head.x, head.y, 720, 388, 800, 496, 0);
    const int n = field ? 7 : 5, first = field ? KASSEN_BTN_FIELD_ITEM : KASSEN_BTN_FLANK_ITEM;
    for (int i = 0; i < n; ++i) {
        const KassenButton& b = k.buttons[first + i];
        // Field items use their own picture index. The five flank items map onto pictures 0, 2, 3,
        // 5 and 6.
        const int pic = field ? i : kFlankPictures[i];
        // Items in state 0 get the plain item image and items in state 2 get their picture. Items
        // in any other state draw nothing.
        if (b.state == 0) Panel(b.x, b.y, 344, 488, 416, 508, 1);
        else if (b.state == 2) Panel(b.x, b.y, 72 * pic, 244, 72 * pic + 72, 264, 0);
    }
}

void Kassen_Jinkei_Draw()
{
    const uint8_t f = g_KassenState.formationA;
    Panel(720, 240, 720, 280, 800, 388, 0);
    // The highlight sits at y 244+20f, the same bands Kassen_Formation_Preview tests for clicks.
    if (f <= 4) Panel(724, 244 + 20 * f, 72 * f, 264, 72 * f + 72, 284, 0);
    Panel(144, 80, 0, 560, 368, 600, 1);
    Text_Draw("陣形を選んで下さい", 276, 92, 1);
}

void Kassen_Prompt_Draw(uint8_t kind)
{
    const KassenState& k = g_KassenState;
    const bool none = k.selectedUnit == 255;
    const bool at60 = g_AppState.subStep == 60;
    switch (kind) {
    case 0:
        Panel(144, 80, 0, 560, 368, 600, 1);
        if (none) Text_Draw("武将を選んで下さい", 274, 92, 1); else Text_Draw("配置する場所を選んで下さい", 248, 92, 1);
        break;
    case 1:
        Panel(216, 216, 0, 560, 368, 600, 1);
        if (none) Text_Draw("武将を選んで下さい", 320, 228, 1); else Text_Draw("配置する場所を選んで下さい", 288, 228, 1);
        break;
    case 2:
        Panel(144, 80, 0, 560, 368, 600, 1);
        if (at60) Text_Draw("帰陣武将を選んで下さい", 248, 92, 1); else Text_Draw("予備武将を選んで下さい", 216, 92, 1);
        break;
    case 3:
        Panel(144, 80, 0, 560, 368, 600, 1);
        if (at60) Text_Draw("配置する場所を選んで下さい", 248, 92, 1); else Text_Draw("予備武将を選んで下さい", 216, 92, 1);
        break;
    default:
        break;
    }
}

void Kassen_Confirm_Draw(uint8_t question)
{
    KassenState& k = g_KassenState;
    // The box and its buttons are moved into place on every frame, so the button hit tests find
    // them where they are drawn.
    k.buttons[KASSEN_BTN_BOX].x = 280;
    k.buttons[KASSEN_BTN_BOX].y = 96;
    k.buttons[KASSEN_BTN_YES].x = 313;
    k.buttons[KASSEN_BTN_YES].y = 153;
    k.buttons[KASSEN_BTN_NO].x = 417;
    k.buttons[KASSEN_BTN_NO].y = 153;
    Panel(280, 96, 560, 496, 800, 592, 0);
    // If both buttons show pressed, only yes is drawn pressed.
    if (k.buttons[KASSEN_BTN_YES].pressed == 1) Panel(313, 153, 578, 306, 646, 334, 0);
    else if (k.buttons[KASSEN_BTN_NO].pressed == 1) Panel(417, 153, 650, 306, 718, 334, 0);
    if (question < 8) Text_Draw(kQuestions[question], kQuestionX[question], 118, 1);
}

void Kassen_AmbushCells_Mark(uint8_t width, uint8_t mode)
{
    // Mode 0 stores the screen positions of column 0, rows 1–9, in entries 1–9, which
    // Kassen_Ambush_Place later reads. Mode 1 draws the markers at those positions.
    for (uint8_t i = 1; i <= 9; ++i) {
        if (mode == 0) {
            g_KassenPlaceCellPos[i][0] = Kassen_Cell_ScreenX(width, 0, i);
            g_KassenPlaceCellPos[i][1] = Kassen_Cell_ScreenY(width, 0, i);
        } else if (mode == 1) {
            Marker(g_KassenPlaceCellPos[i][0] + 8, g_KassenPlaceCellPos[i][1] + 56);
        }
    }
}

void Kassen_FlankCells_Mark(uint8_t width, uint8_t mode)
{
    if (mode == 0) {
        g_KassenPlaceCellPos[0][0] = Kassen_Cell_ScreenX(width, 0, 10);
        g_KassenPlaceCellPos[0][1] = Kassen_Cell_ScreenY(width, 0, 10);
    } else if (mode == 1) {
        Marker(g_KassenPlaceCellPos[0][0] + 8, g_KassenPlaceCellPos[0][1] + 56);
    } else if (mode == 2) {
        // Mode 2 marks every entry whose x is not −1.
        for (int i = 0; i < KASSEN_SIDE_UNITS; ++i) {
            if (g_KassenPlaceCellPos[i][0] != -1) Marker(g_KassenPlaceCellPos[i][0] + 8, g_KassenPlaceCellPos[i][1] + 56);
        }
    }
}

void Kassen_TurnBanner_Draw(uint8_t side)
{
    const KassenState& k = g_KassenState;
    const int16_t g = side == 0 ? k.commanderBushoA : k.commanderBushoB;
    char name[16] = {};
    // The banner uses the clan name if the general has a clan, otherwise the group name, otherwise
    // the family name. The bytes are copied into a zeroed 16-byte buffer, so the name stays
    // terminated.
    if (g >= 0 && g < BUSHO_COUNT) {
        const Busho& b = g_Busho[g];
        if (b.clan >= 0 && b.clan < CLAN_COUNT) {
            std::memcpy(name, g_Daimyouke[b.clan].name, 10);
        } else if (b.group >= 0 && b.group < GROUP_COUNT) {
            std::memcpy(name, g_BushoGroup[b.group].name, 10);
        } else {
            std::memcpy(name, b.familyName, 8);
        }
    }
    char text[64];
    Text_Format(text, sizeof text, "%s軍の攻撃", name);
    Panel(k.msgPanelX, k.msgPanelY, 0, 560, 368, 600, 1);
    Text_Draw(text, Kassen_Text_CentreX(k.msgPanelX, text), (int16_t)(k.msgPanelY + 14), 1);
}

void Kassen_PlayerTurn_Frame()
{
    Kassen_Field_Draw(0);
    if (g_AppState.subStep == 56) {
        Kassen_TurnBanner_Draw(0);
        // 255 means idle, so the first banner frame starts the wait at 1. When Wait_Elapsed hands
        // back 1, the timer returns to idle and subStep drops to 0, ending the banner.
        if (s_BannerTimer == 255) s_BannerTimer = 1;
        s_BannerTimer = (uint8_t)Wait_Elapsed((int8_t)s_BannerTimer, 2000);
        if (s_BannerTimer == 1) {
            s_BannerTimer = 255;
            g_AppState.subStep = 0;
        }
        return;
    }
    // The command popup is drawn only while a general is selected.
    if (g_KassenState.selectedUnit != 255) Kassen_Popup_Draw();
    if (g_KassenState.enemyOverview != 0) Kassen_Overview_Draw();
}
