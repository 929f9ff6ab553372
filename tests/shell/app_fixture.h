// A fresh game for each shell test: its own game folder, the headless backend reset, the shell's
// call tables back to the game's own functions and the shared blocks cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/driver.h"
#include "harness/fixture_world.h"
#include "harness/test_dir.h"
#include "media_files.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/display.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "tables/map_layout.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = harness::Test_Dir("shell");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The start-up's first scene cannot do without the opening's overlay picture.
        WriteBytes("OP/OP_4a.bmp", media_test::BmpBytes(4, 4, std::vector<media_test::Rgb>(16)));
        // Nor does a game folder lack the map layout files, which start-up reads: here an empty
        // layout, no castle, port or road on any map.
        WriteBytes("map/dccf.dll", Dccf_Bytes(std::vector<DccfRecord>(MAP_KUNI_COUNT)));
        WriteBytes("map/ddccf.dll", std::vector<uint8_t>(static_cast<size_t>(MAP_KUNI_COUNT) * MAP_DDCCF_RECORD, 0));
        g_FrameCalls = kFrameCallsGame;
        g_DisplayCalls = kDisplayCallsGame;
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        std::memset(&g_SoundState, 0, sizeof g_SoundState);
        std::memset(&g_KassenState, 0, sizeof g_KassenState);
        std::memset(&g_MapView, 0, sizeof g_MapView);
    }
    void TearDown() override
    {
        if (!harness::Driver_Ended()) harness::Driver_Quit();
        harness::Driver_End();
        g_FrameCalls = kFrameCallsGame;
        g_DisplayCalls = kDisplayCallsGame;
        std::filesystem::remove_all(dir);
    }
    // Starts the game in this test's folder; frames are then run with harness::Driver_Frame.
    void Start() { ASSERT_TRUE(harness::Driver_Start(dir.string())); }
    // Starts and runs the two start-up frames: the opening is then up.
    void StartToOpening()
    {
        Start();
        ASSERT_EQ(harness::Driver_Frames(2), 2);
        ASSERT_EQ(g_AppState.topMode, TOPMODE_OPENING);
    }
    void WriteBytes(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream f(p, std::ios::binary);
        f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    void WriteFile(const std::string& rel, size_t size, char fill = 'x')
    {
        const std::filesystem::path p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream f(p, std::ios::binary);
        const std::string bytes(size, fill);
        f.write(bytes.data(), (std::streamsize)bytes.size());
    }
    std::filesystem::path dir;
};
