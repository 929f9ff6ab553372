/*
 * Runs turn-close work for forces outside the clans' own play. Clan war-plan objectives that no
 * longer point at a valid target are cleared. Castles led by the generals Rounin_Siro_Grow lists,
 * and castles of masterless GROUPKIND_GOUZOKU and GROUPKIND_TOZAMA groups, grow in level, food and
 * guns. Generals with special above 3 next to Honganji castles are written into the battle-entry
 * table as one attack per province. Rounin_Siro_Grow builds its general list once and hands it to
 * Ikki_Attacks_Record at its end.
 */
#include "turn/phase_close.h"

#include <algorithm>
#include <climits>

#include "gunbi/gunbi.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {
enum : int16_t {
    // An objective value the prune keeps untouched, like -1.
    OBJECTIVE_RESERVED = 999,
};

// The year term of the gun rules: (year - 1540) / 2, not below 0.
int Teppou_YearTerm()
{
    // Example: 1560 gives 10. Any year up to 1541 gives 0, which stops gun growth in
    // Rounin_Siro_Grow.
    const int p = ((int)g_SysData.year - 1540) / 2;
    return p < 0 ? 0 : p;
}

// A general's castle for the gun rules: home castle, else station castle, else march target.
int16_t Busho_TeppouCastle_Get(const Busho& g)
{
    if (Siro_IsValid(g.homeCastle)) return g.homeCastle;
    if (Siro_IsValid(g.stationCastle)) return g.stationCastle;
    if (Siro_IsValid(g.marchTarget)) return g.marchTarget;
    return -1;
}

int Siro_Worth_Get(const Siro& s)
{
    // Worth = kokudaka + 15 × (joukamachi + kouzan), computed in 64 bits and capped at INT_MAX so
    // a large sum cannot wrap. Example: 3000 + 15 × (20 + 5) = 3375.
    return (int)std::min<int64_t>(INT_MAX, (int64_t)s.kokudaka + 15 * ((int64_t)s.joukamachi + s.kouzan));
}

// The kind of the clan's relation toward the Honganji into *kind; 0 for no clan.
int Clan_KindToward101(int clan, uint8_t* kind)
{
    // *kind is written only for a valid clan, so callers must test the return before reading it.
    const int c = Clan_Index(clan);
    if (c >= CLAN_COUNT) return 0;
    *kind = g_Daimyouke[c].gaikou[CLAN_HONGANJI].kind;
    return 1;
}

int Siro_NextTo101(int16_t castle)
{
    // The road list ends at the first -1 neighbour; invalid entries before it are skipped.
    for (const SiroLink& l : g_Siro[castle].michi) {
        if (l.neighbour == -1) break;
        if (!Siro_IsValid(l.neighbour)) continue;
        if (Clan_Index(g_Siro[l.neighbour].ownerClan) == CLAN_HONGANJI) return 1;
    }
    return 0;
}
}  // namespace

int WarPlan_Objective_Valid(uint8_t clan, int16_t castle)
{
    // Valid when the castle has no valid lord, or its lord's clan is outside the table, or the
    // relation toward that clan is KANKEI_NASHI, KOUSEN or SHUKUTEKI. A castle of the clan's own
    // is never valid.
    if (!Siro_IsValid(castle) || clan >= CLAN_COUNT) return 0;
    const int16_t lord = g_Siro[castle].lord;
    if (!Busho_IsValid(lord)) return 1;
    const int lordClan = Clan_Index(g_Busho[lord].clan);
    if (lordClan == clan) return 0;
    if (lordClan >= CLAN_COUNT) return 1;
    const GaikouEntry& e = g_Daimyouke[clan].gaikou[lordClan];
    // Any nonzero turns count rules the target out, whatever the kind.
    if (e.turns != 0) return 0;
    return e.kind == KANKEI_NASHI || e.kind == KANKEI_KOUSEN || e.kind == KANKEI_SHUKUTEKI;
}

void WarPlan_Objectives_Prune()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        Daimyouke& d = g_Daimyouke[c];
        for (int i = 0; i < 7; ++i) {
            const int16_t castle = d.mokuhyouJou[i];
            // Empty (-1) and reserved (999) slots are left as they are.
            if (castle == -1 || castle == OBJECTIVE_RESERVED) continue;
            if (WarPlan_Objective_Valid((uint8_t)c, castle)) continue;
            // The matching shuuketsuJou slot is cleared with the objective.
            d.mokuhyouJou[i] = -1;
            d.shuuketsuJou[i] = -1;
        }
    }
}

void Siro_Level_Grow(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    // Example with levelMax 60: level 20 becomes 21, level 40 becomes 40 or 41, and a level above
    // 60 drops to 60.
    if (s.level < s.levelMax / 2) {
        ++s.level;
    } else if (s.level < s.levelMax) {
        s.level = (uint8_t)(s.level + Random_Next() % 2);
    } else {
        s.level = s.levelMax;
    }
}

int16_t Ikki_Target_Pick(uint8_t kuni)
{
    int16_t first = 0, end = 0;
    // Candidates are the castles in the province's range that stand next to a castle owned by the
    // Honganji.
    Kuni_SiroRange_Get(kuni, &first, &end);
    static int16_t near[SIRO_COUNT];
    int n = 0;
    for (int16_t c = first; c < end && c < SIRO_COUNT; ++c) {
        if (c >= 0 && Siro_NextTo101(c)) near[n++] = c;
    }
    if (n == 0) return -1;

    static int16_t pick[SIRO_COUNT];
    int m = 0;
    uint8_t kind = 0;
    // Preference: owners at war (KOUSEN or SHUKUTEKI) with the Honganji. Failing that, half the
    // time there is no target; otherwise owners with KANKEI_NASHI toward it, then castles of a
    // GROUPKIND_GOUZOKU group. The pick among the chosen set is uniform.
    for (int i = 0; i < n; ++i) {
        if (Clan_KindToward101(g_Siro[near[i]].ownerClan, &kind) &&
            (kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI)) {
            pick[m++] = near[i];
        }
    }
    if (m == 0) {
        if (Random_Next() % 100 < 50) return -1;
        for (int i = 0; i < n; ++i) {
            if (Clan_KindToward101(g_Siro[near[i]].ownerClan, &kind) && kind == KANKEI_NASHI) {
                pick[m++] = near[i];
            }
        }
    }
    if (m == 0) {
        for (int i = 0; i < n; ++i) {
            const int16_t group = g_Siro[near[i]].ownerGroup;
            if (Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_GOUZOKU) {
                pick[m++] = near[i];
            }
        }
    }
    if (m == 0) return -1;
    return pick[Random_Next() % m];
}

int16_t Ikki_Source_Pick(int16_t target)
{
    if (!Siro_IsValid(target)) return -1;
    int16_t best = -1;
    int bestWorth = 0;
    // The source is the target's Honganji-owned neighbour with the highest worth, the lower castle
    // number on a tie; -1 when there is none.
    for (const SiroLink& l : g_Siro[target].michi) {
        if (l.neighbour == -1) break;
        if (!Siro_IsValid(l.neighbour)) continue;
        const Siro& s = g_Siro[l.neighbour];
        if (Clan_Index(s.ownerClan) != CLAN_HONGANJI) continue;
        const int w = Siro_Worth_Get(s);
        if (best == -1 || w > bestWorth || (w == bestWorth && l.neighbour < best)) {
            best = l.neighbour;
            bestWorth = w;
        }
    }
    return best;
}

// The attacks of the special generals of kinds above 3 on the castles next to the Honganji's.
static void Ikki_Attacks_Record(const int16_t* list, int count)
{
    // battlePassA counts the entries written in this call and indexes the next one.
    g_AppState.battlePassA = 0;
    static int16_t ready[BUSHO_COUNT];
    static uint8_t readyKuni[BUSHO_COUNT];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Busho& g = g_Busho[list[i]];
        // Only unassigned generals with special above 3, standing in a valid castle of a valid
        // province, take part.
        if (g.special <= 3 || g.assigned != 0) continue;
        const int16_t castle = Busho_Castle_Get(list[i]);
        if (!Siro_IsValid(castle) || !Kuni_IsValid(g_Siro[castle].kuni)) continue;
        ready[n] = list[i];
        readyKuni[n] = g_Siro[castle].kuni;
        ++n;
    }

    for (int k = 0; k < KUNI_COUNT; ++k) {
        int16_t chosen[BUSHO_COUNT];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            if (readyKuni[i] == k) chosen[m++] = ready[i];
        }
        if (m == 0) continue;
        const int16_t target = Ikki_Target_Pick((uint8_t)k);
        if (target == -1) continue;
        const int16_t source = Ikki_Source_Pick(target);
        if (source == -1) continue;
        // Once the table is full, no later province gets an entry.
        if (g_AppState.battlePassA < 0 || g_AppState.battlePassA >= KASSENENTRY_COUNT) return;

        // Ikki_Busho_Pick: the most soldiers first, equal soldiers by general number.
        std::stable_sort(chosen, chosen + m, [](int16_t a, int16_t b) {
            return g_Busho[a].heishi > g_Busho[b].heishi;
        });
        // At most 12 generals, those with the most soldiers, go on each attack.
        if (m > 12) m = 12;

        Shutsujin& e = g_KassenEntryTable[g_AppState.battlePassA].attacker;
        e.state = 1;
        const int owner = Clan_Index(g_Siro[target].ownerClan);
        // playerDefends is 1 when the target's owner is the player's clan.
        e.playerDefends = (uint8_t)(owner != CLAN_NONE && owner == g_AppState.playerClan);
        e.targetCastle = target;
        e.originCastle = source;
        e.count = (uint8_t)m;
        for (int i = 0; i < 12; ++i) e.generals[i] = i < m ? chosen[i] : (int16_t)-1;
        // Levy plan slots 1..5 of each chosen general are emptied; slot 0 is left as it is.
        for (int i = 0; i < m; ++i) {
            for (int slot = 1; slot <= 5; ++slot) {
                g_Busho[chosen[i]].planLevy[slot].siro = -1;
                g_Busho[chosen[i]].planLevy[slot].heishi = 0;
            }
        }
        ++g_AppState.battlePassA;
    }
}

void Rounin_Siro_Grow()
{
    static int16_t generals[BUSHO_COUNT];
    int ng = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        // Listed generals: special set, yorioya -1, not dead, appeared, not unplaced, ryouyou 0.
        if (g.special == -1 || g.yorioya != -1 || g.dead != 0 || g.appeared != 1 ||
            g.unplaced != 0 || g.ryouyou != 0) {
            continue;
        }
        generals[ng++] = (int16_t)b;
    }

    static uint8_t listed[BUSHO_COUNT];
    std::fill(listed, listed + BUSHO_COUNT, 0);
    for (int i = 0; i < ng; ++i) listed[generals[i]] = 1;

    for (int c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        // Only castles with a listed lord and not besieged (kakomi 0) grow; a levelMax of 100 or
        // more stops level growth.
        if (!Busho_IsValid(s.lord) || !listed[s.lord] || s.kakomi != 0) continue;
        if (s.levelMax < 100) Siro_Level_Grow((int16_t)c);
    }
    for (int c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        if (!Busho_IsValid(s.lord) || !listed[s.lord] || s.kakomi != 0) continue;
        // Food grows only below 100000: +200 while below level × 100, else +100. Example: level 30
        // and hyourou 2500 give 2700.
        if (s.hyourou < 100000) s.hyourou += s.hyourou < (int32_t)s.level * 100 ? 200 : 100;
    }

    for (int i = 0; i < ng; ++i) {
        Busho& g = g_Busho[generals[i]];
        // Soldiers grow +100 below heishiMax, else +50, capped at 3000; above 3000 nothing
        // changes.
        if (g.heishi > 3000) continue;
        g.heishi = (uint16_t)(g.heishi + (g.heishi < g.heishiMax ? 100 : 50));
        if (g.heishi > 3000) g.heishi = 3000;
    }

    // Guns of the uprising leaders (kinds below 4). A gun-making level below 10 makes the
    // guns fall; they stop at none.
    const int p = Teppou_YearTerm();
    for (int i = 0; i < ng; ++i) {
        Busho& g = g_Busho[generals[i]];
        if (g.special > 3) continue;
        const int16_t castle = Busho_TeppouCastle_Get(g);
        if (castle == -1) continue;
        // q = 知謀 level / 8 + 10 caps a leader's guns, and guns above q are cut even when p is 0.
        // Example: in 1550 p is 5; 知謀 level 40 gives q 15; 4 guns with teppouSeisan 20 give t =
        // 10, so 9 guns.
        const int q = Busho_AbilityLv_Get(AbilityLvKind::Chibo, generals[i]) / 8 + 10;
        int guns = g.teppou;
        if (guns > q) {
            guns = q;
        } else if (p != 0) {
            int t = g_Siro[castle].teppouSeisan - 10;
            if (t > q) t = q;
            guns += t / 2;
            guns = std::clamp(guns, 0, 9999);
            if (guns > g.heishi) guns = g.heishi;
            if (guns > q) guns = q;
        }
        g.teppou = (uint16_t)std::clamp(guns, 0, 9999);
    }
    for (int i = 0; i < ng; ++i) {
        Busho& g = g_Busho[generals[i]];
        if (g.special <= 3) continue;
        if (Busho_TeppouCastle_Get(g) == -1 || p == 0) continue;
        // Generals with special above 3 gain one gun per call once p is nonzero.
        if (g.teppou < 9999) ++g.teppou;
    }

    // The same list feeds the attack entries.
    Ikki_Attacks_Record(generals, ng);
}

// The group's gun purchase: each of its gun-making castles equips one of its generals, the
// best first (higher 武勇 and 知謀 levels, then more soldiers, then the higher number).
static void Dokuritsu_Teppou_Buy(int16_t group)
{
    static int16_t castles[SIRO_COUNT];
    int nc = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        // Gun-making castles are the group's castles with teppouSeisan above 10. Each pairs with
        // one member, so the smaller count decides how many generals buy.
        if (g_Siro[c].ownerGroup == group && g_Siro[c].teppouSeisan > 10) castles[nc++] = (int16_t)c;
    }
    static int16_t members[BUSHO_COUNT];
    int nb = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (g_Busho[b].group == group && Busho_InPlay(g_Busho[b])) members[nb++] = (int16_t)b;
    }
    const int p = ((int)g_SysData.year - 1540) / 2;
    // Years up to 1538 give p below 0 and buy nothing; 1539..1541 give p 0, which makes every
    // purchase 0 below.
    if (p < 0) return;
    std::sort(members, members + nb, [](int16_t a, int16_t b) {
        const int ka = Busho_AbilityLv_Get(AbilityLvKind::Buyu, a) +
                       Busho_AbilityLv_Get(AbilityLvKind::Chibo, a);
        const int kb = Busho_AbilityLv_Get(AbilityLvKind::Buyu, b) +
                       Busho_AbilityLv_Get(AbilityLvKind::Chibo, b);
        if (ka != kb) return ka > kb;
        if (g_Busho[a].heishi != g_Busho[b].heishi) return g_Busho[a].heishi > g_Busho[b].heishi;
        return a > b;
    });
    for (int i = 0; i < nc && i < nb; ++i) {
        Busho& g = g_Busho[members[i]];
        const int q = Busho_AbilityLv_Get(AbilityLvKind::Chibo, members[i]) / 8 + 10;
        // Purchase = heishi × min(p, q) / 100. Example: 2000 soldiers with p 5 and q 15 buy 100
        // guns.
        const int guns = (int)((int64_t)g.heishi * std::min(p, q) / 100);
        if (guns <= 0) continue;
        // As with the uprising leaders' guns, no general holds more guns than soldiers.
        g.teppou = (uint16_t)std::min({9999, g.teppou + guns, (int)g.heishi});
        Busho_Seijiryoku_Grow(members[i]);
        Busho_Keiken_Grow(members[i]);
        // Each purchase also raises the paired castle's chian by 1, up to 200.
        Sat_U8_AddCap(g_Siro[castles[i]].chian, 1, 200);
    }
}

void Dokuritsu_Siro_Grow()
{
    g_AppState.battlePassB = 0;
    for (int gr = 0; gr < GROUP_COUNT; ++gr) {
        const BushoGroup& group = g_BushoGroup[gr];
        // Only groups with no master clan and of kind GROUPKIND_GOUZOKU or GROUPKIND_TOZAMA grow.
        if (!Clan_IsNone(group.masterClan)) continue;
        if (group.kind != GROUPKIND_GOUZOKU && group.kind != GROUPKIND_TOZAMA) continue;
        for (int c = 0; c < SIRO_COUNT; ++c) {
            Siro& s = g_Siro[c];
            if (s.ownerGroup != gr || s.kakomi != 0) continue;
            Siro_Level_Grow((int16_t)c);
            // Food grows +200 while below levelMax × 100, not level × 100 as in Rounin_Siro_Grow,
            // else +100, saturating at INT32_MAX.
            Sat_S32_AddCap(s.hyourou, s.hyourou < (int32_t)s.levelMax * 100 ? 200 : 100, INT32_MAX);
        }
    }
    // Guns are bought only once teppouDenrai is 1.
    if (g_SysData.teppouDenrai != 1) return;
    for (int gr = 0; gr < GROUP_COUNT; ++gr) {
        const BushoGroup& group = g_BushoGroup[gr];
        if (!Clan_IsNone(group.masterClan)) continue;
        if (group.kind != GROUPKIND_GOUZOKU && group.kind != GROUPKIND_TOZAMA) continue;
        Dokuritsu_Teppou_Buy((int16_t)gr);
    }
}
