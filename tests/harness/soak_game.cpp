/*
 * Runs long computer-driven games of the built scenarios and measures them. Soak_Run starts a new
 * game through the title menu and the start-clan list, then plays whole turns frame by frame with
 * the passive player or with no player at all. After every turn it runs the oracle, roster, limits
 * and service checks and collects the game's reports. Each year it writes a line of counts, memory
 * and command tallies, and at set years, or once in each of the player's command phases, it saves
 * and loads and compares the world blocks byte for byte. Reports_Taken ends the report collection,
 * so every reading is followed by a new Driver_Reports_Start. Game_New is also what LongGame uses
 * to begin its games.
 */
#include "harness/soak_game.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "diag/battle_tally.h"
#include "diag/command_tally.h"
#include "frontend/save_file.h"
#include "harness/built_game.h"
#include "harness/passive_player.h"
#include "harness/service_checks.h"
#include "harness/world_oracle.h"
#include "harness/world_tally.h"
#include "frontend/clan_list.h"
#include "frontend/slot_screen.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "shell/system_menu.h"
#include "tables/kuni_query.h"
#include "tables/roster_invariants.h"

namespace harness {

namespace {

// Each line is indented by two spaces and ended with a newline, for appending under a failure's
// heading; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

// The reports since the last call, less the planning misses (counted in *misses).
std::vector<std::string> Reports_Taken(int* misses)
{
    // Driver_Reports_Stop ends the collection, so every caller starts a new one right after;
    // misses are only counted, as the test programs' hook lets them pass.
    std::vector<std::string> kept;
    for (std::string& v : Driver_Reports_Stop()) {
        if (Report_IsPlanningMiss(v))
            ++*misses;
        else
            kept.push_back(std::move(v));
    }
    return kept;
}

// The program's state for failure messages: modes, steps, acting and player clans, the computer's
// action, pause, answer, command step and pending scene change.
std::string Where()
{
    const AppState& a = g_AppState;
    return "topMode " + std::to_string(a.topMode) + " phase " + std::to_string(a.phase) + " step " +
           std::to_string(a.step) + " subStep " + std::to_string(a.subStep) + " acting " +
           std::to_string(a.actingClan) + " player " + std::to_string(a.playerClan) + " cpuAction " +
           std::to_string(a.cpuAction) + " pause " + std::to_string(a.pause) + " answer " +
           std::to_string(a.playerAnswer) + " command step " + std::to_string(g_CommandWork.step) + " pending " +
           std::to_string(g_SceneRequest.pending);
}

double WallMs()
{
    // Monotonic wall time in milliseconds, for the run's length and the frame timing; only the
    // difference of two readings means anything.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The battles of the strategy's battle phases as they begin: a field battle or a siege each time
// the battle phase (or the siege screen) takes up a new battle; *attacker is the attacking clan
// of a battle counted (255 for a group's or none counted).
struct BattleWatch {
    // Whether the previous frame was in a battle phase; leaving one clears it, so coming back into
    // the same battle counts it again.
    bool inBattle = false;
    // The previous frame's battle key, compared to tell a new battle from the one already counted.
    int key = -1;
    void Frame(int* field, int* sieges, uint8_t* attacker)
    {
        *attacker = CLAN_NONE;
        const uint8_t phase = g_AppState.phase;
        const bool battle = g_AppState.topMode == TOPMODE_GAME && (phase == PHASE_BATTLE || phase == PHASE_KOUJOU);
        if (!battle) {
            inBattle = false;
            return;
        }
        const uint8_t kind = g_KassenState.kassenKind;
        // The battle's source in the high byte, its 16-bit index in the two middle bytes and its
        // kind in the low byte; e.g. source 1 and index 3 give 0x01000300 with the kind in the low
        // byte, so equal keys mean the same battle of the same kind.
        const int now = (g_AppState.battleSource << 24) ^ (int(uint16_t(g_AppState.battleIndex)) << 8) ^ kind;
        if (inBattle && now == key) return;
        // A siege that follows a field battle under the same source and index is counted as a new
        // siege; any other change of kind alone, with source and index unchanged, counts nothing.
        const bool siegeAfterField = inBattle && (key & 0xFF) == KASSENKIND_FIELD && kind == KASSENKIND_SIEGE;
        const bool same = inBattle && (key & ~0xFF) == (now & ~0xFF) && !siegeAfterField;
        inBattle = true;
        key = now;
        if (same) return;
        // Only field battles and sieges are counted, and only for a counted one is the attacker
        // reported.
        if (kind == KASSENKIND_FIELD) ++*field;
        else if (kind == KASSENKIND_SIEGE) ++*sieges;
        else return;
        *attacker = g_KassenState.clanAtk;
    }
};

// The saved blocks a load gives back as they were saved: every one but the program's state, the
// screen's work blocks and the player's candidate lists, which the load builds afresh for the
// phase it resumes in.
bool Block_IsWorld(int slot)
{
    // Leaves out the blocks a load rebuilds, so the byte comparison after a load sees only what
    // the save file carries back.
    return slot != BLOCK_APPSTATE && slot != BLOCK_COMMANDMENU && slot != BLOCK_LISTWIDGET &&
           slot != BLOCK_MAPVIEW && slot != BLOCK_SAVESLOTINDEX && slot != BLOCK_CLANLISTS;
}

struct SeedEnv {
    std::string old;
    bool had = false;
    // Sets ORV3_TEST_SEED for the object's lifetime; the destructor puts back the value found or
    // removes the variable when there was none.
    explicit SeedEnv(uint32_t seed)
    {
        if (const char* v = std::getenv("ORV3_TEST_SEED")) {
            had = true;
            old = v;
        }
        setenv("ORV3_TEST_SEED", std::to_string(seed).c_str(), 1);
    }
    ~SeedEnv()
    {
        if (had) setenv("ORV3_TEST_SEED", old.c_str(), 1);
        else unsetenv("ORV3_TEST_SEED");
    }
};

// A screen point of the start list's map where the province alone is hit, off the list panel:
// the province's piece box, scanned for a lit pixel of its own that no other piece lights.
bool NewGameMap_Point(uint8_t kuni, int32_t* sx, int32_t* sy)
{
    if (!Kuni_IsValid(kuni)) return false;
    // True when the point, in map coordinates, lies within province k's piece box and the mask
    // pixel there, offset by the piece's source corner, is lit for k.
    auto lit = [](uint8_t k, int32_t x, int32_t y) {
        const MapPiece& p = JapanMapPieces[k];
        if (x < p.x || x > p.x + p.src[2] - p.src[0] || y < p.y || y > p.y + p.src[3] - p.src[1]) return false;
        return Map_JapanMask_TestA(int16_t(x - p.x + p.src[0]), int16_t(y - p.y + p.src[1]), k) == 1;
    };
    const MapPiece& p = JapanMapPieces[kuni];
    // Scans the piece box on a two-pixel grid, two pixels in from its edges, and takes the first
    // point in row order lit by this province and by no other.
    for (int32_t y = p.y + 2; y <= p.y + p.src[3] - p.src[1] - 2; y += 2) {
        for (int32_t x = p.x + 2; x <= p.x + p.src[2] - p.src[0] - 2; x += 2) {
            const int32_t px = x + NEWGAMEMAP_X, py = y + NEWGAMEMAP_Y;
            // Points under the start list's panel would hit the list instead of the map.
            if (px >= 90 && px <= 432 && py >= 58 && py <= 254) continue;  // the list panel
            // Points outside 0..799 by 0..539 are skipped.
            if (px < 0 || px >= 800 || py < 0 || py >= 540) continue;
            bool alone = lit(kuni, x, y);
            for (int k = 0; k < KUNI_COUNT && alone; ++k)
                if (k != kuni && lit(uint8_t(k), x, y)) alone = false;
            if (alone) {
                *sx = px;
                *sy = py;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool Report_IsPlanningMiss(const std::string& report)
{
    // The reports are UTF-8 (the collector converts them); this file's plain literals are not.
    static const char8_t* const kMisses[] = {u8"目的城の発見に失敗しました！", u8"暫定城の設定に失敗しました！"};
    // A substring match, so a miss is found whatever text the collector puts around it.
    for (const char8_t* m : kMisses)
        if (report.find(reinterpret_cast<const char*>(m)) != std::string::npos) return true;
    return false;
}

void AttackWatch::Battle(uint8_t attacker, int turn)
{
    // A battle with no clan (255) leaves the table as it was; the caller passes turn + 1, so a
    // recorded turn is never 0, which Idle reads as no attack at all.
    if (attacker < CLAN_COUNT) last[attacker] = turn;
}

void AttackWatch::Idle(int turn, int window, int* clans, int* largest) const
{
    // Castles per clan, so only clans still holding one are counted.
    int castles[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) < CLAN_COUNT) ++castles[Clan_Index(s.ownerClan)];
    *clans = *largest = 0;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        if (castles[c] == 0) continue;
        // A clan is idle when it never attacked or its last attack is at least `window` turns old;
        // e.g. turn 120, window 60: an attack at turn 60 leaves it idle, one at turn 61 does not.
        if (last[c] != 0 && last[c] > turn - window) continue;
        ++*clans;
        *largest = std::max(*largest, castles[c]);
    }
}

double Thread_CpuMs()
{
    timespec t{};
    // CPU time of the calling thread only, so other threads' work does not enter a frame's time.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double Frame_CpuMs(double cpuMs, double wallMs)
{
    // The smaller of the frame's CPU time and wall time, so a frame never counts more than the
    // time that passed.
    return cpuMs < wallMs ? cpuMs : wallMs;
}

double Process_Status_MiB(const char* field)
{
    // Reads the Linux process status file; 0 when it cannot be opened or the field is absent.
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    double kib = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kib = std::atof(line + n + 1);
    std::fclose(f);
    return kib / 1024.0;
}

double Heap_InUse_MiB()
{
    const struct mallinfo2 m = mallinfo2();
    // glibc's in-use bytes of the arena plus the bytes of memory-mapped blocks.
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The title menu's row for the scenario: 340 for scenario 2, 260 for every other.
int32_t Scenario_TitleY(int scenario) { return scenario == 2 ? 340 : 260; }

uint8_t StartList_Strongest_Clan()
{
    // Each clan's kokudaka summed over the castles it owns.
    int64_t yield[CLAN_COUNT] = {};
    for (const Siro& s : g_Siro)
        if (Clan_Index(s.ownerClan) < CLAN_COUNT) yield[Clan_Index(s.ownerClan)] += s.kokudaka;
    uint8_t best = CLAN_NONE;
    // Only clans below CLAN_SHOGUNATE that are not gone and have a valid main castle compete; only
    // a larger sum replaces the best, so ties keep the lower number; CLAN_NONE when none
    // qualifies.
    for (int c = 0; c < CLAN_SHOGUNATE; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone == 1 || !Siro_IsValid(d.honjou)) continue;
        if (best == CLAN_NONE || yield[c] > yield[best]) best = uint8_t(c);
    }
    return best;
}

bool Game_New(const std::string& gameDir, int32_t titleY, std::string* why, const std::function<uint8_t()>& choose)
{
    // Every failure carries the program's state at the moment it was seen.
    auto fail = [&](const char* what) {
        *why = std::string(what) + "; " + Where();
        return false;
    };
    if (!Driver_Start(gameDir)) return fail("the game did not start");
    if (!Frames_Until([] { return g_AppState.topMode == TOPMODE_OPENING; }, 10)) return fail("no opening");
    // Five frames into the opening, then a press and release at the middle of the screen, as
    // ScreenTest::NewGame_Start does.
    Driver_Frames(5);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, 400, 300);
    Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, 400, 300);
    if (!Frames_Until([] { return g_AppState.topMode == TOPMODE_MENU && g_SceneRequest.pending == 0; }, 400))
        return fail("no title menu");
    auto click = [](int32_t x, int32_t y) {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
        Driver_Frames(2);
    };
    // The title row chooses the scenario (Scenario_TitleY).
    click(400, titleY);
    if (!Frames_Until([] { return g_AppState.phase == MENUSCREEN_CLANLIST && g_SceneRequest.pending == 0; }, 400))
        return fail("no start-clan list");
    if (!choose) {
        // Without a chooser the first row of the list as it opens is taken.
        click(200, 108);
    } else {
        const uint8_t clan = choose();
        int32_t x = 0, y = 0;
        // The clan is checked before its main castle is read; its province is clicked on the map
        // before the list is searched for the clan's row.
        if (!Clan_IsValid(clan) || !NewGameMap_Point(Siro_Kuni_Get(g_Daimyouke[clan].honjou), &x, &y))
            return fail("the chosen clan's province is not on the start list's map");
        click(x, y);
        int row = -1;
        for (int r = 0; r < g_SceneRequest.clanListCount && r < CLANLIST_ROWS && row < 0; ++r)
            if (g_SceneRequest.clanList[r] == clan) row = r;
        if (row < 0) return fail("the chosen clan is not on the start list");
        // Rows lie 17 pixels apart from y 108; e.g. row 2 is clicked at y 142.
        click(200, 108 + 17 * row);
    }
    // The same press after the row as in ScreenTest::NewGame_Start, then up to 3000 frames for the
    // first update phase with no scene change pending.
    click(340, 560);
    if (!Frames_Until(
            [] {
                return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == PHASE_KOUSHIN &&
                       g_SceneRequest.pending == 0;
            },
            3000))
        return fail("no first update phase");
    // The game counts as begun only with a player's clan inside the clan table.
    if (g_AppState.playerClan >= CLAN_COUNT) return fail("no player's clan");
    return true;
}

int Game_SaveHere(uint8_t slot)
{
    // The resume fields hold where the game stands now, so a load comes back to this mode, phase
    // and steps; the result is Game_Save's (1 when saved).
    g_AppState.resumeTopMode = g_AppState.topMode;
    g_AppState.resumePhase = g_AppState.phase;
    g_AppState.resumeStep = g_AppState.step;
    g_AppState.resumeSubStep = g_AppState.subStep;
    return Game_Save(slot);
}

namespace {

// The saved bytes of every world record a load gives back (the others empty).
using SavedRecords = std::vector<std::vector<uint8_t>>;

SavedRecords SavedRecords_Take()
{
    // One entry per block; blocks that are not world blocks, have no memory or save no bytes stay
    // empty and the comparison skips them.
    SavedRecords saved(BLOCK_COUNT);
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        const BlockEntry* e = BlockTable_Get(b);
        if (!Block_IsWorld(b) || e == nullptr || e->block == nullptr || e->savedBytes == 0) continue;
        const uint8_t* p = static_cast<const uint8_t*>(e->block);
        saved[b].assign(p, p + e->savedBytes);
    }
    return saved;
}

// The records that are not as they were taken, each with its first differing byte.
std::vector<std::string> SavedRecords_Differences(const SavedRecords& saved)
{
    std::vector<std::string> out;
    for (int b = 0; b < BLOCK_COUNT; ++b) {
        if (saved[b].empty()) continue;
        const BlockEntry* e = BlockTable_Get(b);
        const uint8_t* p = e != nullptr ? static_cast<const uint8_t*>(e->block) : nullptr;
        // A block whose memory is gone or whose saved size changed is reported without comparing
        // bytes.
        if (p == nullptr || e->savedBytes != saved[b].size()) {
            out.push_back("block " + std::to_string(b) + " gone after the load");
            continue;
        }
        // Only the first differing byte of a block is reported.
        for (size_t i = 0; i < saved[b].size(); ++i) {
            if (p[i] != saved[b][i]) {
                out.push_back("block " + std::to_string(b) + " differs from byte " + std::to_string(i));
                break;
            }
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> Save_Load_Check(uint8_t slot)
{
    if (Game_SaveHere(slot) != 1) return {"save refused: " + oracle_detail::Utf8(SaveFile_Error_Get())};
    // Taken right after the save and compared after the load: an empty result means every world
    // block came back byte for byte, while a refused save or load gives one line with the file's
    // error.
    const SavedRecords saved = SavedRecords_Take();
    if (Game_Load(slot) != 1) return {"load refused: " + oracle_detail::Utf8(SaveFile_Error_Get())};
    return SavedRecords_Differences(saved);
}

bool SystemMenu_SavePoint(uint8_t player)
{
    const uint8_t phase = g_AppState.phase;
    // The moment at which the passive player presses the end item, with the system menu closed
    // too: the player's own command phase, no computer action, no scene change and no menu page or
    // screen open.
    return g_AppState.topMode == TOPMODE_GAME && phase >= PHASE_SEIJI && phase <= PHASE_SENRYAKU &&
           Clan_IsValid(player) && g_AppState.actingClan == player && g_AppState.cpuAction == 0 &&
           g_SceneRequest.pending == 0 && g_CommandMenu.openPage == 0 && g_CommandMenu.screenOpen == 0 &&
           g_SystemMenu.open == 0;
}

std::vector<std::string> SystemMenu_SaveLoad_Check(uint8_t slot)
{
    const uint8_t player = g_AppState.playerClan, phase = g_AppState.phase;
    if (!SystemMenu_SavePoint(player)) return {"not at a point where the system menu offers saving; " + Where()};
    // Taken before the menu opens: the save and the load through the screens must leave every
    // world block as it was.
    const SavedRecords before = SavedRecords_Take();
    auto move = [](int32_t x, int32_t y) {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Driver_Frames(1);
    };
    auto click = [](int32_t x, int32_t y) {
        Headless_Event_PushMouse(PLAT_EV_MOUSE_MOVE, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_DOWN, x, y);
        Headless_Event_PushMouse(PLAT_EV_LBUTTON_UP, x, y);
        Driver_Frames(2);
    };
    // The middle of the slot's row, rows being 52 pixels high from y 92; e.g. slot 0 at 118, slot
    // 2 at 222.
    const int32_t slotY = 92 + 52 * slot + 26;
    // The menu bar from the top strip, its column from the button, the item (row y), then Yes.
    auto menuItem = [&](int32_t itemY, uint8_t item) {
        // Each move is a frame of its own before the click; a confirmed item other than the one
        // wanted returns false before any Yes is pressed.
        move(30, 5);
        move(30, 12);
        move(40, itemY);
        click(40, itemY);
        if (g_SystemMenu.confirmed != item) return false;
        click(360, 320);
        return true;
    };
    auto slotScreen = [](uint8_t step) {
        // Waits, with Frames_Until's own limit, for the slot screen in the given step with no
        // scene change pending.
        return Frames_Until([step] {
            return g_AppState.topMode == TOPMODE_MENU && g_AppState.phase == MENUSCREEN_SLOTS &&
                   g_AppState.step == step && g_SceneRequest.pending == 0;
        });
    };
    // Holds the player and phase of the start, so both screens must return to the same command
    // phase of the same clan.
    auto backInGame = [player, phase] {
        return Frames_Until([player, phase] {
            return g_AppState.topMode == TOPMODE_GAME && g_AppState.phase == phase &&
                   g_AppState.actingClan == player && g_SceneRequest.pending == 0;
        });
    };

    if (!menuItem(65, SYSMENU_SAVE)) return {"the system menu's save item was not confirmed; " + Where()};
    if (!slotScreen(SLOTSCREEN_SAVE)) return {"no save screen; " + Where()};
    click(300, slotY);
    // The save takes either dialog the slot gives, the one for this slot or the overwrite
    // question; anything else fails.
    if (g_AppState.subStep != SLOTDIALOG_THISSLOT && g_AppState.subStep != SLOTDIALOG_OVERWRITE)
        return {"the save screen asked nothing for the slot; " + Where()};
    click(360, 320);
    // After Yes only the continue dialog shows the file was written; its own press returns to the
    // game.
    if (g_AppState.subStep != SLOTDIALOG_CONTINUE)
        return {"the save was refused: " + oracle_detail::Utf8(SaveFile_Error_Get()) + "; " + Where()};
    click(360, 320);
    if (!backInGame()) return {"not back in the game after the save; " + Where()};

    if (!menuItem(49, SYSMENU_LOAD)) return {"the system menu's load item was not confirmed; " + Where()};
    if (!slotScreen(SLOTSCREEN_LOAD)) return {"no load screen; " + Where()};
    click(300, slotY);
    // The load takes only the dialog for this slot.
    if (g_AppState.subStep != SLOTDIALOG_THISSLOT) return {"the load screen asked nothing for the slot; " + Where()};
    click(360, 320);
    if (!backInGame()) return {"not back in the game after the load; " + Where()};

    std::vector<std::string> out = SavedRecords_Differences(before);
    // The player's clan is checked apart, as the program's state block is not compared.
    if (g_AppState.playerClan != player) out.push_back("the player's clan changed");
    return out;
}

std::string SoakYear_Line(const SoakYear& y)
{
    std::string largest;
    // The largest clans' castle counts, space-separated; the resident size gets one decimal.
    for (int n : y.largest) largest += (largest.empty() ? "" : " ") + std::to_string(n);
    char rss[32];
    std::snprintf(rss, sizeof rss, "%.1f", y.rssMiB);
    return "year " + std::to_string(y.year) + ": clans " + std::to_string(y.clans) + ", largest " + largest +
           ", generals " + std::to_string(y.generals) + ", castles changed hands " + std::to_string(y.handsChanged) +
           ", field battles " + std::to_string(y.fieldBattles) + ", sieges " + std::to_string(y.sieges) +
           ", treaties made " + std::to_string(y.treatiesMade) + " broken " + std::to_string(y.treatiesBroken) +
           ", clans fallen " + std::to_string(y.clansFallen) + ", resident " + rss + " MiB" +
           ", no attack in ten years " + std::to_string(y.idleClans) + " clans (largest " +
           std::to_string(y.idleLargest) + " castles), siege forts " + std::to_string(y.siegeForts) +
           ", computer commands politics " +
           std::to_string(CommandCounts_Family(y.commands, FAMILY_SEIJI)) + " diplomacy " +
           std::to_string(CommandCounts_Family(y.commands, FAMILY_GAIKOU)) + " armament " +
           std::to_string(CommandCounts_Family(y.commands, FAMILY_GUNBI)) + " strategy " +
           std::to_string(CommandCounts_Family(y.commands, FAMILY_SENRYAKU));
}

std::vector<std::string> Soak_Decade_Table(const std::vector<SoakYear>& years)
{
    struct Decade {
        int first = 0, last = 0, clans = 0, largest = 0, hands = 0, field = 0, sieges = 0, made = 0, broken = 0;
        int idle = 0, forts = 0;
        CommandCounts commands{};
    };
    std::vector<Decade> decades;
    for (size_t i = 0; i < years.size(); ++i) {
        const SoakYear& y = years[i];
        // Years are grouped by position, ten to a decade, so the last decade may hold fewer.
        if (i % 10 == 0) {
            decades.emplace_back();
            decades.back().first = y.year - 1;  // a year's line is written as the next year begins
        }
        Decade& d = decades.back();
        d.last = y.year - 1;
        // Clans, largest, idle and forts are states, so a decade keeps its last year's values; the
        // other counts are summed over its years.
        d.clans = y.clans;
        // Only the largest clan's castle count enters the table, 0 when no clan holds any.
        d.largest = y.largest.empty() ? 0 : y.largest[0];
        d.hands += y.handsChanged;
        d.field += y.fieldBattles;
        d.sieges += y.sieges;
        d.made += y.treatiesMade;
        d.broken += y.treatiesBroken;
        d.idle = y.idleClans;
        d.forts = y.siegeForts;
        for (int k = 0; k < COMMANDKIND_COUNT; ++k) d.commands[k] += y.commands[k];
    }
    std::vector<std::string> out;
    char buf[256];
    out.push_back("decade years     clans largest changed  field sieges   made broken   idle  forts politics "
                  "diplomacy armament strategy");
    for (const Decade& d : decades) {
        std::snprintf(buf, sizeof buf, "decade %4d-%4d %5d %7d %7d %6d %6d %6d %6d %6d %6d %8llu %9llu %8llu %8llu",
                      d.first, d.last, d.clans, d.largest, d.hands, d.field, d.sieges, d.made, d.broken, d.idle,
                      d.forts,
                      (unsigned long long)CommandCounts_Family(d.commands, FAMILY_SEIJI),
                      (unsigned long long)CommandCounts_Family(d.commands, FAMILY_GAIKOU),
                      (unsigned long long)CommandCounts_Family(d.commands, FAMILY_GUNBI),
                      (unsigned long long)CommandCounts_Family(d.commands, FAMILY_SENRYAKU));
        out.push_back(buf);
    }
    // The commands by kind: a column a decade, the kind last.
    std::string head = "decade commands";
    for (const Decade& d : decades) {
        std::snprintf(buf, sizeof buf, " %6d", d.first);
        head += buf;
    }
    out.push_back(head + "  kind");
    const std::vector<int16_t>& ordinary = CommandKinds_Ordinary();
    // Kind 0 is left out; a kind with no use in any decade gets a row only when it is one of the
    // ordinary kinds.
    for (int16_t k = 1; k < COMMANDKIND_COUNT; ++k) {
        uint64_t all = 0;
        for (const Decade& d : decades) all += d.commands[k];
        if (all == 0 && std::find(ordinary.begin(), ordinary.end(), k) == ordinary.end()) continue;
        std::string row = "decade commands";
        for (const Decade& d : decades) {
            std::snprintf(buf, sizeof buf, " %6u", d.commands[k]);
            row += buf;
        }
        out.push_back(row + "  " + CommandKind_Name(k));
    }
    return out;
}

SoakResult Soak_Run(const SoakOptions& o)
{
    SoakResult r;
    // The seed variable holds for the whole run and is put back when Soak_Run returns.
    const SeedEnv seedEnv(o.seed);
    // Names the linked game folder; e.g. scenario 1, seed 7, passive gives soak1_7p.
    const std::string tag = "soak" + std::to_string(o.scenario) + "_" + std::to_string(o.seed) + (o.passive ? "p" : "n");
    const std::filesystem::path dir = BuiltGame_Link(tag);
    int turn = 0;
    auto fail = [&](const std::string& what) {
        r.failure = "scenario " + std::to_string(o.scenario) + " seed " + std::to_string(o.seed) + " turn " +
                    std::to_string(turn) + " (year " + std::to_string(g_SysData.year) + " season " +
                    std::to_string(g_SysData.turn) + "): " + what;
    };

    // Open from before the new game; each Reports_Taken closes the collection and a new start
    // follows it.
    Driver_Reports_Start();
    std::string why;
    // A failed start or an unsound new game leaves a failure, so the turn loop never runs and the
    // ending's play is skipped.
    if (!Game_New(dir.string(), Scenario_TitleY(o.scenario), &why)) {
        fail(why);
    } else if (const std::vector<std::string> oracle = World_Oracle_Violations(); !oracle.empty()) {
        fail("the new game is not sound\n" + Joined(oracle));
    }
    const uint8_t startClan = g_AppState.playerClan;
    r.startGenerals = Living_Generals();
    // Without a player the clan stays none from here on, but in the judgement, where
    // AllComputer_Player_Set puts in the clan it sees.
    if (!o.passive) g_AppState.playerClan = CLAN_NONE;
    const int castles = Castles_Of_Japan();
    static WorldSnapshot was, now;
    // The base each turn's changes are measured against; every turn's snapshot becomes the next
    // turn's base.
    WorldSnapshot_Take(was);
    WorldChanges year;
    SoakYear line;
    BattleWatch battles;
    AttackWatch attacks;
    CommandTally_Clear();
    BattleTally_Clear();
    CommandCounts counted{};
    // Kept across turns so Yes and No alternate through the whole run.
    int questions = 0;
    const double wallStart = WallMs();
    const int turns = o.years * 6;

    while (r.failure.empty() && turn < turns) {
        // One turn: frames until the next update phase begins.
        uint8_t last = g_AppState.phase;
        bool turnEnded = false;
        uint32_t savedPhases = 0;
        int frames = 0;
        // Frames spent under each phase value, for the stall message.
        int phaseFrames[256] = {};
        for (;; ++frames) {
            // Leaving the game's mode ends the turn's frames; an ending is told from a quit after
            // the loop.
            if (g_AppState.topMode != TOPMODE_GAME) break;
            const uint8_t phase = g_AppState.phase;
            if (phase != last) {
                last = phase;
                if (phase == PHASE_KOUSHIN) {
                    turnEnded = true;
                    break;
                }
            }
            // A turn reaching stallFrames frames leaves the loop without turnEnded, which fails
            // the run as a stall.
            if (frames >= o.stallFrames) break;
            // Without a player nothing waits on him; the judgement's offers are taken all the same.
            if (!o.passive) AllComputer_Player_Set(startClan);
            // Each of the player's command phases of the turn offers saving once at its start.
            if (o.passive && o.savePoints && SystemMenu_SavePoint(g_AppState.playerClan) &&
                !(savedPhases & (1u << g_AppState.phase))) {
                // savedPhases starts at 0 every turn, so each phase is checked once per turn; the
                // check ran frames of its own, so no frame is run here.
                savedPhases |= 1u << g_AppState.phase;
                const uint8_t savePhase = g_AppState.phase;
                const std::vector<std::string> diff = SystemMenu_SaveLoad_Check(o.saveSlot);
                if (!diff.empty()) {
                    fail("save and load through the system menu in phase " + std::to_string(savePhase) + "\n" +
                         Joined(diff));
                    break;
                }
                ++r.savePointChecks;
                continue;
            }
            // With no player the clan passed is none, so no command phase is ended for him, while
            // questions, computer clans' questions and the judgement's offer are still answered.
            Passive_Player_Act(o.passive ? g_AppState.playerClan : uint8_t(CLAN_NONE), &questions);
            uint8_t attacker = CLAN_NONE;
            // Counted before the frame, on the state the last frame left; the attacker stays
            // CLAN_NONE unless a new battle was counted.
            battles.Frame(&line.fieldBattles, &line.sieges, &attacker);
            attacks.Battle(attacker, turn + 1);
            // In a passive game the starting clan's own phases stay out of the slowest-frame
            // record.
            const bool computerTurn = !o.passive || g_AppState.actingClan != startClan;
            const double t0 = Thread_CpuMs();
            const double w0 = WallMs();
            ++phaseFrames[g_AppState.phase];
            if (!Driver_Frame()) break;
            const double ms = Frame_CpuMs(Thread_CpuMs() - t0, WallMs() - w0);
            if (computerTurn && ms > r.slowestFrameMs) {
                r.slowestFrameMs = ms;
                r.slowestTurn = turn + 1;
            }
        }
        if (!r.failure.empty()) break;
        // The ending screen, or any other mode reached while the driver still runs, ends the play
        // with the year and the judgement's sub-step.
        if (g_AppState.topMode == TOPMODE_ENDING || (g_AppState.topMode != TOPMODE_GAME && !Driver_Ended())) {
            r.gameEnded = true;
            r.endYear = g_SysData.year;
            r.endingHantei = g_AppState.subStep;
            break;
        }
        if (!turnEnded) {
            // Where the turn's frames went tells a long turn from a stuck one.
            std::string spent;
            for (int p = 0; p < 256; ++p)
                if (phaseFrames[p] > 0) spent += " " + std::to_string(p) + ":" + std::to_string(phaseFrames[p]);
            // A turn that did not end is a failure either way, the driver's own end or a stall
            // with its frames by phase.
            fail(Driver_Ended() ? "the game ended by itself; " + Where()
                                : "stall: the turn did not end in " + std::to_string(o.stallFrames) + " frames; " +
                                      Where() + "; frames by phase" + spent);
            break;
        }
        ++turn;
        r.turns = turn;
        // The longest turn by frames, with its number.
        if (frames > r.longestTurnFrames) {
            r.longestTurnFrames = frames;
            r.longestTurn = turn;
        }
        // Clears the clan the judgement phase may have put in.
        if (!o.passive) g_AppState.playerClan = CLAN_NONE;

        // The checks of every turn.
        std::vector<std::string> found;
        for (const std::string& v : World_Oracle_Violations()) found.push_back("oracle: " + v);
        for (const std::string& v : Roster_Violations()) found.push_back("roster: " + v);
        for (const std::string& v : World_Sound_Violations(r.startGenerals)) found.push_back("limits: " + v);
        for (const std::string& v : World_Service_Violations()) found.push_back("service: " + v);
        // The game's reports of the turn, planning misses counted apart.
        for (const std::string& v : Reports_Taken(&r.planningMisses)) found.push_back(v);
        Driver_Reports_Start();
        // Nothing here reads the backend's record of platform calls: a turn's calls go with it,
        // else the record grows with every sound and tune of the game.
        Headless_Calls_Clear();
        // With keepGoing the findings are printed with their turn and counted, and the run fails
        // only at its end; otherwise the first turn with any finding fails it.
        if (!found.empty() && o.keepGoing) {
            // Noted with its turn, and the game plays on.
            ++r.findings;
            if (o.out != nullptr)
                std::fprintf(o.out, "found at turn %d (year %d season %d):\n%s", turn, int(g_SysData.year),
                             int(g_SysData.turn), Joined(found).c_str());
            found.clear();
        }
        if (!found.empty()) {
            fail("\n" + Joined(found));
            break;
        }

        WorldSnapshot_Take(now);
        WorldChanges_Add(year, was, now);
        was = now;
        // halfYear is the first year at whose turn one clan holds at least half of Japan's
        // castles; e.g. 50 of 100 counts, 49 does not.
        if (r.halfYear == 0 && castles > 0) {
            const std::vector<int> top = Largest_Clans_Castles(1);
            if (!top.empty() && top[0] * 2 >= castles) r.halfYear = g_SysData.year;
        }
        // The rest runs once a year, after every sixth turn.
        if (turn % 6 != 0) continue;

        // The year's line.
        line.year = g_SysData.year;
        line.clans = Living_Clans();
        line.largest = Largest_Clans_Castles(5);
        line.generals = Living_Generals();
        line.handsChanged = year.handsChanged;
        line.treatiesMade = year.treatiesMade;
        line.treatiesBroken = year.treatiesBroken;
        line.clansFallen = year.clansFallen;
        line.rssMiB = Process_Status_MiB("VmRSS");
        line.heapMiB = Heap_InUse_MiB();
        // Sixty turns are ten years, the window of the line's idle count.
        attacks.Idle(turn, 60, &line.idleClans, &line.idleLargest);
        line.siegeForts = Siege_Forts();
        // The tally is cumulative, so the year's counts are the difference from last year's
        // reading; this name hides the world snapshot `now` for the rest of this pass.
        const CommandCounts now = CommandCounts_Take();
        for (int k = 0; k < COMMANDKIND_COUNT; ++k) line.commands[k] = now[k] - counted[k];
        counted = now;
        r.years.push_back(line);
        if (o.out != nullptr) {
            std::fprintf(o.out, "%s\n", SoakYear_Line(line).c_str());
            std::fflush(o.out);
        }
        // Both accumulators start anew for the next year.
        line = SoakYear{};
        year = WorldChanges{};

        // Every saveEvery years counted from the start; e.g. saveEvery 5 checks after years 5, 10
        // and so on.
        if (o.saveEvery > 0 && (turn / 6) % o.saveEvery == 0) {
            // A save holds a player's clan (a load refuses one without): the clan the
            // judgement sees stands in for him, and is none again after the load.
            if (!o.passive) g_AppState.playerClan = AllComputer_JudgedClan(startClan);
            const std::vector<std::string> diff = Save_Load_Check(o.saveSlot);
            if (!o.passive) g_AppState.playerClan = CLAN_NONE;
            if (!diff.empty()) {
                fail("save and load\n" + Joined(diff));
                break;
            }
            ++r.saveChecks;
            // found is empty here and collects only the reports of the save and load.
            for (const std::string& v : Reports_Taken(&r.planningMisses)) found.push_back(v);
            Driver_Reports_Start();
            if (!found.empty()) {
                fail("after the load\n" + Joined(found));
                break;
            }
        }
    }
    r.seconds = (WallMs() - wallStart) / 1000.0;
    // Totals of the whole run, the command counts cumulative since CommandTally_Clear.
    r.commands = CommandCounts_Take();
    r.battles = BattleTally_Battles_Get();
    r.soldiersLost = BattleTally_Lost_Get();
    r.soldiersTaken = BattleTally_Taken_Get();

    // An ending plays through its screens back to the title menu (the certificate waits for a
    // press once it has finished).
    if (r.failure.empty() && r.gameEnded) {
        int frames = 0;
        // Up to stallFrames frames for the ending to reach the title menu; the first frame in the
        // ending with no scene change pending gives the ending's kind.
        for (; frames < o.stallFrames && !Driver_Ended(); ++frames) {
            if (r.endingKind < 0 && g_AppState.topMode == TOPMODE_ENDING && g_SceneRequest.pending == 0)
                r.endingKind = g_AppState.subStep;
            if (g_AppState.topMode == TOPMODE_MENU) {
                r.backAtTitle = true;
                break;
            }
            // A press every 200 frames, at frames 199, 399 and so on, for screens that wait on
            // one.
            if (frames % 200 == 199) Press_Held(400, 300);
            if (!Driver_Frame()) break;
        }
        if (!r.backAtTitle)
            fail("the ending did not lead back to the title menu (" + std::to_string(frames) + " frames" +
                 (Driver_Ended() ? ", the game ended" : "") + "); " + Where());
    }
    // What the game reported on the way (always a failure of its own, and the cause of another).
    const std::vector<std::string> reports = Reports_Taken(&r.planningMisses);
    // Any report fails the run; with a failure already noted the reports are appended to it.
    if (!reports.empty()) {
        if (r.failure.empty()) fail("the game reported");
        r.failure += "\n" + Joined(reports);
    }
    // The process's peak resident size.
    r.peakMiB = Process_Status_MiB("VmHWM");
    if (!Driver_Ended()) Driver_Quit();
    Driver_End();
    std::filesystem::remove_all(dir);
    // Findings noted under keepGoing still fail the run, counted by turn.
    if (r.failure.empty() && r.findings > 0) fail(std::to_string(r.findings) + " turns found something");
    r.ok = r.failure.empty();
    return r;
}

}  // namespace harness
