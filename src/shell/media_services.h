// Services of subsystems that are not written yet, as the pictures, text, wipe and sounds use
// them. Each is a stand-in (media_placeholders.cpp) until its own subsystem takes it over; the
// owner then moves the declaration into its header and deletes the stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

// The command menus' state block (40 bytes; its first 34 bytes are part of the save file). The
// command subsystem owns it; the mouse routers keep `leftHeld`.
#pragma pack(push, 1)
struct CommandMenu {
    uint8_t items[25];     // +0  menu item states: 0 normal, 1 lit, 2 greyed
    uint8_t page;          // +25 open menu page
    uint8_t topItem;       // +26 chosen top item
    uint8_t unused27;      // +27
    uint8_t commandOpen;   // +28 1 while a command or information screen is open
    uint8_t commandId;     // +29
    uint8_t leftHeld;      // +30 1 while the left mouse button is held
    uint8_t pressed;       // +31 button or item claimed by the current press; 255 none
    uint8_t movedHeld;     // +32 1 when the mouse moved while the left button was held
    uint8_t unused33[7];   // +33
};
#pragma pack(pop)
static_assert(sizeof(CommandMenu) == 40, "CommandMenu is a 40-byte block");
static_assert(offsetof(CommandMenu, leftHeld) == 30);

extern CommandMenu g_CommandMenu;

// The strategic map: the colour of road `road` of the shown province's road list, for the road
// pixels of a province map picture. 1 with the colour in rgb (red, green, blue), 0 no such road.
int Map_Road_Colour(uint8_t road, uint8_t rgb[3]);

// The title menu: lights the row under the point.
void TitleMenu_Hover(int16_t x, int16_t y);

// The command work area: its `step` byte (127 for one call of the phase pictures when a game
// resumes on the whole-Japan map).
uint8_t CommandWork_Step_Get();
// The command work area: clears the screen flag that the strategy, politics and siege screens
// keep (the band wipe clears it when it ends).
void CommandWork_ScreenFlag_Clear();

// The battle aftermath's roster link check, run first when the battle sounds load; it does
// nothing.
void Yoriki_Links_Check();
