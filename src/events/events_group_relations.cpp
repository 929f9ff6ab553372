// The outside groups' relations: whom a 外様 or 豪族 group keeps in its eight clan slots and
// sixteen group slots (the clans and outside groups of its provinces and their neighbours),
// how its relation values and grudges toward the clans move each turn, when war turns into
// sworn enmity or peace, and the yield it shows in 万石.
#include <cmath>
#include <cstdint>
#include <span>

#include "events/events_group_relations.h"
#include "events/events_group_step.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/relation_slots.h"
#include "tables/siro_sum.h"

namespace {

const int kClanSlots = 8;
const int kGroupSlots = 16;

// The number of entries of a list argument used: its size, at most the capacity.
int32_t Span_Cap(size_t size, int32_t capacity)
{
    return size < static_cast<size_t>(capacity) ? static_cast<int32_t>(size) : capacity;
}

// The group's provinces (where it holds a castle) and their neighbours.
void Group_AreaKuni_Get(int16_t group, uint8_t (&kuniList)[KUNI_COUNT])
{
    BushoGroup_KuniList_Get(group, kuniList);
    Kuni_List_AddNeighbours(kuniList);
}

// The clan of a group's master byte as an index (255 none).
uint8_t Master_Get(const BushoGroup& g)
{
    return static_cast<uint8_t>(Clan_Index(g.masterClan));
}

// One random number 0..99.
int R100()
{
    return Rand_Mod(100);
}

// trunc(value + r/20) and trunc(value - r/20) for a draw r of 0..99.
int32_t Plus_Draw(int32_t value)
{
    return static_cast<int32_t>(std::trunc(static_cast<double>(value) + R100() / 20.0));
}

int32_t Minus_Draw(int32_t value)
{
    return static_cast<int32_t>(std::trunc(static_cast<double>(value) - R100() / 20.0));
}

uint8_t Clamp250(int32_t value)
{
    if (value < 0) return 0;
    if (value > 250) return 250;
    return static_cast<uint8_t>(value);
}

// How much stronger the clan is than the group: 3 at ten times or more, 2 at five to ten
// times, 1 at two to five times, 0 below twice. Unsigned, without wrapping the products.
int Strength_Band(uint32_t cv, uint32_t gv)
{
    const uint64_t c = cv;
    const uint64_t g = gv;
    if (c >= 10 * g) return 3;
    if (c >= 5 * g) return 2;
    if (c >= 2 * g) return 1;
    return 0;
}

}  // namespace

// ---- sorting by total castle value -------------------------------------------------------

void Daimyouke_List_TrimByValue(std::span<uint8_t> clanList, int32_t start)
{
    const int32_t n = Span_Cap(clanList.size(), CLAN_COUNT);
    const int32_t count = List_U8_Count(clanList, n);
    if (start < 0) start = 0;
    // Each key once, before the sort.
    uint32_t keys[CLAN_COUNT] = {};
    for (int32_t i = start; i < count; ++i) {
        keys[i] = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, clanList[i]));
    }
    for (int32_t i = start; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (keys[i] < keys[j] || (keys[i] == keys[j] && Rand_Percent_Check(50))) {
                Value_U8_Swap(clanList[i], clanList[j]);
                const uint32_t t = keys[i];
                keys[i] = keys[j];
                keys[j] = t;
            }
        }
    }
    List_U8_FillFrom(clanList, CLAN_NONE, kClanSlots, n);
}

void BushoGroup_List_TrimByValue(std::span<int16_t> groupList, int32_t start)
{
    const int32_t n = Span_Cap(groupList.size(), GROUP_COUNT);
    const int32_t count = List_S16_Count(groupList, n);
    if (start < 0) start = 0;
    static uint32_t keys[GROUP_COUNT];
    for (int32_t i = start; i < count; ++i) {
        keys[i] = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_GROUP, groupList[i]));
    }
    for (int32_t i = start; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (keys[i] < keys[j] || (keys[i] == keys[j] && Rand_Percent_Check(50))) {
                Value_S16_Swap(groupList[i], groupList[j]);
                const uint32_t t = keys[i];
                keys[i] = keys[j];
                keys[j] = t;
            }
        }
    }
    List_S16_FillFrom(groupList, -1, kGroupSlots, n);
}

// ---- trimming the candidates -------------------------------------------------------------

void BushoGroup_ClanCandidates_Trim(int16_t group, std::span<uint8_t> clanList)
{
    if (!Group_IsValid(group)) return;
    const int32_t n = Span_Cap(clanList.size(), CLAN_COUNT);
    const BushoGroup& g = g_BushoGroup[group];
    uint8_t priority[CLAN_COUNT];
    List_U8_Fill(priority, CLAN_NONE, CLAN_COUNT);

    // The master clan of a 外様 group holds the first place; the clans it is at war with or
    // sworn enemy of follow.
    int32_t fixed = 0;
    const uint8_t master = Master_Get(g);
    if (g.kind == GROUPKIND_TOZAMA && master != CLAN_NONE && List_U8_Contains(clanList, master, n)) {
        List_U8_AddUnique(priority, master, CLAN_COUNT);
        fixed = 1;
    }
    for (int32_t i = 0; i < n && clanList[i] != CLAN_NONE; ++i) {
        const uint8_t at = BushoGroup_ClanRelation_Find(g.kankei, clanList[i]);
        if (at == 255) continue;
        const uint8_t state = g.kankei[at].state;
        if (state == GROUPSTATE_WAR || state == GROUPSTATE_ENEMY) {
            List_U8_AddUnique(priority, clanList[i], CLAN_COUNT);
        }
    }
    const int32_t prioCount = List_U8_Count(priority, CLAN_COUNT);
    if (prioCount > kClanSlots) {
        Daimyouke_List_TrimByValue(priority, fixed);
    } else if (prioCount < kClanSlots) {
        for (int32_t i = 0; i < n && clanList[i] != CLAN_NONE; ++i) {
            List_U8_AddUnique(priority, clanList[i], CLAN_COUNT);
        }
        if (List_U8_Count(priority, CLAN_COUNT) > kClanSlots) {
            Daimyouke_List_TrimByValue(priority, prioCount);
        }
    }
    List_U8_Copy(clanList, priority, n);
}

void BushoGroup_GroupCandidates_Trim(int16_t group, std::span<int16_t> groupList)
{
    if (!Group_IsValid(group)) return;
    const int32_t n = Span_Cap(groupList.size(), GROUP_COUNT);
    const BushoGroup& g = g_BushoGroup[group];
    static int16_t priority[GROUP_COUNT];
    List_S16_Fill(priority, -1, GROUP_COUNT);

    // Pass A takes the sworn enemies, pass B the groups at war.
    const uint8_t passes[2] = {GROUPSTATE_ENEMY, GROUPSTATE_WAR};
    int32_t prioCount = 0;
    for (uint8_t state : passes) {
        for (int32_t i = 0; i < n && groupList[i] != -1; ++i) {
            const int16_t at = BushoGroup_GroupRelation_Find(g.groupKankei, groupList[i]);
            if (at >= 0 && g.groupKankei[at].state == state) {
                List_S16_AddUnique(priority, groupList[i], GROUP_COUNT);
            }
        }
        prioCount = List_S16_Count(priority, GROUP_COUNT);
        if (prioCount > kGroupSlots) {
            BushoGroup_List_TrimByValue(priority, 0);
            List_S16_Copy(groupList, priority, n);
            return;
        }
        if (prioCount == kGroupSlots) {
            List_S16_Copy(groupList, priority, n);
            return;
        }
    }
    for (int32_t i = 0; i < n && groupList[i] != -1; ++i) {
        List_S16_AddUnique(priority, groupList[i], GROUP_COUNT);
    }
    BushoGroup_List_TrimByValue(priority, prioCount);
    List_S16_Copy(groupList, priority, n);
}

// ---- the slots ---------------------------------------------------------------------------

void BushoGroup_ClanSlots_Refresh(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& g = g_BushoGroup[group];
    uint8_t kuniList[KUNI_COUNT];
    Group_AreaKuni_Get(group, kuniList);

    uint8_t candidates[CLAN_COUNT];
    List_U8_Fill(candidates, CLAN_NONE, CLAN_COUNT);
    for (uint8_t k : kuniList) {
        if (k == KUNI_NONE) break;
        Kuni_OwnerClans_Add(k, candidates);
    }
    if (List_U8_Count(candidates, CLAN_COUNT) > kClanSlots) {
        BushoGroup_ClanCandidates_Trim(group, candidates);
    }

    // Slots of clans no longer around go; the slot moving into a removed one's place is
    // examined as well.
    for (int i = 0; i < kClanSlots;) {
        const uint8_t c = g.kankei[i].clan;
        if (c != CLAN_NONE && !List_U8_Contains(candidates, c, CLAN_COUNT) &&
            BushoGroup_ClanRelation_Remove(g.kankei, c) != 255) {
            continue;
        }
        ++i;
    }

    const uint8_t master = Master_Get(g);
    for (uint8_t c : candidates) {
        if (c == CLAN_NONE) break;
        if (BushoGroup_ClanRelation_Has(g.kankei, c)) continue;
        const uint8_t at = BushoGroup_ClanRelation_Add(g.kankei, c);
        if (at == 255) continue;
        GroupClanSlot& s = g.kankei[at];
        s.state = (g.kind == GROUPKIND_TOZAMA && c == master) ? GROUPSTATE_VASSAL : GROUPSTATE_NONE;
        s.kankei = 50;
        s.onnen = 0;
    }
}

void BushoGroup_GroupSlots_Refresh(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& g = g_BushoGroup[group];
    uint8_t kuniList[KUNI_COUNT];
    Group_AreaKuni_Get(group, kuniList);

    static int16_t candidates[GROUP_COUNT];
    List_S16_Fill(candidates, -1, GROUP_COUNT);
    for (uint8_t k : kuniList) {
        if (k == KUNI_NONE) break;
        Kuni_OutsideGroups_Add(k, candidates);
    }
    List_S16_Remove(candidates, group, GROUP_COUNT);
    if (List_S16_Count(candidates, GROUP_COUNT) > kGroupSlots) {
        BushoGroup_GroupCandidates_Trim(group, candidates);
    }

    for (int i = 0; i < kGroupSlots;) {
        const int16_t o = g.groupKankei[i].group;
        if (o != -1 && !List_S16_Contains(candidates, o, GROUP_COUNT) &&
            BushoGroup_GroupRelation_Remove(g.groupKankei, o) >= 0) {
            continue;
        }
        ++i;
    }

    for (int16_t o : candidates) {
        if (o == -1) break;
        if (BushoGroup_GroupRelation_Has(g.groupKankei, o)) continue;
        const int16_t at = BushoGroup_GroupRelation_Add(g.groupKankei, o);
        if (at < 0) continue;
        g.groupKankei[at].state = GROUPSTATE_NONE;
        g.groupKankei[at].value = 50;
    }
}

// ---- relation values, grudges and states -------------------------------------------------

void BushoGroup_Relations_Update(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& g = g_BushoGroup[group];
    // Neither value changes during the update, so each is taken once.
    const uint32_t gv = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_GROUP, group));

    for (GroupClanSlot& s : g.kankei) {
        if (s.clan == CLAN_NONE) break;
        if (!Clan_IsValid(s.clan)) continue;  // a clan byte from a file naming no record
        const uint32_t cv = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_CLAN, s.clan));
        const int band = Strength_Band(cv, gv);

        // The relation value drifts toward the middle, then follows the balance of strength.
        int32_t k = s.kankei;
        if (k < 45) {
            k = Plus_Draw(k);
        } else if (k > 55) {
            k = Minus_Draw(k);
        }
        k = Clamp250(k);
        static const int kKankeiByBand[4] = {-1, 0, 1, 2};
        s.kankei = Clamp250(k + kKankeiByBand[band]);

        // The grudge fades, grows while at war, and fades faster toward a stronger clan.
        int32_t o = Clamp250(Minus_Draw(s.onnen));
        if (s.state == GROUPSTATE_WAR || s.state == GROUPSTATE_ENEMY) o = Clamp250(Plus_Draw(o));
        static const int kOnnenByBand[4] = {0, -1, -2, -3};
        s.onnen = Clamp250(o + kOnnenByBand[band]);
    }

    for (GroupClanSlot& s : g.kankei) {
        if (s.clan == CLAN_NONE) break;
        if (!Clan_IsValid(s.clan)) continue;
        const Daimyouke& d = g_Daimyouke[Clan_Index(s.clan)];
        const double factor = 75.0 + (static_cast<int32_t>(d.repBonus) + d.repBase) / 100.0;
        const int32_t w = static_cast<int32_t>(std::trunc(s.kankei * factor));
        if (s.state == GROUPSTATE_ENEMY) {
            if (w > s.onnen) s.state = GROUPSTATE_WAR;
        } else if (s.state == GROUPSTATE_WAR) {
            if (w > 30 && s.onnen == 0) {
                s.state = GROUPSTATE_NONE;
            } else if (w <= s.onnen) {
                s.state = GROUPSTATE_ENEMY;
            }
        }
    }

    // The yield shown in 万石, with a random factor of ±10 %, rounded up from a tenth.
    const double sum = static_cast<double>(Siro_Kokudaka_Sum(SIROSCOPE_GROUP, group));
    const int r = Rand_Mod(201);
    g.kokudaka = static_cast<int32_t>(std::trunc(sum * (900 + r) / 10000000.0 + 0.9));
}
