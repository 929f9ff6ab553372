/*
 * Settles the end of a turn before the update phase, driven by the code stored in
 * g_AppState.subStep. While that code is HANTEI_NOT_JUDGED, Hantei_Phase_Run makes one pass:
 * subsidies for clans other than the player's, loyalty drift, recovery halving, then the victory
 * and defeat checks, which store their result code. With HANTEI_NOTHING the following frames wait
 * and then enter the update phase. Any other code makes each frame paint its message, plus the
 * offer box when Hantei_Offer_Shown holds. The hover and click handlers answer that box, either
 * returning to HANTEI_NOTHING or starting the ending.
 */
#include "turn/hantei.h"

#include <cmath>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "gunbi/gunbi.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "shell/window.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_sum.h"
#include "turn/turn_driver.h"

namespace {
enum : int {
    // Clans whose funds are above this get no subsidy in Hantei_Subsidy_Pay; the cap limits the
    // funds after each single addition.
    FUNDS_SUBSIDY_LIMIT = 50000,
    FUNDS_SUBSIDY_CAP = 1000000,
    KUNI_CAPITAL = 30,  // the province whose ruler the titles ask for
    // Screen rectangle of the offer buttons, all bounds inclusive through InRange: both buttons
    // share the row 312..340, yes spans x 330..394 and no spans x 410..474.
    BUTTON_TOP = 312,
    BUTTON_BOTTOM = 340,
    YES_LEFT = 330,
    YES_RIGHT = 394,
    NO_LEFT = 410,
    NO_RIGHT = 474,
};

// These flags make each timed wait start only on its first frame; later frames only poll
// Wait_Elapsed until the time is up.
uint8_t s_UpdateWait = 0;   // 1 while UpdatePhase_Enter waits
uint8_t s_EndingWait = 0;   // 1 while a message before the ending waits

// -1 when the stored player clan is out of range. Callers use that to skip player-only rules or to
// treat the player as defeated.
int Player_Clan()
{
    return g_AppState.playerClan < CLAN_COUNT ? g_AppState.playerClan : -1;
}

// 1 when the clan owns a castle of at least the level.
int Daimyouke_SiroLevel_Has(int clan, int level)
{
    for (const Siro& s : g_Siro) {
        if (Clan_Index(s.ownerClan) == clan && s.level >= level) return 1;
    }
    return 0;
}

// 1 when the clan is the ruler of province KUNI_CAPITAL, a condition of every title check.
int Daimyouke_RulesCapital(int clan)
{
    return Clan_Index(g_Kuni[KUNI_CAPITAL].shihai) == clan;
}

// The power of the clans in play with a castle whose kind in the judged clan's entries is
// one of `kinds` (a bit per kind 0..8).
uint64_t Rivals_Power_Sum(int judged, uint32_t kinds)
{
    // A clan counts only if it is in play: not gone, its main castle not lost and owning a castle.
    // The relation kind is read from the judged clan's own entries, and kinds above 8 are never
    // counted.
    uint64_t sum = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0 || d.honjouLostTurns != 0 || !Daimyouke_Siro_Has((uint8_t)c)) continue;
        const uint8_t kind = g_Daimyouke[judged].gaikou[c].kind;
        if (kind <= 8 && (kinds >> kind) & 1u) sum += Daimyouke_Power_Sum((uint8_t)c);
    }
    return sum;
}

constexpr uint32_t KINDS_WAR = (1u << KANKEI_KOUSEN) | (1u << KANKEI_SHUKUTEKI);
constexpr uint32_t KINDS_UNSUBDUED = KINDS_WAR | (1u << KANKEI_NASHI);

// 1 when some clan in play with a castle is at war with the judged clan or has no relation
// with it (kind 0, 1 or 8 in the judged clan's entries).
int Unsubdued_Exists(int judged)
{
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0 || d.honjouLostTurns != 0 || !Daimyouke_Siro_Has((uint8_t)c)) continue;
        const uint8_t kind = g_Daimyouke[judged].gaikou[c].kind;
        if (kind <= 8 && (KINDS_UNSUBDUED >> kind) & 1u) return 1;
    }
    return 0;
}

// The title goes to the clan and also to its head general when he is valid.
void Title_Grant(int clan, uint8_t title)
{
    g_Daimyouke[clan].kanshoku = title;
    const int16_t head = g_Daimyouke[clan].toushu;
    if (Busho_IsValid(head)) g_Busho[head].kanshoku = (int8_t)title;
}

// Unlike Hantei_EndingCode_Set, this also marks the scene request pending and switches the top
// mode to the ending.
void Ending_Request()
{
    g_SceneRequest.code = SCENE_ENDING;
    g_SceneRequest.pending = 1;
    g_AppState.topMode = TOPMODE_ENDING;
}

// Each pair of judgment codes collapses to one ending. Any other code, such as HANTEI_LAST_TURN,
// passes through unchanged.
uint8_t EndingCode_Of(uint8_t code)
{
    switch (code) {
    case HANTEI_KANPAKU_OFFER:
    case HANTEI_KANPAKU_UNIFIED: return ENDING_KANPAKU;
    case HANTEI_SHOGUN_OFFER:
    case HANTEI_SHOGUN_PACIFIED: return ENDING_SHOGUN;
    case HANTEI_UNIFIED: return ENDING_UNIFIED;
    case HANTEI_RIVAL_SHOGUN:
    case HANTEI_RIVAL_UNIFIED: return ENDING_DEFEAT;
    default: return code;
    }
}

int InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

// 1 while the offer box with its two buttons is shown.
int Hantei_Offer_Shown()
{
    const uint8_t code = g_AppState.subStep;
    // A rival's shogunate or unification always asks the player whether to go on. The player's own
    // offers ask only while the offer stage is 1, which the checks set when they grant the
    // first-stage title.
    if (code == HANTEI_RIVAL_SHOGUN || code == HANTEI_RIVAL_UNIFIED) return 1;
    return g_RuleOptions.offerStage == 1 && code != HANTEI_NOT_JUDGED && code != HANTEI_NOTHING &&
           code != HANTEI_UNIFIED && code != HANTEI_LAST_TURN;
}

void Hantei_Machine_Reset()
{
    s_UpdateWait = 0;
    s_EndingWait = 0;
}

// Sums as a double so Hantei_Subsidy_Pay can divide it without truncating.
double Daimyouke_Stipend_Sum(uint8_t clan)
{
    double sum = 0;
    for (const Busho& b : g_Busho) {
        if (Busho_InPlay(b) && Clan_Index(b.clan) == clan) sum += b.stipend;
    }
    return sum;
}

void Hantei_Subsidy_Pay()
{
    // Loops over 100 clans rather than CLAN_COUNT. When playerClan is out of range, no clan is
    // skipped as the player's.
    for (int c = 0; c < 100; ++c) {
        Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0 || c == g_AppState.playerClan || d.shikin > FUNDS_SUBSIDY_LIMIT) continue;
        const int high = d.level >= DLEVEL_SHUGO;
        int castles = 0;
        for (const Siro& s : g_Siro) castles += Clan_Index(s.ownerClan) == c;
        // Three separate additions. The first is paid only on turn 3: twice the stipend total
        // divided by 5 at DLEVEL_SHUGO or higher, else by 10. Then a flat 10000 and 200 or 300 per
        // castle owned. Example: a high-level clan with stipends of 20000 and 4 castles on turn 3
        // gets 8000 + 10000 + 1200 = 19200.
        const double adds[3] = {
            g_SysData.turn == 3 ? 2.0 * (Daimyouke_Stipend_Sum((uint8_t)c) / (high ? 5.0 : 10.0)) : 0.0,
            10000.0,
            (double)castles * (high ? 300 : 200),
        };
        for (double add : adds) {
            // Each part is truncated, then added, then capped at FUNDS_SUBSIDY_CAP, so the cap is
            // checked after every addition.
            const double funds = (double)d.shikin + std::trunc(add);
            d.shikin = funds >= (double)FUNDS_SUBSIDY_CAP ? (int32_t)FUNDS_SUBSIDY_CAP : (int32_t)funds;
        }
    }
}

void Busho_Loyalty_Drift()
{
    for (Busho& b : g_Busho) {
        // The player's generals are skipped only while a player clan is in range. Generals already
        // above 100 loyalty do not drift.
        if (b.clan == (int8_t)g_AppState.playerClan && Player_Clan() >= 0) continue;
        if (b.chusei > 100) continue;
        // Adds a random 0..chusei/20, never past 250. Example: loyalty 60 gains 0 to 3.
        Sat_U8_AddCap(b.chusei, Random_Next() % (b.chusei / 20 + 1), 250);
    }
}

void Busho_Recovery_Halve()
{
    for (Busho& b : g_Busho) {
        if (b.clan == (int8_t)g_AppState.playerClan && Player_Clan() >= 0) continue;
        // Integer halving, so 7 becomes 3 and 1 becomes 0.
        b.ryouyou /= 2;
    }
}

int Hantei_Unified_Check()
{
    const int player = Player_Clan();
    // Unowned castles are ignored. With no player clan (-1), any owned castle fails the check.
    for (const Siro& s : g_Siro) {
        const int owner = Clan_Index(s.ownerClan);
        if (owner != CLAN_NONE && owner != player) return 0;
    }
    return 1;
}

int Hantei_Kanpaku_Check(uint8_t stage)
{
    const int p = Player_Clan();
    // Stage 0 is the court's offer: a level-30 castle, the capital, and twice the power of the
    // clans at war with the player below the player's own. Any later stage is the unification: a
    // level-50 castle, the capital, and no clan at war with the player or without a relation to
    // it.
    if (p < 0 || g_Daimyouke[p].level != DLEVEL_TENKABITO) return 0;
    if (stage == 0) {
        if (!Daimyouke_SiroLevel_Has(p, 30) || !Daimyouke_RulesCapital(p)) return 0;
        if (!(2 * Rivals_Power_Sum(p, KINDS_WAR) < Daimyouke_Power_Sum((uint8_t)p))) return 0;
    } else {
        if (!Daimyouke_SiroLevel_Has(p, 50) || !Daimyouke_RulesCapital(p)) return 0;
        if (Unsubdued_Exists(p)) return 0;
    }
    Title_Grant(p, KANS_KANPAKU);
    return 1;
}

int Hantei_East_Check()
{
    const int p = Player_Clan();
    if (p < 0) return 0;
    int64_t total = 0, share = 0;
    // Cleared on every call. It holds, per owning clan, the value of the castles not counted for
    // the player.
    static int64_t clanTotal[CLAN_COUNT];
    for (int64_t& t : clanTotal) t = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        // Only castles in valid provinces whose chihouB is 4 or less are weighed.
        if (!Kuni_IsValid(s.kuni) || g_Kuni[s.kuni].chihouB > 4) continue;
        const int64_t v = Siro_Value_Get((int16_t)c);
        total += v;
        const int owner = Clan_Index(s.ownerClan);
        // A castle counts for the player when the player owns it. It also counts when its lord's
        // clan has a vassal-type relation toward the player, or when its lord is a tozama of the
        // player's clan.
        int ours = owner == p;
        if (!ours && Busho_IsValid(s.lord)) {
            const int lordClan = Clan_Index(g_Busho[s.lord].clan);
            if (lordClan < CLAN_COUNT) {
                const uint8_t kind = g_Daimyouke[lordClan].gaikou[p].kind;
                if (kind == KANKEI_JUUZOKU || kind == KANKEI_SHINJUU || kind == KANKEI_SHUSUJI) ours = 1;
            }
            if (lordClan == p && s.lordClass == LORDCLASS_TOZAMA) ours = 1;
        }
        if (ours) {
            share += v;
        } else if (owner < CLAN_COUNT) {
            clanTotal[owner] += v;
        }
    }
    int64_t most = 0;
    for (int64_t t : clanTotal) most = t > most ? t : most;
    // The player's share must exceed a third of the total and twice the largest single other clan.
    // Example: total 900, share 400, largest 150 passes, since 1200 > 900 and 400 > 300.
    if (!(share * 3 > total && share > 2 * most)) return 0;
    Title_Grant(p, KANS_SEII_TAISHOGUN);
    return 1;
}

int Hantei_Shogun_Check(uint8_t stage)
{
    const int p = Player_Clan();
    if (p < 0 || g_Daimyouke[p].level != DLEVEL_TENKABITO) return 0;
    // Uses the same castle-level and capital tests as the kanpaku check. The stage-0 power test or
    // the no-unsubdued test runs only after the east check, which grants the shogun title when it
    // succeeds.
    if (!Daimyouke_SiroLevel_Has(p, stage == 0 ? 30 : 50) || !Daimyouke_RulesCapital(p)) return 0;
    if (!Hantei_East_Check()) return 0;
    if (stage == 0) return 2 * Rivals_Power_Sum(p, KINDS_WAR) < Daimyouke_Power_Sum((uint8_t)p);
    return !Unsubdued_Exists(p);
}

int Hantei_Rival_Check(uint8_t stage, uint8_t clan)
{
    if (clan >= CLAN_COUNT || g_Daimyouke[clan].level != DLEVEL_TENKABITO) return 0;
    if (!Daimyouke_SiroLevel_Has(clan, stage == 0 ? 30 : 50) || !Daimyouke_RulesCapital(clan)) return 0;
    const uint64_t mine = Daimyouke_Power_Sum(clan);
    // Stage 0 needs twice the power of the clans at war with the rival below its own. Later stages
    // need five times the power of all its unsubdued clans below its own. Example: mine 1000,
    // unsubdued 150 passes, since 750 < 1000.
    if (stage == 0) return 2 * Rivals_Power_Sum(clan, KINDS_WAR) < mine;
    return 5 * Rivals_Power_Sum(clan, KINDS_UNSUBDUED) < mine;
}

void Hantei_Checks_Run()
{
    int b = 0;
    uint8_t code = HANTEI_NOT_JUDGED;
    uint8_t& stage = g_RuleOptions.offerStage;
    const int p = Player_Clan();

    // victoryAim 1 judges by the kanpaku path. Aim 0 takes the shogun path once the player holds a
    // title, else full unification. Any other aim judges by unification alone. A success moves
    // offerStage from 0 to 1, or from any later stage to 2.
    if (g_SysData.victoryAim == 1) {
        b = Hantei_Kanpaku_Check(stage);
        if (b) {
            code = stage == 0 ? HANTEI_KANPAKU_OFFER : HANTEI_KANPAKU_UNIFIED;
            stage = stage == 0 ? 1 : 2;
        }
    } else if (g_SysData.victoryAim == 0) {
        if (p >= 0 && g_Daimyouke[p].kanshoku != KANS_NONE) {
            b = Hantei_Shogun_Check(stage);
            if (b) {
                code = stage == 0 ? HANTEI_SHOGUN_OFFER : HANTEI_SHOGUN_PACIFIED;
                stage = stage == 0 ? 1 : 2;
            }
        } else {
            b = Hantei_Unified_Check();
            if (b) code = HANTEI_UNIFIED;
        }
    } else {
        b = Hantei_Unified_Check();
        if (b) code = HANTEI_UNIFIED;
    }

    // The tests below run in order, and each one overrides the code set before it. Losing every
    // castle, reaching the last turn, and a gone or missing player each request the ending at
    // once.
    if (p < 0 || !Daimyouke_Siro_Has((uint8_t)p)) {
        code = HANTEI_SHOGUN_PACIFIED;
        Ending_Request();
        b = 1;
    }
    // Rivals are checked only when the player's own checks and the castle test found nothing, and
    // only the first qualifying clan is recorded. Its stage advances the same way as the player's.
    if (!b) {
        for (int c = 0; c < CLAN_COUNT; ++c) {
            if (c == p) continue;
            if (!Hantei_Rival_Check(g_RuleOptions.rivalStage, (uint8_t)c)) continue;
            g_RuleOptions.rivalClan = (uint8_t)c;
            code = g_RuleOptions.rivalStage == 0 ? HANTEI_RIVAL_SHOGUN : HANTEI_RIVAL_UNIFIED;
            g_RuleOptions.rivalStage = g_RuleOptions.rivalStage == 0 ? 1 : 2;
            b = 1;
            break;
        }
    }
    if (g_SysData.year == g_SysData.endYear && g_SysData.turn == g_SysData.endTurn) {
        code = HANTEI_LAST_TURN;
        Ending_Request();
        b = 1;
    }
    if (p < 0 || g_Daimyouke[p].gone != 0) {
        code = HANTEI_SHOGUN_PACIFIED;
        Ending_Request();
        b = 1;
    }
    g_AppState.subStep = b ? code : (uint8_t)HANTEI_NOTHING;
    // Bitmap sheet 3 holds the offer box and buttons that Hantei_Offer_Paint blits. If it fails to
    // load, the window is destroyed unless it already was.
    if (b && !Bitmap_Load(3, "kfz\\Dy3.bmp") && !g_WindowDestroyed) Window_Destroy();
}

void Hantei_EndingCode_Set()
{
    g_SceneRequest.code = SCENE_ENDING;
    // Sets only the scene code and the mapped ending; the pending flag and top mode stay as they
    // are.
    g_AppState.subStep = EndingCode_Of(g_AppState.subStep);
}

void Hantei_Ending_Start()
{
    g_AppState.subStep = EndingCode_Of(g_AppState.subStep);
    Ending_Request();
}

int UpdatePhase_Enter()
{
    // The first frame starts a 2000 wait; until it elapses the phase stays here and returns 0.
    if (!s_UpdateWait) {
        s_UpdateWait = 1;
        Wait_Elapsed(1, 2000);
    }
    if (!Wait_Elapsed(0, 2000)) return 0;
    g_AppState.phase = PHASE_KOUSHIN;
    PhaseScreen_Bitmaps_Load();
    // Step and sub-step restart at 0 for the update phase. The wait flag is cleared last, so the
    // next entry starts a fresh wait.
    g_AppState.step = 0;
    g_AppState.subStep = 0;
    g_MapView.eventKuni = KUNI_NONE;
    g_MapView.kuniCount = 0;
    Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
    Busho_TurnFlags_ClearAll();
    s_UpdateWait = 0;
    return 1;
}

// The offer box, the texts of the code, and the wait of a message before the ending.
static void Hantei_Offer_Paint()
{
    uint8_t code = g_AppState.subStep;
    if (Hantei_Offer_Shown()) {
        // The box, then each button's pressed or normal sprite, chosen by the pressed flags the
        // hover handler sets.
        Sprite_Blit(280, 252, 3, 510, 0, 750, 96, 1);
        if (g_ListWidget.okPressed) {
            Sprite_Blit(330, 307, 3, 680, 440, 744, 472, 1);
        } else {
            Sprite_Blit(330, 307, 3, 616, 440, 680, 472, 1);
        }
        if (g_ListWidget.noPressed) {
            Sprite_Blit(410, 307, 3, 680, 472, 744, 504, 1);
        } else {
            Sprite_Blit(410, 307, 3, 616, 472, 680, 504, 1);
        }
    }

    // The offer and the second-stage message share their codes' pairs; the stages tell them apart.
    if (code == HANTEI_KANPAKU_OFFER || code == HANTEI_KANPAKU_UNIFIED) {
        code = g_RuleOptions.offerStage == 2 ? HANTEI_KANPAKU_UNIFIED : HANTEI_KANPAKU_OFFER;
    } else if (code == HANTEI_SHOGUN_OFFER || code == HANTEI_SHOGUN_PACIFIED) {
        code = g_RuleOptions.offerStage == 2 ? HANTEI_SHOGUN_PACIFIED : HANTEI_SHOGUN_OFFER;
    } else if (code == HANTEI_RIVAL_SHOGUN || code == HANTEI_RIVAL_UNIFIED) {
        // Rival stage 1 means the rival's shogunate was recorded last; any other stage shows the
        // rival's unification.
        code = g_RuleOptions.rivalStage == 1 ? HANTEI_RIVAL_SHOGUN : HANTEI_RIVAL_UNIFIED;
    }

    const char* lines[3] = {nullptr, nullptr, nullptr};
    int ending = 0;
    int goOnOrEnd = 0;   // 1: ゲームを続けますか, 2: 目指しますか
    char rival[128] = "";
    switch (code) {
    case HANTEI_KANPAKU_OFFER:
        lines[0] = "朝廷が殿に、関白に就任されては、と申しております";
        lines[1] = "長い道のりでしたが、どうやら、統一が見えてまいりました";
        lines[2] = "これで、殿の威信は、ますます高まる事でしょう";
        goOnOrEnd = 1;
        break;
    case HANTEI_KANPAKU_UNIFIED:
        lines[0] = "祝着至極にございます";
        lines[1] = "日本にはもはや、殿の命令に逆らうものはおりません";
        lines[2] = "みごと、全国の統一が成りました";
        ending = 1;
        break;
    case HANTEI_SHOGUN_OFFER:
        lines[0] = "朝廷が殿に、征夷大将軍に就任されては、と申しております";
        lines[1] = "長い道のりでしたが、どうやら、統一が見えてまいりました";
        lines[2] = "これで、殿の威信は、ますます高まる事でしょう";
        goOnOrEnd = 1;
        break;
    case HANTEI_SHOGUN_PACIFIED:
        lines[0] = "祝着至極にございます";
        lines[1] = "日本にはもはや、殿に刃向かうものはおりません";
        lines[2] = "みごと、全国の平定、相成りました";
        ending = 1;
        break;
    case HANTEI_UNIFIED:
        lines[0] = "祝着至極にございます";
        lines[1] = "日本の土地は、北は陸奥から南は薩摩まで";
        lines[2] = "すべてが、殿のものでございます";
        ending = 1;
        break;
    case HANTEI_RIVAL_SHOGUN:
    case HANTEI_RIVAL_UNIFIED: {
        const uint8_t rc = g_RuleOptions.rivalClan;
        const int16_t head = rc < CLAN_COUNT ? g_Daimyouke[rc].toushu : (int16_t)-1;
        const char* family = "";
        const char* given = "";
        int fl = 0, gl = 0;
        if (Busho_IsValid(head)) {
            family = g_Busho[head].familyName;
            given = g_Busho[head].givenName;
            // Each name part is limited to 8 characters and passed with %.*s, so names without a
            // terminator within that length still format safely.
            fl = Text_Length_Bounded(family, 8);
            gl = Text_Length_Bounded(given, 8);
        }
        Text_Format(rival, sizeof(rival),
                    code == HANTEI_RIVAL_SHOGUN ? "%.*s %.*sが、将軍に任じられたそうです"
                                                : "%.*s %.*sが、天下を統一いたしました",
                    fl, family, gl, given);
        lines[0] = rival;
        lines[1] = code == HANTEI_RIVAL_SHOGUN ? "殿は、まだOrenvashを目指しますか？"
                                               : "殿は、まだ天下を目指しますか？";
        goOnOrEnd = 2;
        break;
    }
    default: break;
    }

    for (int i = 0; i < 3; ++i) {
        // Up to three message lines are drawn at y 540, 556 and 572.
        if (lines[i] != nullptr) Text_Draw(lines[i], 16, (int16_t)(540 + 16 * i), 0);
    }
    if (goOnOrEnd == 1) {
        Text_Draw("ゲームを続けますか？", 338, 268, 1);
        Text_Draw("ゲームを終えますか？", 338, 284, 1);
    } else if (goOnOrEnd == 2) {
        Text_Draw("目指しますか？", 358, 268, 1);
        Text_Draw("諦めますか？", 366, 284, 1);
    }

    if (ending) {
        // Messages that end the game stay on screen for a 10000 wait. The remapped code is then
        // stored and turned into its ending.
        if (!s_EndingWait) {
            s_EndingWait = 1;
            Wait_Elapsed(1, 10000);
        }
        if (Wait_Elapsed(0, 10000)) {
            s_EndingWait = 0;
            g_AppState.subStep = code;
            Hantei_Ending_Start();
        }
    }
}

int Hantei_Phase_Run()
{
    switch (g_AppState.subStep) {
    // The judgment runs only once per turn, because Hantei_Checks_Run replaces the code. Later
    // frames either enter the update phase or paint the message.
    case HANTEI_NOT_JUDGED:
        Siro_LordClass_Refresh();
        Hantei_Subsidy_Pay();
        Busho_Loyalty_Drift();
        Busho_Recovery_Halve();
        Hantei_Checks_Run();
        Roster_DeadPosts_Clear();
        g_AppState.otherClan = CLAN_NONE;
        break;
    case HANTEI_NOTHING: UpdatePhase_Enter(); break;
    default: Hantei_Offer_Paint(); break;
    }
    return 0;
}

void Hantei_Button_Hover(int16_t x, int16_t y)
{
    uint8_t& pressed = g_CommandMenu.hoverItem;
    // While the button is held, both pressed flags are recomputed. The first button pressed over
    // is latched in hoverItem, and only that button shows pressed, even if the pointer slides onto
    // the other one.
    if (g_CommandMenu.buttonHeld == 1) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        if (!InRange(y, BUTTON_TOP, BUTTON_BOTTOM)) return;
        if (InRange(x, YES_LEFT, YES_RIGHT)) {
            if (pressed == MENU_NO_ITEM) pressed = 1;
            if (pressed == 1) g_ListWidget.okPressed = 1;
        } else if (InRange(x, NO_LEFT, NO_RIGHT)) {
            if (pressed == MENU_NO_ITEM) pressed = 2;
            if (pressed == 2) g_ListWidget.noPressed = 1;
        }
        return;
    }
    // Once the button is released over the latched button, its pressed look is cleared;
    // Hantei_Button_Click then acts on the same latch.
    if (!InRange(y, BUTTON_TOP, BUTTON_BOTTOM)) return;
    if ((pressed == 1 && InRange(x, YES_LEFT, YES_RIGHT)) || (pressed == 2 && InRange(x, NO_LEFT, NO_RIGHT))) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
    }
}

void Hantei_Button_Click(int16_t x, int16_t y)
{
    if (g_CommandMenu.buttonHeld == 1 || !InRange(y, BUTTON_TOP, BUTTON_BOTTOM)) return;
    // Only the buttons on the screen answer: a message without buttons ignores the clicks.
    if (!Hantei_Offer_Shown()) return;
    const uint8_t pressed = g_CommandMenu.hoverItem;
    // An answer needs the release over the same button that was latched on press.
    if (InRange(x, YES_LEFT, YES_RIGHT) && pressed == 1) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        // The player goes on, after a rival's unification too (its stage then records it).
        if (g_AppState.subStep == HANTEI_RIVAL_UNIFIED && g_RuleOptions.rivalStage == 2) {
            g_RuleOptions.rivalStage = 3;
        }
        // Going on returns to HANTEI_NOTHING, so the next frame enters the update phase.
        g_AppState.subStep = HANTEI_NOTHING;
    } else if (InRange(x, NO_LEFT, NO_RIGHT) && pressed == 2) {
        g_ListWidget.okPressed = 0;
        g_ListWidget.noPressed = 0;
        // Declining ends the game with the ending mapped from the current code.
        Hantei_Ending_Start();
    }
}
