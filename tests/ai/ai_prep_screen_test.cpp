// The planning before the politics phase in a new game of scenario 1 through the real main loop:
// its first frame says that the planning is being prepared, every later frame names the clan it
// planned with that clan's main castle's province lit, the last clan planned goes unannounced,
// and the world the planning leaves passes the consistency checks and the loader's checks.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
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

// ---- the planning in a forced planning mode ---------------------------------------------------

// The relation values of every clan toward every other.
std::vector<uint8_t> Relations()
{
    std::vector<uint8_t> r;
    for (const Daimyouke& d : g_Daimyouke)
        for (const GaikouEntry& e : d.gaikou) r.push_back(e.kankei);
    return r;
}

// Makes a clan other than the player's and the Honganji, without alliance leader, holding a
// castle, whose castles border only castles of clans that own them, the military ally of every
// clan it borders, fond of each, the strongest of them over seven times as strong: the planning
// of mode 1 finds it enclosed by a dominant friend. 255 when no clan fits.
uint8_t Enclosed_Seed()
{
    static int16_t castles[SIRO_COUNT];
    for (int c = 0; c < CLAN_SHOGUNATE; ++c) {
        const uint8_t clan = static_cast<uint8_t>(c);
        if (clan == g_AppState.playerClan || g_Daimyouke[c].gone == 1) continue;
        if (Daimyouke_KankeiPartner_Find(clan, KANKEI_MEISHU) != CLAN_NONE) continue;
        Daimyouke_SiroList_Get(clan, castles);
        if (castles[0] == -1) continue;
        std::set<int> borders;
        bool open = false;
        for (int i = 0; i < SIRO_COUNT && castles[i] != -1 && !open; ++i) {
            for (const SiroLink& link : g_Siro[castles[i]].michi) {
                if (link.neighbour == -1) break;
                const int owner = Clan_Index(g_Siro[link.neighbour].ownerClan);
                if (owner == CLAN_NONE || owner >= CLAN_SHOGUNATE) open = true;
                else if (owner != c) borders.insert(owner);
            }
        }
        if (open || borders.empty() || borders.count(g_AppState.playerClan) != 0) continue;
        const int64_t own = Siro_Value_Sum(SIROSCOPE_CLAN, clan);
        int64_t top = 0;
        for (int x : borders) top = std::max<int64_t>(top, Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(x)));
        if (own <= 0 || top <= 7 * own) continue;
        for (int x : borders) {
            for (auto [a, b] : {std::pair{c, x}, std::pair{x, c}}) {
                GaikouEntry& e = g_Daimyouke[a].gaikou[b];
                e.kind = KANKEI_GUNJI;
                e.kankei = 200;
                e.onnen = 0;
            }
        }
        return clan;
    }
    return CLAN_NONE;
}

// A new game to the first frame of the planning step, its planning mode forced to `mode` by
// thresholds that every clan's yield passes (mode 2) or only the first one (mode 1); in mode 1 a
// clan is made enclosed by a dominant friend. The planning runs through the turn driver to the
// politics phase. Then every clan of partner mode 1 keeps no partner but the alliance leader it
// breaks with, and no relation fell but by the partner plan of a clan of partner mode 0, whose
// partner is the clan on the other side.
class AiPrepForcedMode : public harness::ScreenTest {
protected:
    void SetUp() override { Open("aiprep_mode", "ai_prep"); }

    void Run(uint8_t mode)
    {
        NewGame_ToUpdate();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(
            [] {
                if (harness::Update_Waits_On_Player()) harness::Update_Player_Answer(true);
                return Koushin_Step_Get() == KSTEP_AI_PREP && g_SceneRequest.pending == 0;
            },
            6000));
        ASSERT_EQ(g_AppState.subStep, 0) << "before the step's first call";
        g_AppState.aiPrepDone = 1;
        g_SysData.planThreshold1 = 1;
        g_SysData.planThreshold2 = mode == 2 ? 1u : 0xFFFFFFFFu;
        const uint8_t seeded = mode == 1 ? Enclosed_Seed() : static_cast<uint8_t>(CLAN_NONE);
        if (mode == 1) {
            ASSERT_NE(seeded, CLAN_NONE) << "no clan of scenario 1 can be enclosed";
        }
        const std::vector<uint8_t> before = Relations();
        ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_SEIJI; }, 400));
        EXPECT_EQ(g_SysData.planMode, mode);
        if (seeded != CLAN_NONE) {
            EXPECT_EQ(g_Daimyouke[seeded].enclosed, 1);
            EXPECT_EQ(g_Daimyouke[seeded].partnerMode, 1) << "the seeded clan keeps no partner";
        }

        int keepers = 0;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (d.gone == 1 || d.partnerMode == 0) continue;
            if (c != CLAN_HONGANJI) ++keepers;
            const uint8_t partner = static_cast<uint8_t>(d.partnerClan);
            const bool leaderBreak = g_SysData.noAllianceLeader[c] == 0 && partner == g_SysData.allianceLeader[c] &&
                                     d.turnedAgainst == 1;
            EXPECT_TRUE(partner == CLAN_NONE || leaderBreak)
                << "clan " << c << " of partner mode " << int(d.partnerMode) << " took clan " << int(partner);
        }
        EXPECT_GT(keepers, 0) << "no clan of partner mode 1 was planned";
        const std::vector<uint8_t> after = Relations();
        for (int a = 0; a < CLAN_COUNT; ++a) {
            for (int b = 0; b < CLAN_COUNT; ++b) {
                const size_t i = static_cast<size_t>(a) * CLAN_COUNT + static_cast<size_t>(b);
                if (after[i] >= before[i]) continue;
                // Cooled by a's own plan or by b's: the cooling clan is of mode 0 and took the other.
                const bool byA = g_Daimyouke[a].partnerMode == 0 && Clan_Index(g_Daimyouke[a].partnerClan) == b;
                const bool byB = g_Daimyouke[b].partnerMode == 0 && Clan_Index(g_Daimyouke[b].partnerClan) == a;
                EXPECT_TRUE(byA || byB) << "the relation of clan " << a << " toward clan " << b << " fell from "
                                        << int(before[i]) << " to " << int(after[i]);
            }
        }
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    }
};

TEST_F(AiPrepForcedMode, ModeOneClansEnclosedByADominantFriendKeepNoPartner) { Run(1); }

TEST_F(AiPrepForcedMode, ModeTwoClansOfPartnerModeOneKeepNoPartner) { Run(2); }

}  // namespace
