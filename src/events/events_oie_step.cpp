// Update step 14: the house disturbances. Eleven sub-steps in a fixed order; each decides its
// events for every clan at once and then announces them one message at a time with an event
// picture, a lit province and a jingle.
#include "events/events.h"
#include "events/events_heads.h"
#include "events/events_oie.h"
#include "events/events_restore.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "turn/koushin.h"

namespace {

// Values of g_AppState.subStep inside a sub-step. STATE_SCAN is used only by castle-building and
// STATE_PAGE only by the restorations.
enum : uint8_t { STATE_ENTRY = 0, STATE_SCAN = 1, STATE_PAGE = 3, STATE_MESSAGE = 4 };

// The order Koushin_Oie_Step runs the sub-steps in. s_SubStep holds one of these values and rises
// by one each time the running sub-step reports it is done.
enum : uint8_t {
    SUB_CHIKUJOU = 0,
    SUB_MUHON = 1,
    SUB_TAIKYO = 2,
    SUB_SHUPPON = 3,
    SUB_NAIOU = 4,
    SUB_GEKOKUJOU = 5,
    SUB_NOTTORI = 6,
    SUB_SOUDOU = 7,
    SUB_TOUSHU = 8,
    SUB_CHOUTEI = 9,
    SUB_SAIKOU = 10,
};

uint8_t s_SubStep = 0;
// Starts at 1, so the first call enters sub-step 0 at STATE_ENTRY with the map highlights cleared.
uint8_t s_Finished = 1;

// ---- the lists of the list sub-steps
int16_t s_Rebels[GROUP_COUNT];
// List_Build fills these lists. Each one ends at its first -1 or CLAN_NONE entry, or at its
// capacity.
int16_t s_Leavers[GROUP_COUNT];
int16_t s_Deserters[BUSHO_COUNT];
// Parallel to s_Deserters by position; it is passed on as the second message argument.
uint8_t s_BandFlags[BUSHO_COUNT];
OieTakeover s_Takeovers[CLAN_COUNT];
OieFeud s_Feuds[CLAN_COUNT];
uint8_t s_NewHeads[CLAN_COUNT];
// Shared by all list sub-steps and reset each time a list is built.
int32_t s_ReadPos = 0;
// Passed to Oie_Message_Show and overwritten by its result: 0 while a message is still up, nonzero
// once it ends. So the next message starts again as a first frame.
uint8_t s_FirstFrame = 1;

// Gives 0 for an invalid or negative clan; otherwise the province of the clan's main castle.
uint8_t Honjou_Kuni(int clan)
{
    return Clan_IsValid(clan) && clan >= 0 ? Siro_Kuni_Get(g_Daimyouke[Clan_Index(clan)].honjou) : 0;
}

uint8_t Group_Kuni(int16_t group)
{
    // An invalid group passes castle -1 on to Siro_Kuni_Get.
    return Siro_Kuni_Get(Group_IsValid(group) ? g_BushoGroup[group].homeCastle : -1);
}

// One announcement of a list sub-step: what it says and where.
struct OieEntry {
    // The two message arguments. Their meaning depends on the sub-step: for a feud they are the
    // clan and the head it pushed out.
    int16_t a1, a2;
    uint8_t kuni;
};

// The entry at the position, 0 past the list's end.
int List_Entry_Get(uint8_t sub, int32_t pos, OieEntry* e)
{
    switch (sub) {
    case SUB_MUHON:
    case SUB_TAIKYO: {
        const int16_t* list = sub == SUB_MUHON ? s_Rebels : s_Leavers;
        // Rebels and leavers share this path. A list ends at its first -1.
        if (pos >= GROUP_COUNT || list[pos] == -1) return 0;
        const int16_t g = list[pos];
        *e = OieEntry{g, static_cast<int16_t>(sub == SUB_MUHON ? g_BushoGroup[g].homeCastle : 0), Group_Kuni(g)};
        return 1;
    }
    case SUB_SHUPPON:
        if (pos >= BUSHO_COUNT || s_Deserters[pos] == -1) return 0;
        *e = OieEntry{s_Deserters[pos], s_BandFlags[pos], Honjou_Kuni(g_AppState.playerClan)};
        return 1;
    case SUB_NOTTORI:
        if (pos >= CLAN_COUNT || s_Takeovers[pos].newClan == CLAN_NONE) return 0;
        *e = OieEntry{s_Takeovers[pos].newClan, s_Takeovers[pos].oldClan, Honjou_Kuni(s_Takeovers[pos].newClan)};
        return 1;
    case SUB_SOUDOU:
        if (pos >= CLAN_COUNT || s_Feuds[pos].clan == CLAN_NONE) return 0;
        *e = OieEntry{s_Feuds[pos].clan, s_Feuds[pos].formerHead, Honjou_Kuni(s_Feuds[pos].clan)};
        return 1;
    case SUB_TOUSHU:
        if (pos >= CLAN_COUNT || s_NewHeads[pos] == CLAN_NONE) return 0;
        *e = OieEntry{s_NewHeads[pos], 0, Honjou_Kuni(s_NewHeads[pos])};
        return 1;
    default: return 0;
    }
}

// Building can already change the game: Daimyouke_SoudouCases_Find, for one, applies each feud as
// it lists it. So this must run once per sub-step, which List_SubStep_Run ensures by calling it
// only in STATE_ENTRY.
void List_Build(uint8_t sub)
{
    switch (sub) {
    case SUB_MUHON: BushoGroup_Muhon_List(s_Rebels); break;
    case SUB_TAIKYO: BushoGroup_Taikyo_List(s_Leavers); break;
    case SUB_SHUPPON: Busho_Shuppon_List(s_Deserters, s_BandFlags); break;
    case SUB_NOTTORI: Daimyouke_NottoriCases_Find(s_Takeovers); break;
    case SUB_SOUDOU: Daimyouke_SoudouCases_Find(s_Feuds); break;
    case SUB_TOUSHU: Daimyouke_NewHeads_Settle(s_NewHeads); break;
    default: break;
    }
}

struct ListLook {
    int8_t picture;  // -1 none
    uint8_t jingle;
    uint8_t kind;
};

// A picture of -1 means none is shown. The default case covers SUB_TOUSHU, the only list sub-step
// with the good jingle.
ListLook List_Look(uint8_t sub)
{
    switch (sub) {
    case SUB_MUHON: return ListLook{42, BGM_J_BAD, OIEMSG_MUHON};
    case SUB_TAIKYO: return ListLook{-1, BGM_J_BAD, OIEMSG_TAIKYO};
    case SUB_SHUPPON: return ListLook{44, BGM_J_BAD, OIEMSG_SHUPPON};
    case SUB_NOTTORI: return ListLook{48, BGM_J_BAD, OIEMSG_NOTTORI};
    case SUB_SOUDOU: return ListLook{49, BGM_J_BAD, OIEMSG_SOUDOU};
    default: return ListLook{50, BGM_J_GOOD, OIEMSG_TOUSHU};
    }
}

// A list sub-step: builds its list in one frame, then one message per entry.
int List_SubStep_Run(uint8_t sub)
{
    const ListLook look = List_Look(sub);
    OieEntry e{};
    if (g_AppState.subStep == STATE_ENTRY) {
        List_Build(sub);
        s_ReadPos = 0;
        // An empty list ends the sub-step in the same call, with no jingle.
        if (!List_Entry_Get(sub, 0, &e)) return 1;
        Bgm_Jingle_Play(0, look.jingle);
        g_AppState.step = 0;
        g_AppState.subStep = STATE_MESSAGE;
        s_FirstFrame = 1;
    }
    // On the entry frame this shows the first message at once.
    if (g_AppState.subStep != STATE_MESSAGE || !List_Entry_Get(sub, s_ReadPos, &e)) return 1;
    Map_Highlight_One(e.kuni);
    if (look.picture >= 0) EventPicture_Show(look.picture, 255);
    s_FirstFrame = static_cast<uint8_t>(Oie_Message_Show(look.kind, 0, s_FirstFrame, e.a1, e.a2, 0, 0));
    // Still showing; the same entry is shown again next call.
    if (!s_FirstFrame) return 0;
    ++s_ReadPos;
    // Look ahead so the sub-step reports done on the frame its last message ends, not one frame
    // later.
    if (!List_Entry_Get(sub, s_ReadPos, &e)) {
        g_AppState.step = 4;
        return 1;
    }
    g_AppState.step = 0;
    return 0;
}

// ---- sub-step 0: castle-building
int s_ChikuClan = 0;
uint8_t s_ChikuPicture = 0;
uint8_t s_ChikuJingle = 0;
uint8_t s_ChikuKuni = 0;

}  // namespace

int Oie_Chikujou_Step()
{
    // The picture is redrawn on every call, including while back in STATE_SCAN between messages.
    if (g_AppState.subStep == STATE_MESSAGE || s_ChikuPicture) {
        EventPicture_Show(41, 255);
        Map_Highlight_One(s_ChikuKuni);
    }
    switch (g_AppState.subStep) {
    case STATE_ENTRY:
        s_ChikuClan = 0;
        s_ChikuPicture = 0;
        s_ChikuJingle = 0;
        g_AppState.subStep = STATE_SCAN;
        // Returns 0, so the scan begins on the next call.
        return 0;
    case STATE_SCAN:
        // The scan resumes at s_ChikuClan, so each clan is rolled at most once per turn, at 1%.
        for (; s_ChikuClan < CLAN_COUNT; ++s_ChikuClan) {
            if (Oie_Clan_Skipped(s_ChikuClan) || !Rand_Percent_Check(1)) continue;
            Daimyouke_Chikujou_Advance(static_cast<uint8_t>(s_ChikuClan));
            s_ChikuPicture = 1;
            g_AppState.step = 0;
            g_AppState.subStep = STATE_MESSAGE;
            s_FirstFrame = 1;
            s_ChikuKuni = Honjou_Kuni(s_ChikuClan);
            // The jingle plays only for the first clan that builds in this turn.
            if (!s_ChikuJingle) {
                Bgm_Jingle_Play(0, BGM_J_GOOD);
                s_ChikuJingle = 1;
            }
            return 0;
        }
        s_ChikuPicture = 0;
        return 1;
    case STATE_MESSAGE:
        s_FirstFrame = static_cast<uint8_t>(Oie_Message_Show(OIEMSG_CHIKUJOU, 0, s_FirstFrame,
                                                             static_cast<int16_t>(s_ChikuClan), 0, 0, 0));
        if (!s_FirstFrame) return 0;
        // Step past the announced clan before scanning again, or it would be rolled twice.
        if (++s_ChikuClan >= CLAN_COUNT) {
            s_ChikuPicture = 0;
            return 1;
        }
        g_AppState.subStep = STATE_SCAN;
        return 0;
    default:
        return 1;
    }
}

int Oie_Muhon_Step() { return List_SubStep_Run(SUB_MUHON); }
int Oie_Taikyo_Step() { return List_SubStep_Run(SUB_TAIKYO); }
int Oie_Shuppon_Step() { return List_SubStep_Run(SUB_SHUPPON); }
int Oie_Nottori_Step() { return List_SubStep_Run(SUB_NOTTORI); }
int Oie_Soudou_Step() { return List_SubStep_Run(SUB_SOUDOU); }
int Oie_Toushu_Step() { return List_SubStep_Run(SUB_TOUSHU); }

// ---- sub-step 10: restorations -----------------------------------------------------------

namespace {

uint8_t s_RestoreClans[CLAN_COUNT];
// Index into s_RestoreClans; Restore_Clan gives CLAN_NONE once it passes the end.
int32_t s_RestorePos = 0;
int16_t s_RestoreCastles[SIRO_COUNT];
int32_t s_CastlePos = 0;
// Indexed by general. An entry other than -1 marks a general recorded in a restored castle;
// s_DisplacedMarch runs parallel to it.
int16_t s_Displaced[BUSHO_COUNT];
uint8_t s_DisplacedMarch[BUSHO_COUNT];
// Kept so Displaced_Next can resume after the general last shown.
int16_t s_DisplacedPos = -1;
// Selects the message kind OIEMSG_CHOUTEI_DECLINE + page: 1 names the clan, 2 names each castle, 3
// names each displaced general.
uint8_t s_Page = 1;
int16_t s_Args[3];
uint8_t s_RestoreJingle = 0;
uint8_t s_RestoreShowing = 0;
uint8_t s_RestoreHighlight = 0;

uint8_t Restore_Clan()
{
    return s_RestorePos < CLAN_COUNT ? s_RestoreClans[s_RestorePos] : static_cast<uint8_t>(CLAN_NONE);
}

// Moves to the next clan of the list; 1 when the list is done.
int Restore_Next()
{
    ++s_RestorePos;
    if (Restore_Clan() == CLAN_NONE) {
        s_RestoreShowing = 0;
        return 1;
    }
    // Back to STATE_PAGE so the next call sets up the next clan.
    g_AppState.subStep = STATE_PAGE;
    s_RestoreHighlight = 0;
    return 0;
}

int16_t Displaced_Next(int16_t after)
{
    // Scans forward from after + 1. For example, after = -1 starts at 0 and after = 5 starts at 6.
    for (int16_t b = static_cast<int16_t>(after + 1); b < BUSHO_COUNT; ++b) {
        if (s_Displaced[b] != -1) return b;
    }
    return -1;
}

// Shows the general's page, or moves on to the next clan when there is none; 1 when done.
int Displaced_Page(int16_t b)
{
    s_DisplacedPos = b;
    // Once no general is left, the sub-step moves on to the next clan.
    if (b == -1) return Restore_Next();
    s_Args[0] = s_Displaced[b];
    s_Args[1] = b;
    s_Args[2] = s_DisplacedMarch[b];
    s_Page = 3;
    s_FirstFrame = 1;
    return 0;
}

}  // namespace

int Oie_Saikou_Step()
{
    const uint8_t clan = Restore_Clan();
    if (s_RestoreShowing && g_AppState.subStep != STATE_ENTRY) EventPicture_Show(52, 255);
    // Skipped when the clan's main castle is not a valid castle.
    if (s_RestoreHighlight && clan != CLAN_NONE && Siro_IsValid(g_Daimyouke[clan].honjou))
        Map_Highlight_One(Honjou_Kuni(clan));
    switch (g_AppState.subStep) {
    case STATE_ENTRY:
        s_RestorePos = 0;
        s_RestoreJingle = 0;
        s_RestoreShowing = 0;
        s_RestoreHighlight = 0;
        Daimyouke_RestoreCandidates_List(10, s_RestoreClans);
        if (s_RestoreClans[0] == CLAN_NONE) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = STATE_PAGE;
        // Falls through so the first clan is set up in the same call.
        [[fallthrough]];
    case STATE_PAGE: {
        const uint8_t c = Restore_Clan();
        if (c == CLAN_NONE) {
            s_RestoreShowing = 0;
            return 1;
        }
        s_RestoreHighlight = 0;
        List_U8_Fill(s_DisplacedMarch, 0, BUSHO_COUNT);
        List_S16_Fill(s_Displaced, -1, BUSHO_COUNT);
        List_S16_Fill(s_RestoreCastles, -1, SIRO_COUNT);
        // With no castle to restore, the clan is skipped. subStep stays STATE_PAGE, so the next
        // call tries the next clan.
        if (!House_RestoreSiro_Find(c, HOUSEKIND_CLAN, s_RestoreCastles)) {
            ++s_RestorePos;
            if (Restore_Clan() == CLAN_NONE) {
                s_RestoreShowing = 0;
                return 1;
            }
            return 0;
        }
        if (!s_RestoreJingle) {
            Bgm_Jingle_Play(0, BGM_J_BAD);
            s_RestoreJingle = 1;
        }
        // Recorded before Daimyouke_Restore_Apply, so the lists reflect who stood in the castles
        // before the restoration.
        Siro_PresentBusho_Record(s_RestoreCastles, s_Displaced, s_DisplacedMarch);
        Daimyouke_Restore_Apply(c, s_RestoreCastles);
        g_AppState.step = 0;
        g_AppState.subStep = STATE_MESSAGE;
        s_FirstFrame = 1;
        s_Page = 1;
        s_RestoreShowing = 1;
        s_RestoreHighlight = 1;
        s_Args[0] = c;
        s_Args[1] = 0;
        s_Args[2] = 0;
        return 0;
    }
    case STATE_MESSAGE:
        s_FirstFrame = static_cast<uint8_t>(
            Oie_Message_Show(static_cast<uint8_t>(OIEMSG_CHOUTEI_DECLINE + s_Page), 0, s_FirstFrame, s_Args[0], s_Args[1], s_Args[2], 0));
        if (!s_FirstFrame) return 0;
        // After the clan page, the castle pages start at the first restored castle.
        if (s_Page == 1) {
            s_Args[0] = clan;
            s_Args[1] = s_RestoreCastles[0];
            s_Args[2] = 0;
            s_CastlePos = 0;
            s_Page = 2;
            return 0;
        }
        if (s_Page == 2) {
            ++s_CastlePos;
            // The castle list ends at -1 or at SIRO_COUNT; then the displaced generals follow from
            // index 0.
            if (s_CastlePos < SIRO_COUNT && s_RestoreCastles[s_CastlePos] != -1) {
                s_Args[1] = s_RestoreCastles[s_CastlePos];
                return 0;
            }
            return Displaced_Page(Displaced_Next(-1));
        }
        return Displaced_Page(Displaced_Next(s_DisplacedPos));
    default:
        return 1;
    }
}

// ---- the step machine --------------------------------------------------------------------

int Koushin_Oie_Step()
{
    // After a finished sub-step, the next one starts at STATE_ENTRY with every province highlight
    // cleared.
    if (s_Finished) {
        g_AppState.subStep = 0;
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    int done = 1;
    switch (s_SubStep) {
    case SUB_CHIKUJOU: done = Oie_Chikujou_Step(); break;
    case SUB_MUHON: done = Oie_Muhon_Step(); break;
    case SUB_TAIKYO: done = Oie_Taikyo_Step(); break;
    case SUB_SHUPPON:
        done = Oie_Shuppon_Step();
        // Naiou plans are pruned once the desertions are over, before sub-step 4 runs.
        if (done) Daimyouke_NaiouPlans_Prune();
        break;
    case SUB_NAIOU: done = Oie_Naiou_Step(); break;
    case SUB_GEKOKUJOU: done = 1; break;
    case SUB_NOTTORI: done = Oie_Nottori_Step(); break;
    case SUB_SOUDOU: done = Oie_Soudou_Step(); break;
    case SUB_TOUSHU: done = Oie_Toushu_Step(); break;
    case SUB_CHOUTEI: done = Oie_Choutei_Step(); break;
    default: done = Oie_Saikou_Step(); break;
    }
    // Remembered so that the next call resets subStep only when a sub-step has ended.
    s_Finished = static_cast<uint8_t>(done != 0);
    if (!s_Finished) return 0;
    // After the restorations the landless clans are listed, the machine rewinds to sub-step 0, and
    // the whole step reports done.
    if (s_SubStep >= SUB_SAIKOU) {
        Daimyouke_Landless_List(g_LandlessClans);
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

// Resets only the shared machine state. The castle-building and restoration state is reset by
// their own STATE_ENTRY.
void Koushin_Oie_Reset()
{
    s_SubStep = 0;
    s_Finished = 1;
    s_ReadPos = 0;
    s_FirstFrame = 1;
}

uint8_t Oie_SubStep_Get()
{
    return s_SubStep;
}
