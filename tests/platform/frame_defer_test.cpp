// The frame surface's kept draws: carried out at the present or before any other read, left as
// they are when nothing changed, redrawn where something did, hidden draws left out; in every
// case the pixels equal those of the same draws made at once on a plain surface.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "harness/screen_test.h"
#include "platform/common/frame_defer.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/bitmap.h"
#include "shell/frame.h"
#include "shell/media_fixture.h"
#include "shell/scene.h"
#include "tables/game_tables.h"

namespace {

struct SurfaceDeleter {
    void operator()(Plat_Surface* s) const { Plat_Surface_Free(s); }
};
using SurfacePtr = std::unique_ptr<Plat_Surface, SurfaceDeleter>;

std::vector<uint16_t> PixelsOf(const Plat_Surface* s) {
    Plat_Surface_Settle(s);
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < s->height; ++y) {
        out.insert(out.end(), s->pixels + y * s->pitch, s->pixels + y * s->pitch + s->width);
    }
    return out;
}

Plat_DeferStats Stats() {
    Plat_DeferStats s;
    Plat_DeferStats_Get(&s);
    return s;
}

class Defer : public ::testing::Test {
protected:
    SurfacePtr frame{Plat_Surface_Create(64, 48)};
    SurfacePtr ref{Plat_Surface_Create(64, 48)};  // the same draws made at once
    SurfacePtr a{Plat_Surface_Create(40, 30)};
    SurfacePtr b{Plat_Surface_Create(16, 16)};
    Plat_Font* font = nullptr;

    void SetUp() override {
        Headless_Reset();
        Plat_Surface_Touch(a.get());
        for (int32_t i = 0; i < 40 * 30; ++i) a->pixels[i] = static_cast<uint16_t>(i * 97 + 11);
        Plat_Surface_Touch(b.get());
        for (int32_t i = 0; i < 16 * 16; ++i) b->pixels[i] = i % 3 == 0 ? 0 : static_cast<uint16_t>(0x1234 + i);
        Plat_Surface_SetKey(b.get(), 0, 1);
        font = Plat_Font_Create(PLAT_FACE_GOTHIC, 12, 0, 400, 0);
        Plat_Surface_Defer(frame.get(), 1);
        Plat_DeferStats_Reset();
    }
    void TearDown() override {
        Plat_Surface_Defer(frame.get(), 0);
        Plat_Font_Free(font);
        Headless_Reset();
    }

    // A frame of every kind of draw: a background, a plain copy, a keyed copy, a stretch at an
    // uneven scale and a text on the background.
    void Scene(Plat_Surface* d) {
        Plat_Surface_Fill(d, nullptr, 0x1111);
        const Plat_Rect r{0, 0, 20, 15};
        Plat_Blit(d, 2, 3, a.get(), &r, 0);
        Plat_Blit(d, 30, 20, b.get(), nullptr, 1);
        const Plat_Rect to{5, 25, 40, 45}, from{0, 0, 13, 7};
        Plat_BlitStretch(d, &to, a.get(), &from, 0);
        if (font != nullptr) Plat_Text_Draw(d, font, 4, 4, "Ab", 2, 0xFFFF);
    }
    void Present() { ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(frame.get())); }
    bool Same() { return PixelsOf(frame.get()) == PixelsOf(ref.get()); }
    void Restart() {
        Plat_Surface_Defer(frame.get(), 0);
        Plat_Surface_Defer(frame.get(), 1);
        Plat_DeferStats_Reset();
    }
};

TEST_F(Defer, AnUnchangedFrameIsLeftAsItIsAndShownAsBefore) {
    Scene(frame.get());
    Present();
    Scene(ref.get());
    EXPECT_TRUE(Same());
    const Plat_DeferStats first = Stats();
    EXPECT_EQ(first.whole, 1u);
    EXPECT_GT(first.drawsRun, 0u);

    for (int i = 0; i < 3; ++i) {
        Scene(frame.get());
        Present();
        Scene(ref.get());
        EXPECT_TRUE(Same());
    }
    const Plat_DeferStats now = Stats();
    EXPECT_EQ(now.reused, 3u);
    EXPECT_EQ(now.drawsRun, first.drawsRun);
    const Plat_Surface* shown = Headless_Present_Last();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(PixelsOf(shown), PixelsOf(ref.get()));
    EXPECT_EQ(Headless_Present_Count(), 4);
}

TEST_F(Defer, ASourceWrittenBetweenFramesIsDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Plat_Rect small{1, 1, 6, 6};
    const Case cases[] = {
        {"blit onto it", [&] { Plat_Blit(a.get(), 3, 3, b.get(), nullptr, 0); }},
        {"fill", [&] { Plat_Surface_Fill(a.get(), &small, 0x07E0); }},
        {"stretch onto it", [&] { Plat_BlitStretch(a.get(), &small, b.get(), nullptr, 0); }},
        {"text", [&] { if (font) Plat_Text_Draw(a.get(), font, 0, 0, "X", 1, 0xF800); }},
        {"key", [&] { Plat_Surface_SetKey(b.get(), 0x1235, 1); }},
        {"direct write", [&] {
             Plat_Surface_Touch(a.get());
             a->pixels[2 * 40 + 2] ^= 0xFFFF;
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "text" && font == nullptr) continue;
        SCOPED_TRACE(c.name);
        Restart();
        Scene(frame.get());
        Present();
        c.change();
        Scene(frame.get());
        Present();
        Scene(ref.get());
        EXPECT_TRUE(Same());
        EXPECT_EQ(Stats().reused, 0u);
        EXPECT_EQ(PixelsOf(Headless_Present_Last()), PixelsOf(ref.get()));
    }
}

TEST_F(Defer, ASourceWrittenWhileADrawOfItIsKeptGivesItsOldPixels) {
    const uint16_t before = a->pixels[0];
    Plat_Blit(frame.get(), 0, 0, a.get(), nullptr, 0);
    Plat_Surface_Fill(a.get(), nullptr, 0x4321);
    Present();
    EXPECT_EQ(PixelsOf(frame.get())[0], before);
    EXPECT_EQ(Stats().flushes, 1u);
    // Freed while kept: drawn before it goes.
    SurfacePtr c(Plat_Surface_Create(8, 8));
    Plat_Surface_Fill(c.get(), nullptr, 0x0F0F);
    Plat_Blit(frame.get(), 0, 0, c.get(), nullptr, 0);
    c.reset();
    Present();
    EXPECT_EQ(PixelsOf(frame.get())[0], 0x0F0F);
}

TEST_F(Defer, ReadsOfTheFrameCarryOutTheKeptDrawsFirst) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orv3_defer_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto fileOf = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        const char* name;
        std::function<bool()> readEqualsRef;
    };
    const Case cases[] = {
        {"settle", [&] { return PixelsOf(frame.get()) == PixelsOf(ref.get()); }},
        {"touch", [&] {
             Plat_Surface_Touch(frame.get());
             std::vector<uint16_t> raw(frame->pixels, frame->pixels + 64 * 48);
             return raw == PixelsOf(ref.get());
         }},
        {"blit from it", [&] {
             SurfacePtr out(Plat_Surface_Create(64, 48));
             Plat_Blit(out.get(), 0, 0, frame.get(), nullptr, 0);
             return PixelsOf(out.get()) == PixelsOf(ref.get());
         }},
        {"stretch from it", [&] {
             SurfacePtr out(Plat_Surface_Create(64, 48));
             Plat_BlitStretch(out.get(), nullptr, frame.get(), nullptr, 0);
             return PixelsOf(out.get()) == PixelsOf(ref.get());
         }},
        {"picture file", [&] {
             Plat_Surface_WritePng(frame.get(), (dir / "frame.png").c_str());
             Plat_Surface_WritePng(ref.get(), (dir / "ref.png").c_str());
             return fileOf(dir / "frame.png") == fileOf(dir / "ref.png");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Plat_Surface_Fill(ref.get(), nullptr, 0x5555);
        Plat_Surface_Fill(frame.get(), nullptr, 0x5555);
        Present();
        Scene(frame.get());
        Scene(ref.get());
        EXPECT_TRUE(c.readEqualsRef());
        EXPECT_EQ(Stats().flushes, 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Defer, HiddenDrawsAreOnlyThoseCoveredWhole) {
    const Plat_Rect piece{0, 0, 10, 10};
    auto under = [&](Plat_Surface* d) { Plat_Blit(d, 5, 5, a.get(), &piece, 0); };
    auto fill = [](Plat_Surface* d, Plat_Rect r) { Plat_Surface_Fill(d, &r, 0x0404); };
    struct Case {
        const char* name;
        std::function<void(Plat_Surface*)> over;
        uint64_t hidden;
    };
    const Case cases[] = {
        {"one fill over it", [&](Plat_Surface* d) { fill(d, {0, 0, 20, 20}); }, 1},
        {"a plain copy over it", [&](Plat_Surface* d) { Plat_Blit(d, 4, 4, a.get(), nullptr, 0); }, 1},
        {"two fills together", [&](Plat_Surface* d) { fill(d, {0, 0, 10, 20}); fill(d, {10, 0, 20, 20}); }, 1},
        {"a stretch inside its source", [&](Plat_Surface* d) {
             const Plat_Rect to{0, 0, 30, 30}, from{0, 0, 7, 9};
             Plat_BlitStretch(d, &to, a.get(), &from, 0);
         }, 1},
        {"partly covered", [&](Plat_Surface* d) { fill(d, {0, 0, 14, 20}); }, 0},
        {"a keyed copy over it", [&](Plat_Surface* d) { Plat_Blit(d, 2, 2, b.get(), nullptr, 1); }, 0},
        {"a text over it", [&](Plat_Surface* d) { if (font) Plat_Text_Draw(d, font, 5, 5, "MM", 2, 0xFFFF); }, 0},
        {"a stretch reading outside its source", [&](Plat_Surface* d) {
             const Plat_Rect to{0, 0, 30, 30}, from{-5, 0, 7, 9};
             Plat_BlitStretch(d, &to, a.get(), &from, 0);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Plat_Surface_Fill(ref.get(), nullptr, 0x2222);
        Plat_Surface_Fill(frame.get(), nullptr, 0x2222);
        Present();
        Plat_DeferStats_Reset();
        under(frame.get());
        c.over(frame.get());
        Present();
        under(ref.get());
        c.over(ref.get());
        EXPECT_EQ(Stats().drawsHidden, c.hidden);
        EXPECT_TRUE(Same());
    }
}

TEST_F(Defer, OnlyWhereTheListsDifferIsDrawnAgain) {
    // The stretch at an uneven scale crosses the redrawn area: its clipped part must read the
    // columns and rows the whole stretch reads there.
    auto frameOf = [&](Plat_Surface* d, Plat_Rect mark, uint16_t colour) {
        Scene(d);
        Plat_Surface_Fill(d, &mark, colour);
        const Plat_Rect to{3, 20, 61, 47}, from{1, 1, 29, 21};
        Plat_BlitStretch(d, &to, a.get(), &from, 0);
    };
    frameOf(frame.get(), {40, 2, 50, 8}, 0xF800);
    Present();
    frameOf(frame.get(), {11, 31, 21, 41}, 0x001F);
    Present();
    frameOf(ref.get(), {40, 2, 50, 8}, 0xF800);
    frameOf(ref.get(), {11, 31, 21, 41}, 0x001F);
    EXPECT_TRUE(Same());
    const Plat_DeferStats s = Stats();
    EXPECT_EQ(s.partial, 1u);
    EXPECT_EQ(s.pixelsRedrawn, 60u + 100u);
    EXPECT_EQ(PixelsOf(Headless_Present_Last()), PixelsOf(ref.get()));
}

// Draws are matched with the last frame's, one for one from the first, as they are made (the
// matched ones take their areas from there and are not compared again at the present). A run of
// frames where the first, a middle or the last draw changes, draws come and go, a text moves or
// a source is written: every frame equals the same draws made at once, and unchanged frames are
// left as they are.
TEST_F(Defer, DrawsMatchedAsTheyAreMadeNeverHideAChange) {
    Plat_DeferCheck_Set(1);
    const Plat_Rect mark{40, 2, 50, 8};
    struct Frame {
        const char* name;
        std::function<void(Plat_Surface*)> draw;
        std::function<void()> before;
        bool reused;
    };
    auto scene = [&](uint16_t first, int32_t textX, bool extra) {
        return [=, this](Plat_Surface* d) {
            Plat_Surface_Fill(d, nullptr, first);
            if (extra) Plat_Blit(d, 20, 10, b.get(), nullptr, 1);
            const Plat_Rect r{0, 0, 20, 15};
            Plat_Blit(d, 2, 3, a.get(), &r, 0);
            Plat_Surface_Fill(d, &mark, 0xF800);
            const Plat_Rect to{5, 25, 40, 45}, from{0, 0, 13, 7};
            Plat_BlitStretch(d, &to, a.get(), &from, 0);
            if (font != nullptr) Plat_Text_Draw(d, font, textX, 30, "Ab", 2, 0xFFFF);
        };
    };
    const Frame frames[] = {
        {"first", scene(0x1111, 4, false), nullptr, false},
        {"the same", scene(0x1111, 4, false), nullptr, true},
        {"the first draw changed", scene(0x2222, 4, false), nullptr, false},
        {"the same again", scene(0x2222, 4, false), nullptr, true},
        {"a draw put in", scene(0x2222, 4, true), nullptr, false},
        {"the text moved", scene(0x2222, 9, true), nullptr, false},
        {"a source written", scene(0x2222, 9, true),
         [&] { Plat_Surface_Fill(a.get(), nullptr, 0x0841); }, false},
        {"a draw taken out", scene(0x2222, 9, false), nullptr, false},
        {"the last draw changed", scene(0x2222, 12, false), nullptr, false},
        {"unchanged at last", scene(0x2222, 12, false), nullptr, true},
    };
    for (const Frame& f : frames) {
        if (font == nullptr) break;
        SCOPED_TRACE(f.name);
        if (f.before) f.before();
        const uint64_t reused = Stats().reused;
        f.draw(frame.get());
        Present();
        f.draw(ref.get());
        EXPECT_TRUE(Same());
        EXPECT_EQ(PixelsOf(Headless_Present_Last()), PixelsOf(ref.get()));
        EXPECT_EQ(Stats().reused - reused, f.reused ? 1u : 0u);
    }
    EXPECT_EQ(Plat_DeferCheck_Failures(), 0u);
    Plat_DeferCheck_Set(0);
}

// A wipe: bands of a strip stretched over a picture, growing and shrinking from frame to frame.
// Each band's old and new rows are redrawn, band by band, never their bounding box; where a band
// reads the same strip rows as in the last frame they are left. Every frame is checked against
// the same draws made at once.
TEST_F(Defer, AWipesBandsAreRedrawnBandByBand) {
    constexpr int32_t kW = 32, kH = 200, kPitch = 8, kBands = 25;
    SurfacePtr tall{Plat_Surface_Create(kW, kH)};
    SurfacePtr tallRef{Plat_Surface_Create(kW, kH)};
    Plat_Surface_Defer(tall.get(), 1);
    Plat_DeferCheck_Set(1);
    auto frameOf = [&](Plat_Surface* d, int32_t h, int32_t stripTop) {
        const Plat_Rect whole{0, 0, kW, kH}, from{0, 0, 40, 30};
        Plat_BlitStretch(d, &whole, a.get(), &from, 0);
        if (font != nullptr) Plat_Text_Draw(d, font, 2, 90, "Ab", 2, 0xFFFF);
        for (int32_t i = 0; i < kBands; ++i) {
            const Plat_Rect to{0, kPitch * i, kW, kPitch * i + h};
            const Plat_Rect strip{3, stripTop, 37, stripTop + 9};
            Plat_BlitStretch(d, &to, a.get(), &strip, 0);
        }
    };
    // Band heights, and the strip's first row: the last frames read other rows of the strip.
    const int32_t steps[][2] = {{8, 0}, {6, 0}, {4, 0}, {2, 0}, {0, 0}, {8, 0}, {3, 0}, {3, 5}, {7, 2}};
    int32_t last = -1;
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << "bands " << st[0] << " strip " << st[1]);
        Plat_DeferStats_Reset();
        frameOf(tall.get(), st[0], st[1]);
        ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(tall.get()));
        frameOf(tallRef.get(), st[0], st[1]);
        EXPECT_EQ(PixelsOf(tall.get()), PixelsOf(tallRef.get()));
        EXPECT_EQ(PixelsOf(Headless_Present_Last()), PixelsOf(tallRef.get()));
        const uint64_t redrawn = Stats().pixelsRedrawn;
        if (last >= 0) {
            const int32_t rows = st[0] > last ? st[0] : last;
            EXPECT_LE(redrawn, uint64_t{kBands} * rows * kW);
            // 8 rows to 6 from a strip of 9: rows 0 and 1 of each band read the same strip rows.
            if (last == 8 && st[0] == 6) {
                EXPECT_EQ(redrawn, uint64_t{kBands} * 6 * kW);
            }
            // The same bands reading other strip rows: all of them again.
            if (st[1] == 5) {
                EXPECT_EQ(redrawn, uint64_t{kBands} * 3 * kW);
            }
        }
        last = st[0];
    }
    EXPECT_EQ(Plat_DeferCheck_Failures(), 0u);
    Plat_DeferCheck_Set(0);
    Plat_Surface_Defer(tall.get(), 0);
}

// Bands of a strip whose first eight rows are one pattern: reading another of those rows sets the
// same pixels, so only rows a band gains or loses, or that read a row of another pattern, are
// redrawn.
TEST_F(Defer, BandsReadingEqualStripRowsRedrawOnlyTheRowsThatChange) {
    constexpr int32_t kW = 32, kH = 200, kPitch = 8, kBands = 25;
    SurfacePtr tall{Plat_Surface_Create(kW, kH)};
    SurfacePtr tallRef{Plat_Surface_Create(kW, kH)};
    SurfacePtr strip{Plat_Surface_Create(34, 12)};
    Plat_Surface_Touch(strip.get());
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 34; ++x) {
            strip->pixels[y * strip->pitch + x] =
                static_cast<uint16_t>(y < 8 ? 0x0841 * (x % 5) : 0xF000 + y * 64 + x);
        }
    }
    Plat_Surface_Defer(tall.get(), 1);
    Plat_DeferCheck_Set(1);
    auto frameOf = [&](Plat_Surface* d, int32_t h, int32_t stripTop) {
        const Plat_Rect whole{0, 0, kW, kH}, from{0, 0, 40, 30};
        Plat_BlitStretch(d, &whole, a.get(), &from, 0);
        for (int32_t i = 0; i < kBands; ++i) {
            const Plat_Rect to{0, kPitch * i, kW, kPitch * i + h};
            const Plat_Rect rows{0, stripTop, 34, stripTop + 9};
            Plat_BlitStretch(d, &to, strip.get(), &rows, 0);
        }
    };
    // Band height, strip's first row, then the rows redrawn per band (-1: not checked).
    const int32_t steps[][3] = {{8, 0, -1}, {6, 0, 2}, {6, 3, 2}, {8, 3, 4}, {3, 0, 5}};
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << "bands " << st[0] << " strip " << st[1]);
        Plat_DeferStats_Reset();
        frameOf(tall.get(), st[0], st[1]);
        ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(tall.get()));
        frameOf(tallRef.get(), st[0], st[1]);
        EXPECT_EQ(PixelsOf(tall.get()), PixelsOf(tallRef.get()));
        EXPECT_EQ(PixelsOf(Headless_Present_Last()), PixelsOf(tallRef.get()));
        if (st[2] >= 0) {
            EXPECT_EQ(Stats().pixelsRedrawn, uint64_t{kBands} * st[2] * kW);
        }
    }
    EXPECT_EQ(Plat_DeferCheck_Failures(), 0u);
    Plat_DeferCheck_Set(0);
    Plat_Surface_Defer(tall.get(), 0);
}

TEST_F(Defer, TextOnPixelsNoOpaqueDrawSetIsBlendedAgainEachFrame) {
    if (font == nullptr) GTEST_SKIP() << "no font";
    Plat_Surface_Fill(frame.get(), nullptr, 0x3333);
    Plat_Surface_Fill(ref.get(), nullptr, 0x3333);
    Present();
    Plat_DeferStats_Reset();
    for (int i = 0; i < 3; ++i) {
        Plat_Text_Draw(frame.get(), font, 2, 2, "W", 1, 0xFFE0);
        Plat_Text_Draw(ref.get(), font, 2, 2, "W", 1, 0xFFE0);
        Present();
        EXPECT_TRUE(Same()) << "frame " << i;
    }
    EXPECT_EQ(Stats().reused, 0u);
}

TEST_F(Defer, WhileAnObserverWatchesEveryDrawIsMadeAtOnce) {
    Headless_Draws_Record(1);
    Scene(frame.get());
    Scene(ref.get());
    std::vector<uint16_t> raw(frame->pixels, frame->pixels + 64 * 48);
    EXPECT_EQ(raw, PixelsOf(ref.get()));
    EXPECT_EQ(Headless_Draws().size(), font != nullptr ? 8u : 6u);
    Headless_Draws_Record(0);
}

// A picture loaded over a source between two frames is drawn again.
class DeferLoad : public MediaFixture {};

TEST_F(DeferLoad, APictureLoadedOverASourceIsDrawnAgain) {
    Put("p1.bmp", media_test::BmpBytes(64, 64, std::vector<media_test::Rgb>(64 * 64, {255, 0, 0})));
    Put("p2.bmp", media_test::BmpBytes(64, 64, std::vector<media_test::Rgb>(64 * 64, {0, 0, 255})));
    const Plat_Rect r{0, 0, 50, 50};
    ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(Surface_Draw()));  // the display's first clear
    ASSERT_EQ(1, Bitmap_Load(1, "p1.bmp"));
    Plat_Blit(Surface_Draw(), 0, 0, Surface_Offscreen(1), &r, 0);
    ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(Surface_Draw()));
    EXPECT_EQ(Headless_Present_Last()->pixels[10 * 800 + 10], 0xF800);
    ASSERT_EQ(1, Bitmap_Load(1, "p2.bmp"));
    Plat_Blit(Surface_Draw(), 0, 0, Surface_Offscreen(1), &r, 0);
    ASSERT_EQ(PLAT_PRESENT_OK, Plat_Present(Surface_Draw()));
    EXPECT_EQ(Headless_Present_Last()->pixels[10 * 800 + 10], 0x001F);
}

// The running game, every present checked against its draws made at once.
class DeferGame : public harness::ScreenTest {
protected:
    void SetUp() override { Open("defer_game", "frame_defer"); }
    void TearDown() override {
        Plat_DeferCheck_Set(0);
        harness::ScreenTest::TearDown();
    }
};

TEST_F(DeferGame, EveryFrameOfAGameEqualsItsDrawsMadeAtOnce) {
    Plat_DeferCheck_Set(1);
    Plat_DeferStats_Reset();
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    // On through the update phase to the player's first command phase.
    ASSERT_TRUE(RunUntil([] {
        return g_AppState.phase == PHASE_SEIJI && g_AppState.actingClan == g_AppState.playerClan &&
               g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0;
    }, 6000));
    // The pointer over the map, the mini-map and the menu; a menu page opened and closed.
    const int32_t points[][2] = {{120, 200}, {250, 330}, {600, 150}, {700, 400}, {560, 480}};
    for (const auto& p : points) {
        Mouse(PLAT_EV_MOUSE_MOVE, p[0], p[1]);
        harness::Driver_Frames(4);
    }
    Click(560, 330);
    harness::Driver_Frames(10);
    RightClick(560, 330);
    harness::Driver_Frames(10);
    EXPECT_TRUE(harness::Driver_Screenshot((shots / "politics_checked.png").string()));
    // A wipe over the map, its bands shrinking two rows a frame and covering the screen again.
    const WipeState wipeKept = g_WipeState;
    const uint64_t partialBefore = Stats().partial;
    g_FrameCalls.Frame_Hook = [] {
        static int32_t n = 0;
        g_WipeState.direction = 1;
        g_WipeState.bandHeight = 20 - 2 * (n++ % 10);
        g_WipeState.hold = 100;
        Wipe_Step();
        return 1;
    };
    harness::Driver_Frames(12);
    EXPECT_TRUE(harness::Driver_Screenshot((shots / "politics_wipe_checked.png").string()));
    g_FrameCalls.Frame_Hook = kFrameCallsGame.Frame_Hook;
    g_WipeState = wipeKept;
    EXPECT_GE(Stats().partial - partialBefore, 10u);
    const Plat_DeferStats s = Stats();
    EXPECT_EQ(Plat_DeferCheck_Failures(), 0u);
    EXPECT_GT(s.reused, 0u);
    EXPECT_GT(s.partial + s.whole, 0u);
    EXPECT_GT(s.presents, 100u);
}

}  // namespace
