// The 本願寺 family (42..46), the 朝廷 family (47..50: envoy, court title, cease-fire
// recommendation, the realm's aim) and the 幕府 family (51..53: envoy, backing the shogunate,
// encirclement).
#include <algorithm>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "gaikou/gaikou.h"
#include "gaikou/gaikou_internal.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/siro_sum.h"

namespace {

// Three families of diplomacy commands toward fixed parties: 本願寺, the court and the shogunate.
// Opening a menu tests each command inside a reach-cache bracket. A test checks money and CP
// through the family's cost function, then envoy reach and the relation kind. Every item is greyed
// once the party was approached, or the court used, this turn. List_Build fills pickers by code: 0
// for provinces, 1 for castles, 2 for envoys, and 10..13 for second pickers. These codes share the
// static lists below, so later codes read what earlier ones left. Exec runs the sub-step's Apply,
// sets the cost again, then pays, marks the envoy and sets the turn mark. A player's Apply rolls
// its own judge, while other actors use resultWord as already set.
int16_t s_envoys[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];
int16_t s_castleSub[30];
int16_t s_generalSub[BUSHO_COUNT];
uint8_t s_clans[CLAN_COUNT + 1];
uint8_t s_kuni[KUNI_COUNT];
int16_t s_titles[101];


// Cost, CP and money of the command for the actor, through the family's cost function.
uint8_t Afford(void (*cost)(uint8_t), uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    // The cost function writes cpCost and amount, and the comparison reads them. Those values stay
    // set after the test.
    cost(id);
    return Cp(a) >= g_CommandWork.cpCost && Funds(a) >= static_cast<uint32_t>(g_ListWidget.amount);
}

// Envoy candidates narrowed toward a clan; 1 when some remain.
uint8_t Envoys_Toward(uint8_t clan)
{
    Gaikou_Shisha_Candidates(Gaikou_Actor(), s_envoys);
    if (s_envoys[0] == -1) return 0;
    // Narrowing runs only when there is at least one candidate. An empty result returns 0.
    Gaikou_Shisha_FilterByReach(clan, s_envoys);
    return s_envoys[0] != -1;
}

uint8_t Envoys_ToCourt()
{
    Gaikou_Shisha_Candidates(Gaikou_Actor(), s_envoys);
    if (s_envoys[0] == -1) return 0;
    // Keeps envoys housed in the head's province, the court province or its neighbours.
    Choutei_Shisha_Filter(s_envoys);
    return s_envoys[0] != -1;
}

// The pickers of the envoys: 0 their castles' provinces, 1 their castles in the chosen
// province, 2 the envoys at the chosen castle (loaded with the mode given).
void Envoy_Pick(uint8_t what, uint8_t mode)
{
    CommandWork& w = g_CommandWork;
    if (what == 0) {
        // s_castles is kept so that code 1 can narrow it to the province chosen in choiceByte.
        Siro_List_FromBusho(s_envoys, s_castles);
        Kuni_List_FromSiro(s_castles, s_kuni);
        Gaikou_KuniList_Load(s_kuni, 0);
    } else if (what == 1) {
        List_S16_Fill(s_castleSub, -1, 30);
        Siro_List_FilterByKuniCount(s_castles, w.choiceByte, s_castleSub);
        Gaikou_SiroList_Load(s_castleSub);
    } else if (what == 2) {
        // An out-of-range row yields castle -1.
        const int16_t castle = (w.siroRowA >= 0 && w.siroRowA < CW_SIRO_MAX) ? w.siroListA[w.siroRowA] : -1;
        List_S16_Fill(s_generalSub, -1, BUSHO_COUNT);
        Busho_List_FilterBySiro(s_envoys, castle, s_generalSub);
        Gaikou_BushoList_Load(s_generalSub, mode);
    }
}

// The clans at war with the actor, and their main castles' provinces to the picker.
void WarClans_Build()
{
    const uint8_t a = Gaikou_Actor();
    List_U8_Fill(s_clans, 255, CLAN_COUNT + 1);
    int n = 0;
    // The bound on a means an invalid actor leaves an empty list. s_clans is kept for code 1 of
    // commands 49 and 53.
    for (uint8_t j = 0; j < CLAN_COUNT && a < CLAN_COUNT; ++j) {
        if (j != a && g_Daimyouke[a].gaikou[j].kind == KIND_KOUSEN) s_clans[n++] = j;
    }
    Daimyouke_HonjouKuni_List(s_clans, s_kuni);
    Gaikou_KuniList_Load(s_kuni, 0);
}

// Pays the cost first, then marks the envoy as acted when asked.
void Exec_Finish(uint8_t actor, int16_t envoy, bool mark)
{
    Gaikou_Cost_Pay(actor);
    if (mark) Gaikou_Envoy_Mark(envoy);
}

uint8_t Kind_Toward(uint8_t clan) { return Gaikou_Entry(Gaikou_Actor(), clan).kind; }

}  // namespace

// ---- 本願寺 ------------------------------------------------------------------------
void Honganji_Cost_Set(uint8_t id)
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
    const int32_t s = kStatusCostSmall[Gaikou_Level(Gaikou_Actor())];
    switch (id) {
    case 42: case 43: g_ListWidget.amount = s + 250; g_CommandWork.cpCost = 1; break;
    case 44: g_ListWidget.amount = 2 * s + 200; g_CommandWork.cpCost = 2; break;
    case 45: g_ListWidget.amount = 4 * s + 400; g_CommandWork.cpCost = 3; break;
    case 46: g_CommandWork.cpCost = 1; break;
    default: break;
    }
}

namespace {
uint8_t Honganji_Command_Available(uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    // clanChoice is set to 本願寺 before the tests run, so the choice is in place while they run.
    g_CommandWork.clanChoice = CLAN_HONGANJI;
    if (!Gaikou_Neighbour_Test(a, CLAN_HONGANJI)) return 0;
    const uint8_t k = Kind_Toward(CLAN_HONGANJI);
    // Command 46 needs an existing 不戦 or 軍事 link.
    if (id == 46 && k != KIND_FUSEN && k != KIND_GUNJI) return 0;
    if (!Afford(Honganji_Cost_Set, id) || !Envoys_Toward(CLAN_HONGANJI)) return 0;
    switch (id) {
    // Command 43 is refused while at war with, or a sworn enemy of, 本願寺. Command 44 needs to be at
    // war and to have no 盟主.
    case 43: return k != KIND_KOUSEN && k != KIND_SHUKUTEKI;
    case 44: return k == KIND_KOUSEN && Gaikou_Meishu(a) == CLAN_NONE;
    case 45: {
        if (k != KIND_NASHI || Gaikou_Meishu(a) != CLAN_NONE) return 0;
        // Command 45 needs no current relation, no 盟主, and at least one clan that both 本願寺 and the
        // actor are at war with or hostile to.
        for (uint8_t g = 0; g < CLAN_COUNT; ++g) {
            const uint8_t hk = Gaikou_Entry(CLAN_HONGANJI, g).kind;
            const uint8_t ak = Gaikou_Entry(a, g).kind;
            if ((hk == KIND_KOUSEN || hk == KIND_SHUKUTEKI) && (ak == KIND_KOUSEN || ak == KIND_SHUKUTEKI)) return 1;
        }
        return 0;
    }
    default: return 1;
    }
}
}  // namespace

void Honganji_Menu_Open()
{
    const bool done = g_Daimyouke[CLAN_HONGANJI].approached != 0;
    Gaikou_ReachCache_Begin();
    for (uint8_t id = 42; id <= 46; ++id) {
        // Items 42..46 map to menu slots 9..13. All are greyed once 本願寺 has been approached this
        // turn.
        g_CommandMenu.itemState[id - 33] = (!done && Honganji_Command_Available(id)) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
    Gaikou_ReachCache_End();
}

void Honganji_List_Build(uint8_t code)
{
    // Code 0 refills s_envoys first. Codes 0..2 then load with mode 2, so envoys are ordered by
    // yoriki seiji.
    if (code == 0) Envoys_Toward(CLAN_HONGANJI);
    if (code <= 2) Envoy_Pick(code, 2);
}

int Honganji_Wagi_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const int32_t m = Gaikou_RyoumenSensou_Modifier(a, CLAN_HONGANJI);
    const int16_t p = static_cast<int16_t>(Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get()));
    const GaikouEntry& e = Gaikou_Entry(a, CLAN_HONGANJI);
    // Computed in 16 bits.
    const int16_t r = static_cast<int16_t>(10 * (e.kankei + m - e.onnen));
    // k is the clan's stock divided by 2,000,000 and truncated. Under 2,000,000 it is 0, so the
    // test becomes roll < 0. For example, p 200, kankei 50, m 0 and onnen 10 give r 400. With
    // stock 5,000,000, k is 2 and the threshold is 1200, which the fixed roll of 1500 misses.
    const int64_t k = static_cast<int64_t>(Gaikou_Stock(SIROSCOPE_CLAN, a) / 2000000.0);
    return Gaikou_Roll(flag, 2000) < (static_cast<int64_t>(p) + r) * k ? 1 : 0;
}

int Honganji_GunjiDoumei_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const GaikouEntry& e = Gaikou_Entry(a, CLAN_HONGANJI);
    // For example, persuasion 200 with kankei 100 and onnen 20 gives 440, against a roll over
    // 0..999 or the fixed 750.
    const int32_t t = Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get()) + 3 * (e.kankei - e.onnen);
    return Gaikou_Roll(flag, 999) < t ? 1 : 0;
}

void Honganji_Wagi_Apply()
{
    const uint8_t a = Gaikou_Actor();
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Honganji_Wagi_Judge(1));
    const int32_t p = Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get());
    // On success the actor gains and 本願寺 loses 1 reputation, the war ends, and the relation rises
    // by 1..20 (divisor 30..60). A truce of 5 + Rand_Mod(5) turns follows. On failure the relation
    // still rises by 1..10 (divisor 50..100). Any other resultWord changes nothing.
    if (g_CommandWork.resultWord == 1) {
        Gaikou_Repute_Add(a, 1);
        Gaikou_Repute_Add(CLAN_HONGANJI, -1);
        Gaikou_Kind_SetBoth(a, CLAN_HONGANJI, KIND_NASHI);
        Gaikou_Kankei_AddBoth(a, CLAN_HONGANJI, Gaikou_Gain(p, 30, 30, 1, 20));
        Gaikou_Truce_SetBoth(a, CLAN_HONGANJI, 5 + Rand_Mod(5));
    } else if (g_CommandWork.resultWord == 0) {
        Gaikou_Kankei_AddBoth(a, CLAN_HONGANJI, Gaikou_Gain(p, 50, 50, 1, 10));
    }
}

void Honganji_GunjiDoumei_Apply()
{
    const uint8_t a = Gaikou_Actor();
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Honganji_GunjiDoumei_Judge(1));
    // Only success changes state: the pair becomes a 軍事 alliance, with the reputation swap and the
    // relation gain.
    if (g_CommandWork.resultWord != 1) return;
    Gaikou_Repute_Add(a, 1);
    Gaikou_Repute_Add(CLAN_HONGANJI, -1);
    Gaikou_Kind_SetBoth(a, CLAN_HONGANJI, KIND_GUNJI);
    Gaikou_Kankei_AddBoth(a, CLAN_HONGANJI, Gaikou_Gain(Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get()), 30, 30, 1, 20));
}

void Honganji_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    g_CommandWork.clanChoice = CLAN_HONGANJI;
    switch (id) {
    case 42: Gaikou_Shisha_Apply(0); break;
    case 43: Gaikou_Konin_Apply(); break;
    case 44: Honganji_Wagi_Apply(); break;
    case 45: Honganji_GunjiDoumei_Apply(); break;
    case 46: Gaikou_DoumeiKaishou_Apply(); break;
    default: break;
    }
    // Sets the cost again after the apply step, because Gaikou_Cost_Pay reads the values it
    // leaves.
    Honganji_Cost_Set(id);
    const int16_t envoy = Gaikou_Envoy_Get();
    Exec_Finish(actor, envoy, true);
    // Greys the whole 本願寺 menu until Gaikou_TurnFlags_Clear runs.
    g_Daimyouke[CLAN_HONGANJI].approached = 1;
    Gaikou_Shisha_Gain(envoy);
}

// ---- 朝廷 ------------------------------------------------------------------------
namespace {
// One entry per rank level, 0..18. first and last bound a range of title numbers, and favour is
// the per-mille base of the favour a grant consumes.
struct TitleLevel {
    uint8_t first, last, favour;
};
const TitleLevel kTitleLevels[19] = {
    {2, 2, 240},   {3, 3, 220},   {4, 4, 200},   {5, 5, 190},   {6, 6, 180},
    {7, 7, 170},   {8, 11, 160},  {12, 12, 150}, {13, 13, 140}, {14, 15, 130},
    {16, 18, 120}, {19, 24, 110}, {25, 33, 100}, {34, 46, 95},  {47, 66, 90},
    {67, 69, 85},  {70, 82, 80},  {83, 91, 75},  {92, 95, 70},
};
// Records the index of the last title found by Kans_Level_Find.
uint8_t s_levelFound = 0;

int32_t Court_X(uint8_t a, int16_t envoy)
{
    // Stronger envoys, heads and standing lower this per-mille factor. For example, 80 and 70
    // seiji with standing5 50 give 1000 - 150 - 100 = 750.
    return 1000 - Gaikou_Seiji(envoy) - Gaikou_Seiji(Gaikou_Head(a)) - 2 * Gaikou_Standing5(a);
}

int16_t Title_Of(int16_t busho) { return Busho_IsValid(busho) ? g_Busho[busho].kanshoku : -1; }

// Truncates the value, then clamps it to 0..1000.
void Favour_Set(uint8_t a, double value)
{
    const int32_t v = std::min(static_cast<int32_t>(value), 1000);
    g_Daimyouke[a].chouteiFavor = static_cast<int16_t>(std::max(v, 0));
}
}  // namespace

// Returns the first title whose rank equals level, scanning every entry except the last, or -1 if
// none matches.
int16_t Kans_Level_Find(uint8_t level)
{
    for (int16_t t = 0; t < KANS_COUNT - 1; ++t) {
        if (g_Kans[t].rank == level) {
            s_levelFound = static_cast<uint8_t>(t);
            return t;
        }
    }
    return -1;
}

// An invalid title reads as rank 18, the lowest, and ranks are capped at 18.
uint8_t Kans_Level_Get(int16_t title)
{
    if (title < 0 || title >= KANS_COUNT) return 18;
    return std::min<uint8_t>(g_Kans[title].rank, 18);
}

// Returns the title one rank above the general's present one, where a lower number is higher, or
// 255 when none applies.
uint8_t Choutei_NextTitle_Get(int16_t g)
{
    if (!Busho_IsValid(g)) return 255;
    const uint8_t clan = static_cast<uint8_t>(g_Busho[g].clan);
    const int16_t h = Gaikou_Head(clan);
    const int16_t ht = Title_Of(h), gt = Title_Of(g);
    // The highest rank reachable is 0 when victoryAim is 1, and 11 otherwise.
    const int floor = g_SysData.victoryAim == 1 ? 0 : 11;
    int target;
    // An untitled head starts at rank 18. Other generals need a titled head below rank 18.
    if (g == h) {
        if (ht < 0) target = 18;
        else {
            target = Kans_Level_Get(ht) - 1;
            if (target < floor) return 255;
        }
    } else {
        if (ht < 0 || Kans_Level_Get(ht) == 18) return 255;
        if (gt < 0) target = 18;
        else {
            target = Kans_Level_Get(gt) - 1;
            if (target < floor) return 255;
            // A non-head must stay more than one rank below the head. For example, with the head
            // at 10, a general at 13 targets 12. At 11 the general is refused, because 11 < 11
            // fails.
            if (!(Kans_Level_Get(ht) + 1 < Kans_Level_Get(gt))) return 255;
        }
    }
    const int16_t t = Kans_Level_Find(static_cast<uint8_t>(target));
    return t < 0 ? 255 : static_cast<uint8_t>(t);
}

uint8_t Kans_Eligible_Test(uint8_t c, int16_t t)
{
    if (t < 0 || t >= KANS_COUNT || c >= CLAN_COUNT) return 0;
    const Kans& k = g_Kans[t];
    const Daimyouke& d = g_Daimyouke[c];
    // All four needs of the title must be met: castle value, court favour, funds for the donation,
    // and CP.
    return Gaikou_Value(SIROSCOPE_CLAN, c) >= k.needValue && d.chouteiFavor >= k.needFavor &&
           static_cast<uint32_t>(d.shikin) >= k.donation && d.cp >= k.needCp;
}

void Choutei_Recipient_List(uint8_t c, std::span<int16_t> out)
{
    // The list is compacted in place, keeping generals whose next title the clan can afford. Slots
    // after the kept ones are cleared up to the old terminator.
    Daimyouke_BushoList_Get(c, out);
    size_t n = 0;
    for (size_t i = 0; i < out.size() && out[i] != -1; ++i) {
        const uint8_t t = Choutei_NextTitle_Get(out[i]);
        if (t != 255 && Kans_Eligible_Test(c, t)) out[n++] = out[i];
    }
    for (size_t i = n; i < out.size() && out[i] != -1; ++i) out[i] = -1;
}

int32_t Choutei_TitleChoice_List(int16_t g, std::span<int16_t> out)
{
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    const uint8_t t = Choutei_NextTitle_Get(g);
    if (t == 255) return 0;
    const uint8_t clan = static_cast<uint8_t>(g_Busho[g].clan);
    const uint8_t lt = Kans_Level_Get(t);
    const int16_t h = Gaikou_Head(clan);
    // The highest level offered starts at the head floor for a head, and one rank below the head
    // for others. It then moves down past levels the clan cannot afford, stopping at lt.
    int i = (g == h) ? (g_SysData.victoryAim == 1 ? 0 : 11) : Kans_Level_Get(Title_Of(h)) + 1;
    while (i < lt && !Kans_Eligible_Test(clan, Kans_Level_Find(static_cast<uint8_t>(i)))) ++i;
    i = std::min(i, 18);
    // For example, lt 12 with level 11 unaffordable gives i 12. The titles offered are then
    // 25..33.
    const int first = kTitleLevels[i].first, last = kTitleLevels[lt].last;
    int32_t n = 0;
    for (int x = first; x <= last && n < static_cast<int32_t>(out.size()); ++x) out[n++] = static_cast<int16_t>(x);
    return n;
}

void Choutei_Shisha_Filter(std::span<int16_t> envoys)
{
    if (envoys.empty() || !Busho_IsValid(envoys[0])) return;
    // The clan is taken from the first envoy. The first home castle of each general locates that
    // general's province.
    const uint8_t clan = static_cast<uint8_t>(g_Busho[envoys[0]].clan);
    const uint8_t headKuni = Siro_Kuni_Get(Busho_HomeFirstCastle_Get(Gaikou_Head(clan)));
    uint8_t reach[KUNI_COUNT];
    List_U8_Fill(reach, 255, KUNI_COUNT);
    reach[0] = COURT_KUNI;
    Kuni_List_AddNeighbours(reach);
    size_t n = 0;
    for (size_t i = 0; i < envoys.size() && envoys[i] != -1; ++i) {
        const uint8_t k = Siro_Kuni_Get(Busho_HomeFirstCastle_Get(envoys[i]));
        if (k == headKuni || List_U8_Contains(reach, k, KUNI_COUNT)) envoys[n++] = envoys[i];
    }
    for (size_t i = n; i < envoys.size() && envoys[i] != -1; ++i) envoys[i] = -1;
}

// The title chosen for command 48 travels in clanChoice. Its donation and CP come from g_Kans, and
// an out-of-range value falls back to title 0. For example, at level 3 command 47 costs 3 × 350 =
// 1050 and command 49 costs 5 × 600 = 3000.
void Choutei_Cost_Set(uint8_t id)
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
    const uint8_t l = Gaikou_Level(Gaikou_Actor());
    switch (id) {
    case 47: g_ListWidget.amount = 3 * (kStatusCostSmall[l] + 100); g_CommandWork.cpCost = 1; break;
    case 48: {
        int8_t t = static_cast<int8_t>(g_CommandWork.clanChoice);
        if (t < 0 || t >= KANS_COUNT) t = 0;
        g_ListWidget.amount = static_cast<int32_t>(g_Kans[t].donation);
        g_CommandWork.cpCost = g_Kans[t].needCp;
        break;
    }
    case 49: g_ListWidget.amount = 5 * (kStatusCostLarge[l] + 100); g_CommandWork.cpCost = 3; break;
    case 50: g_CommandWork.cpCost = 1; break;
    default: break;
    }
}

namespace {
uint8_t Choutei_Command_Available(uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[a];
    switch (id) {
    case 47: return Afford(Choutei_Cost_Set, 47) && Envoys_ToCourt();
    case 48: {
        // These quick gates come before the costlier recipient scan, which must find at least one
        // eligible general.
        if (d.chouteiFavor < 70 || static_cast<uint32_t>(d.shikin) < 200 || d.cp < 1) return 0;
        if (!Envoys_ToCourt()) return 0;
        static int16_t recipients[BUSHO_COUNT];
        Choutei_Recipient_List(a, recipients);
        return recipients[0] != -1;
    }
    case 49:
        if (!Afford(Choutei_Cost_Set, 49) || !Envoys_ToCourt()) return 0;
        if (!Daimyouke_Kankei_Has(a, KIND_KOUSEN)) return 0;
        // Command 49 also needs a war in progress, control of the court province, and favour of at
        // least 150. Command 50 needs only the court province, with no envoy.
        return static_cast<uint8_t>(g_Kuni[COURT_KUNI].shihai) == a && d.chouteiFavor >= 150;
    case 50: return Afford(Choutei_Cost_Set, 50) && static_cast<uint8_t>(g_Kuni[COURT_KUNI].shihai) == a;
    default: return 0;
    }
}
}  // namespace

void Choutei_Menu_Open()
{
    const bool used = g_SysData.chouteiUsed != 0;
    Gaikou_ReachCache_Begin();
    for (uint8_t id = 47; id <= 50; ++id) {
        // Items 47..50 map to slots 9..12. Any court command this turn greys all four.
        g_CommandMenu.itemState[id - 38] = (!used && Choutei_Command_Available(id)) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
    Gaikou_ReachCache_End();
}

void Choutei_List_Build(uint8_t code)
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t a = Gaikou_Actor();
    if (id == 47 || id == 48) {
        if (code == 0) Gaikou_Shisha_Candidates(a, s_envoys);
        if (id == 48 && code == 10) {
            // For command 48, code 10 replaces s_envoys with the eligible recipients and lists
            // their provinces.
            Choutei_Recipient_List(a, s_envoys);
            Envoy_Pick(0, 0);
        } else if (id == 48 && code == 13) {
            // Titles for the chosen general are listed, at most 100 of them, with a -1 written
            // after the last.
            const int32_t n = Choutei_TitleChoice_List(Gaikou_Envoy_Get(), std::span<int16_t>(s_titles, 100));
            s_titles[std::min<int32_t>(n, 100)] = -1;
            CommandWork_SiroList_SetByIndex(s_titles);
        } else if (code <= 2 || (id == 48 && code >= 11 && code <= 12)) {
            // code % 10 picks the picker, while code itself becomes the mode. Code 12 thus passes
            // mode 12 to Gaikou_BushoList_Load.
            Envoy_Pick(static_cast<uint8_t>(code % 10), code);
        }
        return;
    }
    if (id == 49) {
        switch (code) {
        case 0: WarClans_Build(); break;
        case 1:
            // Code 1 narrows the clans kept by code 0 to the chosen province.
            Daimyouke_List_FilterByKuni(s_clans, g_CommandWork.choiceByte);
            Gaikou_KuniList_Load(s_clans, 0);
            break;
        case 10:
            Gaikou_Shisha_Candidates(a, s_envoys);
            Envoy_Pick(0, 0);
            break;
        case 11: Envoy_Pick(1, 0); break;
        case 12: Envoy_Pick(2, 2); break;
        default: break;
        }
    }
}

void Choutei_Shisha_Apply()
{
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return;
    const int32_t gain = Gaikou_Gain(Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get()), 30, 30, 1, 20);
    Sat_S16_AddCap(g_Daimyouke[a].chouteiFavor, gain, 1000);
}

void Choutei_Kanshoku_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const int16_t g = Gaikou_Envoy_Get();
    int8_t t = static_cast<int8_t>(g_CommandWork.clanChoice);
    if (a >= CLAN_COUNT || !Busho_IsValid(g) || t < 0 || t >= KANS_COUNT) return;
    Daimyouke& d = g_Daimyouke[a];
    // A head's title is also stored on the clan.
    if (g == d.toushu) d.kanshoku = static_cast<uint8_t>(t);
    // The favour spent is the level's favour base, scaled by the envoy's Court_X. For example,
    // base 100 and X 750 cost 75.
    const int32_t cost = static_cast<int32_t>(kTitleLevels[Kans_Level_Get(t)].favour *
                                              Court_X(a, g_CommandWork.workWordA) / 1000.0);
    Sat_S16_SubFloor(d.chouteiFavor, cost, 0);
    Busho& b = g_Busho[g];
    const bool grouped = Group_IsValid(b.group);
    // 譜代 groups gain 20 loyalty and 5 target loyalty. The general gains the same only when
    // ungrouped or the head of a 侍 group.
    if (grouped && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI) {
        Sat_U8_AddCap(g_BushoGroup[b.group].chusei, 20, 255);
        Sat_U8_AddCap(g_BushoGroup[b.group].chuseiTarget, 5, 255);
    }
    b.kanshoku = t;
    if (!grouped || (g_BushoGroup[b.group].kind == GROUPKIND_SAMURAI && g_BushoGroup[b.group].head == g)) {
        Sat_U8_AddCap(b.chusei, 20, 255);
        Sat_U8_AddCap(b.chuseiTarget, 5, 255);
    }
}

int Choutei_Teisen_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const uint32_t va = Gaikou_Value(SIROSCOPE_CLAN, a);
    const uint32_t vb = std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN, g_CommandWork.clanChoice), 1);
    const int32_t roll = Gaikou_Roll(flag, 99);
    // An actor without castle value has no quotient: the recommendation fails.
    if (va == 0) return 0;
    // The target's value is at least 1. For example, actor 1000 and target 5000 give 50 - 30 = 20,
    // against a roll over 0..99 or the fixed 75.
    const int64_t k = static_cast<int64_t>(10.0 * vb / va - 30.0);
    return roll < k ? 1 : 0;
}

void Choutei_Teisen_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const uint8_t t = g_CommandWork.clanChoice;
    if (a >= CLAN_COUNT) return;
    if (Clan_IsPlayer(a)) g_CommandWork.resultWord = static_cast<int16_t>(Choutei_Teisen_Judge(1));
    const int32_t x = Court_X(a, Gaikou_Envoy_Get());
    Daimyouke& d = g_Daimyouke[a];
    // On success the war ends, a truce of 20 + Rand_Mod(5) turns is set, and favour drops by X/10.
    // Any other result costs X/20. For example, X 750 costs 75 or 37.
    if (g_CommandWork.resultWord == 1) {
        Gaikou_Kind_SetBoth(a, t, KIND_NASHI);
        Gaikou_Truce_SetBoth(a, t, 20 + Rand_Mod(5));
        Favour_Set(a, d.chouteiFavor - static_cast<int32_t>(x * 100 / 1000.0));
    } else {
        Favour_Set(a, d.chouteiFavor - static_cast<int32_t>(x * 100 / 2000.0));
    }
}

// Moves the title floor in Choutei_NextTitle_Get between 0 and 11.
void Choutei_Aim_Toggle() { g_SysData.victoryAim = g_SysData.victoryAim == 0 ? 1 : 0; }

void Choutei_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    // For command 48 the envoy is held in workWordA, because the envoy row names the recipient.
    const int16_t envoy = id == 48 ? g_CommandWork.workWordA : Gaikou_Envoy_Get();
    switch (id) {
    case 47: Choutei_Shisha_Apply(); break;
    case 48: Choutei_Kanshoku_Apply(); break;
    case 49: Choutei_Teisen_Apply(); break;
    case 50: Choutei_Aim_Toggle(); break;
    default: break;
    }
    Choutei_Cost_Set(id);
    // Command 50 sends no envoy, so no general is marked or gains anything.
    Exec_Finish(actor, Busho_IsValid(envoy) ? envoy : -1, id != 50);
    g_SysData.chouteiUsed = 1;
    if (id != 50) Gaikou_Shisha_Gain(Busho_IsValid(envoy) ? envoy : -1);
}

// ---- 幕府 ------------------------------------------------------------------------
void Bakufu_Cost_Set(uint8_t id)
{
    g_CommandWork.cpCost = 0;
    g_ListWidget.amount = 0;
    const uint8_t l = Gaikou_Level(Gaikou_Actor());
    switch (id) {
    case 51: g_ListWidget.amount = 3 * (kStatusCostSmall[l] + 100); g_CommandWork.cpCost = 1; break;
    case 52: g_ListWidget.amount = 3 * (kStatusCostLarge[l] + 100); g_CommandWork.cpCost = 3; break;
    case 53: g_ListWidget.amount = 5 * (kStatusCostLarge[l] + 100); g_CommandWork.cpCost = 4; break;
    default: break;
    }
}

namespace {
uint8_t Bakufu_Command_Available(uint8_t id)
{
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return 0;
    const uint8_t k = Kind_Toward(CLAN_SHOGUNATE);
    switch (id) {
    case 51: return Afford(Bakufu_Cost_Set, 51) && Envoys_Toward(CLAN_SHOGUNATE);
    case 52:
        // Backing needs no current 主筋 link, nearness to the shogunate's main castle, and relation
        // of at least 100.
        if (k == KIND_SHUSUJI || !Afford(Bakufu_Cost_Set, 52) || !Envoys_Toward(CLAN_SHOGUNATE)) return 0;
        if (!Daimyouke_NearSiro_Test(a, g_Daimyouke[CLAN_SHOGUNATE].honjou)) return 0;
        return Gaikou_Entry(a, CLAN_SHOGUNATE).kankei >= 100;
    case 53:
        if (!Afford(Bakufu_Cost_Set, 53) || !Envoys_Toward(CLAN_SHOGUNATE)) return 0;
        // Encirclement needs the 主筋 link, a war in progress, and no encirclement still running.
        return k == KIND_SHUSUJI && Daimyouke_Kankei_Has(a, KIND_KOUSEN) && g_SysData.houimouTurns == 0;
    default: return 0;
    }
}
}  // namespace

void Bakufu_Menu_Open()
{
    const bool done = g_Daimyouke[CLAN_SHOGUNATE].approached != 0;
    Gaikou_ReachCache_Begin();
    for (uint8_t id = 51; id <= 53; ++id) {
        // Items 51..53 map to slots 9..11.
        g_CommandMenu.itemState[id - 42] = (!done && Bakufu_Command_Available(id)) ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
    Gaikou_ReachCache_End();
}

void Bakufu_List_Build(uint8_t code)
{
    const uint8_t id = g_AppState.subStep;
    if (id == 53) {
        switch (code) {
        case 0: WarClans_Build(); break;
        case 1: {
            uint8_t local[CLAN_COUNT + 1];
            List_U8_Fill(local, 255, CLAN_COUNT + 1);
            // Clans whose main castle lies in the chosen province go to a 30-entry local list.
            // Flag 1 selects the kokudaka order on the last shogunate sub-step.
            Daimyouke_List_FilterByHonjouKuni(s_clans, g_CommandWork.choiceByte, std::span<uint8_t>(local, 30));
            Gaikou_KuniList_Load(local, 1);
            break;
        }
        case 10: Envoys_Toward(CLAN_SHOGUNATE); Envoy_Pick(0, 0); break;
        case 11: Envoy_Pick(1, 0); break;
        case 12: Envoy_Pick(2, 2); break;
        default: break;
        }
        return;
    }
    if (code == 0) Envoys_Toward(CLAN_SHOGUNATE);
    // Commands 51 and 52 use codes 0..2 with mode 2.
    if (code <= 2) Envoy_Pick(code, 2);
}

void Bakufu_Shisha_Apply()
{
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[a];
    const int32_t p = Gaikou_Persuasion_Get(a, Gaikou_Envoy_Get());
    // Favour and relation take separate gains, each with its own random divisor.
    Sat_S16_AddCap(d.bakufuFavor, Gaikou_Gain(p, 30, 30, 1, 20), 1000);
    // Relation values toward the shogunate rise to 255 here.
    const int32_t second = Gaikou_Gain(p, 30, 30, 1, 20);
    Sat_U8_AddCap(Gaikou_Entry(a, CLAN_SHOGUNATE).kankei, second, 255);
    Sat_U8_AddCap(Gaikou_Entry(CLAN_SHOGUNATE, a).kankei, second, 255);
    const uint8_t before = d.bakufuPost;
    // The post climbs one step per call: none to 0 at 100 favour, to 1 at 500, and to 2 at 1000.
    if (d.bakufuPost == 255 && d.bakufuFavor >= 100) d.bakufuPost = 0;
    else if (d.bakufuPost == 0 && d.bakufuFavor >= 500) d.bakufuPost = 1;
    else if (d.bakufuPost == 1 && d.bakufuFavor >= 1000) d.bakufuPost = 2;
    if (d.bakufuPost != before) {
        // For example, favour 500 adds 501 % 256 = 245, capped at 20.
        Sat_U8_AddCap(d.repBonus, (d.bakufuFavor + 1) % 256, 20);
        g_CommandWork.resultWord = 1;
    } else {
        g_CommandWork.resultWord = 0;
    }
}

int Bakufu_Suitai_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const uint8_t p = Gaikou_Partner(CLAN_SHOGUNATE, KIND_MEISHU);
    const uint64_t va = Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, a);
    // The comparison uses the shogunate's present 盟主, or a value of 1 when there is none.
    const uint64_t vb = std::max<uint32_t>(p == CLAN_NONE ? 0 : Gaikou_Value(SIROSCOPE_CLAN_NO_TOZAMA, p), 1);
    // For example, 800 / 1000 gives 80, plus 80 and 70 seiji, minus 200, for 30.
    const int64_t t = static_cast<int64_t>(va * 100 / vb) + Gaikou_Seiji(Gaikou_Envoy_Get()) +
                      Gaikou_Seiji(Gaikou_Head(a)) - 200;
    return Gaikou_Roll(flag, 99) < t ? 1 : 0;
}

int Bakufu_Houimou_Judge(int flag)
{
    const uint8_t a = Gaikou_Actor();
    const uint64_t va = Gaikou_Value(SIROSCOPE_CLAN, a);
    // The same formula as the backing judge, but with full castle values against the chosen
    // target.
    const uint64_t vb = std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN, g_CommandWork.clanChoice), 1);
    const int64_t t = static_cast<int64_t>(va * 100 / vb) + Gaikou_Seiji(Gaikou_Envoy_Get()) +
                      Gaikou_Seiji(Gaikou_Head(a)) - 200;
    return Gaikou_Roll(flag, 99) < t ? 1 : 0;
}

void Bakufu_Suitai_Apply()
{
    const uint8_t a = Gaikou_Actor();
    if (a >= CLAN_COUNT) return;
    // Only a player actor is judged here. Other actors go on to the changes without checking
    // resultWord.
    if (Clan_IsPlayer(a)) {
        g_CommandWork.resultWord = static_cast<int16_t>(Bakufu_Suitai_Judge(1));
        if (g_CommandWork.resultWord == 0) return;
    }
    // The shogunate's former 盟主 and the actor's former 主筋 are read before any kind is rewritten.
    const uint8_t o = Gaikou_Partner(CLAN_SHOGUNATE, KIND_MEISHU);
    const uint8_t s = Gaikou_Partner(a, KIND_SHUSUJI);
    if (o != CLAN_NONE) Gaikou_Repute_Add(o, -5);
    Gaikou_Repute_Add(a, 5);
    Gaikou_Entry(a, CLAN_SHOGUNATE).kind = KIND_SHUSUJI;
    Gaikou_Entry(CLAN_SHOGUNATE, a).kind = KIND_MEISHU;
    Gaikou_Kankei_AddBoth(a, CLAN_SHOGUNATE, 10);
    if (s != CLAN_NONE && s != CLAN_SHOGUNATE) {
        // The former 主筋 keeps a one-way 従属/盟主 pair with the actor, along with grudge and lost
        // relation.
        Gaikou_Entry(a, s).kind = KIND_JUUZOKU;
        Gaikou_Entry(s, a).kind = KIND_MEISHU;
        Gaikou_Onnen_AddBoth(a, s, 20);
        Gaikou_Kankei_AddBoth(a, s, -10);
    }
    if (o != CLAN_NONE && o != a) {
        Gaikou_Kind_SetBoth(CLAN_SHOGUNATE, o, KIND_NASHI);
        Gaikou_Onnen_AddBoth(CLAN_SHOGUNATE, o, 30);
        Gaikou_Kankei_AddBoth(CLAN_SHOGUNATE, o, -10);
        Gaikou_Onnen_AddBoth(a, o, 100);
        Gaikou_Kankei_AddBoth(a, o, -30);
    }
    // Every other clan gains 20 relation with the actor. Group slots gain 20 toward the actor,
    // capped at 250, and lose 20 toward the former 盟主.
    for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
        if (c == CLAN_SHOGUNATE || c == o || c == s || c == a) continue;
        Gaikou_Kankei_AddBoth(a, c, 20);
    }
    for (BushoGroup& g : g_BushoGroup) {
        if (g.gone == 1) continue;
        for (GroupClanSlot& slot : g.kankei) {
            if (slot.clan == a) Sat_U8_AddCap(slot.kankei, 20, 250);
            else if (o != CLAN_NONE && slot.clan == o) Sat_U8_Sub(slot.kankei, 20);
        }
    }
    g_SysData.bakufuTurns = 0;
}

void Bakufu_Houimou_Apply()
{
    const uint8_t a = Gaikou_Actor();
    const uint8_t t = g_CommandWork.clanChoice;
    if (a >= CLAN_COUNT || t >= CLAN_COUNT) return;
    if (Clan_IsPlayer(a)) {
        g_CommandWork.resultWord = static_cast<int16_t>(Bakufu_Houimou_Judge(1));
        if (g_CommandWork.resultWord == 0) return;
    }
    Gaikou_Kankei_AddBoth(a, t, -10);
    Gaikou_Onnen_AddBoth(a, t, 20);
    Gaikou_Kankei_AddBoth(CLAN_SHOGUNATE, t, -10);
    Gaikou_Onnen_AddBoth(CLAN_SHOGUNATE, t, 20);
    const uint64_t vt = Gaikou_Value(SIROSCOPE_CLAN, t);
    for (uint8_t c = 0; c < CLAN_COUNT; ++c) {
        if (c == CLAN_SHOGUNATE || c == a || c == t) continue;
        // Clans worth more than half the target are drawn in: a 不戦 pact with the target ends, and
        // no relation turns to war. For example, with target 1000, a clan at 600 qualifies and one
        // at 400 does not. Every other clan loses 30 relation regardless.
        if (vt < 2ULL * std::max<uint32_t>(Gaikou_Value(SIROSCOPE_CLAN, c), 1)) {
            const uint8_t k = Gaikou_Entry(t, c).kind;
            if (k == KIND_FUSEN) Gaikou_Kind_SetBoth(t, c, KIND_NASHI);
            else if (k == KIND_NASHI) Gaikou_Kind_SetBoth(t, c, KIND_KOUSEN);
        }
        Gaikou_Kankei_AddBoth(t, c, -30);
    }
    // 18..30 turns during which command 53 stays greyed.
    g_SysData.houimouTurns = static_cast<uint8_t>(std::min(18 + Rand_Mod(13), 255));
}

void Bakufu_Command_Exec()
{
    const uint8_t id = g_AppState.subStep;
    const uint8_t actor = Gaikou_Actor();
    switch (id) {
    case 51: Bakufu_Shisha_Apply(); break;
    case 52: Bakufu_Suitai_Apply(); break;
    case 53: Bakufu_Houimou_Apply(); break;
    default: break;
    }
    Bakufu_Cost_Set(id);
    const int16_t envoy = Gaikou_Envoy_Get();
    // Pays the cost set just before for this sub-step, then marks the envoy.
    Exec_Finish(actor, envoy, true);
    g_Daimyouke[CLAN_SHOGUNATE].approached = 1;
    Gaikou_Shisha_Gain(envoy);
}
