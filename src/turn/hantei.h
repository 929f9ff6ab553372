// The judgement phase (判定, GamePhase 105) that closes every turn: end-of-turn adjustments,
// then the decision on the state of the game (court offers, unification, a rival's rise, the
// loss of the player's clan, the last turn), shown as an offer with Yes and No, a message
// before the ending, or nothing before the next turn.
#pragma once

#include <cstdint>

// HanteiCode, in AppState `subStep` while the phase is 105.
enum : uint8_t {
    HANTEI_NOT_JUDGED = 0,
    HANTEI_KANPAKU_OFFER = 1,
    HANTEI_KANPAKU_UNIFIED = 2,
    HANTEI_SHOGUN_OFFER = 3,
    HANTEI_SHOGUN_PACIFIED = 4,  // also the loss of the player's clan
    HANTEI_UNIFIED = 5,
    HANTEI_RIVAL_SHOGUN = 6,
    HANTEI_RIVAL_UNIFIED = 7,
    HANTEI_NOTHING = 8,
    HANTEI_LAST_TURN = 9,
};

// Ending codes (AppState `subStep` once the top mode is 5).
enum : uint8_t {
    ENDING_UNIFIED = 0,
    ENDING_SHOGUN = 1,
    ENDING_KANPAKU = 2,
    ENDING_DEFEAT = 4,
    ENDING_TIME_UP = 9,
};

// Court titles the judgement grants.
enum : uint8_t {
    KANS_SEII_TAISHOGUN = 0,
    KANS_KANPAKU = 2,
};

// One frame of the judgement phase. Returns 0.
int Hantei_Phase_Run();
// 1 while the offer box with its two buttons is shown.
int Hantei_Offer_Shown();
// Left release on the offer's buttons (y 312..340; Yes x 330..394, No x 410..474).
void Hantei_Button_Click(int16_t x, int16_t y);
// Left release while a command or information screen is open: settles the lit button.
void Hantei_Button_Hover(int16_t x, int16_t y);
// The No answer: the ending, with the ending code of the current HanteiCode.
void Hantei_Ending_Start();
// The HanteiCode turned into the ending code and the ending's scene code, without starting it.
void Hantei_EndingCode_Set();
// Waits 2000 ms (nothing while the left button is held), then opens the next turn's update
// phase. 1 once it has, else 0.
int UpdatePhase_Enter();
// The judgement's waits back to idle, as at program start.
void Hantei_Machine_Reset();

// ---- the first frame's work
void Hantei_Subsidy_Pay();
void Busho_Loyalty_Drift();
void Busho_Recovery_Halve();
// Decides the HanteiCode; may start the ending.
void Hantei_Checks_Run();
// The stipends of the clan's generals in play.
double Daimyouke_Stipend_Sum(uint8_t clan);

// ---- the checks: 1 passed, 0 not
int Hantei_Kanpaku_Check(uint8_t stage);
int Hantei_Shogun_Check(uint8_t stage);
int Hantei_East_Check();
int Hantei_Unified_Check();
int Hantei_Rival_Check(uint8_t stage, uint8_t clan);
