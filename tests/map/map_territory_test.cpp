// The territory overlays of the small maps and the highlights of the province list.
#include "map_fixture.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

using map_test::Code;
using map_test::Pixel;

// The sheet pixel of a piece's copy (0 plain, 1 highlighted, 2 lit) at its top-left.
uint16_t PieceCode(const MapPiece& q, int copy, int salt)
{
    return Code(q.src[0] + copy * q.d, q.src[1], salt);
}

// A black sheet where only the top-left pixel of each copy of the pieces [first, end) is set,
// so that a copied piece marks exactly one pixel of its target: the piece's place.
void Corners_Paint(int32_t surface, const MapPiece* pieces, int first, int end, int salt)
{
    Plat_Surface* s = Surface_Offscreen(surface);
    Plat_Surface_Touch(s);
    for (int p = first; p < end; ++p) {
        for (int copy = 0; copy < 3; ++copy) {
            const int32_t x = pieces[p].src[0] + copy * pieces[p].d, y = pieces[p].src[1];
            if (x < s->width && y < s->height) s->pixels[(size_t)y * s->pitch + x] = PieceCode(pieces[p], copy, salt);
        }
    }
}

class TerritoryTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // Castles in provinces 7, 20 and 60; the player holds the first two.
        a = world->AddCastle(7, "甲");
        b = world->AddCastle(20, "乙");
        c = world->AddCastle(60, "丙");
        player = world->AddClan("自", a);
        rival = world->AddClan("敵", c);
        world->Own(b, player);
        g_AppState.playerClan = player;
        g_AppState.actingClan = player;
    }
    // The mini-map sheet (mode 0) or the whole-Japan sheets (mode 1), the target black.
    void Sheets(int mode)
    {
        for (int s : {0, 2, 5}) Plat_Surface_Fill(Surface_Offscreen(s), nullptr, 0);
        if (mode == 0) {
            Corners_Paint(2, MiniMapPieces, 0, 65, 2);
        } else {
            Corners_Paint(2, JapanMapPieces, 0, 56, 2);
            Corners_Paint(5, JapanMapPieces, 56, 65, 5);
        }
    }
    void Clear(int32_t surface, const MapPiece& q)
    {
        Plat_Surface* s = Surface_Offscreen(surface);
        Plat_Surface_Touch(s);
        s->pixels[(size_t)q.y * s->pitch + q.x] = 0;
    }
    int16_t a = -1, b = -1, c = -1;
    uint8_t player = CLAN_NONE, rival = CLAN_NONE;
};

TEST_F(TerritoryTest, MiniMapLitWhileThePlayerActs)
{
    Sheets(0);
    const MapPiece& q7 = MiniMapPieces[7];
    const MapPiece& q20 = MiniMapPieces[20];
    const MapPiece& q60 = MiniMapPieces[60];
    Map_Territory_Refresh(0, 0);
    EXPECT_EQ(PieceCode(q7, 2, 2), Pixel(2, q7.x, q7.y));
    EXPECT_EQ(PieceCode(q20, 2, 2), Pixel(2, q20.x, q20.y));
    EXPECT_EQ(0, Pixel(2, q60.x, q60.y));
    EXPECT_EQ(1, g_MapView.litFlags[7]);
    EXPECT_EQ(1, g_MapView.litFlags[20]);
    EXPECT_EQ(0, g_MapView.litFlags[60]);

    // Every refresh of the player's turn draws the lit pieces again.
    Clear(2, q7);
    Map_Territory_Refresh(0, 0);
    EXPECT_EQ(PieceCode(q7, 2, 2), Pixel(2, q7.x, q7.y));

    // A computer clan takes the player's last castle of province 20: its plain piece returns
    // at the next refresh; the flags of the others stay, nothing is drawn lit.
    Clear(2, q7);
    Clear(2, q20);
    g_AppState.actingClan = rival;
    world->Own(b, rival);
    Map_Territory_Refresh(0, 0);
    EXPECT_EQ(PieceCode(q20, 0, 2), Pixel(2, q20.x, q20.y));
    EXPECT_EQ(0, g_MapView.litFlags[20]);
    EXPECT_EQ(1, g_MapView.litFlags[7]);
    EXPECT_EQ(0, Pixel(2, q7.x, q7.y));
}

TEST_F(TerritoryTest, WholeJapanListPassDuringAComputerTurn)
{
    Sheets(1);
    g_MapView.mapMode = 1;
    g_AppState.actingClan = rival;
    // Province 60 becomes the player's; listed provinces only change.
    world->Own(c, player);
    Map_Territory_Refresh(0, 0);
    EXPECT_EQ(0, g_MapView.litFlags[60]);
    EXPECT_EQ(0, g_MapView.litFlags[7]);

    g_MapView.kuniList[0] = 255;   // skipped
    g_MapView.kuniList[1] = 60;
    g_MapView.kuniCount = 2;
    Map_Territory_Refresh(0, 0);
    const MapPiece& q60 = JapanMapPieces[60];
    EXPECT_EQ(1, g_MapView.litFlags[60]);
    // Provinces from 56 on take their pieces from surface 5; the overlay goes into surface 0.
    EXPECT_EQ(PieceCode(q60, 2, 5), Pixel(0, q60.x, q60.y));
    EXPECT_EQ(0, g_MapView.litFlags[7]);

    // The full pass of the whole-Japan map with the player acting.
    g_AppState.actingClan = player;
    Map_Territory_Refresh(0, 0);
    const MapPiece& q7 = JapanMapPieces[7];
    EXPECT_EQ(PieceCode(q7, 2, 2), Pixel(0, q7.x, q7.y));
    EXPECT_EQ(1, g_MapView.litFlags[7]);
}

// A refresh that follows a change is checked against the same refresh painted in full: the
// pictures as they were before it are put back (a write, so nothing can be left out) with the
// lit flags, and refreshed again. Where nothing changed the pass is left out and the map picture
// keeps its write version, so that the frame's copy of it counts as unchanged.
TEST_F(TerritoryTest, ARefreshLeftOutPaintsWhatAFullOneWould)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void()> change;
        bool leftOut;
    };
    const Case cases[] = {
        {"nothing, mini-map", 0, [] {}, true},
        {"nothing, whole Japan", 1, [] {}, true},
        {"a lit place written", 0, [&] { Clear(2, MiniMapPieces[7]); }, false},
        {"a lit place written, whole Japan", 1, [&] { Clear(0, JapanMapPieces[60]); }, false},
        {"a piece sheet written", 1, [&] {
             Plat_Surface* s = Surface_Offscreen(5);
             const MapPiece& q = JapanMapPieces[60];
             Plat_Surface_Touch(s);
             s->pixels[(size_t)q.src[1] * s->pitch + q.src[0] + 2 * q.d] ^= 0x0F0F;
         }, false},
        {"the player gains a province", 0, [&] { world->Own(c, player); }, false},
        {"the player loses a province", 0, [&] { world->Own(b, rival); }, false},
        // Nothing is lit while another clan acts: neither refresh paints.
        {"another clan acts", 0, [&] { g_AppState.actingClan = rival; }, true},
        {"the pictures loaded again", 0, [&] { Sheets(0); }, false},
        {"the map mode switched", 0, [&] {
             Sheets(1);
             g_MapView.mapMode = 1;
         }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        world->Own(b, player);
        world->Own(c, k.mode == 1 ? player : rival);
        g_AppState.actingClan = player;
        std::memset(g_MapView.litFlags, 0, sizeof g_MapView.litFlags);
        g_MapView.mapMode = (uint8_t)k.mode;
        Sheets(k.mode);
        Map_Territory_Refresh(0, 0);
        k.change();

        const int pictures[] = {0, 2, 5};
        std::vector<std::vector<uint16_t>> before;
        for (int n : pictures) {
            Plat_Surface* s = Surface_Offscreen(n);
            before.emplace_back(s->pixels, s->pixels + (size_t)s->pitch * s->height);
        }
        uint8_t flags[sizeof g_MapView.litFlags];
        std::memcpy(flags, g_MapView.litFlags, sizeof flags);
        const uint64_t version = Surface_Offscreen(g_MapView.mapMode == 1 ? 0 : 2)->version;
        Map_Territory_Refresh(0, 0);
        EXPECT_EQ(Surface_Offscreen(g_MapView.mapMode == 1 ? 0 : 2)->version == version, k.leftOut);
        std::vector<std::vector<uint16_t>> quick;
        for (int n : pictures) {
            Plat_Surface* s = Surface_Offscreen(n);
            quick.emplace_back(s->pixels, s->pixels + (size_t)s->pitch * s->height);
        }

        for (size_t i = 0; i < std::size(pictures); ++i) {
            Plat_Surface* s = Surface_Offscreen(pictures[i]);
            Plat_Surface_Touch(s);
            std::copy(before[i].begin(), before[i].end(), s->pixels);
        }
        std::memcpy(g_MapView.litFlags, flags, sizeof flags);
        Map_Territory_Refresh(0, 0);
        for (size_t i = 0; i < std::size(pictures); ++i) {
            const Plat_Surface* s = Surface_Offscreen(pictures[i]);
            EXPECT_TRUE(std::equal(quick[i].begin(), quick[i].end(), s->pixels)) << "surface " << pictures[i];
        }
    }
}

TEST_F(TerritoryTest, NoPlayerClanLightsNothing)
{
    Sheets(0);
    g_AppState.playerClan = CLAN_NONE;
    g_AppState.actingClan = CLAN_NONE;
    world->castle(a).ownerClan = -1;  // a castle of no clan
    Map_Territory_PaintMini();
    for (int p = 0; p < 65; ++p) EXPECT_EQ(0, g_MapView.litFlags[p]) << p;
}

TEST_F(TerritoryTest, HighlightsOfTheProvinceList)
{
    Sheets(0);
    Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    g_MapView.kuniList[0] = 7;
    g_MapView.kuniList[1] = 255;
    g_MapView.kuniList[2] = 60;
    g_MapView.kuniCount = 3;
    Map_ProvinceList_Paint();
    const MapPiece& m7 = MiniMapPieces[7];
    const MapPiece& m60 = MiniMapPieces[60];
    EXPECT_EQ(PieceCode(m7, 1, 2), Pixel(Surface_Draw(), 480 + m7.x, 48 + m7.y));
    EXPECT_EQ(PieceCode(m60, 1, 2), Pixel(Surface_Draw(), 480 + m60.x, 48 + m60.y));

    Plat_Surface_Fill(Surface_Draw(), nullptr, 0);
    Sheets(1);
    g_MapView.mapMode = 1;
    g_MapView.kuniCount = 2;   // the count bounds the list
    Map_ProvinceList_Paint();
    const MapPiece& j7 = JapanMapPieces[7];
    const MapPiece& j60 = JapanMapPieces[60];
    EXPECT_EQ(PieceCode(j7, 1, 2), Pixel(Surface_Draw(), 16 + j7.x, 48 + j7.y));
    EXPECT_EQ(0, Pixel(Surface_Draw(), 16 + j60.x, 48 + j60.y));
    g_MapView.kuniCount = 3;
    Map_ProvinceList_Paint();
    EXPECT_EQ(PieceCode(j60, 1, 5), Pixel(Surface_Draw(), 16 + j60.x, 48 + j60.y));
}

}  // namespace
