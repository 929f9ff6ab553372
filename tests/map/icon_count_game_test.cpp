// The count of generals present that the castle icons keep over the frames of the update phase
// in which the step only waits on a message: over turns of a real game, no step that says it only
// waited moves a general, and every refresh that keeps the count finds what a fresh scan of the
// roster finds at that moment.
#include <string>

#include "harness/long_game.h"
#include "map/map_view.h"
#include "shell/frame.h"
#include "turn/koushin.h"
#include "tables/busho_status.h"

namespace {

using harness::LongGame;

struct KeptCounts {
    int kept = 0;       // refreshes that kept the count of the refresh before
    int taken = 0;      // refreshes that counted afresh
    int wrong = 0;      // refreshes whose count differed from the fresh scan
    std::string first;  // where the first difference was seen
    int held = 0;       // update steps that said they only waited
    int moved = 0;      // such steps that changed where a general is
    std::string firstMoved;
};
KeptCounts s_Kept;

// What places a general, as the count reads it.
struct Place {
    uint8_t appeared, unplaced, dead, marching;
    int16_t marchTarget, stationCastle, homeCastle;
    bool operator==(const Place&) const = default;
};
Place s_Before[BUSHO_COUNT];

Place Place_Of(const Busho& b)
{
    return {b.appeared, b.unplaced, b.dead, b.marching, b.marchTarget, b.stationCastle, b.homeCastle};
}

// The real update step; when it says it only waited, no general may have moved.
int Step_Checked()
{
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) s_Before[g] = Place_Of(g_Busho[g]);
    const uint8_t step = Koushin_Step_Get();
    const int result = Koushin_Step_Run();
    if (!Koushin_Step_Held()) return result;
    ++s_Kept.held;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        if (s_Before[g] == Place_Of(g_Busho[g])) continue;
        if (s_Kept.moved++ == 0) {
            s_Kept.firstMoved = "general " + std::to_string(g) + " in update step " + std::to_string(step);
        }
        break;
    }
    return result;
}

// The real refresh, then its count beside each castle's own scan of the roster.
int Refresh_Checked(uint8_t kuni)
{
    const int64_t passes = Siro_Present_Passes();
    const int result = Map_Icons_Refresh(kuni);
    const int32_t* count = Siro_Present_Last();
    if (count == nullptr) return result;
    if (Siro_Present_Passes() == passes) {
        ++s_Kept.kept;
    } else {
        ++s_Kept.taken;
    }
    int32_t own[SIRO_COUNT] = {};
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        if (!Busho_InPlay(g_Busho[g])) continue;
        const int16_t c = Busho_Castle_Get(g);
        if (c >= 0) ++own[c];
    }
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (count[c] == own[c]) continue;
        if (s_Kept.wrong++ == 0) {
            s_Kept.first = "castle " + std::to_string(c) + ": " + std::to_string(count[c]) + " kept, " +
                           std::to_string(own[c]) + " present; " + harness::Where() + " update step " +
                           std::to_string(Koushin_Step_Get());
        }
        break;
    }
    return result;
}

TEST_F(LongGame, TheCountOfGeneralsPresentKeptOverWaitingFramesIsTheFreshOne)
{
    NewGame(260);
    if (HasFatalFailure()) return;
    s_Kept = KeptCounts{};
    struct Restore {
        ~Restore()
        {
            g_FrameCalls.Map_Icons_Refresh = Map_Icons_Refresh;
            g_FrameCalls.Koushin_Step_Run = Koushin_Step_Run;
        }
    } restore;
    g_FrameCalls.Map_Icons_Refresh = Refresh_Checked;
    g_FrameCalls.Koushin_Step_Run = Step_Checked;
    Play(6, "icon_count");
    EXPECT_EQ(0, s_Kept.wrong) << s_Kept.first;
    EXPECT_EQ(0, s_Kept.moved) << s_Kept.firstMoved;
    EXPECT_GT(s_Kept.held, 0);
    // Both ways were taken: the waiting frames kept the count, the others counted.
    EXPECT_GT(s_Kept.kept, 0);
    EXPECT_GT(s_Kept.taken, 0);
    CheckSound("icon_count");
}

}  // namespace
