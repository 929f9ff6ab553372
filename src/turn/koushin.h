// The update phase (更新, GamePhase 4): a step machine run one call a frame that advances the
// calendar, clears the per-turn marks of the world, decides the province rulers and runs the
// world's own turn step by step, then opens the politics phase. It also keeps the lists the
// event steps read (landless clans, region hegemons, dead heads, the typhoon tracks) and
// draws the date line of the main game screen.
#pragma once

#include <cstdint>

enum : int {
    KOUSHIN_STEP_LAST = 17,
    TAIFUU_TRACKS = 33,
};

// KoushinStep
enum : uint8_t {
    KSTEP_START_WAIT = 0,
    KSTEP_ERA = 1,
    KSTEP_DATE = 2,
    KSTEP_TURN_RESET = 3,
    KSTEP_RULERS = 4,
    KSTEP_KAISEN = 5,
    KSTEP_GAIKOU = 6,
    KSTEP_TOZAMA_GOUZOKU = 7,
    KSTEP_TENKOU = 8,
    KSTEP_KOUZAN_IKKI = 9,
    KSTEP_BAKUFU = 10,
    KSTEP_ECONOMY = 11,
    KSTEP_BUSHO = 12,
    KSTEP_GROUPS = 13,
    KSTEP_OIE = 14,
    KSTEP_CLAN_UPKEEP = 15,
    KSTEP_REROLL = 16,
    KSTEP_AI_PREP = 17,
};

// The clans in use (`gone` not 1) that own no castle, in clan order, 255 after them.
extern uint8_t g_LandlessClans[102];
// The landless-clan list as the queries read it (102 bytes, 255 ends).
const uint8_t* LandlessClans_Get();
// Per region slot 0..9 the hegemon clan, 255 none.
extern uint8_t g_HegemonList[10];
// Per clan the head who died this turn, -1 none.
extern int16_t g_DeadHeadList[102];
// The typhoon tracks the weather step reads: byte 0 one province, bytes 1..3 a first
// group, bytes 4..7 a second group (255 none). A working copy of kTaifuuRoute.
extern uint8_t g_TaifuuWork[TAIFUU_TRACKS][8];
extern const uint8_t kTaifuuRoute[TAIFUU_TRACKS][8];

// One frame of the update phase. Returns 1 in the frame that opens the politics phase,
// else 0. Does nothing while a scene request is pending.
int Koushin_Step_Run();
// The current KoushinStep.
uint8_t Koushin_Step_Get();
// Marks the running call of Koushin_Step_Run as one that writes no general: a step calls it
// where it only shows a message or waits, and no path that led there in this call wrote one.
void Koushin_Step_Hold();
// 1 when the last call of Koushin_Step_Run was so marked and left its step unfinished.
int Koushin_Step_Held();
// Puts the step machine back to its state at program start (step 0, the start-up wait
// and the era set-up still to come).
void Koushin_Machine_Reset();
// Puts the step machine where it stands between two turns: the next update phase runs its
// steps from the era set-up, or from the start-up wait while the run has not passed it. The
// resumable steps start again from their first sub-step.
void Koushin_Machine_Rewind();

// Turn 5 goes on to turn 0 of the next year (the era year rises with the year); any other
// turn rises by one.
void Calendar_Date_Advance();
// The turn-start resets of the provinces, castles, generals, groups and clans.
void Koushin_TurnReset_Run();
// Province rulers: a clan holding more than 75 percent of a province's yield rules it.
void Koushin_SiroTotals_Run();
// Fills the 102-byte list with the clans in use that own no castle, 255 after them.
void Daimyouke_Landless_List(uint8_t* list);
void Koushin_HegemonList_Build();
// The date line of the main game screen: turn name, western year, era and era year.
void Date_Line_Draw();
// The era part of the date line, "（永禄 二十一年）"; its length (0 when the era index is
// outside the table).
int32_t Date_Era_Format(char* out, int32_t size);
