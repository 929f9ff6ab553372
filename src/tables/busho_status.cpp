/*
 * Answers questions about one general's place in the game by scanning the shared tables g_Busho,
 * g_BushoGroup, g_Daimyouke, g_Siro and g_Kuni: where he stands, which post and standing classes
 * he falls in, his level-raised abilities, and heir and ownership tests for clans and groups. Most
 * calls only read and answer 0, -1, 1 or 255 for numbers out of range. A few write:
 * BushoPlaces_Update refreshes a snapshot the caller holds, Busho_Governorships_Release,
 * BushoGroup_Clan_Move and Siro_Siege_Lift change shared records, and Busho_HouseCastle_Get makes
 * a general masterless when he has neither house nor clan. The classifiers build on one another,
 * so Busho_PostRank_Get rests on Busho_Taishu_Test and Busho_Joushu_Test, and Busho_RoujouKind_Get
 * falls back on Busho_Post_Get.
 */
#include "tables/busho_status.h"

#include <cstddef>
#include <cstring>

#include "diag/diag.h"
#include "shell/app_state.h"
#include "tables/game_tables.h"
#include "tables/map_layout.h"
#include "tables/roster_links.h"
#include "tables/roster_upkeep.h"
#include "map/map_view.h"
#include "map/route_search.h"

namespace {

// The general's group record, or null when he has none (or the number is out of range).
const BushoGroup* GroupOf(const Busho& b)
{
    return Group_IsValid(b.group) ? &g_BushoGroup[b.group] : nullptr;
}

// The general's clan record, or null when he serves none.
const Daimyouke* ClanOf(const Busho& b)
{
    return Clan_IsValid(b.clan) ? &g_Daimyouke[Clan_Index(b.clan)] : nullptr;
}

// The -1 test keeps empty slots from matching; every slot is read, with no stop at the first -1.
int InYotsugi(const Daimyouke& d, int16_t busho)
{
    if (busho == -1) return 0;
    for (int16_t h : d.yotsugi) {
        if (h == busho) return 1;
    }
    return 0;
}

// Same test as InYotsugi, over the group's heirs list.
int InHeirs(const BushoGroup& g, int16_t busho)
{
    if (busho == -1) return 0;
    for (int16_t h : g.heirs) {
        if (h == busho) return 1;
    }
    return 0;
}

// A governor is the taishu of any province.
int IsGovernor(int16_t busho)
{
    for (const Kuni& k : g_Kuni) {
        if (k.taishu == busho) return 1;
    }
    return 0;
}

int RawAbility(AbilityLvKind kind, const Busho& b)
{
    switch (kind) {
    case AbilityLvKind::Buyu: return b.buyu;
    case AbilityLvKind::Seiji: return b.seiji;
    case AbilityLvKind::Chibo: return b.chibo;
    case AbilityLvKind::Tosotsu: return b.tosotsu;
    }
    return 0;
}

// Read as signed 8 bits, so a kind stored as 128 or more comes out negative and is refused.
int KindKnown(AbilityLvKind kind)
{
    const int k = static_cast<int8_t>(kind);
    return k >= 0 && k <= 3;
}

// The stored owner goes through Clan_Index before it is compared with the plain clan number.
int OwnedBy(const Siro& s, uint8_t clan)
{
    return Clan_Index(s.ownerClan) == clan;
}

}  // namespace

// ---- where a general is -------------------------------------------------------------

int16_t Busho_HomeFirstCastle_Get(int16_t busho)
{
    // A bad general or a bad castle falls back to castle 0, not -1, so callers always get an index
    // they can use.
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    int16_t c;
    // Precedence: a march target first, then the home castle, then the station castle.
    if (b.marching != 0) {
        c = b.marchTarget;
    } else if (b.homeCastle != -1) {
        c = b.homeCastle;
    } else {
        c = b.stationCastle;
    }
    return Siro_IsValid(c) ? c : 0;
}

namespace {

// These checks prove that the four 16-bit fields lie side by side, so one 8-byte read takes them
// all.
static_assert(offsetof(Busho, stationCastle) == offsetof(Busho, homeCastle) + 2 &&
                  offsetof(Busho, marching) == offsetof(Busho, homeCastle) + 4 &&
                  offsetof(Busho, marchTarget) == offsetof(Busho, homeCastle) + 6,
              "the where-fields of a general lie in eight bytes");

uint64_t Busho_PlaceWord_Get(const Busho& b)
{
    uint64_t w;
    // memcpy reads the eight bytes without an aligned 64-bit load into the packed record.
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&b) + offsetof(Busho, homeCastle), sizeof w);
    return w;
}

}  // namespace

int BushoPlaces_Update(BushoPlaces& seen)
{
    // Compared eight generals at a time: the differences of a block are gathered before the
    // one test, and the copy is taken again from the first block that differs.
    constexpr int kBlock = 8;
    static_assert(BUSHO_COUNT % kBlock == 0);
    int b = 0;
    if (seen.taken) {
        for (; b < BUSHO_COUNT; b += kBlock) {
            uint64_t diff = 0;
            for (int i = b; i < b + kBlock; ++i) diff |= Busho_PlaceWord_Get(g_Busho[i]) ^ seen.word[i];
            if (diff != 0) break;
        }
        if (b == BUSHO_COUNT) return 0;
    }
    for (; b < BUSHO_COUNT; ++b) seen.word[b] = Busho_PlaceWord_Get(g_Busho[b]);
    seen.taken = true;
    return 1;
}

// ---- posts and standings --------------------------------------------------------------

uint8_t Busho_Post_Get(int16_t, int16_t busho)
{
    // The unnamed first parameter is ignored. For a clan general the tests run head, heir,
    // governor, then home castle; a general with no clan is sorted by his group.
    if (!Busho_IsValid(busho)) return POST_NONE;
    const Busho& b = g_Busho[busho];
    if (!Busho_InPlay(b)) return POST_NONE;
    if (const Daimyouke* d = ClanOf(b)) {
        if (d->toushu == busho) return POST_TOUSHU;
        if (InYotsugi(*d, busho)) return POST_YOTSUGI;
        if (IsGovernor(busho)) return POST_KAROU;
        return b.homeCastle != -1 ? POST_SHUKUSHOU : POST_SAMURAI;
    }
    const BushoGroup* g = GroupOf(b);
    if (g == nullptr) return POST_SAMURAI;
    if (g->head == busho) return POST_SHUKUSHOU;
    if (InHeirs(*g, busho)) return b.homeCastle != -1 ? POST_SHUKUSHOU : POST_SAMURAI;
    return POST_SAMURAI;
}

// The first test that matches wins. The four roles under a house base run head, heir who is also a
// castle lord, castle lord, heir, then plain officer; for example a 譜代 heir who holds a castle
// gives ROUJOU_FUDAI_HEAD + 1.
uint8_t Busho_RoujouKind_Get(int16_t busho, int16_t)
{
    if (!Busho_IsValid(busho)) return ROUJOU_NONE;
    const Busho& b = g_Busho[busho];
    if (const Daimyouke* d = ClanOf(b)) {
        if (d->toushu == busho) return ROUJOU_TOUSHU;
        if (InYotsugi(*d, busho)) {
            return Busho_Joushu_Test(busho) ? ROUJOU_YOTSUGI_JOUSHU : ROUJOU_YOTSUGI;
        }
    }
    if (const BushoGroup* g = GroupOf(b)) {
        if (g->kind == GROUPKIND_SAMURAI) {
            return g->head == busho ? ROUJOU_SAMURAI_HEAD : ROUJOU_SAMURAI_MEMBER;
        }
        int base = -1;
        if (g->kind == GROUPKIND_FUDAI) base = ROUJOU_FUDAI_HEAD;
        if (g->kind == GROUPKIND_TOZAMA) base = ROUJOU_TOZAMA_HEAD;
        if (g->kind == GROUPKIND_GOUZOKU) base = ROUJOU_GOUZOKU_HEAD;
        if (base >= 0) {
            const int heir = InHeirs(*g, busho);
            const int lord = Busho_Joushu_Test(busho);
            if (g->head == busho) return static_cast<uint8_t>(base);
            if (heir && lord) return static_cast<uint8_t>(base + 1);
            if (lord) return static_cast<uint8_t>(base + 2);
            if (heir) return static_cast<uint8_t>(base + 3);
            // base + 4 is given only to a plain officer; anyone else under the house falls through
            // to the tests below.
            if (Busho_Post_Get(0, busho) == POST_SAMURAI) return static_cast<uint8_t>(base + 4);
        }
    }
    // Read as unsigned, so a special stored as -1 compares as 255.
    const uint8_t special = static_cast<uint8_t>(b.special);
    if (special == 255 && b.group == -1 && b.post == POST_SAMURAI) return ROUJOU_PLAIN_OFFICER;
    if (b.yorioya != -1) return ROUJOU_YORIKI;
    if (Clan_Index(b.clan) == CLAN_HONGANJI && special == 2) return ROUJOU_HONGANJI;
    if (special != 255) return ROUJOU_SPECIAL;
    return ROUJOU_NONE;
}

// Clan head and heir come first, then the kind of house, then the post numbers 2 and 3, then 本願寺,
// then a clan general in a group with no special, and last a special above 2.
uint8_t Busho_LordClass_Get(int16_t busho, int16_t)
{
    if (!Busho_IsValid(busho)) return LORDCLASS_NONE;
    const Busho& b = g_Busho[busho];
    const Daimyouke* d = ClanOf(b);
    const BushoGroup* g = GroupOf(b);
    if (d != nullptr && d->toushu == busho) return LORDCLASS_TOUSHU;
    if (d != nullptr && InYotsugi(*d, busho)) return LORDCLASS_YOTSUGI;
    if (g != nullptr && g->kind == GROUPKIND_TOZAMA) return LORDCLASS_TOZAMA;
    if (g != nullptr && g->kind == GROUPKIND_GOUZOKU) return LORDCLASS_GOUZOKU;
    if (b.post == 2) return LORDCLASS_KAROU;
    if (b.post == 3) return LORDCLASS_SHUKUSHOU;
    if (Clan_Index(b.clan) == CLAN_HONGANJI) return LORDCLASS_HONGANJI;
    if (d != nullptr && b.group != -1 && static_cast<uint8_t>(b.special) == 255) {
        return LORDCLASS_CLAN_GROUP;
    }
    if (b.special > 2) return LORDCLASS_SPECIAL;
    return LORDCLASS_NONE;
}

// Mode 3 looks only at the group's kind; any other mode gives 3 to a retainer attached to someone,
// 1 to an outside-house man and 2 otherwise.
uint8_t Busho_Shuju_Get(int8_t mode, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    const BushoGroup* g = GroupOf(b);
    if (mode == 3) {
        if (g == nullptr) return 0;
        if (g->kind == GROUPKIND_TOZAMA) return 1;
        if (g->kind == GROUPKIND_GOUZOKU) return 4;
        return 0;
    }
    if (b.yorioya != -1) return 3;
    if (g != nullptr && g->kind == GROUPKIND_TOZAMA) return 1;
    return 2;
}

// ---- abilities ------------------------------------------------------------------------

uint8_t Busho_AbilityYoriki_Get(AbilityLvKind kind, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    const int r = RawAbility(kind, b);
    if (b.yoriki[0] == -1) return static_cast<uint8_t>(r);
    int best = 0;
    for (int16_t y : b.yoriki) {
        if (!Busho_IsValid(y)) continue;  // -1 slots, and numbers that name no general
        const int v = RawAbility(kind, g_Busho[y]);
        if (v > best) best = v;
    }
    if (best - r >= 2) return static_cast<uint8_t>(r + (best - r) / 2);
    return static_cast<uint8_t>(r);
}

// A bad general gives 1. Otherwise the result is the highest of the retainer-raised value, the
// level floor and the raw value; an unknown kind skips the last two.
uint8_t Busho_AbilityLv_Get(AbilityLvKind kind, int16_t busho)
{
    if (!Busho_IsValid(busho)) return 1;
    const Busho& b = g_Busho[busho];
    int v = Busho_AbilityYoriki_Get(kind, busho);
    if (KindKnown(kind)) {
        const int floor = static_cast<uint8_t>(10 * b.level);
        const int raw = RawAbility(kind, b);
        if (floor > v) v = floor;
        if (raw > v) v = raw;
    }
    return static_cast<uint8_t>(v);
}

// Example: in 1560 y = 10; 知謀 80 gives t = 20; p = 10; 500 soldiers give a cap of 50, so 49 guns
// pass and 50 do not.
uint8_t Busho_TeppouRoom_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    int y = (static_cast<int>(g_SysData.year) - 1540) / 2;
    if (y < 0) y = 0;
    const int t = Busho_AbilityLv_Get(AbilityLvKind::Chibo, busho) / 8 + 10;
    const int p = t < y ? t : y;
    const int cap = static_cast<int>(b.heishi) * p / 100;
    return static_cast<int>(b.teppou) + 1 <= cap ? 1 : 0;
}

// ---- membership and presence ------------------------------------------------------------

uint8_t Daimyouke_Family_Has(uint8_t clan, int16_t busho)
{
    // The clan number is used as a plain index, with no Clan_Index.
    if (clan >= CLAN_COUNT) return 0;
    return static_cast<uint8_t>(InYotsugi(g_Daimyouke[clan], busho));
}

uint8_t Daimyouke_Siro_Has(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    for (const Siro& s : g_Siro) {
        if (OwnedBy(s, clan)) return 1;
    }
    return 0;
}

uint8_t Busho_Group_Differs(int16_t busho, int16_t group)
{
    if (!Busho_IsValid(busho)) return 1;
    return g_Busho[busho].group != group ? 1 : 0;
}

// A castle of the player's own clan in relation class 4 counts as manned. A castle with no clan
// and no group is unmanned. Otherwise it is manned only when an in-play general of the owning side
// with ryouyou 0 is found at it.
uint8_t Siro_Unmanned_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const Siro& s = g_Siro[castle];
    const int owner = Clan_Index(s.ownerClan);
    if (owner != CLAN_NONE && owner == g_AppState.playerClan &&
        SiroIcon_RelationClass_Get(castle) == 4) {
        return 0;
    }
    if (owner == CLAN_NONE && s.ownerGroup == -1) return 1;
    for (int i = 0; i < BUSHO_COUNT; ++i) {
        const Busho& b = g_Busho[i];
        if (!Busho_InPlay(b) || b.ryouyou != 0) continue;
        // A clan-owned castle is judged by the general's clan; a castle held by a group alone is
        // judged by his group.
        const int side = owner != CLAN_NONE ? Clan_Index(b.clan) == owner : b.group == s.ownerGroup;
        if (side && Busho_Castle_Get(static_cast<int16_t>(i)) == castle) return 0;
    }
    return 1;
}

// Land neighbours through michi are tried first, then, for a castle with a port, the sea-lane row
// whose first column is the home castle.
uint8_t BushoGroup_ClanNear_Test(uint8_t clan, int16_t group)
{
    if (clan >= CLAN_COUNT || !Group_IsValid(group)) return 0;
    const int16_t h = g_BushoGroup[group].homeCastle;
    if (!Siro_IsValid(h)) return 0;
    const Siro& home = g_Siro[h];
    for (const SiroLink& l : home.michi) {
        if (Siro_IsValid(l.neighbour) && OwnedBy(g_Siro[l.neighbour], clan)) return 1;
    }
    if (home.minato <= -1) return 0;
    const int16_t(*lanes)[SEALANE_COLUMNS] = Route_SeaLanes_Get();
    for (int r = 0; r < SEALANE_ROWS; ++r) {
        const int16_t* row = lanes[r];
        if (row[0] != h) continue;
        for (int i = 1; i < SEALANE_COLUMNS; ++i) {
            if (Siro_IsValid(row[i]) && OwnedBy(g_Siro[row[i]], clan)) return 1;
        }
        // Only the first row starting at the home castle is read; a match found there ends the
        // search either way.
        return 0;
    }
    return 0;
}

// Lifts only sieges laid by the given clan, and only on castles whose lord is an in-play post-3
// member of the group.
void Siro_Siege_Lift(uint8_t clan, int16_t group)
{
    if (!Group_IsValid(group)) return;
    for (Siro& s : g_Siro) {
        if (s.kakomi == 0 || !Busho_IsValid(s.lord)) continue;
        const Busho& lord = g_Busho[s.lord];
        if (lord.group != group || !Busho_InPlay(lord) || lord.post != 3) continue;
        if (Clan_Index(s.kakomiClan) == clan) {
            s.kakomi = 0;
            s.kakomiClan = static_cast<int8_t>(CLAN_NONE);
        }
    }
}

// ---- general and house tests -------------------------------------------------------------

uint8_t Busho_Age_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 1;
    // Counted inclusive: born 1540, in 1560 he is 21; kept within 1..99, and a bad general gives
    // 1.
    int age = static_cast<int>(g_SysData.year) - static_cast<int>(g_Busho[busho].birthYear) + 1;
    if (age < 1) age = 1;
    if (age > 99) age = 99;
    return static_cast<uint8_t>(age);
}

uint8_t Busho_Taishu_Test(int16_t busho)
{
    // 255 marks a general who is not active, set apart from 0 for a mere non-governor.
    if (!Busho_Active_Test(busho)) return 255;
    return static_cast<uint8_t>(IsGovernor(busho));
}

void Busho_Governorships_Release(int16_t busho)
{
    // Every province is cleared, so a man with several governorships loses them all.
    for (Kuni& k : g_Kuni) {
        if (k.taishu == busho) k.taishu = -1;
    }
}

// Passing -1 as lordClass leaves each castle's class as it was.
void BushoGroup_Clan_Move(int16_t group, uint8_t clan, int lordClass)
{
    for (Siro& s : g_Siro) {
        if (s.ownerGroup != group) continue;
        s.ownerClan = static_cast<int8_t>(clan);
        if (lordClass != -1) s.lordClass = static_cast<int8_t>(lordClass);
    }
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        Busho& m = g_Busho[b];
        if (m.group != group) continue;
        // Governorships are released only when the clan really changes, compared after Clan_Index.
        if (Clan_Index(m.clan) != Clan_Index(clan)) Busho_Governorships_Release(b);
        m.clan = static_cast<int8_t>(clan);
        // One who served at a castle the group does not hold goes home with it: left at a castle of
        // the clan it leaves, he stood in a castle of a clan he no longer served; left at one that
        // passes to the new clan with the group (a vassal's old castle in a transfer), he served
        // at a castle its head lords directly, where no man serves but at the main castle.
        if (!Busho_InPlay(m) || m.homeCastle != -1 || !Siro_IsValid(m.stationCastle)) continue;
        if (g_Siro[m.stationCastle].ownerGroup != group) Busho_Rehome(b);
    }
}

uint8_t Busho_Joushu_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    for (const Siro& s : g_Siro) {
        if (s.lord == busho) return 1;
    }
    return 0;
}

// Gives 2 for a governor, 3 for a castle lord, 4 otherwise, and 255 for a general who is not
// active.
uint8_t Busho_PostRank_Get(int16_t busho)
{
    const uint8_t t = Busho_Taishu_Test(busho);
    if (t == 255) return 255;
    if (t == 1) return 2;
    return Busho_Joushu_Test(busho) ? 3 : 4;
}

uint8_t Busho_HouseRole_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const Busho& b = g_Busho[busho];
    // The group is checked before the clan, so a group member is ranked only within his group.
    if (const BushoGroup* g = GroupOf(b)) {
        if (g->head == busho) return 1;
        return InHeirs(*g, busho) ? 2 : 0;
    }
    if (const Daimyouke* d = ClanOf(b)) {
        if (d->toushu == busho) return 1;
        return InYotsugi(*d, busho) ? 2 : 0;
    }
    return 0;
}

// The master clan's head, and only when he belongs to this group himself.
int16_t BushoGroup_ClanHead_Get(int16_t group)
{
    if (!Group_IsValid(group) || !Clan_IsValid(g_BushoGroup[group].masterClan)) return -1;
    const int16_t head = g_Daimyouke[Clan_Index(g_BushoGroup[group].masterClan)].toushu;
    return Busho_IsValid(head) && g_Busho[head].group == group ? head : int16_t{-1};
}

uint8_t BushoGroup_ClanHeadAlone_Test(int16_t group)
{
    const int16_t head = BushoGroup_ClanHead_Get(group);
    if (head == -1) return 0;
    // A man of its origin or its succession list in play but serving elsewhere (taken into the
    // victor's service after a siege) is passed over by the choice of its head: he does not count.
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        // Any other active member of the group makes the answer 0.
        if (b == head || !Busho_Active_Test(b)) continue;
        if (g_Busho[b].group == group) return 0;
    }
    return 1;
}

namespace {

// Stops counting at 2, so the result is 0, 1 or 2, where 2 means two or more. Filter 1 skips
// castles with a sieging clan.
uint8_t CountLordships(int16_t busho, uint8_t filter, int groupOnly)
{
    if (!Busho_IsValid(busho)) return 0;
    uint8_t n = 0;
    for (const Siro& s : g_Siro) {
        if (s.lord != busho) continue;
        if (filter == 1 && !Clan_IsNone(s.kakomiClan)) continue;
        if (groupOnly && s.ownerGroup == -1) continue;
        if (++n == 2) break;
    }
    return n;
}

}  // namespace

uint8_t Busho_JoushuCount_Class(int16_t busho, uint8_t filter)
{
    return CountLordships(busho, filter, 0);
}

uint8_t Busho_GroupJoushuCount_Class(int16_t busho, uint8_t filter)
{
    return CountLordships(busho, filter, 1);
}

uint8_t Busho_Outsider_Test(int16_t busho)
{
    if (!Busho_IsValid(busho)) return 0;
    const BushoGroup* g = GroupOf(g_Busho[busho]);
    if (g != nullptr && g->kind == GROUPKIND_TOZAMA) return 1;
    // A man of an outside house is an outsider outright; otherwise it depends on whether he stands
    // at a castle his group holds.
    return Busho_AtGroupSiro_Test(busho) ? 1 : 0;
}

uint8_t Siro_TozamaHeld_Test(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    const int16_t g = g_Siro[castle].ownerGroup;
    return Group_IsValid(g) && g_BushoGroup[g].kind == GROUPKIND_TOZAMA ? 1 : 0;
}

// 1 only for an active general serving this clan who is not of an outside house.
uint8_t Daimyouke_HeirUsable_Test(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_Active_Test(busho)) return 0;
    const Busho& b = g_Busho[busho];
    if (Clan_Index(b.clan) != clan) return 0;
    // Made head, a man of an outside house would head the clan and the outside house at once.
    const BushoGroup* g = GroupOf(b);
    return g != nullptr && g->kind == GROUPKIND_TOZAMA ? 0 : 1;
}

uint8_t Daimyouke_HeirElsewhere_Test(uint8_t clan, int16_t busho)
{
    if (clan >= CLAN_COUNT || !Busho_Active_Test(busho)) return 0;
    // An inactive man gives 0, so Daimyouke_BestKin_Get still counts heirs who are not in play.
    return Daimyouke_HeirUsable_Test(clan, busho) ? 0 : 1;
}

int16_t Daimyouke_FirstHeir_Get(uint8_t clan)
{
    // Gives the first usable heir in list order; a bad clan or a list with none raises the
    // assertion.
    if (clan < CLAN_COUNT) {
        for (int16_t h : g_Daimyouke[clan].yotsugi) {
            if (h == -1) break;
            if (Daimyouke_HeirUsable_Test(clan, h)) return h;
        }
    }
    Debug_Assert("不正な世継配列です。");
    return -1;
}

int16_t Daimyouke_NextHeir_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return -1;
    const Daimyouke& d = g_Daimyouke[clan];
    int at = -1;
    for (int i = 0; i < 16; ++i) {
        if (d.yotsugi[i] == -1) break;
        if (d.yotsugi[i] == d.toushu) {
            at = i;
            break;
        }
    }
    // The scan starts just after the head's place in the list; when the head is not in it, at is
    // -1 and the scan starts from the front.
    for (int i = at + 1; i < 16; ++i) {
        const int16_t h = d.yotsugi[i];
        if (h == -1) break;
        if (Daimyouke_HeirUsable_Test(clan, h)) return h;
    }
    return -1;
}

uint8_t Daimyouke_HeirCount_Get(uint8_t clan)
{
    if (clan >= CLAN_COUNT) return 0;
    uint8_t n = 0;
    for (int16_t h : g_Daimyouke[clan].yotsugi) {
        if (h == -1) break;
        // Counts only usable heirs, stopping at the first -1.
        if (Daimyouke_HeirUsable_Test(clan, h)) ++n;
    }
    return n;
}

int16_t Busho_HouseCastle_Get(int16_t busho)
{
    if (!Busho_IsValid(busho)) return -1;
    const Busho& b = g_Busho[busho];
    if (const BushoGroup* g = GroupOf(b)) {
        // Only 譜代, 外様 and 豪族 houses give their own home castle; members of other groups fall back
        // to the clan's main castle.
        if (g->kind == GROUPKIND_FUDAI || g->kind == GROUPKIND_TOZAMA ||
            g->kind == GROUPKIND_GOUZOKU) {
            return g->homeCastle;
        }
    }
    if (const Daimyouke* d = ClanOf(b)) return d->honjou;
    // Having neither house nor clan, the general is made masterless before -1 is returned.
    Busho_Masterless_Make(busho);
    return -1;
}
