// The writes of the treaty effects on a small world: the general peace over two alliance
// blocs, the vassalage demand's two outcomes, the change of alliance leader, and the group
// effects that move a gentry or outside-vassal group with its castles and members, the
// Honganji treaties, the court's cease-fire recommendation, the backing of the shogunate
// and the castles a province transfer hands out.
#include <string>
#include <utility>
#include <vector>

#include "diag/world_checks.h"
#include "gaikou_fixture.h"
#include "harness/world_findings.h"
#include "tables/busho_status.h"

namespace {

struct Effects : GaikouWorld {
    uint8_t d = 0;
    int16_t castleD = -1;

    void SetUp() override
    {
        GaikouWorld::SetUp();
        castleD = w.AddCastle(3, "丁城");
        d = w.AddClan("丁", castleD);
        w.castle(castleD).kokudaka = 10000;
        for (uint8_t x : {a, b, c}) {
            E(x, d) = GaikouEntry{};
            E(d, x) = GaikouEntry{};
        }
        E(d, d).kind = 255;
        w.clan(d).level = 4;
        // A computer clan acts, so the effects take the answer set in the work area.
        g_AppState.playerClan = CLAN_NONE;
    }
};

TEST_F(Effects, GeneralPeaceEndsEveryWarBetweenTheTwoBlocs)
{
    // a (with its ally d) at war with b (with its ally c).
    w.Relation(a, b, 1);
    w.Relation(a, c, 1);
    w.Relation(d, b, 1);
    w.Relation(d, c, 1);
    w.Relation(a, d, 3);
    w.Relation(b, c, 3);
    Act(a, b);
    g_CommandWork.resultWord = 1;
    Gaikou_Souwaboku_Apply();
    for (uint8_t x : {a, d}) {
        for (uint8_t y : {b, c}) {
            SCOPED_TRACE(testing::Message() << int(x) << "-" << int(y));
            EXPECT_EQ(0, int(E(x, y).kind));
            EXPECT_EQ(0, int(E(y, x).kind));
            EXPECT_GE(int(E(x, y).turns), 5);
            EXPECT_LE(int(E(x, y).turns), 9);
            EXPECT_EQ(E(x, y).turns, E(y, x).turns);
        }
    }
    // The alliances inside each bloc stand.
    EXPECT_EQ(3, int(E(a, d).kind));
    EXPECT_EQ(3, int(E(b, c).kind));
    EXPECT_EQ(0, int(E(a, d).turns));
}

TEST_F(Effects, RefusedGeneralPeaceCoolsTheTargetsTiesWithBothCamps)
{
    // a (ally d) at war with b (ally c): b's relations with d, with c and with a cool.
    w.Relation(a, b, 1);
    w.Relation(a, d, 3);
    w.Relation(b, c, 3);
    Both(b, d, 100, 0);
    Both(b, c, 200, 245);
    Both(a, b, 100, 0);
    Both(a, c, 50, 0);
    Act(a, b);
    g_CommandWork.resultWord = 0;
    Gaikou_Souwaboku_Apply();
    EXPECT_EQ(1, int(E(a, b).kind));
    EXPECT_EQ(0, int(E(a, b).turns));
    struct Pair {
        uint8_t x;
        int lo, hi, onnen;
    };
    // 80..99 % of the value in both entries, grudges +10 held at 250.
    for (const Pair& k : {Pair{d, 80, 99, 10}, Pair{c, 160, 198, 250}, Pair{a, 80, 99, 10}}) {
        SCOPED_TRACE(int(k.x));
        EXPECT_GE(int(E(b, k.x).kankei), k.lo);
        EXPECT_LE(int(E(b, k.x).kankei), k.hi);
        EXPECT_EQ(E(b, k.x).kankei, E(k.x, b).kankei);
        EXPECT_EQ(k.onnen, int(E(b, k.x).onnen));
        EXPECT_EQ(k.onnen, int(E(k.x, b).onnen));
    }
    // a's own tie with b's ally is not the target's to lose.
    EXPECT_EQ(50, int(E(a, c).kankei));
    EXPECT_EQ(0, int(E(a, c).onnen));
}

TEST_F(Effects, VassalageDemandBindsOrLosesTheSubordinate)
{
    struct Case {
        int16_t result;
        uint8_t ab, ba;
        int kankeiMin, kankeiMax, shinkou;
    };
    const Case cases[] = {
        {1, 6, 4, 101, 120, 15},  // 臣従 and 盟主, relation +T (1..20), envoys +5
        {0, 0, 0, 80, 80, 0},     // the subordinate breaks away: -20 and -10
        {2, 5, 4, 100, 100, 10},  // an answer other than 0/1 changes nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        w.Relation(a, b, 5);
        Both(a, b, 100, 0);
        E(a, b).shinkou = E(b, a).shinkou = 10;
        Act(a, b);
        g_CommandWork.resultWord = k.result;
        Gaikou_ShinjuuYoukyuu_Apply();
        ExpectPair(a, b, k.ab, k.ba, k.kankeiMin, k.kankeiMax, k.shinkou);
    }
}

TEST_F(Effects, ChangeOfLeaderTakesTheSubordinateFromItsLeader)
{
    // b is c's subordinate; a is liked by b and not by c, so the ratio term
    // 10000 × 100 × 300 / (10000 × 1) far outruns the roll.
    w.Relation(c, b, 5);
    Both(a, b, 100, 0);
    Both(a, c, 30, 29);
    Both(c, b, 100, 0);
    w.clan(a).repBonus = 5;
    w.clan(c).repBonus = 5;
    Act(a, b);
    EXPECT_EQ(30000u, Gaikou_MeishuHenkou_Ratio(a, b, c));
    Gaikou_MeishuHenkou_Apply();
    ASSERT_EQ(1, int(g_CommandWork.resultWord));
    EXPECT_EQ(c, g_CommandWork.choiceByte);
    EXPECT_EQ(6, int(w.clan(a).repBonus));
    EXPECT_EQ(4, int(w.clan(c).repBonus));
    EXPECT_EQ(5, int(E(a, b).kind));
    EXPECT_EQ(4, int(E(b, a).kind));
    for (auto [x, y] : {std::pair{a, c}, std::pair{c, a}, std::pair{c, b}, std::pair{b, c}}) {
        EXPECT_EQ(0, int(E(x, y).kind));
    }
    // G = (2 × 50 + 50 + 0..100) / 10.
    EXPECT_GE(int(E(a, b).kankei), 115);
    EXPECT_LE(int(E(a, b).kankei), 125);
    EXPECT_EQ(E(a, b).kankei, E(b, a).kankei);
    EXPECT_EQ(10, int(E(a, c).kankei));
    EXPECT_EQ(10, int(E(c, a).kankei));
    EXPECT_EQ(49, int(E(a, c).onnen));
    EXPECT_EQ(49, int(E(c, a).onnen));
    EXPECT_EQ(90, int(E(c, b).kankei));
    EXPECT_EQ(90, int(E(b, c).kankei));
    EXPECT_EQ(10, int(E(c, b).onnen));
    EXPECT_EQ(10, int(E(b, c).onnen));

    // A target without a leader at all is refused and nothing moves.
    E(a, b).kind = E(b, a).kind = 0;
    const uint8_t before = E(a, b).kankei;
    Gaikou_MeishuHenkou_Apply();
    EXPECT_EQ(0, int(g_CommandWork.resultWord));
    EXPECT_EQ(before, E(a, b).kankei);
    EXPECT_EQ(6, int(w.clan(a).repBonus));
}

// A group holding one castle of its own, its head and one more member, with slots for a and c.
struct GroupEffects : Effects {
    int16_t g = -1, fort = -1, head = -1, member = -1;

    void SetUp() override
    {
        Effects::SetUp();
        fort = w.AddCastle(3, "砦");
        head = w.AddGeneral(255, "豪族", "頭");
        member = w.AddGeneral(255, "豪族", "次");
        g = w.AddGroup(GROUPKIND_GOUZOKU, "豪", head);
        w.general(member).group = g;
        w.Own(fort, CLAN_NONE, head, g);
        Independent();
    }

    // An independent gentry group again, its castle and members with it.
    void Independent()
    {
        Serve(CLAN_NONE);
        g_BushoGroup[g].kind = GROUPKIND_GOUZOKU;
        w.castle(fort).lordClass = 0;
        g_BushoGroup[g].kankei[0] = GroupClanSlot{a, GROUPSTATE_NONE, 100, 7};
        g_BushoGroup[g].kankei[1] = GroupClanSlot{c, GROUPSTATE_NONE, 100, 9};
        g_CommandWork.siroListB[0] = g;
        g_CommandWork.siroListB[1] = -1;
        g_CommandWork.siroRowB = 0;
        Act(a, b);
    }

    void Serve(uint8_t clan)
    {
        g_BushoGroup[g].kind = GROUPKIND_TOZAMA;
        g_BushoGroup[g].masterClan = static_cast<int8_t>(clan);
        w.castle(fort).ownerClan = static_cast<int8_t>(clan);
        w.castle(fort).lordClass = 4;
        for (int16_t x : {head, member}) w.general(x).clan = static_cast<int8_t>(clan);
    }

    void ExpectHeldBy(uint8_t clan, int lordClass)
    {
        EXPECT_EQ(int(clan), int(uint8_t(w.castle(fort).ownerClan)));
        EXPECT_EQ(lordClass, int(w.castle(fort).lordClass));
        for (int16_t x : {head, member}) EXPECT_EQ(int(clan), int(uint8_t(w.general(x).clan)));
    }
};

TEST_F(GroupEffects, GentryBecomesTheActorsOutsideVassal)
{
    struct Case {
        int16_t result;
        int kind, master, state, lo, hi;
    };
    const Case cases[] = {
        {1, GROUPKIND_TOZAMA, a, GROUPSTATE_VASSAL, 101, 120},  // value + envoy gain 1..20
        {0, GROUPKIND_GOUZOKU, -1, GROUPSTATE_NONE, 95, 95},     // value - 5
        {2, GROUPKIND_GOUZOKU, -1, GROUPSTATE_NONE, 100, 100},   // no effect
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        Independent();
        g_CommandWork.resultWord = k.result;
        Gouzoku_Tozamaka_Apply();
        const BushoGroup& grp = g_BushoGroup[g];
        EXPECT_EQ(k.kind, int(grp.kind));
        EXPECT_EQ(k.master, int(grp.masterClan));
        EXPECT_EQ(k.state, int(grp.kankei[0].state));
        EXPECT_GE(int(grp.kankei[0].kankei), k.lo);
        EXPECT_LE(int(grp.kankei[0].kankei), k.hi);
        if (k.result == 1) {
            ExpectHeldBy(a, 4);
        } else {
            ExpectHeldBy(CLAN_NONE, 0);
        }
    }
}

TEST_F(GroupEffects, OutsideVassalChangesSidesWithItsCastlesAndMembers)
{
    Serve(c);
    g_BushoGroup[g].kankei[0] = GroupClanSlot{a, GROUPSTATE_NONE, 50, 7};
    g_BushoGroup[g].kankei[1] = GroupClanSlot{c, GROUPSTATE_VASSAL, 100, 9};
    g_CommandWork.resultWord = 0;
    Gouzoku_JineiIdou_Apply();
    ExpectHeldBy(c, 4);
    EXPECT_EQ(100, int(g_BushoGroup[g].kankei[1].kankei));

    g_CommandWork.resultWord = 1;
    Gouzoku_JineiIdou_Apply();
    const BushoGroup& grp = g_BushoGroup[g];
    EXPECT_EQ(c, g_CommandWork.clanChoice);  // the old master, charged after the effect
    EXPECT_EQ(int(a), int(grp.masterClan));
    EXPECT_EQ(GROUPKIND_TOZAMA, int(grp.kind));
    EXPECT_EQ(GROUPSTATE_VASSAL, int(grp.kankei[0].state));
    EXPECT_EQ(GROUPSTATE_NONE, int(grp.kankei[1].state));
    const int gain = grp.kankei[0].kankei - 50;
    EXPECT_GE(gain, 1);
    EXPECT_LE(gain, 20);
    EXPECT_EQ(100 - gain, int(grp.kankei[1].kankei));
    ExpectHeldBy(a, 4);  // the lord class stays
}

// A member marching to a castle of the master his group leaves stops; one marching to a castle
// of the clan it goes over to marches on; a refused change of sides stops nobody.
TEST_F(GroupEffects, MembersChangingSidesEndTheirMarchesToTheOldMastersCastles)
{
    for (int16_t result : {0, 1}) {
        SCOPED_TRACE(result);
        Serve(c);
        g_BushoGroup[g].kankei[0] = GroupClanSlot{a, GROUPSTATE_NONE, 50, 7};
        g_BushoGroup[g].kankei[1] = GroupClanSlot{c, GROUPSTATE_VASSAL, 100, 9};
        const std::pair<int16_t, int16_t> marches[] = {{head, castleC}, {member, castleA}};
        for (auto [x, to] : marches) {
            w.general(x).marching = 1;
            w.general(x).marchTarget = to;
        }
        g_CommandWork.resultWord = result;
        Gouzoku_JineiIdou_Apply();
        const bool stops = result == 1;
        EXPECT_EQ(stops ? 0 : 1, int(w.general(head).marching));
        EXPECT_EQ(stops ? -1 : castleC, w.general(head).marchTarget);
        EXPECT_EQ(1, int(w.general(member).marching));
        EXPECT_EQ(castleA, w.general(member).marchTarget);
    }
}

// A man of an outside house who governs a province for its master leaves the master with the
// house, when it changes sides to a or when a expels it, and gives up the province: a province's
// governor serves the clan that rules it.
TEST_F(GroupEffects, AnOutsideHouseLeavingItsMasterTakesNoProvinceWithIt)
{
    const struct {
        const char* what;
        uint8_t master;  // the clan the house serves, who rules the province
        uint8_t province;
        void (*apply)();
        uint8_t wantClan;
    } cases[] = {
        {"changes sides from c to a", c, 2, Gouzoku_JineiIdou_Apply, a},
        {"expelled by a", a, 0, Tozama_Tsuihou_Apply, CLAN_NONE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Independent();
        Serve(k.master);
        auto state = [&](uint8_t clan) { return uint8_t(clan == k.master ? GROUPSTATE_VASSAL : GROUPSTATE_NONE); };
        g_BushoGroup[g].kankei[0] = GroupClanSlot{a, state(a), 50, 0};
        g_BushoGroup[g].kankei[1] = GroupClanSlot{c, state(c), 100, 0};
        w.general(member).post = POST_KAROU;
        w.kuni(k.province).shihai = static_cast<int8_t>(k.master);
        w.kuni(k.province).taishu = member;
        g_CommandWork.resultWord = 1;
        k.apply();
        EXPECT_EQ(int(uint8_t(w.general(member).clan)), int(k.wantClan));
        EXPECT_EQ(w.kuni(k.province).taishu, -1);
        w.kuni(k.province).taishu = -1;
    }
}

TEST_F(GroupEffects, HereditaryVassalKeepsOnlyItsMastersSlot)
{
    Serve(a);
    g_BushoGroup[g].kankei[2] = GroupClanSlot{d, GROUPSTATE_WAR, 40, 3};
    g_CommandWork.resultWord = 0;
    Tozama_Fudaika_Apply();
    const BushoGroup& grp = g_BushoGroup[g];
    EXPECT_EQ(1, int(g_CommandWork.resultWord));
    EXPECT_EQ(GROUPKIND_FUDAI, int(grp.kind));
    EXPECT_EQ(int(a), int(grp.masterClan));
    EXPECT_EQ(100, int(grp.chusei));
    EXPECT_EQ(100, int(grp.chuseiTarget));
    EXPECT_EQ(a, grp.kankei[0].clan);
    EXPECT_EQ(255, int(grp.kankei[1].clan));
    EXPECT_EQ(255, int(grp.kankei[2].clan));
    // Only the clan byte of the other slots is cleared.
    EXPECT_EQ(9, int(grp.kankei[1].onnen));
    EXPECT_EQ(40, int(grp.kankei[2].kankei));
    ExpectHeldBy(a, 3);
}

TEST_F(Effects, HonganjiPeaceAndAlliance)
{
    enum Verb { WAGI, DOUMEI };
    struct Case {
        Verb verb;
        int16_t result;
        int kind, lo, hi, truceLo, truceHi, repA, repH;
    };
    const Case cases[] = {
        {WAGI, 1, 0, 101, 120, 5, 9, 6, 4},    // peace, gain 1..20, truce 5 + 0..4
        {WAGI, 0, 1, 101, 110, 0, 0, 5, 5},    // refused: still gain 1..10
        {WAGI, 2, 1, 100, 100, 0, 0, 5, 5},    // no effect
        {DOUMEI, 1, 3, 101, 120, 0, 0, 6, 4},  // alliance, gain 1..20
        {DOUMEI, 0, 1, 100, 100, 0, 0, 5, 5},  // refused: nothing
    };
    const uint8_t h = CLAN_HONGANJI;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.verb << "/" << k.result);
        E(a, h) = E(h, a) = GaikouEntry{};
        w.Relation(a, h, 1);
        Both(a, h, 100, 0);
        w.clan(a).repBonus = 5;
        w.clan(h).repBonus = 5;
        Act(a, h);
        g_CommandWork.resultWord = k.result;
        if (k.verb == WAGI) {
            Honganji_Wagi_Apply();
        } else {
            Honganji_GunjiDoumei_Apply();
        }
        EXPECT_EQ(k.kind, int(E(a, h).kind));
        EXPECT_EQ(k.kind, int(E(h, a).kind));
        EXPECT_GE(int(E(a, h).kankei), k.lo);
        EXPECT_LE(int(E(a, h).kankei), k.hi);
        EXPECT_EQ(E(a, h).kankei, E(h, a).kankei);
        EXPECT_GE(int(E(a, h).turns), k.truceLo);
        EXPECT_LE(int(E(a, h).turns), k.truceHi);
        EXPECT_EQ(E(a, h).turns, E(h, a).turns);
        EXPECT_EQ(k.repA, int(w.clan(a).repBonus));
        EXPECT_EQ(k.repH, int(w.clan(h).repBonus));
    }
}

TEST_F(Effects, CeaseFireSpendsCourtFavour)
{
    // X = 1000 - 50 - 50 - 0: a success spends X / 10, anything else X / 20; never below 0.
    struct Case {
        int16_t result, favour;
        int kind, after, truceLo, truceHi;
    };
    const Case cases[] = {
        {1, 500, 0, 410, 20, 24},
        {0, 500, 1, 455, 0, 0},
        {2, 500, 1, 455, 0, 0},
        {1, 30, 0, 0, 20, 24},
    };
    w.clan(a).repBase = w.clan(a).repBonus = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.result << "/" << k.favour);
        E(a, b) = E(b, a) = GaikouEntry{};
        w.Relation(a, b, 1);
        w.clan(a).chouteiFavor = k.favour;
        Act(a, b);
        g_CommandWork.resultWord = k.result;
        Choutei_Teisen_Apply();
        EXPECT_EQ(k.kind, int(E(a, b).kind));
        EXPECT_EQ(k.kind, int(E(b, a).kind));
        EXPECT_GE(int(E(a, b).turns), k.truceLo);
        EXPECT_LE(int(E(a, b).turns), k.truceHi);
        EXPECT_EQ(E(a, b).turns, E(b, a).turns);
        EXPECT_EQ(k.after, int(w.clan(a).chouteiFavor));
    }
}

TEST_F(Effects, BackingTheShogunateDisplacesTheFormerPatron)
{
    // c is the shogunate's patron; a follows d (a's entry toward d holds 主筋); b stands by.
    const uint8_t s = CLAN_SHOGUNATE;
    for (uint8_t x : {a, b, c, d}) {
        E(x, s) = E(s, x) = GaikouEntry{};
        Both(x, s, 100, 0);
    }
    w.Relation(c, s, 7);
    w.Relation(a, d, 7);
    Both(a, b, 100, 0);
    Both(a, c, 100, 0);
    Both(a, d, 100, 0);
    w.clan(a).repBonus = 5;
    w.clan(c).repBonus = 5;
    w.sys().bakufuTurns = 40;
    const int16_t head = w.AddGeneral(255, "豪族", "頭");
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "豪", head);
    g_BushoGroup[g].kankei[0] = GroupClanSlot{a, GROUPSTATE_NONE, 100, 0};
    g_BushoGroup[g].kankei[1] = GroupClanSlot{c, GROUPSTATE_NONE, 100, 0};
    Act(a, s);
    g_CommandWork.resultWord = 1;
    Bakufu_Suitai_Apply();

    EXPECT_EQ(10, int(w.clan(a).repBonus));
    EXPECT_EQ(0, int(w.clan(c).repBonus));
    EXPECT_EQ(7, int(E(a, s).kind));
    EXPECT_EQ(4, int(E(s, a).kind));
    EXPECT_EQ(110, int(E(a, s).kankei));
    // The clan a followed now leads it; grudges +20, relation -10.
    EXPECT_EQ(5, int(E(a, d).kind));
    EXPECT_EQ(4, int(E(d, a).kind));
    EXPECT_EQ(20, int(E(d, a).onnen));
    EXPECT_EQ(90, int(E(d, a).kankei));
    // The former patron loses the shogunate and turns on a.
    EXPECT_EQ(0, int(E(c, s).kind));
    EXPECT_EQ(0, int(E(s, c).kind));
    EXPECT_EQ(30, int(E(s, c).onnen));
    EXPECT_EQ(90, int(E(c, s).kankei));
    EXPECT_EQ(100, int(E(c, a).onnen));
    EXPECT_EQ(70, int(E(a, c).kankei));
    // Everyone else warms to a; the gentry too, and cool to the former patron.
    EXPECT_EQ(120, int(E(a, b).kankei));
    EXPECT_EQ(120, int(E(b, a).kankei));
    EXPECT_EQ(120, int(g_BushoGroup[g].kankei[0].kankei));
    EXPECT_EQ(80, int(g_BushoGroup[g].kankei[1].kankei));
    EXPECT_EQ(0, int(w.sys().bakufuTurns));
}

TEST_F(Effects, TransferGivesTheRichestCastlesToTheRichestLords)
{
    // The vassal b holds its main castle and two lord castles; a gives it four castles of
    // its own in another province, one of them the new main castle.
    const int16_t old1 = w.AddCastle(4, "旧一");
    const int16_t old2 = w.AddCastle(4, "旧二");
    const int16_t n1 = w.AddCastle(5, "新一");
    const int16_t n2 = w.AddCastle(5, "新二");
    const int16_t main = w.AddCastle(5, "新本");
    const int16_t n4 = w.AddCastle(5, "新四");
    const int16_t karou = w.AddGeneral(b, "家老", "一");
    const int16_t shukushou = w.AddGeneral(b, "宿将", "二");
    w.general(karou).post = 2;
    w.general(shukushou).post = 3;
    w.Own(old1, b, karou);
    w.Own(old2, b, shukushou);
    w.castle(old1).lordClass = 2;
    w.castle(old2).lordClass = 3;
    w.castle(old1).kokudaka = 20000;
    w.castle(old2).kokudaka = 30000;
    const int16_t headA = w.clan(a).toushu;
    const int16_t headB = w.clan(b).toushu;
    const std::pair<int16_t, uint32_t> given[] = {{n1, 5000}, {main, 1000}, {n2, 8000}, {n4, 2000}};
    for (auto [castle, koku] : given) {
        w.Own(castle, a, headA);
        w.castle(castle).lordClass = 0;
        w.castle(castle).kokudaka = koku;
        w.castle(castle).chian = 50;
    }
    for (int i = 0; i < 4; ++i) g_CommandWork.siroListB[i] = given[i].first;
    g_CommandWork.siroListB[4] = -1;
    g_CommandWork.siroCountB = 4;
    g_CommandWork.targetChoice = main;
    Act(a, b);

    Gaikou_Kunigae_Apply();

    EXPECT_EQ(3, int(g_CommandWork.siroCountB));
    EXPECT_EQ(n2, int16_t(g_CommandWork.siroListB[0]));
    EXPECT_EQ(n1, int16_t(g_CommandWork.siroListB[1]));
    EXPECT_EQ(n4, int16_t(g_CommandWork.siroListB[2]));
    struct Held {
        int16_t castle;
        uint8_t clan;
        int16_t lord;
        int lordClass;
    };
    const Held held[] = {
        {n2, b, shukushou, 3},  // the richest castle to the lord of the richest old one
        {n1, b, karou, 3},      // a 家老 is raised to 宿将
        {n4, b, headB, int(w.general(headB).post)},
        {main, b, headB, 0},
        {castleB, a, headA, 0},
        {old1, a, headA, 0},
        {old2, a, headA, 0},
    };
    for (const Held& k : held) {
        SCOPED_TRACE(k.castle);
        EXPECT_EQ(int(k.clan), int(uint8_t(w.castle(k.castle).ownerClan)));
        EXPECT_EQ(k.lord, int16_t(w.castle(k.castle).lord));
        EXPECT_EQ(k.lordClass, int(w.castle(k.castle).lordClass));
    }
    EXPECT_EQ(3, int(w.general(karou).post));
    EXPECT_EQ(30, int(w.castle(n1).chian));
    EXPECT_EQ(main, int16_t(w.clan(b).honjou));
    EXPECT_EQ(n2, int16_t(w.general(shukushou).homeCastle));
    EXPECT_EQ(n1, int16_t(w.general(karou).homeCastle));
}

// A transfer gives the vassal b castle 新一 of the overlord a's head, where a's officer and a
// religious leader of a are stationed; b's lord who takes it heads a 譜代 house of b, which holds
// it now. The two serve a: they go home to a's main castle. Left there, they stood in a castle
// of another clan's house.
TEST_F(Effects, TransferSendsTheOverlordsMenAtACastleGivenToAHouseHome)
{
    const int16_t old1 = w.AddCastle(4, "旧一");
    const int16_t n1 = w.AddCastle(5, "新一");
    const int16_t main = w.AddCastle(5, "新本");
    const int16_t houseHead = w.AddGeneral(b, "乙", "譜");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "乙譜代", houseHead, b);
    w.Own(old1, b, houseHead, house);
    w.castle(old1).lordClass = LORDCLASS_SHUKUSHOU;
    w.group(house).homeCastle = old1;
    const int16_t headA = w.clan(a).toushu;
    w.general(headA).homeCastle = castleA;
    for (int16_t s : {n1, main}) {
        w.Own(s, a, headA);
        w.castle(s).lordClass = LORDCLASS_TOUSHU;
    }
    const int16_t officer = w.AddGeneral(a, "甲", "侍");
    const int16_t leader = w.AddGeneral(a, "甲", "僧");
    w.general(leader).special = 4;
    for (int16_t m : {officer, leader}) {
        w.general(m).homeCastle = -1;
        w.general(m).stationCastle = n1;
    }
    g_CommandWork.siroListB[0] = n1;
    g_CommandWork.siroListB[1] = main;
    g_CommandWork.siroListB[2] = -1;
    g_CommandWork.siroCountB = 2;
    g_CommandWork.targetChoice = main;
    Act(a, b);

    Gaikou_Kunigae_Apply();

    ASSERT_EQ(w.castle(n1).lord, houseHead);
    ASSERT_EQ(w.castle(n1).ownerGroup, house);
    EXPECT_EQ(w.group(house).homeCastle, n1);
    for (int16_t m : {officer, leader}) {
        EXPECT_EQ(w.general(m).stationCastle, castleA) << m;
        EXPECT_EQ(w.general(m).clan, int8_t(a)) << m;
    }
    EXPECT_EQ(Busho_FudaiStation_Repair(), 0);
}

// The vassal b's outside house, seated at its castle 外様城 under its head, has an officer serving at
// b's main castle 乙城. A transfer gives b the new main castle 新本 and the old one to the overlord
// a, whom the outside house now serves with its castles and men: the officer goes home to his
// house's seat. Kept at 乙城, a castle of the clan his house joins, he served at a castle a's head
// lords directly and is not its main castle, where no man serves, and the station check moved him.
TEST_F(Effects, TransferSendsAnOutsideHousesOfficerAtTheOldMainCastleToTheHousesSeat)
{
    const int16_t outside = w.AddCastle(4, "外様城");
    const int16_t main = w.AddCastle(5, "新本");
    const int16_t headA = w.clan(a).toushu;
    w.Own(main, a, headA);
    w.castle(main).lordClass = LORDCLASS_TOUSHU;
    w.general(headA).homeCastle = castleA;
    const int16_t tozama = w.AddGeneral(b, "外様", "一");
    w.Own(outside, b, tozama);
    const int16_t house = w.AddGroup(GROUPKIND_TOZAMA, "外様", tozama, b);
    w.castle(outside).ownerGroup = house;
    w.castle(outside).lordClass = LORDCLASS_TOZAMA;
    w.group(house).homeCastle = outside;
    const int16_t officer = w.AddGeneral(b, "外様", "二");
    w.general(officer).group = house;
    w.general(officer).originGroup = house;
    w.general(officer).homeCastle = -1;
    w.general(officer).stationCastle = castleB;
    w.general(envoy).homeCastle = -1;
    w.general(envoy).stationCastle = castleA;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";
    g_CommandWork.siroListB[0] = main;
    g_CommandWork.siroListB[1] = -1;
    g_CommandWork.siroCountB = 1;
    g_CommandWork.targetChoice = main;
    Act(a, b);

    Gaikou_Kunigae_Apply();

    ASSERT_EQ(w.clan(b).honjou, main);
    ASSERT_EQ(w.castle(castleB).ownerClan, int8_t(a));
    EXPECT_EQ(w.castle(outside).ownerClan, int8_t(a));
    EXPECT_EQ(w.castle(outside).ownerGroup, house);
    EXPECT_EQ(w.group(house).masterClan, int8_t(a));
    const Busho& o = w.general(officer);
    EXPECT_EQ(o.clan, int8_t(a));
    EXPECT_EQ(o.group, house);
    EXPECT_EQ(o.homeCastle, -1);
    EXPECT_EQ(o.stationCastle, outside);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// The vassal b's governors when a transfer moves it: a 家老 given a castle of the new land is
// its 宿将 and the head of b's outside house serves the overlord a with his house; each gives up
// the province he governs for b, which a governor may govern only as b's 家老 or heir. An heir
// given a castle stays the heir and keeps his.
TEST_F(Effects, TransferTakesTheProvincesOfGovernorsItMovesOutOfTheirPost)
{
    const int16_t old1 = w.AddCastle(4, "旧一");
    const int16_t old2 = w.AddCastle(5, "旧二");
    const int16_t outside = w.AddCastle(6, "外様城");
    const int16_t n1 = w.AddCastle(7, "新一");
    const int16_t n2 = w.AddCastle(7, "新二");
    const int16_t main = w.AddCastle(7, "新本");
    const int16_t karou = w.AddGeneral(b, "家老", "一");
    const int16_t heir = w.AddGeneral(b, "世継", "二");
    const int16_t tozama = w.AddGeneral(b, "外様", "三");
    w.Own(old1, b, karou);
    w.Own(old2, b, heir);
    w.Own(outside, b, tozama);
    const int16_t house = w.AddGroup(GROUPKIND_TOZAMA, "外様", tozama, b);
    w.castle(outside).ownerGroup = house;
    w.castle(old1).lordClass = LORDCLASS_KAROU;
    w.castle(old2).lordClass = LORDCLASS_YOTSUGI;
    w.castle(outside).lordClass = LORDCLASS_TOZAMA;
    w.clan(b).yotsugi[1] = heir;
    const struct {
        const char* what;
        int16_t governor;
        uint8_t province;
        uint8_t post;  // his post as governor
        uint8_t wantPost;
        uint8_t wantClan;
        bool keeps;
    } cases[] = {
        {"a 家老 given a castle", karou, 4, POST_KAROU, POST_SHUKUSHOU, b, false},
        {"the head of an outside house", tozama, 6, POST_KAROU, POST_KAROU, a, false},
        {"an heir given a castle", heir, 5, POST_YOTSUGI, POST_YOTSUGI, b, true},
    };
    for (const auto& c : cases) {
        w.general(c.governor).post = c.post;
        w.kuni(c.province).shihai = static_cast<int8_t>(b);
        w.kuni(c.province).taishu = c.governor;
    }
    const int16_t headA = w.clan(a).toushu;
    for (int16_t castle : {n1, n2, main}) {
        w.Own(castle, a, headA);
        w.castle(castle).lordClass = LORDCLASS_TOUSHU;
    }
    g_CommandWork.siroListB[0] = n1;
    g_CommandWork.siroListB[1] = n2;
    g_CommandWork.siroListB[2] = main;
    g_CommandWork.siroListB[3] = -1;
    g_CommandWork.siroCountB = 3;
    g_CommandWork.targetChoice = main;
    Act(a, b);

    Gaikou_Kunigae_Apply();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(int(w.general(c.governor).post), int(c.wantPost));
        EXPECT_EQ(int(uint8_t(w.general(c.governor).clan)), int(c.wantClan));
        EXPECT_EQ(w.kuni(c.province).taishu, c.keeps ? c.governor : int16_t(-1));
    }
}


// The vassal b's houses and band when a transfer moves it. b's head heads his own 譜代 house F,
// seated at 旧二, which its man `m` lords while the head lives at the main castle; `bandHead`
// heads an officer band and lords 旧一 for b; house K is seated at 旧四 under its head `k`, its man
// `j` lording 旧三; house P is seated at 旧五 under its head `p`. Given three castles besides the new
// main castle, the three richest old lords take them: `bandHead` lords 新一 for b (a band holds no
// castle), F holds 新二 under `m` and is seated there while the head lives at the main castle, and
// K holds 新三, its seat, which its head takes from `j`; P holds none and serves as b's officer
// band. Given the main castle alone, no lord keeps a castle: every house is a band and its lords
// are officers at the main castle, b's head still its head there. The world's checks find nothing.
struct TransferHouses : Effects, ::testing::WithParamInterface<bool> {};

TEST_P(TransferHouses, EveryHouseIsSeatedAtACastleItHoldsOrServesAsABand)
{
    const bool three = GetParam();
    const int16_t old1 = w.AddCastle(4, "旧一");
    const int16_t old2 = w.AddCastle(4, "旧二");
    const int16_t old3 = w.AddCastle(4, "旧三");
    const int16_t old4 = w.AddCastle(4, "旧四");
    const int16_t old5 = w.AddCastle(4, "旧五");
    const int16_t n1 = w.AddCastle(5, "新一");
    const int16_t n2 = w.AddCastle(5, "新二");
    const int16_t n3 = w.AddCastle(5, "新三");
    const int16_t main = w.AddCastle(5, "新本");
    const int16_t headA = w.clan(a).toushu;
    const int16_t head = w.clan(b).toushu;
    int32_t koku = 60000;
    for (const int16_t s : {old1, old2, old3, old4, old5, n1, n2, n3, main}) {
        koku -= s <= old5 ? 10000 : 1000;
        w.castle(s).kokudaka = static_cast<uint32_t>(koku);
        w.castle(s).joukamachi = 0;
        w.castle(s).kouzan = 0;
        if (s > old5) {
            w.Own(s, a, headA);
            w.castle(s).lordClass = LORDCLASS_TOUSHU;
        }
    }
    w.general(headA).homeCastle = castleA;
    w.general(envoy).homeCastle = -1;
    w.general(envoy).stationCastle = castleA;
    auto lord = [&](int16_t castle, const char* given, int16_t group) {
        const int16_t l = w.AddGeneral(b, "乙", given);
        w.Own(castle, b, l, group);
        w.castle(castle).lordClass = LORDCLASS_SHUKUSHOU;
        return l;
    };
    const int16_t bandHead = lord(old1, "衆", -1);
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "乙衆", bandHead, b);
    w.group(band).homeCastle = -1;
    w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
    const int16_t f = w.AddGroup(GROUPKIND_FUDAI, "乙譜代", head, b);
    const int16_t m = lord(old2, "譜", f);
    w.general(m).group = f;
    w.group(f).heirs[1] = m;
    w.group(f).homeCastle = old2;
    const int16_t k = lord(old4, "柱", -1);
    const int16_t kh = w.AddGroup(GROUPKIND_FUDAI, "柱家", k, b);
    w.castle(old4).ownerGroup = kh;
    const int16_t j = lord(old3, "従", kh);
    w.general(j).group = kh;
    const int16_t p = lord(old5, "末", -1);
    const int16_t ph = w.AddGroup(GROUPKIND_FUDAI, "末家", p, b);
    w.castle(old5).ownerGroup = ph;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

    int i = 0;
    for (const int16_t s : three ? std::vector<int16_t>{n1, n2, n3, main} : std::vector<int16_t>{main})
        g_CommandWork.siroListB[i++] = s;
    g_CommandWork.siroListB[i] = -1;
    g_CommandWork.siroCountB = static_cast<int16_t>(i);
    g_CommandWork.targetChoice = main;
    Act(a, b);

    Gaikou_Kunigae_Apply();

    EXPECT_EQ(w.clan(b).honjou, main);
    EXPECT_EQ(w.castle(main).lord, head);
    EXPECT_EQ(w.castle(main).ownerGroup, -1);
    EXPECT_EQ(w.general(head).post, POST_TOUSHU);
    EXPECT_EQ(w.general(head).homeCastle, main);
    EXPECT_EQ(w.general(head).group, f);
    EXPECT_EQ(w.group(band).kind, GROUPKIND_SAMURAI);
    if (three) {
        EXPECT_EQ(w.castle(n1).lord, bandHead);
        EXPECT_EQ(w.castle(n1).ownerGroup, -1) << "an officer band holds no castle";
        EXPECT_EQ(w.castle(n2).lord, m);
        EXPECT_EQ(w.castle(n2).ownerGroup, f);
        EXPECT_EQ(w.group(f).kind, GROUPKIND_FUDAI);
        EXPECT_EQ(w.group(f).homeCastle, n2);
        EXPECT_EQ(w.castle(n3).ownerGroup, kh);
        EXPECT_EQ(w.group(kh).kind, GROUPKIND_FUDAI);
        EXPECT_EQ(w.group(kh).homeCastle, n3);
        EXPECT_EQ(w.castle(n3).lord, k);
        EXPECT_EQ(w.general(k).homeCastle, n3);
        EXPECT_EQ(w.general(j).post, POST_SAMURAI);
        EXPECT_EQ(w.general(j).homeCastle, -1);
        EXPECT_EQ(w.general(j).stationCastle, n3);
    } else {
        for (const int16_t g : {f, kh}) {
            SCOPED_TRACE(g);
            EXPECT_EQ(w.group(g).kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(w.group(g).homeCastle, -1);
        }
        for (const int16_t l : {bandHead, m, k, j}) {
            SCOPED_TRACE(l);
            EXPECT_EQ(w.general(l).post, POST_SAMURAI);
            EXPECT_EQ(w.general(l).homeCastle, -1);
            EXPECT_EQ(w.general(l).stationCastle, main);
        }
    }
    EXPECT_EQ(w.group(ph).kind, GROUPKIND_SAMURAI);
    EXPECT_EQ(w.group(ph).homeCastle, -1);
    EXPECT_EQ(w.general(p).post, POST_SAMURAI);
    EXPECT_EQ(w.general(p).homeCastle, -1);
    EXPECT_EQ(w.general(p).stationCastle, main);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Effects, TransferHouses, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("ThreeCastlesBesidesTheMainCastle")
                                            : std::string("TheMainCastleAlone");
                         });

}  // namespace
