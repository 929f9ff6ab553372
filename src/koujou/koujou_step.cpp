// The step machine of a siege with the player: set-up, turn limit, turn begin, the command of
// the turn, the next step after a turn, the surrender tests before the siege and the answers
// to the relief question and the defenders' offer.
#include <cstring>

#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "gunbi/gunbi.h"
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// Turns the commander and strategist unit indices into general numbers, with -1 when an index is
// past the side's count. Koujou_Setup calls it after Kassen_Commander_Pick so the indices are
// current.
void Unit_Generals()
{
    KassenState& ks = g_KassenState;
    auto busho = [](uint8_t side, uint8_t index) -> int16_t {
        return index < Koujou_Count(side) ? Koujou_Units(side)[index].busho : int16_t(-1);
    };
    ks.commanderBushoA = busho(KSIDE_A, ks.commanderA);
    ks.commanderBushoB = busho(KSIDE_B, ks.commanderB);
    ks.strategistBushoA = busho(KSIDE_A, ks.strategistA);
    ks.strategistBushoB = busho(KSIDE_B, ks.strategistB);
}

// Releases both answer buttons before a question is shown, so a press left from an earlier dialog
// is not drawn.
void Ask()
{
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

// Sum of the side's unit strengths; the two surrender tests compare these sums.
uint32_t Strength(uint8_t side)
{
    uint32_t s = 0;
    for (int i = 0; i < Koujou_Count(side); ++i) s += Koujou_Units(side)[i].strength;
    return s;
}

} // namespace

void Koujou_Scene_Request(uint8_t code)
{
    g_SceneRequest.code = code;
    g_SceneRequest.pending = 1;
}

// Hides all five command buttons and zeroes the first 128 bytes of CommandWork.marks.
void Koujou_Buttons_Clear()
{
    for (int i = 0; i < 5; ++i) g_CommandMenu.itemState[i] = 0;
    std::memset(g_CommandWork.marks, 0, 128);
}

void Koujou_Setup()
{
    KassenState& ks = g_KassenState;
    Koujou_Buttons_Clear();
    // A surrender taken in an earlier siege must not colour this one's outcome.
    g_CommandWork.surrenderAccepted = 0;
    const Siro* s = Koujou_Siro(ks.castle);
    // A castle owned by the attacking clan with kakomi above 0 makes this a fort siege. A fort
    // siege skips the defenders' list built below and the surrender test.
    if (ks.clanAtk != CLAN_NONE && s && uint8_t(s->ownerClan) == ks.clanAtk && s->kakomi > 0) ks.fortTarget = 1;
    // Armies are built only outside a relief battle, and only while side A's first unit has no
    // starting soldiers. The split units then start at 255.
    if (ks.relief != 1 && ks.unitsA[0].soldiersStart == 0) {
        // A defending player's armies come from the low byte of battleIndex; an attacking player's
        // come from armySlot.
        Kassen_Armies_Build(ks.playerDefends == 1 ? uint8_t(g_AppState.battleIndex & 0xFF) : g_AppState.armySlot);
        ks.splitUnitA = ks.splitUnitB = 255;
    }
    if (ks.fortTarget != 1) Roujou_List_Build(ks.playerDefends == 1 ? 1 : 0);
    Koujou_Garrison_Prepare();
    // The turn limit reads the generals of both sides, so it comes after the garrison is prepared.
    Koujou_TurnLimit_Set();
    Koujou_AssaultOrdered() = 0;
    Kassen_Commander_Pick(KSIDE_A);
    Kassen_Commander_Pick(KSIDE_B);
    Unit_Generals();
    // The siege starts at a turn when the player's clan defends or the target is a fort; otherwise
    // it first tests surrender. A haijou castle below can override this.
    g_AppState.step = ks.clanDef == g_AppState.playerClan || ks.fortTarget == 1 ? KOUJOUSTEP_TURN : KOUJOUSTEP_SURRENDER;
    if (s && s->haijou == 1) {
        if (ks.playerDefends == 0) {
            // Attacking: relief chosen by the defending clan opens the question. Otherwise a siege
            // already decided closes with the end choices on listSide 16.
            if (Koujou_Relief_Decide(ks.clanDef) == 1) {
                g_AppState.step = KOUJOUSTEP_RELIEF;
                Ask();
            } else if (Koujou_End_Check(ks.playerDefends) == 1) {
                g_AppState.step = KOUJOUSTEP_CLOSE;
                g_ListWidget.listSide = 16;
                ks.relief = 0;
                g_AppState.subStep = KOUJOUEND_CHOICE;
            }
        } else {
            // Defending: the relief question opens only when the gozume list has generals and the
            // attack total is nonzero.
            Koujou_Gozume_List(1);
            if (g_CommandWork.bushoCountA != 0 && Koujou_AttackTotal() != 0) {
                g_AppState.step = KOUJOUSTEP_RELIEF;
                Ask();
            } else if (Koujou_End_Check(ks.playerDefends) == 1) {
                g_AppState.step = KOUJOUSTEP_CLOSE;
            }
        }
    }
}

int16_t Koujou_Chibo_Best(uint8_t sideA)
{
    uint8_t side = sideA ? KSIDE_A : KSIDE_B;
    uint8_t best = 255;  // starts from -1 as a byte
    bool any = false;
    // Skips the garrison unit. Generals of 70 and 85 give 85; a side holding only the garrison
    // gives -1.
    for (int i = 0; i < Koujou_Count(side); ++i) {
        int16_t g = Koujou_Units(side)[i].busho;
        if (g == KASSEN_GARRISON_BUSHO) continue;
        uint8_t v = Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, g);
        if (!any || v > best) best = v;
        any = true;
    }
    return any ? int16_t(best) : int16_t(-1);
}

void Koujou_TurnLimit_Set()
{
    KassenState& ks = g_KassenState;
    ks.turn = 0;
    int32_t r = Rand_Mod(51);
    uint8_t attA = ks.playerDefends ? 0 : 1;
    int32_t att = Koujou_Chibo_Best(attA);
    int32_t def = Koujou_Chibo_Best(uint8_t(!attA));
    // With the attacker's best 80, the defender's best 60 and r 25: (160 - 60) * 100 / 5000 + 3 =
    // 5 turns. The result is then held to 3..8.
    int32_t v = (2 * att - def) * (r + 75) / 5000 + 3;
    int8_t kept = int8_t(v);
    if (kept > 8) kept = 8;
    if (kept < 3) kept = 3;
    ks.lastTurn = uint8_t(kept);
}

void Koujou_Turn_Begin()
{
    KassenState& ks = g_KassenState;
    ++ks.turn;
    // The last turn shows the banner step instead of the command step.
    g_AppState.step = ks.turn == ks.lastTurn ? KOUJOUSTEP_LASTTURN : KOUJOUSTEP_COMMAND;
    // Clearing the command each turn makes Koujou_Command_Await wait for a new choice.
    ks.koujouCommand = KOUJOUCMD_NONE;
    Koujou_Commands_Enable();
}

void Koujou_Command_Await()
{
    KassenState& ks = g_KassenState;
    if (ks.playerDefends == 1) {
        // When the player defends, the other side chooses here. An assault also zeroes both target
        // choices, and the step moves on only once a command is set.
        Koujou_Cpu_CommandChoose();
        if (ks.koujouCommand == KOUJOUCMD_ASSAULT) g_CommandWork.targetChoice = g_CommandWork.targetChoiceB = 0;
        if (ks.koujouCommand != KOUJOUCMD_NONE) g_AppState.step = KOUJOUSTEP_EXEC;
        return;
    }
    // An attacking player's command is set by the mouse; until then this step keeps waiting.
    if (ks.koujouCommand == KOUJOUCMD_NONE) return;
    // Commands from assault to keiryaku play effect number 12 plus the command.
    if (ks.koujouCommand >= KOUJOUCMD_ASSAULT && ks.koujouCommand <= KOUJOUCMD_KEIRYAKU)
        Effect_Play(1, uint8_t(12 + ks.koujouCommand));
    g_AppState.step = KOUJOUSTEP_EXEC;
}

void Koujou_Turn_Next()
{
    KassenState& ks = g_KassenState;
    AppState& app = g_AppState;
    const uint8_t pd = ks.playerDefends;
    bool offer = false;
    // Only an attacking player against a non-fort castle can get an offer. An unowned target needs
    // only the end check; an owned one needs the clan surrender test or the end check.
    if (pd == 0 && ks.fortTarget == 0) {
        const Siro* s = Koujou_Siro(ks.castleTargetB);
        if (s && Clan_IsNone(s->ownerClan))
            offer = Koujou_End_Check(pd) == 1;
        else
            offer = Koujou_ClanSurrender_Test(0) == 1 || Koujou_End_Check(pd) == 1;
        app.step = offer ? KOUJOUSTEP_OFFER : KOUJOUSTEP_TURN;
    }
    bool reliefChecked = false;
    // On turn 2, when no offer is open and there is no uprising, relief is considered this once.
    if (ks.turn == 2 && app.step != KOUJOUSTEP_OFFER && ks.uprising == 0) {
        reliefChecked = true;
        if (pd == 0 && ks.fortTarget == 0) {
            if (Koujou_Relief_Decide(ks.clanDef) == 1) {
                app.step = KOUJOUSTEP_RELIEF;
                Ask();
            } else {
                app.step = KOUJOUSTEP_TURN;
            }
        } else {
            app.step = Koujou_End_Check(pd) == 1 ? KOUJOUSTEP_CLOSE : KOUJOUSTEP_TURN;
            if (app.step == KOUJOUSTEP_TURN && ks.fortTarget == 0) {
                Koujou_Gozume_List(pd);
                if (g_CommandWork.bushoCountA != 0 && Koujou_AttackTotal() != 0) {
                    app.step = KOUJOUSTEP_RELIEF;
                    Ask();
                }
            }
        }
    }
    if (!reliefChecked) {
        // An offer that holds stays open unless the siege ended without a capture: an
        // offer never hands over a castle the attack failed to take.
        uint8_t before = app.step;
        // On other turns the end check picks a close or a new turn. An open offer is kept unless
        // the siege ended with KOUJOUEND_HELD.
        int ended = Koujou_End_Check(pd);
        if (app.step != KOUJOUSTEP_RELIEF) {
            if (before != KOUJOUSTEP_OFFER)
                app.step = ended ? KOUJOUSTEP_CLOSE : KOUJOUSTEP_TURN;
            else if (ended && app.subStep == KOUJOUEND_HELD)
                app.step = KOUJOUSTEP_CLOSE;
            else
                app.step = KOUJOUSTEP_OFFER;
        }
    }
    // Retreat overrides all of the above and closes with KOUJOUEND_HELD.
    if (ks.koujouCommand == KOUJOUCMD_RETREAT) {
        app.step = KOUJOUSTEP_CLOSE;
        app.subStep = KOUJOUEND_HELD;
    }
    // A relief question with an empty gozume list or a zero attack total falls back to a new turn.
    if (app.step == KOUJOUSTEP_RELIEF && (g_CommandWork.bushoCountA == 0 || Koujou_AttackTotal() == 0))
        app.step = KOUJOUSTEP_TURN;
}

void Koujou_Surrender_Check()
{
    KassenState& ks = g_KassenState;
    const uint8_t pd = ks.playerDefends;
    const Siro* s = Koujou_Siro(ks.castle);
    // Unowned castle: the offer opens only when the defending group's home is this castle and both
    // tests pass. Owned castle: a failed clan test starts the turn; otherwise the offer test
    // decides.
    if (s && Clan_IsNone(s->ownerClan)) {
        if (Group_IsValid(ks.groupDef) && g_BushoGroup[ks.groupDef].homeCastle == ks.castle &&
            Koujou_GroupSurrender_Test(pd) == 1 && Koujou_Offer_Test(pd) == 1) {
            g_AppState.step = KOUJOUSTEP_OFFER;
            Ask();
        }
    } else if (Koujou_ClanSurrender_Test(pd) == 0) {
        g_AppState.step = KOUJOUSTEP_TURN;
    } else if (Koujou_Offer_Test(pd) == 1) {
        g_AppState.step = KOUJOUSTEP_OFFER;
        Ask();
    }
    // Any path that did not open an offer starts the first turn.
    if (g_AppState.step != KOUJOUSTEP_OFFER) g_AppState.step = KOUJOUSTEP_TURN;
}

// A strength ratio as a byte, full above 255.
static uint32_t Ratio_Byte(uint64_t ratio)
{
    return ratio > 255 ? 255u : uint32_t(ratio);
}

int Koujou_GroupSurrender_Test(uint8_t playerDefends)
{
    KassenState& ks = g_KassenState;
    if (playerDefends != 0) return 0;
    int16_t cmd = ks.commanderBushoB;
    // A side held by its garrison alone has no general and so no group.
    int16_t group = Busho_IsValid(cmd) ? g_Busho[cmd].group : -1;
    const Siro* s = Koujou_Siro(ks.castleTarget);
    // The group must be valid and have the target castle as its home.
    if (!Group_IsValid(group) || !s || g_BushoGroup[group].homeCastle != s->number) return 0;
    uint32_t a = Strength(KSIDE_A), b = Strength(KSIDE_B);
    // The ratio is held in a byte: anything above it counts as full, so an overwhelming
    // army never scores as a weak one; defenders without strength count as full too.
    uint32_t q = b == 0 ? 255 : Ratio_Byte(uint64_t(a) * 10 / b);
    for (int i = 0; i < ks.countB; ++i)
        if (uint32_t(Rand_Mod(100)) + 30 < q) return 1;
    return 0;
}

int Daimyouke_Meishu_None(uint8_t clan)
{
    // An out-of-range clan gives 0. Otherwise the result is 1 only when no other clan's gaikou
    // entry has kind 4.
    if (clan >= CLAN_COUNT) return 0;
    for (int i = 0; i < CLAN_COUNT; ++i)
        if (i != clan && g_Daimyouke[clan].gaikou[i].kind == 4) return 0;
    return 1;
}

int Koujou_ClanSurrender_Test(uint8_t playerDefends)
{
    KassenState& ks = g_KassenState;
    // Only an attacking player's target can surrender as a clan, and only when
    // Daimyouke_Meishu_None passes for the attacking clan.
    if (playerDefends != 0 || Daimyouke_Meishu_None(ks.clanAtk) == 0) return 0;
    uint8_t clanB = Koujou_Busho_Clan(ks.commanderBushoB);
    const Siro* s = Koujou_Siro(ks.castleTarget);
    // The defending commander's clan must have its honjou at the target castle.
    if (clanB >= CLAN_COUNT || !s || g_Daimyouke[clanB].honjou != s->number) return 0;
    uint32_t a = Strength(KSIDE_A), b = Strength(KSIDE_B);
    // The +1 prevents a division by zero. With a at 12000 and b at 1999, q1 is 60, so the test
    // continues only on a roll under 10.
    uint32_t q1 = Ratio_Byte(uint64_t(a) * 10 / (uint64_t(b) + 1));
    if (uint32_t(Rand_Mod(100)) + 50 >= q1) return 0;
    uint32_t g = Daimyouke_Power_Sum(ks.clanAtk);
    uint32_t h = Daimyouke_Power_Sum(ks.clanDef);
    // Power ratio times 20: with g 300 and h 100, q2 is 6000 / 101 = 59, and a roll under 9 fails
    // the test here.
    uint32_t q2 = Ratio_Byte(uint64_t(g) * 20 / (uint64_t(h) + 1));
    if (uint32_t(Rand_Mod(100)) + 50 < q2) return 0;
    return uint64_t(g) >= 2 * uint64_t(h) ? 1 : 0;
}

void Koujou_OfferRefusal_Apply()
{
    g_AppState.step = KOUJOUSTEP_CLOSE;
    // After a refused offer the siege closes. If battleSource is 2 and the final assault returns
    // 0, the end choices follow with list B emptied.
    if (g_AppState.battleSource == 2 && Koujou_FinalAssault_Run(g_KassenState.playerDefends) == 0) {
        g_AppState.subStep = KOUJOUEND_CHOICE;
        g_CommandWork.bushoCountB = 0;
    }
}

void Koujou_Step_Run()
{
    // Runs the current step's logic, then draws the frame, which runs the timed steps last. A step
    // changed here is therefore drawn on the same frame.
    switch (g_AppState.step) {
    case KOUJOUSTEP_SETUP: Koujou_Setup(); break;
    case KOUJOUSTEP_TURN: Koujou_Turn_Begin(); break;
    case KOUJOUSTEP_COMMAND:
        if (g_SceneRequest.pending != 1) Koujou_Command_Await();
        break;
    case KOUJOUSTEP_NEXT: Koujou_Turn_Next(); break;
    case KOUJOUSTEP_CLOSE: Koujou_Close_Step(); break;
    case KOUJOUSTEP_SURRENDER: Koujou_Surrender_Check(); break;
    case KOUJOUSTEP_REFUSED: Koujou_OfferRefusal_Apply(); break;
    default: break;
    }
    Koujou_Screen_Frame();
}

void Koujou_Relief_Answer(int yes)
{
    KassenState& ks = g_KassenState;
    if (g_AppState.step != KOUJOUSTEP_RELIEF) return;
    if (ks.playerDefends == 0) {
        if (yes) {
            // Accepting as attacker starts the gozume. Declining sets the retreat command, so the
            // next-turn step closes with KOUJOUEND_HELD.
            Koujou_Gozume_Start(0);
        } else {
            ks.koujouCommand = KOUJOUCMD_RETREAT;
            g_AppState.step = KOUJOUSTEP_NEXT;
        }
        return;
    }
    // Accepting as defender requests the intercept scene with its list at the top.
    if (yes) {
        g_CommandWork.bushoTop = 0;
        Koujou_Scene_Request(SCENE_INTERCEPT);
        return;
    }
    const Siro* s = Koujou_Siro(ks.castle);
    if (s && s->haijou == 1) {
        g_AppState.step = KOUJOUSTEP_CLOSE;
        g_AppState.subStep = KOUJOUEND_CHOICE;
        g_ListWidget.listSide = 16;
        ks.relief = 0;
    } else if (ks.koujouCommand == KOUJOUCMD_TSUKEJIRO) {
        g_AppState.step = KOUJOUSTEP_CLOSE;
        g_AppState.subStep = KOUJOUEND_HELD;
    } else {
        g_AppState.step = KOUJOUSTEP_TURN;
        g_CommandWork.surrenderAccepted = 0;
    }
}

void Koujou_Offer_Answer(int yes)
{
    KassenState& ks = g_KassenState;
    if (g_AppState.step != KOUJOUSTEP_OFFER) return;
    // A turn 0 offer comes from the surrender check before the siege. Refusing it simply starts
    // the first turn.
    if (ks.turn == 0) {
        if (yes) {
            // The terms end the battle: a field battle fought before the castle hands its losses
            // back and its generals grow here, once, before the submission or surrender sets the
            // new ties (the close that follows applies nothing more).
            Kassen_Result_Apply();
            if (Koujou_Busho_Clan(ks.commanderBushoB) == CLAN_NONE)
                Koujou_GroupSurrender_Apply(ks.playerDefends);
            else
                Koujou_ClanSubmit_Apply(ks.playerDefends);
            g_AppState.step = KOUJOUSTEP_CLOSE;
            g_AppState.subStep = KOUJOUEND_NONE;
            g_CommandWork.surrenderAccepted = 1;
        } else {
            g_AppState.step = KOUJOUSTEP_TURN;
        }
        return;
    }
    // A later offer accepted closes with the end choices and an empty list B. A refusal goes
    // through Koujou_OfferRefusal_Apply.
    if (yes) {
        g_AppState.step = KOUJOUSTEP_CLOSE;
        g_AppState.subStep = KOUJOUEND_CHOICE;
        g_CommandWork.bushoCountB = 0;
    } else {
        g_AppState.step = KOUJOUSTEP_REFUSED;
    }
}
