// What the politics command screen's step machine and painter call of the personnel (人事) and
// succession (世継) families: their executors, the handlers of their own steps, their set-ups
// and their text painters.
#pragma once

#include <cstddef>
#include <cstdint>

// The executors of the player's command: 1 done, 0 refused (nothing changed).
int Jinji_Command_Exec();
int Yotsugi_Command_Exec();

// Steps 5, 6, 7, 8, 9, 12, 14 and 15 (the pointer's x and y).
void Tenpou_KuniList_Click(int16_t x, int16_t y);
void Kazou_Slider_Click(int16_t x, int16_t y);
void Kanshoku_List_Click(int16_t x, int16_t y);
void Yorioya_List_Click(int16_t x, int16_t y);
void Yoriki_Lists_Click(int16_t x, int16_t y);
void Tenpou_Lists_Click(int16_t x, int16_t y);
void Tenpou_Reselect_Click(int16_t x, int16_t y);
void Tenpou_Quit_Click(int16_t x, int16_t y);
// The 転封 set-up after its general is picked (to step 5 or 12), and the 加増 set-up (step 6).
void Tenpou_Setup();
void Kazou_Setup();
// How many castles the general may be made lord of.
int32_t Busho_JoushuLimit_Get(int16_t general);

// The texts of the commands 10..22 for a step.
void Jinji_Text_Draw(uint8_t id, uint8_t step);
// One ability column of a general (kind 0 武勇 .. 3 政治) as the personnel lists show it.
void Jinji_AbilityText_Get(char* text, size_t size, int16_t general, uint8_t kind);

// The TenpouFlags entries, kept in general list B while 転封 is entered.
enum : uint8_t {
    TENPOU_ALL_KEPT_MARKED = 1,
    TENPOU_HAS_KUNI = 2,
    TENPOU_CAN_EXECUTE = 4,
    TENPOU_KYOJOU_NOTICE = 8,
    TENPOU_KEPT_NOT_EMPTY = 10,
    TENPOU_CAN_MOVE = 11,
};

// Shared by the step handlers and the right button: the command's price shown as nothing, and
// the list marks cleared (all of them, or the first `count`).
void Seiji_Cost_Clear();
void Seiji_Marks_ClearAll();
void Seiji_Marks_Clear(int32_t count);
