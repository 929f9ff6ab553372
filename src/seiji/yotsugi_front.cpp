// The succession (世継) family of the politics phase: 20 世継変更 (make a family member the first
// heir) and 21 家督譲渡 (hand the headship to the heir). These are the player's commands: the
// lists and effects work on the player's clan, the price on the acting clan's level.
#include <cstdint>
#include <cstring>

#include "command/command_work.h"
#include "command/jouhou.h"
#include "events/group_vacancy.h"
#include "events/head_install.h"
#include "seiji/seiji.h"
#include "seiji/seiji_steps.h"
#include "seiji/yotsugi.h"
#include "shell/app_state.h"
#include "tables/busho.h"
#include "tables/busho_status.h"
#include "tables/roster_links.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"

namespace {

// Each clan's yotsugi array has this many slots, and -1 marks an empty slot.
constexpr int HEIRS = 16;

uint8_t s_kept = 0;  // the last availability computed

Daimyouke* Player()
{
    const uint8_t c = g_AppState.playerClan;
    return Clan_IsValid(c) ? &g_Daimyouke[Clan_Index(c)] : nullptr;
}

// A negative general is rejected first so that an empty slot, which holds -1, is never reported as
// a match.
int Heir_Position(const Daimyouke& d, int16_t general)
{
    if (general < 0) return -1;
    for (int i = 0; i < HEIRS; ++i)
        if (d.yotsugi[i] == general) return i;
    return -1;
}

void Heir_Remove(Daimyouke& d, int at)
{
    // Later slots shift one place to the left and the last slot is emptied. For example, removing
    // index 2 from [A,B,C,D,-1,...] gives [A,B,D,-1,...].
    for (int i = at; i < HEIRS - 1; ++i) d.yotsugi[i] = d.yotsugi[i + 1];
    d.yotsugi[HEIRS - 1] = -1;
}

void Heir_Open(Daimyouke& d, int at)
{
    // Slots from index at onward shift one place to the right; whatever sat in the last slot is
    // dropped. Slot at is left as -1 for the caller to fill.
    for (int i = HEIRS - 1; i > at; --i) d.yotsugi[i] = d.yotsugi[i - 1];
    d.yotsugi[at] = -1;
}

// The usable family members of the clan's heir list, in order; their count. A man of the list
// who serves another clan, none, or the clan only as a man of its outside house is none of them:
// he could not succeed.
int Family_Usable_Get(const Daimyouke& d, uint8_t clan, int16_t* out)
{
    // out needs room for HEIRS + 1 entries, because the -1 terminator is written after the
    // members. Empty slots and the head himself are skipped.
    int n = 0;
    for (int i = 0; i < HEIRS; ++i) {
        const int16_t g = d.yotsugi[i];
        if (!Busho_IsValid(g) || g == d.toushu) continue;
        if (!Daimyouke_HeirUsable_Test(static_cast<uint8_t>(Clan_Index(clan)), g)) continue;
        out[n++] = g;
    }
    if (out != nullptr) out[n] = -1;
    return n;
}

uint8_t Yotsugi_Available(uint8_t id)
{
    if (id == SEIJI_YOTSUGI_SHOUKAKU) return s_kept = Yotsugi_Shoukaku_AvailableFor(g_AppState.playerClan);
    // An id outside the family is not available (a kept result of another id is not repeated).
    if (id != SEIJI_YOTSUGI_HENKOU && id != SEIJI_KATOKU_JOUTO) return 0;
    Daimyouke* d = Player();
    s_kept = 0;
    if (d == nullptr) return 0;
    // The cost must be set before the check, because it writes the cpCost and amount that the next
    // line compares against. cpCost is compared through its low byte only.
    Yotsugi_Cost_Set(id);
    const Daimyouke& acting = *d;
    if (acting.cp < (g_CommandWork.cpCost & 0xFF) || acting.shikin < g_ListWidget.amount) return 0;
    int16_t members[HEIRS + 1];
    const int n = Family_Usable_Get(*d, g_AppState.playerClan, members);
    // 世継変更 needs at least two usable family members, while 家督譲渡 needs one.
    s_kept = n >= (id == SEIJI_YOTSUGI_HENKOU ? 2 : 1) ? 1 : 0;
    return s_kept;
}

// The list steps over a set of generals ended by -1: 0 their provinces, 1 their castles in the
// chosen province, 2 those of them at the chosen castle.
void Members_List_Build(uint8_t code, int16_t* members, int n)
{
    // castles is static, and the member list is ended with -1 before it is handed to
    // Siro_List_FromBusho.
    static int16_t castles[SIRO_COUNT + 1];
    members[n] = -1;
    Siro_List_FromBusho(std::span<const int16_t>(members, static_cast<size_t>(n) + 1),
                        std::span<int16_t>(castles, SIRO_COUNT + 1));
    CommandWork& w = g_CommandWork;
    if (code == 0) {
        uint8_t provinces[KUNI_COUNT + 1];
        Kuni_List_FromSiro(std::span<const int16_t>(castles, SIRO_COUNT + 1),
                           std::span<uint8_t>(provinces, KUNI_COUNT + 1));
        // The last province slot is forced to 255 so the list always ends with a terminator.
        provinces[KUNI_COUNT] = 255;
        CommandWork_KuniList_Set(provinces);
    } else if (code == 1) {
        static int16_t in[SIRO_COUNT + 1];
        int m = 0;
        // Code 1 keeps only the castles in the province held in choiceByte, ending with -1.
        for (int i = 0; i < SIRO_COUNT && castles[i] != -1; ++i)
            if (Siro_Kuni_Get(castles[i]) == w.choiceByte) in[m++] = castles[i];
        in[m] = -1;
        CommandWork_SiroList_SetByValue(std::span<const int16_t>(in, static_cast<size_t>(m) + 1));
    } else if (code == 2) {
        // Code 2 needs a castle row in range. Otherwise no list is built and the previous one
        // stays.
        if (w.siroRowA < 0 || w.siroRowA >= CW_SIRO_MAX) return;
        // The member list is narrowed in place to the generals at the chosen castle, then becomes
        // general list A.
        Busho_List_KeepAtSiro(std::span<int16_t>(members, static_cast<size_t>(n) + 1), w.siroListA[w.siroRowA]);
        CommandWork_BushoList_Set(std::span<const int16_t>(members, static_cast<size_t>(n) + 1), 2);
    }
}

void Henkou_List_Build(uint8_t code)
{
    Daimyouke* d = Player();
    int16_t members[HEIRS + 1];
    // If the player clan is invalid, the list steps are built from an empty member list.
    const int n = d ? Family_Usable_Get(*d, g_AppState.playerClan, members) : 0;
    Members_List_Build(code, members, n);
}


// A general the clan may adopt as heir: in play, married into the family, of level 6 or more,
// not an outsider and not already an heir.
bool Shoukaku_Candidate_Test(const Daimyouke& d, uint8_t clan, int16_t g)
{
    if (!Busho_IsValid(g) || !Busho_Active_Test(g)) return false;
    const Busho& b = g_Busho[g];
    if (Clan_Index(b.clan) != Clan_Index(clan) || b.married != 1 || b.level < 6) return false;
    if (Busho_Outsider_Test(g) != 0) return false;
    return Heir_Position(d, g) < 0;
}

int Shoukaku_Candidates_Get(const Daimyouke& d, uint8_t clan, int16_t* out)
{
    int n = 0;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g)
        if (Shoukaku_Candidate_Test(d, clan, g)) out[n++] = g;
    out[n] = -1;
    return n;
}

Daimyouke* Clan_Get(uint8_t clan) { return Clan_IsValid(clan) ? &g_Daimyouke[Clan_Index(clan)] : nullptr; }

}  // namespace

uint8_t Yotsugi_Command_Available(uint8_t id) { return Yotsugi_Available(id); }

void Yotsugi_Menu_Open()
{
    for (uint8_t id : {SEIJI_YOTSUGI_HENKOU, SEIJI_KATOKU_JOUTO}) {
        const bool lit = Yotsugi_Available(id) != 0;
        // Menu items are indexed by command id minus 11. Each availability call also rewrites the
        // price, so afterwards cpCost and amount hold 家督譲渡's price whenever the player clan is
        // valid.
        g_CommandMenu.itemState[id - 11] = lit ? MENU_ITEM_NORMAL : MENU_ITEM_GREYED;
    }
}

void Yotsugi_Cost_Set(uint8_t id)
{
    const uint8_t c = g_AppState.actingClan;
    // The price grows with the acting clan's level s, and an invalid acting clan counts as level
    // 0. At level 2: 世継変更 costs 3000 and 10 CP, 家督譲渡 1500 and 20 CP, and 世継昇格 2400 and 10 CP. Any
    // other id costs 0 and 0.
    const int32_t s = Clan_IsValid(c) ? g_Daimyouke[Clan_Index(c)].level : 0;
    int32_t money = 0;
    uint8_t cp = 0;
    if (id == SEIJI_YOTSUGI_HENKOU) money = 1000 * (s + 1), cp = 10;
    else if (id == SEIJI_KATOKU_JOUTO) money = 500 * (s + 1), cp = 20;
    else if (id == SEIJI_YOTSUGI_SHOUKAKU) money = 800 * (s + 1), cp = 10;
    g_CommandWork.cpCost = cp;
    g_ListWidget.amount = money;
}

void Yotsugi_List_Build(uint8_t code)
{
    // 家督譲渡 has a single list and ignores code.
    if (g_AppState.subStep == SEIJI_YOTSUGI_HENKOU) Henkou_List_Build(code);
    else if (g_AppState.subStep == SEIJI_KATOKU_JOUTO) Yotsugi_KatokuJoutoList_Build();
    else if (g_AppState.subStep == SEIJI_YOTSUGI_SHOUKAKU) Yotsugi_ShoukakuList_BuildFor(g_AppState.playerClan, code);
}

void Yotsugi_KatokuJoutoList_Build()
{
    // bushoRow receives a general number here, not a row index, and Yotsugi_KatokuJouto_Apply
    // reads it as such.
    g_CommandWork.bushoRow = -1;
    const Daimyouke* d = Player();
    if (d == nullptr) return;
    // The search starts just after the head's slot. If the head is not in the list, h is -1 and
    // the search starts at slot 0. It stops at the first empty slot or invalid general.
    const int h = Heir_Position(*d, d->toushu);
    for (int i = h + 1; i < HEIRS; ++i) {
        const int16_t g = d->yotsugi[i];
        if (g == -1 || !Busho_IsValid(g)) return;
        // The headship goes only to a man who may succeed: one serving elsewhere is passed over.
        if (Daimyouke_HeirUsable_Test(static_cast<uint8_t>(Clan_Index(g_AppState.playerClan)), g)) {
            g_CommandWork.bushoRow = g;
            return;
        }
    }
}

int Yotsugi_Henkou_Apply()
{
    Daimyouke* d = Player();
    const CommandWork& w = g_CommandWork;
    if (d == nullptr || w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return 0;
    // bushoRow here indexes general list A, unlike in 家督譲渡.
    const int16_t g = w.bushoListA[w.bushoRow];
    const int o = Heir_Position(*d, g);
    if (o < 0) return 0;
    // h is read before the removal. When the chosen man sits after the head, removing him leaves
    // the head's slot unchanged.
    const int h = Heir_Position(*d, d->toushu);
    Heir_Remove(*d, o);
    Heir_Open(*d, h + 1);
    d->yotsugi[h + 1] = g;
    // The men passed over now sit one slot lower, at h+2..o. Each loses 10 loyalty per place he
    // stood behind the chosen man's old slot, floored at 0. With h = 0 and o = 3, the men formerly
    // at slots 1 and 2 lose 20 and 10.
    for (int i = h + 2; i <= o; ++i) {
        const int16_t m = d->yotsugi[i];
        if (!Busho_IsValid(m)) continue;
        const int loss = (o - (i - 1)) * 10;
        Sat_U8_SubFloor(g_Busho[m].chusei, loss, 0);
        Sat_U8_SubFloor(g_Busho[m].chuseiTarget, loss, 0);
    }
    return 1;
}

int Yotsugi_KatokuJouto_Apply()
{
    Daimyouke* d = Player();
    const int16_t g = g_CommandWork.bushoRow;
    // An empty heir slot also reads -1: no general, no handover.
    if (d == nullptr || !Busho_IsValid(g)) return 0;
    const int at = Heir_Position(*d, g);
    if (at < 0) return 0;
    Heir_Remove(*d, at);
    // The head is looked up after the removal. The new head takes his slot, which pushes the old
    // head to the slot right after. If the head is absent, the new head goes to slot 0.
    const int h = Heir_Position(*d, d->toushu);
    const int place = h < 0 ? 0 : h;
    Heir_Open(*d, place);
    d->yotsugi[place] = g;
    Daimyouke_Head_Install(g_AppState.playerClan, g, 0);
    return 1;
}

int Yotsugi_Command_ExecFor(uint8_t clan)
{
    const uint8_t id = g_AppState.subStep;
    if (!Clan_IsValid(clan)) return 0;
    int done = 0;
    // Each effect returns 0 when it changes nothing, and then nothing is charged.
    if (id == SEIJI_YOTSUGI_HENKOU) done = Yotsugi_Henkou_Apply();
    else if (id == SEIJI_KATOKU_JOUTO) done = Yotsugi_KatokuJouto_Apply();
    else if (id == SEIJI_YOTSUGI_SHOUKAKU) {
        const CommandWork& w = g_CommandWork;
        if (w.bushoRow >= 0 && w.bushoRow < CW_BUSHO_MAX)
            done = Yotsugi_Shoukaku_ApplyFor(clan, w.bushoListA[w.bushoRow]);
    }
    if (!done) return 0;
    // The price is recomputed from the acting clan's level, since the menu or screens may have
    // left another command's figures. It is charged to clan, with CP floored at 0.
    Yotsugi_Cost_Set(id);
    Daimyouke& a = g_Daimyouke[Clan_Index(clan)];
    Sat_U8_SubFloor(a.cp, g_CommandWork.cpCost & 0xFF, 0);
    Sat_S32_Sub(a.shikin, g_ListWidget.amount);
    return 1;
}

int Yotsugi_Command_Exec() { return Yotsugi_Command_ExecFor(g_AppState.actingClan); }

uint8_t Yotsugi_Shoukaku_AvailableFor(uint8_t clan)
{
    Daimyouke* d = Clan_Get(clan);
    if (d == nullptr) return 0;
    Yotsugi_Cost_Set(SEIJI_YOTSUGI_SHOUKAKU);
    if (d->cp < (g_CommandWork.cpCost & 0xFF) || d->shikin < g_ListWidget.amount) return 0;
    if (Heir_Position(*d, d->toushu) < 0) return 0;
    bool room = false;
    // The clan needs at least one empty heir slot, a head inside its own heir list, and at least
    // one candidate general.
    for (int i = 0; i < HEIRS; ++i) room = room || d->yotsugi[i] == -1;
    if (!room) return 0;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g)
        if (Shoukaku_Candidate_Test(*d, clan, g)) return 1;
    return 0;
}

void Yotsugi_ShoukakuList_BuildFor(uint8_t clan, uint8_t code)
{
    // members is static and sized for every general plus the -1 terminator.
    static int16_t members[BUSHO_COUNT + 1];
    Daimyouke* d = Clan_Get(clan);
    const int n = d ? Shoukaku_Candidates_Get(*d, clan, members) : 0;
    Members_List_Build(code, members, n);
}

int Yotsugi_Shoukaku_ApplyFor(uint8_t clan, int16_t g)
{
    Daimyouke* d = Clan_Get(clan);
    if (d == nullptr || !Shoukaku_Candidate_Test(*d, clan, g)) return 0;
    int free = -1;
    // The adopted man takes the first empty slot, which may come before the head.
    for (int i = 0; i < HEIRS && free < 0; ++i)
        if (d->yotsugi[i] == -1) free = i;
    if (free < 0) return 0;
    Busho& b = g_Busho[g];
    d->yotsugi[free] = g;
    b.renamesPending = -1;
    // The loss is 15 minus the adopted man's level, and 0 from level 15 up. At level 9 the loss is
    // 6: the clan's fudai groups, and every other clan member outside a fudai group except the
    // head, lose 12 loyalty and 6 target loyalty.
    const int loss = b.level >= 15 ? 0 : 15 - b.level;
    for (int16_t k = 0; k < GROUP_COUNT; ++k) {
        BushoGroup& gr = g_BushoGroup[k];
        if (gr.kind != GROUPKIND_FUDAI || gr.gone != 0 || Clan_Index(static_cast<uint8_t>(gr.masterClan)) != Clan_Index(clan)) continue;
        Sat_U8_SubFloor(gr.chusei, 2 * loss, 0);
        Sat_U8_SubFloor(gr.chuseiTarget, loss, 0);
    }
    for (int16_t m = 0; m < BUSHO_COUNT; ++m) {
        Busho& o = g_Busho[m];
        if (m == g || m == d->toushu || Clan_Index(o.clan) != Clan_Index(clan)) continue;
        if (o.group >= 0 && o.group < GROUP_COUNT && g_BushoGroup[o.group].kind == GROUPKIND_FUDAI) continue;
        Sat_U8_SubFloor(o.chusei, 2 * loss, 0);
        Sat_U8_SubFloor(o.chuseiTarget, loss, 0);
    }
    if (Busho_IsValid(b.yorioya)) Busho_Yoriki_Release(g);
    const int16_t group = b.group;
    // He leaves his group and its heir list of eight. If he headed the group, its vacancy is
    // settled before he takes the head's family name.
    if (group >= 0 && group < GROUP_COUNT) {
        BushoGroup& gr = g_BushoGroup[group];
        b.originGroup = -1;
        b.group = -1;
        List_S16_Remove(gr.heirs, g, 8);
        if (gr.head == g) BushoGroup_HeadVacancy_Settle(group);
    }
    if (Busho_IsValid(d->toushu))
        std::memcpy(b.familyName, g_Busho[d->toushu].familyName, sizeof b.familyName);
    b.originClan = static_cast<int8_t>(clan);
    b.kin = -1;
    b.post = POST_YOTSUGI;
    Sat_U8_AddCap(b.chusei, 40, 255);
    Sat_U8_AddCap(b.chuseiTarget, 20, 255);
    bool lord = false;
    // Every castle he is lord of changes to lord class 1 and loses its owner group.
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        if (g_Siro[s].lord != g) continue;
        lord = true;
        g_Siro[s].lordClass = 1;
        g_Siro[s].ownerGroup = -1;
    }
    // A man holding no castle is stationed at the clan's main castle, and any march already aimed
    // at it is cancelled.
    if (!lord) {
        b.stationCastle = d->honjou;
        if (b.marchTarget == d->honjou) {
            b.marchTarget = -1;
            b.marching = 0;
        }
    }
    return 1;
}
