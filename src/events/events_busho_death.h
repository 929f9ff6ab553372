// The death of a general: whether a relative takes over his record, the successor's
// name, abilities, post and stipend, and, without a successor, the release of his posts and
// castles and the sharing out of his soldiers and guns. Every operation acts on the general
// it is given, of whatever clan.
#pragma once

#include <cstdint>

#include "tables/game_tables.h"

// 1 when a successor took over the record, 0 when the general is now dead (and 0 with no
// change for a number that names no general).
uint8_t Busho_Death_Apply(int16_t busho);
// 1 when a successor takes over (draws as the rules go).
uint8_t Busho_Successor_Test(int16_t busho);
// Reads record `record` of the current scenario's general file into `out`; 1 read, 0 when the
// file is missing or short or the number is outside the file (out then unchanged).
uint8_t Busho_ScenarioRecord_Read(Busho* out, int32_t record);
// The role code from post and group: 0 head, 2 heir, 1 group head, 3 in the group's heirs,
// 4/5/7 家老/宿将/侍大将, 255 no post, 8 an invalid post.
uint8_t Busho_HouseCode_Get(int16_t busho);
// The successor's post by the role code, with the heir-list moves and castle releases.
uint8_t Busho_SuccessorPost_Get(int16_t busho, uint8_t code);
int32_t Busho_SuccessorStipend_Get(int16_t busho);
// Every castle the general lords goes to his clan's head, or is emptied when he has no clan or
// heads it himself; returns the lord class of the last one (255 none). The castle `except` is left
// alone.
int8_t Busho_LordedCastles_Release(int16_t busho, int16_t except);
// A general who leaves his clan with his group: every castle he lords that the group does not
// hold goes to his clan's head as Busho_LordedCastles_Release gives it (call it while his clan
// is still set), and he gives up the provinces he governs. Nothing for the clan's head himself.
void Busho_ClanCastles_Release(int16_t busho, int16_t group);
// Shares the general's soldiers and guns among his clan's generals in play.
void Busho_Heishi_Share(int16_t busho);

// The successor's given name: rule options 0 and 2 from the template's name, option 1 at
// random. Names are two double-byte characters and four zero bytes; a band's "党" stays.
void Busho_SuccessorName_Set(int16_t busho, const char* templateName);
void Busho_RandomName_Set(int16_t busho);
