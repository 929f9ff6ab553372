// A clan's succession: who heads the clan when its head has died or no longer stands first
// among the living heirs, and the change itself (the vassals' loyalty, the other clans'
// relations, the former head's new post, the new head's castles, and the rebuilding of a
// house that has no heir left).
#include <cstring>
#include <span>

#include "events/events_heads.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/sort_work.h"
#include "tables/sorted_lists.h"
#include "turn/koushin.h"

namespace {

bool Busho_Valid(int16_t b) { return b >= 0 && b < BUSHO_COUNT; }
bool Group_Valid(int16_t g) { return g >= 0 && g < GROUP_COUNT; }

// Living but not in play yet: not appeared and not unplaced, or appeared and unplaced.
bool Busho_Waiting_Test(int16_t b)
{
    const Busho& g = g_Busho[b];
    if (g.dead != 0) return false;
    return (g.appeared == 0 && g.unplaced == 0) || (g.appeared == 1 && g.unplaced == 1);
}

// He heads a 譜代 group (his own group).
bool Busho_FudaiHead_Test(int16_t b)
{
    int16_t gr = g_Busho[b].group;
    return Group_Valid(gr) && g_BushoGroup[gr].kind == GROUPKIND_FUDAI && g_BushoGroup[gr].head == b;
}

bool Busho_HasYoriki(int16_t b) { return g_Busho[b].yoriki[0] != -1; }

void Busho_Yoriki_RehomeAll(int16_t b)
{
    if (Busho_HasYoriki(b)) Busho_List_Rehome(std::span<const int16_t>(g_Busho[b].yoriki, 10));
}

// The head lives at the main castle as its lord. A main castle another man lords (it moved to
// his castle when its former one fell while the clan had no head) becomes the new head's; that
// man lives at another castle he lords, else serves as an officer. A main castle a house holds
// stays with it when the new head heads it, as the seat of his own house; else it passes to the
// clan (Daimyouke_HouseHonjou_Take). Kept for a man of the house who does not head it, it left
// the house's head out of his own seat, an officer there under the clan's head.
void Honjou_Take(uint8_t clan, int16_t busho, int16_t former)
{
    const int16_t h = g_Daimyouke[clan].honjou;
    if (!Siro_IsValid(h)) return;
    Siro& s = g_Siro[h];
    if (Clan_Index(s.ownerClan) != clan || s.lord == busho || s.lord == former) return;
    const bool headsHouse = s.ownerGroup == g_Busho[busho].group && Group_Valid(s.ownerGroup) &&
                            g_BushoGroup[s.ownerGroup].head == busho;
    if (s.ownerGroup != -1 && !headsHouse) {
        Daimyouke_HouseHonjou_Take(clan, busho);
        return;
    }
    const int16_t lord = s.lord;
    s.lord = busho;
    s.lordClass = LORDCLASS_TOUSHU;
    if (Busho_Valid(lord)) Busho_HomeLost_Settle(lord, -1);
}

}  // namespace

void Daimyouke_HouseHonjou_Take(uint8_t clan, int16_t lord)
{
    if (clan >= CLAN_COUNT) return;
    const int16_t h = g_Daimyouke[clan].honjou;
    if (!Siro_IsValid(h) || Clan_Index(g_Siro[h].ownerClan) != clan) return;
    Siro& s = g_Siro[h];
    const int16_t house = s.ownerGroup;
    if (!Group_Valid(house)) return;
    const int16_t former = s.lord;
    s.ownerGroup = -1;
    s.lord = lord;
    s.lordClass = LORDCLASS_TOUSHU;
    // The house is seated again before the man who lived there is settled: its head, who lived
    // at the seat it lost, moves into its new seat as the castle lord he is. Settled first, he
    // lorded nothing and was made an officer, and then lorded the new seat as one.
    BushoGroup& gr = g_BushoGroup[house];
    if (gr.homeCastle == h) {
        if (BushoGroup_FirstSiro_Get(house) == -1) {
            gr.homeCastle = -1;
            gr.kind = GROUPKIND_SAMURAI;
        } else if (Busho_Valid(gr.head)) {
            // His retainers follow him to the new seat: left at the castle just taken, they
            // served a patron who lived elsewhere.
            const int16_t head = gr.head;
            const int16_t home = g_Busho[head].homeCastle;
            BushoGroup_OwnSeat_Settle(house, head);
            if (g_Busho[head].homeCastle != home) Busho_Yoriki_Rehome(head);
        } else {
            gr.homeCastle = BushoGroup_BestSiro_Get(house, -1);
        }
    }
    if (Busho_Valid(former) && former != lord) Busho_HomeLost_Settle(former, -1);
}

int Daimyouke_HeadRightful_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    int index = -1;
    for (int i = 0; i < 16; ++i)
        if (d.yotsugi[i] == d.toushu && d.toushu != -1) {
            index = i;
            break;
        }
    if (index < 0) return 0;
    for (int i = 0; i < index; ++i)
        if (Daimyouke_HeirUsable_Test(clan, d.yotsugi[i])) return 0;
    return 1;
}

int16_t Daimyouke_Heir_Find(uint8_t clan, uint8_t* mode)
{
    uint8_t m = HEADCHANGE_FULL_DEAD;
    int16_t result = -1;
    if (clan < CLAN_COUNT) {
        const Daimyouke& d = g_Daimyouke[clan];
        for (int i = 0; i < 16; ++i) {
            int16_t b = d.yotsugi[i];
            if (b == -1) {
                if (m == HEADCHANGE_FULL_DEAD) m = HEADCHANGE_REFOUND;
                break;
            }
            if (!Busho_Valid(b)) continue;  // a damaged entry is passed over
            if (Daimyouke_HeirUsable_Test(clan, b)) {
                m = HEADCHANGE_HEIR;
                result = b;
                break;
            }
            // A living heir not usable yet: one still to come of age or out of service, or one
            // who now serves elsewhere and may come back. The house waits for him under an
            // interim head rather than being refounded around another man.
            if (Busho_Waiting_Test(b) || Busho_Active_Test(b)) m = HEADCHANGE_INTERIM;
        }
    }
    if (mode != nullptr) *mode = m;
    return result;
}

int16_t Busho_HeadCandidate_Best(const int16_t* list, int32_t slots)
{
    static int16_t ids[BUSHO_COUNT + 1];
    int32_t n = 0;
    for (; n < slots && n < BUSHO_COUNT && list[n] != -1; ++n) ids[n] = list[n];
    if (n == 0) return -1;
    for (int32_t i = n; i <= BUSHO_COUNT; ++i) ids[i] = -1;
    int32_t count = SortWork_S16_Begin(std::span<int16_t>(ids, BUSHO_COUNT), BUSHO_COUNT);
    for (int32_t i = 0; i < count; ++i) {
        SortEntry& e = g_SortWork.entries[i];
        e.id = ids[i];
        e.key[0] = static_cast<uint32_t>(g_Busho[e.id].stipend);
        e.key[1] = Busho_Age_Get(e.id);
        e.key[2] = Busho_AbilityWeighted_Get(e.id);
        e.key[3] = static_cast<uint32_t>(Random_Next() % 100 + 1);
    }
    return SortWork_Max_Get(4);
}

int16_t Daimyouke_HeadCandidate_Find(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    static int16_t members[BUSHO_COUNT + 1];
    static int16_t candidates[BUSHO_COUNT + 1];
    for (auto& m : members) m = -1;
    Daimyouke_BushoList_Get(clan, std::span<int16_t>(members, BUSHO_COUNT));
    // A head chosen among the officers holds the head's post since his install; he still
    // stands among them, or the former head (an officer again) would take the house back at
    // once, and the two would trade it every turn.
    const int16_t present = g_Daimyouke[clan].toushu;
    int n = 0;
    // A man of an outside house (a 外様 group, or a castle such a house holds) is none of the
    // family: married into a house he served before, he keeps the mark when his house goes over
    // to another clan, and made head he would head the clan and the outside house at once.
    for (int rule = 0; rule < 3 && n == 0; ++rule) {
        for (int i = 0; i < BUSHO_COUNT && members[i] != -1; ++i) {
            int16_t b = members[i];
            if (!Busho_Valid(b) || !Busho_Active_Test(b)) continue;
            const bool officer = g_Busho[b].post == POST_SAMURAI || b == present;
            bool take = rule == 0   ? g_Busho[b].married == 1 && Busho_Outsider_Test(b) == 0
                        : rule == 1 ? Busho_FudaiHead_Test(b)
                                    : officer && Busho_Outsider_Test(b) == 0;
            if (take) candidates[n++] = b;
        }
    }
    if (n == 0) return -1;
    candidates[n] = -1;
    int16_t chosen = n == 1 ? candidates[0] : Busho_HeadCandidate_Best(candidates, n + 1);
    if (chosen == g_Daimyouke[clan].toushu && g_DeadHeadList[clan] == -1) return -1;
    return chosen;
}

int Daimyouke_LoyaltyShift_Percent(int64_t r, uint8_t mode)
{
    static const int kShift[7][2] = {{30, 20}, {20, 10}, {10, 0}, {0, -10},
                                     {-10, -20}, {-20, -30}, {-30, -40}};
    int row = r > 200 ? 0 : r > 150 ? 1 : r > 120 ? 2 : r > 90 ? 3 : r > 70 ? 4 : r > 50 ? 5 : 6;
    return kShift[row][mode == HEADCHANGE_HEIR ? 0 : 1];
}

void Daimyouke_HeadChange_LoyaltyShift(uint8_t clan, int16_t busho, uint8_t mode)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return;
    int16_t head = g_Daimyouke[clan].toushu;
    if (!Busho_Valid(head)) return;
    int64_t oldTotal = Busho_AbilityTotal_Get(head);
    int64_t newTotal = Busho_AbilityTotal_Get(busho);
    // A former head with no abilities at all counts as far weaker than anybody.
    int64_t r = oldTotal == 0 ? 201 : 100 * newTotal / oldTotal;
    int d = Daimyouke_LoyaltyShift_Percent(r, mode);
    if (d == 0) return;
    auto shift = [d](uint8_t& v) {
        double x = v + static_cast<double>(v) * d / 100.0;
        int64_t t = static_cast<int64_t>(x);
        v = static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
    };
    for (int g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.kind == GROUPKIND_FUDAI && static_cast<uint8_t>(gr.masterClan) == clan) shift(gr.chusei);
    }
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (static_cast<uint8_t>(g.clan) == clan && g.post == POST_SAMURAI) shift(g.chusei);
    }
}

int Daimyouke_RelationShift_Get(uint32_t oldTotal, uint32_t newTotal)
{
    double o = oldTotal, n = newTotal;
    if (2.0 * n < o) return -30;
    if (1.5 * n < o) return -20;
    if (1.2 * n < o) return -10;
    if (0.9 * n < o) return 0;
    if (0.7 * n < o) return 10;
    if (0.5 * n < o) return 20;
    return 30;
}

void Daimyouke_HeadChange_RelationShift(uint8_t clan, int16_t busho, uint8_t mode)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return;
    Daimyouke& d = g_Daimyouke[clan];
    if (!Busho_Valid(d.toushu)) return;
    int shift = Daimyouke_RelationShift_Get(Busho_AbilityTotal_Get(d.toushu), Busho_AbilityTotal_Get(busho));
    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == clan) continue;  // the clan's own entry keeps its kind 255
        GaikouEntry& mine = d.gaikou[k];
        GaikouEntry& theirs = g_Daimyouke[k].gaikou[clan];
        if (mine.kind == 2) {
            mine.kind = theirs.kind = 0;
        } else if (mine.kind == 3) {
            mine.kind = theirs.kind = (k == CLAN_HONGANJI) ? 0 : 2;
        }
        if (shift > 0) {
            Sat_U8_AddCap(mine.kankei, shift, 200);
            Sat_U8_AddCap(theirs.kankei, shift, 200);
        } else if (shift < 0) {
            Sat_U8_Sub(mine.kankei, -shift);
            Sat_U8_Sub(theirs.kankei, -shift);
        }
        if (mode == HEADCHANGE_REFOUND) {
            int cut = Random_Next() % 11 + 5;
            Sat_U8_Sub(mine.kankei, cut);
            Sat_U8_Sub(theirs.kankei, cut);
        }
        Sat_U8_Sub(mine.onnen, 10);
        Sat_U8_Sub(theirs.onnen, 10);
    }
    if (mode == HEADCHANGE_REFOUND) {
        Sat_S16_Sub(d.chouteiFavor, Random_Next() % 11 + 5);
        Sat_S16_Sub(d.bakufuFavor, Random_Next() % 11 + 5);
    }
}

uint8_t Busho_SuccessorClass_Get(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return SUCCESSOR_NONE;
    const Busho& b = g_Busho[busho];
    bool fudai = Group_Valid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI;
    if (b.married == 1) {
        if (static_cast<uint8_t>(b.originClan) == clan) return SUCCESSOR_FAMILY_ORIGIN;
        if (fudai) return g_BushoGroup[b.group].head == busho ? SUCCESSOR_FAMILY_FUDAI_HEAD : SUCCESSOR_FAMILY_FUDAI;
        return SUCCESSOR_FAMILY_OTHER;
    }
    if (fudai && g_BushoGroup[b.group].head == busho) return SUCCESSOR_FUDAI_HEAD;
    if (b.post == POST_SAMURAI) return SUCCESSOR_OFFICER;
    return SUCCESSOR_NONE;
}

void BushoGroup_Siro_Unhold(int16_t group)
{
    if (!Group_Valid(group)) return;
    for (auto& s : g_Siro)
        if (s.ownerGroup == group) s.ownerGroup = -1;
}

void BushoGroup_Origin_Transfer(uint8_t clan, int16_t group)
{
    if (!Group_Valid(group)) return;
    for (auto& b : g_Busho)
        if (b.originGroup == group) {
            b.originGroup = -1;
            b.originClan = static_cast<int8_t>(clan);
        }
}

void Daimyouke_House_Refound(uint8_t clan, int16_t busho, uint8_t cls)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return;
    Daimyouke& d = g_Daimyouke[clan];
    if (cls == SUCCESSOR_FAMILY_ORIGIN || cls == SUCCESSOR_FAMILY_OTHER || cls == SUCCESSOR_OFFICER) {
        std::memset(d.name, 0, sizeof d.name);
        std::memcpy(d.name, g_Busho[busho].familyName, 8);
        for (auto& y : d.yotsugi) y = -1;
        d.yotsugi[0] = busho;
        return;
    }
    if (cls != SUCCESSOR_FAMILY_FUDAI_HEAD && cls != SUCCESSOR_FUDAI_HEAD && cls != SUCCESSOR_FAMILY_FUDAI) return;
    int16_t group = g_Busho[busho].group;
    if (!Group_Valid(group)) return;
    BushoGroup& gr = g_BushoGroup[group];
    BushoGroup_Origin_Transfer(clan, group);
    std::memcpy(d.name, gr.name, sizeof d.name);
    if (cls == SUCCESSOR_FAMILY_FUDAI) {
        List_S16_Remove(gr.heirs, busho, 8);
        List_S16_InsertGap(gr.heirs, 0, 8);
        gr.heirs[0] = busho;
    }
    for (auto& y : d.yotsugi) y = -1;
    for (int i = 0; i < 8 && gr.heirs[i] != -1; ++i) d.yotsugi[i] = gr.heirs[i];
    gr.kind = GROUPKIND_RONIN;
    gr.gone = 1;
    BushoGroup_Siro_Unhold(group);
    // The group's record is free for reuse: its generals now serve the house directly, so none
    // of them may be carried into whatever group is made there next.
    for (Busho& b : g_Busho) {
        if (b.group == group) b.group = -1;
    }
    // The group's heirs are now the house's: each one in play but the new head takes the heir's
    // post and his retainers leave him, as for every heir of a house, and a castle of the house
    // he lords takes the heir's lord rank.
    for (int i = 0; i < 16 && d.yotsugi[i] != -1; ++i) {
        const int16_t h = d.yotsugi[i];
        if (h == busho || !Busho_Valid(h) || !Busho_InPlay(g_Busho[h])) continue;
        Busho_Yoriki_Dissolve(h);
        g_Busho[h].post = POST_YOTSUGI;
        for (Siro& s : g_Siro) {
            if (s.lord == h && Clan_Index(s.ownerClan) == clan) s.lordClass = LORDCLASS_YOTSUGI;
        }
    }
}

void Daimyouke_FormerHead_Place(uint8_t clan, int16_t g)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(g)) return;
    Daimyouke& d = g_Daimyouke[clan];
    Busho& b = g_Busho[g];
    int16_t group = b.group;
    // A former head who heads his 譜代 house lives at its seat as its castle lord, though 家督譲渡
    // left him in the heir list: sent to the main castle as an heir, he left the house a head with
    // no home and its castles under a head's rank.
    const bool housesHead = Group_Valid(group) && g_BushoGroup[group].kind == GROUPKIND_FUDAI &&
                            g_BushoGroup[group].head == g;
    if (!housesHead && List_S16_Contains(d.yotsugi, g, 16)) {
        Busho_Yoriki_Dissolve(g);
        b.post = POST_YOTSUGI;
        b.homeCastle = -1;
        b.stationCastle = d.honjou;
        b.stipend = 1000;
        return;
    }
    if (Group_Valid(group) && g_BushoGroup[group].kind == GROUPKIND_FUDAI) {
        BushoGroup& gr = g_BushoGroup[group];
        if (gr.head == g) {
            b.post = POST_SHUKUSHOU;
            for (auto& s : g_Siro)
                if (s.lord == g && s.ownerGroup == group) s.lordClass = LORDCLASS_SHUKUSHOU;
            b.homeCastle = gr.homeCastle;
            b.stationCastle = -1;
            gr.chusei = b.chusei;
            gr.chuseiTarget = b.chuseiTarget;
            Busho_Yoriki_RehomeAll(g);
            return;
        }
        int16_t list[SIRO_COUNT + 1];
        int n = 0;
        for (int16_t s = 0; s < SIRO_COUNT; ++s)
            if (g_Siro[s].lord == g && g_Siro[s].ownerGroup == group) {
                g_Siro[s].lordClass = LORDCLASS_SHUKUSHOU;
                list[n++] = s;
            }
        list[n] = -1;
        if (n == 0) {
            Busho_Yoriki_Dissolve(g);
            b.post = POST_SAMURAI;
            b.homeCastle = -1;
            b.stationCastle = gr.homeCastle;
            b.stipend = 1000;
        } else {
            b.post = POST_SHUKUSHOU;
            b.homeCastle = n == 1 ? list[0] : Siro_List_MaxKokudaka_Get(std::span<const int16_t>(list, n + 1));
            b.stationCastle = -1;
        }
        if (Busho_Valid(gr.head)) {
            gr.chusei = g_Busho[gr.head].chusei;
            gr.chuseiTarget = g_Busho[gr.head].chuseiTarget;
        }
        Busho_Yoriki_RehomeAll(g);
        return;
    }
    Busho_Yoriki_Dissolve(g);
    b.post = POST_SAMURAI;
    b.homeCastle = -1;
    b.stationCastle = d.honjou;
    b.stipend = 1000;
}

void Daimyouke_Headship_Move(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return;
    Daimyouke& d = g_Daimyouke[clan];
    int16_t former = d.toushu;
    if (Busho_Valid(former) && g_Busho[former].dead == 0) Daimyouke_FormerHead_Place(clan, former);
    d.toushu = busho;
    // A former head who heads his 譜代 house lives at its seat as its lord: a man of the house
    // who lorded the seat while the head lived at the main castle gives it up to him, and a house
    // with no seat it holds is seated at one. He moved into a seat another man lorded.
    if (Busho_Valid(former) && former != busho && g_Busho[former].dead == 0 && g_Busho[former].post == POST_SHUKUSHOU) {
        const int16_t group = g_Busho[former].group;
        if (Group_Valid(group) && g_BushoGroup[group].kind == GROUPKIND_FUDAI && g_BushoGroup[group].head == former) {
            BushoGroup& gr = g_BushoGroup[group];
            if (Siro_IsValid(gr.homeCastle) && g_Siro[gr.homeCastle].ownerGroup == group) {
                if (g_Siro[gr.homeCastle].lord != former) BushoGroup_HeadSeat_Take(former, group);
            } else {
                // Seated again at a castle the house holds, he takes along the retainers he had
                // at the seat it no longer holds.
                BushoGroup_OwnSeat_Settle(group, former);
                if (Siro_IsValid(g_Busho[former].homeCastle)) Busho_Yoriki_Rehome(former);
            }
            if (Siro_IsValid(gr.homeCastle) && g_Siro[gr.homeCastle].lord == former)
                g_Siro[gr.homeCastle].lordClass = LORDCLASS_SHUKUSHOU;
        }
    }
    for (auto& s : g_Siro) {
        if (static_cast<uint8_t>(s.ownerClan) != clan) continue;
        if (s.lord == former && s.ownerGroup == -1) {
            s.lord = busho;
            s.lordClass = LORDCLASS_TOUSHU;
        } else if (s.lord == busho) {
            s.lordClass = LORDCLASS_TOUSHU;
        }
    }
    Honjou_Take(clan, busho, former);
    Busho& b = g_Busho[busho];
    b.homeCastle = d.honjou;
    b.stationCastle = -1;
    b.post = POST_TOUSHU;
    // The head governs no province: the castles an heir governed are now his own (above), and
    // the province is open to a governor again.
    Busho_Governorships_Release(busho);
    if (Busho_HasYoriki(busho))
        Busho_Yoriki_RehomeAll(busho);
    else if (b.yorioya != -1)
        Busho_Yoriki_Release(busho);
    // A living former head who heads his 譜代 house lords its seat as the house's head, not the
    // clan's: the clan's men who served there while he headed the clan go home.
    if (Busho_Valid(former) && former != busho && g_Busho[former].dead == 0 && Busho_FudaiHead_Test(former))
        BushoGroup_Outsiders_Rehome(g_Busho[former].group);
}

void Daimyouke_Head_Install(uint8_t clan, int16_t busho, uint8_t mode)
{
    if (clan >= CLAN_COUNT || !Busho_Valid(busho)) return;
    if (g_Daimyouke[clan].toushu == busho) return;
    // A full heir list of dead men is a house without heir: the candidate refounds it.
    if (mode == HEADCHANGE_FULL_DEAD) mode = HEADCHANGE_REFOUND;
    Daimyouke_HeadChange_LoyaltyShift(clan, busho, mode);
    Daimyouke_HeadChange_RelationShift(clan, busho, mode);
    if (mode == HEADCHANGE_INTERIM) {
        uint8_t cls = Busho_SuccessorClass_Get(clan, busho);
        int16_t group = g_Busho[busho].group;
        if ((cls == SUCCESSOR_FAMILY_FUDAI_HEAD || cls == SUCCESSOR_FAMILY_FUDAI || cls == SUCCESSOR_FUDAI_HEAD) &&
            Group_Valid(group)) {
            g_BushoGroup[group].chusei = 255;
            g_BushoGroup[group].chuseiTarget = 255;
        }
    } else if (mode == HEADCHANGE_REFOUND) {
        Daimyouke_House_Refound(clan, busho, Busho_SuccessorClass_Get(clan, busho));
    }
    Daimyouke_Headship_Move(clan, busho);
}

void Daimyouke_NewHeads_Settle(uint8_t* resultList)
{
    if (resultList == nullptr) return;
    std::memset(resultList, 255, CLAN_COUNT);
    int out = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone == 1) continue;
        bool landless = false;
        for (int i = 0; i < CLAN_COUNT && g_LandlessClans[i] != 255; ++i)
            if (g_LandlessClans[i] == c) landless = true;
        if (landless) continue;
        uint8_t clan = static_cast<uint8_t>(c);
        int16_t head = d.toushu;
        if (Busho_Valid(head) && g_Busho[head].dead == 0 && Daimyouke_HeadRightful_Test(clan) == 1 &&
            g_DeadHeadList[c] != head)
            continue;
        uint8_t mode = HEADCHANGE_FULL_DEAD;
        int16_t next = Daimyouke_Heir_Find(clan, &mode);
        if (next < 0) next = Daimyouke_HeadCandidate_Find(clan);
        if (next < 0) continue;
        Daimyouke_Head_Install(clan, next, mode);
        resultList[out++] = clan;
    }
}
