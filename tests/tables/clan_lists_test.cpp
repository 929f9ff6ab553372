// The clan candidate lists and the scroll-bar thumb of the command lists.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "harness/fixture_world.h"
#include "map/route_search.h"
#include "shell/app_state.h"
#include "tables/clan_lists.h"
#include "tables/list_thumb.h"

namespace {

std::vector<int16_t> Items(const int16_t* list, int16_t count)
{
    return std::vector<int16_t>(list, list + count);
}

// Oda holds A (main, port) and B; C and D are Takeda's; E is reached only by sea from A.
struct Lists {
    FixtureWorld w;
    int16_t A, B, C, D, E;
    uint8_t oda, takeda;
    int16_t lanes[SEALANE_ROWS][SEALANE_COLUMNS];
    Lists()
    {
        A = w.AddCastle(2, "甲");
        B = w.AddCastle(3, "乙");
        C = w.AddCastle(4, "丙");
        D = w.AddCastle(4, "丁");
        E = w.AddCastle(9, "戊");
        w.Road(A, B);
        w.Road(B, C);
        w.Road(B, D);
        oda = w.AddClan("織田", A);
        takeda = w.AddClan("武田", C);
        w.Own(B, oda);
        w.Own(D, takeda);
        w.kuni(2).shihai = static_cast<int8_t>(oda);
        w.castle(A).minato = 0;
        w.castle(A).suiiki = 3;
        w.castle(E).minato = 1;
        for (auto& row : lanes) for (int16_t& x : row) x = -1;
        lanes[0][0] = A;
        lanes[0][1] = E;
        lanes[0][2] = C;  // already a road neighbour
        lanes[1][0] = E;
        lanes[1][1] = A;
        Route_Tables_Use(nullptr, lanes);
        g_AppState.playerClan = oda;
        g_AppState.actingClan = oda;
        g_Suiiki[3].seiken[oda] = 1;
    }
    ~Lists()
    {
        Route_Tables_Use(nullptr, nullptr);
        g_AppState.playerClan = CLAN_NONE;
        g_AppState.actingClan = CLAN_NONE;
        g_AppState.phase = 0;
        g_Suiiki[3].seiken[oda] = 0;
    }
};

}  // namespace

TEST(ClanLists, ProvincesCastlesNeighboursAndSeaReach)
{
    Lists l;
    g_AppState.phase = PHASE_SEIJI;
    ClanLists_Build(l.oda);
    const ClanLists& c = g_ClanLists;
    EXPECT_EQ(c.kuniRuledCount, 1);
    EXPECT_EQ(c.kuniRuled[0], 2);
    EXPECT_EQ(c.kuniRuled[1], 255);
    EXPECT_EQ(c.kuniHeldCount, 2);
    EXPECT_EQ(Items(c.siroHeld, c.siroHeldCount), (std::vector<int16_t>{l.A, l.B}));
    EXPECT_EQ(Items(c.siroNeighbour, c.siroNeighbourCount), (std::vector<int16_t>{l.C, l.D}));
    EXPECT_EQ(Items(c.siroBySea, c.siroBySeaCount), (std::vector<int16_t>{l.E}));
    EXPECT_EQ(c.siroBySea[1], -1);
    EXPECT_EQ(c.siroPastHaijouCount, 0);
    // The head and nobody else serves Oda; the list is the acting clan's only.
    EXPECT_EQ(Items(c.bushoUsable, c.bushoUsableCount), (std::vector<int16_t>{l.w.clan(l.oda).toushu}));
    ClanLists_Build(l.takeda);
    EXPECT_EQ(g_ClanLists.bushoUsableCount, 0);
    EXPECT_EQ(g_ClanLists.bushoUsable[0], -1);
    // Sea access is the player's, whichever clan the lists are for.
    g_Suiiki[3].seiken[l.oda] = 0;
    ClanLists_Build(l.oda);
    EXPECT_EQ(g_ClanLists.siroBySeaCount, 0);
}

TEST(ClanLists, CutOffNeighboursOfAbandonedCastlesInTheStrategyPhase)
{
    Lists l;
    g_AppState.phase = PHASE_SENRYAKU;
    l.w.castle(l.B).haijou = 1;
    l.w.kuni(4).disrupted = 1;  // C and D lie in a province cut off by a typhoon
    ClanLists_Build(l.oda);
    const ClanLists& c = g_ClanLists;
    EXPECT_EQ(c.siroNeighbourCount, 0);
    // C, no longer a road neighbour, is reached by the sea lane now; D only lies past B.
    EXPECT_EQ(Items(c.siroBySea, c.siroBySeaCount), (std::vector<int16_t>{l.E, l.C}));
    EXPECT_EQ(Items(c.siroPastHaijou, c.siroPastHaijouCount), (std::vector<int16_t>{l.D}));
    // Outside the strategy phase the list is empty.
    g_AppState.phase = PHASE_GUNBI;
    ClanLists_Build(l.oda);
    EXPECT_EQ(g_ClanLists.siroPastHaijouCount, 0);
}

TEST(ClanLists, UsableGeneralsSortiesPortsAndMarks)
{
    Lists l;
    const int16_t head = l.w.clan(l.oda).toushu;
    l.w.general(head).stationCastle = l.A;
    const int16_t second = l.w.AddGeneral(l.oda, "二", "番");
    l.w.general(second).stationCastle = l.A;
    l.w.general(second).married = 1;  // may command an army
    const int16_t atB = l.w.AddGeneral(l.oda, "乙", "将");
    l.w.general(atB).homeCastle = l.B;
    const int16_t r = l.w.AddGeneral(l.oda, "寄", "騎");
    l.w.general(r).yorioya = head;
    l.w.general(head).yoriki[0] = r;
    const int16_t sick = l.w.AddGeneral(l.oda, "病", "人");
    l.w.general(sick).ryouyou = 2;
    // A general without clan in a group without master clan is never usable.
    const int16_t loose = l.w.AddGeneral(CLAN_NONE, "浪", "人");
    l.w.AddGroup(GROUPKIND_SAMURAI, "浪人衆", loose, CLAN_NONE);
    g_AppState.phase = PHASE_SENRYAKU;
    l.w.castle(l.B).kakomi = 1;
    ClanLists_Build(l.oda);
    const ClanLists& c = g_ClanLists;
    // r has a patron, sick is out of action, atB sits in a besieged castle.
    EXPECT_EQ(Items(c.bushoUsable, c.bushoUsableCount), (std::vector<int16_t>{head, second}));
    const SortieLists& s = g_SortieLists;
    EXPECT_EQ(s.built, 1);
    EXPECT_EQ(Items(s.bushoSortie, s.bushoSortieCount), (std::vector<int16_t>{head}));
    EXPECT_EQ(Items(s.siroSortie, s.siroSortieCount), (std::vector<int16_t>{l.A}));
    EXPECT_EQ(Items(s.siroPort, s.siroPortCount), (std::vector<int16_t>{l.A}));
    EXPECT_EQ(Items(s.siroBesieged, s.siroBesiegedCount), (std::vector<int16_t>{l.B}));
    // Once the head has marched, the next general of the castle stands for it.
    l.w.general(head).acted = 1;
    ClanLists_Sortie_Build();
    EXPECT_EQ(Items(s.bushoSortie, s.bushoSortieCount), (std::vector<int16_t>{second}));
    // Armament phase: the stratagem marks.
    g_AppState.phase = PHASE_GUNBI;
    l.w.general(l.w.clan(l.takeda).toushu).plotted = 1;
    ClanLists_Build(l.oda);
    EXPECT_EQ(c.bushoMark[loose], 1);
    EXPECT_EQ(c.bushoMark[head], 0);
    EXPECT_EQ(c.bushoMark[l.w.clan(l.takeda).toushu], 0);
    EXPECT_EQ(Items(c.bushoUsable, c.bushoUsableCount), (std::vector<int16_t>{head, second, atB}));
    // The command fields are not the builder's.
    g_ClanLists.gunbiMoney = 1234;
    ClanLists_Build(l.oda);
    EXPECT_EQ(g_ClanLists.gunbiMoney, 1234);
    const BlockEntry* e = BlockTable_Get(BLOCK_CLANLISTS);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->block, &g_ClanLists);
    EXPECT_EQ(e->savedBytes, 13020u);
}

TEST(ListThumb, MovesTheThumbAndKeepsItsLength)
{
    std::vector<uint8_t> widget(LISTWIDGET_BYTES, 0);
    std::vector<uint8_t> work(COMMANDWORK_CPCOST + 2, 0);
    const BlockEntry saveW = *BlockTable_Get(BLOCK_LISTWIDGET);
    const BlockEntry saveC = *BlockTable_Get(BLOCK_COMMANDWORK);
    BlockTable_Register(BLOCK_LISTWIDGET, widget.data(), LISTWIDGET_BYTES, LISTWIDGET_BYTES);
    BlockTable_Register(BLOCK_COMMANDWORK, work.data(), static_cast<uint32_t>(work.size()), 0);
    auto setF = [&](uint32_t at, double v) { std::memcpy(widget.data() + at, &v, 8); };
    auto getF = [&](uint32_t at) { double v; std::memcpy(&v, widget.data() + at, 8); return v; };
    setF(LISTWIDGET_PERENTRY_A + 8, 2.5);   // bar B
    setF(LISTWIDGET_THUMBTOP_A + 8, 100.0);
    setF(LISTWIDGET_THUMBBOTTOM_A + 8, 140.0);
    const int16_t row = 12;
    std::memcpy(work.data() + COMMANDWORK_SIROTOP, &row, 2);
    ListThumb_Place(8, 320);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBTOP_A + 8), 350.0);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBBOTTOM_A + 8), 390.0);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBTOP_A), 0.0) << "bar A untouched";
    work[COMMANDWORK_KUNITOP] = 4;
    setF(LISTWIDGET_PERENTRY_A, 10.0);
    setF(LISTWIDGET_THUMBBOTTOM_A, 30.0);
    ListThumb_Place(1, 160);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBTOP_A), 200.0);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBBOTTOM_A), 230.0);
    ListThumb_Place(13, 0);
    EXPECT_DOUBLE_EQ(getF(LISTWIDGET_THUMBTOP_A), 200.0);
    BlockTable_Register(BLOCK_LISTWIDGET, saveW.block, saveW.size, saveW.savedBytes);
    BlockTable_Register(BLOCK_COMMANDWORK, saveC.block, saveC.size, saveC.savedBytes);
}
