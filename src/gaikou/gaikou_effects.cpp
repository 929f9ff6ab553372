// The relation effects of the recurring envoy verbs and of the treaties between clans, with
// their judgements, and the computer clans' answers and relation cooling they call.
#include <algorithm>
#include <cstdint>

#include "command/command_work.h"
#include "diag/diag.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/siro_sum.h"

namespace {

// a is the actor, b the chosen clan, e the envoy, and h the head of clan a.
struct Parties {
    uint8_t a;
    uint8_t b;
    int16_t e;
    int16_t h;
};

Parties Parties_Get()
{
    Parties p;
    p.a = Gaikou_Actor();
    p.b = g_CommandWork.clanChoice;
    p.e = Gaikou_Envoy_Get();
    p.h = Gaikou_Head(p.a);
    return p;
}

// Clans outside CLAN_COUNT count as 0.
uint32_t Power(uint8_t clan) { return clan < CLAN_COUNT ? Gaikou_Value(SIROSCOPE_CLAN, clan) : 0; }

// Treaty gain T: E / (30 + 0..30) + 10, held within 1..20.
int32_t Treaty_Gain(int32_t e)
{
    // Example: e = 600 with a roll of 10 gives 600 / 40 + 10 = 25, which is held to 20. e = 0
    // gives 10, and a negative e can fall to the floor of 1.
    const int32_t g = static_cast<int32_t>(static_cast<double>(e) / (30 + Rand_Mod(31))) + 10;
    return std::clamp(g, 1, 20);
}

// A clan counts as at war under either of the two war kinds.
int Is_War(uint8_t kind) { return kind == KIND_KOUSEN || kind == KIND_SHUKUTEKI; }

// The score of a judgement met with its roll: success when the roll is below it.
int Score_Beats(int64_t score, int32_t roll) { return static_cast<int64_t>(roll) < score ? 1 : 0; }

}  // namespace

// ---- the computer clans' answers and the cooling of relations --------------------------
int Ai_Answer_Decide(int16_t terms, uint8_t proposer, uint8_t other)
{
    switch (terms) {
    // Terms 1 is always accepted.
    case 1: return 1;
    case 2: {
        // A proposer with no power is refused, which also keeps the division below from using 0.
        const uint32_t pp = Power(proposer);
        if (pp == 0) return 0;
        const uint32_t product = Power(other) * 100u;  // taken as unsigned 32-bit
        // Up to about 4.3 thousand million: held in 64 bits, never cut to a 32-bit figure.
        const int64_t threshold = static_cast<int64_t>(static_cast<double>(product) / pp - 100.0);
        return Rand_Mod(100) < threshold ? 1 : 0;
    }
    // Terms 3 is refused on 5 of the 100 rolls. Any other terms value is refused.
    case 3: return Rand_Mod(100) < 5 ? 0 : 1;
    default: return 0;
    }
}

int Ai_Marriage_Accept(uint8_t asker, uint8_t asked)
{
    // The entry is read from the asker's side.
    const GaikouEntry& e = Gaikou_Entry(asker, asked);
    // CLAN_HONGANJI accepts only when the entry is a military alliance.
    if (asked == CLAN_HONGANJI) return e.kind == KIND_GUNJI ? 1 : 0;
    // This test uses the numeric order of the kind values from KIND_FUSEN to KIND_SHUSUJI.
    if (e.kind >= KIND_FUSEN && e.kind <= KIND_SHUSUJI) return 1;
    if (e.kind != KIND_NASHI) return 0;
    // With no tie, kankei minus onnen must be above 50; for example, 120 − 60 = 60 passes. The
    // asked clan must also have less than twice the asker's power, and the asker must have some
    // power.
    if (static_cast<int32_t>(e.kankei) - e.onnen <= 50) return 0;
    const uint64_t pa = Power(asker);
    const uint64_t pb = Power(asked);
    return (pb < 2 * pa && pa > 0) ? 1 : 0;
}

namespace {
void Cool_Pair(uint8_t x, uint8_t y)
{
    // The relation is scaled to 80..99 percent of x's view of it. For example, 200 at 90 percent
    // becomes 180. The result is written to both directions, and onnen rises by 10 on each side.
    const int32_t v = Gaikou_Entry(x, y).kankei * (80 + Rand_Mod(20)) / 100;
    const uint8_t cooled = static_cast<uint8_t>(std::min(v, 250));
    Gaikou_Entry(x, y).kankei = cooled;
    Gaikou_Entry(y, x).kankei = cooled;
    Gaikou_Onnen_AddBoth(x, y, 10);
}
}  // namespace

void Gaikou_Relation_Cool(uint8_t a, uint8_t b) { Cool_Pair(a, b); }

void Gaikou_AllyRelation_Cool(uint8_t a, uint8_t b)
{
    // The list holds a's and b's military allies, then a. A clan allied to both sides is listed
    // twice and cooled twice.
    uint8_t list[CLAN_COUNT + 1];
    List_U8_Fill(list, 255, CLAN_COUNT + 1);
    int n = 0;
    for (uint8_t side : {a, b}) {
        if (side >= CLAN_COUNT) continue;
        for (uint8_t j = 0; j < CLAN_COUNT && n < CLAN_COUNT; ++j) {
            if (j != side && g_Daimyouke[side].gaikou[j].kind == KIND_GUNJI) list[n++] = j;
        }
    }
    // b itself is skipped below, so every listed clan, a included, is cooled with b.
    if (n < CLAN_COUNT + 1) list[n++] = a;
    for (int i = 0; i < n; ++i) {
        if (list[i] != b) Cool_Pair(b, list[i]);
    }
}

// ---- the envoy verbs ----------------------------------------------------------------
void Gaikou_Shisha_Apply(uint8_t mode)
{
    const Parties p = Parties_Get();
    // Mode 0 works on a clan and mode 2 on a group. Other modes do nothing.
    if (mode != 0 && mode != 2) return;
    const int32_t g = Gaikou_Gain(Gaikou_Persuasion_Get(p.a, p.e), 30, 30, 1, 20);
    if (mode == 0) {
        Gaikou_Kankei_AddBoth(p.a, p.b, g);
        Gaikou_Shinkou_AddBoth(p.a, p.b, 1);
        return;
    }
    const int16_t group = Gaikou_TargetGroupRow_Get();
    // A negative row means no group is targeted.
    if (group < 0) return;
    const uint8_t slot = BushoGroup_ClanRelation_Find(g_BushoGroup[group].kankei, p.a);
    // An index of 8 or more means a has no relation slot in the group. The case is traced and
    // nothing changes.
    if (slot >= 8) {
        Debug_Trace("使者 データ調整", group, p.a);
        return;
    }
    Sat_U8_AddCap(g_BushoGroup[group].kankei[slot].kankei, g, 250);
}

void Gaikou_Konin_Apply()
{
    const Parties p = Parties_Get();
    // For a player actor, the computer's answer is decided here. Otherwise the resultWord already
    // set is used, and values other than 0 and 1 change nothing.
    if (Clan_IsPlayer(p.a)) g_CommandWork.resultWord = static_cast<int16_t>(Ai_Marriage_Accept(p.a, p.b));
    if (g_CommandWork.resultWord == 1) {
        const double e = Gaikou_Persuasion_Get(p.a, p.e);
        // Example: persuasion 450 with a divisor of 20 gives 22 + 10 = 32. The gain is capped at
        // 50.
        const int32_t g = std::min(static_cast<int32_t>(e / (15 + Rand_Mod(16))) + 10, 50);
        Gaikou_Kankei_AddBoth(p.a, p.b, g);
        Gaikou_Konin_SetBoth(p.a, p.b, 1);
    } else if (g_CommandWork.resultWord == 0) {
        Gaikou_Relation_Cool(p.a, p.b);
    }
}

void Gaikou_DoumeiKaishou_Apply()
{
    const Parties p = Parties_Get();
    // The repute loss is 0..3, plus 3 for each unit of konin. The relation then drops by 2..20.
    const int32_t loss = Rand_Mod(4) + 3 * Gaikou_Entry(p.a, p.b).konin;
    Gaikou_Repute_Add(p.a, -loss);
    Gaikou_Kankei_AddBoth(p.a, p.b, -(2 + Rand_Mod(19)));
    Gaikou_Konin_SetBoth(p.a, p.b, 0);
    Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
}

int Gaikou_JuuzokuYoukyuu_Judge(int flag)
{
    const Parties p = Parties_Get();
    int32_t p1 = 0;
    const uint8_t m = Gaikou_Meishu(p.b);
    if (m != CLAN_NONE) {
        // entry(x, y).kind is read as y's standing toward x, so this is the standing of b under
        // its own overlord m.
        const uint8_t k = Gaikou_Entry(m, p.b).kind;
        p1 = k == KIND_JUUZOKU ? -20 : k == KIND_SHINJUU ? -30 : k == KIND_SHUSUJI ? -25 : 0;
    }
    // No war enemies gives `none`. Own 石高 above the enemies' total gives 0. Otherwise it gives
    // `heavy`: for b, −10 or +20; for a, +10 or −20.
    auto burden = [](uint8_t clan, int32_t none, int32_t heavy) {
        const uint64_t w = Daimyouke_EnemyKokudaka_Sum(clan);
        const uint64_t k = clan < CLAN_COUNT ? Gaikou_Koku(SIROSCOPE_CLAN, clan) : 0;
        if (w == 0) return none;
        return k > w ? 0 : heavy;
    };
    const int32_t p2 = burden(p.b, -10, 20);
    const int32_t p3 = burden(p.a, 10, -20);
    const GaikouEntry& ab = Gaikou_Entry(p.a, p.b);
    const int64_t x = Gaikou_Persuasion_Get(p.a, p.e) +
                      10LL * (static_cast<int32_t>(ab.kankei) + p1 + p2 + p3 - ab.onnen);
    const uint32_t sb = p.b < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.b) : 0;
    const uint32_t sa = p.a < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.a) : 0;
    // A stock of 0 for b is treated as 1.
    const double y = 500.0 * sa / (sb == 0 ? 1 : sb);
    // Example: persuasion 1500, kankei 100, onnen 20, no modifiers and equal stock give 1500 + 800
    // + 500 − 3000 = −200.
    const int64_t score = static_cast<int64_t>(static_cast<double>(x) + y - 3000.0);
    return Score_Beats(score, Gaikou_Roll(flag, 4999));
}

void Gaikou_JuuzokuYoukyuu_Apply()
{
    const Parties p = Parties_Get();
    if (Clan_IsPlayer(p.a)) g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_JuuzokuYoukyuu_Judge(1));
    if (g_CommandWork.resultWord == 1) {
        Gaikou_Repute_Add(p.a, 1);
        Gaikou_Repute_Add(p.b, -1);
        // The two directions are written separately, because a's and b's standings differ.
        Gaikou_Entry(p.a, p.b).kind = KIND_JUUZOKU;
        Gaikou_Entry(p.b, p.a).kind = KIND_MEISHU;
        Gaikou_Links_Drop(p.b, p.a);
        const int32_t g = std::min(Gaikou_Demand_Get(p.a, p.e) / 10, 250);
        Gaikou_Kankei_AddBoth(p.a, p.b, g);
        Gaikou_Shinkou_AddBoth(p.a, p.b, 1);
    } else if (g_CommandWork.resultWord == 0) {
        Gaikou_Relation_Cool(p.a, p.b);
        Gaikou_Shinkou_AddBoth(p.a, p.b, -1);
    }
}

int Gaikou_HiJuuzoku_Judge(uint8_t target)
{
    const uint8_t a = Gaikou_Actor();
    const uint8_t m = Gaikou_Meishu(a);
    // An actor with no overlord is always free to act, as is one whose overlord is at war with the
    // target.
    if (m == CLAN_NONE) return 1;
    const uint8_t k = Gaikou_Entry(m, target).kind;
    if (Is_War(k)) return 1;
    if (k != KIND_NASHI) return 0;
    // m's 石高 against a figure drawn from the target's 石高: the weaker m, the readier.
    const uint64_t kb = target < CLAN_COUNT ? Gaikou_Koku(SIROSCOPE_CLAN, target) : 0;
    // Example: kb = 100 with a roll of 50 gives 150 × 150 / 100 = 225, so m needs less than 225 石高
    // for a yes.
    const uint64_t figure = (kb + static_cast<uint64_t>(Rand_Mod(101))) * (kb + 50) / 100;
    return Gaikou_Koku(SIROSCOPE_CLAN, m) < figure ? 1 : 0;
}

void Gaikou_HiJuuzoku_Apply()
{
    const Parties p = Parties_Get();
    // The judgement is made here for every actor, player or not.
    g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_HiJuuzoku_Judge(p.b));
    if (g_CommandWork.resultWord != 1) return;
    const uint8_t m = Gaikou_Meishu(p.a);
    if (m == CLAN_NONE) {
        Gaikou_Repute_Add(p.a, -1);
        Gaikou_Repute_Add(p.b, 1);
        Gaikou_Entry(p.a, p.b).kind = KIND_MEISHU;
        Gaikou_Entry(p.b, p.a).kind = KIND_JUUZOKU;
        Gaikou_Links_Drop(p.a, p.b);
        Gaikou_Kankei_AddBoth(p.a, p.b, Gaikou_Demand_Get(p.a, p.e) / 10);
        Gaikou_Shinkou_AddBoth(p.a, p.b, 1);
        return;
    }
    Gaikou_Repute_Add(m, -1);
    Gaikou_Repute_Add(p.b, 1);
    // If a was married into m's clan, a loses a further 1..4 repute. The marriage with m is ended
    // below.
    if (Gaikou_Entry(p.a, m).konin == 1) Gaikou_Repute_Add(p.a, -(1 + Rand_Mod(4)));
    Gaikou_Entry(p.a, p.b).kind = KIND_MEISHU;
    Gaikou_Entry(p.b, p.a).kind = KIND_JUUZOKU;
    Gaikou_Kind_SetBoth(p.a, m, KIND_NASHI);
    Gaikou_Kankei_AddBoth(p.a, p.b, std::min(Gaikou_Demand_Get(p.a, p.e) / 10, 250));
    Gaikou_Kankei_AddBoth(p.a, m, -std::min(Gaikou_Demand_Get(p.a, p.e) / 20, 250));
    Gaikou_Kankei_AddBoth(p.a, m, -(2 + Rand_Mod(19)));
    Gaikou_Shinkou_AddBoth(p.a, p.b, 1);
    Gaikou_Shinkou_AddBoth(p.a, m, -2);
    Gaikou_Shinkou_AddBoth(m, p.b, -2);
    Gaikou_Konin_SetBoth(p.a, m, 0);
}

void Gaikou_JuuzokuKaishou_Apply()
{
    const Parties p = Parties_Get();
    Gaikou_Repute_Add(p.a, -1);
    Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
    Gaikou_Kankei_AddBoth(p.a, p.b, -20);
    Gaikou_Onnen_AddBoth(p.a, p.b, 20);
    // kanjou is cleared on both sides. resultWord is always set to 1, because this act cannot
    // fail.
    Gaikou_Entry(p.a, p.b).kanjou = 0;
    Gaikou_Entry(p.b, p.a).kanjou = 0;
    Gaikou_Konin_SetBoth(p.a, p.b, 0);
    g_CommandWork.resultWord = 1;
}

// ---- treaties -----------------------------------------------------------------------
uint32_t Daimyouke_AllyValue_Sum(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    // The sum is kept in 64 bits and capped at UINT32_MAX on return. A clan outside the range
    // gives 0.
    uint64_t sum = 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j != clan && g_Daimyouke[clan].gaikou[j].kind == KIND_GUNJI) sum += Power(j);
    }
    return static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX));
}

uint32_t Daimyouke_EnemyKokudaka_Sum(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    uint64_t sum = 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j != clan && Is_War(g_Daimyouke[clan].gaikou[j].kind)) sum += Gaikou_Koku(SIROSCOPE_CLAN, j);
    }
    return static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX));
}

int Gaikou_FusenDoumei_Bonus(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT) return 0;
    int32_t best = 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j != a) best = std::max<int32_t>(best, g_Daimyouke[a].gaikou[j].kankei);
    }
    // The bonus is 20 when a's relation with b is at least as high as a's relation with any other
    // clan, ties included.
    return Gaikou_Entry(a, b).kankei >= best ? 20 : 0;
}

int Gaikou_GunjiDoumei_Bonus(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT) return 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        // b already having any military ally costs 10.
        if (j != b && g_Daimyouke[b].gaikou[j].kind == KIND_GUNJI) return -10;
    }
    int32_t best = 0;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        const GaikouEntry& e = g_Daimyouke[a].gaikou[j];
        if (j != a && e.kind == KIND_FUSEN) best = std::max<int32_t>(best, e.kankei);
    }
    // With no pact partners, best stays 0 and the 20 is always given.
    return Gaikou_Entry(a, b).kankei >= best ? 20 : 0;
}

int Gaikou_RyoumenSensou_Modifier(uint8_t a, uint8_t b)
{
    if (a >= CLAN_COUNT || b >= CLAN_COUNT) return 0;
    // lo starts above any 8-bit relation. hi at −1 stays there only when no counted enemy exists.
    int32_t lo = 256, hi = -1;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j == a || j == b) continue;
        // Only b's war enemies that are not a's military allies are counted.
        if (!Is_War(g_Daimyouke[b].gaikou[j].kind) || g_Daimyouke[a].gaikou[j].kind == KIND_GUNJI) continue;
        lo = std::min<int32_t>(lo, g_Daimyouke[b].gaikou[j].kankei);
        hi = std::max<int32_t>(hi, g_Daimyouke[b].gaikou[j].kankei);
    }
    if (hi < 0) return 0;
    const int32_t v = g_Daimyouke[b].gaikou[a].kankei;
    // Example: b's enemy relations are 30 and 90. b's relation to a of 95 gives 50, 60 gives 25,
    // and 30 gives 0.
    if (v >= hi) return 50;
    return v > lo ? 25 : 0;
}

int Gouzoku_RyoumenSensou_Modifier(uint8_t a, int16_t group)
{
    if (!Group_IsValid(group)) return 0;
    const BushoGroup& g = g_BushoGroup[group];
    const uint8_t own = BushoGroup_ClanRelation_Find(g.kankei, a);
    // An index of 8 or more means a has no slot in the group. The case is traced and gives 0.
    if (own >= 8) {
        Debug_Trace("両面戦争修正値 取得", group, a);
        return 0;
    }
    int32_t lo = 256, hi = -1;
    for (const GroupClanSlot& s : g.kankei) {
        if (s.clan == 255 || s.clan == a) continue;
        if (s.state != GROUPSTATE_WAR && s.state != GROUPSTATE_ENEMY) continue;
        lo = std::min<int32_t>(lo, s.kankei);
        hi = std::max<int32_t>(hi, s.kankei);
    }
    if (hi < 0) return 0;
    const int32_t v = g.kankei[own].kankei;
    if (v >= hi) return 50;
    return v > lo ? 25 : 0;
}

int Gaikou_Wagi_Judge(int flag)
{
    const Parties p = Parties_Get();
    const int32_t w = Gaikou_RyoumenSensou_Modifier(p.a, p.b);
    const uint32_t sb = p.b < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.b) : 0;
    const uint32_t sa = p.a < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.a) : 0;
    // The stock ratio is truncated to an integer, so an actor with less stock than the target gets
    // r = 0 and a score of 0.
    const int64_t r = static_cast<int64_t>(static_cast<double>(sa) / (sb == 0 ? 1 : sb));
    const GaikouEntry& ab = Gaikou_Entry(p.a, p.b);
    const int64_t score = (Gaikou_Persuasion_Get(p.a, p.e) +
                           10LL * (static_cast<int32_t>(ab.kankei) + w - ab.onnen)) * r;
    return Score_Beats(score, Gaikou_Roll(flag, 2000));
}

void Gaikou_WagiOutcome_Draw(uint8_t actor, uint8_t target)
{
    // The player's attempt is judged here. Only an accepted peace goes on to draw its form.
    if (Clan_IsPlayer(actor)) g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_Wagi_Judge(1));
    if (g_CommandWork.resultWord != 1) return;
    const uint64_t va = std::max<uint32_t>(Power(actor), 1);
    // r is the target's power as a percentage of the actor's, with the actor's power taken as at
    // least 1.
    const uint64_t r = 100ULL * Power(target) / va;
    const bool kin = actor < CLAN_COUNT && g_Daimyouke[actor].marriageKin >= 1;
    // Slots of outcome 2, then 3, then 1 (of 100).
    int subordinate, marriage;
    if (r > 300) { subordinate = kin ? 60 : 100; marriage = kin ? 40 : 0; }
    else if (r > 200) { subordinate = kin ? 40 : 80; marriage = kin ? 40 : 0; }
    else if (r > 120) { subordinate = kin ? 40 : 60; marriage = kin ? 20 : 0; }
    else if (r > 80) { subordinate = kin ? 20 : 40; marriage = kin ? 20 : 0; }
    else { subordinate = kin ? 0 : 20; marriage = kin ? 20 : 0; }
    const int slot = Rand_Mod(100);
    // Example: r = 150 with kin gives 40 and 20, so rolls 0..39 give 2, 40..59 give 3, and 60..99
    // give 1.
    g_CommandWork.resultWord = slot < subordinate ? 2 : slot < subordinate + marriage ? 3 : 1;
}

void Gaikou_Wagi_Apply()
{
    const Parties p = Parties_Get();
    const int16_t outcome = g_CommandWork.resultWord;
    switch (outcome) {
    case 0:
        Gaikou_Relation_Cool(p.a, p.b);
        return;
    case 1:
        Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
        Gaikou_Truce_SetBoth(p.a, p.b, 5 + Rand_Mod(5));
        break;
    // Outcome 2 makes b a's overlord, after ending any tie to a's old overlord. It returns before
    // the alliance fallback below.
    case 2: {
        const uint8_t m = Gaikou_Meishu(p.a);
        if (m != CLAN_NONE) Gaikou_Kind_SetBoth(p.a, m, KIND_NASHI);
        Gaikou_Entry(p.a, p.b).kind = KIND_MEISHU;
        Gaikou_Entry(p.b, p.a).kind = KIND_JUUZOKU;
        Gaikou_Links_Drop(p.a, p.b);
        Gaikou_Kankei_AddBoth(p.a, p.b, Gaikou_Gain(Gaikou_Persuasion_Get(p.a, p.e), 30, 30, 1, 20));
        return;
    }
    case 3:
        Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
        Gaikou_Truce_SetBoth(p.a, p.b, 20 + Rand_Mod(5));
        Gaikou_Kankei_AddBoth(p.a, p.b, Gaikou_Gain(Gaikou_Persuasion_Get(p.a, p.e), 15, 15, 5, 50));
        Gaikou_Shinkou_AddBoth(p.a, p.b, 5);
        Gaikou_Konin_SetBoth(p.a, p.b, 1);
        // One unit of marriageKin is spent; the subtraction saturates.
        if (p.a < CLAN_COUNT) Sat_U8_Sub(g_Daimyouke[p.a].marriageKin, 1);
        break;
    default:
        return;
    }
    // After a plain or marriage peace the actor's military alliances fall back to pacts.
    if (p.a >= CLAN_COUNT) return;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j != p.a && g_Daimyouke[p.a].gaikou[j].kind == KIND_GUNJI) Gaikou_Kind_SetBoth(p.a, j, KIND_FUSEN);
    }
}

uint8_t Gaikou_SouwabokuCount_Get(uint8_t a, uint8_t b)
{
    // The count starts at 2 for the two principals and adds each side's military allies. A clan
    // allied to both is counted twice.
    uint32_t n = 2;
    for (uint8_t side : {a, b}) {
        if (side >= CLAN_COUNT) continue;
        for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
            if (j != side && g_Daimyouke[side].gaikou[j].kind == KIND_GUNJI) ++n;
        }
    }
    return static_cast<uint8_t>(std::min<uint32_t>(n, 255));
}

int Gaikou_Souwaboku_Judge(int flag)
{
    const Parties p = Parties_Get();
    const uint64_t pa = static_cast<uint64_t>(Power(p.a)) + Daimyouke_AllyValue_Sum(p.a);
    // b's own power is taken as at least 1, so pb is never 0.
    const uint64_t pb = static_cast<uint64_t>(std::max<uint32_t>(Power(p.b), 1)) + Daimyouke_AllyValue_Sum(p.b);
    if (pa == 0) return 0;
    const int32_t e = std::min(Gaikou_Seiji(p.e) + Gaikou_Seiji(p.h) + 2 * Gaikou_Standing5(p.a), 800);
    // ratio is at least 100. Example: e = 400 with equal blocs gives 200 − 100 = 100; blocs at 1
    // to 2 give 200 − 200 = 0.
    const double ratio = 100.0 * static_cast<double>(std::max(pa, pb)) / static_cast<double>(std::min(pa, pb));
    const int64_t score = (e + 1600) / 10 - static_cast<int64_t>(ratio);
    return Score_Beats(score, Gaikou_Roll(flag, 99));
}

void Gaikou_Souwaboku_Apply()
{
    const Parties p = Parties_Get();
    if (Clan_IsPlayer(p.a)) g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_Souwaboku_Judge(1));
    if (g_CommandWork.resultWord == 0) {
        // On a refusal, b's relations with both sides' allies and with a are cooled.
        Gaikou_AllyRelation_Cool(p.a, p.b);
        return;
    }
    if (g_CommandWork.resultWord != 1 || p.a >= CLAN_COUNT || p.b >= CLAN_COUNT) return;
    uint8_t blocA[CLAN_COUNT + 1], blocB[CLAN_COUNT + 1];
    uint8_t na = Daimyouke_KankeiList_Get(p.a, KIND_GUNJI, std::span<uint8_t>(blocA, CLAN_COUNT));
    uint8_t nb = Daimyouke_KankeiList_Get(p.b, KIND_GUNJI, std::span<uint8_t>(blocB, CLAN_COUNT));
    // The counts are held within CLAN_COUNT, so the extra slot in each array always has room for
    // the principal.
    na = std::min<uint8_t>(na, CLAN_COUNT);
    nb = std::min<uint8_t>(nb, CLAN_COUNT);
    blocA[na++] = p.a;
    blocB[nb++] = p.b;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            // Every pair across the two blocs, except a clan with itself, becomes untied with a
            // truce of 5..9.
            if (blocA[i] == blocB[j]) continue;
            Gaikou_Kind_SetBoth(blocA[i], blocB[j], KIND_NASHI);
            Gaikou_Truce_SetBoth(blocA[i], blocB[j], 5 + Rand_Mod(5));
        }
    }
}

namespace {
int Alliance_Judge(int flag, int32_t bonus)
{
    const Parties p = Parties_Get();
    const GaikouEntry& ab = Gaikou_Entry(p.a, p.b);
    const int64_t term = Gaikou_Persuasion_Get(p.a, p.e) +
                         10LL * (static_cast<int32_t>(ab.kankei) + bonus - ab.onnen);
    const uint32_t sb = p.b < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.b) : 0;
    const uint32_t sa = p.a < CLAN_COUNT ? Gaikou_Stock(SIROSCOPE_CLAN, p.a) : 0;
    const double score = static_cast<double>(term) * sa / (sb == 0 ? 1 : sb);
    // Clamping before the cast keeps the conversion to int64_t in range.
    const double clamped = std::clamp(score, -1e12, 1e12);
    return Score_Beats(static_cast<int64_t>(clamped), Gaikou_Roll(flag, 1999));
}

void Alliance_Apply(uint8_t kind, int (*judge)(int))
{
    const Parties p = Parties_Get();
    if (Clan_IsPlayer(p.a)) g_CommandWork.resultWord = static_cast<int16_t>(judge(1));
    // The relation gain is applied whether or not the treaty is accepted.
    Gaikou_Kankei_AddBoth(p.a, p.b, Treaty_Gain(Gaikou_Persuasion_Get(p.a, p.e)));
    if (g_CommandWork.resultWord == 1) {
        Gaikou_Kind_SetBoth(p.a, p.b, kind);
        Gaikou_Shinkou_AddBoth(p.a, p.b, 5);
    }
}
}  // namespace

int Gaikou_FusenDoumei_Judge(int flag)
{
    return Alliance_Judge(flag, Gaikou_FusenDoumei_Bonus(Gaikou_Actor(), g_CommandWork.clanChoice));
}

int Gaikou_GunjiDoumei_Judge(int flag)
{
    return Alliance_Judge(flag, Gaikou_GunjiDoumei_Bonus(Gaikou_Actor(), g_CommandWork.clanChoice));
}

void Gaikou_FusenDoumei_Apply() { Alliance_Apply(KIND_FUSEN, Gaikou_FusenDoumei_Judge); }
void Gaikou_GunjiDoumei_Apply() { Alliance_Apply(KIND_GUNJI, Gaikou_GunjiDoumei_Judge); }

void Gaikou_Dokuritsu_Apply()
{
    const Parties p = Parties_Get();
    if (Gaikou_Entry(p.a, p.b).konin == 1) {
        Gaikou_Repute_Add(p.a, -(1 + Rand_Mod(4)));
        Gaikou_Konin_SetBoth(p.a, p.b, 0);
    }
    Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
    Gaikou_Kankei_AddBoth(p.a, p.b, -(10 + Rand_Mod(5)));
    Gaikou_Shinkou_AddBoth(p.a, p.b, -5);
    Gaikou_Onnen_AddBoth(p.a, p.b, 5);
    if (p.a >= CLAN_COUNT || p.b >= CLAN_COUNT) return;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j == p.a || j == p.b || !Is_War(g_Daimyouke[p.b].gaikou[j].kind)) continue;
        Gaikou_Konin_SetBoth(p.a, j, 0);
        // For each of b's war enemies, a's relation rises by 0..50 and is held within 50..250.
        // Example: 30 + 10 gives 40, raised to 50. The value is written both ways, and onnen and
        // any marriage are cleared.
        const int32_t v = std::clamp(g_Daimyouke[p.a].gaikou[j].kankei + Rand_Mod(51), 50, 250);
        Gaikou_Entry(p.a, j).kankei = static_cast<uint8_t>(v);
        Gaikou_Entry(j, p.a).kankei = static_cast<uint8_t>(v);
        Gaikou_Entry(p.a, j).onnen = 0;
        Gaikou_Entry(j, p.a).onnen = 0;
        Gaikou_Shinkou_AddBoth(p.a, j, 10);
    }
}

int Gaikou_ShinjuuYoukyuu_Judge(int flag)
{
    const Parties p = Parties_Get();
    const GaikouEntry& ab = Gaikou_Entry(p.a, p.b);
    const uint32_t vb = std::max<uint32_t>(Power(p.b), 1);
    const double score = Gaikou_Persuasion_Get(p.a, p.e) + 10.0 * (static_cast<int32_t>(ab.kankei) - ab.onnen) +
                         500.0 * Power(p.a) / vb - 5000.0;
    return Score_Beats(static_cast<int64_t>(std::clamp(score, -1e12, 1e12)), Gaikou_Roll(flag, 4999));
}

void Gaikou_ShinjuuYoukyuu_Apply()
{
    const Parties p = Parties_Get();
    if (Clan_IsPlayer(p.a)) g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_ShinjuuYoukyuu_Judge(1));
    if (g_CommandWork.resultWord == 1) {
        Gaikou_Entry(p.a, p.b).kind = KIND_SHINJUU;
        Gaikou_Entry(p.b, p.a).kind = KIND_MEISHU;
        Gaikou_Kankei_AddBoth(p.a, p.b, Treaty_Gain(Gaikou_Persuasion_Get(p.a, p.e)));
        Gaikou_Shinkou_AddBoth(p.a, p.b, 5);
    } else if (g_CommandWork.resultWord == 0) {
        // On a refusal, any tie between the pair is removed, kankei drops by 20 and shinkou by 10.
        Gaikou_Kind_SetBoth(p.a, p.b, KIND_NASHI);
        Gaikou_Kankei_AddBoth(p.a, p.b, -20);
        Gaikou_Shinkou_AddBoth(p.a, p.b, -10);
    }
}

uint32_t Gaikou_MeishuHenkou_Ratio(uint8_t a, uint8_t b, uint8_t m)
{
    auto n = [](uint8_t x, uint8_t y) {
        const GaikouEntry& e = Gaikou_Entry(x, y);
        // Each relation term is kankei minus onnen, floored at 1, so it can never divide by zero
        // or turn negative.
        return std::max<int64_t>(static_cast<int64_t>(e.kankei) - e.onnen, 1);
    };
    const uint64_t vm = std::max<uint32_t>(Power(m), 1);
    const uint64_t top = static_cast<uint64_t>(Power(a)) * static_cast<uint64_t>(n(a, b)) * 300ULL;
    // Example: equal power, n(a, b) = 100 and n(a, m) = 50 give 300 × 100 / 50 = 600.
    const uint64_t ratio = top / (vm * static_cast<uint64_t>(n(a, m)));
    return static_cast<uint32_t>(std::min<uint64_t>(ratio, UINT32_MAX));
}

int Gaikou_MeishuHenkou_Judge()
{
    const Parties p = Parties_Get();
    const uint8_t m = Gaikou_Meishu(p.b);
    // A target with no overlord cannot change overlords.
    if (m == CLAN_NONE) return 0;
    const int64_t score = static_cast<int64_t>(Gaikou_Persuasion_Get(p.a, p.e)) + Gaikou_MeishuHenkou_Ratio(p.a, p.b, m);
    return Score_Beats(score, Rand_Mod(2000));
}

void Gaikou_MeishuHenkou_Apply()
{
    const Parties p = Parties_Get();
    const uint8_t m = Gaikou_Meishu(p.b);
    g_CommandWork.resultWord = static_cast<int16_t>(Gaikou_MeishuHenkou_Judge());
    if (g_CommandWork.resultWord != 1 || m == CLAN_NONE) return;
    // choiceByte keeps the old overlord.
    g_CommandWork.choiceByte = m;
    Gaikou_Repute_Add(p.a, 1);
    Gaikou_Repute_Add(m, -1);
    Gaikou_Entry(p.a, p.b).kind = KIND_JUUZOKU;
    Gaikou_Entry(p.b, p.a).kind = KIND_MEISHU;
    Gaikou_Kind_SetBoth(p.a, m, KIND_NASHI);
    Gaikou_Kind_SetBoth(m, p.b, KIND_NASHI);
    // Example: envoy seiji 80, head seiji 60 and a roll of 40 give (160 + 60 + 40) / 10 = 26.
    const int32_t g = (2 * Gaikou_Seiji(p.e) + Gaikou_Seiji(p.h) + Rand_Mod(101)) / 10;
    Gaikou_Kankei_AddBoth(p.a, p.b, g);
    Gaikou_Kankei_AddBoth(p.a, m, -20);
    Gaikou_Kankei_AddBoth(m, p.b, -10);
    Gaikou_Onnen_AddBoth(p.a, m, 20);
    Gaikou_Onnen_AddBoth(m, p.b, 10);
}
