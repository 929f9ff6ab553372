// Unit orders and moves: side A's sight, stepping back and leaving the field, the hand-over
// between half-turns, the split of a lone unit, poses and the repair of action indices.
#include <cstring>

#include "kassen/kassen_combat.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// Sight patterns by radius: entry [|dx|][dr].
const uint8_t kSight6[6][6] = {
    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0},
};
// Sight_Cell uses kSight4 for radius 4 and kSight2 for radius 2, so each table's size must match
// its radius for the bounds test.
const uint8_t kSight4[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}};
const uint8_t kSight2[2][2] = {{1, 0}, {1, 1}};

// Fog under clouds cuts sight to 2, and the rain and snow kinds cut it to 4. Every other weather,
// storms included, gives 6.
int Sight_Radius(uint8_t weather)
{
    switch (weather) {
    case TENKOU_KUMORI: return g_KassenState.fog == 1 ? 2 : 6;
    case TENKOU_KOSAME:
    case TENKOU_AME:
    case TENKOU_MIZORE:
    case TENKOU_YUKI: return 4;
    default: return 6;
    }
}

bool Sight_Cell(int radius, int dx, int dr)
{
    if (dx < 0) dx = -dx;
    // Only cells ahead count (dr ≥ 0), and both offsets must be below the radius, which keeps the
    // table reads in range.
    if (dx >= radius || dr < 0 || dr >= radius) return false;
    if (radius == 6) return kSight6[dx][dr] != 0;
    if (radius == 4) return kSight4[dx][dr] != 0;
    return kSight2[dx][dr] != 0;
}

bool StillIn(const KassenUnit& u)
{
    return u.col != 255 && !u.routed && !u.killed;
}

}  // namespace

// Call with unit 0 first: it clears every side B seen flag, and later calls only set flags. The
// row just ahead within one column is seen in any weather, even from column 0. Farther cells
// follow the weather's pattern. The third argument is unused.
void Kassen_Sight_Mark(uint8_t weather, uint8_t unit, uint8_t)
{
    KassenState& k = g_KassenState;
    const uint8_t nB = Kassen_Side_Count(KASSEN_SIDE_B);
    if (unit == 0) {
        for (uint8_t j = 0; j < nB; ++j) k.unitsB[j].seen = 0;
    }
    if (unit >= Kassen_Side_Count(KASSEN_SIDE_A)) return;
    const KassenUnit& a = k.unitsA[unit];
    if (a.col == 255) return;
    for (uint8_t j = 0; j < nB; ++j) {
        KassenUnit& b = k.unitsB[j];
        if (int(b.row) == int(a.row) - 1 && int(b.col) >= int(a.col) - 1 && int(b.col) <= int(a.col) + 1) {
            b.seen = 1;
        }
    }
    if (a.col == 0) return;
    const int radius = Sight_Radius(weather);
    for (uint8_t j = 0; j < nB; ++j) {
        KassenUnit& b = k.unitsB[j];
        if (b.col < 1 || b.col > k.width + 3 || b.row > 10) continue;
        // dr is a.row − b.row, so side A looks toward row 0. A unit two rows ahead and one column
        // over is seen at radius 6 or 4, but not at 2.
        if (Sight_Cell(radius, int(b.col) - int(a.col), int(a.row) - int(b.row))) b.seen = 1;
    }
}

// Pairs side B unit `unit` with the side A unit of the same index. The B unit is seen when A's row
// lies from B's row to `rows` beyond it: 5 rows, 3 in rain or snow, and 1 in fog.
void Kassen_Sight_Glimpse(uint8_t weather, uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (unit == 0) {
        for (uint8_t j = 0; j < Kassen_Side_Count(KASSEN_SIDE_B); ++j) k.unitsB[j].seen = 0;
    }
    if (unit >= Kassen_Side_Count(KASSEN_SIDE_B)) return;
    int rows = 5;
    if (weather >= TENKOU_KOSAME && weather <= TENKOU_YUKI) rows = 3;
    else if (weather == TENKOU_KUMORI) rows = k.fog == 1 ? 1 : 5;
    KassenUnit& b = k.unitsB[unit];
    if (b.row == 255 || unit >= Kassen_Side_Count(KASSEN_SIDE_A)) return;
    const int ra = k.unitsA[unit].row;
    if (ra >= b.row && ra <= b.row + rows) b.seen = 1;
}

// Rest is (Tosotsu/30+3)×(50..150)/100 fatigue, skipped when noRest is set; Tosotsu 90 gives 3 to
// 9. Each side steps the opposite way from its advance.
void Kassen_Unit_StepBack(uint8_t unit, uint8_t side, uint8_t noRest)
{
    KassenUnit& u = Kassen_Side_Units(side)[unit];
    if (!noRest) {
        const int tosotsu = Busho_IsValid(u.busho) ? g_Busho[u.busho].tosotsu : 0;
        const int rest = (tosotsu / 30 + 3) * (Rand_Mod(101) + 50) / 100;
        u.fatigue = u.fatigue > rest ? uint8_t(u.fatigue - rest) : 0;
    }
    if (side == KASSEN_SIDE_A) ++u.row;
    else --u.row;
    u.acted = 1;
}

// The unit is taken off before the outcome check, so that check sees it gone.
void Kassen_Unit_Leave(uint8_t side, uint8_t unit)
{
    KassenUnit& u = Kassen_Side_Units(side)[unit];
    u.col = 255;
    u.row = 255;
    u.state = KASSENUNIT_OFF;
    u.acted = 1;
    Kassen_Outcome_Check();
}

// Side 0 finishing when side A went first, or side 1 finishing when it went second, sets step 30
// or 29 with battleTurn and subStep 56. The other two cases set only step 32, and other side
// values change nothing.
void Kassen_Turn_HandOver(uint8_t sideAFirst, uint8_t side)
{
    AppState& app = g_AppState;
    if (side == 0 && sideAFirst == 1) {
        app.step = 30;
        app.battleTurn = 30;
        app.subStep = 56;
    } else if ((side == 0 && sideAFirst == 0) || (side == 1 && sideAFirst == 1)) {
        app.step = 32;
    } else if (side == 1 && sideAFirst == 0) {
        app.step = 29;
        app.battleTurn = 29;
        app.subStep = 56;
    }
}

// Halves the unit at `from` (0 for a lone unit, otherwise the first non-commander) and appends a
// copy with the same general at index count. The recorded indices drive the gun halving and the
// casualty naming. Nothing happens with no units or a full array.
void Kassen_Unit_Split(uint8_t side)
{
    KassenState& k = g_KassenState;
    KassenUnit* units = Kassen_Side_Units(side);
    uint8_t& count = side == KASSEN_SIDE_A ? k.countA : k.countB;
    if (count == 0 || count >= KASSEN_SIDE_UNITS) return;
    const uint8_t commander = side == KASSEN_SIDE_A ? k.commanderA : k.commanderB;
    uint8_t from = 0;
    if (count > 1) {
        while (from < count && from == commander) ++from;
        if (from >= count) from = 0;
    }
    (side == KASSEN_SIDE_A ? k.splitUnitA : k.splitUnitB) = count;
    (side == KASSEN_SIDE_A ? k.splitFromA : k.splitFromB) = from;
    KassenUnit& u = units[from];
    u.soldiersStart /= 2;
    u.soldiers /= 2;
    u.strengthStart /= 2;
    u.strength /= 2;
    u.soldiersShown /= 2;
    // Side A's displayed guns come from the real count, and side B's from its previous display.
    u.gunsShown = side == KASSEN_SIDE_A ? uint16_t(Kassen_Guns_Get(u.busho) / 2) : uint16_t(u.gunsShown / 2);
    units[count] = u;
    ++count;
}

// a is always side A's column and b side B's. Whether they are equal, B one column lower, or
// otherwise, picks the pose number.
uint8_t Kassen_Pose_Get(uint8_t side, uint8_t command, uint8_t actor, uint8_t target)
{
    const KassenState& k = g_KassenState;
    const uint8_t ia = side == 0 ? actor : target;
    const uint8_t ib = side == 0 ? target : actor;
    const int a = ia < KASSEN_SIDE_UNITS ? k.unitsA[ia].col : 255;
    const int b = ib < KASSEN_SIDE_UNITS ? k.unitsB[ib].col : 255;
    switch (command) {
    case KASSENCMD_ATTACK:
        if (a == b) return side == 0 ? 3 : 4;
        if (a - 1 == b) return 5;
        return side == 0 ? 4 : 3;
    case KASSENCMD_CHARGE: return 8;
    case KASSENCMD_GUNFIRE:
        if (a == b) return side == 0 ? 6 : 7;
        if (a - 1 == b) return 8;
        return side == 0 ? 7 : 6;
    case KASSENCMD_ADVANCE: return 1;
    case KASSENCMD_RAPID_ADVANCE: return 2;
    case KASSENCMD_STEP_BACK: return 9;
    default: return 0;
    }
}

// The actor is checked against the acting side's list and the target against the other list. The
// column match below uses the updated ref: with ref 3 and unit 1 in column 3, ref becomes 1, and
// later units are compared with 1.
void Kassen_ActionIndex_Fix(uint8_t side)
{
    KassenState& k = g_KassenState;
    uint8_t* refs[2] = {&k.actor, &k.target};
    const uint8_t lists[2] = {side == 0 ? KASSEN_SIDE_A : KASSEN_SIDE_B, side == 0 ? KASSEN_SIDE_B : KASSEN_SIDE_A};
    for (int r = 0; r < 2; ++r) {
        const KassenUnit* units = Kassen_Side_Units(lists[r]);
        const uint8_t n = Kassen_Side_Count(lists[r]);
        uint8_t& ref = *refs[r];
        bool found = false;
        for (uint8_t i = 0; i < n; ++i) found |= (i == ref && units[i].soldiers != 0);
        if (found) continue;
        // Read as a column: each unit standing in that column takes the reference in turn.
        for (uint8_t i = 0; i < n; ++i) {
            if (units[i].col == ref) ref = i;
        }
    }
}

// Only units still on the field count; with none, it returns 1.
int Kassen_SideA_AllActed()
{
    const KassenState& k = g_KassenState;
    int in = 0, acted = 0;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) {
        if (!StillIn(k.unitsA[i])) continue;
        ++in;
        acted += k.unitsA[i].acted == 1;
    }
    return acted == in;
}

// Looks for a general in the off state who is not routed or killed and has not yet acted.
int Kassen_ReserveGeneral_Exists()
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.state == KASSENUNIT_OFF && !u.routed && !u.killed && !u.acted) return 1;
    }
    return 0;
}

// Looks for a unit at column 255 that is not routed or killed and has not acted.
int Kassen_Withdrawn_Exists()
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) {
        const KassenUnit& u = k.unitsA[i];
        if (u.col == 255 && !u.routed && !u.killed && !u.acted) return 1;
    }
    return 0;
}
