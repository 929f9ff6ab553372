// A castle changing hands: the capture, the loser's main castle, the defenders' offers and
// their acceptance, the hiring confirmed, the stationing and the second impulse.
#include <algorithm>
#include <cstring>

#include "command/command_work.h"
#include "events/events_heads.h"
#include "koujou/koujou.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_upkeep.h"

namespace {

// Maps the flag to the side whose units defended the castle: a nonzero flag gives KSIDE_A and zero
// gives KSIDE_B. Koujou_Capture_Apply walks that side's units for levy quality and growth.
uint8_t Defending(uint8_t flag)
{
    return flag ? KSIDE_A : KSIDE_B;
}

// Adds in int before narrowing, so the sum cannot wrap, and saturates at 250: v 230 plus 30 gives
// 260, which becomes 250.
void Cap250(uint8_t& v, int add)
{
    v = v + add > 250 ? 250 : uint8_t(v + add);
}

// Subtracts 10 with a floor of 0: 7 becomes 0 and 25 becomes 15.
void Fall10(uint8_t& v)
{
    v = v <= 10 ? 0 : uint8_t(v - 10);
}

// 1 when a queued march of the player already targets the castle.
bool PlayerTargets(int16_t castle)
{
    // A player clan past the march records has no table to search, so nothing is counted as
    // targeted.
    uint8_t clan = g_AppState.playerClan;
    if (clan >= SHUTSUJIN_RECORDS) return false;
    for (int i = 0; i < 64; ++i) {
        const Shutsujin& m = g_ShutsujinTable[clan].slots[i];
        // A state of 255 marks a free slot, and a free slot's stale target is ignored.
        if (m.state != 255 && m.targetCastle == castle) return true;
    }
    return false;
}

// 1 when the castle's owner clan stands to the player as his military ally, his leader, or
// his subordinate, vassal or former house: no army of his sets out against such a castle.
bool TiedToPlayer(uint8_t player, int8_t owner)
{
    // The signed owner is normalised first. A clan index out of range, such as a castle with no
    // clan, is never tied.
    const uint8_t o = uint8_t(Clan_Index(owner));
    if (player >= CLAN_COUNT || o >= CLAN_COUNT) return false;
    const uint8_t kind = g_Daimyouke[player].gaikou[o].kind;
    // The test relies on the relation kinds from KANKEI_GUNJI through KANKEI_SHUSUJI being
    // numbered next to each other, both ends included.
    return kind >= KANKEI_GUNJI && kind <= KANKEI_SHUSUJI;
}

// Adds the castle to the impulse list at most once. Castles a queued march of the player already
// targets are skipped, and a full list (KASSEN_KOUJOU_LIST entries) drops the castle without any
// signal.
void Impulse_Add(int16_t castle)
{
    KassenState& ks = g_KassenState;
    if (PlayerTargets(castle)) return;
    for (int i = 0; i < ks.koujouListCount; ++i)
        if (ks.koujouList[i] == castle) return;
    if (ks.koujouListCount < KASSEN_KOUJOU_LIST) ks.koujouList[ks.koujouListCount++] = castle;
}

void SendToCastle(int16_t busho, int16_t castle)
{
    // An invalid general sends nobody, not even his yoriki.
    if (!Busho_IsValid(busho)) return;
    Busho& b = g_Busho[busho];
    b.marching = 1;
    b.marchTarget = castle;
    // Each valid yoriki slot gets the same march target as its general; empty or invalid slots are
    // skipped.
    if (Busho_Yoriki_Count(busho) > 0)
        for (int16_t r : b.yoriki)
            if (Busho_IsValid(r)) {
                g_Busho[r].marching = 1;
                g_Busho[r].marchTarget = castle;
            }
}

} // namespace

// The flag chooses which castle holds the previous owner and which commander took the castle (B
// when set, A when zero). Against a siege fort only the ring is cleared, and ownership and stores
// stay as they were.
void Koujou_Capture_Apply(uint8_t flag)
{
    KassenState& ks = g_KassenState;
    Siro* s = Koujou_Siro(ks.castle);
    if (!s) return;
    if (ks.fortTarget == 1) {
        s->kakomi = 0;
        s->kakomiClan = -1;
        return;
    }
    // Runs before the owner changes, so the defender's own castle list still contains this castle,
    // and Daimyouke_Honjou_Reassign can remove it from the choice.
    if (ks.clanDef != CLAN_NONE) Daimyouke_Honjou_Reassign(ks.clanDef, ks.castle);
    const Siro* before = Koujou_Siro(flag ? ks.castleTarget : ks.castle);
    const uint8_t p = uint8_t(Clan_Index(before ? before->ownerClan : s->ownerClan));
    const int16_t g = before ? before->ownerGroup : s->ownerGroup;
    const int16_t lord = before ? before->lord : s->lord;
    // A castle with neither level nor haijou gets a random level of Rand_Mod(3) + 1.
    if (s->haijou == 0 && s->level == 0) {
        s->level = uint8_t(Rand_Mod(3) + 1);
        s->haijou = 0;
    }
    s->ownerClan = int8_t(ks.clanAtk);
    const int16_t commander = flag ? ks.commanderBushoB : ks.commanderBushoA;
    // Group, lord and lord class are replaced when the castle changes clans, when neither side has
    // a clan, or when it had no lord. A capture within the same clan from a castle with a lord
    // keeps both. The new lord is the attacking clan's head, else the attacking group's head, else
    // the Honganji head when the commander has a nonzero special, else -1.
    if (p != ks.clanAtk || (p == CLAN_NONE && ks.clanAtk == CLAN_NONE) || lord == -1) {
        s->ownerGroup = ks.groupAtk;
        if (ks.clanAtk < CLAN_COUNT)
            s->lord = g_Daimyouke[ks.clanAtk].toushu;
        else if (Group_IsValid(ks.groupAtk))
            s->lord = g_BushoGroup[ks.groupAtk].head;
        else
            s->lord = Busho_IsValid(commander) && g_Busho[commander].special != 0 ? g_Daimyouke[CLAN_HONGANJI].toushu : -1;
        s->lordClass = int8_t(Busho_LordClass_Get(s->lord, 0));
    }
    // Half of the provisions stay, but never less than kokudaka / 100 + 300. For example, 1000
    // provisions at 50000 kokudaka give max(500, 800) = 800. The floor can leave more provisions
    // than the castle had before.
    uint32_t food = uint32_t(s->hyourou) / 2;
    uint32_t floor = uint32_t(s->kokudaka) / 100 + 300;
    s->hyourou = int32_t(food < floor ? floor : food);
    int r = Rand_Mod(101);
    // The town keeps (900 - r) / 1000 of its size, with r from Rand_Mod(101). A town of 1000 with
    // r = 50 keeps 850.
    s->joukamachi = uint16_t(int32_t(s->joukamachi) * (900 - r) / 1000);
    // True when the lost castle's lord was the head of its clan, meaning the clan held the castle
    // itself.
    const bool lordWasHead = p < CLAN_COUNT && lord == g_Daimyouke[p].toushu;
    // The loser is remembered only when the current support beats the stored count. The clan is
    // recorded only for a clan-held castle, and the group is recorded otherwise. Clan 3 with its
    // head as lord gives formerClan 3 and formerGroup -1; with another lord it gives formerClan
    // none and formerGroup g.
    if (int16_t(s->support) > s->formerTurns) {
        s->formerTurns = s->support;
        s->formerClan = int8_t(p != CLAN_NONE && lordWasHead ? int(p) : int(CLAN_NONE));
        s->formerGroup = p == CLAN_NONE ? g : lordWasHead ? int16_t(-1) : g;
    }
    // Support falls 5, with a floor of 0, unless the commander belongs to the previous clan. For a
    // clanless commander it falls unless he is of a gouzoku group that was the previous owning
    // group.
    auto fall5 = [&] { s->support = s->support <= 5 ? 0 : uint8_t(s->support - 5); };
    uint8_t commanderClan = Koujou_Busho_Clan(commander);
    if (commanderClan != CLAN_NONE) {
        if (p != commanderClan) fall5();
    } else {
        int16_t cg = Busho_IsValid(commander) ? g_Busho[commander].group : -1;
        if (Group_IsValid(cg) && g_BushoGroup[cg].kind == GROUPKIND_GOUZOKU) {
            if (g != cg) fall5();
        } else {
            fall5();
        }
    }
    // Order falls 10 with a floor of 0. The harvest then shrinks by the same 80 to 90 percent rule
    // as the town, using a fresh draw.
    s->chian = s->chian <= 10 ? 0 : uint8_t(s->chian - 10);
    r = Rand_Mod(101);
    s->shuukaku = uint8_t(int32_t(s->shuukaku) * (900 - r) / 1000);
    // The new owner starts with no levied peasants and no siege ring.
    s->nouhei = 0;
    s->kakomi = 0;
    s->kakomiClan = -1;
    const uint8_t def = Defending(flag);
    // The count is read again on each pass, so both loops cover every unit of the defending side.
    for (int i = 0; i < Koujou_Count(def); ++i) Koujou_LevyQuality_Raise(flag, int8_t(i));
    for (int i = 0; i < Koujou_Count(def); ++i) Koujou_Busho_Grow(flag, int8_t(i));
}

// Returns 1 when no living, appeared and placed general serves the clan, either directly or as a
// clanless member of a group whose master clan it is. Returns 0 at the first such general.
int Daimyouke_Busho_None(uint8_t clan)
{
    for (int16_t i = 0; i < BUSHO_COUNT; ++i) {
        const Busho& b = g_Busho[i];
        if (b.dead != 0 || b.appeared != 1 || b.unplaced != 0) continue;
        if (Clan_Index(b.clan) == clan) return 0;
        if (Clan_IsNone(b.clan) && Group_IsValid(b.group) && Clan_Index(g_BushoGroup[b.group].masterClan) == clan)
            return 0;
    }
    return 1;
}

// The list must have room for SIRO_COUNT entries. Castles are written in table order, and their
// number is returned.
int16_t Daimyouke_Siro_List(uint8_t clan, int16_t* list)
{
    int16_t n = 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (Clan_Index(g_Siro[c].ownerClan) == clan) list[n++] = c;
    return n;
}

// The highest level wins, and ties go to the larger kokudaka. With equal level and kokudaka the
// earlier entry stays. For entries (level 2, 30000) and (level 3, 10000) the second is chosen.
// Returns -1 when the list is empty or no entry can be read.
int16_t Siro_List_Best(int16_t count, const int16_t* list)
{
    int16_t best = -1;
    int level = -1;
    uint32_t yield = 0;
    for (int i = 0; i < count; ++i) {
        const Siro* s = Koujou_Siro(list[i]);
        if (!s) continue;
        if (s->level > level || (s->level == level && uint32_t(s->kokudaka) > yield)) {
            best = list[i];
            level = s->level;
            yield = uint32_t(s->kokudaka);
        }
    }
    return best;
}

void Daimyouke_Honjou_Reassign(uint8_t clan, int16_t castle)
{
    if (clan >= CLAN_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    const bool nobody = Daimyouke_Busho_None(clan) == 1;
    // A clan whose head has fallen and has no successor yet has nobody in its main castle to
    // withdraw to another: when that castle falls, the main castle moves as for a clan with no
    // generals, or the next head would be sent to live in a castle of the victor's.
    const bool headless = !nobody && castle == d.honjou && !Busho_Active_Test(d.toushu);
    // Only a clan with no generals, or a headless clan losing its main castle, gets its main
    // castle moved.
    if (!nobody && !headless) return;
    // The buffers are static and shared between calls.
    static int16_t list[SIRO_COUNT];
    int16_t n = Daimyouke_Siro_List(clan, list);
    // With fewer than two castles there is nowhere to move. A clan with no generals instead gets a
    // countdown of Rand_Mod(10) + 6 turns.
    if (n < 2) {
        if (nobody) d.honjouLostTurns = uint8_t(Rand_Mod(10) + 6);
        return;
    }
    // The castle being taken is still on the list; it is never the new main castle.
    n = int16_t(std::remove(list, list + n, castle) - list);
    // The guard covers a list that held nothing but the taken castle.
    if (n <= 0) return;
    // The next head of a clan whose head has fallen will live at the main castle as its lord: a
    // castle the clan holds itself before one a house holds, whose lord lives there.
    static int16_t direct[SIRO_COUNT];
    int16_t m = 0;
    for (int16_t i = 0; headless && i < n; ++i)
        if (g_Siro[list[i]].ownerGroup == -1) direct[m++] = list[i];
    // A headless clan takes the best castle it holds directly (owner group -1) if it has one.
    // Otherwise every remaining castle competes.
    d.honjou = m > 0 ? Siro_List_Best(m, direct) : Siro_List_Best(n, list);
    // An outside house's castle is the clan's own once it is its main castle, held for the fallen
    // head until his successor takes it: left to the house, the men the clan sent there stood as
    // outsiders, whom no succession chooses, and the clan waited with no head. A 譜代 house's
    // castle passes at the succession, unless the house's head succeeds.
    if (headless && m == 0 && Siro_TozamaHeld_Test(d.honjou)) Daimyouke_HouseHonjou_Take(clan, d.toushu);
}

// Returns 1 when a road neighbour of castleTargetB is held by commander B's clan or group.
// Otherwise a zero flag gives a coin flip and a nonzero flag gives 0.
int Koujou_Offer_Possible(uint8_t flag)
{
    KassenState& ks = g_KassenState;
    const int16_t g = ks.commanderBushoB;
    const int clan = Busho_IsValid(g) ? Clan_Index(g_Busho[g].clan) : CLAN_NONE;
    const int16_t group = Busho_IsValid(g) ? g_Busho[g].group : int16_t(-1);
    if (const Siro* s = Koujou_Siro(ks.castleTargetB))
        for (const SiroLink& link : s->michi) {
            const Siro* n = Koujou_Siro(link.neighbour);
            if (!n) continue;
            if (Clan_Index(n->ownerClan) == clan || n->ownerGroup == group) return 1;
        }
    if (flag == 0) return Rand_Mod(2) == 0 ? 1 : 0;
    return 0;
}

// Normalises the test to exactly 0 or 1.
int Koujou_Offer_Test(uint8_t flag)
{
    return Koujou_Offer_Possible(flag) == 1 ? 1 : 0;
}

// The defending group changes allegiance to the attacker as an outside house. Every member general
// and every castle it holds takes the attacker's clan, and its castles are marked as held by an
// outside lord. The house's relation to the attacker becomes state 3 and to its old master state
// 0. The attacker's sieges on its castles are lifted, and the roster is refreshed last. Nothing
// happens without a valid attacking clan and a valid group.
void Koujou_GroupSurrender_Apply(uint8_t)
{
    KassenState& ks = g_KassenState;
    const uint8_t a = ks.clanAtk;
    const int16_t d = ks.groupDef;
    if (a >= CLAN_COUNT || !Group_IsValid(d)) return;
    BushoGroup& grp = g_BushoGroup[d];
    const uint8_t m = uint8_t(Clan_Index(grp.masterClan));
    for (int16_t i = 0; i < BUSHO_COUNT; ++i)
        if (g_Busho[i].group == d) g_Busho[i].clan = int8_t(a);
    for (int16_t c = 0; c < SIRO_COUNT; ++c)
        if (g_Siro[c].ownerGroup == d) {
            g_Siro[c].ownerClan = int8_t(a);
            g_Siro[c].lordClass = LORDCLASS_TOZAMA;
        }
    grp.kind = GROUPKIND_TOZAMA;
    grp.masterClan = int8_t(a);
    grp.chusei = 200;
    grp.chuseiTarget = 100;
    // A slot index of 8 or more means no relation slot, and that relation is left unchanged.
    uint8_t slot = BushoGroup_ClanRelation_Ensure(d, a);
    if (slot < 8) grp.kankei[slot].state = 3;
    slot = BushoGroup_ClanRelation_Ensure(d, m);
    if (slot < 8) grp.kankei[slot].state = 0;
    Siro_Siege_Lift(a, d);
    Roster_FollowSiroOwner();
}

// Every relation kind of the clan, including its entry for itself, is cleared to 0 in both
// directions. Kinds 1, 8 and 255 are kept.
void Daimyouke_Gaikou_Reset(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    for (int k = 0; k < CLAN_COUNT; ++k) {
        uint8_t kind = g_Daimyouke[clan].gaikou[k].kind;
        if (kind == 1 || kind == 8 || kind == 255) continue;
        g_Daimyouke[clan].gaikou[k].kind = 0;
        g_Daimyouke[k].gaikou[clan].kind = 0;
    }
}

// The defending clan submits to the attacker. Nothing happens unless both clans are real and
// different.
void Koujou_ClanSubmit_Apply(uint8_t)
{
    KassenState& ks = g_KassenState;
    const uint8_t a = ks.clanAtk, d = ks.clanDef;
    if (a >= CLAN_COUNT || d >= CLAN_COUNT || a == d) return;
    Daimyouke& da = g_Daimyouke[a];
    Daimyouke& dd = g_Daimyouke[d];
    // The loser's reputation bonus drops by 1, with a floor of 0.
    dd.repBonus = dd.repBonus == 0 ? 0 : uint8_t(dd.repBonus - 1);
    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == d) continue;
        uint8_t kind = dd.gaikou[k].kind;
        if (kind == 1 || kind == 8 || kind == 255) continue;
        dd.gaikou[k].kind = 0;
        g_Daimyouke[k].gaikou[d].kind = 0;
    }
    Daimyouke_Gaikou_Reset(d);
    // The loser's entry for the victor becomes kind 4, and the victor's entry for the loser kind
    // 5. Both get +30 kankei and +5 shinkou, capped at 250, and -10 onnen, with a floor of 0.
    GaikouEntry& toA = dd.gaikou[a];
    toA.kind = 4;
    Cap250(toA.kankei, 30);
    Cap250(toA.shinkou, 5);
    Fall10(toA.onnen);
    // The victor's reputation bonus rises by 1, up to 20.
    da.repBonus = da.repBonus + 1 > 20 ? 20 : uint8_t(da.repBonus + 1);
    GaikouEntry& toD = da.gaikou[d];
    toD.kind = 5;
    Cap250(toD.kankei, 30);
    Cap250(toD.shinkou, 5);
    Fall10(toD.onnen);
}

// Among the first bushoCountA rows (clamped to CW_MARKS), each row still unmarked gets mark 2, and
// rows already marked keep their mark. The captive filter then runs on the result.
void Koujou_Hire_Confirm()
{
    CommandWork& cw = g_CommandWork;
    int n = Koujou_Clamp(cw.bushoCountA, CW_MARKS);
    for (int i = 0; i < n; ++i)
        if (cw.marks[i] == 0) cw.marks[i] = 2;
    Koujou_Roujou_Filter();
}

// Rebuilds the impulse list from the road neighbours of castle x. Castles of other owners not tied
// to the player come first, then the player's own castles under siege. Impulse_Add removes
// duplicates and castles already targeted, and the list widget is sized to the final count.
void Koujou_Impulse_Castles_Build(int16_t x)
{
    KassenState& ks = g_KassenState;
    const uint8_t player = g_AppState.playerClan;
    ClanLists_Build(player);
    for (int16_t& c : ks.koujouList) c = -1;
    ks.koujouListCount = 0;
    const Siro* s = Koujou_Siro(x);
    if (!s) return;
    // Castles reached by sea are held by other owners, and only the player's own would be
    // listed from them: the second impulse goes by road.
    for (const SiroLink& link : s->michi) {
        const Siro* n = Koujou_Siro(link.neighbour);
        if (n && Clan_Index(n->ownerClan) != player && !TiedToPlayer(player, n->ownerClan)) Impulse_Add(link.neighbour);
    }
    for (const SiroLink& link : s->michi) {
        const Siro* n = Koujou_Siro(link.neighbour);
        if (n && Clan_Index(n->ownerClan) == player && n->kakomi != 0) Impulse_Add(link.neighbour);
    }
    g_CommandWork.siroTop = 0;
    ListWidget_Setup(12, ks.koujouListCount, 226);
}

// Picks the units free to go on. A unit qualifies when each of its levy slots 1, 2, 3 and 5 is
// unset, or names a valid castle whose levy factor is 0. Each chosen row gets smallList 1 and mark
// 0. The step moves to the impulse choice only if at least one unit qualifies.
void Koujou_Impulse_Mark(uint8_t)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    int n = Koujou_Clamp(ks.countA, CW_SMALLLIST);
    // Only the first countA bytes (clamped to CW_SMALLLIST) are cleared.
    std::memset(cw.smallList, 0, size_t(n));
    for (int i = 0; i < Koujou_Count(KSIDE_A); ++i) {
        int16_t g = ks.unitsA[i].busho;
        if (!Busho_IsValid(g)) continue;
        bool free = true;
        for (int k : {1, 2, 3, 5}) {
            int16_t c = g_Busho[g].levy[k].siro;
            if (c == -1) continue;
            if (!Siro_IsValid(c) || g_Siro[c].levyFactor != 0) free = false;
        }
        if (!free) continue;
        cw.smallList[i] = 1;
        cw.marks[i] = 0;
        g_AppState.step = KOUJOUSTEP_IMPULSE;
    }
}

void Siro_Neighbours_List(int16_t castle)
{
    CommandWork& cw = g_CommandWork;
    // The count is reset first, so a castle that cannot be read leaves an empty list.
    cw.siroCountA = 0;
    const Siro* s = Koujou_Siro(castle);
    if (!s) return;
    // Neighbours are taken in road order, and entries of -1 are skipped.
    for (const SiroLink& link : s->michi)
        if (link.neighbour != -1) cw.siroListA[cw.siroCountA++] = link.neighbour;
}

// Counts yoriki slots not set to -1. An invalid general has none.
uint8_t Busho_Yoriki_Count(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    uint8_t n = 0;
    for (int16_t r : g_Busho[busho].yoriki)
        if (r != -1) ++n;
    return n;
}

// Every unit marked 1 goes with its yoriki to castleTargetB. Those also chosen for the second
// impulse (smallList 1) are gathered into bushoListA, up to 12.
void Koujou_Station_Apply(uint8_t)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    Siro_Neighbours_List(ks.castleTargetB);
    for (int i = 0; i < 12; ++i) cw.bushoListA[i] = -1;
    cw.bushoCountA = 0;
    for (int i = 0; i < Koujou_Count(KSIDE_A); ++i) {
        if (cw.marks[i] != 1) continue;
        int16_t g = ks.unitsA[i].busho;
        if (!Busho_IsValid(g)) continue;
        SendToCastle(g, ks.castleTargetB);
        if (cw.smallList[i] == 1 && cw.bushoCountA < 12) cw.bushoListA[cw.bushoCountA++] = g;
    }
}

// Units marked 1 and chosen for the impulse stay, packed to the front in order. Other units marked
// 1 march back to ks.castle, and unmarked units are dropped from the list without being sent. For
// marks {1,1,0} and smallList {1,0,0}, unit 0 stays, unit 1 returns, unit 2 is dropped, and countA
// becomes 1.
void Koujou_Impulse_Army_Keep(uint8_t)
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    KassenUnit saved[KASSEN_SIDE_UNITS];
    const int n = Koujou_Count(KSIDE_A);
    for (int i = 0; i < n; ++i) saved[i] = ks.unitsA[i];
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (cw.marks[i] != 1) continue;
        if (cw.smallList[i] == 1)
            ks.unitsA[kept++] = saved[i];
        else
            SendToCastle(saved[i].busho, ks.castle);
    }
    std::memset(cw.marks, 0, CW_MARKS);
    ks.countA = uint8_t(kept);
}

void Koujou_BushoList_CopyB()
{
    CommandWork& cw = g_CommandWork;
    // The count is clamped to 0..12 before the copy.
    int n = cw.bushoCountA < 0 ? 0 : cw.bushoCountA > 12 ? 12 : cw.bushoCountA;
    for (int i = 0; i < n; ++i) cw.bushoListB[i] = cw.bushoListA[i];
    cw.bushoCountB = int16_t(n);
}

void Koujou_Impulse_March_Queue()
{
    KassenState& ks = g_KassenState;
    CommandWork& cw = g_CommandWork;
    const uint8_t player = g_AppState.playerClan;
    // Only a player who attacked in his own battle queues a march, and only when his clan has a
    // record.
    if (ks.playerDefends != 0 || ks.playerBattle != 1 || player >= CLAN_COUNT) return;
    Shutsujin* slot = nullptr;
    // Only slots 32 to 63 are searched, and the first free one is taken.
    for (int i = 32; i < 64 && !slot; ++i)
        if (g_ShutsujinTable[player].slots[i].state == 255) slot = &g_ShutsujinTable[player].slots[i];
    // Without a free slot no march leaves, and nothing is charged for it.
    if (!slot) return;
    int n = cw.bushoCountB < 0 ? 0 : cw.bushoCountB > 12 ? 12 : cw.bushoCountB;
    // The march targets the chosen castle from the first unit's origin and carries up to 12
    // generals, with the remaining entries set to 0. It is flagged relief 1 and paid for at the
    // cost rate given by argument 3.
    slot->state = 1;
    slot->targetCastle = cw.targetChoice;
    slot->originCastle = ks.unitsA[0].castleFrom;
    slot->count = uint8_t(n);
    for (int i = 0; i < 12; ++i) slot->generals[i] = i < n ? cw.bushoListB[i] : 0;
    slot->relief = 1;
    uint32_t cost = uint32_t(Senryaku_ShutsujinCost_Get(3));
    Koujou_Clan_Pay(player, cost);
}
