// The field battle with the player, one step a frame: the sub-state machine, the opening, the
// start line of the deployment, the turn counter and the target choice of the player's attacks;
// and the battle's outcome: sunset, the outcome test, the full retreat and the end.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "diag/battle_tally.h"
#include "diag/diag.h"
#include "kassen/kassen_core.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/game_tables.h"

namespace {

// The opening's two-second wait (255 idle, 1 restart, 0 waiting).
uint8_t s_openingTimer = 255;

// At most 12 side-B units are checked as targets, each with one mark in the command work's list.
enum : int { TARGET_MARKS = 12 };

void Scene_Ask(uint8_t code)
{
    // The request is only flagged here. Kassen_End_Apply waits while a request is pending, and the
    // scene step polls it.
    g_SceneRequest.code = code;
    g_SceneRequest.pending = 1;
}

// Decides the battle with one message line.
void Battle_Decide(uint8_t result, const char* line)
{
    KassenState& k = g_KassenState;
    // The result is kept for Kassen_End_Apply's siege test, and the line is cut to fit the first
    // message line.
    g_AppState.battleTurn = KSUB_END;
    g_AppState.step = KSUB_MESSAGE;
    k.msgCount = 0;
    k.result = result;
    std::snprintf(k.msgLines[0], sizeof k.msgLines[0], "%s", line);
    k.msgCount = 1;
}

int Unit_Active(const KassenUnit& u, uint8_t width)
{
    // A unit is active when it stands in a field column 1 to width+3 and is neither routed nor
    // killed. This excludes the flank strip (0) and off-field units (255).
    return u.col != 0 && u.col < width + 4 && u.routed == 0 && u.killed == 0;
}

uint8_t Target_Count()
{
    return std::min<uint8_t>(g_KassenState.countB, TARGET_MARKS);
}

// Sets the commands of an attack of side-A unit `u` on side-B unit `t` and starts the action.
void Attack_Start(uint8_t u, uint8_t t, uint8_t kind)
{
    KassenState& k = g_KassenState;
    g_AppState.step = KSUB_ACTION;
    k.actor = u;
    k.target = t;
    uint8_t cmd = kind == 0 ? KASSENCMD_ATTACK : kind == 1 ? KASSENCMD_CHARGE : KASSENCMD_GUNFIRE;
    // A unit in the flank strip cannot charge: any kind other than a plain attack becomes gunfire.
    if (u < KASSEN_SIDE_UNITS && k.unitsA[u].col == 0) cmd = kind == 0 ? KASSENCMD_ATTACK : KASSENCMD_GUNFIRE;
    if (u < KASSEN_SIDE_UNITS) k.unitsA[u].command = cmd;
    // The target's command is the attacker's code plus 3. Indices out of range are left unset.
    if (t < KASSEN_SIDE_UNITS) k.unitsB[t].command = static_cast<uint8_t>(cmd + 3);
}

}  // namespace

int Kassen_Picture_Load(int32_t surface, const char* path)
{
    // On failure the path is reported as a system error and 0 is returned; the caller goes on.
    if (Bitmap_Load(surface, path)) return 1;
    Debug_SystemError(path, "画像を読み込めません");
    return 0;
}

// ---- entry and the sub-state machine ---------------------------------------------------------

void Kassen_Phase_Enter()
{
    g_AppState.phase = PHASE_BATTLE;
    // The battle starts by building the armies. Surface 4 holds the button picture, whose mask
    // Kassen_Target_Click tests.
    g_AppState.step = KSUB_ARMIES;
    Kassen_Picture_Load(4, "kassen\\btn_fig.bmp");
    Kassen_Picture_Load(1, "kfz\\Dy4.bmp");
}

void Kassen_SubState_Run()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    switch (a.step) {
    case KSUB_VIEW: {
        Kassen_View_Setup();
        const int done = Kassen_Weather_Roll();
        // The opening begins only while the step is still the view, so a step set by the weather
        // roll or the view setup stays in force.
        if (done || a.step == KSUB_VIEW) {
            if (a.step == KSUB_VIEW) {
                a.step = KSUB_OPENING;
                a.subStep = KDEPLOY_OPENING;
            }
        }
        break;
    }
    case KSUB_ARMIES: {
        // A march of the player's own clan uses its army slot; otherwise the low byte of the
        // battle index chooses the slot.
        const uint8_t slot = Clan_IsPlayer(a.actingClan) ? a.armySlot
                                                         : static_cast<uint8_t>(a.battleIndex & 0xFF);
        Kassen_Armies_Build(slot);
        ListWidget_Setup(7, k.countA, 176);
        Kassen_Field_Setup();
        a.step = KSUB_VIEW;
        break;
    }
    case KSUB_OPENING:
        Kassen_Opening_Run();
        k.playerTurnShown = 0;
        break;
    case KSUB_FORMATION:
        Kassen_Field_Draw(1);
        Kassen_Formation_Frame();
        break;
    case KSUB_DEPLOY:
        Kassen_Deploy_Frame(a.subStep);
        break;
    case KSUB_TURN:
        // On the first turn, when side B goes first, war-plan preparations 1 and 3 run here. When
        // side A goes first, the opening has already run them.
        if (k.turn == 0 && k.sideAFirst == 0) {
            Kassen_Ai_Prepare(1);
            Kassen_Ai_Prepare(3);
        }
        Kassen_Turn_Advance();
        Kassen_Field_Draw(0);
        a.step = KSUB_EVENTS;
        break;
    case KSUB_EVENTS:
        Kassen_Field_Draw(0);
        Kassen_TurnEvents_Run();
        break;
    case KSUB_REPORT:
        Kassen_Field_Draw(0);
        Kassen_Report_Run();
        break;
    case KSUB_WEATHER:
        Kassen_Field_Draw(0);
        if (Kassen_Weather_Roll() && a.step == KSUB_WEATHER) a.step = KSUB_STRENGTH;
        break;
    case KSUB_STRENGTH:
        Kassen_TurnStrength_Update();
        a.step = KSUB_INITIATIVE;
        break;
    case KSUB_INITIATIVE:
        Kassen_Initiative_Roll();
        Kassen_Buttons_Evaluate();
        // battleTurn keeps whose half-turn it is, and the action step uses it to choose the acting
        // side.
        a.step = a.battleTurn = k.sideAFirst == 1 ? KSUB_SIDE_A : KSUB_SIDE_B;
        a.subStep = KTURN_BANNER;
        break;
    case KSUB_SIDE_A:
        k.playerTurnShown = 1;
        Kassen_PlayerTurn_Frame();
        break;
    case KSUB_SIDE_B:
        k.playerTurnShown = 0;
        Kassen_Ai_Turn();
        break;
    case KSUB_SUNSET:
        Kassen_Field_Draw(0);
        Kassen_Sunset_Check();
        break;
    case KSUB_END:
        Kassen_End_Apply();
        break;
    case KSUB_SCENE:
        if (g_SceneRequest.pending) Scene_Request_Poll();
        break;
    case KSUB_TARGET:
        // A popup unit of -1 becomes 255 here, which sends the target choice back to side A.
        Kassen_Target_Choose(static_cast<uint8_t>(g_KassenPopupUnit), static_cast<uint8_t>(g_KassenAttackKind));
        break;
    case KSUB_ACTION:
        Kassen_Action_Animate(k.actor, k.target, a.battleTurn == KSUB_SIDE_A ? 0 : 1);
        break;
    case KSUB_DETACHED:
        Kassen_Field_Draw(0);
        Kassen_Detached_Frame();
        break;
    case KSUB_MESSAGE:
        Kassen_Field_Draw(0);
        Kassen_MessageLine_Show();
        break;
    case KSUB_RESERVE:
        Kassen_Field_Draw(0);
        Kassen_Reserve_Frame();
        break;
    case KSUB_RETREAT:
        Kassen_Field_Draw(0);
        Kassen_Confirm_Draw(7);
        break;
    default:
        break;
    }
}

void Kassen_Opening_Run()
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    if (a.subStep == KDEPLOY_OPENING) {
        // Preparation 0 always runs. When side A goes first, 1 and 3 run too, and at most width+3
        // side-B units are placed; those outside column 0 are glimpsed.
        Kassen_Ai_Prepare(0);
        a.subStep = KDEPLOY_OPENING_WAIT;
        if (k.sideAFirst == 1) {
            Kassen_Ai_Prepare(1);
            Kassen_Ai_Prepare(3);
            const int n = std::min<int>(k.width + 3, std::min<int>(k.countB, KASSEN_SIDE_UNITS));
            for (int i = 0; i < n; ++i)
                Kassen_Cell_ScreenPos(static_cast<uint8_t>(i), k.width, k.unitsB[i].col, k.unitsB[i].row, 1);
            for (uint8_t j = 0; j < k.countB && j < KASSEN_SIDE_UNITS; ++j)
                if (k.unitsB[j].col != 0) Kassen_Sight_Glimpse(k.weather, j);
        }
        // Timer 1 makes Wait_Elapsed start a fresh wait of 2000.
        s_openingTimer = 1;
        return;
    }
    if (a.subStep == KDEPLOY_OPENING_WAIT) {
        s_openingTimer = static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(s_openingTimer), 2000));
        // A nonzero result ends the wait: the timer goes back to idle, the placing cells are laid
        // out and the formation chooser follows.
        if (s_openingTimer != 0) {
            s_openingTimer = 255;
            Kassen_PlaceCells_Reset();
            a.step = KSUB_FORMATION;
            a.subStep = KDEPLOY_CHOOSER;
        }
    }
}

void Kassen_PlaceCells_Reset()
{
    KassenState& k = g_KassenState;
    // Each field column i+1 on row 8 becomes a placing cell; width 1 gives cells in columns 1 to
    // 4. Unit i's slot is used only to compute the cell's screen position and is then left at 255.
    k.formationA = JINKEI_LINE;
    for (auto& c : g_KassenPlaceCells) c[0] = c[1] = 255;
    const int last = std::min<int>(k.width + 2, KASSEN_PLACE_CELLS - 1);
    for (int i = 0; i <= last; ++i) {
        KassenUnit& u = k.unitsA[i];
        u.col = static_cast<uint8_t>(i + 1);
        u.row = 8;
        g_KassenPlaceCells[i][0] = u.col;
        g_KassenPlaceCells[i][1] = 8;
        Kassen_Cell_ScreenPos(static_cast<uint8_t>(i), k.width, u.col, u.row, 0);
        u.col = u.row = 255;
    }
}

int Kassen_Turn_Advance()
{
    // Always returns 1.
    ++g_KassenState.turn;
    return 1;
}

void Kassen_Target_Choose(uint8_t u, uint8_t kind)
{
    KassenState& k = g_KassenState;
    AppState& a = g_AppState;
    // An unset popup unit (255) goes straight back to side A.
    if (u >= KASSEN_SIDE_UNITS) {
        a.step = KSUB_SIDE_A;
        return;
    }
    const KassenUnit& me = k.unitsA[u];
    if (a.subStep == KTURN_TARGET_START) {
        // All 12 marks are cleared, even when side B has fewer units.
        for (int j = 0; j < TARGET_MARKS; ++j) g_CommandWork.bushoListA[j] = 0;
        const uint8_t n = Target_Count();
        auto standsAt = [&](const KassenUnit& t, int col, int row) {
            return t.col == col && t.row == row && t.routed == 0 && t.killed == 0;
        };
        for (uint8_t j = 0; j < n; ++j) {
            const KassenUnit& t = k.unitsB[j];
            bool mark = false;
            // A flank-strip unit reaches any side-B field unit in its own row.
            if (me.col == 0 && t.state == KASSENUNIT_FIELD && t.row == me.row && t.routed == 0 && t.killed == 0)
                mark = true;
            // Side A faces row 0, so the cells ahead are one row lower. The three cells from col-1
            // to col+1 count for melee, unless the target stands in column 0 or column width+4.
            const int ahead = me.row - 1;
            const bool meleeCell = t.col != 0 && t.col != k.width + 4 &&
                                   (standsAt(t, me.col - 1, ahead) || standsAt(t, me.col, ahead) ||
                                    standsAt(t, me.col + 1, ahead));
            if (kind == 0 && meleeCell) mark = true;
            // A charge reaches only the cell straight ahead.
            if (kind == 1 && standsAt(t, me.col, ahead)) mark = true;
            if (kind == 2) {
                if (meleeCell) mark = true;
                // Gunfire adds cells in the same column, from two rows ahead up to range-1 rows
                // ahead. For example, a range of 4 reaches row-2 and row-3. The range depends on
                // the current year.
                const int range = Kassen_GunRange_Get(g_SysData.year);
                for (int d = 2; d <= range - 1; ++d)
                    if (standsAt(t, me.col, me.row - d)) mark = true;
            }
            if (mark) g_CommandWork.bushoListA[j] = 1;
        }
        int count = 0, only = -1;
        for (uint8_t j = 0; j < n; ++j)
            if (g_CommandWork.bushoListA[j] == 1) {
                ++count;
                only = j;
            }
        // A charge counts as one candidate: the popup offers it only with a unit straight ahead.
        if (kind == 1 && count > 1) count = 1;
        // A single candidate starts the attack at once. No candidate or several lead to the pick
        // step, drawn as kind 10 for a flank unit and 6 otherwise.
        if (count == 1 && only >= 0) Attack_Start(u, static_cast<uint8_t>(only), kind);
        else a.subStep = KTURN_TARGET_PICK;
        Kassen_Field_Draw(0);
        return;
    }
    if (a.subStep == KTURN_TARGET_PICK) Kassen_Field_Draw(me.col == 0 ? 10 : 6);
}

void Kassen_Target_Click(int16_t x, int16_t y)
{
    KassenState& k = g_KassenState;
    const uint8_t n = Target_Count();
    // The loop stops once an attack has started.
    for (uint8_t j = 0; j < n && g_AppState.step != KSUB_ACTION; ++j) {
        if (g_CommandWork.bushoListA[j] != 1) continue;
        const KassenUnit& t = k.unitsB[j];
        // The target marker on a raised cell is drawn 4 pixels further right and 10 higher than
        // on level ground: its click box and silhouette move with it.
        const bool raised = Kassen_Height_Get(t.col, t.row) == 4;
        const int32_t left = t.screenX + (raised ? 4 : 0), top = t.screenY - (raised ? 10 : 0);
        // The click box is 110 by 88 pixels from the marker's top-left corner.
        if (x < left || x > left + 110 || y < top || y > top + 88) continue;
        // The click is moved into surface 4's mask. The point 16 right and 56 down from the
        // marker's corner maps to (472, 264), and only the 110 by 32 area from there is tested.
        const int32_t px = x - left - 16 + 472, py = y - top - 56 + 264;
        if (px < 472 || px > 582 || py < 264 || py > 296) continue;
        if (!Kassen_Mask_Hit(px, py, 4)) continue;
        Attack_Start(static_cast<uint8_t>(g_KassenPopupUnit), j, static_cast<uint8_t>(g_KassenAttackKind));
    }
}

// ---- outcome and end -------------------------------------------------------------------------

void Kassen_Sunset_Check()
{
    KassenState& k = g_KassenState;
    // The battle goes on to the next turn until the last turn has been played; then it ends
    // undecided.
    if (k.turn != k.lastTurn) {
        g_AppState.step = KSUB_TURN;
        return;
    }
    Battle_Decide(KASSENRESULT_UNDECIDED, "決着がつきませんでした");
}

namespace {

int Outcome_Judge()
{
    const KassenState& k = g_KassenState;
    int nA = 0, nB = 0;
    // Tests run in order: units left on each side, fallen commanders, a breakthrough to the
    // enemy's edge, then storm or blizzard. The first test that holds decides the battle; 0 means
    // the battle goes on.
    for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) nA += Unit_Active(k.unitsA[i], k.width);
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) nB += Unit_Active(k.unitsB[i], k.width);
    const bool defends = k.playerDefends == 1;
    const bool relief = k.relief == 1;
    // The winner's line depends on who defends and on whether this is a relief battle.
    const char* aWins = defends ? "寄せ手、退却いたします" : relief ? "後詰に勝利しました" : "攻城戦に移行します";
    const char* bWins = !defends ? "御味方、退却いたします" : relief ? "後詰に敗北しました" : "攻城戦に移行します";
    if (nA > 0 && nB == 0) return Battle_Decide(1, aWins), 1;
    if (nA == 0 && nB > 0) return Battle_Decide(2, bWins), 1;
    // Result 1 is side A's win, 2 is side B's, and 3 is neither.
    if (nA == 0 && nB == 0) return Battle_Decide(3, "決着がつきませんでした"), 1;
    const bool fallenB = Kassen_Commander_Alive(3) == 0;
    const bool fallenA = Kassen_Commander_Alive(2) == 0;
    // When both commanders have fallen, the defending side wins.
    if (fallenA && fallenB) {
        if (defends) Battle_Decide(1, "寄せ手、退却いたします");
        else Battle_Decide(2, "御味方、退却いたします");
        return 1;
    }
    if (fallenB) return Battle_Decide(1, aWins), 1;
    if (fallenA) return Battle_Decide(2, bWins), 1;
    // A side-A unit reaching row 0, or a side-B unit reaching row 10, wins for its side.
    for (uint8_t i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i)
        if (Unit_Active(k.unitsA[i], k.width) && k.unitsA[i].row == 0) return Battle_Decide(1, aWins), 1;
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i)
        if (Unit_Active(k.unitsB[i], k.width) && k.unitsB[i].row == 10) return Battle_Decide(2, bWins), 1;
    // Storm or blizzard ends the battle undecided, with a retreat line for the attacking side.
    if (k.weather == TENKOU_ARASHI)
        return Battle_Decide(3, defends ? "嵐のため寄せ手、退却いたします" : "嵐のため御味方、退却いたします"), 1;
    if (k.weather == TENKOU_FUBUKI)
        return Battle_Decide(3, defends ? "吹雪のため寄せ手、退却いたします" : "吹雪のため御味方、退却いたします"), 1;
    return 0;
}

}  // namespace

int Kassen_Outcome_Check()
{
    // The automatic battle may ask while side A is played through the exchange: the battle is
    // judged on the sides as they were set up.
    if (!Kassen_Auto_Exchanged()) return Outcome_Judge();
    // The sides are swapped back for the judgment and exchanged again afterwards, so the automatic
    // battle resumes as it was.
    Kassen_Auto_ExchangeOut();
    const int decided = Outcome_Judge();
    Kassen_Auto_ExchangeIn();
    return decided;
}

void Kassen_Retreat_Confirm()
{
    KassenState& k = g_KassenState;
    // Buttons 21 and 22 answer the retreat question. Both flags are cleared after either press, so
    // each press is acted on once.
    KassenButton& yes = k.buttons[21];
    KassenButton& no = k.buttons[22];
    if (yes.pressed) {
        // Retreating gives the battle to side B.
        Battle_Decide(KASSENRESULT_B_WON, "御味方、退却いたします");
        yes.pressed = no.pressed = 0;
    } else if (no.pressed) {
        g_AppState.step = KSUB_SIDE_A;
        yes.pressed = no.pressed = 0;
    }
}

void Kassen_Record_Close()
{
    const KassenState& k = g_KassenState;
    const AppState& a = g_AppState;
    // A battle from source 2 frees its slot in the march table; any other source frees the
    // attacker of its battle entry. Out-of-range indices are skipped.
    if (a.battleSource == 2) {
        const int clan = Clan_Index(k.clanAtk);
        // The player's own march is his army slot; an attack on him is the attacker's slot.
        const int slot = Clan_IsPlayer(a.actingClan) && k.playerDefends == 0 ? a.armySlot : a.battleIndex;
        if (clan < SHUTSUJIN_RECORDS && slot >= 0 && slot < SHUTSUJIN_SLOTS)
            g_ShutsujinTable[clan].slots[slot].state = 255;
    } else if (a.battleIndex >= 0 && a.battleIndex < KASSENENTRY_COUNT) {
        g_KassenEntryTable[a.battleIndex].attacker.state = 255;
    }
}

void Kassen_End_Apply()
{
    KassenState& k = g_KassenState;
    // Nothing happens while an earlier scene request is pending.
    if (g_SceneRequest.pending) return;
    if (k.relief == 1) {
        Scene_Ask(SCENE_SIEGE_BACK);
        // After a relief battle each split force is merged back into the unit it came from, with
        // soldiers capped at 65535, and then removed. The split index is cleared even when the
        // indices are out of range.
        for (uint8_t side = 0; side < 2; ++side) {
            uint8_t& split = side == 0 ? k.splitUnitA : k.splitUnitB;
            const uint8_t from = side == 0 ? k.splitFromA : k.splitFromB;
            const uint8_t count = side == 0 ? k.countA : k.countB;
            if (split == 255) continue;
            KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
            if (split < count && from < count) {
                KassenUnit& f = units[from];
                const KassenUnit& s = units[split];
                f.soldiersStart = static_cast<uint16_t>(std::min(65535, f.soldiersStart + s.soldiersStart));
                f.soldiers = static_cast<uint16_t>(std::min(65535, f.soldiers + s.soldiers));
                Kassen_Unit_Remove(side, split);
            }
            split = 255;
        }
        return;
    }
    const bool defends = k.playerDefends == 1;
    // An attacker's win leads on to the siege. Every other result returns to the map, closes the
    // tally, applies the result and frees the battle's record.
    const bool siege = (k.result == KASSENRESULT_A_WON && !defends) || (k.result == KASSENRESULT_B_WON && defends);
    if (siege) {
        Scene_Ask(SCENE_SIEGE);
        return;
    }
    Scene_Ask(SCENE_MAP_AFTER_BATTLE);
    BattleTally_Close();
    Kassen_Result_Apply();
    k.playerBattle = 0;
    Kassen_Record_Close();
}
