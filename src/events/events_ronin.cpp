// Ronin and new generals finding masters: the yearly appearances, the candidates and their
// targets, the player's question and the computer clans' answers, and wandering.
#include "events/events_ronin.h"

#include <algorithm>
#include <cstring>

#include "events/events.h"
#include "events/events_busho_step.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/siro_sum.h"

namespace {

// The appearance and candidate loops cover generals 0 through this number inclusive; generals
// above it are never made to appear or listed as ronin here.
constexpr int kLastOrdinary = 2958;

// The candidate list keeps a -1 sentinel after its last entry, and s_At is the cursor into it that
// survives between calls of Busho_Ronin_Step.
RoninEntry s_List[BUSHO_COUNT + 1];
int32_t s_At = 0;
// s_Answer is 1 for joining and 2 for a refusal, and is passed to both the message and
// Ronin_Join_Apply.
uint8_t s_Answer = 0;
// s_Gone is 1 when a refused man died while wandering, and s_MsgStart is 1 only on the first
// message call of an entry.
uint8_t s_Gone = 0;
uint8_t s_MsgStart = 1;

bool ClanAlive(int c) { return c >= 0 && c < CLAN_COUNT && g_Daimyouke[c].gone != 1; }
bool ClanHoldsCastle(int c) { return ClanAlive(c) && Daimyouke_SiroCount_Class(static_cast<uint8_t>(c)) != 0; }

// The head of a clan that stands without castles waits for his house to be restored and
// serves no other master meanwhile.
bool HeadsAStandingClan(int16_t busho)
{
    for (int c = 0; c < CLAN_COUNT; ++c)
        if (ClanAlive(c) && g_Daimyouke[c].toushu == busho) return true;
    return false;
}

bool FreeSlot(const Busho& k) { return std::find(std::begin(k.yoriki), std::end(k.yoriki), -1) != std::end(k.yoriki); }

// Takes the patron's first -1 yoriki slot; when every slot is taken, the man is left with no
// yorioya.
void Attach(int16_t busho, int16_t patron)
{
    Busho& k = g_Busho[patron];
    int16_t* slot = std::find(std::begin(k.yoriki), std::end(k.yoriki), -1);
    if (slot == std::end(k.yoriki)) {
        g_Busho[busho].yorioya = -1;
        return;
    }
    *slot = busho;
    g_Busho[busho].yorioya = patron;
}

void March_Copy(int16_t busho, int16_t from)
{
    Busho& g = g_Busho[busho];
    const Busho& f = g_Busho[from];
    if (f.marching == 1) {
        g.marchTarget = f.marchTarget;
        g.marching = 1;
    } else {
        g.marchTarget = -1;
        g.marching = 0;
    }
}

// Puts the man into service as a samurai with only a station and no home, stops any march and
// marks him placed; his yorioya is left as it is.
void Serve(int16_t busho, int clan, int16_t group, int16_t station)
{
    Busho& g = g_Busho[busho];
    g.clan = static_cast<int8_t>(clan);
    g.group = group;
    g.post = POST_SAMURAI;
    g.homeCastle = -1;
    g.stationCastle = station;
    g.marchTarget = -1;
    g.marching = 0;
    g.unplaced = 0;
}

int16_t MainCastle(int c) { return ClanAlive(c) ? g_Daimyouke[c].honjou : -1; }

// A castle of the province drawn by weight: 3 owned by a clan, 2 held by gentry, 1 else.
int16_t Castle_Draw(uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return -1;
    int32_t total = 0;
    // The weights must match those in the draw loop below; one clan castle, one gentry castle and
    // one other castle give a total of 6, and r values 0-2, 3-4 and 5 pick them in castle-number
    // order.
    for (const Siro& s : g_Siro) {
        if (s.kuni != kuni) continue;
        total += Clan_Index(s.ownerClan) < CLAN_COUNT ? 3
                 : (Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == GROUPKIND_GOUZOKU) ? 2 : 1;
    }
    // A province without castles draws nothing.
    if (total == 0) return -1;
    int32_t r = Rand_Mod(total);
    for (int i = 0; i < SIRO_COUNT; ++i) {
        const Siro& s = g_Siro[i];
        if (s.kuni != kuni) continue;
        const int32_t w = Clan_Index(s.ownerClan) < CLAN_COUNT ? 3
                          : (Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == GROUPKIND_GOUZOKU) ? 2 : 1;
        if (r < w) return static_cast<int16_t>(i);
        r -= w;
    }
    return -1;
}

// Among the clans that hold a castle, skips those whose relation slot has kankei 0 (the mark
// Band_Refused leaves) and picks the highest value; ties go to the lower clan number, and
// CLAN_NONE is returned when no clan remains.
uint8_t BandBestClan(int16_t group)
{
    const BushoGroup& gr = g_BushoGroup[group];
    uint8_t best = CLAN_NONE;
    int32_t bestValue = -1;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (!ClanHoldsCastle(c)) continue;
        bool refused = false;
        for (const GroupClanSlot& s : gr.kankei) {
            if (s.clan == c && s.kankei == 0) refused = true;
        }
        if (refused) continue;
        const int32_t v = Siro_Value_Sum(SIROSCOPE_CLAN, static_cast<int16_t>(c));
        if (v > bestValue) {
            bestValue = v;
            best = static_cast<uint8_t>(c);
        }
    }
    return best;
}

void Resolve_Kin(RoninEntry& e)
{
    Busho& g = g_Busho[e.busho];
    const int16_t k = g.kin;
    if (!Busho_IsValid(k)) return;
    const Busho& kin = g_Busho[k];
    // Only kin holding a real post are followed; a kin with no post, a samurai or an heir gives no
    // target.
    if (kin.post == POST_NONE || kin.post == POST_SAMURAI || kin.post == POST_YOTSUGI) return;
    // The entry becomes a kin entry even when it came from the group path, so Ronin_Join_Apply
    // later uses the kin branch.
    e.type = RONIN_KIN;
    if (Clan_Index(kin.clan) < CLAN_COUNT) {
        e.target = static_cast<uint8_t>(Clan_Index(kin.clan));
        e.join = 1;
        return;
    }
    // When the kin serves no clan, the man joins the kin's group at the kin's home castle right
    // away, follows the kin's march and becomes his yoriki if a slot is free.
    Serve(e.busho, CLAN_NONE, kin.group, kin.homeCastle);
    g.clan = -1;
    if (kin.marching == 1) March_Copy(e.busho, k);
    if (FreeSlot(kin)) Attach(e.busho, k);
    else g.yorioya = -1;
    e.placed = 1;
}

void Resolve_Province(RoninEntry& e)
{
    Busho& g = g_Busho[e.busho];
    const int16_t s = Castle_Draw(static_cast<uint8_t>(g.kinProvince));
    if (s < 0) return;
    const Siro& c = g_Siro[s];
    const int owner = Clan_Index(c.ownerClan);
    // A clan castle only names its living owner as the target and places no one; a gentry castle
    // takes him into its group at the group's home, and any other castle takes him clanless as he
    // stands there.
    if (owner < CLAN_COUNT) {
        if (ClanAlive(owner)) e.target = static_cast<uint8_t>(owner);
        return;
    }
    if (Group_IsValid(c.ownerGroup)) {
        const BushoGroup& gr = g_BushoGroup[c.ownerGroup];
        if (gr.gone == 1) return;
        Serve(e.busho, CLAN_NONE, c.ownerGroup, gr.homeCastle);
    } else {
        Serve(e.busho, CLAN_NONE, -1, s);
    }
    g.clan = -1;
    e.placed = 1;
}

// The outcome of a ronin band refused by clan c: the slot's relation value drops to 0.
void Band_Refused(int16_t group, uint8_t c)
{
    BushoGroup& gr = g_BushoGroup[group];
    for (GroupClanSlot& s : gr.kankei) {
        // Order of choice: the clan's existing slot, then an empty slot, then the slot of the
        // weakest clan, which is replaced only if c is worth at least as much.
        if (s.clan == c) {
            s.kankei = 0;
            return;
        }
    }
    for (GroupClanSlot& s : gr.kankei) {
        if (s.clan == CLAN_NONE) {
            s = GroupClanSlot{c, 0, 0, 0};
            return;
        }
    }
    const uint8_t weakest = BushoGroup_WeakestClan_Get(group, CLAN_NONE);
    if (weakest >= CLAN_COUNT) return;
    if (Siro_Value_Sum(SIROSCOPE_CLAN, c) < Siro_Value_Sum(SIROSCOPE_CLAN, weakest)) return;
    for (GroupClanSlot& s : gr.kankei) {
        if (s.clan == weakest) {
            s = GroupClanSlot{c, 0, 0, 0};
            return;
        }
    }
}

// A general whose origin group is held by another master than clan c (a band that is neither
// masterless nor extinct) does not return to c on his own: he would serve c in a band of another.
bool OriginGroup_ServesOther(const Busho& g, int c)
{
    if (!Group_IsValid(g.originGroup)) return false;
    const BushoGroup& gr = g_BushoGroup[g.originGroup];
    return gr.kind != GROUPKIND_RONIN && gr.kind != GROUPKIND_EXTINCT && Clan_Index(gr.masterClan) != c;
}

void Band_Officers(int16_t group, uint8_t c, int16_t head)
{
    BushoGroup& gr = g_BushoGroup[group];
    gr.kind = GROUPKIND_SAMURAI;
    gr.masterClan = static_cast<int8_t>(c);
    // An officer band has no home castle: the seat a band that left its master still
    // remembers is forgotten once it serves a clan again.
    gr.homeCastle = -1;
    // With -1 the band keeps the head it has.
    if (head != -1) gr.head = head;
    BushoGroup_VassalState_Clear(group);
    const uint8_t slot = BushoGroup_ClanRelation_Ensure(group, c);
    if (slot < 8) gr.kankei[slot].state = 3;
}

}  // namespace

void Busho_Appear_Update()
{
    // Appearances are updated only on turn 0.
    if (g_SysData.turn != 0) return;
    for (int b = 0; b <= kLastOrdinary; ++b) {
        Busho& g = g_Busho[b];
        if (g.dead != 0 || g_SysData.year < g.appearYear) continue;
        g.appeared = 1;
        // A newly appeared general with neither a home nor a station is marked unplaced, which
        // makes him a candidate.
        if (g.homeCastle == -1 && g.stationCastle == -1) g.unplaced = 1;
    }
}

int16_t Ronin_Candidates_Build(RoninEntry* list)
{
    // Links to gone clans, gone groups and dead kin are cleared for every general first, so the
    // candidate pass sees only live links.
    for (int b = 0; b <= kLastOrdinary; ++b) {
        Busho& g = g_Busho[b];
        if (Clan_Index(g.originClan) < CLAN_COUNT && g_Daimyouke[Clan_Index(g.originClan)].gone == 1) g.originClan = -1;
        if (Group_IsValid(g.originGroup) && g_BushoGroup[g.originGroup].gone == 1) g.originGroup = -1;
        if (Busho_IsValid(g.kin) && g_Busho[g.kin].dead != 0) g.kin = -1;
    }
    int16_t n = 0;
    for (int b = 0; b <= kLastOrdinary; ++b) {
        Busho& g = g_Busho[b];
        const int16_t id = static_cast<int16_t>(b);
        // Candidates are inactive, appeared, unplaced, living generals with no pending wander
        // count.
        if (Busho_Active_Test(id) || g.appeared != 1 || g.unplaced == 0 || g.dead != 0 || g.fateCount != 0) continue;
        if (HeadsAStandingClan(id)) continue;
        RoninEntry e{id, RONIN_ORIGIN_CLAN, CLAN_NONE, 0, 0};
        // A special general is tied to CLAN_HONGANJI: he dies when that clan is gone, waits while
        // it holds no castle, and otherwise takes it as his origin clan.
        if (g.special >= 0) {
            if (g_Daimyouke[CLAN_HONGANJI].gone == 1) {
                g.dead = 1;
                continue;
            }
            if (!ClanHoldsCastle(CLAN_HONGANJI)) continue;
            g.originClan = static_cast<int8_t>(CLAN_HONGANJI);
        } else if (Clan_Index(g.originClan) < CLAN_COUNT) {
            const int c = Clan_Index(g.originClan);
            // The candidate's type is the first that applies in this order: origin clan, origin
            // group, kin, province; a man with none of them is not listed.
            if (OriginGroup_ServesOther(g, c) || !ClanHoldsCastle(c)) continue;
        } else if (Group_IsValid(g.originGroup)) {
            e.type = RONIN_ORIGIN_GROUP;
        } else if (g.kin != -1) {
            e.type = RONIN_KIN;
        } else if (Kuni_IsValid(static_cast<uint8_t>(g.kinProvince))) {
            e.type = RONIN_PROVINCE;
        } else {
            continue;
        }
        if (e.type == RONIN_ORIGIN_CLAN) e.join = 1;
        list[n++] = e;
    }
    // The sentinel goes at index n, so the list needs room for one entry more than the candidates.
    list[n] = RoninEntry{-1, 0, CLAN_NONE, 0, 0};
    return n;
}

void Ronin_Target_Resolve(RoninEntry& e)
{
    if (!Busho_IsValid(e.busho)) return;
    Busho& g = g_Busho[e.busho];
    switch (e.type) {
    case RONIN_ORIGIN_CLAN:
        // The list was made at the start of the pass; a man ahead of him may since have brought
        // his band to another clan. Then he is passed over as the list would pass him now.
        if (g.special < 0 && OriginGroup_ServesOther(g, Clan_Index(g.originClan))) return;
        e.target = static_cast<uint8_t>(Clan_Index(g.originClan));
        return;
    case RONIN_ORIGIN_GROUP: {
        const int16_t G = g.originGroup;
        if (!Group_IsValid(G)) return Resolve_Kin(e);
        const BushoGroup& gr = g_BushoGroup[G];
        const int16_t head = gr.head;
        switch (gr.kind) {
        case GROUPKIND_RONIN: {
            // In a ronin band only the head looks for a master, and only while settleValue is 0;
            // other members fall back to their kin.
            if (gr.head != e.busho || gr.settleValue != 0) return Resolve_Kin(e);
            bool anySlot = false;
            // A band that has any relation slot turns to its best clan; otherwise the owner index
            // of a castle drawn in its home province is taken as the target.
            for (const GroupClanSlot& s : gr.kankei) anySlot |= s.clan != CLAN_NONE;
            if (anySlot) {
                e.target = BandBestClan(G);
            } else {
                const int16_t s = Castle_Draw(static_cast<uint8_t>(g.kinProvince));
                e.target = s >= 0 ? static_cast<uint8_t>(Clan_Index(g_Siro[s].ownerClan)) : static_cast<uint8_t>(CLAN_NONE);
            }
            if (e.target == CLAN_NONE) Resolve_Kin(e);
            return;
        }
        // A man whose band already serves a clan as samurai gets no target, and the step skips
        // him.
        case GROUPKIND_SAMURAI: return;
        case GROUPKIND_FUDAI:
            // A fudai group takes him only while its head's tenth yoriki slot is free; a tozama
            // group needs only a head who is in a clan.
            if (Busho_IsValid(head) && g_Busho[head].yoriki[9] == -1 && Clan_Index(g_Busho[head].clan) < CLAN_COUNT) {
                e.target = static_cast<uint8_t>(Clan_Index(g_Busho[head].clan));
                e.join = 1;
            }
            return;
        case GROUPKIND_TOZAMA:
            if (Busho_IsValid(head) && Clan_Index(g_Busho[head].clan) < CLAN_COUNT) {
                e.target = static_cast<uint8_t>(Clan_Index(g_Busho[head].clan));
                e.join = 1;
            }
            return;
        case GROUPKIND_GOUZOKU:
            if (!Busho_IsValid(head)) return;
            // A gentry group places him at once at its head's home castle, following the head's
            // march, as the head's yoriki when a slot is free.
            Serve(e.busho, CLAN_NONE, G, g_Busho[head].homeCastle);
            g.clan = -1;
            March_Copy(e.busho, head);
            if (FreeSlot(g_Busho[head])) Attach(e.busho, head);
            else g.yorioya = -1;
            e.placed = 1;
            return;
        default: return Resolve_Kin(e);
        }
    }
    case RONIN_KIN: return Resolve_Kin(e);
    case RONIN_PROVINCE: return Resolve_Province(e);
    default: return;
    }
}

void Ronin_Join_Apply(const RoninEntry& e, uint8_t answer)
{
    if (!Busho_IsValid(e.busho)) return;
    Busho& g = g_Busho[e.busho];
    const uint8_t c = e.target;
    switch (e.type) {
    case RONIN_ORIGIN_CLAN: {
        if (!ClanAlive(c)) return;
        // He is stationed at the clan's main castle in his current group; his post is then reset
        // to heir if the clan lists him among its yotsugi.
        Serve(e.busho, c, g.group, MainCastle(c));
        const bool heir = std::find(std::begin(g_Daimyouke[c].yotsugi), std::end(g_Daimyouke[c].yotsugi), e.busho) !=
                          std::end(g_Daimyouke[c].yotsugi);
        g.post = heir ? POST_YOTSUGI : POST_SAMURAI;
        const int16_t G = g.originGroup;
        if (Group_IsValid(G)) {
            g.group = G;
            BushoGroup& gr = g_BushoGroup[G];
            // A ronin or extinct band comes back as an officer band of the clan with him as head;
            // a fudai or tozama band stations him at its home castle.
            if (gr.kind == GROUPKIND_RONIN || gr.kind == GROUPKIND_EXTINCT) {
                gr.gone = 0;
                Band_Officers(G, c, e.busho);
            } else if (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) {
                g.stationCastle = gr.homeCastle;
            }
        }
        return;
    }
    case RONIN_ORIGIN_GROUP: {
        const int16_t G = g.originGroup;
        if (!Group_IsValid(G) || c >= CLAN_COUNT) return;
        BushoGroup& gr = g_BushoGroup[G];
        // A refusal changes nothing but the refusal mark, and only for a ronin band.
        if (answer != 1) {
            if (gr.kind == GROUPKIND_RONIN) Band_Refused(G, c);
            return;
        }
        if (gr.kind == GROUPKIND_RONIN) {
            if (!ClanAlive(c)) return;
            Band_Officers(G, c, -1);
            Serve(e.busho, c, G, MainCastle(c));
        } else if (gr.kind == GROUPKIND_FUDAI || gr.kind == GROUPKIND_TOZAMA) {
            const int16_t head = gr.head;
            if (!Busho_IsValid(head)) return;
            Serve(e.busho, c, G, g_Busho[head].homeCastle);
            const bool free = FreeSlot(g_Busho[head]);
            // A fudai group always tries to attach him, and Attach clears his yorioya when the
            // head is full; a tozama group attaches him only when a slot is free.
            if (gr.kind == GROUPKIND_FUDAI || free) {
                Attach(e.busho, head);
                March_Copy(e.busho, head);
            } else {
                g.yorioya = -1;
            }
        }
        return;
    }
    case RONIN_KIN: {
        const int16_t k = g.kin;
        if (!Busho_IsValid(k)) return;
        const Busho& kin = g_Busho[k];
        // A kin entry joins the kin's clan, group and home castle whatever the answer is.
        Serve(e.busho, Clan_Index(kin.clan), kin.group, kin.homeCastle);
        if (FreeSlot(kin)) {
            Attach(e.busho, k);
            March_Copy(e.busho, k);
        } else {
            g.yorioya = -1;
        }
        return;
    }
    case RONIN_PROVINCE:
        // A province entry joins only on answer 1; a refusal leaves him as he is.
        if (answer == 1 && ClanAlive(c)) Serve(e.busho, c, g.group, MainCastle(c));
        return;
    default: return;
    }
}

uint8_t Daimyouke_Ronin_Accept(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_IsValid(busho)) return 2;
    int32_t k = 0;
    // k counts the castles the clan owns, and n and total count its generals and their ability
    // sum.
    for (const Siro& s : g_Siro) k += Clan_Index(s.ownerClan) == clan ? 1 : 0;
    int32_t n = 0;
    int64_t total = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (Clan_Index(g_Busho[b].clan) != clan) continue;
        ++n;
        total += Busho_AbilityTotal_Get(static_cast<int16_t>(b));
    }
    // A clan short of generals always accepts: 6 castles and 3 generals give 3 < 6 / 2 + 1 = 4.
    if (n < k / 2 + 1) return 1;
    const int64_t average = n > 0 ? total / n : 0;
    const int64_t t = Busho_AbilityTotal_Get(busho);
    // A clan with enough records takes him when he is above its average (with K / 2 + 1 to
    // K - 1 records by the same bar), and otherwise by his group's best.
    if (t > average) return 1;
    const int16_t G = g_Busho[busho].originGroup;
    if (!Group_IsValid(G)) return 2;
    int64_t best = 0;
    // The best is taken over every living general of his origin group, himself included, and the
    // clan accepts when that best beats its average.
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& o = g_Busho[b];
        if (o.originGroup != G || o.dead != 0) continue;
        best = std::max<int64_t>(best, Busho_AbilityTotal_Get(static_cast<int16_t>(b)));
    }
    return average < best ? 1 : 2;
}

uint8_t Ronin_Wander(uint8_t clan, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 1;
    Busho& g = g_Busho[busho];
    // A province the clan rules is redrawn once; if the second draw is also the clan's, the man
    // dies and 0 is returned.
    int kuni = Rand_Mod(KUNI_COUNT);
    if (Clan_Index(g_Kuni[kuni].shihai) == clan) {
        kuni = Rand_Mod(KUNI_COUNT);
        if (Clan_Index(g_Kuni[kuni].shihai) == clan) {
            g.dead = 1;
            return 0;
        }
    }
    g.kinProvince = static_cast<int8_t>(kuni);
    // A fateCount of 1 to 6 keeps him off the candidate list while it is nonzero, and his home
    // province becomes the new province.
    g.fateCount = static_cast<uint8_t>(1 + Rand_Mod(6));
    return 1;
}

void Busho_Appearances_Run() { Busho_Appear_Update(); }

namespace {

void Light_PlayerHead()
{
    const uint8_t p = g_AppState.playerClan;
    if (p >= CLAN_COUNT) return;
    const int16_t head = g_Daimyouke[p].toushu;
    if (!Busho_IsValid(head)) return;
    const int16_t s = Busho_HomeFirstCastle_Get(head);
    if (Siro_IsValid(s)) Map_Highlight_One(g_Siro[s].kuni);
}

}  // namespace

int Busho_Ronin_Step()
{
    const uint8_t player = g_AppState.playerClan;
    // Works as a state machine on subStep: it returns 0 to be called again and 1 when the pass is
    // over.
    switch (g_AppState.subStep) {
    case 0:
        s_At = 0;
        // With no candidates the pass ends at once.
        if (Ronin_Candidates_Build(s_List) == 0) return 1;
        g_AppState.subStep = 1;
        return 0;
    case 1:
        while (s_List[s_At].busho != -1) {
            RoninEntry& e = s_List[s_At];
            Ronin_Target_Resolve(e);
            // Entries that were placed while resolving, or that have no target clan, are passed
            // over.
            if (e.placed || (e.join == 0 && e.target == CLAN_NONE) || e.target == CLAN_NONE) {
                ++s_At;
                continue;
            }
            s_Gone = 0;
            // A man returning to the player's clan only gets a message; returns to computer clans
            // are applied one per call.
            if (e.join) {
                if (e.target == player) {
                    Light_PlayerHead();
                    s_Answer = 1;
                    s_MsgStart = 1;
                    g_AppState.subStep = 4;
                    return 0;
                }
                Ronin_Join_Apply(e, 1);
                ++s_At;
                return 0;
            }
            // The player is asked about other entries through the dialog in case 6, with the
            // cursor placed on it.
            if (e.target == player) {
                g_AppState.step = 0;
                g_AppState.subStep = 6;
                EventDialog_Reset();
                g_EventDialogState.answer = 0;
                g_EventDialogState.textPending = 1;
                Light_PlayerHead();
                Plat_Cursor_Place(400, 325);
                return 0;
            }
            // A refused province entry that dies wandering is shown as a message first; its later
            // apply with answer 2 changes nothing.
            if (Daimyouke_Ronin_Accept(e.target, e.busho) == 1) {
                Ronin_Join_Apply(e, 1);
            } else if (e.type == RONIN_PROVINCE && Ronin_Wander(e.target, e.busho) == 0) {
                s_Answer = 2;
                s_Gone = 1;
                s_MsgStart = 1;
                g_AppState.subStep = 4;
                return 0;
            } else {
                Ronin_Join_Apply(e, 2);
            }
            ++s_At;
            return 0;
        }
        return 1;
    case 6: {
        const RoninEntry& e = s_List[s_At];
        Light_PlayerHead();
        // The dialog is drawn on every call until a choice is made; anything but answer 1 counts
        // as a refusal.
        const uint8_t chosen = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_RONIN, e.busho, 0);
        if (!chosen) return 0;
        s_Answer = g_EventDialogState.answer == 1 ? 1 : 2;
        if (s_Answer == 2 && e.type == RONIN_PROVINCE) s_Gone = Ronin_Wander(e.target, e.busho) == 0 ? 1 : 0;
        s_MsgStart = 1;
        g_AppState.subStep = 4;
        return 0;
    }
    case 4: {
        const RoninEntry& e = s_List[s_At];
        // The message keeps the pass in case 4 until Koushin_BushoMessage_Show reports it done,
        // and then case 3 applies the answer.
        const uint8_t held = Koushin_BushoMessage_Show(BUSHOMSG_RONIN, s_Answer, s_MsgStart, e.busho, s_Gone, nullptr);
        s_MsgStart = 0;
        if (held) g_AppState.subStep = 3;
        return 0;
    }
    case 3:
        Ronin_Join_Apply(s_List[s_At], s_Answer);
        ++s_At;
        // After the last entry the outer step moves to 4 and the pass ends; otherwise the cursor
        // goes back to case 1.
        if (s_List[s_At].busho == -1) {
            g_AppState.step = 4;
            return 1;
        }
        g_AppState.subStep = 1;
        return 0;
    default: return 1;
    }
}
