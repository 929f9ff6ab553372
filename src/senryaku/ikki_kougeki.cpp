// An uprising's attack on a castle, fought at once inside the update phase: a computer clan's
// castle by an automatic siege, one of the player's castles by the uprising's siege score, after
// which a fallen castle passes to the uprising.
#include "aftermath/aftermath.h"
#include "aftermath/settle.h"
#include "diag/diag.h"
#include "kassen/kassen.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "senryaku/senryaku_calls.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/random.h"

namespace {
// The first battle entry not in use, -1 when every entry is.
int16_t Entry_Free_Find()
{
    for (int i = 0; i < KASSENENTRY_COUNT; ++i) {
        if (g_KassenEntryTable[i].attacker.state != 1) return static_cast<int16_t>(i);
    }
    return -1;
}

// The fallen castle's settlement for one general alone.
void Busho_Alone_Settle(int16_t g)
{
    KassenState& k = g_KassenState;
    k.unitsA[0].busho = g;
    k.commanderA = 0;
    k.countA = 1;
    Roujou_Busho_Settle(1);
}

void Siro_Shown_Refresh(int16_t c)
{
    Siro_Icon_Update(c);
    if (g_Siro[c].kuni == g_MapView.kuni) Map_Province_Load(g_MapView.kuni);
}
}  // namespace

void Ikki_Siro_Fall(uint8_t kind, int16_t c, int16_t g)
{
    if (!Siro_IsValid(c) || !Busho_IsValid(g)) return;
    KassenState& k = g_KassenState;
    // The settlement reads the castle fought over and its defending clan.
    k.castle = c;
    k.clanDef = g_Siro[c].ownerClan;
    Kassen_Deaths_Apply();

    // Every general of the castle, lordless castles elsewhere or not, is settled on his own.
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (b != g && g_Busho[b].homeCastle == c) Busho_Alone_Settle(static_cast<int16_t>(b));
    }
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (b != g && g_Busho[b].stationCastle == c) Busho_Alone_Settle(static_cast<int16_t>(b));
    }
    for (int b = 0; b < BUSHO_COUNT; ++b) {
        if (b != g && g_Busho[b].marching != 0 && g_Busho[b].marchTarget == c) {
            g_Busho[b].marching = 0;
            Busho_Alone_Settle(static_cast<int16_t>(b));
        }
    }

    Siro& s = g_Siro[c];
    if (s.level != 0) s.level = 1;
    if (kind == 0) {
        s.lord = g;
        s.ownerClan = 255;
        s.ownerGroup = g_Busho[g].group;
    } else {
        s.lord = g_Daimyouke[CLAN_HONGANJI].toushu;
        s.ownerClan = CLAN_HONGANJI;
        s.ownerGroup = -1;
    }
    s.lordClass = -1;
    const int town = s.joukamachi * (900 - Rand_Mod(101)) / 1000;
    s.joukamachi = static_cast<uint16_t>(town < 1 ? 0 : town);
    s.chian = s.chian <= 10 ? 0 : static_cast<uint8_t>(s.chian - 10);
    const int harvest = s.shuukaku * (100 - Rand_Mod(101)) / 1000;
    s.shuukaku = static_cast<uint8_t>(harvest < 1 ? 0 : harvest);
    s.nouhei = 0;
    s.kakomi = 0;
    s.kakomiClan = -1;
    // The leader of a peasant uprising holds the castle he took.
    if (kind == 0) g_Busho[g].homeCastle = c;
}

int Ikki_Kougeki_Run(int16_t c, int16_t g)
{
    if (c == -1) return 0;
    if (!Siro_IsValid(c) || !Busho_IsValid(g)) {
        Debug_Trace("uprising on no castle or without a leader", c, 255);
        return 0;
    }
    const int16_t entry = Entry_Free_Find();
    if (entry < 0) {
        // Nothing can record the attack: it is not fought.
        Debug_Trace("no free battle entry for an uprising", c, 255);
        return 0;
    }
    AppState& a = g_AppState;
    KassenState& k = g_KassenState;
    k = KassenState{};
    a.resumeStep = a.step;
    a.resumeSubStep = a.subStep;
    a.step = 60;
    a.subStep = 0;
    const uint8_t kind = g_Busho[g].special != 3 ? 1 : 0;
    const uint8_t ownerBefore = static_cast<uint8_t>(Clan_Index(g_Siro[c].ownerClan));
    const int16_t groupBefore = g_Siro[c].ownerGroup;
    a.battleSource = 0;
    k.uprising = 1;

    a.battleIndex = entry;
    Shutsujin& e = g_KassenEntryTable[entry].attacker;
    const bool players = a.playerClan != 255 && ownerBefore == a.playerClan;
    e.state = 1;
    e.playerDefends = players ? 1 : 0;
    e.targetCastle = c;
    e.originCastle = c;
    e.generals[0] = g;
    e.count = 1;

    int8_t score = 0;
    if (!players) {
        k.clanAtk = kind == 1 ? CLAN_HONGANJI : 255;
        k.clanDef = ownerBefore;
        k.groupAtk = -1;
        k.groupDef = groupBefore;
        k.castleTarget = k.castleOrigin = k.castleTargetB = k.castleOriginB = k.castle = c;
        Kassen_Kind_DecideGroup(0, entry, c);
        k.kassenKind = KASSENKIND_SIEGE;
        Koujou_Auto_Run();
    } else {
        score = static_cast<int8_t>(Ikki_Koujou_Resolve(kind, c, g));
    }

    a.step = a.resumeStep;
    a.subStep = a.resumeSubStep;
    // The entry is free again.
    g_KassenEntryTable[entry].attacker.state = 255;
    k.uprising = 0;

    if (!players) {
        a.battleIndex = 0;
        if (Clan_Index(g_Siro[c].ownerClan) == ownerBefore && g_Siro[c].ownerGroup == groupBefore) return 0;
        Siro_Shown_Refresh(c);
        return 1;
    }
    if (score < static_cast<int>(g_Siro[c].level)) return 0;
    Ikki_Siro_Fall(kind, c, g);
    Siro_Shown_Refresh(c);
    return Clan_Index(g_Siro[c].ownerClan) != ownerBefore || g_Siro[c].ownerGroup != groupBefore ? 1 : 0;
}
