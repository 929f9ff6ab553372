// The castles' economy of the update phase.
//
// Products of two integers are formed in 64 bits (a large maximum read from a scenario or
// save file must not wrap), divisions after them are real and truncated once at the end.
#include "turn/castle_economy.h"

#include <cstdint>
#include <initializer_list>

#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/busho_status.h"

namespace {

// Upper bounds for stored values. Results are worked out in 64 bits or double, then clamped to
// these bounds before storing.
constexpr int32_t NOUHEI_YIELD_CAP = 1000000;
constexpr int32_t HATAMOTO_BASE_CAP = 1000000;
constexpr int32_t LEVY_CAP = 60000;
constexpr int32_t HYOUROU_CAP = 999999;
constexpr int16_t TEPPOU_CAP = 999;

// Compares in double before casting, so a result beyond the int32 range is clamped and never
// reaches an out-of-range cast. Values inside the range are truncated toward zero.
int32_t Clamp32(double v, int64_t low, int64_t high)
{
    if (v <= static_cast<double>(low)) return static_cast<int32_t>(low);
    if (v >= static_cast<double>(high)) return static_cast<int32_t>(high);
    return static_cast<int32_t>(v);  // toward zero
}

// The integer counterpart of Clamp32, used where the product was formed in int64.
int32_t Clamp64(int64_t v, int64_t low, int64_t high)
{
    if (v < low) return static_cast<int32_t>(low);
    if (v > high) return static_cast<int32_t>(high);
    return static_cast<int32_t>(v);
}

// Troop quality of the castle's province; 0 for a province out of range.
uint8_t KuniHeishitsu(const Siro& s)
{
    return Kuni_IsValid(s.kuni) ? g_Kuni[s.kuni].heishitsu : 0;
}

// ---- 1. yield
void Yield_Grow(Siro& s)
{
    const int32_t K = s.kokudaka;
    const int32_t X = s.kokudakaMax;
    // The draw comes before the early return, so a castle already at its maximum still uses one
    // number from the generator.
    const int a = Rand_Mod(101);
    if (K == X) return;
    // The step halves once the yield passes half its maximum. With X = 10000, a yield of 4000
    // gives D = 100, and a yield of 6000 gives D = 50.
    const int64_t D = (2LL * K > X) ? X / 200 : X / 100;
    const uint8_t chihou = Kuni_IsValid(s.kuni) ? g_Kuni[s.kuni].chihou : 0;
    // Castles in region 0 divide by 100; all other regions divide by 200, which halves their
    // growth.
    const double q = (chihou == 0) ? 100.0 : 200.0;
    // Example: D = 100, chian = 100 and a = 50 in region 0 give 100·500/500·100/100, so g = 100.
    const double g = static_cast<double>(D * (s.chian + 400)) / 500.0 * (a + 50) / q;
    // Clamping to X caps the grown yield at the maximum; only the upper bound matters here.
    int32_t k2 = Clamp32(static_cast<double>(K) + g, INT32_MIN, X);
    s.kokudaka = k2;
    // Only castles with munebetsu 0 take this second draw, which adds up to 0.1% of the maximum.
    // With X = 10000 and b = 100, the yield rises by 10. The draw count therefore depends on
    // munebetsu.
    if (s.munebetsu == 0) {
        const int b = Rand_Mod(101);
        k2 = Clamp64(static_cast<int64_t>(k2) + static_cast<int64_t>(X) * b / 100000, INT32_MIN, X);
        s.kokudaka = k2;
    }
}

// ---- 2. town
void Town_Grow(Siro& s, uint8_t turn)
{
    const int32_t T = s.joukamachi;
    const int32_t M = s.joukamachiMax;
    // As with the yield, the draw is taken even when the town is already at its maximum.
    const int a = Rand_Mod(101);
    if (T == M) return;
    const int64_t D = (2 * T > M) ? M / 200 : M / 100;
    // In turn 0 the grown town gets one extra point on top of the growth.
    const int e = (turn == 0) ? 1 : 0;
    // Example: M = 400 with T at or below half gives D = 4. With chian = 100 and a = 50, the town
    // grows by 4·500/500·100/100, which is 4.
    const double grown = T + static_cast<double>(D * (s.chian + 400)) / 500.0 * (a + 50) / 100.0 + e;
    int32_t t2 = Clamp32(grown, 0, M);
    s.joukamachi = static_cast<uint16_t>(t2);
    if (s.munebetsu == 0) {
        // A town whose maximum is below 1000 gains the extra point with chance M/1000. For
        // example, M = 300 gains it 30% of the time. A maximum of 1000 or more always gains it,
        // still capped at M.
        const int b = Rand_Mod(1000);
        if (M >= 1000 || b < M) t2 += 1;
        if (t2 > M) t2 = M;
        s.joukamachi = static_cast<uint16_t>(t2);
    }
}

// ---- 3, 4. farmer-soldier yield and bannermen base
void Shares_Recompute(Siro& s)
{
    // A separation above 100 or a negative yield would give a negative share; the share lies
    // in 0..yield.
    const int64_t share = static_cast<int64_t>(s.kokudaka) * (100 - s.heinouBunri) / 100;
    s.nouheiYield = Clamp64(share, 0, NOUHEI_YIELD_CAP);
    // A negative mine counts as none, as in every other castle value.
    const int64_t mine = s.kouzan > 0 ? s.kouzan : 0;
    // Continuing the example: a town of 200 and no mine give 10000 − 7000 + 15·200, which is 6000.
    const int64_t base = static_cast<int64_t>(s.kokudaka) - s.nouheiYield + 15 * (s.joukamachi + mine);
    s.hatamotoBase = Clamp64(base, 0, HATAMOTO_BASE_CAP);
}

// ---- 5. drift
void Drift_Grow(Siro& s)
{
    // drift100 counts up to 100 and stays there once reached.
    if (s.drift100 >= 100) return;
    // The gain is half the remaining gap plus 8 to 12, depending on order (chian 0..200). Example:
    // drift 40 at chian 100 gains 30 + 10, reaching 80.
    int32_t inc = (100 - s.drift100) / 2 + (s.chian + 400) * 10 / 500;
    if (inc > 100) inc = 100;
    int32_t v = s.drift100 + inc;
    s.drift100 = static_cast<uint8_t>(v > 100 ? 100 : v);
}

// ---- 6. levy capacity
void LevyMax_Recompute(Siro& s, uint8_t turn)
{
    const int64_t P = s.nouheiYield;
    const int64_t B = s.levyRate;
    // In turn 4, a harvest rate above 80 gives the full capacity P·B/10000 and unfreezes it. A
    // rate of 80 or less scales the capacity by the rate and freezes it until the next turn 4.
    // Example: P = 7000, B = 500 and shuukaku 60 give 350·0.6, which is 210.
    if (turn == 4) {
        if (s.shuukaku > 80) {
            s.levyMax = static_cast<uint16_t>(Clamp64(P * B / 10000, 0, LEVY_CAP));
            s.levyFrozen = 0;
        } else {
            const double v = static_cast<double>(P) * (static_cast<double>(B) / 10000.0) *
                             (static_cast<double>(s.shuukaku) / 100.0);
            s.levyMax = static_cast<uint16_t>(Clamp32(v, 0, LEVY_CAP));
            s.levyFrozen = 1;
        }
    } else if (s.levyFrozen != 1) {
        s.levyMax = static_cast<uint16_t>(Clamp64(P * B / 10000, 0, LEVY_CAP));
    }
}

// ---- 7. levy base and quality
void Levy_Grow(Siro& s)
{
    const int32_t Q = s.nouhei;
    const int32_t M = s.levyMax;
    const int a = Rand_Mod(101);
    // The increment is 10 to 20% of the capacity, scaled by order. Example: M = 350, a = 0 and
    // chian 100 give 100·350/1000·500/500, which is 35.
    int32_t i = Clamp32(static_cast<double>(static_cast<int64_t>(a + 100) * M) / 1000.0 *
                            (s.chian + 400) / 500.0,
                        INT32_MIN, INT32_MAX);
    // Growth stops at the capacity. A base already above the capacity gets a negative increment
    // and shrinks to it.
    if (Q + i > M) i = M - Q;
    const int32_t total = Q + i;
    s.nouhei = static_cast<uint16_t>(total > LEVY_CAP ? LEVY_CAP : total);
    // An empty levy has no quality to weigh, so the quality is reset to 0.
    if (total == 0) {
        s.levyQuality = 0;
        return;
    }
    // When the base shrinks to its capacity the weighted mean can leave 0..255; it is held
    // inside the byte rather than wrapping.
    const int64_t mean =
        (static_cast<int64_t>(Q) * s.levyQuality + static_cast<int64_t>(KuniHeishitsu(s)) * i) / total;
    s.levyQuality = static_cast<uint8_t>(Clamp64(mean, 0, 255));
}

// ---- 8, 10. safety
// 1 when the neighbour is hostile to the castle (owner clan or gentry group side).
int Neighbour_Hostile(const Siro& s, const Siro& n)
{
    // Four cases by owner kind. Clan against clan uses the diplomacy kind. Clan against group uses
    // the group's clan slots. A group castle against a clan uses its own group's clan slots. Group
    // against group uses the group-to-group slots.
    const int owner = Clan_Index(s.ownerClan);
    const int nOwner = Clan_Index(n.ownerClan);
    if (owner != CLAN_NONE) {
        if (nOwner != CLAN_NONE) {
            // A neighbour of the same clan, or a clan index outside the clan table, is never
            // hostile.
            if (nOwner == owner || nOwner >= CLAN_COUNT || owner >= CLAN_COUNT) return 0;
            const uint8_t kind = g_Daimyouke[owner].gaikou[nOwner].kind;
            return kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI;
        }
        if (!Group_IsValid(n.ownerGroup)) return 0;
        const GroupClanSlot* slots = g_BushoGroup[n.ownerGroup].kankei;
        const uint8_t k = BushoGroup_ClanRelation_Find(slots, static_cast<uint8_t>(owner));
        // A result of 8 or more means the group has no slot for this clan, which is treated as not
        // hostile.
        if (k >= 8) return 0;
        return slots[k].state == GROUPSTATE_WAR || slots[k].state == GROUPSTATE_ENEMY;
    }
    // This is reached only for castles without an owner clan. Siro_Safety_Class has already
    // returned SKIPPED for those whose group is not valid.
    const BushoGroup& holder = g_BushoGroup[s.ownerGroup];  // checked by the caller
    if (nOwner != CLAN_NONE) {
        const uint8_t k = BushoGroup_ClanRelation_Find(holder.kankei, static_cast<uint8_t>(nOwner));
        if (k >= 8) return 0;
        return holder.kankei[k].state == GROUPSTATE_WAR || holder.kankei[k].state == GROUPSTATE_ENEMY;
    }
    if (!Group_IsValid(n.ownerGroup) || n.ownerGroup == s.ownerGroup) return 0;
    const int16_t k = BushoGroup_GroupRelation_Find(holder.groupKankei, n.ownerGroup);
    // An index outside the 16 group slots is treated as not hostile.
    if (k < 0 || k >= 16) return 0;
    const uint8_t st = holder.groupKankei[k].state;
    return st == 1 || st == 2;
}

// Safety gain by class: safe 3, border 2, border with a hostile neighbour 1, skipped 0.
int Safety_Gain(uint8_t safety)
{
    switch (safety) {
    case SIRO_SAFETY_SAFE: return 3;
    case SIRO_SAFETY_BORDER: return 2;
    case SIRO_SAFETY_BORDER_HOSTILE: return 1;
    default: return 0;
    }
}

// ---- 11. guns
void Region_Guns_Open(uint8_t regionB)
{
    // Both bounds start at 0, so a range lookup that writes nothing leaves an empty range and
    // opens no castle.
    int16_t first = 0;
    int16_t end = 0;
    Chihou_SiroRange_Get(regionB, CHIHOU_SCHEME_B, &first, &end);
    // The range is half-open and clipped to the castle table. A rate of -1 marks a castle without
    // gun making; setting it to 0 opens it.
    for (int16_t c = first; c < end && c < SIRO_COUNT; ++c) {
        if (c >= 0 && g_Siro[c].teppouSeisan == -1) g_Siro[c].teppouSeisan = 0;
    }
}

void Guns_Calendar(uint16_t year)
{
    // ChihouB regions: 0 奥羽, 1 関東, 2 東海, 3 甲信, 4 北陸, 5 近畿, 6 山陰, 7 山陽, 8 四国.
    switch (year) {
    case 1550: Region_Guns_Open(5); break;
    case 1555: for (uint8_t r : {6, 7, 8, 2}) Region_Guns_Open(r); break;
    case 1560: for (uint8_t r : {3, 1, 4}) Region_Guns_Open(r); break;
    case 1565: Region_Guns_Open(0); break;
    default: break;
    }
    struct Grant {
        uint16_t year;
        int16_t castle;
        int16_t amount;
    };
    // Fixed grants add to named castles' rates in their year, saturating at INT16_MAX. They run
    // only when the caller passes the year, which happens in turn 0.
    static constexpr Grant grants[] = {{1564, 354, 30}, {1567, 339, 50}, {1570, 286, 50}};
    for (const Grant& g : grants) {
        if (g.year != year) continue;
        int16_t v = g_Siro[g.castle].teppouSeisan;
        Sat_S16_AddCap(v, g.amount, INT16_MAX);
        g_Siro[g.castle].teppouSeisan = v;
    }
}

void Guns_Spread()
{
    // (1) over the roads
    for (Siro& s : g_Siro) {
        // Only castles with a rate above 0 spread. Castles opened at 0 earlier in this pass
        // therefore spread no further this turn.
        if (s.teppouSeisan <= 0) continue;
        for (const SiroLink& link : s.michi) {
            // The road list ends at the first -1.
            if (link.neighbour == -1) break;
            if (!Siro_IsValid(link.neighbour)) continue;
            Siro& n = g_Siro[link.neighbour];
            // The chance is the source's rate in percent; a rate of 30 opens a closed neighbour
            // 30% of the time. The draw is taken only for closed neighbours.
            if (n.teppouSeisan == -1 && Rand_Mod(100) < s.teppouSeisan) n.teppouSeisan = 0;
        }
    }
    // (2) to the ports of the same sea area
    for (Siro& s : g_Siro) {
        if (s.teppouSeisan <= 0 || s.minato <= 0) continue;
        for (Siro& o : g_Siro) {
            if (&o == &s || o.suiiki != s.suiiki || o.minato <= 0 || o.teppouSeisan != -1) continue;
            // The chance is the rate plus both ports out of 1000. Example: rate 30 and ports of 5
            // and 5 give 40 in 1000.
            if (Rand_Mod(1000) < s.teppouSeisan + s.minato + o.minato) o.teppouSeisan = 0;
        }
    }
    // (3) to the ports of the neighbouring sea areas
    for (Siro& s : g_Siro) {
        // The sea-area index is range-checked before it indexes g_Suiiki.
        if (s.teppouSeisan <= 0 || s.minato <= 0 || s.suiiki >= SUIIKI_COUNT) continue;
        for (uint8_t area : g_Suiiki[s.suiiki].rinkai) {
            if (area >= SUIIKI_COUNT) continue;
            for (Siro& o : g_Siro) {
                if (o.suiiki != area || o.minato <= 0 || o.teppouSeisan != -1) continue;
                // The same sum is used, but out of 2000, so a port in a neighbouring area opens
                // half as often.
                if (Rand_Mod(2000) < s.teppouSeisan + s.minato + o.minato) o.teppouSeisan = 0;
            }
        }
    }
}

void Guns_Grow(Siro& s)
{
    if (s.teppouSeisan == -1) return;
    // The result is discarded, but the draw still advances the generator for every castle with gun
    // making.
    Rand_Mod(5000);  // drawn and not used
    const int a = Rand_Mod(10);
    // The rate grows by 1..10 only while it stays at or below the town divided by 20, and never
    // above 999. For example, a town of 400 lets the rate grow until it passes 20.
    if (s.joukamachi / 20.0 >= s.teppouSeisan) {
        int16_t v = s.teppouSeisan;
        Sat_S16_AddCap(v, a + 1, TEPPOU_CAP);
        s.teppouSeisan = v;
    }
}

// ---- 12. harvest
void Harvest_Store(Siro& s)
{
    // A castle under siege (kakomiClan set) stores no provisions.
    if (!Clan_IsNone(s.kakomiClan)) return;
    const int64_t K = s.kokudaka;
    const int32_t L = s.level;
    // Honganji castles whose lord is not of the tozama class divide by 500, which doubles the
    // harvest added.
    const double d =
        (Clan_Index(s.ownerClan) == CLAN_HONGANJI && static_cast<uint8_t>(s.lordClass) != LORDCLASS_TOZAMA)
            ? 500.0
            : 1000.0;
    // Half the old stock is kept and the harvest is added. Example: stock 1000, yield 10000,
    // shuukaku 80 and d 1000 give 500 + 800, which is 1300.
    double p = s.hyourou / 2.0 + static_cast<double>(K * s.shuukaku) / d;
    int64_t p2 = static_cast<int64_t>(p);
    // A level-0 castle, or more than 8000 per level, is set to level·8000, so level 0 stores
    // nothing. Otherwise the stock is capped at half the yield. The level cap wins even when it
    // exceeds half the yield.
    if (L == 0 || p2 / L > 8000) {
        p2 = static_cast<int64_t>(L) * 8000;
    } else if (p2 > K / 2) {
        p2 = K / 2;
    }
    s.hyourou = Clamp64(p2, 0, HYOUROU_CAP);
}

}  // namespace

void Siro_Kokudaka_Grow(int16_t castle)
{
    // Each single-castle wrapper ignores a castle number out of range and runs the same pass as
    // the whole step, drawing the same numbers.
    if (Siro_IsValid(castle)) Yield_Grow(g_Siro[castle]);
}

void Siro_Joukamachi_Grow(int16_t castle, uint8_t turn)
{
    if (Siro_IsValid(castle)) Town_Grow(g_Siro[castle], turn);
}

void Siro_Shares_Recompute(int16_t castle)
{
    if (Siro_IsValid(castle)) Shares_Recompute(g_Siro[castle]);
}

void Siro_LevyMax_Recompute(int16_t castle, uint8_t turn)
{
    if (Siro_IsValid(castle)) LevyMax_Recompute(g_Siro[castle], turn);
}

void Siro_Nouhei_Grow(int16_t castle)
{
    if (Siro_IsValid(castle)) Levy_Grow(g_Siro[castle]);
}

void Siro_Teppou_Grow(int16_t castle)
{
    if (Siro_IsValid(castle)) Guns_Grow(g_Siro[castle]);
}

void Siro_Harvest_Store(int16_t castle)
{
    if (Siro_IsValid(castle)) Harvest_Store(g_Siro[castle]);
}

uint8_t Siro_Safety_Class(int16_t castle)
{
    if (!Siro_IsValid(castle)) return SIRO_SAFETY_SKIPPED;
    const Siro& s = g_Siro[castle];
    const int owner = Clan_Index(s.ownerClan);
    // A castle without an owner clan is classed only when a valid gentry (GOUZOKU) group holds it.
    if (owner == CLAN_NONE) {
        if (!Group_IsValid(s.ownerGroup) || g_BushoGroup[s.ownerGroup].kind != GROUPKIND_GOUZOKU) {
            return SIRO_SAFETY_SKIPPED;
        }
    }
    int neighbours = 0;
    // For a clan castle, a neighbour with another owner clan or a tozama lord breaks safety. For a
    // group castle, a neighbour held by another group does.
    int safe = 1;
    for (const SiroLink& link : s.michi) {
        if (link.neighbour == -1) break;
        if (!Siro_IsValid(link.neighbour)) continue;
        const Siro& n = g_Siro[link.neighbour];
        ++neighbours;
        if (owner != CLAN_NONE) {
            if (Clan_Index(n.ownerClan) != owner || static_cast<uint8_t>(n.lordClass) == LORDCLASS_TOZAMA) safe = 0;
        } else if (n.ownerGroup != s.ownerGroup) {
            safe = 0;
        }
    }
    // A castle with no valid neighbour is never SAFE. It then finds no hostile neighbour either,
    // so it is classed BORDER.
    if (neighbours > 0 && safe) return SIRO_SAFETY_SAFE;
    for (const SiroLink& link : s.michi) {
        if (link.neighbour == -1) break;
        if (!Siro_IsValid(link.neighbour)) continue;
        if (Neighbour_Hostile(s, g_Siro[link.neighbour])) return SIRO_SAFETY_BORDER_HOSTILE;
    }
    return SIRO_SAFETY_BORDER;
}

void Koushin_SiroEconomy_Run()
{
    const uint8_t turn = g_SysData.turn;
    // Each pass covers every castle before the next pass starts. Later passes therefore read the
    // values earlier passes wrote: the shares use the new yield and town, and the levy uses the
    // new capacity. Draws happen in castle order within each pass.
    for (Siro& s : g_Siro) Yield_Grow(s);
    for (Siro& s : g_Siro) Town_Grow(s, turn);
    for (Siro& s : g_Siro) Shares_Recompute(s);
    for (Siro& s : g_Siro) Drift_Grow(s);
    for (Siro& s : g_Siro) LevyMax_Recompute(s, turn);
    for (Siro& s : g_Siro) Levy_Grow(s);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        // Support grows by 3, 2 or 1 by safety class, capped at 255.
        const int gain = Safety_Gain(Siro_Safety_Class(c));
        if (gain > 0) Sat_U8_AddCap(g_Siro[c].support, gain, 255);
    }
    for (Siro& s : g_Siro) {
        // The countdown clears a former holder's claim when it reaches 0; a count already at 0 or
        // below is left alone.
        if (s.formerTurns <= 0) continue;
        if (--s.formerTurns == 0) {
            s.formerClan = static_cast<int8_t>(CLAN_NONE);
            s.formerGroup = -1;
        }
    }
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const int gain = Safety_Gain(Siro_Safety_Class(c));
        // Public order grows by the same class gains, but is capped at 200.
        if (gain > 0) Sat_U8_AddCap(g_Siro[c].chian, gain, 200);
    }
    // Gun openings by calendar happen only in turn 0. Spread and growth run every turn, and
    // provisions are stored only in turn 4.
    if (turn == 0) Guns_Calendar(g_SysData.year);
    Guns_Spread();
    for (Siro& s : g_Siro) Guns_Grow(s);
    if (turn == 4) {
        for (Siro& s : g_Siro) Harvest_Store(s);
    }
}
