// The computer clans' armament turns in a real game: the first scenario through the real main
// loop, the player ending his phases at once. Over a year the computer clans raise their castles
// and try their stratagems on the generals, castles and provinces of other clans (the stratagem
// executors they call are counted); their provisions (eaten every turn), soldiers and inducement
// lists are printed.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/long_game.h"

namespace {

// Stratagem executors run while a computer clan acts.
int s_stratagems = 0;

void Stratagem_Count()
{
    const uint8_t acting = g_AppState.actingClan;
    if (acting < CLAN_COUNT && acting != g_AppState.playerClan) ++s_stratagems;
}

}  // namespace

#define STRATAGEM_WATCH(sym)                     \
    extern "C" void __real_##sym();              \
    extern "C" void __wrap_##sym()               \
    {                                            \
        Stratagem_Count();                       \
        __real_##sym();                          \
    }
STRATAGEM_WATCH(_Z25Bouryaku_NaiouShinki_Execv)
STRATAGEM_WATCH(_Z24Bouryaku_NaiouYotei_Execv)
STRATAGEM_WATCH(_Z30Bouryaku_ChouryakuSamurai_Execv)
STRATAGEM_WATCH(_Z29Bouryaku_ChouryakuJoushu_Execv)
STRATAGEM_WATCH(_Z23Bouryaku_SiroHakai_Execv)
STRATAGEM_WATCH(_Z28Bouryaku_HyourouGenshou_Execv)
STRATAGEM_WATCH(_Z24Bouryaku_SiroKonran_Execv)
STRATAGEM_WATCH(_Z20Bouryaku_Fuonka_Execv)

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

TEST_F(ArmamentGame, ComputerClansArmInAYearOfTheFirstScenario)
{
    NewGame(260);
    if (HasFatalFailure()) return;
    const Armament before = Armament_Sum();
    s_stratagems = 0;
    Play(6, "armament1");
    if (HasFatalFailure()) return;
    const Armament after = Armament_Sum();
    std::printf("castle levels %lld -> %lld, provisions %lld -> %lld, soldiers %lld -> %lld, induced %lld -> %lld, "
                "stratagems %d\n",
                (long long)before.levels, (long long)after.levels, (long long)before.provisions,
                (long long)after.provisions, (long long)before.soldiers, (long long)after.soldiers,
                (long long)before.induced, (long long)after.induced, s_stratagems);
    EXPECT_GT(after.levels, before.levels);
    EXPECT_GT(s_stratagems, 0);
    CheckSound("armament1");
}

}  // namespace
