// Update step 9, sub-steps 1 and 2: uprisings and religious uprisings. Discontented castles
// rise and suffer damage; some raise a leader from the reserved generals whose army attacks the
// castle; the player sees the provinces, the attacked castles and the castles lost.
#include <algorithm>
#include <cstring>

#include "events/events.h"
#include "events/events_kouzan.h"
#include "events/events_restore.h"
#include "map/map_view.h"
#include "senryaku/senryaku.h"
#include "shell/app_state.h"
#include "shell/text.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/entity_names.h"
#include "tables/event_display.h"
#include "tables/game_tables.h"
#include "tables/kuni_query.h"
#include "tables/list_helpers.h"
#include "tables/random.h"
#include "tables/roster_upkeep.h"
#include "tables/siro_list.h"
#include "turn/koushin.h"

namespace {

// Every uprising step shares the one work record g_KouzanIkki: its ikki list of castle and leader
// pairs, its province marks and affected provinces, and eventSiro.
KouzanIkkiWork& W() { return g_KouzanIkki; }

uint8_t Player() { return g_AppState.playerClan; }
// False when the player clan index is CLAN_COUNT or above, so a state with no player clan never
// takes the player's paths.
bool PlayersSiro(int16_t c) { return Siro_IsValid(c) && Player() < CLAN_COUNT && Clan_Index(g_Siro[c].ownerClan) == Player(); }
// A castle held by no clan and no group; both outbreak scans skip such castles.
bool Unowned(const Siro& s) { return Clan_Index(s.ownerClan) >= CLAN_COUNT && s.ownerGroup == -1; }
// A general counts as in play only when he is placed and alive; a pool general who is not in play
// is free to lead a new uprising.
bool InService(int16_t b) { return g_Busho[b].unplaced == 0 && g_Busho[b].dead == 0; }

// Saturates a 64-bit result into the int32 range, so scaled castle values cannot wrap.
int32_t S32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

const uint8_t kIkkouKuni[12] = {13, 14, 16, 23, 24, 25, 26, 28, 32, 33, 34, 36};
const uint8_t kIkkouCore[6] = {13, 14, 25, 26, 32, 36};
// 1550..1554 .. 1580..1584, then 1585: column 0 (core), column 1.
const uint8_t kIkkouBase[8][2] = {{40, 0}, {60, 20}, {80, 40}, {100, 60}, {80, 40}, {60, 20}, {40, 0}, {0, 0}};

void List_Clear()
{
    // A castle of -1 ends the list for every reader, so clearing sets every slot to {-1, -1}.
    for (IkkiEntry& e : W().ikki) e = {-1, -1};
}

void List_Append(int16_t castle, int16_t leader)
{
    // The pair goes into the first slot whose castle is -1; when every slot is taken, the pair is
    // not recorded.
    for (IkkiEntry& e : W().ikki) {
        if (e.castle == -1) {
            e = {castle, leader};
            return;
        }
    }
}

// Pool generals are the IKKI_POOL_SIZE consecutive numbers from first that carry the special mark
// (3 for ordinary uprisings, 4 for religious ones); this counts those now in play.
int16_t Busy_Count(int16_t first, int8_t special)
{
    int16_t n = 0;
    for (int16_t b = first; b < first + IKKI_POOL_SIZE; ++b) {
        if (g_Busho[b].special == special && InService(b)) ++n;
    }
    return n;
}

int16_t Free_Find(int16_t first, int8_t special)
{
    // Returns the lowest-numbered pool general with the mark who is not in play, or -1.
    for (int16_t b = first; b < first + IKKI_POOL_SIZE; ++b) {
        if (g_Busho[b].special == special && !InService(b)) return b;
    }
    return -1;
}

// The soldiers of a leader's army: (Y x k / 100) x ((base - s) x (r + 50) / 10000), truncated.
uint16_t Army_Size(const Siro& s, int32_t k, int32_t base, int32_t r, int32_t extra)
{
    const int64_t y = int64_t{s.kokudaka} * k / 100;
    // Example: kokudaka 5000 with k 10 gives y 500; with base 100, support 30 and r 50 that is 500
    // x 70 x 100 / 10000 = 350. Support above base gives a negative count, which the clamp raises
    // to 0.
    const int64_t n = y * (base - s.support) * (r + 50) / 10000 + extra;
    return static_cast<uint16_t>(std::clamp<int64_t>(n, 0, 60000));
}

void Army_Set(Busho& g, uint16_t soldiers, int32_t gunFloor, int16_t castle, int16_t leader)
{
    Busho_Heishi_Set(g.heishiMax, soldiers);
    g.heishi = g.heishiMax;
    const int32_t level = g_Siro[castle].teppouSeisan;
    // Guns are the smaller of a rate from the castle's gun production and a rate from the leader's
    // Chibo; gunFloor raises only the first. Example: production 15 gives (15 - 9) x 5 = 30, and
    // Chibo 80 gives 80 / 8 + 10 = 20, so 20 guns.
    const int32_t byLevel = std::max(gunFloor, (level - 9) * 5);
    const int32_t byWit = Busho_Ability_Get(leader, AbilityKind::Chibo) / 8 + 10;
    g.teppou = static_cast<uint16_t>(std::clamp(std::min(byLevel, byWit), 0, 9999));
    // Marking him placed and alive puts him in play, so Busy_Count counts him and Free_Find no
    // longer returns him.
    g.unplaced = 0;
    g.dead = 0;
    g.appeared = 1;
}

// The candidates' rule for a leader from the pool, after the support test.
bool Pool_Leads(int16_t castle, int16_t& busy, int16_t first, int8_t special, uint8_t type)
{
    const Siro& s = g_Siro[castle];
    // busy counts pool leaders in play plus those taken during this run; at the pool size no more
    // leaders rise.
    if (busy >= IKKI_POOL_SIZE) return false;
    // The higher the castle's support, the rarer a leader: with support 20 the roll must beat 170,
    // and with support 50 it must beat 200.
    if (!(Rand_Mod(201) > s.support + 150)) return false;
    // A manned player castle resists: it takes the lighter damage again and raises no leader, and
    // busy is not raised.
    if (PlayersSiro(castle) && Ikki_PlayerSiro_Resist(castle, type)) return false;
    // busy rises before the free general is looked up, so a failed lookup still uses up a place in
    // the pool.
    ++busy;
    const int16_t leader = Free_Find(first, special);
    if (leader == -1) return false;
    Ikki_Leader_Setup(castle, leader, type);
    List_Append(castle, leader);
    return true;
}

}  // namespace

void Ikki_Damage_Apply(int16_t castle, uint8_t type, uint8_t full)
{
    if (!Siro_IsValid(castle)) return;
    Siro& s = g_Siro[castle];
    // Only a full outbreak marks the province; mark 1 never overwrites a mark of 2.
    if (full && Kuni_IsValid(s.kuni)) {
        if (W().marks[s.kuni] != 2) W().marks[s.kuni] = 1;
    }
    const bool religious = type == KOUZANEV_IKKOU;
    // Each value is scaled by (base - roll) / 1000, and religious uprisings use lower bases and
    // wider rolls. Example: order 100 and a roll of 50 in an ordinary uprising give 100 x 850 /
    // 1000 = 85.
    const int64_t order = int64_t{s.chian} * ((religious ? 800 : 900) - Rand_Mod(religious ? 201 : 101)) / 1000;
    const int64_t harvest = int64_t{s.shuukaku} * ((religious ? 700 : 800) - Rand_Mod(religious ? 301 : 201)) / 1000;
    const int64_t old = s.kokudaka;
    const int64_t yield = old * ((religious ? 900 : 1000) - Rand_Mod(religious ? 201 : 101)) / 1000;
    const int64_t food = int64_t{s.hyourou} * ((religious ? 900 : 1000) - Rand_Mod(religious ? 201 : 101)) / 1000;
    // ratio is the percent of kokudaka kept, taken before the floor of 1; old 2000 and new 1800
    // give 90, so a nouhei yield of 300 becomes 270. An old kokudaka of 0 gives ratio 0, which
    // zeroes both derived values.
    const int64_t ratio = old == 0 ? 0 : yield * 100 / old;
    // Every damaged value keeps at least 1; order and harvest also stay at or below 255.
    s.chian = static_cast<uint8_t>(std::clamp<int64_t>(order, 1, 255));
    s.shuukaku = static_cast<uint8_t>(std::clamp<int64_t>(harvest, 1, 255));
    s.kokudaka = S32(std::max<int64_t>(yield, 1));
    s.hyourou = S32(std::max<int64_t>(food, 1));
    s.nouheiYield = S32(int64_t{s.nouheiYield} * ratio / 100);
    s.hatamotoBase = S32(int64_t{s.hatamotoBase} * ratio / 100);
    const int c = Clan_Index(s.ownerClan);
    if (full && c < CLAN_COUNT) {
        uint8_t& standing = g_Daimyouke[c].repBonus;
        // Only a full outbreak touches the owner clan's repBonus: the higher the standing, the
        // likelier it drops by one.
        if (Rand_Mod(50) + 1 < standing) --standing;
    }
}

uint8_t Ikki_PlayerSiro_Resist(int16_t castle, uint8_t type)
{
    // An unmanned castle returns 0 with no damage, so the uprising goes on; a manned castle takes
    // the lighter damage (no province mark, no repBonus loss) and returns 1.
    if (Siro_Unmanned_Test(castle)) return 0;
    Ikki_Damage_Apply(castle, type, 0);
    return 1;
}

void Ikki_Leader_Setup(int16_t castle, int16_t leader, uint8_t type)
{
    if (!Siro_IsValid(castle) || !Busho_IsValid(leader)) return;
    const Siro& s = g_Siro[castle];
    Busho& g = g_Busho[leader];
    const int32_t r = Rand_Mod(101);
    const bool religious = type == KOUZANEV_IKKOU;
    // A religious army draws on 20% of kokudaka against base 150, and an ordinary one on 10%
    // against base 100, so it can still grow at support levels where an ordinary army would be 0.
    const uint16_t soldiers = religious ? Army_Size(s, 20, 150, r, 0) : Army_Size(s, 10, 100, r, 0);
    Army_Set(g, soldiers, 0, castle, leader);
    // The leader takes the castle's name as his family name and a fixed label as his given name.
    memcpy(g.familyName, s.name, sizeof g.familyName);
    memset(g.givenName, 0, sizeof g.givenName);
    Text_Format(g.givenName, sizeof g.givenName, "%s", religious ? "門徒衆" : "一揆衆");
}

void IkkouIkki_Chief_Setup(int16_t castle)
{
    if (!Siro_IsValid(castle)) return;
    const int32_t r = Rand_Mod(101);
    // The chief's army uses 10% of kokudaka against base 150, plus 100 soldiers; his gun floor of
    // 10 can still be cut by the Chibo rate.
    Army_Set(g_Busho[IKKOU_CHIEF], Army_Size(g_Siro[castle], 10, 150, r, 100), 10, castle, IKKOU_CHIEF);
}

int32_t IkkouIkki_BaseChance_Get(uint8_t kuni, int32_t year)
{
    if (std::find(kIkkouKuni, kIkkouKuni + 12, kuni) == kIkkouKuni + 12) return 0;
    if (year < 1550 || year > 1585) return 0;
    const int column = std::find(kIkkouCore, kIkkouCore + 6, kuni) != kIkkouCore + 6 ? 0 : 1;
    // The row is the five-year block from 1550, capped at row 7. Example: 1567 gives row 3, so 100
    // in a core province and 60 in another listed province; 1585 gives row 7 and 0.
    return kIkkouBase[std::min(7, (year - 1550) / 5)][column];
}

int32_t IkkouIkki_ChiefChance_Get(int32_t year)
{
    // The chance that a candidate castle raises the chief: 0 before 1560, 20 in the 1560s, 30 in
    // the 1570s and 10 after.
    if (year <= 1559) return 0;
    if (year <= 1569) return 20;
    if (year <= 1579) return 30;
    return 10;
}

void Ikki_Outbreak_Run()
{
    // Each castle is looked at once, so n never exceeds SIRO_COUNT.
    static int16_t candidates[SIRO_COUNT];
    int n = 0;
    for (int c = 0; c < SIRO_COUNT; ++c) {
        Siro& s = g_Siro[c];
        const int16_t id = static_cast<int16_t>(c);
        // A nonzero ikkiRisk skips the castle, and each castle that passes is given a risk, so it
        // is not looked at again until something brings that risk back to zero.
        if (s.support >= 60 || Unowned(s) || Siro_HouseSeat_Test(id, 100) || s.ikkiRisk != 0) continue;
        s.ikkiRisk = static_cast<uint8_t>(9 + Rand_Mod(10));
        // Support 30 needs a roll above 70 to make the castle a candidate.
        if (s.support + 40 < Rand_Mod(101)) candidates[n++] = id;
    }
    // Every candidate is damaged; only candidates with support below 50 go on to try for a leader.
    for (int i = 0; i < n; ++i) Ikki_Damage_Apply(candidates[i], KOUZANEV_IKKI, 1);
    List_Clear();
    // Special mark 3 marks the ordinary uprising pool.
    int16_t busy = Busy_Count(IKKI_LEADER_FIRST, 3);
    for (int i = 0; i < n; ++i) {
        if (g_Siro[candidates[i]].support >= 50) continue;
        Pool_Leads(candidates[i], busy, IKKI_LEADER_FIRST, 3, KOUZANEV_IKKI);
    }
}

void IkkouIkki_Outbreak_Run()
{
    // The list is cleared before the year and Honganji checks, so an early return leaves an empty
    // list for the presentation.
    List_Clear();
    const int32_t year = g_SysData.year;
    if (g_Daimyouke[CLAN_HONGANJI].gone == 1 || year < 1550 || year > 1585) return;
    static int16_t candidates[SIRO_COUNT];
    int n = 0;
    for (uint8_t kuni : kIkkouKuni) {
        const int32_t c = IkkouIkki_BaseChance_Get(kuni, year);
        if (c == 0) continue;
        int16_t first = 0, end = 0;
        // A province's castles are the numbers from first up to end, exclusive.
        Kuni_SiroRange_Get(kuni, &first, &end);
        for (int16_t id = first; id < end && id < SIRO_COUNT; ++id) {
            Siro& s = g_Siro[id];
            if (s.support >= 80 || Unowned(s) || Siro_HouseSeat_Test(id, 100)) continue;
            const int owner = Clan_Index(s.ownerClan);
            // Castles Honganji holds never rise, and a nonzero ikkouRisk skips the castle as
            // ikkiRisk does for ordinary uprisings.
            if (owner == CLAN_HONGANJI || s.ikkouRisk != 0) continue;
            s.ikkouRisk = static_cast<uint8_t>(6 + Rand_Mod(7));
            int32_t bonus = 0;
            if (owner < CLAN_COUNT) {
                const uint8_t kind = g_Daimyouke[owner].gaikou[CLAN_HONGANJI].kind;
                // The owner's relation kind with Honganji adds 50, 100 or 150 for kinds 0, 1 and
                // 8, and 0 for any other kind or for a castle with no clan.
                bonus = kind == 0 ? 50 : (kind == 1 ? 100 : (kind == 8 ? 150 : 0));
            }
            // Example: bonus 100, base chance 80 and support 30 make the castle a candidate when
            // the roll is below 150.
            if (Rand_Mod(500) < bonus + c - s.support) candidates[n++] = id;
        }
    }
    for (int i = 0; i < n; ++i) Ikki_Damage_Apply(candidates[i], KOUZANEV_IKKOU, 1);
    // The chief leads at most one uprising per run, and only when he is not already in play.
    bool chiefFree = !InService(IKKOU_CHIEF);
    int16_t busy = Busy_Count(IKKOU_LEADER_FIRST, 4);
    for (int i = 0; i < n; ++i) {
        const int16_t castle = candidates[i];
        if (g_Siro[castle].support >= 60) continue;
        if (chiefFree && Rand_Percent_Check(IkkouIkki_ChiefChance_Get(year))) {
            // A resisting player castle gets neither the chief nor a pool leader, and chiefFree
            // stays set for later castles.
            if (PlayersSiro(castle) && Ikki_PlayerSiro_Resist(castle, KOUZANEV_IKKOU)) continue;
            IkkouIkki_Chief_Setup(castle);
            List_Append(castle, IKKOU_CHIEF);
            chiefFree = false;
            continue;
        }
        Pool_Leads(castle, busy, IKKOU_LEADER_FIRST, 4, KOUZANEV_IKKOU);
    }
}

void Ikki_Siro_Take(int16_t castle, int16_t leader)
{
    if (!Siro_IsValid(castle) || !Busho_IsValid(leader)) return;
    Siro& s = g_Siro[castle];
    Busho& g = g_Busho[leader];
    // An ordinary uprising leader (mark 3) holds the castle himself as a lord outside any clan.
    if (g.special == 3) {
        s.ownerClan = -1;
        s.ownerGroup = -1;
        s.lord = leader;
        s.lordClass = LORDCLASS_SPECIAL;
        g.homeCastle = castle;
        g.stationCastle = -1;
        g.post = POST_SHUKUSHOU;
        return;
    }
    // A Honganji without castles comes back with this one and leaves the landless list.
    uint8_t* landless = g_LandlessClans;
    // The landless list ends at the first 255; removing Honganji shifts the later entries down one
    // place and refills the last slot with 255.
    for (int i = 0; i < CLAN_COUNT && landless[i] != 255; ++i) {
        if (landless[i] != CLAN_HONGANJI) continue;
        Daimyouke_ReviveAtSiro_Apply(CLAN_HONGANJI, castle);
        memmove(landless + i, landless + i + 1, static_cast<size_t>(CLAN_COUNT - 1 - i));
        landless[CLAN_COUNT - 1] = 255;
        break;
    }
    // Any other leader hands the castle to Honganji, whose head becomes its lord, and serves there
    // as a samurai of the clan.
    s.ownerClan = static_cast<int8_t>(CLAN_HONGANJI);
    s.ownerGroup = -1;
    s.lord = g_Daimyouke[CLAN_HONGANJI].toushu;
    s.lordClass = 0;
    g.homeCastle = -1;
    g.stationCastle = castle;
    g.post = POST_SAMURAI;
    g.clan = static_cast<int8_t>(CLAN_HONGANJI);
}

// ---- presentation and battles

namespace {

// Presentation state kept across calls of Ikki_Presentation_Step.
struct Show {
    int32_t i;        // the affected province shown
    int32_t inKuni;   // entries of the province still to fight
    int32_t current;  // the entry fought next
    // line is 1 for the province message and 2 for the castle message; army is set when the
    // province has entries to fight.
    uint8_t line;
    uint8_t army;
    // Entries of the whole list still to fight.
    int32_t left;
    // The attack's outcome: 1 when the castle was taken, 0 when the attack failed, 255 before any
    // attack.
    uint8_t result;
    // The castle's owner clan before the attack, kept to tell whether the player lost it.
    int8_t former;
    uint8_t wide;     // province count
    char text[256];
};
Show s_Show;

void Castle_Line(uint8_t type, int16_t castle, char* out, int32_t size)
{
    char name[ENTITY_NAME_BUFFER];
    Entity_Name_Copy(NAMEKIND_SIRO, castle, name);
    Text_Format(out, size, type == KOUZANEV_IKKI ? "%s城で一揆が起きました" : "%s城で一向一揆が起きました", name);
}

// After an entry was fought and told: the next entry of the province, or the next province;
// 1 when the last province is done.
uint8_t Entry_Done()
{
    // Lowers both counters and sends the caller back to sub-step 1.
    Show& v = s_Show;
    KouzanIkkiWork& w = W();
    --v.left;
    --v.inKuni;
    g_AppState.subStep = 1;
    if (v.inKuni <= 0) {
        v.inKuni = 0;
        ++v.i;
        return v.i >= v.wide ? 1 : 0;
    }
    const uint8_t p = w.affected[v.i];
    // Looks past the current entry for the next one in the same province; when none is found,
    // moves on to the next province even if inKuni still counts more.
    for (int e = v.current + 1; e < IKKI_LIST_MAX && w.ikki[e].castle != -1; ++e) {
        if (g_Siro[w.ikki[e].castle].kuni == p) {
            v.current = e;
            return 0;
        }
    }
    v.inKuni = 0;
    ++v.i;
    return v.i >= v.wide ? 1 : 0;
}

}  // namespace

// Returns 1 when every affected province is done, 0 to be called again. Sub-steps: 0 sets up, 1
// picks a province or entry, 4 shows a message, 12 fights, 3 settles the outcome, 5 shows a
// capture message.
uint8_t Ikki_Presentation_Step(uint8_t type)
{
    KouzanIkkiWork& w = W();
    Show& v = s_Show;
    AppState& a = g_AppState;
    const uint8_t player = Player();
    switch (a.subStep) {
    case 0:
        w.eventSiro = -1;
        v.i = 0;
        v.inKuni = 0;
        v.result = 255;
        v.line = 1;
        v.current = 0;
        a.messageWait = 1;
        v.left = 0;
        while (v.left < IKKI_LIST_MAX && w.ikki[v.left].castle != -1) ++v.left;
        // The number of affected provinces to show.
        v.wide = w.count;
        a.subStep = 1;
        return 0;
    case 1: {
        if (v.i >= v.wide) return 1;
        if (v.inKuni > 0) {
            const int16_t castle = w.ikki[v.current].castle;
            w.eventSiro = castle;
            // An ordinary uprising at a computer castle gets no castle message and goes straight
            // to the fight.
            if (type == KOUZANEV_IKKI && !PlayersSiro(castle)) {
                a.subStep = 12;
                return 0;
            }
            v.line = 2;
            Wait_Elapsed(1, 0);
            a.subStep = 4;
            return 0;
        }
        const uint8_t p = w.affected[v.i];
        // Provinces are added to the map list one by one, so the map shows every province handled
        // so far.
        g_MapView.kuniList[v.i] = p;
        g_MapView.kuniCount = static_cast<uint8_t>(v.i + 1);
        Map_ProvinceList_Paint();
        Wait_Elapsed(1, 0);
        v.line = 1;
        v.army = 0;
        if (v.left > 0) {
            int found = 0;
            for (int e = 0; e < IKKI_LIST_MAX && w.ikki[e].castle != -1; ++e) {
                if (g_Siro[w.ikki[e].castle].kuni != p) continue;
                // The province's first entry becomes current, and found counts all of its entries.
                if (found == 0) v.current = e;
                ++found;
            }
            if (found > 0) {
                v.army = 1;
                v.inKuni = found;
                w.eventSiro = w.ikki[v.current].castle;
            }
        }
        a.subStep = 4;
        return 0;
    }
    case 4: {
        if (v.line == 1) {
            char kuni[ENTITY_NAME_BUFFER];
            Entity_Name_Copy(NAMEKIND_KUNI, w.affected[v.i], kuni);
            Text_Format(v.text, sizeof v.text, "%s国%s", kuni, type == KOUZANEV_IKKI ? "で一揆が起きました" : "で一向一揆が起きました");
        } else {
            Castle_Line(type, w.eventSiro, v.text, sizeof v.text);
        }
        StatusLine_Text_Draw(v.text);
        // A castle message for one of the player's castles takes the longer wait.
        const uint8_t k = v.army && v.line == 2 && PlayersSiro(w.eventSiro) ? 1 : 0;
        if (!Wait_Elapsed(0, Message_WaitTime_Get(k, static_cast<int16_t>(v.i), v.wide))) return 0;
        if (!v.army) {
            ++v.i;
            if (v.i >= v.wide) return 1;
            a.subStep = 1;
            return 0;
        }
        // After the province message, a religious uprising or one at a player's castle shows its
        // castle message first; after the castle message the fight starts.
        if ((type == KOUZANEV_IKKI && !PlayersSiro(w.eventSiro)) || v.line == 2) {
            a.subStep = 12;
            return 0;
        }
        v.line = 2;
        Wait_Elapsed(1, 0);
        return 0;
    }
    case 12: {
        const int16_t castle = w.ikki[v.current].castle;
        // The owner is read before the attack so that sub-steps 3 and 5 can tell whether the
        // player lost the castle.
        v.former = g_Siro[castle].ownerClan;
        // subStep is set to 3 before the attack runs, so a later call resumes at settling and does
        // not fight again.
        a.subStep = 3;
        v.result = static_cast<uint8_t>(Ikki_Kougeki_Run(castle, w.ikki[v.current].leader));
        [[fallthrough]];
    }
    case 3: {
        a.subStep = 3;
        const int16_t castle = w.ikki[v.current].castle;
        const int16_t leader = w.ikki[v.current].leader;
        if (v.result == 1) {
            Ikki_Siro_Take(castle, leader);
        } else if (v.result == 0 && Busho_IsValid(leader)) {
            g_Busho[leader].unplaced = 1;
            g_Busho[leader].homeCastle = -1;
            g_Busho[leader].stationCastle = -1;
        }
        const bool lost = player < CLAN_COUNT && Clan_Index(v.former) == player;
        // A capture message is shown for every religious capture, but for an ordinary one only
        // when it took a player's castle.
        if (v.result == 1 && (type == KOUZANEV_IKKOU || lost)) {
            char name[ENTITY_NAME_BUFFER];
            Entity_Name_Copy(NAMEKIND_SIRO, castle, name);
            Text_Format(v.text, sizeof v.text, type == KOUZANEV_IKKI ? "%s城が一揆の手に落ちました" : "%s城が一向一揆に占領されました", name);
            Wait_Elapsed(1, 0);
            a.subStep = 5;
            return 0;
        }
        return Entry_Done();
    }
    case 5: {
        StatusLine_Text_Draw(v.text);
        const bool lost = player < CLAN_COUNT && Clan_Index(v.former) == player;
        if (!Wait_Elapsed(0, Message_WaitTime_Get(lost ? 1 : 0, static_cast<int16_t>(v.i), v.wide))) return 0;
        return Entry_Done();
    }
    default: return 1;
    }
}
