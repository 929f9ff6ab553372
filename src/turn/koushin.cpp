/*
 * Runs the update phase that opens each turn as a machine of steps, one step per frame through
 * Koushin_Step_Run: a one-second wait at startup, the era and the date, the turn-start resets and
 * lists, the ruler of each kuni, then the events, the economy, the generals, the clans and the AI
 * preparation, and last the switch to the politics phase. Steps that take several frames report
 * through their own step functions when they are done, and the machine moves on only then.
 * Koushin_Machine_Rewind resets those sub-machines together with this one. The file also keeps the
 * turn's lists of landless clans and hegemons, and draws the date line with the era year in kanji
 * numerals.
 */
#include "turn/koushin.h"

#include <cstring>

#include "ai/ai.h"
#include "events/events.h"
#include "events/events_bakufu.h"
#include "events/events_busho_step.h"
#include "events/events_gaikou_step.h"
#include "events/events_kouzan.h"
#include "events/events_tenkou.h"
#include "events/events_tozama_step.h"
#include "frontend/ending.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "seiji/seiji.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/calendar_era.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "tables/sort_work.h"
#include "tables/turn_order.h"
#include "tables/value_reroll.h"
#include "turn/castle_economy.h"
#include "turn/clan_upkeep.h"
#include "turn/naval_battle.h"
#include "turn/turn.h"

// Clans not gone that hold no castle, packed from the front and padded with CLAN_NONE. The list is
// rebuilt at the turn start and after every finished step.
uint8_t g_LandlessClans[102];
// One entry per haou slot: the value of the first clan marked for that slot, or CLAN_NONE.
uint8_t g_HegemonList[10];
int16_t g_DeadHeadList[102];
// Working copy of kTaifuuRoute, filled at the first startup wait.
uint8_t g_TaifuuWork[TAIFUU_TRACKS][8];

namespace {
// The lists hold no clan until the first update phase builds them.
struct KoushinLists_Init {
    KoushinLists_Init()
    {
        // A static object's constructor runs before main, so the lists read as empty even before
        // any update phase has run.
        memset(g_LandlessClans, CLAN_NONE, sizeof g_LandlessClans);
        memset(g_HegemonList, CLAN_NONE, sizeof g_HegemonList);
        for (int16_t& h : g_DeadHeadList) h = -1;
    }
} s_KoushinListsInit;
}  // namespace

#define N 255
const uint8_t kTaifuuRoute[TAIFUU_TRACKS][8] = {
    {4, 5, 3, N, 2, 8, N, N},        {5, 4, 3, N, 2, 8, N, N},
    {9, 8, N, N, 7, 6, N, N},        {10, 9, 11, N, 8, N, N, N},
    {11, 10, 18, N, 8, 9, N, N},     {12, 11, 13, N, 19, N, N, N},
    {13, 12, 14, N, 19, N, N, N},    {14, 13, 15, 16, 19, N, N, N},
    {16, 14, 17, N, 14, N, N, N},    {17, 16, N, N, 13, N, N, N},
    {36, 16, 17, N, 35, 29, N, N},   {36, 16, 17, N, 35, 29, N, N},
    {36, 16, 17, N, 35, 29, N, N},   {34, 36, 33, 32, 35, 30, N, N},
    {32, 51, 43, 31, 33, 34, N, N},  {52, 51, 53, N, 32, 43, N, N},
    {54, 55, 53, N, 45, 46, 47, 48}, {55, 52, N, N, 53, 51, N, N},
    {55, 52, N, N, 53, 51, N, N},    {55, 52, N, N, 53, 51, N, N},
    {59, 56, 61, N, 56, 50, N, N},   {60, 58, 59, N, 56, N, N, N},
    {60, 58, 59, N, 56, N, N, N},    {61, 59, 60, N, 58, 57, N, N},
    {61, 59, 60, N, 58, 57, N, N},   {62, 57, 63, N, 49, 54, N, N},
    {62, 57, 63, N, 49, 54, N, N},   {63, 64, 62, N, 57, N, N, N},
    {63, 64, 62, N, 57, N, N, N},    {63, 64, 62, N, 57, N, N, N},
    {64, 63, 61, N, 62, 59, N, N},   {64, 63, 61, N, 62, 59, N, N},
    {64, 63, 61, N, 62, 59, N, N},
};
#undef N

namespace {
// The current step. Koushin_Step_Run advances it by incrementing, so the step values must follow
// the order in which the steps run.
uint8_t s_Step = KSTEP_START_WAIT;
// Multi-frame steps set this, and single-frame steps leave it alone. A single-frame step therefore
// relies on the 1 left by the rewind or by the previous finished step.
uint8_t s_StepFinished = 1;
// Set only by Koushin_Machine_Reset and cleared by the first startup wait, so the start wait and
// the typhoon copy happen once per reset.
uint8_t s_StartupOnce = 1;
// Calendar_Era_Update runs only while this is 0, and only Koushin_Machine_Reset clears it.
uint8_t s_EraOnce = 0;
uint8_t s_FirstCallNoted = 0;
// Clock of the first Koushin_Step_Run after a reset. The one-second start wait counts from this,
// not from entry to the step.
uint32_t s_FirstCallTime = 0;
// 1 while a step has asked to hold in this frame. Every call clears it first, and so does
// finishing a step.
uint8_t s_Held = 0;
}  // namespace

void Koushin_Machine_Reset()
{
    s_StartupOnce = 1;
    s_EraOnce = 0;
    s_FirstCallNoted = 0;
    s_FirstCallTime = 0;
    Koushin_Machine_Rewind();
}

void Koushin_Machine_Rewind()
{
    // After the first startup, a rewind skips the start wait and begins at the era step.
    s_Step = s_StartupOnce ? KSTEP_START_WAIT : KSTEP_ERA;
    s_StepFinished = 1;
    Kaisen_Machine_Reset();
    Koushin_Gaikou_Reset();
    Koushin_TozamaGouzoku_Reset();
    Tenkou_Step_Reset();
    KouzanIkki_Step_Reset();
    Koushin_Bakufu_Reset();
    Koushin_Busho_Reset();
    Koushin_BushoGroup_Reset();
    Koushin_Oie_Reset();
    ClanUpkeep_Machine_Reset();
}

uint8_t Koushin_Step_Get() { return s_Step; }

void Koushin_Step_Hold() { s_Held = 1; }

int Koushin_Step_Held() { return s_Held; }

void Calendar_Date_Advance()
{
    // Six two-month turns make a year, numbered 0 to 5. For example, turn 5 of 1560 becomes turn 0
    // of 1561, and the era year moves on with it.
    if (g_SysData.turn < 5) {
        ++g_SysData.turn;
        return;
    }
    g_SysData.turn = 0;
    ++g_SysData.year;
    ++g_SysData.gengouYear;
}

void Koushin_TurnReset_Run()
{
    // Read after the date step, so this is the new turn.
    const uint8_t turn = g_SysData.turn;

    for (Kuni& k : g_Kuni) {
        k.tenkou[TENKOU_OOAME] = 0;
        k.tenkou[TENKOU_TAIFUU] = 0;
        k.tenkou[TENKOU_KANBATSU] = 0;
        k.tenkou[TENKOU_KOUTEN] = 0;
        k.tenkou[TENKOU_EKIBYOU] = 0;
        k.tenkou[TENKOU_EKIBYOU_SPREAD] = 0;
        k.tenkou[TENKOU_OOYUKI] = 0;
        k.fuonka = 0;
        k.disrupted = 0;
        k.typhoonStruck = 0;
        // Good-harvest and famine marks last until turn 1 and are cleared only then; the other
        // weather marks last a single turn.
        if (turn == 1) {
            k.tenkou[TENKOU_KYOUSAKU] = 0;
            k.tenkou[TENKOU_KIKIN] = 0;
        }
    }

    int shogunateHolds = 0;
    for (Siro& s : g_Siro) {
        Sat_U8_SubFloor(s.ikkiRisk, 1, 0);
        Sat_U8_SubFloor(s.ikkouRisk, 1, 0);
        Sat_U8_SubFloor(s.yasen, 1, 0);
        Sat_U8_SubFloor(s.munebetsu, 1, 0);
        // The harvest grows by 25 on turns 0 to 3, to at most 100 from zero, stays unchanged on
        // turn 4 and is emptied on turn 5.
        if (turn <= 3) {
            Sat_U8_AddCap(s.shuukaku, 25, 250);
        } else if (turn == 5) {
            s.shuukaku = 0;
        }
        if (turn == 4) s.levyFrozen = 0;
        s.doneRecruit = 0;
        s.doneGuns = 0;
        s.doneShips = 0;
        s.doneFushin = 0;
        s.doneHyourou = 0;
        s.sabotaged = 0;
        s.nouheiFatigue = 0;
        if (Clan_Index(s.ownerClan) == CLAN_SHOGUNATE) shogunateHolds = 1;
    }

    // bakufuTurns counts up to 100 while the shogunate clan is gone or still holds a castle, and
    // drops to 0 otherwise.
    if (g_Daimyouke[CLAN_SHOGUNATE].gone == 1 || shogunateHolds) {
        Sat_U8_AddCap(g_SysData.bakufuTurns, 1, 100);
    } else {
        g_SysData.bakufuTurns = 0;
    }

    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (Busho_Active_Test((int16_t)b)) {
            if (turn == 4) g.upkeepFlag = 0;
            // The per-turn marks of active generals are cleared here, and siegeMark counts turns
            // up to 100. The two counters below tick down for every general, active or not.
            if (g.siegeMark < 100) ++g.siegeMark;
            Sat_U8_SubFloor(g.armMark, 1, 0);
            g.plotted = 0;
            g.fatigue = 0;
        }
        Sat_U8_SubFloor(g.ryouyou, 1, 0);
        Sat_U8_SubFloor(g.fateCount, 1, 0);
    }

    for (BushoGroup& gr : g_BushoGroup) {
        gr.vassalMark = 0;
        Sat_S8_SubFloor(gr.foundTurns, 1, 0);
        Sat_U8_SubFloor(gr.settleValue, 1, 0);
    }

    // A running mark between two clans counts up on both sides. It stops at 255 rather than
    // wrapping back to 0, which would read as no mark at all.
    for (int j = 0; j < CLAN_COUNT - 1; ++j) {
        // Each unordered pair is visited once, with j < k. The value is read from j's side and
        // both directions are bumped. A mark of 0 stays 0, and 255 no longer changes.
        for (int k = j + 1; k < CLAN_COUNT; ++k) {
            const uint8_t m = g_Daimyouke[j].gaikou[k].konin;
            if (m >= 1 && m <= 254) {
                Sat_U8_AddCap(g_Daimyouke[j].gaikou[k].konin, 1, 255);
                Sat_U8_AddCap(g_Daimyouke[k].gaikou[j].konin, 1, 255);
            }
        }
    }

    for (Daimyouke& d : g_Daimyouke) {
        for (NaiouEntry& e : d.naiouYotei) {
            if (e.busho == -1) continue;
            // An entry whose countdown reaches 0 is freed in the same turn. An entry already at 0
            // is freed at once.
            Sat_U8_SubFloor(e.countdown, 1, 0);
            if (e.countdown == 0) e.busho = -1;
        }
        Sat_U8_SubFloor(d.honjouLostTurns, 1, 0);
        Sat_U8_SubFloor(d.kunigaeWait, 1, 0);
        d.engunAsked = 0;
    }

    Sat_U8_SubFloor(g_SysData.houimouTurns, 1, 0);
}

void Koushin_SiroTotals_Run()
{
    // Static buffers are cleared at every call. Castles whose kuni is invalid are skipped
    // entirely, and owners with an index past CLAN_COUNT count toward the kuni total but toward no
    // clan.
    static int64_t kuniTotal[KUNI_COUNT];
    static int64_t clanSum[CLAN_COUNT][KUNI_COUNT];
    memset(kuniTotal, 0, sizeof(kuniTotal));
    memset(clanSum, 0, sizeof(clanSum));

    for (const Siro& s : g_Siro) {
        if (!Kuni_IsValid(s.kuni)) continue;
        kuniTotal[s.kuni] += s.kokudaka;
        const int owner = Clan_Index(s.ownerClan);
        if (owner < CLAN_COUNT) clanSum[owner][s.kuni] += s.kokudaka;
    }

    int kuni30Changed = 0;
    for (int k = 0; k < KUNI_COUNT; ++k) {
        int best = 0;
        // The strict > keeps the lowest clan index among equal sums.
        for (int c = 1; c < CLAN_COUNT; ++c) {
            if (clanSum[c][k] > clanSum[best][k]) best = c;
        }
        uint8_t ruler = CLAN_NONE;
        if (kuniTotal[k] > 0) {
            int64_t sum = clanSum[best][k];
            if (sum < 1) sum = 1;
            // The integer share must pass 75. For example, 760 of 1000 gives 76 and a ruler, while
            // 755 of 1000 gives 75 and no ruler.
            if (sum * 100 / kuniTotal[k] > 75) ruler = (uint8_t)best;
        }
        // A change of ruler also drops the kuni's taishu. A change in kuni 30 clears victoryAim.
        if (Clan_Index(g_Kuni[k].shihai) != ruler) {
            g_Kuni[k].shihai = (int8_t)ruler;
            g_Kuni[k].taishu = -1;
            if (k == 30) kuni30Changed = 1;
        }
    }
    if (kuni30Changed) g_SysData.victoryAim = 0;

    static int16_t lorded[SIRO_COUNT];
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        // A karou in play for whom Busho_Taishu_Test gives 0 falls to POST_SHUKUSHOU, and every
        // castle he lords takes the matching lord class. The index bound keeps the writes inside
        // lorded.
        if (!Busho_InPlay(g) || g.post != POST_KAROU) continue;
        if (Busho_Taishu_Test((int16_t)b) != 0) continue;
        g.post = POST_SHUKUSHOU;
        const uint16_t n = Busho_JoushuSiroList_Get((int16_t)b, lorded);
        for (uint16_t i = 0; i < n && i < SIRO_COUNT; ++i) {
            if (Siro_IsValid(lorded[i])) g_Siro[lorded[i]].lordClass = LORDCLASS_SHUKUSHOU;
        }
    }
}

const uint8_t* LandlessClans_Get() { return g_LandlessClans; }

void Daimyouke_Landless_List(uint8_t* list)
{
    // list must hold CLAN_COUNT bytes. Landless clans fill it from index 0, and the rest stays
    // CLAN_NONE.
    memset(list, CLAN_NONE, CLAN_COUNT);
    int n = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (g_Daimyouke[c].gone == 1) continue;
        if (Daimyouke_SiroCount_Class((uint8_t)c) != 0) continue;
        list[n++] = (uint8_t)c;
    }
}

void Koushin_HegemonList_Build()
{
    memset(g_HegemonList, CLAN_NONE, sizeof(g_HegemonList));
    for (int i = 0; i < 10; ++i) {
        if (g_SysData.haou[i] == 0) continue;
        // A slot takes the first clan in index order whose mark is 1. Slots whose haou is 0, or
        // that no clan marks, stay CLAN_NONE.
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (g_Daimyouke[c].houimou[i].mark == 1) {
                g_HegemonList[i] = g_Daimyouke[c].houimou[i].value;
                break;
            }
        }
    }
}

// Step 3: the turn-start resets and the lists of the turn.
static void Koushin_TurnStart_Run()
{
    // The dead are settled and the per-turn state reset before the lists are rebuilt, so the lists
    // reflect the new turn.
    Roster_DeadPasses_Run();
    Busho_OriginClan_Clear();
    Koushin_TurnReset_Run();
    for (int16_t& h : g_DeadHeadList) h = -1;
    memset(g_MapView.kuniList, KUNI_NONE, sizeof(g_MapView.kuniList));
    SortWork_Reset();
    Daimyouke_Landless_List(g_LandlessClans);
    Koushin_HegemonList_Build();
}

// The last step is done: the politics phase opens.
static void Koushin_Phase_Close()
{
    // The next turn starts at the era step, skipping the start wait. The rulers are recomputed
    // because this turn's steps may have moved castles between clans.
    s_Step = KSTEP_ERA;
    Koushin_SiroTotals_Run();
    Busho_OriginClan_Clear();
    Roster_DeadPasses_Run();
    g_AppState.phase = PHASE_SEIJI;
    g_AppState.subStep = 0;
    g_MapView.mapMode = 0;
    PhaseScreen_Bitmaps_Load();
    Seiji_TurnFlags_Clear();
    Ending_Hook();
    TurnOrder_Build(PHASE_SEIJI);
}

int Koushin_Step_Run()
{
    if (!s_FirstCallNoted) {
        s_FirstCallNoted = 1;
        s_FirstCallTime = Plat_Clock_Ms();
    }
    s_Held = 0;
    // While a scene request is pending, no step runs and the machine stays where it is.
    if (g_SceneRequest.pending == 1) return 0;

    switch (s_Step) {
    case KSTEP_START_WAIT:
        if (s_StartupOnce) {
            g_AppState.messageWait = 1;
            g_MapView.eventKuni = KUNI_NONE;
            memcpy(g_TaifuuWork, kTaifuuRoute, sizeof(g_TaifuuWork));
            s_StartupOnce = 0;
        }
        break;
    case KSTEP_ERA:
        if (!s_EraOnce) {
            Calendar_Era_Update(g_SysData.year, (int8_t)g_SysData.turn);
            s_EraOnce = 1;
        }
        break;
    case KSTEP_DATE: Calendar_Date_Advance(); break;
    case KSTEP_TURN_RESET: Koushin_TurnStart_Run(); break;
    case KSTEP_RULERS: Koushin_SiroTotals_Run(); break;
    case KSTEP_KAISEN: s_StepFinished = (uint8_t)(Kaisen_Step_Run() != 0); break;
    case KSTEP_GAIKOU: s_StepFinished = (uint8_t)(Koushin_Gaikou_Step() != 0); break;
    case KSTEP_TOZAMA_GOUZOKU:
        s_StepFinished = (uint8_t)(Koushin_TozamaGouzoku_Step() != 0);
        break;
    case KSTEP_TENKOU: s_StepFinished = (uint8_t)(Koushin_Tenkou_Step() != 0); break;
    case KSTEP_KOUZAN_IKKI: s_StepFinished = (uint8_t)(Koushin_KouzanIkki_Step() != 0); break;
    case KSTEP_BAKUFU: s_StepFinished = (uint8_t)(Koushin_Bakufu_Step() != 0); break;
    case KSTEP_ECONOMY: Koushin_SiroEconomy_Run(); break;
    case KSTEP_BUSHO: s_StepFinished = (uint8_t)(Koushin_Busho_Step() != 0); break;
    case KSTEP_GROUPS: s_StepFinished = (uint8_t)(Koushin_BushoGroup_Step() != 0); break;
    case KSTEP_OIE: s_StepFinished = (uint8_t)(Koushin_Oie_Step() != 0); break;
    case KSTEP_CLAN_UPKEEP: s_StepFinished = (uint8_t)(Koushin_ClanUpkeep_Step() != 0); break;
    case KSTEP_REROLL:
        Koushin_Values_Reroll();
        g_AppState.subStep = 0;
        break;
    case KSTEP_AI_PREP: s_StepFinished = (uint8_t)(Seiji_AiPrep_Step() != 0); break;
    default:
        // A step byte outside the machine: start the turn's steps again.
        s_Step = KSTEP_ERA;
        return 0;
    }

    if (s_Step == KSTEP_START_WAIT) {
        // The wait ends once 1000 ms have passed since the first call, however many frames that
        // takes.
        if (Plat_Clock_Ms() - s_FirstCallTime >= 1000) s_Step = KSTEP_ERA;
        return 0;
    }
    if (!s_StepFinished) return 0;
    // A finished step leads on to the next: not a frame of waiting.
    s_Held = 0;
    // AI preparation is the last step. Finishing it closes the phase, and this is the only path
    // that returns 1.
    if (s_Step == KSTEP_AI_PREP) {
        Koushin_Phase_Close();
        return 1;
    }
    ++s_Step;
    // Each new step waits for messages, except the weather step and the kouzan/ikki step.
    if (s_Step != KSTEP_TENKOU && s_Step != KSTEP_KOUZAN_IKKI) g_AppState.messageWait = 1;
    Daimyouke_Landless_List(g_LandlessClans);
    return 0;
}

// ---- the date line ------------------------------------------------------------------------------

namespace {
const char* const kTurnNames[6] = {" 1、2月", " 3、4月", " 5、6月", " 7、8月", " 9､10月", "11､12月"};
const char* const kKanjiDigits[11] = {"元", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
}  // namespace

int32_t Date_Era_Format(char* out, int32_t size)
{
    // Returns the formatted length. It returns 0, with nothing drawn, for a missing buffer or an
    // unknown gengou.
    if (out == nullptr || size <= 0) return 0;
    out[0] = '\0';
    if (g_SysData.gengou >= GENGOU_COUNT) return 0;
    const char* era = g_GengouNames[g_SysData.gengou];
    const int eraLen = Text_Length_Bounded(era, 8);
    const int y = g_SysData.gengouYear;
    // Years up to 10 use one numeral, and year 1 or less is written as the first year. For
    // example, 15 gives ten then five, 20 gives two then ten with no units, and 23 gives two, ten,
    // three.
    if (y <= 10) {
        return Text_Format(out, size, "（%.*s%5s年）", eraLen, era, kKanjiDigits[y <= 1 ? 0 : y]);
    }
    if (y < 20) {
        return Text_Format(out, size, "（%.*s %s%s年）", eraLen, era, kKanjiDigits[10], kKanjiDigits[y - 10]);
    }
    if (y < 100) {
        return Text_Format(out, size, "（%.*s %s%s%s年）", eraLen, era, kKanjiDigits[y / 10],
                           kKanjiDigits[10], (y % 10) != 0 ? kKanjiDigits[y % 10] : "");
    }
    // Beyond the numerals' reach the year is written in figures.
    return Text_Format(out, size, "（%.*s %d年）", eraLen, era, y);
}

void Date_Line_Draw()
{
    char text[128];
    const uint8_t turn = g_SysData.turn;
    // The turn name is drawn only for a valid turn 0 to 5. The era is drawn only when its
    // formatting gave some text.
    if (turn < 6) {
        Text_Format(text, sizeof(text), " %s", kTurnNames[turn]);
        Text_DrawIndexed(text, 0, 70, 15, 0);
    }
    Text_Format(text, sizeof(text), "%04d 年", g_SysData.year);
    Text_DrawIndexed(text, 0, 20, 15, 0);
    if (Date_Era_Format(text, sizeof(text)) > 0) Text_DrawIndexed(text, 0, 130, 15, 2);
}
