/*
 * Decides the order in which clans act in a command phase. Each clan that takes part draws a slot,
 * a clash moves it to the nearest free slot above and then below, and the filled slots are packed
 * in slot order into g_TurnOrder with acted cleared. Outside phases 5..8, clans of strength rank
 * 0..5 and the player's clan draw only slots 0..5. The first packed clan then becomes the acting
 * clan, and the map and answer state are set for it.
 */
#include "tables/turn_order.h"

#include <cstring>

#include "map/map_view.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"
#include "turn/turn_driver.h"

TurnOrder g_TurnOrder;

// Counts richer clans plus equally rich ones with a lower number. Example: one richer clan, and
// clans 3 and 7 tied, give clan 3 rank 1 and clan 7 rank 2.
uint8_t Daimyouke_StrengthRank_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) {
        return 255;
    }
    const uint32_t mine = static_cast<uint32_t>(g_Daimyouke[clan].kokudaka);
    int rank = 0;
    for (int j = 0; j < CLAN_COUNT; ++j) {
        if (j == clan) continue;
        const uint32_t other = static_cast<uint32_t>(g_Daimyouke[j].kokudaka);
        if (other > mine || (other == mine && j < clan)) ++rank;
    }
    return static_cast<uint8_t>(rank);
}

void TurnOrder_Build(uint8_t phase)
{
    // Every entry is cleared first, so the packed order ends at the first CLAN_NONE.
    for (TurnOrderEntry& e : g_TurnOrder.entries) {
        e.clan = CLAN_NONE;
    }
    uint8_t slots[CLAN_COUNT];
    bool taken[CLAN_COUNT] = {};
    std::memset(slots, CLAN_NONE, sizeof slots);

    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        if (d.gone != 0 || d.honjouLostTurns != 0) {
            continue;
        }
        int s;
        if (phase >= 5 && phase <= 8) {
            s = Rand_Mod(CLAN_COUNT);
        } else {
            const uint8_t rank = Daimyouke_StrengthRank_Get(static_cast<uint8_t>(c));
            if (rank <= 5 || c == g_AppState.playerClan) {
                s = Rand_Mod(6);
            } else {
                s = Rand_Mod(CLAN_COUNT);
            }
        }
        if (taken[s]) {
            int free = -1;
            for (int t = s + 1; t < CLAN_COUNT && free < 0; ++t) {
                if (!taken[t]) free = t;
            }
            for (int t = s - 1; t >= 0 && free < 0; --t) {
                if (!taken[t]) free = t;
            }
            s = free;  // a free slot always exists: at most 102 clans take part
        }
        taken[s] = true;
        slots[s] = static_cast<uint8_t>(c);
    }

    int n = 0;
    for (int s = 0; s < CLAN_COUNT; ++s) {
        if (slots[s] != CLAN_NONE) {
            g_TurnOrder.entries[n].clan = slots[s];
            g_TurnOrder.entries[n].acted = 0;
            ++n;
        }
    }

    // With no clan taking part, entry 0 holds CLAN_NONE and that becomes the acting clan.
    g_AppState.actingClan = g_TurnOrder.entries[0].clan;
    Map_ClanKuni_Highlight(g_AppState.actingClan);
    if (Player_Acts()) {
        g_AppState.playerAnswer = 0;
        Siro_Icon_UpdateAll();
    } else {
        g_AppState.playerAnswer = 1;
    }
    g_AppState.otherClan = CLAN_NONE;
}
