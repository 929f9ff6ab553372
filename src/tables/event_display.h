// What an event shows on the map and the status line: the list of provinces the map
// lights up, the status-line text, how long a message stays, and the width of a text in
// double-byte characters.
#pragma once

#include <cstdint>

// Highlight kinds of Map_KuniHighlight_Fill (key in brackets).
enum : uint8_t {
    HIGHLIGHT_CLAN_SIRO = 0,     // provinces of the clan's castles (clan)
    HIGHLIGHT_CLAN_RULED = 1,    // provinces the clan rules, written from the first entry on
    HIGHLIGHT_CHIHOU = 2,        // a region of scheme Chihou, appended (region)
    HIGHLIGHT_CHIHOU_B = 3,      // a region of scheme ChihouB, appended (region)
    HIGHLIGHT_HONJOU = 4,        // the province of the clan's main castle (clan)
    HIGHLIGHT_CHIHOU_B_KUNI = 5, // provinces whose `chihouB` is the key
    HIGHLIGHT_GROUP_SIRO = 6,    // provinces of the group's castles (group)
    HIGHLIGHT_KINRIN = 7,        // the province's `kinrin` list (province)
};

// Fills MapView `kuniList` (cleared to 255 first when clearFirst is not 0) and returns its
// new count, which the caller stores in `kuniCount`. Kinds 1, 2 and 3 return the number of
// entries written or held; the others the entries before the first 255. Nothing is ever
// written past the list's 65 entries; a clan without main castle adds nothing for kind 4.
// Another kind changes nothing and returns the previous result.
uint8_t Map_KuniHighlight_Fill(uint8_t kind, int16_t key, uint8_t clearFirst);
// Makes the province the only one in the highlight list and repaints the highlights.
void Map_Highlight_One(uint8_t kuni);

// Draws the text in the status line: at (160, 524) while the whole-Japan map is shown
// (MapView `mapMode` not 0), else at (16, 540).
void StatusLine_Text_Draw(const char* text);

// How long a message stays, in ms: with AppState `messageWait` 1, 2000 when a equals b and
// 1000 otherwise, else 0; plus 800 for kind 1 and 2000 for kind 2.
int32_t Message_WaitTime_Get(uint8_t kind, int16_t a, int16_t b);

// Half the number of bytes before the terminator, counting at most `limit` bytes.
int32_t Text_WideLength_Get(const char* text, int8_t limit);
