// The world events and house changes.
#pragma once

// The update steps of the world events, each called once a frame while its step runs:
// 1 when the step is finished, 0 while its messages or questions still run.
int Koushin_Gaikou_Step();          // diplomacy upkeep
int Koushin_TozamaGouzoku_Step();   // outside vassals and gentry
int Koushin_Tenkou_Step();          // weather and harvest
int Koushin_KouzanIkki_Step();      // mines and uprisings
int Koushin_Bakufu_Step();          // the shogunate and the schedules of changes
int Koushin_Busho_Step();           // the generals' lives
int Koushin_BushoGroup_Step();      // the groups
int Koushin_Oie_Step();             // intrigue
// The groups' and the intrigue steps start again from their first sub-step.
void Koushin_BushoGroup_Reset();
void Koushin_Oie_Reset();

// ---- the event question dialog
#include <cstdint>

// The event dialogs' state for the whole run (zero at start, never saved).
struct EventDialogState {
    uint8_t answer;        // 0 none yet, 1 the first button, 2 the second
    uint8_t textPending;   // 1: the question's message is formatted at the next text draw
    int16_t pressedRow;    // list windows: -1 none
    int16_t chosenRow;
    uint8_t listStep;
    int16_t listFlow;
    uint8_t okPending;
    uint8_t pressedLine;
    uint8_t yesLeft, noLeft, upLeft, downLeft;
    char message[256];
    char listPrompt[256];
    char names[2][18];
};
extern EventDialogState g_EventDialogState;

// EventQuestionKind: the first argument of EventDialog_Text_Draw (0..11; 9 has no text).
enum : uint8_t {
    EVENTQ_AID = 0,
    EVENTQ_DOUMEI_BREAK = 1,
    EVENTQ_GOUZOKU_JOIN = 2,
    EVENTQ_INKYO = 3,
    EVENTQ_INKYO_RAISE = 4,
    EVENTQ_RONIN = 5,
    EVENTQ_NAIOU = 6,
    EVENTQ_SHOGUN = 7,
    EVENTQ_CHOUTEI = 8,
    EVENTQ_KANS_CONFIRM = 10,
    EVENTQ_NAIOU_GROUP = 11,
    EVENTQ_KIND_COUNT = 12,
};

// Clears the buttons, the list choices and the answer before a new question.
void EventDialog_Reset();
// Draws the dialog box with the button pair; 1 once a button has been chosen (answer set).
uint8_t EventDialog_Frame_Draw(uint8_t pair);
// Draws the question of the kind (subject: a general, group or clan; value: an amount).
void EventDialog_Text_Draw(uint8_t kind, int16_t subject, int32_t value);
// The word of ability 0..3 (武勇 統率 知謀 政治) or 4 (忠誠) in the ronin question: the grade
// letter, or for a hidden grade the tens of the value ("０".."９", then "10"..).
void EventDialog_Ability_Word(int16_t busho, uint8_t ability, char* out, int32_t size);
// The buttons: a press holds the button under (x, y); a move lets a held button follow the
// cursor; the release answers 1 or 2 from a button still held, else 0.
void EventDialog_Button_Press(int16_t x, int16_t y);
void EventDialog_Button_Hover(int16_t x, int16_t y);
uint8_t EventDialog_Button_Release();

// The mouse of the update phase's event dialogs (phase 4).
void EventDialog_MouseMove();
void EventDialog_LeftDown();
void EventDialog_LeftUp();
void EventDialog_RightDown();

// ---- succession and house changes the battle aftermath calls
// The first usable general (appeared, in service, alive) of the clan's heir list, -1 when
// none; status 0 found, 1 living heirs none of whom is usable yet, 2 none.
int16_t Daimyouke_Heir_Find(uint8_t clan, uint8_t* status);
// A new head among the clan's generals in play when no heir is usable; -1 when none.
int16_t Daimyouke_HeadCandidate_Find(uint8_t clan);
// Makes the general the clan's head; the status of Daimyouke_Heir_Find decides how he leaves
// his group.
void Daimyouke_Head_Install(uint8_t clan, int16_t busho, uint8_t status);
// Chooses and installs a new head for the group (-1 when none); writes the old head's name
// into the buffer (at least 32 bytes) when the head changes.
int BushoGroup_NewHead_Choose(int16_t group, char* oldHeadName);
// After the clan head withdrew to the castle that became the clan's main castle: a 譜代
// group he leads whose home castle was lost moves its home castle or becomes an officer band.
void BushoGroup_LostHonjou_Fix(uint8_t clan, int16_t castle);
