// The grades Ａ..Ｆ (0..5, 0 best) in which the player sees other generals' abilities and
// loyalty, settled once when a new game begins, and the other start-of-game draws that go
// with them. The draws come in a fixed order, so a seed replays them exactly.
#pragma once

#include <cstdint>

// In this order: the four ability grades of every general (a roll, then 武勇 統率 知謀 政治),
// the loyalty grade of every general (a second roll each), every general's `fileRecord`
// (Busho_Random_Pick), then the seen soldier figures of every general and the seen levy
// figures of every castle.
void Busho_Grades_Init();

// Writes the grade of the value into the field. random 0: bands of 20, with one draw
// (even: the better grade) on the bands that straddle two grades; random not 0: one draw
// q = r mod 100 decides alone.
void Busho_Grade_Compute(uint8_t random, uint8_t& grade, uint8_t value);
void Busho_Grade_ComputeB(uint8_t random, uint8_t& grade, uint8_t value);

// 1 when this general's grades are guessed at random: in play, one draw q = r mod 100 and
// 1 when aged below 25 with q < 10 or below 35 with q < 5; not in play, 1 when q < 10.
uint8_t Busho_GradeRandom_Roll(int16_t busho);

// A general drawn at random, each general with `pickCount` below 20 weighing 20 - pickCount
// (one draw r, the entry at r modulo the total weight); the picked general's `pickCount`
// rises by a second draw r2 & 3, to at most 20. -1 when every general weighs 0 (one draw
// only).
int16_t Busho_Random_Pick();
