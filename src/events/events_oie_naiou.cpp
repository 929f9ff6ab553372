// Update step 14, betrayers found out: clan by clan the men other clans have planned to turn
// are looked for; a computer clan rules on all of its cases in one frame, the player is asked
// about each man found in his clan, and every outcome that concerns him is shown.
#include "events/events.h"
#include "events/events_naiou.h"
#include "events/events_oie.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"

namespace {

// The sub-step's own states (the others of the update's message states are shared).
enum : uint8_t {
    NS_ENTRY = 0,
    NS_SCAN = 1,
    NS_CASE = 2,
    NS_RESOLVE = 3,
    NS_RULING = 4,
    NS_OUTCOME = 5,
    NS_QUESTION = 6,
    NS_AFTER_OUTCOME = 14,
};

constexpr uint32_t kQuestionGuardMs = 500;

NaiouSuspect s_List[NAIOU_SUSPECT_MAX];
int s_Clan = 0;
int s_Pos = 0;
uint8_t s_Involved = 0;
uint8_t s_Jingle = 0;
uint8_t s_Kuni = 0;
uint8_t s_Class = 0;
uint8_t s_Ruling = 0;
uint8_t s_Result = NAIOU_RESULT_PARDONED;
uint8_t s_Page = 1;
uint32_t s_AskedAt = 0;
uint8_t s_FirstFrame = 1;

uint8_t HonjouKuni(int clan)
{
    return Clan_IsValid(clan) && clan >= 0 ? Siro_Kuni_Get(g_Daimyouke[Clan_Index(clan)].honjou) : 0;
}

const NaiouSuspect* Current()
{
    return s_Pos < NAIOU_SUSPECT_MAX && s_List[s_Pos].busho != -1 ? &s_List[s_Pos] : nullptr;
}

// Moves on to the next clan; 1 when the scan has passed the last one.
int Clan_Next()
{
    g_AppState.subStep = NS_SCAN;
    if (++s_Clan >= CLAN_COUNT) {
        s_Involved = 0;
        return 1;
    }
    return 0;
}

// Moves on to the next suspect of the clan; 1 when the sub-step is over.
int Suspect_Next()
{
    ++s_Pos;
    if (Current()) {
        g_AppState.subStep = NS_CASE;
        return 0;
    }
    return Clan_Next();
}

void Outcome_Begin()
{
    g_AppState.step = 0;
    g_AppState.subStep = NS_OUTCOME;
    s_FirstFrame = 1;
}

// The clan's suspects; 1 when the scan ended without finding any.
int Scan()
{
    for (; s_Clan < CLAN_COUNT; ++s_Clan) {
        for (NaiouSuspect& e : s_List) e = NaiouSuspect{-1, 0, CLAN_NONE};
        if (Oie_Clan_Skipped(s_Clan)) continue;
        Daimyouke_NaiouSuspects_Find(static_cast<uint8_t>(s_Clan), s_List);
        if (s_List[0].busho == -1) continue;
        g_AppState.subStep = NS_CASE;
        s_Pos = 0;
        return 0;
    }
    s_Involved = 0;
    return 1;
}

// A computer clan settles every remaining case at once, stopping at one to show the player.
int Computer_Cases()
{
    const uint8_t clan = static_cast<uint8_t>(s_Clan);
    for (const NaiouSuspect* e = Current(); e; e = Current()) {
        s_Class = Busho_NaiouClass_Get(e->busho);
        s_Ruling = Daimyouke_NaiouRuling_Choose(clan, e->busho);
        g_EventDialogState.answer = s_Ruling;
        s_Result = Daimyouke_NaiouCase_Resolve(s_Ruling, clan, *e);
        if (e->clan == g_AppState.playerClan) {
            Outcome_Begin();
            return 0;
        }
        ++s_Pos;
    }
    return Clan_Next();
}

void Question_Open()
{
    const NaiouSuspect* e = Current();
    s_Class = Busho_NaiouClass_Get(e->busho);
    g_AppState.step = 0;
    g_AppState.subStep = NS_QUESTION;
    EventDialog_Reset();
    g_EventDialogState.answer = 0;
    g_EventDialogState.textPending = 1;
    s_AskedAt = Plat_Clock_Ms();
    s_Page = 1;
    g_AppState.messageWait = 0;
    if (s_Class <= NAIOU_CLASS_BAND_HEAD) Plat_Cursor_Place(400, 325);
}

int Case_Step()
{
    const NaiouSuspect* e = Current();
    if (!e) return Clan_Next();
    if (!s_Involved && (e->clan == g_AppState.playerClan || s_Clan == g_AppState.playerClan)) {
        s_Involved = 1;
        s_Kuni = HonjouKuni(s_Clan);
        if (!s_Jingle) {
            Bgm_Jingle_Play(0, BGM_J_BAD);
            s_Jingle = 1;
        }
    }
    if (s_Clan != g_AppState.playerClan) return Computer_Cases();
    Question_Open();
    return 0;
}

void Question_Step()
{
    const NaiouSuspect* e = Current();
    if (!e) {
        Clan_Next();
        return;
    }
    // A button still held from before the question does not answer it.
    if (Plat_Clock_Ms() - s_AskedAt < kQuestionGuardMs) g_AppState.messageWait = 0;
    Map_Highlight_One(HonjouKuni(e->clan));
    const bool buttons = s_Class <= NAIOU_CLASS_BAND_HEAD || s_Page == 2;
    uint8_t answered = 0;
    if (buttons) answered = EventDialog_Frame_Draw(1);
    if (s_Page == 1) EventDialog_Text_Draw(EVENTQ_NAIOU, e->busho, s_Class);
    else EventDialog_Text_Draw(EVENTQ_NAIOU_GROUP, e->busho, 0);
    if (!buttons) {
        if (g_AppState.messageWait == 1) {
            s_Page = 2;
            EventDialog_Reset();
            g_EventDialogState.answer = 0;
            g_EventDialogState.textPending = 1;
            Plat_Cursor_Place(400, 325);
        }
        return;
    }
    if (answered) {
        s_Ruling = g_EventDialogState.answer;
        g_AppState.subStep = NS_RULING;
        s_FirstFrame = 1;
    }
}

int Resolve_Step()
{
    const NaiouSuspect* e = Current();
    if (!e) return Clan_Next();
    s_Result = Daimyouke_NaiouCase_Resolve(s_Ruling, static_cast<uint8_t>(s_Clan), *e);
    int done = 0;
    if (s_Result != NAIOU_RESULT_PARDONED) Outcome_Begin();
    else done = Suspect_Next();
    if (!done) g_AppState.messageWait = 0;
    return done;
}

}  // namespace

int Oie_Naiou_Step()
{
    if (s_Involved && g_AppState.subStep >= NS_CASE) {
        EventPicture_Show(46, 255);
        Map_Highlight_One(s_Kuni);
    }
    switch (g_AppState.subStep) {
    case NS_ENTRY:
        s_Clan = 0;
        s_Involved = 0;
        s_Jingle = 0;
        g_AppState.subStep = NS_SCAN;
        [[fallthrough]];
    case NS_SCAN:
        if (Scan()) return 1;
        return Case_Step();
    case NS_CASE: return Case_Step();
    case NS_QUESTION: Question_Step(); return 0;
    case NS_RULING: {
        const NaiouSuspect* e = Current();
        if (!e) return Clan_Next();
        s_FirstFrame = static_cast<uint8_t>(Oie_Message_Show(OIEMSG_NAIOU_RULING, s_Ruling, s_FirstFrame, e->busho, s_Class, 0, 0));
        if (s_FirstFrame) g_AppState.subStep = NS_RESOLVE;
        return 0;
    }
    case NS_RESOLVE: return Resolve_Step();
    case NS_OUTCOME: {
        const NaiouSuspect* e = Current();
        if (!e) return Clan_Next();
        const int16_t result = static_cast<int16_t>(static_cast<int8_t>(s_Result));
        s_FirstFrame = static_cast<uint8_t>(
            Oie_Message_Show(OIEMSG_NAIOU_RESULT, s_Ruling, s_FirstFrame, e->busho, e->clan, result, s_Class));
        if (s_FirstFrame) g_AppState.subStep = NS_AFTER_OUTCOME;
        return 0;
    }
    case NS_AFTER_OUTCOME: return Suspect_Next();
    default: return 1;
    }
}
