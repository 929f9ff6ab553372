// The armament AIs' test fixture and the double of the executing-general finders.
#include "ai/ai_gunbi_world.h"

#include <cstring>

#include "ai/ai_work_lists.h"
#include "map/route_search.h"
#include "tables/ability_kind.h"
#include "tables/busho_status.h"

// The double is switched by its fake flag. SetUp and TearDown reset it to its defaults, so a test
// that wants the answers computed here must turn it on itself; otherwise every wrapper falls
// through to the real finder.
GunbiDouble g_GunbiDouble;

namespace {

// A general belongs to castle c if he is marching to it, based at it or stationed in it.
bool Tied(const Busho& b, int16_t c) { return b.marchTarget == c || b.homeCastle == c || b.stationCastle == c; }

// The finder by the armament turn's rule: the clan's generals at its castles of the province
// (and, unless `seijiOnly`, of the neighbouring provinces after it); the best effective 知謀
// (政治) wins, the lower number among equals.
int16_t Finder_Answer(uint8_t clan, uint8_t kuni, int threshold, bool seijiOnly)
{
    // A clan or province out of range finds nobody.
    if (clan >= CLAN_COUNT || kuni >= KUNI_COUNT) return -1;
    std::vector<uint8_t> provinces{kuni};
    // Only the stratagem finders also search the neighbouring provinces. Unused neighbour entries
    // such as 255 are at least KUNI_COUNT and are skipped.
    if (!seijiOnly) {
        for (uint8_t n : g_Kuni[kuni].rinkoku)
            if (n < KUNI_COUNT) provinces.push_back(n);
    }
    const AbilityLvKind kind = seijiOnly ? AbilityLvKind::Seiji : AbilityLvKind::Chibo;
    int16_t best = -1;
    int bestValue = -1;
    for (uint8_t p : provinces) {
        const MapRange r = g_MapLayout.SiroKuniRange[p];
        // The province's castles form the half-open range [first, end), and only those the clan
        // owns are searched.
        for (int16_t c = r.first; c < r.end; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) != clan) continue;
            for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
                const Busho& b = g_Busho[g];
                if (Clan_Index(b.clan) != clan || !Tied(b, c) || b.noArmRole == 1 || b.yorioya != -1) continue;
                if (Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_TOZAMA) continue;
                if (b.acted == 1 || !Busho_InPlay(b) || b.ryouyou != 0) continue;
                if (!seijiOnly) {
                    const uint8_t post = Busho_Post_Get(0, g);
                    // Generals with an arm mark, a post of 2 or below, or no post are left out.
                    if (b.armMark != 0 || post <= 2 || post == POST_NONE) continue;
                    // The threshold is checked against the yoriki-adjusted 知謀, while the ranking
                    // below uses the plain ability level.
                    if (Busho_AbilityYoriki_Get(AbilityLvKind::Chibo, g) < threshold) continue;
                }
                const int v = Busho_AbilityLv_Get(kind, g);
                // Ties go to the lower general number. For example, if general 7 is found first at
                // 80 and general 3 later also at 80, then 3 replaces 7.
                if (v > bestValue || (v == bestValue && g < best)) {
                    best = g;
                    bestValue = v;
                }
            }
        }
    }
    return best;
}

}  // namespace

// A finder of the given threshold (0: the 政治 finder of the province alone).
#define FINDER_DOUBLE(sym, threshold)                                              \
    int16_t __real_##sym(uint8_t, uint8_t);                                        \
    int16_t __wrap_##sym(uint8_t clan, uint8_t kuni)                               \
    {                                                                              \
        if (!g_GunbiDouble.fake) return __real_##sym(clan, kuni);                  \
        return Finder_Answer(clan, kuni, threshold, (threshold) == 0);             \
    }

extern "C" {
// Under the linker's symbol wrapping, calls to each named finder reach its __wrap_ function, and
// __real_ reaches the original. A threshold of 0 selects the 政治 search of the province alone.
FINDER_DOUBLE(_Z24Busho_SeijiExecutor_Findhh, 0)
FINDER_DOUBLE(_Z27Bouryaku_NaiouExecutor_Findhh, 90)
FINDER_DOUBLE(_Z29Bouryaku_SamuraiExecutor_Findhh, 110)
FINDER_DOUBLE(_Z28Bouryaku_JoushuExecutor_Findhh, 120)
FINDER_DOUBLE(_Z28Bouryaku_FuonkaExecutor_Findhh, 50)
int16_t __real__Z26Bouryaku_SiroExecutor_Findhhh(uint8_t, uint8_t, uint8_t);
int __real__Z25ClanLists_ChiboBusho_Testh(uint8_t);
// Unlike the fixed-threshold finders, the castle finder takes its threshold from the caller.
int16_t __wrap__Z26Bouryaku_SiroExecutor_Findhhh(uint8_t clan, uint8_t kuni, uint8_t threshold)
{
    if (!g_GunbiDouble.fake) return __real__Z26Bouryaku_SiroExecutor_Findhhh(clan, kuni, threshold);
    return Finder_Answer(clan, kuni, threshold, false);
}
// Returns 1 as soon as any usable general in the clan lists has 知謀 of at least t. The loop also
// stops at BUSHO_COUNT, whatever the stored count says.
int __wrap__Z25ClanLists_ChiboBusho_Testh(uint8_t t)
{
    if (!g_GunbiDouble.fake) return __real__Z25ClanLists_ChiboBusho_Testh(t);
    const int n = g_ClanLists.bushoUsableCount;
    for (int i = 0; i < n && i < BUSHO_COUNT; ++i) {
        const int16_t g = g_ClanLists.bushoUsable[i];
        if (Busho_IsValid(g) && Busho_AbilityLv_Get(AbilityLvKind::Chibo, g) >= t) return 1;
    }
    return 0;
}
}

// Appends the raw bytes of the work area's holdings fields in a fixed order, so that two images
// can be compared byte for byte. Only the first WORKLIST_FREE_FIRST + 1 entries of general list A
// and KUNI_COUNT entries of list B are taken, at 2 bytes each.
std::vector<uint8_t> Holdings_Image()
{
    const CommandWork& w = g_CommandWork;
    std::vector<uint8_t> image;
    const auto add = [&](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        image.insert(image.end(), b, b + n);
    };
    add(w.kuniList, sizeof w.kuniList);
    add(&w.kuniCount, sizeof w.kuniCount);
    add(w.siroListA, sizeof w.siroListA);
    add(&w.siroCountA, sizeof w.siroCountA);
    add(w.bushoListA, 2 * (WORKLIST_FREE_FIRST + 1));
    add(&w.bushoCountA, sizeof w.bushoCountA);
    add(w.bushoListB, 2 * KUNI_COUNT);
    add(&w.bushoCountB, sizeof w.bushoCountB);
    add(&w.targetChoice, sizeof w.targetChoice);
    add(&w.workWordA, sizeof w.workWordA);
    return image;
}

void GunbiAiTest::SetUp()
{
    *work_ = g_CommandWork;
    *widget_ = g_ListWidget;
    *lists_ = g_ClanLists;
    *app_ = g_AppState;
    // Clearing every lane to -1 before handing the table to the route search means each test
    // starts with no routes.
    g_GunbiDouble = {};
    for (auto& row : lanes_)
        for (int16_t& v : row) v = -1;
    Route_Tables_Use(nullptr, lanes_);
}

void GunbiAiTest::TearDown()
{
    // The route tables are detached before the saved blocks are written back.
    Route_Tables_Use(nullptr, nullptr);
    g_GunbiDouble = {};
    g_CommandWork = *work_;
    g_ListWidget = *widget_;
    g_ClanLists = *lists_;
    g_AppState = *app_;
}

void GunbiAiTest::Act(uint8_t clan)
{
    g_AppState.phase = PHASE_GUNBI;
    g_AppState.actingClan = clan;
    // The work area is prepared before the clan lists are built from it.
    Daimyouke_WorkArea_Prepare(clan);
    ClanLists_Build(clan);
}

void GunbiAiTest::Budget(uint8_t clan, uint8_t share, uint32_t money, int32_t funds)
{
    g_Daimyouke[clan].cpShares[3] = share;
    g_Daimyouke[clan].commandMoney = money;
    g_Daimyouke[clan].shikin = funds;
    // The clan's CP is fixed at 200 whatever share is given.
    g_Daimyouke[clan].cp = 200;
}
