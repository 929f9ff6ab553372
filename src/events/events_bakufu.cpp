// Update step 10, the shogunate and the calendar: the step machine, its messages, the era,
// the scheduled renames and castle changes, and the arrival of guns. The shogun's house and
// the punitive order are in events_bakufu_shogun.cpp.
#include "events/events_bakufu.h"

#include <cstring>

#include "diag/diag.h"
#include "events/events.h"
#include "map/map_view.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/calendar_era.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/scenario_load.h"

// The sub-steps of the shogun's house and of the punitive order.
int Bakufu_Hogo_Step();
int Bakufu_Iten_Step();
int Bakufu_Rihan_Step();
int Bakufu_Tsuitou_Step();
void Bakufu_Shogun_StepReset();

namespace {

// The sub-step Koushin_Bakufu_Step runs: 0 the era, 1 renames, 2 castle changes, 3 protection, 4
// moving, 5 leaving, 6 guns, 7 nothing, 8 the punitive order.
uint8_t s_SubStep = 0;
uint8_t s_Done = 1;

// A walk over generals or castles with one message per change carried out.
struct Walk {
    // The entry being tried or announced; it stays on a changed entry until that entry's message
    // has been held.
    int16_t at;
    // Set once any change has been found, so the province stays lit while the walk searches on.
    uint8_t lit;
    uint8_t kuni;
    uint8_t start;
    // The announcement variant of a castle change, passed as B to Bakufu_Message_Show.
    uint8_t variant;
    char former[ENTITY_NAME_BUFFER];
};
Walk s_Walk;
// KUNI_NONE when no port castle qualified; Light then draws nothing.
uint8_t s_TeppouKuni = KUNI_NONE;
uint8_t s_TeppouStart = 1;

void Light(uint8_t kuni)
{
    if (Kuni_IsValid(kuni)) Map_Highlight_One(kuni);
}

// The province of the castle where the general is; none when he is at no castle.
uint8_t Busho_Kuni_Of(int16_t b)
{
    if (!Busho_IsValid(b)) return KUNI_NONE;
    const Busho& g = g_Busho[b];
    // A general with none of march target, home castle and station castle valid has no province;
    // otherwise the castle from Busho_HomeFirstCastle_Get decides it.
    if (!Siro_IsValid(g.marchTarget) && !Siro_IsValid(g.homeCastle) && !Siro_IsValid(g.stationCastle)) return KUNI_NONE;
    const int16_t s = Busho_HomeFirstCastle_Get(b);
    return Siro_IsValid(s) ? g_Siro[s].kuni : static_cast<uint8_t>(KUNI_NONE);
}

int SubStep_Gengou()
{
    Bakufu_Gengou_Update();
    return 1;
}

// Sub-steps 1 and 2: the walk finds the next change carried out and announces it.
int SubStep_Walk(bool castles)
{
    Walk& w = s_Walk;
    const int16_t count = castles ? SIRO_COUNT : BUSHO_COUNT;
    switch (g_AppState.subStep) {
    case 0:
        // First frame: clears the walk and sets the province to none, since the zeroed struct
        // would otherwise name province 0.
        w = Walk{};
        w.kuni = KUNI_NONE;
        g_AppState.subStep = 1;
        return 0;
    case 1:
        // Resumes at w.at and tries entries until one change is carried out. Each try may roll
        // Kaisr_Kaibs_TurnRoll, so an entry due this year can wait for a later turn.
        for (; w.at < count; ++w.at) {
            bool changed = false;
            if (castles) {
                changed = Siro_Kaisr_Apply(w.at, w.former, &w.variant) != 0;
            } else {
                changed = Busho_Kaibs_Apply(w.at, w.former) != 0;
            }
            if (!changed) continue;
            w.lit = 1;
            w.kuni = castles ? g_Siro[w.at].kuni : Busho_Kuni_Of(w.at);
            w.start = 1;
            // Switches to the message frames; the break leaves w.at on the changed entry.
            g_AppState.step = 0;
            g_AppState.subStep = 4;
            break;
        }
        // No change left in the table: the walk finishes in this same frame.
        if (w.at >= count) return 1;
        break;
    case 4: {
        uint8_t held = 0;
        if (castles) {
            // Castle changes also paint their one province on the map list before the message.
            List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
            if (Kuni_IsValid(w.kuni)) {
                g_MapView.kuniList[0] = w.kuni;
                g_MapView.kuniCount = 1;
                Map_ProvinceList_Paint();
            }
            held = Bakufu_Message_Show(BAKUFUMSG_SIRO, 0, w.start, w.at, w.variant, w.former);
        } else {
            held = Bakufu_Message_Show(BAKUFUMSG_RENAME, 0, w.start, w.at, 0, w.former);
        }
        w.start = 0;
        // Once held, the walk steps past the announced entry and searches again next frame; past
        // the last entry it ends at once.
        if (held) {
            ++w.at;
            g_AppState.subStep = 1;
            if (w.at >= count) return 1;
        }
        break;
    }
    default: return 1;
    }
    // Lights the province in the message frames, and in searching frames once a change has been
    // found.
    if ((g_AppState.subStep != 0 && g_AppState.subStep != 1) || w.lit == 1) Light(w.kuni);
    return 0;
}

int Bakufu_Teppou_Step()
{
    // The first frame decides the arrival and marks it in g_SysData, which makes
    // Teppou_Denrai_Test give 0 from then on.
    if (g_AppState.subStep == 0) {
        if (!Teppou_Denrai_Test()) return 1;
        g_SysData.teppouDenrai = 1;
        s_TeppouKuni = Teppou_Siro_Choose();
        s_TeppouStart = 1;
        g_AppState.step = 0;
        g_AppState.subStep = 4;
        return 0;
    }
    // Later frames show picture 37 and the message; the step ends once the message has been held.
    Light(s_TeppouKuni);
    EventPicture_Show(37, KUNI_NONE);
    const uint8_t held = Bakufu_Message_Show(BAKUFUMSG_TEPPOU, 0, s_TeppouStart, 0, 0, nullptr);
    s_TeppouStart = 0;
    return held ? 1 : 0;
}

}  // namespace

uint8_t Bakufu_Message_Show(uint8_t kind, uint8_t variant, uint8_t first, int16_t a, uint8_t b, const char* text)
{
    // Formatted anew on each call and drawn on the status line.
    static char out[256];
    // A rejected call reports 1, so the caller treats it as held and moves on.
    if (a == -1 || b == 255) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    char name[ENTITY_NAME_BUFFER];
    const char* former = text != nullptr ? text : "";
    switch (kind) {
    case BAKUFUMSG_ANSWER:
        if (variant == 0) {
            Entity_Name_Copy(NAMEKIND_SIRO, a, name);
            Text_Format(out, sizeof out, "足利将軍家に%s城を寄進いたしました", name);
        } else if (variant == 1) {
            Text_Format(out, sizeof out, "%s", "では、足利将軍家を、当家に受け入れます");
        } else if (variant == 2) {
            Text_Format(out, sizeof out, "%s", "では、丁重にお断り申し上げます");
        } else {
            Text_Format(out, sizeof out, "%s", "エラーが発生しました！");
        }
        break;
    case BAKUFUMSG_REFUSED:
        Text_Format(out, sizeof out, "%s", "将軍家は、当家の擁護を拒否しました$自ら行動を取る模様です");
        break;
    case BAKUFUMSG_TEPPOU: Text_Format(out, sizeof out, "%s", "南蛮船が、鉄炮の作り方を伝えました"); break;
    case BAKUFUMSG_TSUITOU:
        Entity_Name_Copy(NAMEKIND_CLAN, a, name);
        Text_Format(out, sizeof out, "幕府が%s家に追討令を出しました", name);
        break;
    case BAKUFUMSG_RENAME:
        Entity_Name_Copy(NAMEKIND_BUSHO, a, name);
        Text_Format(out, sizeof out, "%sが名を改め、%sと名乗りました", former, name);
        break;
    case BAKUFUMSG_SIRO:
        Entity_Name_Copy(NAMEKIND_SIRO, a, name);
        if (b == 0) {
            Text_Format(out, sizeof out, "%s城が取り壊され、%s城が築かれました", former, name);
        } else if (b == 1) {
            Text_Format(out, sizeof out, "%s城の代わりに、%s城が築かれました", former, name);
        } else {
            Text_Format(out, sizeof out, "%s城は、%s城と名前を変えました", former, name);
        }
        break;
    default: Text_Format(out, sizeof out, "%s", "エラーが発生しました！"); break;
    }
    StatusLine_Text_Draw(out);
    // first 1 restarts the hold; the wait is 2000 ms with messageWait 1 and 0 otherwise.
    return static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(first), g_AppState.messageWait == 1 ? 2000 : 0));
}

void Bakufu_Gengou_Update()
{
    // The end mark (the last entry) is never an era of its own.
    for (int k = g_SysData.gengou; k < GENGOU_COUNT; ++k) {
        const GengouStart& e = g_GengouStart[k];
        // Searching starts from the current era, so past eras are never taken again; gengouYear
        // restarts at 1 in the new era.
        if (e.year == static_cast<int16_t>(g_SysData.year) && e.turn == static_cast<int8_t>(g_SysData.turn)) {
            g_SysData.gengou = static_cast<uint8_t>(k);
            g_SysData.gengouYear = 1;
        }
    }
}

uint8_t Kaisr_Kaibs_TurnRoll()
{
    // Turn 3 gives m 3, one chance in 3; turn 5 or later gives m 1 or less, and the change is
    // certain.
    const int m = 6 - static_cast<int>(g_SysData.turn);
    if (m <= 1) return 1;
    return Rand_Mod(m) == 0 ? 1 : 0;
}

uint8_t Busho_Kaibs_Apply(int16_t busho, char* formerName)
{
    // Generals with renamesPending -1, or who fail Busho_Active_Test, get no rename.
    if (!Busho_IsValid(busho) || g_Busho[busho].renamesPending == -1) return 0;
    if (!Busho_Active_Test(busho)) return 0;
    const int index = Kaibs_NextIndex_Get(busho);
    // The rename year must equal the current year, so a rename whose year has passed no longer
    // matches; castle changes take earlier years too.
    if (index < 0 || g_Kaibs[index].year != g_SysData.year) return 0;
    if (!Kaisr_Kaibs_TurnRoll()) return 0;
    // Copied before Kaibs_Apply, so the buffer keeps the name in force before the change.
    Entity_Name_Copy(NAMEKIND_BUSHO, busho, formerName);
    return static_cast<uint8_t>(Kaibs_Apply(index));
}

uint8_t Siro_Kaisr_Apply(int16_t castle, char* formerName, uint8_t* variant)
{
    // Castles with haijou set or changesPending -1 get no change.
    if (!Siro_IsValid(castle) || g_Siro[castle].haijou != 0 || g_Siro[castle].changesPending == -1) return 0;
    const int index = Kaisr_NextIndex_Get(castle);
    if (index < 0 || g_Kaisr[index].year > g_SysData.year) return 0;
    if (!Kaisr_Kaibs_TurnRoll()) return 0;
    Entity_Name_Copy(NAMEKIND_SIRO, castle, formerName);
    if (variant != nullptr) *variant = g_Kaisr[index].message;
    return static_cast<uint8_t>(Kaisr_Apply(index));
}

uint8_t Teppou_Denrai_Test()
{
    const uint16_t y = g_SysData.year;
    // Guns can arrive only in 1540..1544, and only while the arrival has not yet happened.
    if (y < 1540 || y > 1544 || g_SysData.teppouDenrai != 0) return 0;
    if (y == 1544 && g_SysData.turn == 5) return 1;
    // Otherwise Rand_Mod(100) must reach 95: five chances in 100.
    return Rand_Mod(100) < 95 ? 0 : 1;
}

uint8_t Teppou_Siro_Choose()
{
    static const uint8_t kPorts[3] = {60, 63, 64};
    int16_t castles[SIRO_COUNT];
    int32_t weights[SIRO_COUNT];
    int32_t n = 0;
    int32_t sum = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        const Siro& s = g_Siro[c];
        // Only castles in the three port provinces with a positive minato take part, weighted by
        // minato.
        if (s.kuni != kPorts[0] && s.kuni != kPorts[1] && s.kuni != kPorts[2]) continue;
        if (s.minato <= 0) continue;
        castles[n] = static_cast<int16_t>(c);
        weights[n] = s.minato;
        sum += s.minato;
        ++n;
    }
    // With no such castle, nothing is cleared and the province returned is none.
    if (sum <= 0) return KUNI_NONE;
    for (Siro& s : g_Siro) {
        // Gun making is cleared for every castle in region 9 before one port castle gets it.
        if (Kuni_IsValid(s.kuni) && g_Kuni[s.kuni].chihou == 9) s.teppouSeisan = 0;
    }
    // Weighted roll: weights 2, 5 and 3 give a sum of 10. An r of 6 passes the first (r becomes 4)
    // and falls in the second, which is chosen.
    int32_t r = Rand_Mod(sum);
    int16_t chosen = castles[n - 1];
    for (int32_t i = 0; i < n; ++i) {
        if (r < weights[i]) {
            chosen = castles[i];
            break;
        }
        r -= weights[i];
    }
    g_Siro[chosen].teppouSeisan = 1;
    return g_Siro[chosen].kuni;
}

int Koushin_Bakufu_Step()
{
    if (s_Done) {
        g_AppState.subStep = 0;
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    int done = 1;
    switch (s_SubStep) {
    // The era sub-step finishes in one call; its result is ignored and done stays 1.
    case 0: SubStep_Gengou(); break;
    case 1: done = SubStep_Walk(false); break;
    case 2: done = SubStep_Walk(true); break;
    case 3: done = Bakufu_Hogo_Step(); break;
    case 4: done = Bakufu_Iten_Step(); break;
    case 5: done = Bakufu_Rihan_Step(); break;
    case 6: done = Bakufu_Teppou_Step(); break;
    case 7: break;
    case 8: done = Bakufu_Tsuitou_Step(); break;
    default: s_SubStep = 0; break;
    }
    // Sub-steps 0 and 7 leave s_Done as it was, which is 1 on arrival, so they finish at once.
    if (s_SubStep != 0 && s_SubStep != 7) s_Done = static_cast<uint8_t>(done != 0);
    if (!s_Done) return 0;
    g_MapView.eventKuni = KUNI_NONE;
    // Past sub-step 8 the machine wraps to 0 and reports the whole step finished; otherwise it
    // advances one sub-step per finished call.
    if (s_SubStep >= 8) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

void Koushin_Bakufu_Reset()
{
    // Also resets the state of the shogun's sub-steps.
    s_SubStep = 0;
    s_Done = 1;
    s_Walk = Walk{};
    Bakufu_Shogun_StepReset();
}

uint8_t Koushin_Bakufu_SubStep_Get() { return s_SubStep; }
