// Stationing of the computer clans' generals (武将駐留): on a weak front the clan garrisons the
// castle that most needs it, and with an enemy next to its main castle it sends a general there.
// Marches already under way are left as they are.
#include <algorithm>
#include <array>
#include <cstring>

#include "ai/ai_gunbi.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

enum : uint8_t { SHARE_GUNJI = 3 };

int SiroCountA_Get() { return std::clamp<int>(g_CommandWork.siroCountA, 0, CW_SIRO_MAX); }

bool Owned(int16_t c, uint8_t clan) { return Siro_IsValid(c) && Clan_Index(g_Siro[c].ownerClan) == clan; }

// Worth is kokudaka plus 15 times town and mine: kokudaka 100, joukamachi 20 and kouzan 10 give
// 100 + 15 x 30 = 550, summed in 64 bits.
int64_t Siro_Worth_Get(int16_t c)
{
    const Siro& s = g_Siro[c];
    return int64_t{s.kokudaka} + 15 * (int64_t{s.joukamachi} + int64_t{s.kouzan});
}

bool Heir_Has(const Daimyouke& d, int16_t b)
{
    return std::find(std::begin(d.yotsugi), std::end(d.yotsugi), b) != std::end(d.yotsugi);
}

// The work-area fields the stationing AIs overwrite, put back on every way out.
struct StationWorkSave {
    // The saved values are read when the object is built, so it must be declared before anything
    // writes to the work area.
    int16_t siro0 = g_CommandWork.siroListA[0];
    int16_t targetChoice = g_CommandWork.targetChoice;
    std::array<uint8_t, SIRO_COUNT> marks{};
    StationWorkSave() { std::memcpy(marks.data(), g_CommandWork.marks, marks.size()); }
    // Castle entry 0, targetChoice and the marks are put back, but the general entry and both rows
    // are always reset to -1 and 0 rather than restored.
    ~StationWorkSave()
    {
        CommandWork& w = g_CommandWork;
        w.siroListA[0] = siro0;
        w.targetChoice = targetChoice;
        std::memcpy(w.marks, marks.data(), marks.size());
        w.bushoListA[GUNBI_AI_BUSHO_ENTRY] = -1;
        w.siroRowA = 0;
        w.bushoRow = 0;
    }
    StationWorkSave(const StationWorkSave&) = delete;
    StationWorkSave& operator=(const StationWorkSave&) = delete;
};

// Sends the general to the target when he is not based there and the command money covers the
// cost; the budgets are charged only when he is then on his way.
void Station_Send(uint8_t clan, int16_t target, uint8_t mode)
{
    CommandWork& w = g_CommandWork;
    w.targetChoice = target;
    if (target == -1) return;
    const int16_t general = Gunbi_StationBusho_Pick(mode, clan);
    w.bushoListA[GUNBI_AI_BUSHO_ENTRY] = general;
    // Nothing is sent when no general qualifies or when the target is already his station or home
    // castle.
    if (general == -1 || Busho_NotAtSiro_Test(target, general) == 0) return;
    w.siroRowA = 0;
    w.bushoRow = GUNBI_AI_BUSHO_ENTRY;
    const uint32_t cost = Gunbi_ChuuryuuCost_Get();
    const Busho& b = g_Busho[general];
    // He sets out from his station castle when he has one, else from his home castle.
    const int16_t from = b.stationCastle != -1 ? b.stationCastle : b.homeCastle;
    // A general based nowhere has no castle to set out from.
    if (!Siro_IsValid(from)) return;
    w.siroListA[0] = from;
    Daimyouke& d = g_Daimyouke[clan];
    // The money must exceed the cost strictly: with 200 money and a cost of 200 the general stays.
    if (cost >= d.commandMoney) return;
    Gunbi_Chuuryuu_Exec();
    // The charge depends on the executor having set marching; if the march did not start, no
    // money, tally or CP is spent.
    if (b.marching == 1) {
        CommandTally_Add(COMMANDKIND_CHUURYUU);
        d.commandMoney -= cost;
        Sat_U8_Sub(d.cpShares[SHARE_GUNJI], 1);
    }
}

}  // namespace

void Gunbi_ChuuryuuAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_ChuuryuuAi_Run: clan out of range");
        return;
    }
    if (g_Daimyouke[clan].cpShares[SHARE_GUNJI] == 0) return;
    GunbiAi_BushoIndex_Scope index;
    StationWorkSave save;
    // Locals are destroyed in reverse order, so the work area is restored before the index scope
    // ends.
    Station_Send(clan, Gunbi_StationSiro_Pick(clan), 0);
}

void Gunbi_HonjouChuuryuuAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_HonjouChuuryuuAi_Run: clan out of range");
        return;
    }
    if (g_Daimyouke[clan].cpShares[SHARE_GUNJI] == 0) return;
    GunbiAi_BushoIndex_Scope index;
    StationWorkSave save;
    // The marks are cleared here and put back by the save; mode 1 makes the general picker ignore
    // them anyway.
    std::memset(g_CommandWork.marks, GUNBI_AI_MARK_NONE, SIRO_COUNT);
    const int16_t honjou = g_Daimyouke[clan].honjou;
    // When the main castle is not valid, the target is -1 and only targetChoice is written before
    // Station_Send returns.
    Station_Send(clan, Siro_IsValid(honjou) ? honjou : int16_t{-1}, 1);
}

int16_t Gunbi_StationSiro_Pick(uint8_t clan)
{
    GunbiAi_BushoIndex_Scope index;
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_StationSiro_Pick: clan out of range");
        return -1;
    }
    CommandWork& w = g_CommandWork;
    // Castles that never become candidates keep the NONE mark, so the final pick and the mode 0
    // general picker both skip them.
    std::memset(w.marks, GUNBI_AI_MARK_NONE, SIRO_COUNT);
    const Daimyouke& d = g_Daimyouke[clan];
    std::array<int16_t, SIRO_COUNT> candidates{};
    int n = 0;
    const int count = SiroCountA_Get();
    for (int i = 0; i < count; ++i) {
        const int16_t c = w.siroListA[i];
        if (!Siro_IsValid(c)) continue;
        const uint8_t k = g_Siro[c].kuni;
        // The castle must be held by the clan head, the head must be set, and its province must be
        // a front province.
        if (g_Siro[c].lord != d.toushu || d.toushu == -1 || !Kuni_IsValid(k) || d.frontKuni[k] != 1) continue;
        if (Kuni_ClanBushoAbsent_Test(clan, k) != 1 || Siro_HostileNeighbour_Test(clan, c) != 1 ||
            Siro_GarrisonNeed_Test(c) != 1) {
            continue;
        }
        candidates[n++] = c;
    }
    if (n == 0) return -1;
    bool needed = false;
    // Every candidate is marked with no early exit, because the mode 0 general picker later skips
    // castles whose mark says a march is under way.
    for (int i = 0; i < n; ++i) {
        const uint8_t mark = Siro_MarchTarget_Mark(clan, candidates[i]);
        w.marks[candidates[i]] = mark;
        needed = needed || mark == GUNBI_AI_MARK_NEEDED;
    }
    // When a march is already heading to every candidate, no castle is chosen.
    if (!needed) return -1;
    const std::span<const uint8_t> marks(w.marks, SIRO_COUNT);
    return SiroList_BestValue_Pick(marks, candidates, n);
}

int16_t Gunbi_StationBusho_Pick(uint8_t mode, uint8_t clan)
{
    GunbiAi_BushoIndex_Scope index;
    if (!Clan_IsValid(clan) || mode > 1) {
        Debug_Assert("Gunbi_StationBusho_Pick: mode or clan out of range");
        return -1;
    }
    const Daimyouke& d = g_Daimyouke[clan];
    int16_t best = -1;
    int bestSeiji = -1;
    for (uint8_t k = 0; k < KUNI_COUNT; ++k) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(k, &first, &end);
        for (int16_t c = first; c < end; ++c) {
            if (!Owned(c, clan)) continue;
            if (mode == 0 && g_CommandWork.marks[c] == GUNBI_AI_MARK_UNDER_WAY) continue;
            for (const int16_t g : GunbiAi_BushoAt_Get(c)) {
                const Busho& b = g_Busho[g];
                // A general counts at a castle when it is his march target, home or station; the
                // checks that follow exclude the head, heirs, tozama, advisers, generals who
                // already acted and others unfit for the role.
                const bool at = b.marchTarget == c || b.homeCastle == c || b.stationCastle == c;
                if (!at || Clan_Index(b.clan) != clan || g == d.toushu || b.noArmRole == 1 || b.jinjiRole != 0 ||
                    b.yorioya != -1 || b.acted == 1 || !Busho_InPlay(b) || b.ryouyou != 0 || Heir_Has(d, g)) {
                    continue;
                }
                if (Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA) continue;
                const int seiji = Busho_AbilityLv_Get(AbilityLvKind::Seiji, g);
                // The highest Seiji level wins, and a tie goes to the lower general index.
                if (seiji > bestSeiji || (seiji == bestSeiji && g < best)) {
                    best = g;
                    bestSeiji = seiji;
                }
            }
        }
    }
    return best;
}

int Kuni_ClanBushoAbsent_Test(uint8_t clan, uint8_t kuni)
{
    GunbiAi_BushoIndex_Scope index;
    if (!Clan_IsValid(clan) || !Kuni_IsValid(kuni)) {
        Debug_Assert("Kuni_ClanBushoAbsent_Test: clan or province out of range");
        return 0;
    }
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    for (int16_t c = first; c < end; ++c) {
        for (const int16_t g : GunbiAi_BushoAt_Get(c)) {
            const Busho& b = g_Busho[g];
            // The first clan general based in any castle of the province makes it occupied; a
            // general only marching there does not count.
            if (Clan_Index(b.clan) == clan && (b.homeCastle == c || b.stationCastle == c)) return 0;
        }
    }
    return 1;
}

int Siro_HostileNeighbour_Test(uint8_t clan, int16_t castle)
{
    if (!Clan_IsValid(clan) || !Siro_IsValid(castle)) {
        Debug_Assert("Siro_HostileNeighbour_Test: clan or castle out of range");
        return 0;
    }
    // The table has 256 entries, so any mark can index it without a bounds check.
    std::array<bool, 256> leader{};
    for (const uint8_t mark : g_Daimyouke[clan].enemyCamp) {
        if (!Clan_IsNone(mark)) leader[mark] = true;
    }
    for (const SiroLink& link : g_Siro[castle].michi) {
        const int16_t n = link.neighbour;
        if (!Siro_IsValid(n) || Clan_IsNone(g_Siro[n].ownerClan)) continue;
        const int owner = Clan_Index(g_Siro[n].ownerClan);
        // Returns 1 on the first road neighbour held by another clan that leads one of this clan's
        // enemy camps; neighbours that are invalid or unowned are skipped.
        if (owner != clan && leader[owner]) return 1;
    }
    return 0;
}

int Siro_GarrisonNeed_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) {
        Debug_Assert("Siro_GarrisonNeed_Test: castle out of range");
        return 0;
    }
    const Siro& s = g_Siro[castle];
    // A castle at level 6 or above needs a garrison only when its mine or town reaches 1000: level
    // 6 with a town of 999 and a mine of 500 gives 0.
    return s.level < 6 || s.kouzan >= 1000 || s.joukamachi >= 1000 ? 1 : 0;
}

uint8_t Siro_MarchTarget_Mark(uint8_t clan, int16_t castle)
{
    GunbiAi_BushoIndex_Scope index;
    if (!Clan_IsValid(clan) || !Siro_IsValid(castle)) {
        Debug_Assert("Siro_MarchTarget_Mark: clan or castle out of range");
        // Bad input reads as needed, so it never hides a castle as covered.
        return GUNBI_AI_MARK_NEEDED;
    }
    for (const int16_t g : GunbiAi_BushoAt_Get(castle)) {
        const Busho& b = g_Busho[g];
        if (Clan_Index(b.clan) == clan && b.marching == 1 && b.marchTarget == castle) return GUNBI_AI_MARK_UNDER_WAY;
    }
    return GUNBI_AI_MARK_NEEDED;
}

int16_t SiroList_BestValue_Pick(std::span<const uint8_t> marks, std::span<const int16_t> castles, int count)
{
    const int n = std::clamp<int>(count, 0, static_cast<int>(castles.size()));
    int16_t best = -1;
    int64_t bestWorth = 0;
    for (int i = 0; i < n; ++i) {
        const int16_t c = castles[i];
        if (!Siro_IsValid(c) || static_cast<size_t>(c) >= marks.size() || marks[c] != GUNBI_AI_MARK_NEEDED) continue;
        const int64_t worth = Siro_Worth_Get(c);
        // bestWorth starts at 0 and a tie is only taken once a castle has been chosen, so a castle
        // worth 0 is never picked; two castles worth 550 at indices 12 and 7 give 7.
        if (worth > bestWorth || (worth == bestWorth && best != -1 && c < best)) {
            best = c;
            bestWorth = worth;
        }
    }
    return best;
}

int Busho_NotAtSiro_Test(int16_t castle, int16_t busho)
{
    if (!Busho_IsValid(busho)) {
        Debug_Assert("Busho_NotAtSiro_Test: general out of range");
        // An invalid general returns 0, which Station_Send treats as already there and so sends
        // nobody.
        return 0;
    }
    const Busho& b = g_Busho[busho];
    return castle != b.stationCastle && castle != b.homeCastle ? 1 : 0;
}
