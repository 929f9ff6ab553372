// General abilities.
#include "tables/busho_ability.h"

#include <span>

#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/siro_list.h"
#include "tables/sort_work.h"

namespace {

// Reads the stored field for the kind; a value outside the four enumerators falls through to 0.
int Raw(const Busho& b, AbilityKind kind)
{
    switch (kind) {
    case AbilityKind::Buyu: return b.buyu;
    case AbilityKind::Tosotsu: return b.tosotsu;
    case AbilityKind::Chibo: return b.chibo;
    case AbilityKind::Seiji: return b.seiji;
    }
    return 0;
}

// Accepts kinds by their integer value 0..3, the same four that Raw reads.
bool Kind_IsValid(AbilityKind kind)
{
    const int k = static_cast<int>(kind);
    return k >= 0 && k <= 3;
}

// The highest effective ability of the kind over the list (-1 ends); 0 when empty.
uint8_t List_BestAbility(std::span<int16_t> list, AbilityKind kind)
{
    // The shared g_SortWork is filled with each general's number as id and his effective ability
    // as key, and SortWork_Max_Get(1) hands back the id of the highest key; n counts the entries
    // in front of the -1 end.
    const int32_t n = SortWork_S16_Begin(list, static_cast<int32_t>(list.size()));
    if (n <= 0) {
        SortWork_Max_Get(1);  // ends the (empty) sort
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        g_SortWork.entries[i].id = list[i];
        g_SortWork.entries[i].key[0] = Busho_Ability_Get(list[i], kind);
    }
    const int16_t best = SortWork_Max_Get(1);
    // The winner's ability is read again by number, because the sort returns an id and not a key;
    // -1 gives 0.
    return best == -1 ? 0 : Busho_Ability_Get(best, kind);
}

}  // namespace

// Needs no kind check: Raw itself gives 0 for an unknown kind.
uint8_t Busho_RawAbility_Get(int16_t busho, AbilityKind kind)
{
    if (!Busho_IsValid(busho)) return 0;
    return static_cast<uint8_t>(Raw(g_Busho[busho], kind));
}

// Example: raw 55 at level 7 gives a floor of 70, which is returned; at level 30 the floor of 300
// is capped to 255.
uint8_t Busho_FloorAbility_Get(int16_t busho, AbilityKind kind)
{
    if (!Busho_IsValid(busho) || !Kind_IsValid(kind)) return 0;
    const Busho& b = g_Busho[busho];
    const int r = Raw(b, kind);
    const int floor = 10 * b.level;
    return static_cast<uint8_t>(floor > r ? (floor > 255 ? 255 : floor) : r);
}

// Example: raw 60 with a best retainer of 71 gives 71 >= 62, so 60 + 11 / 2 = 65; a retainer of 61
// leaves 60.
uint8_t Busho_YorikiAbility_Get(int16_t busho, AbilityKind kind)
{
    if (!Busho_IsValid(busho) || !Kind_IsValid(kind)) return 0;
    Busho& b = g_Busho[busho];
    const int r = Raw(b, kind);
    // A -1 in the first slot means no retainers, and the stored value stands.
    if (b.yoriki[0] == -1) return static_cast<uint8_t>(r);
    int16_t best = -1;
    // A single retainer skips the sort; whether he is a valid number is checked below, like the
    // sort's result.
    if (b.yoriki[1] == -1) {
        best = b.yoriki[0];
    } else {
        // Beginning the sort orders the retainer list in the record itself.
        const int32_t n = SortWork_S16_Begin(b.yoriki, 10);
        for (int32_t i = 0; i < n; ++i) {
            const int16_t y = b.yoriki[i];
            g_SortWork.entries[i].id = y;
            // Slots that name no general get key 0, so they can only win when no real retainer
            // scores above 0.
            g_SortWork.entries[i].key[0] =
                Busho_IsValid(y) ? static_cast<uint32_t>(Raw(g_Busho[y], kind)) : 0;
        }
        best = SortWork_Max_Get(1);
    }
    if (!Busho_IsValid(best)) return static_cast<uint8_t>(r);
    const int v = Raw(g_Busho[best], kind);
    // Only half the gap is added, rounded down; a gap of 1 would add nothing anyway.
    if (v >= r + 2) return static_cast<uint8_t>(r + (v - r) / 2);
    return static_cast<uint8_t>(r);
}

// Example: raw 40, level 6 and a retainer of 80 give a retainer-raised 60 and a floor of 60, so
// 60.
uint8_t Busho_Ability_Get(int16_t busho, AbilityKind kind)
{
    const uint8_t y = Busho_YorikiAbility_Get(busho, kind);
    const uint8_t f = Busho_FloorAbility_Get(busho, kind);
    return y > f ? y : f;
}

// Even with four abilities at 255 and the level added, the total fits in 16 bits.
uint16_t Busho_AbilityTotal_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    return static_cast<uint16_t>(Busho_Ability_Get(busho, AbilityKind::Buyu) +
                                 Busho_Ability_Get(busho, AbilityKind::Tosotsu) +
                                 Busho_Ability_Get(busho, AbilityKind::Chibo) +
                                 Busho_Ability_Get(busho, AbilityKind::Seiji) + g_Busho[busho].level);
}

// 政治 is left out, and no level floor is applied, unlike Busho_Ability_Get.
uint16_t Busho_YorikiSum_Get(int16_t busho)
{
    return static_cast<uint16_t>(Busho_YorikiAbility_Get(busho, AbilityKind::Buyu) +
                                 Busho_YorikiAbility_Get(busho, AbilityKind::Tosotsu) +
                                 Busho_YorikiAbility_Get(busho, AbilityKind::Chibo));
}

// Example: 武勇 50, 統率 60, 知謀 70 and 政治 80 give 50 + 2 x 130 + 3 x 80 = 550.
uint16_t Busho_AbilityWeighted_Get(int16_t busho)
{
    return static_cast<uint16_t>(Busho_Ability_Get(busho, AbilityKind::Buyu) +
                                 2 * (Busho_Ability_Get(busho, AbilityKind::Tosotsu) +
                                      Busho_Ability_Get(busho, AbilityKind::Chibo)) +
                                 3 * Busho_Ability_Get(busho, AbilityKind::Seiji));
}

// The head is the first candidate, and only a strictly higher total takes his place, so on a tie
// the earlier man keeps it.
int16_t Daimyouke_BestKin_Get(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return -1;
    const Daimyouke& d = g_Daimyouke[clan];
    int16_t best = d.toushu;
    if (!Busho_IsValid(best)) return -1;
    uint16_t bestTotal = Busho_AbilityTotal_Get(best);
    // At most 16 slots are read, stopping at the first -1.
    for (int i = 0; i < 16 && d.yotsugi[i] != -1; ++i) {
        const int16_t h = d.yotsugi[i];
        // A man serving elsewhere is no strength of the family's; one not in play yet is.
        if (!Busho_IsValid(h) || Daimyouke_HeirElsewhere_Test(clan, h)) continue;
        const uint16_t t = Busho_AbilityTotal_Get(h);
        if (t > bestTotal) {
            best = h;
            bestTotal = t;
        }
    }
    return best;
}

// Passing -1 as excluded removes no one.
uint8_t Daimyouke_BushoMaxChibou_Get(uint8_t clan, int16_t excluded)
{
    if (!Clan_IsValid(clan)) return 0;
    int16_t list[BUSHO_COUNT];
    Daimyouke_BushoList_Get(clan, list);
    if (excluded != -1) List_S16_Remove(list, excluded, BUSHO_COUNT);
    return List_BestAbility(list, AbilityKind::Chibo);
}

// He is removed from the list, so the answer covers only the other generals at his castle.
uint8_t Siro_BushoMaxBuyuu_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    int16_t list[BUSHO_COUNT];
    Siro_BushoList_Get(Busho_HomeFirstCastle_Get(busho), list);
    List_S16_Remove(list, busho, BUSHO_COUNT);
    return List_BestAbility(list, AbilityKind::Buyu);
}

uint8_t Daimyouke_HonjouMaxChibou_Get(uint8_t clan)
{
    if (!Clan_IsValid(clan) || !Siro_IsValid(g_Daimyouke[clan].honjou)) return 0;
    int16_t list[BUSHO_COUNT];
    Siro_BushoList_Get(g_Daimyouke[clan].honjou, list);
    return List_BestAbility(list, AbilityKind::Chibo);
}

// Each heir is taken out of the castle's list before the best 武勇 is sought.
uint8_t Daimyouke_HonjouRetainerMaxBuyuu_Get(uint8_t clan)
{
    if (!Clan_IsValid(clan) || !Siro_IsValid(g_Daimyouke[clan].honjou)) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    int16_t list[BUSHO_COUNT];
    Siro_BushoList_Get(d.honjou, list);
    for (int i = 0; i < 16 && d.yotsugi[i] != -1; ++i) {
        List_S16_Remove(list, d.yotsugi[i], BUSHO_COUNT);
    }
    return List_BestAbility(list, AbilityKind::Buyu);
}
