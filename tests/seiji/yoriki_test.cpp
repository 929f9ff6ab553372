// 寄騎配備's steps worked by press and release: the patron picked, generals marked for attaching
// up to ten retainers and as far as the clan's CP goes, retainers marked for release except
// those bound to the patron, the execute button, and the question's Yes carrying it out.
#include <gtest/gtest.h>

#include <vector>

#include "naisei_fixture.h"
#include "seiji/jinji.h"
#include "seiji/seiji_steps.h"
#include "seiji/yoriki.h"
#include "shell/mouse.h"

namespace {

// The patron is the fixture's general at level 4. The three candidates have stipends of 1000, 2000
// and 3000. Each test starts at the patron step with no patron row chosen.
class Yoriki : public NaiseiFixture {
protected:
    void SetUp() override
    {
        NaiseiFixture::SetUp();
        patron = gen;
        w.general(patron).level = 4;
        for (int i = 0; i < 3; ++i) {
            candidates[i] = w.AddGeneral(clan, "片倉", "景綱");
            w.general(candidates[i]).stipend = 1000 * (i + 1);
        }
        g_AppState.subStep = SEIJI_YORIKI;
        g_CommandMenu.commandId = SEIJI_YORIKI;
        g_CommandMenu.screenOpen = 1;
        CommandWork& cw = g_CommandWork;
        for (int i = 0; i < 3; ++i) cw.bushoListA[i] = candidates[i];
        cw.bushoListA[3] = -1;
        cw.bushoCountA = 3;
        cw.siroListA[0] = patron;
        cw.siroListA[1] = -1;
        cw.siroCountA = 1;
        cw.siroRowA = -1;
        cw.step = SEIJISTEP_YORIOYA;
        g_ListWidget.listSide = 2;
    }
    // Presses and then releases at one spot, and clears the hover item around both so only the
    // position decides what is hit.
    static void Click(int16_t x, int16_t y)
    {
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
        g_MouseState.x = x;
        g_MouseState.y = y;
        g_CommandMenu.buttonHeld = 1;
        Seiji_Screen_Click(0, 0);
        g_CommandMenu.buttonHeld = 0;
        Seiji_Screen_Click(0, 0);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    // List rows start at y 170 and are 16 apart, so RowY(5) lies past the three candidates.
    static int16_t RowY(int r) { return static_cast<int16_t>(170 + 16 * r); }
    // Reads the marked generals from siroListB up to siroCountB.
    static std::vector<int16_t> Picked()
    {
        const CommandWork& cw = g_CommandWork;
        std::vector<int16_t> v;
        for (int i = 0; i < cw.siroCountB; ++i) {
            const int16_t g = cw.siroListB[i];
            v.push_back(g);
        }
        return v;
    }
    enum : int16_t { LEFT_X = 100, RIGHT_X = 500 };
    int16_t patron = -1;
    int16_t candidates[3] = {-1, -1, -1};
};

TEST_F(Yoriki, AttachTwoMarkedGeneralsToThePatron)
{
    CommandWork& cw = g_CommandWork;
    // Row 0 of the right list picks the patron and opens the retainer step.
    Click(RIGHT_X, RowY(0));
    ASSERT_EQ(SEIJISTEP_YORIKI, +cw.step);
    EXPECT_EQ(0, g_ListWidget.listSide) << "attaching while the patron has room";
    Click(LEFT_X, RowY(0));
    Click(LEFT_X, RowY(2));
    EXPECT_EQ(Picked(), (std::vector<int16_t>{candidates[0], candidates[2]}));
    EXPECT_EQ(2, +cw.targetChoice);
    // The amount is a tenth of the marked stipends: 100 + 300 = 400.
    EXPECT_EQ(400, g_ListWidget.amount) << "a tenth of 1000 and 3000";
    Click(LEFT_X, RowY(2));
    EXPECT_EQ(Picked(), (std::vector<int16_t>{candidates[0]})) << "a second click unmarks";
    Click(LEFT_X, RowY(1));
    Click(LEFT_X, RowY(5));
    EXPECT_EQ(2, +cw.targetChoice) << "a row past the list is no row";
    EXPECT_EQ(1, g_CommandFlags.okEnabled);
    // (720, 350) is the execute button and (360, 320) is Yes on the question that follows.
    Click(720, 350);
    ASSERT_EQ(SEIJISTEP_PRECONFIRM, +cw.step);
    const uint8_t cp = w.clan(clan).cp;
    Click(360, 320);
    EXPECT_EQ(patron, w.general(candidates[0]).yorioya);
    EXPECT_EQ(patron, w.general(candidates[1]).yorioya);
    EXPECT_EQ(candidates[0], w.general(patron).yoriki[0]);
    // CP falls by one for each attached general, here two.
    EXPECT_EQ(cp - 2, w.clan(clan).cp);
}

TEST_F(Yoriki, MarksStopAtTenRetainersAndAtTheClansCp)
{
    CommandWork& cw = g_CommandWork;
    // Eight existing retainers leave room for two marks. The third click is refused because 8 + 2
    // = 10.
    for (int i = 0; i < 8; ++i) {
        const int16_t r = w.AddGeneral(clan, "鬼庭", "良直");
        w.general(patron).yoriki[i] = r;
        w.general(r).yorioya = patron;
    }
    Click(RIGHT_X, RowY(0));
    Click(LEFT_X, RowY(0));
    Click(LEFT_X, RowY(1));
    Click(LEFT_X, RowY(2));
    EXPECT_EQ(2, +cw.targetChoice) << "eight retainers and two marked make ten";
    // Unmarking row 1 leaves one mark. With CP set to 1, marking row 2 is then refused.
    Click(LEFT_X, RowY(1));
    w.clan(clan).cp = 1;
    Click(LEFT_X, RowY(2));
    EXPECT_EQ(1, +cw.targetChoice) << "one CP covers one general";
}

TEST_F(Yoriki, FullPatronStartsReleasingAndBoundRetainersStay)
{
    CommandWork& cw = g_CommandWork;
    int16_t retainers[10];
    for (int i = 0; i < 10; ++i) {
        retainers[i] = w.AddGeneral(clan, "鬼庭", "良直");
        w.general(patron).yoriki[i] = retainers[i];
        w.general(retainers[i]).yorioya = patron;
    }
    // A retainer whose kin is the patron is bound and stays off the release marks.
    w.general(retainers[0]).kin = patron;  // 主従: bound to the patron
    Click(RIGHT_X, RowY(0));
    ASSERT_EQ(SEIJISTEP_YORIKI, +cw.step);
    EXPECT_EQ(1, g_ListWidget.listSide) << "a full patron only releases";
    ASSERT_EQ(10, +cw.bushoCountB);
    Click(LEFT_X, RowY(0));
    EXPECT_EQ(1, g_ListWidget.listSide) << "no switch to attaching";
    // In the release mode the right rows list the current retainers from bushoListB.
    Click(RIGHT_X, RowY(0));
    EXPECT_EQ(0, +cw.targetChoice) << "a bound retainer cannot be released";
    Click(RIGHT_X, RowY(1));
    EXPECT_EQ(Picked(), (std::vector<int16_t>{cw.bushoListB[1]}));
    // The patron button goes back to the patron list.
    Click(620, 350);
    EXPECT_EQ(SEIJISTEP_YORIOYA, +cw.step);
    EXPECT_EQ(0, +cw.targetChoice);
    EXPECT_EQ(-1, +cw.siroRowA);
}

}  // namespace
