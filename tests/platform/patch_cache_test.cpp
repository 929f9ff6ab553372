// Kept patches: a run of unkeyed pieces drawn once and copied back while its source is unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/common/draw_observer.h"
#include "platform/common/patch_cache.h"
#include "platform/platform.h"

namespace {

struct SurfaceDeleter {
    void operator()(Plat_Surface* s) const { Plat_Surface_Free(s); }
};
using SurfacePtr = std::unique_ptr<Plat_Surface, SurfaceDeleter>;

struct PatchFixture : ::testing::Test {
    SurfacePtr src{Plat_Surface_Create(32, 16)};
    SurfacePtr dst{Plat_Surface_Create(100, 40)};
    Plat_Patch patch{};
    const Plat_Rect from{4, 2, 12, 10};
    const Plat_Rect to{10, 5, 90, 29};

    void SetUp() override {
        for (int32_t i = 0; i < 32 * 16; ++i) src->pixels[i] = static_cast<uint16_t>(i * 37 + 5);
    }
    void TearDown() override { Plat_Patch_Free(&patch); }

    // The run: the 8 x 8 tile at `from` repeated over `to`, 10 across and 3 down.
    void Run_Draw(Plat_Surface* d) {
        for (int32_t j = 0; j < 3; ++j) {
            for (int32_t i = 0; i < 10; ++i) Plat_Blit(d, to.left + 8 * i, to.top + 8 * j, src.get(), &from, 0);
        }
    }
    // Draws the run through the patch as a caller does; 1 when the patch was reused.
    int Draw() {
        if (Plat_Patch_Reuse(&patch, dst.get(), src.get(), from, to)) return 1;
        Run_Draw(dst.get());
        Plat_Patch_Keep(&patch, dst.get(), src.get(), from, to);
        return 0;
    }
    std::vector<uint16_t> Expected() {
        SurfacePtr ref(Plat_Surface_Create(100, 40));
        for (int32_t i = 0; i < 100 * 40; ++i) ref->pixels[i] = dst->pixels[i];
        Run_Draw(ref.get());
        return std::vector<uint16_t>(ref->pixels, ref->pixels + 100 * 40);
    }
    std::vector<uint16_t> Now() { return std::vector<uint16_t>(dst->pixels, dst->pixels + 100 * 40); }
    void Scribble() { Plat_Surface_Fill(dst.get(), nullptr, 0x7BEF); }
};

TEST_F(PatchFixture, ReusedWhileTheSourceIsUnchangedAndRedrawnWhenItChanges) {
    EXPECT_EQ(Draw(), 0);
    Scribble();
    std::vector<uint16_t> want = Expected();
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(Now(), want);

    // A pixel of the source area changes (a picture loaded over it): drawn afresh, then reused.
    Plat_Surface_Touch(src.get());
    src->pixels[9 * 32 + 11] ^= 0x0401;
    Scribble();
    want = Expected();
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(Now(), want);
    Scribble();
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(Now(), want);

    // A change outside the source area does not matter to the run.
    Plat_Surface_Touch(src.get());
    src->pixels[0] ^= 0xFFFF;
    EXPECT_EQ(Draw(), 1);
}

// After every kind of write to the source, the run drawn through the patch equals the run drawn
// piece by piece; a write that leaves the source area as it was keeps the patch.
TEST_F(PatchFixture, EveryWriteToTheSourceIsNoticed) {
    SurfacePtr other(Plat_Surface_Create(8, 8));
    for (int32_t i = 0; i < 64; ++i) other->pixels[i] = static_cast<uint16_t>(0x0841 * (i % 5) + 3);
    const Plat_Rect inside{5, 3, 9, 7};
    const Plat_Rect outside{20, 0, 30, 10};
    struct Case {
        const char* name;
        std::function<void()> change;
        bool changesArea;
    };
    const Case cases[] = {
        {"fill inside", [&] { Plat_Surface_Fill(src.get(), &inside, 0xF81F); }, true},
        {"blit inside", [&] { Plat_Blit(src.get(), 6, 4, other.get(), nullptr, 0); }, true},
        {"stretch inside", [&] { Plat_BlitStretch(src.get(), &inside, other.get(), nullptr, 0); }, true},
        {"direct write inside", [&] {
             Plat_Surface_Touch(src.get());
             src->pixels[3 * 32 + 4] ^= 0x0020;
         }, true},
        {"fill outside", [&] { Plat_Surface_Fill(src.get(), &outside, 0x001F); }, false},
        {"key", [&] { Plat_Surface_SetKey(src.get(), 0x1234, 1); }, false},
        {"touched, same pixels", [&] { Plat_Surface_Touch(src.get()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw();
        Scribble();
        ASSERT_EQ(Draw(), 1);
        c.change();
        Scribble();
        const std::vector<uint16_t> want = Expected();
        EXPECT_EQ(Draw(), c.changesArea ? 0 : 1);
        EXPECT_EQ(Now(), want);
        // Once drawn again (or found alike), the next frame reuses it.
        Scribble();
        EXPECT_EQ(Draw(), 1);
        EXPECT_EQ(Now(), want);
    }
}

TEST_F(PatchFixture, NotReusedForOtherAreasSurfacesOrWhileAnObserverWatches) {
    EXPECT_EQ(Draw(), 0);
    SurfacePtr other(Plat_Surface_Create(100, 40));
    EXPECT_EQ(Plat_Patch_Reuse(&patch, other.get(), src.get(), from, to), 0);
    EXPECT_EQ(Plat_Patch_Reuse(&patch, dst.get(), src.get(), from, Plat_Rect{11, 5, 91, 29}), 0);
    EXPECT_EQ(Plat_Patch_Reuse(&patch, dst.get(), src.get(), Plat_Rect{4, 2, 12, 11}, to), 0);

    int blits = 0;
    static int* s_Blits;
    s_Blits = &blits;
    Plat_DrawObserver watch{nullptr, [](const Plat_Surface*, const Plat_Rect&, const Plat_Surface*,
                                        const Plat_Rect*, int, int) { ++*s_Blits; }};
    Plat_DrawObserver_Set(&watch);
    EXPECT_EQ(Draw(), 0);
    Plat_DrawObserver_Set(nullptr);
    EXPECT_EQ(blits, 30);
    EXPECT_EQ(Draw(), 1);
}

TEST_F(PatchFixture, AreasOutsideTheirSurfacesAreNeverKept) {
    const Plat_Rect outside[] = {{-1, 0, 8, 8}, {0, 0, 33, 8}, {0, 10, 8, 17}, {5, 5, 5, 9}};
    for (const Plat_Rect& r : outside) {
        Plat_Patch_Keep(&patch, dst.get(), src.get(), r, to);
        EXPECT_EQ(patch.valid, 0);
        EXPECT_EQ(Plat_Patch_Reuse(&patch, dst.get(), src.get(), r, to), 0);
    }
    Plat_Patch_Keep(&patch, dst.get(), src.get(), from, Plat_Rect{10, 5, 101, 29});
    EXPECT_EQ(patch.valid, 0);
    Plat_Patch_Keep(&patch, src.get(), src.get(), from, Plat_Rect{0, 0, 8, 8});
    EXPECT_EQ(patch.valid, 0);
    EXPECT_EQ(Plat_Patch_Reuse(nullptr, dst.get(), src.get(), from, to), 0);
}

}  // namespace
