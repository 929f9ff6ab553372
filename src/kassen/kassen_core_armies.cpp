// The two sides of a battle: one unit per general with its soldiers, morale, quality and
// starting strength, the figures the other side is shown, and each side's commander and
// strategist.
#include <algorithm>
#include <cstdint>

#include "aftermath/aftermath.h"
#include "kassen/kassen_core.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/ability_kind.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// Side 0 is A and every other value B; Count follows the same rule.
KassenUnit* Units(uint8_t side)
{
    return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB;
}

uint8_t& Count(uint8_t side)
{
    return side == 0 ? g_KassenState.countA : g_KassenState.countB;
}

// 0 for an invalid general number.
int Ability(AbilityLvKind kind, int16_t busho)
{
    return Busho_IsValid(busho) ? Busho_AbilityLv_Get(kind, busho) : 0;
}

// 0 when the general has no group or serves in a 外様 group, else `bonus`.
int Group_Bonus(const Busho& b, int bonus)
{
    if (!Group_IsValid(b.group)) return 0;
    return g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA ? 0 : bonus;
}

// Fills a side from an army record: its generals in order, at most 12; a general number outside
// the roster is left out.
void Side_Fill(uint8_t side, const Shutsujin& rec)
{
    KassenUnit* units = Units(side);
    const int n = std::min<int>(rec.count, KASSEN_MARCH_MAX);
    uint8_t out = 0;
    // A skipped general takes no slot: a record of three with the second invalid fills units 0 and
    // 1 from the first and third, count 2.
    for (int i = 0; i < n; ++i) {
        if (!Busho_IsValid(rec.generals[i])) continue;
        KassenUnit& u = units[out++];
        // Each unit starts from a value-initialised KassenUnit, so no figures of an earlier battle
        // remain.
        u = KassenUnit{};
        u.busho = rec.generals[i];
        u.castleTo = rec.targetCastle;
        u.castleFrom = rec.originCastle;
    }
    Count(side) = out;
}

// Only the count is reset; the entries keep their old contents.
void Side_Clear(uint8_t side)
{
    Count(side) = 0;
}

// A side-B unit whose two castles both differ from side A's first unit's origin gets `castle`.
void SideB_Castles_Fix(int16_t castle)
{
    KassenState& k = g_KassenState;
    // With side A empty there is no reference castle and side B is left as is.
    if (k.countA == 0) return;
    const int16_t from = k.unitsA[0].castleFrom;
    for (uint8_t i = 0; i < k.countB; ++i) {
        KassenUnit& u = k.unitsB[i];
        if (u.castleTo != from && u.castleFrom != from) u.castleTo = u.castleFrom = castle;
    }
}

// Null for a clan or slot outside the table; Side_FillFrom turns a null record into an empty side.
const Shutsujin* Record_Slot(int clan, int slot)
{
    if (clan < 0 || clan >= SHUTSUJIN_RECORDS || slot < 0 || slot >= SHUTSUJIN_SLOTS) return nullptr;
    return &g_ShutsujinTable[clan].slots[slot];
}

Shutsujin* Record_SlotMut(int clan, int slot)
{
    if (clan < 0 || clan >= SHUTSUJIN_RECORDS || slot < 0 || slot >= SHUTSUJIN_SLOTS) return nullptr;
    return &g_ShutsujinTable[clan].slots[slot];
}

void Side_FillFrom(uint8_t side, const Shutsujin* rec)
{
    if (rec != nullptr) Side_Fill(side, *rec);
    else Side_Clear(side);
}

KassenEntry* Entry_Get(int16_t index)
{
    if (index < 0 || index >= KASSENENTRY_COUNT) return nullptr;
    return &g_KassenEntryTable[index];
}

// The clan and group of a record's first general (255 and -1 when none).
void FirstGeneral_Parties(const Shutsujin* rec, uint8_t* clan, int16_t* group)
{
    *clan = 255;
    *group = -1;
    if (rec == nullptr || rec->count == 0 || !Busho_IsValid(rec->generals[0])) return;
    const Busho& b = g_Busho[rec->generals[0]];
    *clan = static_cast<uint8_t>(Clan_Index(b.clan));
    *group = Group_IsValid(b.group) ? b.group : -1;
}

// Steps shared by both builders: quality, starting strength, shown figures, per-turn bytes,
// commanders.
void Units_Finish()
{
    // Runs after the levies, since power reads morale and strength is capped by soldiersStart.
    KassenState& k = g_KassenState;
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint8_t i = 0; i < Count(side); ++i) {
            KassenUnit& u = Units(side)[i];
            const int level = Busho_IsValid(u.busho) ? g_Busho[u.busho].level : 0;
            const int terms = Ability(AbilityLvKind::Buyu, u.busho) +
                              2 * Ability(AbilityLvKind::Tosotsu, u.busho) +
                              Ability(AbilityLvKind::Chibo, u.busho) + 2 * level;
            // Morale 60, levels Buyu 70, Tosotsu 80, Chibo 50 and level 5 give terms 290 and power
            // 30 + 14 = 44.
            u.power = static_cast<uint8_t>(u.morale / 2 + terms / 20);
        }
    }
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint8_t i = 0; i < Count(side); ++i) {
            KassenUnit& u = Units(side)[i];
            int t = -1;
            // Terrain t comes from the road between the unit's two castles; terrain above
            // CHIKEI_TOUGE counts as 0, and with no road t stays -1, which multiplies by 10.
            if (Siro_IsValid(u.castleTo)) {
                for (const SiroLink& link : g_Siro[u.castleTo].michi) {
                    if (link.neighbour != -1 && link.neighbour == u.castleFrom) {
                        t = link.terrain > CHIKEI_TOUGE ? 0 : link.terrain;
                        break;
                    }
                }
            }
            const uint8_t post = Busho_IsValid(u.busho) ? Busho_Post_Get(0, u.busho) : 255;
            const int lead = Ability(AbilityLvKind::Tosotsu, u.busho);
            // Tosotsu plus 100 for post 3, 50 for post 4 and 150 otherwise, times 10 - t, capped
            // by the starting soldiers: Tosotsu 80, another post and t 2 give 230 * 8 = 1840.
            const int base = post == 3 ? lead + 100 : post == 4 ? lead + 50 : lead + 150;
            const int strength = base * (t >= 0 ? 10 - t : 10);
            u.strengthStart = static_cast<uint16_t>(std::min<int>(strength, u.soldiersStart));
            u.strength = u.strengthStart;
        }
    }
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint8_t i = 0; i < Count(side); ++i) {
            KassenUnit& u = Units(side)[i];
            // Shown figures are scaled by Rand_Mod(101) + 50 percent; a draw of 30 shows 1000
            // soldiers as 800. Guns are shown only for side B.
            const int32_t shown = static_cast<int32_t>(u.soldiers) * (Rand_Mod(101) + 50) / 100;
            u.soldiersShown = static_cast<uint16_t>(std::min<int32_t>(shown, UINT16_MAX));
        }
    }
    for (uint8_t i = 0; i < k.countB; ++i) {
        KassenUnit& u = k.unitsB[i];
        const int32_t guns = Busho_IsValid(u.busho) ? g_Busho[u.busho].teppou : 0;
        const int32_t shown = guns * (Rand_Mod(101) + 50) / 100;
        u.gunsShown = static_cast<uint16_t>(std::min<int32_t>(shown, UINT16_MAX));
    }
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint8_t i = 0; i < Count(side); ++i) {
            KassenUnit& u = Units(side)[i];
            u.acted = u.fatigue = u.disordered = u.attacked = u.penalty = u.seenTurns = 0;
            u.bonus = 0;
        }
    }
    Kassen_Commander_Pick(0);
    Kassen_Commander_Pick(1);
    // -1 when the picked index lies outside the side, as for an empty side.
    auto general = [](uint8_t side, uint8_t unit) -> int16_t {
        return unit < Count(side) ? Units(side)[unit].busho : static_cast<int16_t>(-1);
    };
    k.commanderBushoA = general(0, k.commanderA);
    k.commanderBushoB = general(1, k.commanderB);
    k.strategistBushoA = general(0, k.strategistA);
    k.strategistBushoB = general(1, k.strategistB);
}

// The relief side of a relief battle: side A when the player (or the side exchanged in) defends.
uint8_t Relief_Side()
{
    return g_KassenState.playerDefends == 1 ? 0 : 1;
}

void Relief_Soldiers(uint8_t side)
{
    for (uint8_t i = 0; i < Count(side); ++i) {
        KassenUnit& u = Units(side)[i];
        // Asks Koujou_Heisu_Get with the other side's index (side 0 asks with 1), clamped to
        // 0..60000; morale is not touched.
        const int32_t n = Koujou_Heisu_Get(side == 0 ? 1 : 0, u.busho);
        u.soldiersStart = static_cast<uint16_t>(std::clamp<int32_t>(n, 0, KASSEN_LEVY_MAX));
    }
}

}  // namespace

// soldiersStart is the general's own men and yoriki plus levies from the castles in g.levy[1..5],
// capped at 60000; morale is the soldier-weighted quality plus a fifth of Buyu. An invalid general
// gets 0 soldiers, morale 10 and returns 0.
int Kassen_Unit_Levy(uint8_t side, uint8_t unit)
{
    if (unit >= Count(side) || unit >= KASSEN_SIDE_UNITS) return 0;
    KassenState& k = g_KassenState;
    KassenUnit& u = Units(side)[unit];
    if (!Busho_IsValid(u.busho)) {
        u.soldiersStart = 0;
        u.morale = 10;
        return 0;
    }
    Busho& g = g_Busho[u.busho];
    const int clan = Clan_Index(g.clan);
    const int clanValid = clan < CLAN_COUNT;

    int64_t ownBase = g.heishi;
    // The yoriki list ends at the first -1; invalid numbers before it are skipped.
    for (int16_t r : g.yoriki) {
        if (r == -1) break;
        if (Busho_IsValid(r)) ownBase += g_Busho[r].heishi;
    }
    // Own men keep Rand_Mod(11) + 80 percent, plus 10 outside tozama groups; a draw of 5 with the
    // bonus keeps 95 percent, 2000 men becoming 1900.
    const int64_t own = ownBase * (Rand_Mod(11) + 80 + Group_Bonus(g, 10)) / 100;

    int64_t levy[6] = {};
    int16_t castleOf[6] = {-1, -1, -1, -1, -1, -1};
    for (int s = 1; s <= 5; ++s) {
        int16_t& c = g.levy[s].siro;
        // An invalid levy castle is cleared to -1 in the general's own record.
        if (c != -1 && !Siro_IsValid(c)) c = -1;
        if (c == -1) continue;
        castleOf[s] = c;
        // A marching general gets distance 100, which fails the limit of 40, so he levies nothing;
        // unreachable (negative) or farther castles also give nothing.
        int d = g.marching ? 100 : Siro_Route_Distance(c, k.castle, static_cast<uint8_t>(clan));
        if (d < 0 || d > 40) continue;
        const Siro& sc = g_Siro[c];
        // Farmers drop 2 percent per distance step: 3000 at distance 10 give 2400, then times
        // levyFactor / 2.
        const int64_t v = static_cast<int64_t>(sc.nouhei) * (100 - 2 * d) / 100;
        int64_t l = v * sc.levyFactor / 2;
        if (s >= 4) {
            const int lc = sc.lordClass & 0xFF;
            if (lc == 5 || lc == 6 || lc == 7) l = 0;
        }
        // Every slot in reach draws its factor, also one that gives nothing, so that the draws
        // keep their order whatever the levy castles hold.
        const int bonus2 = Group_Bonus(g, 20);
        if (s <= 3) l = l * (Rand_Mod(21) + 60 + bonus2) / 100;
        else if (s == 4) l = l * (Rand_Mod(21) + 80 + bonus2) / 100;
        else l = l * (Rand_Mod(21) + 60 + bonus2) / 100;
        levy[s] = l;
    }
    int64_t total = own;
    for (int s = 1; s <= 5; ++s) total += levy[s];
    u.soldiersStart = static_cast<uint16_t>(std::min<int64_t>(total, KASSEN_LEVY_MAX));

    auto quality = [](int q, int cost, int fatigue) -> int64_t {
        return static_cast<int64_t>(q) * (100 - cost - fatigue) / 100;
    };
    int64_t weighted = own * quality(g.troopQuality, 0, g.fatigue);
    for (int s = 1; s <= 5; ++s) {
        if (levy[s] == 0) continue;
        const int16_t c = castleOf[s];
        int64_t q = 0;
        if (s <= 3) {
            // The route cost is read as a signed byte and lowers quality together with the
            // castle's farmer fatigue.
            const int cost = static_cast<int8_t>(Busho_Route_Cost(c, u.castleFrom, u.busho));
            q = quality(g_Siro[c].levyQuality, cost, g_Siro[c].nouheiFatigue);
        } else if (s == 4) {
            // Slot 4 uses the clan head's troop quality; slot 5 uses the main castle's levy
            // quality, and quality 0 when the cost is -1.
            const int16_t head = clanValid ? g_Daimyouke[clan].toushu : -1;
            if (Busho_IsValid(head)) q = quality(g_Busho[head].troopQuality, 0, g_Busho[head].fatigue);
        } else {
            const int cost = static_cast<int8_t>(Busho_Route_Cost(c, u.castleFrom, u.busho));
            const int16_t honjou = clanValid ? g_Daimyouke[clan].honjou : -1;
            if (cost != -1 && Siro_IsValid(honjou))
                q = quality(g_Siro[honjou].levyQuality, cost, g_Siro[honjou].nouheiFatigue);
        }
        weighted += levy[s] * q;
    }
    // Own 1000 at quality 60 less fatigue 10 (54) and 500 levied at 40 give 74000 / 1500 = 49,
    // plus Buyu 70 / 5 for morale 63. With no soldiers the base is 10.
    const int64_t m = u.soldiersStart == 0 ? 10 : weighted / u.soldiersStart;
    u.morale = static_cast<uint8_t>(m + Ability(AbilityLvKind::Buyu, u.busho) / 5);
    return 1;
}

// The strategist is the first unit with the highest Chibo, whatever its state; the commander is
// the first eligible unit (valid, not KASSEN_GARRISON_BUSHO, not routed or killed) passing the
// first matching test: clan head, heir, married, fudai group head, post 2, lord of the battle
// castle.
void Kassen_Commander_Pick(uint8_t side)
{
    KassenState& k = g_KassenState;
    const uint8_t n = std::min<uint8_t>(Count(side), KASSEN_SIDE_UNITS);
    KassenUnit* units = Units(side);
    uint8_t& commander = side == 0 ? k.commanderA : k.commanderB;
    uint8_t& strategist = side == 0 ? k.strategistA : k.strategistB;

    strategist = 0;
    int best = -1;
    for (uint8_t i = 0; i < n; ++i) {
        const int c = Ability(AbilityLvKind::Chibo, units[i].busho);
        if (c > best) {
            best = c;
            strategist = i;
        }
    }

    auto eligible = [&](uint8_t i) {
        const KassenUnit& u = units[i];
        return u.busho != KASSEN_GARRISON_BUSHO && Busho_IsValid(u.busho) && u.routed == 0 &&
               u.killed == 0;
    };
    auto first = [&](auto test) -> int {
        for (uint8_t i = 0; i < n; ++i)
            if (eligible(i) && test(g_Busho[units[i].busho], units[i].busho)) return i;
        return -1;
    };
    auto clanOf = [](const Busho& b) -> const Daimyouke* {
        const int c = Clan_Index(b.clan);
        return c < CLAN_COUNT ? &g_Daimyouke[c] : nullptr;
    };
    int pick = first([&](const Busho& b, int16_t g) {
        const Daimyouke* d = clanOf(b);
        return d != nullptr && d->toushu == g;
    });
    if (pick < 0) pick = first([&](const Busho& b, int16_t g) {
        const Daimyouke* d = clanOf(b);
        return d != nullptr && std::find(std::begin(d->yotsugi), std::end(d->yotsugi), g) != std::end(d->yotsugi);
    });
    if (pick < 0) pick = first([](const Busho& b, int16_t) { return b.married == 1; });
    if (pick < 0) pick = first([](const Busho& b, int16_t g) {
        return Group_IsValid(b.group) && g_BushoGroup[b.group].head == g &&
               g_BushoGroup[b.group].kind == GROUPKIND_FUDAI;
    });
    if (pick < 0) pick = first([](const Busho&, int16_t g) { return Busho_Post_Get(0, g) == 2; });
    if (pick < 0) pick = first([&](const Busho&, int16_t g) {
        return Siro_IsValid(k.castle) && g_Siro[k.castle].lord == g;
    });
    // Next, the eligible unit with the highest level above 0, first on ties.
    if (pick < 0) {
        int level = 0;
        for (uint8_t i = 0; i < n; ++i) {
            if (!eligible(i)) continue;
            const int l = g_Busho[units[i].busho].level;
            if (l > level) {
                level = l;
                pick = i;
            }
        }
    }
    // With two units and no level found, the last eligible one; unit 0 when nothing matched.
    if (pick < 0 && n == 2) {
        for (int i = n - 1; i >= 0; --i)
            if (eligible(static_cast<uint8_t>(i))) {
                pick = i;
                break;
            }
    }
    if (pick < 0) pick = 0;
    commander = static_cast<uint8_t>(pick);
}

// Fills, levies and finishes both sides of a battle the player is in; always returns 1. Outside a
// relief, a player attacking (playerDefends 0, playerBattle 1) sends the march in `slot` as side
// A, otherwise the clan's roster slot.
int Kassen_Armies_Build(uint8_t slot)
{
    KassenState& k = g_KassenState;
    const AppState& a = g_AppState;
    const int player = Clan_Index(a.playerClan);
    k.msgCount = 0;
    k.turn = 0;
    if (k.relief != 1) {
        const bool attacks = k.playerDefends == 0 && k.playerBattle == 1;
        const Shutsujin* roster102 = Record_Slot(SHUTSUJIN_DEFENDER_RECORD, SHUTSUJIN_ROSTER_SLOT);
        // Source 2: as attacker, side B is the defender roster, or empty when fortTarget is 1; as
        // defender, it is the other clan's march in `slot`.
        if (a.battleSource == 2) {
            if (attacks) {
                Side_FillFrom(0, Record_Slot(player, slot));
                if (k.fortTarget == 1) Side_Clear(1);
                else Side_FillFrom(1, roster102);
                SideB_Castles_Fix(k.castleTarget);
            } else {
                Side_FillFrom(0, Record_Slot(player, SHUTSUJIN_ROSTER_SLOT));
                Side_FillFrom(1, Record_Slot(Clan_Index(a.otherClan), slot));
                SideB_Castles_Fix(k.castleTargetB);
            }
        } else if (attacks) {
            // Other sources also record the parties: the player against the roster's first
            // general, or the entry's attacker against the player.
            FirstGeneral_Parties(roster102, &k.clanDef, &k.groupDef);
            k.clanAtk = static_cast<uint8_t>(player);
            k.groupAtk = -1;
            Side_FillFrom(0, Record_Slot(player, slot));
            Side_FillFrom(1, roster102);
            SideB_Castles_Fix(k.castleTarget);
        } else {
            const KassenEntry* e = Entry_Get(a.battleIndex);
            FirstGeneral_Parties(e ? &e->attacker : nullptr, &k.clanAtk, &k.groupAtk);
            k.clanDef = static_cast<uint8_t>(player);
            k.groupDef = -1;
            Side_FillFrom(0, Record_Slot(player, SHUTSUJIN_ROSTER_SLOT));
            Side_FillFrom(1, e ? &e->attacker : nullptr);
            SideB_Castles_Fix(k.castleTargetB);
        }
    } else {
        // A relief keeps the sides already present, capped to the array, takes every unit off the
        // field (state, column, row 255) and reorders side A with orders 3 and 4.
        k.countA = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
        k.countB = std::min<uint8_t>(k.countB, KASSEN_SIDE_UNITS);
        for (uint8_t side = 0; side < 2; ++side)
            for (uint8_t i = 0; i < Count(side); ++i) {
                KassenUnit& u = Units(side)[i];
                u.state = u.col = u.row = 255;
            }
        Kassen_SideA_Order(3);
        Kassen_SideA_Order(4);
    }

    const uint8_t reliefSide = Relief_Side();
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint8_t i = 0; i < Count(side); ++i) {
            KassenUnit& u = Units(side)[i];
            // The relief side brings its siege soldiers and is levied only when that gives 0
            // soldiers or it has no morale.
            if (k.relief == 1 && side == reliefSide) {
                const int32_t n = Koujou_Heisu_Get(side == 0 ? 1 : 0, u.busho);
                u.soldiersStart = static_cast<uint16_t>(std::clamp<int32_t>(n, 0, KASSEN_LEVY_MAX));
                if (u.soldiersStart == 0 || u.morale == 0) Kassen_Unit_Levy(side, i);
            } else {
                // The besiegers meet a relief army with a fresh levy: what they lost in the siege
                // (and in the field battle before it) is handed back first, so that the levy
                // counts the men they have left and the close does not forget those losses.
                if (k.relief == 1) Kassen_Unit_Losses_Split(u);
                Kassen_Unit_Levy(side, i);
            }
            // Fewer than 10 starting soldiers become Rand_Mod(50) + 10.
            if (u.soldiersStart < 10) u.soldiersStart = static_cast<uint16_t>(Rand_Mod(50) + 10);
            u.soldiers = u.soldiersStart;
        }
    }
    Units_Finish();
    return 1;
}

// For battles between computer clans: the acting clan's march against the defender roster for
// source 2, else the entry's attacker against its defender; counts above 12 are cut in the records
// themselves first.
int Kassen_Armies_BuildAuto(uint8_t slot)
{
    KassenState& k = g_KassenState;
    const AppState& a = g_AppState;
    if (k.relief != 1) {
        if (a.battleSource == 2) {
            Shutsujin* march = Record_SlotMut(Clan_Index(a.actingClan), slot);
            Shutsujin* roster = Record_SlotMut(SHUTSUJIN_DEFENDER_RECORD, SHUTSUJIN_ROSTER_SLOT);
            if (march != nullptr && march->count > KASSEN_MARCH_MAX) march->count = KASSEN_MARCH_MAX;
            if (roster != nullptr && roster->count > KASSEN_MARCH_MAX) roster->count = KASSEN_MARCH_MAX;
            Side_FillFrom(0, march);
            Side_FillFrom(1, roster);
        } else {
            KassenEntry* e = Entry_Get(a.battleIndex);
            if (e != nullptr) {
                if (e->attacker.count > KASSEN_MARCH_MAX) e->attacker.count = KASSEN_MARCH_MAX;
                if (e->defender.count > KASSEN_MARCH_MAX) e->defender.count = KASSEN_MARCH_MAX;
            }
            Side_FillFrom(0, e ? &e->attacker : nullptr);
            Side_FillFrom(1, e ? &e->defender : nullptr);
        }
        if (k.countA > 0) SideB_Castles_Fix(k.unitsA[0].castleFrom);
    } else {
        k.countA = std::min<uint8_t>(k.countA, KASSEN_SIDE_UNITS);
        k.countB = std::min<uint8_t>(k.countB, KASSEN_SIDE_UNITS);
    }
    // No unit starts split off.
    k.splitUnitA = k.splitUnitB = 255;
    if (k.relief != 1) {
        for (uint8_t side = 0; side < 2; ++side)
            for (uint8_t i = 0; i < Count(side); ++i) Kassen_Unit_Levy(side, i);
    } else {
        // In a relief only the relief side gets new soldiers; the other keeps its soldiersStart
        // and morale.
        Relief_Soldiers(Relief_Side());
    }
    for (uint8_t side = 0; side < 2; ++side)
        for (uint8_t i = 0; i < Count(side); ++i) Units(side)[i].soldiers = Units(side)[i].soldiersStart;
    Units_Finish();
    return 1;
}
