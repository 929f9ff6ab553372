// Combat: the turn-start update, attack strength, the three exchanges with their counter-blows,
// rout and death rolls, casualty lines, and the two forward moves.
#include <cstring>

#include "aftermath/aftermath.h"
#include "kassen/kassen_combat.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

// Returns 0 for an invalid general, so every formula built on it falls back to its constant part
// instead of reading the roster.
uint8_t AbilityLv(AbilityLvKind kind, int16_t busho)
{
    return Busho_IsValid(busho) ? Busho_AbilityLv_Get(kind, busho) : 0;
}

// Reads the figure Busho_AbilityYoriki_Get gives, with 0 for an invalid general. Rout_Roll divides
// by it only after checking it is nonzero.
uint8_t AbilityRaised(AbilityLvKind kind, int16_t busho)
{
    return Busho_IsValid(busho) ? Busho_AbilityYoriki_Get(kind, busho) : 0;
}

// A double truncated toward zero into an int, held inside the int's range.
int Truncate(double v)
{
    // The bounds are checked before the cast because converting a double outside the int range is
    // undefined; 3e9 gives 2147483647.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483647.0) return -2147483647;
    return static_cast<int>(v);
}

// Losses and fatigue of one side of an exchange: soldiers, strength and fatigue.
void Losses_Take(KassenUnit& u, double loss, double fatigue)
{
    // Soldiers never go below zero. A loss of 120.7 on 100 soldiers leaves 0, and on 200 soldiers
    // it leaves 79 after truncation.
    if (double(u.soldiers) <= loss) {
        u.soldiers = 0;
    } else {
        u.soldiers = static_cast<uint16_t>(double(u.soldiers) - loss);
    }
    // Strength falls by twice the loss, with a floor of 10. Strength 100 and a loss of 46 gives 8,
    // so it is set to 10, which is just outside the below-10 test of Kassen_Rout_Test.
    if (double(u.strength) - 2.0 * loss <= 9.0) {
        u.strength = 10;
    } else {
        u.strength = static_cast<uint16_t>(int(u.strength) - 2 * Truncate(loss));
    }
    // Fatigue is summed in double and clamped to 0..255, so a large blow saturates instead of
    // wrapping the byte.
    const double f = double(u.fatigue) + fatigue;
    u.fatigue = f >= 255.0 ? 255 : static_cast<uint8_t>(f < 0 ? 0 : f);
}

// The fatigue dealt by gunfire is scaled by the shooter's three abilities.
double GunFatigue_Scale(double g, int16_t shooter)
{
    // Each ability acts as a fraction of 250, and the final ×10 means a shooter with 250 in all
    // three deals ten times the base fatigue. With 125 in all three it deals 10/8, that is 1.25
    // times.
    g = g * AbilityLv(AbilityLvKind::Buyu, shooter) / 250.0;
    g = g * AbilityLv(AbilityLvKind::Chibo, shooter) / 250.0;
    g = g * AbilityLv(AbilityLvKind::Tosotsu, shooter) / 250.0;
    return g * 10.0;
}

// Writes the gun count back to the roster. An invalid general is left alone, so Kassen_Guns_Get
// keeps returning 0 for it.
void Guns_Set(int16_t busho, uint16_t guns)
{
    if (Busho_IsValid(busho)) g_Busho[busho].teppou = guns;
}

// The general's wear lowered by 0 or 1 when his unit routs (kept in the byte the roster reserves
// for it).
void Wear_Lower(int16_t busho)
{
    // The roll is drawn before the validity check, so each call consumes one random number
    // whatever the general.
    const int r = Rand_Mod(2);
    if (!Busho_IsValid(busho)) return;
    uint8_t& wear = g_Busho[busho].lifespan;
    wear = wear > r ? uint8_t(wear - r) : 0;
}

// Per-kind divisors for Exchange. Gunfire divides losses by four times, and fatigue by twice, what
// melee and charge use.
struct ExchangeKind {
    uint8_t strengthKind;
    double lossDivisor;
    double fatigueDivisor;
};

// Exchange indexes this table by the attack kind itself, so the entries must stay in the order of
// the KASSEN_ATTACK_ constants' values.
constexpr ExchangeKind kExchange[3] = {
    {KASSEN_ATTACK_MELEE, 400000.0, 1500.0},
    {KASSEN_ATTACK_CHARGE, 400000.0, 1500.0},
    {KASSEN_ATTACK_GUNFIRE, 1600000.0, 3000.0},
};

// Resolves one attack of unit a of `side` on unit t of the other side. The random draws come in a
// fixed order (blow, counter, gun losses, rout and death rolls), so reordering the steps changes
// the outcome for the same random sequence.
void Exchange(uint8_t a, uint8_t t, uint8_t side, uint8_t kind)
{
    KassenState& k = g_KassenState;
    const uint8_t other = side == KASSEN_SIDE_A ? KASSEN_SIDE_B : KASSEN_SIDE_A;
    KassenUnit& ua = Kassen_Side_Units(side)[a];
    KassenUnit& ut = Kassen_Side_Units(other)[t];
    const ExchangeKind& c = kExchange[kind];
    const bool guns = kind == KASSEN_ATTACK_GUNFIRE;

    // 1-2: the blow.
    const double fA = Kassen_Strength_Get(a, side, kind);
    // r1 is 0..100, so the blow is 0.5 to 1.5 times fA over the divisor; with fA 400000 in melee,
    // the target loses 50 to 150 soldiers.
    const int r1 = Rand_Mod(101);
    double lossT = (r1 + 50) * fA / c.lossDivisor;
    const int r2 = Rand_Mod(101);
    // Fatigue is relative to the target's strength, so weak units tire faster. A target at
    // strength 0 takes no fatigue instead of dividing by zero.
    double fatT = ut.strength == 0 ? 0.0 : (r2 + 50) * fA / (double(ut.strength) * c.fatigueDivisor);
    // Read before any guns are lost, so the doubling below and the counter test both use the guns
    // the target had at the start of the exchange.
    const bool targetHadGuns = Kassen_Guns_Get(ut.busho) != 0;
    if (guns) {
        fatT = GunFatigue_Scale(fatT, ua.busho);
        if (!targetHadGuns) {
            lossT *= 2.0;
            fatT *= 2.0;
        }
    }

    // 3: height, and for gunfire the distance from a flank strip.
    const int ha = Kassen_Height_At(ua.col, ua.row);
    const int ht = Kassen_Height_At(ut.col, ut.row);
    // An attacker on lower ground deals 0.8 times, on higher ground 1.2 times, and on level ground
    // 1.0. The counter-blow below is scaled by this same factor, not by its inverse.
    const int h = ha < ht ? 8 : (ha > ht ? 12 : 10);
    lossT = lossT * h / 10.0;
    fatT = fatT * h / 10.0;
    if (guns) {
        // dr and dx are measured in the shooter's own forward direction, so they mean the same for
        // both sides.
        const int dr = side == KASSEN_SIDE_A ? int(ua.row) - int(ut.row) : int(ut.row) - int(ua.row);
        const int dx = side == KASSEN_SIDE_A ? int(ua.col) - int(ut.col) : int(ut.col) - int(ua.col);
        // A column offset of ±1 counts as 1; other offsets keep their sign.
        const int cx = (dx == 1 || dx == -1) ? 1 : dx;
        const int d = cx + dr;
        // The integer test passes only when d is 1 or less, and d = 1 gives a factor of exactly
        // 1.0. So dx 0, dr 0 gives d 0 and ×1.1, while dx ±1, dr 1 gives d 2 and no change.
        if ((11 - d) / 10 > 0) {
            lossT = lossT * (11 - d) / 10.0;
            fatT = fatT * (11 - d) / 10.0;
        }
    }

    // 4: the counter-blow, as strong as the target was before the hit.
    bool counter = false;
    // Melee is answered only while the attacker is in the field state. A charge is always
    // answered. Gunfire is answered only when the attacker is in the field state and the target
    // had guns.
    if (kind == KASSEN_ATTACK_MELEE) counter = ua.state == KASSENUNIT_FIELD;
    else if (kind == KASSEN_ATTACK_CHARGE) counter = true;
    else counter = ua.state == KASSENUNIT_FIELD && targetHadGuns;
    double lossA = 0.0, fatA = 0.0;
    if (counter) {
        const double fB = Kassen_Strength_Get(t, other, kind);
        const int r3 = Rand_Mod(101);
        // Same formula as the blow, using the target's strength, then cut to two thirds. On level
        // ground, fB 400000 in melee gives 50..150 before the cut and about 33..100 after it.
        lossA = (r3 + 50) * fB / c.lossDivisor;
        const int r4 = Rand_Mod(101);
        fatA = ua.strength == 0 ? 0.0 : (r4 + 50) * fB / (double(ua.strength) * c.fatigueDivisor);
        if (guns) fatA = GunFatigue_Scale(fatA, ut.busho);
        lossA = lossA * 2.0 / 3.0 * h / 10.0;
        fatA = fatA * 2.0 / 3.0 * h / 10.0;
    }

    // 5: the target takes its losses.
    Losses_Take(ut, lossT, fatT);

    // 6-7: guns lost, then the attacker's losses.
    bool attackerTakes = true;
    if (guns) {
        // Each side loses guns in proportion to both sides' total. With 300 guns each and r5 50,
        // 600×100/3000 = 20 are lost. The attacker's count is halved first when it belongs to the
        // split pair.
        const int r5 = Rand_Mod(101);
        int gunsA = Kassen_Guns_Get(ua.busho);
        if (Kassen_GunsHalved_Test(side, a)) gunsA /= 2;
        const int gunsT = Kassen_Guns_Get(ut.busho);
        const int lost = (gunsA + gunsT) * (r5 + 50) / 3000;
        Guns_Set(ut.busho, gunsT <= lost ? 0 : uint16_t(gunsT - lost));
        // Once the target's guns are gone, the attacker takes no loss, fatigue or gun loss. This
        // matches Kassen_RoutDeath_Roll, which then skips the attacker's roll too.
        attackerTakes = Kassen_Guns_Get(ut.busho) != 0;
    }
    if (attackerTakes) {
        Losses_Take(ua, lossA, fatA);
        if (guns) {
            const int r6 = Rand_Mod(101);
            // Uses the target's guns after its own loss, so a target that just lost guns causes a
            // smaller loss in return.
            int gunsT = Kassen_Guns_Get(ut.busho);
            if (Kassen_GunsHalved_Test(other, t)) gunsT /= 2;
            const int gunsA = Kassen_Guns_Get(ua.busho);
            const int lost = (gunsT + gunsA) * (r6 + 50) / 3000;
            Guns_Set(ua.busho, gunsA <= lost ? 0 : uint16_t(gunsA - lost));
        }
    }

    // 8-13: rolls, rout tests, disorder, casualties, marks and the clamp.
    int la = Truncate(lossA);
    int lt = Truncate(lossT);
    // Truncated losses of zero are raised to 1, so the rolls always get a positive loss; a loss of
    // 0.4 becomes 1.
    if (la == 0) la = 1;
    if (lt == 0) lt = 1;
    // The rolls come before the plain rout tests. The tests then also catch units left below
    // strength 10, with no soldiers, or at fatigue 100 or more.
    Kassen_RoutDeath_Roll(a, t, la, lt, side, kind);
    Kassen_Rout_Test(t, other);
    Kassen_Rout_Test(a, side);
    // Disorder uses the updated fatigue: at morale 80, fatigue above 40 disorders the unit, which
    // lowers the multiplier in Kassen_Strength_Get by one.
    if (ut.fatigue > ut.morale / 2) ut.disordered = 1;
    if (ua.fatigue > ua.morale / 2) ua.disordered = 1;
    // Reset so the report lines written next belong to this exchange alone.
    k.msgCount = 0;
    Kassen_Casualty_Report(side, a, t);
    // Passes 5 and 8 of the turn update clear these marks again for units still in the battle.
    ut.attacked = 1;
    ua.acted = 1;
    Kassen_Soldiers_Clamp();
}

// The rout roll of one unit and, for a charge or gunfire, the death roll of its general.
void Rout_Roll(KassenUnit& u, int loss, int base, int16_t killer, uint8_t kind)
{
    // Gunfire uses the Chibo level and other kinds use Buyu, both for resisting the rout and for
    // the killer's death chance.
    const AbilityLvKind ak = kind == KASSEN_ATTACK_GUNFIRE ? AbilityLvKind::Chibo : AbilityLvKind::Buyu;
    // A higher level widens the roll's range and makes a rout rarer. The base is 400 for the
    // target and 600 for the attacker.
    const int r = Rand_Mod(2 * AbilityLv(ak, u.busho) + base);
    // The ratio is integer division, so the threshold is 100 times the whole number of times the
    // loss covers strength. At strength 200, a loss of 450 gives 200 and a loss of 150 gives 0.
    if (u.strength != 0 && r < (loss / int(u.strength)) * 100) {
        Wear_Lower(u.busho);
        u.routed = 1;
        if (kind != KASSEN_ATTACK_MELEE) {
            // Death roll for charge or gunfire after a rout: rd is 0..199 and is compared with the
            // killer's level times 20 (40 for gunfire) over the victim's raised level. A killer at
            // 100 in a charge against a raised level of 50 gives 40, a 20 percent chance.
            const int rd = Rand_Mod(200);
            const int raised = AbilityRaised(ak, u.busho);
            const int scale = kind == KASSEN_ATTACK_GUNFIRE ? 40 : 20;
            if (raised != 0 && rd < (AbilityLv(ak, killer) * scale) / raised) u.killed = 1;
        }
    }
    // Either flag moves the unit off the grid, including a killed flag set by an earlier exchange.
    if (u.routed || u.killed) {
        u.col = 255;
        u.row = 255;
    }
}

// Turns the rolled flags into report lines. A killed unit also goes through
// Kassen_UnitDeath_Apply, which is given 0 when its side is B and 1 otherwise.
void Unit_Casualty(uint8_t side, uint8_t idx)
{
    KassenUnit& u = Kassen_Side_Units(side)[idx];
    if (u.killed) {
        u.col = 255;
        u.row = 255;
        Kassen_CasualtyLine_Add(side, idx, 1);
        Kassen_UnitDeath_Apply(side == KASSEN_SIDE_B ? 0 : 1, idx);
    } else if (u.routed) {
        u.col = 255;
        u.row = 255;
        Kassen_CasualtyLine_Add(side, idx, 0);
    }
}

// 1 when a unit of `side` stands in `row` within columns col-1..col+1 of the field.
bool Enemy_Near(uint8_t side, int col, int row)
{
    const KassenState& k = g_KassenState;
    const KassenUnit* units = Kassen_Side_Units(side);
    const uint8_t n = Kassen_Side_Count(side);
    for (uint8_t i = 0; i < n; ++i) {
        const int c = units[i].col;
        // Units at column 0, beyond width+3 or at 255 are skipped, so they never block an advance.
        if (units[i].row != row || c < 1 || c > k.width + 3) continue;
        if (c >= col - 1 && c <= col + 1) return true;
    }
    return false;
}

}  // namespace

// Any side value other than KASSEN_SIDE_A selects side B.
KassenUnit* Kassen_Side_Units(uint8_t side)
{
    return side == KASSEN_SIDE_A ? g_KassenState.unitsA : g_KassenState.unitsB;
}

uint8_t Kassen_Side_Count(uint8_t side)
{
    const uint8_t n = side == KASSEN_SIDE_A ? g_KassenState.countA : g_KassenState.countB;
    // The stored count is capped at the array size, so loops driven by it stay inside the array
    // even if countA or countB grows past it.
    return n > KASSEN_SIDE_UNITS ? uint8_t(KASSEN_SIDE_UNITS) : n;
}

int Kassen_Unit_InPlay(const KassenUnit& u)
{
    return u.state != KASSENUNIT_OFF && !u.routed && !u.killed;
}

int Kassen_Height_At(uint8_t col, uint8_t row)
{
    // Positions off the grid, including the 255 of removed units, read as height 0. The byte is
    // read signed, so heights can be negative.
    if (row > 10 || col > 8) return 0;
    return static_cast<int8_t>(g_KassenState.height[row][col]);
}

uint16_t Kassen_Guns_Get(int16_t busho)
{
    return Busho_IsValid(busho) ? g_Busho[busho].teppou : 0;
}

// The highest of the three levels, capped at 250; the turn update uses it for strength recovery.
uint8_t Kassen_BestAbility_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    uint8_t best = Busho_AbilityLv_Get(AbilityLvKind::Buyu, busho);
    const uint8_t t = Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, busho);
    const uint8_t c = Busho_AbilityLv_Get(AbilityLvKind::Chibo, busho);
    if (t > best) best = t;
    if (c > best) best = c;
    return best > 250 ? 250 : best;
}

uint8_t Kassen_GunRange_Get(uint16_t year)
{
    if (year <= 1569) return 3;
    if (year <= 1584) return 4;
    return 5;
}

// (1650−year)²/50, falling as the years pass: 1550 gives 200 and 1600 gives 50. It multiplies
// gunfire strength.
uint16_t Kassen_GunEra_Get(uint16_t year)
{
    const int32_t d = 1650 - int32_t(year);
    return static_cast<uint16_t>(d * d / 50);
}

// Both the split-off unit and the unit it was taken from count as halved, because the copy keeps
// the same general and so the same guns. While either index is 255, no split exists.
int Kassen_GunsHalved_Test(uint8_t side, uint8_t unit)
{
    const KassenState& k = g_KassenState;
    const uint8_t split = side == KASSEN_SIDE_A ? k.splitUnitA : k.splitUnitB;
    const uint8_t from = side == KASSEN_SIDE_A ? k.splitFromA : k.splitFromB;
    if (split == 255 || from == 255) return 0;
    return unit == split || unit == from;
}

double Kassen_Strength_Get(uint8_t unit, uint8_t side, uint8_t kind)
{
    const KassenUnit& u = Kassen_Side_Units(side)[unit];
    const AbilityLvKind ak = kind == KASSEN_ATTACK_GUNFIRE ? AbilityLvKind::Chibo : AbilityLvKind::Buyu;
    const int64_t t = int64_t(u.power) + u.morale - u.fatigue + AbilityLv(ak, u.busho);
    int64_t f = 0;
    if (kind == KASSEN_ATTACK_MELEE) {
        // Strength 1000, power 50, morale 80, fatigue 30 and level 60 give t = 160 and f = 160000,
        // so 480000 at multiplier 3; a charge gives 720000.
        f = int64_t(u.strength) * t;
    } else if (kind == KASSEN_ATTACK_CHARGE) {
        f = int64_t(u.strength) * t * 3 / 2;
    } else {
        int64_t e = Kassen_GunEra_Get(g_SysData.year);
        if (Kassen_GunsHalved_Test(side, unit)) e /= 2;
        // Gunfire uses the general's gun count instead of strength, scaled by the era factor,
        // which is halved for a split pair.
        f = int64_t(Kassen_Guns_Get(u.busho)) * t * e;
    }
    // The multiplier is 3, less disorder and penalty, plus bonus. A disordered unit with the
    // rapid-advance penalty fights at one third, and a negative result gives strength 0.
    const int64_t m = 3 - (int64_t(u.disordered) + u.penalty) + u.bonus;
    const double s = double(m) * double(f);
    return s < 0 ? 0.0 : s;
}

// Runs eight passes, each over every unit of both sides before the next pass begins. So the
// disorder pass sees fatigue already recovered in pass 1, and the reset pass runs after everything
// else. It always returns 1.
int Kassen_TurnStrength_Update()
{
    KassenState& k = g_KassenState;
    for (int pass = 1; pass <= 8; ++pass) {
        for (uint8_t side = 0; side < 2; ++side) {
            KassenUnit* units = Kassen_Side_Units(side);
            uint8_t* pose = side == KASSEN_SIDE_A ? k.poseA : k.poseB;
            const uint8_t n = Kassen_Side_Count(side);
            for (uint8_t i = 0; i < n; ++i) {
                KassenUnit& u = units[i];
                // Taken for each unit in each pass; no pass changes the state, routed or killed
                // fields it depends on.
                const bool inPlay = Kassen_Unit_InPlay(u);
                switch (pass) {
                case 1:
                    if (!u.routed) {
                        const int r = Rand_Mod(101);
                        // Recovery is (Chibo/20+5)×(50..150)/100, so Chibo 100 recovers 5 to 15
                        // fatigue. Units with routed set do not recover.
                        const int rec = (AbilityLv(AbilityLvKind::Chibo, u.busho) / 20 + 5) * (r + 50) / 100;
                        u.fatigue = u.fatigue > rec ? uint8_t(u.fatigue - rec) : 0;
                    }
                    break;
                case 2:
                    if (inPlay) {
                        // Strength is capped by soldiers first, so the gap below is never
                        // negative. Soldiers 1000, strength 600, best level 90 and r 50 give
                        // 600+(30+50)×400/200 = 760, then capped at the starting strength.
                        if (u.strength > u.soldiers) u.strength = u.soldiers;
                        const int b = Kassen_BestAbility_Get(u.busho);
                        const int r = Rand_Mod(101);
                        const int32_t s = int32_t(u.strength) +
                            ((b / 3 + r) * (int32_t(u.soldiers) - int32_t(u.strength))) / 200;
                        u.strength = static_cast<uint16_t>(s > u.strengthStart ? u.strengthStart : s);
                    }
                    break;
                case 3:
                    if (inPlay) u.disordered = u.fatigue > u.morale / 2 ? 1 : 0;
                    break;
                case 4:
                    // A bonus of 2 or more simply counts down. The last point is kept only when
                    // raised Buyu/10 reaches a 0..49 roll; otherwise it is lost together with 30
                    // morale, floored at 0.
                    if (inPlay && u.bonus != 0) {
                        if (u.bonus >= 2) {
                            --u.bonus;
                        } else {
                            const int r = Rand_Mod(50);
                            if (AbilityRaised(AbilityLvKind::Buyu, u.busho) / 10 < r) {
                                u.bonus = 0;
                                u.morale = u.morale > 30 ? uint8_t(u.morale - 30) : 0;
                            }
                        }
                    }
                    break;
                case 5:
                    if (inPlay) u.attacked = 0;
                    break;
                case 6:
                    if (inPlay) {
                        // The displayed count is the true count times (r+spread/2)/100, with r
                        // below spread, and spread falls by 3 each turn down to 1. On turn 0 the
                        // display runs from 50% to 149% of the true count; on turn 10 it runs from
                        // 35% to 104%.
                        int spread = 100 - 3 * int(k.turn);
                        if (spread < 1) spread = 1;
                        const int r = Rand_Mod(spread);
                        const int64_t shown = int64_t(u.soldiers) * (r + spread / 2) / 100;
                        u.soldiersShown = static_cast<uint16_t>(shown > 65535 ? 65535 : shown);
                        // Only side B units get a displayed gun count here.
                        if (side == KASSEN_SIDE_B) {
                            const int64_t g = int64_t(Kassen_Guns_Get(u.busho)) * (r + spread / 2) / 100;
                            u.gunsShown = static_cast<uint16_t>(g > 65535 ? 65535 : g);
                        }
                    }
                    break;
                case 7:
                    // Turns on the field are counted for side A units and for side B units that
                    // are currently seen, saturating at 255.
                    if (inPlay && u.col >= 1 && u.col <= k.width + 3 && u.row <= 10 &&
                        (side == KASSEN_SIDE_A || u.seen == 1) && u.seenTurns < 255) {
                        ++u.seenTurns;
                    }
                    break;
                default:
                    // Acted and pose are reset even for units off the field, so such a general
                    // counts again in Kassen_ReserveGeneral_Exists; routed or killed units keep
                    // theirs.
                    if (!u.routed && !u.killed) {
                        u.acted = 0;
                        pose[i] = 0;
                    }
                    break;
                }
            }
        }
    }
    return 1;
}

void Kassen_Melee_Resolve(uint8_t attacker, uint8_t target, uint8_t side)
{
    Exchange(attacker, target, side, KASSEN_ATTACK_MELEE);
}

void Kassen_Charge_Resolve(uint8_t attacker, uint8_t target, uint8_t side)
{
    Exchange(attacker, target, side, KASSEN_ATTACK_CHARGE);
}

void Kassen_Gunfire_Resolve(uint8_t attacker, uint8_t target, uint8_t side)
{
    Exchange(attacker, target, side, KASSEN_ATTACK_GUNFIRE);
}

// The target rolls first, with base 400. In gunfire, a target left without guns stops the
// attacker's roll, just as Exchange spared the attacker its losses in that case.
void Kassen_RoutDeath_Roll(uint8_t attacker, uint8_t target, int lossA, int lossT, uint8_t side,
                           uint8_t kind)
{
    const uint8_t other = side == KASSEN_SIDE_A ? KASSEN_SIDE_B : KASSEN_SIDE_A;
    KassenUnit& ua = Kassen_Side_Units(side)[attacker];
    KassenUnit& ut = Kassen_Side_Units(other)[target];
    Rout_Roll(ut, lossT, 400, ua.busho, kind);
    if (kind == KASSEN_ATTACK_GUNFIRE && Kassen_Guns_Get(ut.busho) == 0) return;
    Rout_Roll(ua, lossA, 600, ut.busho, kind);
}

// Routs any unit below strength 10, without soldiers, or at fatigue 100 or more. Only the column
// is moved off; the row stays.
void Kassen_Rout_Test(uint8_t unit, uint8_t side)
{
    KassenUnit& u = Kassen_Side_Units(side)[unit];
    if (u.strength < 10 || u.soldiers == 0 || u.fatigue >= 100) {
        u.routed = 1;
        u.col = 255;
    }
}

// The target is reported first, so its line comes before the attacker's.
void Kassen_Casualty_Report(uint8_t side, uint8_t attacker, uint8_t target)
{
    const uint8_t other = side == KASSEN_SIDE_A ? KASSEN_SIDE_B : KASSEN_SIDE_A;
    Unit_Casualty(other, target);
    Unit_Casualty(side, attacker);
}

// Lines past KASSEN_MSG_LINES are dropped silently; Exchange resets msgCount before each report.
void Kassen_CasualtyLine_Add(uint8_t side, uint8_t unit, uint8_t killed)
{
    KassenState& k = g_KassenState;
    if (k.msgCount >= KASSEN_MSG_LINES) return;
    char* line = k.msgLines[k.msgCount];
    // The line is zero-filled first, because the copies below add no terminator; this leaves the
    // last byte zero.
    std::memset(line, 0, sizeof k.msgLines[0]);
    const KassenUnit& u = Kassen_Side_Units(side)[unit];
    const uint8_t split = side == KASSEN_SIDE_A ? k.splitUnitA : k.splitUnitB;
    char name[128] = {};
    if (u.busho == KASSEN_GARRISON_BUSHO) {
        std::memcpy(name, k.garrisonName, sizeof k.garrisonName);
        name[sizeof k.garrisonName] = 0;
    } else if (unit == split) {
        // A split unit is named by 8 bytes of its general's family name, with a tail of its own.
        // Other units get the garrison name or the full name.
        if (Busho_IsValid(u.busho)) std::memcpy(name, g_Busho[u.busho].familyName, 8);
    } else {
        Busho_FullName_Get(name, u.busho);
    }
    const char* tail;
    // There are three pairs of tails, for the split unit, side A and side B, each choosing the
    // killed or the routed wording.
    if (unit == split) {
        tail = killed ? "寄騎衆が戦死致しました" : "寄騎衆が敗走致しました";
    } else if (side == KASSEN_SIDE_A) {
        tail = killed ? "様、討ち死に！" : "様が敗走致しました";
    } else {
        tail = killed ? "、討ち死に！" : "が敗走致しました";
    }
    const size_t room = sizeof k.msgLines[0] - 1;
    const size_t tailLen = std::strlen(tail);
    // The name is cut so that name and tail together fit in room, which is one byte less than the
    // line.
    size_t nameLen = strnlen(name, room - tailLen);
    std::memcpy(line, name, nameLen);
    std::memcpy(line + nameLen, tail, tailLen);
    ++k.msgCount;
}

// Any unit whose soldiers exceed its starting count is set to zero, not to the starting count.
void Kassen_Soldiers_Clamp()
{
    for (uint8_t side = 0; side < 2; ++side) {
        KassenUnit* units = Kassen_Side_Units(side);
        const uint8_t n = Kassen_Side_Count(side);
        for (uint8_t i = 0; i < n; ++i) {
            if (units[i].soldiers > units[i].soldiersStart) units[i].soldiers = 0;
        }
    }
}

int Kassen_Advance_Exec(uint8_t unit, uint8_t side)
{
    KassenUnit& u = Kassen_Side_Units(side)[unit];
    // Side A moves toward row 0 and side B toward row 10. A move off the grid returns 0 with
    // nothing changed.
    const int ahead = side == KASSEN_SIDE_A ? int(u.row) - 1 : int(u.row) + 1;
    if (ahead < 0 || ahead > 10) return 0;
    const uint8_t enemy = side == KASSEN_SIDE_A ? KASSEN_SIDE_B : KASSEN_SIDE_A;
    // Only units in the field state are blocked, by any enemy in the row ahead within one column.
    if (u.state == KASSENUNIT_FIELD && Enemy_Near(enemy, u.col, ahead)) return 0;
    u.row = uint8_t(ahead);
    u.acted = 1;
    // The outcome is checked after each single advance; the rapid advance below does not check it.
    Kassen_Outcome_Check();
    return 1;
}

int Kassen_RapidAdvance_Exec(uint8_t unit, uint8_t side)
{
    KassenUnit& u = Kassen_Side_Units(side)[unit];
    const int ahead = side == KASSEN_SIDE_A ? int(u.row) - 2 : int(u.row) + 2;
    if (ahead < 0 || ahead > 10) return 0;
    // Only side B is checked, against side A units within one column in either of the two rows it
    // passes.
    if (side == KASSEN_SIDE_B &&
        (Enemy_Near(KASSEN_SIDE_A, u.col, u.row + 1) || Enemy_Near(KASSEN_SIDE_A, u.col, u.row + 2))) {
        return 0;
    }
    u.row = uint8_t(ahead);
    u.acted = 1;
    // The penalty lowers the multiplier of Kassen_Strength_Get by one.
    u.penalty = 1;
    return 1;
}
