// The rule options chosen for a game and the rule-options screen (MenuScreen 3).
//
// RuleOptions is a 40-byte block, zero at program start, of which the first 38 bytes are saved
// with the game. Besides the three rules of the options screen it keeps the judgement phase's
// court-offer and rival stages, the per-turn marks of the politics commands and four flags of
// the information lists; each writer changes only its own bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct RuleOptions {
    uint8_t reserved0[3];     // +0
    uint8_t koukeiBusho;      // +3  後継武将: 0 生まれ変り, 1 乱数発生, 2 なし
    uint8_t koukeiBushoName;  // +4  後継武将名: 1 通常, 0 慣習
    uint8_t reserved5;        // +5
    uint8_t randomShoukaku;   // +6  ランダム昇格大名: 1 on (read by the scenario start)
    uint8_t offerStage;       // +7  court offers: 0 none yet, 1 first made, 2 second stage
    uint8_t rivalStage;       // +8  0 no rival, 1 shogun, 2 unified, 3 the player went on
    uint8_t rivalClan;        // +9
    uint8_t reserved10[2];    // +10
    uint8_t seijiUsed[22];    // +12 one used-this-turn mark per politics command id
    uint8_t jouhouFlags[4];   // +34 flags of the information lists
    uint8_t unsaved38[2];     // +38 not part of the save
};
#pragma pack(pop)
static_assert(sizeof(RuleOptions) == 40, "RuleOptions is a 40-byte block");
static_assert(offsetof(RuleOptions, koukeiBusho) == 3);
static_assert(offsetof(RuleOptions, randomShoukaku) == 6);
static_assert(offsetof(RuleOptions, rivalClan) == 9);
static_assert(offsetof(RuleOptions, seijiUsed) == 12);
static_assert(offsetof(RuleOptions, jouhouFlags) == 34);

enum : uint32_t {
    RULEOPTIONS_SAVED_BYTES = 38,
};

extern RuleOptions g_RuleOptions;

// A new game from the title menu: the bytes that belong to a game (the court-offer and rival
// stages, the per-turn command marks and the information lists' flags) go back to their
// program-start zero, so that nothing of an earlier game of the same run carries over; the
// three rules of the options screen stay as chosen.
void RuleOptions_NewGame_Clear();

// The screen's cursor (SceneRequest `code`): the RuleOptions byte of the hovered row, the OK
// button, or 255.
enum : uint8_t {
    OPTIONS_ROW_KOUKEI = 3,
    OPTIONS_ROW_NAME = 4,
    OPTIONS_ROW_SHOUKAKU = 6,
    OPTIONS_OK = 8,
};

// Draws the screen: the three rule rows with their buttons, the OK panel and the help texts.
void Options_Draw();
// Mouse move: the hovered row (or OK) into the cursor. Returns 1.
int Options_Hover(int16_t x, int16_t y);
// Left press (and double click): a press on a rule's button selects it; a press elsewhere in
// the row steps (後継武将) or flips (the other two) the rule. Returns 1.
int Options_Click(int16_t x, int16_t y);
// Left release: over OK requests the title menu; always ends the press.
void Options_Release(int16_t x, int16_t y);
