// Update step 14, the court's envoy: the court visits the clans by the weight of their region
// and their standing; a computer clan buys a title on the spot, the player is asked and, when
// he accepts, picks the general, level and title in the list screens and confirms the grant.
#include <algorithm>

#include "command/command_work.h"
#include "events/events.h"
#include "events/events_kans.h"
#include "events/events_list.h"
#include "events/events_oie.h"
#include "events/events_restore.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "tables/daimyouke_list.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"

namespace {

// The envoy's weight by the region of the clan's main castle (奥羽 .. 九州); others 0.
constexpr uint8_t kRegionWeight[10] = {0, 1, 3, 10, 5, 10, 30, 10, 5, 3};

enum : uint8_t {
    STATE_ENTRY = 0,
    STATE_SCAN = 1,
    STATE_MESSAGE = 4,
    STATE_QUESTION = 6,
    STATE_CONFIRM = 7,
    STATE_LISTS = 10,
};

struct Visit {
    int32_t clan;        // the scan position
    int16_t busho;       // the general chosen for the title
    int16_t title;
    uint8_t firstFrame;  // the message's first frame
};
Visit s_Visit{0, -1, -1, 1};

uint8_t Player() { return g_AppState.playerClan; }

void Rows_Clear()
{
    g_EventDialogState.pressedRow = -1;
    g_EventDialogState.chosenRow = -1;
}

void Question_Prepare()
{
    Rows_Clear();
    g_EventDialogState.answer = 0;
    g_EventDialogState.textPending = 1;
}

void Player_Province_Light()
{
    const uint8_t clan = Player();
    if (clan >= CLAN_COUNT) return;
    const uint8_t kuni = Siro_Kuni_Get(g_Daimyouke[clan].honjou);
    if (Kuni_IsValid(kuni)) Map_Highlight_One(kuni);
}

void Question_Open()
{
    g_AppState.step = 0;
    g_AppState.subStep = STATE_QUESTION;
    EventDialog_Reset();
    g_MapView.kuniCount = 1;
    Question_Prepare();
    g_CommandWork.step = 0;
    Plat_Cursor_Place(400, 325);
    Bgm_Jingle_Play(0, BGM_J_GOOD);
}

// Moves the scan to the next clan; 1 when it has passed the last one.
int Scan_Next()
{
    if (s_Visit.clan >= CLAN_HONGANJI) return 1;
    ++s_Visit.clan;
    g_AppState.subStep = STATE_SCAN;
    return 0;
}

// Visits the clans from the scan position on; 1 when the scan is over, 0 when it stops at
// the player's question.
int Scan_Run()
{
    for (; s_Visit.clan <= CLAN_HONGANJI; ++s_Visit.clan) {
        const int clan = s_Visit.clan;
        if (Oie_Clan_Skipped(clan)) continue;
        const uint8_t c = static_cast<uint8_t>(clan);
        const int envoy = Daimyouke_ChouteiEnvoy_Roll(c);
        if (c != Player()) {
            if (c == CLAN_HONGANJI) return 1;
            if (envoy) Kans_Ai_Donate(c);
            continue;
        }
        if (!envoy || !KansGrant_Possible_Test(c)) continue;
        Question_Open();
        return 0;
    }
    return 1;
}

// One frame of the list screens.
void Lists_Run()
{
    CommandWork& cw = g_CommandWork;
    EventDialogState& d = g_EventDialogState;
    const uint8_t step = std::min<uint8_t>(cw.step, 4);
    const uint8_t complete = EventList_Frame_Draw(step, step == 2 ? 1 : 0);
    EventList_Rows_Draw(step, 1);
    if (!complete) return;
    const int32_t row = d.chosenRow;
    cw.step = static_cast<uint8_t>(step + 1);
    if (cw.step <= 4) KansGrant_List_Build(cw.step);
    if (cw.step == 3) {
        s_Visit.busho = row >= 0 && row < std::clamp<int32_t>(cw.bushoCountA, 0, CW_BUSHO_MAX) ? cw.bushoListA[row] : -1;
    }
    if (cw.step == 5) {
        s_Visit.title = row >= 0 && row < std::min<int32_t>(cw.kuniCount, CW_KUNI_MAX) ? cw.kuniList[row] : -1;
        g_AppState.subStep = STATE_CONFIRM;
        cw.step = 4;
        Plat_Cursor_Place(400, 325);
    }
    Question_Prepare();
}

}  // namespace

int Daimyouke_ChouteiEnvoy_Roll(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    if (d.gone == 1 || static_cast<uint32_t>(d.shikin) < 100) return 0;
    const uint8_t kuni = Siro_Kuni_Get(d.honjou);
    const uint8_t region = Kuni_IsValid(kuni) ? g_Kuni[kuni].chihou : 0;
    const int32_t weight = region < 10 ? kRegionWeight[region] : 0;
    return Random_Next() % 1000 < weight * d.level ? 1 : 0;
}

int Daimyouke_RestoreChance_Roll(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    const Daimyouke& d = g_Daimyouke[clan];
    if (d.gone == 1 || Daimyouke_SiroCount_Class(clan) != 0 || d.honjouLostTurns != 0) return 0;
    return Busho_RoninHeir_Test(d.yotsugi) && Rand_Percent_Check(10) ? 1 : 0;
}

int Oie_Choutei_Step()
{
    EventDialogState& d = g_EventDialogState;
    if (g_AppState.subStep != STATE_ENTRY && g_AppState.subStep != STATE_SCAN) EventPicture_Show(51, 255);
    switch (g_AppState.subStep) {
    case STATE_ENTRY:
        s_Visit = Visit{0, -1, -1, 1};
        g_AppState.subStep = STATE_SCAN;
        Question_Prepare();
        d.listFlow = EVENTLIST_FLOW_KANS_GRANT;
        return 0;
    case STATE_SCAN: return Scan_Run();
    case STATE_QUESTION: {
        Player_Province_Light();
        const uint8_t answered = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_CHOUTEI, -1, 0);
        if (!answered) return 0;
        if (d.answer == 1) {
            g_AppState.subStep = STATE_LISTS;
            g_CommandWork.step = 0;
            Rows_Clear();
            KansGrant_List_Build(0);
        } else {
            g_AppState.subStep = STATE_MESSAGE;
            s_Visit.firstFrame = 1;
        }
        d.answer = 0;
        d.textPending = 1;
        return 0;
    }
    case STATE_MESSAGE:
        s_Visit.firstFrame = static_cast<uint8_t>(Oie_Message_Show(OIEMSG_CHOUTEI_DECLINE, 0, s_Visit.firstFrame, 0, 0, 0, 0));
        if (!s_Visit.firstFrame) return 0;
        return Scan_Next();
    case STATE_LISTS:
        Lists_Run();
        return 0;
    case STATE_CONFIRM: {
        const uint8_t answered = EventDialog_Frame_Draw(0);
        EventDialog_Text_Draw(EVENTQ_KANS_CONFIRM, s_Visit.busho, s_Visit.title);
        if (!answered) return 0;
        if (d.answer == 1) {
            Kans_Grant(Player(), s_Visit.busho, s_Visit.title);
            d.answer = 0;
            d.textPending = 1;
            return Scan_Next();
        }
        g_AppState.subStep = STATE_LISTS;
        Question_Prepare();
        KansGrant_List_Build(4);
        return 0;
    }
    default: return 1;
    }
}
