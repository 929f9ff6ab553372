// Which personnel commands a clan may choose, and which generals, castles, provinces and court
// titles each command offers.
#include <algorithm>

#include "command/command_work.h"
#include "frontend/rule_options.h"
#include "seiji/jinji.h"
#include "seiji/jinji_kouho.h"
#include "seiji/seiji_steps.h"
#include "shell/app_state.h"
#include "tables/busho_ability.h"
#include "tables/busho_status.h"
#include "tables/daimyouke_list.h"
#include "tables/game_tables.h"
#include "tables/list_helpers.h"
#include "tables/record_ids.h"
#include "tables/siro_list.h"
#include "tables/siro_sum.h"
#include "tables/sorted_lists.h"

namespace {

// Title numbers by level 11..18: first and last.
const int16_t kTitleRange[8][2] = {{19, 24}, {25, 33}, {34, 46}, {47, 66},
                                   {67, 69}, {70, 82}, {83, 91}, {92, 95}};

// Holds the last result of Jinji_Command_Available.
uint8_t s_available;

// A none clan never matches. Otherwise only the clan indexes are compared.
bool Same_Clan(int a, uint8_t clan) { return !Clan_IsNone(a) && Clan_Index(a) == Clan_Index(clan); }

int16_t Head_Of(uint8_t clan) { return Clan_IsValid(clan) ? g_Daimyouke[Clan_Index(clan)].toushu : -1; }

// An invalid castle counts as not besieged.
bool Besieged(int16_t castle) { return Siro_IsValid(castle) && !Clan_IsNone(g_Siro[castle].kakomiClan); }

bool Heir_Of(uint8_t clan, int16_t general)
{
    // A negative general is refused before the heir slots are searched, so he never matches a
    // slot.
    if (!Clan_IsValid(clan) || general < 0) return false;
    for (int16_t h : g_Daimyouke[Clan_Index(clan)].yotsugi)
        if (h == general) return true;
    return false;
}

uint32_t Funds_Of(uint8_t clan)
{
    // An invalid clan has 0 funds, so only a price of 0 is affordable for it.
    return Clan_IsValid(clan) ? static_cast<uint32_t>(g_Daimyouke[Clan_Index(clan)].shikin) : 0;
}

bool Affordable(uint8_t clan, uint32_t money) { return money <= Funds_Of(clan); }

// In play, of the clan, not yet the object of a personnel command this turn, not an outsider.
bool Base_Candidate(uint8_t clan, int16_t g)
{
    // Acted values 2 and 3 are set by Busho_JinjiActed_Mark.
    const Busho& b = g_Busho[g];
    // The clan is asked first: it turns away most generals with one compare.
    return Same_Clan(b.clan, clan) && Busho_Active_Test(g) && b.acted != 2 && b.acted != 3 &&
           !Busho_Outsider_Test(g);
}

// True for a member of a samurai band that someone else heads. Command 10 refuses such generals.
bool In_OtherHeadedBand(int16_t g)
{
    const int16_t grp = g_Busho[g].group;
    if (!Group_IsValid(grp)) return false;
    const BushoGroup& bg = g_BushoGroup[grp];
    return bg.kind == GROUPKIND_SAMURAI && bg.head != g;
}

// Generals of the head's group in play (追放 may not expel them).
bool In_HeadGroup(uint8_t clan, int16_t g)
{
    const int16_t head = Head_Of(clan);
    if (!Busho_IsValid(head)) return false;
    const int16_t grp = g_Busho[head].group;
    return Group_IsValid(grp) && g_Busho[g].group == grp;
}

// Castles not under siege that each general lords, counted up to 2 as
// Busho_JoushuCount_Class(g, 1) counts them, in one pass over the castles.
void Lordships_Count(uint8_t* counts)
{
    // The counts array must hold BUSHO_COUNT entries. The cap at 2 is enough because 12 asks for
    // exactly 2 and 13 for at least 1.
    std::fill(counts, counts + BUSHO_COUNT, uint8_t{0});
    for (const Siro& s : g_Siro) {
        if (!Busho_IsValid(s.lord) || !Clan_IsNone(s.kakomiClan)) continue;
        if (counts[s.lord] < 2) ++counts[s.lord];
    }
}

// `lordships`: Lordships_Count's counts, asked by 12 and 13.
bool Id_Condition(uint8_t clan, int16_t g, uint8_t id, const uint8_t* lordships)
{
    // Lordships are read only for 12 and 13, the only ids for which Jinji_Busho_List refills them.
    const Busho& b = g_Busho[g];
    const bool head = g == Head_Of(clan);
    switch (id) {
    case 10: return b.ryouyou < 1 && !head && !In_OtherHeadedBand(g);
    case 11: return b.ryouyou < 1 && !head && b.post != 4 && Jinji_Taishu_Eligible(g);
    case 12: return b.ryouyou < 1 && !head && lordships[g] == 2 && Busho_KyojouKouho_Test(g);
    case 13: return b.ryouyou < 1 && !head && lordships[g] >= 1;
    case 14: return !Heir_Of(clan, g) && b.married == 0;
    // 15 takes only post-4 generals whose stipend is under 1,000,000.
    case 15: return b.post == 4 && b.stipend < 1000000;
    case 16: return !head && Jinji_KanshokuKouho_Test(clan, g);
    case 18:
        return !Heir_Of(clan, g) && !head && b.married != 1 && b.yorioya == -1 && !In_HeadGroup(clan, g);
    case 19:
        // Either test admits him. With year 1560, birth year 1530 and declineAge 29, the second
        // test gives 30 ≥ 30 and passes.
        return !head && (Busho_Age_Get(g) >= 40 ||
                         static_cast<int32_t>(g_SysData.year) - b.birthYear >= b.declineAge + 1);
    default: return false;
    }
}

// A list counts as empty when it has no entries or starts with -1.
bool List_Empty(std::span<const int16_t> list) { return list.empty() || list[0] == -1; }

// The three removals of 城主任命's availability on a candidate list.
void Joushu_Removals(std::span<int16_t> generals, int32_t maxKokudaka)
{
    // Removal is in place, and the index is not advanced after a removal, so the entry now at i is
    // tested next. A post-4 general is dropped when he has no group and no free group slot exists,
    // or when his stipend exceeds the richest castle. Anyone failing Jinji_Joushu_Eligible is
    // dropped too.
    const bool noFreeGroup = BushoGroup_FreeSlot_Find() < 0;
    size_t i = 0;
    while (i < generals.size() && generals[i] != -1) {
        const int16_t g = generals[i];
        const Busho& b = g_Busho[g];
        const bool remove = (noFreeGroup && b.post == 4 && !Group_IsValid(b.group)) ||
                            (b.post == 4 && b.stipend > maxKokudaka) || !Jinji_Joushu_Eligible(g);
        if (remove) List_S16_Remove(generals, g, static_cast<int32_t>(generals.size()));
        else ++i;
    }
}

int32_t MaxKokudaka_Of(std::span<const int16_t> castles)
{
    const int16_t c = Siro_List_MaxKokudaka_Get(castles);
    // With no valid castle the maximum is 0, so every post-4 general with a positive stipend is
    // removed.
    return Siro_IsValid(c) ? g_Siro[c].kokudaka : 0;
}

bool Priced_Ok(uint8_t clan, uint8_t id)
{
    // This call leaves the price in the globals as a side effect. The CP check comes before the
    // funds check.
    Jinji_Cost_SetFor(clan, id);
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    if (d.cp < g_CommandWork.cpCost) return false;
    // The funds check is skipped for 16 because Jinji_KanshokuKouho_Test checks each candidate's
    // title price against funds.
    return id == 16 || Affordable(clan, static_cast<uint32_t>(g_ListWidget.amount));
}

// These scratch buffers are shared by the availability tests. Candidates_Any overwrites
// s_generals, and case 10 then filters that same content.
int16_t s_generals[BUSHO_COUNT];
int16_t s_castles[SIRO_COUNT];

bool Candidates_Any(uint8_t clan, uint8_t id)
{
    Jinji_Busho_List(clan, s_generals, id);
    return !List_Empty(s_generals);
}

}  // namespace

void Jinji_Busho_List(uint8_t clan, std::span<int16_t> out, uint8_t id)
{
    // The output is filled with -1, so it stays terminated when fewer candidates fit.
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_IsValid(clan)) return;
    // 12 and 13 ask each candidate how many castles he lords: the castles are walked once for
    // all of them, not once for each.
    static uint8_t s_lordships[BUSHO_COUNT];
    // The static counts persist between calls, and for other ids they are not refilled.
    if (id == 12 || id == 13) Lordships_Count(s_lordships);
    size_t n = 0;
    for (int16_t g = Busho_ClanNext_Find(0, clan); g < BUSHO_COUNT && n < out.size();
         g = Busho_ClanNext_Find(g + 1, clan)) {
        if (Base_Candidate(clan, g) && Id_Condition(clan, g, id, s_lordships)) out[n++] = g;
    }
}

void Jinji_JoushuSiro_List(uint8_t clan, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_IsValid(clan)) return;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    size_t n = 0;
    for (int16_t c = 0; c < SIRO_COUNT && n < out.size(); ++c) {
        const Siro& s = g_Siro[c];
        // A castle qualifies when the clan owns it, it is not besieged, its haijou is 0, the head
        // himself lords it, no group owns it and it is not the main castle.
        if (Same_Clan(s.ownerClan, clan) && !Besieged(c) && s.haijou == 0 && s.lord == d.toushu &&
            s.ownerGroup == -1 && c != d.honjou)
            out[n++] = c;
    }
}

void Jinji_JoushuSiro_Filter(int16_t general, std::span<int16_t> castles)
{
    // Only post-4 generals are filtered. Other generals keep every castle.
    if (!Busho_IsValid(general) || g_Busho[general].post != 4) return;
    const int32_t stipend = g_Busho[general].stipend;
    size_t i = 0;
    while (i < castles.size() && castles[i] != -1) {
        const int16_t c = castles[i];
        // Only castles worth more than his stipend are kept: with a stipend of 5000, a castle of
        // 6000 stays and one of 5000 goes.
        if (!Siro_IsValid(c) || g_Siro[c].kokudaka <= stipend)
            List_S16_Remove(castles, c, static_cast<int32_t>(castles.size()));
        else ++i;
    }
}

void Jinji_JoushuKouho_Filter(std::span<int16_t> generals, std::span<const int16_t> castles)
{
    Joushu_Removals(generals, MaxKokudaka_Of(castles));
}

void Jinji_TaishuKuni_List(uint8_t clan, std::span<uint8_t> out)
{
    // 255 fills the unused slots and ends the list.
    std::fill(out.begin(), out.end(), uint8_t{255});
    if (!Clan_IsValid(clan)) return;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // When the main castle is invalid the value is -1, so no province is excluded for holding it.
    const int honjouKuni = Siro_IsValid(d.honjou) ? g_Siro[d.honjou].kuni : -1;
    size_t n = 0;
    for (uint8_t k = 0; k < KUNI_COUNT && n < out.size(); ++k) {
        const Kuni& kn = g_Kuni[k];
        // A province qualifies when the clan controls it, it is not the main castle's province, it
        // has no taishu and it has at least one directly held castle.
        if (Same_Clan(kn.shihai, clan) && k != honjouKuni && kn.taishu == -1 &&
            Kuni_SiroScope_Count(SIROSCOPE_CHOKKATSU, static_cast<int16_t>(Clan_Index(clan)), k) != 0)
            out[n++] = k;
    }
}

uint8_t Busho_KyojouSiro_Test(int16_t general, int16_t castle)
{
    if (!Busho_IsValid(general) || !Siro_IsValid(castle)) return 0;
    const Busho& b = g_Busho[general];
    const Siro& s = g_Siro[castle];
    if (s.lord != general || Besieged(castle) || castle == b.homeCastle) return 0;
    // The head of a house lives at its seat, which is a castle the house holds: he moves only
    // to another castle of his house, and the seat moves with him. A castle he governs for the
    // clan is not the house's.
    const int16_t house = Busho_SeatHouse_Get(general);
    // A general with no house may use any castle that passes the checks above.
    return house == -1 || s.ownerGroup == house ? 1 : 0;
}

uint8_t Busho_KyojouKouho_Test(int16_t general)
{
    if (!Busho_IsValid(general)) return 0;
    // When his home castle is besieged he cannot move at all. Otherwise every castle is tried.
    if (Besieged(g_Busho[general].homeCastle)) return 0;
    for (int16_t c = 0; c < SIRO_COUNT; ++c) {
        if (Busho_KyojouSiro_Test(general, c)) return 1;
    }
    return 0;
}

// ---- court titles ------------------------------------------------------------------------

int16_t Jinji_KanshokuFirst_Get(uint8_t level)
{
    // Level 13 maps to row 2, whose first title is 34.
    return level >= 11 && level <= 18 ? kTitleRange[level - 11][0] : -1;
}

int16_t Jinji_KanshokuLast_Get(uint8_t level)
{
    return level >= 11 && level <= 18 ? kTitleRange[level - 11][1] : -1;
}

namespace {

// The level of a general's title, 0 for none (or a title outside the table).
uint8_t Title_Level(int title) { return title >= 0 && title < KANS_COUNT ? g_Kans[title].rank : 0; }

}  // namespace

uint8_t Jinji_KanshokuKouho_Test(uint8_t clan, int16_t general)
{
    if (!Clan_IsValid(clan) || !Busho_IsValid(general)) return 0;
    // A head title of 255 means none and gives level 0.
    const uint8_t headLevel = Title_Level(g_Daimyouke[Clan_Index(clan)].kanshoku == 255
                                              ? -1 : g_Daimyouke[Clan_Index(clan)].kanshoku);
    // A head without a title, or at level 18, leaves no level below his for anyone.
    if (headLevel == 0 || headLevel == 18) return 0;
    const uint8_t own = Title_Level(g_Busho[general].kanshoku);
    // A general without a title is aimed at level 18. A titled one is aimed one number lower than
    // his own, and that must stay above 11 and above the head's level. With the head at 14 and the
    // general at 17, 15 ≥ 17 fails, so the aim is 16, priced by its first title, 70.
    uint8_t next = 18;
    if (own != 0) {
        if (own <= 11 || headLevel + 1 >= own) return 0;
        next = static_cast<uint8_t>(own - 1);
    }
    const int16_t t = Jinji_KanshokuFirst_Get(next);
    return t >= 0 && Affordable(clan, g_Kans[t].donation) ? 1 : 0;
}

void Jinji_KanshokuRange_Get(int16_t general, uint8_t clan, uint8_t* first, uint8_t* last)
{
    *first = 95;
    *last = 95;
    if (!Clan_IsValid(clan) || !Busho_IsValid(general)) return;
    const uint8_t own = Title_Level(g_Busho[general].kanshoku);
    // A general of a level-19 title is offered up to the end of level 18, like one without.
    *last = own == 0 || own >= 19 ? 95 : static_cast<uint8_t>(Jinji_KanshokuLast_Get(static_cast<uint8_t>(own - 1)));
    const uint8_t dk = g_Daimyouke[Clan_Index(clan)].kanshoku;
    const uint8_t headLevel = Title_Level(dk == 255 ? -1 : dk);
    // The search starts one level below the head's, clamped to 11..18, and walks toward 18. It
    // stops at the first level whose first title the clan can afford, or at the general's next
    // level. With the head at 12, the search starts at 13 and title 34.
    uint8_t lv = headLevel + 1 < 11 ? 11 : static_cast<uint8_t>(headLevel + 1);
    // The loop stops at level 18 at the latest.
    if (lv > 18) lv = 18;
    for (; lv < 18; ++lv) {
        if (own != 0 && lv == own - 1) break;
        // Priced as 官職 prices its title, whichever command is being entered.
        const int16_t t = Jinji_KanshokuFirst_Get(lv);
        g_CommandWork.clanChoice = static_cast<uint8_t>(t);
        g_CommandWork.cpCost = 1;
        // When the loop ends without a break, the globals keep the last level it priced.
        g_ListWidget.amount = static_cast<int32_t>(g_Kans[t].donation);
        if (Affordable(clan, static_cast<uint32_t>(g_ListWidget.amount))) break;
    }
    *first = static_cast<uint8_t>(Jinji_KanshokuFirst_Get(lv));
}

void Jinji_KanshokuList_Get(uint8_t clan, int16_t general, std::span<int16_t> out)
{
    std::fill(out.begin(), out.end(), int16_t{-1});
    uint8_t first = 0, last = 0;
    Jinji_KanshokuRange_Get(general, clan, &first, &last);
    size_t n = 0;
    // The titles from first to last inclusive are listed in number order, as many as fit.
    for (int t = first; t <= last && n < out.size(); ++t) out[n++] = static_cast<int16_t>(t);
}

// ---- 寄騎 ---------------------------------------------------------------------------------

void Jinji_YorikiKouho_List(uint8_t mode, uint8_t clan, std::span<int16_t> out)
{
    // The output is filled with -1 first. Mode 0 takes post-4 generals without a patron or
    // ryouyou, outside fudai groups, whose own attachment cost is affordable. Mode 1 takes
    // generals with a home castle whose first castle is not besieged.
    std::fill(out.begin(), out.end(), int16_t{-1});
    if (!Clan_IsValid(clan)) return;
    size_t n = 0;
    for (int16_t g = Busho_ClanNext_Find(0, clan); g < BUSHO_COUNT && n < out.size();
         g = Busho_ClanNext_Find(g + 1, clan)) {
        const Busho& b = g_Busho[g];
        if (!Same_Clan(b.clan, clan) || b.acted == 2 || b.acted == 3 || !Busho_Active_Test(g)) continue;
        if (Busho_Outsider_Test(g)) continue;
        bool ok;
        if (mode == 0) {
            const bool fudai = Group_IsValid(b.group) && g_BushoGroup[b.group].kind == GROUPKIND_FUDAI;
            ok = b.post == 4 && b.yorioya == -1 && b.ryouyou < 1 && !fudai &&
                 Affordable(clan, Busho_YorikiCost_Get(g));
        } else {
            ok = b.homeCastle != -1 && !Besieged(Busho_HomeFirstCastle_Get(g));
        }
        if (ok) out[n++] = g;
    }
}

namespace {

bool Retainer_Affordable(uint8_t clan, int16_t patron)
{
    // The walk stops at the first -1 in the patron's retainer slots. It succeeds on the first
    // retainer whose cost the clan can afford.
    for (int16_t r : g_Busho[patron].yoriki) {
        if (r == -1) break;
        if (Busho_IsValid(r) && Affordable(clan, Busho_YorikiCost_Get(r))) return true;
    }
    return false;
}

}  // namespace

void Jinji_YorikiOya_Filter(uint8_t clan, std::span<int16_t> patrons)
{
    size_t i = 0;
    while (i < patrons.size() && patrons[i] != -1) {
        const int16_t p = patrons[i];
        // A patron is kept when he has no retainers or at least one affordable retainer.
        const bool keep = Busho_IsValid(p) && (g_Busho[p].yoriki[0] == -1 || Retainer_Affordable(clan, p));
        if (!keep) List_S16_Remove(patrons, p, static_cast<int32_t>(patrons.size()));
        else ++i;
    }
}

uint8_t Jinji_YorikiKaijo_Test(uint8_t clan, std::span<const int16_t> patrons)
{
    for (int16_t p : patrons) {
        if (p == -1) break;
        if (Busho_IsValid(p) && Retainer_Affordable(clan, p)) return 1;
    }
    return 0;
}

uint8_t Busho_List_YorikiAffordable_Test(uint8_t clan, std::span<const int16_t> generals)
{
    for (int16_t g : generals) {
        if (g == -1) break;
        if (Busho_IsValid(g) && Affordable(clan, Busho_YorikiCost_Get(g))) return 1;
    }
    return 0;
}

// ---- availability ---------------------------------------------------------------------------

uint8_t Jinji_Available_Test(uint8_t clan, uint8_t id)
{
    // An invalid clan or an id outside 10..19 is unavailable.
    if (!Clan_IsValid(clan) || id < 10 || id > 19) return 0;
    const Daimyouke& d = g_Daimyouke[Clan_Index(clan)];
    // Rule option koukeiBusho 2 turns off 19.
    if (id == 19 && g_RuleOptions.koukeiBusho == 2) return 0;
    // 17 is tested before Priced_Ok because its price comes from the CommandWork list of chosen
    // generals. Instead it needs the main castle not besieged, at least 1 CP and a patron
    // candidate. It also needs either an affordable retainer to release or an affordable general
    // to attach.
    if (id == 17) {
        if (Besieged(d.honjou) || d.cp < 1) return 0;
        Jinji_YorikiKouho_List(1, clan, s_generals);
        if (List_Empty(s_generals)) return 0;
        if (Jinji_YorikiKaijo_Test(clan, s_generals)) return 1;
        Jinji_YorikiKouho_List(0, clan, s_generals);
        return !List_Empty(s_generals) && Busho_List_YorikiAffordable_Test(clan, s_generals) ? 1 : 0;
    }
    // Past this point the price of the id is left in the globals.
    if (!Priced_Ok(clan, id)) return 0;
    switch (id) {
    case 10:
        Jinji_JoushuSiro_List(clan, s_castles);
        if (List_Empty(s_castles) || !Candidates_Any(clan, 10)) return 0;
        // s_generals still holds the candidates that Candidates_Any just listed.
        Joushu_Removals(s_generals, MaxKokudaka_Of(s_castles));
        return List_Empty(s_generals) ? 0 : 1;
    case 11: {
        if (d.level < 4) return 0;
        // The head's ability read with AbilityKind::Seiji must reach 80.
        if (Busho_YorikiAbility_Get(d.toushu, AbilityKind::Seiji) < 80) return 0;
        uint8_t kuni[KUNI_COUNT];
        Jinji_TaishuKuni_List(clan, kuni);
        return kuni[0] != 255 && Candidates_Any(clan, 11) ? 1 : 0;
    }
    case 12: return d.level >= 2 && Candidates_Any(clan, 12) ? 1 : 0;
    case 13: {
        if (d.level < 3 || !Candidates_Any(clan, 13)) return 0;
        std::fill(std::begin(s_castles), std::end(s_castles), int16_t{-1});
        Daimyouke_ChokkatsuList_Get(clan, s_castles, 2);
        for (int16_t c : s_castles) {
            if (c == -1) break;
            // Any listed castle other than the main castle is enough.
            if (c != d.honjou) return 1;
        }
        return 0;
    }
    case 14: return d.level >= 2 && d.marriageKin >= 1 && Candidates_Any(clan, 14) ? 1 : 0;
    // 15 needs at least 1000 in funds.
    case 15: return static_cast<uint32_t>(d.shikin) >= 1000 && Candidates_Any(clan, 15) ? 1 : 0;
    // 16 needs a head who holds a title.
    case 16: return d.kanshoku != 255 && Candidates_Any(clan, 16) ? 1 : 0;
    default: return Candidates_Any(clan, id) ? 1 : 0;
    }
}

uint8_t Jinji_Command_Available(uint8_t id)
{
    // An id outside the family is not available (a kept result of another id is not repeated).
    if (id < 10 || id > 19) return 0;
    // Tests for the acting clan and keeps the result in s_available.
    s_available = Jinji_Available_Test(g_AppState.actingClan, id);
    return s_available;
}

// The menu item is the id minus one, so 17 is item 16, the same index as the used flags.
uint8_t Jinji_MenuItem_Get(uint8_t id) { return static_cast<uint8_t>(id - 1); }
