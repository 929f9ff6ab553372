// Weak stand-ins for the battle's set-up, outcome, cells and pictures that the combat rules call,
// until their own modules land.
#include "kassen/kassen_combat.h"

#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/record_ids.h"

// The strategist is the wisest general, the commander the unit with the most soldiers.
__attribute__((weak)) void Kassen_Commander_Pick(uint8_t side)
{
    KassenUnit* units = Kassen_Side_Units(side);
    const uint8_t n = Kassen_Side_Count(side);
    uint8_t strategist = 0, commander = 255;
    int bestChibo = -1, bestSoldiers = -1;
    for (uint8_t i = 0; i < n; ++i) {
        const int c = Busho_IsValid(units[i].busho) ? Busho_AbilityLv_Get(AbilityLvKind::Chibo, units[i].busho) : 0;
        if (c > bestChibo) { bestChibo = c; strategist = i; }
        if (units[i].busho == KASSEN_GARRISON_BUSHO || units[i].routed || units[i].killed) continue;
        if (int(units[i].soldiersStart) > bestSoldiers) { bestSoldiers = units[i].soldiersStart; commander = i; }
    }
    if (commander == 255) commander = 0;
    KassenState& k = g_KassenState;
    if (side == KASSEN_SIDE_A) {
        k.commanderA = commander;
        k.strategistA = strategist;
    } else {
        k.commanderB = commander;
        k.strategistB = strategist;
    }
}

// A side without an active unit loses, a side reaching the other's base row wins, and a storm
// ends the battle undecided. 1 when a result was set.
__attribute__((weak)) int Kassen_Outcome_Check()
{
    KassenState& k = g_KassenState;
    int nA = 0, nB = 0, rowA0 = 0, rowB10 = 0;
    for (uint8_t side = 0; side < 2; ++side) {
        const KassenUnit* units = Kassen_Side_Units(side);
        for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
            const KassenUnit& u = units[i];
            if (u.routed || u.killed || u.col == 255) continue;
            if (side == KASSEN_SIDE_A) { ++nA; rowA0 |= u.row == 0; }
            else { ++nB; rowB10 |= u.row == 10; }
        }
    }
    uint8_t result = 0;
    if (nA > 0 && nB == 0) result = KASSENRESULT_A_WON;
    else if (nA == 0 && nB > 0) result = KASSENRESULT_B_WON;
    else if (nA == 0 && nB == 0) result = KASSENRESULT_UNDECIDED;
    else if (rowA0) result = KASSENRESULT_A_WON;
    else if (rowB10) result = KASSENRESULT_B_WON;
    else if (k.weather == TENKOU_ARASHI || k.weather == TENKOU_FUBUKI) result = KASSENRESULT_UNDECIDED;
    if (result == 0) return 0;
    k.result = result;
    return 1;
}

// A level field: height 3, the flank strips 0, a river along row 5.
__attribute__((weak)) void Kassen_Height_Build(uint8_t terrain)
{
    KassenState& k = g_KassenState;
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 9; ++c) {
            k.height[r][c] = (c == 0 || c >= k.width + 4) ? 0 : 3;
            if (terrain == 2 && r == 5 && c >= 1 && c <= k.width + 3) k.height[r][c] = 1;
        }
    }
}

__attribute__((weak)) void Kassen_Cell_ScreenPos(uint8_t index, uint8_t, uint8_t col, uint8_t row, uint8_t kind)
{
    if (kind > 1 || index >= KASSEN_SIDE_UNITS) return;
    const KassenState& k = g_KassenState;
    KassenUnit& u = Kassen_Side_Units(kind == 0 ? KASSEN_SIDE_A : KASSEN_SIDE_B)[index];
    u.screenX = int16_t(k.fieldOriginX + 80 * col - 32 * row - 2 * k.scrollX - (kind == 1 ? 8 : 0));
    u.screenY = int16_t(16 * col + 16 * row);
}

__attribute__((weak)) uint8_t Kassen_FormationRow_Get(uint8_t formation, uint8_t width, uint8_t slot)
{
    static const uint8_t depth[5][5][7] = {
        {{2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2}},
        {{3, 2, 3}, {3, 2, 2, 3}, {3, 2, 1, 2, 3}, {3, 2, 1, 1, 2, 3}, {4, 3, 2, 1, 2, 3, 4}},
        {{2, 3, 2}, {2, 3, 3, 2}, {1, 2, 3, 2, 1}, {1, 2, 3, 3, 2, 1}, {1, 2, 3, 4, 3, 2, 1}},
        {{1, 2, 3}, {1, 2, 2, 3}, {1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}, {1, 2, 2, 3, 3, 4, 4}},
        {{3, 2, 1}, {3, 2, 2, 1}, {3, 3, 2, 2, 1}, {3, 3, 2, 2, 1, 1}, {4, 4, 3, 3, 2, 2, 1}},
    };
    if (formation > 4 || width > 4 || slot > 6) return 0;
    return depth[formation][width][slot];
}

__attribute__((weak)) void Kassen_FieldStripRect_Get(uint8_t spriteSet, int32_t rect[4])
{
    static const int16_t x[20][2] = {
        {0, 30}, {40, 70}, {80, 110}, {120, 150}, {160, 270}, {280, 390}, {400, 510},
        {520, 630}, {0, 190}, {200, 390}, {400, 590}, {600, 790}, {0, 110}, {120, 230},
        {240, 510}, {520, 790}, {40, 152}, {160, 352}, {120, 310}, {320, 590},
    };
    const uint8_t i = spriteSet < 20 ? spriteSet : 0;
    rect[0] = x[i][0];
    rect[1] = 0;
    rect[2] = x[i][1];
    rect[3] = 320;
}

__attribute__((weak)) void Kassen_Field_Draw(uint8_t) {}
__attribute__((weak)) void Kassen_TurnBanner_Draw(uint8_t) {}

// The end of a half-turn of the automatic battle: the other side's half-turn or the turn's end.
__attribute__((weak)) void Kassen_Auto_HandOver(uint8_t sideAFirst, uint8_t side)
{
    AppState& app = g_AppState;
    if ((side == 0 && sideAFirst == 0) || (side == 1 && sideAFirst == 1)) {
        app.step = 32;
    } else {
        app.step = app.battleTurn = side == 0 ? 30 : 29;
        app.subStep = 62;
    }
}
