// The objective passes of a computer clan's strategy turn.
#include "ai/ai_senryaku_objectives.h"

#include <array>
#include <vector>

#include "ai/ai_senryaku_calls.h"
#include "ai/ai_staging.h"
#include "diag/diag.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"

namespace {
constexpr int16_t kClosedSlot = 999;
using CastleList = std::array<int16_t, SIRO_COUNT>;
using TargetTest = int (*)(uint8_t, int16_t);

bool Kuni_Disrupted(int16_t castle)
{
    const uint8_t k = g_Siro[castle].kuni;
    return Kuni_IsValid(k) && g_Kuni[k].disrupted == 1;
}

bool In(std::span<const int16_t> list, int n, int16_t castle)
{
    for (int i = 0; i < n; ++i) {
        if (list[i] == castle) return true;
    }
    return false;
}

void Countdowns_ClearHonganji(uint8_t clan)
{
    g_Daimyouke[clan].gaikou[CLAN_HONGANJI].turns = 0;
    g_Daimyouke[CLAN_HONGANJI].gaikou[clan].turns = 0;
}

// The border castles passing the test, ranked into the `free` weakest.
void Best_Find(uint8_t clan, uint8_t free, TargetTest test, std::array<int16_t, 7>& best)
{
    best.fill(-1);
    CastleList own, border, cand;
    own.fill(-1);
    border.fill(-1);
    cand.fill(-1);
    const int16_t n = Daimyouke_Castles_List(clan, own);
    const int16_t nb = Daimyouke_BorderCastles_List(clan, n, own, border);
    int16_t nc = 0;
    for (int i = 0; i < nb; ++i) {
        if (test(clan, border[i]) == 1) cand[nc++] = border[i];
    }
    Siro_Targets_Rank(free, best, cand, nc);
}

// Slot `slot` takes the weakest candidate when it is free.
void Single_Fill(uint8_t clan, int slot, TargetTest test)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("objective pass: clan out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    if (d.level == DLEVEL_TENKABITO) return;
    const uint8_t free = d.mokuhyouJou[slot] == -1 ? 1 : 0;
    std::array<int16_t, 7> best;
    Best_Find(clan, free, test, best);
    if (d.mokuhyouJou[slot] == -1 && best[0] != -1) {
        d.mokuhyouJou[slot] = best[0];
        d.shuuketsuJou[slot] = WarPlan_Staging_Find(clan, best[0]);
    }
}
}  // namespace

int16_t Daimyouke_Castles_List(uint8_t clan, std::span<int16_t> out)
{
    int16_t n = 0;
    for (int k = 0; k < KUNI_COUNT; ++k) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Get(static_cast<uint8_t>(k), &first, &end);
        for (int16_t s = first; s < end && Siro_IsValid(s); ++s) {
            if (Clan_Index(g_Siro[s].ownerClan) == clan && n < static_cast<int16_t>(out.size())) out[n++] = s;
        }
    }
    return n;
}

int16_t Daimyouke_BorderCastles_List(uint8_t, int16_t count, std::span<const int16_t> own, std::span<int16_t> out)
{
    int16_t n = 0;
    for (int i = 0; i < count && i < static_cast<int>(own.size()); ++i) {
        if (!Siro_IsValid(own[i])) continue;
        for (const SiroLink& link : g_Siro[own[i]].michi) {
            const int16_t x = link.neighbour;
            if (!Siro_IsValid(x) || Kuni_Disrupted(x)) continue;
            if (In(out, n, x) || In(own, count, x)) continue;
            if (n < static_cast<int16_t>(out.size())) out[n++] = x;
        }
    }
    return n;
}

void Siro_Targets_Rank(uint8_t free, std::span<int16_t> best, std::span<const int16_t> cand, int16_t count)
{
    if (count <= 0) return;
    // Castles per owner (index 255: castles of nobody) and the castles where a general is.
    std::array<int, 256> owned{};
    for (const Siro& s : g_Siro) ++owned[Clan_Index(s.ownerClan)];
    std::vector<uint8_t> present(SIRO_COUNT, 0);
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        const int16_t at = Busho_Castle_Get(static_cast<int16_t>(g));
        if (Siro_IsValid(at)) present[at] = 1;
    }
    std::vector<double> score(count);
    for (int i = 0; i < count; ++i) {
        const int16_t c = cand[i];
        if (!Siro_IsValid(c)) {
            score[i] = 0.0;
            continue;
        }
        score[i] = Siro_DefenceScore_Get(c) + 1000.0 * owned[Clan_Index(g_Siro[c].ownerClan)];
        if (present[c] == 0) score[i] /= 2;
    }
    for (int i = 0; i < count; ++i) {
        int rank = 0;
        for (int j = 0; j < count; ++j) rank += j != i && score[i] > score[j] ? 1 : 0;
        if (rank < free && rank < static_cast<int>(best.size())) best[rank] = cand[i];
    }
}

int Siro_MainTarget_Test(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    if (Clan_IsNone(s.ownerClan)) {
        return Group_IsValid(s.ownerGroup) && Clan_IsNone(g_BushoGroup[s.ownerGroup].masterClan) ? 1 : 0;
    }
    const uint8_t owner = static_cast<uint8_t>(Clan_Index(s.ownerClan));
    if (owner >= CLAN_COUNT) return 0;
    const GaikouEntry& e = g_Daimyouke[clan].gaikou[owner];
    if (e.kind == KANKEI_KOUSEN || e.kind == KANKEI_SHUKUTEKI) return 1;
    if (e.kind != KANKEI_NASHI) return 0;
    if (owner == CLAN_HONGANJI) {
        Countdowns_ClearHonganji(clan);
        return 1;
    }
    return e.turns == 0 ? 1 : 0;
}

int Siro_HonganjiTarget_Test(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT || !Siro_IsValid(castle)) return 0;
    if (Clan_Index(g_Siro[castle].ownerClan) != CLAN_HONGANJI) return 0;
    // Not while the clan is the Honganji's ally, vassal, overlord or pact partner: the slot's
    // march sets out this very turn, before any pruning of the objectives, and its battle would
    // turn the tie into enmity. Toward a Honganji it has no tie with, the countdown ends here, as
    // in the main pass, and the castle is an objective the phase's close keeps.
    const uint8_t kind = g_Daimyouke[clan].gaikou[CLAN_HONGANJI].kind;
    if (kind != KANKEI_NASHI && kind != KANKEI_KOUSEN && kind != KANKEI_SHUKUTEKI) return 0;
    Countdowns_ClearHonganji(clan);
    return 1;
}

int Siro_Unowned_Test(uint8_t, int16_t castle)
{
    return Siro_IsValid(castle) && Clan_IsNone(g_Siro[castle].ownerClan) ? 1 : 0;
}

void Senryaku_AiObjectives_Fill(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        Debug_Assert("Senryaku_AiObjectives_Fill: clan out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    if (d.level == DLEVEL_TENKABITO) return;
    uint8_t free = 0;
    for (int q = 1; q <= 5; ++q) free += d.mokuhyouJou[q] == -1 ? 1 : 0;
    std::array<int16_t, 7> best;
    Best_Find(clan, free, Siro_MainTarget_Test, best);

    // Closed slots reopen: all of them for a strong clan or a strong head, else the first one
    // for a clan of 100 (10,000 koku) or more.
    bool all = d.level >= 4;
    if (!all && Busho_IsValid(d.toushu)) {
        const Busho& head = g_Busho[d.toushu];
        all = head.chibo >= 120 || head.buyu >= 120;
    }
    for (int q = 0; q < 7; ++q) {
        if (d.mokuhyouJou[q] != kClosedSlot) continue;
        if (all) {
            d.mokuhyouJou[q] = -1;
        } else if (d.kokudaka >= 100) {
            d.mokuhyouJou[q] = -1;
            break;
        }
    }

    int j = 0;
    for (int q = 1; q <= 5 && j < 7 && best[j] != -1; ++q) {
        if (d.mokuhyouJou[q] != -1) continue;
        d.mokuhyouJou[q] = best[j];
        d.shuuketsuJou[q] = WarPlan_Staging_Find(clan, best[j]);
        ++j;
    }
}

void Senryaku_AiHonganjiObjective_Fill(uint8_t clan)
{
    Single_Fill(clan, 0, Siro_HonganjiTarget_Test);
}

void Senryaku_AiFreeObjective_Fill(uint8_t clan)
{
    Single_Fill(clan, 6, Siro_Unowned_Test);
}
