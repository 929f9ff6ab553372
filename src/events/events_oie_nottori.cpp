// A vassal group seizes its clan (御家乗っ取り): it becomes a clan of its own that takes most of
// the old clan's lands and vassals, and the two are bound as 主筋 and 盟主. Also the founding
// of clans from groups: the record filled from a group, and the gentry promoted at a
// scenario's start.
#include <vector>

#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

bool InList(const int16_t* list, int n, int16_t value)
{
    if (value == -1) return false;
    for (int i = 0; i < n; ++i) {
        if (list[i] == value) return true;
    }
    return false;
}

// A 譜代 house of the old clan that leaves it with the seizure: the seizing house itself, and
// every other one in play but a house of the old clan's head alone, which stays his
// (Daimyouke_Nottori_Apply).
bool House_Passes_Test(int16_t g, uint8_t oldClan, int16_t group)
{
    if (!Group_IsValid(g)) return false;
    if (g == group) return true;
    const BushoGroup& gr = g_BushoGroup[g];
    return gr.gone != 1 && gr.kind == GROUPKIND_FUDAI && Clan_Index(gr.masterClan) == oldClan &&
           BushoGroup_ClanHead_Get(g) == -1;
}

void Entry_Tie(GaikouEntry& e, uint8_t kind)
{
    e.kind = kind;
    e.kankei = 30;
    e.shinkou = 30;
    e.onnen = 10;
}

}  // namespace

// ---- house takeover ---------------------------------------------------------------------

int16_t Daimyouke_NottoriGroup_Choose(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    const int64_t a = Busho_AbilityTotal_Get(Daimyouke_BestKin_Get(clan));
    int16_t best = -1;
    int32_t bestValue = 0;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        // A dissolved group has nobody left to seize anything.
        if (gr.gone == 1 || gr.kind != GROUPKIND_FUDAI || Clan_Index(gr.masterClan) != clan) continue;
        const int64_t b = Busho_AbilityTotal_Get(gr.head);
        const int64_t r = Random_Next() % 101;
        if (!(3 * a < b * (r + 50) / 100)) continue;
        const int32_t value = Siro_Value_Sum(SIROSCOPE_GROUP, g);
        if (best == -1 || value > bestValue) {
            best = g;
            bestValue = value;
        }
    }
    if (best == -1) return -1;
    const uint32_t vc = static_cast<uint32_t>(Siro_Value_Sum(SIROSCOPE_HONJOU_AREA, clan));
    const int64_t vg = Siro_Value_Sum(SIROSCOPE_GROUP, best);
    const int64_t r2 = Random_Next() % 101;
    if (vc >= static_cast<uint32_t>(vg * (r2 + 50) / 100 * 10)) return -1;
    const int r3 = Random_Next() % 201;
    return r3 < 120 - g_BushoGroup[best].chusei ? best : -1;
}

void Siro_Nottori_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group)
{
    if (newClan >= CLAN_COUNT || oldClan >= CLAN_COUNT || !Group_IsValid(group)) return;
    const Daimyouke& old = g_Daimyouke[oldClan];
    const int16_t h = g_BushoGroup[group].head;
    static int16_t castles[SIRO_COUNT];
    Daimyouke_SiroList_Get(oldClan, castles);
    for (int16_t c : castles) {
        if (c == -1) break;
        Siro& s = g_Siro[c];
        const uint8_t v = s.support;
        s.support = static_cast<uint8_t>(0.8 * v);
        // The old clan keeps what its heirs lord for it, but not a castle of a house that leaves
        // with the seizure: that goes with the house.
        const bool heirLord = s.lord != -1 && s.lord != old.toushu && InList(old.yotsugi, 16, s.lord) &&
                              !House_Passes_Test(s.ownerGroup, oldClan, group);
        if (c == old.honjou || heirLord) continue;
        s.ownerClan = static_cast<int8_t>(newClan);
        if (s.lord == old.toushu) {
            if (v > s.formerTurns) {
                s.formerTurns = s.support;
                s.formerClan = static_cast<int8_t>(oldClan);
                s.formerGroup = -1;
            }
            s.lord = h;
            s.ownerGroup = -1;
        }
        if (s.ownerGroup == group) {
            s.lord = h;
            s.lordClass = LORDCLASS_TOUSHU;
            s.ownerGroup = -1;
        }
    }
}

void Daimyouke_NottoriRelations_Set(uint8_t newClan, uint8_t oldClan, int16_t group)
{
    if (newClan >= CLAN_COUNT || oldClan >= CLAN_COUNT || newClan == oldClan || !Group_IsValid(group)) return;
    Daimyouke_FromGroup_Init(group, newClan);
    Daimyouke& f = g_Daimyouke[newClan];
    Daimyouke& c = g_Daimyouke[oldClan];
    Entry_Tie(f.gaikou[oldClan], KANKEI_SHUSUJI);
    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == oldClan || k == newClan) continue;
        f.gaikou[k].kankei = c.gaikou[k].kankei;
        g_Daimyouke[k].gaikou[newClan].kankei = c.gaikou[k].kankei;
    }
    g_BushoGroup[group].gone = 1;
    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == oldClan || g_Daimyouke[k].gone == 1) continue;
        GaikouEntry& ck = c.gaikou[k];
        GaikouEntry& kc = g_Daimyouke[k].gaikou[oldClan];
        const uint8_t half = static_cast<uint8_t>(ck.turns * 0.5 + 0.9);
        ck.turns = half;
        kc.turns = half;
        if (k == newClan) {
            Entry_Tie(ck, KANKEI_MEISHU);
            continue;
        }
        const uint8_t cooled = static_cast<uint8_t>(0.7 * ck.kankei);
        ck.kind = KANKEI_NASHI;
        kc.kind = KANKEI_NASHI;
        Sat_U8_SubFloor(ck.shinkou, 5, 0);
        Sat_U8_SubFloor(kc.shinkou, 5, 0);
        ck.kankei = cooled;
        kc.kankei = cooled;
    }
}

void BushoGroup_NottoriFudai_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group)
{
    if (newClan >= CLAN_COUNT || oldClan >= CLAN_COUNT) return;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (g == group || !House_Passes_Test(g, oldClan, group)) continue;
        gr.chusei = static_cast<uint8_t>(0.7 * gr.chusei);
        Sat_U8_SubFloor(gr.chuseiTarget, 5, 0);
        gr.masterClan = static_cast<int8_t>(newClan);
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            Busho& m = g_Busho[b];
            if (m.group != g || !Busho_Active_Test(b)) continue;
            // An heir of the old clan goes with his house: what he lords for the old clan stays
            // with it, and in the new clan he is no heir but a man of his house, his castles
            // lorded in that rank.
            const bool heir = InList(g_Daimyouke[oldClan].yotsugi, 16, b);
            if (heir) Busho_ClanPosts_Leave(b, g);
            Busho_Governorships_Release(b);
            m.clan = static_cast<int8_t>(newClan);
            if (heir) {
                m.post = Busho_Post_Get(0, b);
                for (Siro& s : g_Siro)
                    if (s.lord == b) s.lordClass = static_cast<int8_t>(Busho_LordClass_Get(b, 0));
            }
            Busho_Yoriki_Prune(b);
        }
    }
}

void Busho_NottoriMembers_Transfer(uint8_t newClan, uint8_t oldClan, int16_t group)
{
    if (newClan >= CLAN_COUNT || oldClan >= CLAN_COUNT || !Group_IsValid(group)) return;
    const BushoGroup& gr = g_BushoGroup[group];
    const int16_t seat = g_Daimyouke[newClan].honjou;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (m.group != group || !Busho_Active_Test(b)) continue;
        // What he held for the old clan outside the group goes back to its head first, and he
        // gives up the provinces he governs: a castle that passed to the new clan goes on to
        // its head below, with the other castles of the old clan's lords.
        Busho_ClanCastles_Release(b, -1);
        m.clan = static_cast<int8_t>(newClan);
        m.group = -1;
        m.married = 0;
        m.originClan = static_cast<int8_t>(newClan);
        m.originGroup = -1;
        if (b == gr.head) {
            m.post = POST_TOUSHU;
            m.homeCastle = seat;
            m.stationCastle = -1;
        } else {
            m.post = InList(gr.heirs, 8, b) ? POST_YOTSUGI : POST_SAMURAI;
            m.homeCastle = -1;
            m.stationCastle = seat;
        }
        Busho_Yoriki_Prune(b);
    }
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (Clan_Index(m.clan) != oldClan || m.post != POST_SAMURAI || !Busho_Active_Test(b)) continue;
        m.chusei = static_cast<uint8_t>(0.7 * m.chusei);
        Sat_U8_SubFloor(m.chuseiTarget, 5, 0);
        m.stationCastle = Busho_HouseCastle_Get(b);
    }
    // Every castle that passed to the new clan under a lord of the old clan (his home castle or
    // any other he lords) takes the new clan's head as its lord. The old clan's lords and
    // governors whose home castle passed, and any of its men still placed there, return to the
    // old clan's main castle.
    const int16_t newHead = g_Daimyouke[newClan].toushu;
    const int16_t oldSeat = g_Daimyouke[oldClan].honjou;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (Clan_Index(m.clan) != oldClan || !Busho_Active_Test(b)) continue;
        for (Siro& s : g_Siro) {
            if (s.lord != b || Clan_Index(s.ownerClan) != newClan) continue;
            s.lord = newHead;
            s.lordClass = LORDCLASS_TOUSHU;
        }
        const int16_t at = m.homeCastle != -1 ? m.homeCastle : m.stationCastle;
        if (!Siro_IsValid(at) || Clan_Index(g_Siro[at].ownerClan) == oldClan) continue;
        Siro& s = g_Siro[at];
        if (s.lord == b) {
            s.lord = newHead;
            s.lordClass = LORDCLASS_TOUSHU;
        }
        if (m.post == POST_KAROU || m.post == POST_SHUKUSHOU) m.post = POST_SAMURAI;
        if (m.post != POST_YOTSUGI) Busho_Governorships_Release(b);
        m.homeCastle = -1;
        m.stationCastle = oldSeat;
    }
    // A castle of the new clan that no man of it in play lords (the old clan's head died this
    // turn, and what his clan's succession had not yet passed on was given back to him, or, the
    // dead man being of another clan now, to nobody) takes the new clan's head as its lord too,
    // held by him. It kept the dead man as its lord.
    for (Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != newClan) continue;
        if (Busho_IsValid(s.lord) && Busho_InPlay(g_Busho[s.lord]) && Clan_Index(g_Busho[s.lord].clan) == newClan)
            continue;
        s.lord = newHead;
        s.lordClass = LORDCLASS_TOUSHU;
        if (!Busho_IsValid(newHead) || g_Busho[newHead].group != s.ownerGroup) s.ownerGroup = -1;
    }
}

void Busho_NottoriYoriki_Release(int16_t head)
{
    if (!Busho_IsValid(head)) return;
    Busho& h = g_Busho[head];
    for (int i = 0; i < 10 && h.yoriki[i] != -1;) {
        const int16_t r = h.yoriki[i];
        if (Busho_IsValid(r) && Group_IsValid(g_Busho[r].group) && g_BushoGroup[g_Busho[r].group].kind == GROUPKIND_FUDAI) {
            Busho_Yoriki_Remove(head, r);
            g_Busho[r].stationCastle = Busho_HouseCastle_Get(r);
        } else {
            ++i;
        }
    }
}

void Daimyouke_Nottori_Apply(uint8_t oldClan, uint8_t newClan, int16_t group)
{
    if (newClan >= CLAN_COUNT || oldClan >= CLAN_COUNT || newClan == oldClan || !Group_IsValid(group)) return;
    // The old clan keeps its head: a 譜代 house he stands in, the one seizing the clan or another
    // that passes to the new clan, goes without him, before any castle changes hands. A house of
    // him alone has nobody to go and stays his.
    const int16_t oldHead = g_Daimyouke[oldClan].toushu;
    const int16_t headsHouse = Busho_IsValid(oldHead) ? g_Busho[oldHead].group : int16_t{-1};
    const bool headsOwn = Group_IsValid(headsHouse) && g_BushoGroup[headsHouse].kind == GROUPKIND_FUDAI;
    const bool alone = headsOwn && BushoGroup_ClanHeadAlone_Test(headsHouse) == 1;
    if (headsOwn && !alone) BushoGroup_ClanHead_PassOver(headsHouse);
    static int16_t tozama[GROUP_COUNT];
    Daimyouke_TozamaList_Get(oldClan, tozama);
    for (int16_t g : tozama) {
        if (g == -1) break;
        // Its members are the clan's generals until now: their marches end with the clan's
        // (below), before they leave it, or they would march on as clanless men.
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            Busho& m = g_Busho[b];
            if (m.group != g || Clan_Index(m.clan) != oldClan || !Busho_Active_Test(b) || m.marching == 0) continue;
            m.marching = 0;
            m.marchTarget = -1;
        }
        BushoGroup_Gouzoku_Make(g);
    }
    Roster_FollowSiroOwner();
    Daimyouke_MarchCancel_All(oldClan);
    Siro_Nottori_Transfer(newClan, oldClan, group);
    Daimyouke_NottoriRelations_Set(newClan, oldClan, group);
    BushoGroup_NottoriFudai_Transfer(newClan, oldClan, group);
    Busho_NottoriMembers_Transfer(newClan, oldClan, group);
    BushoGroup_Origin_Transfer(newClan, group);
    if (g_AppState.playerClan == oldClan) g_AppState.playerClan = newClan;
    Busho_NottoriYoriki_Release(g_Daimyouke[oldClan].toushu);
    // The castles he lorded for his house alone passed to the new clan with the others he
    // lorded; left without castles, the house is his officer band, as the clan head's own house
    // is whenever it has lost them all.
    if (alone && BushoGroup_FirstSiro_Get(headsHouse) == -1) {
        g_BushoGroup[headsHouse].kind = GROUPKIND_SAMURAI;
        g_BushoGroup[headsHouse].homeCastle = -1;
    }
}

void Daimyouke_NottoriCases_Find(OieTakeover* list)
{
    for (int i = 0; i < CLAN_COUNT; ++i) list[i] = OieTakeover{CLAN_NONE, CLAN_NONE};
    int n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (Oie_Clan_Skipped(c)) continue;
        const uint8_t f = Daimyouke_FreeSlot_Find();
        if (f == CLAN_NONE) return;
        if (Daimyouke_KankeiPartner_Find(static_cast<uint8_t>(c), KANKEI_SHUSUJI) != CLAN_NONE) continue;
        const int16_t g = Daimyouke_NottoriGroup_Choose(static_cast<uint8_t>(c));
        if (g == -1) continue;
        Daimyouke_Nottori_Apply(static_cast<uint8_t>(c), f, g);
        if (n < CLAN_COUNT) list[n++] = OieTakeover{f, static_cast<uint8_t>(c)};
    }
}

// ---- clans founded from groups ---------------------------------------------------------

void Daimyouke_Tsuuji_Set(uint8_t clan, int16_t head)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(head)) return;
    const Busho& h = g_Busho[head];
    if (h.nameStyle == 1) return;
    Daimyouke& d = g_Daimyouke[clan];
    d.tsuuji[0].chara[0] = h.givenName[0];
    d.tsuuji[0].chara[1] = h.givenName[1];
    if (h.givenName[2] != '\0' || h.givenName[3] != '\0') {
        d.tsuuji[1].chara[0] = h.givenName[2];
        d.tsuuji[1].chara[1] = h.givenName[3];
    }
}

void Daimyouke_FromGroup_Init(int16_t group, uint8_t clan)
{
    if (!Daimyouke_NewClan_Init(clan, group)) return;
    Daimyouke& d = g_Daimyouke[clan];
    d.gone = 0;
    d.kunigaeWait = 0;
    Daimyouke_Tsuuji_Set(clan, g_BushoGroup[group].head);
}

void BushoGroup_Clan_Promote(int16_t group, uint8_t clan)
{
    if (!Group_IsValid(group) || clan >= CLAN_COUNT) return;
    Daimyouke_FromGroup_Init(group, clan);
    BushoGroup& gr = g_BushoGroup[group];
    Daimyouke& d = g_Daimyouke[clan];
    gr.gone = 1;
    for (Siro& s : g_Siro) {
        if (s.ownerGroup != group) continue;
        s.ownerClan = static_cast<int8_t>(clan);
        s.ownerGroup = -1;
        if (s.lord == d.toushu) s.lordClass = LORDCLASS_TOUSHU;
        else if (InList(d.yotsugi, 16, s.lord)) s.lordClass = LORDCLASS_YOTSUGI;
        else s.lordClass = LORDCLASS_SHUKUSHOU;
    }
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (m.group != group) continue;
        m.clan = static_cast<int8_t>(clan);
        m.group = -1;
        if (b == d.toushu) {
            m.post = POST_TOUSHU;
        } else if (InList(d.yotsugi, 16, b)) {
            m.post = POST_YOTSUGI;
            Busho_Yoriki_Dissolve(b);
        } else {
            m.post = Busho_JoushuCount_Class(b, 0) >= 1 ? POST_SHUKUSHOU : POST_SAMURAI;
        }
    }
    d.kokudaka = gr.kokudaka;
    static int16_t castles[SIRO_COUNT];
    static int16_t stationed[BUSHO_COUNT];
    Daimyouke_SiroList_Get(clan, castles);
    for (int16_t c : castles) {
        if (c == -1) break;
        Siro_StationBushoList_Get(c, stationed);
        for (int16_t b : stationed) {
            if (b == -1) break;
            if (Clan_Index(g_Busho[b].clan) == clan) continue;
            if (Group_IsValid(g_Busho[b].group)) BushoGroup_Clan_Follow(g_Busho[b].group, 1, clan, 0);
            else Busho_Clan_Follow(b, 1, clan, 0);
        }
    }
    // A general stays at a castle the head or an heir holds only when it is the main castle:
    // the others of the new clan stationed there move to the main castle.
    for (Busho& m : g_Busho) {
        if (Clan_Index(m.clan) != clan || !Siro_IsValid(m.stationCastle) || m.stationCastle == d.honjou) continue;
        const int8_t lordClass = g_Siro[m.stationCastle].lordClass;
        if (lordClass == LORDCLASS_TOUSHU || (lordClass == LORDCLASS_YOTSUGI && m.special == -1)) m.stationCastle = d.honjou;
    }
}

void Busho_OriginGroup_Restore(uint8_t clan, int16_t group)
{
    for (Busho& b : g_Busho) {
        if (Clan_Index(b.originClan) != clan || clan >= CLAN_COUNT) continue;
        b.originGroup = group;
        b.originClan = -1;
    }
}

void Gouzoku_RandomClans_Create()
{
    std::vector<int16_t> gentry;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        if (g_BushoGroup[g].gone != 1 && g_BushoGroup[g].kind == GROUPKIND_GOUZOKU) gentry.push_back(g);
    }
    // With fewer than five gentry groups in play, those there are are promoted.
    const size_t wanted = gentry.size() < 5 ? gentry.size() : 5;
    std::vector<int16_t> chosen;
    while (chosen.size() < wanted) {
        const int16_t g = gentry[static_cast<size_t>(Random_Next()) % gentry.size()];
        bool seen = false;
        for (int16_t c : chosen) seen = seen || c == g;
        if (!seen) chosen.push_back(g);
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        const uint8_t clan = static_cast<uint8_t>(94 + i);
        BushoGroup_Clan_Promote(chosen[i], clan);
        BushoGroup_Origin_Transfer(clan, chosen[i]);
    }
}
