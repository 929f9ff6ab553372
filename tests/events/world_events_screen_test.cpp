// Weather, uprisings and mines in a running game of the first scenario, through the real main
// loop: the first draws of update steps 8 and 9 are scripted so that an event strikes the
// player's land; the event picture, the lit provinces and the messages are shown, screenshots
// are written, and the world is consistent when the politics phase opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_kouzan.h"
#include "events/events_tenkou.h"
#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/world_oracle.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/siro_list.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

class WorldEventsScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("world_events", "events"); }
    void TearDown() override
    {
        DrawRecord_Stop();
        Random_Script(nullptr, 0);
        harness::ScreenTest::TearDown();
    }

    static std::string AllTexts()
    {
        std::string all;
        for (const DrawnText& t : DrawRecord_Texts()) all += t.text + "\n";
        return all;
    }

    static void Script(const std::vector<int>& v) { Random_Script(v.data(), static_cast<int>(v.size())); }
};

TEST_F(WorldEventsScreen, WeatherAnUprisingAndAMineStrikeThePlayersLand)
{
    NewGame_Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() == KSTEP_TENKOU; }, 4000));
    const uint8_t player = g_AppState.playerClan;
    ASSERT_LT(player, CLAN_COUNT);
    const int16_t honjou = g_Daimyouke[player].honjou;
    ASSERT_TRUE(Siro_IsValid(honjou));
    const uint8_t home = g_Siro[honjou].kuni;

    // Step 8: heavy rain on the home province in the turns it may fall, else an epidemic that
    // breaks out at the main castle (the kinds before it fail their chances).
    const uint8_t turn = g_SysData.turn;
    const bool rain = turn >= 1 && turn <= 3;
    if (rain) {
        Script({0, 0, home});
    } else if (turn == 4) {
        Script({99, 0, honjou});
    } else {
        Script({0, honjou});
    }
    DrawRecord_Start();
    ASSERT_TRUE(RunUntil([] { return Tenkou_Showing_Get() == 1; }, 20));
    harness::Driver_Frames(2);
    Shot(rain ? "weather_rain" : "weather_epidemic");
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() == KSTEP_KOUZAN_IKKI; }, 3000));
    const std::string weather = AllTexts();
    if (rain) {
        EXPECT_NE(weather.find(U8Text(u8"に大雨が降りました")), std::string::npos) << weather;
        EXPECT_EQ(g_Kuni[home].tenkou[TENKOU_OOAME], 1);
    } else {
        EXPECT_NE(weather.find(U8Text(u8"国に疫病が広まっております")), std::string::npos) << weather;
        EXPECT_NE(weather.find(U8Text(u8"城に疫病が広まっております")), std::string::npos) << "the player's castle is named";
        EXPECT_EQ(g_Kuni[home].tenkou[TENKOU_EKIBYOU], 1);
    }

    // Step 9: one of the player's castles other than the main castle, with a general in it,
    // rises (and is calmed by him); a mine is then found there.
    int16_t castle = -1;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (Clan_Index(s.ownerClan) == player && c != honjou && !Siro_HouseSeat_Test(static_cast<int16_t>(c), 100) &&
            !Siro_Unmanned_Test(static_cast<int16_t>(c))) {
            castle = static_cast<int16_t>(c);
            break;
        }
    }
    ASSERT_NE(castle, -1) << "the first clan holds a manned castle besides its main castle";
    for (Siro& s : g_Siro) s.support = 100;
    Siro& target = g_Siro[castle];
    target.support = 0;
    target.ikkiRisk = 0;
    target.ikkouRisk = 12;
    target.kouzan = 0;
    target.kouzanMax = 0;
    const uint8_t orderBefore = target.chian;
    // Earthquake fails; the castle draws its cooldown, rises (100 > 40), its damage (all 0),
    // the standing draw, a leader (200 > 150), and the unrest of the resistance; then the mine.
    Script({99, 0, 100, 0, 0, 0, 0, 49, 200, 0, 0, 0, 0, castle, 99, 50});
    DrawRecord_Start();
    ASSERT_TRUE(RunUntil([] { return g_KouzanIkki.decide == 0; }, 20));
    EXPECT_EQ(g_KouzanIkki.subStep, KOUZANEV_IKKI);
    harness::Driver_Frames(2);
    Shot("uprising");
    ASSERT_TRUE(RunUntil([] { return g_KouzanIkki.decide == 0 && g_KouzanIkki.subStep == KOUZANEV_HAKKEN; }, 400));
    ASSERT_TRUE(RunUntil([] { return g_AppState.subStep == 4; }, 400));
    harness::Driver_Frames(1);
    Shot("mine_found");
    ASSERT_TRUE(RunUntil([] { return Koushin_Step_Get() != KSTEP_KOUZAN_IKKI; }, 3000));
    const std::string said = AllTexts();
    EXPECT_NE(said.find(U8Text(u8"国で一揆が起きました")), std::string::npos) << said;
    EXPECT_NE(said.find(U8Text(u8"国で鉱山が発見されました")), std::string::npos) << said;
    EXPECT_NE(said.find(U8Text(u8"城で、鉱山が発見されました")), std::string::npos) << "the player's castle gets its line";
    EXPECT_EQ(target.ikkiRisk, 9);
    EXPECT_EQ(target.chian, static_cast<uint8_t>(std::max(1, orderBefore * 900 / 1000 * 900 / 1000)));
    EXPECT_EQ(Clan_Index(target.ownerClan), player) << "calmed by the general in it";
    EXPECT_EQ(target.kouzan, 50);
    DrawRecord_Stop();

    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_SEIJI && g_SceneRequest.pending == 0; }, 8000));
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
