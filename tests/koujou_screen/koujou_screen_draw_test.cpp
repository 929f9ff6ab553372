// The siege screen drawn from a battle state set by hand, read from the draw record: what each
// step shows (pieces and texts at their places), the castle panel and unit lists, and the timed
// waits of the report steps.
#include "koujou_screen_fixture.h"

namespace {

TEST_F(SiegeScreen, CastlePanelAndUnitListsSkipRoutedUnitsAndCentreTheName)
{
    Frame(KOUJOUSTEP_TURN);
    ExpectText(u8"小田原城", 373, 373);
    ExpectText(u8"城郭レベル     7", 344, 397);
    ExpectText(u8"兵糧　　　 12345", 344, 421);
    ExpectText(u8"付城レベル     2", 344, 445);
    // Defenders below left (the garrison by its own name), attackers above right.
    ExpectText(u8"小田原衆", 42, 336);
    ExpectText(u8"武田信玄", 522, 114);
    ExpectText(u8"武田勝頼", 522, 150);
    ASSERT_NE(nullptr, At(640, 114));
    EXPECT_EQ("  1000", At(640, 114)->text);
    // Picture k = 4 is the middle one of the lower row.
    const DrawnBlit* pic = Blit(1, 528, 128);
    ASSERT_NE(nullptr, pic);
    EXPECT_EQ(336, pic->dstRect.left);
    EXPECT_EQ(236, pic->dstRect.top);

    // 13 defenders of whom 3 are routed or killed: 10 rows, the last at y 480.
    for (int i = 0; i < 13; ++i) Unit(false, i, world->AddGeneral(defender, "北条", "氏政"), 100);
    g_KassenState.countB = 13;
    g_KassenState.unitsB[2].routed = 1;
    g_KassenState.unitsB[5].killed = 1;
    g_KassenState.unitsB[12].routed = 1;
    Frame(KOUJOUSTEP_TURN);
    int rows = 0, last = 0;
    for (const DrawnText& t : texts) {
        if (t.x == 42 && t.y >= 318) {
            ++rows;
            last = std::max(last, t.y);
        }
    }
    EXPECT_EQ(10, rows);
    EXPECT_EQ(480, last);
}

TEST_F(SiegeScreen, CastleNameXByItsLengthAndPictureByteOutOfRangeGivesPictureZero)
{
    struct Case { const char* name; int32_t x; };
    const Case cases[] = {{"a", 394}, {"ab", 387}, {"甲府", 380}, {"ab甲府", 373}, {"甲府甲府", 366}};
    for (const Case& c : cases) {
        Name_Set(world->castle(castle).name, c.name);
        Frame(KOUJOUSTEP_TURN);
        bool found = false;
        for (const DrawnText& t : texts) found = found || (t.y == 373 && t.x == c.x);
        EXPECT_TRUE(found) << c.name << "\n" << DrawRecord_Dump(texts);
    }
    world->castle(castle).siegeStyle = 7;
    Frame(KOUJOUSTEP_TURN);
    const DrawnBlit* pic = Blit(1, 400, 0);
    ASSERT_NE(nullptr, pic);
    EXPECT_EQ(336, pic->dstRect.left);
    EXPECT_EQ(128, pic->srcRect.right - pic->srcRect.left);
}

TEST_F(SiegeScreen, CommandPanelLitAndGreyedOnlyForTheAttackingPlayer)
{
    g_CommandMenu.itemState[0] = MENU_ITEM_LIT;
    g_CommandMenu.itemState[3] = MENU_ITEM_GREYED;
    g_CommandMenu.itemState[4] = MENU_ITEM_GREYED;
    Frame(KOUJOUSTEP_COMMAND);
    ASSERT_NE(nullptr, Blit(1, 368, 272)) << "command panel";
    const DrawnBlit* lit = Blit(1, 448, 272);
    ASSERT_NE(nullptr, lit);
    EXPECT_EQ(364, lit->dstRect.top);
    EXPECT_EQ(2, Count(1, 368, 412)) << "one greyed piece for each greyed button";
    // A greyed button still says what it is: its name over the blank plate.
    ExpectText(u8"付城普請", 512 + 12, 364 + 28 * 3 + 7);
    ExpectText(u8"退却", 512 + 26, 364 + 28 * 4 + 7);
    EXPECT_EQ(nullptr, DrawRecord_Find(texts, u8"強襲")) << "the lit and normal pieces carry their own names";
    EXPECT_EQ(nullptr, Blit(1, 368, 512)) << "no message panel while the buttons are up";

    g_KassenState.playerDefends = 1;
    g_KassenState.clanAtk = defender;
    Frame(KOUJOUSTEP_COMMAND);
    EXPECT_EQ(nullptr, Blit(1, 368, 272)) << "no command panel for the defending player";
    const DrawnBlit* msg = Blit(1, 368, 512);
    ASSERT_NE(nullptr, msg);
    EXPECT_EQ(512, msg->dstRect.left);
    EXPECT_EQ(360, msg->dstRect.top);
}

TEST_F(SiegeScreen, ReportsOffersAndOutcomesPerStep)
{
    // Step 65, the assault of side A's unit 1 that was routed.
    g_KassenState.koujouCommand = 1;
    g_CommandWork.targetChoice = 1;
    g_CommandWork.step = 1;
    g_KassenState.unitsA[1].routed = 1;
    Frame(KOUJOUSTEP_EXEC);
    ExpectText(u8"武田信繁が", 520, 370);
    ExpectText(u8"敗走いたしました", 520, 390);
    // The defending player's garrison routed by an assault.
    g_KassenState.playerDefends = 1;
    g_CommandWork.targetChoiceB = 0;
    g_KassenState.unitsA[0].busho = KASSEN_GARRISON_BUSHO;
    g_KassenState.unitsA[0].routed = 1;
    Frame(KOUJOUSTEP_EXEC);
    ExpectText(u8"小田原衆が強襲を迎え撃ち", 520, 370);
    ExpectText(u8"敗走いたしました", 520, 390);
    g_KassenState.playerDefends = 0;
    // Stratagem result 3 while attacking: three lines.
    g_KassenState.koujouCommand = 3;
    g_CommandWork.step = 3;
    Frame(KOUJOUSTEP_EXEC);
    ExpectText(u8"御味方の計略により", 520, 370);
    ExpectText(u8"兵糧が減少したようです", 520, 390);
    ExpectText(u8"城郭が破壊されたようです", 520, 410);
    // Step 71, the banner.
    Frame(KOUJOUSTEP_LASTTURN);
    ExpectText(u8"最終ターン", 370, 240);
    ASSERT_NE(nullptr, Blit(1, 368, 464));
    // Step 72, outcome 20 with side B's commander dead.
    g_ListWidget.listSide = 20;
    world->general(g_KassenState.commanderBushoB).dead = 1;
    Frame(KOUJOUSTEP_REPORT);
    ExpectText(u8"総大将が討ち死にしたため落城しました", 520, 370);
    // Step 80 at turn 0: a clan asks to become a vassal; the turn count is the limit.
    world->general(g_KassenState.commanderBushoB).dead = 0;
    g_KassenState.turn = 0;
    Frame(KOUJOUSTEP_OFFER);
    ExpectText(u8"5ターン", 380, 244);
    ExpectText(u8"北条家が、従属を申し込んで参りました", 312, 440);
    ExpectText(u8"いかがいたしますか？", 224, 460);
    ASSERT_NE(nullptr, Blit(1, 272, 48)) << "offer yes";
    // Step 80 later: the castle-opening offer.
    g_KassenState.turn = 3;
    g_ListWidget.okPressed = 1;
    Frame(KOUJOUSTEP_OFFER);
    ExpectText(u8"小田原城に篭城した敵の武将達が", 224, 424);
    EXPECT_NE(nullptr, Blit(1, 332, 48)) << "offer yes drawn pressed";
}

TEST_F(SiegeScreen, ReliefDialogInItsTwoForms)
{
    g_CommandWork.bushoCountA = 4;
    g_KassenState.sideBTotal = 5000;
    g_KassenState.sideATotal = 3000;
    Frame(KOUJOUSTEP_RELIEF);
    ExpectText(u8"北条氏康が、後詰めの軍を送って参りました", 202, 458);
    ExpectText(u8"敵の兵力は武将 4人、兵数  5000ほどです", 202, 476);
    ExpectText(u8"後詰めの敵と野戦をしますか？", 202, 512);
    bool stretched = false;
    for (const DrawnBlit& b : blits) stretched = stretched || (b.stretch && b.dstRect.top == 444 && b.dstRect.bottom - b.dstRect.top == 100);
    EXPECT_TRUE(stretched) << "the dialog frame stretched into (192, 444, 624, 544)";
    ASSERT_NE(nullptr, Blit(1, 272, 112));
    EXPECT_EQ(440, Blit(1, 272, 112)->dstRect.left);

    g_KassenState.playerDefends = 1;
    Frame(KOUJOUSTEP_RELIEF);
    ExpectText(u8"北条氏康は、小田原城で攻城戦をしています", 202, 458);
    ExpectText(u8"疲れた北条軍と野戦をする事ができます", 202, 494);
    ExpectText(u8"小田原城に後詰めをいたしますか？", 202, 548);
    const DrawnBlit* middle = Blit(1, 368, 527);
    ASSERT_NE(nullptr, middle);
    EXPECT_TRUE(middle->stretch);
    EXPECT_EQ(458, middle->dstRect.top);
    EXPECT_EQ(112, middle->dstRect.bottom - middle->dstRect.top);
    EXPECT_EQ(460, Blit(1, 272, 112)->dstRect.left);

    // While a scene change is pending only the background is drawn.
    g_SceneRequest.pending = 1;
    Frame(KOUJOUSTEP_RELIEF);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(1u, blits.size());
}

TEST_F(SiegeScreen, FateLinesAndBadFateValues)
{
    const int16_t g = world->AddGeneral(defender, "北条", "氏照");
    g_ClanLists.bushoUsable[0] = g;
    g_ClanLists.bushoUsableCount = 1;
    g_KassenState.fateBusho = 0;
    const struct { uint8_t fate; const char8_t* text; } cases[] = {
        {0, u8"北条氏照は切腹しました"}, {1, u8"北条氏照は退却しました"},
        {2, u8"北条氏照は逃亡しました"}, {7, u8"エラー"}};
    for (const auto& c : cases) {
        g_ClanLists.bushoMark[0] = c.fate;
        Frame(KOUJOUSTEP_FATES);
        ExpectText(c.text, 42, 208);
    }
    // A fate row past the list, or a general number out of range, reads nothing and says エラー.
    g_ClanLists.bushoMark[0] = 0;
    g_ClanLists.bushoUsable[0] = 9999;
    Frame(KOUJOUSTEP_FATES);
    ExpectText(u8"エラー", 42, 208);
    g_KassenState.fateBusho = 2999;
    Frame(KOUJOUSTEP_FATES);
    ExpectText(u8"エラー", 42, 208);
}

// The waits: 1000 ms command ticks that the held button does not shorten, 2000 ms reports
// that it ends at once; each fate stays 2000 ms.
TEST_F(SiegeScreen, TimedWaitsOfTheReportSteps)
{
    Headless_Clock_Set(10000);
    g_KassenState.koujouCommand = 5;
    g_CommandMenu.buttonHeld = 1;
    Frame(KOUJOUSTEP_EXEC);
    Headless_Clock_Advance(900);
    Frame(KOUJOUSTEP_EXEC);
    EXPECT_EQ(KOUJOUSTEP_EXEC, g_AppState.step) << "the held button does not end a command tick";
    Headless_Clock_Advance(200);
    Frame(KOUJOUSTEP_EXEC);
    EXPECT_EQ(KOUJOUSTEP_NEXT, g_AppState.step);
    EXPECT_EQ(255, Koujou_Wait());

    g_CommandMenu.buttonHeld = 0;
    Frame(KOUJOUSTEP_LASTTURN);
    Headless_Clock_Advance(1900);
    Frame(KOUJOUSTEP_LASTTURN);
    EXPECT_EQ(KOUJOUSTEP_LASTTURN, g_AppState.step);
    Headless_Clock_Advance(200);
    Frame(KOUJOUSTEP_LASTTURN);
    EXPECT_EQ(KOUJOUSTEP_COMMAND, g_AppState.step);
    Frame(KOUJOUSTEP_LASTTURN);
    g_CommandMenu.buttonHeld = 1;
    Headless_Clock_Advance(1);
    Frame(KOUJOUSTEP_LASTTURN);
    EXPECT_EQ(KOUJOUSTEP_COMMAND, g_AppState.step) << "the held button ends the banner at once";

    // Three fates, one already reported: two are shown, 2000 ms each, in list order.
    g_CommandMenu.buttonHeld = 0;
    for (int i = 0; i < 3; ++i) g_ClanLists.bushoUsable[i] = world->AddGeneral(defender, "北条", "氏邦");
    g_ClanLists.bushoUsableCount = 3;
    g_ClanLists.bushoMark[1] = 3;
    g_KassenState.fateBusho = 0;
    g_SceneRequest.pending = 0;
    Frame(KOUJOUSTEP_FATES);
    Headless_Clock_Advance(2100);
    Frame(KOUJOUSTEP_FATES);
    EXPECT_EQ(2, g_KassenState.fateBusho);
    EXPECT_EQ(3, g_ClanLists.bushoMark[0]);
    Frame(KOUJOUSTEP_FATES);
    Headless_Clock_Advance(1000);
    Frame(KOUJOUSTEP_FATES);
    EXPECT_EQ(0, g_SceneRequest.pending) << "the second fate is still shown";
    Headless_Clock_Advance(1100);
    Frame(KOUJOUSTEP_FATES);
    EXPECT_NE(KOUJOUSTEP_FATES, g_AppState.step) << "after the last fate the closing goes on";
    EXPECT_EQ(255, Koujou_Wait());
}

}  // namespace
