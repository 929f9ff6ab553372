// Men who leave their clan with their 譜代 house or officer band for another clan, outside the
// expulsion: a betrayer's house or band going over to the plotters, a house rebelling or
// withdrawing, and a house seizing its clan. What they held for the clan they leave (the castles they lord outside their house, the
// provinces they govern) stays with it, and they live where their new side holds a castle; a
// clan's heir among them does not succeed to the clan while he serves elsewhere. The world's
// checks find nothing afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag/world_checks.h"
#include "events/events_naiou.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "events/events_ronin.h"
#include "events/events_tozama_step.h"
#include "events/events_tsuihou.h"
#include "harness/clan_succession.h"
#include "harness/fixture_world.h"
#include "harness/service_checks.h"
#include "harness/world_findings.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/list_helpers.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"
#include "tables/roster_upkeep.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

// Oda rules provinces 3, 4 and 6 from its main castle A; Saito holds S in province 5. Oda's
// 譜代 house F holds G (province 6), its seat, under its head `fHead`. F's member `gov` is Oda's
// 家老: he governs province 4 and lords the clan's castle B there, his home. F's member
// `officer` is stationed at A. Oda's officer band N is headed by `bandHead`, who lords the
// clan's castle C (province 4), his home, and has `bandMember` stationed at A. Every general has
// 武勇 and 知謀 50.
struct LeaveWorld {
    FixtureWorld w;
    int16_t A, B, C, S, G;
    uint8_t oda, saito;
    int16_t head, fHead, gov, officer, bandHead, bandMember;
    int16_t F, N;
    LeaveWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(4, "岐阜");
        C = w.AddCastle(4, "大垣");
        S = w.AddCastle(5, "稲葉山");
        G = w.AddCastle(6, "清洲");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", S);
        head = w.clan(oda).toushu;
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(G, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(G).ownerGroup = F;
        w.castle(G).lordClass = LORDCLASS_SHUKUSHOU;
        gov = w.AddGeneral(oda, "柴田", "勝豊");
        w.general(gov).group = F;
        w.general(gov).post = POST_KAROU;
        w.Own(B, oda, gov);
        w.castle(B).lordClass = LORDCLASS_KAROU;
        w.group(F).heirs[1] = gov;
        officer = w.AddGeneral(oda, "柴田", "勝政");
        w.general(officer).group = F;
        Station(officer, A);
        bandHead = w.AddGeneral(oda, "滝川", "一益");
        w.Own(C, oda, bandHead);
        w.castle(C).lordClass = LORDCLASS_SHUKUSHOU;
        N = w.AddGroup(GROUPKIND_SAMURAI, "滝川", bandHead, oda);
        w.group(N).homeCastle = -1;
        w.group(N).kankei[0].state = GROUPSTATE_VASSAL;
        bandMember = w.AddGeneral(oda, "滝川", "益重");
        w.general(bandMember).group = N;
        Station(bandMember, A);
        for (Siro& s : g_Siro) {
            s.kokudaka = 1000;
            s.support = 100;
        }
        for (int k : {3, 4, 6}) w.kuni(k).shihai = static_cast<int8_t>(oda);
        w.kuni(5).shihai = static_cast<int8_t>(saito);
        w.kuni(4).taishu = gov;
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
    }
    void Station(int16_t b, int16_t castle)
    {
        w.general(b).homeCastle = -1;
        w.general(b).stationCastle = castle;
    }
    bool LordsNothing(int16_t g) const
    {
        for (const Siro& s : g_Siro)
            if (s.lord == g) return false;
        return true;
    }
    // The world's checks, once the dead man's posts are cleared as the update step does after
    // its events.
    void ExpectSound() const
    {
        Roster_DeadPasses_Run();
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
        EXPECT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
    }
};

class HouseLeave : public ::testing::Test {
protected:
    void TearDown() override { Random_Script(nullptr, 0); }
};

// A betrayer of Oda's 譜代 house F found out, caught or escaped, takes F over to the plotters
// (Saito) as an outside vassal with its castle G. The house's men give the clan what they held
// for it: B goes back to Oda's head and province 4 loses its governor; `gov` and `officer`, with
// no castle of the house, are stationed at its seat G. Where the head is killed, `gov`, first
// in the succession, heads the house from G.
TEST_F(HouseLeave, ABetrayersHouseGoesOverLeavingTheClansCastlesAndProvinces)
{
    const struct {
        const char* name;
        bool byHead;  // the betrayer is the house's head, else its officer
        bool killed;
    } cases[] = {
        {"its officer escapes", false, false},
        {"its officer is killed", false, true},
        {"its head escapes", true, false},
        {"its head is killed", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        const int16_t s = k.byHead ? x.fHead : x.officer;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        ASSERT_EQ(Busho_NaiouClass_Get(s), k.byHead ? NAIOU_CLASS_FUDAI_HEAD : NAIOU_CLASS_FUDAI);
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        Script({k.killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito}),
                  k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        ASSERT_EQ(x.w.group(x.F).kind, GROUPKIND_TOZAMA);
        ASSERT_EQ(x.w.group(x.F).masterClan, static_cast<int8_t>(x.saito));
        EXPECT_EQ(x.w.castle(x.B).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.B).lord, x.head);
        EXPECT_EQ(x.w.castle(x.B).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        const bool newHead = k.byHead && k.killed;
        EXPECT_EQ(x.w.group(x.F).homeCastle, x.G);
        for (const int16_t m : {x.gov, x.officer}) {
            if (m == s && k.killed) continue;
            SCOPED_TRACE(m);
            const Busho& b = x.w.general(m);
            EXPECT_EQ(b.clan, static_cast<int8_t>(x.saito));
            if (newHead && m == x.gov) {
                EXPECT_EQ(x.w.group(x.F).head, x.gov);
                EXPECT_EQ(b.homeCastle, x.G);
                continue;
            }
            EXPECT_EQ(b.homeCastle, -1);
            EXPECT_EQ(b.stationCastle, x.G);
            EXPECT_EQ(b.post, POST_SAMURAI);
        }
        EXPECT_EQ(x.w.castle(x.C).lord, x.bandHead) << "the band stays";
        x.ExpectSound();
    }
}

// A betrayer in Oda's officer band N found out, caught or escaped: the band goes over to the
// plotters (Saito), or, its head killed, breaks up as ronin. Its head gives back the castle C he
// lords for the clan, and his home there, whoever of the band was the betrayer.
TEST_F(HouseLeave, ABetrayersBandGoesOverLeavingTheClansCastles)
{
    const struct {
        const char* name;
        bool byHead;  // the betrayer is the band's head, else its member
        bool killed;
    } cases[] = {
        {"its member escapes", false, false},
        {"its member is killed", false, true},
        {"its head escapes", true, false},
        {"its head is killed", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        x.w.kuni(4).taishu = x.bandHead;
        const int16_t s = k.byHead ? x.bandHead : x.bandMember;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        ASSERT_EQ(Busho_NaiouClass_Get(s), k.byHead ? NAIOU_CLASS_BAND_HEAD : NAIOU_CLASS_BAND);
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        Script({k.killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito}),
                  k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(x.w.castle(x.C).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.C).lord, x.head);
        EXPECT_EQ(x.w.castle(x.C).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        EXPECT_TRUE(x.LordsNothing(x.bandHead));
        EXPECT_EQ(x.w.general(x.bandHead).homeCastle, -1);
        const bool ronin = k.byHead && k.killed;
        for (const int16_t m : {x.bandHead, x.bandMember}) {
            if (m == s && k.killed) continue;
            SCOPED_TRACE(m);
            const Busho& b = x.w.general(m);
            EXPECT_EQ(b.clan, ronin ? int8_t{-1} : static_cast<int8_t>(x.saito));
            EXPECT_EQ(b.stationCastle, ronin ? int16_t{-1} : x.S);
            // Ronin keep no place: they are out of play until they settle somewhere.
            EXPECT_EQ(b.unplaced, ronin ? 1 : 0);
        }
        EXPECT_EQ(x.w.castle(x.B).lord, x.gov) << "the house stays";
        x.ExpectSound();
    }
}

// An officer band the clan's own head stands in, under another's lead or at its head (his house
// left without castles), is the head's men: a betrayer of it found out, caught or escaped, is
// dealt with alone. He leaves the band; the band, its other men and the clan's head stay with
// Oda, the head as its head and lord of his main castle, and a band whose leader went follows the
// next of its succession.
TEST_F(HouseLeave, ABetrayerOfABandTheClansHeadStandsInGoesAlone)
{
    enum Suspect { MEMBER, LEADER };
    const struct {
        const char* name;
        bool headLeads;  // the clan's head leads the band, else `bandHead` does
        Suspect suspect;
        bool killed;
    } cases[] = {
        {"a man of the band the head stands in escapes", false, MEMBER, false},
        {"a man of the band the head stands in is killed", false, MEMBER, true},
        {"the leader of the band the head stands in escapes", false, LEADER, false},
        {"the leader of the band the head stands in is killed", false, LEADER, true},
        {"a man of the band the head leads escapes", true, MEMBER, false},
        {"a man of the band the head leads is killed", true, MEMBER, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        BushoGroup& band = x.w.group(x.N);
        if (k.headLeads) {
            band.head = x.head;
            band.heirs[0] = x.head;
            band.heirs[1] = x.bandHead;
            band.heirs[2] = x.bandMember;
        } else {
            band.heirs[1] = x.head;
            band.heirs[2] = x.bandMember;
        }
        x.w.general(x.head).group = x.N;
        const int16_t s = k.suspect == LEADER ? x.bandHead : x.bandMember;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        EXPECT_EQ(Busho_NaiouClass_Get(s), NAIOU_CLASS_LONE) << "he stands alone in the head's band";
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        Script({k.killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito}),
                  k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        const Busho& head = x.w.general(x.head);
        EXPECT_EQ(x.w.clan(x.oda).toushu, x.head);
        EXPECT_EQ(head.clan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(head.unplaced, 0);
        EXPECT_EQ(head.homeCastle, x.A);
        EXPECT_EQ(x.w.castle(x.A).lord, x.head);
        EXPECT_EQ(head.group, x.N);
        EXPECT_EQ(band.kind, GROUPKIND_SAMURAI);
        EXPECT_EQ(band.masterClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(band.gone, 0);
        EXPECT_EQ(band.head, k.headLeads || k.suspect == LEADER ? x.head : x.bandHead);
        EXPECT_FALSE(List_S16_Contains(band.heirs, s, 8)) << "he leaves the band's succession";
        for (const int16_t m : {x.bandHead, x.bandMember}) {
            if (m == s) continue;
            EXPECT_EQ(x.w.general(m).clan, static_cast<int8_t>(x.oda)) << m;
            EXPECT_EQ(x.w.general(m).group, x.N) << m;
        }
        const Busho& man = x.w.general(s);
        EXPECT_EQ(man.group, -1);
        if (k.killed) {
            EXPECT_EQ(man.dead, 1);
        } else {
            EXPECT_EQ(man.clan, static_cast<int8_t>(x.saito));
            EXPECT_EQ(man.stationCastle, x.S);
        }
        if (s == x.bandHead) {
            EXPECT_EQ(x.w.castle(x.C).lord, x.head) << "the castle he lorded goes back to the clan's head";
        }
        x.ExpectSound();
    }
}

// Oda's 譜代 house F that the clan's own head stands in, as a man of it (an heir of the house
// who succeeded to the clan) or at its head (chosen to hold the clan), is the head's men: a
// betrayer of it found out, caught or escaping, is dealt with alone. He leaves the house; the
// house stays Oda's with its castle G and its other men, and the clan's head stays its head, in
// his main castle. A house head who goes gives way to the next of its succession, a castle he
// lorded going to the house's new head.
TEST_F(HouseLeave, ABetrayerOfAHouseTheClansHeadStandsInGoesAlone)
{
    enum Suspect { OFFICER, HOUSE_HEAD };
    const struct {
        const char* name;
        bool headLeads;  // the clan's head heads the house, else `fHead` does
        Suspect suspect;
        bool killed;
    } cases[] = {
        {"an officer of the house the head stands in escapes", false, OFFICER, false},
        {"an officer of the house the head stands in is killed", false, OFFICER, true},
        {"the head of the house the head stands in escapes", false, HOUSE_HEAD, false},
        {"the head of the house the head stands in is killed", false, HOUSE_HEAD, true},
        {"the seat's lord of the house the head heads escapes", true, HOUSE_HEAD, false},
        {"an officer of the house the head heads is killed", true, OFFICER, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        BushoGroup& house = x.w.group(x.F);
        house.heirs[0] = k.headLeads ? x.head : x.fHead;
        house.heirs[1] = k.headLeads ? x.fHead : x.head;
        house.heirs[2] = x.gov;
        if (k.headLeads) house.head = x.head;
        x.w.general(x.head).group = x.F;
        const int16_t s = k.suspect == HOUSE_HEAD ? x.fHead : x.officer;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        EXPECT_EQ(Busho_NaiouClass_Get(s), NAIOU_CLASS_LONE) << "he stands alone in the head's house";
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        Script({k.killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito}),
                  k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        const Busho& head = x.w.general(x.head);
        EXPECT_EQ(x.w.clan(x.oda).toushu, x.head);
        EXPECT_EQ(head.clan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(head.homeCastle, x.A);
        EXPECT_EQ(x.w.castle(x.A).lord, x.head);
        EXPECT_EQ(head.group, x.F);
        EXPECT_EQ(house.kind, GROUPKIND_FUDAI);
        EXPECT_EQ(house.masterClan, static_cast<int8_t>(x.oda));
        const int16_t houseHead = k.headLeads || k.suspect == HOUSE_HEAD ? x.head : x.fHead;
        EXPECT_EQ(house.head, houseHead);
        EXPECT_FALSE(List_S16_Contains(house.heirs, s, 8)) << "he leaves the house's succession";
        EXPECT_EQ(x.w.castle(x.G).ownerGroup, x.F);
        EXPECT_EQ(x.w.castle(x.G).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.G).lord, s == x.fHead ? houseHead : x.fHead);
        for (const int16_t m : {x.fHead, x.gov, x.officer}) {
            if (m == s) continue;
            EXPECT_EQ(x.w.general(m).clan, static_cast<int8_t>(x.oda)) << m;
            EXPECT_EQ(x.w.general(m).group, x.F) << m;
        }
        const Busho& man = x.w.general(s);
        EXPECT_EQ(man.group, -1);
        if (k.killed) {
            EXPECT_EQ(man.dead, 1);
        } else {
            EXPECT_EQ(man.clan, static_cast<int8_t>(x.saito));
            EXPECT_EQ(man.stationCastle, x.S);
        }
        x.ExpectSound();
    }
}

// The clan's heirs who go over to the plotters, alone or with the band they stand in, or are
// left ronin by it, leave the clan's succession: none of them can later become the head of the
// clan he no longer serves. An heir the case does not reach stays in it.
TEST_F(HouseLeave, AnHeirWhoGoesOverLeavesTheClansSuccession)
{
    const struct {
        const char* name;
        bool alone;  // the heir betrays alone, else the band he stands in goes with its head
        bool killed;
    } cases[] = {
        {"an heir escapes alone", true, false},
        {"the band an heir stands in goes over", false, false},
        {"the band an heir stands in breaks up", false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        const int16_t heir = k.alone ? x.w.AddGeneral(x.oda, "織田", "信忠") : x.bandMember;
        const int16_t other = x.w.AddGeneral(x.oda, "織田", "信雄");
        for (const int16_t g : {heir, other}) {
            if (g != x.bandMember) x.Station(g, x.A);
        }
        x.w.clan(x.oda).yotsugi[0] = heir;
        x.w.clan(x.oda).yotsugi[1] = other;
        const int16_t s = k.alone ? heir : x.bandHead;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        Script({k.killed ? 0 : 99});
        Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito});
        EXPECT_FALSE(Clan_Index(x.w.general(heir).clan) == x.oda);
        EXPECT_EQ(x.w.clan(x.oda).yotsugi[0], other);
        EXPECT_EQ(x.w.clan(x.oda).yotsugi[1], -1);
        uint8_t mode = 0;
        EXPECT_EQ(Daimyouke_Heir_Find(x.oda, &mode), other);
        x.ExpectSound();
    }
}

// Oda's 譜代 house F whose head `gov` lords none of its castles: he lives at the clan's castle B,
// which he lords as 家老 governing province 4, and which became the house's seat when its own
// seat was lost; the house still holds G under `fHead`. F leaves Oda keeping G, by rebellion, by
// expulsion to Saito or into independence, or going over to the plotters (Saito) with a
// betrayer of it. The head gives B and province 4 back to the clan and takes the house's seat
// G as his home and lordship, keeping his post; `fHead`, left without a castle, is stationed at
// G as an officer. Where the betrayer is the head and is killed, `fHead` heads the house from G.
TEST_F(HouseLeave, AHouseHeadLordingOnlyAClanCastleTakesTheHousesSeatWhenItLeaves)
{
    enum Way { REBELLION, EXPELLED_TO_HOST, EXPELLED_INDEPENDENT, BETRAYER_OFFICER, BETRAYER_HEAD };
    const struct {
        const char* name;
        Way way;
        bool killed;
    } cases[] = {
        {"it rebels", REBELLION, false},
        {"it is expelled to a host clan", EXPELLED_TO_HOST, false},
        {"it is expelled into independence", EXPELLED_INDEPENDENT, false},
        {"its officer escapes to the plotters", BETRAYER_OFFICER, false},
        {"its officer is killed", BETRAYER_OFFICER, true},
        {"its head escapes to the plotters", BETRAYER_HEAD, false},
        {"its head is killed", BETRAYER_HEAD, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        BushoGroup& house = x.w.group(x.F);
        house.head = x.gov;
        house.heirs[0] = x.gov;
        house.heirs[1] = x.fHead;
        house.homeCastle = x.B;
        x.w.castle(x.G).kokudaka = 100000;  // far more than a tenth of the clan's yield
        x.w.Road(x.G, x.S, 10);
        x.w.Relation(x.oda, x.saito, k.way == EXPELLED_INDEPENDENT ? KANKEI_GUNJI : KANKEI_KOUSEN);
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        // But for the seat: the game seats a house only at a castle it holds; an older world may
        // hold one seated so, and leaving settles it.
        ASSERT_EQ(harness::World_Service_Violations(),
                  std::vector<std::string>{"group " + std::to_string(x.F) + ": seat " + std::to_string(x.B) +
                                           " is held by group -1"});

        uint8_t kind = GROUPKIND_TOZAMA;
        switch (k.way) {
        case REBELLION:
            BushoGroup_Muhon_Apply(x.F);
            kind = GROUPKIND_GOUZOKU;
            break;
        case EXPELLED_TO_HOST: BushoGroup_Exile_Apply(x.gov); break;
        case EXPELLED_INDEPENDENT:
            BushoGroup_Exile_Apply(x.gov);
            kind = GROUPKIND_GOUZOKU;
            break;
        case BETRAYER_OFFICER:
        case BETRAYER_HEAD: {
            const int16_t s = k.way == BETRAYER_HEAD ? x.gov : x.officer;
            x.w.general(s).buyu = k.killed ? 250 : 1;
            Script({k.killed ? 0 : 99});
            Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito});
            break;
        }
        }
        ASSERT_EQ(house.kind, kind);
        const int16_t head = k.way == BETRAYER_HEAD && k.killed ? x.fHead : x.gov;
        EXPECT_EQ(house.head, head);
        EXPECT_EQ(house.homeCastle, x.G);
        EXPECT_EQ(x.w.castle(x.G).ownerGroup, x.F);
        EXPECT_EQ(x.w.castle(x.G).lord, head);
        EXPECT_EQ(x.w.general(head).homeCastle, x.G);
        EXPECT_EQ(x.w.general(head).stationCastle, -1);
        EXPECT_EQ(x.w.castle(x.B).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.B).lord, x.head);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        if (head == x.gov) {
            EXPECT_EQ(x.w.general(x.gov).post, POST_KAROU) << "the head keeps his post";
            EXPECT_EQ(x.w.general(x.fHead).post, POST_SAMURAI);
            EXPECT_EQ(x.w.general(x.fHead).homeCastle, -1);
            EXPECT_EQ(x.w.general(x.fHead).stationCastle, x.G);
        }
        x.ExpectSound();
    }
}

// Oda's 譜代 house F holds no castle: its seat G fell to Saito, and the house lives at the clan's
// castle B, which its head `gov` lords as 家老 governing province 4 (B became the house's seat
// when G fell); `fHead`, G's former lord, is stationed at B as an officer. A betrayer of F found
// out, caught or escaping, takes F over to the plotters (Saito), but a house with no castle is no
// house for the clan it joins: F becomes Saito's officer band, without seat, and its men in play
// are Saito's officers stationed at Saito's main castle S. B, its lordship back with Oda's head,
// and province 4 stay Oda's, and no man of Saito is left at B. Where the head is killed with
// `fHead` in play, `fHead` heads the band; with nobody of F left in play the house scatters as
// ever, extinct.
TEST_F(HouseLeave, AHouseHoldingNoCastleGoesOverAsTheNewClansOfficerBand)
{
    enum Suspect { OFFICER, HOUSE_HEAD };
    const struct {
        const char* name;
        Suspect suspect;
        bool killed;
        bool othersOut;  // `fHead` and `officer` are out of play: a killed head leaves nobody
    } cases[] = {
        {"its officer escapes", OFFICER, false, false},
        {"its officer is killed", OFFICER, true, false},
        {"its head escapes", HOUSE_HEAD, false, false},
        {"its head is killed", HOUSE_HEAD, true, false},
        {"its head is killed, nobody of it left in play", HOUSE_HEAD, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        BushoGroup& house = x.w.group(x.F);
        house.head = x.gov;
        house.heirs[0] = x.gov;
        house.heirs[1] = x.fHead;
        house.homeCastle = x.B;
        x.w.Own(x.G, x.saito);
        x.w.castle(x.G).lord = x.w.clan(x.saito).toushu;
        x.w.castle(x.G).lordClass = LORDCLASS_TOUSHU;
        x.w.kuni(6).shihai = static_cast<int8_t>(x.saito);
        x.w.general(x.fHead).post = POST_SAMURAI;
        x.Station(x.fHead, x.B);
        if (k.othersOut) {
            for (const int16_t m : {x.fHead, x.officer}) {
                x.w.general(m).appeared = 0;
                x.w.general(m).stationCastle = -1;
            }
        }
        const int16_t s = k.suspect == HOUSE_HEAD ? x.gov : x.officer;
        x.w.general(s).buyu = k.killed ? 250 : 1;
        x.w.general(s).chibo = k.killed ? 250 : 1;
        ASSERT_EQ(Busho_NaiouClass_Get(s), k.suspect == HOUSE_HEAD ? NAIOU_CLASS_FUDAI_HEAD : NAIOU_CLASS_FUDAI);
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{"group " + std::to_string(x.F) + ": kind 2..4 holds no castle"})
            << "the world is sound before but for the house that holds no castle";
        // The game seats a house only at a castle it holds; an older world may hold one seated so.
        ASSERT_EQ(harness::World_Service_Violations(),
                  std::vector<std::string>{"group " + std::to_string(x.F) + ": seat " + std::to_string(x.B) +
                                           " is held by group -1"});

        Script({k.killed ? 0 : 99});
        const uint8_t result = Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, x.oda, NaiouSuspect{s, 50, x.saito});
        EXPECT_EQ(x.w.castle(x.B).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.B).ownerGroup, -1);
        EXPECT_EQ(x.w.castle(x.B).lord, x.head);
        EXPECT_EQ(x.w.castle(x.B).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& m = x.w.general(b);
            if (Clan_Index(m.clan) != x.saito) continue;
            EXPECT_NE(m.homeCastle, x.B) << "Saito's general " << b << " lives in Oda's castle";
            EXPECT_NE(m.stationCastle, x.B) << "Saito's general " << b << " is stationed in Oda's castle";
        }
        if (k.othersOut) {
            EXPECT_EQ(result, NAIOU_RESULT_SCATTERED);
            EXPECT_EQ(house.kind, GROUPKIND_EXTINCT);
            x.ExpectSound();
            continue;
        }
        EXPECT_EQ(result, k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(house.kind, GROUPKIND_SAMURAI);
        EXPECT_EQ(house.masterClan, static_cast<int8_t>(x.saito));
        EXPECT_EQ(house.homeCastle, -1);
        EXPECT_EQ(house.head, k.suspect == HOUSE_HEAD && k.killed ? x.fHead : x.gov);
        for (const int16_t m : {x.gov, x.fHead, x.officer}) {
            if (m == s && k.killed) continue;
            SCOPED_TRACE(m);
            const Busho& b = x.w.general(m);
            EXPECT_EQ(b.clan, static_cast<int8_t>(x.saito));
            EXPECT_EQ(b.group, x.F);
            EXPECT_EQ(b.post, POST_SAMURAI);
            EXPECT_EQ(b.homeCastle, -1);
            EXPECT_EQ(b.stationCastle, x.S);
        }
        x.ExpectSound();
    }
}

// Oda's 譜代 house F that the clan's own head stands in rebels (keeping its castle G as gentry) or
// withdraws (leaving G to the clan, its men ronin). The clan's head heads F (the house he headed
// before he took the clan: he lords its seat G for the clan, as its head, `fHead` an officer
// there) or is a man of it under `fHead` (an heir of the house who succeeded to the clan). He is
// passed over: he stays Oda's head, in his main castle A, out of F and its succession, and F goes
// under `fHead`, next in its succession, with `gov` and `officer`. Where the clan's head is F's
// only man the house has nobody to go, and neither rebels nor withdraws, however discontented; so
// too where its only other man is `officer` serving Saito (taken into its service after a siege,
// F his house by origin, or still in F's succession), as he would be passed over as its head.
// Counted as F's man, he let F go headless: rebelling, it left G with no lord and no clan while
// Oda's officer `fHead` served there; withdrawing, it left G a castle of Oda's head with `fHead`
// still stationed there.
TEST_F(HouseLeave, TheClansHeadStaysWhenAHouseHeStandsInRebelsOrWithdraws)
{
    enum Stand { HEADS, MEMBER, ALONE, AWAY_BY_ORIGIN, AWAY_HEIR };
    const struct {
        const char* name;
        bool rebels;  // else it withdraws
        Stand stand;
    } cases[] = {
        {"a house the clan's head heads rebels", true, HEADS},
        {"a house the clan's head heads withdraws", false, HEADS},
        {"a house the clan's head is a man of rebels", true, MEMBER},
        {"a house the clan's head is a man of withdraws", false, MEMBER},
        {"a house of the clan's head alone would rebel", true, ALONE},
        {"a house of the clan's head alone would withdraw", false, ALONE},
        {"a house of the clan's head and a man of it by origin serving Saito would rebel", true, AWAY_BY_ORIGIN},
        {"a house of the clan's head and a man of it by origin serving Saito would withdraw", false, AWAY_BY_ORIGIN},
        {"a house of the clan's head and an heir of it serving Saito would rebel", true, AWAY_HEIR},
        {"a house of the clan's head and an heir of it serving Saito would withdraw", false, AWAY_HEIR},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        BushoGroup& house = x.w.group(x.F);
        house.chusei = 0;
        x.w.general(x.head).group = x.F;
        if (k.stand == MEMBER) {
            house.heirs[1] = x.head;
            house.heirs[2] = x.gov;
        } else {
            house.head = x.head;
            house.heirs[0] = x.head;
            house.heirs[1] = k.stand == HEADS ? x.fHead : int16_t{-1};
            house.heirs[2] = k.stand == HEADS ? x.gov : int16_t{-1};
            x.w.castle(x.G).lord = x.head;
            x.w.castle(x.G).lordClass = LORDCLASS_TOUSHU;
            x.w.general(x.fHead).post = POST_SAMURAI;
            x.Station(x.fHead, x.G);
        }
        const bool alone = k.stand == ALONE || k.stand == AWAY_BY_ORIGIN || k.stand == AWAY_HEIR;
        const int16_t away = alone && k.stand != ALONE ? x.officer : int16_t{-1};
        if (alone) {
            for (const int16_t m : {x.fHead, x.gov, x.officer}) x.w.general(m).group = -1;
            // An officer of the clan may serve at the seat of its head's own house.
            if (away == -1) x.Station(x.fHead, x.A);
        }
        if (away != -1) {
            Busho& m = x.w.general(away);
            m.clan = static_cast<int8_t>(x.saito);
            m.originClan = -1;
            x.Station(away, x.S);
            if (k.stand == AWAY_BY_ORIGIN) {
                m.originGroup = x.F;
            } else {
                house.heirs[1] = away;
            }
        }
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        Script({0});
        std::vector<int16_t> list(GROUP_COUNT);
        if (k.rebels) {
            BushoGroup_Muhon_List(list.data());
        } else {
            BushoGroup_Taikyo_List(list.data());
        }
        const Busho& head = x.w.general(x.head);
        EXPECT_EQ(x.w.clan(x.oda).toushu, x.head);
        EXPECT_EQ(head.clan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(head.unplaced, 0);
        EXPECT_EQ(head.homeCastle, x.A);
        EXPECT_EQ(x.w.castle(x.A).lord, x.head);
        if (alone) {
            EXPECT_EQ(house.kind, GROUPKIND_FUDAI);
            EXPECT_EQ(house.masterClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(house.head, x.head);
            EXPECT_EQ(head.group, x.F);
            EXPECT_EQ(x.w.castle(x.G).ownerGroup, x.F);
            EXPECT_EQ(x.w.castle(x.G).ownerClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(x.w.castle(x.G).lord, x.head);
            for (const int16_t m : {x.fHead, x.gov, x.officer}) {
                EXPECT_EQ(x.w.general(m).clan, static_cast<int8_t>(m == away ? x.saito : x.oda)) << m;
            }
            if (away != -1) {
                EXPECT_EQ(x.w.general(away).stationCastle, x.S);
                EXPECT_EQ(x.w.general(x.fHead).stationCastle, x.G) << "the clan's officer serves on at the seat";
            }
            x.ExpectSound();
            continue;
        }
        EXPECT_EQ(head.group, -1);
        EXPECT_FALSE(List_S16_Contains(house.heirs, x.head, 8)) << "he leaves the house's succession";
        EXPECT_EQ(house.head, x.fHead);
        EXPECT_EQ(house.kind, k.rebels ? GROUPKIND_GOUZOKU : GROUPKIND_RONIN);
        EXPECT_EQ(house.masterClan, -1);
        const Siro& g = x.w.castle(x.G);
        if (k.rebels) {
            EXPECT_EQ(g.ownerClan, -1);
            EXPECT_EQ(g.ownerGroup, x.F);
            EXPECT_EQ(g.lord, x.fHead);
            EXPECT_EQ(g.lordClass, LORDCLASS_GOUZOKU);
            EXPECT_EQ(x.w.general(x.fHead).homeCastle, x.G);
        } else {
            EXPECT_EQ(g.ownerClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(g.ownerGroup, -1);
            EXPECT_EQ(g.lord, x.head);
            EXPECT_EQ(g.lordClass, LORDCLASS_TOUSHU);
        }
        EXPECT_EQ(x.w.castle(x.B).lord, x.head);
        for (const int16_t m : {x.fHead, x.gov, x.officer}) {
            EXPECT_EQ(x.w.general(m).clan, -1) << m;
        }
        x.ExpectSound();
    }
}

// Oda's 譜代 house F seizes the clan: it becomes a clan of its own that takes every castle but
// Oda's main castle. Its men become the new clan's officers (post 侍大将, stationed at its main
// castle), the head its head. `gov` keeps no lordship as an officer: the castle B he lorded for
// Oda passes to the new clan under its head, and he governs no province.
TEST_F(HouseLeave, AHouseSeizingItsClanLeavesNoOfficerLordOrGovernor)
{
    LeaveWorld x;
    for (Busho& b : g_Busho) b.level = 0;
    ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
    ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
    const uint8_t f = Daimyouke_FreeSlot_Find();
    ASSERT_NE(f, CLAN_NONE);

    Daimyouke_Nottori_Apply(x.oda, f, x.F);
    ASSERT_EQ(x.w.clan(f).toushu, x.fHead);
    EXPECT_EQ(x.w.castle(x.B).ownerClan, static_cast<int8_t>(f));
    EXPECT_EQ(x.w.castle(x.B).lord, x.fHead);
    EXPECT_EQ(x.w.castle(x.B).lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(x.w.kuni(4).taishu, -1);
    EXPECT_TRUE(x.LordsNothing(x.gov));
    for (const int16_t m : {x.gov, x.officer}) {
        SCOPED_TRACE(m);
        const Busho& b = x.w.general(m);
        EXPECT_EQ(b.clan, static_cast<int8_t>(f));
        EXPECT_EQ(b.post, m == x.gov ? POST_YOTSUGI : POST_SAMURAI);
        EXPECT_EQ(b.homeCastle, -1);
        EXPECT_EQ(b.stationCastle, x.w.clan(f).honjou);
    }
    x.ExpectSound();
}

// Oda's 譜代 house F seizes the clan while an heir of Oda lords a castle. The old clan keeps
// the castles its heirs lord for it, but a castle held by a house that leaves with the seizure
// goes with that house, and a man of such a house goes with it though he is Oda's heir (he keeps
// his place on Oda's list, passed over while he serves elsewhere):
// - F's head is Oda's heir: F's seat G is the new clan's main castle, its head's home, his;
// - a man of F who is Oda's heir lords F's second castle G2: it passes to the new clan, under
//   its head, as F's other castles;
// - another 譜代 house F2 is headed by Oda's heir, who lords its seat K: F2 passes to the new
//   clan with K under him;
// - a man of F2 who is Oda's heir lords F2's second castle K2: it passes with F2 under him, as
//   a castle lord (宿将) of the new clan, whose heir he is not;
// - a man of F2 who is Oda's heir lords a castle of Oda's own, X: X stays Oda's under its head,
//   and he goes with F2, living where F2 holds a castle;
// - Oda's heir, of no house, lords X: X stays Oda's under him, and he with it.
// The castle that stayed with Oda was held by a house now serving the new clan under a lord of
// the new clan, or the new clan's head lived in a castle Oda's head lorded.
TEST_F(HouseLeave, AnHeirsCastleOfAHouseThatLeavesWithTheSeizureGoesWithIt)
{
    enum Who { SEIZER_HEAD, SEIZER_MAN, OTHER_HEAD, OTHER_MAN, OTHER_MAN_CLAN_CASTLE, CLAN_MAN };
    const struct {
        const char* name;
        Who who;
        uint8_t post;  // the heir's post afterwards
    } cases[] = {
        {"the seizing house's head is the clan's heir", SEIZER_HEAD, POST_TOUSHU},
        {"a man of the seizing house is the clan's heir and lords its second castle", SEIZER_MAN, POST_SAMURAI},
        {"another house's head is the clan's heir and lords its seat", OTHER_HEAD, POST_SHUKUSHOU},
        {"a man of another house is the clan's heir and lords its second castle", OTHER_MAN, POST_SHUKUSHOU},
        {"a man of another house is the clan's heir and lords a castle of the clan", OTHER_MAN_CLAN_CASTLE,
         POST_SAMURAI},
        {"the clan's heir of no house lords a castle of the clan", CLAN_MAN, POST_YOTSUGI},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        for (Busho& b : g_Busho) b.level = 0;
        Daimyouke& oda = x.w.clan(x.oda);
        int16_t heir = -1, castle = -1, F2 = -1, K = -1;
        // A castle of Oda in province 7, lorded by the man, his home, held by the house (-1 none).
        auto lord = [&](int16_t c, int16_t man, int16_t house) {
            x.w.Own(c, x.oda, man, house);
            x.w.castle(c).kokudaka = 1000;
            x.w.castle(c).support = 100;
            x.w.castle(c).lordClass = static_cast<int8_t>(x.w.general(man).post);
            x.w.general(man).stationCastle = -1;
        };
        x.w.kuni(7).shihai = static_cast<int8_t>(x.oda);
        if (k.who == OTHER_HEAD || k.who == OTHER_MAN || k.who == OTHER_MAN_CLAN_CASTLE) {
            const int16_t h2 = x.w.AddGeneral(x.oda, "丹羽", "長秀");
            x.w.general(h2).level = 0;
            K = x.w.AddCastle(7, "佐和山");
            lord(K, h2, -1);
            F2 = x.w.AddGroup(GROUPKIND_FUDAI, "丹羽", h2, x.oda);
            x.w.castle(K).ownerGroup = F2;
            heir = h2;
            castle = K;
        }
        switch (k.who) {
        case SEIZER_HEAD:
            heir = x.fHead;
            castle = x.G;
            break;
        case SEIZER_MAN:
            heir = x.officer;
            castle = x.w.AddCastle(7, "小牧山");
            x.w.general(heir).post = POST_YOTSUGI;
            lord(castle, heir, x.F);
            break;
        case OTHER_HEAD: break;
        case OTHER_MAN:
        case OTHER_MAN_CLAN_CASTLE:
            heir = x.w.AddGeneral(x.oda, "丹羽", "長重");
            x.w.general(heir).level = 0;
            x.w.general(heir).group = F2;
            x.w.general(heir).post = POST_YOTSUGI;
            castle = x.w.AddCastle(7, "長浜");
            lord(castle, heir, k.who == OTHER_MAN ? F2 : int16_t{-1});
            break;
        case CLAN_MAN:
            heir = x.w.AddGeneral(x.oda, "織田", "信包");
            x.w.general(heir).level = 0;
            x.w.general(heir).post = POST_YOTSUGI;
            castle = x.w.AddCastle(7, "長浜");
            lord(castle, heir, -1);
            break;
        }
        x.w.general(heir).married = 1;
        oda.yotsugi[1] = heir;
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";
        const uint8_t f = Daimyouke_FreeSlot_Find();
        ASSERT_NE(f, CLAN_NONE);

        Daimyouke_Nottori_Apply(x.oda, f, x.F);
        const Daimyouke& fresh = x.w.clan(f);
        ASSERT_EQ(fresh.toushu, x.fHead);
        EXPECT_EQ(fresh.honjou, x.G);
        EXPECT_EQ(x.w.general(x.fHead).homeCastle, x.G);
        EXPECT_EQ(x.w.castle(x.G).ownerClan, static_cast<int8_t>(f)) << "the new clan's main castle is its own";
        EXPECT_EQ(x.w.castle(x.G).lord, x.fHead);
        EXPECT_EQ(oda.toushu, x.head);
        EXPECT_TRUE(List_S16_Contains(oda.yotsugi, heir, 16)) << "the clan's heir list is left as it was";
        const Siro& s = x.w.castle(castle);
        const bool clanCastle = k.who == OTHER_MAN_CLAN_CASTLE || k.who == CLAN_MAN;
        EXPECT_EQ(x.w.general(heir).clan, static_cast<int8_t>(k.who == CLAN_MAN ? x.oda : f));
        EXPECT_EQ(x.w.general(heir).post, k.post);
        EXPECT_EQ(s.ownerClan, static_cast<int8_t>(clanCastle ? x.oda : f));
        switch (k.who) {
        case SEIZER_HEAD:
        case SEIZER_MAN:
            EXPECT_EQ(s.lord, x.fHead);
            EXPECT_EQ(s.ownerGroup, -1);
            break;
        case OTHER_HEAD:
        case OTHER_MAN:
            EXPECT_EQ(x.w.group(F2).masterClan, static_cast<int8_t>(f));
            EXPECT_EQ(s.lord, heir);
            EXPECT_EQ(s.ownerGroup, F2);
            EXPECT_EQ(x.w.general(heir).homeCastle, castle);
            break;
        case OTHER_MAN_CLAN_CASTLE:
            EXPECT_EQ(s.lord, x.head);
            EXPECT_TRUE(x.LordsNothing(heir));
            EXPECT_EQ(x.w.general(heir).group, F2);
            EXPECT_EQ(x.w.general(heir).homeCastle, -1);
            EXPECT_EQ(x.w.general(heir).stationCastle, K);
            break;
        case CLAN_MAN: EXPECT_EQ(s.lord, heir); break;
        }
        EXPECT_EQ(s.lordClass, static_cast<int8_t>(Busho_LordClass_Get(s.lord, 0)));
        // A house that passes to the new clan keeps its old master in its vassal slot until the
        // world's checks set it right, as every house of the clan that passes does.
        if (F2 != -1) BushoGroup_VassalState_Repair();
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// Oda's 譜代 house F seizes the clan while Oda's head stands in a house: as a man of F (an heir of
// the house who succeeded to the clan), or at the head of another house F2, the house he headed
// before he took the clan, holding K, which he lords for the clan from his main castle A, with
// `kin` an officer there. The old clan keeps its head: F takes the clan without him, and F2 passes
// to the new clan with K under `kin`, next in its succession, but without him; he stays Oda's
// head, in A, out of the house. Where he lords a second castle of F2, K2, it passes with F2 under
// `kin` too: he lords no castle of the house that left. A house of him alone has nobody to go
// and stays his: K, which he lords, passes to the new clan with his other castles, and with no
// castle left the house is his officer band. So too a house of him and `kin` serving Saito (F2
// his house by origin), who is no man to head it: counted as F2's, he let F2 pass to the new
// clan headless, a 譜代 house holding no castle, still seated at K.
TEST_F(HouseLeave, TheOldClansHeadStaysItsHeadWhenAHouseSeizesTheClan)
{
    enum Stand { SEIZER, OTHER_HEADS, OTHER_ALONE, OTHER_AWAY };
    const struct {
        const char* name;
        Stand stand;
        bool twoCastles;  // he lords K2 of F2 besides its seat K
    } cases[] = {
        {"the clan's head is a man of the house that seizes the clan", SEIZER, false},
        {"the clan's head heads another house", OTHER_HEADS, false},
        {"the clan's head heads another house and lords two of its castles", OTHER_HEADS, true},
        {"the clan's head is another house's only man", OTHER_ALONE, false},
        {"the clan's head is another house's only man but one serving Saito", OTHER_AWAY, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LeaveWorld x;
        for (Busho& b : g_Busho) b.level = 0;
        int16_t F2 = -1, K = -1, K2 = -1, kin = -1;
        if (k.stand == SEIZER) {
            x.w.general(x.head).group = x.F;
            x.w.group(x.F).heirs[2] = x.head;
        } else {
            K = x.w.AddCastle(7, "安土");
            if (k.twoCastles) K2 = x.w.AddCastle(7, "長浜");
            x.w.kuni(7).shihai = static_cast<int8_t>(x.oda);
            F2 = x.w.AddGroup(GROUPKIND_FUDAI, "織田", x.head, x.oda);
            for (const int16_t c : {K, K2}) {
                if (c == -1) continue;
                x.w.Own(c, x.oda, x.head, F2);
                x.w.castle(c).lordClass = LORDCLASS_TOUSHU;
                x.w.castle(c).kokudaka = 1000;
                x.w.castle(c).support = 100;
            }
            x.w.general(x.head).homeCastle = x.A;
            x.w.group(F2).homeCastle = K;
            if (k.stand == OTHER_HEADS) {
                kin = x.w.AddGeneral(x.oda, "織田", "信包");
                x.w.general(kin).group = F2;
                x.w.general(kin).level = 0;
                x.w.group(F2).heirs[1] = kin;
                x.Station(kin, K);
            }
            if (k.stand == OTHER_AWAY) {
                kin = x.w.AddGeneral(x.saito, "織田", "信包");
                x.w.general(kin).originGroup = F2;
                x.Station(kin, x.S);
            }
        }
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});
        const uint8_t f = Daimyouke_FreeSlot_Find();
        ASSERT_NE(f, CLAN_NONE);

        Daimyouke_Nottori_Apply(x.oda, f, x.F);
        ASSERT_EQ(x.w.clan(f).toushu, x.fHead);
        const Busho& head = x.w.general(x.head);
        EXPECT_EQ(x.w.clan(x.oda).toushu, x.head);
        EXPECT_EQ(head.clan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(head.post, POST_TOUSHU);
        EXPECT_EQ(head.homeCastle, x.A);
        EXPECT_EQ(x.w.castle(x.A).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(x.A).lord, x.head);
        EXPECT_FALSE(List_S16_Contains(x.w.group(x.F).heirs, x.head, 8));
        if (k.stand == OTHER_ALONE || k.stand == OTHER_AWAY) {
            EXPECT_EQ(x.w.group(F2).head, x.head);
            EXPECT_EQ(head.group, F2);
            EXPECT_EQ(x.w.group(F2).masterClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(x.w.group(F2).kind, GROUPKIND_SAMURAI);
            EXPECT_EQ(x.w.group(F2).homeCastle, -1);
            EXPECT_EQ(x.w.castle(K).ownerClan, static_cast<int8_t>(f));
            EXPECT_EQ(x.w.castle(K).ownerGroup, -1);
            if (kin != -1) {
                EXPECT_EQ(x.w.general(kin).stationCastle, x.S);
            }
        } else {
            EXPECT_EQ(head.group, -1);
        }
        if (k.stand == OTHER_HEADS) {
            EXPECT_FALSE(List_S16_Contains(x.w.group(F2).heirs, x.head, 8));
            EXPECT_EQ(x.w.group(F2).masterClan, static_cast<int8_t>(f));
            EXPECT_EQ(x.w.group(F2).head, kin);
            EXPECT_EQ(x.w.general(kin).clan, static_cast<int8_t>(f));
            for (const int16_t c : {K, K2}) {
                if (c == -1) continue;
                SCOPED_TRACE(c);
                EXPECT_EQ(x.w.castle(c).ownerClan, static_cast<int8_t>(f));
                EXPECT_EQ(x.w.castle(c).ownerGroup, F2);
                EXPECT_EQ(x.w.castle(c).lord, kin);
            }
            EXPECT_EQ(x.w.general(kin).homeCastle, K);
            // A house that passes to the new clan keeps its old master in its vassal slot until
            // the world's checks set it right, as every other house of the clan that passes does.
            BushoGroup_VassalState_Repair();
        }
        x.ExpectSound();
    }
}

// Oda's heir `heir`, a man of its 譜代 house F, leaves the clan with his house: F rebels (and
// may later come back to Oda as an outside house), withdraws (its men ronin, and he may settle
// with Saito or come home to Oda), or seizes the clan as a clan of its own. Oda's head then dies
// in the update, without successor to his record, and the clan's succession runs. A man who
// serves no clan or another clan, or serves Oda only as a man of an outside house, is passed
// over: `next`, Oda's next heir, heads the clan, lord of its main castle A, or, with no other
// heir, the officer `bandMember` holds the house for the heir away; a man come home to Oda's own
// service is its heir again and succeeds. The heir keeps his place in the list, the next turn's
// pass leaves the new head in place, and a family feud cannot give the clan to the man passed
// over either, though he is the abler one and the new head near the end of his days.
TEST_F(HouseLeave, AnHeirWhoLeftTheClanWithHisHouseDoesNotSucceedToIt)
{
    enum Path { REBELS, REBELS_REJOINS_OUTSIDE, WITHDRAWS_SETTLES_ELSEWHERE, WITHDRAWS_COMES_HOME, SEIZES };
    enum Successor { NEXT, HEIR, OFFICER };
    const struct {
        const char* name;
        Path path;
        bool headsHouse;  // the heir heads F, else he is a man of it under `fHead`
        Successor successor;
    } cases[] = {
        {"his house rebels", REBELS, false, NEXT},
        {"the house he heads rebels", REBELS, true, NEXT},
        {"his house rebels, the clan has no other heir", REBELS, false, OFFICER},
        {"his house rebels and joins the clan again as an outside house", REBELS_REJOINS_OUTSIDE, false, NEXT},
        {"the house he heads rebels and joins the clan again as an outside house", REBELS_REJOINS_OUTSIDE, true, NEXT},
        {"his house withdraws and he settles with Saito", WITHDRAWS_SETTLES_ELSEWHERE, false, NEXT},
        {"his house withdraws and he comes home to Oda", WITHDRAWS_COMES_HOME, false, HEIR},
        {"his house seizes the clan", SEIZES, false, NEXT},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        harness::SuccessionMarks marks;
        LeaveWorld x;
        for (Busho& b : g_Busho) b.level = 0;
        BushoGroup& house = x.w.group(x.F);
        house.chusei = 0;
        int16_t heir = x.fHead;
        if (!k.headsHouse) {
            heir = x.w.AddGeneral(x.oda, "織田", "信包");
            x.w.general(heir).group = x.F;
            x.w.general(heir).level = 0;
            x.Station(heir, x.A);
            house.heirs[2] = heir;
        }
        x.w.general(heir).post = k.headsHouse ? POST_SHUKUSHOU : POST_YOTSUGI;
        Daimyouke& oda = x.w.clan(x.oda);
        oda.yotsugi[1] = heir;
        int16_t next = -1;
        if (k.successor != OFFICER) {
            next = x.w.AddGeneral(x.oda, "織田", "信雄");
            x.w.general(next).post = POST_YOTSUGI;
            x.w.general(next).level = 0;
            x.Station(next, x.A);
            oda.yotsugi[2] = next;
        }
        // The best paid officer is the one chosen to hold the house.
        x.w.general(x.bandMember).stipend = 5000;
        const int16_t expected = k.successor == NEXT ? next : k.successor == HEIR ? heir : x.bandMember;
        // The heir passed over is the abler man, and whoever heads the clan is near his end:
        // a feud would hand the clan to the first heir in play.
        Busho& h = x.w.general(heir);
        h.buyu = h.tosotsu = h.chibo = h.seiji = 90;
        x.w.general(heir).lifespan = Busho_Age_Get(heir);
        x.w.general(expected).lifespan = Busho_Age_Get(expected);
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});
        ASSERT_EQ(harness::World_Service_Violations(), std::vector<std::string>{});

        std::vector<int16_t> list(GROUP_COUNT);
        switch (k.path) {
        case REBELS:
        case REBELS_REJOINS_OUTSIDE:
            Script({0});
            BushoGroup_Muhon_List(list.data());
            ASSERT_EQ(house.kind, GROUPKIND_GOUZOKU);
            if (k.path == REBELS_REJOINS_OUTSIDE) {
                Gouzoku_JoinAnswer_Apply(GouzokuJoinEntry{x.F, x.oda}, 1);
                ASSERT_EQ(house.kind, GROUPKIND_TOZAMA);
                ASSERT_EQ(h.clan, static_cast<int8_t>(x.oda));
            }
            break;
        case WITHDRAWS_SETTLES_ELSEWHERE:
        case WITHDRAWS_COMES_HOME: {
            Script({0});
            BushoGroup_Taikyo_List(list.data());
            ASSERT_EQ(house.kind, GROUPKIND_RONIN);
            ASSERT_EQ(h.unplaced, 1);
            const bool home = k.path == WITHDRAWS_COMES_HOME;
            Ronin_Join_Apply(RoninEntry{heir, static_cast<uint8_t>(home ? RONIN_ORIGIN_CLAN : RONIN_PROVINCE),
                                        home ? x.oda : x.saito, 0, 0},
                             1);
            ASSERT_EQ(h.clan, static_cast<int8_t>(home ? x.oda : x.saito));
            break;
        }
        case SEIZES: {
            const uint8_t f = Daimyouke_FreeSlot_Find();
            ASSERT_NE(f, CLAN_NONE);
            Daimyouke_Nottori_Apply(x.oda, f, x.F);
            ASSERT_EQ(h.clan, static_cast<int8_t>(f));
            break;
        }
        }
        ASSERT_EQ(oda.toushu, x.head);
        ASSERT_TRUE(List_S16_Contains(oda.yotsugi, heir, 16)) << "the clan's heir list is left as it was";

        harness::ClanHead_Die(x.head);
        ASSERT_EQ(x.w.general(x.head).dead, 1);
        EXPECT_EQ(harness::ClanHeads_Settle()[0], x.oda);
        EXPECT_EQ(oda.toushu, expected);
        const Busho& now = x.w.general(oda.toushu);
        EXPECT_EQ(now.clan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(now.post, POST_TOUSHU);
        EXPECT_EQ(x.w.castle(x.A).lord, expected);
        EXPECT_EQ(x.w.castle(x.A).lordClass, LORDCLASS_TOUSHU);
        EXPECT_TRUE(List_S16_Contains(oda.yotsugi, heir, 16)) << "he keeps his place, should he come back";
        EXPECT_EQ(harness::ClanHeads_Settle()[0], CLAN_NONE) << "the next turn's pass leaves the new head in place";
        EXPECT_EQ(oda.toushu, expected);
        EXPECT_EQ(Daimyouke_Soudou_Test(x.oda), 0) << "no feud for the clan's headship";
        x.ExpectSound();
    }
}

}  // namespace
