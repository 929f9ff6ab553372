// The ruin of a clan whose head has nowhere to go when his castle falls: its other castles,
// ties and vassals are lost, its officers and lords go their own way and the head goes out of
// service. The clan record keeps its head and a countdown that keeps it out of the turn.
#include "aftermath/settle.h"

#include "aftermath/aftermath_needs.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

// He goes out of service from the ruined clan; a castle he lords, but the one fought over,
// is given up with him, left without lord (he has no clan or group left to hand it to), and
// so is a province he governs.
void Busho_OutOfService(int16_t r, uint8_t fateByte, int16_t castle)
{
    Busho& b = g_Busho[r];
    b.post = POST_NONE;
    b.homeCastle = -1;
    b.stationCastle = -1;
    Busho_March_Clear(r);
    b.unplaced = 1;
    b.fateCount = fateByte;
    b.clan = int8_t(CLAN_NONE);
    b.group = -1;
    b.stipend = 1000 * int32_t(b.level);
    Castles_ToHouseHead(r, castle);
    Busho_Governorships_Release(r);
}

// The first slot of the group naming the clan as its master (state 3), 255 when none.
uint8_t Vassal_Slot(const BushoGroup& g, uint8_t clan)
{
    for (uint8_t s = 0; s < 8; ++s)
        if (g.kankei[s].clan == clan && g.kankei[s].state == GROUPSTATE_VASSAL) return s;
    return 255;
}

} // namespace

void BushoGroup_GentryMen_Settle(int16_t group, int16_t castle)
{
    if (!Group_IsValid(group)) return;
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (b.group != group) continue;
        // Leaving the clan he governs none of its provinces.
        Busho_Governorships_Release(r);
        b.clan = int8_t(CLAN_NONE);
        // A castle of the clan he lorded for it, now of no clan, his house keeps as gentry: left
        // to nobody, a lord of a house that may serve a clan again stood in a castle that nobody
        // holds.
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            Siro& sc = g_Siro[c];
            if (c == castle || sc.lord != r || !Clan_IsNone(sc.ownerClan) || sc.ownerGroup != -1) continue;
            sc.ownerGroup = group;
            sc.lordClass = LORDCLASS_GOUZOKU;
        }
        // Serving no clan, the group's men stand only in the group's castles: a march that ends
        // in another castle (another vassal's, or the one fought over) ends.
        if (b.marching != 0 && !(Siro_IsValid(b.marchTarget) && b.marchTarget != castle &&
                                 g_Siro[b.marchTarget].ownerGroup == group))
            Busho_March_Clear(r);
    }
}

void Roujou_Clan_Ruin(uint8_t side, uint8_t clan, int16_t busho, int16_t castle, int16_t listIndex)
{
    if (!Clan_IsValid(clan)) return;
    Daimyouke& d = g_Daimyouke[clan];
    // 1. Castles.
    Daimyouke_Castles_Release(clan, castle);
    // 2, 3, 4. Standing, diplomacy, countdown.
    Sat_U8_Sub(d.repBonus, 3);
    for (int k = 0; k < CLAN_COUNT; ++k) {
        uint8_t kind = d.gaikou[k].kind;
        if (kind == KANKEI_SHUKUTEKI || kind == KANKEI_SELF) continue;
        d.gaikou[k].kind = KANKEI_NASHI;
        g_Daimyouke[k].gaikou[clan].kind = KANKEI_NASHI;
    }
    d.honjouLostTurns = uint8_t(Rand_Mod(15) + 6);
    // 5. Vassal officer bands draw their countdown, once per slot.
    for (BushoGroup& g : g_BushoGroup)
        for (const GroupClanSlot& s : g.kankei)
            if (s.clan == clan && s.state == GROUPSTATE_VASSAL && g.kind == GROUPKIND_SAMURAI)
                g.settleValue = uint8_t(Rand_Mod(6) + 1);
    // 6. Officers.
    int16_t head = d.toushu;
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (Busho_Post_Get(0, r) != POST_SAMURAI || Clan_Index(b.clan) != clan) continue;
        int16_t g = Group_IsValid(b.group) ? b.group : -1;
        // The house read for him: his own, or, when he has none, his patron's. A man of no house
        // attached to a 譜代 head serves beside him: left in the ruined clan he would stand in
        // the head's castles, gentry's now, as the man of a clan that has left them.
        const int16_t patronGroup = Busho_IsValid(b.yorioya) ? g_Busho[b.yorioya].group : int16_t(-1);
        const int16_t pg = g >= 0 ? g : (Group_IsValid(patronGroup) ? patronGroup : int16_t(-1));
        int release = 0;
        int bandHead = 0;
        if (g < 0 && Clan_Index(b.originClan) == CLAN_NONE && b.originGroup == -1 && b.kin == -1) {
            release = 1;
        } else if (g >= 0 && g_BushoGroup[g].kind == GROUPKIND_SAMURAI && g_BushoGroup[g].head == r) {
            release = bandHead = 1;
        } else if (b.yorioya != -1 && b.yorioya == head) {
            release = 1;
        } else if (g < 0 && pg >= 0 && g_BushoGroup[pg].kind == GROUPKIND_SAMURAI &&
                   Vassal_Slot(g_BushoGroup[pg], clan) != 255) {
            // The retainer of a man of one of the clan's officer bands: the band goes out of
            // service below, his patron with it. Left in the ruined clan, which keeps no castle,
            // he stood in a castle of another's.
            release = 1;
        } else if (pg >= 0 && Clan_Index(g_BushoGroup[pg].masterClan) == clan &&
                   g_BushoGroup[pg].kind == GROUPKIND_FUDAI && g_BushoGroup[pg].head == b.yorioya &&
                   b.yorioya != -1) {
            b.clan = int8_t(CLAN_NONE);
            b.group = Busho_IsValid(b.yorioya) ? g_Busho[b.yorioya].group : int16_t(-1);
            continue;
        }
        if (!release) continue;
        b.post = POST_NONE;
        b.homeCastle = -1;
        b.stationCastle = -1;
        Busho_March_Clear(r);
        Busho_Yorioya_Leave(r);
        b.unplaced = 1;
        b.fateCount = bandHead ? g_BushoGroup[g].settleValue : uint8_t(Rand_Mod(6) + 1);
        b.clan = int8_t(CLAN_NONE);
        b.group = -1;
        b.stipend = 1000 * int32_t(b.level);
    }
    // 7. The head.
    if (Busho_IsValid(busho)) {
        Busho& b = g_Busho[busho];
        Roujou_Losses_Return(side, listIndex, busho);
        b.post = POST_NONE;
        b.homeCastle = -1;
        b.stationCastle = -1;
        Busho_March_Clear(busho);
        b.unplaced = 1;
        Busho_Yoriki_Unlink(busho);
        b.clan = int8_t(CLAN_NONE);
        b.group = -1;
        b.stipend = 1000 * int32_t(b.level);
    }
    // 8. 譜代 and 外様 vassals become gentry.
    for (int16_t gi = 0; gi < GROUP_COUNT; ++gi) {
        BushoGroup& g = g_BushoGroup[gi];
        uint8_t s = Vassal_Slot(g, clan);
        if (s == 255 || (g.kind != GROUPKIND_FUDAI && g.kind != GROUPKIND_TOZAMA)) continue;
        g.kind = GROUPKIND_GOUZOKU;
        g.masterClan = -1;
        g.kankei[s].kankei = 0;
        BushoGroup_Kashin_Clear(gi);
        BushoGroup_GentryMen_Settle(gi, castle);
        // The ruined clan's head, out of service, has left his own house: the next of its
        // succession heads it, installed as after a death, with the castles of it the head
        // lorded but the one fought over; a seat lost with that castle is no seat. The new head
        // moved into the lost castle, and the head out of play was given the new head's castle.
        BushoGroup_LeftHead_Replace(gi, castle);
    }
    // 9. Vassal officer bands become ronin bands without vassal ties, their members out of service.
    for (int16_t gi = 0; gi < GROUP_COUNT; ++gi) {
        BushoGroup& g = g_BushoGroup[gi];
        uint8_t s = Vassal_Slot(g, clan);
        if (s == 255 || g.kind != GROUPKIND_SAMURAI) continue;
        g.kind = GROUPKIND_RONIN;
        g.masterClan = -1;
        g.kankei[s].kankei = 0;
        // A ronin band serves no clan: it keeps no vassal state toward the ruined one.
        BushoGroup_Kashin_Clear(gi);
        g.settleValue = uint8_t(Rand_Mod(6) + 1);
        for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
            if (g_Busho[r].group != gi) continue;
            Busho_OutOfService(r, g.head == r ? g.settleValue : uint8_t(Rand_Mod(6) + 1), castle);
        }
    }
    // 10. Castle lords without group hold their castles as independent lords: a 宿将, and a
    // 家老, a castle lord who governs a province for the clan; leaving it he governs nothing and
    // is a 宿将. Left in the clan, he would lord for it castles it no longer owns.
    for (int16_t r = 0; r < BUSHO_COUNT; ++r) {
        Busho& b = g_Busho[r];
        if (b.post != POST_SHUKUSHOU && b.post != POST_KAROU) continue;
        if (Clan_Index(b.clan) != clan || b.group != -1) continue;
        if (b.dead != 0 || b.appeared != 1 || b.unplaced != 0) continue;
        if (b.post == POST_KAROU) {
            Busho_Governorships_Release(r);
            b.post = POST_SHUKUSHOU;
        }
        b.clan = int8_t(CLAN_NONE);
        for (int16_t s = 0; s < SIRO_COUNT; ++s) {
            if (s == castle || g_Siro[s].lord != r) continue;
            g_Siro[s].ownerClan = int8_t(CLAN_NONE);
            g_Siro[s].ownerGroup = -1;
            g_Siro[s].lordClass = LORDCLASS_CLAN_GROUP;
        }
        // Serving no clan he stands only in his own castles: a march that ends in another
        // castle (the vassal's, or the one fought over) ends, and he is back at his castle.
        if (b.marching != 0 && !(Siro_IsValid(b.marchTarget) && b.marchTarget != castle &&
                                 g_Siro[b.marchTarget].lord == r))
            Busho_March_Clear(r);
    }
    // 11. Generals 0..99 left without any castle go out of service.
    for (int16_t r = 0; r < 100; ++r) {
        Busho& b = g_Busho[r];
        if (b.appeared == 1 && b.unplaced == 0 && b.dead == 0 && Busho_Castle_Get(r) == -1) b.unplaced = 1;
    }
    // 12. A castle the clan lost is lorded by none of its men: what the head (out of service)
    // and an heir still serving the clan lord, but the castle fought over, is left without lord.
    // Kept, a castle of no clan's would pass to the head once he leads the clan again, and its
    // fall would put him out of service with his clan still standing.
    for (int16_t s = 0; s < SIRO_COUNT; ++s) {
        Siro& c = g_Siro[s];
        if (s == castle || !Clan_IsNone(c.ownerClan) || c.ownerGroup != -1 || !Busho_IsValid(c.lord)) continue;
        if (c.lord != busho && Clan_Index(g_Busho[c.lord].clan) != clan) continue;
        c.lord = -1;
        c.lordClass = int8_t(LORDCLASS_NONE);
    }
}
