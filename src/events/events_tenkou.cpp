// Update step 8: the weather and harvest events of the turn, their effects on the provinces,
// castles and generals they strike, and their messages.
#include "events/events_tenkou.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "events/events.h"
#include "events/events_kouzan.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "turn/koushin.h"

namespace {

// Rolls each turn's weather, harvest and disease events, applies them to provinces, castles and
// generals, and shows a timed run of status-line messages for each. Koushin_Tenkou_Step is called
// repeatedly. For one event kind at a time, in kDeciders order, it runs the decider, counts the
// kind's items into s_N, and keeps that kind on screen across calls while Message_Run steps
// through items and phases. Deciders record struck provinces, typhoon tracks or regions in
// s_Struck and s_Snow. Tenkou_Count_Get rebuilds s_List from province flags. The order of kinds
// matters: drought and fine weather skip provinces already hit by rain or typhoon, and a poor
// harvest skips provinces marked for fine weather.
constexpr uint8_t kNone = 255;
// Capacity of s_Struck and s_Snow; Record stores nothing once all ten slots are used.
constexpr int kStruckMax = 10;

// Index of the event kind being decided or shown; it indexes both kDeciders and kMessages.
uint8_t s_Kind = 0;
// 1 while the current kind's messages are running across calls, 0 while a new kind is still to be
// decided.
uint8_t s_Show = 0;
// Item count of the current kind from Tenkou_Count_Get; Message_Run finishes when its item index
// reaches it.
int32_t s_N = 0;
// Items of rain, drought and fine weather (provinces) or typhoon (track numbers), in strike order
// and ended by kNone; the same province may appear twice.
uint8_t s_Struck[kStruckMax];
uint8_t s_Snow[kStruckMax];
// Provinces listed for poor harvest, good harvest, famine or epidemic, in index order; only
// Tenkou_Count_Get fills it.
uint8_t s_List[KUNI_COUNT];
// 1 for each province picked for a good harvest; it is cleared only when a new good-harvest pass
// runs.
uint8_t s_Housaku[KUNI_COUNT];
// How many times Kikin_Strike hit each province in the current famine pass, stopping at 255. Each
// hit beyond the first adds one "again" message.
uint8_t s_KikinCount[KUNI_COUNT];

// Fills the lists with kNone at start-up; with zeroed lists, Count and Item would read empty slots
// as province 0.
struct Lists_Init {
    Lists_Init()
    {
        memset(s_Struck, kNone, sizeof s_Struck);
        memset(s_Snow, kNone, sizeof s_Snow);
        memset(s_List, kNone, sizeof s_List);
    }
} s_ListsInit;

// Returns a reference, so callers both test and set a province's event flag through it.
uint8_t& Flag(uint8_t kuni, int which) { return g_Kuni[kuni].tenkou[which]; }

bool Wet(uint8_t kuni) { return Flag(kuni, TENKOU_OOAME) != 0 || Flag(kuni, TENKOU_TAIFUU) != 0; }
bool Weathered(uint8_t kuni) { return Wet(kuni) || Flag(kuni, TENKOU_KANBATSU) != 0; }

// Strikes of a rolled event: 1 for 0..59, 2 for 60..89, 3 for 90..99.
int Strikes_Roll()
{
    const int r = Rand_Mod(100);
    return r < 60 ? 1 : (r < 90 ? 2 : 3);
}

// Puts the value in the first kNone slot, so entries stay packed at the front where Count and Item
// expect them.
void Record(uint8_t* list, uint8_t value)
{
    for (int i = 0; i < kStruckMax; ++i) {
        if (list[i] == kNone) {
            list[i] = value;
            return;
        }
    }
}

// Counts leading entries up to the first kNone or up to capacity, whichever comes first.
int Count(const uint8_t* list, int capacity)
{
    int n = 0;
    while (n < capacity && list[n] != kNone) ++n;
    return n;
}

// A province's flood list: up to ten entries, 255 ends (a full list has no end mark).
template <class F> void Kinrin_Each(uint8_t kuni, F f)
{
    for (uint8_t k : g_Kuni[kuni].kinrin) {
        if (k == kNone) break;
        if (Kuni_IsValid(k)) f(k);
    }
}

// Walks the neighbour list with the same stop rule as Kinrin_Each.
template <class F> void Rinkoku_Each(uint8_t kuni, F f)
{
    for (uint8_t k : g_Kuni[kuni].rinkoku) {
        if (k == kNone) break;
        if (Kuni_IsValid(k)) f(k);
    }
}

// value x num / den, truncated, at least 1 (and at most cap).
int64_t Scaled(int64_t value, int64_t num, int64_t den, int64_t cap)
{
    // Example: Scaled(50, 850, 1000, 255) = 42500 / 1000 = 42. A value of 0 comes back as 1, so
    // any scaled field is at least 1 afterwards.
    return std::clamp<int64_t>(value * num / den, 1, cap);
}

// Narrows a 64-bit product to int32 by clamping, not wrapping.
int32_t S32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// After the yield changed: the two economy values follow the yield by before / after.
void Economy_Rescale(Siro& s, int64_t before)
{
    // The floor of 1 keeps the division defined. q is a whole percentage, so the ratio is
    // truncated: before 1000 and after 900 give q = 111.
    const int64_t after = std::max<int32_t>(s.kokudaka, 1);
    const int64_t q = before * 100 / after;
    s.nouheiYield = S32(s.nouheiYield * q / 100);
    s.hatamotoBase = S32(s.hatamotoBase * q / 100);
}

template <class F> void Castles_Each(uint8_t kuni, F f)
{
    for (Siro& s : g_Siro) {
        if (s.kuni == kuni) f(s);
    }
}

// Heavy rain and drought share their damage: order (base - a), harvest (hbase - b), yield and
// provisions (1000 - a).
void Castle_Flood(Siro& s, int32_t base, int32_t hbase)
{
    // With a from 0..100 and b from 0..200, heavy rain (900, 800) scales order by 80..90%, harvest
    // by 60..80%, and yield and provisions by 90..100%.
    const int32_t a = Rand_Mod(101);
    const int32_t b = Rand_Mod(201);
    // The yield is saved before it changes because Economy_Rescale needs both values.
    const int64_t before = s.kokudaka;
    s.chian = static_cast<uint8_t>(Scaled(s.chian, base - a, 1000, 255));
    s.shuukaku = static_cast<uint8_t>(Scaled(s.shuukaku, hbase - b, 1000, 255));
    s.kokudaka = S32(Scaled(s.kokudaka, 1000 - a, 1000, INT32_MAX));
    s.hyourou = S32(Scaled(s.hyourou, 1000 - a, 1000, INT32_MAX));
    Economy_Rescale(s, before);
}

// One draw of x moves yield (90..100%) and town (80..90%) together. One draw of y moves provisions
// (70..90%), support (80..100%) and order (70..90%) together. Setting the famine flag here lowers
// the chance in Kuni_Kikin_Apply for a neighbour not yet visited.
void Kikin_Strike(uint8_t kuni)
{
    if (s_KikinCount[kuni] < 255) ++s_KikinCount[kuni];
    Flag(kuni, TENKOU_KIKIN) = 1;
    g_Kuni[kuni].disrupted = 1;
    Castles_Each(kuni, [](Siro& s) {
        const int32_t x = Rand_Mod(11);
        const int32_t y = Rand_Mod(21);
        const int64_t before = s.kokudaka;
        s.kokudaka = S32(Scaled(s.kokudaka, 90 + x, 100, INT32_MAX));
        s.joukamachi = static_cast<uint16_t>(Scaled(s.joukamachi, 80 + x, 100, 65535));
        s.hyourou = S32(Scaled(s.hyourou, 70 + y, 100, INT32_MAX));
        s.support = static_cast<uint8_t>(Scaled(s.support, 80 + y, 100, 255));
        s.chian = static_cast<uint8_t>(Scaled(s.chian, 70 + y, 100, 255));
        Economy_Rescale(s, before);
    });
}

}  // namespace

// ---- effects

int32_t Kuni_HarvestRatio_Get(uint8_t kuni)
{
    // Yield-weighted average harvest percentage, clamped to 0..250. Example: castles with yield
    // 1000 at 80 and 3000 at 120 give 4400 * 100 / 4000 = 110. An invalid province or one without
    // yield gives 0.
    if (!Kuni_IsValid(kuni)) return 0;
    int64_t yield = 0;
    int64_t harvest = 0;
    for (const Siro& s : g_Siro) {
        if (s.kuni != kuni) continue;
        yield += s.kokudaka;
        harvest += static_cast<int64_t>(s.kokudaka) * s.shuukaku / 100;
    }
    if (yield <= 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(harvest * 100 / yield, 0, 250));
}

void Kuni_Ooame_Apply(uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return;
    // Each strike flags the province and damages all its castles. A province reached twice, as the
    // target and through a flood list or by a second roll, is damaged twice.
    auto strike = [](uint8_t p) {
        Flag(p, TENKOU_OOAME) = 1;
        Castles_Each(p, [](Siro& s) { Castle_Flood(s, 900, 800); });
    };
    strike(kuni);
    Kinrin_Each(kuni, strike);
}

// The track's first four entries are struck whenever valid, and the last four each with a 50%
// chance, so at most eight provinces are struck and struck[8] is enough.
void Kuni_Taifuu_Apply(uint8_t track)
{
    if (track >= TAIFUU_TRACKS) return;
    const uint8_t* t = g_TaifuuWork[track];
    uint8_t struck[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (Kuni_IsValid(t[i])) struck[n++] = t[i];
    }
    // The four possible provinces are drawn in track order before any castle.
    for (int i = 4; i < 8; ++i) {
        if (!Kuni_IsValid(t[i])) continue;
        if (Rand_Percent_Check(50)) struck[n++] = t[i];
    }
    for (int i = 0; i < n; ++i) {
        const uint8_t p = struck[i];
        Flag(p, TENKOU_TAIFUU) = 1;
        g_Kuni[p].disrupted = 1;
        g_Kuni[p].typhoonStruck = 1;
        // a in 0..50 cuts level, provisions, yield, town, port and order by 0..5%. b in 0..100
        // cuts harvest by 0..10%. A port value of -1 is left untouched.
        Castles_Each(p, [](Siro& s) {
            const int32_t a = Rand_Mod(51);
            const int32_t b = Rand_Mod(101);
            const int64_t before = s.kokudaka;
            s.level = static_cast<uint8_t>(Scaled(s.level, 1000 - a, 1000, 255));
            s.hyourou = S32(Scaled(s.hyourou, 1000 - a, 1000, INT32_MAX));
            s.kokudaka = S32(Scaled(s.kokudaka, 1000 - a, 1000, INT32_MAX));
            s.joukamachi = static_cast<uint16_t>(Scaled(s.joukamachi, 1000 - a, 1000, 65535));
            if (s.minato != -1) s.minato = static_cast<int16_t>(Scaled(s.minato, 1000 - a, 1000, INT16_MAX));
            s.chian = static_cast<uint8_t>(Scaled(s.chian, 1000 - a, 1000, 255));
            s.shuukaku = static_cast<uint8_t>(Scaled(s.shuukaku, 1000 - b, 1000, 255));
            Economy_Rescale(s, before);
        });
    }
}

void Kuni_Kanbatsu_Apply(uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return;
    // Provinces already rained on or hit by a typhoon are not dried. With harvest base 600, a
    // drought cuts harvest to 40..60%, against 60..80% for rain.
    auto strike = [](uint8_t p) {
        if (Wet(p)) return;
        Flag(p, TENKOU_KANBATSU) = 1;
        Castles_Each(p, [](Siro& s) { Castle_Flood(s, 900, 600); });
    };
    strike(kuni);
    Kinrin_Each(kuni, strike);
}

void Kuni_Kouten_Apply(uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return;
    // Harvest is multiplied by 1.2..1.5 and capped at 250.
    auto favour = [](uint8_t p) {
        Flag(p, TENKOU_KOUTEN) = 1;
        Castles_Each(p, [](Siro& s) {
            s.shuukaku = static_cast<uint8_t>(Scaled(s.shuukaku, 1200 + Rand_Mod(301), 1000, 250));
        });
    };
    // n counts the target itself, so at most 15 provinces of the region are favoured in all. The
    // loop takes the rest in index order.
    int n = 0;
    if (!Weathered(kuni)) {
        favour(kuni);
        ++n;
    }
    const uint8_t region = g_Kuni[kuni].chihouB;
    for (int p = 0; p < KUNI_COUNT && n < 15; ++p) {
        if (p == kuni || g_Kuni[p].chihouB != region || Weathered(static_cast<uint8_t>(p))) continue;
        favour(static_cast<uint8_t>(p));
        ++n;
    }
}

// Only provinces with a ratio under 80 and no fine-weather flag are candidates. They are picked
// when ratio + 20 < 50 + r, with r in 0..50. Ratio 40 needs r >= 11 (40 of 51 draws). Ratio 79
// needs r = 50. A ratio of 0, as for a province without castles, is always picked.
void Kuni_Kyousaku_Apply()
{
    bool chosen[KUNI_COUNT] = {};
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t k = static_cast<uint8_t>(p);
        const int32_t ratio = Kuni_HarvestRatio_Get(k);
        if (ratio >= 80 || Flag(k, TENKOU_KOUTEN) != 0) continue;
        const int32_t r = Rand_Mod(51);
        chosen[p] = ratio + 20 < 50 + r;
    }
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (!chosen[p]) continue;
        Flag(static_cast<uint8_t>(p), TENKOU_KYOUSAKU) = 1;
        // A poor harvest scales harvest by 80..90%, and support and order by the same 60..90%
        // draw.
        Castles_Each(static_cast<uint8_t>(p), [](Siro& s) {
            const int32_t x = Rand_Mod(11);
            const int32_t y = Rand_Mod(31);
            s.shuukaku = static_cast<uint8_t>(Scaled(s.shuukaku, 80 + x, 100, 255));
            s.support = static_cast<uint8_t>(Scaled(s.support, 60 + y, 100, 255));
            s.chian = static_cast<uint8_t>(Scaled(s.chian, 60 + y, 100, 255));
        });
    }
}

// Candidates need a ratio of at least 120 and no rain, typhoon or drought. They are picked when
// 100 + r < ratio - 20, with r in 0..80. Ratio 130 needs r <= 9 (10 of 81). Ratio 250 is always
// picked.
void Kuni_Housaku_Apply()
{
    bool chosen[KUNI_COUNT] = {};
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t k = static_cast<uint8_t>(p);
        const int32_t ratio = Kuni_HarvestRatio_Get(k);
        if (ratio < 120 || Weathered(k)) continue;
        const int32_t r = Rand_Mod(81);
        chosen[p] = 100 + r < ratio - 20;
    }
    for (int p = 0; p < KUNI_COUNT; ++p) {
        if (!chosen[p]) continue;
        s_Housaku[p] = 1;
        // Harvest rises by 110..120% (cap 250) and support by 100..110% on the same draw. Order
        // rises by 100..120% but is capped at 200.
        Castles_Each(static_cast<uint8_t>(p), [](Siro& s) {
            const int32_t x = Rand_Mod(11);
            const int32_t y = Rand_Mod(21);
            s.shuukaku = static_cast<uint8_t>(Scaled(s.shuukaku, 110 + x, 100, 250));
            s.support = static_cast<uint8_t>(Scaled(s.support, 100 + x, 100, 255));
            s.chian = static_cast<uint8_t>(Scaled(s.chian, 100 + y, 100, 200));
        });
    }
}

void Kuni_Kikin_Apply()
{
    // Counts restart every pass, so the number of famine messages reflects this pass only.
    memset(s_KikinCount, 0, sizeof s_KikinCount);
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t k = static_cast<uint8_t>(p);
        if (Flag(k, TENKOU_KYOUSAKU) == 0) continue;
        // The chance is 20%, or 10% if the famine flag is already set. An earlier province's
        // neighbour strike in this same pass also sets it.
        const int32_t chance = Flag(k, TENKOU_KIKIN) == 0 ? 20 : 10;
        if (!Rand_Percent_Check(chance)) continue;
        Kikin_Strike(k);
        // A famine also strikes every valid neighbour. A province that is both rolled and a
        // neighbour of another is struck, and counted, more than once.
        Rinkoku_Each(k, Kikin_Strike);
    }
}

void Kuni_Ekibyou_Apply(uint8_t kuni)
{
    if (!Kuni_IsValid(kuni)) return;
    Flag(kuni, TENKOU_EKIBYOU) = 1;
    // First spread: each neighbour of the origin catches it at 20%, and any success marks the
    // origin as having spread.
    Rinkoku_Each(kuni, [kuni](uint8_t q) {
        if (!Rand_Percent_Check(20)) return;
        Flag(q, TENKOU_EKIBYOU) = 1;
        Flag(kuni, TENKOU_EKIBYOU_SPREAD) = 1;
    });
    // One pass in index order. Every infected province that has not spread tries each uninfected
    // neighbour at 20%, and this includes an origin whose first tries all failed. A province
    // infected later in the pass is reached by the loop only if its index is higher.
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t s = static_cast<uint8_t>(p);
        if (Flag(s, TENKOU_EKIBYOU) != 1 || Flag(s, TENKOU_EKIBYOU_SPREAD) != 0) continue;
        Rinkoku_Each(s, [s](uint8_t q) {
            if (Flag(q, TENKOU_EKIBYOU) != 0) return;
            if (!Rand_Percent_Check(20)) return;
            Flag(q, TENKOU_EKIBYOU) = 1;
            Flag(s, TENKOU_EKIBYOU_SPREAD) = 1;
        });
    }
    // One extra slot holds the kNone end mark even when every province is infected.
    uint8_t reached[KUNI_COUNT + 1];
    int n = 0;
    for (int p = 0; p < KUNI_COUNT; ++p) {
        const uint8_t k = static_cast<uint8_t>(p);
        if (Flag(k, TENKOU_EKIBYOU) == 0) continue;
        reached[n++] = k;
        g_Kuni[p].disrupted = 1;
        // Yield scales by 80..90%, town by 70..80%, support by 90..100% and order by 80..90%, all
        // from one draw.
        Castles_Each(k, [](Siro& s) {
            const int32_t x = Rand_Mod(11);
            const int64_t before = s.kokudaka;
            s.kokudaka = S32(Scaled(s.kokudaka, 80 + x, 100, INT32_MAX));
            s.joukamachi = static_cast<uint16_t>(Scaled(s.joukamachi, 70 + x, 100, 65535));
            // A castle that cannot make guns (-1) or makes none keeps its level.
            if (s.teppouSeisan >= 1) s.teppouSeisan = static_cast<int16_t>(std::max(1, s.teppouSeisan - 1));
            s.support = static_cast<uint8_t>(Scaled(s.support, 90 + x, 100, 255));
            s.chian = static_cast<uint8_t>(Scaled(s.chian, 80 + x, 100, 255));
            Economy_Rescale(s, before);
        });
    }
    reached[n] = kNone;
    Busho_Ekibyou_Apply(reached);
}

// Goes through the kNone-ended list, at most KUNI_COUNT entries, and visits each active general
// whose present castle lies in a listed province.
void Busho_Ekibyou_Apply(const uint8_t* kuniList)
{
    if (kuniList == nullptr) return;
    for (int i = 0; i < KUNI_COUNT && kuniList[i] != kNone; ++i) {
        const uint8_t kuni = kuniList[i];
        for (int b = 0; b < BUSHO_COUNT; ++b) {
            const int16_t id = static_cast<int16_t>(b);
            if (!Busho_Active_Test(id)) continue;
            const int16_t c = Busho_PresentSiro_Get(id);
            if (!Siro_IsValid(c) || g_Siro[c].kuni != kuni) continue;
            Busho& g = g_Busho[b];
            const int32_t age = Busho_Age_Get(id);
            // r and h are drawn for every visited general, whether or not the general is struck.
            const int32_t r = Rand_Mod(101);
            const int32_t h = 80 + Rand_Mod(21);
            // Struck when r (0..100) < age * (100 - lifespan) / 200. Age 50 and lifespan 60 give
            // 10, so 10 of 101 draws strike. A lifespan of 100 or more never strikes.
            if (!(r < age * (100 - g.lifespan) / 200)) continue;
            g.lifespan = static_cast<uint8_t>(std::max(1, g.lifespan * h / 100));
            Busho_Heishi_Set(g.heishi, static_cast<uint16_t>(std::max(1, g.heishi * h / 100)));
            // Adds 1..3 to ryouyou, capped at 6, since Rand_Mod(300) / 100 is 0..2.
            g.ryouyou = static_cast<uint8_t>(std::min(6, g.ryouyou + Rand_Mod(300) / 100 + 1));
        }
    }
}

void Kuni_Ooyuki_Apply(uint8_t region)
{
    int n = 0;
    // Flags and raises harvest by 10..20 (cap 250) in up to 15 provinces of the region, in index
    // order.
    for (int p = 0; p < KUNI_COUNT && n < 15; ++p) {
        if (g_Kuni[p].chihouB != region) continue;
        ++n;
        g_Kuni[p].tenkou[TENKOU_OOYUKI] = 1;
        g_Kuni[p].disrupted = 1;
        Castles_Each(static_cast<uint8_t>(p), [](Siro& s) {
            s.shuukaku = static_cast<uint8_t>(std::min(250, s.shuukaku + 10 + Rand_Mod(11)));
        });
    }
}

// ---- deciders

namespace {
uint8_t Turn() { return g_SysData.turn; }
}  // namespace

void Tenkou_Ooame_Decide()
{
    const uint8_t t = Turn();
    if (t < 1 || t > 3) return;
    // Rolled only on turns 1..3: 20% on turn 2, 10% on turns 1 and 3.
    if (!Rand_Percent_Check(t == 2 ? 20 : 10)) return;
    const int n = Strikes_Roll();
    for (int i = 0; i < n; ++i) {
        // Targets are drawn independently, so one province can be struck and recorded twice; the
        // message then says "again".
        const uint8_t p = static_cast<uint8_t>(Rand_Mod(KUNI_COUNT));
        Kuni_Ooame_Apply(p);
        Record(s_Struck, p);
    }
}

void Tenkou_Taifuu_Decide()
{
    const uint8_t t = Turn();
    if (t < 2 || t > 4) return;
    if (!Rand_Percent_Check(t == 2 ? 20 : (t == 3 ? 30 : 10))) return;
    const int n = Strikes_Roll();
    for (int i = 0; i < n; ++i) {
        const uint8_t track = static_cast<uint8_t>(Rand_Mod(TAIFUU_TRACKS));
        Kuni_Taifuu_Apply(track);
        // Track numbers are recorded, not provinces; the typhoon message reads the provinces back
        // from g_TaifuuWork.
        Record(s_Struck, track);
    }
}

void Tenkou_Kanbatsu_Decide()
{
    const uint8_t t = Turn();
    if (t < 2 || t > 3) return;
    if (!Rand_Percent_Check(t == 2 ? 10 : 20)) return;
    const int n = Strikes_Roll();
    for (int i = 0; i < n; ++i) {
        const uint8_t p = static_cast<uint8_t>(Rand_Mod(KUNI_COUNT));
        // A target that is already wet is skipped and not recorded, so fewer items than strikes
        // can result.
        if (Wet(p)) continue;
        Kuni_Kanbatsu_Apply(p);
        Record(s_Struck, p);
    }
}

void Tenkou_Kouten_Decide()
{
    const uint8_t t = Turn();
    if (t < 1 || t > 3) return;
    if (!Rand_Percent_Check(20)) return;
    const int n = Strikes_Roll();
    for (int i = 0; i < n; ++i) {
        const uint8_t p = static_cast<uint8_t>(Rand_Mod(KUNI_COUNT));
        // Targets hit by rain, typhoon or drought are skipped and not recorded.
        if (Weathered(p)) continue;
        Kuni_Kouten_Apply(p);
        Record(s_Struck, p);
    }
}

void Tenkou_Kyousaku_Decide()
{
    if (Turn() == 3) Kuni_Kyousaku_Apply();
}

void Tenkou_Housaku_Decide()
{
    if (Turn() != 3) return;
    // Marks from the previous good-harvest turn are cleared before new ones are set.
    memset(s_Housaku, 0, sizeof s_Housaku);
    Kuni_Housaku_Apply();
}

void Tenkou_Kikin_Decide()
{
    // Famine only follows poor harvests on turns 5 and 0.
    if (Turn() == 5 || Turn() == 0) Kuni_Kikin_Apply();
}

void Tenkou_Ekibyou_Decide()
{
    // 3% on any turn. The origin is the province of a random castle, so provinces with more
    // castles are more likely.
    if (!Rand_Percent_Check(3)) return;
    const int16_t c = static_cast<int16_t>(Rand_Mod(SIRO_COUNT));
    Kuni_Ekibyou_Apply(g_Siro[c].kuni);
}

void Tenkou_Ooyuki_Decide()
{
    if (Turn() != 5 && Turn() != 0) return;
    // Regions 0 and 4 are rolled independently, at 30% and 50%.
    if (Rand_Percent_Check(30)) {
        Kuni_Ooyuki_Apply(0);
        Record(s_Snow, 0);
    }
    if (Rand_Percent_Check(50)) {
        Kuni_Ooyuki_Apply(4);
        Record(s_Snow, 4);
    }
}

// For the four list kinds, s_List is rebuilt on every call in province index order. Poor harvest
// and good harvest count only on turn 3, and famine only on turns 5 and 0; epidemic counts every
// flagged province on any turn.
int32_t Tenkou_Count_Get(uint8_t kind)
{
    switch (kind) {
    case TENKOUEV_OOAME:
    case TENKOUEV_TAIFUU:
    case TENKOUEV_KANBATSU:
    case TENKOUEV_KOUTEN: return Count(s_Struck, kStruckMax);
    case TENKOUEV_OOYUKI: return Count(s_Snow, kStruckMax);
    case TENKOUEV_KYOUSAKU:
    case TENKOUEV_HOUSAKU:
    case TENKOUEV_KIKIN:
    case TENKOUEV_EKIBYOU: {
        memset(s_List, kNone, sizeof s_List);
        const uint8_t t = Turn();
        int n = 0;
        for (int p = 0; p < KUNI_COUNT; ++p) {
            const Kuni& k = g_Kuni[p];
            bool in = false;
            if (kind == TENKOUEV_KYOUSAKU) in = t == 3 && k.tenkou[TENKOU_KYOUSAKU] != 0;
            if (kind == TENKOUEV_HOUSAKU) in = t == 3 && s_Housaku[p] != 0;
            if (kind == TENKOUEV_KIKIN) in = (t == 5 || t == 0) && k.tenkou[TENKOU_KIKIN] != 0;
            if (kind == TENKOUEV_EKIBYOU) in = k.tenkou[TENKOU_EKIBYOU] != 0;
            if (in) s_List[n++] = static_cast<uint8_t>(p);
        }
        return n;
    }
    default: return 0;
    }
}

// ---- messages

namespace {

// The progress of the running message sequence, reset by Message_Run at subStep 0.
struct MessageState {
    // Index of the current item in s_Struck, s_Snow or s_List.
    int32_t i;
    // Which message within the current item is shown: 0 first, then one more each time last is 0.
    int32_t phase;
    // The first five rain provinces announced, used to choose the "again" wording.
    uint8_t announced[5];
    uint8_t last;  // 1 when the message shown is its item's last
    char text[256];
};
MessageState s_Msg;

// Appends the province to the highlight list (first item: the list is just the province).
void Highlight_Add(uint8_t kuni, bool first)
{
    // On the first item the highlight list is emptied first, so it shows only that province.
    if (first) List_U8_Fill(g_MapView.kuniList, kNone, KUNI_COUNT);
    if (Kuni_IsValid(kuni)) List_U8_AddUnique(g_MapView.kuniList, kuni, KUNI_COUNT);
    g_MapView.kuniCount = List_U8_Count(g_MapView.kuniList, KUNI_COUNT);
}

void Highlight_Paint() { Map_ProvinceList_Paint(); }

void Name(uint8_t kind, int16_t id, char* out) { Entity_Name_Copy(kind, id, out); }

void ChihouB_Name(uint8_t kuni, char* out)
{
    // An invalid province names region 0, and the region number is capped at 9 for the name
    // lookup.
    uint8_t region = Kuni_IsValid(kuni) ? g_Kuni[kuni].chihouB : 0;
    Name(NAMEKIND_CHIHOU_B, std::min<uint8_t>(region, 9), out);
}

// The heavy rain's flood-list line: "近隣のA、B…も被害を受けています" with a line break after
// the fifth name.
void Kinrin_Line(uint8_t kuni, char* out, int32_t size)
{
    // at accumulates Text_Format's results so each name follows the previous one. Names are joined
    // with "、", and the sixth is preceded by "、$".
    int32_t at = Text_Format(out, size, "%s", "近隣の");
    int names = 0;
    Kinrin_Each(kuni, [&](uint8_t q) {
        char name[ENTITY_NAME_BUFFER];
        Name(NAMEKIND_KUNI, q, name);
        if (names > 0) at += Text_Format(out + at, size - at, "%s", names == 5 ? "、$" : "、");
        at += Text_Format(out + at, size - at, "%s", name);
        ++names;
    });
    Text_Format(out + at, size - at, "%s", "も被害を受けています");
}

uint8_t Item(uint8_t kind)
{
    const int32_t i = s_Msg.i;
    // Rain, typhoon, drought and fine weather share s_Struck, which depends on those kinds being
    // numbered no higher than TENKOUEV_KOUTEN. Past the end of a list kNone is returned, and
    // Message_Compose then skips the kind's text.
    if (kind <= TENKOUEV_KOUTEN) return i < kStruckMax ? s_Struck[i] : kNone;
    if (kind == TENKOUEV_OOYUKI) return i < kStruckMax ? s_Snow[i] : kNone;
    return i < KUNI_COUNT ? s_List[i] : kNone;
}

// Composes the current message of the kind: the text, the highlight, and whether it is the
// item's last message.
void Message_Compose(uint8_t kind)
{
    MessageState& m = s_Msg;
    const uint8_t x = Item(kind);
    const bool first = m.i == 0;
    char name[ENTITY_NAME_BUFFER] = "";
    // A single message per item unless a case below says otherwise.
    m.last = 1;
    switch (kind) {
    case TENKOUEV_OOAME: {
        if (!Kuni_IsValid(x)) break;
        if (m.phase == 0) {
            Highlight_Add(x, first);
            Highlight_Paint();
            Name(NAMEKIND_KUNI, x, name);
            bool again = false;
            // "Again" is chosen only when this province was among the earlier ones recorded in
            // announced, which holds no more than five.
            for (int k = 0; k < 5 && k < m.i; ++k) again = again || m.announced[k] == x;
            const char* format = first ? "%s に大雨が降りました" : (again ? "%s にふたたび大雨が降りました" : "%s にも大雨が降りました");
            Text_Format(m.text, sizeof m.text, format, name);
            if (m.i < 5) m.announced[m.i] = x;
            // Rain takes a second message only when the province has a valid first flood-list
            // entry.
            m.last = (g_Kuni[x].kinrin[0] == kNone || !Kuni_IsValid(g_Kuni[x].kinrin[0])) ? 1 : 0;
        } else {
            Map_KuniHighlight_Fill(HIGHLIGHT_KINRIN, x, 0);
            g_MapView.kuniCount = List_U8_Count(g_MapView.kuniList, KUNI_COUNT);
            Highlight_Paint();
            Kinrin_Line(x, m.text, sizeof m.text);
        }
        break;
    }
    case TENKOUEV_TAIFUU: {
        if (x >= TAIFUU_TRACKS) break;
        const uint8_t* t = g_TaifuuWork[x];
        // Three messages per track: the region of t[0], then t[1..3] added, then the struck
        // t[4..7] added. The text is set only in the first, so the same line stays while the
        // highlight grows.
        if (m.phase == 0) {
            Highlight_Add(t[0], first);
            ChihouB_Name(t[0], name);
            Text_Format(m.text, sizeof m.text, "%s 地方を台風が襲いました", name);
        } else if (m.phase == 1) {
            for (int k = 1; k < 4; ++k) Highlight_Add(t[k], false);
        } else {
            for (int k = 4; k < 8; ++k) {
                if (Kuni_IsValid(t[k]) && Flag(t[k], TENKOU_TAIFUU) != 0) Highlight_Add(t[k], false);
            }
        }
        Highlight_Paint();
        m.last = m.phase >= 2 ? 1 : 0;
        break;
    }
    case TENKOUEV_KANBATSU:
    case TENKOUEV_KOUTEN: {
        if (!Kuni_IsValid(x)) break;
        // Two messages: the province alone, then every province of its region, with the same text.
        if (m.phase == 0) {
            Highlight_Add(x, first);
        } else {
            Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU_B_KUNI, g_Kuni[x].chihouB, 0);
            g_MapView.kuniCount = List_U8_Count(g_MapView.kuniList, KUNI_COUNT);
        }
        Highlight_Paint();
        ChihouB_Name(x, name);
        Text_Format(m.text, sizeof m.text, kind == TENKOUEV_KANBATSU ? "%s地方が、干魃になりました" : "%s地方が、好天になりました",
                    name);
        m.last = m.phase >= 1 ? 1 : 0;
        break;
    }
    case TENKOUEV_KYOUSAKU:
    case TENKOUEV_HOUSAKU: {
        Highlight_Add(x, first);
        Highlight_Paint();
        Name(NAMEKIND_KUNI, x, name);
        Text_Format(m.text, sizeof m.text, kind == TENKOUEV_KYOUSAKU ? "%s国が、凶作になりました" : "%s国が、豊作になりました", name);
        break;
    }
    case TENKOUEV_KIKIN: {
        if (m.phase == 0) {
            Highlight_Add(x, first);
            Highlight_Paint();
        }
        Name(NAMEKIND_KUNI, x, name);
        // One message per famine hit. Example: a count of 2 gives "became famine" then "again",
        // with last set on phase 1. A count of 0 still gives one message.
        Text_Format(m.text, sizeof m.text, m.phase == 0 ? "%s国が、飢饉になりました" : "%s国がふたたび、飢饉になりました", name);
        const int32_t count = Kuni_IsValid(x) ? s_KikinCount[x] : 0;
        m.last = m.phase + 1 >= count ? 1 : 0;
        break;
    }
    case TENKOUEV_EKIBYOU: {
        int16_t castles[30];
        const uint8_t player = g_AppState.playerClan;
        // Lists the player clan's castles in the province, up to 30. Phase 0 names the province
        // and phase k the k-th castle, so there are n + 1 messages.
        const int32_t n = Kuni_IsValid(x) && player < CLAN_COUNT
                              ? Kuni_DaimyoukeSiroList_Get(player, x, std::span<int16_t>(castles, 30))
                              : 0;
        if (m.phase == 0) {
            Highlight_Add(x, first);
            Highlight_Paint();
            Name(NAMEKIND_KUNI, x, name);
            Text_Format(m.text, sizeof m.text, "%s国に疫病が広まっております", name);
        } else if (m.phase - 1 < n) {
            Name(NAMEKIND_SIRO, castles[m.phase - 1], name);
            Text_Format(m.text, sizeof m.text, "%s城に疫病が広まっております", name);
        }
        m.last = m.phase >= n ? 1 : 0;
        break;
    }
    case TENKOUEV_OOYUKI: {
        // Here the item is a region, not a province; all its provinces are highlighted.
        const uint8_t region = std::min<uint8_t>(x, 9);
        if (first) List_U8_Fill(g_MapView.kuniList, kNone, KUNI_COUNT);
        Map_KuniHighlight_Fill(HIGHLIGHT_CHIHOU_B_KUNI, x, 0);
        g_MapView.kuniCount = List_U8_Count(g_MapView.kuniList, KUNI_COUNT);
        Highlight_Paint();
        Name(NAMEKIND_CHIHOU_B, region, name);
        Text_Format(m.text, sizeof m.text, "%s地方で、大雪が降りました", name);
        break;
    }
    default: break;
    }
}

// The pattern every message function follows (AppState subStep: 0 start, 1 compose, 4 hold).
uint8_t Message_Run(uint8_t kind)
{
    // Returns 1 once all s_N items have been shown. subStep 0 resets the state, subStep 1 composes
    // the next message, and subStep 4 holds it until the wait for item i of s_N elapses.
    MessageState& m = s_Msg;
    AppState& a = g_AppState;
    if (a.subStep == 0) {
        memset(m.announced, kNone, sizeof m.announced);
        m.i = 0;
        m.phase = 0;
        m.text[0] = 0;
        Wait_Elapsed(1, 0);
        a.subStep = 1;
    }
    if (a.subStep == 1) {
        Message_Compose(kind);
        a.subStep = 4;
    }
    StatusLine_Text_Draw(m.text);
    // The text is drawn on every call, not only when composed.
    if (!Wait_Elapsed(0, Message_WaitTime_Get(0, static_cast<int16_t>(m.i), static_cast<int16_t>(s_N)))) return 0;
    Wait_Elapsed(1, 0);
    // Going back to subStep 1 makes the next call compose the next phase or item.
    a.subStep = 1;
    if (!m.last) {
        ++m.phase;
        return 0;
    }
    m.phase = 0;
    ++m.i;
    return m.i >= s_N ? 1 : 0;
}

}  // namespace

uint8_t Tenkou_Ooame_Message() { return Message_Run(TENKOUEV_OOAME); }
uint8_t Tenkou_Taifuu_Message() { return Message_Run(TENKOUEV_TAIFUU); }
uint8_t Tenkou_Kanbatsu_Message() { return Message_Run(TENKOUEV_KANBATSU); }
uint8_t Tenkou_Kouten_Message() { return Message_Run(TENKOUEV_KOUTEN); }
uint8_t Tenkou_Kyousaku_Message() { return Message_Run(TENKOUEV_KYOUSAKU); }
uint8_t Tenkou_Housaku_Message() { return Message_Run(TENKOUEV_HOUSAKU); }
uint8_t Tenkou_Kikin_Message() { return Message_Run(TENKOUEV_KIKIN); }
uint8_t Tenkou_Ekibyou_Message() { return Message_Run(TENKOUEV_EKIBYOU); }
uint8_t Tenkou_Ooyuki_Message() { return Message_Run(TENKOUEV_OOYUKI); }

// ---- the step

namespace {
using Decider = void (*)();
using Messenger = uint8_t (*)();
// Indexed by s_Kind, so the order must match the TENKOUEV_ numbering. It also sets the order of
// effects: rain and typhoon come before the drought and fine-weather checks that skip wet
// provinces.
const Decider kDeciders[TENKOUEV_COUNT] = {
    Tenkou_Ooame_Decide,    Tenkou_Taifuu_Decide, Tenkou_Kanbatsu_Decide, Tenkou_Kouten_Decide, Tenkou_Kyousaku_Decide,
    Tenkou_Housaku_Decide,  Tenkou_Kikin_Decide,  Tenkou_Ekibyou_Decide,  Tenkou_Ooyuki_Decide,
};
const Messenger kMessages[TENKOUEV_COUNT] = {
    Tenkou_Ooame_Message,   Tenkou_Taifuu_Message, Tenkou_Kanbatsu_Message, Tenkou_Kouten_Message, Tenkou_Kyousaku_Message,
    Tenkou_Housaku_Message, Tenkou_Kikin_Message,  Tenkou_Ekibyou_Message,  Tenkou_Ooyuki_Message,
};
}  // namespace

// Each call either decides one kind and starts its messages or advances them. It returns 1 only
// when the last kind has finished, and 0 otherwise.
int Koushin_Tenkou_Step()
{
    AppState& a = g_AppState;
    if (s_Kind >= TENKOUEV_COUNT) s_Kind = 0;
    // A message already composed is only held on screen: this call writes no general.
    if (s_Show && a.subStep == 4) Koushin_Step_Hold();
    // The lists are cleared before every decider because rain, typhoon, drought and fine weather
    // all record into s_Struck.
    if (!s_Show) {
        List_U8_Fill(g_MapView.kuniList, kNone, KUNI_COUNT);
        memset(s_Struck, kNone, sizeof s_Struck);
        memset(s_Snow, kNone, sizeof s_Snow);
        memset(s_List, kNone, sizeof s_List);
        s_N = 0;
        kDeciders[s_Kind]();
        s_N = Tenkou_Count_Get(s_Kind);
        // A kind with no items sends no messages and moves on to the next kind within this same
        // call.
        if (s_N != 0) {
            a.subStep = 0;
            s_Show = 1;
            g_MapView.kuniCount = 0;
            a.step = 0;
            // Fine weather and good harvest play the good jingle; every other kind plays the bad
            // one.
            const bool fair = s_Kind == TENKOUEV_KOUTEN || s_Kind == TENKOUEV_HOUSAKU;
            Bgm_Jingle_Play(0, fair ? BGM_J_GOOD : BGM_J_BAD);
            List_U8_Fill(g_MapView.kuniList, kNone, KUNI_COUNT);
        }
    }
    if (s_Show) {
        // Event pictures are numbered from 1, hence s_Kind + 1.
        EventPicture_Show(static_cast<int8_t>(s_Kind + 1), 255);
        if (kMessages[s_Kind]()) {
            // When the messages end, the step is set to 4 and subStep to 3, and the map highlight
            // and event province are cleared.
            a.step = 4;
            g_MapView.kuniCount = 0;
            g_MapView.eventKuni = 255;
            s_Show = 0;
            a.subStep = 3;
        }
    }
    if (s_Show) return 0;
    // After heavy snow, the last kind, the cycle wraps to the first kind and the step reports
    // completion.
    if (s_Kind >= TENKOUEV_OOYUKI) {
        s_Kind = 0;
        return 1;
    }
    ++s_Kind;
    return 0;
}

// These return the internal arrays themselves. The struck, snow and province lists change when the
// next kind is decided.
const uint8_t* Tenkou_Struck_Get() { return s_Struck; }
const uint8_t* Tenkou_SnowRegions_Get() { return s_Snow; }
const uint8_t* Tenkou_KuniList_Get() { return s_List; }
const uint8_t* Tenkou_HousakuMarks_Get() { return s_Housaku; }
const uint8_t* Tenkou_KikinCounts_Get() { return s_KikinCount; }
uint8_t Tenkou_Kind_Get() { return s_Kind; }
uint8_t Tenkou_Showing_Get() { return s_Show; }

// Only the kind and the showing state are reset; the lists are cleared when the next kind is
// decided.
void Tenkou_Step_Reset()
{
    s_Kind = 0;
    s_Show = 0;
}
