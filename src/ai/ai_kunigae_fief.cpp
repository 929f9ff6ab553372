// A computer lord's choice of the new fief of a vassal it moves (国替え).
#include "ai/ai_kunigae_fief.h"

#include <algorithm>

#include "ai/ai_clan_lists.h"
#include "ai/ai_gaikou_calls.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gaikou/gaikou_internal.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

const char kBadArea[] = "不正なエリアを通過しました！";

enum : int32_t {
    KUNI_SIRO_MAX = 30,   // castles of one province
};

// The provinces of the first way, and the order in which whole regions are preferred.
constexpr uint8_t kListedKuni[] = {17, 51, 5, 29, 20, 10, 27, 37, 24, 55, 53, 52, 54, 63, 40, 39, 4, 36};
constexpr uint8_t kChihouOrder[] = {1, 8, 9, 2, 5, 7, 4, 3, 6};

uint8_t s_Vassal = CLAN_NONE;
int16_t s_SiroNeed = 0;
uint32_t s_KokudakaNeed = 0;

int32_t Length(std::span<const int16_t> list)
{
    int32_t n = 0;
    while (n < static_cast<int32_t>(list.size()) && list[n] != -1) ++n;
    return n;
}

uint8_t HonjouKuni(uint8_t lord)
{
    const int16_t h = g_Daimyouke[lord].honjou;
    return Siro_IsValid(h) ? g_Siro[h].kuni : static_cast<uint8_t>(KUNI_NONE);
}

// Castle list B := the fief, castle list A := the vassal's castles (at most `vassalCount`
// of them), both -1 after their ends.
void WorkLists_Store(std::span<const int16_t> fief, int32_t vassalCount)
{
    CommandWork& w = g_CommandWork;
    int16_t list[CW_SIRO_MAX];
    List_S16_Fill(list, -1, CW_SIRO_MAX);
    const int32_t n = std::min<int32_t>(Length(fief), CW_SIRO_MAX);
    std::copy(fief.begin(), fief.begin() + n, list);
    Gaikou_WorkList_Store(w.siroListB, list, CW_SIRO_MAX);
    w.siroCountB = static_cast<int16_t>(n);
    Daimyouke_SiroList_Get(s_Vassal, list);
    const int32_t m = std::min(Length(list), vassalCount);
    for (int32_t i = m; i < CW_SIRO_MAX; ++i) list[i] = -1;
    Gaikou_WorkList_Store(w.siroListA, list, CW_SIRO_MAX);
    w.siroCountA = static_cast<int16_t>(m);
}

// A single castle: list A holds the vassal's first castle alone.
void Kunigae_SingleSiro_Store(int16_t castle)
{
    const int16_t one[] = {castle, -1};
    WorkLists_Store(one, 1);
}

void Kunigae_Fief_Store(std::span<const int16_t> set)
{
    WorkLists_Store(set, CW_SIRO_MAX);
}

// Of the head's castles in the province, the excluded ones left out, the one of lowest value
// (the lowest number among equals); -1 when none is left.
int16_t Kunigae_KuniSiro_Cheapest(uint8_t lord, uint8_t kuni, std::span<const int16_t> excluded)
{
    int16_t list[KUNI_SIRO_MAX];
    Kuni_ChokkatsuList_Get(lord, kuni, list, 0);
    int16_t best = -1;
    int32_t bestValue = 0;
    for (int16_t c : list) {
        if (c == -1) break;
        if (List_S16_Contains(excluded, c, static_cast<int32_t>(excluded.size()))) continue;
        const int32_t v = Siro_Value_Get(c);
        if (best == -1 || v < bestValue) {
            best = c;
            bestValue = v;
        }
    }
    return best;
}

// The castles of the last set tried that lie in the province are not seeds again.
void Kunigae_KuniOffered_Exclude(uint8_t kuni, std::span<int16_t> excluded)
{
    const CommandWork& w = g_CommandWork;
    for (int32_t i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) {
        const int16_t c = w.siroListB[i];
        if (c == -1) break;
        if (Siro_IsValid(c) && g_Siro[c].kuni == kuni) {
            List_S16_AddUnique(excluded, c, static_cast<int32_t>(excluded.size()));
        }
    }
}

// Every castle of the last set tried.
void Kunigae_Offered_Exclude(std::span<int16_t> excluded)
{
    const CommandWork& w = g_CommandWork;
    for (int32_t i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) {
        const int16_t c = w.siroListB[i];
        if (c == -1) break;
        List_S16_AddUnique(excluded, c, static_cast<int32_t>(excluded.size()));
    }
}

// The seeds of one province, cheapest first, each grown; a seed whose fief fails leaves out
// with it every castle of that set in the province.
bool Kuni_Fief_Try(uint8_t lord, uint8_t kuni)
{
    int16_t held[KUNI_SIRO_MAX];
    const int32_t heldCount = Kuni_ChokkatsuList_Get(lord, kuni, held, 0);
    int16_t excluded[KUNI_SIRO_MAX];
    List_S16_Fill(excluded, -1, KUNI_SIRO_MAX);
    // Each round leaves out at least its seed, so there are at most as many rounds as castles.
    for (int32_t round = 0; round <= KUNI_SIRO_MAX; ++round) {
        const int16_t c = Kunigae_KuniSiro_Cheapest(lord, kuni, excluded);
        if (c == -1) return false;
        g_CommandWork.targetChoice = c;
        if (Kunigae_SingleSiro_Test(c) || Kunigae_Fief_Grow(lord, c)) return true;
        Kunigae_KuniOffered_Exclude(kuni, excluded);
        if (heldCount <= Length(excluded)) return false;
    }
    return false;
}

// The next province of the first way: a province of the head's castles (in castle order), not
// the main castle's, in the fixed list and not tried yet; 255 when none.
uint8_t Kunigae_ListedKuni_Next(uint8_t lord, std::span<const uint8_t> tried)
{
    int16_t direct[SIRO_COUNT];
    Daimyouke_ChokkatsuList_Get(lord, direct, 0);
    const uint8_t home = HonjouKuni(lord);
    for (int16_t c : direct) {
        if (c == -1) break;
        const uint8_t k = g_Siro[c].kuni;
        if (k == home || List_U8_Contains(tried, k, static_cast<int32_t>(tried.size()))) continue;
        if (std::find(std::begin(kListedKuni), std::end(kListedKuni), k) != std::end(kListedKuni)) return k;
    }
    return KUNI_NONE;
}

// The provinces of the region, lowest 石高 first (province order among equals); 255 after.
void Chihou_Kuni_SortByKokudaka(uint8_t region, std::span<uint8_t> kuniList)
{
    List_U8_Fill(kuniList, KUNI_NONE, static_cast<int32_t>(kuniList.size()));
    uint8_t first = 0, end = 0;
    Chihou_KuniRange_Get(region, &first, &end);
    size_t n = 0;
    for (uint8_t k = first; k < end && n < kuniList.size(); ++k) kuniList[n++] = k;
    int32_t koku[KUNI_COUNT] = {};
    for (size_t i = 0; i < n; ++i) koku[kuniList[i]] = Kuni_Kokudaka_Sum(SIROSCOPE_HONJOU_AREA, kuniList[i], 0);
    std::stable_sort(kuniList.begin(), kuniList.begin() + static_cast<std::ptrdiff_t>(n),
                     [&](uint8_t a, uint8_t b) { return koku[a] < koku[b]; });
}

// The head's castles with a road neighbour owned by one of the clans.
int32_t Kunigae_AllyBorderSiro_List(uint8_t lord, std::span<const uint8_t> allies, std::span<int16_t> list)
{
    List_S16_Fill(list, -1, static_cast<int32_t>(list.size()));
    int16_t direct[SIRO_COUNT];
    Daimyouke_ChokkatsuList_Get(lord, direct, 0);
    int32_t n = 0;
    for (int16_t c : direct) {
        if (c == -1) break;
        if (n < static_cast<int32_t>(list.size()) && Siro_NeighbourOwnerIn_Test(c, allies)) list[n++] = c;
    }
    return n;
}

// The castles in the main castle's province leave the list.
void Kunigae_HonjouKuniSiro_Drop(uint8_t lord, std::span<int16_t> list)
{
    const uint8_t home = HonjouKuni(lord);
    int32_t n = 0;
    for (int16_t c : list) {
        if (c == -1) break;
        if (g_Siro[c].kuni != home) list[n++] = c;
    }
    for (size_t i = static_cast<size_t>(n); i < list.size(); ++i) list[i] = -1;
}

// The excluded castles leave the list for good; of the rest the one of lowest value (the
// lowest number among equals); -1 when none is left.
int16_t Kunigae_BorderSiro_Cheapest(std::span<int16_t> list, std::span<const int16_t> excluded)
{
    int32_t n = 0;
    for (int16_t c : list) {
        if (c == -1) break;
        if (!List_S16_Contains(excluded, c, static_cast<int32_t>(excluded.size()))) list[n++] = c;
    }
    for (size_t i = static_cast<size_t>(n); i < list.size(); ++i) list[i] = -1;
    int16_t best = -1;
    int32_t bestValue = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = Siro_Value_Get(list[i]);
        if (best == -1 || v < bestValue || (v == bestValue && list[i] < best)) {
            best = list[i];
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

void Kunigae_AiFief_Limits_Set(uint8_t vassal, int16_t siroNeed, uint32_t kokudakaNeed)
{
    s_Vassal = vassal;
    s_SiroNeed = siroNeed;
    s_KokudakaNeed = kokudakaNeed;
}

bool Kunigae_SingleSiro_Test(int16_t castle)
{
    if (s_SiroNeed > 1 || !Siro_IsValid(castle)) return false;
    if (static_cast<uint32_t>(std::max(g_Siro[castle].kokudaka, 0)) < s_KokudakaNeed) return false;
    Kunigae_SingleSiro_Store(castle);
    return true;
}

bool Kunigae_Fief_Test(std::span<const int16_t> set)
{
    if (Length(set) < s_SiroNeed) return false;
    if (static_cast<uint32_t>(Siro_List_KokudakaSum(set)) < s_KokudakaNeed) return false;
    Kunigae_Fief_Store(set);
    return true;
}

bool Kunigae_Fief_Grow(uint8_t lord, int16_t seed)
{
    if (lord >= CLAN_COUNT || !Siro_IsValid(seed)) return false;
    const int16_t head = g_Daimyouke[lord].toushu;
    const int16_t honjou = g_Daimyouke[lord].honjou;
    // The set may come to hold every castle of the map.
    int16_t set[SIRO_COUNT];
    List_S16_Fill(set, -1, SIRO_COUNT);
    set[0] = seed;
    int32_t n = 1;
    int16_t border[SIRO_COUNT];
    // Every round adds at least one castle not yet in the set, or ends.
    for (;;) {
        Busho_BorderJoushuSiro_Get(head, set, border);
        Siro_List_SortByValue(border, 1);
        bool grew = false;
        for (int16_t c : border) {
            if (c == -1 || n >= SIRO_COUNT) break;
            if (c == honjou) continue;
            set[n++] = c;
            grew = true;
            if (Kunigae_Fief_Test(set)) return true;
        }
        if (!grew) {
            Kunigae_Fief_Store(set);
            return false;
        }
    }
}

uint8_t Kunigae_WholeChihou_Pick(uint8_t lord)
{
    for (uint8_t r : kChihouOrder) {
        uint8_t first = 0, end = 0;
        Chihou_KuniRange_Get(r, &first, &end);
        if (first >= end) continue;
        bool all = true;
        for (uint8_t k = first; k < end && all; ++k) all = Clan_Index(g_Kuni[k].shihai) == lord;
        if (all) return r;
    }
    return 255;
}

bool Kunigae_AiFief_ByListedKuni(uint8_t lord)
{
    uint8_t tried[KUNI_COUNT];
    List_U8_Fill(tried, KUNI_NONE, KUNI_COUNT);
    for (;;) {
        const uint8_t k = Kunigae_ListedKuni_Next(lord, tried);
        if (k == KUNI_NONE) return false;
        if (Kuni_Fief_Try(lord, k)) return true;
        List_U8_AddUnique(tried, k, KUNI_COUNT);
    }
}

bool Kunigae_AiFief_ByChihou(uint8_t lord)
{
    const uint8_t r = Kunigae_WholeChihou_Pick(lord);
    if (r == 255) return false;
    uint8_t provinces[KUNI_COUNT];
    Chihou_Kuni_SortByKokudaka(r, provinces);
    const uint8_t home = HonjouKuni(lord);
    for (uint8_t k : provinces) {
        if (k == KUNI_NONE) break;
        int16_t held[KUNI_SIRO_MAX];
        if (k == home || Kuni_ChokkatsuList_Get(lord, k, held, 0) == 0) continue;
        if (Kuni_Fief_Try(lord, k)) return true;
    }
    Debug_Assert(kBadArea);
    return false;
}

bool Kunigae_AiFief_ByAllyBorder(uint8_t lord, uint8_t vassal)
{
    uint8_t allies[CLAN_COUNT];
    Daimyouke_Allies_List(lord, allies);
    List_U8_Remove(allies, vassal, CLAN_COUNT);
    int16_t src[SIRO_COUNT];
    if (Kunigae_AllyBorderSiro_List(lord, allies, src) == 0) return false;
    Kunigae_HonjouKuniSiro_Drop(lord, src);
    const int32_t rounds = Length(src);
    if (rounds == 0) return false;
    int16_t excluded[SIRO_COUNT];
    List_S16_Fill(excluded, -1, SIRO_COUNT);
    for (int32_t i = 0; i < rounds; ++i) {
        const int16_t c = Kunigae_BorderSiro_Cheapest(src, excluded);
        if (c == -1) return false;
        g_CommandWork.targetChoice = c;
        if (Kunigae_SingleSiro_Test(c) || Kunigae_Fief_Grow(lord, c)) return true;
        Kunigae_Offered_Exclude(excluded);
        if (Length(excluded) >= Length(src)) return false;
    }
    Debug_Assert(kBadArea);
    return false;
}

bool Kunigae_AiFief_ChooseWithin(uint8_t lord, uint8_t vassal, int16_t siroNeed, uint32_t kokudakaNeed)
{
    if (lord >= CLAN_COUNT || vassal >= CLAN_COUNT) {
        Debug_Assert("国替えの大名家番号が不正です");
        return false;
    }
    Kunigae_AiFief_Limits_Set(vassal, siroNeed, kokudakaNeed);
    return Kunigae_AiFief_ByListedKuni(lord) || Kunigae_AiFief_ByChihou(lord) ||
           Kunigae_AiFief_ByAllyBorder(lord, vassal);
}

bool Kunigae_AiFief_Choose(uint8_t lord, uint8_t vassal)
{
    if (lord >= CLAN_COUNT || vassal >= CLAN_COUNT) {
        Debug_Assert("国替えの大名家番号が不正です");
        return false;
    }
    // The envoy stands in general list A at the chosen row.
    const CommandWork& w = g_CommandWork;
    const int16_t envoy = (w.bushoRow >= 0 && w.bushoRow < CW_BUSHO_MAX) ? w.bushoListA[w.bushoRow] : int16_t{-1};
    const int16_t need = Kunigae_SiroLimit_Get(vassal);
    const uint32_t koku = Kunigae_Cost_Get(vassal, envoy);
    return Kunigae_AiFief_ChooseWithin(lord, vassal, need, koku);
}
