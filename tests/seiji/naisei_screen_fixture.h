// The politics screens of scenario 1 played as 伊達 (a 戦国大名): a new game up to the player's
// first politics menu, the menu's items and the command panel's rows worked by mouse, and the
// phases ended up to the next turn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "seiji/naisei.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"

class NaiseiScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("naisei_screen", "naisei_screen"); }

    // A new game of scenario 1 as 伊達, the fourth clan of the start list; returns in the
    // player's first politics phase with the menu at its top level. The game up to there reports
    // nothing; the test goes on under the failing hook, where a report it expects is one it
    // names (harness::ExpectReport).
    void NewGame()
    {
        harness::Driver_Reports_Start();
        ASSERT_TRUE(harness::Driver_Start(dir.string()));
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10));
        harness::Driver_Frames(5);
        Mouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
        Mouse(PLAT_EV_LBUTTON_UP, 400, 300);
        ASSERT_TRUE(RunUntil([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400));
        Click(400, 260);
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400));
        // The province of 伊達 (clan 3, a 戦国大名 in 1537), picked as a click on the map picks it.
        Map_ClanList_ByProvince(g_Siro[g_Daimyouke[3].honjou].kuni);
        g_SceneRequest.clanListProvince = g_Siro[g_Daimyouke[3].honjou].kuni;
        harness::Driver_Frames(2);
        // The first 戦国大名 of the list.
        const SceneRequest& list = g_SceneRequest;
        int row = -1;
        std::string seen;
        for (int i = 0; i < list.clanListCount && i < 8; ++i) {
            seen += std::to_string(list.clanList[i]) + ":" + std::to_string(g_Daimyouke[list.clanList[i]].level) + " ";
            if (row < 0 && g_Daimyouke[list.clanList[i]].level == 4) row = i;
        }
        ASSERT_GE(row, 0) << "no 戦国大名 in the start list: " << seen;
        Click(200, 108 + 17 * (row - list.clanListTop));
        Click(340, 560);
        // The world events of the first update phase may ask the player: No to each question.
        ASSERT_TRUE(RunUntil(
            [] {
                if (g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0 && g_AppState.subStep == 6) {
                    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 442, 323);
                    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 442, 323);
                    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 442, 323);
                }
                return PoliticsMenu();
            },
            4000))
            << "topMode " << int(g_AppState.topMode) << " phase " << int(g_AppState.phase) << " acting "
            << int(g_AppState.actingClan) << " player " << int(g_AppState.playerClan) << " ended "
            << harness::Driver_Ended();
        player = g_AppState.playerClan;
        const std::vector<std::string> reports = harness::Driver_Reports_Stop();
        EXPECT_EQ(reports, std::vector<std::string>{}) << "the new game reported";
        ASSERT_EQ(4, g_Daimyouke[player].level) << "the clan of the fourth row is no 戦国大名";
    }

    static bool PoliticsMenu()
    {
        return PlayerPolitics() && g_CommandMenu.screenOpen == 0 && g_AppState.cpuAction == 0;
    }

    static void Press(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        harness::Driver_Frames(1);
    }
    static void Release(int32_t x, int32_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(1);
    }
    static void Item(uint8_t item)
    {
        const int32_t x = MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20;
        const int32_t y = MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8;
        Press(x, y);
        Release(x, y);
        harness::Driver_Frames(1);
    }
    // A list row of the command panel.
    static void Row(int row) { Click(600, 314 + 19 * row); }
    void Shot(const std::string& name) { EXPECT_TRUE(harness::Driver_Screenshot((shots / (name + ".png")).string())); }

    // Opens the 内政 page and the command's item.
    void Open_Naisei(uint8_t id)
    {
        Item(0);
        ASSERT_EQ(MENU_PAGE_FIRST, g_CommandMenu.openPage);
        ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[id + 8]) << "command " << int(id) << " is greyed";
        Item(static_cast<uint8_t>(id + 8));
        ASSERT_EQ(1, g_CommandMenu.screenOpen);
        ASSERT_EQ(id, g_AppState.subStep);
    }

    static int KuniRow(uint8_t kuni)
    {
        for (int i = 0; i < g_CommandWork.kuniCount; ++i)
            if (g_CommandWork.kuniList[i] == kuni) return i;
        return -1;
    }
    static int BushoRow(int16_t g)
    {
        for (int i = 0; i < g_CommandWork.bushoCountA; ++i)
            if (g_CommandWork.bushoListA[i] == g) return i;
        return -1;
    }
    static int SiroRow(int16_t castle)
    {
        for (int i = 0; i < g_CommandWork.siroCountA; ++i)
            if (g_CommandWork.siroListA[i] == castle) return i;
        return -1;
    }
    // Picks the main castle's province, the main castle and the general of the first row.
    void Executor_AtHonjou()
    {
        const int16_t honjou = g_Daimyouke[player].honjou;
        const int k = KuniRow(g_Siro[honjou].kuni);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 8);
        Row(k);
        ASSERT_EQ(SEIJISTEP_SIRO, +g_CommandWork.step);
        Shot("step1_" + std::to_string(g_AppState.subStep) + "_castles");
        const int s = SiroRow(honjou);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 8);
        Row(s);
        ASSERT_EQ(SEIJISTEP_BUSHO, +g_CommandWork.step);
    }

    // Officers of the clan added to its heir list until it has n heirs besides the head (as
    // many as the list and the clan allow).
    void Heirs_Add(int n)
    {
        Daimyouke& d = g_Daimyouke[player];
        int heirs = 0;
        for (int16_t h : d.yotsugi) heirs += Busho_IsValid(h) && h != d.toushu;
        for (int16_t g = 0; g < BUSHO_COUNT && heirs < n; ++g) {
            const Busho& b = g_Busho[g];
            if (b.clan != static_cast<int8_t>(player) || g == d.toushu || !Busho_InPlay(b)) continue;
            if (std::find(std::begin(d.yotsugi), std::end(d.yotsugi), g) != std::end(d.yotsugi)) continue;
            int16_t* slot = std::find(std::begin(d.yotsugi), std::end(d.yotsugi), int16_t{-1});
            if (slot == std::end(d.yotsugi)) break;
            *slot = g;
            ++heirs;
        }
    }

    // A castle of the clan outside its main castle, handed back to the head directly (its lord
    // keeps living at the main castle); with `otherKuni` in a province apart from the main
    // castle's, which the clan is then made to rule.
    int16_t DirectCastle(bool otherKuni)
    {
        const Daimyouke& d = g_Daimyouke[player];
        const uint8_t home = g_Siro[d.honjou].kuni;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            Siro& s = g_Siro[c];
            if (s.ownerClan != static_cast<int8_t>(player) || c == d.honjou || s.kakomiClan != -1 || s.ownerGroup != -1 ||
                (s.kuni != home) != otherKuni)
                continue;
            if (Busho_IsValid(s.lord) && s.lord != d.toushu) g_Busho[s.lord].homeCastle = d.honjou;
            s.lord = d.toushu;
            s.lordClass = 0;
            if (otherKuni) {
                g_Kuni[s.kuni].shihai = static_cast<int8_t>(player);
                g_Kuni[s.kuni].taishu = -1;
            }
            return c;
        }
        return -1;
    }
    // The clan's castles province by province, the main castle and castles under siege left out.
    std::vector<std::vector<int16_t>> Castles_ByKuni() const
    {
        const Daimyouke& d = g_Daimyouke[player];
        std::vector<std::vector<int16_t>> byKuni(KUNI_COUNT);
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            const Siro& s = g_Siro[c];
            if (s.ownerClan == static_cast<int8_t>(player) && c != d.honjou && s.kakomiClan == -1 && s.kuni < KUNI_COUNT)
                byKuni[s.kuni].push_back(c);
        }
        return byKuni;
    }
    // A 譜代 house of the clan in a free group record, its head the general (made its 家老), its
    // seat the castle, which it holds under him. -1 when no record is free.
    int16_t House_Make(int16_t head, int16_t seat)
    {
        const int16_t house = BushoGroup_FreeSlot_Find();
        if (house < 0) return -1;
        BushoGroup& gr = g_BushoGroup[house];
        gr.gone = 0;
        gr.kind = GROUPKIND_FUDAI;
        gr.head = head;
        std::fill(std::begin(gr.heirs), std::end(gr.heirs), int16_t{-1});
        gr.heirs[0] = head;
        gr.masterClan = static_cast<int8_t>(player);
        gr.chusei = gr.chuseiTarget = 100;
        gr.homeCastle = seat;
        gr.kankei[0] = GroupClanSlot{player, GROUPSTATE_VASSAL, 50, 0};
        Busho& b = g_Busho[head];
        b.group = house;
        b.post = POST_KAROU;
        b.homeCastle = seat;
        b.stationCastle = -1;
        g_Siro[seat].lord = head;
        g_Siro[seat].ownerGroup = house;
        g_Siro[seat].lordClass = LORDCLASS_KAROU;
        return house;
    }
    // The start has no general lording two castles: an officer (a 侍大将 of no group) is made
    // a 宿将 and given two of the clan's castles besides the main one, living at the first.
    // Returns the officer, or -1 when the clan has no such officer or castles.
    int16_t Officer_OfTwoCastles()
    {
        const Daimyouke& d = g_Daimyouke[player];
        std::vector<int16_t> castles;
        for (int16_t c = 0; c < SIRO_COUNT && castles.size() < 2; ++c)
            if (g_Siro[c].ownerClan == static_cast<int8_t>(player) && c != d.honjou && g_Siro[c].kakomiClan == -1)
                castles.push_back(c);
        if (castles.size() != 2) return -1;
        int16_t officer = -1;
        for (int16_t b = 0; b < BUSHO_COUNT && officer < 0; ++b) {
            const Busho& x = g_Busho[b];
            if (x.clan == static_cast<int8_t>(player) && b != d.toushu && Busho_InPlay(x) && x.post == POST_SAMURAI &&
                x.group == -1 && x.ryouyou == 0)
                officer = b;
        }
        if (officer < 0) return -1;
        for (int16_t c : castles) g_Siro[c].lord = officer;
        g_Busho[officer].post = POST_SHUKUSHOU;
        g_Busho[officer].homeCastle = castles[0];
        g_Busho[officer].stationCastle = -1;
        return officer;
    }

    // Ends the player's phases until the next turn's politics menu.
    void Next_Turn()
    {
        const int start = g_SysData.year * 6 + g_SysData.turn;
        for (int frames = 0; frames < 60000; ++frames) {
            if (g_SysData.year * 6 + g_SysData.turn != start && PoliticsMenu() && g_CommandMenu.openPage == 0) return;
            const uint8_t phase = g_AppState.phase;
            if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
                g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 &&
                g_CommandMenu.screenOpen == 0) {
                Item(Menu_EndItem_Get(phase));
                continue;
            }
            if (!harness::Driver_Frame()) break;
        }
        FAIL() << "no next politics phase";
    }

    uint8_t player = 255;
};
