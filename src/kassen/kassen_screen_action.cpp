// A unit's order carried out: the animated sequence of the battle screen (sound, figure frames,
// the effect part-way through, the bookkeeping after 2000 ms) and the instant variant of the
// automatic battle.
#include "command/command_work.h"
#include "kassen/kassen_screen.h"
#include "shell/app_state.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "tables/game_tables.h"

namespace {

// State of the animated sequence that carries over between frames. seqState is handed to
// Wait_ElapsedPlain on each frame. cellA and cellB hold the cells (col, row) of the side-A and
// side-B units involved, whichever side acts, captured on the first frame.
struct ActionSeq {
    uint8_t seqState = 255;  // 255 idle, 1 first frame, 0 running
    uint8_t cellA[2] = {255, 255};
    uint8_t cellB[2] = {255, 255};
};
// A single sequence is shared by every animated action; Kassen_ActionSeq_Reset puts it back to
// idle.
ActionSeq s_Seq;

KassenUnit* Units(uint8_t side) { return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB; }
uint8_t* Poses(uint8_t side) { return side == 0 ? g_KassenState.poseA : g_KassenState.poseB; }

bool IsAttack(uint8_t c) { return c == KASSENCMD_ATTACK || c == KASSENCMD_CHARGE || c == KASSENCMD_GUNFIRE; }
bool IsMove(uint8_t c) { return c == KASSENCMD_ADVANCE || c == KASSENCMD_RAPID_ADVANCE || c == KASSENCMD_STEP_BACK; }
bool IsOrder(uint8_t c) { return IsAttack(c) || IsMove(c) || c == KASSENCMD_LEAVE; }

// A cell is raised when its height is 4. The bounds test keeps col 9 and above and row 11 and
// above, including the 255 of a unit off the field, from indexing height.
bool Raised(uint8_t col, uint8_t row) { return col < 9 && row < 11 && g_KassenState.height[row][col] == 4; }

// Side A's sight of side B, worked out again after side A moved.
void SightA_Mark()
{
    // The loop stops at KASSEN_SIDE_UNITS even when countA is larger.
    for (uint8_t i = 0; i < g_KassenState.countA && i < KASSEN_SIDE_UNITS; ++i) {
        Kassen_Sight_Mark(g_KassenState.weather, i, 0);
    }
}

// The move's aftermath: the actor's screen position from its new cell, side A's sight.
void Move_After(uint8_t unit, uint8_t side, bool sightOnlyOnField)
{
    KassenUnit& u = Units(side)[unit];
    // col 255 marks a unit off the field, so its screen position is recomputed only while it
    // stands on a cell.
    if (u.col != 255) Kassen_Cell_ScreenPos(unit, g_KassenState.width, u.col, u.row, side == 0 ? 0 : 1);
    // With sightOnlyOnField set, as on the animated path, sight is redone only when the actor's
    // state is 0. The instant path and Kassen_Action_Run redo it for every side-A move.
    if (side == 0 && (!sightOnlyOnField || u.state == 0)) SightA_Mark();
}

// Runs the unit's current command through its resolver; any command outside the seven orders does
// nothing. Only the three attacks use target. Moves re-place the actor afterwards.
void Dispatch(uint8_t unit, uint8_t target, uint8_t side, bool sightOnlyOnField)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    const uint8_t c = Units(side)[unit].command;
    switch (c) {
    case KASSENCMD_ATTACK: Kassen_Melee_Resolve(unit, target, side); break;
    case KASSENCMD_CHARGE: Kassen_Charge_Resolve(unit, target, side); break;
    case KASSENCMD_GUNFIRE: Kassen_Gunfire_Resolve(unit, target, side); break;
    case KASSENCMD_ADVANCE:
        Kassen_Advance_Exec(unit, side);
        Move_After(unit, side, sightOnlyOnField);
        break;
    case KASSENCMD_RAPID_ADVANCE:
        Kassen_RapidAdvance_Exec(unit, side);
        Move_After(unit, side, sightOnlyOnField);
        break;
    case KASSENCMD_STEP_BACK:
        Kassen_Unit_StepBack(unit, side, side == 0 ? 0 : 1);
        Move_After(unit, side, sightOnlyOnField);
        break;
    case KASSENCMD_LEAVE: Kassen_Unit_Leave(side, unit); break;
    default: break;
    }
}

// Carries the order out between the index repair and the restore of actor and target.
void Resolve_Repaired(uint8_t actor, uint8_t target, uint8_t side, bool repair)
{
    KassenState& k = g_KassenState;
    // k.actor and k.target are saved because Kassen_ActionIndex_Fix may rewrite them. Dispatch
    // takes them whenever they are in range, even without a repair, and the parameters otherwise.
    // Restoring them afterwards leaves the caller's bookkeeping with the original pair.
    const uint8_t savedActor = k.actor, savedTarget = k.target;
    if (repair) Kassen_ActionIndex_Fix(side);
    Dispatch(k.actor < KASSEN_SIDE_UNITS ? k.actor : actor, k.target < KASSEN_SIDE_UNITS ? k.target : target,
             side, true);
    k.actor = savedActor;
    k.target = savedTarget;
}

// Takes an ambush or detached-force unit out of the battle after it struck.
void Flank_TakeOut(uint8_t unit, uint8_t side)
{
    KassenUnit& u = Units(side)[unit];
    // col 255 takes the unit off the field, and row is 255 for side A but 0 for side B. state 1
    // with acted 1 keeps it from acting again.
    u.col = 255;
    u.row = side == 0 ? 255 : 0;
    u.state = 1;
    u.acted = 1;
    u.screenX = 0;
    u.screenY = 0;
}

bool OffOrBeaten(const KassenUnit& u) { return u.col == 255 || u.routed == 1 || u.killed == 1; }

// The sheet row of the side-A or side-B unit involved in an attack or gunfire.
int AttackRow(uint8_t command, uint8_t side, uint8_t a, uint8_t b)
{
    // a and b are the columns of the side-A and side-B cells. For an attack, side 0 with a=3: b=3
    // gives 2, b=2 gives 4, and b=4 gives 3. Gunfire uses rows 5 to 7, and for side B the diagonal
    // cases are the other way round.
    if (command == KASSENCMD_ATTACK) {
        if (a == b) return 2;
        if (side == 0) return b == a - 1 ? 4 : 3;
        return b == a + 1 ? 4 : 3;
    }
    if (a == b) return 5;
    if (side == 0) return b == a - 1 ? 7 : 6;
    return b == a + 1 ? 6 : 7;
}

void Unit_Frame(uint8_t side, const KassenUnit& u, int row, int f, uint8_t offsetsSide)
{
    // The figure sheet holds side A's frames at x 0..399 and side B's from 400. Each frame is 50
    // by 28: f picks the column and row the sheet row. For example, side B with f=7 and row 2
    // copies 750..800 by 56..84.
    const int32_t shift = side == 0 ? 0 : 400;
    const int16_t y = Kassen_FigureTop_Get(u);
    Kassen_FigureFrame_Draw(offsetsSide, u.soldiers, u.screenX, y, shift + 50 * f, 28 * row, shift + 50 * f + 50,
                            28 * row + 28);
}

// The field in mode 0 with the actor and the target of an attack drawn from their frames.
void Sequence_Draw(uint8_t actor, uint8_t target, uint8_t side, int f)
{
    KassenState& k = g_KassenState;
    KassenUnit* own = Units(side);
    const uint8_t c = actor < KASSEN_SIDE_UNITS ? own[actor].command : 0;
    if (!IsOrder(c)) return;
    // A width class above 4 is drawn as 4, and columns 0 to W+3 are scanned.
    const uint8_t W = k.width < 5 ? k.width : 4;
    const uint8_t colA = s_Seq.cellA[0], colB = s_Seq.cellB[0];
    const uint8_t tSide = side == 0 ? 1 : 0;
    const bool drawTarget = IsAttack(c) && target < KASSEN_SIDE_UNITS;
    // Cells are painted in order from row 0 to row 10, the hill piece before the units, so a unit
    // covers its raised cell and rows further down cover rows above them.
    for (uint8_t row = 0; row <= 10; ++row) {
        for (uint8_t col = 0; col <= W + 3; ++col) {
            if (Raised(col, row)) {
                Sprite_Blit(Kassen_Cell_ScreenX(W, col, row) + 4, Kassen_Cell_ScreenY(W, col, row) + 46,
                            KASSEN_SURF_STRIP, k.hillRect[0], k.hillRect[1], k.hillRect[2], k.hillRect[3], 1);
            }
            // s takes 1 and then 0.
            for (uint8_t s = 2; s-- > 0;) {  // side B first, then side A
                const uint8_t n = s == 0 ? k.countA : k.countB;
                KassenUnit* us = Units(s);
                for (uint8_t i = 0; i < n && i < KASSEN_SIDE_UNITS; ++i) {
                    const KassenUnit& u = us[i];
                    // Side-B units are drawn only once seen is 1. The break after drawing leaves
                    // at most one unit per side on a cell.
                    if (u.col != col || u.row != row || (s == 1 && u.seen != 1)) continue;
                    const bool isActor = s == side && i == actor;
                    const bool isTarget = drawTarget && s == tSide && i == target;
                    // In a charge, actor and target are each drawn at the midpoint of their screen
                    // positions, using sheet row 8 and side B's offsets. For example, x 100 and
                    // 300 give 200. The y adds 38 on a raised cell and 42 elsewhere, as
                    // Kassen_FigureTop_Get does.
                    if (c == KASSENCMD_CHARGE && (isActor || isTarget)) {
                        // both groups at the midpoint, with side B's offsets
                        const KassenUnit& a = own[actor];
                        const KassenUnit& t = Units(tSide)[target];
                        const int16_t mx = (int16_t)((a.screenX + t.screenX) / 2);
                        const int16_t my = (int16_t)((a.screenY + t.screenY) / 2 + (Raised(u.col, u.row) ? 38 : 42));
                        const int32_t shift = s == 0 ? 0 : 400;
                        Kassen_FigureFrame_Draw(1, u.soldiers, mx, my, shift + 50 * f, 28 * 8, shift + 50 * f + 50, 28 * 9);
                    } else if (isActor || isTarget) {
                        int sheetRow = 0;
                        if (c == KASSENCMD_ATTACK || c == KASSENCMD_GUNFIRE) {
                            sheetRow = AttackRow(c, s, colA, colB);
                            // A gunfire target whose busho has teppou 0 is drawn in its normal
                            // figures, not from a frame.
                            if (isTarget && c == KASSENCMD_GUNFIRE && u.busho >= 0 && u.busho < BUSHO_COUNT &&
                                g_Busho[u.busho].teppou == 0) {
                                Kassen_Figures_Draw(s, i, u.soldiers, u.screenX,
                                                    Kassen_FigureTop_Get(u));
                                break;
                            }
                        } else {
                            // Advance uses sheet row 0, rapid advance 1, step back 9, and leaving
                            // 10.
                            sheetRow = c == KASSENCMD_ADVANCE ? 0 : c == KASSENCMD_RAPID_ADVANCE ? 1 : c == KASSENCMD_STEP_BACK ? 9 : 10;
                        }
                        Unit_Frame(s, u, sheetRow, f, s);
                    } else {
                        Kassen_Figures_Draw(s, i, u.soldiers, u.screenX, Kassen_FigureTop_Get(u));
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace

// Returns twice the divisor, because f = actionFrame*2/result. A peak of 30 gives 15, so f reaches
// 5 at frame 38. A peak of 15 gives 10, which is frame 25. A peak of 0 or above 60 gives 5, which
// is frame 13.
int Kassen_FrameDivisor2_Get(uint8_t fpsPeak)
{
    if (fpsPeak >= 21 && fpsPeak <= 60) return 15;
    if (fpsPeak >= 11 && fpsPeak <= 20) return 10;
    return 5;
}

uint8_t Kassen_ActionSound_Get(uint8_t command, uint8_t actorState)
{
    switch (command) {
    // An attack by an actor in state 2 sounds slot 8 instead of 1.
    case KASSENCMD_ATTACK: return actorState == 2 ? 8 : 1;
    case KASSENCMD_CHARGE: return 2;
    case KASSENCMD_GUNFIRE: return 3;
    case KASSENCMD_ADVANCE: return 4;
    case KASSENCMD_RAPID_ADVANCE: return 5;
    case KASSENCMD_STEP_BACK: return 6;
    case KASSENCMD_LEAVE: return 7;
    default: return 0;
    }
}

void Kassen_ActionSeq_Reset() { s_Seq = ActionSeq{}; }

// Carries the order out with no animation; moves by side A always redo sight.
void Kassen_Action_Run(uint8_t unit, uint8_t target, uint8_t side) { Dispatch(unit, target, side, false); }

void Kassen_Action_Animate(uint8_t actor, uint8_t target, uint8_t side)
{
    KassenState& k = g_KassenState;
    // An out-of-range actor is taken as unit 0, and any nonzero side as side 1.
    if (actor >= KASSEN_SIDE_UNITS) actor = 0;
    side = side == 0 ? 0 : 1;
    KassenUnit* own = Units(side);
    KassenUnit* other = Units(side == 0 ? 1 : 0);
    const uint8_t command = own[actor].command;
    // The first call of a sequence clears the counters, sounds the order and records both cells
    // before any effect moves the units.
    if (s_Seq.seqState == 255) {
        s_Seq.seqState = 1;
        k.actionFrame = 0;
        k.actionResolved = 0;
        const uint8_t slot = Kassen_ActionSound_Get(command, own[actor].state);
        if (slot != 0) Effect_Play(1, slot);
        // a is the side-A unit: the actor on side 0, otherwise the target, or the actor when no
        // target is in range.
        const KassenUnit& a = side == 0 ? own[actor] : (target < KASSEN_SIDE_UNITS ? other[target] : own[actor]);
        const KassenUnit& b = side == 1 ? own[actor] : (target < KASSEN_SIDE_UNITS ? other[target] : own[actor]);
        s_Seq.cellA[0] = a.col;
        s_Seq.cellA[1] = a.row;
        s_Seq.cellB[0] = b.col;
        s_Seq.cellB[1] = b.row;
    }
    // The frame count stops at 127, so a sequence under a stalled clock never wraps it.
    if (k.actionFrame < 127) ++k.actionFrame;
    // f is the frame column. Drawing caps it at 7, the last of the eight 50-wide frames.
    const int f = k.actionFrame * 2 / Kassen_FrameDivisor2_Get(g_BattleFpsPeak);
    // Attacks and moves take effect once, when f first reaches 5; the index repair is done only
    // for attacks.
    if (k.actionResolved == 0 && f >= 5 && (IsAttack(command) || IsMove(command))) {
        Resolve_Repaired(actor, target, side, IsAttack(command));
        k.actionResolved = 1;
    }
    Sequence_Draw(actor, target, side, f < 7 ? f : 7);

    // While this returns 0 the sequence keeps running and the frame ends here. Any other value
    // ends the 2000 ms sequence.
    s_Seq.seqState = (uint8_t)Wait_ElapsedPlain((int8_t)s_Seq.seqState, 2000);
    if (s_Seq.seqState == 0) return;
    // Back to idle so that the next call starts a new sequence.
    s_Seq.seqState = 255;

    // bookkeeping
    if (k.actionResolved == 0) Resolve_Repaired(actor, target, side, true);
    k.actionResolved = 0;
    k.actionFrame = 0;
    KassenUnit& a = own[actor];
    bool takenOut = false;
    const bool fromFlank = a.state == 2 || a.state == 3;
    // A flank actor (state 2 or 3) leaves the battle after an attack, gunfire or leaving; a charge
    // or a move keeps it in place.
    if (fromFlank && (command == KASSENCMD_ATTACK || command == KASSENCMD_GUNFIRE || command == KASSENCMD_LEAVE)) {
        Flank_TakeOut(actor, side);
        takenOut = true;
    }
    // Side A's list is put back in order once the unit records below have been written, so
    // that they still name the units of this action.
    bool resort = false;
    if (fromFlank) {
        if (side == 0 && OffOrBeaten(a)) resort = true;
        if (side == 1 && target < KASSEN_SIDE_UNITS && OffOrBeaten(other[target])) resort = true;
    }
    k.selectedUnit = 255;
    k.buttons[KASSEN_BTN_FIELD_POPUP].pressed = 0;
    k.buttons[KASSEN_BTN_FLANK_POPUP].pressed = 0;
    // The pose is worked out before the commands are cleared below.
    const uint8_t pose = Kassen_Pose_Get(side, command, actor, target);
    // There are three cases: side A with no message lines pending, side B with none, and either
    // side with messages, which sets step 40.
    if (k.msgCount == 0 && side == 0) {
        g_AppState.step = g_AppState.battleTurn;
        // After an advance by a field unit still on the field, if Kassen_FollowUp_Check passes,
        // the field popup reopens for the same unit. Items 8 to 13 are cleared and step becomes
        // 29.
        if (command == KASSENCMD_ADVANCE && a.state == 0 && a.col != 255 && Kassen_FollowUp_Check(actor)) {
            Kassen_Popup_Open(actor);
            for (int i = KASSEN_BTN_FIELD_ITEM + 1; i < KASSEN_BTN_FIELD_ITEM + 7; ++i) k.buttons[i].state = 0;
            g_AppState.step = 29;
            k.selectedUnit = actor;
            g_KassenPopupUnit = actor;
            k.buttons[KASSEN_BTN_FIELD_POPUP].pressed = 1;
        }
        if (command == KASSENCMD_LEAVE) Kassen_Unit_Leave(0, actor);
        Kassen_Outcome_Check();
        if (takenOut) {
            // A taken-out unit's pose follows acted, and its command is left as it was.
            Poses(side)[actor] = a.acted ? 1 : 0;
        } else {
            Poses(side)[actor] = pose;
            a.command = 0;
            a.acted = 1;
        }
        if (target < KASSEN_SIDE_UNITS) other[target].command = 0;
        // A field actor of side A that ended off the field, routed or killed also triggers the
        // reorder.
        if (!fromFlank && OffOrBeaten(a)) resort = true;
    } else if (k.msgCount == 0) {
        g_AppState.step = g_AppState.battleTurn;
        Kassen_Outcome_Check();
        Poses(side)[actor] = pose;
        a.command = 0;
        if (target < KASSEN_SIDE_UNITS) other[target].command = 0;
    } else {
        if (side == 0 && !fromFlank && OffOrBeaten(a)) resort = true;
        g_AppState.step = 40;
        Poses(side)[actor] = pose;
        a.command = 0;
        if (target < KASSEN_SIDE_UNITS) other[target].command = 0;
    }
    // Reordered last, after every record above has been written through actor and target.
    if (resort) Kassen_SideA_Order(5);
}

// Carries the order out at once, with no sound or frames. Every flank actor is taken out here,
// whatever its command. There is no follow-up popup and no message branch.
void Kassen_Action_Instant(uint8_t actor, uint8_t target, uint8_t side)
{
    KassenState& k = g_KassenState;
    if (actor >= KASSEN_SIDE_UNITS) return;
    side = side == 0 ? 0 : 1;
    KassenUnit& a = Units(side)[actor];
    const uint8_t command = a.command;
    k.actionResolved = 0;
    Dispatch(actor, target, side, false);
    // actionResolved is 1 only when the command was one of the orders.
    if (IsOrder(command)) k.actionResolved = 1;
    if (a.state == 2 || a.state == 3) Flank_TakeOut(actor, side);
    g_AppState.step = g_AppState.battleTurn;
    Poses(side)[actor] = Kassen_Pose_Get(side, command, actor, target);
    a.command = 0;
    if (target < KASSEN_SIDE_UNITS) Units(side == 0 ? 1 : 0)[target].command = 0;
}
