// Ships of the computer clans: one kind built at the port with the most room, the strongest
// the port, the general and a quarter of the command money allow; and the free ships a clan of
// level 守護 or higher receives at its ports.
#include <algorithm>
#include <array>

#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

enum : uint8_t { SHARE_GUNJI = 3 };

struct ShipKindRow {
    uint8_t screen;
    uint8_t kind;
    uint32_t price;
    void (*build)();
};
// The strongest first.
const ShipKindRow kShipKinds[] = {
    {GS_TEKKOUSEN, 2, 5000, Gunbi_Tekkousen_Build},
    {GS_ATAKEBUNE, 1, 500, Gunbi_Atakebune_Build},
    {GS_GUNSEN, 0, 100, Gunbi_Gunsen_Build},
};

bool Siro_HasPort(int16_t c) { return Siro_IsValid(c) && g_Siro[c].minato >= 0; }

int SiroCountA_Get() { return std::clamp<int>(g_CommandWork.siroCountA, 0, CW_SIRO_MAX); }

// Port level x 10 less the ships' value (軍船 + 10 x 安宅船 + 50 x 鉄甲船).
int32_t Siro_PortRoom_Get(int16_t c)
{
    const Siro& s = g_Siro[c];
    return int32_t{s.minato} * 10 - (int32_t{s.gunsen} + 10 * int32_t{s.atakebune} + 50 * int32_t{s.tekkousen});
}

bool Suiiki_Favoured(uint8_t area) { return area == 9 || area == 10 || area == 11; }

// Adds free ships to a count field, which stops at its largest value.
void Ships_Add(int16_t& field, int n) { field = static_cast<int16_t>(std::min<int>(field + n, INT16_MAX)); }

}  // namespace

void Gunbi_ShipAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_ShipAi_Run: clan out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    if (d.cpShares[SHARE_GUNJI] == 0 || Gunbi_ShipAi_Test(clan) == 0) return;
    CommandWork& w = g_CommandWork;
    const int16_t siro0 = w.siroListA[0];
    const int16_t castle = Gunbi_ShipSiro_Pick(clan);
    w.siroListA[0] = castle;
    if (castle != -1) {
        const int16_t general = Busho_SeijiExecutor_Find(clan, g_Siro[castle].kuni);
        w.bushoListA[GUNBI_AI_BUSHO_ENTRY] = general;
        if (general != -1) {
            g_ListWidget.amount = 0;
            w.siroRowA = 0;
            w.bushoRow = GUNBI_AI_BUSHO_ENTRY;
            Gunbi_ShipKind_Build(clan, general, castle);
        }
    }
    w.siroListA[0] = siro0;
    w.bushoListA[GUNBI_AI_BUSHO_ENTRY] = -1;
    g_ListWidget.amount = 0;
    w.siroRowA = 0;
    w.bushoRow = 0;
}

int Gunbi_ShipAi_Test(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_ShipAi_Test: clan out of range");
        return 0;
    }
    const int n = SiroCountA_Get();
    for (int i = 0; i < n; ++i) {
        const int16_t c = g_CommandWork.siroListA[i];
        if (Siro_HasPort(c) && Clan_Index(g_Siro[c].ownerClan) == clan) return 1;
    }
    return 0;
}

int16_t Gunbi_ShipSiro_Pick(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_ShipSiro_Pick: clan out of range");
        return -1;
    }
    // The provinces of the ports of castle list A, each once, in list order.
    std::array<bool, KUNI_COUNT> seen{};
    std::array<uint8_t, KUNI_COUNT> kunis{};
    int nk = 0;
    const int n = SiroCountA_Get();
    for (int i = 0; i < n; ++i) {
        const int16_t c = g_CommandWork.siroListA[i];
        if (!Siro_HasPort(c)) continue;
        const uint8_t k = g_Siro[c].kuni;
        if (!Kuni_IsValid(k) || seen[k]) continue;
        seen[k] = true;
        kunis[nk++] = k;
    }
    int16_t best = -1;
    int32_t bestRoom = 0;
    for (int i = 0; i < nk; ++i) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(kunis[i], &first, &end);
        for (int16_t c = first; c < end; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) != clan || !Siro_HasPort(c)) continue;
            const int32_t room = Siro_PortRoom_Get(c);
            const bool better = room > bestRoom ||
                                (room == bestRoom && (Suiiki_Favoured(g_Siro[c].suiiki) || (best != -1 && c < best)));
            if (better) {
                best = c;
                bestRoom = room;
            }
        }
    }
    return best;
}

void Gunbi_ShipKind_Build(uint8_t clan, int16_t busho, int16_t castle)
{
    if (!Clan_IsValid(clan) || !Busho_IsValid(busho) || !Siro_IsValid(castle)) {
        Debug_Assert("Gunbi_ShipKind_Build: clan, general or castle out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    for (const ShipKindRow& k : kShipKinds) {
        int64_t n = Gunbi_KenzouMax_Get(k.screen, busho, castle);
        if (n <= 0) continue;
        n = std::min<int64_t>(n, Gunbi_KenzouMaxByKind_Get(k.kind, busho, castle));
        const int64_t quarter = d.commandMoney / 4;
        if (quarter < n * k.price) n = quarter / k.price;
        if (n <= 0) continue;
        g_ListWidget.amount = static_cast<int32_t>(n);
        // The command money pays for the n ships whatever the builder makes of them.
        d.commandMoney -= static_cast<uint32_t>(n * k.price);
        k.build();
        CommandTally_Add(CommandKind_OfGunbiScreen(k.screen));
        Sat_U8_Sub(d.cpShares[SHARE_GUNJI], 1);
        return;
    }
}

void Gunbi_ShipGrantAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_ShipGrantAi_Run: clan out of range");
        return;
    }
    const int level = g_Daimyouke[clan].level;
    if (level <= DLEVEL_SHUGODAI) return;
    const int n = SiroCountA_Get();
    for (int i = 0; i < n; ++i) {
        const int16_t c = g_CommandWork.siroListA[i];
        if (!Siro_HasPort(c)) continue;
        Siro& s = g_Siro[c];
        // No port room limits these ships.
        if (s.minato > 0) Ships_Add(s.gunsen, Rand_Mod(level + 1));
        if (s.minato > 9) Ships_Add(s.atakebune, Rand_Mod(level + 1));
        if (s.minato > 49) Ships_Add(s.tekkousen, Rand_Mod(level + 1));
    }
}
