// The clans' upkeep and status: update step 15, a machine of seven sub-steps.
//
// Sub-steps 1, 2, 3 and 5 keep their own state in AppState `subStep`, which the machine clears
// before each sub-step starts. Only clans whose record is in use (`gone` not 1) take part.
#include "turn/clan_upkeep.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cstring>

#include "diag/diag.h"
#include "events/events.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/text.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

// Sub-step states kept in AppState `subStep`.
enum : uint8_t {
    // These are the values sub-steps store in g_AppState.subStep. Every sub-step begins in
    // STATE_START because the machine clears the field first.
    STATE_START = 0,
    STATE_RUN = 1,
    STATE_APPLY = 3,
    STATE_MESSAGE = 4,
    STATE_QUESTION = 6,
};

// s_SubStep is the machine's position, 0..6. s_Finished says whether the last call completed its
// sub-step, so the next call starts the following one from a cleared state.
uint8_t s_SubStep = 0;
uint8_t s_Finished = 1;
// This flag is passed as `restart` on the first frame of each message, then cleared so later
// frames continue the same wait.
uint8_t s_MessageRestart = 1;
// These are the player's aid requests, ended by busho -1, and the index of the one being handled.
AidEntry s_Aid[AID_ENTRY_MAX];
int16_t s_AidCursor = 0;
// These are the clans destroyed this turn, ended by CLAN_NONE, and the index of the one being
// announced.
uint8_t s_Destroyed[CLAN_COUNT];
uint8_t s_DestroyedCursor = 0;
// The player's level before sub-step 1 recomputes levels; it decides whether the level change is
// announced and which jingle plays.
uint8_t s_PlayerOldLevel = 0;
uint8_t s_Jingle = 0;
// The province lit on the map while an aid request is asked and answered.
uint8_t s_AidKuni = KUNI_NONE;

// The player's money of the turn, as sub-step 2 moved it: what came in and what each charge
// took (after the floor of 0). Told on the status line in the harvest turn, and in any turn
// that paid for troops on the march.
struct Account {
    uint32_t income = 0;
    uint32_t household = 0, soldiers = 0, stipends = 0, castles = 0, march = 0;
    uint8_t shown = 0;
};
Account s_Account;

const char* const kLevelNames[7] = {
    "地頭", "国人", "守護代", "守護", "戦国大名", "覇者", "天下人",
};

int Clan_InPlay(int clan)
{
    // Records with gone set to 1 are out of use, as are indices outside the clan table.
    return clan >= 0 && clan < CLAN_COUNT && g_Daimyouke[clan].gone != 1;
}

// The record fields are packed: wider fields go through a local copy.
void Heishi_Set(Busho& g, uint16_t value)
{
    uint16_t v = g.heishi;
    Busho_Heishi_Set(v, value);
    g.heishi = v;
}

void HeishiMax_Set(Busho& g, uint16_t value)
{
    uint16_t v = g.heishiMax;
    Busho_Heishi_Set(v, value);
    g.heishiMax = v;
}

int32_t Funds_Get(const Daimyouke& d)
{
    // Negative funds count as none in every charge and in the account.
    return d.shikin > 0 ? d.shikin : 0;
}

// The funds after a charge: floor 0.
void Funds_Charge(Daimyouke& d, uint64_t amount)
{
    int32_t v = d.shikin;
    // The charge is capped at INT32_MAX before narrowing, so a huge charge cannot wrap to a
    // negative amount and add to the funds.
    Sat_S32_SubFloor(v, static_cast<int32_t>(std::min<uint64_t>(amount, INT32_MAX)), 0);
    d.shikin = v;
}

void Funds_Income(Daimyouke& d, uint64_t amount)
{
    int32_t v = d.shikin;
    // Income is capped at FUNDS_CAP both before narrowing and in the sum.
    Sat_S32_AddCap(v, static_cast<int32_t>(std::min<uint64_t>(amount, FUNDS_CAP)), FUNDS_CAP);
    d.shikin = v;
}

// Scales a value by f / cost (truncated).
uint64_t Scale(uint64_t value, uint64_t f, uint64_t cost)
{
    // Returns the value untouched when cost is 0. Example: Scale(1000, 300, 1200) gives 250.
    return cost == 0 ? value : value * f / cost;
}

int16_t Head_Get(uint8_t clan)
{
    const int16_t head = g_Daimyouke[clan].toushu;
    return Busho_IsValid(head) ? head : -1;
}

// ---- sub-step 0
void Counters_Run()
{
    // Each unordered pair of clans in play is visited once. When the i-to-k counter is at least 1,
    // both directions count down together.
    for (int i = 0; i <= 100; ++i) {
        if (!Clan_InPlay(i)) continue;
        for (int k = i + 1; k < CLAN_COUNT; ++k) {
            if (!Clan_InPlay(k)) continue;
            if (g_Daimyouke[i].gaikou[k].turns >= 1) {
                Sat_U8_Sub(g_Daimyouke[i].gaikou[k].turns, 1);
                Sat_U8_Sub(g_Daimyouke[k].gaikou[i].turns, 1);
            }
        }
    }
    for (Daimyouke& d : g_Daimyouke) {
        if (d.gone == 1) continue;
        // Two numbers are drawn for every clan in play, even when neither changes anything.
        // marriageKin rises (up to 9) when a < 2 and b ≥ 1, and falls when b = 0 and a ≥ 2.
        const int a = Rand_Mod(100);
        const int b = Rand_Mod(100);
        if (a < 2 && b >= 1) {
            Sat_U8_AddCap(d.marriageKin, 1, 9);
        } else if (b == 0 && a >= 2) {
            Sat_U8_Sub(d.marriageKin, 1);
        }
    }
}

// ---- sub-step 1
int Status_Run()
{
    const uint8_t player = g_AppState.playerClan;
    switch (g_AppState.subStep) {
    case STATE_START:
        // A return of 0 tells the machine the sub-step is not done, so Status_Run is called again
        // in the next state.
        s_PlayerOldLevel = Clan_InPlay(player) ? g_Daimyouke[player].level : 0;
        g_AppState.subStep = STATE_RUN;
        return 0;
    case STATE_RUN: {
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (!Clan_InPlay(c)) continue;
            // Levels move one step at a time, so the relation and stipend effects of
            // Daimyouke_Level_Step apply once per level crossed. For example, going from 1 to 3
            // applies two upward steps.
            const uint8_t target = Daimyouke_Level_Compute(static_cast<uint8_t>(c));
            while (g_Daimyouke[c].level != target) {
                Daimyouke_Level_Step(static_cast<uint8_t>(c), g_Daimyouke[c].level < target ? 1 : -1);
            }
        }
        // When the player is out of play or the level is unchanged, nothing is shown and the
        // sub-step ends.
        if (!Clan_InPlay(player) || g_Daimyouke[player].level == s_PlayerOldLevel) return 1;
        s_Jingle = g_Daimyouke[player].level > s_PlayerOldLevel ? BGM_J_GOOD : BGM_J_BAD;
        g_MapView.kuniCount = Map_KuniHighlight_Fill(HIGHLIGHT_CLAN_SIRO, player, 1);
        g_AppState.subStep = STATE_MESSAGE;
        s_MessageRestart = 1;
        Bgm_Jingle_Play(0, s_Jingle);
        return 0;
    }
    // The message is shown frame by frame until its wait elapses; only then is the wall frame of
    // the new level loaded.
    case STATE_MESSAGE: {
        Map_ProvinceList_Paint();
        const uint8_t restart = s_MessageRestart;
        s_MessageRestart = 0;
        if (!Koushin_Message_Show(UPKEEP_MSG_STATUS, 0, restart)) return 0;
        Frame_Wall_Load(static_cast<int8_t>(Clan_InPlay(player) ? g_Daimyouke[player].level : 0));
        return 1;
    }
    default:
        return 1;
    }
}

// ---- sub-step 2
void Income_Run()
{
    const uint8_t turn = g_SysData.turn;
    // Cleared first, so a player clan out of play leaves an empty account that is not shown.
    s_Account = Account{};
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Clan_InPlay(c)) continue;
        const uint8_t clan = static_cast<uint8_t>(c);
        Daimyouke& d = g_Daimyouke[c];
        // The money a step moved (funds after minus funds before, or the other way round).
        const auto moved = [&d](auto step) {
            const int64_t before = Funds_Get(d);
            step();
            const int64_t after = Funds_Get(d);
            return static_cast<uint32_t>(before > after ? before - after : after - before);
        };
        Account a;
        // Both incomes come before any charge, so a harvest turn's charges are paid from funds
        // that already include this turn's income.
        if (turn == 4) a.income += moved([&] { Funds_Income(d, Daimyouke_HarvestIncome_Get(clan)); });
        a.income += moved([&] { Funds_Income(d, Daimyouke_TurnIncome_Get(clan)); });
        if (turn == 4) {
            a.household = moved([&] { Funds_Charge(d, Daimyouke_HouseholdCharge_Get(clan)); });
            // These four charges run only in the harvest turn, in this order, each against funds
            // the previous charge left. Each Apply function may cut soldiers, castles or generals
            // when funds fall short.
            a.soldiers = moved([&] { Funds_Charge(d, Daimyouke_HeadSoldiersCharge_Apply(clan)); });
            a.stipends = moved([&] { Funds_Charge(d, Daimyouke_StipendCharge_Apply(clan)); });
            a.castles = moved([&] { Funds_Charge(d, Daimyouke_CastleCharge_Apply(clan)); });
        }
        // The march charge works on the funds directly and runs in every turn.
        a.march = moved([&] { Daimyouke_MarchCharge_Apply(clan); });
        if (c == g_AppState.playerClan) {
            a.shown = turn == 4 || a.march != 0 ? 1 : 0;
            s_Account = a;
        }
    }
}

// Sub-step 2 with the player's account: 1 when done.
int Income_Step()
{
    // One call moves the money of every clan. Only when the player's account should be shown does
    // the sub-step stay open for the message.
    if (g_AppState.subStep == STATE_START) {
        Income_Run();
        if (s_Account.shown == 0) return 1;
        g_AppState.subStep = STATE_MESSAGE;
        s_MessageRestart = 1;
        return 0;
    }
    const uint8_t restart = s_MessageRestart;
    s_MessageRestart = 0;
    return Koushin_Message_Show(UPKEEP_MSG_ACCOUNT, 0, restart);
}

// ---- sub-step 3
uint8_t AidKuni_Get(int16_t busho)
{
    // The province of the general's first home castle, lit while he is asked about.
    return Siro_Kuni_Get(Busho_HomeFirstCastle_Get(busho));
}

int Aid_Run()
{
    // Aid is decided only in the harvest turn; in every other turn the sub-step ends at once.
    if (g_SysData.turn != 4) return 1;
    const uint8_t player = g_AppState.playerClan;
    switch (g_AppState.subStep) {
    case STATE_START: {
        for (AidEntry& e : s_Aid) e = AidEntry{-1, 0, 0, 0};
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (!Busho_InPlay(g)) continue;
            const int clan = Clan_Index(g.clan);
            // Computer clans answer at once for their karou and shukushou who are not outsiders.
            // They give aid exactly when their funds cover it.
            if (clan == player || !Clan_InPlay(clan)) continue;
            if (g.post != POST_KAROU && g.post != POST_SHUKUSHOU) continue;
            if (Busho_Outsider_Test(b)) continue;
            AidEntry e;
            if (!Busho_AidEntry_Build(b, &e)) continue;
            // Example: funds 1500 against an aid of 1600 refuses; funds of 1600 or more gives.
            const uint8_t yes = static_cast<int64_t>(g_Daimyouke[clan].shikin) < static_cast<int64_t>(e.aid) ? 0 : 1;
            Busho_AidAnswer_Apply(static_cast<uint8_t>(clan), e, yes);
        }
        int n = 0;
        if (Clan_InPlay(player)) {
            static int16_t list[BUSHO_COUNT];
            List_S16_Fill(list, -1, BUSHO_COUNT);
            // The player's direct generals come back as a list ended by -1. Only karou and
            // shukushou with a buildable request are queued.
            Daimyouke_DirectBushoList_Get(player, list);
            for (int16_t b : list) {
                if (b == -1) break;
                if (!Busho_IsValid(b)) continue;
                if (g_Busho[b].post != POST_KAROU && g_Busho[b].post != POST_SHUKUSHOU) continue;
                if (Busho_AidEntry_Build(b, &s_Aid[n])) ++n;
            }
        }
        // With no request from the player's generals, the sub-step ends without any dialog.
        if (n == 0) return 1;
        s_AidCursor = 0;
        g_AppState.subStep = STATE_RUN;
        return 0;
    }
    case STATE_RUN:
        // Requests the player cannot afford are refused without asking. The loop stops at the
        // first affordable request and opens its question.
        while (s_AidCursor < AID_ENTRY_MAX && s_Aid[s_AidCursor].busho != -1) {
            const AidEntry& e = s_Aid[s_AidCursor];
            // Funds are compared when each request comes up, so aid already given lowers what
            // later requests can draw on.
            if (static_cast<int64_t>(g_Daimyouke[player].shikin) < static_cast<int64_t>(e.aid)) {
                Busho_AidAnswer_Apply(player, e, 0);
                ++s_AidCursor;
                continue;
            }
            EventDialog_Reset();
            g_EventDialogState.answer = 0;
            g_EventDialogState.textPending = 1;
            g_AppState.subStep = STATE_QUESTION;
            s_AidKuni = AidKuni_Get(e.busho);
            Plat_Cursor_Place(400, 325);
            return 0;
        }
        return 1;
    case STATE_QUESTION: {
        const AidEntry& e = s_Aid[s_AidCursor];
        Map_Highlight_One(s_AidKuni);
        // The dialog is drawn every frame until a choice is made. The choice itself is read later
        // from g_EventDialogState.answer, where 1 means given.
        const uint8_t chosen = EventDialog_Frame_Draw(5);
        EventDialog_Text_Draw(0, e.busho, static_cast<int32_t>(e.aid));
        if (chosen) {
            g_AppState.subStep = STATE_MESSAGE;
            s_MessageRestart = 1;
        }
        return 0;
    }
    case STATE_MESSAGE: {
        const AidEntry& e = s_Aid[s_AidCursor];
        Map_Highlight_One(s_AidKuni);
        const uint8_t kind = g_EventDialogState.answer == 1 ? UPKEEP_MSG_AID_GIVEN : UPKEEP_MSG_AID_REFUSED;
        const uint8_t restart = s_MessageRestart;
        s_MessageRestart = 0;
        // The answer is applied only after its message has finished showing.
        if (Koushin_Message_Show(kind, e.busho, restart)) g_AppState.subStep = STATE_APPLY;
        return 0;
    }
    case STATE_APPLY: {
        Busho_AidAnswer_Apply(player, s_Aid[s_AidCursor], g_EventDialogState.answer == 1 ? 1 : 0);
        ++s_AidCursor;
        // The sub-step ends after the last request, at the -1 terminator or the end of the array.
        if (s_AidCursor >= AID_ENTRY_MAX || s_Aid[s_AidCursor].busho == -1) return 1;
        g_AppState.subStep = STATE_RUN;
        return 0;
    }
    default:
        return 1;
    }
}

// ---- sub-step 4
void DisplayedYield_Run()
{
    const uint8_t player = g_AppState.playerClan;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Clan_InPlay(c)) continue;
        const int64_t T = Siro_Kokudaka_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c));
        const int r = Rand_Mod(201);
        if (c == player) {
            // The player sees the exact total divided by 10000. Other clans see it scaled by
            // 90..110% and rounded up when more than 0.1 above a whole number. Example: T =
            // 1,234,567 and r = 100 give 123.46 + 0.9, truncated to 124.
            g_Daimyouke[c].kokudaka = static_cast<int32_t>(T / 10000);
        } else {
            g_Daimyouke[c].kokudaka = static_cast<int32_t>(static_cast<double>(T * (r + 900)) / 10000000.0 + 0.9);
        }
    }
}

// ---- sub-step 5
int Clan_Destroyed_Test(uint8_t clan)
{
    const Daimyouke& d = g_Daimyouke[clan];
    int holds = 0;
    for (const Siro& s : g_Siro) {
        // Castles with haijou nonzero count for nobody.
        if (s.haijou != 0) continue;
        // Holding a castle as its former clan also keeps a house from destruction.
        if (Clan_Index(s.ownerClan) == clan || Clan_Index(s.formerClan) == clan) {
            holds = 1;
            break;
        }
    }
    // A clan with no castle, current or former, is destroyed whatever its heirs.
    if (!holds) return 1;
    // The head stands first in his own heir list, so a living head keeps his house; a house
    // whose list holds nobody alive has died out.
    for (int16_t b : d.yotsugi) {
        if (b == -1) break;
        if (Busho_IsValid(b) && g_Busho[b].dead == 0) return 0;
    }
    return 1;
}

int Destruction_Run()
{
    switch (g_AppState.subStep) {
    case STATE_START: {
        // The list is ended by CLAN_NONE, which Destruction_Run's message loop relies on.
        List_U8_Fill(s_Destroyed, CLAN_NONE, CLAN_COUNT);
        int n = 0;
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (!Clan_InPlay(c) || !Clan_Destroyed_Test(static_cast<uint8_t>(c))) continue;
            s_Destroyed[n++] = static_cast<uint8_t>(c);
            // The clan is marked gone before its castles, generals, groups and relations are
            // cleared, so it is out of play for every clan tested after it.
            g_Daimyouke[c].gone = 1;
            Daimyouke_Destroyed_Clear(static_cast<uint8_t>(c));
        }
        // When no clan fell, the sub-step ends without any message.
        if (n == 0) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = STATE_MESSAGE;
        s_DestroyedCursor = 0;
        s_MessageRestart = 1;
        return 0;
    }
    case STATE_MESSAGE: {
        const uint8_t clan = s_Destroyed[s_DestroyedCursor];
        const int16_t honjou = g_Daimyouke[clan].honjou;
        // The province of the fallen clan's main castle is lit when that castle is still a valid
        // number.
        if (Siro_IsValid(honjou)) Map_Highlight_One(Siro_Kuni_Get(honjou));
        const uint8_t restart = s_MessageRestart;
        s_MessageRestart = 0;
        if (!Koushin_Message_Show(UPKEEP_MSG_DESTROYED, clan, restart)) return 0;
        g_MapView.eventKuni = KUNI_NONE;
        g_AppState.step = 0;
        ++s_DestroyedCursor;
        s_MessageRestart = 1;
        // The next clan is announced until the CLAN_NONE terminator or the end of the list.
        if (s_DestroyedCursor >= CLAN_COUNT || s_Destroyed[s_DestroyedCursor] == CLAN_NONE) {
            g_AppState.step = 4;
            return 1;
        }
        return 0;
    }
    default:
        return 1;
    }
}

// ---- sub-step 6
// A clan in use that owns no castle: what the update phase's landless list holds when this
// step begins (only destruction, which takes the clan out of use, changes castles here).
int Clan_Landless(uint8_t clan)
{
    return Daimyouke_SiroCount_Class(clan) == 0;
}

void NextTurn_Run()
{
    const uint8_t player = g_AppState.playerClan;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!Clan_InPlay(c)) continue;
        Daimyouke& d = g_Daimyouke[c];
        const int16_t head = Head_Get(static_cast<uint8_t>(c));
        const uint8_t seiji = head == -1 ? 0 : Busho_Ability_Get(head, AbilityKind::Seiji);
        // Example: cp 40, seiji 80 and level 3 give 20 + 8 + 6, which is 34. A computer clan gets
        // 40. The result is capped at 255.
        const double base = d.cp / 2.0 + seiji / 10.0 + d.level * 2.0;
        const int32_t cp = static_cast<int32_t>(base) + (c == player ? 0 : 6);
        d.cp = static_cast<uint8_t>(std::min(cp, 255));

        // The pool's ceiling is 0.5% of the stock summed over the head's castles. Example: a stock
        // of 2,000,000 gives a ceiling of 10,000, and the pool grows by up to 1,000 a turn toward
        // it.
        const int64_t stock = head == -1 ? 0 : Siro_Stock84_Sum(SIROSCOPE_LORD, head);
        const int64_t cap = stock * 50 / 10000;
        d.hatamotoPrev = static_cast<int32_t>(std::clamp<int64_t>(cap, 0, INT32_MAX));
        const int64_t oldPool = d.hatamoto > 0 ? d.hatamoto : 0;
        int64_t g = cap / 10;
        // A pool already at or above the ceiling does not grow, but it is not cut either; only
        // HATAMOTO_POOL_CAP bounds it.
        if (oldPool >= cap) {
            g = 0;
        } else if (oldPool + g > cap) {
            g = cap - oldPool;
        }
        d.hatamoto = static_cast<int32_t>(std::min<int64_t>(oldPool + g, HATAMOTO_POOL_CAP));
        if (Clan_Landless(static_cast<uint8_t>(c))) continue;
        // With an empty pool there is nothing to weigh: the quality stays.
        if (oldPool + g == 0 || !Siro_IsValid(d.honjou)) continue;
        const uint8_t kuni = Siro_Kuni_Get(d.honjou);
        const int64_t quality = Kuni_IsValid(kuni) ? g_Kuni[kuni].heishitsu : 0;
        // Weighs the old quality by the old pool against the main castle's province by the growth.
        // Example: a pool of 9000 at quality 60 plus 1000 at 80 gives 62.
        const int64_t mean = (oldPool * d.hatamotoQuality + g * quality) / (oldPool + g);
        d.hatamotoQuality = static_cast<uint8_t>(std::clamp<int64_t>(mean, 0, 255));
    }
}

// The generals on the march whose upkeep the clan pays: the head, the heirs by soldiers, then
// the others without patron by soldiers.
int16_t MarchList_Build(uint8_t clan, int16_t* list)
{
    static int16_t heirs[BUSHO_COUNT];
    static int16_t others[BUSHO_COUNT];
    const Daimyouke& d = g_Daimyouke[clan];
    const int16_t head = Head_Get(clan);
    List_S16_Fill(std::span<int16_t>(list, BUSHO_COUNT), -1, BUSHO_COUNT);
    List_S16_Fill(heirs, -1, BUSHO_COUNT);
    List_S16_Fill(others, -1, BUSHO_COUNT);
    int16_t n = 0;
    // The head comes first, and only when he is marching.
    if (head != -1 && g_Busho[head].marching == 1) list[n++] = head;
    int16_t nh = 0;
    for (int16_t b : d.yotsugi) {
        if (b == -1) break;
        // The head is charged once, in his own place; a man of the list who now serves another
        // clan or none marches at their charge, not this clan's.
        if (!Busho_IsValid(b) || b == head || !Busho_InPlay(g_Busho[b]) || g_Busho[b].marching != 1) continue;
        if (Clan_Index(g_Busho[b].clan) != clan) continue;
        // An heir listed twice is charged once.
        if (List_S16_Contains(std::span<const int16_t>(heirs, nh), b, nh)) continue;
        heirs[nh++] = b;
    }
    Busho_List_SortBySoldiers(heirs, 0);
    int16_t no = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (Clan_Index(g.clan) != clan || !Busho_InPlay(g) || g.marching != 1) continue;
        // Generals with a patron (yorioya set) are left out here; they are charged through their
        // patron's yoriki in Daimyouke_MarchCharge_Apply.
        if (b == head || g.yorioya != -1) continue;
        if (List_S16_Contains(d.yotsugi, b, 16)) continue;
        others[no++] = b;
    }
    Busho_List_SortBySoldiers(others, 0);
    for (int16_t b : heirs) {
        if (b == -1) break;
        list[n++] = b;
    }
    for (int16_t b : others) {
        // The list holds at most BUSHO_COUNT entries.
        if (b == -1 || n >= BUSHO_COUNT) break;
        list[n++] = b;
    }
    return n;
}

// One general's march charge: paid from the funds, or taken from his soldiers and loyalty.
void MarchCharge_One(Daimyouke& d, int16_t busho, int32_t k, uint8_t tosotsu)
{
    Busho& g = g_Busho[busho];
    // Generals with `special` set pay no march charge.
    if (g.special != -1) return;
    // Example: 900 soldiers with k = 100 under a level-2 clan cost 1000·3/3, which is 1000.
    const int64_t cost = static_cast<int64_t>(g.heishi + k) * (d.level + 1) / 3;
    const int64_t funds = Funds_Get(d);
    if (funds >= cost) {
        Funds_Charge(d, static_cast<uint64_t>(cost));
        return;
    }
    // When funds fall short, nothing is charged from them. Instead the soldiers shrink toward
    // funds/cost, softened by leadership, and loyalty falls. Example: 900 soldiers, funds 250,
    // cost 1000 and tosotsu 150 give kept 225 and loss 337, leaving 563.
    const int64_t f = funds == 0 ? 1 : funds;
    const int64_t kept = cost == 0 ? g.heishi : g.heishi * f / cost;
    const int64_t loss = (g.heishi - kept) * (300 - tosotsu) / 300;
    const int64_t left = g.heishi - loss;
    Heishi_Set(g, static_cast<uint16_t>(std::clamp<int64_t>(left, 0, 60000)));
    Sat_U8_Sub(g.chusei, 20);
    Sat_U8_Sub(g.chuseiTarget, 10);
}

}  // namespace

// ---- incomes and charges ---------------------------------------------------------------

uint32_t Daimyouke_HarvestIncome_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = Head_Get(clan);
    if (head == -1) return 0;
    int64_t total = 0;
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan || s.lord != head) continue;
        // Only castles of this clan held by its head count. Example: yield 10000, farmer share
        // 7000, shuukaku 80 and chian 100 give 3000·0.8·0.8·1, which is 1920.
        const double share = static_cast<double>(static_cast<int64_t>(s.kokudaka) - s.nouheiYield) *
                             s.shuukaku / 100.0 * 0.8 * (s.chian + 400) / 500.0;
        // A castle whose farmer share exceeds its yield adds nothing rather than subtracting.
        if (share > 0) total += static_cast<int64_t>(share);
    }
    return static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX));
}

uint32_t Daimyouke_TurnIncome_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = Head_Get(clan);
    if (head == -1) return 0;
    int64_t total = 0;
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan || s.lord != head) continue;
        const int64_t mine = s.kouzan > 0 ? s.kouzan : 0;
        // Each castle is truncated separately. Example: a town of 200 at chian 100 gives 200.
        total += (s.joukamachi + mine) * (s.chian + 400) / 500;
    }
    return static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX));
}

uint32_t Daimyouke_HouseholdCharge_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const uint64_t harvest = Daimyouke_HarvestIncome_Get(clan);
    const uint64_t level = g_Daimyouke[clan].level;
    // Example: a harvest of 1920 at level 2 gives 1920·12/100 + 96, which is 326.
    return static_cast<uint32_t>(
        std::min<uint64_t>(harvest * 4 * (level + 1) / 100 + harvest / 20, UINT32_MAX));
}

uint32_t Daimyouke_HeadSoldiersCharge_Apply(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = Head_Get(clan);
    if (head == -1) return 0;
    Busho& g = g_Busho[head];
    // The cost is 10 per soldier of the head, and the full cost is always returned for Income_Run
    // to charge. When funds fall short, soldiers and quality shrink by funds/cost but never below
    // half. Example: 500 soldiers cost 5000; funds of 1000 leave 250.
    const uint64_t cost = static_cast<uint64_t>(g.heishi) * 10;
    const uint64_t funds = static_cast<uint64_t>(Funds_Get(g_Daimyouke[clan]));
    if (funds < cost) {
        const uint64_t f = funds == 0 ? 1 : funds;
        const uint64_t soldiers = std::max<uint64_t>(Scale(g.heishi, f, cost), g.heishi / 2);
        const uint64_t quality = std::max<uint64_t>(Scale(g.troopQuality, f, cost), g.troopQuality / 2);
        Heishi_Set(g, static_cast<uint16_t>(soldiers));
        g.troopQuality = static_cast<uint8_t>(quality);
    }
    return static_cast<uint32_t>(cost);
}

namespace {
int Stipend_Charged(uint8_t clan, int16_t b)
{
    const Busho& g = g_Busho[b];
    // Stipends are charged for in-play samurai of the clan who are not special and not outsiders.
    return Clan_Index(g.clan) == clan && Busho_InPlay(g) && g.special == -1 && g.post == POST_SAMURAI &&
           !Busho_Outsider_Test(b);
}
}  // namespace

uint32_t Daimyouke_StipendCharge_Apply(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    int64_t total = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (Stipend_Charged(clan, b) && g_Busho[b].stipend > 0) total += g_Busho[b].stipend;
    }
    // The charge is 40% of the stipends. Example: stipends of 10000 cost 4000. Funds below 3200
    // scale each charged general's quality, soldier maximum and loyalty by funds/cost, but only
    // for stipends above 1000.
    const uint64_t cost = static_cast<uint64_t>(total) * 4 / 10;
    const uint64_t funds = static_cast<uint64_t>(Funds_Get(g_Daimyouke[clan]));
    if (funds < cost && funds < cost * 8 / 10) {
        const uint64_t f = funds == 0 ? 1 : funds;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            if (!Stipend_Charged(clan, b)) continue;
            Busho& g = g_Busho[b];
            if (g.stipend <= 1000) continue;
            g.troopQuality = static_cast<uint8_t>(Scale(g.troopQuality, f, cost));
            HeishiMax_Set(g, static_cast<uint16_t>(Scale(g.heishiMax, f, cost)));
            g.chusei = static_cast<uint8_t>(Scale(g.chusei, f, cost));
            g.upkeepFlag = 1;
        }
    }
    return static_cast<uint32_t>(std::min<uint64_t>(cost, UINT32_MAX));
}

uint32_t Daimyouke_CastleCharge_Apply(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = Head_Get(clan);
    if (head == -1) return 0;
    uint64_t cost = 0;
    for (const Siro& s : g_Siro) {
        // The cost is 10 per level plus 5 per defense, over the castles of this clan held by the
        // head.
        if (Clan_Index(s.ownerClan) == clan && s.lord == head) cost += s.level * 10u + s.defense * 5u;
    }
    const uint64_t funds = static_cast<uint64_t>(Funds_Get(g_Daimyouke[clan]));
    // When funds cover the cost, the full cost is returned for Income_Run to charge, and no castle
    // changes.
    if (funds >= cost) return static_cast<uint32_t>(cost);
    const double f = static_cast<double>(funds == 0 ? 1 : funds);
    for (Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan || s.lord != head) continue;
        // Each castle loses half its level scaled by the shortfall, truncated and at most 99.
        // Example: level 6 with funds 250 of 1000 loses 2. Returning the funds lets Income_Run
        // take all of them.
        int64_t n = static_cast<int64_t>(s.level * (1.0 - f / static_cast<double>(cost)) / 2.0);
        if (n > 99) n = 99;
        // A castle that loses nothing keeps its level (the floor would raise a level 0).
        if (n > 0) Sat_U8_SubFloor(s.level, n, 1);
    }
    return static_cast<uint32_t>(funds);
}

void Daimyouke_MarchCharge_Apply(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    static int16_t list[BUSHO_COUNT];
    const int16_t n = MarchList_Build(clan, list);
    if (n == 0) return;
    Daimyouke& d = g_Daimyouke[clan];
    for (int16_t i = 0; i < n; ++i) {
        const int16_t b = list[i];
        // Samurai add 50 to the soldiers charged, other posts 100.
        const int32_t k = g_Busho[b].post == POST_SAMURAI ? 50 : 100;
        MarchCharge_One(d, b, k, Busho_Ability_Get(b, AbilityKind::Tosotsu));
    }
    // After the listed generals, each listed patron's yoriki pay with k = 50 under the patron's
    // leadership. Yoriki of patrons not on the list are not charged. Charges run in list order, so
    // funds run out at the later entries first.
    for (int16_t i = 0; i < n; ++i) {
        const int16_t patron = list[i];
        const uint8_t tosotsu = Busho_Ability_Get(patron, AbilityKind::Tosotsu);
        for (int16_t r : g_Busho[patron].yoriki) {
            if (r == -1) break;
            if (!Busho_IsValid(r)) continue;
            MarchCharge_One(d, r, 50, tosotsu);
        }
    }
}

// ---- status --------------------------------------------------------------------------------

uint8_t Daimyouke_Level_Compute(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    // K is the clan's total yield in units of 10000.
    const int64_t K = Siro_Kokudaka_Sum(SIROSCOPE_CLAN, clan) / 10000;
    const int strongest = Daimyouke_Strongest_Get() == clan;
    const int rules = Daimyouke_KuniRuler_Test(clan);
    const uint8_t count = Daimyouke_SiroCount_Class(clan);
    const uint8_t L = d.level;
    // The tests run from the highest level down, and the first match wins. Because L is the stored
    // level, a clan at 4 or more never falls below DLEVEL_SENGOKU, while the top two levels must
    // be met again each time.
    if (K >= 1000 && strongest && Clan_Index(g_Kuni[30].shihai) == clan) return DLEVEL_TENKABITO;
    if (K >= 500 && strongest) return DLEVEL_HASHA;
    if (K >= 100 || L >= 4) return DLEVEL_SENGOKU;
    if ((K >= 50 && rules) || L >= 3) return DLEVEL_SHUGO;
    if (K >= 30 || rules || L >= 2) return DLEVEL_SHUGODAI;
    if (K >= 10 || count == 2 || L >= 1) return DLEVEL_KOKUJIN;
    return DLEVEL_JITOU;
}

void Daimyouke_Level_Step(uint8_t clan, int direction)
{
    if (clan >= CLAN_COUNT || direction == 0) return;
    Daimyouke& d = g_Daimyouke[clan];
    const int up = direction > 0;
    if (up) {
        // Rises and falls also move repBonus, within 0..20.
        Sat_U8_AddCap(d.repBonus, 1, 20);
    } else {
        Sat_U8_Sub(d.repBonus, 1);
    }
    for (int i = 0; i < CLAN_COUNT; ++i) {
        if (i == clan || !Clan_InPlay(i)) continue;
        // Both directions of each relation move together.
        for (GaikouEntry* e : {&d.gaikou[i], &g_Daimyouke[i].gaikou[clan]}) {
            if (up) {
                Sat_U8_AddCap(e->kankei, 2, 250);
                Sat_U8_AddCap(e->shinkou, 1, 250);
            } else {
                Sat_U8_Sub(e->kankei, 2);
                Sat_U8_Sub(e->shinkou, 1);
            }
        }
    }
    for (BushoGroup& grp : g_BushoGroup) {
        const uint8_t k = BushoGroup_ClanRelation_Find(grp.kankei, clan);
        if (k >= 8) continue;
        if (up) {
            Sat_U8_AddCap(grp.kankei[k].kankei, 2, 250);
        } else {
            Sat_U8_Sub(grp.kankei[k].kankei, 2);
        }
    }
    // On a rise, in-play samurai of the clan who are not outsiders gain level·1000 stipend at the
    // level before the rise, capped at 1,000,000. Example: a rise from 2 gives +2000.
    if (up) {
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            Busho& g = g_Busho[b];
            if (Clan_Index(g.clan) != clan || !Busho_InPlay(g) || g.post != POST_SAMURAI) continue;
            if (Busho_Outsider_Test(b)) continue;
            int32_t stipend = g.stipend;
            Sat_S32_AddCap(stipend, d.level * 1000, 1000000);
            g.stipend = stipend;
            Sat_U8_AddCap(g.chuseiTarget, 10, 250);
        }
        // The level stays within 0..255.
        if (d.level < 255) ++d.level;
    } else if (d.level > 0) {
        --d.level;
    }
}

// ---- aid -----------------------------------------------------------------------------------

uint32_t Aid_Amount_Round(uint32_t value)
{
    // Requests below 10 become 10. Larger amounts pass a step of 1 below 100, 10 below 1000, and
    // 100 from 1000 up to Value_Multiple10_RoundUp.
    if (value < 10) return 10;
    if (value < 100) return Value_Multiple10_RoundUp(value, 1);
    if (value < 1000) return Value_Multiple10_RoundUp(value, 10);
    return Value_Multiple10_RoundUp(value, 100);
}

int Busho_AidEntry_Build(int16_t busho, AidEntry* entry)
{
    if (!Busho_IsValid(busho) || entry == nullptr) return 0;
    static int16_t castles[SIRO_COUNT];
    List_S16_Fill(castles, -1, SIRO_COUNT);
    const uint16_t n = Busho_JoushuSiroList_Get(busho, castles);
    // A general who is lord of no castle asks for no aid.
    if (n == 0) return 0;
    int64_t Y = 0;
    int64_t H = 0;
    int64_t r = 0;
    // With one castle, the rate is taken as it stands. With several, H is summed castle by castle
    // and r is the yield-weighted mean rate.
    if (n == 1 && Siro_IsValid(castles[0])) {
        Y = g_Siro[castles[0]].kokudaka;
        r = g_Siro[castles[0]].shuukaku;
        H = Y * r / 100;
    } else {
        for (int16_t c : castles) {
            if (c == -1) break;
            if (!Siro_IsValid(c)) continue;
            Y += g_Siro[c].kokudaka;
            H += static_cast<int64_t>(g_Siro[c].kokudaka) * g_Siro[c].shuukaku / 100;
        }
        if (Y > 0) r = H * 100 / Y;
    }
    // A lord whose castles yield nothing has no harvest to lose: he asks for nothing.
    if (Y <= 0 || r > 80) return 0;
    const Busho& g = g_Busho[busho];
    // The aid asked is 40% of the harvest lost. Example: yield 10000 at rate 60 gives H = 6000 and
    // a request of 1600.
    const int64_t want = std::max<int64_t>((Y - H) * 4 / 10, 0);
    entry->busho = busho;
    entry->aid = Aid_Amount_Round(static_cast<uint32_t>(std::min<int64_t>(want, 100000000)));
    // On refusal the soldier maximum shrinks to the harvest share but never below half. Example: a
    // maximum of 1000 at 60% becomes 600. Quality scales the same way with no floor.
    const int64_t kept = std::clamp<int64_t>(static_cast<int64_t>(g.heishiMax) * H / Y, 0, 60000);
    entry->refusedMax = static_cast<uint16_t>(std::max<int64_t>(kept, g.heishiMax / 2));
    entry->refusedQuality = static_cast<uint8_t>(std::clamp<int64_t>(static_cast<int64_t>(g.troopQuality) * H / Y, 0, 255));
    return 1;
}

void Busho_AidAnswer_Apply(uint8_t clan, const AidEntry& entry, uint8_t yes)
{
    // An invalid general makes no draw, so the generator advances only for real answers.
    if (!Busho_IsValid(entry.busho)) return;
    Busho& g = g_Busho[entry.busho];
    // Giving charges the funds (floored at 0) and raises loyalty by up to 19 and its target by up
    // to 9. Refusing lowers them by up to 49 and 19, and applies the entry's soldier maximum and
    // quality. Each answer draws twice.
    if (yes == 1) {
        g.upkeepFlag = 0;
        if (clan < CLAN_COUNT) Funds_Charge(g_Daimyouke[clan], entry.aid);
        Sat_U8_AddCap(g.chusei, Rand_Mod(100) / 5, 255);
        Sat_U8_AddCap(g.chuseiTarget, Rand_Mod(100) / 10, 255);
    } else {
        g.upkeepFlag = 1;
        Sat_U8_Sub(g.chusei, Rand_Mod(100) / 2);
        Sat_U8_Sub(g.chuseiTarget, Rand_Mod(100) / 5);
        HeishiMax_Set(g, entry.refusedMax);
        g.troopQuality = entry.refusedQuality;
    }
}

// ---- destruction ---------------------------------------------------------------------------

void Daimyouke_Destroyed_Clear(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    for (Siro& s : g_Siro) {
        // The clan's castles are left with no owner clan, group, lord or lord class.
        if (Clan_Index(s.ownerClan) != clan) continue;
        s.ownerClan = static_cast<int8_t>(CLAN_NONE);
        s.ownerGroup = -1;
        s.lord = -1;
        s.lordClass = static_cast<int8_t>(LORDCLASS_NONE);
    }
    for (Busho& g : g_Busho) {
        // The clan's in-play generals lose their castles and march, and are marked unplaced.
        if (Clan_Index(g.clan) != clan || !Busho_InPlay(g)) continue;
        g.homeCastle = -1;
        g.stationCastle = -1;
        g.marchTarget = -1;
        g.marching = 0;
        g.married = 0;
        g.unplaced = 1;
    }
    for (int16_t grp = 0; grp < GROUP_COUNT; ++grp) {
        BushoGroup& gr = g_BushoGroup[grp];
        if (Clan_Index(gr.masterClan) != clan) continue;
        // Groups serving the fallen clan become ronin. Their slot for that clan is set to none;
        // Ensure may create the slot first.
        const uint8_t k = BushoGroup_ClanRelation_Ensure(grp, clan);
        if (k < 8) gr.kankei[k].state = GROUPSTATE_NONE;
        gr.masterClan = static_cast<int8_t>(CLAN_NONE);
        gr.homeCastle = -1;
        gr.kind = GROUPKIND_RONIN;
    }
    for (int i = 0; i < CLAN_COUNT; ++i) {
        // Every relation field between the fallen clan and each clan still in play is reset, in
        // both directions.
        if (i == clan || !Clan_InPlay(i)) continue;
        for (GaikouEntry* e : {&g_Daimyouke[clan].gaikou[i], &g_Daimyouke[i].gaikou[clan]}) {
            e->kind = 0;
            e->turns = 0;
            e->kankei = 0;
            e->shinkou = 0;
            e->onnen = 0;
            e->kanjou = 0;
            e->konin = 0;
            e->upkeepMark = 0;
        }
    }
}

// ---- messages ------------------------------------------------------------------------------

int Koushin_Message_Show(uint8_t kind, int16_t row, uint8_t restart)
{
    static char text[256];
    // Every message except the status message names a general or clan, so it needs a row.
    if (kind != UPKEEP_MSG_STATUS && row == -1) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    char name[ENTITY_NAME_BUFFER];
    text[0] = '\0';
    switch (kind) {
    case UPKEEP_MSG_AID_GIVEN:
        Entity_Name_Copy(NAMEKIND_BUSHO, row, name);
        Text_Format(text, sizeof text, "%sの軍勢は、今年援助を与えました$%sも活躍してくれる事でしょう", name, name);
        break;
    case UPKEEP_MSG_AID_REFUSED:
        Entity_Name_Copy(NAMEKIND_BUSHO, row, name);
        Text_Format(text, sizeof text, "%sの軍勢は、今年援助を与えませんでした$%sは戦力にならぬかもしれません",
                    name, name);
        break;
    case UPKEEP_MSG_DESTROYED:
        Entity_Name_Copy(NAMEKIND_CLAN, row, name);
        Text_Format(text, sizeof text, "%s家が滅亡しました", name);
        break;
    case UPKEEP_MSG_ACCOUNT: {
        const Account& a = s_Account;
        const uint64_t spent = uint64_t{a.household} + a.soldiers + a.stipends + a.castles + a.march;
        Text_Format(text, sizeof text, "今期の収入は%u貫、支出は%llu貫でした$家中%u　当主の兵%u　俸禄%u　城%u　出陣%u",
                    a.income, static_cast<unsigned long long>(spent), a.household, a.soldiers, a.stipends,
                    a.castles, a.march);
        break;
    }
    case UPKEEP_MSG_STATUS: {
        const uint8_t player = g_AppState.playerClan;
        // A player clan out of range asks for the name of -1.
        Entity_Name_Copy(NAMEKIND_CLAN, player < CLAN_COUNT ? player : -1, name);
        const uint8_t level = player < CLAN_COUNT ? g_Daimyouke[player].level : 0;
        // Levels above 6 show the name of level 6.
        Text_Format(text, sizeof text, "%s家は、%sになりました", name, kLevelNames[level < 7 ? level : 6]);
        break;
    }
    default:
        break;
    }
    // The text is redrawn every call. The result is nonzero once the wait is over: 2000 when
    // messageWait is 1, otherwise 0.
    StatusLine_Text_Draw(text);
    return Wait_Elapsed(static_cast<int8_t>(restart), g_AppState.messageWait == 1 ? 2000 : 0);
}

// ---- the machine ---------------------------------------------------------------------------

int Koushin_ClanUpkeep_Step()
{
    // A new sub-step starts with subStep cleared and the province highlight list emptied.
    if (s_Finished) {
        g_AppState.subStep = 0;
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    switch (s_SubStep) {
    // Sub-steps 0, 4 and 6 finish in one call. The others repeat until their function returns
    // nonzero.
    case 0: Counters_Run(); s_Finished = 1; break;
    case 1: s_Finished = static_cast<uint8_t>(Status_Run() != 0); break;
    case 2: s_Finished = static_cast<uint8_t>(Income_Step() != 0); break;
    case 3: s_Finished = static_cast<uint8_t>(Aid_Run() != 0); break;
    case 4: DisplayedYield_Run(); s_Finished = 1; break;
    case 5: s_Finished = static_cast<uint8_t>(Destruction_Run() != 0); break;
    default: NextTurn_Run(); s_Finished = 1; break;
    }
    if (!s_Finished) return 0;
    // After sub-step 6, the machine returns 1 once and wraps back to 0 for the next turn.
    if (s_SubStep >= 6) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

void ClanUpkeep_Machine_Reset()
{
    // Puts the machine back at sub-step 0, as if the previous sub-step had just finished, with
    // both message cursors at their start.
    s_SubStep = 0;
    s_Finished = 1;
    s_MessageRestart = 1;
    s_AidCursor = 0;
    s_DestroyedCursor = 0;
}

uint8_t ClanUpkeep_SubStep_Get()
{
    return s_SubStep;
}
