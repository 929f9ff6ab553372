// Ten-year games of each scenario through the real main loop, the player ending his phases at
// once: every turn the consistency checks and the roster upkeep find the world sound, and over the
// years the computer clans govern: their towns and the Honganji's grow; the planning mode and the
// castle lords, residences and fief transfers they carry out are printed. Long: run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='Decade.*'.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "harness/long_game.h"
#include "harness/world_tally.h"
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

struct Arms {
    int64_t soldiers = 0, guns = 0, ships = 0, levels = 0, inducements = 0, marches = 0;
};

Arms Arms_Sum()
{
    Arms r;
    const uint8_t player = g_AppState.playerClan;
    for (const Busho& b : g_Busho) {
        if (!Busho_InPlay(b) || Clan_IsNone(b.clan) || Clan_Index(b.clan) == player) continue;
        r.soldiers += b.heishi;
        r.guns += b.teppou;
    }
    for (const Siro& s : g_Siro) {
        if (Clan_IsNone(s.ownerClan) || Clan_Index(s.ownerClan) == player) continue;
        r.ships += s.gunsen + s.atakebune + s.tekkousen;
        r.levels += s.level;
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (c == player) continue;
        for (const NaiouEntry& e : g_Daimyouke[c].naiouYotei) r.inducements += e.busho >= 0;
    }
    return r;
}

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
    // The player leads the strongest clan of the start list: a passive clan with less to stand on
    // falls within the decade, and the game ends with it.
    void Run(int32_t titleY, const char* tag)
    {
        NewGame(titleY, harness::StartList_Strongest_Clan);
        if (HasFatalFailure()) return;
        EXPECT_EQ(g_AppState.playerClan, harness::StartList_Strongest_Clan()) << tag;
        if (HasFatalFailure()) return;
        s_lords = s_residences = s_transfers = 0;
        const Towns before = Towns_Sum();
        const uint8_t modeBefore = g_SysData.planMode;
        static harness::WorldSnapshot was, now;
        harness::WorldSnapshot_Take(was);
        harness::WorldChanges year, total;
        onTurn = [&](int played) {
            harness::WorldSnapshot_Take(now);
            harness::WorldChanges_Add(year, was, now);
            was = now;
            if (played % 6 != 0) return;
            const Arms a = Arms_Sum();
            std::printf("%s year %d: clans %d, hands changed %d, treaties made %d broken %d, clans fallen %d, "
                        "Honganji drift %d; computer soldiers %lld guns %lld ships %lld castle levels %lld "
                        "inducements %lld\n",
                        tag, g_SysData.year, harness::Living_Clans(), year.handsChanged, year.treatiesMade,
                        year.treatiesBroken, year.clansFallen, year.honganjiDrift, (long long)a.soldiers,
                        (long long)a.guns, (long long)a.ships, (long long)a.levels, (long long)a.inducements);
            harness::WorldChanges_Sum(total, year);
            year = harness::WorldChanges{};
        };
        Play(60, tag);
        onTurn = nullptr;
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
        // The Honganji's towns grow while it stands; computer clans at war with it may take its
        // last castle, and then it has none.
        bool honganjiStands = false;
        for (int s = 0; s < SIRO_COUNT; ++s) honganjiStands |= !Clan_IsNone(g_Siro[s].ownerClan) && Clan_Index(g_Siro[s].ownerClan) == CLAN_HONGANJI;
        if (honganjiStands) EXPECT_GT(after.honganji, before.honganji) << tag;
        CheckSound(tag);
    }
};

TEST_F(Decade, DISABLED_TenYearsOfTheFirstScenario) { Run(260, "decade1"); }
TEST_F(Decade, DISABLED_TenYearsOfTheSecondScenario) { Run(340, "decade2"); }

}  // namespace
