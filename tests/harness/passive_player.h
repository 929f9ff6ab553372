// A passive player at the mouse: he ends each of his command phases with the menu's end item at
// once, answers every event question of the update phase Yes and No in turn (a list window: its
// first row and OK), refuses or declines what a computer clan puts to him, and takes the
// judgement's offer (Yes: the game goes on). And the game with no player at all: every clan the
// computer's, the judgement alone seeing a clan of the realm.
#pragma once

#include <cstdint>

#include "command/command_work.h"
#include "command/menu_layout.h"
#include "harness/driver.h"
#include "harness/update_answers.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/game_tables.h"
#include "turn/hantei.h"

namespace harness {

// A press of one frame at the point, then the release (queued for the next frame).
inline void Press_Held(int32_t x, int32_t y)
{
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
    Driver_Frames(1);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
}

// Presses the menu's end item of the command phase (one frame held) and lets go.
inline void EndItem_Click(uint8_t phase)
{
    const uint8_t item = Menu_EndItem_Get(phase);
    Press_Held(MenuItem_X_Get(item) + Menu_OffsetX_Get() + 20, MenuItem_Y_Get(item) + Menu_OffsetY_Get() + 8);
}

// What Passive_Player_Act did.
enum PassiveAct : int {
    PASSIVE_NOTHING = 0,
    PASSIVE_ANSWERED = 1,        // an update-phase question or list
    PASSIVE_REFUSED = 2,         // what a computer clan put to him
    PASSIVE_OFFER_TAKEN = 3,     // the judgement's offer
    PASSIVE_PHASE_ENDED = 4,     // one of his command phases
};

// Does what the passive player of `player` does before the next frame; `questions` counts the
// update questions answered (Yes on even counts, No on odd).
inline int Passive_Player_Act(uint8_t player, int* questions)
{
    const uint8_t phase = g_AppState.phase;
    if (Update_Waits_On_Player()) {
        Update_Player_Answer((*questions)++ % 2 == 0);
        return PASSIVE_ANSWERED;
    }
    if (int32_t x = 0, y = 0; Computer_Question_Point(&x, &y)) {
        Press_Held(x, y);
        return PASSIVE_REFUSED;
    }
    if (phase == PHASE_HANTEI && Hantei_Offer_Shown()) {
        Press_Held(350, 320);
        return PASSIVE_OFFER_TAKEN;
    }
    if (phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU && g_AppState.actingClan == player &&
        g_AppState.cpuAction == 0 && g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 &&
        g_CommandMenu.screenOpen == 0) {
        EndItem_Click(phase);
        return PASSIVE_PHASE_ENDED;
    }
    return PASSIVE_NOTHING;
}

// The clan the judgement sees in a game without a player (which it would end at once): the clan
// the game began with while it holds a castle, else the clan with the most castles (the lowest
// number among equals); 255 when no clan holds one.
inline uint8_t AllComputer_JudgedClan(uint8_t startClan)
{
    int counts[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) < CLAN_COUNT) ++counts[Clan_Index(s.ownerClan)];
    if (startClan < CLAN_COUNT && counts[startClan] > 0) return startClan;
    uint8_t best = CLAN_NONE;
    for (int c = 0; c < CLAN_COUNT; ++c)
        if (counts[c] > 0 && (best == CLAN_NONE || counts[c] > counts[best])) best = uint8_t(c);
    return best;
}

// Before each frame of a game without a player: the player's clan none, but for the judgement.
inline void AllComputer_Player_Set(uint8_t startClan)
{
    g_AppState.playerClan = g_AppState.phase == PHASE_HANTEI ? AllComputer_JudgedClan(startClan) : uint8_t(CLAN_NONE);
}

}  // namespace harness
