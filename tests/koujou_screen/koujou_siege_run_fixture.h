// The whole-siege runs' fixture: a new game of scenario 1, a march of the player's generals
// queued on a castle (or a battle entry planted on his own) and the siege played on the real
// screens through the mouse, question by question; the field battles a siege leads to are
// worked with the battle screen's gestures. Screenshots go to the test output folder
// (koujou_screen/).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aftermath/settle.h"
#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/draw_record.h"
#include "harness/driver.h"
#include "harness/screen_test.h"
#include "kassen/kassen.h"
#include "kassen_screen/kassen_run_fixture.h"
#include "koujou/koujou.h"
#include "koujou/koujou_screen.h"
#include "platform/headless.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/frame.h"
#include "shell/scene.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/roster_invariants.h"
#include "turn/hantei.h"

inline int CastlesOf(int8_t clan)
{
    int n = 0;
    for (const Siro& s : g_Siro) n += s.ownerClan == clan;
    return n;
}

// What the player does at each of the siege's questions.
struct Play {
    uint8_t command = 2;        // the command clicked at every command turn (1 強襲 .. 5 退却)
    uint8_t retreatTurn = 255;  // from this turn on 退却 is clicked instead
    bool hire = true;           // the first row of the hire list is taken
    bool impulse = true;        // a castle is chosen for the second impulse (else none is)
    // Answers the relief question yes and plays on until the siege screen is back; none: no.
    std::function<void()> relief;
};

// What the run saw.
struct Seen {
    std::set<int> steps;
    std::set<int> commands;            // the attacker's commands carried out (player defending)
    std::vector<uint32_t> fateTimes;   // clock when each fate row first showed
    std::vector<int16_t> fateRows;
    std::vector<std::pair<int16_t, int>> fates;  // each general of the fallen castle and his fate
    std::vector<int16_t> hireable;
    int commandTurns = 0;
    int offersRefused = 0;
    int reliefDeclined = 0;
    int reliefAccepted = 0;
    uint8_t endCode = 0;
    uint8_t outcome = 0;               // the outcome line's code
    std::vector<DrawnText> outcomeScreen;  // the texts of the outcome report
    std::vector<int16_t> reportA, reportB;  // the sides' generals at the outcome report
    int32_t defendersAtOffer = -1;     // side B's soldiers when the last offer came
    int16_t hired = -1;
    std::vector<int16_t> stationed;    // generals left at the taken castle
    std::vector<int16_t> impulse;      // generals sent on the second impulse
    int16_t impulseTarget = -1;
    int32_t fundsBeforeImpulse = -1;
    int32_t fundsAtCastleList = -1;
};

class SiegeRun : public KassenOnScreen {
protected:
    void SetUp() override
    {
        Blocks_Reset();
        Open("koujou_run", "koujou_screen");
    }
    void TearDown() override
    {
        g_FrameCalls = kFrameCallsGame;
        KassenOnScreen::TearDown();
        Blocks_Reset();
    }
    // The battle blocks are not part of a saved game: a new game begins with them as the program
    // starts, whatever an earlier test of this program left there.
    static void Blocks_Reset()
    {
        g_KassenState = KassenState{};
        std::memset(&g_CommandWork, 0, sizeof g_CommandWork);
        std::memset(&g_ListWidget, 0, sizeof g_ListWidget);
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        Koujou_Wait() = 255;
    }

    // Of the player's neighbours, the castle (not a main castle) with the most generals
    // stationed, of a clan that holds another castle to withdraw to (and that `targetFilter`
    // accepts, when set).
    void Target_Neighbour()
    {
        player = g_AppState.playerClan;
        int best = 0;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            if (static_cast<uint8_t>(g_Siro[c].ownerClan) != player) continue;
            for (const SiroLink& l : g_Siro[c].michi) {
                const int16_t n = l.neighbour;
                if (n < 0 || n >= SIRO_COUNT) continue;
                const int8_t other = g_Siro[n].ownerClan;
                if (other < 0 || other >= CLAN_COUNT || static_cast<uint8_t>(other) == player) continue;
                if (CastlesOf(other) < 2 || !Busho_IsValid(g_Siro[n].lord)) continue;
                if (targetFilter && !targetFilter(n, other)) continue;
                if (Busho_Castle_Get(g_Daimyouke[other].toushu) == n) continue;
                const int inside = Inside(n, other);
                if (inside <= best) continue;
                best = inside;
                target = n;
                origin = c;
                defender = static_cast<uint8_t>(other);
            }
        }
        ASSERT_GE(target, 0) << "no neighbouring castle of a clan with two castles";
    }
    // The only castle of a small clan, its main castle with its head and most generals inside;
    // the march leaves from the player's main castle.
    void Target_OnlyCastle()
    {
        player = g_AppState.playerClan;
        int best = 1;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            const Daimyouke& d = g_Daimyouke[c];
            if (c == player || d.gone != 0 || !Busho_IsValid(d.toushu) || !Siro_IsValid(d.honjou)) continue;
            if (CastlesOf(int8_t(c)) != 1 || g_Siro[d.honjou].ownerClan != int8_t(c)) continue;
            const int inside = Inside(d.honjou, int8_t(c));
            if (inside <= best) continue;
            best = inside;
            target = d.honjou;
            defender = uint8_t(c);
        }
        ASSERT_GE(target, 0) << "no clan with one castle and two generals in it";
        origin = g_Daimyouke[player].honjou;
    }
    static int Inside(int16_t castle, int8_t clan)
    {
        int n = 0;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            n += g.clan == clan && g.appeared == 1 && g.dead == 0 && g.unplaced == 0 && Busho_Castle_Get(b) == castle;
        }
        return n;
    }

    // Up to five of the player's generals march on the target with far more than twice its
    // defenders' strength.
    void March()
    {
        // The march records as the turn leaves them on entering the strategy phase.
        Shutsujin_Tables_Clear();
        Shutsujin& s = g_ShutsujinTable[player].slots[0];
        s = Shutsujin{};
        s.state = 1;
        s.targetCastle = target;
        s.originCastle = origin;
        for (int16_t b = 0; b < BUSHO_COUNT && s.count < 5; ++b) {
            Busho& g = g_Busho[b];
            if (static_cast<uint8_t>(g.clan) != player || g.appeared != 1 || g.dead != 0 || g.unplaced != 0) continue;
            if (g.yorioya != -1) continue;
            g.heishi = 8000;
            g.marchStrength = 8000;  // as the march command records it
            g.troopQuality = 100;
            s.generals[s.count++] = b;
        }
        ASSERT_GE(s.count, 3);
        marchers.assign(s.generals, s.generals + s.count);
        g_Daimyouke[player].shikin = 200000;
        g_AppState.phase = PHASE_KASSEN_MARCHES;
        g_AppState.step = 103;
        g_AppState.subStep = 0;
        g_AppState.actingClan = player;
        g_AppState.battleSource = 2;
        g_KassenState.playerBattle = 0;
        g_SceneRequest.pending = 0;
    }

    // Runs the march phase into the siege screen; true when the defenders hold their castle.
    bool ToSiege()
    {
        if (!RunUntil([] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; }, 600)) return false;
        return g_KassenState.kassenKind == KASSENKIND_SIEGE;
    }

    // A new game at the player's politics, the target chosen (a small clan's only castle, else a
    // neighbour), the march queued and the siege screen entered with the defenders holding their
    // castle; `name` prefixes the screenshots.
    void Begin(bool onlyCastle, const char* name)
    {
        NewGame_Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(PlayerPolitics, 20000));
        if (onlyCastle) Target_OnlyCastle();
        else Target_Neighbour();
        if (HasFatalFailure()) return;
        tag = name;
        March();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ToSiege()) << "phase " << int(g_AppState.phase) << " kind " << int(g_KassenState.kassenKind);
    }

    static void Press(int16_t x, int16_t y)
    {
        Mouse(PLAT_EV_MOUSE_MOVE, x, y);
        Mouse(PLAT_EV_LBUTTON_DOWN, x, y);
        harness::Driver_Frames(1);
        Mouse(PLAT_EV_LBUTTON_UP, x, y);
        harness::Driver_Frames(1);
    }
    static int16_t Row(int r) { return static_cast<int16_t>(136 + 19 * r + 5); }

    // Plays the siege to its end on the map; `before` runs ahead of each command turn.
    Seen Siege(const Play& play, const std::function<void()>& before = {})
    {
        Seen seen;
        KassenState& k = g_KassenState;
        CommandWork& w = g_CommandWork;
        int16_t lastFate = -1;
        for (int frames = 0; frames < 8000; ++frames) {
            const AppState& a = g_AppState;
            if (a.phase != PHASE_KOUJOU && a.phase != PHASE_BATTLE) break;
            if (g_SceneRequest.pending) {
                harness::Driver_Frame();
                continue;
            }
            const int step = a.step;
            const bool first = seen.steps.insert(step * 1000 + (step == 85 ? g_ListWidget.listSide : 0)).second;
            switch (step) {
            case KOUJOUSTEP_COMMAND:
                if (k.playerDefends) {
                    // The computer chooses the attacker's command; the player's clicks choose nothing.
                    if (first) {
                        harness::Driver_Frames(1);
                        Shot(tag + "_62_defending");
                    }
                    Press(550, 370);
                    ++seen.commandTurns;
                    continue;
                }
                if (before) before();
                harness::Driver_Frames(1);
                Shot(tag + "_62_command");
                ++seen.commandTurns;
                {
                    const uint8_t c = k.turn >= play.retreatTurn ? 5 : play.command;
                    Press(550, static_cast<int16_t>(370 + 30 * (c - 1)));
                }
                continue;
            case KOUJOUSTEP_EXEC:
                if (k.playerDefends && k.koujouCommand != 0) seen.commands.insert(k.koujouCommand);
                if (first) {
                    harness::Driver_Frames(3);
                    Shot(tag + "_65_report");
                    continue;
                }
                break;
            case KOUJOUSTEP_OFFER:
                harness::Driver_Frame();
                if (first) Shot(tag + "_80_offer");
                ++seen.offersRefused;
                seen.defendersAtOffer = 0;
                for (int i = 0; i < k.countB; ++i) seen.defendersAtOffer += k.unitsB[i].soldiers;
                Press(500, 470);
                continue;
            case KOUJOUSTEP_RELIEF:
                harness::Driver_Frame();
                if (first) Shot(tag + "_70_relief");
                if (play.relief) {
                    ++seen.reliefAccepted;
                    play.relief();
                    continue;
                }
                ++seen.reliefDeclined;
                if (k.playerDefends) Press(560, 560);
                else Press(540, 520);
                continue;
            case KOUJOUSTEP_LASTTURN:
                if (first) Shot(tag + "_71_last_turn");
                break;
            case KOUJOUSTEP_REPORT:
                if (first) {
                    seen.endCode = a.subStep;
                    seen.outcome = g_ListWidget.listSide;
                    harness::Driver_Frame();
                    Shot(tag + "_72_outcome");
                    seen.outcomeScreen = DrawRecord_FrameTexts();
                    for (int i = 0; i < k.countA; ++i) seen.reportA.push_back(k.unitsA[i].busho);
                    for (int i = 0; i < k.countB; ++i) seen.reportB.push_back(k.unitsB[i].busho);
                    continue;
                }
                break;
            case KOUJOUSTEP_FATES:
                if (seen.fateRows.empty()) {
                    for (int i = 0; i < g_ClanLists.bushoUsableCount; ++i)
                        seen.fates.emplace_back(int16_t(g_ClanLists.bushoUsable[i]), int(g_ClanLists.bushoMark[i]));
                    for (int i = 0; i < w.bushoCountA; ++i) seen.hireable.push_back(int16_t(w.bushoListA[i]));
                }
                if (k.fateBusho != lastFate) {
                    lastFate = k.fateBusho;
                    seen.fateRows.push_back(k.fateBusho);
                    seen.fateTimes.push_back(Headless_Clock_Get());
                    harness::Driver_Frame();
                    if (seen.fateRows.size() == 1) Shot(tag + "_74_fate");
                    if (seen.fateRows.size() == 2) Shot(tag + "_74_fate_second");
                    continue;
                }
                break;
            case KOUJOUSTEP_HIRE:
                harness::Driver_Frame();
                Shot(tag + "_87_hire");
                if (play.hire && w.bushoCountA > 0) {
                    seen.hired = int16_t(w.bushoListA[w.bushoTop]);
                    Press(300, Row(0));
                }
                Press(480, 400);
                continue;
            case KOUJOUSTEP_STATION:
                // Every general stays at the taken castle.
                harness::Driver_Frame();
                Shot(tag + "_86_station");
                Press(290, 400);
                for (int i = 0; i < k.countA; ++i) seen.stationed.push_back(k.unitsA[i].busho);
                Press(480, 400);
                continue;
            case KOUJOUSTEP_IMPULSE:
                if (g_ListWidget.listSide == 0) {
                    harness::Driver_Frame();
                    Shot(tag + "_85_generals");
                    // Every general is marked: each stays at the taken castle, and those able to
                    // march on leave on the second impulse.
                    Press(290, 400);
                    for (int i = 0; i < k.countA; ++i) {
                        seen.stationed.push_back(k.unitsA[i].busho);
                        if (w.smallList[i] == 1) seen.impulse.push_back(k.unitsA[i].busho);
                    }
                    seen.fundsBeforeImpulse = g_Daimyouke[player].shikin;
                    Press(480, 400);
                } else {
                    harness::Driver_Frame();
                    Shot(tag + "_85_castles");
                    if (play.impulse) Press(300, Row(0));
                    seen.impulseTarget = w.targetChoice;
                    seen.fundsAtCastleList = g_Daimyouke[player].shikin;
                    Press(480, 400);
                }
                continue;
            default:
                break;
            }
            harness::Driver_Frame();
        }
        return seen;
    }

    // Plays two more whole turns through the real loop, as the aftermath runs do.
    // Plays the game through the real loop until `stop` holds: the player ends each of his
    // command phases with the menu's end item and answers every question and offer.
    bool PlayUntil(const std::function<bool()>& stop, int limit)
    {
        int frames = 0, questions = 0;
        while (!stop() && frames < limit && g_AppState.topMode == TOPMODE_GAME) {
            const uint8_t phase = g_AppState.phase;
            const bool idle = g_SceneRequest.pending == 0;
            if (phase == PHASE_KOUSHIN && idle && g_AppState.subStep >= 6 && g_AppState.subStep <= 9) {
                Press((questions++ % 2 == 0) ? 362 : 442, 323);
            } else if (phase == PHASE_KOUSHIN && idle && g_AppState.subStep == 10) {
                Press(500, 313);
                Press(750, 495);
            } else if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
                Press(350, 320);
            } else if (PlayerCommandPhase()) {
                const uint8_t item = Menu_EndItem_Get(phase);
                Press(static_cast<int16_t>(MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20),
                      static_cast<int16_t>(MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8));
                continue;
            }
            if (!harness::Driver_Frame()) break;
            ++frames;
        }
        return stop();
    }
    // The player's command phase, waiting for his menu.
    static bool PlayerCommandPhase()
    {
        const uint8_t phase = g_AppState.phase;
        return phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == g_AppState.playerClan &&
               g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 &&
               g_CommandMenu.screenOpen == 0;
    }

    // Two more whole turns; the game makes no report on the way and leaves a sound roster.
    void TwoMoreTurns()
    {
        harness::Driver_Reports_Start();
        auto calendar = [] { return g_SysData.year * 6 + g_SysData.turn; };
        const int start = calendar();
        EXPECT_TRUE(PlayUntil([&] { return calendar() >= start + 2; }, 40000)) << "phase " << int(g_AppState.phase);
        EXPECT_EQ(calendar(), start + 2);
        EXPECT_EQ(Joined(harness::Driver_Reports_Stop()), "");
        EXPECT_EQ(Joined(Roster_Violations()), "");
    }

    // An independent group (豪族) holding a castle not under siege, with two to five members in play.
    void Group_Find()
    {
        for (int16_t c = 0; c < SIRO_COUNT && group < 0; ++c) {
            const int16_t g = g_Siro[c].ownerGroup;
            if (g < 0 || g >= GROUP_COUNT || g_Siro[c].kakomi != 0) continue;
            if (g_BushoGroup[g].kind != GROUPKIND_GOUZOKU) continue;
            members.clear();
            for (int16_t b = 0; b < BUSHO_COUNT && members.size() < 5; ++b) {
                const Busho& m = g_Busho[b];
                if (m.group == g && m.appeared == 1 && m.dead == 0 && m.unplaced == 0 && m.yorioya == -1) members.push_back(b);
            }
            if (members.size() < 2) continue;
            group = g;
            groupCastle = c;
        }
        ASSERT_GE(group, 0) << "no independent group with a castle and two members";
    }
    // The turns are played to the group battles' phase, where the group's attack on `target` is
    // planted as the one group entry (nothing in the game records group entries yet), its members
    // leading `soldiers` each.
    void Group_Attack_Plant(uint16_t soldiers)
    {
        ASSERT_TRUE(PlayUntil([] { return g_AppState.phase == PHASE_KASSEN_GROUPS; }, 20000));
        ASSERT_LE(g_AppState.battleSource, 1) << "the group entries are not yet checked";
        entry = g_AppState.battlePassA;
        Shutsujin& s = g_KassenEntryTable[entry].attacker;
        s = Shutsujin{};
        s.state = 1;
        s.targetCastle = target;
        s.originCastle = groupCastle;
        for (int16_t b : members) {
            g_Busho[b].heishi = soldiers;
            g_Busho[b].marchStrength = soldiers;
            s.generals[s.count++] = b;
        }
        g_AppState.battlePassB = 1;
    }
    // The intercept-or-hold dialog answered 籠城 by mouse (it is not asked when no general in
    // the castle may lead an army out): the siege screen opens with the player defending
    // against the group.
    void Castle_Hold()
    {
        auto siege = [] { return g_AppState.phase == PHASE_KOUJOU && g_SceneRequest.pending == 0; };
        ASSERT_TRUE(RunUntil([&] { return (g_AppState.step == 104 && g_AppState.subStep == 1) || siege(); }, 400))
            << "phase " << int(g_AppState.phase) << " step " << int(g_AppState.step);
        if (!siege()) {
            harness::Driver_Frame();
            Shot(tag + "_hold_dialog");
            Click(440, 320);
            ASSERT_TRUE(RunUntil(siege, 600)) << "phase " << int(g_AppState.phase);
        }
        EXPECT_EQ(1, g_KassenState.playerDefends);
        EXPECT_EQ(group, g_KassenState.groupAtk);
    }

    Seen StarveOut(std::vector<int16_t>* inside);
    void ExpectImpulse(const Seen& seen);
    void RetreatFromTheImpulse(int16_t castle);

    uint8_t player = 255, defender = 255;
    int16_t target = -1, origin = -1;
    int32_t yield = 0;
    std::string tag = "run";  // the screenshots' name prefix
    std::vector<int16_t> marchers;
    int16_t group = -1, groupCastle = -1;  // the attacking group and its castle
    std::vector<int16_t> members;          // its members who march
    int entry = -1;                        // the group's battle entry
    std::function<bool(int16_t castle, int8_t clan)> targetFilter;
};
