// The endings (top mode 5): the ending in which no clan unified the realm (three lines that
// dissolve), the fall of the player's clan (a band of fire burns the screen away) and the
// certificate ending (a timed sequence over landscapes with a certificate in vertical columns).
#pragma once

#include <cstdint>

// EndingKind: AppState subStep while the top mode is 5.
enum : uint8_t {
    ENDING_NO_UNIFICATION = 0,
    ENDING_CLAN_DESTROYED = 1,
    ENDING_CERTIFICATE = 3,  // any other value shows the certificate ending
};

struct EndingState {
    uint8_t dissolvePhase;          // 0 text shown, waiting; 1 dissolving
    int8_t dissolveWait;            // restart flag of the wait; -1 not waiting yet
    int16_t dissolveSteps;          // dissolve steps done, 0..13
    uint8_t dissolveMap[36][36];    // 1 = the cell of the 36 x 36 pattern is covered
    uint8_t stripStarted;           // the fire band has been placed
    int16_t stripY;                 // top of the fire band on the screen
    int8_t fireFrame;               // 0..15
};

struct EpilogueState {
    uint32_t startTime;  // system time of the sequence's first frame; 0 = not started
    int32_t stage;       // 0..4
    int32_t lastTick;    // -1 at program start
    uint8_t finished;    // 1 once the last stage has been reached
    int32_t lineCount;   // columns of the certificate text
};

extern EndingState g_EndingState;
extern EpilogueState g_EpilogueState;

enum : int32_t {
    ENDING_DISSOLVE_STEPS = 13,
    EPILOGUE_STAGE_COUNT = 5,
    EPILOGUE_TEXT_COUNT = 3,
};

// The second at which each certificate stage ends (-1: the last stage).
extern const int32_t kEpilogueStageEnd[EPILOGUE_STAGE_COUNT];
// The certificate texts (formats of our own: era, era year, season, given name; text 0 names
// the head twice), columns separated by line feeds.
extern const char* const kEpilogueTexts[EPILOGUE_TEXT_COUNT];

// One frame of the ending of the given kind.
void Ending_Screen_Draw(uint8_t kind);
// A left press on the ending screen: requests the title menu once the certificate sequence has
// finished; nothing in the other endings.
void Ending_Click(int16_t x, int16_t y);
void Ending_ButtonUp(int16_t x, int16_t y);
void Ending_MouseMove(int16_t x, int16_t y);
// Called when the update phase closes: does nothing, returns 0.
int Ending_Hook();

// One frame of the certificate sequence.
void Epilogue_Step();
// The certificate (index 0 unification, 1 征夷大将軍, 2 関白) in vertical columns into picture
// surface 3. eraName: 4 bytes; givenName: 8 bytes, neither needing a terminating zero.
// 1 drawn, 0 no font could be made (surface 3 is then black).
int Epilogue_Text_Draw(uint8_t index, const char* eraName, uint8_t eraYear, uint8_t turn,
                       const char* givenName);
// The era year in full numerals (一, 十, 十一, 二十四) into out (at least 8 bytes).
void Epilogue_EraYear_Format(uint8_t year, char* out, int32_t size);

void Epilogue_Scroll_Draw(int32_t t);
void Epilogue_Walker_Draw(int32_t t, uint32_t ms);
void Epilogue_Pan_Draw(int32_t t);
void Epilogue_Columns_Draw(int32_t t);
void Epilogue_TextBlend_Draw(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, int32_t level);
void Epilogue_Finale_Draw(int32_t t);
void Epilogue_LastPicture_Draw();
