// The battlefield: terrain and width, the start of the battle, the weather of each turn and the
// order of the sides.
#include "command/command_work.h"
#include "kassen/kassen_combat.h"
#include "shell/app_state.h"
#include "shell/sound.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// Turns 0 and 5 of the campaign count as winter: rain kinds take their winter forms, and snow
// accumulates in Kassen_Weather_Roll.
bool Winter()
{
    return g_SysData.turn == 0 || g_SysData.turn == 5;
}

// The player sees this battle: his clan acts or he defends.
bool Player_Sees()
{
    return Clan_IsPlayer(g_AppState.actingClan) || g_KassenState.playerDefends == 1;
}

uint8_t Winter_Form(uint8_t w)
{
    if (!Winter()) return w;
    if (w == TENKOU_KOSAME) return TENKOU_MIZORE;
    if (w == TENKOU_AME) return TENKOU_YUKI;
    if (w == TENKOU_ARASHI) return TENKOU_FUBUKI;
    return w;
}

int8_t Weather_Trend()
{
    // The trend is −1, 0 or +1, with chances of 30, 40 and 30 percent.
    const int r = Rand_Mod(100);
    return r < 30 ? -1 : (r < 70 ? 0 : 1);
}

void Poses_Clear()
{
    for (uint8_t& p : g_KassenState.poseA) p = 0;
    for (uint8_t& p : g_KassenState.poseB) p = 0;
}

bool Storm(uint8_t w)
{
    return w == TENKOU_ARASHI || w == TENKOU_FUBUKI;
}

}  // namespace

// Up to 30000 soldiers, the class comes from a fixed table by terrain. Above that, a 0..100 roll r
// must exceed k, one per hundred soldiers past the band's start, to get the wider class. For
// example, 35000 on terrain 1 gives k 50, so class 2 about half the time. Terrain above 3 keeps
// current.
uint8_t Kassen_WidthClass_Get(uint8_t terrain, int32_t soldiers, uint8_t countA, uint8_t countB,
                              uint8_t current)
{
    if (terrain > 3) return current;
    if (soldiers <= 30000) {
        static const uint8_t low[4] = {2, 1, 1, 0};
        return low[terrain];
    }
    const int r = Rand_Mod(101);
    // Several of the wider classes also need at least three units on each side.
    const bool both = countA >= 3 && countB >= 3;
    if (soldiers <= 60000) {
        const int k = (soldiers - 30000) / 100;
        switch (terrain) {
        case 0: return (r > k && both) ? 3 : 2;
        case 1: return r > k ? 2 : 1;
        case 2: return (r > k && both) ? 2 : 1;
        default: return 0;
        }
    }
    const int k = (soldiers - 60000) / 100;
    switch (terrain) {
    case 0: return !both ? 2 : (r > k ? 4 : 3);
    case 1: return (r > k && both) ? 3 : 2;
    case 2: return (r > k && both) ? 3 : 2;
    default: return 0;
    }
}

uint8_t Kassen_WeatherClass_Get(int value)
{
    if (value < 25) return TENKOU_KAISEI;
    if (value < 50) return TENKOU_HARE;
    if (value < 80) return TENKOU_KUMORI;
    if (value < 90) return TENKOU_KOSAME;
    if (value < 100) return TENKOU_AME;
    return TENKOU_ARASHI;
}

void Kassen_Field_Setup()
{
    KassenState& k = g_KassenState;
    Kassen_Commander_Pick(KASSEN_SIDE_A);
    Kassen_Commander_Pick(KASSEN_SIDE_B);

    // The castle pair of side A's first unit names the road. When its two ends are equal, the pair
    // of side B's first unit is used instead.
    int16_t to = k.unitsA[0].castleTo;
    int16_t from = k.unitsA[0].castleFrom;
    if (to == from) {
        to = k.unitsB[0].castleTo;
        from = k.unitsB[0].castleFrom;
    }
    if (to >= 0 && to < SIRO_COUNT) {
        // Each road of the destination castle that leads to the source castle sets the terrain; if
        // several match, the last one wins.
        for (const SiroLink& link : g_Siro[to].michi) {
            // A terrain byte outside the four kinds is read as a plain.
            if (link.neighbour == from) k.terrain = link.terrain > 3 ? 0 : link.terrain;
        }
    }

    int32_t soldiers = 0;
    // Starting counts, not current ones, decide the width.
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) soldiers += k.unitsA[i].soldiersStart;
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) soldiers += k.unitsB[i].soldiersStart;
    // The two-list selector doubles as the deployment's "view shifted to the flank" mark: a
    // new battlefield starts unshifted whatever an earlier screen or battle left there.
    g_ListWidget.listSide = 0;
    k.width = Kassen_WidthClass_Get(k.terrain, soldiers, k.countA, k.countB, k.width);
    k.formationA = 0;
    if (Player_Sees()) Kassen_Sprites_Load(k.width, k.terrain, k.weather);
}

int Kassen_View_Setup()
{
    KassenState& k = g_KassenState;
    k.listTop = 0;
    k.dragDelta = 0;
    k.listDrag = 0;
    const int32_t full[4] = {0, 0, 800, 320};
    for (int i = 0; i < 4; ++i) k.fieldRect[i] = full[i];
    Kassen_FieldStripRect_Get(k.spriteSet, k.pictureRect);
    // Any class above 0 gives a scrolling field: the view starts half the picture strip to the
    // right and spans the rest of the 800-pixel width.
    k.wideField = k.width >= 1 ? 1 : 0;
    k.listThumbY = 396;
    if (!k.wideField) {
        for (int i = 0; i < 4; ++i) k.viewRect[i] = full[i];
        k.dragBaseX = 0;
    } else {
        k.viewDrag = 0;
        k.scrollX = int16_t((k.pictureRect[2] - k.pictureRect[0]) / 2);
        k.fieldRect[0] = k.scrollX;
        for (int i = 0; i < 4; ++i) k.viewRect[i] = k.fieldRect[i];
        Kassen_FieldStripRect_Get(k.spriteSet, k.stripRect);
        k.dragBaseX = k.scrollX;
        k.viewWidth = int16_t(800 - k.scrollX);
    }
    k.fieldOriginX = k.scrollX;

    for (int b = 0; b < 6; ++b) {
        k.buttons[b].x = 732;
        k.buttons[b].y = int16_t(374 + 36 * b);
    }
    k.buttons[20].x = 280;
    k.buttons[20].y = 169;
    k.buttons[21].x = 313;
    k.buttons[21].y = 226;
    k.buttons[22].x = 417;
    k.buttons[22].y = 226;
    k.reportPanelX = 232;
    k.reportPanelY = 180;
    k.msgPanelX = 216;
    k.msgPanelY = 196;
    k.selectedUnit = 255;
    k.placeRow = 255;

    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        k.unitsB[i].col = 255;
        k.unitsB[i].row = 0;
    }
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_A); ++i) {
        k.unitsA[i].col = 255;
        // Side B units start at row 0 and side A's first width+3 units at row 8, all at column 255
        // until they are placed.
        if (i < k.width + 3) k.unitsA[i].row = 8;
    }
    k.formationA = 0;
    k.turn = 0;
    // The last turn is 12 to 32: a roll of 0 gives 1/5+12 = 12, and a roll of 99 gives 100/5+12 =
    // 32.
    k.lastTurn = uint8_t((Rand_Mod(100) + 1) / 5 + 12);
    Kassen_Height_Build(k.terrain);
    Kassen_Commander_Pick(KASSEN_SIDE_A);
    Kassen_Commander_Pick(KASSEN_SIDE_B);
    // The split markers are cleared before any split, so Kassen_GunsHalved_Test sees no leftover
    // pair. Then a lone unit on a width 1 or 2 field is split in two.
    k.splitUnitA = k.splitUnitB = k.splitFromA = k.splitFromB = 255;
    if (k.width == 1 || k.width == 2) {
        if (k.countA == 1) Kassen_Unit_Split(KASSEN_SIDE_A);
        if (k.countB == 1) Kassen_Unit_Split(KASSEN_SIDE_B);
    }
    // Side A goes first when its first unit's castle pair is equal, the same case in which
    // Kassen_Field_Setup took the terrain from side B.
    k.sideAFirst = k.unitsA[0].castleTo == k.unitsA[0].castleFrom ? 1 : 0;
    return 1;
}

int Kassen_Weather_Roll()
{
    KassenState& k = g_KassenState;
    const uint8_t w0 = k.weather;
    // Turn 1 keeps the weather rolled on turn 0; every other turn rolls again.
    if (k.turn != 1) {
        int v;
        if (k.turn == 0) {
            k.weatherPrev = 0;
            k.snow = 0;
            v = Rand_Mod(99);
        } else {
            k.weatherTrend = Weather_Trend();
            const int d = Rand_Mod(31);
            // The value drifts by −20 to +20 around the previous one: prev 60 with trend +1 gives
            // 50 to 80.
            v = k.weatherPrev + 5 * k.weatherTrend - 15 + d;
            if (v < 0) v = 0;
            // Before turn 10, any value over 99 becomes 80, which is cloudy, so no storm can start
            // early.
            if (k.turn < 10 && v > 99) v = 80;
        }
        // The shown byte is capped at 127, but the full value is kept for the next drift.
        k.weatherValue = int8_t(v > 127 ? 127 : v);
        k.weatherPrev = int16_t(v);

        const uint8_t cls = Kassen_WeatherClass_Get(v);
        if (Winter()) {
            // In winter, TENKOU_KAISEI removes two snow and TENKOU_HARE one; TENKOU_KOSAME adds
            // one and TENKOU_AME two, saturating at 255.
            if (cls == TENKOU_KAISEI && k.snow > 1) k.snow = uint8_t(k.snow - 2);
            else if (cls == TENKOU_HARE && k.snow > 0) --k.snow;
            else if (cls == TENKOU_KOSAME) k.snow = uint8_t(k.snow < 254 ? k.snow + 1 : 255);
            else if (cls == TENKOU_AME) k.snow = uint8_t(k.snow < 253 ? k.snow + 2 : 255);
        }
        // Fog starts only on the step from TENKOU_KOSAME or TENKOU_AME to TENKOU_KUMORI, on a 25
        // percent roll. It lasts while the class stays TENKOU_KUMORI; once fog is 2, it no longer
        // starts here.
        if ((w0 == TENKOU_KOSAME || w0 == TENKOU_AME) && cls == TENKOU_KUMORI && k.fog == 0) {
            if (Rand_Mod(100) < 25) k.fog = 1;
        }
        if (k.fog == 1 && cls != TENKOU_KUMORI) k.fog = 2;
        k.weather = Winter_Form(cls);

        if (k.turn == 0) Poses_Clear();
        // From turn 2 on, a storm ends the roll with 0 after the outcome check, skipping the sound
        // and sight marking below.
        if (k.turn >= 2 && Storm(k.weather)) {
            Kassen_Outcome_Check();
            if (Player_Sees()) Kassen_Sprites_Load(k.width, k.terrain, k.weather);
            return 0;
        }
        if (Player_Sees()) Kassen_Sprites_Load(k.width, k.terrain, k.weather);
    }

    // The sound plays only for the player's own field battle, without fog, and for the kinds from
    // TENKOU_KOSAME to TENKOU_YUKI in enum order.
    if (Clan_IsPlayer(g_AppState.actingClan) && k.kassenKind == KASSENKIND_FIELD && k.fog != 1 &&
        k.weather >= TENKOU_KOSAME && k.weather <= TENKOU_YUKI) {
        Effect_Play(1, uint8_t(k.weather + 6));
    }
    // Index order matters here: unit 0 clears every side B seen flag before the side A units mark
    // them again.
    for (uint8_t u = 0; u < Kassen_Side_Count(KASSEN_SIDE_A); ++u) Kassen_Sight_Mark(k.weather, u, 1);
    for (uint8_t i = 0; i < Kassen_Side_Count(KASSEN_SIDE_B); ++i) {
        const KassenUnit& u = k.unitsB[i];
        if (u.killed || u.routed || u.col == 255 || u.col == k.width + 4 || u.seen != 1) continue;
        Kassen_Cell_ScreenPos(i, k.width, u.col, u.row, 1);
    }
    return 1;
}

int Kassen_Weather_RollAuto()
{
    KassenState& k = g_KassenState;
    int v;
    if (k.turn <= 1) {
        v = Rand_Mod(100);
    } else {
        // The previous value is kept in g_CommandWork.clanChoice as a signed byte. Early values
        // are never capped, and a storm ends the roll on any turn.
        const int prev = static_cast<int8_t>(g_CommandWork.clanChoice);
        k.weatherTrend = Weather_Trend();
        v = prev + 5 * k.weatherTrend - 15 + Rand_Mod(31);
        if (v < 0) v = 0;
    }
    if (v > 127) v = 127;
    k.weatherValue = int8_t(v);
    g_CommandWork.clanChoice = uint8_t(int8_t(v));
    const uint8_t cls = Kassen_WeatherClass_Get(v);
    // Fog lasts exactly one roll here, because 1 becomes 2 before a new fog can start from 0.
    if (k.fog == 1) k.fog = 2;
    if (k.fog == 0 && cls == TENKOU_KUMORI && Rand_Mod(100) < 25) k.fog = 1;
    k.weather = Winter_Form(cls);
    if (k.turn <= 1) Poses_Clear();
    if (Storm(k.weather)) {
        Kassen_Outcome_Check();
        return 0;
    }
    return 1;
}

int Kassen_Initiative_Roll()
{
    // Side A goes first on 51 of the 101 values.
    g_KassenState.sideAFirst = Rand_Mod(101) <= 50 ? 1 : 0;
    return 1;
}
