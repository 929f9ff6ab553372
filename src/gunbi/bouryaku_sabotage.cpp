// Sabotage stratagems: 城の破壊, 兵糧の減少, 城の混乱 against a castle and 隣国の不穏化 against a
// province, with the exposure that turns the victim against the acting clan.
#include <cstring>

#include "gunbi/gunbi.h"
#include "gunbi/gunbi_work.h"

#include "tables/busho_status.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/relation_slots.h"
#include "tables/roster_upkeep.h"

namespace {

// Carries out 城の破壊, 兵糧の減少, 城の混乱 and 隣国の不穏化 for the clan that Gunbi_Acting_Get returns.
// Castle_Sabotage first checks and pays funds, unless the agent's clan is CLAN_HONGANJI. It then
// rolls success from the agent's 知謀 against the best defender's and applies one effect. Exposure
// is rolled separately, after which it rotates guardRolls, grows the agent, finishes the command
// and pays CP. Exposure_Apply hands an exposure to Bouryaku_Roken_Clan when a clan owns the
// castle, or to Bouryaku_Roken_Group when a group holds it; both lower standing, then refresh the
// roster and every castle's lordClass.
enum : uint8_t { SAB_HAKAI = 0, SAB_GENSHOU = 1, SAB_KONRAN = 2 };

uint32_t Sabotage_Cost_Get(uint8_t kind, int16_t castle)
{
    switch (kind) {
    case SAB_HAKAI: return Bouryaku_HakaiCost_Get(castle);
    case SAB_GENSHOU: return Bouryaku_GenshouCost_Get(castle);
    default: return Bouryaku_KonranCost_Get(castle);
    }
}

// The best effective 知謀 among the generals now at the castle (0 when none).
int Defender_Best_Get(int16_t castle)
{
    int best = 0;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (Busho_Castle_Get(b) != castle) continue;
        const int c = Busho_Chibo_Get(b);
        if (c > best) best = c;
    }
    return best;
}

// The kind of an exposure against a clan, from the acting clan's relation toward it.
uint8_t Exposure_ClanKind_Get(uint8_t acting, uint8_t victim)
{
    // Relation kind 0 gives exposure kind 1, kinds 1 and 8 give 0, kind 4 gives 2, kinds 2 and 3
    // give 3, and kinds 5 to 7 give 4. Any other kind gives 255, which Bouryaku_Roken_Clan
    // ignores. An exposure of kind 1 or more sets the relation kind to 1, so the next exposure
    // against that clan is the mild kind 0.
    switch (g_Daimyouke[acting].gaikou[victim].kind) {
    case 0: return 1;
    case 1: case 8: return 0;
    case 2: case 3: return 3;
    case 4: return 2;
    case 5: case 6: case 7: return 4;
    default: return 255;
    }
}

// The last of the group's slots that holds the clan, 255 when none.
uint8_t Group_LastSlot_Find(int16_t group, uint8_t clan)
{
    uint8_t found = 255;
    for (uint8_t i = 0; i < 8; ++i) {
        if (g_BushoGroup[group].kankei[i].clan == clan) found = i;
    }
    return found;
}

void LordClass_Refresh_All()
{
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        g_Siro[c].lordClass = static_cast<int8_t>(Busho_LordClass_Get(g_Siro[c].lord, c));
    }
}

void Exposure_Apply(uint8_t acting, int16_t castle)
{
    const Siro& s = g_Siro[castle];
    if (!Clan_IsNone(s.ownerClan) && Clan_IsValid(s.ownerClan)) {
        const uint8_t owner = static_cast<uint8_t>(Clan_Index(s.ownerClan));
        Bouryaku_Roken_Clan(Exposure_ClanKind_Get(acting, owner), owner);
    } else if (Group_IsValid(s.ownerGroup)) {
        const int16_t group = s.ownerGroup;
        uint8_t slot = Group_LastSlot_Find(group, acting);
        // When the acting clan has no slot, one is requested. A result of 8 or more leaves kind at
        // 255, and Bouryaku_Roken_Group then changes nothing but still refreshes.
        if (slot == 255) slot = BushoGroup_ClanRelation_Ensure(group, acting);
        uint8_t kind = 255;
        if (slot < 8) {
            // Group state 0 maps to kind 1, states 1 and 2 to the mild kind 0, and state 3 to kind
            // 2, the break-away; other states give 255.
            switch (g_BushoGroup[group].kankei[slot].state) {
            case 0: kind = 1; break;
            case 1: case 2: kind = 0; break;
            case 3: kind = 2; break;
            default: break;
            }
        }
        Bouryaku_Roken_Group(kind, acting, group);
    }
}

void Castle_Sabotage(uint8_t kind)
{
    const uint8_t clan = Gunbi_Acting_Get();
    const int16_t target = Work_TargetSiro();
    const int16_t agent = Work_Agent();
    // Missing inputs return at once: no funds move, no CP is paid and the command is not finished.
    if (clan == CLAN_NONE || target < 0 || agent < 0) return;
    const bool player = Gunbi_PlayerActs() != 0;
    // An agent whose own clan is CLAN_HONGANJI skips both the funds check and the payment.
    const bool honganji = Clan_Index(g_Busho[agent].clan) == CLAN_HONGANJI;
    if (!honganji) {
        const uint32_t cost = Sabotage_Cost_Get(kind, target);
        if (!Gunbi_Funds_Cover(clan, cost)) {
            if (player) Gunbi_Result_Set(nullptr, nullptr, agent, target);
            Gunbi_Refused_Finish();
            return;
        }
        Clan_Funds_Pay(clan, cost);
    }
    if (player) {
        int32_t zero = 0;
        Gunbi_Result_Set(&zero, &zero, g_ClanLists.gunbiRecordA, g_ClanLists.gunbiRecordB);
    }
    Siro& t = g_Siro[target];
    const int a = Busho_Chibo_Get(agent);
    const int best = Defender_Best_Get(target);
    // The player's roll is bounded by the first guardRolls entry, so 65534 gives a bound of 65534
    // / 999 + 1 = 66. A computer clan always uses 750.
    const int r = player ? Rand_Mod(t.guardRolls[0] / 999 + 1) : 750;
    // Success needs the roll below agent 知謀 + 200 - best defender 知謀. With 80 against 60 the limit
    // is 220, so a computer clan's fixed 750 fails there.
    if (r < a + 200 - best) {
        switch (kind) {
        case SAB_HAKAI: {
            const int d = honganji ? Rand_Mod(100) / 20 : Rand_Mod(5);
            // The level drops by d only while d is below it; otherwise a non-Honganji agent sets
            // it to 1 and a Honganji agent leaves it alone. For example, level 3 with d = 4
            // becomes 1.
            if (d < t.level) t.level = static_cast<uint8_t>(t.level - d);
            else if (!honganji) t.level = 1;
            break;
        }
        case SAB_GENSHOU: {
            const int64_t d = Rand_Mod(100);
            const int64_t h = t.hyourou > 0 ? t.hyourou : 0;
            // Provisions keep (d + 100) / 200 of themselves, computed in 64 bits: d = 40 on 1000
            // gives 1000 × 140 / 200 = 700. A negative stock becomes 0.
            t.hyourou = static_cast<int32_t>(h * (d + 100) / 200);
            break;
        }
        default:
            for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
                if (Busho_Castle_Get(b) != target) continue;
                Sat_U8_AddCap(g_Busho[b].fatigue, 10 + Rand_Mod(40), 255);
            }
            Sat_U8_AddCap(t.nouheiFatigue, 10 + Rand_Mod(40), 255);
            break;
        }
        Sat_U8_Sub(t.support, 5);
        Sat_U8_Sub(t.chian, 5);
        if (player) g_ClanLists.gunbiValueA = 1;
    }
    // Exposure is rolled whether or not the sabotage worked. With best 60 and agent 80 it happens
    // when the roll exceeds 480.
    const int x = Rand_Mod(999);
    if (best + 500 - a < x) {
        if (player) g_ClanLists.gunbiValueB = 1;
        Exposure_Apply(clan, target);
    }
    // The castle is marked and guardRolls shifts down one place, with a fresh random entry at the
    // end, so the next player roll uses the next stored bound.
    t.sabotaged = 1;
    for (int i = 0; i < 4; ++i) t.guardRolls[i] = t.guardRolls[i + 1];
    t.guardRolls[4] = static_cast<uint16_t>(Rand_Mod(65535));
    Busho_Chibou_Grow(agent);
    Busho_Keiken_Grow(agent);
    g_Busho[agent].acted = 1;
    if (player) Gunbi_Result_Set(nullptr, nullptr, agent, target);
    Gunbi_Finish();
    Clan_Cp_Pay(clan, 2);
    g_ListWidget.listSide = 0;
}

uint32_t Kuni_SiroCount_Get(uint8_t kuni)
{
    int16_t first = 0, end = 0;
    Kuni_SiroRange_Safe(kuni, &first, &end);
    return static_cast<uint32_t>(end - first);
}

}  // namespace

uint32_t Bouryaku_HakaiCost_Get(int16_t castle)
{
    return Siro_IsValid(castle) ? g_Siro[castle].level * 50u : 0u;
}

uint32_t Bouryaku_GenshouCost_Get(int16_t castle)
{
    return Siro_IsValid(castle) ? g_Siro[castle].level * 30u : 0u;
}

uint32_t Bouryaku_KonranCost_Get(int16_t castle)
{
    if (!Siro_IsValid(castle)) return 0;
    uint64_t s = g_Siro[castle].nouhei;
    for (int16_t b = 0; b < BUSHO_COUNT; ++b) {
        if (Busho_Castle_Get(b) == castle) s += g_Busho[b].heishi;
    }
    // The levy base counts twice.
    const uint64_t cost = (g_Siro[castle].nouhei + s) / 2u / 10u * 10u;
    // Example: 305 levies and no generals give (305 + 305) / 2 = 305, rounded down to 300. The cap
    // keeps a huge sum from wrapping in 32 bits.
    return cost > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(cost);
}

uint32_t Bouryaku_FuonkaCost_Get(uint8_t kuni)
{
    return Kuni_SiroCount_Get(kuni) * 50u;
}

void Bouryaku_SiroHakai_Exec() { Castle_Sabotage(SAB_HAKAI); }
void Bouryaku_HyourouGenshou_Exec() { Castle_Sabotage(SAB_GENSHOU); }
void Bouryaku_SiroKonran_Exec() { Castle_Sabotage(SAB_KONRAN); }

void Bouryaku_Roken_Clan(uint8_t kind, uint8_t victim)
{
    const uint8_t acting = Gunbi_Acting_Get();
    // Acts only for kind 0 to 4 and a valid victim other than the acting clan. The roster and
    // lordClass refresh below run in every case.
    if (victim < CLAN_COUNT && kind <= 4 && acting != CLAN_NONE && victim != acting) {
        // Each row, by kind, holds the kankei drop, the shinkou drop and the onnen rise. Kind 3
        // takes 30, 15 and 30, with onnen capped at 250.
        static const uint8_t kDrop[5][3] = {{10, 5, 10}, {20, 10, 20}, {20, 10, 20}, {30, 15, 30}, {30, 15, 30}};
        GaikouEntry& e = g_Daimyouke[victim].gaikou[acting];
        GaikouEntry& back = g_Daimyouke[acting].gaikou[victim];
        Sat_U8_Sub(e.kankei, kDrop[kind][0]);
        Sat_U8_Sub(e.shinkou, kDrop[kind][1]);
        Sat_U8_AddCap(e.onnen, kDrop[kind][2], 250);
        // Kind 1 and up reset the relation kind to 1 on both sides and clear konin. Kind 3 and up
        // also take 3 from the acting clan's repBonus.
        if (kind >= 1) {
            e.kind = 1;
            e.konin = 0;
            back.kind = 1;
            back.konin = 0;
        }
        if (kind >= 3) Sat_U8_Sub(g_Daimyouke[acting].repBonus, 3);
        back.kankei = e.kankei;
        back.shinkou = e.shinkou;
        back.onnen = e.onnen;
    }
    Roster_FollowSiroOwner();
    LordClass_Refresh_All();
}

void Bouryaku_Roken_Group(uint8_t kind, uint8_t clan, int16_t group)
{
    if (Group_IsValid(group) && clan < CLAN_COUNT && kind <= 2) {
        BushoGroup& g = g_BushoGroup[group];
        const uint8_t slot = Group_LastSlot_Find(group, clan);
        if (slot < 8) {
            GroupClanSlot& k = g.kankei[slot];
            // Kind 2 removes clan ownership from every castle the group holds and costs the clan 2
            // repBonus. It also turns the group into GROUPKIND_GOUZOKU with no master and leaves
            // each of its generals without a clan.
            if (kind == 2) {
                // The group breaks away and stands on its own.
                for (int16_t c = 0; c < SIRO_COUNT; ++c) {
                    if (g_Siro[c].ownerGroup != group) continue;
                    g_Siro[c].ownerClan = -1;
                    g_Siro[c].lordClass = static_cast<int8_t>(Busho_LordClass_Get(g_Siro[c].lord, c));
                }
                Sat_U8_Sub(g_Daimyouke[clan].repBonus, 2);
                g.kind = GROUPKIND_GOUZOKU;
                g.masterClan = -1;
                BushoGroup_VassalState_Clear(group);
                for (Busho& b : g_Busho) {
                    if (b.group == group) b.clan = -1;
                }
            }
            // Kind 1 or 2 sets the slot's state to 1, which Exposure_Apply later maps to the mild
            // kind 0. Kankei falls and onnen rises by 10 × (kind + 1), so kind 2 moves each by 30.
            if (kind >= 1) k.state = 1;
            Sat_U8_Sub(k.kankei, 10 * (kind + 1));
            Sat_U8_AddCap(k.onnen, 10 * (kind + 1), 250);
        }
    }
    Roster_FollowSiroOwner();
    LordClass_Refresh_All();
}

void Bouryaku_Fuonka_Exec()
{
    const uint8_t clan = Gunbi_Acting_Get();
    const uint8_t kuni = g_CommandWork.clanChoice;
    const int16_t agent = Work_Busho();
    const bool player = Gunbi_PlayerActs() != 0;
    if (clan != CLAN_NONE && kuni < KUNI_COUNT && agent >= 0) {
        const uint32_t cost = Bouryaku_FuonkaCost_Get(kuni);
        if (!Gunbi_Funds_Cover(clan, cost)) {
            if (player) Gunbi_Result_Set(nullptr, nullptr, agent, kuni);
            Gunbi_Refused_Finish();
        } else {
            Clan_Funds_Pay(clan, cost);
            // For 隣国の不穏化, gunbiValueA records exposure rather than success, and it starts at 0
            // here.
            if (player) g_ClanLists.gunbiValueA = 0;
            const int a = Busho_Chibo_Get(agent);
            int16_t first = 0, end = 0;
            Kuni_SiroRange_Safe(kuni, &first, &end);
            for (int16_t c = first; c < end; ++c) {
                // Each castle in the province loses its own roll of support: 知謀 70 with a roll of
                // 35 gives (70 + 35) / 10 + 1 = 11. Support is floored at 0.
                const int d = (a + Rand_Mod(100)) / 10 + 1;
                Siro& s = g_Siro[c];
                s.support = d < s.support ? static_cast<uint8_t>(s.support - d) : 0;
                Sat_U8_Sub(s.chian, 5);
            }
            const int x = Rand_Mod(1000);
            // Exposure happens when the roll beats 知謀 × 3 + 100, so 知謀 70 needs a roll above 310.
            if (a * 3 + 100 < x) {
                if (player) g_ClanLists.gunbiValueA = 1;
                const int8_t ruler = g_Kuni[kuni].shihai;
                if (!Clan_IsNone(ruler) && Clan_IsValid(ruler) && Clan_Index(ruler) != clan) {
                    // Only the standing with the province's rulers suffers.
                    const uint8_t o = static_cast<uint8_t>(Clan_Index(ruler));
                    GaikouEntry& e = g_Daimyouke[o].gaikou[clan];
                    // Kankei falls by 2 per castle in the province, and the result is mirrored
                    // into the acting clan's entry.
                    Sat_U8_Sub(e.kankei, 2 * (end - first));
                    g_Daimyouke[clan].gaikou[o].kankei = e.kankei;
                }
            }
            g_Kuni[kuni].fuonka = 1;
            Busho_Keiken_Grow(agent);
            Busho_Chibou_Grow(agent);
            g_Busho[agent].acted = 1;
            if (player) Gunbi_Result_Set(nullptr, nullptr, agent, kuni);
            Gunbi_Finish();
            g_ListWidget.listSide = 0;
            Clan_Cp_Pay(clan, 1);
        }
    }
    // Every byte of kuniColumns becomes 255 on every path, whether the command ran, was refused or
    // had bad inputs.
    std::memset(g_CommandWork.kuniColumns, 255, sizeof g_CommandWork.kuniColumns);
}
