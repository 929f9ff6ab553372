// The history replay: a developer screen of the ending that shows, turn after turn, where the
// player's clan held castles, one record of "trewu\ayud.dat" every 1500 ms, and then hands over
// to the ending pictures. A province picked on the map lists the clans present there; a listed
// clan can be shown instead of the player's. The game never enters it: EndingTest_Enter and
// HistoryReplay_Frame are reached by no call of the game.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One turn of the history file (records back to back, no header).
struct HistoryRecord {
    uint16_t year;            // +0
    uint8_t turn;             // +2    0..5
    uint8_t presence[6630];   // +3    [clan * 65 + province]: 1 when the clan held a castle there
    uint8_t rulers[65];       // +6633 the ruling clan of each province, 255 none
    char names[102][10];      // +6698 the clans' house names
};
#pragma pack(pop)
static_assert(sizeof(HistoryRecord) == 7718, "a history record is 7718 bytes");
static_assert(offsetof(HistoryRecord, turn) == 2);
static_assert(offsetof(HistoryRecord, presence) == 3);
static_assert(offsetof(HistoryRecord, rulers) == 6633);
static_assert(offsetof(HistoryRecord, names) == 6698);

struct HistoryReplayWork {
    uint8_t presence[6630];   // of the record on show
    uint8_t rulers[65];
    double readPos;           // byte offset of the next record
    uint8_t shownKuni;        // the picked province, 255 none
    uint8_t overlay;          // overlay panel: 0 none, 1 the first, another value the second
    uint8_t clock;            // restart flag of the 1500 ms timer; 255 at entry
};
extern HistoryReplayWork g_HistoryReplayWork;

// Fills a record from the live tables: castles' owners per province, the provinces' rulers,
// the calendar and the clans' names.
void HistoryRecord_Take(HistoryRecord* out);
// 1 when the record may be shown: turn 0..5, a year of the era table, presence bytes 0 or 1,
// rulers 0..101 or 255.
int HistoryRecord_Valid(const HistoryRecord& r);

// Reads the next record into SysData (year, turn), the work area and the clans' names. The
// file is opened read-only and never created. A record is read whole and checked before any of
// it is used: a short or bad one, or any record of a file that is not whole records, is not
// applied and ends the replay. Returns 1 when a further
// record follows, else 0.
int HistoryRecord_Read();
// Lists in siroListA the clans present in the province (-1 after them), siroCountA their
// number, siroTop 0.
void HistoryReplay_ClanList_Build(uint8_t kuni);
// Picks the province under the mouse (MouseState): at most three candidates by box, the later
// mask hit wins; a new province lists its clans, sets up the scroll bar and clears the
// highlighted clan. Returns the province picked (255 none).
uint8_t HistoryReplay_Province_Pick();
void HistoryReplay_Text_Draw();
// 1 when "WalkingSkip.ini" is there and not empty (it is never created).
int HistoryReplay_Skip_Test();
int HistoryReplay_Step_Hook();
void HistoryReplay_Frame();
// A left click: on a row of the open list the row's clan is highlighted; elsewhere the province
// under the mouse is picked and its list opens (CommandWork step 1), or the list closes.
void HistoryReplay_Click(int16_t x, int16_t y);

// Enters the replay: top mode 5, the four pictures, the scenario's first year and turn 0, read
// position 0, step 0, overlay 0, the ending music. Returns 1; 0 (after destroying the window)
// when a picture cannot be loaded.
int EndingTest_Enter();
