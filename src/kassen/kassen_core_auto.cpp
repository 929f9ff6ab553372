// The field battle between two computer clans, fought to its end within one frame. The
// computer's logic plays side B's arrays; side A's placement and half-turns are played by moving
// side A into side B's arrays (the exchange) with the field turned half round, so that side A
// advances toward the enemy by the same rules. Everything that judges the battle (the turn's
// start, the outcome test, the end) sees the sides as they were set up.
#include <algorithm>
#include <utility>

#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "diag/battle_tally.h"
#include "kassen/kassen_core.h"
#include "shell/app_state.h"
#include "shell/text.h"

namespace {

// The frame function's statics: 255 idle, 1 just run, 0 waiting; and the run-once flag.
uint8_t s_frameState = 255;
uint8_t s_alreadyRun = 0;

uint8_t s_swapParity = 0;      // Kassen_Sides_Swap calls, modulo 2
uint8_t s_exchanged = 0;       // 1 while side A is played through the exchange
uint8_t s_savedDefends = 0;    // playerDefends while exchanged
uint8_t s_handOver = 0;        // 1 once Kassen_Auto_HandOver ended a half-turn

// Loop bound: a battle lasts at most 32 turns of two half-turns of at most 13 units each, each
// order a few steps; anything beyond this bound is a step value the loop does not know.
enum : int { AUTO_STEP_LIMIT = 200000 };

void Exchange_In()
{
    KassenState& k = g_KassenState;
    if (s_exchanged) return;
    Kassen_Sides_Swap();
    Kassen_Field_Mirror();
    s_savedDefends = k.playerDefends;
    k.playerDefends = 1;
    s_exchanged = 1;
}

void Exchange_Out()
{
    KassenState& k = g_KassenState;
    if (!s_exchanged) return;
    Kassen_Field_Mirror();
    Kassen_Sides_Swap();
    k.playerDefends = s_savedDefends;
    s_exchanged = 0;
}

// After a half-turn of the computer's logic: undoes an exchange its end made on its own, takes
// side A back out of the exchange and, when side A's half-turn follows, moves it in again.
void HalfTurn_Settle()
{
    if (s_swapParity != s_exchanged) Kassen_Sides_Swap();
    Exchange_Out();
    if (g_AppState.step == KSUB_SIDE_A) Exchange_In();
}

// Side A's placement through the exchange. The placement stands side A's units on its own rows
// 7..10; the flank decisions use the flank strip of the side in side B's arrays, so they see
// the field turned.
void SideA_Place()
{
    KassenState& k = g_KassenState;
    Kassen_Sides_Swap();
    // The rating reads the exchanged arrays by the battle's own defender flag: it compares the
    // attackers' strength with the defenders'.
    Kassen_Ai_RateA();
    s_savedDefends = k.playerDefends;
    k.playerDefends = 1;
    Kassen_Ai_PlaceAutoA();
    Kassen_Field_Mirror();
    Kassen_Ai_Flank_CheckA();
    Kassen_Field_Mirror();
    k.playerDefends = s_savedDefends;
    Kassen_Sides_Swap();
}

void SideB_Place()
{
    Kassen_Ai_Prepare(0);
    Kassen_Ai_Prepare(1);
    Kassen_Ai_Prepare(3);
}

// The end of the battle: the siege follows a victory of the attacker, anything else is settled.
int Auto_End()
{
    KassenState& k = g_KassenState;
    Exchange_Out();
    if (k.result == KASSENRESULT_A_WON) {
        k.kassenKind = KASSENKIND_SIEGE;
        g_AppState.step = 60;
        return 0;
    }
    if (k.result == KASSENRESULT_NONE) k.result = KASSENRESULT_UNDECIDED;
    BattleTally_Close();
    Kassen_Result_Apply();
    Kassen_Record_Close();
    return 0;
}

}  // namespace

void Kassen_Auto_ExchangeIn()
{
    Exchange_In();
}

void Kassen_Auto_ExchangeOut()
{
    Exchange_Out();
}

uint8_t Kassen_SidesSwap_Parity()
{
    return s_swapParity;
}

void Kassen_SidesSwap_ParityClear()
{
    s_swapParity = 0;
}

uint8_t Kassen_Auto_Exchanged()
{
    return s_exchanged;
}

void Kassen_Auto_Reset()
{
    s_frameState = 255;
    s_alreadyRun = 0;
    s_swapParity = s_exchanged = s_handOver = 0;
}

void Kassen_Sides_Swap()
{
    KassenState& k = g_KassenState;
    s_swapParity ^= 1;
    k.countA = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
    k.countB = std::min<uint8_t>(k.countB, KASSEN_SIDE_UNITS);
    KassenUnit saved[KASSEN_SIDE_UNITS];
    for (uint8_t i = 0; i < k.countB; ++i) {
        saved[i] = k.unitsB[i];
        k.unitsB[i] = KassenUnit{};
    }
    for (uint8_t i = 0; i < k.countA; ++i) k.unitsB[i] = k.unitsA[i];
    for (uint8_t i = 0; i < k.countB; ++i) k.unitsA[i] = saved[i];
    std::swap(k.countA, k.countB);
    std::swap(k.splitUnitA, k.splitUnitB);
    std::swap(k.splitFromA, k.splitFromB);
    std::swap(k.commanderA, k.commanderB);
    std::swap(k.strategistA, k.strategistB);
    std::swap(k.clanAtk, k.clanDef);
    std::swap(k.groupAtk, k.groupDef);
    std::swap(k.castleTarget, k.castleTargetB);
    std::swap(k.castleOrigin, k.castleOriginB);
    std::swap(k.commanderBushoA, k.commanderBushoB);
    std::swap(k.strategistBushoA, k.strategistBushoB);
}

void Kassen_Field_Mirror()
{
    KassenState& k = g_KassenState;
    const int last = std::min<int>(k.width + 4, 8);
    for (uint8_t side = 0; side < 2; ++side) {
        KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
        const uint8_t n = std::min<uint8_t>(side == 0 ? k.countA : k.countB, KASSEN_SIDE_UNITS);
        for (uint8_t i = 0; i < n; ++i) {
            KassenUnit& u = units[i];
            if (u.row <= 10) u.row = static_cast<uint8_t>(10 - u.row);
            if (u.col <= last) u.col = static_cast<uint8_t>(last - u.col);
        }
    }
    for (int r = 0; r <= 5; ++r) {
        for (int c = 0; c <= last; ++c) {
            if (r == 5 && c >= last - c) break;
            std::swap(k.height[r][c], k.height[10 - r][last - c]);
        }
    }
}

void Kassen_Auto_HandOver(uint8_t sideAFirst, uint8_t side)
{
    AppState& a = g_AppState;
    s_handOver = 1;
    if (side == 0) {
        if (sideAFirst == 1) {
            a.step = a.battleTurn = KSUB_SIDE_B;
            a.subStep = KTURN_AI_RATE;
        } else {
            a.step = KSUB_SUNSET;
        }
    } else if (sideAFirst == 1) {
        a.step = KSUB_SUNSET;
    } else {
        a.step = a.battleTurn = KSUB_SIDE_A;
        a.subStep = KTURN_AI_RATE;
    }
}

void Kassen_Auto_ActionEnd()
{
    AppState& a = g_AppState;
    a.step = a.battleTurn;
    if (a.battleTurn != KSUB_END) Kassen_Outcome_Check();
}

int Kassen_Auto_Run()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    s_swapParity = s_exchanged = s_handOver = 0;
    for (int guard = 0; guard < AUTO_STEP_LIMIT; ++guard) {
        switch (a.step) {
        case KSUB_ARMIES:
            Kassen_Armies_BuildAuto(static_cast<uint8_t>(a.battleIndex & 0xFF));
            Kassen_Field_Setup();
            Kassen_View_Setup();
            a.step = KSUB_OPENING;
            break;
        case KSUB_OPENING:
            if (k.sideAFirst == 1) {
                SideB_Place();
                SideA_Place();
            } else {
                SideA_Place();
                SideB_Place();
            }
            a.step = KSUB_TURN;
            break;
        case KSUB_TURN:
            Kassen_Turn_Advance();
            a.step = KSUB_WEATHER;
            break;
        case KSUB_WEATHER:
            if (Kassen_Weather_RollAuto() || a.step == KSUB_WEATHER) {
                if (a.step == KSUB_WEATHER) a.step = KSUB_STRENGTH;
            }
            break;
        case KSUB_STRENGTH:
            Kassen_TurnStrength_Update();
            a.step = KSUB_INITIATIVE;
            break;
        case KSUB_INITIATIVE:
            Kassen_Initiative_Roll();
            a.step = a.battleTurn = k.sideAFirst == 1 ? KSUB_SIDE_A : KSUB_SIDE_B;
            a.subStep = KTURN_AI_RATE;
            if (a.step == KSUB_SIDE_A) Exchange_In();
            break;
        case KSUB_SIDE_A:
        case KSUB_SIDE_B: {
            const uint8_t before = a.step;
            s_handOver = 0;
            Kassen_Ai_TurnAuto();
            if (s_handOver) HalfTurn_Settle();
            else if (a.step == before && a.subStep == KTURN_AI_RATE) {
                // The half-turn made no progress: end it as the hand-over would.
                Kassen_Auto_HandOver(k.sideAFirst, before == KSUB_SIDE_A ? 0 : 1);
                HalfTurn_Settle();
            }
            break;
        }
        case KSUB_ACTION:
            Kassen_Action_Instant(k.actor, k.target, s_exchanged ? 1 : (a.battleTurn == KSUB_SIDE_A ? 0 : 1));
            if (a.step == KSUB_ACTION) a.step = a.battleTurn;
            break;
        case KSUB_MESSAGE:
            if (s_exchanged) {
                Exchange_Out();
                Kassen_Auto_ActionEnd();
                if (a.step == KSUB_SIDE_A) Exchange_In();
            } else {
                Kassen_Auto_ActionEnd();
            }
            break;
        case KSUB_SUNSET:
            Exchange_Out();
            Kassen_Sunset_Check();
            break;
        case KSUB_END:
            return Auto_End();
        default:
            // A step the battle does not know ends it undecided.
            k.result = KASSENRESULT_UNDECIDED;
            return Auto_End();
        }
    }
    k.result = KASSENRESULT_UNDECIDED;
    return Auto_End();
}

void Kassen_Auto_Frame()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    if (s_frameState == 255) {
        s_frameState = 1;
        if (s_alreadyRun == 0) {
            Kassen_Auto_Run();
            s_alreadyRun = 1;
        }
        if (k.kassenKind != KASSENKIND_FIELD) {
            s_frameState = 255;
            s_alreadyRun = 0;
            return;
        }
    }
    if (s_frameState != 255 && !Clan_IsPlayer(a.actingClan)) {
        s_frameState = static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(s_frameState), 2000));
        if (s_frameState != 0) {
            s_frameState = 255;
            if (s_alreadyRun != 1) Kassen_Auto_Run();
            s_alreadyRun = 0;
            k.computerOnly = 0;
            k.playerBattle = 0;
            a.phase = a.battleSource == 2 ? PHASE_KASSEN_MARCHES : PHASE_KASSEN_GROUPS;
        }
    }
}
