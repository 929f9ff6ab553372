// A game of the save tests: a game folder of the test's own whose picture folders lead to the
// built ones (so the save folder is the test's), the headless display with its surfaces and
// fonts, a small fixture world with two clans, and the work blocks filled with recognisable
// bytes. Snapshot() takes the byte image of everything a save holds, so that a test can tell
// whether a load replaced the game or left it exactly as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "senryaku/senryaku.h"
#include "command/command_work.h"
#include "frontend/frontend.h"
#include "frontend/save_file.h"
#include "frontend/slot_index.h"
#include "harness/fixture_world.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/mouse.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/turn_order.h"
#include "tables/world_check.h"

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path built = ORV3_GAME_DIR;
        if (!fs::exists(built / "kfz" / "btn_sel.bmp") || !fs::exists(built / "map" / "zmap.bmp")) {
            GTEST_SKIP() << "no built game folder in " << ORV3_GAME_DIR;
        }
        game = std::make_unique<TempGameDir>();
        for (const char* folder : {"map", "kfz"}) {
            fs::create_directory_symlink(built / folder, fs::path(game->path()) / folder);
        }
        Headless_Reset();
        Plat_GameDir_Set(game->path().c_str());
        ASSERT_EQ(1, Plat_Init());
        ASSERT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        ASSERT_EQ(1, Display_Create());
        ASSERT_EQ(1, Surfaces_Create(0));
        ASSERT_EQ(1, FontTable_Create());
        ready = true;

        world = std::make_unique<FixtureWorld>();
        BuildWorld();
        FillBlocks();
        SaveSlotIndex_Records_Clear();
    }
    void TearDown() override
    {
        if (!ready) return;
        FontTable_Release();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
        world.reset();
        game.reset();
    }

    // Two clans in two provinces, a general each beside the heads.
    void BuildWorld()
    {
        FixtureWorld& w = *world;
        const int16_t edo = w.AddCastle(8, "江戸");
        const int16_t odawara = w.AddCastle(9, "小田原");
        const int16_t sunpu = w.AddCastle(10, "駿府");
        w.Road(edo, odawara, 12);
        w.Road(odawara, sunpu, 9);
        hojo = w.AddClan("北条", odawara);
        imagawa = w.AddClan("今川", sunpu);
        w.AddGeneral(hojo, "北条", "綱成");
        w.AddGeneral(imagawa, "朝比奈", "泰朝");
        w.Own(edo, hojo);
        w.castle(odawara).kokudaka = 80000;
        w.sys().year = 1560;
        w.sys().turn = 3;
        w.clan(hojo).level = 4;
    }

    // The work blocks a save holds, each filled with bytes of its own, and the application
    // block as the save screen leaves it: on the slot screen, resuming the politics phase.
    void FillBlocks()
    {
        uint32_t seed = 12345;
        const auto fill = [&](int slot, uint32_t bytes) {
            const BlockEntry* e = BlockTable_Get(slot);
            ASSERT_NE(e, nullptr);
            ASSERT_NE(e->block, nullptr) << "block " << slot;
            auto* p = static_cast<uint8_t*>(e->block);
            for (uint32_t i = 0; i < bytes; ++i) {
                seed = seed * 1103515245u + 12345u;
                p[i] = static_cast<uint8_t>(seed >> 16);
            }
        };
        fill(BLOCK_COMMANDMENU, 40);
        fill(BLOCK_LISTWIDGET, 4280);
        fill(BLOCK_RULEOPTIONS, 38);
        auto* icons = static_cast<uint8_t*>(BlockTable_Get(BLOCK_SIROICON)->block);
        for (int c = 0; c < 600; ++c) {
            const uint8_t entry[5] = {static_cast<uint8_t>(c % 3 == 0 ? 255 : c % 7),
                                      static_cast<uint8_t>(c % 6), static_cast<uint8_t>(c % 4),
                                      static_cast<uint8_t>(c % 5 == 0 ? 255 : c % 3),
                                      static_cast<uint8_t>(c % 11)};
            std::memcpy(icons + 5 * c, entry, 5);
        }
        fill(BLOCK_SHUTSUJIN, 103 * 2342);
        fill(BLOCK_KASSENENTRY, 1000 * 74);
        fill(BLOCK_ENGUNPLAN, 102 * 18);
        // Random army tables, with the numbers a save is checked for kept in range.
        const auto order = [](Shutsujin& o) {
            o.state = o.state % 2 == 0 ? 1 : 255;
            o.count = static_cast<uint8_t>(o.count % 13);
            o.targetCastle = static_cast<int16_t>(static_cast<uint16_t>(o.targetCastle) % 600);
            o.originCastle = static_cast<int16_t>(static_cast<uint16_t>(o.originCastle) % 601) - 1;
            for (int i = 0; i < 12; ++i) o.generals[i] = static_cast<int16_t>(static_cast<uint16_t>(o.generals[i]) % 3000);
        };
        for (ShutsujinRecord& r : g_ShutsujinTable)
            for (Shutsujin& o : r.slots) order(o);
        for (KassenEntry& e : g_KassenEntryTable) {
            order(e.attacker);
            order(e.defender);
        }
        for (EngunPlan& plan : g_EngunPlan) {
            plan.count = static_cast<uint8_t>(plan.count % 7);
            plan.helpingClan = plan.helpingClan % 2 == 0 ? static_cast<uint8_t>(plan.helpingClan % 102) : 255;
            plan.targetCastle = static_cast<int16_t>(static_cast<uint16_t>(plan.targetCastle) % 601) - 1;
            for (int i = 0; i < 6; ++i) plan.busho[i] = static_cast<int16_t>(static_cast<uint16_t>(plan.busho[i]) % 3000);
        }
        fill(BLOCK_CLANLISTS, 13020);
        fill(BLOCK_KAISR, 6400);
        fill(BLOCK_KAIBS, 2000);
        fill(BLOCK_KANS, 2688);
        for (int t = 0; t < KANS_COUNT; ++t) {  // random titles, with number and level as checked
            g_Kans[t].index = static_cast<uint8_t>(t);
            g_Kans[t].rank = static_cast<uint8_t>(Kans_FixedLevel_Get(t));
        }
        for (int s = 0; s < 24; ++s) g_Suiiki[s].name[0] = static_cast<char>(s + 1);
        std::memset(&g_TurnOrder, 0xFF, sizeof g_TurnOrder);
        g_TurnOrder.entries[0] = {imagawa, 1};
        g_TurnOrder.entries[1] = {hojo, 0};
        std::memset(g_SpareEntryTable, 0, sizeof g_SpareEntryTable);

        AppState& a = g_AppState;
        std::memset(&a, 0, sizeof a);
        for (int i = 0; i < 44; ++i) reinterpret_cast<uint8_t*>(&a)[i] = static_cast<uint8_t>(0xA0 + i);
        a.topMode = TOPMODE_MENU;
        a.phase = MENUSCREEN_SLOTS;
        a.step = 6;
        a.subStep = 2;
        a.resumeTopMode = TOPMODE_GAME;
        a.resumePhase = PHASE_SEIJI;
        a.resumeStep = 3;
        a.resumeSubStep = 7;
        a.playerClan = hojo;
        a.actingClan = hojo;
        a.otherClan = CLAN_NONE;
        a.startProvince = 9;
        a.startHead = world->clan(hojo).toushu;
        a.scenario = 1;
        g_MapView.kuni = 9;
        g_MapView.mapMode = 1;
        g_CommandWork.step = 1;
    }

    // Every byte a save holds, in file order, with MapView's shown province and map mode.
    static std::vector<uint8_t> Snapshot()
    {
        static const struct {
            int slot;
            uint32_t bytes;
        } kSaved[] = {
            {BLOCK_COMMANDMENU, 34}, {BLOCK_SYSDATA, 360},    {BLOCK_LISTWIDGET, 4280},
            {BLOCK_RULEOPTIONS, 38}, {BLOCK_APPSTATE, 88},     {BLOCK_KUNI, 65 * 56},
            {BLOCK_SIRO, 600 * 272}, {BLOCK_DAIMYOUKE, 102 * 4020}, {BLOCK_BUSHOGROUP, 1000 * 144},
            {BLOCK_BUSHO, 3000 * 192}, {BLOCK_SUIIKI, 24 * 115}, {BLOCK_SIROICON, 3000},
            {BLOCK_SHUTSUJIN, 103 * 2342}, {BLOCK_KASSENENTRY, 1000 * 74},
            {BLOCK_KASSENENTRY2, 100 * 74}, {BLOCK_ENGUNPLAN, 102 * 18}, {BLOCK_TURNORDER, 204},
            {BLOCK_CLANLISTS, 13020}, {BLOCK_KAISR, 6400}, {BLOCK_KAIBS, 2000}, {BLOCK_KANS, 2688},
        };
        SaveFile_Blocks_Register();
        std::vector<uint8_t> out{g_MapView.kuni, g_MapView.mapMode};
        for (const auto& b : kSaved) {
            const auto* p = static_cast<const uint8_t*>(BlockTable_Get(b.slot)->block);
            out.insert(out.end(), p, p + b.bytes);
        }
        return out;
    }

    // The host path of a file of the game folder ("Save/orv3.sv3").
    std::string File(const std::string& rel) const { return game->File(rel); }
    std::vector<uint8_t> Read(const std::string& rel) const { return game->Read(rel); }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) const
    {
        game->Write(rel, bytes);
    }

    std::unique_ptr<TempGameDir> game;
    std::unique_ptr<FixtureWorld> world;
    uint8_t hojo = 0;
    uint8_t imagawa = 0;
    bool ready = false;
};
