// The defenders of a besieged castle: the list of the generals who share its fate, the units
// they lead, the castle's own garrison unit, and the unit-list services of both battles.
#include <cstdio>
#include <cstring>

#include "aftermath/aftermath.h"
#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "koujou/koujou.h"
#include "koujou/koujou_needs.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

// Filled only by Roujou_List_Build, which resets it on every call; it holds up to ROUJOU_LIST_MAX
// entries, each a general id, a kind and a flag telling whether that general leads a unit.
RoujouList g_RoujouList;

namespace {

uint8_t Ability(AbilityLvKind kind, int16_t busho)
{
    return Busho_AbilityLv_Get(kind, busho);
}

// A general counts only when all three hold: placed, alive and appeared.
int InPlay(const Busho& b)
{
    return b.unplaced == 0 && b.dead == 0 && b.appeared == 1;
}

// The defending side: side A when the player defends, else side B.
uint8_t DefendingSide()
{
    return g_KassenState.playerDefends == 1 ? KSIDE_A : KSIDE_B;
}

// Resets only the per-turn state; soldiers, strength, morale and power keep their values.
void Unit_ClearTurnFlags(KassenUnit& u)
{
    u.acted = 0;
    u.fatigue = 0;
    u.disordered = 0;
    u.bonus = 0;
    u.attacked = 0;
    u.penalty = 0;
    u.seenTurns = 0;
}

} // namespace

// A defender of 1 picks side A and any other value side B. The unit count is not reset, so units
// already on that side stay. The generals in the castle come first and the leaders among them get
// units. Then come the marching generals tied to the castle and the castle's lord, who are listed
// without units. Last, every listed general is sorted by kind.
void Roujou_List_Build(uint8_t defender)
{
    const uint8_t side = defender == 1 ? KSIDE_A : KSIDE_B;
    KassenUnit* units = Koujou_Units(side);
    uint8_t& count = Koujou_Count(side);
    const int16_t castle = g_KassenState.castle;
    // Both arrays are static and sized BUSHO_COUNT; listed[] admits each general at most once, so
    // n never exceeds BUSHO_COUNT.
    static int16_t work[BUSHO_COUNT];
    static uint8_t listed[BUSHO_COUNT];
    int n = 0;
    // The arrays are static and keep their contents between calls, so the marks must be cleared
    // here.
    std::memset(listed, 0, sizeof listed);

    Toushu_Shozoku_Clear();
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (!InPlay(b) || Busho_Castle_Get(g) != castle) continue;
        b.assigned = 1;
        work[n++] = g;
        listed[g] = 1;
    }
    for (int i = 0; i < n; ++i) {
        int16_t g = work[i];
        // Only generals whose yorioya is -1 lead a unit, and the side takes no more than 12 units.
        if (g_Busho[g].yorioya != -1 || count >= 12) continue;
        bool leads = false;
        // A general who already leads a unit on this side, for example from an earlier call, gets
        // no second one.
        for (int u = 0; u < count; ++u)
            if (units[u].busho == g) leads = true;
        if (leads) continue;
        KassenUnit& u = units[count];
        u.busho = g;
        ++count;
        // The count is raised first, so the levy routine finds the new unit at index count - 1.
        Kassen_Unit_Levy(side, uint8_t(count - 1));
        // Soldiers are floored at 10: a levy giving 7 sets both start and current to 10, while a
        // levy giving 250 sets current to 250.
        if (u.soldiersStart > 10) {
            u.soldiers = u.soldiersStart;
        } else {
            u.soldiersStart = 10;
            u.soldiers = 10;
        }
        // With integer division: morale 80, buyu 60, tosotsu 70, chibo 50 and level 5 give 40 +
        // (60 + 140 + 50 + 10) / 20 = 40 + 13 = 53.
        u.power = uint8_t(u.morale / 2 + (Ability(AbilityLvKind::Buyu, g) + 2 * Ability(AbilityLvKind::Tosotsu, g) +
                                          Ability(AbilityLvKind::Chibo, g) + 2 * g_Busho[g].level) / 20);
        // Strength starts from the soldier count after the floor of 10, so it is at least 10.
        u.strength = u.soldiersStart;
        u.strengthStart = u.strength;
        Unit_ClearTurnFlags(u);
    }
    // This pass runs after the unit pass, so marching generals whose home or station is this
    // castle join the list but never get a unit here.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (listed[g] || b.marching != 1 || !InPlay(b)) continue;
        if (b.homeCastle != castle && b.stationCastle != castle) continue;
        b.assigned = 1;
        work[n++] = g;
        listed[g] = 1;
    }
    // The lord is added last and only once, wherever that lord currently is.
    if (Siro_IsValid(castle)) {
        int16_t lord = g_Siro[castle].lord;
        if (Busho_IsValid(lord) && !listed[lord] && InPlay(g_Busho[lord])) {
            g_Busho[lord].assigned = 1;
            work[n++] = lord;
            listed[lord] = 1;
        }
    }

    RoujouList& list = g_RoujouList;
    // Every slot is cleared, not just the first count, so entries past the new count read as
    // empty.
    for (int i = 0; i < ROUJOU_LIST_MAX; ++i) {
        list.busho[i] = -1;
        list.kind[i] = ROUJOU_NONE;
        list.inUnit[i] = 0;
    }
    list.count = 0;
    static uint8_t kinds[BUSHO_COUNT];
    // kinds[] is indexed by position in work, not by general id, and each kind is looked up once
    // with a second argument of 0.
    for (int i = 0; i < n; ++i) kinds[i] = Busho_RoujouKind_Get(work[i], 0);
    // Kinds 1..24 in order, then the kindless; the list holds its 256 entries and no more.
    for (int k = 1; k <= 25; ++k) {
        // Pass 25 collects ROUJOU_NONE. Within one kind, the order of work is kept: kinds 3, 1,
        // NONE, 1 come out as the second and fourth entries, then the first, then the third. A
        // kind outside 1..24 that is not ROUJOU_NONE is never listed.
        uint8_t kind = k == 25 ? uint8_t(ROUJOU_NONE) : uint8_t(k);
        for (int i = 0; i < n && list.count < ROUJOU_LIST_MAX; ++i) {
            if (kinds[i] != kind) continue;
            list.busho[list.count] = work[i];
            list.kind[list.count] = kind;
            ++list.count;
        }
    }
    // Units that existed before this call are matched too, so their generals are also flagged.
    for (int u = 0; u < count; ++u)
        for (int i = 0; i < list.count; ++i)
            if (list.busho[i] == units[u].busho) list.inUnit[i] = 1;
}

// Turns the two sides into siege sides. It merges back each detached unit and drops the attacker's
// routed and killed units. It rallies the defender's routed units and caps strengths by each
// general's capacity. Then it appends the castle's garrison unit to the defender and clears the
// turn flags.
void Koujou_Garrison_Prepare()
{
    KassenState& ks = g_KassenState;
    const uint8_t def = DefendingSide();
    const uint8_t att = def == KSIDE_A ? KSIDE_B : KSIDE_A;
    // Side A's castle comes from castleTarget and side B's from castleTargetB.
    const int16_t castle = def == KSIDE_A ? ks.castleTarget : ks.castleTargetB;

    for (uint8_t side = KSIDE_A; side <= KSIDE_B; ++side) {
        uint8_t& detached = side == KSIDE_A ? ks.splitUnitA : ks.splitUnitB;
        uint8_t from = side == KSIDE_A ? ks.splitFromA : ks.splitFromB;
        KassenUnit* units = Koujou_Units(side);
        uint8_t count = Koujou_Count(side);
        // The merge happens only when both indexes are in range and differ; the detached unit's
        // soldiers go back to its parent before the detached unit is removed.
        if (detached < count && from < count && from != detached) {
            units[from].soldiersStart = uint16_t(units[from].soldiersStart + units[detached].soldiersStart);
            units[from].soldiers = uint16_t(units[from].soldiers + units[detached].soldiers);
            Kassen_Unit_Remove(side, detached);
        }
        // The detachment is cleared to 255 even when nothing was merged, so a stale index cannot
        // be merged on a later call.
        detached = 255;
    }
    // The attackers go on without their routed and killed units, which leave the battle here;
    // the defenders rally theirs.
    Kassen_Units_Leave(att);
    // The attacker's side value reaches the dropping branch of Kassen_Units_Compact, and the
    // defender's value offset by 2 reaches the rallying branch.
    for (uint8_t side = KSIDE_A; side <= KSIDE_B; ++side)
        Kassen_Units_Compact(uint8_t(side == att ? side : side + 2));
    // This also clears the flag on killed defenders, which stay marked killed and are skipped
    // below.
    for (int i = 0; i < Koujou_Count(def); ++i) Koujou_Units(def)[i].routed = 0;

    for (uint8_t side = KSIDE_A; side <= KSIDE_B; ++side) {
        KassenUnit* units = Koujou_Units(side);
        for (int i = 0; i < Koujou_Count(side); ++i) {
            KassenUnit& u = units[i];
            if (u.routed == 1 || u.killed == 1) continue;
            uint8_t post = Busho_Post_Get(0, u.busho);
            // A POST_SHUKUSHOU uses 100, a POST_SAMURAI 50, and any other post 150; a samurai with
            // tosotsu 60 gets 50 * 60 * 10 = 30000.
            uint32_t m = post == POST_SHUKUSHOU ? 100 : post == POST_SAMURAI ? 50 : 150;
            // The capacity reaches 375000: it is compared at full width and the stored
            // strengths never exceed what the soldiers give.
            uint32_t capacity = m * Ability(AbilityLvKind::Tosotsu, u.busho) * 10;
            // At or over capacity, both strengths become the capacity. Otherwise the siege starts
            // from the strength left after the field battle.
            if (u.soldiers >= capacity) {
                u.strengthStart = uint16_t(capacity);
                u.strength = u.strengthStart;
            } else {
                u.strengthStart = u.strength;
            }
        }
    }

    KassenUnit* units = Koujou_Units(def);
    uint8_t& count = Koujou_Count(def);
    // A defender with no units left gets the garrison as its commander.
    if (count == 0) (def == KSIDE_A ? ks.commanderBushoA : ks.commanderBushoB) = KASSEN_GARRISON_BUSHO;
    // The garrison is added only when the side has room; otherwise the side goes on without one.
    if (count < KASSEN_SIDE_UNITS) {
        KassenUnit& g = units[count];
        ++count;
        const Siro* s = Koujou_Siro(castle);
        std::memset(ks.garrisonName, 0, sizeof ks.garrisonName);
        if (ks.fortTarget == 0) {
            // %.8s reads at most 8 bytes of the zero-filled copy, so a record name without a
            // terminator still ends in time.
            char name[12] = {};
            if (s) std::memcpy(name, s->name, sizeof s->name);
            std::snprintf(ks.garrisonName, sizeof ks.garrisonName, "%.8s城守備兵", name);
        } else {
            std::snprintf(ks.garrisonName, sizeof ks.garrisonName, "%s", "付城守備兵");
        }
        // The random buyu must be set before the morale below, which is derived from it.
        Koujou_GarrisonBuyu() = uint8_t(Rand_Mod(31) + 30);
        Koujou_GarrisonTosotsu() = uint8_t(Rand_Mod(21) + 20);
        Koujou_GarrisonChibo() = uint8_t(Rand_Mod(11) + 10);
        g.busho = KASSEN_GARRISON_BUSHO;
        g.power = 0;
        // With no castle record or a level of 0, the garrison has 10 soldiers. Otherwise a castle
        // of level 5 gives 500, and a fort uses its kakomi the same way.
        if (!s || s->level == 0)
            g.soldiersStart = 10;
        else
            g.soldiersStart = uint16_t((ks.fortTarget == 0 ? s->level : s->kakomi) * 100);
        g.soldiers = g.strengthStart = g.strength = g.soldiersShown = g.soldiersStart;
        g.gunsShown = 0;
        g.acted = 0;
        // Morale is the province's heishitsu plus buyu / 5: heishitsu 60 and buyu 45 give 69.
        // Without a valid province the heishitsu term is 0.
        uint8_t province = s && Kuni_IsValid(s->kuni) ? g_Kuni[s->kuni].heishitsu : 0;
        g.morale = uint8_t(province + Koujou_GarrisonBuyu() / 5);
        g.castleTo = g.castleFrom = castle;
        g.routed = g.killed = 0;
    }

    // The new garrison is included here, as is any unit that was not killed or routed.
    for (uint8_t side = KSIDE_A; side <= KSIDE_B; ++side)
        for (int i = 0; i < Koujou_Count(side); ++i) {
            KassenUnit& u = Koujou_Units(side)[i];
            if (u.routed != 1 && u.killed != 1) Unit_ClearTurnFlags(u);
        }
}

// Any nonzero side means side B. Later units shift down one slot in order. The old last slot keeps
// a stale copy past the new count. An index past the count is ignored. The commander is picked
// again because the indexes have moved.
void Kassen_Unit_Remove(uint8_t side, uint8_t index)
{
    side = side ? KSIDE_B : KSIDE_A;
    KassenUnit* units = Koujou_Units(side);
    uint8_t& count = Koujou_Count(side);
    if (index >= count) return;
    for (int i = index; i + 1 < count; ++i) units[i] = units[i + 1];
    --count;
    Kassen_Commander_Pick(side);
}

// Applies the leaving of each routed or killed unit, with true for side A, but keeps the units in
// the array; Kassen_Units_Compact removes them.
void Kassen_Units_Leave(uint8_t side)
{
    side = side ? KSIDE_B : KSIDE_A;
    const KassenUnit* units = Koujou_Units(side);
    for (int i = 0; i < Koujou_Count(side); ++i)
        if (units[i].routed == 1 || units[i].killed == 1) Kassen_Unit_Leave_Apply(side == KSIDE_A, units[i]);
}

// Bit 0 of mode picks the side. Modes 0 and 1 remove the routed and killed units and keep the
// order of the rest. Modes 2 and 3 rally routed units that are still alive. Any mode above 3 does
// nothing.
void Kassen_Units_Compact(uint8_t mode)
{
    uint8_t side = (mode & 1) ? KSIDE_B : KSIDE_A;
    KassenUnit* units = Koujou_Units(side);
    uint8_t& count = Koujou_Count(side);
    if (mode < 2) {
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (units[i].routed != 1 && units[i].killed != 1) units[kept++] = units[i];
        count = uint8_t(kept);
        return;
    }
    if (mode > 3) return;
    for (int i = 0; i < count; ++i) {
        KassenUnit& u = units[i];
        if (u.killed == 1 || u.routed != 1) continue;
        u.routed = 0;
        // A rallied unit with 4 soldiers gets soldiers, start and strength of 10. A unit with 30
        // soldiers only loses the routed flag.
        if (u.soldiers <= 10) u.soldiers = u.strengthStart = u.strength = 10;
    }
}
