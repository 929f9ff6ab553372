// Betrayers found out, on small worlds: who is suspected, how a computer clan rules, where a
// man stands, whether he is caught, and what a settled case does to him, his band or group,
// its castles and the two clans.
#include <gtest/gtest.h>

#include <vector>

#include "events/events_naiou.h"
#include "harness/fixture_world.h"
#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

void Abilities(Busho& b, uint8_t buyu, uint8_t chibo)
{
    b.buyu = buyu;
    b.chibo = chibo;
    b.tosotsu = b.seiji = 50;
    b.level = 0;
}

// Oda (X, main castle A, second castle B), Saito (K, main castle S) and Imagawa (main castle I),
// at peace. Every general has 武勇 and 知謀 0 and level 0 unless a test says otherwise.
struct NaiouWorld {
    FixtureWorld w;
    int16_t A, B, C, S, I;
    uint8_t oda, saito, imagawa;
    NaiouWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        C = w.AddCastle(4, "岩倉");
        S = w.AddCastle(5, "稲葉山");
        I = w.AddCastle(6, "駿府");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", S);
        imagawa = w.AddClan("今川", I);
        Abilities(w.general(w.clan(oda).toushu), 0, 0);
        Abilities(w.general(w.clan(saito).toushu), 0, 0);
        Abilities(w.general(w.clan(imagawa).toushu), 0, 0);
        for (int16_t c : {A, B, C, S, I}) {
            w.castle(c).support = 100;
            w.castle(c).kokudaka = 0;  // castle values as the tests set them
            w.castle(c).joukamachi = 0;
            w.castle(c).kouzan = 0;
        }
    }
    int16_t Man(const char* given)
    {
        const int16_t b = w.AddGeneral(oda, "柴田", given);
        Abilities(w.general(b), 0, 0);
        return b;
    }
    void Plan(uint8_t clan, int16_t busho, uint8_t turns)
    {
        for (NaiouEntry& e : w.clan(clan).naiouYotei) {
            if (e.busho != -1) continue;
            e = NaiouEntry{busho, turns, 0};
            return;
        }
    }
    std::vector<NaiouSuspect> Suspects()
    {
        std::vector<NaiouSuspect> list(NAIOU_SUSPECT_MAX, NaiouSuspect{-1, 0, CLAN_NONE});
        Daimyouke_NaiouSuspects_Find(oda, list);
        std::vector<NaiouSuspect> found;
        for (const NaiouSuspect& e : list) {
            if (e.busho == -1) break;
            found.push_back(e);
        }
        return found;
    }
};

// ---- suspects -------------------------------------------------------------------------------

TEST(NaiouSuspects, NobodyPlannedMeansNoSuspectAndNoDraw)
{
    NaiouWorld t;
    const int16_t s = t.Man("勝家");
    t.Plan(t.saito, t.w.clan(t.saito).toushu, 80);  // a plan on a man of another clan
    Random_DrawCount_Reset();
    EXPECT_TRUE(t.Suspects().empty());
    EXPECT_EQ(Random_DrawCount(), 0u);
    (void)s;
}

// A man planned on who has since become his clan's head (succeeding it, or chosen to hold it
// for an heir) is not found out by his own clan: a case against him would take the clan's head
// to the plotters or kill him. Another man planned on is found out as before.
TEST(NaiouSuspects, TheClansOwnHeadIsNotFoundOut)
{
    NaiouWorld t;
    const int16_t head = t.w.clan(t.oda).toushu;
    Abilities(t.w.general(head), 0, 250);
    const int16_t other = t.Man("勝家");
    t.Plan(t.saito, head, 60);
    t.Plan(t.imagawa, other, 60);
    Script({0, 0});
    const std::vector<NaiouSuspect> found = t.Suspects();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].busho, other);
    EXPECT_EQ(found[0].clan, t.imagawa);
}

// Ten outside retainers, a head and a best mind of 知謀 250 and a suspect of 知謀 0: 1500 in
// 10000. The best mind counts whoever he is, the suspect included; a chance of 0 finds nobody.
TEST(NaiouSuspects, TheChanceComesFromRetainersAndTheClansMinds)
{
    struct Case {
        uint8_t headChibo, suspectChibo;
        bool retainers;
        int draw;
        bool found;
    } const cases[] = {
        {250, 0, true, 1499, true}, {250, 0, true, 1500, false}, {250, 0, true, 11499, true},
        {250, 255, false, 249, true}, {250, 255, false, 250, false}, {0, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        NaiouWorld t;
        Abilities(t.w.general(t.w.clan(t.oda).toushu), 0, c.headChibo);
        const int16_t s = t.Man("勝家");
        t.w.general(s).chibo = c.suspectChibo;
        if (c.retainers) {
            // Ten retainers of another group, none his kin (知謀 0, so they lend him nothing).
            const int16_t g = t.w.AddGroup(GROUPKIND_SAMURAI, "前田", t.Man("利家"), t.oda);
            for (int i = 0; i < 10; ++i) {
                const int16_t r = t.Man("家臣");
                t.w.general(r).group = g;
                t.w.general(r).yorioya = s;
                t.w.general(s).yoriki[i] = r;
            }
            EXPECT_EQ(Busho_OutsideYoriki_Count(s), 10);
        }
        t.Plan(t.saito, s, 60);
        Script({c.draw});
        const std::vector<NaiouSuspect> found = t.Suspects();
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.draw << " " << int(c.suspectChibo);
        if (c.found && !found.empty()) {
            EXPECT_EQ(found[0].busho, s);
            EXPECT_EQ(found[0].clan, t.saito);
            EXPECT_EQ(found[0].turnsLeft, 60);
        }
    }
}

// The same man planned by two clans is suspected once: the plan with more turns left, a coin
// on equal turns. Retainers of his own group or his kin do not count.
TEST(NaiouSuspects, AManPlannedTwiceIsSuspectedOnce)
{
    struct Case {
        uint8_t saitoTurns, imagawaTurns;
        int coin;  // the draw of the tie, -1 none
        bool imagawa;
    } const cases[] = {{60, 90, -1, true}, {90, 60, -1, false}, {70, 70, 10, true}, {70, 70, 60, false}};
    for (const Case& c : cases) {
        NaiouWorld t;
        Abilities(t.w.general(t.w.clan(t.oda).toushu), 0, 250);
        const int16_t s = t.Man("勝家");
        const int16_t kin = t.Man("勝豊");
        t.w.general(kin).kin = s;
        t.w.general(kin).group = t.w.AddGroup(GROUPKIND_SAMURAI, "前田", t.Man("利家"), t.oda);
        t.w.general(kin).yorioya = s;
        t.w.general(s).yoriki[3] = kin;  // a used place after empty ones
        EXPECT_EQ(Busho_OutsideYoriki_Count(s), 0);
        t.Plan(t.saito, s, c.saitoTurns);
        t.Plan(t.imagawa, s, c.imagawaTurns);
        if (c.coin >= 0) Script({c.coin, 0});
        else Script({0});
        const std::vector<NaiouSuspect> found = t.Suspects();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].clan, c.imagawa ? t.imagawa : t.saito) << int(c.saitoTurns) << " " << int(c.imagawaTurns);
    }
}

// A clan driven from every castle has nowhere to take a man in: its plans find nobody, and
// a man it planned together with a clan that still holds land is that clan's suspect.
TEST(NaiouSuspects, APlanOfAClanWithoutCastlesFindsNobody)
{
    struct Case {
        bool saitoLandless, imagawaPlans;
        size_t found;
    } const cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        NaiouWorld t;
        Abilities(t.w.general(t.w.clan(t.oda).toushu), 0, 250);
        const int16_t s = t.Man("勝家");
        if (c.saitoLandless) t.w.Own(t.S, t.oda);  // Saito's only castle, its main one, fell
        t.Plan(t.saito, s, 90);
        if (c.imagawaPlans) t.Plan(t.imagawa, s, 30);
        Script({0});
        const std::vector<NaiouSuspect> found = t.Suspects();
        EXPECT_EQ(found.size(), c.found) << c.saitoLandless << " " << c.imagawaPlans;
        if (c.found == 1 && found.size() == 1) {
            EXPECT_EQ(found[0].clan, c.imagawaPlans ? t.imagawa : t.saito);
        }
    }
}

// ---- the ruling and where a man stands ----------------------------------------------------------

// A = 1000 (own castles), E = 1000 at war, G = 50 (his group's castles): act only when A beats
// both E and 20 G, each taken at 70 + r %.
TEST(NaiouRuling, ActWhenTheClanOutweighsItsEnemiesAndHisGroup)
{
    struct Case {
        int32_t enemies, group;
        int r1, r2;
        uint8_t ruling;
    } const cases[] = {
        {1000, 50, 0, 0, NAIOU_RULING_ACT},      // 700 and 700
        {1000, 50, 60, 0, NAIOU_RULING_PARDON},  // 1300
        {1000, 50, 0, 60, NAIOU_RULING_PARDON},  // 20 x 50 x 1.3 = 1300
        {1000, 0, 30, 60, NAIOU_RULING_PARDON},  // exactly 1000 is not more
        {0, 0, 60, 60, NAIOU_RULING_ACT},
        // A product past 32 bits (61356676 x 70) still compares as the amount it is.
        {61356676, 0, 0, 0, NAIOU_RULING_PARDON},
    };
    for (const Case& c : cases) {
        NaiouWorld t;
        t.w.castle(t.A).kokudaka = 1000;
        t.w.castle(t.S).kokudaka = c.enemies;
        t.w.Relation(t.oda, t.saito, KANKEI_KOUSEN);
        const int16_t s = t.Man("勝家");
        if (c.group) {
            const int16_t g = t.w.AddGroup(GROUPKIND_FUDAI, "柴田", s, t.oda);
            t.w.Own(t.C, t.oda, s, g);
            t.w.castle(t.C).kokudaka = c.group;
            t.w.castle(t.A).kokudaka = 1000 - c.group;
        }
        Script({c.r1, c.r2});
        EXPECT_EQ(Daimyouke_NaiouRuling_Choose(t.oda, s), c.ruling) << c.enemies << " " << c.group << " " << c.r1 << " " << c.r2;
    }
}

TEST(NaiouClass, ByGroupKindAndHeadship)
{
    NaiouWorld t;
    const int16_t lone = t.Man("一");
    const int16_t bandHead = t.Man("二");
    const int16_t bandMan = t.Man("三");
    const int16_t fudaiHead = t.Man("四");
    const int16_t fudaiMan = t.Man("五");
    const int16_t tozamaHead = t.Man("六");
    const int16_t band = t.w.AddGroup(GROUPKIND_SAMURAI, "前田", bandHead, t.oda);
    t.w.general(bandMan).group = band;
    const int16_t fudai = t.w.AddGroup(GROUPKIND_FUDAI, "柴田", fudaiHead, t.oda);
    t.w.general(fudaiMan).group = fudai;
    t.w.AddGroup(GROUPKIND_TOZAMA, "水野", tozamaHead, t.oda);
    EXPECT_EQ(Busho_NaiouClass_Get(lone), NAIOU_CLASS_LONE);
    EXPECT_EQ(Busho_NaiouClass_Get(bandMan), NAIOU_CLASS_BAND);
    EXPECT_EQ(Busho_NaiouClass_Get(bandHead), NAIOU_CLASS_BAND_HEAD);
    EXPECT_EQ(Busho_NaiouClass_Get(fudaiMan), NAIOU_CLASS_FUDAI);
    EXPECT_EQ(Busho_NaiouClass_Get(fudaiHead), NAIOU_CLASS_FUDAI_HEAD);
    EXPECT_EQ(Busho_NaiouClass_Get(tozamaHead), NAIOU_CLASS_LONE);
    EXPECT_EQ(Busho_NaiouClass_Get(-1), NAIOU_CLASS_LONE);
}

// Q by his post and place; P the draw. An officer alone at his castle, with nobody outside the
// heir list at the main castle, divides by 1: any 武勇 of 1 or more gives Q >= 100.
TEST(NaiouKill, TheRollComparesTheDrawWithHisStrengthAgainstTheGuards)
{
    struct Case {
        uint8_t post;
        bool atMain;
        uint8_t buyu, chibo;
        int draw;
        uint8_t killed;
    } const cases[] = {
        {POST_SAMURAI, false, 1, 0, 99, 1},      // 100 / 1
        {POST_SAMURAI, true, 50, 0, 33, 0},      // 5000 / (100 + 50 + 1) = 33
        {POST_SAMURAI, true, 50, 0, 32, 1},
        {POST_SHUKUSHOU, false, 50, 50, 49, 0},  // 10000 / (100 + 100 + 1) = 49
        {POST_SHUKUSHOU, false, 50, 50, 48, 1},
    };
    for (const Case& c : cases) {
        NaiouWorld t;
        const int16_t s = t.Man("勝家");
        Abilities(t.w.general(s), c.buyu, c.chibo);
        if (c.atMain || c.post != POST_SAMURAI) {
            // Two guards at the main castle besides the head: 武勇 100 and 50, 知謀 100.
            const int16_t g1 = t.Man("甲");
            const int16_t g2 = t.Man("乙");
            Abilities(t.w.general(g1), 100, 100);
            Abilities(t.w.general(g2), 50, 0);
        }
        if (c.atMain) {
            t.w.general(s).homeCastle = -1;
            t.w.general(s).stationCastle = t.A;
        } else {
            t.w.Own(t.B, t.oda, s);
        }
        t.w.general(s).post = c.post;
        Script({c.draw});
        EXPECT_EQ(Busho_NaiouKill_Roll(s, t.oda), c.killed) << int(c.post) << " " << c.draw;
    }
}

TEST(NaiouKill, TheSecondBestAtHisCastle)
{
    NaiouWorld t;
    const int16_t s = t.Man("勝家");
    t.w.Own(t.B, t.oda, s);
    EXPECT_EQ(Siro_SecondBuyuu_Get(t.oda, s), 0);  // nobody else
    const int16_t a = t.Man("甲");
    t.w.general(a).homeCastle = t.B;
    t.w.general(a).buyu = 70;
    EXPECT_EQ(Siro_SecondBuyuu_Get(t.oda, s), 70);  // one: his 武勇 again
    const int16_t b = t.Man("乙");
    t.w.general(b).homeCastle = t.B;
    t.w.general(b).buyu = 40;
    EXPECT_EQ(Siro_SecondBuyuu_Get(t.oda, s), 40);
}

// ---- settling a case ----------------------------------------------------------------------------

// Whatever the ruling the two clans go to war, even as allies, and nobody plans on him any more.
TEST(NaiouCase, EveryCaseMeansWarAndEndsThePlans)
{
    for (uint8_t ruling : {NAIOU_RULING_ACT, NAIOU_RULING_PARDON}) {
        NaiouWorld t;
        t.w.Relation(t.oda, t.saito, KANKEI_GUNJI);
        t.w.clan(t.oda).gaikou[t.saito].kankei = 15;
        t.w.clan(t.saito).gaikou[t.oda].kankei = 100;
        t.w.clan(t.saito).gaikou[t.oda].shinkou = 3;
        const int16_t s = t.Man("勝家");
        const int16_t other = t.Man("利家");
        t.Plan(t.saito, s, 50);
        t.Plan(t.saito, other, 50);
        t.Plan(t.imagawa, s, 70);
        Script({99, 99});
        Daimyouke_NaiouCase_Resolve(ruling, t.oda, NaiouSuspect{s, 50, t.saito});
        EXPECT_EQ(t.w.clan(t.oda).gaikou[t.saito].kind, KANKEI_KOUSEN);
        EXPECT_EQ(t.w.clan(t.saito).gaikou[t.oda].kind, KANKEI_KOUSEN);
        EXPECT_EQ(t.w.clan(t.oda).gaikou[t.saito].kankei, 0);
        EXPECT_EQ(t.w.clan(t.saito).gaikou[t.oda].kankei, 80);
        EXPECT_EQ(t.w.clan(t.saito).gaikou[t.oda].shinkou, 0);
        EXPECT_EQ(t.w.clan(t.saito).naiouYotei[0].busho, other);
        EXPECT_EQ(t.w.clan(t.saito).naiouYotei[1].busho, -1);
        EXPECT_EQ(t.w.clan(t.imagawa).naiouYotei[0].busho, -1);
    }
}

// A pardoned man stays; the result is 255; a man of a band or group raises it too.
TEST(NaiouCase, APardonRaisesLoyalty)
{
    for (bool inGroup : {false, true}) {
        NaiouWorld t;
        const int16_t s = t.Man("勝家");
        t.w.general(s).chusei = 80;
        t.w.general(s).chuseiTarget = 252;
        int16_t g = -1;
        if (inGroup) {
            g = t.w.AddGroup(GROUPKIND_FUDAI, "柴田", t.Man("頭"), t.oda);
            t.w.general(s).group = g;
            t.w.group(g).chusei = 60;
            t.w.group(g).chuseiTarget = 60;
        }
        Random_DrawCount_Reset();
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_PARDON, t.oda, NaiouSuspect{s, 50, t.saito}), NAIOU_RESULT_PARDONED);
        EXPECT_EQ(Random_DrawCount(), 0u);
        EXPECT_EQ(t.w.general(s).chusei, 90);
        EXPECT_EQ(t.w.general(s).chuseiTarget, 255);
        EXPECT_EQ(t.w.general(s).clan, static_cast<int8_t>(t.oda));
        if (inGroup) {
            EXPECT_EQ(t.w.group(g).chusei, 70);
            EXPECT_EQ(t.w.group(g).chuseiTarget, 65);
        }
    }
}

// A group member who is an officer and escapes is stationed at his group's home castle.
TEST(NaiouCase, AnEscapedOfficerOfAGroupGoesToItsHomeCastle)
{
    NaiouWorld t;
    Abilities(t.w.general(t.Man("番")), 250, 250);  // a guard at the main castle
    const int16_t head = t.Man("勝家");
    const int16_t s = t.Man("勝豊");
    Abilities(t.w.general(s), 1, 1);
    const int16_t g = t.w.AddGroup(GROUPKIND_FUDAI, "柴田", head, t.oda);
    t.w.Own(t.B, t.oda, head, g);
    t.w.group(g).homeCastle = t.B;
    t.w.general(s).group = g;
    t.w.general(s).stationCastle = t.A;
    ASSERT_EQ(t.w.general(s).post, POST_SAMURAI);
    Script({99});
    EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, t.oda, NaiouSuspect{s, 50, t.saito}), NAIOU_RESULT_ESCAPED);
    EXPECT_EQ(t.w.general(s).stationCastle, t.B);
    EXPECT_EQ(t.w.general(s).clan, static_cast<int8_t>(t.saito));
}

// A caught castle lord of no group, killed or fled, leaves his castle to his clan's head: the
// castle keeps no lord of another clan (or a dead one), and he keeps no home castle.
TEST(NaiouCase, ACaughtCastleLordLeavesHisCastleToTheHead)
{
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "escaped");
        NaiouWorld t;
        Abilities(t.w.general(t.Man("番")), 250, 250);  // a guard at the main castle
        const int16_t s = t.Man("勝家");
        Abilities(t.w.general(s), killed ? 250 : 1, killed ? 250 : 1);
        t.w.Own(t.B, t.oda, s);
        t.w.castle(t.B).lordClass = 3;
        t.w.general(s).post = POST_SHUKUSHOU;
        t.w.general(s).homeCastle = t.B;
        t.w.general(s).stationCastle = -1;
        ASSERT_EQ(Busho_NaiouClass_Get(s), NAIOU_CLASS_LONE);
        Script({killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, t.oda, NaiouSuspect{s, 50, t.saito}),
                  killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(t.w.castle(t.B).ownerClan, static_cast<int8_t>(t.oda));
        EXPECT_EQ(t.w.castle(t.B).lord, t.w.clan(t.oda).toushu);
        EXPECT_EQ(t.w.castle(t.B).lordClass, 0);
        EXPECT_EQ(t.w.general(s).homeCastle, -1);
        EXPECT_EQ(t.w.general(s).stationCastle, killed ? -1 : t.S);
    }
}

// A caught 家老 of no group or of an officer band, killed or fled, gives up the provinces he
// governs as he gives up his castle; another man's province keeps its governor.
TEST(NaiouCase, ACaughtGovernorGivesUpHisProvinces)
{
    struct Case {
        const char* name;
        uint8_t groupKind;  // 255: no group
        bool killed;
    };
    const Case cases[] = {
        {"no group, killed", 255, true},
        {"no group, escaped", 255, false},
        {"officer band, killed", GROUPKIND_SAMURAI, true},
        {"officer band, escaped", GROUPKIND_SAMURAI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NaiouWorld t;
        Abilities(t.w.general(t.Man("番")), 250, 250);  // a guard at the main castle
        const int16_t s = t.Man("勝家");
        Abilities(t.w.general(s), c.killed ? 250 : 1, c.killed ? 250 : 1);
        t.w.Own(t.B, t.oda, s);
        t.w.castle(t.B).lordClass = LORDCLASS_KAROU;
        t.w.general(s).post = POST_KAROU;
        t.w.general(s).homeCastle = t.B;
        t.w.general(s).stationCastle = -1;
        if (c.groupKind != 255) t.w.general(s).group = t.w.AddGroup(c.groupKind, "柴田", t.Man("頭"), t.oda);
        ASSERT_EQ(Busho_NaiouClass_Get(s), c.groupKind == 255 ? NAIOU_CLASS_LONE : NAIOU_CLASS_BAND);
        const int16_t other = t.Man("利家");
        for (uint8_t k : {3, 4}) t.w.kuni(k).shihai = static_cast<int8_t>(t.oda);
        t.w.kuni(3).taishu = s;
        t.w.kuni(4).taishu = other;
        Script({c.killed ? 0 : 99});
        EXPECT_EQ(Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, t.oda, NaiouSuspect{s, 50, t.saito}),
                  c.killed ? NAIOU_RESULT_KILLED : NAIOU_RESULT_ESCAPED);
        EXPECT_EQ(t.w.kuni(3).taishu, -1);
        EXPECT_EQ(t.w.kuni(4).taishu, other);
        EXPECT_EQ(t.w.castle(t.B).lord, t.w.clan(t.oda).toushu);
    }
}

// Class x outcome of a case the clan acts on. The man: 武勇 250 and a draw of 0 to kill him, 武勇
// and 知謀 1 and a draw of 99 to let him escape (a guard of 武勇 250 at the main castle).
struct ActCase {
    uint8_t cls;
    bool killed;
    bool othersInPlay;  // the band or group has another member in play
    uint8_t result;
};

class NaiouAct : public ::testing::TestWithParam<ActCase> {};

TEST_P(NaiouAct, TheManHisPeopleAndTheirCastles)
{
    const ActCase c = GetParam();
    NaiouWorld t;
    const int16_t guard = t.Man("番");
    Abilities(t.w.general(guard), 250, 250);
    const int16_t s = t.Man("勝家");
    Abilities(t.w.general(s), c.killed ? 250 : 1, c.killed ? 250 : 1);
    t.w.general(s).marching = 1;
    t.w.general(s).marchTarget = t.C;
    int16_t g = -1, other = -1;
    const bool band = c.cls == NAIOU_CLASS_BAND || c.cls == NAIOU_CLASS_BAND_HEAD;
    const bool head = c.cls == NAIOU_CLASS_BAND_HEAD || c.cls == NAIOU_CLASS_FUDAI_HEAD;
    if (c.cls != NAIOU_CLASS_LONE) {
        other = t.Man("勝豊");
        const int16_t first = head ? s : other;
        g = t.w.AddGroup(band ? GROUPKIND_SAMURAI : GROUPKIND_FUDAI, "柴田", first, t.oda);
        t.w.general(head ? other : s).group = g;
        t.w.group(g).heirs[1] = head ? other : s;
        t.w.group(g).chusei = 50;
        t.w.group(g).chuseiTarget = 50;
        if (!band) {
            t.w.Own(t.B, t.oda, first, g);
            t.w.Own(t.C, t.oda, head ? other : s, g);
            t.w.group(g).homeCastle = t.B;
            t.w.castle(t.B).lordClass = 2;
            t.w.castle(t.C).lordClass = 2;
        }
        if (!c.othersInPlay) t.w.general(other).dead = 1;
    }
    ASSERT_EQ(Busho_NaiouClass_Get(s), c.cls);
    Script({c.killed ? 0 : 99, 3, 3, 3});
    const uint8_t result = Daimyouke_NaiouCase_Resolve(NAIOU_RULING_ACT, t.oda, NaiouSuspect{s, 50, t.saito});
    EXPECT_EQ(result, c.result);

    const Busho& man = t.w.general(s);
    EXPECT_EQ(man.marching, 0);
    EXPECT_EQ(man.marchTarget, -1);
    if (c.killed) {
        EXPECT_EQ(man.dead, 1);
        EXPECT_TRUE(Clan_IsNone(man.clan));
        EXPECT_EQ(man.experience, 0);
        EXPECT_EQ(man.stationCastle, -1);
    } else {
        EXPECT_EQ(man.dead, 0);
        EXPECT_EQ(man.clan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(man.experience, 50);
    }
    // He leaves the succession of a band or group that goes on.
    if (g != -1 && c.killed && c.cls != NAIOU_CLASS_BAND_HEAD && c.result != NAIOU_RESULT_SCATTERED) {
        EXPECT_FALSE(List_S16_Contains(t.w.group(g).heirs, s, 8)) << "he leaves the heirs";
    }

    const Busho& mate = other == -1 ? man : t.w.general(other);
    switch (c.cls) {
    case NAIOU_CLASS_LONE:
        if (!c.killed) {
            EXPECT_EQ(man.post, POST_SAMURAI);
            EXPECT_EQ(man.stationCastle, t.S);
            EXPECT_EQ(man.kinProvince, 5);
        }
        break;
    case NAIOU_CLASS_BAND:
        // The band goes over whatever happens to him.
        EXPECT_EQ(t.w.group(g).masterClan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(mate.clan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(mate.stationCastle, t.S);
        EXPECT_EQ(t.w.group(g).kankei[1].state, GROUPSTATE_VASSAL);
        EXPECT_EQ(t.w.group(g).kankei[0].clan, t.oda);
        EXPECT_EQ(t.w.group(g).kankei[0].state, GROUPSTATE_ENEMY);
        break;
    case NAIOU_CLASS_BAND_HEAD:
        if (c.killed) {
            EXPECT_TRUE(Clan_IsNone(mate.clan));
            EXPECT_EQ(mate.group, -1);
            EXPECT_TRUE(Clan_IsNone(t.w.group(g).masterClan));
            EXPECT_EQ(t.w.group(g).gone, 1);
            EXPECT_EQ(t.w.group(g).kankei[0].onnen, 100);
        } else {
            EXPECT_EQ(mate.clan, static_cast<int8_t>(t.saito));
            EXPECT_EQ(t.w.group(g).masterClan, static_cast<int8_t>(t.saito));
            EXPECT_EQ(t.w.group(g).kankei[1].kankei, 50);
        }
        break;
    case NAIOU_CLASS_FUDAI:
        // The group goes over as 外様 with its castles, whatever happens to him.
        EXPECT_EQ(t.w.group(g).kind, GROUPKIND_TOZAMA);
        EXPECT_EQ(t.w.group(g).masterClan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(mate.clan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(t.w.castle(t.B).ownerClan, static_cast<int8_t>(t.saito));
        EXPECT_EQ(t.w.castle(t.B).lordClass, 4);
        EXPECT_EQ(t.w.castle(t.B).support, 50);
        if (c.killed) {
            EXPECT_EQ(t.w.castle(t.C).lord, other) << "the head takes the castle of the dead man";
        }
        break;
    case NAIOU_CLASS_FUDAI_HEAD:
        if (c.result == NAIOU_RESULT_SCATTERED) {
            for (int16_t castle : {t.B, t.C}) {
                EXPECT_EQ(t.w.castle(castle).ownerClan, static_cast<int8_t>(t.oda));
                EXPECT_EQ(t.w.castle(castle).ownerGroup, -1);
                EXPECT_EQ(t.w.castle(castle).lord, t.w.clan(t.oda).toushu);
                EXPECT_EQ(t.w.castle(castle).lordClass, 0);
                EXPECT_EQ(t.w.castle(castle).formerGroup, g);
                EXPECT_EQ(t.w.castle(castle).formerTurns, 50);
                EXPECT_EQ(t.w.castle(castle).support, 50);
            }
            EXPECT_EQ(t.w.group(g).kind, GROUPKIND_FUDAI);
            EXPECT_EQ(t.w.group(g).gone, 1) << "nobody alive is left";
        } else {
            EXPECT_EQ(t.w.group(g).kind, GROUPKIND_TOZAMA);
            EXPECT_EQ(t.w.group(g).masterClan, static_cast<int8_t>(t.saito));
            EXPECT_EQ(t.w.castle(t.B).ownerClan, static_cast<int8_t>(t.saito));
            EXPECT_EQ(t.w.castle(t.C).ownerClan, static_cast<int8_t>(t.saito));
            EXPECT_EQ(mate.clan, static_cast<int8_t>(t.saito));
            if (c.killed) {
                EXPECT_EQ(t.w.group(g).head, other) << "the group takes a new head";
                EXPECT_EQ(man.post, POST_NONE);
            } else {
                EXPECT_EQ(t.w.group(g).head, s);
            }
        }
        break;
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(ClassByOutcome, NaiouAct,
                         ::testing::Values(ActCase{NAIOU_CLASS_LONE, true, true, NAIOU_RESULT_KILLED},
                                           ActCase{NAIOU_CLASS_LONE, false, true, NAIOU_RESULT_ESCAPED},
                                           ActCase{NAIOU_CLASS_BAND, true, true, NAIOU_RESULT_KILLED},
                                           ActCase{NAIOU_CLASS_BAND, false, true, NAIOU_RESULT_ESCAPED},
                                           ActCase{NAIOU_CLASS_BAND_HEAD, true, true, NAIOU_RESULT_KILLED},
                                           ActCase{NAIOU_CLASS_BAND_HEAD, false, true, NAIOU_RESULT_ESCAPED},
                                           ActCase{NAIOU_CLASS_FUDAI, true, true, NAIOU_RESULT_KILLED},
                                           ActCase{NAIOU_CLASS_FUDAI, false, true, NAIOU_RESULT_ESCAPED},
                                           ActCase{NAIOU_CLASS_FUDAI_HEAD, true, true, NAIOU_RESULT_KILLED},
                                           ActCase{NAIOU_CLASS_FUDAI_HEAD, true, false, NAIOU_RESULT_SCATTERED},
                                           ActCase{NAIOU_CLASS_FUDAI_HEAD, false, true, NAIOU_RESULT_ESCAPED}));

}  // namespace
