// The personnel page and the 転封 set-up on scenario 1's world, for the clan with the most
// castles: the ten availability tests of the page, the exchange's start (the head's direct
// castles and their provinces) and one frame of the 転封 province texts. Each must fit within
// one frame of 32 ms; the slowest call is what matters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "command/command_work.h"
#include "platform/platform.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji.h"
#include "seiji/tenpou.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/scenario_load.h"
#include "tables/siro_sum.h"

namespace {

uint8_t s_clan = 255;

bool World_Ready()
{
    static int state = 0;
    if (state == 0) {
        Plat_GameDir_Set(ORV3_GAME_DIR);
        state = Scenario_Folder_Load(1) == 1 ? 1 : 2;
        if (state == 2) std::fprintf(stderr, "scenario 1: %s\n", Scenario_Load_Error());
        uint16_t most = 0;
        for (uint8_t c = 0; c < 99 && state == 1; ++c) {
            const uint16_t n = Siro_Scope_Count(SIROSCOPE_CLAN, c);
            if (g_Daimyouke[c].gone != 1 && n > most) {
                most = n;
                s_clan = c;
            }
        }
        if (s_clan == 255) s_clan = 0;
        std::fprintf(stderr, "clan %d: %d castles\n", s_clan, most);
        g_Daimyouke[s_clan].level = 4;
        g_Daimyouke[s_clan].cp = 255;
        g_Daimyouke[s_clan].shikin = 100000000;
        g_AppState.actingClan = g_AppState.playerClan = s_clan;
        g_AppState.subStep = SEIJI_TENPOU;
        // The largest exchange: every castle but the main one held by the head directly, the
        // first of them given to one of his generals.
        const Daimyouke& d = g_Daimyouke[s_clan];
        int16_t lord = -1;
        for (int16_t g = 0; g < BUSHO_COUNT && lord < 0; ++g)
            if (g_Busho[g].clan == static_cast<int8_t>(s_clan) && g != d.toushu && Busho_InPlay(g_Busho[g])) lord = g;
        for (int16_t c = 0; c < SIRO_COUNT; ++c) {
            Siro& s = g_Siro[c];
            if (s.ownerClan != static_cast<int8_t>(s_clan) || c == d.honjou) continue;
            s.ownerGroup = -1;
            s.lord = lord >= 0 ? lord : d.toushu;
            if (lord >= 0) {
                g_Busho[lord].homeCastle = c;
                g_Busho[lord].post = POST_SHUKUSHOU;
            }
            lord = -1;  // the rest to the head
        }
    }
    return state == 1;
}

// The first candidate of 転封 (a castle lord of the clan), as the general list would give him.
void Lord_Pick()
{
    static int16_t lords[BUSHO_COUNT];
    Jinji_Busho_List(s_clan, lords, SEIJI_TENPOU);
    g_CommandWork.bushoListA[0] = lords[0];
    g_CommandWork.bushoCountA = lords[0] == -1 ? 0 : 1;
    g_CommandWork.bushoRow = 0;
}

void Page(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    for (auto _ : state) Jinji_Menu_Open();
    int open = 0;
    for (uint8_t id = 10; id <= 19; ++id) open += g_CommandMenu.itemState[id - 1] == MENU_ITEM_NORMAL;
    state.counters["items_open"] = open;
}
BENCHMARK(Page)->Unit(benchmark::kMillisecond);

void ExchangeStart(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    Lord_Pick();
    for (auto _ : state) Jinji_List_BuildFor(s_clan, SEIJI_TENPOU, 3);
    state.counters["provinces"] = g_CommandWork.kuniCount;
}
BENCHMARK(ExchangeStart)->Unit(benchmark::kMillisecond);

// The province step's texts with the head's side as it stands after a move: every visible
// row and every province of the list counted and summed.
void ProvinceTexts(benchmark::State& state)
{
    if (!World_Ready()) {
        state.SkipWithError("no built scenario");
        return;
    }
    Lord_Pick();
    Jinji_List_BuildFor(s_clan, SEIJI_TENPOU, 3);
    g_CommandWork.bushoListB[TENPOU_LISTS_TOUCHED] = 1;
    for (auto _ : state) Jinji_TenpouText_Draw(5);
}
BENCHMARK(ProvinceTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
