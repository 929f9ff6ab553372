// The diplomacy module's shared pieces: the parties of a command, the relation entries and
// their saturating changes, the money tables, the judgement roll, the executor's charges, the
// per-phase marks and the list setters that every family loads its pickers through.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

// Shared helpers for the diplomacy commands. Relation entries are kept per ordered pair of clans,
// and most changes write both directions through saturating adds. Persuasion scores and rolls feed
// each family's judge, and Gaikou_Gain turns a score into a clamped gain. A command's cost
// function fills g_CommandWork.cpCost and g_ListWidget.amount, which Gaikou_Cost_Pay then deducts,
// so the cost must be set just before paying. The list loaders copy a -1-terminated source into
// the work area, sort it, reset the top row and set up the widget and its thumb stops.
const uint16_t kStatusCostSmall[8] = {50, 100, 150, 250, 500, 1000, 2500, 0};
const uint16_t kStatusCostLarge[8] = {100, 200, 300, 500, 1000, 2000, 5000, 0};
const uint16_t kStatusCostTiny[8] = {10, 20, 30, 50, 100, 200, 500, 0};

namespace {
// Out-of-range pairs get this entry, zeroed on each such call, so reads see zeros and writes never
// touch the clan table.
GaikouEntry s_spareEntry;
}

uint8_t Gaikou_Actor() { return g_AppState.actingClan; }

int16_t Gaikou_Envoy_Get()
{
    const CommandWork& w = g_CommandWork;
    if (w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return -1;
    const int16_t b = w.bushoListA[w.bushoRow];
    return Busho_IsValid(b) ? b : -1;
}

int16_t Gaikou_TargetGroupRow_Get()
{
    const CommandWork& w = g_CommandWork;
    if (w.siroRowB < 0 || w.siroRowB >= CW_SIRO_MAX) return -1;
    const int16_t g = w.siroListB[w.siroRowB];
    return Group_IsValid(g) ? g : -1;
}

// Entries are directional: (x, y) and (y, x) are separate records, and the *_SetBoth and *_AddBoth
// helpers write both.
GaikouEntry& Gaikou_Entry(uint8_t x, uint8_t y)
{
    if (x >= CLAN_COUNT || y >= CLAN_COUNT) {
        s_spareEntry = GaikouEntry{};
        return s_spareEntry;
    }
    return g_Daimyouke[x].gaikou[y];
}

void Gaikou_Kind_SetBoth(uint8_t x, uint8_t y, uint8_t kind)
{
    Gaikou_Entry(x, y).kind = kind;
    Gaikou_Entry(y, x).kind = kind;
}

namespace {
// A positive amount adds up to cap, and a negative one subtracts. The negation is done in 64 bits,
// so even the most negative int32 stays positive. For example, 245 + 10 with cap 250 gives 250.
void U8_Add(uint8_t& field, int32_t amount, int32_t cap)
{
    if (amount >= 0) Sat_U8_AddCap(field, amount, cap);
    else Sat_U8_Sub(field, -static_cast<int64_t>(amount));
}
}  // namespace

void Gaikou_Kankei_AddBoth(uint8_t x, uint8_t y, int32_t amount, int32_t cap)
{
    U8_Add(Gaikou_Entry(x, y).kankei, amount, cap);
    U8_Add(Gaikou_Entry(y, x).kankei, amount, cap);
}

void Gaikou_Shinkou_AddBoth(uint8_t x, uint8_t y, int32_t amount)
{
    U8_Add(Gaikou_Entry(x, y).shinkou, amount, 250);
    U8_Add(Gaikou_Entry(y, x).shinkou, amount, 250);
}

void Gaikou_Onnen_AddBoth(uint8_t x, uint8_t y, int32_t amount)
{
    U8_Add(Gaikou_Entry(x, y).onnen, amount, 250);
    U8_Add(Gaikou_Entry(y, x).onnen, amount, 250);
}

void Gaikou_Truce_SetBoth(uint8_t x, uint8_t y, int32_t turns)
{
    // Turns are clamped to 0..250 before narrowing to a byte, so 300 stores 250 and -3 stores 0.
    const uint8_t t = static_cast<uint8_t>(std::clamp(turns, 0, 250));
    Gaikou_Entry(x, y).turns = t;
    Gaikou_Entry(y, x).turns = t;
}

void Gaikou_Konin_SetBoth(uint8_t x, uint8_t y, uint8_t tie)
{
    Gaikou_Entry(x, y).konin = tie;
    Gaikou_Entry(y, x).konin = tie;
}

void Gaikou_Repute_Add(uint8_t clan, int32_t amount)
{
    if (clan >= CLAN_COUNT) return;
    // The bonus part of the reputation is capped at 20, and repBase is left unchanged.
    U8_Add(g_Daimyouke[clan].repBonus, amount, 20);
}

uint8_t Gaikou_Level(uint8_t clan)
{
    // The result indexes the eight-entry cost tables. An unknown clan, or a level above 7, uses
    // index 7, whose cost is 0 in all three tables.
    if (clan >= CLAN_COUNT) return 7;
    return std::min<uint8_t>(g_Daimyouke[clan].level, 7);
}

// A clan counts as present unless its gone mark is exactly 1.
int Gaikou_Clan_Exists(uint8_t clan) { return clan < CLAN_COUNT && g_Daimyouke[clan].gone != 1; }

uint32_t Gaikou_Value(uint8_t scope, int16_t key) { return static_cast<uint32_t>(Siro_Value_Sum(scope, key)); }
uint32_t Gaikou_Stock(uint8_t scope, int16_t key) { return static_cast<uint32_t>(Siro_Stock84_Sum(scope, key)); }
uint32_t Gaikou_Koku(uint8_t scope, int16_t key) { return static_cast<uint32_t>(Siro_Kokudaka_Sum(scope, key)); }

int32_t Gaikou_Seiji(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    return Busho_Ability_Get(busho, AbilityKind::Seiji);
}

int16_t Gaikou_Head(uint8_t clan) { return clan < CLAN_COUNT ? g_Daimyouke[clan].toushu : -1; }

int32_t Gaikou_Standing5(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    // For example, repBase 8 and repBonus 2 give 50.
    return 5 * (g_Daimyouke[clan].repBase + g_Daimyouke[clan].repBonus);
}

// The envoy's and the head's seiji plus five times the reputation. For example, 80 + 70 + 50 gives
// 200. An invalid general contributes 0.
int32_t Gaikou_Persuasion_Get(uint8_t actor, int16_t envoy)
{
    return Gaikou_Seiji(envoy) + Gaikou_Seiji(Gaikou_Head(actor)) + Gaikou_Standing5(actor);
}

int32_t Gaikou_Demand_Get(uint8_t actor, int16_t envoy)
{
    // Weighs the envoy twice and adds Rand_Mod(101) as a random part.
    return 2 * Gaikou_Seiji(envoy) + Gaikou_Seiji(Gaikou_Head(actor)) + Rand_Mod(101);
}

// With flag 1 the roll is random, via Rand_Mod(top + 1). Otherwise it is fixed at three quarters
// of the range: top 99 gives 75, top 999 gives 750 and top 2000 gives 1500.
int32_t Gaikou_Roll(int flag, int32_t top)
{
    if (flag == 1) return Rand_Mod(top + 1);
    return (top + 1) * 3 / 4;
}

// The strength is divided by base plus Rand_Mod(spread + 1), truncated, then clamped. For example,
// strength 200 with divisor 30 + 10 gives 5, which stays within 1..20.
int32_t Gaikou_Gain(int32_t strength, int32_t base, int32_t spread, int32_t lo, int32_t hi)
{
    const int32_t divisor = base + Rand_Mod(spread + 1);
    const int32_t g = static_cast<int32_t>(static_cast<double>(strength) / divisor);
    return std::clamp(g, lo, hi);
}

uint8_t Gaikou_Partner(uint8_t clan, uint8_t kind)
{
    if (clan >= CLAN_COUNT) return CLAN_NONE;
    return Daimyouke_KankeiPartner_Find(clan, kind);
}

uint8_t Gaikou_Meishu(uint8_t clan) { return Gaikou_Partner(clan, KIND_MEISHU); }

// Resets every 不戦, 軍事, 従属, 親従 and 主筋 link of the clan to none in both directions, except the link
// to keep. 交戦 and other kinds stay.
void Gaikou_Links_Drop(uint8_t clan, uint8_t keep)
{
    if (clan >= CLAN_COUNT) return;
    for (uint8_t j = 0; j < CLAN_COUNT; ++j) {
        if (j == keep || j == clan) continue;
        const uint8_t k = g_Daimyouke[clan].gaikou[j].kind;
        if (k == KIND_FUSEN || k == KIND_GUNJI || k == KIND_JUUZOKU || k == KIND_SHINJUU ||
            k == KIND_SHUSUJI) {
            Gaikou_Kind_SetBoth(clan, j, KIND_NASHI);
        }
    }
}

// Reads the cost left by the family's cost function. Only the low byte of cpCost is taken from CP,
// and funds floor at 0.
void Gaikou_Cost_Pay(uint8_t actor)
{
    if (actor >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[actor];
    Sat_U8_Sub(d.cp, static_cast<uint8_t>(g_CommandWork.cpCost & 0xFF));
    // Funds and the cost are compared as unsigned 32-bit values, floor 0.
    uint32_t funds = static_cast<uint32_t>(d.shikin);
    Sat_U32_Sub(funds, static_cast<uint32_t>(g_ListWidget.amount));
    d.shikin = static_cast<int32_t>(funds);
}

void Gaikou_Envoy_Mark(int16_t envoy)
{
    if (Busho_IsValid(envoy)) g_Busho[envoy].acted = 1;
}

// Clears the once-per-turn marks: each clan's approached flag, which greys a family's whole menu,
// the court-used flag, and every group's and general's acted flag.
void Gaikou_TurnFlags_Clear()
{
    for (auto& d : g_Daimyouke) d.approached = 0;
    g_SysData.chouteiUsed = 0;
    for (auto& g : g_BushoGroup) g.acted = 0;
    for (auto& b : g_Busho) b.acted = 0;
}

// ---- list setters -------------------------------------------------------------------
void Gaikou_ThumbStops_Fill(int32_t count)
{
    // Lists of eight or fewer rows get no stops.
    if (count <= 8) return;
    // For example, count 10 gives step 122 / 5 = 24 and stops at 320, 344, 368 and so on. Any
    // count above 127 gives step 0, so every stop sits at 320.
    const int32_t step = 122 / (count - 5);
    const int32_t stops = std::min<int32_t>(count, LISTWIDGET_ROWS);
    for (int32_t i = 0; i < stops; ++i) {
        g_ListWidget.thumbPos[i] = static_cast<int16_t>(320 + i * step);
    }
}

// The work area's short lists lie at odd offsets: they are built in an aligned scratch
// list and copied whole, never referenced.
namespace {
int16_t s_scratch[CW_BUSHO_MAX];

// Fills the whole scratch with -1, then copies the source up to its first -1 or up to room
// entries. The -1 tail left behind terminates the stored list. Returns the number copied.
int16_t Scratch_Load(std::span<const int16_t> source, int32_t room)
{
    List_S16_Fill(std::span<int16_t>(s_scratch, CW_BUSHO_MAX), -1, CW_BUSHO_MAX);
    int16_t n = 0;
    for (int16_t v : source) {
        if (v == -1 || n >= room) break;
        s_scratch[n++] = v;
    }
    return n;
}
}  // namespace

// The copy is bytewise, so target needs no int16 alignment. entries counts int16 values.
void Gaikou_WorkList_Store(void* target, const int16_t* source, int32_t entries)
{
    std::memcpy(target, source, static_cast<size_t>(entries) * sizeof(int16_t));
}

void Gaikou_WorkList_Read(const void* source, int16_t* out, int32_t entries)
{
    std::memcpy(out, source, static_cast<size_t>(entries) * sizeof(int16_t));
}

void Gaikou_BushoList_Load(std::span<const int16_t> generals, uint8_t mode)
{
    CommandWork& w = g_CommandWork;
    const int16_t n = Scratch_Load(generals, CW_BUSHO_MAX);
    const std::span<int16_t> list(s_scratch, CW_BUSHO_MAX);
    // The total-stipend order is used only on that court sub-step with mode 12. Every other case
    // orders by yoriki seiji. Both sorts run over the full scratch, -1 tail included.
    if (g_AppState.subStep == GAIKOU_CHOUTEI_FIRST + 1 && mode == 12) {
        Busho_List_SortByTotalStipend(list, 0);
    } else {
        Busho_List_SortByYorikiSeiji(list);
    }
    Gaikou_WorkList_Store(w.bushoListA, s_scratch, CW_BUSHO_MAX);
    w.bushoCountA = n;
    w.bushoTop = 0;
    Gaikou_ThumbStops_Fill(n);
    ListWidget_Setup(LISTKIND_SELECT, n, 122);
}

// Castles keep their source order; no sort is applied here.
void Gaikou_SiroList_Load(std::span<const int16_t> castles)
{
    CommandWork& w = g_CommandWork;
    const int16_t n = Scratch_Load(castles, CW_SIRO_MAX);
    Gaikou_WorkList_Store(w.siroListA, s_scratch, CW_SIRO_MAX);
    w.siroCountA = n;
    w.siroTop = 0;
    Gaikou_ThumbStops_Fill(n);
    ListWidget_Setup(LISTKIND_SELECT, n, 122);
}

void Gaikou_KuniList_Load(std::span<const uint8_t> bytes, uint8_t flag)
{
    CommandWork& w = g_CommandWork;
    // This list uses 255 as its terminator, not -1, and holds at most CW_KUNI_MAX provinces.
    List_U8_Fill(w.kuniList, 255, CW_KUNI_MAX);
    uint8_t n = 0;
    for (uint8_t k : bytes) {
        if (k == 255 || n >= CW_KUNI_MAX) break;
        w.kuniList[n++] = k;
    }
    w.kuniCount = n;
    // Ordering by main-castle kokudaka applies only on the last shogunate sub-step with flag 1.
    // Otherwise the list is sorted ascending as signed bytes.
    if (g_AppState.subStep == GAIKOU_BAKUFU_LAST && flag == 1) {
        Daimyouke_List_SortByHonjouKokudaka(w.kuniList);
    } else {
        List_S8_SortAsc(w.kuniList, n);
    }
    w.kuniTop = 0;
    Gaikou_ThumbStops_Fill(n);
    ListWidget_Setup(LISTKIND_SELECT, n, 122);
}

void Gaikou_SiroListB_Load(std::span<const int16_t> castles)
{
    CommandWork& w = g_CommandWork;
    const int16_t n = Scratch_Load(castles, CW_SIRO_MAX);
    // The second castle list is always sorted ascending, and its top row lives in listTop4.
    List_S16_SortAsc(std::span<int16_t>(s_scratch, CW_SIRO_MAX), n);
    Gaikou_WorkList_Store(w.siroListB, s_scratch, CW_SIRO_MAX);
    w.siroCountB = n;
    w.listTop4 = 0;
    Gaikou_ThumbStops_Fill(n);
    ListWidget_Setup(LISTKIND_SELECT, n, 122);
}
