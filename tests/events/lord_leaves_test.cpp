// A castle lord who leaves play or his clan in the update phase or by a command: the family feud,
// a house head's successor, a house that seizes the clan while its head lies dead, and a house
// head's retirement. What becomes of the castles he lorded, his house's seat above all, and that
// every check finds the world sound afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_work.h"
#include "events/events_busho_death.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "frontend/rule_options.h"
#include "harness/fixture_world.h"
#include "harness/world_findings.h"
#include "seiji/jinji.h"
#include "tables/busho_status.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"

namespace {

// Two clans, each with its main castle; clan A's head may head his own 譜代 house.
struct LeaveWorld {
    FixtureWorld w;
    int16_t castleA, castleB;
    uint8_t clanA, clanB;
    int16_t headA;
    LeaveWorld()
    {
        castleA = w.AddCastle(1, "甲城");
        castleB = w.AddCastle(2, "乙城");
        clanA = w.AddClan("甲家", castleA);
        clanB = w.AddClan("乙家", castleB);
        headA = w.clan(clanA).toushu;
        g_RuleOptions.koukeiBusho = 0;
        g_RuleOptions.koukeiBushoName = 0;
    }
    ~LeaveWorld() { Random_Script(nullptr, 0); }
    // A man of clan A in play serving at the main castle.
    int16_t Officer(const char* family, const char* given)
    {
        const int16_t b = w.AddGeneral(clanA, family, given);
        w.general(b).homeCastle = -1;
        w.general(b).stationCastle = castleA;
        return b;
    }
    // Clan A's castle, held by the group (-1 none) under the lord, who lives there.
    void Lord(int16_t castle, int16_t lord, int16_t group, int8_t lordClass)
    {
        w.Own(castle, clanA, lord, group);
        w.castle(castle).lordClass = lordClass;
        w.general(lord).stationCastle = -1;
    }
};

}  // namespace

// The family feud puts the first heir in the head's place. The heir lorded a castle as heir: he
// lords it as the head now. The head headed his own house and lorded its seat: the house's next
// head takes it and lives there. The heir's castle kept the heir's lord class; the seat went to
// the new head, no man of the house, and the house's next head was seated where he lorded nothing.
TEST(LordLeaves, TheFamilyFeudHandsTheHeadsCastlesOnAsASuccessionDoes)
{
    LeaveWorld x;
    auto& w = x.w;
    const int16_t heir = x.Officer("甲", "継");
    const int16_t heirs = w.AddCastle(3, "継城");
    w.general(heir).post = POST_YOTSUGI;
    x.Lord(heirs, heir, -1, LORDCLASS_YOTSUGI);
    w.clan(x.clanA).yotsugi[0] = heir;
    w.clan(x.clanA).yotsugi[1] = x.headA;
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "本家", x.headA, x.clanA);
    const int16_t seat = w.AddCastle(4, "家城");
    w.Own(seat, x.clanA, x.headA, house);
    w.castle(seat).lordClass = LORDCLASS_TOUSHU;
    w.general(x.headA).homeCastle = x.castleA;
    w.group(house).homeCastle = seat;
    const int16_t kin = x.Officer("本", "嗣");
    w.general(kin).group = house;
    w.general(kin).stationCastle = seat;
    w.group(house).heirs[1] = kin;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});

    ASSERT_EQ(Daimyouke_Soudou_Apply(x.clanA), x.headA);
    Roster_DeadPasses_Run();
    ASSERT_EQ(w.clan(x.clanA).toushu, heir);
    EXPECT_EQ(w.general(heir).homeCastle, x.castleA);
    EXPECT_EQ(w.castle(x.castleA).lord, heir);
    EXPECT_EQ(w.castle(heirs).lord, heir);
    EXPECT_EQ(w.castle(heirs).lordClass, LORDCLASS_TOUSHU);
    EXPECT_EQ(w.group(house).head, kin);
    EXPECT_EQ(w.castle(seat).lord, kin);
    EXPECT_EQ(w.castle(seat).ownerGroup, house);
    EXPECT_EQ(w.general(kin).homeCastle, seat);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// The head of a gentry, outside or 譜代 house lords two castles of it and dies in the update; a
// successor takes over his record. He heads the house in his place and keeps both castles for it.
// The castle that was not his home left the house: a gentry house's to nobody, an outside or
// 譜代 house's to the clan's head. A 家老 who heads a 譜代 house gives up the province he governs:
// his successor is a 宿将, and lords the castles he keeps as one.
TEST(LordLeaves, AHouseHeadsSuccessorKeepsTheHousesCastles)
{
    struct Case {
        const char* what;
        uint8_t kind;
        uint8_t post;
        int8_t lordClass, wantClass;
    };
    const Case cases[] = {
        {"a gentry house", GROUPKIND_GOUZOKU, POST_SHUKUSHOU, LORDCLASS_GOUZOKU, LORDCLASS_GOUZOKU},
        {"an outside house", GROUPKIND_TOZAMA, POST_SHUKUSHOU, LORDCLASS_TOZAMA, LORDCLASS_TOZAMA},
        {"a 譜代 house", GROUPKIND_FUDAI, POST_SHUKUSHOU, LORDCLASS_SHUKUSHOU, LORDCLASS_SHUKUSHOU},
        {"a 譜代 house headed by a 家老", GROUPKIND_FUDAI, POST_KAROU, LORDCLASS_KAROU, LORDCLASS_SHUKUSHOU},
    };
    for (const Case& k : cases) {
        const uint8_t kind = k.kind;
        SCOPED_TRACE(k.what);
        LeaveWorld x;
        auto& w = x.w;
        TempGameDir dir;
        g_RuleOptions.koukeiBusho = 1;  // drawn values: no scenario file needed
        const bool gentry = kind == GROUPKIND_GOUZOKU;
        const uint8_t clan = gentry ? uint8_t(CLAN_NONE) : x.clanA;
        const int16_t h = w.AddGeneral(clan, "組", "頭");
        w.general(h).post = k.post;
        const int16_t house = w.AddGroup(kind, "組", h, clan);
        const int16_t home = w.AddCastle(3, "本拠");
        const int16_t second = w.AddCastle(4, "支城");
        w.Own(second, clan, h, house);
        w.Own(home, clan, h, house);
        w.castle(home).lordClass = w.castle(second).lordClass = k.lordClass;
        w.group(house).homeCastle = home;
        w.general(h).stationCastle = -1;
        if (k.post == POST_KAROU) {
            w.kuni(3).shihai = int8_t(clan);
            w.kuni(3).taishu = h;
        }
        ASSERT_EQ(World_Findings(), std::vector<std::string>{});

        ASSERT_EQ(Busho_Death_Apply(h), 1);
        for (const int16_t c : {home, second}) {
            EXPECT_EQ(w.castle(c).lord, h) << c;
            EXPECT_EQ(w.castle(c).ownerGroup, house) << c;
            EXPECT_EQ(w.castle(c).lordClass, k.wantClass) << c;
        }
        EXPECT_EQ(w.general(h).homeCastle, home);
        EXPECT_EQ(w.general(h).post, POST_SHUKUSHOU);
        EXPECT_EQ(w.kuni(3).taishu, -1);
        EXPECT_EQ(World_Findings(), std::vector<std::string>{});
    }
}

// A man of a 譜代 house who governs a province for the clan lives at a castle of it that he lords
// for the clan, where a groupless officer and a religious leader of the clan are stationed. He
// dies in the update and a successor takes over his record: the castle is his again, now held by
// his house, and the two who are not of the house go home to the main castle. Left there, they
// stood in a castle of a house not theirs.
TEST(LordLeaves, ASuccessorsCastleThatPassesToHisHouseSendsTheOthersStationedThereHome)
{
    LeaveWorld x;
    auto& w = x.w;
    TempGameDir dir;
    g_RuleOptions.koukeiBusho = 1;  // drawn values: no scenario file needed
    const int16_t hh = w.AddGeneral(x.clanA, "組", "頭");
    w.general(hh).post = POST_SHUKUSHOU;
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "組", hh, x.clanA);
    const int16_t seat = w.AddCastle(3, "家城");
    x.Lord(seat, hh, house, LORDCLASS_SHUKUSHOU);
    w.group(house).homeCastle = seat;
    const int16_t karou = w.AddGeneral(x.clanA, "組", "臣");
    w.general(karou).group = house;
    w.general(karou).post = POST_KAROU;
    const int16_t governed = w.AddCastle(4, "国城");
    x.Lord(governed, karou, -1, LORDCLASS_KAROU);
    w.kuni(4).shihai = int8_t(x.clanA);
    w.kuni(4).taishu = karou;
    const int16_t officer = x.Officer("前", "田");
    const int16_t leader = x.Officer("下間", "頼廉");
    w.general(leader).special = 4;
    for (int16_t m : {officer, leader}) w.general(m).stationCastle = governed;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});

    ASSERT_EQ(Busho_Death_Apply(karou), 1);
    ASSERT_EQ(w.castle(governed).lord, karou);
    ASSERT_EQ(w.castle(governed).ownerGroup, house);
    EXPECT_EQ(w.general(karou).homeCastle, governed);
    for (int16_t m : {officer, leader}) EXPECT_EQ(w.general(m).stationCastle, x.castleA) << m;
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// A 譜代 house seizes its clan in the update phase after the clan's head has died there and before
// the clan's succession: the new clan's castles are lorded by its men in play, the dead head's
// castles that passed to it by its head. They kept the dead man as their lord.
TEST(LordLeaves, AHouseSeizingTheClanOfADeadHeadLeavesNoCastleToHim)
{
    LeaveWorld x;
    auto& w = x.w;
    const int16_t h = x.Officer("組", "頭");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "組", h, x.clanA);
    const int16_t seat = w.AddCastle(3, "家城");
    const int16_t held = w.AddCastle(4, "支城");
    x.Lord(seat, h, house, LORDCLASS_SHUKUSHOU);
    x.Lord(held, x.headA, -1, LORDCLASS_TOUSHU);
    w.general(x.headA).homeCastle = x.castleA;
    w.group(house).homeCastle = seat;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});
    w.general(x.headA).dead = 1;
    uint8_t fresh = CLAN_NONE;
    for (int c = 0; c < 99 && fresh == CLAN_NONE; ++c)
        if (w.clan(c).gone == 1) fresh = uint8_t(c);
    ASSERT_NE(fresh, CLAN_NONE);

    Daimyouke_Nottori_Apply(x.clanA, fresh, house);
    Roster_DeadPasses_Run();
    ASSERT_EQ(w.clan(fresh).toushu, h);
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = w.castle(c);
        if (Clan_Index(s.ownerClan) != fresh || s.lord == -1) continue;
        EXPECT_TRUE(Busho_InPlay(w.general(s.lord))) << c;
        EXPECT_EQ(Clan_Index(w.general(s.lord).clan), fresh) << c;
    }
    EXPECT_EQ(w.castle(held).lord, h);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}

// The head of a house of one man, who lords its seat, retires (隠居) with no successor by the
// rule: nobody is left of the house, which is dissolved, and its seat goes back to the clan's
// head. It kept the dead man as its lord, the house standing with no man in it.
TEST(LordLeaves, TheRetiredHeadOfAHouseOfOneManLeavesNoCastleToADeadLord)
{
    LeaveWorld x;
    auto& w = x.w;
    g_RuleOptions.koukeiBusho = 2;
    const int16_t h = x.Officer("組", "頭");
    const int16_t house = w.AddGroup(GROUPKIND_FUDAI, "組", h, x.clanA);
    const int16_t seat = w.AddCastle(3, "家城");
    x.Lord(seat, h, house, LORDCLASS_SHUKUSHOU);
    w.group(house).homeCastle = seat;
    ASSERT_EQ(World_Findings(), std::vector<std::string>{});
    g_CommandWork.bushoListA[0] = h;
    g_CommandWork.bushoRow = 0;

    ASSERT_EQ(Jinji_Inkyo_Apply(x.clanA), 1);
    Roster_DeadPasses_Run();
    g_CommandWork.bushoListA[0] = -1;
    ASSERT_EQ(w.general(h).dead, 1);
    EXPECT_EQ(w.group(house).head, -1);
    EXPECT_EQ(w.group(house).kind, GROUPKIND_RONIN);
    EXPECT_EQ(w.group(house).homeCastle, -1);
    EXPECT_EQ(w.castle(seat).lord, x.headA);
    EXPECT_EQ(w.castle(seat).ownerGroup, -1);
    EXPECT_EQ(World_Findings(), std::vector<std::string>{});
}
