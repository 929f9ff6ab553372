// Roster normalisation after battles.
#include "tables/roster_normalize.h"

#include "events/events_heads.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"

namespace {

void Yoriki_Fill(Busho& b)
{
    for (int16_t& r : b.yoriki) r = -1;
}

bool Holds_Retainers(const Busho& b)
{
    return b.yoriki[0] != -1;
}

}  // namespace

void Busho_Yoriki_Repair()
{
    // 1: an officer (post 4) keeps no retainers; a general of post 3 or higher, or a ronin,
    // serves no patron.
    for (Busho& b : g_Busho) {
        if (b.post == POST_SAMURAI) Yoriki_Fill(b);
        if (b.yorioya != -1 && (b.post <= POST_SHUKUSHOU || b.post == POST_NONE)) b.yorioya = -1;
    }
    // 2: dead or out of service: no links.
    for (Busho& b : g_Busho) {
        if ((b.dead == 1 || b.unplaced == 1) && (b.yorioya != -1 || Holds_Retainers(b))) {
            Yoriki_Fill(b);
            b.yorioya = -1;
        }
    }
    // 3: in play with both: one of the two goes.
    for (Busho& b : g_Busho) {
        if (!Busho_InPlay(b) || b.yorioya == -1 || !Holds_Retainers(b)) continue;
        if (b.post <= POST_SHUKUSHOU) {
            b.yorioya = -1;
        } else {
            Yoriki_Fill(b);
        }
    }
    // 4: one-sided links.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (!Busho_InPlay(b)) continue;
        if (b.yorioya != -1) {
            if (!Busho_IsValid(b.yorioya) ||
                !List_S16_Contains(g_Busho[b.yorioya].yoriki, g, 10)) {
                if (!Busho_IsValid(b.yorioya)) {
                    b.yorioya = -1;
                    Busho_Rehome(g);
                } else {
                    Busho_Yoriki_Dissolve(g);
                }
            }
        } else if (Holds_Retainers(b)) {
            int i = 0;
            while (i < 10 && b.yoriki[i] != -1) {
                const int16_t r = b.yoriki[i];
                if (Busho_IsValid(r) && g_Busho[r].yorioya == g) {
                    ++i;
                    continue;
                }
                if (Busho_IsValid(r)) Busho_Yoriki_Dissolve(r);
                // The entry whose general does not name him as patron leaves his list, so
                // the link ends on both sides.
                if (i < 10 && b.yoriki[i] == r) List_S16_Remove(b.yoriki, r, 10);
            }
        }
    }
    // 5: a retainer marches with his patron and is stationed at his home castle.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (!Busho_InPlay(b) || !Busho_IsValid(b.yorioya)) continue;
        const Busho& p = g_Busho[b.yorioya];
        if ((p.marching != 0 || b.marching != 0) && p.marchTarget != b.marchTarget) {
            b.marchTarget = p.marchTarget;
            b.marching = p.marching;
        }
        if (b.stationCastle != p.homeCastle) b.stationCastle = p.homeCastle;
    }
}

void BushoGroup_EmptyBand_Clear(int16_t group)
{
    if (!Group_IsValid(group)) return;
    for (const Busho& b : g_Busho) {
        if (b.dead == 0 && b.appeared == 1 && b.unplaced == 0 && b.group == group) return;
    }
    BushoGroup& gr = g_BushoGroup[group];
    gr.kind = GROUPKIND_RONIN;
    gr.head = -1;
    // A band left with no man serves no clan, as every group emptied of its men.
    BushoGroup_Home_Clear(group);
}

void Busho_Station_Repair()
{
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (!Busho_InPlay(b) || !Clan_IsValid(b.clan) || !Siro_IsValid(b.stationCastle)) continue;
        const int clan = Clan_Index(b.clan);
        const Daimyouke& d = g_Daimyouke[clan];
        const int16_t s = b.stationCastle;
        const Siro& sr = g_Siro[s];
        switch (static_cast<uint8_t>(sr.lordClass)) {
        case 0:
            if (clan == CLAN_HONGANJI) break;
            if (b.yorioya != -1 && b.yorioya == d.toushu) break;
            if (s == d.honjou) {
                if (Group_IsValid(b.group) && g_BushoGroup[b.group].kind != GROUPKIND_SAMURAI) {
                    b.stationCastle = g_BushoGroup[b.group].homeCastle;
                }
            } else {
                // The seat of the head's own house, which he lords, keeps the clan's men.
                if (!Busho_IsValid(d.toushu) || Siro_ClanHeadSeat_Test(s, clan)) break;
                b.stationCastle = d.honjou;
            }
            break;
        case 1: {
            if (b.special != -1) break;
            if (Busho_IsValid(b.yorioya)) {
                const Busho& p = g_Busho[b.yorioya];
                if (p.post == POST_YOTSUGI && p.group == -1) break;
            }
            b.stationCastle = d.honjou;
            break;
        }
        case 3: {
            const bool lordSpecial = Busho_IsValid(sr.lord) && g_Busho[sr.lord].special != -1;
            if (lordSpecial || b.special != -1) break;
            const int16_t side = Busho_IsValid(b.yorioya) ? g_Busho[b.yorioya].group : b.group;
            if (side != sr.ownerGroup) Busho_Rehome(g);
            break;
        }
        default:
            break;
        }
    }
}

void BushoGroup_ClanRelation_RepairB()
{
    BushoGroup_ClanRelation_Repair();
}

void Roster_Normalize()
{
    const int16_t fought = g_KassenState.castle;
    auto usable = [fought](int16_t c) { return Siro_IsValid(c) && c != fought; };

    // 1
    Busho_Yoriki_Repair();

    // 2: a castle lord (post 3) who lords no castle becomes an officer.
    static uint8_t lords[BUSHO_COUNT];
    for (uint8_t& x : lords) x = 0;
    for (const Siro& s : g_Siro) {
        if (Busho_IsValid(s.lord)) lords[s.lord] = 1;
    }
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        if (g_Busho[g].post == POST_SHUKUSHOU && !lords[g]) g_Busho[g].post = POST_SAMURAI;
    }

    // 3: groups. Each group works with the list of its own castles only.
    bool skipKinds = false;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.kind == GROUPKIND_SAMURAI) BushoGroup_EmptyBand_Clear(g);
        int16_t L[SIRO_COUNT];
        int n = 0;
        bool headsClan = false;
        if (gr.kind == GROUPKIND_FUDAI && Clan_IsValid(gr.masterClan) && Busho_IsValid(gr.head) &&
            gr.head == g_Daimyouke[Clan_Index(gr.masterClan)].toushu) {
            skipKinds = true;
            headsClan = true;
            const int16_t honjou = g_Daimyouke[Clan_Index(gr.masterClan)].honjou;
            for (int16_t c = 0; c < SIRO_COUNT; ++c) {
                const Siro& s = g_Siro[c];
                // The castle fought over is lost to the group only when another now holds it:
                // after a siege beaten off it is still the group's.
                if (s.lord != gr.head || c == honjou || (c == fought && s.ownerGroup != g)) continue;
                if (s.ownerGroup == g) L[n++] = c;
            }
        }
        if ((gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA ||
             gr.kind == GROUPKIND_GOUZOKU) &&
            Siro_IsValid(gr.homeCastle) && g_Siro[gr.homeCastle].ownerGroup != g) {
            // The clan head's own house lost its home castle in the battle. The kinds are not
            // recomputed after this repair, so the house is settled here: with castles of his
            // left it makes one of them its home (the draw picks among several).
            if (gr.homeCastle == fought && n == 1) {
                gr.homeCastle = L[0];
            } else if (gr.kind == GROUPKIND_FUDAI && gr.homeCastle == fought && n >= 2) {
                gr.homeCastle = L[Rand_Mod(n)];
            }
        }
        if (headsClan) {
            // The clan head's own house is a house while it holds a castle, whoever of its men
            // lords it: without a home castle of its own it takes its first castle as its home.
            // With no castle left at all it is an officer band without home castle. Castles the
            // head governs for the clan are not the house's and keep it no house.
            const int16_t first = BushoGroup_FirstSiro_Get(g);
            if (first == -1) {
                gr.kind = GROUPKIND_SAMURAI;
                gr.homeCastle = -1;
            } else if (!Siro_IsValid(gr.homeCastle) || g_Siro[gr.homeCastle].ownerGroup != g) {
                // A castle of it the head lords, else one a man of it in play lords, who keeps it;
                // else its best castle, which the head lords: a seat has a living lord of the house.
                gr.homeCastle = n > 0 ? L[0] : int16_t{-1};
                if (n == 0) BushoGroup_OwnSeat_Settle(g, gr.head);
            }
        }
    }

    // 4, 5, 6, 7, 8
    Busho_Station_Repair();
    Roster_FollowSiroOwner();
    if (!skipKinds) BushoGroup_Kind_Recompute(1);
    Roster_DeadHeirs_Remove();
    Roster_DeadPosts_Clear();
    BushoGroup_ClanRelation_RepairB();

    // 9: generals without a castle (the uprising leaders 2900..2999 are left alone).
    bool outOfService = false;
    for (int16_t g = 0; g < 2900; ++g) {
        Busho& b = g_Busho[g];
        if (!Busho_InPlay(b) || Busho_Castle_Get(g) != -1) continue;
        const bool clan = Clan_IsValid(b.clan);
        const int16_t honjou = clan ? g_Daimyouke[Clan_Index(b.clan)].honjou : -1;
        if (Busho_IsValid(b.yorioya)) {
            const int16_t home = g_Busho[b.yorioya].homeCastle;
            if (Siro_IsValid(home)) {
                b.stationCastle = home;
            } else {
                b.unplaced = 1;
            }
        } else if (Group_IsValid(b.group)) {
            const int16_t home = g_BushoGroup[b.group].homeCastle;
            if (usable(home)) {
                b.stationCastle = home;
            } else if (clan && usable(honjou)) {
                b.stationCastle = honjou;
            } else {
                b.unplaced = 1;
            }
        } else if (clan) {
            if (usable(honjou)) {
                b.stationCastle = honjou;
            } else {
                b.unplaced = 1;
            }
        }
        if (Busho_InPlay(b) && Busho_Castle_Get(g) == -1) b.unplaced = 1;
        if (b.unplaced == 1) outOfService = true;
    }
    // A general put out of service here lets go of his post, clan, group and links, as
    // every out-of-service general does.
    if (outOfService) Roster_DeadPosts_Clear();

    // 10: groups without a member in play. A group that still holds castles gives them up
    // first, and the emptied group keeps no home castle or master clan.
    static uint8_t member[GROUP_COUNT];
    for (uint8_t& x : member) x = 0;
    for (const Busho& b : g_Busho) {
        if (Busho_InPlay(b) && Group_IsValid(b.group)) member[b.group] = 1;
    }
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.kind < GROUPKIND_SAMURAI || gr.kind > GROUPKIND_GOUZOKU || member[g]) continue;
        BushoGroup_Siro_Release(g);
        gr.kind = GROUPKIND_RONIN;
        BushoGroup_Home_Clear(g);
    }
}
