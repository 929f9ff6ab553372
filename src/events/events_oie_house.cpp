// Castle-building advances, and the discontented houses' rebellion, departure and desertion,
// each rolled once a turn for every clan and carried out at once.
#include "events/events_oie.h"

#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "turn/koushin.h"

namespace {

// The group's slot 0 names its former master as sworn enemy; the other slots are emptied.
void Group_Enemy_Set(BushoGroup& gr, uint8_t formerMaster)
{
    // Slots 1..7 are cleared first; slot 0 is then overwritten whole, so whatever it held is lost
    // as well.
    for (int i = 1; i < 8; ++i) gr.kankei[i].clan = CLAN_NONE;
    gr.kankei[0] = GroupClanSlot{formerMaster, GROUPSTATE_ENEMY, 0, 50};
}

// A 譜代 group that is in play, discontented and has a real master clan. A house whose only man
// in play in its service is the clan's own head is his, with nobody to rebel or leave: it is
// passed over.
bool Group_Discontented(int16_t g)
{
    const BushoGroup& gr = g_BushoGroup[g];
    // A chusei of 100 or more keeps the group out, so every group that reaches a roll has chusei
    // 0..99 and the rolls' factor 200 - chusei stays between 101 and 200.
    return gr.gone != 1 && gr.kind == GROUPKIND_FUDAI && gr.chusei < 100 && Clan_IsValid(gr.masterClan) &&
           BushoGroup_ClanHeadAlone_Test(g) == 0;
}

void Prestige_Lower(int clan)
{
    // repBonus drops by one and stays at 0 once it gets there.
    if (Clan_IsValid(clan)) Sat_U8_SubFloor(g_Daimyouke[Clan_Index(clan)].repBonus, 1, 0);
}

// The general becomes a ronin: clanless, out of post and place, a few turns of wandering.
void Busho_Ronin_Make(Busho& b)
{
    b.clan = -1;
    b.unplaced = 1;
    b.post = POST_NONE;
    // Random_Next() % 5 + 1 gives 1..5; e.g. fateCount 18 and a draw of 4 stops at the cap, 20.
    Sat_U8_AddCap(b.fateCount, Random_Next() % 5 + 1, 20);
    b.stationCastle = -1;
    b.marchTarget = -1;
    b.marching = 0;
}

}  // namespace

void BushoGroup_Seat_Settle(int16_t group)
{
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    // With no valid seat (e.g. -1), or a seat the group already holds, nothing changes.
    if (!Siro_IsValid(gr.homeCastle) || g_Siro[gr.homeCastle].ownerGroup == group) return;
    // The head's own castles in the group are tried first; with no valid head, -2 is passed in
    // place of a general number.
    int16_t seat = BushoGroup_BestSiro_Get(group, Busho_IsValid(gr.head) ? gr.head : int16_t{-2});
    if (seat == -1) seat = BushoGroup_BestSiro_Get(group, -1);
    // A group holding no castle at all keeps the seat it does not hold.
    if (seat != -1) gr.homeCastle = seat;
}

void Busho_ClanPosts_Leave(int16_t busho, int16_t group)
{
    if (!Busho_IsValid(busho) || !Group_IsValid(group)) return;
    Busho& m = g_Busho[busho];
    // Done first, so the castles he held for the clan are gone before his home and station are
    // checked below.
    Busho_ClanCastles_Release(busho, group);
    const int16_t seat = g_BushoGroup[group].homeCastle;
    if (Siro_IsValid(m.homeCastle) && g_Siro[m.homeCastle].ownerGroup != group) {
        const int16_t best = BushoGroup_BestSiro_Get(group, busho);
        // The return skips the station check at the end: a man rehomed here keeps his station.
        if (best != -1) {
            m.homeCastle = best;
            return;
        }
        // Only the group's head, and only when the seat is truly the group's, takes the seat;
        // other men fall through to officer status.
        if (busho == g_BushoGroup[group].head && Siro_IsValid(seat) && g_Siro[seat].ownerGroup == group) {
            BushoGroup_HeadSeat_Take(busho, group);
            return;
        }
        // Only 家老 and 宿将 are lowered to 侍大将; any other post is kept.
        if (m.post == POST_KAROU || m.post == POST_SHUKUSHOU) m.post = POST_SAMURAI;
        m.homeCastle = -1;
        m.stationCastle = seat;
        return;
    }
    // Reached only when his home is already in the group's hands or is no castle; only a man with
    // no home is moved, and only when stationed outside the group.
    if (m.homeCastle == -1 && Siro_IsValid(m.stationCastle) && g_Siro[m.stationCastle].ownerGroup != group)
        m.stationCastle = seat;
}

int BushoGroup_Landless_Settle(int16_t group, uint8_t clan)
{
    // A gone group, or one that still holds a castle, returns 0 with nothing changed.
    if (!Group_IsValid(group) || g_BushoGroup[group].gone == 1 || BushoGroup_FirstSiro_Get(group) != -1) return 0;
    BushoGroup& gr = g_BushoGroup[group];
    gr.kind = GROUPKIND_SAMURAI;
    gr.homeCastle = -1;
    // For a clan number out of range the men end with no station at all.
    const int16_t honjou = clan < CLAN_COUNT ? g_Daimyouke[clan].honjou : int16_t{-1};
    for (Busho& m : g_Busho) {
        // Members not in play keep their posts and places.
        if (m.group != group || !Busho_InPlay(m)) continue;
        m.post = POST_SAMURAI;
        m.homeCastle = -1;
        m.stationCastle = Siro_IsValid(honjou) ? honjou : int16_t{-1};
        m.marching = 0;
        m.marchTarget = -1;
    }
    return 1;
}

int16_t BushoGroup_ClanHead_PassOver(int16_t group)
{
    const int16_t head = BushoGroup_ClanHead_Get(group);
    if (head == -1) return -1;
    BushoGroup& gr = g_BushoGroup[group];
    // Dropped from the eight-place succession list before a new head is chosen, so the succession
    // no longer names him.
    List_S16_Remove(gr.heirs, head, 8);
    g_Busho[head].group = -1;
    g_Busho[head].originGroup = -1;
    // Only when he headed the group does it need a new head.
    if (gr.head == head) BushoGroup_NewHead_Choose(group, nullptr);
    const int16_t next = gr.head;
    // With no valid new head, the castles he lorded for the group stay his.
    if (!Busho_IsValid(next) || next == head) return head;
    for (Siro& c : g_Siro) {
        if (c.ownerGroup != group || c.lord != head) continue;
        c.lord = next;
        // The castle's lord class follows the new lord's post.
        c.lordClass = static_cast<int8_t>(g_Busho[next].post);
    }
    return head;
}

namespace {

// Each discontented group that the roll picks is dealt with; the list keeps those of the
// player's clan, -1 after them.
void Discontented_Run(int16_t* list, int (*roll)(int16_t), void (*apply)(int16_t))
{
    int n = 0;
    for (int i = 0; i < GROUP_COUNT; ++i) list[i] = -1;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        if (!Group_Discontented(g) || roll(g) != 1) continue;
        // Read before apply, which clears masterClan.
        const int master = Clan_Index(g_BushoGroup[g].masterClan);
        apply(g);
        // Only the player's groups are listed, in group order, so the message step can report
        // them.
        if (master == g_AppState.playerClan) list[n++] = g;
    }
}

}  // namespace

int Oie_Clan_Skipped(int clan)
{
    if (!Clan_IsValid(clan)) return 1;
    // A clan in the landless list is skipped as well as a gone one.
    return g_Daimyouke[Clan_Index(clan)].gone == 1 || List_U8_Contains(g_LandlessClans, Clan_Index(clan), CLAN_COUNT);
}

void Daimyouke_Chikujou_Advance(uint8_t clan)
{
    for (Siro& s : g_Siro) {
        // A clan number out of range matches nothing; abandoned castles (haijou) never grow.
        if (Clan_Index(s.ownerClan) != clan || clan >= CLAN_COUNT || s.haijou == 1) continue;
        // The level rises by one only while it is below the maximum as it stood before this turn's
        // rise.
        if (s.level < s.levelMax) ++s.level;
        // (r % 100) / 20 + 1 gives 1..5; e.g. r % 100 = 73 gives 3 + 1 = 4.
        int rise = Random_Next() % 100 / 20 + 1;
        // Capped at 99: a maximum of 97 with a rise of 4 ends at 99, not 101.
        s.levelMax = static_cast<uint8_t>(s.levelMax + rise > 99 ? 99 : s.levelMax + rise);
    }
}

int BushoGroup_Muhon_Roll(int16_t group)
{
    if (!Group_IsValid(group) || !Clan_IsValid(g_BushoGroup[group].masterClan)) return 0;
    const BushoGroup& gr = g_BushoGroup[group];
    int64_t gv = Siro_Value_Sum(SIROSCOPE_GROUP, group);
    int64_t cv = Siro_Value_Sum(SIROSCOPE_CLAN_NO_TOZAMA, static_cast<int16_t>(Clan_Index(gr.masterClan)));
    // Drawn before the strength test, so a draw is spent even when the group is too strong to
    // rebel.
    int r = Random_Next() % 100;
    // A group as strong as its clan's own castles never rebels, and the division below never sees
    // zero or less.
    if (cv <= gv) return 0;
    // E.g. chusei 80, gv 100, cv 500: 120 * 100 / 400 = 30, a 30 % chance; with gv 300, cv 400 and
    // chusei 50, t is 450 and the group always rebels.
    int64_t t = (200 - static_cast<int64_t>(gr.chusei)) * gv / (cv - gv);
    return r < t ? 1 : 0;
}

void BushoGroup_Muhon_Apply(int16_t group)
{
    if (!Group_IsValid(group)) return;
    // The clan's own head who stands in the house stays with his clan.
    BushoGroup_ClanHead_PassOver(group);
    BushoGroup& gr = g_BushoGroup[group];
    // Filled up to a -1 end mark; the loop stops there.
    static int16_t castles[SIRO_COUNT];
    BushoGroup_SiroList_Get(group, castles);
    for (int16_t c : castles) {
        if (c == -1) break;
        Siro_GroupLord_Claim(c);
        Siro& s = g_Siro[c];
        s.ownerClan = -1;
        s.lordClass = LORDCLASS_GOUZOKU;
        // Support is halved and order (chian) drops by 10, not below 0.
        s.support = static_cast<uint8_t>(s.support / 2);
        Sat_U8_SubFloor(s.chian, 10, 0);
    }
    Busho_MarchCancel_ToList(castles);
    // Read before masterClan is cleared two lines on.
    const uint8_t master = static_cast<uint8_t>(Clan_Index(gr.masterClan));
    Prestige_Lower(master);
    gr.kind = GROUPKIND_GOUZOKU;
    gr.masterClan = -1;
    Group_Enemy_Set(gr, master);
    // Run after the castles are the group's own, so the seat lands on a castle it keeps.
    BushoGroup_Seat_Settle(group);
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (m.group != group) continue;
        // Called while m.clan is still the clan's, as the header asks; every member is handled, in
        // play or not.
        Busho_ClanPosts_Leave(b, group);
        m.clan = -1;
        m.marching = 0;
        m.marchTarget = -1;
        Busho_Yoriki_Dissolve(b);
    }
}

void BushoGroup_Muhon_List(int16_t* list) { Discontented_Run(list, BushoGroup_Muhon_Roll, BushoGroup_Muhon_Apply); }

int BushoGroup_Taikyo_Roll(int16_t group)
{
    if (!Group_IsValid(group) || !Clan_IsValid(g_BushoGroup[group].masterClan)) return 0;
    const BushoGroup& gr = g_BushoGroup[group];
    // Clans at DLEVEL_HASHA or above never lose a house this way.
    if (g_Daimyouke[Clan_Index(gr.masterClan)].level >= DLEVEL_HASHA) return 0;
    // The chance is (200 - chusei) in 10000; e.g. chusei 60 gives 140, 1.4 %.
    return Random_Next() % 10000 < 200 - gr.chusei ? 1 : 0;
}

void BushoGroup_Taikyo_Apply(int16_t group)
{
    if (!Group_IsValid(group) || !Clan_IsValid(g_BushoGroup[group].masterClan)) return;
    // The clan's own head who stands in the house stays with his clan.
    BushoGroup_ClanHead_PassOver(group);
    BushoGroup& gr = g_BushoGroup[group];
    const uint8_t master = static_cast<uint8_t>(Clan_Index(gr.masterClan));
    for (Siro& s : g_Siro) {
        if (s.ownerGroup != group) continue;
        s.ownerGroup = -1;
        s.lord = g_Daimyouke[master].toushu;
        s.lordClass = LORDCLASS_TOUSHU;
        // Tested on support before the cut below; e.g. support 30 gives 15.9, so formerTurns 15
        // records the group and 16 does not.
        if (static_cast<double>(s.formerTurns) < s.support / 2.0 + 0.9) {
            s.formerClan = -1;
            s.formerGroup = group;
        }
        Sat_U8_SubFloor(s.support, 10, 0);
        Sat_U8_SubFloor(s.chian, 10, 0);
    }
    Prestige_Lower(master);
    gr.kind = GROUPKIND_RONIN;
    gr.masterClan = -1;
    Group_Enemy_Set(gr, master);
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (m.group != group) continue;
        Busho_ClanCastles_Release(b, group);
        m.clan = -1;
        m.post = POST_NONE;
        m.unplaced = 1;
        m.homeCastle = -1;
        m.stationCastle = -1;
        Busho_Yoriki_Dissolve(b);
        // Members leave the group too, so the ronin group keeps no men of its own.
        m.group = -1;
    }
}

void BushoGroup_Taikyo_List(int16_t* list) { Discontented_Run(list, BushoGroup_Taikyo_Roll, BushoGroup_Taikyo_Apply); }

int Busho_Shuppon_Roll(int16_t busho)
{
    if (!Busho_IsValid(busho) || !Clan_IsValid(g_Busho[busho].clan)) return 0;
    const Busho& b = g_Busho[busho];
    if (g_Daimyouke[Clan_Index(b.clan)].level >= DLEVEL_HASHA) return 0;
    // The chance is (200 - chusei) in 1000; e.g. chusei 90 gives 110, 11 %.
    return Random_Next() % 1000 < 200 - b.chusei ? 1 : 0;
}

int Busho_Shuppon_Apply(int16_t busho)
{
    if (!Busho_IsValid(busho) || !Clan_IsValid(g_Busho[busho].clan)) return 0;
    Busho& b = g_Busho[busho];
    const uint8_t former = static_cast<uint8_t>(Clan_Index(b.clan));
    Prestige_Lower(former);
    // A man in a band takes the whole band out with him.
    if (Group_IsValid(b.group)) {
        const int16_t group = b.group;
        BushoGroup& gr = g_BushoGroup[group];
        gr.kind = GROUPKIND_RONIN;
        gr.masterClan = -1;
        Group_Enemy_Set(gr, former);
        static int16_t members[BUSHO_COUNT];
        BushoGroup_BushoList_Get(group, members);
        int inPlay = 0;
        for (int16_t m : members) {
            if (m == -1) break;
            // Only active members leave and are counted; the rest keep group and clan as they
            // were.
            if (!Busho_Active_Test(m)) continue;
            ++inPlay;
            // What he governs for the clan stays the clan's, as when a house leaves it.
            Busho_ClanCastles_Release(m, group);
            Busho_Ronin_Make(g_Busho[m]);
            Busho_Yoriki_Release(m);
            g_Busho[m].group = -1;
        }
        // 1 tells the list that a band, not a lone man, deserted.
        return inPlay >= 2 ? 1 : 0;
    }
    Busho_Governorships_Release(busho);
    Busho_Ronin_Make(b);
    Busho_Yoriki_Release(busho);
    // One redraw is allowed when the province falls to his former clan; a second such draw marks
    // him dead.
    int kuni = Random_Next() % KUNI_COUNT;
    if (Clan_Index(g_Kuni[kuni].shihai) == former) {
        kuni = Random_Next() % KUNI_COUNT;
        if (Clan_Index(g_Kuni[kuni].shihai) == former) {
            b.dead = 1;
            return 0;
        }
    }
    b.kinProvince = static_cast<int8_t>(kuni);
    return 0;
}

void Busho_Shuppon_List(int16_t* list, uint8_t* bandFlags)
{
    int n = 0;
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        list[i] = -1;
        bandFlags[i] = 0;
    }
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& m = g_Busho[b];
        // Only active 侍大将 of a real clan with chusei below 100 are rolled.
        if (!Busho_Active_Test(b) || !Clan_IsValid(m.clan) || m.post != POST_SAMURAI || m.chusei >= 100) continue;
        // A man in any group other than an officer band, or with a bad group number, is passed
        // over.
        if (m.group != -1 && (!Group_IsValid(m.group) || g_BushoGroup[m.group].kind != GROUPKIND_SAMURAI)) continue;
        // A band the clan's own head stands in, as its head (his house left without castles) or
        // under another's lead (a man of the band become the clan's head), is the head's men:
        // its desertion would take the clan's head out of his clan with it.
        const int16_t clanHead = g_Daimyouke[Clan_Index(m.clan)].toushu;
        if (m.group != -1 && Busho_IsValid(clanHead) && g_Busho[clanHead].group == m.group) continue;
        // A man at his group's castle does not desert.
        if (Busho_AtGroupSiro_Test(b)) continue;
        if (Busho_Shuppon_Roll(b) != 1) continue;
        const int clan = Clan_Index(m.clan);
        int band = Busho_Shuppon_Apply(b);
        if (clan == g_AppState.playerClan) {
            // Kept at the same index as the general in list, so both lists line up.
            bandFlags[n] = static_cast<uint8_t>(band);
            list[n++] = b;
        }
    }
}

int Busho_NaiouPlan_Stale_Test(int16_t busho)
{
    // A plan on a record that is no general at all can never be carried out.
    if (!Busho_IsValid(busho)) return 1;
    const Busho& b = g_Busho[busho];
    if (b.dead == 1 || b.unplaced == 1) return 1;
    // A general in no group keeps his plan.
    if (b.group == -1) return 0;
    if (!Group_IsValid(b.group)) return 1;
    const BushoGroup& gr = g_BushoGroup[b.group];
    if (gr.gone == 1) return 1;
    // Only officer bands and 譜代 groups keep a plan alive.
    return gr.kind == GROUPKIND_SAMURAI || gr.kind == GROUPKIND_FUDAI ? 0 : 1;
}

void Daimyouke_NaiouPlans_Prune()
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (Oie_Clan_Skipped(c)) continue;
        Daimyouke& d = g_Daimyouke[c];
        // Up to 30 entries, stopping at the first -1; i is not advanced after a removal, so the
        // same place is tested again.
        for (int i = 0; i < 30 && d.naiouYotei[i].busho != -1;) {
            if (Busho_NaiouPlan_Stale_Test(d.naiouYotei[i].busho)) Daimyouke_NaiouEntry_Remove(d.naiouYotei, static_cast<int16_t>(i));
            else ++i;
        }
    }
}
