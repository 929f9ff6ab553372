// The computer side's half-turn: the banner, the review, waiting units entering, ambush and
// detached units, the units on the field from the weakest up, and the detached-force handling.
// Each order goes through the action sub-state (36) and comes back to the same turn step.
//
// Side B's geometry throughout: base row 0, ahead of a unit in row r is row r + 1.
#include "kassen/kassen_combat.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// 255 means no banner wait is running.
uint8_t g_bannerTimer = 255;

KassenUnit& B(uint8_t i) { return g_KassenState.unitsB[i]; }
KassenUnit& A(uint8_t i) { return g_KassenState.unitsA[i]; }
uint8_t CountA() { return Kassen_Side_Count(KASSEN_SIDE_A); }
uint8_t CountB() { return Kassen_Side_Count(KASSEN_SIDE_B); }
// Field columns run from 1 to width + 3, and 255 marks a unit off the field.
uint8_t LastCol() { return uint8_t(g_KassenState.width + 3); }

bool Has_Guns(const KassenUnit& u) { return Kassen_Guns_Get(u.busho) != 0; }

bool Gun_Weather_Fire()
{
    // Guns fire only when teppouDenrai is 1 and the weather is ordered before TENKOU_KOSAME.
    return g_SysData.teppouDenrai == 1 && g_KassenState.weather < TENKOU_KOSAME;
}

void Order(uint8_t u, uint8_t command)
{
    KassenState& k = g_KassenState;
    B(u).command = command;
    k.actor = u;
    g_KassenPopupUnit = u;
    // The current step is saved in battleTurn so that the action sub-state 36 can come back to it.
    g_AppState.battleTurn = g_AppState.step;
    g_AppState.step = 36;
}

void Order_Attack(uint8_t u, uint8_t t, uint8_t command)
{
    KassenState& k = g_KassenState;
    k.actor = u;
    k.target = t;
    B(u).command = command;
    // The target gets the command three above the attacker's.
    A(t).command = uint8_t(command + 3);
    g_AppState.battleTurn = g_AppState.step;
    g_AppState.step = 36;
}

// The enemy on a field column in cell (col, row); the last in index order when several.
int Enemy_At(int col, int row)
{
    int found = -1;
    for (uint8_t i = 0; i < CountA(); ++i) {
        const KassenUnit& a = A(i);
        // Only field columns are searched. A column of 255 or a value out of range never matches.
        if (a.col < 1 || a.col > LastCol()) continue;
        if (a.col == col && a.row == row) found = i;
    }
    return found;
}

// 1 when an enemy standing on the field (state 0) is in `row`, columns col-1..col+1 clipped.
bool Enemy_On_Field(int col, int row)
{
    const int lo = col - 1 < 1 ? 1 : col - 1;
    const int hi = col + 1 > LastCol() ? LastCol() : col + 1;
    for (uint8_t i = 0; i < CountA(); ++i) {
        const KassenUnit& a = A(i);
        if (a.state == KASSENUNIT_FIELD && a.row == row && a.col >= lo && a.col <= hi) return true;
    }
    return false;
}

int Height_Factor(const KassenUnit& u, const KassenUnit& t)
{
    const int hu = Kassen_Height_At(u.col, u.row), ht = Kassen_Height_At(t.col, t.row);
    // Standing lower than the target gives a factor of 8, higher gives 12 and equal gives 10,
    // which Estimate divides by 10.
    return hu < ht ? 8 : (hu > ht ? 12 : 10);
}

int64_t Estimate(uint8_t mode, uint8_t u, uint8_t t, uint8_t kind, double per)
{
    const KassenUnit& tu = A(t);
    // A target of strength 0 gives 0, which avoids a division by zero.
    if (tu.strength == 0) return 0;
    double e = Kassen_Strength_Get(u, KASSEN_SIDE_B, kind) / (per * tu.strength);
    // Gunfire counts double against a target without guns.
    if (kind == KASSEN_ATTACK_GUNFIRE && !Has_Guns(tu)) e *= 2.0;
    if (mode == 0) e = e * Height_Factor(B(u), tu) / 10.0;
    if (kind == KASSEN_ATTACK_GUNFIRE) {
        const int dr = int(tu.row) - int(B(u).row);
        const int dc = int(tu.col) - int(B(u).col);
        // A column offset of ±1 counts as 1. For example, straight ahead one row gives (11 - 1) /
        // 10 = 1.0, and diagonal two rows gives (11 - 3) / 10 = 0.8.
        const int dcp = (dc == 1 || dc == -1) ? 1 : dc;
        e = e * (11 - (dcp + dr)) / 10.0;
    }
    if (e <= 0) return 0;
    // Very large estimates stop at INT64_MAX, because converting such a double to int64_t would be
    // undefined.
    return e >= 9.0e18 ? INT64_MAX : int64_t(e);
}

// The strongest enemy (by unit value) in the three cells of `row` around `col`; -1 none.
int Strongest_Ahead(int col, int row)
{
    int best = -1;
    for (int c = col - 1; c <= col + 1; ++c) {
        const int e = Enemy_At(c, row);
        // The comparison is strict, so the first column scanned, col - 1, wins ties.
        if (e >= 0 && (best < 0 || Kassen_Ai_UnitValue(A(uint8_t(e))) > Kassen_Ai_UnitValue(A(uint8_t(best))))) best = e;
    }
    return best;
}

// The last side-A unit standing in the column, any row; -1 none.
int Enemy_In_Column(int col)
{
    int e = -1;
    for (uint8_t i = 0; i < CountA(); ++i) {
        if (A(i).col == col) e = i;
    }
    return e;
}

// Candidates for a relief of u: off the field or not yet acted; `guns` also asks for more guns
// than u's and a fatigue 10 below.
bool Relief_Candidate(uint8_t u, uint8_t c, bool guns)
{
    const KassenUnit& x = B(c);
    if (c == u || x.routed || x.killed) return false;
    // The candidate must be off the field or not yet acted. With guns it must also carry more guns
    // and have a fatigue more than 10 lower than u's.
    if (!(x.col == 255 || !x.acted)) return false;
    if (guns) return Kassen_Guns_Get(x.busho) > Kassen_Guns_Get(B(u).busho) && x.fatigue + 10 < B(u).fatigue;
    return true;
}

bool Relieve(uint8_t u, bool guns)
{
    uint8_t cands[KASSEN_SIDE_UNITS], n = 0;
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (Relief_Candidate(u, i, guns)) cands[n++] = i;
    }
    if (n == 0) return false;
    int chosen = -1;
    if (n == 1) {
        chosen = cands[0];
    } else {
        // With several candidates, the last one whose value beats another is chosen. If every
        // value is equal, nothing is chosen and no relief is made.
        for (uint8_t a = 0; a < n; ++a) {
            for (uint8_t b = 0; b < n; ++b) {
                if (a != b && Kassen_Ai_UnitValue(B(cands[a])) > Kassen_Ai_UnitValue(B(cands[b]))) {
                    chosen = cands[a];
                    break;
                }
            }
        }
        if (chosen < 0) return false;
    }
    const KassenUnit& c = B(uint8_t(chosen));
    // A relief needs fatigue more than 10 lower and more than half u's value. For example, against
    // u with value 600 and fatigue 50, a candidate with 301 and 39 swaps in.
    if (c.fatigue + 10 < B(u).fatigue && 2 * int32_t(Kassen_Ai_UnitValue(c)) > int32_t(Kassen_Ai_UnitValue(B(u)))) {
        Kassen_Ai_SwapIn(u, uint8_t(chosen));
        return true;
    }
    return false;
}

bool Withdraw(uint8_t u, bool guns)
{
    // Away from the base row while a unit waits, u is either relieved or ordered to leave, and the
    // result counts as acted.
    if (B(u).row != 0 && Kassen_Ai_Waiting_Exists()) {
        if (!Relieve(u, guns)) Order(u, KASSENCMD_LEAVE);
        return true;
    }
    // Otherwise u only steps back, and false is returned, so callers do not set acted for it.
    if (B(u).row != 0) Order(u, KASSENCMD_STEP_BACK);
    return false;
}

void Advance(uint8_t u) { Order(u, KASSENCMD_ADVANCE); }

// The comparison with the strongest enemy ahead: attack it when the unit is strong enough
// (four fifths of it when side B is bold, all of it when cautious), else withdraw.
void Strongest_Compare(uint8_t u)
{
    const KassenUnit& x = B(u);
    const int e = Strongest_Ahead(x.col, x.row + 1);
    if (e < 0) return;
    const int32_t vu = Kassen_Ai_UnitValue(x), ve = Kassen_Ai_UnitValue(A(uint8_t(e)));
    // The bold test passes at 80 %. For example, values 400 against 500 give 4000 >= 4000, so the
    // unit attacks.
    const bool strong = g_KassenState.cautiousB ? vu >= ve : 10 * vu >= 8 * ve;
    if (strong) {
        if (Kassen_Ai_Attack(0, u, uint8_t(e))) B(u).acted = 1;
    } else if (Kassen_Ai_Withdraw(u)) {
        B(u).acted = 1;
    }
}

// The gun decision of a unit with guns: fire at the most tired enemy ahead, or at the last enemy
// in its column within range; a tired unit facing better guns falls back instead.
void Gun_Decision(uint8_t u)
{
    KassenUnit& x = B(u);
    if (!Has_Guns(x) || !Gun_Weather_Fire()) return;
    int target = Kassen_Ai_Target(0, u);
    // Kassen_Ai_Target returns 255 for no target, which is turned into -1 here.
    if (target == 255) target = -1;
    const int e = Enemy_In_Column(x.col);
    // The unit falls back when it has fatigue 50 or more, stands off the base row, and faces a
    // column enemy with at least as many guns and less fatigue.
    if (x.fatigue >= 50 && e >= 0 && x.row != 0 && Kassen_Guns_Get(A(uint8_t(e)).busho) >= Kassen_Guns_Get(x.busho) &&
        A(uint8_t(e)).fatigue < x.fatigue) {
        bool gunReserve = false;
        for (uint8_t i = 0; i < CountB(); ++i) {
            // The gun reserve is an off-field unit with guns that is alive and has not acted.
            gunReserve |= B(i).state == KASSENUNIT_OFF && !B(i).acted && Has_Guns(B(i)) && !B(i).routed && !B(i).killed;
        }
        if (gunReserve) {
            if (!Relieve(u, false)) Order(u, KASSENCMD_LEAVE);
        } else {
            Order(u, KASSENCMD_STEP_BACK);
        }
        return;
    }
    if (target < 0 && e >= 0) {
        const KassenUnit& t = A(uint8_t(e));
        // Without a target in the three cells ahead, the column enemy is fired on when it stands
        // ahead within gun range for the year.
        if (t.col >= 1 && t.col <= LastCol() && t.row > x.row && t.row <= x.row + Kassen_GunRange_Get(g_SysData.year)) {
            target = e;
        }
    }
    if (target >= 0) Order_Attack(u, uint8_t(target), KASSENCMD_GUNFIRE);
}

// Advance late in the battle only when the strongest enemy ahead of the cell one row on is below
// 70 % of the unit's value.
void Safe_Advance(uint8_t u)
{
    const KassenUnit& x = B(u);
    const int e = Strongest_Ahead(x.col, x.row + 2);
    // The unit holds when the enemy reaches 70 %. For example, own value 1000 against 700 gives
    // 7000 >= 7000, so it holds.
    if (e >= 0 && 10 * int32_t(Kassen_Ai_UnitValue(A(uint8_t(e)))) >= 7 * int32_t(Kassen_Ai_UnitValue(x))) return;
    if (Kassen_Ai_AheadClear(u)) Advance(u);
}

}  // namespace

uint8_t Kassen_Ai_ColumnFree(uint8_t col)
{
    // Any side-B unit in the column blocks it, including routed or killed units.
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (B(i).col == col) return 0;
    }
    return 1;
}

uint8_t Kassen_Ai_EntryColumn()
{
    const int W = LastCol();
    // Indexed 1..W, so W may be at most 9.
    bool freeCol[10] = {};
    int F = 0;
    for (int c = 1; c <= W; ++c) {
        freeCol[c] = true;
        for (uint8_t i = 0; i < CountB(); ++i) {
            const KassenUnit& u = B(i);
            if (u.col != 255 && !u.routed && !u.killed && u.col == c) freeCol[c] = false;
        }
        F += freeCol[c];
    }
    // The k-th free column from a start in a direction; the count itself when none is reached.
    auto kth = [&](int from, int to, int step, int k) {
        int n = 0;
        for (int c = from; step > 0 ? c <= to : c >= to; c += step) {
            if (freeCol[c]) ++n;
            if (n == k) return c;
        }
        return n;
    };
    // n runs over the free columns for each side-A unit in turn and is never reset. Whenever it
    // equals the unit's index, it is replaced by that column number, and with stop that unit's
    // scan ends there.
    auto ruleP = [&](bool stop) {
        int n = 0;
        for (uint8_t u = 0; u < CountA(); ++u) {
            for (int c = 1; c <= W; ++c) {
                if (freeCol[c]) ++n;
                if (n == u) {
                    n = c;
                    if (stop) break;
                }
            }
        }
        return n;
    };
    // longest returns the length of the first longest free run in the scan direction, and in *at
    // the column where that length was first reached.
    auto longest = [&](int from, int to, int step, int* at) {
        int best = 0, run = 0;
        *at = 0;
        for (int c = from; step > 0 ? c <= to : c >= to; c += step) {
            run = freeCol[c] ? run + 1 : 0;
            if (run > best) {
                best = run;
                *at = c;
            }
        }
        return best;
    };
    // With no free column, 0 is returned, which makes Kassen_Ai_Reinforce stop.
    if (F == 0) return 0;
    if (F == 1) return uint8_t(kth(1, W, 1, 1));
    // With two free columns, either one is taken at random.
    if (F == 2) return uint8_t(kth(1, W, 1, Rand_Mod(2) + 1));
    int E = 0, S = 0;
    const int L = longest(1, W, 1, &E);
    if (L == 1) return uint8_t(ruleP(true));
    if (L == 2) {
        // S comes from the same search run from W down to column 2.
        longest(W, 2, -1, &S);
        // This takes one of the first two free columns from E rightward.
        if (E == S) return uint8_t(kth(E, W, 1, Rand_Mod(2) + 1));
        const int X = ruleP(false);
        if (X == E) return uint8_t(kth(E, W, 1, Rand_Mod(2) + 1));
        return uint8_t(kth(S, W, 1, Rand_Mod(2) + 1));
    }
    // With a longest run of 3, the third free column counting down from the last is taken.
    if (L == 3) return uint8_t(kth(W, 2, -1, 3));
    // With a run of 4 or more, the Rand_Mod(L)-th free column counting down from the last is
    // taken.
    return uint8_t(kth(W, 2, -1, Rand_Mod(L)));
}

void Kassen_Ai_Banner()
{
    Kassen_TurnBanner_Draw(1);
    // The marker is turned into 1 before the first wait call.
    if (g_bannerTimer == 255) g_bannerTimer = 1;
    g_bannerTimer = uint8_t(Wait_Elapsed(int8_t(g_bannerTimer), 2000));
    // A nonzero result ends the wait. The marker is reset for the next banner and the review step
    // follows.
    if (g_bannerTimer != 0) {
        g_bannerTimer = 255;
        g_AppState.subStep = 62;
    }
}

void Kassen_Ai_Review()
{
    Kassen_Ai_RateB();
    g_AppState.subStep = 63;
}

void Kassen_Ai_Reinforce()
{
    KassenState& k = g_KassenState;
    // At most two units enter per half-turn, one per pass, each with a freshly chosen column.
    for (int pass = 0; pass < 2; ++pass) {
        if (!Kassen_Ai_Waiting_Exists()) break;
        const uint8_t c = Kassen_Ai_EntryColumn();
        if (c == 0 || c > LastCol()) break;
        for (uint8_t i = 0; i < CountB(); ++i) {
            KassenUnit& u = B(i);
            // The first alive unit off the field is offered the column. It enters only if no
            // side-B unit stands there, and the pass ends either way.
            if (u.col != 255 || u.routed || u.killed) continue;
            if (Kassen_Ai_ColumnFree(c)) {
                u.col = c;
                u.row = 0;
                // The entering unit is marked as acted, so it takes no other order this half-turn.
                u.acted = 1;
                u.state = KASSENUNIT_FIELD;
                Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, 1);
            }
            break;
        }
    }
    g_AppState.subStep = 64;
}

uint8_t Kassen_Ai_Target(uint8_t mode, uint8_t u)
{
    const KassenState& k = g_KassenState;
    const KassenUnit& x = B(u);
    int best = -1;
    if (mode == 0) {
        for (int c = int(x.col) - 1; c <= int(x.col) + 1; ++c) {
            const int e = Enemy_At(c, x.row + 1);
            // Mode 0 takes the most tired enemy in the three cells ahead, with ties kept by the
            // first column scanned.
            if (e >= 0 && (best < 0 || A(uint8_t(e)).fatigue > A(uint8_t(best)).fatigue)) best = e;
        }
    } else if (mode == 2 || mode == 3) {
        int seen = 0;
        const int limit = mode == 2 ? 4 : 7;
        for (uint8_t i = 0; i < CountA() && seen < limit; ++i) {
            const KassenUnit& a = A(i);
            // Modes 2 and 3 look only at field enemies in the unit's own row. They stop after 4
            // (mode 2) or 7 (mode 3) such enemies.
            if (a.col < 1 || a.col > LastCol() || a.row != x.row) continue;
            ++seen;
            // Mode 2 before turn 7 takes the most tired enemy among those with fatigue 60 or more.
            // Otherwise the least tired enemy below 100 is taken.
            if (mode == 2 && k.turn < 7) {
                if (a.fatigue >= 60 && (best < 0 || a.fatigue > A(uint8_t(best)).fatigue)) best = i;
            } else if (a.fatigue < 100 && (best < 0 || a.fatigue < A(uint8_t(best)).fatigue)) {
                best = i;
            }
        }
    }
    return best < 0 ? 255 : uint8_t(best);
}

int64_t Kassen_Ai_EstMelee(uint8_t mode, uint8_t u, uint8_t t)
{
    return Estimate(mode, u, t, KASSEN_ATTACK_MELEE, 15.0);
}

int64_t Kassen_Ai_EstCharge(uint8_t mode, uint8_t u, uint8_t t)
{
    return Estimate(mode, u, t, KASSEN_ATTACK_CHARGE, 15.0);
}

int64_t Kassen_Ai_EstGuns(uint8_t mode, uint8_t u, uint8_t t)
{
    // A unit without guns estimates 0 for gunfire.
    if (!Has_Guns(B(u))) return 0;
    return Estimate(mode, u, t, KASSEN_ATTACK_GUNFIRE, 30.0);
}

int Kassen_Ai_Attack(uint8_t mode, uint8_t u, uint8_t t)
{
    const KassenUnit& x = B(u);
    const KassenUnit& e = A(t);
    const bool near = int(e.col) >= int(x.col) - 1 && int(e.col) <= int(x.col) + 1;
    uint8_t choice = 0;
    if (mode == 0) {
        int64_t s = 0;
        // Melee needs the target in the row ahead within one column. A charge needs it straight
        // ahead and replaces melee on an equal or better estimate.
        if (e.row == x.row + 1 && near) {
            s = Kassen_Ai_EstMelee(0, u, t);
            choice = KASSENCMD_ATTACK;
        }
        if (e.row == x.row + 1 && e.col == x.col) {
            const int64_t c = Kassen_Ai_EstCharge(0, u, t);
            if (c >= s) {
                s = c;
                choice = KASSENCMD_CHARGE;
            }
        }
        // Gunfire wins when in range, in weather that allows it, and at least equal to the best
        // estimate so far.
        if (Gun_Weather_Fire() && Has_Guns(x) && x.row < e.row &&
            e.row <= x.row + Kassen_GunRange_Get(g_SysData.year) && near && Kassen_Ai_EstGuns(0, u, t) >= s) {
            choice = KASSENCMD_GUNFIRE;
        }
    } else if (mode == 2 || mode == 3) {
        // Modes 2 and 3 make no position checks, because the target already stands in the unit's
        // row.
        const int64_t s = Kassen_Ai_EstMelee(mode, u, t);
        choice = KASSENCMD_ATTACK;
        // Only a general with guns fires.
        if (Has_Guns(x) && Kassen_Ai_EstGuns(mode, u, t) >= s) choice = KASSENCMD_GUNFIRE;
    }
    // Without any choice, no order is given and the caller leaves acted unset.
    if (choice == 0) return 0;
    Order_Attack(u, t, choice);
    return 1;
}

void Kassen_Ai_UnitOrder(uint8_t mode, uint8_t u)
{
    KassenUnit& x = B(u);
    if (mode == 0) {
        const uint8_t t = Kassen_Ai_Target(0, u);
        if (t == 255) return;
        // A fresh unit (fatigue below 51) attacks its target, and so does a bold side facing an
        // enemy at fatigue 76 or more. Any other unit compares itself with the strongest enemy
        // ahead.
        if (x.fatigue < 51 || (g_KassenState.cautiousB == 0 && A(t).fatigue >= 76)) {
            if (Kassen_Ai_Attack(0, u, t)) x.acted = 1;
        } else {
            Strongest_Compare(u);
        }
    } else if (mode == 2) {
        const uint8_t t = Kassen_Ai_Target(2, u);
        if (t != 255 && Kassen_Ai_Attack(2, u, t)) x.acted = 1;
    } else if (mode == 3) {
        const uint8_t t = Kassen_Ai_Target(3, u);
        if (t != 255 && Kassen_Ai_Attack(3, u, t)) {
            x.acted = 1;
        } else if (Kassen_Ai_FlankMove(u)) {
            x.acted = 1;
        }
    }
}

int Kassen_Ai_FlankMove(uint8_t u)
{
    const KassenUnit& x = B(u);
    int n = 0;
    bool otherAhead = false, otherBehind = false;
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (B(i).state != KASSENUNIT_DETACHED) continue;
        ++n;
        if (i == u) continue;
        // These flags are set by any other detached unit that is not in the row just ahead, or not
        // in the row just behind.
        otherAhead |= B(i).row != x.row + 1;
        otherBehind |= int(B(i).row) != int(x.row) - 1;
    }
    // The unit advances when it is alone, and otherwise steps back off the base row. When neither
    // applies, no order is given and 0 is returned.
    if (n == 1 || otherAhead) {
        Order(u, KASSENCMD_ADVANCE);
        return 1;
    }
    if (x.row != 0 && otherBehind) {
        Order(u, KASSENCMD_STEP_BACK);
        return 1;
    }
    return 0;
}

int Kassen_Ai_AmbushAct()
{
    for (uint8_t i = 0; i < CountB(); ++i) {
        KassenUnit& u = B(i);
        // Ambush units are handled through mode 2 targeting.
        if (u.state != KASSENUNIT_AMBUSH || u.acted) continue;
        Kassen_Ai_UnitOrder(2, i);
        // An issued order returns 0 so the step repeats after the action sub-state. A unit given
        // no order is marked, and the step ends here.
        if (u.acted && g_AppState.step == 36) return 0;
        u.acted = 1;
        return 1;
    }
    return 1;
}

int Kassen_Ai_DetachedAct()
{
    int best = -1;
    for (uint8_t i = 0; i < CountB(); ++i) {
        const KassenUnit& u = B(i);
        if (u.state != KASSENUNIT_DETACHED || u.acted || u.routed || u.killed) continue;
        // The detached unit furthest forward goes first, and ties keep the lower index.
        if (best < 0 || u.row > B(uint8_t(best)).row) best = i;
    }
    if (best < 0) return 1;
    KassenUnit& u = B(uint8_t(best));
    Kassen_Ai_UnitOrder(3, uint8_t(best));
    if (u.acted && g_AppState.step == 36) return 0;
    u.acted = 1;
    return 1;
}

void Kassen_Ai_Order_Build()
{
    KassenState& k = g_KassenState;
    for (uint8_t& o : k.aiOrder) o = 255;
    auto listed = [](const KassenUnit& u) {
        return u.col != 255 && !u.routed && !u.killed && u.state == KASSENUNIT_FIELD;
    };
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (!listed(B(i))) continue;
        const uint16_t vi = Kassen_Ai_UnitValue(B(i));
        uint8_t p = 0;
        for (uint8_t j = 0; j < CountB(); ++j) {
            if (j == i || !listed(B(j))) continue;
            const uint16_t vj = Kassen_Ai_UnitValue(B(j));
            // A unit's place is the number of listed units weaker than it, with equal values
            // putting the lower busho first, so the weakest unit comes first. For example, values
            // 300, 100 and 200 give the order 1, 2, 0.
            if (vj < vi || (vj == vi && B(j).busho < B(i).busho)) ++p;
        }
        // A place already taken is not overwritten.
        if (p < KASSEN_SIDE_UNITS && k.aiOrder[p] == 255) k.aiOrder[p] = i;
    }
    g_AppState.subStep = 67;
}

int Kassen_Ai_FieldAct()
{
    KassenState& k = g_KassenState;
    for (uint8_t p = 0; p < KASSEN_SIDE_UNITS; ++p) {
        if (k.aiOrder[p] == 255) continue;
        const uint8_t u = k.aiOrder[p];
        // Each call clears and handles one entry and returns 0, so the step runs again until the
        // list is empty.
        k.aiOrder[p] = 255;
        if (u >= CountB()) continue;
        KassenUnit& x = B(u);
        Kassen_Ai_UnitOrder(0, u);
        // A unit given no attack order moves instead, and is then marked as acted whatever the
        // move does.
        if (!x.acted) {
            Kassen_Ai_Move(u);
            x.acted = 1;
        }
        Kassen_Cell_ScreenPos(u, k.width, x.col, x.row, 1);
        return 0;
    }
    return 1;
}

int Kassen_Ai_AheadClear(uint8_t u)
{
    return !Enemy_On_Field(B(u).col, B(u).row + 1);
}

int Kassen_Ai_WayClear(uint8_t u)
{
    if (!Kassen_Ai_AheadClear(u)) return 0;
    // A weak unit of a cautious side also needs the row two ahead free of enemies.
    if (g_KassenState.weakUnitB[u] == 1 && g_KassenState.cautiousB == 1 && Enemy_On_Field(B(u).col, B(u).row + 2)) {
        return 0;
    }
    return 1;
}

// The ground ahead: the advance is refused only where the unit's cell and the two cells ahead of
// it climb step by step.
int Kassen_Ai_GroundOk(uint8_t u)
{
    const KassenUnit& x = B(u);
    const int h0 = Kassen_Height_At(x.col, x.row);
    // Rows past 10 count as height 0.
    const int h1 = x.row + 1 <= 10 ? Kassen_Height_At(x.col, uint8_t(x.row + 1)) : 0;
    const int h2 = x.row + 2 <= 10 ? Kassen_Height_At(x.col, uint8_t(x.row + 2)) : 0;
    return !(h0 < h1 && h1 < h2);
}

void Kassen_Ai_Probe(uint8_t u)
{
    const KassenState& k = g_KassenState;
    const int e = Enemy_In_Column(B(u).col);
    // The unit advances plainly when no enemy is in its column, when that enemy carries guns, or
    // when fewer than 13 turns remain. Otherwise it uses the 70 % test.
    if (e < 0 || Has_Guns(A(uint8_t(e))) || int(k.lastTurn) - int(k.turn) < 13) {
        if (Kassen_Ai_AheadClear(u)) Advance(u);
        return;
    }
    Safe_Advance(u);
}

int Kassen_Ai_Withdraw(uint8_t u) { return Withdraw(u, false); }
int Kassen_Ai_Relieve(uint8_t u) { return Relieve(u, false); }
int Kassen_Ai_GunWithdraw(uint8_t u) { return Withdraw(u, true); }
int Kassen_Ai_GunRelieve(uint8_t u) { return Relieve(u, true); }

int Kassen_Ai_GunRelief_Exists(uint8_t u)
{
    for (uint8_t i = 0; i < CountB(); ++i) {
        if (Relief_Candidate(u, i, true)) return 1;
    }
    return 0;
}

void Kassen_Ai_SwapIn(uint8_t u, uint8_t c)
{
    KassenState& k = g_KassenState;
    KassenUnit& x = B(u);
    KassenUnit& y = B(c);
    y.col = x.col;
    // The replacement takes u's column one row back, or row 0, with u's state. Both units count as
    // acted this half-turn.
    y.row = x.row > 0 ? uint8_t(x.row - 1) : 0;
    y.state = x.state;
    y.acted = 1;
    y.seen = 1;
    x.col = x.row = 255;
    x.state = KASSENUNIT_OFF;
    x.acted = 1;
    x.seen = 0;
    Kassen_Cell_ScreenPos(c, k.width, y.col, y.row, 1);
}

void Kassen_Ai_Move(uint8_t u)
{
    const KassenState& k = g_KassenState;
    KassenUnit& x = B(u);
    const bool guns = Has_Guns(x);
    // This weather test is wider than Gun_Weather_Fire, which Gun_Decision still checks.
    const bool gunWeather = k.weather != TENKOU_KOSAME && k.weather != TENKOU_AME;
    // firstActed tells whether side A's unit 0 has acted.
    const bool firstActed = CountA() > 0 && A(0).acted;
    auto withdraw = [&] {
        if (Kassen_Ai_Withdraw(u)) x.acted = 1;
    };
    if (k.cautiousB) {
        // On the base row, a cautious unit advances only on clear, non-climbing ground. A unit
        // below fatigue 52 also advances once side A's first unit has acted. In every other case a
        // gun unit may fire.
        if (x.row == 0) {
            if (Kassen_Ai_WayClear(u)) {
                if (Kassen_Ai_GroundOk(u)) Advance(u);
                else if (guns && gunWeather) Gun_Decision(u);
            } else if (x.fatigue < 52) {
                if (firstActed) Advance(u);
                else if (guns && gunWeather) Gun_Decision(u);
            } else if (guns && gunWeather) {
                Gun_Decision(u);
            }
            return;
        }
        if (!guns || !gunWeather) {
            // Without usable guns, a unit at fatigue 71 or more withdraws. Between 52 and 70, it
            // withdraws, using a gun relief when one exists. A fresher unit advances when its way
            // and ground allow.
            if (x.fatigue >= 71) {
                withdraw();
            } else if (x.fatigue >= 52) {
                if (!guns) withdraw();
                else if (Kassen_Ai_GunRelief_Exists(u) ? Kassen_Ai_GunWithdraw(u) : Kassen_Ai_Withdraw(u)) x.acted = 1;
            } else if (Kassen_Ai_WayClear(u) && Kassen_Ai_GroundOk(u)) {
                Advance(u);
            }
            return;
        }
        Gun_Decision(u);
        return;
    }
    // For a bold side, fatigue 62 or more always means withdrawing.
    if (x.fatigue >= 62) {
        withdraw();
        return;
    }
    if (Gun_Weather_Fire() && guns) {
        if (Kassen_Ai_Target(0, u) != 255) Gun_Decision(u);
        else if ((k.turn < 13 || firstActed) && Kassen_Ai_AheadClear(u)) Advance(u);
        return;
    }
    if (Kassen_Ai_WayClear(u)) {
        Advance(u);
    } else if (firstActed) {
        if (Kassen_Ai_AheadClear(u)) Advance(u);
    } else {
        Kassen_Ai_Probe(u);
    }
}

uint8_t Kassen_Ai_Detach()
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < CountB(); ++i) {
        // Only one detached unit at a time: none is chosen while a unit already stands at (width +
        // 4, 0).
        if (B(i).col == k.width + 4 && B(i).row == 0) return 255;
    }
    int chosen = -1;
    if (!k.cautiousB) {
        for (uint8_t i = 0; i < CountB(); ++i) {
            if (B(i).state != KASSENUNIT_OFF || B(i).acted) continue;
            // A bold side detaches its strongest unacted off-field unit, with ties going to the
            // last index.
            if (chosen < 0 || Kassen_Ai_UnitValue(B(i)) >= Kassen_Ai_UnitValue(B(uint8_t(chosen)))) chosen = i;
        }
    } else {
        int n = 0, strongest = -1;
        for (uint8_t i = 0; i < CountB(); ++i) {
            if (B(i).state != KASSENUNIT_OFF || B(i).acted) continue;
            ++n;
            if (strongest < 0 || Kassen_Ai_UnitValue(B(i)) > Kassen_Ai_UnitValue(B(uint8_t(strongest)))) strongest = i;
        }
        // A cautious side needs at least two such units. It keeps the strongest back and sends the
        // next strongest with a value above 0.
        if (n < 2) return 255;
        for (uint8_t i = 0; i < CountB(); ++i) {
            if (i == strongest || B(i).state != KASSENUNIT_OFF || B(i).acted) continue;
            const uint16_t v = Kassen_Ai_UnitValue(B(i));
            if (v > 0 && (chosen < 0 || v > Kassen_Ai_UnitValue(B(uint8_t(chosen))))) chosen = i;
        }
    }
    if (chosen < 0) return 255;
    KassenUnit& u = B(uint8_t(chosen));
    u.col = uint8_t(k.width + 4);
    u.row = 0;
    u.acted = 1;
    u.state = KASSENUNIT_DETACHED;
    return uint8_t(chosen);
}

int Kassen_Ai_Detached_Manage()
{
    const KassenState& k = g_KassenState;
    auto all_acted = [] {
        for (uint8_t i = 0; i < CountB(); ++i) B(i).acted = 1;
    };
    int n = 0;
    // n counts the alive units off the field, and reaching the limit ends the step at once.
    for (uint8_t i = 0; i < CountB(); ++i) n += B(i).state == KASSENUNIT_OFF && !B(i).routed && !B(i).killed;
    if (n == k.detachedLimitB) return 1;
    int m = 0, candidates = 0;
    for (uint8_t i = 0; i < CountB(); ++i) {
        KassenUnit& u = B(i);
        if (u.state != KASSENUNIT_OFF || u.routed || u.killed || u.acted) continue;
        // Unacted units beyond the first detachedLimitB are marked acted so they stay back.
        if (m == k.detachedLimitB) {
            u.acted = 1;
        } else {
            ++m;
            ++candidates;
        }
    }
    if (candidates == 0) {
        all_acted();
        return 1;
    }
    const uint8_t v = Kassen_Ai_Detach();
    if (v == 255) {
        all_acted();
        return 1;
    }
    // Returning 0 keeps the step at 68, so it runs again on the next call.
    if (B(v).acted) return 0;
    if (m == k.detachedLimitB) B(v).acted = 1;
    else all_acted();
    return 1;
}

namespace {

// One turn step; 1 when the half-turn is over.
int Turn_Step()
{
    AppState& app = g_AppState;
    // Steps 62, 63 and 66 move on by themselves. Steps 64, 65 and 67 move on when their function
    // returns 1. Step 68 ends the half-turn with the result of Kassen_Ai_Detached_Manage.
    switch (app.subStep) {
    case 62: Kassen_Ai_Review(); break;
    case 63: Kassen_Ai_Reinforce(); break;
    case 64: if (Kassen_Ai_AmbushAct()) app.subStep = 65; break;
    case 65: if (Kassen_Ai_DetachedAct()) app.subStep = 66; break;
    case 66: Kassen_Ai_Order_Build(); break;
    case 67: if (Kassen_Ai_FieldAct()) app.subStep = 68; break;
    case 68: return Kassen_Ai_Detached_Manage();
    default: break;
    }
    return 0;
}

}  // namespace

void Kassen_Ai_Turn()
{
    Kassen_Field_Draw(0);
    // Sub-step 56 shows the turn banner, and the banner itself moves on to 62.
    if (g_AppState.subStep == 56) {
        Kassen_Ai_Banner();
        return;
    }
    const uint8_t step = g_AppState.step;
    // The turn is handed over only when the half-turn ended without an order moving the step to
    // 36.
    if (Turn_Step() && g_AppState.step == step) Kassen_Turn_HandOver(g_KassenState.sideAFirst, 1);
}

void Kassen_Ai_TurnAuto()
{
    // The automatic battle skips the banner by forcing the sub-step into 62..68.
    if (g_AppState.subStep < 62 || g_AppState.subStep > 68) g_AppState.subStep = 62;
    const uint8_t step = g_AppState.step;
    if (Turn_Step() && g_AppState.step == step) {
        // From step 29 the second argument is 0, and from any other step it is 1.
        Kassen_Auto_HandOver(g_KassenState.sideAFirst, step == 29 ? 0 : 1);
    }
}
