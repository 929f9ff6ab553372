// The armament turn of a computer clan: its stance, the order of its command AIs, the notice
// handed to the player when its stratagems turned it against him, the upkeep of its inducement
// list, and the executing-general finders its command AIs share.
#include <algorithm>
#include <array>

#include "ai/ai.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_work_lists.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"

namespace {

// ---- the generals by castle --------------------------------------------------------------
// For each castle the generals whose march target, home castle or station castle names it
// (each general once per castle), in ascending number. The index is worked out from those
// three fields alone: `seen` holds them as they were at the last build, and a build finding
// them all unchanged keeps the index it has.
struct BushoIndex {
    std::array<int32_t, SIRO_COUNT + 1> start{};
    std::array<int16_t, 3 * BUSHO_COUNT> list{};
    BushoPlaces seen{};
    bool valid = false;
    bool turn = false;  // inside a clan's armament turn: kept until invalidated
    int scopes = 0;     // open scopes outside a turn
};
BushoIndex s_index;

template <typename F>
void Busho_Castles_Each(const Busho& b, F f)
{
    const int16_t fields[3] = {b.marchTarget, b.homeCastle, b.stationCastle};
    for (int i = 0; i < 3; ++i) {
        const int16_t c = fields[i];
        if (!Siro_IsValid(c)) continue;
        if ((i > 0 && c == fields[0]) || (i > 1 && c == fields[1])) continue;
        f(c);
    }
}

void BushoIndex_Build()
{
    BushoIndex& x = s_index;
    x.valid = true;
    if (BushoPlaces_Update(x.seen) == 0) return;
    x.start.fill(0);
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho_Castles_Each(g_Busho[b], [&](int16_t c) { ++x.start[c + 1]; });
    }
    for (int c = 0; c < SIRO_COUNT; ++c) x.start[c + 1] += x.start[c];
    std::array<int32_t, SIRO_COUNT> next{};
    for (int c = 0; c < SIRO_COUNT; ++c) next[c] = x.start[c];
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho_Castles_Each(g_Busho[b], [&](int16_t c) { x.list[next[c]++] = static_cast<int16_t>(b); });
    }
}

// 1 while one of his three castle fields names the castle.
bool Busho_AtSiro(const Busho& b, int16_t c)
{
    return b.marchTarget == c || b.homeCastle == c || b.stationCastle == c;
}

bool Busho_InTozama(const Busho& b)
{
    return Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA;
}

// What every executing general of the armament AIs needs: of the clan, not kept out of the
// armament roles, no patron, not of a 外様 group, not acted, in play and fit.
bool Busho_ArmamentFit(int16_t g, uint8_t clan)
{
    const Busho& b = g_Busho[g];
    return Clan_Index(b.clan) == clan && b.noArmRole != 1 && b.yorioya == -1 && !Busho_InTozama(b) &&
           b.acted != 1 && Busho_InPlay(b) && b.ryouyou == 0;
}

// The best candidate of the clan at the castles of the provinces: the highest score, the lower
// number among equals.
template <typename Fit, typename Score>
int16_t Executor_Find(uint8_t clan, std::span<const uint8_t> kunis, Fit fit, Score score)
{
    GunbiAi_BushoIndex_Scope use;
    int16_t best = -1;
    int bestScore = -1;
    for (const uint8_t k : kunis) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(k, &first, &end);
        for (int16_t c = first; c < end; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
            for (const int16_t g : GunbiAi_BushoAt_Get(c)) {
                if (!Busho_AtSiro(g_Busho[g], c) || !Busho_ArmamentFit(g, clan) || !fit(g)) continue;
                const int s = score(g);
                if (s > bestScore || (s == bestScore && g < best)) {
                    best = g;
                    bestScore = s;
                }
            }
        }
    }
    return best;
}

// The province and its neighbours, in that order.
int Kuni_WithNeighbours_Get(uint8_t kuni, std::array<uint8_t, 11>& out)
{
    int n = 0;
    out[n++] = kuni;
    for (const uint8_t r : g_Kuni[kuni].rinkoku) {
        if (r == KUNI_NONE) break;
        if (Kuni_IsValid(r)) out[n++] = r;
    }
    return n;
}

int16_t ChiboExecutor_Find(uint8_t clan, uint8_t kuni, uint8_t threshold, const char* who)
{
    if (!Clan_IsValid(clan) || !Kuni_IsValid(kuni)) {
        Debug_Assert(who);
        return -1;
    }
    std::array<uint8_t, 11> kunis{};
    const int n = Kuni_WithNeighbours_Get(kuni, kunis);
    return Executor_Find(
        clan, std::span<const uint8_t>(kunis.data(), n),
        [&](int16_t g) {
            const uint8_t post = Busho_Post_Get(0, g);
            return (post == POST_SHUKUSHOU || post == POST_SAMURAI) && g_Busho[g].armMark == 0 &&
                   Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, g) >= threshold;
        },
        [](int16_t g) { return static_cast<int>(Busho_AbilityLv_Get(AbilityLvKind::Chibo, g)); });
}

// ---- the return of a handed-over turn --------------------------------------------------
// The clan whose turn was handed to the player for the notice, with the phase and turn of
// the hand-over: the driver's next call for that clan only ends its turn.
struct Handover {
    uint8_t clan = CLAN_NONE;
    uint16_t year = 0;
    uint8_t turn = 0;
    uint8_t phase = 0;
};
Handover s_handover;

bool Handover_Returns(uint8_t clan)
{
    const Handover& h = s_handover;
    return h.clan == clan && h.year == g_SysData.year && h.turn == g_SysData.turn && h.phase == g_AppState.phase;
}

// ---- the order of the command AIs ------------------------------------------------------
using CommandAi = void (*)(uint8_t);

const CommandAi kOrderCalm[] = {Gunbi_FushinHyourouAi_Run, Bouryaku_SiroAi_Run, Bouryaku_ChouryakuAi_Run,
                                Bouryaku_NaiouAi_Run, Gunbi_ShipAi_Run, Gunbi_ShipGrantAi_Run};
const CommandAi kOrderEven[] = {Gunbi_FushinHyourouAi_Run, Bouryaku_ChouryakuAi_Run, Bouryaku_SiroAi_Run,
                                Gunbi_ShipAi_Run, Gunbi_ShipGrantAi_Run, Bouryaku_NaiouAi_Run};
const CommandAi kOrderWeak[] = {Gunbi_FushinHyourouAi_Run, Gunbi_BoshuuAi_Run, Bouryaku_NaiouAi_Run,
                                Bouryaku_ChouryakuAi_Run, Bouryaku_SiroAi_Run, Gunbi_ChuuryuuAi_Run,
                                Gunbi_ShipAi_Run, Bouryaku_FuonkaAi_Run};
const CommandAi kOrderBeset[] = {Gunbi_HonjouChuuryuuAi_Run, Gunbi_BoshuuAi_Run, Gunbi_FushinHyourouAi_Run,
                                 Gunbi_ShipAi_Run, Bouryaku_NaiouAi_Run, Bouryaku_ChouryakuAi_Run,
                                 Bouryaku_SiroAi_Run, Bouryaku_FuonkaAi_Run};

std::span<const CommandAi> Order_Get(uint8_t stance)
{
    switch (stance) {
    case GUNBI_STANCE_CALM:
    case GUNBI_STANCE_STRONG: return kOrderCalm;
    case GUNBI_STANCE_EVEN: return kOrderEven;
    case GUNBI_STANCE_WEAK: return kOrderWeak;
    default: return kOrderBeset;
    }
}

bool Kankei_Hostile(uint8_t kind) { return kind == KANKEI_KOUSEN || kind == KANKEI_SHUKUTEKI; }

// 1 when the owner of the castle is one of the first `count` clans of the list.
bool Siro_OwnerListed(int16_t castle, uint8_t count, std::span<const uint8_t> clans)
{
    if (!Siro_IsValid(castle) || Clan_IsNone(g_Siro[castle].ownerClan)) return false;
    const uint8_t owner = static_cast<uint8_t>(Clan_Index(g_Siro[castle].ownerClan));
    const size_t n = std::min<size_t>(count, clans.size());
    return std::find(clans.begin(), clans.begin() + static_cast<std::ptrdiff_t>(n), owner) !=
           clans.begin() + static_cast<std::ptrdiff_t>(n);
}

}  // namespace

GunbiAi_BushoIndex_Scope::GunbiAi_BushoIndex_Scope()
{
    if (s_index.turn) return;
    if (s_index.scopes++ == 0) BushoIndex_Build();
}

GunbiAi_BushoIndex_Scope::~GunbiAi_BushoIndex_Scope()
{
    if (s_index.turn) return;
    if (--s_index.scopes == 0) s_index.valid = false;
}

std::span<const int16_t> GunbiAi_BushoAt_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return {};
    // Outside a turn and a scope nothing keeps the index: it is built for this query.
    if (!s_index.valid || (!s_index.turn && s_index.scopes == 0)) BushoIndex_Build();
    const int32_t a = s_index.start[castle], b = s_index.start[castle + 1];
    return std::span<const int16_t>(s_index.list.data() + a, static_cast<size_t>(b - a));
}

void GunbiAi_BushoIndex_Invalidate() { s_index.valid = false; }

void GunbiAi_TurnState_Reset()
{
    s_handover = Handover{};
    s_index.turn = false;
    s_index.scopes = 0;
    s_index.valid = false;
}

// ---- the turn ----------------------------------------------------------------------------

int Gunbi_Ai_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_Ai_Run: clan out of range");
        return 1;
    }
    // The turn handed to the player has come back: it is over.
    if (Handover_Returns(clan)) {
        s_handover = Handover{};
        return 1;
    }
    g_AppState.actingClan = clan;
    Daimyouke& d = g_Daimyouke[clan];
    Daimyouke_NaiouList_Compact(clan);
    const uint8_t stance = Gunbi_AiStance_Get(clan);

    // The standing toward the player before the turn (a game without a player's clan has none).
    const uint8_t player = g_AppState.playerClan;
    const bool watched = Clan_IsValid(player) && player != clan;
    const uint8_t kindBefore = watched ? d.gaikou[player].kind : 0;
    const uint8_t grudgeBefore = watched ? d.gaikou[player].onnen : 0;

    s_index.turn = true;
    s_index.valid = false;
    if (clan == CLAN_HONGANJI) {
        if (g_SysData.teppouDenrai == 1) Honganji_TeppouAi_Run(clan);
        GunbiAi_BushoIndex_Invalidate();
        Gunbi_FushinHyourouAi_Run(clan);
        GunbiAi_BushoIndex_Invalidate();
        Bouryaku_SiroAi_Run(clan);
    } else {
        Daimyouke_WorkArea_Prepare(clan);
        Daimyouke_WorkLists_Build(clan);
        ClanLists_Build(clan);
        if (g_SysData.teppouDenrai == 1) Gunbi_TeppouAi_Run(clan);
        // A debt counts as no funds.
        if (Clan_Funds_Get(clan) != 0) {
            for (const CommandAi ai : Order_Get(stance)) {
                GunbiAi_BushoIndex_Invalidate();
                ai(clan);
            }
        }
    }
    s_index.turn = false;
    s_index.valid = false;

    if (watched) {
        const GaikouEntry& now = d.gaikou[player];
        const bool struck = Kankei_Hostile(kindBefore) ? now.onnen > grudgeBefore : Kankei_Hostile(now.kind);
        if (struck) Gunbi_Player_Handover();
    }
    return 1;
}

uint8_t Gunbi_AiStance_Get(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Gunbi_AiStance_Get: clan out of range");
        return GUNBI_STANCE_CALM;
    }
    const Daimyouke& d = g_Daimyouke[clan];
    std::array<uint8_t, CLAN_COUNT> leaders{};
    uint8_t n = 0;
    for (const uint8_t mark : d.enemyCamp) {
        if (!Clan_IsNone(mark)) leaders[n++] = mark;
    }
    constexpr int kUnset = -1;
    int stance = kUnset;
    if (n == 0 || Daimyouke_HostileBorder_Test(clan, n, leaders) == 1) stance = GUNBI_STANCE_CALM;
    if (stance == kUnset && n > 0) {
        if (d.warStance == 0) stance = GUNBI_STANCE_STRONG;
        else if (d.warStance == 1) stance = GUNBI_STANCE_EVEN;
        else if (d.warStance == 2) stance = GUNBI_STANCE_WEAK;
    }
    if (Daimyouke_HonjouThreat_Test(clan, n, leaders) == 0) stance = GUNBI_STANCE_BESET;
    return stance == kUnset ? uint8_t{GUNBI_STANCE_CALM} : static_cast<uint8_t>(stance);
}

int Daimyouke_HostileBorder_Test(uint8_t clan, uint8_t count, std::span<const uint8_t> clans)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Daimyouke_HostileBorder_Test: clan out of range");
        return 1;
    }
    for (uint8_t k = 0; k < KUNI_COUNT; ++k) {
        int16_t first = 0, end = 0;
        Kuni_SiroRange_Safe(k, &first, &end);
        for (int16_t c = first; c < end; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
            for (const SiroLink& link : g_Siro[c].michi) {
                if (Siro_OwnerListed(link.neighbour, count, clans)) return 0;
            }
        }
    }
    return 1;
}

int Daimyouke_HonjouThreat_Test(uint8_t clan, uint8_t count, std::span<const uint8_t> clans)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Daimyouke_HonjouThreat_Test: clan out of range");
        return 1;
    }
    const int16_t honjou = g_Daimyouke[clan].honjou;
    if (!Siro_IsValid(honjou)) return 1;
    for (const SiroLink& link : g_Siro[honjou].michi) {
        if (Siro_OwnerListed(link.neighbour, count, clans)) return 0;
    }
    return 1;
}

void Gunbi_Player_Handover()
{
    const uint8_t acting = g_AppState.actingClan;
    const uint8_t player = g_AppState.playerClan;
    // Nobody to show the notice to, or no computer clan to give the turn back to.
    if (!Clan_IsValid(player) || !Clan_IsValid(acting) || acting == player) return;
    g_AppState.otherClan = acting;
    g_AppState.actingClan = player;
    g_AppState.playerAnswer = 0;
    g_AppState.subStep = 0;
    g_AppState.cpuAction = 1;
    g_CommandWork.step = GSTEP_NOTICE;
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.commandId = 0;
    s_handover = Handover{acting, g_SysData.year, g_SysData.turn, g_AppState.phase};
}

void Daimyouke_NaiouList_Compact(uint8_t clan)
{
    if (!Clan_IsValid(clan)) {
        Debug_Assert("Daimyouke_NaiouList_Compact: clan out of range");
        return;
    }
    Daimyouke& d = g_Daimyouke[clan];
    constexpr int kEntries = static_cast<int>(sizeof d.naiouYotei / sizeof d.naiouYotei[0]);
    std::array<NaiouEntry, kEntries> old{};
    for (int i = 0; i < kEntries; ++i) old[i] = d.naiouYotei[i];
    for (int i = 0; i < kEntries; ++i) d.naiouYotei[i] = NaiouEntry{-1, 0, 0};
    int kept = 0;
    for (const NaiouEntry& e : old) {
        if (e.busho != -1 && Daimyouke_NaiouEntry_Keep(clan, e.busho) == 1) d.naiouYotei[kept++] = e;
    }
}

int Daimyouke_NaiouEntry_Keep(uint8_t clan, int16_t busho)
{
    if (!Clan_IsValid(clan) || !Busho_IsValid(busho)) {
        // A general the table does not hold cannot be induced: his entry goes.
        Debug_Assert("Daimyouke_NaiouEntry_Keep: clan or general out of range");
        return 0;
    }
    return Clan_Index(g_Busho[busho].clan) != clan ? 1 : 0;
}

int ClanLists_ChiboBusho_Test(uint8_t t)
{
    const int count = std::clamp<int>(g_ClanLists.bushoUsableCount, 0, BUSHO_COUNT);
    for (int i = 0; i < count; ++i) {
        const int16_t b = g_ClanLists.bushoUsable[i];
        if (Busho_IsValid(b) && Busho_AbilityLv_Get(AbilityLvKind::Chibo, b) >= t) return 1;
    }
    return 0;
}

// ---- the executing-general finders -------------------------------------------------------

int16_t Bouryaku_NaiouExecutor_Find(uint8_t clan, uint8_t kuni)
{
    return ChiboExecutor_Find(clan, kuni, 90, "Bouryaku_NaiouExecutor_Find: clan or province out of range");
}

int16_t Bouryaku_SamuraiExecutor_Find(uint8_t clan, uint8_t kuni)
{
    return ChiboExecutor_Find(clan, kuni, 110, "Bouryaku_SamuraiExecutor_Find: clan or province out of range");
}

int16_t Bouryaku_JoushuExecutor_Find(uint8_t clan, uint8_t kuni)
{
    return ChiboExecutor_Find(clan, kuni, 120, "Bouryaku_JoushuExecutor_Find: clan or province out of range");
}

int16_t Bouryaku_FuonkaExecutor_Find(uint8_t clan, uint8_t kuni)
{
    return ChiboExecutor_Find(clan, kuni, 50, "Bouryaku_FuonkaExecutor_Find: clan or province out of range");
}

int16_t Bouryaku_SiroExecutor_Find(uint8_t clan, uint8_t kuni, uint8_t threshold)
{
    return ChiboExecutor_Find(clan, kuni, threshold, "Bouryaku_SiroExecutor_Find: clan or province out of range");
}

int16_t Busho_SeijiExecutor_Find(uint8_t clan, uint8_t kuni)
{
    if (!Clan_IsValid(clan) || !Kuni_IsValid(kuni)) {
        Debug_Assert("Busho_SeijiExecutor_Find: clan or province out of range");
        return -1;
    }
    const uint8_t kunis[1] = {kuni};
    return Executor_Find(
        clan, kunis, [](int16_t) { return true; },
        [](int16_t g) { return static_cast<int>(Busho_AbilityLv_Get(AbilityLvKind::Seiji, g)); });
}
