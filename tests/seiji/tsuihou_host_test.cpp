// The host of an expelled 譜代 house is chosen by how near the candidate clans lie to the
// house's castles: a road neighbour first, then a castle in one of the house's provinces, then
// one in a neighbouring province; castles the house holds itself never count.
//
//   province 10: F (蘆名, large yield)     province 11: H (the house), J (北条)
#include <gtest/gtest.h>

#include <cstring>

#include "events/events_tsuihou.h"
#include "kassen/kassen.h"
#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "tables/random.h"

namespace {

struct HostCase {
    const char* what;
    bool roadHF;        // road between the house's castle and F
    bool jOwnedByHojo;  // J belongs to 北条 (otherwise to nobody)
    bool jHeldByHouse;  // J is held by the house itself
    bool kuni11Next10;  // province 11 lists province 10 as neighbour
    uint8_t classAshina, classHojo;
    int host;  // 0 蘆名, 1 北条, -1 no host, 2 not carried out
};

class TsuihouHost : public NaiseiFixture, public ::testing::WithParamInterface<HostCase> {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        for (Kuni& k : g_Kuni) k.shihai = -1;
        std::memset(&g_KassenState.msgLines, 0, sizeof g_KassenState.msgLines);
        H = w.AddCastle(11, "館城");
        J = w.AddCastle(11, "隣城");
        for (uint8_t& n : g_Kuni[11].rinkoku) n = 255;
        for (uint8_t& n : g_Kuni[10].rinkoku) n = 255;
        house = w.AddGroup(GROUPKIND_FUDAI, "伊達", gen, clan);
        w.general(gen).post = POST_SHUKUSHOU;
        w.Own(H, clan, gen, house);
        w.castle(H).kokudaka = 100;
        w.castle(F).kokudaka = 60000;  // the far clan is the richer one
        hojo = w.AddClan("北条", J);
        w.castle(J).kokudaka = 5000;
        w.Relation(clan, other, KANKEI_KOUSEN);
        w.Relation(clan, hojo, KANKEI_KOUSEN);
    }
    void TearDown() override { Random_Script(nullptr, 0); }

    int16_t H = -1, J = -1, house = -1;
    uint8_t hojo = 255;
};

TEST_P(TsuihouHost, NearnessDecidesTheClassAndTheHost)
{
    const HostCase& c = GetParam();
    if (c.roadHF) w.Road(H, F, 10);
    if (!c.jOwnedByHojo) w.castle(J).ownerClan = -1;
    if (c.jHeldByHouse) w.castle(J).ownerGroup = house;
    if (c.kuni11Next10) g_Kuni[11].rinkoku[0] = 10;
    EXPECT_EQ(c.classAshina, BushoGroup_HostClass_Get(house, other)) << c.what;
    EXPECT_EQ(c.classHojo, BushoGroup_HostClass_Get(house, hojo)) << c.what;
    if (c.host == 2) return;
    Work(SEIJI_TSUIHOU, gen, {});
    ASSERT_EQ(1, Jinji_Command_ExecFor(clan)) << c.what;
    if (c.host < 0) {
        EXPECT_NE(GROUPKIND_TOZAMA, w.group(house).kind) << c.what;
        return;
    }
    const uint8_t want = c.host == 0 ? other : hojo;
    EXPECT_EQ(GROUPKIND_TOZAMA, w.group(house).kind) << c.what;
    EXPECT_EQ(static_cast<int8_t>(want), w.group(house).masterClan) << c.what;
    EXPECT_EQ(static_cast<int8_t>(want), w.castle(H).ownerClan) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TsuihouHost,
    ::testing::Values(
        HostCase{"road neighbour beats same province", true, true, false, false, 1, 2, 0},
        HostCase{"same province beats next province and a larger yield", false, true, false, true, 3, 2, 1},
        HostCase{"next province alone", false, false, false, true, 3, 255, 0},
        HostCase{"no castle near", false, false, false, false, 255, 255, -1},
        HostCase{"a castle the house holds never counts", false, true, true, false, 255, 255, 2}));

TEST(TsuihouHostBad, NoGroupHasNoClass) { EXPECT_EQ(255, BushoGroup_HostClass_Get(-1, 0)); }

}  // namespace
