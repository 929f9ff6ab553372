// Update step 12, the lives of generals: deaths of old age and illness, sudden deaths,
// illness, retirement requests, ronin, and dissatisfaction. What concerns the player is shown
// on the status line one message at a time; retirements are put to him as questions.
#include <algorithm>
#include <cstring>

#include "diag/diag.h"
#include "events/events.h"
#include "events/events_busho_death.h"
#include "events/events_busho_step.h"
#include "events/events_busho_upkeep.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/siro_sum.h"
#include "turn/koushin.h"

namespace {

// Picked by the message's random word & 3 for a successor's relation to the dead general.
const char* const kRelations[4] = {"養子", "末子", "親族", "一族"};
// Picked by the word % 20 when a ronin gives up the warrior life.
const char* const kCallings[20] = {
    "出家し",     "宣教師になり", "連歌師になり",     "茶人になり",   "商人になり",   "兵法者になり", "能役者になり",
    "絵師になり", "御伽衆になり", "傾き者になり",     "寺子屋の師匠になり", "講釈師になり", "帰農し",
    "朝鮮に渡り", "明に渡り",     "呂宋に渡り",       "安南に渡り",   "シャムに渡り", "蝦夷地に渡り",
    "イスパニアに渡り",
};

uint8_t Player() { return g_AppState.playerClan; }
// False when the player has no clan (a player clan number of CLAN_COUNT or more).
bool OfPlayer(int16_t b) { return Busho_IsValid(b) && Clan_Index(g_Busho[b].clan) == Player() && Player() < CLAN_COUNT; }

// The province of the castle where he is; none when he is at no castle.
uint8_t Busho_Kuni_Get(int16_t b)
{
    if (!Busho_IsValid(b)) return KUNI_NONE;
    const Busho& g = g_Busho[b];
    // With none of his three castle fields valid he is at no castle, and no province is returned.
    if (!Siro_IsValid(g.marchTarget) && !Siro_IsValid(g.homeCastle) && !Siro_IsValid(g.stationCastle)) return KUNI_NONE;
    const int16_t s = Busho_HomeFirstCastle_Get(b);
    return Siro_IsValid(s) ? g_Siro[s].kuni : static_cast<uint8_t>(KUNI_NONE);
}

void Light(uint8_t kuni)
{
    if (Kuni_IsValid(kuni)) Map_Highlight_One(kuni);
}

// The scan of sub-steps 0..2.
struct Scan {
    // The next general to test; it moves past the found one only after its message is done.
    int16_t pos;
    int16_t found;
    // 1 on the first frame of a message, which starts its hold and draws its word; 0 afterwards.
    uint8_t start;
    // 1 for the event itself, 2 for the announcement of a successor that follows a player's
    // general's death; also passed as the message variant.
    uint8_t line;
    char name[ENTITY_NAME_BUFFER];
};
Scan s_Scan;
// Which of sub-steps 0..5 is running.
uint8_t s_SubStep = 0;
// 1 when the last call finished its sub-step, so the next call restarts the sub-step's inner state
// at 0.
uint8_t s_Done = 1;

void Scan_Begin()
{
    s_Scan = Scan{};
    s_Scan.found = -1;
    g_AppState.subStep = 1;
}

bool OldAge_Test(int16_t b)
{
    const Busho& g = g_Busho[b];
    if (!Busho_Active_Test(b) || g.special != -1) return false;
    const int32_t age = Busho_Age_Get(b);
    // At 99 a general dies for certain.
    if (age == 99) return true;
    if (age <= g.lifespan) return false;
    // 4% per year past his lifespan: five years over gives a 20 in 100 chance.
    return Rand_Mod(100) < (age - g.lifespan) * 4;
}

bool Sudden_Test(int16_t b)
{
    const Busho& g = g_Busho[b];
    if (!Busho_Active_Test(b) || g.special != -1) return false;
    const int32_t r1 = Rand_Mod(100000);
    const int32_t r2 = Rand_Mod(10);
    // His age plus 100 minus his lifespan, times (ryouyou + 1). Aged 50 with lifespan 60 and
    // ryouyou 0, that is 90, so r1 + r2 must be below 75. Only then comes the final 10% draw.
    const int32_t bound = (g_SysData.year - g.birthYear + 100 - g.lifespan) * (g.ryouyou + 1);
    if (!(r1 + r2 + 15 < bound)) return false;
    return Rand_Mod(100) < 10;
}

bool Ill_Test(int16_t b)
{
    const Busho& g = g_Busho[b];
    if (!Busho_Active_Test(b)) return false;
    // Out of 10000: aged 40 with lifespan 60, the chance is 30.
    return Rand_Mod(10000) < Busho_Age_Get(b) - g.lifespan + 50;
}

void Illness_Apply(int16_t b)
{
    Busho& g = g_Busho[b];
    const int32_t l = Rand_Mod(2);
    // The lifespan falls by 0 or 1, floored at 0. Ryouyou rises by 1 to 3 and stops at 6.
    g.lifespan = static_cast<uint8_t>(std::max<int32_t>(0, g.lifespan - l));
    const int32_t t1 = Rand_Mod(2);
    const int32_t t2 = Rand_Mod(2);
    g.ryouyou = static_cast<uint8_t>(std::min<int32_t>(g.ryouyou + 1 + t1 + t2, 6));
}

// How a scanning sub-step treats the generals it finds.
struct ScanRule {
    bool (*test)(int16_t);
    uint8_t kind;       // BushoMessageKind
    // A case that is not shown gets its effect at once, in the scan loop.
    bool allShown;      // every clan's case is shown (else only the player's; others at once)
    bool illness;       // the effect is the illness (else death with a possible successor)
};

void Scan_Effect(const ScanRule& r, int16_t b)
{
    if (r.illness) {
        Illness_Apply(b);
    } else {
        Busho_Death_Apply(b);
    }
}

// Sub-steps 0..2: scan the generals from the position upward; show each one found, then
// apply the effect (and show a successor of the player's general).
int SubStep_Scan(const ScanRule& r)
{
    Scan& s = s_Scan;
    switch (g_AppState.subStep) {
    case 0: Scan_Begin(); return 0;
    case 1:
        while (s.pos < BUSHO_COUNT) {
            const int16_t b = s.pos;
            if (r.test(b)) {
                // Sudden deaths and illness of other clans are applied silently and the scan goes
                // on in the same call.
                if (!r.allShown && !OfPlayer(b)) {
                    Scan_Effect(r, b);
                    ++s.pos;
                    continue;
                }
                s.found = b;
                s.start = 1;
                s.line = 1;
                // Sub-step 4 then shows the found general over as many calls as the hold takes.
                g_AppState.subStep = 4;
                return 0;
            }
            ++s.pos;
        }
        return 1;
    case 4: {
        Light(Busho_Kuni_Get(s.found));
        const uint8_t held = Koushin_BushoMessage_Show(r.kind, s.line, s.start, s.found, r.illness ? 0 : s.line, s.name);
        s.start = 0;
        if (!held) {
            // The general found is only announced so far: this call writes no general.
            Koushin_Step_Hold();
            return 0;
        }
        if (s.line == 1) {
            // Whether he is the player's is read before Busho_Death_Apply, which may change whom
            // the record belongs to.
            const bool player = OfPlayer(s.found);
            if (r.illness) {
                Illness_Apply(s.found);
            } else if (Busho_Death_Apply(s.found) && player) {
                s.line = 2;
                s.start = 1;
                return 0;
            }
        }
        ++s.pos;
        s.found = -1;
        g_AppState.subStep = 1;
        return 0;
    }
    default: return 1;
    }
}

// Old age shows every clan's deaths; sudden death and illness show only the player's.
const ScanRule kOldAge{OldAge_Test, BUSHOMSG_DEATH, true, false};
const ScanRule kSudden{Sudden_Test, BUSHOMSG_SUDDEN, false, false};
const ScanRule kIll{Ill_Test, BUSHOMSG_ILL, false, true};

// ---- sub-step 3: retirement

int16_t s_Retire[BUSHO_COUNT + 1];
int32_t s_RetireAt = 0;
uint8_t s_Second = 0;
int32_t s_Increase = 0;
uint8_t s_RetireAnswer = 0;
uint8_t s_RetireResult = 0;
// 1 on the first frame of a result message, which starts its hold.
uint8_t s_RetireStart = 1;
// The name before Busho_Retire_Apply, which may give the record to a successor with another name.
char s_RetireName[ENTITY_NAME_BUFFER];

void Question_Arm()
{
    EventDialog_Reset();
    g_EventDialogState.answer = 0;
    g_EventDialogState.textPending = 1;
    Plat_Cursor_Place(400, 325);
}

int SubStep_Retire()
{
    const uint8_t player = Player();
    switch (g_AppState.subStep) {
    case 0: {
        // Computer clans' requests are decided and applied at once, without messages.
        for (int b = 0; b < BUSHO_COUNT; ++b) {
            const int c = Clan_Index(g_Busho[b].clan);
            if (c >= CLAN_COUNT || c == player) continue;
            if (!Busho_Retire_Wish(static_cast<uint8_t>(c), static_cast<int16_t>(b))) continue;
            const uint8_t answer = Busho_RetireKeep_Decide(static_cast<int16_t>(b));
            Busho_Retire_Apply(static_cast<int16_t>(b), answer, Busho_RetireStipend_Get(static_cast<int16_t>(b)));
        }
        int32_t n = 0;
        if (player < CLAN_COUNT) {
            for (int b = 0; b < BUSHO_COUNT; ++b) {
                if (Clan_Index(g_Busho[b].clan) != player) continue;
                if (Busho_Retire_Wish(player, static_cast<int16_t>(b))) s_Retire[n++] = static_cast<int16_t>(b);
            }
        }
        s_Retire[n] = -1;
        // Finished at once when none of the player's generals asks to retire.
        if (n == 0) return 1;
        g_AppState.step = 0;
        g_AppState.subStep = 6;
        s_RetireAt = 0;
        s_Second = 0;
        Question_Arm();
        return 0;
    }
    case 6: {
        const int16_t b = s_Retire[s_RetireAt];
        Light(Busho_Kuni_Get(b));
        // First question, whether to let him retire. Answer 1 leads to the second question, which
        // offers the raise; any other answer lets him go.
        if (!s_Second) {
            const uint8_t chosen = EventDialog_Frame_Draw(3);
            EventDialog_Text_Draw(EVENTQ_INKYO, b, 0);
            if (!chosen) return 0;
            if (g_EventDialogState.answer == 1) {
                s_Second = 1;
                s_Increase = Busho_RetireStipend_Get(b);
                EventDialog_Reset();
                // The dialog is re-armed for the second question without moving the cursor.
                g_EventDialogState.textPending = 1;
            } else {
                s_RetireAnswer = 2;
                g_AppState.subStep = 3;
            }
            return 0;
        }
        const uint8_t chosen = EventDialog_Frame_Draw(4);
        EventDialog_Text_Draw(EVENTQ_INKYO_RAISE, b, s_Increase);
        if (!chosen) return 0;
        // Answer 1 accepts the raise and he stays; anything else lets him go.
        s_RetireAnswer = g_EventDialogState.answer == 1 ? 1 : 2;
        g_AppState.subStep = 3;
        return 0;
    }
    case 3: {
        const int16_t b = s_Retire[s_RetireAt];
        // Copied before the answer is applied, since a successor's takeover rewrites the name.
        Entity_Name_Copy(NAMEKIND_BUSHO, b, s_RetireName);
        s_RetireResult = Busho_Retire_Apply(b, s_RetireAnswer, s_Increase);
        s_RetireStart = 1;
        g_AppState.subStep = 4;
        return 0;
    }
    case 4: {
        const int16_t b = s_Retire[s_RetireAt];
        Light(Busho_Kuni_Get(b));
        // Variant 0 for one who stays, 1 when a successor took over, 2 for a plain retirement.
        const int16_t variant = s_RetireAnswer == 1 ? 0 : (s_RetireResult ? 1 : 2);
        const uint8_t held = Koushin_BushoMessage_Show(BUSHOMSG_RETIRE, s_RetireAnswer, s_RetireStart, b, variant,
                                                       s_RetireName);
        s_RetireStart = 0;
        if (!held) return 0;
        ++s_RetireAt;
        // After the last listed general the sub-step finishes; otherwise the next one's first
        // question is armed.
        if (s_Retire[s_RetireAt] == -1) {
            g_AppState.step = 4;
            return 1;
        }
        g_AppState.subStep = 6;
        s_Second = 0;
        s_Increase = 0;
        Question_Arm();
        return 0;
    }
    default: return 1;
    }
}

// ---- sub-step 5: dissatisfaction

int16_t s_Unhappy[BUSHO_COUNT + 1];
int32_t s_UnhappyAt = 0;
uint8_t s_UnhappyStart = 1;

int SubStep_Dissatisfied()
{
    const uint8_t player = Player();
    switch (g_AppState.subStep) {
    case 0: {
        int32_t n = Busho_Dissatisfaction_Run(player, s_Unhappy);
        if (n == 0) return 1;
        s_UnhappyAt = 0;
        s_UnhappyStart = 1;
        g_AppState.subStep = 4;
        return 0;
    }
    case 4: {
        // Lights the province of the player's main castle, if any.
        if (player < CLAN_COUNT && Siro_IsValid(g_Daimyouke[player].honjou)) Light(g_Siro[g_Daimyouke[player].honjou].kuni);
        const uint8_t held =
            Koushin_BushoMessage_Show(BUSHOMSG_UNHAPPY, 0, s_UnhappyStart, s_Unhappy[s_UnhappyAt], 0, nullptr);
        // A new hold starts only once the last one ended, so the next general's message begins
        // with start 1.
        s_UnhappyStart = held;
        if (!held) return 0;
        ++s_UnhappyAt;
        return s_Unhappy[s_UnhappyAt] == -1 ? 1 : 0;
    }
    default: return 1;
    }
}

}  // namespace

// ---- shared rules

int32_t Busho_Dissatisfaction_Run(uint8_t player, int16_t* listed)
{
    int32_t n = 0;
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        if (!Busho_Active_Test(static_cast<int16_t>(b))) continue;
        // Loyalty moves one point toward its target for every active general.
        if (g.chusei > g.chuseiTarget) --g.chusei;
        else if (g.chusei < g.chuseiTarget) ++g.chusei;
    }
    // Each clan's yield (its castles but those of 外様 groups), summed when first needed: the
    // loop changes no castle or group, so the sum stays what it was for the whole pass.
    int32_t clanYield[CLAN_COUNT];
    uint8_t clanYieldKnown[CLAN_COUNT] = {};
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        Busho& g = g_Busho[b];
        const int16_t id = static_cast<int16_t>(b);
        if (!Busho_Active_Test(id)) continue;
        const int c = Clan_Index(g.clan);
        if (c >= CLAN_COUNT) continue;
        const bool band = Group_IsValid(g.group) && g_BushoGroup[g.group].kind == GROUPKIND_SAMURAI;
        const bool loose = !Group_IsValid(g.group) && g.kin == -1 && g.post == POST_SAMURAI;
        // Only members of a samurai band, or samurai with no group and no kin, who are not
        // outsiders, have their targets moved.
        if (!(band || loose) || Busho_Outsider_Test(id)) continue;
        const uint32_t e = g.experience;
        if (!clanYieldKnown[c]) {
            clanYield[c] = Siro_Kokudaka_Sum(SIROSCOPE_CLAN_NO_TOZAMA, static_cast<int16_t>(c));
            clanYieldKnown[c] = 1;
        }
        const int32_t sum = clanYield[c];
        // The clan yield counts in units of 10000.
        const uint32_t k = static_cast<uint32_t>(std::max(sum, 0) / 10000);
        const uint32_t product = e * e * k;  // wraps in 32 bits as the rule is written
        const uint32_t low = std::max<uint32_t>(product / 10000u, 1000u);
        // Experience 100 in a clan of yield 500000 gives k 50 and product 500000. Low is then 1000
        // (50 raised to the floor) and high 2000 (100 raised to the floor). A stipend under 1000
        // lowers the target; 2000 or more raises it.
        const uint32_t high = std::max<uint32_t>(product / 5000u, 2000u);
        const int64_t s = g.stipend;
        if (s < static_cast<int64_t>(low)) {
            if (g.chuseiTarget > 0) --g.chuseiTarget;
        } else if (s >= static_cast<int64_t>(high)) {
            if (g.chuseiTarget < 255) ++g.chuseiTarget;
        }
        // Listed when loyalty × 10 is below 900 plus a draw from Rand_Mod(101). At loyalty 85 it
        // takes 850, listed for any draw of 0 or more. The test reads loyalty before the marchers'
        // loss below.
        if (c == player && listed != nullptr && g.chusei * 10 < Rand_Mod(101) + 900) listed[n++] = id;
    }
    if (listed != nullptr) listed[n] = -1;
    // Every marching general loses a point of loyalty, active or not, after the list is made.
    for (Busho& g : g_Busho) {
        if (g.marching == 1 && g.chusei > 0) --g.chusei;
    }
    return n;
}

uint8_t Koushin_BushoMessage_Show(uint8_t kind, uint8_t answer, uint8_t start, int16_t busho, int16_t variant,
                                  const char* formerName)
{
    // Kept static so the text and the random word stay the same over the frames of one hold.
    static char text[256];
    static uint8_t word = 0;
    if (busho == -1 || variant == -1) {
        Debug_Assert("メッセージ表示関数の引数が不正です");
        return 1;
    }
    // The word is drawn only when the message starts: one of 20 callings for ronin, one of 4
    // relations otherwise.
    if (start == 1) word = static_cast<uint8_t>(kind == BUSHOMSG_RONIN ? Rand_Mod(20) : (Random_Next() & 3));
    char name[ENTITY_NAME_BUFFER];
    Entity_Name_Copy(NAMEKIND_BUSHO, busho, name);
    const uint8_t player = Player();
    const int c = Busho_IsValid(busho) ? Clan_Index(g_Busho[busho].clan) : CLAN_NONE;
    const bool head = c < CLAN_COUNT && g_Daimyouke[c].toushu == busho;
    // With no former name given, the general's current name is used.
    const char* former = formerName != nullptr ? formerName : name;
    switch (kind) {
    case BUSHOMSG_RETIRE:
        if (answer == 1) {
            Text_Format(text, sizeof text, "%sは、殿に感謝しております$隠居を取りやめ、老骨に鞭打ち$もう一働きいたすと申しております", name);
        } else if (variant == 1) {
            Text_Format(text, sizeof text, "%sは、隠居いたしました$後継ぎとして、縁者の%sが兵と鉄砲を引き継ぎました", former, name);
        } else {
            Text_Format(text, sizeof text, "%sは、隠居いたしました", former);
        }
        break;
    case BUSHOMSG_RONIN:
        if (answer == 1) {
            Text_Format(text, sizeof text, "%sは、当家に仕官しました", name);
        } else if (variant == 1) {
            Text_Format(text, sizeof text, "%sは、武士を捨てて%sました", name, kCallings[word % 20]);
        } else {
            Text_Format(text, sizeof text, "%sは、他国に去りました", name);
        }
        break;
    case BUSHOMSG_DEATH:
        if (variant == 2) {
            Text_Format(text, sizeof text, "%sの%sが、兵を引き継ぎます", kRelations[word & 3], name);
        } else if (c == player && head) {
            Text_Format(text, sizeof text, "当家の当主、%sが病死しました", name);
        } else if (c == player) {
            Text_Format(text, sizeof text, "当家の武将、%sが病死しました", name);
        } else if (c < CLAN_COUNT) {
            char clan[ENTITY_NAME_BUFFER];
            Entity_Name_Copy(NAMEKIND_CLAN, static_cast<int16_t>(c), clan);
            Text_Format(text, sizeof text, head ? "%s家の当主、%sが病死したようです" : "%s家の武将、%sが病死したようです", clan,
                        name);
        } else {
            // A clanless general is named by the province of his first castle.
            char kuni[ENTITY_NAME_BUFFER];
            const int16_t s = Busho_HomeFirstCastle_Get(busho);
            Entity_Name_Copy(NAMEKIND_KUNI, Siro_IsValid(s) ? g_Siro[s].kuni : -1, kuni);
            Text_Format(text, sizeof text, "%s国の武将、%sが病死したようです", kuni, name);
        }
        break;
    case BUSHOMSG_SUDDEN:
        if (variant == 2) {
            Text_Format(text, sizeof text, "%sの%sが、加わりました", kRelations[word & 3], name);
        } else {
            Text_Format(text, sizeof text, "%sが急病で亡くなりました", name);
        }
        break;
    case BUSHOMSG_ILL: Text_Format(text, sizeof text, "%sが病に伏せています", name); break;
    case BUSHOMSG_UNHAPPY:
        Text_Format(text, sizeof text, "%sが不満を持っている様子です$忠誠心を上げるほうがよろしいかと思います", name);
        break;
    default: Text_Format(text, sizeof text, "%s", "エラーです！"); break;
    }
    StatusLine_Text_Draw(text);
    // Returns 1 once the hold has lasted 2000 ms, or at once when messageWait is not 1.
    return static_cast<uint8_t>(Wait_Elapsed(static_cast<int8_t>(start), g_AppState.messageWait == 1 ? 2000 : 0));
}

int Koushin_Busho_Step()
{
    // After a finished sub-step, the next one starts from its own sub-step 0 and no province is
    // lit.
    if (s_Done) {
        g_AppState.subStep = 0;
        List_U8_Fill(g_MapView.kuniList, KUNI_NONE, KUNI_COUNT);
    }
    int done = 1;
    switch (s_SubStep) {
    case 0: done = SubStep_Scan(kOldAge); break;
    case 1: done = SubStep_Scan(kSudden); break;
    case 2: done = SubStep_Scan(kIll); break;
    case 3: done = SubStep_Retire(); break;
    case 4: done = Busho_Ronin_Step(); break;
    case 5: done = SubStep_Dissatisfied(); break;
    default: s_SubStep = 0; break;
    }
    s_Done = static_cast<uint8_t>(done != 0);
    if (!s_Done) return 0;
    // The upkeep passes that follow each finished sub-step: grades after 1, appearances after 3,
    // ageing after 4, and stipends with soldiers after 5.
    switch (s_SubStep) {
    case 1: Koushin_BushoGrades_Run(); break;
    case 3: Busho_Appearances_Run(); break;
    case 4: Koushin_BushoAgeing_Run(); break;
    case 5:
        Busho_JoushuStipend_Update();
        Busho_Heishi_Update();
        break;
    default: break;
    }
    // Finishing sub-step 5 ends the whole step and wraps back to sub-step 0.
    if (s_SubStep >= 5) {
        s_SubStep = 0;
        return 1;
    }
    ++s_SubStep;
    return 0;
}

void Koushin_Busho_Reset()
{
    // s_Done 1 makes the next call restart the inner sub-step at 0.
    s_SubStep = 0;
    s_Done = 1;
}

uint8_t Koushin_Busho_SubStep_Get() { return s_SubStep; }
