// The information screens (AppState subStep 90, CommandMenu commandId 91..95): their list
// builders, painter and mouse handlers.
#pragma once

#include <cstdint>

// The lists of screens 91 and 94 (clans), 92 (families), 93 (the player's generals) and 95
// (the generals of MapView `infoSiro`), each ending with the list's scroll-bar set-up.
void Jouhou_ClanList_Build();
void Jouhou_GroupList_Build();
void Jouhou_BushoList_Build();
void Jouhou_SiroBushoList_Build();

// The per-frame painter of the open information screen.
void Jouhou_Screen_Draw();
// Left press and release (mode 0): the press flags of the control under the cursor.
void Jouhou_Buttons_Test(uint8_t mode, uint8_t unused);
// Mouse move while an information screen is open and the player's clan acts.
void Jouhou_Mouse_Move();
// Left release: picks a row or closes the screen.
void Jouhou_Mouse_Up(uint8_t unused);
// Right press: one step back, or closes the screen at step 0.
void Jouhou_Screen_Back(uint8_t unused);
