// A group's head: chosen by the group's succession rule, then, for groups that hold castles,
// moved into the group's seat with his castles, post, stipend and retainers.
#include <cstring>
#include <span>

#include "diag/diag.h"
#include "events/events_heads.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

// Brings every general's soldier maximum up to date after a change of posts and castles.
void Busho_HeishiMax_Refresh();

namespace {

bool Busho_Valid(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }
bool Siro_Valid(int16_t s) { return s >= 0 && s < SIRO_COUNT; }
bool Seat_Open(int16_t group, int16_t head);

// Usable as head: ronin bands and extinct groups take any living general who has appeared,
// the other kinds only generals in play.
bool Group_Usable(uint8_t kind, int16_t b)
{
    if (!Busho_Valid(b)) return false;
    if (kind == GROUPKIND_RONIN || kind == GROUPKIND_EXTINCT)
        return g_Busho[b].dead == 0 && g_Busho[b].appeared == 1;
    return Busho_Active_Test(b) != 0;
}

// He is the head of the group's master clan.
bool Group_IsMasterHead(const BushoGroup& gr, int16_t b)
{
    uint8_t m = static_cast<uint8_t>(gr.masterClan);
    return m < CLAN_COUNT && g_Daimyouke[m].toushu == b;
}

void Busho_Stipend_Recount(int16_t b)
{
    g_Busho[b].stipend = Siro_Kokudaka_Sum(SIROSCOPE_GROUP_LORD, b);
}

// The castle's lord class follows the lord's post for groups of a master clan, 外様 excepted.
void Siro_LordClass_Follow(const BushoGroup& gr, int16_t castle, int16_t b)
{
    if (!Siro_Valid(castle) || !Busho_Valid(b)) return;
    if (static_cast<uint8_t>(gr.masterClan) < CLAN_COUNT && gr.kind != GROUPKIND_TOZAMA)
        g_Siro[castle].lordClass = static_cast<int8_t>(g_Busho[b].post);
}

// The castle of the group to seat it at when its seat is none it holds: the best castle of it
// (by yield) the new head lords, else the best one a man of it in play lords, else the best one
// nobody in play lords; -1 when it holds none.
int16_t Seat_Find(int16_t group, int16_t head)
{
    int16_t best[3] = {-1, -1, -1};
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        const Siro& c = g_Siro[s];
        if (c.ownerGroup != group) continue;
        const bool man = Busho_Valid(c.lord) && Busho_InPlay(g_Busho[c.lord]) && g_Busho[c.lord].group == group;
        const int rank = c.lord == head ? 0 : man ? 1 : 2;
        if (best[rank] == -1 || c.kokudaka > g_Siro[best[rank]].kokudaka) best[rank] = s;
    }
    for (int16_t b : best)
        if (b != -1) return b;
    return -1;
}

// Seats the group at one of its castles when it has no seat it holds (BushoGroup_OwnSeat_Settle).
void Seat_Settle(int16_t group, int16_t head)
{
    BushoGroup& gr = g_BushoGroup[group];
    if (Siro_Valid(gr.homeCastle) && g_Siro[gr.homeCastle].ownerGroup == group) return;
    gr.homeCastle = Seat_Find(group, head);
    const uint8_t master = static_cast<uint8_t>(gr.masterClan);
    if (Group_IsMasterHead(gr, head)) {
        if (!Siro_Valid(gr.homeCastle)) return;
        Siro& seat = g_Siro[gr.homeCastle];
        const bool manLords =
            Busho_Valid(seat.lord) && Busho_InPlay(g_Busho[seat.lord]) && g_Busho[seat.lord].group == group;
        if (!manLords) {
            seat.lord = head;
            Siro_LordClass_Follow(gr, gr.homeCastle, head);
        }
        return;
    }
    if (Siro_Valid(gr.homeCastle)) {
        BushoGroup_HeadSeat_Take(head, group);
        Siro_LordClass_Follow(gr, gr.homeCastle, head);
        return;
    }
    Busho& h = g_Busho[head];
    if (Siro_Valid(h.homeCastle) && g_Siro[h.homeCastle].lord == head) return;
    h.homeCastle = -1;
    h.stationCastle = master < CLAN_COUNT ? g_Daimyouke[master].honjou : int16_t{-1};
}

void Install_FormerDead(int16_t former, int16_t head, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    Busho& h = g_Busho[head];
    if (h.post == POST_SAMURAI) Busho_Yoriki_Release(head);
    // A seat the group does not hold (a castle of the clan its head governed, as a game saved
    // before houses kept to their own castles may hold it, or a seat just lost) is no seat: the
    // group is seated again at one of its own once its castles have passed to the new head.
    if (Siro_Valid(gr.homeCastle) && g_Siro[gr.homeCastle].ownerGroup != group) gr.homeCastle = -1;
    bool hasMaster = static_cast<uint8_t>(gr.masterClan) < CLAN_COUNT;
    if (!hasMaster) {
        h.homeCastle = gr.homeCastle;
        h.stationCastle = -1;
        h.post = POST_SHUKUSHOU;
    } else if (!Group_IsMasterHead(gr, head)) {
        h.homeCastle = gr.homeCastle;
        h.stationCastle = -1;
        if (h.post == POST_SAMURAI) h.post = POST_SHUKUSHOU;
    }
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        Siro& c = g_Siro[s];
        if (c.ownerGroup != group) continue;
        // With no former head the group's lordless castles go to the new head.
        if (former >= 0 ? c.lord != former : c.lord != -1) continue;
        c.lord = head;
        Siro_LordClass_Follow(gr, s, head);
    }
    // A seat that a living man of the group lords is the new head's all the same: he lives there.
    if (!Siro_Valid(gr.homeCastle))
        Seat_Settle(group, head);
    else if (!Group_IsMasterHead(gr, head) && Seat_Open(group, head) && g_Siro[gr.homeCastle].lord != head)
        BushoGroup_HeadSeat_Take(head, group);
    Busho_Yoriki_Rehome(head);
    Busho_Stipend_Recount(head);
}

void Install_FormerManyCastles(int16_t former, int16_t head, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    Busho& h = g_Busho[head];
    if (h.post == POST_SAMURAI) Busho_Yoriki_Release(head);
    if (Siro_Valid(gr.homeCastle)) g_Siro[gr.homeCastle].lord = head;
    if (static_cast<uint8_t>(gr.masterClan) < CLAN_COUNT) {
        if (h.post == POST_SAMURAI) h.post = POST_SHUKUSHOU;
        if (!Group_IsMasterHead(gr, head)) {
            h.homeCastle = gr.homeCastle;
            h.stationCastle = -1;
        }
        Siro_LordClass_Follow(gr, gr.homeCastle, head);
    } else {
        h.homeCastle = gr.homeCastle;
        h.stationCastle = -1;
        h.post = POST_SHUKUSHOU;
    }
    if (!Group_IsMasterHead(gr, former)) {
        int16_t list[SIRO_COUNT + 1];
        int n = 0;
        for (int16_t s = 0; s < SIRO_COUNT; ++s)
            if (g_Siro[s].lord == former && g_Siro[s].ownerGroup == group) list[n++] = s;
        for (int i = n; i <= SIRO_COUNT; ++i) list[i] = -1;
        if (n > 0) {
            Siro_List_SortByKokudakaLevel(std::span<int16_t>(list, SIRO_COUNT));
            g_Busho[former].homeCastle = list[0];
        }
    }
    Busho_Stipend_Recount(head);
    Busho_Stipend_Recount(former);
    Busho_Yoriki_Rehome(head);
    Busho_Yoriki_Rehome(former);
}

void Install_Exchange(int16_t former, int16_t head, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    int16_t old = g_Busho[head].homeCastle;
    if (!Group_IsMasterHead(gr, head)) g_Busho[head].homeCastle = gr.homeCastle;
    if (!Group_IsMasterHead(gr, former)) g_Busho[former].homeCastle = old;
    if (Siro_Valid(gr.homeCastle)) g_Siro[gr.homeCastle].lord = head;
    if (Siro_Valid(old)) g_Siro[old].lord = former;
    Siro_LordClass_Follow(gr, gr.homeCastle, head);
    Siro_LordClass_Follow(gr, old, former);
    Busho_Stipend_Recount(head);
    Busho_Stipend_Recount(former);
    Busho_Yoriki_Rehome(head);
    Busho_Yoriki_Rehome(former);
}

void Install_FormerStepsDown(int16_t former, int16_t head, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    const int16_t seatLord = Siro_Valid(gr.homeCastle) ? g_Siro[gr.homeCastle].lord : int16_t{-1};
    if (Siro_Valid(gr.homeCastle)) g_Siro[gr.homeCastle].lord = head;
    if (!Group_IsMasterHead(gr, head)) {
        Busho& h = g_Busho[head];
        // Out of the 家老 post he governs no province, and lords what he keeps as a 宿将.
        if (h.post == POST_KAROU) Busho_Governorship_Leave(head);
        h.post = POST_SHUKUSHOU;
        h.homeCastle = gr.homeCastle;
        h.stationCastle = -1;
        Busho_Yoriki_Release(head);
    }
    Siro_LordClass_Follow(gr, gr.homeCastle, head);
    Busho_Stipend_Recount(head);
    // The former head, out of the seat, lives at another castle he lords, or serves as an
    // officer once he has handed on what he lorded; so does another man who lived at the seat.
    if (Group_IsMasterHead(gr, former))
        g_Busho[former].stipend = 1000;
    else
        Busho_HomeLost_Settle(former, -1);
    if (Busho_Valid(seatLord) && seatLord != former && seatLord != head) Busho_HomeLost_Settle(seatLord, -1);
}

// A head who lords none of the group's castles and is not its master clan's head: the group's
// seat has another lord, a man of the group who lived there, or none.
void Install_FormerAway(int16_t head, int16_t group)
{
    BushoGroup& gr = g_BushoGroup[group];
    Busho& h = g_Busho[head];
    if (h.post == POST_SAMURAI) Busho_Yoriki_Release(head);
    if (static_cast<uint8_t>(gr.masterClan) >= CLAN_COUNT || h.post == POST_SAMURAI) h.post = POST_SHUKUSHOU;
    BushoGroup_HeadSeat_Take(head, group);
    Siro_LordClass_Follow(gr, gr.homeCastle, head);
    Busho_Yoriki_Rehome(head);
    Busho_Stipend_Recount(head);
}

// The group's seat is held by the group and is the head's to live at: he lords it, or nobody in
// play does, or a man of the group who gives way to its head.
bool Seat_Open(int16_t group, int16_t head)
{
    const int16_t seat = g_BushoGroup[group].homeCastle;
    if (!Siro_Valid(seat) || g_Siro[seat].ownerGroup != group) return false;
    const int16_t lord = g_Siro[seat].lord;
    return lord == head || !Busho_Valid(lord) || !Busho_InPlay(g_Busho[lord]) || g_Busho[lord].group == group;
}

}  // namespace

int BushoGroup_ManAway_Test(int16_t group, int16_t busho)
{
    return Busho_Valid(busho) && Busho_Active_Test(busho) != 0 && g_Busho[busho].group != group ? 1 : 0;
}

void BushoGroup_OwnSeat_Settle(int16_t group, int16_t head)
{
    if (group < 0 || group >= GROUP_COUNT || !Busho_Valid(head)) return;
    Seat_Settle(group, head);
}

void BushoGroup_LeftHead_Replace(int16_t group, int16_t lost)
{
    if (group < 0 || group >= GROUP_COUNT) return;
    BushoGroup& gr = g_BushoGroup[group];
    const int16_t former = gr.head;
    if (!Busho_Valid(former) || g_Busho[former].group == group) return;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        if (c != lost && s.ownerGroup == group && s.lord == former) s.lord = -1;
    }
    List_S16_Remove(gr.heirs, former, 8);
    if (gr.homeCastle == lost) gr.homeCastle = -1;
    gr.head = -1;
    BushoGroup_NewHead_Choose(group, nullptr);
}

void BushoGroup_HeadGone_Succeed(int16_t busho)
{
    if (!Busho_Valid(busho)) return;
    const int16_t house = g_Busho[busho].group;
    if (house < 0 || house >= GROUP_COUNT || g_BushoGroup[house].head != busho) return;
    const uint8_t kind = g_BushoGroup[house].kind;
    if (kind == GROUPKIND_FUDAI || kind == GROUPKIND_TOZAMA || kind == GROUPKIND_GOUZOKU)
        BushoGroup_NewHead_Choose(house, nullptr);
}

void BushoGroup_HeadSeat_Take(int16_t head, int16_t group)
{
    if (!Busho_Valid(head) || group < 0 || group >= GROUP_COUNT) return;
    const int16_t seat = g_BushoGroup[group].homeCastle;
    if (!Siro_Valid(seat)) return;
    Siro& s = g_Siro[seat];
    const int16_t former = s.lord;
    s.lord = head;
    Siro_LordClass_Follow(g_BushoGroup[group], seat, head);
    Busho& h = g_Busho[head];
    h.homeCastle = seat;
    h.stationCastle = -1;
    if (!Busho_Valid(former) || former == head || g_Busho[former].homeCastle != seat) return;
    Busho_HomeLost_Settle(former, -1);
}

void BushoGroup_NewHead_Install(int16_t formerHead, int16_t newHead, int16_t group)
{
    if (group < 0 || group >= GROUP_COUNT || !Busho_Valid(newHead)) return;
    if (!Busho_Valid(formerHead) || g_Busho[formerHead].dead != 0) {
        // A group without a former head is installed as after a death.
        Install_FormerDead(Busho_Valid(formerHead) ? formerHead : -1, newHead, group);
    } else {
        uint8_t oldCount = Busho_GroupJoushuCount_Class(formerHead, 0);
        uint8_t newCount = Busho_GroupJoushuCount_Class(newHead, 0);
        if (oldCount >= 2) {
            Install_FormerManyCastles(formerHead, newHead, group);
        } else if (oldCount == 1 && newCount >= 1 && g_Busho[newHead].homeCastle >= 0) {
            Install_Exchange(formerHead, newHead, group);
        } else if (oldCount == 1) {
            // A new head without residence has nothing to exchange: the former head steps down.
            Install_FormerStepsDown(formerHead, newHead, group);
        } else if (Seat_Open(group, newHead)) {
            // The former head lords none of its castles: he left the group, or, as the head of
            // its master clan, lived at the clan's main castle while a man of the group lorded
            // its seat. The new head moves into the seat, unless he heads the master clan.
            if (!Group_IsMasterHead(g_BushoGroup[group], newHead)) Install_FormerAway(newHead, group);
        } else {
            Debug_Assert("武将グループの本城がありません！");
        }
    }
    // A 譜代 house headed by another than its clan's head has no seat of the clan's head: the
    // clan's men who served at the seat while he lorded it go home.
    const BushoGroup& gr = g_BushoGroup[group];
    if (gr.kind == GROUPKIND_FUDAI && !Group_IsMasterHead(gr, newHead)) BushoGroup_Outsiders_Rehome(group);
    Busho_HeishiMax_Refresh();
}

int BushoGroup_NewHead_Choose(int16_t group, char* nameBuffer)
{
    if (group < 0 || group >= GROUP_COUNT) return 0;
    BushoGroup& gr = g_BushoGroup[group];
    int16_t chosen = -1;
    for (int i = 0; i < 8 && gr.heirs[i] != -1; ++i) {
        // An heir in play who is a man of another house, or of none, no longer stands in its
        // succession (as the clan's passes over an heir serving elsewhere): made its head, he was
        // installed in a house he did not belong to, its castles exchanged with another house's.
        const int16_t h = gr.heirs[i];
        if (BushoGroup_ManAway_Test(group, h) == 0 && Group_Usable(gr.kind, h)) {
            chosen = gr.heirs[i];
            break;
        }
    }
    if (chosen < 0) {
        // The member with the highest ability total; the lowest number among equals.
        static int16_t candidates[BUSHO_COUNT + 1];
        int n = 0;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            if (g.originGroup != group && g.group != group) continue;
            // A man of the house's origin now in another's service (taken into the victor's
            // after a siege) is passed over as an heir serving elsewhere is.
            if (!Group_Usable(gr.kind, b) || BushoGroup_ManAway_Test(group, b) != 0) continue;
            if (List_S16_Contains(gr.heirs, b, 8)) continue;
            candidates[n++] = b;
        }
        for (int i = n; i <= BUSHO_COUNT; ++i) candidates[i] = -1;
        if (n == 0) {
            gr.head = -1;
            return 0;
        }
        if (n > 1) Busho_List_SortByTotal(std::span<int16_t>(candidates, BUSHO_COUNT), 1);
        chosen = candidates[0];
    }
    if (chosen == gr.head) return 0;
    int16_t former = gr.head;
    if (nameBuffer != nullptr) {
        nameBuffer[0] = '\0';
        if (Busho_Valid(former)) Entity_Name_Copy(NAMEKIND_BUSHO, former, nameBuffer);
    }
    gr.head = chosen;
    if (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA || gr.kind == GROUPKIND_GOUZOKU)
        BushoGroup_NewHead_Install(former, chosen, group);
    return (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) ? 1 : 0;
}
