// The player's part in the battle phases: the frame while his marches attack or his castle is
// attacked, the set-up of a defence with its estimate of the enemy, the intercept-or-hold
// dialog and the two-second announcements that lead into the field battle or the siege.

#include "command/command_work.h"
#include "diag/diag.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "senryaku/senryaku_internal.h"
#include "shell/app_state.h"
#include "shell/scene.h"
#include "shell/text.h"
#include "tables/busho_status.h"
#include "tables/clan_lists.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {
// Each announcement's wait: 255 idle, 1 restart, 0 waiting.
int8_t s_outWait = -1;
// Kept apart from s_outWait so each announcement times its own two seconds.
int8_t s_inWait = -1;

// The attacking army of the battle being fought: the attacker half of the battle entry in
// phase 10, else the march slot of the attacking clan. Null when the numbers are out of range.
const Shutsujin* Attack_Record_Get()
{
    const int16_t index = g_AppState.battleIndex;
    if (g_AppState.phase == PHASE_KASSEN_GROUPS) {
        if (index < 0 || index >= KASSENENTRY_COUNT) return nullptr;
        return &g_KassenEntryTable[index].attacker;
    }
    const uint8_t other = g_AppState.otherClan;
    // Outside phase 10 the record is picked by otherClan, and battleIndex is a slot within it.
    if (other >= SHUTSUJIN_RECORDS || index < 0 || index >= SHUTSUJIN_SLOTS) return nullptr;
    return &g_ShutsujinTable[other].slots[index];
}

void Siro_Mark(int16_t c)
{
    if (!Siro_IsValid(c)) return;
    // Selects the castle's province, then the castle, on the map.
    Map_Province_Select(0, g_Siro[c].kuni);
    Map_Siro_Select(0, c);
}

// "%.8s": a name field is not always terminated.
const char* Siro_Name(int16_t c)
{
    // An invalid castle gives an empty name.
    return Siro_IsValid(c) ? g_Siro[c].name : "";
}

void Announce(int8_t& wait, const char* format)
{
    // The line names g_KassenState.castle and hovers it on the map every frame the announcement
    // shows.
    const int16_t c = g_KassenState.castle;
    char line[96];
    Text_Format(line, sizeof line, format, Siro_Name(c));
    Text_Draw(line, 16, 540, 1);
    if (Siro_IsValid(c)) {
        g_MapView.hoverSiro = c;
        g_MapView.hoverKind = 1;
    }
    // -1 is idle and is armed with 1. The wait stays 0 until 2000 ms pass; it then resets to -1
    // and the battle scene is requested: the field battle for KASSENKIND_FIELD, otherwise the
    // siege.
    if (wait == -1) wait = 1;
    wait = static_cast<int8_t>(Wait_Elapsed(wait, 2000) ? 1 : 0);
    if (wait == 0) return;
    wait = -1;
    g_SceneRequest.code = g_KassenState.kassenKind == KASSENKIND_FIELD ? SCENE_FIELD_BATTLE : SCENE_SIEGE;
    g_SceneRequest.pending = 1;
    g_WipeState.direction = 0;
}
}  // namespace

void Senryaku_SiroBushoList_Build(int16_t c)
{
    CommandWork& w = g_CommandWork;
    // Fills bushoListA with the player's generals standing in castle c who have no patron, are not
    // lent and have not acted. A c of -1 gives an empty list.
    for (int i = 0; i < CW_BUSHO_MAX; ++i) w.bushoListA[i] = -1;
    const uint8_t player = g_AppState.playerClan;
    w.bushoCountA = 0;
    w.bushoTop = 0;
    if (player >= CLAN_COUNT) return;
    const uint8_t phase = g_AppState.phase;
    // ClanLists_Build runs with phase set to 0, and the real phase is put back right after.
    g_AppState.phase = 0;
    ClanLists_Build(player);
    g_AppState.phase = phase;
    int n = 0;
    for (int i = 0; i < g_ClanLists.bushoUsableCount && i < BUSHO_COUNT && n < CW_BUSHO_MAX; ++i) {
        const int16_t g = g_ClanLists.bushoUsable[i];
        // The first invalid entry ends the scan.
        if (!Busho_IsValid(g)) break;
        const Busho& b = g_Busho[g];
        if (b.yorioya != -1 || b.assigned != 0 || b.acted == 1) continue;
        if (c == -1 || Busho_Castle_Get(g) != c) continue;
        w.bushoListA[n++] = g;
    }
    w.bushoCountA = static_cast<int16_t>(n);
}

void Kassen_PlayerDefence_Setup()
{
    KassenState& k = g_KassenState;
    const Shutsujin* s = Attack_Record_Get();
    if (s == nullptr) {
        // Nothing to defend against: the battle is dropped and the phase goes on.
        Debug_Trace("defence without an attacking army", g_AppState.battleIndex, g_AppState.otherClan);
        k.playerBattle = 0;
        g_AppState.step = 103;
        g_AppState.subStep = 0;
        g_AppState.actingClan = g_AppState.otherClan;
        g_AppState.cpuAction = 0;
        return;
    }
    int n = s->count;
    // Attackers are copied up to SHUTSUJIN_GENERALS. Each is levied to soldiersStart, which also
    // becomes his current count.
    if (n > SHUTSUJIN_GENERALS) n = SHUTSUJIN_GENERALS;
    k.countB = static_cast<uint8_t>(n);
    int32_t total = 0;
    for (int i = 0; i < n; ++i) {
        KassenUnit& u = k.unitsB[i];
        u.busho = s->generals[i];
        u.castleTo = s->targetCastle;
        u.castleFrom = s->originCastle;
        Kassen_Unit_Levy(1, static_cast<uint8_t>(i));
        u.soldiers = u.soldiersStart;
        total += u.soldiersStart;
    }
    Kassen_Commander_Pick(1);
    k.commanderBushoB = k.commanderB < n ? k.unitsB[k.commanderB].busho : static_cast<int16_t>(-1);
    // The player sees a guess of 70 to 150 percent of the real total for a non-negative draw. With
    // 10000 soldiers, a draw of 30 shows 10000 and a draw of 0 shows 7000.
    k.sideBTotal = total * (Random_Next() % 81 + 70) / 100;

    const int16_t c = s->targetCastle;
    Senryaku_SiroBushoList_Build(c);
    const CommandWork& w = g_CommandWork;
    int32_t ours = 0;
    // The defender's figure sums heishiSeenNarrow over the generals in the target castle.
    for (int i = 0; i < w.bushoCountA && i < CW_BUSHO_MAX; ++i) ours += g_Busho[w.bushoListA[i]].heishiSeenNarrow;
    k.sideATotal = ours;
    k.commanderA = static_cast<uint8_t>(Senryaku_Taishou_Find(4));
    // When Senryaku_Taishou_Find returns 0 the dialog is skipped: the castle is held and the siege
    // announcement (sub-step 107) follows. Otherwise the intercept-or-hold dialog opens at
    // sub-step 1.
    if (k.commanderA == 0) {
        Shutsujin_Roster_Set();
        k.kassenKind = KASSENKIND_SIEGE;
        Siro_Mark(c);
        g_AppState.step = 104;
        g_AppState.subStep = 107;
    } else {
        g_AppState.subStep = 1;
    }
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

void Kassen_GeigekiRoujou_Text(uint8_t mode)
{
    // Only mode 0 draws, and each name is cut to 8 bytes.
    if (mode != 0) return;
    const KassenState& k = g_KassenState;
    const int16_t g = k.commanderBushoB;
    const char* family = Busho_IsValid(g) ? g_Busho[g].familyName : "";
    const char* given = Busho_IsValid(g) ? g_Busho[g].givenName : "";
    char line[160];
    Text_Format(line, sizeof line, "%.8s %.8sが、%.8s城から%.8s城に攻めて参りました", family, given,
                Siro_Name(k.castleOrigin), Siro_Name(k.castleTargetB));
    Text_Draw(line, 16, 540, 0);
    Text_Format(line, sizeof line, "敵の兵力は武将%2d人、兵数%6dほどです", k.countB, static_cast<int>(k.sideBTotal));
    Text_Draw(line, 16, 556, 0);
    Text_Format(line, sizeof line, "味方は武将%2d人、兵数%6dほどが集められます", g_CommandWork.bushoCountA,
                static_cast<int>(k.sideATotal));
    Text_Draw(line, 16, 572, 0);
    Text_Draw("敵を迎撃しますか？", 344, 268, 1);
    Text_Draw("それとも、篭城しますか？", 310, 284, 1);
}

void Kassen_GeigekiRoujou_Draw()
{
    Sprite_Blit(280, 252, 3, 510, 0, 750, 96, 1);
    // The button sprites sit at y 307, the top of the row Button_At tests.
    if (g_ListWidget.okPressed == 1) Sprite_Blit(330, 307, 3, 548, 476, 612, 508, 1);
    else Sprite_Blit(330, 307, 3, 484, 476, 548, 508, 1);
    if (g_ListWidget.noPressed == 1) Sprite_Blit(410, 307, 3, 548, 510, 612, 542, 1);
    else Sprite_Blit(410, 307, 3, 484, 510, 548, 542, 1);
    Kassen_GeigekiRoujou_Text(0);
}

void Kassen_GeigekiRoujou_Click(int16_t x, int16_t y)
{
    // Only the open dialog answers.
    if (g_AppState.step != 104 || g_AppState.subStep != 1) return;
    // While the button is held, Kassen_GeigekiRoujou_Press arms and lights a button. The choice
    // falls on the release over the button that press armed.
    if (g_CommandMenu.buttonHeld == 1) {
        Kassen_GeigekiRoujou_Press(x, y);
        return;
    }
    if (y < 307 || y > 339) return;
    const uint8_t armed = g_CommandMenu.hoverItem;
    KassenState& k = g_KassenState;
    CommandWork& w = g_CommandWork;
    // Holding the castle: the roster is set for a siege and the turn goes back to the attacking
    // clan. The siege announcement follows.
    if (x >= 410 && x <= 474 && armed == 2) {
        g_ListWidget.noPressed = 1;
        Shutsujin_Roster_Set();
        k.kassenKind = KASSENKIND_SIEGE;
        g_AppState.actingClan = g_AppState.otherClan;
        g_AppState.playerAnswer = 1;
        g_AppState.cpuAction = 0;
        w.step = 0;
        g_CommandMenu.commandOpen = 0;
        Siro_Mark(k.castle);
        g_AppState.step = 104;
        g_AppState.subStep = 107;
    } else if (x >= 330 && x <= 394 && armed == 1) {
        g_ListWidget.okPressed = 1;
        Senryaku_InterceptMarch_Open(99);
        w.markCount = 0;
        w.bushoTop = 0;
        w.execReady = 0;
    }
}

void Senryaku_InterceptMarch_Open(uint8_t interrupt)
{
    // The current phase, step and sub-step are saved in interruptSaved before switching to the
    // strategy phase.
    g_AppState.interrupt = interrupt;
    g_AppState.interruptSaved[0] = g_AppState.phase;
    g_AppState.interruptSaved[1] = g_AppState.step;
    g_AppState.interruptSaved[2] = g_AppState.subStep;
    g_AppState.phase = PHASE_SENRYAKU;
    g_AppState.step = 104;
    g_AppState.subStep = 12;
    g_CommandMenu.commandOpen = 1;
    g_CommandMenu.commandId = 10;
    CommandWork& w = g_CommandWork;
    w.step = 3;
    // The list is sized by bushoCountA as Senryaku_SiroBushoList_Build left it, and every mark
    // starts cleared.
    ListWidget_Setup(LISTKIND_COMMAND, w.bushoCountA, 122);
    for (int i = 0; i < w.bushoCountA && i < CW_MARKS; ++i) w.marks[i] = 0;
}

void Kassen_AttackOut_Announce()
{
    Announce(s_outWait, "%.8s城に攻め込みます！");
}

void Kassen_AttackIn_Announce()
{
    Announce(s_inWait, "%.8s城に攻め込まれました！");
}

void Kassen_PlayerBattle_Frame()
{
    switch (g_AppState.step) {
    case 103:
        // A pending scene request is served first. Only after it has been served is the next march
        // checked.
        if (g_SceneRequest.pending == 1) {
            Scene_Request_Poll();
            return;
        }
        // Back on the map after a battle: the acting clan's next march. A group's attack of
        // phase 10 is picked up again by the phase's own check.
        if (g_AppState.phase == PHASE_KASSEN_MARCHES) Kassen_Clan_Check(g_AppState.actingClan);
        return;
    case 104:
        switch (g_AppState.subStep) {
        // Sub-step 0 runs once and moves on to 1 or 107.
        case 0: Kassen_PlayerDefence_Setup(); return;
        case 1: Kassen_GeigekiRoujou_Draw(); return;
        case 106: Kassen_AttackOut_Announce(); return;
        case 107: Kassen_AttackIn_Announce(); return;
        default: return;
        }
    default: return;
    }
}
