// The five siege commands: which the player may choose, what they cost, who pays, and the
// executor that carries the turn's command out; the encirclement, stratagem and siege fort.
#include "command/command_work.h"
#include "koujou/koujou.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// The attacking side: B when the player defends, A otherwise.
uint8_t Attacking(uint8_t playerDefends)
{
    return playerDefends ? KSIDE_B : KSIDE_A;
}

uint8_t Defending(uint8_t playerDefends)
{
    return playerDefends ? KSIDE_A : KSIDE_B;
}

// Side A reads commander A, and every other value reads commander B.
int16_t CommanderBusho(uint8_t side)
{
    return side == KSIDE_A ? g_KassenState.commanderBushoA : g_KassenState.commanderBushoB;
}

// A field of the side's living units summed in 32 bits.
template <typename Field>
int32_t LivingSum(uint8_t side, Field KassenUnit::*field)
{
    int32_t s = 0;
    for (int i = 0; i < Koujou_Count(side); ++i) {
        const KassenUnit& u = Koujou_Units(side)[i];
        if (Koujou_Unit_Alive(u)) s += u.*field;
    }
    return s;
}

// The soldiers of the side's living units, summed in 16 bits as the costs take them (the low
// 16 bits of the whole sum are what a 16-bit running sum leaves).
uint16_t Soldiers16(uint8_t side)
{
    return uint16_t(LivingSum(side, &KassenUnit::soldiers));
}

// Strength of the side's living units, summed in 32 bits.
int32_t Strength32(uint8_t side)
{
    return LivingSum(side, &KassenUnit::strength);
}

int32_t SoldiersSum(uint8_t side)
{
    return LivingSum(side, &KassenUnit::soldiers);
}

// The first living unit that has not acted yet, or -1 when there is none.
int FirstReady(uint8_t side)
{
    for (int i = 0; i < Koujou_Count(side); ++i) {
        const KassenUnit& u = Koujou_Units(side)[i];
        if (Koujou_Unit_Alive(u) && u.acted == 0) return i;
    }
    return -1;
}

// The besieged castle as the costs and executors read it.
int16_t Besieged(uint8_t attackingSide)
{
    return attackingSide == KSIDE_A ? g_KassenState.castleTargetB : g_KassenState.castleTarget;
}

// The clan of the attacking side's commander, which pays for that side's commands.
uint8_t PayingClan(uint8_t attackingSide)
{
    return Koujou_Busho_Clan(CommanderBusho(attackingSide));
}

// The starving part of the encirclement and the stratagem: 1 when provisions fell.
int Starve(uint8_t playerDefends)
{
    Siro* s = Koujou_Siro(Besieged(Attacking(playerDefends)));
    if (!s) return 0;
    // The rating lies in -50..200, so the loss is 50/2000 to 300/2000 of the defenders' soldiers.
    // For example, rating 0 with 4000 defenders gives 200. Provisions stop at 0, and with no
    // defenders nothing falls.
    int32_t rating = Koujou_Rating(Strength32(Attacking(playerDefends)), (s->level + s->defense) * 500);
    uint32_t loss = uint32_t(rating + 100) * uint32_t(SoldiersSum(Defending(playerDefends))) / 2000;
    s->hyourou = uint32_t(s->hyourou) > loss ? int32_t(uint32_t(s->hyourou) - loss) : 0;
    return loss > 0;
}

} // namespace

// The percentage by which strength exceeds the wall base, clamped to -50..200, and 0 when the base
// is 0. Strength 6000 on base 2000 gives 200, and 1500 on base 2000 gives -25. The product is
// taken in 64 bits.
int32_t Koujou_Rating(int32_t strength, int32_t wallBase)
{
    if (wallBase == 0) return 0;
    int64_t r = (int64_t(strength) - wallBase) * 100 / wallBase;
    if (r < -50) r = -50;
    if (r > 200) r = 200;
    return int32_t(r);
}

void Koujou_Commands_Enable()
{
    KassenState& ks = g_KassenState;
    uint8_t* state = g_CommandMenu.itemState;
    // An item state is 0 when the command is available and 2 otherwise. Items 0 and 4 are always
    // 0, and stratagem and siege fort are closed against a fort.
    state[0] = 0;
    state[1] = Koujou_Houi_Available() == 1 ? 0 : 2;
    state[2] = ks.fortTarget == 1 ? 2 : Koujou_Keiryaku_Available() == 1 ? 0 : 2;
    state[3] = ks.fortTarget == 1 ? 2 : Koujou_Tsukejiro_Available(ks.playerDefends) == 1 ? 0 : 2;
    state[4] = 0;
    // Every living unit of both sides may act again this turn, and the cursors move to the first
    // ready unit of each side.
    for (uint8_t side = KSIDE_A; side <= KSIDE_B; ++side)
        for (int i = 0; i < Koujou_Count(side); ++i) {
            KassenUnit& u = Koujou_Units(side)[i];
            if (Koujou_Unit_Alive(u)) u.acted = 0;
        }
    int a = FirstReady(KSIDE_A), b = FirstReady(KSIDE_B);
    if (a >= 0) g_CommandWork.bushoRow = g_CommandWork.targetChoice = int16_t(a);
    if (b >= 0) g_CommandWork.siegeWord = g_CommandWork.targetChoiceB = int16_t(b);
}

// A clanless attacker may always encircle. Otherwise the funds must cover side A's soldiers
// divided by 100: 4150 soldiers need 41.
int Koujou_Houi_Available()
{
    uint8_t clan = g_KassenState.clanAtk;
    if (clan == CLAN_NONE) return 1;
    return Koujou_Clan_Funds(clan) >= Soldiers16(KSIDE_A) / 100;
}

// The need adds (level + defense) * 20 of the besieged castle: 3000 soldiers at level 2, defense 1
// need 30 + 60 = 90.
int Koujou_Keiryaku_Available()
{
    uint8_t clan = g_KassenState.clanAtk;
    if (clan == CLAN_NONE) return 1;
    const Siro* s = Koujou_Siro(g_KassenState.castleTargetB);
    uint16_t need = uint16_t(Soldiers16(KSIDE_A) / 100 + (s ? (s->level + s->defense) * 20 : 0));
    return Koujou_Clan_Funds(clan) >= need;
}

// The siege fort can be ordered only on turn 1, and only by a real clan that can pay its cost.
int Koujou_Tsukejiro_Available(uint8_t playerDefends)
{
    uint8_t side = Attacking(playerDefends);
    uint8_t clan = PayingClan(side);
    if (clan >= CLAN_COUNT) return 0;
    if (g_KassenState.turn != 1) return 0;
    return Koujou_Clan_Funds(clan) >= Koujou_Tsukejiro_Cost(side);
}

uint16_t Koujou_Houi_Cost(uint8_t side)
{
    return uint16_t(Soldiers16(side ? KSIDE_B : KSIDE_A) / 100);
}

// The cost is 0 when the castle cannot be read or its level plus defense is 0, however many
// soldiers there are.
uint16_t Koujou_Keiryaku_Cost(uint8_t side)
{
    side = side ? KSIDE_B : KSIDE_A;
    const Siro* s = Koujou_Siro(Besieged(side));
    int level = s ? s->level + s->defense : 0;
    if (level == 0) return 0;
    return uint16_t(Soldiers16(side) / 100 + level * 20);
}

// With k as ring plus level and p as the commander's Seiji level, the cost is k * k * 2 * (300 -
// p) / 150. For k 5 and p 60 that is 25 * 2 * 240 / 150 = 80.
uint16_t Koujou_Tsukejiro_Cost(uint8_t side)
{
    side = side ? KSIDE_B : KSIDE_A;
    const Siro* s = Koujou_Siro(Besieged(side));
    int32_t k = s ? s->kakomi + s->level : 0;
    int32_t p = Busho_AbilityLv_Get(AbilityLvKind::Seiji, CommanderBusho(side));
    return uint16_t(k * k * 2 * (300 - p) / 150);
}

// Bit 0 of mode picks side B. A mode of 2 or more skips that side's detached unit. Returns 0 as
// soon as a unit led by the commander is routed or killed.
int Kassen_Commander_Alive(uint8_t mode)
{
    KassenState& ks = g_KassenState;
    uint8_t side = (mode & 1) ? KSIDE_B : KSIDE_A;
    int16_t commander = side == KSIDE_A ? ks.commanderBushoA : ks.commanderBushoB;
    uint8_t detached = mode >= 2 ? (side == KSIDE_A ? ks.splitUnitA : ks.splitUnitB) : 255;
    for (int i = 0; i < Koujou_Count(side); ++i) {
        if (i == detached) continue;
        const KassenUnit& u = Koujou_Units(side)[i];
        if (u.busho == commander && (u.routed == 1 || u.killed == 1)) return 0;
    }
    return 1;
}

// Only the side's last unit is checked. The side counts as done when that unit is routed, killed
// or has acted, or when the side has no units.
int Koujou_Attackers_Done(uint8_t playerDefends)
{
    uint8_t side = Attacking(playerDefends);
    uint8_t n = Koujou_Count(side);
    if (n == 0) return 1;
    const KassenUnit& u = Koujou_Units(side)[n - 1];
    return u.routed == 1 || u.killed == 1 || u.acted == 1;
}

// Picks uniformly among the living units within the first count rows. Returns 0 when none is
// alive.
int Koujou_Unit_PickRandom(uint8_t side, uint8_t count)
{
    side = side ? KSIDE_B : KSIDE_A;
    if (count > Koujou_Count(side)) count = Koujou_Count(side);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (Koujou_Unit_Alive(Koujou_Units(side)[i])) ++n;
    if (n == 0) return 0;
    int k = Rand_Mod(n);
    for (int i = 0; i < count; ++i)
        if (Koujou_Unit_Alive(Koujou_Units(side)[i]) && k-- == 0) return i;
    return 0;
}

// Returns 1 while the command goes on and 0 when it is over.
int Koujou_Command_Exec(uint8_t command, uint8_t probe)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    switch (command) {
    case KOUJOUCMD_ASSAULT: {
        const Siro* s = Koujou_Siro(ks.castleTarget);
        // An assault ends when the castle cannot be read, has level 0 or has no provisions, or
        // when either commander is down.
        if (!s || s->level == 0 || s->hyourou == 0) return 0;
        if (Kassen_Commander_Alive(0) == 0 || Kassen_Commander_Alive(1) == 0) return 0;
        int a = FirstReady(KSIDE_A);
        int b = FirstReady(KSIDE_B);
        // Each side fights with its first ready unit, or a random living one when every unit has
        // acted.
        cw.bushoRow = int16_t(a >= 0 ? a : Koujou_Unit_PickRandom(KSIDE_A, ks.countA));
        cw.siegeWord = int16_t(b >= 0 ? b : Koujou_Unit_PickRandom(KSIDE_B, ks.countB));
        if (ks.playerDefends == 0) {
            cw.targetChoice = cw.bushoRow;
            cw.targetChoiceB = cw.siegeWord;
        } else {
            cw.targetChoice = cw.siegeWord;
            cw.targetChoiceB = cw.bushoRow;
        }
        cw.step = 0;
        // A row past a side's count returns 1 without any exchange.
        if (cw.bushoRow >= ks.countA || cw.siegeWord >= ks.countB) return 1;
        if (probe == 0) {
            Koujou_Kyoushu_Exchange(ks.playerDefends);
            ks.unitsA[cw.bushoRow].acted = 1;
            ks.unitsB[cw.siegeWord].acted = 1;
            cw.step = 1;
            return 1;
        }
        // In a probe the assault goes on until the attacking side's last unit is done.
        return Koujou_Attackers_Done(ks.playerDefends) == 1 ? 0 : 1;
    }
    // The other commands run their executor only while cw.step is 0. Each executor leaves a
    // nonzero step, so the value returned after it is 0.
    case KOUJOUCMD_HOUI:
        if (cw.step == 0) Koujou_Houi_Exec(ks.playerDefends);
        return cw.step == 0;
    case KOUJOUCMD_KEIRYAKU:
        if (cw.step == 0) Koujou_Keiryaku_Exec(ks.playerDefends);
        return cw.step == 0;
    case KOUJOUCMD_TSUKEJIRO:
        if (cw.step == 0) Koujou_Tsukejiro_Order();
        return cw.step == 0;
    case KOUJOUCMD_RETREAT:
        return cw.step == 0;
    default:
        return 0;
    }
}

void Koujou_Houi_Exec(uint8_t playerDefends)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    uint8_t att = Attacking(playerDefends);
    ks.koujouCommand = KOUJOUCMD_HOUI;
    Siro* s = Koujou_Siro(Besieged(att));
    // Against a castle, encirclement starves it. Against a fort it wears down the fort's ring
    // instead.
    if (ks.fortTarget == 0) {
        cw.step = Starve(playerDefends) ? 1 : 2;
    } else if (s) {
        uint32_t rf = 0;
        if (s->kakomi != 0 && s->defense != 0) {
            // With a ring and defense, rf is the strength divided by (ring + defense) * 10, plus
            // 100, capped at 200. Strength 3000 with ring 10 and defense 5 gives 3000 / 150 + 100
            // = 120.
            uint16_t base = uint16_t((s->kakomi + s->defense) * 10);
            rf = uint32_t(Strength32(att)) / base + 100;
            if (rf > 200) rf = 200;
        }
        // With rf 120 and a draw of 50 the drop is 170 / 150 = 1. Without a ring or defense, rf is
        // 0 and the drop is at most 100 / 150, which is 0.
        uint32_t drop = (rf + uint32_t(Rand_Mod(101))) / 150;
        s->kakomi = s->kakomi > drop ? uint8_t(s->kakomi - drop) : 0;
        cw.step = drop > 0 ? 1 : 2;
    } else {
        cw.step = 2;
    }
    // The cost is paid after the effect, whatever the outcome.
    Koujou_Clan_Pay(PayingClan(att), Koujou_Houi_Cost(att));
}

void Koujou_Keiryaku_Exec(uint8_t playerDefends)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    uint8_t att = Attacking(playerDefends), def = Defending(playerDefends);
    ks.koujouCommand = KOUJOUCMD_KEIRYAKU;
    // Provisions fall before the contest, and the cost is charged whether or not the stratagem
    // works.
    cw.step = Starve(playerDefends) ? 1 : 2;
    Koujou_Clan_Pay(PayingClan(att), Koujou_Keiryaku_Cost(att));
    int r = Random_Next();
    int32_t a = Busho_AbilityLv_Get(AbilityLvKind::Chibo, CommanderBusho(att));
    int32_t d = Busho_AbilityLv_Get(AbilityLvKind::Chibo, CommanderBusho(def));
    // Two commanders without wits have no contest: it fails.
    int32_t chance = a + d == 0 ? 0 : a * 75 / (a + d);
    if (r % 100 >= chance) return;
    int e = Rand_Mod(300);
    Siro* s = Koujou_Siro(Besieged(att));
    bool starved = cw.step == 1;
    // A draw of 0 changes nothing. Odd result steps mean provisions also fell, and even steps mean
    // they did not.
    if (e >= 1 && e <= 99) {
        int k = Rand_Mod(2) + 1;
        // A castle already at level 0 loses nothing, and the step stays as starvation left it.
        if (s && s->level != 0) {
            s->level = s->level > k ? uint8_t(s->level - k) : 0;
            cw.step = starved ? 3 : 4;
        }
    } else if (e >= 100 && e <= 199) {
        int32_t p = Rand_Mod(200);
        for (int i = 0; i < Koujou_Count(def); ++i) {
            KassenUnit& u = Koujou_Units(def)[i];
            if (!Koujou_Unit_Alive(u)) continue;
            int32_t v = int32_t(u.soldiers) * (1000 - p) / 1000;
            // Each unit keeps (1000 - p) / 1000 of its soldiers, but never fewer than 1.
            u.soldiers = uint16_t(v < 2 ? 1 : v);
        }
        cw.step = starved ? 5 : 6;
    } else if (e >= 200) {
        uint32_t p = uint32_t(Rand_Mod(200));
        // The product is taken in 64 bits so large provisions cannot overflow.
        if (s) s->hyourou = int32_t(uint64_t(uint32_t(s->hyourou)) * (1000 - p) / 1000);
        cw.step = starved ? 7 : 8;
    }
}

// Records the command and step 1 but charges nothing. The cost and the ring are applied by
// Koujou_Tsukejiro_Build.
void Koujou_Tsukejiro_Order()
{
    g_KassenState.koujouCommand = KOUJOUCMD_TSUKEJIRO;
    g_CommandWork.step = 1;
}

void Koujou_Tsukejiro_Build(uint8_t side)
{
    side = side ? KSIDE_B : KSIDE_A;
    uint8_t clan = PayingClan(side);
    uint16_t cost = Koujou_Tsukejiro_Cost(side);
    // The cost is paid before the castle is read, so a castle that cannot be read still costs
    // money.
    Koujou_Clan_Pay(clan, cost);
    Siro* s = Koujou_Siro(Besieged(side));
    if (!s) return;
    // A ring of -1 reads as 255 and never matches a real clan. The same clan adds 2 up to 99.
    // Another clan halves the ring, adds 2 and takes it over: 30 becomes 17.
    if (uint8_t(s->kakomiClan) == clan) {
        s->kakomi = uint8_t(s->kakomi + 2 > 99 ? 99 : s->kakomi + 2);
    } else {
        s->kakomiClan = int8_t(clan);
        s->kakomi = uint8_t(s->kakomi / 2 + 2 > 99 ? 99 : s->kakomi / 2 + 2);
    }
}
