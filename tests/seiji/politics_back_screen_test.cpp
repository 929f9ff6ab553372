// The right button on the politics command screens, played on the running game of scenario 1
// as 伊達: each command is walked forward by mouse to its deepest list, then taken back one right
// click at a time to the closed command, each click landing on the step the command's rule gives
// it, and nothing carried out or charged on the way. (世継昇格 has no menu item and is not here.)
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "frontend/rule_options.h"
#include "harness/driver.h"
#include "naisei_screen_fixture.h"
#include "seiji/naisei.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"

namespace {

class PoliticsBack : public NaiseiScreen {
protected:
    void SetUp() override { Open("politics_back", "politics_back"); }
};

// Where a step stands: the step, the list side, and the screen's own flag (the 道普請 partner
// list); closed is the command left.
struct Spot {
    uint8_t step, side, flag;
    bool closed;
};
constexpr Spot At(uint8_t step, uint8_t side = 0, uint8_t flag = 0) { return {step, side, flag, false}; }
constexpr Spot kClosed{0, 0, 0, true};

// A forward click: at (x, y), or with x 0 the row a walk picks (the main castle's province and
// castle on the first lists, else the first row).
struct Move {
    int16_t x, y;
    Spot to;
};
constexpr int16_t kPick = 0;
constexpr Move Pick(Spot to) { return {kPick, 0, to}; }

struct Walk {
    uint8_t id;
    std::vector<Move> forward;
    std::vector<Spot> back;  // after each right click, the last one closed
    bool officer = false;    // the first lists pick the officer's castle, not the main castle
    uint8_t question = 0;    // a question on the way back (it ignores the right button): はい
};

constexpr int16_t kYesX = 362, kYesY = 324;

constexpr uint8_t KS = SEIJISTEP_KUNI, SS = SEIJISTEP_SIRO, BS = SEIJISTEP_BUSHO, QS = SEIJISTEP_CONFIRM;

std::vector<Walk> Walks()
{
    std::vector<Walk> v;
    // The castle way of the one-castle 内政 commands: province, castle, general, the way, then
    // the target province and castle.
    for (uint8_t id : {SEIJI_KAIKON, SEIJI_RAKUICHI, SEIJI_HEINOU, SEIJI_YASEN, SEIJI_MUNEBETSU}) {
        v.push_back({id,
                     {Pick(At(SS)), Pick(At(BS)), Pick(At(SEIJISTEP_WAY, 1)), {442, 324, At(KS, 1)}, Pick(At(SS, 1))},
                     {At(KS, 1), At(SEIJISTEP_WAY, 1), At(BS), At(SS), At(KS), kClosed}});
    }
    // The province way of the same: the way's Yes opens the province batch list.
    v.push_back({SEIJI_KAIKON,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(SEIJISTEP_WAY, 1)), {362, 324, At(SEIJISTEP_KUNI_BATCH, 1)}},
                 {At(SEIJISTEP_WAY, 1), At(BS), At(SS), At(KS), kClosed}});
    for (uint8_t id : {SEIJI_HONJOU_IDOU, SEIJI_KOUZAN, SEIJI_CHIKKOU}) {
        v.push_back({id,
                     {Pick(At(SS)), Pick(At(BS)), Pick(At(KS, 1)), Pick(At(SS, 1))},
                     {At(KS, 1), At(BS), At(SS), At(KS), kClosed}});
    }
    // 道普請 on to the road partners, whose back is the first castle again.
    v.push_back({SEIJI_MICHIBUSHIN,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(KS, 1)), Pick(At(SS, 1)), Pick(At(SS, 1)), {700, 496, At(SS, 1, 1)}},
                 {At(SS, 1), At(KS, 1), At(BS), At(SS), At(KS), kClosed}});
    for (uint8_t id : {SEIJI_KONIN, SEIJI_TSUIHOU, SEIJI_INKYO}) {
        v.push_back({id, {Pick(At(SS)), Pick(At(BS)), Pick(At(QS))}, {At(BS), At(SS), At(KS), kClosed}});
    }
    v.push_back({SEIJI_KAZOU,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(SEIJISTEP_KAZOU))},
                 {At(BS), At(SS), At(KS), kClosed}});
    v.push_back({SEIJI_KANSHOKU,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(SEIJISTEP_KANSHOKU)), Pick(At(QS))},
                 {At(SEIJISTEP_KANSHOKU), At(BS), At(SS), At(KS), kClosed}});
    v.push_back({SEIJI_JOUSHU_NINMEI,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(KS, 1)), Pick(At(SS, 1)), Pick(At(SS, 1)), {732, 496, At(QS, 1)}},
                 {At(SS, 1), At(KS, 1), At(BS), At(SS), At(KS), kClosed}});
    // 太守任命: the general's step goes on to the provinces he may govern, on the castle step.
    v.push_back({SEIJI_TAISHU_NINMEI,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(SS, 1)), Pick(At(SS, 1)), {732, 496, At(QS, 1)}},
                 {At(SS, 1), At(BS), At(SS), At(KS), kClosed}});
    // 居城変更: the target castle's question goes back to the target castles.
    v.push_back({SEIJI_KYOJOU_HENKOU,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(KS, 1)), Pick(At(SS, 1)), Pick(At(QS, 1))},
                 {At(SS, 1), At(KS, 1), At(BS), At(SS), At(KS), kClosed}});
    // 寄騎配備 opens on the patrons; a patron, a retainer marked, then the question.
    v.push_back({SEIJI_YORIKI,
                 {{500, 170, At(SEIJISTEP_YORIKI)}, {100, 170, At(SEIJISTEP_YORIKI)}, {720, 350, At(SEIJISTEP_PRECONFIRM)}},
                 {At(SEIJISTEP_YORIKI), At(SEIJISTEP_YORIOYA), kClosed}});
    // 転封 of the officer of two castles: his province, castle and himself, then the two lists.
    v.push_back({SEIJI_TENPOU,
                 {Pick(At(SS)), Pick(At(BS)), Pick(At(SEIJISTEP_TENPOU_KUNI)), {500, 150, At(SEIJISTEP_TENPOU_LISTS, 255)}},
                 {At(SEIJISTEP_TENPOU_KUNI, 255), At(SEIJISTEP_TENPOU_RESELECT, 255), At(BS), At(SS), At(KS), kClosed},
                 true,
                 SEIJISTEP_TENPOU_RESELECT});
    v.push_back({SEIJI_YOTSUGI_HENKOU, {Pick(At(SS)), Pick(At(BS)), Pick(At(QS))}, {At(BS), At(SS), At(KS), kClosed}});
    // 家督譲渡 opens on the heir; from its question the right button leaves at once.
    v.push_back({SEIJI_KATOKU_JOUTO, {{362, 324, At(QS)}}, {kClosed}});
    return v;
}

std::string Say(const Spot& s)
{
    if (s.closed) return "closed";
    return "step " + std::to_string(s.step) + " side " + std::to_string(s.side) + " flag " + std::to_string(s.flag);
}

Spot Now()
{
    if (g_CommandMenu.screenOpen == 0) return kClosed;
    return At(g_CommandWork.step, g_ListWidget.listSide, g_CommandWork.screenFlag);
}

// The world's bytes a carried-out command or its charge would change.
std::vector<uint8_t> World_Bytes()
{
    std::vector<uint8_t> b;
    auto add = [&b](const void* p, size_t n) {
        const uint8_t* u = static_cast<const uint8_t*>(p);
        b.insert(b.end(), u, u + n);
    };
    add(g_Daimyouke, sizeof g_Daimyouke);
    add(g_Siro, sizeof g_Siro);
    add(g_Busho, sizeof g_Busho);
    add(g_RuleOptions.seijiUsed, sizeof g_RuleOptions.seijiUsed);
    return b;
}

}  // namespace

TEST_F(PoliticsBack, RightButtonWalksBackEveryCommandStepByStep)
{
    NewGame();
    if (HasFatalFailure()) return;
    Daimyouke& d = g_Daimyouke[player];
    d.cp = 100;
    d.shikin = 100000;
    d.marriageKin = 1;
    Heirs_Add(2);  // 世継変更 needs heirs to reorder
    // 太守任命 needs an able head and a province of the clan's own apart from the main castle's;
    // 鉱山開発 a head of 150 and a mine with room at the main castle.
    g_Busho[d.toushu].seiji = 150;
    g_Siro[d.honjou].kouzanMax = g_Siro[d.honjou].kouzan + 100;
    ASSERT_GE(DirectCastle(true), 0);
    const int16_t officer = Officer_OfTwoCastles();  // 居城変更 needs a general of two castles
    ASSERT_GE(officer, 0);
    // 本城移動 needs a castle of the head's own besides the main one: one is taken back from
    // its lord, as appointing the head its lord would.
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        if ((s.ownerClan & 0xFF) == player && s.ownerGroup == -1 && c != d.honjou && (s.kakomiClan & 0xFF) == 0xFF &&
            s.lord != officer) {
            g_Siro[c].lord = d.toushu;
            break;
        }
    }
    for (const Walk& w : Walks()) {
        SCOPED_TRACE("command " + std::to_string(w.id) + " by " + std::to_string(w.forward.size()) + " clicks");
        const uint8_t page = w.id <= 9 ? 0 : w.id <= 19 ? 1 : 2;
        const uint8_t item = static_cast<uint8_t>(w.id <= 9 ? w.id + 8 : w.id <= 19 ? w.id - 1 : w.id - 11);
        const std::vector<uint8_t> before = World_Bytes();
        Item(page);
        ASSERT_EQ(MENU_ITEM_NORMAL, g_CommandMenu.itemState[item]) << "greyed";
        Item(item);
        ASSERT_EQ(1, g_CommandMenu.screenOpen);
        ASSERT_EQ(w.id, g_AppState.subStep);
        for (const Move& m : w.forward) {
            const Spot from = Now();
            if (m.x != kPick) {
                Click(m.x, m.y);
            } else {
                int row = 0;
                const int16_t at = w.officer ? g_Busho[officer].homeCastle : d.honjou;
                if (from.step == SEIJISTEP_KUNI && from.side == 0) row = KuniRow(g_Siro[at].kuni);
                if (from.step == SEIJISTEP_SIRO && from.side == 0) row = SiroRow(at);
                if (from.step == SEIJISTEP_BUSHO && w.officer) row = BushoRow(officer);
                if (row < 0 || row >= 8) row = 0;
                Row(row);
            }
            ASSERT_EQ(Say(m.to), Say(Now())) << "forward from " << Say(from);
        }
        Shot("cmd" + std::to_string(w.id) + "_deepest_" + std::to_string(w.forward.size()));
        for (const Spot& s : w.back) {
            const Spot from = Now();
            if (w.question != 0 && from.step == w.question) {
                // The right button does nothing here; はい goes back to the general.
                RightClick(600, 320);
                ASSERT_EQ(Say(from), Say(Now())) << "the question left by the right button";
                Click(kYesX, kYesY);
            } else {
                RightClick(600, 320);
            }
            ASSERT_EQ(Say(s), Say(Now())) << "back from " << Say(from);
        }
        EXPECT_EQ(0, g_CommandMenu.commandId);
        EXPECT_EQ(0, g_AppState.subStep);
        // Left to the family's page, its command items unlit.
        EXPECT_EQ(MENU_PAGE_FIRST + page, g_CommandMenu.openPage);
        for (int i = 9; i <= 23; ++i) EXPECT_NE(MENU_ITEM_LIT, g_CommandMenu.itemState[i]) << "item " << i;
        EXPECT_TRUE(before == World_Bytes()) << "carried out or charged on the way back";
        if (g_CommandMenu.openPage != 0) RightClick(600, 320);
        ASSERT_EQ(0, g_CommandMenu.openPage);
    }
}
