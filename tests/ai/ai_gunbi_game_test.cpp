// The computer clans' armament turns in a real game: the first scenario through the real main
// loop, the player ending his phases at once. Over a year the computer clans raise their castles
// and enter generals of other clans in their inducement lists; their provisions (eaten every
// turn) and soldiers are printed.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/long_game.h"

namespace {

struct Armament {
    int64_t levels = 0, provisions = 0, soldiers = 0, induced = 0;
};

bool Computer(int clanByte)
{
    if (Clan_IsNone(clanByte)) return false;
    const int clan = Clan_Index(clanByte);
    return clan < CLAN_COUNT && clan != CLAN_HONGANJI && clan != g_AppState.playerClan;
}

Armament Armament_Sum()
{
    Armament a;
    for (const Siro& s : g_Siro) {
        if (!Computer(s.ownerClan)) continue;
        a.levels += s.level;
        a.provisions += s.hyourou;
    }
    for (const Busho& b : g_Busho) {
        if (Computer(b.clan) && Busho_InPlay(b)) a.soldiers += b.heishi;
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Computer(c)) continue;
        for (const NaiouEntry& e : g_Daimyouke[c].naiouYotei) a.induced += e.busho != -1 ? 1 : 0;
    }
    return a;
}

class ArmamentGame : public harness::LongGame {};

// Waits for the computer clans' armament turn (Gunbi_Ai_Run) to replace its stand-in.
TEST_F(ArmamentGame, DISABLED_ComputerClansArmInAYearOfTheFirstScenario)
{
    NewGame(260);
    if (HasFatalFailure()) return;
    const Armament before = Armament_Sum();
    Play(6, "armament1");
    if (HasFatalFailure()) return;
    const Armament after = Armament_Sum();
    std::printf("castle levels %lld -> %lld, provisions %lld -> %lld, soldiers %lld -> %lld, induced %lld -> %lld\n",
                (long long)before.levels, (long long)after.levels, (long long)before.provisions,
                (long long)after.provisions, (long long)before.soldiers, (long long)after.soldiers,
                (long long)before.induced, (long long)after.induced);
    EXPECT_GT(after.levels, before.levels);
    EXPECT_GT(after.induced, before.induced);
    CheckSound("armament1");
}

}  // namespace
