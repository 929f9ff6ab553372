// Family feud (お家騒動): an ageing head who no longer stands first among the heirs in play,
// and is outranked by that heir, may be pushed out of the game; the heir takes the house and
// the clan pays for the strife.
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "frontend/rule_options.h"
#include "tables/ability_kind.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"

namespace {

int32_t Ability_Sum(int16_t busho)
{
    return Busho_Ability_Get(busho, AbilityKind::Buyu) +
           2 * (Busho_Ability_Get(busho, AbilityKind::Tosotsu) + Busho_Ability_Get(busho, AbilityKind::Chibo)) +
           3 * Busho_Ability_Get(busho, AbilityKind::Seiji);
}

// v - 0.2 v - 0.9, truncated toward zero and never below 0.
uint8_t Strife_Cut(uint8_t v, double share)
{
    const double r = v - share * v - 0.9;
    return r <= 0 ? 0 : static_cast<uint8_t>(r);
}

}  // namespace

int16_t Busho_SoudouHeirScore_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    return static_cast<int16_t>(Ability_Sum(busho));
}

int16_t Busho_SoudouHeadScore_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const int32_t years = static_cast<int32_t>(g_Busho[busho].lifespan) - Busho_Age_Get(busho);
    return static_cast<int16_t>(Ability_Sum(busho) + 20 * years);
}

int Daimyouke_Soudou_Test(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const int16_t head = g_Daimyouke[clan].toushu;
    if (!Busho_IsValid(head) || g_Busho[head].dead != 0) return 0;
    if (Daimyouke_HeirCount_Get(clan) < 2) return 0;
    if (g_Busho[head].lifespan >= Busho_Age_Get(head) + 10) return 0;
    const int16_t heir = Daimyouke_FirstHeir_Get(clan);
    if (!Busho_IsValid(heir) || heir == head) return 0;
    if (Busho_SoudouHeadScore_Get(head) >= Busho_SoudouHeirScore_Get(heir)) return 0;
    return 1;
}

int16_t Daimyouke_Soudou_Apply(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    Daimyouke& d = g_Daimyouke[clan];
    const int16_t h = d.toushu;
    const int16_t n = Daimyouke_FirstHeir_Get(clan);
    if (!Busho_IsValid(h) || !Busho_IsValid(n)) return -1;

    const uint8_t rule = g_RuleOptions.koukeiBusho;
    g_RuleOptions.koukeiBusho = 2;
    Busho_Death_Apply(h);
    g_RuleOptions.koukeiBusho = rule;

    // The heir takes the headship as a successor does: the castles the head held himself, the
    // main castle his home, and the lord's rank of a head on the castles he lorded as heir (they
    // kept the heir's). The head's own house goes to the next of its succession with its castles
    // he lorded, as after a death; handed to the new head, they stood under a man of no house of
    // theirs, and the house's next head was seated where he lorded nothing.
    Daimyouke_Headship_Move(clan, n);
    BushoGroup_HeadGone_Succeed(h);
    // Whatever else he still lorded is handed on as a fallen lord's castles are.
    Castles_ToHouseHead(h, -1);

    for (Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) != clan) continue;
        if (Group_IsValid(s.ownerGroup) && g_BushoGroup[s.ownerGroup].kind == GROUPKIND_TOZAMA) continue;
        s.support = Strife_Cut(s.support, 0.1);
    }

    for (int k = 0; k < CLAN_COUNT; ++k) {
        if (k == clan) continue;  // the clan's own entry keeps its kind
        GaikouEntry& ck = d.gaikou[k];
        GaikouEntry& kc = g_Daimyouke[k].gaikou[clan];
        if (ck.kind == KANKEI_GUNJI) {
            const uint8_t kind = k == CLAN_HONGANJI ? KANKEI_NASHI : KANKEI_FUSEN;
            ck.kind = kind;
            kc.kind = kind;
        } else if (ck.kind == KANKEI_FUSEN) {
            ck.kind = KANKEI_NASHI;
            kc.kind = KANKEI_NASHI;
        }
        const uint8_t turns = static_cast<uint8_t>(ck.turns * 0.5 + 0.9);
        const uint8_t kankei = Strife_Cut(ck.kankei, 0.2);
        ck.turns = turns;
        kc.turns = turns;
        ck.kankei = kankei;
        kc.kankei = kankei;
        Sat_U8_SubFloor(ck.shinkou, 5, 0);
        Sat_U8_SubFloor(kc.shinkou, 5, 0);
    }
    for (BushoGroup& gr : g_BushoGroup) {
        if (gr.kind != GROUPKIND_FUDAI || Clan_Index(gr.masterClan) != clan) continue;
        gr.chusei = Strife_Cut(gr.chusei, 0.2);
        Sat_U8_SubFloor(gr.chuseiTarget, 5, 0);
    }
    for (Busho& b : g_Busho) {
        if (Clan_Index(b.clan) != clan || (b.post != POST_SAMURAI && b.post != POST_YOTSUGI)) continue;
        b.chusei = Strife_Cut(b.chusei, 0.2);
        Sat_U8_SubFloor(b.chuseiTarget, 5, 0);
    }
    return h;
}

void Daimyouke_SoudouCases_Find(OieFeud* list)
{
    for (int i = 0; i < CLAN_COUNT; ++i) list[i] = OieFeud{CLAN_NONE, -1};
    int n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (Oie_Clan_Skipped(c)) continue;
        if (Daimyouke_Soudou_Test(static_cast<uint8_t>(c)) != 1 || !Rand_Percent_Check(5)) continue;
        const int16_t former = Daimyouke_Soudou_Apply(static_cast<uint8_t>(c));
        list[n++] = OieFeud{static_cast<uint8_t>(c), former};
    }
}
