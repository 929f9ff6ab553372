// The scene actions. See scene_action.h.
//
// A picture a screen needs and cannot load ends the program (the window is destroyed); the action
// then stops at once, since what it would go on to touch has been released.
#include "tables/scene_action.h"

#include <cstring>

#include "aftermath/aftermath.h"
#include "command/command_work.h"
#include "frontend/ending.h"
#include "frontend/frontend.h"
#include "frontend/opening.h"
#include "frontend/slot_screen.h"
#include "frontend/save_file.h"
#include "frontend/pixel_format.h"
#include "kassen/kassen.h"
#include "koujou/koujou.h"
#include "map/map_view.h"
#include "platform/platform.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/bitmap.h"
#include "shell/display.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/startup.h"
#include "shell/system_menu.h"
#include "shell/window.h"
#include "tables/busho_grades.h"
#include "tables/calendar_era.h"
#include "tables/game_tables.h"
#include "tables/record_ids.h"
#include "tables/roster_normalize.h"
#include "tables/scenario_load.h"

namespace {

// Loads a picture the screen needs: a failure destroys the window. 1 loaded, 0 not.
int Picture_Need(int32_t surface, const char* path)
{
    if (g_WindowDestroyed) return 0;
    if (Bitmap_Load(surface, path)) return 1;
    Window_Destroy();
    return 0;
}

// The player's clan record, or null when the player has none.
const Daimyouke* Player_Clan()
{
    const uint8_t clan = g_AppState.playerClan;
    if (!Clan_IsValid(clan) || Clan_IsNone(clan)) return nullptr;
    return &g_Daimyouke[Clan_Index(clan)];
}

// The frame picture of the player's clan's rank.
void Player_Wall_Load()
{
    const Daimyouke* clan = Player_Clan();
    Frame_Wall_Load(clan != nullptr ? (int8_t)clan->level : 0);
}

void MapFocus_Clear()
{
    std::memset(&g_CommandWork.focusKuni0, 255, 18);
}

// Paints the mini-map's territory as the player sees it, whoever acts.
void Territory_PaintAsPlayer()
{
    const uint8_t acting = g_AppState.actingClan;
    g_AppState.actingClan = g_AppState.playerClan;
    Map_Territory_PaintMini();
    g_AppState.actingClan = acting;
}

void SiroIcons_UpdateAll()
{
    Siro_Icon_UpdateAll();
}

// The province map of the castle, or the shown one when the castle names no record.
uint8_t Siro_Kuni(int16_t castle)
{
    if (!Siro_IsValid(castle) || !Kuni_IsValid(g_Siro[castle].kuni)) return g_MapView.kuni;
    return g_Siro[castle].kuni;
}

// The three pictures of the siege screen (their results are not tested: the screen is shown
// without a missing one).
void SiegePictures_Load()
{
    Bitmap_Load(4, "kfz\\Dy6.bmp");
    Bitmap_Load(1, "kfz\\Dy7.bmp");
    Bitmap_Load(2, "kfz\\Dy8.bmp");
}

// The map pictures the game screen keeps in surfaces 0, 2 and 3 (`panel`: the dialog sheet).
int MapPictures_Load(const char* panel)
{
    return Picture_Need(0, "map\\zmap.bmp") && Picture_Need(2, "map\\japan_s.bmp") &&
           Picture_Need(3, panel);
}

void Timelines_Reset()
{
    g_OpeningState.startTime = 0;
    g_EpilogueState.startTime = 0;
}

// The pictures of the ending of kind 4 (the fire).
int EndingFire_Load()
{
    return Picture_Need(1, "ed\\fire.bmp") && Picture_Need(4, "ed\\ed_back2.bmp");
}

// The ending certificate and its three pictures. 0 when the pixel format of surface 0 cannot be
// read (the action ends there).
int EndingCertificate_Show()
{
    const uint8_t gengou = g_SysData.gengou;
    char era[9] = {};
    if (gengou < GENGOU_COUNT) std::memcpy(era, g_GengouNames[gengou], 8);
    // The given name fills up to its whole 8-byte field; the certificate gets a terminated copy.
    char given[9] = {};
    const Daimyouke* clan = Player_Clan();
    if (clan != nullptr && Busho_IsValid(clan->toushu)) {
        std::memcpy(given, g_Busho[clan->toushu].givenName, 8);
    }
    EpilogueText_Show(g_AppState.subStep, era, g_SysData.year, g_SysData.turn, given);
    Bitmap_LoadGdi(0, "ED\\nasu.bmp", 0, 0);
    Bitmap_LoadGdi(1, "ED\\nasu2.bmp", 0, 0);
    Bitmap_LoadGdi(2, "ED\\nasu3.bmp", 0, 0);
    ColorLayout layout;
    if (!Surface_ColorLayout_Read(0, &layout)) return 0;
    const uint16_t masks[3] = {
        (uint16_t)(layout.maxValue[BMP_COLOR_RED] << layout.lowBit[BMP_COLOR_RED]),
        (uint16_t)(layout.maxValue[BMP_COLOR_GREEN] << layout.lowBit[BMP_COLOR_GREEN]),
        (uint16_t)(layout.maxValue[BMP_COLOR_BLUE] << layout.lowBit[BMP_COLOR_BLUE]),
    };
    PixelFormat_Reanalyse(masks[0], masks[1], masks[2]);
    for (int32_t j = 0; j <= 5; ++j) {
        Plat_Surface* s = Surface_Offscreen(j);
        if (s != nullptr) Plat_Surface_SetKey(s, 0, 1);
    }
    return 1;
}

// Copies `count` parked units back into a side (the count cut to the side's size).
uint8_t Units_Restore(KassenUnit* side, const KassenUnit* parked, uint8_t count)
{
    if (count > KASSEN_SIDE_UNITS) count = KASSEN_SIDE_UNITS;
    for (uint8_t i = 0; i < count; ++i) side[i] = parked[i];
    return count;
}

}  // namespace

int Scene_Start(int8_t type)
{
    if (type != -1) return 1;  // the developer scenes are not reachable
    if (g_AppState.topMode != TOPMODE_OPENING) g_AppState.topMode = TOPMODE_DISPLAY;
    static const char* const kPictures[5] = {
        "OP\\OP_1.bmp", "OP\\OP_2.bmp", "OP\\OP_3.bmp", "OP\\OP_4.bmp", "OP\\OP_5a.bmp",
    };
    for (int32_t j = 0; j <= 5; ++j) {
        Plat_Surface* s = Surface_Offscreen(j);
        if (s == nullptr) return 0;
        if (j != 5) Bitmap_LoadGdi(j, kPictures[j], 0, 0);
        uint16_t key = 0;
        if (j == 3) {
            if (!Bitmap_LoadGdi(3, "OP\\OP_4a.bmp", 0, 288)) return 0;
            key = Color_Pack(148, 170, 214, 16);
        }
        Plat_Surface_SetKey(s, key, 1);
    }
    return 1;
}

int TitleMenu_Enter()
{
    if (!Surfaces_Create(1)) return 0;
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_TITLE;
    g_AppState.step = 2;
    g_SceneRequest.code = 255;
    Plat_Cursor_Show(1);
    if (!Picture_Need(0, "kfz\\btn_sel.bmp") || !Picture_Need(4, "map\\ten_back.bmp")) return 0;
    Startup_Hook();
    g_AppState.otherClan = 255;
    return 1;
}

int OptionsScreen_Enter()
{
    g_AppState.topMode = TOPMODE_MENU;
    g_AppState.phase = MENUSCREEN_OPTIONS;
    g_AppState.step = 2;
    g_SceneRequest.code = 255;
    // The options screen draws its background from surface 4, which still holds the title
    // menu's picture.
    if (!Picture_Need(0, "kfz\\btn_sel.bmp") || !Picture_Need(1, "map\\ten_back.bmp")) return 0;
    g_AppState.otherClan = 255;
    return 1;
}

int GameMap_Enter()
{
    // The chosen row must name a clan of the list, and the clan a head general.
    const SceneRequest& r = g_SceneRequest;
    if (r.clanListRow >= sizeof r.clanList || r.clanListRow >= r.clanListCount) return 0;
    const uint8_t row = r.clanListRow;
    if (!Clan_IsValid(r.clanList[row]) || Clan_IsNone(r.clanList[row])) return 0;
    const Daimyouke& chosen = g_Daimyouke[Clan_Index(r.clanList[row])];
    if (!Busho_IsValid(chosen.toushu)) return 0;

    g_AppState.topMode = TOPMODE_GAME;
    g_AppState.phase = PHASE_KOUSHIN;
    g_AppState.step = 0;
    g_AppState.subStep = 0;
    g_MapView.kuni = r.clanListProvince;
    g_AppState.startProvince = r.clanListProvince;
    g_AppState.playerClan = chosen.index;
    g_AppState.startHead = g_Busho[chosen.toushu].number;
    g_CommandMenu.commandOpen = 0;
    SystemMenu_Clear();
    MapFocus_Clear();
    Player_Wall_Load();
    if (g_WindowDestroyed) return 0;
    g_CommandMenu.commandOpen = 0;
    if (!MapPictures_Load("kfz\\Dy5.bmp")) return 0;
    if (!PhaseScreen_Bitmaps_Load()) return 0;
    SiroIcons_UpdateAll();
    g_MapView.mapMode = 0;
    g_MapView.dragging = 0;
    g_MapView.siroPressed = 0;
    Map_Territory_PaintMini();
    Map_Province_Load(g_MapView.kuni);
    if (!Picture_Need(2, "map\\zenkuni1.bmp") || !Picture_Need(5, "map\\zenkuni2.bmp")) return 0;
    g_AppState.actingClan = g_AppState.playerClan;
    Map_Mode_Apply();
    g_AppState.actingClan = 255;
    if (g_WindowDestroyed) return 0;
    g_MapView.roadColouring = 0;
    MapFocus_Clear();
    g_MapView.hoverKind = 0;
    g_SystemMenu.hovered = 0;
    std::memset(g_MapView.litFlags, 0, sizeof g_MapView.litFlags);
    Busho_Grades_Init();
    Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
    return 1;
}

int MapAfterBattle_Enter()
{
    Roster_Normalize();
    // A battle entry's battle (sources 0 and 1) goes back to the groups' battles, whose check
    // picks up the next entry; a clan march's to the clans' battles.
    g_AppState.phase = g_AppState.battleSource < 2 ? PHASE_KASSEN_GROUPS : PHASE_KASSEN_MARCHES;
    g_AppState.step = 103;
    g_CommandMenu.commandOpen = 0;
    if (!MapPictures_Load("kfz\\Dy3.bmp")) return 0;
    SiroIcons_UpdateAll();
    g_MapView.mapMode = 0;
    g_MapView.dragging = 0;
    g_MapView.siroPressed = 0;
    Territory_PaintAsPlayer();
    g_MapView.roadColouring = 1;
    Map_Province_Load(g_MapView.kuni);
    g_MapView.roadColouring = 0;
    g_KassenState.playerBattle = 0;
    g_AppState.cpuAction = 0;
    if (g_AppState.interrupt == 99 || g_AppState.interrupt == 100) g_AppState.interrupt = 0;
    return 1;
}

int SavedMode_Resume()
{
    g_AppState.topMode = g_AppState.resumeTopMode;
    g_AppState.phase = g_AppState.resumePhase;
    g_AppState.step = g_AppState.resumeStep;
    g_AppState.subStep = g_AppState.resumeSubStep;
    if (!MapPictures_Load("kfz\\Dy1.bmp")) return 0;
    if (g_MapView.mapMode == 1) {
        if (!Map_Mode_Apply()) return 0;
        // 127 keeps the politics phase's pictures from switching back to the province map.
        g_CommandWork.step = 127;
        if (!PhaseScreen_Bitmaps_Load()) return 0;
    } else {
        if (!PhaseScreen_Bitmaps_Load()) return 0;
        g_MapView.roadColouring = 1;
        Map_Province_Load(g_MapView.kuni);
        Territory_PaintAsPlayer();
        g_MapView.roadColouring = 0;
    }
    Player_Wall_Load();
    if (g_WindowDestroyed) return 0;
    g_SystemMenu.hovered = 0;
    g_CommandWork.step = 0;
    return 1;
}

void EpilogueText_Show(uint8_t kind, const char* eraName, uint16_t year, uint8_t turn,
                       const char* givenName)
{
    (void)year;
    if (Epilogue_Text_Draw(kind, eraName, g_SysData.gengouYear, turn, givenName) == 1) {
        Plat_Cursor_Show(0);
    }
}

int EndingScreen_Enter()
{
    switch (g_AppState.subStep) {
    case 0:
    case 1:
    case 2:
        if (!EndingCertificate_Show()) return 1;
        g_SoundState.restartSuppressed = 0;
        Timelines_Reset();
        g_AppState.subStep = 3;
        return 1;
    case 4:
        if (!EndingFire_Load()) return 0;
        g_SoundState.restartSuppressed = 1;
        Timelines_Reset();
        g_AppState.subStep = 1;
        return 1;
    case 9: {
        const Daimyouke* clan = Player_Clan();
        if (clan != nullptr && clan->gone == 0) {
            g_AppState.subStep = 0;
        } else {
            if (!EndingFire_Load()) return 0;
            g_AppState.subStep = 1;
        }
        g_SoundState.restartSuppressed = 1;
        Timelines_Reset();
        return 1;
    }
    default:
        return 1;
    }
}

void SiegeScreen_Enter()
{
    g_AppState.phase = PHASE_KOUJOU;
    g_AppState.step = 60;
    SiegePictures_Load();
}

void SiegeBattle_Enter()
{
    SiegePictures_Load();
    g_AppState.phase = PHASE_KOUJOU;
    g_AppState.step = 70;
    g_KassenState.kassenKind = KASSENKIND_SIEGE;
    g_ListWidget.okPressed = 0;
    g_ListWidget.noPressed = 0;
}

void SiegeResult_Enter()
{
    KassenState& k = g_KassenState;
    g_AppState.phase = PHASE_KOUJOU;
    const uint8_t result = k.result;
    const int defends = k.playerDefends == 1;
    // step, subStep and the siege's message code.
    uint8_t step = 0, subStep = 0, message = 0;
    if (k.koujouCommand == 4) {
        const uint8_t won = defends ? KASSENRESULT_B_WON : KASSENRESULT_A_WON;
        step = 72;
        subStep = 82;
        message = result == won ? 8 : 9;
        if (result == won) Koujou_Tsukejiro_Build(defends ? 1 : 0);
    } else {
        static const uint8_t kOther[2][3][2] = {
            {{83, 11}, {82, 10}, {82, 12}},  // the player attacks: side A won, B won, undecided
            {{82, 10}, {83, 11}, {82, 12}},  // the player defends
        };
        // A result the field battle never gives counts as undecided: the siege closes without
        // a capture instead of waiting at a step that nothing drives.
        const int row = result >= KASSENRESULT_A_WON && result <= KASSENRESULT_UNDECIDED ? result - 1 : 2;
        step = 67;
        subStep = kOther[defends][row][0];
        message = kOther[defends][row][1];
    }
    g_AppState.step = step;
    g_AppState.subStep = subStep;
    g_ListWidget.listSide = message;
    SiegePictures_Load();
    // The relief army leaves the siege: its units take their part of the battle's result now,
    // for the parked side takes their places and the close will not see them.
    if (!defends) {
        for (int i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) Kassen_Unit_Leave_Apply(0, k.unitsB[i]);
        k.countB = Units_Restore(k.unitsB, k.savedB, k.savedCountB);
    } else {
        for (int i = 0; i < k.countA && i < KASSEN_SIDE_UNITS; ++i) Kassen_Unit_Leave_Apply(1, k.unitsA[i]);
        k.countA = Units_Restore(k.unitsA, k.savedA, k.savedCountA);
    }
}

int InterceptScreen_Enter()
{
    if (!MapPictures_Load("kfz\\Dy3.bmp")) return 0;
    Player_Wall_Load();
    if (g_WindowDestroyed) return 0;
    g_MapView.mapMode = 0;
    g_MapView.dragging = 0;
    g_MapView.siroPressed = 0;
    Territory_PaintAsPlayer();
    Map_Province_Load(Siro_Kuni(g_KassenState.castleTarget));
    g_MapView.roadColouring = 0;
    Senryaku_InterceptMarch_Open(100);
    if (!PhaseScreen_Bitmaps_Load()) return 0;
    g_AppState.otherClan = g_AppState.actingClan;
    g_AppState.actingClan = g_AppState.playerClan;
    return 1;
}

void InterceptReturn_Enter()
{
    g_AppState.actingClan = g_KassenState.clanAtk;
    g_AppState.interrupt = 0;
    g_AppState.phase = g_AppState.interruptSaved[0];
    g_AppState.step = g_AppState.interruptSaved[1];
    g_AppState.subStep = g_AppState.interruptSaved[2];
    if (Koujou_Units_Prepare() == 1) {
        Kassen_Units_Leave(KSIDE_B);
        Kassen_Units_Compact(1);
        Kassen_Phase_Enter();
        g_KassenState.relief = 1;
    } else {
        SiegePictures_Load();
        g_AppState.step = 67;
        g_AppState.subStep = 82;
        g_KassenState.koujouCommand = 5;
    }
}

void Scene_Change(int8_t code)
{
    switch (code) {
    case SCENE_LOAD_SCREEN: LoadScreen_Enter(); break;
    case SCENE_OPTIONS: OptionsScreen_Enter(); break;
    case SCENE_TITLE_A:
    case SCENE_TITLE_B:
    case SCENE_TITLE_C: TitleMenu_Enter(); break;
    case SCENE_GAME_START: GameMap_Enter(); break;
    case SCENE_MAP_AFTER_BATTLE: MapAfterBattle_Enter(); break;
    case SCENE_SAVE_SCREEN: SaveScreen_Enter(); break;
    case SCENE_LOAD_SLOT: Game_Load((uint8_t)(g_CommandWork.slotChoice & 0xFF)); break;
    case SCENE_RESUME: SavedMode_Resume(); break;
    case SCENE_ENDING: EndingScreen_Enter(); break;
    case SCENE_SIEGE: SiegeScreen_Enter(); break;
    case SCENE_SIEGE_BACK: SiegeResult_Enter(); break;
    case SCENE_INTERCEPT: InterceptScreen_Enter(); break;
    case SCENE_INTERCEPT_BACK: InterceptReturn_Enter(); break;
    case SCENE_SIEGE_FIGHT: SiegeBattle_Enter(); break;
    case (int8_t)SCENE_FIELD_BATTLE: Kassen_Phase_Enter(); break;
    default: ScenarioList_Enter(); break;
    }
    if (g_WindowDestroyed) return;
    Calendar_Era_Update(g_SysData.year, (int8_t)g_SysData.turn);
    SystemMenu_Clear();
    MapFocus_Clear();
    if ((int8_t)g_AppState.phase <= 8 && g_AppState.topMode != TOPMODE_OPENING &&
        g_AppState.topMode != TOPMODE_ENDING && g_AppState.otherClan == 255) {
        Bgm_Select_Play(g_AppState.topMode, g_AppState.phase, g_AppState.playerClan);
    }
}
