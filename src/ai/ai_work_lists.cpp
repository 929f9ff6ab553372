// The holdings lists of a clan in the command work area.
#include "ai/ai_work_lists.h"

#include "command/command_work.h"
#include "diag/diag.h"
#include "map/route_search.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"

namespace {

CommandWork& W() { return g_CommandWork; }

std::span<int16_t> Land() { return std::span<int16_t>(W().bushoListA).subspan(WORKLIST_LAND_FIRST, WORKLIST_LAND_MAX); }
std::span<int16_t> Sea() { return std::span<int16_t>(W().bushoListA).subspan(WORKLIST_SEA_FIRST, WORKLIST_SEA_MAX); }
std::span<int16_t> Haijou()
{
    return std::span<int16_t>(W().bushoListA).subspan(WORKLIST_HAIJOU_FIRST, WORKLIST_HAIJOU_MAX);
}

bool Holds(std::span<const int16_t> list, int16_t count, int16_t castle)
{
    const int n = count < 0 ? 0 : (count > static_cast<int>(list.size()) ? static_cast<int>(list.size()) : count);
    for (int i = 0; i < n; ++i) {
        if (list[i] == castle) return true;
    }
    return false;
}

// In the land-neighbour list, castle list A or the sea list.
bool Listed(int16_t castle, bool withSea)
{
    const CommandWork& w = W();
    if (Holds(Land(), w.bushoCountA, castle)) return true;
    if (Holds(w.siroListA, w.siroCountA, castle)) return true;
    return withSea && Holds(Sea(), w.targetChoice, castle);
}

bool Append(std::span<int16_t> list, int16_t& count, int16_t castle)
{
    if (count < 0 || count >= static_cast<int>(list.size())) return false;
    list[count++] = castle;
    return true;
}

int16_t PlanClan_Drop(int planClan, int16_t count, std::span<int16_t> list)
{
    if (Clan_IsNone(planClan)) return count;
    const int n = count < 0 ? 0 : (count > static_cast<int>(list.size()) ? static_cast<int>(list.size()) : count);
    for (int i = 0; i < n; ++i) {
        if (Siro_IsValid(list[i]) && Clan_Index(g_Siro[list[i]].ownerClan) == Clan_Index(planClan)) list[i] = -1;
    }
    int16_t kept = 0;
    for (int i = 0; i < n; ++i) {
        if (list[i] != -1) list[kept++] = list[i];
    }
    return kept;
}

}  // namespace

void Daimyouke_WorkArea_Prepare(uint8_t clan)
{
    if (clan >= CLAN_COUNT && clan != CLAN_NONE) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return;
    }
    CommandWork& w = W();
    List_U8_Fill(w.kuniList, 255, KUNI_COUNT);
    List_S16_Fill(w.siroListA, -1, SIRO_COUNT);
    List_S16_Fill(w.bushoListA, -1, BUSHO_COUNT);
    List_S16_Fill(w.bushoListB, -1, KUNI_COUNT);
    w.kuniCount = 0;
    w.siroCountA = 0;
    w.bushoCountA = 0;
    w.bushoCountB = 0;
    if (clan == CLAN_NONE) {
        w.step = 0;
        return;
    }
    w.step = clan;
    Daimyouke_WorkLists_Build(clan);
}

void Daimyouke_WorkLists_Build(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("保有リストの大名家番号が不正です");
        return;
    }
    Daimyouke_KuniList_Build(clan);
    Daimyouke_SiroList_Build(clan);
    Daimyouke_RinsetsuList_Build();
    Daimyouke_KaijouList_Build(clan);
    Daimyouke_HaijouRouteList_Build();
}

void Daimyouke_KuniList_Build(uint8_t clan)
{
    CommandWork& w = W();
    List_U8_Fill(w.kuniList, 255, KUNI_COUNT);
    w.kuniCount = 0;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (Clan_Index(g_Kuni[p].shihai) == clan) w.kuniList[w.kuniCount++] = static_cast<uint8_t>(p);
    }
}

void Daimyouke_SiroList_Build(uint8_t clan)
{
    CommandWork& w = W();
    List_S16_Fill(w.siroListA, -1, SIRO_COUNT);
    List_S16_Fill(w.bushoListB, -1, KUNI_COUNT);
    w.siroCountA = 0;
    w.bushoCountB = 0;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        bool any = false;
        for (int c = r.first < 0 ? 0 : r.first; c < r.end && c < SIRO_COUNT; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
            any = Append(w.siroListA, w.siroCountA, static_cast<int16_t>(c)) || any;
        }
        if (any) w.bushoListB[w.bushoCountB++] = static_cast<int16_t>(p);
    }
}

void Daimyouke_RinsetsuList_Build()
{
    CommandWork& w = W();
    List_S16_Fill(Land(), -1, WORKLIST_LAND_MAX);
    w.bushoCountA = 0;
    for (int i = 0; i < w.siroCountA && i < SIRO_COUNT; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c)) continue;
        for (const SiroLink& link : g_Siro[c].michi) {
            const int16_t n = link.neighbour;
            if (!Siro_IsValid(n) || Listed(n, false)) continue;
            Append(Land(), w.bushoCountA, n);
        }
    }
}

void Daimyouke_KaijouList_Build(uint8_t clan)
{
    CommandWork& w = W();
    List_S16_Fill(Sea(), -1, WORKLIST_SEA_MAX);
    w.targetChoice = 0;
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    for (int i = 0; i < w.siroCountA && i < SIRO_COUNT; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c) || g_Siro[c].minato < 0) continue;
        for (int r = 0; r < SEALANE_ROWS; ++r) {
            if (lanes[r][0] != c) continue;
            for (int k = 1; k < SEALANE_COLUMNS && lanes[r][k] != -1; ++k) {
                const int16_t t = lanes[r][k];
                if (!Siro_IsValid(t) || Listed(t, true)) continue;
                if (Suiiki_Reach_Test(clan, g_Siro[c].suiiki, c, t) == 1) Append(Sea(), w.targetChoice, t);
            }
        }
    }
}

void Daimyouke_HaijouRouteList_Build()
{
    CommandWork& w = W();
    List_S16_Fill(Haijou(), -1, WORKLIST_HAIJOU_MAX);
    w.workWordA = 0;
    for (int i = 0; i < w.siroCountA && i < SIRO_COUNT; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c) || g_Siro[c].haijou != 1) continue;
        for (const SiroLink& link : g_Siro[c].michi) {
            const int16_t n = link.neighbour;
            if (!Siro_IsValid(n) || Listed(n, true) || Holds(Haijou(), w.workWordA, n)) continue;
            Append(Haijou(), w.workWordA, n);
        }
    }
}

int Suiiki_Reach_Test(uint8_t clan, uint8_t area, int16_t, int16_t to)
{
    if (clan >= CLAN_COUNT || area >= SUIIKI_COUNT || !Siro_IsValid(to)) return 0;
    const Suiiki& s = g_Suiiki[area];
    if (s.seiken[clan] != 1) return 0;
    for (uint8_t near : s.rinkai) {
        if (near < SUIIKI_COUNT && g_Siro[to].suiiki == near) return 1;
    }
    return 0;
}

int16_t SiroList_PlanClanA_Drop(uint8_t clan, int16_t count, std::span<int16_t> list)
{
    if (clan >= CLAN_COUNT) return count;
    return PlanClan_Drop(g_Daimyouke[clan].planClanA, count, list);
}

int16_t SiroList_PlanClanB_Drop(uint8_t clan, int16_t count, std::span<int16_t> list)
{
    if (clan >= CLAN_COUNT) return count;
    return PlanClan_Drop(g_Daimyouke[clan].planClanB, count, list);
}
