// Guns of the computer clans: an ordinary clan buys them at the castles its planning chose for
// gun making, the Honganji is given them at its gun-making castles, and when the armament phase
// closes every general's guns are cut to his share of his soldiers.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "ai/ai.h"
#include "ai/ai_gunbi.h"
#include "command/command_work.h"
#include "diag/command_tally.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"

namespace {

enum : int {
    TEPPOU_YEAR_BASE = 1540,
    TEPPOU_PRICE_ESTIMATE = 15,   // the command money drawn per gun
    TEPPOU_MAX = 9999,
};

// General list A as bytes (the work area is packed).
char* ListA_Bytes() { return reinterpret_cast<char*>(&g_CommandWork) + offsetof(CommandWork, bushoListA); }

// What gun buying overwrites in the work area, put back whatever happens: castle list A's
// first entry and row, general list A (the holdings lists laid over it) with its count and
// row, and the amount fields.
struct GunWorkSave {
    int16_t siro0;
    int16_t siroRowA;
    int16_t bushoCountA;
    int16_t bushoRow;
    int16_t bushoTop;
    int32_t amount;
    int32_t amountMax;
    std::array<char, sizeof(CommandWork::bushoListA)> bushoListA;

    GunWorkSave()
    {
        const CommandWork& w = g_CommandWork;
        siro0 = w.siroListA[0];
        siroRowA = w.siroRowA;
        bushoCountA = w.bushoCountA;
        bushoRow = w.bushoRow;
        bushoTop = w.bushoTop;
        amount = g_ListWidget.amount;
        amountMax = g_ListWidget.amountMax;
        std::memcpy(bushoListA.data(), ListA_Bytes(), bushoListA.size());
    }
    ~GunWorkSave()
    {
        CommandWork& w = g_CommandWork;
        w.siroListA[0] = siro0;
        w.siroRowA = siroRowA;
        w.bushoCountA = bushoCountA;
        w.bushoRow = bushoRow;
        w.bushoTop = bushoTop;
        g_ListWidget.amount = amount;
        g_ListWidget.amountMax = amountMax;
        std::memcpy(ListA_Bytes(), bushoListA.data(), bushoListA.size());
    }
    GunWorkSave(const GunWorkSave&) = delete;
    GunWorkSave& operator=(const GunWorkSave&) = delete;
};

// General list A for a gun purchase at the castle (castle list A entry 0, rows 0).
void GunList_Build(int16_t castle)
{
    CommandWork& w = g_CommandWork;
    w.siroListA[0] = castle;
    w.siroRowA = 0;
    Gunbi_BushoList_Build(2, 0);
    w.bushoRow = 0;
}

int BushoCountA_Get() { return std::clamp<int>(g_CommandWork.bushoCountA, 0, CW_BUSHO_MAX); }

bool Siro_TozamaLord(int16_t castle)
{
    const int16_t lord = g_Siro[castle].lord;
    if (!Busho_IsValid(lord)) return false;
    const int16_t group = g_Busho[lord].group;
    return Group_IsValid(group) && g_BushoGroup[group].kind == GROUPKIND_TOZAMA;
}

}  // namespace

int Busho_TeppouShare_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    // Signed: before 1542 the year term is 0, never a wrapped large number.
    const int year = std::max(0, (static_cast<int>(g_SysData.year) - TEPPOU_YEAR_BASE) / 2);
    const int wit = Busho_AbilityLv_Get(AbilityLvKind::Chibo, busho) / 8 + 10;
    return std::min(year, wit);
}

int Gunbi_TeppouAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_TeppouAi_Run: clan out of range");
        return 1;
    }
    Daimyouke& d = g_Daimyouke[clan];
    const uint8_t cp = d.cp;
    {
        GunWorkSave save;
        for (const int16_t c : d.gunCastles) {
            if (!Siro_IsValid(c)) continue;
            GunList_Build(c);
            if (BushoCountA_Get() == 0) continue;
            int32_t amount = g_Siro[c].teppouSeisan - 10;
            g_ListWidget.amount = amount;
            g_ListWidget.amountMax = amount;
            if (amount <= 0) continue;
            uint32_t price = Gunbi_TeppouCost_Get();
            if (d.commandMoney < price) {
                while (amount > 2) {
                    amount -= 2;
                    g_ListWidget.amount = amount;
                    price = Gunbi_TeppouCost_Get();
                    if (d.commandMoney > price) break;
                }
            }
            if (BushoCountA_Get() > 1) Gunbi_TeppouBusho_Pick();
            const uint64_t estimate = uint64_t{static_cast<uint32_t>(amount)} * TEPPOU_PRICE_ESTIMATE;
            if (uint64_t{d.commandMoney} <= estimate) continue;
            d.commandMoney -= static_cast<uint32_t>(estimate);
            Gunbi_TeppouHaibun_Exec();
            CommandTally_Add(COMMANDKIND_TEPPOU);
            // Guns beyond the general's share are not handed out.
            g_ListWidget.amount = 0;
        }
    }
    // Gun buying costs the clan no CP.
    d.cp = cp;
    return 1;
}

void Gunbi_TeppouBusho_Pick()
{
    CommandWork& w = g_CommandWork;
    const int count = BushoCountA_Get();
    int16_t best = -1;
    for (int i = 0; i < count; ++i) {
        const int16_t g = w.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        if (best == -1) {
            best = g;
            continue;
        }
        const auto key = [](int16_t b) {
            const int might = Busho_AbilityLv_Get(AbilityLvKind::Buyu, b) + Busho_AbilityLv_Get(AbilityLvKind::Tosotsu, b);
            return std::array<int, 3>{might, g_Busho[b].heishi, -static_cast<int>(static_cast<uint16_t>(g_Busho[b].number))};
        };
        if (key(g) > key(best)) best = g;
    }
    if (count == 0) return;
    w.bushoListA[0] = best;
    for (int i = 1; i < count; ++i) w.bushoListA[i] = -1;
}

int Honganji_TeppouAi_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Honganji_TeppouAi_Run: clan out of range");
        return 1;
    }
    static int16_t castles[SIRO_COUNT];
    int nc = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (Clan_Index(s.ownerClan) == clan && s.teppouSeisan > 10 && !Siro_TozamaLord(c)) castles[nc++] = c;
    }
    if (nc == 0) return 1;

    static int16_t combined[BUSHO_COUNT];
    int nb = 0;
    {
        GunWorkSave save;
        ClanLists_Build(clan);
        for (int i = 0; i < nc; ++i) {
            GunList_Build(castles[i]);
            const int count = BushoCountA_Get();
            for (int j = 0; j < count && nb < BUSHO_COUNT; ++j) {
                const int16_t g = g_CommandWork.bushoListA[j];
                if (Busho_IsValid(g)) combined[nb++] = g;
            }
        }
    }
    for (int i = 0; i < nb; ++i) {
        const int16_t g = combined[i];
        const int16_t c = Busho_Castle_Get(g);
        if (!Siro_IsValid(c)) continue;
        Siro& s = g_Siro[c];
        if (s.doneGuns == 1) continue;
        const int m = s.teppouSeisan - 10;
        if (m <= 0) continue;
        Busho& b = g_Busho[g];
        int n = static_cast<int>(int64_t{b.heishi} * Busho_TeppouShare_Get(g) / 100);
        n = std::min(n, m);
        if (n <= 0) continue;
        b.teppou = static_cast<uint16_t>(std::min<int>(b.teppou + n, TEPPOU_MAX));
        Busho_Keiken_Grow(g);
        Busho_Seijiryoku_Grow(g);
        b.acted = 1;
        Sat_U8_AddCap(s.chian, 1, 200);
        s.doneGuns = 1;
    }
    return 1;
}

void Busho_TeppouLimit_Apply(int16_t busho)
{
    if (!Busho_IsValid(busho)) {
        Debug_Assert("Busho_TeppouLimit_Apply: general out of range");
        return;
    }
    Busho& b = g_Busho[busho];
    if (b.teppou == 0 || b.dead != 0 || b.appeared != 1 || b.ryouyou != 0 || b.unplaced != 0) return;
    const int64_t cap = int64_t{b.heishi} * Busho_TeppouShare_Get(busho) / 100;
    if (b.teppou > cap) b.teppou = static_cast<uint16_t>(cap);
}

void Busho_TeppouLimit_ApplyAll()
{
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) Busho_TeppouLimit_Apply(b);
}
