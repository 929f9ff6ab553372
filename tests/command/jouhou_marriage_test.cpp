// The 婚姻 column of the diplomacy information screen shows the marriage tie between the player's
// house and the picked one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../shell/media_fixture.h"
#include "command/command_work.h"
#include "command/jouhou.h"
#include "harness/draw_record.h"
#include "harness/fixture_world.h"

namespace {

class JouhouMarriage : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        ASSERT_EQ(1, FontTable_Create());
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        player = w.AddClan("織田", w.AddCastle(20, "清洲"));
        other = w.AddClan("斎藤", w.AddCastle(21, "稲葉山"));
        w.Relation(player, other, KANKEI_FUSEN);
        g_AppState.playerClan = player;
        g_AppState.actingClan = player;
    }
    void TearDown() override
    {
        DrawRecord_Stop();
        MediaFixture::TearDown();
    }
    // The screen with the clan picked in its band: what the 婚姻 column says.
    std::string Column(uint8_t picked)
    {
        g_CommandWork.bushoListA[0] = picked;
        g_CommandWork.bushoCountA = 1;
        g_CommandWork.bushoRow = 0;
        DrawRecord_Start();
        Jouhou_Gaikou_Draw(1);
        const std::vector<DrawnText> texts = DrawRecord_Texts();
        DrawRecord_Stop();
        for (const DrawnText& t : texts) {
            if (t.x == 240 && t.y == 574) return t.text;
        }
        ADD_FAILURE() << "no 婚姻 column\n" << DrawRecord_Dump(texts);
        return {};
    }

    FixtureWorld w;
    uint8_t player = 0;
    uint8_t other = 0;
};

TEST_F(JouhouMarriage, TheColumnShowsTheTieOfTheEntry)
{
    const std::string yes = U8Text(u8"あり");
    const std::string no = U8Text(u8"なし");
    struct Case {
        uint8_t konin;   // the player's entry toward the picked clan, byte 8
        uint8_t byte9;   // the unused byte beside it
        bool self;       // the player's own house picked
        bool tied;
    };
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, false, true}, Case{255, 0, false, true},
                          Case{0, 1, false, false}, Case{1, 0, true, false}}) {
        const uint8_t picked = c.self ? player : other;
        GaikouEntry& e = w.clan(player).gaikou[picked];
        e.konin = c.konin;
        e.pad9 = c.byte9;
        EXPECT_EQ(c.tied ? yes : no, Column(picked))
            << "konin " << int(c.konin) << " byte 9 " << int(c.byte9) << (c.self ? " own house" : "");
    }
}

}  // namespace
