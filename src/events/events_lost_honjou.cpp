// A 譜代 group whose head, the clan's head, fled from a fallen castle to a retreat castle:
// the retreat castle becomes the clan's own, and the group gets a new home castle.
#include <span>

#include "events/events_heads.h"
#include "kassen/kassen.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"

namespace {

// The best castle of the list: highest level, then highest yield, then lowest number.
int16_t Siro_List_BestLevel_Get(const int16_t* list, int n)
{
    int16_t best = -1;
    for (int i = 0; i < n; ++i) {
        int16_t s = list[i];
        if (best < 0) {
            best = s;
            continue;
        }
        const Siro& a = g_Siro[s];
        const Siro& b = g_Siro[best];
        if (a.level > b.level || (a.level == b.level && a.kokudaka > b.kokudaka) ||
            (a.level == b.level && a.kokudaka == b.kokudaka && s < best))
            best = s;
    }
    return best;
}

// The group's castles that are nobody's residence among its members in play.
int BushoGroup_UnlordedSiro_List(int16_t group, const int16_t* castles, int n, int16_t* out)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        bool lorded = false;
        for (int16_t b = 0; b < BUSHO_COUNT && !lorded; ++b)
            lorded = g_Busho[b].group == group && g_Busho[b].homeCastle == castles[i] && Busho_Active_Test(b);
        if (!lorded) out[m++] = castles[i];
    }
    return m;
}

}  // namespace

void BushoGroup_LostHonjou_Fix(uint8_t clan, int16_t retreat)
{
    if (clan >= CLAN_COUNT || retreat < 0 || retreat >= SIRO_COUNT) return;
    Daimyouke& d = g_Daimyouke[clan];
    int16_t h = d.toushu;
    if (h < 0 || h >= BUSHO_COUNT) return;
    // Every head stands in his own heir list (a new head takes his place in it), so the list is
    // not asked: the retreat castle, now the clan's main castle, is held by the clan itself, and
    // a house of his that held it settles as for a lost seat. Left to his house, the clan's
    // officers stood in a house's castle, and the roster's repair made the house a band
    // holding the main castle.
    g_Siro[retreat].ownerGroup = -1;
    int16_t group = g_Busho[h].group;
    if (group < 0 || group >= GROUP_COUNT) return;
    BushoGroup& gr = g_BushoGroup[group];
    if (gr.kind != GROUPKIND_FUDAI || gr.head != h || gr.homeCastle != retreat) return;

    int16_t list[SIRO_COUNT + 1];
    int n = 0;
    for (int16_t s = 0; s < SIRO_COUNT; ++s)
        if (g_Siro[s].lord == h && s != retreat && s != g_KassenState.castle) list[n++] = s;
    if (n > 0) {
        int16_t best = Siro_List_BestLevel_Get(list, n);
        gr.homeCastle = best;
        g_Siro[best].ownerGroup = group;
        return;
    }
    for (auto& s : list) s = -1;
    n = BushoGroup_SiroList_Get(group, std::span<int16_t>(list, SIRO_COUNT));
    if (n <= 0) {
        gr.kind = GROUPKIND_SAMURAI;
        gr.homeCastle = -1;
        return;
    }
    int16_t free[SIRO_COUNT];
    int m = BushoGroup_UnlordedSiro_List(group, list, n, free);
    if (m > 0) {
        int16_t best = Siro_List_BestLevel_Get(free, m);
        gr.homeCastle = best;
        g_Siro[best].ownerGroup = group;
        g_Siro[best].lord = h;
        g_Siro[best].lordClass = LORDCLASS_TOUSHU;
        return;
    }
    int16_t best = Siro_List_BestLevel_Get(list, n);
    gr.homeCastle = best;
    g_Siro[best].ownerGroup = group;
    const int16_t lord = g_Siro[best].lord;
    g_Siro[best].lord = h;
    g_Siro[best].lordClass = LORDCLASS_TOUSHU;
    // The man of the house who lived there lives at another castle he lords, or serves as an
    // officer; made an officer while he kept the clan's castles he governed, he lorded them still.
    if (lord >= 0 && lord < BUSHO_COUNT && lord != h) Busho_HomeLost_Settle(lord, g_KassenState.castle);
}
