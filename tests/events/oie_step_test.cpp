// Update step 14, the house disturbances: the step machine frame by frame with a fake clock,
// the restoration pages, and the texts of the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events.h"
#include "events/events_oie.h"
#include "harness/fixture_world.h"
#include "harness/report_hook.h"
#include "map/map_view.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "tables/random.h"
#include "turn/koushin.h"

namespace {

int Step_RunAll(int limit = 600)
{
    for (int call = 1; call <= limit; ++call) {
        Headless_Clock_Advance(5);
        if (Koushin_Oie_Step()) return call;
    }
    return 0;
}

void Script(std::vector<int> draws)
{
    Random_Script(draws.data(), static_cast<int>(draws.size()));
}

// Oda (the player) at A with a 譜代 group F at B, Saito at C; nobody discontented.
struct StepWorld {
    FixtureWorld w;
    int16_t A, B, C;
    uint8_t oda, saito;
    int16_t fHead, F;
    StepWorld()
    {
        A = w.AddCastle(3, "那古野");
        B = w.AddCastle(3, "清洲");
        C = w.AddCastle(5, "稲葉山");
        oda = w.AddClan("織田", A);
        saito = w.AddClan("斎藤", C);
        fHead = w.AddGeneral(oda, "柴田", "勝家");
        w.Own(B, oda, fHead);
        F = w.AddGroup(GROUPKIND_FUDAI, "柴田", fHead, oda);
        w.castle(B).ownerGroup = F;
        w.group(F).chusei = w.group(F).chuseiTarget = 150;
        for (Siro& s : g_Siro) {
            s.kokudaka = 1000;
            s.joukamachi = 0;
        }
        g_AppState.playerClan = oda;
        g_AppState.messageWait = 0;
        Daimyouke_Landless_List(g_LandlessClans);
    }
};

std::string Text(uint8_t kind, int16_t a1, int16_t a2 = 0, int16_t a3 = 0, int16_t a4 = 0, uint8_t answer = 0)
{
    char out[256];
    const int ok = Oie_Message_Format(out, kind, answer, a1, a2, a3, a4);
    return ok ? std::string(out) : std::string("(none)");
}

}  // namespace

TEST(OieStep, QuietTurnTakesThirteenFrames)
{
    StepWorld s;
    const uint8_t levelMax = s.w.castle(s.A).levelMax;
    Script(std::vector<int>(400, 50));  // every roll fails
    EXPECT_EQ(Step_RunAll(), 13);
    EXPECT_EQ(s.w.castle(s.A).levelMax, levelMax);
    // The step rests ready for the next turn.
    Script(std::vector<int>(400, 50));
    EXPECT_EQ(Step_RunAll(), 13);
}

TEST(OieStep, TwoCastleBuildingAdvancesAreAnnouncedInTurn)
{
    StepWorld s;
    const uint8_t levelMax = s.w.castle(s.A).levelMax;
    // Oda's roll, its castle's rise (A, B), Saito's roll, its castle's rise; then quiet.
    std::vector<int> draws = {0, 0, 0, 0, 0};
    draws.resize(400, 50);
    Script(draws);
    // The scan stops at Oda: its province is lit while the message shows.
    for (int i = 0; i < 3; ++i) {
        Headless_Clock_Advance(5);
        Koushin_Oie_Step();
    }
    EXPECT_EQ(g_AppState.subStep, 4);
    EXPECT_EQ(g_MapView.kuniList[0], 3);
    EXPECT_EQ(s.w.castle(s.A).levelMax, levelMax + 1);
    EXPECT_EQ(s.w.castle(s.C).levelMax, levelMax);
    // Two messages of two frames each and a scan frame between them: 13 + 6.
    EXPECT_EQ(Step_RunAll() + 3, 19);
    EXPECT_EQ(s.w.castle(s.C).levelMax, levelMax + 1);
}

TEST(OieStep, ARebellionIsDecidedAndAnnouncedThroughTheStep)
{
    StepWorld s;
    s.w.group(s.F).chusei = 0;
    s.w.castle(s.A).kokudaka = 1000;  // cv = 2 gv: certain
    std::vector<int> draws(2, 50);    // the two castle-building rolls fail
    draws.push_back(0);               // the rebellion roll
    draws.resize(400, 9999);
    Script(draws);
    // One message of two frames in place of the empty list's one frame.
    EXPECT_EQ(Step_RunAll(), 14);
    EXPECT_EQ(s.w.group(s.F).kind, GROUPKIND_GOUZOKU);
    EXPECT_EQ(g_AppState.step, 4);
}

TEST(OieStep, RestorationPagesFollowTheDisplacedGenerals)
{
    for (bool guard : {false, true}) {
        StepWorld s;
        const uint8_t fallen = s.w.AddClan("武田");
        s.w.clan(fallen).honjou = -1;
        const int16_t heir = s.w.AddGeneral(CLAN_NONE, "武田", "勝頼");
        s.w.general(heir).unplaced = 1;
        s.w.general(heir).originClan = static_cast<int8_t>(fallen);
        s.w.clan(fallen).yotsugi[0] = heir;
        const int16_t D = s.w.AddCastle(10, "躑躅");
        s.w.Own(D, s.saito, s.w.clan(s.saito).toushu);
        Siro& d = s.w.castle(D);
        d.formerClan = static_cast<int8_t>(fallen);
        d.support = 40;
        d.formerTurns = 120;
        s.w.general(s.w.clan(s.saito).toushu).homeCastle = s.C;
        if (guard) s.w.general(s.w.AddGeneral(s.saito, "斎藤", "利治")).homeCastle = D;
        Daimyouke_Landless_List(g_LandlessClans);
        Script(std::vector<int>(200, 0));
        g_AppState.subStep = 0;
        int frames = 0;
        for (; frames < 50; ++frames) {
            Headless_Clock_Advance(5);
            if (Oie_Saikou_Step()) break;
        }
        // The house restored, its castle taken, and the displaced general: two frames a page.
        EXPECT_EQ(frames + 1, guard ? 7 : 5) << guard;
        EXPECT_EQ(Clan_Index(s.w.castle(D).ownerClan), fallen);
        EXPECT_EQ(s.w.clan(fallen).toushu, heir);
    }
}

TEST(OieMessage, TextsByKind)
{
    StepWorld s;
    const int16_t officer = s.w.AddGeneral(s.oda, "滝川", "一益");
    struct Case {
        uint8_t kind;
        int16_t a1, a2, a3, a4;
        uint8_t answer;
        std::string text;
    } cases[] = {
        {OIEMSG_CHIKUJOU, s.oda, 0, 0, 0, 0, "当家の築城法が進歩しました"},
        {OIEMSG_CHIKUJOU, s.saito, 0, 0, 0, 0, "斎藤家の築城法が進歩しました"},
        {OIEMSG_MUHON, s.F, s.B, 0, 0, 0, "柴田 勝家が、清洲城で謀反を起こしました"},
        {OIEMSG_TAIKYO, s.F, 0, 0, 0, 0, "柴田 勝家の一族が、当家から退去しました"},
        {OIEMSG_SHUPPON, officer, 0, 0, 0, 0, "滝川 一益が、当家から出奔しました"},
        {OIEMSG_SHUPPON, officer, 1, 0, 0, 0, "滝川 一益の一族が、当家から出奔しました"},
        {OIEMSG_TOUSHU, s.saito, 0, 0, 0, 0, "斎藤家で、斎藤 当主が当主になりました"},
        {OIEMSG_SOUDOU, s.saito, officer, 0, 0, 0,
         "斎藤家で、御家騒動がありました$斎藤 当主が、新しい当主になりました$滝川 一益は隠居しました"},
        {OIEMSG_NOTTORI, s.saito, s.oda, 0, 0, 0,
         "斎藤 当主が、織田家の御家乗っ取りに成功しました$織田家の領地は、ほとんどが斎藤家のものになりました"},
        {OIEMSG_CHOUTEI_DECLINE, 0, 0, 0, 0, 0, "朝廷の使者には、丁重にお帰りいただきました"},
        {OIEMSG_SAIKOU_SIRO, s.saito, s.B, 0, 0, 0, "尾張の清洲城が斎藤 当主に奪われました"},
        {OIEMSG_NAIOU_RULING, officer, 0, 0, 0, 2, "では、滝川 一益に、罪は問わないと伝えます$殿の御寛容さに、平伏す事でございましょう"},
        {OIEMSG_NAIOU_RESULT, officer, s.oda, -1, 0, 0, "滝川 一益は、当家との内応をやめました"},
        // Class 4, killed, in a group without a head: a dash stands for the head.
        {OIEMSG_NAIOU_RESULT, s.fHead, s.saito, 1, 4, 0,
         "柴田 勝家を討ち取りました$柴田一族は、－が当主になりました$斎藤家と通じて、当家に叛逆しております"},
        // Combinations without a text.
        {OIEMSG_NAIOU_RESULT, officer, s.oda, 2, 0, 0, "(none)"},
        {OIEMSG_NAIOU_RULING, officer, 0, 0, 0, 3, "(none)"},
        {9, 0, 0, 0, 0, 0, "(none)"},
        {14, 0, 0, 0, 0, 0, "(none)"},
    };
    for (const Case& c : cases) {
        if (c.kind == OIEMSG_NAIOU_RESULT && c.a4 == 4) s.w.group(s.F).head = -1;
        if (c.kind == OIEMSG_SAIKOU_SIRO) Name_Set(s.w.kuni(3).name, "尾張");
        EXPECT_EQ(Text(c.kind, c.a1, c.a2, c.a3, c.a4, c.answer), c.text) << int(c.kind);
        s.w.group(s.F).head = s.fHead;
    }
}

TEST(OieMessage, HoldsAndRefusals)
{
    StepWorld s;
    g_AppState.subStep = 4;
    g_AppState.messageWait = 1;
    EXPECT_EQ(Oie_Message_Show(OIEMSG_CHIKUJOU, 0, 1, s.oda, 0, 0, 0), 0);
    Headless_Clock_Advance(2000);
    EXPECT_EQ(Oie_Message_Show(OIEMSG_CHIKUJOU, 0, 0, s.oda, 0, 0, 0), 0);
    Headless_Clock_Advance(1);
    EXPECT_EQ(Oie_Message_Show(OIEMSG_CHIKUJOU, 0, 0, s.oda, 0, 0, 0), 1);
    // A betrayal outcome holds 4000 ms whatever the wait setting says.
    g_AppState.subStep = 5;
    g_AppState.messageWait = 0;
    EXPECT_EQ(Oie_Message_Show(OIEMSG_NAIOU_RESULT, 1, 1, s.fHead, s.saito, -1, 0), 0);
    Headless_Clock_Advance(3000);
    EXPECT_EQ(Oie_Message_Show(OIEMSG_NAIOU_RESULT, 1, 0, s.fHead, s.saito, -1, 0), 0);
    Headless_Clock_Advance(1001);
    EXPECT_EQ(Oie_Message_Show(OIEMSG_NAIOU_RESULT, 1, 0, s.fHead, s.saito, -1, 0), 1);
    // An argument of -1 where the kind needs one, or a kind without text: reported, and done
    // at once.
    g_AppState.subStep = 4;
    g_AppState.messageWait = 1;
    harness::ExpectReport badArgument("メッセージ表示関数の引数が不正です");
    harness::ExpectReport badKind("メッセージの種類が不正です");
    EXPECT_EQ(Oie_Message_Show(OIEMSG_CHIKUJOU, 0, 1, -1, 0, 0, 0), 1);
    EXPECT_EQ(Oie_Message_Show(OIEMSG_NAIOU_RESULT, 0, 1, s.fHead, -1, 0, 0), 1);
    EXPECT_EQ(badArgument.seen(), 2);
    EXPECT_EQ(Oie_Message_Show(9, 0, 1, 0, 0, 0, 0), 1);
}

// Records with numbers out of range play the whole step without reading past a table.
TEST(OieStep, BadRecordNumbersPlayTheStep)
{
    StepWorld s;
    s.w.group(s.F).chusei = 0;
    s.w.group(s.F).masterClan = 120;             // no such clan
    s.w.general(s.fHead).group = 1500;           // no such group
    s.w.general(s.fHead).post = POST_SAMURAI;
    s.w.general(s.fHead).chusei = 0;
    s.w.clan(s.oda).yotsugi[0] = 600;
    s.w.clan(s.oda).yotsugi[1] = -251;
    NaiouEntry* plan = s.w.clan(s.saito).naiouYotei;
    plan[0] = NaiouEntry{3100, 2, 0};
    plan[1] = NaiouEntry{-7, 2, 0};
    Script(std::vector<int>(400, 0));  // every roll succeeds
    EXPECT_GT(Step_RunAll(2000), 0);
    EXPECT_EQ(plan[0].busho, -1);
    EXPECT_EQ(s.w.group(s.F).kind, GROUPKIND_FUDAI);
}
