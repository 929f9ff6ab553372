// Automatic sieges between computer clans: a whole siege in one call, fought by the computer
// on both sides, ends and closes its record whatever the generator draws; the frame step keeps
// the result on the map for 2000 ms unless the player is the acting clan.
#include "koujou_fixture.h"

#include "aftermath/aftermath.h"
#include "harness/world_oracle.h"
#include "platform/headless.h"
#include "tables/busho_status.h"
#include "tables/relation_slots.h"
#include "tables/roster_invariants.h"

namespace {

class KoujouAuto : public KoujouTest {
protected:
    // A march of the attacking clan in slot 0 with n generals, and m defenders at the castle.
    void Armies(int n, int m, uint16_t soldiers)
    {
        Shutsujin& march = g_ShutsujinTable[atk].slots[0];
        march = Shutsujin{};
        march.state = 1;
        march.targetCastle = target;
        march.originCastle = home;
        for (int i = 0; i < n; ++i) {
            int16_t g = General(atk, soldiers, home);
            w.general(g).chibo = uint8_t(40 + 10 * i);
            march.generals[march.count++] = g;
        }
        Shutsujin& roster = g_ShutsujinTable[102].slots[64];
        roster = Shutsujin{};
        for (int i = 0; i < m; ++i) {
            int16_t g = General(def, uint16_t(soldiers / 2), target);
            roster.generals[roster.count++] = g;
        }
        roster.targetCastle = roster.originCastle = target;
        g_AppState.battleIndex = 0;
        g_AppState.step = KOUJOUSTEP_SETUP;
        g_KassenState.computerOnly = 1;
    }

    // A 豪族 house headed by `head` that holds the target castle, its home; its number.
    int16_t GentryHouse_Hold(int16_t head)
    {
        const int16_t grp = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head);
        Siro& t = w.castle(target);
        t.ownerClan = -1;
        t.ownerGroup = grp;
        t.lord = head;
        t.lordClass = LORDCLASS_GOUZOKU;
        w.group(grp).homeCastle = target;
        return grp;
    }
};

TEST_F(KoujouAuto, ThousandSeedsEndAndCloseTheirRecord)
{
    int ends[3] = {};
    // Sieges over in their first turn after a siege fort that no relief came to break: the castle
    // has fallen and the fort is gone with the siege.
    int firstTurnForts = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        w = {};
        SetUp();
        Armies(1 + seed % 6, seed % 5, uint16_t(300 + (seed * 37) % 4000));
        w.castle(target).level = uint8_t(seed % 9);
        w.castle(target).hyourou = int32_t((seed * 131) % 20000);
        w.clan(atk).shikin = int32_t((seed * 7) % 3000);
        if (seed % 10 == 0) w.castle(target).haijou = 1;
        Random_Seed(seed);
        ASSERT_EQ(Koujou_Auto_Run(), 1) << seed;
        EXPECT_EQ(g_ShutsujinTable[atk].slots[0].state, 255) << seed;
        EXPECT_TRUE(g_AppState.step == 4 || g_AppState.step == KOUJOUSTEP_RELIEF || g_AppState.step == KOUJOUSTEP_OFFER ||
                    g_AppState.step == KOUJOUSTEP_EXEC)
            << seed << " step " << int(g_AppState.step);
        EXPECT_LE(g_KassenState.turn, 8) << seed;
        EXPECT_LE(g_KassenState.countA, KASSEN_SIDE_UNITS);
        EXPECT_LE(g_KassenState.countB, KASSEN_SIDE_UNITS);
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{}) << seed;
        uint8_t owner = uint8_t(w.castle(target).ownerClan);
        ++ends[owner == atk ? 0 : owner == def ? 1 : 2];
        if (g_KassenState.turn <= 1 && g_KassenState.koujouCommand == KOUJOUCMD_TSUKEJIRO) {
            ++firstTurnForts;
            EXPECT_EQ(owner, atk) << seed;
            EXPECT_EQ(w.castle(target).kakomi, 0) << seed;
        }
        if (::testing::Test::HasFailure()) break;
    }
    // Both ends happen over the seeds, and the castle never goes to a third party.
    EXPECT_GT(ends[0], 0);
    EXPECT_GT(ends[1], 0);
    EXPECT_EQ(ends[2], 0);
    EXPECT_GT(firstTurnForts, 0);
}

TEST_F(KoujouAuto, UprisingSiegeFallsPlainly)
{
    Armies(3, 0, 3000);
    g_KassenState.uprising = 1;
    g_KassenState.clanAtk = CLAN_NONE;
    w.castle(target).level = 1;
    w.castle(target).hyourou = 0;
    Koujou_Auto_Run();
    // Starved: 83 would leave the victor choices; an uprising's fall is plain.
    EXPECT_EQ(w.castle(target).ownerClan, int8_t(-1));
    EXPECT_EQ(int(g_CommandWork.bushoCountA), 0);
}

TEST_F(KoujouAuto, FrameHoldsTheResultForTwoSecondsUnlessThePlayerActs)
{
    Koujou_Auto_Reset();
    Armies(2, 1, 2000);
    g_AppState.phase = PHASE_KOUJOU;
    g_AppState.actingClan = atk;
    g_AppState.playerClan = def;
    Headless_Clock_Set(100000);
    Koujou_Auto_Frame();
    EXPECT_EQ(g_ShutsujinTable[atk].slots[0].state, 255);
    EXPECT_EQ(g_AppState.phase, PHASE_KOUJOU);
    Headless_Clock_Advance(1900);
    Koujou_Auto_Frame();
    EXPECT_EQ(g_AppState.phase, PHASE_KOUJOU);
    Headless_Clock_Advance(200);
    Koujou_Auto_Frame();
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);

    // A siege of groups in a game without a player's clan: no clan acts, and no clan is the
    // player's either; the result is held as in any computer siege.
    Koujou_Auto_Reset();
    Armies(2, 1, 2000);
    g_AppState.phase = PHASE_KOUJOU;
    g_AppState.battleSource = 1;
    g_AppState.actingClan = CLAN_NONE;
    g_AppState.playerClan = CLAN_NONE;
    Koujou_Auto_Frame();
    EXPECT_EQ(g_AppState.phase, PHASE_KOUJOU);
    Headless_Clock_Advance(2100);
    Koujou_Auto_Frame();
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_GROUPS);
    g_AppState.battleSource = 2;
    g_AppState.actingClan = atk;

    // The player acting: fought and left in the same frame.
    Koujou_Auto_Reset();
    Armies(2, 1, 2000);
    g_AppState.phase = PHASE_KOUJOU;
    g_AppState.playerClan = atk;
    g_AppState.armySlot = 0;
    Koujou_Auto_Frame();
    EXPECT_EQ(g_AppState.phase, PHASE_KASSEN_MARCHES);
}

struct IkkiCase {
    uint8_t level;
    uint8_t province;
    int expectedMax;
};

TEST_F(KoujouTest, UprisingScoreNeverTakesACastleAboveSix)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random_Seed(seed);
        w.castle(target).level = uint8_t(seed % 12);
        w.kuni(2).heishitsu = uint8_t(seed % 60);
        int score = Ikki_Koujou_Resolve(seed % 2, target, -1);
        EXPECT_TRUE(score == 0 || score == 3 || score == 6) << seed;
    }
    // Level 1 with a weak province: P below 4000 gives L 0 and score 0.
    w.castle(target).level = 1;
    w.kuni(2).heishitsu = 10;
    Random_DrawCount_Reset();
    EXPECT_EQ(Ikki_Koujou_Resolve(0, target, -1), 0);
    EXPECT_EQ(Random_DrawCount(), 3u + 3 * 3 + 3);
}

TEST_F(KoujouTest, UprisingScoreThreeAndSix)
{
    // Province 40 and 武勇 30 (first draw 0): morale term 46. Level 1: L = 100 x 46 / 4000 = 1;
    // level 3: L = 3. Each attacking row's loss draw is followed by two more, then the garrison's.
    struct Case {
        uint8_t level;
        int row[3], garrison;
        int expected;
    } cases[] = {
        {1, {50, 0, 0}, 99, 6},   // attackers 1, defenders 1: 2 x 1 / 1 = 2
        {3, {0, 0, 0}, 20, 3},    // attackers 3 x 1, defenders 3 x 70 / 100 = 2: 4 / 3 = 1
        {3, {0, 0, 0}, 50, 6},    // defenders 3: 6 / 3 = 2
        {3, {0, 0, 0}, 0, 0},     // defenders 1: 2 / 3 = 0
        {1, {0, 0, 0}, 99, 0},    // attackers 0: no division, score 0
    };
    w.kuni(2).heishitsu = 40;
    for (const Case& c : cases) {
        w.castle(target).level = c.level;
        for (int kind : {0, 1}) {
            Script({0, 0, 0, c.row[0], 0, 0, c.row[1], 0, 0, c.row[2], 0, 0, c.garrison, 0, 0});
            EXPECT_EQ(Ikki_Koujou_Resolve(uint8_t(kind), target, -1), c.expected)
                << int(c.level) << "/" << c.row[0] << "/" << c.garrison << " kind " << kind;
        }
    }
}

} // namespace

namespace {

// How the attackers stand when the siege closes.
enum Field : uint8_t { HOLD, RETREAT, COMMANDER_DOWN, ROUTED };

struct FirstTurnCase {
    uint8_t step;
    uint8_t end;
    bool clanOffer, groupOffer;
    Field field;
    // 0 the castle stays with the defenders, 1 it falls to the attackers, 2 the defending clan
    // submits, 3 the defending group surrenders.
    int expected;
};

class FirstTurnClose : public KoujouAuto, public ::testing::WithParamInterface<FirstTurnCase> {};

// A siege over in its first turn: a standing offer is taken up; otherwise the castle falls to
// attackers still in the field whatever the end code says (the siege fort without relief among
// them), and goes by the end code when the attackers left the field themselves.
TEST_P(FirstTurnClose, TheCastleFallsToAttackersStillInTheField)
{
    const FirstTurnCase& c = GetParam();
    Armies(2, 1, 2000);
    int16_t grp = -1;
    if (c.groupOffer) {
        int16_t head = General(def, 500, target);
        grp = w.AddGroup(GROUPKIND_GOUZOKU, "国衆", head);
        w.castle(target).ownerGroup = grp;
    }
    Koujou_Auto_Setup();
    KassenState& ks = g_KassenState;
    if (!c.clanOffer) ks.clanDef = CLAN_NONE;
    ks.groupDef = grp;
    ks.turn = 1;
    ks.commanderBushoA = ks.unitsA[0].busho;
    ASSERT_GE(ks.countA, 2);
    switch (c.field) {
    case HOLD: break;
    case RETREAT: ks.koujouCommand = KOUJOUCMD_RETREAT; break;
    case COMMANDER_DOWN: ks.unitsA[0].routed = 1; break;
    case ROUTED:
        for (int i = 0; i < ks.countA; ++i) ks.unitsA[i].routed = 1;
        break;
    }
    g_AppState.step = c.step;
    g_AppState.subStep = c.end;
    Koujou_Auto_Close();
    const uint8_t owner = uint8_t(w.castle(target).ownerClan);
    switch (c.expected) {
    case 0:
        EXPECT_NE(owner, atk);
        EXPECT_NE(w.clan(def).gaikou[atk].kind, 4);
        break;
    case 1: EXPECT_EQ(owner, atk); break;
    case 2:
        EXPECT_EQ(w.clan(def).gaikou[atk].kind, 4);
        EXPECT_EQ(w.clan(atk).gaikou[def].kind, 5);
        break;
    case 3:
        EXPECT_EQ(owner, atk);
        EXPECT_EQ(w.group(grp).kind, GROUPKIND_TOZAMA);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Koujou, FirstTurnClose,
    ::testing::Values(
        // Attackers in the field: the castle falls whatever the end code says.
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_HELD, true, false, HOLD, 1},
        FirstTurnCase{4, KOUJOUEND_NONE, true, false, HOLD, 1},
        FirstTurnCase{KOUJOUSTEP_OFFER, KOUJOUEND_HELD, false, false, HOLD, 1},
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_CHOICE, true, false, HOLD, 1},
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_PLAIN, true, false, HOLD, 1},
        // A standing offer is taken up.
        FirstTurnCase{KOUJOUSTEP_OFFER, KOUJOUEND_HELD, true, false, HOLD, 2},
        FirstTurnCase{KOUJOUSTEP_OFFER, KOUJOUEND_HELD, false, true, HOLD, 3},
        // Attackers who left the field take nothing; the end code still rules.
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_HELD, true, false, RETREAT, 0},
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_HELD, true, false, COMMANDER_DOWN, 0},
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_HELD, true, false, ROUTED, 0},
        FirstTurnCase{KOUJOUSTEP_OFFER, KOUJOUEND_HELD, false, false, ROUTED, 0},
        FirstTurnCase{KOUJOUSTEP_REPORT, KOUJOUEND_PLAIN, true, false, COMMANDER_DOWN, 1}));

} // namespace

namespace {

// Terms taken up in the siege's first turn still end a battle that was fought: each general's
// unit hands back what it lost (in the siege's first turn and in the field battle before the
// castle, which the won field battle's units carry into the siege), the generals who came through
// grow once, and the submission's or surrender's ties are what the close leaves.
struct FirstTurnTermsCase {
    const char* name;
    bool group;  // a 豪族 house holds the castle and surrenders; else the defending clan submits
};

void PrintTo(const FirstTurnTermsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstTurnTerms : public KoujouAuto, public ::testing::WithParamInterface<FirstTurnTermsCase> {};

TEST_P(FirstTurnTerms, EndTheBattleWithItsResultOnce)
{
    const FirstTurnTermsCase& c = GetParam();
    int16_t grp = -1, defender = -1;
    if (c.group) {
        Armies(2, 0, 2000);
        defender = General(CLAN_NONE, 1000, target);
        grp = GentryHouse_Hold(defender);
        Shutsujin& roster = g_ShutsujinTable[102].slots[64];
        roster.generals[roster.count++] = defender;
    } else {
        Armies(2, 1, 2000);
        defender = g_ShutsujinTable[102].slots[64].generals[0];
    }
    Koujou_Auto_Setup();
    KassenState& ks = g_KassenState;
    if (c.group) {
        ks.clanDef = CLAN_NONE;
        ks.groupDef = grp;
        ks.commanderBushoB = defender;
    }
    ASSERT_EQ(ks.countA, 2);
    // What each general's unit lost, by general; his own troops are all the unit has, and he
    // has no retainers, so he loses exactly that.
    struct Loss {
        KassenUnit* unit;
        uint16_t lost, heishi, experience;
        int grows;
    };
    std::vector<Loss> losses = {{&ks.unitsA[0], 300, 0, 0, 3}, {&ks.unitsA[1], 450, 0, 0, 3}};
    for (int i = 0; i < ks.countB; ++i)
        if (ks.unitsB[i].busho == defender) losses.push_back({&ks.unitsB[i], 200, 0, 0, 2});
    ASSERT_EQ(losses.size(), 3u);
    for (Loss& l : losses) {
        ASSERT_GE(l.unit->soldiers, l.lost);
        l.unit->soldiers = uint16_t(l.unit->soldiersStart - l.lost);
        const Busho& b = w.general(l.unit->busho);
        l.heishi = b.heishi;
        l.experience = b.experience;
    }
    ks.turn = 1;
    g_AppState.step = KOUJOUSTEP_OFFER;
    g_AppState.subStep = KOUJOUEND_HELD;
    Koujou_Auto_Close();

    for (const Loss& l : losses) {
        SCOPED_TRACE(l.unit->busho);
        const Busho& b = w.general(l.unit->busho);
        EXPECT_EQ(b.heishi, l.heishi - l.lost);
        EXPECT_EQ(b.experience, l.experience + l.grows);
    }
    if (c.group) {
        EXPECT_EQ(uint8_t(w.castle(target).ownerClan), atk);
        EXPECT_EQ(w.group(grp).kind, GROUPKIND_TOZAMA);
        EXPECT_EQ(uint8_t(w.group(grp).masterClan), atk);
        const uint8_t slot = BushoGroup_ClanRelation_Ensure(grp, atk);
        ASSERT_LT(slot, 8);
        EXPECT_EQ(w.group(grp).kankei[slot].state, GROUPSTATE_VASSAL);
    } else {
        EXPECT_EQ(uint8_t(w.castle(target).ownerClan), def);
        EXPECT_EQ(w.clan(def).gaikou[atk].kind, KANKEI_MEISHU);
        EXPECT_EQ(w.clan(atk).gaikou[def].kind, KANKEI_JUUZOKU);
    }
}

INSTANTIATE_TEST_SUITE_P(Koujou, FirstTurnTerms,
                         ::testing::Values(FirstTurnTermsCase{"theClanSubmits", false},
                                           FirstTurnTermsCase{"theGroupSurrenders", true}),
                         [](const ::testing::TestParamInfo<FirstTurnTermsCase>& i) { return std::string(i.param.name); });


// A won field battle goes on into the siege without the attackers' routed and killed units:
// each leaves the battle at the siege's set-up and hands back what it lost as it goes (a routed
// general rests); the close that ends the siege takes the losses of the units still in it, and
// nobody's twice.
TEST_F(KoujouAuto, UnitsTheFieldBattleLeavesBehindHandBackTheirLosses)
{
    KassenState& ks = g_KassenState;
    const int16_t holds = General(atk, 2000, home), routed = General(atk, 2000, home),
                  killed = General(atk, 2000, home), defender = General(def, 1000, target);
    const int16_t levy = w.AddCastle(3, "丁城");
    w.Own(levy, atk);
    w.castle(levy).nouhei = 1000;
    w.castle(levy).levyQuality = 50;
    Busho& k = w.general(killed);
    k.levy[0].heishi = 1500;
    k.levy[1] = {levy, 500};
    // The field battle as it ended: losses on every unit, one attacker routed, one killed.
    struct Case {
        int16_t busho;
        uint8_t side;
        uint16_t lost;
    } cases[] = {{holds, KSIDE_A, 300}, {routed, KSIDE_A, 600}, {killed, KSIDE_A, 800}, {defender, KSIDE_B, 400}};
    for (const Case& c : cases) Unit(c.side, c.busho, 2000).soldiers = uint16_t(2000 - c.lost);
    ks.unitsA[1].routed = 1;
    ks.unitsA[2].routed = ks.unitsA[2].killed = 1;
    k.dead = 1;
    g_AppState.step = KOUJOUSTEP_SETUP;

    Koujou_Auto_Setup();
    ASSERT_EQ(ks.countA, 1);
    ASSERT_EQ(ks.unitsA[0].busho, holds);
    // The killed general's unit was three parts his own men (1500 of quality 50) to one part the
    // levy castle's (500 of quality 50): the castle takes a quarter of the loss.
    EXPECT_EQ(w.general(routed).heishi, 2000 - 600);
    EXPECT_GE(w.general(routed).ryouyou, 2);
    EXPECT_LE(w.general(routed).ryouyou, 3);
    EXPECT_EQ(w.general(killed).heishi, 2000 - 800 * 3 / 4);
    EXPECT_EQ(w.castle(levy).nouhei, 1000 - 800 / 4);
    EXPECT_EQ(w.general(holds).heishi, 2000);
    EXPECT_EQ(w.general(defender).heishi, 1000);

    ks.turn = 2;
    g_AppState.step = KOUJOUSTEP_NEXT;
    g_AppState.subStep = KOUJOUEND_HELD;
    Koujou_Auto_Close();
    EXPECT_EQ(w.general(holds).heishi, 2000 - 300);
    EXPECT_EQ(w.general(defender).heishi, 1000 - 400);
    EXPECT_EQ(w.general(routed).heishi, 2000 - 600);
    EXPECT_EQ(w.general(killed).heishi, 2000 - 800 * 3 / 4);
    EXPECT_EQ(w.castle(levy).nouhei, 1000 - 800 / 4);
}

} // namespace

namespace {

// A group whose last man died in the field battle before the siege has nobody left to surrender:
// its standing offer in the first turn is not taken up and the group is not made a 外様 group of
// the attackers without men or castles. The castle falls to attackers still in the field, and
// stays as it is when they were routed.
struct EmptyGroupCase {
    const char* name;
    uint8_t end;
    bool routed;
    bool falls;
};

class EmptyGroupClose : public KoujouAuto, public ::testing::WithParamInterface<EmptyGroupCase> {};

TEST_P(EmptyGroupClose, AGroupWithNobodyLeftDoesNotSurrender)
{
    const EmptyGroupCase& c = GetParam();
    Armies(2, 0, 2000);
    const int16_t head = General(CLAN_NONE, 500, target);
    const int16_t grp = GentryHouse_Hold(head);
    Siro& t = w.castle(target);
    Koujou_Auto_Setup();
    KassenState& ks = g_KassenState;
    ks.clanDef = CLAN_NONE;
    ks.groupDef = grp;
    ks.commanderBushoB = head;
    // The head falls: the group is left a band of nobody, its castle without holder or lord.
    Busho& h = w.general(head);
    h.dead = 1;
    h.group = -1;
    h.post = POST_NONE;
    h.homeCastle = -1;
    w.group(grp).head = -1;
    w.group(grp).heirs[0] = -1;
    w.group(grp).kind = GROUPKIND_RONIN;
    w.group(grp).homeCastle = -1;
    t.ownerGroup = -1;
    t.lord = -1;
    t.lordClass = -1;
    if (c.routed)
        for (int i = 0; i < ks.countA; ++i) ks.unitsA[i].routed = 1;
    ks.turn = 1;
    g_AppState.step = KOUJOUSTEP_OFFER;
    g_AppState.subStep = c.end;
    Koujou_Auto_Close();
    EXPECT_EQ(w.group(grp).kind, GROUPKIND_RONIN);
    EXPECT_EQ(w.group(grp).masterClan, -1);
    EXPECT_EQ(uint8_t(t.ownerClan), c.falls ? atk : uint8_t(CLAN_NONE));
}

INSTANTIATE_TEST_SUITE_P(Koujou, EmptyGroupClose,
                         ::testing::Values(EmptyGroupCase{"falls", KOUJOUEND_PLAIN, false, true},
                                           EmptyGroupCase{"fallsWhateverTheEndCode", KOUJOUEND_HELD, false, true},
                                           EmptyGroupCase{"holdsAgainstARout", KOUJOUEND_HELD, true, false}),
                         [](const ::testing::TestParamInfo<EmptyGroupCase>& i) { return std::string(i.param.name); });

// The clan's head also heads a 譜代 group, and the castle that falls is the group's last one,
// held in his name. The group is left a 侍大将 band at the clan's main castle; the head stays
// the clan's head and the lord of its main castle, and the world's checks find nothing. Also
// when he governs another castle that the clan holds itself: the roster's repair before the
// capture still counts the fallen castle as the group's, and the one after it must not leave a
// 譜代 group with no castle.
TEST_F(KoujouAuto, AClanHeadWhoseGroupLosesItsLastCastleStaysHead)
{
    for (const bool governs : {false, true}) {
        SCOPED_TRACE(governs ? "governing another castle" : "lord of the main castle only");
        w = {};
        SetUp();
        Armies(2, 0, 2000);
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        // The fixture's generals live at their castles: men who lord none are stationed there.
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            Busho& b = w.general(g);
            if (b.appeared != 1 || b.post != POST_SAMURAI) continue;
            b.stationCastle = b.homeCastle;
            b.homeCastle = -1;
        }
        const int16_t head = w.clan(def).toushu;
        w.clan(def).honjou = side;
        w.castle(side).lord = head;
        w.castle(side).lordClass = LORDCLASS_TOUSHU;
        w.general(head).homeCastle = side;
        const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, def);
        w.group(grp).homeCastle = target;
        w.castle(target).ownerGroup = grp;
        w.castle(target).lord = head;
        w.castle(target).lordClass = int8_t(Busho_LordClass_Get(head, 0));
        int16_t governed = -1;
        if (governs) {
            governed = w.AddCastle(2, "丁城");
            w.Road(side, governed);
            w.Own(governed, def, head);
            w.castle(governed).lordClass = int8_t(Busho_LordClass_Get(head, 0));
            w.general(head).homeCastle = side;
        }
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});

        Koujou_Auto_Setup();
        ASSERT_GT(g_RoujouList.count, 0);
        EXPECT_EQ(g_RoujouList.busho[0], head);
        EXPECT_EQ(g_RoujouList.kind[0], ROUJOU_TOUSHU);
        g_KassenState.turn = 2;
        g_AppState.step = KOUJOUSTEP_NEXT;
        g_AppState.subStep = KOUJOUEND_PLAIN;
        Koujou_Auto_Close();

        EXPECT_EQ(uint8_t(w.castle(target).ownerClan), atk);
        EXPECT_EQ(w.group(grp).kind, GROUPKIND_SAMURAI);
        EXPECT_EQ(w.group(grp).homeCastle, -1);
        EXPECT_EQ(w.clan(def).toushu, head);
        EXPECT_EQ(w.general(head).post, POST_TOUSHU);
        EXPECT_EQ(w.general(head).homeCastle, side);
        EXPECT_EQ(w.castle(side).lord, head);
        EXPECT_EQ(w.castle(side).lordClass, LORDCLASS_TOUSHU);
        if (governs) {
            EXPECT_EQ(w.castle(governed).lord, head);
        }
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

// The men of the defending clan live at their castles as the soak's worlds have them: the
// fixture's generals who lord no castle are stationed where they stand, the clan's main castle
// is `side`, held in its head's name, and no province marker is drawn.
class KoujouFall : public KoujouAuto {
protected:
    void World_Set()
    {
        Armies(2, 0, 2000);
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
            Busho& b = w.general(g);
            if (b.appeared != 1 || b.post != POST_SAMURAI) continue;
            b.stationCastle = b.homeCastle;
            b.homeCastle = -1;
        }
        head = w.clan(def).toushu;
        w.clan(def).honjou = side;
        w.castle(side).lord = head;
        w.castle(side).lordClass = LORDCLASS_TOUSHU;
        w.general(head).homeCastle = side;
    }
    // The castle falls plainly in the siege's second turn; the draws kill nobody in the fall.
    void Fall()
    {
        Koujou_Auto_Setup();
        ASSERT_GT(g_RoujouList.count, 0);
        Script(std::vector<int>(64, 99));
        g_KassenState.turn = 2;
        g_AppState.step = KOUJOUSTEP_NEXT;
        g_AppState.subStep = KOUJOUEND_PLAIN;
        Koujou_Auto_Close();
        ASSERT_EQ(uint8_t(w.castle(target).ownerClan), atk);
    }
    int16_t head = -1;
};

// A lord whose one other castle is an abandoned one (level 0, which no search by level takes)
// withdraws to it when his castle falls, as to any castle he lords: the head of a 譜代 house, a
// castle lord of the house, the head of an officer band lording castles held for the clan. Posted
// as an officer at the main castle instead, he was still lord of the abandoned castle, and the
// house he headed, made an officer band, still held it: its kind came back as 譜代 with no seat
// and a head of post 4.
TEST_F(KoujouFall, ALordWhoseOtherCastleIsAbandonedWithdrawsToIt)
{
    enum Who { HOUSE_HEAD, HOUSE_LORD, BAND_HEAD };
    const struct {
        const char* name;
        Who who;
    } cases[] = {
        {"the head of a house", HOUSE_HEAD},
        {"a castle lord of a house", HOUSE_LORD},
        {"the head of an officer band", BAND_HEAD},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        w = {};
        SetUp();
        World_Set();
        // The lord of the castle that falls; his other castle, a road neighbour, is abandoned.
        const int16_t ruin = w.AddCastle(2, "廃城");
        w.Road(target, ruin);
        const int16_t lord = General(def, 500, target);
        Busho& l = w.general(lord);
        l.post = POST_SHUKUSHOU;
        w.castle(target).lord = lord;
        w.Own(ruin, def, lord);
        l.homeCastle = target;
        for (int16_t c : {target, ruin}) w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
        Siro& r = w.castle(ruin);
        r.level = 0;
        r.levelMax = 5;
        r.haijou = 1;
        int16_t grp = -1, seat = -1;
        switch (k.who) {
        case HOUSE_HEAD:
            grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", lord, def);
            w.castle(target).ownerGroup = w.castle(ruin).ownerGroup = grp;
            break;
        case HOUSE_LORD: {
            // The house's head lives at its seat, a third castle of the house.
            seat = w.AddCastle(2, "館");
            const int16_t fHead = General(def, 500, seat);
            w.general(fHead).post = POST_SHUKUSHOU;
            w.Own(seat, def, fHead);
            w.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
            grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", fHead, def);
            l.group = grp;
            for (int16_t c : {seat, target, ruin}) w.castle(c).ownerGroup = grp;
            break;
        }
        case BAND_HEAD:
            grp = w.AddGroup(GROUPKIND_SAMURAI, "侍組", lord, def);
            w.group(grp).homeCastle = -1;
            w.group(grp).kankei[0].state = GROUPSTATE_VASSAL;
            break;
        }
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        Fall();

        EXPECT_EQ(l.homeCastle, ruin);
        EXPECT_EQ(l.stationCastle, -1);
        EXPECT_EQ(l.post, POST_SHUKUSHOU);
        EXPECT_EQ(w.castle(ruin).lord, lord);
        const BushoGroup& g = w.group(grp);
        EXPECT_EQ(g.kind, k.who == BAND_HEAD ? GROUPKIND_SAMURAI : GROUPKIND_FUDAI);
        EXPECT_EQ(g.homeCastle, k.who == HOUSE_HEAD ? ruin : seat);
        EXPECT_EQ(w.castle(ruin).ownerGroup, k.who == BAND_HEAD ? -1 : grp);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

// The clan's head, who also heads a 譜代 house, loses the clan's main castle and withdraws to the
// house's seat, which he lords: it becomes the clan's main castle, held by the clan itself, where
// the clan's officers withdraw. The house settles as when its seat is lost: with another castle
// he lords it takes that one as its seat, else it is an officer band holding nothing. Before, the
// seat stayed the house's: the clan's officers stood in a house's castle, and with no other castle
// of the head's the roster's repair made the house a band holding the main castle, made 譜代 again
// and a band again by each repair that followed.
TEST_F(KoujouFall, AClanHeadWhoWithdrawsToHisHousesSeatMakesItTheClansMainCastle)
{
    for (const bool governs : {false, true}) {
        SCOPED_TRACE(governs ? "lord of another castle" : "lord of the seat alone");
        w = {};
        SetUp();
        World_Set();
        // The head lives at the main castle, which falls; his house's seat is a road neighbour.
        // The clan's other castle is his too, or its own lord's.
        w.clan(def).honjou = target;
        w.castle(target).lord = head;
        w.castle(target).lordClass = LORDCLASS_TOUSHU;
        const int16_t other = governs ? side : -1;
        if (!governs) {
            const int16_t keeper = General(def, 500, side);
            w.Own(side, def, keeper);
            w.castle(side).lordClass = LORDCLASS_SHUKUSHOU;
        }
        w.castle(side).level = 2;
        const int16_t seat = w.AddCastle(2, "館");
        w.Road(target, seat);
        w.Own(seat, def, head);
        w.castle(seat).lordClass = LORDCLASS_TOUSHU;
        w.castle(seat).level = 4;
        w.general(head).homeCastle = target;
        const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, def);
        w.group(house).homeCastle = seat;
        w.castle(seat).ownerGroup = house;
        // An officer of the clan, of no house, stationed at the main castle.
        const int16_t officer = General(def, 500, target);
        w.general(officer).homeCastle = -1;
        w.general(officer).stationCastle = target;
        ASSERT_EQ(w.clan(def).yotsugi[0], head) << "a head stands first in his own heir list";
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        Fall();

        EXPECT_EQ(w.clan(def).toushu, head);
        EXPECT_EQ(w.clan(def).honjou, seat);
        EXPECT_EQ(w.general(head).homeCastle, seat);
        EXPECT_EQ(w.castle(seat).lord, head);
        EXPECT_EQ(w.castle(seat).ownerGroup, -1);
        EXPECT_EQ(w.general(officer).stationCastle, seat);
        const BushoGroup& g = w.group(house);
        EXPECT_EQ(g.kind, governs ? GROUPKIND_FUDAI : GROUPKIND_SAMURAI);
        EXPECT_EQ(g.homeCastle, other);
        if (governs) {
            EXPECT_EQ(w.castle(other).ownerGroup, house);
        }
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

// The defending clan's head falls in the field battle that the attackers win, and the siege that
// follows ends in its first turn with the clan's submission, which settles no battle result.
// Whether an heir takes over or nobody is left to, the fallen head stands in no heir list once
// the siege is over, nor in the succession list of the 譜代 house he heads.
struct FallenHeadCase {
    const char* name;
    bool heir;
    bool house;
};

class FallenHeadSubmits : public KoujouAuto, public ::testing::WithParamInterface<FallenHeadCase> {};

TEST_P(FallenHeadSubmits, TheFallenHeadLeavesTheHeirList)
{
    const FallenHeadCase& c = GetParam();
    // Without an heir the clan has no other man in play either: nobody takes over.
    Armies(2, c.heir ? 1 : 0, 2000);
    const int16_t head = w.clan(def).toushu;
    int16_t heir = -1;
    if (c.heir) {
        heir = General(def, 500, target);
        w.general(heir).post = POST_YOTSUGI;
        w.general(heir).stationCastle = target;
        w.general(heir).homeCastle = -1;
        w.clan(def).yotsugi[1] = heir;
    }
    int16_t house = -1;
    if (c.house) {
        house = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, def);
        w.castle(side).lord = head;
        w.castle(side).ownerGroup = house;
        w.group(house).homeCastle = side;
    }
    Koujou_Auto_Setup();
    KassenState& ks = g_KassenState;
    uint8_t unit = 255;
    for (uint8_t i = 0; i < ks.countB; ++i)
        if (ks.unitsB[i].busho == head) unit = i;
    if (unit == 255) {
        unit = ks.countB;
        Unit(KSIDE_B, head, 500);
    }
    ks.commanderBushoB = head;
    ks.unitsB[unit].killed = 1;
    Kassen_UnitDeath_Apply(BATTLESIDE_B, unit);
    ASSERT_EQ(w.general(head).dead, 1);
    ks.turn = 1;
    g_AppState.step = KOUJOUSTEP_OFFER;
    g_AppState.subStep = KOUJOUEND_HELD;
    Koujou_Auto_Close();

    ASSERT_EQ(w.clan(def).gaikou[atk].kind, 4) << "the clan submitted";
    EXPECT_EQ(w.clan(def).toushu, c.heir ? heir : head);
    for (int16_t h : w.clan(def).yotsugi) EXPECT_NE(h, head);
    if (c.heir) {
        EXPECT_EQ(w.clan(def).yotsugi[0], heir);
    }
    if (c.house) {
        for (int16_t h : w.group(house).heirs) EXPECT_NE(h, head);
    }
    // What else he held is left to the roster passes of the turn.
    for (const std::string& v : Roster_Violations()) EXPECT_EQ(v.find("heir"), std::string::npos) << v;
}

INSTANTIATE_TEST_SUITE_P(Koujou, FallenHeadSubmits,
                         ::testing::Values(FallenHeadCase{"heirTakesOver", true, false},
                                           FallenHeadCase{"nobodyLeft", false, false},
                                           FallenHeadCase{"headOfAHouse", true, true}),
                         [](const ::testing::TestParamInfo<FallenHeadCase>& i) { return std::string(i.param.name); });

// The clan's head is taken at his main castle with a castle lord of his who has no house: the
// lord, released, hands his castle to the head before the victor takes the head into service,
// and the clan falls. The head serves the victor as a 侍大将 and lords no castle; the lord's
// castle, given up with the clan's others, is left without lord, and the checks find nothing.
TEST_F(KoujouAuto, AClanHeadTakenIntoServiceKeepsNoCastleHandedToHimInTheFall)
{
    Armies(2, 0, 2000);
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    for (int16_t g = 0; g < BUSHO_COUNT; ++g) {
        Busho& b = w.general(g);
        if (b.appeared != 1 || b.post != POST_SAMURAI) continue;
        b.stationCastle = b.homeCastle;
        b.homeCastle = -1;
    }
    const int16_t head = w.clan(def).toushu;
    ASSERT_EQ(w.general(head).homeCastle, target);
    // The lord of the clan's other castle stands in the castle that falls.
    const int16_t lord = General(def, 0, side);
    Busho& l = w.general(lord);
    l.post = POST_SHUKUSHOU;
    l.marching = 1;
    l.marchTarget = target;
    w.castle(side).lord = lord;
    w.castle(side).lordClass = LORDCLASS_SHUKUSHOU;
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});

    Koujou_Auto_Setup();
    ASSERT_EQ(g_RoujouList.count, 2);
    EXPECT_EQ(g_RoujouList.busho[0], head);
    EXPECT_EQ(g_RoujouList.busho[1], lord);
    EXPECT_EQ(g_RoujouList.kind[1], 255);
    g_KassenState.turn = 2;
    g_AppState.step = KOUJOUSTEP_NEXT;
    g_AppState.subStep = KOUJOUEND_CHOICE;
    // The head gives himself up (2 of 10 is below his kind's 3).
    Script({2, 2, 2, 2, 2, 2, 2, 2});
    Koujou_Auto_Close();

    ASSERT_EQ(uint8_t(w.general(head).clan), atk) << "the head is taken into the victor's service";
    EXPECT_EQ(w.general(head).post, POST_SAMURAI);
    EXPECT_EQ(w.clan(def).toushu, -1);
    EXPECT_EQ(uint8_t(w.castle(target).ownerClan), atk);
    EXPECT_EQ(w.general(lord).unplaced, 1);
    const Siro& s = w.castle(side);
    EXPECT_EQ(s.ownerClan, int8_t(CLAN_NONE));
    EXPECT_EQ(s.lord, -1);
    EXPECT_EQ(s.lordClass, -1);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) EXPECT_NE(w.castle(c).lord, head) << "castle " << c;
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

} // namespace
