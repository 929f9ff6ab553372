// The save and load slot screens: entry, the questions each screen opens, the Yes and No
// buttons with their press capture, saving from the screen, and screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/era_date.h"
#include "frontend/slot_screen.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;

// The point of the Yes button on a question.
constexpr int16_t kYesX = 360, kYesY = 320;
// The point of the No button, 80 pixels right of Yes.
constexpr int16_t kNoX = 440, kNoY = 320;

// A y inside row k's hit band of 93 + 52k to 144 + 52k, for example row 3 gives 274 in 249..300.
int16_t RowY(int k)
{
    return static_cast<int16_t>(118 + 52 * k);
}

// Adds to SaveFixture the mouse steps of the routers and screenshot output for the slot screens.
class SlotScreen : public SaveFixture {
protected:
    void SetUp() override
    {
        SaveFixture::SetUp();
        // Returns early when the base SetUp skipped the test, so no state is set for a test that
        // will not run.
        if (IsSkipped()) return;
        std::memset(&g_SceneRequest, 0, sizeof g_SceneRequest);
        // 255 is the code for no row hovered.
        g_SceneRequest.code = 255;
        // Press state is cleared so every test starts with no button held or lit.
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        g_CommandMenu.buttonHeld = 0;
        g_CommandMenu.pressMoved = 0;
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    // The routers' part of a press, a held move and a release.
    static void Press(int16_t x, int16_t y)
    {
        // The router marks the button held before the dialog sees the press.
        g_CommandMenu.buttonHeld = 1;
        SlotDialog_Press(x, y);
    }
    static void Move(int16_t x, int16_t y)
    {
        // A move while the button is held marks the press as moved before the hover runs.
        if (g_CommandMenu.buttonHeld == 1) g_CommandMenu.pressMoved = 1;
        SlotScreen_Hover(x, y);
    }
    static void Release(int16_t x, int16_t y)
    {
        // The held flags are cleared before the click is handled, and the hover is cleared after
        // it.
        g_CommandMenu.buttonHeld = 0;
        g_CommandMenu.pressMoved = 0;
        SlotScreen_Click(x, y);
        g_CommandMenu.hoverItem = MENU_NO_ITEM;
    }
    // Moving first lets the hover set the row or button before the press and release land.
    static void Click(int16_t x, int16_t y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    void Shot(const std::string& name)
    {
        const char* base = std::getenv("ORV3_TEST_OUT");
        // Writes under ORV3_TEST_OUT when set, or under the temporary folder, in a frontend
        // subfolder.
        fs::path p = base ? base : fs::temp_directory_path() / "orv3-test-out";
        p /= "frontend";
        fs::create_directories(p);
        ASSERT_EQ(1, Plat_Surface_WritePng(Surface_Draw(), (p / (name + ".png")).string().c_str()));
    }
    // A game saved into the slot, as the save screen leaves it.
    void SavedIn(uint8_t slot)
    {
        // A failed save fails the test with the save-file error text.
        ASSERT_EQ(Game_Save(slot), 1) << SaveFile_Error_Get();
    }
};

TEST_F(SlotScreen, EnteringReadsTheIndexAndLooksAtTheFiles)
{
    SavedIn(1);
    // A file with no index record: present, but not in use.
    Write("Save/orv3.sv4", std::vector<uint8_t>(16, 0));  // a file without a record
    // Cleared records, so entering must read the index and probe the files itself.
    SaveSlotIndex_Records_Clear();
    // A row code set beforehand, to show that entering resets it to 255.
    g_SceneRequest.code = 3;

    ASSERT_EQ(SaveScreen_Enter(), 1);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_MENU);
    EXPECT_EQ(g_AppState.phase, MENUSCREEN_SLOTS);
    EXPECT_EQ(g_AppState.step, SLOTSCREEN_SAVE);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_SceneRequest.code, 255);
    EXPECT_EQ(g_AppState.otherClan, 255);
    EXPECT_EQ(SaveSlot_InUse(1), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[1].present, 1);
    EXPECT_EQ(std::string(g_SaveSlotIndex.records[1].familyName), "北条");
    EXPECT_EQ(SaveSlot_InUse(4), 0);
    // Slot 4 is present by its file alone but does not count as in use.
    EXPECT_EQ(g_SaveSlotIndex.records[4].present, 1);
    EXPECT_EQ(g_SaveSlotIndex.records[0].present, 0);

    // Entering the load screen differs only in the step and must not close the window.
    ASSERT_EQ(LoadScreen_Enter(), 1);
    EXPECT_EQ(g_AppState.step, SLOTSCREEN_LOAD);
    EXPECT_EQ(g_WindowDestroyed, 0);
}

TEST_F(SlotScreen, AFolderInPlaceOfTheIndexReadsAsNoGames)
{
    SavedIn(2);
    fs::remove(File("Save/Sinario.dll"));
    // A folder with an entry stands where the index file should be.
    fs::create_directories(File("Save/Sinario.dll/x"));
    Headless_Boxes_Clear();
    // A folder where the index should be reads as missing: all free, no message.
    EXPECT_EQ(LoadScreen_Enter(), 1);
    EXPECT_EQ(SaveSlot_InUse(2), 0);
    // The probe still finds slot 2's save file even though the index could not be read.
    EXPECT_EQ(g_SaveSlotIndex.records[2].present, 1);
}

TEST_F(SlotScreen, QuestionsOpenByScreenAndSlot)
{
    SavedIn(1);
    const struct {
        uint8_t step;
        int row;
        uint8_t question;
    } cases[] = {
        {SLOTSCREEN_SAVE, 1, SLOTDIALOG_OVERWRITE},
        {SLOTSCREEN_SAVE, 0, SLOTDIALOG_THISSLOT},
        {SLOTSCREEN_LOAD, 1, SLOTDIALOG_THISSLOT},
        {SLOTSCREEN_LOAD, 0, SLOTDIALOG_NONE},  // a free slot does nothing, file or not
    };
    // A file for slot 0 without a record, so the load case also covers a free slot that has a
    // file.
    Write("Save/orv3.sv0", std::vector<uint8_t>(16, 0));
    for (const auto& c : cases) {
        ASSERT_EQ(c.step == SLOTSCREEN_SAVE ? SaveScreen_Enter() : LoadScreen_Enter(), 1);
        // The cursor starts at the origin, so a question that opens must be seen moving it.
        Plat_Cursor_Place(0, 0);
        Click(300, RowY(c.row));
        EXPECT_EQ(g_AppState.subStep, c.question) << int(c.step) << " row " << c.row;
        // The clicked row stays in the code whether or not a question opens.
        EXPECT_EQ(g_SceneRequest.code, c.row);
        int32_t x = 0, y = 0;
        Headless_Cursor_Position(&x, &y);
        // An open question puts the cursor at (400, 320), midway between Yes and No.
        if (c.question != SLOTDIALOG_NONE) {
            EXPECT_EQ(x, 400);
            EXPECT_EQ(y, 320);
        }
        EXPECT_EQ(g_CommandMenu.buttonHeld, 0);
    }
    // Rows' hit areas: x 100..680, y 93 + 52k .. 144 + 52k.
    const struct {
        // Both ends of each band count; 92 is above row 0, 145 already belongs to row 1, as the
        // bands leave no gap, and 508 is the last y of row 7.
        int16_t x, y;
        uint8_t row;
    } hits[] = {{100, 93, 0}, {680, 144, 0}, {99, 100, 255}, {681, 100, 255}, {300, 92, 255},
                {300, 145, 1}, {300, 508, 7}, {300, 509, 255}};
    ASSERT_EQ(LoadScreen_Enter(), 1);
    for (const auto& h : hits) {
        // Hovering alone sets the row code.
        SlotScreen_Hover(h.x, h.y);
        EXPECT_EQ(g_SceneRequest.code, h.row) << h.x << "," << h.y;
    }
}

TEST_F(SlotScreen, ASlotWhoseFileIsGoneStillAsksAndTheLoadFails)
{
    SavedIn(3);
    // Removing the save file leaves its index record, so the slot still counts as in use.
    fs::remove(File("Save/orv3.sv3"));
    ASSERT_EQ(LoadScreen_Enter(), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[3].present, 0);
    EXPECT_EQ(SaveSlot_InUse(3), 1);
    Click(300, RowY(3));
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    Headless_Boxes_Clear();
    // The load fails with one message box and the menu stays up.
    EXPECT_EQ(Game_Load(3), 0);
    EXPECT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(g_AppState.topMode, TOPMODE_MENU);
}

TEST_F(SlotScreen, LoadYesRequestsTheLoadOfTheChosenSlot)
{
    SavedIn(6);
    ASSERT_EQ(LoadScreen_Enter(), 1);
    Click(300, RowY(6));
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    // The move puts the hover on Yes so the press lands on a lit button.
    Move(kYesX, kYesY);
    Press(kYesX, kYesY);
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    Release(kYesX, kYesY);
    // The release on Yes stores the slot, posts a pending load request, closes the question and
    // clears the lit state.
    EXPECT_EQ(int{g_CommandWork.slotChoice}, 6);
    EXPECT_EQ(g_SceneRequest.code, SCENE_LOAD_SLOT);
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_ListWidget.okPressed, 0);

    // No closes the question.
    g_SceneRequest.pending = 0;
    // With pending cleared before re-entering, the No check sees that no new request was posted.
    ASSERT_EQ(LoadScreen_Enter(), 1);
    Click(300, RowY(6));
    Click(kNoX, kNoY);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(g_SceneRequest.pending, 0);
}

TEST_F(SlotScreen, SaveYesSavesAndAsksWhetherToGoOn)
{
    ASSERT_EQ(SaveScreen_Enter(), 1);
    Click(300, RowY(3));
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    // Yes on the save question saves at once, writes the file and the index record, and opens the
    // continue question.
    Click(kYesX, kYesY);
    EXPECT_TRUE(fs::exists(File("Save/orv3.sv3")));
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_CONTINUE);
    EXPECT_EQ(SaveSlot_InUse(3), 1);
    EXPECT_EQ(g_SaveSlotIndex.records[3].present, 1);
    EXPECT_EQ(std::string(g_SaveSlotIndex.records[3].familyName), "北条");
    EXPECT_EQ(g_ListWidget.okPressed, 0);

    // Going on returns to the game; the next save of the slot asks before overwriting.
    Click(kYesX, kYesY);
    // Yes on the continue question posts a resume request.
    EXPECT_EQ(g_SceneRequest.code, SCENE_RESUME);
    EXPECT_EQ(g_SceneRequest.pending, 1);
    EXPECT_EQ(g_AppState.subStep, 0);

    // The slot now holds a save, so the next save of it must open the overwrite question first.
    g_SceneRequest.pending = 0;
    ASSERT_EQ(SaveScreen_Enter(), 1);
    Click(300, RowY(3));
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_OVERWRITE);
    Click(kYesX, kYesY);
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_CONTINUE);
    // No on the continue question posts a request for the title scene.
    Click(kNoX, kNoY);
    EXPECT_EQ(g_SceneRequest.code, SCENE_TITLE_A);
    EXPECT_EQ(g_SceneRequest.pending, 1);
}

TEST_F(SlotScreen, ARefusedSaveClosesTheQuestionInsteadOfAskingToGoOn)
{
    // A folder in place of the save file makes the save fail.
    fs::create_directories(File("Save/orv3.sv2"));
    ASSERT_EQ(SaveScreen_Enter(), 1);
    Click(300, RowY(2));
    Headless_Boxes_Clear();
    Click(kYesX, kYesY);
    // The failure shows one message box, closes the question and leaves the slot free.
    EXPECT_EQ(Headless_Boxes().size(), 1u);
    EXPECT_EQ(g_AppState.subStep, 0);
    EXPECT_EQ(SaveSlot_InUse(2), 0);
}

TEST_F(SlotScreen, APressCapturesItsButton)
{
    SavedIn(0);
    ASSERT_EQ(LoadScreen_Enter(), 1);
    Click(300, RowY(0));
    ASSERT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);

    // Begun on No, slid onto Yes: neither lights, and the release there answers nothing.
    Move(kNoX, kNoY);
    Press(kNoX, kNoY);
    EXPECT_EQ(g_ListWidget.noPressed, 1);
    // Sliding onto Yes while held lights neither: the press stays with No.
    Move(kYesX, kYesY);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    EXPECT_EQ(g_ListWidget.noPressed, 0);
    // Releasing on Yes after a press begun on No answers nothing.
    Release(kYesX, kYesY);
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    EXPECT_EQ(g_SceneRequest.pending, 0);

    // Begun on Yes, released beside it: no answer; back onto Yes while held lights it again.
    Press(kYesX, kYesY);
    Move(500, 400);
    EXPECT_EQ(g_ListWidget.okPressed, 0);
    Move(kYesX, kYesY);
    EXPECT_EQ(g_ListWidget.okPressed, 1);
    Move(500, 400);
    // The release lands beside Yes, so the question stays open and nothing is posted.
    Release(500, 400);
    EXPECT_EQ(g_AppState.subStep, SLOTDIALOG_THISSLOT);
    EXPECT_EQ(g_SceneRequest.pending, 0);

    // Without the button held, moving over Yes lights nothing.
    Move(kYesX, kYesY);
    // After the release nothing is held, so hovering Yes does not light it.
    EXPECT_EQ(g_ListWidget.okPressed, 0);
}

TEST_F(SlotScreen, Screenshots)
{
    SavedIn(1);
    // A different year, turn, phase and clan level before the second save, so rows 1 and 5 show
    // different texts.
    g_SysData.year = 1582;
    g_SysData.turn = 5;
    g_AppState.resumePhase = PHASE_SENRYAKU;
    world->clan(hojo).level = 6;
    SavedIn(5);
    // A file the index does not hold shows as a present but free slot.
    Write("Save/orv3.sv6", std::vector<uint8_t>(16, 0));  // a file the index does not know

    ASSERT_EQ(SaveScreen_Enter(), 1);
    // Hovering row 5 before drawing makes it the red row.
    SlotScreen_Hover(300, RowY(5));
    SlotScreen_Draw();
    Shot("slot_save_screen");
    // The hovered row is drawn red: a red text pixel lies in row 5's band.
    const Plat_Surface* s = Surface_Draw();
    bool red = false;
    // Scans row 5's band for 0xF800, pure red in RGB565.
    for (int y = 92 + 52 * 5; y < 92 + 52 * 6 && !red; ++y) {
        for (int x = 112; x < 680 && !red; ++x) red = s->pixels[y * s->pitch + x] == 0xF800;
    }
    EXPECT_TRUE(red);

    // Slot 5 holds a save, so this opens the overwrite question; Yes is pressed but not released,
    // so the shot shows it lit.
    Click(300, RowY(5));
    Press(kYesX, kYesY);
    SlotScreen_Draw();
    Shot("slot_save_overwrite_question");

    ASSERT_EQ(LoadScreen_Enter(), 1);
    // The load screen with the question for slot 1 open.
    Click(300, RowY(1));
    SlotScreen_Draw();
    Shot("slot_load_question");
}

}  // namespace
