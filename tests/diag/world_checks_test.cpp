// The consistency checks and repairs on a small sound world, each broken the one way it names:
// the case is found, repaired as written, reported with its exact text, and the repair is quiet
// on a second run.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "diag/diag.h"
#include "diag/world_checks.h"
#include "events/events_kouzan.h"
#include "harness/fixture_world.h"
#include "harness/world_oracle.h"
#include "tables/busho_status.h"
#include "tables/relation_slots.h"
#include "tables/roster_links.h"
#include "tables/roster_normalize.h"
#include "tables/roster_upkeep.h"
#include "turn/turn_driver.h"

namespace {

struct Report {
    int32_t sink;
    std::string caption, text;
};
std::vector<Report> g_Seen;
void Collect(int32_t sink, const char* caption, const char* text, int32_t, int32_t)
{
    g_Seen.push_back({sink, caption ? caption : "", text ? text : ""});
}

// Castles 0, 1 (province 0) of 織田 with its head (general 0) at 0 and a castle lord (1) at 1;
// castle 2 (province 1) of 今川 (head 2); castle 3 (province 1) of 織田, held by the 譜代 group
// 柴田 (head 4, a castle lord); castles 4..13 (province 2) held by the gentry group 国人衆
// (head 5, no clan). General 3 is an officer of 織田 stationed at its main castle.
class WorldChecks : public ::testing::Test {
public:
    void SetUp() override
    {
        w = FixtureWorld();
        gentryCastles.clear();
        for (MapRange& r : g_MapLayout.markerRange) r = MapRange{0, 0};
        a = w.AddCastle(0, "清洲");
        b = w.AddCastle(0, "那古野");
        c = w.AddCastle(1, "駿府");
        d = w.AddCastle(1, "岡崎");
        oda = w.AddClan("織田", a);
        head = w.clan(oda).toushu;
        lord = w.AddGeneral(oda, "佐久間", "信盛");
        w.Own(b, oda, lord);
        w.castle(b).lordClass = LORDCLASS_SHUKUSHOU;
        imagawa = w.AddClan("今川", c);
        officer = w.AddGeneral(oda, "前田", "利家");
        Station(officer, a);
        fudaiHead = w.AddGeneral(oda, "柴田", "勝家");
        fudai = w.AddGroup(GROUPKIND_FUDAI, "柴田", fudaiHead, oda);
        w.Own(d, oda, fudaiHead, fudai);
        w.castle(d).lordClass = LORDCLASS_SHUKUSHOU;
        w.group(fudai).homeCastle = d;
        gentryHead = w.AddGeneral(CLAN_NONE, "国人", "頭");
        gentry = w.AddGroup(GROUPKIND_GOUZOKU, "国人衆", gentryHead);
        for (int k = 0; k < 10; ++k) {
            const int16_t s = w.AddCastle(2, "砦");
            gentryCastles.push_back(s);
            w.Own(s, CLAN_NONE, gentryHead, gentry);
            w.castle(s).lordClass = LORDCLASS_GOUZOKU;
        }
        w.general(gentryHead).post = POST_SHUKUSHOU;
        w.group(gentry).homeCastle = gentryCastles[0];
        w.general(gentryHead).homeCastle = gentryCastles[0];
        for (int x = 0; x < CLAN_COUNT; ++x) {
            for (int y = 0; y < CLAN_COUNT; ++y) w.clan(x).gaikou[y].kind = x == y ? KANKEI_SELF : KANKEI_NASHI;
        }
        old = Diag_Hook_Set(Collect);
        g_Seen.clear();
    }
    void TearDown() override { Diag_Hook_Set(old); }

    // An officer lives at no castle of his own: he is stationed.
    void Station(int16_t busho, int16_t castle)
    {
        w.general(busho).homeCastle = -1;
        w.general(busho).stationCastle = castle;
    }

    // Runs a routine with a fresh report list; gives its result.
    int Run(const std::function<int()>& routine)
    {
        g_Seen.clear();
        return routine();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> t;
        for (const Report& r : g_Seen) t.push_back(r.text);
        return t;
    }
    // Found, reported exactly `texts`, then quiet on a second run.
    void ExpectRepaired(const std::function<int()>& routine, const std::vector<std::string>& texts)
    {
        EXPECT_EQ(Run(routine), 1);
        EXPECT_EQ(Texts(), texts);
        EXPECT_EQ(Run(routine), 0);
        EXPECT_TRUE(g_Seen.empty());
    }

    FixtureWorld w;
    Diag_Hook old = nullptr;
    int16_t a, b, c, d, head, lord, officer, fudaiHead, fudai, gentryHead, gentry;
    uint8_t oda, imagawa;
    std::vector<int16_t> gentryCastles;
};

TEST_F(WorldChecks, ASoundWorldPassesTheOracle)
{
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Daimyouke_IdleBusho_Dispatch(imagawa), 0);
}

TEST_F(WorldChecks, ChecksOfGeneralsThatOnlyReport)
{
    const struct {
        const char* name;
        std::function<void(WorldChecks&)> breakIt;
        int (*routine)();
        std::vector<std::string> texts;
    } cases[] = {
        {"no location", [](WorldChecks& t) { t.w.general(t.officer).stationCastle = -1; }, Busho_NoLocation_Check,
         {"所在がない武将が存在します！\n"}},
        {"location out of range", [](WorldChecks& t) { t.w.general(t.officer).stationCastle = 5000; },
         Busho_NoLocation_Check,
         {"武将[3]の所在城が不正な番号[5000]です。\n", "所在がない武将が存在します！\n"}},
        {"group out of range", [](WorldChecks& t) { t.w.general(t.officer).group = 1000; }, Busho_GroupRange_Check,
         {"所属武将グループが不正です！"}},
        {"pseudo single",
         [](WorldChecks& t) {
             t.w.general(t.officer).special = 1;
             t.w.general(t.officer).kin = t.head;
         },
         Busho_PseudoSingle_Check, {"擬似単独武将がいます。データが不正です。"}},
        {"home castle lorded by another",
         [](WorldChecks& t) {
             t.w.general(t.officer).homeCastle = t.a;
             t.w.general(t.officer).stationCastle = -1;
         },
         Busho_HomeLord_Check,
         {"「前田 利家(3)[地位=4]」の居城(0)を他の武将｢織田 当主(0)[地位=0]」が支配しています\n",
          "自分が城主でない城を、居城にしている武将がいました！\n"}},
        {"home post", [](WorldChecks& t) { t.w.general(t.officer).homeCastle = t.a; }, Busho_HomePost_Check,
         {"おいおい ヾ(･･ )ｫｨｫｨ \n居城があるのに、地位が４ ヽ(´ー`)ノ"}},
        {"group seat differs from its head's home",
         [](WorldChecks& t) { t.w.group(t.fudai).homeCastle = t.b; }, Busho_HomePost_Check,
         {"おいおい ヾ(･･ )ｫｨｫｨ \n武将Ｇの本城と武将Ｇ当主の居城が不一致だぞ"}},
    };
    for (const auto& k : cases) {
        WorldChecks::TearDown();
        WorldChecks::SetUp();
        k.breakIt(*this);
        EXPECT_EQ(Run(k.routine), 1) << k.name;
        EXPECT_EQ(Texts(), k.texts) << k.name;
    }
}

TEST_F(WorldChecks, ForeignCastleStopsTheMarch)
{
    w.general(officer).marching = 1;
    w.general(officer).marchTarget = c;
    ExpectRepaired(Busho_ForeignCastle_Repair,
                   {"前田 利家[3]は、織田[0]に所属していながら、今川[1]の支配城に所在しています。",
                    "大名Ａ(又は豪族Ａ)の支配城に、大名Ｂ(又は豪族Ｂ)の武将が所在しています。\n"
                    "駐留武将だった場合は、駐留解除いたしました。\n"
                    "(これで、エラーが解消されない場合は、居城･所属城の設定が、狂っていることが考えられます。)"});
    EXPECT_EQ(w.general(officer).marching, 0);
    EXPECT_EQ(w.general(officer).marchTarget, -1);
}

TEST_F(WorldChecks, PostsFollowTheCastlesHeld)
{
    // A head who lords no castle becomes an heir; a governor who lords none an officer.
    w.castle(a).lord = lord;
    w.general(officer).post = POST_KAROU;
    ExpectRepaired(Busho_PostByCastle_Repair,
                   {"織田 当主[0] は当主でありながら、城を持っていません！\n一応、世継に設定しました。よろしいですか？",
                    "前田 利家[3] は太守でありながら、城を持っていません！\n一応、侍大将に設定しました。よろしいですか？"});
    EXPECT_EQ(w.general(head).post, POST_YOTSUGI);
    EXPECT_EQ(w.general(officer).post, POST_SAMURAI);

    w.general(officer).post = POST_NONE;
    ExpectRepaired(Busho_RoninPost_Repair,
                   {"地位が牢人の武将が、ゲームに登場しています！\n(どうやら、所在城はある模様です･･･。)\n"
                    "とりあえずの処置として、城を持っていれば「城主(3)」\n"
                    "城を持っていなければ、侍大将(4)に設定しなおしました。"});
    EXPECT_EQ(w.general(officer).post, POST_SAMURAI);
}

// A governor who lords no castle, repaired to an officer, gives up the province he governed: an
// officer governs none, and the province is open to another governor.
TEST_F(WorldChecks, AGovernorRepairedToOfficerGivesUpHisProvince)
{
    w.general(officer).post = POST_KAROU;
    w.kuni(5).shihai = w.general(officer).clan;
    w.kuni(5).taishu = officer;
    EXPECT_EQ(Run(Busho_PostByCastle_Repair), 1);
    EXPECT_EQ(w.general(officer).post, POST_SAMURAI);
    EXPECT_EQ(w.kuni(5).taishu, -1);
}

TEST_F(WorldChecks, HomelessAndDoublyPlacedGenerals)
{
    w.general(fudaiHead).homeCastle = -1;
    ExpectRepaired(Busho_Homeless_Release, {"所在がない武将を、完全に牢人化させました"});
    EXPECT_EQ(w.general(fudaiHead).unplaced, 1);
    EXPECT_EQ(w.group(fudai).kind, GROUPKIND_RONIN);

    // A lord of two castles with a station too keeps his home; an officer keeps his station.
    w.castle(a).lord = lord;
    w.general(lord).stationCastle = a;
    w.general(officer).homeCastle = b;
    ExpectRepaired(Busho_HomeAndStation_Repair,
                   {"佐久間 信盛[1] は居城と所属城の両方があります！\n城を持っている武将なので、所属城の欄を消去します。",
                    "前田 利家[3] は居城と所属城の両方があります！\n城を持っていない武将なので、居城の欄を消去します。"});
    EXPECT_EQ(w.general(lord).stationCastle, -1);
    EXPECT_EQ(w.general(lord).homeCastle, b);
    EXPECT_EQ(w.general(officer).homeCastle, -1);
    EXPECT_EQ(w.general(officer).stationCastle, a);
}

TEST_F(WorldChecks, RetainerLinksInThreePasses)
{
    // Sound: the officer is the retainer of the castle lord of 1, stationed at his home castle.
    w.general(lord).yoriki[0] = officer;
    w.general(officer).yorioya = lord;
    w.general(officer).stationCastle = b;
    EXPECT_EQ(Run(Busho_Yoriki_Check), 0);
    EXPECT_TRUE(g_Seen.empty());

    // Pass 3: stationed elsewhere than his patron's home castle.
    w.general(officer).stationCastle = a;
    EXPECT_EQ(Run(Busho_Yoriki_Check), 1);
    EXPECT_TRUE(g_Seen.empty());
    w.general(officer).stationCastle = b;

    // Pass 2: a one-sided link stops the pass with its text; the result stays 0.
    w.general(lord).yoriki[0] = -1;
    EXPECT_EQ(Run(Busho_Yoriki_Check), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"寄騎武将の寄親武将と、寄親武将寄騎武将配列に食い違いがあります。\n"
                                                "これ以上、チェック出来ない状態のため処理を中止します。\n"
                                                "寄騎チェック「２／４」まで、処理いたしました。"});
    // A patron number out of range is reported, never read.
    w.general(officer).yorioya = 3000;
    EXPECT_EQ(Run(Busho_Yoriki_Check), 1);
    EXPECT_EQ(g_Seen.size(), 3u);

    // Pass 1: both retainers and a patron; an officer loses his retainers.
    w.general(officer).yorioya = lord;
    w.general(lord).yoriki[0] = officer;
    w.general(officer).yoriki[0] = head;
    EXPECT_EQ(Run(Busho_Yoriki_Check), 0);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"寄騎武将と寄親武将の両方の欄に値が設定されています。\nとりあえず、適切な値を設定しました。"});
    EXPECT_EQ(w.general(officer).yoriki[0], -1);
    EXPECT_EQ(w.general(officer).yorioya, lord);
}

TEST_F(WorldChecks, CastleLordsAndClasses)
{
    w.castle(b).lord = -1;
    ExpectRepaired(Siro_DirectLord_Repair, {"直轄城の方式を[-1]から「当主№」に\n設定しなおしました"});
    EXPECT_EQ(w.castle(b).lord, head);
    EXPECT_EQ(w.castle(b).lordClass, LORDCLASS_TOUSHU);

    w.castle(b).lord = lord;
    w.castle(b).lordClass = LORDCLASS_YOTSUGI;
    ExpectRepaired(Siro_LordClass_Repair, {"大名家支配城の城主地位が不正でした！"});
    EXPECT_EQ(w.castle(b).lordClass, LORDCLASS_SHUKUSHOU);

    w.castle(a).lordClass = LORDCLASS_SHUKUSHOU;
    ExpectRepaired(Daimyouke_HonjouClass_Repair, {"大名家本城の城主地位が不正でしたので、\n設定しなおしました"});
    EXPECT_EQ(w.castle(a).lordClass, LORDCLASS_TOUSHU);
}

// A head who falls in battle with nobody to follow him stays the clan's head and the lord of its
// main castle until the update phase installs a successor or ruins the house; the judgement
// phase reads his class as none. That world is sound: nothing is found, nothing rewritten.
TEST_F(WorldChecks, AClanWhoseHeadFellAwaitsTheUpdatePhase)
{
    w.general(head).dead = 1;
    Busho_Dead_Detach(head);
    Siro_LordClass_Refresh();
    ASSERT_EQ(w.clan(oda).toushu, head);
    ASSERT_EQ(w.castle(a).lord, head);
    ASSERT_EQ(w.castle(a).lordClass, (int8_t)LORDCLASS_NONE);
    EXPECT_EQ(Run(Daimyouke_HonjouClass_Repair), 0);
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(w.castle(a).lordClass, (int8_t)LORDCLASS_NONE);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(WorldChecks, TenGentryCastlesOneReport)
{
    for (int16_t s : gentryCastles) w.castle(s).lordClass = LORDCLASS_KAROU;
    ExpectRepaired(Siro_GroupClass_Repair, {"豪族の城の城主地位が不正です！\n設定し直しました！"});
    for (int16_t s : gentryCastles) EXPECT_EQ(w.castle(s).lordClass, LORDCLASS_GOUZOKU);
}

TEST_F(WorldChecks, MainCastleMovesOnlyToACastleOfTheClan)
{
    w.general(head).homeCastle = b;
    ExpectRepaired(Daimyouke_Honjou_Repair,
                   {"織田家の当主[0]は、大名家の本城[0]を居城としていません。( 居城は[1]です。)\n"
                    "所属城の問題もありますが、応急処置で対応します。"});
    EXPECT_EQ(w.clan(oda).honjou, b);

    // A home castle of another clan is reported; the main castle stays.
    w.general(head).homeCastle = c;
    EXPECT_EQ(Run(Daimyouke_Honjou_Repair), 1);
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_EQ(g_Seen[1].text, "大名家[0]の当主の居城が不正な番号[2]です。\n");
    EXPECT_EQ(w.clan(oda).honjou, b);
}

// The seat of the clan head's own 譜代 house, which the head lords, keeps a clan officer stationed
// there: the roster's repair keeps him, and so do both station checks and the re-homing of a
// house's castle. The near misses send him home to the main castle, each where the repair does:
// the same seat lorded by a man of the house, the house's seat kept by the clan rather than the
// house, another castle of the head's house that the head lords, another 譜代 house's castle.
TEST_F(WorldChecks, TheSeatOfTheHeadsOwnHouseKeepsTheClansOfficerAsTheRepairDoes)
{
    const int16_t seat = w.AddCastle(3, "岐阜");
    const int16_t second = w.AddCastle(3, "犬山");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "織田", head, oda);
    w.group(house).homeCastle = seat;
    const int16_t man = w.AddGeneral(oda, "織田", "信広");
    w.general(man).group = house;
    w.group(house).heirs[1] = man;
    for (int16_t s : {seat, second}) w.Own(s, oda, head, house);
    w.general(head).homeCastle = a;

    enum Routine { NORMALIZE, HONJOU_CHECK, FUDAI_CHECK, REHOME, ROUTINES };
    struct Outcome {
        int found;  // the checks' result (the normalize and the re-homing give none)
        int16_t at;
    };
    struct Case {
        const char* what;
        int16_t castle;
        bool manLordsSeat;
        bool clanHoldsSeat;
        Outcome out[ROUTINES];
    };
    const Case cases[] = {
        {"the seat, the head its lord", seat, false, false, {{0, seat}, {0, seat}, {0, seat}, {0, seat}}},
        {"the seat, a man of the house its lord", seat, true, false, {{0, a}, {0, seat}, {1, a}, {0, a}}},
        {"the seat, held by the clan", seat, false, true, {{0, a}, {1, a}, {0, seat}, {0, seat}}},
        {"another castle of the head's house", second, false, false, {{0, a}, {1, a}, {1, a}, {0, a}}},
        {"another 譜代 house's castle", d, false, false, {{0, a}, {0, d}, {1, a}, {0, a}}},
    };
    const char* names[ROUTINES] = {"normalize", "honjou check", "fudai check", "rehome"};
    for (const Case& k : cases) {
        for (int r = 0; r < ROUTINES; ++r) {
            SCOPED_TRACE(testing::Message() << k.what << ", " << names[r]);
            // The seat's lord: the head, or the man of the house, who then lives there.
            Siro& s = w.castle(seat);
            s.lord = k.manLordsSeat ? man : head;
            s.lordClass = k.manLordsSeat ? LORDCLASS_SHUKUSHOU : LORDCLASS_TOUSHU;
            s.ownerGroup = k.clanHoldsSeat ? int16_t{-1} : house;
            w.castle(second).lordClass = LORDCLASS_TOUSHU;
            Busho& m = w.general(man);
            m.post = k.manLordsSeat ? POST_SHUKUSHOU : POST_SAMURAI;
            m.homeCastle = k.manLordsSeat ? seat : int16_t{-1};
            m.stationCastle = k.manLordsSeat ? int16_t{-1} : seat;
            Station(officer, k.castle);
            int found = 0;
            switch (r) {
            case NORMALIZE: Busho_Station_Repair(); break;
            case HONJOU_CHECK: found = Run(Busho_HonjouStation_Repair); break;
            case FUDAI_CHECK: found = Run(Busho_FudaiStation_Repair); break;
            default: Siro_FudaiOutsider_Rehome(k.castle); break;
            }
            EXPECT_EQ(found, k.out[r].found);
            EXPECT_EQ(w.general(officer).stationCastle, k.out[r].at);
            if (!k.clanHoldsSeat) {
                EXPECT_EQ(m.stationCastle, k.manLordsSeat ? int16_t{-1} : seat) << "the man of the house stays";
            }
        }
    }
    // The seat's case is a sound world.
    w.castle(seat).lord = head;
    w.castle(seat).lordClass = LORDCLASS_TOUSHU;
    w.castle(seat).ownerGroup = house;
    w.general(man).post = POST_SAMURAI;
    w.general(man).homeCastle = -1;
    w.general(man).stationCastle = seat;
    Station(officer, seat);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

TEST_F(WorldChecks, StationsAtFamilyAndVassalCastles)
{
    // A station at a castle of the clan's family goes back to the main castle.
    w.castle(b).lordClass = LORDCLASS_YOTSUGI;
    w.general(officer).stationCastle = b;
    EXPECT_EQ(Run(Busho_HonjouStation_Repair), 1);
    EXPECT_EQ(w.general(officer).stationCastle, a);
    EXPECT_EQ(Run(Busho_HonjouStation_Repair), 0);
    EXPECT_TRUE(g_Seen.empty());

    // A station at a 譜代 castle of another group: re-homed at the clan's main castle.
    w.general(officer).stationCastle = d;
    EXPECT_EQ(Run(Busho_FudaiStation_Repair), 1);
    EXPECT_EQ(w.general(officer).stationCastle, a);
    EXPECT_EQ(Run(Busho_FudaiStation_Repair), 0);
}

// A religious rising that takes a castle puts it under the Honganji's head and stations its
// leader there as a Honganji officer: the check leaves him where the rising put him, and the
// world after the taking passes the checks.
TEST_F(WorldChecks, AHonganjiLeaderStaysAtTheCastleHisRisingTook)
{
    const int16_t seat = w.AddCastle(3, "石山");
    w.AddClan("本願寺", seat, CLAN_HONGANJI);
    const int16_t taken = w.AddCastle(3, "長島");
    w.Own(taken, oda, head);
    w.castle(taken).lordClass = LORDCLASS_TOUSHU;
    w.general(head).homeCastle = a;
    const int16_t leader = w.AddGeneral(CLAN_NONE, "下間", "頼廉");
    w.general(leader).special = 4;
    w.general(leader).unplaced = 0;
    Ikki_Siro_Take(taken, leader);
    ASSERT_EQ(Clan_Index(w.castle(taken).ownerClan), CLAN_HONGANJI);
    ASSERT_EQ(w.general(leader).stationCastle, taken);
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
    EXPECT_EQ(Run(Busho_HonjouStation_Repair), 0);
    EXPECT_EQ(w.general(leader).stationCastle, taken);

    // Another clan's officer at a castle its head holds outside its main castle still goes home.
    const int16_t e = w.AddCastle(3, "大垣");
    w.Own(e, oda, head);
    w.castle(e).lordClass = LORDCLASS_TOUSHU;
    w.general(head).homeCastle = a;
    Station(officer, e);
    EXPECT_EQ(Run(Busho_HonjouStation_Repair), 1);
    EXPECT_EQ(w.general(officer).stationCastle, a);
}

TEST_F(WorldChecks, IdleGeneralsGoToVacantCastles)
{
    // Three castles of 今川 without a general of its own, two officers idle at its main castle.
    const int16_t e1 = w.AddCastle(3, "掛川"), e2 = w.AddCastle(3, "浜松"), e3 = w.AddCastle(3, "二俣");
    const int16_t ihead = w.clan(imagawa).toushu;
    for (int16_t s : {e1, e2, e3}) {
        w.Own(s, imagawa, ihead);
        w.castle(s).lordClass = LORDCLASS_TOUSHU;
    }
    w.general(ihead).homeCastle = c;
    const int16_t g1 = w.AddGeneral(imagawa, "朝比奈", "泰朝");
    const int16_t g2 = w.AddGeneral(imagawa, "岡部", "元信");
    Station(g1, c);
    Station(g2, c);
    EXPECT_EQ(Daimyouke_IdleBusho_Dispatch(imagawa), 2);
    EXPECT_EQ(w.general(g1).marchTarget, e1);
    EXPECT_EQ(w.general(g2).marchTarget, e2);
    EXPECT_EQ(w.general(g1).marching, 1);
    EXPECT_TRUE(g_Seen.empty());
    // Marching generals are not idle.
    EXPECT_EQ(Daimyouke_IdleBusho_Dispatch(imagawa), 0);
}

TEST_F(WorldChecks, MarkerRanges)
{
    EXPECT_EQ(MapLayout_MarkerRange_Check(), 1);
    g_MapLayout.markerRange[7] = MapRange{0, 600};
    EXPECT_EQ(MapLayout_MarkerRange_Check(), 0);
    g_MapLayout.markerRange[7] = MapRange{5, 4};
    EXPECT_EQ(MapLayout_MarkerRange_Check(), 0);
    g_MapLayout.markerRange[7] = MapRange{-1, 4};
    EXPECT_EQ(MapLayout_MarkerRange_Check(), 0);
}

TEST_F(WorldChecks, MasterClanOneGroupPerCall)
{
    w.group(gentry).masterClan = (int8_t)oda;
    const int16_t other = w.AddGroup(GROUPKIND_GOUZOKU, "二番", -1, oda);
    EXPECT_EQ(Run([] { return BushoGroup_MasterClan_Fix(0); }), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "国人衆[1]は、豪族グループですが、所属に織田[0]が入っております。",
                           "豪族でありながら、「武将グループデータ／所属」に大名家の№が存在します。\n一応、所属大名を外しておきました。"}));
    EXPECT_TRUE(Clan_IsNone(w.group(gentry).masterClan));
    EXPECT_FALSE(Clan_IsNone(w.group(other).masterClan));
    EXPECT_EQ(Run([] { return BushoGroup_MasterClan_Fix(0); }), 1);
    EXPECT_EQ(Run([] { return BushoGroup_MasterClan_Fix(0); }), 0);

    w.group(fudai).masterClan = -1;
    EXPECT_EQ(Run([] { return BushoGroup_MasterClan_Fix(1); }), 1);
    EXPECT_EQ(Texts()[0], "柴田[0]は、譜代グループですが、どこの大名家にも所属しておりません。");
    EXPECT_EQ(w.group(fudai).masterClan, (int8_t)oda);
    EXPECT_EQ(Run([] { return BushoGroup_MasterClan_Fix(7); }), 0);
}

TEST_F(WorldChecks, GroupRelationSlots)
{
    w.group(gentry).groupKankei[0] = GroupGroupSlot{fudai, 0, 251};
    ExpectRepaired(BushoGroup_RelationValues_Clamp,
                   {"武将グループと大名家との外交関係･怨念が、既定値を越えています。\n"
                    "又は、武将グループ同士の外交関係が、既定値を越えています。\n値を修正しました！"});
    EXPECT_EQ(w.group(gentry).groupKankei[0].value, 250);

    w.group(gentry).kankei[0] = GroupClanSlot{oda, GROUPSTATE_VASSAL, 50, 0};
    ExpectRepaired(BushoGroup_GouzokuVassal_Repair,
                   {"豪族グループですが、大名外交関係フラグが「家臣(3)」に設定されています。\n"
                    "消し忘れであると思いますので、データを消します。"});
    EXPECT_EQ(w.group(gentry).kankei[0].state, GROUPSTATE_NONE);

    w.group(gentry).kankei[1] = GroupClanSlot{oda, 0, 50, 0};
    EXPECT_EQ(Run(BushoGroup_DuplicateClan_Check), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"武将グループの大名外交配列が不正です。\n同じ大名家が複数入っております！\n"
                                                "恐らくこのエラーは、更新フェイズで解決されます！"});

    // A 譜代 group with its master in state 0 and two other clans keeps only its master, as
    // vassal; one whose master stands in no slot gets it.
    w.group(fudai).kankei[0] = GroupClanSlot{imagawa, GROUPSTATE_WAR, 10, 0};
    w.group(fudai).kankei[1] = GroupClanSlot{oda, GROUPSTATE_NONE, 50, 0};
    w.group(fudai).kankei[2] = GroupClanSlot{7, GROUPSTATE_NONE, 50, 0};
    EXPECT_EQ(Run(BushoGroup_VassalState_Repair), 1);
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(w.group(fudai).kankei[0].clan, CLAN_NONE);
    EXPECT_EQ(w.group(fudai).kankei[1].clan, oda);
    EXPECT_EQ(w.group(fudai).kankei[1].state, GROUPSTATE_VASSAL);
    EXPECT_EQ(w.group(fudai).kankei[2].clan, CLAN_NONE);
    EXPECT_EQ(Run(BushoGroup_VassalState_Repair), 0);
    for (GroupClanSlot& s : w.group(fudai).kankei) s = GroupClanSlot{CLAN_NONE, 0, 0, 0};
    EXPECT_EQ(Run(BushoGroup_VassalState_Repair), 1);
    EXPECT_EQ(BushoGroup_ClanRelation_Has(w.group(fudai).kankei, oda), 1);
}

TEST_F(WorldChecks, GroupHeadsAndTheirSeats)
{
    w.general(fudaiHead).homeCastle = -1;
    ExpectRepaired(BushoGroup_HeadHome_Repair, {"譜代･外様･豪族の当主でありながら、居城がありませんでした。\n"
                                                "武将グループの本城を居城に設定しておきました。"});
    EXPECT_EQ(w.general(fudaiHead).homeCastle, d);

    w.castle(d).lord = lord;
    ExpectRepaired(BushoGroup_HomeLord_Repair, {"譜代･外様･豪族の本城が、武将グループの当主以外のものに支配されています！\n"
                                                "とりあえず、奪い返しておきました。(本城の城主 == 当主に･･"});
    EXPECT_EQ(w.castle(d).lord, fudaiHead);

    w.group(fudai).homeCastle = -1;
    EXPECT_EQ(Run(BushoGroup_HomeLord_Repair), 1);
    EXPECT_EQ(Texts()[0], "武将グループ「柴田」(0)の本城がありません！\n応急処置として、武将グループ当主の居城を設定しました。");
    EXPECT_EQ(w.group(fudai).homeCastle, d);
}

TEST_F(WorldChecks, GroupNameLeadByteBeforeTwo)
{
    char name[10] = {};
    std::memcpy(name, "柴田", 4);
    name[4] = (char)0x8A;
    name[5] = 0x02;
    std::memcpy(w.group(fudai).name, name, 10);
    std::memcpy(w.group(gentry).name, name, 10);
    EXPECT_EQ(Run([] { return BushoGroup_Name_Repair(0); }), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"エラー\nポチ発見！"});
    EXPECT_EQ(std::string(w.group(fudai).name, 6), "柴田内");
    EXPECT_EQ(std::string(w.group(gentry).name, 6), "柴田内");
    EXPECT_EQ(Run([] { return BushoGroup_Name_Repair(0); }), 0);
    EXPECT_EQ(Run([] { return BushoGroup_Name_Repair(-1); }), 1);
    EXPECT_EQ(g_Seen.size(), 1u);
}

TEST_F(WorldChecks, RelationsBetweenClansMirror)
{
    // 不戦同盟 toward 交戦: the kind alone.
    w.clan(oda).gaikou[imagawa].kind = KANKEI_FUSEN;
    w.clan(imagawa).gaikou[oda].kind = KANKEI_KOUSEN;
    ExpectRepaired(GaikouEntry_Symmetry_Repair, {"大名家間で、外交状態 の相互性が取れていませんでした。\n設定しなおしました"});
    EXPECT_EQ(w.clan(imagawa).gaikou[oda].kind, KANKEI_FUSEN);

    // Grudges alone.
    w.clan(imagawa).gaikou[oda].onnen = 30;
    ExpectRepaired(GaikouEntry_Symmetry_Repair, {"大名家間で、怨念の相互性が取れていませんでした。\n設定しなおしました"});
    EXPECT_EQ(w.clan(imagawa).gaikou[oda].onnen, 0);

    // 4 against 0: the first run makes the lower clan's side 5, the second the other side 4.
    w.clan(oda).gaikou[imagawa].kind = KANKEI_MEISHU;
    w.clan(imagawa).gaikou[oda].kind = KANKEI_NASHI;
    EXPECT_EQ(Run(GaikouEntry_Symmetry_Repair), 1);
    EXPECT_EQ(w.clan(oda).gaikou[imagawa].kind, KANKEI_JUUZOKU);
    EXPECT_EQ(w.clan(imagawa).gaikou[oda].kind, KANKEI_NASHI);
    EXPECT_EQ(Run(GaikouEntry_Symmetry_Repair), 1);
    EXPECT_EQ(w.clan(imagawa).gaikou[oda].kind, KANKEI_MEISHU);
    EXPECT_EQ(Run(GaikouEntry_Symmetry_Repair), 0);
}

TEST_F(WorldChecks, TrapsRepairAndReport)
{
    w.group(fudai).heirs[7] = 600;
    ExpectRepaired(BushoGroup_Heir600_Trap, {"エラー\n武将グループの世継配列[7]に600が入りました！"});
    EXPECT_EQ(w.group(fudai).heirs[7], -1);

    w.clan(oda).yotsugi[10] = -251;
    ExpectRepaired(Daimyouke_Heir251_Trap, {"エラー\n大名家の世継配列[10]に-251が入りました！"});
    EXPECT_EQ(w.clan(oda).yotsugi[10], -1);

    w.clan(20).gaikou[64].kind = KANKEI_MEISHU;
    w.clan(64).gaikou[20].kind = KANKEI_JUUZOKU;
    ExpectRepaired(GaikouEntry_LordPair_Trap, {"エラー\n大内家が覇者の北条家の盟主になりました！"});
    EXPECT_EQ(w.clan(64).gaikou[20].kind, KANKEI_NASHI);

    w.clan(imagawa).naiouYotei[3].countdown = 101;
    EXPECT_EQ(Run(Daimyouke_NaiouPlan_Trap), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"エラー\n大名家データの内応予定武将の配列が破壊されています！"});
}

// A fresh inducement lasts up to 150 turns and a continued one up to 255: the inducement
// trap, which takes a countdown above 100 for damage, is the developer's and not the oracle's.
TEST_F(WorldChecks, TheOracleTakesTheLongestInducementsForSound)
{
    for (const uint8_t turns : {150, 255}) {
        w.clan(imagawa).naiouYotei[0] = NaiouEntry{lord, turns, 0};
        EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{}) << int{turns};
        EXPECT_EQ(Run(Daimyouke_NaiouPlan_Trap), 1) << int{turns};
    }
}

TEST_F(WorldChecks, GroupKindAgainstCastlesHeld)
{
    EXPECT_EQ(Run([this] { return BushoGroup_SiroByKind_Check(fudai); }), 0);
    w.group(fudai).kind = GROUPKIND_SAMURAI;
    EXPECT_EQ(Run([this] { return BushoGroup_SiroByKind_Check(fudai); }), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"侍Ｇなのに、城もってるよ～\nおいおい\n"});
    // An extinct group that still holds castles is the fault.
    w.group(fudai).kind = GROUPKIND_EXTINCT;
    EXPECT_EQ(Run([this] { return BushoGroup_SiroByKind_Check(fudai); }), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"滅亡Ｇなのに、城ないよ～\nおいおい\n"});
    w.castle(d).ownerGroup = -1;
    EXPECT_EQ(Run([this] { return BushoGroup_SiroByKind_Check(fudai); }), 0);
    w.group(fudai).kind = GROUPKIND_FUDAI;
    EXPECT_EQ(Run([this] { return BushoGroup_SiroByKind_Check(fudai); }), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"譜代Ｇなのに、城ないよ～\nおいおい\n"});
    EXPECT_EQ(Run([] { return BushoGroup_SiroByKind_Check(1000); }), 1);
}

TEST_F(WorldChecks, VassalNewsOfLargeClans)
{
    w.clan(imagawa).strengthRank = 2;
    w.clan(imagawa).gaikou[oda].kind = KANKEI_MEISHU;
    EXPECT_EQ(Run(Daimyouke_Vassal_News), 1);
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].sink, DIAG_SYSTEM_ERROR);
    EXPECT_EQ(g_Seen[0].caption, "緊急ニュース");
    EXPECT_EQ(g_Seen[0].text, "巨大勢力:今川家[1]が織田家に従属しました！");
    w.clan(imagawa).strengthRank = 5;
    EXPECT_EQ(Run(Daimyouke_Vassal_News), 0);
}

TEST_F(WorldChecks, ClanListSortsByYield)
{
    const uint8_t third = w.AddClan("武田");
    w.clan(oda).kokudaka = 50;
    w.clan(imagawa).kokudaka = 70;
    w.clan(third).kokudaka = 50;
    g_CommandWork.bushoCountA = 3;
    g_CommandWork.bushoListA[0] = third;
    g_CommandWork.bushoListA[1] = oda;
    g_CommandWork.bushoListA[2] = imagawa;
    g_CommandWork.marks[0] = 1;
    g_CommandWork.marks[1] = 0;
    g_CommandWork.marks[2] = 0;
    ClanList_Kokudaka_Sort();
    EXPECT_EQ((int)g_CommandWork.bushoListA[0], (int)imagawa);
    EXPECT_EQ((int)g_CommandWork.bushoListA[1], (int)oda);
    EXPECT_EQ((int)g_CommandWork.bushoListA[2], (int)third);
    EXPECT_EQ(g_CommandWork.marks[2], 1);
}

TEST_F(WorldChecks, OracleNamesWhatItFound)
{
    w.castle(a).lordClass = LORDCLASS_SHUKUSHOU;
    w.general(officer).stationCastle = -1;
    char failed[256];
    const Diag_Hook keep = Diag_Hook_Set(Collect);
    EXPECT_EQ(World_Consistency_Check(failed, sizeof failed), 3);
    Diag_Hook_Set(keep);
    EXPECT_STREQ(failed, "Busho_NoLocation_Check Busho_Homeless_Release Siro_LordClass_Repair");
    EXPECT_EQ(World_Oracle_Violations(), std::vector<std::string>{});
}

}  // namespace
