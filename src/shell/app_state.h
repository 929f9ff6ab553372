// Where the whole program stands: top mode, phase, steps, whose turn it is, the battle being
// fought. The block's byte image is part of the save file, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct AppState {
    uint32_t active;          // +0  non-zero while the application is active
    uint32_t hdc;             // +4  handle slots of the saved image; the real handles live
    uint32_t hwnd;            // +8  in the platform layer, these only keep the byte image
    uint32_t hinstance;       // +12
    int32_t cmdShow;          // +16
    uint32_t fonts[6];        // +20
    uint8_t messageWait;      // +44
    uint8_t aiPrepDone;       // +45
    uint8_t topMode;          // +46 TopMode
    uint8_t phase;            // +47 GamePhase in top mode 4, MenuScreen in top mode 3
    uint8_t step;             // +48
    uint8_t subStep;          // +49
    uint8_t battleTurn;       // +50
    uint8_t resumeTopMode;    // +51
    uint8_t resumePhase;      // +52
    uint8_t resumeStep;       // +53
    uint8_t resumeSubStep;    // +54
    uint8_t interrupt;        // +55
    uint8_t interruptSaved[3];// +56 phase, step, subStep
    uint8_t startProvince;    // +59
    uint8_t playerClan;       // +60 255 = none
    uint8_t pad61;            // +61
    int16_t reserved62;       // +62
    int16_t startHead;        // +64
    uint8_t actingClan;       // +66 255 = none
    uint8_t otherClan;        // +67 255 = none
    int16_t phaseCounter;     // +68
    uint8_t pad70[2];         // +70
    uint8_t pause;            // +72
    uint8_t cpuAction;        // +73
    uint8_t playerAnswer;     // +74
    uint8_t armySlot;         // +75 255 = none
    int16_t battleIndex;      // +76
    uint8_t battleScreenCount;// +78
    uint8_t battleSource;     // +79
    int16_t battlePassA;      // +80
    int16_t battlePassB;      // +82
    uint8_t scenario;         // +84
    uint8_t kaisrActive;      // +85
    uint8_t kaibsActive;      // +86
    uint8_t pad87;            // +87
};
#pragma pack(pop)

static_assert(sizeof(AppState) == 88, "AppState is an 88-byte saved block");
static_assert(offsetof(AppState, messageWait) == 44);
static_assert(offsetof(AppState, topMode) == 46);
static_assert(offsetof(AppState, playerClan) == 60);
static_assert(offsetof(AppState, startHead) == 64);
static_assert(offsetof(AppState, actingClan) == 66);
static_assert(offsetof(AppState, phaseCounter) == 68);
static_assert(offsetof(AppState, pause) == 72);
static_assert(offsetof(AppState, battleIndex) == 76);
static_assert(offsetof(AppState, battlePassA) == 80);
static_assert(offsetof(AppState, scenario) == 84);
static_assert(offsetof(AppState, kaibsActive) == 86);

// TopMode
enum : uint8_t {
    TOPMODE_STARTUP = 0,
    TOPMODE_DISPLAY = 1,
    TOPMODE_OPENING = 2,
    TOPMODE_MENU = 3,
    TOPMODE_GAME = 4,
    TOPMODE_ENDING = 5,
};

// MenuScreen (in `phase` while the top mode is 3)
enum : uint8_t {
    MENUSCREEN_TITLE = 0,
    MENUSCREEN_SLOTS = 1,
    MENUSCREEN_CLANLIST = 2,
    MENUSCREEN_OPTIONS = 3,
};

// GamePhase (in `phase` while the top mode is 4)
enum : uint8_t {
    PHASE_KOUSHIN = 4,
    PHASE_SEIJI = 5,
    PHASE_GAIKOU = 6,
    PHASE_GUNBI = 7,
    PHASE_SENRYAKU = 8,
    PHASE_BATTLE = 9,
    PHASE_KASSEN_GROUPS = 10,
    PHASE_KASSEN_MARCHES = 11,
    PHASE_KOUJOU = 12,
    PHASE_KASSEN_START = 20,
    PHASE_HANTEI = 105,
};

extern AppState g_AppState;

// 1 when the clan is the player's. In a game without a player's clan (255) no clan is his, not
// even the none of a castle nobody owns, of a battle of groups that no clan acts in or of an
// exchange that asks no clan: the tests of whether the player acts use it, so that no input
// reaches a computer clan's turn.
inline int Clan_IsPlayer(uint8_t clan)
{
    return g_AppState.playerClan != 0xFF && clan == g_AppState.playerClan;
}

// 1 while the player's clan acts; never while no clan acts, nor in a game without a player's clan,
// so that no input reaches a computer clan's turn nor the news of an exchange that asks no clan.
// The one test of whether the player acts, for the screens, the mouse and the commands alike.
inline int Player_Acts()
{
    return Clan_IsPlayer(g_AppState.actingClan);
}

// 1 while an exchange between two parties is open (the other party is set).
inline int Exchange_Open()
{
    return g_AppState.otherClan != 0xFF;
}
