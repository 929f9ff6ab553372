// House takeover by a vassal group, the family feud and the clans founded from groups, on
// small worlds.
#include <gtest/gtest.h>

#include <vector>

#include "diag/world_checks.h"
#include "events/events_oie.h"
#include "events/events_tozama_step.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

void Abilities(Busho& b, uint8_t v)
{
    b.buyu = b.tosotsu = b.chibo = b.seiji = v;
    b.level = 0;
}

// Oda (the player): head H at A, heir Y lording D, the head's own castle Z, 譜代 group F
// (head fHead lording B, heir fHeir), 譜代 group G2 (lording E), 外様 group T (lording X),
// an officer; Saito a military ally.
struct TakeoverWorld {
    FixtureWorld w;
    int16_t A, B, D, E, X, Z, S;
    uint8_t oda, saito;
    int16_t H, Y, fHead, fHeir, F, g2Head, G2, tHead, T, officer;
    TakeoverWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        D = w.AddCastle(3, "守山");
        E = w.AddCastle(4, "小牧");
        X = w.AddCastle(4, "犬山");
        Z = w.AddCastle(4, "岩倉");
        S = w.AddCastle(5, "稲葉山");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", S);
        H = w.clan(oda).toushu;
        Y = w.AddGeneral(oda, "織田", "信忠");
        w.general(Y).post = POST_YOTSUGI;
        w.clan(oda).yotsugi[0] = Y;
        w.Own(D, oda, Y);
        w.Own(Z, oda, H);
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        fHeir = w.AddGeneral(oda, "柴田", "勝豊");
        w.general(fHeir).group = F;
        w.group(F).heirs[0] = fHeir;
        g2Head = w.AddGeneral(oda, "丹羽", "長秀");
        w.Own(E, oda, g2Head);
        G2 = w.AddGroup(GROUPKIND_FUDAI, "丹羽", g2Head, oda);
        w.castle(E).ownerGroup = G2;
        w.group(G2).chusei = 100;
        w.group(G2).chuseiTarget = 100;
        tHead = w.AddGeneral(oda, "稲葉", "一鉄");
        w.Own(X, oda, tHead);
        T = w.AddGroup(GROUPKIND_TOZAMA, "稲葉", tHead, oda);
        w.castle(X).ownerGroup = T;
        w.castle(X).lordClass = 4;
        officer = w.AddGeneral(oda, "滝川", "一益");
        for (Siro& s : g_Siro) {
            s.kokudaka = 1000;
            s.joukamachi = 0;
            s.support = 100;
        }
        for (Busho& b : g_Busho) Abilities(b, 50);
        Abilities(w.general(H), 10);
        Abilities(w.general(Y), 10);
        Abilities(w.general(fHead), 100);
        Abilities(w.general(g2Head), 10);
        w.group(F).chusei = 50;
        w.Relation(oda, saito, KANKEI_GUNJI);
        w.clan(oda).gaikou[saito].kankei = w.clan(saito).gaikou[oda].kankei = 100;
        w.clan(oda).gaikou[saito].shinkou = w.clan(saito).gaikou[oda].shinkou = 50;
        w.clan(oda).gaikou[saito].turns = 5;
        g_AppState.playerClan = oda;
        Daimyouke_Landless_List(g_LandlessClans);
    }
};

}  // namespace

TEST(OieTakeover, GroupChoiceTable)
{
    struct Case {
        const char* what;
        uint8_t chusei;
        uint8_t headAbility;
        std::vector<int> draws;  // r per group (F, then G2), r2, r3
        int16_t expectF;         // 1: F is chosen
    } cases[] = {
        {"certain", 50, 100, {0, 0, 0, 69}, 1},
        {"r3 at the limit", 50, 100, {0, 0, 0, 70}, 0},
        {"loyalty 120 never", 120, 100, {0, 0, 0, 0}, 0},
        // 3 x 40 < 60 x (r + 50) / 100 needs r > 150: never.
        {"weak head", 50, 15, {100, 100, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        TakeoverWorld t;
        t.w.group(t.F).chusei = c.chusei;
        Abilities(t.w.general(t.fHead), c.headAbility);
        Script(c.draws);
        EXPECT_EQ(Daimyouke_NottoriGroup_Choose(t.oda), c.expectF ? t.F : -1) << c.what;
    }
    // The clan's core outweighs the group: the main castle and its directly held neighbours
    // worth ten times half the group's castles.
    TakeoverWorld t;
    t.w.castle(t.A).kokudaka = 5000;
    Script({0, 0, 0, 0});
    EXPECT_EQ(Daimyouke_NottoriGroup_Choose(t.oda), -1);
}

TEST(OieTakeover, TheGroupTakesMostOfTheHouseAndThePlayerFollows)
{
    TakeoverWorld t;
    const int16_t retainer = t.w.AddGeneral(t.oda, "丹羽", "長重");
    t.w.general(retainer).group = t.G2;
    Abilities(t.w.general(retainer), 10);  // he lends his lord no strength
    t.w.general(t.H).yoriki[0] = retainer;
    t.w.general(retainer).yorioya = t.H;
    t.w.general(t.officer).chusei = 100;
    Script({0, 0, 0, 0});
    std::vector<OieTakeover> list(CLAN_COUNT);
    Daimyouke_NottoriCases_Find(list.data());
    const uint8_t f = list[0].newClan;
    ASSERT_LT(f, 99);
    EXPECT_EQ(list[0].oldClan, t.oda);
    EXPECT_EQ(list[1].newClan, CLAN_NONE);
    EXPECT_EQ(g_AppState.playerClan, f);

    const Daimyouke& nf = t.w.clan(f);
    EXPECT_EQ(nf.gone, 0);
    EXPECT_EQ(nf.toushu, t.fHead);
    EXPECT_EQ(nf.honjou, t.B);
    EXPECT_EQ(t.w.group(t.F).gone, 1);
    // Castles: the main castle and the heir's stay; the rest pass; all lose a fifth of support.
    EXPECT_EQ(Clan_Index(t.w.castle(t.A).ownerClan), t.oda);
    EXPECT_EQ(Clan_Index(t.w.castle(t.D).ownerClan), t.oda);
    for (int16_t c : {t.B, t.E, t.Z}) EXPECT_EQ(Clan_Index(t.w.castle(c).ownerClan), f) << c;
    for (int16_t c : {t.A, t.B, t.D, t.E, t.Z}) EXPECT_EQ(t.w.castle(c).support, 80) << c;
    EXPECT_EQ(t.w.castle(t.B).lord, t.fHead);
    EXPECT_EQ(t.w.castle(t.B).ownerGroup, -1);
    EXPECT_EQ(t.w.castle(t.Z).lord, t.fHead);
    EXPECT_EQ(Clan_Index(t.w.castle(t.Z).formerClan), t.oda);
    EXPECT_EQ(t.w.castle(t.E).lord, t.g2Head);
    // The other 譜代 group follows the new clan, less loyal.
    EXPECT_EQ(Clan_Index(t.w.group(t.G2).masterClan), f);
    EXPECT_EQ(t.w.group(t.G2).chusei, 70);
    EXPECT_EQ(t.w.group(t.G2).chuseiTarget, 95);
    EXPECT_EQ(Clan_Index(t.w.general(t.g2Head).clan), f);
    // The 外様 group becomes independent gentry.
    EXPECT_EQ(t.w.group(t.T).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(Clan_Index(t.w.castle(t.X).ownerClan), CLAN_NONE);
    EXPECT_EQ(Clan_Index(t.w.general(t.tHead).clan), CLAN_NONE);
    // The group's members take the new clan's posts.
    EXPECT_EQ(t.w.general(t.fHead).post, POST_TOUSHU);
    EXPECT_EQ(t.w.general(t.fHeir).post, POST_YOTSUGI);
    EXPECT_EQ(t.w.general(t.fHeir).stationCastle, t.B);
    EXPECT_EQ(t.w.general(t.fHeir).group, -1);
    // Officers left in the old clan lose loyalty.
    EXPECT_EQ(t.w.general(t.officer).chusei, 70);
    // The old head's 譜代 retainer is released.
    EXPECT_EQ(t.w.general(t.H).yoriki[0], -1);
    EXPECT_EQ(t.w.general(retainer).yorioya, -1);
    // Relations: the pair, and every treaty of the old clan ended.
    EXPECT_EQ(nf.gaikou[t.oda].kind, KANKEI_SHUSUJI);
    EXPECT_EQ(t.w.clan(t.oda).gaikou[f].kind, KANKEI_MEISHU);
    EXPECT_EQ(t.w.clan(t.oda).gaikou[f].kankei, 30);
    EXPECT_EQ(nf.gaikou[t.saito].kankei, 100);
    EXPECT_EQ(t.w.clan(t.oda).gaikou[t.saito].kind, KANKEI_NASHI);
    EXPECT_EQ(t.w.clan(t.saito).gaikou[t.oda].kind, KANKEI_NASHI);
    EXPECT_EQ(t.w.clan(t.oda).gaikou[t.saito].kankei, 70);
    EXPECT_EQ(t.w.clan(t.oda).gaikou[t.saito].shinkou, 45);
    EXPECT_EQ(t.w.clan(t.saito).gaikou[t.oda].turns, 3);
    EXPECT_EQ(nf.gaikou[f].kind, KANKEI_SELF);

    // Next turn the new clan, holding kind 7 toward the old one, is passed over.
    Script({0, 0, 0, 0, 0, 0, 0, 0});
    Daimyouke_NottoriCases_Find(list.data());
    for (int i = 0; list[i].newClan != CLAN_NONE; ++i) EXPECT_NE(list[i].oldClan, f);
}

TEST(OieTakeover, TheOldClansLordsOfPassedCastlesReturnToItsMainCastle)
{
    TakeoverWorld t;
    // A castle lord of the old clan (not an heir) living at W and lording V too, and a man of
    // his stationed with him.
    const int16_t W = t.w.AddCastle(5, "大垣");
    const int16_t V = t.w.AddCastle(5, "曽根");
    const int16_t lord = t.w.AddGeneral(t.oda, "林", "秀貞");
    for (const int16_t c : {W, V}) {
        t.w.Own(c, t.oda, lord);
        t.w.castle(c).lordClass = LORDCLASS_SHUKUSHOU;
    }
    t.w.general(lord).post = POST_SHUKUSHOU;
    t.w.general(lord).homeCastle = W;
    const int16_t guard = t.w.AddGeneral(t.oda, "林", "通具");
    t.w.general(guard).post = POST_KAROU;
    t.w.general(guard).homeCastle = -1;
    t.w.general(guard).stationCastle = W;
    Script({0, 0, 0, 0});
    std::vector<OieTakeover> list(CLAN_COUNT);
    Daimyouke_NottoriCases_Find(list.data());
    const uint8_t f = list[0].newClan;
    ASSERT_LT(f, 99);
    // Both castles pass to the new clan under its head, the one he does not live at too; the
    // old clan's men go home with the clan, and the lord lords nothing of the new clan's.
    for (const int16_t c : {W, V}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Clan_Index(t.w.castle(c).ownerClan), f);
        EXPECT_EQ(t.w.castle(c).lord, t.fHead);
        EXPECT_EQ(t.w.castle(c).lordClass, LORDCLASS_TOUSHU);
    }
    EXPECT_EQ(Busho_Joushu_Test(lord), 0);
    for (int16_t b : {lord, guard}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(Clan_Index(t.w.general(b).clan), t.oda);
        EXPECT_EQ(t.w.general(b).post, POST_SAMURAI);
        EXPECT_EQ(t.w.general(b).homeCastle, -1);
        EXPECT_EQ(t.w.general(b).stationCastle, t.A);
    }
    // The heir keeps his castle and his post.
    EXPECT_EQ(t.w.castle(t.D).lord, t.Y);
    EXPECT_EQ(t.w.general(t.Y).post, POST_YOTSUGI);
}

// A 家老 governing a province of the old clan leaves the post or the clan when a house takes the
// clan over, or when an outside house changes master or goes independent: a lord of the old
// clan whose castle passes (an officer now), a 譜代 house's man who goes over to the new clan, an
// outside house's man made gentry by the takeover or by the house's own step. He gives up the
// province, still the old clan's: left its governor, he would govern as an officer or as a man
// of another clan or of none.
TEST(OieTakeover, AGovernorLeavingHisPostOrClanGivesUpHisProvince)
{
    enum How { OLD_LORD, FUDAI_PASSES, TOZAMA_IN_TAKEOVER, TOZAMA_CHANGES_MASTER, TOZAMA_GOES_GENTRY };
    const struct {
        const char* what;
        How how;
    } cases[] = {
        {"a lord of the old clan whose castle passes", OLD_LORD},
        {"a 譜代 house's man going over to the new clan", FUDAI_PASSES},
        {"an outside house's man made gentry by the takeover", TOZAMA_IN_TAKEOVER},
        {"an outside house's man whose house changes master", TOZAMA_CHANGES_MASTER},
        {"an outside house's man whose house goes independent", TOZAMA_GOES_GENTRY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TakeoverWorld t;
        int16_t governor = -1;
        uint8_t province = 4;
        if (c.how == OLD_LORD) {
            const int16_t W = t.w.AddCastle(5, "大垣");
            governor = t.w.AddGeneral(t.oda, "林", "秀貞");
            t.w.Own(W, t.oda, governor);
            t.w.castle(W).lordClass = LORDCLASS_KAROU;
            t.w.general(governor).homeCastle = W;
            province = 5;
        } else {
            governor = c.how == FUDAI_PASSES ? t.g2Head : t.tHead;
        }
        t.w.general(governor).post = POST_KAROU;
        t.w.kuni(province).shihai = int8_t(t.oda);
        t.w.kuni(province).taishu = governor;
        if (c.how == TOZAMA_CHANGES_MASTER) {
            Tozama_Master_Change(0, t.T, t.saito);
        } else if (c.how == TOZAMA_GOES_GENTRY) {
            Tozama_Gouzoku_Apply(t.T);
        } else {
            Script({0, 0, 0, 0});
            std::vector<OieTakeover> list(CLAN_COUNT);
            Daimyouke_NottoriCases_Find(list.data());
            ASSERT_LT(list[0].newClan, 99);
        }
        if (c.how == OLD_LORD) {
            EXPECT_EQ(t.w.general(governor).post, POST_SAMURAI);
        } else {
            EXPECT_NE(Clan_Index(t.w.general(governor).clan), t.oda);
        }
        EXPECT_EQ(t.w.kuni(province).taishu, -1);
    }
}

// The old clan's 外様 groups go independent while their men are still its generals: their
// marches end with the clan's, so that no clanless man marches on a castle of either clan.
TEST(OieTakeover, TheOldClansOutsideVassalsStopMarchingBeforeTheyGoIndependent)
{
    TakeoverWorld t;
    const int16_t tMember = t.w.AddGeneral(t.oda, "稲葉", "貞通");
    t.w.general(tMember).group = t.T;
    for (const int16_t b : {t.tHead, tMember}) {
        t.w.general(b).marching = 1;
        t.w.general(b).marchTarget = b == t.tHead ? t.Z : t.S;
    }
    Script({0, 0, 0, 0});
    std::vector<OieTakeover> list(CLAN_COUNT);
    Daimyouke_NottoriCases_Find(list.data());
    ASSERT_LT(list[0].newClan, 99);
    for (const int16_t b : {t.tHead, tMember}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(Clan_Index(t.w.general(b).clan), CLAN_NONE);
        EXPECT_EQ(t.w.general(b).marching, 0);
        EXPECT_EQ(t.w.general(b).marchTarget, -1);
    }
}

// Men of the outside house T serve at their master's main castle A, one of them as its head's
// retainer. The house goes over to another master or becomes independent gentry: they go to the
// house's seat X with it. Left at A, they stood in a castle of a clan they no longer served.
TEST(OieTakeover, AnOutsideHousesMenAtTheirMastersCastleGoHomeWhenItLeavesHim)
{
    for (const bool independent : {false, true}) {
        SCOPED_TRACE(independent ? "the house becomes independent gentry" : "the house goes over to Saito");
        TakeoverWorld t;
        t.w.group(t.T).homeCastle = t.X;
        t.w.general(t.tHead).homeCastle = t.X;
        std::vector<int16_t> men;
        for (const char* given : {"貞通", "典通"}) {
            const int16_t m = t.w.AddGeneral(t.oda, "稲葉", given);
            t.w.general(m).group = t.T;
            t.w.general(m).homeCastle = -1;
            t.w.general(m).stationCastle = t.A;
            men.push_back(m);
        }
        t.w.general(men[1]).yorioya = t.tHead;
        t.w.general(t.tHead).yoriki[0] = men[1];
        if (independent)
            Tozama_Gouzoku_Apply(t.T);
        else
            Tozama_Master_Change(0, t.T, t.saito);
        for (const int16_t m : men) {
            SCOPED_TRACE(m);
            EXPECT_EQ(t.w.general(m).stationCastle, t.X);
            EXPECT_EQ(Clan_Index(t.w.general(m).clan), independent ? int{CLAN_NONE} : int{t.saito});
        }
        EXPECT_EQ(Busho_ForeignCastle_Repair(), 0);
    }
}

TEST(OieTakeover, NoFreeClanNumberStopsTheScan)
{
    TakeoverWorld t;
    for (int c = 0; c <= 98; ++c) t.w.clan(c).gone = 0;
    Script({0, 0, 0, 0});
    std::vector<OieTakeover> list(CLAN_COUNT);
    Daimyouke_NottoriCases_Find(list.data());
    EXPECT_EQ(list[0].newClan, CLAN_NONE);
    EXPECT_EQ(t.w.group(t.F).gone, 0);
    EXPECT_EQ(g_AppState.playerClan, t.oda);
}

namespace {

// Oda: head H (age 60) with heirs Y1 and Y2.
struct FeudWorld {
    FixtureWorld w;
    int16_t A, B;
    uint8_t oda, saito, ally, honganji;
    int16_t H, Y1, Y2, fHead, F, officer;
    FeudWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        const int16_t S = w.AddCastle(5, "稲葉山");
        const int16_t K = w.AddCastle(6, "石山");
        const int16_t M = w.AddCastle(7, "岡崎");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", S);
        ally = w.AddClan("松平", M);
        honganji = w.AddClan("本願寺", K, CLAN_HONGANJI);
        H = w.clan(oda).toushu;
        Y1 = w.AddGeneral(oda, "織田", "信忠");
        Y2 = w.AddGeneral(oda, "織田", "信雄");
        for (int16_t y : {Y1, Y2}) w.general(y).post = POST_YOTSUGI;
        w.clan(oda).yotsugi[0] = Y1;
        w.clan(oda).yotsugi[1] = Y2;
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        w.group(F).chusei = 100;
        w.group(F).chuseiTarget = 100;
        officer = w.AddGeneral(oda, "滝川", "一益");
        for (Busho& b : g_Busho) Abilities(b, 50);
        Abilities(w.general(Y1), 100);
        w.sys().year = 1560;
        w.general(H).birthYear = 1501;  // age 60
        w.general(H).lifespan = 69;
        w.castle(A).support = 100;
        w.Relation(oda, saito, KANKEI_GUNJI);
        w.Relation(oda, honganji, KANKEI_GUNJI);
        w.Relation(oda, ally, KANKEI_FUSEN);
        w.clan(oda).gaikou[saito].kankei = 100;
        w.clan(oda).gaikou[ally].kankei = 1;
        w.clan(oda).gaikou[saito].turns = 5;
        g_AppState.playerClan = oda;
        Daimyouke_Landless_List(g_LandlessClans);
    }
};

}  // namespace

TEST(OieFeud, WhenAFeudMayBreakOut)
{
    struct Case {
        const char* what;
        uint8_t lifespan;
        bool oneHeir;
        bool headFirst;
        int expect;
    } cases[] = {
        {"age + 9", 69, false, false, 1},
        {"age + 10 is safe", 70, false, false, 0},
        {"one heir in play", 60, true, false, 0},
        {"the head is the first heir", 60, false, true, 0},
    };
    for (const Case& c : cases) {
        FeudWorld f;
        f.w.general(f.H).lifespan = c.lifespan;
        if (c.oneHeir) f.w.general(f.Y2).unplaced = 1;
        if (c.headFirst) {
            f.w.clan(f.oda).yotsugi[0] = f.H;
            f.w.clan(f.oda).yotsugi[1] = f.Y1;
            f.w.clan(f.oda).yotsugi[2] = f.Y2;
        }
        EXPECT_EQ(Daimyouke_Soudou_Test(f.oda), c.expect) << c.what;
    }
    // A head who outscores his heir is safe: 50 + 200 + 150 + 20 x 9 = 580 against Y1's 800.
    FeudWorld f;
    EXPECT_EQ(Busho_SoudouHeadScore_Get(f.H), 580);
    EXPECT_EQ(Busho_SoudouHeirScore_Get(f.Y1), 800);
    Abilities(f.w.general(f.Y1), 60);  // 480 < 580
    EXPECT_EQ(Daimyouke_Soudou_Test(f.oda), 0);
}

TEST(OieFeud, TheHeirTakesTheHouseAndTheClanPays)
{
    for (uint8_t rule : {0, 1}) {
        FeudWorld f;
        g_RuleOptions.koukeiBusho = rule;
        f.w.general(f.officer).chusei = 100;
        Script({0});  // the 5 % chance
        std::vector<OieFeud> list(CLAN_COUNT);
        Daimyouke_SoudouCases_Find(list.data());
        EXPECT_EQ(list[0].clan, f.oda);
        EXPECT_EQ(list[0].formerHead, f.H);
        EXPECT_EQ(list[1].clan, CLAN_NONE);
        EXPECT_EQ(g_RuleOptions.koukeiBusho, rule);
        EXPECT_EQ(f.w.general(f.H).dead, 1);
        const Daimyouke& d = f.w.clan(f.oda);
        EXPECT_EQ(d.toushu, f.Y1);
        EXPECT_EQ(f.w.general(f.Y1).post, POST_TOUSHU);
        EXPECT_EQ(f.w.general(f.Y1).homeCastle, f.A);
        EXPECT_EQ(f.w.castle(f.A).lord, f.Y1);
        EXPECT_EQ(f.w.castle(f.A).support, 89);
        EXPECT_EQ(d.gaikou[f.saito].kind, KANKEI_FUSEN);
        EXPECT_EQ(f.w.clan(f.saito).gaikou[f.oda].kind, KANKEI_FUSEN);
        EXPECT_EQ(d.gaikou[f.honganji].kind, KANKEI_NASHI);
        EXPECT_EQ(d.gaikou[f.ally].kind, KANKEI_NASHI);
        EXPECT_EQ(d.gaikou[f.saito].kankei, 79);
        EXPECT_EQ(f.w.clan(f.saito).gaikou[f.oda].kankei, 79);
        EXPECT_EQ(d.gaikou[f.ally].kankei, 0);
        EXPECT_EQ(d.gaikou[f.saito].turns, 3);
        EXPECT_EQ(d.gaikou[f.oda].kind, KANKEI_SELF);
        EXPECT_EQ(f.w.group(f.F).chusei, 79);
        EXPECT_EQ(f.w.group(f.F).chuseiTarget, 95);
        EXPECT_EQ(f.w.general(f.officer).chusei, 79);
        EXPECT_EQ(f.w.general(f.Y2).chusei, 79);
    }
    // The 5 % chance fails: nothing happens.
    FeudWorld f;
    Script({5});
    std::vector<OieFeud> list(CLAN_COUNT);
    Daimyouke_SoudouCases_Find(list.data());
    EXPECT_EQ(list[0].clan, CLAN_NONE);
    EXPECT_EQ(f.w.clan(f.oda).toushu, f.H);
}

TEST(OieFounding, GentryGroupsBecomeClans)
{
    FixtureWorld w;
    const int16_t A = w.AddCastle(3, "岩村");
    const int16_t B = w.AddCastle(3, "苗木");
    const int16_t C = w.AddCastle(4, "郡上");
    const uint8_t oda = w.AddClan("織田", C);
    const int16_t head = w.AddGeneral(CLAN_NONE, "遠山", "景任");
    const int16_t heir = w.AddGeneral(CLAN_NONE, "遠山", "友忠");
    const int16_t lord = w.AddGeneral(CLAN_NONE, "遠山", "直廉");
    const int16_t plain = w.AddGeneral(CLAN_NONE, "遠山", "利景");
    const int16_t g = w.AddGroup(GROUPKIND_GOUZOKU, "遠山", head);
    for (int16_t b : {heir, lord, plain}) w.general(b).group = g;
    w.group(g).heirs[0] = heir;
    w.group(g).homeCastle = A;
    w.group(g).kokudaka = 7;
    w.Own(A, CLAN_NONE, head, g);
    w.Own(B, CLAN_NONE, lord, g);
    const int16_t guest = w.AddGeneral(oda, "織田", "信広");
    w.general(guest).stationCastle = B;
    const int16_t other = w.AddGroup(GROUPKIND_GOUZOKU, "木曾", w.AddGeneral(CLAN_NONE, "木曾", "義昌"));
    w.group(other).homeCastle = -1;
    Random_Seed(3);
    Gouzoku_RandomClans_Create();  // two gentry groups: both become clans, 94 and 95
    const int promoted = w.clan(94).toushu == head ? 94 : 95;
    EXPECT_EQ(w.clan(promoted).gone, 0);
    EXPECT_EQ(w.clan(189 - promoted).gone, 0);
    EXPECT_EQ(w.group(g).gone, 1);
    EXPECT_EQ(w.group(other).gone, 1);
    const Daimyouke& d = w.clan(promoted);
    EXPECT_EQ(d.honjou, A);
    EXPECT_EQ(d.kokudaka, 7);
    EXPECT_EQ(d.yotsugi[0], heir);
    EXPECT_EQ(d.yotsugi[1], -1);
    EXPECT_EQ(d.gaikou[oda].kankei, 50);
    EXPECT_EQ(w.clan(oda).gaikou[promoted].kankei, 50);
    EXPECT_EQ(d.gaikou[promoted].kind, KANKEI_SELF);
    EXPECT_EQ(Clan_Index(w.castle(A).ownerClan), promoted);
    EXPECT_EQ(w.castle(A).lordClass, 0);
    EXPECT_EQ(w.castle(B).lordClass, 3);
    EXPECT_EQ(w.castle(B).ownerGroup, -1);
    EXPECT_EQ(w.general(head).post, POST_TOUSHU);
    EXPECT_EQ(w.general(heir).post, POST_YOTSUGI);
    EXPECT_EQ(w.general(lord).post, POST_SHUKUSHOU);
    EXPECT_EQ(w.general(plain).post, POST_SAMURAI);
    for (int16_t b : {head, heir, lord, plain}) EXPECT_EQ(Clan_Index(w.general(b).clan), promoted);
    // A general of another clan stationed in a promoted castle joins the new clan.
    EXPECT_EQ(Clan_Index(w.general(guest).clan), promoted);
    // The head's given name gives the house its handed-down character.
    EXPECT_EQ(d.tsuuji[0].chara[0], w.general(head).givenName[0]);
    EXPECT_EQ(d.tsuuji[0].chara[1], w.general(head).givenName[1]);
    EXPECT_EQ(d.tsuuji[1].chara[0], w.general(head).givenName[2]);

    // No gentry at all: nothing is drawn and nothing changes.
    FixtureWorld empty;
    Random_DrawCount_Reset();
    Gouzoku_RandomClans_Create();
    EXPECT_EQ(Random_DrawCount(), 0u);
    EXPECT_EQ(empty.clan(94).gone, 1);
}
