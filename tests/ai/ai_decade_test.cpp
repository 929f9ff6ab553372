// The computer clans over whole turns of the built scenarios, through the real main loop.
//
// A turn of each scenario with the planning mode forced to 1 and to 2 in the world before the
// turn's planning, every clan the computer's, once a year of play has passed and a clan's castle
// is besieged: the plan every clan leaves for the politics phase
// is sound (no objective is its own castle or the castle of a clan it holds a treaty with, save
// the partner it has turned against and the Honganji's castles that the rule on uprisings aims
// at; every staging castle is its own and not besieged; the four CP shares stay within the CP the
// planning left; a clan that keeps no partners has neither a partner clan nor an action planned
// toward one); the plan the strategy phase leaves is sound likewise and every march it queued
// sets out from the clan's own castle, not besieged; the turn ends with the world sound.
//
// Ten-year games of each scenario, the player ending his phases at once: every turn the
// consistency checks and the roster upkeep find the world sound, the computer clans give the
// kinds of command of a few years' ordinary play, and their towns and the Honganji's grow; the
// commands by kind and the planning mode are printed. Long: run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='Decade.*'.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "diag/command_tally.h"
#include "harness/long_game.h"
#include "harness/world_tally.h"
#include "senryaku/senryaku.h"
#include "tables/turn_order.h"

namespace {

// ---- one turn in a forced planning mode ------------------------------------------------------

struct ModeCase {
    int scenario;
    uint8_t mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "scenario " << c.scenario << " mode " << int(c.mode); }

// The turns played as the game goes before the turn in the forced mode: a year. The turn then
// begins with a clan's castle besieged: the computer clans' siege forts fall to their builders
// in the siege that builds them, so unless one stands (a player's), the turn puts some up.
const int kTurnsBefore = 6;

int Besieged_Count()
{
    int n = 0;
    for (const Siro& s : g_Siro) n += Clan_Index(s.ownerClan) < CLAN_COUNT && s.kakomi != 0;
    return n;
}

// A siege fort before a castle of every clan that another clan borders, built by that other clan,
// as many as stood in long games while the computer's forts were left standing. Gives how many.
int SiegeForts_Build()
{
    bool besieged[CLAN_COUNT] = {};
    int n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        const uint8_t owner = Clan_Index(s.ownerClan);
        if (owner >= CLAN_COUNT || owner == CLAN_HONGANJI || besieged[owner] || s.kakomi != 0) continue;
        for (const SiroLink& link : s.michi) {
            if (!Siro_IsValid(link.neighbour)) continue;
            const uint8_t other = Clan_Index(g_Siro[link.neighbour].ownerClan);
            if (other >= CLAN_COUNT || other == owner || other == CLAN_HONGANJI) continue;
            s.kakomiClan = int8_t(other);
            s.kakomi = 4;
            besieged[owner] = true;
            ++n;
            break;
        }
    }
    return n;
}

// How much of the plan the checks saw: a check that saw nothing proves nothing.
struct PlanSeen {
    int objectives = 0, staging = 0, budgets = 0, keepNone = 0, marches = 0, besieged = 0;
};

std::vector<int> Castle_Counts()
{
    std::vector<int> n(CLAN_COUNT, 0);
    for (const Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) < CLAN_COUNT) ++n[Clan_Index(s.ownerClan)];
    return n;
}

// The objective and staging slots of every clan that holds a castle; with `budgets`, the CP
// shares and the partner mode as the planning left them; without, the plan as the strategy turn
// left it, whose staging castles are none under siege.
void Plan_Check(const std::string& when, bool budgets, PlanSeen& seen)
{
    const std::vector<int> castles = Castle_Counts();
    for (const Siro& s : g_Siro) seen.besieged += Clan_Index(s.ownerClan) < CLAN_COUNT && s.kakomi != 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0 || castles[c] == 0) continue;
        const std::string clan = when + ": clan " + std::to_string(c);
        for (int i = 0; i < 7; ++i) {
            const int16_t o = d.mokuhyouJou[i];
            if (!Siro_IsValid(o)) continue;  // free, or closed for the turn
            ++seen.objectives;
            const std::string slot = clan + " slot " + std::to_string(i) + " objective " + std::to_string(o);
            const int owner = Clan_Index(g_Siro[o].ownerClan);
            EXPECT_NE(owner, c) << slot << ": its own castle";
            if (owner < CLAN_COUNT && owner != c) {
                const uint8_t kind = d.gaikou[owner].kind;
                const bool treaty = kind >= KANKEI_FUSEN && kind <= KANKEI_SHUSUJI;
                const bool turned = owner == Clan_Index(d.partnerClan) && d.turnedAgainst == 1;
                // The rule on uprisings aims at the Honganji's castles unless the two are allies.
                const bool uprising = owner == CLAN_HONGANJI && kind != KANKEI_GUNJI;
                EXPECT_TRUE(!treaty || turned || uprising)
                    << slot << ": a castle of clan " << owner << ", with which it holds relation " << int(kind);
            }
            const int16_t st = d.shuuketsuJou[i];
            if (!Siro_IsValid(st)) continue;
            ++seen.staging;
            EXPECT_EQ(Clan_Index(g_Siro[st].ownerClan), c)
                << slot << " staging " << st << ": not its own castle (clan " << Clan_Index(g_Siro[st].ownerClan) << ")";
            // The planning names a staging castle by its route alone; the strategy turn searches
            // again, before it marches, for one under siege: only its plan must name none.
            if (!budgets) {
                EXPECT_EQ(g_Siro[st].kakomi, 0) << slot << " staging " << st << ": besieged";
            }
        }
        if (!budgets || c == CLAN_HONGANJI) continue;
        ++seen.budgets;
        const int left = d.cp > d.cpPlanned ? d.cp - d.cpPlanned : 0;
        const int shares = d.cpShares[0] + d.cpShares[1] + d.cpShares[2] + d.cpShares[3];
        EXPECT_LE(shares, left) << clan << ": shares " << shares << " of CP " << int(d.cp) << " less "
                                << int(d.cpPlanned) << " planned";
        if (d.partnerMode != 1) continue;
        // A clan that keeps no partners plans no partner, no break with one and no attack on
        // one; only the break with its alliance leader names that leader.
        ++seen.keepNone;
        const int partner = Clan_Index(d.partnerClan);
        const int leader = g_SysData.allianceLeader[c];
        EXPECT_TRUE(partner == CLAN_NONE || (partner == leader && leader != c))
            << clan << " keeps no partners, yet its partner clan is " << partner;
        for (int a = 0; a < 6; ++a)
            EXPECT_TRUE(Clan_IsNone(d.plannedActions[a]))
                << clan << " keeps no partners, yet plans action " << a << " toward clan " << Clan_Index(d.plannedActions[a]);
    }
}

// Every march queued by the strategy phase sets out from a castle of its clan that is not
// besieged (the battle phase drops any other unfought).
void Marches_Check(const std::string& when, PlanSeen& seen)
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        for (int s = 0; s < SHUTSUJIN_MARCH_SLOTS; ++s) {
            const Shutsujin& m = g_ShutsujinTable[c].slots[s];
            if (m.state != 1) continue;
            ++seen.marches;
            const std::string march = when + ": clan " + std::to_string(c) + " march " + std::to_string(s) + " from " +
                                      std::to_string(m.originCastle);
            ASSERT_TRUE(Siro_IsValid(m.originCastle)) << march;
            EXPECT_EQ(Clan_Index(g_Siro[m.originCastle].ownerClan), c) << march << ": not its own castle";
            EXPECT_EQ(g_Siro[m.originCastle].kakomi, 0) << march << ": besieged";
        }
    }
}

class PlanModes : public harness::LongGame, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PlanModes, OneTurnPlansSoundly)
{
    const ModeCase mc = GetParam();
    const std::string tag = "scenario " + std::to_string(mc.scenario) + " mode " + std::to_string(mc.mode);
    NewGame(harness::Scenario_TitleY(mc.scenario));
    if (HasFatalFailure()) return;
    // No player: every clan the computer's, the judgement alone seeing a clan of the realm.
    const uint8_t startClan = g_AppState.playerClan;
    g_AppState.playerClan = CLAN_NONE;
    PlanSeen planned, marched;
    bool forced = false, sawPlan = false, sawMarches = false;
    int questions = 0, frames = 0, turns = 0;
    uint8_t last = g_AppState.phase;
    for (; frames < 20000 * (kTurnsBefore + 1) && g_AppState.topMode == TOPMODE_GAME; ++frames) {
        const uint8_t phase = g_AppState.phase;
        if (phase != last && phase == PHASE_KOUSHIN) {
            if (forced) break;
            ++turns;
            if (turns >= kTurnsBefore) {
                if (Besieged_Count() == 0) {
                    ASSERT_GT(SiegeForts_Build(), 0) << tag << ": no two clans border";
                }
                // The mode is only ever raised: the planning of the turn keeps it.
                forced = true;
                if (g_SysData.planMode < mc.mode) g_SysData.planMode = mc.mode;
            }
        }
        if (phase != last && forced) {
            if (phase == PHASE_SEIJI && !sawPlan) {
                // No clan has had its politics turn yet.
                for (const TurnOrderEntry& e : g_TurnOrder.entries) {
                    if (e.clan != CLAN_NONE) {
                        ASSERT_EQ(e.acted, 0) << tag << ": clan " << int(e.clan);
                    }
                }
                sawPlan = true;
                Plan_Check(tag + " after the planning", true, planned);
            }
            if (last == PHASE_SENRYAKU && !sawMarches) {
                sawMarches = true;
                Plan_Check(tag + " after the strategy phase", false, marched);
                Marches_Check(tag + " after the strategy phase", marched);
            }
        }
        last = phase;
        harness::AllComputer_Player_Set(startClan);
        harness::Passive_Player_Act(CLAN_NONE, &questions);
        if (!harness::Driver_Frame()) break;
    }
    g_AppState.playerClan = CLAN_NONE;
    ASSERT_EQ(g_AppState.phase, PHASE_KOUSHIN) << tag << ": the turn did not end in " << frames << " frames; "
                                               << harness::Where();
    ASSERT_TRUE(sawPlan && sawMarches) << tag;
    std::printf("%s: the mode forced after %d turns\n", tag.c_str(), turns);
    EXPECT_EQ(g_SysData.planMode, mc.mode) << tag;
    std::printf("%s: castles besieged %d, objectives %d, staging castles %d, budgets %d, clans keeping no "
                "partners %d; after the strategy phase castles besieged %d, objectives %d, staging castles %d, "
                "marches %d\n",
                tag.c_str(), planned.besieged, planned.objectives, planned.staging, planned.budgets, planned.keepNone,
                marched.besieged, marched.objectives, marched.staging, marched.marches);
    EXPECT_GT(planned.besieged, 0) << tag << ": no clan's castle was besieged";
    EXPECT_GT(planned.objectives, 0) << tag;
    EXPECT_GT(planned.staging, 0) << tag;
    EXPECT_GT(planned.budgets, 0) << tag;
    EXPECT_GT(marched.marches, 0) << tag;
    // In mode 2 every clan of any standing keeps no partners.
    if (mc.mode == 2) {
        EXPECT_GT(planned.keepNone, 0) << tag;
    }
    // The turn leaves the world sound; a planning that finds no objective or staging castle
    // reports it and plays on, as the rules have it.
    const std::vector<std::string> oracle = World_Oracle_Violations();
    EXPECT_EQ(oracle, std::vector<std::string>{}) << tag << "\n" << Joined(oracle);
    const std::vector<std::string> roster = Roster_Violations();
    EXPECT_EQ(roster, std::vector<std::string>{}) << tag << "\n" << Joined(roster);
    std::vector<std::string> reports;
    for (const std::string& r : harness::Driver_Reports_Stop())
        if (!harness::Report_IsPlanningMiss(r)) reports.push_back(r);
    EXPECT_EQ(reports, std::vector<std::string>{}) << tag << "\n" << Joined(reports);
}

INSTANTIATE_TEST_SUITE_P(BothScenarios, PlanModes,
                         ::testing::Values(ModeCase{1, 1}, ModeCase{1, 2}, ModeCase{2, 1}, ModeCase{2, 2}),
                         [](const auto& info) {
                             return "Scenario" + std::to_string(info.param.scenario) + "Mode" +
                                    std::to_string(info.param.mode);
                         });

// ---- ten years ---------------------------------------------------------------------------------

struct Towns {
    int64_t computer = 0, honganji = 0;
};

struct Arms {
    int64_t soldiers = 0, guns = 0, ships = 0, levels = 0, inducements = 0, marches = 0;
};

Arms Arms_Sum()
{
    Arms r;
    const uint8_t player = g_AppState.playerClan;
    for (const Busho& b : g_Busho) {
        if (!Busho_InPlay(b) || Clan_IsNone(b.clan) || Clan_Index(b.clan) == player) continue;
        r.soldiers += b.heishi;
        r.guns += b.teppou;
    }
    for (const Siro& s : g_Siro) {
        if (Clan_IsNone(s.ownerClan) || Clan_Index(s.ownerClan) == player) continue;
        r.ships += s.gunsen + s.atakebune + s.tekkousen;
        r.levels += s.level;
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (c == player) continue;
        for (const NaiouEntry& e : g_Daimyouke[c].naiouYotei) r.inducements += e.busho >= 0;
    }
    return r;
}

Towns Towns_Sum()
{
    Towns t;
    for (const Siro& s : g_Siro) {
        if (Clan_IsNone(s.ownerClan)) continue;
        const uint8_t owner = Clan_Index(s.ownerClan);
        if (owner == CLAN_HONGANJI) t.honganji += s.joukamachi;
        else if (owner != g_AppState.playerClan) t.computer += s.joukamachi;
    }
    return t;
}

class Decade : public harness::LongGame {
protected:
    // The player leads the strongest clan of the start list: a passive clan with less to stand on
    // falls within the decade, and the game ends with it.
    void Run(int32_t titleY, const char* tag)
    {
        NewGame(titleY, harness::StartList_Strongest_Clan);
        if (HasFatalFailure()) return;
        EXPECT_EQ(g_AppState.playerClan, harness::StartList_Strongest_Clan()) << tag;
        if (HasFatalFailure()) return;
        // The passive player gives no commands: the tally holds the computer clans' alone.
        CommandTally_Clear();
        const Towns before = Towns_Sum();
        const uint8_t modeBefore = g_SysData.planMode;
        static harness::WorldSnapshot was, now;
        harness::WorldSnapshot_Take(was);
        harness::WorldChanges year, total;
        onTurn = [&](int played) {
            harness::WorldSnapshot_Take(now);
            harness::WorldChanges_Add(year, was, now);
            was = now;
            if (played % 6 != 0) return;
            const Arms a = Arms_Sum();
            std::printf("%s year %d: clans %d, hands changed %d, treaties made %d broken %d, clans fallen %d, "
                        "Honganji drift %d; computer soldiers %lld guns %lld ships %lld castle levels %lld "
                        "inducements %lld\n",
                        tag, g_SysData.year, harness::Living_Clans(), year.handsChanged, year.treatiesMade,
                        year.treatiesBroken, year.clansFallen, year.honganjiDrift, (long long)a.soldiers,
                        (long long)a.guns, (long long)a.ships, (long long)a.levels, (long long)a.inducements);
            harness::WorldChanges_Sum(total, year);
            year = harness::WorldChanges{};
        };
        Play(60, tag);
        onTurn = nullptr;
        if (HasFatalFailure()) return;
        const Towns after = Towns_Sum();
        const harness::CommandCounts commands = harness::CommandCounts_Take();
        std::printf("%s: planning mode %d -> %d; computer towns %lld -> %lld; Honganji towns %lld -> %lld\n", tag,
                    modeBefore, g_SysData.planMode, (long long)before.computer, (long long)after.computer,
                    (long long)before.honganji, (long long)after.honganji);
        for (int16_t k = 1; k < COMMANDKIND_COUNT; ++k)
            if (commands[k] > 0) std::printf("%s commands %6u  %s\n", tag, commands[k], harness::CommandKind_Name(k).c_str());
        for (int16_t k : harness::CommandKinds_NeverGiven(commands, harness::CommandKinds_Ordinary()))
            std::printf("%s never given: %s\n", tag, harness::CommandKind_Name(k).c_str());
        // Every kind of a few years' ordinary play comes within the decade, but for the requests
        // for reinforcements, which come often in the first scenario and seldom in the second (in
        // a decade of it with the player at the head of its strongest clan, never).
        std::vector<int16_t> kinds = harness::CommandKinds_FewYears();
        std::erase(kinds, int16_t{COMMANDKIND_ENGUN});
        for (int16_t k : harness::CommandKinds_NeverGiven(commands, kinds))
            ADD_FAILURE() << tag << ": no computer clan gave " << harness::CommandKind_Name(k);
        // The planning mode follows the largest clan's yield and never falls.
        EXPECT_GE(g_SysData.planMode, modeBefore) << tag;
        EXPECT_GT(after.computer, before.computer) << tag;
        // The Honganji's towns grow while it stands; computer clans at war with it may take its
        // last castle, and then it has none.
        bool honganjiStands = false;
        for (int s = 0; s < SIRO_COUNT; ++s) honganjiStands |= !Clan_IsNone(g_Siro[s].ownerClan) && Clan_Index(g_Siro[s].ownerClan) == CLAN_HONGANJI;
        if (honganjiStands) {
            EXPECT_GT(after.honganji, before.honganji) << tag;
        }
        CheckSound(tag);
    }
};

TEST_F(Decade, DISABLED_TenYearsOfTheFirstScenario) { Run(260, "decade1"); }
TEST_F(Decade, DISABLED_TenYearsOfTheSecondScenario) { Run(340, "decade2"); }

}  // namespace
