// The main game screen. See game_screen.h.
//
// Every piece comes from a picture surface: the frames, the map-switch button and the cost panel
// from surface 0, the panel background from surface 6 (the frame picture of the player's rank),
// the mini-map from surface 2, the province map from surfaces 4 and 5, the menu panel from
// surface 1. Rectangles are (left, top, right, bottom) with right and bottom exclusive.
#include "shell/game_screen.h"

#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "platform/common/patch_cache.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/system_menu.h"
#include "shell/text.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "turn/koushin.h"

namespace {

// Screen_Frame_Draw's pieces: source x ranges on surface 0, rows 536..584.
enum FramePiece { END_LEFT, PLAIN, BOX_LEFT, BOX_MIDDLE, BOX_RIGHT, END_RIGHT };
const int16_t kFramePieceX[6][2] = {
    {0, 4}, {8, 12}, {16, 25}, {32, 40}, {48, 55}, {64, 68},
};

void FramePiece_Draw(int32_t x, FramePiece piece)
{
    Sprite_Blit(x, 0, 0, kFramePieceX[piece][0], 536, kFramePieceX[piece][1], 584, 0);
}

// The lit (territory) piece of a province on the small map of the map mode, drawn on the frame
// the way the territory overlay paints it into the map picture.
void LitPiece_Draw(uint8_t mapMode, uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return;
    const MapPiece& p = mapMode == 0 ? MiniMapPieces[kuni] : JapanMapPieces[kuni];
    const int32_t shift = 2 * p.d;
    uint8_t surface = 2;
    int32_t x = MINIMAP_X, y = MINIMAP_Y;
    if (mapMode != 0) {
        if (kuni >= MAP_PIECE_SPLIT) surface = 5;
        x = JAPANMAP_X;
        y = JAPANMAP_Y;
    }
    Sprite_Blit(x + p.x, y + p.y, surface, p.src[0] + shift, p.src[1], p.src[2] + shift, p.src[3],
                1);
}

// The clan record of a clan byte, or null for none or a number outside the table.
const Daimyouke* Clan_Record(uint8_t clan)
{
    if (!Clan_IsValid(clan) || Clan_IsNone(clan)) return nullptr;
    return &g_Daimyouke[Clan_Index(clan)];
}

// A status text kept with what it was made from: formatting costs more than the rest of its draw,
// and what it shows changes rarely. Made again whenever the bytes or the number differ.
struct StatusText {
    bool made;
    int32_t len;
    char from[NAME_HELPER_BUFFER];
    int32_t number;
    char text[64];
};
StatusText s_ProvinceText, s_HouseText, s_CpText, s_FundsText;

// The text of `format` made from the first `len` bytes at `bytes` (its "%.*s") or, with no bytes,
// from `number` (its one number).
const char* StatusText_Get(StatusText& t, const char* format, const char* bytes, int32_t len,
                           int32_t number)
{
    if (len < 0 || len > (int32_t)sizeof t.from) len = 0;
    if (t.made && t.number == number && t.len == len &&
        (len == 0 || std::memcmp(t.from, bytes, (size_t)len) == 0)) {
        return t.text;
    }
    if (bytes != nullptr) {
        Text_Format(t.text, sizeof t.text, format, (int)len, bytes);
    } else {
        Text_Format(t.text, sizeof t.text, format, (int)number);
    }
    if (len > 0) std::memcpy(t.from, bytes, (size_t)len);
    t.len = len;
    t.number = number;
    t.made = true;
    return t.text;
}

void StatusTexts_Draw()
{
    char name[NAME_HELPER_BUFFER];
    Kuni_Name_Get(name, (int8_t)g_MapView.kuni);
    const int32_t nameLen = (int32_t)strnlen(name, sizeof name);
    Text_DrawPlain(StatusText_Get(s_ProvinceText, "%.*s", name, nameLen, 0), 393, 16, 1);

    // A destroyed clan at the end of the game may have no head: its house name is then left out,
    // CP and funds still show.
    const Daimyouke* player = Clan_Record(g_AppState.playerClan);
    if (player != nullptr) {
        if (Busho_IsValid(player->toushu)) {
            const Busho& head = g_Busho[player->toushu];
            Text_DrawPlain(StatusText_Get(s_HouseText, "%.*s家", head.familyName,
                                          (int32_t)sizeof head.familyName, 0),
                           460, 16, 1);
        }
        Text_DrawPlain(StatusText_Get(s_CpText, "残ＣＰ %3d", nullptr, 0, (int32_t)player->cp), 570, 16, 1);
        Text_DrawPlain(StatusText_Get(s_FundsText, "残資金 %7d", nullptr, 0, (int32_t)player->shikin),
                       660, 16, 1);
    }
    Text_DrawPlain(GameScreen_PhaseLabel_Get(g_AppState.phase), 262, 15, 1);
}

// The map-switch button at (x, y), lit while MapView `switchLit` is set.
void SwitchButton_Draw(int32_t x, int32_t y)
{
    if (g_MapView.switchLit != 0) {
        Sprite_Blit(x, y, 0, 384, 572, 432, 600, 0);
    } else {
        Sprite_Blit(x, y, 0, 336, 572, 384, 600, 0);
    }
}

// The phase's menu panel with its top-left corner at (x, y): only while the player's own turn is
// shown and no command screen is open.
void MenuPanel_Draw(int32_t x, int32_t y)
{
    if (g_AppState.playerAnswer != 0 || g_CommandMenu.commandOpen != 0) return;
    switch (g_AppState.phase) {
    case PHASE_SEIJI:
        Sprite_Blit(x, y, 1, 0, 0, 80, 88, 0);
        Seiji_Menu_Draw();
        break;
    case PHASE_GAIKOU:
        Sprite_Blit(x, y, 1, 0, 0, 80, 136, 0);
        Gaikou_Menu_Draw();
        break;
    case PHASE_GUNBI:
        Sprite_Blit(x, y, 1, 0, 0, 80, 88, 0);
        Gunbi_Menu_Draw();
        break;
    case PHASE_SENRYAKU:
        Sprite_Blit(x, y, 1, 0, 0, 80, 56, 0);
        Senryaku_Menu_Draw();
        break;
    default:
        break;
    }
}

// The province lit on the small map: none during an information screen or when no clan acts. On
// the mini-map the update phase lights the event's province; otherwise a province is lit only
// while the player acts with no exchange open: the shown province, or on the mini-map with a
// command screen open the province of map-focus slot 1 or else slot 0. The whole-Japan map
// lights nothing in the update phase.
int LitKuni_Get(uint8_t mapMode)
{
    if (g_AppState.subStep == JOUHOU_SUBSTEP || g_AppState.actingClan == 255) return 255;
    if (g_AppState.phase == PHASE_KOUSHIN) return mapMode == 0 ? g_MapView.eventKuni : 255;
    if (!Player_Acts() || Exchange_Open()) return 255;
    if (mapMode != 0 || g_CommandMenu.commandOpen == 0) return g_MapView.kuni;
    if (g_CommandWork.focusKuni1 != -1) return g_CommandWork.focusKuni1;
    if (g_CommandWork.focusKuni0 != -1) return g_CommandWork.focusKuni0;
    return 255;
}

void MapMode0_Draw()
{
    Sprite_Blit(480, 272, 6, 480, 272, 800, 600, 0);
    Sprite_Blit(480, 48, 2, 0, 0, 320, 224, 0);
    const int lit = LitKuni_Get(0);
    if (Kuni_IsValid(lit)) LitPiece_Draw(0, (uint8_t)lit);
    SwitchButton_Draw(748, 240);
    MessageFrame_Draw();
    if (g_MapView.kuni == 0 || PlayerBattle_Active()) Map_Viewport_Fit();
    const MapView& v = g_MapView;
    if (Map_Viewport_CanScroll() == 1) {
        Sprite_BlitStretch(v.screenRect2[0], v.screenRect2[1], v.screenRect2[2], v.screenRect2[3],
                           5, v.sourceRect2[0], v.sourceRect2[1], v.sourceRect2[2],
                           v.sourceRect2[3], 0);
    }
    Sprite_BlitStretch(v.screenRect[0], v.screenRect[1], v.screenRect[2], v.screenRect[3], 4,
                       v.sourceRect[0], v.sourceRect[1], v.sourceRect[2], v.sourceRect[3], 0);
    MapFrame_Draw();
    MenuPanel_Draw(528, 296);
}

void MapMode1_Draw()
{
    Sprite_Blit(0, 48, 6, 0, 48, 16, 600, 0);
    Sprite_Blit(16, 496, 6, 16, 496, 656, 600, 0);
    Sprite_Blit(656, 48, 6, 656, 48, 800, 600, 0);
    Sprite_Blit(16, 48, 0, 0, 0, 640, 448, 0);
    const int lit = LitKuni_Get(1);
    if (Kuni_IsValid(lit)) LitPiece_Draw(1, (uint8_t)lit);
    MessageFrame_Draw();
    SwitchButton_Draw(600, 450);
    MenuPanel_Draw(672, 360);
}

void MessageLine_Draw()
{
    const uint8_t phase = g_AppState.phase;
    if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU) {
        if (g_AppState.playerAnswer != 1 || g_AppState.actingClan == 255 || Exchange_Open()) {
            return;
        }
        const Daimyouke* acting = Clan_Record(g_AppState.actingClan);
        if (acting == nullptr) return;
        char text[64];
        Text_Format(text, sizeof text, "%.*s家がコマンド実行中", (int)sizeof acting->name,
                    acting->name);
        Text_Draw(text, 16, 540, 0);
    } else if (phase == PHASE_BATTLE || phase == PHASE_KASSEN_GROUPS ||
               phase == PHASE_KASSEN_MARCHES) {
        Kassen_Attack_Announce();
    }
}

}  // namespace

const char* GameScreen_PhaseLabel_Get(uint8_t phase)
{
    switch (phase) {
    case PHASE_KOUSHIN: return "更新フェイズ";
    case PHASE_SEIJI: return "政治フェイズ";
    case PHASE_GAIKOU: return "外交フェイズ";
    case PHASE_GUNBI: return "軍備フェイズ";
    case PHASE_SENRYAKU:
        if (g_AppState.interrupt == 99 || g_AppState.interrupt == 100) {
            return g_KassenState.uprising == 1 ? "更新フェイズ" : "合戦フェイズ";
        }
        return "戦略フェイズ";
    case PHASE_BATTLE:
    case PHASE_KASSEN_GROUPS:
    case PHASE_KASSEN_MARCHES:
    case PHASE_KASSEN_START: return "合戦フェイズ";
    case PHASE_HANTEI: return "判定フェイズ";
    default: return "";
    }
}

namespace {

// The top frame and the message frame are runs of unkeyed pieces of picture surface 0 that fill
// their area whole: each is drawn once and copied back while the pieces' pixels are unchanged.
Plat_Patch s_TopFramePatch;
Plat_Patch s_MessageFramePatch;

// 1 when the patch was copied onto the draw surface; otherwise draw the run and keep it.
int Patch_Reuse(Plat_Patch* patch, const Plat_Rect& from, const Plat_Rect& to)
{
    return Plat_Patch_Reuse(patch, Surface_Draw(), Surface_Offscreen(0), from, to);
}

void Patch_Keep(Plat_Patch* patch, const Plat_Rect& from, const Plat_Rect& to)
{
    Plat_Patch_Keep(patch, Surface_Draw(), Surface_Offscreen(0), from, to);
}

void Screen_Frame_Pieces_Draw()
{
    FramePiece_Draw(0, END_LEFT);
    for (int32_t x = 4; x <= 12; x += 4) FramePiece_Draw(x, PLAIN);
    FramePiece_Draw(16, BOX_LEFT);
    for (int32_t i = 0; i <= 41; ++i) FramePiece_Draw(25 + 8 * i, BOX_MIDDLE);
    FramePiece_Draw(353, BOX_RIGHT);
    for (int32_t i = 0; i <= 4; ++i) FramePiece_Draw(360 + 4 * i, PLAIN);
    FramePiece_Draw(376, BOX_LEFT);
    for (int32_t i = 0; i <= 6; ++i) FramePiece_Draw(385 + 8 * i, BOX_MIDDLE);
    FramePiece_Draw(433, BOX_RIGHT);
    for (int32_t i = 0; i <= 3; ++i) FramePiece_Draw(440 + 4 * i, PLAIN);
    FramePiece_Draw(456, BOX_LEFT);
    for (int32_t i = 0; i <= 38; ++i) FramePiece_Draw(465 + 8 * i, BOX_MIDDLE);
    FramePiece_Draw(777, BOX_RIGHT);
    for (int32_t i = 0; i <= 2; ++i) FramePiece_Draw(784 + 4 * i, PLAIN);
    FramePiece_Draw(796, END_RIGHT);
}

void MessageFrame_Pieces_Draw(int32_t ox, int32_t oy)
{
    Sprite_Blit(ox, oy + 528, 0, 0, 584, 8, 592, 0);
    Sprite_BlitStretch(ox + 8, oy + 528, ox + 472, oy + 532, 0, 16, 584, 20, 588, 0);
    Sprite_Blit(ox + 472, oy + 528, 0, 8, 584, 16, 592, 0);
    Sprite_BlitStretch(ox, oy + 536, ox + 4, oy + 592, 0, 20, 586, 24, 588, 0);
    Sprite_BlitStretch(ox + 476, oy + 536, ox + 480, oy + 592, 0, 20, 586, 24, 588, 0);
    Sprite_Blit(ox, oy + 592, 0, 0, 592, 8, 600, 0);
    Sprite_BlitStretch(ox + 8, oy + 596, ox + 472, oy + 600, 0, 16, 584, 19, 588, 0);
    Sprite_Blit(ox + 472, oy + 592, 0, 8, 592, 16, 600, 0);
    for (int32_t j = 0; j <= 7; ++j) {
        for (int32_t i = 0; i <= 58; ++i) {
            Sprite_Blit(ox + 4 + 8 * i, oy + 532 + 8 * j, 0, 4, 588, 12, 596, 0);
        }
    }
}

}  // namespace

void Screen_Frame_Draw()
{
    // The pieces come from x 0..68, rows 536..584, and cover the top 48 rows.
    const Plat_Rect from{0, 536, 68, 584};
    const Plat_Rect to{0, 0, SCREEN_WIDTH, 48};
    if (Patch_Reuse(&s_TopFramePatch, from, to)) return;
    Screen_Frame_Pieces_Draw();
    Patch_Keep(&s_TopFramePatch, from, to);
}

void MessageFrame_Draw()
{
    int32_t ox = 0, oy = 0;
    if (g_MapView.mapMode == 1) {
        ox = 144;
        oy = -16;
    }
    // The pieces come from x 0..24, rows 584..600, and cover 480 x 72 pixels at (ox, oy + 528).
    const Plat_Rect from{0, 584, 24, 600};
    const Plat_Rect to{ox, oy + 528, ox + 480, oy + 600};
    if (Patch_Reuse(&s_MessageFramePatch, from, to)) return;
    MessageFrame_Pieces_Draw(ox, oy);
    Patch_Keep(&s_MessageFramePatch, from, to);
}

namespace {

// The map frame's sides and its top and bottom are runs of unkeyed pieces of picture surface 0,
// each filling a strip whole: kept as patches like the frames above. Its corners are keyed and
// drawn every time.
Plat_Patch s_MapSidePatch[2];
Plat_Patch s_MapEdgePatch[2];

void MapFrame_Side_Draw(int32_t x)
{
    Sprite_Blit(x, 66, 0, 641, 50, 646, 136, 0);
    Sprite_Blit(x, 152, 0, 641, 0, 646, 136, 0);
    Sprite_Blit(x, 288, 0, 641, 0, 646, 136, 0);
    Sprite_Blit(x, 424, 0, 641, 0, 646, 86, 0);
}

void MapFrame_Edge_Draw(int32_t y)
{
    Sprite_Blit(18, y, 0, 698, 0, 784, 5, 0);
    Sprite_Blit(104, y, 0, 648, 0, 784, 5, 0);
    Sprite_Blit(240, y, 0, 648, 0, 784, 5, 0);
    Sprite_Blit(376, y, 0, 648, 0, 734, 5, 0);
}

}  // namespace

void MapFrame_Draw()
{
    if (g_MapView.mapMode != 0) return;
    // Corners, keyed.
    Sprite_Blit(0, 48, 0, 648, 8, 666, 26, 1);
    Sprite_Blit(0, 510, 0, 648, 32, 666, 50, 1);
    Sprite_Blit(462, 48, 0, 672, 8, 690, 26, 1);
    Sprite_Blit(462, 510, 0, 672, 32, 690, 50, 1);
    // The sides: from x 641..646, rows 0..136, each 5 x 444 pixels from row 66.
    const Plat_Rect sideFrom{641, 0, 646, 136};
    const int32_t sideX[2] = {0, 475};
    for (int32_t i = 0; i < 2; ++i) {
        const Plat_Rect to{sideX[i], 66, sideX[i] + 5, 510};
        if (Patch_Reuse(&s_MapSidePatch[i], sideFrom, to)) continue;
        MapFrame_Side_Draw(sideX[i]);
        Patch_Keep(&s_MapSidePatch[i], sideFrom, to);
    }
    // The top and the bottom: from x 648..784, rows 0..5, each 444 x 5 pixels from x 18.
    const Plat_Rect edgeFrom{648, 0, 784, 5};
    const int32_t edgeY[2] = {48, 523};
    for (int32_t i = 0; i < 2; ++i) {
        const Plat_Rect to{18, edgeY[i], 462, edgeY[i] + 5};
        if (Patch_Reuse(&s_MapEdgePatch[i], edgeFrom, to)) continue;
        MapFrame_Edge_Draw(edgeY[i]);
        Patch_Keep(&s_MapEdgePatch[i], edgeFrom, to);
    }
}

void Cost_Draw(int16_t x, int16_t y, int8_t cp, int32_t money)
{
    Sprite_Blit(x, y, 0, 68, 580, 242, 600, 0);
    char text[64] = {};
    Text_Format(text, sizeof text, "消費CP%2d　消費資金%6d", (int)cp, (int)money);
    Text_Draw(text, (int16_t)(x + 12), (int16_t)(y + 6), 2);
}

int GameScreen_Compose()
{
    Screen_Frame_Draw();
    Date_Line_Draw();
    StatusTexts_Draw();
    if (g_MapView.mapMode == 0) {
        MapMode0_Draw();
    } else if (g_MapView.mapMode == 1) {
        MapMode1_Draw();
    }
    if (g_SystemMenu.open == 1) {
        SystemMenu_Draw();
    } else {
        Map_SiroLabel_Draw();
    }
    MessageLine_Draw();
    return 1;
}
