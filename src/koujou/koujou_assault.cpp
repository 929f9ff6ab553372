// The assault: the order in which both sides' units storm and hold, one exchange of blows, the
// rout and death roll after a hit, the side-exhausted test and the stationing order of the
// victors.
#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/clan_lists_calls.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"

namespace {

int16_t CommanderBusho(uint8_t side)
{
    return side == KSIDE_A ? g_KassenState.commanderBushoA : g_KassenState.commanderBushoB;
}

void PickCommander(uint8_t side)
{
    Kassen_Commander_Pick(side);
}

// Ranks a unit for the assault order, first match winning: 1 for a general with POST_TOUSHU or the
// side's commander, 2 for POST_YOTSUGI, 3 for a married general, 4 for the head of a
// GROUPKIND_FUDAI group, and 5 for the rest, including the garrison and invalid numbers.
int UnitClass(uint8_t side, const KassenUnit& u)
{
    int16_t g = u.busho;
    if (!Busho_IsValid(g)) return 5;
    if (Busho_Post_Get(0, g) == POST_TOUSHU || g == CommanderBusho(side)) return 1;
    if (Busho_Post_Get(0, g) == POST_YOTSUGI) return 2;
    if (g_Busho[g].married == 1) return 3;
    int16_t grp = g_Busho[g].group;
    if (Group_IsValid(grp) && g_BushoGroup[grp].head == g && g_BushoGroup[grp].kind == GROUPKIND_FUDAI) return 4;
    return 5;
}

// Refills the list from the back: class 1 takes the highest indices, then class 2, and so on down
// to class 5. Within a class, earlier units land higher. For example, [x(5), y(1), z(3)] becomes
// [x, z, y].
void OrderSide(uint8_t side, bool garrisonFirst)
{
    KassenUnit* units = Koujou_Units(side);
    uint8_t n = Koujou_Count(side);
    if (n == 0) return;
    KassenUnit out[KASSEN_SIDE_UNITS];
    int members = n;
    int low = 0;
    // Only a garrison standing last is moved to index 0; low then stops the fill at index 1.
    if (garrisonFirst && units[n - 1].busho == KASSEN_GARRISON_BUSHO) {
        out[0] = units[n - 1];
        members = n - 1;
        low = 1;
    }
    int next = n - 1;
    for (int cls = 1; cls <= 5; ++cls)
        for (int i = 0; i < members; ++i)
            if (UnitClass(side, units[i]) == cls && next >= low) out[next--] = units[i];
    for (int i = 0; i < n; ++i) units[i] = out[i];
}

// A unit's power P at this exchange.
int32_t Power(const KassenUnit& u, bool attacking)
{
    // A routed or killed unit strikes with 0. Otherwise (strength + guns×10 attacking or ×20
    // defending) × (power + morale − fatigue + buyu level). For example, (1000 + 50×10) × (60 +
    // 40) = 150000. The garrison uses strength and its own buyu term instead.
    if (!Koujou_Unit_Alive(u)) return 0;
    int32_t terms = int32_t(u.power) + u.morale - u.fatigue;
    if (u.busho == KASSEN_GARRISON_BUSHO) return int32_t(u.strength) * (terms + Koujou_GarrisonBuyu());
    uint32_t guns = Busho_IsValid(u.busho) ? g_Busho[u.busho].teppou : 0;
    int32_t buyu = Busho_AbilityLv_Get(AbilityLvKind::Buyu, u.busho);
    return int32_t((u.strength + guns * (attacking ? 10 : 20)) * uint32_t(terms + buyu));
}

// One hit on a unit; returns the loss. A striker whose power is below 0 inflicts nothing.
int32_t Hit(KassenUnit& u, int32_t power, bool noFatigueOnZero)
{
    uint32_t p = power > 0 ? uint32_t(power) : 0;
    // Loss is p × (r+50) / 400000, so the roll scales it by 50..149 percent. For example, p 150000
    // with r 50 gives 37.
    int r = Rand_Mod(100);
    // The loss is a 16-bit count: a blow beyond it takes the most it can hold.
    uint64_t wide = uint64_t(p) * uint32_t(r + 50) / 400000;
    int32_t loss = wide > 32767 ? 32767 : int32_t(wide);
    int r2 = Rand_Mod(100);
    uint8_t gain = 0;
    // Fatigue gain is p × (r2+50) / (strength × 1500); with p 150000, r2 50 and strength 1000 that
    // is 10. It is skipped on zero strength, and also on r2 of 0 when noFatigueOnZero is set.
    if (u.strength != 0 && !(noFatigueOnZero && r2 == 0))
        gain = uint8_t(uint64_t(p) * uint32_t(r2 + 50) / (uint64_t(u.strength) * 1500));
    int32_t gunLoss = 0;
    bool general = Busho_IsValid(u.busho);
    // Guns lost follow the guns-to-strength share of the loss. They use the strength before this
    // hit lowers it.
    if (general && g_Busho[u.busho].teppou != 0 && u.strength != 0) {
        int r3 = Rand_Mod(100);
        if (r3 != 0) gunLoss = int32_t(int64_t(g_Busho[u.busho].teppou) * loss * r3 / (int64_t(u.strength) * 100));
    }
    // Soldiers never drop below 10; a unit pushed under that is routed.
    u.soldiers = u.soldiers > loss ? uint16_t(u.soldiers - loss) : 0;
    if (u.soldiers < 10) {
        u.soldiers = 10;
        u.routed = 1;
    }
    // Strength falls by twice the loss, and reaching 0 routs the unit.
    u.strength = u.strength > 2 * loss ? uint16_t(u.strength - 2 * loss) : 0;
    if (u.strength == 0) u.routed = 1;
    u.fatigue = u.fatigue + gain < 255 ? uint8_t(u.fatigue + gain) : 255;
    // Fatigue of 100 or more routs the unit and is held at 100.
    if (u.fatigue >= 100) {
        u.fatigue = 100;
        u.routed = 1;
    }
    if (general) {
        uint16_t& guns = g_Busho[u.busho].teppou;
        guns = gunLoss > 0 && guns > gunLoss ? uint16_t(guns - gunLoss) : gunLoss > 0 ? 0 : guns;
    }
    // The returned loss is the computed one, even when the unit had fewer soldiers than that.
    return loss;
}

bool DeathTest(int16_t h)
{
    const Busho& b = g_Busho[h];
    int32_t age = int32_t(g_SysData.year) - b.appearYear;
    int32_t abilities = Busho_AbilityLv_Get(AbilityLvKind::Buyu, h) + Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, h) +
                        Busho_AbilityLv_Get(AbilityLvKind::Chibo, h);
    // Score is (100 − age) × 10 plus four times the three ability levels, kept to 16 bits, plus
    // 6500. Age 40 with abilities totalling 150 gives 7700. Death needs a first roll above the
    // score, a second under 200, and special equal to −1.
    uint16_t s = uint16_t((100 - age) * 10 + abilities * 4);
    int32_t score = int32_t(s) + 6500;
    if (Rand_Mod(10000) <= score) return false;
    if (Rand_Mod(10000) >= 200) return false;
    return b.special == -1;
}

} // namespace

uint8_t Koujou_DefenceFactor(const Siro& s)
{
    // For example, defense 10, level 20, kakomi 5 gives 100 + 50 + 40 − 15 = 175. The result is
    // floored at 100 after the byte conversion.
    uint8_t f = uint8_t(100 + 5 * s.defense + 2 * s.level - 3 * s.kakomi);
    return f < 100 ? 100 : f;
}

void Koujou_Units_AssaultOrder(uint8_t playerDefends)
{
    // The attackers are ordered without the garrison step and their commander is picked. The
    // defenders are then ordered garrison first, and the ordered flag is set before the defenders'
    // commander is picked.
    if (playerDefends == 0) {
        OrderSide(KSIDE_A, false);
        PickCommander(KSIDE_A);
        OrderSide(KSIDE_B, true);
        Koujou_AssaultOrdered() = 1;
        PickCommander(KSIDE_B);
    } else {
        OrderSide(KSIDE_B, false);
        PickCommander(KSIDE_B);
        OrderSide(KSIDE_A, true);
        Koujou_AssaultOrdered() = 1;
        PickCommander(KSIDE_A);
    }
}

void Koujou_Assault_Prepare()
{
    // Only the first assault of a siege orders the units; the flag stays 1 until it is cleared
    // again.
    if (Koujou_AssaultOrdered() == 0) Koujou_Units_AssaultOrder(g_KassenState.playerDefends);
}

int Koujou_Kyoushu_Exchange(uint8_t playerDefends)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    const uint8_t att = playerDefends ? KSIDE_B : KSIDE_A;
    const uint8_t def = playerDefends ? KSIDE_A : KSIDE_B;
    // Side A's unit is chosen by bushoRow and side B's by siegeWord, whichever side attacks.
    // Out-of-range indices still record the assault command and return 0.
    int attIndex = att == KSIDE_A ? cw.bushoRow : cw.siegeWord;
    int defIndex = def == KSIDE_A ? cw.bushoRow : cw.siegeWord;
    ks.koujouCommand = KOUJOUCMD_ASSAULT;
    if (attIndex < 0 || attIndex >= Koujou_Count(att) || defIndex < 0 || defIndex >= Koujou_Count(def)) return 0;

    // Every power is taken before any hit, so the blows use pre-hit values.
    int32_t power[2][KASSEN_SIDE_UNITS] = {};
    for (int i = 0; i < Koujou_Count(att); ++i) power[0][i] = Power(Koujou_Units(att)[i], true);
    for (int i = 0; i < Koujou_Count(def); ++i) power[1][i] = Power(Koujou_Units(def)[i], false);
    Siro* s = Koujou_Siro(playerDefends ? ks.castleTarget : ks.castleTargetB);
    if (s) {
        uint32_t f = Koujou_DefenceFactor(*s);
        for (int i = 0; i < Koujou_Count(def); ++i) {
            const KassenUnit& u = Koujou_Units(def)[i];
            // With fortTarget 0 every defender gets the factor. With 1, only the kakomiClan's
            // generals get it, and with other values none do. Power 1000 at F 175 becomes 1750.
            bool gets = ks.fortTarget == 0;
            if (ks.fortTarget == 1) {
                uint8_t clan = Koujou_Busho_Clan(u.busho);
                gets = clan != CLAN_NONE && clan == uint8_t(s->kakomiClan);
            }
            if (gets && power[1][i] > 0) power[1][i] = int32_t(uint32_t(power[1][i]) * f / 100);
        }
    }

    KassenUnit& u = Koujou_Units(att)[attIndex];
    KassenUnit& v = Koujou_Units(def)[defIndex];
    // The attacker is struck first. The defender is hit back only if the attacker survives, and
    // the fatigue exemption applies only when the player is not defending.
    int32_t lossAtt = Hit(u, power[1][defIndex], false);
    Koujou_Rout_Roll(playerDefends, 0, uint8_t(attIndex), lossAtt);
    int32_t lossDef = 0;
    if (Koujou_Unit_Alive(u)) {
        lossDef = Hit(v, power[0][attIndex], playerDefends == 0);
        Koujou_Rout_Roll(playerDefends, 1, uint8_t(defIndex), lossDef);
    }
    // Both units are marked acted, which Koujou_Side_Exhausted reads.
    u.acted = 1;
    v.acted = 1;

    // The walls give way when the attackers lose little and the defenders much, whichever side
    // letter the attackers stand on.
    if (lossAtt != 0 && s) {
        int32_t d = lossDef * (2 / lossAtt);
        if (d > 3) d = 3;
        // The castle's level wears down, or the fort's kakomi when fortTarget is not 0, by at most
        // 3 and never below 0.
        uint8_t& wall = ks.fortTarget == 0 ? s->level : s->kakomi;
        wall = wall > d ? uint8_t(wall - d) : 0;
    }
    return 0;
}

void Koujou_Rout_Roll(uint8_t playerDefends, uint8_t which, uint8_t unit, int32_t loss)
{
    // Which 0 is the attacker's unit and 1 the defender's; the attacking side letter follows
    // playerDefends.
    const uint8_t side = (which == 0) == (playerDefends == 0) ? KSIDE_A : KSIDE_B;
    if (unit >= Koujou_Count(side)) return;
    KassenUnit& w = Koujou_Units(side)[unit];
    int16_t g = w.busho;
    int32_t d0 = which == 0 ? 600 : 400;
    // The roll is drawn before the early returns, so it is spent on every in-range call. The
    // attacker's unit rolls over a wider range (600 against 400).
    int32_t t = int16_t(Rand_Mod(2 * Busho_AbilityLv_Get(AbilityLvKind::Buyu, g) + d0));
    if (w.strength == 0 || loss == 0) return;
    // Goes on only when t is under (loss / strength) × 100 in integer terms, using the post-hit
    // strength. For example, loss 500 on strength 250 needs t under 200.
    if (t >= (loss / w.strength) * 100) return;
    if (g == CommanderBusho(side)) return;
    if (g == KASSEN_GARRISON_BUSHO) {
        // The garrison faces the same two rolls as DeathTest, with its three terms in place of
        // ability levels and no age.
        int32_t s = uint16_t((Koujou_GarrisonBuyu() + Koujou_GarrisonTosotsu() + Koujou_GarrisonChibo()) * 4) + 6500;
        if (Rand_Mod(10000) > s && Rand_Mod(10000) < 200) w.routed = w.killed = 1;
        return;
    }
    if (!Busho_IsValid(g)) return;
    Busho& b = g_Busho[g];
    int n = 0;
    while (n < 10 && b.yoriki[n] != -1) ++n;
    // A general without yoriki is routed only together with his death.
    if (n == 0) {
        if (DeathTest(g)) {
            w.routed = w.killed = 1;
            Kassen_Deaths_Apply();
            b.dead = 1;
            Busho_Dead_Detach(g);
        }
        return;
    }
    // The unit is routed either way. A k of 0 puts the general at risk; otherwise yoriki k−1 risks
    // death while the unit is not killed.
    int k = Rand_Mod(n + 1);
    w.routed = 1;
    if (k == 0) {
        if (DeathTest(g)) {
            w.killed = 1;
            Kassen_Deaths_Apply();
            b.dead = 1;
            Busho_Dead_Detach(g);
        }
        return;
    }
    int16_t h = b.yoriki[k - 1];
    if (Busho_IsValid(h) && DeathTest(h)) {
        g_Busho[h].dead = 1;
        Yoriki_Death_Apply(h);
        Busho_Dead_Detach(h);
    }
}

int Koujou_Side_Exhausted(uint8_t mode)
{
    KassenState& ks = g_KassenState;
    // Side A is tested first. It is done when no live unit remains, or, in mode 0, when every live
    // one has acted; it then has its acted marks cleared and returns 1. Side B is the same with
    // mode not 0, returning 2.
    auto all = [](uint8_t side, bool actedCounts) {
        for (int i = 0; i < Koujou_Count(side); ++i) {
            const KassenUnit& u = Koujou_Units(side)[i];
            if (Koujou_Unit_Alive(u) && !(actedCounts && u.acted == 1)) return false;
        }
        return true;
    };
    auto clearActed = [](uint8_t side) {
        for (int i = 0; i < Koujou_Count(side); ++i) Koujou_Units(side)[i].acted = 0;
    };
    if (all(KSIDE_A, mode == 0)) {
        clearActed(KSIDE_A);
        return 1;
    }
    if (all(KSIDE_B, mode != 0)) {
        clearActed(KSIDE_B);
        return 2;
    }
    if (ks.fortTarget == 1) {
        const Siro* s = Koujou_Siro(mode == 0 ? ks.castleTargetB : ks.castleTarget);
        // Before a fort, a level under kakomi ends the exchange for the side opposite the one mode
        // names.
        if (s && s->level < s->kakomi) return mode == 0 ? 2 : 1;
    }
    return 0;
}

int Busho_Engun_Test(int16_t busho)
{
    uint8_t clan = g_AppState.actingClan;
    // A clan beyond the plans, or a general outside the first six plan entries, gives 1; a planned
    // relief general gives 0.
    if (clan >= ENGUNPLAN_COUNT) return 1;
    const EngunPlan& plan = g_EngunPlan[clan];
    int n = plan.count > 6 ? 6 : plan.count;
    for (int i = 0; i < n; ++i)
        if (plan.busho[i] == busho) return 0;
    return 1;
}

void Koujou_Units_StationOrder(uint8_t playerDefends)
{
    const uint8_t side = playerDefends ? KSIDE_B : KSIDE_A;
    KassenUnit* units = Koujou_Units(side);
    uint8_t& n = Koujou_Count(side);
    uint16_t key[KASSEN_SIDE_UNITS];
    for (int i = 0; i < n; ++i) key[i] = Busho_IsValid(units[i].busho) ? Busho_AbilityTotal_Get(units[i].busho) : 0;
    KassenUnit sorted[KASSEN_SIDE_UNITS];
    int used[KASSEN_SIDE_UNITS] = {};
    // Ranks by ability total, highest first, with ties kept in list order through used. Keys [50,
    // 80, 50] give ranks 1, 0, then 2.
    for (int i = 0; i < n; ++i) {
        int rank = 0;
        for (int j = 0; j < n; ++j)
            if (key[j] > key[i]) ++rank;
        while (used[rank]) ++rank;
        used[rank] = 1;
        sorted[rank] = units[i];
    }
    // Keeps only live, valid generals that pass the non-tozama test and are not in the relief
    // plan, and shrinks the count to match.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const KassenUnit& u = sorted[i];
        if (!Koujou_Unit_Alive(u) || !Busho_IsValid(u.busho)) continue;
        if (Busho_NonTozama_Test(u.busho) == 0 || Busho_Engun_Test(u.busho) == 0) continue;
        units[kept++] = u;
    }
    n = uint8_t(kept);
}
