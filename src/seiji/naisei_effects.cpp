// The effects of the nine 内政 commands on the world tables. Each reads its general and castles
// from CommandWork (the executor has checked them) and draws its random numbers in a fixed
// order: per castle the 0..100 factor where a formula uses it, then the castle's small draws;
// the general's gains once at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "command/command_work.h"
#include "seiji/naisei.h"
#include "tables/busho_ability.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"

namespace {

// Unlike Work_General in the front, this reads the row unchecked. The effects are reached through
// Naisei_Effect_Apply, which has already run Naisei_Work_Valid on the row, the count and the
// general.
int16_t General() { return g_CommandWork.bushoListA[g_CommandWork.bushoRow]; }
int16_t SiroA() { return g_CommandWork.siroListA[g_CommandWork.siroRowA]; }
uint8_t Seiji_Of(int16_t general) { return Busho_Ability_Get(general, AbilityKind::Seiji); }

int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// Runs f on every castle of castle list B with the general's 政治, then gives the gains.
template <typename F>
void ListB_Each(F f)
{
    const int16_t general = General();
    const uint8_t a = Seiji_Of(general);
    const CommandWork& w = g_CommandWork;
    // The loop stops at siroCountB or CW_SIRO_MAX, whichever comes first. The general's 政治 is read
    // once, before any castle changes. Every castle's draws come before the general's gain draws.
    for (int16_t i = 0; i < w.siroCountB && i < CW_SIRO_MAX; ++i) f(w.siroListB[i], a);
    Busho_SeijiGain_Roll(general);
    Busho_ExpGain_Roll(general);
}

void Gains_Give()
{
    Busho_SeijiGain_Roll(General());
    Busho_ExpGain_Roll(General());
}

}  // namespace

void Naisei_HonjouIdou_Apply(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    const int16_t target = SiroA();
    const int16_t old = d.honjou;
    // The old 本城 is kept in resultWord before it is overwritten, because Naisei_Result_Record
    // copies resultWord into gunbiRecordA.
    g_CommandWork.resultWord = old;
    d.honjou = target;
    Siro& n = g_Siro[target];
    Sat_U8_AddCap(n.level, 5, 99);
    Sat_U8_AddCap(n.levelMax, 10, 99);
    Sat_U8_AddCap(n.support, 10, 250);
    // The old castle loses 5 levels but not below 1. This is skipped when the old id is not a
    // valid castle.
    if (Siro_IsValid(old)) Sat_U8_SubFloor(g_Siro[old].level, 5, 1);
    for (Busho& b : g_Busho) {
        if (Clan_Index(b.clan) != Clan_Index(clan)) continue;
        // A general whose home was the old 本城 is rehomed, and only otherwise is its station moved.
        // A march toward the new 本城 ends for a general now stationed there.
        if (b.homeCastle == old) b.homeCastle = target;
        else if (b.stationCastle == old) b.stationCastle = target;
        if (b.marching == 1 && b.marchTarget == target && b.stationCastle == target) {
            b.marching = 0;
            b.marchTarget = -1;
        }
    }
}

void Siro_Kaikon_Apply(int16_t castle, uint8_t a)
{
    Siro& s = g_Siro[castle];
    const int r = Rand_Mod(101);
    // For example, 政治 80 with r = 50 gives 80 * 30 * 100 / 100 = 2400. With only 1500 of
    // kaikonYield left, the gain is cut to 1500 and the yield falls to 0.
    int32_t gain = Trunc(a * 30.0 * (50 + r) / 100.0);
    if (gain > s.kaikonYield) gain = s.kaikonYield;
    Sat_S32_AddCap(s.kokudaka, gain, 999999);
    Sat_S32_AddCap(s.kokudakaMax, gain, 999999);
    Sat_S32_Sub(s.kaikonYield, gain);
    Sat_U8_AddCap(s.chian, Rand_Mod(5), 200);
}

void Naisei_Kaikon_Apply(uint8_t)
{
    ListB_Each(Siro_Kaikon_Apply);
}

void Siro_Rakuichi_Apply(int16_t castle, uint8_t a)
{
    Siro& s = g_Siro[castle];
    const int r = Rand_Mod(101);
    // For example, joukamachiMax 10000, 政治 50 and r = 50 give 10000 * 50 / 5000 * 100 / 100 = 100.
    // The sum is taken in 64 bits and then held to joukamachiMax.
    const int32_t gain = Trunc(s.joukamachiMax * static_cast<double>(a) / 5000.0 * (50 + r) / 100.0);
    Sat_U16_SetMin(s.joukamachi, static_cast<int64_t>(s.joukamachi) + gain, s.joukamachiMax);
    Sat_U8_AddCap(s.chian, Rand_Mod(5), 200);
}

void Naisei_Rakuichi_Apply(uint8_t)
{
    ListB_Each(Siro_Rakuichi_Apply);
}

void Naisei_Kouzan_Apply(uint8_t)
{
    ListB_Each([](int16_t c, uint8_t a) {
        Siro& s = g_Siro[c];
        const int r = Rand_Mod(101);
        // Taken wide: a large gap times 政治 does not overflow.
        const int64_t gap = static_cast<int64_t>(s.kouzanMax) - s.kouzan;
        // For example, a gap of 50000 with 政治 100 gives 500 + 20 = 520. That becomes 260 at r = 0
        // and 780 at r = 100, and the result is then capped at kouzanMax.
        const int64_t gain = (gap * a / 10000 + 20) * (50 + r) / 100;
        const int64_t capped = std::min<int64_t>(gain, INT32_MAX);
        Sat_S32_AddCap(s.kouzan, static_cast<int32_t>(capped), s.kouzanMax);
    });
}

void Naisei_Chikkou_Apply(uint8_t)
{
    Siro& s = g_Siro[SiroA()];
    const uint8_t a = Seiji_Of(General());
    const int r = Rand_Mod(101);
    // The raise is (政治 + 2r) / 100 truncated. 政治 100 with r = 100 adds 3, while 政治 50 with r = 0
    // adds 0.5, which truncates to 0.
    Sat_S16_SetMin(s.minato, Trunc(s.minato + (a + 2.0 * r) / 100.0), 250);
    Sat_U8_AddCap(s.chian, Rand_Mod(5), 200);
    Gains_Give();
}

void Naisei_Heinou_Apply(uint8_t)
{
    ListB_Each([](int16_t c, uint8_t) {
        Siro& s = g_Siro[c];
        // This effect uses no 0..100 factor and not 政治. Each castle only steps heinouBunri by its
        // own heinouStep, up to 100, and draws the 治安 loss.
        Sat_U8_AddCap(s.heinouBunri, s.heinouStep, 100);
        Sat_U8_Sub(s.chian, Rand_Mod(5));
    });
}

void Naisei_Yasen_Apply(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    ListB_Each([&d](int16_t c, uint8_t a) {
        Siro& s = g_Siro[c];
        // The first use is judged before the counter rises by 6, which is held at 26. Only later
        // uses draw random numbers and shrink the town.
        const bool first = s.yasen == 0;
        Sat_U8_AddCap(s.yasen, 6, 26);
        const int32_t k = s.yasen;
        const double t = s.joukamachi;
        int32_t levy;
        if (first) {
            levy = Trunc(t * (a + 200) / 100.0);
        } else {
            // k is the raised counter. For example, with a town of 1000 and 政治 100, the first use
            // gives 1000 * 300 / 100 = 3000. At k = 12 the levy is 1000 * (600 - 180) / 250 =
            // 1680, and never less than 1.
            levy = Trunc(t * ((a + 500) - (k - 6) * 30) / 250.0);
            if (levy <= 0) levy = 1;
        }
        Sat_S32_AddCap(d.shikin, levy, 10000000);
        if (!first) {
            const int r = Rand_Mod(101);
            // The town keeps 90% to 100% of the size it had before this use.
            s.joukamachi = static_cast<uint16_t>(Trunc(t * (900 + r) / 1000.0));
            Sat_U8_Sub(s.chian, Rand_Mod(5));
            Sat_U8_Sub(s.support, Rand_Mod(5));
        }
    });
}

void Naisei_Munebetsu_Apply(uint8_t clan)
{
    Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    ListB_Each([&d](int16_t c, uint8_t a) {
        Siro& s = g_Siro[c];
        const bool first = s.munebetsu == 0;
        Sat_U8_AddCap(s.munebetsu, 6, 26);
        const int32_t k = s.munebetsu;
        const double big = static_cast<uint32_t>(s.kokudaka);
        // The yield is counted in whole hundreds (unsigned division) before the rate is applied.
        const double hundreds = static_cast<uint32_t>(s.kokudaka) / 100u;
        // Unlike 矢銭, the rate formula applies from the first use. For example, kokudaka 123456
        // gives 1234 hundreds. With 政治 100, k = 6 gives 1234 * 600 / 500 = 1480, and k = 12 gives
        // 1234 * 420 / 500 = 1036.
        int32_t levy = Trunc(hundreds * ((a + 500) - (k - 6) * 30) / 500.0);
        if (levy <= 0) levy = 1;
        Sat_S32_AddCap(d.shikin, levy, 10000000);
        if (!first) {
            const int r = Rand_Mod(101);
            // On later uses the yield keeps 90% to 100% of its old value, using the value read
            // before the levy.
            s.kokudaka = static_cast<int32_t>(static_cast<uint32_t>(big * (900 + r) / 1000.0));
            Sat_U8_Sub(s.chian, Rand_Mod(5));
            Sat_U8_Sub(s.drift100, Rand_Mod(20));
            Sat_U8_Sub(s.support, Rand_Mod(5));
        }
    });
}

void Naisei_Michibushin_Apply(uint8_t)
{
    // targetChoice is one end and castle A is the other. The executor has checked the link from
    // targetChoice to A, but not the link back.
    const int16_t a = g_CommandWork.targetChoice;
    const int16_t b = SiroA();
    auto raise = [](int16_t from, int16_t to) {
        const uint8_t slot = Siro_NeighbourSlot_Find(from, to);
        if (slot > 7) return;  // no link back: only the other end changes
        SiroLink& link = g_Siro[from].michi[slot];
        // Each road step adds one level, up to 3, and lowers the link's distance by 3, which is
        // the fatigue the 道普請 price reads.
        Sat_U8_AddCap(link.roadLevel, 1, 3);
        Sat_U8_Sub(link.distance, 3);
    };
    raise(a, b);
    raise(b, a);
    Sat_U8_AddCap(g_Siro[a].chian, Rand_Mod(5), 200);
    Sat_U8_AddCap(g_Siro[b].chian, Rand_Mod(5), 200);
    Sat_U16_AddCap(g_Siro[a].joukamachiMax, Rand_Mod(10), 50000);
    Sat_U16_AddCap(g_Siro[b].joukamachiMax, Rand_Mod(10), 50000);
    Gains_Give();
}
