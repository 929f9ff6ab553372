// Generals killed in battle: each leaves the game at once, and what he held passes on by his
// standing (clan head, heir, group head, group heir, senior officer, attached retainer).
#include "aftermath/aftermath.h"

#include "events/events.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"

namespace {

// Where a fallen patron's retainers go once freed.
enum class Freed {
    ToCastle,  // to the castle given
    Stay,      // where they are stationed
    Home,      // home: to their own house's seat, or their clan's main castle
};

// Every general whose patron is the general loses him, goes where `where` says and ends his
// march. A house man's retainers served him at a castle of the house: one of no house, or of
// another, left or sent there stood where he has no place, so they go home.
void Retainers_Release(int16_t patron, Freed where, int16_t castle = -1)
{
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (b.yorioya != patron) continue;
        b.yorioya = -1;
        if (where == Freed::ToCastle) b.stationCastle = castle;
        else if (where == Freed::Home) b.stationCastle = Busho_HouseCastle_Get(r);
        Busho_March_Clear(r);
    }
}

void Busho_Death_Finish(int16_t busho)
{
    Busho& b = g_Busho[busho];
    for (int16_t& r : b.yoriki) r = -1;
    b.dead = 1;
    Busho_Dead_Detach(busho);
}

// A general settled once is not settled again: read afresh once the roster passes had cleared
// him, a fallen clan head was no head, and the castles he keeps for the clan's succession were
// left without lord.
void Busho_Death_Settle(uint8_t side, int16_t busho)
{
    if (g_Busho[busho].dead) return;
    uint8_t standing = Busho_Standing_Get(busho);
    Busho_Taishu_Release(busho);
    switch (standing) {
    case STANDING_TOUSHU: Toushu_Death_Apply(side, busho); break;
    case STANDING_YOTSUGI: Yotsugi_Death_Apply(side, busho); break;
    case STANDING_GROUP_HEAD: GroupHead_Death_Apply(side, busho, g_Busho[busho].group); break;
    case STANDING_GROUP_HEIR: GroupHeir_Death_Apply(side, busho, g_Busho[busho].group); break;
    case STANDING_SHUKUSHOU: Shukushou_Death_Apply(side, busho); break;
    case STANDING_YORIKI: Yoriki_Death_Apply(busho); break;
    default:
        g_Busho[busho].dead = 1;
        Busho_Dead_Detach(busho);
        break;
    }
}

} // namespace

void Busho_March_Clear(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    g_Busho[busho].marching = 0;
    g_Busho[busho].marchTarget = -1;
}

uint8_t Busho_Standing_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return STANDING_OTHER;
    const Busho& b = g_Busho[busho];
    if (b.yorioya != -1) return STANDING_YORIKI;
    if (Clan_IsValid(b.clan)) {
        const Daimyouke& c = g_Daimyouke[Clan_Index(b.clan)];
        if (c.toushu == busho) return STANDING_TOUSHU;
        for (int16_t h : c.yotsugi)
            if (h != -1 && h == busho) return STANDING_YOTSUGI;
    }
    if (Group_IsValid(b.group)) {
        const BushoGroup& g = g_BushoGroup[b.group];
        if (g.head == busho) return STANDING_GROUP_HEAD;
        for (int16_t h : g.heirs)
            if (h != -1 && h == busho) return STANDING_GROUP_HEIR;
    }
    // A 家老 lords his castles as a 宿将 does (his provinces were given up before the handler
    // runs): his castles go back as the 宿将's do rather than stay with a dead lord.
    if (b.post == POST_SHUKUSHOU || b.post == POST_KAROU) return STANDING_SHUKUSHOU;
    if (b.post == POST_SAMURAI) return STANDING_SAMURAI;
    if (b.special == 1) return STANDING_SPECIAL;
    return STANDING_OTHER;
}

void Busho_Taishu_Release(int16_t busho)
{
    uint8_t post = Busho_Post_Get(0, busho);
    if (post != POST_YOTSUGI && post != POST_KAROU) return;
    Busho_Governorships_Release(busho);
}

void Toushu_Death_Apply(uint8_t, int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    int clan = g_Busho[busho].clan;
    if (!Clan_IsValid(clan)) return;
    uint8_t c = uint8_t(Clan_Index(clan));
    int16_t head = g_Daimyouke[c].toushu;
    if (!Busho_IsValid(head)) return;
    g_Busho[head].dead = 1;
    uint8_t status = 2;
    int16_t successor = Daimyouke_Heir_Find(c, &status);
    if (successor == -1) successor = Daimyouke_HeadCandidate_Find(c);
    if (Busho_IsValid(successor)) Daimyouke_Head_Install(c, successor, status);
    // No longer the clan's head, he leaves his own house to the next of its succession at once,
    // with the castles of it he lorded, as a fallen house head does: they kept a dead lord until
    // the next update's succession.
    if (g_Daimyouke[c].toushu != head) BushoGroup_HeadGone_Succeed(head);
    // The rest of him is cleared by the roster passes at the battle's end, but a siege that
    // ends in the defenders' surrender settles no battle result: he leaves the heir lists now,
    // once the succession has been read from them.
    Busho_HeirLists_Remove(c, g_Busho[head].group, head);
}

void Yotsugi_Death_Apply(uint8_t, int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    int clan = g_Busho[busho].clan;
    if (Clan_IsValid(clan)) {
        Daimyouke& c = g_Daimyouke[Clan_Index(clan)];
        const bool heir = Busho_Post_Get(0, busho) == POST_YOTSUGI;
        // An heir who heads a house leaves it to the next of its succession first, with the
        // castles of it he lorded, as a fallen house head does: handed on while he still headed
        // it, its seat went out of its hands and the house kept a dead head.
        g_Busho[busho].dead = 1;
        BushoGroup_HeadGone_Succeed(busho);
        // His other castles go to the clan's head as any fallen lord's do (a castle his house
        // holds or seats on, to its head).
        if (heir) Castles_ToHouseHead(busho, -1);
        List_S16_Remove(c.yotsugi, busho, 16);
        Retainers_Release(busho, Freed::ToCastle, c.honjou);
    } else {
        Retainers_Release(busho, Freed::Stay);
    }
    Busho_Death_Finish(busho);
}

void GroupHead_Death_Apply(uint8_t, int16_t busho, int16_t group)
{
    if (!Busho_IsValid(busho)) return;
    if (!Group_IsValid(group)) {
        g_Busho[busho].dead = 1;
        Busho_Dead_Detach(busho);
        return;
    }
    BushoGroup& grp = g_BushoGroup[group];
    Retainers_Release(busho, Freed::Home);
    g_Busho[busho].dead = 1;
    char oldName[32] = {};
    BushoGroup_NewHead_Choose(group, oldName);
    // What he still lords goes on as a fallen castle lord's castles do (read while he is still
    // of his clan): the house's castles went to its new head, and those he lorded for the clan
    // (as its governor or a senior officer), or all with no head left, go to the clan's head with
    // his lord class, out of the house's hands. Left to a dead lord, or with the dead man's lord
    // class, they kept his men stationed there.
    Castles_ToHouseHead(busho, -1);
    Roster_DeadHeirs_Remove();
    Roster_DeadPosts_Clear();
    BushoGroup_Kind_Recompute(1);
    if (grp.kind == GROUPKIND_RONIN) {
        grp.settleValue = 15;
        grp.masterClan = -1;
    }
    Sat_U8_Sub(grp.chusei, 10);
    Sat_U8_Sub(grp.chuseiTarget, 5);

    int16_t fought = g_KassenState.castle;
    if (Siro_IsValid(fought)) {
        for (int r = 0; r < BUSHO_COUNT; ++r) {
            if (Busho_Castle_Get(int16_t(r)) != fought) continue;
            Busho& b = g_Busho[r];
            // A general who holds the castle as his own home stays in it. The group's new head
            // gives up the group's home castle only when the group no longer holds it: while it
            // does, he keeps it as the home the succession gave him, and the group stays housed
            // there with him as its lord (what becomes of the castle is settled when the battle
            // ends).
            const bool headLeavesHome = b.group == group && grp.head == r && fought == grp.homeCastle &&
                                        g_Siro[fought].ownerGroup != group;
            if (b.homeCastle != -1 && !headLeavesHome) continue;
            // A retainer is stationed at his patron's home castle and goes where his patron
            // goes: another man's death does not move him. (The fallen head's own retainers
            // went home above; those whose home is the castle fought over move as any man.)
            if (Busho_IsValid(b.yorioya)) continue;
            // An officer band has no home castle: its men go where a groupless man of the clan
            // goes, not nowhere.
            if (Group_IsValid(b.group) && g_BushoGroup[b.group].homeCastle != -1) {
                BushoGroup& own = g_BushoGroup[b.group];
                if (fought != own.homeCastle) {
                    b.stationCastle = own.homeCastle;
                } else if (Clan_IsValid(b.clan)) {
                    b.stationCastle = g_Daimyouke[Clan_Index(b.clan)].honjou;
                    if (grp.head == r) {
                        grp.homeCastle = -1;
                        b.homeCastle = -1;
                    }
                }
            } else if (Clan_IsValid(b.clan)) {
                b.stationCastle = g_Daimyouke[Clan_Index(b.clan)].honjou;
            }
        }
    }
    if ((grp.kind == GROUPKIND_FUDAI || grp.kind == GROUPKIND_TOZAMA) && grp.homeCastle == -1)
        grp.kind = GROUPKIND_SAMURAI;
    Busho_Dead_Detach(busho);
}

void GroupHeir_Death_Apply(uint8_t, int16_t busho, int16_t group)
{
    if (!Busho_IsValid(busho)) return;
    Castles_ToHouseHead(busho, -1);
    if (Group_IsValid(group)) {
        BushoGroup& grp = g_BushoGroup[group];
        List_S16_Remove(grp.heirs, busho, 8);
        Retainers_Release(busho, Freed::Home);
    } else {
        Retainers_Release(busho, Freed::Stay);
    }
    Busho_Death_Finish(busho);
}

void Shukushou_Death_Apply(uint8_t, int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Castles_ToHouseHead(busho, -1);
    int clan = g_Busho[busho].clan;
    if (Clan_IsValid(clan)) Retainers_Release(busho, Freed::ToCastle, g_Daimyouke[Clan_Index(clan)].honjou);
    else Retainers_Release(busho, Freed::Stay);
    Busho_Death_Finish(busho);
}

void Yoriki_Death_Apply(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    if (Busho_IsValid(b.yorioya)) List_S16_Remove(g_Busho[b.yorioya].yoriki, busho, 10);
    b.dead = 1;
    b.post = POST_NONE;
    b.homeCastle = -1;
    b.stationCastle = -1;
    Busho_March_Clear(busho);
    b.yorioya = -1;
    Busho_Dead_Detach(busho);
}

void Kassen_UnitDeath_Apply(uint8_t side, uint8_t unit)
{
    if (unit >= KASSEN_SIDE_UNITS) return;
    const KassenUnit& u = side ? g_KassenState.unitsA[unit] : g_KassenState.unitsB[unit];
    // A unit keeps its killed mark, and the casualty report settles each unit marked so; a
    // general an earlier exchange settled is passed over.
    if (Busho_IsValid(u.busho)) Busho_Death_Settle(side ? BATTLESIDE_A : BATTLESIDE_B, u.busho);
    BushoGroup_Kind_Recompute(1);
}

void Kassen_Deaths_Apply()
{
    for (int sideA = 0; sideA <= 1; ++sideA) {
        const KassenUnit* units = sideA ? g_KassenState.unitsA : g_KassenState.unitsB;
        int count = sideA ? g_KassenState.countA : g_KassenState.countB;
        if (count > KASSEN_SIDE_UNITS) count = KASSEN_SIDE_UNITS;
        for (int j = 0; j < count; ++j) {
            int i = g_KassenState.weatherValue != 0 ? count - 1 - j : j;
            const KassenUnit& u = units[i];
            if (u.killed != 1 || !Busho_IsValid(u.busho)) continue;
            Busho_Death_Settle(sideA ? BATTLESIDE_A : BATTLESIDE_B, u.busho);
        }
    }
    BushoGroup_Kind_Recompute(1);
}

void Yoriki_Links_Check() {}
