// The effects of the personnel commands on lords, governors, residences, fiefs, marriage,
// stipends, titles and retainers. Random draws come in the written order: for each raise r
// then r'; for each castle whose lord changes two draws in 0..4.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "command/command_work.h"
#include "diag/diag.h"
#include "seiji/jinji.h"
#include "seiji/tenpou.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/roster_links.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"

namespace {

constexpr int32_t STIPEND_CAP = 1000000;

// The general of the command, or -1 when the row is outside the list.
int16_t General()
{
    const CommandWork& w = g_CommandWork;
    if (w.bushoRow < 0 || w.bushoRow >= CW_BUSHO_MAX) return -1;
    const int16_t g = w.bushoListA[w.bushoRow];
    return Busho_IsValid(g) ? g : -1;
}

BushoGroup* Group_Of(int16_t general)
{
    const int16_t group = g_Busho[general].group;
    return Group_IsValid(group) ? &g_BushoGroup[group] : nullptr;
}

void U8_Clamp_Set(uint8_t& field, int64_t v) { field = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void Stipend_Add(Busho& b, int64_t amount)
{
    const int64_t v = static_cast<int64_t>(b.stipend) + amount;
    b.stipend = static_cast<int32_t>(v > STIPEND_CAP ? STIPEND_CAP : v);
}

void March_Stop(Busho& b)
{
    b.marching = 0;
    b.marchTarget = -1;
}

void Siro_Lord_Set(int16_t castle, int16_t lord, int8_t lordClass)
{
    g_Siro[castle].lord = lord;
    g_Siro[castle].lordClass = lordClass;
    Siro_LordChange_Unrest(castle);
}

int16_t Clan_Toushu(uint8_t clan)
{
    if (!Clan_IsValid(clan)) return -1;
    return g_Daimyouke[Clan_Index(clan)].toushu;
}

// Founds a 譜代 house in the first free record for the groupless general lord of castle c.
// Without a free record the general stays groupless.
void Fudai_Found(int16_t g, int16_t c)
{
    const int16_t slot = BushoGroup_FreeSlot_Find();
    if (!Group_IsValid(slot)) {
        Debug_Assert("Jinji_JoushuNinmei_Apply: no free group record, the lord stays without a house");
        return;
    }
    Busho& b = g_Busho[g];
    BushoGroup& h = g_BushoGroup[slot];
    b.group = slot;
    h.kind = GROUPKIND_FUDAI;
    h.number = slot;
    std::memset(h.name, 0, sizeof h.name);
    std::memcpy(h.name, b.familyName, sizeof b.familyName);
    h.head = g;
    h.heirs[0] = g;
    for (int i = 1; i < 8; ++i) h.heirs[i] = -1;
    h.homeCastle = c;
    h.masterClan = b.clan;
    h.chusei = b.chusei;
    h.chuseiTarget = b.chuseiTarget;
    h.gone = 0;
    h.acted = 1;
    h.kankei[0] = GroupClanSlot{static_cast<uint8_t>(b.clan), GROUPSTATE_VASSAL, 50, 0};
    for (int i = 1; i < 8; ++i) h.kankei[i] = GroupClanSlot{255, 0, 0, 0};
    g_Siro[c].ownerGroup = slot;
    const uint32_t s = static_cast<uint32_t>(Siro_Kokudaka_Sum(SIROSCOPE_GROUP, slot));
    const uint32_t product = s * static_cast<uint32_t>(900 + Rand_Mod(201));
    h.kokudaka = static_cast<int32_t>(std::floor(product / 10000000.0 + 0.9));
}

void Fudai_Convert(int16_t g, BushoGroup& h, int16_t c)
{
    h.kind = GROUPKIND_FUDAI;
    h.homeCastle = c;
    for (int i = 1; i < 8; ++i) h.kankei[i].clan = 255;
    h.kankei[0].clan = static_cast<uint8_t>(h.masterClan);
    h.kankei[0].state = GROUPSTATE_VASSAL;
    h.chusei = g_Busho[g].chusei;
    h.chuseiTarget = g_Busho[g].chuseiTarget;
    if (BushoGroup_MemberCount_Get(h.number) >= 2) BushoGroup_Yoriki_Release(h.number);
}

}  // namespace

void Jinji_Chusei_Raise(uint8_t& chusei, uint8_t& chuseiTarget)
{
    const int r = Rand_Mod(101);
    Sat_U8_AddCap(chusei, (r + 50) * 20 / 100, 255);
    const int r2 = Rand_Mod(101);
    Sat_U8_AddCap(chuseiTarget, (r2 + 50) * 10 / 100, 255);
}

void Siro_LordChange_Unrest(int16_t castle)
{
    Siro& s = g_Siro[castle];
    Sat_U8_SubFloor(s.support, Rand_Mod(5), 0);
    Sat_U8_SubFloor(s.chian, Rand_Mod(5), 0);
}

void BushoGroup_Yoriki_Release(int16_t group)
{
    if (!Group_IsValid(group)) return;
    static int16_t members[BUSHO_COUNT];
    const uint16_t n = BushoGroup_BushoList_Get(group, members);
    const int16_t head = g_BushoGroup[group].head;
    for (uint16_t i = 0; i < n; ++i) {
        const int16_t m = members[i];
        if (m == head || !Busho_IsValid(m)) continue;
        // A man who lives at a castle of his own stays there; the others come to the seat.
        if (g_Busho[m].yorioya != -1) Busho_Yoriki_Dissolve(m);
        else if (g_Busho[m].homeCastle == -1) g_Busho[m].stationCastle = Busho_HouseCastle_Get(m);
    }
}

int Jinji_JoushuNinmei_Apply(uint8_t)
{
    const CommandWork& w = g_CommandWork;
    const int16_t g = General();
    if (g < 0 || w.siroRowB < 0 || w.siroRowB >= CW_SIRO_MAX) return 0;
    const int16_t c = w.siroListB[w.siroRowB];
    if (!Siro_IsValid(c)) return 0;
    Busho& b = g_Busho[g];
    const uint8_t p = b.post;
    if (p == POST_SAMURAI) {
        Busho_Yoriki_Release(g);
        b.post = POST_SHUKUSHOU;
        b.homeCastle = c;
        b.stationCastle = -1;
        March_Stop(b);
        b.stipend = g_Siro[c].kokudaka;
        b.originClan = -1;
    } else if (p == POST_YOTSUGI && b.homeCastle == -1) {
        b.homeCastle = c;
        b.stationCastle = -1;
        March_Stop(b);
        b.stipend = g_Siro[c].kokudaka;
    } else {
        Stipend_Add(b, g_Siro[c].kokudaka);
    }
    BushoGroup* grp = Group_Of(g);
    if (grp && grp->kind == GROUPKIND_FUDAI) Jinji_Chusei_Raise(grp->chusei, grp->chuseiTarget);
    else Jinji_Chusei_Raise(b.chusei, b.chuseiTarget);
    // A group that does not serve the castle's clan (a man of the clan standing in a gentry house
    // or another clan's) is given neither the castle nor a seat at it.
    const int clanOfCastle = g_Siro[c].ownerClan;
    if (p == POST_SAMURAI) {
        grp = Group_Of(g);
        if (!grp) Fudai_Found(g, c);
        else if (grp->head == g && Clan_Index(grp->masterClan) == Clan_Index(clanOfCastle))
            Fudai_Convert(g, *grp, c);
    }
    Siro_Lord_Set(c, g, static_cast<int8_t>(b.post));
    // The castle goes to his house. An officer band is no house and holds no castle: a lord who
    // heads one (a house that lost its castles while he kept those he governs for the clan)
    // holds the castle for the clan, as he holds those; so does a lord whose house serves
    // another clan or none.
    g_Siro[c].ownerGroup = BushoGroup_CastleHolder_Get(b.group, clanOfCastle);
    // A castle that passes to a 譜代 house keeps only the house's generals; the others
    // stationed there go home.
    Siro_FudaiOutsider_Rehome(c);
    return 1;
}

int Jinji_TaishuNinmei_Apply(uint8_t clan)
{
    const int16_t g = General();
    const uint8_t k = g_CommandWork.choiceByte;
    if (g < 0 || !Kuni_IsValid(k)) return 0;
    const int16_t head = Clan_Toushu(clan);
    int16_t list[30];
    int n = 0;
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Get(k, &first, &end);
    for (int16_t c = first; c < end && n < 30; ++c)
        if (Siro_IsValid(c) && g_Siro[c].lord == head && g_Siro[c].ownerGroup == -1) list[n++] = c;
    Busho& b = g_Busho[g];
    if (b.post == POST_SHUKUSHOU) b.post = POST_KAROU;
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) sum += g_Siro[list[i]].kokudaka;
    b.stipend = static_cast<int32_t>(b.stipend + sum);
    const int r = Rand_Mod(101);
    Sat_U8_AddCap(b.chusei, 10 * n + (r + 50) * 20 / 100, 255);
    const int r2 = Rand_Mod(101);
    Sat_U8_AddCap(b.chuseiTarget, 10 * n + (r2 + 50) * 10 / 100, 255);
    g_Kuni[k].taishu = g;
    for (int i = 0; i < n; ++i) Siro_Lord_Set(list[i], g, static_cast<int8_t>(b.post));
    if (b.post == POST_KAROU) {
        static int16_t held[SIRO_COUNT];
        const uint16_t m = Busho_JoushuSiroList_Get(g, held);
        for (uint16_t i = 0; i < m; ++i) g_Siro[held[i]].lordClass = POST_KAROU;
    }
    if (b.post == POST_YOTSUGI && b.homeCastle == -1 && n > 0) {
        int16_t best = list[0];
        for (int i = 1; i < n; ++i) {
            const Siro& s = g_Siro[list[i]];
            const Siro& t = g_Siro[best];
            if (s.level > t.level || (s.level == t.level && s.kokudaka > t.kokudaka)) best = list[i];
        }
        b.homeCastle = best;
        b.stationCastle = -1;
        March_Stop(b);
        b.stipend = Siro_Kokudaka_Sum(SIROSCOPE_LORD, g);
    }
    return 1;
}

int Jinji_KyojouHenkou_Apply(uint8_t)
{
    const CommandWork& w = g_CommandWork;
    const int16_t g = General();
    if (g < 0 || w.siroRowA < 0 || w.siroRowA >= CW_SIRO_MAX) return 0;
    const int16_t c = w.siroListA[w.siroRowA];
    if (!Siro_IsValid(c)) return 0;
    Busho& b = g_Busho[g];
    const int16_t old = b.homeCastle;
    BushoGroup* grp = Group_Of(g);
    if (grp && grp->head == g && grp->kind == GROUPKIND_FUDAI) grp->homeCastle = c;
    b.homeCastle = c;
    // He lives at his castle now: a lord stationed elsewhere leaves his station, or he would
    // stand with a home castle and a station both.
    b.stationCastle = -1;
    March_Stop(b);
    if (Siro_IsValid(old)) {
        static int16_t stationed[BUSHO_COUNT];
        const uint16_t n = Siro_StationBushoList_Get(old, stationed);
        for (uint16_t i = 0; i < n; ++i) Busho_Rehome(stationed[i]);
    }
    return 1;
}

int Jinji_Tenpou_Apply(uint8_t clan)
{
    const CommandWork& w = g_CommandWork;
    const int16_t g = General();
    if (g < 0 || w.siroCountA < 0 || w.siroCountA > CW_SIRO_MAX || w.siroCountB < 0 ||
        w.siroCountB > CW_SIRO_MAX)
        return 0;
    for (int i = 0; i < w.siroCountA; ++i)
        if (!Siro_IsValid(w.siroListA[i])) return 0;
    for (int i = 0; i < w.siroCountB; ++i)
        if (!Siro_IsValid(w.siroListB[i])) return 0;
    Busho& b = g_Busho[g];
    const int16_t head = Clan_Toushu(clan);
    const int16_t group = Group_IsValid(b.group) ? b.group : -1;
    const int32_t before = Siro_Kokudaka_Sum(SIROSCOPE_LORD, g);
    // The castles go to his house; an officer band is no house, and a lord heading one holds
    // them for the clan, as an appointed castle, as does a lord whose house serves another clan
    // or none.
    const int16_t holder = BushoGroup_CastleHolder_Get(group, clan);
    for (int i = 0; i < w.siroCountB; ++i) {
        const int16_t c = w.siroListB[i];
        if (g_Siro[c].lord == g) continue;
        Siro_Lord_Set(c, g, static_cast<int8_t>(b.post));
        g_Siro[c].ownerGroup = holder;
        // A castle given to a 譜代 house keeps only the house's generals; the others stationed
        // there go home.
        Siro_FudaiOutsider_Rehome(c);
    }
    static int16_t taken[CW_SIRO_MAX];
    int nTaken = 0;
    for (int i = 0; i < w.siroCountA; ++i) {
        const int16_t c = w.siroListA[i];
        if (g_Siro[c].lord == head) continue;
        Siro_Lord_Set(c, head, 0);
        g_Siro[c].ownerGroup = -1;
        taken[nTaken++] = c;
    }
    const int16_t target = w.targetChoice;
    // The head of a house moves only to a castle his house now holds (the lists offer no other).
    const bool moves = target != -1 && Siro_IsValid(target) && target != b.homeCastle &&
                       Tenpou_Residence_Allowed(g, target) != 0;
    // His house's seat moves with him; an officer band is no house and has no home castle.
    if (holder >= 0 && g_BushoGroup[holder].head == g && moves) g_BushoGroup[holder].homeCastle = target;
    const int32_t after = Siro_Kokudaka_Sum(SIROSCOPE_LORD, g);
    // Holdings that held no 石高 before give no change of loyalty.
    const int32_t t = before > 0 ? static_cast<int32_t>(std::trunc(after * 100.0 / before - 100)) : 0;
    const int32_t d = 2 * t;
    if (group >= 0) {
        BushoGroup& h = g_BushoGroup[group];
        const int r = Rand_Mod(101);
        const int64_t v = h.chusei + static_cast<int64_t>(d) * (r + 50) / 100;
        U8_Clamp_Set(h.chusei, v);
        const int r2 = Rand_Mod(101);
        const int64_t wv = h.chusei + static_cast<int64_t>(std::trunc((d / 2) * (r2 + 50) / 100.0));
        U8_Clamp_Set(h.chuseiTarget, wv);
    }
    March_Stop(b);
    b.stipend = after;
    if (moves) {
        const int16_t old = b.homeCastle;
        b.homeCastle = target;
        b.stationCastle = -1;  // as a residence move: a home castle and no station
        if (Siro_IsValid(old)) {
            static int16_t stationed[BUSHO_COUNT];
            const uint16_t n = Siro_StationBushoList_Get(old, stationed);
            Busho_List_Rehome(std::span<const int16_t>(stationed, n));
        }
    }
    for (Busho& o : g_Busho) {
        if (Clan_Index(o.clan) != Clan_Index(b.clan) || o.stationCastle < 0 || o.special >= 0) continue;
        for (int i = 0; i < nTaken; ++i)
            if (o.stationCastle == taken[i]) {
                Busho_Rehome(static_cast<int16_t>(&o - g_Busho));
                break;
            }
    }
    return 1;
}

int Jinji_Konin_Apply(uint8_t clan)
{
    const int16_t g = General();
    if (g < 0 || !Clan_IsValid(clan)) return 0;
    BushoGroup* grp = Group_Of(g);
    if (grp) Jinji_Chusei_Raise(grp->chusei, grp->chuseiTarget);
    else Jinji_Chusei_Raise(g_Busho[g].chusei, g_Busho[g].chuseiTarget);
    g_Busho[g].married = 1;
    Sat_U8_SubFloor(g_Daimyouke[Clan_Index(clan)].marriageKin, 1, 0);
    return 1;
}

int Jinji_Kazou_Apply(uint8_t)
{
    const int16_t g = General();
    const int16_t a = g_CommandWork.targetChoice;
    if (g < 0 || a < 0) return 0;
    Busho& b = g_Busho[g];
    Stipend_Add(b, a);
    const int64_t now = b.stipend;
    const int64_t base = now - a;
    // A stipend of nothing counts as doubled by any raise.
    const int64_t p = base > 0 ? now * 100 / base - 100 : 100;
    const int r = Rand_Mod(101);
    Sat_U8_AddCap(b.chusei, p * (r + 50) / 100, 255);
    Sat_U8_AddCap(b.chuseiTarget, p * (r + 50) / 200, 255);
    const int64_t hm = now * 250 / 10000 + 200;
    b.heishiMax = static_cast<uint16_t>(hm > 60000 ? 60000 : hm);
    return 1;
}

int Jinji_Kanshoku_Apply(uint8_t)
{
    const int16_t g = General();
    if (g < 0) return 0;
    const uint8_t t = g_CommandWork.clanChoice;
    BushoGroup* grp = Group_Of(g);
    g_Busho[g].kanshoku = static_cast<int8_t>(t);
    if (grp && grp->kind == GROUPKIND_FUDAI) Jinji_Chusei_Raise(grp->chusei, grp->chuseiTarget);
    else Jinji_Chusei_Raise(g_Busho[g].chusei, g_Busho[g].chuseiTarget);
    return 1;
}

int Jinji_YorikiHaibi_Apply(uint8_t clan)
{
    const CommandWork& w = g_CommandWork;
    if (!Clan_IsValid(clan) || w.siroRowA < 0 || w.siroRowA >= CW_SIRO_MAX) return 0;
    const int16_t p = w.siroListA[w.siroRowA];
    if (!Busho_IsValid(p) || w.siroCountB < 0 || w.siroCountB > CW_SIRO_MAX) return 0;
    for (int i = 0; i < w.siroCountB; ++i)
        if (!Busho_IsValid(w.siroListB[i]) || w.siroListB[i] == p) return 0;
    const uint8_t side = g_ListWidget.listSide;
    Busho& pb = g_Busho[p];
    for (int i = 0; i < w.siroCountB; ++i) {
        const int16_t y = w.siroListB[i];
        Busho& yb = g_Busho[y];
        if (side == 0) {
            int slot = -1;
            for (int k = 0; k < 10 && slot < 0; ++k)
                if (pb.yoriki[k] == -1) slot = k;
            if (slot < 0) {
                Debug_Assert("Jinji_YorikiHaibi_Apply: the patron's ten places are taken, a general stays unattached");
                continue;
            }
            yb.stationCastle = pb.homeCastle;
            March_Stop(yb);
            if (pb.marching == 1) {
                yb.marchTarget = pb.marchTarget;
                yb.marching = 1;
            }
            Sat_U8_SubFloor(yb.chusei, Rand_Mod(10), 0);
            yb.yorioya = p;
            pb.yoriki[slot] = y;
            Sat_U8_AddCap(pb.chuseiTarget, Rand_Mod(5), 255);
        } else if (side == 1) {
            yb.stationCastle = g_Daimyouke[Clan_Index(clan)].honjou;
            March_Stop(yb);
            yb.yorioya = -1;
            int k = 0;
            while (k < 10 && pb.yoriki[k] != y) ++k;
            for (; k < 10; ++k) pb.yoriki[k] = k < 9 ? pb.yoriki[k + 1] : -1;
            Sat_U8_SubFloor(pb.chuseiTarget, Rand_Mod(10), 0);
            const BushoGroup* grp = Group_Of(y);
            if (grp && grp->kind == GROUPKIND_FUDAI) yb.stationCastle = grp->homeCastle;
        }
    }
    return 1;
}
