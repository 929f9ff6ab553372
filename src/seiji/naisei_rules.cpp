// The 内政 candidate rules (executors, target castles, the roads open to 道普請), the
// affordability tests, the two ways a general reaches castles (one castle at a time, or every
// candidate castle of a province), the pairings and target modes built on them, and the nine
// availability tests of the menu.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "diag/diag.h"
#include "map/route_search.h"
#include "seiji/naisei.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"

namespace {

// The span's full capacity, not the number of entries before the first -1.
int32_t Size(std::span<const int16_t> list) { return static_cast<int32_t>(list.size()); }

// The entries before the first -1.
int32_t Count(std::span<const int16_t> list) { return List_S16_Count(list, Size(list)); }

// Searches the whole capacity, not just the entries before the first -1.
bool Contains(std::span<const int16_t> list, int16_t value) { return List_S16_Contains(list, value, Size(list)) != 0; }

bool KuniContains(const uint8_t list[65], uint8_t kuni) { return List_U8_Contains(std::span<const uint8_t>(list, 65), kuni, 65) != 0; }

void KuniAdd(uint8_t list[65], uint8_t kuni) { List_U8_AddUnique(std::span<uint8_t>(list, 65), kuni, 65); }

// Where a general is.
int16_t At(int16_t general) { return Busho_HomeFirstCastle_Get(general); }

// 255 marks an invalid castle, the same value that ends province lists.
uint8_t Kuni_Of(int16_t castle) { return Siro_IsValid(castle) ? g_Siro[castle].kuni : 255; }

// Null for an invalid clan. Every caller here tests the pointer before use.
const Daimyouke* Clan_Get(uint8_t clan) { return Clan_IsValid(clan) ? &g_Daimyouke[Clan_Index(clan)] : nullptr; }

int16_t Honjou_Of(uint8_t clan)
{
    const Daimyouke* d = Clan_Get(clan);
    return d ? d->honjou : -1;
}

// The main castle's land neighbours and sea lane.
struct Neighbours {
    // Filled by Siro_Neighbours_Get, or entirely -1 when the main castle is invalid, so no valid
    // castle number is found in it.
    int16_t list[CW_SIRO_MAX];
    explicit Neighbours(int16_t honjou)
    {
        if (Siro_IsValid(honjou)) Siro_Neighbours_Get(honjou, list);
        else std::fill(std::begin(list), std::end(list), int16_t{-1});
    }
    bool Has(int16_t c) const { return List_S16_Contains(list, c, CW_SIRO_MAX) != 0; }
};

// Single-castle mode. A general reaches his own castle, or, standing at the main castle, also each
// neighbour of it. Example: a general at the main castle with neighbours {12, 40} reaches the main
// castle, 12 and 40.
bool Single_Reach(int16_t general, int16_t castle, int16_t honjou, const Neighbours& nb)
{
    const int16_t at = At(general);
    return at == castle || (at == honjou && nb.Has(castle));
}

// Province mode. A general reaches his own castle's province, or, standing at the main castle,
// also any province in n. n is built by Naisei_HonjouNeighbourKuni_List.
bool Province_Reach(int16_t general, uint8_t kuni, int16_t honjou, const uint8_t n[65])
{
    const int16_t at = At(general);
    return Kuni_Of(at) == kuni || (at == honjou && KuniContains(n, kuni));
}

bool Affordable(const Daimyouke& d)
{
    // Reads cpCost and amount as last written, so Naisei_Cost_SetFor must run for the same id and
    // castle count first.
    return d.cp >= g_CommandWork.cpCost &&
           static_cast<uint32_t>(d.shikin) >= static_cast<uint32_t>(g_ListWidget.amount);
}

}  // namespace

// ---- candidates -----------------------------------------------------------------------------

uint8_t Naisei_BushoKuni_Barred(uint8_t id, int16_t general)
{
    return Naisei_SiroKuni_Barred(id, At(general));
}

uint8_t Naisei_SiroKuni_Barred(uint8_t id, int16_t castle)
{
    // Ids outside 1..9 are never barred. A disrupted province bars every id in range, and a
    // typhoon-struck one bars only 築港.
    if (id < 1 || id > 9) return 0;
    const uint8_t kuni = Kuni_Of(castle);
    if (!Kuni_IsValid(kuni)) return 0;
    if (g_Kuni[kuni].disrupted == 1) return 1;
    return id == SEIJI_CHIKKOU && g_Kuni[kuni].typhoonStruck == 1 ? 1 : 0;
}

void Naisei_JikkouBusho_List(uint8_t clan, uint8_t id, std::span<int16_t> out)
{
    // The output is cleared to -1 first, so an invalid clan yields an empty list.
    List_S16_Fill(out, -1, Size(out));
    const Daimyouke* d = Clan_Get(clan);
    if (!d) return;
    size_t n = 0;
    // Walks the clan's generals in Busho_ClanNext_Find order and stops when out is full. A full
    // list then carries no -1 end marker.
    for (int16_t g = Busho_ClanNext_Find(0, clan); g < BUSHO_COUNT && n < out.size();
         g = Busho_ClanNext_Find(g + 1, clan)) {
        const Busho& b = g_Busho[g];
        if (!Busho_Active_Test(g)) continue;
        if (Naisei_BushoKuni_Barred(id, g)) continue;
        // Drops generals with a nonzero ryouyou, with a yorioya set, or who are outsiders.
        if (b.ryouyou != 0 || b.yorioya != -1 || Busho_Outsider_Test(g)) continue;
        // Only generals whose acted value is 0 or 2 may act.
        if (b.acted != 0 && b.acted != 2) continue;
        bool ok = true;
        switch (id) {
        case SEIJI_HONJOU_IDOU:
            // A main-castle move needs the general at the current main castle and a move cost
            // within the clan's funds.
            ok = At(g) == d->honjou && static_cast<uint32_t>(Naisei_HonjouIdouCost_Get(clan, g)) <=
                                           static_cast<uint32_t>(d->shikin);
            break;
        // Ability floors by id: 140 for 開墾, 150 for 鉱山, 100 for 築港. Other ids impose none here.
        case SEIJI_KAIKON: ok = Busho_YorikiAbility_Get(g, AbilityKind::Seiji) >= 140; break;
        case SEIJI_KOUZAN: ok = Busho_YorikiAbility_Get(g, AbilityKind::Seiji) >= 150; break;
        case SEIJI_CHIKKOU: ok = Busho_YorikiAbility_Get(g, AbilityKind::Seiji) >= 100; break;
        default: break;
        }
        if (ok) out[n++] = g;
    }
}

uint8_t Siro_HeinouRoom_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    // heinouStep is read as signed. Example: step 2 in year 1560 gives 10 + 60 = 70. Before year
    // 1505 the year term stays at 5, and the total is capped at 100.
    int32_t limit = 5 * static_cast<int8_t>(s.heinouStep) + std::max<int32_t>(5, g_SysData.year - 1500);
    if (limit > 100) limit = 100;
    return s.heinouBunri < limit ? 1 : 0;
}

uint8_t Siro_MichibushinRoads_Get(uint8_t clan, int16_t castle, uint8_t out[8])
{
    // Slots are filled in road order from the front, and unused ones stay 255.
    std::memset(out, 255, 8);
    const Daimyouke* d = Clan_Get(clan);
    if (!d || !Siro_IsValid(castle)) return 0;
    uint8_t found = 0;
    for (uint8_t slot = 0; slot < 8; ++slot) {
        const SiroLink& link = g_Siro[castle].michi[slot];
        const int16_t n = link.neighbour;
        // A neighbour of -1 ends the castle's road list.
        if (n == -1) break;
        if (!Siro_IsValid(n)) {
            // An out-of-range neighbour is reported and skipped, so the scan goes on to the next
            // slot.
            Debug_Assert("Siro_MichibushinRoads_Get: road to a castle out of range");
            continue;
        }
        const Siro& other = g_Siro[n];
        // Skips a besieged neighbour, or one whose 道普請 is already done. naiseiDone is indexed by
        // id - 2.
        if (!Clan_IsNone(other.kakomiClan) || other.naiseiDone[SEIJI_MICHIBUSHIN - 2] != 0) continue;
        // The neighbour qualifies if it is the clan's own, or if its valid owner stands in a
        // diplomatic kind from 3 to 7 with this clan.
        bool qualifies = Clan_Index(other.ownerClan) == Clan_Index(clan);
        if (!qualifies && !Clan_IsNone(other.ownerClan) && Clan_IsValid(other.ownerClan)) {
            const uint8_t kind = d->gaikou[Clan_Index(other.ownerClan)].kind;
            qualifies = kind >= 3 && kind <= 7;
        }
        if (!qualifies) continue;
        // A road qualifies below level 3 when distance exceeds level by more than 1. Example:
        // distance 4 at level 2 qualifies; distance 3 at level 2 does not.
        if (link.roadLevel < 3 && static_cast<int32_t>(link.distance) - link.roadLevel > 1) out[found++] = slot;
    }
    return found > 0 ? 1 : 0;
}

void Naisei_TargetSiro_List(uint8_t clan, uint8_t id, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, Size(out));
    const Daimyouke* d = Clan_Get(clan);
    if (!d) return;
    size_t n = 0;
    uint8_t roads[8];
    // Castles are scanned in number order. Only owned, unbesieged ones that are neither
    // tozama-held nor in a barred province go on to the per-id test.
    for (int16_t c = 0; c < SIRO_COUNT && n < out.size(); ++c) {
        const Siro& s = g_Siro[c];
        if (Clan_Index(s.ownerClan) != Clan_Index(clan) || !Clan_IsNone(s.kakomiClan)) continue;
        if (Siro_TozamaHeld_Test(c) || Naisei_SiroKuni_Barred(id, c)) continue;
        // Marks a castle whose command of this id is already done; ids 2..9 map to
        // naiseiDone[0..7].
        const bool used = id >= 2 && id <= 9 && s.naiseiDone[id - 2] != 0;
        bool ok = true;
        switch (id) {
        // The clan head must be lord of the castle, with no ownerGroup set, and it must not
        // already be the main castle.
        case SEIJI_HONJOU_IDOU: ok = s.lord == d->toushu && s.ownerGroup == -1 && c != d->honjou; break;
        case SEIJI_KAIKON: ok = s.kaikonYield != 0 && !used; break;
        case SEIJI_RAKUICHI: ok = s.joukamachiMax != 0 && s.joukamachi != s.joukamachiMax && !used; break;
        case SEIJI_KOUZAN: ok = s.kouzanMax >= 1 && s.kouzanMax > s.kouzan && !used; break;
        case SEIJI_CHIKKOU: ok = s.minato != -1 && !used; break;
        case SEIJI_HEINOU:
            ok = Siro_HeinouRoom_Test(c) && !used &&
                 static_cast<uint32_t>(d->shikin) >= static_cast<uint32_t>(Naisei_HeinouCost_Get(c)) &&
                 s.heinouBunri < 100;
            break;
        case SEIJI_YASEN: ok = s.yasen < 21 && !used; break;
        case SEIJI_MUNEBETSU: ok = s.munebetsu < 21 && !used; break;
        // roads is scratch here; only whether any road qualifies matters.
        case SEIJI_MICHIBUSHIN: ok = !used && Siro_MichibushinRoads_Get(clan, c, roads); break;
        default: break;
        }
        if (ok) out[n++] = c;
    }
}

// ---- affordability ---------------------------------------------------------------------------

uint8_t Naisei_Cost_Affordable(uint8_t id, uint8_t clan, int16_t n)
{
    const Daimyouke* d = Clan_Get(clan);
    // Left in g_CommandWork after the call returns, so the next reader of siroCountB sees n.
    g_CommandWork.siroCountB = n;
    Naisei_Cost_SetFor(clan, id);
    return d && Affordable(*d) ? 1 : 0;
}

// Tests the cost for 30 castles, the most a province list holds here.
uint8_t Naisei_CostMax_Affordable(uint8_t id, uint8_t clan) { return Naisei_Cost_Affordable(id, clan, 30); }

uint8_t Naisei_HeinouCost_Affordable(uint8_t clan, uint8_t kuni, std::span<const int16_t> castles)
{
    int16_t inKuni[30];
    // c counts the candidate castles in this province, of which inKuni keeps at most 30.
    const uint8_t c = Siro_List_FilterByKuniCount(castles, kuni, inKuni);
    g_CommandWork.siroCountB = c;
    Naisei_Cost_SetFor(clan, SEIJI_HEINOU);
    const Daimyouke* d = Clan_Get(clan);
    // CP is compared to the castle count rather than to cpCost. Funds must cover the summed
    // per-castle costs. Example: costs 200 and 350 need funds of at least 550.
    if (!d || d->cp < c) return 0;
    uint32_t sum = 0;
    for (uint8_t i = 0; i < c && i < 30; ++i) sum += static_cast<uint32_t>(Naisei_HeinouCost_Get(inKuni[i]));
    return static_cast<uint32_t>(d->shikin) >= sum ? 1 : 0;
}

// ---- province mode ---------------------------------------------------------------------------

uint8_t Naisei_MultiKuni_List(uint8_t clan, uint8_t id, std::span<const int16_t> castles, uint8_t out[65])
{
    std::memset(out, 255, 65);
    // Collects provinces that hold at least two of the candidate castles, in first-seen order.
    // Example: castles in provinces 3, 5, 3 give {3}.
    const int32_t n = Count(castles);
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t k = Kuni_Of(castles[i]);
        if (KuniContains(out, k)) continue;
        for (int32_t j = i + 1; j < n; ++j) {
            if (Kuni_Of(castles[j]) == k) {
                KuniAdd(out, k);
                break;
            }
        }
    }
    if (out[0] == 255) return 0;
    // For ids other than 兵農, if even the 30-castle cost is affordable, every province stays.
    // Otherwise each province is tested at its own castle count, which overwrites siroCountB each
    // time.
    if (id != SEIJI_HEINOU && Naisei_CostMax_Affordable(id, clan)) return 1;
    uint8_t kept[65];
    std::memset(kept, 255, sizeof kept);
    for (int i = 0; i < 65 && out[i] != 255; ++i) {
        const uint8_t p = out[i];
        const uint8_t ok = id == SEIJI_HEINOU ? Naisei_HeinouCost_Affordable(clan, p, castles)
                                              : Naisei_Cost_Affordable(id, clan, Siro_List_KuniCount(castles, p));
        if (ok) KuniAdd(kept, p);
    }
    std::memcpy(out, kept, 65);
    return out[0] != 255 ? 1 : 0;
}

void Naisei_HonjouNeighbourKuni_List(int16_t honjou, std::span<const int16_t> castles, uint8_t out[65])
{
    std::memset(out, 255, 65);
    const Neighbours nb(honjou);
    // Only neighbours that are candidates count. An invalid one aborts with the list built so far.
    for (int i = 0; i < CW_SIRO_MAX && nb.list[i] != -1; ++i) {
        const int16_t c = nb.list[i];
        if (!Contains(castles, c)) continue;
        if (!Siro_IsValid(c)) {
            Debug_Assert("不正な城番号です。処理を中止します。");
            return;
        }
        KuniAdd(out, g_Siro[c].kuni);
    }
}

// ---- single-castle targets, pairings and modes ---------------------------------------------

void Naisei_SingleTarget_List(uint8_t clan, std::span<const int16_t> castles, int16_t general, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, Size(out));
    const int16_t honjou = Honjou_Of(clan);
    const int16_t at = At(general);
    // At the main castle, the main castle comes first if it is a candidate, then the candidate
    // neighbours in list order. Elsewhere, only his own castle, if it is a candidate.
    if (at == honjou) {
        const Neighbours nb(honjou);
        if (Contains(castles, honjou)) List_S16_AddUnique(out, honjou, Size(out));
        const int32_t n = Count(castles);
        for (int32_t i = 0; i < n; ++i) {
            if (nb.Has(castles[i])) List_S16_AddUnique(out, castles[i], Size(out));
        }
    } else if (Contains(castles, at) && !out.empty()) {
        out[0] = at;
    }
}

void Naisei_SingleTarget_Filter(uint8_t clan, int16_t general, std::span<int16_t> castles)
{
    static int16_t s_out[CW_SIRO_MAX];
    // s_out is a shared static buffer. The copy back is bounded by the castles span's size.
    Naisei_SingleTarget_List(clan, castles, general, s_out);
    List_S16_Copy(castles, s_out, Size(castles));
}

uint8_t Naisei_MultiTarget_List(uint8_t clan, uint8_t id, int16_t general, std::span<const int16_t> castles,
                                std::span<int16_t> out)
{
    List_S16_Fill(out, -1, Size(out));
    uint8_t p[65], n[65];
    // Empty output when no province has two or more candidates that pass the cost check.
    if (!Naisei_MultiKuni_List(clan, id, castles, p)) return 0;
    const int16_t honjou = Honjou_Of(clan);
    Naisei_HonjouNeighbourKuni_List(honjou, castles, n);
    uint8_t q[65];
    std::memset(q, 255, sizeof q);
    // Keeps the provinces the general reaches, then lists every candidate castle in them in
    // castles order.
    for (int i = 0; i < 65 && p[i] != 255; ++i) {
        if (Province_Reach(general, p[i], honjou, n)) KuniAdd(q, p[i]);
    }
    const int32_t count = Count(castles);
    size_t k = 0;
    for (int32_t i = 0; i < count && k < out.size(); ++i) {
        if (KuniContains(q, Kuni_Of(castles[i]))) out[k++] = castles[i];
    }
    return k > 0 ? 1 : 0;
}

uint8_t Naisei_TargetMode_Get(uint8_t clan, uint8_t id, int16_t general, std::span<int16_t> castles)
{
    static int16_t s_single[CW_SIRO_MAX], s_multi[CW_SIRO_MAX];
    // Both results are computed before castles is overwritten, since each reads it.
    Naisei_SingleTarget_List(clan, castles, general, s_single);
    Naisei_MultiTarget_List(clan, id, general, castles, s_multi);
    const bool single = s_single[0] != -1;
    const bool multi = s_multi[0] != -1;
    List_S16_Copy(castles, s_single, Size(castles));
    for (int i = 0; i < CW_SIRO_MAX && s_multi[i] != -1; ++i) List_S16_AddUnique(castles, s_multi[i], Size(castles));
    // 0 means both ways work, 1 province mode only, and 2 single mode only. 2 is also returned
    // when neither works, after the assert.
    if (single && multi) return 0;
    if (multi) return 1;
    if (!single) Debug_Assert("リストの作成前のチェック段階でミスがあります！");
    return 2;
}

void Naisei_HonjouKuni_List(uint8_t id, uint8_t clan, std::span<const int16_t> castles, int16_t honjou,
                            uint8_t out[65], uint8_t mode)
{
    std::memset(out, 255, 65);
    if (mode == 3) {
        const Neighbours nb(honjou);
        const int32_t n = Count(castles);
        for (int32_t i = 0; i < n; ++i) {
            if (castles[i] == honjou || nb.Has(castles[i])) KuniAdd(out, Kuni_Of(castles[i]));
        }
    } else if (mode == 1) {
        uint8_t p[65], nk[65];
        if (!Naisei_MultiKuni_List(clan, id, castles, p)) return;
        Naisei_HonjouNeighbourKuni_List(honjou, castles, nk);
        const uint8_t own = Kuni_Of(honjou);
        // Naisei_HonjouNeighbourKuni_List covers neighbours only, so the main castle's own
        // province is added when it has two or more candidates.
        if (KuniContains(p, own)) KuniAdd(nk, own);
        for (int i = 0; i < 65 && p[i] != 255; ++i) {
            if (KuniContains(nk, p[i])) KuniAdd(out, p[i]);
        }
    }
}

void Siro_List_KeepKuni(std::span<int16_t> castles, uint8_t kuni)
{
    size_t k = 0;
    // Compacts the castles of the province to the front in their old order, then clears the rest
    // to -1.
    for (size_t i = 0; i < castles.size() && castles[i] != -1; ++i) {
        if (Kuni_Of(castles[i]) == kuni) castles[k++] = castles[i];
    }
    for (size_t i = k; i < castles.size() && castles[i] != -1; ++i) castles[i] = -1;
    for (size_t i = k; i < castles.size(); ++i) castles[i] = -1;
}

uint8_t Naisei_Pair_Test(uint8_t clan, uint8_t id, std::span<const int16_t> generals, std::span<const int16_t> castles,
                         uint8_t mode)
{
    const int16_t honjou = Honjou_Of(clan);
    const int32_t ng = Count(generals);
    // True on the first general and castle (mode 3) or province (mode 1) he reaches. Any other
    // mode gives 0.
    if (mode == 3) {
        const Neighbours nb(honjou);
        const int32_t nc = Count(castles);
        for (int32_t i = 0; i < ng; ++i) {
            for (int32_t j = 0; j < nc; ++j) {
                if (Single_Reach(generals[i], castles[j], honjou, nb)) return 1;
            }
        }
        return 0;
    }
    if (mode != 1) return 0;
    uint8_t p[65], n[65];
    if (!Naisei_MultiKuni_List(clan, id, castles, p)) return 0;
    Naisei_HonjouNeighbourKuni_List(honjou, castles, n);
    for (int32_t i = 0; i < ng; ++i) {
        for (int k = 0; k < 65 && p[k] != 255; ++k) {
            if (Province_Reach(generals[i], p[k], honjou, n)) return 1;
        }
    }
    return 0;
}

void Naisei_SingleBusho_Filter(uint8_t clan, std::span<const int16_t> castles, std::span<const int16_t> generals,
                               std::span<int16_t> out)
{
    List_S16_Fill(out, -1, Size(out));
    const int16_t honjou = Honjou_Of(clan);
    const Neighbours nb(honjou);
    const int32_t ng = Count(generals), nc = Count(castles);
    size_t k = 0;
    // Keeps, in order, each general who reaches at least one castle singly, stopping when out is
    // full.
    for (int32_t i = 0; i < ng && k < out.size(); ++i) {
        for (int32_t j = 0; j < nc; ++j) {
            if (Single_Reach(generals[i], castles[j], honjou, nb)) {
                out[k++] = generals[i];
                break;
            }
        }
    }
}

void Naisei_JikkouBusho_Filter(uint8_t clan, uint8_t id, std::span<const int16_t> castles,
                               std::span<const int16_t> generals, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, Size(out));
    uint8_t p[65], n[65];
    if (!Naisei_MultiKuni_List(clan, id, castles, p)) return;
    const int16_t honjou = Honjou_Of(clan);
    Naisei_HonjouNeighbourKuni_List(honjou, castles, n);
    const int32_t ng = Count(generals);
    size_t k = 0;
    // Same as above, but in province mode, against the provinces that pass Naisei_MultiKuni_List.
    for (int32_t i = 0; i < ng && k < out.size(); ++i) {
        for (int q = 0; q < 65 && p[q] != 255; ++q) {
            if (Province_Reach(generals[i], p[q], honjou, n)) {
                out[k++] = generals[i];
                break;
            }
        }
    }
}

void Naisei_SinglePair_Filter(uint8_t clan, std::span<int16_t> generals, std::span<const int16_t> castles)
{
    static int16_t s_out[BUSHO_COUNT];
    Naisei_SingleBusho_Filter(clan, castles, generals, s_out);
    List_S16_Copy(generals, s_out, Size(generals));
}

void Naisei_AnyPair_Filter(uint8_t clan, uint8_t id, std::span<int16_t> generals, std::span<const int16_t> castles)
{
    static int16_t s_single[BUSHO_COUNT], s_multi[BUSHO_COUNT];
    Naisei_SingleBusho_Filter(clan, castles, generals, s_single);
    Naisei_JikkouBusho_Filter(clan, id, castles, generals, s_multi);
    // The union, single-mode generals first, followed by province-mode generals not already
    // present.
    for (int i = 0; i < BUSHO_COUNT && s_multi[i] != -1; ++i) List_S16_AddUnique(s_single, s_multi[i], BUSHO_COUNT);
    List_S16_Copy(generals, s_single, Size(generals));
}

// ---- 道普請 pairing -----------------------------------------------------------------------

namespace {

// The first road slot of the castle that the general can pay for, 255 none.
uint8_t Michibushin_Slot(uint8_t clan, int16_t general, int16_t castle)
{
    const Daimyouke* d = Clan_Get(clan);
    uint8_t roads[8];
    // The first slot in road order wins. Funds are compared unsigned, as in
    // Naisei_Michibushin_ListBuild code 12.
    if (!d || !Siro_MichibushinRoads_Get(clan, castle, roads)) return 255;
    for (uint8_t r : roads) {
        if (r == 255) break;
        if (static_cast<uint32_t>(Naisei_MichibushinCost_Get(general, castle, r)) <= static_cast<uint32_t>(d->shikin)) {
            return r;
        }
    }
    return 255;
}

}  // namespace

uint8_t Naisei_MichibushinPair_Test(uint8_t clan, std::span<const int16_t> generals, std::span<const int16_t> castles)
{
    const int16_t honjou = Honjou_Of(clan);
    const Neighbours nb(honjou);
    const int32_t ng = Count(generals), nc = Count(castles);
    // Castles form the outer loop, so the first pair found is at the earliest castle.
    for (int32_t j = 0; j < nc; ++j) {
        for (int32_t i = 0; i < ng; ++i) {
            if (Single_Reach(generals[i], castles[j], honjou, nb) && Michibushin_Slot(clan, generals[i], castles[j]) != 255) {
                return 1;
            }
        }
    }
    return 0;
}

void Naisei_MichibushinPair_Filter(uint8_t clan, std::span<int16_t> generals, std::span<int16_t> castles)
{
    static int16_t s_generals[BUSHO_COUNT], s_castles[CW_SIRO_MAX];
    std::fill(std::begin(s_generals), std::end(s_generals), int16_t{-1});
    std::fill(std::begin(s_castles), std::end(s_castles), int16_t{-1});
    const int16_t honjou = Honjou_Of(clan);
    const Neighbours nb(honjou);
    const int32_t ng = Count(generals), nc = Count(castles);
    for (int32_t j = 0; j < nc; ++j) {
        for (int32_t i = 0; i < ng; ++i) {
            if (!Single_Reach(generals[i], castles[j], honjou, nb)) continue;
            if (Michibushin_Slot(clan, generals[i], castles[j]) == 255) continue;
            // Both lists shrink to members of at least one reachable, fundable pair. Castles keep
            // their old order, and generals appear in the order they were first paired.
            List_S16_AddUnique(s_generals, generals[i], BUSHO_COUNT);
            List_S16_AddUnique(s_castles, castles[j], CW_SIRO_MAX);
        }
    }
    List_S16_Copy(generals, s_generals, Size(generals));
    List_S16_Copy(castles, s_castles, Size(castles));
}

// ---- availability ----------------------------------------------------------------------------

uint8_t Naisei_Available_Test(uint8_t clan, uint8_t id)
{
    static int16_t s_castles[CW_SIRO_MAX], s_generals[BUSHO_COUNT];
    const Daimyouke* d = Clan_Get(clan);
    if (!d || id < 1 || id > 9) return 0;
    // Indexed by id, so id 2 needs clan level 4 or more. kMoney marks the ids whose funds are
    // checked against amount here.
    static const uint8_t kLevel[10] = {0, 2, 4, 2, 2, 2, 1, 0, 0, 1};
    static const bool kMoney[10] = {false, false, true, false, true, true, false, false, false, false};
    const bool perCastle = id == SEIJI_KAIKON || id == SEIJI_RAKUICHI || id == SEIJI_HEINOU || id == SEIJI_YASEN ||
                           id == SEIJI_MUNEBETSU;
    // Per-castle ids are costed for one castle. Other ids are costed with whatever siroCountB
    // already holds.
    if (perCastle) g_CommandWork.siroCountB = 1;
    Naisei_Cost_SetFor(clan, id);
    if (d->cp < g_CommandWork.cpCost) return 0;
    if (kMoney[id] && static_cast<uint32_t>(d->shikin) < static_cast<uint32_t>(g_ListWidget.amount)) return 0;
    if (d->level < kLevel[id]) return 0;
    if (id == SEIJI_HONJOU_IDOU) {
        const uint8_t kuni = Kuni_Of(d->honjou);
        if (!Kuni_IsValid(kuni) || g_Kuni[kuni].disrupted == 1) return 0;
    }
    Naisei_TargetSiro_List(clan, id, s_castles);
    Naisei_JikkouBusho_List(clan, id, s_generals);
    // Cost, level and province checks run before these lists are built. Either list being empty
    // then ends the test.
    if (s_castles[0] == -1 || s_generals[0] == -1) return 0;
    switch (id) {
    case SEIJI_HONJOU_IDOU: return 1;
    case SEIJI_KOUZAN:
    case SEIJI_CHIKKOU: return Naisei_Pair_Test(clan, id, s_generals, s_castles, 3);
    case SEIJI_MICHIBUSHIN: return Naisei_MichibushinPair_Test(clan, s_generals, s_castles);
    default:
        // Single-castle mode is tried first, and province mode only if it fails.
        return Naisei_Pair_Test(clan, id, s_generals, s_castles, 3) || Naisei_Pair_Test(clan, id, s_generals, s_castles, 1)
                   ? 1
                   : 0;
    }
}
