// The roster invariants the upkeep keeps, as a check over the live world tables that lists
// what it finds wrong (empty when the world is sound).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"

// Three marker arrays are built first: groups that hold a castle and generals who lord one from
// the castle pass, and groups with a member in play from the general loop; the group checks that
// follow use all three.
inline std::vector<std::string> Roster_Violations()
{
    std::vector<std::string> v;
    auto bad = [&](const std::string& s) {
        // Messages stop at 40, so a badly broken world still gives a failure message that can be
        // read.
        if (v.size() < 40) v.push_back(s);
    };
    auto inPlay = [](const Busho& b) { return Busho_InPlay(b) != 0; };
    std::vector<int> holds(GROUP_COUNT, 0), members(GROUP_COUNT, 0), lords(BUSHO_COUNT, 0);
    for (const Siro& s : g_Siro) {
        if (Group_IsValid(s.ownerGroup)) holds[s.ownerGroup] = 1;
        if (Busho_IsValid(s.lord)) lords[s.lord] = 1;
    }
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        const Busho& b = g_Busho[i];
        const std::string who = "general " + std::to_string(i) + ": ";
        if (inPlay(b) && Group_IsValid(b.group)) members[b.group] = 1;
        // A general is out of play when dead, or when he has appeared but is unplaced.
        const bool out = b.dead == 1 || (b.appeared == 1 && b.unplaced == 1);
        if (out && (b.post != POST_NONE || b.homeCastle != -1 || b.stationCastle != -1 ||
                    b.marchTarget != -1 || b.marching != 0 || !Clan_IsNone(b.clan) ||
                    b.group != -1 || b.yorioya != -1 || b.yoriki[0] != -1)) {
            bad(who + "out of play but holds a place or link");
        }
        // Only the dead must drop origin clan and kin; an unplaced general keeps both.
        if (b.dead == 1 && (!Clan_IsNone(b.originClan) || b.originGroup != -1 || b.kin != -1)) {
            bad(who + "dead with an origin or kin");
        }
        // Patron and retainer links are checked from both ends; 10 is the length of the yoriki
        // list.
        for (int16_t r : b.yoriki) {
            if (r == -1) continue;
            if (!Busho_IsValid(r) || g_Busho[r].yorioya != i) bad(who + "retainer link one-sided");
        }
        if (b.yorioya != -1 &&
            (!Busho_IsValid(b.yorioya) || !List_S16_Contains(g_Busho[b.yorioya].yoriki, i, 10))) {
            bad(who + "patron link one-sided");
        }
        // A general of post 3 in play must lord some castle, as the lords array records.
        if (inPlay(b) && b.post == POST_SHUKUSHOU && !lords[i]) bad(who + "post 3 lords no castle");
        if (inPlay(b) && b.yorioya == -1) {
            // Only levy slots 1, 2, 3 and 5 are checked here; soldiers in those slots need a valid
            // castle.
            for (int slot : {1, 2, 3, 5}) {
                if (!Siro_IsValid(b.levy[slot].siro) && b.levy[slot].heishi != 0) {
                    bad(who + "levy soldiers without castle");
                }
            }
        }
        // A general at a group's castle serves the group's master clan if he has a group, else his
        // own clan, and that clan must own the castle.
        if (inPlay(b) && Busho_AtGroupSiro_Test(static_cast<int16_t>(i))) {
            const int side = Group_IsValid(b.group) ? Clan_Index(g_BushoGroup[b.group].masterClan)
                                                    : Clan_Index(b.clan);
            if (side != Clan_Index(g_Siro[b.stationCastle].ownerClan)) {
                bad(who + "serves another clan than the castle's owner");
            }
        }
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone == 1) continue;
        for (int16_t h : d.yotsugi) {
            if (Busho_IsValid(h) && g_Busho[h].dead == 1) bad("clan " + std::to_string(c) + ": dead heir");
        }
    }
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1) continue;
        const std::string who = "group " + std::to_string(g) + ": ";
        for (int16_t h : gr.heirs) {
            if (Busho_IsValid(h) && g_Busho[h].dead == 1) bad(who + "dead heir");
        }
        const int m = Clan_Index(gr.masterClan);
        // Kinds 2 and 3 must have a master clan; kinds 0, 4 and 5 must have none.
        const bool needsMaster = gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA;
        const bool noMaster = gr.kind == GROUPKIND_RONIN || gr.kind == GROUPKIND_GOUZOKU ||
                              gr.kind == GROUPKIND_EXTINCT;
        if (needsMaster && m == CLAN_NONE) bad(who + "kind 2/3 without master clan");
        if (noMaster && m != CLAN_NONE) bad(who + "kind 0/4/5 with a master clan");
        bool masterVassal = false;
        for (const GroupClanSlot& s : gr.kankei) {
            if (s.clan == CLAN_NONE) continue;
            // A vassal state may only point at the master, a gentry group (kind 4) is never a
            // vassal, and a kind 2 group keeps slots toward no other clan.
            if (s.state == GROUPSTATE_VASSAL && s.clan != m) bad(who + "vassal toward another clan");
            if (s.state == GROUPSTATE_VASSAL && gr.kind == GROUPKIND_GOUZOKU) bad(who + "gentry vassal");
            if (gr.kind == GROUPKIND_FUDAI && s.clan != m) bad(who + "kind 2 keeps another clan's slot");
            if (s.clan == m && s.state == GROUPSTATE_VASSAL) masterVassal = true;
        }
        // Kinds 1 and 2 with a master must hold the vassal state in their slot toward that master.
        if ((gr.kind == GROUPKIND_SAMURAI || gr.kind == GROUPKIND_FUDAI) && m != CLAN_NONE &&
            !masterVassal) {
            bad(who + "no vassal slot toward its master");
        }
        // These range checks use the kind numbers in order: 1 to 4 need a member in play, and 2 to
        // 4 need a castle.
        if (gr.kind >= GROUPKIND_SAMURAI && gr.kind <= GROUPKIND_GOUZOKU && !members[g]) {
            bad(who + "kind 1..4 without member in play");
        }
        if (gr.kind >= GROUPKIND_FUDAI && gr.kind <= GROUPKIND_GOUZOKU && !holds[g]) {
            bad(who + "kind 2..4 holds no castle");
        }
        if (gr.kind == GROUPKIND_RONIN && (holds[g] || members[g])) {
            bad(who + "kind 0 holds a castle or has a member in play");
        }
        // Only a house has a seat: an officer band has no home castle.
        if (gr.kind == GROUPKIND_SAMURAI && gr.homeCastle != -1) bad(who + "kind 1 with a home castle");
    }
    for (int c = 0; c < SIRO_COUNT; ++c) {
        // A castle's level may not pass its levelMax.
        if (g_Siro[c].level > g_Siro[c].levelMax) bad("castle " + std::to_string(c) + ": level");
    }
    return v;
}

// The lines of a list of violations, one per line, for a failure message.
inline std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

// The roster's violations but one that the world events cause on their own (an earthquake lifts
// an abandoned castle's level 0 to 1, above its maximum of 0, until its icon is rebuilt), joined.
inline std::string Roster_Violations_ButQuake()
{
    std::string s;
    for (const std::string& v : Roster_Violations()) {
        // sscanf returns 1 only for castle level messages; those for an abandoned castle at level
        // 1 are dropped, and every other line is kept.
        int c = -1;
        if (std::sscanf(v.c_str(), "castle %d: level", &c) == 1 && c >= 0 && c < SIRO_COUNT &&
            g_Siro[c].haijou == 1 && g_Siro[c].level == 1)
            continue;
        s += v + "\n";
    }
    return s;
}
