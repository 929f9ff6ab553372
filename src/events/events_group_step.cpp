// Update step 13: the general groups' upkeep. Groups without a living member are dissolved,
// every group takes the head its succession rule gives (the player hears of changed heads of
// 譜代 and 外様 groups), 譜代 loyalty moves toward what the members' pay deserves (the
// player is warned of his discontented groups), and outside groups and ronin bands renew
// their relations.
#include <cstring>

#include "diag/diag.h"
#include "events/events.h"
#include "events/events_group_step.h"
#include "events/events_heads.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_sum.h"

namespace {

// Values of g_AppState.subStep inside the succession and discontent parts. Only succession uses
// the scan state. The message state is reached by falling through from the state before it, so the
// first message frame is drawn in the same call.
enum : uint8_t { STATE_ENTRY = 0, STATE_SCAN = 1, STATE_MESSAGE = 4 };

// Selects the part of the step that runs: 0 dissolves groups, 1 handles succession, 2 handles
// discontent, and 3 or more renews outside relations. It advances only after the current part
// reports it has finished.
uint8_t s_SubStep = 0;
// Starts at 1, so the first call resets g_AppState.subStep and the highlight list before part 0
// runs.
uint8_t s_Finished = 1;
// The next group the succession scan examines. It is kept across frames, so the scan resumes after
// the group whose message is on screen.
int16_t s_ScanGroup = 0;
// Has one more entry than there are groups, so a list naming every group still ends with -1.
int16_t s_Discontent[GROUP_COUNT + 1];
int16_t s_ReadPos = 0;
// Set to 1 on a message's first frame and passed to Wait_Elapsed as its first argument.
uint8_t s_FirstFrame = 0;
// Makes the jingle sound once per succession part, however many heads change.
uint8_t s_JinglePlayed = 0;

void Group_Highlight(int16_t group)
{
    int16_t home = (group >= 0 && group < GROUP_COUNT) ? g_BushoGroup[group].homeCastle : -1;
    Map_Highlight_One(Siro_Kuni_Get(home));
}

// Returns 1 when every group has been scanned. It returns 0 while a message is showing. The scan
// stops at the first group for which BushoGroup_NewHead_Choose returns 1, shows that group's
// message over several frames, then continues with the next group.
int Succession_Run()
{
    switch (g_AppState.subStep) {
    case STATE_ENTRY:
        s_ScanGroup = 0;
        s_JinglePlayed = 0;
        g_AppState.subStep = STATE_SCAN;
        return 0;
    case STATE_SCAN: {
        char name[ENTITY_NAME_BUFFER];
        for (; s_ScanGroup < GROUP_COUNT; ++s_ScanGroup) {
            if (g_BushoGroup[s_ScanGroup].gone == 1) continue;
            if (BushoGroup_NewHead_Choose(s_ScanGroup, name) == 1) break;
        }
        // No further group changed head, so the part is over.
        if (s_ScanGroup >= GROUP_COUNT) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = STATE_MESSAGE;
        s_FirstFrame = 1;
        if (!s_JinglePlayed) {
            Bgm_Jingle_Play(0, BGM_J_GOOD);
            s_JinglePlayed = 1;
        }
        [[fallthrough]];
    }
    case STATE_MESSAGE: {
        Group_Highlight(s_ScanGroup);
        EventPicture_Show(50, 255);
        int done = BushoGroup_Message_Show(1, s_FirstFrame, s_ScanGroup);
        s_FirstFrame = 0;
        if (!done) return 0;
        // The shown group is done. If it was the last group, nothing is left to scan.
        if (++s_ScanGroup >= GROUP_COUNT) return 1;
        g_AppState.subStep = STATE_SCAN;
        return 0;
    }
    default:
        return 1;
    }
}

// On entry it builds the list once. Building it also moves every 譜代 group's loyalty and target. It
// then shows one message per listed group, and returns 1 at once if the list is empty.
int Discontent_Run()
{
    switch (g_AppState.subStep) {
    case STATE_ENTRY:
        BushoGroup_Discontent_List(s_Discontent);
        if (s_Discontent[0] == -1) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = STATE_MESSAGE;
        s_ReadPos = 0;
        s_FirstFrame = 1;
        [[fallthrough]];
    case STATE_MESSAGE: {
        int16_t group = s_Discontent[s_ReadPos];
        Group_Highlight(group);
        int done = BushoGroup_Message_Show(0, s_FirstFrame, group);
        s_FirstFrame = 0;
        if (!done) return 0;
        ++s_ReadPos;
        // Reading stops at the -1 end marker, or after the whole array has been read.
        if (s_ReadPos >= GROUP_COUNT || s_Discontent[s_ReadPos] == -1) return 1;
        s_FirstFrame = 1;
        return 0;
    }
    default:
        return 1;
    }
}

// Clan slots are refreshed before BushoGroup_Relations_Update, so the update works on this turn's
// slots. Ronin bands are raised after all outside groups are done.
void Outside_Run()
{
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || (gr.kind != GROUPKIND_GOUZOKU && gr.kind != GROUPKIND_TOZAMA)) continue;
        BushoGroup_ClanSlots_Refresh(g);
        BushoGroup_GroupSlots_Refresh(g);
        BushoGroup_Relations_Update(g);
    }
    BushoGroup_RoninFondness_Raise();
}

}  // namespace

// A living general keeps both his group and his origin group from being dissolved.
void BushoGroup_Empty_Dissolve_All()
{
    // One pass over the generals marks the groups that still have a living member.
    static uint8_t living[GROUP_COUNT];
    std::memset(living, 0, sizeof living);
    for (const Busho& b : g_Busho) {
        if (b.dead != 0) continue;
        if (b.group >= 0 && b.group < GROUP_COUNT) living[b.group] = 1;
        if (b.originGroup >= 0 && b.originGroup < GROUP_COUNT) living[b.originGroup] = 1;
    }
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || living[g]) continue;
        BushoGroup_Gone_Make(g);
    }
}

// Moves loyalty one step per call. For example, loyalty 60 with target 70 becomes 61.
void BushoGroup_Chusei_Drift(int16_t group)
{
    if (group < 0 || group >= GROUP_COUNT) return;
    BushoGroup& gr = g_BushoGroup[group];
    if (gr.chusei > gr.chuseiTarget) --gr.chusei;
    else if (gr.chusei < gr.chuseiTarget) ++gr.chusei;
}

// Loyalty 89 or less always shows discontent. Loyalty 90 shows it unless the draw is 0. Loyalty
// 100 or more never shows it, because 1000 is not below 900 + 100.
int BushoGroup_Discontent_Roll(uint8_t chusei)
{
    return chusei * 10 < 900 + Random_Next() % 101 ? 1 : 0;
}

// Each active member adds his stipend to the amount paid. He also adds lo and hi, which come from
// experience squared times his clan's total over 10000, with floors of 1000 and 2000. Paid below
// the low sum lowers the target, and paid at or above the high sum raises it. With no active
// members all sums are 0, so the target rises. The function then returns 0.
int BushoGroup_ChuseiTarget_Update(int16_t group)
{
    if (group < 0 || group >= GROUP_COUNT) return 0;
    BushoGroup& gr = g_BushoGroup[group];
    uint32_t paid = 0, low = 0, high = 0;
    int lastClan = -1;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        const Busho& m = g_Busho[b];
        if (m.group != group || !Busho_Active_Test(b)) continue;
        uint32_t base = static_cast<uint32_t>(Siro_Stock84_Sum(SIROSCOPE_CLAN_NO_TOZAMA, static_cast<uint8_t>(m.clan)) / 10000);
        uint32_t e2 = static_cast<uint32_t>(m.experience) * m.experience * base;  // modulo 2^32
        uint32_t lo = e2 / 10000, hi = e2 / 5000;
        paid += static_cast<uint32_t>(m.stipend);
        low += lo < 1000 ? 1000 : lo;
        high += hi < 2000 ? 2000 : hi;
        lastClan = static_cast<uint8_t>(m.clan);
    }
    if (paid < low) {
        if (gr.chuseiTarget > 0) --gr.chuseiTarget;
    } else if (paid >= high) {
        if (gr.chuseiTarget < 255) ++gr.chuseiTarget;
    }
    // The player test uses only the clan of the last member scanned.
    if (lastClan < 0 || lastClan != g_AppState.playerClan) return 0;
    return BushoGroup_Discontent_Roll(gr.chusei);
}

// The list must have room for GROUP_COUNT + 1 entries. The player's discontented groups are
// appended in index order.
void BushoGroup_Discontent_List(int16_t* list)
{
    int n = 0;
    for (int i = 0; i <= GROUP_COUNT; ++i) list[i] = -1;
    for (int16_t g = 0; g < GROUP_COUNT; ++g) {
        const BushoGroup& gr = g_BushoGroup[g];
        if (gr.gone == 1 || gr.kind != GROUPKIND_FUDAI) continue;
        BushoGroup_Chusei_Drift(g);
        if (BushoGroup_ChuseiTarget_Update(g) == 1) list[n++] = g;
    }
}

// A slot whose relation is 0 stays at 0. The walk stops at the first empty slot.
void BushoGroup_RoninFondness_Raise()
{
    for (BushoGroup& gr : g_BushoGroup) {
        if (gr.gone == 1 || gr.kind != GROUPKIND_RONIN) continue;
        for (GroupClanSlot& slot : gr.kankei) {
            if (slot.clan == CLAN_NONE) break;
            if (slot.kankei >= 1) Sat_U8_AddCap(slot.kankei, 1, 250);
        }
    }
}

int BushoGroup_Message_Show(uint8_t kind, uint8_t firstFrame, int16_t group)
{
    // An invalid group counts as already shown, so callers move past it.
    if (group < 0 || group >= GROUP_COUNT) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    const BushoGroup& gr = g_BushoGroup[group];
    char head[ENTITY_NAME_BUFFER];
    char text[256];
    Entity_Name_Copy(NAMEKIND_BUSHO, gr.head, head);
    if (kind == 0) {
        Text_Format(text, sizeof text, "%sの一族が、不満を持っている様子です$忠誠心を上げるほうがよろしいかと思います", head);
    } else {
        char name[ENTITY_NAME_BUFFER];
        Entity_Name_Copy(NAMEKIND_GROUP, group, name);
        Text_Format(text, sizeof text,
                    gr.kind == GROUPKIND_TOZAMA ? "%s家は、%sが家督を継ぎました" : "%s一族は、%sが家督を継ぎました", name, head);
    }
    StatusLine_Text_Draw(text);
    // Waits 2000 when messageWait is 1, otherwise 0.
    return Wait_Elapsed(static_cast<int8_t>(firstFrame), g_AppState.messageWait == 1 ? 2000 : 0);
}

void Koushin_BushoGroup_Reset()
{
    s_SubStep = 0;
    s_Finished = 1;
    s_FirstFrame = 0;
    s_ReadPos = 0;
}

// Returns 1 only after part 3 completes, then wraps back to part 0. Parts 0 and 3 finish in a
// single call, while parts 1 and 2 may take many frames.
int Koushin_BushoGroup_Step()
{
    if (s_Finished) {
        g_AppState.subStep = 0;
        // At the start of each part the sub-state goes back to entry and the map highlight list is
        // cleared.
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    switch (s_SubStep) {
    case 0: BushoGroup_Empty_Dissolve_All(); s_Finished = 1; break;
    case 1: s_Finished = static_cast<uint8_t>(Succession_Run() != 0); break;
    case 2: s_Finished = static_cast<uint8_t>(Discontent_Run() != 0); break;
    default: Outside_Run(); s_Finished = 1; break;
    }
    if (!s_Finished) return 0;
    if (s_SubStep >= 3) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}
