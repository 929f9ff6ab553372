// The display the turn cycle's tests need: the phase pictures, the offer box and the map calls
// draw onto real (headless) surfaces loaded from the built game folder.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/display.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "shell/window.h"

struct TurnScreen {
    TurnScreen()
    {
        Headless_Reset();
        Plat_GameDir_Set(ORV3_GAME_DIR);
        EXPECT_EQ(1, Plat_Init());
        EXPECT_EQ(1, Plat_Window_Create("test", 800, 600));
        g_WindowDestroyed = 0;
        EXPECT_EQ(1, Display_Create());
        EXPECT_EQ(1, Surfaces_Create(0));
    }
    ~TurnScreen()
    {
        FontTable_Release();
        Sound_Device_Release();
        Bgm_CloseAll();
        Display_Release();
        Plat_Window_Destroy();
        Plat_Shutdown();
    }
    TurnScreen(const TurnScreen&) = delete;
    TurnScreen& operator=(const TurnScreen&) = delete;
};
