// Update steps 6 and 7 in a running game of the first scenario, through the real main loop and
// the mouse. Step 6: three allies of the player are at war with clans the player is at peace
// with; the first is kept (No: war on its enemy), which settles the second (same enemy, not
// asked); the third is broken with (Yes: a pact, relations fall). Step 7: two gentry bands next
// to the player ask to serve him; the first is taken in (Yes), the second sent away (No).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_gaikou_step.h"
#include "events/events_tozama_step.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "turn/koushin.h"

namespace {

GaikouEntry& E(uint8_t a, uint8_t b) { return g_Daimyouke[a].gaikou[b]; }

void Kind(uint8_t a, uint8_t b, uint8_t k)
{
    E(a, b).kind = k;
    E(b, a).kind = k;
}

class GaikouTozamaScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("gaikou_tozama", "events"); }

    void NewGame()
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        ASSERT_LT(Koushin_Step_Get(), KSTEP_GAIKOU);
    }

    static bool Step6Question() { return Koushin_Step_Get() == KSTEP_GAIKOU && Koushin_Gaikou_SubStep_Get() == 6 && g_AppState.subStep == 6; }
    static bool Step7Question()
    {
        return Koushin_Step_Get() == KSTEP_TOZAMA_GOUZOKU && Koushin_TozamaGouzoku_SubStep_Get() == 1 && g_AppState.subStep == 6 &&
               g_EventDialogState.message[0] != '\0';
    }
};

// The clans in use that hold castles, without the player, in clan order.
std::vector<uint8_t> LandedClans(uint8_t player)
{
    std::vector<uint8_t> out;
    for (int c = 0; c < 100; ++c) {
        const uint8_t cc = static_cast<uint8_t>(c);
        if (cc == player || g_Daimyouke[c].gone == 1 || Siro_Value_Sum(SIROSCOPE_CLAN, cc) <= 0) continue;
        out.push_back(cc);
    }
    return out;
}

// A gentry band of the scenario with castles, made worth 1/25 of the player and tied to him by a
// road from its home castle to his main castle; its only slot is the player, kindly.
int16_t Band_Prepare(uint8_t player, int16_t skip)
{
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (g == skip || gr.gone == 1 || gr.kind != GROUPKIND_GOUZOKU || !Siro_IsValid(gr.homeCastle) || !Busho_IsValid(gr.head)) continue;
        if (g_Siro[gr.homeCastle].ownerGroup != g) continue;
        for (Siro& s : g_Siro) {
            if (s.ownerGroup != g) continue;
            s.kokudaka = 0;
            s.joukamachi = 0;
            s.kouzan = 0;
        }
        const int16_t honjou = g_Daimyouke[player].honjou;
        if (Siro_NeighbourSlot_Find(gr.homeCastle, honjou) == 255) {
            const uint8_t a = Siro_NeighbourSlot_Find(gr.homeCastle, -1), b = Siro_NeighbourSlot_Find(honjou, -1);
            if (a == 255 || b == 255) continue;
            g_Siro[gr.homeCastle].michi[a].neighbour = honjou;
            g_Siro[honjou].michi[b].neighbour = gr.homeCastle;
        }
        g_Siro[gr.homeCastle].kokudaka = Siro_Value_Sum(SIROSCOPE_CLAN, player) / 25;
        for (GroupClanSlot& k : gr.kankei) k = {255, 0, 0, 0};
        gr.kankei[0] = {player, GROUPSTATE_NONE, 250, 0};
        // With every draw 0 the band must turn to the player.
        std::vector<int> zeros(200, 0);
        Random_Script(zeros.data(), static_cast<int>(zeros.size()));
        const uint8_t target = Gouzoku_JoinTarget_Get(g);
        Random_Script(nullptr, 0);
        if (target == player) return g;
    }
    return -1;
}

TEST_F(GaikouTozamaScreen, AlliancesAndGentryAreAnsweredByMouse)
{
    NewGame();
    const uint8_t p = g_AppState.playerClan;
    std::vector<uint8_t> others = LandedClans(p);
    ASSERT_GE(others.size(), 6u);
    // Allies a1 < a2 < a3; a1 and a2 at war with e1, a3 with e2; every other tie of these
    // clans cleared.
    const uint8_t a1 = others[0], a2 = others[1], a3 = others[2], e1 = others[3], e2 = others[4], w = others[5];
    for (uint8_t c : {p, a1, a2, a3}) {
        for (int k = 0; k < CLAN_COUNT; ++k) {
            if (k != c) Kind(c, static_cast<uint8_t>(k), KANKEI_NASHI);
        }
    }
    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == p) continue;
        E(p, static_cast<uint8_t>(k)).kankei = E(static_cast<uint8_t>(k), p).kankei = 100;
        E(p, static_cast<uint8_t>(k)).shinkou = E(static_cast<uint8_t>(k), p).shinkou = 100;
        E(p, static_cast<uint8_t>(k)).onnen = E(static_cast<uint8_t>(k), p).onnen = 0;
        E(p, static_cast<uint8_t>(k)).konin = E(static_cast<uint8_t>(k), p).konin = 0;
    }
    Kind(p, a1, KANKEI_GUNJI);
    Kind(p, a2, KANKEI_GUNJI);
    Kind(p, a3, KANKEI_GUNJI);
    Kind(a1, e1, KANKEI_KOUSEN);
    Kind(a2, e1, KANKEI_KOUSEN);
    Kind(a3, e2, KANKEI_KOUSEN);
    // No hegemony comes or goes this turn.
    std::memset(g_SysData.haou, 0, sizeof g_SysData.haou);
    std::memset(g_SysData.haouTurns, 255, sizeof g_SysData.haouTurns);
    for (Daimyouke& d : g_Daimyouke) {
        for (HouimouEntry& h : d.houimou) h = {255, 0};
    }

    // Step 6, the first question: a1.
    ASSERT_TRUE(RunUntil([] { return Step6Question() || Koushin_Step_Get() > KSTEP_GAIKOU; }, 3000));
    ASSERT_TRUE(Step6Question());
    harness::Driver_Frames(1);
    char name[ENTITY_NAME_BUFFER];
    Entity_Name_Copy(NAMEKIND_CLAN, a1, name);
    EXPECT_NE(std::string(g_EventDialogState.message).find(std::string(name) + "家と、交戦状態の食い違い"), std::string::npos);
    EXPECT_NE(Says().find(U8Text(u8"交戦状態の食い違いが発生しています")), std::string::npos);
    EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
    Shot("doumei_1_question");
    // Clicks beside the buttons answer nothing.
    Click(400, 323);
    Click(362, 345);
    harness::Driver_Frames(3);
    EXPECT_TRUE(Step6Question());
    // No: the alliance is kept and the player goes to war with e1.
    Click(442, 323);
    ASSERT_TRUE(RunUntil([&] { return E(p, e1).kind == KANKEI_KOUSEN; }, 400));
    EXPECT_EQ(E(e1, p).kind, KANKEI_KOUSEN);
    EXPECT_EQ(E(p, a1).kind, KANKEI_GUNJI);
    EXPECT_EQ(E(a1, p).kankei, 110);
    EXPECT_EQ(E(p, e1).kankei, 90);

    // The next question is a3's: a2's mismatch was settled by the war with e1.
    ASSERT_TRUE(RunUntil([] { return Step6Question(); }, 400));
    harness::Driver_Frames(1);
    Entity_Name_Copy(NAMEKIND_CLAN, a3, name);
    EXPECT_NE(std::string(g_EventDialogState.message).find(std::string(name) + "家と"), std::string::npos);
    // Yes: the alliance with a3 is broken.
    Click(362, 323);
    ASSERT_TRUE(RunUntil([&] { return E(p, a3).kind != KANKEI_GUNJI; }, 400));
    EXPECT_EQ(E(p, a3).kind, KANKEI_FUSEN);
    EXPECT_EQ(E(a3, p).kind, KANKEI_FUSEN);
    EXPECT_EQ(E(a3, p).kankei, 100 - 20 - 10);
    EXPECT_EQ(E(p, a3).shinkou, 100 - 5 - 3);
    EXPECT_EQ(E(e2, p).kankei, 100 + 5 - 10);
    EXPECT_EQ(E(w, p).kankei, 100 - 10);
    EXPECT_EQ(E(p, w).shinkou, 100 - 3);
    EXPECT_EQ(E(p, a2).kind, KANKEI_GUNJI) << "a2 was not asked";
    ASSERT_TRUE(RunUntil([] { return Koushin_Gaikou_SubStep_Get() > 6 || Koushin_Step_Get() > KSTEP_GAIKOU; }, 400));

    // Step 7: two bands next to the player ask to serve him.
    const int16_t yes = Band_Prepare(p, -1);
    ASSERT_NE(yes, -1);
    const int16_t no = Band_Prepare(p, yes);
    ASSERT_NE(no, -1);
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() == KSTEP_TOZAMA_GOUZOKU && Koushin_TozamaGouzoku_SubStep_Get() == 1; }, 3000));
    // Every band that may ask does ask this turn.
    std::memset(g_EventDialogState.message, 0, sizeof g_EventDialogState.message);
    std::vector<int> zeros(4000, 0);
    Random_Script(zeros.data(), static_cast<int>(zeros.size()));
    harness::Driver_Frames(1);
    Random_Script(nullptr, 0);
    std::string yesHead, noHead;
    {
        char n[ENTITY_NAME_BUFFER];
        Entity_Name_Copy(NAMEKIND_BUSHO, g_BushoGroup[yes].head, n);
        yesHead = n;
        Entity_Name_Copy(NAMEKIND_BUSHO, g_BushoGroup[no].head, n);
        noHead = n;
    }
    int asked = 0;
    bool shot = false;
    while (Koushin_Step_Get() == KSTEP_TOZAMA_GOUZOKU && Koushin_TozamaGouzoku_SubStep_Get() == 1) {
        if (!RunUntil([] { return Step7Question() || Koushin_TozamaGouzoku_SubStep_Get() != 1 || Koushin_Step_Get() != KSTEP_TOZAMA_GOUZOKU; }, 4000)) break;
        if (!Step7Question()) break;
        ++asked;
        const std::string m = g_EventDialogState.message;
        EXPECT_NE(m.find("当家の家臣になりたいと申しております"), std::string::npos);
        EXPECT_EQ(DrawRecord_FrameQuestionPair(), 0) << "はい and いいえ";
        if (!shot && m.find(yesHead) != std::string::npos) {
            Shot("gouzoku_1_question");
            shot = true;
        }
        const bool refuse = m.find(noHead) != std::string::npos;
        Click(refuse ? 442 : 362, 323);
        ASSERT_TRUE(RunUntil([] { return !Step7Question(); }, 10));
        std::memset(g_EventDialogState.message, 0, sizeof g_EventDialogState.message);
    }
    EXPECT_GE(asked, 2);
    EXPECT_TRUE(shot);
    const BushoGroup& gy = g_BushoGroup[yes];
    EXPECT_EQ(gy.kind, GROUPKIND_TOZAMA);
    EXPECT_EQ(Clan_Index(gy.masterClan), p);
    EXPECT_EQ(Clan_Index(g_Siro[gy.homeCastle].ownerClan), p);
    EXPECT_EQ(g_Siro[gy.homeCastle].lordClass, LORDCLASS_TOZAMA);
    EXPECT_EQ(Clan_Index(g_Busho[gy.head].clan), p);
    const BushoGroup& gn = g_BushoGroup[no];
    EXPECT_EQ(gn.kind, GROUPKIND_GOUZOKU);
    const uint8_t slot = BushoGroup_ClanRelation_Find(gn.kankei, p);
    ASSERT_LT(slot, 8);
    EXPECT_EQ(gn.kankei[slot].state, GROUPSTATE_ENEMY);
    EXPECT_EQ(gn.kankei[slot].kankei, 200);
    EXPECT_EQ(gn.kankei[slot].onnen, 50);

    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0; }, 20000));
    const std::vector<std::string> oracle = World_Oracle_Violations();
    EXPECT_EQ(oracle, std::vector<std::string>{});
}

}  // namespace
