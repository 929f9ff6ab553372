// The armament turn of a computer clan: its stance, the order of its command AIs by stance,
// the notice handed to the player when its stratagems turned it against him and the return of
// that turn, the inducement list upkeep and the executing-general finders.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "harness/report_hook.h"
#include "ai/ai.h"
#include "ai/ai_gunbi.h"
#include "ai/ai_gunbi_calls.h"
#include "ai/ai_work_lists.h"
#include "gunbi/gunbi.h"
#include "ai_gunbi_turn_world.h"

GunbiTurnWatch& GunbiTurn_Watch()
{
    static GunbiTurnWatch watch;
    return watch;
}

namespace {
template <typename R>
R Watched(const char* name, uint8_t clan, R (*real)(uint8_t))
{
    GunbiTurnWatch& w = GunbiTurn_Watch();
    if (!w.on) {
        if (!w.around) return real(clan);
        w.around(name, clan, false);
        if constexpr (std::is_void_v<R>) {
            real(clan);
            w.around(name, clan, true);
        } else {
            const R r = real(clan);
            w.around(name, clan, true);
            return r;
        }
        return R();
    }
    w.calls.emplace_back(name);
    if (w.act) w.act(name, clan);
    return R();
}
}  // namespace

#define GUNBI_AI_WRAP(R, sym, name)                                                   \
    extern "C" R __real_##sym(uint8_t);                                               \
    extern "C" R __wrap_##sym(uint8_t clan) { return Watched<R>(name, clan, __real_##sym); }

GUNBI_AI_WRAP(void, _Z25Gunbi_FushinHyourouAi_Runh, "works")
GUNBI_AI_WRAP(void, _Z18Gunbi_BoshuuAi_Runh, "recruit")
GUNBI_AI_WRAP(void, _Z20Bouryaku_NaiouAi_Runh, "naiou")
GUNBI_AI_WRAP(void, _Z24Bouryaku_ChouryakuAi_Runh, "chouryaku")
GUNBI_AI_WRAP(void, _Z19Bouryaku_SiroAi_Runh, "sabotage")
GUNBI_AI_WRAP(void, _Z21Bouryaku_FuonkaAi_Runh, "fuonka")
GUNBI_AI_WRAP(void, _Z16Gunbi_ShipAi_Runh, "ships")
GUNBI_AI_WRAP(void, _Z21Gunbi_ShipGrantAi_Runh, "free ships")
GUNBI_AI_WRAP(void, _Z20Gunbi_ChuuryuuAi_Runh, "station")
GUNBI_AI_WRAP(void, _Z26Gunbi_HonjouChuuryuuAi_Runh, "station at home")
GUNBI_AI_WRAP(int, _Z18Gunbi_TeppouAi_Runh, "guns")
GUNBI_AI_WRAP(int, _Z21Honganji_TeppouAi_Runh, "honganji guns")

namespace {

using Names = std::vector<std::string>;

// The clan's main castle in province 1, a second castle in province 2; an enemy-camp leader
// next to the second castle (province 3) and another next to the main castle (province 4).
struct StanceWorld : GunbiTurnWorld {
    uint8_t front = CLAN_NONE;
    uint8_t gate = CLAN_NONE;
    uint8_t far = CLAN_NONE;
    StanceWorld()
    {
        front = Neighbour(3, second, "前");
        gate = Neighbour(4, -1, "門");
        far = Neighbour(5, -1, "遠");
    }
    void GateOpen() { Road(clan(gate).honjou, honjou); }
};

class GunbiAiTurn : public GunbiTurnTest {};

// The armament stance by the enemy-camp marks, their border and the war-plan stance.
TEST_F(GunbiAiTurn, StanceByTheMarksTheBorderAndTheWarPlan)
{
    struct Case {
        const char* what;
        int marks;          // 0 none, 1 the front clan, 2 a clan on no border, 3 the clan at the main castle
        uint8_t warStance;
        uint8_t stance;
    };
    const Case cases[] = {
        {"no enemy camp", 0, 2, GUNBI_STANCE_CALM},
        {"an enemy camp on no border", 2, 2, GUNBI_STANCE_CALM},
        {"a bordering camp, war stance 0", 1, 0, GUNBI_STANCE_STRONG},
        {"a bordering camp, war stance 1", 1, 1, GUNBI_STANCE_EVEN},
        {"a bordering camp, war stance 2", 1, 2, GUNBI_STANCE_WEAK},
        {"a bordering camp, war stance 3", 1, 3, GUNBI_STANCE_CALM},
        {"a camp at the main castle, war stance 3", 3, 3, GUNBI_STANCE_BESET},
        {"a camp at the main castle, war stance 0", 3, 0, GUNBI_STANCE_BESET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StanceWorld w;
        w.GateOpen();
        Daimyouke& d = w.clan(w.me);
        d.warStance = c.warStance;
        if (c.marks == 1) d.enemyCamp[w.front] = w.front;
        if (c.marks == 2) d.enemyCamp[w.far] = w.far;
        // A member of the camp stands in the list under its leader.
        if (c.marks == 3) d.enemyCamp[w.far] = w.gate;
        EXPECT_EQ(c.stance, Gunbi_AiStance_Get(w.me));
    }
}

// The command AIs of each stance, in their order; gun buying first once guns have arrived; a
// clan without funds runs none of them; the Honganji runs its own three steps.
TEST_F(GunbiAiTurn, EachStanceRunsItsCommandAisInItsOrder)
{
    struct Case {
        const char* what;
        int marks;  // 0 none, 1 the front clan, 3 the clan at the main castle
        uint8_t warStance;
        int32_t funds;
        uint8_t guns;
        Names calls;
    };
    const Case cases[] = {
        {"stance 0", 0, 0, 1000, 1, {"guns", "works", "sabotage", "chouryaku", "naiou", "ships", "free ships"}},
        {"stance 1", 1, 0, 1000, 0, {"works", "sabotage", "chouryaku", "naiou", "ships", "free ships"}},
        {"stance 2", 1, 1, 1000, 0, {"works", "chouryaku", "sabotage", "ships", "free ships", "naiou"}},
        {"stance 3", 1, 2, 1000, 0,
         {"works", "recruit", "naiou", "chouryaku", "sabotage", "station", "ships", "fuonka"}},
        {"stance 4", 3, 0, 1000, 1,
         {"guns", "station at home", "recruit", "works", "ships", "naiou", "chouryaku", "sabotage", "fuonka"}},
        {"no funds", 1, 2, 0, 1, {"guns"}},
        {"a debt", 1, 2, -500, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StanceWorld w;
        w.GateOpen();
        Daimyouke& d = w.clan(w.me);
        d.warStance = c.warStance;
        d.shikin = c.funds;
        w.sys().teppouDenrai = c.guns;
        if (c.marks == 1) d.enemyCamp[w.front] = w.front;
        if (c.marks == 3) d.enemyCamp[w.gate] = w.gate;
        GunbiTurn_Watch() = GunbiTurnWatch{};
        GunbiTurn_Watch().on = true;
        EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
        EXPECT_EQ(c.calls, GunbiTurn_Watch().calls);
        EXPECT_EQ(w.me, g_AppState.actingClan);
    }
    {
        SCOPED_TRACE("the Honganji");
        GunbiTurnWorld w;
        const int16_t temple = w.AddCastle(20, "寺");
        const uint8_t honganji = w.AddClan("本願寺", temple, CLAN_HONGANJI);
        w.clan(honganji).shikin = 0;
        GunbiTurn_Watch() = GunbiTurnWatch{};
        GunbiTurn_Watch().on = true;
        EXPECT_EQ(1, Gunbi_Ai_Run(honganji));
        EXPECT_EQ((Names{"honganji guns", "works", "sabotage"}), GunbiTurn_Watch().calls);
    }
}

// The player is handed the notice when the turn put the clan at war with him or, already at
// war, raised its grudge; the hand-over sets the bytes the armament screen reads; once the
// screen gives the turn back, the driver's next call for the clan only ends its turn.
TEST_F(GunbiAiTurn, ThePlayerIsHandedTheNoticeWhenTheTurnStruckHim)
{
    struct Case {
        const char* what;
        uint8_t kindBefore, grudgeBefore;
        uint8_t kindAfter, grudgeAfter;
        bool notice;
    };
    const Case cases[] = {
        {"at war, the grudge rises", KANKEI_KOUSEN, 10, KANKEI_KOUSEN, 11, true},
        {"at war, the grudge stays", KANKEI_KOUSEN, 10, KANKEI_KOUSEN, 10, false},
        {"sworn enemies, the grudge falls", KANKEI_SHUKUTEKI, 10, KANKEI_SHUKUTEKI, 5, false},
        {"at peace, now sworn enemies", KANKEI_NASHI, 0, KANKEI_SHUKUTEKI, 0, true},
        {"at peace, now at war", KANKEI_NASHI, 0, KANKEI_KOUSEN, 0, true},
        {"at peace, the grudge rises", KANKEI_NASHI, 0, KANKEI_NASHI, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunbiTurnWorld w;
        const uint8_t player = w.Neighbour(6, -1, "主");
        g_AppState.playerClan = player;
        g_AppState.subStep = 7;
        g_CommandMenu.commandOpen = 0;
        g_CommandMenu.commandId = 9;
        GaikouEntry& e = w.clan(w.me).gaikou[player];
        e.kind = c.kindBefore;
        e.onnen = c.grudgeBefore;
        GunbiTurn_Watch() = GunbiTurnWatch{};
        GunbiTurn_Watch().on = true;
        GunbiTurn_Watch().act = [&](const std::string& name, uint8_t) {
            if (name != "sabotage") return;
            w.clan(w.me).gaikou[player].kind = c.kindAfter;
            w.clan(w.me).gaikou[player].onnen = c.grudgeAfter;
        };
        EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
        if (!c.notice) {
            EXPECT_EQ(w.me, g_AppState.actingClan);
            EXPECT_EQ(0, g_AppState.cpuAction);
            continue;
        }
        EXPECT_EQ(w.me, g_AppState.otherClan);
        EXPECT_EQ(player, g_AppState.actingClan);
        EXPECT_EQ(0, g_AppState.playerAnswer);
        EXPECT_EQ(0, g_AppState.subStep);
        EXPECT_EQ(1, g_AppState.cpuAction);
        EXPECT_EQ(GSTEP_NOTICE, int(g_CommandWork.step));
        EXPECT_EQ(1, g_CommandMenu.commandOpen);
        EXPECT_EQ(0, g_CommandMenu.commandId);

        // The screen gives the turn back; the driver calls the clan's turn again.
        Gunbi_BouryakuNotice_End();
        ASSERT_EQ(w.me, g_AppState.actingClan);
        GunbiTurn_Watch().calls.clear();
        EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
        EXPECT_EQ(Names{}, GunbiTurn_Watch().calls) << "the turn given back only ends";
        EXPECT_EQ(w.me, g_AppState.actingClan);
        // A later turn of the clan runs in full again.
        EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
        EXPECT_FALSE(GunbiTurn_Watch().calls.empty());
    }
}

// A game without a player's clan: nothing is noted and no notice is handed over, whatever the
// bytes where a player's entry would lie.
TEST_F(GunbiAiTurn, WithoutAPlayersClanNoNoticeIsHandedOver)
{
    GunbiTurnWorld w;
    g_AppState.playerClan = CLAN_NONE;
    auto* record = reinterpret_cast<uint8_t*>(&w.clan(w.me));
    // Where an entry toward clan 255 would lie: a kind of 交戦 and a grudge.
    const size_t at = offsetof(Daimyouke, gaikou) + sizeof(GaikouEntry) * 255;
    ASSERT_LT(at + 5, sizeof(Daimyouke));
    const uint8_t kept[2] = {record[at], record[at + 4]};
    record[at] = KANKEI_NASHI;
    GunbiTurn_Watch().on = true;
    GunbiTurn_Watch().act = [&](const std::string& name, uint8_t) {
        if (name == "sabotage") record[at] = KANKEI_KOUSEN;
    };
    EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
    EXPECT_EQ(w.me, g_AppState.actingClan);
    EXPECT_EQ(0, g_AppState.cpuAction);
    EXPECT_NE(GSTEP_NOTICE, int(g_CommandWork.step));
    record[at] = kept[0];
    record[at + 4] = kept[1];
    Gunbi_Player_Handover();
    EXPECT_EQ(w.me, g_AppState.actingClan) << "no player to hand the turn to";
}

// The upkeep packs the used entries at the front in their order, drops the generals who have
// joined the clan, and leaves the rest empty with level 0.
TEST_F(GunbiAiTurn, TheInducementListIsPackedWithoutTheGeneralsWhoJoined)
{
    GunbiTurnWorld w;
    const uint8_t other = w.Neighbour(6, -1, "他");
    const int16_t a = w.AddGeneral(other, "甲", "一");
    const int16_t joined = w.AddGeneral(w.me, "乙", "二");
    const int16_t b = w.AddGeneral(other, "丙", "三");
    Daimyouke& d = w.clan(w.me);
    for (NaiouEntry& e : d.naiouYotei) e = NaiouEntry{-1, 0, 0};
    d.naiouYotei[1] = NaiouEntry{a, 70, 0};
    d.naiouYotei[2] = NaiouEntry{-1, 9, 0};
    d.naiouYotei[4] = NaiouEntry{joined, 80, 0};
    d.naiouYotei[7] = NaiouEntry{b, 90, 0};
    Daimyouke_NaiouList_Compact(w.me);
    EXPECT_EQ(a, d.naiouYotei[0].busho);
    EXPECT_EQ(70, d.naiouYotei[0].countdown);
    EXPECT_EQ(b, d.naiouYotei[1].busho);
    EXPECT_EQ(90, d.naiouYotei[1].countdown);
    for (int i = 2; i < 30; ++i) {
        EXPECT_EQ(-1, d.naiouYotei[i].busho) << i;
        EXPECT_EQ(0, d.naiouYotei[i].countdown) << i;
    }
    EXPECT_EQ(0, Daimyouke_NaiouEntry_Keep(w.me, joined));
    EXPECT_EQ(1, Daimyouke_NaiouEntry_Keep(w.me, a));
}

// The finders test the retainer-raised 知謀 against the threshold but rank by the effective
// 知謀 (raised to ten times the level); they search the province and its neighbours, at the
// castles where a general marches to, lives or stays, and pass over the generals the armament
// roles leave out.
TEST_F(GunbiAiTurn, TheFindersTestTheRaisedWitButRankByTheEffectiveWit)
{
    GunbiTurnWorld w;
    w.kuni(1).rinkoku[0] = 2;
    w.kuni(1).rinkoku[1] = KUNI_NONE;
    const int16_t far = w.AddCastle(9, "遠");
    w.Own(far, w.me);
    // Raw 85 at level 10: effective 100, but 85 against the threshold.
    const int16_t low = w.General(w.honjou, 50, 85);
    w.general(low).level = 10;
    // Raw 95 at level 3: passes 90, effective 95.
    const int16_t plain = w.General(w.second, 50, 95);
    // Raw 91 at level 12: passes, effective 120.
    const int16_t seasoned = w.General(w.second, 50, 91);
    w.general(seasoned).level = 12;
    w.general(seasoned).homeCastle = -1;
    w.general(seasoned).marchTarget = w.second;
    // Raw 200 in a province outside the search.
    const int16_t distant = w.General(far, 50, 200);
    EXPECT_EQ(seasoned, Bouryaku_NaiouExecutor_Find(w.me, 1));
    EXPECT_EQ(-1, Bouryaku_JoushuExecutor_Find(w.me, 1)) << "nobody has 120 raised";
    EXPECT_EQ(-1, Bouryaku_SamuraiExecutor_Find(w.me, 1)) << "nobody near has 110 raised";
    EXPECT_EQ(distant, Bouryaku_SamuraiExecutor_Find(w.me, 9));

    // Each exclusion takes the chosen general out; the next best is then found.
    struct Case {
        const char* what;
        void (*apply)(Busho&);
    };
    const Case cases[] = {
        {"kept out of the armament roles", [](Busho& b) { b.noArmRole = 1; }},
        {"attached to a patron", [](Busho& b) { b.yorioya = 0; }},
        {"marked (+130)", [](Busho& b) { b.armMark = 1; }},
        {"acted", [](Busho& b) { b.acted = 1; }},
        {"out of action", [](Busho& b) { b.ryouyou = 2; }},
        {"dead", [](Busho& b) { b.dead = 1; }},
        {"of another clan", [](Busho& b) { b.clan = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Busho kept = w.general(seasoned);
        c.apply(w.general(seasoned));
        EXPECT_EQ(plain, Bouryaku_NaiouExecutor_Find(w.me, 1));
        w.general(seasoned) = kept;
    }
    // A governor (post 家老) does not carry out stratagems.
    w.kuni(2).taishu = seasoned;
    EXPECT_EQ(plain, Bouryaku_NaiouExecutor_Find(w.me, 1));
    w.kuni(2).taishu = -1;
    // Thresholds of the family.
    EXPECT_EQ(seasoned, Bouryaku_FuonkaExecutor_Find(w.me, 1));
    EXPECT_EQ(seasoned, Bouryaku_SiroExecutor_Find(w.me, 1, 91));
    EXPECT_EQ(plain, Bouryaku_SiroExecutor_Find(w.me, 1, 92));
}

// The 政治 finder searches the province alone and ranks by effective 政治, the lower number
// among equals; post and 知謀 do not matter.
TEST_F(GunbiAiTurn, TheSeijiFinderSearchesTheProvinceAlone)
{
    GunbiTurnWorld w;
    w.kuni(1).rinkoku[0] = 2;
    const int16_t a = w.General(w.honjou, 90);
    const int16_t b = w.General(w.honjou, 90);
    const int16_t c = w.General(w.second, 120);
    w.kuni(1).taishu = a;  // a governor may build
    EXPECT_EQ(a, Busho_SeijiExecutor_Find(w.me, 1));
    EXPECT_EQ(c, Busho_SeijiExecutor_Find(w.me, 2));
    w.general(a).acted = 1;
    EXPECT_EQ(b, Busho_SeijiExecutor_Find(w.me, 1));
    EXPECT_EQ(-1, Busho_SeijiExecutor_Find(w.me, 9));
    harness::ExpectReport bad("Busho_SeijiExecutor_Find: clan or province out of range");
    EXPECT_EQ(-1, Busho_SeijiExecutor_Find(CLAN_NONE, 1));
    EXPECT_EQ(-1, Busho_SeijiExecutor_Find(w.me, 65));
    EXPECT_EQ(bad.seen(), 2);
}

// The generals whose march target, home or station castle is the castle, by a look at every
// general.
std::vector<int16_t> BushoAt_Plain(int16_t c)
{
    std::vector<int16_t> out;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& g = g_Busho[b];
        if (g.marchTarget == c || g.homeCastle == c || g.stationCastle == c) out.push_back(b);
    }
    return out;
}

std::vector<int16_t> BushoAt_Read(int16_t c)
{
    const std::span<const int16_t> s = GunbiAi_BushoAt_Get(c);
    return std::vector<int16_t>(s.begin(), s.end());
}

// The generals by castle are those a plain look at every general finds, in ascending number and
// each once per castle: his march target, home and station castle, whichever are set, alike or
// out of range; outside a scope (built for each query), inside one, and after each change once
// the index is invalidated.
TEST_F(GunbiAiTurn, TheGeneralsByCastleAreWhatAPlainLookFinds)
{
    GunbiTurnWorld w;
    const int16_t third = w.AddCastle(3, "三");
    const int16_t all = w.General(w.honjou);
    w.general(all).stationCastle = w.second;
    w.general(all).marching = 1;
    w.general(all).marchTarget = third;
    const int16_t twice = w.General(w.second);
    w.general(twice).stationCastle = w.second;
    const int16_t marchHome = w.General(third);
    w.general(marchHome).marchTarget = third;
    const int16_t odd = w.General(SIRO_COUNT);
    w.general(odd).stationCastle = -7;
    w.general(odd).marchTarget = w.honjou;
    const int16_t homeless = w.General(-1);
    w.general(homeless).stationCastle = third;
    const auto plain = BushoAt_Plain;
    const auto indexed = BushoAt_Read;
    const auto check = [&](const char* when) {
        for (const bool scoped : {false, true}) {
            std::optional<GunbiAi_BushoIndex_Scope> scope;
            if (scoped) scope.emplace();
            for (const int16_t c : {w.honjou, w.second, third}) {
                EXPECT_EQ(plain(c), indexed(c)) << when << ": castle " << c << " scoped " << scoped;
            }
        }
    };
    check("as made");
    const std::function<void()> changes[] = {
        [&] { w.general(twice).stationCastle = third; },
        [&] { w.general(all).marchTarget = -1; },
        [&] { w.general(homeless).homeCastle = w.honjou; },
        [&] { w.general(odd).homeCastle = w.second; },
        [&] { w.general(marchHome).homeCastle = -1; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        GunbiAi_BushoIndex_Invalidate();
        check(("change " + std::to_string(i)).c_str());
    }
}

// The index kept from one build to the next shows what each command AI of a turn left behind
// for the next, and outside a turn every change made between queries and between scopes.
TEST_F(GunbiAiTurn, TheKeptGeneralsByCastleFollowEveryChangeBetweenBuilds)
{
    GunbiTurnWorld w;
    const int16_t third = w.AddCastle(3, "三");
    const int16_t a = w.General(w.honjou);
    const int16_t b = w.General(w.second);
    const int16_t c = w.General(third);
    const std::function<void()> changes[] = {
        [&] { w.general(a).homeCastle = w.second; },
        [&] { w.general(b).stationCastle = third; },
        [&] { w.general(c).marchTarget = w.honjou; },
        [&] { w.general(b).stationCastle = -1; },
        [&] { w.general(a).marchTarget = SIRO_COUNT; },
        [&] { w.general(c).homeCastle = -1; },
        [&] {
            w.general(a).homeCastle = third;
            w.general(c).marchTarget = third;
        },
    };
    size_t next = 0;
    const auto check = [&](const std::string& when) {
        for (const int16_t castle : {w.honjou, w.second, third}) {
            EXPECT_EQ(BushoAt_Plain(castle), BushoAt_Read(castle)) << when << ": castle " << castle;
        }
    };
    GunbiTurn_Watch().on = true;
    GunbiTurn_Watch().act = [&](const std::string& name, uint8_t) {
        check("at " + name + " after change " + std::to_string(next));
        if (next < std::size(changes)) changes[next++]();
    };
    EXPECT_EQ(1, Gunbi_Ai_Run(w.me));
    EXPECT_EQ(std::size(changes), next) << "the turn ran a command AI for each change";
    GunbiTurn_Watch() = GunbiTurnWatch{};
    check("after the turn");
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        check("no scope, change " + std::to_string(i));
        GunbiAi_BushoIndex_Scope scope;
        check("a scope, change " + std::to_string(i));
    }
}

TEST_F(GunbiAiTurn, TheWitTestReadsTheUsableGenerals)
{
    GunbiTurnWorld w;
    const int16_t g = w.General(w.honjou, 50, 100);
    w.Lists();
    EXPECT_EQ(1, ClanLists_ChiboBusho_Test(100));
    EXPECT_EQ(0, ClanLists_ChiboBusho_Test(101));
    w.general(g).level = 11;
    EXPECT_EQ(1, ClanLists_ChiboBusho_Test(110)) << "effective 知謀";
}

}  // namespace
