#include "harness/service_checks.h"

#include "tables/game_tables.h"
#include "tables/record_ids.h"

namespace harness {

namespace {

// He stands on the clan's heir list.
bool Clan_Heir_Test(int clan, int16_t busho)
{
    if (!Clan_IsValid(clan)) return false;
    for (int16_t h : g_Daimyouke[Clan_Index(clan)].yotsugi) {
        if (h == -1) break;
        if (h == busho) return true;
    }
    return false;
}

std::string ClanName(int clan)
{
    return Clan_IsNone(clan) ? std::string("no clan") : "clan " + std::to_string(Clan_Index(clan));
}

// Lines past this many are dropped: one fault can break a link for every man of a house.
constexpr size_t kMaxLines = 40;

}  // namespace

std::vector<std::string> World_Service_Violations()
{
    std::vector<std::string> out;
    auto bad = [&](const std::string& s) {
        if (out.size() < kMaxLines) out.push_back(s);
    };

    // Governors: a man of the ruling clan in play, in the 家老 post or on the clan's heir list
    // (太守任命 may make an heir a governor, who keeps his heir's post; the list, not the post,
    // makes him an heir).
    for (int k = 0; k < KUNI_COUNT; ++k) {
        const Kuni& kuni = g_Kuni[k];
        const int16_t t = kuni.taishu;
        if (t == -1) continue;
        const std::string who = "province " + std::to_string(k) + ": governor " + std::to_string(t);
        if (!Busho_IsValid(t)) {
            bad(who + " is no general");
            continue;
        }
        const Busho& b = g_Busho[t];
        if (!Busho_InPlay(b)) bad(who + " is out of play");
        if (Clan_Index(b.clan) != Clan_Index(kuni.shihai))
            bad(who + " serves " + ClanName(b.clan) + ", the province is ruled by " + ClanName(kuni.shihai));
        if (b.post != POST_KAROU && !Clan_Heir_Test(kuni.shihai, t))
            bad(who + " holds post " + std::to_string(int(b.post)));
    }

    // Men of a house or band.
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        const Busho& b = g_Busho[i];
        if (!Busho_InPlay(b) || b.group == -1) continue;
        const std::string who = "general " + std::to_string(i) + " of group " + std::to_string(b.group);
        if (!Group_IsValid(b.group)) {
            bad(who + ": no such group");
            continue;
        }
        const BushoGroup& g = g_BushoGroup[b.group];
        if (g.gone == 1) {
            bad(who + ": the group is gone");
            continue;
        }
        if (Clan_Index(b.clan) != Clan_Index(g.masterClan))
            bad(who + " serves " + ClanName(b.clan) + ", his group " + ClanName(g.masterClan));
    }

    // Castles held by a group: a house (譜代, 外様, 豪族) in play that serves the castle's clan, or,
    // on a castle of no clan, a house that serves none. A band holds no castle.
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.ownerGroup == -1) continue;
        const std::string who = "castle " + std::to_string(c) + ": held by group " + std::to_string(s.ownerGroup);
        if (!Group_IsValid(s.ownerGroup)) {
            bad(who + ", no such group");
            continue;
        }
        const BushoGroup& g = g_BushoGroup[s.ownerGroup];
        if (g.gone == 1) {
            bad(who + ", which is gone");
            continue;
        }
        if (g.kind != GROUPKIND_FUDAI && g.kind != GROUPKIND_TOZAMA && g.kind != GROUPKIND_GOUZOKU) {
            bad(who + " of kind " + std::to_string(int(g.kind)));
            continue;
        }
        if (Clan_Index(g.masterClan) != Clan_Index(s.ownerClan))
            bad(who + ", which serves " + ClanName(g.masterClan) + ", the castle is of " + ClanName(s.ownerClan));
    }

    // A house's seat is a castle the house holds.
    for (int i = 0; i < GROUP_COUNT; ++i) {
        const BushoGroup& g = g_BushoGroup[i];
        if (g.gone == 1 || g.homeCastle == -1) continue;
        if (g.kind != GROUPKIND_FUDAI && g.kind != GROUPKIND_TOZAMA && g.kind != GROUPKIND_GOUZOKU) continue;
        const std::string who = "group " + std::to_string(i) + ": seat " + std::to_string(g.homeCastle);
        if (!Siro_IsValid(g.homeCastle)) {
            bad(who + " is no castle");
            continue;
        }
        const int16_t holder = g_Siro[g.homeCastle].ownerGroup;
        if (holder != i) bad(who + " is held by group " + std::to_string(holder));
    }

    // Castle lords.
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.lord == -1) continue;
        const std::string who = "castle " + std::to_string(c) + ": lord " + std::to_string(s.lord);
        if (!Busho_IsValid(s.lord)) {
            bad(who + " is no general");
            continue;
        }
        const Busho& b = g_Busho[s.lord];
        if (!Busho_InPlay(b)) {
            // A clan's head who fell with no heir in play and no candidate to follow him stays
            // its recorded head, and the lord of its castles, until the next update phase's head
            // succession installs his successor (who takes over the castles the fallen head
            // still lords) or the clan's ruin clears them.
            if (b.dead == 1 && Clan_IsValid(s.ownerClan) && g_Daimyouke[Clan_Index(s.ownerClan)].toushu == s.lord)
                continue;
            bad(who + " is out of play");
            continue;
        }
        if (!Clan_IsNone(s.ownerClan)) {
            if (Clan_Index(b.clan) != Clan_Index(s.ownerClan))
                bad(who + " serves " + ClanName(b.clan) + ", the castle is of " + ClanName(s.ownerClan));
        } else if (s.ownerGroup != -1) {
            if (b.group != s.ownerGroup)
                bad(who + " stands in group " + std::to_string(b.group) + ", the castle is held by group " +
                    std::to_string(s.ownerGroup));
        } else if (!Clan_IsNone(b.clan)) {
            bad(who + " serves " + ClanName(b.clan) + ", nobody holds the castle");
        }
    }
    return out;
}

}  // namespace harness
