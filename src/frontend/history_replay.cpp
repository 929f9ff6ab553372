/*
 * Plays back a file of back-to-back per-turn records over the map. HistoryRecord_Take fills a
 * record from the live castle, province and clan tables. HistoryRecord_Read checks the record at
 * readPos and applies it to SysData, the calendar, g_HistoryReplayWork and the clans' names.
 * EndingTest_Enter resets that work area and the list state, and must run before
 * HistoryReplay_Frame. Each frame draws the screen, the open clan list and the coloured provinces,
 * then reads the next record when its 1500 ms wait comes round. HistoryReplay_Click drives
 * CommandWork step (1 while the list is open) and the list fields that Province_Pick and
 * ClanList_Build fill.
 */
#include "frontend/history_replay.h"

#include <cstring>

#include "command/command_work.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/game_screen.h"
#include "shell/mouse.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/calendar_era.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"
#include "turn/koushin.h"

// Shared by reading, drawing and the click handler. EndingTest_Enter sets every field before the
// first frame.
HistoryReplayWork g_HistoryReplayWork;

namespace {

const char kHistoryPath[] = "trewu\\ayud.dat";
// Each record is 7718 bytes; this is also the step by which readPos advances.
const int32_t kRecord = (int32_t)sizeof(HistoryRecord);
// The number of clan rows on show at once. It sets both the scroll limit and the click area.
const int32_t kRows = 8;

// The highlighted clan of the list (CommandWork siroRowA), 255 none.
uint8_t Highlighted()
{
    const int16_t h = g_CommandWork.siroRowA;
    return h >= 0 && h < CLAN_COUNT ? (uint8_t)h : (uint8_t)CLAN_NONE;
}

int16_t ListEntry(int32_t row)
{
    // Rows outside the list array give -1, which no clan index matches.
    if (row < 0 || row >= CW_SIRO_MAX) return -1;
    int16_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(g_CommandWork.siroListA) + 2 * row, sizeof v);
    return v;
}

// Province piece p, variant v (its rectangle moved right by v widths), at its place on the map.
void Piece_Draw(uint8_t p, int32_t variant)
{
    const MapPiece& piece = JapanMapPieces[p];
    // The shift moves both edges of the source rectangle, so variant 2 of a piece with d of 40
    // reads 80 pixels further right. Pieces below MAP_PIECE_SPLIT come from sheet 2, the rest from
    // sheet 3.
    const int32_t shift = variant * piece.d;
    Sprite_Blit(JAPANMAP_X + piece.x, JAPANMAP_Y + piece.y, p < MAP_PIECE_SPLIT ? 2 : 3, piece.src[0] + shift,
                piece.src[1], piece.src[2] + shift, piece.src[3], 1);
}

// The piece of a province where the player's clan is present but another clan rules: a piece
// of its own in the second sheet, at the province's place on the map.
void AlternatePiece_Draw(uint8_t p)
{
    const MapPiece& piece = ReplayMapPieces[p];
    Sprite_Blit(JAPANMAP_X + piece.x, JAPANMAP_Y + piece.y, 3, piece.src[0], piece.src[1], piece.src[2], piece.src[3], 1);
}

void Provinces_Colour()
{
    const HistoryReplayWork& w = g_HistoryReplayWork;
    const uint8_t player = g_AppState.playerClan;
    const uint8_t h = Highlighted();
    // While the list is open and another clan is highlighted, that clan replaces the player's:
    // variant 0 where it rules, 1 where it only holds a castle. With no clan highlighted, nothing
    // is coloured, not even the player's clan.
    if (g_CommandWork.step == 1 && h != player) {
        if (h == CLAN_NONE) return;
        for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
            // Presence is indexed clan * KUNI_COUNT + province; for example, clan 3 in province 10
            // is byte 3 * 65 + 10 = 205.
            if (w.presence[h * KUNI_COUNT + p] == 1) Piece_Draw(p, w.rulers[p] == h ? 0 : 1);
        }
        return;
    }
    if (player >= CLAN_COUNT) return;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        if (w.presence[player * KUNI_COUNT + p] != 1) continue;
        // Provinces the player rules take variant 2. Those where it only holds a castle take their
        // own piece from ReplayMapPieces.
        if (w.rulers[p] == player) {
            Piece_Draw(p, 2);
        } else {
            AlternatePiece_Draw(p);
        }
    }
}

// One step of a held arrow: at counter values 1 and 4 the list moves a row; the counter grows
// by 2 and goes back to 1 after passing 7.
void Arrow_Repeat(uint8_t& counter, int32_t direction)
{
    if (counter == 0) return;
    CommandWork& cw = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    // Up stops at row 0, and down stops once the last eight rows show: with 12 clans, siroTop
    // stops at 4.
    const bool can = direction < 0 ? cw.siroTop > 0 : cw.siroTop < cw.siroCountA - kRows;
    if ((counter == 1 || counter == 4) && can) {
        cw.siroTop = (int16_t)(cw.siroTop + direction);
        lw.thumbTopA += direction * lw.rowPixelsA;
        lw.thumbBottomA += direction * lw.rowPixelsA;
        lw.thumbRectA.top = (int32_t)lw.thumbTopA;
        lw.thumbRectA.bottom = (int32_t)lw.thumbBottomA;
    }
    // Starting from 1, the counter runs 1, 3, 5, 7, 1, so a held arrow moves the list on every
    // fourth call. An even start passes 4 once and then falls into that cycle.
    counter = (uint8_t)(counter + 2);
    if (counter > 7) counter = 1;
}

void ListPanel_Draw()
{
    const CommandWork& cw = g_CommandWork;
    ListWidget& lw = g_ListWidget;
    Sprite_Blit(16, 48, 1, 0, 0, 288, 184, 0);
    const uint8_t h = Highlighted();
    for (int32_t i = 0; i < kRows; ++i) {
        // Rows past the end of the list get no highlight bar.
        if (cw.siroTop + i < cw.siroCountA && h != CLAN_NONE && ListEntry(cw.siroTop + i) == h) {
            Sprite_Blit(24, 81 + 18 * i, 1, 304, 0, 560, 18, 0);
        }
    }
    // A held arrow shows its pressed image and scrolls through Arrow_Repeat while it is drawn, so
    // the scrolling pace follows the frame rate.
    if (lw.upPressedA == 0) {
        Sprite_Blit(280, 80, 1, 288, 144, 304, 160, 0);
    } else {
        Sprite_Blit(280, 80, 1, 288, 160, 304, 176, 0);
        Arrow_Repeat(lw.upPressedA, -1);
    }
    if (lw.downPressedA == 0) {
        Sprite_Blit(280, 208, 1, 304, 144, 320, 160, 0);
    } else {
        Sprite_Blit(280, 208, 1, 304, 160, 320, 176, 0);
        Arrow_Repeat(lw.downPressedA, 1);
    }
    const ListRect& t = lw.thumbRectA;
    // A thumb whose top or bottom is 0 is not drawn. Its end caps show only when the list is
    // longer than eight rows.
    if (t.top != 0 && t.bottom != 0) {
        const ListRect& s = lw.thumbSourceA;
        Sprite_BlitStretch(t.left, t.top, t.right, t.bottom, 1, s.left, s.top, s.right, s.bottom, 0);
        if (cw.siroCountA > kRows) {
            Sprite_Blit(t.left, t.top, 1, 288, 0, 304, 2, 0);
            Sprite_Blit(t.left, t.bottom, 1, 288, 22, 304, 24, 0);
        }
    }
    HistoryReplay_Text_Draw();
}

void Ending_Request_Now()
{
    Hantei_EndingCode_Set();
    g_SceneRequest.pending = 1;
    // Clock 255 makes the wait restart on the next timed frame. While the request is pending,
    // HistoryReplay_Frame returns before reaching the clock.
    g_HistoryReplayWork.clock = 255;
}

}  // namespace

void HistoryRecord_Take(HistoryRecord* out)
{
    // Zeroing first leaves presence 0 for every clan and province without a castle.
    std::memset(out, 0, sizeof *out);
    out->year = g_SysData.year;
    out->turn = g_SysData.turn;
    for (const Siro& s : g_Siro) {
        const int owner = Clan_Index(s.ownerClan);
        // Several castles of one clan in one province set the same byte. Owners or provinces out
        // of range are skipped.
        if (owner < CLAN_COUNT && s.kuni < KUNI_COUNT) out->presence[owner * KUNI_COUNT + s.kuni] = 1;
    }
    for (int k = 0; k < KUNI_COUNT; ++k) {
        const int r = Clan_Index(g_Kuni[k].shihai);
        out->rulers[k] = r < CLAN_COUNT ? (uint8_t)r : (uint8_t)CLAN_NONE;
    }
    for (int c = 0; c < CLAN_COUNT; ++c) std::memcpy(out->names[c], g_Daimyouke[c].name, 10);
}

int HistoryRecord_Valid(const HistoryRecord& r)
{
    if (r.turn > 5) return 0;
    // The year must lie from the first era's start up to, but not including, the start year held
    // in entry GENGOU_COUNT. The names are not checked.
    if ((int)r.year < g_GengouStart[0].year || (int)r.year >= g_GengouStart[GENGOU_COUNT].year) return 0;
    for (uint8_t b : r.presence) {
        if (b > 1) return 0;
    }
    for (uint8_t k : r.rulers) {
        if (k >= CLAN_COUNT && k != CLAN_NONE) return 0;
    }
    return 1;
}

int HistoryRecord_Read()
{
    HistoryReplayWork& w = g_HistoryReplayWork;
    // The map is cleared first, so a failed read leaves no province coloured.
    std::memset(w.presence, 0, sizeof w.presence);
    std::memset(w.rulers, CLAN_NONE, sizeof w.rulers);
    // Read-only: a missing file (or folder) counts as empty and is not created.
    const int32_t f = Plat_File_Open(kHistoryPath, PLAT_OPEN_READ);
    if (f < 0) return 0;
    const int64_t size = Plat_File_Size(f);
    const int64_t pos = (int64_t)w.readPos;
    // Static, so the 7718-byte buffer does not sit on the stack.
    static HistoryRecord record;
    int good = 0;
    // A file that is not whole records is refused whole: its records cannot be trusted.
    if (size > 0 && size % kRecord == 0 && pos >= 0 && pos + kRecord <= size && Plat_File_Seek(f, pos, 0) == pos &&
        Plat_File_Read(f, &record, (uint32_t)kRecord) == kRecord) {
        good = HistoryRecord_Valid(record);
    }
    Plat_File_Close(f);
    if (!good) {
        // A short or bad record is not shown, and nothing follows it.
        w.readPos = (double)(size > 0 ? size : 0);
        return 0;
    }
    g_SysData.year = record.year;
    g_SysData.turn = record.turn;
    Calendar_Era_Update(record.year, (int8_t)record.turn);
    std::memcpy(w.presence, record.presence, sizeof w.presence);
    std::memcpy(w.rulers, record.rulers, sizeof w.rulers);
    for (int c = 0; c < CLAN_COUNT; ++c) std::memcpy(g_Daimyouke[c].name, record.names[c], 10);
    w.readPos += kRecord;
    // The record just applied stays shown even when 0 is returned. In a 15436-byte file, the
    // second read applies record 2 and returns 0, because 15436 is not below 15436; the frame then
    // requests the ending at once.
    return (int64_t)w.readPos < size ? 1 : 0;
}

void HistoryReplay_ClanList_Build(uint8_t kuni)
{
    CommandWork& cw = g_CommandWork;
    for (int i = 0; i < CLAN_COUNT; ++i) cw.siroListA[i] = -1;
    int16_t n = 0;
    if (kuni < KUNI_COUNT) {
        for (int c = 0; c < CLAN_COUNT; ++c) {
            // Clans are listed in index order.
            if (g_HistoryReplayWork.presence[c * KUNI_COUNT + kuni] == 1) cw.siroListA[n++] = (int16_t)c;
        }
    }
    cw.siroCountA = n;
    cw.siroTop = 0;
}

uint8_t HistoryReplay_Province_Pick()
{
    const int32_t x = g_MouseState.x - JAPANMAP_X, y = g_MouseState.y - JAPANMAP_Y;
    uint8_t found[3];
    int n = 0;
    // The box test keeps, in index order, the first three provinces whose source rectangle, placed
    // on the map, holds the point.
    for (uint8_t p = 0; p < KUNI_COUNT && n < 3; ++p) {
        const MapPiece& piece = JapanMapPieces[p];
        const int32_t wdt = piece.src[2] - piece.src[0], hgt = piece.src[3] - piece.src[1];
        if (x >= piece.x && x < piece.x + wdt && y >= piece.y && y < piece.y + hgt) found[n++] = p;
    }
    uint8_t picked = CLAN_NONE;
    for (int i = 0; i < n; ++i) {
        const MapPiece& piece = JapanMapPieces[found[i]];
        // Mask coordinates are in the piece's sheet: the offset into the box plus the source
        // corner.
        const int16_t mx = (int16_t)(x - piece.x + piece.src[0]), my = (int16_t)(y - piece.y + piece.src[1]);
        // Overlapping boxes are settled by the mask. Each later hit replaces picked, so the
        // highest-indexed hit wins.
        if (!Map_JapanMask_TestB(mx, my, found[i])) continue;
        picked = found[i];
        // Picking the province already shown keeps its list, scroll position and highlight.
        if (found[i] == g_HistoryReplayWork.shownKuni) continue;
        g_HistoryReplayWork.shownKuni = found[i];
        HistoryReplay_ClanList_Build(found[i]);
        ListWidget_Setup(3, g_CommandWork.siroCountA, 112);
        g_CommandWork.siroRowA = CLAN_NONE;
    }
    return picked;
}

void HistoryReplay_Text_Draw()
{
    Plat_Surface* dst = Surface_Draw();
    Plat_Font* font = Font_Get(1);
    if (dst == nullptr || font == nullptr) return;
    const uint16_t black = Color_Rgb565(0, 0, 0);
    const uint8_t k = g_HistoryReplayWork.shownKuni;
    if (k < KUNI_COUNT) {
        char text[16] = {};
        int32_t n = 0;
        while (n < 6 && g_Kuni[k].name[n] != '\0') text[n] = g_Kuni[k].name[n], ++n;
        std::memcpy(text + n, "国", 2);
        Plat_Text_Draw(dst, font, 28, 56, text, n + 2, black);
    }
    const CommandWork& cw = g_CommandWork;
    for (int32_t i = 0; i < kRows && cw.siroTop + i < cw.siroCountA; ++i) {
        const int16_t c = ListEntry(cw.siroTop + i);
        // An invalid entry leaves its row empty, and the rows after it keep their places.
        if (c < 0 || c >= CLAN_COUNT) continue;
        int32_t n = 0;
        while (n < 10 && g_Daimyouke[c].name[n] != '\0') ++n;
        Plat_Text_Draw(dst, font, 28, 84 + 18 * i, g_Daimyouke[c].name, n, black);
    }
}

int HistoryReplay_Skip_Test()
{
    return Plat_File_SizeOf("WalkingSkip.ini") > 0 ? 1 : 0;
}

int HistoryReplay_Step_Hook()
{
    // Always returns 0, so it never holds back a record read.
    return 0;
}

void HistoryReplay_Frame()
{
    HistoryReplayWork& w = g_HistoryReplayWork;
    // The pending check makes the skip request the ending once, not on every frame.
    if (HistoryReplay_Skip_Test() && g_SceneRequest.pending == 0) {
        Ending_Request_Now();
        return;
    }
    Screen_Frame_Draw();
    Date_Line_Draw();
    // Surface 6 supplies the left, bottom and right borders, and surface 0 the map inside them.
    Sprite_Blit(0, 48, 6, 0, 48, 16, 600, 0);
    Sprite_Blit(16, 496, 6, 16, 496, 656, 600, 0);
    Sprite_Blit(656, 48, 6, 656, 48, 800, 600, 0);
    Sprite_Blit(16, 48, 0, 0, 0, 640, 448, 0);
    if (w.overlay != 0) {
        Sprite_Blit(16, 48, 4, 0, 0, 360, 208, 0);
        if (w.overlay == 1) {
            Sprite_Blit(21, 53, 4, 0, 208, 350, 408, 0);
        } else {
            Sprite_Blit(21, 53, 4, 360, 0, 710, 200, 0);
        }
    }
    if (g_CommandWork.step == 1) ListPanel_Draw();
    Provinces_Colour();
    // The clock stands while the list is open.
    if (g_CommandWork.step == 1 || g_CommandWork.step == 2 || g_SceneRequest.pending != 0) return;
    if (w.clock == 255) w.clock = 1;
    w.clock = (uint8_t)Wait_ElapsedPlain((int8_t)w.clock, 1500);
    // A record is read only on a frame where the wait gives back 1. A failed or final read hands
    // over to the ending.
    if (w.clock != 1 || HistoryReplay_Step_Hook()) return;
    if (!HistoryRecord_Read()) Ending_Request_Now();
}

void HistoryReplay_Click(int16_t x, int16_t y)
{
    CommandWork& cw = g_CommandWork;
    g_MouseState.x = x;
    g_MouseState.y = y;
    // The list area is 256 pixels wide from x 24, with eight 18-pixel rows from y 81. A click
    // there never reaches the map.
    if (cw.step == 1 && x >= 24 && x < 280 && y >= 81 && y < 81 + 18 * kRows) {
        // For example, y 120 with siroTop 2 gives row 2 + 39 / 18 = 4.
        const int32_t row = cw.siroTop + (y - 81) / 18;
        if (row < cw.siroCountA) cw.siroRowA = ListEntry(row);
        return;
    }
    // A click off every province closes the list by setting step 0.
    cw.step = HistoryReplay_Province_Pick() != CLAN_NONE ? 1 : 0;
}

int EndingTest_Enter()
{
    static const struct {
        int32_t surface;
        const char* path;
    } kPictures[4] = {
        {1, "kfz\\btn_sel.bmp"}, {2, "map\\endmap_1.bmp"}, {3, "map\\endmap_2.bmp"}, {4, "ed\\kasen.bmp"}};
    // The pictures load into surfaces 1 to 4 in order. The first failure destroys the window and
    // stops the entry.
    for (const auto& p : kPictures) {
        if (!Bitmap_Load(p.surface, p.path)) {
            Window_Destroy();
            return 0;
        }
    }
    g_AppState.topMode = TOPMODE_ENDING;
    g_SysData.year = g_AppState.scenario == 2 ? 1557 : 1537;
    g_SysData.turn = 0;
    HistoryReplayWork& w = g_HistoryReplayWork;
    std::memset(w.presence, 0, sizeof w.presence);
    std::memset(w.rulers, CLAN_NONE, sizeof w.rulers);
    w.readPos = 0;
    w.shownKuni = CLAN_NONE;
    w.overlay = 0;
    // Clock 255 makes the first timed frame restart the wait.
    w.clock = 255;
    g_CommandWork.step = 0;
    g_CommandWork.siroRowA = CLAN_NONE;
    Bgm_Select_Play(TOPMODE_ENDING, 0, 0);
    return 1;
}
