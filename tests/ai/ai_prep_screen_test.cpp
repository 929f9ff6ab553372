// The planning before the politics phase in a new game of scenario 1 through the real main loop:
// its first frame says that the planning is being prepared, every later frame names the clan it
// planned with that clan's main castle's province lit, the last clan planned goes unannounced,
// and the world the planning leaves passes the consistency checks and the loader's checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/draw_record.h"
#include "harness/screen_test.h"
#include "harness/update_answers.h"
#include "harness/world_oracle.h"
#include "map/map_view.h"
#include "tables/entity_names.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/world_check.h"
#include "turn/koushin.h"

namespace {

class AiPrepScreen : public harness::ScreenTest {
protected:
    void SetUp() override { Open("aiprep", "ai_prep"); }
};

// The clan whose planning text the frame drew, 255 when it drew none.
uint8_t Announced(const std::vector<DrawnText>& texts, const DrawnText** drawn)
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (g_Daimyouke[c].gone == 1) continue;
        char name[ENTITY_NAME_BUFFER];
        Entity_Name_Copy(NAMEKIND_CLAN, static_cast<int16_t>(c), name);
        const std::string want = oracle_detail::Utf8(name) + U8Text(u8"家の思考の準備処理中です");
        if (const DrawnText* t = DrawRecord_Find(texts, want)) {
            *drawn = t;
            return static_cast<uint8_t>(c);
        }
    }
    return CLAN_NONE;
}

TEST_F(AiPrepScreen, EveryClanIsNamedWithItsMainCastlesProvinceLitButTheLast)
{
    NewGame_ToUpdate();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(
        [] {
            if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
            return Koushin_Step_Get() == KSTEP_AI_PREP && g_SceneRequest.pending == 0;
        },
        6000));
    ASSERT_EQ(g_AppState.subStep, 0);

    std::vector<DrawnText> texts = DrawRecord_FrameTexts();
    const DrawnText* prep = DrawRecord_Find(texts, u8"政治フェイズ前の思考の準備中です");
    ASSERT_NE(prep, nullptr) << DrawRecord_Dump(texts);
    EXPECT_EQ(prep->x, 16);
    EXPECT_EQ(prep->y, 540);
    Shot("step17_prep");

    // The clans to be planned: those in play that hold a castle.
    int planned = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) planned += g_Daimyouke[c].gone != 1 && Daimyouke_SiroCount_Class(static_cast<uint8_t>(c)) != 0;
    ASSERT_GT(planned, 2);

    std::set<int> named;
    int frames = 0;
    while (g_AppState.phase == PHASE_KOUSHIN && frames < 200) {
        ++frames;
        texts = DrawRecord_FrameTexts();
        const DrawnText* t = nullptr;
        const uint8_t clan = Announced(texts, &t);
        if (g_AppState.phase != PHASE_KOUSHIN) {
            EXPECT_EQ(clan, CLAN_NONE) << "the last clan planned is not announced";
            break;
        }
        ASSERT_NE(clan, CLAN_NONE) << "frame " << frames << "\n" << DrawRecord_Dump(texts);
        EXPECT_EQ(t->x, 16);
        EXPECT_EQ(t->y, 540);
        EXPECT_TRUE(named.insert(clan).second) << "clan " << int(clan) << " named twice";
        const int16_t honjou = g_Daimyouke[clan].honjou;
        ASSERT_TRUE(Siro_IsValid(honjou));
        EXPECT_EQ(g_MapView.kuniCount, 1);
        EXPECT_EQ(g_MapView.kuniList[0], Siro_Kuni_Get(honjou)) << "clan " << int(clan);
        EXPECT_EQ(g_MapView.kuniList[1], 255);
        if (named.size() == 1) Shot("step17_first_clan");
        if (named.size() == 10) Shot("step17_tenth_clan");
    }
    EXPECT_EQ(g_AppState.phase, PHASE_SEIJI);
    EXPECT_EQ(static_cast<int>(named.size()), planned - 1) << "one clan a frame, the last one unannounced";
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    char message[256] = "";
    EXPECT_EQ(WorldTables_Check(WorldTables_Live(), message, sizeof message), 1)
        << "a save made now would be refused: " << oracle_detail::Utf8(message);
}

}  // namespace
