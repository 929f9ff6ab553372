// Ten-year games of each scenario through the real main loop, the player ending his phases at
// once: every turn the consistency checks and the roster upkeep find the world sound, and over the
// years the computer clans govern: their towns and the Honganji's grow; the planning mode and the
// castle lords, residences and fief transfers they carry out are printed. Long: run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='Decade.*'.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/long_game.h"
#include "seiji/jinji.h"

namespace {

// What the computer clans carried out through the personnel effects (the player's are left out).
int s_lords = 0, s_residences = 0, s_transfers = 0;

bool Computer(uint8_t clan) { return clan < CLAN_COUNT && clan != g_AppState.playerClan; }

}  // namespace

extern "C" {
int __real__Z24Jinji_JoushuNinmei_Applyh(uint8_t clan);
int __real__Z24Jinji_KyojouHenkou_Applyh(uint8_t clan);
int __real__Z18Jinji_Tenpou_Applyh(uint8_t clan);
int __wrap__Z24Jinji_JoushuNinmei_Applyh(uint8_t clan)
{
    const int r = __real__Z24Jinji_JoushuNinmei_Applyh(clan);
    if (Computer(clan)) ++s_lords;
    return r;
}
int __wrap__Z24Jinji_KyojouHenkou_Applyh(uint8_t clan)
{
    const int r = __real__Z24Jinji_KyojouHenkou_Applyh(clan);
    if (Computer(clan)) ++s_residences;
    return r;
}
int __wrap__Z18Jinji_Tenpou_Applyh(uint8_t clan)
{
    const int r = __real__Z18Jinji_Tenpou_Applyh(clan);
    if (Computer(clan)) ++s_transfers;
    return r;
}
}

namespace {

struct Towns {
    int64_t computer = 0, honganji = 0;
};

Towns Towns_Sum()
{
    Towns t;
    for (const Siro& s : g_Siro) {
        if (Clan_IsNone(s.ownerClan)) continue;
        const uint8_t owner = Clan_Index(s.ownerClan);
        if (owner == CLAN_HONGANJI) t.honganji += s.joukamachi;
        else if (owner != g_AppState.playerClan) t.computer += s.joukamachi;
    }
    return t;
}

class Decade : public harness::LongGame {
protected:
    void Run(int32_t titleY, const char* tag)
    {
        NewGame(titleY);
        if (HasFatalFailure()) return;
        s_lords = s_residences = s_transfers = 0;
        const Towns before = Towns_Sum();
        const uint8_t modeBefore = g_SysData.planMode;
        Play(60, tag);
        if (HasFatalFailure()) return;
        const Towns after = Towns_Sum();
        std::printf("%s: planning mode %d -> %d; computer towns %lld -> %lld; Honganji towns %lld -> %lld; "
                    "lords appointed %d, residences moved %d, fiefs transferred %d\n",
                    tag, modeBefore, g_SysData.planMode, (long long)before.computer, (long long)after.computer,
                    (long long)before.honganji, (long long)after.honganji, s_lords, s_residences, s_transfers);
        // The planning mode follows the largest clan's yield, and lords, residences and fief
        // transfers follow the objective castles, which the armament plans choose: both move
        // once clans make war; the figures are printed.
        EXPECT_GE(g_SysData.planMode, modeBefore) << tag;
        EXPECT_GT(after.computer, before.computer) << tag;
        EXPECT_GT(after.honganji, before.honganji) << tag;
        CheckSound(tag);
    }
};

TEST_F(Decade, DISABLED_TenYearsOfTheFirstScenario) { Run(260, "decade1"); }
TEST_F(Decade, DISABLED_TenYearsOfTheSecondScenario) { Run(340, "decade2"); }

}  // namespace
