// Expulsion on a small world: what an expelled general held for his clan, the castles he lords
// and the provinces he governs, stays the clan's when he goes, whether he leaves alone, with his
// officer band, or with the 譜代 house that goes away as a ronin band, to a host clan or into
// independence.
#include <gtest/gtest.h>

#include <vector>

#include "events/events_tsuihou.h"
#include "harness/fixture_world.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/map_layout.h"
#include "tables/random.h"
#include "tables/roster_invariants.h"

namespace {

// Oda rules provinces 3 to 5 from its main castle A. Its 家老 `gov` governs province 4 and lords
// its direct castle B there; `other` governs province 5 and lords D. E in province 5 is held by
// the 外様 house H, whose head lords C. The rival Saito holds F in province 6.
struct ExileWorld {
    FixtureWorld w;
    int16_t A, B, C, D, E, F;
    uint8_t oda, saito;
    int16_t head, gov, other, tozamaHead;
    int16_t H;
    ExileWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(4, "岐阜");
        C = w.AddCastle(4, "大垣");
        D = w.AddCastle(5, "小牧");
        E = w.AddCastle(5, "犬山");
        F = w.AddCastle(6, "稲葉山");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", F);
        head = w.clan(oda).toushu;
        gov = w.AddGeneral(oda, "丹羽", "長秀");
        w.general(gov).post = POST_KAROU;
        w.Own(B, oda, gov);
        w.castle(B).lordClass = LORDCLASS_KAROU;
        other = w.AddGeneral(oda, "佐久間", "信盛");
        w.general(other).post = POST_KAROU;
        w.Own(D, oda, other);
        w.castle(D).lordClass = LORDCLASS_KAROU;
        tozamaHead = w.AddGeneral(oda, "稲葉", "一鉄");
        H = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", tozamaHead, oda);
        w.Own(E, oda, tozamaHead, H);
        w.castle(E).lordClass = LORDCLASS_TOZAMA;
        w.group(H).homeCastle = E;
        for (int16_t c : {A, B, C, D, E, F}) {
            w.castle(c).kokudaka = 1000;
            w.castle(c).support = 50;
            w.castle(c).chian = 50;
        }
        for (int k : {3, 4, 5}) w.kuni(k).shihai = static_cast<int8_t>(oda);
        w.kuni(6).shihai = static_cast<int8_t>(saito);
        w.kuni(4).taishu = gov;
        w.kuni(5).taishu = other;
    }
    // No castle names the general as its lord.
    bool LordsNothing(int16_t g) const
    {
        for (const Siro& s : g_Siro)
            if (s.lord == g) return false;
        return true;
    }
};

class Tsuihou : public ::testing::Test {
protected:
    void TearDown() override { Random_Script(nullptr, 0); }
};

// The governor expelled alone or with the officer band he heads or belongs to: his province has
// no governor, and every castle he lords goes on as a fallen lord's castles do: his direct castle
// back to the clan's head as a direct castle, one the outside house holds under him to that
// house's head, the house keeping it. The other governor and the other castles stay as they were.
TEST_F(Tsuihou, AnExpelledGovernorLeavesHisProvinceAndHisCastlesToTheClansHead)
{
    enum Setting { ALONE, BAND_HEAD, BAND_MEMBER };
    const struct {
        const char* name;
        Setting setting;
    } cases[] = {
        {"alone", ALONE},
        {"heading his officer band", BAND_HEAD},
        {"with the band of the officer expelled", BAND_MEMBER},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ExileWorld x;
        // He lords C, which the 外様 house H holds.
        x.w.castle(x.C).lord = x.gov;
        x.w.castle(x.C).ownerClan = static_cast<int8_t>(x.oda);
        x.w.castle(x.C).ownerGroup = x.H;
        x.w.castle(x.C).lordClass = LORDCLASS_TOZAMA;
        int16_t expelled = x.gov;
        if (k.setting == BAND_HEAD || k.setting == BAND_MEMBER) {
            const int16_t band = x.w.AddGroup(GROUPKIND_SAMURAI, "丹羽", x.gov, x.oda);
            x.w.group(band).homeCastle = -1;
            const int16_t officer = x.w.AddGeneral(x.oda, "丹羽", "長重");
            x.w.general(officer).group = band;
            if (k.setting == BAND_MEMBER) expelled = officer;
        }
        Busho_Exile_Apply(expelled);
        ASSERT_EQ(x.w.general(x.gov).clan, -1);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        EXPECT_EQ(x.w.kuni(5).taishu, x.other);
        EXPECT_TRUE(x.LordsNothing(x.gov));
        EXPECT_EQ(x.w.castle(x.B).lord, x.head);
        EXPECT_EQ(x.w.castle(x.B).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.w.castle(x.B).ownerGroup, -1);
        EXPECT_EQ(x.w.castle(x.C).lord, x.tozamaHead);
        EXPECT_EQ(x.w.castle(x.C).lordClass, LORDCLASS_TOZAMA);
        EXPECT_EQ(x.w.castle(x.C).ownerGroup, x.H);
        for (const int16_t c : {x.B, x.C}) EXPECT_EQ(x.w.castle(c).ownerClan, static_cast<int8_t>(x.oda)) << c;
        EXPECT_EQ(x.w.castle(x.D).lord, x.other);
        EXPECT_EQ(x.w.castle(x.E).lord, x.tozamaHead);
        EXPECT_EQ(x.w.castle(x.E).ownerGroup, x.H);
    }
}

// A 譜代 house with no host and too small to stand alone goes away as a ronin band and leaves
// its castle to the clan. Its men and the head's retainer who go with it give back what they
// held for the clan outside the house: the province `gov` governs and the castle he lords, the
// castle the retainer lords.
TEST_F(Tsuihou, AHouseGoingAwayLeavesItsMensProvincesAndClanCastlesToTheClansHead)
{
    ExileWorld x;
    const int16_t houseHead = x.w.AddGeneral(x.oda, "柴田", "勝家");
    const int16_t G = x.w.AddCastle(7, "清洲");
    x.w.castle(G).kokudaka = 100;
    x.w.Own(G, x.oda, houseHead);
    const int16_t house = x.w.AddGroup(GROUPKIND_FUDAI, "柴田", houseHead, x.oda);
    x.w.castle(G).ownerGroup = house;
    x.w.castle(G).lordClass = LORDCLASS_SHUKUSHOU;
    x.w.general(x.gov).group = house;
    // A retainer of the house's head, in no group, who lords C for the clan.
    const int16_t retainer = x.w.AddGeneral(x.oda, "佐々", "成政");
    x.w.Own(x.C, x.oda, retainer);
    x.w.castle(x.C).lordClass = LORDCLASS_SHUKUSHOU;
    x.w.general(retainer).yorioya = houseHead;
    x.w.general(houseHead).yoriki[0] = retainer;
    x.w.Relation(x.oda, x.saito, KANKEI_GUNJI);  // an ally never hosts
    BushoGroup_Exile_Apply(houseHead);
    ASSERT_EQ(x.w.group(house).kind, GROUPKIND_RONIN) << "the house went away";
    EXPECT_EQ(x.w.castle(G).lord, x.head) << "the house's castle stays with the clan";
    for (const int16_t m : {houseHead, x.gov, retainer}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(x.w.general(m).clan, -1);
        EXPECT_TRUE(x.LordsNothing(m));
    }
    EXPECT_EQ(x.w.kuni(4).taishu, -1);
    EXPECT_EQ(x.w.kuni(5).taishu, x.other);
    for (const int16_t c : {x.B, x.C}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(x.w.castle(c).lord, x.head);
        EXPECT_EQ(x.w.castle(c).lordClass, LORDCLASS_TOUSHU);
        EXPECT_EQ(x.w.castle(c).ownerGroup, -1);
    }
    EXPECT_EQ(x.w.castle(x.D).lord, x.other);
}

// A 譜代 house taken in by a host clan, or going independent, keeps its own castles and leaves
// the clan's behind. Its member `gov` governs province 4 and lords the clan's castle B, his home;
// its member `officer` is stationed at the clan's main castle A; the head's retainer is
// stationed at the head's home. They all go with the house: B goes back to the clan's head,
// province 4 loses its governor, and having no castle of the house they are stationed at its
// seat as officers. Where the house's seat was a castle its head held for the clan (K), that
// castle goes back too and the seat is the house's castle the head lords, where he lives. The
// world's checks find nothing afterwards.
TEST_F(Tsuihou, AHouseTakenInOrGoingIndependentLeavesTheClansCastlesAndProvincesBehind)
{
    enum Outcome { HOSTED, INDEPENDENT };
    const struct {
        const char* name;
        Outcome outcome;
        bool seatOutside;  // the house's seat is a castle its head lords for the clan
    } cases[] = {
        {"taken in by the rival", HOSTED, false},
        {"taken in by the rival, seat held for the clan", HOSTED, true},
        {"independent", INDEPENDENT, false},
        {"independent, seat held for the clan", INDEPENDENT, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ExileWorld x;
        const int16_t houseHead = x.w.AddGeneral(x.oda, "柴田", "勝家");
        const int16_t G = x.w.AddCastle(7, "清洲");
        x.w.castle(G).kokudaka = 100000;  // far more than a tenth of the clan's yield
        x.w.castle(G).support = 50;
        x.w.castle(G).chian = 50;
        x.w.Own(G, x.oda, houseHead);
        const int16_t house = x.w.AddGroup(GROUPKIND_FUDAI, "柴田", houseHead, x.oda);
        x.w.castle(G).ownerGroup = house;
        x.w.castle(G).lordClass = LORDCLASS_SHUKUSHOU;
        x.w.Road(G, x.F, 10);
        int16_t K = -1;
        if (k.seatOutside) {
            K = x.w.AddCastle(7, "小牧山");
            x.w.castle(K).kokudaka = 1000;
            x.w.Own(K, x.oda, houseHead);
            x.w.castle(K).lordClass = LORDCLASS_SHUKUSHOU;
            x.w.group(house).homeCastle = K;
        }
        x.w.kuni(7).shihai = static_cast<int8_t>(x.oda);
        x.w.general(x.gov).group = house;
        x.w.group(house).heirs[1] = x.gov;
        const int16_t officer = x.w.AddGeneral(x.oda, "柴田", "勝豊");
        x.w.general(officer).group = house;
        x.w.general(officer).homeCastle = -1;
        x.w.general(officer).stationCastle = x.A;
        const int16_t retainer = x.w.AddGeneral(x.oda, "佐々", "成政");
        x.w.general(retainer).homeCastle = -1;
        x.w.general(retainer).stationCastle = x.w.general(houseHead).homeCastle;
        x.w.general(retainer).yorioya = houseHead;
        x.w.general(houseHead).yoriki[0] = retainer;
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        x.w.Relation(x.oda, x.saito, k.outcome == HOSTED ? KANKEI_KOUSEN : KANKEI_GUNJI);
        ASSERT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << "the world is sound before";
        ASSERT_EQ(Roster_Violations(), std::vector<std::string>{});

        BushoGroup_Exile_Apply(houseHead);
        const uint8_t kind = k.outcome == HOSTED ? GROUPKIND_TOZAMA : GROUPKIND_GOUZOKU;
        ASSERT_EQ(x.w.group(house).kind, kind);
        const int8_t side = k.outcome == HOSTED ? static_cast<int8_t>(x.saito) : int8_t{-1};
        EXPECT_EQ(x.w.castle(G).ownerGroup, house);
        EXPECT_EQ(x.w.castle(G).ownerClan, side);
        EXPECT_EQ(x.w.castle(G).lord, houseHead);
        EXPECT_EQ(x.w.group(house).homeCastle, G);
        EXPECT_EQ(x.w.general(houseHead).homeCastle, G);
        EXPECT_EQ(x.w.kuni(4).taishu, -1);
        EXPECT_EQ(x.w.kuni(5).taishu, x.other);
        std::vector<int16_t> left = {x.B};
        if (K != -1) left.push_back(K);
        for (const int16_t c : left) {
            SCOPED_TRACE(c);
            EXPECT_EQ(x.w.castle(c).ownerClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(x.w.castle(c).ownerGroup, -1);
            EXPECT_EQ(x.w.castle(c).lord, x.head);
            EXPECT_EQ(x.w.castle(c).lordClass, LORDCLASS_TOUSHU);
        }
        for (const int16_t m : {x.gov, officer, retainer}) {
            SCOPED_TRACE(m);
            const Busho& b = x.w.general(m);
            EXPECT_EQ(b.clan, side);
            EXPECT_EQ(b.homeCastle, -1);
            EXPECT_EQ(b.stationCastle, G);
            EXPECT_EQ(b.post, POST_SAMURAI);
        }
        EXPECT_EQ(x.w.castle(x.D).lord, x.other);
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
        EXPECT_EQ(Roster_Violations(), std::vector<std::string>{});
    }
}

}  // namespace
