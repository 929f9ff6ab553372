// No lit menu item holds the player: every item a command menu can light, chosen with the mouse,
// opens a screen that a right click leaves for the menu again (or opens no screen at all).
#include <cstring>
#include <string>
#include <vector>

#include "command/menu_layout.h"
#include "command_fixture.h"
#include "harness/fixture_world.h"
#include "senryaku/senryaku.h"
#include "shell/scene.h"

namespace {

class MenuLeave : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        g_SceneRequest.pending = 0;
        // A clan with what most commands ask for: castles in a province, generals, funds,
        // command points, guns known; two marches queued, so that 順番組替え is lit.
        const int16_t home = w.AddCastle(8, "江戸");
        const int16_t second = w.AddCastle(8, "岩槻");
        w.AddClan("北条", home, kPlayer);
        w.Own(second, kPlayer, w.AddGeneral(kPlayer, "北条", "綱成"));
        w.AddGeneral(kPlayer, "北条", "氏康");
        w.clan(kPlayer).shikin = 5000;
        w.clan(kPlayer).cp = 10;
        w.sys().teppouDenrai = 1;
        const int16_t other = w.AddCastle(9, "小田原");
        w.AddClan("今川", other, kOther);
        w.Road(second, other);
        for (Shutsujin& s : g_ShutsujinTable[kPlayer].slots) s.state = 255;
        g_ShutsujinTable[kPlayer].slots[0].state = 1;
        g_ShutsujinTable[kPlayer].slots[1].state = 1;
    }

    static void Click(uint8_t item)
    {
        const int16_t x = static_cast<int16_t>(MenuItem_X_Get(item) + 10);
        const int16_t y = static_cast<int16_t>(MenuItem_Y_Get(item) + 8);
        Mouse_Move_Route(x, y);
        Mouse_LeftDown_Route();
        Mouse_LeftUp_Route();
    }
    static void RightClick()
    {
        Mouse_Move_Route(700, 560);
        Mouse_RightDown_Route();
        Mouse_RightUp_Route();
    }
    // Back to the top of the menu, then the clicks of the path.
    static void Walk(const std::vector<uint8_t>& path)
    {
        Command_End();
        for (uint8_t item : path) Click(item);
    }
    // The items of the page now open that are not greyed.
    static std::vector<uint8_t> Lit_Items(uint8_t phase)
    {
        std::vector<uint8_t> items;
        uint8_t first = 0, last = 0;
        if (!Menu_PageItems_Get(phase, g_CommandMenu.openPage, &first, &last)) return items;
        for (uint8_t item = first; item <= last; ++item) {
            if (g_CommandMenu.itemState[item] != MENU_ITEM_GREYED) items.push_back(item);
        }
        return items;
    }
    static std::string Name(uint8_t phase, const std::vector<uint8_t>& path)
    {
        std::string s = "phase " + std::to_string(phase) + " items";
        for (uint8_t i : path) s += " " + std::to_string(i);
        return s;
    }

    FixtureWorld w;
};

TEST_F(MenuLeave, ARightClickLeavesEveryScreenALitItemOpens)
{
    int screens = 0;
    bool reorder = false;
    for (uint8_t phase : {PHASE_SEIJI, PHASE_GAIKOU, PHASE_GUNBI, PHASE_SENRYAKU}) {
        Phase(phase);
        const uint8_t end = Menu_EndItem_Get(phase);
        // The paths to try, found by opening each page and each second-level page in turn.
        std::vector<std::vector<uint8_t>> todo;
        for (uint8_t top = 0; top < end; ++top) todo.push_back({top});
        while (!todo.empty()) {
            const std::vector<uint8_t> path = todo.back();
            todo.pop_back();
            Walk(path);
            if (g_CommandMenu.screenOpen == 0) {
                // A page opened (or nothing happened): its lit items are further paths.
                if (g_CommandMenu.openPage == MENU_PAGE_TOP || path.size() >= 3) continue;
                if (path.size() > 1 && g_CommandMenu.openPage < MENU_PAGE_SECOND) continue;
                for (uint8_t item : Lit_Items(phase)) {
                    std::vector<uint8_t> next = path;
                    next.push_back(item);
                    todo.push_back(next);
                }
                continue;
            }
            ++screens;
            if (phase == PHASE_SENRYAKU && g_CommandMenu.commandId == 11) reorder = true;
            RightClick();
            EXPECT_EQ(0, g_CommandMenu.screenOpen) << Name(phase, path);
            EXPECT_EQ(0, g_AppState.subStep) << Name(phase, path);
            // Back at the menu: a click on a top item opens its page again.
            Walk({path.front()});
            EXPECT_EQ(MENU_PAGE_FIRST + path.front(), g_CommandMenu.openPage) << Name(phase, path);
        }
    }
    EXPECT_GE(screens, 4 * 4) << "every phase's four information items at least";
    EXPECT_TRUE(reorder) << "順番組替え was lit and tried";
}

}  // namespace

namespace {

// A new game's army orders are all bytes 0, which counts as 32 queued marches; the armament
// phase's close frees them, so that the strategy menu lights 順番組替え only for marches the
// player queued.
TEST_F(MenuLeave, TheArmamentCloseFreesTheMarchesOfEveryClan)
{
    std::memset(g_ShutsujinTable, 0, sizeof g_ShutsujinTable);
    Shutsujin_Tables_Clear();
    for (int clan = 0; clan < SHUTSUJIN_RECORDS - 1; ++clan) {
        for (const Shutsujin& s : g_ShutsujinTable[clan].slots) {
            ASSERT_EQ(255, s.state) << clan;
            ASSERT_EQ(-1, s.targetCastle) << clan;
            ASSERT_EQ(-1, s.originCastle) << clan;
            ASSERT_EQ(0, s.count) << clan;
        }
    }
    Phase(PHASE_SENRYAKU);
    Walk({0});
    EXPECT_EQ(MENU_ITEM_GREYED, g_CommandMenu.itemState[11]) << "no march queued";
}

}  // namespace
