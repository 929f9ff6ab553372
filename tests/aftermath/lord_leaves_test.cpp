// A castle lord who leaves play or his clan in a battle or at a fallen castle: what becomes of
// the castles he lorded, of his house's seat above all, and that every check finds the world sound
// afterwards.
#include "aftermath_fixture.h"

#include <string>
#include <vector>

#include "aftermath/aftermath_needs.h"
#include "aftermath/settle.h"
#include "harness/world_findings.h"
#include "tables/busho_status.h"
#include "tables/roster_normalize.h"
#include "tables/roster_upkeep.h"

namespace {

class LordLeaves : public AftermathTest {
protected:
    // Each case on a world of its own.
    void Fresh()
    {
        TearDown();
        w = FixtureWorld{};
        SetUp();
    }
    // Clan B's head heads his own 譜代 house, seated at a castle of it he lords; a man of the
    // house, next in its succession, serves at the seat.
    void OwnHouse()
    {
        headB = w.clan(clanB).toushu;
        seat = w.AddCastle(30, "家城");
        house = w.AddGroup(GROUPKIND_FUDAI, "本家", headB, clanB);
        w.Own(seat, clanB, headB, house);
        w.castle(seat).lordClass = LORDCLASS_TOUSHU;
        w.general(headB).homeCastle = castleB;
        w.group(house).homeCastle = seat;
        kin = NextOfGroup(house, seat, "本", "嗣");
    }
    // A man of clan B in the group, next in its succession, serving at `station` without a home.
    int16_t NextOfGroup(int16_t group, int16_t station, const char* sei, const char* mei)
    {
        const int16_t m = w.AddGeneral(clanB, sei, mei);
        Busho& b = w.general(m);
        b.group = group;
        b.homeCastle = -1;
        b.stationCastle = station;
        w.group(group).heirs[1] = m;
        return m;
    }
    // Clan A has taken `castle` in the siege being settled; its head lords it from his main castle.
    void VictorTakes(int16_t castle)
    {
        const int16_t headA = w.clan(clanA).toushu;
        w.Own(castle, clanA, headA);
        w.general(headA).homeCastle = castleA;
        w.castle(castle).lordClass = LORDCLASS_TOUSHU;
        g_KassenState.castle = castle;
    }
    int16_t headB = -1, seat = -1, house = -1, kin = -1;
};

}  // namespace

// The clan's head, who heads his own house and lords its seat, falls in a field battle, or is
// routed in an assault and detached at once; an officer of the clan succeeds him. His house goes
// to the next of its succession at once, who lords its seat and lives there; the seat kept the
// dead man as its lord until the next update (or, detached, went to the new clan head out of the
// house's hands).
TEST_F(LordLeaves, AClanHeadWhoFallsLeavesHisOwnHouseToItsNextHead)
{
    for (const bool routed : {false, true}) {
        SCOPED_TRACE(routed ? "routed in an assault" : "killed in a field battle");
        Fresh();
        OwnHouse();
        const int16_t officer = w.AddGeneral(clanB, "家", "臣");
        w.general(officer).homeCastle = -1;
        w.general(officer).stationCastle = castleB;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        g_KassenState.castle = castleA;
        Unit(0, headB).killed = 1;
        Kassen_Deaths_Apply();
        if (routed) {
            w.general(headB).dead = 1;
            Busho_Dead_Detach(headB);
        }
        Kassen_Result_Apply();
        ASSERT_EQ(w.general(headB).dead, 1);
        EXPECT_EQ(w.clan(clanB).toushu, officer);
        EXPECT_EQ(w.group(house).head, kin);
        EXPECT_EQ(w.group(house).homeCastle, seat);
        EXPECT_EQ(w.castle(seat).lord, kin);
        EXPECT_EQ(w.castle(seat).ownerGroup, house);
        EXPECT_EQ(w.general(kin).homeCastle, seat);
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The head of a 譜代 or outside house is taken into the victor's service at a fallen castle; a
// man of his house lords another castle of it. The house serves the victor as an officer band,
// and its men of the old clan go out of service: the castle that man lorded goes to the old
// clan's head, out of the band's hands. It kept a lord out of service, held by a band.
TEST_F(LordLeaves, AHouseHeadTakenIntoServiceLeavesNoCastleToHisMenOutOfService)
{
    for (const uint8_t kind : {uint8_t(ROUJOU_FUDAI_HEAD), uint8_t(ROUJOU_TOZAMA_HEAD)}) {
        SCOPED_TRACE(int(kind));
        Fresh();
        const bool fudai = kind == ROUJOU_FUDAI_HEAD;
        const int8_t cls = int8_t(fudai ? LORDCLASS_SHUKUSHOU : LORDCLASS_TOZAMA);
        const int16_t h = w.AddGeneral(clanB, "組", "頭");
        const int16_t grp = w.AddGroup(fudai ? GROUPKIND_FUDAI : GROUPKIND_TOZAMA, "組", h, clanB);
        w.Own(levyCastle, clanB, h, grp);
        w.castle(levyCastle).lordClass = cls;
        w.group(grp).homeCastle = levyCastle;
        const int16_t other = w.AddCastle(30, "支城");
        const int16_t man = w.AddGeneral(clanB, "組", "衆");
        w.general(man).group = grp;
        w.Own(other, clanB, man, grp);
        w.castle(other).lordClass = cls;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});
        // The castle fought over is the victor's now.
        VictorTakes(levyCastle);

        Rakujou_Kind_Apply(kind, BATTLESIDE_B, clanB, h, -1, levyCastle, clanA, -1, 1);
        Roster_Normalize();
        ASSERT_EQ(Clan_Index(w.general(h).clan), clanA);
        EXPECT_EQ(w.general(man).unplaced, 1);
        EXPECT_EQ(w.castle(other).lord, w.clan(clanB).toushu);
        EXPECT_EQ(w.castle(other).lordClass, int8_t(LORDCLASS_TOUSHU));
        EXPECT_EQ(w.castle(other).ownerGroup, -1);
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// The clan's head, who heads his own house, is taken into the victor's service as his main castle
// falls, and his clan falls with him. He leaves his house, of no clan now, whose next head lords
// its seat and lives there. He served the victor as a man of a house of no clan, its seat left
// without lord.
TEST_F(LordLeaves, AClanHeadTakenIntoServiceLeavesHisOwnHouseToItsNextHead)
{
    OwnHouse();
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});
    VictorTakes(castleB);

    Rakujou_Kind_Apply(ROUJOU_TOUSHU, BATTLESIDE_B, clanB, headB, -1, castleB, clanA, -1, 1);
    Roster_Normalize();
    const Busho& former = w.general(headB);
    ASSERT_EQ(Clan_Index(former.clan), clanA);
    EXPECT_EQ(former.group, -1);
    EXPECT_EQ(w.group(house).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(w.group(house).head, kin);
    EXPECT_EQ(w.group(house).homeCastle, seat);
    EXPECT_EQ(w.castle(seat).lord, kin);
    EXPECT_EQ(w.castle(seat).ownerGroup, house);
    EXPECT_EQ(w.general(kin).homeCastle, seat);
    EXPECT_EQ(World_Findings(castleB), std::vector<std::string>{});
}

// The head of an officer band is caught in the clan's fallen main castle with nowhere to go: the
// band is dissolved, a ronin band of no clan. A man of it serving the clan at another castle
// leaves it and serves on without a group. Left in the ronin band, which the roster then made an
// officer band again, he served a clan his band did not.
TEST_F(LordLeaves, AManOfADissolvedBandServingElsewhereLeavesIt)
{
    const int16_t bandHead = w.AddGeneral(clanB, "侍", "頭");
    const int16_t band = w.AddGroup(GROUPKIND_SAMURAI, "侍組", bandHead, clanB);
    w.group(band).homeCastle = -1;
    w.group(band).kankei[0].state = GROUPSTATE_VASSAL;
    w.general(bandHead).homeCastle = -1;
    w.general(bandHead).stationCastle = castleB;
    const int16_t lord = w.AddGeneral(clanB, "城", "主");
    w.general(lord).post = POST_SHUKUSHOU;
    w.Own(levyCastle, clanB, lord);
    w.castle(levyCastle).lordClass = LORDCLASS_SHUKUSHOU;
    const int16_t man = NextOfGroup(band, levyCastle, "侍", "衆");
    Busho& m = w.general(man);
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});

    // The band's head is caught in the fallen main castle; no other main castle is left to him.
    g_RoujouList = {};
    for (int16_t& b : g_RoujouList.busho) b = -1;
    g_RoujouList.busho[0] = bandHead;
    g_RoujouList.kind[0] = ROUJOU_SAMURAI_HEAD;
    g_RoujouList.count = 1;
    Roujou_Busho_Settle(BATTLESIDE_B);
    ASSERT_EQ(w.general(bandHead).unplaced, 1);
    EXPECT_EQ(w.group(band).kind, GROUPKIND_RONIN);
    EXPECT_EQ(m.group, -1);
    EXPECT_EQ(Clan_Index(m.clan), clanB);
    EXPECT_EQ(m.unplaced, 0);
    EXPECT_EQ(m.stationCastle, levyCastle);
    EXPECT_EQ(World_Findings(castleB), std::vector<std::string>{});
}

// The clan falls as its head, caught in his main castle, enters the victor's service. A man of
// a 譜代 house of the clan, gentry now, was marching into a castle another house of the clan holds:
// serving no clan, he stands only in his house's castles, and the march ends, as after a ruin. He
// stood in the other house's castle, another clan's once either house served one again.
TEST_F(LordLeaves, AClanFallingWithItsHeadEndsTheMarchesOfItsHousesMen)
{
    int16_t heads[2], houses[2], seats[2];
    for (int i = 0; i < 2; ++i) {
        heads[i] = w.AddGeneral(clanB, "家", i == 0 ? "甲" : "乙");
        houses[i] = w.AddGroup(GROUPKIND_FUDAI, "家", heads[i], clanB);
        seats[i] = w.AddCastle(uint8_t(30 + i), "家城");
        w.Own(seats[i], clanB, heads[i], houses[i]);
        w.castle(seats[i]).lordClass = LORDCLASS_SHUKUSHOU;
        w.group(houses[i]).homeCastle = seats[i];
        w.general(heads[i]).stationCastle = -1;
    }
    Busho& marcher = w.general(heads[0]);
    marcher.marching = 1;
    marcher.marchTarget = seats[1];
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});
    const int16_t headB = w.clan(clanB).toushu;
    VictorTakes(castleB);

    Rakujou_Kind_Apply(ROUJOU_TOUSHU, BATTLESIDE_B, clanB, headB, -1, castleB, clanA, -1, 1);
    Roster_Normalize();
    ASSERT_EQ(w.group(houses[0]).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(marcher.marching, 0);
    EXPECT_EQ(marcher.marchTarget, -1);
    EXPECT_EQ(Busho_Castle_Get(heads[0]), seats[0]);
    EXPECT_EQ(World_Findings(castleB), std::vector<std::string>{});
}

// A clan heir heads a 譜代 house, as a former head 家督譲渡 left in the heir list does: a castle
// lord, he lords its seat, where he lives, and another castle of it; a man of the house is next in
// its succession. He falls in a field battle, or is taken into the
// victor's service at a castle of his clan that falls. His house goes to its next head at once,
// with both castles, held by the house. Read as the clan's heir first, his castles went on while
// he still headed the house: its seat went to the clan's head out of its hands, and the house kept
// a dead head, or was given a new head against a seat it no longer held.
TEST_F(LordLeaves, AClanHeirWhoHeadsAHouseLeavesItToItsNextHead)
{
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken into service" : "killed in a field battle");
        Fresh();
        const int16_t headB = w.clan(clanB).toushu;
        const int16_t heir = w.AddGeneral(clanB, "世", "継");
        Busho& h = w.general(heir);
        h.post = POST_SHUKUSHOU;
        w.clan(clanB).yotsugi[1] = heir;
        const int16_t hseat = w.AddCastle(30, "家城");
        const int16_t other = w.AddCastle(30, "支城");
        const int16_t grp = w.AddGroup(GROUPKIND_FUDAI, "組", heir, clanB);
        for (const int16_t c : {hseat, other}) {
            w.Own(c, clanB, heir, grp);
            w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
        }
        h.homeCastle = hseat;
        w.group(grp).homeCastle = hseat;
        const int16_t next = NextOfGroup(grp, hseat, "組", "嗣");
        Busho& n = w.general(next);
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        if (taken) {
            // He is caught in a castle of his clan the victor has taken.
            VictorTakes(levyCastle);
            Rakujou_Kind_Apply(ROUJOU_YOTSUGI, BATTLESIDE_B, clanB, heir, -1, levyCastle, clanA, -1, 1);
            Roster_Normalize();
            ASSERT_EQ(Clan_Index(h.clan), clanA);
            EXPECT_EQ(h.group, -1);
        } else {
            g_KassenState.castle = castleA;
            Unit(0, heir).killed = 1;
            Kassen_Deaths_Apply();
            Kassen_Result_Apply();
            ASSERT_EQ(h.dead, 1);
        }
        EXPECT_EQ(w.clan(clanB).toushu, headB);
        EXPECT_EQ(w.group(grp).head, next);
        EXPECT_EQ(w.group(grp).homeCastle, hseat);
        EXPECT_EQ(n.homeCastle, hseat);
        for (const int16_t c : {hseat, other}) {
            EXPECT_EQ(w.castle(c).lord, next) << c;
            EXPECT_EQ(w.castle(c).ownerGroup, grp) << c;
        }
        EXPECT_EQ(World_Findings(levyCastle), std::vector<std::string>{});
    }
}
