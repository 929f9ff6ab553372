// Building warships: the port's room, the most ships a general may build at once and the
// three build executors (軍船, 安宅船, 鉄甲船).
#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "tables/list_helpers.h"

namespace {

// price is the money per ship; size is the port units one ship takes.
struct ShipKind {
    uint32_t price;
    int32_t size;
};
// Kind 0 is gunsen, 1 atakebune and 2 tekkousen, in the order of the screen and command codes.
const ShipKind s_ships[3] = {{100, 1}, {500, 10}, {5000, 50}};

int16_t& Ships_Field(Siro& s, uint8_t kind)
{
    // Any kind other than 0 or 1 maps to tekkousen; callers pass only 0 to 2.
    return kind == 0 ? s.gunsen : kind == 1 ? s.atakebune : s.tekkousen;
}

// Ship kind 0..2 of a GunbiScreen 13..15; 255 for another code.
uint8_t Kind_OfScreen(uint8_t screen)
{
    return screen >= GS_GUNSEN && screen <= GS_TEKKOUSEN ? static_cast<uint8_t>(screen - GS_GUNSEN) : 255;
}

void Ships_Build(uint8_t kind)
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t castle = Work_Siro();
    const int16_t busho = Work_Busho();
    if (clan == CLAN_NONE || castle < 0 || busho < 0) return;
    Siro& s = g_Siro[castle];
    const ShipKind& ship = s_ships[kind];
    int32_t code = 0;
    // A negative amount on the widget is treated as 0.
    int32_t amount = g_ListWidget.amount > 0 ? g_ListWidget.amount : 0;
    const int32_t room = Gunbi_KenzouRoomByKind_Get(kind, castle);
    // code reports what cut the amount: 0 nothing, 1 the port room, 2 the funds, 3 both. It is
    // passed to Gunbi_Result_Set for the player's result.
    if (room < amount) {
        amount = room > 0 ? room : 0;
        code = 1;
    }
    const uint32_t funds = Clan_Funds_Get(clan);
    if (funds < uint64_t(amount) * ship.price) {
        // Funds buy whole ships only. For example, 1200 money at 500 per atakebune buys 2.
        amount = static_cast<int32_t>(funds / ship.price);
        code = code == 1 ? 3 : 2;
    }
    Clan_Funds_Pay(clan, uint64_t(amount) * ship.price);
    int16_t& field = Ships_Field(s, kind);
    const int32_t total = field + amount;
    // The total is held below 1000, so a castle shows at most 999 ships of a kind.
    field = static_cast<int16_t>(total >= 1000 ? 999 : total);
    Sat_U16_AddCap(s.joukamachi, 1, 50000);
    Busho_Keiken_Grow(busho);
    Busho_Seijiryoku_Grow(busho);
    g_Busho[busho].acted = 1;
    // The done flag keeps the castle out of later ship lists, which test doneShips.
    s.doneShips = 1;
    if (Gunbi_PlayerActs()) {
        int32_t ships = field;
        Gunbi_Result_Set(&code, &ships, busho, castle);
    }
    Gunbi_Finish();
    // The CP is paid after the build, whatever the amount turned out to be.
    Clan_Cp_Pay(clan, 1);
    g_ListWidget.listSide = 0;
    g_ListWidget.amount = 0;
}

}  // namespace

int16_t Gunbi_KenzouRoomByKind_Get(uint8_t kind, int16_t castle)
{
    if (kind > 2 || castle < 0 || castle >= SIRO_COUNT) return 0;
    const Siro& s = g_Siro[castle];
    // Port units in use: gunsen take 1, atakebune 10 and tekkousen 50, as in s_ships.
    const int32_t used = s.gunsen + 10 * s.atakebune + 50 * s.tekkousen;
    const int32_t room = s.minato * 10 - used;
    // The free units divided by the ship's size. For example, minato 5 gives 50 units; with 20
    // gunsen and 1 atakebune, 30 are used and 20 are free, which is room for 20 gunsen, 2
    // atakebune or 0 tekkousen.
    int32_t r = room / s_ships[kind].size;
    // The result is clamped into int16. It can be negative when ships in port exceed minato times
    // 10, so callers test for more than 0.
    if (r > 32767) r = 32767;
    if (r < -32768) r = -32768;
    return static_cast<int16_t>(r);
}

int16_t Gunbi_KenzouRoom_Get(uint8_t screen, int16_t castle)
{
    const uint8_t kind = Kind_OfScreen(screen);
    return kind > 2 ? 0 : Gunbi_KenzouRoomByKind_Get(kind, castle);
}

int16_t Gunbi_KenzouMaxByKind_Get(uint8_t kind, int16_t busho, int16_t castle)
{
    if (castle < 0 || castle >= SIRO_COUNT) return 0;
    const int p = Busho_Seiji_Get(busho);
    const int port = g_Siro[castle].minato;
    int max = 0;
    switch (kind) {
    // With seiji 80 and minato 30: gunsen 30 + 8 = 38 (cap 50), atakebune (8 + 30) / 10 = 3 (cap
    // 10), tekkousen (8 + 30) / 5 = 7, capped to 3.
    case 0: max = port + p / 10; if (max > 50) max = 50; break;
    case 1: max = (p / 10 + port) / 10; if (max > 10) max = 10; break;
    case 2: max = (p / 10 + port) / 5; if (max > 3) max = 3; break;
    default: return 0;
    }
    return static_cast<int16_t>(max);
}

int16_t Gunbi_KenzouMax_Get(uint8_t screen, int16_t busho, int16_t castle)
{
    const uint8_t kind = Kind_OfScreen(screen);
    if (kind == 1) {
        // The amount panel's own rule for large ships.
        if (castle < 0 || castle >= SIRO_COUNT) return 0;
        // For large ships this adds the whole seiji rather than seiji / 10. With seiji 80 and
        // minato 30 it gives 110 / 10 = 11, held at 10, where the kind-1 rule gives 3.
        int max = (Busho_Seiji_Get(busho) + g_Siro[castle].minato) / 10;
        if (max > 10) max = 10;
        return static_cast<int16_t>(max);
    }
    return kind > 2 ? 0 : Gunbi_KenzouMaxByKind_Get(kind, busho, castle);
}

void Gunbi_Gunsen_Build() { Ships_Build(0); }
void Gunbi_Atakebune_Build() { Ships_Build(1); }
void Gunbi_Tekkousen_Build() { Ships_Build(2); }
