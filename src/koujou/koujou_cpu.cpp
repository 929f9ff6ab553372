// The computer's side of a siege: the attacker's command of the turn, the relief decision of a
// besieged clan, the besiegers' answer to the player's relief army and the victor's hiring.
#include <cstring>

#include "aftermath/aftermath_needs.h"
#include "command/command_work.h"
#include "koujou/koujou.h"
#include "koujou/koujou_decide.h"
#include "koujou/koujou_needs.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// The attacking clan: the clan of side B's commander general.
uint8_t AttackingClan()
{
    // Yields CLAN_NONE when side B's commander is not a valid general; every caller treats that as
    // a clanless attacker.
    return Koujou_Busho_Clan(g_KassenState.commanderBushoB);
}

// A unit's fighting condition, e.g. power 60, morale 80, fatigue 30 gives 110; heavy fatigue can
// push it below zero.
int32_t Terms(const KassenUnit& u)
{
    return int32_t(u.power) + u.morale - u.fatigue;
}

// Zero for an invalid general number, so such units add no gun weight.
uint32_t Guns(int16_t busho)
{
    return Busho_IsValid(busho) ? g_Busho[busho].teppou : 0;
}

int32_t Buyu(int16_t busho)
{
    return Busho_AbilityLv_Get(AbilityLvKind::Buyu, busho);
}

// One side's simulated loss: a term per unit, a fallen unit replaced by a random living one.
int32_t SimulatedLoss(uint8_t side, int32_t base)
{
    // Each living unit adds base scaled by (Rand_Mod(100) + 50) / 100: with base 40 and a draw of
    // 30 it adds 40 * 80 / 100 = 32.
    int32_t loss = 0;
    const uint8_t n = Koujou_Count(side);
    for (int i = 0; i < n; ++i) {
        if (Koujou_Unit_Alive(Koujou_Units(side)[i])) {
            loss += base * (Rand_Mod(100) + 50) / 100;
            continue;
        }
        // A fallen unit's slot tries up to 50 random units and scores once for the first living
        // one; if all 50 draws miss, the slot adds nothing, and a side with no living unit always
        // scores 0.
        for (int d = 0; d < 50; ++d)
            if (Koujou_Unit_Alive(Koujou_Units(side)[Rand_Mod(n)])) {
                loss += base * (Rand_Mod(100) + 50) / 100;
                break;
            }
    }
    return loss;
}

// Sums strength when strength is true, soldiers otherwise, over living units only; a side with no
// living unit gives 0.
int32_t LivingSum(uint8_t side, bool strength)
{
    int32_t s = 0;
    for (int i = 0; i < Koujou_Count(side); ++i) {
        const KassenUnit& u = Koujou_Units(side)[i];
        if (Koujou_Unit_Alive(u)) s += strength ? u.strength : u.soldiers;
    }
    return s;
}

} // namespace

void Koujou_Cpu_CommandChoose()
{
    KassenState& ks = g_KassenState;
    uint8_t clan = AttackingClan();
    // 'A' ends in assault or retreat and 'E' in stratagem or encirclement; the tsukejiro and
    // fallback retreat branches set the command themselves and leave branch 0, so neither closing
    // test runs.
    char branch = 0;
    // Each test runs only when all earlier ones failed. AssaultTest draws random numbers, so its
    // second call with factor 1 further down can answer differently from this one.
    if (Koujou_Cpu_AssaultTest(1) == 1)
        branch = 'A';
    else if (Koujou_Cpu_SiegeOutlook() == 1)
        branch = 'E';
    else if (clan == CLAN_NONE || g_AppState.battleSource != 2)
        branch = 'A';
    else if (ks.turn == 1 && Koujou_Clan_Funds(clan) >= Koujou_Tsukejiro_Cost(1))
        ks.koujouCommand = KOUJOUCMD_TSUKEJIRO;
    else if (Koujou_Cpu_AssaultTest(4) == 1 || Koujou_Cpu_AssaultTest(1) == 1)
        branch = 'A';
    else if (Koujou_Cpu_SiegeOutlookFunded() == 1)
        branch = 'E';
    else {
        ks.koujouCommand = KOUJOUCMD_RETREAT;
        // Only the fallback retreat sets the list widget's side.
        g_ListWidget.listSide = 9;
    }
    if (branch == 'A') ks.koujouCommand = Koujou_Cpu_AssaultOrRetreat() == 1 ? KOUJOUCMD_ASSAULT : KOUJOUCMD_RETREAT;
    if (branch == 'E') ks.koujouCommand = Koujou_Cpu_StratagemTest() == 1 ? KOUJOUCMD_KEIRYAKU : KOUJOUCMD_HOUI;
    // The step counter is reset to 0 whichever command was chosen.
    g_CommandWork.step = 0;
}

int Koujou_Cpu_AssaultTest(uint8_t factor)
{
    KassenState& ks = g_KassenState;
    const Siro* s = Koujou_Siro(ks.castleTarget);
    if (!s) return 0;
    // Garrison units weigh their strength by Koujou_GarrisonBuyu and get no gun weight; other
    // units count each gun as 20 strength. For example, strength 500, 10 guns, Terms 110 and Buyu
    // 70 give (500 + 200) * 180 = 126000.
    int64_t defPower = 0, defStrength = 0;
    for (int i = 0; i < Koujou_Count(KSIDE_A); ++i) {
        const KassenUnit& u = ks.unitsA[i];
        if (!Koujou_Unit_Alive(u)) continue;
        if (u.busho == KASSEN_GARRISON_BUSHO)
            defPower += int64_t(u.strength) * (Terms(u) + Koujou_GarrisonBuyu());
        else
            defPower += (int64_t(u.strength) + 20 * int64_t(Guns(u.busho))) * (Terms(u) + Buyu(u.busho));
        defStrength += u.strength;
    }
    int64_t attStrength = LivingSum(KSIDE_B, true);
    // When the attacker is the castle's kakomiClan, defPower is scaled by f capped at 100, so it
    // can only shrink: defense 2, level 4 and kakomi 10 give 100 + 10 + 8 - 30 = 88, i.e. 88%.
    if (AttackingClan() != CLAN_NONE && AttackingClan() == uint8_t(s->kakomiClan)) {
        int32_t f = 100 + 5 * s->defense + 2 * s->level - 3 * s->kakomi;
        if (f > 100) f = 100;
        defPower = defPower * f / 100;
    }
    // Early assaults: a castle of level 12 or less held by one unit, a 3:1 strength lead on an
    // encircled castle, any 5:1 lead, or a level 3 or lower castle with fewer defending units than
    // attacking ones and a 3:1 lead.
    if (s->level <= 12 && ks.countA == 1) return 1;
    if (s->kakomi != 0 && attStrength / 3 >= defStrength) return 1;
    if (attStrength / 5 >= defStrength) return 1;
    if (s->level <= 3 && ks.countA < ks.countB && attStrength / 3 >= defStrength) return 1;
    // Gives 0 while turns remain and hyourou divided by the living defenders' strength is 0, e.g.
    // hyourou 300 against strength 400.
    if (s->hyourou != 0 && int(ks.lastTurn) - int(ks.turn) > 0 && defStrength != 0 && s->hyourou / defStrength == 0)
        return 0;
    // Both losses rest on the defenders' power: the wall holders' blows set the pace.
    int32_t l = int16_t(defPower / 4000 > 32767 ? 32767 : defPower / 4000);
    int32_t attLoss = SimulatedLoss(KSIDE_B, l);
    int32_t defLoss = SimulatedLoss(KSIDE_A, l);
    // The integer loss ratio times countB is capped at three units' worth, then scaled by factor.
    // With defLoss 60, attLoss 100 and countB 4, 2 * 60 / 100 = 1 gives q = 4; with level 10 and
    // kakomi 2, d = 8 and 4 * 100 / 8 = 50 is not above 50, so the code goes on to the last test.
    int64_t q = attLoss == 0 ? 0 : int64_t(2 * defLoss / attLoss) * ks.countB;
    if (q > 3 * ks.countB) q = 3 * ks.countB;
    q *= factor;
    int32_t d = int32_t(s->level) - s->kakomi;
    // A zero divisor gives 0; a negative d makes the quotient negative, so the code goes on to the
    // last test.
    if (d == 0) return 0;
    if (q * 100 / d > 50) return 1;
    // The last test recomputes the defenders' power with guns at half the earlier weight and
    // general Buyu for every unit, and calls for an assault when that power is under twice the
    // simulated defender loss.
    int64_t power = 0;
    for (int i = 0; i < Koujou_Count(KSIDE_A); ++i) {
        const KassenUnit& u = ks.unitsA[i];
        if (!Koujou_Unit_Alive(u)) continue;
        power += (int64_t(u.strength) + 10 * int64_t(Guns(u.busho))) * (Terms(u) + Buyu(u.busho));
    }
    return power < 2 * int64_t(defLoss) ? 1 : 0;
}

namespace {

int Outlook(bool funded)
{
    KassenState& ks = g_KassenState;
    Siro* s = Koujou_Siro(ks.castleTarget);
    if (!s) return 0;
    const uint8_t clan = AttackingClan();
    // All five totals accumulate across the five simulated turns, so each turn's test sees the
    // running sums.
    int64_t attack = 0, defence = 0, gain = 0, left = 0, cost = 0;
    // A castle with neither walls nor works gives the siege nothing to rate it by: it is no
    // worthwhile encirclement.
    if (ks.fortTarget != 1 && s->level + s->defense == 0) return 0;
    for (int turn = 0; turn < 5; ++turn) {
        // For fortTarget 1: p is 100 plus accumulated strength per (kakomi + defense) * 10 + 1,
        // clamped to 0..200, and gain grows by (p + Rand_Mod(101)) / 150 each turn, e.g. p 150
        // with a draw of 20 adds 170 / 150 = 1.
        if (ks.fortTarget == 1) {
            attack += LivingSum(KSIDE_B, true);
            int64_t p = attack / ((s->kakomi + s->defense) * 10 + 1) + 100;
            if (p < 0) p = 0;
            if (p > 200) p = 200;
            gain += (p + Rand_Mod(101)) / 150;
        } else {
            attack += LivingSum(KSIDE_B, false);
            defence += LivingSum(KSIDE_A, true);
            int64_t base = (s->level + s->defense) * 500;
            int64_t pct = (attack - base) * 100 / base;
            if (pct < -50) pct = -50;
            if (pct > 200) pct = 200;
            left += s->hyourou - (pct + 100) * defence / 2000;
        }
        // cost grows by one encirclement turn's price per simulated turn, five prices in all.
        cost += Koujou_Houi_Cost(1);
        // worth is judged on the running totals, so it can change from turn to turn.
        bool worth = ks.fortTarget == 1 ? gain >= s->kakomi : left >= s->hyourou;
        // The funded outlook raises the attacker's funds by the accumulated cost.
        if (funded && worth && cost > Koujou_Clan_Funds(clan) && clan < CLAN_COUNT)
            g_Daimyouke[clan].shikin = int32_t(g_Daimyouke[clan].shikin + cost);
    }
    // A clanless attacker has no treasury to ask: its sieges cost it nothing.
    if (clan < CLAN_COUNT && Koujou_Clan_Funds(clan) < cost) return 0;
    // Needs gain strictly above kakomi; equality is not enough.
    if (ks.fortTarget == 1) return gain > s->kakomi ? 1 : 0;
    // A starving castle (left below zero) is a worthwhile encirclement.
    return left < 0 || left > s->hyourou ? 1 : 0;
}

} // namespace

// Leaves the attacking clan's funds unchanged.
int Koujou_Cpu_SiegeOutlook()
{
    return Outlook(false);
}

// When a turn is worthwhile but its accumulated cost exceeds the clan's funds, the funds are
// raised by that cost before the final funds check.
int Koujou_Cpu_SiegeOutlookFunded()
{
    return Outlook(true);
}

int Koujou_Cpu_AssaultOrRetreat()
{
    KassenState& ks = g_KassenState;
    // Retreats (0) when no living unit has fatigue of 50 or less. Also retreats when tired units
    // (fallen, or fatigue above 70) are more than half: countB 5 with 3 tired gives 5 < 6.
    bool fresh = false;
    int tired = 0;
    for (int i = 0; i < Koujou_Count(KSIDE_B); ++i) {
        const KassenUnit& u = ks.unitsB[i];
        if (Koujou_Unit_Alive(u) && u.fatigue <= 50) fresh = true;
        if (!Koujou_Unit_Alive(u) || u.fatigue > 70) ++tired;
    }
    if (!fresh) return 0;
    if (ks.countB < 2 * tired) return 0;
    // The last unit whose general matches the commander wins; with no match, unit 0 stands for the
    // commander.
    int commander = 0;
    for (int i = 0; i < Koujou_Count(KSIDE_B); ++i)
        if (ks.unitsB[i].busho == ks.commanderBushoB) commander = i;
    if (ks.unitsB[commander].fatigue > 71) return 0;
    return 1;
}

int Koujou_Cpu_StratagemTest()
{
    KassenState& ks = g_KassenState;
    uint8_t clan = AttackingClan();
    // Clanless attackers skip the funds check.
    if (clan < CLAN_COUNT && Koujou_Clan_Funds(clan) < Koujou_Houi_Cost(1)) return 0;
    int32_t a = Busho_AbilityLv_Get(AbilityLvKind::Chibo, ks.strategistBushoB);
    int32_t b = Busho_AbilityLv_Get(AbilityLvKind::Chibo, ks.strategistBushoA);
    // Compares the two strategists' Chibo: 70 against 60 gives 7000 / 130 = 53, so a stratagem;
    // equal values give 50, so not.
    if (a + b == 0) return 0;
    return a * 100 / (a + b) > 50 ? 1 : 0;
}

int Koujou_Relief_Decide(uint8_t clan)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    // The gozume list and the cleared candidate list are set up before the clan check, so an
    // out-of-range clan still leaves the candidates empty.
    Koujou_Gozume_List(ks.playerDefends);
    Kassen_Candidates_Clear();
    if (clan >= CLAN_COUNT) return 0;
    // Candidates: the clan's generals with an army of their own at the neighbouring castles.
    int16_t near[8];
    int nn = 0;
    // near holds the neighbour castles reached by this castle's michi links that the relieving
    // clan owns.
    if (const Siro* s = Koujou_Siro(ks.castle))
        for (const SiroLink& link : s->michi) {
            const Siro* n = Koujou_Siro(link.neighbour);
            if (n && Clan_Index(n->ownerClan) == clan) near[nn++] = link.neighbour;
        }
    // A general qualifies with more than 250 soldiers, no yorioya, alive, appeared, not in
    // ryouyou, not unplaced and not already assigned.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) != clan || b.dead != 0 || b.heishi <= 250 || b.assigned == 1 || b.yorioya != -1 ||
            b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0)
            continue;
        int16_t at = Busho_Castle_Get(g);
        for (int i = 0; i < nn; ++i)
            if (near[i] == at) {
                cw.bushoListA[cw.bushoCountA++] = g;
                break;
            }
    }
    if (cw.bushoCountA > 12) cw.bushoCountA = 12;
    // Clears the levy slots of each kept candidate before the relief levies are assigned.
    for (int i = 0; i < cw.bushoCountA; ++i) Busho_Levy_Release(cw.bushoListA[i]);
    if (cw.bushoCountA == 0) return 0;
    // Levies come from the clan's castles within route cost 40, then candidates are dropped from
    // the end until the clan can pay. The defence total is then weighed against the attack total.
    Kassen_DefenderLevy_Assign(ks.castle, KASSEN_LEVY_RELIEF);
    Kassen_SortieCost_Trim(clan);
    if (cw.bushoCountA == 0) return 0;
    if (cw.bushoCountA > 12) cw.bushoCountA = 12;
    Kassen_DefenceTotal_Sum();
    if (Kassen_Ratio_Judge() == 1) return 1;
    // On refusal each candidate's levies are released and the list emptied; on acceptance the list
    // stays filled for the relief army.
    for (int i = 0; i < cw.bushoCountA; ++i) Busho_Levy_Release(cw.bushoListA[i]);
    Kassen_Candidates_Clear();
    return 0;
}

int Koujou_Units_Prepare()
{
    KassenState& ks = g_KassenState;
    // For example, morale 80, Buyu 70, Tosotsu 80, Chibo 60 and level 5 give 40 + (70 + 160 + 60 +
    // 10) / 20 = 55.
    auto powerTerm = [](const KassenUnit& u, int16_t g) {
        return int32_t(u.morale / 2 + (Busho_AbilityLv_Get(AbilityLvKind::Buyu, g) +
                                       2 * Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, g) +
                                       Busho_AbilityLv_Get(AbilityLvKind::Chibo, g) + 2 * (Busho_IsValid(g) ? g_Busho[g].level : 0)) /
                                          20);
    };
    const uint8_t n = Koujou_Count(KSIDE_A);
    for (int i = 0; i < n; ++i) {
        KassenUnit& u = ks.unitsA[i];
        int16_t g = u.busho;
        Kassen_Unit_Levy(KSIDE_A, uint8_t(i));
        u.soldiers = u.soldiersStart;
        u.power = uint8_t(powerTerm(u, g));
        // road is the terrain of the castleTo link that leads back to castleFrom, or 0 when there
        // is none.
        uint8_t road = 0;
        if (const Siro* to = Koujou_Siro(u.castleTo))
            for (const SiroLink& link : to->michi)
                if (link.neighbour == u.castleFrom && link.neighbour != -1) {
                    road = link.terrain;
                    break;
                }
        uint8_t post = Busho_Post_Get(0, g);
        // cap = (Tosotsu + k) * (10 - road): Tosotsu 80 as samurai on road 3 gives 130 * 7 = 910,
        // so 1200 soldiers field a strength of 910.
        int32_t k = post == POST_SHUKUSHOU ? 100 : post == POST_SAMURAI ? 50 : 150;
        int32_t cap = (Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, g) + k) * (10 - road);
        u.strengthStart = u.strength = uint16_t(u.soldiers < cap ? u.soldiers : cap);
    }
    // Separate passes make all soldier-count draws come before all gun draws, in unit order.
    for (int i = 0; i < n; ++i) {
        KassenUnit& u = ks.unitsA[i];
        u.soldiersShown = uint16_t(int32_t(u.soldiers) * (Rand_Mod(101) + 50) / 100);
    }
    for (int i = 0; i < n; ++i) {
        KassenUnit& u = ks.unitsA[i];
        u.gunsShown = uint16_t(int32_t(Guns(u.busho)) * (Rand_Mod(101) + 50) / 100);
        // Per-battle flags and fatigue start at zero for each defending unit.
        u.acted = u.fatigue = u.disordered = 0;
        u.bonus = 0;
        u.attacked = u.penalty = u.seenTurns = 0;
    }
    // Counts every unit up to the side's count, living or not, and truncates each unit's value to
    // 16 bits.
    auto value = [&](uint8_t side) {
        uint32_t sum = 0;
        for (int i = 0; i < Koujou_Count(side); ++i) {
            const KassenUnit& u = Koujou_Units(side)[i];
            int32_t p = powerTerm(u, u.busho);
            // The soldiers count whole; the guns count as they are served, by the unit's
            // freshness and power term.
            int32_t v = int32_t(u.soldiers) + int32_t(20 * Guns(u.busho)) * (100 - u.fatigue) / 100 * p / 100;
            sum += uint16_t(v);
        }
        return sum;
    };
    uint32_t sumA = value(KSIDE_A), sumB = value(KSIDE_B);
    // Besiegers' value as a percent of the defenders'; a zero defender value gives 0, which the
    // judge refuses.
    return Koujou_Besiegers_Judge(sumA == 0 ? 0 : uint32_t(uint64_t(sumB) * 100 / sumA));
}

int Koujou_Besiegers_Judge(uint32_t ratio)
{
    if (ratio >= 120) return 1;
    // Between 70 and 119 the chance rises with the ratio: at 95, only draws below 25 give 1.
    if (ratio >= 70) return Rand_Mod(50) < int(ratio) - 70 ? 1 : 0;
    return 0;
}

void Koujou_HireMarks_Set()
{
    CommandWork& cw = g_CommandWork;
    const uint8_t clan = g_KassenState.clanAtk;
    int n = Koujou_Clamp(cw.bushoCountA, CW_MARKS);
    for (int i = 0; i < n; ++i) {
        // Mark 1 flags a general the clan can target with chouryaku; Honganji and clanless victors
        // mark every general 2.
        if (clan == CLAN_HONGANJI || clan == CLAN_NONE)
            cw.marks[i] = 2;
        else
            cw.marks[i] = Bouryaku_ChouryakuTarget_Test(clan, cw.bushoListA[i]) == 1 ? 1 : 2;
    }
    Koujou_Roujou_Filter();
}

int16_t Koujou_Roujou_Filter()
{
    CommandWork& cw = g_CommandWork;
    RoujouList& list = g_RoujouList;
    const int16_t count = cw.bushoCountA;
    const int n = Koujou_Clamp(count, CW_MARKS);
    // The marks are rewritten in list order while they are read by general: read a copy.
    static uint8_t marks[CW_MARKS];
    std::memcpy(marks, cw.marks, sizeof marks);
    // Gives the general's copied mark, or -1 when the general is not in the candidate list.
    auto markOf = [&](int16_t g) -> int {
        for (int i = 0; i < n; ++i)
            if (cw.bushoListA[i] == g) return marks[i];
        return -1;
    };
    int kept = 0;
    const int total = RoujouList_Count();
    // Compacts the roujou list in place and keeps its order, dropping generals that are not
    // candidates.
    for (int i = 0; i < total; ++i) {
        if (markOf(list.busho[i]) < 0) continue;
        list.busho[kept] = list.busho[i];
        list.kind[kept] = list.kind[i];
        list.inUnit[kept] = list.inUnit[i];
        ++kept;
    }
    list.count = int16_t(kept);
    // Marks are rewritten in roujou list order; marks past the kept count stay as they were.
    for (int i = 0; i < kept && i < CW_MARKS; ++i) cw.marks[i] = markOf(list.busho[i]) == 1 ? 1 : 2;
    if (cw.bushoCountA > 13) cw.bushoCountA = 13;
    // Returns the candidate count taken before the cap of 13.
    return count;
}
