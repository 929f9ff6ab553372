/*
 * Records castle owners and the relations between clans as snapshots, so that two snapshots taken
 * a turn apart give counts of castles changing hands, treaties made and broken, clans fallen and
 * drift in the Honganji's standing, summed over a game. The other functions read the live tables
 * directly: living clans and generals, castle counts and siege forts, the command tally with UTF-8
 * names and families for each kind, and the limits a sound world's funds, soldiers, guns and
 * general count keep.
 */
#include "harness/world_tally.h"

#include <algorithm>
#include <cstdlib>

namespace harness {

// The treaty kinds are taken as the closed range from KANKEI_FUSEN to KANKEI_SHUSUJI, so this
// holds only while the relation enum keeps them next to each other.
bool Relation_IsTreaty(uint8_t kind) { return kind >= KANKEI_FUSEN && kind <= KANKEI_SHUSUJI; }

// The Honganji row is the Honganji's own standing toward each clan. Every alive flag is cleared
// before any castle is read, so a clan counts as alive exactly when it owns at least one castle.
void WorldSnapshot_Take(WorldSnapshot& s)
{
    for (int c = 0; c < SIRO_COUNT; ++c) s.owner[c] = Clan_Index(g_Siro[c].ownerClan);
    for (int a = 0; a < CLAN_COUNT; ++a) {
        s.alive[a] = false;
        s.honganji[a] = g_Daimyouke[CLAN_HONGANJI].gaikou[a].kankei;
        for (int b = 0; b < CLAN_COUNT; ++b) s.kind[a][b] = g_Daimyouke[a].gaikou[b].kind;
    }
    // An owner index of CLAN_COUNT or more marks no clan alive.
    for (int c = 0; c < SIRO_COUNT; ++c)
        if (s.owner[c] < CLAN_COUNT) s.alive[s.owner[c]] = true;
}

// A castle counts as changing hands only when its new owner index is below CLAN_COUNT. Each pair
// is read once, a below b, from kind[a][b]; kind[b][a] is never compared. The drift adds the
// absolute change per clan: a standing going from 40 to 25 adds 15.
void WorldChanges_Add(WorldChanges& y, const WorldSnapshot& was, const WorldSnapshot& now)
{
    for (int c = 0; c < SIRO_COUNT; ++c) y.handsChanged += was.owner[c] != now.owner[c] && now.owner[c] < CLAN_COUNT;
    for (int a = 0; a < CLAN_COUNT; ++a) {
        y.clansFallen += was.alive[a] && !now.alive[a];
        y.honganjiDrift += std::abs(int(was.honganji[a]) - int(now.honganji[a]));
        for (int b = a + 1; b < CLAN_COUNT; ++b) {
            y.treatiesMade += !Relation_IsTreaty(was.kind[a][b]) && Relation_IsTreaty(now.kind[a][b]);
            y.treatiesBroken += Relation_IsTreaty(was.kind[a][b]) && !Relation_IsTreaty(now.kind[a][b]);
        }
    }
}

void WorldChanges_Sum(WorldChanges& total, const WorldChanges& year)
{
    total.handsChanged += year.handsChanged;
    total.treatiesMade += year.treatiesMade;
    total.treatiesBroken += year.treatiesBroken;
    total.clansFallen += year.clansFallen;
    total.honganjiDrift += year.honganjiDrift;
}

namespace {

// Owners that are none or have an index outside the clan table are not counted.
void Castle_Counts(int counts[CLAN_COUNT])
{
    std::fill(counts, counts + CLAN_COUNT, 0);
    for (const Siro& s : g_Siro)
        if (!Clan_IsNone(s.ownerClan) && Clan_Index(s.ownerClan) < CLAN_COUNT) ++counts[Clan_Index(s.ownerClan)];
}

}  // namespace

int Living_Clans()
{
    int counts[CLAN_COUNT];
    Castle_Counts(counts);
    return int(std::count_if(counts, counts + CLAN_COUNT, [](int n) { return n > 0; }));
}

int Living_Generals()
{
    return int(std::count_if(std::begin(g_Busho), std::end(g_Busho), [](const Busho& b) { return Busho_InPlay(b) != 0; }));
}

int Castles_Of_Japan()
{
    return int(std::count_if(std::begin(g_Siro), std::end(g_Siro), [](const Siro& s) { return Kuni_IsValid(s.kuni) != 0; }));
}

// Clans without castles sort to the end as zeros, so the result always has min(n, CLAN_COUNT)
// entries even when fewer clans live.
std::vector<int> Largest_Clans_Castles(int n)
{
    int counts[CLAN_COUNT];
    Castle_Counts(counts);
    std::sort(counts, counts + CLAN_COUNT, [](int a, int b) { return a > b; });
    return std::vector<int>(counts, counts + std::min(n, int(CLAN_COUNT)));
}

// A besieging clan with fort level 0 does not count, and neither does a fort level with no
// besieging clan.
int Siege_Forts()
{
    return int(std::count_if(std::begin(g_Siro), std::end(g_Siro),
                             [](const Siro& s) { return !Clan_IsNone(s.kakomiClan) && s.kakomi > 0; }));
}

namespace {

// The names of the kinds 1..78, UTF-8 (this file's plain literals are Shift-JIS).
const char8_t* const kKindNames[COMMANDKIND_COUNT] = {
    u8"",
    // Politics.
    u8"本城移動", u8"開墾", u8"楽市楽座", u8"鉱山開発", u8"築港", u8"兵農分離", u8"矢銭", u8"棟別銭", u8"道普請",
    u8"城主任命", u8"太守任命", u8"居城変更", u8"転封", u8"婚姻", u8"加増", u8"官職", u8"寄騎配備", u8"追放",
    u8"隠居", u8"世継変更", u8"家督譲渡", u8"世継昇格",
    // Diplomacy toward clans.
    u8"使者派遣", u8"婚姻", u8"同盟解消", u8"従属要求", u8"被従属", u8"従属解消", u8"和議", u8"総和睦",
    u8"不戦同盟", u8"軍事同盟", u8"独立", u8"臣従要求", u8"国替え", u8"盟主変更",
    // Toward groups, the Honganji, the court and the shogunate.
    u8"豪族 和議", u8"豪族 使者派遣", u8"豪族 外様化", u8"豪族 陣営移動", u8"外様 使者派遣", u8"外様 譜代化",
    u8"外様 追放", u8"本願寺 使者派遣", u8"本願寺 婚姻", u8"本願寺 和議", u8"本願寺 軍事同盟",
    u8"本願寺 同盟破棄", u8"朝廷 使者派遣", u8"朝廷 官職", u8"朝廷 停戦勧告", u8"朝廷 武家貴族",
    u8"幕府 使者派遣", u8"幕府 幕府推戴", u8"幕府 包囲網",
    // Armament and stratagems.
    u8"兵士募集", u8"鉄砲購入", u8"軍船建造", u8"安宅船建造", u8"鉄甲船建造", u8"武将駐留", u8"駐留解除",
    u8"築城", u8"城の普請", u8"兵糧の増加", u8"廃城", u8"城の破壊", u8"兵糧の減少", u8"城の混乱",
    u8"内応工作（新規）", u8"内応工作（予定済み）", u8"調略（侍大将）", u8"調略（城主・家老）", u8"隣国の不穏化",
    // Strategy.
    u8"援軍請求", u8"援軍の返答", u8"出陣", u8"順番組替え",
};

// Indexed by CommandFamily, so the order must match the enum.
const char8_t* const kFamilyNames[FAMILY_COUNT] = {u8"政治", u8"外交", u8"軍備", u8"戦略"};

// char8_t and char have the same size, so the UTF-8 bytes are handed on unchanged.
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace

CommandCounts CommandCounts_Take()
{
    // The array is value-initialised, so index 0, which the loop skips, stays 0.
    CommandCounts c{};
    for (int16_t k = 1; k < COMMANDKIND_COUNT; ++k) c[k] = CommandTally_Get(k);
    return c;
}

// The checks run in this order: diplomacy's range, then armament from COMMANDKIND_BOSHUU up to
// COMMANDKIND_ENGUN, then strategy to the end. Any kind outside these ranges, 0 included, falls
// through to politics.
CommandFamily CommandKind_Family(int16_t kind)
{
    if (kind >= COMMANDKIND_GAIKOU_FIRST && kind <= COMMANDKIND_GAIKOU_LAST) return FAMILY_GAIKOU;
    if (kind >= COMMANDKIND_BOSHUU && kind < COMMANDKIND_ENGUN) return FAMILY_GUNBI;
    if (kind >= COMMANDKIND_ENGUN && kind < COMMANDKIND_COUNT) return FAMILY_SENRYAKU;
    return FAMILY_SEIJI;
}

const char* CommandFamily_Name(CommandFamily family)
{
    return family >= 0 && family < FAMILY_COUNT ? Utf8(kFamilyNames[family]) : "";
}

// A kind at or below COMMANDKIND_NONE, or at or past COMMANDKIND_COUNT, is named "kind " followed
// by its number, so unknown kinds still show up in a summary.
std::string CommandKind_Name(int16_t kind)
{
    if (kind <= COMMANDKIND_NONE || kind >= COMMANDKIND_COUNT) return "kind " + std::to_string(kind);
    return std::string(CommandFamily_Name(CommandKind_Family(kind))) + " " + Utf8(kKindNames[kind]);
}

uint64_t CommandCounts_Family(const CommandCounts& counts, CommandFamily family)
{
    // The sum is 64-bit because it adds many 32-bit counts.
    uint64_t n = 0;
    for (int16_t k = 1; k < COMMANDKIND_COUNT; ++k)
        if (CommandKind_Family(k) == family) n += counts[k];
    return n;
}

const std::vector<int16_t>& CommandKinds_Ordinary()
{
    // The static list is built on the first call and returned by reference for the rest of the
    // run.
    static const std::vector<int16_t> kinds = {
        // Politics: the planned levies and main-castle move, the five domestic deciders, the
        // personnel deciders and the chain's rewards.
        1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19,
        // Diplomacy.
        23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 46, 47, 49, 51, 53, 54, 55,
        // Armament and stratagems.
        56, 57, 58, 59, 60, 61, 64, 65, 67, 68, 69, 70, 71, 72, 73, 74,
        // Strategy.
        75, 77,
    };
    return kinds;
}

const std::vector<int16_t>& CommandKinds_FewYears()
{
    static const std::vector<int16_t> kinds = {
        2, 3, 4, 5, 6, 7, 8, 10, 13, 15,                                // politics, with the reward 加増
        23, 24, 26, 29, 30, 31, 32, 34, 38, 39, 40, 41, 42, 49, 53, 54,  // diplomacy
        56, 57, 58, 59, 60, 61, 64, 65, 67, 68, 70, 72, 73, 74,         // armament and stratagems
        75, 77,                                                         // strategy
    };
    return kinds;
}

std::vector<int16_t> CommandKinds_NeverGiven(const CommandCounts& counts, const std::vector<int16_t>& kinds)
{
    std::vector<int16_t> never;
    // Kinds outside 1..COMMANDKIND_COUNT-1 are skipped instead of indexing past the array. A kind
    // listed twice is reported twice.
    for (int16_t k : kinds)
        if (k > COMMANDKIND_NONE && k < COMMANDKIND_COUNT && counts[k] == 0) never.push_back(k);
    return never;
}

std::vector<std::string> World_Sound_Violations(int startGenerals)
{
    std::vector<std::string> out;
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const Daimyouke& d = g_Daimyouke[c];
        // Clans marked gone are not checked; a clan still in the table has its funds checked
        // against 0 and the cap.
        if (d.gone != 0) continue;
        if (d.shikin < 0 || d.shikin > SOUND_FUNDS_MAX)
            out.push_back("clan " + std::to_string(c) + " funds " + std::to_string(d.shikin));
    }
    for (int g = 0; g < BUSHO_COUNT; ++g) {
        const Busho& b = g_Busho[g];
        if (!Busho_InPlay(b)) continue;
        if (b.heishi > SOUND_SOLDIERS_MAX)
            out.push_back("general " + std::to_string(g) + " soldiers " + std::to_string(b.heishi));
        if (b.teppou > SOUND_GUNS_MAX)
            out.push_back("general " + std::to_string(g) + " guns " + std::to_string(b.teppou));
    }
    if (startGenerals > 0) {
        const int living = Living_Generals();
        // Multiplying both sides by 100 avoids integer division, and a count exactly on a bound
        // passes. With 400 generals at the start and 190 living, 19000 < 20000, so the line is
        // reported.
        if (living * 100 < startGenerals * SOUND_GENERALS_LOW_PCT ||
            living * 100 > startGenerals * SOUND_GENERALS_HIGH_PCT)
            out.push_back("living generals " + std::to_string(living) + " of " + std::to_string(startGenerals) +
                          " at the start");
    }
    return out;
}

}  // namespace harness
