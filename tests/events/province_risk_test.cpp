// The uprising and religious-uprising risks of a province, as the update-phase events judge
// them, without changing any table.
#include <gtest/gtest.h>

#include <cstring>

#include "gunbi/gunbi.h"
#include "harness/fixture_world.h"

namespace {

// A province (13, a core province of the religious uprisings, unless given) with two castles
// held by a clan whose main castle lies elsewhere; the Honganji exists.
struct RiskWorld {
    FixtureWorld w;
    int16_t seat, a, b, ishiyama;
    uint8_t clan;
    explicit RiskWorld(uint8_t kuni = 13)
    {
        seat = w.AddCastle(12, "岐阜");
        a = w.AddCastle(kuni, "尾山");
        b = w.AddCastle(kuni, "松任");
        ishiyama = w.AddCastle(20, "石山");
        clan = w.AddClan("織田", seat);
        w.AddClan("本願寺", ishiyama, CLAN_HONGANJI);
        w.Own(a, clan);
        w.Own(b, clan);
        for (int16_t c : {a, b}) w.castle(c).support = 100;
    }
};

}  // namespace

TEST(ProvinceRisk, UprisingFirstCountingCastleBelow80Decides)
{
    RiskWorld rw;
    rw.w.castle(rw.a).support = 70;
    rw.w.castle(rw.b).support = 40;
    EXPECT_EQ(Kuni_IkkiRisk_Get(13), 1);
    // A castle whose uprising wait still runs is passed over.
    rw.w.castle(rw.a).ikkiRisk = 3;
    EXPECT_EQ(Kuni_IkkiRisk_Get(13), 2);
    rw.w.castle(rw.b).support = 90;
    EXPECT_EQ(Kuni_IkkiRisk_Get(13), 0);
}

TEST(ProvinceRisk, ReligiousUprisingByYear)
{
    struct Row { uint16_t year; uint8_t kuni; uint8_t want; };
    // Province 13 core, 16 listed but not core.
    const Row rows[] = {{1549, 13, 0}, {1550, 13, 2}, {1584, 13, 2}, {1585, 13, 0}, {1586, 13, 0},
                        {1550, 16, 0}, {1555, 16, 2}, {1580, 16, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        RiskWorld rw(r.kuni);
        rw.w.castle(rw.a).support = 50;
        rw.w.sys().year = r.year;
        Siro before = rw.w.castle(rw.a);
        EXPECT_EQ(Kuni_IkkouIkkiRisk_Get(r.kuni), r.want);
        EXPECT_EQ(0, std::memcmp(&before, &rw.w.castle(rw.a), sizeof before));
    }
}
