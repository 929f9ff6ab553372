// What the player does with the mouse when the update phase stops for him: the event dialog's
// question answered by one of its two buttons, a list window closed on its first row with OK
// (an empty list is left with the right button and its question answered No).
#pragma once

#include <cstdint>

#include "command/command_work.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "harness/driver.h"
#include "platform/headless.h"
#include "shell/app_state.h"
#include "shell/scene.h"

namespace harness {

// True while the update phase waits on a question (presenter states 6..9) or a list (10).
inline bool Update_Waits_On_Player()
{
    return g_AppState.phase == PHASE_KOUSHIN && g_SceneRequest.pending == 0 && g_AppState.subStep >= 6 &&
           g_AppState.subStep <= 10;
}

// True when the open list window's list has no rows.
inline bool Update_List_Empty()
{
    const CommandWork& cw = g_CommandWork;
    switch (cw.step) {
    case 1: return cw.siroCountA <= 0;
    case 2: return cw.bushoCountA <= 0;
    default: return cw.kuniCount == 0;
    }
}

// Answers what is waiting: the first button (yes) or the second, or the list's first row and OK.
inline void Update_Player_Answer(bool yes)
{
    auto press = [](int32_t x, int32_t y) {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Driver_Frames(1);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
    };
    if (g_AppState.subStep == 10 && Update_List_Empty()) {
        // Nothing to choose (a court title nobody can pay for): back to the question, then No.
        for (int back = 0; back < 6 && g_AppState.subStep == 10; ++back) {
            Headless_Event_PushMouse(PLAT_EV_RBUTTON_DOWN, 600, 200);
            Headless_Event_PushMouse(PLAT_EV_RBUTTON_UP, 600, 200);
            Driver_Frames(1);
        }
        if (g_AppState.subStep >= 6 && g_AppState.subStep <= 9) press(442, 323);
        return;
    }
    if (g_AppState.subStep == 10) {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 500, 313);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 500, 313);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 500, 313);
        Driver_Frames(1);
        press(750, 495);
        return;
    }
    press(yes ? 362 : 442, 323);
}

// True while a computer clan's proposal or notice in the diplomacy phase waits on the player.
inline bool Gaikou_Proposal_Waits()
{
    return g_AppState.phase == PHASE_GAIKOU && g_SceneRequest.pending == 0 &&
           g_AppState.actingClan == g_AppState.playerClan && g_AppState.cpuAction == 1;
}

// Refuses what a computer clan puts to the player: the peace box's refusal for a peace (kind 1),
// else the question's No (a notice closes by itself; the press does nothing there).
inline void Gaikou_Proposal_Refuse()
{
    const int32_t y = g_AppState.step == 1 ? 364 : 326;
    Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, 440, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 440, y);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 440, y);
}

// Where a passive player answers what a computer clan puts to him outside the update phase, as
// the point to press; false when nothing waits. A proposal in the diplomacy phase is refused; a
// request for reinforcements refused (one that may not be refused sends his first general; when
// nobody can go, its one button); his attacked castle held; a siege offer and a relief declined.
inline bool Computer_Question_Point(int32_t* x, int32_t* y)
{
    if (g_SceneRequest.pending != 0) return false;
    const AppState& a = g_AppState;
    const CommandWork& w = g_CommandWork;
    if (Gaikou_Proposal_Waits()) {
        *x = 440;
        *y = a.step == 1 ? 364 : 326;
        return true;
    }
    if (a.phase == PHASE_SENRYAKU && a.actingClan == a.playerClan && a.cpuAction == 1 && a.subStep == 10) {
        *y = 325;
        switch (w.step) {
        case 10: *x = 440; return true;
        case 11:
        case 12: *x = 400; return true;
        case 0:
            if (w.bushoCountA > 0 && w.marks[0] == 0) {
                *x = 600;
                *y = 310;
            } else {
                *x = 730;
                *y = 494;
            }
            return true;
        default: return false;
        }
    }
    if (a.phase == PHASE_KASSEN_MARCHES && a.step == 104 && a.subStep == 1 && g_KassenState.playerDefends) {
        *x = 440;
        *y = 320;
        return true;
    }
    if (a.phase == PHASE_KOUJOU && g_KassenState.playerDefends && a.step == KOUJOUSTEP_OFFER) {
        *x = 500;
        *y = 470;
        return true;
    }
    if (a.phase == PHASE_KOUJOU && g_KassenState.playerDefends && a.step == KOUJOUSTEP_RELIEF) {
        *x = 560;
        *y = 560;
        return true;
    }
    return false;
}

}  // namespace harness
