// The 内政 front: the menu items' states, the list requests of the command screen, the prices,
// the executor with its charge and per-turn marks, the result record and the executor's gains.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "diag/diag.h"
#include "frontend/rule_options.h"
#include "map/route_search.h"
#include "seiji/naisei.h"
#include "seiji/seiji.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"

CommandFlags g_CommandFlags;
NaiseiResult g_NaiseiResult;

namespace {

// Clan level → the 本城移動 price factor.
const int32_t kHonjouFactor[7] = {0, 0, 3, 5, 10, 20, 50};

// The kept result of the last availability test.
uint8_t s_available;

int16_t Work_General()
{
    const CommandWork& w = g_CommandWork;
    if (w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return -1;
    return w.bushoListA[w.bushoRow];
}

int16_t Work_SiroA()
{
    const CommandWork& w = g_CommandWork;
    if (w.siroRowA < 0 || w.siroRowA >= CW_SIRO_MAX) return -1;
    return w.siroListA[w.siroRowA];
}

// The entries of castle list B, within the list.
int16_t ListB_Count()
{
    const int16_t n = g_CommandWork.siroCountB;
    return n < 0 ? int16_t{0} : (n > CW_SIRO_MAX ? int16_t{CW_SIRO_MAX} : n);
}

bool Rows_Valid(int16_t row, int16_t count, int16_t room)
{
    return count >= 0 && count <= room && row >= 0 && row < count;
}

}  // namespace

uint8_t Naisei_Unused_Test(uint8_t id)
{
    if (id < 1 || id > 9) return 0;
    // A flag of 0 means the command is still unused this turn. In this code only 本城移動 sets its
    // flag, and Seiji_TurnFlags_Clear resets all of them.
    return g_RuleOptions.seijiUsed[id - 1] == 0 ? 1 : 0;
}

uint8_t Naisei_Command_Available(uint8_t id)
{
    // An id outside the family is not available (it does not repeat the previous answer).
    if (id < 1 || id > 9) return 0;
    // s_available keeps this answer. Out-of-range ids return before it is touched.
    s_available = Naisei_Available_Test(g_AppState.actingClan, id);
    return s_available;
}

// Menu rows follow the ids, so id 1 is item 9 and id 9 is item 17.
uint8_t Naisei_MenuItem_Get(uint8_t id) { return static_cast<uint8_t>(id + 8); }

void Naisei_Menu_Open()
{
    for (uint8_t id = 1; id <= 9; ++id) {
        uint8_t a = Naisei_Unused_Test(id);
        // Availability is asked only for an unused command. Either test giving 0 greys the item.
        if (a == 1) a = Naisei_Command_Available(id);
        g_CommandMenu.itemState[Naisei_MenuItem_Get(id)] = a == 0 ? MENU_ITEM_GREYED : MENU_ITEM_NORMAL;
    }
}

void Naisei_List_Build(uint8_t code)
{
    const uint8_t clan = g_AppState.actingClan;
    const uint8_t id = g_AppState.subStep;
    // Ids from 開墾 through 棟別 share one castle-list builder. Any other id builds nothing.
    if (id == SEIJI_HONJOU_IDOU) {
        Naisei_HonjouIdou_ListBuild(clan, code);
    } else if (id >= SEIJI_KAIKON && id <= SEIJI_MUNEBETSU) {
        Naisei_SiroCommand_ListBuild(clan, id, code);
    } else if (id == SEIJI_MICHIBUSHIN) {
        Naisei_Michibushin_ListBuild(clan, code);
    }
}

// ---- prices -------------------------------------------------------------------------------

int32_t Naisei_HonjouIdouCost_Get(uint8_t clan, int16_t general)
{
    if (!Clan_IsValid(clan)) return 0;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // Levels 0, 1 and anything above 6 give factor 0, so the move is free. For example, level 4
    // with 政治 70 and a 当主 with 90 gives 3 * 10 * (1000 - 160) = 25200.
    const int32_t t = d.level <= 6 ? kHonjouFactor[d.level] : 0;
    const int32_t a = Busho_Ability_Get(general, AbilityKind::Seiji);
    const int32_t b = Busho_Ability_Get(d.toushu, AbilityKind::Seiji);
    return 3 * t * (1000 - a - b);
}

int32_t Naisei_MichibushinCost_Get(int16_t general, int16_t castle, uint8_t slot)
{
    if (!Siro_IsValid(castle) || slot > 7) return 0;
    const double fatigue = g_Siro[castle].michi[slot].distance;
    const double a = Busho_Ability_Get(general, AbilityKind::Seiji);
    // For example, fatigue 20 and 政治 100 give 20 * 200 / 2 = 2000. A bad castle or a slot above 7
    // costs 0.
    return static_cast<int32_t>(fatigue * (300.0 - a) / 2.0);
}

int32_t Naisei_HeinouCost_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const uint32_t k = static_cast<uint32_t>(g_Siro[castle].kokudaka);
    // Below 10000 koku the price is a flat 100, and from there it is kokudaka / 100. So 25000 koku
    // costs 250, and 10000 also costs 100.
    if (g_Siro[castle].kokudaka < 10000) return 100;
    return static_cast<int32_t>(k / 100);
}

// The price of the id for the clan: CP into `cpCost`, money into ListWidget `amount`.
void Naisei_Cost_SetFor(uint8_t clan, uint8_t id)
{
    CommandWork& w = g_CommandWork;
    // The raw siroCountB sets the CP. For example, 開墾 on 3 castles costs 6 CP and 3000 money,
    // while 楽市, 矢銭 and 棟別 charge one CP per castle and no money.
    const int16_t n = w.siroCountB;
    uint8_t cp = 0;
    int32_t money = 0;
    switch (id) {
    case SEIJI_HONJOU_IDOU:
        cp = 10;
        money = Naisei_HonjouIdouCost_Get(clan, Work_General());
        break;
    case SEIJI_KAIKON:
        cp = static_cast<uint8_t>(2 * n);
        money = 1000 * n;
        break;
    case SEIJI_RAKUICHI:
    case SEIJI_YASEN:
    case SEIJI_MUNEBETSU: cp = static_cast<uint8_t>(n); break;
    case SEIJI_KOUZAN:
        cp = 3;
        money = 1000;
        break;
    case SEIJI_CHIKKOU:
        cp = 2;
        money = 2000;
        break;
    case SEIJI_HEINOU:
        cp = static_cast<uint8_t>(n);
        // The money for 兵農 and 道普請 is added only while subStep is that same id, so pricing either
        // one under another subStep leaves 0.
        if (g_AppState.subStep == SEIJI_HEINOU) {
            const int16_t count = ListB_Count();
            for (int16_t i = 0; i < count; ++i) money += Naisei_HeinouCost_Get(w.siroListB[i]);
        }
        break;
    case SEIJI_MICHIBUSHIN:
        cp = 1;
        if (g_AppState.subStep == SEIJI_MICHIBUSHIN) {
            const int16_t first = w.targetChoice;
            // An invalid first castle gives slot 255, which Naisei_MichibushinCost_Get prices at
            // 0.
            const uint8_t slot = Siro_IsValid(first) ? Siro_NeighbourSlot_Find(first, Work_SiroA()) : 255;
            money = Naisei_MichibushinCost_Get(Work_General(), first, slot);
        }
        break;
    default: break;
    }
    w.cpCost = cp;
    g_ListWidget.amount = money;
}

void Naisei_Cost_Set(uint8_t id) { Naisei_Cost_SetFor(g_AppState.actingClan, id); }

// ---- the castles worked on and the result record -------------------------------------------

int16_t Naisei_TouchedSiro_Get(uint8_t id, std::span<int16_t> out)
{
    const CommandWork& w = g_CommandWork;
    // The whole span is set to -1 first, so an empty result leaves out[0] at -1. Entries beyond
    // the span's size are dropped, and 本城移動 adds none.
    List_S16_Fill(out, -1, static_cast<int32_t>(out.size()));
    int16_t n = 0;
    auto add = [&](int16_t c) {
        if (static_cast<size_t>(n) < out.size()) out[n++] = c;
    };
    switch (id) {
    case SEIJI_KAIKON:
    case SEIJI_RAKUICHI:
    case SEIJI_KOUZAN:
    case SEIJI_HEINOU:
    case SEIJI_YASEN:
    case SEIJI_MUNEBETSU: {
        const int16_t count = ListB_Count();
        for (int16_t i = 0; i < count; ++i) add(w.siroListB[i]);
        break;
    }
    case SEIJI_CHIKKOU: add(Work_SiroA()); break;
    case SEIJI_MICHIBUSHIN:
        add(w.targetChoice);
        add(Work_SiroA());
        break;
    default: break;
    }
    return n;
}

namespace {

int16_t s_touched[CW_SIRO_MAX];

int32_t Measure(uint8_t id)
{
    // 開墾 and 棟別 sum kokudaka, and 楽市 and 矢銭 sum the town. 兵農 averages heinouBunri in whole
    // numbers, so 30 and 45 give 37. 鉱山 and 築港 read only the first castle, and 道普請 reads the
    // distance of the link between its two ends.
    const int16_t n = Naisei_TouchedSiro_Get(id, s_touched);
    int64_t sum = 0;
    for (int16_t i = 0; i < n; ++i) {
        const int16_t c = s_touched[i];
        if (!Siro_IsValid(c)) continue;
        const Siro& s = g_Siro[c];
        switch (id) {
        case SEIJI_KAIKON:
        case SEIJI_MUNEBETSU: sum += s.kokudaka; break;
        case SEIJI_RAKUICHI:
        case SEIJI_YASEN: sum += s.joukamachi; break;
        case SEIJI_HEINOU: sum += s.heinouBunri; break;
        default: break;
        }
    }
    const int16_t first = s_touched[0];
    switch (id) {
    case SEIJI_KOUZAN: return Siro_IsValid(first) ? g_Siro[first].kouzan : 0;
    case SEIJI_CHIKKOU: return Siro_IsValid(first) ? g_Siro[first].minato : 0;
    case SEIJI_HEINOU: return n > 0 ? static_cast<int32_t>(sum / n) : 0;
    case SEIJI_MICHIBUSHIN: return Siro_Link_Distance(first, s_touched[1]);
    default: return static_cast<int32_t>(sum);
    }
}

}  // namespace

void Naisei_Before_Record(uint8_t id)
{
    // 本城移動 keeps no before value, since its result goes to the clan records instead.
    if (id < 2 || id > 9) return;
    g_NaiseiResult.before = Measure(id);
}

void Naisei_Result_Record(uint8_t clan, uint8_t id, int32_t moneyBefore)
{
    NaiseiResult& r = g_NaiseiResult;
    const CommandWork& w = g_CommandWork;
    // 本城移動 and 道普請 write only the two gunbi records, so g_NaiseiResult keeps its previous
    // contents.
    if (id == SEIJI_HONJOU_IDOU) {
        g_ClanLists.gunbiRecordA = w.resultWord;
        g_ClanLists.gunbiRecordB = Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].honjou : -1;
        return;
    }
    if (id == SEIJI_MICHIBUSHIN) {
        g_ClanLists.gunbiRecordA = w.targetChoice;
        g_ClanLists.gunbiRecordB = Work_SiroA();
        return;
    }
    if (id < 2 || id > 8) return;
    // moneyGained is rewritten only for 矢銭 and 棟別. moneyBefore is taken before the charge, so the
    // figure is the levy alone.
    if ((id == SEIJI_YASEN || id == SEIJI_MUNEBETSU) && Clan_IsValid(clan)) {
        r.moneyGained = g_Daimyouke[Clan_Index(clan)].shikin - moneyBefore;
    }
    r.after = Measure(id);
    r.changed = r.after - r.before != 0 ? 1 : 0;
    const int16_t n = Naisei_TouchedSiro_Get(id, s_touched);
    // The castle is named only when exactly one castle was touched, as with 築港 or a one-castle
    // list B.
    r.castle = n == 1 ? s_touched[0] : -1;
}

void Naisei_SiroUsed_Mark(uint8_t id, int16_t castle)
{
    if (id < 2 || id > 9 || !Siro_IsValid(castle)) return;
    // The mark index is id - 2, so 開墾 (id 2) uses slot 0 and 道普請 (id 9) uses slot 7.
    g_Siro[castle].naiseiDone[id - 2] = 1;
}

void Naisei_SiroUsed_MarkAll(uint8_t id)
{
    const int16_t n = Naisei_TouchedSiro_Get(id, s_touched);
    for (int16_t i = 0; i < n; ++i) Naisei_SiroUsed_Mark(id, s_touched[i]);
}

// ---- gains --------------------------------------------------------------------------------

namespace {

template <typename F>
void Busho_AndYoriki_Each(int16_t general, F f)
{
    if (!Busho_IsValid(general)) return;
    f(g_Busho[general]);
    // The yoriki list is read up to 10 entries and ends at the first -1. An invalid id is reported
    // and also ends it.
    for (int i = 0; i < 10; ++i) {
        const int16_t y = g_Busho[general].yoriki[i];
        if (y == -1) break;
        if (!Busho_IsValid(y)) {
            Debug_Assert("Busho_Gain: retainer out of range");
            break;
        }
        f(g_Busho[y]);
    }
}

}  // namespace

void Busho_SeijiGain_Roll(int16_t general)
{
    Busho_AndYoriki_Each(general, [](Busho& b) {
        // Each member has a 1 in 10 chance of +1 政治, up to 255. Experience below rises by 0..3
        // each.
        if (Rand_Mod(10) == 9) Sat_U8_AddCap(b.seiji, 1, 255);
    });
}

void Busho_ExpGain_Roll(int16_t general)
{
    Busho_AndYoriki_Each(general, [](Busho& b) { Sat_U16_AddCap(b.experience, Rand_Mod(4), 65535); });
}

// ---- the executor ---------------------------------------------------------------------------

int Naisei_Work_Valid(uint8_t clan, uint8_t id)
{
    const CommandWork& w = g_CommandWork;
    if (!Clan_IsValid(clan) || id < 1 || id > 9) return 0;
    // Every id needs a valid row inside bushoCountA and a valid general there. Each case below
    // then adds the castle checks of its own command.
    if (!Rows_Valid(w.bushoRow, w.bushoCountA, CW_BUSHO_MAX) || !Busho_IsValid(w.bushoListA[w.bushoRow])) return 0;
    switch (id) {
    case SEIJI_HONJOU_IDOU:
    case SEIJI_CHIKKOU:
        return Rows_Valid(w.siroRowA, w.siroCountA, CW_SIRO_MAX) && Siro_IsValid(w.siroListA[w.siroRowA]);
    case SEIJI_MICHIBUSHIN: {
        if (!Rows_Valid(w.siroRowA, w.siroCountA, CW_SIRO_MAX)) return 0;
        const int16_t a = w.targetChoice;
        const int16_t b = w.siroListA[w.siroRowA];
        return Siro_IsValid(a) && Siro_IsValid(b) && Siro_NeighbourSlot_Find(a, b) <= 7;
    }
    default:
        // The list-B commands need 1..CW_SIRO_MAX entries, and every entry must be a valid castle.
        if (w.siroCountB < 1 || w.siroCountB > CW_SIRO_MAX) return 0;
        for (int16_t i = 0; i < w.siroCountB; ++i) {
            if (!Siro_IsValid(w.siroListB[i])) return 0;
        }
        return 1;
    }
}

int Naisei_Effect_Apply(uint8_t clan, uint8_t id)
{
    // The checks are repeated here because the computer clans call this without the executor.
    if (!Naisei_Work_Valid(clan, id)) {
        Debug_Assert("Naisei_Effect_Apply: bad general, castle or row");
        return 0;
    }
    switch (id) {
    case SEIJI_HONJOU_IDOU: Naisei_HonjouIdou_Apply(clan); break;
    case SEIJI_KAIKON: Naisei_Kaikon_Apply(clan); break;
    case SEIJI_RAKUICHI: Naisei_Rakuichi_Apply(clan); break;
    case SEIJI_KOUZAN: Naisei_Kouzan_Apply(clan); break;
    case SEIJI_CHIKKOU: Naisei_Chikkou_Apply(clan); break;
    case SEIJI_HEINOU: Naisei_Heinou_Apply(clan); break;
    case SEIJI_YASEN: Naisei_Yasen_Apply(clan); break;
    case SEIJI_MUNEBETSU: Naisei_Munebetsu_Apply(clan); break;
    case SEIJI_MICHIBUSHIN: Naisei_Michibushin_Apply(clan); break;
    default: return 0;
    }
    return 1;
}

int Naisei_Command_Exec(uint8_t clan)
{
    const uint8_t id = g_AppState.subStep;
    if (!Naisei_Work_Valid(clan, id)) {
        Debug_Assert("Naisei_Command_Exec: bad general, castle or row");
        return 0;
    }
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // The screens offer only what the clan can pay; a caller that did not ask them is refused.
    // This pricing also stands for 道普請's, which must come before its effect lowers the
    // fatigue; the other commands are priced again after their effects.
    Naisei_Cost_SetFor(clan, id);
    if (d.cp < (g_CommandWork.cpCost & 0xFF) || d.shikin < g_ListWidget.amount) {
        Debug_Assert("Naisei_Command_Exec: too little CP or money");
        return 0;
    }
    const int32_t moneyBefore = d.shikin;
    // The order matters. The before value is measured before the effect and the result after it,
    // while the charge and marks come last, so the effect never sees the charge.
    Naisei_Before_Record(id);
    Naisei_Effect_Apply(clan, id);
    Naisei_Result_Record(clan, id, moneyBefore);
    const int16_t general = g_CommandWork.bushoListA[g_CommandWork.bushoRow];
    if (id != SEIJI_MICHIBUSHIN) Naisei_Cost_SetFor(clan, id);
    // The charge is the price set after the effect, except for 道普請, which keeps the price checked
    // above.
    Sat_U8_Sub(d.cp, g_CommandWork.cpCost & 0xFF);
    Sat_S32_Sub(d.shikin, g_ListWidget.amount);
    if (id == SEIJI_HONJOU_IDOU) {
        // 本城移動 sets its per-turn flag, which greys the menu item through Naisei_Unused_Test. It
        // also rolls the gains here because its effect does not. Every other command marks each
        // castle it touched instead.
        g_RuleOptions.seijiUsed[SEIJI_HONJOU_IDOU - 1] = 1;
        Busho_SeijiGain_Roll(general);
        Busho_ExpGain_Roll(general);
    } else {
        Naisei_SiroUsed_MarkAll(id);
    }
    uint8_t& acted = g_Busho[general].acted;
    // A general at 0 becomes 1 and one at 2 becomes 3, while 1 and 3 stay as they are.
    if (acted == 0) acted = 1;
    else if (acted == 2) acted = 3;
    return 1;
}

void Seiji_TurnFlags_Clear()
{
    // This clears every per-turn mark: the command flags, each general's acted value and each
    // castle's naiseiDone slots.
    std::memset(g_RuleOptions.seijiUsed, 0, sizeof g_RuleOptions.seijiUsed);
    for (Busho& b : g_Busho) b.acted = 0;
    for (Siro& s : g_Siro) std::memset(s.naiseiDone, 0, sizeof s.naiseiDone);
}
