// A computer clan's armament turn in the running game: scenario 1 through the title and the clan
// list, the player ending each of his phases with the menu's end item. A neighbour at war with
// the player, given money, budgets, a general of 知謀 100 and the player's castle as its
// objective, works a stratagem on him; when it is exposed the player reads
// "…家より謀略を受けました" on the status line for two seconds, then the next clan acts. After
// the phase the computer clans have built, recruited, launched ships and worked on inducements,
// and no general holds more guns than his share. Every recruiting of theirs paid 10 a soldier for
// exactly the soldiers their generals took, paid its CP and closed its hand-out stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_bouryaku.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "gunbi/gunbi.h"
#include "harness/draw_record.h"
#include "harness/long_game.h"
#include "platform/headless.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/relation_slots.h"

#include "ai_gunbi_turn_world.h"

namespace {

using harness::Where;

// What the computer clans' armament changes: castle works and provisions, soldiers, ships and
// the inducement lists, summed over the clans other than the player's.
struct Armament {
    int64_t works = 0, soldiers = 0, ships = 0;
    uint64_t inducements = 0;  // a hash of the lists
    static Armament Take(uint8_t player)
    {
        Armament a;
        for (const Siro& s : g_Siro) {
            const int owner = Clan_Index(s.ownerClan);
            if (owner >= CLAN_COUNT || owner == player) continue;
            a.works += s.level * 100000 + s.hyourou;
            a.ships += s.gunsen + 10 * s.atakebune + 50 * s.tekkousen;
        }
        for (const Busho& b : g_Busho) {
            const int clan = Clan_Index(b.clan);
            if (clan < CLAN_COUNT && clan != player && Busho_InPlay(b)) a.soldiers += b.heishi;
        }
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (c == player) continue;
            for (const NaiouEntry& e : g_Daimyouke[c].naiouYotei) a.inducements = a.inducements * 31u + static_cast<uint16_t>(e.busho) * 7u + e.countdown;
        }
        return a;
    }
};

// A computer clan with a castle next to one of the player's castles: {clan, its castle, his}.
struct Border {
    uint8_t clan = CLAN_NONE;
    int16_t from = -1, to = -1;
};
Border Border_Find(uint8_t player)
{
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (Clan_Index(g_Siro[c].ownerClan) != player) continue;
        for (const SiroLink& l : g_Siro[c].michi) {
            if (!Siro_IsValid(l.neighbour)) continue;
            const int owner = Clan_Index(g_Siro[l.neighbour].ownerClan);
            if (owner < 100 && owner != player) return Border{static_cast<uint8_t>(owner), l.neighbour, c};
        }
    }
    return Border{};
}

// The neighbour's armament: at war with the player on both sides, no grudge yet, money and
// budgets, a general of 知謀 100 at the castle facing him, and his castle its objective.
void Neighbour_Seed(const Border& n, uint8_t player)
{
    Daimyouke& d = g_Daimyouke[n.clan];
    d.gaikou[player].kind = KANKEI_KOUSEN;
    d.gaikou[player].onnen = 0;
    g_Daimyouke[player].gaikou[n.clan].kind = KANKEI_KOUSEN;
    g_Daimyouke[player].gaikou[n.clan].onnen = 0;
    d.shikin = 1000000;
    d.cp = 100;
    d.cpShares[3] = 60;
    d.commandMoney = 1000000;
    d.enemyCamp[player] = player;
    // Weak against the player: the stance that also recruits.
    d.warStance = 2;
    for (int i = 0; i < 7; ++i) d.mokuhyouJou[i] = d.shuuketsuJou[i] = -1;
    d.mokuhyouJou[1] = n.to;
    d.shuuketsuJou[1] = n.from;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != n.clan || !Busho_InPlay(g) || g.dead != 0 || b == d.toushu) continue;
        g.chibo = 100;
        g.level = std::min<uint8_t>(g.level, 10);
        g.homeCastle = n.from;
        g.stationCastle = -1;
        g.marching = 0;
        g.marchTarget = -1;
        g.acted = 0;
        g.ryouyou = 0;
        g.yorioya = -1;
        g.noArmRole = 0;
        g.armMark = 0;
        // Below half his soldiers: he recruits.
        if (g.heishiMax < 1000) g.heishiMax = 1000;
        g.heishi = static_cast<uint16_t>(g.heishiMax / 4);
        break;
    }
}

// Puts each computer clan's first inducement target in its list at level 20, picked from the
// lists the clan's armament turn builds; the work lists are put back after.
void Naiou_Seed(uint8_t player)
{
    const auto work = std::make_unique<CommandWork>(g_CommandWork);
    const auto lists = std::make_unique<ClanLists>(g_ClanLists);
    for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
        if (c == player || !Busho_IsValid(g_Daimyouke[c].toushu)) continue;
        Daimyouke_WorkLists_Build(c);
        ClanLists_Build(c);
        int16_t targets[2];
        Bouryaku_NaiouTargets_Pick(c, targets);
        if (targets[0] == -1) continue;
        NaiouEntry* list = g_Daimyouke[c].naiouYotei;
        if (Daimyouke_NaiouEntry_Find(list, targets[0]) >= 30) Daimyouke_Naiou_Enter(c, targets[0]);
        const uint8_t at = Daimyouke_NaiouEntry_Find(list, targets[0]);
        if (at < 30) list[at].countdown = 20;
    }
    g_CommandWork = *work;
    g_ClanLists = *lists;
}

// Marks every general the clan would work on by 内応工作 as already worked on this turn, so that
// its few generals able to plot are left for the stratagem against the player; the work lists
// are put back after.
void Naiou_Spend(uint8_t clan)
{
    const auto work = std::make_unique<CommandWork>(g_CommandWork);
    const auto lists = std::make_unique<ClanLists>(g_ClanLists);
    Daimyouke_WorkLists_Build(clan);
    ClanLists_Build(clan);
    // Two are marked a round, until none is left.
    for (int i = 0; i < BUSHO_COUNT / 2; ++i) {
        int16_t targets[2];
        Bouryaku_NaiouTargets_Pick(clan, targets);
        if (targets[0] == -1) break;
        for (const int16_t t : targets) {
            if (t != -1) g_Busho[t].plotted = 1;
        }
    }
    g_CommandWork = *work;
    g_ClanLists = *lists;
}

// Each recruiting AI call of a computer clan: the funds fall by 10 for each soldier its generals
// gained, the CP by 1 when anything was raised, and the hand-out stage is closed.
struct RecruitCheck {
    int32_t funds = 0;
    int64_t soldiers = 0;
    uint8_t cp = 0;
    int recruited = 0;
    static int64_t Soldiers(uint8_t clan)
    {
        int64_t sum = 0;
        for (const Busho& b : g_Busho) {
            if (Clan_Index(b.clan) == clan) sum += b.heishi;
        }
        return sum;
    }
    void Around(const std::string& name, uint8_t clan, bool after)
    {
        if (name != "recruit" || clan >= CLAN_COUNT) return;
        const Daimyouke& d = g_Daimyouke[clan];
        if (!after) {
            funds = d.shikin;
            soldiers = Soldiers(clan);
            cp = d.cp;
            return;
        }
        const int64_t gained = Soldiers(clan) - soldiers;
        EXPECT_EQ(int64_t{funds} - d.shikin, 10 * gained) << "clan " << int{clan};
        EXPECT_EQ(0, g_ListWidget.listSide) << "clan " << int{clan};
        if (gained == 0) return;
        ++recruited;
        EXPECT_EQ(cp > 0 ? cp - 1 : 0, d.cp) << "clan " << int{clan};
    }
};

// Turns played before the neighbour is armed.
constexpr int kQuietTurns = 3;

class GunbiAiHeadless : public harness::LongGame {
protected:
    void SetUp() override { Open("gunbi_ai", "gunbi_ai"); }

    // One frame of the game, the player ending his command phases by the menu's end item and
    // answering the update phase's questions.
    bool Frame()
    {
        const uint8_t phase = g_AppState.phase;
        if (harness::Update_Waits_On_Player()) {
            harness::Update_Player_Answer(true);
        } else if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == g_AppState.playerClan &&
                   g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 &&
                   g_CommandMenu.screenOpen == 0) {
            harness::EndItem_Click(phase);
        }
        return harness::Driver_Frame();
    }
};

TEST_F(GunbiAiHeadless, AnExposedStratagemShowsTheNoticeThenTheNextClanActs)
{
    NewGame(260);
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const std::string notice = U8Text(u8"家より謀略を受けました");
    RecruitCheck recruits;
    GunbiTurn_Watch().around = [&](const std::string& name, uint8_t clan, bool after) {
        recruits.Around(name, clan, after);
    };
    struct AroundOff {
        ~AroundOff() { GunbiTurn_Watch().around = nullptr; }
    } off;
    bool shown = false;
    for (int turn = 0; turn < 10 && !shown; ++turn) {
        // To the first frame of the armament phase.
        int frames = 0;
        while (g_AppState.phase != PHASE_GUNBI && frames++ < 20000) ASSERT_TRUE(Frame()) << Where();
        ASSERT_EQ(PHASE_GUNBI, g_AppState.phase) << Where();
        // The clans start without command points: a few turns give them budgets to spend.
        if (turn < kQuietTurns) {
            while (g_AppState.phase == PHASE_GUNBI && frames++ < 40000) ASSERT_TRUE(Frame()) << Where();
            continue;
        }
        const Border n = Border_Find(player);
        ASSERT_NE(CLAN_NONE, n.clan) << "no computer clan borders the player";
        Neighbour_Seed(n, player);
        // Each computer clan also has a general already won over, at a level low enough to be
        // worked on again: the lists change through the continuing command as well as through
        // new inducements. The neighbour's inducements would take its last generals able to
        // plot before its stratagem comes: the generals it could work on are spent.
        Naiou_Seed(player);
        Naiou_Spend(n.clan);
        const Armament before = Armament::Take(player);

        uint32_t first = 0, last = 0;
        bool after = false;
        uint32_t money = 0;
        uint8_t share = 0;
        // The clan whose notice comes first: the neighbour is readied for it, but another clan's
        // stratagem against the player may be exposed before his. A notice of another clan that
        // follows at once is a notice of its own.
        uint8_t notifier = CLAN_NONE;
        std::string its;
        frames = 0;
        while (g_AppState.phase == PHASE_GUNBI && frames++ < 20000) {
            ASSERT_TRUE(Frame()) << Where();
            bool on = false;
            for (const DrawnText& t : DrawRecord_FrameTexts()) {
                if (t.text.find(notice) == std::string::npos || t.x != 16 || t.y != 540) continue;
                if (!shown) {
                    notifier = g_AppState.otherClan;
                    its = t.text;
                }
                if (t.text == its) on = true;
            }
            if (on) {
                if (!shown) {
                    first = Headless_Clock_Get();
                    Shot("notice");
                    ASSERT_NE(CLAN_NONE, notifier);
                    EXPECT_NE(player, notifier);
                    EXPECT_EQ(player, g_AppState.actingClan);
                }
                shown = true;
                last = Headless_Clock_Get();
            } else if (shown && !after) {
                // The turn is given back, and the next clan acts.
                after = true;
                money = g_Daimyouke[notifier].commandMoney;
                share = g_Daimyouke[notifier].cpShares[3];
                ASSERT_TRUE(RunUntil([&] { return g_AppState.actingClan != notifier; }, 10)) << Where();
                EXPECT_NE(player, g_AppState.otherClan);
            }
        }
        if (!shown) continue;
        EXPECT_GE(last - first, 1900u) << "held about 2000 ms of the fake clock";
        EXPECT_LE(last - first, 2100u);
        EXPECT_EQ(money, g_Daimyouke[notifier].commandMoney) << "the notifier's budgets do not move again";
        EXPECT_EQ(share, g_Daimyouke[notifier].cpShares[3]);

        const Armament now = Armament::Take(player);
        EXPECT_NE(before.works, now.works);
        EXPECT_NE(before.soldiers, now.soldiers);
        EXPECT_NE(before.ships, now.ships);
        EXPECT_NE(before.inducements, now.inducements);
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (!Busho_InPlay(g) || g.ryouyou != 0) continue;
            EXPECT_LE(int64_t{g.teppou}, int64_t{g.heishi} * Busho_TeppouShare_Get(b) / 100) << "general " << b;
        }
        Shot("after_armament");
    }
    EXPECT_TRUE(shown) << "no stratagem was exposed";
    EXPECT_GT(recruits.recruited, 0) << "no computer clan recruited";
    CheckSound("armament");
}

}  // namespace
