// The player's field battle in one run of the game: a march queued by mouse on the strategy
// screen and fought to its end with every gesture of the battle screen in turn (placing, orders
// from the unit's popup, a target picked on the field, the next-unit and end-turn buttons, a
// reserve general brought in, gunfire, the enemy overview, the retreat asked twice, the message
// lines), and afterwards what the battle wrote into the world's tables; then, in a run of its
// own, a computer march on his castle met in the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kassen_run_fixture.h"
#include "tables/busho_status.h"
#include "tables/turn_order.h"

// While set, a computer clan's turn in the command phases gives no command and is over at once
// (its turn in each phase is wrapped at link time): the world then stays as the scenario and the
// update phase leave it.
namespace {
bool g_ComputerClansIdle = false;
}  // namespace

extern "C" void __real__Z12Seiji_Ai_Runh(uint8_t);
extern "C" void __wrap__Z12Seiji_Ai_Runh(uint8_t clan)
{
    if (!g_ComputerClansIdle) __real__Z12Seiji_Ai_Runh(clan);
}
extern "C" int __real__Z13Gaikou_Ai_Runh(uint8_t);
extern "C" int __wrap__Z13Gaikou_Ai_Runh(uint8_t clan)
{
    return g_ComputerClansIdle ? 1 : __real__Z13Gaikou_Ai_Runh(clan);
}
extern "C" int __real__Z12Gunbi_Ai_Runh(uint8_t);
extern "C" int __wrap__Z12Gunbi_Ai_Runh(uint8_t clan)
{
    return g_ComputerClansIdle ? 1 : __real__Z12Gunbi_Ai_Runh(clan);
}
extern "C" int __real__Z15Senryaku_Ai_Runh(uint8_t);
extern "C" int __wrap__Z15Senryaku_Ai_Runh(uint8_t clan)
{
    return g_ComputerClansIdle ? 1 : __real__Z15Senryaku_Ai_Runh(clan);
}

namespace {

// What the battle may change of a general: guns, wear and life.
struct GeneralMark {
    uint16_t guns;
    uint8_t wear;
    uint8_t dead;
};

std::vector<GeneralMark> Generals_Mark()
{
    std::vector<GeneralMark> m(BUSHO_COUNT);
    for (int b = 0; b < BUSHO_COUNT; ++b) m[b] = {g_Busho[b].teppou, g_Busho[b].lifespan, g_Busho[b].dead};
    return m;
}

class KassenWholeRun : public KassenOnScreen {
protected:
    void TearDown() override
    {
        KassenOnScreen::TearDown();
        g_ComputerClansIdle = false;
    }
    // The owner's generals of his other castles (lords too) who are in play, not marching and
    // no one's retainers are called into `castle`: the castle then fields more defenders.
    // Gives how many came.
    static int Garrison_CallIn(int16_t castle)
    {
        int n = 0;
        for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
            Busho& g = g_Busho[b];
            if (g.clan != g_Siro[castle].ownerClan || g.dead || g.appeared != 1 || g.ryouyou || g.unplaced ||
                g.yorioya != -1 || g.marching || g.heishi == 0 || Busho_Castle_Get(b) == castle)
                continue;
            g.stationCastle = castle;
            ++n;
        }
        return n;
    }
    // The world after a battle against the marks taken before it and at its last line (before
    // the aftermath): guns only lost, wear lowered by at most one in the battle and at most one
    // more afterwards, and only for generals with a routed unit (a detached force shares its
    // general); the killed dead; nobody else touched. Gives the number of routed units.
    static int World_Check(const std::vector<GeneralMark>& before, const std::vector<GeneralMark>& atEnd)
    {
        const KassenState& k = g_KassenState;
        int routed = 0;
        std::vector<bool> fought(BUSHO_COUNT, false), beaten(BUSHO_COUNT, false), killed(BUSHO_COUNT, false);
        for (uint8_t side = 0; side < 2; ++side) {
            const KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
            const uint8_t n = side == 0 ? k.countA : k.countB;
            for (uint8_t i = 0; i < n; ++i) {
                const KassenUnit& u = units[i];
                if (!Busho_IsValid(u.busho)) {
                    ADD_FAILURE() << "unit without a general";
                    continue;
                }
                fought[u.busho] = true;
                beaten[u.busho] = beaten[u.busho] || u.routed;
                killed[u.busho] = killed[u.busho] || u.killed;
                routed += u.routed;
            }
        }
        for (int b = 0; b < BUSHO_COUNT; ++b) {
            const Busho& g = g_Busho[b];
            const GeneralMark& m = before[b];
            const GeneralMark& e = atEnd[b];
            SCOPED_TRACE(b);
            if (!fought[b]) {
                EXPECT_EQ(m.guns, g.teppou);
                EXPECT_EQ(m.wear, g.lifespan);
                continue;
            }
            EXPECT_LE(g.teppou, m.guns);
            EXPECT_EQ(e.guns, g.teppou) << "guns are the battle's";
            EXPECT_LE(e.wear, m.wear);
            EXPECT_GE(e.wear + 1, m.wear);
            EXPECT_LE(g.lifespan, e.wear);
            EXPECT_GE(g.lifespan + 1, e.wear);
            if (!beaten[b]) {
                EXPECT_EQ(g.lifespan, m.wear);
            }
            EXPECT_EQ(killed[b] ? 1 : m.dead, e.dead);
            EXPECT_EQ(e.dead, g.dead);
        }
        return routed;
    }
};

}  // namespace

// The world of the battle is the test's own: the road the march takes is level ground (the
// field is then as wide as these armies get), the defenders' staff is as wise as the march's
// (neither side's rumours break its units from the first turn on), every turn after the first
// is dry, and one seed draws the battle. The computer clans give no command in the turn: the
// target and its garrison are the scenario's when the march is queued, and no other march is
// fought before this one.
TEST_F(KassenWholeRun, AMarchQueuedByMouseIsFoughtToTheRetreat)
{
    g_ComputerClansIdle = true;
    StartToStrategy();
    if (HasFatalFailure()) return;
    const uint8_t player = g_AppState.playerClan;
    const int16_t target = March_Queue(8, false);
    ASSERT_GE(target, 0) << "no march queued";
    const Shutsujin& march0 = g_ShutsujinTable[player].slots[0];
    ASSERT_EQ(1, march0.state);
    ASSERT_GE(march0.count, 6);
    EXPECT_EQ(target, march0.targetCastle);
    // The owner's other generals come into the target, so that the defence fields enough units
    // for one of the march to meet two enemies at once.
    RecordProperty("calledIn", Garrison_CallIn(target));
    Garrison_Double(target);
    // The first marcher carries guns (scenario 1 has none yet).
    g_Busho[march0.generals[0]].teppou = 400;
    Road_Level(target, march0.originCastle);
    ASSERT_TRUE(March_ToBattle(14)) << int(g_AppState.phase) << " " << int(g_AppState.step);
    // (The generals are marked as the battle opens: whatever the turn fights before it is not
    // this battle's.)
    std::vector<GeneralMark> before = Generals_Mark();
    KassenState& k = g_KassenState;
    ASSERT_EQ(KASSENKIND_FIELD, k.kassenKind) << "the defenders come out";
    EXPECT_EQ(target, k.castle);
    EXPECT_EQ(player, k.clanAtk);
    ASSERT_EQ(CHIKEI_HEIYA, k.terrain);
    Staffs_Even();
    if (HasFatalFailure()) return;
    Deploy_Through("whole_", true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerTurn, 3000)) << int(g_AppState.step);
    ASSERT_GT(k.countA, k.width + 3) << "generals are left in reserve";
    Shot("whole_first_turn");

    // Turn 1. A unit clicked on its figure: its popup; it advances.
    uint8_t u1 = 255;
    for (uint8_t i = 0; i < k.countA && u1 == 255; ++i) {
        if (Ready(i) && Targets(i) == 0) u1 = i;
    }
    ASSERT_NE(255, u1);
    const int16_t g1 = k.unitsA[u1].busho;
    const uint8_t row1 = k.unitsA[u1].row;
    Unit_Click(u1);
    ASSERT_EQ(u1, k.selectedUnit);
    ASSERT_EQ(1, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    ASSERT_EQ(1, k.buttons[KASSEN_BTN_FIELD_ITEM + 3].state);
    Item_Click(KASSEN_BTN_FIELD_ITEM + 3);
    ASSERT_EQ(KSUB_ACTION, g_AppState.step);
    Order_Finish();
    ASSERT_TRUE(PlayerTurn());
    auto unitOf = [&k](int16_t busho) {
        for (uint8_t i = 0; i < k.countA; ++i) {
            if (k.unitsA[i].busho == busho) return i;
        }
        return uint8_t(255);
    };
    ASSERT_EQ(row1 - 1, k.unitsA[unitOf(g1)].row);

    // NextUnit: the first unit after the selection that is still in and has not acted gets the
    // popup.
    uint8_t expect = 255;
    for (uint8_t j = 0; j < k.countA && expect == 255; ++j) {
        const KassenUnit& u = k.unitsA[j];
        if (int(j) > int(int8_t(k.selectedUnit)) && u.col != 255 && !u.routed && !u.killed && !u.acted) expect = j;
    }
    ASSERT_NE(255, expect);
    Button_Click(0);
    const uint8_t u2 = k.selectedUnit;
    ASSERT_EQ(expect, u2);
    EXPECT_EQ(1, k.buttons[KASSEN_BTN_FIELD_POPUP].pressed);
    Shot("whole_next_unit");
    const int16_t g2 = k.unitsA[u2].busho;
    const uint8_t row2 = k.unitsA[u2].row;
    ASSERT_EQ(1, k.buttons[KASSEN_BTN_FIELD_ITEM + 3].state);
    Item_Click(KASSEN_BTN_FIELD_ITEM + 3);
    Order_Finish();
    ASSERT_TRUE(PlayerTurn());
    ASSERT_EQ(row2 - 1, k.unitsA[unitOf(g2)].row);
    EndTurn(true);
    ASSERT_TRUE(PlayerTurn()) << int(g_AppState.phase) << " " << int(g_AppState.step);

    // Turn 2. The first unit steps back to where it stood.
    {
        const uint8_t i = unitOf(g1);
        ASSERT_NE(255, i);
        Unit_Click(i);
        ASSERT_EQ(i, k.selectedUnit);
        ASSERT_EQ(1, k.buttons[KASSEN_BTN_FIELD_ITEM + 5].state) << "step back offered off the base row";
        Item_Click(KASSEN_BTN_FIELD_ITEM + 5);
        ASSERT_EQ(KSUB_ACTION, g_AppState.step);
        Order_Finish();
        ASSERT_TRUE(PlayerTurn());
        EXPECT_EQ(row1, k.unitsA[unitOf(g1)].row);
        Shot("whole_step_back");
    }

    // A reserve general takes the place of the second unit (off its base row, not yet acted).
    {
        const uint8_t out = unitOf(g2);
        ASSERT_NE(255, out);
        const uint8_t col = k.unitsA[out].col, row = k.unitsA[out].row;
        ASSERT_EQ(1, Kassen_Button_Offered(2));
        Button_Click(2);
        ASSERT_EQ(KSUB_RESERVE, g_AppState.step);
        auto texts = DrawRecord_FrameTexts();
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"予備武将を配置しますか？")) << DrawRecord_Dump(texts);
        Shot("whole_reserve_question");
        Click(340, 165);
        harness::Driver_Frames(1);
        ASSERT_EQ(KSUB_RESERVE, g_AppState.step);
        ASSERT_EQ(KTURN_PLACE, g_AppState.subStep) << "every column is held: a unit is relieved";
        texts = DrawRecord_FrameTexts();
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"帰陣武将を選んで下さい")) << DrawRecord_Dump(texts);
        Unit_Click(out);
        ASSERT_EQ(KTURN_PICK, g_AppState.subStep);
        texts = DrawRecord_FrameTexts();
        EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"予備武将を選んで下さい")) << DrawRecord_Dump(texts);
        Shot("whole_reserve_pick");
        uint8_t in = 255;
        for (uint8_t i = 0; i < k.countA && in == 255; ++i) {
            if (k.unitsA[i].state == KASSENUNIT_OFF && k.unitsA[i].col == 255 && k.unitsA[i].acted == 0) in = i;
        }
        ASSERT_NE(255, in);
        ASSERT_LT(in - k.listTop, 8);
        const int16_t gin = k.unitsA[in].busho;
        Click(100, (int16_t)(384 + 25 * (in - k.listTop)));
        harness::Driver_Frames(1);
        ASSERT_TRUE(PlayerTurn()) << int(g_AppState.step) << "/" << int(g_AppState.subStep);
        const KassenUnit& now = k.unitsA[unitOf(gin)];
        EXPECT_EQ(col, now.col);
        EXPECT_EQ(row + 1, now.row) << "the reserve comes in a row behind";
        EXPECT_EQ(KASSENUNIT_FIELD, now.state);
        EXPECT_EQ(1, now.acted);
        EXPECT_EQ(255, k.unitsA[unitOf(g2)].col);
        Shot("whole_reserve_in");
    }
    EndTurn(true);

    // Forward until the armies meet; the first attack with more than one enemy ahead has its
    // target clicked on the field, and its fight's message lines are dropped one per press.
    bool targetClicked = false;
    int lines = 0;
    for (int turn = 0; turn < 16 && !targetClicked && PlayerTurn(); ++turn) {
        std::vector<bool> skip(k.countA, false);
        for (int order = 0; order < k.countA && PlayerTurn() && !targetClicked; ++order) {
            uint8_t pick = 255, many = 255;
            for (uint8_t i = 0; i < k.countA; ++i) {
                if (!Ready(i) || skip[i]) continue;
                if (Targets(i) >= 2 && many == 255) many = i;
                if (pick == 255) pick = i;
            }
            if (many != 255) {
                Unit_Click(many);
                ASSERT_EQ(1, k.buttons[KASSEN_BTN_FIELD_ITEM].state);
                Item_Click(KASSEN_BTN_FIELD_ITEM);
                ASSERT_EQ(35, g_AppState.step);
                harness::Driver_Frames(2);
                ASSERT_EQ(KTURN_TARGET_PICK, g_AppState.subStep);
                Shot("whole_target_pick");
                uint8_t t = 255;
                for (uint8_t j = 0; j < k.countB && t == 255; ++j) {
                    if (g_CommandWork.bushoListA[j] == 1) t = j;
                }
                ASSERT_NE(255, t);
                int16_t x = 0, y = 0;
                Figure_Point(k.unitsB[t], &x, &y);
                Click(x, y);
                ASSERT_EQ(KSUB_ACTION, g_AppState.step);
                EXPECT_EQ(t, k.target);
                targetClicked = true;
                harness::Driver_Frames(20);
                Shot("whole_attack");
                lines = Order_Finish();
                break;
            }
            if (pick == 255) break;
            // Others advance, or strike the one enemy ahead.
            skip[pick] = true;
            Unit_Click(pick);
            ASSERT_EQ(pick, k.selectedUnit);
            uint8_t item = 255;
            if (k.buttons[KASSEN_BTN_FIELD_ITEM].state == 1) item = KASSEN_BTN_FIELD_ITEM;
            else if (k.buttons[KASSEN_BTN_FIELD_ITEM + 3].state == 1) item = KASSEN_BTN_FIELD_ITEM + 3;
            if (item == 255) {
                RightClick(400, 300);
                continue;
            }
            Item_Click(item);
            if (g_AppState.step == 35) harness::Driver_Frames(2);
            Order_Finish();
        }
        if (PlayerTurn() && !targetClicked) EndTurn(true);
    }
    ASSERT_TRUE(targetClicked);
    ASSERT_TRUE(PlayerTurn()) << int(g_AppState.phase) << " " << int(g_AppState.step);
    EXPECT_GE(lines, 1) << "the fight was told";

    // Guns (scenario 1 has none yet): every general of both sides is given some; the first of
    // the march offered 鉄砲 fires (a target clicked when there are several), the others
    // advance or hold, until one has fired. Gunfire between two gun units costs the target guns.
    for (uint8_t side = 0; side < 2; ++side) {
        const KassenUnit* units = side == 0 ? k.unitsA : k.unitsB;
        for (uint8_t i = 0; i < (side == 0 ? k.countA : k.countB); ++i) {
            if (units[i].routed || units[i].killed || !Busho_IsValid(units[i].busho)) continue;
            g_Busho[units[i].busho].teppou = side == 0 ? 400 : 200;
            before[units[i].busho].guns = g_Busho[units[i].busho].teppou;
        }
    }
    int16_t shooter = -1, shot = -1;
    for (int turn = 0; turn < 8 && shooter < 0 && PlayerTurn(); ++turn) {
        std::vector<bool> skip(k.countA, false);
        for (int order = 0; order < k.countA && PlayerTurn() && shooter < 0; ++order) {
            uint8_t pick = 255;
            for (uint8_t i = 0; i < k.countA && pick == 255; ++i)
                if (Ready(i) && !skip[i]) pick = i;
            if (pick == 255) break;
            skip[pick] = true;
            Unit_Click(pick);
            ASSERT_EQ(pick, k.selectedUnit);
            // (A routed commander loses the battle: he is not shot at.)
            uint8_t t = 255;
            for (uint8_t j = 0; j < k.countB && t == 255; ++j)
                if (g_CommandWork.bushoListA[j] == 1 && j != k.commanderB) t = j;
            if (k.buttons[KASSEN_BTN_FIELD_ITEM + 2].state != 1 || t == 255) {
                if (k.buttons[KASSEN_BTN_FIELD_ITEM + 3].state == 1) {
                    Item_Click(KASSEN_BTN_FIELD_ITEM + 3);
                    Order_Finish();
                } else {
                    RightClick(400, 300);
                }
                continue;
            }
            Item_Click(KASSEN_BTN_FIELD_ITEM + 2);
            if (g_AppState.step == 35) harness::Driver_Frames(2);
            if (g_AppState.step == 35 && g_AppState.subStep == KTURN_TARGET_PICK) {
                int16_t x = 0, y = 0;
                Figure_Point(k.unitsB[t], &x, &y);
                Click(x, y);
            }
            ASSERT_EQ(KSUB_ACTION, g_AppState.step);
            EXPECT_EQ(KASSENCMD_GUNFIRE, k.unitsA[pick].command);
            ASSERT_EQ(t, k.target);
            shooter = k.unitsA[pick].busho;
            shot = k.unitsB[k.target].busho;
            harness::Driver_Frames(20);
            Shot("whole_gunfire");
            Order_Finish();
            // After the gunfire the list tells the shooter's soldiers and strength as they now
            // stand, read from what the screen drew.
            if (PlayerTurn()) {
                const auto after = DrawRecord_FrameTexts();
                Shot("whole_after_gunfire");
                for (uint8_t i = 0; i < k.countA; ++i) {
                    const KassenUnit& u = k.unitsA[i];
                    if (u.busho != shooter || i < k.listTop || i >= k.listTop + 8) continue;
                    char figures[64];
                    std::snprintf(figures, sizeof figures, "%6d%s%6d", u.soldiers, U8Text(u8"／").c_str(), u.strength);
                    const DrawnText* t = DrawRecord_Find(after, std::string(figures));
                    ASSERT_NE(nullptr, t) << figures << "\n" << DrawRecord_Dump(after);
                    EXPECT_EQ(394 + 25 * (i - k.listTop), t->y);
                }
            }
        }
        if (PlayerTurn() && shooter < 0) EndTurn(true);
    }
    ASSERT_TRUE(Busho_IsValid(shooter)) << "a unit of the march fired";
    EXPECT_LT(g_Busho[shot].teppou, before[shot].guns) << "the target lost guns";
    ASSERT_TRUE(PlayerTurn()) << int(g_AppState.phase) << " " << int(g_AppState.step);

    // The enemy overview.
    Button_Click(4);
    harness::Driver_Frames(2);
    EXPECT_EQ(2, k.enemyOverview);
    Shot("whole_overview");
    Button_Click(4);
    EXPECT_EQ(0, k.enemyOverview);

    // The retreat: No keeps the battle, Yes ends it with side B's win.
    Button_Click(5);
    ASSERT_EQ(KSUB_RETREAT, g_AppState.step);
    auto texts = DrawRecord_FrameTexts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"全軍に退却の合図を出します")) << DrawRecord_Dump(texts);
    Click(450, 165);
    EXPECT_EQ(KSUB_SIDE_A, g_AppState.step);
    Button_Click(5);
    Click(340, 165);
    EXPECT_EQ(KASSENRESULT_B_WON, k.result);
    ASSERT_EQ(KSUB_MESSAGE, g_AppState.step);
    texts = DrawRecord_FrameTexts();
    EXPECT_NE(nullptr, DrawRecord_Find(texts, u8"御味方、退却いたします")) << DrawRecord_Dump(texts);
    Shot("whole_retreat_line");
    const std::vector<GeneralMark> atEnd = Generals_Mark();
    Press(400, 300);
    Release(400, 300);
    EXPECT_TRUE(RunUntil([] { return g_AppState.phase != PHASE_BATTLE; }, 400)) << int(g_AppState.step);
    EXPECT_EQ(255, g_ShutsujinTable[player].slots[0].state) << "the lost march's record is closed";

    const int routed = World_Check(before, atEnd);
    RecordProperty("routed", routed);
    EXPECT_GE(routed, 1) << "the fights of this run rout units (the wear rule is met)";
    int killed = 0;
    for (uint8_t i = 0; i < k.countB; ++i) killed += k.unitsB[i].killed;
    for (uint8_t i = 0; i < k.countA; ++i) killed += k.unitsA[i].killed;
    EXPECT_GE(killed, 1) << "a general of this run falls (the death rule is met)";
}

TEST_F(KassenWholeRun, AComputerMarchOnTheHeadsCastleIsMetInTheField)
{
    // The player queues nothing; a computer clan marches on the castle of his head and is the
    // only march of the turn (the computer clans do not plan their own turns yet).
    StartToStrategy();
    if (HasFatalFailure()) return;
    KassenState& k = g_KassenState;
    const uint8_t player = g_AppState.playerClan;
    const int16_t head = g_Daimyouke[player].toushu;
    const int16_t castle = Busho_Castle_Get(head);
    ASSERT_TRUE(Siro_IsValid(castle));
    for (ShutsujinRecord& r : g_ShutsujinTable)
        for (int slot = 0; slot < SHUTSUJIN_ROSTER_SLOT; ++slot) r.slots[slot].state = 255;
    // The first clan of the order with a castle that is not besieged.
    uint8_t enemy = 255;
    int16_t from = -1;
    for (const TurnOrderEntry& e : g_TurnOrder.entries) {
        if (e.clan >= CLAN_COUNT || e.clan == player || enemy != 255) continue;
        from = -1;
        for (int16_t c = 0; c < SIRO_COUNT && from < 0; ++c) {
            if (Clan_Index(g_Siro[c].ownerClan) == e.clan && g_Siro[c].kakomi == 0) from = c;
        }
        if (from >= 0) enemy = e.clan;
    }
    ASSERT_NE(255, enemy);
    Shutsujin& march = g_ShutsujinTable[enemy].slots[0];
    march = Shutsujin{};
    march.state = 1;
    march.playerDefends = 1;
    march.targetCastle = castle;
    march.originCastle = from;
    for (int16_t b = 0; b < BUSHO_COUNT && march.count < 3; ++b) {
        if (g_Busho[b].clan == static_cast<int8_t>(enemy) && !g_Busho[b].dead && g_Busho[b].heishi > 0)
            march.generals[march.count++] = b;
    }
    ASSERT_GE(march.count, 1);
    const std::vector<GeneralMark> beforeDefence = Generals_Mark();
    Item(Menu_EndItem_Get(PHASE_SENRYAKU));
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_KASSEN_MARCHES; }, 6000)) << int(g_AppState.phase);
    Random_Seed(23);
    ASSERT_TRUE(RunUntil([] { return g_AppState.step == 104 && g_AppState.subStep == 1; }, 600))
        << int(g_AppState.phase) << " " << int(g_AppState.step) << " " << int(g_AppState.subStep);
    EXPECT_EQ(1, g_KassenState.playerDefends);
    Shot("whole_defence_dialog");
    Click(360, 320);  // 迎撃
    harness::Driver_Frames(2);
    ASSERT_EQ(3, g_CommandWork.step);
    // The castle's generals are marked from the top of the list until one of them can command.
    for (int i = 0; i < g_CommandWork.bushoCountA && i < 8 && g_CommandWork.execReady != 1; ++i) {
        Click(600, 310 + 19 * i);
        harness::Driver_Frames(2);
    }
    ASSERT_EQ(1, g_CommandWork.execReady);
    Click(730, 494);
    harness::Driver_Frames(2);
    Click(730, 494);
    ASSERT_TRUE(RunUntil([] { return g_AppState.phase == PHASE_BATTLE && g_AppState.step == 22; }, 600))
        << int(g_AppState.phase) << " " << int(g_AppState.step);
    EXPECT_EQ(1, k.playerDefends);
    EXPECT_EQ(KASSENKIND_FIELD, k.kassenKind);
    EXPECT_EQ(enemy, k.clanAtk);
    Deploy_Through("defence_", false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayerTurn, 3000)) << int(g_AppState.step);
    Shot("whole_defence_turn");
    // The defender gives the field: the attacker has won it and goes on to the siege.
    Button_Click(5);
    ASSERT_EQ(KSUB_RETREAT, g_AppState.step);
    Click(340, 165);
    ASSERT_EQ(KSUB_MESSAGE, g_AppState.step);
    const std::vector<GeneralMark> atEnd = Generals_Mark();
    Press(400, 300);
    Release(400, 300);
    ASSERT_TRUE(RunUntil([] { return g_SceneRequest.pending == 1 || g_AppState.phase != PHASE_BATTLE; }, 400));
    // (The siege itself is the siege screen's.)
    Shot("whole_defence_end");
    EXPECT_EQ(KASSENRESULT_B_WON, k.result);
    EXPECT_EQ(1, g_SceneRequest.pending);
    EXPECT_EQ(SCENE_SIEGE, g_SceneRequest.code);
    EXPECT_EQ(1, g_ShutsujinTable[enemy].slots[0].state) << "the attack goes on as a siege";
    RecordProperty("routedInDefence", World_Check(beforeDefence, atEnd));
}
