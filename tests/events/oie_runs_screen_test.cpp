// House disturbances that change who rules, in a running game of the first scenario through the
// real main loop: a 譜代 group seizes the player's clan (the player goes on leading the new
// clan), a family feud pushes the player's head out for his heir, and a landless house returns
// to a castle. The tables are set so that each case is possible, and the draws that decide it
// are scripted at the moment the step makes them (the scans are wrapped at link time, see
// link_options.cmake); every other draw is the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_oie.h"
#include "events/events_restore.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "oie_screen_fixture.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/random.h"
#include "turn/koushin.h"

// ---- the wrapped scans: each scripts the deciding draws for the clan (or house) named here,
// then runs the real scan.
namespace {
uint8_t g_TakeoverClan = CLAN_NONE;  // the clan whose 譜代 group takes it over
int16_t g_TakeoverGroup = -1;
uint8_t g_FeudClan = CLAN_NONE;      // the clan whose feud is certain
uint8_t g_RestoreClan = CLAN_NONE;   // the landless house certain to be a candidate
int g_TakeoverScans = 0, g_FeudScans = 0, g_RestoreScans = 0;

int FudaiCount(uint8_t clan)
{
    int n = 0;
    for (const BushoGroup& g : g_BushoGroup) {
        if (g.gone != 1 && g.kind == GROUPKIND_FUDAI && Clan_Index(g.masterClan) == clan) ++n;
    }
    return n;
}
}  // namespace

extern "C" void __real__Z27Daimyouke_NottoriCases_FindP11OieTakeover(OieTakeover* list);
extern "C" void __wrap__Z27Daimyouke_NottoriCases_FindP11OieTakeover(OieTakeover* list)
{
    ++g_TakeoverScans;
    if (g_TakeoverClan != CLAN_NONE && Group_IsValid(g_TakeoverGroup)) {
        // The clans before ours draw 200 (a takeover needs its last draw below 120); the loyalty of
        // the group drops to 0 only now, so that it neither rebelled nor left earlier in the turn.
        // Ours draws 100 for each of its groups, then for the strength and the chance.
        g_BushoGroup[g_TakeoverGroup].chusei = 0;
        std::vector<int> script;
        for (int c = 0; c < g_TakeoverClan; ++c) {
            if (Oie_Clan_Skipped(c)) continue;
            if (Daimyouke_KankeiPartner_Find(static_cast<uint8_t>(c), KANKEI_SHUSUJI) != CLAN_NONE) continue;
            const int before = static_cast<int>(Random_DrawCount());
            std::vector<int> fail(2000, 200);
            Random_Script(fail.data(), static_cast<int>(fail.size()));
            (void)Daimyouke_NottoriGroup_Choose(static_cast<uint8_t>(c));
            const int used = static_cast<int>(Random_DrawCount()) - before;
            Random_Script(nullptr, 0);
            script.insert(script.end(), static_cast<size_t>(used), 200);
        }
        script.insert(script.end(), static_cast<size_t>(FudaiCount(g_TakeoverClan)) + 2, 100);
        Random_Script(script.data(), static_cast<int>(script.size()));
        g_TakeoverClan = CLAN_NONE;
    }
    __real__Z27Daimyouke_NottoriCases_FindP11OieTakeover(list);
}

extern "C" void __real__Z26Daimyouke_SoudouCases_FindP7OieFeud(OieFeud* list);
extern "C" void __wrap__Z26Daimyouke_SoudouCases_FindP7OieFeud(OieFeud* list)
{
    ++g_FeudScans;
    if (g_FeudClan != CLAN_NONE) {
        // The head ages past the safe margin only now, so that the turn's lives leave him be.
        const int16_t head = g_Daimyouke[g_FeudClan].toushu;
        if (Busho_IsValid(head)) g_Busho[head].lifespan = static_cast<uint8_t>(Busho_Age_Get(head) + 1);
        // The clans before ours that could feud draw 99 (no feud); ours draws 0.
        std::vector<int> script;
        for (int c = 0; c < g_FeudClan; ++c) {
            if (!Oie_Clan_Skipped(c) && Daimyouke_Soudou_Test(static_cast<uint8_t>(c)) == 1) script.push_back(99);
        }
        script.push_back(0);
        Random_Script(script.data(), static_cast<int>(script.size()));
        g_FeudClan = CLAN_NONE;
    }
    __real__Z26Daimyouke_SoudouCases_FindP7OieFeud(list);
}

extern "C" void __real__Z32Daimyouke_RestoreCandidates_ListhSt4spanIhLm18446744073709551615EE(uint8_t percent,
                                                                                             std::span<uint8_t> list);
extern "C" void __wrap__Z32Daimyouke_RestoreCandidates_ListhSt4spanIhLm18446744073709551615EE(uint8_t percent,
                                                                                             std::span<uint8_t> list)
{
    ++g_RestoreScans;
    if (g_RestoreClan != CLAN_NONE) {
        // The houses before ours that could return draw 99 (they stay away); ours draws 0.
        std::vector<int> script;
        for (int c = 0; c < g_RestoreClan; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (d.gone == 1 || Daimyouke_SiroCount_Class(static_cast<uint8_t>(c)) != 0 || d.honjouLostTurns != 0) continue;
            if (Busho_RoninHeir_Test(d.yotsugi)) script.push_back(99);
        }
        script.push_back(0);
        Random_Script(script.data(), static_cast<int>(script.size()));
        g_RestoreClan = CLAN_NONE;
    }
    __real__Z32Daimyouke_RestoreCandidates_ListhSt4spanIhLm18446744073709551615EE(percent, list);
}

namespace {

class OieRuns : public harness::ScreenTest {
protected:
    void SetUp() override
    {
        g_TakeoverClan = g_FeudClan = g_RestoreClan = CLAN_NONE;
        g_TakeoverGroup = -1;
        g_TakeoverScans = g_FeudScans = g_RestoreScans = 0;
        Open("oieruns", "events");
    }
    void TearDown() override
    {
        g_TakeoverClan = g_FeudClan = g_RestoreClan = CLAN_NONE;
        harness::ScreenTest::TearDown();
    }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        // Nobody dies or falls ill this turn.
        for (Busho& g : g_Busho) {
            g.lifespan = 255;
            g.ryouyou = 0;
        }
    }

    // Runs the update phase to the politics phase. While step 14 shows a text containing
    // `marker`, the first such frame is shot as `shot` and `seen` is set; questions of other
    // steps are answered with the first button.
    void Update_Run(const char* marker, const std::string& shot, bool* seen)
    {
        bool shotTaken = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Koushin_Step_Get() == KSTEP_OIE) {
                    const std::string now = Says();
                    if (now != lastSaid) oieSaid += now;
                    lastSaid = now;
                }
                if (Koushin_Step_Get() == KSTEP_OIE && Says().find(marker) != std::string::npos) {
                    *seen = true;
                    if (!shotTaken) {
                        Shot(shot);
                        shotTaken = true;
                    }
                }
                if (g_AppState.subStep == 6 && Koushin_Step_Get() != KSTEP_OIE) Click(362, 323);
                return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0;
            },
            20000));
    }

    std::string oieSaid;   // every text step 14 showed, in order
    std::string lastSaid;

    static void Abilities_Set(int16_t b, uint8_t v)
    {
        Busho& g = g_Busho[b];
        g.buyu = g.tosotsu = g.chibo = g.seiji = v;
    }
    // The general at level 1 (the level sets a floor under his abilities) and the retainers
    // attached to him, whose abilities count for him.
    static void Abilities_WithRetainers_Set(int16_t b, uint8_t v)
    {
        Abilities_Set(b, v);
        g_Busho[b].level = 1;
        for (int16_t y : g_Busho[b].yoriki) {
            if (Busho_IsValid(y)) Abilities_Set(y, v);
        }
    }
};

TEST_F(OieRuns, AVassalGroupTakesOverThePlayersClanAndThePlayerLeadsIt)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    int16_t castle = -1;
    const int16_t group = Oie_FudaiWithCastle_Plant(player, &castle);
    ASSERT_NE(group, -1) << "the player's clan has a 譜代 group and a castle to give it";
    const int16_t leader = g_BushoGroup[group].head;
    const int16_t oldHead = g_Daimyouke[player].toushu;
    // The group far outweighs the clan's heartland and its head outclasses the head and heirs;
    // until the takeover scan its loyalty is too high to rebel or leave.
    g_Siro[castle].kokudaka = 100000000;
    Abilities_Set(leader, 250);
    Abilities_WithRetainers_Set(oldHead, 20);
    for (int16_t h : g_Daimyouke[player].yotsugi) {
        if (Busho_IsValid(h) && h != leader) Abilities_WithRetainers_Set(h, 20);
    }
    g_BushoGroup[group].chusei = g_BushoGroup[group].chuseiTarget = 200;
    g_TakeoverClan = player;
    g_TakeoverGroup = group;

    bool seen = false;
    Update_Run(U8Text(u8"御家乗っ取りに成功しました").c_str(), "takeover_of_player", &seen);
    EXPECT_EQ(g_TakeoverScans, 1);
    EXPECT_TRUE(seen) << "the takeover is announced";
    // The player now leads the new clan, headed by the group's head, which holds the castle.
    const uint8_t f = g_AppState.playerClan;
    ASSERT_NE(f, player);
    ASSERT_LT(f, CLAN_COUNT);
    EXPECT_EQ(g_Daimyouke[f].toushu, leader);
    EXPECT_EQ(Clan_Index(g_Busho[leader].clan), f);
    EXPECT_EQ(Clan_Index(g_Siro[castle].ownerClan), f);
    EXPECT_EQ(g_Siro[castle].lord, leader);
    EXPECT_EQ(g_BushoGroup[group].gone, 1);
    // The old clan keeps its main castle and its head; the two are bound as 主筋 and 盟主.
    EXPECT_EQ(Clan_Index(g_Siro[g_Daimyouke[player].honjou].ownerClan), player);
    EXPECT_EQ(g_Daimyouke[f].gaikou[player].kind, KANKEI_SHUSUJI);
    EXPECT_EQ(g_Daimyouke[player].gaikou[f].kind, KANKEI_MEISHU);
    // The rest of the turn runs for the new clan: the politics phase comes to the player's turn.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (g_AppState.subStep == 6) Click(362, 323);
            return PlayerPolitics();
        },
        20000));
    EXPECT_EQ(g_AppState.playerClan, f);
    harness::Driver_Frames(3);
    Shot("takeover_politics");
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(OieRuns, AFamilyFeudPutsThePlayersHeirInPlaceOfHisHead)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    Daimyouke& d = g_Daimyouke[player];
    const int16_t head = d.toushu;
    ASSERT_TRUE(Busho_IsValid(head));
    // Two heirs in play; the first outranks the ageing head.
    std::vector<int16_t> heirs;
    for (int16_t h : d.yotsugi) {
        if (Busho_IsValid(h) && h != head && Busho_Active_Test(h)) heirs.push_back(h);
    }
    for (int16_t b = 0; b < BUSHO_COUNT && heirs.size() < 2; ++b) {
        const Busho& g = g_Busho[b];
        if (b == head || Clan_Index(g.clan) != player || !Busho_Active_Test(b) || g.post != POST_SAMURAI) continue;
        if (std::find(heirs.begin(), heirs.end(), b) != heirs.end()) continue;
        heirs.push_back(b);
    }
    ASSERT_GE(heirs.size(), 2u);
    for (int16_t& h : d.yotsugi) h = -1;
    d.yotsugi[0] = heirs[0];
    d.yotsugi[1] = heirs[1];
    const int16_t heir = heirs[0];
    Abilities_Set(heir, 250);
    Abilities_Set(head, 10);
    g_Busho[head].lifespan = static_cast<uint8_t>(Busho_Age_Get(head) + 1);
    ASSERT_EQ(Daimyouke_Soudou_Test(player), 1);
    g_Busho[head].lifespan = 255;
    g_FeudClan = player;

    bool seen = false;
    Update_Run(U8Text(u8"御家騒動がありました").c_str(), "feud_of_player", &seen);
    EXPECT_EQ(g_FeudScans, 1);
    EXPECT_TRUE(seen) << "the feud is announced";
    EXPECT_EQ(g_AppState.playerClan, player);
    EXPECT_EQ(d.toushu, heir);
    EXPECT_EQ(g_Busho[heir].post, POST_TOUSHU);
    EXPECT_EQ(g_Busho[heir].homeCastle, d.honjou);
    EXPECT_EQ(g_Siro[d.honjou].lord, heir);
    EXPECT_NE(g_Busho[head].dead, 0) << "the former head leaves the game";
    EXPECT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(OieRuns, ALandlessHouseReturnsToACastleOfThePlayers)
{
    NewGame();
    const uint8_t player = g_AppState.playerClan;
    // A small computer clan with no groups of its own, not the player's ally, loses its castles to
    // the player's clan; its men go out of service and its head, first in its heir list, waits as
    // a ronin. One of its former castles still holds the people's support it had.
    uint8_t house = CLAN_NONE;
    for (int c = 0; c < 99 && house == CLAN_NONE; ++c) {
        if (c == player || g_Daimyouke[c].gone == 1 || !Siro_IsValid(g_Daimyouke[c].honjou)) continue;
        if (Daimyouke_SiroCount_Class(static_cast<uint8_t>(c)) > 2) continue;
        if (g_Daimyouke[c].yotsugi[0] != g_Daimyouke[c].toushu || !Busho_IsValid(g_Daimyouke[c].toushu)) continue;
        bool groups = false;
        for (const BushoGroup& g : g_BushoGroup) groups = groups || (g.gone != 1 && Clan_Index(g.masterClan) == c);
        if (!groups) house = static_cast<uint8_t>(c);
    }
    ASSERT_NE(house, CLAN_NONE) << "a small clan without groups";
    Daimyouke& d = g_Daimyouke[house];
    const int16_t head = d.toushu;
    const int16_t playerHead = g_Daimyouke[player].toushu;
    int16_t castle = -1;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        if (Clan_Index(s.ownerClan) != house) continue;
        if (castle == -1) castle = c;
        s.ownerClan = static_cast<int8_t>(player);
        s.ownerGroup = -1;
        s.lord = playerHead;
        s.lordClass = 0;
        s.formerClan = static_cast<int8_t>(house);
        s.formerGroup = -1;
        s.formerTurns = 0;
    }
    ASSERT_NE(castle, -1);
    g_Siro[castle].formerTurns = 30000;
    g_Siro[castle].support = 10;
    d.honjou = -1;
    d.honjouLostTurns = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != house) continue;
        g.clan = -1;
        g.unplaced = 1;
        g.post = POST_NONE;
        g.homeCastle = g.stationCastle = -1;
        g.marching = 0;
        g.marchTarget = -1;
        g.group = -1;
        g.originClan = static_cast<int8_t>(house);
        g.originGroup = -1;
        for (int16_t& y : g.yoriki) y = -1;
        g.yorioya = -1;
    }
    g_Daimyouke[player].gaikou[house].kind = KANKEI_NASHI;
    d.gaikou[player].kind = KANKEI_NASHI;
    Daimyouke_Landless_List(g_LandlessClans);
    g_RestoreClan = house;

    bool seen = false;
    Update_Run(U8Text(u8"御家再興を果たしました").c_str(), "restoration", &seen);
    EXPECT_EQ(g_RestoreScans, 1);
    EXPECT_TRUE(seen) << "the restoration is announced";
    // Its second page names the castle taken from the player's clan.
    EXPECT_NE(oieSaid.find(U8Text(u8"奪われました")), std::string::npos) << oieSaid;
    EXPECT_EQ(d.gone, 0);
    EXPECT_EQ(d.honjou, castle);
    EXPECT_EQ(Clan_Index(g_Siro[castle].ownerClan), house);
    EXPECT_EQ(d.toushu, head);
    EXPECT_EQ(g_Siro[castle].lord, head);
    EXPECT_EQ(Clan_Index(g_Busho[head].clan), house);
    EXPECT_EQ(g_Busho[head].unplaced, 0);
    EXPECT_EQ(g_AppState.playerClan, player);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
