// The field battle: the battle in progress and the per-frame entries the frame handlers call.
#pragma once

#include <cstdint>

enum : int {
    KASSEN_SIDE_UNITS = 13,     // at most 12 generals and, in a siege, the garrison unit
    KASSEN_GARRISON_BUSHO = 9999,
    KASSEN_BUTTON_COUNT = 23,
    KASSEN_MSG_LINES = 3,
    KASSEN_REPORT_LINES = 96,
    KASSEN_KOUJOU_LIST = 56,
};

// KassenKind
enum : uint8_t {
    KASSENKIND_FIELD = 1,
    KASSENKIND_SIEGE = 2,
};

// KassenResult
enum : uint8_t {
    KASSENRESULT_NONE = 0,
    KASSENRESULT_A_WON = 1,
    KASSENRESULT_B_WON = 2,
    KASSENRESULT_UNDECIDED = 3,
};

// Tenkou: the weather of a turn. 5, 6 and 8 replace 3, 4 and 7 in the winter periods; 7 and 8
// end the battle.
enum : uint8_t {
    TENKOU_KAISEI = 0,   // 快晴
    TENKOU_HARE = 1,     // 晴れ
    TENKOU_KUMORI = 2,   // 曇り (霧 while fog is 1)
    TENKOU_KOSAME = 3,   // 小雨
    TENKOU_AME = 4,      // 雨
    TENKOU_MIZORE = 5,   // 霙
    TENKOU_YUKI = 6,     // 雪
    TENKOU_ARASHI = 7,   // 嵐
    TENKOU_FUBUKI = 8,   // 吹雪
};

// Chikei (the battlefield's ground) is the road terrain of tables/siro.h.

// Jinkei: a side's formation.
enum : uint8_t {
    JINKEI_LINE = 0,
    JINKEI_CRESCENT = 1,
    JINKEI_WEDGE = 2,
    JINKEI_SLANT_LEFT = 3,
    JINKEI_SLANT_RIGHT = 4,
};

// KassenUnitState
enum : uint8_t {
    KASSENUNIT_FIELD = 0,          // on the field
    KASSENUNIT_OFF = 1,            // off the field (unplaced, held back, left, taken out)
    KASSENUNIT_AMBUSH = 2,         // 伏兵 in the flank strip
    KASSENUNIT_DETACHED = 3,       // 別働隊 in the flank strip
    KASSENUNIT_NOT_DEPLOYED = 255,
};

// KassenCommand: a unit's part in the action being resolved.
enum : uint8_t {
    KASSENCMD_NONE = 0,
    KASSENCMD_ATTACK = 1,
    KASSENCMD_CHARGE = 2,
    KASSENCMD_GUNFIRE = 3,
    KASSENCMD_TAKE_ATTACK = 4,
    KASSENCMD_TAKE_CHARGE = 5,
    KASSENCMD_TAKE_GUNFIRE = 6,
    KASSENCMD_ADVANCE = 7,
    KASSENCMD_RAPID_ADVANCE = 8,
    KASSENCMD_STEP_BACK = 9,
    KASSENCMD_LEAVE = 10,
};

// KassenSubState: the battle's step byte (AppState.step) in phase 9.
enum : uint8_t {
    KSUB_VIEW = 20,
    KSUB_ARMIES = 21,
    KSUB_OPENING = 22,
    KSUB_FORMATION = 23,
    KSUB_DEPLOY = 24,
    KSUB_TURN = 25,
    KSUB_WEATHER = 26,
    KSUB_STRENGTH = 27,
    KSUB_INITIATIVE = 28,
    KSUB_SIDE_A = 29,
    KSUB_SIDE_B = 30,
    KSUB_SUNSET = 32,
    KSUB_END = 33,
    KSUB_SCENE = 34,
    KSUB_TARGET = 35,
    KSUB_ACTION = 36,
    KSUB_DETACHED = 39,
    KSUB_MESSAGE = 40,
    KSUB_RESERVE = 41,
    KSUB_RETREAT = 42,
    KSUB_REPORT = 43,
    KSUB_EVENTS = 44,
};

// KassenDeployStep: AppState.subStep in sub-states 22 to 24.
enum : uint8_t {
    KDEPLOY_OPENING = 0,
    KDEPLOY_PLACE = 40,
    KDEPLOY_PLACE_CONFIRM = 41,
    KDEPLOY_PLACE_REFUSED = 42,
    KDEPLOY_AMBUSH_OFFER = 43,
    KDEPLOY_AMBUSH_PLACE = 44,
    KDEPLOY_AMBUSH_CONFIRM = 45,
    KDEPLOY_AMBUSH_REFUSED = 46,
    KDEPLOY_DETACHED_OFFER = 47,
    KDEPLOY_DETACHED_PLACE = 48,
    KDEPLOY_DETACHED_CONFIRM = 49,
    KDEPLOY_DETACHED_REFUSED = 50,
    KDEPLOY_FORMATION_CONFIRM = 51,
    KDEPLOY_FORMATION_REFUSED = 52,
    KDEPLOY_OPENING_WAIT = 53,
    KDEPLOY_CHOOSER = 255,
};

// KassenTurnStep: AppState.subStep while a side acts (and in sub-states 39 and 41).
enum : uint8_t {
    KTURN_TARGET_START = 37,
    KTURN_TARGET_PICK = 38,
    KTURN_BANNER = 56,
    KTURN_START = 57,       // sub-states 39 and 41
    KTURN_CHOOSE = 58,
    KTURN_CONFIRM = 59,
    KTURN_PLACE = 60,
    KTURN_PICK = 61,
    KTURN_AI_RATE = 62,
    KTURN_AI_ENTRY = 63,
    KTURN_AI_AMBUSH = 64,
    KTURN_AI_DETACHED = 65,
    KTURN_AI_ORDER = 66,
    KTURN_AI_UNIT = 67,
    KTURN_AI_END = 68,
};

// One unit of a side.
struct KassenUnit {
    uint8_t power;           // quality term of the attack strength
    uint16_t soldiersStart;  // soldiers at the start of the battle
    uint16_t soldiers;
    uint16_t strengthStart;
    uint16_t strength;
    uint16_t soldiersShown;  // soldiers as the other side sees them
    uint16_t gunsShown;
    uint8_t acted;
    uint8_t morale;
    uint8_t fatigue;
    uint8_t disordered;
    int8_t bonus;
    uint8_t attacked;
    uint8_t penalty;
    uint8_t seenTurns;
    int16_t busho;           // 9999 = a castle's garrison
    uint8_t state;           // KassenUnitState: 255 not yet deployed (cannot be chosen)
    uint8_t col;             // 255 not placed
    uint8_t row;
    uint8_t routed;
    uint8_t killed;
    uint8_t command;
    uint8_t seen;
    int16_t screenX, screenY;
    int16_t castleTo;
    int16_t castleFrom;
};

// A right-panel button or popup item of the battle screen.
struct KassenButton {
    uint8_t state;    // 0 not offered, 1 offered, 2 offered and under the cursor
    uint8_t pressed;
    int16_t x, y;
};

// The battle in progress: one block, zero-filled at each battle set-up, never saved.
struct KassenState {
    uint8_t turn;
    uint8_t lastTurn;
    int8_t weatherValue;
    int8_t weatherTrend;
    uint8_t sideAFirst;
    uint8_t snow;
    uint8_t playerBattle;   // 1 while a battle that involves the player is pending or fought
    uint8_t playerTurnShown;
    uint8_t uprising;       // 1 while an uprising's attack is fought
    uint8_t relief;         // 1 for a relief battle fought out of a siege
    uint8_t cautiousB;
    uint8_t cautiousA;
    uint8_t result;         // KassenResult
    uint8_t computerOnly;
    uint8_t playerDefends;  // 1 when the player defends
    uint8_t kassenKind;     // KassenKind
    uint8_t width;          // the battlefield's width class
    uint8_t terrain;
    uint8_t spriteSet;
    uint8_t weather;
    uint8_t fog;
    uint8_t wideField;
    uint8_t viewDrag;
    uint8_t listDrag;
    int16_t listDragY;
    uint8_t enemyOverview;
    uint8_t countA, countB;            // units of side A and side B, at most 13
    uint8_t savedCountA, savedCountB;  // counts of the parked units of a relief battle
    uint8_t selectedUnit;              // side-A unit chosen by the player, 255 none
    uint8_t actor, target;
    int8_t actionFrame;
    uint8_t actionResolved;
    uint8_t placeRow;
    uint8_t formationA, formationB;
    int16_t listThumbY;
    uint8_t listTop;
    int32_t viewRect[4];
    int32_t stripRect[4];
    int32_t fieldRect[4];
    int32_t pictureRect[4];
    int32_t hillRect[4];
    uint8_t splitUnitA, splitUnitB;
    uint8_t splitFromA, splitFromB;
    int16_t scrollX;
    int16_t dragStartX;
    int16_t dragDelta;
    int16_t dragBaseX;
    int16_t viewWidth;
    uint8_t commanderA, commanderB;
    uint8_t strategistA, strategistB;
    int32_t sideBTotal;
    int32_t sideATotal;
    uint8_t weakUnitB[KASSEN_SIDE_UNITS];
    uint8_t detachedLimitB, detachedLimitA;
    KassenUnit unitsA[KASSEN_SIDE_UNITS];
    uint8_t poseA[KASSEN_SIDE_UNITS];
    KassenUnit unitsB[KASSEN_SIDE_UNITS];
    uint8_t poseB[KASSEN_SIDE_UNITS];
    uint8_t aiOrder[KASSEN_SIDE_UNITS];
    char garrisonName[17];   // an 8-byte castle name and 城守備兵, and the terminating zero
    uint8_t garrisonTerms[3];
    KassenUnit savedA[KASSEN_SIDE_UNITS];  // side A parked while a relief battle is fought
    KassenUnit savedB[KASSEN_SIDE_UNITS];
    int16_t fieldOriginX;
    uint8_t height[11][9];
    KassenButton buttons[KASSEN_BUTTON_COUNT];
    int16_t reportPanelX, reportPanelY;
    int16_t msgPanelX, msgPanelY;
    uint8_t msgCount;
    char msgLines[KASSEN_MSG_LINES][128];
    uint8_t clanAtk;        // attacking clan; 255 a group's or an uprising's attack
    uint8_t clanDef;
    int16_t groupAtk;
    int16_t groupDef;
    int16_t castleTarget;   // the castle attacked
    int16_t castleOrigin;
    int16_t castleTargetB;
    int16_t castleOriginB;
    int16_t commanderBushoA, commanderBushoB;
    int16_t strategistBushoA, strategistBushoB;
    int16_t castle;         // the castle fought over (set at battle set-up)
    uint8_t koujouCommand;  // the siege command of the turn (5 retreat)
    uint8_t fortTarget;
    int16_t koujouList[KASSEN_KOUJOU_LIST];
    uint8_t koujouListCount;
    int16_t weatherPrev;
    char report[KASSEN_REPORT_LINES][256];
    uint8_t reportFlags[KASSEN_REPORT_LINES];
    uint8_t reportCount;
    int16_t fateBusho;
};

extern KassenState g_KassenState;

// The command work area's words the field battle uses as its own: the side-A unit being ordered
// or placed, or the column chosen for a reserve general (-1 none); the kind of the pending
// target choice (0 melee, 1 charge, 2 gunfire). The target marks are the first entries of
// g_CommandWork.bushoListA, the entry mode of the reserve generals and the automatic battle's
// previous weather value g_CommandWork.clanChoice.
extern int16_t g_KassenPopupUnit;
extern int16_t g_KassenAttackKind;

// Phase 20: one step a frame of loading the battle sounds.
void Kassen_Sounds_Load();
// One frame of an automatic field battle between computer clans.
void Kassen_Auto_Frame();
// The player's field battle: the per-frame draw and the step machine.
void Kassen_Screen_Draw();
void Kassen_SubState_Run();
// Loads the battlefield pictures and sets the view. 1 done; 0 when a picture is missing: it is
// reported and its surface left empty, and the battle goes on.
int Kassen_Sprites_Load(uint8_t width, uint8_t terrain, uint8_t weather);
// Enters the field battle: phase 9 at sub-state 21, with its button and panel pictures.
void Kassen_Phase_Enter();
// The field-battle screen's mouse handlers (phase 9); each reads the position from MouseState.
void Kassen_Mouse_Move();
void Kassen_Mouse_LeftDown();
void Kassen_Mouse_LeftUp();
void Kassen_Mouse_RightDown();
void Kassen_Mouse_RightUp();
// The announcement of the battle being fought on the message line (phases 9, 10 and 11).
void Kassen_Attack_Announce();
// The battle check of phase 10, once a frame while no battle with the player is pending: 1 when
// it has set up a battle, else 0; after its second pass it moves the game to phase 11.
int Kassen_Group_Check();
// The battle check of phase 11 for one clan: 1 when it has set up a battle for the clan's next
// open march, 0 when the clan has no march left to fight.
int Kassen_Clan_Check(uint8_t clan);
// The naval defeats of the update phase's sea area (the defeat lists of CommandWork), shown one
// after another on the status line: 1 when none is left to show, 0 while one is on screen.
int Kaisen_Defeat_Announce(uint8_t area);
