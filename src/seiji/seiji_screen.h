// The politics command screen's own pieces: the step handlers of the left button, the row hit
// test of the 8-row lists, the arrow and thumb states, the painter's parts and its hold.
#pragma once

#include <cstdint>

// The row 0..7 of an 8-row command list under (x, y) within the column left..right, else -1.
int Seiji_ListRow_Hit(int16_t x, int16_t y, int16_t left, int16_t right);
// The arrow and thumb states of the step's lists from the pointer (the hover and the tail of
// every click call).
void Seiji_ListStates_Set(int16_t x, int16_t y);

void Seiji_KuniList_Click(int16_t y);
void Seiji_SiroList_Click(int16_t x, int16_t y);
void Seiji_BushoList_Click(int16_t y);
void Seiji_TargetSiro_Click(int16_t x, int16_t y);
void Seiji_KuniBatch_Click(int16_t x, int16_t y);
void Seiji_WayChoice_Click(int16_t x, int16_t y);
void Seiji_Confirm_Click(int16_t x, int16_t y);
// The Yes (1) and No (2) buttons of a question box at their release, else 0.
int Seiji_Question_Track(int16_t x, int16_t y);
void Seiji_PreConfirm_Click(int16_t x, int16_t y);

// The painter: the step's sprites, its hold and its texts.
void Seiji_Screen_DrawStep(uint8_t command, uint8_t step);
// Draws one scroll bar of the step (0 bar A, 1 bar B), scrolling its list while an arrow is
// held.
void Seiji_ScrollBar_Draw(uint8_t step, uint8_t bar);
// The hold state shared by the result lines and the 転封 notice: -1 idle, 1 restart, 0 waiting.
int8_t Seiji_ResultWait_Get();
void Seiji_ResultWait_Reset();
