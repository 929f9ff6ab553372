// Field or siege: the defenders of a computer clan's castle meet the attackers in the field
// or hold the castle, by comparing two strength estimates; the roster of either is written
// where the battle set-up reads the defending side.
#include "command/command_work.h"
#include "koujou/koujou.h"
#include "koujou/koujou_decide.h"
#include "map/route_search.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

bool Tozama(int16_t busho)
{
    // A general is tozama only through a valid group whose kind is GROUPKIND_TOZAMA.
    int16_t grp = g_Busho[busho].group;
    return Group_IsValid(grp) && g_BushoGroup[grp].kind == GROUPKIND_TOZAMA;
}

bool InPlay(const Busho& b)
{
    return b.appeared == 1 && b.dead == 0 && b.ryouyou == 0 && b.unplaced == 0;
}

// 1 when the general belongs to the castle's defending side.
bool Defends(const Busho& b, const Siro& s, uint8_t against)
{
    // With against 0, a clan-owned castle accepts only its clan's generals and a clanless one only
    // its owner group's; otherwise either match counts.
    const bool clan = !Clan_IsNone(s.ownerClan) && Clan_Index(b.clan) == Clan_Index(s.ownerClan);
    const bool group = s.ownerGroup != -1 && b.group == s.ownerGroup;
    if (against == 0) return Clan_IsNone(s.ownerClan) ? group : clan;
    return clan || group;
}

int Count()
{
    CommandWork& cw = g_CommandWork;
    // Clamps the shared count into 0..CW_BUSHO_MAX, so every loop bounded by Count stays inside
    // the list.
    if (cw.bushoCountA < 0) cw.bushoCountA = 0;
    if (cw.bushoCountA > CW_BUSHO_MAX) cw.bushoCountA = CW_BUSHO_MAX;
    return cw.bushoCountA;
}

void RemoveAt(int index)
{
    CommandWork& cw = g_CommandWork;
    int n = Count();
    // Shifts later entries left, blanks the freed last slot and lowers the count; callers ensure
    // the list is not empty.
    for (int i = index; i + 1 < n; ++i) cw.bushoListA[i] = cw.bushoListA[i + 1];
    cw.bushoListA[n - 1] = -1;
    cw.bushoCountA = int16_t(n - 1);
}

void ReleaseAll()
{
    for (int i = 0; i < Count(); ++i) Busho_Levy_Release(g_CommandWork.bushoListA[i]);
    Kassen_Candidates_Clear();
}

void Roster_Write(Shutsujin& order, int16_t castle)
{
    CommandWork& cw = g_CommandWork;
    // Caps both the roster and the work count at 12; target and origin castle are written only for
    // a non-empty roster.
    int n = Count() > 12 ? 12 : Count();
    cw.bushoCountA = int16_t(n);
    order.count = uint8_t(n);
    for (int i = 0; i < n; ++i) order.generals[i] = cw.bushoListA[i];
    if (n > 0) order.targetCastle = order.originCastle = castle;
}

} // namespace

void Kassen_Candidates_Clear()
{
    CommandWork& cw = g_CommandWork;
    for (int i = 0; i < CW_BUSHO_MAX; ++i) cw.bushoListA[i] = -1;
    cw.bushoCountA = 0;
}

void Busho_Levy_Release(int16_t busho)
{
    if (!Busho_IsValid(busho)) return;
    // Slots 0 and 4 are left untouched.
    for (int k : {1, 2, 3, 5}) {
        g_Busho[busho].levy[k].siro = -1;
        g_Busho[busho].levy[k].heishi = 0;
    }
}

uint32_t Busho_ArmyStrength_Estimate(int16_t g, int16_t castle)
{
    if (!Busho_IsValid(g)) return 0;
    const Busho& b = g_Busho[g];
    const bool tozama = Tozama(g);
    // Own soldiers plus those of every valid yoriki, scaled to 80..90% plus 10 for non-tozama
    // generals, e.g. 2000 troops of a tozama general with a draw of 5 give 1700.
    uint16_t troops = b.heishi;
    for (int16_t r : b.yoriki)
        if (Busho_IsValid(r)) troops = uint16_t(troops + g_Busho[r].heishi);
    uint32_t total = uint16_t(uint32_t(troops) * uint32_t(80 + Rand_Mod(11) + (tozama ? 0 : 10)) / 100);
    for (int j = 1; j <= 5; ++j) {
        int16_t c = b.levy[j].siro;
        if (!Siro_IsValid(c)) continue;
        // Negative route costs and costs above 40 give no levy; each cost unit takes 2% off the
        // castle's nouhei.
        int d = int8_t(Busho_Route_Cost(c, castle, g));
        uint32_t raw = 0;
        if (d >= 0 && d <= 40) {
            // 1000 nouhei at cost 10 with levyFactor 2 give 800, which a tozama general's term of
            // 70 turns into 560.
            raw = uint16_t(uint32_t(g_Siro[c].nouhei) * uint32_t(100 - 2 * d) / 100);
            raw = uint16_t(raw * g_Siro[c].levyFactor / 2);
            uint8_t lc = uint8_t(g_Siro[c].lordClass);
            if ((j == 4 || j == 5) && (lc == 5 || lc == 6 || lc == 7)) raw = 0;
        }
        int w = tozama ? 0 : 20;
        // The random draw is made even when raw is 0, so each slot always uses one draw.
        int term = j == 4 ? 80 + Rand_Mod(11) + w : 60 + Rand_Mod(21) + w;
        total += uint16_t(raw * uint32_t(term) / 100);
    }
    return total;
}

void Kassen_AttackTotal_SumMarch(uint8_t clan, uint8_t slot, int16_t castle)
{
    uint32_t total = 0;
    // An out-of-range clan or slot leaves the attack total at 0.
    if (clan < SHUTSUJIN_RECORDS && slot < SHUTSUJIN_SLOTS) {
        const Shutsujin& m = g_ShutsujinTable[clan].slots[slot];
        int n = m.count > 12 ? 12 : m.count;
        for (int i = 0; i < n; ++i) total += Busho_ArmyStrength_Estimate(m.generals[i], castle);
    }
    Koujou_AttackTotal() = int32_t(total);
}

void Kassen_AttackTotal_SumEntry(int16_t entry, int16_t castle)
{
    uint32_t total = 0;
    if (entry >= 0 && entry < KASSENENTRY_COUNT) {
        const Shutsujin& m = g_KassenEntryTable[entry].attacker;
        int n = m.count > 12 ? 12 : m.count;
        // An entry whose target castle is invalid contributes 0 for every general.
        for (int i = 0; i < n; ++i)
            total += Siro_IsValid(m.targetCastle) ? Busho_ArmyStrength_Estimate(m.generals[i], castle) : 0;
    }
    Koujou_AttackTotal() = int32_t(total);
}

void Kassen_Defenders_List(int16_t castle, uint8_t against)
{
    CommandWork& cw = g_CommandWork;
    Kassen_Candidates_Clear();
    const Siro* s = Koujou_Siro(castle);
    if (!s) return;
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = g_Busho[g];
        if (b.yorioya != -1 || !InPlay(b) || !Defends(b, *s, against) || Busho_Castle_Get(g) != castle) continue;
        cw.bushoListA[cw.bushoCountA++] = g;
        Busho_Levy_Release(g);
        // Field defenders against a march keep their own soldiers in slot 0 with no castle.
        if (against == 0) {
            b.levy[0].siro = -1;
            b.levy[0].heishi = b.heishi;
        }
    }
}

void Kassen_DefenderLevy_Assign(int16_t castle, uint8_t mode)
{
    CommandWork& cw = g_CommandWork;
    const Siro* target = Koujou_Siro(castle);
    if (!target) return;
    const uint8_t owner = uint8_t(Clan_Index(target->ownerClan));
    const bool clan = owner < CLAN_COUNT;
    cw.siroCountA = 0;
    // A clan owner collects its castles within route cost 40; a clanless owner collects its
    // group's castles at no route cost.
    for (int16_t k = 0; k < SIRO_COUNT; ++k) {
        const Siro& s = g_Siro[k];
        if (clan) {
            if (Clan_Index(s.ownerClan) != owner) continue;
            int d = Siro_Route_CostSeaAnyPort(k, castle, owner);
            if (d < 0 || d > 40) continue;
        } else if (target->ownerGroup == -1 || s.ownerGroup != target->ownerGroup) {
            continue;
        }
        cw.siroListA[cw.siroCountA++] = k;
    }
    auto place = [&](int16_t g, int slot, int16_t c) {
        Busho& b = g_Busho[g];
        b.levy[slot].siro = c;
        uint32_t d = clan ? Siro_Route_CostSeaAnyPort(c, castle, owner) : 0;
        uint32_t soldiers;
        // Relief takes 1% off per cost unit with no random term: 1000 nouhei at cost 20 give 800.
        // Other modes take 2% per unit and scale by 60..80%, plus 20 for non-tozama. levyFactor is
        // set to 2, which Busho_ArmyStrength_Estimate reads later.
        if (mode == KASSEN_LEVY_RELIEF) {
            soldiers = uint32_t(g_Siro[c].nouhei) * (100 - d) / 100;
            g_Siro[c].levyFactor = 2;
        } else {
            g_Siro[c].levyFactor = 2;
            soldiers = uint32_t(g_Siro[c].nouhei) * (100 - 2 * d) / 100 * g_Siro[c].levyFactor / 2;
            soldiers = soldiers * uint32_t(60 + Rand_Mod(21) + (Tozama(g) ? 0 : 20)) / 100;
        }
        b.levy[slot].heishi = uint16_t(soldiers > 60000 ? 60000 : soldiers);
    };
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        int16_t g = cw.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        int taken = 0;
        // A general takes castles he is lord of, the first into slot 1 and the second into slot 2;
        // further ones are struck off unused.
        for (int p = 0; p < cw.siroCountA; ++p) {
            int16_t c = cw.siroListA[p];
            if (c < 0 || g_Siro[c].lord != g) continue;
            if (taken < 2) place(g, taken == 0 ? 1 : 2, c);
            ++taken;
            cw.siroListA[p] = -1;
        }
    }
    for (int i = 0; i < n; ++i) {
        int16_t g = cw.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        // Each general then takes the first castle still unclaimed into slot 5.
        for (int p = 0; p < cw.siroCountA; ++p) {
            int16_t c = cw.siroListA[p];
            if (c < 0) continue;
            place(g, 5, c);
            cw.siroListA[p] = -1;
            break;
        }
    }
}

uint16_t Kassen_SortieCost_Get(uint8_t clan, uint8_t mode)
{
    if (clan >= CLAN_COUNT) return 0;
    uint16_t cost = 0;
    for (int i = 0; i < Count(); ++i) {
        int16_t g = g_CommandWork.bushoListA[i];
        if (!Busho_IsValid(g)) continue;
        // marchStrength 3000, daimyou level 2 and Seiji 100 give 300 * 5 * 900 / 4500 = 300.
        uint32_t term = g_Busho[g].marchStrength / 10 * uint32_t(g_Daimyouke[clan].level + 3);
        term = term * uint32_t(1000 - Busho_AbilityLv_Get(AbilityLvKind::Seiji, g)) / 4500;
        cost = uint16_t(cost + term);
    }
    // Mode 1 returns the cost; other modes return 1 when funds do not exceed it.
    if (mode == 1) return cost;
    return g_Daimyouke[clan].shikin <= cost ? 1 : 0;
}

void Kassen_SortieCost_Trim(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return;
    // Drops candidates from the end, releasing their levies, until the clan can pay or none
    // remain.
    while (Count() > 0 && Kassen_SortieCost_Get(clan, 0) == 1) {
        Busho_Levy_Release(g_CommandWork.bushoListA[Count() - 1]);
        RemoveAt(Count() - 1);
    }
}

void Kassen_Defenders_DropWeakest()
{
    CommandWork& cw = g_CommandWork;
    if (Count() >= 12) cw.bushoCountA = 12;
    int chosen = 0;
    // Picks the first candidate with the fewest slot-5 soldiers below 10000; if none is below,
    // index 0.
    uint32_t best = 10000;
    for (int i = 0; i < Count(); ++i) {
        int16_t g = cw.bushoListA[i];
        uint32_t v = Busho_IsValid(g) ? g_Busho[g].levy[5].heishi : 0;
        if (v < best) {
            best = v;
            chosen = i;
        }
    }
    if (Count() == 0) return;
    Busho_Levy_Release(cw.bushoListA[chosen]);
    RemoveAt(chosen);
}

void Kassen_DefenceTotal_Sum()
{
    uint32_t total = 0;
    for (int i = 0; i < Count(); ++i)
        total += Busho_ArmyStrength_Estimate(g_CommandWork.bushoListA[i], g_KassenState.castle);
    Koujou_DefenceTotal() = int32_t(total);
}

int Kassen_Ratio_Judge()
{
    for (;;) {
        uint32_t a = uint32_t(Koujou_AttackTotal()), d = uint32_t(Koujou_DefenceTotal());
        uint32_t ratio = a == 0 || d == 0 ? 0 : uint32_t(uint64_t(a) * 100 / d);
        // 1 means the defenders take the field. At 120..199 they stay in with rising chance: at
        // 160, draws below 40 give 0. Zero totals give ratio 0.
        if (ratio >= 200) return 0;
        if (ratio >= 120) return Rand_Mod(80) < int(ratio) - 120 ? 0 : 1;
        if (ratio >= 50) return 1;
        if (g_AppState.battleSource != 2) return 1;
        if (Count() == 0) return 0;
        if (Count() == 1) return 1;
        // Outmatched defenders (ratio under 50) drop their weakest member and are re-weighed until
        // one remains.
        Kassen_Defenders_DropWeakest();
        Kassen_DefenceTotal_Sum();
        if (Count() == 1) {
            a = uint32_t(Koujou_AttackTotal());
            d = uint32_t(Koujou_DefenceTotal());
            ratio = a == 0 || d == 0 ? 0 : uint32_t(uint64_t(a) * 100 / d);
            return ratio >= 200 ? 0 : 1;
        }
    }
}

int Kassen_Sortie_Judge(uint8_t clan, uint8_t slot, int16_t castle)
{
    Kassen_AttackTotal_SumMarch(clan, slot, castle);
    Kassen_Defenders_List(castle, 0);
    if (Count() == 0) return 0;
    Kassen_DefenderLevy_Assign(castle, KASSEN_LEVY_MARCH);
    const Siro* s = Koujou_Siro(castle);
    if (s && !Clan_IsNone(s->ownerClan)) Kassen_SortieCost_Trim(uint8_t(Clan_Index(s->ownerClan)));
    if (Count() == 0) return 0;
    if (Count() > 12) g_CommandWork.bushoCountA = 12;
    Kassen_DefenceTotal_Sum();
    if (Kassen_Ratio_Judge() == 1) return 1;
    ReleaseAll();
    return 0;
}

int Kassen_Sortie_JudgeEntry(int16_t entry, int16_t castle)
{
    KassenState& ks = g_KassenState;
    Kassen_AttackTotal_SumEntry(entry, castle);
    Kassen_Defenders_List(castle, 1);
    if (Count() == 0) return 0;
    Kassen_DefenderLevy_Assign(castle, KASSEN_LEVY_ENTRY);
    Kassen_DefenceTotal_Sum();
    // Clanless group armies on both sides always meet in the field.
    if (ks.clanAtk == CLAN_NONE && ks.clanDef == CLAN_NONE && ks.groupAtk != -1 && ks.groupDef != -1) return 1;
    if (Kassen_Ratio_Judge() == 1) return 1;
    ReleaseAll();
    return 0;
}

void Koujou_Defenders_List(int16_t castle)
{
    CommandWork& cw = g_CommandWork;
    Kassen_Candidates_Clear();
    const Siro* s = Koujou_Siro(castle);
    if (!s) return;
    // Posts 0 to 3 in turn; setting assigned lets each general enter once.
    for (uint8_t post = 0; post <= 3; ++post)
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            Busho& b = g_Busho[g];
            if (b.post != post || !Defends(b, *s, 1) || Busho_Castle_Get(g) != castle || b.yorioya != -1 ||
                b.assigned == 1 || !InPlay(b))
                continue;
            b.assigned = 1;
            cw.bushoListA[cw.bushoCountA++] = g;
        }
    // Fewest soldiers first, then by number (a stable insertion sort keeps the rule exact).
    int n = Count();
    // Generals with 300 (number 12), 300 (number 5) and 100 (number 9) soldiers end up ordered 9,
    // 5, 12.
    for (int i = 1; i < n; ++i) {
        int16_t g = cw.bushoListA[i];
        int j = i - 1;
        while (j >= 0) {
            int16_t h = cw.bushoListA[j];
            if (g_Busho[h].heishi < g_Busho[g].heishi || (g_Busho[h].heishi == g_Busho[g].heishi && h < g)) break;
            cw.bushoListA[j + 1] = h;
            --j;
        }
        cw.bushoListA[j + 1] = g;
    }
}

uint8_t Kassen_Kind_Decide(uint8_t clan, uint8_t slot, int16_t castle)
{
    KassenState& ks = g_KassenState;
    if (Kassen_Sortie_Judge(clan, slot, castle) == 1) {
        ks.kassenKind = KASSENKIND_FIELD;
    } else {
        ks.kassenKind = KASSENKIND_SIEGE;
        Koujou_Defenders_List(castle);
    }
    // The roster goes to this fixed record whichever kind was chosen.
    Roster_Write(g_ShutsujinTable[102].slots[64], castle);
    return uint8_t(g_CommandWork.bushoCountA);
}

uint8_t Kassen_Kind_DecideGroup(int16_t, int16_t entry, int16_t castle)
{
    KassenState& ks = g_KassenState;
    if (Kassen_Sortie_JudgeEntry(entry, castle) == 1) {
        ks.kassenKind = KASSENKIND_FIELD;
    } else {
        ks.kassenKind = KASSENKIND_SIEGE;
        Koujou_Defenders_List(castle);
    }
    // Out-of-range entries write no roster but still return the count.
    if (entry >= 0 && entry < KASSENENTRY_COUNT) Roster_Write(g_KassenEntryTable[entry].defender, castle);
    return uint8_t(g_CommandWork.bushoCountA);
}
