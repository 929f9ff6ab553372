// The territory overlays of the two small maps (every province where the player's clan holds
// a castle is drawn lit in the map picture itself) and the highlights of the view's province
// list, drawn on each frame.
#include <cstring>

#include "map/map_range.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/text.h"
#include "tables/game_tables.h"

namespace {

enum : int32_t {
    PIECE_PLAIN = 0,
    PIECE_HIGHLIGHTED = 1,
    PIECE_LIT = 2,
};

// The sheet holding a province's piece: the mini-map's on surface 2; the whole-Japan map's on
// surface 2 below province 56, on surface 5 from it.
int32_t Piece_Sheet(bool japan, uint8_t kuni)
{
    return japan && kuni >= MAP_PIECE_SPLIT ? 5 : 2;
}

// The source rectangle of a piece's plain, highlighted or lit copy.
Plat_Rect Piece_Rect(const MapPiece& piece, int32_t copy)
{
    const int32_t shift = copy * piece.d;
    return Plat_Rect{piece.src[0] + shift, piece.src[1], piece.src[2] + shift, piece.src[3]};
}

// Copies a piece into the map picture at its place: the mini-map's into surface 2, the
// whole-Japan map's into surface 0.
void Piece_Paint(bool japan, uint8_t kuni, int32_t copy)
{
    const MapPiece& piece = japan ? JapanMapPieces[kuni] : MiniMapPieces[kuni];
    Plat_Surface* dst = Surface_Offscreen(japan ? 0 : 2);
    const Plat_Surface* src = Surface_Offscreen(Piece_Sheet(japan, kuni));
    if (dst == nullptr || src == nullptr) return;
    const Plat_Rect r = Piece_Rect(piece, copy);
    Plat_Blit(dst, piece.x, piece.y, src, &r, 1);
}

// What the last full pass painted (per province the copy, or PIECE_NONE), the surfaces it read
// and wrote and their write versions right after it. A pass is a run of keyed copies, each of
// which sets fixed pixels of the map picture; when no copy reads what another one writes, running
// the same pass again over its own result changes no pixel. So while the map picture and the piece
// sheets keep those versions (nothing wrote them since) and the pass would paint the same pieces,
// it is left out: the pictures keep their versions too, and the frame's draws from them stay
// equal to the last frame's, which the present then need not draw again. While a draw observer
// watches, every pass is painted, so that each copy is seen as it is made.
enum : uint8_t { PIECE_NONE = 255 };

struct PassKept {
    bool valid = false;
    bool japan = false;
    bool repeatable = false;  // no copy of the pass reads pixels that one of its copies writes
    const Plat_Surface* surfaces[3] = {};  // the map picture, then the sheets it reads
    uint64_t versions[3] = {};
    uint8_t copies[KUNI_COUNT] = {};
};
PassKept s_PassKept;

// The surfaces a pass reads and writes: the mini-map's pieces come from its own picture.
void Pass_Surfaces(bool japan, const Plat_Surface* out[3])
{
    out[0] = Surface_Offscreen(japan ? 0 : 2);
    out[1] = japan ? Surface_Offscreen(2) : nullptr;
    out[2] = japan ? Surface_Offscreen(5) : nullptr;
}

bool Rect_Meets(const Plat_Rect& a, const Plat_Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// 1 when no copy of the pass reads a pixel that a copy of it writes.
bool Pass_Repeatable(bool japan, const uint8_t copies[KUNI_COUNT])
{
    const MapPiece* pieces = japan ? JapanMapPieces : MiniMapPieces;
    const int32_t dst = japan ? 0 : 2;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        if (copies[p] == PIECE_NONE || Piece_Sheet(japan, p) != dst) continue;
        const Plat_Rect from = Piece_Rect(pieces[p], copies[p]);
        for (uint8_t w = 0; w < KUNI_COUNT; ++w) {
            if (copies[w] == PIECE_NONE) continue;
            const MapPiece& q = pieces[w];
            const Plat_Rect to{q.x, q.y, q.x + (q.src[2] - q.src[0]), q.y + (q.src[3] - q.src[1])};
            if (Rect_Meets(from, to)) return false;
        }
    }
    return true;
}

// 1 when painting the pass would leave every pixel as the last pass left it.
bool Pass_Unchanged(bool japan, const uint8_t copies[KUNI_COUNT])
{
    const PassKept& k = s_PassKept;
    if (!k.valid || k.japan != japan || !k.repeatable || Plat_Draws_Watched()) {
        return false;
    }
    const Plat_Surface* now[3];
    Pass_Surfaces(japan, now);
    for (int i = 0; i < 3; ++i) {
        if (now[i] != k.surfaces[i] || (now[i] != nullptr && now[i]->version != k.versions[i])) {
            return false;
        }
    }
    return std::memcmp(copies, k.copies, KUNI_COUNT) == 0;
}

void Pass_Keep(bool japan, const uint8_t copies[KUNI_COUNT])
{
    PassKept& k = s_PassKept;
    const bool samePieces = k.valid && k.japan == japan && std::memcmp(copies, k.copies, KUNI_COUNT) == 0;
    if (!samePieces) k.repeatable = Pass_Repeatable(japan, copies);
    k.japan = japan;
    std::memcpy(k.copies, copies, KUNI_COUNT);
    Pass_Surfaces(japan, k.surfaces);
    // A surface not made by the layer (version 0) is never taken as unchanged.
    k.valid = k.surfaces[0] != nullptr && k.surfaces[0]->version != 0;
    for (int i = 0; i < 3; ++i) {
        k.versions[i] = k.surfaces[i] != nullptr ? k.surfaces[i]->version : 0;
        if (k.surfaces[i] != nullptr && k.surfaces[i]->version == 0) k.valid = false;
    }
}

// The full pass: lit pieces for the qualifying provinces (drawn only while the player acts),
// plain pieces back for those that stopped qualifying.
void Territory_FullPass(bool japan)
{
    MapView& v = g_MapView;
    const bool playerActs = Player_Acts() != 0;
    uint8_t copies[KUNI_COUNT];
    bool any = false;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        copies[p] = PIECE_NONE;
        if (Map_Territory_Qualifies(p)) {
            if (playerActs) copies[p] = PIECE_LIT;
            v.litFlags[p] = 1;
        } else if (v.litFlags[p] == 1) {
            copies[p] = PIECE_PLAIN;
            v.litFlags[p] = 0;
        }
        any = any || copies[p] != PIECE_NONE;
    }
    if (!any || Pass_Unchanged(japan, copies)) return;
    for (uint8_t p = 0; p < KUNI_COUNT; ++p) {
        if (copies[p] != PIECE_NONE) Piece_Paint(japan, p, copies[p]);
    }
    Pass_Keep(japan, copies);
}

// The list pass: only the listed provinces whose lit state changed.
void Territory_ListPass(bool japan)
{
    MapView& v = g_MapView;
    const int32_t count = v.kuniCount < KUNI_COUNT ? (int32_t)v.kuniCount : (int32_t)KUNI_COUNT;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t p = v.kuniList[i];
        if (!Kuni_IsValid(p)) continue;
        if (Map_Territory_Qualifies(p)) {
            if (v.litFlags[p] == 0) {
                Piece_Paint(japan, p, PIECE_LIT);
                v.litFlags[p] = 1;
            }
        } else if (v.litFlags[p] == 1) {
            Piece_Paint(japan, p, PIECE_PLAIN);
            v.litFlags[p] = 0;
        }
    }
}

}  // namespace

int Map_Territory_Qualifies(uint8_t kuni)
{
    const uint8_t player = g_AppState.playerClan;
    if (!Kuni_IsValid(kuni) || player >= CLAN_COUNT) return 0;
    int32_t first, end;
    Map_Range_Get(g_MapLayout.SiroKuniRange[kuni], SIRO_COUNT, &first, &end);
    for (int32_t c = first; c < end; ++c) {
        if (Clan_Index(g_Siro[c].ownerClan) == player) return 1;
    }
    return 0;
}

int Map_Territory_PaintMini()
{
    Territory_FullPass(false);
    return 1;
}

int Map_Territory_PaintMiniList()
{
    Territory_ListPass(false);
    return 1;
}

int Map_Territory_PaintJapan()
{
    Territory_FullPass(true);
    return 1;
}

int Map_Territory_PaintJapanList()
{
    Territory_ListPass(true);
    return 1;
}

int Map_Territory_Refresh(uint8_t, uint8_t)
{
    const uint8_t acting = g_AppState.actingClan;
    if (Clan_IsPlayer(acting)) {
        if (g_MapView.mapMode == 0) {
            Map_Territory_PaintMini();
        } else if (g_MapView.mapMode == 1) {
            Map_Territory_PaintJapan();
        }
        return 1;
    }
    if (g_MapView.mapMode == 0) {
        Map_Territory_PaintMini();
        if (acting != CLAN_NONE) Map_Territory_PaintMiniList();
    } else if (g_MapView.mapMode == 1 && acting != CLAN_NONE) {
        Map_Territory_PaintJapanList();
    }
    return 1;
}

int Map_ProvinceList_Paint()
{
    const MapView& v = g_MapView;
    const int32_t count = v.kuniCount < KUNI_COUNT ? (int32_t)v.kuniCount : (int32_t)KUNI_COUNT;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t p = v.kuniList[i];
        if (!Kuni_IsValid(p)) continue;
        if (v.mapMode == 0) {
            const MapPiece& piece = MiniMapPieces[p];
            const Plat_Rect r = Piece_Rect(piece, PIECE_HIGHLIGHTED);
            Sprite_Blit(MINIMAP_X + piece.x, MINIMAP_Y + piece.y, 2, r.left, r.top, r.right,
                        r.bottom, 1);
        } else if (v.mapMode == 1) {
            const MapPiece& piece = JapanMapPieces[p];
            const Plat_Rect r = Piece_Rect(piece, PIECE_HIGHLIGHTED);
            Sprite_Blit(JAPANMAP_X + piece.x, JAPANMAP_Y + piece.y, (uint8_t)Piece_Sheet(true, p),
                        r.left, r.top, r.right, r.bottom, 1);
        }
    }
    return 1;
}
