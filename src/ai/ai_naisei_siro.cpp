// The castles a computer clan's domestic deciders work on: the interior and safe castles, and
// for each self-choosing command the castle where it gains most.
#include <cstdint>
#include <span>

#include "ai/ai_clan_lists.h"
#include "ai/ai_naisei.h"
#include "seiji/naisei.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"
#include "tables/sort_work.h"

namespace {

int32_t Size(std::span<const int16_t> list) { return static_cast<int32_t>(list.size()); }

bool Contains(std::span<const int16_t> list, int16_t castle)
{
    return List_S16_Contains(list, castle, Size(list)) != 0;
}

// Keeps, in order, the castles of the list (-1 ends) for which keep(castle) holds; -1 after
// them. Returns their number.
template <typename F>
int16_t Pool_Keep(std::span<int16_t> list, F keep)
{
    int16_t n = 0;
    for (int32_t i = 0; i < Size(list) && list[i] != -1; ++i) {
        if (keep(list[i])) list[n++] = list[i];
    }
    for (int32_t i = n; i < Size(list) && list[i] != -1; ++i) list[i] = -1;
    return n;
}

// The castle of the pool (-1 ends) with the largest key (compared unsigned), the lowest
// castle number among equals; -1 for an empty pool. The pool comes back in ascending order.
template <typename F>
int16_t Pool_Largest(std::span<int16_t> pool, F key)
{
    const int32_t n = SortWork_S16_Begin(pool, Size(pool));
    for (int32_t i = 0; i < n; ++i) {
        g_SortWork.entries[i].id = pool[i];
        g_SortWork.entries[i].key[0] = key(pool[i]);
    }
    return SortWork_Max_Get(1);
}

// -1 for none, the castle for one, else the largest by the key.
template <typename F>
int16_t Pool_Pick(std::span<int16_t> pool, int16_t n, F key)
{
    if (n <= 0) return -1;
    if (n == 1) return pool[0];
    return Pool_Largest(pool, key);
}

// The clan's castles not under siege whose road links (up to the first -1) all lead to a
// castle the test accepts.
template <typename F>
int16_t Bounded_List(uint8_t clan, std::span<int16_t> out, F neighbourOk)
{
    List_S16_Fill(out, -1, Size(out));
    if (!Clan_IsValid(clan)) return 0;
    Daimyouke_SiroListFiltered_Get(5, static_cast<uint8_t>(Clan_Index(clan)), out);
    return Pool_Keep(out, [&](int16_t c) {
        if (!Siro_IsValid(c)) return false;
        for (const SiroLink& link : g_Siro[c].michi) {
            if (link.neighbour == -1) break;
            if (!Siro_IsValid(link.neighbour) || !neighbourOk(g_Siro[link.neighbour].ownerClan)) return false;
        }
        return true;
    });
}

// The interior castles, or the safe castles when the clan has none.
int16_t InnerOrSafe_List(uint8_t clan, std::span<int16_t> out)
{
    const int16_t n = Daimyouke_InnerSiro_List(clan, out);
    return n > 0 ? n : Daimyouke_SafeSiro_List(clan, out);
}

// The castles of `list` that are also in `pool` (order of `list`); -1 after them.
int16_t Pool_Intersect(std::span<int16_t> list, std::span<const int16_t> pool)
{
    return Pool_Keep(list, [&](int16_t c) { return Contains(pool, c); });
}

int16_t s_pool[SIRO_COUNT];
int16_t s_area[SIRO_COUNT];

}  // namespace

int16_t Daimyouke_InnerSiro_List(uint8_t clan, std::span<int16_t> out)
{
    return Bounded_List(clan, out, [clan](int8_t owner) { return Clan_Index(owner) == Clan_Index(clan); });
}

int16_t Daimyouke_SafeSiro_List(uint8_t clan, std::span<int16_t> out)
{
    uint8_t friends[CLAN_COUNT];
    List_U8_Fill(friends, CLAN_NONE, CLAN_COUNT);
    if (Clan_IsValid(clan)) Daimyouke_Allies_List(static_cast<uint8_t>(Clan_Index(clan)), friends);
    return Bounded_List(clan, out, [&](int8_t owner) {
        if (Clan_IsNone(owner)) return false;
        return Clan_Index(owner) == Clan_Index(clan) ||
               List_U8_Contains(friends, Clan_Index(owner), CLAN_COUNT) != 0;
    });
}


namespace {

int16_t s_target[SIRO_COUNT];
int16_t s_tied[SIRO_COUNT];

// A signed byte read as the sort workspace holds it: its 32-bit pattern.
uint32_t S8_Key(uint8_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value))); }

// The pool of command 6: the castles it can still be given on that are interior castles, or
// safe castles when none is interior.
int16_t HeinouPool_Build(uint8_t clan)
{
    Naisei_TargetSiro_List(clan, 6, s_target);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) Daimyouke_InnerSiro_List(clan, s_area);
        else Daimyouke_SafeSiro_List(clan, s_area);
        List_S16_Copy(s_pool, s_target, SIRO_COUNT);
        const int16_t n = Pool_Intersect(s_pool, s_area);
        if (n > 0) return n;
    }
    return 0;
}

bool Lord_HasRole1(int16_t castle)
{
    const int16_t lord = g_Siro[castle].lord;
    return Busho_IsValid(lord) && g_Busho[lord].jinjiRole == 1;
}

}  // namespace

int16_t Naisei_AiHeinouSiro_Choose(uint8_t clan, std::span<const int16_t> planned)
{
    if (!Clan_IsValid(clan)) return -1;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    if (HeinouPool_Build(clan) == 0) return -1;
    const int32_t limit = 15 * d.level + 10;
    int16_t n = Pool_Keep(s_pool, [&](int16_t c) { return g_Siro[c].heinouBunri <= limit; });
    n = Pool_Keep(s_pool, [&](int16_t c) { return !Contains(planned, c); });
    if (n <= 1) return n == 1 ? s_pool[0] : int16_t{-1};

    // The castles one command raises most.
    uint32_t top = 0;
    for (int16_t i = 0; i < n; ++i) {
        const uint32_t k = S8_Key(g_Siro[s_pool[i]].heinouStep);
        if (i == 0 || k > top) top = k;
    }
    n = Pool_Keep(s_pool, [&](int16_t c) { return S8_Key(g_Siro[c].heinouStep) == top; });
    if (n == 1) return s_pool[0];
    if (Contains(s_pool, d.honjou)) return d.honjou;

    // Of the rest, those of a lord in charge of the clan's land, else those the head holds.
    List_S16_Copy(s_tied, s_pool, SIRO_COUNT);
    int16_t r = Pool_Keep(s_pool, Lord_HasRole1);
    if (r == 0) {
        List_S16_Copy(s_pool, s_tied, SIRO_COUNT);
        r = Pool_Keep(s_pool, [&](int16_t c) { return g_Siro[c].lord == d.toushu; });
    }
    return Pool_Pick(s_pool, r, [](int16_t c) { return uint32_t{g_Siro[c].heinouBunri}; });
}

int16_t Naisei_AiKouzanSiro_Choose(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return -1;
    Naisei_TargetSiro_List(clan, 4, s_pool);
    const int16_t n = Pool_Keep(s_pool, [](int16_t c) {
        const Siro& s = g_Siro[c];
        if (s.kouzanMax < 1) return false;
        const double max = s.kouzanMax;
        return s.kouzan <= static_cast<int32_t>(max - max * 0.05);
    });
    return Pool_Pick(s_pool, n, [](int16_t c) { return static_cast<uint32_t>(g_Siro[c].kouzanMax); });
}

int16_t Naisei_AiKaikonSiro_Choose(uint8_t clan)
{
    if (!Clan_IsValid(clan) || Daimyouke_SafeSiro_List(clan, s_pool) == 0) return -1;
    const int16_t n = Pool_Keep(s_pool, [](int16_t c) { return static_cast<uint32_t>(g_Siro[c].kaikonYield) >= 5000u; });
    return Pool_Pick(s_pool, n, [](int16_t c) { return static_cast<uint32_t>(g_Siro[c].kaikonYield); });
}

int16_t Naisei_AiRakuichiSiro_Choose(uint8_t clan, std::span<const int16_t> planned)
{
    if (!Clan_IsValid(clan) || InnerOrSafe_List(clan, s_pool) == 0) return -1;
    int16_t n = Pool_Keep(s_pool, [&](int16_t c) { return !Contains(planned, c); });
    if (n <= 1) return n == 1 ? s_pool[0] : int16_t{-1};
    n = Pool_Keep(s_pool, [](int16_t c) {
        const Siro& s = g_Siro[c];
        const double max = s.joukamachiMax;
        return s.joukamachi < static_cast<int32_t>(max - max * 0.1);
    });
    return Pool_Pick(s_pool, n, [](int16_t c) { return uint32_t{g_Siro[c].joukamachiMax}; });
}

int16_t Naisei_AiChikkouSiro_Choose(uint8_t clan)
{
    if (!Clan_IsValid(clan) || Daimyouke_SafeSiro_List(clan, s_pool) == 0) return -1;
    const int16_t n = Pool_Keep(s_pool, [](int16_t c) { return g_Siro[c].minato >= 0 && g_Siro[c].minato < 200; });
    return Pool_Pick(s_pool, n, [](int16_t c) { return static_cast<uint32_t>(g_Siro[c].minato); });
}
