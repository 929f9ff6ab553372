// Betrayers found out who are dealt with alone or go with their officer band, and the men they
// leave behind: the retainers who served them at a castle they give back go home to their own
// house or to the clan's main castle, and a man of an outside house leaves it, the house staying
// with the clan under its next head, or falling when no man of it can head it. The world's checks
// find nothing afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events_naiou.h"
#include "harness/fixture_world.h"
#include "harness/world_findings.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"

namespace {

// Oda rules provinces 3, 4 and 6 from its main castle A (province 3); its head lords it and,
// until a test gives them other lords, its castles C in province 4 and D and E in province 6.
// Saito holds S in province 5. Every castle yields 1000 with support 100; every general has
// 武勇, 知謀 and the rest 50 but a guard at A.
struct RetainerWorld {
    FixtureWorld w;
    int16_t A, C, S, D, E;
    uint8_t oda, saito;
    int16_t head;
    RetainerWorld()
    {
        A = w.AddCastle(3, "那古野");
        C = w.AddCastle(4, "大垣");
        S = w.AddCastle(5, "稲葉山");
        D = w.AddCastle(6, "清洲");
        E = w.AddCastle(6, "岩倉");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", S);
        head = w.clan(oda).toushu;
        // A guard at the main castle, whom a man of 武勇 and 知謀 1 escapes.
        const int16_t guard = w.AddGeneral(oda, "番", "衆");
        w.general(guard).buyu = w.general(guard).chibo = 250;
        w.general(guard).homeCastle = -1;
        w.general(guard).stationCastle = A;
        // The castles no man lords are the head's own, held from his main castle.
        for (int16_t c : {C, D, E}) {
            w.Own(c, oda);
            w.castle(c).lord = head;
            w.castle(c).lordClass = LORDCLASS_TOUSHU;
        }
        for (Siro& s : g_Siro) {
            s.kokudaka = 1000;
            s.support = 100;
        }
        for (int k : {3, 4, 6}) w.kuni(k).shihai = static_cast<int8_t>(oda);
        w.kuni(5).shihai = static_cast<int8_t>(saito);
    }
    // A 宿将 of Oda lording the castle for the clan (or for `group`), his home.
    int16_t Lord(int16_t castle, const char* given, int16_t group = -1)
    {
        const int16_t b = w.AddGeneral(oda, "柴田", given);
        w.Own(castle, oda, b, group);
        w.castle(castle).lordClass = LORDCLASS_SHUKUSHOU;
        return b;
    }
    // Oda's 外様 house T, holding D, its seat, and E under its head, who lives at D.
    int16_t OutsideHouse()
    {
        const int16_t tHead = Lord(D, "信元");
        const int16_t T = w.AddGroup(GROUPKIND_TOZAMA, "水野", tHead, oda);
        w.Own(E, oda, tHead, T);
        w.general(tHead).homeCastle = D;
        for (const int16_t c : {D, E}) {
            w.castle(c).ownerGroup = T;
            w.castle(c).lordClass = LORDCLASS_TOZAMA;
        }
        return T;
    }
    // An officer of Oda of no house, stationed at the castle.
    int16_t Officer(int16_t castle, const char* given)
    {
        const int16_t b = w.AddGeneral(oda, "森", given);
        w.general(b).homeCastle = -1;
        w.general(b).stationCastle = castle;
        return b;
    }
    // An officer of Oda of no house serving the patron at his home.
    int16_t Retainer(int16_t patron, const char* given)
    {
        const int16_t r = Officer(w.general(patron).homeCastle, given);
        w.general(r).yorioya = patron;
        Busho& p = w.general(patron);
        for (int16_t& slot : p.yoriki) {
            if (slot != -1) continue;
            slot = r;
            break;
        }
        return r;
    }
    // The clan acts on the suspect planned by Saito: 武勇 and 知謀 250 and a draw of 0 kill him,
    // 武勇 and 知謀 1 and a draw of 99 let him escape.
    uint8_t Resolve(int16_t s, bool killed)
    {
        w.general(s).buyu = w.general(s).chibo = killed ? 250 : 1;
        const int draw = killed ? 0 : 99;
        Random_Script(&draw, 1);
        return Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, oda, NaiouSuspect{s, 50, saito});
    }
    // The world's checks, once the dead man's posts are cleared as the update step does after
    // its events.
    static std::vector<std::string> Findings()
    {
        Roster_DeadPasses_Run();
        return World_Findings();
    }
    // The retainer serves no patron and is stationed at the castle, still Oda's man.
    void ExpectFreedAt(int16_t r, int16_t patron, int16_t castle)
    {
        const Busho& b = w.general(r);
        EXPECT_EQ(b.clan, static_cast<int8_t>(oda));
        EXPECT_EQ(b.yorioya, -1);
        EXPECT_EQ(w.general(patron).yoriki[0], -1);
        EXPECT_EQ(b.homeCastle, -1);
        EXPECT_EQ(b.stationCastle, castle);
    }
};

class NaiouRetainers : public ::testing::Test {
protected:
    void TearDown() override { Random_Script(nullptr, 0); }
};

// Oda's officer band N is headed by `bandHead`, who lords the clan's castle C; `bandMember` is
// stationed at A; `r`, an officer of no house, serves `bandHead` at C. A betrayer of the band
// found out, caught or escaped, takes it over to Saito, or, its head killed, breaks it up: C goes
// back to Oda's head, and `r`, no man of the band, stays Oda's, an officer at the main castle A.
TEST_F(NaiouRetainers, AnOutsideRetainerOfABetrayersBandGoesToTheMainCastle)
{
    const struct {
        const char* name;
        bool byHead;
        bool killed;
    } cases[] = {
        {"its member escapes", false, false},
        {"its member is killed", false, true},
        {"its head escapes", true, false},
        {"its head is killed", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RetainerWorld x;
        const int16_t bandHead = x.Lord(x.C, "一益");
        const int16_t N = x.w.AddGroup(GROUPKIND_SAMURAI, "滝川", bandHead, x.oda);
        x.w.group(N).homeCastle = -1;
        x.w.group(N).kankei[0].state = GROUPSTATE_VASSAL;
        const int16_t bandMember = x.Officer(x.A, "益重");
        x.w.general(bandMember).group = N;
        x.w.group(N).heirs[1] = bandMember;
        const int16_t r = x.Retainer(bandHead, "可成");
        const int16_t s = k.byHead ? bandHead : bandMember;
        ASSERT_EQ(Busho_NaiouClass_Get(s), k.byHead ? NAIOU_CLASS_BAND_HEAD : NAIOU_CLASS_BAND);
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

        EXPECT_EQ(x.Resolve(s, k.killed), k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(x.w.castle(x.C).lord, x.head);
        EXPECT_EQ(x.w.castle(x.C).lordClass, LORDCLASS_TOUSHU);
        x.ExpectFreedAt(r, bandHead, x.A);
        EXPECT_EQ(RetainerWorld::Findings(), std::vector<std::string>{});
    }
}

// A lone betrayer who lords an Oda castle, his home, with `r`, an officer of no house, serving
// him there: a lord of no house lording C for the clan; or a man of Oda's 譜代 house F, which
// the clan's own head stands in, lording E, a castle of F that is not its seat D. F is headed by
// the clan's head, who lords D from his main castle, or by `fHead`, who lords D and lives there,
// the clan's head a man of it. Caught or escaped, the betrayer leaves his house and his castle,
// which goes to the clan's head or to F's head; `r` stays Oda's, an officer at the main castle A.
TEST_F(NaiouRetainers, AnOutsideRetainerOfALoneBetrayerGoesToTheMainCastle)
{
    enum Stand { NO_HOUSE, HOUSE_THE_HEAD_HEADS, HOUSE_THE_HEAD_STANDS_IN };
    const struct {
        const char* name;
        Stand stand;
        bool killed;
    } cases[] = {
        {"a lord of no house escapes", NO_HOUSE, false},
        {"a lord of no house is killed", NO_HOUSE, true},
        {"a man of the house the head heads escapes", HOUSE_THE_HEAD_HEADS, false},
        {"a man of the house the head heads is killed", HOUSE_THE_HEAD_HEADS, true},
        {"a man of the house the head stands in escapes", HOUSE_THE_HEAD_STANDS_IN, false},
        {"a man of the house the head stands in is killed", HOUSE_THE_HEAD_STANDS_IN, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RetainerWorld x;
        int16_t s = -1, castle = x.C, houseHead = x.head;
        if (k.stand == NO_HOUSE) {
            s = x.Lord(x.C, "勝家");
        } else {
            castle = x.E;
            int16_t F = -1;
            if (k.stand == HOUSE_THE_HEAD_HEADS) {
                F = x.w.AddGroup(GROUPKIND_FUDAI, "織田", x.head, x.oda);
                x.w.Own(x.D, x.oda, x.head, F);
                x.w.castle(x.D).lordClass = LORDCLASS_TOUSHU;
                x.w.general(x.head).homeCastle = x.A;
            } else {
                houseHead = x.Lord(x.D, "勝豊");
                F = x.w.AddGroup(GROUPKIND_FUDAI, "柴田", houseHead, x.oda);
                x.w.castle(x.D).ownerGroup = F;
                x.w.general(x.head).group = F;
                x.w.group(F).heirs[1] = x.head;
            }
            x.w.group(F).homeCastle = x.D;
            s = x.Lord(x.E, "勝家", F);
            x.w.general(s).group = F;
            x.w.group(F).heirs[k.stand == HOUSE_THE_HEAD_HEADS ? 1 : 2] = s;
        }
        const int16_t r = x.Retainer(s, "可成");
        ASSERT_EQ(Busho_NaiouClass_Get(s), NAIOU_CLASS_LONE);
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

        EXPECT_EQ(x.Resolve(s, k.killed), k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(x.w.general(s).group, -1);
        EXPECT_EQ(x.w.castle(castle).ownerClan, static_cast<int8_t>(x.oda));
        EXPECT_EQ(x.w.castle(castle).lord, houseHead);
        x.ExpectFreedAt(r, s, x.A);
        EXPECT_EQ(RetainerWorld::Findings(), std::vector<std::string>{});
    }
}

// Oda's 外様 house T holds D, its seat, and E under its head `tHead`, who lives at D; `tMan`, its
// officer, is stationed at D, or T has no other man. A betrayer of T is dealt with alone: he
// leaves the house, and an escaped man serves Saito with no house. A head who goes gives way to
// `tMan`, who heads T from D and lords both castles at an outside house's class; a house left
// with nobody is gone, its castles direct castles of Oda's head.
TEST_F(NaiouRetainers, ABetrayerOfAnOutsideHouseLeavesItWithTheClan)
{
    enum Suspect { MAN, HEAD, HEAD_ALONE };
    const struct {
        const char* name;
        Suspect suspect;
        bool killed;
    } cases[] = {
        {"its officer escapes", MAN, false},
        {"its officer is killed", MAN, true},
        {"its head escapes", HEAD, false},
        {"its head is killed", HEAD, true},
        {"its only man escapes", HEAD_ALONE, false},
        {"its only man is killed", HEAD_ALONE, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RetainerWorld x;
        const int16_t T = x.OutsideHouse();
        const int16_t tHead = x.w.group(T).head;
        int16_t tMan = -1;
        if (k.suspect != HEAD_ALONE) {
            tMan = x.Officer(x.D, "忠重");
            x.w.general(tMan).group = T;
            x.w.group(T).heirs[1] = tMan;
        }
        const int16_t s = k.suspect == MAN ? tMan : tHead;
        ASSERT_EQ(Busho_NaiouClass_Get(s), NAIOU_CLASS_LONE);
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

        EXPECT_EQ(x.Resolve(s, k.killed), k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        const Busho& man = x.w.general(s);
        EXPECT_EQ(man.group, -1);
        if (!k.killed) {
            EXPECT_EQ(man.clan, static_cast<int8_t>(x.saito));
            EXPECT_EQ(man.stationCastle, x.S);
        }
        const BushoGroup& house = x.w.group(T);
        if (k.suspect == HEAD_ALONE) {
            EXPECT_EQ(house.gone, 1);
        } else {
            const int16_t houseHead = k.suspect == MAN ? tHead : tMan;
            EXPECT_EQ(house.gone, 0);
            EXPECT_EQ(house.kind, GROUPKIND_TOZAMA);
            EXPECT_EQ(house.masterClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(house.head, houseHead);
            EXPECT_EQ(house.homeCastle, x.D);
            EXPECT_EQ(x.w.general(houseHead).clan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(x.w.general(houseHead).homeCastle, x.D);
        }
        for (const int16_t c : {x.D, x.E}) {
            SCOPED_TRACE(c);
            const Siro& castle = x.w.castle(c);
            EXPECT_EQ(castle.ownerClan, static_cast<int8_t>(x.oda));
            if (k.suspect == HEAD_ALONE) {
                EXPECT_EQ(castle.ownerGroup, -1);
                EXPECT_EQ(castle.lord, x.head);
                EXPECT_EQ(castle.lordClass, LORDCLASS_TOUSHU);
            } else {
                EXPECT_EQ(castle.ownerGroup, T);
                EXPECT_EQ(castle.lord, house.head);
                EXPECT_EQ(castle.lordClass, LORDCLASS_TOZAMA);
            }
        }
        EXPECT_EQ(RetainerWorld::Findings(), std::vector<std::string>{});
    }
}

// Oda's 外様 house T holds D, its seat, and E under its head `tHead`, its only man in play; its one
// other living man can head it in no way: a son not yet of age, or a man of its origin taken into
// Saito's service. Its head found out as a lone betrayer leaves it with no head: it falls as a
// house whose head fell with no successor does. Its castles are Oda's head's own, and with no
// castle and no man in play it is a 牢人 band of no clan, kept for the man of it who lives.
// Left an outside house, it stood with no head, castle or man in play, seated where it held
// nothing.
TEST_F(NaiouRetainers, AnOutsideHouseWhoseOnlyManInPlayBetraysFallsWhenNoManOfItCanHeadIt)
{
    enum Other { SON_NOT_OF_AGE, ORIGIN_MAN_ELSEWHERE };
    const struct {
        const char* name;
        Other other;
        bool killed;
    } cases[] = {
        {"with a son not yet of age, he escapes", SON_NOT_OF_AGE, false},
        {"with a son not yet of age, he is killed", SON_NOT_OF_AGE, true},
        {"with a man of its origin serving Saito, he escapes", ORIGIN_MAN_ELSEWHERE, false},
        {"with a man of its origin serving Saito, he is killed", ORIGIN_MAN_ELSEWHERE, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RetainerWorld x;
        const int16_t T = x.OutsideHouse();
        const int16_t tHead = x.w.group(T).head;
        int16_t other = -1;
        if (k.other == SON_NOT_OF_AGE) {
            other = x.w.AddGeneral(x.oda, "水野", "勝成");
            x.w.general(other).appeared = 0;
            x.w.general(other).homeCastle = -1;
            x.w.general(other).group = T;
        } else {
            other = x.w.AddGeneral(x.saito, "水野", "忠政");
            x.w.general(other).homeCastle = -1;
            x.w.general(other).stationCastle = x.S;
            x.w.general(other).originGroup = T;
        }
        ASSERT_EQ(Busho_NaiouClass_Get(tHead), NAIOU_CLASS_LONE);
        ASSERT_EQ(World_Findings(), std::vector<std::string>{}) << "the world is sound before";

        EXPECT_EQ(x.Resolve(tHead, k.killed), k.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(x.w.general(tHead).group, -1);
        const BushoGroup& house = x.w.group(T);
        EXPECT_EQ(house.gone, 0) << "a man of it lives";
        EXPECT_EQ(house.head, -1);
        EXPECT_EQ(house.kind, GROUPKIND_RONIN);
        EXPECT_EQ(house.settleValue, 15) << "as a band whose head fell with no successor";
        EXPECT_EQ(house.masterClan, -1);
        EXPECT_EQ(house.homeCastle, -1);
        for (const int16_t c : {x.D, x.E}) {
            SCOPED_TRACE(c);
            const Siro& castle = x.w.castle(c);
            EXPECT_EQ(castle.ownerClan, static_cast<int8_t>(x.oda));
            EXPECT_EQ(castle.ownerGroup, -1);
            EXPECT_EQ(castle.lord, x.head);
            EXPECT_EQ(castle.lordClass, LORDCLASS_TOUSHU);
        }
        EXPECT_EQ(x.w.general(other).dead, 0);
        EXPECT_EQ(RetainerWorld::Findings(), std::vector<std::string>{});
    }
}

}  // namespace
