// How a siege ends: the end test after each turn, the closing checks that choose the outcome
// line, the settlement of a siege without capture and of a castle that falls plainly, the
// follow-up of a refused castle-opening offer and the hiring list's clean-up.
#include <initializer_list>

#include "aftermath/aftermath.h"
#include "aftermath/settle.h"
#include "command/command_work.h"
#include "koujou/koujou.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {

// The eleven reasons for a siege to end.
enum Reason : int {
    // The order of these entries is the index into kReasonCode and into each reasons[] array, so a
    // new reason must be added before R_COUNT and given a code and a place in both order tables.
    R_SUNSET,
    R_ATT_EXHAUSTED,
    R_ATT_DOWN,
    R_RETREAT,
    R_FORT_NO_RELIEF,
    R_RELIEF,
    R_DEF_EXHAUSTED,
    R_DEF_DOWN,
    R_CASTLE_DOWN,
    R_STARVED,
    R_FORT_STARVED,
    R_COUNT,
};

// The subStep each reason writes, indexed by Reason; the R_RELIEF entry is never read, because
// that reason switches the step instead of writing a code.
const uint8_t kReasonCode[R_COUNT] = {82, 82, 82, 82, 82, 0, 84, 84, 84, 83, 84};

// The priority list used when flag is 0: the first found reason in this list decides the outcome.
// R_SUNSET comes last, so any other reason on the last turn outranks it.
const Reason kOrder0[R_COUNT] = {R_ATT_DOWN, R_ATT_EXHAUSTED, R_RETREAT, R_FORT_NO_RELIEF, R_RELIEF, R_DEF_EXHAUSTED,
                                 R_DEF_DOWN, R_CASTLE_DOWN, R_STARVED, R_FORT_STARVED, R_SUNSET};
// The priority list for flag 1. It differs from kOrder0 only in swapping the two attacker reasons
// and the two defender reasons.
const Reason kOrder1[R_COUNT] = {R_ATT_EXHAUSTED, R_ATT_DOWN, R_RETREAT, R_FORT_NO_RELIEF, R_RELIEF, R_DEF_DOWN,
                                 R_DEF_EXHAUSTED, R_CASTLE_DOWN, R_STARVED, R_FORT_STARVED, R_SUNSET};

// Marks the reason and writes its step or subStep at once, so after several calls the value of the
// last one found stands until Koujou_End_Resolve writes the winner by priority.
void Found(uint8_t* reasons, Reason r)
{
    reasons[r] = 1;
    if (r == R_RELIEF)
        g_AppState.step = KOUJOUSTEP_RELIEF;
    else
        g_AppState.subStep = kReasonCode[r];
}

// Writes the step or subStep of the highest-priority found reason and returns 1. With no reason
// found it returns 0 and writes nothing, and Found also wrote nothing in that case.
int Koujou_End_Resolve(uint8_t flag, const uint8_t* reasons)
{
    const Reason* order = flag ? kOrder1 : kOrder0;
    for (int i = 0; i < R_COUNT; ++i) {
        Reason r = order[i];
        if (!reasons[r]) continue;
        if (r == R_RELIEF)
            g_AppState.step = KOUJOUSTEP_RELIEF;
        else
            g_AppState.subStep = kReasonCode[r];
        return 1;
    }
    return 0;
}

// Picks the fort variant when the fight is over a fort target, and empties general list B's count.
void Starved(uint8_t* reasons)
{
    Found(reasons, g_KassenState.fortTarget == 1 ? R_FORT_STARVED : R_STARVED);
    g_CommandWork.bushoCountB = 0;
}

// flag nonzero means side A defends, so Koujou_Side_Exhausted and Kassen_Commander_Alive read
// their side numbers the other way round in each branch below.
uint8_t Defending(uint8_t flag)
{
    return flag ? KSIDE_A : KSIDE_B;
}

} // namespace

// Gathers every reason that holds after this turn, then lets the priority order choose one.
// Example with flag 0: if the attacking commander dies on the last turn, both R_ATT_DOWN and
// R_SUNSET are found, and kOrder0 picks R_ATT_DOWN.
int Koujou_End_Check(uint8_t flag)
{
    KassenState& ks = g_KassenState;
    uint8_t reasons[R_COUNT] = {};
    const Siro* fought = Koujou_Siro(ks.castle);
    const Siro* attacked = Koujou_Siro(Koujou_Castle_Attacked(flag));
    // A fort target whose kakomi has reached 0 ends the siege whichever side the player holds.
    if (ks.fortTarget == 1 && fought && fought->kakomi == 0) Found(reasons, R_CASTLE_DOWN);
    if (ks.turn == ks.lastTurn) Found(reasons, R_SUNSET);
    // With flag 0 every test below runs on its own, so several reasons can be found in one turn.
    if (flag == 0) {
        if (Koujou_Side_Exhausted(0) == 2) Found(reasons, R_DEF_EXHAUSTED);
        if (Koujou_Side_Exhausted(1) == 1) Found(reasons, R_ATT_EXHAUSTED);
        if (attacked && attacked->level == 0) Found(reasons, R_CASTLE_DOWN);
        if (attacked && attacked->hyourou == 0) Starved(reasons);
        // The defending commander's clan decides whether it sends relief; only a result of 1
        // counts as relief.
        if (ks.koujouCommand == KOUJOUCMD_TSUKEJIRO)
            Found(reasons, Koujou_Relief_Decide(Koujou_Busho_Clan(ks.commanderBushoB)) == 1 ? R_RELIEF : R_FORT_NO_RELIEF);
        if (ks.koujouCommand == KOUJOUCMD_RETREAT) Found(reasons, R_RETREAT);
        if (Kassen_Commander_Alive(0) == 0) Found(reasons, R_ATT_DOWN);
        if (Kassen_Commander_Alive(1) == 0) Found(reasons, R_DEF_DOWN);
    } else {
        if (Koujou_Side_Exhausted(0) == 2) Found(reasons, R_ATT_EXHAUSTED);
        if (Koujou_Side_Exhausted(1) == 1) Found(reasons, R_DEF_EXHAUSTED);
        // With flag 1 these four are a chain: a castle brought down hides starvation, and both
        // hide a tsukejiro or retreat order.
        if (attacked && attacked->level == 0) {
            Found(reasons, R_CASTLE_DOWN);
        } else if (attacked && attacked->hyourou == 0) {
            Starved(reasons);
        } else if (ks.koujouCommand == KOUJOUCMD_TSUKEJIRO) {
            // Fills general list A with the player's possible relief generals; relief happens only
            // when some were listed and their summed soldiers are nonzero.
            Koujou_Gozume_List(1);
            Found(reasons, g_CommandWork.bushoCountA != 0 && Koujou_AttackTotal() != 0 ? R_RELIEF : R_FORT_NO_RELIEF);
        } else if (ks.koujouCommand == KOUJOUCMD_RETREAT) {
            Found(reasons, R_RETREAT);
        }
        if (Kassen_Commander_Alive(0) == 0) Found(reasons, R_DEF_DOWN);
        if (Kassen_Commander_Alive(1) == 0) Found(reasons, R_ATT_DOWN);
    }
    return Koujou_End_Resolve(flag, reasons);
}

// Moves on to the report only when no scene request is waiting. For a plain end, listSide is
// zeroed first, because Koujou_Outcome_Set keeps that value when none of its cases apply.
void Koujou_Close_Step()
{
    if (g_SceneRequest.pending == 0) {
        g_AppState.step = KOUJOUSTEP_REPORT;
        if (g_AppState.subStep == KOUJOUEND_PLAIN) g_ListWidget.listSide = 0;
    }
    Koujou_Outcome_Set(g_KassenState.playerDefends);
}

// Writes the outcome line number into g_ListWidget.listSide. Each later assignment overrides an
// earlier one, so precedence runs bottom-up. Example: an assault where the castle level reaches 0
// and the defenders are exhausted sets 4, then 2, and ends with 2.
void Koujou_Outcome_Set(uint8_t flag)
{
    KassenState& ks = g_KassenState;
    uint8_t& code = g_ListWidget.listSide;
    const uint8_t cmd = ks.koujouCommand;
    const Siro* attacked = Koujou_Siro(Koujou_Castle_Attacked(flag));
    const Siro* fought = Koujou_Siro(ks.castle);
    if (ks.turn == ks.lastTurn) code = 1;
    if (attacked && attacked->hyourou == 0) {
        if (cmd == KOUJOUCMD_HOUI) code = 6;
        if (cmd == KOUJOUCMD_KEIRYAKU) code = 7;
    }
    if (attacked && attacked->level == 0) {
        if (cmd == KOUJOUCMD_ASSAULT) code = 4;
        if (cmd == KOUJOUCMD_KEIRYAKU) code = 5;
    }
    // A castle flagged haijou with no relief under way, and not ending in retreat, gets the choice
    // line and the choice subStep.
    if (attacked && attacked->haijou == 1 && ks.relief == 0 && cmd != KOUJOUCMD_RETREAT) {
        code = 16;
        g_AppState.subStep = KOUJOUEND_CHOICE;
    }
    int out = Koujou_Side_Exhausted(flag);
    // Uses the same side-by-flag exhaustion values as Koujou_End_Check: 2 from side 0 or 1 from
    // side 1 marks the defender.
    if ((flag == 0 && out == 2) || (flag != 0 && out == 1)) {
        if (cmd == KOUJOUCMD_ASSAULT) code = 2;
        if (cmd == KOUJOUCMD_KEIRYAKU) code = 3;
    }
    // The same two-command case gives 20 with flag 0 and 22 with flag 1.
    if (Kassen_Commander_Alive(1) == 0 && (cmd == KOUJOUCMD_ASSAULT || cmd == KOUJOUCMD_KEIRYAKU)) code = flag ? 22 : 20;
    if (cmd == KOUJOUCMD_TSUKEJIRO) {
        code = 8;
        // The tsukejiro data is built whenever that command was given, even when a later case
        // replaces the code.
        Koujou_Tsukejiro_Build(flag);
    }
    if (g_CommandWork.surrenderAccepted == 1) code = 15;
    // Once the choice subStep is set, here or earlier, code 16 outranks the surrender and
    // tsukejiro codes set above it.
    if (g_AppState.subStep == KOUJOUEND_CHOICE) code = 16;
    if (cmd == KOUJOUCMD_RETREAT) code = 9;
    if (Kassen_Commander_Alive(0) == 0) code = 21;
    if (ks.fortTarget == 1 && fought && fought->kakomi == 0) code = 25;
}

// Applies the routed results to the defenders' units first, then the attackers', then applies
// deaths, then damages the town.
void Koujou_NoCapture_Apply(uint8_t flag)
{
    const uint8_t def = Defending(flag);
    const uint8_t att = def == KSIDE_A ? KSIDE_B : KSIDE_A;
    // The losses-returned functions name side A by 1.
    for (uint8_t side : {def, att})
        for (int i = 0; i < Koujou_Count(side); ++i)
            Koujou_Routed_Apply(side == KSIDE_A ? 1 : 0, int8_t(i));
    Kassen_Deaths_Apply();
    Koujou_Siro_Damage(flag);
}

// Two random draws are always made, even with no castle, so later draws come out the same either
// way. Example: joukamachi 1000 with r 30 gives 1000*870/1000 = 870, and shuukaku 200 with r2 50
// gives 200*750/1000 = 150.
void Koujou_Siro_Damage(uint8_t flag)
{
    Siro* s = Koujou_Siro(flag ? g_KassenState.castleTarget : g_KassenState.castleTargetB);
    int r = Rand_Mod(100);
    int r2;
    if (!s) {
        r2 = Rand_Mod(200);
        (void)r2;
        return;
    }
    s->joukamachi = uint16_t(int32_t(s->joukamachi) * (900 - r) / 1000);
    // Both decreases stop at 0 instead of wrapping the unsigned value.
    s->support = s->support < 5 ? 0 : uint8_t(s->support - 5);
    s->chian = s->chian < 10 ? 0 : uint8_t(s->chian - 10);
    r2 = Rand_Mod(200);
    s->shuukaku = uint8_t(int32_t(s->shuukaku) * (800 - r2) / 1000);
}

// Deaths are drawn first so that the killed flags exist when Kassen_Deaths_Apply runs. Rout rolls
// use each defending unit's soldiers lost; the roujou list is built only when the target is not a
// fort.
void Koujou_PlainFall_Apply(uint8_t flag)
{
    const uint8_t def = Defending(flag);
    Koujou_FallDeaths_Draw(flag);
    for (int i = 0; i < Koujou_Count(def); ++i) {
        const KassenUnit& u = Koujou_Units(def)[i];
        Koujou_Rout_Roll(flag, 1, uint8_t(i), int32_t(u.soldiersStart) - int32_t(u.soldiers));
    }
    Kassen_Deaths_Apply();
    if (g_KassenState.fortTarget != 1) Roujou_List_Build(flag == 1 ? 1 : 0);
    Roujou_Busho_Settle(flag);
}

// Per-general death chances: the castle's lord 10% and others 5%, both only when special is -1;
// the clan head and family members 1% each. A non-garrison unit draws its number before the
// validity check, so an invalid general still uses one draw.
void Koujou_FallDeaths_Draw(uint8_t flag)
{
    const uint8_t def = Defending(flag);
    const Siro* fought = Koujou_Siro(g_KassenState.castle);
    const int16_t lord = fought ? fought->lord : -1;
    const uint8_t d = g_KassenState.clanDef;
    for (int i = 0; i < Koujou_Count(def); ++i) {
        KassenUnit& u = Koujou_Units(def)[i];
        int16_t g = u.busho;
        if (g == KASSEN_GARRISON_BUSHO) continue;
        int r = Rand_Mod(100);
        if (!Busho_IsValid(g)) continue;
        bool ordinary = g_Busho[g].special == -1;
        if (g == lord) {
            if (r < 10 && ordinary) u.killed = 1;
        } else if (d < CLAN_COUNT && g == g_Daimyouke[d].toushu) {
            if (r < 1) u.killed = 1;
        } else if (d < CLAN_COUNT && Daimyouke_Family_Has(d, g) == 1) {
            if (r < 1) u.killed = 1;
        } else if (r < 5 && ordinary) {
            u.killed = 1;
        }
    }
}

// A coin flip runs one exchange straight away. Otherwise one exchange runs when the first valid B
// general whose special is not 0 is found. Both paths return 0.
int Koujou_FinalAssault_Run(uint8_t flag)
{
    if (Rand_Mod(2) == 0) {
        Koujou_Kyoushu_Exchange(flag);
        return 0;
    }
    for (int i = 0; i < g_KassenState.countB && i < KASSEN_SIDE_UNITS; ++i) {
        int16_t g = g_KassenState.unitsB[i].busho;
        if (!Busho_IsValid(g)) continue;
        if (g_Busho[g].special != 0) {
            Koujou_Kyoushu_Exchange(flag);
            break;
        }
    }
    return 0;
}

// Keeps the first occurrence of each general and their order, packing the list in place. Example:
// 5, 7, 5, 9 becomes 5, 7, 9 with count 3. A negative count is treated as 0, and at most 1000
// entries are read.
void Koujou_HireList_Dedupe()
{
    CommandWork& cw = g_CommandWork;
    int n = cw.bushoCountA < 0 ? 0 : cw.bushoCountA > 1000 ? 1000 : cw.bushoCountA;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        int16_t g = cw.bushoListA[i];
        bool seen = false;
        for (int j = 0; j < kept; ++j)
            if (cw.bushoListA[j] == g) seen = true;
        if (!seen) cw.bushoListA[kept++] = g;
    }
    cw.bushoCountA = int16_t(kept);
}
