// Roster upkeep and repairs.
#include "tables/roster_upkeep.h"

#include <array>

#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

// Used wherever a general loses his station or service, so that no march is left pointing at a
// castle he no longer serves from.
void March_Cancel(Busho& b)
{
    b.marchTarget = -1;
    b.marching = 0;
}

// A group number outside the table, or a group marked gone, counts as not in use.
// Busho_HeirLists_Remove then leaves that group's heir list alone.
bool Group_InUse(int group)
{
    return Group_IsValid(group) && g_BushoGroup[group].gone != 1;
}

// A clan number outside the table, or a clan marked gone, counts as not in use.
// Busho_HeirLists_Remove then leaves that clan's heir list alone.
bool Clan_InUse(int clan)
{
    return Clan_IsValid(clan) && g_Daimyouke[Clan_Index(clan)].gone != 1;
}

// Every occurrence of the value leaves the list (the later entries move up).
template <size_t N>
void List_RemoveAll(int16_t (&list)[N], int16_t value)
{
    while (List_S16_Contains(list, value, N)) List_S16_Remove(list, value, N);
}

// The fields of a general who holds nothing; `full` also covers origin and kin (dead).
bool Fields_Clear(const Busho& b, bool full)
{
    // The retainer list counts as empty when its first entry is -1. Roster_DeadPosts_Clear calls
    // this to skip records that already hold nothing, so Fields_Set writes only where something is
    // left.
    bool clear = b.post == POST_NONE && b.homeCastle == -1 && b.stationCastle == -1 &&
                 b.marchTarget == -1 && b.marching == 0 && Clan_IsNone(b.clan) &&
                 b.group == -1 && b.yorioya == -1 && b.yoriki[0] == -1;
    // Origin clan, origin group and kin must also be empty, but only for the full check used on
    // dead generals; out-of-service generals keep them.
    if (full) clear = clear && Clan_IsNone(b.originClan) && b.originGroup == -1 && b.kin == -1;
    return clear;
}

// Clears the fields and both kinds of retainer link.
void Fields_Set(int16_t busho, bool full)
{
    // The record is cleared field by field. The patron's list is fixed before his own `yorioya` is
    // overwritten, because that field is the only way to find the patron.
    Busho& b = g_Busho[busho];
    b.post = POST_NONE;
    b.homeCastle = -1;
    b.stationCastle = -1;
    March_Cancel(b);
    b.clan = -1;
    b.group = -1;
    if (full) {
        b.originClan = -1;
        b.originGroup = -1;
        b.kin = -1;
    }
    // Taking him out of the patron's list ends the link on both sides. Without this, the patron
    // would keep naming a retainer whose patron field is -1.
    if (Busho_IsValid(b.yorioya)) {
        List_S16_Remove(g_Busho[b.yorioya].yoriki, busho, 10);
    }
    b.yorioya = -1;
    // Retainers are let go as well (also when he had a patron), so one pass leaves no
    // link behind. A retainer whose patron field names someone else keeps that link.
    for (int i = 0; i < 10; ++i) {
        const int16_t r = b.yoriki[i];
        if (Busho_IsValid(r) && g_Busho[r].yorioya == busho) g_Busho[r].yorioya = -1;
        b.yoriki[i] = -1;
    }
}

// The castles the group holds into the caller's list; their number.
int Group_Castles(int16_t group, int16_t (&list)[SIRO_COUNT])
{
    // The list ends at the first -1, and callers stop there. The count returned here is not read
    // by the callers in this file.
    return BushoGroup_SiroList_Get(group, list);
}

// Every relation slot is emptied: no clan and no state. A dissolved group therefore keeps no
// vassal or other tie to any clan.
void Group_Slots_Clear(BushoGroup& gr)
{
    for (GroupClanSlot& s : gr.kankei) {
        s.clan = CLAN_NONE;
        s.state = GROUPSTATE_NONE;
    }
}

// What BushoGroup_Empty_Dissolve and Busho_Masterless_Make do to the group itself.
void Group_Dissolve(int16_t group)
{
    // Outsiders are evicted first, while the castles are still recorded as the group's. Castles
    // are released before `masterClan` is cleared, because the release reads the master clan to
    // give 譜代 and 外様 castles back to its head.
    BushoGroup& gr = g_BushoGroup[group];
    if (gr.kind == GROUPKIND_TOZAMA || gr.kind == GROUPKIND_GOUZOKU) {
        BushoGroup_SiroOutsiders_Evict(group);
    }
    // An officer band's castles are not released here; every other kind gives up all its castles.
    if (gr.kind != GROUPKIND_SAMURAI) BushoGroup_Siro_Release(group);
    gr.kind = GROUPKIND_RONIN;
    gr.homeCastle = -1;
    gr.masterClan = -1;
    Group_Slots_Clear(gr);
}

void Fate_Raise(Busho& b)
{
    // The count rises by Rand_Mod(5) + 1 and is held at 20 by the cap argument. For example, 18
    // plus a step of 4 stays at 20.
    Sat_U8_AddCap(b.fateCount, Rand_Mod(5) + 1, 20);
}

}  // namespace

// ---- dead and out-of-service generals -------------------------------------------------

void Roster_DeadPasses_Run()
{
    // Runs both dead-general passes: heirs are dropped from heir lists, then every dead or
    // out-of-service general's fields and links are cleared.
    Roster_DeadHeirs_Remove();
    Roster_DeadPosts_Clear();
}

// Group heir lists (8 entries) and clan heir lists (16 entries) lose their dead members. Records
// marked gone are skipped.
void Roster_DeadHeirs_Remove()
{
    for (int g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1) continue;
        int i = 0;
        // `i` moves on only when the entry is kept, because List_S16_Remove moves the later
        // entries up into slot i. For example, [5,7,-1] with 5 dead becomes [7,-1,…] and is read
        // again at index 0.
        while (i < 8 && gr.heirs[i] != -1) {
            const int16_t h = gr.heirs[i];
            if (Busho_IsValid(h) && g_Busho[h].dead == 1) {
                List_S16_Remove(gr.heirs, h, 8);
            } else {
                ++i;
            }
        }
    }
    for (int c = 0; c < CLAN_COUNT; ++c) {
        Daimyouke& d = g_Daimyouke[c];
        if (d.gone == 1) continue;
        int i = 0;
        while (i < 16 && d.yotsugi[i] != -1) {
            const int16_t h = d.yotsugi[i];
            if (Busho_IsValid(h) && g_Busho[h].dead == 1) {
                List_S16_Remove(d.yotsugi, h, 16);
            } else {
                ++i;
            }
        }
    }
}

void Roster_DeadPosts_Clear()
{
    // A dead general gets the full clear. A living general who has appeared but is out of service
    // keeps his origin and kin. A general who has not yet appeared is left untouched.
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (b.dead == 1) {
            if (!Fields_Clear(b, true)) Fields_Set(g, true);
        } else if (b.unplaced == 1 && b.appeared == 1) {
            if (!Fields_Clear(b, false)) Fields_Set(g, false);
        }
    }
}

// Only a dead general is detached; for anyone else the call does nothing.
void Busho_Dead_Detach(int16_t busho)
{
    if (!Busho_IsValid(busho) || g_Busho[busho].dead != 1) return;
    const Busho& b = g_Busho[busho];
    // A castle he still lords is handed on, read while he is still of his clan and house; his
    // clan's recorded head keeps his until the clan's succession gives them to the next head.
    const bool clanHead = Clan_IsValid(b.clan) && g_Daimyouke[Clan_Index(b.clan)].toushu == busho;
    if (!clanHead) Castles_ToHouseHead(busho, -1);
    // His clan and group are still set at this point, so they name the heir lists he must leave.
    // Fields_Set clears them only in the next line.
    Busho_HeirLists_Remove(static_cast<uint8_t>(Clan_Index(b.clan)), b.group, busho);
    if (!Fields_Clear(b, true)) Fields_Set(busho, true);
}

// Chooses who lords the castle after `leaving`, or -1 when the castle or the leaving general is
// out of range. The owner group's head comes first, then the leaving general's clan head, or his
// group head when he has no clan.
int16_t Siro_NextLord_Get(int16_t castle, int16_t leaving)
{
    if (!Siro_IsValid(castle) || !Busho_IsValid(leaving)) return -1;
    const Siro& s = g_Siro[castle];
    if (Group_IsValid(s.ownerGroup)) {
        const BushoGroup& house = g_BushoGroup[s.ownerGroup];
        const int16_t head = house.head;
        // The house head counts only if he is someone else, in play, and still a member of the
        // group that owns the castle.
        const bool headStays = head != leaving && Busho_IsValid(head) && Busho_InPlay(g_Busho[head]) &&
                               g_Busho[head].group == s.ownerGroup;
        // A house keeps its seat, and an outside or gentry house every castle it holds, under
        // a lord of its own.
        if (headStays && (house.homeCastle == castle || house.kind == GROUPKIND_TOZAMA ||
                          house.kind == GROUPKIND_GOUZOKU))
            return head;
    }
    const Busho& b = g_Busho[leaving];
    // The clan head is preferred to the group head. A general with a clan never falls back to his
    // group's head, even when the clan has no head.
    int16_t lord = -1;
    if (Clan_IsValid(b.clan)) lord = g_Daimyouke[Clan_Index(b.clan)].toushu;
    else if (Group_IsValid(b.group)) lord = g_BushoGroup[b.group].head;
    // -1 when the chosen man is out of range or is the general who is leaving, so a castle is
    // never handed back to the man giving it up.
    if (!Busho_IsValid(lord) || lord == leaving) return -1;
    // A clan whose head has fallen keeps him as its head, his record cleared, until the update's
    // succession: a castle of the clan goes to him, and with his to the next head. Left without
    // lord, it was no castle of anybody's to hand on.
    if (Clan_IsValid(b.clan) && Clan_Index(s.ownerClan) == Clan_Index(b.clan) && g_Busho[lord].dead != 0)
        return lord;
    // Only a man of the castle's clan (of none, for a castle of no clan) may lord it: a head who
    // has gone over to another clan leaves it without lord.
    return Clan_Index(g_Busho[lord].clan) == Clan_Index(s.ownerClan) ? lord : int16_t{-1};
}

// Calls Siro_NextLord_Get with the castle's current lord as the one leaving, so a castle with no
// valid lord gets -1 back from it.
void Siro_Lord_HandOn(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    const int16_t next = Siro_NextLord_Get(castle, s.lord);
    s.lord = next;
    // The lord class is recomputed for whoever now lords the castle, including the case where
    // nobody does.
    s.lordClass = static_cast<int8_t>(Busho_LordClass_Get(next, 0));
    // The castle leaves its group when the new lord is not of that group. For example, a house
    // castle handed to a clan head of no group ends with `ownerGroup` -1.
    if (!Busho_IsValid(next) || g_Busho[next].group != s.ownerGroup) s.ownerGroup = -1;
}

// Pass -1 as `kept` to hand on every castle he lords. Otherwise the one castle named by `kept`
// stays with him.
void Castles_ToHouseHead(int16_t busho, int16_t kept)
{
    if (!Busho_IsValid(busho)) return;
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (g_Siro[c].lord == busho && c != kept) Siro_Lord_HandOn(c);
}

// Resettles a general in play whose home castle is gone, or is no longer lorded by him, or is the
// `except` castle. A clan head is never moved here.
void Busho_HomeLost_Settle(int16_t busho, int16_t except)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    if (!Busho_InPlay(b) || b.post == POST_TOUSHU) return;
    if (Siro_IsValid(b.homeCastle) && b.homeCastle != except && g_Siro[b.homeCastle].lord == busho) return;
    const int clan = Clan_Index(b.clan);
    int16_t best = -1;
    bool bestOwn = false;
    // Among the castles he lords within his own clan, excluding `except`: one held by his own
    // group wins; then the higher kokudaka; then the higher level. On a full tie the first castle
    // found stays. For example, an own castle of 300 beats another group's castle of 500.
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if (s.lord != busho || c == except || Clan_Index(s.ownerClan) != clan) continue;
        const bool own = Group_IsValid(b.group) && s.ownerGroup == b.group;
        if (best != -1) {
            const Siro& t = g_Siro[best];
            if (own != bestOwn) {
                if (!own) continue;
            } else if (s.kokudaka != t.kokudaka ? s.kokudaka < t.kokudaka : s.level <= t.level) {
                continue;
            }
        }
        best = c;
        bestOwn = own;
    }
    // A castle found becomes his home. The station is cleared, his stipend is set from the
    // kokudaka of everything he lords, and his retainers are re-homed to follow him.
    if (best != -1) {
        b.homeCastle = best;
        b.stationCastle = -1;
        b.stipend = Siro_Kokudaka_Sum(SIROSCOPE_LORD, busho);
        Busho_Yoriki_Rehome(busho);
        return;
    }
    // With no castle to keep, every castle he still lords (except `except`) is handed on, and
    // post-1 or post-3 lords are lowered to officers on a stipend of 1000.
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (g_Siro[c].lord == busho && c != except) Siro_Lord_HandOn(c);
    b.homeCastle = -1;
    if (b.post == POST_KAROU || b.post == POST_SHUKUSHOU) {
        Busho_Governorships_Release(busho);
        b.post = POST_SAMURAI;
        b.stipend = 1000;
    }
    Busho_Yoriki_Dissolve(busho);
    if (b.post == POST_YOTSUGI) {
        // An heir lording no castle serves at his clan's main castle, on the stipend of an heir
        // who lords none.
        b.stationCastle = Clan_IsValid(b.clan) ? g_Daimyouke[clan].honjou : int16_t{-1};
        b.stipend = 1000;
        return;
    }
    // Anyone other than an heir is re-homed, which may leave him masterless when he has no patron,
    // house or clan castle to go to.
    Busho_Rehome(busho);
}

// After his governorships are released, every castle he lords under the 家老 lord class drops to the
// 宿将 class. His other castles keep their class.
void Busho_Governorship_Leave(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho_Governorships_Release(busho);
    for (Siro& s : g_Siro)
        if (s.lord == busho && s.lordClass == LORDCLASS_KAROU) s.lordClass = LORDCLASS_SHUKUSHOU;
}

// Removes him from both lists however many times he appears. Lists of groups or clans that are out
// of range or gone are skipped.
void Busho_HeirLists_Remove(uint8_t clan, int16_t group, int16_t busho)
{
    if (Group_InUse(group)) List_RemoveAll(g_BushoGroup[group].heirs, busho);
    if (Clan_InUse(clan)) List_RemoveAll(g_Daimyouke[clan].yotsugi, busho);
}

// Rebuilds the list in order, dropping every entry equal to `retainer` and every -1 gap. For
// example, [4,9,12,-1,…] without 9 becomes [4,12,-1,…].
void Busho_Yoriki_Remove(int16_t patron, int16_t retainer)
{
    if (!Busho_IsValid(patron)) return;
    Busho& p = g_Busho[patron];
    std::array<int16_t, 10> kept;
    kept.fill(-1);
    int n = 0;
    for (int16_t r : p.yoriki) {
        if (r == -1 || r == retainer) continue;
        kept[n++] = r;
    }
    for (int i = 0; i < 10; ++i) p.yoriki[i] = kept[i];
    // The retainer's patron field is cleared without checking whom it names.
    if (Busho_IsValid(retainer)) g_Busho[retainer].yorioya = -1;
}

// ---- groups -------------------------------------------------------------------------

void BushoGroup_Home_Clear(int16_t group)
{
    // Clears the home castle and master clan first, then the group's vassal state through
    // BushoGroup_VassalState_Clear.
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    gr.homeCastle = -1;
    gr.masterClan = -1;
    BushoGroup_VassalState_Clear(group);
}

// Every castle the group holds loses its owner group. What happens next depends on the kind: 譜代
// and 外様 castles stay with their clan under its head, while 豪族 and other castles lose clan and
// lord.
void BushoGroup_Siro_Release(int16_t group)
{
    if (!Group_IsValid(group)) return;
    const BushoGroup& gr = g_BushoGroup[group];
    int16_t list[SIRO_COUNT];
    Group_Castles(group, list);
    for (int16_t c : list) {
        if (c == -1) break;
        if (!Siro_IsValid(c)) continue;
        Siro& s = g_Siro[c];
        s.ownerGroup = -1;
        if (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) {
            // Back to the master clan's head; a group without master clan leaves the castle
            // without lord rather than reading clan record 255.
            if (Clan_IsValid(gr.masterClan)) {
                s.lord = g_Daimyouke[Clan_Index(gr.masterClan)].toushu;
                s.lordClass = 0;
            } else {
                s.lord = -1;
                s.lordClass = -1;
            }
        } else if (gr.kind == GROUPKIND_GOUZOKU) {
            s.ownerClan = -1;
            s.lord = -1;
            // A 豪族 castle keeps lord class 7 while other released castles take -1.
            s.lordClass = 7;
        } else {
            s.ownerClan = -1;
            s.lord = -1;
            s.lordClass = -1;
        }
    }
}

// A castle held by a group but lorded by an outsider, or by nobody, is given to the group's head.
// The lord class is not changed here.
void Siro_GroupLord_Claim(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    if (!Group_IsValid(s.ownerGroup)) return;
    if (Busho_IsValid(s.lord) && g_Busho[s.lord].group == s.ownerGroup) return;
    s.lord = g_BushoGroup[s.ownerGroup].head;
}

// Sets each group's kind from three facts: whether it holds a castle, whether any general in play
// belongs to it, and the lord class of its first castle.
void BushoGroup_Kind_Recompute(uint8_t)
{
    static uint8_t holds[GROUP_COUNT];
    static uint8_t member[GROUP_COUNT];
    for (int g = 0; g < GROUP_COUNT; ++g) holds[g] = member[g] = 0;
    for (const Siro& s : g_Siro) {
        if (Group_IsValid(s.ownerGroup)) holds[s.ownerGroup] = 1;
    }
    for (const Busho& b : g_Busho) {
        if (Busho_InPlay(b) && Group_IsValid(b.group)) member[b.group] = 1;
    }
    // Nothing below moves a general, so every group's member count is counted once.
    static int16_t counts[GROUP_COUNT];
    BushoGroup_MemberCounts_Fill(counts);
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1) continue;
        // A kind above 5 is settled from the head once, then examined under its new kind
        // (always 0..4), so the loop runs at most twice.
        for (int round = 0; round < 2; ++round) {
            // The member count is reduced to 0 or 1, for no members or some members.
            int m = counts[g];
            if (m > 1) m = 1;
            const int16_t first = BushoGroup_FirstSiro_Get(g);
            const int L = first != -1 ? static_cast<uint8_t>(g_Siro[first].lordClass) : 255;
            // A value of 1 (has members) becomes 4, 3 or 2 when the first castle's lord class is
            // 5, 4 or 3. Any other class, or no castle at all (255), leaves 1.
            auto mapped = [L](int v) {
                if (v != 1) return v;
                if (L == 5) return 4;
                if (L == 4) return 3;
                if (L == 3) return 2;
                return v;
            };
            const bool h = holds[g] != 0, mem = member[g] != 0;
            // A kind above 5 is settled from the head's post alone: an officer head gives an
            // officer band, a head with no post gives a masterless group, and a head without a
            // clan gives a 豪族 house.
            if (gr.kind > GROUPKIND_EXTINCT) {
                const int16_t head = gr.head;
                if (!Busho_IsValid(head)) {
                    gr.kind = GROUPKIND_RONIN;
                    BushoGroup_Home_Clear(g);
                } else {
                    const Busho& hb = g_Busho[head];
                    if (hb.post == POST_SAMURAI) {
                        gr.kind = GROUPKIND_SAMURAI;
                        gr.homeCastle = -1;
                    } else if (hb.post == POST_NONE) {
                        gr.kind = GROUPKIND_RONIN;
                        BushoGroup_Home_Clear(g);
                    } else {
                        // Post 3, and likewise the higher posts 0..2: a house of its own,
                        // 譜代 under a clan, 豪族 without one.
                        gr.kind = Clan_IsNone(hb.clan) ? GROUPKIND_GOUZOKU : GROUPKIND_FUDAI;
                    }
                }
                continue;
            }
            int k;
            // A masterless or extinct group with neither castles nor members stays as it is. An
            // extinct group may release castles here but never changes kind.
            if (gr.kind == GROUPKIND_RONIN || gr.kind == GROUPKIND_EXTINCT) {
                if (!h && !mem) break;
                k = mapped(m);
                if (k == 0) BushoGroup_Siro_Release(g);
                if (gr.kind != GROUPKIND_EXTINCT) gr.kind = static_cast<uint8_t>(k);
            } else if (gr.kind == GROUPKIND_SAMURAI) {
                // An officer band with members but no castle stays a band. With no members it
                // becomes kind 0. With a castle of lord class 0 whose clan head is among the
                // band's heirs, it becomes kind 2.
                if (!h && mem) break;
                if (!mem) {
                    k = 0;
                } else {
                    k = mapped(m);
                    if (L == 0 && Clan_IsValid(gr.masterClan)) {
                        const int16_t master = g_Daimyouke[Clan_Index(gr.masterClan)].toushu;
                        if (master != -1 && List_S16_Contains(gr.heirs, master, 8)) k = 2;
                    }
                }
                if (k == 0) BushoGroup_Siro_Release(g);
                gr.kind = static_cast<uint8_t>(k);
            } else {
                // Any other kind is kept while it has both castles and members. Otherwise it
                // becomes 0 or 1 and gives up its castles. For example, a house that lost every
                // castle but kept its men becomes an officer band without a home castle.
                if (h && mem) break;
                k = m;
                if (h) BushoGroup_Siro_Release(g);
                gr.kind = static_cast<uint8_t>(k);
            }
            if (gr.kind == GROUPKIND_RONIN) BushoGroup_Home_Clear(g);
            if (gr.kind == GROUPKIND_SAMURAI) gr.homeCastle = -1;
            break;
        }
    }
}

void BushoGroup_MasterClan_Repair()
{
    // Masterless, 豪族 and extinct groups lose their master clan. A 譜代 or 外様 group without one takes
    // the owner clan of its home castle, which can also be none.
    for (BushoGroup& gr : g_BushoGroup) {
        if (gr.gone == 1) continue;
        if (gr.kind == GROUPKIND_RONIN || gr.kind == GROUPKIND_GOUZOKU ||
            gr.kind == GROUPKIND_EXTINCT) {
            gr.masterClan = -1;
        } else if ((gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) &&
                   Clan_IsNone(gr.masterClan) && Siro_IsValid(gr.homeCastle)) {
            gr.masterClan = g_Siro[gr.homeCastle].ownerClan;
        }
    }
}

void BushoGroup_ClanRelation_Repair()
{
    // Brings each group's relation slots in line with its kind and master clan. Groups marked gone
    // are skipped.
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1) continue;
        const int m = Clan_Index(gr.masterClan);
        const bool mSet = m != CLAN_NONE;
        // 譜代 houses, and officer bands that have a master clan, must show the master clan as their
        // vassal slot. A band's other vassal slots are downgraded to no state, while a 譜代 house's
        // other slots are emptied.
        if (gr.kind == GROUPKIND_SAMURAI || gr.kind == GROUPKIND_FUDAI) {
            if (gr.kind == GROUPKIND_SAMURAI && !mSet) continue;
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan == CLAN_NONE) continue;
                if (s.clan == m) {
                    // Once the master clan's slot is found already at vassal, the scan stops and
                    // the slots after it are left as they are.
                    if (s.state == GROUPSTATE_VASSAL) break;
                    s.state = GROUPSTATE_VASSAL;
                } else if (gr.kind == GROUPKIND_SAMURAI) {
                    if (s.state == GROUPSTATE_VASSAL) s.state = GROUPSTATE_NONE;
                } else {
                    s.clan = CLAN_NONE;
                    s.state = GROUPSTATE_NONE;
                }
            }
            // When no slot names the master clan, one is obtained and set to vassal. A returned
            // index of 8 or more is left unwritten.
            if (mSet && BushoGroup_ClanRelation_Find(gr.kankei, static_cast<uint8_t>(m)) == 255) {
                const uint8_t i = BushoGroup_ClanRelation_Ensure(g, static_cast<uint8_t>(m));
                if (i < 8) gr.kankei[i].state = GROUPSTATE_VASSAL;
            }
        } else if (gr.kind == GROUPKIND_TOZAMA) {
            // A 外様 house keeps its master clan's slot as it is, and only other clans lose vassal
            // state.
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan != CLAN_NONE && s.clan != m && s.state == GROUPSTATE_VASSAL) {
                    s.state = GROUPSTATE_NONE;
                }
            }
        } else if (gr.kind == GROUPKIND_GOUZOKU) {
            for (GroupClanSlot& s : gr.kankei) {
                if (s.clan != CLAN_NONE && s.state == GROUPSTATE_VASSAL) s.state = GROUPSTATE_NONE;
            }
        }
    }
}

// ---- following a castle's new owner ---------------------------------------------------

int Busho_AtGroupSiro_Test(int16_t busho)
{
    // 1 for a general stationed at a castle of lord class 4 or 5 who belongs to no group or to an
    // officer band. A group number that is neither -1 nor in range gives 0.
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (!Siro_IsValid(b.stationCastle)) return 0;
    const int lc = static_cast<uint8_t>(g_Siro[b.stationCastle].lordClass);
    if (lc != 4 && lc != 5) return 0;
    if (b.group == -1) return 1;
    return Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_SAMURAI ? 1 : 0;
}

// The same test narrowed to castles of lord class 5.
int Busho_AtGouzokuSiro_Test(int16_t busho)
{
    if (!Busho_AtGroupSiro_Test(busho)) return 0;
    return static_cast<uint8_t>(g_Siro[g_Busho[busho].stationCastle].lordClass) == 5 ? 1 : 0;
}

// 1 means he follows the castle's new owner clan, and 0 means he is re-homed instead. He follows
// when he has no clan, when he is unmarried and has no patron, or when his patron serves another
// clan.
int Busho_Follow_Decide(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (Clan_IsNone(b.clan)) return 1;
    const bool patron = Busho_IsValid(b.yorioya);
    if (b.married == 0 && !patron) return 1;
    if (patron && Clan_Index(g_Busho[b.yorioya].clan) != Clan_Index(b.clan)) return 1;
    return 0;
}

// The whole group follows unless some member is married or has a patron in the master clan. A
// group without a master clan always follows.
int BushoGroup_Follow_Decide(int16_t group)
{
    if (!Group_IsValid(group)) return 0;
    const int m = Clan_Index(g_BushoGroup[group].masterClan);
    if (m == CLAN_NONE) return 1;
    int16_t list[BUSHO_COUNT];
    BushoGroup_BushoList_Get(group, list);
    for (int16_t g : list) {
        if (g == -1) break;
        if (!Busho_IsValid(g)) continue;
        const Busho& b = g_Busho[g];
        if (b.married != 0) return 0;
        if (Busho_IsValid(b.yorioya) && Clan_Index(g_Busho[b.yorioya].clan) == m) return 0;
    }
    return 1;
}

namespace {

// His march is cancelled when the first castle of his home is held by a group other than
// `holdGroup`, the group holding the castle he is following.
void Follow_MarchCheck(int16_t busho, int16_t holdGroup)
{
    const int16_t c = Busho_HomeFirstCastle_Get(busho);
    if (Siro_IsValid(c) && g_Siro[c].ownerGroup != holdGroup) March_Cancel(g_Busho[busho]);
}

}  // namespace

// With `follow` 0 he is re-homed and keeps his clan. Otherwise governorships are released before
// the clan is overwritten, because the comparison reads the old clan.
void Busho_Clan_Follow(int16_t busho, uint8_t follow, uint8_t clan, int16_t holdGroup)
{
    if (!Busho_IsValid(busho)) return;
    if (follow == 0) {
        Busho_Rehome(busho);
        return;
    }
    // Changing clan he governs none of the old one's provinces.
    if (Clan_Index(g_Busho[busho].clan) != clan) Busho_Governorships_Release(busho);
    g_Busho[busho].clan = static_cast<int8_t>(clan);
    Follow_MarchCheck(busho, holdGroup);
}

void BushoGroup_Clan_Follow(int16_t group, uint8_t follow, uint8_t clan, int16_t holdGroup)
{
    if (!Group_IsValid(group)) return;
    int16_t list[BUSHO_COUNT];
    BushoGroup_BushoList_Get(group, list);
    if (follow == 0) {
        Busho_List_Rehome(list);
        return;
    }
    BushoGroup& gr = g_BushoGroup[group];
    // The old master's slot is reset before the new one is set to vassal. When both clans are the
    // same, the slot therefore still ends at vassal.
    const int old = Clan_Index(gr.masterClan);
    if (old != CLAN_NONE) {
        const uint8_t i = BushoGroup_ClanRelation_Find(gr.kankei, static_cast<uint8_t>(old));
        if (i < 8) gr.kankei[i].state = GROUPSTATE_NONE;
    }
    if (clan != CLAN_NONE) {
        const uint8_t i = BushoGroup_ClanRelation_Ensure(group, clan);
        if (i < 8) gr.kankei[i].state = GROUPSTATE_VASSAL;
    }
    gr.masterClan = static_cast<int8_t>(clan);
    // Every member takes the new clan. Only those actually changing clan release their
    // governorships.
    for (int16_t g : list) {
        if (g == -1) break;
        if (!Busho_IsValid(g)) continue;
        if (Clan_Index(g_Busho[g].clan) != clan) Busho_Governorships_Release(g);
        g_Busho[g].clan = static_cast<int8_t>(clan);
        Follow_MarchCheck(g, holdGroup);
    }
}

// For each general in play stationed at a castle passing the group-castle test, the castle's owner
// clan is compared with his group's master clan, or with his own clan when he has no group. A
// mismatch makes him or his group follow or be re-homed.
void Roster_FollowSiroOwner()
{
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (!Busho_InPlay(b) || !Busho_AtGroupSiro_Test(g)) continue;
        const bool inGroup = Group_IsValid(b.group);
        const int side = inGroup ? Clan_Index(g_BushoGroup[b.group].masterClan) : Clan_Index(b.clan);
        const Siro& s = g_Siro[b.stationCastle];
        const uint8_t owner = static_cast<uint8_t>(Clan_Index(s.ownerClan));
        // After a group follows, its master clan equals the owner clan, so later members of the
        // same group at that castle are skipped here.
        if (owner == side) continue;
        if (inGroup) {
            // A side with no clan always follows the owner, without asking the decision functions.
            const int follow = side != CLAN_NONE ? BushoGroup_Follow_Decide(b.group) : 1;
            BushoGroup_Clan_Follow(b.group, static_cast<uint8_t>(follow), owner, s.ownerGroup);
        } else {
            const int follow = side != CLAN_NONE ? Busho_Follow_Decide(g) : 1;
            Busho_Clan_Follow(g, static_cast<uint8_t>(follow), owner, s.ownerGroup);
        }
    }
}

// ---- release ------------------------------------------------------------------------

void BushoGroup_SiroOutsiders_Evict(int16_t group)
{
    // Removes every general in play who is stationed at one of the group's castles but is not of
    // the group. With a master clan they go to its main castle; without one they are put out of
    // service.
    if (!Group_IsValid(group)) return;
    int16_t castles[SIRO_COUNT];
    Group_Castles(group, castles);
    static uint8_t mark[SIRO_COUNT];
    // `mark` is static and is zeroed on every call, so castles marked in an earlier call never
    // carry over.
    for (uint8_t& x : mark) x = 0;
    for (int16_t c : castles) {
        if (c == -1) break;
        if (Siro_IsValid(c)) mark[c] = 1;
    }
    const int master = Clan_Index(g_BushoGroup[group].masterClan);
    const bool hasMaster = Clan_IsValid(master);
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (!Busho_InPlay(b) || !Siro_IsValid(b.stationCastle) || !mark[b.stationCastle]) continue;
        if (b.group == group) continue;
        if (hasMaster) {
            b.stationCastle = g_Daimyouke[master].honjou;
            b.homeCastle = -1;
            March_Cancel(b);
        } else {
            b.stationCastle = -1;
            b.homeCastle = -1;
            March_Cancel(b);
            b.unplaced = 1;
            b.post = POST_NONE;
            Fate_Raise(b);
            // An evicted general without a master clan leaves his own group, which is turned
            // masterless.
            if (Group_IsValid(b.group)) {
                g_BushoGroup[b.group].kind = GROUPKIND_RONIN;
                b.group = -1;
            }
        }
    }
}

void BushoGroup_Gone_Make(int16_t group)
{
    // Marks the group gone. A house (any kind but masterless, officer band or extinct) evicts
    // outsiders and releases its castles in that order, as Group_Dissolve does.
    if (!Group_IsValid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    gr.gone = 1;
    if (gr.kind != GROUPKIND_RONIN && gr.kind != GROUPKIND_SAMURAI && gr.kind != GROUPKIND_EXTINCT) {
        BushoGroup_SiroOutsiders_Evict(group);
        BushoGroup_Siro_Release(group);
    }
}

void BushoGroup_Empty_Dissolve(int16_t busho)
{
    // Takes a general, not a group, and dissolves his group only when no general in play belongs
    // to it.
    if (!Busho_IsValid(busho)) return;
    const int16_t group = g_Busho[busho].group;
    if (!Group_IsValid(group)) return;
    // Dissolved also when none of its men is left alive: kept, a house whose last man died held
    // its castles under a dead lord (or, handed on, stood seated at a castle it no longer held).
    for (const Busho& b : g_Busho)
        if (Busho_InPlay(b) && b.group == group) return;
    Group_Dissolve(group);
}

void Busho_Masterless_Make(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    const int16_t group = b.group;
    // When he heads his group, the group is dissolved. Every general whose group field names it,
    // the head included and in play or not, is put out of service with his links dissolved.
    if (Group_IsValid(group) && g_BushoGroup[group].head == busho) {
        Group_Dissolve(group);
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            Busho& m = g_Busho[g];
            if (m.group != group) continue;
            m.clan = -1;
            m.group = -1;
            m.post = POST_NONE;
            m.unplaced = 1;
            Fate_Raise(m);
            m.homeCastle = -1;
            m.stationCastle = -1;
            Busho_Yoriki_Dissolve(g);
            March_Cancel(m);
        }
        return;
    }
    // A general who is not a head leaves alone. His links are released without moving his
    // retainers or patron.
    b.clan = -1;
    b.group = -1;
    b.post = POST_NONE;
    b.unplaced = 1;
    Fate_Raise(b);
    b.stationCastle = -1;
    March_Cancel(b);
    Busho_Yoriki_Release(busho);
    b.homeCastle = -1;
}

// ---- flags and small repairs ----------------------------------------------------------

void Busho_Heishi_Set(uint16_t& field, uint16_t value)
{
    // A value under 10 is replaced by Rand_Mod(11) + 10, and anything above 60000 is held at
    // 60000. For example, 65000 becomes 60000.
    uint32_t v = value;
    if (v < 10) v = static_cast<uint32_t>(Rand_Mod(11) + 10);
    field = static_cast<uint16_t>(v > 60000 ? 60000 : v);
}

void Busho_OriginClan_Clear()
{
    // An out-of-service living general who has appeared drops his origin clan only when he also
    // has an origin group. The origin group itself is kept.
    for (Busho& b : g_Busho) {
        if (b.appeared == 1 && b.unplaced == 1 && b.dead == 0 && !Clan_IsNone(b.originClan) &&
            b.originGroup != -1) {
            b.originClan = -1;
        }
    }
}

void Busho_ActedFlag_ClearAll()
{
    for (Busho& b : g_Busho) b.acted = 0;
}

void Busho_TurnFlags_ClearAll()
{
    // Clears the per-turn march strength, assignment and acted flags of every general, in play or
    // not.
    for (Busho& b : g_Busho) {
        b.marchStrength = 0;
        b.assigned = 0;
        b.acted = 0;
    }
}

void Siro_Level_ClampAll()
{
    // A castle level above its maximum is lowered to the maximum. Lower levels are left as they
    // are.
    for (Siro& s : g_Siro) {
        if (s.level > s.levelMax) s.level = s.levelMax;
    }
}

void Busho_LevySlots_Repair()
{
    // Generals in play without a patron lose levy slots 1, 2, 3 and 5 whose castle is out of
    // range, and those slots' soldiers are zeroed. Other slots are not checked.
    for (Busho& b : g_Busho) {
        if (!Busho_InPlay(b) || b.yorioya != -1) continue;
        for (int slot : {1, 2, 3, 5}) {
            if (!Siro_IsValid(b.levy[slot].siro)) {
                b.levy[slot].siro = -1;
                b.levy[slot].heishi = 0;
            }
        }
    }
}

// Six grades from 0 (201 and up) to 5 (40 and under), in 40-wide bands. For example, 200 gives 1
// and 41 gives 4.
uint8_t Grade_Desc_Get(uint8_t v)
{
    if (v >= 201) return 0;
    if (v >= 161) return 1;
    if (v >= 121) return 2;
    if (v >= 81) return 3;
    if (v >= 41) return 4;
    return 5;
}

// Five grades rising with the value, in 50-wide bands from 1 (50 and under) to 5 (201 and up). For
// example, 151 gives 4.
uint8_t Grade_Asc_Get(uint8_t v)
{
    if (v >= 201) return 5;
    if (v >= 151) return 4;
    if (v >= 101) return 3;
    if (v >= 51) return 2;
    return 1;
}

// The reverse of Grade_Asc_Get on the same bands: both grades always add up to 6. For example, 151
// gives 2.
uint8_t Grade_Rev_Get(uint8_t v)
{
    if (v >= 201) return 1;
    if (v >= 151) return 2;
    if (v >= 101) return 3;
    if (v >= 51) return 4;
    return 5;
}
