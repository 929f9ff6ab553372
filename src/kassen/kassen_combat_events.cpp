// Turn events of a battle with the player: rest, raised morale, desertion, rumours and the
// defection of induced generals. Side A's events become lines of the turn's report.
#include <cstdio>
#include <cstring>

#include "kassen/kassen_combat.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/record_ids.h"

namespace {

enum : uint8_t {
    EVENT_MORALE = 0,
    EVENT_DESERTION = 1,
    EVENT_COMMANDER_RUMOUR = 2,
    EVENT_BETRAYAL_RUMOUR = 3,
    EVENT_ENEMY_DEFECTION = 4,
    EVENT_OWN_DEFECTION = 5,
};

const char* const kEventText[6] = {
    "%s%s様の部隊の戦意が高揚しております",
    "外様武将の%s%sが戦場を放棄しました",
    "総大将%s%s様が\n討ち死にされたとの噂が流れております",
    "%s%s様の裏切りの噂が流れております",
    "敵方の%s%sが内応し\n陣場を放棄されました！",
    "御味方の%s%s様が\n陣場を放棄しました！",
};

int Chibo(int16_t busho)
{
    return Busho_IsValid(busho) ? Busho_AbilityLv_Get(AbilityLvKind::Chibo, busho) : 0;
}

int Buyu(int16_t busho)
{
    return Busho_IsValid(busho) ? Busho_AbilityLv_Get(AbilityLvKind::Buyu, busho) : 0;
}

int16_t Commander(uint8_t side)
{
    return side == KASSEN_SIDE_A ? g_KassenState.commanderBushoA : g_KassenState.commanderBushoB;
}

int16_t Strategist(uint8_t side)
{
    return side == KASSEN_SIDE_A ? g_KassenState.strategistBushoA : g_KassenState.strategistBushoB;
}

uint8_t Other(uint8_t side)
{
    return side == KASSEN_SIDE_A ? KASSEN_SIDE_B : KASSEN_SIDE_A;
}

// The group of the general, or null.
const BushoGroup* Group_Of(int16_t busho)
{
    if (!Busho_IsValid(busho) || !Group_IsValid(g_Busho[busho].group)) return nullptr;
    return &g_BushoGroup[g_Busho[busho].group];
}

bool Candidate(uint8_t side, uint8_t i)
{
    return Kassen_SplitOrigin_Test(side, i) == 1 && !Kassen_Side_Units(side)[i].routed;
}

bool Eligible(uint8_t side, uint8_t i)
{
    return Candidate(side, i) && Kassen_EventEligible_Test(Kassen_Side_Units(side)[i].busho);
}

void Unit_Out(KassenUnit& u)
{
    u.routed = 1;
    u.col = 255;
    u.row = 255;
    u.state = KASSENUNIT_OFF;
}

// Shakes a unit: its fatigue rises; at 100 it breaks. 1 when it broke.
int Shake(uint8_t side, uint8_t i)
{
    KassenUnit& u = Kassen_Side_Units(side)[i];
    const int b = Kassen_BestAbility_Get(u.busho);
    const int gain = (300 - b) * (Rand_Mod(51) + 50) / 100;
    u.fatigue = int(u.fatigue) + gain >= 255 ? 100 : uint8_t(u.fatigue + gain);
    if (u.fatigue < 100) return 0;
    Unit_Out(u);
    return 1;
}

// The staff quotient of a side: (its commander's + strategist's 知謀) / the other side's; -1 when
// the other side's sum is 0 (the event stops there).
int Staff_Quotient(uint8_t side)
{
    const uint8_t other = Other(side);
    const int den = Chibo(Commander(other)) + Chibo(Strategist(other));
    if (den == 0) return -1;
    return (Chibo(Commander(side)) + Chibo(Strategist(side))) / den;
}

int32_t Side_Sum(uint8_t side, bool soldiers)
{
    const KassenUnit* units = Kassen_Side_Units(side);
    int32_t sum = 0;
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        if (!units[i].routed) sum += soldiers ? units[i].soldiers : units[i].strength;
    }
    return sum;
}

// The loyalty score of a general of a side: ((5 x loyalty - turn) x R x q) / 100, R the side's
// strength against the other's. -1 when a divisor is 0; a negative score counts as 0.
int32_t Loyalty_Score(uint8_t side, int16_t busho)
{
    const int32_t other = Side_Sum(Other(side), false);
    const int q = Staff_Quotient(side);
    if (other == 0 || q < 0) return -1;
    const int64_t r = int64_t(Side_Sum(side, false)) * 150 / other;
    const int chusei = Busho_IsValid(busho) ? g_Busho[busho].chusei : 0;
    const int64_t s = (int64_t(chusei) * 5 - g_KassenState.turn) * r * q / 100;
    if (s < 0) return 0;
    return int32_t(s > 65535 ? 65535 : s);
}

// Shakes every eligible candidate of the side but `except`; side A's broken units (and for a
// defection side B's too) get the event's line.
void Shake_Side(uint8_t side, int except, uint8_t kindA, int kindB)
{
    for (uint8_t m = 0; m < Kassen_Side_Count(side); ++m) {
        if (m == except || !Eligible(side, m)) continue;
        if (!Shake(side, m)) continue;
        if (side == KASSEN_SIDE_A) Kassen_EventLine_Add(kindA, m);
        else if (kindB >= 0) Kassen_EventLine_Add(uint8_t(kindB), m);
    }
}

void Rest(uint8_t side)
{
    KassenUnit* units = Kassen_Side_Units(side);
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        if (!Candidate(side, i)) continue;
        const int r = Rand_Mod(10000);
        if (Chibo(units[i].busho) > r) {
            const int fall = Rand_Mod(11) + 5;
            units[i].fatigue = units[i].fatigue > fall ? uint8_t(units[i].fatigue - fall) : 0;
        }
    }
}

void Morale(uint8_t side)
{
    KassenUnit* units = Kassen_Side_Units(side);
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        KassenUnit& u = units[i];
        if (!Candidate(side, i) || u.state == KASSENUNIT_OFF || u.bonus != 0) continue;
        if (Buyu(u.busho) > Rand_Mod(10000)) {
            u.bonus = 4;
            u.morale = u.morale + 30 >= 255 ? 255 : uint8_t(u.morale + 30);
            if (side == KASSEN_SIDE_A) Kassen_EventLine_Add(EVENT_MORALE, i);
        }
    }
}

// The relation term of a desertion: the group's relation value toward the general's clan less
// 50 (0 when the group keeps none), plus a tenth of the own commander's 知謀.
int Relation_Term(uint8_t side, int16_t busho, const BushoGroup& group)
{
    int v = 0;
    const int clan = Clan_Index(g_Busho[busho].clan);
    for (const GroupClanSlot& slot : group.kankei) {
        if (slot.clan != 255 && slot.clan == clan) {
            v = int(slot.kankei) - 50;
            break;
        }
    }
    return v + Chibo(Commander(side)) / 10;
}

// The armies' term of a desertion: 0 for equal armies, +50 at twice the other side's soldiers,
// -25 at half, at most +100.
int Armies_Term(uint8_t side, int32_t other)
{
    const int64_t w = int64_t(Side_Sum(side, true)) * 50 / other - 50;
    return int(w > 100 ? 100 : w);
}

void Desertion(uint8_t side)
{
    KassenUnit* units = Kassen_Side_Units(side);
    const int32_t other = Side_Sum(Other(side), true);
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        KassenUnit& u = units[i];
        if (!Eligible(side, i) || u.bonus == 0) continue;
        const BushoGroup* group = Group_Of(u.busho);
        if (group == nullptr || group->kind != GROUPKIND_TOZAMA) continue;
        if (u.soldiersStart == 0 || other == 0) continue;
        const int score = int(u.strength) * 150 / u.soldiersStart + Armies_Term(side, other) +
                          Relation_Term(side, u.busho, *group);
        if ((score < 0 ? 0 : score) >= Rand_Mod(100)) continue;
        Unit_Out(u);
        if (side == KASSEN_SIDE_A) Kassen_EventLine_Add(EVENT_DESERTION, i);
    }
}

void Commander_Rumour(uint8_t side)
{
    const KassenUnit* units = Kassen_Side_Units(side);
    int c = -1;
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        if (units[i].busho == Commander(side)) c = i;
    }
    if (c < 0 || units[c].attacked != 1 || units[c].soldiersStart == 0) return;
    const int q = Staff_Quotient(side);
    if (q < 0) return;
    const int score = int(units[c].strength) * 100 / units[c].soldiersStart * q;
    const int r = Rand_Mod(side == KASSEN_SIDE_A ? 101 : 100);
    if (!(score < r)) return;
    Shake_Side(side, -1, EVENT_COMMANDER_RUMOUR, -1);
}

// A rumour of betrayal may start from any eligible candidate who is no outside vassal and serves
// a clan; the first whose loyalty score fails spreads it, once per side and turn.
void Betrayal_Rumour(uint8_t side)
{
    const KassenUnit* units = Kassen_Side_Units(side);
    for (uint8_t i = 0; i < Kassen_Side_Count(side); ++i) {
        if (!Eligible(side, i)) continue;
        const int16_t g = units[i].busho;
        if (!Busho_IsValid(g) || Clan_IsNone(g_Busho[g].clan)) continue;
        const BushoGroup* group = Group_Of(g);
        if (group != nullptr && group->kind == GROUPKIND_TOZAMA) continue;
        const int32_t score = Loyalty_Score(side, g);
        if (score < 0) continue;
        if (!(score < Rand_Mod(100))) continue;
        Shake_Side(side, i, EVENT_BETRAYAL_RUMOUR, -1);
        return;
    }
}

void Defection(uint8_t side, uint8_t kindA, int kindB)
{
    // The list of the clan that leads the other commander's group; none without a group.
    const BushoGroup* group = Group_Of(Commander(Other(side)));
    if (group == nullptr || Clan_IsNone(group->masterClan) || !Clan_IsValid(group->masterClan)) return;
    const Daimyouke& master = g_Daimyouke[Clan_Index(group->masterClan)];
    const KassenUnit* units = Kassen_Side_Units(side);
    for (const NaiouEntry& entry : master.naiouYotei) {
        if (entry.busho == -1) continue;
        for (uint8_t j = 0; j < Kassen_Side_Count(side); ++j) {
            if (units[j].busho != entry.busho) continue;
            const int32_t score = Loyalty_Score(side, entry.busho);
            if (score < 0) continue;
            if (score < Rand_Mod(100)) Shake_Side(side, j, kindA, kindB);
        }
    }
}

}  // namespace

int Kassen_SplitOrigin_Test(uint8_t side, uint8_t unit)
{
    const KassenState& k = g_KassenState;
    const uint8_t split = side == KASSEN_SIDE_A ? k.splitUnitA : k.splitUnitB;
    const uint8_t from = side == KASSEN_SIDE_A ? k.splitFromA : k.splitFromB;
    return (split != 255 && from == unit) ? 0 : 1;
}

int Kassen_EventEligible_Test(int16_t busho)
{
    const KassenState& k = g_KassenState;
    if (busho == k.commanderBushoA || busho == k.commanderBushoB) return 0;
    if (!Busho_IsValid(busho)) return 1;
    const Busho& b = g_Busho[busho];
    if (!Clan_IsNone(b.clan) && Clan_IsValid(b.clan)) {
        const Daimyouke& clan = g_Daimyouke[Clan_Index(b.clan)];
        if (clan.toushu == busho) return 0;
        for (int16_t h : clan.yotsugi) {
            if (h == busho) return 0;
        }
    }
    if (const BushoGroup* group = Group_Of(busho)) {
        if (group->head == busho) return 0;
        for (int16_t h : group->heirs) {
            if (h == busho) return 0;
        }
    }
    return 1;
}

void Kassen_EventLine_Add(uint8_t kind, uint8_t unit)
{
    KassenState& k = g_KassenState;
    if (kind > 5 || k.reportCount >= KASSEN_REPORT_LINES) return;
    int16_t g = -1;
    if (kind == EVENT_COMMANDER_RUMOUR) g = k.commanderBushoA;
    else if (unit < KASSEN_SIDE_UNITS) g = (kind == EVENT_ENEMY_DEFECTION ? k.unitsB : k.unitsA)[unit].busho;
    char family[9] = {}, given[9] = {};
    if (Busho_IsValid(g)) {
        std::memcpy(family, g_Busho[g].familyName, 8);
        std::memcpy(given, g_Busho[g].givenName, 8);
    }
    char* line = k.report[k.reportCount];
    std::memset(line, 0, sizeof k.report[0]);
    std::snprintf(line, sizeof k.report[0], kEventText[kind], family, given);
    k.reportFlags[k.reportCount] = kind;
    ++k.reportCount;
}

int Kassen_TurnEvents_Run()
{
    KassenState& k = g_KassenState;
    k.reportCount = 0;
    std::memset(k.reportFlags, 255, sizeof k.reportFlags);
    std::memset(k.report, 0, sizeof k.report);
    for (uint8_t side = 0; side < 2; ++side) Rest(side);
    for (uint8_t side = 0; side < 2; ++side) Morale(side);
    for (uint8_t side = 0; side < 2; ++side) Desertion(side);
    for (uint8_t side = 0; side < 2; ++side) Commander_Rumour(side);
    for (uint8_t side = 0; side < 2; ++side) Betrayal_Rumour(side);
    Defection(KASSEN_SIDE_A, EVENT_OWN_DEFECTION, -1);
    Defection(KASSEN_SIDE_B, EVENT_OWN_DEFECTION, EVENT_ENEMY_DEFECTION);
    g_AppState.step = k.reportCount == 0 ? 26 : 43;
    return 1;
}
