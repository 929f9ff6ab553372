// The armament executors' shared steps.
#include "gunbi/gunbi_work.h"

#include "gunbi/gunbi.h"

#include "shell/app_state.h"
#include "tables/ability_kind.h"
#include "tables/busho_status.h"
#include "tables/kuni_query.h"

// Returns CLAN_NONE instead of an index outside the clan table, so callers can compare against
// that value rather than doing their own range check.
uint8_t Gunbi_Acting_Get()
{
    const uint8_t clan = g_AppState.actingClan;
    return clan < CLAN_COUNT ? clan : static_cast<uint8_t>(CLAN_NONE);
}

int Gunbi_PlayerActs()
{
    return Player_Acts();
}

namespace {

// Both checks share one guard: a row outside 0..size-1 and an entry outside 0..limit-1 each read
// as -1. For example, an entry of -1 or of SIRO_COUNT in a castle list both give -1.
int16_t Entry_Get(const void* list, int size, int16_t row, int limit)
{
    if (row < 0 || row >= size) return -1;
    const int16_t v = S16_Load(list, row);
    return v >= 0 && v < limit ? v : -1;
}

}  // namespace

int16_t Work_SiroA_Get(int16_t row) { return Entry_Get(g_CommandWork.siroListA, CW_SIRO_MAX, row, SIRO_COUNT); }
int16_t Work_SiroB_Get(int16_t row) { return Entry_Get(g_CommandWork.siroListB, CW_SIRO_MAX, row, SIRO_COUNT); }
int16_t Work_BushoA_Get(int16_t row) { return Entry_Get(g_CommandWork.bushoListA, CW_BUSHO_MAX, row, BUSHO_COUNT); }
int16_t Work_BushoB_Get(int16_t row) { return Entry_Get(g_CommandWork.bushoListB, CW_BUSHO_MAX, row, BUSHO_COUNT); }
// Work_Busho and Work_Agent both read bushoRow, so one row picks general A from list A and general
// B from list B.
int16_t Work_Siro() { return Work_SiroA_Get(g_CommandWork.siroRowA); }
int16_t Work_Busho() { return Work_BushoA_Get(g_CommandWork.bushoRow); }
int16_t Work_TargetSiro() { return Work_SiroB_Get(g_CommandWork.siroRowB); }
int16_t Work_Agent() { return Work_BushoB_Get(g_CommandWork.bushoRow); }

uint32_t Clan_Funds_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int32_t funds = g_Daimyouke[clan].shikin;
    return funds > 0 ? static_cast<uint32_t>(funds) : 0u;
}

int Gunbi_Funds_Cover(uint8_t clan, uint64_t cost)
{
    // The comparison is done at 64-bit width. For example, a cost of 70000 against funds of 65000
    // gives 0, and an unknown clan always gives 0.
    return clan < CLAN_COUNT && cost <= Clan_Funds_Get(clan) ? 1 : 0;
}

void Gunbi_Refused_Finish()
{
    // Only the player's command records the refusal. A computer clan's command simply ends through
    // Gunbi_Finish.
    if (Gunbi_PlayerActs()) {
        g_ClanLists.gunbiValueA = GUNBI_RESULT_REFUSED;
        g_ClanLists.gunbiValueB = 0;
    }
    Gunbi_Finish();
    g_ListWidget.listSide = 0;
}

void Clan_Funds_Pay(uint8_t clan, uint64_t cost)
{
    if (clan >= CLAN_COUNT) return;
    const uint32_t funds = Clan_Funds_Get(clan);
    // Funds stop at 0 instead of wrapping: with funds of 500 and a cost of 800, the field becomes
    // 0.
    g_Daimyouke[clan].shikin = cost < funds ? static_cast<int32_t>(funds - cost) : 0;
}

void Clan_Cp_Pay(uint8_t clan, uint32_t cp)
{
    if (clan >= CLAN_COUNT) return;
    uint8_t& have = g_Daimyouke[clan].cp;
    // CP has the same floor: paying 5 with 3 CP leaves 0.
    have = cp < have ? static_cast<uint8_t>(have - cp) : 0;
}

uint8_t Clan_Cp_Get(uint8_t clan)
{
    return clan < CLAN_COUNT ? g_Daimyouke[clan].cp : 0;
}

uint8_t Busho_Seiji_Get(int16_t busho)
{
    return Busho_AbilityLv_Get(AbilityLvKind::Seiji, busho);
}

uint8_t Busho_Chibo_Get(int16_t busho)
{
    return Busho_AbilityLv_Get(AbilityLvKind::Chibo, busho);
}

// A null pointer leaves that value as it was, but both records are always overwritten.
void Gunbi_Result_Set(int32_t* valueA, int32_t* valueB, int16_t recordA, int16_t recordB)
{
    if (valueA != nullptr) g_ClanLists.gunbiValueA = *valueA;
    if (valueB != nullptr) g_ClanLists.gunbiValueB = *valueB;
    g_ClanLists.gunbiRecordA = recordA;
    g_ClanLists.gunbiRecordB = recordB;
}

void Gunbi_Finish(uint8_t step)
{
    if (Gunbi_PlayerActs()) {
        g_CommandWork.step = step;
    } else {
        Command_End();
    }
}

void Kuni_SiroRange_Safe(uint8_t kuni, int16_t* first, int16_t* end)
{
    *first = 0;
    *end = 0;
    // A province outside the table yields the empty range [0,0).
    if (kuni >= KUNI_COUNT) return;
    Kuni_SiroRange_Get(kuni, first, end);
    // The range is clipped to 0..SIRO_COUNT, and end is never left before first. For example,
    // [5,3) becomes [5,5) and iterates nothing.
    if (*first < 0) *first = 0;
    if (*end > SIRO_COUNT) *end = SIRO_COUNT;
    if (*end < *first) *end = *first;
}

int Busho_YorikiCount_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    // Counting stops at the first -1 or after 10 entries, so entries after a gap are not counted.
    int n = 0;
    while (n < 10 && g_Busho[busho].yoriki[n] != -1) ++n;
    return n;
}
