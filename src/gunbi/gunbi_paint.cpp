// The armament window's painter: the list panel, scroll bar and arrows, the button panel and
// execute button, the cost line and the amount panel, the text painter of the screen, the
// timed result steps, and the notice of a stratagem received.
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_text.h"
#include "gunbi/gunbi_work.h"

#include "command/jouhou.h"
#include "shell/app_state.h"
#include "shell/game_screen.h"
#include "shell/text.h"

namespace {

// Paints each frame of the armament window from the current screen and step. It draws the list
// panel, scroll thumb and arrows, the confirm or amount button panel, then the screen's own text
// painter and amount panel. After the amount step it shows only the result text. When a 2000 ms
// wait runs out, it either sends the command back to the general pick or ends it. The result and
// handout steps share one wait byte. The notice of a stratagem from another clan has its own wait
// byte, and its end makes that clan the acting clan.
enum : uint8_t { SLOT_PANEL = 3 };

// -1 means no wait is running. A step sets it to 1 to start a wait and back to -1 when the 2000 ms
// have passed. The result and handout steps both use it.
int8_t s_resultWait = -1;
// Kept apart from s_resultWait so the notice's timing never touches a result wait.
int8_t s_noticeWait = -1;

// Copies the source rectangle (l,t)-(r,b) of the panel sprite slot to (x,y). Every fixed piece of
// the window is drawn through here.
void Blit(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b)
{
    Sprite_Blit(x, y, SLOT_PANEL, l, t, r, b, 0);
}

using TextPainter = void (*)(uint8_t);

// Maps a screen to the function that draws its texts. Some screens share one: the three ship
// kinds, the two 内応 screens and the two 調略 screens. Screens without a painter get nullptr, which
// every caller checks.
TextPainter Painter_Get(uint8_t screen)
{
    switch (screen) {
    case GS_BOSHUU: return Gunbi_HeishiBoshuuText_Draw;
    case GS_TEPPOU: return Gunbi_TeppouKounyuuText_Draw;
    case GS_GUNSEN: case GS_ATAKEBUNE: case GS_TEKKOUSEN: return Gunbi_KenzouText_Draw;
    case GS_CHUURYUU: return Gunbi_ChuuryuuText_Draw;
    case GS_KAIJO: return Gunbi_ChuuryuuKaijoText_Draw;
    case GS_CHIKUJOU: return Gunbi_ChikujouText_Draw;
    case GS_FUSHIN: return Gunbi_FushinText_Draw;
    case GS_HYOUROU: return Gunbi_HyourouZoukaText_Draw;
    case GS_HAIJOU: return Gunbi_HaijouText_Draw;
    case GS_HAKAI: return Bouryaku_SiroHakaiText_Draw;
    case GS_GENSHOU: return Bouryaku_HyourouGenshouText_Draw;
    case GS_KONRAN: return Bouryaku_SiroKonranText_Draw;
    case GS_NAIOU: case GS_NAIOU_YOTEI: return Bouryaku_NaiouText_Draw;
    case GS_CHOURYAKU_SAMURAI: case GS_CHOURYAKU_JOUSHU: return Bouryaku_ChouryakuText_Draw;
    case GS_FUONKA: return Bouryaku_FuonkaText_Draw;
    default: return nullptr;
    }
}

// The screens that reach the amount step and draw there.
bool AmountStep_Screen(uint8_t screen)
{
    // Only these screens run their painter and amount panel at the amount step. On any other
    // screen Window_Paint stops after the button panel.
    return (screen >= GS_GUNSEN && screen <= GS_TEKKOUSEN) || screen == GS_FUSHIN || screen == GS_HYOUROU ||
           screen == GS_CHOURYAKU_SAMURAI;
}

// Counts the rows of the list the step shows, to decide whether a scroll thumb is needed. On
// screens from GS_HAKAI through GS_CHOURYAKU_JOUSHU, the castle step on side 0 reads list B. The
// 内応 to 調略 commands on side 1 read general list B. Everything else reads list A.
int Count_Shown(uint8_t screen, uint8_t step)
{
    const CommandWork& w = g_CommandWork;
    const uint8_t side = g_ListWidget.listSide;
    if (step == GSTEP_KUNI) return w.kuniCount;
    if (step == GSTEP_SIRO) {
        return screen >= GS_HAKAI && screen <= GS_CHOURYAKU_JOUSHU && side == 0 ? w.siroCountB : w.siroCountA;
    }
    const uint8_t id = g_CommandMenu.commandId;
    return id >= GC_NAIOU && id <= GC_CHOURYAKU_JOUSHU && side == 1 ? w.bushoCountB : w.bushoCountA;
}

// 255 when the step draws no amount panel.
uint8_t AmountPanel_Get(uint8_t screen, uint8_t step)
{
    const uint8_t side = g_ListWidget.listSide;
    // At the general pick, 募集 and 鉄砲 show an amount panel beside the list, and the list side
    // chooses its kind.
    if (step == GSTEP_BUSHO) {
        if (screen == GS_BOSHUU) return side == 0 ? AMOUNT_PANEL_GUNBI : AMOUNT_PANEL_FOLLOW;
        if (screen == GS_TEPPOU) return side == 0 ? AMOUNT_PANEL_GUNBI : AMOUNT_PANEL_FIXED;
        return 255;
    }
    if (step != GSTEP_AMOUNT) return 255;
    if ((screen >= GS_GUNSEN && screen <= GS_TEKKOUSEN) || screen == GS_FUSHIN) return AMOUNT_PANEL_GUNBI;
    if (screen == GS_HYOUROU) return AMOUNT_PANEL_TENS;
    if (screen == GS_CHOURYAKU_SAMURAI) return AMOUNT_PANEL_STIPEND;
    return 255;
}

// One 2000 ms wait on its own byte; 1 once it has run out.
int Wait_Run(int8_t& wait)
{
    if (wait == -1) wait = 1;
    wait = static_cast<int8_t>(Wait_Elapsed(wait, 2000));
    // Setting the byte back to -1 makes the next call start a new wait instead of finishing at
    // once.
    if (wait != 1) return 0;
    wait = -1;
    return 1;
}

// Draws in a fixed order: panel background and left edge, scroll thumb, both arrows in raised or
// pressed form, step arrows, the button panel, then text on top.
void Window_Paint(uint8_t screen, uint8_t step)
{
    const ListWidget& lw = g_ListWidget;
    Blit(480, 272, 128, 0, 448, 192);
    Blit(480, 272, 0, 0, 8, 192);
    // The text lists draw eight rows, so the thumb and its two end caps appear only when the list
    // has more.
    if (Count_Shown(screen, step) > 8) {
        const ListRect& t = lw.thumbRectA;
        const ListRect& src = lw.thumbSourceA;
        Sprite_BlitStretch(t.left, t.top, t.right, t.bottom, SLOT_PANEL, src.left, src.top, src.right, src.bottom, 0);
        Blit(t.left, t.top, 456, 136, 472, 138);
        Blit(t.left, t.bottom - 2, 456, 158, 472, 160);
    }
    if (lw.upPressedA == 0) Blit(778, 304, 458, 160, 472, 172);
    else Blit(778, 304, 458, 178, 472, 190);
    if (lw.downPressedA == 0) Blit(778, 442, 474, 160, 488, 172);
    else Blit(778, 442, 474, 178, 488, 190);
    if (step <= GSTEP_BUSHO) Gunbi_Arrows_Step(step);
    // The button panel sits at y 464 for confirm and y 528 for the amount step. The execute button
    // has a raised image, a pressed image and, while the amount is 0, a third image.
    if (step == GSTEP_CONFIRM) {
        Blit(480, 464, 0, 296, 320, 360);
        if (lw.okPressed == 1) Blit(700, 480, 384, 296, 448, 330);
        else Blit(700, 480, 320, 296, 384, 330);
        // Stratagem screens draw their cost here. The armament text painters call Cost_Panel
        // themselves.
        if (screen >= GS_HAKAI) {
            Cost_Draw(500, 484, static_cast<int8_t>(g_ClanLists.gunbiCp), g_ClanLists.gunbiMoney);
        }
    } else if (step == GSTEP_AMOUNT) {
        Blit(480, 528, 0, 296, 320, 360);
        if (lw.amount == 0) Blit(700, 544, 448, 296, 512, 330);
        else if (lw.okPressed == 1) Blit(700, 544, 384, 296, 448, 330);
        else Blit(700, 544, 320, 296, 384, 330);
    }
    const TextPainter painter = Painter_Get(screen);
    if (step == GSTEP_AMOUNT && !AmountStep_Screen(screen)) return;
    // The painters' cases 0, 1 and 2 serve the list steps. Confirm reuses the general-step text,
    // so any step past GSTEP_BUSHO is passed as GSTEP_BUSHO.
    if (painter != nullptr) painter(step <= GSTEP_BUSHO ? step : static_cast<uint8_t>(GSTEP_BUSHO));
    const uint8_t kind = AmountPanel_Get(screen, step);
    if (kind != 255) ListWidget_Amount_Draw(kind);
}

}  // namespace

// Steps up to the amount step paint the whole window. The result and handout steps only draw text
// and wait.
void Gunbi_Screen_Paint(uint8_t screen, uint8_t step)
{
    if (step <= GSTEP_AMOUNT) {
        Window_Paint(screen, step);
        return;
    }
    if (step == GSTEP_RESULT) {
        const TextPainter painter = Painter_Get(screen);
        // A refused stratagem shows the funds-short line in place of the screen's own result text.
        if (screen >= GS_HAKAI && g_ClanLists.gunbiValueA == GUNBI_RESULT_REFUSED) {
            GText_Prompt("当家の資金が不足しておりました");
        } else if (painter != nullptr) {
            painter(GSTEP_RESULT);
        }
        // The step stays put until the wait runs out. Then 募集 with an amount still set, and 鉄砲 on
        // side 1, go back to the general pick for another round. Every other case ends the
        // command.
        if (!Wait_Run(s_resultWait)) return;
        if (screen == GS_BOSHUU && g_ListWidget.amount != 0) {
            g_CommandWork.step = GSTEP_BUSHO;
        } else if (screen == GS_TEPPOU && g_ListWidget.listSide == 1) {
            g_CommandWork.step = GSTEP_BUSHO;
        } else {
            Command_End();
        }
        return;
    }
    // Shows the purchase text for 2000 ms on the shared result byte. It then switches to side 1,
    // so the general list is used to pick who receives the guns.
    if (step == GSTEP_HANDOUT) {
        if (s_resultWait == -1) s_resultWait = 1;
        Gunbi_TeppouKounyuuText_Draw(GSTEP_HANDOUT);
        s_resultWait = static_cast<int8_t>(Wait_Elapsed(s_resultWait, 2000));
        if (s_resultWait != 1) return;
        s_resultWait = -1;
        g_ListWidget.listSide = 1;
        g_CommandWork.step = GSTEP_BUSHO;
    }
}

// A subStep of 0 draws no window, and JOUHOU_SUBSTEP draws the info screen instead. Any other
// value is itself the screen number. The stratagem notice is drawn over the frame when
// Player_Acts() holds and another clan is set.
void Gunbi_Screen_Frame()
{
    const uint8_t sub = g_AppState.subStep;
    if (sub != 0) {
        if (sub == JOUHOU_SUBSTEP) Jouhou_Screen_Draw();
        else Gunbi_Screen_Paint(sub, g_CommandWork.step);
    }
    if (Player_Acts() && g_AppState.otherClan != CLAN_NONE &&
        g_CommandWork.step == GSTEP_NOTICE) {
        Gunbi_BouryakuNotice_Draw();
    }
}

// Drawn on each frame of GSTEP_NOTICE. Once its own 2000 ms wait runs out it calls
// Gunbi_BouryakuNotice_End.
void Gunbi_BouryakuNotice_Draw()
{
    char name[32];
    GText_ClanName(name, sizeof name, g_AppState.otherClan);
    char text[96];
    Text_Format(text, sizeof text, "%s家より謀略を受けました", name);
    Text_Draw(text, 16, 540, 0);
    if (Wait_Run(s_noticeWait)) Gunbi_BouryakuNotice_End();
}

// Makes the sending clan the acting clan and clears the pending one. It sets the player's answer
// and returns the command to step 0 with the menu closed.
void Gunbi_BouryakuNotice_End()
{
    g_AppState.actingClan = g_AppState.otherClan;
    g_AppState.otherClan = CLAN_NONE;
    g_AppState.playerAnswer = 1;
    g_AppState.cpuAction = 0;
    g_CommandWork.step = 0;
    g_CommandMenu.commandOpen = 0;
}
