// Weak stand-ins for what the battle core calls of the battle's other parts (the battlefield and
// its weather, combat, the computer side, the battle screen) and of the siege, until those are
// written. They play a plain battle: level ground, fair weather, units that walk toward the
// enemy and rout the unit they meet on a coin toss.
#include <algorithm>

#include "kassen/kassen_core.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "tables/busho_status.h"
#include "tables/game_tables.h"
#include "tables/random.h"

#define ORV3_WEAK __attribute__((weak))

namespace {

KassenUnit* Units(uint8_t side)
{
    return side == 0 ? g_KassenState.unitsA : g_KassenState.unitsB;
}

uint8_t& Count(uint8_t side)
{
    return side == 0 ? g_KassenState.countA : g_KassenState.countB;
}

// Stands the first width + 3 units of a side on `row`, the rest off the field.
void Side_Line(uint8_t side, uint8_t row)
{
    const KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) {
        KassenUnit& u = Units(side)[i];
        if (i < k.width + 3) {
            u.col = static_cast<uint8_t>(i + 1);
            u.row = row;
            u.state = KASSENUNIT_FIELD;
        } else {
            u.col = u.row = 255;
            u.state = KASSENUNIT_OFF;
        }
    }
}

KassenUnit* Unit_At(uint8_t col, uint8_t row)
{
    for (uint8_t side = 0; side < 2; ++side)
        for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) {
            KassenUnit& u = Units(side)[i];
            if (u.col == col && u.row == row && u.routed == 0 && u.killed == 0) return &u;
        }
    return nullptr;
}

// Side B's units walk one row down the field; one that meets an enemy routs it on a coin toss.
void SideB_Walk()
{
    KassenState& k = g_KassenState;
    for (uint8_t i = 0; i < k.countB && i < KASSEN_SIDE_UNITS; ++i) {
        KassenUnit& u = k.unitsB[i];
        if (u.state != KASSENUNIT_FIELD || u.routed || u.killed || u.row >= 10) continue;
        KassenUnit* ahead = Unit_At(u.col, static_cast<uint8_t>(u.row + 1));
        if (ahead == nullptr) {
            ++u.row;
        } else if (ahead >= k.unitsA && ahead < k.unitsA + KASSEN_SIDE_UNITS && Rand_Mod(2) == 0) {
            ahead->routed = 1;
            ahead->state = KASSENUNIT_OFF;
            ahead->col = ahead->row = 255;
        }
    }
}

}  // namespace

ORV3_WEAK void Kassen_Field_Setup()
{
    KassenState& k = g_KassenState;
    k.terrain = CHIKEI_HEIYA;
    if (k.countA > 0 && Siro_IsValid(k.unitsA[0].castleTo)) {
        for (const SiroLink& l : g_Siro[k.unitsA[0].castleTo].michi)
            if (l.neighbour != -1 && l.neighbour == k.unitsA[0].castleFrom) k.terrain = l.terrain > 3 ? 0 : l.terrain;
    }
    k.width = static_cast<uint8_t>(std::min(4, std::max<int>(k.countA, k.countB) / 3));
    k.wideField = k.width >= 1;
    Kassen_Commander_Pick(0);
    Kassen_Commander_Pick(1);
}
ORV3_WEAK int Kassen_View_Setup()
{
    KassenState& k = g_KassenState;
    for (uint8_t side = 0; side < 2; ++side)
        for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) {
            KassenUnit& u = Units(side)[i];
            u.col = u.row = 255;
            u.state = KASSENUNIT_NOT_DEPLOYED;
        }
    k.lastTurn = static_cast<uint8_t>((Rand_Mod(100) + 1) / 5 + 12);
    Kassen_Height_Build(k.terrain);
    k.splitUnitA = k.splitUnitB = k.splitFromA = k.splitFromB = 255;
    k.selectedUnit = k.placeRow = 255;
    k.sideAFirst = k.countA > 0 && k.unitsA[0].castleTo == k.unitsA[0].castleFrom ? 1 : 0;
    return 1;
}
ORV3_WEAK int Kassen_Weather_Roll()
{
    g_KassenState.weather = TENKOU_HARE;
    return 1;
}
ORV3_WEAK int Kassen_Weather_RollAuto()
{
    g_KassenState.weather = TENKOU_HARE;
    return 1;
}
ORV3_WEAK int Kassen_Initiative_Roll()
{
    g_KassenState.sideAFirst = Rand_Mod(101) <= 50 ? 1 : 0;
    return 1;
}
ORV3_WEAK int Kassen_TurnEvents_Run()
{
    g_AppState.step = KSUB_WEATHER;
    return 1;
}
ORV3_WEAK int Kassen_TurnStrength_Update()
{
    for (uint8_t side = 0; side < 2; ++side)
        for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) Units(side)[i].acted = 0;
    return 1;
}
ORV3_WEAK uint8_t Kassen_GunRange_Get(uint16_t year)
{
    return year <= 1569 ? 3 : year <= 1584 ? 4 : 5;
}
ORV3_WEAK void Kassen_Buttons_Evaluate() {}
ORV3_WEAK void Kassen_Turn_HandOver(uint8_t sideAFirst, uint8_t side)
{
    AppState& a = g_AppState;
    if ((side == 0) == (sideAFirst == 1)) {
        a.step = a.battleTurn = side == 0 ? KSUB_SIDE_B : KSUB_SIDE_A;
        a.subStep = KTURN_BANNER;
    } else {
        a.step = KSUB_SUNSET;
    }
}
ORV3_WEAK void Kassen_Sight_Glimpse(uint8_t, uint8_t) {}
ORV3_WEAK void Kassen_Ai_Prepare(uint8_t mode)
{
    if (mode == 1) Side_Line(1, 1);
}
ORV3_WEAK void Kassen_Ai_RateA() {}
ORV3_WEAK void Kassen_Ai_PlaceAutoA()
{
    // Side A stands in side B's arrays here, on its own rows.
    Side_Line(1, 9);
}
ORV3_WEAK void Kassen_Ai_Flank_CheckA() {}
ORV3_WEAK void Kassen_Ai_Turn()
{
    SideB_Walk();
    if (!Kassen_Outcome_Check()) Kassen_Turn_HandOver(g_KassenState.sideAFirst, 1);
}
ORV3_WEAK void Kassen_Ai_TurnAuto()
{
    const uint8_t side = g_AppState.step == KSUB_SIDE_A ? 0 : 1;
    SideB_Walk();
    if (!Kassen_Outcome_Check()) Kassen_Auto_HandOver(g_KassenState.sideAFirst, side);
}

ORV3_WEAK void Kassen_Field_Draw(uint8_t) {}
ORV3_WEAK void Kassen_Formation_Frame()
{
    g_AppState.step = KSUB_DEPLOY;
    g_AppState.subStep = KDEPLOY_PLACE;
}
ORV3_WEAK void Kassen_Deploy_Frame(uint8_t)
{
    Side_Line(0, 10);
    Kassen_SideA_Order(2);
    g_AppState.step = KSUB_TURN;
}
ORV3_WEAK void Kassen_PlayerTurn_Frame()
{
    Kassen_Turn_HandOver(g_KassenState.sideAFirst, 0);
}
ORV3_WEAK void Kassen_Confirm_Draw(uint8_t) {}
ORV3_WEAK void Kassen_Prompt_Draw(uint8_t) {}
ORV3_WEAK void Kassen_Action_Animate(uint8_t, uint8_t, uint8_t)
{
    g_AppState.step = g_AppState.battleTurn;
}
ORV3_WEAK void Kassen_Action_Instant(uint8_t actor, uint8_t target, uint8_t side)
{
    if (actor < KASSEN_SIDE_UNITS) Units(side)[actor].command = 0;
    if (target < KASSEN_SIDE_UNITS) Units(side == 0 ? 1 : 0)[target].command = 0;
    g_AppState.step = g_AppState.battleTurn;
}
ORV3_WEAK void Kassen_MessageLine_Show()
{
    AppState& a = g_AppState;
    g_KassenState.msgCount = 0;
    a.step = a.battleTurn;
    if (a.battleTurn != KSUB_END) Kassen_Outcome_Check();
}
ORV3_WEAK void Kassen_Report_Run()
{
    g_AppState.step = KSUB_WEATHER;
}

// The siege's side of a battle.
ORV3_WEAK uint8_t Kassen_Kind_Decide(uint8_t, uint8_t, int16_t castle)
{
    Shutsujin& r = g_ShutsujinTable[SHUTSUJIN_DEFENDER_RECORD].slots[SHUTSUJIN_ROSTER_SLOT];
    r = Shutsujin{};
    r.targetCastle = r.originCastle = castle;
    if (Siro_IsValid(castle)) {
        const int owner = Clan_Index(g_Siro[castle].ownerClan);
        for (int16_t g = 0; g < BUSHO_COUNT && r.count < SHUTSUJIN_GENERALS; ++g) {
            const Busho& b = g_Busho[g];
            if (b.dead || Clan_Index(b.clan) != owner || Busho_Castle_Get(g) != castle) continue;
            r.generals[r.count++] = g;
        }
    }
    g_KassenState.kassenKind = KASSENKIND_FIELD;
    return KASSENKIND_FIELD;
}
ORV3_WEAK uint8_t Kassen_Kind_DecideGroup(int16_t, int16_t entry, int16_t castle)
{
    if (entry >= 0 && entry < KASSENENTRY_COUNT) {
        Shutsujin& r = g_KassenEntryTable[entry].defender;
        r.count = 0;
        r.targetCastle = r.originCastle = castle;
    }
    g_KassenState.kassenKind = KASSENKIND_FIELD;
    return KASSENKIND_FIELD;
}
ORV3_WEAK int Kassen_Commander_Alive(uint8_t mode)
{
    const KassenState& k = g_KassenState;
    const uint8_t side = (mode == 0 || mode == 2) ? 0 : 1;
    const int16_t general = side == 0 ? k.commanderBushoA : k.commanderBushoB;
    const uint8_t split = mode >= 2 ? (side == 0 ? k.splitUnitA : k.splitUnitB) : 255;
    for (uint8_t i = 0; i < Count(side) && i < KASSEN_SIDE_UNITS; ++i) {
        const KassenUnit& u = Units(side)[i];
        if (i == split || u.busho != general) continue;
        if (u.routed || u.killed) return 0;
    }
    return 1;
}
ORV3_WEAK void Kassen_Unit_Remove(uint8_t side, uint8_t index)
{
    uint8_t& n = Count(side);
    if (index >= n || index >= KASSEN_SIDE_UNITS) return;
    for (uint8_t j = index; j + 1 < n; ++j) Units(side)[j] = Units(side)[j + 1];
    --n;
    Kassen_Commander_Pick(side);
}
ORV3_WEAK int32_t Koujou_Heisu_Get(uint8_t, int16_t busho)
{
    return Busho_IsValid(busho) ? g_Busho[busho].heishi : 0;
}

// The computer clans' war plans.
ORV3_WEAK int Siro_AttackTarget_Check(uint8_t, int16_t)
{
    return 1;
}
