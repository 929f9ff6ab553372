// Generals killed in battle: standings, the order of settlement and each handler.
#include "aftermath_fixture.h"

#include <string>

#include "events/events.h"
#include "diag/world_checks.h"
#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"

namespace {
std::vector<int> g_heirSearches;  // the clans whose successor was looked for, in order
}

// The succession search as it answers for a clan without usable heirs, in place of the real one
// for the aftermath's calls (wrapped at link time); it notes each clan it is asked about.
extern "C" int16_t __wrap__Z19Daimyouke_Heir_FindhPh(uint8_t clan, uint8_t* status)
{
    g_heirSearches.push_back(clan);
    if (status != nullptr) *status = 2;
    return -1;
}

namespace {

class DeathsTest : public AftermathTest {
protected:
    void SetUp() override
    {
        AftermathTest::SetUp();
        g_heirSearches.clear();
    }
    // A group of the kind serving the clan (255: none), housed at the castle its head (a 宿将)
    // lords and holds as his home, the castle of the lord class given. Returns the group.
    int16_t HousedGroup(uint8_t kind, uint8_t clan, int16_t castle, uint8_t lordClass, int16_t* head)
    {
        *head = w.AddGeneral(clan, "組", "頭");
        w.general(*head).post = POST_SHUKUSHOU;
        w.general(*head).homeCastle = castle;
        const int16_t grp = w.AddGroup(kind, "組", *head, clan);
        w.Own(castle, clan, *head, grp);
        w.castle(castle).lordClass = int8_t(lordClass);
        return grp;
    }
};

TEST_F(DeathsTest, StandingFirstMatchWins)
{
    int16_t headA = w.clan(clanA).toushu;
    int16_t heir = w.AddGeneral(clanA, "世", "継");
    w.clan(clanA).yotsugi[1] = heir;
    int16_t gHead = w.AddGeneral(clanA, "組", "頭");
    int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", gHead, clanA);
    int16_t gHeir = w.AddGeneral(clanA, "組", "継");
    w.general(gHeir).group = grp;
    w.group(grp).heirs[1] = gHeir;
    int16_t shuku = w.AddGeneral(clanA, "宿", "将");
    w.general(shuku).post = POST_SHUKUSHOU;
    int16_t karou = w.AddGeneral(clanA, "家", "老");
    w.general(karou).post = POST_KAROU;
    int16_t samurai = w.AddGeneral(clanA, "侍", "大");
    int16_t retainer = w.AddGeneral(clanA, "寄", "騎");
    w.general(retainer).yorioya = shuku;
    w.general(retainer).post = POST_SHUKUSHOU;
    int16_t special = w.AddGeneral(255, "特", "殊");
    w.general(special).special = 1;
    int16_t ronin = w.AddGeneral(255, "牢", "人");
    w.general(ronin).special = -1;
    struct { int16_t busho; uint8_t want; } cases[] = {
        {headA, STANDING_TOUSHU}, {heir, STANDING_YOTSUGI}, {gHead, STANDING_GROUP_HEAD},
        {gHeir, STANDING_GROUP_HEIR}, {shuku, STANDING_SHUKUSHOU}, {karou, STANDING_SHUKUSHOU}, {samurai, STANDING_SAMURAI},
        {retainer, STANDING_YORIKI}, {special, STANDING_SPECIAL}, {ronin, STANDING_OTHER},
        {-1, STANDING_OTHER}, {3000, STANDING_OTHER},
    };
    for (auto& c : cases) EXPECT_EQ(Busho_Standing_Get(c.busho), c.want) << c.busho;
}

TEST_F(DeathsTest, SideBFirstAndFromTheBackOnceInAssaultOrder)
{
    uint8_t clanC = w.AddClan("丙家");
    uint8_t clanD = w.AddClan("丁家");
    for (int order = 0; order <= 1; ++order) {
        SCOPED_TRACE(order);
        g_heirSearches.clear();
        g_KassenState.countA = g_KassenState.countB = 0;
        for (uint8_t c : {clanA, clanB, clanC, clanD}) w.general(w.clan(c).toushu).dead = 0;
        g_KassenState.weatherValue = int8_t(order);
        Unit(1, w.clan(clanA).toushu).killed = 1;
        Unit(0, w.clan(clanB).toushu).killed = 1;
        Unit(0, KASSEN_GARRISON_BUSHO).killed = 1;
        Unit(0, w.clan(clanC).toushu).killed = 1;
        Unit(0, w.clan(clanD).toushu);
        Kassen_Deaths_Apply();
        std::vector<int> want = order ? std::vector<int>{clanC, clanB, clanA}
                                      : std::vector<int>{clanB, clanC, clanA};
        EXPECT_EQ(g_heirSearches, want);
        EXPECT_EQ(w.general(w.clan(clanD).toushu).dead, 0);
        // A repeat settles nobody again.
        g_heirSearches.clear();
        Kassen_Deaths_Apply();
        EXPECT_TRUE(g_heirSearches.empty());
    }
}

TEST_F(DeathsTest, HeadKilledOnAnAlliesSideIsHisOwnClansHead)
{
    int16_t headA = w.clan(clanA).toushu;
    int16_t headB = w.clan(clanB).toushu;
    int16_t commander = w.AddGeneral(clanB, "総", "大将");
    g_KassenState.commanderBushoA = commander;
    Unit(1, commander);
    Unit(1, headA).killed = 1;
    Kassen_Deaths_Apply();
    EXPECT_EQ(w.general(headA).dead, 1);
    EXPECT_EQ(w.general(headB).dead, 0);
    // Without heir or candidate nobody succeeds; the dead head is left to the roster passes.
    EXPECT_EQ(g_heirSearches, std::vector<int>{clanA});
    EXPECT_EQ(w.clan(clanA).toushu, headA);
}

TEST_F(DeathsTest, RetainerMidListLeavesTheOthersInOrder)
{
    int16_t patron = w.AddGeneral(clanA, "親", "方");
    int16_t r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = w.AddGeneral(clanA, "寄", "騎");
        w.general(r[i]).yorioya = patron;
        w.general(patron).yoriki[i] = r[i];
    }
    Unit(1, r[1]).killed = 1;
    Kassen_Deaths_Apply();
    const Busho& p = w.general(patron);
    EXPECT_EQ(p.yoriki[0], r[0]);
    EXPECT_EQ(p.yoriki[1], r[2]);
    EXPECT_EQ(p.yoriki[2], -1);
    const Busho& dead = w.general(r[1]);
    EXPECT_EQ(dead.dead, 1);
    EXPECT_EQ(dead.post, POST_NONE);
    EXPECT_EQ(dead.homeCastle, -1);
    EXPECT_EQ(dead.yorioya, -1);
}

// A 宿将 who is another man's retainer lords a castle and falls: settled as a retainer, he is
// detached at once, and the castle goes on as any fallen lord's does, a castle held for the clan
// to the clan's head, a castle of his outside house to the house's head, his patron. It is not
// left to a dead lord.
TEST_F(DeathsTest, AFallenRetainersCastleGoesOnAsAFallenLordsDoes)
{
    struct Case {
        const char* what;
        bool outsideHouse;  // the castle is his outside house's, whose head is his patron
    };
    const Case cases[] = {{"a castle held for the clan", false}, {"a castle of his outside house", true}};
    uint8_t kuni = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t patronHome = w.AddCastle(kuni++, "親城");
        const int16_t castle = w.AddCastle(kuni++, "寄城");
        int16_t patron = -1;
        int16_t house = -1;
        if (c.outsideHouse) {
            house = HousedGroup(GROUPKIND_TOZAMA, clanA, patronHome, LORDCLASS_TOZAMA, &patron);
        } else {
            patron = w.AddGeneral(clanA, "親", "方");
            w.general(patron).post = POST_SHUKUSHOU;
            w.Own(patronHome, clanA, patron);
            w.castle(patronHome).lordClass = LORDCLASS_SHUKUSHOU;
        }
        const int16_t r = w.AddGeneral(clanA, "寄", "将");
        Busho& b = w.general(r);
        b.group = house;
        b.post = POST_SHUKUSHOU;
        b.yorioya = patron;
        w.general(patron).yoriki[0] = r;
        w.Own(castle, clanA, r, house);
        w.castle(castle).lordClass = int8_t(c.outsideHouse ? LORDCLASS_TOZAMA : LORDCLASS_SHUKUSHOU);
        b.stationCastle = patronHome;
        ASSERT_EQ(Busho_Standing_Get(r), STANDING_YORIKI);

        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(1, r).killed = 1;
        Kassen_Deaths_Apply();
        ASSERT_EQ(b.dead, 1);
        const Siro& s = w.castle(castle);
        EXPECT_EQ(s.lord, c.outsideHouse ? patron : w.clan(clanA).toushu);
        EXPECT_EQ(s.lordClass, int8_t(c.outsideHouse ? LORDCLASS_TOZAMA : LORDCLASS_TOUSHU));
        EXPECT_EQ(s.ownerGroup, house);
        EXPECT_EQ(w.general(patron).yoriki[0], -1);
    }
}

TEST_F(DeathsTest, HeirWithRetainersReleasesThemToTheMainCastleAndHandsBackHisCastle)
{
    int16_t heir = w.AddGeneral(clanA, "世", "継");
    w.clan(clanA).yotsugi[1] = heir;
    w.general(heir).post = POST_YOTSUGI;
    w.Own(levyCastle, clanA, heir);
    w.castle(levyCastle).lordClass = LORDCLASS_YOTSUGI;
    int16_t ret = w.AddGeneral(clanA, "寄", "騎");
    w.general(heir).yoriki[0] = ret;
    w.general(ret).yorioya = heir;
    w.general(ret).stationCastle = levyCastle;
    w.general(ret).marching = 1;
    w.general(ret).marchTarget = castleB;
    w.kuni(3).taishu = heir;
    Unit(1, heir).killed = 1;
    Kassen_Deaths_Apply();
    EXPECT_EQ(w.general(heir).dead, 1);
    EXPECT_EQ(w.clan(clanA).yotsugi[1], -1);
    EXPECT_EQ(w.castle(levyCastle).lord, w.clan(clanA).toushu);
    EXPECT_EQ(w.castle(levyCastle).lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(w.general(ret).yorioya, -1);
    EXPECT_EQ(w.general(ret).stationCastle, castleA);
    EXPECT_EQ(w.general(ret).marching, 0);
    EXPECT_EQ(w.general(ret).marchTarget, -1);
    EXPECT_EQ(w.kuni(3).taishu, -1);
}

TEST_F(DeathsTest, GroupHeadWithoutSuccessorLeavesHisCastlesByMasterClan)
{
    for (int mastered = 0; mastered <= 1; ++mastered) {
        SCOPED_TRACE(mastered);
        int16_t castle = w.AddCastle(uint8_t(10 + mastered), "組城");
        int16_t head = w.AddGeneral(mastered ? clanA : uint8_t(255), "組", "頭");
        int16_t grp = w.AddGroup(mastered ? GROUPKIND_FUDAI : GROUPKIND_GOUZOKU, "組", head,
                                 mastered ? clanA : uint8_t(255));
        w.Own(castle, mastered ? clanA : uint8_t(255), head, grp);
        w.castle(castle).lordClass = mastered ? LORDCLASS_SHUKUSHOU : LORDCLASS_GOUZOKU;
        w.group(grp).homeCastle = castle;
        w.group(grp).chusei = 5;
        g_KassenState.countA = 0;
        Unit(1, head).killed = 1;
        Kassen_Deaths_Apply();
        EXPECT_EQ(w.general(head).dead, 1);
        EXPECT_EQ(w.group(grp).head, -1);
        EXPECT_EQ(w.group(grp).chusei, 0);
        EXPECT_EQ(w.castle(castle).ownerGroup, -1);
        if (mastered) {
            EXPECT_EQ(w.castle(castle).lord, w.clan(clanA).toushu);
        } else {
            EXPECT_EQ(w.castle(castle).lordClass, int8_t(LORDCLASS_NONE));
        }
    }
}

// A group head falls defending a castle: the generals stationed there go to their group's home
// castle or (with none, as an officer band's men) their clan's main castle, while the generals who hold the castle as their own home
// stay in it and take no station beside it.
TEST_F(DeathsTest, GroupHeadsDeathMovesTheStationedGeneralsAndLeavesTheCastleHoldersHome)
{
    w.Own(levyCastle, clanB);
    g_KassenState.castle = levyCastle;
    const int16_t head = w.AddGeneral(clanB, "組", "頭");
    const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "譜代", head, clanB);
    ASSERT_NE(grp, -1);
    const int16_t otherHead = w.AddGeneral(clanB, "他", "頭");
    const int16_t other = w.AddGroup(GROUPKIND_FUDAI, "他組", otherHead, clanB);
    const int16_t member = w.AddGeneral(clanB, "組", "衆");
    w.general(member).group = other;
    const int16_t holder = w.AddGeneral(clanB, "城", "持");
    w.general(holder).post = POST_SHUKUSHOU;
    const int16_t stationed = w.AddGeneral(clanB, "在", "番");
    w.general(stationed).homeCastle = -1;
    w.general(stationed).stationCastle = levyCastle;
    for (int16_t g : {member, holder}) w.general(g).homeCastle = levyCastle;
    // A man of an officer band (a band has no home castle) marching from another castle of the
    // clan to the castle fought over.
    const int16_t bandHead = w.AddGeneral(clanB, "衆", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "衆", bandHead, clanB);
    w.group(band).homeCastle = -1;
    const int16_t from = w.AddCastle(4, "丁城");
    w.Own(from, clanB);
    const int16_t bandMan = w.AddGeneral(clanB, "衆", "者");
    Busho& bm = w.general(bandMan);
    bm.group = band;
    bm.homeCastle = -1;
    bm.stationCastle = from;
    bm.marching = 1;
    bm.marchTarget = levyCastle;
    Unit(0, head).killed = 1;
    Kassen_Deaths_Apply();
    ASSERT_EQ(w.general(head).dead, 1);
    struct { int16_t busho; int16_t home, station; } want[] = {
        {stationed, -1, castleB}, {member, levyCastle, -1}, {holder, levyCastle, -1}, {bandMan, -1, castleB}};
    for (const auto& c : want) {
        SCOPED_TRACE(c.busho);
        EXPECT_EQ(w.general(c.busho).homeCastle, c.home);
        EXPECT_EQ(w.general(c.busho).stationCastle, c.station);
    }
}

// A band head falls in the field before a castle of his clan. A retainer marching on the castle
// with his patron is stationed at his patron's home castle and stays so, on either side and
// whether or not the band takes him as its new head; the band's other men go to the clan's main
// castle. (The death is settled as he falls: what it leaves must be right without the roster
// clean-up that ends the battle.)
TEST_F(DeathsTest, GroupHeadsDeathLeavesAnotherPatronsRetainersWithTheirPatron)
{
    w.Own(levyCastle, clanB);
    g_KassenState.castle = levyCastle;
    // A castle lord with his home castle of the clan, marching on the castle fought over with
    // the retainer given to him.
    auto patronWithRetainer = [&](uint8_t clan, int16_t home, int16_t* retainer) {
        const int16_t patron = w.AddGeneral(clan, "寄", "親");
        Busho& p = w.general(patron);
        p.post = POST_SHUKUSHOU;
        p.homeCastle = home;
        p.marching = 1;
        p.marchTarget = levyCastle;
        w.Own(home, clan, patron);
        w.castle(home).lordClass = LORDCLASS_SHUKUSHOU;
        *retainer = w.AddGeneral(clan, "寄", "騎");
        Busho& r = w.general(*retainer);
        r.homeCastle = -1;
        r.stationCastle = home;
        r.marching = 1;
        r.marchTarget = levyCastle;
        r.yorioya = patron;
        p.yoriki[0] = *retainer;
        return patron;
    };
    uint8_t kuni = 10;
    for (const bool heir : {true, false}) {
        SCOPED_TRACE(heir ? "the retainer is the band's heir" : "the retainer is a man of the band");
        int16_t retB = -1, retA = -1;
        const int16_t homeB = w.AddCastle(kuni++, "親城");
        const int16_t homeA = w.AddCastle(kuni++, "敵親城");
        const int16_t from = w.AddCastle(kuni++, "丁城");
        w.Own(from, clanB);
        const int16_t patronB = patronWithRetainer(clanB, homeB, &retB);
        const int16_t patronA = patronWithRetainer(clanA, homeA, &retA);
        const int16_t bandHead = w.AddGeneral(clanB, "衆", "頭");
        const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "衆", bandHead, clanB);
        const int16_t bandMan = w.AddGeneral(clanB, "衆", "者");
        for (int16_t g : {bandHead, bandMan, retB}) {
            Busho& b = w.general(g);
            b.group = band;
            b.homeCastle = -1;
            b.stationCastle = from;
            b.marching = 1;
            b.marchTarget = levyCastle;
        }
        w.general(retB).stationCastle = homeB;
        w.group(band).homeCastle = -1;
        w.group(band).kankei[0] = {clanB, GROUPSTATE_VASSAL, 50, 0};
        w.group(band).heirs[1] = heir ? retB : bandMan;
        ASSERT_EQ(Busho_Yoriki_Check(), 0);
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(0, bandHead).killed = 1;
        Kassen_UnitDeath_Apply(BATTLESIDE_B, 0);
        ASSERT_EQ(w.general(bandHead).dead, 1);
        EXPECT_EQ(w.group(band).head, heir ? retB : bandMan);
        struct { int16_t busho, station, patron; } want[] = {
            {retB, homeB, patronB}, {retA, homeA, patronA}, {bandMan, castleB, -1}};
        for (const auto& c : want) {
            SCOPED_TRACE(c.busho);
            const Busho& b = w.general(c.busho);
            EXPECT_EQ(b.homeCastle, -1);
            EXPECT_EQ(b.stationCastle, c.station);
            EXPECT_EQ(b.marchTarget, levyCastle);
            EXPECT_EQ(b.yorioya, c.patron);
        }
        EXPECT_EQ(Busho_Yoriki_Check(), 0);
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

// A man of the 譜代 house F falls in a battle over another castle: its head H, who lives at its
// seat S, or its heir G, who lives at its castle C. Two retainers serve him at his home: an
// officer of the clan of no house, and a man of F. Both are freed and go home: the officer to the
// clan's main castle, the man of F to its seat. The officer was left at S, or sent there, a castle
// of a house he is no man of. A head who is the house's last man has only the officer, who
// leaves S as well: no new head of F sends him away from it.
TEST_F(DeathsTest, AFallenHouseMansRetainersGoHomeToTheirOwnHouseOrTheMainCastle)
{
    const struct {
        const char* name;
        bool headFalls;
        bool lastMan;  // the head is the house's only man: nobody heads it after him
    } cases[] = {
        {"the house's head falls", true, false},
        {"the house's heir falls", false, false},
        {"the house's head, its last man, falls", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const bool headFalls = k.headFalls;
        TearDown();
        w = FixtureWorld{};
        SetUp();
        w.Own(levyCastle, clanB);
        g_KassenState.castle = levyCastle;
        const int16_t seat = w.AddCastle(4, "本拠");
        const int16_t c = w.AddCastle(5, "支城");
        int16_t h = -1;
        const int16_t f = HousedGroup(GROUPKIND_FUDAI, clanB, seat, LORDCLASS_SHUKUSHOU, &h);
        w.group(f).homeCastle = seat;
        int16_t g = -1;
        if (!k.lastMan) {
            g = w.AddGeneral(clanB, "組", "継");
            w.general(g).group = f;
            w.Own(c, clanB, g, f);
            w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
            w.group(f).heirs[1] = g;
        }
        const int16_t patron = headFalls ? h : g;
        const int16_t home = headFalls ? seat : c;
        const int16_t officer = w.AddGeneral(clanB, "与", "力");
        int16_t kin = -1;
        if (!k.lastMan) {
            kin = w.AddGeneral(clanB, "組", "衆");
            w.general(kin).group = f;
        }
        int slot = 0;
        for (int16_t r : {officer, kin}) {
            if (r == -1) continue;
            Busho& b = w.general(r);
            b.homeCastle = -1;
            b.stationCastle = home;
            b.yorioya = patron;
            w.general(patron).yoriki[slot++] = r;
        }
        ASSERT_EQ(Busho_Yoriki_Check(), 0);

        Unit(0, patron).killed = 1;
        Kassen_Deaths_Apply();
        ASSERT_EQ(w.general(patron).dead, 1);
        if (!k.lastMan) {
            ASSERT_EQ(w.group(f).homeCastle, seat);
        }
        EXPECT_EQ(w.general(officer).yorioya, -1);
        EXPECT_EQ(w.general(officer).stationCastle, castleB);
        if (!k.lastMan) {
            EXPECT_EQ(w.general(kin).yorioya, -1);
            EXPECT_EQ(w.general(kin).stationCastle, seat);
        }
        EXPECT_EQ(Busho_Yoriki_Check(), 0);
        EXPECT_EQ(Busho_FudaiStation_Repair(), 0);
    }
}

// A group head falls in a battle over his group's home castle, which the group still holds, and
// his heir succeeds him: the heir takes the castle as his home and lords it, and the group stays a
// house of its kind there under him, whether it serves a clan or stands alone.
TEST_F(DeathsTest, GroupHeadsDeathAtTheHeldHomeCastleLeavesTheHeirHousedThere)
{
    struct Case {
        uint8_t kind, master, lordClass;
    };
    const Case cases[] = {
        {GROUPKIND_FUDAI, clanB, LORDCLASS_SHUKUSHOU},
        {GROUPKIND_TOZAMA, clanB, LORDCLASS_TOZAMA},
        {GROUPKIND_GOUZOKU, CLAN_NONE, LORDCLASS_GOUZOKU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const int16_t castle = w.AddCastle(uint8_t(20 + c.kind), "組城");
        int16_t head = -1;
        const int16_t grp = HousedGroup(c.kind, c.master, castle, c.lordClass, &head);
        const int16_t heir = w.AddGeneral(c.master, "組", "嗣");
        w.general(heir).group = grp;
        w.general(heir).post = POST_SAMURAI;
        w.general(heir).homeCastle = -1;
        w.general(heir).stationCastle = castle;
        w.group(grp).heirs[1] = heir;
        g_KassenState.castle = castle;
        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(0, head).killed = 1;
        Kassen_Deaths_Apply();
        ASSERT_EQ(w.general(head).dead, 1);
        EXPECT_EQ(w.group(grp).head, heir);
        EXPECT_EQ(w.group(grp).kind, c.kind);
        EXPECT_EQ(w.group(grp).homeCastle, castle);
        EXPECT_EQ(w.general(heir).homeCastle, castle);
        EXPECT_EQ(w.general(heir).stationCastle, -1);
        EXPECT_EQ(w.general(heir).post, POST_SHUKUSHOU);
        EXPECT_EQ(w.castle(castle).lord, heir);
        EXPECT_EQ(w.castle(castle).ownerGroup, grp);
    }
}

// A group heir or a senior officer of a group falls while he lords a castle his group holds
// beside its home. A 外様 house's castle passes to the house's head, so that the outside vassal's
// castle keeps a lord of its own house; a 譜代 house's castle passes to the clan's head, and with
// it out of the group's hands (a clan head does not lord for a vassal house); a man without clan
// leaves it to his group's head, and the group keeps it.
TEST_F(DeathsTest, AGroupMansCastleGoesToTheHeadItsHouseServes)
{
    struct Case {
        uint8_t kind, clan, lordClass;
        bool heir;         // in the group's succession list, else a senior officer (宿将)
        bool toClanHead;   // else to the group's head, the group keeping the castle
        uint8_t wantClass;
    };
    const Case cases[] = {
        {GROUPKIND_TOZAMA, clanB, LORDCLASS_TOZAMA, true, false, LORDCLASS_TOZAMA},
        {GROUPKIND_TOZAMA, clanB, LORDCLASS_TOZAMA, false, false, LORDCLASS_TOZAMA},
        {GROUPKIND_FUDAI, clanB, LORDCLASS_SHUKUSHOU, true, true, LORDCLASS_TOUSHU},
        {GROUPKIND_FUDAI, clanB, LORDCLASS_SHUKUSHOU, false, true, LORDCLASS_TOUSHU},
        {GROUPKIND_GOUZOKU, CLAN_NONE, LORDCLASS_GOUZOKU, true, false, LORDCLASS_GOUZOKU},
    };
    uint8_t kuni = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.heir ? " heir" : " officer"));
        const int16_t home = w.AddCastle(kuni++, "本拠");
        const int16_t held = w.AddCastle(kuni++, "支城");
        int16_t head = -1;
        const int16_t grp = HousedGroup(c.kind, c.clan, home, c.lordClass, &head);
        const int16_t man = w.AddGeneral(c.clan, "組", "衆");
        Busho& m = w.general(man);
        m.clan = int8_t(c.clan);
        m.group = grp;
        m.post = POST_SHUKUSHOU;
        m.homeCastle = held;
        m.stationCastle = -1;
        if (c.heir) w.group(grp).heirs[1] = man;
        w.Own(held, c.clan, man, grp);
        w.castle(held).lordClass = int8_t(c.lordClass);
        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(0, man).killed = 1;
        Kassen_Deaths_Apply();
        ASSERT_EQ(m.dead, 1);
        const int16_t wantLord = c.toClanHead ? w.clan(c.clan).toushu : head;
        EXPECT_EQ(w.castle(held).lord, wantLord);
        EXPECT_EQ(w.castle(held).lordClass, int8_t(c.wantClass));
        EXPECT_EQ(w.castle(held).ownerGroup, c.toClanHead ? int16_t(-1) : grp);
        EXPECT_EQ(w.castle(home).ownerGroup, grp) << "the group's home stays its own";
        EXPECT_EQ(w.group(grp).kind, c.kind);
    }
}

// A castle lord of no house falls in battle, a 宿将 or a 家老 who governs the province of his
// castles: his castles go back to his clan's head, his retainers to the clan's main castle, and
// no castle is left to a dead lord.
TEST_F(DeathsTest, AFallenCastleLordsCastlesGoBackToHisClansHead)
{
    struct Case {
        const char* what;
        uint8_t post;
    };
    const Case cases[] = {{"a senior officer", POST_SHUKUSHOU}, {"a governor", POST_KAROU}};
    uint8_t kuni = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint8_t province = kuni++;
        const int16_t home = w.AddCastle(province, "居城");
        const int16_t other = w.AddCastle(province, "支城");
        const int16_t lord = w.AddGeneral(clanA, "城", "主");
        Busho& b = w.general(lord);
        b.post = c.post;
        b.homeCastle = home;
        for (int16_t castle : {home, other}) {
            w.Own(castle, clanA, lord);
            w.castle(castle).lordClass = int8_t(c.post == POST_KAROU ? LORDCLASS_KAROU : LORDCLASS_SHUKUSHOU);
        }
        w.kuni(province).shihai = int8_t(clanA);
        if (c.post == POST_KAROU) w.kuni(province).taishu = lord;
        const int16_t retainer = w.AddGeneral(clanA, "寄", "騎");
        w.general(retainer).homeCastle = -1;
        w.general(retainer).stationCastle = home;
        w.general(retainer).yorioya = lord;
        b.yoriki[0] = retainer;
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(1, lord).killed = 1;
        Kassen_Deaths_Apply();
        ASSERT_EQ(b.dead, 1);
        for (int16_t castle : {home, other}) {
            EXPECT_EQ(w.castle(castle).lord, w.clan(clanA).toushu) << castle;
            EXPECT_EQ(w.castle(castle).lordClass, int8_t(LORDCLASS_TOUSHU)) << castle;
        }
        EXPECT_EQ(w.kuni(province).taishu, -1);
        EXPECT_EQ(w.general(retainer).yorioya, -1);
        EXPECT_EQ(w.general(retainer).stationCastle, castleA);
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        // The small world has no map markers for the oracle's layout check.
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    }
}

// The head of a 譜代 house falls in battle at his seat while he also lords a castle of the clan,
// as its governor (家老) or as a senior officer (宿将), with an heir in the house's succession or
// without. The seat stays the house's under its heir (without one it goes to the clan's head out
// of the house's hands); the clan's castle goes to the clan's head with his lord class; the
// fallen man's retainer, free now, stands at the clan's main castle or his house's seat; and once
// the battle has closed no check finds anything. With an heir the clan's castle kept the dead man
// as its lord; without one it kept the dead man's lord class.
TEST_F(DeathsTest, AFallenHouseHeadsCastleOfTheClanGoesToTheClansHead)
{
    struct Case {
        const char* what;
        uint8_t post;
        bool heir;
    };
    const Case cases[] = {
        {"a governor with an heir", POST_KAROU, true},
        {"a governor without heir", POST_KAROU, false},
        {"a senior officer with an heir", POST_SHUKUSHOU, true},
        {"a senior officer without heir", POST_SHUKUSHOU, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row on a world of its own.
        TearDown();
        w = FixtureWorld{};
        SetUp();
        // The small world has no map markers for the oracle's layout check.
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        const int16_t headB = w.clan(clanB).toushu;
        const uint8_t province = 30;
        const int8_t lordClass = int8_t(c.post == POST_KAROU ? LORDCLASS_KAROU : LORDCLASS_SHUKUSHOU);
        const int16_t seat = w.AddCastle(province, "家城");
        const int16_t governed = w.AddCastle(province, "預城");
        int16_t head = -1;
        const int16_t house = HousedGroup(GROUPKIND_FUDAI, clanB, seat, uint8_t(lordClass), &head);
        Busho& h = w.general(head);
        h.post = c.post;
        w.Own(governed, clanB, head);
        w.castle(governed).lordClass = lordClass;
        h.homeCastle = seat;
        w.kuni(province).shihai = int8_t(clanB);
        if (c.post == POST_KAROU) w.kuni(province).taishu = head;
        const int16_t retainer = w.AddGeneral(clanB, "寄", "騎");
        w.general(retainer).homeCastle = -1;
        w.general(retainer).stationCastle = seat;
        w.general(retainer).yorioya = head;
        h.yoriki[0] = retainer;
        int16_t heir = -1;
        if (c.heir) {
            heir = w.AddGeneral(clanB, "家", "嗣");
            Busho& n = w.general(heir);
            n.group = house;
            n.homeCastle = -1;
            n.stationCastle = seat;
            w.group(house).heirs[1] = heir;
        }
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});

        g_KassenState.castle = seat;
        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(0, head).killed = 1;
        Kassen_UnitDeath_Apply(BATTLESIDE_B, 0);
        Kassen_Result_Apply();
        ASSERT_EQ(h.dead, 1);
        EXPECT_EQ(w.castle(governed).lord, headB);
        EXPECT_EQ(w.castle(governed).lordClass, int8_t(LORDCLASS_TOUSHU));
        EXPECT_EQ(w.castle(governed).ownerGroup, -1);
        EXPECT_EQ(w.kuni(province).taishu, -1);
        if (c.heir) {
            EXPECT_EQ(w.group(house).head, heir);
            EXPECT_EQ(w.group(house).homeCastle, seat);
            EXPECT_EQ(w.castle(seat).lord, heir);
            EXPECT_EQ(w.castle(seat).ownerGroup, house);
            EXPECT_EQ(w.general(heir).homeCastle, seat);
        } else {
            EXPECT_EQ(w.castle(seat).lord, headB);
            EXPECT_EQ(w.castle(seat).lordClass, int8_t(LORDCLASS_TOUSHU));
            EXPECT_EQ(w.castle(seat).ownerGroup, -1);
        }
        const Busho& r = w.general(retainer);
        EXPECT_EQ(r.yorioya, -1);
        const int16_t at = Busho_Castle_Get(retainer);
        EXPECT_TRUE(at == castleB || (c.heir && at == seat)) << at;
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    }
}

// The clan head's own house is seated at a castle of its own that another man of it lords, an
// heir of the house or a senior officer. He falls in battle: the seat stays the house's, under
// its head, the clan's head; no check finds anything once the battle has closed.
TEST_F(DeathsTest, TheSeatOfTheClanHeadsHouseStaysWithTheHouseWhenItsLordFalls)
{
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    const int16_t headB = w.clan(clanB).toushu;
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "本家", headB, clanB);
    w.general(headB).homeCastle = castleB;
    uint8_t kuni = 30;
    for (const bool heir : {true, false}) {
        SCOPED_TRACE(heir ? "an heir of the house" : "a senior officer of the house");
        const int16_t seat = w.AddCastle(kuni++, "家城");
        const int16_t man = w.AddGeneral(clanB, "本", "臣");
        Busho& m = w.general(man);
        m.group = house;
        m.post = POST_SHUKUSHOU;
        w.Own(seat, clanB, man, house);
        w.castle(seat).lordClass = LORDCLASS_SHUKUSHOU;
        w.group(house).heirs[1] = heir ? man : int16_t(-1);
        w.group(house).homeCastle = seat;
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        g_KassenState.castle = castleA;
        g_KassenState.countA = g_KassenState.countB = 0;
        Unit(0, man).killed = 1;
        Kassen_Deaths_Apply();
        Kassen_Result_Apply();
        ASSERT_EQ(m.dead, 1);
        EXPECT_EQ(w.group(house).homeCastle, seat);
        EXPECT_EQ(w.castle(seat).ownerGroup, house);
        EXPECT_EQ(w.castle(seat).lord, headB);
        EXPECT_EQ(w.castle(seat).lordClass, int8_t(LORDCLASS_TOUSHU));
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    }
}

// The clan's head, his clan's last man, falls in an exchange; another death of the same battle
// runs the roster passes, which clear his record; his unit, still marked killed, is reported
// again by a later exchange. He is settled once: he stays the clan's recorded head and lord of
// its main castle for the update's succession, and no check finds a castle without lord.
TEST_F(DeathsTest, AGeneralKilledAgainInTheSameBattleIsSettledOnce)
{
    // The small world has no map markers for the oracle's layout check.
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    const int16_t head = w.clan(clanB).toushu;
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    Unit(0, head).killed = 1;
    Kassen_UnitDeath_Apply(BATTLESIDE_B, 0);
    ASSERT_EQ(w.general(head).dead, 1);
    Roster_DeadPosts_Clear();
    ASSERT_EQ(w.general(head).clan, -1);
    Kassen_UnitDeath_Apply(BATTLESIDE_B, 0);
    EXPECT_EQ(w.clan(clanB).toushu, head);
    EXPECT_EQ(w.castle(castleB).lord, head);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

// A clan's head has fallen with no successor in play; his record is cleared, and he stays its
// head until the update's succession. The 宿将 who lords its main castle falls too: the castle
// goes to the clan's head, to pass with his to the next one, not to nobody.
TEST_F(DeathsTest, AFallenLordsCastleGoesToHisClansFallenHeadAwaitingSuccession)
{
    for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    const int16_t head = w.clan(clanB).toushu;
    Busho& h = w.general(head);
    h.dead = 1;
    h.clan = -1;
    h.post = POST_NONE;
    h.homeCastle = -1;
    const int16_t elder = w.AddGeneral(clanB, "宿", "将");
    w.general(elder).post = POST_SHUKUSHOU;
    w.general(elder).homeCastle = castleB;
    w.Own(castleB, clanB, elder);
    w.castle(castleB).lordClass = LORDCLASS_SHUKUSHOU;
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    Unit(0, elder).killed = 1;
    Kassen_UnitDeath_Apply(BATTLESIDE_B, 0);
    ASSERT_EQ(w.general(elder).dead, 1);
    EXPECT_EQ(w.castle(castleB).lord, head);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(DeathsTest, DamagedUnitsAndHandlersReadNothingOutOfRange)
{
    int16_t g = w.AddGeneral(clanA, "武", "者");
    w.general(g).post = POST_SHUKUSHOU;
    w.general(g).clan = int8_t(120);
    w.general(g).group = 1000;
    Unit(1, g).killed = 1;
    Unit(1, -1).killed = 1;
    Unit(0, 3000).killed = 1;
    g_KassenState.countB = 200;
    g_KassenState.castle = 600;
    Kassen_Deaths_Apply();
    EXPECT_EQ(w.general(g).dead, 1);
    Kassen_UnitDeath_Apply(BATTLESIDE_A, 13);
    Yoriki_Death_Apply(-1);
    GroupHead_Death_Apply(BATTLESIDE_B, g, 1000);
    Toushu_Death_Apply(BATTLESIDE_A, 3000);
}

} // namespace
