// The 内政 deciders of a computer clan: the levies and the move of the main castle the planning
// chose, and the five commands it chooses by itself. Each fills the command work area as the
// player's screens do and hands the command to Naisei_Ai_Execute.
#include "ai/ai_naisei.h"
#include "ai/ai_fief_work.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "ai/ai_busho_pick.h"
#include "ai/ai_seiji_calls.h"
#include "command/command_work.h"
#include "diag/diag.h"
#include "seiji/naisei.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"

namespace {

// The largest province group of one command.
constexpr int16_t GROUP_MAX = 30;

int32_t Size(std::span<const int16_t> list) { return static_cast<int32_t>(list.size()); }

int16_t s_busho[BUSHO_COUNT];
int16_t s_fit[BUSHO_COUNT];
int16_t s_planned[SIRO_COUNT];

Daimyouke& Clan_Of(uint8_t clan) { return g_Daimyouke[Clan_Index(clan)]; }

// The clan's funds as an unsigned amount: a debt counts as nothing.
uint32_t Funds_Get(const Daimyouke& d) { return d.shikin < 0 ? 0u : static_cast<uint32_t>(d.shikin); }

uint32_t Money_Cost() { return g_ListWidget.amount < 0 ? 0u : static_cast<uint32_t>(g_ListWidget.amount); }

uint8_t Cp_Cost() { return static_cast<uint8_t>(g_CommandWork.cpCost & 0xFF); }

// Castle list A holds the one castle, chosen at row 0.
void Work_SiroA_Set(int16_t castle)
{
    CommandWork& w = g_CommandWork;
    w.siroListA[0] = castle;
    w.siroListA[1] = -1;
    w.siroCountA = 1;
    w.siroRowA = 0;
}

// Castle list B holds the castles (-1 ends), the count their number.
void Work_SiroB_Set(std::span<const int16_t> castles)
{
    CommandWork& w = g_CommandWork;
    int16_t n = 0;
    while (n < Size(castles) && n < CW_SIRO_MAX - 1 && castles[n] != -1) {
        w.siroListB[n] = castles[n];
        ++n;
    }
    w.siroListB[n] = -1;
    w.siroCountB = n;
}

// The first castle of the list and the later ones of its province, up to the capacity, into
// the group (-1 after them); the list is left as it is. An unknown first castle gives none.
int16_t Group_Form(std::span<int16_t> group, std::span<const int16_t> list, int16_t capacity)
{
    List_S16_Fill(group, -1, Size(group));
    const int16_t room = static_cast<int16_t>(std::min<int32_t>(capacity, Size(group) - 1));
    if (list.empty() || list[0] == -1 || room < 1) return 0;
    if (!Siro_IsValid(list[0])) {
        Debug_Assert("Naisei_AiKuniGroup: castle number out of range");
        return 0;
    }
    const uint8_t kuni = g_Siro[list[0]].kuni;
    int16_t n = 0;
    group[n++] = list[0];
    for (int32_t i = 1; i < Size(list) && list[i] != -1 && n < room; ++i) {
        if (Siro_IsValid(list[i]) && g_Siro[list[i]].kuni == kuni) group[n++] = list[i];
    }
    return n;
}

void Group_Remove(std::span<const int16_t> group, int16_t n, std::span<int16_t> list)
{
    for (int16_t i = 0; i < n; ++i) List_S16_Remove(list, group[i], Size(list));
}

// The clan can give the command at all: its CP, its funds, its level and a general free.
bool Command_Open(uint8_t clan, uint8_t id, uint8_t minLevel, bool testFunds)
{
    const Daimyouke& d = Clan_Of(clan);
    if (d.cp < Cp_Cost() || d.level < minLevel) return false;
    if (testFunds && Funds_Get(d) < Money_Cost()) return false;
    Naisei_JikkouBusho_List(clan, id, s_busho);
    return s_busho[0] != -1;
}

// The group's executing general gives the command on its n castles, charging the domestic
// share and the command money when asked; nothing when no general can.
void Group_Give(uint8_t clan, uint8_t id, std::span<const int16_t> group, int16_t n, int charge)
{
    const int16_t general = Naisei_JikkkouBusyo_Select(id, clan, group, n >= 2 ? 1 : 0);
    if (general == -1) return;
    Work_SiroB_Set(group);
    AiFief_Acting_Set(general);
    Naisei_Ai_Execute(clan, id, charge, charge);
}

// 矢銭 or 棟別銭 on the castles the planning chose for it, one command per province.
void Levy_Decide(uint8_t clan, uint8_t id, const int16_t (&planned)[3])
{
    int16_t list[4] = {planned[0], planned[1], planned[2], -1};
    if (list[0] == -1 && list[1] == -1 && list[2] == -1) return;
    for (int16_t c : planned) {
        if (c != -1 && !Siro_IsValid(c)) {
            Debug_Assert("Naisei_AiLevy: planned castle out of range");
            return;
        }
    }
    if (!Naisei_AiTarget_AnyValid(clan, list, id)) return;
    for (int pass = 0; pass < 3 && list[0] != -1; ++pass) {
        int16_t group[4];
        const int16_t n = Naisei_AiKuniGroup_Split(group, list, 3);
        if (n == 0) break;
        Group_Give(clan, id, group, n, 0);
    }
}

// 鉱山開発, 開墾 and 築港: one castle, the command's own price.
void OneSiro_Decide(uint8_t clan, uint8_t id, uint8_t minLevel, int16_t (*choose)(uint8_t))
{
    if (!Clan_IsValid(clan)) return;
    if (id == SEIJI_KAIKON) g_CommandWork.siroCountB = 1;
    Naisei_Cost_SetFor(clan, id);
    if (!Command_Open(clan, id, minLevel, true)) return;
    const int16_t castle = choose(clan);
    if (castle == -1) return;
    const int16_t general = Naisei_AiJikkouBusho_ForSiro(id, clan, castle);
    if (general == -1) return;
    if (id == SEIJI_CHIKKOU) {
        Work_SiroA_Set(castle);
    } else {
        const int16_t one[2] = {castle, -1};
        Work_SiroB_Set(one);
    }
    AiFief_Acting_Set(general);
    Naisei_Ai_Execute(clan, id, 1, 1);
}

// 兵農分離 and 楽市楽座: as many castles as the domestic share allows, in province groups.
void MultiSiro_Decide(uint8_t clan, uint8_t id)
{
    if (!Clan_IsValid(clan)) return;
    const bool heinou = id == SEIJI_HEINOU;
    g_CommandWork.siroCountB = 1;
    Naisei_Cost_SetFor(clan, id);
    if (!Command_Open(clan, id, heinou ? 1 : 2, false)) return;

    const uint8_t mode = Seiji_AiMode_Get(clan);
    const int32_t share = Clan_Of(clan).cpShares[0];
    static const int32_t kHeinouDivisor[3] = {4, 3, 2};
    static const int32_t kRakuichiMax[3] = {3, 2, 1};
    const int32_t n = heinou ? std::max<int32_t>(1, share / kHeinouDivisor[mode])
                             : std::min<int32_t>(share, kRakuichiMax[mode]);

    List_S16_Fill(s_planned, -1, SIRO_COUNT);
    for (int32_t i = 0; i < n && i < SIRO_COUNT - 1; ++i) {
        const int16_t c = heinou ? Naisei_AiHeinouSiro_Choose(clan, s_planned)
                                 : Naisei_AiRakuichiSiro_Choose(clan, s_planned);
        if (c == -1) break;
        s_planned[i] = c;
    }

    const int16_t capacity = heinou ? GROUP_MAX : 3;
    for (int32_t pass = 0; pass < n && s_planned[0] != -1; ++pass) {
        int16_t group[GROUP_MAX + 1];
        const int16_t k = Naisei_AiKuniGroup_Afford(clan, group, s_planned, capacity, id);
        if (k == 0) return;
        Group_Give(clan, id, group, k, 1);
    }
}

}  // namespace

// ---- the executing general ----------------------------------------------------------------

int16_t Naisei_AiJikkouBusho_ForSiro(uint8_t id, uint8_t clan, int16_t castle)
{
    Naisei_JikkouBusho_List(clan, id, s_busho);
    const int16_t one[2] = {castle, -1};
    Naisei_SingleBusho_Filter(clan, one, s_busho, s_fit);
    return Busho_BySeiji_Pick(s_fit, id == SEIJI_HEINOU ? 1 : 0);
}

int16_t Naisei_AiJikkouBusho_ForList(uint8_t id, uint8_t clan, std::span<const int16_t> castles)
{
    Naisei_JikkouBusho_List(clan, id, s_busho);
    Naisei_JikkouBusho_Filter(clan, id, castles, s_busho, s_fit);
    return Busho_BySeiji_Pick(s_fit, id == SEIJI_HEINOU ? 1 : 0);
}

int16_t Naisei_JikkkouBusyo_Select(uint8_t id, uint8_t clan, std::span<const int16_t> castles, uint8_t mode)
{
    if (mode == 0 && !castles.empty()) return Naisei_AiJikkouBusho_ForSiro(id, clan, castles[0]);
    if (mode == 1) return Naisei_AiJikkouBusho_ForList(id, clan, castles);
    Debug_Assert("関数「Naisei_JikkkouBusyo_Select」への引数が間違っています。");
    return -1;
}

// ---- province groups ----------------------------------------------------------------------

int16_t Naisei_AiKuniGroup_Split(std::span<int16_t> group, std::span<int16_t> list, int16_t capacity)
{
    const int16_t n = Group_Form(group, list, capacity);
    // An unknown castle (reported) leaves the list, so that a caller goes on with the rest.
    if (n == 0 && !list.empty() && list[0] != -1 && !Siro_IsValid(list[0])) List_S16_Remove(list, list[0], Size(list));
    Group_Remove(group, n, list);
    return n;
}

int16_t Naisei_AiKuniGroup_Afford(uint8_t clan, std::span<int16_t> group, std::span<int16_t> planned,
                                  int16_t capacity, uint8_t id)
{
    List_S16_Fill(group, -1, Size(group));
    if (!Clan_IsValid(clan) || group.size() < 2) return 0;
    const Daimyouke& d = Clan_Of(clan);
    const int16_t count = List_S16_Count(planned, Size(planned));
    if (count == 0) return 0;
    int16_t n = 1;
    bool whole = false;
    if (count == 1) {
        if (!Siro_IsValid(planned[0])) return 0;
        group[0] = planned[0];
    } else {
        n = Group_Form(group, planned, capacity);
        if (n == 0) return 0;
        if (id == SEIJI_HEINOU) {
            // Every castle costs at least 100, which a debt never covers.
            whole = Naisei_HeinouCost_Affordable(clan, g_Siro[group[0]].kuni, planned) && d.shikin >= 0;
        } else {
            whole = Naisei_Cost_Affordable(id, clan, n) && Funds_Get(d) >= Money_Cost();
        }
        if (!whole) {
            n = 1;
            List_S16_FillFrom(group, -1, 1, Size(group));
        }
    }
    if (!whole) {
        // The first castle alone, paid from the domestic share and the command money.
        g_CommandWork.siroCountB = 1;
        Naisei_Cost_SetFor(clan, id);
        const uint32_t money = id == SEIJI_HEINOU ? static_cast<uint32_t>(Naisei_HeinouCost_Get(group[0])) : Money_Cost();
        if (d.cpShares[0] < Cp_Cost() || d.commandMoney < money) {
            List_S16_Fill(group, -1, Size(group));
            return 0;
        }
    }
    Group_Remove(group, n, planned);
    return n;
}

int Naisei_AiTarget_AnyValid(uint8_t clan, std::span<const int16_t> castles, uint8_t id)
{
    static int16_t targets[SIRO_COUNT];
    Naisei_TargetSiro_List(clan, id, targets);
    for (int32_t i = 0; i < Size(castles) && i < 3 && castles[i] != -1; ++i) {
        if (List_S16_Contains(targets, castles[i], SIRO_COUNT)) return 1;
    }
    return 0;
}

// ---- the deciders -------------------------------------------------------------------------

void Naisei_AiYasen_Decide(uint8_t clan)
{
    if (Clan_IsValid(clan)) Levy_Decide(clan, SEIJI_YASEN, Clan_Of(clan).yasenCastles);
}

void Naisei_AiMunebetsu_Decide(uint8_t clan)
{
    if (Clan_IsValid(clan)) Levy_Decide(clan, SEIJI_MUNEBETSU, Clan_Of(clan).munebetsuCastles);
}

void Naisei_AiHonjouIdou_Decide(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return;
    const Daimyouke& d = Clan_Of(clan);
    const int16_t castle = d.newHonjou;
    if (castle == -1) return;
    if (!Siro_IsValid(castle) || Clan_Index(g_Siro[castle].ownerClan) != Clan_Index(clan)) {
        Debug_Assert("Naisei_AiHonjouIdou_Decide: the planned main castle is not the clan's");
        return;
    }
    Naisei_JikkouBusho_List(clan, SEIJI_HONJOU_IDOU, s_busho);
    if (s_busho[0] == -1) return;
    AiFief_Acting_Set(Busho_BySeiji_Pick(s_busho, 0));
    Work_SiroA_Set(castle);
    Naisei_Cost_SetFor(clan, SEIJI_HONJOU_IDOU);
    if (Funds_Get(d) >= Money_Cost()) Naisei_Ai_Execute(clan, SEIJI_HONJOU_IDOU, 0, 1);
}

void Naisei_AiKouzan_Decide(uint8_t clan) { OneSiro_Decide(clan, SEIJI_KOUZAN, 3, Naisei_AiKouzanSiro_Choose); }
void Naisei_AiKaikon_Decide(uint8_t clan) { OneSiro_Decide(clan, SEIJI_KAIKON, 4, Naisei_AiKaikonSiro_Choose); }
void Naisei_AiChikkou_Decide(uint8_t clan) { OneSiro_Decide(clan, SEIJI_CHIKKOU, 2, Naisei_AiChikkouSiro_Choose); }
void Naisei_AiHeinou_Decide(uint8_t clan) { MultiSiro_Decide(clan, SEIJI_HEINOU); }
void Naisei_AiRakuichi_Decide(uint8_t clan) { MultiSiro_Decide(clan, SEIJI_RAKUICHI); }

// ---- the turn -----------------------------------------------------------------------------

void Naisei_AiPlanned_Run(uint8_t clan)
{
    Naisei_AiYasen_Decide(clan);
    Naisei_AiMunebetsu_Decide(clan);
    Naisei_AiHonjouIdou_Decide(clan);
}

void Naisei_Ai_Run(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return;
    Daimyouke& d = Clan_Of(clan);
    if (d.cpShares[0] == 0) return;
    using Decider = void (*)(uint8_t);
    static const Decider kOrder[3][5] = {
        {Naisei_AiKouzan_Decide, Naisei_AiHeinou_Decide, Naisei_AiKaikon_Decide, Naisei_AiRakuichi_Decide,
         Naisei_AiChikkou_Decide},
        {Naisei_AiKouzan_Decide, Naisei_AiHeinou_Decide, Naisei_AiChikkou_Decide, Naisei_AiKaikon_Decide,
         Naisei_AiRakuichi_Decide},
        {Naisei_AiHeinou_Decide, Naisei_AiChikkou_Decide, Naisei_AiKaikon_Decide, Naisei_AiRakuichi_Decide,
         nullptr},
    };
    for (Decider f : kOrder[Seiji_AiMode_Get(clan)]) {
        if (f != nullptr) f(clan);
    }
    Sat_U8_AddCap(d.cpShares[1], d.cpShares[0], 255);
}
