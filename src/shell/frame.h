// The frame function: one call a frame dispatches on the top mode (and on the menu screen or the
// game phase) to the one handler that draws the current screen and does one step of its work,
// then presents the frame.
//
// Every call that Frame_Run and its handlers make goes through the table g_FrameCalls, which
// holds the game's own functions; a test can put recording stand-ins in their place.
#pragma once

#include <cstdint>

struct FrameCalls {
    int (*Startup_Step)();
    int (*Startup_Display)();
    int (*Frame_Hook)();
    void (*Screen_Present)();
    void (*Scene_Request_Poll)();
    // opening, ending and the front end
    void (*Opening_Step)();
    void (*Ending_Screen_Draw)(uint8_t kind);
    void (*TitleMenu_Draw)();
    void (*SlotScreen_Draw)();
    void (*ClanList_Draw)();
    void (*Options_Draw)();
    // the game screen and the map
    int (*GameScreen_Compose)();
    int (*Map_ProvinceList_Paint)();
    int (*Map_Icons_Refresh)(uint8_t kuni);
    int (*Map_Territory_Refresh)(uint8_t mode, uint8_t kuni);
    // the phases
    void (*Turn_Phase_Drive)();
    int (*Koushin_Step_Run)();
    int (*Hantei_Phase_Run)();
    void (*Seiji_Screen_Draw)();
    void (*Gaikou_Screen_Draw)();
    void (*Gunbi_Screen_Frame)();
    void (*Senryaku_Screen_Frame)();
    // the battles
    void (*Kassen_PlayerBattle_Frame)();
    int (*Shutsujin_PlayerDefends_Get)(uint8_t clan, int16_t slot);
    int (*KassenEntry_PlayerDefends_Get)(int16_t index);
    void (*Kassen_Sounds_Load)();
    void (*Kassen_Auto_Frame)();
    void (*Koujou_Auto_Frame)();
    void (*Kassen_Screen_Draw)();
    void (*Kassen_SubState_Run)();
    void (*Koujou_Step_Run)();
};

extern FrameCalls g_FrameCalls;
// The table as the game fills it.
extern const FrameCalls kFrameCallsGame;

void Frame_Run();
// Runs every frame from top mode 2 on, just before the present. Returns 1.
int Frame_Hook();

void Frame_Opening();
void Frame_Ending();
void Frame_Menu();
void Frame_TitleMenu();
void Frame_SlotScreen();
void Frame_ClanList();
void Frame_Options();
void Frame_Game();
void Frame_Koushin();
void Frame_Seiji();
void Frame_Gaikou();
void Frame_Gunbi();
void Frame_Senryaku();
void Frame_Kassen();
void Frame_KassenStart();
void Frame_Battle();
void Frame_Koujou();
void Frame_Hantei();
