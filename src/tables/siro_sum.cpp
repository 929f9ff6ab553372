/*
 * Sums castle yields or values, or counts castles, over the castles a scope and key select. The
 * walk covers either the whole g_Siro table or one province's clamped range from g_MapLayout. Each
 * public function first checks the scope against the set it accepts with ScopeTaken and returns 0
 * otherwise. It then walks the castles through Selected_Sum or a direct loop over Selected. Scopes
 * 5, 6 and 8 have their own loops in the functions that take them. Sums are built as uint32_t and
 * cast to int32_t on return.
 */
#include "tables/siro_sum.h"

#include "tables/game_tables.h"
#include "tables/map_layout.h"

namespace {

// How the main castle is treated by scope 7.
enum Honjou : int { HONJOU_COUNTED, HONJOU_LEFT_OUT };

// 1 when the castle is selected by scope 0, 1, 2, 4 or 7. Scopes 5, 6 and 8 are handled by
// the functions that take them.
int Selected(uint8_t scope, int16_t key, int16_t castle, Honjou honjou)
{
    const Siro& s = g_Siro[castle];
    switch (scope) {
    case SIROSCOPE_CLAN:
        // Key -1 or CLAN_NONE matches castles with no owner. Any other key at or above CLAN_NONE,
        // and any negative key other than -1, matches nothing.
        if (key == -1 || key == CLAN_NONE) return Clan_IsNone(s.ownerClan);
        return key >= 0 && key < CLAN_NONE && Clan_Index(s.ownerClan) == key;
    case SIROSCOPE_CLAN_NO_TOZAMA: {
        // Scope 1 reuses the clan test, then keeps castles held by no group, or whose group is
        // invalid or not 外様.
        if (!Selected(SIROSCOPE_CLAN, key, castle, honjou)) return 0;
        if (s.ownerGroup == -1) return 1;
        return !(Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == GROUPKIND_TOZAMA);
    }
    case SIROSCOPE_GROUP:
        return s.ownerGroup == key;
    case SIROSCOPE_LORD:
        return s.lord == key;
    case SIROSCOPE_CHOKKATSU: {
        if (key < 0 || key >= CLAN_COUNT) return 0;
        const Daimyouke& d = g_Daimyouke[key];
        if (d.toushu == -1) return 0;
        // Unlike the list builders' direct-castle test, ownership by the key clan is required here
        // too. HONJOU_COUNTED keeps the main castle.
        if (Clan_Index(s.ownerClan) != key || s.lord != d.toushu || s.ownerGroup != -1) {
            return 0;
        }
        return honjou == HONJOU_COUNTED || castle != d.honjou;
    }
    default:
        return 0;
    }
}

// Adds value(c) over the castles c of [first, end) that scope 0, 1, 2, 4 or 7 selects. The
// scopes asked most (a clan's, a group's, a lord's castles) test one field against the key,
// chosen once for the whole walk rather than at every castle; the others ask Selected.
template <typename Value>
uint32_t Selected_Sum(uint8_t scope, int16_t key, int first, int end, Honjou honjou, Value value)
{
    uint32_t sum = 0;
    const auto each = [&](auto pick) {
        for (int c = first; c < end; ++c) {
            if (pick(g_Siro[c])) sum += value(static_cast<int16_t>(c));
        }
    };
    // This shortcut for scope 0 takes only keys 0 to CLAN_NONE-1. Keys -1 and CLAN_NONE go through
    // Selected, which matches unowned castles.
    if (scope == SIROSCOPE_CLAN && key >= 0 && key < CLAN_NONE) {
        each([key](const Siro& s) { return Clan_Index(s.ownerClan) == key; });
    } else if (scope == SIROSCOPE_GROUP) {
        each([key](const Siro& s) { return s.ownerGroup == key; });
    } else if (scope == SIROSCOPE_LORD) {
        each([key](const Siro& s) { return s.lord == key; });
    } else {
        for (int c = first; c < end; ++c) {
            if (Selected(scope, key, static_cast<int16_t>(c), honjou)) sum += value(static_cast<int16_t>(c));
        }
    }
    return sum;
}

int ScopeTaken(uint8_t scope, std::initializer_list<int> scopes)
{
    for (int s : scopes) {
        if (s == scope) return 1;
    }
    return 0;
}

void KuniRange(uint8_t kuni, int* first, int* end)
{
    *first = 0;
    *end = 0;
    // An invalid province, or one whose clamped range is empty or inverted, becomes 0..0, so
    // callers loop zero times. For example, a range of 590 to 640 becomes 590 to 600.
    if (!Kuni_IsValid(kuni)) return;
    int f = g_MapLayout.SiroKuniRange[kuni].first;
    int e = g_MapLayout.SiroKuniRange[kuni].end;
    if (f < 0) f = 0;
    if (e > SIRO_COUNT) e = SIRO_COUNT;
    if (f < e) {
        *first = f;
        *end = e;
    }
}

}  // namespace

int32_t Siro_Value_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // A negative kouzan counts as 0. For example, kokudaka 1000, joukamachi 20 and kouzan -5 give
    // 1000 + 15 x 20 = 1300.
    const int32_t mine = s.kouzan > 0 ? s.kouzan : 0;
    return static_cast<int32_t>(static_cast<uint32_t>(s.kokudaka) +
                                15u * (static_cast<uint32_t>(s.joukamachi) + static_cast<uint32_t>(mine)));
}

int32_t Siro_Kokudaka_Get(int16_t castle)
{
    return Siro_IsValid(castle) ? g_Siro[castle].kokudaka : 0;
}

int32_t Siro_Kokudaka_Sum(uint8_t scope, int16_t key)
{
    uint32_t sum = 0;
    // Sums only the castles held by the general's own group that he also lords. A general with no
    // group gives 0.
    if (scope == SIROSCOPE_GROUP_LORD) {
        if (!Busho_IsValid(key)) return 0;
        const int16_t group = g_Busho[key].group;
        if (group == -1) return 0;
        for (const Siro& s : g_Siro) {
            if (s.ownerGroup == group && s.lord == key) sum += s.kokudaka;
        }
        return static_cast<int32_t>(sum);
    }
    if (!ScopeTaken(scope, {0, 1, 2, 4, 7})) return 0;
    sum = Selected_Sum(scope, key, 0, SIRO_COUNT, HONJOU_COUNTED, [](int16_t c) { return g_Siro[c].kokudaka; });
    return static_cast<int32_t>(sum);
}

int32_t Kuni_Kokudaka_Sum(uint8_t scope, uint8_t kuni, int16_t key)
{
    int first, end;
    KuniRange(kuni, &first, &end);
    uint32_t sum = 0;
    if (scope == SIROSCOPE_HONJOU_AREA) {
        // Scope 5 here ignores the key and adds every castle in the province's range.
        for (int c = first; c < end; ++c) sum += g_Siro[c].kokudaka;
        return static_cast<int32_t>(sum);
    }
    if (!ScopeTaken(scope, {0, 1, 2, 4, 7})) return 0;
    sum = Selected_Sum(scope, key, first, end, HONJOU_LEFT_OUT, [](int16_t c) { return g_Siro[c].kokudaka; });
    return static_cast<int32_t>(sum);
}

int32_t Siro_Value_Sum(uint8_t scope, int16_t key)
{
    uint32_t sum = 0;
    if (scope == SIROSCOPE_HONJOU_AREA) {
        // A clan without a main castle (or a key that names no clan) has nothing to sum.
        if (key < 0 || key >= CLAN_COUNT) return 0;
        const Daimyouke& d = g_Daimyouke[key];
        if (!Siro_IsValid(d.honjou)) return 0;
        sum = Siro_Value_Get(d.honjou);
        // The main castle is added whenever it is valid. Its links are read in slot order up to
        // the first -1. A neighbour counts only when the clan owns it, no group holds it and the
        // head is its lord.
        for (const SiroLink& l : g_Siro[d.honjou].michi) {
            if (l.neighbour == -1) break;
            if (!Siro_IsValid(l.neighbour)) continue;
            const Siro& n = g_Siro[l.neighbour];
            if (Clan_Index(n.ownerClan) == key && n.ownerGroup == -1 && n.lord == d.toushu) {
                sum += Siro_Value_Get(l.neighbour);
            }
        }
        return static_cast<int32_t>(sum);
    }
    if (scope == SIROSCOPE_ENEMIES) {
        if (key < 0 || key >= CLAN_COUNT) return 0;
        const Daimyouke& d = g_Daimyouke[key];
        for (int c = 0; c < SIRO_COUNT; ++c) {
            const int owner = Clan_Index(g_Siro[c].ownerClan);
            if (owner >= CLAN_COUNT) continue;
            // gaikou is indexed by the owner clan, so the key clan's own castles count only if its
            // entry for itself is war or sworn enmity. Unowned castles are skipped.
            const uint8_t kind = d.gaikou[owner].kind;
            if (kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI) sum += Siro_Value_Get(static_cast<int16_t>(c));
        }
        return static_cast<int32_t>(sum);
    }
    if (!ScopeTaken(scope, {0, 1, 2, 4})) return 0;
    sum = Selected_Sum(scope, key, 0, SIRO_COUNT, HONJOU_COUNTED, [](int16_t c) { return Siro_Value_Get(c); });
    return static_cast<int32_t>(sum);
}

void Siro_Value_SumByClan(uint32_t out[256])
{
    for (int i = 0; i < 256; ++i) out[i] = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        // The sum is indexed by the Clan_Index of the owner byte, which is why all 256 slots are
        // cleared first.
        out[Clan_Index(g_Siro[c].ownerClan)] += static_cast<uint32_t>(Siro_Value_Get(static_cast<int16_t>(c)));
    }
}

int32_t Kuni_SiroValue_Sum(uint8_t scope, uint8_t kuni, int16_t key)
{
    if (!ScopeTaken(scope, {0, 1, 2, 4})) return 0;
    int first, end;
    KuniRange(kuni, &first, &end);
    return static_cast<int32_t>(Selected_Sum(scope, key, first, end, HONJOU_COUNTED, [](int16_t c) { return Siro_Value_Get(c); }));
}

int32_t Siro_Stock84_Sum(uint8_t scope, int16_t key)
{
    if (!ScopeTaken(scope, {0, 1, 2, 4})) return 0;
    return static_cast<int32_t>(
        Selected_Sum(scope, key, 0, SIRO_COUNT, HONJOU_COUNTED, [](int16_t c) { return g_Siro[c].hatamotoBase; }));
}

uint16_t Siro_Scope_Count(uint8_t scope, int16_t key)
{
    if (!ScopeTaken(scope, {0, 1, 2, 4, 7})) return 0;
    uint16_t n = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        // Counting uses HONJOU_LEFT_OUT, while Kuni_SiroScope_Count uses HONJOU_COUNTED, so for
        // scope 7 the two leave out or keep the main castle.
        if (Selected(scope, key, static_cast<int16_t>(c), HONJOU_LEFT_OUT)) ++n;
    }
    return n;
}

uint16_t Kuni_SiroScope_Count(uint8_t scope, int16_t key, uint8_t kuni)
{
    if (!ScopeTaken(scope, {0, 1, 2, 4, 7})) return 0;
    int first, end;
    KuniRange(kuni, &first, &end);
    uint16_t n = 0;
    for (int c = first; c < end; ++c) {
        if (Selected(scope, key, static_cast<int16_t>(c), HONJOU_COUNTED)) ++n;
    }
    return n;
}

int32_t Siro_List_KokudakaSum(std::span<const int16_t> list)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < list.size() && i < SIRO_COUNT; ++i) {
        // Reading stops at the first -1. An invalid number is skipped and does not end the walk.
        if (list[i] == -1) break;
        if (Siro_IsValid(list[i])) sum += g_Siro[list[i]].kokudaka;
    }
    return static_cast<int32_t>(sum);
}

int32_t Siro_List_GunSum(std::span<const int16_t> list)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < list.size() && i < SIRO_COUNT; ++i) {
        if (list[i] == -1) break;
        // Zero or negative production is left out rather than subtracted.
        if (Siro_IsValid(list[i]) && g_Siro[list[i]].teppouSeisan > 0) sum += static_cast<uint32_t>(g_Siro[list[i]].teppouSeisan);
    }
    return static_cast<int32_t>(sum);
}
