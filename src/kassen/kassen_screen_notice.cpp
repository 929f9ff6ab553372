// The battle's message lines and turn report, and the notices on the map: which clan or group
// attacked which castle, and the naval defeats of the update phase.
#include <cstring>

#include "command/command_work.h"
#include "kassen/kassen_screen.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/game_tables.h"
#include "turn/naval_battle.h"

namespace {

struct ReportSeq {
    // 255 means no wait is running for the current report line.
    uint8_t seqState = 255;
    uint8_t lineIndex = 0;
};
ReportSeq s_Report;
// Same 255-idle convention, for the naval defeat notices.
uint8_t s_DefeatTimer = 255;

void Panel(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b)
{
    // Blits the rectangle l, t, r, b of the panel surface at x, y.
    Sprite_Blit(x, y, KASSEN_SURF_PANEL, l, t, r, b, 1);
}

// A name field copied into a zeroed buffer, so a full field still ends.
void Name(char (&out)[12], const char* field, size_t width)
{
    // Zeroing first means a copy capped at 11 bytes always leaves a terminator; a width of 12
    // would still copy only 11.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, field, width < sizeof out - 1 ? width : sizeof out - 1);
}

}  // namespace

int16_t Kassen_Text_CentreX(int16_t x, const char* text)
{
    const int len = (int)strnlen(text, 256);
    // Text is centred at 8 px per byte around x+192. For example, x 100 and a 20-byte line start
    // at 212. An odd length is halved down.
    return (int16_t)(x + 192 - (len / 2) * 8);
}

void Kassen_MessageLine_Add(const char* text)
{
    KassenState& k = g_KassenState;
    // Lines beyond KASSEN_MSG_LINES are dropped without notice.
    if (k.msgCount >= KASSEN_MSG_LINES) return;
    Text_Format(k.msgLines[k.msgCount], sizeof k.msgLines[0], "%s", text);
    ++k.msgCount;
}

void Kassen_MessageLine_Show()
{
    KassenState& k = g_KassenState;
    if (k.msgCount > KASSEN_MSG_LINES) k.msgCount = KASSEN_MSG_LINES;
    Panel(k.msgPanelX, k.msgPanelY, 0, 560, 368, 600);
    while (k.msgCount > 0 && k.msgLines[k.msgCount - 1][0] == 0) --k.msgCount;
    if (k.msgCount > 0) {
        char* line = k.msgLines[k.msgCount - 1];
        line[sizeof k.msgLines[0] - 1] = 0;
        Text_Draw(line, Kassen_Text_CentreX(k.msgPanelX, line), (int16_t)(k.msgPanelY + 14), 1);
        // A held button consumes the shown line and clears the press. Each click therefore steps
        // back one line, newest first.
        if (g_CommandMenu.buttonHeld == 1) {
            --k.msgCount;
            g_CommandMenu.buttonHeld = 0;
            g_CommandMenu.pressMoved = 0;
        }
    }
    // Once every line is consumed, the step returns to battleTurn, and the outcome is checked
    // unless that turn is 33.
    if (k.msgCount == 0) {
        g_AppState.step = g_AppState.battleTurn;
        if (g_AppState.battleTurn != 33) Kassen_Outcome_Check();
    }
}

void Kassen_ReportLine_Draw(uint8_t line)
{
    const KassenState& k = g_KassenState;
    if (line >= KASSEN_REPORT_LINES) return;
    const uint8_t code = k.reportFlags[line];
    // Codes above 5 draw nothing. Codes 2, 4 and 5 use the report panel with up to two lines split
    // at the first newline. Codes 0, 1 and 3 use the one-line message panel, with code 0 getting a
    // different icon.
    if (code > 5) return;
    char text[256];
    std::memcpy(text, k.report[line], sizeof text);
    // Forcing the last byte to 0 keeps strchr and the draw calls inside the buffer.
    text[sizeof text - 1] = 0;
    if (code == 2 || code == 4 || code == 5) {
        const int16_t x = k.reportPanelX, y = k.reportPanelY;
        Panel(x, y, 0, 488, 336, 560);
        Panel(x + 20, y + 20, 535, 228, 568, 260);
        char* second = std::strchr(text, '\n');
        if (second) *second++ = 0;
        Text_Draw(text, (int16_t)(x + 62), (int16_t)(y + 22), 2);
        if (second) Text_Draw(second, (int16_t)(x + 62), (int16_t)(y + 38), 2);
    } else {
        const int16_t x = k.msgPanelX, y = k.msgPanelY;
        Panel(x, y, 0, 560, 368, 600);
        if (code == 0) Panel(x + 4, y + 4, 504, 228, 535, 260); else Panel(x + 4, y + 4, 535, 228, 568, 260);
        Text_Draw(text, (int16_t)(x + 42), (int16_t)(y + 16), 2);
    }
}

void Kassen_Report_Run()
{
    KassenState& k = g_KassenState;
    if (s_Report.seqState == 255) s_Report.seqState = 1;
    Kassen_ReportLine_Draw(s_Report.lineIndex);
    // The line is redrawn on every call. The report moves on only when Wait_Elapsed gives back 1,
    // and the state then returns to 255 so the next line starts a fresh wait.
    s_Report.seqState = (uint8_t)Wait_Elapsed((int8_t)s_Report.seqState, 2000);
    if (s_Report.seqState != 1) return;
    s_Report.seqState = 255;
    // After the last line, the index rewinds to 0 and the step becomes 26. A report of zero or one
    // line does this after its first wait.
    if (s_Report.lineIndex + 1 >= k.reportCount) {
        s_Report.lineIndex = 0;
        g_AppState.step = 26;
    } else {
        ++s_Report.lineIndex;
    }
}

void Kassen_Attack_Announce()
{
    const KassenState& k = g_KassenState;
    // Only battles the player is not defending and that are computer-only are announced.
    if (k.playerDefends == 1 || k.computerOnly != 1) return;
    char who[12], castle[12], text[96];
    if (k.castle >= 0 && k.castle < SIRO_COUNT) Name(castle, g_Siro[k.castle].name, 8); else Name(castle, "", 0);
    if (g_AppState.battleSource == 2) {
        // Battle source 2 is a clan attack, announced only for the acting clan and only once its
        // slot is out of range or marked 255. Other sources use the attacking group and its entry.
        if (k.clanAtk == 255 || k.clanAtk != g_AppState.actingClan || k.clanAtk >= CLAN_COUNT) return;
        const int16_t slot = g_AppState.battleIndex;
        const bool done = slot < 0 || slot >= SHUTSUJIN_SLOTS || g_ShutsujinTable[k.clanAtk].slots[slot].state == 255;
        if (done) {
            Name(who, g_Daimyouke[k.clanAtk].name, 10);
            Text_Format(text, sizeof text, "%s家が%s城に攻め込みました！", who, castle);
            Text_Draw(text, 16, 540, 1);
        }
    } else {
        if (k.groupAtk == -1) return;
        const int16_t e = g_AppState.battleIndex;
        const bool done = e < 0 || e >= KASSENENTRY_COUNT || g_KassenEntryTable[e].attacker.state == 255;
        if (done) {
            if (k.groupAtk >= 0 && k.groupAtk < GROUP_COUNT) Name(who, g_BushoGroup[k.groupAtk].name, 10); else Name(who, "", 0);
            Text_Format(text, sizeof text, "%s一族が%s城に攻め込みました！", who, castle);
            Text_Draw(text, 16, 540, 1);
        }
    }
    // Reached on every call past the early returns, even when no notice was drawn.
    Map_ProvinceList_Paint();
}

// The defeat lists: castle list A the sea areas, general list A the winners, general list B the
// losers, the castle list's top row the entry being shown.
int Kaisen_Defeat_Announce(uint8_t area)
{
    CommandWork& w = g_CommandWork;
    if (s_DefeatTimer == 255) s_DefeatTimer = 1;
    const int i = w.kuniTop;
    // kuniTop walks the lists. A cursor past the maximum, or -1 in either general list, ends the
    // notices with 1 and leaves the timer idle.
    if (i >= KAISEN_DEFEAT_MAX || w.bushoListA[i] == -1 || w.bushoListB[i] == -1) {
        s_DefeatTimer = 255;
        return 1;
    }
    const int16_t winner = w.bushoListA[i], loser = w.bushoListB[i];
    char a[12], b[12], sea[12], text[96];
    // The loser is named first in the text and the winner second; out-of-range indices give empty
    // names.
    if (loser >= 0 && loser < CLAN_COUNT) Name(a, g_Daimyouke[loser].name, 10); else Name(a, "", 0);
    if (winner >= 0 && winner < CLAN_COUNT) Name(b, g_Daimyouke[winner].name, 10); else Name(b, "", 0);
    if (area < SUIIKI_COUNT) Name(sea, g_Suiiki[area].name, 8); else Name(sea, "", 0);
    Text_Format(text, sizeof text, "%s家が%s家に%s海域で敗れました", a, b, sea);
    Text_Draw(text, 16, 540, 0);
    s_DefeatTimer = (uint8_t)Wait_Elapsed((int8_t)s_DefeatTimer, 2000);
    // 0 means the current notice is still showing.
    if (s_DefeatTimer != 1) return 0;
    s_DefeatTimer = 255;
    // The cursor stops at 255: a list that fills every entry ends there.
    if (w.kuniTop < 255) ++w.kuniTop;
    // After stepping, the sea-area list is checked for -1. The general lists are checked when the
    // next call begins.
    if (w.kuniTop >= KAISEN_DEFEAT_MAX || w.kuniTop == 255 || w.siroListA[w.kuniTop] == -1) return 1;
    return 0;
}
